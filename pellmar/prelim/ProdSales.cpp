// The product sales form: its controls, tables and lists, and report 79 in its two layouts with
// the overage written to the day stock.
#include "pellmar/prelim/ProdSales.h"

#include <array>
#include <cstdint>
#include <string>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/prelim/DayStockTable.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustTypes.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace pg = shared::schema::prodgrp;
namespace ip = shared::schema::invprod;

namespace {
constexpr int kCustSlot = 1;
constexpr int kProdSlot = 2;
constexpr int kCodeTag = 2;
// The product table's second order. Its number keeps clear of the tag numbers 1 to 5 that
// Form_Load uses for the other orders.
constexpr int kGroupTag = 21;
constexpr int kGroupSlot = 3;
constexpr int kSalesSlot = 4;
constexpr int kDayStockSlot = 5;
constexpr int kReportNo = 79;

std::string Right(long v, int len) {
    return shared::PadLeft(std::to_string(v), len);
}

// Crates and loose units of q with n units a crate (all units when n is 0).
std::pair<long, long> Crates(long q, long n) {
    // Many products may have no crate size, and this test also keeps the division below from
    // dividing by zero.
    if (n == 0) return {0, q};
    // 30 units at 12 a crate give 2 crates and 6 units. Division drops the fraction towards zero,
    // so a negative quantity gives both parts the same sign: -30 gives -2 and -6.
    const long crates = q / n;
    return {crates, q - crates * n};
}

void Place(forms::Control& c, forms::Control* in, int left, int top, int width, int height) {
    // The container is set before the move because left and top are measured inside it; the option
    // buttons below pass positions within their frame.
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}
}  // namespace

ProdSales::ProdSales(State& s) : Form(s.core.Rt, "ProdSales"), s_(s) {
    setCaption("Product Sales/Deliveries");
    Move(0, 0, 10800, 7680);
    setBorderStyle(forms::vbFixedSingle);
    // The form must see keys before the focused control does, or F1, F2 and Escape would not reach
    // Form_KeyDown from inside a text box.
    setKeyPreview(true);

    Label1[0].setCaption("Date");
    Place(Label1[0], nullptr, 120, 150, 855, 255);
    Text1[0].setMaxLength(10);
    Place(Text1[0], nullptr, 1080, 120, 1335, 315);
    Place(Label1[5], nullptr, 2520, 150, 1335, 255);
    Label1[1].setCaption("Round");
    Place(Label1[1], nullptr, 120, 570, 855, 255);
    Text1[1].setMaxLength(2);
    Place(Text1[1], nullptr, 1080, 540, 495, 315);
    Label1[2].setCaption(
        "Note:  This is  the Round specified when entering Sales and not necessarily the default "
        "customer round");
    Label1[2].setWordWrap(true);
    Place(Label1[2], nullptr, 1680, 510, 4095, 495);
    Label1[3].setCaption("Show overage of");
    Place(Label1[3], nullptr, 120, 1140, 1575, 255);
    Text1[2].setMaxLength(2);
    Place(Text1[2], nullptr, 1800, 1110, 495, 315);
    Label1[4].setCaption("%");
    Place(Label1[4], nullptr, 2400, 1140, 255, 255);
    Check1[0].setCaption("Show Product if zero quantity");
    Place(Check1[0], nullptr, 120, 1560, 5055, 255);
    Check1[1].setCaption("Calculate overage on average  (Otherwise on Date)");
    Place(Check1[1], nullptr, 120, 1860, 5055, 255);
    Check1[2].setCaption("Send to Stock Required file");
    Place(Check1[2], nullptr, 120, 2160, 5055, 255);
    Check1[3].setCaption("Alternative Report (Pick List)");
    Place(Check1[3], nullptr, 120, 2460, 5055, 255);
    Frame2.setCaption("Product  Order ");
    Place(Frame2, nullptr, 120, 2820, 2775, 615);
    Option2[0].setCaption("Code");
    Place(Option2[0], &Frame2, 120, 270, 1095, 255);
    Option2[1].setCaption("Group");
    Place(Option2[1], &Frame2, 1320, 270, 1095, 255);

    Label1[6].setCaption(
        "This report will  show the total sales/deliveries  of products for the date specified "
        "and for the same day of the week for the previous  3 weeks.");
    Label1[6].setWordWrap(true);
    Place(Label1[6], nullptr, 5880, 120, 4695, 735);
    Label1[7].setCaption("Customer Type");
    Place(Label1[7], nullptr, 5880, 960, 2535, 255);
    // Each click toggles one entry, so choosing a type does not unselect the first entry. A run
    // filters by type only once the user has unselected that first entry; the two lists below work
    // the same way.
    List1.setMultiSelect(forms::vbMultiSelectSimple);
    Place(List1, nullptr, 5880, 1200, 2655, 2235);
    Frame1.setCaption("Output");
    Place(Frame1, nullptr, 8760, 1200, 1815, 975);
    Option1[0].setCaption("Screen");
    Place(Option1[0], &Frame1, 120, 240, 1095, 255);
    Option1[1].setCaption("Printer");
    Place(Option1[1], &Frame1, 120, 540, 1095, 255);

    List2[0].setToolTipText("Select customers required ....");
    List2[0].setMultiSelect(forms::vbMultiSelectSimple);
    Place(List2[0], nullptr, 120, 3600, 5175, 2595);
    List2[1].setToolTipText("Select  Product Groups  required ....");
    List2[1].setMultiSelect(forms::vbMultiSelectSimple);
    Place(List2[1], nullptr, 5400, 3600, 5175, 2595);

    Command1.setCaption("&Produce Report");
    Place(Command1, nullptr, 120, 6480, 2055, 375);
    Command2.setCaption("&Display Report");
    Place(Command2, nullptr, 2280, 6480, 2055, 375);
    ProcessMsg.setVisible(false);
    Place(ProcessMsg, nullptr, 4440, 6540, 3855, 255);
    Command3.setCaption("E&xit");
    Place(Command3, nullptr, 8520, 6480, 2055, 375);

    // One handler serves all three text boxes and tells them apart by Index: 0 date, 1 round, 2
    // overage percentage.
    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void ProdSales::Form_Load() {
    shared::Core& c = s_.core;
    // Tables are opened without checks, so a handle may stay null; the code that uses these tables
    // tests the handle first.
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    open("customer", kCustSlot, "CODE", 1);
    c.TagHandle[2] = c.DbHandle[kCustSlot] ? xb::d4tag(c.DbHandle[kCustSlot], "NAME") : nullptr;
    open("product", kProdSlot, "CODE", kCodeTag);
    // The group order is fetched separately because OpenTable is given one tag per table.
    // Command1_Click switches to it when "Group" is chosen.
    c.TagHandle[kGroupTag] =
        c.DbHandle[kProdSlot] ? xb::d4tag(c.DbHandle[kProdSlot], "GROUP") : nullptr;
    // From here on the slot number doubles as the tag number.
    open("prodgrp", kGroupSlot, "CODE", kGroupSlot);
    open("invprod", kSalesSlot, "PCODE", kSalesSlot);
    open("daystock", kDayStockSlot, "PROD", kDayStockSlot);
    s_.FormActive = 1;

    Text1[2].setText("5");
    Option2[0].setValue(true);
    Option1[0].setValue(true);
    shared::FillCustTypes(c, -1, List1);
    // The customers and the product groups in code order, after their "all" entries.
    const auto fill = [&c](forms::ListBox& list, const char* all, int slot, int nameCol) {
        // The "all" entry must stay at index 0: Command1_Click reads its selection as "no limit",
        // and LeftOut starts its search at index 1.
        list.AddItem(all);
        if (xb::Table* db = c.DbHandle[slot])
            for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
                const std::string rec = shared::ReadRecord(c, slot);
                // The code has to fill the first four characters of the entry, since LeftOut
                // compares exactly those. It is read from column 2 because the first byte of an
                // xbase record is the deletion mark.
                list.AddItem(shared::FieldAt(rec, 2, 4) + " " + shared::FieldAt(rec, nameCol, 25));
            }
        // Starting with "all" selected means a run without any choice covers every customer and
        // group.
        list.setSelected(0, true);
    };
    fill(List2[0], "**** All Customers", kCustSlot, cu::NAME.col);
    fill(List2[1], "**** All Product Groups", kGroupSlot, pg::DESCRIPTN.col);
}

void ProdSales::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy == 0) return;
    // While a report is being produced, closing the form only asks the run to stop. The product
    // loop sees -1 after its next DoEvents and ends, Busy returns to 0, and the user can then
    // close the form.
    s_.Busy = -1;
    Cancel = 1;
}

void ProdSales::Form_Unload(int&) {
    shared::CloseTables(s_.core);
    s_.FormActive = 0;
}

void ProdSales::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == forms::vbKeyF1) {
        if (s_.Busy == 0) s_.OpenForm("CustSrch");
    } else if (KeyCode == forms::vbKeyF2) {
        // The boxes as leaving them would make them; an empty box stays empty.
        if (s_.Busy != 0) return;
        if (!shared::Trim(Text1[0].Text()).empty())
            Text1[0].setText(CheckDate(s_, Text1[0].Text()));
        if (!Text1[1].Text().empty()) Text1[1].setText(shared::PadLeft(Text1[1].Text(), 2));
        // F2 leaves the focus where it is, so Text1_LostFocus has not tidied the box being typed
        // in; that is why the date and round are put in shape here before the run reads them.
        Command1_Click();
    } else if (KeyCode == forms::vbKeyEscape) {
        // During a run this ends in Form_QueryUnload, which turns it into a stop request.
        Unload();
    }
}

void ProdSales::Text1_GotFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void ProdSales::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    // Clearing the key keeps the text box from handling Enter itself. Focus then goes from date to
    // round to percentage and on to "&Produce Report".
    KeyAscii = 0;
    if (Index < 2)
        Text1[Index + 1].SetFocus();
    else
        Command1.SetFocus();
}

void ProdSales::Text1_LostFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    if (Index == 0) {
        box.setText(CheckDate(s_, box.Text()));
        if (!shared::Trim(box.Text()).empty())
            Label1[5].setCaption(xb::date4cdow(shared::DmyToYmd(box.Text()).c_str()));
    } else if (Index == 1) {
        // Rounds are compared as two characters, so "5" becomes " 5". A blank box becomes two
        // spaces, which still reads as 0 and means all rounds.
        box.setText(shared::PadLeft(box.Text(), 2));
    }
}

// True only for a code that is in the list and not selected. A code that is not listed gives false
// and therefore still counts. Callers look at entry 0 first and call this only when "all" is
// unselected.
bool ProdSales::LeftOut(const forms::ListBox& list, const std::string& code) {
    for (int i = 1; i < list.ListCount(); ++i)
        if (list.List(i).substr(0, 4) == code) return !list.Selected(i);
    return false;
}

// Each write takes the update lock and seeks its record again under it: the stock required form
// and other PCs write the same records.
bool ProdSales::ToDayStock(const std::string& code, const std::string& rdwkday, long overage) {
    shared::Core& c = s_.core;
    // Lock and commit are per product, so a failure or a stop halfway leaves the products already
    // written in the day stock. False tells the caller to end its loop.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) return false;
    if (WriteDayStock(c, kDayStockSlot, code, rdwkday, Right(overage, 6)) != 0) {
        shared::SaveFailed(
            lock, *this,
            shared::FailureOf(c, kDayStockSlot, c.RetCode, "The day stock could not be written!"));
        return false;
    }
    if (!shared::CommitSave(lock, *this)) return false;
    return true;
}

void ProdSales::Command1_Click() {
    // DoEvents in the product loop lets clicks and keys through during a run, so this test is what
    // keeps a second run from starting inside the first.
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    const bool wide = s_.cfg.Config3.ExtendedProduct() == "1";
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    // Checked before the report file is opened, so that this return has no file to close.
    if (shared::Trim(Text1[0].Text()).empty()) {
        MsgBox("Need Date!");
        return;
    }
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report is in use!"));
        return;
    }
    // The customer types chosen (none chosen but the first entry unselected: no filter).
    std::array<bool, 100> types{};
    bool typeFilter = false;
    // An empty type list counts as no filter; the count is tested first so that entry 0 is not
    // asked for when there is none.
    const bool typesLimited = List1.ListCount() > 0 && !List1.Selected(0);
    if (typesLimited)
        for (int i = 1; i < List1.ListCount(); ++i)
            if (List1.Selected(i)) {
                // The entry starts with the type number, which becomes the index into types.
                // typeFilter is set even for a number outside 0 to 99, so such a choice alone
                // matches no customer.
                const int n = shared::ToInt(List1.List(i).substr(0, 2));
                if (n >= 0 && n < 100) types[static_cast<std::size_t>(n)] = true;
                typeFilter = true;
            }
    const bool groupsLimited = !List2[1].Selected(0);
    const bool custLimited = !List2[0].Selected(0);

    // Busy is 1 from here to the end of the run. Form_QueryUnload and Command3_Click set it to -1
    // to ask for a stop.
    s_.Busy = 1;
    setMousePointer(forms::vbHourglass);
    const std::string date = Text1[0].Text();
    const std::string day = shared::DmyToYmd(shared::Trim(date));
    // Oldest first, the chosen date last: for the 22nd these are the 1st, 8th, 15th and 22nd. The
    // heading, sold and the overage base rely on that order, with index 3 as the chosen date.
    const std::array<std::string, 4> weeks = {shared::AddDays(day, -21), shared::AddDays(day, -14),
                                              shared::AddDays(day, -7), day};
    const bool toDayStock = Check1[2].Value() == forms::vbChecked;
    std::string rdwkday;
    if (toDayStock) {
        // SetWeekOf leaves its result in the shared core, where the product loop changes it again
        // for each week. The day stock key is therefore built once, here, while DayNo belongs to
        // the chosen date.
        shared::SetWeekOf(c, day);
        rdwkday = DayStockKey(shared::Trim(Text1[1].Text()), 1, c.DayNo);
    }
    const std::string round = Text1[1].Text();
    const bool allRounds = shared::ToInt(round) == 0;
    const bool pick = Check1[3].Value() == forms::vbChecked;
    const bool byGroup = Option2[1].Value();
    const long percent = shared::ToInt(Text1[2].Text());
    const bool onAverage = Check1[1].Value() == forms::vbChecked;
    const bool showZero = Check1[0].Value() == forms::vbChecked;
    ProcessMsg.setVisible(true);
    // The walk below follows the selected tag, so this alone sets the order of the report. The
    // code order is put back after the loop.
    shared::SelectTagOn(c, kProdSlot, byGroup ? kGroupTag : kCodeTag);

    os::FileTable& files = c.Files;
    if (pick) {
        s_.Rep.FontCode = 10;
        // wide changes this line, the column heading and the supplier number printed per product;
        // the three have to be changed together.
        files.print(1, wide ? "10 86  212 15 4 2025 51 5 58 5" : "10 80  2 6  9 4 1425 45 5 52 5");
        files.print(1, " Pick List Report for " + date + " Round " + round + ".");
        files.print(1, std::string("# 1") + (groupsLimited ? " Selected Prod Groups" : "") +
                           (typesLimited ? " Selected Cust Types" : ""));
        files.print(1, wide ? " Supp Code    Code Product                        Crate  Units"
                            : " S Code Code Product                        Crate  Units");
    } else {
        s_.Rep.FontCode = 7;
        files.print(1,
                    " 7120  2 4  625 32 5 37 5 42 7 49 5 54 5 59 7 66 5 71 5 76 7 83 5 88 5 93 "
                    "7100 5105 5110 7");
        files.print(1, " Products Sold/Delivered " + date + ". " +
                           (allRounds ? std::string() : "Round " + round + "  ") + ".");
        // Every quantity block is 17 columns wide: a 5-character day and month plus 12 spaces
        // here, " Cr  Unit  Total " in the second heading, and widths 5, 5 and 7 in the product
        // lines.
        std::string heading(32, ' ');
        for (int w = 0; w < 3; ++w)
            heading += shared::YmdToDmy(weeks[static_cast<std::size_t>(w)]).substr(0, 5) +
                       std::string(12, ' ');
        heading += date.substr(0, 5) + std::string(12, ' ') + "Over" + std::string(12, ' ');
        files.print(1, heading);
        std::string second = " Code Description" + std::string(15, ' ');
        for (int k = 0; k < 5; ++k) second += " Cr  Unit  Total ";
        files.print(1, second);
    }

    // Whether a sales line counts: its round, its customer's type, its customer.
    const auto counts = [&](const std::string& line) {
        // The round is tested first because it needs only the sales line, while the type test has
        // to look up the customer.
        if (!allRounds && shared::FieldAt(line, ip::TRUCK) != shared::PadLeft(round, 2))
            return false;
        const std::string cust = shared::FieldAt(line, ip::CUSTCODE);
        if (typeFilter) {
            // A customer no longer on file has no type, so it is not of a chosen type.
            if (!c.DbHandle[kCustSlot] ||
                shared::SeekRecord(c, cust, kCustSlot, shared::EmptyKey::Seek) != 0 ||
                shared::FieldAt(c.RecStr, cu::CODE) != cust)
                return false;
            // The type is one character, counted from '0': '1' is 1 and 'A' is 17, which is how a
            // single character reaches past 9. The cast keeps characters above 127 from turning
            // negative.
            const int t =
                static_cast<unsigned char>(shared::FieldAt(c.RecStr, cu::CUSTTYPE)[0]) - 48;
            if (t < 1 || t >= 100 || !types[static_cast<std::size_t>(t)]) return false;
        }
        return !custLimited || !LeftOut(List2[0], cust);
    };

    if (xb::Table* db = c.DbHandle[kProdSlot]) {
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string prod = shared::ReadRecord(c, kProdSlot);
            ProcessMsg.setCaption(shared::FieldAt(prod, pr::DESCRIPTN));
            // Lets the caption repaint and a stop request arrive. After a stop the products
            // printed so far stay in the report, which is closed and indexed like a full one.
            DoEvents();
            if (s_.Busy == -1) break;
            // Only products with the lowest flag bit set are reported, the same test the pick
            // order list uses for inventory products.
            if ((shared::ToInt(shared::FieldAt(prod, pr::PRODFLAGS)) & 1) == 0) continue;
            if (groupsLimited && LeftOut(List2[1], shared::FieldAt(prod, pr::GROUP))) continue;
            const std::string code = shared::FieldAt(prod, pr::CODE);

            std::array<long, 4> sold{};
            for (std::size_t w = 0; w < 4; ++w) {
                // Sets both TransWeek for the seek and DayNo for the quantity column, so it must
                // run before either is used.
                shared::SetWeekOf(c, weeks[w]);
                const int d = c.DayNo;
                xb::Table* sales = c.DbHandle[kSalesSlot];
                // The seek need not hit exactly: 3 means there is nothing at or after the key, and
                // any other landing place is checked by the loop. A skipped week leaves its total
                // at 0.
                if (!sales || shared::SeekRecord(c, code + c.TransWeek, kSalesSlot,
                                                 shared::EmptyKey::Seek) == 3)
                    continue;
                for (; !xb::d4eof(sales); xb::d4skip(sales, 1)) {
                    // A copy of its own, because counts may look up a customer and so replace
                    // c.RecStr while the line is still needed.
                    const std::string line = shared::ReadRecord(c, kSalesSlot);
                    if (shared::FieldAt(line, ip::PRODCODE) != code ||
                        shared::FieldAt(line, ip::DATE) > weeks[w])
                        break;
                    // A sales line holds one quantity per day, and only the column of the wanted
                    // weekday is added.
                    if (counts(line)) sold[w] += shared::ToInt(shared::FieldAt(line, ip::QTY(d)));
                }
            }
            // Always divided by 4, so a week without sales pulls the average down: 0, 0, 40 and 40
            // give 20.
            const long average = static_cast<long>(
                shared::RoundEven(static_cast<double>(sold[0] + sold[1] + sold[2] + sold[3]) / 4));
            // Tests the four totals and not the average, because a single unit in one week
            // averages to 0 but should still be listed.
            if (!showZero && sold[0] == 0 && sold[1] == 0 && sold[2] == 0 && sold[3] == 0) continue;

            const long perCrate = static_cast<long>(
                shared::RoundEven(shared::NumVal(shared::FieldAt(prod, pr::UNITSCRATE))));
            const long base = onAverage ? average : sold[3];
            // This is the whole quantity including the base, not just the part on top: 5 percent
            // on 200 is 105 * 200 / 100 = 210, which at 24 a crate prints as 8 crates and 18
            // units.
            const long overage = static_cast<long>(
                shared::RoundEven(static_cast<double>((percent + 100) * base) / 100));
            const auto [oc, ou] = Crates(overage, perCrate);
            const std::string desc =
                shared::PadRight(shared::ReportText(shared::FieldAt(prod, pr::DESCRIPTN)), 25);
            // The pick list shows only the quantity with overage; the four weeks behind it appear
            // in the other layout alone.
            if (pick) {
                const std::string number =
                    wide ? shared::FieldAt(prod, pr::SUPPNUM2) : shared::FieldAt(prod, pr::SUPPNUM);
                files.print(1, " " + number + " " + code + " " + desc + "    " + Right(oc, 7) +
                                   Right(ou, 7));
                files.print(1, "");
            } else {
                std::string line = " " + code + " " + desc;
                // The weeks come out oldest first, under the dates of the heading, and the overage
                // fills the fifth block.
                for (long q : sold) {
                    const auto [cr, un] = Crates(q, perCrate);
                    line += Right(cr, 5) + Right(un, 5) + Right(q, 7);
                }
                files.print(1, line + Right(oc, 5) + Right(ou, 5) + Right(overage, 7));
            }
            // Runs after the line is printed, so the product whose write failed is still the last
            // one in the report.
            if (toDayStock && !ToDayStock(code, rdwkday, overage)) break;
        }
    }
    // Everything from here on also runs after a stop or a failed write, so the product order,
    // file, Busy flag and pointer are restored on each way out of the loop.
    shared::SelectTagOn(c, kProdSlot, kCodeTag);
    files.close(1);
    shared::CreateRepIndex(env);
    s_.Busy = 0;
    ProcessMsg.setVisible(false);
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
}

void ProdSales::Command2_Click() {
    // Refused during a run, while the report file is still being written.
    if (s_.Busy != 0) return;
    ShowReport(s_, Option1[0].Value());
}

void ProdSales::Command3_Click() {
    // The first click during a run only stops it; the form stays open and needs a second click to
    // close.
    if (s_.Busy != 0)
        s_.Busy = -1;
    else
        Unload();
}

}  // namespace pellmar
