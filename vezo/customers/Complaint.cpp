// The complaint register of a customer: complain on slot 7 in CODE order (code + date), one
// record a complaint (state blank, "1" resolved) or a resolution note ("2"); a freed record has
// the code "0000" and is reused by the next save. Saves hold the update lock.
#include "vezo/customers/Complaint.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/customers/CustRecord.h"

namespace vezo {

namespace cp = shared::schema::complain;
using shared::FieldAt;

Complaint::Complaint(State& s) : Form(s.core.Rt, "Complaint"), s_(s) {
    setCaption("Register Complaint");
    Move(0, 0, 11400, 7800);
    setBorderStyle(forms::vbFixedSingle);
    Label1[0].setCaption("New Complaint");
    Label1[0].Move(120, 120, 2535, 285);
    Text1[0].Move(120, 420, 5415, 915);
    Command1.setCaption("Sa&ve");
    Command1.Move(120, 1440, 1335, 435);
    Label1[2].setCaption("Complaints (*)=Resolved");
    Label1[2].Move(120, 2040, 2535, 285);
    List1.Move(120, 2340, 5415, 2595);
    Label1[1].Move(120, 5040, 5415, 915);
    Label1[1].setWordWrap(true);
    Command3.setCaption("Mark selected complaint as resolved ");
    Command3.Move(120, 6120, 2655, 435);
    Command4.setCaption("Delete selected complaint");
    Command4.Move(2880, 6120, 2655, 435);

    Text1[1].Move(5760, 420, 5415, 915);
    Command5.setCaption("Record how the complaint was resolved (optional) ");
    Command5.Move(5760, 1440, 5415, 435);
    Label1[3].setCaption("Resolved Information");
    Label1[3].Move(5760, 2040, 2535, 285);
    List2.Move(5760, 2340, 5415, 2595);
    Label1[4].Move(5760, 5040, 5415, 915);
    Label1[4].setWordWrap(true);
    Command6.setCaption("Delete Selected Resoltion");
    Command6.Move(5760, 6120, 2655, 435);
    Command2.setCaption("E&xit");
    Command2.Move(9840, 6840, 1335, 435);
    for (int i = 0; i < 2; ++i) {
        Text1[i].setMultiLine(true);
        Text1[i].setMaxLength(150);
    }

    Text1.on(&forms::TextBox::GotFocus, [this](int i) {
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    // A list line is two characters of mark, ten of date and a blank, so the text begins at offset
    // 13. PrevComplaints builds the lines; a change of their layout must be made here and in Act
    // too.
    List1.Click = [this] { Label1[1].setCaption(List1.List(List1.ListIndex()).substr(13)); };
    List2.Click = [this] { Label1[4].setCaption(List2.List(List2.ListIndex()).substr(13)); };
    // The state passed here sorts the record later: PrevComplaints puts "2" in List2 and any other
    // state in List1. For Act, an empty mark means free the record.
    Command1.Click = [this] { SaveText(Text1[0], " "); };
    Command5.Click = [this] { SaveText(Text1[1], "2"); };
    Command3.Click = [this] { Act(List1, Label1[1], "No complaint selected!", "1"); };
    Command4.Click = [this] { Act(List1, Label1[1], "No complaint selected!", ""); };
    Command6.Click = [this] { Act(List2, Label1[4], "No resolution selected!", ""); };
    Command2.Click = [this] { Unload(); };
}

std::string Complaint::FilterT(std::string_view text) {
    std::string out(text);
    // Two characters replace two, so the length stays the same, and the search goes on behind the
    // blanks just written.
    for (std::size_t p = out.find("\r\n"); p != std::string::npos; p = out.find("\r\n", p + 2))
        out.replace(p, 2, "  ");
    return out;
}

void Complaint::Form_Load() {
    // The code is copied once at load; the lists and the saves then use code_ and don't read
    // ProdRec again.
    code_ = cust::NormCode(s_.ProdRec);
    PrevComplaints();
}

void Complaint::PrevComplaints() {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[7];
    // Pass 0 gathers the complaints and pass 1 the notes, each with a walk of its own over the
    // customer's records.
    for (int pass = 0; pass < 2; ++pass) {
        forms::ListBox& list = pass == 0 ? List1 : List2;
        list.Clear();
        listed_[pass].Clear();
        int rc = shared::SeekRecord(c, code_, 7);
        // The key is code + date and the seek gives the code alone, so it may stop just after the
        // sought place. That still is where the customer's records begin, if there are any; the
        // code test in the loop ends the walk if not.
        if (rc == xb::kAfter) rc = 0;
        for (; rc == 0; rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, 7);
            if (FieldAt(rec, cp::CODE) != code_) break;
            const std::string state = FieldAt(rec, cp::COMPLSTATE);
            // Skips the records of the other list: in pass 0 the notes, in pass 1 whatever is not
            // a note.
            if ((state == "2") != (pass == 1)) continue;
            // The mark is two characters wide in all cases, which keeps the date at offset 2 and
            // the text at 13.
            const std::string lead = pass == 1 ? "  " : state == "1" ? "* " : "  ";
            list.AddItem(lead + shared::YmdToDmy(FieldAt(rec, cp::DATE)) + " " +
                         FieldAt(rec, cp::COMPLTEXT));
            // Added in step with AddItem, so a list index is also the index into this stamp. Act
            // relies on that to find the record number and bytes of the selected line; sorting a
            // list would break it.
            listed_[pass].Add(7, static_cast<std::int32_t>(xb::d4recNoLow(db)), rec);
        }
    }
}

void Complaint::SaveText(forms::TextBox& box, const char* state) {
    if (shared::Trim(box.Text()).empty()) {
        MsgBox("No information to save!");
        return;
    }
    shared::Core& c = s_.core;
    // The lock is taken before the search for a freed record, so two PCs saving at once can't both
    // choose the same one.
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    // The seek for "0000" gives a freed record to write over; 0 stands for none found.
    const std::int32_t recNo =
        shared::SeekRecord(c, "0000", 7) == 0 ? xb::d4recNoLow(c.DbHandle[7]) : 0;
    // The record is built by position: a blank for the delete flag, code, date, text, state.
    // Padding the text to 150 puts the state in its own column however short the text is.
    c.RecStr = " " + code_ + s_.Today + shared::PadRight(box.Text(), 150) + state;
    const bool ok = shared::WriteRecord(c, 7, recNo) == 0;
    if (!shared::CommitSave(lock, *this)) return;
    MsgBox(ok ? "Information saved!"
              : "Could not write to the complaint table!  The save stopped.");
}

void Complaint::Act(forms::ListBox& list, forms::Label& label, const char* noneMsg,
                    const char* mark) {
    if (list.ListIndex() < 0) {
        MsgBox(noneMsg);
        return;
    }
    // Taken from the line now, for the message shown when the record has changed.
    const std::string date = list.List(list.ListIndex()).substr(2, 10);
    shared::Core& c = s_.core;
    const shared::LoadStamp& listed = listed_[&list == &List1 ? 0 : 1];
    const auto at = static_cast<std::size_t>(list.ListIndex());
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    // The very complaint or resolution the line shows, as listed: never another alike.
    if (at < listed.Records().size() &&
        shared::StoredNow(c, listed.Records()[at]) == listed.Records()[at].bytes) {
        // Starts from the whole record as listed and alters one field, so the rest is written back
        // as it was.
        std::string rec = listed.Records()[at].bytes;
        if (*mark != '\0') {
            shared::PutField(rec, cp::COMPLSTATE, mark);
        } else {
            // The code "0000" takes the record out of this customer's walk and lets the seek in
            // SaveText find it for reuse.
            shared::PutField(rec, cp::CODE, "0000");
            label.setCaption("");
        }
        c.RecStr = rec;
        // Writes to the record's own number. On failure the change is rolled back before the
        // message.
        if (shared::WriteRecord(c, 7, listed.Records()[at].recNo) != 0) {
            lock.Rollback();
            MsgBox("Could not write to the complaint table!  The change stopped.");
            return;
        }
        if (!shared::CommitSave(lock, *this)) return;
        // Refills the lists and their stamps together, since a freed record shifts the lines below
        // it.
        PrevComplaints();
        return;
    }
    // None on file as listed: another PC took it away meanwhile.
    lock.Release();
    // The lock is released before this message, so other PCs needn't wait until the user answers
    // it. The lists are then read again to show what is on file now.
    MsgBox(shared::ChangedMeanwhileText("the complaint of " + date));
    label.setCaption("");
    PrevComplaints();
}

}  // namespace vezo
