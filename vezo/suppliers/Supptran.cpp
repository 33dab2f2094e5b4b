// The supplier transactions statement: its screen, the brought-forward balance and the merge of
// the five kinds by date.
#include "vezo/suppliers/Supptran.h"

#include <array>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/TransactionList.h"

namespace vezo {

namespace {

namespace pu = shared::schema::purchase;
namespace pc = shared::schema::purcred;
namespace pay = shared::schema::spayment;
namespace adj = shared::schema::sadjust;
namespace inv = shared::schema::sinvoice;
namespace prd = shared::schema::product;
using shared::FieldAt;
using shared::FormatMoney;
using supp::TransKind;

constexpr int kReportNo = 22;
// The product table has to be in slot 2, and the prices in slot 3, because valuing purchases and
// credits reads them there.
constexpr int kSuppSlot = 1, kProdSlot = 2;

std::string Stored(const std::string& text, int width) {
    return shared::PadRight(shared::ReportText(text), width);
}

// Holds its own copies, since the record a Transaction refers to is gone once the walk's callback
// returns.
struct Entry {
    std::string rec, date;
    double value;
};

}  // namespace

Supptran::Supptran(State& s) : Form(s.core.Rt, "Supptran"), Run(s, *this, kReportNo), s_(s) {
    setCaption("Supplier transactions");
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);
    Move(0, 0, 6600, 3960);
    Label1.setCaption("Supplier");
    Label1.Move(240, 280, 855, 255);
    // A drop-down list takes no free typing, so the text is one of the filled entries and its
    // first four characters can be used as the supplier code.
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.setSorted(true);
    Combo1.Move(1200, 240, 4935, 315);
    Label2.setCaption("From");
    Label2.Move(240, 760, 855, 255);
    Text1.Move(1200, 720, 1335, 315);
    Label3.setCaption("to");
    Label3.Move(2880, 760, 375, 255);
    Text2.Move(3360, 720, 1335, 315);
    Text1.setMaxLength(10);
    Text2.setMaxLength(10);
    Check1.setCaption("Include Purchase details");
    Check1.Move(240, 1200, 2775, 255);
    Check2.setCaption("Payments Only");
    Check2.Move(3360, 1200, 2055, 255);
    Frame1.setCaption("Output");
    Frame1.Move(240, 1560, 2895, 735);
    Option1.setCaption("Screen");
    Option1.setContainer(&Frame1);
    Option1.Move(120, 300, 1215, 255);
    Option2.setCaption("Printer");
    Option2.setContainer(&Frame1);
    Option2.Move(1440, 300, 1215, 255);
    Option1.setValue(true);
    Command1.setCaption("&Produce Report");
    Command1.Move(240, 2640, 1935, 495);
    Command2.setCaption("&Display");
    Command2.Move(2280, 2640, 1935, 495);
    Command3.setCaption("E&xit");
    Command3.Move(4920, 2640, 1215, 495);
    Combo1.setTabIndex(0);
    Text1.setTabIndex(1);
    Text2.setTabIndex(2);
    Command1.setTabIndex(3);

    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1); };
    Text1.KeyPress = [this](int& k) { EnterMovesTo(k, Text2); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Command1); };
    Text1.LostFocus = [this] { Text1.setText(shared::CheckDate(s_.core, Text1.Text())); };
    Text2.LostFocus = [this] { Text2.setText(shared::CheckDate(s_.core, Text2.Text())); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

void Supptran::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    shared::OpenTable(c, "supplier", kSuppSlot, "CODE", 1);
    shared::OpenTable(c, "product", kProdSlot, "CODE", 2);
    shared::OpenTable(c, "prdprice", 3, "CODE", 3);
    // The tag names differ, but each of these five must order its table by supplier code and then
    // date: WalkSupplier seeks on that key and stops at the first record out of range.
    shared::OpenTable(c, "purchase", tables_.purchase, "CODEDATE", tables_.purchase);
    shared::OpenTable(c, "purcred", tables_.purcred, "CODEDATE", tables_.purcred);
    shared::OpenTable(c, "Spayment", tables_.payment, "CODE", tables_.payment);
    shared::OpenTable(c, "sadjust", tables_.adjust, "CODE", tables_.adjust);
    shared::OpenTable(c, "Sinvoice", tables_.invoice, "CODE", tables_.invoice);
    // Can only be measured once the payments table is open. It decides whether PaymentAmount looks
    // at the 10-character amount at all.
    tables_.widePayments =
        xb::d4recWidth_v(c.DbHandle[static_cast<std::size_t>(tables_.payment)]) > 28;
    FillPickList(s_, kSuppSlot, 46);
    // Preselects the first supplier so that a run has a code to work with; an empty supplier table
    // leaves nothing selected.
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
}

void Supptran::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // Refusing the unload here keeps the tables open while a run is still using them.
    if (Run.AskStop()) Cancel = 1;
}

void Supptran::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void Supptran::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (supp::EscapeOrF2(s_.core, *this, KeyCode, {&Text1, &Text2})) Command1_Click();
}

// Hands the balance back as text in the shared RecStr. WriteBody reads it at once, before a
// product lookup puts another record there.
void Supptran::GetSuppBfwd() {
    const std::string code = s_.CustRec.substr(0, 4);
    s_.core.RecStr = FormatMoney(supp::BalanceBefore(s_, tables_, code, s_.PeriodFrom), 10);
}

void Supptran::Command1_Click() {
    if (Run.Running()) return;
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    if (shared::RTrim(Text1.Text()).empty() || shared::RTrim(Text2.Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    if (!Run.Begin(9)) return;
    // Both ends are kept as yyyymmdd because the walks compare them as text with the dates in the
    // records.
    s_.PeriodFrom = shared::DmyToYmd(Text1.Text());
    s_.PeriodTo = shared::DmyToYmd(Text2.Text());
    const bool paymentsOnly = Check2.Value() == forms::vbChecked;
    Run.Header(" 9 90  210 1245 5811 7011",
               (paymentsOnly ? " Payments " : " Transactions ") +
                   shared::ReportText(shared::engine::Mid(Combo1.Text(), 1, 30)) + "  " +
                   Text1.Text() + " to " + Text2.Text() + " .",
               " ",
               " Date      Details" + std::string(38, ' ') +
                   (paymentsOnly ? "   Amount      Total " : "   Amount      Balance "));
    // Must be set before WriteBody, which takes the supplier from it for the opening balance as
    // well as for the walk.
    s_.CustRec = shared::engine::Mid(Combo1.Text(), 1, 4);
    WriteBody(paymentsOnly);
    Run.Finish();
    Command2.SetFocus();
}

// The merge: the earliest next date of the five kinds, the lower kind first on equal dates;
// purchases and credits one line a date (after their detail lines), the others one a record.
void Supptran::WriteBody(bool paymentsOnly) {
    shared::Core& c = s_.core;
    // The code is compared with a four-character field and starts the seek key, so it needs its
    // full width: a shorter one would match no record and shift the date within the key.
    const std::string code = shared::PadRight(s_.CustRec, 4).substr(0, 4);
    // With payments only it stays at zero and adds up the payments printed, under the heading
    // Total; otherwise it starts from the balance brought forward.
    double running = 0;
    if (!paymentsOnly) {
        GetSuppBfwd();
        running = shared::NumVal(c.RecStr);
        Run.Print(std::string(11, ' ') + "Balance at " + Text1.Text() + std::string(37, ' ') +
                  FormatMoney(running, 11));
    }
    // Six lists let the kind's number serve as the index; list 0 stays empty.
    std::array<std::vector<Entry>, 6> kinds;
    // Everything is gathered before printing starts. Each list comes out in date order, which the
    // merge below depends on. The last day of the period is included.
    supp::WalkSupplier(
        s_, tables_, code, s_.PeriodFrom, [&](const std::string& d) { return d <= s_.PeriodTo; },
        [&](const supp::Transaction& t) {
            kinds[static_cast<std::size_t>(t.kind)].push_back({t.rec, t.date, t.value});
        },
        paymentsOnly ? 1u << static_cast<int>(TransKind::Payment) : 0u);
    const bool details = Check1.Value() == forms::vbChecked;
    std::array<std::size_t, 6> next{};
    for (;;) {
        // Zero means no list has an entry left, which ends the loop.
        int kind = 0;
        for (int k = 1; k <= 5; ++k) {
            const auto& list = kinds[static_cast<std::size_t>(k)];
            if (next[static_cast<std::size_t>(k)] >= list.size()) continue;
            const std::string& d = list[next[static_cast<std::size_t>(k)]].date;
            // The strict comparison settles ties: with a purchase on 20240305 and both a credit
            // and a payment on 20240302, the credit (2) is taken before the payment (3).
            if (kind == 0 ||
                d < kinds[static_cast<std::size_t>(kind)][next[static_cast<std::size_t>(kind)]]
                        .date)
                kind = k;
        }
        if (kind == 0) break;
        auto& list = kinds[static_cast<std::size_t>(kind)];
        // A reference, so moving i moves the list's own position. Each case must advance it, or
        // the same entry would be chosen again without end.
        std::size_t& i = next[static_cast<std::size_t>(kind)];
        const Entry& e = list[i];
        const std::string date = " " + shared::YmdToDmy(e.date);
        // Prints running as it stands when called, so each case updates running first.
        auto tail = [&](double amount) {
            return FormatMoney(amount, 11) + " " + FormatMoney(running, 11);
        };
        switch (static_cast<TransKind>(kind)) {
            case TransKind::Purchase:
            case TransKind::Credit: {
                const bool purchase = kind == static_cast<int>(TransKind::Purchase);
                double total = 0;
                // Takes all of the day's records in one go: purchases of 40, 25 and 10 on one date
                // print as a single line of 75. e stays on the first of them while i moves on.
                for (; i < list.size() && list[i].date == e.date; ++i) {
                    const Entry& r = list[i];
                    // Credit values arrive negative; turning the sign prints them as positive
                    // amounts, and the total is then subtracted from running below.
                    total += purchase ? r.value : -r.value;
                    if (!details) continue;
                    const std::string prod = FieldAt(r.rec, pu::PRODCODE);
                    // A product no longer on file gives a blank description and the line is still
                    // printed. The lookup overwrites RecStr but not r.rec, which is a copy.
                    const std::string desc = shared::SeekRecord(c, prod, kProdSlot) == 0
                                                 ? FieldAt(c.RecStr, prd::DESCRIPTN)
                                                 : "";
                    // The truck is the one field here with a column of its own in the credit
                    // table; the product and quantity are read with the purchase columns for both
                    // kinds.
                    const std::string truck = FieldAt(r.rec, purchase ? pu::TRUCK : pc::TRUCK);
                    Run.Print("   Trck:" + truck + shared::IntPadLeft(FieldAt(r.rec, pu::QTY), 6) +
                              " " + prod + " " + Stored(desc, 25) +
                              FormatMoney(purchase ? r.value : -r.value, 8));
                }
                running += purchase ? total : -total;
                // The text between date and amount is 46 characters in every kind of line (9 + 37
                // for a purchase, 17 + 29 for a credit), which keeps the amounts in one column. A
                // changed label or field width needs its padding changed to match.
                Run.Print(date +
                          (purchase ? " Purchase" + std::string(37, ' ')
                                    : " Purchase Credit " + std::string(29, ' ')) +
                          tail(total));
                break;
            }
            case TransKind::Payment: {
                // The walk gives payments as negative, and they are printed positive. After
                // payments of 100 and 50 a payments-only report shows a total of 150, while a full
                // statement that stood at 400 shows 250.
                const double amount = -e.value;
                running += paymentsOnly ? amount : -amount;
                Run.Print(date + " Payment (" + Stored(FieldAt(e.rec, pay::CHEQNUM), 7) + ")" +
                          std::string(28, ' ') + tail(amount));
                ++i;
                break;
            }
            case TransKind::Adjustment:
                // The adjustment carries its own sign, so a negative one is printed as such and
                // lowers the balance.
                running += e.value;
                Run.Print(date + " Adjustment " + Stored(FieldAt(e.rec, adj::ADJREASON), 19) +
                          std::string(15, ' ') + tail(e.value));
                ++i;
                break;
            case TransKind::Invoice:
                // An invoice raises the balance as a purchase does, but each one gets its own
                // line, even when several share a date.
                running += e.value;
                Run.Print(date + " Invoice  GL Code " + Stored(FieldAt(e.rec, inv::GLCODE), 4) +
                          "   " + Stored(FieldAt(e.rec, inv::INVDETAILS), 16) +
                          std::string(5, ' ') + tail(e.value));
                ++i;
                break;
        }
    }
}

void Supptran::Command2_Click() {
    // The report file is still being written during a run, so it is not displayed until the run
    // has ended.
    if (Run.Running()) return;
    s_.core.ReportNo = kReportNo;
    Run.Display(Option1.Value());
}

}  // namespace vezo
