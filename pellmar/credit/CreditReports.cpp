// Report 95 of the credit reports form: the customer walk with its selection, the body lines of
// reports 0, 1, 2, 4 and 6, the discount lines and the trailer (DoReport), and the action diary
// over the credit-control records (ActionReport).
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/State.h"
#include "pellmar/credit/CredCtrlR.h"
#include "pellmar/credit/PaymentFile.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/RunFile.h"
#include "shared/records/CreditRecord.h"
#include "shared/records/MachineSettings.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/text/CardMask.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

namespace {

constexpr int kReportNo = 95;
// These slots must match the numbers under which Form_Load opens customer, creditor and discount.
constexpr int kCustSlot = 1;
constexpr int kCreditSlot = 5;
constexpr int kDiscountSlot = 7;
constexpr const char* kListTitle = " Pellmar Customer List.";
constexpr const char* kReportNotWritten = "The report could not be written in full!";

// A stored field as it may stand in a report line, at its width.
std::string F(std::string_view rec, int col, int width) {
    return shared::PadRight(shared::ReportText(shared::FieldAt(rec, col, width)), width);
}

std::string Money(double v, int width) {
    return shared::FormatMoney(v, width);
}

// A whole number as a number text: a leading blank unless negative.
std::string NumText(long v) {
    return v < 0 ? std::to_string(v) : " " + std::to_string(v);
}

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// The question a card run asks before it starts: the customers it would charge, their total, and
// whether their payments are entered, then whom it leaves out and why.
std::string CardRunQuestion(int customers, double total, bool pay, const CardRunResult& card) {
    // The amount is formatted to a width of ten, so leading blanks are trimmed to keep it next to
    // the dollar sign.
    return "Charge " + std::to_string(customers) + " customer(s) a total of $" +
           shared::LTrim(Money(total, 10)) + " by card" + (pay ? " and enter their payments" : "") +
           "?" + CardLeftOutLines(card);
}

}  // namespace

// Writes to file 1, which is open from OpenReportFile until the report closes it, so lines may be
// sent only within that span.
void CredCtrlR::Out(const std::string& line) {
    s_.core.Files.print(1, line);
}

// The seek key is "1" plus the code, and a hit is checked against the code in the record itself.
// The seek also overwrites core.RecStr, so a caller must first copy whatever it still needs from
// there.
bool CredCtrlR::HasDiscount(const std::string& code) {
    return shared::SeekRecord(s_.core, "1" + code, kDiscountSlot) == 0 &&
           shared::FieldAt(s_.core.RecStr, 3, 4) == code;
}

// Works from the customer in CustRec, which the walk must have set. The seek finds a first
// discount of that customer, and the loop then skips along the index until another code turns up.
void CredCtrlR::DiscountLines() {
    shared::Core& c = s_.core;
    const std::string code = shared::FieldAt(s_.CustRec, 2, 4);
    if (shared::SeekRecord(c, "1" + code, kDiscountSlot) != 0) return;
    xb::Table* t = c.DbHandle[kDiscountSlot];
    // The skip comes at the end of each pass, so the record the seek found is printed too.
    for (int rc = 0; rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string d = shared::ReadRecord(c, kDiscountSlot);
        if (shared::FieldAt(d, 3, 4) != code) break;
        Out("#05Discount: Prod: " + F(d, 7, 4) + " Grp: " + F(d, 11, 4) + "Sched:" + F(d, 15, 1) +
            "  % " + F(d, 16, 4) + " Fixed Price " + F(d, 37, 6) + "  From " +
            shared::YmdToDmy(shared::FieldAt(d, 21, 8)) + " to " +
            shared::YmdToDmy(shared::FieldAt(d, 29, 8)));
    }
}

// Makes the reports other than the diary. The selection and the lines live in one lambda, walk,
// and the page around them in another, report. A plain report runs walk once. A card run goes
// through it dry for the question, dry again under the update lock, and then for real inside
// report, which also gathers the card file text and the payments to post.
void CredCtrlR::DoReport() {
    shared::Core& c = s_.core;
    const int type = ReportType();
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    // Once this succeeds file 1 is open, so each later way out has to close it.
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report in Use!"), vbOKOnly);
        return;
    }
    if (type == 5) {
        if (shared::RTrim(Text1[4].Text()).empty()) {
            c.Files.close(1);
            MsgBox("No Date specified!", vbOKOnly);
            return;
        }
        // CustBalAt is passed no date, only the state, so the balance date is put there before the
        // walk.
        s_.PeriodTo = shared::DmyToYmd(Text1[4].Text());
    }
    std::array<bool, 256> marked{};
    // A selected row 0 stands for no filter. If it is not selected, only marked types pass, and
    // with no row selected at all nobody does.
    const bool typeFilter = !List1.Selected(0);
    if (typeFilter)
        for (int i = 1; i < List1.ListCount(); ++i)
            if (List1.Selected(i)) {
                // The first two characters of a list row are the type number; the range check
                // keeps an odd row from indexing outside marked.
                const int n = shared::ToInt(List1.List(i).substr(0, 2));
                if (n >= 0 && n < 256) marked[static_cast<std::size_t>(n)] = true;
            }
    setMousePointer(vbHourglass);
    s_.Busy = 1;
    // Serves the ways out after a No. Without it the form would stay Busy and refuse both clicks
    // and closing.
    const auto end = [&] {
        c.Files.close(1);
        setMousePointer(vbDefault);
        s_.Busy = 0;
    };

    const bool cardRun = type == 5 && Check5[6].Value() == vbChecked;
    // The payment box counts only together with the card file box; ticked alone it changes nothing
    // here.
    const bool pay = cardRun && Check5[7].Value() == vbChecked;
    const std::string round = shared::PadLeft(Text1[5].Text(), 2);
    // The number decides whether rounds are filtered at all, with 0 for no filter; the padded text
    // above is what gets compared with the stored two characters.
    const int roundNo = shared::ToInt(Text1[5].Text());
    const bool directDebit = s_.cfg.Config2.DirectDebitOn() == "1";

    // The walk in code order. Dry, it only counts the customers a card run would charge and
    // their total, and writes nothing.
    int count = 0;
    double total = 0;
    CardRunResult card;
    // walk resets count, total and card on each pass but not this text. That works because a dry
    // pass stops before CardCustomer and the real pass runs once.
    std::string cardText;
    // Only the card run branch looks at dry; for another type a dry pass would still write its
    // lines. Callers must therefore ask for it in a card run alone.
    const auto walk = [&](bool dry) {
        count = 0;
        total = 0;
        card = CardRunResult{};
        xb::Table* t = c.DbHandle[kCustSlot];
        // A missing table gives 3, so the loop is passed over and the report comes out with no
        // customers.
        for (int rc = t ? xb::d4top(t) : 3; rc == 0; rc = xb::d4skip(t, 1)) {
            const std::string rec = shared::ReadRecord(c, kCustSlot);
            const std::string code = shared::FieldAt(rec, 2, 4);
            if (roundNo != 0 && shared::FieldAt(rec, 31, 2) != round) continue;
            if (Check6[2].Value() != vbChecked && shared::FieldAt(rec, 352, 1) == "1") continue;
            if (typeFilter) {
                // The type is one character, turned into a number by its distance from '0': '3'
                // gives 3, and 'A', code 65, gives 17. Blank and '0' fail the first test, and the
                // largest byte gives 207, still inside marked.
                const auto ch = static_cast<unsigned char>(shared::FieldAt(rec, 360, 1)[0]);
                if (ch < '1' || !marked[ch - 48]) continue;
            }
            // A customer without a credit-control record is in none of these reports.
            if (shared::SeekRecord(c, code, kCreditSlot) != 0) continue;
            // Copied because HasDiscount and DiscountLines seek again and replace RecStr.
            const std::string cr = c.RecStr;
            if (type >= 4) {
                // Stands in the order of Check5[0] to Check5[5]. Each ticked box demands its
                // field, so with BSB and Map Reference ticked a customer needs both.
                const bool empty[] = {shared::Trim(shared::FieldAt(cr, 317, 10)).empty(),
                                      shared::NumVal(shared::FieldAt(cr, 419, 6)) == 0,
                                      shared::Trim(shared::FieldAt(cr, 312, 5)).empty(),
                                      shared::ToInt(shared::FieldAt(cr, 292, 4)) == 0,
                                      shared::ToInt(shared::FieldAt(cr, 246, 1)) == 0,
                                      shared::ToInt(shared::FieldAt(cr, 247, 1)) == 0};
                bool skip = false;
                for (int i = 0; i < 6; ++i)
                    skip = skip || (Check5[i].Value() == vbChecked && empty[i]);
                if (skip) continue;
            } else if (type != 2 && Check1.Value() != vbChecked &&
                       shared::NumVal(shared::FieldAt(cr, 343, 6)) == 0) {
                // Drops zero limits from types 0 and 1 only: type 2 is exempt by the condition,
                // and types 4 to 6 take the branch above.
                continue;
            }
            // Also the customer lists and the card report: their title says discount customers
            // only.
            if (Check2.Value() == vbChecked && !HasDiscount(code)) continue;

            // Set before the switch, because DiscountLines and the card methods take the customer
            // from here and not as an argument.
            s_.CustRec = rec;
            const std::string P = " " + code + " " + F(rec, 6, 25) + Blanks(4);
            const double L = shared::NumVal(shared::FieldAt(cr, 343, 6));
            // The balance as stored in the customer record, used by types 0 and 1. Type 5 works
            // out its own at the chosen date.
            const double B = shared::NumVal(shared::FieldAt(rec, 363, 10));
            std::string line;
            switch (type) {
                case 0:
                    // With a limit of 500 and 100 in the box, a balance of 450 is above 400 and is
                    // listed with 50 left. With 0 in the box, a balance equal to the limit stays
                    // out.
                    if (L - shared::NumVal(Text1[0].Text()) < B)
                        line = P + F(cr, 358, 35) + Blanks(3) +
                               shared::PadLeft(shared::FieldAt(cr, 343, 6), 6) + Money(B, 12) +
                               Money(L - B, 10);
                    break;
                case 1:
                    // The zero test comes first to prevent a division by zero, so a customer
                    // without a limit is not listed here even with Check1 ticked. A balance of 450
                    // on a limit of 500 gives 90, which is listed for 80 in the box but not for
                    // 90.
                    if (L != 0 && B * 100 / L > shared::NumVal(Text1[1].Text()))
                        line = P + F(cr, 358, 35) + Blanks(3) +
                               shared::PadLeft(shared::FieldAt(cr, 343, 6), 6) + Money(B, 12) +
                               Money(B * 100 / L, 10);
                    break;
                case 2: {
                    // T and G are single digits that count weeks; the line prints them times 7 as
                    // days.
                    const int T = shared::ToInt(shared::FieldAt(cr, 458, 1));
                    int G = shared::ToInt(shared::FieldAt(cr, 459, 1));
                    if (Check6[1].Value() == vbChecked) G += T;
                    // With T = 2, G = 1 and both grace boxes ticked, G becomes 3 and the sum takes
                    // figures 4 to 9, at columns 397 to 437. Without the first box the sum starts
                    // at figure 3, though the printed grace is still 21 days. From a period of 9
                    // on nothing is summed and nobody is listed.
                    const int period = Check6[0].Value() == vbChecked ? G : T;
                    double over = 0;
                    for (int k = period + 1; k <= 9; ++k)
                        over += shared::FieldVal(rec, 373 + 8 * (k - 1));
                    if (over > 0.10)
                        line = P + F(cr, 358, 35) + Blanks(3) + shared::PadLeft(NumText(T * 7), 2) +
                               " days " + shared::PadLeft(NumText(G * 7), 2) + " days " +
                               Money(over, 10);
                    break;
                }
                case 4:
                    // Both line shapes have to fit the layout and heading that report picks by the
                    // same flag. The account number is printed through MaskedNumber.
                    if (directDebit)
                        line =
                            P + F(cr, 358, 32) + " " + F(cr, 419, 6) + " " +
                            shared::PadLeft(shared::MaskedNumber(shared::FieldAt(cr, 425, 9)), 9) +
                            " " + F(cr, 349, 6) + " " + F(cr, 327, 8) + " " + F(cr, 317, 10) + " " +
                            F(cr, 312, 5);
                    else
                        line = P + F(cr, 358, 35) + " " + F(cr, 349, 6) + " " + F(cr, 327, 8) +
                               " " + F(cr, 317, 10) + " " + F(cr, 312, 5);
                    break;
                case 5: {
                    double balance = 0;
                    // If this test fails the balance stays 0: a plain card report still lists the
                    // customer, while a card run passes over it. CustBalAt leaves its result in
                    // BalFwd.
                    if (shared::FieldAt(rec, 274, 1) <= "7") {
                        CustBalAt(s_);
                        balance = s_.BalFwd;
                    }
                    if (!cardRun) {
                        total += balance;
                        line = CardLine(cr, balance);
                        break;
                    }
                    // Balances of 0.10 or less, credit balances included, are passed over without
                    // an entry in card.
                    if (!(balance > 0.10)) break;
                    // No value means the customer is left out, with the reason noted in card. The
                    // dry pass makes this call too, so the question can name those customers.
                    const std::optional<double> charge = CardCharge(cr, balance, pay, card);
                    if (!charge) break;
                    total += *charge;
                    // The dry pass counts here because it leaves line empty and so does not reach
                    // the count at the foot of the loop. The total was added above for both
                    // passes.
                    if (dry) {
                        ++count;
                        break;
                    }
                    // Only gathers the file text and the payment; the posting is left to
                    // CardPayments.
                    CardCustomer(cr, *charge, cardText, pay, card);
                    line = CardLine(cr, *charge);
                    break;
                }
                default:
                    line = P;
                    // Twelve flags from column 248, one for each month. An unset month takes four
                    // blanks, the width of a set one, so the marks stay under their headings.
                    for (int m = 1; m <= 12; ++m)
                        line += shared::FieldAt(cr, 248 + m - 1, 1) == "1" ? "  Y " : Blanks(4);
                    break;
            }
            // An empty line is how a branch says that the customer is not listed; it is then not
            // counted either.
            if (line.empty()) continue;
            Out(line);
            ++count;
            if (Check3.Value() == vbChecked) DiscountLines();
        }
    };

    // A run that charges cards (and enters their payments) is asked for first, whichever key
    // or button started it; so is one that would replace a card file still holding the charges
    // of an earlier run. A run that charges nobody writes no card file and replaces none.
    shared::RunFile cardFile(c.DataDir,
                             shared::LoadMachineSettings().privateFolder + "/Cardfast.csv",
                             shared::RunFile::Access::OwnerOnly, s_.Today);
    cardFile.SetPaymentsStand(s_.RunPaymentsStand);
    if (cardRun) {
        // Fills count, total and card for the question without writing a line.
        walk(true);
        if (count > 0) {
            setMousePointer(vbDefault);
            // The second button, No, is the default, so a stray Enter charges nobody.
            if (MsgBox(CardRunQuestion(count, total, pay, card),
                       vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) {
                // The report file was opened before the question, so a No has to close it and free
                // the form.
                end();
                return;
            }
            setMousePointer(vbHourglass);
        }
        if (count > 0 && cardFile.Holds()) {
            setMousePointer(vbDefault);
            if (MsgBox(ReplaceFileQuestion("card", cardFile.Path()),
                       vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) {
                end();
                return;
            }
            setMousePointer(vbHourglass);
        }
    }

    // The report: its header, the walk and the trailer.
    const auto report = [&] {
        // Writes the whole report to file 1 and returns the result of building its index. Layout
        // and headings are chosen here but the lines are built in walk, so a change of column
        // width has to be made in both.
        const std::string H = " Code Customer" + Blanks(22);
        std::string layout, title = " Customer Credit Control Report.", heading, heading2;
        int font = 7;
        switch (type) {
            case 0:
                layout = " 7120  2 4  625 3635 74 6 8210 9210";
                heading =
                    " Balances less than $" + shared::Trim(Text1[0].Text()) + " below Credit Limit";
                heading2 = H + "Reference Name" + Blanks(24) + "Limit    Balance   Diff ";
                break;
            case 1:
                layout = " 7120  2 4  625 3635 74 6 8210 9210";
                heading = " Customers whose balances exceed " + Text1[1].Text() +
                          " of their Credit Limit";
                heading2 = H + "Reference Name" + Blanks(24) + "Limit    Balance     % ";
                break;
            case 2:
                layout = " 7120  2 4  625 3635 74 8 82 8 9210";
                heading = " Customers out of terms.";
                heading2 = H + "Reference Name" + Blanks(25) + "Terms    Grace   Amt Over";
                break;
            case 4: {
                title = kListTitle;
                heading = " All Customers (with)";
                const char* words[] = {" BPAY Ref",          " BSB ",
                                       " Map Ref",           " Credit Card No",
                                       " Customer contract", " Credit Application"};
                // Paired by index with Check5, like the empty array in walk.
                for (int i = 0; i < 6; ++i)
                    if (Check5[i].Value() == vbChecked) heading += words[i];
                if (directDebit) {
                    layout = " 7120  2 4  725 3632 69 6 76 9 86 6 93 810210113 5";
                    heading2 = H + "Bank Aaccount Title" + Blanks(14) +
                               "BSB   Account # Cont # NFL Code BPAY Ref   Map R";
                } else {
                    font = 8;
                    layout = " 8105  2 4  725 3635 72 6 79 8 8810 99 5";
                    heading2 =
                        H + "Reference Name" + Blanks(21) + "Cont # NFL Code BPAY Ref   Map R";
                }
                break;
            }
            case 5:
                font = 8;
                layout = " 8105  2 4  725 33 2 3630 6719 87 5 9310";
                title = "Customers with Credit Card No supplied.";
                heading = " Balance at " + Text1[4].Text() + ".";
                heading2 = " Code Customer" + Blanks(18) + "Cd Card Name" + Blanks(22) +
                           "Card Number         ExpDt Balance   ";
                break;
            default:  // 6
                font = 8;
                layout =
                    " 8105  2 4  725 37 3 41 3 45 3 49 3 53 3 57 3 61 3 65 3 69 3 73 3 77 3 81 3";
                title = kListTitle;
                heading = " Free Vezo Report ";
                heading2 = H + "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec";
                break;
        }
        if (Check2.Value() == vbChecked) title += "  Discount customers only.";
        s_.Rep.FontCode = static_cast<std::int16_t>(font);
        Out(layout);
        Out(title);
        Out("#05" + heading);
        Out(heading2);

        // The trailer depends on this pass: walk clears count and total and fills them afresh, so
        // figures from earlier dry passes are not added in.
        walk(false);

        Out("");
        std::string trailer = "# 5" + NumText(count) + " customers";
        if (type == 5) trailer += "   Total $" + shared::LTrim(Money(total, 10));
        Out(trailer);
        // The file is complete and closed before CreateRepIndex is called for it; ActionReport
        // keeps the same order.
        c.Files.close(1);
        return shared::CreateRepIndex(env);
    };

    // The card run: the report and the card file are made under the update lock, from the
    // balances and payments as they are then (a payment another PC saved since the question is
    // in them), and the card file goes into place together with its payments at the end.
    // Under the lock the run is walked again first: when it charges nobody now (another PC's
    // payments meanwhile) nothing is written and the report is made without the lock.
    PaymentFileResult filed = PaymentFileResult::Done;
    // Stays true in a card run with charges, where a failed report is thrown inside the callback
    // and not returned here.
    bool reported = true;
    // Taken from the first dry pass and set again under the lock, since the answer can change
    // while the question is on the screen.
    bool nobody = cardRun && count == 0;
    if (cardRun && !nobody)
        filed = PostWithFile(
            *this, c.DataDir, cardFile,
            [&] {
                // The report has to run first because its walk is what fills cardText. If it
                // fails, the throw keeps the callback from returning a text for the card file.
                if (!report())
                    throw os::Error("write", shared::ReportFileName(env, kReportNo), EIO);
                return cardText;
            },
            pay ? std::function<void()>([&] { CardPayments(card); }) : std::function<void()>(),
            [&] {
                // This dry pass replaces the figures the question was based on, and the callback
                // returns false when nobody is left to charge.
                walk(true);
                nobody = count == 0;
                return !nobody;
            });
    // Runs without the lock, as there is no charge or payment to keep in step with. When nobody is
    // charged the report is still made, with its header and trailer.
    if (!cardRun || nobody) reported = report();
    // report closes the file itself; this close serves a card run that ended without calling it.
    c.Files.close(1);
    setMousePointer(vbDefault);
    Command1[1].SetFocus();
    s_.Busy = 0;
    if (!reported) MsgBox(kReportNotWritten, vbOKOnly);
    // The order counts. When nobody is charged, filed can still hold Done from its start value,
    // and the last branch would then announce a written card file. PostFailed gets no message in
    // this chain, and a plain report falls through it.
    if (nobody)
        MsgBox("No customer is charged by card: no card file was written." + CardLeftOutLines(card),
               vbOKOnly);
    else if (filed == PaymentFileResult::NotCreated)
        MsgBox("Could not create " + cardFile.Path(), vbOKOnly);
    else if (cardRun && filed != PaymentFileResult::PostFailed)
        MsgBox(CardRunMessage(cardFile.Path(), filed == PaymentFileResult::Done, card), vbOKOnly);
}

// Walks the creditor table and looks up each customer, the reverse of DoReport. The type list and
// the suspended and discount boxes play no part; Ref ID, action date and round do the selecting.
void CredCtrlR::ActionReport() {
    shared::Core& c = s_.core;
    // The Ref ID is two characters wide with locations on and three otherwise; the padding and the
    // comparison both use this width.
    const int width = s_.cfg.Config3.LocationsOn() == "1" ? 2 : 3;
    c.ReportNo = kReportNo;
    shared::ReportEnv env = s_.MakeReportEnv();
    if (shared::OpenReportFile(env, kReportNo) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report is in use!"), vbOKOnly);
        return;
    }
    if (shared::RTrim(Text1[2].Text()).empty()) {
        c.Files.close(1);
        MsgBox("Need Date!", vbOKOnly);
        return;
    }
    // An empty end date makes it a one-day report, and the box then shows the date used.
    if (shared::RTrim(Text1[7].Text()).empty()) Text1[7].setText(Text1[2].Text());
    const std::string round = shared::PadLeft(Text1[5].Text(), 2);
    const int roundNo = shared::ToInt(Text1[5].Text());
    setMousePointer(vbHourglass);
    s_.Busy = 1;
    s_.Rep.FontCode = 7;
    Out(" 7105  2 4  825 3627 66 6 7510 8716");
    Out(" Action Diary Report.");
    Out("#05 Date for action on " + Text1[2].Text() + " to " + Text1[7].Text() + ".");
    Out(" Code  Customer" + Blanks(21) + "Reference Name" + Blanks(16) +
        "Limit    Balance    Ref Telephone");
    // Padded to the width of the field, so "AB" at width 3 matches a stored "AB" with a blank
    // after it but not "ABC". A blank text switches the filter off.
    const std::string ref = shared::PadRight(Text1[3].Text(), width);
    const bool refFilter = !shared::Trim(ref).empty();
    const std::string from = shared::DmyToYmd(Text1[2].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[7].Text());
    const std::string to = s_.PeriodTo;
    // The width of the comments field depends on the record layout in use, so it is asked for and
    // not fixed here.
    const int infoWidth = shared::CreditInfoWidth(shared::CreditLayoutOf(s_.cfg.Config3));
    const bool extra = Check4[1].Value() == vbChecked, comments = Check4[0].Value() == vbChecked;

    int count = 0;
    xb::Table* t = c.DbHandle[kCreditSlot];
    for (int rc = t ? xb::d4top(t) : 3; rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string cr = shared::ReadRecord(c, kCreditSlot);
        if (refFilter && shared::FieldAt(cr, 355, width) != ref) continue;
        const std::string action = shared::FieldAt(cr, 450, 8);
        // Both ends are included. Year-first text compares in date order; written day first, 31
        // January would sort after 1 February.
        if (!(from <= action && action <= to)) continue;
        // The seek uses the customer slot and leaves the walk's place in the creditor table alone.
        // A record whose customer is not found gives no entry.
        if (shared::SeekRecord(c, shared::FieldAt(cr, 2, 4), kCustSlot) != 0) continue;
        const std::string rec = c.RecStr;
        if (roundNo != 0 && shared::FieldAt(rec, 31, 2) != round) continue;
        Out("# 5 For " + shared::YmdToDmy(action));
        Out(" " + F(rec, 2, 4) + "  " + F(rec, 6, 25) + Blanks(3) + F(cr, 358, 27) + Blanks(3) +
            F(cr, 343, 6) + Blanks(3) + F(rec, 363, 10) + "  " + F(cr, 434, 14) + "  ");
        ++count;
        if (extra) {
            std::string more;
            for (const auto& [col, w] :
                 {std::pair{73, 25}, {98, 25}, {123, 25}, {223, 14}, {251, 20}}) {
                // Each field after the first gets two blanks before it, filled or not, so five
                // empty fields still print a line with eight blanks.
                if (!more.empty() || col != 73) more += "  ";
                more += shared::RTrim(F(rec, col, w));
            }
            Out("# 2" + more);
        }
        if (comments) {
            // Each carriage return ends a piece; it and the character after it are dropped.
            std::string info = shared::Trim(shared::FieldAt(cr, 6, infoWidth));
            for (std::size_t cut; (cut = info.find('\r')) != std::string::npos;) {
                Out("# 2" + shared::ReportText(info.substr(0, cut)));
                // The min keeps substr inside the text when the return is its last character: for
                // "A" and a return, cut is 1 and cut + 2 is 3, brought back to the size, 2, which
                // leaves an empty text and ends the loop.
                info = info.substr(std::min(info.size(), cut + 2));
            }
            // Prints what follows the last return, or the whole text if it had none.
            if (!info.empty()) Out("# 2" + shared::ReportText(info));
        }
        // Sets the detail lines off from the next customer; without details the entries follow
        // each other directly.
        if (extra || comments) Out("");
    }
    Out("");
    Out("# 5" + NumText(count) + " customers");
    c.Files.close(1);
    const bool reported = shared::CreateRepIndex(env);
    setMousePointer(vbDefault);
    Command1[1].SetFocus();
    s_.Busy = 0;
    if (!reported) MsgBox(kReportNotWritten, vbOKOnly);
}

}  // namespace pellmar
