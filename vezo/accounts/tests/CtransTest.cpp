// The customer transactions block on fixture tables: the merge of sales, credits, payments and
// adjustments with the running balance in the daily, weekly and monthly formats, the sales
// detail, the adjustments in the weekly totals, a contra account's weeks, and the statement.
#include <gtest/gtest.h>

#include "vezo/accounts/tests/TransFixture.h"

namespace {

using namespace transfix;

// Prices follow from the expected lines: MILK is 2.00 and BREAD 3.00 a unit. Sales come one record
// per week and product, with pairs of weekday and quantity, Monday being 1. Unless a test passes
// its own dates, the period runs from 2 to 29 September 2024.
class CtransTest : public TransFolder {
  protected:
    // 0001: 10.00 brought forward; week of 2 September: Monday 3 MILK, Wednesday 2 BREAD;
    // nothing in the week of 9 September; Tuesday 17 September 1 MILK. On Wednesday 4 September
    // a credit, a cheque, a cash payment and an adjustment.
    void Standard() {
        Table("customer", {Cust("0001", "Corner Store")});
        // The 5 MILK of the week of 26 August lie before the period and make the 10.00 brought
        // forward.
        Table("invprod", {Line("0001", "20240826", "0001", {{1, 5}}),
                          Line("0001", "20240902", "0001", {{1, 3}}),
                          Line("0001", "20240902", "0002", {{3, 2}}),
                          Line("0001", "20240916", "0001", {{2, 1}})});
        Table("credit", {Credit("0001", "20240904", "0001", 1, "20240903")});
        // The last number of a payment links it to its paydet record, where the cheque number is
        // kept: cheque payment 5 finds 1234567 there. The cash payment, number 6, carries its
        // reference itself.
        Table("cpayment", {Payment("0001", "20240904", 5, "0", 6, "R123"),
                           Payment("0001", "20240904", 20, "1", 5)});
        Table("paydet", {Cheque(5, "1234567")});
        Table("adjust", {Adjust("0001", "20240904", 1.5, "Late fee", 1)});
        Open();
    }
};

// Within a date the order is sales, credits, payments, adjustments, and the balance moves line by
// line: on 4 September 16 + 6 - 2 - 20 - 5 + 1.50 = -3.50. The cheque comes before the cash
// payment although the table holds them the other way round. An invoice number is the customer
// code followed by the line's date as yymmdd.
TEST_F(CtransTest, DailyMergesEachDateSalesCreditsPaymentsAdjustments) {
    Standard();
    const std::vector<std::string> want = {
        "# 5 0001: Corner Store             ",
        "                     Brought Forward                                      10.00",
        " 02-09-2024 Sales   Invoice # 0001240902             6.00                 16.00",
        " 04-09-2024 Sales   Invoice # 0001240904             6.00                 22.00",
        " 04-09-2024 Credit: Delivery Date 03-09-2024                    2.00      20.00",
        " 04-09-2024 Payment: Cheque     A #1234567                     20.00       0.00",
        " 04-09-2024 Payment: Cash       A # R123                        5.00      -5.00",
        " 04-09-2024 Late fee                                 1.50                 -3.50",
        " 17-09-2024 Sales   Invoice # 0001240917             2.00                 -1.50",
    };
    EXPECT_EQ(Block("0001", Options(vezo::kDaily)), want);
}

// The week's sales are written at its Sunday, 8 September, so the entries of the 4th now come
// before them: the balance falls to -15.50 and returns to -3.50 with the 6.00 + 6.00 of the week.
// The closing -1.50 equals the daily format's, since only the order differs. The detail lines show
// quantities by product and leave the balance alone. The week of 9 September has no sales and no
// line.
TEST_F(CtransTest, WeeklyLinesAtTheWeekEndWithTheirDetail) {
    Standard();
    const std::vector<std::string> want = {
        "# 5 0001: Corner Store             ",
        "                     Brought Forward                                      10.00",
        " 04-09-2024 Credit: Delivery Date 03-09-2024                    2.00       8.00",
        " 04-09-2024 Payment: Cheque     A #1234567                     20.00     -12.00",
        " 04-09-2024 Payment: Cash       A # R123                        5.00     -17.00",
        " 04-09-2024 Late fee                                 1.50                -15.50",
        " 08-09-2024 Sales   Invoice # 0001240908            12.00                 -3.50",
        "#10    3  0001 MILK                     ",
        "#10    2  0002 BREAD                    ",
        " 22-09-2024 Sales   Invoice # 0001240922             2.00                 -1.50",
        "#10    1  0001 MILK                     ",
    };
    EXPECT_EQ(Block("0001", Options(vezo::kWeekly, true)), want);
}

// The period starts on a Wednesday, inside a week whose only sale was on Monday. That 6.00 belongs
// to the balance brought forward, and a week left with no quantity in the period must not print an
// empty line. The next week's Thursday sale adds 2.00 to reach 8.00.
TEST_F(CtransTest, WeekWithoutQuantityInThePeriodWritesNoSalesLine) {
    Table("customer", {Cust("0001", "Corner Store")});
    Table("invprod",
          {Line("0001", "20240902", "0001", {{1, 3}}), Line("0001", "20240909", "0001", {{4, 1}})});
    Open();
    const auto lines = Block("0001", Options(vezo::kWeekly), "20240904", "20240915");
    ASSERT_EQ(lines.size(), 3u);
    // Position 68 is where the balance column begins, so just the amount is compared.
    EXPECT_EQ(lines[1].substr(68), "       6.00");  // Monday 2 September brought forward
    EXPECT_EQ(lines[2],
              " 15-09-2024 Sales   Invoice # 0001240915             2.00                  8.00");
}

// With the adjustments in the weekly totals: one inside a week with sales joins its line, one
// before the period's first day stays in the balance brought forward, and one in a week without
// sales is written on its own so that the balance keeps it.
TEST_F(CtransTest, AdjustmentsInTheWeeklySalesTotals) {
    Table("customer", {Cust("0002", "Hill Cafe")});
    Table("invprod", {Line("0002", "20240902", "0001", {{2, 2}})});
    // With the period starting on 3 September, the three adjustments take three paths. The 0.50 of
    // the 2nd is brought forward, the 1.00 of the 4th joins the week's 4.00 of milk to make 5.00,
    // and the 2.00 of the 11th has no sales line to join. Losing that last one would leave the
    // balance at 5.50 instead of 7.50.
    Table("adjust",
          {Adjust("0002", "20240902", 0.5, "Before", 1), Adjust("0002", "20240904", 1, "Inside", 2),
           Adjust("0002", "20240911", 2, "No sales week", 3, "P")});
    Open();
    vezo::TranOptions o = Options(vezo::kWeekly);
    o.AdjustInSales = true;
    const std::vector<std::string> want = {
        "# 5 0002: Hill Cafe                ",
        "                     Brought Forward                                       0.50",
        " 08-09-2024 Sales   Invoice # 0002240908             5.00                  5.50",
        " 11-09-2024 No sales week                            2.00                  7.50",
    };
    EXPECT_EQ(Block("0002", o, "20240903", "20240929"), want);
    // Without the box every adjustment of the period has its line.
    o.AdjustInSales = false;
    // The five lines are the customer, the balance brought forward, the adjustment of the 4th, the
    // week's sales and the adjustment of the 11th.
    EXPECT_EQ(Block("0002", o, "20240903", "20240929").size(), 5u);
}

// Every month of the period has its line, even January with nothing in it, unlike a week without
// sales. A line is dated the month's last day, 29 February here, and the last one the To date.
// Credits are taken off inside the month's figure instead of having their own line, so March shows
// -2.00 from a single credit of one MILK.
TEST_F(CtransTest, MonthlyLinesOfALeapYearWithTheCreditsInside) {
    Table("customer", {Cust("0001", "Corner Store")});
    Table("invprod", {Line("0001", "20240212", "0001", {{1, 2}})});
    Table("credit", {Credit("0001", "20240305", "0001", 1, "20240304")});
    Open();
    const std::vector<std::string> want = {
        "# 5 0001: Corner Store             ",
        "                     Brought Forward                                       0.00",
        " 31-01-2024 Sales                                    0.00                  0.00",
        " 29-02-2024 Sales                                    4.00                  4.00",
        " 15-03-2024 Sales                                   -2.00                  2.00",
    };
    EXPECT_EQ(Block("0001", Options(vezo::kMonthly), "20240101", "20240315"), want);
}

// The number field is seven characters wide: a six-digit cheque number is followed by a blank, so
// both lines stay 42 characters long up to that point. A direct deposit, type "2", prints blanks
// there, and payment 3 has no paydet record to look up.
TEST_F(CtransTest, ChequeNumbersOfSixAndSevenDigits) {
    Table("customer", {Cust("0001", "Corner Store")});
    Table("cpayment",
          {Payment("0001", "20240903", 1, "1", 1), Payment("0001", "20240903", 2, "1", 2),
           Payment("0001", "20240903", 3, "2", 3)});
    Table("paydet", {Cheque(1, "123456"), Cheque(2, "7654321")});
    Open();
    const auto lines = Block("0001", Options(vezo::kWeekly));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].substr(0, 42), " 03-09-2024 Payment: Cheque     A #123456 ");
    EXPECT_EQ(lines[3].substr(0, 42), " 03-09-2024 Payment: Cheque     A #7654321");
    EXPECT_EQ(lines[4].substr(0, 57), " 03-09-2024 Payment: Direct Dep A" + std::string(24, ' '));
}

TEST_F(CtransTest, StatementWithTheLetterheadAndGroupsLeftOutOfTheDetail) {
    Standard();
    vezo::TranOptions o = Options(vezo::kWeekly, true, true);
    // Group 0003 removes the bread from the detail lines only. Its 6.00 must stay in the week's
    // 12.00, or the amount due would no longer agree with the account.
    o.ExcludedGroups = {"0003"};
    const auto lines = Block("0001", o);
    const std::vector<std::string> head = {
        "^b#26VEZO DAIRY SUPPLIES PTY         ",
        "#30ABN 12 345 678 901",
        "# 4" + shared::PadRight("12 Mill Road", 36) + " " + shared::PadRight("Eastfield 3000", 36),
        "# 4Tel 03 5550 1234" + std::string(90, ' ') + "Page  1",
        "# 4Statement No 0001 2460583    For period from 02-09-2024 to 29-09-2024.",
        "# 4To:",
        "^b# 8Corner Store             ",
        "# 8" + shared::PadRight("PO Box 12", 25) + " " + shared::PadRight("Eastfield", 25) + " " +
            shared::PadRight("3000", 25),
        " Date" + std::string(45, ' ') + "   DR       CR      BALANCE ",
        "                     Brought Forward                                      10.00",
    };
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
    // The week's bread is in the sales line but not in the detail; codes are blank.
    EXPECT_EQ(lines[14],
              " 08-09-2024 Sales   Invoice # 0001240908            12.00                 -3.50");
    EXPECT_EQ(lines[15], "#10    3       MILK                     ");
    EXPECT_EQ(lines[16].substr(0, 26), " 22-09-2024 Sales   Invoic");
    // The last line repeats the closing balance, -1.50, the same as in the reports on this data
    // without a letterhead.
    EXPECT_EQ(lines.back(),
              "^b" + std::string(20, ' ') + "Amount Due " + std::string(37, ' ') + "      -1.50");
}

TEST_F(CtransTest, FirmLineCentredByTheNameLength) {
    Table("customer", {Cust("0001", "Corner Store")});
    Open();
    // The number after "^b#" rises as the name gets shorter: 23 characters give 26 and 21
    // characters give 28. A fixed number would move the firm's name off centre.
    for (auto [name, col] :
         {std::pair{"VEZO DAIRY SUPPLIES PTY", "26"}, {"VEZO DAIRY SUPPLIES P", "28"}}) {
        // The name is read from the configuration when the block is built, so it can change
        // between two blocks while the tables stay open.
        s().cfg.Config1.SetFirmName(name);
        EXPECT_EQ(Block("0001", Options(vezo::kWeekly, false, true))[0].substr(0, 5),
                  std::string("^b#") + col);
    }
}

// The foot is the amount due, followed by blank lines when the count given is below the minimum.
// With 3 lines counted, a minimum of 5 adds three blanks, while a minimum of 3 or a blank one adds
// none. Mode 3 ends with "EndDoc" and adds no blank lines even though 3 is below 5.
TEST_F(CtransTest, StatementFootFillsToTheMinimumLines) {
    struct Case {
        int mode;
        const char* minLines;
        int count;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {1, "5", 3, {"", "", ""}}, {1, "3", 3, {}}, {1, "  ", 3, {}}, {3, "5", 3, {"EndDoc"}}};
    for (const Case& c : cases) {
        s().Rep.StmtMode = static_cast<std::int16_t>(c.mode);
        vezo::TranOptions o = Options(vezo::kWeekly, false, true);
        o.MinLines = c.minLines;
        auto foot = vezo::StatementFoot(s(), o, 12.5, c.count);
        ASSERT_FALSE(foot.empty());
        // The first two characters are the "^b" mark, skipped here so that the text can be
        // compared by its columns.
        EXPECT_EQ(foot[0].substr(2),
                  std::string(20, ' ') + "Amount Due " + std::string(37, ' ') + "      12.50");
        EXPECT_EQ(std::vector<std::string>(foot.begin() + 1, foot.end()), c.tail) << c.minLines;
    }
}

// In mode 3 the mail commands must come before the letterhead, and "EndDoc" closes the statement.
// Each command runs from "#_" to "_#", and the body's command spans two lines, so its closing mark
// stands on the second. The attachment is named S, the customer code and the To date, which keeps
// the names of different customers apart.
TEST_F(CtransTest, PdfStatementOpensWithTheMailCommandsAndEndsTheJob) {
    Table("customer", {Cust("0001", "Corner Store")});
    Open();
    s().Rep.StmtMode = 3;
    vezo::TranOptions o = Options(vezo::kWeekly, false, true);
    o.Email = "accounts@corner.com.au";
    const auto lines = Block("0001", o);
    const std::vector<std::string> block = {
        "PDFinstructions",
        "#_ email accounts@corner.com.au _#",
        "#_ emailsubject Statement for Period ending 20240929 _#",
        "#_ emailAttachmentName S000120240929.pdf _#",
        "#_ emailbody Please find your statement attached. ",
        "Thank you VEZO DAIRY SUPPLIES PTY _#",
        "",
        "",
        "",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), block);
    EXPECT_EQ(lines[9].substr(0, 5), "^b#26");
    EXPECT_EQ(lines.back(), "EndDoc");
}

TEST_F(CtransTest, StatementEmailNeedsOneAddressOfMoreThanSixCharacters) {
    // An address longer than 40 characters is split: the first 40 go to column 6 and the rest to
    // column 96. The size is tested before substr(40) because substr throws when the start lies
    // beyond the end of the string.
    const auto det = [](const std::string& code, const std::string& mail) {
        return Rec(shared::schema::custdet::kWidth,
                   {{2, code},
                    {6, mail.substr(0, std::min<std::size_t>(40, mail.size()))},
                    {96, mail.size() > 40 ? mail.substr(40) : ""}});
    };
    Table("custdet", {det("0001", "a@b.c"), det("0002", "ab@c.de"), det("0003", "abcdefghij"),
                      det("0004", "x@y.com _#"),
                      det("0005", "sales.department.of.the.corner.shop@corner.com.au")});
    Open();
    // Five characters are too few and seven are enough. 0003 is long enough but has no @. 0004
    // contains "_#", which is also the mark that closes a mail command, and yields no address. The
    // 49 characters of 0005 must come back joined from their two fields, and 0009 has no record at
    // all.
    EXPECT_FALSE(vezo::StatementEmail(s(), "0001"));
    EXPECT_EQ(vezo::StatementEmail(s(), "0002").value_or(""), "ab@c.de");
    EXPECT_FALSE(vezo::StatementEmail(s(), "0003"));
    EXPECT_FALSE(vezo::StatementEmail(s(), "0004"));
    EXPECT_EQ(vezo::StatementEmail(s(), "0005").value_or(""),
              "sales.department.of.the.corner.shop@corner.com.au");
    EXPECT_FALSE(vezo::StatementEmail(s(), "0009"));
}

// A contra account: one line per week of the charges of the contract lines charged to it, from
// the week of the period's first day, dated the week's last day and the last one the To date.
TEST_F(CtransTest, ContraAccountWeeksOfContractCharges) {
    s().ContraCodes[1] = "0009";
    // A contract sale of customer 0005, of type "9", whose price field is overwritten after the
    // line is built. Milk has 2 litres a unit, so 10 units cost 10 x 2 x 0.05 = 1.00.
    const auto contract = [](const std::string& week, int day, int qty) {
        std::string r = Line("0005", week, "0001", {{day, qty}}, "9");
        shared::PutField(r, 63, 6, "* 51  ");  // 5 cents a litre, contra account 1
        return r;
    };
    Table("customer", {Cust("0005", "Building Site", "9"), Cust("0009", "Contra Co")});
    // The last two records share the week of 23 September. Wednesday the 25th is the To date and
    // counts, Thursday the 26th is past it, so that week is charged 1.00 and not 2.00. The week of
    // 16 September has no sales and no line.
    Table("invprod", {contract("20240902", 1, 10), contract("20240909", 2, 20),
                      contract("20240923", 3, 10), contract("20240923", 4, 10)});
    Open();
    const std::vector<std::string> want = {
        "# 5 0009: Contra Co                ",
        "                     Brought Forward                                       0.00",
        " 08-09-2024 Sales   Invoice # 0009240908             1.00                  1.00",
        " 15-09-2024 Sales   Invoice # 0009240915             2.00                  3.00",
        " 25-09-2024 Sales   Invoice # 0009240925             1.00                  4.00",
    };
    // The block is asked for contra account 0009, while the sales belong to 0005, and the invoice
    // numbers carry the account's code. Detail is switched on, yet these lines have no product
    // lines under them.
    EXPECT_EQ(Block("0009", Options(vezo::kWeekly, true), "20240902", "20240925"), want);
}

}  // namespace
