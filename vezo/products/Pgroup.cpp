// The product group maintenance: layout, loading, browsing and finding, the save, the leviable
// marks and the contract cents per litre.
#include "vezo/products/Pgroup.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/WebQueue.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/GrpContract.h"

namespace vezo {

using namespace forms;
namespace grp = shared::schema::prodgrp;
namespace prod = shared::schema::product;

namespace {
// The form works on one current record of prodgrp: the browse buttons and the find box move it and
// DisplayPrdGrp fills the boxes from it, while leaving the code box or picking from the list looks
// a group up by its code. These paths keep in shownCode_ and shownRec_ what was stored when the
// boxes were filled. The save takes the update lock, reads the group again and compares it with
// that pair, so that it can merge or refuse. Lookups by code need tag slot 1, so Stamp and
// Gcode_LostFocus select it and then put order_ back.
constexpr const char* kNoAccess = "You have No Access to this function!";
// The fields of the group record in the words of the form's labels.
constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
    {"DESCRIPTN", "Description"},
    {"INVGROUP", "Inventory"},
};
// The group code as saved: its value zero-padded to 4; empty when it is no code (zero, letters,
// negative).
std::string GroupCodeOf(std::string_view text) {
    // For example "7" becomes "0007" and passes, while "0" becomes "0000" and is refused. The
    // result is also the seek key, so it has to be exactly four digits.
    const std::string code = shared::IntZeroPad(shared::Trim(text), 4);
    if (code.size() != 4 || code == "0000") return "";
    for (char ch : code)
        if (ch < '0' || ch > '9') return "";
    return code;
}
}  // namespace

// The handlers read DbHandle when they run, not here, so they can be wired before Form_Load has
// opened the tables.
Pgroup::Pgroup(State& s) : Form(s.core.Rt, "Pgroup"), s_(s) {
    setCaption("Product  Group   Maintenance");
    Move(0, 0, 9120, 6300);
    Label1[0].setCaption("Group Code");
    Label1[0].Move(240, 240, 1300, 255);
    Gcode.Move(1620, 200, 735, 315);
    Gcode.setMaxLength(4);
    Label1[1].setCaption("Description");
    Label1[1].Move(240, 640, 1300, 255);
    Gdesc.Move(1620, 600, 3015, 315);
    Gdesc.setMaxLength(25);
    Ginvent.setCaption("Inventory");
    Ginvent.Move(1620, 1000, 1455, 285);
    Recs.Move(3240, 1020, 1395, 255);
    Label1[2].setCaption("Find");
    Label1[2].Move(240, 1440, 1300, 255);
    Text1.Move(1620, 1400, 3015, 315);
    Frame1.setCaption("Tag");
    Frame1.Move(240, 1860, 4395, 615);
    Option1.setCaption("Group Code");
    Option1.setContainer(&Frame1);
    Option1.Move(120, 260, 1935, 255);
    Option2.setCaption("Description");
    Option2.setContainer(&Frame1);
    Option2.Move(2280, 260, 1935, 255);
    Label1[3].setCaption("Existing Groups");
    Label1[3].Move(4920, 240, 3855, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(9);
    List1.Move(4920, 480, 3855, 3120);
    const char* browse[] = {"&First", "&Last", "&Next", "&Prev"};
    CommandButton* browseButtons[] = {&Command1, &Command2, &Command3, &Command4};
    for (int i = 0; i < 4; ++i) {
        browseButtons[i]->setCaption(browse[i]);
        browseButtons[i]->Move(240 + i * 1120, 2640, 1035, 420);
    }
    Command5.setCaption("Ne&w");
    Command5.Move(240, 3180, 1035, 420);
    Command6.setCaption("Sa&ve");
    Command6.Move(1360, 3180, 1035, 420);
    Command8.setCaption("&Help");
    Command8.Move(2480, 3180, 1035, 420);
    Command7.setCaption("E&xit");
    Command7.Move(3600, 3180, 1035, 420);
    Command9.setCaption("Mark All Products in this Group as LEVIABLE");
    Command9.Move(240, 4740, 5055, 420);
    Command10.setCaption("Mark All Products in this Group as NOT LEVIABLE");
    Command10.Move(240, 5220, 5055, 420);
    Command11.setCaption("Cents / Litre to Add");
    Command11.setToolTipText("Where contract rate is based on Product type");
    Command11.Move(5520, 4740, 3255, 420);

    Gcode.GotFocus = [this] { SelectAll(Gcode); };
    Gdesc.GotFocus = [this] { SelectAll(Gdesc); };
    Gcode.KeyPress = [this](int& k) { EnterMovesTo(k, Gdesc, Esc::Unloads); };
    Gdesc.KeyPress = [this](int& k) { EnterMovesTo(k, Command6, Esc::Unloads); };
    Gcode.LostFocus = [this] { Gcode_LostFocus(); };
    Text1.Change = [this] { Text1_Change(); };
    List1.Click = [this] { List1_Click(); };
    Option1.Click = [this] { ChooseOrder(1); };
    Option2.Click = [this] { ChooseOrder(2); };
    // The browse buttons hand the status of their table move to Browse. New moves nothing: it
    // passes kEof, which DisplayPrdGrp shows as an empty group.
    Command1.Click = [this] { Browse(xb::d4top(s_.core.DbHandle[1])); };
    Command2.Click = [this] { Browse(xb::d4bottom(s_.core.DbHandle[1])); };
    Command3.Click = [this] { Browse(xb::d4skip(s_.core.DbHandle[1], 1)); };
    Command4.Click = [this] { Browse(xb::d4skip(s_.core.DbHandle[1], -1)); };
    Command5.Click = [this] { Browse(xb::kEof); };
    Command6.Click = [this] { Command6_Click(); };
    Command9.Click = [this] { MarkLeviable(true); };
    Command10.Click = [this] { MarkLeviable(false); };
    Command11.Click = [this] { Command11_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command7.Click = [this] { Unload(); };
}

void Pgroup::Form_Load() {
    shared::Core& c = s_.core;
    // MarkLeviable seeks products by group, so product is opened in GROUP order. Its tag goes in
    // slot 3, because slots 1 and 2 hold the two orders of prodgrp that order_ chooses between.
    shared::OpenTable(c, "product", 2, "GROUP", 3);
    shared::OpenTable(c, "prodgrp", 1, "CODE", 1);
    c.TagHandle[2] = xb::d4tag(c.DbHandle[1], "DESC");
    order_ = 1;
    shared::SelectTag(c, 1);
    // Command11_Click tests the same level before it shows GrpContract, which works on this table,
    // so the two tests must stay alike.
    if (s_.ContractLevel != 0) shared::OpenTable(c, "contract", 14, "GROUP", 24);
    shared::QueueWebChange(c, s_.cfg, 0, "", "");
    FillPickList(s_, 1, 48);
    Option1.setValue(true);
    c.RetCode = static_cast<std::int16_t>(xb::d4top(c.DbHandle[1]));
    DisplayPrdGrp();
}

void Pgroup::Form_Unload(int&) {
    CloseTables(s_);
}

// Shows the current group of slot 1, or an empty one after the end of the table.
void Pgroup::DisplayPrdGrp() {
    shared::Core& c = s_.core;
    std::string rec;
    // Only kEof means a new group. Another status, such as that of a step back from the first
    // record, goes on to read the current record.
    if (c.RetCode == xb::kEof) {
        rec.assign(grp::kWidth, ' ');
        s_.NewRecord = 1;
    } else {
        rec = shared::ReadRecord(c, 1);
        s_.NewRecord = 0;
    }
    Gcode.setText(shared::RTrim(shared::FieldAt(rec, grp::CODE)));
    Gdesc.setText(shared::RTrim(shared::FieldAt(rec, grp::DESCRIPTN)));
    // A blank record has no "1" in INVGROUP, so a new group is tested for by itself; it starts
    // with Inventory ticked.
    Ginvent.setValue(s_.NewRecord == 1 || shared::FieldAt(rec, grp::INVGROUP) == "1" ? vbChecked
                                                                                     : vbUnchecked);
    Recs.setCaption(std::to_string(xb::d4recCountDo(c.DbHandle[1])) + " records");
    // A new group leaves both empty. The save refuses an empty code, so an empty shownCode_
    // matches none and the comparison is passed over.
    shownCode_ = s_.NewRecord == 0 ? shared::FieldAt(rec, grp::CODE) : "";
    shownRec_ = s_.NewRecord == 0 ? rec : "";
}

// A code not on file is kept with an empty record, which lets the save notice that the group was
// added meanwhile. The seek also moves the current record of slot 1.
void Pgroup::Stamp(const std::string& code) {
    shared::Core& c = s_.core;
    shared::SelectTag(c, 1);
    const bool found = shared::SeekRecord(c, code, 1) == 0;
    shownCode_ = code;
    shownRec_ = found ? c.RecStr : "";
    shared::SelectTag(c, order_);
}

void Pgroup::Browse(int status) {
    s_.core.RetCode = static_cast<std::int16_t>(status);
    DisplayPrdGrp();
    Gcode.SetFocus();
}

// Changes the order without moving to another record, so the current group stays and Next goes on
// from it in the new order. No move gives a status here, hence the question to d4eof.
void Pgroup::ChooseOrder(int tagSlot) {
    shared::Core& c = s_.core;
    order_ = tagSlot;
    shared::SelectTag(c, tagSlot);
    c.RetCode = static_cast<std::int16_t>(xb::d4eof(c.DbHandle[1]) ? xb::kEof : 0);
    DisplayPrdGrp();
}

void Pgroup::Text1_Change() {
    shared::SeekRecord(s_.core, shared::RTrim(Text1.Text()), 1);
    DisplayPrdGrp();
}

// Leaving the box reads the group of the padded code and keeps it as the one shown, so the save
// compares with what was stored at this moment. A code not on file empties the description.
void Pgroup::Gcode_LostFocus() {
    shared::Core& c = s_.core;
    Gcode.setText(shared::IntZeroPad(Gcode.Text(), 4));
    shared::SelectTag(c, 1);
    const bool found = shared::SeekRecord(c, Gcode.Text(), 1) == 0;
    Gdesc.setText(found ? shared::RTrim(shared::FieldAt(c.RecStr, grp::DESCRIPTN)) : "");
    shownCode_ = Gcode.Text();
    shownRec_ = found ? c.RecStr : "";
    shared::SelectTag(c, order_);
}

void Pgroup::List1_Click() {
    const std::string entry = List1.Text();
    // An entry is the code in four characters, one separator and the description: "0012 Diesel"
    // gives "0012" and "Diesel". The length test below keeps substr(5) from throwing on a shorter
    // entry.
    Gcode.setText(entry.substr(0, 4));
    Gdesc.setText(entry.size() > 5 ? entry.substr(5) : "");
    Stamp(Gcode.Text());
}

// Saves and marks change shared data: users above level 3 may only look.
bool Pgroup::Refused() {
    if (s_.UserLevel <= 3) return false;
    MsgBox(kNoAccess);
    return true;
}

void Pgroup::Command6_Click() {
    shared::Core& c = s_.core;
    if (Refused()) return;
    const std::string code = GroupCodeOf(Gcode.Text());
    if (code.empty()) {
        MsgBox("Must have Code!");
        return;
    }
    if (shared::Trim(Gdesc.Text()).empty()) {
        MsgBox("Must have Description!");
        return;
    }
    // Reading the group again, comparing it and writing it happen under one lock, so another PC
    // that takes the same lock cannot change it in between.
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    Gcode.setText(code);
    shared::SelectTag(c, 1);
    // Stays 0 for a group not on file, which makes the write add a record; otherwise it names the
    // record to replace.
    std::int32_t recNo = 0;
    std::vector<std::string> theirs;  // the fields of another PC's change the merge keeps
    try {
        if (shared::SeekForWrite(c, code, 1) == 0) {
            recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[1]));
            s_.NewRecord = 0;
        } else {
            c.RecStr.assign(grp::kWidth, ' ');
            s_.NewRecord = 1;
        }
        // Works on a copy and replaces the three fields the form edits; the other fields stay as
        // in the record passed in.
        const auto fromBoxes = [&](std::string rec) {
            shared::PutField(rec, grp::CODE, code);
            shared::PutField(rec, grp::DESCRIPTN, shared::PadRight(Gdesc.Text(), 25));
            shared::PutField(rec, grp::INVGROUP, Ginvent.Value() == vbChecked ? "1" : "0");
            return rec;
        };
        // The group shown is not written over another PC's change made meanwhile: the user's
        // own changes go over what is stored now; a field changed on both, or the group added
        // or deleted there, writes nothing and the stored group is shown. A code typed over a
        // shown group without leaving its box is saved as typed.
        const bool onFile = s_.NewRecord == 0;
        std::string changed;
        // An empty shownRec_ with the group now on file means it was added meanwhile; a filled one
        // with the group gone means it was deleted. Neither case has two records to merge.
        if (code == shownCode_ && onFile != !shownRec_.empty()) {
            changed = "product group " + code + (onFile ? " (added there)" : " (deleted there)");
        } else if (code == shownCode_ && onFile && c.RecStr != shownRec_) {
            // A three-way merge of the record as shown, as stored now and as the boxes have it. If
            // another PC changed the description while the user changed only the Inventory tick,
            // both changes are kept; two different descriptions clash.
            const shared::RecordMerge m =
                shared::MergeRecord(*c.DbHandle[1], shownRec_, c.RecStr, fromBoxes(shownRec_));
            if (!m.Clean()) changed = "product group " + code;
            // Refused too, the boxes show the merge: the user's change of a field that clashed
            // with nothing stays, to be saved.
            c.RecStr = m.rec;
            theirs = m.theirs;
        } else {
            c.RecStr = fromBoxes(c.RecStr);
        }
        if (!changed.empty()) {
            shared::SelectTag(c, order_);
            // Released before the message, so other PCs do not wait until the user answers it.
            lock.Release();
            MsgBox(shared::ChangedMeanwhileText(changed));
            Gdesc.setText(onFile ? shared::RTrim(shared::FieldAt(c.RecStr, grp::DESCRIPTN)) : "");
            if (onFile)
                Ginvent.setValue(shared::FieldAt(c.RecStr, grp::INVGROUP) == "1" ? vbChecked
                                                                                 : vbUnchecked);
            // The stored group becomes the one shown, so pressing Save again compares with it and
            // can write what the boxes now hold.
            Stamp(code);
            return;
        }
        Gdesc.setText(shared::RTrim(shared::FieldAt(c.RecStr, grp::DESCRIPTN)));
        Ginvent.setValue(shared::FieldAt(c.RecStr, grp::INVGROUP) == "1" ? vbChecked : vbUnchecked);
        // A failed write leaves through the catch below, which puts the chosen order back before
        // the failure is reported.
        if (const int rc = shared::WriteRecord(c, 1, recNo); rc != 0)
            throw shared::FailureOf(
                c, 1, rc, "The product group could not be written!  Nothing has been saved.");
        shared::QueueWebChange(c, s_.cfg, shared::kWebGroup, code, s_.Today);
    } catch (const shared::WriteFailed& e) {
        shared::SelectTag(c, order_);
        shared::SaveFailed(lock, *this, e);
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    // Without this a new group would still be stamped as not on file, and the next save would take
    // the user's own record for one added on another PC.
    Stamp(code);
    Recs.setCaption(std::to_string(xb::d4recCountDo(c.DbHandle[1])) + " records");
    shared::SelectTag(c, order_);
    List1.Clear();
    FillPickList(s_, 1, 48);
    MsgBox("Information Saved!");
    if (!theirs.empty())
        MsgBox(shared::KeptMeanwhileText("the " + shared::ClashNames(theirs, kCaptions) +
                                         " of product group " + code));
}

// Sets or clears the leviable flag of every product of the group. The update lock is held over
// the whole walk, so stock another user posts meanwhile waits and is not written over.
void Pgroup::MarkLeviable(bool leviable) {
    shared::Core& c = s_.core;
    if (shared::Trim(Gcode.Text()).empty()) {
        MsgBox("Must have group!");
        return;
    }
    if (Refused()) return;
    const std::string code = shared::IntZeroPad(shared::Trim(Gcode.Text()), 4);
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    c.Rt.setMousePointer(vbHourglass);
    xb::Table* products = c.DbHandle[2];
    bool failed = false;
    // The products of a group lie together in GROUP order, so the walk starts at the first and
    // stops at another group's record. A seek that finds no such group may stand on the next one,
    // which the test of GROUP catches; a negative status ends the walk.
    for (int rc = xb::d4seek(products, code); rc != xb::kEof && rc >= 0 && !failed;
         rc = xb::d4skip(products, 1)) {
        c.RecStr = shared::ReadRecord(c, 2);
        if (shared::FieldAt(c.RecStr, prod::GROUP) != code) break;
        int flags = shared::ToInt(shared::FieldAt(c.RecStr, prod::PRODFLAGS));
        // Value 4 is the leviable bit, and 251 is 255 without it: flags 1 become 5 when marked,
        // and 5 become 1 again when cleared.
        flags = leviable ? (flags | 4) : (flags & 251);
        shared::PutField(c.RecStr, prod::PRODFLAGS, std::to_string(flags % 10));
        failed =
            shared::WriteRecord(c, 2, static_cast<std::int32_t>(xb::d4recNoLow(products))) != 0;
    }
    c.Rt.setMousePointer(vbDefault);
    // Committed after a failed write too, so the products marked before it stay marked. RecStr
    // still holds the product that failed, and the message takes its code from there.
    if (!shared::CommitSave(lock, *this)) return;
    if (failed) {
        MsgBox("Product " + shared::FieldAt(c.RecStr, prod::CODE) +
               " could not be written!  The products after it are not changed.");
        return;
    }
    MsgBox("Operation complete!");
}

void Pgroup::Command11_Click() {
    if (s_.ContractLevel == 0) return;
    // Shown modally because f lives on this stack frame: it must be closed before the method
    // returns.
    GrpContract f(s_, Gcode.Text());
    f.Show(vbModal);
}

void Pgroup::Command8_Click() {
    CommonDialog1.setHelpFile(s_.HelpFolder + "product.hlp");
    CommonDialog1.setHelpCommand(cdlHelpContents);
    CommonDialog1.ShowHelp();
}

}  // namespace vezo
