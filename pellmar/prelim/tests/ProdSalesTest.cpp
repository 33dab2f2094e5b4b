// The product sales form through the test driver: report 79 byte for byte (the four weeks, the
// average and the overage, crates and units), its filters by round, customer type, customer and
// product group, the pick list, the overage into daystock week "1", the stop by "E&xit" while
// the report runs, and a day-stock write of another program that waits for the update lock.
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/prelim/DayStockTable.h"
#include "pellmar/prelim/ProdSales.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/UpdateLock.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace pr = shared::schema::product;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;

std::string Product(const std::string& code, const std::string& group, const std::string& desc,
                    const std::string& flags, const std::string& perCrate,
                    const std::string& suppNum = "", const std::string& suppExt = "") {
    std::string r = Rec(pr::kWidth, {{pr::CODE.col, code},
                                     {pr::GROUP.col, group},
                                     {pr::DESCRIPTN.col, desc},
                                     {pr::UNITSCRATE.col, perCrate},
                                     {pr::SUPPNUM.col, suppNum},
                                     {pr::SUPPNUM2.col, suppExt}});
    shared::PutField(r, pr::PRODFLAGS, flags);
    return r;
}

std::string Customer(const std::string& code, const std::string& name, const std::string& type) {
    return Rec(cu::kWidth, {{cu::CODE.col, code}, {cu::NAME.col, name}, {cu::CUSTTYPE.col, type}});
}

// A sales line of the week starting weekStart with qty on its Thursday (day 7 of a week from
// Friday).
std::string Sale(const std::string& cust, const std::string& weekStart, const std::string& prod,
                 int qty, const std::string& round) {
    return Rec(ip::kWidth, {{ip::CUSTCODE.col, cust},
                            {ip::DATE.col, weekStart},
                            {ip::PRODCODE.col, prod},
                            {ip::QTY(7).col, shared::PadLeft(std::to_string(qty), 3)},
                            {ip::TRUCK.col, round}});
}

// The weeks of Thursday 22 and 29 August, 5 and 12 September 2024.
const char* kWeeks[] = {"20240816", "20240823", "20240830", "20240906"};

std::string Weeks(std::initializer_list<std::array<long, 3>> weeks) {
    std::string out;
    for (const auto& w : weeks)
        out += shared::PadLeft(std::to_string(w[0]), 5) + shared::PadLeft(std::to_string(w[1]), 5) +
               shared::PadLeft(std::to_string(w[2]), 7);
    return out;
}

class ProdSalesTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        core().WeekRec.WeekDay1 = "6";  // the week runs from Friday
        Put("ctype.txt", shared::PadRight("RETAIL", 20) + shared::PadRight("CAFE", 20));
        Table("customer",
              {Customer("0001", "CORNER STORE", "1"), Customer("0002", "THE CAFE", "2")});
        Table("product",
              {Product("0001", "0010", "FULL CREAM MILK 1L", "1", "13", "F100", "FCM-0001-XL"),
               Product("0002", "0020", "CREAM 300ML", "5", " 0", "C200"),
               Product("0003", "0010", "DELIVERY FEE", "2", "12"),
               Product("0004", "0099", "BREAD ROLLS", "1", "10", "B400")});
        Table("prodgrp",
              {Rec(31, {{2, "0010"}, {6, "MILK"}}), Rec(31, {{2, "0020"}, {6, "CREAM"}})});
        const int qty[] = {30, 28, 0, 35};
        std::vector<std::string> sales;
        for (int w = 0; w < 4; ++w) sales.push_back(Sale("0001", kWeeks[w], "0001", qty[w], " 1"));
        sales.push_back(Sale("0002", kWeeks[3], "0001", 10, " 5"));
        sales.push_back(Sale("0002", kWeeks[3], "0002", 7, " 5"));
        sales.push_back(Sale("0001", kWeeks[3], "0003", 5, " 1"));
        sales.push_back(Sale("0001", kWeeks[3], "0004", 3, " 1"));
        sales.push_back(Sale("0009", kWeeks[3], "0004", 4, " 1"));  // a customer no longer on file
        Table("invprod", sales);
        Table("daystock");
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::ProdSales>("ProdSales", [&](pellmar::ProdSales& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::ProdSales form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    void Date(pellmar::ProdSales& f, const char* round = "") {
        d.type(f.Text1[0], "12092024");
        d.press(vbKeyReturn);
        d.type(f.Text1[1], round);
        d.press(vbKeyReturn);
    }
    std::vector<std::string> DayStockRecords() {
        shared::OpenTable(core(), "daystock", 20, "PROD", 20, shared::OpenChecks::None);
        std::vector<std::string> out;
        xb::Table* db = core().DbHandle[20];
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            out.push_back(shared::ReadRecord(core(), 20));
        }
        xb::d4close(db);
        core().DbHandle[20] = nullptr;
        return out;
    }
    // The body lines of report 79 (after the four header lines).
    std::vector<std::string> Body() {
        std::vector<std::string> lines;
        std::string all = Get("report79AB.fil");
        for (std::size_t at = 0; (at = all.find("\r\n")) != std::string::npos; all.erase(0, at + 2))
            lines.push_back(all.substr(0, at));
        return lines.size() > 4 ? std::vector<std::string>(lines.begin() + 4, lines.end())
                                : std::vector<std::string>{};
    }
    static std::string Head(const std::string& code, const std::string& desc) {
        return " " + code + " " + shared::PadRight(desc, 25);
    }
};

// 13 units a crate, 30, 28, 0 and 35 sold: 2/4/30, 2/2/28, 0/0/0, 2/9/35; 5% on the date gives
// 37 (2 crates 11 units), on the average (93 / 4 = 23) 24; the headings of the four weeks.
TEST_F(ProdSalesTest, WeeksAverageAndOverage) {
    Run([&](pellmar::ProdSales& f) {
        EXPECT_EQ(f.Caption(), "Product Sales/Deliveries");
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(2), " 2 " + shared::PadRight("CAFE", 20));
        EXPECT_TRUE(f.List1.Selected(0));
        EXPECT_EQ(f.List2[0].List(1), "0001 " + shared::PadRight("CORNER STORE", 25));
        EXPECT_EQ(f.List2[1].List(0), "**** All Product Groups");
        EXPECT_EQ(f.Text1[2].Text(), "5");
        Date(f);
        EXPECT_EQ(f.Label1[5].Caption(), "Thursday");
        d.select(f.List1, 0);  // only the first type: the corner store's sales
        d.select(f.List1, 1);
        d.press(vbKeyF2);
        EXPECT_EQ(f.ActiveControl(), &f.Command2);
        EXPECT_EQ(s().Busy, 0);
        EXPECT_FALSE(f.ProcessMsg.Visible());
        const std::string head =
            " 7120  2 4  625 32 5 37 5 42 7 49 5 54 5 59 7 66 5 71 5 76 7 83 5 88 5 93 7100 5105 "
            "5110 7\r\n Products Sold/Delivered 12-09-2024. .\r\n" +
            std::string(32, ' ') + "22-08" + std::string(12, ' ') + "29-08" + std::string(12, ' ') +
            "05-09" + std::string(12, ' ') + "12-09" + std::string(12, ' ') + "Over" +
            std::string(12, ' ') + "\r\n Code Description" + std::string(15, ' ');
        std::string second;
        for (int k = 0; k < 5; ++k) second += " Cr  Unit  Total ";
        EXPECT_EQ(Get("report79AB.fil"),
                  head + second + "\r\n" + Head("0001", "FULL CREAM MILK 1L") +
                      Weeks({{2, 4, 30}, {2, 2, 28}, {0, 0, 0}, {2, 9, 35}, {2, 11, 37}}) + "\r\n" +
                      Head("0004", "BREAD ROLLS") +
                      Weeks({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 3, 3}, {0, 3, 3}}) + "\r\n");
        d.check(f.Check1[1]);
        d.click(f.Command1);
        EXPECT_EQ(Body().at(0),
                  Head("0001", "FULL CREAM MILK 1L") +
                      Weeks({{2, 4, 30}, {2, 2, 28}, {0, 0, 0}, {2, 9, 35}, {1, 11, 24}}));
    });
}

// Which products and sales lines count: the round typed with the sale, customer types (none
// chosen: no filter), customers, product groups (a group the list does not hold passes), a
// product that sold nothing when asked for, never one that is not stocked; no units a crate.
TEST_F(ProdSalesTest, FiltersOfRoundsTypesCustomersAndGroups) {
    struct Case {
        const char* name;
        const char* round;
        std::vector<int> types, customers, groups;  // entries selected after the first is cleared
        bool zero;
        std::vector<std::string> lines;  // code and the four weeks' totals
    };
    const std::vector<Case> cases = {
        {"all", "", {}, {}, {}, false, {"0001 30 28 0 45", "0002 0 0 0 7", "0004 0 0 0 7"}},
        {"round 5", "5", {}, {}, {}, false, {"0001 0 0 0 10", "0002 0 0 0 7"}},
        {"round 5 with zeros",
         "5",
         {},
         {},
         {},
         true,
         {"0001 0 0 0 10", "0002 0 0 0 7", "0004 0 0 0 0"}},
        {"no type chosen",
         "",
         {0},
         {},
         {},
         false,
         {"0001 30 28 0 45", "0002 0 0 0 7", "0004 0 0 0 7"}},
        {"the cafe's type", "", {0, 2}, {}, {}, false, {"0001 0 0 0 10", "0002 0 0 0 7"}},
        // The customer no longer on file is in no list, so it is not left out.
        {"the cafe", "", {}, {0, 2}, {}, false, {"0001 0 0 0 10", "0002 0 0 0 7", "0004 0 0 0 4"}},
        {"no group chosen", "", {}, {}, {0}, false, {"0004 0 0 0 7"}},
        {"the cream", "", {}, {}, {0, 2}, false, {"0002 0 0 0 7", "0004 0 0 0 7"}},
    };
    for (const Case& c : cases) {
        Run([&](pellmar::ProdSales& f) {
            Date(f, c.round);
            for (int i : c.types) d.select(f.List1, i);
            for (int i : c.customers) d.select(f.List2[0], i);
            for (int i : c.groups) d.select(f.List2[1], i);
            if (c.zero) d.check(f.Check1[0]);
            d.click(f.Command1);
        });
        std::vector<std::string> got;
        for (const std::string& l : Body()) {
            std::string g = l.substr(1, 4);
            for (int w = 0; w < 4; ++w)
                g += " " + shared::Trim(l.substr(static_cast<std::size_t>(31 + 17 * w + 10), 7));
            got.push_back(g);
        }
        EXPECT_EQ(got, c.lines) << c.name;
    }
    // The product with no units a crate: all its units as units.
    EXPECT_EQ(Body().at(0).substr(31 + 51, 17), "    0    7      7");
}

// The pick list with both headings, the extended supplier number, one empty line after each
// product; the overage of each printed product stored as the day stock of all rounds, week 1,
// the date's weekday (7), over the record of that key; a product not printed keeps its record.
TEST_F(ProdSalesTest, PickListAndTheOverageToDayStock) {
    {
        shared::OpenTable(core(), "daystock", 5, "PROD", 5, shared::OpenChecks::None);
        ASSERT_EQ(pellmar::WriteDayStock(core(), 5, "0001", "  17", "    99"), 0);
        ASSERT_EQ(pellmar::WriteDayStock(core(), 5, "0002", "  17", "    50"), 0);
        xb::d4close(core().DbHandle[5]);
        core().DbHandle[5] = nullptr;
    }
    s().cfg.Config3.SetExtendedProduct("1");
    Run([&](pellmar::ProdSales& f) {
        Date(f);
        d.select(f.List2[1], 0);
        d.select(f.List2[1], 1);  // the milk group
        d.select(f.List1, 0);
        d.select(f.List1, 1);  // the corner store's type
        d.check(f.Check1[3]);
        d.check(f.Check1[2]);
        d.click(f.Command1);
    });
    EXPECT_EQ(Get("report79AB.fil"),
              "10 86  212 15 4 2025 51 5 58 5\r\n Pick List Report for 12-09-2024 Round   .\r\n"
              "# 1 Selected Prod Groups Selected Cust Types\r\n"
              " Supp Code    Code Product                        Crate  Units\r\n"
              " FCM-0001-XL  0001 " +
                  shared::PadRight("FULL CREAM MILK 1L", 25) +
                  "          2     11\r\n\r\n"
                  " " +
                  std::string(12, ' ') + " 0004 " + shared::PadRight("BREAD ROLLS", 25) +
                  "          0      3\r\n\r\n");
    EXPECT_EQ(DayStockRecords(), (std::vector<std::string>{"   170001    37 ", "   170002    50 ",
                                                           "   170004     3 "}));
    // The 6-character supplier number, headings of nothing limited; a round's day stock.
    s().cfg.Config3.SetExtendedProduct("0");
    Run([&](pellmar::ProdSales& f) {
        Date(f, "5");
        d.check(f.Check1[3]);
        d.check(f.Check1[2]);
        d.click(f.Command1);
    });
    const std::string report = Get("report79AB.fil");
    EXPECT_EQ(report.substr(0, report.find(" F100")),
              "10 80  2 6  9 4 1425 45 5 52 5\r\n Pick List Report for 12-09-2024 Round  5.\r\n"
              "# 1\r\n S Code Code Product                        Crate  Units\r\n");
    EXPECT_EQ(DayStockRecords().back(), "  5170002     7 ");
}

// "E&xit", the close box and Esc while the report runs only ask it to stop: it ends after the
// product in hand with its file closed normally; the form stays open.
TEST_F(ProdSalesTest, ExitWhileBusyStopsTheReport) {
    Run([&](pellmar::ProdSales& f) {
        Date(f);
        rt_.atDoEvents(2, [&] {
            EXPECT_EQ(s().Busy, 1);
            EXPECT_TRUE(f.ProcessMsg.Visible());
            d.click(f.Command2);  // nothing while busy
            d.click(f.Command1);
            d.click(f.Command3);
            EXPECT_EQ(s().Busy, -1);
        });
        d.click(f.Command1);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(s().Busy, 0);
        ASSERT_EQ(Body().size(), 1u);
        EXPECT_EQ(Body().at(0).substr(0, 5), " 0001");
        for (const bool closeBox : {false, true}) {
            rt_.atDoEvents(1, [&] {
                if (closeBox)
                    d.close(f);
                else
                    d.press(vbKeyEscape);
            });
            d.click(f.Command1);
            EXPECT_EQ(Body().size(), 0u);
            EXPECT_TRUE(f.Loaded());
            EXPECT_FALSE(f.ProcessMsg.Visible());
        }
    });
}

// Another program's day-stock writes made while this one waits for the update lock survive: its
// record of another product stays, and its record of the same key is overwritten in place.
TEST_F(ProdSalesTest, AnotherProgramsDayStockWriteSurvives) {
    shared::UpdateLock other(dir());
    ASSERT_TRUE(other.Held());
    os::Clock clock2;
    forms::Headless rt2;
    pellmar::State second(clock2, rt2);
    second.core.DataDir = dir();
    Run([&](pellmar::ProdSales& f) {
        Date(f);
        d.check(f.Check1[2]);
        // The first product's write waits for the lock; the other program writes meanwhile.
        rt_.atDoEvents(2, [&] {
            shared::OpenTable(second.core, "daystock", 5, "PROD", 5, shared::OpenChecks::None);
            EXPECT_EQ(pellmar::WriteDayStock(second.core, 5, "0001", "  17", "    11"), 0);
            EXPECT_EQ(pellmar::WriteDayStock(second.core, 5, "0003", "  17", "    22"), 0);
            shared::CloseTables(second.core);
            other.Release();
        });
        d.click(f.Command1);
    });
    EXPECT_EQ(DayStockRecords(),
              (std::vector<std::string>{"   170001    47 ", "   170003    22 ", "   170002     7 ",
                                        "   170004     7 "}));
}

}  // namespace
