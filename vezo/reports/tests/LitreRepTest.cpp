// Report 13 through the litreage form: by product (slab conversion, group headings, the
// inventory bit, totals), by customer (post code, crates and loose units), contract customers
// with head offices collated from their branches, the analyses by round (drops, sales and
// cartage), the processor contract reports (DRAWER order, dockets, the 14-day limit), the options
// kept in config2.dat record 10, a stop during the walk, and printing.
#include <functional>

#include "platform/print/Recording.h"
#include "shared/reports/Printing.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/reports/Forms.h"
#include "vezo/reports/LitreRep.h"

namespace {

using fixture::Rec;
namespace sc = shared::schema;

std::string I(long v, int w) {
    return shared::IntPadLeft(std::to_string(v), w);
}
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
// Seven characters a day. Callers pass seven values, Monday first, to fill the day columns from 32
// to 80.
std::string Days(std::initializer_list<long> units) {
    std::string out;
    for (long u : units) out += I(u, 7);
    return out;
}
// The customer code starts at offset 9, after "#5 ***** "; the head office test cuts it out of the
// report lines at that offset.
std::string Head(const std::string& code, const std::string& name) {
    return "#5 ***** " + code + "  " + shared::PadRight(name, 25) + " ********";
}
std::string Bold(const std::string& drawer, const std::string& code, const std::string& name) {
    return "^b# 2Customer: Account#  " + shared::PadRight(drawer, 8) + "   Our Code: " + code +
           "  " + shared::PadRight(name, 25);
}
// Comes to 31 characters. Total lines in these tests therefore start with 31 blanks, or with "
// Totals" and 18 blanks, to bring their figures under the same columns.
std::string Label(const std::string& code, const std::string& desc) {
    return " " + code + " " + shared::PadRight(desc, 25);
}

// A customer on round 1 every day.
std::string Cust(const std::string& code, const std::string& name,
                 std::initializer_list<std::pair<int, std::string>> more = {}) {
    std::string r = Rec(sc::customer::kWidth, {{2, code}, {6, name}, {274, "1"}, {360, "1"}});
    // The round of each day is two characters wide, six columns apart: Monday at 31, Sunday at 67.
    for (int d = 1; d <= 7; ++d) shared::PutField(r, 31 + 6 * (d - 1), 2, " 1");
    // Applied last, so a test can replace a default: {274, "9"} turns the normal customer into a
    // contract one.
    for (auto& [col, v] : more) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}
// A description starting with ">" marks a slab, for which perCrate is the number of units in a
// slab and litres the content of the whole slab. Flags "0" leaves out the inventory bit, which
// keeps the product out of the litreage reports by product.
std::string Prod(const std::string& code, const std::string& group, const std::string& desc,
                 const std::string& perCrate, const std::string& litres,
                 const std::string& flags = "1") {
    return Rec(sc::product::kWidth, {{2, code},
                                     {6, group},
                                     {10, desc},
                                     {35, perCrate},
                                     {37, litres},
                                     {47, "S" + code},
                                     {53, flags}});
}
// A sales line of the week of 9 September 2024 (Monday weeks), priced at schedule 1.
std::string Line(const std::string& cust, const std::string& prod,
                 std::initializer_list<std::pair<int, int>> qty, const std::string& inv = "1",
                 const std::string& round = " 1", const std::string& week = "20240909") {
    std::string r = Rec(sc::invprod::kWidth,
                        {{2, cust}, {6, week}, {14, prod}, {43, "11"}, {46, inv}, {47, round}});
    // Day d has three characters from column 18 + 3 * (d - 1): Monday at 18, Sunday at 36. The
    // quantity is right-justified, and one of more than three digits would not fit the field.
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    // A comparison of text, which for the one-character types used here works like one of digits:
    // "9" is above "7" and gets cartage, "1" does not.
    if (inv > "7") shared::PutField(r, 63, 6, "*10100");  // 10 cents a litre, contra 1
    return r;
}

class LitreRepTest : public fixture::Folder {
  protected:
    // The forms must be registered before OpenForm can find one by name. Report number 13 and user
    // AB give the file name report13AB.fil that Lines reads.
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterReportsForms(s());
        s().UserName = "AB";
        s().UserLevel = 1;
        core().ReportNo = 13;
        core().WeekRec.WeekDay1 = "2";
        const char* names[] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        // Day names are counted from 1, with an empty entry 0.
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = names[d];
        // The four products cover the cases of the tests: plain milk of 2 litres at 12 a crate, a
        // slab, cream without the inventory bit, and yoghurt, which has litres but no price
        // record.
        Table("product", {Prod("0001", "0010", "Milk 2L", "12", "2.00"),
                          Prod("0002", "0020", ">Butter Slab", "10", "5.00"),
                          Prod("0003", "0010", "Cream", "12", "0.30", "0"),
                          Prod("0004", "0030", "Yoghurt", " 6", "1.00")});
        Table("prodgrp", {Rec(sc::prodgrp::kWidth, {{2, "0010"}, {6, "Dairy"}}),
                          Rec(sc::prodgrp::kWidth, {{2, "0020"}, {6, "Spreads"}}),
                          Rec(sc::prodgrp::kWidth, {{2, "0030"}, {6, "Cultured"}})});
        // Cost 1.00 (schedule 0), sale 2.00 (schedule 1), no tax.
        Table(
            "prdprice",
            {Rec(sc::prdprice::kWidth,
                 {{2, "0001"}, {6, "20240101"}, {14, " 0.00"}, {19, "  1.0000"}, {27, "  2.0000"}}),
             Rec(sc::prdprice::kWidth, {{2, "0002"},
                                        {6, "20240101"},
                                        {14, " 0.00"},
                                        {19, "  3.0000"},
                                        {27, "  4.0000"}})});
        // These start out empty, so a test writes just the tables it needs; the test with 520
        // customers runs on an empty customer table.
        for (const char* t : {"customer", "invprod", "creditor", "credit"}) Table(t);
    }

    using Play = std::function<void(vezo::LitreRep&)>;
    // Produces report 13 over 9-14 September 2024 after play has set the form; its lines.
    std::vector<std::string> Produce(const Play& play, const std::string& from = "09-09-2024",
                                     const std::string& to = "14-09-2024") {
        // play runs after the dates are typed and before Command1, so it can set options and
        // hooks, or even overwrite the dates. The last click on Command3 closes the form and lets
        // OpenForm return. The old report is not removed first, so a run that is refused would
        // hand back the earlier lines.
        d.onModal<vezo::LitreRep>("LitreRep", [&](vezo::LitreRep& f) {
            d.type(f.Text1[0], from);
            d.type(f.Text1[1], to);
            play(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("LitreRep"));
        return Lines();
    }
    std::vector<std::string> Lines() {
        return GetLines("report13AB.fil");
    }
    // A report shorter than n gives an empty list instead of an iterator past the end, so the
    // comparison fails with a readable difference.
    static std::vector<std::string> From(const std::vector<std::string>& ls, std::size_t n) {
        return n < ls.size() ? std::vector<std::string>(ls.begin() + static_cast<long>(n), ls.end())
                             : std::vector<std::string>{};
    }
};

TEST_F(LitreRepTest, ByProductWithGroupsAndSlabUnits) {
    Table("customer", {Cust("0001", "Corner Store")});
    Table("invprod", {Line("0001", "0001", {{1, 15}, {3, 10}, {7, 4}}),  // Sunday is outside
                      Line("0001", "0002", {{2, 2}}), Line("0001", "0003", {{1, 5}}),
                      Line("0001", "0004", {{1, 3}})});
    const auto ls = Produce([&](vezo::LitreRep& f) {
        d.click(f.Option2);
        // Entries 1 and 2 of the list are the groups 0010 and 0020; with entry 0 deselected the
        // choice is limited to them, and the yoghurt of group 0030 stays out of lines and totals.
        f.List1.setSelected(1, true);
        f.List1.setSelected(2, true);
        f.List1.setSelected(0, false);
        d.check(f.Check11[0]);
    });
    // The total line adds the two printed products: 25 + 20 = 45 units, 2 + 20 = 22 crates, 1
    // loose unit and 50 + 10 = 60 litres. Milk's 25 units come from Monday and Wednesday, as the 4
    // of Sunday the 15th fall after the last date.
    const std::vector<std::string> want = {
        " 7115  230 32 7 39 7 46 7 53 7 60 7 67 7 74 7 8110 91 7 98 710510",
        "Litreage Report  by Product.  09-09-2024 to 14-09-2024.",
        "# 1 Selected Product Groups Only.  Slab product as units",
        " Product" + std::string(23, ' ') +
            "    Mon    Tue    Wed    Thu    Fri    Sat    Sun     Total Crates Units    Litres ",
        " Group: 0010  " + shared::PadRight("Dairy", 25),
        // 25 units of 12 a crate, 2 litres each; the cream lacks the inventory bit.
        Label("0001", "Milk 2L") + Days({15, 0, 10, 0, 0, 0, 0}) + I(25, 10) + I(2, 7) + I(1, 7) +
            M(50, 10),
        " Group: 0020  " + shared::PadRight("Spreads", 25),
        // 2 slabs of 10 units: 20 units of half a litre, a crate each.
        Label("0002", ">Butter Slab") + Days({0, 20, 0, 0, 0, 0, 0}) + I(20, 10) + I(20, 7) +
            I(0, 7) + M(10, 10),
        "# 1" + std::string(250, '-'),
        "       Totals" + std::string(18, ' ') + Days({15, 20, 10, 0, 0, 0, 0}) + I(45, 10) +
            I(22, 7) + I(1, 7) + M(60, 10)};
    EXPECT_EQ(ls, want);
}

TEST_F(LitreRepTest, TrailingPostCode) {
    // The rule shown by these cases: trailing blanks are ignored and the last four characters must
    // be digits. What stands before them is not looked at, so "VIC 30001" gives "0001" and not an
    // empty code.
    const std::pair<const char*, const char*> cases[] = {{"MELBOURNE VIC 3000", "3000"},
                                                         {"VIC 3000   ", "3000"},
                                                         {"VIC 30001", "0001"},
                                                         {"3000", "3000"},
                                                         {"PO 12 AB 3", ""},
                                                         {"", ""}};
    for (auto [address, code] : cases) EXPECT_EQ(vezo::TrailingPostCode(address), code) << address;
}

TEST_F(LitreRepTest, ByCustomerPostCodeCratesAndSubTotals) {
    // Line 3 of the postal address, or line 2 when line 3 is blank; a name holding an e-mail
    // command delimiter is printed without it.
    Table("customer", {Cust("0001", "City Cafe", {{198, "VIC 3000"}}),
                       Cust("0002", "Main St #_Deli", {{173, "Main St 3000"}}),
                       Cust("0003", "Far Store", {{198, "VIC 30001"}}),
                       Cust("0004", "Contract Site", {{198, "VIC 3000"}, {274, "9"}})});
    Table("invprod", {Line("0001", "0001", {{1, 15}}), Line("0002", "0001", {{2, 30}}),
                      Line("0003", "0001", {{1, 7}}), Line("0004", "0001", {{1, 9}}, "9")});
    const auto ls = Produce([&](vezo::LitreRep& f) {
        d.check(f.Check1[0]);
        d.check(f.Check1[4]);
        d.check(f.Check1[7]);
        d.type(f.Text1[3], "3000");
    });
    // Customer subtotals are underlined with 160 underscores, while the grand total has a rule of
    // 250 dashes; the two are not interchangeable in the comparison.
    const std::string subDash = "# 1" + std::string(160, '_');
    const auto sub = [](std::initializer_list<long> days, long units, double litres) {
        // A subtotal has no crates or loose units. Padding to 104 (31 + 49 for the days + 10 for
        // units + 7 + 7) skips those columns and puts the litres under those of the product lines.
        return shared::PadRight(std::string(31, ' ') + Days(days) + I(units, 10), 104) +
               M(litres, 10);
    };
    // With 12 units a crate, 15 units are 1 crate and 3 loose, and 30 units are 2 crates and 6
    // loose. Every unit is 2 litres, so the totals come to 45 units and 90 litres.
    const std::vector<std::string> want = {"",
                                           Head("0001", "City Cafe"),
                                           Label("0001", "Milk 2L") + Days({15, 0, 0, 0, 0, 0, 0}) +
                                               I(15, 10) + I(1, 7) + I(3, 7) + M(30, 10),
                                           subDash,
                                           sub({15, 0, 0, 0, 0, 0, 0}, 15, 30),
                                           "",
                                           Head("0002", "Main St Deli"),
                                           Label("0001", "Milk 2L") + Days({0, 30, 0, 0, 0, 0, 0}) +
                                               I(30, 10) + I(2, 7) + I(6, 7) + M(60, 10),
                                           subDash,
                                           sub({0, 30, 0, 0, 0, 0, 0}, 30, 60),
                                           "# 1" + std::string(250, '-'),
                                           "       Totals" + std::string(18, ' ') +
                                               Days({15, 30, 0, 0, 0, 0, 0}) + I(45, 10) + I(3, 7) +
                                               I(9, 7) + M(90, 10),
                                           "# 4 2 customers"};
    // Stops the test before ls[2] is read from a report that is too short.
    ASSERT_GE(ls.size(), 4u);
    EXPECT_EQ(ls[2], "# 1for Normal Customers");
    EXPECT_EQ(From(ls, 4), want);
}

// A head office with two contract branches selling the same product: the head office's block
// holds the merged line; the branch boxes decide whether branches are also shown on their own.
TEST_F(LitreRepTest, HeadOfficeCollatesItsBranches) {
    // Column 353 holds the code of the head office a customer belongs to, and the head office
    // names itself there. It has no sales lines of its own, so whatever its block shows comes from
    // the branches.
    Table("customer", {Cust("0100", "Head Office", {{274, "9"}, {353, "0100"}}),
                       Cust("0101", "Branch One", {{274, "9"}, {353, "0100"}}),
                       Cust("0102", "Branch Two", {{274, "9"}, {353, "0100"}})});
    Table("invprod", {Line("0101", "0001", {{1, 10}}, "9"), Line("0102", "0001", {{2, 5}}, "9")});
    // Milk at cost 1.00 a unit; cartage 10 cents a litre.
    const std::string merged = Label("0001", "Milk 2L") + Days({10, 5, 0, 0, 0, 0, 0}) + I(15, 10) +
                               M(30, 10) + M(3, 10) + M(0, 10) + M(15, 10);
    const std::string hoTotal = std::string(31, ' ') + Days({10, 5, 0, 0, 0, 0, 0}) + I(15, 10) +
                                M(30, 10) + M(3, 10) + M(0, 10) + M(15, 10);
    // units, litres and customers are what the closing lines must show; heads lists the codes of
    // the customer blocks in their order.
    struct Case {
        bool head, branches;
        std::vector<std::string> heads;
        long units;
        double litres;
        int customers;
    };
    const Case cases[] = {
        {true, false, {"0100"}, 15, 30, 1},
        {true, true, {"0100", "0101", "0102"}, 30, 60, 3},  // branches counted twice
        {false, true, {"0101", "0102"}, 15, 30, 2},
    };
    for (const Case& k : cases) {
        // The form restores its options from this file, so a box ticked by the previous case would
        // otherwise still be set in the next.
        std::filesystem::remove(dir() + "config2.dat");
        const auto ls = Produce([&](vezo::LitreRep& f) {
            d.check(f.Check1[1]);
            // Both boxes are given an explicit value in each case, so the result does not depend
            // on how the form starts out.
            d.check(f.Check1[9], k.head ? 1 : 0);
            d.check(f.Check1[10], k.branches ? 1 : 0);
        });
        ASSERT_GE(ls.size(), 4u);
        EXPECT_EQ(ls[0], " 7132  230 32 7 39 7 46 7 53 7 60 7 67 7 74 7 8110 9110101101111012110");
        EXPECT_EQ(ls[2], "# 1for Contract Customers");
        std::vector<std::string> heads;
        // Picks the customer headings out of the report by their prefix; their four-character
        // codes show which blocks were written and in what order.
        for (std::size_t i = 0; i < ls.size(); ++i)
            if (ls[i].starts_with("#5 ***** ")) heads.push_back(ls[i].substr(9, 4));
        EXPECT_EQ(heads, k.heads);
        // The head office's block holds one product line even though two branches sold the milk. A
        // second, unmerged line would stand where the rule is expected.
        if (k.head) {
            const auto at = std::find(ls.begin(), ls.end(), Head("0100", "Head Office"));
            ASSERT_NE(at, ls.end());
            EXPECT_EQ(*(at + 1), merged);
            EXPECT_EQ(*(at + 2), "# 1" + std::string(250, '-'));
            EXPECT_EQ(*(at + 3), hoTotal);
        }
        // Both follow from the litres: a unit of 2 litres costs 1.00, which is half the litres,
        // and cartage of 10 cents a litre is a tenth of them.
        const double cost = k.litres / 2, cartage = k.litres / 10;
        // Two thirds of the units fall on Monday and one third on Tuesday: 10 and 5 of 15, or 20
        // and 10 of 30 when the branches are shown under the head office and again on their own.
        EXPECT_EQ(ls[ls.size() - 2], "       Totals" + std::string(18, ' ') +
                                         Days({k.units * 2 / 3, k.units / 3, 0, 0, 0, 0, 0}) +
                                         I(k.units, 10) + M(k.litres, 10) + M(cartage, 10) +
                                         M(0, 10) + M(cost, 10));
        EXPECT_EQ(ls.back(), "# 4 " + std::to_string(k.customers) + " customers");
    }
}

TEST_F(LitreRepTest, AnalysesByRoundCountDropsOncePerCustomerAndDay) {
    Table("customer", {Cust("0001", "Cafe"), Cust("0002", "Deli"), Cust("0003", "Site")});
    Table("invprod",
          {// 0001 twice on Monday (two products) in round 1.
           Line("0001", "0001", {{1, 2}}), Line("0001", "0004", {{1, 3}}),
           // 0002 on Monday and Tuesday.
           Line("0002", "0001", {{1, 1}, {2, 4}}),
           // A contract line of 0003 on Monday; 0002 in round 5 is not round 1's.
           Line("0003", "0001", {{1, 5}}, "9"), Line("0002", "0004", {{3, 6}}, "1", " 5")});
    // Builds the three lines of a block from the daily amounts and the daily drops. v and n are
    // walked in step, so both need the same seven days. A day without drops has a blank average in
    // place of a division by 0, and the last column divides the week's amount by the week's drops.
    const auto block = [](const std::string& label, std::initializer_list<double> v,
                          std::initializer_list<long> n, const std::string& per) {
        std::string a = label, b = " Drops           ", c = per;
        double tv = 0;
        long tn = 0;
        auto vi = v.begin();
        for (long k : n) {
            a += M(*vi, 9);
            b += shared::PadLeft(std::to_string(k), 9);
            // *vi is read here and moved on two lines below; the amount and the drop count of a
            // day have to be used before that step.
            c += k ? M(*vi / static_cast<double>(k), 9) : std::string(9, ' ');
            tv += *vi++;
            tn += k;
        }
        return std::vector<std::string>{
            a + M(tv, 10), b + shared::PadLeft(std::to_string(tn), 10),
            c + (tn ? M(tv / static_cast<double>(tn), 10) : std::string(10, ' '))};
    };
    // box is the index in Check12 of the analysis asked for; the vectors are the lines expected
    // under each customer heading.
    struct Case {
        int box;
        std::vector<std::string> normal, contract, all, grand;
    };
    const std::string L = " Litres          ", S = " Sales Ex GST    ", C = " Cartage Ex GST  ";
    // Seven day columns of 9 characters: the grand totals leave the days blank and fill in just
    // the final column.
    const std::string gap(63, ' ');
    // Monday's litres are 4 + 3 from customer 0001 and 2 from 0002, so 9 over 2 drops, because two
    // products for one customer on one day are one drop. The week has 27 litres over 4 drops, 6.75
    // each. In money, Monday is 2 * 2.00 + 1 * 2.00 = 6 and Tuesday 4 * 2.00 = 8; with the
    // contract cartage of 10 litres * 0.10 = 1.00 that makes 15, or 3.75 a drop.
    const Case cases[] = {
        // Litres: 0001 4 + 3, 0002 2 on Monday and 8 on Tuesday; 0003 10 on contract.
        {3,
         block(L, {9, 8, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 0, 0, 0}, " Litres per Drop "),
         block(L, {10, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, " Litres per Drop "),
         block(L, {19, 8, 0, 0, 0, 0, 0}, {3, 1, 0, 0, 0, 0, 0}, " Litres per Drop "),
         {L + gap + M(27, 10), " Drops           " + gap + I(4, 10),
          " Litres per Drop " + gap + M(6.75, 10)}},
        // Sales: milk at 2.00 (the yoghurt has no price); the contract line's cartage of 1.00.
        {4,
         block(S, {6, 8, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 0, 0, 0}, " Sales  per Drop "),
         block(C, {1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, " Sales  per Drop "),
         block(S, {7, 8, 0, 0, 0, 0, 0}, {3, 1, 0, 0, 0, 0, 0}, " Sales  per Drop "),
         {S + gap + M(15, 10), " Drops           " + gap + I(4, 10),
          " Sales Ex ea Drop" + gap + M(3.75, 10)}},
    };
    for (const Case& k : cases) {
        // Clears the remembered options, or the analysis ticked in the first case would come back
        // in the second.
        std::filesystem::remove(dir() + "config2.dat");
        const auto ls = Produce([&](vezo::LitreRep& f) {
            d.check(f.Check12[k.box]);
            // Entry 1 is round 1. Without it chosen alone, the Wednesday line of customer 0002 in
            // round 5 would add a third day to the counts.
            f.List3.setSelected(1, true);
            f.List3.setSelected(0, false);
        });
        // The report is put together in the order normal, contract, both, grand totals. The blank
        // lines between the blocks and the one at the end belong to the expected text.
        std::vector<std::string> want = {"# 2  Round(s)1;", " Round  1", " Normal Customer"};
        want.insert(want.end(), k.normal.begin(), k.normal.end());
        want.insert(want.end(), {"", " Contract Cust  "});
        want.insert(want.end(), k.contract.begin(), k.contract.end());
        want.insert(want.end(), {"", " All Customers  "});
        want.insert(want.end(), k.all.begin(), k.all.end());
        want.insert(want.end(), {"", "", " Grand Totals  "});
        want.insert(want.end(), k.grand.begin(), k.grand.end());
        want.push_back("");
        EXPECT_EQ(From(ls, 4), want) << k.box;
    }
}

TEST_F(LitreRepTest, MoreThanFiveHundredCustomersOnOneDayAreAllCounted) {
    std::vector<std::string> lines;
    // Codes run from 0001 to 0520, one line and one unit for each, so the number of drops must
    // equal the number of lines.
    for (int i = 1; i <= 520; ++i)
        lines.push_back(Line(shared::IntZeroPad(std::to_string(i), 4), "0001", {{1, 1}}));
    Table("invprod", lines);
    const auto ls = Produce([&](vezo::LitreRep& f) {
        d.check(f.Check12[3]);
        f.List3.setSelected(1, true);
        f.List3.setSelected(0, false);
    });
    // Seven blank day columns before the count occur in the grand totals alone, so this finds the
    // final figure and not the line of a single round.
    EXPECT_NE(
        std::find(ls.begin(), ls.end(), " Drops           " + std::string(63, ' ') + I(520, 10)),
        ls.end());
}

// The processor reports: contract customers in DRAWER order; the litres report ends at the first
// normal customer whose processor field holds a name, the other two at the first customer of any
// kind with one.
class NflTest : public LitreRepTest {
  protected:
    // The base setup comes first because it writes empty customer and invprod tables, which are
    // replaced here.
    void SetUp() override {
        LitreRepTest::SetUp();
        // The processor field at 306 is compared as text, which sorts the customers 100, 200, BOB,
        // ZED, ZZZ whatever their codes. BOB is a contract customer and ZED a normal one, so the
        // different stopping rules end the reports at different places.
        Table("customer", {Cust("0001", "Second", {{274, "9"}, {306, "200"}}),
                           Cust("0002", "First", {{274, "9"}, {306, "100"}}),
                           Cust("0003", "Normal Named", {{306, "ZED"}}),
                           Cust("0004", "After Named", {{274, "9"}, {306, "ZZZ"}}),
                           Cust("0005", "Named Contract", {{274, "9"}, {306, "BOB"}})});
        // Customer 0002 is supplied on Monday in two rounds, 1 unit and 4 units, which lets the
        // tests tell sums over rounds from separate dockets.
        Table("invprod",
              {Line("0001", "0001", {{1, 2}}, "9"), Line("0002", "0001", {{1, 1}, {2, 3}}, "9"),
               Line("0002", "0001", {{1, 4}}, "9", " 2"), Line("0005", "0001", {{3, 5}}, "9")});
        s().cfg.Config3.SetDocketNoEntry("1");
        // Just round 1 of customer 0002 has a docket. Its round 2 and the other customers fall
        // back on a number made from code and date.
        Table("docketno", {Rec(sc::docketno::kWidth,
                               {{2, "0002"}, {6, "20240909"}, {14, " 1"}, {16, "D-555"}})});
    }
};

TEST_F(NflTest, LitresReportInDrawerOrderStopsAtANamedNormalCustomer) {
    const auto ls = Produce([&](vezo::LitreRep& f) { d.check(f.Check12[0]); });
    // Four heading lines, three customers, a rule and the totals. The walk ends at ZED, so After
    // Named, sorted behind it, gets no row.
    ASSERT_EQ(ls.size(), 9u);
    EXPECT_EQ(ls[1], "All Rounds Contract Litreage Report   09-09-2024 to 14-09-2024.");
    const auto row = [](const std::string& drawer, const std::string& code, const std::string& name,
                        std::initializer_list<double> l) {
        // The litres start after 41 characters, which is why the totals line below opens with 41
        // blanks.
        std::string out =
            " " + shared::PadRight(drawer, 8) + " " + code + " " + shared::PadRight(name, 25) + " ";
        double t = 0;
        for (double v : l) {
            out += M(v, 9);
            t += v;
        }
        return out + M(t, 11);
    };
    // Both rounds are added: (1 + 4) * 2 = 10 litres on Monday and 3 * 2 = 6 on Tuesday. BOB is
    // still included, being a named customer but a contract one.
    EXPECT_EQ(ls[4], row("100", "0002", "First", {10, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ls[5], row("200", "0001", "Second", {4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ls[6], row("BOB", "0005", "Named Contract", {0, 0, 10, 0, 0, 0, 0}));
    EXPECT_EQ(ls[7], "# 1" + std::string(120, '_'));
    EXPECT_EQ(ls[8], std::string(41, ' ') + M(14, 9) + M(6, 9) + M(10, 9) + M(0, 9) + M(0, 9) +
                         M(0, 9) + M(0, 9) + M(30, 11));
}

TEST_F(NflTest, DirectBillingWithDocketsAndTheirFallback) {
    const auto ls =
        Produce([&](vezo::LitreRep& f) { d.check(f.Check12[1]); }, "09-09-2024", "09-09-2024");
    const auto row = [](const std::string& docket, long q) {
        // The quantity starts after 52 characters, the length of gap, so the total stands directly
        // under it.
        return " " + shared::PadRight(docket, 10) + "   " + shared::PadRight("Milk 2L", 25) +
               "    S0001    " + I(q, 6);
    };
    const std::string gap(52, ' ');
    const std::vector<std::string> want = {
        " 8 78  210 1525 44 6 53 6 6015",
        " Direct Billing Report  for 09-09-2024",
        "# 1For  Mon  09-09-2024   All Rounds",
        " Docket No    Description" + std::string(18, ' ') + " Supp#    Qty     Credit Type",
        Bold("100", "0002", "First"),
        row("D-555", 1),       // round 1 has its docket
        row("0002240909", 4),  // round 2 has none: code and date
        gap + " TOTAL                  ",
        gap + I(5, 6),
        "OnePerPage",
        Bold("200", "0001", "Second"),
        row("0001240909", 2),
        gap + " TOTAL                  ",
        gap + I(2, 6),
        "OnePerPage"};  // stops at BOB
    EXPECT_EQ(ls, want);
}

TEST_F(NflTest, ProductCostLimitedToFourteenDays) {
    const auto ls =
        Produce([&](vezo::LitreRep& f) { d.check(f.Check12[2]); }, "09-09-2024", "23-09-2024");
    // 15 day lines for each of the two customers before BOB.
    ASSERT_EQ(ls.size(), 4u + 2 * (1 + 15 + 3) + 2);
    // The middle amount is 0 throughout, so the last column, the result of the other two, equals
    // the cost.
    const auto amounts = [](double cost) {
        return M(cost, 9) + "  " + M(0, 9) + "  " + M(cost, 9);
    };
    EXPECT_EQ(ls[4], Bold("100", "0002", "First"));
    // The day's docket is that of its last line (round 2, none recorded: code and date).
    EXPECT_EQ(ls[5], " 09-09-2024 0002240909  " + amounts(5));
    // Tuesday has 3 units at 1.00. A day without deliveries still gets its line, with a blank
    // docket and zero amounts.
    EXPECT_EQ(ls[6], " 10-09-2024 0002240910  " + amounts(3));
    EXPECT_EQ(ls[7], " 11-09-2024 " + std::string(10, ' ') + "  " + amounts(0));
    EXPECT_EQ(ls[19], " 23-09-2024 " + std::string(10, ' ') + "  " + amounts(0));
    EXPECT_EQ(ls[20], "# 1" + std::string(200, '-'));
    // The first customer's days add up to 5 + 3 = 8; with the 2.00 of the second, the grand total
    // at the end is 10.
    EXPECT_EQ(ls[21], std::string(24, ' ') + amounts(8));
    EXPECT_EQ(ls[ls.size() - 2], "# 1" + std::string(130, '_'));
    EXPECT_EQ(ls[ls.size() - 1], std::string(24, ' ') + amounts(10));

    // Kept to show that a refused range leaves the earlier report as it was.
    const std::string before = Get("report13AB.fil");
    d.onModal<vezo::LitreRep>("LitreRep", [&](vezo::LitreRep& f) {
        d.type(f.Text1[0], "09-09-2024");
        // One day more than the range above: 15 days apart, the first length that is refused.
        d.type(f.Text1[1], "24-09-2024");
        d.check(f.Check12[2]);
        d.answer(forms::vbOK, "Date Range limited to 14 days!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("LitreRep"));
    EXPECT_EQ(Get("report13AB.fil"), before);
}

TEST_F(LitreRepTest, OptionsKeptInConfigRecordTen) {
    // Command1 is never clicked: closing the form with Command3 is enough to store the options.
    d.onModal<vezo::LitreRep>("LitreRep", [&](vezo::LitreRep& f) {
        d.check(f.Check1[0]);
        d.check(f.Check1[4]);
        d.check(f.Check11[2]);
        d.check(f.Check1[10]);
        d.check(f.Check10);  // not kept
        d.type(f.Text1[0], "09-09-2024");
        d.type(f.Text1[1], "14-09-2024");
        d.type(f.Text1[3], "3000");
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("LitreRep"));
    // Records are 128 characters and counted from 1, so record 10 starts at offset 9 * 128.
    const std::string rec = Get("config2.dat").substr(9 * 128, 128);
    // The four 1s are the four boxes ticked above, Check10 having no place in the record. Boxes
    // left alone are stored as 0, text boxes left empty as blanks, and the pieces add up to the
    // full 128 characters.
    EXPECT_EQ(rec,
              "10"
              " "
              "0100000"
              "001"
              "1" +
                  std::string(7, ' ') + "09-09-2024" + "14-09-2024" + std::string(10, ' ') +
                  "3000" + std::string(73, ' '));
    // A second opening shows that the record is read back into the same controls, and that Check10
    // returns to unticked.
    d.onModal<vezo::LitreRep>("LitreRep", [&](vezo::LitreRep& f) {
        EXPECT_EQ(f.Check1[0].Value(), forms::vbChecked);
        EXPECT_EQ(f.Check1[1].Value(), forms::vbUnchecked);
        EXPECT_EQ(f.Check1[4].Value(), forms::vbChecked);
        EXPECT_EQ(f.Check11[2].Value(), forms::vbChecked);
        EXPECT_EQ(f.Check1[10].Value(), forms::vbChecked);
        EXPECT_EQ(f.Check10.Value(), forms::vbUnchecked);
        EXPECT_EQ(f.Text1[0].Text(), "09-09-2024");
        EXPECT_EQ(f.Text1[3].Text(), "3000");
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("LitreRep"));
}

// A stop asked for at the first customer leaves a whole report: headings, totals, page index.
TEST_F(LitreRepTest, StopDuringTheWalkLeavesACompleteReport) {
    Table("customer", {Cust("0001", "Cafe"), Cust("0002", "Deli")});
    Table("invprod", {Line("0001", "0001", {{1, 1}}), Line("0002", "0001", {{1, 1}})});
    const auto ls = Produce([&](vezo::LitreRep& f) {
        d.check(f.Check1[0]);
        // The hook is called while the report is being built, so the click arrives in the middle
        // of the walk. There Command3 asks for a stop; the later click by Produce, after the run,
        // closes the form.
        f.Run.OnEvents = [&] { d.click(f.Command3); };
    });
    // Four headings, a rule, the totals and the count make seven lines, with no customer block
    // between them.
    ASSERT_EQ(ls.size(), 7u);
    EXPECT_EQ(ls[4], "# 1" + std::string(250, '-'));
    EXPECT_EQ(ls[6], "# 4 0 customers");
    EXPECT_TRUE(Exists("report13AB.idx"));
    // The busy count must return to 0 on this path too, as it would after a full run.
    EXPECT_EQ(s().Busy, 0);
}

TEST_F(LitreRepTest, PrintsOnTheReportPrinter) {
    Table("customer", {Cust("0001", "Corner Store")});
    Table("invprod", {Line("0001", "0001", {{1, 15}})});
    // Registered first, since Command2 opens this dialog while the report form's script is still
    // running.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    Produce([&](vezo::LitreRep& f) {
        d.click(f.Option2);
        // The report has to be written before Command2 can print it. Produce clicks Command1 once
        // more afterwards, which leaves the recorded print job as it is.
        d.click(f.Command1);
        d.click(f.Option4);
        d.click(f.Command2);
    });
    // The cast is to a reference, so any other kind of printer would throw here and fail the test
    // at once.
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    const std::string page = printer.PageText(1);
    EXPECT_NE(page.find("Litreage Report  by Product."), std::string::npos) << page;
    EXPECT_NE(page.find("Milk 2L"), std::string::npos) << page;
    // The units and the litres stand at their columns, right-justified.
    const auto lines = print::TextLines(printer.Ops(), 1, 1);
    const auto row = std::find_if(lines.begin(), lines.end(), [](const print::TextLine& l) {
        return l.Text().find("Milk 2L") != std::string::npos;
    });
    ASSERT_NE(row, lines.end());
    // A printed line is made of separately placed pieces. Trimming allows for the blanks that pad
    // a figure to its column width.
    const auto piece = [&](const std::string& text) {
        return std::find_if(row->pieces.begin(), row->pieces.end(),
                            [&](const print::Op* p) { return shared::Trim(p->text) == text; });
    };
    // The piece is checked before its position is read, as the end iterator must not be
    // dereferenced. The 30.00 is 15 units of 2 litres.
    ASSERT_NE(piece("30.00"), row->pieces.end());
    EXPECT_LT(row->pieces.front()->x, (*piece("30.00"))->x);
    EXPECT_LT((*piece("15"))->x, (*piece("30.00"))->x);
}

TEST_F(LitreRepTest, TheReportsMenuOpensIt) {
    // Set inside the script, so the test also fails when the form opens without the script being
    // run.
    bool shown = false;
    d.onModal<vezo::LitreRep>("LitreRep", [&](vezo::LitreRep& f) {
        shown = f.Caption() == "Litreage Report";
        d.click(f.Command3);
    });
    EXPECT_TRUE(s().OpenForm("LitreRep"));
    EXPECT_TRUE(shown);
}

}  // namespace
