// The download's day files on a small fixture, read back record by record: the truck load files
// of every truck, and the order files from the standing orders (week code, holiday, temporary
// period, stops) and from the preliminary sales (codes as stored, suspended customers).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/os/FolderList.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/Tables.h"
#include "vezo/core/Slots.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/handheld/HhDayFiles.h"

using fixture::Rec;

namespace {

using Recs = std::vector<std::vector<std::string>>;

// A customer with rounds and drop positions for days 1 and 2.
std::string Cust(const std::string& code, const std::string& round, const std::string& susp = "0") {
    // Day 2 lies 6 bytes after day 1, so round and drop position stand at 31 and 33 for day 1 and
    // at 37 and 39 for day 2. A "1" at 352 marks the customer as suspended.
    return Rec(444, {{2, code}, {31, round}, {33, "   1"}, {37, round}, {39, "   1"}, {352, susp}});
}
// A standing order with its quantity for days 1 and 2.
std::string Order(const std::string& cust, const std::string& prod, const std::string& qty,
                  const std::string& week = " ", const std::string& off = " ",
                  const std::string& from = "        ", const std::string& to = "        ",
                  const std::string& temp = "  0") {
    // Standard and temporary quantities take 3 bytes a day, so day 2 follows at 13 and 35. A "1"
    // at 31 stops the order; the dates at 53 and 61 bound the days on which the temporary quantity
    // replaces the standard one.
    return Rec(72, {{2, cust},
                    {6, prod},
                    {10, qty},
                    {13, qty},
                    {31, off},
                    {32, temp},
                    {35, temp},
                    {53, from},
                    {61, to},
                    {69, week}});
}
std::string Truck(const std::string& truck, const std::string& prod, const std::string& day1,
                  const std::string& day2, const std::string& next) {
    // Quantities are 4 bytes wide, starting with day 1 at 8. Day 1 of the following week sits at
    // 176, which the next-week case below reads back as 20.
    return Rec(292, {{2, truck}, {4, prod}, {8, day1}, {12, day2}, {176, next}});
}
std::string Prelim(const std::string& cust, const std::string& date, const std::string& round,
                   const std::string& prod, const std::string& qty) {
    return Rec(28, {{2, cust}, {6, date}, {14, round}, {16, "0001"}, {20, prod}, {24, qty}});
}

// Week of Friday 31 October 2003, fortnight week 1.
class HhDayFiles : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        Table("customer", {Cust("0001", " 1"), Cust("0002", " 1"), Cust("0003", " 1", "1"),
                           Cust("0005", " 2"), Cust("0012", " 1")});
        // Customer 0002 is on holiday from 25 to 31 October, the last day included: its order is
        // missing on the 31st but present on 17 October and 7 November.
        Table("custdet",
              {Rec(400, {{2, "0002"}, {273, "20031025"}, {281, "20031031"}, {289, "1"}})});
        // Customer 0001 carries the date rules. Product 0034 goes out only in fortnight week 2.
        // Product 0050 has a temporary 0 from 30 October to 1 November, so nothing on the 31st but
        // 4 a week later. Product 0077 has its temporary 8 in December, so the standard 3 counts.
        // The 0000 record is a freed one and must not reach a file.
        Table("corder", {Order("0000", "0000", "  9"), Order("0001", "0012", "  5"),
                         Order("0001", "0034", "  6", "2"),
                         Order("0001", "0050", "  4", " ", " ", "20031030", "20031101", "  0"),
                         Order("0001", "0077", "  3", " ", "X", "20031201", "20031210", "  8"),
                         Order("0002", "0012", "  8"), Order("0003", "0012", "  1"),
                         Order("0005", "0012", "  1"), Order("0012", "0012", "  7", " ", "1"),
                         Order("0012", "0034", "  2")});
        Table("truck", {Truck(" 1", "0012", "  10", "  11", "  20"),
                        Truck(" 1", "0034", "   0", "   1", "   2"),
                        Truck(" 3", "0012", "   4", "   5", "   6"),
                        Truck("00", "0000", "   0", "   0", "   0")});
        // Only the first two records can appear in a round 1 file for the 31st, the second only
        // when suspended customers are let in. The others each fail one test: quantity 0, freed
        // customer 0000, no customer record for 0009, round 2, and a date of 1 November.
        Table("prelim", {Prelim("0012", "20031031", " 1", "0012", "  4"),
                         Prelim("0003", "20031031", " 1", "0012", "  2"),
                         Prelim("0001", "20031031", " 1", "0034", "  0"),
                         Prelim("0000", "20031031", " 1", "0012", "  1"),
                         Prelim("0009", "20031031", " 1", "0012", "  1"),
                         Prelim("0005", "20031031", " 2", "0012", "  3"),
                         Prelim("0001", "20031101", " 1", "0012", "  3")});
        shared::Core& c = core();
        shared::OpenTable(c, "customer", 1, "ROUND1", 1);
        // Customers are also looked up by code, next to the round tag opened above. The tag is
        // taken from DbHandle[1], so this has to follow that open.
        c.TagHandle[8] = xb::d4tag(c.DbHandle[1], "CODE");
        shared::OpenTable(c, "truck", 6, "TRUCK", 16);
        shared::OpenTable(c, "corder", 7, "CODE", 17);
        shared::OpenTable(c, "custdet", 10, "CODE", 14);
        shared::OpenTable(c, "prelim", 13, "DATE2", 13);
    }
    void TearDown() override {
        // The tables are closed before the base class tears down, the reverse of the order in
        // SetUp.
        vezo::CloseTables(s());
        Folder::TearDown();
    }
    // Binary mode keeps control bytes and line ends as written, so the layout check sees the true
    // bytes. The checks are EXPECTs because a gtest ASSERT cannot stand in a function that returns
    // a value.
    Recs Read(const std::string& name, std::vector<int> widths) {
        std::ifstream in(xfer.path() + name, std::ios::binary);
        EXPECT_TRUE(in.good()) << name;
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        shared::HhLayout layout{widths, std::vector<bool>(widths.size(), false)};
        auto r = shared::CheckHhBytes(bytes, layout);
        EXPECT_TRUE(r.ok) << name << ": " << r.Describe();
        return r.records;
    }
    std::vector<std::string> Files() {
        auto files = os::listFiles(xfer.path(), "*.*");
        // A folder listing comes in no promised order, so it is sorted before it is compared with
        // fixed names.
        std::sort(files.begin(), files.end());
        return files;
    }
    os::testing::TempFolder xfer{"hhx"};
};

TEST_F(HhDayFiles, TruckLoadsOfEveryTruck) {
    const std::string week = "20031031";
    // All rounds, day 1: trucks 1 to 3 (a freed record is no truck), truck 2 without records.
    vezo::WriteHhTruckLoads(core(), xfer.path(), vezo::MakeDownloadParams(week, 0, 0, "", false, 0),
                            week, false);
    // The letter is the truck number, A for 1 to C for 3, and the digits are the delivery date as
    // yymmdd. Numbers run without a gap up to the highest truck, so truck 2 gets a file too, an
    // empty one.
    EXPECT_EQ(Files(), (std::vector<std::string>{"oA031031.odb", "oB031031.odb", "oC031031.odb"}));
    // A quantity of 0 is still written to a load file, unlike in the order files below. Leading
    // zeros of the product code turn into blanks: 0034 becomes "  34".
    EXPECT_EQ(Read("oA031031.odb", {2, 4, 4}),
              (Recs{{" 1", "  12", "  10"}, {" 1", "  34", "   0"}}));
    EXPECT_EQ(Read("oB031031.odb", {2, 4, 4}), Recs{});
    EXPECT_EQ(Read("oC031031.odb", {2, 4, 4}), (Recs{{" 3", "  12", "   4"}}));
    struct Case {
        const char* what;
        int option, day;
        bool nextWeek;
        const char* name;
        const char* qty;
    } cases[] = {
        {"day 1 of next week", 0, 0, true, "oA031107.odb", "  20"},
        {"next week asked on day 2: no effect", 0, 1, true, "oA031101.odb", "  11"},
        {"previous week: still this week's day", 2, 1, false, "oA031101.odb", "  11"},
    };
    for (const Case& k : cases) {
        // Round "1" limits the run to truck 1. In the first case 31 October plus 7 days gives
        // 031107; in the other two, day 2 stays 1 November with its quantity of 11.
        const auto p = vezo::MakeDownloadParams(week, k.option, k.day, "1", false, 0);
        vezo::WriteHhTruckLoads(core(), xfer.path(), p, week, k.nextWeek);
        const auto recs = Read(k.name, {2, 4, 4});
        // An ASSERT, since the next line indexes the first record.
        ASSERT_EQ(recs.size(), 2u) << k.what;
        EXPECT_EQ(recs[0][2], k.qty) << k.what;
    }
    // Multi-round names.
    vezo::WriteHhTruckLoads(core(), xfer.path(), vezo::MakeDownloadParams(week, 0, 0, "3", true, 0),
                            week, false);
    // J, the tenth letter, stands for October and 31 for the day. Round and year are both 03 here,
    // so this name does not show which of them comes first.
    EXPECT_EQ(Read("o0303J31.odb", {2, 4, 4}), (Recs{{" 3", "  12", "   4"}}));
}

TEST_F(HhDayFiles, OrdersFromTheStandingOrders) {
    core().WeekParity = 1;
    struct Case {
        const char* what;
        int option;
        const char* name;
        Recs want;
    } cases[] = {
        // Week code 2 out, holiday, temporary 0, "1" stop, suspended, round 2 left out; "X"
        // outside its period gives the standard quantity.
        {"current week",
         0,
         "sA031031.ord",
         {{"   1", "  12", "  5"}, {"   1", "  77", "  3"}, {"  12", "  34", "  2"}}},
        // The other fortnight week; the holiday and the temporary period are over.
        {"next week",
         1,
         "sA031107.ord",
         {{"   1", "  12", "  5"},
          {"   1", "  34", "  6"},
          {"   1", "  50", "  4"},
          {"   1", "  77", "  3"},
          {"   2", "  12", "  8"},
          {"  12", "  34", "  2"}}},
        // Two weeks back is the same fortnight week.
        {"2 weeks previous",
         3,
         "sA031017.ord",
         {{"   1", "  12", "  5"},
          {"   1", "  50", "  4"},
          {"   1", "  77", "  3"},
          {"   2", "  12", "  8"},
          {"  12", "  34", "  2"}}},
    };
    for (const Case& k : cases) {
        const auto p = vezo::MakeDownloadParams("20031031", k.option, 0, "1", false, 0);
        // The parity handed over must belong to the option's week, not to the current one: options
        // 0, 1 and 3 give 1, 2 and 1, which is why product 0034 shows up next week only.
        vezo::WriteHhStandingOrders(core(), xfer.path(), p,
                                    vezo::DownloadParity(core().WeekParity, k.option));
        EXPECT_EQ(Read(k.name, {4, 4, 3}), k.want) << k.what;
    }
    // Option 0 returns the parity it is given, option 4 swaps it and option 5 keeps it.
    EXPECT_EQ(vezo::DownloadParity(2, 0), 2);
    EXPECT_EQ(vezo::DownloadParity(2, 4), 1);
    EXPECT_EQ(vezo::DownloadParity(1, 5), 1);
}

TEST_F(HhDayFiles, OrdersFromThePreliminarySales) {
    const auto p = vezo::MakeDownloadParams("20031031", 0, 0, "1", false, 0);
    // With these flags the file ends in .odb, the customer code keeps its zeros ("0012") and
    // suspended customer 0003 is left out.
    vezo::WriteHhPrelimOrders(core(), xfer.path(), p, true, false);
    EXPECT_EQ(Read("sA031031.odb", {4, 4, 3}), (Recs{{"0012", "  12", "  4"}}));
    // Both flags turned round: the file ends in .ord, the customer code is padded with blanks and
    // customer 0003 is included. Records come out in customer order although 0012 was stored
    // first.
    vezo::WriteHhPrelimOrders(core(), xfer.path(), p, false, true);
    EXPECT_EQ(Read("sA031031.ord", {4, 4, 3}),
              (Recs{{"   3", "  12", "  2"}, {"  12", "  12", "  4"}}));
}

}  // namespace
