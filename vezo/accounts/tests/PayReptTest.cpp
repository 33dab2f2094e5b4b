// The payments, banking and overdue accounts report: payment lines in the column of their type
// with type and grand totals, the cheque list with seven- and six-digit cheque numbers, banking
// of every type with the office's bank lines, the selections by reference, round and customer,
// the overdue walk with its step back, and through the form the checks, the customer box and
// the printout from the reports menu.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/print/Recording.h"
#include "shared/records/RecordFields.h"
#include "shared/reports/Printing.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Forms.h"
#include "vezo/accounts/PayRept.h"
#include "vezo/accounts/tests/SeptemberFolder.h"
#include "vezo/core/Reports.h"
#include "vezo/core/tests/Fixture.h"

namespace {

using fixture::Rec;
using shared::FormatMoney;
using shared::PadRight;
using vezo::PayKind;

// The numbers given to Rec are columns counted from 1. The round takes two places, hence " 1", and
// the fixed 123.45 in column 363 is the amount that closes each overdue line.
std::string Cust(const std::string& code, const std::string& name, const std::string& round,
                 const std::string& susp = "0") {
    return Rec(shared::schema::customer::kWidth,
               {{2, code}, {6, name}, {31, round}, {352, susp}, {363, "    123.45"}});
}
// The stored type counts from 0 while PayTypeName counts from 1, so type 0 is Cash and type 3 is
// Credit Card. The payment number in column 23 is the link to the paydet record; the receipt
// number in column 31 is separate text, "R2" for payment 2.
std::string Pay(const std::string& code, const std::string& date, double amount, int type, int num,
                const std::string& ref = " ") {
    const std::string n = std::to_string(num);
    return Rec(shared::schema::cpayment::kWidth, {{2, code},
                                                  {6, date},
                                                  {14, FormatMoney(amount, 8)},
                                                  {22, std::to_string(type)},
                                                  {23, shared::PadLeft(n, 7)},
                                                  {30, ref},
                                                  {31, PadRight("R" + n, 6)}});
}
// A cheque number is split: six digits in column 9 and a seventh, if there is one, in column 64.
// The drawer starts in column 45, so its 20th character falls in column 64 as well. With "1234567"
// that column holds the 7; with "123456" nothing is put there and a 20-character drawer keeps its
// last letter.
std::string Det(int num, const std::string& cheque, const std::string& drawer) {
    return Rec(shared::schema::paydet::kWidth, {{2, shared::PadLeft(std::to_string(num), 7)},
                                                {9, cheque.substr(0, 6)},
                                                {15, "WESTPAC"},
                                                {30, "TOWN"},
                                                {45, drawer},
                                                {64, cheque.size() > 6 ? cheque.substr(6) : ""}});
}
// 31 characters in all: four of code, two blanks and 25 of name. The customer selection takes the
// same text.
std::string Who(const std::string& code, const std::string& name) {
    return code + "  " + PadRight(name, 25);
}

// Tests reach the report in two ways: Run calls the line builder directly and gets the body
// without headings, while the form tests read the finished file through Lines, headings included.
class PayReptTest : public accfix::SeptemberFolder {
  protected:
    void SetUp() override {
        StartSeptember("20240912");
        // The same number stands in the name of the report file that Lines reads, report5AB.fil.
        core().ReportNo = 5;
        const char* types[] = {"",     "Cash",      "Cheque",     "Direct Deposit", "Credit Card",
                               "BPAY", "Free Vezo", "Unspecified"};
        // Index 0 is not filled; names 1 to 7 belong to the stored types 0 to 6.
        for (int i = 1; i <= 7; ++i) s().PayTypeName[static_cast<std::size_t>(i)] = types[i];
        // Each customer serves a case: 0001 and 0002 differ in round, 0003 is suspended, 0004 has
        // no payment, and 0009 has the highest code, so that its payment is last in code order.
        Table("customer", {Cust("0001", "A CAFE", " 1"), Cust("0002", "B SHOP", " 2"),
                           Cust("0003", "C SUSPENDED", " 1", "1"),
                           Cust("0004", "D NO PAYMENT", " 1"), Cust("0009", "E LAST", " 1")});
        // September: cash, cheques, a direct deposit, a BPAY, a Free Vezo, a credit card and an
        // unspecified payment of a customer who is missing (0008); August: older payments.
        Table("cpayment",
              {Pay("0001", "20240902", 10, 0, 1), Pay("0002", "20240903", 20, 1, 2, "H"),
               Pay("0001", "20240904", 30, 1, 3), Pay("0002", "20240905", 5, 2, 4),
               Pay("0001", "20240906", 7, 4, 5), Pay("0002", "20240909", 2, 5, 6),
               Pay("0008", "20240910", 1, 6, 7), Pay("0002", "20240910", 3, 3, 9),
               Pay("0001", "20240801", 4, 0, 8), Pay("0003", "20240801", 6, 0, 10),
               Pay("0009", "20240820", 8, 0, 11)});
        // Only the two cheque payments, numbers 2 and 3, have bank details; one has a seven-digit
        // number, the other six digits and a drawer of 20 characters.
        Table("paydet", {Det(2, "1234567", "J CITIZEN"), Det(3, "123456", "A VERY LONG DRAWER N")});
        Table("payinv");
    }
    // The tables are opened anew for each call, and must be open before PayReptLines walks them.
    std::vector<std::string> Run(vezo::PayReptChoice c) {
        vezo::OpenPayReptTables(s());
        return vezo::PayReptLines(s(), c);
    }
    // Bit n of the mask selects stored type n, so 0x7F, seven set bits, takes all seven types, 0b1
    // is Cash alone and 0b10 Cheque alone.
    static vezo::PayReptChoice Sept(PayKind kind, unsigned types = 0x7F) {
        vezo::PayReptChoice c;
        c.kind = kind;
        c.from = "20240901";
        c.to = "20240930";
        c.types = types;
        return c;
    }
    // Text after the last CRLF is not returned, so a line counts only once its line end has been
    // written.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        const std::string text = Get("report5AB.fil");
        for (std::size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
            out.push_back(text.substr(p, e - p));
        return out;
    }
};

const std::string kDash = "# 1" + std::string(225, '-');

TEST_F(PayReptTest, PaymentsInTheColumnsOfTheirTypesWithTotals) {
    const auto ls = Run(Sept(PayKind::Payments, 0b11));  // Cash and Cheque
    // The text before the amounts is filled to 51 characters, then each chosen type has 10. Cash
    // therefore ends in column 61 and Cheque in 71, and the totals line reaches the same 51 with
    // 10 + 41. The sums are 10 for cash, 20 + 30 = 50 for cheques and 60 together; the August cash
    // payments are outside the range.
    const std::vector<std::string> want = {
        PadRight(" 02-09-2024  " + Who("0001", "A CAFE") + " R1", 51) + FormatMoney(10, 10),
        PadRight(" 03-09-2024  " + Who("0002", "B SHOP") + " R2", 51) + std::string(10, ' ') +
            FormatMoney(20, 10),
        PadRight(" 04-09-2024  " + Who("0001", "A CAFE") + " R3", 51) + std::string(10, ' ') +
            FormatMoney(30, 10),
        kDash,
        "  Totals  " + std::string(41, ' ') + FormatMoney(10, 10) + FormatMoney(50, 10),
        "# 5 Grand Total   $60.00",
        "# 5Total Cheques = 2"};
    EXPECT_EQ(ls, want);
    // Fixed positions, checked apart from the way the expected lines were put together above.
    EXPECT_EQ(ls[0].substr(51, 10), FormatMoney(10, 10));  // columns 52-61
    EXPECT_EQ(ls[1].substr(61, 10), FormatMoney(20, 10));  // columns 62-71

    // Only the chosen types get a column heading and a place in the list of types; with no round
    // chosen the heading says so.
    const auto h = vezo::PayReptHeading(s(), Sept(PayKind::Payments, 0b11));
    EXPECT_EQ(h.fontCode, 7);
    EXPECT_EQ(h.heading2,
              " Date        Customer" + std::string(24, ' ') + "Rec No Cash      Cheque   ");
    EXPECT_EQ(h.heading1,
              "#5    " + std::string(" Payment Type(s) : Cash: Cheque") + "  All Rounds.");
}

TEST_F(PayReptTest, TheChequeListWhenChequeIsTheOnlyType) {
    // With Cheque as the single type the report changes form: bank, town and drawer take the place
    // of the type columns, and there is no grand total line.
    const auto ls = Run(Sept(PayKind::Payments, 0b10));
    const std::string bank = PadRight("WESTPAC", 15) + " " + PadRight("TOWN", 15) + " ";
    const std::vector<std::string> want = {
        " 03-09-2024  " + Who("0002", "B SHOP") + FormatMoney(20, 12) + "    1234567  " + bank +
            PadRight("J CITIZEN", 19) + " ",
        // Six digits: the drawer takes column 64 as a twentieth character.
        " 04-09-2024  " + Who("0001", "A CAFE") + FormatMoney(30, 12) + "    123456   " + bank +
            "A VERY LONG DRAWER N",
        kDash, "   Total  " + std::string(34, ' ') + FormatMoney(50, 12), "# 5Total Cheques = 2"};
    EXPECT_EQ(ls, want);
    // The widths agree because each variable part is made up to a fixed size: the cheque number
    // with its blanks is 13 characters in both lines, and the drawer part is 20, either 19 and a
    // blank or the full 20. The total's 10 + 34 matches the 13 + 31 in front of the amounts.
    EXPECT_EQ(ls[0].size(), ls[1].size());
    EXPECT_EQ(vezo::PayReptHeading(s(), Sept(PayKind::Payments, 0b10)).layout,
              " 7130  210 1331 4710 61 7 6915 851510120");
}

TEST_F(PayReptTest, BankingListsEveryTypeWithTheBankLines) {
    // The mixed-case name has to be found just as the lower-case name used in the tests below.
    Put("Bankdep.DAT", "WESTPAC BANK  BSB 032-000\r\nACCOUNT 123456\r\n");
    auto c = Sept(PayKind::Banking, 0b1);  // Cash alone chosen: every type is still listed
    c.bankDetails = true;
    const auto ls = Run(c);
    // 60 blanks, the width of the cheque details: 8 for the number, 32 for bank and town, 20 for
    // the drawer. Lines of the other types thus stay as long as the cheque lines.
    const std::string none = std::string(6, ' ') + "  " + std::string(15, ' ') + " " +
                             std::string(15, ' ') + " " + std::string(20, ' ');
    // k is the offset of the amount within three columns of 11: 0 for Cash, 11 for Other, 22 for
    // Cheque. The blanks before and after the amount always add up to 22, so the block is 33 wide.
    // It starts after 17 characters, which puts cash in columns 18 to 28.
    const auto line = [](const std::string& date, const std::string& code, int k, double v) {
        return " " + date + " " + code + " " + std::string(static_cast<std::size_t>(k), ' ') +
               FormatMoney(v, 11) + std::string(static_cast<std::size_t>(22 - k), ' ') + " ";
    };
    const std::string bank = PadRight("WESTPAC", 15) + " " + PadRight("TOWN", 15) + " ";
    // Other totals 5 + 7 + 3 = 15 from the direct deposit, the BPAY and the credit card. Cash and
    // cheques make 10 + 50 = 60, and the grand total is 60 + 15 = 75. The payment of the missing
    // customer 0008 is listed with a blank code rather than dropped.
    const std::vector<std::string> want = {
        "# 5WESTPAC BANK  BSB 032-000", "# 5ACCOUNT 123456",
        line("02-09-2024", "0001", 0, 10) + none,
        line("03-09-2024", "0002", 22, 20) + "1234567 " + bank + PadRight("J CITIZEN", 19) + " ",
        line("04-09-2024", "0001", 22, 30) + "123456  " + bank + "A VERY LONG DRAWER N",
        line("05-09-2024", "0002", 11, 5) + none, line("06-09-2024", "0001", 11, 7) + none,
        line("09-09-2024", "0002", 11, 2) + none,
        line("10-09-2024", "    ", 11, 1) + none,  // the customer is missing
        line("10-09-2024", "0002", 11, 3) + none, kDash,
        // Free Vezo (2.00) and Unspecified (1.00) stand in the Other column but in no total.
        " Totals" + std::string(10, ' ') + FormatMoney(10, 11) + FormatMoney(15, 11) +
            FormatMoney(50, 11) + " Cash+Cheq" + std::string(7, ' ') + FormatMoney(60, 11) +
            " Grand Tot" + std::string(7, ' ') + FormatMoney(75, 11),
        "# 5Total Cheques = 2"};
    EXPECT_EQ(ls, want);
    EXPECT_EQ(ls[2].substr(17, 11), FormatMoney(10, 11));
}

// A bankdep.dat that is a pipe or a folder is not opened (nothing waits): the report is as with
// no bank file.
TEST_F(PayReptTest, ABankFileThatIsNotARegularFileIsLeftOutAtOnce) {
    auto c = Sept(PayKind::Banking, 0b1);
    c.bankDetails = true;
    // Taken before any bankdep.dat exists, as the measure for both cases below.
    const auto without = Run(c);
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a pipe" : "a folder");
        const std::string bank = dir() + "bankdep.dat";
        // Clears the pipe of the first round; making a pipe or folder needs the name to be free.
        std::filesystem::remove_all(bank);
        if (fifo)
            ASSERT_EQ(::mkfifo(bank.c_str(), 0666), 0);
        else
            std::filesystem::create_directories(bank);
        ::alarm(60);  // a guard: an open that waits ends the test binary
        // Opening a pipe for reading normally waits until something opens it for writing, and
        // nothing does here. The kind of file therefore has to be found out before the open; if
        // not, the alarm's signal ends the process after 60 seconds.
        EXPECT_EQ(Run(c), without);
        ::alarm(0);
    }
}

// A bankdep.dat larger than what a year of work writes (a sparse file of 10 GB, one byte over
// the bound) is refused before it is read: the user is told, naming it, and the report is as with
// no bank file.
TEST_F(PayReptTest, ABankFileLargerThanItsBoundIsLeftOutAndTold) {
    auto c = Sept(PayKind::Banking, 0b1);
    c.bankDetails = true;
    const auto without = Run(c);
    const std::string bank = dir() + "bankdep.dat";
    ::alarm(60);  // a guard: a reader that reads the sparse file ends the test binary
    // The bound is 64 MiB, 67,108,864 bytes, and the second size is one more. The 64-bit type is
    // needed because 10 << 30 does not fit in a 32-bit int.
    for (std::uint64_t size : {std::uint64_t(10) << 30, (std::uint64_t(64) << 20) + 1}) {
        SCOPED_TRACE(size);
        std::filesystem::remove_all(bank);
        // Creates an empty file, which resize_file then extends; the added part reads as zeros and
        // need not take up disk space.
        std::ofstream(bank).close();
        std::filesystem::resize_file(bank, size);
        // Queued before Run, because the message comes up while the report is being made.
        d.answer(forms::vbOK, "The bank details file " + bank +
                                  " cannot be read (larger than such a file can be, which is "
                                  "not read): the report is made without its lines.");
        EXPECT_EQ(Run(c), without);
    }
    ::alarm(0);
    // One message for each size, and none from the first run without a bank file.
    EXPECT_EQ(d.messages().size(), 2u);
}

TEST_F(PayReptTest, SelectionsAndAnEmptyRange) {
    // Keeps day and month of the payment lines, so " 02-09-2024 ..." adds "02-09 ". The dashes at
    // index 3 and 6 tell these lines from the totals, and the length is tested first so that short
    // lines are not indexed past their end.
    const auto dates = [](const std::vector<std::string>& ls) {
        std::string out;
        for (const auto& l : ls)
            if (l.size() > 11 && l[0] == ' ' && l[3] == '-' && l[6] == '-')
                out += l.substr(1, 5) + " ";
        return out;
    };
    struct Case {
        const char* name;
        std::string ref;
        bool unreferenced;
        int round;
        std::string cust;
        std::string want;
    };
    // Payment 2 of 3 September is the only one with a reference, so the first and third cases
    // divide the nine September payments between them... the letter case of the reference counts.
    // Round 2 is customer 0002 alone; 0008 has no customer record and so no round to match.
    const Case cases[] = {
        {"reference H", "H", false, 0, "", "03-09 "},
        {"reference h is not H", "h", false, 0, "", ""},
        {"non-referenced only", "", true, 0, "", "02-09 04-09 05-09 06-09 09-09 10-09 10-09 "},
        {"round 2 (the missing customer dropped)", "", false, 2, "", "03-09 05-09 09-09 10-09 "},
        {"one customer", "", false, 0, Who("0001", "A CAFE"), "02-09 04-09 06-09 "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = Sept(PayKind::Payments);
        c.ref = k.ref;
        c.unreferencedOnly = k.unreferenced;
        c.round = k.round;
        c.custText = k.cust;
        EXPECT_EQ(dates(Run(c)), k.want);
    }
    // From after To: the dash line and zero totals only.
    for (PayKind kind : {PayKind::Payments, PayKind::Banking}) {
        auto c = Sept(kind, 0b1);
        // The line builder does not refuse a reversed range; it finds nothing and still writes its
        // closing lines. The line counting cheques is absent when there are none, even for
        // Banking, which takes in the cheque type.
        c.from = "20240930";
        c.to = "20240901";
        const auto ls = Run(c);
        const std::vector<std::string> want =
            kind == PayKind::Banking
                ? std::vector<std::string>{kDash, " Totals" + std::string(10, ' ') +
                                                      FormatMoney(0, 11) + FormatMoney(0, 11) +
                                                      FormatMoney(0, 11) + " Cash+Cheq" +
                                                      std::string(7, ' ') + FormatMoney(0, 11) +
                                                      " Grand Tot" + std::string(7, ' ') +
                                                      FormatMoney(0, 11)}
                : std::vector<std::string>{kDash,
                                           "  Totals  " + std::string(41, ' ') + FormatMoney(0, 10),
                                           "# 5 Grand Total   $0.00"};
        EXPECT_EQ(ls, want);
    }
}

TEST_F(PayReptTest, OverdueCustomersWithTheirLastPaymentBeforeFrom) {
    // A customer who never paid keeps the line's shape, with ten blanks for the date and an amount
    // of 0.00.
    const auto line = [](const std::string& who, const std::string& date, double v) {
        return " " + who + "  " + date + FormatMoney(v, 12) + "  " + "    123.45";
    };
    auto c = Sept(PayKind::Overdue);
    c.from = "20240911";
    // Suspended 0003 skipped; 0004 never paid; 0009 found by stepping back from the table's end.
    EXPECT_EQ(Run(c),
              (std::vector<std::string>{line(Who("0001", "A CAFE"), "06-09-2024", 7),
                                        line(Who("0002", "B SHOP"), "10-09-2024", 3),
                                        line(Who("0004", "D NO PAYMENT"), std::string(10, ' '), 0),
                                        line(Who("0009", "E LAST"), "20-08-2024", 8)}));
    // A payment on the From date keeps a customer off; a round keeps to its customers.
    c.from = "20240904";
    // Of round 1, 0001 drops out through its September payments and 0003 through its suspension,
    // which leaves 0004 and 0009. Customer 0002 is in round 2.
    c.round = 1;
    EXPECT_EQ(Run(c),
              (std::vector<std::string>{line(Who("0004", "D NO PAYMENT"), std::string(10, ' '), 0),
                                        line(Who("0009", "E LAST"), "20-08-2024", 8)}));
    const auto h = vezo::PayReptHeading(s(), c);
    EXPECT_EQ(h.fontCode, 8);
    // The title does not take its date from the choice passed in, which has a From date here. Run
    // through the form, the same title ends with the date, as the form test below checks.
    EXPECT_EQ(h.title, "Overdue Payments : No payments from .");
}

TEST_F(PayReptTest, TheFormChecksInOrderAndTheCustomerBox) {
    struct Case {
        const char* name;
        std::string from, code;
        bool noTypes;
        std::string want;
    };
    // In the last case three checks fail at once, the date, the customer and the types, and only
    // the message about the types is shown.
    const Case cases[] = {
        {"no From date", "", "", false, "You must specify a Valid Date!"},
        {"an unknown customer", "01-09-2024", "99", false, "Customer Not Found!"},
        {"a code of letters names a customer", "01-09-2024", "00AB", false, "Customer Not Found!"},
        {"the last failing check's message stands", "", "99", true,
         "You must specify at least one payment type!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        d.onModal<vezo::PayRept>("PayRept", [&](vezo::PayRept& f) {
            f.Text2.setText(k.from);
            f.Text3.setText("30-09-2024");
            f.Text4.setText(k.code);
            if (k.noTypes)
                for (int i = 0; i < 7; ++i) f.List1.setSelected(i, false);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        // The answer is queued before the form opens, as the message appears while the handler is
        // clicking Command1. The form stays open after a refusal, so the handler still has to
        // close it with Command3.
        d.answer(forms::vbOK, k.want);
        ASSERT_TRUE(s().OpenForm("PayRept"));
        EXPECT_FALSE(Exists("report5AB.fil"));
    }

    // The code box fills the name; Overdue with a customer still walks every customer, the
    // round box then counting for nothing.
    d.onModal<vezo::PayRept>("PayRept", [&](vezo::PayRept& f) {
        EXPECT_TRUE(f.Option9.Value());
        EXPECT_EQ(f.List1.SelCount(), 7);
        d.type(f.Text1, "2");
        // A short code is enough: 1 is taken as 0001, and the name appears at once, filled to 25
        // characters.
        d.type(f.Text4, "1");
        d.type(f.Text2, "11-09-2024");
        EXPECT_EQ(f.Text5.Text(), PadRight("A CAFE", 25));
        d.type(f.Text3, "30-09-2024");
        d.click(f.Option1);
        // F2 produces the report like Command1 and moves the focus on to Command2; Escape then
        // closes the form.
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.ActiveControl(), &f.Command2);
        d.press(forms::vbKeyEscape);
    });
    ASSERT_TRUE(s().OpenForm("PayRept"));
    const auto ls = Lines();
    // Four heading lines and four customers: 0001, 0002, 0004 and 0009, the same ones that the
    // direct call gives for this From date.
    ASSERT_EQ(ls.size(), 8u);
    EXPECT_EQ(ls[0], " 8 82  231 3510 48 9 60 9 71 9");
    EXPECT_EQ(ls[1], "Overdue Payments : No payments from 11-09-2024.");
    EXPECT_EQ(ls[2], "#5 " + Who("0001", "A CAFE") + "     All Rounds.");
    EXPECT_EQ(ls[4].substr(1, 4), "0001");
    // 0002 in the list shows that the customer typed, 0001, does not limit the walk; 0001 in round
    // 1 shows that the typed round 2 does not either.
    EXPECT_EQ(ls[5].substr(1, 4), "0002");
    EXPECT_EQ(s().FormActive, 0);
}

TEST_F(PayReptTest, BankingPrintedFromTheReportsMenu) {
    // This dialog comes up inside the other one, when Command2 is clicked on the report form, so
    // its handler must be known before the menu is used.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::PayRept>("PayRept", [&](vezo::PayRept& f) {
        d.type(f.Text2, "01-09-2024");
        d.type(f.Text3, "30-09-2024");
        d.click(f.Option10);
        d.click(f.Command1);
        d.click(f.Option5);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    vezo::Reports menu(s());
    menu.Show();
    // The click opens the report form and returns only after its handler has closed it, so the
    // print job is complete when the printer is looked at below.
    d.click(menu.Command1[4]);
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    const std::string page = printer.PageText(1, 1);
    EXPECT_NE(page.find("J CITIZEN"), std::string::npos) << page;
    EXPECT_NE(page.find("Grand Tot"), std::string::npos) << page;
    // The grand total of the September payments, which shows that the page was printed down to its
    // totals line.
    EXPECT_NE(page.find("75.00"), std::string::npos) << page;
}

}  // namespace
