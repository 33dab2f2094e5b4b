// Report 44 through the form: the balance brought forward and the day lines of the standard
// type (net sales, margin and percentage, the running balance, a blank balance on the totals
// line), a round filter that still lists the days of other rounds, the second type, an empty
// period, and the refusal of empty dates.
#include "vezo/ledger/Summary.h"
#include "vezo/ledger/tests/LedgerFixture.h"

namespace {

using namespace ledger_test;

// A summary record: date, round, then the nine totals.
std::string Sum(const std::string& date, const std::string& round, std::vector<double> t) {
    // One blank, eight characters of date, two of round and nine amounts of ten make 101
    // characters, and the padding brings the record to its full width. The round must therefore be
    // given with its leading blank, as " 1".
    std::string r = " " + date + round;
    for (double v : t) r += shared::FormatMoney(v, 10);
    return shared::PadRight(r, shared::schema::summary::kWidth);
}
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}

class SummaryTest : public LedgerFolder {
  protected:
    void SetUp() override {
        LedgerFolder::SetUp();
        s().UserName = "AB";
        core().ReportNo = 44;
        // The record of 20 September lies after the period, and its nines would show in any total
        // that wrongly took it in. The two August records may appear only in the balance brought
        // forward.
        Table("summary",
              {// Before the period: brought forward 100 + 10 - 5 + 2 - 3 - 50 = 54 (round 1),
               // and round 2's 200.
               Sum("20240830", " 1", {100, 60, 3, 2, 10, 5, 50, 0, 0}),
               Sum("20240831", " 2", {200, 0, 0, 0, 0, 0, 0, 0, 0}),
               Sum("20240902", " 1", {1000, 600, 50, 0, 0, 30, 0, 0, 0}),
               Sum("20240902", " 2", {100, 50, 0, 10, 10, 0, 40, 30, 5}),
               Sum("20240903", " 2", {0, 0, 0, 0, 0, 0, 20, 0, 0}),
               Sum("20240920", " 1", {9, 9, 9, 9, 9, 9, 9, 9, 9})});
    }
    // An empty round stands for all rounds. The choices are entered before Command1[0] writes the
    // report. The focus then has to be on Command1[1], and Command1[2] closes the form so that
    // OpenForm returns.
    std::vector<std::string> Produce(const std::string& round, bool second = false) {
        d.onModal<vezo::Summary>("Summary", [&](vezo::Summary& f) {
            d.type(f.Text1[0], round);
            d.type(f.Text1[1], "01-09-2024");
            d.type(f.Text1[2], "15-09-2024");
            if (second) d.click(f.Option1[1]);
            d.click(f.Command1[0]);
            EXPECT_EQ(f.ActiveControl(), &f.Command1[1]);
            d.click(f.Command1[2]);
        });
        EXPECT_TRUE(s().OpenForm("Summary"));
        return GetLines("report44AB.fil");
    }
};

TEST_F(SummaryTest, StandardTypeForRoundOne) {
    const auto ls = Produce("1");
    ASSERT_EQ(ls.size(), 8u);
    EXPECT_EQ(ls[0], " 7127  210 1312 2512 3712 4912 6112 7310 83 7 90121021211412");
    EXPECT_EQ(ls[1], " Summary Report from 01-09-2024 to 15-09-2024. Round  1");
    // Sales 1000, credits 50, discounts 30, cost 600: net 920, margin 320, 34.78 %.
    EXPECT_EQ(ls[4], " 02-09-2024 " + M(54, 12) + M(0, 12) + M(920, 12) + M(0, 12) + M(600, 12) +
                         M(320, 10) + M(34.78, 7) + M(0, 12) + M(0, 12) + M(974, 12));
    // 12 for the date, five columns of 12, then 10 and 7, then three of 12 make 125.
    EXPECT_EQ(ls[4].size(), 125u);
    // A day with only another round's record is listed, with zero totals.
    EXPECT_EQ(ls[5], " 03-09-2024 " + M(974, 12) + M(0, 12) + M(0, 12) + M(0, 12) + M(0, 12) +
                         M(0, 10) + M(0, 7) + M(0, 12) + M(0, 12) + M(974, 12));
    EXPECT_EQ(ls[6], "# 1" + std::string(215, '-'));
    // The label of 24 characters covers both the date and the brought forward column, so no total
    // of opening balances is shown. The day count of 2 includes the day without a record for this
    // round.
    EXPECT_EQ(ls[7], "    2 days    Totals    " + M(0, 12) + M(920, 12) + M(0, 12) + M(600, 12) +
                         M(320, 10) + M(34.78, 7) + M(0, 12) + M(0, 12) + std::string(12, ' '));
}

TEST_F(SummaryTest, AllRoundsSumEachDay) {
    const auto ls = Produce("");
    ASSERT_EQ(ls.size(), 8u);
    EXPECT_EQ(ls[1], " Summary Report from 01-09-2024 to 15-09-2024.");
    // Brought forward 54 + 200; the day: net 1000 - 30 - 50 + 100 = 1020, cost 650.
    EXPECT_EQ(ls[4], " 02-09-2024 " + M(254, 12) + M(40, 12) + M(1020, 12) + M(10, 12) +
                         M(650, 12) + M(370, 10) + M(36.27, 7) + M(25, 12) + M(10, 12) +
                         M(254 - 40 + 1020 + 10 + 10, 12));
    // No sales: percentage 0.
    EXPECT_EQ(ls[5].substr(24, 12), M(20, 12));
    EXPECT_EQ(ls[5].substr(82, 7), M(0, 7));
    EXPECT_EQ(ls[5].substr(113), M(1254 - 20, 12));
}

TEST_F(SummaryTest, SecondTypeShowsTheRecordedTotals) {
    const auto ls = Produce("", true);
    ASSERT_EQ(ls.size(), 8u);
    EXPECT_EQ(ls[0], " 8100  210 1312 2512 3712 4912 6112 7312 8512");
    EXPECT_EQ(ls[2], "# 5  Summary Report 2");
    // Cost (650) and payments (40) are not part of this type. The only amount on 3 September is a
    // payment, so the totals line repeats the figures of the 2nd.
    EXPECT_EQ(ls[4], " 02-09-2024 " + M(1100, 12) + M(50, 12) + M(30, 12) + M(10, 12) + M(10, 12) +
                         M(30, 12) + M(5, 12));
    EXPECT_EQ(ls[7], " Totals     " + M(1100, 12) + M(50, 12) + M(30, 12) + M(10, 12) + M(10, 12) +
                         M(30, 12) + M(5, 12));
}

TEST_F(SummaryTest, EmptyPeriodAndEmptyDates) {
    // Replaces the table with an empty one. The report then still has its four heading lines, the
    // rule and the totals line, six in all.
    Table("summary");
    auto ls = Produce("");
    ASSERT_EQ(ls.size(), 6u);
    EXPECT_EQ(ls[5].substr(0, 24), "    0 days    Totals    ");
    // A marker text in the report file shows whether the refused run has written anything. The
    // reply to the message is prepared beforehand, since the box opens during the click.
    Put("report44AB.fil", "old\r\n");
    d.answer(forms::vbOK, "You must specify a Valid Date!");
    d.onModal<vezo::Summary>("Summary", [&](vezo::Summary& f) {
        d.type(f.Text1[1], "32-09-2024");
        d.click(f.Command1[0]);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_TRUE(s().OpenForm("Summary"));
    EXPECT_EQ(Get("report44AB.fil"), "old\r\n");
    // A refused run must also leave the busy count at zero.
    EXPECT_EQ(s().Busy, 0);
}

TEST_F(SummaryTest, ExitDuringARunDoesNotStopItAndTheFormStays) {
    bool open = false;
    d.onModal<vezo::Summary>("Summary", [&](vezo::Summary& f) {
        d.type(f.Text1[1], "01-09-2024");
        d.type(f.Text1[2], "15-09-2024");
        // OnEvents is called while the run is under way, so this presses Exit in the middle of it.
        // The hook is taken off again before the real Exit below, which must close the form.
        f.Run.OnEvents = [&] { d.click(f.Command1[2]); };
        d.click(f.Command1[0]);
        open = f.Loaded();
        f.Run.OnEvents = nullptr;
        d.click(f.Command1[2]);
    });
    EXPECT_TRUE(s().OpenForm("Summary"));
    EXPECT_TRUE(open);
    EXPECT_EQ(s().Busy, 0);
    const std::string text = Get("report44AB.fil");
    // The totals line is the last one written, so finding it with both days shows that the run
    // went to its end.
    EXPECT_NE(text.find("    2 days    Totals"), std::string::npos);
}

}  // namespace
