// The accounts summary form: its controls, tables and saved settings, and the column kinds of
// report 4 (customers walked in the printing order, selected, their period figures from the
// shared period procedures, one line each, the totals).
#include "vezo/accounts/ASummary.h"

#include <cmath>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::FieldVal;
namespace cu = shared::schema::customer;
namespace dc = shared::schema::discount;

namespace {

// Builds the accounts summary screen and turns its choices into a printed report by one walk over
// the customer table. The constructor lays out the controls and wires their events, and Form_Load
// opens the tables that the report later reaches by slot number, so it has to come before a run.
// Command1_Click checks the input, has TakeChoices copy the list selections into members, then
// selects, computes, totals and prints customer by customer through Run. Form_Unload closes the
// tables and saves the main choices as fixed columns of one text.
constexpr int kSettingsRec = 28;
// Form_Unload starts from this many blanks and overwrites columns up to 39, so a further setting
// has to take a column after that and stay within this width.
constexpr int kSettingsLen = 128;

std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
// A percentage in 6 characters: a blank and the first five of its money text.
std::string Percent(double pct) {
    return " " + M(pct, 6).substr(0, 5);
}

}  // namespace

// The fixed part is 15 characters: nine for the words and six for the number. With lead 6 and
// trail 10, as Command1_Click passes, the text is 31 wide, the same width as the code and name at
// the start of a customer line, so the totals fall under their columns.
std::string ASummary::CountText(int count, int lead, int trail) {
    return Blanks(lead) + "Number = " + shared::IntPadLeft(std::to_string(count), 6) +
           Blanks(trail);
}

// Ends a run: the report file is closed before Run.Finish works on it. DoEvents lets the new
// caption be painted before that step starts. The focus ends on the display button, so Enter can
// show the finished report.
void ASummary::FinishRun() {
    Run.CloseFile();
    ProcessMsg.setCaption("  Creating index ..");
    DoEvents();
    Run.Finish();
    ProcessMsg.setVisible(false);
    Command2.SetFocus();
}

// Only sets up what needs no table. The round, type, location and supplier lists stay empty here
// and are filled in Form_Load.
ASummary::ASummary(State& s) : Form(s.core.Rt, "ASummary"), Run(s, *this, 4), s_(s) {
    setCaption("Accounts Summary");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    Move(0, 0, 10320, 7980);

    const char* labels[] = {"Period  from",
                            "to",
                            "Rounds",
                            "Customer Types",
                            "than  ",
                            "for period",
                            "Location",
                            "Distributor %",
                            "Shared Discount values are entered in Customer Credit Control "
                            "(see Pellmarentary 2)",
                            "Only Sales from Products from  ...."};
    // These position arrays run parallel to the captions above, so a further label needs an entry
    // in all four and a higher loop bound. Label 8 is taller because its long caption wraps, and
    // label 6 is shown only when locations are in use.
    const int lx[] = {240, 2880, 240, 1560, 4320, 5760, 7560, 6480, 4680, 240};
    const int ly[] = {300, 300, 720, 720, 3870, 3870, 2460, 5220, 4500, 5970};
    const int lw[] = {1215, 375, 1215, 3135, 615, 1095, 2400, 1215, 5280, 3375};
    for (int i = 0; i < 10; ++i) {
        Label1[i].setCaption(labels[i]);
        Label1[i].Move(lx[i], ly[i], lw[i], i == 8 ? 555 : 255);
    }
    Label1[8].setWordWrap(true);
    ASfrom.Move(1500, 240, 1335, 315);
    ASto.Move(3300, 240, 1335, 315);
    ASfrom.setMaxLength(10);
    ASto.setMaxLength(10);

    List2.setMultiSelect(vbMultiSelectSimple);
    List2.Move(240, 960, 1215, 2415);
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.Move(1560, 960, 3255, 2415);
    List3.setSorted(true);
    List3.setVisible(false);
    List3.Move(240, 960, 1215, 255);

    Frame1.setCaption("Printing Order");
    Frame1.Move(5040, 120, 2400, 1215);
    Frame3.setCaption("Cartage");
    Frame3.Move(7560, 120, 2520, 1215);
    Frame2.Move(5040, 1440, 2400, 1935);
    Frame4.setCaption("Output");
    Frame4.Move(7560, 1440, 2520, 900);
    // Puts an option button into its frame, which makes the buttons of one frame exclude each
    // other and leaves the other frames alone. Rows are 315 apart: row 4 of Frame2 starts at 1500
    // and ends at 1785, inside the frame's height of 1935.
    const auto place = [](OptionButton& o, Frame& f, const char* caption, int i) {
        o.setCaption(caption);
        o.setContainer(&f);
        o.Move(120, 240 + i * 315, 2160, 285);
    };
    place(Option1, Frame1, "Numeric", 0);
    place(Option2, Frame1, "Alphabetic", 1);
    place(Option3, Frame1, "Round", 2);
    place(Option10, Frame3, "No Cartage", 0);
    place(Option11, Frame3, "Cartage Summary", 1);
    place(Option12, Frame3, "Individual Cartage", 2);
    place(Option4, Frame2, "Main  Report", 0);
    place(Option5, Frame2, "Pellmarentary 1", 1);
    place(Option6, Frame2, "Pellmarentary 2", 2);
    place(Option9, Frame2, "Driver Report", 3);
    place(Option13, Frame2, "Margin Summary", 4);
    Option13.setToolTipText("Nett Sales includes discounts,credits & adjustments");
    place(Option7, Frame4, "&Screen", 0);
    place(Option8, Frame4, "&Printer", 1);
    // One default for each of the four frames, so that every group has a choice when
    // Command1_Click reads it.
    Option1.setValue(true);
    Option4.setValue(true);
    Option10.setValue(true);
    Option7.setValue(true);

    Combo1[0].Move(7560, 2760, 2520, 315);
    Label1[6].setVisible(false);
    Combo1[0].setVisible(false);

    Check1.setCaption("Include Suspended Customers?");
    Check1.Move(240, 3480, 4560, 285);
    Check1.setValue(vbChecked);
    Check2[0].setCaption("Only Customers with sales");
    Check2[0].Move(240, 3810, 3000, 285);
    Check2[1].setCaption("Only Customers with %margin");
    Check2[1].setToolTipText("and have a non zero nett sales total");
    Check2[1].Move(240, 4140, 3000, 285);
    Check3[2].setCaption("less");
    Check3[2].Move(3360, 3810, 855, 285);
    // Starting with "less" ticked gives the value box a direction at once. Validate refuses a run
    // with both "less" and "more" ticked.
    Check3[2].setValue(vbChecked);
    Check3[3].setCaption("more");
    Check3[3].Move(3360, 4140, 855, 285);
    // The same five characters are what Form_Unload reserves for this value in the saved text.
    Text1[0].setMaxLength(5);
    Text1[0].Move(4920, 3810, 735, 315);
    Check3[0].setCaption("Show only % Discount Customers");
    Check3[0].Move(240, 4500, 4320, 285);
    Check3[1].setCaption("Show Shared Discount Customers Only");
    Check3[1].Move(240, 4830, 4320, 285);
    Check2[2].setCaption("Add Supplier Rebate to  Margin for Shared Discount Customers");
    Check2[2].setToolTipText("Applies to Main report & Margin Summary");
    Check2[2].Move(240, 5190, 6120, 285);
    Text1[1].setMaxLength(2);
    Text1[1].Move(7800, 5160, 495, 315);
    Text1[1].setText("2");
    Check3[4].setCaption("Normal Customer");
    Check3[4].Move(240, 5580, 2160, 285);
    Check3[4].setValue(vbChecked);
    Check3[5].setCaption("Contract  Customer");
    Check3[5].Move(2520, 5580, 2160, 285);
    Check3[6].setCaption("Supp Contract# Order");
    Check3[6].setToolTipText("for Margin Summary");
    Check3[6].Move(4800, 5580, 2640, 285);
    Combo1[1].Move(3720, 5910, 4680, 315);
    ProcessMsg.Move(240, 6420, 9840, 255);
    ProcessMsg.setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command4};
    const char* captions[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + i * 3360, 6840, 2400, 435);
    }

    // Both date boxes select their whole text on entry, so typing replaces the old date, and put
    // it through CheckDate when left. The handlers capture the pointer by value because the loop
    // variable is gone by the time they run.
    for (TextBox* t : {&ASfrom, &ASto}) {
        t->GotFocus = [t] {
            t->setSelStart(0);
            t->setSelLength(static_cast<int>(t->Text().size()));
        };
        t->LostFocus = [this, t] { t->setText(shared::CheckDate(s_.core, t->Text())); };
    }
    ASfrom.KeyPress = [this](int& k) { EnterMovesTo(k, ASto); };
    ASto.KeyPress = [this](int& k) { EnterMovesTo(k, Command1); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option7.Value()); };
    Command4.Click = [this] {
        // A true answer from AskStop keeps the form open.
        if (!Run.AskStop()) Unload();
    };
}

// Opens each table into the slot number that the rest of the form uses, then fills the lists from
// them. The supplier and type lists come last because they need those tables or the settings.
void ASummary::Form_Load() {
    shared::Core& c = s_.core;
    LocationFlag_ = static_cast<int>(shared::ToInt(s_.cfg.Config3.LocationsOn()));
    if (LocationFlag_ != 0) {
        Label1[6].setVisible(true);
        Combo1[0].setVisible(true);
        Combo1[0].AddItem("Any Location");
        FillLocations(s_, Combo1[0]);
        // Row 0 means no location filter. Command1_Click compares the row index itself with the
        // location digit of the creditor record, so the rows have to stand in location number
        // order.
        Combo1[0].setListIndex(0);
    }
    s_.FormActive = 1;
    // Keeps the handle of a further index of a table that is already open, so a later SelectTag
    // can switch the order by number. It must follow the OpenTable of that slot, whose handle it
    // reads.
    const auto tag = [&](int slot, const char* name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
    };
    // Tag slots 1, 2 and 3 are the customer orders by code, name and round, the three numbers that
    // TakeChoices chooses from.
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    tag(1, "NAME", 2);
    tag(1, "ROUND1", 3);
    shared::OpenTable(c, "product", 2, "CODE", 10);
    shared::OpenTable(c, "prdprice", 3, "CODE", 11);
    shared::OpenTable(c, "invprod", 4, "CCODE", 12);
    tag(4, "INVCON", 21);
    tag(4, "CUSTPRODDT", 28);
    shared::OpenTable(c, "discount", 5, "CUST", 15);
    shared::OpenTable(c, "cpayment", 6, "CUST", 16);
    shared::OpenTable(c, "credit", 8, "CUST", 18);
    tag(8, "INVCON", 22);
    shared::OpenTable(c, "adjust", 9, "CUST", 19);
    shared::OpenTable(c, "weekend", 12, "CUST", 23);
    shared::OpenTable(c, "creditor", 13, "CODE", 24);
    // Slot 14 is filled only when contracts are in use, so code that reads it has to check
    // ContractLevel first.
    if (s_.ContractLevel != 0) shared::OpenTable(c, "contract", 14, "GROUP", 26);
    shared::OpenTable(c, "supplier", 15, "CODE", 25);
    BarcodeOpen_ = 0;
    if (s_.cfg.Config3.BarcodeFile() == "1") {
        shared::OpenTable(c, "PBarCode", 16, "PRODCODE", 27);
        BarcodeOpen_ = 1;
    }
    FillCustTypes(s_, -1, List1);
    List2.AddItem("All Rounds");
    // "All Rounds" takes row 0, so the row index of each other entry equals its round number.
    // TakeChoices relies on this and never parses the text.
    for (int r = 1; r <= 99; ++r) List2.AddItem(shared::IntPadLeft(std::to_string(r), 2));
    List2.setSelected(0, true);
    Combo1[1].AddItem("     All Suppliers");
    xb::Table* sup = c.DbHandle[15];
    // The loop ends at the first non-zero return or at the end of the file, so an empty supplier
    // table simply leaves the "All Suppliers" row alone.
    for (int rc = xb::d4top(sup); rc == 0 && !xb::d4eof(sup); rc = xb::d4skip(sup, 1)) {
        const std::string r = shared::ReadRecord(c, 15);
        Combo1[1].AddItem(FieldAt(r, 2, 4) + " " + FieldAt(r, 6, 25));
    }
    Combo1[1].setListIndex(0);
}

// Setting KeyCode to 0 uses up the key, so the focused control does not handle it as well. Escape
// goes through Unload and so still meets the question in Form_QueryUnload.
void ASummary::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    } else if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");  // the code picked there is not taken back
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The focused date box was never left: check it as leaving would.
        for (TextBox* t : {&ASfrom, &ASto}) LeaveFocused(*t, t->LostFocus);
        Command1_Click();
    }
}

// Catches every way of closing the form, not just the Exit button: if AskStop answers true, the
// unload is cancelled and the tables stay open.
void ASummary::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (Run.AskStop()) Cancel = 1;
}

void ASummary::Form_Unload(int& /*Cancel*/) {
    shared::Core& c = s_.core;
    s_.FormActive = 0;
    CloseTables(s_);
    std::string r(kSettingsLen, ' ');
    // Writes one digit at a column counted from 1, hence the minus 1. The value has to be 0 to 9,
    // since it is added to the character '0'.
    const auto put = [&](int col, int v) {
        r[static_cast<std::size_t>(col - 1)] = static_cast<char>('0' + v);
    };
    put(1, Check1.Value() == vbChecked ? 1 : 0);
    const OptionButton* kinds[] = {&Option4, &Option5, &Option6, &Option9, &Option13};
    for (int i = 0; i < 5; ++i) put(2 + i, kinds[i]->Value() ? 1 : 0);
    // These offsets count from 0, unlike put: offset 6 is column 7, so the dates fill columns 7 to
    // 16 and 17 to 26. Padding and then cutting to ten keeps the text's length fixed, whatever the
    // box holds.
    r.replace(6, 10, shared::PadRight(ASfrom.Text(), 10).substr(0, 10));
    r.replace(16, 10, shared::PadRight(ASto.Text(), 10).substr(0, 10));
    for (int i = 0; i < 3; ++i) put(27 + i, Check2[i].Value());
    for (int i = 0; i < 5; ++i) put(30 + i, Check3[i].Value());
    // Check3(5) goes to column 35, which the value text then covers.
    put(35, Check3[5].Value());
    r.replace(34, 5, shared::PadRight(Text1[0].Text(), 5).substr(0, 5));
    shared::WriteFormSettings(c, kSettingsRec, r);
}

// Refuses without a message while the program is busy. The dates are only tested for being filled
// in, since CheckDate has already treated them when the box was left.
bool ASummary::Validate() {
    if (s_.Busy != 0) return false;
    std::string msg;
    if (shared::RTrim(ASfrom.Text()).empty() || shared::RTrim(ASto.Text()).empty())
        msg = "You must specify a Valid Date!";
    // If a date is missing too, this message replaces the first one, so the user sees a single
    // box.
    if (Check3[2].Value() == vbChecked && Check3[3].Value() == vbChecked)
        msg = "Can't be more and less at the same time!";
    if (!msg.empty()) {
        MsgBox(msg);
        return false;
    }
    // The report file is opened only once everything else holds, so a refused run leaves the
    // user's last report as it was.
    return true;
}

// Copies the list selections into members once before the walk, so the test of each customer is an
// array lookup instead of a pass over the list. Every array is cleared first, since the form can
// run several reports.
void ASummary::TakeChoices() {
    Types_.fill(false);
    TypesChosen_ = false;
    // Row 0 of the type list overrides any other selected row. If it is not selected and no other
    // row gives a type from 1 to 99, TypesChosen_ stays false and every type passes.
    if (List1.ListCount() > 0 && !List1.Selected(0)) {
        for (int i = 1; i < List1.ListCount(); ++i) {
            if (!List1.Selected(i)) continue;
            const auto t = shared::ToInt(List1.List(i).substr(0, 2));
            if (t >= 1 && t <= 99) {
                Types_[static_cast<std::size_t>(t)] = true;
                TypesChosen_ = true;
            }
        }
    }
    Rounds_.fill(false);
    // Unlike types, an empty round selection is not read as "all": with neither row 0 nor a round
    // selected, the round test in Command1_Click passes nobody.
    AllRounds_ = List2.Selected(0);
    for (int i = 1; i < List2.ListCount() && i <= 99; ++i)
        if (List2.Selected(i)) Rounds_[static_cast<std::size_t>(i)] = true;
    // Sets the customer order for the walk, by name, by round or else by code. It must come before
    // d4top, which starts at the first record of the selected order.
    shared::SelectTag(s_.core, Option2.Value() ? 2 : Option3.Value() ? 3 : 1);
}

// Tests the customer type and the suspended flag. The round is not looked at here; Command1_Click
// tests it separately.
bool ASummary::TypeAndRoundPass(const std::string& rec) const {
    if (TypesChosen_) {
        const std::string t = FieldAt(rec, cu::CUSTTYPE);
        // Turns away an empty, blank or "0" type, which also makes sure that there is a first
        // character to read below.
        if (t < "1") return false;
        // A type character beyond 99 names no type of the list.
        const int n = static_cast<unsigned char>(t[0]) - 48;
        if (n > 99 || !Types_[static_cast<std::size_t>(n)]) return false;
    }
    if (Check1.Value() != vbChecked && FieldAt(rec, cu::SUSPENDED) == "1") return false;
    return true;
}

// Gives the position, 1 to 5, of the first matching contra code, or 0 for an ordinary customer.
// Command1_Click uses the number both as a switch and as an argument for the contra figures.
int ASummary::ContraOf(const std::string& code) const {
    for (int n = 1; n <= 5; ++n)
        if (s_.ContraCodes[static_cast<std::size_t>(n)] == code) return n;
    return 0;
}

// Lists the selected rounds in number order: rounds 3 and 12 give "# 2  Round(s) R3 R12". With
// none selected the text is empty, which tells the caller to print no note.
std::string ASummary::RoundsNote() const {
    std::string note;
    for (int r = 1; r <= 99; ++r)
        if (Rounds_[static_cast<std::size_t>(r)]) note += " R" + std::to_string(r);
    return note.empty() ? note : "# 2  Round(s)" + note;
}

// Runs every report kind but the margin summary, which has its own method. The choices are read
// once, then each customer passes selection, figures, filters, totals and its line in that order,
// so a customer dropped by a filter adds nothing to the nett totals.
void ASummary::Command1_Click() {
    if (Option13.Value()) {
        MarginSumm();
        return;
    }
    if (!Validate()) return;
    // The two discount boxes refine the chosen kind. For the second supplementary report, shared
    // discount goes before percentage discount when both boxes are ticked.
    SummaryKind kind = SummaryKind::MainReport;
    const bool pctOnly = Check3[0].Value() == vbChecked;
    const bool sharedOnly = Check3[1].Value() == vbChecked;
    if (Option4.Value())
        kind = pctOnly ? SummaryKind::MainDiscount : SummaryKind::MainReport;
    else if (Option5.Value())
        kind = SummaryKind::Additional1;
    else if (Option6.Value())
        kind = sharedOnly ? SummaryKind::Additional2Shared
               : pctOnly  ? SummaryKind::Additional2Pct
                          : SummaryKind::Additional2;
    else if (Option9.Value())
        kind = SummaryKind::DriverReport;
    using K = SummaryKind;
    const bool mainKind = kind == K::MainReport || kind == K::MainDiscount;
    // The three widest layouts take the smaller font. They are also the ones whose rule above the
    // totals is 215 dashes instead of 155, so a new kind should make the same choice in both
    // places.
    const int font = mainKind || kind == K::Additional2Shared ? 7 : 8;
    // Stands after Validate so that refused input never reaches it, and before the shared period
    // and the message line are changed, so a false return leaves those as they were.
    if (!Run.Begin(font)) return;
    shared::Core& c = s_.core;
    // The period goes into the shared state as year, month, day text, a form in which the discount
    // dates can be compared as plain strings below.
    s_.PeriodFrom = shared::DmyToYmd(ASfrom.Text());
    s_.PeriodTo = shared::DmyToYmd(ASto.Text());
    ProcessMsg.setVisible(true);
    TakeChoices();
    const double value = shared::NumVal(Text1[0].Text());
    const bool less = Check3[2].Value() == vbChecked;
    const bool more = Check3[3].Value() == vbChecked;
    const bool salesTest = Check2[0].Value() == vbChecked;
    // Both filters use the same value box, so only one can act: with both boxes ticked, the sales
    // test wins and the margin test is off.
    const bool marginTest = Check2[1].Value() == vbChecked && !salesTest;
    const bool rebateOn = Check2[2].Value() == vbChecked;
    const bool individual = Option12.Value();
    const bool summaryCartage = Option11.Value();

    // The header and the note lines.
    std::string layout, h1, h2;
    // Eleven characters and 20 blanks make 31, the width of the code and name at the start of each
    // line, so the headings that follow stand over their figures.
    const std::string cust = "   Customer" + Blanks(20);
    switch (kind) {
        case K::MainReport:
            layout = " 7127  230 3211 4311 5411 6511 7611 8710 97 61031111411";
            h1 = "# 5  Main Report";
            h2 = cust +
                 " Br Forward  Payments  Nett Sales Adjustmnts     Costs    Margin    %        "
                 "Tax    Balance ";
            break;
        case K::MainDiscount:
            layout = " 7127  230 3211 4311 5411 6511 7611 87 6 93 5 98 51031111411";
            h1 = "# 5  Main Report > Discount Customers";
            h2 = cust +
                 " Br Forward  Payments  Nett Sales Adjustmnts     Costs  %Dis Prod  Grp     "
                 "Tax    Balance ";
            break;
        case K::Additional1:
            layout = " 8100  230 3310 4410 5510 6610 7710 8810";
            h1 = "#56 Ex Tax";
            h2 = cust + " Br Forward Payments   Nett Sales" +
                 (s_.cfg.Config2.GstMode() == "1" ? "     GST   " : " Sales Tax ") +
                 " Adjustmnts    Balance ";
            break;
        case K::Additional2:
        case K::Additional2Pct:
            layout = " 8100  230 3211 4311 5411 6511 7611";
            h1 = kind == K::Additional2 ? "# 5  Pellmarentary B report"
                                        : "# 5  Pellmarentary B report / % Discount Only";
            h2 = cust + "Total Sales    Credits  Discounts    Tax         Costs  ";
            break;
        case K::Additional2Shared:
            layout = " 7109  230 3211 4311 5411 6511 7611 8711 9811";
            h1 = "# 5  Pellmarentary B report / Shared Discounts";
            h2 = cust +
                 "Total Sales    Credits  Discounts    Tax         Costs  Our Disc   Supp Disc ";
            break;
        case K::DriverReport:
            layout = " 8100  230 3211 4311 5411 6511";
            h1 = "#5  Driver report";
            h2 = cust + "Nett Sales     Cost     Margin     Value      ";
            break;
    }
    std::string title;
    if (kind == K::DriverReport) {
        title = " Drivers Value from " + ASfrom.Text() + " to " + ASto.Text() + ".";
    } else {
        title = " Accounts Summary from " + ASfrom.Text() + " to " + ASto.Text() + "." +
                (AllRounds_ ? "All rounds" : " Selected Round(s) ");
        if (TypesChosen_) title += " >> Selected Cust Type(s)";
    }
    if (individual && (mainKind || kind == K::Additional1 || kind == K::Additional2))
        h1 += " Includes Contract Customers.";
    Run.Header(layout, title, h1, h2);
    if (rebateOn)
        Run.Print(
            "# 2 Supplier Rebate for Shared Discount customers has been added to the Margin.");
    // The second test matters when no round at all is selected: the note is then empty and no line
    // is printed for it.
    if (!AllRounds_ && !RoundsNote().empty()) Run.Print(RoundsNote());

    // How a customer with cartage is treated. Summary adds only to the cartage total, Individual
    // also prints a line showing just the cartage, and Driver goes through the full figures with
    // the cartage as the base of the driver's value. None is the ordinary path.
    enum class Cartage { None, Summary, Individual, Driver };
    struct Totals {
        double BalFwd = 0, Paid = 0, Adj = 0, Sales = 0, Discount = 0, Tax = 0, Credits = 0,
               Nett = 0, Margin = 0, Cost = 0, Value = 0, Ours = 0, Supp = 0, Cartage = 0;
    } t;
    int count = 0;
    LinePricing pricing(s_);
    xb::Table* db = c.DbHandle[1];
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, 1);
        const std::string name = FieldAt(rec, cu::NAME);
        ProcessMsg.setCaption("  " + name);
        // A stop leaves the loop but not the method, so the totals of the customers done so far
        // are still printed and the file is still closed.
        if (Run.Events()) break;
        // The lookups and figure procedures may move the customer table. Its record number is
        // therefore kept and restored before every continue and at the end of the body; without
        // that, d4skip could go on from the wrong customer.
        const long recNo = xb::d4recNoLow(db);
        const std::string code = FieldAt(rec, cu::CODE);

        // Selection.
        bool in = TypeAndRoundPass(rec);
        Cartage mode = Cartage::None;
        // An invoice period above "7", such as "8", marks a cartage customer. "No Cartage" drops
        // it; otherwise the driver report has its own mode, whichever of the other two cartage
        // options is set.
        if (in && FieldAt(rec, cu::INVPERIOD) > "7") {
            if (Option10.Value())
                in = false;
            else
                mode = kind == K::DriverReport ? Cartage::Driver
                       : summaryCartage        ? Cartage::Summary
                                               : Cartage::Individual;
        }
        const int contra = ContraOf(code);
        // The clamp keeps a stray round number inside the array: 120 is looked up as 99. Entry 0
        // is never set, so a customer with round 0 passes only when all rounds are chosen.
        if (in && !AllRounds_ &&
            !Rounds_[static_cast<std::size_t>(
                std::clamp<long>(shared::ToInt(FieldAt(rec, cu::ROUNDNO(1))), 0, 99))])
            in = false;
        // Stays 0 unless the shared discount box is ticked. A stored 40 becomes 0.4, which later
        // splits a discount of 50.00 into 20.00 for us and 30.00 for the supplier.
        double sharedFrac = 0;
        const int location = Combo1[0].ListIndex();
        if (in && (sharedOnly || location > 0)) {
            // The creditor record is needed only for these two filters, so other runs skip the
            // seek. A customer without a record of exactly its own code is dropped.
            shared::SeekRecord(c, code, 13);
            const std::string cred = c.RecStr;
            if (c.RetCode != 0 || FieldAt(cred, 2, 4) != code) {
                in = false;
            } else {
                const double pct = shared::NumVal(FieldAt(cred, 244, 2));
                if (sharedOnly) {
                    in = pct > 0.01;
                    sharedFrac = pct / 100;
                }
                // The location is one character, compared by its distance from '0': '3' matches
                // row 3 of the location list.
                if (in && location > 0)
                    in = static_cast<unsigned char>(FieldAt(cred, 357, 1)[0]) - 48 == location;
            }
        }
        std::string discCols;
        // These two kinds start from "not selected", and only a fitting discount record brings the
        // customer back in.
        if (in && (kind == K::MainDiscount || kind == K::Additional2Pct)) {
            in = false;
            xb::Table* dt = c.DbHandle[5];
            // The key begins with the active flag, so the seek lands on the customer's active
            // discounts. Return value 2 means that it stopped on the next higher key, which is
            // accepted here because the check below ends the loop once the record belongs to
            // someone else.
            for (int r2 = shared::SeekRecord(c, "1" + code, 5);
                 (r2 == 0 || r2 == 2) && !xb::d4eof(dt); r2 = xb::d4skip(dt, 1)) {
                const std::string d = shared::ReadRecord(c, 5);
                if (FieldAt(d, dc::ACTIVE) != "1" || FieldAt(d, dc::CUSTCODE) != code) break;
                const std::string pct = FieldAt(d, 16, 4);
                // Both dates are compared with the first day of the period, so a discount that
                // starts later in the period does not count. The first fitting record wins, and
                // its columns are kept for the printed line.
                if (shared::NumVal(pct) != 0 && FieldAt(d, dc::FROMDATE) <= s_.PeriodFrom &&
                    FieldAt(d, dc::TODATE) >= s_.PeriodFrom) {
                    discCols = "  " + pct + " " + FieldAt(d, dc::PRODCODE) + " " +
                               FieldAt(d, dc::GROUPCODE);
                    in = true;
                    break;
                }
            }
        }
        if (!in) {
            xb::d4goLow(db, recNo, 0);
            continue;
        }

        // The figures.
        s_.CustRec = rec;
        const shared::PeriodQuery q{code, s_.PeriodFrom, s_.PeriodTo, s_.ClosedDate, 4};
        shared::PeriodFigures f;
        double sales = 0, discount = 0, tax = 0, credits = 0, cost = 0, cartage = 0;
        if (contra != 0) {
            shared::GetContraFigs(c, pricing, s_.cfg, s_.ContractLevel, q, contra, f);
            // Takes the tax out of the adjustments, and the tax column receives it further down.
            // An adjustment of 11.00 with 1.00 tax becomes 10.00 and 1.00, so the balance still
            // grows by 11.00 and not by 12.00.
            f.PeriodAdj -= f.PeriodAdjGst;
            const shared::ContractCharges k =
                shared::GetContractChgs(c, pricing, s_.cfg, s_.ContractLevel, q, contra);
            sales = k.Charge;
            tax = k.Gst;
            cost = k.ChargeBack;
        } else if (mode != Cartage::None) {
            // The walk reads the customer's lines in CCODE order, whatever the last left.
            shared::SelectTagOn(c, 4, 12);
            const shared::CartageCharge k = shared::CartageSummary(c, s_.ContractLevel, q);
            // The charge is also taken as the sales figure, so the sales filter below works on
            // cartage customers too. The period figures in f stay zero.
            cartage = sales = k.Charge;
            tax = k.Tax;
        } else {
            // The remaining kinds skip this call. Their f stays zero, so the adjustment tax added
            // below changes nothing for them.
            if (kind == K::MainReport || kind == K::MainDiscount || kind == K::Additional1 ||
                kind == K::Additional2) {
                shared::GetPeriodFigs(c, pricing, q, f);
                f.PeriodAdj -= f.PeriodAdjGst;
            }
            const shared::WeekSales w = shared::GetWeekSales(c, pricing, q);
            sales = w.Amount;
            discount = w.Discount;
            tax = w.Tax;
            credits = w.Credits;
            cost = w.Cost;
        }
        // Compares sales before discounts and credits. The limit itself passes both ways: with 100
        // and "less", 100.00 stays and 100.01 is dropped. With neither direction ticked nobody is
        // dropped.
        if (salesTest && ((less && sales > value) || (more && sales < value))) {
            xb::d4goLow(db, recNo, 0);
            continue;
        }
        if (mode != Cartage::None) t.Cartage += cartage;

        // The summary and individual modes carry no nett, cost or margin, so they skip this block
        // and reach the totals only through t.Cartage.
        const bool valued = mode == Cartage::None || mode == Cartage::Driver;
        double nett = 0, margin = 0, driverValue = 0;
        if (valued) {
            tax += f.PeriodAdjGst;
            nett = sales - discount - credits;
            const double rebate = rebateOn ? GetSuppRebate() : 0;
            // The rebate raises the margin only and leaves nett alone, so it never touches the
            // balance.
            margin = nett + rebate - cost;
            if (marginTest) {
                // A nett within 1 of zero would make the percentage meaningless or divide by zero,
                // so the customer is dropped whichever direction is ticked. Otherwise nett 200 and
                // margin 50 give 25 percent, which a limit of 20 with "less" drops.
                bool drop = std::fabs(nett) <= 1;
                if (!drop) {
                    const double pct = margin * 100 / nett;
                    drop = (less && pct > value) || (more && pct < value);
                }
                if (drop) {
                    xb::d4goLow(db, recNo, 0);
                    continue;
                }
            }
            // The two characters of the customer record are a whole percentage: 15 on a margin of
            // 200.00 gives a value of 30.00. For a cartage customer it is taken from the cartage
            // instead.
            if (kind == K::DriverReport)
                driverValue = static_cast<double>(shared::ToInt(FieldAt(rec, 361, 2))) *
                              (mode == Cartage::Driver ? cartage : margin) / 100;
            t.BalFwd += f.BalFwd;
            t.Paid += f.PeriodPaid;
            t.Adj += f.PeriodAdj;
            t.Sales += sales;
            t.Discount += discount;
            t.Tax += tax;
            t.Credits += credits;
            t.Nett += nett;
            t.Margin += margin;
            t.Cost += cost;
            t.Value += driverValue;
            t.Ours += discount * sharedFrac;
            t.Supp += (1 - sharedFrac) * discount;
        }

        // Summary customers get neither a line nor a place in the count, so the printed number
        // equals the number of customer lines.
        if (mode != Cartage::Summary) {
            std::string line = " " + code + " " + name.substr(0, 21) + "    ";
            // Payments are taken off, while nett, tax and the adjustments without tax are added to
            // the balance brought forward. The totals use the same formula on the sums.
            const double balance = f.BalFwd + nett + tax - f.PeriodPaid + f.PeriodAdj;
            // The blanks keep these lines as wide as the ordinary ones. In the main report 22 + 11
            // + 22 + 10 + 28 makes 93, equal to its five columns of 11, the margin of 10, the
            // percentage of 6 and two more columns of 11.
            if (mode == Cartage::Individual) {
                // Only the cartage: in the nett (or sales) column, and in the main report's
                // margin column too.
                switch (kind) {
                    case K::MainReport:
                        line +=
                            Blanks(22) + M(cartage, 11) + Blanks(22) + M(cartage, 10) + Blanks(28);
                        break;
                    case K::MainDiscount:
                        line += Blanks(22) + M(cartage, 11) + Blanks(60);
                        break;
                    case K::Additional1:
                        line += Blanks(22) + M(cartage, 11) + Blanks(33);
                        break;
                    case K::Additional2Shared:
                        line += M(cartage, 11) + Blanks(66);
                        break;
                    default:
                        line += M(cartage, 11) + Blanks(44);
                        break;
                }
            } else {
                // The order and widths here have to match the heading text chosen for the kind
                // above and the totals line below, so a changed column means a change in all
                // three.
                switch (kind) {
                    case K::MainReport:
                        line += M(f.BalFwd, 11) + M(f.PeriodPaid, 11) + M(nett, 11) +
                                M(f.PeriodAdj, 11) + M(cost, 11) + M(margin, 10) +
                                (std::fabs(nett) > 1 ? Percent(margin * 100 / nett) : Blanks(6)) +
                                M(tax, 11) + M(balance, 11);
                        break;
                    case K::MainDiscount:
                        line += M(f.BalFwd, 11) + M(f.PeriodPaid, 11) + M(nett, 11) +
                                M(f.PeriodAdj, 11) + M(cost, 11) + discCols + M(tax, 11) +
                                M(balance, 11);
                        break;
                    case K::Additional1:
                        line += M(f.BalFwd, 11) + M(f.PeriodPaid, 11) + M(nett, 11) + M(tax, 11) +
                                M(f.PeriodAdj, 11) + M(balance, 11);
                        break;
                    case K::Additional2:
                    case K::Additional2Pct:
                        line += M(sales, 11) + M(credits, 11) + M(discount, 11) + M(tax, 11) +
                                M(cost, 11);
                        break;
                    case K::Additional2Shared:
                        line += M(sales, 11) + M(credits, 11) + M(discount, 11) + M(tax, 11) +
                                M(cost, 11) + M(discount * sharedFrac, 11) +
                                M((1 - sharedFrac) * discount, 11);
                        break;
                    case K::DriverReport:
                        line += M(nett, 11) + M(cost, 11) + M(margin, 11) + M(driverValue, 11);
                        break;
                }
            }
            Run.Print(line);
            ++count;
        }
        ProcessMsg.setCaption("Processing " + name);
        xb::d4goLow(db, recNo, 0);
    }

    // The totals.
    const std::string counted = CountText(count, 6, 10);
    const double balance = t.Nett + t.BalFwd + t.Tax - t.Paid + t.Adj;
    switch (kind) {
        case K::MainReport:
        case K::MainDiscount: {
            // One line stands for all the customers held back in summary mode, with their sum in
            // the nett and margin columns.
            if (summaryCartage)
                Run.Print("      Cartage" + Blanks(40) + M(t.Cartage, 11) + Blanks(22) +
                          M(t.Cartage, 10) + Blanks(28));
            Run.Print("# 1" + std::string(215, '-'));
            std::string line = counted + M(t.BalFwd, 11) + M(t.Paid, 11) +
                               M(t.Nett + t.Cartage, 11) + M(t.Adj, 11) + M(t.Cost, 11);
            // The discount kind prints percentage, product and group where the main report has its
            // margin of 10 and percentage of 6. Those columns have no total, so 16 blanks hold the
            // place and keep tax and balance aligned.
            if (kind == K::MainDiscount)
                line += Blanks(16);
            else
                line += M(t.Margin + t.Cartage, 10) +
                        (t.Nett != 0 ? Percent((t.Margin + t.Cartage) * 100 / t.Nett) : Blanks(6));
            Run.Print(line + M(t.Tax, 11) + M(balance, 11));
            break;
        }
        case K::Additional1:
            Run.Print("# 1" + std::string(155, '-'));
            Run.Print(counted + M(t.BalFwd, 11) + M(t.Paid, 11) + M(t.Nett, 11) + M(t.Tax, 11) +
                      M(t.Adj, 11) + M(balance, 11));
            break;
        case K::Additional2:
        case K::Additional2Pct:
            Run.Print("# 1" + std::string(155, '-'));
            Run.Print(counted + M(t.Sales, 11) + M(t.Credits, 11) + M(t.Discount, 11) +
                      M(t.Tax, 11) + M(t.Cost, 11));
            break;
        case K::Additional2Shared:
            Run.Print("# 1" + std::string(215, '-'));
            Run.Print(counted + M(t.Sales, 11) + M(t.Credits, 11) + M(t.Discount, 11) +
                      M(t.Tax, 11) + M(t.Cost, 11) + M(t.Ours, 11) + M(t.Supp, 11));
            break;
        case K::DriverReport:
            Run.Print("# 1" + std::string(155, '-'));
            Run.Print(counted + M(t.Nett, 11) + M(t.Cost, 11) + M(t.Margin, 11) + M(t.Value, 11));
            break;
    }
    // Also reached after a stopped walk, so the file never stays open and the message line is
    // hidden again.
    FinishRun();
}

}  // namespace vezo
