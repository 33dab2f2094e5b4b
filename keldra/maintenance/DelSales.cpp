// The deletion of a day's sales of a round: the checks and the question, the walk over the
// customers, and DeleteSales with its reversals.
#include "keldra/maintenance/DelSales.h"

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Dates.h"
#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;

// This numbers a file in core.Files, not a table slot, so it does not clash with kTruckSlot, which
// is also 6.
constexpr int kCartGstFile = 6;
// Product 2, prdprice 3, creditor 13 and contract 14 are the pricing slots (Pricing.h).
constexpr int kCustSlot = 1, kSalesSlot = 4, kTruckSlot = 6, kLedgerSlot = 7, kSummarySlot = 8;
constexpr int kWeekendSlot = 13;
// The width of every amount in the summary text built by DeleteSales; the range check and the
// blank columns use it too.
constexpr int kAmountW = 8;

// No "-0.00" in a stored amount.
double NoNegativeZero(double v) { return v == 0 ? 0.0 : v; }

}  // namespace

DelSales::DelSales(State& st) : Form(st.Rt, "DelSales"), st_(st) {
    setCaption("Delete Sales");
    Move(0, 0, 5400, 3360);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1[0].setCaption("Date");
    Label1[0].Move(360, 420, 1500, 285);
    Text1[0].setMaxLength(10);
    Text1[0].setFontName("Courier New");
    Text1[0].Move(1980, 380, 1500, 330);
    Label1[1].setCaption("Round/Truck");
    Label1[1].Move(360, 900, 1500, 285);
    Text1[1].setMaxLength(2);
    Text1[1].Move(1980, 860, 600, 330);
    Label1[3].setBorderStyle(1);
    Label1[3].Move(360, 1440, 4500, 330);
    Label1[3].setVisible(false);
    Command1.setCaption("&Do It");
    Command1.Move(1080, 2040, 1400, 480);
    Command2.setCaption("E&xit");
    Command2.Move(2760, 2040, 1400, 480);

    // The two boxes share their handlers: Index 0 is the date, Index 1 the round.
    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress, [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

DelSales::~DelSales() = default;

void DelSales::Form_Load() {
    shared::Core& core = st_.core();
    std::string cartgst = "cartgst";
    // The file number is freed first, so that the open below finds it unused if it was still held.
    core.Files.close(kCartGstFile);
    shared::OpenWholeRecords(core, cartgst, kCartGstFile, 20);
    OpenTable(st_, "weekend", kWeekendSlot, "WEDATE", 13);
    shared::ReadConfig(st_.DataDir, st_.Config.Config1, st_.Config.Config2, st_.Config.Config3);
    // The contra accounts are numbered 1 to 5 in the configuration but kept at 0 to 4, which is
    // why DeleteSales subtracts 1 when it picks one.
    for (int n = 1; n <= 5; ++n)
        st_.ContraCodes[static_cast<std::size_t>(n - 1)] = st_.Config.Config1.ContraAcct(n);
    st_.ClosedDate = shared::ReadClosedDate(core, kWeekendSlot);
    // The weekend table was needed only for the closed period; its slot takes the creditors.
    if (xb::Table*& t = core.DbHandle[kWeekendSlot]) {
        xb::d4close(t);
        t = nullptr;
        core.IndexHandle[kWeekendSlot] = nullptr;
    }
    core.WeekRec = shared::ReadStoredWeek(core);
    OpenTable(st_, "customer", kCustSlot, "CODE", 1);
    OpenTable(st_, "product", kProductSlot, "CODE", 10);
    OpenTable(st_, "prdprice", kPriceSlot, "CODE", 11);
    OpenTable(st_, "invprod", kSalesSlot, "TCODE", 12);
    OpenTable(st_, "truck", kTruckSlot, "TRUCK", 16);
    if (st_.Config.Config1.LedgerOn() == "1") OpenTable(st_, "genled", kLedgerSlot, "CODE", 17);
    if (st_.Config.Config1.SummaryOn() == "1")
        OpenTable(st_, "summary", kSummarySlot, "DATE", 18);
    // The contract tables are opened only when contract pricing is in use. creditor takes the slot
    // that weekend has just left, so this has to come after the closed date is read.
    if (st_.ContractLevel != 0) {
        OpenTable(st_, "creditor", kCreditorSlot, "CODE", 23);
        OpenTable(st_, "contract", kContractSlot, "GROUP", 24);
    }
}

void DelSales::Form_QueryUnload(int& Cancel, int) {
    // The DoEvents in the customer walk lets a click on the close box through, so closing is
    // refused while Busy is not 0. The -1 still counts as busy in the other tests, and
    // Command1_Click sets 0 at its end.
    if (st_.Busy != 0) {
        st_.Busy = -1;
        Cancel = 1;
    }
}

void DelSales::Form_Unload(int&) {
    CloseAllTables(st_);
    st_.core().Files.close(kCartGstFile);
}

void DelSales::Text1_GotFocus(int Index) { SelectAll(Text1[Index]); }

void DelSales::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0 && KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        Text1[1].SetFocus();
    }
}

void DelSales::Text1_LostFocus(int Index) {
    if (Index == 0)
        Text1[0].setText(CheckDate(st_, Text1[0].Text()));
    else
        Text1[1].setText(shared::IntPadLeft(Text1[1].Text(), 2));
}

void DelSales::Command1_Click() {
    if (st_.Busy != 0) return;
    shared::Core& core = st_.core();
    core.FuncCode = 1;
    // The checks run in order and a later message replaces an earlier one, so with both boxes
    // empty the date's message is shown. The question is asked only when no check has failed.
    std::string msg;
    if (shared::ToInt(Text1[1].Text()) == 0) msg = "Must have Round Number";
    if (shared::Trim(Text1[0].Text()).empty())
        msg = "Invalid Date!";
    else if (!(DmyToYmd(Text1[0].Text()) > st_.ClosedDate))
        msg = "Period has been closed!";
    if (msg.empty() &&
        MsgBox("WARNING!!  You are about to delete ALL Sales for Round " + Text1[1].Text() +
                   " on " + Text1[0].Text() + "!" + "\r" + "Proceed ?",
               vbYesNo + vbDefaultButton2) != vbYes)
        msg = "User Terminated.";
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    // Sales lines, stock, trucks, balances, ledger and summary are rewritten: no other program
    // may save meanwhile.
    MaintenanceRun run(st_, *this);
    if (!run.Held()) return;
    const std::string d = DmyToYmd(Text1[0].Text());
    // A week closed on another PC since the check above counts.
    shared::ReadClosedDateAgain(core, st_.ClosedDate);
    if (!(d > st_.ClosedDate)) {
        // The run is ended before the message, so the lock is not held while the box waits for an
        // answer.
        run.End();
        MsgBox("Period has been closed!");
        return;
    }
    const std::string truck = Text1[1].Text();
    // Sets TransWeek, the week part of the key sought for each customer below.
    shared::SetWeekOf(core, d);
    st_.Busy = 1;
    Label1[3].setVisible(true);
    std::string refused;
    xb::Table* cust = core.DbHandle[kCustSlot];
    xb::Table* sales = core.DbHandle[kSalesSlot];
    if (cust && sales) {
        for (int rc = xb::d4top(cust); rc == 0 && refused.empty(); rc = xb::d4skip(cust, 1)) {
            // The record number is kept because DeleteSales seeks and updates in the customer
            // table too. Going back to it at the end of the step lets the skip carry on from this
            // customer.
            const long recNo = xb::d4recNoLow(cust);
            const std::string crec = shared::ReadRecord(core, kCustSlot);
            const std::string code = shared::FieldAt(crec, cu::CODE);
            // The key is customer, week and truck without a product, so it finds the first of the
            // customer's lines. Whether the day itself has a quantity is seen only in DeleteSales.
            if (SeekRecord(st_, code + core.TransWeek + truck, kSalesSlot) == 0 &&
                shared::FieldAt(core.RecStr, ip::CUSTCODE) == code &&
                shared::FieldAt(core.RecStr, ip::TRUCK) == truck) {
                // DeleteSales takes its customer from this member, so it must be set before the
                // call.
                CustRec_ = crec;
                Label1[3].setCaption(shared::FieldAt(crec, cu::NAME));
                DoEvents();
                try {
                    refused = DeleteSales();
                } catch (const shared::WriteFailed& e) {
                    refused = e.what();
                }
            }
            xb::d4goLow(cust, recNo, 0);
        }
    }
    // A refusal is always shown. The form stays silent only when Finish fails without a refusal
    // from the walk.
    const bool committed = run.Finish(refused) || !refused.empty();
    Label1[3].setVisible(false);
    st_.Busy = 0;
    if (!committed) return;
    MsgBox(refused.empty() ? "Operation Complete!" : refused);
}

// Takes the day's quantity out of each of the customer's lines for the week and truck, giving back
// stock and truck figures line by line, and sums the values. Balance, ledger and summary are then
// reversed once from the totals. Returns an empty string when all went well, otherwise the reason,
// which ends the walk.
std::string DelSales::DeleteSales() {
    shared::Core& core = st_.core();
    const shared::ConfigRecords& cfg = st_.Config;
    const std::string d = DmyToYmd(Text1[0].Text());
    const std::string t = Text1[1].Text();
    const std::string k = shared::FieldAt(CustRec_, cu::CODE);

    // 0 an ordinary customer; 1 a contract customer with its products' cost counted, 2 without.
    int mode = 0;
    int contra = 1;
    if (shared::FieldAt(CustRec_, cu::INVPERIOD) > "7") {
        mode = cfg.Config1.ContractCost() == "1" ? 1 : 2;
        contra = shared::ToInt(shared::FieldAt(CustRec_, cu::CONTRAACCT));
        // A contra number outside 1 to 5 falls back to 1, which keeps the index into ContraCodes
        // within 0 to 4.
        if (contra < 1 || contra > 5) contra = 1;
    }
    shared::SetWeekOf(core, d);
    const std::string week = core.TransWeek;
    // Sold quantities are corrected on the truck for the current week and the one before it only.
    // With the current week starting 20240311, a sale in the week of 20240304 uses kTruckPrevSold;
    // an older one leaves base at 0 and the truck alone.
    int base = 0;
    if (core.TransWeek == core.WeekRec.WeekStartDate)
        base = shared::kTruckSold;
    else if (core.TransWeek == AddDays(core.WeekRec.WeekStartDate, -7))
        base = shared::kTruckPrevSold;

    Pricing p(core, cfg, st_.ContractLevel);
    double balanceTotal = 0, taxTotal = 0, discTotal = 0, costTotal = 0;
    const std::string key = k + core.TransWeek + t;
    xb::Table* sales = core.DbHandle[kSalesSlot];
    int rc = SeekRecord(st_, key, kSalesSlot);
    // A result of 2 goes on as well, because after a line is freed the seek for its key no longer
    // finds it and stops at the line after. The comparison with key below decides whether that
    // line still belongs to this customer, week and truck.
    while (rc == 0 || rc == 2) {
        std::string line = shared::ReadRecord(core, kSalesSlot);
        if (shared::FieldAt(line, ip::CUSTCODE) + shared::FieldAt(line, ip::DATE) +
                shared::FieldAt(line, ip::TRUCK) !=
            key)
            break;
        LoadPricing(p, line, kSalesLine);
        const long q = shared::ToInt(shared::FieldAt(line, ip::QTY(core.DayNo)));
        if (q == 0) {
            rc = xb::d4skip(sales, 1);
            continue;
        }
        const long recNo = xb::d4recNoLow(sales);
        const std::string prod = shared::FieldAt(line, ip::PRODCODE);
        // Stock is adjusted by q and the truck's sold figure below by -q: a sale of 5 puts 5 back
        // on the product and takes 5 off the truck's sales.
        if (std::string e = keldra::AdjustQty(core, prod, q, kProductSlot); !e.empty()) return e;
        // DayNo counts from 1, so the first day of the week adds nothing: week 20240304 with DayNo
        // 3 gives 20240306.
        const std::string s = AddDays(core.TransWeek, core.DayNo - 1);
        double amount = 0, disc = 0, tax = 0;
        if (mode == 0 || mode == 1) {
            GetPrice(p, prod, s, kPriceSlot);
            // The result is text with four values of 8 characters, starting at columns 1, 9, 17
            // and 25: amount, discount, tax and cost.
            const std::string v = CalcSaleLine(p, q);
            amount = shared::FieldVal(v, 1);
            disc = shared::FieldVal(v, 9);
            tax = shared::FieldVal(v, 17);
            costTotal += shared::FieldVal(v, 25);
        }
        // In mode 1 the ordinary price was worked out only for its cost, and the contract's amount
        // and tax replace the rest here. In mode 2 this is the only valuation, so costTotal stays
        // 0.
        if (mode == 1 || mode == 2) {
            // The period is narrowed to the one day, so the contract value covers only the sale
            // being deleted. The answer comes back in core.RecStr, which is why the sales line is
            // held in its own variable.
            p.PeriodFrom = p.PeriodTo = s;
            GetContractVal(p, line);
            amount = shared::FieldVal(core.RecStr, 1);
            tax = shared::FieldVal(core.RecStr, 9);
            disc = 0;
        }
        balanceTotal += amount - disc + tax;
        taxTotal += tax;
        discTotal += disc;
        if (base != 0)
            if (std::string e = keldra::AdjustTruck(core, t + prod, -q, kTruckSlot, base); !e.empty())
                return e;
        shared::PutField(line, ip::QTY(core.DayNo), "");
        // The line is freed only when the quantities of all its days are blank. If another day
        // still has one, just this day's field is emptied and the line keeps its key.
        const bool freed = shared::Trim(line.substr(static_cast<std::size_t>(ip::QTY.first - 1),
                                                     static_cast<std::size_t>(ip::QTY.end() -
                                                                              ip::QTY.first + 1)))
                               .empty();
        // Only the twelve characters after the first are overwritten, which takes the line out of
        // the customer's key; its length and the other fields stay as they were.
        if (freed) line.replace(1, 12, "000000000000");
        core.RecStr = line;
        if (WriteRecord(st_, kSalesSlot, static_cast<std::int32_t>(recNo)) != 0)
            return "Could not write to the invprod table!";
        // A freed line has left the key order: the next line is found by its key again.
        rc = freed ? SeekRecord(st_, key + prod, kSalesSlot) : xb::d4skip(sales, 1);
    }
    // Summing doubles leaves tiny remainders, so the totals are rounded to cents before they are
    // compared with 0.
    balanceTotal = shared::RoundCents(balanceTotal);
    taxTotal = shared::RoundCents(taxTotal);
    discTotal = shared::RoundCents(discTotal);
    costTotal = shared::RoundCents(costTotal);
    // A sale worth nothing may still have had a cost: the ledger and summary are reversed
    // whenever any total is not 0, the balance only when its total is not 0.
    if (balanceTotal == 0 && taxTotal == 0 && discTotal == 0 && costTotal == 0) return "";
    // A contract customer's sales are owed by its contra account, so the balance is reduced there
    // and not on the customer itself.
    const std::string account =
        mode != 0 ? st_.ContraCodes[static_cast<std::size_t>(contra - 1)] : k;
    if (balanceTotal != 0)
        if (std::string e = keldra::ReduceCustBal(core, account, balanceTotal, kCustSlot); !e.empty())
            return e;
    // The ledger took the day in its own month, a contract customer's in its week's.
    const std::string ledgerDmy = shared::YmdToDmy(shared::SaleLedgerDate(week, d, mode != 0));
    if (std::string e = keldra::UpDateGl(core, cfg, -balanceTotal, -taxTotal, costTotal, ledgerDmy);
        !e.empty())
        return e;
    if (cfg.Config1.SummaryOn() != "1") return "";
    // The cost of a contract sale is reversed in the ledger above but kept out of the summary, so
    // it is cleared only at this point.
    if (mode != 0) costTotal = 0;
    // The round is that of the account charged, which for a contract customer is the contra
    // account. Two spaces keep the key's width if the account is not found.
    const std::string round =
        SeekRecord(st_, account, kCustSlot) == 0 ? shared::FieldAt(core.RecStr, cu::ROUNDNO(1))
                                                  : std::string(2, ' ');
    // The first value comes out as the sale before discount and tax, negated. With amount 100,
    // discount 10 and tax 9 the balance total is 99, and 9 - 99 - 10 gives -100.
    const double values[] = {taxTotal - balanceTotal - discTotal, -costTotal, -taxTotal,
                             -discTotal};
    for (double v : values)
        if (!MoneyFits(v, kAmountW)) return TooLarge("summary", v);
    // Rounding comes first, because a value such as -0.004 becomes a negative zero only by being
    // rounded, and NoNegativeZero then clears it.
    auto money = [](double v) { return FormatMoney(NoNegativeZero(shared::RoundCents(v)), kAmountW); };
    const std::string blank(kAmountW, ' ');
    // Nine columns of 8 characters, in the summary's order. The blanks hold the places of amounts
    // this deletion does not change, among them the seventh, where the deletion of payments puts
    // its figure.
    const std::string amounts = money(values[0]) + money(values[1]) + blank + blank +
                                money(values[2]) + money(values[3]) + blank + blank + blank;
    return keldra::UpdateSummary(core, kSummarySlot, d + round, amounts);
}

void DelSales::Command2_Click() {
    // Exit does nothing during a run, since the click can arrive through DoEvents while
    // DeleteSales still has customers to come.
    if (st_.Busy == 0) Unload();
}

}  // namespace keldra
