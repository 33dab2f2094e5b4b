// The update lock on "Update.tst": an exclusive lock of the whole file, tried without blocking
// and polled every 500 ms while another holder has it. Its release flushes the engine's changed
// files to disk.
#include "shared/postings/UpdateLock.h"

#include <cstring>

#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Engine.h"

namespace shared {

UpdateLock::UpdateLock(const std::string& dataDir, const LockUpdateUi& ui) {
    const std::string path = os::resolve(dataDir, kUpdateLockName);
    auto fail = [&](int err) {
        file_.close();
        error_ = "Could Not Open " + dataDir + kUpdateLockName + " (" + std::strerror(err) +
                 ")!  Nothing has been saved.";
        if (ui.message) ui.message(error_);
    };
    bool shown = false;
    for (int tries = 1;; ++tries) {
        // Opened afresh for every try, so a folder that goes away while we wait is noticed.
        int err = 0;
        if (!file_.open(path, os::File::Mode::Create, &err)) {
            fail(err);
            return;
        }
        try {
            if (file_.lock(0, 0, os::File::Lock::Exclusive, false)) {
                file_.truncate(0);  // opened for output: emptied, its content is never used
                break;
            }
        } catch (const os::Error& e) {
            fail(e.err());
            return;
        }
        file_.close();
        if (tries == kLockNoticeAfter && ui.status) {
            ui.status(kLockWaitText);
            shown = true;
        }
        if (ui.sleep)
            ui.sleep(kLockPollMs);
        else
            os::sleepMs(kLockPollMs);
    }
    if (shown) ui.status("");
}

void UpdateLock::Release() {
    if (Held()) xb::flushChanges();
    file_.close();
}

void UpdateLock::Rollback() { Release(); }

UpdateLock LockUpdate(const std::string& dataDir, const LockUpdateUi& ui) { return UpdateLock(dataDir, ui); }

}  // namespace shared
