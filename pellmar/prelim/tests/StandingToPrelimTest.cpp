// The standing orders copied into the preliminary sales through the form's "&Get Standing
// Orders ": the records written for a table of cases (the weekday's quantity, the fortnight
// parity at any distance, the week codes, temporary and holiday periods, the stop "1" per record,
// away dates, the three options and their conflict, the round suffix, one customer, the credit
// limit), and the confirmations on the PDF printer with the audit line.
#include <filesystem>
#include <functional>
#include <vector>

#include "pellmar/prelim/Forms.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/tests/PrelimFixture.h"
#include "pellmar/prelim/PrelimTable.h"
#include "platform/print/Printer.h"
#include "shared/postings/Audit.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace co = shared::schema::corder;
namespace cu = shared::schema::customer;
namespace cd = shared::schema::custdet;
namespace pr = shared::schema::product;

// Builds the expected record with the program's own PrelimRecord, so a change of that layout moves
// these expectations with it. Values are given as they are stored: the round in two characters and
// the quantity in three, right-aligned, so round 1 is " 1" and quantity 3 is "  3".
std::string P(const std::string& cust, const std::string& date, const std::string& round,
              const std::string& group, const std::string& prod, const std::string& qty) {
    return pellmar::PrelimRecord(cust, date, round, group, prod, qty);
}

// A standing order with Saturday's (day 2's) quantity; the other days 9.
struct Order {
    // The cases fill this struct by position, so the order of the members must stay: after the
    // quantity come the stop mark, the week code, the temporary quantity, its two dates and the
    // holiday mark. {"0001", "0001", "  1", " ", "2"} is thus an unstopped order with week code 2.
    std::string cust, prod, sat;
    std::string off = " ", week = " ", tempSat = "   ", from = "        ", to = "        ",
                holiday = " ";
};
// Starts from a record of blanks, so a field not put here reads as empty.
std::string OrderRec(const Order& o) {
    std::string r(co::kWidth, ' ');
    shared::PutField(r, co::CUSTCODE, o.cust);
    shared::PutField(r, co::PRODCODE, o.prod);
    // Saturday alone carries the case's quantities. The other six days hold 9, or 8 as temporary
    // quantity, figures that no case expects as a result, so reading the wrong weekday shows up as
    // a wrong record.
    for (int d = 1; d <= 7; ++d) {
        shared::PutField(r, co::STDQTY(d), d == 2 ? o.sat : "  9");
        shared::PutField(r, co::TEMPQTY(d), d == 2 ? o.tempSat : "  8");
    }
    shared::PutField(r, co::ORDEROFF, o.off);
    shared::PutField(r, co::TEMPFROM, o.from);
    shared::PutField(r, co::TEMPTO, o.to);
    shared::PutField(r, co::WEEKCODE, o.week);
    shared::PutField(r, co::HOLIDAYMK, o.holiday);
    return r;
}

// Gives the customer the same round on all seven days; a test that needs a different round on one
// day overwrites it afterwards. The balance of 180.00 matters only for a customer with a limit in
// "creditor" and with the credit stop switched on.
std::string Customer(const std::string& code, const std::string& name, const std::string& round) {
    std::string r = Rec(cu::kWidth, {{cu::CODE.col, code},
                                     {cu::NAME.col, name},
                                     {cu::PRICESCHED.col, "1"},
                                     {cu::INVPERIOD.col, "1"},
                                     {cu::BALANCE.col, "    180.00"}});
    // Each day takes six characters from column 31: two for the round, then four more. Day 2
    // therefore has its round at column 37 and the rest at column 39.
    for (int d = 1; d <= 7; ++d) {
        shared::PutField(r, 31 + 6 * (d - 1), 2, round);
        shared::PutField(r, 33 + 6 * (d - 1), 4, "  10");
    }
    return r;
}

// Prepares a folder of small tables in which each customer and product stands for one rule, then
// drives the real form over them. Tests replace "corder", "custdet" or "creditor" as needed and
// compare what the form leaves in "prelim".
class StandingToPrelimTest : public fixture::PrelimFolder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().Today = "20240913";
        s().FirmName = "VIDI DAIRY";
        core().WeekRec.WeekDay1 = "6";  // the week runs from Friday: Saturday is day 2
        // Today, the week's start and the parity in "Monthend.dat" belong together: 13 September
        // 2024 is a Friday, the first day of the week, so 14 September is day 2 of a parity-1
        // week. Moving one of them without the others changes which orders the cases expect.
        core().WeekRec.WeekStartDate = "20240913";
        s().Sleep = [this](int ms) { waits.push_back(ms); };
        // The current week has parity 1.
        Put("Monthend.dat", fixture::Int32(0) + fixture::Int32(0) + fixture::Int32(0) +
                                fixture::Int32(1));
        // Customer 0002 is on round 1 like 0001, so only the suspension can keep its order out of
        // a run for that round.
        std::string suspended = Customer("0002", "B. GREEN", " 1");
        shared::PutField(suspended, cu::SUSPENDED, "1");
        // Round 0 on Saturday: judged and written by its day-1 round.
        std::string dayOne = Customer("0004", "D. DAYONE", " 1");
        shared::PutField(dayOne, cu::ROUNDNO(2), " 0");
        Table("customer", {Customer("0001", "A. BROWN", " 1"), suspended,
                           Customer("0003", "C. EVANS", " 3"), dayOne,
                           Customer("0006", "F. OVERLIMIT", " 1")});
        // Product 0004 is complete apart from the discontinued mark, so an order for it is dropped
        // for that mark and not for want of a product record.
        std::string old = Rec(pr::kWidth, {{pr::CODE.col, "0004"}, {pr::GROUP.col, "0020"},
                                           {pr::DESCRIPTN.col, "OLD LINE"}});
        shared::PutField(old, pr::DISCONTIN, "1");
        Table("product",
              {Rec(pr::kWidth, {{pr::CODE.col, "0001"}, {pr::GROUP.col, "0010"},
                                {pr::DESCRIPTN.col, "FULL CREAM MILK 1L"}}),
               Rec(pr::kWidth, {{pr::CODE.col, "0003"}, {pr::GROUP.col, "0020"},
                                {pr::DESCRIPTN.col, "WHITE BREAD"}}),
               old});
        // One usable address and one with extra text after it: the confirmation test expects a
        // mail for 0001 and a warning that names 0003.
        Table("custdet", {Rec(cd::kWidth, {{cd::CODE.col, "0001"}, {cd::EMAIL1.col, "abrown@example.com"}}),
                          Rec(cd::kWidth, {{cd::CODE.col, "0003"}, {cd::EMAIL1.col, "bad@x.com _#"}})});
        // F. OVERLIMIT's limit is 100 against a balance of 180.
        Table("creditor", {Rec(400, {{2, "0006"}, {343, "   100"}}),
                           Rec(400, {{2, "0003"}, {354, "B"}})});
        // These start empty, so the records later found in "prelim" and "autosusp" come from the
        // test itself.
        for (const char* t : {"prelim", "corder", "hhorder", "prodgrp", "truck", "daystock",
                              "cmessage", "autosusp", "discount", "ordernum", "prdprice"})
            Table(t);
    }
    // The form with the date and round typed, the options set by play, then the copy run with
    // its questions answered Yes.
    void Copy(const std::string& date, const std::string& round,
              const std::function<void(pellmar::Prelim&)>& play, const std::string& target = "") {
        // The player is registered before the form is shown, because Show with vbModal returns
        // only once the form has closed; everything inside the lambda runs during that call.
        d.onModal<pellmar::Prelim>("Prelim", [&](pellmar::Prelim& f) {
            d.type(f.Text1[0], date);
            d.press(vbKeyReturn);
            d.type(f.Text1[1], round);
            d.focus(f.Check2[8]);
            // These two are cleared before play runs, so a case starts with them off and ticks
            // only the option it is about, such as Check2[2] for "Get only if no entries for day".
            d.check(f.Check2[1], vbUnchecked);
            d.check(f.Check2[2], vbUnchecked);
            play(f);
            if (!target.empty()) {
                // The answers are queued before the click that raises the questions. With an empty
                // target none are queued here, and play must supply them itself, which lets a test
                // put a further message between the two.
                d.answer(vbYes, "Get (Save) Standing Orders for " + target + ".  Proceed?");
                d.answer(vbOK, "Orders Loaded");
            }
            d.click(f.Command2);
            EXPECT_EQ(f.List1.ListCount(), 0);
            d.click(f.Command5);
        });
        pellmar::Prelim form(s());
        form.Show(vbModal);
        // An answer left over means that an expected question was never asked, so this check
        // covers the messages as well as the records.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // The cast is to a reference, so a printer of another type at index 1 throws std::bad_cast
    // instead of giving a null pointer.
    print::RecordingPrinter& Pdf() {
        return dynamic_cast<print::RecordingPrinter&>(s().Printers.At(1));
    }
    std::vector<int> waits;
};

const std::string kSat = "20240914";
// The round is shown in two characters, hence the two spaces before the 1; the text must match the
// question exactly.
const std::string kRound1 = "ALL customers for Round  1";

TEST_F(StandingToPrelimTest, CopiesTheOrdersOfTheDayByTheRules) {
    // One run of the copy: the tables before it, what is typed and ticked, and the exact contents
    // of "prelim" afterwards, in record order.
    struct Case {
        const char* what;
        std::vector<Order> orders;
        std::vector<std::string> before;  // prelim before the run
        std::string date, round, target;
        std::function<void(pellmar::Prelim&)> play;
        std::vector<std::string> after;
        // Last and with a default that does nothing, so that only cases needing settings or other
        // tables have to name it.
        std::function<void()> config = [] {};
    };
    const auto none = [](pellmar::Prelim&) {};
    // For the parity cases, count weeks from the one starting 13 September, which has parity 1. 28
    // September is two weeks on and keeps 1; 2 November is seven weeks on and 16 November nine, so
    // both have parity 2 and take the order with code 2 in place of the one with code 1.
    const Case cases[] = {
        {"the day's quantity for round 1; other rounds, suspended, discontinued and stopped "
         "customers left out",
         {{"0001", "0001", "  3"}, {"0001", "0004", "  5"}, {"0002", "0001", "  4"},
          {"0003", "0001", "  6"}, {"0004", "0003", "  2"}},
         {}, "14-09-2024", "1", kRound1, none,
         {P("0001", kSat, " 1", "0010", "0001", "  3"), P("0004", kSat, " 1", "0020", "0003", "  2")}},
        {"all rounds: each under its own round",
         {{"0001", "0001", "  3"}, {"0003", "0001", "  6"}},
         {}, "14-09-2024", "0", "ALL customers for All Rounds", none,
         {P("0001", kSat, " 1", "0010", "0001", "  3"), P("0003", kSat, " 3", "0010", "0001", "  6")}},
        {"an existing 5 replaced by 3; a zero leaves another as it is",
         {{"0001", "0001", "  3"}, {"0001", "0003", "  0"}},
         {P("0001", kSat, " 1", "0010", "0001", "  5"), P("0001", kSat, " 1", "0020", "0003", "  7")},
         "14-09-2024", "1", kRound1, none,
         {P("0001", kSat, " 1", "0010", "0001", "  3"), P("0001", kSat, " 1", "0020", "0003", "  7")}},
        {"Add to Existing: 5 + 3",
         {{"0001", "0001", "  3"}},
         {P("0001", kSat, " 1", "0010", "0001", "  5")}, "14-09-2024", "1", kRound1,
         [this](pellmar::Prelim& f) { d.check(f.Check2[7]); },
         {P("0001", kSat, " 1", "0010", "0001", "  8")},
         [this] { s().cfg.Config3.SetOrdersAnyDate("1"); }},
        {"Get if qty is zero writes 0",
         {{"0001", "0001", "  0"}},
         {}, "14-09-2024", "1", kRound1, [this](pellmar::Prelim& f) { d.check(f.Check2[8]); },
         {P("0001", kSat, " 1", "0010", "0001", "  0")}},
        {"Get only if no entries for day passes over a customer with a record of the date",
         {{"0001", "0001", "  3"}, {"0004", "0003", "  2"}},
         {P("0001", kSat, " 7", "0020", "0003", "  1")}, "14-09-2024", "1", kRound1,
         [this](pellmar::Prelim& f) { d.check(f.Check2[2]); },
         {P("0001", kSat, " 7", "0020", "0003", "  1"), P("0004", kSat, " 1", "0020", "0003", "  2")}},
        {"week codes 0-3 and blank in a parity-1 week",
         {{"0001", "0001", "  1", " ", "0"}, {"0001", "0003", "  2", " ", "2"},
          {"0004", "0001", "  3", " ", "1"}, {"0004", "0003", "  4", " ", "3"},
          {"0006", "0001", "  5", " ", " "}},
         {}, "14-09-2024", "1", kRound1, none,
         {P("0001", kSat, " 1", "0010", "0001", "  1"), P("0004", kSat, " 1", "0010", "0001", "  3"),
          P("0004", kSat, " 1", "0020", "0003", "  4"), P("0006", kSat, " 1", "0010", "0001", "  5")}},
        {"parity two weeks away: 1, the week-2 order left out",
         {{"0001", "0001", "  1", " ", "2"}, {"0001", "0003", "  2", " ", "1"}},
         {}, "28-09-2024", "1", kRound1, none,
         {P("0001", "20240928", " 1", "0020", "0003", "  2")}},
        {"parity seven weeks away: 2",
         {{"0001", "0001", "  1", " ", "2"}, {"0001", "0003", "  2", " ", "1"}},
         {}, "02-11-2024", "1", kRound1, none,
         {P("0001", "20241102", " 1", "0010", "0001", "  1")}},
        {"parity nine weeks away: 2",
         {{"0001", "0001", "  1", " ", "2"}, {"0001", "0003", "  2", " ", "1"}},
         {}, "16-11-2024", "1", kRound1, none,
         {P("0001", "20241116", " 1", "0010", "0001", "  1")}},
        {"temporary quantity, holiday period, X within and outside the period",
         {{"0001", "0001", "  3", " ", " ", "  7", "20240910", "20240920"},
          {"0001", "0003", "  3", " ", " ", "  7", "20240910", "20240920", "1"},
          {"0004", "0001", "  3", "X", " ", "  7", "20240910", "20240920"},
          {"0004", "0003", "  4", "X", " ", "  7", "20240920", "20240930"}},
         {}, "14-09-2024", "1", kRound1, none,
         {P("0001", kSat, " 1", "0010", "0001", "  7"), P("0004", kSat, " 1", "0020", "0003", "  4")}},
        {"the stop 1 counts per record",
         {{"0001", "0001", "  3", "1"}, {"0001", "0003", "  2"},
          {"0004", "0001", "  3"}, {"0004", "0003", "  2", "1"}},
         {}, "14-09-2024", "1", kRound1, none,
         {P("0001", kSat, " 1", "0020", "0003", "  2"), P("0004", kSat, " 1", "0010", "0001", "  3")}},
        {"away dates holding the date: nothing, even with Get if qty is zero",
         {{"0001", "0001", "  3"}, {"0001", "0003", "  0"}, {"0004", "0001", "  1"}},
         {}, "14-09-2024", "1", kRound1, [this](pellmar::Prelim& f) { d.check(f.Check2[8]); },
         {P("0004", kSat, " 1", "0010", "0001", "  1")},
         [this] {
             // The period ends on the date of the run itself, so the case also holds that the last
             // day still counts as away.
             Table("custdet", {Rec(cd::kWidth, {{cd::CODE.col, "0001"},
                                                {cd::HOLIDAYFRM.col, "20240913"},
                                                {cd::HOLIDAYTO.col, "20240914"},
                                                {cd::HOLIDAYON.col, "1"}})});
         }},
        {"the round suffix: only customers of the round with the suffix",
         {{"0001", "0001", "  3"}, {"0003", "0001", "  6"}, {"0004", "0001", "  2"}},
         {}, "14-09-2024", "1", "ALL customers for Round  1 with suffix B",
         [this](pellmar::Prelim& f) {
             // Customers 0001 and 0003 both have suffix B, but 0003 is on round 3, and 0004 is on
             // round 1 without a suffix. Only 0001 meets both conditions, which shows that the
             // suffix narrows the round and does not replace it.
             d.type(f.Text1[10], "B");
             d.check(f.Check2[10]);
         },
         {P("0001", kSat, " 1", "0010", "0001", "  3")},
         [this] {
             s().cfg.Config3.SetRoundSuffixOn("1");
             // "creditor" is not rebuilt between cases, so the limit of 0006 has to be written
             // again here: the credit limit case that follows depends on it.
             Table("creditor", {Rec(400, {{2, "0006"}, {343, "   100"}}),
                                Rec(400, {{2, "0001"}, {354, "B"}}),
                                Rec(400, {{2, "0003"}, {354, "B"}})});
         }},
        {"a customer over its credit limit passed over",
         {{"0001", "0001", "  3"}, {"0006", "0001", "  5"}, {"0006", "0003", "  5"}},
         {}, "14-09-2024", "1", kRound1, none,
         {P("0001", kSat, " 1", "0010", "0001", "  3")},
         [this] { s().cfg.Config3.SetStopOverLimit("1"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Settings and "custdet" are put back before config runs, so a switch or an away period of
        // one case cannot reach the next. Customers, products, "creditor" and "autosusp" carry
        // over from case to case.
        s().cfg = shared::ConfigRecords{};
        Table("custdet");
        k.config();
        std::vector<std::string> orders;
        for (const Order& o : k.orders) orders.push_back(OrderRec(o));
        Table("corder", orders);
        Table("prelim", k.before);
        Copy(k.date, k.round, k.play, k.target);
        EXPECT_EQ(Records("prelim"), k.after);
    }
    // The refusal of the credit limit is recorded once.
    const auto rejects = Records("autosusp");
    // Customer 0006 has two orders in the credit limit case but leaves one record, so the refusal
    // is noted per customer and not per order. Its order in the week code case was copied, because
    // the credit stop was off there.
    ASSERT_EQ(rejects.size(), 1u);
    // The first character of a record is the xbase deletion mark, blank for a live record; the
    // customer code follows it.
    EXPECT_EQ(rejects[0].substr(0, 5), " 0006");
}

TEST_F(StandingToPrelimTest, OptionsInConflictAndOneCustomer) {
    Table("corder", {OrderRec({"0001", "0001", "  3"}), OrderRec({"0001", "0003", "  2", "1"}),
                     OrderRec({"0003", "0001", "  6"})});
    s().cfg.Config3.SetOrdersAnyDate("1");
    d.onModal<pellmar::Prelim>("Prelim", [&](pellmar::Prelim& f) {
        // Both ticked by default: "Add to Existing" with "Get only if no entries for day".
        d.check(f.Check2[7]);
        // The date has not been typed yet at this point, and the conflict of the options is the
        // one message expected from the click.
        d.answer(vbOK, "Incompatible options set!");
        d.click(f.Command2);
        d.check(f.Check2[7], vbUnchecked);
        d.type(f.Text1[0], "14-09-2024");
        d.press(vbKeyReturn);
        d.type(f.Text1[2], "0000");
        d.press(vbKeyReturn);
        d.answer(vbOK, "Need Customer");
        d.click(f.Command2);
        // One customer: its own orders, away dates and round of another day left aside; No to
        // the first question copies nothing.
        d.type(f.Text1[2], "1");
        // The typed "1" becomes customer 0001, as the second question below shows by naming the
        // code and the name.
        d.press(vbKeyReturn);
        // Only one answer is queued for this click: after No, the second question must not come.
        d.answer(vbNo, "This will replace quantities for product already entered for single "
                       "customer! Proceed?");
        d.click(f.Command2);
        d.answer(vbYes, "This will replace quantities for product already entered for single "
                        "customer! Proceed?");
        d.answer(vbYes, "Get (Save) Standing Orders for 0001  " + shared::PadRight("A. BROWN", 25) +
                            ".  Proceed?");
        d.answer(vbOK, "Orders Loaded");
        d.click(f.Command2);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_TRUE(f.Text1[3].hasFocus());
        // The answer is No, yet the copied record is still expected at the end: the copy writes to
        // "prelim" itself and does not wait for the form's own saving.
        d.answer(vbNo, "Save the Changes made?");
        d.click(f.Command5);
    });
    // Written after the player is registered but before Show, so it is in place when the player
    // runs. The away period covers all of September, and the order of 14 September is still
    // copied, unlike in a run for all customers.
    Table("custdet", {Rec(cd::kWidth, {{cd::CODE.col, "0001"}, {cd::HOLIDAYFRM.col, "20240901"},
                                       {cd::HOLIDAYTO.col, "20240930"}, {cd::HOLIDAYON.col, "1"}})});
    pellmar::Prelim form(s());
    form.Show(vbModal);
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    EXPECT_EQ(Records("prelim"), (std::vector<std::string>{P("0001", kSat, " 1", "0010", "0001", "  3")}));
}

TEST_F(StandingToPrelimTest, ConfirmationsOnThePdfPrinterAndTheAuditLine) {
    // The bread is placed before the milk on purpose of the check below: the confirmation lists
    // the milk first, so its lines do not follow the order of this table. Product 0004 is
    // discontinued and must appear neither on paper nor in "prelim".
    Table("corder", {OrderRec({"0001", "0003", "  2"}), OrderRec({"0001", "0001", "  3"}),
                     OrderRec({"0001", "0004", "  1"}), OrderRec({"0003", "0001", "  6"})});
    s().cfg.Config3.SetEmailPrelim("1");
    // No target is passed, because the warning about the address has to be answered between the
    // question and "Orders Loaded".
    Copy("14-09-2024", "0", [this](pellmar::Prelim& f) {
        d.type(f.Text1[11], "1");
        d.answer(vbYes, "Get (Save) Standing Orders for ALL customers for All Rounds.  Proceed?");
        d.answer(vbOK, "No confirmation was sent to these customers: their e-mail address is not "
                       "a single address: 0003");
        d.answer(vbOK, "Orders Loaded");
    });
    ASSERT_EQ(Pdf().JobsEnded(), 1);
    // The address line is 30 characters and a line feed, so 31 characters compare exactly that
    // first line of the page.
    EXPECT_EQ(Pdf().PageText(1).substr(0, 31), "#_ email abrown@example.com _#\n");
    EXPECT_EQ(Pdf().PageText(2),
              "   VIDI DAIRY      Telephone: .\n"
              "  Order for A. BROWN                  for Saturday 14-09-2024.\n"
              "   Qty   Product\n"
              "     3   FULL CREAM MILK 1L       \n"
              "     2   WHITE BREAD              \n");
    // One confirmation went out, and with it a single wait of one second.
    EXPECT_EQ(waits, (std::vector<int>{1000}));
    // Two records for 0001 and one for 0003: an unusable address stops the confirmation but not
    // the order.
    EXPECT_EQ(Records("prelim").size(), 3u);
    // The audit file goes by today's date, 13 September, while the line in it names the date of
    // the orders, 14 September.
    EXPECT_NE(Get(shared::AuditFileName("", "20240913"))
                  .find("AB08:00" + shared::AuditPrelGetOrders(kSat) + "\r\n"),
              std::string::npos);
}

}  // namespace

// The form opened as the menu opens it, with a "Monthend.dat" that cannot give the week's
// fortnight parity (empty, three records only, cut inside the fourth, a byte over, a folder):
// the file is named with why and the form is not shown, so no standing orders are taken by a
// parity put in its place. With the file good again the orders of the week come as the parity
// picks them.
TEST_F(StandingToPrelimTest, AParityFileThatCannotBeReadIsNamedAndTheFormNotShown) {
    // OpenForm finds a form by its name, so the forms must be registered first; the other tests
    // construct Prelim directly and do not need it.
    pellmar::RegisterPrelimForms(s());
    const std::string good = Get("Monthend.dat");
    const std::string path = dir() + "Monthend.dat";
    const char* cut = "it ends inside a record, cut off there";
    // The good file has four records of 4 bytes. Cut to 12 it ends cleanly after the third, so the
    // fourth is simply absent; 15 leaves three bytes of the fourth, and 17 keeps all four plus the
    // added "x". A partial record at the end gets the other wording.
    const struct {
        const char* what;
        long size;  // -1: a folder
        const char* why;
    } kinds[] = {{"empty", 0, "it ends before the record read from it"},
                 {"three records", 12, "it ends before the record read from it"},
                 {"a byte short", 15, cut},
                 {"a byte over", 17, cut},
                 {"a folder", -1, "a folder, not a file"}};
    for (const auto& k : kinds) {
        // Removes a file or a folder alike, and a path that does not exist is no error, so each
        // kind starts from nothing.
        std::filesystem::remove_all(path);
        if (k.size < 0)
            std::filesystem::create_directory(path);
        else
            Put("Monthend.dat", (good + "x").substr(0, static_cast<std::size_t>(k.size)));
        d.answer(vbOK, "The file " + path + " cannot be read (" + k.why + ").");
        s().OpenForm("Prelim");  // no player: the form shown would fail
        EXPECT_EQ(rt_.pendingAnswers(), 0u) << k.what;
    }
    // The last kind left a folder under this name, which has to go before the file can be written
    // again.
    std::filesystem::remove_all(path);
    Put("Monthend.dat", good);
    // Two orders that differ in week code: in the parity-1 week only the one with code 1 may be
    // copied, which proves that the parity came from the restored file.
    Table("corder", {OrderRec({"0001", "0001", "  1", " ", "1"}), OrderRec({"0001", "0003", "  2", " ", "2"})});
    d.onModal<pellmar::Prelim>("Prelim", [&](pellmar::Prelim& f) {
        d.type(f.Text1[0], "14-09-2024");
        d.press(vbKeyReturn);
        d.type(f.Text1[1], "1");
        d.check(f.Check2[1], vbUnchecked);
        d.check(f.Check2[2], vbUnchecked);
        d.answer(vbYes, "Get (Save) Standing Orders for " + kRound1 + ".  Proceed?");
        d.answer(vbOK, "Orders Loaded");
        d.click(f.Command2);
        d.click(f.Command5);
    });
    s().OpenForm("Prelim");
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    EXPECT_EQ(Records("prelim"), (std::vector<std::string>{P("0001", kSat, " 1", "0010", "0001", "  1")}));
}
