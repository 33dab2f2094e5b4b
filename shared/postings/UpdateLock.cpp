// The update lock on "Update.tst": an exclusive lock of the whole file, tried without blocking
// and polled every 500 ms while another holder has it. Its release flushes the engine's changed
// files to disk.
#include "shared/postings/UpdateLock.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Engine.h"
#include "shared/postings/Audit.h"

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

    // A save left half done by a program that died is undone before this one begins.
    const xb::PlayBack back = xb::playBack(dataDir);
    if (back.code < 0) {
        file_.close();
        error_ = "The last save of a program that stopped could not be undone (" + back.text +
                 ")!  Nothing has been saved.";
        if (ui.message) ui.message(error_);
        return;
    }
    if (back.undone) {
        if (ui.undone) {
            ui.undone();
        } else {
            const os::Clock clock = os::Clock::fromEnvironment();
            const os::DateTime now = clock.now();
            char today[16];
            std::snprintf(today, sizeof today, "%04d%02d%02d", now.year % 10000, now.month % 100,
                          now.day % 100);
            WriteAudit(dataDir, today, "  ", clock, AuditSaveUndone(today));
        }
    }
    try {
        journal_ = std::make_unique<xb::SaveJournal>();
        journal_->begin(dataDir);
    } catch (const os::Error& e) {
        journal_.reset();
        file_.close();
        error_ = "Could Not Open " + dataDir + xb::kJournalName + " (" + std::strerror(e.err()) +
                 ")!  Nothing has been saved.";
        if (ui.message) ui.message(error_);
        return;
    }
    exceptions_ = std::uncaught_exceptions();
}

UpdateLock::~UpdateLock() {
    if (Held() && std::uncaught_exceptions() > exceptions_)
        Rollback();
    else
        Release();
}

void UpdateLock::Release() {
    if (Held()) {
        if (journal_)
            journal_->commit();
        else
            xb::flushChanges();
    }
    journal_.reset();
    file_.close();
}

void UpdateLock::Rollback() {
    if (Held() && journal_) journal_->rollback();
    journal_.reset();
    file_.close();
}

UpdateLock LockUpdate(const std::string& dataDir, const LockUpdateUi& ui) { return UpdateLock(dataDir, ui); }

}  // namespace shared
