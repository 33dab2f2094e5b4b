// The customer's permanent message: the cmessage record keyed by the customer code and three
// blanks (its daily messages, keyed by a date code, are left alone), filled from the standard
// messages of comments or typed. Slots 15 (cmessage) and 16 (comments).
#include "vezo/customers/CustMsg.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/customers/CustRecord.h"

namespace vezo {

namespace m = shared::schema::cmessage;

CustMsg::CustMsg(State& s) : Form(s.core.Rt, "CustMsg"), s_(s) {
    setCaption("Customer Message");
    Move(0, 0, 8400, 3300);
    setBorderStyle(forms::vbFixedSingle);
    CmsgT.setMultiLine(true);
    CmsgT.setMaxLength(96);
    CmsgT.Move(120, 120, 8055, 855);
    Label1.setCaption("Use  Message  ");
    Label1.Move(120, 1230, 1335, 285);
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(1560, 1200, 6615, 315);
    Command1.setCaption("Sa&ve");
    Command1.Move(3600, 2040, 1335, 435);
    Command3.setCaption("&Clear");
    Command3.Move(5040, 2040, 1335, 435);
    Command2.setCaption("E&xit");
    Command2.Move(6480, 2040, 1335, 435);
    Combo1.Click = [this] { Combo1_Click(); };
    Combo1.DblClick = [this] { Combo1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { CmsgT.setText(""); };
    Command2.Click = [this] { Unload(); };
}

void CustMsg::Form_Load() {
    shared::Core& c = s_.core;
    code_ = cust::NormCode(s_.ProdRec);
    shared::OpenTable(c, "cmessage", kMsgSlot, "CODE", kMsgSlot);
    shared::OpenTable(c, "comments", kCommentSlot, "MSGNUM", kCommentSlot);
    FillPickList(s_, kCommentSlot, 47);
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
    CmsgT.setText(StoredMessage());
    shown_ = CmsgT.Text();
}

std::string CustMsg::StoredMessage() {
    shared::Core& c = s_.core;
    if (shared::SeekRecord(c, code_ + "   ", kMsgSlot) != 0) return "";
    return shared::RTrim(shared::FieldAt(c.RecStr, m::MSGTEXT));
}

void CustMsg::Form_Unload(int& /*Cancel*/) {
    CloseSlot(s_, kMsgSlot, kMsgSlot);
    CloseSlot(s_, kCommentSlot, kCommentSlot);
}

// The chosen line's message text (after its number and blank) replaces the box.
void CustMsg::Combo1_Click() {
    const std::string line = Combo1.Text();
    if (line.size() > 3) CmsgT.setText(shared::RTrim(line.substr(3, 96)));
}

void CustMsg::Command1_Click() {
    shared::Core& c = s_.core;
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    // Another PC's message saved meanwhile is not written over unseen: a message left alone
    // here keeps theirs; one changed on both is not saved.
    if (const std::string now = StoredMessage(); now != shown_ && now != CmsgT.Text()) {
        if (CmsgT.Text() != shown_) {
            lock.Release();
            MsgBox(shared::ChangedMeanwhileText("the message of customer " + code_));
            CmsgT.setText(now);
            shown_ = now;
            return;
        }
        CmsgT.setText(now);
    }
    const std::int32_t recNo = shared::SeekRecord(c, code_ + "   ", kMsgSlot) == 0
                                   ? xb::d4recNoLow(c.DbHandle[kMsgSlot])
                                   : 0;
    c.RecStr = " " + code_ + shared::PadRight(CmsgT.Text(), 96) + "   ";
    if (shared::WriteRecord(c, kMsgSlot, recNo) != 0) {
        lock.Release();
        MsgBox("Could not write to the message table!  The save stopped.");
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    MsgBox("Information Saved!");
    Unload();
}

}  // namespace vezo
