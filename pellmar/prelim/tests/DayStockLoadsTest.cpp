// The stock required form's quantities and transfers through the test driver: the carryover by
// the returns and by the previous day, the cool room's count, the standing orders of a date, the
// collation for round 99, the Loaded count to and from the truck inventory, and the supplier
// order lines of the list and of all rounds.
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/prelim/DayStock.h"
#include "pellmar/prelim/tests/PrelimFixture.h"
#include "platform/xbase/Calls.h"
#include "shared/records/TruckRecords.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace pr = shared::schema::product;
namespace pg = shared::schema::prodgrp;
namespace su = shared::schema::supplier;
namespace tr = shared::schema::truck;
namespace ip = shared::schema::invprod;
namespace sm = shared::schema::stockman;
namespace cu = shared::schema::customer;
namespace co = shared::schema::corder;
namespace pb = shared::schema::pbarcode;

std::string Product(const std::string& code, const std::string& group, const std::string& desc,
                    const std::string& flags, const std::string& perCrate) {
    std::string r = Rec(pr::kWidth, {{pr::CODE.col, code},
                                     {pr::GROUP.col, group},
                                     {pr::DESCRIPTN.col, desc},
                                     {pr::UNITSCRATE.col, perCrate}});
    shared::PutField(r, pr::PRODFLAGS, flags);
    shared::PutField(r, pr::DISCONTIN, "0");
    return r;
}

std::string DS(const std::string& rdwkday, const std::string& prod, const std::string& qty) {
    return " " + rdwkday + prod + shared::PadLeft(qty, 6) + " ";
}

// A truck record with counts put at their columns.
std::string Truck(const std::string& round, const std::string& prod,
                  std::initializer_list<std::pair<shared::schema::Col, long>> counts) {
    std::string r = shared::PadRight(shared::NewTruckRecord(round, prod), tr::kWidth);
    for (const auto& [col, v] : counts) shared::PutField(r, col, shared::TruckCountOf(v));
    return r;
}

std::string Sale(const std::string& prod, const std::string& week, const std::string& truck,
                 int day, const std::string& qty) {
    std::string r = Rec(ip::kWidth, {{ip::CUSTCODE.col, "0001"},
                                     {ip::DATE.col, week},
                                     {ip::PRODCODE.col, prod},
                                     {ip::TRUCK.col, truck}});
    shared::PutField(r, ip::QTY(day), shared::PadLeft(qty, 3));
    return r;
}

std::string Customer(const std::string& code, int day, const std::string& round,
                     const std::string& suspended = "0") {
    std::string r = Rec(cu::kWidth, {{cu::CODE.col, code}, {cu::SUSPENDED.col, suspended}});
    shared::PutField(r, cu::ROUNDNO(day), round);
    return r;
}

std::string Standing(const std::string& cust, const std::string& prod, int day, const char* qty,
                     const std::string& week = " ", const std::string& off = "0",
                     const std::string& from = "", const std::string& to = "",
                     const char* temp = "") {
    std::string r = Rec(co::kWidth, {{co::CUSTCODE.col, cust},
                                     {co::PRODCODE.col, prod},
                                     {co::ORDEROFF.col, off},
                                     {co::WEEKCODE.col, week},
                                     {co::TEMPFROM.col, shared::PadRight(from, 8)},
                                     {co::TEMPTO.col, shared::PadRight(to, 8)}});
    shared::PutField(r, co::STDQTY(day), shared::PadLeft(qty, 3));
    shared::PutField(r, co::TEMPQTY(day), shared::PadLeft(temp, 3));
    return r;
}

// An order line as the form writes it.
std::string Order(const std::string& supp, const std::string& ymd, const std::string& prod,
                  long qty, const std::string& id, const std::string& round,
                  const std::string& time) {
    return " " + supp + ymd + prod + shared::PadLeft(std::to_string(qty), 5) + id + round + time;
}

class DayStockLoads : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        // The week runs from Friday 6 to Thursday 12 September 2024: Monday 9 is day 4.
        core().WeekRec.WeekDay1 = "6";
        core().WeekRec.WeekStartDate = "20240906";
        core().WeekRec.WeekEndDate = "20240912";
        const char* days[] = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        Table("product", {Product("0001", "0020", "FULL CREAM MILK 1L", "1", "12"),
                          Product("0002", "0010", "LITE MILK 1L", "5", "12"),
                          Product("0003", "0010", "SKIM MILK 2L", "1", " 6"),
                          Product("0004", "0010", "DELIVERY FEE", "2", "  ")});
        Table("prodgrp", {Rec(pg::kWidth, {{2, "0010"}, {6, "MILK"}, {31, "1"}}),
                          Rec(pg::kWidth, {{2, "0020"}, {6, "CREAM"}, {31, "1"}})});
        Table("supplier", {Rec(su::kWidth, {{2, "0012"}, {6, "FARM FRESH DAIRY"}})});
        for (const char* t : {"truck", "invprod", "daystock", "stockman", "order"}) Table(t);
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::DayStock>("DayStock", [&](pellmar::DayStock& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::DayStock form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    static void Type(TextBox& box, Driver& drv, const std::string& text) {
        drv.focus(box);
        box.setText("");
        drv.type(box, text);
        drv.press(vbKeyReturn);
    }
    void Type(TextBox& box, const std::string& text) { Type(box, d, text); }
    // The round and the date, left as a user leaves them (the date loads the list).
    static void Enter(pellmar::DayStock& f, Driver& drv, const std::string& round,
                      const std::string& date) {
        Type(f.Text1[0], drv, round);
        Type(f.Text1[1], drv, date);
    }
    void Enter(pellmar::DayStock& f, const std::string& round, const std::string& date) {
        Enter(f, d, round, date);
    }
    // Day stocks typed from the first line on.
    void Stock(pellmar::DayStock& f, std::initializer_list<const char*> stock) {
        d.select(f.List1, 0);
        for (const char* q : stock) {
            d.type(f.Text1[2], q);
            d.press(vbKeyReturn);
        }
    }
    // Day stock / carryover / required of line i, each trimmed.
    static std::string Q(pellmar::DayStock& f, int i) {
        const std::string l = f.List1.List(i);
        return shared::Trim(l.substr(32, 6)) + "/" + shared::Trim(l.substr(42, 6)) + "/" +
               shared::Trim(l.substr(52, 6));
    }
    static std::vector<std::string> Qs(pellmar::DayStock& f) {
        std::vector<std::string> v;
        for (int i = 0; i < f.List1.ListCount(); ++i) v.push_back(Q(f, i));
        return v;
    }
    // Every record of a table, in record order.
    std::vector<std::string> Records(const std::string& table) {
        shared::OpenTable(core(), table, 20, shared::schema::findTable(table)->tags[0].name, 20,
                          shared::OpenChecks::None);
        std::vector<std::string> out;
        xb::Table* db = core().DbHandle[20];
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            out.push_back(shared::ReadRecord(core(), 20));
        }
        xb::d4close(db);
        core().DbHandle[20] = nullptr;
        core().IndexHandle[20] = nullptr;
        core().TagHandle[20] = nullptr;
        return out;
    }
    using V = std::vector<std::string>;
};

// Returns of one truck or of all trucks, this week's or the previous week's, by the day box; the
// previous day's day stock less its sales (day 1 takes day 7 of the week digit and the sales of
// the real day before, in the week before); the cool-room choice works alike here.
TEST_F(DayStockLoads, CarryoverFromReturnsAndFromThePreviousDay) {
    Table("truck", {Truck(" 1", "0001", {{tr::RETURNED(3), 2}, {tr::PREVRET(3), 5}}),
                    Truck(" 2", "0001", {{tr::RETURNED(3), 7}, {tr::PREVRET(3), 4}})});
    Table("daystock", {DS(" 114", "0001", "10"), DS(" 113", "0001", "20"), DS(" 117", "0002", "8"),
                       DS(" 111", "0002", "9")});
    Table("invprod",
          {Sale("0001", "20240906", " 1", 3, "6"), Sale("0001", "20240906", " 2", 3, "4"),
           Sale("0002", "20240830", " 1", 7, "3"), Sale("0002", "20240906", " 1", 7, "50")});
    Run([&](pellmar::DayStock& f) {
        Enter(f, "1", "09092024");  // Monday, day 4: the day box shows day 3
        EXPECT_EQ(f.Combo1[1].ListIndex(), 2);
        EXPECT_EQ(Qs(f), (V{"10/2/8", "/0/", "/0/"}));
        d.check(f.Check3[1]);  // "Previous Week"
        d.click(f.Command4);
        EXPECT_EQ(Q(f, 0), "10/5/5");
        Enter(f, "", "09092024");  // all rounds: the sum of the trucks
        EXPECT_EQ(Q(f, 0), "/9/");
        d.click(f.Option3[1]);
        Enter(f, "1", "09092024");
        EXPECT_EQ(Q(f, 0), "10/14/");  // 20 less 6 sold on truck 1: more than the day stock
        Enter(f, "", "09092024");
        EXPECT_EQ(Q(f, 0), "/0/");  // 0 less 10 sold is no carryover
        d.click(f.Option3[2]);
        Enter(f, "1", "06092024");  // Friday, day 1: day 7's day stock, Thursday's sales
        EXPECT_EQ(Q(f, 1), "9/5/4");
    });
}

// Round 99 with the cool room's choice takes the stock count less the credits (of the day
// before when asked) and keeps the typed day stock; a negative required keeps its sign.
TEST_F(DayStockLoads, CoolRoomCarryover) {
    Table("stockman",
          {Rec(sm::kWidth, {{2, "20240909"}, {10, "0001"}, {14, "    40"}, {21, "     5"}}),
           Rec(sm::kWidth, {{2, "20240908"}, {10, "0001"}, {14, "    12"}, {21, "     2"}})});
    Run([&](pellmar::DayStock& f) {
        d.click(f.Option3[2]);
        d.answer(vbOK, "Need Date!");
        d.type(f.Text1[0], "99");  // the date box is never left: it stays empty
        d.click(f.Command4);
        d.check(f.Check2[1]);  // "Subtract Credits" (empties the list)
        Type(f.Text1[1], "09092024");
        Stock(f, {"30", "7"});
        d.click(f.Command4);
        EXPECT_EQ(Qs(f), (V{"30/35/-5", "7//7", "//"}));
        d.check(f.Check2[3]);
        Type(f.Text1[1], "09092024");
        Stock(f, {"30"});
        d.click(f.Command4);
        EXPECT_EQ(Q(f, 0), "30/10/20");
    });
}

// The standing orders of the date: the week code against the week box, the temporary period,
// the off marks, suspended and unknown customers, the round of the day or all rounds; the
// carryover of the previous day, with every truck's sales when all rounds are combined.
TEST_F(DayStockLoads, StandingOrdersToDayStock) {
    Table("customer", {Customer("0001", 4, " 1"), Customer("0002", 4, "01"),
                       Customer("0003", 4, " 2"), Customer("0004", 4, " 1", "1")});
    Table("corder", {Standing("0001", "0001", 4, "5", "1"), Standing("0002", "0001", 4, "2", "3"),
                     Standing("0003", "0001", 4, "7", "0"), Standing("0004", "0001", 4, "9"),
                     Standing("0001", "0002", 4, "1", " ", "0", "20240909", "20240915", "4"),
                     Standing("0002", "0002", 4, "1", " ", "1"),
                     Standing("0001", "0003", 4, "3", " ", "X", "20240901", "20240910", "6"),
                     Standing("0002", "0003", 4, "2", " ", "X", "20240801", "20240805", "6"),
                     Standing("0009", "0003", 4, "8")});
    Table("daystock", {DS(" 113", "0001", "20")});
    Table("invprod",
          {Sale("0001", "20240906", " 1", 3, "6"), Sale("0001", "20240906", " 2", 3, "4")});
    Run([&](pellmar::DayStock& f) {
        d.answer(vbOK, "Invalid date!");
        d.click(f.Command10);
        Enter(f, "1", "09092024");
        d.click(f.Command10);
        EXPECT_EQ(Qs(f), (V{"7/14/-7", "4/0/4", "2/0/2"}));
        d.select(f.Combo1[0], 1);  // week 2: code 1 is left out, and no day stock of week 2
        d.click(f.Command10);
        EXPECT_EQ(Qs(f), (V{"2/0/2", "4/0/4", "2/0/2"}));
        d.select(f.Combo1[0], 0);
        d.check(f.Check1[1]);  // all rounds: every customer, every truck's sales
        d.click(f.Command10);
        EXPECT_EQ(Qs(f), (V{"14/10/4", "4/0/4", "2/0/2"}));
        d.check(f.Check1[1], vbUnchecked);
        Type(f.Text1[0], "");
        d.click(f.Command10);
        EXPECT_EQ(Q(f, 0), "14/0/14");  // no day stock under all rounds
    });
    EXPECT_FALSE(core().DbHandle[8]);
    EXPECT_FALSE(core().DbHandle[9]);
}

// The standing orders fill the day-stock column without reading it, but the list keeps what is
// stored under its key: the save is held against that, not against the orders' totals. Alone,
// the totals are saved; another PC's number of a line whose total is what was stored is kept
// (as the two saves one after the other give it); a line whose total differs from what was
// stored, changed there too, writes nothing.
TEST_F(DayStockLoads, StandingOrdersSavedOverAnotherPcsDayStock) {
    using enum fixture::DayStockTold;
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> there;
        fixture::DayStockTold told;
        const char* named;
        V shown;  // the list after the save (listed again: the carryover of the returns)
    };
    const Case cases[] = {
        {"nothing saved there", {}, Saved, "", {"7/14/-7", "4/0/4", "2/0/2"}},
        {"a total equal to the stored number, changed there",
         {{0, "30"}},
         Kept,
         "0001 FULL CREAM MILK 1L",
         {"30/0/30", "4/0/4", "2/0/2"}},
        {"a total other than the stored number, changed there",
         {{2, "11"}},
         Refused,
         "0003 SKIM MILK 2L",
         {"7/0/7", "/0/", "11/0/11"}},
    };
    const auto seed = [&] {
        Table("customer", {Customer("0001", 4, " 1"), Customer("0002", 4, " 1")});
        Table("corder", {Standing("0001", "0001", 4, "5"), Standing("0002", "0001", 4, "2"),
                         Standing("0001", "0002", 4, "4"), Standing("0002", "0003", 4, "2")});
        Table("invprod", {Sale("0001", "20240906", " 1", 3, "6")});
        Table("daystock",
              {DS(" 113", "0001", "20"), DS(" 114", "0001", "7"), DS(" 114", "0003", "9")});
    };
    const auto saveThere = [&](const Case& k) {
        fixture::OnOtherPc<pellmar::DayStock>(clock_, s(), "DayStock",
                                              [&](pellmar::DayStock& g, Driver& d2) {
                                                  Enter(g, d2, "1", "09092024");
                                                  for (const auto& [line, qty] : k.there) {
                                                      d2.select(g.List1, line);
                                                      d2.press(vbKeyDelete);
                                                      d2.type(g.Text1[2], qty);
                                                      d2.press(vbKeyReturn);
                                                  }
                                                  d2.answer(vbOK, "Daystock file updated!");
                                                  d2.click(g.Command5);
                                                  d2.click(g.Command3);
                                              });
    };
    const auto ordersHere = [&](pellmar::DayStock& f) {
        Enter(f, "1", "09092024");
        EXPECT_EQ(Qs(f), (V{"7/0/7", "/0/", "9/0/9"}));  // carryover of the returns
        d.click(f.Command10);
        EXPECT_EQ(Qs(f), (V{"7/14/-7", "4/0/4", "2/0/2"}));
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        seed();
        Run([&](pellmar::DayStock& f) {
            ordersHere(f);
            if (!k.there.empty()) saveThere(k);
            const std::string named =
                std::string("the day stock of round 1, Week 1, Mon (") + k.named + ")";
            fixture::AnswerDayStockSave(d, k.told, named);
            d.click(f.Command5);
            EXPECT_EQ(Qs(f), k.shown);
        });
        const V interleaved = Records("daystock");
        seed();
        if (k.told != Refused)
            Run([&](pellmar::DayStock& f) {
                ordersHere(f);
                d.answer(vbOK, "Daystock file updated!");
                d.click(f.Command5);
            });
        if (!k.there.empty()) saveThere(k);
        EXPECT_EQ(interleaved, Records("daystock"));
    }
}

// Round 99 from rounds 1 to 98 of the next day (day 7 wraps to day 1 of the same week digit)
// plus the percentage, halves to even; an excluded product keeps round 99's stored day stock
// of the day shown, or stays blank. A total too large for the list is left blank and named.
TEST_F(DayStockLoads, CollateForRound99) {
    Table("daystock", {DS(" 115", "0001", "10"), DS("1215", "0001", "15"), DS("9915", "0001", "1"),
                       DS(" 114", "0001", "99"), DS("9914", "0002", "33"), DS(" 215", "0002", "4"),
                       DS(" 211", "0001", "60"), DS(" 221", "0001", "5"),
                       DS("9815", "0003", "999999"), DS(" 315", "0003", "1")});
    Put("Exclude.dat", "01");
    Run([&](pellmar::DayStock& f) {
        EXPECT_FALSE(f.Command11.Enabled());
        d.check(f.Check2[0]);  // next day
        Enter(f, "99", "09092024");
        EXPECT_TRUE(f.Command11.Enabled());
        Type(f.Text1[5], "10");
        const std::string tooLarge =
            "These numbers do not fit the list's 6 places and are left blank:\r0003 SKIM MILK 2L";
        d.answer(vbOK, tooLarge);
        d.click(f.Command11);
        EXPECT_EQ(Qs(f), (V{"28//", "33//", "//"}));  // 25 + 10 % = 27.5 gives 28
        Put("Exclude.dat", "11");
        d.answer(vbOK, tooLarge);
        d.click(f.Command11);
        EXPECT_EQ(Qs(f), (V{"//", "33//", "//"}));
        Put("Exclude.dat", "");
        Enter(f, "99", "12092024");  // Thursday, day 7: day 1 of week 1
        Type(f.Text1[5], "2.5");
        d.click(f.Command11);
        EXPECT_EQ(Q(f, 0), "61//");  // 2 %: 61.2
    });
}

// To the truck: "Selective" keeps a higher count, a product without a record gets a new one, a
// blank day stock writes nothing; the day after the week writes next week's first loading;
// the checks (two days after, before the week, no round, too large). Back from the truck.
TEST_F(DayStockLoads, ToAndFromTheTruckInventory) {
    Table("truck", {Truck(" 1", "0001", {{tr::LOADED(4), 30}, {tr::SOLD(4), 11}}),
                    Truck(" 1", "0003", {{tr::LOADED(4), 5}})});
    Run([&](pellmar::DayStock& f) {
        d.answer(vbOK, "Must have date!");
        d.click(f.Command7);
        d.check(f.Check2[5]);  // "Selective"
        Enter(f, "1", "09092024");
        Stock(f, {"24", "36"});
        // Another program posts into the same record meanwhile, under the update lock.
        {
            pellmar::State other(clock_, rt_);
            other.core.DataDir = dir();
            shared::OpenTable(other.core, "truck", 3, "TRUCK", 3, shared::OpenChecks::None);
            ASSERT_EQ(shared::SeekRecord(other.core, " 10001", 3), 0);
            shared::PutField(other.core.RecStr, tr::SOLD(4), shared::TruckCountOf(12));
            ASSERT_EQ(shared::WriteRecord(other.core, 3, 1), 0);
            shared::CloseTables(other.core);
        }
        d.answer(vbOK,
                 "Loaded for Round  1 on Monday has been transferred to the Truck Inventory.");
        d.click(f.Command7);
        const V once = Records("truck");
        ASSERT_EQ(once.size(), 3u);
        EXPECT_EQ(shared::FieldAt(once[0], tr::LOADED(4)), "  30");
        EXPECT_EQ(shared::FieldAt(once[0], tr::SOLD(4)), "  12");
        EXPECT_EQ(once[2], Truck(" 1", "0002", {{tr::LOADED(4), 36}}));
        EXPECT_EQ(shared::FieldAt(once[1], tr::LOADED(4)), "   5");
        d.check(f.Check2[5], vbUnchecked);
        Enter(f, "1", "09092024");
        Stock(f, {"24", "36"});
        d.answer(vbOK,
                 "Loaded for Round  1 on Monday has been transferred to the Truck Inventory.");
        d.click(f.Command7);
        EXPECT_EQ(shared::FieldAt(Records("truck")[0], tr::LOADED(4)), "  24");
        EXPECT_EQ(shared::FieldAt(Records("truck")[0], tr::SOLD(4)), "  12");
        Type(f.Text1[1], "13092024");  // the day after the week: next week's day 1
        Stock(f, {"40"});
        d.answer(vbOK,
                 "Loaded for Round  1 on Friday has been transferred to the Truck Inventory.");
        d.click(f.Command7);
        EXPECT_EQ(shared::FieldAt(Records("truck")[0], tr::NEXTLOADED), "  40");
        EXPECT_EQ(shared::FieldAt(Records("truck")[0], tr::LOADED(1)), "    ");
        const V before = Records("truck");
        for (const auto& [date, msg] : std::vector<std::pair<const char*, const char*>>{
                 {"14092024", "Loaded can be transferred no later than Day 1 of new week!"},
                 {"05092024", "Transfer to Truck Inventory for current week only!"}}) {
            Type(f.Text1[1], date);
            Stock(f, {"50"});
            d.answer(vbOK, msg);
            d.click(f.Command7);
        }
        Type(f.Text1[1], "09092024");
        Stock(f, {"12345"});
        d.answer(vbOK,
                 "A Loaded count cannot be more than 9999! Nothing has been transferred:\r"
                 "0001 FULL CREAM MILK 1L (12345)");
        d.click(f.Command7);
        EXPECT_EQ(Records("truck"), before);
        // Back: the day's Loaded of each product with a record, less the carryover.
        Type(f.Text1[1], "09092024");
        d.answer(vbOK, "Loaded for Round  1 on Monday has been transferred from Truck Inventory.");
        d.click(f.Command6);
        EXPECT_EQ(Qs(f), (V{"24/0/24", "36/0/36", "5/0/5"}));
        Type(f.Text1[0], "");
        d.answer(vbOK, "A round must be specified for this operation!");
        d.click(f.Command7);
        d.answer(vbOK, "A round must be specified for this operation!");
        d.click(f.Command6);
    });
}

// Order lines of the list: the hex day-number id, the time, round to crate (a whole number of
// crates stays), the required column; a zero frees the line found and the next new line reuses
// it; ignored groups give 0, groups not rounded; an unknown supplier; only the supplier's
// products; a quantity too large for an order line.
TEST_F(DayStockLoads, SaveToTheOrderFile) {
    Table("order", {Order("0012", "20240909", "0003", 10, " 1258B93", " 1", "0400")});
    Run([&](pellmar::DayStock& f) {
        Type(f.Text1[3], "12");
        Type(f.Text1[4], "5:30");
        d.answer(vbOK, "Must have date!");
        d.click(f.Command9);
        d.check(f.Check1[2]);  // round to crate
        Enter(f, "1", "09092024");
        Type(f.Text1[3], "13");
        d.answer(vbOK, "Must have valid Supplier Code!");
        d.click(f.Command9);
        EXPECT_EQ(f.Text1[3].Text(), "0013");
        Type(f.Text1[3], "12");
        Stock(f, {"24", "25", "0"});
        d.answer(vbOK, "Order  for Round  1 on Monday has been transferred.");
        d.click(f.Command9);
        EXPECT_EQ(Records("order"),
                  (V{Order("0000", "00000000", "0003", 10, " 1258B93", " 1", "0400"),
                     Order("0012", "20240909", "0001", 24, " 1258B93", " 1", "0530"),
                     Order("0012", "20240909", "0002", 36, " 1258B93", " 1", "0530")}));
        // Tuesday: the milk group ignored, the cream not rounded, no time; the freed line reused.
        Type(f.Text1[4], "");
        d.select(f.List2[0], 0);
        d.select(f.List2[1], 1);
        Type(f.Text1[1], "10092024");
        Stock(f, {"13", "5", "7"});
        d.answer(vbOK, "Order  for Round  1 on Tuesday has been transferred.");
        d.click(f.Command9);
        V lines = Records("order");
        EXPECT_EQ(lines[0], Order("0012", "20240910", "0001", 13, " 1258B94", " 1", "    "));
        EXPECT_EQ(lines.size(), 3u);
        // The required column (no carryover here), the milk group taken again.
        d.select(f.List2[0], 0);
        d.check(f.Check1[0]);
        Type(f.Text1[1], "09092024");
        Stock(f, {"12", "30"});
        d.answer(vbOK, "Order  for Round  1 on Monday has been transferred.");
        d.click(f.Command9);
        lines = Records("order");
        EXPECT_EQ(lines[1], Order("0012", "20240909", "0001", 12, " 1258B93", " 1", "0530"));
        EXPECT_EQ(lines[2], Order("0012", "20240909", "0002", 36, " 1258B93", " 1", "0530"));
        Stock(f, {"40000"});
        d.answer(vbOK,
                 "An order line cannot be more than 32767 units! Nothing has been saved:\r"
                 "0001 FULL CREAM MILK 1L (40000)");
        d.click(f.Command9);
        EXPECT_EQ(Records("order"), lines);
    });
    // Only the supplier's products, with the bar-code table: the other's line stays untouched.
    Table("PBarCode", {Rec(pb::kWidth, {{2, "0001"}, {19, "0012"}}),
                       Rec(pb::kWidth, {{2, "0002"}, {19, "0099"}})});
    Run([&](pellmar::DayStock& f) {
        d.check(f.Check1[2], vbUnchecked);
        d.check(f.Check1[0], vbUnchecked);
        d.check(f.Check2[4]);
        Enter(f, "1", "09092024");
        Stock(f, {"5", "6"});
        d.answer(vbOK, "Order  for Round  1 on Monday has been transferred.");
        d.click(f.Command9);
        const V lines = Records("order");
        EXPECT_EQ(shared::FieldAt(lines[1], 18, 5), "    5");
        EXPECT_EQ(shared::FieldAt(lines[2], 18, 5), "   36");
    });
}

// All rounds together from the saved day stock of rounds 1 to 98: the required amount less the
// returns of trucks up to 98, or less the previous day's day stock and sales; blank round.
TEST_F(DayStockLoads, ToOrdersForAllRounds) {
    Table("daystock", {DS(" 114", "0001", "10"), DS(" 214", "0001", "15"), DS("9914", "0001", "50"),
                       DS(" 114", "0002", "12"), DS(" 113", "0001", "9"), DS("1213", "0001", "3")});
    Table("truck", {Truck(" 1", "0001", {{tr::RETURNED(3), 2}}),
                    Truck("99", "0001", {{tr::RETURNED(3), 100}})});
    Table("invprod", {Sale("0001", "20240906", " 5", 3, "2")});
    Run([&](pellmar::DayStock& f) {
        Type(f.Text1[3], "12");
        d.check(f.Check1[3]);
        d.check(f.Check1[0]);
        Enter(f, "", "09092024");
        d.answer(vbOK, "Saved to Orders!");
        d.click(f.Command9);
        EXPECT_EQ(Records("order"),
                  (V{Order("0012", "20240909", "0001", 23, "  258B93", "  ", "    "),
                     Order("0012", "20240909", "0002", 12, "  258B93", "  ", "    ")}));
        d.click(f.Option3[1]);
        d.check(f.Check1[2]);
        d.answer(vbOK, "Saved to Orders!");
        d.click(f.Command9);
        EXPECT_EQ(Records("order"),  // 25 less (12 - 2) is 15, in crates 24
                  (V{Order("0012", "20240909", "0001", 24, "  258B93", "  ", "    "),
                     Order("0012", "20240909", "0002", 12, "  258B93", "  ", "    ")}));
    });
}

}  // namespace
