// The demo script played on a data folder made by "newdata --demo": every form the menus open,
// reached as a user reaches it, with every form of the program registered. Each form's section
// of the script is checked here by what it leaves in the folder or on the printers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/forms/Headless.h"
#include "platform/forms/Script.h"
#include "platform/forms/testing/Questions.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/RunProgram.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/print/Printer.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/ScriptRun.h"
#include "shared/postings/Audit.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/DataFiles.h"
#include "tools/newdata/NewData.h"
#include "vezo/Forms.h"
#include "vezo/core/Main.h"
#include "vezo/core/State.h"
#include "vezo/handheld/Handheld.h"
#include "vezo/handheld/ImportHH.h"
#include "vezo/ledger/LedgerClasses.h"

namespace {

class DemoScript : public ::testing::Test {
  protected:
    void SetUp() override {
        newdata::Settings set;
        set.folder = folder_.dir().string();
        set.demo = true;
        set.today = kToday;
        std::vector<newdata::User> users;
        std::ostringstream err;
        ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();
        clock_.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
        state_ = std::make_unique<vezo::State>(folder_.dir().string() + "/", clock_, rt_);
        state_->PrinterCfg = folder_.dir().string() + "/printer.cfg";
        shared::AddScriptPrinters(state_->Printers);
        vezo::RegisterForms(*state_);
    }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_.dir() / name, std::ios::binary) << bytes;
    }
    // The records of a table in file order.
    std::vector<std::string> Records(const std::string& table) {
        xb::Table* t = xb::d4open(state_->core.CbHandle, folder_.dir().string() + "/" + table);
        std::vector<std::string> out;
        if (!t) return out;
        for (long i = 1; i <= xb::d4recCountDo(t); ++i) {
            xb::d4goLow(t, i, 0);
            out.emplace_back(xb::d4recordLow(t), static_cast<std::size_t>(xb::d4recWidth_v(t)));
        }
        xb::d4close(t);
        return out;
    }
    // Each account's twelve buckets of this year, by code, as amounts.
    std::map<std::string, std::vector<double>> Ledger() {
        std::map<std::string, std::vector<double>> out;
        for (const std::string& r : Records("genled")) {
            if (r[0] == '*') continue;
            auto& months = out[r.substr(1, 4)];
            for (int m = 0; m < 12; ++m)
                months.push_back(shared::NumVal(r.substr(37 + 12 * m, 12)));
        }
        return out;
    }
    // The debit accounts' buckets less the credit accounts': 0 while every posting balanced.
    static double Imbalance(const std::map<std::string, std::vector<double>>& ledger) {
        double sum = 0;
        for (const auto& [code, months] : ledger)
            for (double v : months) {
                if (vezo::LedgerClassOf(code) == vezo::LedgerClass::Debit) sum += v;
                if (vezo::LedgerClassOf(code) == vezo::LedgerClass::Credit) sum -= v;
            }
        return shared::RoundCents(sum);
    }
    // The ledger as the live expenses, postings, supplier transactions and purchases on file
    // make it (this year's months only).
    std::map<std::string, std::vector<double>> Replayed() {
        std::map<std::string, std::vector<double>> out;
        for (const auto& [code, months] : Ledger()) out[code].assign(12, 0.0);
        auto post = [&](const std::string& code, const std::string& date, double v) {
            // Last year's transactions are in last year's buckets.
            if (date < newdata::financialYearStart(kToday)) return;
            int m = std::stoi(date.substr(4, 2));
            double& bucket = out[code][static_cast<std::size_t>(m >= 7 ? m - 7 : m + 5)];
            bucket = shared::RoundCents(bucket + v);
        };
        for (const std::string& r : Records("expense")) {
            if (r.substr(1, 4) == "0000") continue;
            const std::string date = r.substr(5, 8);
            const double total = shared::NumVal(r.substr(13, 8)),
                         gst = shared::NumVal(r.substr(40, 8));
            post("2110", date, -total);
            post(r.substr(1, 4), date, total - gst);
            post("3120", date, -gst);
        }
        for (const std::string& r : Records("posting")) {
            if (r.substr(10, 4) == "0000") continue;
            const auto p = vezo::PostingRule(r.substr(10, 4), r.substr(14, 4), r[9],
                                             shared::NumVal(r.substr(18, 8)));
            post(r.substr(10, 4), r.substr(1, 8), p.ledger1);
            post(r.substr(14, 4), r.substr(1, 8), p.ledger2);
        }
        // Supplier payments, adjustments and invoices.
        for (const std::string& r : Records("Spayment")) {
            if (r.substr(1, 4) == "0000") continue;
            const double wide = r.size() > 28 ? shared::NumVal(r.substr(28, 10)) : 0;
            const double paid =
                wide >= 0.01 || wide <= -0.01 ? wide : shared::NumVal(r.substr(13, 8));
            post("3110", r.substr(5, 8), -paid);
            post("2110", r.substr(5, 8), -paid);
        }
        for (const std::string& r : Records("sadjust")) {
            if (r.substr(1, 4) == "0000") continue;
            const double total = shared::NumVal(r.substr(13, 8)),
                         gst = shared::NumVal(r.substr(48, 8));
            post("3110", r.substr(5, 8), total);
            if (r[40] == '1') {
                post("5020", r.substr(5, 8), total - gst);
                post("3120", r.substr(5, 8), -gst);
            } else if (r[40] == '0') {
                post("1010", r.substr(5, 8), -total);
            }
        }
        for (const std::string& r : Records("Sinvoice")) {
            if (r.substr(1, 4) == "0000") continue;
            const double total = shared::NumVal(r.substr(17, 8)),
                         gst = shared::NumVal(r.substr(48, 8));
            post("3110", r.substr(5, 8), total);
            if (out.count(r.substr(13, 4))) post(r.substr(13, 4), r.substr(5, 8), total - gst);
            post("3120", r.substr(5, 8), -gst);
        }
        // Customer payments (the demo's, the hand-held ones of reference "H" and the payment
        // form's) go from the debtors to the bank.
        for (const std::string& r : Records("cpayment")) {
            namespace cp = shared::schema::cpayment;
            if (shared::FieldAt(r, cp::CUSTCODE) == "0000") continue;
            const double paid = shared::NumVal(shared::FieldAt(r, cp::PAYAMOUNT));
            post("2110", shared::FieldAt(r, cp::DATE), paid);
            post("2140", shared::FieldAt(r, cp::DATE), -paid);
        }
        // Customer adjustments: the total to the debtors and sales, an opening balance's to the
        // capital (one of an earlier year carried into the year's first day), the GST to 6510
        // and 3120.
        for (const std::string& r : Records("adjust")) {
            namespace ad = shared::schema::adjust;
            if (shared::FieldAt(r, ad::CUSTCODE) == "0000") continue;
            const bool opening = shared::FieldAt(r, ad::ADJTYPE) == "O";
            const std::string date =
                opening ? std::max(shared::FieldAt(r, ad::DATE), newdata::financialYearStart(kToday))
                        : shared::FieldAt(r, ad::DATE);
            const double total = shared::NumVal(shared::FieldAt(r, ad::ADJTOTAL));
            const double gst = shared::NumVal(shared::FieldAt(r, ad::ADJGST));
            post("2140", date, total);
            post(opening ? "1010" : "4010", date, total);
            post("6510", date, gst);
            post("3120", date, gst);
        }
        // The demo's purchases (milk, no tax) post their day's total less credits at cost.
        for (const std::string& r : Records("summary")) {
            const double net = shared::NumVal(r.substr(81, 10)) - shared::NumVal(r.substr(91, 10));
            if (net == 0) continue;
            for (const char* code : {"5020", "3110", "2160", "4910"})
                post(code, r.substr(1, 8), net);
        }
        // The year opened with the stock on hand (5010's July, and on 2160 and 4910, which the
        // sales pairs take), balanced in the capital.
        const double opening = Ledger().at("5010")[0];
        post("5010", newdata::financialYearStart(kToday), opening);
        post("1010", newdata::financialYearStart(kToday), opening);
        // Last year is closed: its profit (4200.00, its journal postings against the capital)
        // retained in 1020, the capital those postings took off carried into 1010.
        post("1020", newdata::financialYearStart(kToday), 4200.00);
        post("1010", newdata::financialYearStart(kToday), -4200.00);
        return out;
    }
    // The sales and credits, priced, are not replayed: each of their account pairs (4010 and
    // 2140, 6510 and 3120, 2160 and 4910) must then differ from the replay by the same amounts,
    // which are put into the replay.
    static void AddSalesPairs(const std::map<std::string, std::vector<double>>& ledger,
                              std::map<std::string, std::vector<double>>& replayed) {
        for (const auto& [a, b] : {std::pair{"4010", "2140"}, std::pair{"6510", "3120"},
                                   std::pair{"2160", "4910"}})
            for (std::size_t m = 0; m < 12; ++m) {
                const double sale = shared::RoundCents(ledger.at(a)[m] - replayed[a][m]);
                EXPECT_EQ(sale, shared::RoundCents(ledger.at(b)[m] - replayed[b][m]))
                    << a << " " << b << " month " << m + 1;
                replayed[a][m] = ledger.at(a)[m];
                replayed[b][m] = shared::RoundCents(replayed[b][m] + sale);
            }
    }
    // The sum of the customers' balances.
    double Balances() {
        double sum = 0;
        for (const std::string& r : Records("customer"))
            if (r[0] != '*') sum += shared::NumVal(shared::FieldAt(r, shared::schema::customer::BALANCE));
        return shared::RoundCents(sum);
    }
    static constexpr const char* kToday = "20240913";

    print::RecordingPrinter& Printer(int i) {
        return dynamic_cast<print::RecordingPrinter&>(state_->Printers.At(i));
    }

    os::testing::TempFolder folder_{"vezo-demo"};
    os::Clock clock_;
    forms::Headless rt_;
    forms::Driver d{rt_};
    std::unique_ptr<vezo::State> state_;
};

TEST_F(DemoScript, PlaysEveryFormOnTheDemoFolder) {
    Put("20240115.aud",
        "SM09:15" + shared::AuditAmounts("0001", shared::auditop::kDailySales, "20240115", 0, 5) +
            "\r\n");
    // The demo's expenses, postings, supplier and customer transactions are in the ledger, and
    // it balances; its debtors are the sum of the customers' balances.
    {
        const auto ledger = Ledger();
        auto replayed = Replayed();
        AddSalesPairs(ledger, replayed);
        EXPECT_EQ(ledger, replayed);
        EXPECT_GT(ledger.at("5010")[0], 0);
        EXPECT_EQ(Imbalance(ledger), 0);
        double debtors = 0;
        for (double v : ledger.at("2140")) debtors += v;
        EXPECT_EQ(shared::RoundCents(debtors), Balances());
        EXPECT_GT(Balances(), 0);
    }

    // The hand-held exchange folder with the demo's day of truck 1.
    os::testing::TempFolder xfer{"vezo-demo-hh"};
    {
        std::ostringstream xerr;
        ASSERT_EQ(newdata::writeDemoXfer(xfer.path(), "20240913", xerr), 0) << xerr.str();
    }
    ::setenv("HH", xfer.path().c_str(), 1);
    // The program root that "c:\vidi32\" maps to, where the invoices' e-mail text file goes.
    os::testing::TempFolder root{"vezo-demo-root"};
    std::filesystem::create_directories(root.path() + "vidi32");
    const char* rootWas = ::getenv("VIDI_ROOT");
    const std::string savedRoot = rootWas ? rootWas : "";
    ::setenv("VIDI_ROOT", root.path().c_str(), 1);
    forms::Script script = forms::Script::fromFile(d, VIDI_SOURCE_DIR "/vezo/tests/demo.script");
    std::ostringstream err;
    EXPECT_EQ(script.run([&] { vezo::Main(*state_); }, err), 0) << err.str();
    ::unsetenv("HH");
    if (rootWas)
        ::setenv("VIDI_ROOT", savedRoot.c_str(), 1);
    else
        ::unsetenv("VIDI_ROOT");
    EXPECT_TRUE(state_->Ended);
    // The questions whose Yes changes the books have No as their default.
    const auto questions = forms::testing::QuestionsNotNoByDefault(
        d, {"Delete ledger ", "Are you sure you wish to delete the selected posting?",
            "Import files from SYMBOL handheld."});
    EXPECT_TRUE(questions.empty()) << questions.front();

    // Audit history: printed on the report printer, not on the PDF printer.
    ASSERT_GE(Printer(0).JobsEnded(), 1);
    const std::string page = Printer(0).PageText(1);
    EXPECT_NE(page.find("Audit History 01-01-2024 to 31-01-2024"), std::string::npos) << page;
    EXPECT_NE(page.find("Daily Sales"), std::string::npos) << page;
    for (int job = 1; job <= Printer(1).JobsEnded(); ++job)
        EXPECT_EQ(Printer(1).PageText(1, job).find("Audit History"), std::string::npos);

    // Customer transactions: one PDF statement for each customer with an e-mail address 1
    // (0001, 0002, 0007, 0008, 0009, 0010; 0003 has address 2 only), after the supplier order
    // e-mailed first.
    ASSERT_EQ(Printer(1).JobsEnded(), 7);
    for (int job = 2; job <= 7; ++job) {
        const int last = Printer(1).PagesOfJob(job);
        EXPECT_NE(Printer(1).PageText(last, job).find("Amount Due"), std::string::npos)
            << Printer(1).PageText(last, job);
    }

    // Supplier orders: the demo's order of the dairy for round 1 tomorrow replaced by the
    // standing orders of its products (the bread left out), with the hospital as Fee-for-Service
    // customer; e-mailed as the PDF printer's first job (the commands on the first page, the
    // order after them), then printed on the report printer as its second job.
    {
        EXPECT_EQ(Records("order"), (std::vector<std::string>{
                                        " 0001202409140001   12R 1 T 1  10530",
                                        " 0001202409140002   19R 1 T 1  10530",
                                        // The demo's orders of rounds 2 and 7 for National Foods.
                                        " 0001202409160001   24R 2 T 2  20500",
                                        " 0001202409160004   12R 2 T 2  20500",
                                        " 0001202409160002   18R 7 T 7  70515",
                                        // Round 5's for Parmalat.
                                        " 0001202409170003   30R 5 T 5  50430",
                                        " 0001202409170011   12R 5 T 5  50430",
                                        " 0001202409140005    3R 1 T 1  10530",
                                        " 0001202409140009    4R 1 T 1  10530",
                                        " 0001202409140012    2R 1 T 1  10530",
                                    }));
        EXPECT_EQ(Records("OrderFFS"),
                  (std::vector<std::string>{" 0001 7202409160006PO 7701              ",
                                            " 0001 1202409140011PO 4471              "}));
        const std::string commands = Printer(1).PageText(1, 1);
        EXPECT_NE(commands.find("#_ email orders@dairy-coop.example _#"), std::string::npos)
            << commands;
        EXPECT_NE(commands.find("#_ emailAttachmentName Ord000120240914.pdf _#"),
                  std::string::npos);
        EXPECT_NE(commands.find("CLOSED ON PUBLIC HOLIDAYS - ORDER THE DAY BEFORE\n"
                                "Please ring the depot on arrival\n"),
                  std::string::npos);
        const std::string mailed = Printer(1).PageText(Printer(1).PagesOfJob(1), 1);
        EXPECT_NE(mailed.find("ORDER  R 1  258B98 for Delivery on 14-09-2024  at 05:30"),
                  std::string::npos)
            << mailed;
        EXPECT_NE(mailed.find("FULL CREAM MILK 2L        2 1 19"), std::string::npos);
        EXPECT_NE(mailed.find("Total Crates       3.94"), std::string::npos);
        EXPECT_EQ(mailed.find("BREAD"), std::string::npos);
        ASSERT_GE(Printer(0).JobsEnded(), 2);
        const std::string paper = Printer(0).PageText(1, 2);
        EXPECT_NE(paper.find("ORDER  R 1  258B98 for  Pickup/Delivery on 14-09-2024  at 05:30"),
                  std::string::npos)
            << paper;
        EXPECT_NE(paper.find("Total Crates       3.94"), std::string::npos);
    }

    // Customer details: the new customer 0020 was appended with its date added, then deleted.
    auto& core = state_->core;
    shared::OpenTable(core, "customer", 20, "CODE", 20);
    xb::Table* cust = core.DbHandle[20];
    EXPECT_NE(shared::SeekRecord(core, "0020", 20), 0);
    xb::d4tagSelect(cust, nullptr);
    ASSERT_EQ(xb::d4bottom(cust), 0);
    const std::string last = shared::ReadRecord(core, 20);
    EXPECT_EQ(last.substr(0, 30), "*0020DEMO NEW CUSTOMER        ");
    EXPECT_EQ(shared::FieldAt(last, shared::schema::customer::POSTADDR(1)),
              shared::FieldAt(last, shared::schema::customer::DELIVADDR(1)));
    shared::OpenTable(core, "dateadd", 21, "CODE", 21);
    EXPECT_NE(shared::SeekRecord(core, "0020", 21), 0);
    xb::d4tagSelect(core.DbHandle[21], nullptr);
    ASSERT_EQ(xb::d4bottom(core.DbHandle[21]), 0);
    EXPECT_EQ(shared::ReadRecord(core, 21), "*002020240913" + std::string(19, ' '));

    // Discounts: the saved line, the list shown on screen, and the fixed price raised from the
    // next week (the old line ends the day before).
    std::ifstream list(folder_.dir() / "report98SM.fil", std::ios::binary);
    const std::string report((std::istreambuf_iterator<char>(list)), {});
    EXPECT_NE(report.find(" Discount List Report"), std::string::npos) << report;
    EXPECT_NE(report.find(" 0002 C. Davis            (1) 0001 Full Cream Milk 1l"),
              std::string::npos)
        << report;
    shared::Core& c = state_->core;
    shared::OpenTable(c, "discount", 22, "CUST", 22);
    std::vector<std::string> lines;
    for (long i = 1; i <= xb::d4recCountDo(c.DbHandle[22]); ++i) {
        xb::d4goLow(c.DbHandle[22], i, 0);
        lines.push_back(shared::ReadRecord(c, 22));
    }
    // The demo's four lines and E. EVANS's week of cream, then the script's two.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], " 10008000000032     20240701202409152.50  ");
    EXPECT_EQ(lines[5], " 10002000100001 7.502024090920250105      ");
    EXPECT_EQ(lines[6], " 10008000000032     2024091620250921  2.60");
    xb::code4close(core.CbHandle);

    // Customer search: the found list of "hill", printed on the report printer after the
    // supplier order.
    ASSERT_GE(Printer(0).JobsEnded(), 3);
    const std::string found = Printer(0).PageText(1, 3);
    EXPECT_NE(found.find("Search Results"), std::string::npos) << found;
    EXPECT_NE(found.find("12 HILL STREET"), std::string::npos) << found;
    EXPECT_NE(found.find("HILLTOP CAFE"), std::string::npos) << found;

    // Product groups: group 0001's contract rates from the year's start, category 2 added.
    std::ifstream in(folder_.dir() / "contract.dbf", std::ios::binary);
    const std::string dbf((std::istreambuf_iterator<char>(in)), {});
    std::string rec = " " + newdata::financialYearStart("20240913") + "0001" + "3  2  ";
    rec += std::string(12, ' ') + "*";
    rec.resize(232, ' ');
    EXPECT_NE(dbf.find(rec), std::string::npos);

    // Ledger accounts: 6200 was added, renamed and deleted; the protected 2110 is still there.
    std::ifstream gl(folder_.dir() / "genled.dbf", std::ios::binary);
    const std::string ledger((std::istreambuf_iterator<char>(gl)), {});
    EXPECT_NE(ledger.find("*6200OFFICE SUPPLIES "), std::string::npos);
    EXPECT_NE(ledger.find(" 2110BANK ACCOUNT "), std::string::npos);

    // Direct expenses and journal postings: the expense and the posting the script recorded
    // were deleted again, their records freed, and the ledger balances.
    const auto expenses = Records("expense");
    EXPECT_EQ(expenses.size(), 3u);
    EXPECT_EQ(expenses.back(), " 000000000000" + std::string(35, ' '));
    // The three postings of this year and the one just freed after last year's 36.
    const auto postings = Records("posting");
    EXPECT_EQ(postings.size(), 40u);
    EXPECT_EQ(postings.back(), std::string(10, ' ') + "00000000" + std::string(26, ' '));
    EXPECT_EQ(Imbalance(Ledger()), 0);
    EXPECT_EQ(Ledger().at("6110"), Replayed().at("6110"));
    EXPECT_EQ(Ledger().at("2110"), Replayed().at("2110"));

    // Products: the 2-litre milk's prices from 1 October, then 5 % more on the milk from
    // 1 November, the bread left as it was.
    std::map<std::string, std::string> prices;
    for (const std::string& r : Records("prdprice")) prices[r.substr(1, 12)] = r;
    ASSERT_TRUE(prices.count("000220241001"));
    EXPECT_EQ(prices["000220241001"].substr(18, 16), "  2.0000  3.6000");
    ASSERT_TRUE(prices.count("000220241101"));
    EXPECT_EQ(prices["000220241101"].substr(18, 16), "  2.1000  3.7800");
    EXPECT_TRUE(prices.count("000820241101"));
    EXPECT_FALSE(prices.count("001320241101"));

    // Customer adjustments: the one adjustment saved was deleted again, its record freed.
    std::ifstream adjIn(folder_.dir() / "adjust.dbf", std::ios::binary);
    const std::string adjDbf((std::istreambuf_iterator<char>(adjIn)), {});
    EXPECT_NE(adjDbf.find(" 000000000000" + std::string(43, ' ')), std::string::npos);
    EXPECT_EQ(adjDbf.find("DEMO ADJUSTMENT"), std::string::npos);

    // Customer credits: the credit line of customer 0001, damaged, and its audit line.
    std::ifstream crIn(folder_.dir() / "credit.dbf", std::ios::binary);
    const std::string crDbf((std::istreambuf_iterator<char>(crIn)), {});
    const auto at = crDbf.find(" 0001202409130001  2");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(crDbf.substr(at + 26, 8), "20240913");
    EXPECT_EQ(crDbf.substr(at + 43, 1), "1");
    std::ifstream audIn(folder_.dir() / "20240913.aud", std::ios::binary);
    const std::string aud((std::istreambuf_iterator<char>(audIn)), {});
    EXPECT_NE(aud.find("0001Sales Credit   20240913    0.00"), std::string::npos) << aud;

    // Customer payments: 0001's payment of its oldest week saved and deleted again, its record
    // freed and taken by the first payment of the hand-held day (the demo's own three payments
    // stay, and so do the four bulk payments of the last Friday; the day's second is appended),
    // with both audit lines.
    {
        const auto pays = Records("cpayment");
        ASSERT_EQ(pays.size(), 9u);
        EXPECT_EQ(pays[7], " 000120240909   10.000      9H      ");
        EXPECT_EQ(pays[8], " 000720240909   50.001     10H      ");
        EXPECT_NE(aud.find("0001Cust Payment   20240913    0.00   43.32"), std::string::npos)
            << aud;
        EXPECT_NE(aud.find("0001Delete Payment 20240913   43.32    0.00"), std::string::npos)
            << aud;
    }

    // Daily sales: two lines of 0001 recorded today and taken back again (the standing-order
    // posting later in the script reuses the freed lines): no line holds 0001's product 0001,
    // which no standing order gives it; the audit with the nett written and then taken back.
    {
        for (const std::string& line : Records("invprod"))
            EXPECT_NE(line.substr(1, 4) + line.substr(13, 4), "00010001") << line;
        const std::string sales = "0001Daily Sales    20240913";
        const auto first = aud.find(sales + "    0.00");
        ASSERT_NE(first, std::string::npos) << aud;
        const std::string nett = aud.substr(first + sales.size() + 8, 8);
        EXPECT_NE(shared::NumVal(nett), 0) << aud;
        EXPECT_NE(aud.find(sales + nett + "    0.00"), std::string::npos) << aud;
    }

    // Weekly edit: customer 0002's week of 2 September on truck 1 with Wednesday's 3, its old
    // and new nett in the audit line (2 more of the 1-litre milk at 1.90 with 0.11 levy a litre).
    {
        std::vector<std::string> week;
        for (const std::string& r : Records("invprod"))
            if (r.substr(1, 16) == "0002202409020001") week.push_back(r);
        ASSERT_EQ(week.size(), 1u);
        EXPECT_EQ(week[0].substr(17, 21), "  2     3     2      ");
        EXPECT_EQ(week[0].substr(46, 2), " 1");
        EXPECT_NE(aud.find("0002Weekly Edit    20240902   12.06   14.07"), std::string::npos)
            << aud;
    }

    // Supplier details: the new supplier 0005 with a blank balance, and its e-mail in SuppMore.
    {
        shared::Core& sc = state_->core;
        shared::OpenTable(sc, "supplier", 23, "CODE", 23);
        ASSERT_EQ(shared::SeekRecord(sc, "0005", 23), 0);
        EXPECT_EQ(shared::FieldAt(sc.RecStr, shared::schema::supplier::NAME),
                  shared::PadRight("DEMO FLOUR MILL", 25));
        EXPECT_EQ(shared::FieldAt(sc.RecStr, shared::schema::supplier::BALANCE),
                  std::string(10, ' '));
        shared::OpenTable(sc, "suppmore", 24, "CODE", 24);
        ASSERT_EQ(shared::SeekRecord(sc, "0005", 24), 0);
        EXPECT_EQ(shared::FieldAt(sc.RecStr, shared::schema::suppmore::EMAIL),
                  shared::PadRight("mill@flour.example", 50));
        xb::code4close(sc.CbHandle);
    }

    // Truck inventory: truck 1's Monday saved with the first product's returns corrected (its
    // load and damaged count kept), and the day printed on the report printer.
    {
        shared::Core& tc = state_->core;
        shared::OpenTable(tc, "truck", 23, "TRUCK", 23);
        ASSERT_EQ(shared::SeekRecord(tc, " 10001", 23), 0);
        EXPECT_EQ(tc.RecStr.substr(7, 4), "  24");  // Loaded(1)
        // Returned(1): the corrected 3 and the 6 the hand-held day brought back.
        EXPECT_EQ(tc.RecStr.substr(63, 4), "   9");
        EXPECT_EQ(tc.RecStr.substr(180, 4), "   1");  // Damaged(1)
        xb::code4close(tc.CbHandle);
        bool printed = false;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            if (Printer(0).PageText(1, job).find("Truck Inventory Report") != std::string::npos)
                printed = true;
        EXPECT_TRUE(printed);
    }

    // Standing orders: 0001's order of product 0002 saved with 3 on Monday; today's day posted
    // and marked in the week file; E. Evans's temporary 3 and P. Martin's week-1 quantity posted.
    {
        std::map<std::string, std::string> orders;
        for (const std::string& r : Records("corder")) orders.emplace(r.substr(1, 8), r);
        EXPECT_EQ(orders["00010002"].substr(9, 22), "  3  1  1  1  1  1   0");
        std::ifstream weekIn(folder_.dir() / "Week.dat", std::ios::binary);
        const std::string week((std::istreambuf_iterator<char>(weekIn)), {});
        EXPECT_EQ(week.substr(17, 7), "    1  ");
        std::map<std::string, std::string> lines;
        for (const std::string& r : Records("invprod")) lines.emplace(r.substr(1, 16), r);
        EXPECT_EQ(lines["0001202409090002"].substr(29, 3), "  1");
        EXPECT_EQ(lines["0003202409090005"].substr(29, 3), "  3");
        EXPECT_EQ(lines["0006202409090004"].substr(29, 3), "  2");
    }

    // Supplier payments, adjustments and expenses: the payment of 1000.00 printed in report 24
    // and then deleted (its record and details freed, both audit lines written), the
    // adjustment numbered 2 and the expense numbered 5 after the demo's own, and the balances
    // they leave.
    {
        ASSERT_GE(Printer(0).JobsEnded(), 1);
        std::string paid;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            if (Printer(0).PageText(1, job).find("Payments to") != std::string::npos)
                paid = Printer(0).PageText(1, job);
        EXPECT_NE(paid.find("Payments to DEMO DAIRY CO-OP"), std::string::npos) << paid;
        EXPECT_NE(paid.find("MILK TO THIS FRIDAY"), std::string::npos) << paid;
        EXPECT_NE(paid.find("2250.00"), std::string::npos) << paid;
        const auto payments = Records("Spayment");
        ASSERT_EQ(payments.size(), 2u);
        EXPECT_EQ(payments[1], " 000000000000" + std::string(25, ' '));
        const auto details = Records("SPdetail");
        ASSERT_EQ(details.size(), 2u);
        EXPECT_EQ(details[1], " 000000000000" + std::string(39, ' '));
        const auto adjustments = Records("sadjust");
        ASSERT_EQ(adjustments.size(), 2u);
        EXPECT_EQ(adjustments[1], " 000320240913  -22.00" + shared::PadRight("DAMAGED CRATES", 19) +
                                      "1      2   -2.00");
        const auto invoices = Records("Sinvoice");
        ASSERT_EQ(invoices.size(), 5u);  // after the demo's four
        EXPECT_EQ(invoices[4], " 0004202409136010   55.00" + shared::PadRight("CLEANING", 16) +
                                   "      5    5.00");
        std::map<std::string, std::string> balances;
        for (const std::string& r : Records("supplier"))
            balances[r.substr(1, 4)] = r.substr(138, 10);
        // With the purchase and credit below and the supplier order's purchase (+68.36).
        EXPECT_EQ(balances["0001"], "  -1000.26");
        EXPECT_EQ(balances["0002"], "    880.00");
        // With the hand-held day's loads less its purchase credit (+90.36).
        EXPECT_EQ(balances["0003"], "     68.36");
        EXPECT_EQ(balances["0004"], "   1695.00");
        std::ifstream audit(folder_.dir() / "20240913.aud", std::ios::binary);
        const std::string lines((std::istreambuf_iterator<char>(audit)), {});
        EXPECT_NE(lines.find("0001* Supp Payment 20240913    0.00 1000.00"), std::string::npos)
            << lines;
        EXPECT_NE(lines.find("0001*Delete S Paymt20240913 1000.00    0.00"), std::string::npos)
            << lines;
    }

    // Product lists and sales to customers: A. BROWN's hand-held price list, the round 1 count
    // of the week, and full cream milk 1L's customers printed on the report printer.
    {
        const auto report = [&](const char* name) {
            std::ifstream in(folder_.dir() / name, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), {});
        };
        const std::string list = report("report12SM.fil");
        EXPECT_NE(list.find("Price List    (Ref:0001)"), std::string::npos) << list;
        EXPECT_NE(list.find("\r\nOnePerPage\r\n"), std::string::npos) << list;
        const std::string counts = report("report6SM.fil");
        EXPECT_NE(counts.find("# 5  Total of Customers for Round  1="), std::string::npos)
            << counts;
        bool printed = false;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            printed =
                printed || Printer(0).PageText(1, job).find("Products Sold") != std::string::npos;
        EXPECT_TRUE(printed);
    }

    // Customer list: the aged balances printed with the two older opening balances (C. DAVIS's
    // of July in the 60-day column, P. MARTIN's of June less the 8.00 he paid unallocated in the
    // 90-day one), the run sheet of day 1 with A. BROWN's delivery window, and the e-mail import
    // file.
    {
        std::string aged;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            if (Printer(0).PageText(1, job).find("Aged Balances") != std::string::npos)
                aged = Printer(0).PageText(1, job);
        EXPECT_NE(aged.find("0002 C. DAVIS"), std::string::npos) << aged;
        EXPECT_NE(aged.find(" 42.50 "), std::string::npos) << aged;
        EXPECT_NE(aged.find(" 110.20 "), std::string::npos) << aged;
        std::ifstream in(folder_.dir() / "report2SM.fil", std::ios::binary);
        const std::string sheet((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(sheet.find(" RUN Sheet\r\n"), std::string::npos) << sheet;
        EXPECT_NE(sheet.find(" 0001 A. BROWN"), std::string::npos);
        EXPECT_NE(sheet.find(" 06:00 08:00"), std::string::npos);
        std::ifstream csv(folder_.dir() / "Email.csv", std::ios::binary);
        const std::string emails((std::istreambuf_iterator<char>(csv)), {});
        EXPECT_EQ(emails.rfind("First Name,Last Name,Email Address\r\n0001,A. BROWN,"
                               "abrown@example.com\r\n",
                               0),
                  0u)
            << emails;
        EXPECT_NE(emails.find("\r\n0009,GREEN ST GENERAL STORE,"
                              "accounts.green.st.general.store@examplemail.com.au\r\n"),
                  std::string::npos);
        EXPECT_EQ(emails.find("0003,"), std::string::npos);
    }

    // Purchases and purchase credits: today's two lines of the dairy for truck 1 beside last
    // week's, 2 units given back, and the dairy's balance of -1118.00 + 55.44 - 6.06 (+ 68.36 of
    // the supplier order's purchase at the end).
    const auto purchases = Records("purchase");
    ASSERT_EQ(purchases.size(), 11u);
    EXPECT_EQ(purchases[2], " 0001202409130003   12       0 1");
    EXPECT_EQ(purchases[3], " 0001202409130005    9       0 1");
    EXPECT_EQ(Records("purcred").front(), " 0001202409130003    2 1       0");
    for (const auto& r : Records("supplier")) {
        if (r.substr(1, 4) == "0001") {
            EXPECT_EQ(shared::FieldAt(r, shared::schema::supplier::BALANCE), "  -1000.26");
        }
    }
    EXPECT_NE(aud.find("0001* Purchase     20240913    0.00   55.44"), std::string::npos) << aud;
    EXPECT_NE(aud.find("0001* Purchase Cred20240913    0.00    6.06"), std::string::npos) << aud;

    // Ledger reports: the profit and loss account and the round-1 summary of ten days on file,
    // the bank account's postings printed on the report printer.
    {
        auto reportFile = [&](const std::string& name) {
            std::ifstream f(folder_.dir() / name, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(f)), {});
        };
        EXPECT_NE(reportFile("report34SM.fil").find("^b     TOTAL INCOME"), std::string::npos);
        const std::string summary = reportFile("report44SM.fil");
        EXPECT_NE(summary.find(" Round  1"), std::string::npos);
        EXPECT_NE(summary.find("   10 days    Totals"), std::string::npos) << summary;
        bool printedPostings = false;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job) {
            const std::string text = Printer(0).PageText(1, job);
            if (text.find("Postings: 2110") != std::string::npos &&
                text.find("CAPITAL PAID") != std::string::npos)
                printedPostings = true;
        }
        EXPECT_TRUE(printedPostings);

        // Report 45: the sales dissection printed, the acquisitions on file.
        std::string sales;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            if (Printer(0).PageText(1, job).find("Business Activity Info") != std::string::npos)
                sales = Printer(0).PageText(1, job);
        // A taxed and a GST-free customer (A. BROWN with the hand-held day's 2 chocolate milks
        // less its damaged loaf); the contra account by its contract charges alone (its opening
        // balance left out, the hospital's credit posting nothing).
        EXPECT_NE(sales.find("0009 GREEN ST GENERAL STOR     423.84 290.40 687.84 26.40 714.24"),
                  std::string::npos)
            << sales;
        EXPECT_NE(sales.find("0001 A. BROWN                  74.23 74.23 74.23 \n"),
                  std::string::npos)
            << sales;
        EXPECT_NE(sales.find("0013 HEALTH DISTRICT CONTR     19.10 17.40 1.70 19.10 "),
                  std::string::npos);
        // The depot's invoices: the trolley as capital, the van service as other, the one to the
        // proprietor's funds left out.
        const std::string acquisitions = reportFile("report45SM.fil");
        EXPECT_NE(
            acquisitions.find(" 13-09-2024 DELIVERY TROLLEY 2210 DELI      1100.00        0.00"),
            std::string::npos)
            << acquisitions;
        EXPECT_NE(
            acquisitions.find(" 13-09-2024 VAN SERVICE 6100 VEHICLE E         0.00      330.00"),
            std::string::npos);
        EXPECT_EQ(acquisitions.find("IMPORT GST"), std::string::npos);
    }

    // Accounts summary: the main report of September to date, and the margin summary printed
    // on the report printer.
    {
        bool printedMargins = false;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            if (Printer(0).PageText(1, job).find("Margin Summary Report") != std::string::npos)
                printedMargins = true;
        EXPECT_TRUE(printedMargins);
        std::ifstream in(folder_.dir() / "report4SM.fil", std::ios::binary);
        const std::string margins((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(margins.find(" Margin Summary from 01-09-2024 to 13-09-2024.All rounds"),
                  std::string::npos)
            << margins;
    }

    // Stock control: tomorrow's count of the first product (1 crate and 5 units) with the credit
    // of 2, and report 17 of today produced.
    {
        shared::Core& kc = state_->core;
        shared::OpenTable(kc, "stockman", 23, "DATE", 23);
        ASSERT_EQ(shared::SeekRecord(kc, "20240914", 23), 0);
        EXPECT_EQ(kc.RecStr.substr(9, 4), "0001");
        EXPECT_EQ(kc.RecStr.substr(19, 7), "      2");
        EXPECT_NE(shared::Trim(kc.RecStr.substr(13, 6)), "");
        xb::code4close(kc.CbHandle);
        std::ifstream in(shared::ReportFileName(state_->MakeReportEnv(), 17), std::ios::binary);
        const std::string report(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(report.find(" Current Cool Room Stock 13-09-2024 at "), std::string::npos);
        std::ifstream rec(shared::ReportFileName(state_->MakeReportEnv(), 14), std::ios::binary);
        const std::string report14(std::istreambuf_iterator<char>(rec), {});
        EXPECT_NE(report14.find(" Stock Reconciliation Report  on 13-09-2024."), std::string::npos);
    }

    // Orders list: tomorrow's run sheet of round 1 with A. Brown's run-sheet note and a priced
    // line with the customer's total.
    {
        std::ifstream in(folder_.dir() / "report42SM.fil", std::ios::binary);
        const std::string sheet((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(sheet.find(" Standing Orders \r\n# 5  For Round  1.  For week beginning "),
                  std::string::npos)
            << sheet;
        EXPECT_NE(sheet.find("\r\n# 5KEY UNDER THE MAT\r\n# 5BEWARE OF THE DOG\r\n"),
                  std::string::npos)
            << sheet;
        EXPECT_NE(sheet.find(std::string(38, ' ') + "Total "), std::string::npos) << sheet;
    }

    // Standing-order stock: Saturday's standing orders added up per product.
    {
        std::ifstream in(folder_.dir() / "report15SM.fil", std::ios::binary);
        const std::string stock((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(
            stock.find(" Stock Required for Standing Orders Sat 14-09-2024\r\n# 2 All Rounds"),
            std::string::npos)
            << stock;
        EXPECT_NE(stock.find("\r\n 0001  FULL CREAM MILK 1L"), std::string::npos) << stock;
    }

    // Run sheet from preliminary sales, printed on the report printer: A. Brown's 27 of milk 1L
    // as 2 crates and 3 units with the daily message, and K. Lee's suspension notice.
    {
        std::string sheet;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            if (Printer(0).PageText(1, job).find("Preliminary  Sales") != std::string::npos)
                sheet = Printer(0).PageText(1, job);
        EXPECT_NE(sheet.find("All Rounds.  For 14-09-2024."), std::string::npos) << sheet;
        EXPECT_NE(sheet.find("FULL CREAM MILK 1L        Cr 2 Unit 3"), std::string::npos) << sheet;
        EXPECT_NE(sheet.find("EXTRA MILK FOR THE BIRTHDAY PARTY"), std::string::npos) << sheet;
        EXPECT_NE(sheet.find("Customer : 0005  K. LEE"), std::string::npos) << sheet;
        EXPECT_NE(sheet.find("****** SUSPENDED ******"), std::string::npos) << sheet;
    }

    // Hand-held exchange: the day's loads of truck 1 booked as purchases of supplier 0003, its
    // purchase credit imported, and the returned files renamed after use (the driver file
    // stays for the sales).
    {
        const auto bought = Records("purchase");
        ASSERT_GE(bought.size(), 6u);  // before the supplier order's purchase
        EXPECT_EQ(bought[4], " 0003202409090001   48       1 1");
        EXPECT_EQ(bought[5], " 0003202409090002   18       1 1");
        EXPECT_EQ(Records("purcred").back(), " 0003202409090001    3 1        ");
        for (const char* name : {"RA240909", "OA240909", "EA240909", "QA240909", "kA240909",
                                 "SA240909", "CA240909", "PA240909"})
            EXPECT_TRUE(xfer.exists(std::string(name) + ".old")) << name;
    }

    // Download files: round 1's files for tomorrow, Saturday: its customers, its sales from the
    // standing orders, E. EVANS's week of cream among the discounts, the milk's coming price of
    // 1 November, and the levy.
    {
        const auto read = [&](const std::string& name, std::vector<int> widths) {
            shared::HhLayout layout{widths, std::vector<bool>(widths.size(), false)};
            const auto r = shared::CheckHhBytes(xfer.get(name), layout);
            EXPECT_TRUE(r.ok) << name << ": " << r.Describe();
            return r.records;
        };
        const auto has = [](const std::vector<std::vector<std::string>>& recs,
                            const std::vector<std::string>& rec) {
            return std::find(recs.begin(), recs.end(), rec) != recs.end();
        };
        EXPECT_EQ(xfer.get("Levy11.txt"), "Levy = 11\r\n");
        const auto custs = read("hcust.odb", {4, 4, 25, 3, 10});
        ASSERT_EQ(custs.size(), 4u);
        EXPECT_EQ(custs[1][2], "E. EVANS                 ");
        const auto sales = read("sA240914.ord", {4, 4, 3});
        EXPECT_TRUE(has(sales, {"   1", "   2", "  1"}));
        EXPECT_TRUE(has(sales, {"   7", "   1", " 12"}));
        for (const auto& r : sales) EXPECT_NE(r[0], "   5");
        EXPECT_TRUE(has(read("hdisc.odb", {12, 11}), {"   3  100000", "110.0      "}));
        bool lite = false;
        for (const auto& r : read("hprod.odb", {4, 25, 11, 178, 6}))
            if (r[0] == "   4") lite = r[3].substr(85, 8) == "20241101";
        EXPECT_TRUE(lite);
        // The comma-separated files: the same customers and orders, the orders by product.
        const std::string csvCusts = xfer.get("customer.001");
        EXPECT_EQ(csvCusts.substr(0, 37), "NID,name,Addr1,Addr2,Suburb,Schedule\n");
        EXPECT_NE(csvCusts.find("\n3,E. EVANS,27 PARK AVENUE,DEMOTOWN,"), std::string::npos)
            << csvCusts;
        const std::string orders = xfer.get("Orders.001");
        EXPECT_EQ(orders.substr(0, 13), "nid,code,qty\n");
        EXPECT_NE(orders.find("\n7,1,12\n"), std::string::npos) << orders;
        EXPECT_EQ(std::count(orders.begin(), orders.end(), '\n'), 1 + sales.size());
    }

    // The hand-held sales day: A. BROWN's 2 chocolate milks on Monday by driver 1, its damaged
    // loaf as a credit of type 1, and its order number valued from its three lines of the day on
    // round 1; the corner deli's cheque with its number; round 2's comma-separated sales on
    // Tuesday, the file renamed beside its empty discrepancy file.
    {
        std::map<std::string, std::string> lines;
        for (const std::string& r : Records("invprod"))
            lines.emplace(r.substr(1, 16) + r.substr(46, 2), r);
        const std::string brown = lines["0001202409090007 1"];
        EXPECT_EQ(brown.substr(17, 6), "  2   ");
        EXPECT_EQ(brown.substr(55, 1), "!");
        EXPECT_EQ(lines["0004202409090013 2"].substr(20, 3), "  1");
        EXPECT_EQ(lines["0006202409090003 2"].substr(20, 3), "  1");
        bool credited = false;
        for (const std::string& r : Records("credit"))
            credited = credited || r == " 0001202409090013  1 0.011" + std::string("20240909") +
                                            "1" + std::string(6, ' ') + " 11";
        EXPECT_TRUE(credited);
        bool cheque = false;
        for (const std::string& r : Records("paydet"))
            cheque = cheque || r.substr(1, 13) == "     10  4711";
        EXPECT_TRUE(cheque);
        bool ordered = false;
        for (const std::string& r : Records("ordernum"))
            ordered = ordered || r.substr(0, 39) == " AB-0909         0001 120240909   13.05";
        EXPECT_TRUE(ordered);
        EXPECT_TRUE(xfer.exists("ZA240909.old"));
        EXPECT_TRUE(xfer.exists("20240910HHSALES.A02"));
        EXPECT_EQ(xfer.get("2024091002.A02"), "");
    }

    // Supplier reports: the dairy's September statement from its balance brought forward with
    // the purchase details, the aged balances of every supplier, and the dairy's purchases by
    // docket number printed.
    {
        auto reportFile = [&](const std::string& name) {
            std::ifstream in(folder_.dir() / name, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), {});
        };
        const std::string statement = reportFile("report22SM.fil");
        EXPECT_NE(statement.find(" Transactions 0001 DEMO DAIRY CO-OP"), std::string::npos)
            << statement;
        EXPECT_NE(statement.find("Balance at 01-09-2024"), std::string::npos) << statement;
        EXPECT_NE(statement.find("   Trck: 1"), std::string::npos) << statement;
        EXPECT_NE(statement.find(" Payment (100231 )"), std::string::npos) << statement;
        const std::string aged = reportFile("report21SM.fil");
        EXPECT_NE(aged.find(" Aged Supplier Balance at 13-09-2024"), std::string::npos) << aged;
        // Worked out from the transactions alone, the dairy's balance is the one its postings
        // stored.
        EXPECT_NE(aged.find(" 0001  DEMO DAIRY CO-OP          30d     -1068.62       0.00       "
                            "0.00       0.00   -1068.62"),
                  std::string::npos)
            << aged;
        std::string printed;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            if (Printer(0).PageText(1, job).find("by Docket Number.") != std::string::npos)
                printed = Printer(0).PageText(1, job);
        EXPECT_NE(printed.find("Purchase Totals"), std::string::npos) << printed;
        // Last week's purchase under its two dockets, each summarised.
        EXPECT_NE(printed.find("05-09-2024 4501 0001 FULL CREAM MILK 1L"), std::string::npos)
            << printed;
        EXPECT_NE(printed.find("05-09-2024 4502 0006 SKIM MILK 2L"), std::string::npos) << printed;
    }

    // Litreage reports: the litres by product printed on the report printer; report 13 left
    // holding the last of the processor reports, the hospital's product cost day by day.
    {
        std::string page;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            if (Printer(0).PageText(1, job).find("Litreage Report  by Product.") !=
                std::string::npos)
                page = Printer(0).PageText(1, job);
        EXPECT_NE(page.find("FULL CREAM MILK 1L"), std::string::npos) << page;
        std::ifstream file(folder_.dir() / "report13SM.fil", std::ios::binary);
        const std::string cost((std::istreambuf_iterator<char>(file)), {});
        EXPECT_NE(cost.find(" Cost of Product to Contract Customers 09-09-2024 to 12-09-2024."),
                  std::string::npos)
            << cost;
        EXPECT_NE(cost.find("Our Code: 0011  REGIONAL HOSPITAL"), std::string::npos) << cost;
        EXPECT_NE(cost.find(" 12-09-2024 "), std::string::npos) << cost;
    }

    // Sales analysis: the last report 11 is the shared discount summary, one line for the
    // corner deli, which shares 20 % of its 10 % milk discount.
    {
        std::ifstream in(folder_.dir() / "report11SM.fil", std::ios::binary);
        const std::string r((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(r.find("# 5Shared Discount Report"), std::string::npos) << r;
        const auto at = r.find("\r\n 0007 CORNER DELI");
        ASSERT_NE(at, std::string::npos) << r;
        EXPECT_EQ(r.substr(r.find("\r\n", at + 2) - 3, 3), " 20") << r;
        EXPECT_TRUE(std::filesystem::exists(folder_.dir() / "report11SM.idx"));
    }

    // The weekly invoice runs printed on the report printer (graphic documents): each page of a
    // customer and period, with the body of its kind.
    {
        auto page = [&](const std::string& who, const std::string& period) {
            for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
                for (int p = 1; p <= Printer(0).PagesOfJob(job); ++p) {
                    const std::string text = Printer(0).PageText(p, job);
                    if (text.find("\n" + who + " ") != std::string::npos &&
                        text.find("Period  from " + period) != std::string::npos)
                        return text;
                }
            return std::string();
        };
        auto has = [](const std::string& text, const std::string& part) {
            return text.find(part) != std::string::npos;
        };
        const std::string week = "09-09-2024 to 15-09-2024";
        const std::string brown = page("A. BROWN", week);
        EXPECT_TRUE(has(brown, "Docket Nos: D5001     : D5002     : D5003     : D5004     : "))
            << brown;
        EXPECT_TRUE(has(page("CORNER DELI", week), "Docket Nos: CD-2201   : CD-2203   : "));
        EXPECT_TRUE(has(page("C. DAVIS", week), "Order Nos: PO-4471" + std::string(9, ' ') + ": "));
        // Monthly by weeks: one document for each of the month's weeks, the docket number in
        // its own week's.
        for (const char* w :
             {"09-09-2024 to 15-09-2024", "02-09-2024 to 08-09-2024", "26-08-2024 to 01-09-2024"})
            EXPECT_NE(page("E. EVANS", w), "") << w;
        EXPECT_TRUE(has(page("E. EVANS", week), "Docket Nos: EE-0915   : "));
        EXPECT_FALSE(has(page("E. EVANS", "02-09-2024 to 08-09-2024"), "Docket Nos"));
        // The fixed format: the second week under its own date row.
        const std::string cafe = page("HILLTOP CAFE", "02-09-2024 to 15-09-2024");
        EXPECT_TRUE(has(cafe, "02/09 03/09 04/09 05/09 06/09 07/09 08/09")) << cafe;
        EXPECT_TRUE(has(cafe, "09/09 10/09 11/09 12/09 13/09 14/09 15/09")) << cafe;
        // Selected days: Tuesday, Thursday and Saturday of both weeks.
        const std::string harris = page("G. HARRIS", "02-09-2024 to 15-09-2024");
        EXPECT_TRUE(has(harris, "03/09 05/09 07/09 10/09 12/09 14/09")) << harris;
        EXPECT_TRUE(has(harris, "Tue Thu Sat Tue Thu Sat TOTAL VALUE")) << harris;
        EXPECT_TRUE(has(harris, "3.6600 1 1 1 1 1 5 18.30")) << harris;
    }

    // Invoice messages: the fourth standard message saved after the demo's three.
    {
        const auto messages = Records("comments");
        ASSERT_EQ(messages.size(), 4u);
        EXPECT_EQ(messages.back(),
                  "  4" + shared::PadRight("OUR NEW PHONE NUMBER IS 5550 0100", 96) + " ");
    }

    // Invoices, graphic: the fortnightly customer's fortnight to 8 September printed; then
    // August's invoices of the two monthly customers with deliveries in report 1, each day column
    // the month's deliveries on that weekday from the 1st (a Thursday), none for the bowling club
    // whose balance equals the threshold, the school under its extended name with its BPAY
    // reference and the bank details; printed with their nett sales, the school's page with its
    // BPAY box; and their e-mail text, each document's letterhead rows without print codes.
    {
        std::ifstream in(folder_.dir() / "report1SM.fil", std::ios::binary);
        const std::string month((std::istreambuf_iterator<char>(in)), {});
        const std::string b15(15, ' ');
        EXPECT_NE(month.find("\r\n" + b15 + "GREEN ST GENERAL STORE   "), std::string::npos)
            << month;
        EXPECT_NE(month.find("\r\n0000100\r\n~TO\r\n"), std::string::npos);
        EXPECT_NE(month.find(
                      b15 + "NORTH PRIMARY SCHOOL AND PRESCHOOL          ACCOUNT NUMBER ( 2) 0010"),
                  std::string::npos);
        EXPECT_EQ(month.find("LAKESIDE BOWLING CLUB"), std::string::npos);
        EXPECT_EQ(month.find("P. MARTIN"), std::string::npos);
        EXPECT_NE(month.find("Period  from 01-08-2024 to 31-08-2024"), std::string::npos);
        EXPECT_NE(month.find("\r\n CHOCOLATE MILK 600ML        2.0158     96     96     96    120"
                             "    120" +
                             std::string(17, ' ') + "528  1064.36 \r\n"),
                  std::string::npos);
        EXPECT_NE(month.find("\r\n FULL CREAM MILK 1L          1.5600     96     96     96    120"
                             "    120    120          648  1010.88 \r\n"),
                  std::string::npos);
        EXPECT_NE(month.find("\r\n~b# 2Account Details  BSB:062000  Account #:123456789"),
                  std::string::npos);
        std::string fortnight, school;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            for (int page = 1; page <= Printer(0).PagesOfJob(job); ++page) {
                const std::string text = Printer(0).PageText(page, job);
                if (text.find("P. MARTIN  ") != std::string::npos) fortnight = text;
                if (text.find("NORTH PRIMARY SCHOOL AND") != std::string::npos) school = text;
            }
        EXPECT_NE(fortnight.find("Period  from 26-08-2024 to 08-09-2024"), std::string::npos)
            << fortnight;
        EXPECT_NE(fortnight.find("FULL CREAM MILK 3L        5.1300 2 2 2 6 30.78"),
                  std::string::npos)
            << fortnight;
        // Brought forward with his opening balance of June, less the 8.00 paid on 8 September.
        EXPECT_NE(fortnight.find("Brought Forward      133.59"), std::string::npos);
        EXPECT_NE(fortnight.find("Balance (08-09-2024) 156.37"), std::string::npos);
        EXPECT_NE(school.find("Total Nett Sales     1935.56"), std::string::npos) << school;
        EXPECT_NE(school.find("\n0000100\n"), std::string::npos) << school;  // in the BPAY box
        EXPECT_EQ(school.find('~'), std::string::npos) << school;

        std::ifstream mail(root.path() + "vidi32/report.txt", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(mail)), {});
        const std::string letterhead = std::string(33, ' ') + "VIDI DEMO DAIRY" +
                                       std::string(17, ' ') +
                                       "TAX INVOICE/ADJUSTMENT NOTE\r\n A.B.N. 00 000 000 000\r\n";
        EXPECT_EQ(text.rfind(letterhead, 0), 0u) << text;
        EXPECT_NE(text.find(letterhead, 1), std::string::npos);  // the school's document
        EXPECT_NE(text.find("\r\nAccount Details  BSB:062000"), std::string::npos);
        EXPECT_EQ(text.find('~'), std::string::npos);
    }

    // Delivery dockets: record 1 of config2.dat keeps the date and the options ticked.
    {
        std::ifstream in(folder_.dir() / "config2.dat", std::ios::binary);
        const std::string cfg2((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GE(cfg2.size(), 128u);
        EXPECT_EQ(cfg2.substr(62, 10), "13-09-2024");
        EXPECT_EQ(cfg2.substr(73, 6), "110011");
        EXPECT_EQ(cfg2[111], '1');
    }

    // Delivery dockets printed: today's of A. Brown from the daily sales' hand-off, yesterday's
    // of the one marked customer, and tomorrow's from the standing orders, the cafe's twice with
    // the cheese's 2 kg and 250 g as one line of 2.25 kg, in BPAY format two a sheet: five
    // dockets on three sheets, each head with the logo and the biller code, the customer's
    // reference where it has one (E. Evans has none).
    {
        std::vector<std::string> dockets;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job) {
            std::string text;
            for (int page = 1; page <= Printer(0).PagesOfJob(job); ++page)
                text += Printer(0).PageText(page, job);
            if (text.find("Delivery Docket No") != std::string::npos) dockets.push_back(text);
        }
        ASSERT_EQ(dockets.size(), 3u);
        auto count = [](const std::string& text, const std::string& what) {
            int n = 0;
            for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count(dockets[0], "Delivery Docket No"), 1) << dockets[0];
        EXPECT_NE(dockets[0].find("13-09-2024"), std::string::npos) << dockets[0];
        EXPECT_NE(dockets[0].find("A. BROWN"), std::string::npos) << dockets[0];
        EXPECT_NE(dockets[0].find("FULL CREAM MILK 1L"), std::string::npos) << dockets[0];
        EXPECT_EQ(count(dockets[1], "Delivery Docket No"), 1) << dockets[1];
        EXPECT_NE(dockets[1].find("CORNER DELI"), std::string::npos) << dockets[1];
        EXPECT_NE(dockets[1].find("12-09-2024"), std::string::npos) << dockets[1];
        EXPECT_EQ(count(dockets[2], "HILLTOP CAFE"), 2) << dockets[2];
        EXPECT_NE(dockets[2].find("Sat  14-09-2024"), std::string::npos) << dockets[2];
        EXPECT_EQ(count(dockets[2], "TASTY CHEESE PER KG"), 2) << dockets[2];
        EXPECT_EQ(dockets[2].find("TASTY CHEESE PER GRAM"), std::string::npos) << dockets[2];
        EXPECT_NE(dockets[2].find("2.25"), std::string::npos) << dockets[2];
        int bpayJob = 0, logos = 0;
        for (int job = 1; job <= Printer(0).JobsEnded(); ++job)
            if (Printer(0).PageText(1, job).find("Sat  14-09-2024") != std::string::npos)
                bpayJob = job;
        EXPECT_EQ(Printer(0).PagesOfJob(bpayJob), 3);
        for (const print::Op& op : Printer(0).Ops())
            logos += op.job == bpayJob && op.kind == print::Op::Kind::Picture &&
                     op.text.find("bpay.jpg") != std::string::npos;
        EXPECT_EQ(logos, 5);
        EXPECT_EQ(count(dockets[2], "7654321"), 5) << dockets[2];
        std::size_t at = 0;
        for (const char* text : {"100001", "A. BROWN", "E. EVANS", "100007", "CORNER DELI",
                                 "100008", "HILLTOP CAFE", "100008", "HILLTOP CAFE"}) {
            at = dockets[2].find(text, at);
            ASSERT_NE(at, std::string::npos) << text << "\n" << dockets[2];
        }
    }

    // Order numbers: A. Brown's of yesterday's round-1 delivery at its value (2-litre milk at
    // 3.50 with 0.22 levy and a loaf at 3.60), and the demo's own entry for C. Davis left as it
    // was, and the hand-held import's between them.
    {
        std::vector<std::string> orders;
        for (const std::string& r : Records("ordernum"))
            if (r[0] != '*') orders.push_back(r.substr(1, 38));
        EXPECT_EQ(orders, (std::vector<std::string>{"PO-4471         0002 120240911    4.22",
                                                    "AB-0909         0001 120240909   13.05",
                                                    "PO-5120         0001 120240912    7.32"}));
    }

    // Delivery dockets produced: the last run, tomorrow's from the standing orders.
    {
        std::string dockets;
        for (const auto& e : std::filesystem::directory_iterator(folder_.dir())) {
            const std::string n = e.path().filename().string();
            if (n.rfind("report43", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".fil") {
                std::ifstream in(e.path(), std::ios::binary);
                dockets.assign(std::istreambuf_iterator<char>(in), {});
            }
        }
        EXPECT_NE(dockets.find(" Delivery Docket for Sat  14-09-2024."), std::string::npos);
        EXPECT_NE(dockets.find("^b# 8"), std::string::npos) << dockets.substr(0, 400);
    }

    // Purchase from the supplier order: its five lines taken in by "&Get Info" as the dairy's
    // purchase of tomorrow for truck 1, after the hand-held loads, with its audit line.
    {
        const auto bought = Records("purchase");
        ASSERT_EQ(bought.size(), 11u);
        EXPECT_EQ(std::vector<std::string>(bought.begin() + 6, bought.end()),
                  (std::vector<std::string>{
                      " 0001202409140001   12       0 1", " 0001202409140002   19       0 1",
                      " 0001202409140005    3       0 1", " 0001202409140009    4       0 1",
                      " 0001202409140012    2       0 1"}));
        EXPECT_NE(aud.find("0001* Purchase     20240914    0.00   68.36"), std::string::npos)
            << aud;
    }

    // The terminal plays round 1's download: tools/hhdevice loads it, delivers tomorrow's round
    // from its order file and sends the sales back, which the hand-held menu imports.
    {
        os::testing::TempFolder device{"vezo-demo-hhd"};
        ::setenv("HH", xfer.path().c_str(), 1);
        const std::string exe = VIDI_BINARY_DIR "/tools/hhdevice/hhdevice";
        std::string out;
        ASSERT_EQ(os::testing::RunProgram(exe, "load " + device.path(), out), 0) << out;
        const auto orders =
            shared::CheckHhBytes(device.get("sA240914.ord"), {{4, 4, 3}, {true, true, true}});
        ASSERT_TRUE(orders.ok) << orders.Describe();
        std::string day = "truck 1\ndate 20240914\ndriver 1\n";
        for (const auto& r : orders.records)
            day += "sale " + std::to_string(shared::ToInt(r[0])) + " " +
                   std::to_string(shared::ToInt(r[1])) + " " + std::to_string(shared::ToInt(r[2])) +
                   "\n";
        device.put("day.txt", day);
        ASSERT_EQ(os::testing::RunProgram(
                      exe, "round " + device.path() + " " + (device / "day.txt"), out),
                  0)
            << out;
        ASSERT_EQ(os::testing::RunProgram(exe, "send " + device.path(), out), 0) << out;
        d.onModal<vezo::Handheld>("Handheld", [&](vezo::Handheld& f) {
            d.onModal<vezo::ImportHH>("ImportHH", [&](vezo::ImportHH& c) { d.click(c.Command5); });
            d.answer(forms::vbYes);
            d.click(f.Command1);
            d.click(f.Command6);
        });
        ASSERT_TRUE(state_->OpenForm("Handheld"));
        ::unsetenv("HH");
        EXPECT_TRUE(xfer.exists("SA240914.old"));
        // The corner deli's twelve of milk 1L on Saturday, day 6 of the week from the 9th.
        std::map<std::string, std::string> lines;
        for (const std::string& r : Records("invprod")) lines.emplace(r.substr(1, 16), r);
        EXPECT_EQ(shared::FieldAt(lines["0007202409090001"], 18 + 3 * 5, 3), " 12");
    }
}

}  // namespace
namespace {

// The contra account's balance as the accounts summary works it out from its contract charges,
// adjustments and payments is the balance stored in its record: the demo holds no transaction of
// its own that the programs would not write (a credit, say).
TEST_F(DemoScript, TheContraAccountsSummaryBalanceIsItsStoredBalance) {
    forms::Script script(d, {"form Form1", "type Text1 \"manager1\"", "press Enter", "form menu",
                             "click Command17", "form Reports", "click Command1(3)",
                             "form ASummary", "type ASfrom \"01-09-2024\"",
                             "type ASto \"13-09-2024\"", "click Command1",
                             "expect focus Command2", "click Command4", "form Reports",
                             "click Command2", "form menu", "click Mexit"});
    std::ostringstream err;
    ASSERT_EQ(script.run([&] { vezo::Main(*state_); }, err), 0) << err.str();
    std::ifstream in(folder_.dir() / "report4SM.fil", std::ios::binary);
    std::string line, contra;
    while (std::getline(in, line))
        if (line.rfind(" 0013 ", 0) == 0) contra = shared::Trim(line.substr(0, line.find('\r')));
    ASSERT_FALSE(contra.empty());
    std::string stored;
    for (const std::string& r : Records("customer"))
        if (shared::FieldAt(r, shared::schema::customer::CODE) == "0013")
            stored = shared::Trim(shared::FieldAt(r, shared::schema::customer::BALANCE));
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(contra.substr(contra.rfind(' ') + 1), stored) << contra;
}

}  // namespace

namespace {

// The files of the data folder a question's Yes would change, by name: every file but the
// report files, the screen settings forms write on closing (config2.dat), the indexes and the
// lock and journal.
std::map<std::string, std::string> StoredFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const std::string up = shared::UCase(name);
        if (!e.is_regular_file() || up.rfind("REPORT", 0) == 0 || up.rfind("UPDATE.", 0) == 0 ||
            up == "CONFIG2.DAT" || e.path().extension() == ".cdx")
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// Enter at each question whose Yes deletes, zeroes or replaces stored data answers No: the
// clerk's keys up to the question, Enter at it, and the folder is as it was.
TEST_F(DemoScript, EnterAtAQuestionThatDeletesChangesNothing) {
    struct Case {
        const char* question;           // how the question begins
        std::vector<std::string> keys;  // from the main menu back to it
    };
    const std::vector<Case> cases = {
        {"Reset Quantities to Zero? Proceed?",
         {"click Command3(4)", "form Stockman", "answer Enter", "click Command8",
          "expect text Text1(0) \"14-09-2024\"", "click Command4"}},
        {"About to Reconcile Product List!",
         {"click Command17", "form Reports", "click Command4(3)", "form StockRec", "click Command1",
          "answer Enter", "click Command3", "click Command4", "form Reports", "click Command2"}},
        {"About to delete prices for ",
         {"click Command3(2)", "form Pprice", "type Text2 \"2\"", "press Enter", "press Enter",
          "expect text Label25 \" 09-09-2024\"", "answer Enter", "click Command11",
          "click Command7"}},
        {"Are you sure you wish to delete this product!",
         {"click Command3(0)", "form Product", "answer Enter", "click Command6", "click Command8"}},
        {"Delete recorded dates?",
         {"click Command1(0)", "form Customer", "click Command7", "form SuspendDates",
          "answer Enter", "click Command3", "click Command2", "expect form Customer",
          "click Cexit"}},
        {"About to set 'Calculate Tax On'",
         {"click Command1(0)", "form Customer", "answer Enter", "press F6", "click Cexit"}},
        {"About to turn Promotions Off for ALL customers!",
         {"click Command1(0)", "form Customer", "answer Enter", "press F8", "click Cexit"}},
        {"About to turn Promotions On for ALL customers!",
         {"click Command1(0)", "form Customer", "answer Enter", "press F9", "click Cexit"}},
        {"Expiry date for Discounts expiring ",
         {"click Command1(6)", "form Discount", "type Text4(0) \"01-01-2024\"",
          "type Text4(1) \"31-12-2025\"", "type Text4(4) \"31-12-2024\"", "answer Enter",
          "click Command7", "click Command3"}},
        {"Proceed to delete discounts expiring from 01-01-2024 to 31-12-2024",
         {"click Command1(6)", "form Discount", "type Text4(0) \"01-01-2024\"",
          "type Text4(4) \"31-12-2024\"", "answer Enter", "click Command10", "click Command3"}},
        {"Transfer last week 'loaded' figure for truck",
         {"click Command3(3)", "form TruckInv", "type Text1 \"09-09-2024\"", "type Text2 \"1\"",
          "answer Enter", "click Command11", "click Command4"}},
        {"About to generate Customer Products.",
         {"click Command28", "form Handheld", "answer Enter", "click Command4", "click Command6"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.question);
        std::vector<std::string> lines = {"form Form1", "type Text1 \"manager1\"", "press Enter",
                                          "form menu"};
        lines.insert(lines.end(), k.keys.begin(), k.keys.end());
        lines.insert(lines.end(), {"form menu", "click Mexit"});
        // A program's run of its own on the folder as the last one left it.
        state_ = std::make_unique<vezo::State>(folder_.dir().string() + "/", clock_, rt_);
        state_->PrinterCfg = folder_.dir().string() + "/printer.cfg";
        shared::AddScriptPrinters(state_->Printers);
        vezo::RegisterForms(*state_);
        const auto before = StoredFiles(folder_.dir());
        const std::size_t asked = d.messages().size();
        forms::Script script(d, lines);
        std::ostringstream err;
        EXPECT_EQ(script.run([&] { vezo::Main(*state_); }, err), 0) << err.str();
        int found = 0;
        for (std::size_t i = asked; i < d.messages().size(); ++i) {
            const forms::MessageBox& m = d.messages()[i];
            if (m.prompt.rfind(k.question, 0) != 0) continue;
            ++found;
            EXPECT_NE(m.answer, forms::vbYes) << m.prompt;
            EXPECT_NE(m.answer, forms::vbOK) << m.prompt;
        }
        EXPECT_EQ(found, 1);
        const auto after = StoredFiles(folder_.dir());
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [name, bytes] : before) {
            auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == bytes) << name << " changed";
        }
    }
}

}  // namespace
