// The update lock on "Update.tst": an exclusive lock of the whole file, tried without blocking
// and polled every 500 ms while another holder has it. Its release flushes the engine's changed
// files to disk.
#include "shared/postings/UpdateLock.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/os/Clock.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Engine.h"
#include "shared/postings/Audit.h"

namespace shared {

void AuditSaveUndoneNow(const std::string& dataDir, const os::Clock& clock) {
    const os::DateTime now = clock.now();
    char today[16];
    std::snprintf(today, sizeof today, "%04d%02d%02d", now.year % 10000, now.month % 100, now.day % 100);
    WriteAudit(dataDir, today, "  ", clock, AuditSaveUndone(today));
}

UpdateLock::UpdateLock(const std::string& dataDir, const LockUpdateUi& ui) : dir_(dataDir) {
    tell_ = ui.message;
    auto fail = [&](int err) {
        file_.release();
        error_ = "Could Not Open " + dataDir + kUpdateLockName + " (" + os::errorText(err) +
                 ")!  Nothing has been saved.";
        if (ui.message) ui.message(error_);
    };
    bool shown = false;
    for (int tries = 1;; ++tries) {
        // Opened afresh for every try, so a folder that goes away while we wait is noticed.
        int err = 0;
        const xb::UpdateFile::Try got = file_.tryTake(dataDir, &err);
        if (got == xb::UpdateFile::Try::Taken) break;
        if (got == xb::UpdateFile::Try::Failed) {
            fail(err);
            return;
        }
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
        file_.release();
        // A journal refused (damaged, or not of these files) is named as the engine words it.
        refused_ = back.refused;
        error_ = back.refused ? back.text
                              : "The last save of a program that stopped could not be undone (" +
                                    back.text + ")!  Nothing has been saved.";
        if (ui.message) ui.message(error_);
        return;
    }
    if (back.undone) {
        if (ui.undone)
            ui.undone();
        else
            AuditSaveUndoneNow(dataDir, os::Clock::fromEnvironment());
    }
    try {
        journal_ = std::make_unique<xb::SaveJournal>();
        journal_->begin(dataDir);
    } catch (const os::Error& e) {
        journal_.reset();
        file_.release();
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
    else if (Release() != 0 && tell_ && !error_.empty())
        tell_(error_);
}

namespace {

// A file's name without its folder and extension, as a failed write names its table; a folder
// (the flush of its list of names failed) by its path, and a failure that names nothing by the
// data folder, so that the message always says where the write failed.
std::string tableName(const std::string& path, const std::string& dataDir) {
    if (path.empty()) return dataDir;
    const std::size_t cut = path.find_last_of("/\\");
    std::string n = cut == std::string::npos ? path : path.substr(cut + 1);
    if (n.empty()) return path;
    const std::size_t dot = n.find_last_of('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}

}  // namespace

std::string UnconfirmedText(const std::string& file, int err) {
    return "The work is saved in the tables, but the disk did not confirm it (" + file + ": " +
           std::strerror(err) + ").  Check the disk, and check this save.";
}

std::string WithUndoAtStartUp(std::string text) {
    if (!text.empty() && text.back() != '!' && text.back() != '.') text += '.';
    return text + kUndoAtStartUp;
}

int UpdateLock::Release() {
    int rc = 0;
    if (Held()) {
        if (journal_) try {
                // The names the save made (runfile.dat, a table made new) are on disk before
                // it is told saved, so that no power cut leaves its writes without their file.
                if (os::namesUnflushed(dir_)) os::syncFolder(dir_);
            } catch (const os::Error& e) {
                const xb::PlayBack pb = journal_->rollback();
                error_ = "Could not write " + dir_ + " (" + std::strerror(e.err()) + ")!";
                error_ =
                    pb.code < 0 ? WithUndoAtStartUp(error_) : error_ + "  Nothing has been saved.";
                journal_.reset();
                file_.release();
                return xb::eWrite;
            }
        if (journal_) {
            const xb::SaveJournal::Commit c = journal_->commit();
            if (c.code < 0) {
                rc = c.code;
                error_ = "Could not write " + tableName(c.failure.path, dir_) + " (" +
                         std::strerror(c.failure.err) + ")!";
                error_ = c.back.code < 0 ? WithUndoAtStartUp(error_) : error_ + "  Nothing has been saved.";
            } else if (c.unconfirmed) {
                // The save stands: told, never taken for a failed one nor for plainly saved.
                unconfirmed_ = UnconfirmedText(c.failure.path, c.failure.err);
                if (tell_) {
                    tell_(unconfirmed_);
                    unconfirmed_.clear();
                }
            }
        } else if (xb::flushChanges() < 0) {
            rc = xb::eWrite;
        }
    }
    journal_.reset();
    file_.release();
    return rc;
}

bool UpdateLock::Rollback() {
    bool back = true;
    if (Held() && journal_) {
        const xb::PlayBack pb = journal_->rollback();
        if (pb.code < 0) {
            back = false;
            error_ = pb.text;
        }
    }
    journal_.reset();
    file_.release();
    return back;
}

UpdateLock LockUpdate(const std::string& dataDir, const LockUpdateUi& ui) { return UpdateLock(dataDir, ui); }

}  // namespace shared
