// The credit reports form: its boxes, the tables it opens, the keys and its kept settings.
#include "pellmar/credit/CredCtrlR.h"
#include "pellmar/credit/PaymentPostings.h"

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "shared/forms/CustTypes.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

namespace {
// ReadSettings and WriteSettings both use this record and must agree on its columns, since nothing
// in the record names them.
constexpr int kSettingsRec = 13;
}  // namespace

// Builds the form only: captions, positions, the frame each box sits in and the event handlers. No
// table is touched here, and no box holds a kept value until Form_Load runs.
CredCtrlR::CredCtrlR(State& s) : Form(s.core.Rt, "CredCtrlR"), s_(s) {
    setCaption("Customer Credit Reports");
    Move(0, 0, 10440, 7620);
    setBorderStyle(vbFixedSingle);

    Frame1.setCaption("Report Type");
    Frame1.Move(120, 120, 10080, 3000);
    const char* types[] = {"Balances vs Credit Limit", " % of Credit Limit",
                           "Customers Out of Terms",   "Action Diary Report",
                           "Pellmar Information",      "Credit Card Report",
                           "Free Vezo Report"};
    // The index is the report type itself: ReportType returns it, DoReport switches on it and
    // WriteSettings keeps it at column index + 1. A new caption in the middle would shift the
    // meaning of the later types and of the kept record.
    for (int i = 0; i < 7; ++i) {
        Option3[i].setCaption(types[i]);
        Option3[i].setContainer(&Frame1);
        Option3[i].Move(120, 300 + 380 * i, 2900, 285);
    }
    Option3[4].setToolTipText("General Information");

    // Boxes and their labels inside the frame: (label left, width, box left, width, top, max).
    const struct {
        const char* caption;
        int labelLeft, labelWidth, boxLeft, boxWidth, top, maxLength;
    } boxes[] = {{"Amount below the Credit Limit (0: only balances over the limit)", 4140, 5820,
                  3120, 900, 300, 0},
                 {"% of the Credit Limit the balance exceeds", 4140, 5820, 3120, 900, 680, 0},
                 {"Action Date", 3120, 1100, 4260, 1335, 1440, 10},
                 {"Ref ID", 7560, 700, 8300, 600, 1440, 3},
                 {"Balance at", 3120, 1100, 4260, 1335, 2200, 10},
                 {"Round for ALL reports", 120, 2000, 2160, 495, 3300, 2},
                 {"Mercant ID", 5700, 1100, 6860, 2000, 2200, 15},
                 {"to", 5700, 300, 6060, 1335, 1440, 0}};
    // The row number in boxes is the Text1 and Label1 index, which the handlers and reports use as
    // a bare number, so rows must keep their places.
    for (int i = 0; i < 8; ++i) {
        const auto& b = boxes[i];
        // The round applies to the diary as well as the other reports, so its box stays outside
        // Frame1 and its position counts from the form: top 3300 lies just below the frame, which
        // ends at 120 + 3000 = 3120. The other rows count from the frame.
        if (i != 5) {
            Label1[i].setContainer(&Frame1);
            Text1[i].setContainer(&Frame1);
        }
        Label1[i].setCaption(b.caption);
        Label1[i].Move(b.labelLeft, b.top + 30, b.labelWidth, 255);
        Text1[i].Move(b.boxLeft, i == 5 ? b.top - 60 : b.top, b.boxWidth, 315);
        // A zero maxLength leaves the box at the control's own limit.
        if (b.maxLength > 0) Text1[i].setMaxLength(b.maxLength);
    }
    Text1[5].setToolTipText("Blank or Zero for ALL rounds");

    const auto check = [](CheckBox& c, const char* caption, int left, int top, int width) {
        c.setCaption(caption);
        c.Move(left, top, width, 285);
    };
    check(Check1, "Include customers with credit limit zero", 120, 3660, 4500);
    check(Check2, "Show ONLY customers on Discount", 120, 3960, 4500);
    check(Check3, "Show Discounts", 120, 4260, 4500);
    check(Check4[0], "Include Comments", 120, 4560, 4500);
    check(Check4[1], "Extra Information", 120, 4860, 4500);
    check(Check6[0], "Use grace period for out of Terms", 120, 5160, 4500);
    check(Check6[1], "Grace period added to term period", 120, 5460, 4500);
    check(Check6[2], "Include Suspended customers", 120, 5760, 4500);
    Check6[0].setToolTipText("If not ticked will use Term period");
    Check6[1].setToolTipText("If not ticked grace period is as set ");

    Label2.setCaption("For Reports Below Only Customers with ...");
    Label2.Move(4800, 3270, 3600, 255);
    const char* only[] = {"BPAY Reference",
                          "BSB",
                          "Map Reference",
                          "Credit Card No",
                          "Customer contract",
                          "Credit Application",
                          "Create CardFast Input File  (NAB)",
                          "Write  Payments for Todays date",
                          "Limit  Cardfast amount to Credit Limit"};
    // Boxes 0 to 5 stand in the same order as the empty and words arrays in DoReport, which pair
    // them by index; 6 to 8 steer the card run instead.
    for (int i = 0; i < 9; ++i) check(Check5[i], only[i], 4800, 3560 + 300 * i, 3600);

    Label3.setCaption("Customer Types .for all reports excl.  Diary");
    Label3.setWordWrap(true);
    Label3.Move(8520, 3240, 1680, 495);
    // Several types can be marked at once; DoReport takes a selected row 0 as no filter.
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.Move(8520, 3780, 1680, 2400);

    Frame2.Move(120, 6360, 2535, 675);
    Option1.setCaption("Screen");
    Option1.setContainer(&Frame2);
    Option1.Move(120, 300, 1095, 255);
    Option2.setCaption("Printer");
    Option2.setContainer(&Frame2);
    Option2.Move(1320, 300, 1095, 255);
    const char* buttons[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        Command1[i].setCaption(buttons[i]);
        Command1[i].Move(2880 + 1800 * i, 6480, i == 2 ? 1095 : 1695, 375);
    }

    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.on(&CommandButton::Click, [this](int Index) { Command1_Click(Index); });
}

// Takes the first option that is set. With none set it answers 3, the action diary, the same type
// ReadSettings falls back to.
int CredCtrlR::ReportType() const {
    for (int i = 0; i < 7; ++i)
        if (Option3[i].Value()) return i;
    return 3;
}

// Opens the tables, sets the defaults and then reads the kept settings. ReadSettings runs last so
// that a kept record replaces the defaults; Check4 and Option1 are not in that record and start
// out set on each load.
void CredCtrlR::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    c.ReportNo = 95;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    // The slot numbers are shared with other code: the reports reach customer, creditor and
    // discount as 1, 5 and 7 through constants of their own.
    open("customer", 1, "CODE", 1);
    open("product", 2, "CODE", 10);
    open("prdprice", 3, "CODE", 11);
    open("invprod", 4, "CCODE", 12);
    open("creditor", 5, "CODE", 5);
    open("cpayment", 6, "CUST", 16);
    open("discount", 7, "CUST", 7);
    open("credit", 8, "CUST", 18);
    open("adjust", 9, "CUST", 19);
    open("weekend", 12, "CUST", 23);
    // Slot 13 is opened here only where the configuration has summaries on, so code that uses it
    // cannot count on it.
    if (s_.cfg.Config1.SummaryOn() == "1") open("summary", 13, "DATE", 24);
    open("genled", 14, "CODE", 14);
    OpenAllocationTables(s_);
    shared::FillCustTypes(c, -1, List1);
    Check4[0].setValue(vbChecked);
    Check4[1].setValue(vbChecked);
    Check6[2].setValue(vbChecked);
    Option1.setValue(true);
    ReadSettings();
}

void CredCtrlR::Form_QueryUnload(int& Cancel, int) {
    // Busy is set while a report runs. Closing then would let Form_Unload close the tables under
    // the walk.
    if (s_.Busy != 0) Cancel = 1;
}

void CredCtrlR::Form_Unload(int&) {
    // WriteSettings swallows an os::Error from the write, so a failure there does not keep the
    // tables from being closed.
    WriteSettings();
    s_.FormActive = 0;
    shared::CloseTables(s_.core);
}

// Record 13: the chosen type (1-7), the boxes (11-22) and the merchant ID (30-44). A
// record that holds no chosen type was never written: the boxes keep their defaults.
void CredCtrlR::ReadSettings() {
    std::string rec;
    try {
        rec = shared::ReadFormSettings(s_.core, kSettingsRec);
    } catch (const os::Error&) {
        // File 3 is closed before the error goes on, so a failed read does not leave that number
        // in use.
        s_.core.Files.close(3);
        throw;  // named where the form opens, never taken for no settings
    }
    // Padding to 128 lets the fixed columns below be read as blanks from a short or empty record;
    // without it substr could throw past the end.
    rec.resize(128, ' ');
    const auto at = [&rec](int col) { return shared::ToInt(rec.substr(col - 1, 1)); };
    int chosen = -1;
    // The lowest set column wins; column 6, for example, gives type 5, the card report.
    for (int i = 0; i < 7 && chosen < 0; ++i)
        if (at(1 + i) != 0) chosen = i;
    Option3[chosen < 0 ? 3 : chosen].setValue(true);
    // Leaving here keeps what Form_Load set, so suspended customers stay included until settings
    // have been saved.
    if (chosen < 0) return;
    // The payment box goes with the card file box: a card run remembered without it would
    // charge the cards and enter no payment for them.
    for (int i = 0; i <= 8; ++i) Check5[i].setValue(at(11 + i) != 0 ? vbChecked : vbUnchecked);
    for (int i = 0; i < 3; ++i) Check6[i].setValue(at(20 + i) != 0 ? vbChecked : vbUnchecked);
    // Offset 29 is column 30; the padding WriteSettings added comes off again.
    Text1[6].setText(shared::RTrim(rec.substr(29, 15)));
}

void CredCtrlR::WriteSettings() {
    // Starts from blanks, so unticked boxes and unused columns need no writing. With the card
    // report chosen and its file box ticked, column 6 (type 5) and column 17 (11 + 6) hold '1'.
    std::string rec(128, ' ');
    const auto tick = [&rec](int col, bool on) {
        rec[static_cast<std::size_t>(col - 1)] = on ? '1' : ' ';
    };
    for (int i = 0; i < 7; ++i) tick(1 + i, Option3[i].Value());
    for (int i = 0; i <= 8; ++i) tick(11 + i, Check5[i].Value() == vbChecked);
    for (int i = 0; i < 3; ++i) tick(20 + i, Check6[i].Value() == vbChecked);
    // The box takes at most 15 characters and is padded to 15, so the replacement keeps the record
    // 128 long.
    rec.replace(29, 15, shared::PadRight(Text1[6].Text(), 15));
    try {
        shared::WriteFormSettings(s_.core, kSettingsRec, rec);
    } catch (const os::Error&) {
        // The error ends here: the form can still close, and the boxes are just not kept.
        s_.core.Files.close(3);
    }
}

// Selects the whole text, so typing replaces the old value.
void CredCtrlR::Text1_GotFocus(int Index) {
    TextBox& box = Text1[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

// Enter leads through the diary's fields, from start date to end date to Ref ID and then to
// Produce Report. The amount, percentage, balance date and round boxes go straight to that button,
// and Enter in the merchant ID box moves nowhere.
void CredCtrlR::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    if (Index == 2)
        Text1[7].SetFocus();
    else if (Index == 7)
        Text1[3].SetFocus();
    else if (Index != 6)
        Command1[0].SetFocus();
}

// Leaving a box brings its text into the form the reports expect: dates pass through CheckDate,
// and the round is padded to the two characters that are compared with the customer record.
void CredCtrlR::Text1_LostFocus(int Index) {
    if (Index == 2 || Index == 4 || Index == 7)
        Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
    else if (Index == 5)
        Text1[5].setText(shared::PadLeft(Text1[5].Text(), 2));
}

void CredCtrlR::Command1_Click(int Index) {
    // A click during a run is dropped, as a second run would share report file 1, the table
    // positions and CustRec with the first.
    if (s_.Busy != 0) return;
    if (Index == 0) {
        if (ReportType() == 3)
            ActionReport();
        else
            DoReport();
    } else if (Index == 1) {
        // Producing a report only writes it; showing or printing it is this separate step, with
        // true for the screen.
        ShowReport(s_, Option1.Value());
    } else {
        Unload();
    }
}

}  // namespace pellmar
