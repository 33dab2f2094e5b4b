// The delivery docket run through the form: the report's header lines, the walk in the
// weekday's delivery order with the range, round, suspension, marked, order-number and location
// tests, copies and the docket-twice flag, two per page, the standing orders' fortnight week and
// date limit, both order sources, a stop in the middle of the run, F1 while busy, the daily
// sales' hand-off, and the dockets printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "TruckFixture.h"
#include "platform/forms/Runtime.h"
#include "platform/print/Printer.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "vezo/deliveries/DelivDkt.h"

namespace {

using namespace trucks;
namespace cu = shared::schema::customer;

// A customer delivered on Monday (day 4) on round at drop position drop.
std::string Cust(const std::string& code, const std::string& name, const std::string& round,
                 const std::string& drop,
                 std::initializer_list<std::pair<int, std::string>> at = {}) {
    std::string r = Customer(code, name);
    shared::PutField(r, cu::ROUNDNO(4), round);
    shared::PutField(r, cu::DROPPOS(4), drop);
    shared::PutField(r, cu::INVPERIOD, "1");
    for (const auto& [col, text] : at)
        shared::PutField(r, col, static_cast<int>(text.size()), text);
    return r;
}

std::string Order(const std::string& cust, const std::string& prod, int qty,
                  const std::string& week) {
    namespace co = shared::schema::corder;
    std::string r(co::kWidth, ' ');
    shared::PutField(r, co::CUSTCODE, cust);
    shared::PutField(r, co::PRODCODE, prod);
    for (int d = 1; d <= 7; ++d)
        shared::PutField(r, co::STDQTY(d), shared::IntPadLeft(std::to_string(qty), 3));
    shared::PutField(r, co::WEEKCODE, week);
    return r;
}

std::string Prelim(const std::string& cust, const std::string& prod, int qty) {
    namespace pl = shared::schema::prelim;
    std::string r(pl::kWidth, ' ');
    shared::PutField(r, pl::CUSTCODE, cust);
    shared::PutField(r, pl::DATE, "20240909");
    shared::PutField(r, pl::ROUND, " 1");
    shared::PutField(r, pl::PRODCODE, prod);
    shared::PutField(r, pl::PRELIMQTY, shared::IntPadLeft(std::to_string(qty), 3));
    return r;
}

class DocketRun : public trucks::Folder {
  protected:
    void SetUp() override {
        trucks::Folder::SetUp();
        core().WeekParity = 1;
        for (const char* t :
             {"custdet", "discount", "cpayment", "credit", "adjust", "weekend", "prelim",
              "cmessage", "creditor", "prodgrp", "comments", "corder", "ordernum"})
            Table(t);
        // Round 1 in drop order: 0002, 00AB, 0001; round 2: 0003.
        Table("customer",
              {Cust("0001", "CORNER STORE", " 1", "   3"), Cust("0002", "HILL CAFE", " 1", "   1"),
               Cust("0003", "RIVER DELI", " 2", "   1"), Cust("00AB", "BAY KIOSK", " 1", "   2")});
        Table("invprod", {Sale("0001", "20240906", "0100", " 1", 4, 5),
                          Sale("0002", "20240906", "0100", " 1", 4, 6),
                          Sale("0003", "20240906", "0100", " 2", 4, 7),
                          Sale("00AB", "20240906", "0100", " 1", 4, 8)});
        s().cfg.Config1.SetFirmPhone("03 5555 1234");
        s().cfg.Config2.SetFirmAbn("12345678901");
    }
    // Fills the form for Monday 9 September, round, codes from..to, then plays more and runs.
    void Produce(const std::string& round, const std::string& from, const std::string& to,
                 std::function<void(vezo::DelivDkt&)> more = {},
                 const std::string& date = "09-09-2024", bool refused = false) {
        d.onModal<vezo::DelivDkt>("DelivDkt", [&](vezo::DelivDkt& f) {
            d.type(f.Text1, round);
            if (round.empty()) f.Text1.setText("");
            d.type(f.Text5, from);
            d.type(f.Text6, to);
            d.type(f.Text4, date);
            d.type(f.Text7[0], "30");
            if (more) more(f);
            d.click(f.Command1);
            EXPECT_EQ(s().Busy, 0);
            EXPECT_FALSE(f.Label5.Visible());
            if (!refused) {
                EXPECT_EQ(f.ActiveControl(), &f.Command2);
            }
            d.click(f.Command3);
        });
        ASSERT_TRUE(s().OpenForm("DelivDkt"));
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        std::istringstream in(Get("report43AB.fil"));
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    // The dockets written: the customer name of each head, and each page break.
    std::vector<std::string> Dockets() {
        std::vector<std::string> out;
        for (const std::string& l : Lines()) {
            if (l.rfind("^b# 8", 0) == 0) out.push_back(shared::RTrim(l.substr(5)));
            if (l.rfind("NeNewPage", 0) == 0) out.push_back(l);
        }
        return out;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const std::string& n : Dockets())
            if (n.rfind("NeNewPage", 0) != 0) out.push_back(n);
        return out;
    }
};

using Names_ = std::vector<std::string>;

TEST_F(DocketRun, HeaderLines) {
    Produce("1", "0000", "0000");
    const auto l = Lines();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], " 9 84  330 35 7 4510 5510 6710");
    EXPECT_EQ(l[1], "ABN 12345678901   ");
    EXPECT_EQ(l[2], " Delivery Docket for Mon  09-09-2024.");
    EXPECT_EQ(l[3], "Telephone 03 5555 1234  ");
    EXPECT_TRUE(std::filesystem::exists(dir() + "report43AB.idx"));
}

TEST_F(DocketRun, LayoutLineByOptions) {
    auto with = [](std::initializer_list<int> on) {
        vezo::DocketOptions r;
        for (int i : on) r.Check[static_cast<std::size_t>(i)] = 1;
        return r;
    };
    namespace dkt = vezo::dkt;
    struct Case {
        vezo::DocketOptions o;
        int font, ext;
        std::string line;
    } cases[] = {
        {with({dkt::QtyFirst, dkt::Crates}), 9, 0, " 9 90  6 3 10 8 2030 5110 6110 7110"},
        {with({dkt::QtyFirst}), 10, 0, "10 80  6 7 1725 4510 5510 6510"},
        {with({dkt::Crates}), 11, 0, "11 80  330 35 3 39 8 5010 6010 7110"},
        {with({dkt::Crates, dkt::ProductCode}), 9, 6, " 9 90  312 1825 46 3 50 8 6110 7110 8210"},
        {with({dkt::Crates, dkt::ProductCode, dkt::Gtin}), 12, 0,
         "10100  3 6 1225 44 3 48 8 5810 6810 8314 "},
        {with({dkt::Crates, dkt::ProductCode}), 9, 0, " 9 84  3 6 1225 40 3 44 8 5510 6510 7610"},
        {with({dkt::Gtin}), 12, 0, "12 84  330 35 7 4510 5510 6710"},
        {with({dkt::ProductCode}), 9, 6, " 9 90  312 1825 46 7 5610 6610 7810"},
        {with({dkt::ProductCode, dkt::Gtin}), 9, 0, " 9 84  3 6 1225 40 7 5010 6010 7210"},
    };
    for (const Case& c : cases) EXPECT_EQ(vezo::DocketLayoutLine(c.o, c.font, c.ext), c.line);
}

// The walk: delivery order, codes as positions in it ("0000" at either end), the round, the
// suspended, marked and order-number tests.
TEST_F(DocketRun, WhoGetsADocket) {
    struct Case {
        const char* name;
        std::string round, from, to;
        std::function<void(vezo::DelivDkt&)> more;
        Names_ names;
    } cases[] = {
        {"round 1 all", "1", "0000", "0000", {}, {"HILL CAFE", "BAY KIOSK", "CORNER STORE"}},
        {"from a position", "1", "ab", "0000", {}, {"BAY KIOSK", "CORNER STORE"}},
        {"to a position", "1", "0000", "ab", {}, {"HILL CAFE", "BAY KIOSK"}},
        {"one customer", "1", "ab", "ab", {}, {"BAY KIOSK"}},
        {"every round",
         "",
         "0000",
         "0000",
         {},
         {"HILL CAFE", "BAY KIOSK", "CORNER STORE", "RIVER DELI"}},
        {"all in round over the range",
         "2",
         "0001",
         "0001",
         [&](vezo::DelivDkt& f) { d.check(f.Check1[3]); },
         {"RIVER DELI"}},
        {"round specific sales start at the top",
         "2",
         "0000",
         "0000",
         [&](vezo::DelivDkt& f) { d.check(f.Check1[9]); },
         {"RIVER DELI"}},
    };
    for (const Case& c : cases) {
        Produce(c.round, c.from, c.to, [&](vezo::DelivDkt& f) {
            for (int i : {3, 9}) d.check(f.Check1[i], 0);
            if (c.more) c.more(f);
        });
        EXPECT_EQ(Names(), c.names) << c.name;
    }
}

TEST_F(DocketRun, SuspendedMarkedAndOrderNumber) {
    Table("customer", {Cust("0001", "CORNER STORE", " 1", "   3", {{325, "2"}}),
                       Cust("0002", "HILL CAFE", " 1", "   1", {{352, "1"}}),
                       Cust("0003", "RIVER DELI", " 2", "   1"),
                       Cust("00AB", "BAY KIOSK", " 1", "   2", {{325, "2"}, {352, "1"}})});
    Produce("1", "0000", "0000");
    EXPECT_EQ(Names(), (Names_{"CORNER STORE"}));
    // Marked customers whatever the range start and suspension; the walk ends at the last code.
    Produce("1", "0001", "00AB", [&](vezo::DelivDkt& f) { d.check(f.Check1[7]); });
    EXPECT_EQ(Names(), (Names_{"BAY KIOSK"}));

    s().cfg.Config1.SetOrderNoLink("1");
    Table("ordernum", {" PO-1            0001 120240909    5.00" + std::string(25, ' ')});
    Produce("1", "0000", "0000", [&](vezo::DelivDkt& f) {
        d.check(f.Check1[7], 0);
        d.check(f.Check1[29]);
    });
    EXPECT_EQ(Names(), (Names_{"CORNER STORE"}));
}

// Contract customers of a contra account with its business details; a location, a round suffix
// and the BPAY reference from the creditor records.
TEST_F(DocketRun, ContractContraLocationSuffixAndBpay) {
    std::string contraRec = Cust("0009", "DAIRY CO-OP", " 9", "   9");
    shared::PutField(contraRec, 73, 14, "Contra Account");
    shared::PutField(contraRec, 98, 25, "  CO-OP TRADING");
    shared::PutField(contraRec, 123, 14, "99888777666");
    Table("customer", {Cust("0001", "CORNER STORE", " 1", "   1", {{274, "8"}, {323, "1"}}),
                       Cust("0002", "HILL CAFE", " 1", "   2", {{274, "9"}, {323, "2"}}),
                       Cust("00AB", "BAY KIOSK", " 1", "   3"), contraRec});
    Table("invprod", {Sale("0001", "20240906", "0100", " 1", 4, 5),
                      Sale("0002", "20240906", "0100", " 1", 4, 6),
                      Sale("00AB", "20240906", "0100", " 1", 4, 8)});
    s().ContraCodes[1] = "0009";
    Produce("1", "0000", "0000", [&](vezo::DelivDkt& f) {
        d.check(f.Check1[12]);
        d.check(f.Check1[26]);
        d.select(f.Combo3, 1);
    });
    EXPECT_EQ(Names(), (Names_{"CORNER STORE"}));
    EXPECT_EQ(Lines()[1], "ABN 99888777666   ");
    EXPECT_EQ(shared::RTrim(s().cfg.Config2.FirmAbn()),
              "12345678901");  // put back when the form closed
    Produce("1", "0000", "0000", [&](vezo::DelivDkt& f) {
        d.check(f.Check1[26], 0);
        d.select(f.Combo3, 0);
    });
    EXPECT_EQ(Names(), (Names_{"CORNER STORE", "HILL CAFE"}));
    EXPECT_EQ(Lines()[1], "ABN 12345678901   ");

    // Creditor records: 0001 at location 2 with suffix B, 0002 at location 1; 00AB has none.
    auto creditor = [](const std::string& code, char location, char suffix,
                       const std::string& bpay) {
        std::string r(shared::schema::creditor::kWidth, ' ');
        shared::PutField(r, 2, 4, code);
        r[356] = location;
        r[353] = suffix;
        shared::PutField(r, 317, 10, bpay);
        return r;
    };
    Table("creditor", {creditor("0001", '2', 'B', "55501"), creditor("0002", '1', ' ', "")});
    s().cfg.Config3.SetLocationsOn("1");
    s().cfg.Config3.SetRoundSuffixOn("1");
    Put("location.txt", shared::PadRight("NORTH DEPOT", 20) + shared::PadRight("SOUTH DEPOT", 20));
    struct Case {
        const char* name;
        std::function<void(vezo::DelivDkt&)> more;
        Names_ names;
    } cases[] = {
        {"location 2", [&](vezo::DelivDkt& f) { d.select(f.Combo1[1], 2); }, {"CORNER STORE"}},
        {"location 1", [&](vezo::DelivDkt& f) { d.select(f.Combo1[1], 1); }, {"HILL CAFE"}},
        {"suffix B",
         [&](vezo::DelivDkt& f) {
             d.check(f.Check1[35]);
             d.type(f.Text7[3], "b");
         },
         {"CORNER STORE"}},
        {"blank suffix",
         [&](vezo::DelivDkt& f) {
             d.check(f.Check1[35]);
             d.type(f.Text7[3], " ");
         },
         {"HILL CAFE", "BAY KIOSK"}},
    };
    for (const Case& c : cases) {
        Produce("1", "0000", "0000", [&](vezo::DelivDkt& f) {
            d.check(f.Check1[12], 0);
            d.check(f.Check1[35], 0);
            c.more(f);
        });
        EXPECT_EQ(Names(), c.names) << c.name;
    }
    Produce("1", "0000", "0000", [&](vezo::DelivDkt& f) {
        d.check(f.Check1[35], 0);
        d.check(f.Check1[20]);
    });
    EXPECT_EQ(Lines()[1], "BPAY");
    EXPECT_NE(Get("report43AB.fil").find("^^^55501^"), std::string::npos);
}

// Copies 0 writes each docket once; the docket-twice flag with copies 2 gives three, each from
// page 1; two per page alternates.
TEST_F(DocketRun, CopiesAndTwoPerPage) {
    Table("customer", {Cust("0001", "CORNER STORE", " 1", "   1", {{324, "4"}}),
                       Cust("0002", "HILL CAFE", " 1", "   2")});
    Produce("1", "0000", "0000", [&](vezo::DelivDkt& f) { d.type(f.Text7[1], "0"); });
    EXPECT_EQ(Dockets(), (Names_{"CORNER STORE", "NeNewPage", "HILL CAFE", "NeNewPage"}));
    Produce("1", "0000", "0000", [&](vezo::DelivDkt& f) {
        d.type(f.Text7[1], "2");
        d.check(f.Check1[2]);
    });
    EXPECT_EQ(Dockets(),
              (Names_{"CORNER STORE", "NeNewPage2", "CORNER STORE", "NeNewPage", "CORNER STORE",
                      "NeNewPage2", "HILL CAFE", "NeNewPage", "HILL CAFE", "NeNewPage2"}));
    int pageOnes = 0;
    for (const std::string& l : Lines())
        if (l.rfind("# 1 Delivery Docket", 0) == 0 && l.find("Page 1") != std::string::npos)
            ++pageOnes;
    EXPECT_EQ(pageOnes, 5);
    // Blank lines fill the first docket of a sheet up to the docket's lines.
    const auto l = Lines();
    const auto at = std::find(l.begin(), l.end(), "NeNewPage2");
    ASSERT_NE(at, l.end());
    EXPECT_EQ(*(at - 1), "");
}

// Copies past what a printer run can want are refused by name, report 43 left as it was; at the
// most copies the run goes. Dockets that would take the report past the bound of what the viewer
// reads stop there and say so once, the report indexed.
TEST_F(DocketRun, CopiesAreBoundedAndTheDocketsStopAtTheViewersBound) {
    Produce("1", "0000", "0000");
    const std::string before = Get("report43AB.fil");
    for (const char* copies : {"100", "32767", "99999"}) {
        SCOPED_TRACE(copies);
        d.answer(vbOK, vezo::kTooManyCopies);
        d.onModal<vezo::DelivDkt>("DelivDkt", [&](vezo::DelivDkt& f) {
            d.type(f.Text1, "1");
            d.type(f.Text4, "09-09-2024");
            d.type(f.Text7[1], copies);
            d.click(f.Command1);
            EXPECT_EQ(f.ActiveControl(), &f.Text7[1]);
            EXPECT_EQ(s().Busy, 0);
            d.click(f.Command3);
        });
        ASSERT_TRUE(s().OpenForm("DelivDkt"));
        EXPECT_EQ(Get("report43AB.fil"), before);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    Produce("1", "0000", "0000", [&](vezo::DelivDkt& f) { d.type(f.Text7[1], "99"); });
    EXPECT_EQ(Names().size(), 3u * 99);

    // The bound lowered to 64 KB, which the 297 dockets pass: the run stops there and says so.
    const std::uint64_t most = std::uint64_t(64) << 10;
    s().Rep.Written = shared::ReportBound(most);
    d.answer(vbOK, shared::kReportCut);
    Produce("1", "0000", "0000", [&](vezo::DelivDkt& f) { d.type(f.Text7[1], "99"); });
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    const auto size = std::filesystem::file_size(dir() + "report43AB.fil");
    EXPECT_LE(size, most);
    EXPECT_GT(size, most - 1024);
    const Names_ names = Names();
    EXPECT_GT(names.size(), 3u * 50);
    EXPECT_LT(names.size(), 3u * 99);
    EXPECT_TRUE(std::filesystem::exists(dir() + "report43AB.idx"));
}

// Standing orders: next week and last week take the other fortnight week; the week after next
// is refused with report 43 left as it was.
TEST_F(DocketRun, StandingOrdersFortnightWeekAndLimit) {
    Table("corder", {Order("0001", "0100", 2, "1"), Order("0002", "0100", 3, "2")});
    auto orders = [&](vezo::DelivDkt& f) { d.check(f.Check1[11]); };
    struct Case {
        std::string date;
        Names_ names;
    } cases[] = {
        {"11-09-2024", {"CORNER STORE"}},
        {"16-09-2024", {"HILL CAFE"}},
        {"02-09-2024", {"HILL CAFE"}},
        {"26-08-2024", {"CORNER STORE"}},
    };
    for (const Case& c : cases) {
        // Every weekday on round 1.
        std::vector<std::string> custs;
        for (auto [code, name, drop] : {std::tuple{"0001", "CORNER STORE", "   1"},
                                        std::tuple{"0002", "HILL CAFE", "   2"}}) {
            std::string r = Cust(code, name, " 1", drop);
            for (int d = 1; d <= 7; ++d) {
                shared::PutField(r, cu::ROUNDNO(d), " 1");
                shared::PutField(r, cu::DROPPOS(d), drop);
            }
            custs.push_back(r);
        }
        Table("customer", custs);
        Produce("1", "0000", "0000", orders, c.date);
        EXPECT_EQ(Names(), c.names) << c.date;
    }
    const std::string before = Get("report43AB.fil");
    d.answer(vbOK, "You must specify a Valid Date!");
    Produce("1", "0000", "0000", orders, "23-09-2024", true);
    EXPECT_EQ(Get("report43AB.fil"), before);
}

// The form's close in the middle of the run stops it at the next customer: the file holds the
// first docket and is indexed.
TEST_F(DocketRun, AStopAtTheSecondCustomer) {
    d.onModal<vezo::DelivDkt>("DelivDkt", [&](vezo::DelivDkt& f) {
        d.type(f.Text1, "1");
        d.type(f.Text5, "0000");
        d.type(f.Text6, "0000");
        d.type(f.Text4, "09-09-2024");
        d.type(f.Text7[0], "30");
        d.atDoEvents(2, [&] { d.close(f); });
        d.click(f.Command1);
        EXPECT_EQ(s().Busy, 0);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("DelivDkt"));
    EXPECT_EQ(Names(), (Names_{"HILL CAFE"}));
    EXPECT_TRUE(std::filesystem::exists(dir() + "report43AB.idx"));
}

// Both sources ticked: the preliminary sales are written, and the standing orders' date limit
// still refuses the week after next.
TEST_F(DocketRun, BothOrderSourcesGivePreliminarySalesUnderTheOrderLimit) {
    Table("corder", {Order("0001", "0100", 2, " ")});
    Table("prelim", {Prelim("0002", "0100", 3)});
    auto both = [&](vezo::DelivDkt& f) {
        d.check(f.Check1[11]);
        d.check(f.Check1[14]);
    };
    Produce("1", "0000", "0000", both);
    EXPECT_EQ(Names(), (Names_{"HILL CAFE"}));
    const std::string before = Get("report43AB.fil");
    d.answer(vbOK, "You must specify a Valid Date!");
    Produce("1", "0000", "0000", both, "23-09-2024", true);
    EXPECT_EQ(Get("report43AB.fil"), before);
}

// F1 while the run is busy opens no search (it would move the customer table under the walk);
// idle it does.
TEST_F(DocketRun, F1WhileBusyDoesNothing) {
    int searches = 0;
    s().Forms["CustSrch"] = [&](vezo::State&) { ++searches; };
    d.onModal<vezo::DelivDkt>("DelivDkt", [&](vezo::DelivDkt& f) {
        d.type(f.Text1, "1");
        d.type(f.Text5, "0000");
        d.type(f.Text6, "0000");
        d.type(f.Text4, "09-09-2024");
        bool pressed = false;
        d.atDoEvents(1, [&] {
            EXPECT_EQ(s().Busy, 1);
            d.press(forms::vbKeyF1);
            pressed = true;
        });
        d.click(f.Command1);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(searches, 0);
        d.press(forms::vbKeyF1);
        EXPECT_EQ(searches, 1);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("DelivDkt"));
    EXPECT_EQ(Names(), (Names_{"HILL CAFE", "BAY KIOSK", "CORNER STORE"}));
}

// "Print Delivery Docket" of the daily sales: the form opens on the sale's customer, date and
// round, and the run writes that customer's docket alone.
TEST_F(DocketRun, TheDailySalesHandOffThenProduce) {
    trucks::SalesStub sales(core().Rt);
    sales.Text1.setText("BAY KIOSK");
    sales.Scust.setText("00AB");
    sales.Struck.setText(" 1");
    d.onModal("Sales", [&](forms::Form&) {
        s().PickedCode = "From Sales";
        s().PickedProd = "09-09-2024";
        d.onModal<vezo::DelivDkt>("DelivDkt", [&](vezo::DelivDkt& f) {
            d.click(f.Command1);
            EXPECT_EQ(f.ActiveControl(), &f.Command2);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("DelivDkt"));
        sales.Unload();
    });
    sales.Show(forms::vbModal);
    EXPECT_EQ(Names(), (Names_{"BAY KIOSK"}));
    EXPECT_EQ(Lines()[2], " Delivery Docket for Mon  09-09-2024.");
}

// The dockets printed through the print dialog on the recording printer: BPAY heads with the
// logo, the biller code and each customer's reference, the product line's columns in order, and
// two dockets a sheet.
TEST_F(DocketRun, PrintedTwoASheetWithBpayHeads) {
    Put("bpay.jpg", "jpg");
    s().cfg.Config1.SetFirmName("VIDI DAIRY");
    s().cfg.Config3.SetBpayBiller("1234567");
    auto creditor = [](const std::string& code, const std::string& bpay) {
        std::string r(shared::schema::creditor::kWidth, ' ');
        shared::PutField(r, 2, 4, code);
        shared::PutField(r, 317, 10, bpay);
        return r;
    };
    Table("creditor", {creditor("0002", "55502"), creditor("00AB", "55577")});
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::DelivDkt>("DelivDkt", [&](vezo::DelivDkt& f) {
        d.type(f.Text1, "1");
        d.type(f.Text5, "0002");
        d.type(f.Text6, "00AB");
        d.type(f.Text4, "09-09-2024");
        for (int i : {2, 4, 20}) d.check(f.Check1[i]);
        d.click(f.Command1);
        d.click(f.Option2);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("DelivDkt"));
    auto& p = Printer(0);
    ASSERT_EQ(p.JobsEnded(), 1);
    EXPECT_EQ(p.PagesOfJob(1), 1);
    std::vector<std::string> logos;
    for (const print::Op& op : p.Ops())
        if (op.kind == print::Op::Kind::Picture) logos.push_back(op.text);
    EXPECT_EQ(logos.size(), 2u);
    // Each head: the firm, the biller code and the customer's reference; then the docket.
    const std::string page = p.PageText(1);
    std::size_t at = 0;
    for (const char* text : {"VIDI DAIRY", "1234567", "55502", "HILL CAFE", "VIDI DAIRY", "1234567",
                             "55577", "BAY KIOSK"}) {
        at = page.find(text, at);
        ASSERT_NE(at, std::string::npos) << text << "\n" << page;
    }
    // The product line: code, description and quantity left to right on one line.
    std::vector<const print::Op*> line;
    for (const print::Op& op : p.Ops())
        if (op.kind == print::Op::Kind::Text && shared::Trim(op.text) == "0100")
            line.push_back(&op);
    ASSERT_EQ(line.size(), 2u) << page;
    EXPECT_GT(line[1]->y, line[0]->y);  // the second docket below the first, on the same sheet
    std::vector<std::pair<double, std::string>> cells;
    for (const print::Op& op : p.Ops())
        if (op.kind == print::Op::Kind::Text && op.y == line[0]->y &&
            !shared::Trim(op.text).empty())
            cells.emplace_back(op.x, shared::Trim(op.text));
    std::sort(cells.begin(), cells.end());
    std::vector<std::string> texts;
    for (const auto& c : cells) texts.push_back(c.second);
    EXPECT_EQ(texts, (std::vector<std::string>{"0100", "FULL CREAM 2L", "6"})) << page;
}

}  // namespace
