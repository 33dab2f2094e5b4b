// Change Product Code over a fixture folder: the sought tables and the walked ones (prelim,
// stockman, hhorder, discount) lose every record of the old code, several of one block
// included; records marked deleted move only where the tag has no filter; the continue mode
// finishes a change without touching the product; equal, invalid and unknown codes are refused,
// and a new code saved on another PC while the run waited for the lock.
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/maintenance/ChgPcode.h"
#include "platform/forms/Constants.h"

namespace {

const std::string kAsk =
    "About to Change Product Code!\rNo Other Users should be on system!\rBackup your data before "
    "continuing!\rProceed?";

struct Spot {
    const char* table;
    int col;
};
// Each table with the column of its product code.
const Spot kSpots[] = {{"prdprice", 2}, {"invprod", 14}, {"truck", 4},    {"purchase", 14},
                       {"purcred", 14}, {"credit", 14},  {"daystock", 6}, {"order", 14},
                       {"corder", 6},   {"prelim", 20},  {"stockman", 10}, {"hhorder", 6},
                       {"discount", 7}};

class ChgPcodeTest : public MaintenanceFixture {
  protected:
    static std::string make(const char* table, std::initializer_list<std::pair<int, std::string>> f,
                            bool deleted = false) {
        std::string r = rec(shared::schema::findTable(table)->width, f);
        if (deleted) r[0] = '*';
        return r;
    }
    void SetUp() override {
        MaintenanceFixture::SetUp();
        namespace pr = shared::schema::product;
        table("product", {make("product", {{2, "0012"}, {pr::DESCRIPTN.col, "FULL CREAM 2L"}}),
                          make("product", {{2, "0020"}, {pr::DESCRIPTN.col, "SKIM 1L"}})});
        // The sought tables: two records of the old code, one of another, one deleted.
        for (const Spot& s : kSpots) {
            if (std::string(s.table) == "prelim") break;
            table(s.table, {make(s.table, {{2, "0001"}, {s.col, "0012"}}), make(s.table, {{2, "0002"}, {s.col, "0020"}}),
                            make(s.table, {{2, "0003"}, {s.col, "0012"}}), make(s.table, {{2, "0004"}, {s.col, "0012"}}, true)});
        }
        // The walked ones: blocks of one date or customer holding the old code more than once.
        table("prelim", {make("prelim", {{6, "20240901"}, {20, "0012"}, {14, " 1"}}),
                         make("prelim", {{6, "20240901"}, {20, "0005"}}),
                         make("prelim", {{6, "20240901"}, {20, "0012"}, {14, " 2"}}),
                         make("prelim", {{6, "20240901"}, {20, "0090"}}),
                         make("prelim", {{6, "20240902"}, {20, "0012"}})});
        table("stockman", {make("stockman", {{2, "20240901"}, {10, "0012"}}), make("stockman", {{2, "20240901"}, {10, "0013"}}),
                           make("stockman", {{2, "20240902"}, {10, "0012"}})});
        table("hhorder", {make("hhorder", {{2, "0001"}, {6, "0012"}}), make("hhorder", {{2, "0001"}, {6, "0003"}}),
                          make("hhorder", {{2, "0002"}, {6, "0012"}}), make("hhorder", {{2, "0002"}, {6, "0012"}}, true)});
        table("discount", {make("discount", {{2, "10001"}, {7, "0012"}}), make("discount", {{2, "D0001"}, {7, "0012"}}),
                           make("discount", {{2, "10002"}, {7, "0099"}})});
    }
    std::string change(const std::string& from, const std::string& to, bool cont,
                       const std::vector<std::pair<int, std::string>>& answers) {
        std::string desc;
        d.onModal<keldra::ChgPcode>("ChgPcode", [&](keldra::ChgPcode& f) {
            d.type(f.Text1[0], from);
            d.type(f.Text1[1], to);
            d.focus(f.Command1);
            desc = f.Text1[0].Text() + "|" + f.Label1[5].Caption();
            if (cont) d.check(f.Check1);
            for (const auto& [a, p] : answers) d.answer(a, p);
            d.click(f.Command1);
            d.click(f.Command2);
        });
        keldra::ChgPcode f(st);
        f.Show(forms::vbModal);
        return desc;
    }
    // How many records of the table hold code at col: (live, marked deleted).
    std::pair<int, int> count(const char* table, int col, const std::string& code) {
        std::pair<int, int> n{0, 0};
        for (const std::string& r : records(table))
            if (r.compare(static_cast<std::size_t>(col - 1), 4, code) == 0) ++(r[0] == '*' ? n.second : n.first);
        return n;
    }
    using P = std::pair<int, int>;
};

TEST_F(ChgPcodeTest, EveryTableMovesWithoutSkippingARecordOfABlock) {
    EXPECT_EQ(change("12", "50", false, {{forms::vbYes, kAsk}, {forms::vbOK, "Product Code 0012 changed to 0050 completed."}}),
              "0012|FULL CREAM 2L" + std::string(12, ' '));
    EXPECT_EQ(count("product", 2, "0050"), P(1, 0));
    EXPECT_EQ(count("product", 2, "0012"), P(0, 0));
    for (const Spot& s : kSpots) EXPECT_EQ(count(s.table, s.col, "0012").first, 0) << s.table;
    // Deleted records move only where the tag has no filter.
    for (const Spot& s : kSpots) {
        const std::string t = s.table;
        if (t == "prelim") break;
        const bool unfiltered = t == "credit" || t == "corder";
        EXPECT_EQ(count(s.table, s.col, "0050"), P(2, unfiltered ? 1 : 0)) << t;
        EXPECT_EQ(count(s.table, s.col, "0012"), P(0, unfiltered ? 0 : 1)) << t;
    }
    EXPECT_EQ(count("hhorder", 6, "0050"), P(2, 1));
    EXPECT_EQ(count("prelim", 20, "0050"), P(3, 0));
    EXPECT_EQ(count("stockman", 10, "0050"), P(2, 0));
    EXPECT_EQ(count("discount", 7, "0050"), P(2, 0));
    EXPECT_EQ(count("discount", 7, "0099"), P(1, 0));
}

TEST_F(ChgPcodeTest, ContinueModeFinishesWithoutTouchingTheProduct) {
    table("product", {make("product", {{2, "0050"}, {10, "FULL CREAM 2L"}})});
    const auto product = records("product");
    change("0012", "0050", true, {{forms::vbYes, kAsk}, {forms::vbOK, "Product Code 0012 changed to 0050 completed."}});
    EXPECT_EQ(records("product"), product);
    EXPECT_EQ(count("prelim", 20, "0050"), P(3, 0));
    EXPECT_EQ(count("order", 14, "0050"), P(2, 0));
}

// A product of the new code saved on another PC while the run waited for the update lock: the
// run changes nothing and says the code exists.
TEST_F(ChgPcodeTest, ACodeSavedOnAnotherPcWhileTheRunWaitsIsNotTakenAgain) {
    shared::UpdateLock other(dataDir());
    ASSERT_TRUE(other.Held());
    const std::string added = make("product", {{2, "0050"}, {10, "LOW FAT 2L"}});
    savedWhileTheRunWaits(other, "product", "CODE", added, kAsk);
    change("0012", "0050", false, {{forms::vbYes, kAsk}, {forms::vbOK, "Code Already exists!"}});
    EXPECT_EQ(count("product", 2, "0050"), P(1, 0));
    EXPECT_EQ(count("product", 2, "0012"), P(1, 0));
    for (const Spot& s : kSpots) EXPECT_EQ(count(s.table, s.col, "0050").first, 0) << s.table;
}

TEST_F(ChgPcodeTest, RefusalsChangeNothing) {
    const auto before = tableBytes();
    change("0012", "0000", false, {{forms::vbOK, "Invalid Code!"}});
    change("0012", "00a1", false, {{forms::vbOK, "Invalid Code!"}});
    change("0013", "0051", false, {{forms::vbOK, "Product Code not present!"}});
    change("0012", "0020", false, {{forms::vbOK, "Code Already exists!"}});
    change("0012", "0012", true, {{forms::vbOK, "Codes are the same??"}});
    change("0013", "0013", true, {{forms::vbOK, "Codes are the same??"}});
    change("0012", "0051", false, {{forms::vbNo, kAsk}, {forms::vbOK, "User Terminated!"}});
    EXPECT_EQ(tableBytes(), before);
}

}  // namespace

namespace {

TEST_F(ChgPcodeTest, ARecordThatCannotBeWrittenStopsTheRunAndLeavesNothingOfIt) {
    {
        FailFirstChange fail("order.");
        change("0012", "0050", false, {{forms::vbYes, kAsk}, {forms::vbOK, "Could not write order! Run again to finish."}});
    }
    // The tables before it are put back too: the product and its lines keep the old code.
    EXPECT_EQ(count("product", 2, "0012"), P(1, 0));
    EXPECT_EQ(count("daystock", 6, "0012"), P(2, 1));
    EXPECT_EQ(count("order", 14, "0012"), P(2, 1));
    change("0012", "0050", false,
           {{forms::vbYes, kAsk}, {forms::vbOK, "Product Code 0012 changed to 0050 completed."}});
    EXPECT_EQ(count("order", 14, "0050"), P(2, 0));
    EXPECT_EQ(count("discount", 7, "0050"), P(2, 0));
}

}  // namespace
