// The orders list (report 42): the run sheet of one day with notes, prices and the total, days
// of a holiday and of a temporary order, the general order information, the walk's filters and
// product lines (two days, groups, suffix, From and To, the order marks, notes), the print on
// the report printer, the screen settings of config2.dat record 12, and "&Orders List".
#include <gtest/gtest.h>

#include "TruckFixture.h"
#include "shared/reports/Printing.h"
#include "vezo/core/Reports.h"
#include "vezo/deliveries/OrdList.h"

namespace {

using namespace trucks;
namespace cu = shared::schema::customer;
namespace co = shared::schema::corder;
namespace cd = shared::schema::custdet;

// Round and drop are the same on all seven days, so the walk order depends on these two arguments
// and not on the day ticked. Phone and address are built from the code, which lets Head and Addr
// work out the expected text from the code alone.
std::string Cust(const std::string& code, const std::string& name, const std::string& round,
                 const std::string& drop, const std::string& suspended = "0") {
    std::string r = Customer(code, name);
    for (int d = 1; d <= 7; ++d) {
        shared::PutField(r, cu::ROUNDNO(d), round);
        shared::PutField(r, cu::DROPPOS(d), drop);
    }
    shared::PutField(r, cu::PHONE, "5550" + code);
    shared::PutField(r, cu::DELIVADDR(1), code + " MAIN ST");
    shared::PutField(r, cu::SUSPENDED, suspended);
    shared::PutField(r, cu::BALANCE, "     12.50");
    r.replace(270, 2, "1N");  // price schedule 1, no tax
    return r;
}

// A standing order: the standard quantities of days 1-7 and the fields given.
std::string Order(const std::string& cust, const std::string& prod, std::vector<int> std,
                  std::initializer_list<std::pair<shared::schema::Col, std::string>> f = {}) {
    // std must hold seven numbers, as std[d - 1] is read for days 1 to 7 without a check. Day 1 is
    // the Friday that starts the week, so day 4 is Monday.
    std::string r(co::kWidth, ' ');
    shared::PutField(r, co::CUSTCODE, cust);
    shared::PutField(r, co::PRODCODE, prod);
    for (int d = 1; d <= 7; ++d)
        shared::PutField(r, co::STDQTY(d), shared::IntPadLeft(std::to_string(std[d - 1]), 3));
    // The extra fields go in last, so they win over a value already put in the same column.
    for (auto& [col, v] : f) shared::PutField(r, col, v);
    return r;
}

// The price goes into schedule 1, the one Cust gives its customers, and holds from 1 January 2024,
// well before the September days tested. The cost of 1.00 differs from both selling prices, so a
// mix-up of the two would change the totals.
std::string SellPrice(const std::string& code, const std::string& price) {
    namespace p = shared::schema::prdprice;
    std::string r(p::kWidth, ' ');
    shared::PutField(r, p::CODE, code);
    shared::PutField(r, p::FROMDATE, "20240101");
    shared::PutField(r, p::TAXPCT, " 0.00");
    shared::PutField(r, p::COSTPRICE, shared::FormatDec4("1.00", 8));
    shared::PutField(r, p::PRICE(1), shared::FormatDec4(price, 8));
    return r;
}

class OrdListTest : public trucks::Folder {
  protected:
    void SetUp() override {
        trucks::Folder::SetUp();
        // The current week has parity 1, which keeps the order line of week code 2 off the sheet
        // unless a test picks another week.
        core().WeekParity = 1;
        // In round order the walk is 0001, 0003, 0004 on round 1 (drops 10, 20, 30) and then 0002
        // on round 2. 0003 is suspended and must not show up on the standing orders sheet.
        Table("customer",
              {Cust("0001", "CORNER STORE", " 1", "  10"), Cust("0002", "HILL CAFE", " 2", "  10"),
               Cust("0003", "RIVER DELI", " 1", "  20", "1"),
               Cust("0004", "BAY KIOSK", " 1", "  30")});
        Table("prdprice", {SellPrice("0100", "2.50"), SellPrice("0500", "1.10")});
        // The first line orders 1 to 7 on days 1 to 7, so a printed quantity tells which day it
        // was read from. The other lines each carry one reason to differ: no quantity at all, a
        // week code, a suspended customer, a temporary period, and an order stopped with 1.
        Table("corder", {Order("0001", "0100", {1, 2, 3, 4, 5, 6, 7}),
                         Order("0001", "0200", {0, 0, 0, 0, 0, 0, 0}),
                         Order("0001", "0500", {0, 0, 0, 3, 0, 0, 0}, {{co::WEEKCODE, "2"}}),
                         Order("0002", "0100", {2, 2, 2, 2, 2, 2, 2}),
                         Order("0003", "0100", {9, 9, 9, 9, 9, 9, 9}),
                         Order("0004", "0100", {1, 1, 1, 1, 1, 1, 1},
                               {{co::TEMPQTY(1), "  8"},
                                {co::TEMPQTY(2), "  8"},
                                {co::TEMPQTY(3), "  8"},
                                {co::TEMPQTY(4), "  6"},
                                {co::TEMPFROM, "20240906"},
                                {co::TEMPTO, "20240912"}}),
                         Order("0004", "0500", {1, 1, 1, 1, 1, 1, 1}, {{co::ORDEROFF, "1"}})});
        // The holiday covers days 2 and 3, inside the temporary period of 0004. The temporary 8 on
        // those days would be printed if the holiday did not come first.
        std::string det(cd::kWidth, ' ');
        shared::PutField(det, cd::CODE, "0004");
        shared::PutField(det, cd::HOLIDAYFRM, "20240907");
        shared::PutField(det, cd::HOLIDAYTO, "20240908");
        shared::PutField(det, cd::HOLIDAYON, "1");
        Table("custdet", {det});
        for (const char* t : {"prelim", "creditor", "cmessage", "discount", "prodgrp"}) Table(t);
        // Only the text between the two marks is a run sheet note; the marks themselves are not
        // printed.
        Put("0001.txt", "*Run Sheet*\r\nKEY UNDER THE MAT\r\n*End Run Sheet*\r\n");
    }
    // The script is handed over first, since OpenForm shows the form modally and the script drives
    // it from inside. It must finish with Command3 to close the form. A failed assertion here
    // returns from Run but does not stop the test that called it.
    void Run(std::function<void(vezo::OrdList&)> play) {
        d.onModal<vezo::OrdList>("OrdList", std::move(play));
        ASSERT_TRUE(s().OpenForm("OrdList"));
    }
    // The last line gets its line end too, so the result can be compared with a whole report file.
    static std::string Lines(std::initializer_list<std::string> lines) {
        std::string out;
        for (const std::string& l : lines) out += l + "\r\n";
        return out;
    }
    // 7 blanks and 25 characters of description put the first day column at position 32; each day
    // then takes 6 characters.
    static std::string Desc(const std::string& d) {
        return std::string(7, ' ') + shared::PadRight(d, 25);
    }
    static std::string Head(const std::string& code, const std::string& name) {
        return "# 5 " + code + "    " + shared::PadRight(name, 25) + "  " +
               shared::PadRight("5550" + code, 14) + "   " + std::string(25, ' ');
    }
    // Three address parts of 25 characters with 2 blanks between them, of which only the first is
    // filled. The tail takes the balance when the sheet shows one.
    static std::string Addr(const std::string& code, const std::string& tail = "") {
        return "# 5" + shared::PadRight(code + " MAIN ST", 25) + "  " + std::string(25, ' ') +
               "  " + std::string(25, ' ') + tail;
    }
};

TEST_F(OrdListTest, OneDayOfARoundWithNotesPricesAndTheTotal) {
    Run([&](vezo::OrdList& f) {
        d.type(f.Text1[0], "1");
        d.check(f.wkday[3]);
        d.check(f.Check1[1]);
        d.check(f.Check3[0]);
        d.check(f.Check1[2]);
        d.click(f.Command1);
        d.click(f.Command3);
    });
    // The whole file is compared, so what is absent counts as well: round 2, the suspended 0003,
    // the line with zero quantities, the week code 2 line and the stopped order. 0001 has 4 on
    // Monday at 2.50, which makes 10.00. 0004 has the temporary 6 in place of the standard 1,
    // which makes 15.00. Each customer gets a total of its own.
    EXPECT_EQ(
        Get("report42AB.fil"),
        Lines({" 8 80  825 33 6 39 6 45 6 51 6 57 6 63 6 69 6", " Standing Orders ",
               "# 5  For Round  1.  For week beginning 06-09-2024.",
               std::string(7, ' ') + "Product" + std::string(18, ' ') + "   Mon", "# 5 ",
               Head("0001", "CORNER STORE"), Addr("0001", "  ($12.50)"), "# 5KEY UNDER THE MAT",
               Desc("FULL CREAM 2L") + "     4" + std::string(6, ' ') + " 10.00",
               std::string(38, ' ') + "Total  10.00", "# 5 ", Head("0004", "BAY KIOSK"),
               Addr("0004", "  ($12.50)"),
               Desc("FULL CREAM 2L") + "     6" + std::string(6, ' ') + " 15.00",
               std::string(38, ' ') + "Total  15.00"}));
}

// A line of week code 2 serves the weeks of parity 2: next and previous week while the current
// week has parity 1; the heading names the week's first day.
TEST_F(OrdListTest, NextAndPreviousWeekServeTheOtherParity) {
    for (int week : {0, 1, 2}) {
        Run([&](vezo::OrdList& f) {
            d.type(f.Text1[2], "0001");
            d.click(f.Option4);
            // Entry 0 is the current week, 1 the next and 2 the previous one, matching the start
            // dates below. Week and weekday have to be set in each pass because the form does not
            // keep them.
            d.select(f.Combo1, week);
            d.check(f.wkday[3]);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        const std::string r = Get("report42AB.fil");
        const char* start[] = {"06-09-2024", "13-09-2024", "30-08-2024"};
        EXPECT_NE(r.find(std::string("For week beginning ") + start[week] + "."), std::string::npos)
            << r;
        // Both sides are booleans: the bread line with Monday's 3 must be found for the next and
        // previous week and must be missing for the current one.
        EXPECT_EQ(r.find(Desc("WHITE BREAD") + "     3\r\n") != std::string::npos, week != 0)
            << week << r;
    }
}

// The holiday's days are blank; outside them the temporary period of the line holds.
TEST_F(OrdListTest, HolidayDaysBlankAndTheTemporaryOrderOutsideThem) {
    Run([&](vezo::OrdList& f) {
        d.type(f.Text1[1], "0004");
        d.type(f.Text1[2], "0004");
        d.click(f.Option4);
        // Friday to Monday, so the ticked days begin before the holiday and end after it.
        for (int i : {0, 1, 2, 3}) d.check(f.wkday[i]);
        d.click(f.Command1);
        d.click(f.Command3);
    });
    const std::string r = Get("report42AB.fil");
    // Friday shows the temporary 8, Saturday and Sunday are the 12 blanks of the holiday, and
    // Monday shows the temporary 6. The last 18 blanks are the three days not ticked. The standard
    // quantity is 1 on all days, so a 1 here would mean the temporary period was missed.
    EXPECT_NE(r.find(Desc("FULL CREAM 2L") + "     8" + std::string(12, ' ') + "     6" +
                     std::string(18, ' ') + "\r\n"),
              std::string::npos)
        << r;
    EXPECT_EQ(r.find("CORNER STORE"), std::string::npos) << "the walk starts at the From code";
    EXPECT_EQ(r.find("WHITE BREAD"), std::string::npos) << "an order stopped with 1 never shows";
}

TEST_F(OrdListTest, TheGeneralOrderInformation) {
    Run([&](vezo::OrdList& f) {
        d.check(f.Check3[2]);
        d.click(f.Option4);
        d.click(f.Command1);
        d.click(f.Command3);
    });
    const std::string r = Get("report42AB.fil");
    // The two dates are the temporary period of the order line, printed beside the customer; the
    // holiday has a line of its own with its dates.
    EXPECT_NE(r.find(" 0004 " + shared::PadRight("BAY KIOSK", 25) + std::string(9, ' ') +
                     "06-09-2024 12-09-2024      55500004"),
              std::string::npos)
        << r;
    EXPECT_NE(
        r.find(std::string(6, ' ') + "Holiday" + std::string(27, ' ') + "07-09-2024 08-09-2024"),
        std::string::npos);
    EXPECT_EQ(r.find("RIVER DELI"), std::string::npos) << "suspended";
    // The count takes in 0001, 0002 and 0004; the suspended 0003 is neither listed nor counted.
    EXPECT_NE(r.find("# 5Number =  3\r\n"), std::string::npos) << r;
}

TEST_F(OrdListTest, ScreenSettingsKeepTheOptionsButNotTheWeekDaysOrOrder) {
    Run([&](vezo::OrdList& f) {
        d.check(f.Check1[0]);
        d.check(f.Check3[4]);
        d.check(f.Check1[3]);
        d.select(f.Combo2, 2);
        d.select(f.Combo3, 1);
        d.type(f.Text1[0], "5");
        d.type(f.Text1[1], "12");
        d.select(f.Combo1, 1);
        d.check(f.wkday[2]);
        d.click(f.Option5);
        // Closing the form is enough to store the settings; no report is run here.
        d.click(f.Command3);
    });
    std::string want(128, ' ');
    // The new text is 15 + 9 + 4 = 28 characters long, equal to the 28 it replaces, so the record
    // stays at 128. Round 5 is stored as two characters with a leading blank, and the code 12 as
    // 0012.
    want.replace(0, 28, "102100001 50012" + std::string(9, ' ') + "0001");
    const std::string file = Get("config2.dat");
    // This has to stop the test when the file is short, because substr throws if its start lies
    // beyond the end. Record 12 starts at byte 11 x 128 = 1408 and ends at 1536.
    ASSERT_GE(file.size(), 12u * 128);
    EXPECT_EQ(file.substr(11 * 128, 128), want);
    // The second opening reads the record back. The week choice, the weekday and Option5 were
    // changed above but must be back at their opening state, while the typed code returns in its
    // padded form.
    Run([&](vezo::OrdList& f) {
        EXPECT_EQ(f.Check1[0].Value(), 1);
        EXPECT_EQ(f.Check3[4].Value(), 1);
        EXPECT_EQ(f.Combo2.ListIndex(), 2);
        EXPECT_EQ(f.Combo3.ListIndex(), 1);
        EXPECT_EQ(f.Text1[0].Text(), "5");
        EXPECT_EQ(f.Text1[1].Text(), "0012");
        EXPECT_EQ(f.Combo1.ListIndex(), 0);
        EXPECT_EQ(f.wkday[2].Value(), 0);
        EXPECT_TRUE(f.Option3.Value());
        EXPECT_TRUE(f.Option1.Value());
        EXPECT_TRUE(f.List1.Selected(0));
        d.click(f.Command3);
    });
}

// Golden lines of the walk, its filters and the product lines; each case names lines that must
// be in report 42 and texts that must not.
TEST_F(OrdListTest, WalkFiltersAndProductLines) {
    namespace pg = shared::schema::prodgrp;
    namespace cr = shared::schema::creditor;
    using Play = std::function<void(vezo::OrdList&)>;
    const std::string blank6(6, ' ');
    // setUp changes tables and settings before the form opens, and play works the open form. The
    // loop below clicks Command1 and Command3 after play, so a case only needs to make its
    // choices.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        Play play;
        std::vector<std::string> want, notWant;
    };
    auto group = [&](const std::string& code) {
        std::string r(pg::kWidth, ' ');
        shared::PutField(r, pg::CODE, code);
        shared::PutField(r, pg::DESCRIPTN, "GROUP " + code);
        return r;
    };
    // Product 0100 is in group 0001 and 0500 in group 0002, while 0900 has an order line but no
    // product record. All three lines belong to 0002, so one customer shows how each kind is
    // treated.
    auto grouped = [&] {
        namespace pr = shared::schema::product;
        std::vector<std::string> prods = {Product("0100", "FULL CREAM 2L", "5"),
                                          Product("0500", "WHITE BREAD", "2")};
        shared::PutField(prods[0], pr::GROUP, "0001");
        shared::PutField(prods[1], pr::GROUP, "0002");
        Table("product", prods);
        Table("prodgrp", {group("0001"), group("0002")});
        Table("corder", {Order("0002", "0100", {2, 2, 2, 2, 2, 2, 2}),
                         Order("0002", "0500", {3, 3, 3, 3, 3, 3, 3}),
                         Order("0002", "0900", {4, 4, 4, 4, 4, 4, 4})});
    };
    // wkday[0] is the column headed Fri. The grouped orders have the same quantity every day, so
    // the choice of day does not affect the expected lines.
    auto onMonday = [&](vezo::OrdList& f) {
        d.type(f.Text1[0], "2");
        d.check(f.wkday[0]);
    };
    // The quantities 2, 3 and 4 tell the three lines apart, which matters for the last one, as its
    // description is all blanks.
    const std::string cream = Desc("FULL CREAM 2L") + "     2";
    const std::string bread = Desc("WHITE BREAD") + "     3";
    const std::string missing = Desc("") + "     4";
    const std::vector<Case> cases = {
        {"two days: round on day 1, every day column, no prices",
         [] {},
         [&](vezo::OrdList& f) {
             // Friday and Monday are ticked. With more than one day the sheet has all seven
             // columns and leaves the unticked ones blank: 12 characters for Saturday and Sunday,
             // 18 for Tuesday to Thursday. Check1[1] gives prices on a single day, but here no
             // Total may appear.
             d.type(f.Text1[0], "1");
             d.check(f.wkday[0]);
             d.check(f.wkday[3]);
             d.check(f.Check1[1]);
             d.click(f.Command1);
         },
         {std::string(7, ' ') + "Product" + std::string(18, ' ') + "   Fri" + blank6 + blank6 +
              "   Mon" + std::string(18, ' ') + "\r\n",
          Desc("FULL CREAM 2L") + "     1" + std::string(12, ' ') + "     4" +
              std::string(18, ' ') + "\r\n"},
         {"Total", "HILL CAFE"}},
        {"groups: none chosen lists every line, a missing product with a blank description",
         grouped,
         [&](vezo::OrdList& f) { onMonday(f); },
         {cream, bread, missing},
         {}},
        {"groups: included",
         grouped,
         [&](vezo::OrdList& f) {
             onMonday(f);
             // Row 0 of the list is not a group and is selected when the form opens. The groups
             // follow it, so row 1 is 0001 and row 2 is 0002.
             d.select(f.List1, 0);
             d.select(f.List1, 1);
         },
         {cream},
         {"WHITE BREAD", missing}},
        {"groups: excluded, the missing product dropped",
         grouped,
         [&](vezo::OrdList& f) {
             onMonday(f);
             d.select(f.List1, 0);
             d.select(f.List1, 2);
             // Option6[1] turns the choice round, so group 0002 is left out and 0001 stays. The
             // product without a record has no group and is dropped in this mode as well.
             d.click(f.Option6[1]);
         },
         {cream},
         {"WHITE BREAD", missing}},
        {"round suffix: only the customers of that suffix",
         [&] {
             // The switch has to be on before the form opens. Only 0004 gets a creditor row with
             // suffix B, so 0001 on the same round falls out.
             s().cfg.Config3.SetRoundSuffixOn("1");
             std::string r(cr::kWidth, ' ');
             shared::PutField(r, cr::CODE, "0004");
             shared::PutField(r, cr::RNDSUFFIX, "B");
             Table("creditor", {r});
         },
         [&](vezo::OrdList& f) {
             d.type(f.Text1[0], "1");
             d.check(f.Check1[4]);
             // The suffix is typed in lower case on purpose: the heading must read 1B and the row
             // holding B must still match.
             d.type(f.Text1[3], "b");
             d.check(f.wkday[0]);
         },
         {"# 5  For Round  1B.", "BAY KIOSK"},
         {"CORNER STORE"}},
        {"the To code stops the walk after that customer",
         [] {},
         [&](vezo::OrdList& f) {
             d.type(f.Text1[2], "0001");
             d.check(f.wkday[0]);
         },
         {"CORNER STORE"},
         {"BAY KIOSK", "HILL CAFE"}},
        {"From seeks its round block in round order, To ends the walk",
         [] {},
         [&](vezo::OrdList& f) {
             // From is the higher code, which works because the walk goes by round and drop: 0004
             // is the last stop of round 1 and 0002 the first of round 2. 0001 comes before the
             // starting point and is left out.
             d.type(f.Text1[1], "0004");
             d.type(f.Text1[2], "0002");
             d.check(f.wkday[3]);
         },
         {"BAY KIOSK", "HILL CAFE"},
         {"CORNER STORE"}},
        {"HolidayMark and X blank a temporary day; OrderOff 1 never shows",
         [&] {
             // The temporary period is Friday alone. On that day the mark, or the X, blanks the
             // line in place of the temporary 5. Saturday lies outside the period, so the standard
             // 1 and 2 come back although the first line also has a temporary 5 for that day.
             Table("corder", {Order("0001", "0100", {1, 1, 1, 1, 1, 1, 1},
                                    {{co::TEMPQTY(1), "  5"},
                                     {co::TEMPQTY(2), "  5"},
                                     {co::TEMPFROM, "20240906"},
                                     {co::TEMPTO, "20240906"},
                                     {co::HOLIDAYMK, "1"}}),
                              Order("0001", "0200", {2, 2, 2, 2, 2, 2, 2},
                                    {{co::TEMPQTY(1), "  5"},
                                     {co::TEMPFROM, "20240906"},
                                     {co::TEMPTO, "20240906"},
                                     {co::ORDEROFF, "X"}}),
                              Order("0001", "0500", {3, 3, 3, 3, 3, 3, 3}, {{co::ORDEROFF, "1"}})});
         },
         [&](vezo::OrdList& f) {
             d.type(f.Text1[2], "0001");
             d.check(f.wkday[0]);
             d.check(f.wkday[1]);
             d.check(f.Check1[0]);
         },
         {Desc("FULL CREAM 2L") + blank6 + "     1" + std::string(30, ' ') + "\r\n",
          Desc("LOW FAT 1L") + blank6 + "     2" + std::string(30, ' ') + "\r\n"},
         {"WHITE BREAD"}},
        {"notes: a 170-character line wraps and counts as one of three lines",
         [&] {
             // 170 characters break into 80, 80 and 10, and the two full pieces end in dots. They
             // count as one note, so SECOND and THIRD still fit and FOURTH does not. There is no
             // end mark in this text, so the limit of three is what ends the notes.
             Put("0001.txt", "*Run Sheet*\r\n" + std::string(80, 'A') + std::string(80, 'B') +
                                 std::string(10, 'C') +
                                 "\r\nSECOND\r\nTHIRD\r\nFOURTH\r\nFIFTH\r\n");
         },
         [&](vezo::OrdList& f) {
             d.type(f.Text1[2], "0001");
             d.check(f.wkday[0]);
             d.check(f.Check3[0]);
         },
         {"\r\n# 5" + std::string(80, 'A') + "...\r\n# 5" + std::string(80, 'B') + "...\r\n# 5" +
          std::string(10, 'C') + "\r\n# 5SECOND\r\n# 5THIRD\r\n" + Desc("FULL CREAM 2L")},
         {"FOURTH"}},
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once per test, so it is repeated here to give each case fresh
        // tables. The case's own setUp must come after it and after the two resets, or its changes
        // would be overwritten.
        SetUp();
        Put("config2.dat", "");  // the screen settings of the case before are not kept
        s().cfg.Config3.SetRoundSuffixOn("0");
        c.setUp();
        Run([&](vezo::OrdList& f) {
            c.play(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        const std::string r = Get("report42AB.fil");
        for (const std::string& w : c.want) EXPECT_NE(r.find(w), std::string::npos) << c.name << r;
        for (const std::string& w : c.notWant)
            EXPECT_EQ(r.find(w), std::string::npos) << c.name << ": " << w << "\n" << r;
    }
}

// Report 42 printed through the print dialog on the recording printer.
TEST_F(OrdListTest, PrintsOnTheReportPrinter) {
    // The handler for the print dialog must be in place before Run, because Command2 opens that
    // dialog while the orders list is still open.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    Run([&](vezo::OrdList& f) {
        d.type(f.Text1[0], "1");
        d.check(f.wkday[3]);
        // The report is made first, as Command2 prints what Command1 has written.
        d.click(f.Command1);
        d.click(f.Option2);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    // Without a finished job there is no page to read, so the test stops here on failure.
    ASSERT_EQ(Printer(0).JobsEnded(), 1);
    const std::string page = Printer(0).PageText(1);
    EXPECT_NE(page.find("Standing Orders"), std::string::npos) << page;
    EXPECT_NE(page.find("BAY KIOSK"), std::string::npos) << page;
}

// Record 16 written before record 12 leaves record 12 as zero bytes, which read as blanks: the
// code boxes are empty and the run from preliminary sales walks every customer.
TEST_F(OrdListTest, ZeroBytesOfAnUnwrittenRecordReadAsBlanks) {
    // 15 records of zeros put record 12, bytes 1408 to 1535, inside the zero bytes, and the blank
    // record 16 follows them.
    Put("config2.dat", std::string(15 * 128, '\0') + std::string(128, ' '));
    Run([&](vezo::OrdList& f) {
        EXPECT_EQ(f.Text1[1].Text(), "");
        EXPECT_EQ(f.Text1[2].Text(), "");
        d.check(f.Check3[1]);
        d.click(f.Command1);
        d.click(f.Command3);
    });
    EXPECT_NE(Get("report42AB.fil").find(" Preliminary  Sales    \r\n"), std::string::npos);
}

TEST_F(OrdListTest, TheReportsMenuOpensIt) {
    // Set only inside the handler, so it stays false both when the menu opens nothing and when the
    // caption differs.
    bool shown = false;
    d.onModal<vezo::OrdList>("OrdList", [&](vezo::OrdList& f) {
        shown = f.Caption() == "Orders List (Print Standing Orders)";
        EXPECT_EQ(core().ReportNo, 42);
        d.click(f.Command3);
    });
    // The menu is clicked only after the handler is registered, since the click opens the orders
    // list and returns once Command3 has closed it.
    vezo::Reports menu(s());
    menu.Show();
    d.click(menu.Command7[1]);
    EXPECT_TRUE(shown);
}

}  // namespace
