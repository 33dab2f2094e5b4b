// The invoice run over a small customer table with the documents recorded: who is due by the
// options, the code and round bounds both ways, single-customer runs, activity windows,
// the run's periods, the checks before report 1 is opened, and Exit during the walk.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/os/FileOps.h"
#include "shared/text/DateHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/Invoice.h"
#include "vezo/invoices/tests/InvFixture.h"

namespace {

using invfix::Cust;
using Codes = std::vector<std::string>;
namespace ct = shared::schema::customer;

// A customer of that round (drop position from its code) with the fields given.
std::string InRound(const std::string& code, const char* round,
                    std::initializer_list<std::pair<shared::schema::Col, std::string>> f = {}) {
    std::string r = Cust(code, "Customer " + code, f);
    shared::PutField(r, ct::ROUNDNO(1), round);
    return r;
}

class InvoiceRunTest : public invfix::InvFolder {
  protected:
    void SetUp() override {
        invfix::InvFolder::SetUp();
        cfg.Config1.SetPrintNoActivity("1");
        cfg.Config1.SetPrintNoBalance("0");
        s().ContraCodes[1] = "0016";
        run.Opt.OptWeek = true;
        run.Opt.PeriodEnding = "12-09-2024";
        run.Opt.FromCustCode = "0010";
        run.Opt.ToCustCode = "0016";
        run.Opt.FromRoundNo = "1";
        run.Opt.ToRoundNo = "99";
    }
    void Customers() {
        Open({InRound("0010", " 1", {{ct::BALANCE, "      5.00"}, {ct::CUSTTYPE, "2"}}),
              InRound("0011", " 1", {{ct::BALANCE, "      5.00"}, {ct::INVPERIOD, "2"}}),
              InRound("0012", " 2", {{ct::BALANCE, "      5.00"}, {ct::INVTYPE, "N"}}),
              InRound("0013", " 2", {{ct::BALANCE, "      1.00"}}),
              InRound("0014", " 3", {{ct::BALANCE, "      5.00"}, {ct::HEADOFFICE, "0015"}}),
              InRound("0015", " 3", {{ct::HEADOFFICE, "0015"}}), InRound("0016", " 3")});
    }
    // Runs and returns the customers documented.
    Codes Produce() {
        Codes got;
        vezo::InvoiceHooks hooks;
        hooks.Document = [&](vezo::State& st, vezo::InvoiceRun&) {
            got.push_back(shared::FieldAt(st.CustRec, ct::CODE));
        };
        hooks.Progress = progress;
        EXPECT_EQ(vezo::ProduceInvoices(s(), run, hooks), "");
        EXPECT_EQ(s().Busy, 0);
        return got;
    }
    std::function<void(const std::string&)> progress;
};

TEST_F(InvoiceRunTest, DueCustomersByBoundsAndOptions) {
    struct Case {
        const char* name;
        std::function<void(vezo::InvoiceOptions&)> set;
        Codes want;
    } cases[] = {
        // No branch, no balance at the threshold, no type N; head office and contra kept.
        {"codes", [](auto&) {}, {"0010", "0015", "0016"}},
        {"reverse", [](auto& o) { o.OptReverseOrder = true; }, {"0016", "0015", "0010"}},
        {"branches", [](auto& o) { o.OptBranchInvoices = true; }, {"0010", "0014", "0015", "0016"}},
        {"no period ticked", [](auto& o) { o.OptWeek = false; }, {}},
        {"round bound", [](auto& o) { o.ToRoundNo = "2"; }, {"0010"}},
        {"all for round 3 backwards",
         [](auto& o) {
             o.OptAllForRound = true;
             o.OptReverseOrder = true;
             o.FromRoundNo = "3";
             o.FromCustCode = o.ToCustCode = "0012";
         },
         {"0016", "0015"}},
        {"all for rounds 1-2",
         [](auto& o) {
             o.OptAllForRound = true;
             o.ToRoundNo = "2";
             o.FromCustCode = o.ToCustCode = "0012";
         },
         {"0010"}},
        {"single type N", [](auto& o) { o.FromCustCode = o.ToCustCode = "0012"; }, {"0012"}},
        {"single at the threshold",
         [](auto& o) { o.FromCustCode = o.ToCustCode = "13"; },
         {"0013"}},
        {"single, Ref ID not its own",
         [](auto& o) {
             o.FromCustCode = o.ToCustCode = "0012";
             o.RefIdFilter = "AB";
         },
         {}},
        // Equal codes skip the type filters but override nothing; the walk runs to the end.
        {"0000 to 0000",
         [](auto& o) { o.FromCustCode = o.ToCustCode = "0000"; },
         {"0010", "0012", "0015", "0016"}},
        {"customer type", [](auto& o) { o.CustTypeFilter = {2}; }, {"0010"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.Opt = vezo::InvoiceOptions{};
        SetUp();
        c.set(run.Opt);
        Customers();
        EXPECT_EQ(Produce(), c.want);
    }
}

TEST_F(InvoiceRunTest, RefIdRunTakesOnlyThatRefId) {
    Table("creditor", {fixture::Rec(460, {{2, "0010"}, {355, "AB "}}),
                       fixture::Rec(460, {{2, "0012"}, {355, "AB "}})});
    run.Opt.RefIdFilter = "AB";
    Customers();
    // Under a Ref ID the type N customer is not left out for its type.
    EXPECT_EQ(Produce(), (Codes{"0010", "0012"}));
}

// The activity window: the week holding the period's end, or 28 days back with Fortnight and
// Month ticked; a payment of the period counts as activity.
TEST_F(InvoiceRunTest, ActivityWindows) {
    cfg.Config1.SetPrintNoActivity("0");
    cfg.Config1.SetPrintNoBalance("1");
    Table("product", {fixture::Rec(85, {{2, "0001"}, {6, "0100"}, {10, "MILK"}, {53, "0"}})});
    Table("prdprice",
          {fixture::Rec(98, {{2, "0001"}, {6, "20240101"}, {14, " 0.00"}, {27, "  2.0000"}})});
    auto sale = [](const char* cust, const char* week) {
        return fixture::Rec(
            68, {{2, cust}, {6, week}, {14, "0001"}, {18, "  1"}, {43, "1"}, {47, " 1"}});
    };
    Table("invprod", {sale("0020", "20240906"), sale("0021", "20240816")});
    Table("cpayment",
          {fixture::Rec(36, {{2, "0022"}, {6, "20240910"}, {14, "   30.00"}, {23, "      1"}})});
    run.Opt.FromCustCode = "0020";
    run.Opt.ToCustCode = "0023";
    struct Case {
        bool fortnightAndMonth;
        Codes want;
    } cases[] = {{false, {"0020", "0022"}}, {true, {"0020", "0021", "0022"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fortnightAndMonth);
        run.Opt.OptFortnight = run.Opt.OptMonth = c.fortnightAndMonth;
        Open({InRound("0020", " 1"), InRound("0021", " 1"), InRound("0022", " 1"),
              InRound("0023", " 1")});
        EXPECT_EQ(Produce(), c.want);
    }
}

TEST_F(InvoiceRunTest, RunPeriods) {
    struct Case {
        const char* ending;
        vezo::InvoiceBasis basis;
        const char* from;
        std::array<const char*, 5> weeks;
    } cases[] = {
        {"02-10-2024",
         vezo::InvoiceBasis::Weekly,
         "20240927",
         {"20240927", "20240920", "", "", ""}},
        {"26-09-2024",
         vezo::InvoiceBasis::Weekly,
         "20240920",
         {"20240920", "20240913", "20240906", "20240830", ""}},
        {"02-10-2024", vezo::InvoiceBasis::MonthDaily, "20241001", {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        vezo::InvoiceRun r;
        r.Opt.PeriodEnding = c.ending;
        r.Opt.Basis = c.basis;
        vezo::InvoicePeriods(s(), r);
        EXPECT_EQ(s().PeriodFrom, c.from);
        EXPECT_EQ(s().PeriodTo, shared::DmyToYmd(c.ending));
        EXPECT_EQ(r.PeriodKind, c.basis == vezo::InvoiceBasis::MonthDaily ? -1 : 0);
        for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(r.InvPeriods[k + 1], c.weeks[k]) << k;
    }
}

// Every check comes before report 1 is opened: a refused run leaves the last report as it was.
TEST_F(InvoiceRunTest, ChecksBeforeTheReportIsOpened) {
    Customers();
    core().Files.print(1, "LAST RUN");
    core().Files.close(1);
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* msg;
    } cases[] = {
        {"no date", [&] { run.Opt.PeriodEnding = " "; }, "You must specify a Valid Date!"},
        {"level", [&] { s().UserLevel = 4; }, "You have No Access to this function!"},
        {"two days",
         [&] {
             run.Opt.Layout = vezo::InvoiceLayout::SelectedDays;
             run.Opt.SelectedDays = {1, 2};
         },
         "Must select 3 days!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vezo::InvoiceOptions keep = run.Opt;
        c.set();
        EXPECT_EQ(vezo::ProduceInvoices(s(), run), c.msg);
        EXPECT_EQ(Get("report1SM.fil"), "LAST RUN\r\n");
        run.Opt = keep;
        s().UserLevel = 1;
    }
    // A run going on: nothing happens.
    s().Busy = 1;
    EXPECT_EQ(vezo::ProduceInvoices(s(), run), "");
    EXPECT_EQ(Get("report1SM.fil"), "LAST RUN\r\n");
}

// Exit while the walk lets events through stops it before the next customer; the report is
// closed and indexed and the update lock free again.
TEST_F(InvoiceRunTest, ExitDuringTheWalk) {
    Customers();
    int seen = 0;
    bool lockedDuringWalk = false;
    progress = [&](const std::string&) {
        if (++seen == 2) {
            shared::LockUpdateUi ui;
            ui.sleep = [&](int) { throw std::runtime_error("held"); };
            try {
                shared::UpdateLock other(dir(), ui);
            } catch (const std::runtime_error&) {
                lockedDuringWalk = true;
            }
            s().Busy = -1;
        }
    };
    vezo::InvoiceHooks hooks;
    Codes got;
    hooks.Progress = progress;
    hooks.Document = [&](vezo::State& st, vezo::InvoiceRun&) {
        got.push_back(shared::FieldAt(st.CustRec, ct::CODE));
        st.core.Files.print(1, "DOC " + got.back());
    };
    EXPECT_EQ(vezo::ProduceInvoices(s(), run, hooks), "");
    EXPECT_EQ(got, Codes{"0010"});
    EXPECT_TRUE(lockedDuringWalk);
    EXPECT_EQ(s().Busy, 0);
    EXPECT_EQ(Get("report1SM.fil"), "DOC 0010\r\n");
    EXPECT_TRUE(os::exists(dir() + "report1SM.idx"));
    shared::UpdateLock after(dir());
    EXPECT_TRUE(after.Held());
}

}  // namespace
