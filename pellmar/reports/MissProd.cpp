// The missing product report: its form and report 109. The customers are walked in code order,
// those of another round on the date's weekday passed over; for each the quantities of D - 21,
// D - 14, D - 7 and D are added up, and a customer with nothing on D and something before is
// listed. A close of the form during a run stops it before the next customer.
#include "pellmar/reports/MissProd.h"

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pl = shared::schema::prelim;
namespace pr = shared::schema::product;

namespace {
// The number goes both to ReportNo in the shared core and to the ReportRun that writes the report.
constexpr int kReportNo = 109;
// A slot number ties a table to its uses: Form_Load opens the table under it, and every later
// DbHandle lookup, seek and read must name the same one.
constexpr int kCustSlot = 1;
constexpr int kProdSlot = 2;
constexpr int kLineSlot = 4;
constexpr int kPrelimSlot = 13;
}  // namespace

// Builds the controls and wires their events. The product list stays empty until Form_Load has
// opened the tables.
MissProd::MissProd(State& s) : Form(s.core.Rt, "MissProd"), s_(s) {
    setCaption("Missing Product Sales or Orders");
    Move(0, 0, 8760, 5520);
    setBorderStyle(forms::vbFixedSingle);
    // Key preview hands keys to the form before the focused control, so F1, F2 and Escape reach
    // Form_KeyDown from whichever box has the focus.
    setKeyPreview(true);

    Label1[0].setCaption("Date");
    Label1[0].Move(120, 270, 1335, 255);
    Text1[0].Move(1560, 240, 1335, 315);
    Text1[0].setMaxLength(10);
    Label1[1].setCaption("Round / Truck");
    Label1[1].Move(120, 750, 1335, 255);
    Text1[1].Move(1560, 720, 495, 315);
    Text1[1].setMaxLength(2);
    Label1[2].setCaption("Round for Day specified. Leave blank or zero for all rounds. ");
    Label1[2].setWordWrap(true);
    Label1[2].Move(2160, 720, 6375, 495);

    Frame2.setCaption("Report");
    Frame2.Move(120, 1320, 8415, 1935);
    Option2[0].setCaption("1");
    Option2[1].setCaption("2");
    Label1[4].setCaption(
        "This report will  show customers who have received the product specified  on the "
        "corresponding  day in  the 3 previous weeks but have not received the product  for the "
        "date specified.");
    Label1[5].setCaption(
        "This report will  show customers who have  an order for the corresponding  day in  the "
        "3 previous weeks but have no order  for the date specified.  ( From Preliminary Sales )");
    // Each pass lays out one report kind: an option button and, beside it, the wrapped label
    // explaining it. Positions are relative to Frame2, so the buttons sit at 300 and 1140 from its
    // top.
    for (int i = 0; i < 2; ++i) {
        Option2[i].setContainer(&Frame2);
        Option2[i].Move(120, 300 + 840 * i, 495, 255);
        Label1[4 + i].setContainer(&Frame2);
        Label1[4 + i].setWordWrap(true);
        Label1[4 + i].Move(720, 240 + 840 * i, 7575, 735);
    }
    // The first kind, on sales lines, is preset. Command1_Click tests just Option2[1], so one of
    // the two must be chosen from the start.
    Option2[0].setValue(true);

    Label1[3].setCaption("Product");
    Label1[3].Move(120, 3420, 1335, 255);
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(1560, 3390, 4215, 315);
    ProcessMsg.Move(120, 3900, 8415, 255);
    ProcessMsg.setVisible(false);

    Frame1.Move(120, 4320, 2535, 675);
    Option1[0].setCaption("Screen");
    Option1[1].setCaption("Printer");
    for (int i = 0; i < 2; ++i) {
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120 + 1200 * i, 300, 1095, 255);
    }
    Option1[0].setValue(true);
    Command1.setCaption("&Produce Report");
    Command1.Move(3000, 4440, 1695, 375);
    Command2.setCaption("&Display Report");
    Command2.Move(4920, 4440, 1695, 375);
    Command3.setCaption("E&xit");
    Command3.Move(6840, 4440, 1095, 375);

    // Selects the whole text on entry, so that typing replaces the old value.
    Text1.on(&forms::TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Combo1.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != forms::vbKeyReturn) return;
        // Zeroing the code swallows the Enter key once it has served to move the focus.
        KeyAscii = 0;
        Command1.SetFocus();
    };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { DisplayReport(s_, Option1[0].Value()); };
    Command3.Click = [this] { Unload(); };
}

// Opens the four tables with the index tags that the seeks and walks below depend on, then fills
// the product list. Form_Unload closes the tables again.
void MissProd::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    open("customer", kCustSlot, "CODE", 1);
    open("product", kProdSlot, "CODE", 2);
    // SalesQty seeks this tag by customer, product and week, and stops at the first later date, so
    // the lines must come in that order.
    open("invprod", kLineSlot, "CUSTPRODDT", 12);
    open("prelim", kPrelimSlot, "CODE", 13);
    xb::Table* products = c.DbHandle[kProdSlot];
    // A table without a handle starts the loop with 3, a nonzero code, so it is skipped and the
    // list stays empty.
    for (int rc = products ? xb::d4top(products) : 3; rc == 0 && !xb::d4eof(products);
         rc = xb::d4skip(products, 1)) {
        const std::string rec = shared::ReadRecord(c, kProdSlot);
        if (shared::FieldAt(rec, pr::DISCONTIN) == "1") continue;
        // The code must come first in the entry: Command1_Click cuts the first four characters
        // back out as the product key.
        Combo1.AddItem(shared::FieldAt(rec, pr::CODE) + "  " + shared::FieldAt(rec, pr::DESCRIPTN));
    }
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
}

void MissProd::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == forms::vbKeyF1) {
        s_.OpenForm("CustSrch");
    } else if (KeyCode == forms::vbKeyF2) {
        // The boxes as leaving them would make them; an empty one stays empty.
        if (!shared::Trim(Text1[0].Text()).empty())
            Text1[0].setText(CheckDate(s_, Text1[0].Text()));
        if (!shared::Trim(Text1[1].Text()).empty())
            Text1[1].setText(shared::PadLeft(Text1[1].Text(), 2));
        Command1_Click();
    } else if (KeyCode == forms::vbKeyEscape) {
        Unload();
    }
}

// Refuses to close while a run is busy and sets Busy to -1 instead. The customer loop in
// Command1_Click sees that value after its DoEvents and ends; the form itself stays open.
void MissProd::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy == 0) return;
    s_.Busy = -1;
    Cancel = 1;
}

void MissProd::Form_Unload(int&) {
    s_.FormActive = 0;
    shared::CloseTables(s_.core);
}

void MissProd::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    KeyAscii = 0;
    if (Index == 0)
        Text1[1].SetFocus();
    else
        Combo1.SetFocus();
}

// Rounds are compared as text with the customer and order records, so a typed "5" is padded to "
// 5". An empty box becomes two blanks, which count as round 0, all rounds.
void MissProd::Text1_LostFocus(int Index) {
    if (Index == 0)
        Text1[0].setText(CheckDate(s_, Text1[0].Text()));
    else
        Text1[1].setText(shared::PadLeft(Text1[1].Text(), 2));
}

void MissProd::Command1_Click() {
    // DoEvents in the loop below lets clicks through during a run, so this check has to come
    // before anything is changed.
    if (!ReportRun::Idle(s_)) return;
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    if (shared::RTrim(Text1[0].Text()).empty()) {
        MsgBox("Need Date!");
        return;
    }
    ReportRun run(s_, *this, kReportNo);
    if (!run.Open()) return;
    const bool prelim = Option2[1].Value();
    // Year-first text sorts in date order, which lets the quantity methods compare dates as plain
    // strings.
    const std::string D = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    s_.PeriodFrom = D;
    // Steps of whole weeks keep the weekday: for 20240322 the dates are 20240301, 20240308,
    // 20240315 and 20240322. One day number therefore serves all four.
    const std::array<std::string, 4> dates = {shared::AddDays(D, -21), shared::AddDays(D, -14),
                                              shared::AddDays(D, -7), D};
    const std::string entry = Combo1.Text();
    const std::string prod = entry.substr(0, 4);
    const int roundNo = shared::ToInt(Text1[1].Text());
    // For all rounds the text is left empty, which shortens the key PrelimQty seeks to customer
    // and date.
    const std::string roundText = roundNo != 0 ? Text1[1].Text() : "";
    ProcessMsg.setVisible(true);
    // The name stands in columns 7-31 of a line, so its column starts at 7.
    run.Start(9, {" 9 70  2 4  725 33 6 40 6 47 6 54 6",
                  prelim ? " Customers with NO ORDER on " + Text1[0].Text() + ". "
                         : " Customers Not Delivered " + shared::ReportText(entry) + " on " +
                               Text1[0].Text() + ". ",
                  prelim ? "# 5Orders for ALL products in previous weeks" : std::string(32, ' '),
                  " Code Name " + std::string(20, ' ') + " 3Weeks 2Weeks 1Week  ThisWk"});

    xb::Table* customers = c.DbHandle[kCustSlot];
    for (int rc = customers ? xb::d4top(customers) : 3; rc == 0 && !xb::d4eof(customers);
         rc = xb::d4skip(customers, 1)) {
        s_.CustRec = shared::ReadRecord(c, kCustSlot);
        ProcessMsg.setCaption(shared::FieldAt(s_.CustRec, cu::NAME));
        // Lets the caption repaint and a close request arrive; the test of Busy must follow it.
        DoEvents();
        if (s_.Busy == -1) break;
        // SalesQty moves the shared week to earlier dates, so the week of D is set again for each
        // customer before DayNo is read.
        shared::SetWeekOf(c, D);
        const int dayNo = c.DayNo;
        if (roundNo != 0 && shared::FieldAt(s_.CustRec, cu::ROUNDNO(dayNo)) != roundText) continue;
        std::array<int, 4> q{};
        for (std::size_t i = 0; i < 4; ++i)
            q[i] =
                prelim ? PrelimQty(dates[i], roundNo, roundText) : SalesQty(prod, dates[i], dayNo);
        // Quantities 4, 0, 6 and 0 list the customer; 4, 0, 6 and 2 do not. Earlier weeks that
        // cancel out, such as 5, -5 and 0, count as nothing received.
        if (q[3] != 0 || q[0] + q[1] + q[2] <= 0) continue;
        std::string line =
            " " + shared::FieldAt(s_.CustRec, cu::CODE) + " " +
            shared::PadRight(shared::ReportText(shared::FieldAt(s_.CustRec, cu::NAME)), 25);
        // The text so far is 31 characters, so the seven-place quantities end in columns 38, 45,
        // 52 and 59.
        for (int v : q) line += shared::PadLeft(std::to_string(v), 7);
        run.Line(line);
    }
    // Reached after a stopped run too, so the lines written up to then are still closed off and
    // finished.
    run.Close();
    run.Finish(Command2);
    ProcessMsg.setVisible(false);
}

// Adds up one weekday's quantity over the customer's lines for the product, from the week of the
// date up to the date itself. A line carries a quantity per day, and dayNo picks the one to add.
int MissProd::SalesQty(const std::string& prod, const std::string& date, int dayNo) {
    shared::Core& c = s_.core;
    xb::Table* lines = c.DbHandle[kLineSlot];
    if (!lines) return 0;
    // Must precede the seek, whose key ends in the TransWeek set here.
    shared::SetWeekOf(c, date);
    const std::string code = shared::FieldAt(s_.CustRec, cu::CODE);
    int total = 0;
    int rc = shared::SeekRecord(c, code + prod + c.TransWeek, kLineSlot, shared::EmptyKey::Seek);
    if (rc == 3) return 0;
    // A seek that finds no exact key may stop on the next higher record with a positive code, so
    // that is accepted and the tests inside decide whether the line belongs.
    for (; rc >= 0 && !xb::d4eof(lines); rc = xb::d4skip(lines, 1)) {
        const std::string line = shared::ReadRecord(c, kLineSlot);
        if (shared::FieldAt(line, ip::CUSTCODE) != code ||
            shared::FieldAt(line, ip::PRODCODE) != prod || shared::FieldAt(line, ip::DATE) > date)
            break;
        total += shared::ToInt(shared::FieldAt(line, ip::QTY(dayNo)));
    }
    return total;
}

// Adds up the customer's preliminary orders for one date over all products, which is why the
// product choice plays no part in this kind. Unlike SalesQty it starts on an exact match alone, so
// a date without orders gives 0.
int MissProd::PrelimQty(const std::string& date, int roundNo, const std::string& roundText) {
    shared::Core& c = s_.core;
    xb::Table* orders = c.DbHandle[kPrelimSlot];
    if (!orders) return 0;
    const std::string code = shared::FieldAt(s_.CustRec, cu::CODE);
    int total = 0;
    for (int rc =
             shared::SeekRecord(c, code + date + roundText, kPrelimSlot, shared::EmptyKey::Seek);
         rc == 0 && !xb::d4eof(orders); rc = xb::d4skip(orders, 1)) {
        const std::string rec = shared::ReadRecord(c, kPrelimSlot);
        // Orders follow each other by customer, date and round, so the first one outside the
        // wanted group ends the sum.
        if (shared::FieldAt(rec, pl::CUSTCODE) != code || shared::FieldAt(rec, pl::DATE) > date ||
            (roundNo > 0 && shared::FieldAt(rec, pl::ROUND) != roundText))
            break;
        total += shared::ToInt(shared::FieldAt(rec, pl::PRELIMQTY));
    }
    return total;
}

}  // namespace pellmar
