// Report 99 of the truck inventory (one truck with the cost of what is missing, all trucks by
// product) and TrkShow's customer deliveries with report 97, as exact lines, printed through
// the print dialog on the recording printer.
#include <gtest/gtest.h>

#include "TruckFixture.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "vezo/deliveries/TrkShow.h"

namespace {

using namespace trucks;

// Each test drives the forms through Run and then compares the report file byte for byte, while
// the recording printer shows that the same report went through the print dialog.
class TruckReports : public trucks::Folder {
  protected:
    // Has to be called before the click that prints: the dialog is modal, so its handler must
    // already be waiting when that click opens it. Where no printing is expected, the tests leave
    // it out.
    void Print() {
        d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    }
    // Every line gets its CRLF, the last one too, so two results can be joined as they stand, as a
    // header followed by its rows.
    static std::string Lines(std::initializer_list<std::string> lines) {
        std::string out;
        for (const std::string& l : lines) out += l + "\r\n";
        return out;
    }
};

TEST_F(TruckReports, OneTruckPrintsTheListWithTheCostOfWhatIsMissing) {
    Run([&](vezo::TruckInv& f) {
        Collect(f, "06-09-2024", "1", 1);
        // Extras 0: Missing 3 of 0100 at a cost price of 1.20 on the day.
        d.select(f.List1, 0);
        // Missing is Loaded + Extras - Sales - Returned - Damaged, here 40 + 0 - 30 - 6 - 1 = 3,
        // which costs 3 * 1.20 = 3.60.
        d.type(f.Text3[4], "0");
        // Puts the edit into the list line. Command2 is not clicked, so the Extras of 0 in the
        // report comes from the list and not from the table.
        d.click(f.Command1);
        Print();
        d.click(f.Command3);
        d.click(f.Command4);
    });
    const std::string head = " 0100 " + shared::PadRight("FULL CREAM 2L", 25) + "   ";
    EXPECT_EQ(Get("report99AB.fil"),
              Lines({" 10", " Truck Inventory Report",
                     " For Week Beginning 06-09-2024  on Fri   Truck : 1.",
                     " Product" + std::string(26, ' ') +
                         "   Loaded     Sales     Returned Damaged    Extras  Missing",
                     head + "      40        30         6         1         0         3  ",
                     std::string(84, ' ') + "________", std::string(84, ' ') + "    3.60"}));
    EXPECT_EQ(core().ReportNo, 99);
    ASSERT_EQ(Printer(0).JobsEnded(), 1);
    EXPECT_NE(Printer(0).PageText(1).find("Truck Inventory Report"), std::string::npos);
}

TEST_F(TruckReports, AllTrucksAddUpEachProductsDayAndTheGrandTotals) {
    const std::string header =
        Lines({" 9 90  2 4  725 34 7 42 7 50 7 58 7 66 7 74 7", " Truck Inventory Report",
               "# 5For Week Beginning 06-09-2024  on Fri ->  All Trucks.",
               " Code Product" + std::string(21, ' ') +
                   "Loaded   Sales Returns Damaged Extras  Missing"});
    // Chosen for the sums on day 1: 0100 is on two trucks and gives one row of 10 + 15 = 25; 0500
    // has a count on day 2 only and gets no row; 0200 is sold without being loaded, so its Missing
    // is 0 - 3 = -3 and the grand total 25 - 3 = 22.
    Table("truck", {Truck(" 1", "0100", {{TruckCount::Loaded, TruckWeek::Current, 1, 10}}),
                    Truck(" 2", "0100", {{TruckCount::Loaded, TruckWeek::Current, 1, 15}}),
                    Truck(" 2", "0500", {{TruckCount::Loaded, TruckWeek::Current, 2, 6}}),
                    Truck(" 1", "0200", {{TruckCount::Sold, TruckWeek::Current, 1, 3}})});
    Run([&](vezo::TruckInv& f) {
        // One week before 30-08-2024, the earlier of the two weeks the truck records hold, so the
        // date is refused before a report is made.
        d.type(f.Text1, "23-08-2024");
        d.answer(vbOK, kWeekMessage);
        d.click(f.Command8);
        d.type(f.Text1, "06-09-2024");
        Print();
        d.click(f.Command8);
        EXPECT_EQ(core().ReportNo, 0);
        EXPECT_FALSE(f.CollectedWeek.has_value());  // the week check leaves it alone
        d.click(f.Command4);
    });
    // Code and description take 1 + 4 + 2 + 25 = 32 characters, the same 32 blanks that start the
    // totals line, so the totals stand under their columns.
    auto row = [](const std::string& code, const std::string& desc, const std::string& rest) {
        return " " + code + "  " + shared::PadRight(desc, 25) + rest;
    };
    const std::string zero = "       0";
    EXPECT_EQ(
        Get("report99AB.fil"),
        header +
            Lines(
                {row("0100", "FULL CREAM 2L", "      25" + zero + zero + zero + zero + "      25"),
                 row("0200", "LOW FAT 1L", zero + "       3" + zero + zero + zero + "      -3"),
                 "# 1" + std::string(150, '_'),
                 std::string(32, ' ') + "      25       3" + zero + zero + zero + "      22"}));
    ASSERT_EQ(Printer(0).JobsEnded(), 1);

    // An empty table: the four header lines only.
    Table("truck");
    // With no rows there is no rule and no totals line either, yet the print dialog still opens.
    Run([&](vezo::TruckInv& f) {
        d.type(f.Text1, "06-09-2024");
        Print();
        d.click(f.Command8);
        d.click(f.Command4);
    });
    EXPECT_EQ(Get("report99AB.fil"), header);

    // The same report of the same user being written on another PC: refused.
    shared::Core other(dir(), clock_, rt_);
    shared::ReportState otherRep;
    shared::ReportEnv otherEnv{other, s().cfg, "AB", otherRep, s().Printers};
    // The user code is part of the file name, so "AB" with report 99 is the very file the form
    // wants. It stays open until the close after the run, which keeps the form's own attempt
    // refused.
    ASSERT_EQ(shared::OpenReportFile(otherEnv, 99), 0);
    Run([&](vezo::TruckInv& f) {
        d.type(f.Text1, "06-09-2024");
        d.answer(vbOK, "Report is being produced by another user!");
        d.click(f.Command8);
        d.click(f.Command4);
    });
    other.Files.close(1);
}

TEST_F(TruckReports, TrkShowListsTheProductsCustomersOnTheTrucksDayAndPrintsThem) {
    Run([&](vezo::TruckInv& f) {
        Collect(f, "06-09-2024", "1", 1);
        d.click(f.Command9);  // no line selected: nothing
        // Renews the list's Sales first: 0200 becomes 5 + 7 = 12, matching the two customers
        // TrkShow lists.
        d.click(f.Command6);
        d.select(f.List1, 1);
        d.onModal<vezo::TrkShow>("TrkShow", [&](vezo::TrkShow& t) {
            EXPECT_EQ(t.Caption(), "Show  Customer Deliveries");
            EXPECT_EQ(t.Label1.Caption(), " Customer Sales on Fri for Truck  1");
            EXPECT_EQ(t.Label2.Caption(), " Product 0200 " + shared::PadRight("LOW FAT 1L", 25));
            ASSERT_EQ(t.List1.ListCount(), 2);  // truck 2's customer left out
            EXPECT_EQ(t.List1.List(0), "0001 " + shared::PadRight("CORNER STORE", 25) + "     5");
            EXPECT_EQ(t.List1.List(1), "0002 " + shared::PadRight("HILL CAFE", 25) + "     7");
            Print();
            d.click(t.Command2);
            d.click(t.Command1);
        });
        d.click(f.Command9);
        // Nobody on the truck received 0500: an empty list, the total still the list's Sales.
        d.select(f.List1, 2);
        // The Sales of 0500 is blank in the list, so the total prints as eight blanks and not as
        // 0.
        d.onModal<vezo::TrkShow>("TrkShow", [&](vezo::TrkShow& t) {
            EXPECT_EQ(t.List1.ListCount(), 0);
            Print();
            d.click(t.Command2);
            d.click(t.Command1);
        });
        d.click(f.Command9);
        d.click(f.Command4);
    });
    // Both prints write the same file, so it holds only the second one, for 0500.
    EXPECT_EQ(Get("report97AB.fil"),
              Lines({" 10", " Sales : Week beginning 06-09-2024 on Fri  Truck:  1",
                     " Product 0500 " + shared::PadRight("WHITE BREAD", 25), " ",
                     std::string(23, ' ') + "Total " + std::string(8, ' ')}));
    EXPECT_EQ(Printer(0).JobsEnded(), 2);
    // The first print, for 0200, survives only on the recorded pages; HILL CAFE can come from no
    // other job.
    EXPECT_NE(Printer(0).PageText(1, 1).find("HILL CAFE"), std::string::npos);
}

}  // namespace
