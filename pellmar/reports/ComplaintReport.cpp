// Report 107 and the purge of the complaint report form. The report walks the complaints of the
// period in date order (one customer's from its code on), passes over those of another round or
// suffix, and lists those whose state the show boxes choose: the first 50 characters of the text
// on the complaint's line, the next two 50-character pieces on lines of their own. The purge
// frees (zeroes the code and date of) every complaint, or every resolved one, dated before
// "From", walking from the earliest dated complaint again after each.
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/reports/ComplaintRep.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace cp = shared::schema::complain;
namespace cr = shared::schema::creditor;

namespace {
constexpr int kReportNo = 107;
constexpr int kCustSlot = 1;
constexpr int kComplSlot = 2;
constexpr int kCreditorSlot = 3;
constexpr int kComplCodeTag = 2;
constexpr int kComplDateTag = 12;
constexpr const char* kFirstDated = "00000001";  // past freed records and those without a date

// The show-mask bit of a complaint's state: open 1, resolved 2, resolution record 4.
int StateBit(const std::string& state) {
    const int v = shared::ToInt(state);
    return v == 0 ? 1 : v == 1 ? 2 : v == 2 ? 4 : v;
}
}  // namespace

void ComplaintRep::Command1_Click() {
    if (!ReportRun::Idle(s_)) return;
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    const std::string roundText = shared::ToInt(Text1[4].Text()) != 0 ? Text1[4].Text() : "";
    if (shared::RTrim(Text1[0].Text()).empty() || shared::RTrim(Text1[1].Text()).empty()) {
        MsgBox("Need Date!");
        return;
    }
    ReportRun run(s_, *this, kReportNo);
    if (!run.Open()) return;

    std::string suffix;
    if (!roundText.empty() && roundSuffix_ && Check1[3].Value() == forms::vbChecked) {
        suffix = Text1[5].Text();
        if (suffix > "Z" || suffix < "A") suffix = " ";
    }
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text(), shared::BlankDate::ByPosition);
    const std::string filter = Text1[2].Text() != "0000" ? Text1[2].Text() : "";
    const int mask = (Check1[0].Value() == forms::vbChecked ? 1 : 0) +
                     (Check1[1].Value() == forms::vbChecked ? 2 : 0) +
                     (Check1[4].Value() == forms::vbChecked ? 4 : 0);

    std::string heading = "# 4 ";
    if (!roundText.empty()) {
        heading += "For round " + roundText + ".  ";
        if (!suffix.empty()) heading += " Suffix " + suffix + ".";
    }
    if (Text1[2].Text() != "0000") heading += "For " + shared::ReportText(Text1[3].Text());
    run.Start(
        8, {" 8102  210 13 4 1825 44 3 4850",
            " Complaint Report from " + Text1[0].Text() + " to " + Text1[1].Text() + ".", heading,
            " Date       Code Customer" + std::string(18, ' ') + "Rn  Complaint" +
                std::string(41, ' ')});

    xb::Table* db = c.DbHandle[kComplSlot];
    std::string cust;  // the customer of the complaint listed
    int rc = 3;
    if (db && !filter.empty()) {
        shared::SelectTagOn(c, kComplSlot, kComplCodeTag);
        shared::SeekRecord(c, filter, kCustSlot, shared::EmptyKey::Seek);
        cust = c.RecStr;
        rc = shared::SeekRecord(c, filter + s_.PeriodFrom, kComplSlot, shared::EmptyKey::Seek);
    } else if (db) {
        shared::SelectTagOn(c, kComplSlot, kComplDateTag);
        rc = shared::SeekRecord(c, s_.PeriodFrom, kComplSlot, shared::EmptyKey::Seek);
    }
    for (; (rc == 0 || rc == 2) && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kComplSlot);
        if (shared::FieldAt(rec, cp::DATE) > s_.PeriodTo) break;
        const std::string code = shared::FieldAt(rec, cp::CODE);
        if (!filter.empty()) {
            if (code != filter) break;
        } else {
            shared::SeekRecord(c, code, kCustSlot, shared::EmptyKey::Seek);
            cust = c.RecStr;
            if (!roundText.empty() && shared::FieldAt(cust, cu::ROUNDNO(1)) != roundText) continue;
            if (!suffix.empty()) {
                std::string own = " ";
                if (c.DbHandle[kCreditorSlot] &&
                    shared::SeekRecord(c, code, kCreditorSlot, shared::EmptyKey::Seek) == 0)
                    own = shared::FieldAt(c.RecStr, cr::RNDSUFFIX);
                if (own != suffix) continue;
            }
        }
        if ((StateBit(shared::FieldAt(rec, cp::COMPLSTATE)) & mask) == 0) continue;
        const std::string text = shared::PadRight(
            shared::ReportText(FilterT(shared::FieldAt(rec, cp::COMPLTEXT))), cp::COMPLTEXT.len);
        run.Line(" " + shared::YmdToDmy(shared::FieldAt(rec, cp::DATE)) + " " + code + " " +
                 shared::PadRight(shared::ReportText(shared::FieldAt(cust, cu::NAME)), 25) + " " +
                 shared::PadRight(shared::FieldAt(cust, cu::ROUNDNO(1)), 2) +
                 (suffix.empty() ? std::string(" ") : suffix) + " " + text.substr(0, 50));
        for (std::size_t from : {50u, 100u}) {
            const std::string piece = text.substr(from, 50);
            if (!shared::RTrim(piece).empty()) run.Line(std::string(47, ' ') + piece);
        }
    }
    run.Close();
    DoEvents();
    run.Finish(Command2);
}

void ComplaintRep::Command4_Click() {
    shared::Core& c = s_.core;
    std::string refusal;
    if (s_.UserLevel > 1) refusal = "You have No Access to this function!";
    if (shared::Trim(Text1[0].Text()).empty()) refusal = "Need Date!";
    if (!refusal.empty()) {
        MsgBox(refusal);
        return;
    }
    const bool resolvedOnly = Check1[2].Value() == forms::vbChecked;
    if (MsgBox(std::string("Delete ") + (resolvedOnly ? "Resolved" : "All") +
                   " Complaints earlier than " + Text1[0].Text() + ".",
               forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    setMousePointer(forms::vbHourglass);
    xb::Table* db = c.DbHandle[kComplSlot];
    // A save as every other: journaled under the update lock, whole or not at all, and on disk
    // before it is told complete.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    try {
        if (db) {
            shared::SelectTagOn(c, kComplSlot, kComplDateTag);
            int rc = shared::SeekForWrite(c, kFirstDated, kComplSlot, shared::EmptyKey::Seek);
            while ((rc == 0 || rc == 2) && !xb::d4eof(db)) {
                c.RecStr = shared::ReadRecord(c, kComplSlot);
                if (shared::FieldAt(c.RecStr, cp::DATE) >= s_.PeriodFrom) break;
                if (resolvedOnly && shared::FieldAt(c.RecStr, cp::COMPLSTATE) != "1") {
                    rc = shared::Checked(c, kComplSlot, xb::d4skip(db, 1));
                    continue;
                }
                c.RecStr.replace(1, 12, "000000000000");
                // A record the engine would not free would be met again at once: the purge
                // stops there and says so.
                shared::StoreRecord(c, kComplSlot, static_cast<std::int32_t>(xb::d4recNoLow(db)));
                rc = shared::SeekForWrite(c, kFirstDated, kComplSlot, shared::EmptyKey::Seek);
            }
        }
    } catch (const shared::WriteFailed& failure) {
        shared::SaveFailed(lock, *this, failure);
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(forms::vbDefault);
    MsgBox("Operation Complete!");
}

}  // namespace pellmar
