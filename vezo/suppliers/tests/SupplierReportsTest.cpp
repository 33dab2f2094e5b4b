// The supplier payments report (24) and the supplier invoices report (25) produced over a small
// data folder, as the lines of the report file: both layouts of report 24, the amount of an
// extended record, one supplier or all; report 25's sorted supplier list and its walk of the
// period.
#include <gtest/gtest.h>

#include <sstream>

#include "vezo/suppliers/SupInv.h"
#include "vezo/suppliers/SupPay.h"
#include "vezo/suppliers/tests/MoneyFixture.h"

namespace {

using forms::vbOK;

// Holds the two steps the tests share: Produce runs a report form from the supplier and dates
// given, and Lines reads back the file that the run wrote.
class SupplierReports : public moneytest::Money {
  protected:
    // Takes the report number from the file name, report24SM.fil for 24. The carriage return is
    // stripped so that the expected lines can be written without line ends.
    std::vector<std::string> Lines(int reportNo) {
        std::istringstream in(Get("report" + std::to_string(reportNo) + "SM.fil"));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) {
            // The test for an empty line comes first because back() on an empty string is
            // undefined.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    // Serves both report forms, as they share the names of the controls used here. The supplier is
    // a position in the form's list, and the two forms order their lists differently, so the same
    // number can mean another supplier.
    template <class F>
    void Produce(const std::string& form, int supplier, const std::string& from,
                 const std::string& to) {
        d.onModal<F>(form, [&](F& f) {
            d.select(f.Combo1, supplier);
            d.type(f.Text1[0], from);
            d.type(f.Text1[1], to);
            // F2 starts the report; the focus on Command2 afterwards shows that the run went
            // through and was not refused.
            d.press(forms::vbKeyF2);
            EXPECT_TRUE(f.Command2.hasFocus());
            d.click(f.Command3);
        });
        s().OpenForm(form);
    }
};

const std::string kRule = "# 1" + std::string(160, '_');

// A payment record: the 10-character amount only when given (the extended record).
std::string Payment(const std::string& code, const std::string& date, const std::string& amount8,
                    const std::string& cheque, const std::string& amount10 = "") {
    // The record is 28 characters wide, or 38 with the second amount. The test that leaves the
    // second amount out also creates its table at width 28.
    return " " + code + date + amount8 + shared::PadRight(cheque, 7) + amount10;
}

// A line of report 24, with details when details is given.
std::string PayLine(const std::string& date, const std::string& name, const std::string& cheque,
                    const std::string& amount, const std::string* details = nullptr) {
    // The line without details is 1 + 10 + 2 + 25 + 3 + 7 + 14 = 62 characters wide, with the
    // amount right-aligned in the last 14.
    std::string l = " " + date + "  " + shared::PadRight(name, 25) + "   " +
                    shared::PadRight(cheque, 7) + shared::PadLeft(amount, 14);
    // A null pointer means the layout without the details column. A pointer to a blank text means
    // the column is there but the payment has no details, which prints as 32 blanks.
    if (details) l += "  " + shared::PadRight(*details, 32);
    return l;
}

// The payments of 1 August and 20 September fall outside the period. The two that remain are
// stored with the later one first and must come out by date, and the total is 99.99 + 12345.67 =
// 12445.66.
TEST_F(SupplierReports, PaymentsOfAllSuppliersWithoutDetails) {
    Table("Spayment",
          {Payment("0001", "20240905", "12345.67", "100"),
           Payment("0002", "20240901", "   99.99", "55"),
           Payment("0001", "20240801", "    1.00", "X"),
           Payment("0002", "20240920", "    2.00", "Y")},
          28);
    Produce<vezo::SupPay>("SupPay", 0, "01-09-2024", "13-09-2024");
    EXPECT_EQ(Lines(24),
              (std::vector<std::string>{
                  " 9 70  210 1425 42 7 5310",
                  "Payments to All  Suppliers  01-09-2024 to 13-09-2024 .",
                  " ",
                  " Date        Supplier" + std::string(20, ' ') + "Cheque     Amount    ",
                  PayLine("01-09-2024", "BAKERY", "55", "99.99"),
                  PayLine("05-09-2024", "DAIRY FARMERS", "100", "12345.67"),
                  kRule,
                  " Total" + std::string(42, ' ') + "      12445.66",
              }));
    EXPECT_EQ(s().Rep.FontCode, 9);
}

// Of the five payments one belongs to supplier 0002 and one is dated the day after the period. The
// other three add up to 250.00 + 12.00 + 123456.78 = 123718.78.
TEST_F(SupplierReports, PaymentsOfOneSupplierWithDetailsAndTheExtendedAmount) {
    s().cfg.Config3.SetSuppPayDetails("1");
    Table("Spayment", {Payment("0001", "20240905", "  250.00", "100", "    250.00"),
                       Payment("0001", "20240906", "   12.00", "101", "      0.00"),
                       Payment("0001", "20240907", "123456.7", "102", " 123456.78"),
                       Payment("0002", "20240906", "    5.00", "200", "      5.00"),
                       Payment("0001", "20240914", "    9.00", "103", "      9.00")});
    // Matches the payment of cheque 101 by code, date and cheque padded to 7, so only that line of
    // the report carries text in its details column.
    Table("SPdetail", {" 000120240906101    " + shared::PadRight("JUNE MILK", 32)});
    // Position 1 is supplier 0001, since this form puts its line for all suppliers at position 0.
    Produce<vezo::SupPay>("SupPay", 1, "01-09-2024", "13-09-2024");
    const auto lines = Lines(24);
    // Four heading lines, three payments, the rule and the total.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], " 9102  210 1425 42 7 5310 6532");
    EXPECT_EQ(lines[1], "Payments to DAIRY FARMERS              01-09-2024 to 13-09-2024 .");
    EXPECT_EQ(lines[3], " Date        Supplier" + std::string(20, ' ') +
                            "Cheque     Amount      Details" + std::string(22, ' '));
    const std::string none, milk = "JUNE MILK";
    EXPECT_EQ(lines[4], PayLine("05-09-2024", "DAIRY FARMERS", "100", "250.00", &none));
    // A 10-character amount of 0 leaves the 8-character one.
    EXPECT_EQ(lines[5], PayLine("06-09-2024", "DAIRY FARMERS", "101", "12.00", &milk));
    // The 8-character field holds the shortened 123456.7; the report has to print and add the
    // whole amount from the 10-character one.
    EXPECT_EQ(lines[6], PayLine("07-09-2024", "DAIRY FARMERS", "102", "123456.78", &none));
    EXPECT_EQ(lines[7], kRule);
    EXPECT_EQ(lines[8], " Total" + std::string(42, ' ') + "     123718.78");
    EXPECT_EQ(s().Rep.FontCode, 9);
    EXPECT_TRUE(Exists("report24SM.idx"));
}

// Only a missing date is refused. A from date after the to date is accepted and gives a report of
// headings, rule and a total of 0.00, six lines in all.
TEST_F(SupplierReports, APaymentsReportNeedsBothDatesAndAnEmptyPeriodTotalsZero) {
    d.onModal<vezo::SupPay>("SupPay", [&](vezo::SupPay& f) {
        EXPECT_EQ(f.Combo1.List(0), "****  All  Suppliers");
        EXPECT_EQ(f.Combo1.List(1), "0001  " + shared::PadRight("DAIRY FARMERS", 25));
        d.answer(vbOK, "You must specify a Valid Date!");
        // Both date boxes are still empty at this point, so the click brings the message and the
        // form stays open for the dates typed next.
        d.click(f.Command1);
        d.type(f.Text1[0], "13-09-2024");
        d.type(f.Text1[1], "01-09-2024");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    s().OpenForm("SupPay");
    const auto lines = Lines(24);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], kRule);
    EXPECT_EQ(lines[5], " Total" + std::string(42, ' ') + "          0.00");
}

TEST_F(SupplierReports, InvoicesOfAllSuppliersAndOfOneInTheirPeriod) {
    // An invoice record with the ledger code in front of the total and the GST in the last 8
    // characters. The details text is made from the invoice number, so a printed line shows which
    // record it came from.
    auto inv = [](const std::string& code, const std::string& date, const std::string& gl,
                  const std::string& total, const std::string& gst, const std::string& num) {
        return " " + code + date + gl + total + shared::PadRight("DETAILS " + num, 16) +
               shared::PadLeft(num, 7) + gst;
    };
    Table("Sinvoice", {inv("0004", "20240905", "6010", "  110.00", "   10.00", "1"),
                       inv("0001", "20240903", "6200", "   22.00", "    2.00", "2"),
                       inv("0004", "20240920", "6010", "   55.00", "    5.00", "3"),
                       inv("0001", "20240831", "6010", "   33.00", "    3.00", "4"),
                       inv("0002", "20240910", "9999", "    1.00", "    0.00", "5")});
    // Sorted by name, "All Suppliers" among them: BAKERY comes first and is chosen at start.
    d.onModal<vezo::SupInv>("SupInv", [&](vezo::SupInv& f) {
        ASSERT_EQ(f.Combo1.ListCount(), 4);
        // The code stands behind the name, which is padded to 25, so that sorting the list text
        // sorts by name; the line for all suppliers carries the code 0000.
        EXPECT_EQ(f.Combo1.List(0), shared::PadRight("All Suppliers", 26) + "0000");
        EXPECT_EQ(f.Combo1.List(1), shared::PadRight("BAKERY", 25) + " 0002");
        // The form starts on the first line of the sorted list, whichever that is. With these
        // names it is the line for all suppliers, as "All" sorts before "BAKERY".
        EXPECT_EQ(f.Combo1.Text(), f.Combo1.List(0));
        d.click(f.Command3);
    });
    s().OpenForm("SupInv");
    // With ACME BAKERY the order changes: capital C sorts before small l, so this name comes ahead
    // of "All Suppliers" and becomes the line chosen at start.
    Table("supplier",
          {moneytest::Supp("0001", "DAIRY FARMERS", ""), moneytest::Supp("0002", "ACME BAKERY", ""),
           moneytest::Supp("0004", "DEPOT EXPENSES", "")});
    d.onModal<vezo::SupInv>("SupInv", [&](vezo::SupInv& f) {
        EXPECT_EQ(f.Combo1.Text(), shared::PadRight("ACME BAKERY", 25) + " 0002");
        d.click(f.Command3);
    });
    s().OpenForm("SupInv");

    // The list is now ACME BAKERY, All Suppliers, DAIRY FARMERS, DEPOT EXPENSES, so position 1
    // asks for all suppliers and position 3, used below, for the depot.
    Produce<vezo::SupInv>("SupInv", 1, "01-09-2024", "13-09-2024");
    const std::string head2 = " Date       Supplier" + std::string(18, ' ') + "G.L. Ledger" +
                              std::string(27, ' ') + "    Amount   inc GST  Details          ";
    // Builds an expected line. The two money columns are passed as one ready-spaced text, while
    // names and details are padded here to their column widths.
    auto line = [](const std::string& date, const std::string& name, const std::string& gl,
                   const std::string& glName, const std::string& amounts, const std::string& det) {
        return " " + date + " " + shared::PadRight(name, 25) + " " + shared::PadRight(gl, 4) + " " +
               shared::PadRight(glName, 32) + " " + amounts + "  " + shared::PadRight(det, 16);
    };
    // The invoices of 31 August and 20 September are left out and the rest come by date. The one
    // on ledger code 9999 prints with number and name of the account blank, yet it counts in the
    // totals: 22.00 + 110.00 + 1.00 = 133.00, and GST 2.00 + 10.00 + 0.00 = 12.00.
    EXPECT_EQ(Lines(25),
              (std::vector<std::string>{
                  " 7117  210 1325 39 4 4432 7710 8710 9916",
                  "Supplier Invoices All Suppliers              01-09-2024 to 13-09-2024 .",
                  " ",
                  head2,
                  line("03-09-2024", "DAIRY FARMERS", "6200", "ACCOUNT 6200",
                       "     22.00      2.00", "DETAILS 2"),
                  line("05-09-2024", "DEPOT EXPENSES", "6010", "ACCOUNT 6010",
                       "    110.00     10.00", "DETAILS 1"),
                  line("10-09-2024", "ACME BAKERY", "", "", "      1.00      0.00", "DETAILS 5"),
                  kRule,
                  " Total" + std::string(70, ' ') + "    133.00     12.00",
              }));
    EXPECT_EQ(s().Rep.FontCode, 7);

    // One supplier: its later invoices and other suppliers' met on the walk are passed over.
    Produce<vezo::SupInv>("SupInv", 3, "01-09-2024", "13-09-2024");
    const auto one = Lines(25);
    // Four heading lines, the one invoice of the depot inside the period, the rule and the total,
    // which is that invoice's own 110.00 with 10.00 GST.
    ASSERT_EQ(one.size(), 7u);
    EXPECT_EQ(one[1], "Supplier Invoices DEPOT EXPENSES             01-09-2024 to 13-09-2024 .");
    EXPECT_EQ(one[4], line("05-09-2024", "DEPOT EXPENSES", "6010", "ACCOUNT 6010",
                           "    110.00     10.00", "DETAILS 1"));
    EXPECT_EQ(one[6], " Total" + std::string(70, ' ') + "    110.00     10.00");
}

}  // namespace
