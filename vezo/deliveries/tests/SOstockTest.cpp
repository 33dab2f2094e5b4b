// The standing-order stock report (report 15): the delivery rules per order (week of the
// fortnight, temporary period, stops, holiday, suspension, rounds), crates and units, the
// rounds heading, and an impossible date that leaves report file 15 as it was.
#include <gtest/gtest.h>

#include "TruckFixture.h"
#include "vezo/deliveries/SOstock.h"

namespace {

using namespace trucks;
namespace cu = shared::schema::customer;
namespace co = shared::schema::corder;
namespace cd = shared::schema::custdet;

std::string Cust(const std::string& code, const std::string& round,
                 const std::string& suspended = "0") {
    std::string r = Customer(code, "CUSTOMER " + code);
    for (int d = 1; d <= 7; ++d) shared::PutField(r, cu::ROUNDNO(d), round);
    shared::PutField(r, cu::SUSPENDED, suspended);
    return r;
}

// An order of qty every day, with the fields given.
std::string Order(const std::string& cust, const std::string& prod, int qty,
                  std::initializer_list<std::pair<shared::schema::Col, std::string>> f = {}) {
    std::string r(co::kWidth, ' ');
    shared::PutField(r, co::CUSTCODE, cust);
    shared::PutField(r, co::PRODCODE, prod);
    for (int d = 1; d <= 7; ++d)
        shared::PutField(r, co::STDQTY(d), shared::IntPadLeft(std::to_string(qty), 3));
    for (auto& [col, v] : f) shared::PutField(r, col, v);
    return r;
}

class SOstockTest : public trucks::Folder {
  protected:
    void SetUp() override {
        trucks::Folder::SetUp();
        core().WeekParity = 1;
        Table("customer", {Cust("0001", " 3"), Cust("0002", " 3"), Cust("0003", "12"),
                           Cust("0004", " 3", "1"), Cust("0005", " 4"), Cust("0006", " 3")});
        // Monday 9 September is day 4.
        const std::string temp = "2024090920240910";
        Table(
            "corder",
            {Order("0001", "0100", 6), Order("0002", "0100", 1, {{co::WEEKCODE, "2"}}),
             Order("0003", "0100", 2,
                   {{co::TEMPQTY(4), "  5"}, {co::TEMPFROM, "20240909"}, {co::TEMPTO, "20240910"}}),
             Order("0001", "0200", 4,
                   {{co::ORDEROFF, "X"}, {co::TEMPFROM, "20240909"}, {co::TEMPTO, "20240909"}}),
             Order("0002", "0200", 3,
                   {{co::HOLIDAYMK, "1"}, {co::TEMPFROM, "20240901"}, {co::TEMPTO, "20240909"}}),
             Order("0003", "0200", 7, {{co::ORDEROFF, "1"}}), Order("0004", "0200", 9),
             Order("0005", "0200", 9), Order("0006", "0200", 8), Order("0001", "0500", 14)});
        std::string det(cd::kWidth, ' ');
        shared::PutField(det, cd::CODE, "0006");
        shared::PutField(det, cd::HOLIDAYFRM, "20240909");
        shared::PutField(det, cd::HOLIDAYTO, "20240909");
        shared::PutField(det, cd::HOLIDAYON, "1");
        Table("custdet", {det});
    }
    std::string Produce(const std::string& date, int week, std::vector<int> rounds) {
        d.onModal<vezo::SOstock>("SOstock", [&](vezo::SOstock& f) {
            d.type(f.Text2, date);
            d.click(f.Option2[week - 1]);
            if (!rounds.empty()) {
                d.select(f.List1, 0);
                for (int r : rounds) d.select(f.List1, r);
            }
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("SOstock"));
        return Get("report15AB.fil");
    }
    static std::string Line(const std::string& code, const std::string& desc, int cr, int un,
                            int tot) {
        return " " + code + "  " + shared::PadRight(desc, 25) + std::string(6, ' ') +
               shared::IntPadLeft(std::to_string(cr), 6) + "    " +
               shared::IntPadLeft(std::to_string(un), 6) + "    " +
               shared::IntPadLeft(std::to_string(tot), 6) + "\r\n";
    }
};

TEST_F(SOstockTest, TheOrdersOfTheDayByTheDeliveryRules) {
    const std::string head =
        " 8100  2 4  825 39 6 49 6 59 6\r\n"
        " Stock Required for Standing Orders Mon 09-09-2024\r\n";
    const std::string cols =
        "       Product" + std::string(25, ' ') + "Crate     Units     Total \r\n";
    // Week 1: 6 + the temporary 5 of round 12; 0200 only gets 0006's 8 of the day after.
    EXPECT_EQ(Produce("09-09-2024", 1, {3, 12}), head + "# 2 Round(s) 3; 12; \r\n" + cols +
                                                     Line("0100", "FULL CREAM 2L", 1, 2, 11) +
                                                     Line("0500", "WHITE BREAD", 1, 2, 14));
    // Week 2 adds 0002's week-code-2 order.
    EXPECT_NE(Produce("09-09-2024", 2, {3, 12}).find(Line("0100", "FULL CREAM 2L", 1, 3, 12)),
              std::string::npos);
    // The day after: the holiday, the stop "X" and the holiday mark are over; 0003's temporary
    // period still holds (its day-5 temporary quantity is blank); round 4 is not selected.
    const std::string next = Produce("10-09-2024", 1, {3, 12});
    EXPECT_NE(next.find(Line("0200", "LOW FAT 1L", 1, 6, 15)), std::string::npos) << next;
    EXPECT_NE(next.find(Line("0100", "FULL CREAM 2L", 0, 6, 6)), std::string::npos) << next;
    // All rounds take in round 4 as well.
    EXPECT_NE(Produce("10-09-2024", 1, {}).find(Line("0200", "LOW FAT 1L", 2, 6, 24)),
              std::string::npos);
}

TEST_F(SOstockTest, AnImpossibleDateLeavesTheReportAsItWas) {
    Put("report15AB.fil", "before");
    d.onModal<vezo::SOstock>("SOstock", [&](vezo::SOstock& f) {
        d.type(f.Text2, "31-02-2024");
        d.answer(vbOK, "You must specify a Valid Date!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("SOstock"));
    EXPECT_EQ(Get("report15AB.fil"), "before");
}

}  // namespace
