// The previous payments report over the payment screen's cpayment and payinv: the customer's
// label, the dates, the walk from the From date to the To date with each payment's allocations,
// and the report shown or printed.
#include "vezo/accounts/LinkedPay.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace pi = shared::schema::payinv;
namespace cp = shared::schema::cpayment;
namespace cu = shared::schema::customer;
namespace ps = payslot;

namespace {
// Handed to Run at construction and put in the core's ReportNo when a run starts; Command1_Click
// sets it back to 0 on each refusal and Form_Unload clears it when the form closes.
constexpr int kReportNo = 105;
constexpr const char* kNoDate = "You must specify a Valid Date!";

// Walks slot from the first record at or after key while each returns true.
template <class Each>
void WalkFrom(State& s, int slot, const std::string& key, Each each) {
    // The slot's selected order decides both what key must look like and which record comes next,
    // so callers select the tag first.
    xb::Table* t = s.core.DbHandle[static_cast<std::size_t>(slot)];
    // A seek result of 2 means no exact match, with the table standing on the next higher key; it
    // is accepted so that a From date without a payment still starts at the first later one. The
    // key is not compared again here, so each must return false itself once a record falls outside
    // its range.
    for (int rc = shared::SeekRecord(s.core, key, slot); (rc == 0 || rc == 2) && !xb::d4eof(t);
         rc = xb::d4skip(t, 1))
        if (!each(shared::ReadRecord(s.core, slot))) break;
}
}  // namespace

std::string LinkedPayLabel(std::string_view custRec) {
    const std::string period = FieldAt(custRec, cu::INVPERIOD);
    // Values 1 to 4 have their own word; everything else, a blank included, falls through to
    // Contract.
    const char* word = period == "1"   ? "Weekly"
                       : period == "2" ? "Fortnightly"
                       : period == "3" ? "Monthly (by Week)"
                       : period == "4" ? "Monthly"
                                       : "Contract";
    return " " + FieldAt(custRec, cu::CODE) + " " + FieldAt(custRec, cu::NAME) + "\r" + word +
           " Invoices";
}

std::vector<std::string> LinkedPayLines(State& s, std::string_view code, std::string_view from,
                                        std::string_view to) {
    std::vector<std::string> out;
    // The inner walk seeks by payment number, so payinv must be in its PAYNUM order before the
    // first payment is read. cpayment's order is not set here: the caller must already have it by
    // customer and then date.
    UseTag(s, ps::kPayInv, ps::kPayInvNumTag);
    // The key joins customer and first date, so the walk starts at that customer's first payment
    // on or after From. The two walks use different slots, so reading allocations does not move
    // the payment position.
    WalkFrom(s, ps::kPayment, std::string(code) + std::string(from), [&](const std::string& pay) {
        // Dates are yyyymmdd text, so comparing strings compares days. The first payment of
        // another customer or after To ends the walk, which is right only because the order is
        // customer, then date. A From later than To gives an empty report.
        if (FieldAt(pay, cp::CUSTCODE) != code || FieldAt(pay, cp::DATE) > to) return false;
        const std::string num = FieldAt(pay, cp::PAYNUM);
        std::vector<std::string> parts;
        WalkFrom(s, ps::kPayInv, num, [&](const std::string& inv) {
            // The seek may land on the next payment's records when this one has no allocations;
            // the number check then ends the walk at once and parts stays empty.
            if (FieldAt(inv, pi::PAYNUM) != num) return false;
            parts.push_back(shared::YmdToDmy(FieldAt(inv, pi::DATE)) + "    " +
                            FieldAt(inv, pi::PAIDAMOUNT));
            return true;
        });
        // A payment without allocations still gets its line, with 22 blanks standing in for a
        // date, four spaces and an amount.
        out.push_back(" " + shared::YmdToDmy(FieldAt(pay, cp::DATE)) + "    " +
                      FieldAt(pay, cp::PAYAMOUNT) + "    " +
                      (parts.empty() ? std::string(22, ' ') : parts[0]));
        // Further allocations are set under the first one: 27 is 1 + 10 + 4 + 8 + 4, the leading
        // space, payment date, gap, amount and gap, given a ten-character date and an
        // eight-character amount. Changing the line above means changing this number too.
        for (std::size_t i = 1; i < parts.size(); ++i)
            out.push_back(std::string(27, ' ') + parts[i]);
        return true;
    });
    // DATE is the order payinv is opened in and the payment screen shares the slot, so the order
    // must be put back before returning.
    UseTag(s, ps::kPayInv, ps::kPayInvDateTag);
    return out;
}

LinkedPay::LinkedPay(State& s) : Form(s.core.Rt, "LinkedPay"), Run(s, *this, kReportNo), s_(s) {
    setCaption("Previous Payments Report");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // Lets the form see keys before the focused control does, which Form_KeyDown relies on for F1,
    // F2 and Escape.
    setKeyPreview(true);
    Move(0, 0, 6600, 3900);

    Label1[0].setFontName("Courier New");
    Label1[0].Move(240, 120, 6000, 555);
    Label1[1].setCaption("From");
    Label1[1].Move(240, 900, 600, 255);
    Text1[0].Move(900, 840, 1455, 315);
    Label1[2].setCaption("to");
    Label1[2].Move(2520, 900, 400, 255);
    Text1[1].Move(3000, 840, 1455, 315);
    for (int i = 0; i < 2; ++i) Text1[i].setMaxLength(10);
    Frame1.setCaption("Output");
    Frame1.Move(240, 1380, 2400, 975);
    Option4.setCaption("Screen");
    Option5.setCaption("Printer");
    // Sharing Frame1 makes the two options one group, and their positions below are measured from
    // the frame's corner, not the form's.
    Option4.setContainer(&Frame1);
    Option5.setContainer(&Frame1);
    Option4.Move(120, 240, 2100, 285);
    Option5.Move(120, 570, 2100, 285);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        // Left edges come to 240, 2280 and 4320; a width of 1875 leaves 165 between buttons.
        buttons[i]->Move(240 + i * 2040, 2640, 1875, 435);
    }

    const auto selectAll = [](TextBox& t) {
        t.setSelStart(0);
        t.setSelLength(static_cast<int>(t.Text().size()));
    };
    Text1.on(&TextBox::GotFocus, [this, selectAll](int Index) { selectAll(Text1[Index]); });
    // Enter leads from the From box to the To box and from there to Produce Report, so the form
    // can be filled in without the mouse.
    Text1.on(&TextBox::KeyPress, [this](int Index, int& k) {
        if (Index == 0)
            EnterMovesTo(k, Text1[1]);
        else
            EnterMovesTo(k, Command1);
    });
    // CheckDate's result replaces what was typed, so Command1_Click only has to test for an empty
    // box.
    Text1.on(&TextBox::LostFocus, [this](int Index) {
        Text1[Index].setText(shared::CheckDate(s_.core, Text1[Index].Text()));
    });
    Command1.Click = [this] { Command1_Click(); };
    // True stands for Screen, false for Printer; the option is read at the click, so it can be
    // changed after the report is produced.
    Command2.Click = [this] { Run.Display(Option4.Value()); };
    Command3.Click = [this] { Unload(); };
}

void LinkedPay::Form_Load() {
    Label1[0].setCaption(LinkedPayLabel(s_.CustRec));
    Option4.setValue(true);
}

void LinkedPay::Form_Unload(int& /*Cancel*/) {
    s_.core.ReportNo = 0;  // the tables stay open for the payment screen
}

void LinkedPay::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyF1) {
        // Zeroing the code uses the key up, so the focused control does not act on it as well.
        KeyCode = 0;
        s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The focused box was never left: its date is checked as leaving would.
        for (int i = 0; i < 2; ++i) LeaveFocused(Text1[i], Text1[i].LostFocus);
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void LinkedPay::Command1_Click() {
    shared::Core& c = s_.core;
    // Set ahead of the checks, so each early return below must put it back to 0.
    c.ReportNo = kReportNo;
    // An empty To box would list nothing: it is refused as an empty From box is.
    if (shared::Trim(Text1[0].Text()).empty() || shared::Trim(Text1[1].Text()).empty()) {
        c.ReportNo = 0;
        MsgBox(kNoDate);
        return;
    }
    if (!Run.Begin(8, ReportRun::Mark::NotBusy)) {
        c.ReportNo = 0;
        return;
    }
    // The period is kept in the shared state in yyyymmdd form, the form LinkedPayLines compares:
    // 05/03/2024 becomes 20240305.
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text());
    const std::string code = FieldAt(s_.CustRec, cu::CODE);
    Run.Header(" 8 72  210 16 8 2810 42 8",
               " Report from " + Text1[0].Text() + " to " + Text1[1].Text() + ".",
               "#5 " + code + "  " + shared::ReportText(FieldAt(s_.CustRec, cu::NAME)),
               " Pay Date        Amount    Invoice       Alloc'tn  ");
    // The whole list is built before its first line is printed, so payinv is back on its DATE
    // order by the time printing starts.
    for (const std::string& line : LinkedPayLines(s_, code, s_.PeriodFrom, s_.PeriodTo))
        Run.Print(line);
    Run.Finish();
    // Puts the focus on Display Report, the usual next step after a run.
    Command2.SetFocus();
}

}  // namespace vezo
