// A month of office work on a demo data folder, run through the three programs' own forms as an
// office runs them (sales, credits, adjustments, payments, Post Orders, the card run, a direct
// debit, the payment rejections, penalty interest, the admin fee, the e-mailed invoices, the
// close of the period), then the supervisor's Readjust Data: the customer and supplier balances,
// the ledger rebuild and the summary rebuild find every balance, bucket, ledger cell and summary
// record as the runs left them; and the contra account's e-mailed invoice is the main program's.
// The same across the financial year end, with the year's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "keldra/Forms.h"
#include "keldra/config/FirstScr.h"
#include "keldra/config/State.h"
#include "pellmar/Forms.h"
#include "pellmar/core/Main.h"
#include "pellmar/core/State.h"
#include "pellmar/prelim/Prelim.h"
#include "platform/forms/Headless.h"
#include "platform/forms/Script.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/EnvVar.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "shared/forms/Passwords.h"
#include "shared/forms/ScriptRun.h"
#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/NewData.h"
#include "vezo/Forms.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/accounts/Payments.h"
#include "vezo/core/InitSystem.h"
#include "vezo/core/Main.h"
#include "vezo/core/State.h"
#include "vezo/sales/Sales.h"

namespace {

namespace cu = shared::schema::customer;
namespace su = shared::schema::supplier;
namespace gl = shared::schema::genled;
namespace sm = shared::schema::summary;

using Lines = std::vector<std::string>;

// What the books hold: each customer's balance and nine buckets, each supplier's balance, each
// ledger account's 24 months (this year, then last year) and each summary record's nine totals,
// all as amounts (a blank amount and 0.00 are the same).
struct Books {
    std::map<std::string, std::vector<double>> Customers, Suppliers, Ledger, Summary;
};

class BooksMonth : public ::testing::TestWithParam<const char*> {
  protected:
    explicit BooksMonth(std::string made = "20240913") : made_(std::move(made)) {}
    void SetUp() override {
        std::filesystem::create_directories(root_.dir() / "vidi32");
        newdata::Settings set;
        set.folder = data_.dir().string();
        set.demo = true;
        set.today = made_;
        std::vector<newdata::User> users;
        std::ostringstream err;
        ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();
        // The supervisor's password "Boss" in the code file of the program folder.
        std::ofstream(root_.dir() / "vidi32" / "code.txt", std::ios::binary)
            << shared::ScramblePassword("Boss", shared::CodeFileShift) + "\xFF\r\n";
        // The GST folder as the demo has it, or the same firm without GST.
        shared::ConfigFile file(Dir());
        shared::ConfigRecords cfg;
        file.Read(cfg.Config1);
        file.Read(cfg.Config2);
        file.Read(cfg.Config3);
        cfg.Config2.SetGstMode(GetParam());
        file.Write(cfg.Config2);
    }

    std::string Dir() const { return data_.dir().string() + "/"; }
    std::string Get(const std::string& name) const {
        std::ifstream in(data_.dir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(data_.dir() / name, std::ios::binary) << bytes;
    }

    static os::DateTime At(const std::string& ymd) {
        return os::DateTime{std::stoi(ymd.substr(0, 4)), std::stoi(ymd.substr(4, 2)),
                            std::stoi(ymd.substr(6, 2)), 8, 0, 0, 0};
    }
    void Play(forms::Driver& d, const Lines& lines, const std::string& name,
              const std::function<void()>& program) {
        forms::Script script(d, lines, name);
        std::ostringstream err;
        EXPECT_EQ(script.run(program, err), 0) << err.str();
    }
    // One start of the main program on the day, the manager logged in, the lines played from
    // its menu on; "E&xit" ends it.
    void Vezo(const std::string& ymd, const std::string& name, Lines lines) {
        os::Clock clock;
        clock.set(At(ymd));
        forms::Headless rt;
        forms::Driver d(rt);
        vezo::State s(Dir(), clock, rt);
        s.PrinterCfg = Dir() + "printer.cfg";
        shared::AddScriptPrinters(s.Printers);
        vezo::RegisterForms(s);
        Lines all = {"form Form1", "type Text1 \"manager1\"", "press Enter", "form menu"};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back("click Mexit");
        Play(d, all, "vezo " + name, [&] { vezo::Main(s); });
    }
    // One start of the auxiliary program; "E&xit" ends it.
    void Pellmar(const std::string& ymd, const std::string& name, Lines lines) {
        os::Clock clock;
        clock.set(At(ymd));
        forms::Headless rt;
        forms::Driver d(rt);
        pellmar::State s(clock, rt);
        shared::AddScriptPrinters(s.Printers);
        pellmar::RegisterForms(s);
        Lines all = {"form SuStart", "type Text1 \"manager1\"", "press Enter", "form SuppMenu"};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back("click Command2");
        Play(d, all, "pellmar " + name, [&] { pellmar::Main(s); });
    }
    // One start of the supervisor program; its menu's exit ends it.
    void Keldra(const std::string& ymd, const std::string& name, Lines lines) {
        os::Clock clock;
        clock.set(At(ymd));
        forms::Headless rt;
        forms::Driver d(rt);
        keldra::State st(clock, rt);
        keldra::RegisterForms(st);
        Lines all = {"form FirstScr", "type Text1 Boss", "press enter", "form Mmenu"};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back("click Command7");
        Play(d, all, "keldra " + name, [&] {
            try {
                keldra::Main(st);
            } catch (const shared::ProgramEnd&) {
            }
        });
    }

    // The supervisor's Readjust Data of the customers' and suppliers' balances; of the general
    // ledger, with GST or without.
    void ReadjustBalances() {
        Keldra(last_, "readjust balances",
               {"click Command5", "form Util", "click Command4", "form Readjust", "select List1 2",
                "answer yes \"No Users Should be on System!\\rContinue?\"",
                "answer ok \"Operation(s) Completed Successfully!\"", "click Command1",
                "click Command2", "click Command5"});
    }
    // The ledger rebuild, with GST (its closing message) or without (none of its own).
    void RebuildLedger(bool gst) {
        Lines lines = {"click Command5", "form Util", "click Command4", "form Readjust",
                       "select List1 0", "select List1 1",
                       "answer yes \"No Users Should be on System!\\rContinue?\""};
        if (gst) lines.push_back("answer ok \"Operation Complete!\"");
        for (const char* l : {"answer ok \"Operation(s) Completed Successfully!\"", "click Command1",
                              "click Command2", "click Command5"})
            lines.push_back(l);
        Keldra(last_, "ledger rebuild", lines);
    }

    // The records of a table in file order, freed and deleted ones left out.
    std::vector<std::string> Records(const std::string& table) const {
        xb::Engine engine;
        std::vector<std::string> out;
        xb::Table* t = xb::d4open(&engine, Dir() + table);
        if (!t) return out;
        for (long i = 1; i <= xb::d4recCountDo(t); ++i) {
            xb::d4goLow(t, i, 0);
            std::string r(xb::d4recordLow(t), static_cast<std::size_t>(xb::d4recWidth_v(t)));
            if (r[0] != '*') out.push_back(r);
        }
        xb::d4close(t);
        return out;
    }
    static double Amount(const std::string& r, const shared::schema::Col& c) {
        return shared::RoundCents(shared::NumVal(shared::FieldAt(r, c)));
    }
    Books Read(const std::string& summaryFrom, const std::string& summaryTo) const {
        Books b;
        for (const std::string& r : Records("customer")) {
            auto& v = b.Customers[shared::FieldAt(r, cu::CODE)];
            v.push_back(Amount(r, cu::BALANCE));
            for (int k = 1; k <= 9; ++k) v.push_back(Amount(r, cu::AGEDBAL(k)));
        }
        for (const std::string& r : Records("supplier"))
            b.Suppliers[shared::FieldAt(r, su::CODE)] = {Amount(r, su::BALANCE)};
        for (const std::string& r : Records("genled")) {
            auto& v = b.Ledger[shared::FieldAt(r, gl::CODE)];
            for (int m = 1; m <= 12; ++m) v.push_back(Amount(r, gl::MONTHAMT(m)));
            for (int m = 1; m <= 12; ++m) v.push_back(Amount(r, gl::PREVAMT(m)));
        }
        for (const std::string& r : Records("summary")) {
            const std::string date = shared::FieldAt(r, sm::DATE);
            if (date < summaryFrom || date > summaryTo) continue;
            std::vector<double> v;
            bool any = false;
            for (int k = 1; k <= 9; ++k) {
                v.push_back(Amount(r, sm::TOTAL(k)));
                any = any || v.back() != 0;
            }
            // A record of nothing but zeros is the same as none.
            if (any) b.Summary[date + shared::FieldAt(r, sm::ROUND)] = v;
        }
        return b;
    }

    // The contra account's invoice line of a report file: "# 2 Period  from ...".
    std::string ContraLine(const std::string& report) const {
        std::istringstream in(Get(report));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("# 2 Period  from ", 0) == 0) return line;
        }
        return "";
    }

    // Each year's trial balance: every account from 1010 on, debit kinds added and credit
    // kinds (equity, liabilities, income) taken off, over this year's and last year's buckets.
    void ExpectBalanced(const char* when) const {
        for (int prev = 0; prev <= 1; ++prev) {
            double sum = 0;
            for (const std::string& r : Records("genled")) {
                const std::string code = shared::FieldAt(r, gl::CODE);
                if (code < "1010") continue;
                const bool credit = code <= "1999" || ("3000" <= code && code <= "4999");
                for (int m = 1; m <= 12; ++m)
                    sum += (credit ? -1 : 1) * Amount(r, prev ? gl::PREVAMT(m) : gl::MONTHAMT(m));
            }
            EXPECT_NEAR(sum, 0, 0.001) << when << (prev ? ": last year" : ": this year");
        }
    }
    // Close Financial Year on the day.
    void CloseYear(const std::string& ymd) {
        Keldra(ymd, "close the year",
               {"click Command11", "form YearEnd",
                "answer yes \"Are you sure?\\rNo Users should be on the system!!\"",
                "answer ok \"Previous Financial Year has been closed!\"", "click Command1"});
    }

    // What the open items of the main program's payment screen (weeks, cash-daily days or
    // months, as it lists the customer) still owe in all, and the customer's balance.
    std::pair<double, double> OpenItems(const std::string& code) {
        os::Clock clock;
        clock.set(At(last_));
        forms::Headless rt;
        vezo::State s(Dir(), clock, rt);
        shared::ReadConfig(Dir(), s.cfg.Config1, s.cfg.Config2, s.cfg.Config3);
        vezo::OpenPaymentTables(s, false);
        EXPECT_EQ(shared::SeekRecord(s.core, code, vezo::payslot::kCustomer), 0) << code;
        s.CustRec = s.core.RecStr;
        double open = 0;
        for (const std::string& e :
             vezo::UnpaidModeOf(s, s.CustRec) == 3 ? vezo::GetUnPaidM(s) : vezo::GetUnpaid(s))
            open += vezo::EntryAmount(e) - vezo::EntryPaid(e);
        shared::CloseTables(s.core);
        return {shared::RoundCents(open), Amount(s.CustRec, cu::BALANCE)};
    }
    // A customer's record with one field changed, as the customer form would save it.
    void SetCustomer(const std::string& code, const shared::schema::Col& col,
                     const std::string& v) {
        SetField("customer", code, col, v);
    }
    // One field of the records of a table whose code (columns 2-5) is code, written in place.
    void SetField(const std::string& table, const std::string& code, const shared::schema::Col& col,
                  const std::string& v) {
        xb::Engine engine;
        xb::Table* t = xb::d4open(&engine, Dir() + table);
        ASSERT_NE(t, nullptr);
        for (long i = 1; i <= xb::d4recCountDo(t); ++i) {
            xb::d4goLow(t, i, 0);
            char* r = xb::d4recordLow(t);
            if (std::string(r + 1, 4) != code) continue;
            std::string rec(r, static_cast<std::size_t>(xb::d4recWidth_v(t)));
            shared::PutField(rec, col, v);
            std::copy(rec.begin(), rec.end(), r);
            EXPECT_EQ(xb::d4writeVB(t, i), 0);
        }
        xb::d4close(t);
    }

    // The day the demo is made on; the day of the supervisor's readjustment and rebuilds: the
    // last day of the runs.
    std::string made_;
    std::string last_ = made_;
    os::testing::TempFolder data_{"books-data"};
    os::testing::TempFolder root_{"books-root"};
    os::testing::EnvVar rootVar_{"VIDI_ROOT", root_.dir().c_str()};
    os::testing::EnvVar kvenv_{"KVENV", (data_.dir().string() + "/").c_str()};
    os::testing::EnvVar private_{"VIDI_PRIVATE_FOLDER",
                                 (root_.dir().string() + "/private").c_str()};
};

void ExpectSame(const std::map<std::string, std::vector<double>>& before,
                const std::map<std::string, std::vector<double>>& after, const char* what) {
    for (const auto& [key, was] : before) {
        const auto it = after.find(key);
        if (it == after.end()) {
            ADD_FAILURE() << what << " " << key << " is gone";
            continue;
        }
        for (std::size_t i = 0; i < was.size() && i < it->second.size(); ++i)
            EXPECT_NEAR(it->second[i], was[i], 0.001) << what << " " << key << " [" << i << "]";
    }
    for (const auto& [key, now] : after)
        if (!before.count(key)) ADD_FAILURE() << what << " " << key << " is new";
}

// The main program's office forms, each from the menu back to it: a credit of a product
// delivered on a day, an adjustment (amount with its GST) of today, a payment of the customer's
// oldest open item, a day's sale of products and quantities, and Post Orders of the current
// week's days given (0 is its Monday).
Lines Credit(const std::string& day, const std::string& cust, const std::string& prod,
             const std::string& qty) {
    return {"click Command1(3)",  "form Credits",     "type CrDate \"" + day + "\"",
            "type Cdeldate \"" + day + "\"",          "type Text3 \"" + cust + "\"",
            "press Enter",        "type Cprod \"" + prod + "\"",
            "press Enter",        "select Combo1 1",  "type Cqty \"" + qty + "\"",
            "press Enter",        "answer OK \"Information Saved!\"",
            "click Command1",     "click Command4",   "form menu"};
}
Lines Adjustment(const std::string& cust, const std::string& amount, const std::string& gst,
                 const std::string& reason) {
    return {"click Command1(5)", "form Adjust", "type Text2 \"" + cust + "\"",
            "type Aamount \"" + amount + "\"", "type Text3 \"" + gst + "\"",
            "type Areason \"" + reason + "\"", "answer OK \"Information Saved!\"", "press F2",
            "click Command3", "form menu"};
}
Lines Payment(const std::string& day, const std::string& cust) {
    return {"click Command1(4)", "form Payments",  "type Pdate \"" + day + "\"",
            "press Enter",       "type Text1 \"" + cust + "\"",
            "press Enter",       "select List2 0", "focus TxtPinfo(1)",
            "answer OK \"Information Saved!\"",    "click Command1",
            "click Command4",    "form menu"};
}
Lines Sale(const std::string& day, const std::string& cust,
           const std::vector<std::pair<std::string, std::string>>& lines) {
    Lines out = {"click Command1(1)", "form Sales", "type Sdate \"" + day + "\"", "press Enter",
                 "type Scust \"" + cust + "\"", "press Enter"};
    for (const auto& [prod, qty] : lines)
        for (const std::string& l : {"type Sprod \"" + prod + "\"", std::string("press Enter"),
                                     "type Sqty \"" + qty + "\"", std::string("press Enter")})
            out.push_back(l);
    for (const char* l : {"answer OK \"Information Saved!\"", "press F2", "click Command7",
                          "form menu"})
        out.push_back(l);
    return out;
}
Lines PostOrders(const std::vector<int>& days) {
    Lines out = {"click Command1(8)", "form PostOrd"};
    for (int d : days) out.push_back("check Check1(" + std::to_string(d) + ")");
    for (const char* l : {"answer OK \"Orders Posted\"", "click Command1", "form menu"})
        out.push_back(l);
    return out;
}
// The main program's invoice of the contra account, by the month on a daily basis, for the
// period ending on the day.
Lines ContraInvoice(const std::string& day) {
    return {"click Command17", "form Reports", "click Command1(0)", "form Invoice",
            "type Text5 \"0013\"", "type Text6 \"0013\"", "click Option4",
            "type Idate \"" + day + "\"", "click Command1", "click Command3", "form Reports",
            "click Command2", "form menu"};
}
// The auxiliary program's card run at the day's balances (ddmmyyyy), with its reference; after
// an earlier run that charged cards, the clerk (who has sent its file) lets it be replaced.
Lines CardRun(const std::string& day, const std::string& reference, bool replacing = false) {
    Lines l = {"click Command1(1)", "form CredCtrlR", "click Option3(5)", "check Check5(3)",
               "type Text1(4) \"" + day + "\"",
               "type Text1(6) \"" + reference + "\"", "check Check5(6)", "check Check5(7)",
               "answer Yes"};
    if (replacing) l.push_back("answer Yes");
    for (const char* t : {"answer OK", "click Command1(0)", "click Command1(2)", "form SuppMenu"})
        l.push_back(t);
    return l;
}
// The auxiliary program's penalty interest, and its e-mailed invoices of the month to the day.
Lines PenaltyInterest() {
    return {"click Command1(3)", "form ApplyPIR", "answer OK \"Operation Complete\"",
            "click Command1", "click Command2", "form SuppMenu"};
}
Lines EmailedInvoices(const std::string& day) {
    return {"click Command17", "form PDFinvoice", "check Check1(0) 1",
            "type Text1(5) \"" + day + "\"", "press Enter", "click Option1(1)",
            "click Command1", "click Command3", "form SuppMenu"};
}
Lines Join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_P(BooksMonth, ReadjustAndTheRebuildsFindTheBooksAsTheRunsLeftThem) {
    const bool gst = std::string(GetParam()) == "1";
    // The tax of an adjustment: a firm without GST charges none.
    const auto tax = [&](const char* amount) { return gst ? std::string(amount) : "0"; };

    // Friday 13 September: the office's day in the main program, with the contra account's
    // invoice of the month to date.
    Vezo("20240913", "sales day",
         Join({Credit("13-09-2024", "1", "1", "2"),
               Adjustment("1", "11", tax("1"), "DEMO ADJUSTMENT"), Payment("13-09-2024", "1"),
               Sale("13-09-2024", "1", {{"1", "2"}, {"2", "1"}}), PostOrders({4}),
               ContraInvoice("13-09-2024")}));
    const std::string mainProgram = ContraLine("report1SM.fil");

    // The credit controller's day in the auxiliary program: the card run at today's balances,
    // the direct debits, the payment rejections, penalty interest, the suspensions with their
    // admin fee, and the e-mailed invoices of the month to date.
    Pellmar("20240913", "credit control",
            Join({CardRun("13092024", "DEMO0001"),
                  {"click Command1(4)", "form DirectDeb", "type Text1(0) \"12092024\"",
                   "answer OK \"Operation complete!\"", "press Enter",
                   "answer Yes \"About to create Bank Direct Debit file\\r& enter payments for "
                   "accounts in list!\\rProceed?\"",
                   "answer OK \"Operation complete!\"", "click Command1", "click Command2",
                   "form SuppMenu",
                   "click Command14", "form ImportCO", "select List1 \"reject.csv\"",
                   "answer OK \"Selected file was  processed!\"", "click Command1",
                   "click Command2", "form SuppMenu"},
                  PenaltyInterest(),
                  {"click Command1(6)", "form AutoSuspend", "type Text1(0) \"9-9-24\"",
                   "type Text1(3) \"15-9-24\"", "click Command12", "type Text1(0) \"13-9-24\"",
                   "answer Yes \"This  will SUSPEND customers whose balance(s) satisfy the "
                   "criteria selected.\"",
                   "answer OK \"Operation Complete!\"", "click Command9",
                   "answer Yes \"Apply $10ex GST Admin fee for  13-09-2024?  (For Customers in "
                   "List.)\"",
                   "answer OK \"Admin fee applied\"", "click Command7", "click Command3",
                   "form SuppMenu"},
                  EmailedInvoices("13092024")}));
    const std::string emailed = ContraLine("report300SM.fil");
    // The month starts on a Sunday, inside the week from 26 August.
    EXPECT_EQ(emailed.substr(0, 44), "# 2 Period  from 01-09-2024  to  13-09-2024:");
    EXPECT_EQ(emailed, mainProgram);

    // The supervisor closes the open weeks to 8 September.
    Keldra("20240913", "close period",
           {"click Command8", "form CPeriod", "select Combo1 1",
            "answer yes \"No users should be on system!  Continue?\"",
            "answer ok \"Period(s) have been updated!\"", "click Command1"});

    // Tuesday 17 September, the week's first start-up: the week rolls on and every customer's
    // buckets age. The office takes the day's sales, posts the standing orders of Monday to
    // Friday, and takes a credit of Monday, an adjustment and payments.
    Vezo("20240917", "a new week",
         Join({Sale("17-09-2024", "4", {{"13", "2"}, {"17", "1"}}),
               Sale("17-09-2024", "3", {{"1", "6"}}), PostOrders({0, 1, 2, 3, 4}),
               Credit("16-09-2024", "7", "1", "3"),
               Adjustment("4", "-5.50", tax("-0.50"), "DEMO REFUND"), Payment("17-09-2024", "2"),
               Payment("17-09-2024", "7")}));

    // Monday 23 September: a sale, the standing orders of the whole week, a payment and a credit
    // of last Friday; the credit controller's card run; the supervisor closes the week to 15
    // September.
    Vezo("20240923", "the next week",
         Join({Sale("23-09-2024", "8", {{"3", "3"}}), PostOrders({0, 1, 2, 3, 4, 5, 6}),
               Payment("23-09-2024", "1"), Credit("20-09-2024", "8", "2", "1")}));
    Pellmar("20240923", "card run", CardRun("23092024", "DEMO0002", true));
    Keldra("20240923", "close period",
           {"click Command8", "form CPeriod", "select Combo1 0",
            "answer yes \"No users should be on system!  Continue?\"",
            "answer ok \"Period(s) have been updated!\"", "click Command1"});

    // Tuesday 1 October, the first start-up of the week and of the month: a sale on each of the
    // week's two days, one in each month, their standing orders, a credit, an adjustment and a
    // payment.
    Vezo("20241001", "the month's end",
         Join({Sale("30-09-2024", "2", {{"1", "1"}}), Sale("01-10-2024", "4", {{"14", "1"}}),
               PostOrders({0, 1}), Credit("30-09-2024", "1", "2", "1"),
               Adjustment("12", "22", tax("2"), "DEMO CHARGE"), Payment("01-10-2024", "8")}));

    // Wednesday 2 October: a sale, the day's orders, a payment and the contra account's invoice
    // of September; the credit controller's card run, penalty interest and the e-mailed invoices of
    // September; the supervisor closes the weeks to 29 September.
    Vezo("20241002", "October",
         Join({Sale("02-10-2024", "3", {{"4", "2"}}), PostOrders({2}), Payment("02-10-2024", "4"),
               ContraInvoice("30-09-2024")}));
    const std::string september = ContraLine("report1SM.fil");
    Pellmar("20241002", "the month's invoices",
            Join({CardRun("02102024", "DEMO0003", true), PenaltyInterest(),
                  EmailedInvoices("30092024")}));
    EXPECT_EQ(september.substr(0, 44), "# 2 Period  from 01-09-2024  to  30-09-2024:");
    EXPECT_EQ(ContraLine("report300SM.fil"), september);
    Keldra("20241002", "close period",
           {"click Command8", "form CPeriod", "select Combo1 1",
            "answer yes \"No users should be on system!  Continue?\"",
            "answer ok \"Period(s) have been updated!\"", "click Command1"});

    // The readjustment of the customers and suppliers, the ledger rebuild and the summary
    // rebuild of the month's days, each on the books as the one before it left them.
    const std::string from = "20240913", to = "20241002";
    last_ = to;
    Books ran = Read(from, to);
    ReadjustBalances();
    Books readjusted = Read(from, to);
    ExpectSame(ran.Customers, readjusted.Customers, "customer");
    ExpectSame(ran.Suppliers, readjusted.Suppliers, "supplier");
    ExpectSame(ran.Ledger, readjusted.Ledger, "ledger before its rebuild");

    RebuildLedger(gst);
    ExpectSame(ran.Ledger, Read(from, to).Ledger, "rebuilt ledger");

    Keldra(to, "summary rebuild",
           {"click Command5", "form Util", "click Command4", "form Readjust", "select List1 0",
            "select List1 3", "type Text1(0) 13-09-2024", "type Text1(1) 02-10-2024",
            "answer yes \"No Users Should be on System!\\rContinue?\"",
            "answer ok \"Operation(s) Completed Successfully!\"", "click Command1",
            "click Command2", "click Command5"});
    Books summarised = Read(from, to);
    ExpectSame(ran.Summary, summarised.Summary, "summary");
}

// The credit controller's card run and direct debits of the day, for a cash-daily, a weekly and
// a monthly-listed customer: each one's open items on the payment screen then add up to its
// balance. Then the supervisor's Delete Payments of both: the sales lines and payinv records are
// as a folder without the runs has them (the payment screen offers the same open items), and
// Readjust Data gives back the balances and buckets the demo was made with.
TEST_P(BooksMonth, DeletePaymentsOfACardRunAndADirectDebitOpensTheWeeksTheyPaid) {
    const auto live = [this](const char* table) {
        std::vector<std::string> out;
        for (const std::string& r : Records(table))
            if (r.compare(1, 4, "0000") != 0) out.push_back(r);
        return out;
    };
    // The run's customers of each kind: 0002 (card) cash daily, 0008 (debit) listed by months,
    // 0014 (card) weekly.
    SetCustomer("0002", cu::CASHDAILY, "1");
    SetCustomer("0008", cu::INVPERIOD, "4");
    last_ = "20240913";
    const char* const charged[] = {"0002", "0008", "0014"};
    std::map<std::string, double> open;
    for (const char* c : charged) open[c] = OpenItems(c).first;
    const std::vector<std::string> lines = live("invprod"), parts = live("payinv");
    const Books made = Read("20240601", "20240930");
    Pellmar("20240913", "card run and direct debits",
            Join({CardRun("13092024", "DEMO0001"),
                  {"click Command1(4)", "form DirectDeb", "type Text1(0) \"12092024\"",
                   "answer OK \"Operation complete!\"", "press Enter",
                   "answer Yes \"About to create Bank Direct Debit file\\r& enter payments for "
                   "accounts in list!\\rProceed?\"",
                   "answer OK \"Operation complete!\"", "click Command1", "click Command2",
                   "form SuppMenu"}}));
    ASSERT_NE(live("payinv"), parts);
    // The customer listed by months is paid by months, as a typed payment pays it: each new
    // allocation record is dated its month's last day.
    int monthly = 0;
    for (const std::string& r : live("payinv")) {
        if (std::find(parts.begin(), parts.end(), r) != parts.end()) continue;
        const std::string code = r.substr(1, 4), date = r.substr(5, 8);
        if (code != "0008") continue;
        ++monthly;
        EXPECT_EQ(shared::AddDays(date, 1).substr(6, 2), "01") << r;
    }
    EXPECT_GT(monthly, 0);
    // Each customer's open items add up to its balance after the runs.
    for (const char* c : charged) {
        const auto [items, balance] = OpenItems(c);
        EXPECT_NEAR(items, balance, 0.001) << c;
    }
    Lines del = {"click Command5", "form Util"};
    for (const char* option : {"Option1(0)", "Option1(1)"})
        for (const std::string& l :
             {std::string("click Command1"), std::string("form DelPayments"),
              std::string("type Text1(0) \"13-09-2024\""), "click " + std::string(option),
              std::string("answer yes \"Are you sure you wish to delete specified payments for "
                          "13-09-2024?\""),
              std::string("answer ok \"Readjust Customer balances'\""),
              std::string("click Command1"), std::string("click Command2")})
            del.push_back(l);
    del.push_back("click Command5");
    Keldra("20240913", "delete payments", del);
    EXPECT_EQ(live("invprod"), lines);
    EXPECT_EQ(live("payinv"), parts);
    for (const char* c : charged) EXPECT_NEAR(OpenItems(c).first, open[c], 0.001) << c;
    ReadjustBalances();
    ExpectSame(made.Customers, Read("20240601", "20240930").Customers, "customer");
}

// The main program's payment screen holds the bowling club's account fee ticked while the
// auxiliary program's card run charges the club and pays the fee: the screen's save then writes
// nothing, tells the clerk, and lists what is open now, which adds up to the balance.
TEST_P(BooksMonth, ACardRunThatPaidTheTickedAccountMeanwhileIsNotPaidAgain) {
    last_ = "20240913";
    const auto payments = [this] {
        std::size_t n = 0;
        for (const std::string& r : Records("cpayment")) n += r.compare(1, 4, "0000") != 0;
        return n;
    };
    os::Clock clock;
    clock.set(At(last_));
    forms::Headless rt;
    forms::Driver d(rt);
    vezo::State s(Dir(), clock, rt);
    s.PrinterCfg = Dir() + "printer.cfg";
    shared::AddScriptPrinters(s.Printers);
    vezo::RegisterForms(s);
    vezo::InitSystem(s);
    s.UserLevel = 1;
    s.UserName = "MG";
    d.onModal<vezo::Payments>("Payments", [&](vezo::Payments& f) {
        d.type(f.Pdate, "13-09-2024");
        d.type(f.Text1, "0014");
        d.press(forms::vbKeyReturn);
        ASSERT_EQ(f.List2.ListCount(), 1);
        d.select(f.List2, 0);
        d.focus(f.Combo2);
        EXPECT_EQ(f.TxtPinfo[0].Text(), "1.00");
        const std::size_t before = payments();
        Pellmar(last_, "card run", CardRun("13092024", "DEMO0001"));
        const std::size_t paid = payments();
        EXPECT_GT(paid, before);
        d.answer(forms::vbOK, shared::ChangedMeanwhileText("the open accounts of customer 0014"));
        d.press(forms::vbKeyF2);
        EXPECT_EQ(payments(), paid);
        double open = 0;
        for (int i = 0; i < f.List2.ListCount(); ++i)
            open += vezo::EntryAmount(f.List2.List(i)) - vezo::EntryPaid(f.List2.List(i));
        EXPECT_NEAR(open, OpenItems("0014").second, 0.001);
        d.click(f.Command4);
    });
    ASSERT_TRUE(s.OpenForm("Payments"));
    EXPECT_NEAR(OpenItems("0014").second, 0, 0.001);
}

// Daily Sales holds a line of the wholemeal loaf (0014) while the supervisor's Change Product
// Code gives it the code 0099: the save is refused with "Product does not exist!" and writes
// nothing; the line typed again under its new code saves, its stock moved.
TEST_P(BooksMonth, ASaleOfAProductRecodedMeanwhileIsNotWrittenOnItsOldCode) {
    last_ = "20240913";
    os::Clock clock;
    clock.set(At(last_));
    forms::Headless rt;
    forms::Driver d(rt);
    vezo::State s(Dir(), clock, rt);
    s.PrinterCfg = Dir() + "printer.cfg";
    shared::AddScriptPrinters(s.Printers);
    vezo::RegisterForms(s);
    vezo::InitSystem(s);
    s.UserLevel = 1;
    s.UserName = "MG";
    const auto books = [this] {
        std::vector<std::vector<std::string>> t;
        for (const char* n : {"invprod", "customer", "product", "truck", "genled", "summary"})
            t.push_back(Records(n));
        return t;
    };
    const auto stock = [this](const std::string& code) {
        for (const std::string& r : Records("product"))
            if (shared::FieldAt(r, 2, 4) == code) return shared::ToLong(shared::FieldAt(r, 41, 6));
        return -99999;
    };
    // The supervisor's Change Product Code, on another PC.
    const auto recode = [this](const std::string& from, const std::string& to) {
        Keldra(last_, "change product code",
               {"click Command19", "form ChgPcode", "type Text1(0) " + from, "type Text1(1) " + to,
                "focus Command1",
                "answer yes \"About to Change Product Code!\\rNo Other Users should be on "
                "system!\\rBackup your data before continuing!\\rProceed?\"",
                "answer ok \"Product Code 00" + from + " changed to 00" + to + " completed.\"",
                "click Command1", "click Command2"});
    };
    std::vector<std::vector<std::string>> recoded;
    long recodedStock = 0;
    d.onModal<vezo::Sales>("Sales", [&](vezo::Sales& f) {
        const auto line = [&](const char* prod, const char* qty) {
            d.type(f.Sprod, prod);
            d.press(forms::vbKeyReturn);
            d.type(f.Sqty, qty);
            d.press(forms::vbKeyReturn);
        };
        d.type(f.Sdate, "13-09-2024");
        d.press(forms::vbKeyReturn);
        d.type(f.Scust, "1");
        d.press(forms::vbKeyReturn);
        line("14", "2");
        recode("14", "99");
        recoded = books();
        recodedStock = stock("0099");
        d.answer(forms::vbOK, "Product does not exist!");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(books(), recoded);
        for (int i = 0; i < f.Slist.ListCount(); ++i)
            if (f.Slist.List(i).substr(0, 4) == "0014") {
                d.select(f.Slist, i);
                d.click(f.Command6);
            }
        line("99", "2");
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        d.click(f.Command7);
    });
    ASSERT_TRUE(s.OpenForm("Sales"));
    ASSERT_FALSE(recoded.empty());
    EXPECT_EQ(stock("0099"), recodedStock - 2);
    for (const std::string& r : Records("invprod")) EXPECT_NE(shared::FieldAt(r, 14, 4), "0014");

    // The auxiliary program's preliminary sale of tomorrow holds a line of it while its code
    // changes again: refused, nothing written; under the new code it saves.
    os::Clock pclock;
    pclock.set(At(last_));
    forms::Headless prt;
    forms::Driver pd(prt);
    pellmar::State ps(pclock, prt);
    shared::AddScriptPrinters(ps.Printers);
    pellmar::RegisterForms(ps);
    std::vector<std::string> prelims;
    pd.onModal<pellmar::Prelim>("Prelim", [&](pellmar::Prelim& f) {
        const auto line = [&](const char* prod, const char* qty) {
            pd.type(f.Text1[4], prod);
            pd.press(forms::vbKeyReturn);
            pd.type(f.Text1[5], qty);
            pd.press(forms::vbKeyReturn);
        };
        pd.press(forms::vbKeyReturn);
        pd.type(f.Text1[2], "3");
        pd.press(forms::vbKeyReturn);
        line("99", "4");
        recode("99", "98");
        prelims = Records("prelim");
        pd.answer(forms::vbOK, "Product does not exist!");
        pd.click(f.Command1);
        EXPECT_EQ(Records("prelim"), prelims);
        // The customer typed again shows the day as stored, the typed line let go.
        pd.answer(forms::vbNo, "Save the changes made?");
        pd.type(f.Text1[2], "3");
        pd.answer(forms::vbYes, shared::DropTypedText("customer 0003 on 14-09-2024, round 1",
                                                      "customer 0003 on 14-09-2024, round 1"));
        pd.press(forms::vbKeyReturn);
        line("98", "4");
        pd.answer(forms::vbOK, "Saved OK!");
        pd.click(f.Command1);
        EXPECT_EQ(pd.runtime().pendingAnswers(), 0u);
        pd.click(f.Command5);
    });
    Play(pd,
         {"form SuStart", "type Text1 \"manager1\"", "press Enter", "form SuppMenu",
          "click Command11", "form SuppMenu", "click Command2"},
         "pellmar preliminary sale", [&] { pellmar::Main(ps); });
    std::vector<std::string> saved;
    for (const std::string& r : Records("prelim"))
        if (r.compare(1, 12, "000320240914") == 0)
            saved.push_back(r.substr(19, 4) + r.substr(23, 3));
    EXPECT_EQ(saved, (std::vector<std::string>{"0098  4"}));
}

// Readjust Data on the demo as newdata makes it: the balances, buckets, suppliers, the ledger
// (every account, both years) and the daily
// summary of every day the demo has transactions are what the transactions give.
TEST_P(BooksMonth, ReadjustAndTheRebuildsChangeNothingOnAFreshDemo) {
    Books made = Read("20240601", "20240930");
    ReadjustBalances();
    const Books readjusted = Read("20240601", "20240930");
    ExpectSame(made.Customers, readjusted.Customers, "customer");
    ExpectSame(made.Suppliers, readjusted.Suppliers, "supplier");
    RebuildLedger(std::string(GetParam()) == "1");
    ExpectSame(made.Ledger, Read("20240601", "20240930").Ledger, "rebuilt ledger");
    Keldra("20240913", "summary rebuild",
           {"click Command5", "form Util", "click Command4", "form Readjust", "select List1 0",
            "select List1 3", "type Text1(0) 01-06-2024", "type Text1(1) 30-09-2024",
            "answer yes \"No Users Should be on System!\\rContinue?\"",
            "answer ok \"Operation(s) Completed Successfully!\"", "click Command1",
            "click Command2", "click Command5"});
    ExpectSame(made.Summary, Read("20240601", "20240930").Summary, "summary");
}

// The same firm across the financial year end: the demo made on Friday 14 June 2024.
class BooksYearEnd : public BooksMonth {
  protected:
    BooksYearEnd() : BooksMonth("20240614") {}
    // After the year roll and a sale of 1 July, amount put into account's July by no
    // transaction: the close is refused with the message, nothing changed; after the ledger
    // rebuild the amount is gone and the year closes balanced.
    void PlantedAmountIsRefusedUntilTheRebuild(const char* account, double amount,
                                               const std::string& message) {
        const bool gst = std::string(GetParam()) == "1";
        Vezo("20240701", "the new year", Sale("01-07-2024", "1", {{"1", "2"}}));
        last_ = "20240701";
        const Books clean = Read(last_, last_);
        const double july = clean.Ledger.at(account)[0];
        SetField("genled", account, gl::MONTHAMT(1), shared::FormatMoney(july + amount, 12));
        const Books planted = Read(last_, last_);
        const std::string periods = Get("Monthend.dat");
        Keldra(last_, "close refused",
               {"click Command11", "form YearEnd",
                "answer yes \"Are you sure?\\rNo Users should be on the system!!\"",
                "answer ok \"" + message +
                    "The previous financial year has not been closed.\\rRebuild the ledger "
                    "first (Utilities, Readjust, General Ledger), then close the year again.\"",
                "click Command1", "click Command2"});
        ExpectSame(planted.Ledger, Read(last_, last_).Ledger, "ledger refused");
        EXPECT_EQ(Get("Monthend.dat"), periods);
        RebuildLedger(gst);
        // Capital, rebuilt, also holds last year's profit until the close takes it out.
        if (std::string(account) != "1010") {
            EXPECT_NEAR(Read(last_, last_).Ledger.at(account)[0], july, 0.001);
        }
        CloseYear(last_);
        ExpectBalanced("rebuilt, then closed");
        EXPECT_NEAR(Read(last_, last_).Ledger.at(account)[0], july, 0.001);
    }
};

// The last days of June and the first of July: the start-up of Sunday 30 June, the year roll at
// the start-up of Monday 1 July (a credit of 28 June taken after it), Close Financial Year; then
// Readjust Data, the ledger rebuild and the summary rebuild find both years, every balance,
// bucket and summary record as the runs and the close left them, and both years balance.
TEST_P(BooksYearEnd, TheRepairsAfterTheYearEndFindBothYearsAsClosed) {
    const bool gst = std::string(GetParam()) == "1";
    const auto tax = [&](const char* amount) { return gst ? std::string(amount) : "0"; };

    Vezo("20240628", "the year's last Friday",
         Join({Sale("28-06-2024", "1", {{"1", "2"}, {"2", "1"}}), Credit("28-06-2024", "1", "1", "1"),
               Adjustment("4", "11", tax("1"), "DEMO ADJUSTMENT"), Payment("28-06-2024", "1"),
               PostOrders({4})}));
    Vezo("20240630", "the year's last day", Adjustment("3", "-5.50", tax("-0.50"), "DEMO REFUND"));
    // The first start-up of July rolls the ledger into the new year.
    Vezo("20240701", "the new year",
         Join({Sale("01-07-2024", "1", {{"2", "2"}}), PostOrders({0}),
               Credit("28-06-2024", "1", "2", "1"), Payment("01-07-2024", "1")}));
    CloseYear("20240701");
    ExpectBalanced("closed");

    const std::string from = "20240628", to = "20240701";
    last_ = to;
    Books ran = Read(from, to);
    ReadjustBalances();
    Books readjusted = Read(from, to);
    ExpectSame(ran.Customers, readjusted.Customers, "customer");
    ExpectSame(ran.Suppliers, readjusted.Suppliers, "supplier");
    ExpectSame(ran.Ledger, readjusted.Ledger, "ledger before its rebuild");
    RebuildLedger(gst);
    ExpectSame(ran.Ledger, Read(from, to).Ledger, "rebuilt ledger");
    Keldra(to, "summary rebuild",
           {"click Command5", "form Util", "click Command4", "form Readjust", "select List1 0",
            "select List1 3", "type Text1(0) 28-06-2024", "type Text1(1) 01-07-2024",
            "answer yes \"No Users Should be on System!\\rContinue?\"",
            "answer ok \"Operation(s) Completed Successfully!\"", "click Command1",
            "click Command2", "click Command5"});
    ExpectSame(ran.Summary, Read(from, to).Summary, "summary");
    ExpectBalanced("repaired");
}

// A ledger rebuild between the year roll and Close Financial Year: the close then counts last
// year's profit once, both years balance, and the ledger is what the close leaves without it.
TEST_P(BooksYearEnd, ARebuildBetweenTheRollAndTheCloseLeavesBothYearsBalanced) {
    const bool gst = std::string(GetParam()) == "1";
    Vezo("20240701", "the new year", Sale("01-07-2024", "1", {{"1", "2"}}));
    last_ = "20240701";
    RebuildLedger(gst);
    CloseYear("20240701");
    ExpectBalanced("rebuilt, then closed");
    const Books closed = Read("20240701", "20240701");
    RebuildLedger(gst);
    ExpectSame(closed.Ledger, Read("20240701", "20240701").Ledger, "ledger rebuilt after the close");
}

// The ledger's postings form: ledger 1 taken from (a drawing) and ledger 2 balancing it.
Lines Drawing(const std::string& day, const std::string& account1, const std::string& account2,
              const std::string& amount) {
    return {"click Command7(2)",
            "form Posting",
            "type Text1 \"" + day + "\"",
            "click Option2",
            "select Combo1 \"" + account1 + "\"",
            "select Combo2 \"" + account2 + "\"",
            "type Text2 \"" + amount + "\"",
            "type Text3 \"DRAWINGS\"",
            "answer OK \"Information Saved!\"",
            "click Command1",
            "click Command2",
            "form menu"};
}

// After the year roll, a sale dated 28 June (its debtors carried into July, equity following)
// and July's drawings from the bank, one out of capital (1010) and one into drawings (1040):
// Close Financial Year closes, and both years balance.
TEST_P(BooksYearEnd, JulysDrawingsBesideALateSaleOfJuneCloseBalanced) {
    const auto account = [](const char* code, const char* name) {
        return std::string(code) + " " + shared::PadRight(name, 32);
    };
    Vezo("20240701", "the new year",
         Join({Sale("28-06-2024", "1", {{"1", "2"}}),
               Drawing("01-07-2024", account("1010", "CAPITAL"), account("2110", "BANK ACCOUNT"),
                       "350.00"),
               Drawing("01-07-2024", account("1040", "DRAWINGS"), account("2110", "BANK ACCOUNT"),
                       "120.00")}));
    CloseYear("20240701");
    ExpectBalanced("closed");
}

// The ledger's direct expenses (F7 on the menu, which stays shown under it): an amount with its
// GST charged to an account.
Lines Expense(const std::string& day, const std::string& account, const std::string& amount,
              const std::string& gst) {
    return {"press F7",
            "form Expenses",
            "type Text1(0) \"" + day + "\"",
            "select Combo1 \"" + account + "\"",
            "type Text1(1) \"" + amount + "\"",
            "type Text1(2) \"" + gst + "\"",
            "type Text1(3) \"DRAWINGS\"",
            "answer OK \"Information Saved!\"",
            "click Command1",
            "click Command3"};
}

// Drawings entered as expenses charged to drawings (1040) after the year roll, one of July and
// one dated 28 June: each lowers drawings by its amount without GST (the June one carried into
// July, 1010 following and unmoved), as a drawing from the bank does, and nothing else moves;
// the year closes with both years balanced, and the ledger rebuild gives back the same ledger.
TEST_P(BooksYearEnd, ExpensesChargedToDrawingsLowerThemBeforeAndAfterTheRebuild) {
    const bool gst = std::string(GetParam()) == "1";
    const std::string drawings = "1040 " + shared::PadRight("DRAWINGS", 32);
    Vezo("20240701", "the new year", {});
    last_ = "20240701";
    const Books rolled = Read(last_, last_);
    Vezo("20240701", "drawings as expenses",
         Join({Expense("01-07-2024", drawings, "80.00", gst ? "8.00" : "0"),
               Expense("28-06-2024", drawings, "50.00", gst ? "5.00" : "0")}));
    const Books entered = Read(last_, last_);
    // Buckets 0-11 this year (July first), 12-23 last year (June last).
    std::map<std::string, std::map<int, double>> moved = {
        {"1040", {{0, -130}, {23, -50}}},
        {"2110", {{0, gst ? -143 : -130}, {23, gst ? -55 : -50}}}};
    if (gst) moved["3120"] = {{0, -13}, {23, -5}};
    for (const auto& [code, was] : rolled.Ledger) {
        std::vector<double> expected = was;
        for (const auto& [i, amount] : moved[code]) expected[static_cast<std::size_t>(i)] += amount;
        const auto it = entered.Ledger.find(code);
        ASSERT_TRUE(it != entered.Ledger.end()) << code;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(it->second[i], expected[i], 0.001) << code << " [" << i << "]";
    }
    CloseYear(last_);
    ExpectBalanced("closed");
    const Books closed = Read(last_, last_);
    RebuildLedger(gst);
    ExpectSame(closed.Ledger, Read(last_, last_).Ledger, "rebuilt ledger");
}

// 100.00 put into drawings' July after the roll with nothing on the other side: Close Financial
// Year refuses, naming the amount and the account, and changes nothing; the ledger rebuild it
// names puts the books right, and the year then closes balanced, as it closes books that never
// held the amount.
TEST_P(BooksYearEnd, AOneSidedAmountInDrawingsIsRefusedUntilTheRebuild) {
    PlantedAmountIsRefusedUntilTheRebuild(
        "1040", 100,
        "This year's trial balance is out by 100.00 (credits over debits).\\rAccount 1040 holds "
        "100.00 of credits in July that no transaction put there.\\r");
}

// The same in capital's own July, which the saves after the roll may move.
TEST_P(BooksYearEnd, AOneSidedAmountInCapitalIsRefusedUntilTheRebuild) {
    PlantedAmountIsRefusedUntilTheRebuild(
        "1010", -100,
        "This year's trial balance is out by 100.00 (debits over credits).\\rAccount 1010 holds "
        "100.00 of debits in July that no transaction put there.\\r");
}

INSTANTIATE_TEST_SUITE_P(GstAndNot, BooksMonth, ::testing::Values("1", "0"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "1" ? "Gst" : "NoGst";
                         });
INSTANTIATE_TEST_SUITE_P(GstAndNot, BooksYearEnd, ::testing::Values("1", "0"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "1" ? "Gst" : "NoGst";
                         });

}  // namespace
