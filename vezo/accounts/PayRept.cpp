// The payments, banking and overdue accounts report: the header of each kind, the payments walk
// over cpayment by date or by customer with the cheque details of paydet, the type totals, and
// the overdue walk over every customer with the step back to its last payment before From.
#include "platform/forms/Runtime.h"
#include "vezo/accounts/PayRept.h"

#include <array>
#include <cerrno>

#include "platform/forms/Constants.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::FormatMoney;
namespace cp = shared::schema::cpayment;
namespace pd = shared::schema::paydet;
namespace cu = shared::schema::customer;

namespace {
constexpr int kReportNo = 5;
// These numbers index core.DbHandle and the ones below index core.TagHandle, so they must agree
// with what OpenPayReptTables puts there. That function also takes tag numbers 20 and 21 as
// literals, which a new tag must avoid.
constexpr int kCust = 1, kPay = 6, kPayInv = 10, kPayDet = 11;
constexpr int kCodeTag = 1, kNameTag = 2, kPayCustTag = 16, kPayDateTag = 17;
// The mask is compared for equality: Cheque alone gives 2 and selects the cheque list, while Cash
// with Cheque gives 3 and keeps the list with one column per type.
constexpr unsigned kChequeOnly = 1u << 1;

xb::Table* Db(State& s, int slot) {
    return s.core.DbHandle[static_cast<std::size_t>(slot)];
}
// The selected tag decides how later seeks and skips on that table run, so a walk calls this
// before SeekRecord with a key built for that tag.
void Select(State& s, int slot, int tagSlot) {
    xb::d4tagSelect(Db(s, slot), s.core.TagHandle[static_cast<std::size_t>(tagSlot)]);
}
// The shift binds tighter than the mask. With types 0x0B (bits 0, 1 and 3), i = 3 gives true and i
// = 2 gives false. Callers keep i between 0 and 6; PaymentsWalk tests a stored type for that range
// before asking.
bool Chosen(unsigned types, int i) {
    return (types >> i & 1u) != 0;
}
// PayTypeName is read one place up: type 0 has its name in element 1 and type 6 in element 7.
const std::string& TypeName(const State& s, int i) {
    return s.PayTypeName[static_cast<std::size_t>(i + 1)];
}
// The customer text of a record: code, two blanks and name.
std::string CustText(std::string_view rec) {
    // The name is padded and then cut, so it takes exactly 25 places. With a four-character code
    // the text is 31 wide, which the column sums in PaymentsWalk rely on, and its first four
    // characters serve there as the seek key.
    return FieldAt(rec, cu::CODE) + "  " +
           shared::PadRight(shared::ReportText(FieldAt(rec, cu::NAME)), 25).substr(0, 25);
}
// Banking takes the cheque layout whatever types are ticked; a payments run takes it when Cheque
// is the sole type. PayReptHeading makes the same choice for its columns, so the two must change
// together.
bool ChequeForm(const PayReptChoice& c) {
    return c.kind == PayKind::Banking || c.types == kChequeOnly;
}
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The lines of bankdep.dat (any letter case), line ends taken off; none when it is missing or
// is not a regular file (opened without waiting), and none, told, when it is larger than what a
// year of work writes (refused before it is read).
std::vector<std::string> BankLines(State& s) {
    std::vector<std::string> out;
    os::FileTable files;
    try {
        files.open(1, os::resolve(s.core.DataDir, "bankdep.dat"), os::OpenFor::Input,
                   os::Holds::Work);
        for (std::string line; files.lineInput(1, line);) out.push_back(line);
    } catch (const os::Error& e) {
        // Lines read before the error are dropped, so the report has the whole file or none of it.
        // Errors other than EFBIG pass silently, and the report goes on without the lines.
        out.clear();
        if (e.err() == EFBIG)
            forms::MsgBox(s.core.Rt,
                          "The bank details file " + e.path() + " cannot be read (" +
                              os::errorText(e.err()) + "): the report is made without its lines.",
                          forms::vbExclamation);
    }
    return out;
}

// The cheque part of a line from the payment's details (64 blanks without any): the seven-digit
// number, or six characters with the drawer taking column 64 as its twentieth.
std::string ChequePart(std::string_view det, bool banking) {
    // Both branches come out equally long, which keeps the columns straight. For banking the first
    // is 6+1+1+15+1+15+1+19+1 = 60 and the second 6+2+15+1+15+1+20 = 60; the cheque list gets one
    // blank more in each, 61.
    const auto text = [&](shared::schema::Col col) {
        return shared::PadRight(shared::ReportText(FieldAt(det, col)), col.len)
            .substr(0, static_cast<std::size_t>(col.len));
    };
    const std::string no7 = FieldAt(det, pd::CHEQUENO7);
    const std::string head = text(pd::BANK) + " " + text(pd::BRANCH) + " ";
    // A digit in CHEQUENO7 means column 64 holds the last figure of the cheque number. Otherwise
    // the drawer is read 20 long from column 45, so it takes in that same column.
    if (IsDigit(no7[0]))
        return FieldAt(det, pd::CHEQUENO) + no7 + (banking ? " " : "  ") + head + text(pd::DRAWER) +
               " ";
    return FieldAt(det, pd::CHEQUENO) + (banking ? "  " : "   ") + head +
           shared::PadRight(shared::ReportText(FieldAt(det, 45, 20)), 20).substr(0, 20);
}

// For each customer the payments are sought by code and From date. A payment of that customer on
// or after From drops the customer; otherwise the record just before the place found is the last
// earlier payment, if it belongs to the same customer.
void OverdueWalk(State& s, const PayReptChoice& c, std::vector<std::string>& out) {
    shared::Core& core = s.core;
    Select(s, kPay, kPayCustTag);
    xb::Table* cust = Db(s, kCust);
    xb::Table* pay = Db(s, kPay);
    for (int rc = xb::d4top(cust); rc == 0 && !xb::d4eof(cust); rc = xb::d4skip(cust, 1)) {
        const std::string rec = shared::ReadRecord(core, kCust);
        // CustRec is set before the filters, so after the walk it holds the last customer read,
        // listed or not.
        s.CustRec = rec;
        if (c.round != 0 && shared::ToInt(FieldAt(rec, cu::ROUNDNO(1))) != c.round) continue;
        if (shared::ToInt(FieldAt(rec, cu::SUSPENDED)) != 0) continue;
        const std::string code = FieldAt(rec, cu::CODE);
        // Result 0 is an exact hit, a payment on the From date itself. Result 2 leaves the table
        // on the next higher key, which counts as a later payment only while it still has this
        // code.
        const int found = shared::SeekRecord(core, code + c.from, kPay);
        if (found == 0 || (found == 2 && !xb::d4eof(pay) &&
                           FieldAt(shared::ReadRecord(core, kPay), cp::CUSTCODE) == code))
            continue;
        // With payments 0012/20240115 and 0013/20240210, code 0012 and From 20240301 land on the
        // 0013 record, and one step back gives 20240115. Past the end of the table there is no
        // record to step back from, so the last one is taken.
        const int back = xb::d4eof(pay) ? xb::d4bottom(pay) : xb::d4skip(pay, -1);
        std::string last(10, ' ');
        double amount = 0;
        // A step that falls off the top, or onto another customer, leaves the date blank and the
        // amount 0. The customer is listed all the same, as one without an earlier payment.
        if (back == 0 && !xb::d4bof(pay)) {
            const std::string p = shared::ReadRecord(core, kPay);
            if (FieldAt(p, cp::CUSTCODE) == code) {
                last = shared::YmdToDmy(FieldAt(p, cp::DATE));
                amount = shared::NumVal(FieldAt(p, cp::PAYAMOUNT));
            }
        }
        out.push_back(" " + CustText(rec) + "  " + last + FormatMoney(amount, 12) + "  " +
                      FieldAt(rec, cu::BALANCE));
    }
}

// Seeks the first payment at or after From, walks on in tag order until a record passes the end of
// the range, filters, and adds each listed payment to its type's total. The totals therefore cover
// the listed payments and not everything in the range.
void PaymentsWalk(State& s, const PayReptChoice& c, std::vector<std::string>& out,
                  const std::function<void(const std::string&)>& progress) {
    shared::Core& core = s.core;
    const bool banking = c.kind == PayKind::Banking;
    const bool chequeForm = ChequeForm(c);
    const bool byCustomer = !c.custText.empty();
    std::array<double, 7> total{};
    int cheques = 0;
    if (c.bankDetails)
        for (const std::string& line : BankLines(s))
            out.push_back("# 5" + shared::ReportText(line));
    // The tag must match the key sought below: code and date for one customer, the date alone for
    // all. With the wrong tag the breaks in the loop would end the walk too early.
    Select(s, kPay, byCustomer ? kPayCustTag : kPayDateTag);
    Select(s, kCust, kCodeTag);
    const std::string code = byCustomer ? c.custText.substr(0, 4) : std::string();
    xb::Table* pay = Db(s, kPay);
    std::string custText = c.custText;
    // Both an exact hit (0) and the next higher key (2) start the walk, since there need be no
    // payment on the From date itself.
    for (int rc = shared::SeekRecord(core, code + c.from, kPay);
         (rc == 0 || rc == 2) && !xb::d4eof(pay); rc = xb::d4skip(pay, 1)) {
        // The payment is kept in its own string because the customer and cheque seeks below
        // overwrite core.RecStr.
        const std::string p = shared::ReadRecord(core, kPay);
        core.RecStr = p;
        // Dates are compared as yyyymmdd text, where text order is date order. A payment on the To
        // date is still listed.
        if (FieldAt(p, cp::DATE) > c.to) break;
        if (byCustomer && FieldAt(p, cp::CUSTCODE) != code) break;
        std::string custRec;
        // For a chosen customer custRec stays empty. The round test below would read it, so a
        // caller that sets custText must leave round at 0, as Command1_Click does.
        if (!byCustomer) {
            // A payment whose customer is not on file is given a blank record of 400 characters,
            // so it can still be printed, with blanks for code and name.
            custRec = shared::SeekRecord(core, FieldAt(p, cp::CUSTCODE), kCust) == 0
                          ? core.RecStr
                          : std::string(400, ' ');
            custText = CustText(custRec);
        }
        s.CustRec = custText;
        const int type = shared::ToInt(FieldAt(p, cp::PAYTYPE));
        // Banking skips the type choice. The range test comes first so that Chosen gets a valid
        // bit number.
        if (!banking && (type < 0 || type > 6 || !Chosen(c.types, type))) continue;
        if (c.round != 0 && shared::ToInt(FieldAt(custRec, cu::ROUNDNO(1))) != c.round) continue;
        const std::string ref = FieldAt(p, cp::PAYREF);
        if (!c.ref.empty() && ref != c.ref) continue;
        if (c.unreferencedOnly && !shared::Trim(ref).empty()) continue;

        const double amount = shared::NumVal(FieldAt(p, cp::PAYAMOUNT));
        if (type == 1) ++cheques;
        // The range is tested again because banking lets a payment through whatever its type, and
        // a type outside 0 to 6 would index past the array.
        if (type >= 0 && type <= 6) total[static_cast<std::size_t>(type)] += amount;
        const std::string date = shared::YmdToDmy(FieldAt(p, cp::DATE));
        const std::string prefix = " " + date + "  " + custText;
        std::string line;
        if (!chequeForm) {
            // The width adds up as 1 blank, 10 for the date, 2 blanks, 31 for the customer, 1
            // blank and 6 for the receipt number: 51. The totals line starts its amounts at the
            // same place.
            line = shared::PadRight(prefix + " " + FieldAt(p, cp::RECEIPTNO), 51);
            // One blank column of 10 goes in for each chosen type below this one. With types 0, 1
            // and 3 chosen, a type 3 payment skips two columns and its amount starts after 71
            // characters.
            for (int i = 0; i < type; ++i)
                if (Chosen(c.types, i)) line += std::string(10, ' ');
            line += FormatMoney(amount, 10);
        } else {
            // Blanks stand in when the payment is no cheque or has no details on file, so
            // ChequePart still fills its columns. The type is tested first, which spares the seek
            // for other payments.
            std::string det(pd::kWidth, ' ');
            if (type == 1 && shared::SeekRecord(core, FieldAt(p, cp::PAYNUM), kPayDet) == 0)
                det = core.RecStr;
            if (banking) {
                // The amount sits in one of three columns of 11: cash after 0 blanks, other after
                // 11, cheques after 22. The blanks behind it make up the rest, so the three
                // columns take 33 characters for any type.
                const std::size_t k = type == 0 ? 0 : type == 1 ? 22 : 11;
                line = " " + date + " " + custText.substr(0, 4) + " " + std::string(k, ' ') +
                       FormatMoney(amount, 11) + std::string(22 - k, ' ') + " ";
            } else {
                line = prefix + FormatMoney(amount, 12) + "    ";
            }
            line += ChequePart(det, banking);
        }
        out.push_back(line);
        // The callback is optional, and an empty std::function would throw when called.
        if (progress) progress(custText);
    }

    out.push_back("# 1" + std::string(225, '-'));
    const auto T = [&](int i) { return total[static_cast<std::size_t>(i)]; };
    if (banking) {
        const double other = T(2) + T(3) + T(4);
        out.push_back(" Totals" + std::string(10, ' ') + FormatMoney(T(0), 11) +
                      FormatMoney(other, 11) + FormatMoney(T(1), 11) + " Cash+Cheq" +
                      std::string(7, ' ') + FormatMoney(T(0) + T(1), 11) + " Grand Tot" +
                      std::string(7, ' ') + FormatMoney(T(0) + T(1) + other, 11));
    } else if (chequeForm) {
        out.push_back("   Total  " + std::string(34, ' ') + FormatMoney(T(1), 12));
    } else {
        // 10 + 41 = 51 characters, the width of the text before the amounts in the payment lines,
        // so each total stands under its own column.
        std::string line = "  Totals  " + std::string(41, ' ');
        double sum = 0;
        for (int i = 0; i < 7; ++i)
            if (Chosen(c.types, i)) {
                line += FormatMoney(T(i), 10);
                sum += T(i);
            }
        out.push_back(line);
        out.push_back("# 5 Grand Total   $" + shared::LTrim(FormatMoney(sum, 12)));
    }
    if (cheques > 0) out.push_back("# 5Total Cheques = " + std::to_string(cheques));
}
}  // namespace

bool CustomerChosen(std::string_view codeBox) {
    // The code is compared in padded form because F2 or the button may reach here with the box as
    // typed. Padding it as Text4_LostFocus does gives the same verdict either way.
    return !shared::Trim(codeBox).empty() && shared::PadCode(codeBox, 4) != "0000";
}

void OpenPayReptTables(State& s) {
    shared::Core& c = s.core;
    shared::OpenTable(c, "customer", kCust, "CODE", kCodeTag);
    // OpenTable registers one tag per table. The second is looked up on the open handle, so this
    // has to follow the OpenTable call for the same slot.
    c.TagHandle[kNameTag] = xb::d4tag(Db(s, kCust), "NAME");
    shared::OpenTable(c, "cpayment", kPay, "CUST", kPayCustTag);
    c.TagHandle[kPayDateTag] = xb::d4tag(Db(s, kPay), "DATE");
    shared::OpenTable(c, "payinv", kPayInv, "PAYNUM", 20);
    shared::OpenTable(c, "paydet", kPayDet, "PAYNUM", 21);
}

PayReptHeader PayReptHeading(const State& s, const PayReptChoice& c) {
    PayReptHeader h;
    std::string types;
    if (c.kind != PayKind::Overdue) {
        types = " Payment Type(s) ";
        for (int i = 0; i < 7; ++i)
            if (Chosen(c.types, i)) types += ": " + TypeName(s, i);
    }
    std::string sel = c.ref.empty() ? "" : "Reference " + c.ref + "  ";
    sel += c.round != 0 ? "Round " + c.roundText + " ONLY." : "All Rounds.";
    h.heading1 = "#5 " + c.custText + "   " + types + "  " + sel;
    const std::string range = " Report from " + c.fromText + " to " + c.toText + ".";
    switch (c.kind) {
        case PayKind::Overdue:
            h.fontCode = 8;
            h.layout = " 8 82  231 3510 48 9 60 9 71 9";
            h.title = "Overdue Payments : No payments from " + c.fromText + ".";
            h.heading2 =
                " Customer" + std::string(23, ' ') + "  Last Paymt    Amount      Balance   ";
            break;
        case PayKind::Banking:
            h.layout = " 7122  210 13 4 1910 3010 4110 52 7 6015 7615 9120";
            h.title = " Banking" + range;
            h.heading2 =
                " Date       Code       Cash    Other      Cheque   Number  Bank           Branch  "
                "        Drawer            ";
            break;
        case PayKind::Payments:
            h.title = " Payments" + range;
            if (c.types == kChequeOnly) {
                h.layout = " 7130  210 1331 4710 61 7 6915 851510120";
                h.heading2 = " Date        Customer" + std::string(23, ' ') +
                             "     Amount     Number     Bank           Branch        Drawer      ";
            } else {
                h.layout = " 7126  210 1331 46 6 5210 6210 7210 8210 92101021011210";
                h.heading2 = " Date        Customer" + std::string(24, ' ') + "Rec No";
                // Each name takes 1 + 9 = 10 places, the width of an amount column in
                // PaymentsWalk. The text up to "Rec No" is 51 characters, so the first name stands
                // over the first amount.
                for (int i = 0; i < 7; ++i)
                    if (Chosen(c.types, i)) h.heading2 += " " + shared::PadRight(TypeName(s, i), 9);
            }
            break;
    }
    return h;
}

// The lines are collected and returned, not printed here. The overdue walk takes no progress
// callback, so the caller sees nothing move during that kind of run.
std::vector<std::string> PayReptLines(State& s, const PayReptChoice& c,
                                      const std::function<void(const std::string&)>& progress) {
    std::vector<std::string> out;
    if (c.kind == PayKind::Overdue)
        OverdueWalk(s, c, out);
    else
        PaymentsWalk(s, c, out, progress);
    return out;
}

PayRept::PayRept(State& s) : Form(s.core.Rt, "PayRept"), Run(s, *this, kReportNo), s_(s) {
    setCaption("Payments / Banking");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    Move(0, 0, 9000, 6300);

    const char* labels[] = {"Round", "Customer", "Code",     "Payment Type(s)",
                            "From",  "to",       "Reference"};
    for (int i = 0; i < 7; ++i) Label1[i].setCaption(labels[i]);
    Label1[0].Move(240, 240, 900, 255);
    Text1.setMaxLength(2);
    Text1.Move(1200, 180, 495, 315);
    Label1[2].Move(240, 660, 735, 255);
    Label1[1].Move(1080, 660, 1500, 255);
    Text4.setMaxLength(4);
    Text4.setFontName("Courier New");
    Text4.Move(240, 930, 735, 315);
    Text5.setMaxLength(25);
    Text5.setFontName("Courier New");
    Text5.Move(1080, 930, 3300, 315);
    Label1[4].Move(240, 1500, 600, 255);
    Text2.setMaxLength(10);
    Text2.Move(900, 1440, 1455, 315);
    Label1[5].Move(2520, 1500, 400, 255);
    Text3.setMaxLength(10);
    Text3.Move(3000, 1440, 1455, 315);
    Label1[6].Move(240, 1980, 1000, 255);
    Text6.setMaxLength(1);
    Text6.Move(1320, 1920, 375, 315);
    Check2.setCaption("Show Non Referenced Only");
    Check2.setToolTipText("Will list payments where NO reference was entered.");
    Check2.Move(240, 2400, 4200, 285);
    Check1.setCaption("Show Bank Details");
    Check1.Move(240, 2760, 4200, 285);
    List2.setFontName("Courier New");
    List2.Move(1080, 1260, 4800, 1800);
    List2.setVisible(false);
    Label1[3].Move(4800, 240, 2400, 255);
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.Move(4800, 540, 2400, 1900);

    Frame1.setCaption("Report Type");
    Frame1.Move(240, 3180, 3000, 1335);
    OptionButton* kinds[] = {&Option9, &Option10, &Option1};
    const char* kindNames[] = {"Payments", "Banking", "Overdue Accounts"};
    for (int i = 0; i < 3; ++i) {
        // Each button is put into its frame before it is moved, as positions count from the
        // container. The frames also make two separate option groups, so choosing the output
        // leaves the report type alone.
        kinds[i]->setCaption(kindNames[i]);
        kinds[i]->setContainer(&Frame1);
        kinds[i]->Move(120, 240 + i * 330, 2700, 285);
    }
    Option1.setToolTipText("Customers with No Payments since 'From' date");
    Frame2.setCaption("Output");
    Frame2.Move(3480, 3180, 2400, 975);
    Option4.setCaption("Screen");
    Option5.setCaption("Printer");
    Option4.setContainer(&Frame2);
    Option5.setContainer(&Frame2);
    Option4.Move(120, 240, 2100, 285);
    Option5.Move(120, 570, 2100, 285);
    ProcessMsg.setBackColor(0x00FFFF);
    ProcessMsg.Move(240, 4680, 8400, 255);
    ProcessMsg.setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + i * 2160, 5100, 1995, 435);
    }

    const auto selectAll = [](TextBox& t) {
        t.setSelStart(0);
        t.setSelLength(static_cast<int>(t.Text().size()));
    };
    Text1.KeyPress = [this](int& k) {
        if (s_.cfg.Config1.CodeSearchFirst() == "1")
            EnterMovesTo(k, Text4);
        else
            EnterMovesTo(k, Text5);
    };
    Text4.KeyPress = [this](int& k) { EnterMovesTo(k, Text2); };
    Text4.LostFocus = [this] { Text4_LostFocus(); };
    Text5.KeyPress = [this](int& k) { EnterMovesTo(k, Text2); };
    Text5.Change = [this] {
        // State 3 marks a text set by the program. Without the test, filling in the name from a
        // code or a pick would start the search again and reopen the list.
        if (s_.SearchState != 3) SearchCustName(s_, Text5.Text(), List2, 2);
    };
    Text5.LostFocus = [this] { List2.setVisible(false); };
    List2.Click = [this] { PickFromList2(); };
    List2.ItemCheck = [this](int) { PickFromList2(); };
    Text2.GotFocus = [this, selectAll] { selectAll(Text2); };
    Text3.GotFocus = [this, selectAll] { selectAll(Text3); };
    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Text3); };
    Text3.KeyPress = [this](int& k) { EnterMovesTo(k, Command1); };
    Text2.LostFocus = [this] { Text2.setText(shared::CheckDate(s_.core, Text2.Text())); };
    Text3.LostFocus = [this] { Text3.setText(shared::CheckDate(s_.core, Text3.Text())); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option4.Value()); };
    Command3.Click = [this] { Unload(); };
}

void PayRept::Form_Load() {
    s_.FormActive = 1;
    s_.core.BlankDateOk = 0;
    OpenPayReptTables(s_);
    // The rows are added in type order, so row i is payment type i. Command1_Click turns the
    // selected rows into the mask on that basis, and sorting or regrouping the list would break
    // it.
    for (int i = 0; i < 7; ++i) {
        List1.AddItem(TypeName(s_, i));
        List1.setSelected(i, true);
    }
    List1.setListIndex(0);
    Option9.setValue(true);
    Option4.setValue(true);
}

void PayRept::Form_Unload(int& /*Cancel*/) {
    s_.FormActive = 0;
    CloseTables(s_);
}

void PayRept::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == vbKeyF1) {
        KeyCode = 0;
        s_.OpenForm("CustSrch");
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The focused box was never left: normalise it as leaving would.
        for (TextBox* t : {&Text4, &Text2, &Text3}) LeaveFocused(*t, t->LostFocus);
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void PayRept::Text4_LostFocus() {
    shared::Core& c = s_.core;
    const std::string code = shared::PadCode(Text4.Text(), 4);
    s_.SearchState = 3;
    Text4.setText(code);
    if (code == "0000") {
        Text5.setText("All Customers");
    } else {
        Select(s_, kCust, kCodeTag);
        // A code not on file leaves the name box as it was; Command1_Click looks the code up again
        // and refuses it.
        if (shared::SeekRecord(c, code, kCust) == 0) Text5.setText(FieldAt(c.RecStr, cu::NAME));
    }
    s_.SearchState = 0;
}

void PayRept::PickFromList2() {
    if (List2.ListIndex() < 0) return;
    // A match row holds the name in 25 characters, two blanks and the code. Padding to 31 keeps
    // substr(27, 4) from throwing on a short row.
    const std::string line = shared::PadRight(List2.List(List2.ListIndex()), 31);
    s_.SearchState = 3;
    Text5.setText(line.substr(0, 25));
    Text4.setText(line.substr(27, 4));
    s_.SearchState = 0;
    Text2.SetFocus();
    List2.setVisible(false);
}

void PayRept::Command1_Click() {
    shared::Core& c = s_.core;
    PayReptChoice ch;
    std::string msg;
    // Each later check overwrites msg, so with several faults the user sees the last one found.
    // Nothing has been started at this point, so returning leaves no half-made report.
    if (shared::RTrim(Text2.Text()).empty() || shared::RTrim(Text3.Text()).empty())
        msg = "You must specify a Valid Date!";
    // A code of letters names a customer too: only a blank or "0000" box means all customers.
    if (CustomerChosen(Text4.Text())) {
        Select(s_, kCust, kCodeTag);
        if (shared::SeekRecord(c, shared::PadCode(Text4.Text(), 4), kCust) != 0)
            msg = "Customer Not Found!";
        else
            ch.custText = CustText(c.RecStr);
    }
    if (List1.SelCount() == 0) msg = "You must specify at least one payment type!";
    ch.kind = Option10.Value()  ? PayKind::Banking
              : Option1.Value() ? PayKind::Overdue
                                : PayKind::Payments;
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    ch.types = 0;
    for (int i = 0; i < 7 && i < List1.ListCount(); ++i)
        if (List1.Selected(i)) ch.types |= 1u << i;
    // The lambda completes the choices as well as building the heading. ch is ready for
    // PayReptLines only after it has run, so these assignments cannot move below the walk.
    const PayReptHeader h = [&] {
        ch.fromText = Text2.Text();
        ch.toText = Text3.Text();
        ch.from = shared::DmyToYmd(ch.fromText);
        ch.to = shared::DmyToYmd(ch.toText);
        ch.ref = shared::Trim(Text6.Text());
        // A chosen customer overrides the round box. PaymentsWalk reads no customer record in that
        // case and could not test the round.
        ch.round = ch.custText.empty() ? shared::ToInt(Text1.Text()) : 0;
        ch.roundText = Text1.Text();
        ch.unreferencedOnly = Check2.Value() == vbChecked;
        ch.bankDetails = Check1.Value() == vbChecked;
        return PayReptHeading(s_, ch);
    }();
    if (!Run.Begin(h.fontCode, ReportRun::Mark::NotBusy)) return;
    s_.PeriodFrom = ch.from;
    s_.PeriodTo = ch.to;
    ProcessMsg.setVisible(true);
    Run.Header(h.layout, h.title, h.heading1, h.heading2);
    // The vector is complete before the first line is printed, so the progress label changes while
    // the tables are read and not during printing.
    for (const std::string& line : PayReptLines(
             s_, ch, [&](const std::string& cust) { ProcessMsg.setCaption("Processing " + cust); }))
        Run.Print(line);
    Run.Finish();
    ProcessMsg.setVisible(false);
    Command2.SetFocus();
}

}  // namespace vezo
