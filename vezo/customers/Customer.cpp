// The customer form: its controls and layout, load and unload, showing a customer, browsing and
// finding, the boxes' keys and the form's keys. The save is in CustomerSave.cpp, the delete in
// CustomerDelete.cpp.
#include "vezo/customers/Customer.h"

#include <cmath>
#include <cstdio>

#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/WebQueue.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/customers/CustRecord.h"

namespace vezo {

namespace {

namespace t = shared::schema::customer;
using shared::FieldAt;
using shared::RTrim;
using shared::ToInt;

// Money as "###,##0.00".
std::string Thousands(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.2f", std::fabs(shared::RoundCents(v)));
    std::string digits(b);
    const auto point = digits.find('.');
    std::string whole = digits.substr(0, point);
    // Commas go in from the right, so an insertion never shifts a place still to be visited:
    // "1234567" becomes "1234,567" at 4 and then "1,234,567" at 1.
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(static_cast<std::size_t>(i), ",");
    // The sign comes from the rounded value, since the digits were made from the absolute one. An
    // amount that rounds to zero thus shows no minus.
    return (shared::RoundCents(v) < 0 ? "-" : "") + whole + digits.substr(point);
}

// A letter's place here is the list position of its entry in Combo3, as kPayMethods is for Combo8.
// DisplayCust turns the stored letter into a position by searching the string, so the order must
// stay that of the AddItem calls in Form_Load.
constexpr const char* kInvTypes = "WRNSF";
constexpr const char* kPayMethods = "$CDVB";

// A key of a code box: digits, capitals and Backspace; small letters become capitals.
void CodeKey(int& KeyAscii) {
    // Capitals lie 32 below the small letters in ASCII.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
    const bool ok = KeyAscii == forms::vbKeyBack || (KeyAscii >= '0' && KeyAscii <= '9') ||
                    (KeyAscii >= 'A' && KeyAscii <= 'Z');
    // A key code of 0 drops the key. Enter is turned into 0 here too, so callers must give
    // EnterMovesTo the key first.
    if (!ok) KeyAscii = 0;
}

// Selects the first n characters of a box as it gets the focus, so that typing replaces them; a
// negative n selects the whole text.
void SelectFirst(forms::TextBox& box, int n) {
    box.setSelStart(0);
    box.setSelLength(n < 0 ? static_cast<int>(box.Text().size()) : n);
}

}  // namespace

// Sets up the controls and their handlers only. The tables are opened and the lists filled in
// Form_Load, so nothing here may depend on a record or on a list entry.
Customer::Customer(State& s) : Form(s.core.Rt, "Customer"), s_(s) {
    setCaption(
        "Customer   <F4> Complaint   <F3>PostCode  <F5> Notes    <F6>Tax = Schedule    "
        "<F8/F9>Promo Off/On");
    Move(0, 0, 13800, 8200);
    // With the key preview on, Form_KeyDown sees the function keys and Escape before the box that
    // has the focus.
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);

    // The label numbers are used again outside this lambda: Form_Load puts the day names in 0 to 6
    // and shows or hides 15 with the round suffix, and DisplayCust uses 23 and 24 for the date
    // added. Renumbering has to be followed there.
    auto label = [this](int i, const char* caption, int left, int top, int width) {
        Label1[i].setCaption(caption);
        Label1[i].Move(left, top, width, 285);
    };
    label(7, "Code", 120, 150, 615);
    Ccode.Move(840, 120, 735, 315);
    Ccode.setMaxLength(4);
    label(8, "Name", 1680, 150, 555);
    Cname.Move(2280, 120, 3255, 315);
    Cname.setMaxLength(25);

    label(9, "Round  Drop Pos", 1080, 540, 1335);
    for (int i = 0; i < 7; ++i) {
        const int top = 840 + i * 360;
        label(i, ("Day " + std::to_string(i + 1)).c_str(), 120, top + 30, 915);
        DayR[i].Move(1080, top, 495, 315);
        DayR[i].setMaxLength(2);
        Drop[i].Move(1680, top, 615, 315);
        Drop[i].setMaxLength(4);
    }
    label(10, "Delivery Address", 2520, 540, 1935);
    label(11, "Postal Address", 2520, 1920, 1935);
    for (int i = 0; i < 6; ++i) {
        // Boxes 0 to 2 are the delivery address and 3 to 5 the postal address, the second group
        // starting again at 2220: box 4 stands at 2220 + 360 = 2580. DisplayCust fills them by the
        // same split.
        Dadr1[i].Move(2520, i < 3 ? 840 + i * 360 : 2220 + (i - 3) * 360, 3015, 315);
        Dadr1[i].setMaxLength(25);
    }

    // The index of a Tele box carries meaning elsewhere: 1 is shortened when the discount
    // suspension is on, 3 takes a single letter, and 3 and 4 are filled from tables other than the
    // customer table.
    const char* teleCaps[] = {"Telephone", "Fax", "Contact", "Round Suffix", "Extended Name"};
    const int teleLen[] = {14, 14, 20, 1, 40};
    const int teleWidth[] = {1695, 1695, 2295, 375, 3615};
    for (int i = 0; i < 5; ++i) {
        label(12 + i, teleCaps[i], 5760, 570 + i * 360, 1200);
        Tele[i].Move(6960, 540 + i * 360, teleWidth[i], 315);
        Tele[i].setMaxLength(teleLen[i]);
    }

    forms::ComboBox* combos[] = {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5};
    const char* comboCaps[] = {"Schedule", "Calculate Tax On", "Invoice Type", "Invoice Period",
                               "Handheld Print Prices?"};
    for (int i = 0; i < 5; ++i) {
        label(17 + i, comboCaps[i], 5760, 2430 + i * 360, 1875);
        combos[i]->Move(7680, 2400 + i * 360, 2055, 315);
    }
    Check1.setCaption("Contract Customer");
    Check1.Move(9840, 2400, 2250, 285);
    label(22, "Contra A/C", 9840, 2730, 1095);
    Combo6.Move(9840, 2970, 3660, 315);
    Text1.Move(11160, 3330, 735, 315);
    Text1.setMaxLength(6);
    Check2.setCaption("Cash Daily Account ");
    Check2.Move(9840, 3720, 2250, 285);
    Combo7.Move(9840, 4260, 2250, 315);
    Combo8.Move(120, 3480, 2295, 315);
    // As pure drop-down lists they take no typed text, so the list position alone tells what is
    // chosen.
    for (forms::ComboBox* c :
         {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6, &Combo7, &Combo8})
        c->setStyle(forms::vbComboDropDownList);

    const char* bankCaps[] = {"Bank", "Branch", "Drawer", "Comment"};
    const int bankLen[] = {15, 15, 17, 25};
    const int bankWidth[] = {1695, 1695, 1935, 3015};
    for (int i = 0; i < 4; ++i) {
        BankCom[i].Move(1080, 3900 + i * 360, bankWidth[i], 315);
        BankCom[i].setMaxLength(bankLen[i]);
    }
    // The index ties a box to its flag in DisplayCust: 0 to 2 are the bits 1, 2 and 4 of
    // PROMOFLAGS, 3, 4 and 6 the bits 1, 2 and 4 of DOCKETFLAG, and 7 the "S" of SUSPDISC. The
    // captions and places must keep this order.
    const char* checkCaps[] = {"On Promo",
                               "Print Deliv Docket",
                               "No Age Analysis",
                               "Show Unit Price",
                               "Ignore Exclude Prod Discount",
                               "All Rounds",
                               "Deliv Docket X 2",
                               "Suspend Discount"};
    const int checkPlace[][2] = {{5760, 4620}, {5760, 4920}, {5760, 5220}, {8040, 4620},
                                 {8040, 4920}, {5760, 5520}, {8040, 5220}, {8040, 5520}};
    for (int i = 0; i < 8; ++i) {
        Check3[i].setCaption(checkCaps[i]);
        Check3[i].Move(checkPlace[i][0], checkPlace[i][1], i == 4 ? 2700 : 2235, 255);
    }
    Suspend.setCaption("Suspended");
    Suspend.Move(10860, 4620, 1275, 255);
    Text2.Move(3960, 5520, 615, 315);
    Text2.setMaxLength(4);
    Label1[23].setCaption("Date Added");
    Label1[23].Move(10860, 4980, 1275, 285);
    Label1[24].Move(10860, 5280, 1275, 285);
    balance.Move(8040, 5880, 2895, 285);
    Frame1.setCaption(" Tag ");
    Frame1.Move(120, 5880, 2415, 615);
    Option1.setCaption("Code");
    // The container is set before the move, because the coordinates that follow are places inside
    // the frame and not on the form.
    Option1.setContainer(&Frame1);
    Option1.Move(120, 270, 975, 255);
    Option2.setCaption("Name");
    Option2.setContainer(&Frame1);
    Option2.Move(1200, 270, 975, 255);
    // Set while Option1 has no Click handler yet, so that SelectTag is not called before Form_Load
    // has opened the table.
    Option1.setValue(true);
    Cfind.Move(3360, 6000, 2415, 315);
    Cfind.setMaxLength(25);

    // Command1_Click hands the button's index straight to BrowseRecord, so the order of these
    // captions decides which move each button makes.
    const char* moveCaps[] = {"&First", "&Last", "&Next", "&Prev"};
    for (int i = 0; i < 4; ++i) {
        Command1[i].setCaption(moveCaps[i]);
        Command1[i].Move(120 + i * 1095, 6720, 1000, 435);
    }
    Command2.setCaption("&New");
    Command2.Move(4500, 6720, 1000, 435);
    Command3.setCaption("Sa&ve");
    Command3.Move(5595, 6720, 1000, 435);
    Command5.setCaption("&Delete");
    Command5.Move(6690, 6720, 1000, 435);
    Cmsg.setCaption("&Msg");
    Cmsg.Move(7785, 6720, 1000, 435);
    Command7.setCaption("Suspend Dates");
    Command7.Move(120, 7260, 1695, 435);
    Command6.setCaption("Auto calculate drop position");
    Command6.Move(1935, 7260, 2775, 435);
    Command4.setCaption("&Help");
    Command4.Move(4830, 7260, 1000, 435);
    Cexit.setCaption("E&xit");
    Cexit.Move(5925, 7260, 1000, 435);

    label(25, "Cents/Litre", 9840, 3360, 1215);
    label(26, "Customer Type", 9840, 4020, 1215);
    label(27, "Head Office Code     (F1 for customer List)", 120, 5550, 3735);
    label(28, "Find", 2760, 6030, 495);
    for (int i = 0; i < 4; ++i) label(29 + i, bankCaps[i], 120, 3930 + i * 360, 915);

    // Tab order: the code and name, then each day's round and drop, then the rest as declared.
    int tab = 0;
    Ccode.setTabIndex(tab++);
    Cname.setTabIndex(tab++);
    for (int i = 0; i < 7; ++i) {
        DayR[i].setTabIndex(tab++);
        Drop[i].setTabIndex(tab++);
    }

    using forms::TextBox;
    Ccode.GotFocus = [this] { Ccode_GotFocus(); };
    Ccode.KeyPress = [this](int& k) { Ccode_KeyPress(k); };
    Ccode.LostFocus = [this] { Ccode_LostFocus(); };
    Cname.GotFocus = [this] { SelectFirst(Cname, -1); };
    Cname.KeyPress = [this](int& k) { Cname_KeyPress(k); };
    DayR.on(&TextBox::GotFocus, [this](int i) { DayR_GotFocus(i); });
    DayR.on(&TextBox::KeyPress, [this](int i, int& k) { DayR_KeyPress(i, k); });
    DayR.on(&TextBox::KeyDown, [this](int i, int& k, int sh) { DayR_KeyDown(i, k, sh); });
    Drop.on(&TextBox::GotFocus, [this](int i) { SelectFirst(Drop[i], 4); });
    Drop.on(&TextBox::KeyPress, [this](int i, int& k) { Drop_KeyPress(i, k); });
    Drop.on(&TextBox::KeyDown, [this](int i, int& k, int sh) { Drop_KeyDown(i, k, sh); });
    Drop.on(&TextBox::Change, [this](int i) { Drop_Change(i); });
    Dadr1.on(&TextBox::GotFocus, [this](int i) { SelectFirst(Dadr1[i], 25); });
    Dadr1.on(&TextBox::KeyPress, [this](int i, int& k) { Dadr1_KeyPress(i, k); });
    Dadr1.on(&TextBox::KeyDown, [this](int i, int& k, int sh) { Dadr1_KeyDown(i, k, sh); });
    Tele.on(&TextBox::GotFocus, [this](int i) { SelectFirst(Tele[i], -1); });
    Tele.on(&TextBox::KeyPress, [this](int i, int& k) { Tele_KeyPress(i, k); });
    Tele.on(&TextBox::KeyDown, [this](int i, int& k, int sh) { Tele_KeyDown(i, k, sh); });
    BankCom.on(&TextBox::GotFocus, [this](int i) { SelectFirst(BankCom[i], -1); });
    // The last of the four boxes has no next one, so Enter is left alone there.
    BankCom.on(&TextBox::KeyPress, [this](int i, int& k) {
        if (i < 3) EnterMovesTo(k, BankCom[i + 1]);
    });
    Text2.GotFocus = [this] { SelectFirst(Text2, -1); };
    Text2.KeyPress = [this](int& k) { Text2_KeyPress(k); };
    Text2.LostFocus = [this] { Text2_LostFocus(); };
    Text1.GotFocus = [this] { SelectFirst(Text1, -1); };
    Cfind.GotFocus = [this] { SelectFirst(Cfind, -1); };
    Cfind.Change = [this] { Cfind_Change(); };

    // What marks the shown customer changed: typing in its boxes, a pick in its lists, a click
    // of "Contract Customer" or "Suspended"; a drop position marks its day as well.
    auto changed = [this] { s_.DataChanged |= 1; };
    Cname.Change = changed;
    DayR.on(&TextBox::Change, [changed](int) { changed(); });
    Dadr1.on(&TextBox::Change, [changed](int) { changed(); });
    Tele.on(&TextBox::Change, [changed](int) { changed(); });
    BankCom.on(&TextBox::Change, [changed](int) { changed(); });
    Text1.Change = changed;
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6}) {
        c->Change = changed;
        c->Click = changed;
    }
    Check1.Click = changed;
    Suspend.Click = changed;

    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Combo2); };
    Combo2.KeyPress = [this](int& k) { EnterMovesTo(k, Combo3); };
    Combo3.KeyPress = [this](int& k) { EnterMovesTo(k, Combo4); };
    Combo6.KeyPress = [this](int& k) { EnterMovesTo(k, BankCom[0]); };
    Combo1.LostFocus = [this] { Combo1_LostFocus(); };

    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    Command1.on(&forms::CommandButton::Click, [this](int i) { Command1_Click(i); });
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Cmsg.Click = [this] { Cmsg_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Cexit.Click = [this] { Cexit_Click(); };
}

// Opens the tables, fills the lists and only then shows the first customer, because DisplayCust
// selects list entries by position and seeks in the tables opened here.
void Customer::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    // The numbers are the table's slot in DbHandle and the tag's slot in TagHandle. The seeks
    // further down name their table by the same slot, such as 17 for custdet and 6 for creditor.
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    c.TagHandle[2] = xb::d4tag(c.DbHandle[1], "NAME");
    // The seven round orders take the tag slots 31 to 37, day 1 in slot 31 with the tag ROUND1.
    for (int d = 1; d <= 7; ++d)
        c.TagHandle[30 + d] = xb::d4tag(c.DbHandle[1], "ROUND" + std::to_string(d));
    shared::OpenTable(c, "invprod", 4, "CCODE", 4);
    shared::OpenTable(c, "creditor", 6, "CODE", 6);
    // This table and the three after it are optional. Each flag records whether the file was
    // found, and code that needs the table has to ask the flag first, as F3 does for the towns and
    // F4 for the complaints.
    hasTown_ = os::exists(c.DataDir + "town2.dbf");
    if (hasTown_) {
        shared::OpenTable(c, "town2", 2, "TOWN", 12);
        c.TagHandle[22] = xb::d4tag(c.DbHandle[2], "PCODE");
    }
    hasCustDet_ = os::exists(c.DataDir + "custdet.dbf");
    if (hasCustDet_) shared::OpenTable(c, "custdet", 17, "CODE", 19);
    hasComplain_ = os::exists(c.DataDir + "Complain.dbf");
    if (hasComplain_) {
        shared::OpenTable(c, "complain", 7, "CODE", 7);
        c.TagHandle[17] = xb::d4tag(c.DbHandle[7], "DATE");
    }
    hasDateAdd_ = os::exists(c.DataDir + "DateAdd.dbf");
    if (hasDateAdd_) shared::OpenTable(c, "dateadd", 8, "CODE", 8);
    // Code order to begin with, in step with Option1, which the constructor has already set.
    shared::SelectTag(c, 1);
    shared::QueueWebChange(c, s_.cfg, 0, "", "");

    // The lists.
    for (int n = 0; n <= 9; ++n) {
        // Entry n stands at position n, so a stored schedule digit is also its list position. "Tax
        // Exempt" comes after the ten in Combo2 and so gets position 10.
        const std::string e =
            " " + std::to_string(n) + " " +
            (n == 0 ? std::string("Cost Price") : shared::PadRight(s_.ScheduleTab[n], 15));
        Combo1.AddItem(e);
        Combo2.AddItem(e);
    }
    Combo2.AddItem("Tax Exempt");
    for (const char* e : {"Wholesale (A4)", "Retail Type (3 per page)", "No Invoice",
                          "Selected Days-Fortnight", "Fortnight Show Each Day"})
        Combo3.AddItem(e);
    for (const char* e : {"Weekly", "Fortnightly", "Month (Week basis)", "Monthly (Daily basis)"})
        Combo4.AddItem(e);
    Combo5.AddItem("No Prices on Docket");
    Combo5.AddItem("Prices,  Not on Promo");
    // With the two entries before it, price level n stands at position n + 1, which DisplayCust
    // counts on when it reads HHPRICES.
    for (int n = 1; n <= 8; ++n) Combo5.AddItem(" " + std::to_string(n) + " Prices, On Promo");
    Combo5.AddItem(" 9 No Price ext, On Promo");
    Combo5.setListIndex(0);
    for (int n = 1; n <= 5; ++n) {
        const std::string code = s_.ContraCodes[static_cast<std::size_t>(n)];
        // The first code without a number ends the list. Entry n therefore stands at position n -
        // 1 with no gaps, which is how DisplayCust finds a customer's contra entry.
        if (ToInt(code) == 0) break;
        // A contra code that is not on file still gets an entry, with blanks for the name; leaving
        // it out would move the later ones up.
        const std::string name =
            shared::SeekRecord(c, code, 1) == 0 ? FieldAt(c.RecStr, t::NAME) : std::string(25, ' ');
        Combo6.AddItem(" " + std::to_string(n) + "  " + shared::PadRight(code, 4) + " " + name);
    }
    if (Combo6.ListCount() > 0) Combo6.setListIndex(0);
    FillCustTypes(s_, 0, Combo7);
    for (const char* e : {"$  Cash", "C  Cheque", "D  Direct Depost", "V  Credit Card", "B  BPAY"})
        Combo8.AddItem(e);
    Combo8.setListIndex(0);

    const bool suspDisc = s_.cfg.Config3.SuspendDiscount() == "1";
    Check3[7].setVisible(suspDisc);
    // DisplayCust reads 13 characters of the fax under the same setting, so the two lengths must
    // agree.
    if (suspDisc) Tele[1].setMaxLength(13);
    const bool suffix = s_.cfg.Config3.RoundSuffixOn() == "1";
    Tele[3].setVisible(suffix);
    Tele[3].setEnabled(suffix);
    Label1[15].setVisible(suffix);

    // Done after the contra names were sought, since those seeks move the customer table.
    // DisplayCust goes by this return code, so an empty table opens the form on a new customer.
    c.RetCode = static_cast<std::int16_t>(xb::d4top(c.DbHandle[1]));
    DisplayCust();
    // DayName counts from 1 and the labels from 0. A day without a name keeps the "Day 1" style of
    // caption from the constructor.
    for (int i = 0; i < 7; ++i)
        if (!s_.DayName[static_cast<std::size_t>(i + 1)].empty())
            Label1[i].setCaption(s_.DayName[static_cast<std::size_t>(i + 1)]);
}

void Customer::Form_Unload(int& /*Cancel*/) {
    CloseEntryForm(s_);
}

// Fills the form from the record the customer table stands on. The caller sets or leaves RetCode
// first: xb::kEof asks for an empty form for a new customer, and other values have the record
// read. A text in kept is shown in place of the stored one, for a stored customer only.
void Customer::DisplayCust(const std::string& kept) {
    shared::Core& c = s_.core;
    std::string rec;
    if (c.RetCode == xb::kEof) {
        s_.NewRecord = 1;
        Cmsg.setEnabled(false);
    } else {
        s_.NewRecord = 0;
        rec = shared::ReadRecord(c, 1);
        Cmsg.setEnabled(true);
        // ReadRecord reports through RetCode, so this has to be tested before a later table call
        // changes it.
        if (shared::ReadFailed(c.RetCode)) {
            // Blanks in its place, as a customer not yet saved: a save under its code is refused.
            SayDamaged("");
            s_.NewRecord = 1;
            Cmsg.setEnabled(false);
        }
    }
    s_.CustRec = rec;
    // Cleared in each case, so that a new customer does not keep the record number and text of the
    // one shown before.
    shown_.Clear();
    if (s_.NewRecord == 0)
        shown_.Add(1, static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[1])), rec);
    // Swapped in only now: CustRec and shown_ must hold what the table has, while the boxes below
    // show kept.
    if (s_.NewRecord == 0 && !kept.empty()) rec = kept;
    auto text = [&rec](shared::schema::Col col) { return RTrim(FieldAt(rec, col)); };

    Ccode.setText(text(t::CODE));
    Cname.setText(text(t::NAME));
    for (int d = 1; d <= 7; ++d) {
        DayR[d - 1].setText(text(t::ROUNDNO(d)));
        Drop[d - 1].setText(text(t::DROPPOS(d)));
    }
    for (int i = 1; i <= 3; ++i) {
        Dadr1[i - 1].setText(text(t::DELIVADDR(i)));
        Dadr1[i + 2].setText(text(t::POSTADDR(i)));
    }
    Tele[0].setText(text(t::PHONE));
    if (s_.cfg.Config3.SuspendDiscount() == "1") {
        Tele[1].setText(RTrim(FieldAt(rec, t::FAX.col, 13)));
        Check3[7].setValue(FieldAt(rec, t::SUSPDISC) == "S" ? 1 : 0);
    } else {
        Tele[1].setText(text(t::FAX));
    }
    Tele[2].setText(text(t::CONTACT));
    BankCom[0].setText(text(t::BANK));
    BankCom[1].setText(text(t::BRANCH));
    BankCom[2].setText(text(t::DRAWER));
    BankCom[3].setText(text(t::COMMENT));
    Text2.setText(text(t::HEADOFFICE));

    Combo1.setListIndex(ToInt(FieldAt(rec, t::PRICESCHED)));
    const std::string tax = FieldAt(rec, t::TAXONSCHED);
    // "N" is the one value that is not a digit; it selects "Tax Exempt" at position 10.
    Combo2.setListIndex(tax == "N" ? 10 : ToInt(tax));

    // These defaults come after the two lists were set from the record, because blanks there read
    // as 0 and would select "Cost Price" instead of schedule 1.
    if (s_.NewRecord == 1) {
        Check1.setValue(0);
        Combo1.setListIndex(1);
        Combo2.setListIndex(1);
        Combo3.setListIndex(0);
        Combo4.setListIndex(0);
        Combo8.setListIndex(0);
        Combo7.setListIndex(Combo7.ListCount() > 0 ? 0 : -1);
    } else {
        const auto type = std::string_view(kInvTypes).find(FieldAt(rec, t::INVTYPE)[0]);
        // A letter that is not known falls back to the first entry. The payment method below
        // differs: there an unknown letter leaves nothing selected.
        Combo3.setListIndex(type == std::string_view::npos ? 0 : static_cast<int>(type));
        const int period = ToInt(FieldAt(rec, t::INVPERIOD));
        // The field holds two things: 8 marks a contract customer and the rest is the period,
        // counted from 1. A stored 9 is 8 + 1, so it ticks "Contract Customer" and selects
        // "Weekly" at position 0, while 2 is a plain "Fortnightly".
        const int p = period & ~8;
        Combo4.setListIndex(p >= 1 && p <= Combo4.ListCount() ? p - 1 : 0);
        if (period & 8) {
            Check1.setValue(1);
            const int contra = cust::ContraIndex(rec) - 1;
            // ContraIndex has no upper limit, and the list is only as long as the contra codes
            // that are set up, so the position is checked before it is used.
            if (contra < Combo6.ListCount())
                Combo6.setListIndex(contra);
            else
                MsgBox("There is NO Contra Account!");
        } else {
            Check1.setValue(0);
        }
        Text1.setText(cust::RateText(cust::ContractRate(rec)));
        Check2.setValue(ToInt(FieldAt(rec, t::CASHDAILY)) == 1 ? 1 : 0);
        const auto pay = std::string_view(kPayMethods).find(FieldAt(rec, t::PAYMETHOD)[0]);
        Combo8.setListIndex(pay == std::string_view::npos ? -1 : static_cast<int>(pay));
        const int pos = cust::TypeListPos(FieldAt(rec, t::CUSTTYPE)[0]);
        // A stored type beyond the types of "ctype.txt" shows no entry (and is kept by a save).
        Combo7.setListIndex(pos < Combo7.ListCount() ? pos : -1);
    }

    // Each digit packs three check boxes. A PROMOFLAGS of "5" is 4 + 1: it ticks "On Promo" and
    // "No Age Analysis" and leaves "Print Deliv Docket" clear.
    const int docket = cust::FlagBits(FieldAt(rec, t::DOCKETFLAG));
    const int promo = cust::FlagBits(FieldAt(rec, t::PROMOFLAGS));
    Check3[0].setValue(promo & 1 ? 1 : 0);
    Check3[1].setValue(promo & 2 ? 1 : 0);
    Check3[2].setValue(promo & 4 ? 1 : 0);
    Check3[3].setValue(docket & 1 ? 1 : 0);
    Check3[4].setValue(docket & 2 ? 1 : 0);
    Check3[6].setValue(docket & 4 ? 1 : 0);
    const char hh = FieldAt(rec, t::HHPRICES)[0];
    // Position 0 is "No Prices on Docket", for a field that holds no digit, so the digits start
    // one further on: "0" selects position 1 and "3" position 4.
    Combo5.setListIndex(hh >= '0' && hh <= '9' ? hh - '0' + 1 : 0);
    Suspend.setValue(ToInt(FieldAt(rec, t::SUSPENDED)) != 0 ? 1 : 0);

    // The seeks from here on overwrite RecStr with records of other tables. The customer's own
    // fields, such as the balance further down, must be read from rec.
    const std::string code = text(t::CODE);
    // Emptied before the seek, so that a customer without an entry in custdet does not show the
    // extended name of the one before.
    Tele[4].setText("");
    if (hasCustDet_ && shared::SeekRecord(c, code, 17) == 0)
        Tele[4].setText(shared::Trim(FieldAt(c.RecStr, shared::schema::custdet::EXTNAME)));
    bool added = false;
    if (hasDateAdd_ && shared::SeekRecord(c, code, 8) == 0) {
        added = true;
        Label1[24].setCaption(
            shared::YmdToDmy(FieldAt(c.RecStr, shared::schema::dateadd::ADDEDDATE)));
    }
    Label1[23].setVisible(added);
    Label1[24].setVisible(added);
    if (s_.cfg.Config3.RoundSuffixOn() == "1") {
        Tele[3].setText("");
        // The round suffix is kept in the creditor table under the customer's code. A new customer
        // has no code to seek yet.
        if (!code.empty() && shared::SeekRecord(c, code, 6) == 0)
            Tele[3].setText(RTrim(FieldAt(c.RecStr, shared::schema::creditor::RNDSUFFIX)));
    }
    balance.setCaption(" Balance     $" + Thousands(shared::NumVal(FieldAt(rec, t::BALANCE))));
    // These two texts come from other tables, so shown_ does not cover them; what was shown is
    // remembered separately.
    shownExt_ = Tele[4].Text();
    shownSuffix_ = Tele[3].Text();
    // What a delete would take with the customer, as stored now.
    cascade_ = {};
    if (s_.NewRecord == 0) {
        // RecStr and RetCode are shared with the other table calls. They are set aside here and
        // put back, so that counting the cascade does not change what the caller finds in them.
        const std::string current = c.RecStr;
        const std::int16_t rc = c.RetCode;
        cascade_ = CascadeNow(code);
        c.RecStr = current;
        c.RetCode = rc;
    }
    // This must stay last: filling the boxes and lists above can run the handlers that mark
    // DataChanged, and the mark should stand only for what is changed after the customer is shown.
    s_.DataChanged = 0;
}

// Seeks a customer by code whatever order is being browsed, and leaves the table on the record
// when it returns true. A false result has two meanings: damaged_ tells a record that cannot be
// read, already reported here, from a code that is not on file.
bool Customer::SeekCode(const std::string& code) {
    shared::Core& c = s_.core;
    // The tag is selected directly, which leaves CurTag as it was for RestoreOrder to go back to.
    xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
    const std::int16_t rc = shared::SeekRecord(c, code, 1);
    damaged_ = shared::ReadFailed(rc);
    // Put back whether or not the code was found; otherwise Next and Prev would go on in code
    // order after "Name" had been chosen.
    RestoreOrder();
    if (damaged_) SayDamaged(code);
    return rc == 0;
}

std::string Customer::DamagedMessage(const std::string& code) const {
    return shared::CannotReadMessage(s_.core, code.empty() ? "This customer" : "Customer " + code);
}

void Customer::RestoreOrder() {
    shared::Core& c = s_.core;
    xb::d4tagSelect(c.DbHandle[1], c.CurTag);
}

// ProdRec is set even when the result is false. "0000" is what an empty code box gives, and it is
// turned away without a seek.
bool Customer::CodeToProdRec() {
    s_.ProdRec = cust::NormCode(Ccode.Text());
    return s_.ProdRec != "0000" && SeekCode(s_.ProdRec);
}

void Customer::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // Copied because the cases set KeyCode to 0 to use up the key, and the one for F8 and F9 still
    // has to know which of them it was.
    const int key = KeyCode;
    switch (key) {
        case forms::vbKeyF1:
            KeyCode = 0;
            // Emptied first, so that a text found after the search closes can only be a customer
            // picked in it.
            s_.PickedCode.clear();
            s_.OpenForm("CustSrch");
            if (!s_.PickedCode.empty()) {
                Ccode.setText(s_.PickedCode);
                if (SeekCode(cust::NormCode(s_.PickedCode))) DisplayCust();
            }
            break;
        case forms::vbKeyF2: {
            KeyCode = 0;
            // The box with the focus was never left: what leaving it does to what the save
            // stores is done here; a code naming another customer loads it instead.
            forms::Control* active = ActiveControl();
            if (active == &Ccode) {
                const std::string code = cust::NormCode(Ccode.Text());
                Ccode.setText(code);
                // The seek is made only when the code differs from that of the stored record.
                // Pressing F2 in the code box of the shown customer therefore saves the edits
                // instead of loading the record over them, and a code not on file goes on to the
                // save.
                if (code != FieldAt(s_.CustRec, t::CODE) && SeekCode(code)) {
                    DisplayCust();
                    break;
                }
                if (damaged_) break;
            } else if (active == &Text2) {
                Text2.setText(cust::NormCode(Text2.Text()));
            }
            Command3_Click();
            break;
        }
        case forms::vbKeyF3:
            KeyCode = 0;
            if (hasTown_) s_.OpenForm("Town");
            break;
        case forms::vbKeyF4:
            KeyCode = 0;
            if (CodeToProdRec() && hasComplain_) s_.OpenForm("Complaint");
            break;
        case forms::vbKeyF5:
            KeyCode = 0;
            s_.ProdRec = cust::NormCode(Ccode.Text());
            if (ToInt(s_.ProdRec) >= 1 && SeekCode(s_.ProdRec)) {
                s_.OpenForm("CustNotes");
                KeepShown(kNotes);
            }
            break;
        case forms::vbKeyF6:
            KeyCode = 0;
            SetTaxSched();
            break;
        case forms::vbKeyF7:
            KeyCode = 0;
            // F7 has two uses: with the levy on it deals with the contract numbers, otherwise it
            // opens the notes as F5 does.
            if (s_.cfg.Config2.LevyOn() == "1")
                ContractNosToDrawer();
            else if (CodeToProdRec()) {
                s_.OpenForm("CustNotes");
                KeepShown(kNotes);
            }
            break;
        case forms::vbKeyF8:
        case forms::vbKeyF9:
            KeyCode = 0;
            // F9 passes 1 for on and F8 passes 0 for off, as the form's caption says.
            PromoOnOff(key == forms::vbKeyF9 ? 1 : 0);
            break;
        case forms::vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

void Customer::Ccode_GotFocus() {
    SelectFirst(Ccode, 4);
}

void Customer::Ccode_KeyPress(int& KeyAscii) {
    // Enter has to be handled first, since CodeKey lets only digits, letters and Backspace
    // through.
    if (EnterMovesTo(KeyAscii, Cname)) return;
    CodeKey(KeyAscii);
}

// Leaving the code box: the code normalised; a code on file shows that customer as stored
// (the shown customer's too, so edits not saved are dropped), a code not on file keeps the
// fields for a new customer under it.
void Customer::Ccode_LostFocus() {
    const std::string code = cust::NormCode(Ccode.Text());
    Ccode.setText(code);
    if (SeekCode(code)) {
        DisplayCust();
    } else if (damaged_) {
        // Nothing of the customer shown before stays under a code whose record cannot be read.
        s_.core.RetCode = xb::kEof;
        DisplayCust();
        // DisplayCust has just emptied the box, so the code that was typed is put back.
        Ccode.setText(code);
    }
}

void Customer::Cname_KeyPress(int& KeyAscii) {
    EnterMovesTo(KeyAscii, DayR[0]);
}

void Customer::DayR_GotFocus(int Index) {
    SelectFirst(DayR[Index], 2);
    // Counts from 1, like ROUNDNO and the round tags, while the boxes count from 0. It keeps the
    // day after the focus has moved on.
    curDay_ = Index + 1;
}

void Customer::DayR_KeyPress(int Index, int& KeyAscii) {
    if (EnterMovesTo(KeyAscii, Drop[Index])) return;
    if (KeyAscii == 'n') KeyAscii = 'N';
    // "N" is taken for days 2 to 7 only; for the first day it is dropped.
    if (KeyAscii == 'N' && Index == 0) KeyAscii = 0;
    const bool ok =
        KeyAscii == forms::vbKeyBack || KeyAscii == 'N' || (KeyAscii >= '0' && KeyAscii <= '9');
    if (!ok) KeyAscii = 0;
}

// The Up key walks back along the path that Enter takes: from a round to the drop position of the
// day before, and from the first day to the name.
void Customer::DayR_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (KeyCode != forms::vbKeyUp) return;
    KeyCode = 0;
    if (Index == 0)
        Cname.SetFocus();
    else
        Drop[Index - 1].SetFocus();
}

void Customer::Drop_KeyPress(int Index, int& KeyAscii) {
    // Enter goes through the days in pairs, round then drop position, and after the seventh day on
    // to the delivery address.
    if (Index < 6)
        EnterMovesTo(KeyAscii, DayR[Index + 1]);
    else
        EnterMovesTo(KeyAscii, Dadr1[0]);
}

void Customer::Drop_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (KeyCode != forms::vbKeyUp) return;
    KeyCode = 0;
    DayR[Index].SetFocus();
}

void Customer::Drop_Change(int Index) {
    // The lowest bit is the general mark set by the other boxes, so the days take the bits above
    // it: day 1 sets 2 and day 7 sets 128. A test for any change must compare the whole value with
    // 0.
    s_.DataChanged |= 1 << (Index + 1);
}

void Customer::Dadr1_KeyPress(int Index, int& KeyAscii) {
    // The six boxes form one run, so Enter goes from the third delivery line to the first postal
    // line and from the last postal line to the telephone.
    if (Index < 5)
        EnterMovesTo(KeyAscii, Dadr1[Index + 1]);
    else
        EnterMovesTo(KeyAscii, Tele[0]);
}

void Customer::Dadr1_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (KeyCode != forms::vbKeyUp) return;
    KeyCode = 0;
    if (Index == 0)
        Drop[6].SetFocus();
    else
        Dadr1[Index - 1].SetFocus();
}

void Customer::Tele_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
        case 0:
        case 1:
            EnterMovesTo(KeyAscii, Tele[Index + 1]);
            break;
        case 2:
            EnterMovesTo(KeyAscii, Combo1);
            break;
        case 3:
            // The return matters: the letter filter below would otherwise still run on the Enter
            // key.
            if (EnterMovesTo(KeyAscii, Tele[4])) return;
            if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
            if (!(KeyAscii == forms::vbKeyBack || KeyAscii == ' ' ||
                  (KeyAscii >= 'A' && KeyAscii <= 'Z')))
                KeyAscii = 0;
            break;
        default:
            EnterMovesTo(KeyAscii, DayR[0]);
            break;
    }
}

void Customer::Tele_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (KeyCode != forms::vbKeyUp) return;
    KeyCode = 0;
    if (Index == 0)
        Dadr1[5].SetFocus();
    else if (Index == 4)
        DayR[6].SetFocus();
    else
        Tele[Index - 1].SetFocus();
}

// "Calculate Tax On" follows "Schedule" each time the focus leaves the schedule list.
void Customer::Combo1_LostFocus() {
    // Both lists have the same ten entries at the same places, so the position can be copied as it
    // is. This also replaces a "Tax Exempt" chosen before.
    Combo2.setListIndex(Combo1.ListIndex());
}

void Customer::Text2_KeyPress(int& KeyAscii) {
    if (EnterMovesTo(KeyAscii, BankCom[0])) return;
    CodeKey(KeyAscii);
}

void Customer::Text2_LostFocus() {
    // An empty box becomes "0000" here, because NormCode fills with zeros on the left.
    Text2.setText(cust::NormCode(Text2.Text()));
}

void Customer::Cfind_Change() {
    // Runs at each change of the find text and seeks in the order that Option1 or Option2 has
    // selected, unlike SeekCode. The text is not made into a four-character code, as it may be
    // part of a name.
    shared::SeekRecord(s_.core, RTrim(Cfind.Text()), 1);
    DisplayCust();
}

void Customer::Option1_Click() {
    // The choice sets the order for the browse buttons as well as for the find box; 1 and 2 are
    // the tag slots that Form_Load gave to CODE and NAME.
    shared::SelectTag(s_.core, 1);
}
void Customer::Option2_Click() {
    shared::SelectTag(s_.core, 2);
}

void Customer::Command1_Click(int Index) {
    // Asked before the table moves, so that a 0 leaves both the customer and the edits as they
    // are.
    if (ConfirmUnsaved(s_) == 0) return;
    shared::BrowseRecord(s_.core, Index);
    DisplayCust();
}

void Customer::Command2_Click() {
    if (ConfirmUnsaved(s_) == 0) return;
    // No record is added here. The end-of-file code only makes DisplayCust show an empty form with
    // NewRecord set.
    s_.core.RetCode = xb::kEof;
    DisplayCust();
    Ccode.SetFocus();
}

// DisplayCust turns this button off for a new customer and for a record that cannot be read.
void Customer::Cmsg_Click() {
    s_.ProdRec = cust::NormCode(Ccode.Text());
    s_.OpenForm("CustMsg");
    KeepShown(kMessages);
}

void Customer::Command7_Click() {
    // The seek puts the customer table on the record of the code in the box before the dates form
    // opens.
    if (SeekCode(cust::NormCode(Ccode.Text()))) {
        s_.OpenForm("SuspendDates");
        KeepShown(kSuspensions);
    } else
        MsgBox("No customer selected");
}

void Customer::Command4_Click() {
    CommonDialog1.setHelpFile(s_.HelpFolder + "customer.hlp");
    CommonDialog1.setHelpCommand(forms::cdlHelpIndex);
    CommonDialog1.ShowHelp();
}

void Customer::Cexit_Click() {
    // Any bit counts, the general mark or a single day's. "No" is the default button, so pressing
    // Enter at the question keeps the form open with its edits.
    if (s_.DataChanged != 0 &&
        MsgBox("Forget Changes? ", forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;
    Unload();
}

}  // namespace vezo
