// Move Current Week Forward over a fixture folder (weeks from Sunday; the current week 07-07-2024
// to 13-07-2024, today the 10th): the week, the ageing, the trucks, the cash-daily customers and
// the parity rolled once; a second run in the week refused; the week read only once the lock is
// held, so a start-up roll made while the run waited is not made again.
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/maintenance/AdvanceWeek.h"
#include "platform/forms/Constants.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/TruckRecords.h"

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace tr = shared::schema::truck;

class AdvanceWeekTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        st.core().Today = "20240710";
        putWeek("20240707", "1111111");
        shared::WriteMonthend(st.core(), shared::kLastRunPeriod, 2024 * 12 + 7);
        shared::WriteMonthend(st.core(), shared::kWeekParity, 1);
        const char* aged[] = {"   10.00", "   -5.00", "    0.00", "",        "",
                              "",         "",         "    3.00", "    1.00"};
        std::string ages = row(cu::kWidth, {{cu::CODE, "0001"}, {cu::BALANCE, "      9.00"}});
        for (int k = 1; k <= 9; ++k) shared::PutField(ages, cu::AGEDBAL(k), aged[k - 1]);
        auto cash = [](const char* code, const char* flag, const char* balance) {
            return row(cu::kWidth,
                       {{cu::CODE, code}, {cu::CASHDAILY, flag}, {cu::BALANCE, balance}});
        };
        table("customer", {ages, cash("0002", "1", "      0.00"), cash("0003", "1", "      0.01"),
                           cash("0004", "0", "      0.00")});
        // Per customer an unpaid, a part-paid and a paid week.
        std::vector<std::string> lines;
        for (const char* code : {"0002", "0003", "0004"})
            for (const char* paid : {" ", "0", "1"})
                lines.push_back(row(ip::kWidth, {{ip::CUSTCODE, code},
                                                 {ip::DATE, "20240630"},
                                                 {ip::PRODCODE, "0001"},
                                                 {ip::PAID, paid},
                                                 {ip::DAYPAID(1), paid[0] == '1' ? "1" : " "}}));
        table("invprod", lines);
        table("truck", {truckRec()});
    }
    void putWeek(const std::string& start, const std::string& posted = "       ") {
        shared::WeekRecord w;
        w.WeekDay1 = "1";
        w.WeekStartDate = start;
        w.WeekEndDate = shared::AddDays(start, 6);
        w.DaysPosted = posted;
        shared::WriteWeekFile(st.core(), w);
    }
    // Every count numbered by its column.
    static std::string truckRec() {
        std::string r = row(tr::kWidth, {{tr::TRUCK, " 1"}, {tr::PRODCODE, "0001"}});
        for (int col = 8; col + 3 <= tr::kWidth; col += 4) {
            if (col == 180) col = 181;  // the filler after NextLoaded
            shared::PutField(r, col, 4, shared::PadLeft(std::to_string(col), 4));
        }
        return r;
    }
    // "&Do It" answered Yes, then the message answered OK.
    std::string doIt(const std::function<void(keldra::AdvanceWeek&)>& during = {}) {
        d.onModal<keldra::AdvanceWeek>("AdvanceWeek", [&](keldra::AdvanceWeek& f) {
            d.answer(forms::vbYes, "Are you sure you wish to advance the current week setting?");
            d.answer(forms::vbOK);
            if (during) during(f);
            d.click(f.Command1);
            d.click(f.Command2);
        });
        keldra::AdvanceWeek f(st);
        f.Show(forms::vbModal);
        return d.messages().back().prompt;
    }
    std::int32_t parity() { return shared::ReadMonthend(st.core(), shared::kWeekParity, 2); }
};

TEST_F(AdvanceWeekTest, MovesTheWeekOnceAndRefusesASecondRun) {
    EXPECT_EQ(doIt(), "Current Week has been updated");
    EXPECT_EQ(getData("Week.dat"),
              "12024071420240720       "
              "120240707202407131111111");
    EXPECT_EQ(parity(), 2);
    EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kLastRunPeriod), 2024 * 12 + 7);
    // Each positive bucket one week older, the credit left in place.
    const std::string ages = find("customer", "0001");
    const char* aged[] = {"    0.00", "    5.00", "    0.00", "        ", "        ",
                          "        ", "        ", "    0.00", "    4.00"};
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(shared::FieldAt(ages, cu::AGEDBAL(k)), aged[k - 1]) << k;
    std::string rolled = truckRec();
    shared::RollTruckRecord(rolled);
    EXPECT_EQ(records("truck").at(0), rolled);
    // Only the cash-daily customer owing nothing has its lines paid, every day of them.
    const auto lines = records("invprod");
    ASSERT_EQ(lines.size(), 9u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t kind = i % 3;  // unpaid, part paid, paid
        const bool marked = i < 3 && kind < 2;
        EXPECT_EQ(shared::FieldAt(lines[i], ip::PAID), marked      ? "1"
                                                       : kind == 0 ? " "
                                                       : kind == 1 ? "0"
                                                                   : "1")
            << i;
        EXPECT_EQ(lines[i].substr(48, 7), marked      ? "1111111"
                                          : kind == 2 ? "1      "
                                                      : "       ")
            << i;
    }

    const std::string customers = getData("customer.dbf"), trucks = getData("truck.dbf");
    EXPECT_EQ(doIt(), "Current week is already advanced!");
    EXPECT_EQ(getData("Week.dat"),
              "12024071420240720       "
              "120240707202407131111111");
    EXPECT_EQ(parity(), 2);
    EXPECT_EQ(getData("customer.dbf"), customers);
    EXPECT_EQ(getData("truck.dbf"), trucks);
    EXPECT_TRUE(shared::UpdateLock(dataDir()).Held());
}

// The form opens on "&Do It": Enter asks, and a second Enter answers the question's default, No.
TEST_F(AdvanceWeekTest, TwoEntersChangeNothing) {
    const auto before = tableBytes();
    const std::string week = getData("Week.dat");
    d.onModal<keldra::AdvanceWeek>("AdvanceWeek", [&](keldra::AdvanceWeek& f) {
        EXPECT_EQ(f.ActiveControl(), &f.Command1);
        d.answer(forms::vbNo, "Are you sure you wish to advance the current week setting?");
        d.press(forms::vbKeyReturn);
        d.click(f.Command2);
    });
    keldra::AdvanceWeek f(st);
    f.Show(forms::vbModal);
    ASSERT_EQ(d.messages().size(), 1u);
    const forms::MessageBox& m = d.messages()[0];
    EXPECT_EQ(m.answers().at(static_cast<std::size_t>(m.defaultButton())), forms::vbNo);
    EXPECT_EQ(getData("Week.dat"), week);
    EXPECT_EQ(tableBytes(), before);
}

TEST_F(AdvanceWeekTest, AStartUpRollMadeWhileTheRunWaitedIsNotMadeAgain) {
    // Today the 14th: the week 7-13 is past, and a start-up on another PC rolls it to 14-20
    // while this run waits for the lock.
    st.core().Today = "20240714";
    shared::UpdateLock other(dataDir());
    ASSERT_TRUE(other.Held());
    const std::string msg = doIt([&](keldra::AdvanceWeek& f) {
        d.atDoEvents(1, [&] {
            EXPECT_EQ(f.Caption(), shared::kLockWaitText);
            d.click(f.Command2);  // the form cannot be left meanwhile
            EXPECT_TRUE(f.Visible());
            putWeek("20240714");
            shared::WriteMonthend(st.core(), shared::kWeekParity, 2, 2);
            other.Release();
        });
    });
    EXPECT_EQ(msg, "Current Week has been updated");
    // One week on from the week the start-up left, one parity turn of its own.
    EXPECT_EQ(getData("Week.dat"),
              "12024072120240727       "
              "12024071420240720       ");
    EXPECT_EQ(parity(), 1);
}

}  // namespace
