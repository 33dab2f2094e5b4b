// Report 111 of the margin report form on a small folder: the stored options of record 25, the
// margin (rebate) report, the price range report and the shared discount report in its layouts,
// orders and with credits, and the refusals.
#include <initializer_list>
#include <string>
#include <utility>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/reports/MarginRep.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace cd = shared::schema::credit;
namespace ip = shared::schema::invprod;
namespace pp = shared::schema::prdprice;
namespace pr = shared::schema::product;
namespace pg = shared::schema::prodgrp;

struct Day {
    int d;
    int q;
};

// A sales line of schedule sched (tax on taxSched) with quantities on some days.
std::string Sale(const std::string& cust, const std::string& week, const std::string& prod,
                 const std::string& truck, std::initializer_list<Day> days,
                 const std::string& sched = "1", const std::string& disc = "",
                 const std::string& over = "", const std::string& taxSched = "1",
                 const std::string& period = "1") {
    std::string r = Rec(ip::kWidth, {{ip::CUSTCODE.col, cust},
                                     {ip::DATE.col, week},
                                     {ip::PRODCODE.col, prod},
                                     {ip::LINEDISC.col, disc},
                                     {ip::PRICESCHED.col, sched},
                                     {ip::TAXONSCHED.col, taxSched},
                                     {ip::INVOICE_CO.col, period},
                                     {ip::TRUCK.col, truck},
                                     {ip::PRICEOVER.col, over}});
    for (const Day& d : days)
        shared::PutField(r, ip::QTY(d.d), shared::PadLeft(std::to_string(d.q), 3));
    return r;
}

std::string Credit(const std::string& cust, const std::string& date, const std::string& prod,
                   int qty, const std::string& disc, bool deleted = false) {
    std::string r = Rec(cd::kWidth, {{cd::CODE.col, cust},
                                     {cd::DATE.col, date},
                                     {cd::PRODCODE.col, prod},
                                     {cd::QTY.col, shared::PadLeft(std::to_string(qty), 3)},
                                     {cd::LINEDISC.col, disc},
                                     {cd::PRICESCHED.col, "1"},
                                     {cd::TAXONSCHED.col, "1"},
                                     {cd::INVCON.col, "1"},
                                     {cd::TRUCK.col, " 1"}});
    if (deleted) r[0] = '*';
    return r;
}

std::string Price(const std::string& prod, const char* tax, const char* cost, const char* p1,
                  const char* p2) {
    return Rec(pp::kWidth, {{pp::CODE.col, prod},
                            {pp::FROMDATE.col, "20240101"},
                            {pp::TAXPCT.col, shared::PadLeft(tax, 5)},
                            {pp::COSTPRICE.col, shared::PadLeft(cost, 8)},
                            {pp::PRICE(1).col, shared::PadLeft(p1, 8)},
                            {pp::PRICE(2).col, shared::PadLeft(p2, 8)}});
}

std::string Customer(const std::string& code, const std::string& name, const std::string& period,
                     const std::string& type) {
    return Rec(cu::kWidth, {{cu::CODE.col, code},
                            {cu::NAME.col, name},
                            {cu::INVPERIOD.col, period},
                            {cu::CUSTTYPE.col, type}});
}

std::string M(double v, int len) {
    return shared::FormatMoney(v, len);
}

// A margin report body line.
std::string MarginLine(const std::string& code, const std::string& name, long q, double cost,
                       double cm, double price) {
    const double ct = cm * static_cast<double>(q), pt = price * static_cast<double>(q);
    return " " + code + " " + shared::PadRight(name, 25) + shared::PadLeft(std::to_string(q), 7) +
           " " + M(cost, 10) + M(cm, 10) + M(price, 10) + M(ct, 10) + M(pt, 10) + M(ct - pt, 10) +
           "\r\n";
}

// A shared discount product line in the ordinary layout.
std::string SharedLine(const std::string& code, const std::string& desc, long q, double u, double s,
                       double d) {
    const double sd = u * s / 100;
    return " " + code + "   " + shared::PadRight(desc, 25) + shared::PadLeft(std::to_string(q), 7) +
           " " + M(u, 10) + M(u * static_cast<double>(q), 10) + M(sd, 10) + M(s, 9) + M(d, 8) +
           M(sd * static_cast<double>(q), 11) + "\r\n";
}

std::string Total(long q, double st, int lead = 34) {
    return std::string(static_cast<std::size_t>(lead), ' ') +
           shared::PadLeft(std::to_string(q), 6) + std::string(49, ' ') + M(st, 10) + "\r\n";
}

const std::string kHyphens = "# 1" + std::string(170, '-') + "\r\n";
const char* kFile = "report111AB.fil";

class MarginRepTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        core().WeekRec.WeekDay1 = "2";  // the week runs from Monday
        Put("ctype.txt", shared::PadRight("RETAIL", 20) + shared::PadRight("CAFE", 20));
        Table("customer",
              {Customer("0001", "Z. BROWN", "1", "1"), Customer("0002", "B. GREEN", "1", "1"),
               Customer("0003", "C. WHITE", "1", "2"), Customer("0004", "D. HOSPITAL", "9", "1"),
               Customer("0005", "E. BLACK", "1", " "), Customer("0006", "F. GREY", "1", "1"),
               Customer("0007", "G. LATE", "1", "2")});
        Table("product", {Rec(pr::kWidth, {{pr::CODE.col, "0001"},
                                           {pr::GROUP.col, "0010"},
                                           {pr::DESCRIPTN.col, "MILK 2L"},
                                           {pr::SUPPNUM.col, "  1234"},
                                           {pr::SUPPNUM2.col, "ABC123456789"}}),
                          Rec(pr::kWidth, {{pr::CODE.col, "0002"},
                                           {pr::GROUP.col, "0020"},
                                           {pr::DESCRIPTN.col, "BREAD WHITE"}}),
                          Rec(pr::kWidth, {{pr::CODE.col, "0003"},
                                           {pr::GROUP.col, "0010"},
                                           {pr::DESCRIPTN.col, "CREAM 300ML"}})});
        Table("prodgrp", {Rec(pg::kWidth, {{2, "0010"}, {6, "DAIRY"}}),
                          Rec(pg::kWidth, {{2, "0020"}, {6, "BAKERY"}})});
        Table("prdprice", {Price("0001", "10.00", "1.0000", "1.5000", "1.2000"),
                           Price("0002", " 0.00", "2.0000", "3.0000", "2.5000"),
                           Price("0003", "10.00", "0.5000", "1.0000", "0.8000")});
        // The period runs from Tuesday 10 September to Tuesday 17 September; Monday the 9th and
        // Wednesday the 18th lie outside it.
        Table("invprod", {Sale("0001", "20240909", "0001", " 1", {{1, 4}, {2, 5}}, "1", "14.0"),
                          Sale("0001", "20240909", "0002", " 1", {{2, 2}}, "1", " 8.0"),
                          Sale("0001", "20240909", "0003", " 1", {{2, 4}}, "1", " 0.0"),
                          Sale("0002", "20240909", "0001", " 1", {{3, 5}}, "1", "", "  1.48"),
                          Sale("0002", "20240909", "0002", " 1", {{3, 5}}, "1", "20.0"),
                          Sale("0003", "20240909", "0001", " 1", {{4, 1}}, "1", "", "  1.39"),
                          Sale("0004", "20240909", "0001", " 1", {{2, 10}}, "2", "", "", "1", "9"),
                          Sale("0005", "20240909", "0001", " 1", {{2, 2}}, "2", "", "", "N"),
                          Sale("0006", "20240909", "0001", " 1", {{2, 2}}, "2", "12.0"),
                          Sale("0006", "20240909", "0001", " 2", {{3, 3}}, "1", " 0.0"),
                          Sale("0006", "20240916", "0001", " 1", {{2, 1}, {3, 9}}, "1", "16.0"),
                          Sale("0006", "20240923", "0001", " 1", {{1, 7}}, "1", "16.0"),
                          Sale("0007", "20240909", "0001", " 1", {{3, 1}}),
                          Sale("0007", "20240916", "0001", " 1", {{1, 4}}, "2")});
        Table("credit", {Credit("0001", "20240909", "0001", 2, "14.0"),
                         Credit("0001", "20240912", "0001", 3, "14.0", true),
                         Credit("0001", "20240918", "0001", 5, "14.0")});
        Table("creditor",
              {Rec(cr::kWidth,
                   {{2, "0001"}, {cr::SHAREDDISC.col, "10"}, {cr::SUPPCONTNO.col, "SC000001"}}),
               Rec(cr::kWidth, {{2, "0002"}, {cr::SHAREDDISC.col, " 0"}}),
               Rec(cr::kWidth, {{2, "0004"}, {cr::SHAREDDISC.col, "10"}}),
               Rec(cr::kWidth,
                   {{2, "0006"}, {cr::SHAREDDISC.col, "12"}, {cr::SUPPCONTNO.col, "SC000006"}})});
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::MarginRep>("MarginRep", [&](pellmar::MarginRep& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::MarginRep form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // The period and the margin, typed and left as a user would.
    void Period(pellmar::MarginRep& f, const char* margin = "0.50") {
        d.type(f.Text1[0], margin);
        d.press(vbKeyReturn);
        d.type(f.Text1[1], "10092024");
        d.press(vbKeyReturn);
        d.type(f.Text1[2], "17092024");
        d.press(vbKeyReturn);
    }
    std::string Produce(pellmar::MarginRep& f) {
        d.click(f.Command1);
        EXPECT_EQ(s().Busy, 0);
        EXPECT_TRUE(f.Command2.hasFocus());
        EXPECT_FALSE(f.Label1[5].Visible());
        return Get(kFile);
    }
    // The body of a report: its lines after the four header lines.
    static std::string Body(const std::string& file) {
        std::size_t at = 0;
        for (int i = 0; i < 4 && at != std::string::npos; ++i) at = file.find("\r\n", at) + 2;
        return file.substr(at);
    }
    static std::string HeaderLine(const std::string& file, int n) {
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) at = file.find("\r\n", at) + 2;
        return file.substr(at, file.find("\r\n", at) - at);
    }
};

TEST_F(MarginRepTest, OptionsComeBackFromRecord25AndPriceRangeReturnsAsMargin) {
    Put("config2.dat", std::string(128, 'X'));  // record 1 belongs to another form
    Run([&](pellmar::MarginRep& f) {
        // A new folder: blanks, the first product, "Margin Report".
        EXPECT_EQ(f.Text1[1].Text(), "");
        EXPECT_EQ(f.Combo1.ListIndex(), 0);
        EXPECT_EQ(f.Combo1.Text(), "0001  " + shared::PadRight("MILK 2L", 25));
        EXPECT_TRUE(f.Option1[0].Value());
        EXPECT_EQ(f.Check1[1].Value(), vbUnchecked);
        EXPECT_EQ(f.List2.List(0), "0000  All Product Groups");
        EXPECT_EQ(f.List2.List(2), "0020  " + shared::PadRight("BAKERY", 25));
        EXPECT_EQ(f.List1[1].List(0), "All Rounds");
        EXPECT_EQ(f.List1[1].List(99), "R:99");
        EXPECT_EQ(f.List1[0].List(2), " 2 " + shared::PadRight("CAFE", 20));
        Period(f);
        d.type(f.Text1[3], "7.5");
        d.select(f.Combo1, 2);
        d.click(f.Option1[2]);
        d.click(f.Check1[1]);
        d.click(f.Check1[2]);
        d.click(f.Check1[3]);  // not stored
    });
    const std::string rec = "0.50 10-09-202417-09-202400037.5  011";
    const std::string file = Get("config2.dat");
    ASSERT_EQ(file.size(), 25u * 128);
    EXPECT_EQ(file.substr(0, 128), std::string(128, 'X'));
    EXPECT_EQ(file.substr(24 * 128), rec + std::string(128 - rec.size(), ' '));
    Run([&](pellmar::MarginRep& f) {
        EXPECT_EQ(f.Text1[0].Text(), "0.50");
        EXPECT_EQ(f.Text1[2].Text(), "17-09-2024");
        EXPECT_EQ(f.Text1[3].Text(), "7.5");
        EXPECT_EQ(f.Combo1.ListIndex(), 2);
        EXPECT_TRUE(f.Option1[0].Value());
        EXPECT_EQ(f.Check1[1].Value(), vbChecked);
        EXPECT_EQ(f.Check1[2].Value(), vbChecked);
        EXPECT_EQ(f.Check1[3].Value(), vbUnchecked);
        d.click(f.Option1[1]);
    });
    Run([&](pellmar::MarginRep& f) { EXPECT_TRUE(f.Option1[1].Value()); });
}

// Margin 0.50 over the cost of 1.00: Z. BROWN pays 1.50 less 14 %, B. GREEN 1.48 for 5 (0.10,
// not listed), C. WHITE 1.39 for 1 (0.11), the hospital is a contract customer, F. GREY is priced
// on its first line (schedule 2, 1.20 less 12 %) though its truck 2 line is at 1.50; the days of
// the 9th and the 18th are not counted.
TEST_F(MarginRepTest, MarginReportListsRebatesAboveTenCents) {
    Run([&](pellmar::MarginRep& f) {
        Period(f);
        EXPECT_EQ(
            Produce(f),
            " 8102  2 4  725 33 6 4010 5010 6010 7010 8010 9010\r\n"
            " Rebate Report 10-09-2024 to 17-09-2024.  \r\n"
            "# 1  For " +
                shared::PadRight("MILK 2L", 25) +
                "  with Margin 0.50   All Rounds \r\n"
                " Code Description                  Qty   UnitCost   +Margin UnitPrice Cst+Margn "
                " Cust Tot    Rebate\r\n" +
                MarginLine("0001", "Z. BROWN", 5, 1.00, 1.50, 1.29) +
                MarginLine("0003", "C. WHITE", 1, 1.00, 1.50, 1.39) +
                MarginLine("0005", "E. BLACK", 2, 1.00, 1.50, 1.20) +
                MarginLine("0006", "F. GREY", 6, 1.00, 1.50, 1.06) + kHyphens +
                std::string(69, ' ') + M(21.00, 10) + M(16.60, 10) + M(4.40, 10) + "\r\n");
        EXPECT_TRUE(Exists("report111AB.idx"));
        EXPECT_EQ(s().core.ReportNo, 111);
    });
}

// With GST the cost is 1.10 and the taxed prices get their tax (C. WHITE's 1.39 + 0.14 is then
// within the margin); E. BLACK's tax is on no schedule ("N") so its price has none.
TEST_F(MarginRepTest, MarginReportWithGstAddsTaxToCostAndToTaxedPrices) {
    Run([&](pellmar::MarginRep& f) {
        Period(f);
        d.click(f.Check1[0]);
        EXPECT_EQ(Body(Produce(f)), MarginLine("0001", "Z. BROWN", 5, 1.10, 1.60, 1.42) +
                                        MarginLine("0005", "E. BLACK", 2, 1.10, 1.60, 1.20) +
                                        MarginLine("0006", "F. GREY", 6, 1.10, 1.60, 1.17) +
                                        kHyphens + std::string(69, ' ') + M(20.80, 10) +
                                        M(16.52, 10) + M(4.28, 10) + "\r\n");
    });
}

TEST_F(MarginRepTest, TypesAndRoundsChooseTheCustomersExamined) {
    struct Case {
        std::initializer_list<int> types;   // entries of the type list toggled
        std::initializer_list<int> rounds;  // entries of the round list toggled
        const char* selection;
        std::initializer_list<const char*> listed;
    } cases[] = {
        // Type 1 and 2: E. BLACK, with a blank type, is out.
        {{0, 1, 2}, {}, " All Rounds  Selected Customer Type(s)", {"0001", "0003", "0006"}},
        // No type selected: everyone examined, the heading still naming the types.
        {{0}, {}, " All Rounds  Selected Customer Type(s)", {"0001", "0003", "0005", "0006"}},
        // Round 2 only: F. GREY is priced on its truck 2 line at 1.50, no rebate.
        {{}, {0, 2}, "R:2 ", {}},
    };
    for (const Case& c : cases) {
        Run([&](pellmar::MarginRep& f) {
            Period(f);
            for (int i : c.types) d.select(f.List1[0], i);
            for (int i : c.rounds) d.select(f.List1[1], i);
            const std::string file = Produce(f);
            EXPECT_EQ(HeaderLine(file, 2), "# 1  For " + shared::PadRight("MILK 2L", 25) +
                                               "  with Margin 0.50  " + c.selection);
            std::string codes;
            const std::string body = Body(file);
            for (std::size_t at = 0; body.compare(at, 3, "# 1") != 0;
                 at = body.find("\r\n", at) + 2)
                codes += body.substr(at + 1, 4) + " ";
            std::string want;
            for (const char* code : c.listed) want += std::string(code) + " ";
            EXPECT_EQ(codes, want) << c.selection;
        });
    }
}

// Z. BROWN's first line is at 1.50, outside 1.00-1.40, so it is left out, and so is G. LATE
// though its later line is at 1.20; F. GREY's first line is inside (1.20) and its later 1.50
// lines count; C. WHITE at 1.39 and E. BLACK at 1.20.
TEST_F(MarginRepTest, PriceRangeTakesTheFirstLinesPrice) {
    Run([&](pellmar::MarginRep& f) {
        Period(f);
        d.type(f.Text1[4], "1.00");
        d.press(vbKeyReturn);
        d.type(f.Text1[5], "1.40");
        d.press(vbKeyReturn);
        EXPECT_TRUE(f.Command1.hasFocus());
        d.click(f.Option1[2]);
        const auto line = [](const char* code, const char* name, int q, double p) {
            return " " + std::string(code) + " " + shared::PadRight(name, 25) +
                   shared::PadLeft(std::to_string(q), 7) + " " + M(p, 8) + "\r\n";
        };
        EXPECT_EQ(Produce(f),
                  " 8102  2 4  725 33 6 40 8\r\n"
                  " Price Range Report 10-09-2024 to 17-09-2024.  \r\n"
                  "# 1  For " +
                      shared::PadRight("MILK 2L", 25) +
                      "  with prices from 1.00 to 1.40.\r\n"
                      " Code Description                  Qty     Price  \r\n" +
                      line("0003", "C. WHITE", 1, 1.39) + line("0005", "E. BLACK", 2, 1.20) +
                      line("0006", "F. GREY", 6, 1.20) + kHyphens + std::string(31, ' ') +
                      "      9\r\n");
    });
}

// D = 10: Z. BROWN's milk at 14 % (S 4), bread at 8 % (S -2) and cream undiscounted (S -10);
// F. GREY's last line in the period at 16 % sets U and S for its 6 units. B. GREEN (percentage
// 0), C. WHITE and E. BLACK (no credit-control record) and the hospital are never listed.
TEST_F(MarginRepTest, SharedDiscountByCustomerAndProduct) {
    const std::string brown = "# 5 0001 " + shared::PadRight("Z. BROWN", 25) + "  SC000001\r\n";
    const std::string grey = "# 5 0006 " + shared::PadRight("F. GREY", 25) + "  SC000006\r\n";
    const std::string milk = SharedLine("0001", "MILK 2L", 5, 1.50, 4, 10);
    const std::string bread = SharedLine("0002", "BREAD WHITE", 2, 3.00, -2, 10);
    const std::string cream = SharedLine("0003", "CREAM 300ML", 4, 1.00, -10, 10);
    const std::string greyMilk =
        SharedLine("0001", "MILK 2L", 6, 1.50, 6, 10) + kHyphens + Total(6, 0.54) + kHyphens;
    const std::string grand = kHyphens + Total(17, 0.32);
    Run([&](pellmar::MarginRep& f) {
        Period(f);
        d.type(f.Text1[3], "10");
        d.click(f.Option1[1]);
        EXPECT_EQ(
            Produce(f),
            " 8104  2 6  925 35 6 4210 5210 6210 73 8 81 8 9010\r\n"
            " Shared Discount Report 10-09-2024 to 17-09-2024.  \r\n"
            "# 1  Distributor Discount    10.00   All Rounds \r\n"
            " Code   Description                  Qty  UnitPrice Ext Val    S. Dis $   Supp %  "
            "Dist %   S Total     \r\n" +
                brown + milk + bread + cream + kHyphens + Total(11, -0.22) + kHyphens + grey +
                greyMilk + grand);
        // Group order: cream before bread; name order: F. GREY first; the same totals.
        d.click(f.Option2[1]);
        d.click(f.Option2[3]);
        EXPECT_EQ(Body(Produce(f)), grey + greyMilk + brown + milk + cream + bread + kHyphens +
                                        Total(11, -0.22) + kHyphens + grand);
        // Only the bakery group.
        d.select(f.List2, 0);
        d.select(f.List2, 2);
        EXPECT_EQ(Body(Produce(f)), brown + bread + kHyphens + Total(2, -0.12) + kHyphens +
                                        kHyphens + Total(2, -0.12));
    });
}

// The cream's one line is undiscounted: left out. F. GREY's undiscounted truck 2 line sets its
// quantity back to 0, so only the 16 % line after it counts.
TEST_F(MarginRepTest, SharedDiscountOnlyProductsWithDiscount) {
    Run([&](pellmar::MarginRep& f) {
        Period(f);
        d.type(f.Text1[3], "10");
        d.click(f.Option1[1]);
        d.click(f.Check1[2]);
        EXPECT_EQ(Body(Produce(f)),
                  "# 5 0001 " + shared::PadRight("Z. BROWN", 25) + "  SC000001\r\n" +
                      SharedLine("0001", "MILK 2L", 5, 1.50, 4, 10) +
                      SharedLine("0002", "BREAD WHITE", 2, 3.00, -2, 10) + kHyphens +
                      Total(7, 0.18) + kHyphens + "# 5 0006 " + shared::PadRight("F. GREY", 25) +
                      "  SC000006\r\n" + SharedLine("0001", "MILK 2L", 1, 1.50, 6, 10) + kHyphens +
                      Total(1, 0.09) + kHyphens + kHyphens + Total(8, 0.27));
    });
}

// The credit of Monday the 9th counts (the week of From), the one of the 18th does not, nor the
// one marked deleted.
TEST_F(MarginRepTest, SharedDiscountOfCredits) {
    Run([&](pellmar::MarginRep& f) {
        Period(f);
        d.type(f.Text1[3], "10");
        d.click(f.Option1[1]);
        d.click(f.Check1[3]);
        const std::string file = Produce(f);
        EXPECT_EQ(HeaderLine(file, 1),
                  " Shared Discount Report 10-09-2024 to 17-09-2024.   Credits");
        EXPECT_EQ(HeaderLine(file, 2), "# 1  Distributor Discount    10.00   Credits  All Rounds ");
        EXPECT_EQ(Body(file), "# 5 0001 " + shared::PadRight("Z. BROWN", 25) + "  SC000001\r\n" +
                                  SharedLine("0001", "MILK 2L", 2, 1.50, 4, 10) + kHyphens +
                                  Total(2, 0.12) + kHyphens + kHyphens + Total(2, 0.12));
    });
}

// The supplier's number in the code column: 6 characters in the ordinary layout, 12 in the wide
// one with the extended product file.
TEST_F(MarginRepTest, SharedDiscountWithSupplierProductCodes) {
    for (const char* extended : {"0", "1"}) {
        s().cfg.Config3.SetExtendedProduct(extended);
        Remove("config2.dat");  // the check box starts cleared
        Run([&](pellmar::MarginRep& f) {
            Period(f);
            d.type(f.Text1[3], "10");
            d.click(f.Option1[1]);
            d.click(f.Check1[1]);
            const std::string file = Produce(f);
            const bool wide = std::string(extended) == "1";
            EXPECT_EQ(HeaderLine(file, 0),
                      wide ? " 8110  212 1525 41 6 4810 5810 6810 79 8 87 8 9610"
                           : " 8104  2 6  925 35 6 4210 5210 6210 73 8 81 8 9010");
            EXPECT_EQ(HeaderLine(file, 3).substr(0, 14),
                      wide ? " Supp Code    " : " Code   Descri");
            EXPECT_EQ(HeaderLine(file, 5).substr(0, wide ? 46 : 40),
                      (wide ? " ABC123456789 " : "   1234 ") + shared::PadRight("MILK 2L", 25) +
                          "      5");
            const std::string last = file.substr(file.rfind("# 1"));
            EXPECT_EQ(last, kHyphens + Total(17, 0.32, wide ? 40 : 34));
        });
    }
}

TEST_F(MarginRepTest, RefusalsWriteNoReport) {
    Run([&](pellmar::MarginRep& f) {
        d.answer(vbOK, "No Date");
        d.click(f.Command1);
        EXPECT_FALSE(Exists(kFile));
        Period(f);
        s().UserLevel = 3;
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command1);
        EXPECT_FALSE(Exists(kFile));
    });
}

// Exit and the close box during a run only ask it to stop: it goes on to its end.
TEST_F(MarginRepTest, ExitDuringARunLetsItFinish) {
    Run([&](pellmar::MarginRep& f) {
        Period(f);
        d.atDoEvents(1, [&] {
            d.close(f);
            EXPECT_EQ(s().Busy, -1);
            EXPECT_TRUE(f.Label1[5].Visible());
            EXPECT_EQ(f.Label1[5].Caption(), "0001 " + shared::PadRight("Z. BROWN", 25));
            d.click(f.Command3);
            EXPECT_TRUE(f.Loaded());
        });
        const std::string file = Produce(f);
        EXPECT_NE(file.find(MarginLine("0006", "F. GREY", 6, 1.00, 1.50, 1.06)), std::string::npos);
        EXPECT_TRUE(f.Loaded());
    });
}

}  // namespace
