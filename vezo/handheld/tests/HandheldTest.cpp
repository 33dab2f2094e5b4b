// The hand-held import: the date rules and names of the run, the truck movements as a table of
// cases, stock counts, faulty files left waiting, a failed write giving its file back, the check
// list and the clearing of used files through the forms, and a day sent by the stand-in terminal
// imported whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>

#include "platform/os/File.h"
#include "platform/os/testing/RunProgram.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/handheld/Forms.h"
#include "vezo/handheld/Handheld.h"
#include "vezo/handheld/ImportHH.h"
#include "vezo/handheld/ImportRun.h"
#include "vezo/handheld/tests/HhImportFixture.h"

namespace {

using namespace shared;

// Week Friday 6 to Thursday 12 September 2024: day 1 is the 6th, day 3 the 8th, day 7 the 12th.
class HhFolder : public hhtest::ImportFolder {
  protected:
    HhFolder() : ImportFolder("hhx") {}

    void SetUp() override {
        ImportFolder::SetUp();
        cfg.Config1.SetHhSupplier("0003");
        cfg.Config1.SetHhToTruck("1");
        cfg.Config1.SetHhToPurchases("0");
        cfg.Config1.SetFirmName("DEMO DAIRY");
        StandardFolder();
        Table("product", {Product("0012"), Product("0034")});
        Table("stockman");
        core().WeekRec = WeekRecord::FromText("620240906202409121111111");
        core().WEPeriod = core().OpenPeriod = 2024 * 12 + 9;
        vezo::RegisterHandheldForms(s());
        s().cfg = cfg;
    }
    static std::string Product(const std::string& code) {
        return fixture::Rec(schema::product::kWidth, {{2, code}, {10, "PRODUCT " + code}});
    }
    void Movement(const std::string& name, std::vector<std::vector<std::string>> recs) {
        xfer.put(name, HhFileBytes(recs, 3));
    }
    std::string Run() { return Import(vezo::ImportData); }
    // The truck record of truck " 1" and product 0012 ("" when none).
    std::string Truck(const std::string& key = " 10012") {
        for (const auto& r : Records("truck", "TRUCK"))
            if (r.substr(1, 6) == key) return r;
        return "";
    }
};

TEST_F(HhFolder, MovementsReachTheTruckCountsOfTheirDays) {
    namespace tr = schema::truck;
    struct Case {
        const char* what;
        char kind;
        const char* date;
        const char* supplier;
        const char* noReturns;
        const char* toTruck;
        std::vector<std::pair<int, std::string>> counts;  // column, count; all others blank
    } cases[] = {
        {"return day 3", 'R', "240908", "0003", " ", "1", {{72, "   5"}, {20, "   5"}}},
        {"return day 3, no returns loaded", 'R', "240908", "0003", "1", "1", {{72, "   5"}}},
        {"return day 7", 'R', "240912", "0003", " ", "1", {{88, "   5"}, {176, "   5"}}},
        {"return last week's day 7", 'R', "240905", "0003", " ", "1", {{172, "   5"}, {8, "   5"}}},
        {"loaded day 2", 'O', "240907", "0003", " ", " ", {{16, "   5"}}},
        {"loaded, truck off", 'O', "240907", "0003", " ", "0", {}},
        {"damaged day 2", 'E', "240907", "0003", " ", "1", {{185, "   5"}}},
        {"damaged last week's day 2", 'E', "240831", "0003", " ", "1", {{213, "   5"}}},
        {"return three weeks back", 'R', "240816", "0003", " ", "1", {}},
        {"cool room loaded day 2", 'O', "240907", "9999", " ", "1", {{12, "   5"}}},
        {"cool room return day 2", 'R', "240907", "9999", " ", "1", {{68, "   5"}}},
    };
    for (const auto& c : cases) {
        Table("truck");
        cfg.Config1.SetHhSupplier(c.supplier);
        cfg.Config1.SetHhToTruck(c.toTruck);
        cfg.Config3.SetHhNoReturns(c.noReturns);
        const std::string name = std::string(1, c.kind) + "A" + c.date + ".odb";
        // Product 0099 is not on file and a 0 quantity moves nothing.
        Movement(name,
                 {MovementFields(1, 12, 5), MovementFields(1, 99, 5), MovementFields(1, 34, 0)});
        EXPECT_EQ(Run(), "") << c.what;
        EXPECT_FALSE(xfer.exists(name)) << c.what;
        EXPECT_TRUE(xfer.exists(name.substr(0, 8) + ".old")) << c.what;
        std::string want;
        if (!c.counts.empty()) {
            want = fixture::Rec(tr::kWidth, {{2, " 10012"}});
            for (auto& [col, v] : c.counts) PutField(want, col, 4, v);
        }
        EXPECT_EQ(Truck(), want) << c.what;
        EXPECT_EQ(Records("truck", "TRUCK").size(), c.counts.empty() ? 0u : 1u) << c.what;
        std::filesystem::remove(xfer.dir() / (name.substr(0, 8) + ".old"));
    }
}

TEST_F(HhFolder, CountsAddToATruckRecordAndTheWorkFileKeepsEveryMovement) {
    std::string rec =
        fixture::Rec(schema::truck::kWidth, {{2, " 10012"}, {72, "  10"}, {76, "   3"}});
    Table("truck", {rec});
    cfg.Config3.SetHhNoReturns("1");
    Movement("RA240908.odb", {MovementFields(1, 12, 5), MovementFields(1, 12, 2)});
    Movement("EA240908.odb", {MovementFields(1, 34, 1)});
    EXPECT_EQ(Run(), "");
    PutField(rec, 72, 4, "  17");
    EXPECT_EQ(Truck(), rec);
    EXPECT_EQ(Truck(" 10034").substr(188, 4), "   1");  // damaged day 3
    // Three movements at records 1-3, without gaps.
    EXPECT_EQ(Get("prods.dat"),
              "03 10012       5    "
              "03 10012       2    "
              "03 10034           1");
}

// The hand-held supplier 0003 (and the cool room 9999) owing 100.00, product 0012 at cost 2.00
// with 100 in stock, 0034 without a price, and the purchase accounts of the ledger.
class HhSupplierFolder : public HhFolder {
  protected:
    void SetUp() override {
        HhFolder::SetUp();
        cfg.Config1.SetLedgerOn("1");
        auto supplier = [](const std::string& code) {
            return fixture::Rec(schema::supplier::kWidth,
                                {{2, code}, {6, "SUPPLIER"}, {139, "    100.00"}});
        };
        Table("supplier", {supplier("0003"), supplier("9999")});
        Table("product", {fixture::Rec(schema::product::kWidth, {{2, "0012"}, {41, "   100"}}),
                          fixture::Rec(schema::product::kWidth, {{2, "0034"}, {41, "   100"}})});
        Table("prdprice",
              {fixture::Rec(schema::prdprice::kWidth,
                            {{2, "0012"}, {6, "20240101"}, {14, " 0.00"}, {19, "  2.0000"}})});
        std::vector<std::string> accounts;
        for (const char* a : {"2160", "3110", "3120", "4910", "5020"})
            accounts.push_back(fixture::Rec(schema::genled::kWidth, {{2, a}}));
        Table("genled", accounts);
        Table("truck");
        Table("purcred");
    }
    // The supplier's balance, both products' stock and the September figure of account 5020.
    std::string Figures(const std::string& supp = "0003") {
        std::string out;
        for (const auto& r : Records("supplier", "CODE"))
            if (r.substr(1, 4) == supp) out += "bal" + FieldAt(r, 139, 10) + ";";
        for (const auto& r : Records("product", "CODE"))
            out += r.substr(1, 4) + ":" + FieldAt(r, 41, 6) + ";";
        for (const auto& r : Records("genled", "CODE"))
            if (r.substr(1, 4) == "5020") out += "5020" + FieldAt(r, 62, 12);
        return out;
    }
};

TEST_F(HhSupplierFolder, LoadsAreBookedAsPurchasesAndCountOnceOnTheTruck) {
    cfg.Config1.SetHhToPurchases("1");
    // A freed record is reused by the first new purchase; the next one is appended.
    Table("purchase", {fixture::Rec(schema::purchase::kWidth, {{2, "000000000000"}})});
    // Two loaded files of truck 1 on day 2 (letter and digit forms), and a load three weeks back.
    Movement("OA240907.odb", {MovementFields(1, 12, 4), MovementFields(1, 34, 2)});
    Movement("O0124I07.odb", {MovementFields(1, 12, 6)});
    Movement("OA240816.odb", {MovementFields(1, 12, 1)});
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(Records("purchase", "CODE"),
              (std::vector<std::string>{" 0003202408160012    1       1 1",
                                        " 0003202409070012   10       1 1",
                                        " 0003202409070034    2       1 1"}));
    // 11 units at 2.00 (September's ledger has the 10 of the 7th); 0034 has no price. The
    // truck's day-3 load is the two files' 10, once.
    EXPECT_EQ(Figures(), "bal    122.00;0012:   111;0034:   102;5020       20.00");
    EXPECT_EQ(Truck().substr(15, 4), "  10");
    EXPECT_EQ(Records("truck", "TRUCK").size(), 2u);

    // The cool room: the load counts on its own day, the purchase has no docket and no truck,
    // and a second file of the date adds to it.
    Table("purchase");
    Table("truck");
    cfg.Config1.SetHhSupplier("9999");
    Movement("OA240908.odb", {MovementFields(1, 12, 5)});
    Movement("O0124I08.odb", {MovementFields(1, 12, 1)});
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(Records("purchase", "CODE"),
              (std::vector<std::string>{" 9999202409080012    6          "}));
    EXPECT_EQ(Truck().substr(15, 4), "   6");
    EXPECT_EQ(Figures("9999"), "bal    112.00;0012:   117;0034:   102;5020       32.00");
}

TEST_F(HhSupplierFolder, PurchaseCreditsOfEachTruck) {
    cfg.Config1.SetHhPurchCredits("1");
    Table("purcred");
    // Two blocks of one product add up; a 0 quantity is booked as 0; truck 2 has its own record.
    Movement("QA240907.odb",
             {MovementFields(1, 12, 3), MovementFields(1, 12, 2), MovementFields(1, 34, 0)});
    Movement("Q0224I07.odb", {MovementFields(2, 12, 1)});
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(Records("purcred", "CODE"),
              (std::vector<std::string>{" 0003202409070012    5 1        ",
                                        " 0003202409070034    0 1        ",
                                        " 0003202409070012    1 2        "}));
    EXPECT_EQ(Figures(), "bal     88.00;0012:    94;0034:   100;5020      -12.00");
    EXPECT_TRUE(Records("truck", "TRUCK").empty());
    EXPECT_TRUE(xfer.exists("QA240907.old"));
    // With the option off, a credit file goes to ".old" unread.
    cfg.Config1.SetHhPurchCredits("0");
    Movement("QA240908.odb", {MovementFields(1, 12, 3)});
    EXPECT_EQ(Run(), "");
    EXPECT_TRUE(xfer.exists("QA240908.old"));
    EXPECT_EQ(Records("purcred", "CODE").size(), 3u);
}

// The engine's change hook fails one change of the table named: its first change after the
// product table's changes reached the count given (0: its first change at all), so "after 1"
// fails the booking of a file's second line, the first line's stock having moved.
struct FailWrite {
    static inline const char* table = nullptr;
    static inline int productChanges = 0, after = 0;
    static inline bool failed = false;
    static void Hook(const std::string& path) {
        const std::string file = path.substr(path.find_last_of('/') + 1);
        if (file.rfind("product.", 0) == 0) ++productChanges;
        if (table && !failed && file.rfind(table, 0) == 0 && productChanges >= after) {
            failed = true;
            throw os::Error("write", path, EIO);
        }
    }
    FailWrite(const char* t, int a) {
        table = t;
        after = a;
        productChanges = 0;
        failed = false;
        os::File::setChangeHook(&Hook);
    }
    ~FailWrite() { os::File::setChangeHook(nullptr); }
};

// A purchase or purchase credit that cannot be written stops the run at its file: the file
// waits again with the lines not booked (as it came when none was; the whole file kept under
// its used name when some were), the message says where and what was booked, the files after
// it wait untouched, and the import run again once the fault is mended books every line once.
TEST_F(HhSupplierFolder, AFailedWriteGivesTheFileBackAndStops) {
    struct Case {
        const char* name;
        const char* table;
        int failAfter;  // product changes before the failing write (0: line 1, 1: line 2)
        const char* message;
        std::vector<std::string> booked;  // the table once the import ran again
        const char* figures;
    };
    const Case cases[] = {
        {"QA240907.odb",
         "purcred",
         1,
         "The import stopped at QA240907.odb: the purchase credit table could not be written at "
         "its line 2.\rIts lines before line 2 were booked; it waits in the HH directory with "
         "the lines from line 2 on (the whole file is kept as QA240907.old).",
         {" 0003202409070012    3 1        ", " 0003202409070034    2 1        "},
         "bal     94.00;0012:    97;0034:    98;5020       -6.00"},
        {"OA240907.odb",
         "purchase",
         1,
         "The import stopped at OA240907.odb: the purchase table could not be written at its "
         "line 2.\rIts lines before line 2 were booked; it waits in the HH directory with the "
         "lines from line 2 on (the whole file is kept as OA240907.old).",
         {" 0003202409070012    3       1 1", " 0003202409070034    2       1 1"},
         "bal    106.00;0012:   103;0034:   102;5020        6.00"},
        {"OA240907.odb",
         "purchase",
         0,
         "The import stopped at OA240907.odb: the purchase table could not be written at its "
         "line 1.\rNothing of it was booked; it waits in the HH directory.",
         {" 0003202409070012    3       1 1", " 0003202409070034    2       1 1"},
         "bal    106.00;0012:   103;0034:   102;5020        6.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " after " + std::to_string(k.failAfter));
        SetUp();
        cfg.Config1.SetHhToPurchases("1");
        cfg.Config1.SetHhPurchCredits("1");
        Table("purchase");
        const std::string file =
            HhFileBytes({MovementFields(1, 12, 3), MovementFields(1, 34, 2)}, 3);
        xfer.put(k.name, file);
        xfer.put("EA240907.odb", HhFileBytes({MovementFields(1, 12, 1)}, 3));     // after it
        xfer.put("kA240907.odb", HhFileBytes({StockCountFields(1, 12, 40)}, 3));  // later phase
        std::string first;
        {
            FailWrite fail(k.table, k.failAfter);
            first = Run();
            EXPECT_TRUE(FailWrite::failed);
        }
        EXPECT_EQ(first, k.message);
        const std::string used = std::string(k.name).substr(0, 8) + ".old";
        if (k.failAfter == 0) {
            EXPECT_EQ(xfer.get(k.name), file);
            EXPECT_FALSE(xfer.exists(used));
            EXPECT_EQ(Records(k.table, "CODE").size(), 0u);
        } else {
            EXPECT_EQ(xfer.get(used), file);
            EXPECT_EQ(xfer.get(k.name), HhFileBytes({MovementFields(1, 34, 2)}, 3));
            EXPECT_EQ(Records(k.table, "CODE").size(), 1u);
        }
        EXPECT_TRUE(xfer.exists("EA240907.odb"));
        EXPECT_TRUE(xfer.exists("kA240907.odb"));
        EXPECT_TRUE(Records("stockman", "DATE").empty());

        // Mended: the import books what waits, each line once.
        EXPECT_EQ(Run(), "");
        EXPECT_EQ(Records(k.table, "CODE"), k.booked);
        EXPECT_EQ(Figures(), k.figures);
        EXPECT_FALSE(xfer.exists(k.name));
        EXPECT_FALSE(xfer.exists("EA240907.odb"));
        if (std::string(k.table) == "purchase") {
            // Day 2's loads count on day 3 of the truck, each once; the damaged one on day 2.
            EXPECT_EQ(Truck().substr(15, 4), "   3");
            EXPECT_EQ(Truck(" 10034").substr(15, 4), "   2");
            EXPECT_EQ(Truck().substr(184, 4), "   1");
        }
        for (const char* n : {"QA240907.old", "QA240907.ol1", "OA240907.old", "OA240907.ol1",
                              "EA240907.old", "kA240907.old"})
            std::filesystem::remove(xfer.dir() / n);
    }
}

TEST_F(HhFolder, TheDateRulesAndTheNamesAfterUse) {
    Table("truck");
    // CutOffDate is 9 August: imported; the 8th renamed unread.
    Movement("RA240809.odb", {MovementFields(1, 12, 5)});
    Movement("EA240808.odb", {MovementFields(1, 12, 5)});
    // After the week: sales held back, returns left waiting.
    xfer.put("SA240913.odb", HhFileBytes({SalesFields(1, 12, 3)}, 3));
    Movement("RB240913.odb", {MovementFields(2, 12, 5)});
    // Order numbers in the week wait while OrderNoLink is off; a taken ".old" and ".ol1" give
    // ".ol2".
    xfer.put("zC240910.odb", HhFileBytes({SalesFields(1, 12, 3)}, 3));
    Movement("RC240910.odb", {MovementFields(3, 12, 5)});
    xfer.put("RC240910.old", "a");
    xfer.put("rc240910.OL1", "b");
    EXPECT_EQ(Run(), "");
    EXPECT_TRUE(xfer.exists("RA240809.old"));
    EXPECT_TRUE(xfer.exists("EA240808.old"));
    EXPECT_TRUE(xfer.exists("SA240913.sus"));
    EXPECT_TRUE(xfer.exists("RB240913.odb"));
    EXPECT_TRUE(xfer.exists("zC240910.odb"));
    EXPECT_TRUE(xfer.exists("RC240910.ol2"));
    EXPECT_EQ(xfer.get("RC240910.old"), "a");
    EXPECT_EQ(xfer.get("rc240910.OL1"), "b");
    // The 9th was in the previous previous week: no truck count; the 10th (truck 3) counted.
    EXPECT_EQ(Truck(), "");
    EXPECT_EQ(Truck(" 30012").substr(79, 4), "   5");  // returned day 5
    EXPECT_EQ(Truck(" 30012").substr(27, 4), "   5");  // loaded day 6

    // Every name from .ol1 to .ol9 taken as well: the run stops before posting the file.
    Table("truck");
    Movement("RD240910.odb", {MovementFields(4, 12, 5)});
    xfer.put("RD240910.old", "");
    for (int i = 1; i <= 9; ++i) xfer.put("RD240910.ol" + std::to_string(i), "");
    EXPECT_EQ(Run(), "A problem exists in HH directory!");
    EXPECT_TRUE(xfer.exists("RD240910.odb"));
    EXPECT_EQ(Truck(" 40012"), "");
}

TEST_F(HhFolder, AFaultyFileChangesNothingAndWaits) {
    std::string truck = fixture::Rec(schema::truck::kWidth, {{2, " 10012"}, {72, "  10"}});
    Table("truck", {truck});
    std::string good = HhFileBytes({MovementFields(1, 12, 5), MovementFields(1, 12, 6)}, 3);
    std::string bad = good;
    bad[27 + 15 + 12] = 'x';
    xfer.put("RA240908.odb", bad);
    std::string count = HhFileBytes({StockCountFields(1, 12, 40)}, 4);
    xfer.put("kA240908.odb", count);
    const std::string truckBytes = Get("truck.dbf"), stockBytes = Get("stockman.dbf");
    EXPECT_EQ(Run(),
              "These files were not imported and wait in the HH directory:\r"
              "RA240908.odb: record 2: field 3 is not a number\r"
              "kA240908.odb: the header: not 3 fields");
    EXPECT_EQ(Get("truck.dbf"), truckBytes);
    EXPECT_EQ(Get("stockman.dbf"), stockBytes);
    EXPECT_EQ(xfer.get("RA240908.odb"), bad);
    EXPECT_TRUE(xfer.exists("kA240908.odb"));
}

TEST_F(HhFolder, StockCountsKeepTheDaysCredits) {
    Table("stockman",
          {fixture::Rec(28, {{2, "20240908"}, {10, "0012"}, {14, "    99"}, {21, "     4"}})});
    xfer.put("kA240908.odb",
             HhFileBytes({StockCountFields(1, 12, 40), StockCountFields(1, 34, 7)}, 3));
    EXPECT_EQ(Run(), "");
    auto recs = Records("stockman", "DATE");
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0], " 202409080012    40      4  ");
    EXPECT_EQ(recs[1], " 202409080034     7         ");
}

TEST_F(HhFolder, TheDriverOfADFile) {
    xfer.put("dA240908.odb", HhFileBytes({DriverFields(7)}, 1));
    EXPECT_EQ(xfer.get("dA240908.odb").substr(28, 2), "07");
    EXPECT_EQ(vezo::GetDriver(xfer / "dA240908.odb"), 7);
    EXPECT_EQ(vezo::GetDriver(xfer / "dB240908.odb"), 0);
}

TEST_F(HhFolder, CheckListLinesSuspendAndChanges) {
    EXPECT_EQ(vezo::ImportHH::ListLine("S0501A05.odb", "27", false),
              "   5      05-01-2001 Sales     Friday           27");
    EXPECT_EQ(vezo::ImportHH::ListLine("S0501A05.sus", "27", false).substr(0, 4), "S  5");
    EXPECT_EQ(vezo::ImportHH::ListLine("SA010105.odb", "43", true),
              "   1 (A)  05-01-2001 Sales     Friday    XXX    43");
    EXPECT_EQ(vezo::ImportHH::ListLine("SA910105.odb", "43", true).substr(10, 10), "05-01-1991");
    EXPECT_EQ(vezo::ImportHH::ListLine("SA900105.odb", "43", true).substr(10, 10), "05-01-2090");
    EXPECT_EQ(vezo::ImportHH::ListLine("WA900105.odb", "43", true).substr(20, 10),
              std::string(10, ' '));

    xfer.put("SA010105.odb", HhFileBytes({SalesFields(1, 2, 3)}, 3));
    xfer.put("SA010105.old", "");
    xfer.put("S0501A05.odb", "");
    xfer.put("RB010105.odb", "");
    xfer.put("dA010105.odb", "");
    xfer.put("hcust.odb", "");
    d.onModal<vezo::ImportHH>("ImportHH", [&](vezo::ImportHH& f) {
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_TRUE(f.Label1[0].Visible());
        EXPECT_EQ(f.Label1[7].Caption(), "  for  DEMO DAIRY");
        // Suspend the sales of round 5: it sorts after the others.
        d.select(f.List1, 2);
        EXPECT_EQ(f.List1.List(2).substr(0, 4), "   5");
        d.click(f.Command3);
        EXPECT_TRUE(xfer.exists("S0501A05.SUS"));
        EXPECT_EQ(f.List1.List(2).substr(0, 4), "S  5");
        d.select(f.List1, 2);
        d.click(f.Command3);  // already suspended: nothing
        EXPECT_TRUE(xfer.exists("S0501A05.SUS"));
        // Round 1 in letter form to round 27; round 2's returns to 37 is refused.
        d.select(f.List1, 0);
        EXPECT_EQ(f.Text1[1].Text(), "05-01-2001");
        f.Text1[0].setText("");
        d.type(f.Text1[0], "27");
        d.click(f.Command1);
        d.select(f.List1, 1);
        f.Text1[0].setText("37");
        d.answer(forms::vbOK);
        d.click(f.Command1);
        d.click(f.Command5);
    });
    s().CustRec = "x";
    ASSERT_TRUE(s().OpenForm("ImportHH"));
    EXPECT_EQ(s().CustRec, "");
    EXPECT_TRUE(xfer.exists("S0010105.odb"));
    EXPECT_FALSE(xfer.exists("SA010105.odb"));
    EXPECT_TRUE(xfer.exists("RB010105.odb"));
    ASSERT_FALSE(rt_.messages().empty());
    EXPECT_EQ(rt_.messages().back().prompt,
              "A file named by one round character takes rounds 1 to 36 only!  The change is not "
              "noted.");
}

TEST_F(HhFolder, DeletingUsedFilesOlderThanTheDate) {
    for (const char* n :
         {"xA150630.odb", "sA150630.old", "sA150701.old", "hcust.odb", "RA150630.odb"})
        xfer.put(n, "");
    d.onModal<vezo::Handheld>("Handheld", [&](vezo::Handheld& f) {
        d.answer(forms::vbOK, "Please specify a date.");
        d.click(f.Command5);
        d.type(f.Text1, "06-09-2024");
        d.focus(f.Command5);
        d.answer(forms::vbOK, "Too young to die!");
        d.click(f.Command5);
        f.Text1.setText("01-07-2015");
        d.answer(forms::vbYes, "Confirm: Delete used HH files?");
        d.answer(forms::vbOK, "Files cleared ok!");
        d.click(f.Command5);
        d.click(f.Command6);
    });
    ASSERT_TRUE(s().OpenForm("Handheld"));
    EXPECT_EQ(rt_.messages()[0].prompt, "Please specify a date.");
    EXPECT_EQ(rt_.messages()[1].prompt, "Too young to die!");
    EXPECT_FALSE(xfer.exists("xA150630.odb"));
    EXPECT_FALSE(xfer.exists("sA150630.old"));
    EXPECT_TRUE(xfer.exists("sA150701.old"));
    EXPECT_TRUE(xfer.exists("hcust.odb"));
    EXPECT_TRUE(xfer.exists("RA150630.odb"));
}

TEST_F(HhFolder, ADaySentByTheStandInTerminalIsImportedThroughTheMenu) {
    Table("truck");
    os::testing::TempFolder device{"hhd"};
    device.put("day.txt", "truck 1\ndate 20240908\ndriver 7\nreturn 12 5\ndamaged 34 2\n");
    const std::string exe = VIDI_BINARY_DIR "/tools/hhdevice/hhdevice";
    std::string out;
    ASSERT_EQ(
        os::testing::RunProgram(exe, "round " + device.path() + " " + (device / "day.txt"), out), 0)
        << out;
    ASSERT_EQ(os::testing::RunProgram(exe, "send " + device.path(), out), 0) << out;
    WriteConfig();
    d.onModal<vezo::Handheld>("Handheld", [&](vezo::Handheld& f) {
        d.onModal<vezo::ImportHH>("ImportHH", [&](vezo::ImportHH& c) {
            EXPECT_EQ(c.List1.ListCount(), 2);
            d.click(c.Command5);
        });
        d.answer(forms::vbYes);
        d.click(f.Command1);
        d.click(f.Command6);
    });
    ASSERT_TRUE(s().OpenForm("Handheld"));
    EXPECT_EQ(Truck().substr(71, 4), "   5");
    EXPECT_EQ(Truck(" 10034").substr(188, 4), "   2");
    EXPECT_TRUE(xfer.exists("RA240908.old"));
    EXPECT_TRUE(xfer.exists("EA240908.old"));
}

}  // namespace
