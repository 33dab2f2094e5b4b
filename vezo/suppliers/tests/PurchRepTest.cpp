// The purchases report (report 23) over a small data folder, as the lines of the report file:
// by supplier with and without crates and the levy line, the filters and kinds as a table of
// cases, the supplier-number layouts, the days of the week, the dockets in both modes and with
// either credit file; the keys, and one report printed on the recording printer.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/print/Printer.h"
#include "platform/print/Recording.h"
#include "shared/reports/Printing.h"
#include "vezo/suppliers/PurchRep.h"
#include "vezo/suppliers/tests/PurchasingFixture.h"

namespace {

using shared::FormatMoney;
using shared::PadLeft;
using shared::PadRight;

// Right-aligns a money figure given as text. Expected amounts are written as literals, so a wrong
// sum or rounding in the report can't be repeated in the expectation.
std::string M(const std::string& money, int width) {
    return PadLeft(money, width);
}
std::string N(long n, int width) {
    return PadLeft(std::to_string(n), width);
}
// Builds a 32-character purchase record: a blank, supplier 4, date 8 as yyyymmdd, product 4,
// quantity 5, docket 8, truck 2. The docket comes before the truck here, the reverse of Cred, so
// the two builders can't be swapped.
std::string Purch(const std::string& supp, const std::string& date, const std::string& prod,
                  int qty, int truck, int docket = 0) {
    return " " + supp + date + prod + N(qty, 5) + N(docket, 8) + N(truck, 2);
}
// Builds a 32-character credit record with the docket last. Its first 24 characters are therefore
// a complete record without a docket, which the docket test uses to make the narrower credit file.
std::string Cred(const std::string& supp, const std::string& date, const std::string& prod, int qty,
                 int truck, int docket = 0) {
    return " " + supp + date + prod + N(qty, 5) + N(truck, 2) + N(docket, 8);
}

// The text part of a product line, 32 characters: 7 for the code and its blanks, 25 for the
// description. Figures appended to it start at character 33, so blank runs in the expectations are
// counted from there.
const std::string kMilk = " 0001  " + PadRight("MILK 1L", 25);
const std::string kBread = " 0002  " + PadRight("WHITE LOAF", 25);
const std::string kRule = "# 1" + std::string(225, '-');
const std::string kDairy = "0001 " + PadRight("DAIRY", 25);

// Shared set-up for the report tests: SetUp fills the purchase and credit tables, Produce drives
// the form and Lines reads back the file it wrote. A test that needs other records replaces the
// tables before it calls Produce.
class PurchRepTest : public fixture::Purchasing {
  protected:
    // The base SetUp has to run first, because Table writes into the data folder it prepares. Two
    // purchases are there to be left out of the default report: the bakery's by its supplier and
    // the one of 13 September by its date.
    void SetUp() override {
        Purchasing::SetUp();
        // Milk from the dairy: 30 on Friday 6 September (truck 1), 12 on Thursday 12 (truck 2,
        // docket 5), 12 of the bakery's; 2 milk and 4 bread credited to the dairy on Tuesday 10.
        // Milk: 1.00 + 0.10 levy + 0.10 tax a unit; bread 0.50 without tax.
        Table(
            "purchase",
            {Purch("0001", "20240906", "0001", 30, 1), Purch("0001", "20240912", "0001", 12, 2, 5),
             Purch("0002", "20240910", "0001", 12, 1), Purch("0001", "20240913", "0001", 12, 1)});
        Table("purcred",
              {Cred("0001", "20240910", "0001", 2, 1), Cred("0001", "20240910", "0002", 4, 1)});
    }
    // Reads the report file back as lines. The carriage return is stripped so that expectations
    // hold only the text, and empty lines are kept because the docket report uses them as
    // separators. A newline at the end of the file adds no extra line.
    std::vector<std::string> Lines() {
        std::istringstream in(Get("report23SM.fil"));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    // The report of the first supplier from 06-09-2024 to 12-09-2024 after set chose the options.
    std::vector<std::string> Produce(const std::function<void(vezo::PurchRep&)>& set = {},
                                     const std::string& from = "06-09-2024",
                                     const std::string& to = "12-09-2024") {
        // The handler is registered before OpenForm, which runs it while the form is open. It
        // captures the arguments by reference, which holds because it has finished its work before
        // Produce returns.
        d.onModal<vezo::PurchRep>("PurchRep", [&](vezo::PurchRep& f) {
            d.type(f.Text1[1], from);
            d.type(f.Text1[2], to);
            // The options are applied after the dates and before the run, so set may also type
            // into other boxes. An empty function leaves the form's defaults in place.
            if (set) set(f);
            d.click(f.Command1);
            // After a run the focus must have moved to Command2, the button that the printing test
            // clicks next.
            EXPECT_TRUE(f.Command2.hasFocus());
            d.click(f.Command3);
        });
        s().OpenForm("PurchRep");
        return Lines();
    }
    // The credit file with its docket tag, as a folder with PurchCredNew has it.
    void DocketCredits(const std::vector<std::string>& recs) {
        // Creates the credit table directly instead of through Table, because its tags must be
        // built with purchCredNew set. The return type must stay void for the ASSERT macros, and a
        // failed one leaves only this helper, so the calling test goes on.
        const auto* t = shared::schema::findTable("purcred");
        shared::schema::Options o;
        o.purchCredNew = true;
        ASSERT_EQ(xb::d4create(core().CbHandle, dir() + "purcred", shared::schema::dbfFields(*t),
                               shared::schema::tagDefs(*t, o)),
                  0);
        shared::OpenTable(core(), "purcred", 20, "CODE", 20);
        for (const auto& r : recs) {
            // WriteRecord takes its data from the shared RecStr, so that has to be set anew before
            // every write.
            core().RecStr = r;
            ASSERT_EQ(shared::WriteRecord(core(), 20, 0), 0);
        }
        // Slot 20 was opened only to write the records and is closed again before the form runs.
        vezo::CloseSlot(s(), 20, 20);
    }
    // The cast to a reference throws std::bad_cast if the printer in that position is not a
    // recording one, so a wrong set-up fails at once instead of giving an empty result.
    print::RecordingPrinter& Printer(int i) {
        return dynamic_cast<print::RecordingPrinter&>(s().Printers.At(i));
    }
};

// Nett amount, tax and nett including tax for milk: 42 bought less 2 credited leaves 40 units, so
// 40 x 1.10 = 44.00, tax 40 x 0.10 = 4.00, together 48.00. Bread has only its credit, 4 x 0.50,
// hence the negative figures, and the totals are the sums of both.
const std::string kNett = M("44.00", 10) + M("4.00", 9) + M("48.00", 10);
const std::string kBreadNett = M("-2.00", 10) + M("0.00", 9) + M("-2.00", 10);
const std::string kTotalsNett = M("42.00", 10) + M("4.00", 9) + M("46.00", 10);

// Compares the whole file, so it also fixes the order of lines: layout, title, two headings,
// products, rule, totals, levy. The levy figures are approximate: 4.62 and 0.22 equal 0.11 a litre
// on 42 and 2 litres, where the exact levy on 42 units would be 4.20. The bread credit adds
// nothing to them.
TEST_F(PurchRepTest, BySupplierInQuantitiesWithTheLevyLine) {
    const auto lines = Produce([&](vezo::PurchRep& f) { d.click(f.Check1); });
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "07124  2 4  825 3412 4610 5610 6610 76 9 85 9 9410104 911310",
            " Purchases " + kDairy + "  06-09-2024 to 12-09-2024 .",
            std::string(45, ' ') + "Purchase" + std::string(24, ' ') + "Credits" +
                std::string(11, ' ') + "Nett",
            " Code  Product" + std::string(27, ' ') +
                "Qty   Amount     Litres    Qty     Amount    Litres  Amount    Tax     "
                "Nett Inc",
            kMilk + "   " + N(42, 10) + M("46.20", 10) + M("42.00", 10) + N(2, 10) + M("2.20", 9) +
                M("2.00", 9) + kNett,
            // Credits only: 33 blanks in place of the purchases.
            kBread + std::string(33, ' ') + N(4, 10) + M("2.00", 9) + M("0.00", 9) + kBreadNett,
            kRule,
            std::string(7, ' ') + "Totals" + std::string(32, ' ') + M("46.20", 10) +
                M("42.00", 10) + std::string(10, ' ') + M("4.20", 9) + M("2.00", 9) + kTotalsNett,
            std::string(7, ' ') + "Levy amount (approx)" + std::string(28, ' ') + M("4.62", 10) +
                std::string(19, ' ') + M("0.22", 9),
        }));
    // The font code agrees with the first two characters of the layout line, 07.
    EXPECT_EQ(s().Rep.FontCode, 7);
    EXPECT_TRUE(Exists("report23SM.idx"));
}

// The same data as the quantity report, with each quantity split into crates and loose units while
// the money stays the same. Without Check1 there is no levy line, so the file has 8 lines instead
// of 9. The size is asserted first because the lines are then read by index.
TEST_F(PurchRepTest, BySupplierInCratesAndLooseUnits) {
    const auto lines = Produce([&](vezo::PurchRep& f) { d.click(f.Check2); });
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "07124  2 4  825 34 5 39 7 4610 5610 66 4 70 6 76 9 85 9 9410104 911310");
    EXPECT_EQ(lines[3], " Code  Product" + std::string(19, ' ') +
                            "Crate Units Amount    Litres     Cr  Units Amount   Litres   Amount  "
                            "  Tax     Nett Inc");
    // 42 milk are 3 crates and 6; bread has no crates, so its 4 are loose.
    EXPECT_EQ(lines[4], kMilk + N(3, 6) + N(6, 7) + M("46.20", 10) + M("42.00", 10) + N(0, 4) +
                            N(2, 6) + M("2.20", 9) + M("2.00", 9) + kNett);
    EXPECT_EQ(lines[5], kBread + std::string(33, ' ') + N(0, 4) + N(4, 6) + M("2.00", 9) +
                            M("0.00", 9) + kBreadNett);
    // Crates and loose units are added up separately: the credits show 0 crates and 2 + 4 = 6
    // units, although the units belong to two products.
    EXPECT_EQ(lines[7], std::string(7, ' ') + "Totals" + std::string(19, ' ') + N(3, 6) + N(6, 7) +
                            M("46.20", 10) + M("42.00", 10) + N(0, 4) + N(6, 6) + M("4.20", 9) +
                            M("2.00", 9) + kTotalsNett);
}

// What each choice counts, by the title and the milk line (or its absence).
TEST_F(PurchRepTest, FiltersAndKinds) {
    // One row of the table: set chooses the options, from and to are typed as dates, and title and
    // milk are the expected second and fifth lines. An empty milk means that no product line may
    // appear.
    struct Case {
        const char* name;
        std::function<void(vezo::PurchRep&)> set;
        std::string from, to, title, milk;
    };
    const std::string none;
    // Where only the 12 units of truck 2 count, the amount is 12 x 1.10 = 13.20 with 1.20 tax, and
    // 28 blanks (10 + 9 + 9) stand where the credit columns would be. By product, the bakery's 12
    // join the dairy's 42: 54 x 1.10 = 59.40, less 2.20 credited gives 57.20.
    const Case cases[] = {
        {"round 2: the purchase of truck 2 and no credit",
         [&](vezo::PurchRep& f) { d.type(f.Text1[0], "2"); }, "06-09-2024", "12-09-2024",
         " Purchases " + kDairy + "  06-09-2024 to 12-09-2024 . Round  2",
         kMilk + "   " + N(12, 10) + M("13.20", 10) + M("12.00", 10) + std::string(28, ' ') +
             M("13.20", 10) + M("1.20", 9) + M("14.40", 10)},
        {"docket 5: the purchase of that docket; the credits carry none",
         [&](vezo::PurchRep& f) { d.type(f.Text1[3], "5"); }, "06-09-2024", "12-09-2024",
         " Purchases " + kDairy + "  06-09-2024 to 12-09-2024 .",
         kMilk + "   " + N(12, 10) + M("13.20", 10) + M("12.00", 10) + std::string(28, ' ') +
             M("13.20", 10) + M("1.20", 9) + M("14.40", 10)},
        {"by product: every supplier's", [&](vezo::PurchRep& f) { d.click(f.Option1[1]); },
         "06-09-2024", "12-09-2024", " All Purchases   06-09-2024 to 12-09-2024 .",
         kMilk + "   " + N(54, 10) + M("59.40", 10) + M("54.00", 10) + N(2, 10) + M("2.20", 9) +
             M("2.00", 9) + M("57.20", 10) + M("5.20", 9) + M("62.40", 10)},
        {"a start after the end: no product line",
         {},
         "13-09-2024",
         "12-09-2024",
         " Purchases " + kDairy + "  13-09-2024 to 12-09-2024 .",
         none},
    };
    for (const Case& c : cases) {
        const auto lines = Produce(c.set, c.from, c.to);
        ASSERT_GE(lines.size(), 6u) << c.name;
        EXPECT_EQ(lines[1], c.title) << c.name;
        // Without products the rule follows the headings directly, so the file has 6 lines and the
        // totals are printed as zeros. The credit quantity stays blank in the totals, as it does
        // in a report with products.
        if (c.milk.empty()) {
            EXPECT_EQ(lines.size(), 6u) << c.name;
            EXPECT_EQ(lines[4], kRule);
            EXPECT_EQ(lines[5], std::string(7, ' ') + "Totals" + std::string(32, ' ') +
                                    M("0.00", 10) + M("0.00", 10) + std::string(10, ' ') +
                                    M("0.00", 9) + M("0.00", 9) + M("0.00", 10) + M("0.00", 9) +
                                    M("0.00", 10));
        } else {
            EXPECT_EQ(lines[4], c.milk) << c.name;
        }
    }
}

// Supplier-number order: the extended numbers (12) or the short ones (6) lead each line; with
// crates and the summary box the narrow layout at font code 9.
TEST_F(PurchRepTest, SupplierNumberLayouts) {
    // Replaces the product table so that both products carry a short and an extended supplier
    // number. Only milk has an entry at position 35, the 12 that turns its 42 units into 3 crates
    // and 6.
    Table("product", {fixture::Rec(fixture::sch::product::kWidth, {{2, "0001"},
                                                                   {10, "MILK 1L"},
                                                                   {35, "12"},
                                                                   {37, "1.00"},
                                                                   {47, "  4711"},
                                                                   {53, "5"},
                                                                   {55, "  1234567890"}}),
                      fixture::Rec(fixture::sch::product::kWidth, {{2, "0002"},
                                                                   {10, "WHITE LOAF"},
                                                                   {37, "0.00"},
                                                                   {47, "    12"},
                                                                   {53, "1"},
                                                                   {55, "          12"}})});
    struct Case {
        // ext is the setting that selects the extended numbers when it is "1". lead is the number
        // column of the milk line with its blanks, 15 characters for the extended number and 9 for
        // the short one.
        const char* ext;
        bool crates, summary;
        int font;
        std::string layout, heading, lead;
    };
    const std::string crt = "  Cr  Unit   Amount     Litres Cr Unit    ";
    const Case cases[] = {
        {"1", true, true, 9, "09 71  212 1625 4212",
         " Supp Code     Product" + std::string(20, ' ') + crt, "   1234567890  "},
        {"0", true, true, 9, "09 65  2 6 1025 3612",
         " S Code  Product" + std::string(20, ' ') + crt, "   4711  "},
        {"1", false, false, 7, "07132  212 1625 4212 5410 6410 7410 84 9 93 910210112 912110",
         " Supp Code     Product" + std::string(27, ' ') +
             "Qty   Amount     Litres    Qty     Amount    Litres  Amount    Tax     Nett Inc",
         "   1234567890  "},
        {"0", true, false, 7, "07126  2 6 1025 3612 4810 5810 6810 78 9 87 9 9610106 911510",
         " S Code  Product" + std::string(20, ' ') + crt +
             "Amount    Litres  Amount    Tax     Nett Inc",
         "   4711  "},
    };
    for (const Case& c : cases) {
        // The setting outlives a pass of the loop, so it is set for every case and does not depend
        // on the order of the table.
        s().cfg.Config3.SetExtendedProduct(c.ext);
        const auto lines = Produce([&](vezo::PurchRep& f) {
            d.click(f.Option2[1]);
            if (c.crates) d.click(f.Check2);
            if (c.summary) d.click(f.Check3);
        });
        ASSERT_EQ(lines.size(), 8u) << c.layout;
        EXPECT_EQ(lines[0], c.layout);
        // Bread's number 12 sorts before milk's.
        EXPECT_NE(lines[4].find("WHITE LOAF"), std::string::npos) << c.layout;
        EXPECT_EQ(lines[3], c.heading);
        EXPECT_EQ(s().Rep.FontCode, c.font) << c.layout;
        // The text part is lead plus 25 characters of description: 15 + 25 = 40 with extended
        // numbers, 9 + 25 = 34 with short ones. The word Totals starts after width - 25 blanks, so
        // it ends at width - 19.
        const int width = std::string(c.ext) == "1" ? 40 : 34;
        EXPECT_EQ(lines[5].substr(0, static_cast<std::size_t>(width) + 4),
                  PadRight(c.lead + "MILK 1L", width) +
                      (c.crates ? N(3, 6).substr(0, 4) : std::string("    ")))
            << c.layout;
        // The totals stand under the wider text.
        EXPECT_EQ(lines[7].substr(0, static_cast<std::size_t>(width) - 19),
                  std::string(static_cast<std::size_t>(width) - 25, ' ') + "Totals")
            << c.layout;
    }
}

// With WeekDay1 0 the week starts on Friday: Friday's purchase in the first pair, Thursday's in
// the seventh, Tuesday's credits in the fifth.
TEST_F(PurchRepTest, DayFormatSpreadsTheWeekFromItsFirstDay) {
    // The first weekday and the names go together: DayName is read from index 1, with Friday
    // first, and index 0 is left blank. Changing one without the other would put the figures under
    // the wrong day.
    core().WeekRec.WeekDay1 = "0";
    s().DayName = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
    const auto lines = Produce([&](vezo::PurchRep& f) { d.click(f.Option1[2]); });
    // Builds the 70 characters of the seven day columns from the days that have figures, as crates
    // and loose units of 5 characters each. Days not listed become zeros, as the report prints
    // them. For example {1, {2, 6}} is Friday's 30 milk: 2 crates of 12 and 6.
    auto pairs = [](std::initializer_list<std::pair<int, std::pair<long, long>>> days) {
        std::string out;
        for (int d = 1; d <= 7; ++d) {
            long c = 0, l = 0;
            for (const auto& [day, cl] : days)
                if (day == d) std::tie(c, l) = cl;
            out += N(c, 5) + N(l, 5);
        }
        return out;
    };
    // Both heading lines start with 34 characters, and every day adds 10 to each of them, the
    // width of one pair of figures, which keeps the names above their columns.
    std::string h1(34, ' '), h2 = " Code  Product" + std::string(20, ' ');
    for (const char* day : {"Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"}) {
        h1 += std::string("  ") + day + "     ";
        h2 += "Crt Unit  ";
    }
    // Purchases and credits of a product take two lines here. Bread was only credited, so its
    // first line ends after the description and its Credit line carries the figures. The last line
    // adds both credits of Tuesday: 2 + 4 = 6 units, 2.20 + 2.00 = 4.20.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "07127  2 4  825 34 5 39 5 44 5 49 5 54 5 59 5 64 5 69 5 74 5 79 5 84 5 89 5 94 "
            "5 99 51041011412",
            " Purchases " + kDairy + "  06-09-2024 to 12-09-2024 .",
            h1,
            h2 + "...Total.....Value..",
            kMilk + pairs({{1, {2, 6}}, {7, {1, 0}}}) + N(42, 10) + M("46.20", 12),
            " Credit" + std::string(25, ' ') + pairs({{5, {0, 2}}}) + N(2, 10) + M("2.20", 12),
            kBread,
            " Credit" + std::string(25, ' ') + pairs({{5, {0, 4}}}) + N(4, 10) + M("2.00", 12),
            kRule,
            std::string(32, ' ') + pairs({{1, {2, 6}}, {7, {1, 0}}}) + N(42, 10) + M("46.20", 12),
            "         Credits" + std::string(16, ' ') + pairs({{5, {0, 6}}}) + N(6, 10) +
                M("4.20", 12),
        }));
}

// Dockets of the dairy: two on 10 September and docket 5 again on the 11th, each summarised;
// the credits follow with their dockets only in the 32-character file with PurchCredNew.
TEST_F(PurchRepTest, ByDocketInDetailAndSummary) {
    s().cfg.Config2.SetPurchCredNew("1");
    // Docket 5 occurs on two dates, so a summary must break on date and number together, not on
    // the number alone. The bakery's docket 5 on the 11th has the same date and number as the
    // dairy's and must not be added to it.
    Table("purchase",
          {Purch("0001", "20240910", "0001", 12, 1, 5), Purch("0001", "20240910", "0002", 10, 1, 7),
           Purch("0001", "20240910", "0009", 3, 1, 7), Purch("0001", "20240911", "0001", 24, 1, 5),
           Purch("0002", "20240911", "0001", 24, 1, 5)});
    DocketCredits({Cred("0001", "20240910", "0001", 2, 1, 5)});
    // The key of a docket line is 20 characters: a blank, the date and the number right-aligned in
    // 9.
    const std::string d5 = " 10-09-2024        5", d7 = " 10-09-2024        7",
                      d11 = " 11-09-2024        5";
    const std::string rule = "# 1" + std::string(150, '_');
    // The four money columns in the order litres, amount, tax, nett including tax.
    auto figs = [](const char* l, const char* a, const char* t, const char* n) {
        return M(l, 10) + M(a, 10) + M(t, 10) + M(n, 10);
    };
    // The 41 blanks replace code, description and quantity (6 + 25 + 10), so a summary's figures
    // stand under those of the detail lines. The totals texts are padded to the same 61
    // characters.
    auto summary = [&](const std::string& key, const std::string& f) {
        return key + std::string(41, ' ') + f;
    };
    // Sums over the three dockets: litres 12 + 0 + 24 = 36, amount 13.20 + 5.00 + 26.40 = 44.60,
    // tax 1.20 + 2.40 = 3.60.
    const std::string totals = std::string(26, ' ') + "Purchase Totals" + std::string(20, ' ') +
                               figs("36.00", "44.60", "3.60", "48.20");
    const std::string credits = std::string(26, ' ') + "Purchase Credit Totals" +
                                std::string(13, ' ') + figs("2.00", "2.20", "0.20", "2.40");
    auto lines =
        Produce([&](vezo::PurchRep& f) { d.click(f.Option1[3]); }, "01-09-2024", "12-09-2024");
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "07106  210 13 8 22 4 2725 5210 6210 7210 8210 9210",
            " Purchases " + kDairy + "  01-09-2024 to 12-09-2024 . by Docket Number.",
            "",
            " Date       Docket#  Code  Product" + std::string(24, ' ') +
                "Qty   Litres     Amount     Tax    Nett Inc",
            d5 + " 0001 " + PadRight("MILK 1L", 25) + N(12, 10) +
                figs("12.00", "13.20", "1.20", "14.40"),
            rule,
            summary(d5, figs("12.00", "13.20", "1.20", "14.40")),
            "",
            d7 + " 0002 " + PadRight("WHITE LOAF", 25) + N(10, 10) +
                figs("0.00", "5.00", "0.00", "5.00"),
            // A product missing from the product table: no description, litres or value.
            d7 + " 0009 " + std::string(25, ' ') + N(3, 10) + figs("0.00", "0.00", "0.00", "0.00"),
            rule,
            summary(d7, figs("0.00", "5.00", "0.00", "5.00")),
            "",
            d11 + " 0001 " + PadRight("MILK 1L", 25) + N(24, 10) +
                figs("24.00", "26.40", "2.40", "28.80"),
            rule,
            summary(d11, figs("24.00", "26.40", "2.40", "28.80")),
            "",
            rule,
            totals,
            "",
            "# 5Purchase Credits",
            d5 + " 0001 " + PadRight("MILK 1L", 25) + N(2, 10) +
                figs("2.00", "2.20", "0.20", "2.40"),
            rule,
            summary(d5, figs("2.00", "2.20", "0.20", "2.40")),
            "",
            rule,
            credits,
        }));

    // With Check3 the product lines go, and with them the rule and the blank line around each
    // summary. The figures must equal those of the detailed run, so the same expected strings are
    // used again.
    lines = Produce(
        [&](vezo::PurchRep& f) {
            d.click(f.Option1[3]);
            d.click(f.Check3);
        },
        "01-09-2024", "12-09-2024");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "07106  210 13 8 5210 6210 7210 8210 9210",
                         " Purchases " + kDairy + "  01-09-2024 to 12-09-2024 . by Docket Number.",
                         "",
                         " Date       Docket#" + std::string(44, ' ') +
                             "Litres     Amount     Tax    Nett Inc",
                         summary(d5, figs("12.00", "13.20", "1.20", "14.40")),
                         summary(d7, figs("0.00", "5.00", "0.00", "5.00")),
                         summary(d11, figs("24.00", "26.40", "2.40", "28.80")),
                         rule,
                         totals,
                         "",
                         "# 5Purchase Credits",
                         summary(d5, figs("2.00", "2.20", "0.20", "2.40")),
                         rule,
                         credits,
                     }));

    // The 24-character credit file, or PurchCredNew not "1": the report ends after the
    // purchase totals.
    for (const auto& [width, option] : {std::pair{24, "1"}, std::pair{32, "0"}}) {
        s().cfg.Config2.SetPurchCredNew(option);
        // The two passes separate the conditions: first the option is on but the file has no
        // docket field, then the file has it but the option is off. Neither alone may bring the
        // credits. The records are cut to 24 characters, which drops just the docket at the end.
        if (width == 24)
            Table("purcred", {Cred("0001", "20240910", "0001", 2, 1).substr(0, 24)}, 24);
        else
            DocketCredits({Cred("0001", "20240910", "0001", 2, 1, 5)});
        lines = Produce(
            [&](vezo::PurchRep& f) {
                d.click(f.Option1[3]);
                d.click(f.Check3);
            },
            "01-09-2024", "12-09-2024");
        // Nine lines: layout, title, a blank, the heading, three docket summaries, the rule and
        // the purchase totals.
        ASSERT_EQ(lines.size(), 9u) << width;
        EXPECT_EQ(lines.back(), totals) << width;
    }
}

// F1 shows the customer search and takes nothing; Esc closes.
TEST_F(PurchRepTest, KeysAndARefusedRun) {
    int searches = 0;
    // A counting stub takes the place of the search form, so F1 can be checked without driving a
    // second dialog.
    s().Forms["CustSrch"] = [&](vezo::State&) { ++searches; };
    bool closed = false;
    d.onModal<vezo::PurchRep>("PurchRep", [&](vezo::PurchRep& f) {
        const std::string supplier = f.Combo1.Text();
        d.press(forms::vbKeyF1);
        EXPECT_EQ(f.Combo1.Text(), supplier);
        // The reply to the message box has to be ready before F2 starts the run. Only the first
        // date is typed, so the run is refused with this message, and the report file checked at
        // the end must not exist.
        d.answer(forms::vbOK, "You must specify a Valid Date!");
        d.type(f.Text1[1], "06-09-2024");
        d.press(forms::vbKeyF2);
        d.press(forms::vbKeyEscape);
        // Read inside the handler, while the reference to the form can still be used. The
        // assertion on it follows after OpenForm has returned.
        closed = !f.Loaded();
    });
    s().OpenForm("PurchRep");
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Exists("report23SM.fil"));
}

// Printed through the print dialog on the recording printer, each field in its column.
TEST_F(PurchRepTest, PrintsOnTheReportPrinter) {
    // The print dialog opens from within the report form's handler, so its own handler must be
    // registered before the form is opened.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::PurchRep>("PurchRep", [&](vezo::PurchRep& f) {
        d.type(f.Text1[1], "06-09-2024");
        d.type(f.Text1[2], "12-09-2024");
        // The report has to be produced before it can be printed: Command1 writes the file, and
        // Command2 then sends it to the printer through the dialog.
        d.click(f.Command1);
        d.click(f.Option4);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    s().OpenForm("PurchRep");
    ASSERT_EQ(Printer(0).JobsEnded(), 1);
    bool found = false;
    for (const print::TextLine& l : Printer(0).Lines(1)) {
        // The milk line is recognised by its first piece, the bare code. The title also holds
        // 0001, but not as its first piece.
        if (l.pieces.empty() || l.pieces[0]->text != "0001") continue;
        found = true;
        std::string fields;
        for (const print::Op* p : l.pieces)
            if (!shared::Trim(p->text).empty()) fields += shared::Trim(p->text) + "|";
        EXPECT_EQ(fields, "0001|MILK 1L|42|46.20|42.00|2|2.20|2.00|44.00|4.00|48.00|");
        // Code at column 2, description at 8, quantity ending at 45: left to right, with the
        // description six characters after the code.
        const double cw = (l.pieces[1]->x - l.pieces[0]->x) / 6;
        EXPECT_GT(cw, 0);
        EXPECT_NEAR(l.pieces[2]->x2 - l.pieces[0]->x, 44 * cw, cw);
    }
    // Without this the test would pass when no milk line was printed, because the checks in the
    // loop would never run.
    EXPECT_TRUE(found);
}

}  // namespace
