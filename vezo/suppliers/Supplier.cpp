// The supplier form: its controls and layout, load and unload, showing a supplier, browsing, the
// list of suppliers and the boxes' keys. The save and the delete are in SupplierSave.cpp.
// Reads supplier (slot 1) and SuppMore (slot 2).
#include "vezo/suppliers/Supplier.h"

#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

namespace t = shared::schema::supplier;
namespace m = shared::schema::suppmore;
using shared::FieldAt;
using shared::RTrim;

// The boxes in the order Enter walks them (the terms list is left out); -1 the save button.
constexpr int kEnterNext[10] = {1, 2, 3, 4, 8, 6, 7, 9, 5, -1};

}  // namespace

Supplier::Supplier(State& s) : Form(s.core.Rt, "Supplier"), s_(s) {
    setCaption("Supplier Details");
    Form::Move(0, 0, 10500, 6300);
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);

    // Caption, box length and box width of each field, top to bottom.
    struct Field {
        const char* caption;
        int len, width;
    };
    const Field fields[10] = {{"Code", 4, 735},        {"Name", 25, 3255},
                              {"Address 1", 25, 3255}, {"Address 2", 25, 3255},
                              {"Telephone", 14, 1935}, {"Fax", 13, 1815},
                              {"Contact", 19, 2535},   {"A.B.N.", 11, 1575},
                              {"Mobile", 14, 1935},    {"Email", 50, 5055}};
    // Row of each box; the terms list takes row 6.
    const int rows[10] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};
    // Boxes 6 to 9 sit one row and one tab position lower than their index, leaving row 6 and tab
    // position 6 to the terms list. Contact, box 6, lands at 240 + 7 * 400 = 3040 with tab index
    // 7.
    for (int i = 0; i < 10; ++i) {
        const int top = 240 + rows[i] * 400;
        Label1[i].setCaption(fields[i].caption);
        Label1[i].Move(120, top + 30, 1095, 285);
        txtFld[i].Move(1320, top, fields[i].width, 315);
        txtFld[i].setMaxLength(fields[i].len);
        txtFld[i].setTabIndex(i < 6 ? i : i + 1);
    }
    Label1[10].setCaption("Terms");
    Label1[10].Move(120, 240 + 6 * 400 + 30, 1095, 285);
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(1320, 240 + 6 * 400, 1815, 315);
    Combo1.setTabIndex(6);

    Label2.setCaption(" Existing Suppliers");
    Label2.Move(6600, 120, 3615, 255);
    Label3.setCaption("Code Name");
    Label3.Move(6600, 390, 3615, 255);
    List1.Move(6600, 660, 3615, 3900);
    Label9.Move(1320, 240 + 11 * 400, 4000, 285);

    forms::CommandButton* buttons[8] = {&Command1, &Command2, &Command3, &Command4,
                                        &Command5, &Command6, &Command7, &Command8};
    const char* captions[8] = {"&First", "&Last", "&Next",   "&Prev",
                               "&New",   "&Save", "&Delete", "E&xit"};
    for (int i = 0; i < 8; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(120 + i * 1260, 5160, 1140, 435);
    }

    using forms::TextBox;
    // Selects the whole text on entry, so typing replaces the old value.
    txtFld.on(&TextBox::GotFocus, [this](int i) {
        txtFld[i].setSelStart(0);
        txtFld[i].setSelLength(static_cast<int>(txtFld[i].Text().size()));
    });
    txtFld.on(&TextBox::KeyPress, [this](int i, int& k) { txtFld_KeyPress(i, k); });
    txtFld.on(&TextBox::LostFocus, [this](int i) { txtFld_LostFocus(i); });
    // A change to any of the boxes marks the supplier as unsaved, including changes made by the
    // program itself. DisplaySupplier therefore clears the mark after filling them.
    txtFld.on(&TextBox::Change, [this](int) { s_.DataChanged = 1; });
    List1.Click = [this] { List1_Click(); };
    Command1.Click = [this] { Browse(0); };
    Command2.Click = [this] { Browse(1); };
    Command3.Click = [this] { Browse(2); };
    Command4.Click = [this] { Browse(3); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command8.Click = [this] { Unload(); };
}

void Supplier::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "supplier", 1, "CODE", 1);
    // Checked before the table is opened, so a missing file gives a message. The early return
    // leaves list and fields unfilled, and noMore_ tells Form_Activate to close the form.
    if (!os::exists(c.DataDir + "SuppMore.dbf")) {
        MsgBox("The file SuppMore.dbf must be present to run this version of the program!!");
        noMore_ = true;
        return;
    }
    shared::OpenTable(c, "suppmore", 2, "CODE", 2);
    FillList();
    // The order matters: an entry's position is the digit held in TERMS, from 0 for C.O.D. to 3
    // for 90 days.
    for (const char* e : {"C.O.D.", "30 Days", "60 Days", "90 Days"}) Combo1.AddItem(e);
    Combo1.setListIndex(0);
    // DisplaySupplier looks at RetCode to see whether there is a record, so with an empty supplier
    // file the form starts blank.
    c.RetCode = static_cast<std::int16_t>(xb::d4top(c.DbHandle[1]));
    DisplaySupplier();
}

// Without SuppMore the form offers nothing: it closes as soon as it is shown.
void Supplier::Form_Activate() {
    if (noMore_) Unload();
}

void Supplier::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void Supplier::FillList() {
    List1.Clear();
    FillPickList(s_, 1, 22);
}

// Shows the current record of slot 1 with its SuppMore record. Text passed in kept or keptMore is
// shown instead of what is on file, while CustRec, shownRec_ and shownMore_ still take the stored
// records.
void Supplier::DisplaySupplier(const std::string& kept, const std::string& keptMore) {
    shared::Core& c = s_.core;
    // At end of file there is no record to read, so one of blanks at full width stands in and the
    // fields below can be cut from it as usual.
    const std::string stored =
        c.RetCode == xb::kEof ? std::string(t::kWidth, ' ') : shared::ReadRecord(c, 1);
    s_.CustRec = stored;
    const std::string code = FieldAt(stored, t::CODE);
    std::string storedMore(m::kWidth, ' ');
    // A blank code isn't looked up. A supplier with no SuppMore record gets blank mobile and email
    // boxes.
    if (shared::Trim(code) != "" && shared::SeekRecord(c, code, 2) == 0) storedMore = c.RecStr;
    const std::string& rec = kept.empty() ? stored : kept;
    const std::string& more = keptMore.empty() ? storedMore : keptMore;

    const shared::schema::Col cols[8] = {t::CODE,  t::NAME, t::ADDR1,   t::ADDR2,
                                         t::PHONE, t::FAX,  t::CONTACT, t::ABN};
    for (int i = 0; i < 8; ++i) txtFld[i].setText(RTrim(FieldAt(rec, cols[i])));
    txtFld[8].setText(RTrim(FieldAt(more, m::MOBILE)));
    txtFld[9].setText(RTrim(FieldAt(more, m::EMAIL)));
    const char terms = FieldAt(rec, t::TERMS)[0];
    // Digits above 3 are held to the last entry, so "7" shows 90 Days. A blank or any other
    // character shows C.O.D.
    Combo1.setListIndex(terms >= '0' && terms <= '9' ? std::min(terms - '0', 3) : 0);
    Label9.setCaption(" Balance $" + shared::LTrim(shared::FormatMoney(
                                         shared::NumVal(FieldAt(rec, t::BALANCE)), 10)));
    shownRec_ = stored;
    shownMore_ = storedMore;
    // Has to come after the boxes are filled, or showing a supplier would itself count as an
    // unsaved change.
    s_.DataChanged = 0;
}

// Besides answering whether the code is on file, a successful call leaves slot 1 on that supplier.
// The callers rely on this when they go on to DisplaySupplier.
bool Supplier::SeekCode(const std::string& code) {
    return shared::SeekRecord(s_.core, code, 1) == 0;
}

void Supplier::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode != forms::vbKeyEscape) return;
    KeyCode = 0;
    // A result of 0 from ConfirmUnsaved means stay, and the form remains as it is. Browse and
    // Command5_Click read it the same way.
    if (ConfirmUnsaved(s_) != 0) Unload();
}

void Supplier::txtFld_KeyPress(int Index, int& KeyAscii) {
    // Enter doesn't follow the index order: from Telephone (4) it goes to Mobile (8), then Fax
    // (5), Contact (6), A.B.N. (7), Email (9) and the save button.
    const int next = kEnterNext[Index];
    if (next < 0)
        EnterMovesTo(KeyAscii, Command6);
    else
        EnterMovesTo(KeyAscii, txtFld[next]);
}

// Leaving the code box: the code zero-padded; another supplier on file under it is shown, a code
// not on file keeps the fields for a new supplier.
void Supplier::txtFld_LostFocus(int Index) {
    if (Index != 0) return;
    // Typing 12 becomes "0012", the form in which codes are stored, and the comparison and seek
    // below need it like that.
    const std::string code = shared::IntZeroPad(txtFld[0].Text(), 4);
    txtFld[0].setText(code);
    // The comparison with the record on show comes first, so merely passing through the code box
    // doesn't reload the supplier and wipe out edits in the other boxes.
    if (code != FieldAt(s_.CustRec, t::CODE) && SeekCode(code)) DisplaySupplier();
}

void Supplier::List1_Click() {
    const std::string line = List1.List(List1.ListIndex());
    // A list line begins with the four-character code. A shorter line is taken whole, and one that
    // doesn't give a number other than zero is ignored.
    const std::string code = line.substr(0, std::min<std::size_t>(4, line.size()));
    if (shared::ToInt(code) != 0 && SeekCode(code)) DisplaySupplier();
}

void Supplier::Browse(int Index) {
    // Asked before the record pointer moves, so on a refusal both the table position and the
    // screen are unchanged.
    if (ConfirmUnsaved(s_) == 0) return;
    shared::BrowseRecord(s_.core, Index);
    DisplaySupplier();
}

void Supplier::Command5_Click() {
    if (ConfirmUnsaved(s_) == 0) return;
    // Setting end of file by hand makes DisplaySupplier show a blank record, which is how the form
    // is cleared for a new supplier without touching the table.
    s_.core.RetCode = xb::kEof;
    DisplaySupplier();
    txtFld[0].SetFocus();
}

}  // namespace vezo
