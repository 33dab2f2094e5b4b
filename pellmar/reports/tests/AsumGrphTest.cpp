// The accounts summary graphs on a small folder: three months from 15 November 2003 with sales,
// a credit, a payment and an adjustment of three customers of two types and rounds (one
// suspended) and a contract customer's cartage; the daily summary of the same months; the
// months, round and type groupings, the refusals, when the file is written again, a stopped run,
// and the graph window drawn from a file.
#include <initializer_list>
#include <string>
#include <vector>

#include "pellmar/core/Records.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/reports/AsumGraph.h"
#include "pellmar/reports/AsumGrph.h"
#include "pellmar/reports/Forms.h"
#include "pellmar/reports/GraphData.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace cd = shared::schema::credit;
namespace ip = shared::schema::invprod;
namespace sm = shared::schema::summary;

using Fig = std::array<double, pellmar::kGraphFields>;

std::string Cust(const char* code, const char* type, const char* round, const char* period = "1",
                 const char* suspended = "0") {
    return Rec(cu::kWidth, {{cu::CODE.col, code},
                            {cu::NAME.col, std::string("CUSTOMER ") + code},
                            {cu::ROUNDNO(1).col, round},
                            {cu::PRICESCHED.col, "1"},
                            {cu::TAXONSCHED.col, "1"},
                            {cu::INVPERIOD.col, period},
                            {cu::SUSPENDED.col, suspended},
                            {cu::CUSTTYPE.col, type}});
}

struct Day {
    int d;
    int q;
};

// A sales line of product 0001 of the week from Monday week, with its days' quantities.
std::string Sale(const char* cust, const char* week, std::initializer_list<Day> days,
                 const char* period = "1", const char* over = "") {
    std::string r = Rec(ip::kWidth, {{ip::CUSTCODE.col, cust},
                                     {ip::DATE.col, week},
                                     {ip::PRODCODE.col, "0001"},
                                     {ip::PRICESCHED.col, "1"},
                                     {ip::TAXONSCHED.col, "1"},
                                     {ip::INVOICE_CO.col, period},
                                     {ip::PRICEOVER.col, over}});
    for (const Day& d : days)
        shared::PutField(r, ip::QTY(d.d), shared::PadLeft(std::to_string(d.q), 3));
    return r;
}

// The sales of the three months: 17-11 0001 4.00, 15-12 0002 2.00, 19-01 the suspended 0003
// 6.00, and 18-11 0004's cartage of 1.00.
std::vector<std::string> Sales() {
    return {Sale("0001", "20031117", {{1, 2}}), Sale("0002", "20031215", {{1, 1}}),
            Sale("0003", "20040119", {{1, 3}}), Sale("0004", "20031117", {{2, 10}}, "9", "*10100")};
}

std::string Summary(const char* day, const char* round, std::initializer_list<double> totals) {
    std::string r = Rec(sm::kWidth, {{sm::DATE.col, day}, {sm::ROUND.col, round}});
    int n = 1;
    for (double t : totals) shared::PutField(r, sm::TOTAL(n++), shared::FormatMoney(t, 10));
    return r;
}

class AsumGrphTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        core().WeekRec.WeekDay1 = "2";  // weeks from Monday
        s().UserLevel = 1;
        s().ContractLevel = 1;
        pellmar::RegisterReportsForms(s());
        Put("ctype.txt", shared::PadRight("RETAIL", 20) + shared::PadRight("CAFE", 20));
        Table("customer", {Cust("0001", "1", " 1"), Cust("0002", "2", " 2"),
                           Cust("0003", "1", " 1", "1", "1"), Cust("0004", "2", " 1", "9")});
        Table("product", {Rec(85, {{2, "0001"}, {6, "0100"}, {37, "1.00"}, {53, "0"}})});
        // 2.00 a unit, cost 1.00, 10 % tax.
        Table("prdprice", {Rec(98, {{2, "0001"}, {6, "20030101"}, {14, "10.00"}, {19, "1.00"},
                                    {27, "2.00"}})});
        Table("invprod", Sales());
        // 0002's delivery of 15-12 credited the next day.
        Table("credit", {Rec(cd::kWidth, {{cd::CODE.col, "0002"},
                                          {cd::DATE.col, "20031216"},
                                          {cd::PRODCODE.col, "0001"},
                                          {cd::QTY.col, "  1"},
                                          {cd::PRICESCHED.col, "1"},
                                          {cd::TAXONSCHED.col, "1"},
                                          {27, "20031215"},
                                          {cd::INVCON.col, "1"}})});
        Table("cpayment", {Rec(36, {{2, "0001"}, {6, "20031120"}, {14, "    1.00"}})});
        Table("adjust", {Rec(56, {{2, "0002"}, {6, "20031220"}, {14, "    5.00"}, {41, "I"}})});
        for (const char* t : {"weekend", "creditor", "contract"}) Table(t);
        Put("cartgst.dat", shared::PadRight("10", 4) + shared::PadRight("20030101", 16));
        std::string rates = "cartgst";
        pellmar::OpenFixedFile(s(), rates, 6, 20);
    }
    void TearDown() override {
        core().Files.closeAll();
        fixture::Folder::TearDown();
    }

    struct Run {
        std::string From = "15112003";
        std::string Periods = "3";
        std::string RoundFrom, RoundTo;
        bool Weeks = false;
        int Group = 1;
        int Type = -1;  // the "Customer Type" entry chosen
        bool Suspended = true;
        bool Summary = false;
        std::string Refused;  // the message expected instead of the graph
    };
    // Sets the options on the form and presses "&Do It"; the graph window is closed again.
    void Press(pellmar::AsumGrph& f, const Run& r) {
        d.type(f.Text1[0], r.From);
        d.press(vbKeyReturn);
        d.type(f.Text1[1], r.Periods);
        if (!r.RoundFrom.empty()) d.type(f.Text1[2], r.RoundFrom);
        if (!r.RoundTo.empty()) d.type(f.Text1[3], r.RoundTo);
        if (r.Weeks) d.click(f.Option4);
        if (r.Group == 2) d.click(f.Option2);
        if (r.Group == 3) d.click(f.Option3);
        if (r.Type >= 0) d.select(f.Combo3, r.Type);
        if (!r.Suspended) d.click(f.Check1);
        if (r.Summary) d.click(f.Check3);
        if (!r.Refused.empty()) {
            d.answer(vbOK, r.Refused);
        } else {
            d.onModal<pellmar::AsumGraph>("AsumGraph",
                                          [&](pellmar::AsumGraph& g) { d.click(g.Command1); });
        }
        d.click(f.Command1);
    }
    // The file's records after one run on a newly loaded form.
    std::vector<pellmar::GraphRecord> Records(const Run& r) {
        d.onModal<pellmar::AsumGrph>("AsumGrph", [&](pellmar::AsumGrph& f) {
            Press(f, r);
            d.click(f.Command2);
        });
        s().OpenForm("AsumGrph");
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
        return pellmar::ReadGraphFile(s());
    }
    static void ExpectFigures(const pellmar::GraphRecord& r, const Fig& want) {
        for (int i = 0; i < pellmar::kGraphFields; ++i)
            EXPECT_NEAR(r.Field[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)],
                        1e-9)
                << pellmar::kGraphFieldNames[static_cast<std::size_t>(i)];
    }
};

TEST_F(AsumGrphTest, TheRecordBytesAndTheMonthLimits) {
    pellmar::GraphRecord r;
    r.Field[pellmar::GraphGrossSales] = 1.0;
    r.Field[pellmar::GraphCartage] = -2.5;
    const std::string b = r.Bytes();
    ASSERT_EQ(b.size(), 80u);
    EXPECT_EQ(b.substr(0, 8), std::string("\0\0\0\0\0\0\xf0\x3f", 8));
    EXPECT_EQ(b.substr(72, 8), std::string("\0\0\0\0\0\0\x04\xc0", 8));
    EXPECT_EQ(pellmar::GraphRecord::FromBytes(b).Field, r.Field);
    // A day a later month lacks becomes that month's last day.
    for (const auto& [from, n, want] : {std::tuple{"20031115", 1, "20031215"},
                                        {"20031115", 2, "20040115"},
                                        {"20040131", 1, "20040229"},
                                        {"20030131", 13, "20040229"},
                                        {"20031130", 3, "20040229"}})
        EXPECT_EQ(pellmar::MonthsOn(from, n), want) << from << " " << n;
}

TEST_F(AsumGrphTest, ThreeMonthsFromTheTransactions) {
    const auto recs = Records({});
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(Get("Reportg1.fil").size(), 240u);
    // 15-11 to 14-12: 0001's sale and payment; 0004's cartage joins nett sales and margin.
    ExpectFigures(recs[0], {4.40, 5.00, 3.40, 3.00, 50.00, 2.00, 0.40, 1.00, 0.00, 1.00});
    // 15-12 to 14-01: 0002's sale credited (nett 0, margin % 0) and its adjustment; 0001's 3.40
    // brought forward.
    ExpectFigures(recs[1], {2.00, 0.00, 8.40, -1.00, 0.00, 1.00, 0.00, 0.00, 2.00, 0.00});
    // 15-01 to 14-02: the suspended 0003's sale; both others' balances brought forward.
    ExpectFigures(recs[2], {6.60, 6.00, 15.00, 3.00, 50.00, 3.00, 0.60, 0.00, 0.00, 0.00});
    EXPECT_EQ(s().GraphDirty, 0);
    EXPECT_EQ(s().Busy, 0);

    // Without the suspended customer, and without the cartage in nett sales and margin.
    Run r;
    r.Suspended = false;
    const auto out = Records(r);
    ASSERT_EQ(out.size(), 3u);
    ExpectFigures(out[2], {0, 0, 8.40, 0, 0, 0, 0, 0, 0, 0});
    d.onModal<pellmar::AsumGrph>("AsumGrph", [&](pellmar::AsumGrph& f) {
        d.click(f.Check2);
        Press(f, {});
        d.click(f.Command2);
    });
    s().OpenForm("AsumGrph");
    ExpectFigures(pellmar::ReadGraphFile(s())[0],
                  {4.40, 4.00, 3.40, 2.00, 50.00, 2.00, 0.40, 1.00, 0.00, 1.00});
}

TEST_F(AsumGrphTest, RoundAndTypeGroupings) {
    // Rounds 1 and 2 over the three months, which end on 14-02-2004.
    Run byRound;
    byRound.Group = 2;
    byRound.RoundFrom = "1";
    byRound.RoundTo = "2";
    auto recs = Records(byRound);
    ASSERT_EQ(recs.size(), 2u);
    ExpectFigures(recs[0], {11.00, 11.00, 10.00, 6.00, 50.00, 5.00, 1.00, 1.00, 0.00, 1.00});
    ExpectFigures(recs[1], {2.00, 0.00, 5.00, -1.00, 0.00, 1.00, 0.00, 0.00, 2.00, 0.00});
    // The three months end on 14-02: a sale on 15-02 lies past them.
    Table("invprod", {Sale("0001", "20040209", {{6, 1}, {7, 2}})});
    recs = Records(byRound);
    EXPECT_NEAR(recs[0].Field[pellmar::GraphGrossSales], 2.20, 1e-9);

    Run all;
    all.Group = 2;
    EXPECT_EQ(Records(all).size(), 99u);
    // Types: always nine records; type 1 is 0001 and 0003, type 2 0002 (and 0004's cartage).
    Run byType;
    byType.Group = 3;
    byType.Type = 2;  // the chosen type plays no part in type grouping
    Table("invprod", Sales());
    recs = Records(byType);
    ASSERT_EQ(recs.size(), 9u);
    EXPECT_NEAR(recs[0].Field[pellmar::GraphGrossSales], 11.00, 1e-9);
    EXPECT_NEAR(recs[1].Field[pellmar::GraphCartage], 1.00, 1e-9);
    EXPECT_NEAR(recs[1].Field[pellmar::GraphCredits], 2.00, 1e-9);
    for (std::size_t k = 2; k < 9; ++k) ExpectFigures(recs[k], {});
}

TEST_F(AsumGrphTest, WeeksAndTheRefusals) {
    Run weeks;
    weeks.Weeks = true;
    weeks.Periods = "13";
    weeks.From = "17112003";
    const auto recs = Records(weeks);
    ASSERT_EQ(recs.size(), 13u);
    EXPECT_NEAR(recs[0].Field[pellmar::GraphGrossSales], 4.40, 1e-9);  // 17-11 to 23-11
    EXPECT_NEAR(recs[4].Field[pellmar::GraphCredits], 2.00, 1e-9);      // 15-12 to 21-12

    Run none;
    none.Periods = "0";
    EXPECT_TRUE(Records(none).empty());
    EXPECT_TRUE(Exists("Reportg1.fil"));

    // Refused before the file is touched: the last run's file stays, and so does GraphDirty.
    Put("Reportg1.fil", "kept");
    const auto refused = [](const char* from, const char* periods, bool summary,
                            const char* message) {
        Run r;
        r.From = from;
        r.Periods = periods;
        r.Summary = summary;
        r.Refused = message;
        return r;
    };
    const struct {
        Run run;
        const char* message;
    } cases[] = {
        {refused("32112003", "3", false, "Need Date!"), "not a date"},
        {refused("15112003", "13", false, "Maximum of 12 months!"), "13 months"},
        {refused("32112003", "13", false, "Maximum of 12 months!"), "both"},
        {refused("15112003", "3", true, "No Summary File!"), "no summary table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Records(c.run);
        EXPECT_EQ(Get("Reportg1.fil"), "kept");
        EXPECT_EQ(s().GraphDirty, 1);
    }
    Table("summary");
    Run types;
    types.Summary = true;
    types.Group = 3;
    types.Refused = "Customer Type not available from Summary option!";
    Records(types);
    EXPECT_EQ(Get("Reportg1.fil"), "kept");
}

TEST_F(AsumGrphTest, EveryBoxShowsItsCaption) {
    d.onModal<pellmar::AsumGrph>("AsumGrph", [&](pellmar::AsumGrph& f) {
        const struct {
            forms::Control& box;
            const char* caption;
        } boxes[] = {{f.Combo1, "Report Type"}, {f.Combo3, "Customer Type"},
                     {f.Text1[0], "From Date"}, {f.Text1[1], "Periods"},
                     {f.Text1[2], "From Round"}, {f.Text1[3], "to"}};
        for (const auto& b : boxes) EXPECT_EQ(forms::Driver::labelOf(b.box), b.caption);
        d.click(f.Command2);
    });
    s().OpenForm("AsumGrph");
}

TEST_F(AsumGrphTest, TheFileIsWrittenOnlyWhenAnOptionChanged) {
    d.onModal<pellmar::AsumGrph>("AsumGrph", [&](pellmar::AsumGrph& f) {
        Press(f, {});
        ASSERT_EQ(Get("Reportg1.fil").size(), 240u);
        Put("Reportg1.fil", std::string(80, '\0'));
        // Again, and with another figure: the file is not written, the graph shown each time.
        int shown = 0;
        for (int series : {0, 3}) {
            d.select(f.Combo1, series);
            d.onModal<pellmar::AsumGraph>("AsumGraph", [&](pellmar::AsumGraph& g) {
                ++shown;
                EXPECT_EQ(g.Label1.Caption(), pellmar::kGraphFieldNames[series]);
                d.click(g.Command1);
            });
            d.click(f.Command1);
            EXPECT_EQ(Get("Reportg1.fil").size(), 80u);
        }
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(s().GraphSeries, 3);
        // Another option: written again.
        d.click(f.Check1);
        d.click(f.Check1);
        d.onModal<pellmar::AsumGraph>("AsumGraph",
                                      [&](pellmar::AsumGraph& g) { d.click(g.Command1); });
        d.click(f.Command1);
        EXPECT_EQ(Get("Reportg1.fil").size(), 240u);

        // A run stopped by Exit: its records are written, no graph is shown, the form stays
        // open, and the next press writes the file afresh.
        d.click(f.Check1);
        d.atDoEvents(2, [&] { d.click(f.Command2); });
        d.click(f.Command1);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(s().GraphDirty, 1);
        EXPECT_EQ(s().Busy, 0);
        const auto stopped = pellmar::ReadGraphFile(s());
        ASSERT_EQ(stopped.size(), 3u);
        EXPECT_EQ(stopped[1].Field[pellmar::GraphCredits], 0);
        d.onModal<pellmar::AsumGraph>("AsumGraph",
                                      [&](pellmar::AsumGraph& g) { d.click(g.Command1); });
        d.click(f.Command1);
        EXPECT_NEAR(pellmar::ReadGraphFile(s())[1].Field[pellmar::GraphCredits], 2.00, 1e-9);
        d.click(f.Command2);
    });
    s().OpenForm("AsumGrph");
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
}

TEST_F(AsumGrphTest, FromTheSummaryEachRoundWithItsOwnBalance) {
    Table("summary",
          {Summary("20031110", " 1", {10, 0, 0, 0, 0, 0, 3}), Summary("20031112", " 2", {20}),
           Summary("20031117", " 1", {4, 2, 1, 2, 0.40, 0.50, 1}),
           Summary("20031216", " 2", {2, 1})});
    Run months;
    months.Summary = true;
    months.Periods = "2";
    auto recs = Records(months);
    ASSERT_EQ(recs.size(), 2u);
    // Opening 27.00 (7.00 of round 1, 20.00 of round 2), then the balance runs on.
    ExpectFigures(recs[0], {4.40, 2.50, 30.90, 0.50, 0, 2.00, 0.40, 1.00, 1.00, 0});
    ExpectFigures(recs[1], {2.00, 2.00, 32.90, 1.00, 0, 1.00, 0, 0, 0, 0});
    Run rounds = months;
    rounds.Group = 2;
    rounds.RoundFrom = "1";
    rounds.RoundTo = "2";
    recs = Records(rounds);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_NEAR(recs[0].Field[pellmar::GraphBalance], 10.90, 1e-9);
    EXPECT_NEAR(recs[1].Field[pellmar::GraphBalance], 22.00, 1e-9);
    EXPECT_NEAR(recs[1].Field[pellmar::GraphNettSales], 2.00, 1e-9);
}

TEST_F(AsumGrphTest, TheGraphWindowDrawsTheChosenFigure) {
    std::string file;
    for (double v : {120.0, -30.5, 0.0}) {
        pellmar::GraphRecord r;
        r.Field[pellmar::GraphMargin] = v;
        file += r.Bytes();
    }
    Put("Reportg1.fil", file);
    const auto drawn = [&](int group) {
        s().GraphSeries = pellmar::GraphMargin;
        s().GraphGroup = group;
        s().GraphFrom = "20031115";
        s().GraphWeeks = false;
        s().GraphRoundFrom = 4;
        s().GraphTypeNames[2] = " 1 RETAIL";
        s().GraphTypeNames[3] = " 2 CAFE";
        s().GraphTypeNames[4] = " 3 SCHOOL";
        std::vector<std::string> texts;
        int bars = 0;
        d.onModal<pellmar::AsumGraph>("AsumGraph", [&](pellmar::AsumGraph& g) {
            EXPECT_EQ(g.Label1.Caption(), "Margin");
            for (const auto& op : g.Picture1.surface().Ops()) {
                if (op.kind == print::Op::Kind::Text) texts.push_back(op.text);
                if (op.kind == print::Op::Kind::Box) ++bars;
            }
            d.click(g.Command1);
        });
        s().OpenForm("AsumGraph");
        EXPECT_EQ(bars, 2);  // no bar for 0
        return texts;
    };
    EXPECT_EQ(drawn(1), (std::vector<std::string>{"120.00", "15-11-03", "-30.50", "15-12-03",
                                                  "0.00", "15-01-04"}));
    EXPECT_EQ(drawn(2), (std::vector<std::string>{"120.00", "4", "-30.50", "5", "0.00", "6"}));
    const auto types = drawn(3);
    EXPECT_EQ(types[1], "RETAIL");
    EXPECT_EQ(types[3], "CAFE");
    EXPECT_EQ(types[5], "SCHOOL");
}

}  // namespace
