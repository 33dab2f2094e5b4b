// The adjustments report through the test driver over a small folder: report 87 for one
// customer, for all customers with the round column, for suppliers, with no kind ticked and for
// a code of letters and zeros; the name search and the refusals.
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/AdjRep.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;
using pellmar::AdjRep;

namespace {

// Builds a 56-character adjustment record for customers and suppliers alike. The number and the
// amounts are right-aligned: the GST starts at 49 and fills 8 places, ending at 56. Leaving the
// GST out stores blanks, which the expected reports show as 0.00.
std::string Adj(const std::string& code, const std::string& date, const std::string& total,
                const std::string& reason, const std::string& type, const std::string& num,
                const std::string& gst = "") {
    return Rec(56, {{2, code},
                    {6, date},
                    {14, shared::PadLeft(total, 8)},
                    {22, reason},
                    {41, type},
                    {42, shared::PadLeft(num, 7)},
                    {49, shared::PadLeft(gst, 8)}});
}

// Each test gets this same small folder. The records are chosen so that each exclusion or gap has
// one of its own: a date past the range, a code without a customer and a code without a supplier.
class AdjReport : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        // The user name becomes part of the report's file name, report87SM.fil, which Report()
        // reads back.
        s().UserName = "SM";
        // Level 2 may produce the report; the refusal test raises it to 3.
        s().UserLevel = 2;
        s().Today = "20240913";
        Table("customer", {Rec(444, {{2, "0001"}, {6, "A. BROWN"}, {31, " 3"}}),
                           Rec(444, {{2, "0002"}, {6, "B. GREEN"}, {31, "12"}}),
                           Rec(444, {{2, "00AB"}, {6, "C. WHITE"}, {31, " 1"}})});
        // The entry "Later" of 20 September lies after the to date of 13 September, so no expected
        // report contains it. Code 0009 has no customer record and tests a row without name or
        // round.
        Table("adjust", {Adj("0001", "20240902", "110.00", "Overcharge", "I", "1", "10.00"),
                         Adj("0001", "20240905", "1.00", "Penalty Interest", "P", "5"),
                         Adj("0001", "20240920", "3.00", "Later", "D", "9"),
                         Adj("0002", "20240903", "-5.50", "Discount", "D", "2", "-0.50"),
                         Adj("00AB", "20240904", "20.00", "Bad debt", "B", "3"),
                         Adj("0009", "20240904", "50.00", "Opening", "O", "4")});
        // S002 has an adjustment but no supplier record. The types here are digits, "0" for an
        // opening balance and "1" for other, unlike the letters of the customer table.
        Table("supplier", {Rec(80, {{2, "S001"}, {6, "DAIRY FARMERS"}, {31, "XY"}})});
        Table("sadjust", {Adj("S001", "20240903", "100.00", "Opening", "0", "1"),
                          Adj("S001", "20240904", "33.00", "Other", "1", "2", "3.00"),
                          Adj("S002", "20240905", "7.00", "Freight", "1", "3")});
    }
    // Opens the screen, plays, produces the report with the dates given and closes.
    template <class Play>
    void Run(Play play, bool produce = true) {
        // The handler has to be registered before Show, because the modal call below returns only
        // when the form is closed, and the handler is what plays the screen and closes it with
        // Escape.
        d.onModal<AdjRep>("AdjRep", [&](AdjRep& f) {
            play(f);
            // A test that expects refusals passes false, since typing the dates and pressing F2
            // would produce the report it wants refused.
            if (produce) {
                d.type(f.Text1[2], "1-9-24");
                d.type(f.Text1[3], "13-9-24");
                d.press(vbKeyF2);
                // A finished report must leave the program free for the next action and the focus
                // on Command2.
                EXPECT_EQ(s().Busy, 0);
                EXPECT_EQ(f.ActiveControl(), &f.Command2);
            }
            d.press(vbKeyEscape);
        });
        AdjRep f(s());
        f.Show(vbModal);
        // An answer still queued means that an expected message never appeared, so this check
        // fails a test whose refusal was skipped.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    std::string Report() const { return Get("report87SM.fil"); }
    // Every line, the last included, ends in CR and LF. The tests compare the whole file, so an
    // extra or missing row fails as surely as a wrong figure.
    static std::string Lines(std::initializer_list<std::string> lines) {
        std::string out;
        for (const auto& l : lines) out += l + "\r\n";
        return out;
    }
    const std::string kRule = "# 1" + std::string(200, '-');
};

TEST_F(AdjReport, OneCustomerStopsAtTheNextCustomerAndAfterTheToDate) {
    Run([&](AdjRep& f) {
        EXPECT_EQ(f.Combo1.Text(), "**** All Suppliers");
        // The short entry "1" must be completed to 0001, which the name found for it confirms.
        d.type(f.Text1[0], "1");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[1].Text(), "A. BROWN                 ");
    });
    // The amount column is the total less GST: 110.00 with 10.00 GST prints 100.00. With the
    // penalty of 1.00 the sums are 101.00, 10.00 and 111.00. The rows of 0002, which follow in
    // code order, must not appear.
    EXPECT_EQ(Report(),
              Lines({" 8 76  210 13 4 1819 3810 4810 5810",
                     "Customer Adjustments  from 01-09-2024  to  13-09-2024.",
                     "# 5Including Invoice Overcharge/Undercharges: Discounts: Bad Debts: Penalty "
                     "Interest.",
                     " Date       Type Reason                 Amount    GST      Total  ",
                     "# 50001  A. BROWN                 ",
                     " 02-09-2024  O/U Overcharge              100.00     10.00    110.00",
                     " 05-09-2024 PenI Penalty Interest          1.00      0.00      1.00", kRule,
                     "                                         101.00     10.00    111.00"}));
}

TEST_F(AdjReport, AllCustomersInDateOrderWithTheRound) {
    Run([&](AdjRep& f) {
        // A zero alone stands for all customers, and the name box says so.
        d.type(f.Text1[0], "0");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[1].Text(), "All customers");
        // Box 0 adds the opening balances, which are not ticked at the start; it brings in the
        // 50.00 of 0009.
        d.check(f.Check1[0]);
    });
    // Rows run by date across customers, so 0001 appears first and last. The row of 0009 is
    // printed with code, name and round blank, yet its 50.00 counts: 100.00 - 5.00 + 20.00 + 50.00
    // + 1.00 = 166.00, and with 9.50 GST the total is 175.50.
    EXPECT_EQ(Report(), Lines({" 8105  230 3310 44 4 4919 6910 7910 8910100 2",
                               "Customer Adjustments  from 01-09-2024  to  13-09-2024.",
                               "# 5Including Opening Balances: Invoice Overcharge/Undercharges: "
                               "Discounts: Bad Debts: Penalty Interest.",
                               " Customer                       Date       Type Reason             "
                               "  Amount    GST       Total     Rn",
                               " 0001 A. BROWN                  02-09-2024  O/U Overcharge         "
                               "     100.00     10.00    110.00  3",
                               " 0002 B. GREEN                  03-09-2024 Disc Discount           "
                               "      -5.00     -0.50     -5.50 12",
                               " 00AB C. WHITE                  04-09-2024 BadD Bad debt           "
                               "      20.00      0.00     20.00  1",
                               "                                04-09-2024  OB  Opening            "
                               "      50.00      0.00     50.00   ",
                               " 0001 A. BROWN                  05-09-2024 PenI Penalty Interest   "
                               "       1.00      0.00      1.00  3",
                               kRule,
                               "                                                                   "
                               "     166.00      9.50    175.50"}));
}

TEST_F(AdjReport, SuppliersWithOpeningBalancesAndOther) {
    Run([&](AdjRep& f) {
        d.click(f.Option1[1]);
        // Box 4 is left alone and gives the "Other Adjustments" of the heading; with box 0 ticked
        // below, just the two supplier kinds remain.
        for (int i : {1, 2, 3, 5}) d.check(f.Check1[i], vbUnchecked);
        d.check(f.Check1[0]);
    });
    // S002 keeps its amount although its name is blank: 100.00 + 30.00 + 7.00 = 137.00, and 3.00
    // GST makes 140.00.
    EXPECT_EQ(Report(), Lines({" 8105  230 3310 44 4 4919 6910 7910 8910100 2",
                               "Supplier Adjustments  from 01-09-2024  to  13-09-2024.",
                               "# 5Including Opening Balances: Other Adjustments.",
                               " Supplier                       Date       Type Reason             "
                               "  Amount    GST       Total     Rn",
                               " S001 DAIRY FARMERS             03-09-2024  OB  Opening            "
                               "     100.00      0.00    100.00 XY",
                               " S001 DAIRY FARMERS             04-09-2024  Oth Other              "
                               "      30.00      3.00     33.00 XY",
                               "                                05-09-2024  Oth Freight            "
                               "       7.00      0.00      7.00   ",
                               kRule,
                               "                                                                   "
                               "     137.00      3.00    140.00"}));
}

TEST_F(AdjReport, NoKindTickedAndACodeOfLettersAndZerosIsOneAccount) {
    Run([&](AdjRep& f) {
        // With all six boxes cleared the report is still produced, with an empty list of kinds, no
        // rows and zero totals, and is not refused.
        for (int i = 0; i < 6; ++i) d.check(f.Check1[i], vbUnchecked);
    });
    EXPECT_EQ(Report(),
              Lines({" 8105  230 3310 44 4 4919 6910 7910 8910100 2",
                     "Customer Adjustments  from 01-09-2024  to  13-09-2024.", "# 5Including ",
                     " Customer                       Date       Type Reason               Amount  "
                     "  GST       Total     Rn",
                     kRule,
                     "                                                                          "
                     "0.00      0.00      0.00"}));
    // The entry "ab" is filled to 00AB. Its leading zeros must not make it pass for the zero that
    // means all customers, so the one-account layout is expected.
    Run([&](AdjRep& f) {
        d.type(f.Text1[0], "ab");
        d.press(vbKeyReturn);
    });
    EXPECT_EQ(Report(),
              Lines({" 8 76  210 13 4 1819 3810 4810 5810",
                     "Customer Adjustments  from 01-09-2024  to  13-09-2024.",
                     "# 5Including Invoice Overcharge/Undercharges: Discounts: Bad Debts: Penalty "
                     "Interest.",
                     " Date       Type Reason                 Amount    GST      Total  ",
                     "# 500AB  C. WHITE                 ",
                     " 04-09-2024 BadD Bad debt                 20.00      0.00     20.00", kRule,
                     "                                          20.00      0.00     20.00"}));
}

}  // namespace

namespace {

TEST_F(AdjReport, NameSearchAndRefusals) {
    // This replaces the customers of SetUp: two names now share the beginning "A. B" and part at
    // the next letter.
    Table("customer",
          {Rec(444, {{2, "0001"}, {6, "A. BROWN"}}), Rec(444, {{2, "0002"}, {6, "A. BLACK"}}),
           Rec(444, {{2, "0003"}, {6, "E. EVANS"}})});
    // The answers are queued in the order in which the two clicks below must raise their messages.
    d.answer(vbOK, "Need Date!");
    d.answer(vbOK, "No Authorisation!");
    Run(
        [&](AdjRep& f) {
            d.type(f.Text1[1], "A. B");
            EXPECT_TRUE(f.List1.Visible());
            // Two names match, so the list is two rows of 240 high plus 200, which is 680.
            EXPECT_EQ(f.List1.Height(), 2 * 240 + 200);
            // The added letter makes "A. BL", which fits one customer only. The list goes away,
            // code and name are filled in and the focus moves on to the from date.
            d.type(f.Text1[1], "L");
            EXPECT_FALSE(f.List1.Visible());
            EXPECT_EQ(f.Text1[0].Text(), "0002");
            EXPECT_EQ(f.Text1[1].Text(), "A. BLACK                 ");
            EXPECT_EQ(f.ActiveControl(), &f.Text1[2]);
            d.click(f.Command1);  // no dates
            // The dates are still empty at the second click, yet the message expected is the one
            // about authorisation, so that refusal must win over the missing date.
            s().UserLevel = 3;
            d.click(f.Command1);
        },
        false);
    // Neither refused click may leave a report index behind.
    EXPECT_FALSE(Exists("report87SM.idx"));
}

}  // namespace
