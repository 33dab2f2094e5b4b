// "&Send" of the Parmalat files of one kind through the transfer layer, and "Check Integrity of
// OUTBOX". Each file goes by the transfer's own result for it, which is kept in this machine's
// "Upload.log" (private folder), one line per file ("<name> <bytes> bytes sent in <seconds>
// Seconds" or "<name> Not sent: ..."). A sent file's log record is found by kind, date and test
// flag (bulk billing) or kind, date and round (orders), so a test file never marks the day's real
// one.
#include <cerrno>
#include <cstdio>

#include "pellmar/core/State.h"
#include "pellmar/processors/Hourglass.h"
#include "pellmar/processors/ParmalatT.h"
#include "pellmar/processors/Upload.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "platform/transfer/Transfer.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/MachineSettings.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;
using shared::FieldAt;
namespace pl = shared::schema::parmalat;

namespace {

constexpr const char* kLogName = "Upload.log";

bool IsOrderName(const std::string& name) {
    return shared::UCase(name).rfind("ORDER", 0) == 0;
}

// Lines 2 and 3 of a file (empty when it has fewer).
std::pair<std::string, std::string> SecondAndThird(const std::string& path) {
    std::string lines[3];
    os::FileTable files;
    try {
        files.open(1, path, os::OpenFor::Input);
        for (auto& l : lines)
            if (!files.lineInput(1, l)) break;
    } catch (const os::Error&) {
    }
    return {lines[1], lines[2]};
}

// Marks the first waiting (or "X") record of the kind and date, that also has the test flag
// (bulk billing) or round (orders) given, as sent: a save of its own, under the update lock.
void MarkSent(Form& form, shared::Core& c, char kind, const std::string& date,
              const std::string& testOnly, const std::string& round) {
    xb::Table* db = c.DbHandle[kParmLogSlot];
    if (!db || date.size() != 8) return;
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, form);
    if (!lock) return;
    try {
        const std::string key = std::string(1, kind) + date;
        for (int rc = shared::SeekForWrite(c, key, kParmLogSlot, shared::EmptyKey::Seek);
             rc == 0 && !xb::d4eof(db); rc = shared::Checked(c, kParmLogSlot, xb::d4skip(db, 1))) {
            const std::string rec = shared::ReadRecord(c, kParmLogSlot);
            if (FieldAt(rec, pl::TYPE) + FieldAt(rec, pl::DATE) != key) break;
            if (FieldAt(rec, pl::SENTMARK) == "1") continue;
            if (!testOnly.empty() && FieldAt(rec, pl::TESTONLY) != testOnly) continue;
            if (!round.empty() && FieldAt(rec, pl::ROUNDNO) != round) continue;
            c.RecStr = rec;
            shared::PutField(c.RecStr, pl::SENTMARK.col, 1, "1");
            shared::StoreRecord(c, kParmLogSlot, static_cast<std::int32_t>(xb::d4recNoLow(db)));
            break;
        }
    } catch (const shared::WriteFailed& failure) {
        shared::SaveFailed(lock, form, failure);
        return;
    }
    shared::CommitSave(lock, form);
}

}  // namespace

void ParmalatT::Command4_Click() {
    if (MsgBox("You must be connected to the internet to send files! Proceed?", vbYesNo) != vbYes)
        return;
    Hourglass wait(*this);
    shared::Core& c = s_.core;
    const bool orders = Option3[1].Value();
    ListBox& list = List3[orders ? 1 : 0];
    const std::string kindText = orders ? "Order(s)" : "Bulk Billing";
    const auto listed =
        ListOutbox(*this, list, cfg_.OutboxDir(), "*.XML",
                   [orders](const std::string& name) { return IsOrderName(name) == orders; });
    if (!listed) return;
    const std::vector<std::string>& names = *listed;
    if (MsgBox(std::to_string(names.size()) + " " + kindText + " files to send.  Proceed?",
               vbYesNo) != vbYes)
        return;

    // Only the names this system writes are handed to the transfer; others stay and count as
    // not sent.
    std::vector<std::string> sendable;
    for (const std::string& name : names)
        if (SendableName(UploadStyle::Parmalat, "", name)) sendable.push_back(name);
    const shared::MachineSettings machine = shared::LoadMachineSettings();
    transfer::Settings set;
    set.host = cfg_.FtpHost();
    set.user = cfg_.FtpUser();
    set.folder = orders ? "/Orders" : "/BulkBilling";
    set.timeoutSeconds = WaitSeconds(Text1[3].Text());
    std::vector<transfer::FileResult> results;
    if (!sendable.empty()) {
        if (!FtpLogin(*this, UploadStyle::Parmalat, machine, set, cfg_.FtpPassword())) return;
        results = SendByFtp(s_, set, os::resolve(cfg_.OutboxDir()), sendable);
    }

    // The results into this machine's log, one line per file; each file goes by its own result.
    std::string logText;
    for (const transfer::FileResult& r : results) {
        char figures[64];
        std::snprintf(figures, sizeof figures, " %lld bytes sent in %.2f Seconds", r.bytes,
                      r.seconds);
        logText += r.name + (r.sent ? std::string(figures) : " Not sent: " + r.reply) + "\r\n";
    }
    if (shared::WritePrivateFile(machine, kLogName, logText).empty())
        MsgBox("The upload log cannot be written in " + machine.privateFolder + "!");

    std::vector<std::string> left;
    for (const std::string& name : names) {
        if (!SentResult(results, name)) {
            left.push_back(name);
            continue;
        }
        const std::string from = os::resolve(cfg_.OutboxDir(), name);
        const auto [second, third] = SecondAndThird(from);
        if (!orders && third.find("BulkBilling") != std::string::npos) {
            const auto us = second.find('_');
            const std::string date = us == std::string::npos ? "" : second.substr(us + 1, 8);
            const bool testFile = third.find("testFlag=\"TRUE\"") != std::string::npos;
            MarkSent(*this, c, '1', date, testFile ? "1" : "0", "");
        } else if (orders && third.find("DistributorOrder") != std::string::npos &&
                   name.size() >= 14) {
            // "Order_" + partner + yyyymmdd + round + ".XML": the date and round before ".XML".
            const std::string tail = name.substr(name.size() - 14, 10);
            MarkSent(*this, c, '2', tail.substr(0, 8), "", tail.substr(8, 2));
        }
        try {
            os::copyFile(from, os::resolve(cfg_.SentDir(), name));
            os::removeFile(from);
        } catch (const os::Error& x) {
            left.push_back(name);  // a file that cannot be moved stays and is offered again
            if (x.err() == ELOOP) MsgBox(x.what());
        }
    }
    ShowLogDates();
    ShowNotSent(*this, list, left);
}

void ParmalatT::Command3_Click() {
    shared::Core& c = s_.core;
    const std::string start = shared::AddDays(s_.Today, -28);
    xb::Table* db = c.DbHandle[kParmLogSlot];
    if (db) {
        // The marks are a save as every other: under the update lock, on disk before "Complete!".
        shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
        if (!lock) return;
        try {
            // Bulk billing files are written under ContraEdi5, whatever Combo2 shows.
            PartnerId = shared::Trim(s_.cfg.Config3.ContraEdi5());
            const std::string orderId = shared::Trim(s_.cfg.Config3.ContraEdi4());
            for (char kind : {'1', '2'}) {
                // From the first record at or after the start date.
                int rc = shared::SeekForWrite(c, std::string(1, kind) + start, kParmLogSlot,
                                              shared::EmptyKey::Seek);
                if (rc == 2) rc = 0;
                for (; rc == 0 && !xb::d4eof(db);
                     rc = shared::Checked(c, kParmLogSlot, xb::d4skip(db, 1))) {
                    const std::string rec = shared::ReadRecord(c, kParmLogSlot);
                    if (FieldAt(rec, pl::TYPE)[0] != kind) break;
                    if (FieldAt(rec, pl::SENTMARK) != " ") continue;
                    const std::string date = FieldAt(rec, pl::DATE);
                    const bool there =
                        kind == '1'
                            ? !os::listFiles(cfg_.OutboxDir(), PartnerId + "_" + date + "*.XML")
                                   .empty()
                            : os::exists(os::resolve(
                                  cfg_.OutboxDir(),
                                  "Order_" + orderId + date + FieldAt(rec, pl::ROUNDNO) + ".XML"));
                    if (there) continue;
                    c.RecStr = rec;
                    shared::PutField(c.RecStr, pl::SENTMARK.col, 1, "X");
                    shared::StoreRecord(c, kParmLogSlot,
                                        static_cast<std::int32_t>(xb::d4recNoLow(db)));
                }
            }
        } catch (const shared::WriteFailed& failure) {
            shared::SaveFailed(lock, *this, failure);
            return;
        }
        if (!shared::CommitSave(lock, *this)) return;
    }
    ShowLogDates();
    MsgBox("Complete!");
}

}  // namespace pellmar
