// The daily customer message form. A customer's message of the date is shown, else its permanent
// message; the save writes the date's record, over the customer's earliest daily message when
// that one is of a day before today, else appended, and the permanent record when asked; not
// when another PC changed the messages shown meanwhile.
#include "pellmar/prelim/DailyM.h"

#include <string>

#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cm = shared::schema::cmessage;

namespace {
constexpr int kMsgSlot = 20;
const std::string kPermanent = "   ";
}  // namespace

std::string MsgDateCode(std::string_view dmy) {
    return shared::MessageDateCode(shared::DmyToYmd(dmy));
}

std::string MsgCodeDate(std::string_view code) {
    if (code.size() < 3) return std::string(8, ' ');
    const auto at = [&code](std::size_t i) { return static_cast<unsigned char>(code[i]); };
    return std::to_string(at(0) + 1936) + shared::IntZeroPad(std::to_string(at(1) - 64), 2) +
           shared::IntZeroPad(std::to_string(at(2) - 64), 2);
}

DailyM::DailyM(State& s) : Form(s.core.Rt, "DailyM"), s_(s) {
    setCaption("Daily Message");
    Move(0, 0, 9120, 2940);
    setBorderStyle(forms::vbFixedSingle);
    Label1[0].setCaption("Date");
    Label1[0].Move(120, 150, 615, 255);
    Label1[1].Move(840, 150, 1335, 255);
    forms::StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;
    Text1.setFont(fixed);
    Text1.setMultiLine(true);
    Text1.setMaxLength(cm::MSGTEXT.width);
    Text1.Move(120, 480, 8775, 1035);
    Check1.setCaption("Save as permanent message");
    Check1.Move(120, 1680, 3255, 255);
    Command1.setCaption("Sa&ve");
    Command1.Move(120, 2100, 1335, 375);
    Command2.setCaption("E&xit");
    Command2.Move(7560, 2100, 1335, 375);
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

void DailyM::Form_Load() {
    shared::Core& c = s_.core;
    code_ = s_.PickedCode;
    Label1[1].setCaption(c.RecStr);
    dateCode_ = MsgDateCode(c.RecStr);
    if (!c.DbHandle[kMsgSlot]) return;
    ShowMessages();
}

std::string DailyM::MessageOf(const std::string& key) {
    shared::Core& c = s_.core;
    return shared::SeekRecord(c, key, kMsgSlot) == 0 ? c.RecStr : std::string();
}

void DailyM::ShowMessages() {
    dayShown_ = MessageOf(code_ + dateCode_);
    permShown_ = MessageOf(code_ + kPermanent);
    const std::string& shown = !dayShown_.empty() ? dayShown_ : permShown_;
    Text1.setText(shown.empty() ? "" : shared::Trim(shared::FieldAt(shown, cm::MSGTEXT)));
}

void DailyM::Command1_Click() {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[kMsgSlot];
    if (!t) {
        Unload();
        return;
    }
    // vezo writes cmessage too: the seeks and writes under the update lock.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) return;
    const std::string text = shared::PadRight(Text1.Text(), cm::MSGTEXT.width);
    // The messages the box was filled from, changed on another PC meanwhile, are not written
    // over unseen: nothing is saved and the box shows what is stored.
    if (MessageOf(code_ + dateCode_) != dayShown_ || MessageOf(code_ + kPermanent) != permShown_) {
        lock.Release();
        MsgBox(shared::ChangedMeanwhileText("the messages of customer " + code_));
        ShowMessages();
        return;
    }
    try {
        long dayRec = 0;
        if (shared::SeekForWrite(c, code_ + dateCode_, kMsgSlot) == 0) dayRec = xb::d4recNoLow(t);
        long permRec = 0;
        int rc = shared::SeekForWrite(c, code_ + kPermanent, kMsgSlot);
        if (rc == 0) {
            permRec = xb::d4recNoLow(t);
            rc = shared::Checked(c, kMsgSlot, xb::d4skip(t, 1));
        }
        // The customer's earliest daily message is reused only when it is of a day before today:
        // today's message is still in use.
        if (dayRec == 0 && rc != 3 && !xb::d4eof(t)) {
            const std::string earliest = shared::ReadRecord(c, kMsgSlot);
            const std::string fill = shared::FieldAt(earliest, cm::FILL);
            if (shared::FieldAt(earliest, cm::CODE) == code_ && fill != kPermanent &&
                MsgCodeDate(fill) < s_.Today)
                dayRec = xb::d4recNoLow(t);
        }
        c.RecStr = " " + code_ + text + dateCode_;
        shared::StoreRecord(c, kMsgSlot, static_cast<std::int32_t>(dayRec));
        if (Check1.Value() == forms::vbChecked) {
            c.RecStr = " " + code_ + text + kPermanent;
            shared::StoreRecord(c, kMsgSlot, static_cast<std::int32_t>(permRec));
        }
    } catch (const shared::WriteFailed& f) {
        shared::SaveFailed(lock, *this, f);
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    Unload();
}

}  // namespace pellmar
