// Daily sales through the form: the day's lines of each truck kept apart, the save with its
// docket, order, driver and audit, the move to the next customer of the round, each refusal
// leaving every table as it was, the credit limit against a recorded day, a changed date priced
// for the sale date, the keys, and the delivery docket hand-off.
#include <fstream>
#include <functional>
#include <map>

#include "platform/forms/testing/Questions.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Forms.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/WriteFaults.h"
#include "vezo/handheld/ImportRun.h"
#include "vezo/sales/Forms.h"
#include "vezo/sales/PostOrd.h"
#include "vezo/sales/Sales.h"
#include "vezo/sales/tests/OpenItems.h"
#include "vezo/sales/tests/ProductDeleted.h"

namespace {

namespace cust = shared::schema::customer;
using shared::FieldAt;

// A customer priced on schedule 1 with tax, on round `round` at drop `drop` on day 7 (Thursday).
std::string Customer(const std::string& code, const std::string& name, const std::string& round,
                     const std::string& drop, const std::string& balance = "      0.00") {
    return fixture::Rec(cust::kWidth, {{2, code},
                                       {6, name},
                                       {61, round},
                                       {67, round},
                                       {69, drop},
                                       {271, "1"},
                                       {272, "1"},
                                       {274, "1"},
                                       {363, balance}});
}
// A line of customer 0001 in the week of 6 September 2024 with qty on day 7.
std::string Line(const std::string& prod, const std::string& qty, const std::string& truck) {
    return fixture::Rec(68, {{2, "000120240906"},
                             {14, prod},
                             {36, qty},
                             {39, " 0.011"},
                             {46, "1"},
                             {47, truck},
                             {63, "D 0.00"}});
}

class SalesTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        Configure(s());
        std::string suspended = Customer("0003", "CAROL", " 3", "0030");
        shared::PutField(suspended, 352, 1, "1");
        std::string head = Customer("0005", "EVE", " 5", "0010");
        shared::PutField(head, 353, 4, "0005");
        std::string contract = Customer("0008", "HOSPITAL", " 8", "0010");
        shared::PutField(contract, 274, 1, "9");
        Table("customer", {Customer("0001", "ALICE", " 3", "0010", "      9.90"),
                           Customer("0002", "BOB", " 3", "0020"), suspended,
                           Customer("0004", "DAVE", " 4", "0010"), head, contract,
                           Customer("0009", "CONTRA", " 9", "0010")});
        Table("product", {fixture::Rec(85, {{2, "0001"},
                                            {6, "0100"},
                                            {10, "MILK"},
                                            {37, "2.00"},
                                            {41, "     0"},
                                            {47, "000000"},
                                            {53, "0"},
                                            {54, "0"}}),
                          fixture::Rec(85, {{2, "0002"},
                                            {6, "0100"},
                                            {10, "BREAD"},
                                            {37, "1.00"},
                                            {41, "     0"},
                                            {47, "123456"},
                                            {53, "0"},
                                            {54, "0"}}),
                          fixture::Rec(85, {{2, "0007"}, {10, "OLD CHEESE"}, {54, "1"}})});
        Prices({});
        Table("invprod", {Line("0001", "  2", " 3"), Line("0002", "  5", " 4")});
        Table("discount");
        Table("truck");
        std::vector<std::string> accounts;
        for (const char* a : {"2140", "2160", "3120", "4010", "4910", "6510"})
            accounts.push_back(fixture::Rec(shared::schema::genled::kWidth, {{2, a}}));
        Table("genled", accounts);
        Table("summary");
        Table("creditor");
        Table("autosusp");
        Table("docketno",
              {fixture::Rec(25, {{2, "0004"}, {6, "20240912"}, {14, " 4"}, {16, "555"}})});
        Table("ordernum");
        Table("driver", {fixture::Rec(128, {{2, "05"}, {4, "FRED"}, {125, " 3"}, {127, "1"}})});
    }
    // The program's settings of each PC: the clerk, the week, the configuration.
    static void Configure(vezo::State& st, const std::string& user = "SM") {
        vezo::RegisterSalesForms(st);
        st.UserLevel = 1;
        st.UserName = user;
        st.Today = "20240912";
        st.ClosedDate = "20240815";
        st.ContraCodes[1] = "0009";
        auto& c1 = st.cfg.Config1;
        c1.SetLedgerOn("1");
        c1.SetSummaryOn("1");
        c1.SetCodeSearchFirst("1");
        c1.SetOrderNoLink("1");
        st.cfg.Config3.SetDocketNoEntry("1");
        st.core.WeekRec = shared::WeekRecord::FromText("62024090620240912");
        st.core.WEPeriod = st.core.OpenPeriod = 2024 * 12 + 9;
        st.core.WeekParity = 1;
    }
    // Milk at 2.00 and bread at 1.00 with 10 % tax from the year's start, and later prices.
    void Prices(std::vector<std::string> more) {
        std::vector<std::string> recs = {
            fixture::Rec(
                98,
                {{2, "0001"}, {6, "20240101"}, {14, "10.00"}, {19, "  0.8000"}, {27, "  2.0000"}}),
            fixture::Rec(
                98,
                {{2, "0002"}, {6, "20240101"}, {14, "10.00"}, {19, "  0.5000"}, {27, "  1.0000"}})};
        recs.insert(recs.end(), more.begin(), more.end());
        Table("prdprice", recs);
    }
    void Play(std::function<void(vezo::Sales&)> play) {
        d.onModal<vezo::Sales>("Sales", [&](vezo::Sales& f) {
            play(f);
            if (!f.Loaded()) return;
            if (f.Slist.ListCount() > 0) d.answer(forms::vbYes, "Forget Changes?");
            d.click(f.Command7);
        });
        ASSERT_TRUE(s().OpenForm("Sales"));
    }
    void Open(vezo::Sales& f, const std::string& code, const std::string& date = "12-09-2024") {
        OpenOn(d, f, code, date);
    }
    static void OpenOn(forms::Driver& dr, vezo::Sales& f, const std::string& code,
                       const std::string& date = "12-09-2024") {
        dr.type(f.Sdate, date);
        dr.press(forms::vbKeyReturn);
        dr.type(f.Scust, code);
        dr.press(forms::vbKeyReturn);
    }
    void Enter(vezo::Sales& f, const std::string& prod, const std::string& qty) {
        EnterOn(d, f, prod, qty);
    }
    static void EnterOn(forms::Driver& dr, vezo::Sales& f, const std::string& prod,
                        const std::string& qty) {
        dr.type(f.Sprod, prod);
        dr.press(forms::vbKeyReturn);
        dr.type(f.Sqty, qty);
        dr.press(forms::vbKeyReturn);
    }
    void Save() {
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    }
    std::string Balance(const std::string& code) {
        for (const auto& r : Records("customer", "CODE"))
            if (FieldAt(r, cust::CODE) == code) return shared::Trim(FieldAt(r, cust::BALANCE));
        return "?";
    }
    // A second PC on the same data folder: its own runtime, test driver and program state.
    struct OtherPc {
        OtherPc(const std::string& dir, os::Clock& clock) : s(dir, clock, rt) {
            vezo::RegisterCoreForms(s);
            Configure(s, "JO");
        }
        forms::Headless rt;
        forms::Driver d{rt};
        vezo::State s;
    };
    // Daily Sales on the other PC, closed after the play.
    static void SalesOn(OtherPc& pc, const std::function<void(vezo::Sales&)>& play) {
        pc.d.onModal<vezo::Sales>("Sales", [&](vezo::Sales& f) {
            play(f);
            if (!f.Loaded()) return;
            if (f.Slist.ListCount() > 0) pc.d.answer(forms::vbYes, "Forget Changes?");
            pc.d.click(f.Command7);
        });
        ASSERT_TRUE(pc.s.OpenForm("Sales"));
    }
    // The list as product and quantity.
    static std::vector<std::string> Listed(vezo::Sales& f) {
        std::vector<std::string> out;
        for (int i = 0; i < f.Slist.ListCount(); ++i)
            out.push_back(f.Slist.List(i).substr(0, 4) + " " +
                          shared::Trim(f.Slist.List(i).substr(30, 5)));
        return out;
    }
    std::map<std::string, std::string> initial_;  // tables as SetUp left them
    // The records of the tables a sale writes, one table a line.
    std::vector<std::string> Books() {
        const std::pair<const char*, const char*> tables[] = {
            {"invprod", "CCODE"}, {"customer", "CODE"}, {"product", "CODE"},  {"truck", "TRUCK"},
            {"genled", "CODE"},   {"summary", "DATE"},  {"docketno", "CODE"}, {"ordernum", "CODE"}};
        std::vector<std::string> out;
        for (const auto& [t, tag] : tables) {
            std::string line = std::string(t) + ":";
            for (const std::string& r : Records(t, tag)) line += "\n" + shared::RTrim(r);
            out.push_back(line);
        }
        return out;
    }
    std::string Files() {
        std::string out;
        for (const char* t : {"invprod", "customer", "product", "truck", "genled", "summary",
                              "docketno", "ordernum", "autosusp"})
            out += Get(std::string(t) + ".dbf") + "|";
        return out;
    }
};

// The week of 6 September paid in full (9.90 by a payment of 10 September): a sale that raises
// a day of it leaves it part paid, so that the Payments screen lists what is owed again, equal
// to the balance; on one PC, and on a PC that loaded the day before another PC took the
// payment.
TEST_F(SalesTest, ADayRaisedInAWeekPaidInFullIsListedAgain) {
    for (const char* t : {"cpayment", "payinv", "paydet", "credit", "adjust"}) Table(t);
    s().PayTypeName[1] = "Cash";
    vezo::RegisterAccountsForms(s());
    std::string milk = Line("0001", "  2", " 3"), bread = Line("0002", "  5", " 4");
    auto raise = [&](forms::Driver& dr, vezo::Sales& f) {
        OpenOn(dr, f, "1");
        dr.select(f.Slist, 0);
        dr.type(f.Sqty, "3");
        dr.press(forms::vbKeyReturn);
    };
    {
        SCOPED_TRACE("one PC");
        for (std::string* l : {&milk, &bread}) {
            shared::PutField(*l, 45, 1, "1");  // Paid and each day's flag
            shared::PutField(*l, 49, 7, "1111111");
        }
        Table("invprod", {milk, bread});
        Table(
            "cpayment",
            {fixture::Rec(
                36, {{2, "0001"}, {6, "20240910"}, {14, "    9.90"}, {22, "1"}, {23, "      1"}})});
        Table(
            "payinv",
            {fixture::Rec(28, {{2, "0001"}, {6, "20240912"}, {14, "      1"}, {21, "    9.90"}})});
        Table("customer", {Customer("0001", "ALICE", " 3", "0010", "      0.00")});
        EXPECT_EQ(fixture::OpenItems(s(), d, "1", "12-09-2024"), 0);
        Play([&](vezo::Sales& f) {
            raise(d, f);
            Save();
        });
        EXPECT_EQ(Balance("0001"), "2.20");
        EXPECT_EQ(fixture::OpenItems(s(), d, "1", "12-09-2024"), 2.20);
        for (const auto& r : Records("invprod", "CCODE"))
            EXPECT_EQ(FieldAt(r, 45, 1) + FieldAt(r, 49, 7), "00000000");
    }
    {
        SCOPED_TRACE("two PCs");
        Table("invprod", {Line("0001", "  2", " 3"), Line("0002", "  5", " 4")});
        Table("cpayment");
        Table("payinv");
        Table("customer", {Customer("0001", "ALICE", " 3", "0010", "      9.90")});
        OtherPc pc2(dir(), core().Clock);
        pc2.s.PayTypeName[1] = "Cash";
        vezo::RegisterAccountsForms(pc2.s);
        Play([&](vezo::Sales& f) {
            raise(d, f);
            // The other PC takes 9.90 for the week as it stood.
            pc2.d.onModal<vezo::Payments>("Payments", [&](vezo::Payments& g) {
                pc2.d.type(g.Pdate, "12-09-2024");
                pc2.d.type(g.Text1, "1");
                pc2.d.press(forms::vbKeyReturn);
                pc2.d.select(g.List2, 0);
                pc2.d.focus(g.Combo2);
                pc2.d.answer(forms::vbOK, "Information Saved!");
                pc2.d.press(forms::vbKeyF2);
                pc2.d.click(g.Command4);
            });
            ASSERT_TRUE(pc2.s.OpenForm("Payments"));
            Save();
        });
        EXPECT_EQ(Balance("0001"), "2.20");
        EXPECT_EQ(fixture::OpenItems(s(), d, "1", "12-09-2024"), 2.20);
    }
}

TEST_F(SalesTest, EachTrucksLinesAreListedAndSavedApart) {
    Play([&](vezo::Sales& f) {
        Open(f, "1");
        EXPECT_EQ(f.Struck.Text(), " 3");
        EXPECT_EQ(f.Label2.Caption().substr(0, 13), "Balance $9.90");
        // The driver of the round, then the one recorded in the day's first line (none).
        EXPECT_EQ(f.Combo1.Text(), "Unspecified Driver");
        ASSERT_EQ(f.Slist.ListCount(), 1);
        EXPECT_EQ(f.Slist.List(0).substr(0, 71), "0001 " + shared::PadRight("MILK", 25) +
                                                     "    2   2.0000     4.00     0.00     0.40");
        EXPECT_EQ(f.lblSum[3].Caption(), "Nett         4.40");
        // The other truck's lines of the same day.
        d.focus(f.Struck);
        f.Struck.setText("4");
        d.focus(f.Sprod);
        ASSERT_EQ(f.Slist.ListCount(), 1);
        EXPECT_EQ(f.Slist.List(0).substr(0, 4), "0002");
        d.select(f.Slist, 0);
        EXPECT_EQ(f.Sqty.Text(), "5");
        d.type(f.Sqty, "7");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Slist.List(0).substr(30, 5), "    7");
        Save();
    });
    const auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Line("0001", "  2", " 3"));  // truck 3 untouched
    EXPECT_EQ(lines[1], Line("0002", "  7", " 4"));
    EXPECT_EQ(Balance("0001"), "12.10");  // two more loaves at 1.10
}

TEST_F(SalesTest, SaveRecordsTheDayWithItsNumbersAndMovesToTheNextCustomer) {
    Play([&](vezo::Sales& f) {
        d.check(f.Check1[1]);
        d.check(f.Check1[2]);
        Open(f, "2");
        EXPECT_EQ(f.Slist.ListCount(), 0);
        d.type(f.Text2[1], "100");
        d.type(f.Text2[2], "PO-77");
        Enter(f, "1", "3");
        Enter(f, "2", "0");  // a zero quantity records nothing
        Save();
        // 0003 is suspended: the next of round 3 is on round 4.
        EXPECT_EQ(f.Scust.Text(), "0004");
        EXPECT_EQ(f.Text1.Text(), "DAVE");
        EXPECT_EQ(f.Slist.ListCount(), 0);
        EXPECT_EQ(f.Text2[1].Text(), "101");
        EXPECT_EQ(f.Text2[2].Text(), "");
        EXPECT_EQ(f.ActiveControl(), &f.Text2[1]);
    });
    std::string line = fixture::Rec(68, {{2, "000220240906"},
                                         {14, "0001"},
                                         {36, "  3"},
                                         {39, " 0.011"},
                                         {46, "1"},
                                         {47, " 3"},
                                         {62, "%"},
                                         {63, "D 0.00"}});
    EXPECT_EQ(Records("invprod", "CCODE")[2], line);
    EXPECT_EQ(Balance("0002"), "6.60");
    const auto dockets = Records("docketno", "CODE");
    ASSERT_EQ(dockets.size(), 2u);
    EXPECT_EQ(dockets[0].substr(0, 25), " 000220240912 3100       ");
    const auto orders = Records("ordernum", "CODE");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0], " PO-77           0002 320240912    6.60" + std::string(25, ' '));
    EXPECT_NE(Get("20240912.aud").find("0002Daily Sales    20240912    0.00    6.60"),
              std::string::npos);
    EXPECT_EQ(FieldAt(Records("product", "CODE")[0], 41, 6), "    -3");
}

// After the save the form shows the customer now in the code box, not the one saved: what
// leaving the box then loads shows nothing else.
TEST_F(SalesTest, AfterTheSaveTheCustomerShownIsTheOneInTheCodeBox) {
    struct Case {
        const char* saved;
        const char* next;
        const char* shown;  // the start of Label2
    } cases[] = {
        {"1", "0002", "Balance $0.00"},  // from ALICE's $9.90
        {"8", "0009", "Balance $0.00"},  // from a contract customer: the colour goes too
    };
    for (const Case& c : cases) {
        Play([&](vezo::Sales& f) {
            Open(f, c.saved);
            Enter(f, "2", "1");
            Save();
            ASSERT_EQ(f.Scust.Text(), c.next);
            EXPECT_EQ(f.Label2.Caption().substr(0, 13), c.shown) << c.saved;
            const std::string shown = f.Label2.Caption();
            const auto colour = f.Label1[3].BackColor();
            ASSERT_EQ(f.ActiveControl(), &f.Scust);
            d.press(forms::vbKeyReturn);
            EXPECT_EQ(f.Label2.Caption(), shown) << c.saved;
            EXPECT_EQ(f.Label1[3].BackColor(), colour) << c.saved;
        });
    }
}

TEST_F(SalesTest, EachRefusalTellsItsMessageAndWritesNothing) {
    struct Case {
        const char* name;
        const char* cust;
        const char* prod;
        std::function<void(vezo::Sales&)> make;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"no date",
         "1",
         "2",
         [](vezo::Sales& f) { f.Sdate.setText(""); },
         {"You must specify a Valid Date!"}},
        {"closed",
         "1",
         "2",
         [](vezo::Sales& f) { f.Sdate.setText("15-08-2024"); },
         {"Period has been closed!"}},
        {"future",
         "1",
         "2",
         [](vezo::Sales& f) { f.Sdate.setText("13-09-2024"); },
         {"Cannot enter future date!"}},
        {"contra", "9", "2", [](vezo::Sales&) {}, {"No direct sales for Contra A/C Cust!"}},
        {"head office",
         "5",
         "2",
         [](vezo::Sales&) {},
         {"No direct sales for Head Office Account!"}},
        {"suspended", "3", "2", [](vezo::Sales&) {}, {"No Sales To Suspended Customers!"}},
        {"entry line",
         "1",
         "2",
         [](vezo::Sales& f) {
             f.Sprod.setText("0099");
             f.Sqty.setText("2");
         },
         {"Product does not exist!", "Check Product Code!"}},
        {"truck",
         "1",
         "2",
         [](vezo::Sales& f) { f.Struck.setText(""); },
         {"Must enter a Valid Truck Number!"}},
        {"docket of another delivery",
         "1",
         "2",
         [](vezo::Sales& f) { f.Text2[1].setText("555"); },
         {}},
        {"contract product",
         "8",
         "1",
         [this](vezo::Sales&) { s().cfg.Config3.SetCheckContractProd("1"); },
         {"Product Code 0001 has no valid Supplier code!"}},
        {"access",
         "1",
         "2",
         [this](vezo::Sales&) { s().UserLevel = 6; },
         {"You have No Access to this function!"}},
        // An empty list with nothing recorded for the day and truck: nothing to save.
        {"nothing to save",
         "4",
         "2",
         [this](vezo::Sales& f) { d.click(f.Command8); },
         {"No lines to save!"}},
    };
    std::size_t played = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string before = Files();
        Play([&](vezo::Sales& f) {
            Open(f, k.cust);
            Enter(f, k.prod, "4");
            k.make(f);
            if (std::string(k.name) == "docket of another delivery")
                d.answer(forms::vbNo, "Docket No entered has been used! Proceed?");
            for (const std::string& m : k.messages) d.answer(forms::vbOK, m);
            d.click(f.Command5);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            ++played;
        });
        EXPECT_EQ(Files(), before);
        s().UserLevel = 1;
        s().cfg.Config3.SetCheckContractProd("0");
    }
    EXPECT_EQ(played, cases.size());
}

// The save asks for the truck of a customer with no round that day; giving it (keys as the clerk
// presses them) keeps the lines typed, and the next F2 saves them.
TEST_F(SalesTest, TheTruckGivenAfterTheSaveAskedForItKeepsTheLinesTyped) {
    Table("customer", {Customer("0006", "FRANK", "  ", "0010")});
    Play([&](vezo::Sales& f) {
        Open(f, "6");
        EXPECT_EQ(shared::Trim(f.Struck.Text()), "");
        Enter(f, "2", "5");
        d.answer(forms::vbOK, "Must enter a Valid Truck Number!");
        d.press(forms::vbKeyF2);
        for (int i = 0; i < 5; ++i) d.press(forms::vbKeyTab, forms::vbShiftMask);
        ASSERT_EQ(f.ActiveControl(), &f.Struck);
        d.type(f.Struck, "2");
        d.press(forms::vbKeyTab);
        ASSERT_EQ(f.Slist.ListCount(), 1);
        Save();
    });
    const auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(1, 16), "0006202409060002");
    EXPECT_EQ(FieldAt(lines[2], 36, 3), "  5");
    EXPECT_EQ(FieldAt(lines[2], 47, 2), " 2");
    EXPECT_NE(Get("20240912.aud").find("0006Daily Sales    20240912    0.00    5.50"),
              std::string::npos);
}

// A truck changed after lines were typed books no line twice: the lines typed go to the truck
// given, beside its own recorded lines, and the recorded lines of the truck listed stay its.
// When that cannot be done the user is asked, No (Enter) keeping the list on its truck. Each
// way, F2 then leaves the tables as a clerk who gave that truck first and typed the same would.
TEST_F(SalesTest, ATruckChangedAfterTypingBooksNoLineTwice) {
    const std::string changed =
        "The lines of truck 3 were changed and are not saved.  Forget the changes and show the "
        "lines of truck 4?";
    const std::string clash =
        "Truck 4 already has 0002 that day: the lines typed cannot go to it.  Forget the lines "
        "typed and show the lines of truck 4?";
    const std::string milk2 = Line("0001", "  2", " 3");
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // recorded before
        std::vector<std::string> dockets;
        std::function<void(vezo::Sales&)> type;     // typed on truck 3's list
        std::string question;                       // asked when the truck becomes 4
        int answer;                                 // 0: Enter
        bool byF2;                                  // the truck box left by F2, not Tab
        std::vector<std::string> shown;             // the products listed after the change
        std::function<void(vezo::Sales&)> control;  // what a clerk who never changed it does
        std::vector<std::string> saveAnswers;
        std::string docket = "";  // the docket box after the change
    };
    auto bread = [this](vezo::Sales& f) { Enter(f, "2", "1"); };
    auto onTruck4 = [this, bread](vezo::Sales& f) {
        d.type(f.Struck, "4");
        d.press(forms::vbKeyTab);
        bread(f);
    };
    auto milk3AndBread = [this, bread](vezo::Sales& f) {
        d.select(f.Slist, 0);
        d.type(f.Sqty, "3");
        d.press(forms::vbKeyReturn);
        bread(f);
    };
    const std::vector<Case> cases = {
        {"moved to an empty truck", {milk2}, {}, bread, "", 0, false, {"0002"}, onTruck4, {}},
        {"moved by F2", {milk2}, {}, bread, "", 0, true, {"0002"}, onTruck4, {}},
        {"moved beside the truck's own lines",
         {milk2, Line("0001", "  4", " 4")},
         {},
         bread,
         "",
         0,
         false,
         {"0001", "0002"},
         onTruck4,
         {}},
        // The docket and order numbers of truck 3's delivery stay its: none is asked about.
        {"the numbers of truck 3 stay its",
         {milk2},
         {fixture::Rec(25, {{2, "0001"}, {6, "20240912"}, {14, " 3"}, {16, "700"}})},
         bread,
         "",
         0,
         false,
         {"0002"},
         onTruck4,
         {}},
        {"the numbers typed go with the lines typed",
         {milk2},
         {},
         [this, bread](vezo::Sales& f) {
             d.type(f.Text2[1], "800");
             d.type(f.Text2[2], "PO-9");
             bread(f);
         },
         "",
         0,
         false,
         {"0002"},
         [this, bread](vezo::Sales& f) {
             d.type(f.Struck, "4");
             d.press(forms::vbKeyTab);
             d.type(f.Text2[1], "800");
             d.type(f.Text2[2], "PO-9");
             bread(f);
         },
         {},
         "800"},
        {"a truck with the product typed, Enter",
         {milk2, Line("0002", "  5", " 4")},
         {},
         bread,
         clash,
         0,
         false,
         {"0001", "0002"},
         bread,
         {}},
        {"a truck with the product typed, Yes",
         {milk2, Line("0002", "  5", " 4")},
         {},
         bread,
         clash,
         forms::vbYes,
         false,
         {"0002"},
         [this](vezo::Sales& f) {
             d.type(f.Struck, "4");
             d.press(forms::vbKeyTab);
         },
         {}},
        {"truck 3's lines changed, Enter",
         {milk2},
         {},
         milk3AndBread,
         changed,
         0,
         true,
         {"0001", "0002"},
         milk3AndBread,
         {}},
        {"truck 3's lines changed, Yes",
         {milk2},
         {},
         milk3AndBread,
         changed,
         forms::vbYes,
         false,
         {},
         [this](vezo::Sales& f) {
             d.type(f.Struck, "4");
             d.press(forms::vbKeyTab);
         },
         {"No lines to save!"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto play = [&](const std::function<void(vezo::Sales&)>& steps) {
            Table("invprod", k.lines);
            Table("docketno", k.dockets);
            Table("customer", {Customer("0001", "ALICE", " 3", "0010", "      9.90"),
                               Customer("0002", "BOB", " 3", "0020")});
            for (const char* t : {"product", "truck", "genled", "summary", "ordernum", "autosusp"})
                for (const char* ext : {".dbf", ".cdx"}) {
                    const std::string name = std::string(t) + ext;
                    if (!initial_.count(name)) initial_[name] = Get(name);
                    Put(name, initial_[name]);
                }
            Play([&](vezo::Sales& f) {
                Open(f, "1");
                steps(f);
                if (k.saveAnswers.empty())
                    d.answer(forms::vbOK, "Information Saved!");
                else
                    for (const std::string& m : k.saveAnswers) d.answer(forms::vbOK, m);
                d.press(forms::vbKeyF2);
                EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            });
            return Books();
        };
        const auto control = play(k.control);
        const auto changedRun = play([&](vezo::Sales& f) {
            k.type(f);
            if (!k.question.empty()) {
                if (k.answer == 0)
                    d.answerEnter(k.question);
                else
                    d.answer(k.answer, k.question);
            }
            const std::size_t asked = d.messages().size();
            d.type(f.Struck, "4");
            // By F2 the change is shown and nothing is saved yet; lines taken to the truck
            // without a question are told.
            const bool told = k.byF2 && k.question.empty();
            if (told)
                d.answer(forms::vbOK,
                         "The lines typed now go to truck 4, with its own lines.  Nothing was "
                         "saved: check the list and save again.");
            d.press(k.byF2 ? forms::vbKeyF2 : forms::vbKeyTab);
            EXPECT_EQ(d.messages().size(), asked + (k.question.empty() && !told ? 0 : 1));
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            std::vector<std::string> shown;
            for (int i = 0; i < f.Slist.ListCount(); ++i)
                shown.push_back(f.Slist.List(i).substr(0, 4));
            EXPECT_EQ(shown, k.shown);
            const bool kept = !k.question.empty() && k.answer == 0;
            EXPECT_EQ(f.Struck.Text(), kept ? " 3" : " 4");
            EXPECT_EQ(f.Text2[1].Text(), k.docket);
        });
        EXPECT_EQ(changedRun, control);
        // The milk recorded on truck 3 is never booked again on truck 4.
        int milk = 0, recorded = 0;
        for (const auto& r : Records("invprod", "CCODE")) milk += FieldAt(r, 14, 4) == "0001";
        for (const auto& r : k.lines) recorded += FieldAt(r, 14, 4) == "0001";
        EXPECT_EQ(milk, recorded);
    }
}

// The truck listed given again, or none, keeps the lines typed.
TEST_F(SalesTest, TheSameTruckOrNoneKeepsTheLinesTyped) {
    Play([&](vezo::Sales& f) {
        Open(f, "1");
        Enter(f, "2", "6");
        d.focus(f.Struck);
        d.focus(f.Sprod);
        EXPECT_EQ(f.Slist.ListCount(), 2);
        d.type(f.Struck, "0");
        d.press(forms::vbKeyTab);
        EXPECT_EQ(f.Slist.ListCount(), 2);
        d.type(f.Struck, "3");
        d.press(forms::vbKeyTab);
        EXPECT_EQ(f.Slist.ListCount(), 2);
        EXPECT_TRUE(d.messages().empty());
    });
}

// After a save the next customer's docket box never shows the docket number just saved: it is
// the next number where the form numbers on, or empty, also when the cursor goes to the name.
TEST_F(SalesTest, TheNextCustomerShowsNoDocketOfTheSaleSaved) {
    s().cfg.Config1.SetCodeSearchFirst("0");
    const struct {
        bool numbered;  // "Show Default Docket No."
        const char* typed;
        const char* next;
    } cases[] = {{false, "BK-000417", ""},
                 {false, "100", ""},
                 {true, "100", "101"},
                 {true, "BK-000418", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Table("invprod", {Line("0001", "  2", " 3")});
        Table("docketno");
        Play([&](vezo::Sales& f) {
            if (c.numbered) d.check(f.Check1[1]);
            Open(f, "1");
            d.type(f.Text2[1], c.typed);
            Enter(f, "2", "1");
            Save();
            ASSERT_EQ(f.Scust.Text(), "0002");
            ASSERT_EQ(f.ActiveControl(), &f.Text1);
            EXPECT_EQ(f.Text2[1].Text(), c.next);
            d.press(forms::vbKeyReturn);  // leaving the name loads BOB, who has no docket
            EXPECT_EQ(f.Text2[1].Text(), c.next);
        });
    }
}

// A week another PC closed after this one started counts: the closed period is read again
// under the lock, and nothing is saved into it.
TEST_F(SalesTest, AWeekClosedMeanwhileOnAnotherPcIsRefused) {
    Table("weekend", {fixture::Rec(22, {{2, "0001"}, {6, "20240908"}, {14, "    9.90"}})});
    const std::string before = Files();
    Play([&](vezo::Sales& f) {
        Open(f, "1");
        Enter(f, "2", "4");
        f.Sdate.setText("07-09-2024");
        d.answer(forms::vbOK, "Period has been closed!");
        d.click(f.Command5);
    });
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(s().ClosedDate, "20240908");
}

// A run started in bypass mode read no closed date, and none counts in it: the second read
// under the lock is not made either, and a sale dated in a closed week is saved.
TEST_F(SalesTest, InBypassModeASaleInAClosedWeekIsSaved) {
    Table("weekend", {fixture::Rec(22, {{2, "0001"}, {6, "20240908"}, {14, "    9.90"}})});
    core().Bypass = true;
    s().ClosedDate = "";
    const std::size_t lines = Records("invprod", "CCODE").size();
    Play([&](vezo::Sales& f) {
        Open(f, "1");
        Enter(f, "2", "4");
        f.Sdate.setText("07-09-2024");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command5);
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
    });
    EXPECT_EQ(Records("invprod", "CCODE").size(), lines + 1);
    EXPECT_EQ(s().ClosedDate, "");
}

TEST_F(SalesTest, TheCreditLimitCountsARecordedDayOnce) {
    s().cfg.Config3.SetStopOverLimit("1");
    Table("creditor", {fixture::Rec(460, {{2, "0001"}, {343, "    12"}})});
    Play([&](vezo::Sales& f) {
        // Balance 9.90 holds the day's 4.40 already: the same list again is no new credit.
        Open(f, "1");
        ASSERT_EQ(f.Slist.ListCount(), 1);
        Save();
        // One more bottle (2.20) takes the balance to 12.10, over the limit of 12.
        d.type(f.Scust, "1");
        d.press(forms::vbKeyReturn);
        d.select(f.Slist, 0);
        d.type(f.Sqty, "3");
        d.press(forms::vbKeyReturn);
        d.answer(forms::vbOK, "This transaction will exceed Credit Limit! Sale rejected!");
        d.click(f.Command5);
    });
    EXPECT_EQ(Balance("0001"), "9.90");
    const auto refusals = Records("autosusp", "CODE");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], " 000120240912" + std::string(11, ' '));
    EXPECT_EQ(FieldAt(Records("invprod", "CCODE")[0], 36, 3), "  2");
}

// A customer over its limit may have its recorded day lowered (a line deleted, a quantity
// reduced, the day emptied): saved, the balance lowered by what was taken off and no refusal
// logged; raising the day is still refused.
TEST_F(SalesTest, LoweringARecordedDayIsNeverRefusedForTheCreditLimit) {
    s().cfg.Config3.SetStopOverLimit("1");
    const std::string refused = "This transaction will exceed Credit Limit! Sale rejected!";
    const struct {
        const char* what;
        std::function<void(vezo::Sales&)> change;
        const char* answer;
        const char* balance;
        std::vector<std::string> listed;  // the day as stored after the save
    } cases[] = {
        {"a line deleted",
         [&](vezo::Sales& f) {
             d.select(f.Slist, 1);
             d.click(f.Command6);
         },
         "Information Saved!",
         "18.90",
         {"0001 2"}},
        {"a quantity reduced",
         [&](vezo::Sales& f) {
             d.select(f.Slist, 0);
             d.type(f.Sqty, "1");
             d.press(forms::vbKeyReturn);
         },
         "Information Saved!",
         "17.80",
         {"0001 1", "0002 1"}},
        {"the day emptied",
         [&](vezo::Sales& f) { d.click(f.Command8); },
         "Information Saved!",
         "14.50",
         {}},
        {"a quantity raised",
         [&](vezo::Sales& f) {
             d.select(f.Slist, 0);
             d.type(f.Sqty, "3");
             d.press(forms::vbKeyReturn);
         },
         "This transaction will exceed Credit Limit! Sale rejected!",
         "20.00",
         {"0001 2", "0002 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Alice owes 20.00, over her limit of 12; her day holds milk 2 (4.40) and bread 1 (1.10).
        Table("customer", {Customer("0001", "ALICE", " 3", "0010", "     20.00"),
                           Customer("0002", "BOB", " 3", "0020")});
        Table("invprod", {Line("0001", "  2", " 3"), Line("0002", "  1", " 3")});
        Table("creditor", {fixture::Rec(460, {{2, "0001"}, {343, "    12"}})});
        Table("autosusp");
        Play([&](vezo::Sales& f) {
            Open(f, "1");
            ASSERT_EQ(Listed(f), (std::vector<std::string>{"0001 2", "0002 1"}));
            c.change(f);
            d.answer(forms::vbOK, c.answer);
            d.press(forms::vbKeyF2);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        });
        EXPECT_EQ(Balance("0001"), c.balance);
        EXPECT_EQ(Records("autosusp", "CODE").size(), c.answer == refused ? 1u : 0u);
        std::vector<std::string> stored;
        for (const std::string& r : Records("invprod", "CCODE"))
            if (FieldAt(r, 2, 4) == "0001" && shared::ToInt(FieldAt(r, 36, 3)) != 0)
                stored.push_back(FieldAt(r, 14, 4) + " " + shared::Trim(FieldAt(r, 36, 3)));
        EXPECT_EQ(stored, c.listed);
    }
}

TEST_F(SalesTest, AChangedDateIsPostedAtTheSaleDatesPrices) {
    // Milk costs 3.00 from 12 September; the list was priced on the 11th.
    Prices({fixture::Rec(
        98, {{2, "0001"}, {6, "20240912"}, {14, "10.00"}, {19, "  0.8000"}, {27, "  3.0000"}})});
    Play([&](vezo::Sales& f) {
        Open(f, "2", "11-09-2024");
        Enter(f, "1", "2");
        EXPECT_EQ(f.lblSum[3].Caption(), "Nett         4.40");
        d.focus(f.Sdate);
        f.Sdate.setText("12-09-2024");
        d.focus(f.Sprod);
        EXPECT_EQ(f.Slist.ListCount(), 1);  // changing only the date keeps the list
        Save();
        // Taking the day back again returns exactly what was posted.
        d.type(f.Scust, "2");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.lblSum[3].Caption(), "Nett         6.60");
        d.click(f.Command8);
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command5);
    });
    EXPECT_NE(Get("20240912.aud").find("0002Daily Sales    20240912    0.00    6.60"),
              std::string::npos);
    EXPECT_NE(Get("20240912.aud").find("0002Daily Sales    20240912    6.60    0.00"),
              std::string::npos);
    EXPECT_EQ(Balance("0002"), "0.00");
}

TEST_F(SalesTest, KeysProductChecksAndClosing) {
    const std::string before = Files();
    Play([&](vezo::Sales& f) {
        Open(f, "1");
        // The product checks of the line being entered.
        d.answer(forms::vbOK, "Product has been entered!");
        d.type(f.Sprod, "1");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Sprod.Text(), "");
        d.answer(forms::vbOK, "Product discontinued!");
        d.type(f.Sprod, "7");
        d.press(forms::vbKeyReturn);
        d.answer(forms::vbOK, "Product does not exist!");
        f.Sprod.setText("");
        d.press(forms::vbKeyReturn);  // on to the quantity without a product
        EXPECT_EQ(f.ActiveControl(), &f.Sprod);
        // F2 in the code box naming another customer loads that customer and saves nothing.
        d.focus(f.Scust);
        f.Scust.setText("2");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.Scust.Text(), "0002");
        EXPECT_EQ(f.Text1.Text(), "BOB");
        EXPECT_EQ(f.Slist.ListCount(), 0);
        // F1 and F4 take the customer and the product their searches hand back.
        s().Forms["CustSrch"] = [](vezo::State& st) { st.PickedCode = "0001"; };
        s().Forms["ProdSrch"] = [](vezo::State& st) { st.PickedProd = "0002"; };
        d.press(forms::vbKeyF1);
        EXPECT_EQ(f.Text1.Text(), "ALICE");
        EXPECT_EQ(f.Slist.ListCount(), 1);
        EXPECT_EQ(f.ActiveControl(), &f.Sprod);
        d.press(forms::vbKeyF4);
        EXPECT_EQ(f.Sprod.Text(), "0002");
        EXPECT_EQ(f.ActiveControl(), &f.Sqty);
        // No closing while a save runs; Esc with lines asks first.
        s().Busy = 1;
        d.close(f);
        EXPECT_TRUE(f.Loaded());
        s().Busy = 0;
        Enter(f, "2", "1");
        // Enter at the question answers No: the lines stay.
        d.answerEnter("Forget Changes?");
        d.press(forms::vbKeyEscape);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(forms::testing::QuestionsNotNoByDefault(d, {"Forget Changes?"}),
                  std::vector<std::string>{});
    });
    EXPECT_EQ(Files(), before);
}

TEST_F(SalesTest, NameSearchDateColoursAndTheOrderOfTheLines) {
    for (const char* keep : {"0", "1"}) {
        SCOPED_TRACE(keep);
        s().cfg.Config2.SetKeepEntryOrder(keep);
        Play([&](vezo::Sales& f) {
            // A date of another week is taken, shown red on green.
            d.type(f.Sdate, "02-09-2024");
            d.press(forms::vbKeyReturn);
            EXPECT_EQ(f.Sdate.BackColor(), 0x00FF00u);
            EXPECT_EQ(f.Sday.Caption(), "Monday");
            // Two names begin with "C": the list shows them and a tick picks one.
            d.type(f.Text1, "C");
            ASSERT_TRUE(f.List1.Visible());
            ASSERT_EQ(f.List1.ListCount(), 2);
            d.select(f.List1, 1);
            EXPECT_EQ(f.Scust.Text(), "0009");
            EXPECT_FALSE(f.List1.Visible());
            EXPECT_EQ(f.ActiveControl(), &f.Sprod);
            // A single match fills the code and moves on to the product.
            d.focus(f.Text1);
            f.Text1.setText("");
            d.type(f.Text1, "B");
            EXPECT_EQ(f.Scust.Text(), "0002");
            EXPECT_EQ(f.Text1.Text(), "BOB");
            EXPECT_EQ(f.ActiveControl(), &f.Sprod);
            Enter(f, "2", "1");
            Enter(f, "1", "1");
            ASSERT_EQ(f.Slist.ListCount(), 2);
            EXPECT_EQ(f.Slist.List(0).substr(0, 4), std::string(keep) == "1" ? "0002" : "0001");
            EXPECT_EQ(f.Label3.Caption(), "Item  3  of  3");
        });
    }
}

TEST_F(SalesTest, TheDeliveryDocketIsHandedTheSaleWhenItsFormExists) {
    std::string picked, date, name;
    bool closed = false;
    s().Forms["DelivDkt"] = [&](vezo::State& st) {
        picked = st.PickedCode;
        date = st.PickedProd;
        closed = st.core.DbHandle[1] == nullptr;
        if (auto* f = dynamic_cast<vezo::Sales*>(st.core.Rt.form("Sales"))) name = f->Text1.Text();
    };
    Play([&](vezo::Sales& f) {
        d.check(f.Check1[0]);
        Open(f, "2");
        Enter(f, "1", "1");
        Save();
        EXPECT_EQ(f.Sdate.Text(), "12-09-2024");
        EXPECT_EQ(f.Scust.Text(), "0004");  // and on to the next customer
        EXPECT_NE(s().core.DbHandle[4], nullptr);
    });
    EXPECT_EQ(picked, "From Sales");
    EXPECT_EQ(date, "12-09-2024");
    EXPECT_EQ(name, "BOB");
    EXPECT_TRUE(closed);
}

// A file write refused at each write of a sale in turn (the customer's day taken back and
// written again, with docket and order number): the save tells which table (or the lock file)
// it could not write, never "Information Saved!", and every file is as it was before the save.
TEST_F(SalesTest, AWriteRefusedAtAnyPointStopsTheSaveAndIsTold) {
    const std::filesystem::path folder = dir();
    const auto start = fixture::WriteFaults::Snapshot(folder);
    int points = 0;
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        fixture::WriteFaults::Restore(folder, start);
        std::string told;
        Play([&](vezo::Sales& f) {
            Open(f, "1");
            d.type(f.Text2[1], "100");
            d.type(f.Text2[2], "PO-77");
            Enter(f, "2", "3");
            d.answer(forms::vbOK);
            const std::size_t shown = d.messages().size();
            fixture::WriteFaults::Arm(n);
            d.press(forms::vbKeyF2);
            fixture::WriteFaults::Disarm();
            ASSERT_EQ(d.messages().size(), shown + 1);
            told = d.messages().back().prompt;
        });
        if (!fixture::WriteFaults::Fired()) {
            EXPECT_EQ(told, "Information Saved!");
            break;
        }
        ++points;
        EXPECT_TRUE(told.rfind("Could not write ", 0) == 0 || told.rfind("Could Not Open ", 0) == 0)
            << told;
        // Every file is as it was before the save.
        EXPECT_EQ(fixture::WriteFaults::Changed(fixture::WriteFaults::Snapshot(folder), start), "")
            << told;
    }
    EXPECT_GT(points, 10);
}

// A customer whose record holds a zero byte is not taken for one not on file: the lookup says
// that the record is damaged and where, and nothing is saved.
TEST_F(SalesTest, ADamagedCustomerRecordIsNamedNotMissing) {
    {
        std::fstream f(dir() + "customer.dbf", std::ios::in | std::ios::out | std::ios::binary);
        unsigned char h[12];
        f.read(reinterpret_cast<char*>(h), 12);
        f.seekp((h[8] | h[9] << 8) + 3 * (h[10] | h[11] << 8) + 7);  // inside 0004's name
        f.put('\0');
    }
    const std::string before = Files();
    Play([&](vezo::Sales& f) {
        d.answer(forms::vbOK,
                 "Customer 0004 cannot be read: " + dir() +
                     "customer.dbf: record 4 is damaged (it holds zero bytes). Nothing "
                     "is saved under its code until the record is mended: ReBuild "
                     "Indexes from Supervisor Module!");
        Open(f, "4");
        EXPECT_EQ(f.Slist.ListCount(), 0);
    });
    EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
    EXPECT_EQ(Files(), before);
}

// Another PC changes the customer's delivery after this PC showed it: this PC's save writes
// nothing, says so and shows what is stored, the books being those of the other change alone;
// the clerk's line typed again is then saved over it, the books ending as when the two saves
// come one after the other.
TEST_F(SalesTest, ADeliveryChangedOnAnotherPcIsNotWrittenOver) {
    Table("corder",
          {fixture::Rec(
              72, {{2, "00010001"}, {10, std::string(18, ' ') + "  3"}, {31, "0"}, {69, "3"}})});
    for (const char* t : {"custdet", "credit", "contract", "stockman"}) Table(t);
    Put("Week.dat", "62024090620240912       ");
    Put("cartgst.dat", "10  20240101        ");
    // The hand-held's file of truck 3 for 12 September: three more bottles of milk for Alice.
    os::testing::TempFolder xfer{"hh"};
    auto handheld = [&](OtherPc& pc) {
        xfer.put("S0324I12.odb", shared::HhFileBytes({shared::SalesFields(1, 1, 3)}, 3));
        std::string name = "cartgst.dat";
        shared::OpenFixedFile(pc.s.core, name, shared::kCartGstFileNo, 20);
        vezo::HhRun run;
        run.XferDir = xfer.path();
        shared::UpdateLock lock(dir());
        EXPECT_EQ(vezo::ImportData(pc.s, run), "");
        ASSERT_TRUE(shared::CommitSave(lock, pc.s.core.Rt));
    };
    auto saveOn = [](OtherPc& pc, const std::string& code,
                     const std::function<void(forms::Driver&, vezo::Sales&)>& change) {
        SalesOn(pc, [&](vezo::Sales& f) {
            OpenOn(pc.d, f, code);
            change(pc.d, f);
            pc.d.answer(forms::vbOK, "Information Saved!");
            pc.d.press(forms::vbKeyF2);
        });
    };
    struct Case {
        const char* name;
        const char* cust;
        std::function<void(OtherPc&)> other;
        std::vector<std::string> shown;  // after the refusal
        std::string docket;
    };
    const std::vector<Case> cases = {
        {"another clerk's quantity",
         "0001",
         [&](OtherPc& pc) {
             saveOn(pc, "1", [](forms::Driver& dr, vezo::Sales& f) {
                 dr.select(f.Slist, 0);
                 dr.type(f.Sqty, "4");
                 dr.press(forms::vbKeyReturn);
             });
         },
         {"0001 4"},
         ""},
        {"another clerk emptied the day",
         "0001",
         [&](OtherPc& pc) {
             saveOn(pc, "1", [](forms::Driver& dr, vezo::Sales& f) { dr.click(f.Command8); });
         },
         {},
         ""},
        {"another clerk's docket number",
         "0001",
         [&](OtherPc& pc) {
             saveOn(pc, "1", [](forms::Driver& dr, vezo::Sales& f) { dr.type(f.Text2[1], "200"); });
         },
         {"0001 2"},
         "200"},
        {"another clerk's line on a day shown empty",
         "0002",
         [&](OtherPc& pc) {
             saveOn(pc, "2", [](forms::Driver& dr, vezo::Sales& f) { EnterOn(dr, f, "1", "1"); });
         },
         {"0001 1"},
         ""},
        {"standing orders posted for the day",
         "0001",
         [](OtherPc& pc) {
             pc.d.onModal<vezo::PostOrd>("PostOrd", [&](vezo::PostOrd& f) {
                 pc.d.check(f.Check1[6]);
                 pc.d.answer(forms::vbOK, "Orders Posted");
                 pc.d.click(f.Command1);
             });
             ASSERT_TRUE(pc.s.OpenForm("PostOrd"));
         },
         {"0001 5"},
         ""},
        {"the hand-held import", "0001", handheld, {"0001 5"}, ""},
    };
    const auto start = fixture::WriteFaults::Snapshot(dir_);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The control: the other change alone, then this PC's save after it.
        fixture::WriteFaults::Restore(dir_, start);
        {
            OtherPc pc(dir(), clock_);
            k.other(pc);
            EXPECT_EQ(pc.d.runtime().pendingAnswers(), 0u);
        }
        const auto theirs = Books();
        Play([&](vezo::Sales& f) {
            Open(f, k.cust);
            Enter(f, "2", "5");
            Save();
        });
        const auto serial = Books();

        fixture::WriteFaults::Restore(dir_, start);
        Play([&](vezo::Sales& f) {
            Open(f, k.cust);
            Enter(f, "2", "5");
            {
                OtherPc pc(dir(), clock_);
                k.other(pc);
            }
            d.answer(forms::vbOK,
                     shared::ChangedMeanwhileText("the sales of customer " + std::string(k.cust) +
                                                  " on 12-09-2024, truck 3"));
            d.press(forms::vbKeyF2);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            EXPECT_EQ(Listed(f), k.shown);
            EXPECT_EQ(f.Text2[1].Text(), k.docket);
            // The balance shown is the one stored now, with the other PC's sale in it.
            EXPECT_EQ(f.Label2.Caption().substr(0, f.Label2.Caption().find('\r')),
                      "Balance $" + Balance(k.cust));
            EXPECT_EQ(Books(), theirs);
            Enter(f, "2", "5");
            Save();
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        });
        EXPECT_EQ(Books(), serial);
    }
}

// A list loaded for one day and saved on another (only the date changed) replaces recorded lines
// of that day only when the user says so, No (Enter) saving nothing; onto a day with nothing
// recorded it is saved without a question. The books end as when the clerk loads that day and
// types the list there.
// A product deleted on another PC while a sale of it waits for its save: the save is refused with
// "Product does not exist!" and writes nothing; without that line the sale saves.
TEST_F(SalesTest, AProductDeletedOnAnotherPcMeanwhileIsNotSold) {
    std::vector<std::string> products = Records("product", "CODE");
    products.push_back(fixture::Rec(85, {{2, "0003"},
                                         {6, "0100"},
                                         {10, "CREAM"},
                                         {37, "0.60"},
                                         {41, "     0"},
                                         {47, "000000"},
                                         {53, "0"},
                                         {54, "0"}}));
    Table("product", products);
    Prices({fixture::Rec(98, {{2, "0003"}, {6, "20240101"}, {14, "10.00"}, {27, "  3.0000"}})});
    Table("prodgrp", {fixture::Rec(31, {{2, "0100"}, {6, "DAIRY"}})});
    Table("purchase");
    const std::string before = Files();
    Play([&](vezo::Sales& f) {
        Open(f, "2");
        Enter(f, "1", "2");
        Enter(f, "3", "1");
        ASSERT_EQ(Listed(f), (std::vector<std::string>{"0001 2", "0003 1"}));
        fixture::DeleteProductOnSecondPc(s(), "0003");
        const std::string deleted = Files();
        d.answer(forms::vbOK, "Product does not exist!");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        EXPECT_EQ(Files(), deleted);
        d.select(f.Slist, 1);
        d.click(f.Command6);
        Save();
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
    });
    EXPECT_NE(Files(), before);
    std::vector<std::string> bob;
    for (const std::string& r : Records("invprod", "CCODE"))
        if (FieldAt(r, 2, 4) == "0002") bob.push_back(FieldAt(r, 14, 4) + FieldAt(r, 36, 3));
    EXPECT_EQ(bob, (std::vector<std::string>{"0001  2"}));
    EXPECT_EQ(Balance("0002"), "4.40");
}

TEST_F(SalesTest, AListSavedOnAnotherDayAsksBeforeReplacingItsLines) {
    // Alice: bread 5 on Wednesday 11 (truck 3), milk 2 on Thursday 12 (truck 3), bread 5 on
    // Thursday on truck 4.
    Table("invprod", {Line("0001", "  2", " 3"), Line("0002", "  5", " 4"),
                      fixture::Rec(68, {{2, "000120240906"},
                                        {14, "0002"},
                                        {33, "  5"},
                                        {39, " 0.011"},
                                        {46, "1"},
                                        {47, " 3"},
                                        {63, "D 0.00"}})});
    const std::string question =
        "Customer 0001 has lines recorded on 12-09-2024, truck 3: 0001 MILK 2.  This list was "
        "loaded for 11-09-2024.  Replace the lines of 12-09-2024 with this list?";
    struct Case {
        const char* name;
        const char* loaded;                         // the day loaded
        const char* saved;                          // the day typed before F2
        int answer;                                 // -1: no question; 0: Enter
        std::function<void(vezo::Sales&)> control;  // the same list typed on the day saved
    };
    const std::vector<Case> cases = {
        {"Enter", "11-09-2024", "12-09-2024", 0, nullptr},
        {"No", "11-09-2024", "12-09-2024", forms::vbNo, nullptr},
        {"Yes", "11-09-2024", "12-09-2024", forms::vbYes,
         [this](vezo::Sales& f) {
             d.click(f.Command8);
             Enter(f, "2", "5");
         }},
        {"onto a day with nothing recorded", "12-09-2024", "10-09-2024", -1,
         [this](vezo::Sales& f) {
             d.type(f.Struck, "3");  // Alice has no round that day
             d.press(forms::vbKeyTab);
             Enter(f, "1", "2");
         }},
    };
    const auto start = fixture::WriteFaults::Snapshot(dir_);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> control;
        if (k.control) {
            fixture::WriteFaults::Restore(dir_, start);
            Play([&](vezo::Sales& f) {
                Open(f, "1", k.saved);
                k.control(f);
                Save();
            });
            control = Books();
        }
        fixture::WriteFaults::Restore(dir_, start);
        const std::string before = Files();
        Play([&](vezo::Sales& f) {
            Open(f, "1", k.loaded);
            d.type(f.Sdate, k.saved);
            if (k.answer == 0)
                d.answerEnter(question);
            else if (k.answer > 0)
                d.answer(k.answer, question);
            if (k.control) d.answer(forms::vbOK, "Information Saved!");
            d.press(forms::vbKeyF2);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        });
        if (k.control)
            EXPECT_EQ(Books(), control);
        else
            EXPECT_EQ(Files(), before);
    }
}

// "All Sales to Truck" stands for every customer until a truck is typed into the truck box and
// the box left; a save, also one from the box itself, and passing through the truck box keep it.
TEST_F(SalesTest, AllSalesToTruckStandsUntilATruckIsTyped) {
    struct Case {
        const char* name;
        std::function<void(vezo::Sales&)> steps;  // with Bob's list typed
        const char* allSales;                     // after the save
        const char* nextTruck;                    // Dave's truck when loaded
    };
    const std::vector<Case> cases = {
        {"F2 in its own box",
         [this](vezo::Sales& f) {
             d.type(f.Text2[0], "5");
             d.press(forms::vbKeyF2);
         },
         " 5", " 5"},
        {"passing through the truck box",
         [this](vezo::Sales& f) {
             d.type(f.Text2[0], "5");
             d.press(forms::vbKeyTab, forms::vbShiftMask);
             ASSERT_EQ(f.ActiveControl(), &f.Struck);
             d.press(forms::vbKeyTab);
             d.press(forms::vbKeyF2);
         },
         " 5", " 5"},
        {"a truck typed and left",
         [this](vezo::Sales& f) {
             d.type(f.Text2[0], "5");
             d.press(forms::vbKeyTab, forms::vbShiftMask);
             d.type(f.Struck, "2");
             d.press(forms::vbKeyTab);
             d.press(forms::vbKeyF2);
         },
         " 0", " 4"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Table("invprod");
        Play([&](vezo::Sales& f) {
            Open(f, "2");
            Enter(f, "2", "1");
            d.answer(forms::vbOK, "Information Saved!");
            k.steps(f);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            EXPECT_EQ(f.Text2[0].Text(), k.allSales);
            ASSERT_EQ(f.Scust.Text(), "0004");
            d.press(forms::vbKeyReturn);
            EXPECT_EQ(f.Struck.Text(), k.nextTruck);
        });
    }
}

// A line left in the product and quantity boxes when the truck box is left goes with the list;
// F2 then saves it, the books ending as when the truck was given before the line was typed.
// An F2 that only took the list to another truck says so and saves nothing.
TEST_F(SalesTest, ALineInTheEntryBoxesGoesWithTheListWhenTheTruckIsLeft) {
    const std::string moved =
        "The lines typed now go to truck 5, with its own lines.  Nothing was saved: check the "
        "list and save again.";
    struct Case {
        const char* name;
        const char* truck;
        bool byF2;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the same truck", "3", false, {"0001 2", "0002 4"}},
        {"another truck", "5", false, {"0002 4"}},
        {"another truck by F2", "5", true, {"0002 4"}},
    };
    const auto start = fixture::WriteFaults::Snapshot(dir_);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fixture::WriteFaults::Restore(dir_, start);
        Play([&](vezo::Sales& f) {
            Open(f, "1");
            d.type(f.Struck, k.truck);
            d.press(forms::vbKeyTab);
            Enter(f, "2", "4");
            Save();
        });
        const auto control = Books();
        fixture::WriteFaults::Restore(dir_, start);
        Play([&](vezo::Sales& f) {
            Open(f, "1");
            d.type(f.Sprod, "2");
            d.press(forms::vbKeyReturn);
            d.type(f.Sqty, "4");
            d.type(f.Struck, k.truck);
            if (k.byF2) {
                d.answer(forms::vbOK, moved);
                d.press(forms::vbKeyF2);
            } else {
                d.press(forms::vbKeyTab);
            }
            EXPECT_EQ(Listed(f), k.shown);
            Save();
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        });
        EXPECT_EQ(Books(), control);
    }
}

// After a save the list holds no customer's lines: the code of the customer saved, typed again
// and saved by F2 from its box, loads that customer's day (the lines just saved) and saves
// nothing, never the empty list over them.
TEST_F(SalesTest, TheCustomerSavedTypedAgainLoadsNotAnEmptyList) {
    Play([&](vezo::Sales& f) {
        Open(f, "1");
        Enter(f, "2", "3");
        Save();
        ASSERT_EQ(f.ActiveControl(), &f.Scust);
        const std::string saved = Books()[0];
        f.Scust.setText("1");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(Listed(f), (std::vector<std::string>{"0001 2", "0002 3"}));
        EXPECT_EQ(Books()[0], saved);
    });
}

// A docket number carried on from the last customer ("Show Default Docket No.") is no number
// typed: lines typed taken to a truck with a recorded docket number show that number and save it.
// A docket number another delivery holds is asked about with no lock held: while the question
// waits another PC saves a sale (it takes the lock); No then saves nothing of this PC's, Yes saves
// it. A number another PC takes after this PC found it free is asked about, not saved unseen.
TEST_F(SalesTest, AUsedDocketNumberIsAskedAboutWithNoLockHeld) {
    const std::string asked = "Docket No entered has been used! Proceed?";
    auto otherSaves = [&](const std::string& docket) {
        OtherPc pc2(dir(), core().Clock);
        SalesOn(pc2, [&](vezo::Sales& g) {
            OpenOn(pc2.d, g, "2");
            EnterOn(pc2.d, g, "2", "3");
            g.Text2[1].setText(docket);
            pc2.d.answer(forms::vbOK, "Information Saved!");
            pc2.d.press(forms::vbKeyF2);
        });
    };
    auto dayOf = [&](const std::string& code) {
        for (const auto& r : Records("invprod", "CCODE"))
            if (FieldAt(r, 2, 4) == code && FieldAt(r, 14, 4) == "0002") return FieldAt(r, 18, 21);
        return std::string();
    };
    for (const int answer : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer == forms::vbYes ? "Yes" : "No");
        SetUp();
        const std::string control = dayOf("0001");
        Play([&](vezo::Sales& f) {
            Open(f, "1");
            Enter(f, "2", "4");
            f.Text2[1].setText("555");
            d.answerAfter(answer, asked, [&] { otherSaves("556"); });
            if (answer == forms::vbYes) d.answer(forms::vbOK, "Information Saved!");
            d.click(f.Command5);
            // Closing after the save: the form shows the next customer, and leaving it asks.
            if (answer == forms::vbYes) d.answer(forms::vbYes, "Forget Changes?");
        });
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        EXPECT_NE(dayOf("0002"), "");  // the other PC's sale went through while this PC asked
        if (answer == forms::vbNo)
            EXPECT_EQ(dayOf("0001"), control);
        else
            EXPECT_NE(dayOf("0001"), control);
    }
    // Free when typed, taken by the other PC before this one saves: asked, No saves nothing.
    SetUp();
    const std::string control = dayOf("0001");
    Play([&](vezo::Sales& f) {
        Open(f, "1");
        Enter(f, "2", "4");
        f.Text2[1].setText("777");
        otherSaves("777");
        d.answer(forms::vbNo, asked);
        d.click(f.Command5);
    });
    EXPECT_EQ(dayOf("0001"), control);
}

TEST_F(SalesTest, ACarriedDocketNumberNeverReplacesARecordedOne) {
    Table("docketno", {fixture::Rec(25, {{2, "0001"}, {6, "20240912"}, {14, " 5"}, {16, "556"}})});
    Play([&](vezo::Sales& f) {
        d.check(f.Check1[1]);
        d.type(f.Text2[1], "100");
        Open(f, "1");
        ASSERT_EQ(f.Text2[1].Text(), "101");
        Enter(f, "2", "1");
        d.type(f.Struck, "5");
        d.press(forms::vbKeyTab);
        EXPECT_EQ(f.Text2[1].Text(), "556");
        Save();
    });
    const auto dockets = Records("docketno", "CODE");
    ASSERT_EQ(dockets.size(), 1u);
    EXPECT_EQ(dockets[0].substr(0, 25), " 000120240912 5556       ");
}

}  // namespace
