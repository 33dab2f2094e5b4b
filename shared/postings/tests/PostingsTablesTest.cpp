// The posting procedures on fixture tables in a temporary data folder: they seek the record,
// change it and write it back, create the truck, summary and web records they miss, and leave
// everything alone for a code that is not on file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/postings/WebQueue.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/SalesTables.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "shared/text/TextHelpers.h"

namespace fs = std::filesystem;

namespace {

// Runs the stock, customer, supplier, ledger and web posting procedures against real table files
// in a temporary folder and compares the stored records column by column. A test creates and opens
// its tables through Table, calls a procedure on the shared Core, then reads the outcome back
// through Seek. The Core carries state between calls: RecStr is the record buffer, DbHandle and
// TagHandle hold the open tables by slot, and TransWeek, DayNo and FuncCode steer or report a
// posting. Because a later call sees what an earlier one left there, the order of statements
// inside a test matters.
class PostingsTables : public ::testing::Test {
protected:
    void SetUp() override {
        core_ = std::make_unique<shared::Core>(dir_.string() + "/", clock_, rt_);
        // The week runs from Friday the 12th to Thursday the 18th, and the fixture clock's 15
        // September falls inside it. The expected aged columns and day numbers below are counted
        // from this week start.
        core_->WeekRec.WeekDay1 = "6";
        core_->WeekRec.WeekStartDate = "20140912";  // a Friday
        core_->WeekRec.WeekEndDate = "20140918";
        cfg_.Config1.SetLedgerOn("1");
    }
    void TearDown() override { core_.reset(); }

    // Creates the table with its index, opens it into slot with tag, and appends the records.
    void Table(const char* name, int slot, const char* tag, int tagSlot, std::vector<std::string> recs = {}) {
        // A fatal assertion here leaves Table but not the test that called it, so a failed set-up
        // also shows up as later failures in that test.
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr) << name;
        std::string path = core_->DataDir + std::string(t->name);
        ASSERT_EQ(xb::d4create(core_->CbHandle, path, shared::schema::dbfFields(*t),
                               shared::schema::tagDefs(*t, {})),
                  0)
            << name;
        // The table slot and the tag slot are separate numbers: genled, for example, uses table
        // slot 7 with tag slot 17.
        shared::OpenTable(*core_, t->name, slot, tag, tagSlot);
        for (auto& r : recs) {
            // WriteRecord takes its text from RecStr, and record number 0 appends instead of
            // overwriting. A real record number, as in the ageing test, rewrites that record.
            core_->RecStr = r;
            ASSERT_EQ(shared::WriteRecord(*core_, slot, 0), 0) << name;
        }
    }
    std::string Seek(const std::string& key, int slot) {
        // A failed seek is reported but does not stop the test, so the text returned is then just
        // what RecStr holds. A successful seek also leaves the table on the record, which later
        // d4recNoLow calls depend on.
        EXPECT_EQ(shared::SeekRecord(*core_, key, slot), 0) << key;
        return core_->RecStr;
    }
    static std::string Rec(int width, std::initializer_list<std::pair<int, std::string>> fields) {
        std::string r(static_cast<std::size_t>(width), ' ');
        // Columns count from 1, and column 1 stays blank ahead of the data, so a code goes in at
        // column 2. The field's width is the length of the text given, so numbers must come
        // already padded: "     30.00" fills the ten columns from 363.
        for (auto& [col, v] : fields) shared::PutField(r, col, static_cast<int>(v.size()), v);
        return r;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the clock,
    // the runtime and the Core built on them.
    os::testing::TempFolder folder_{"shared"};
    fs::path dir_ = folder_.dir();
    os::Clock clock_{os::DateTime{2014, 9, 15, 10, 30, 0, 0}};
    forms::Headless rt_;
    std::unique_ptr<shared::Core> core_;
    shared::ConfigRecords cfg_;
};

TEST_F(PostingsTables, BalanceBookingSeeksWritesBackAndSetsTheWeek) {
    // The ten-wide total is at column 363, followed by eight-wide aged balances from 373: the
    // first at 373, the second at 381, the third at 389 and the fourth at 397.
    Table("customer", 1, "CODE", 1,
          {Rec(444, {{2, "0012"}, {363, "     30.00"}, {373, "   30.00"}}), Rec(444, {{2, "0020"}})});
    // 30 August is a Saturday in the week starting Friday the 29th, two weeks before the current
    // one, hence the third balance and day 2. The total goes from 30 to 80 and the third balance
    // from blank to 50.
    shared::AddToCustBal(*core_, "0012", 50, 1, "20140830");  // the week of AgedBal(3)
    std::string r = Seek("0012", 1);
    EXPECT_EQ(shared::FieldAt(r, 363, 10), "     80.00");
    EXPECT_EQ(shared::FieldAt(r, 389, 8), "   50.00");
    EXPECT_EQ(core_->TransWeek, "20140829");
    EXPECT_EQ(core_->DayNo, 2);

    // Taking 100 off uses up the 50 in the third balance, and the other 50 comes off the first: 30
    // - 50 = -20. The total agrees: 80 - 100 = -20.
    shared::ReduceCustBal(*core_, "0012", 100, 1);  // TransWeek as left: the week of AgedBal(3)
    r = Seek("0012", 1);
    EXPECT_EQ(shared::FieldAt(r, 363, 10), "    -20.00");
    EXPECT_EQ(shared::FieldAt(r, 373, 8), "  -20.00");
    EXPECT_EQ(shared::FieldAt(r, 389, 8), "    0.00");

    std::string other = Seek("0020", 1);
    shared::AddToCustBal(*core_, "0099", 50, 1, "20140912");  // not on file: nothing changes
    shared::ReduceCustBal(*core_, "0099", 50, 1);
    EXPECT_EQ(Seek("0020", 1), other);
    // An unknown code must not append a customer either, so the count is checked as well as the
    // neighbouring record.
    EXPECT_EQ(xb::d4recCountDo(core_->DbHandle[1]), 2);
}

// One week of ageing per week rolled: the start-up passes weeks rolled + 1.
TEST_F(PostingsTables, AgeAllAgesOneWeekPerWeekRolled) {
    // b1, b2 and b4 are the aged balances at columns 373, 381 and 397. A count of 4 moves the
    // 10.00 three places on, and 2 moves it one. An emptied balance reads 0.00, while one that was
    // never filled stays blank.
    struct Case {
        int count;
        const char* b1;
        const char* b2;
        const char* b4;
    } cases[] = {{4, "    0.00", "    0.00", "   10.00"},
                 {2, "    0.00", "   10.00", "        "},
                 {1, "    0.00", "   10.00", "        "},  // any count of 1 or more ages
                 {0, "   10.00", "        ", "        "},
                 {-1, "   10.00", "        ", "        "}};
    Table("customer", 1, "CODE", 1, {Rec(444, {{2, "0012"}, {363, "     10.00"}, {373, "   10.00"}})});
    std::string start = Seek("0012", 1);
    // AgeAll opens and closes the customer table itself, so the test gives up its own handle first
    // and clears the slot by hand.
    xb::d4close(core_->DbHandle[1]);
    core_->DbHandle[1] = nullptr;
    for (auto& c : cases) {
        // Put the customer back as it started.
        shared::OpenTable(*core_, "customer", 1, "CODE", 1);
        Seek("0012", 1);
        // The seek must come first: it finds the record number to write to, but it also overwrites
        // RecStr with the aged record.
        core_->RecStr = start;
        shared::WriteRecord(*core_, 1, xb::d4recNoLow(core_->DbHandle[1]));
        xb::d4close(core_->DbHandle[1]);
        core_->DbHandle[1] = nullptr;

        std::vector<std::string> shown;
        EXPECT_TRUE(shared::AgeAll(*core_, c.count, [&](const std::string& s) { shown.push_back(s); }));
        EXPECT_EQ(shown, std::vector<std::string>{"Ageing Customers .."});
        EXPECT_EQ(core_->DbHandle[1], nullptr) << "closed again";
        shared::OpenTable(*core_, "customer", 1, "CODE", 1);
        std::string r = Seek("0012", 1);
        EXPECT_EQ(shared::FieldAt(r, 373, 8), c.b1) << c.count;
        EXPECT_EQ(shared::FieldAt(r, 381, 8), c.b2) << c.count;
        EXPECT_EQ(shared::FieldAt(r, 397, 8), c.b4) << c.count;
        // Ageing moves money between weeks, so the total must not change.
        EXPECT_EQ(shared::FieldAt(r, 363, 10), "     10.00");
        xb::d4close(core_->DbHandle[1]);
        core_->DbHandle[1] = nullptr;
    }
}

TEST_F(PostingsTables, CreditRefusalWritesTheWholeRecordDatedToday) {
    // The program started on 15 September; the clock has since passed midnight.
    clock_.set(os::DateTime{2014, 9, 16, 0, 5, 0, 0});
    // A record is a blank, a four-character code, two eight-character dates, two flags and a
    // closing blank, 24 characters in all.
    Table("autosusp", 3, "CODE", 3,
          {" 00122014010120140201" + std::string("11 "),
           " 00202014010120140201" + std::string("11 ")});
    std::string credit = Rec(460, {{343, "   500"}});
    struct Case {
        const char* code;
        const char* balance;
        double amount;
        int refused;
        std::string after;
    } cases[] = {
        // Reaching the limit exactly: the existing record stays as it is.
        {"0012", "    450.00", 50, 0,
         " 00122014010120140201"
         "11 "},
        // Over it: a new refusal clears the suspension date and both flags.
        {"0020", "    450.00", 50.01, 1, " 002020140915" + std::string(11, ' ')},
        // A customer with no record gets one appended.
        {"0030", "    600.00", 1, 1, " 003020140915" + std::string(11, ' ')},
    };
    for (auto& c : cases) {
        std::string cust = Rec(444, {{2, c.code}, {363, c.balance}});
        // The limit is 500. 450 + 50 reaches it and passes, while 450 + 50.01 goes over and is
        // refused.
        EXPECT_EQ(shared::ChkCreditLimit(*core_, cust, credit, c.amount, 3), c.refused) << c.code;
        EXPECT_EQ(Seek(c.code, 3).substr(0, 24), c.after) << c.code;
    }
}

TEST_F(PostingsTables, PaidAmountOfAWeek) {
    // Several payments may share a customer and week. For 0012 in the week of 5 September the sum
    // is 10.00 + 2.50, leaving out that customer's 100.00 of the next week and the 40.00 of 0013.
    Table("payinv", 10, "DATE", 10,
          {Rec(28, {{2, "0012"}, {6, "20140905"}, {21, "   10.00"}}),
           Rec(28, {{2, "0012"}, {6, "20140905"}, {21, "    2.50"}}),
           Rec(28, {{2, "0012"}, {6, "20140912"}, {21, "  100.00"}}),
           Rec(28, {{2, "0013"}, {6, "20140905"}, {21, "   40.00"}})});
    std::string cust = Rec(444, {{2, "0012"}});
    EXPECT_DOUBLE_EQ(shared::SumPayInv(*core_, cust, "20140905"), 12.5);
    EXPECT_DOUBLE_EQ(shared::SumPayInv(*core_, cust, "20140829"), 0);
}

TEST_F(PostingsTables, StockTruckAndSummaryRecords) {
    Table("product", 2, "CODE", 2, {Rec(85, {{2, "0100"}, {41, "     2"}})});
    // Stock may go below zero: 2 - 3 is stored as -1, right-aligned in six columns.
    shared::AdjustQty(*core_, "0100", -3, 2);
    EXPECT_EQ(Seek("0100", 2).substr(40, 6), "    -1");
    shared::AdjustQty(*core_, "0999", 5, 2);
    EXPECT_EQ(xb::d4recCountDo(core_->DbHandle[2]), 1);

    Table("truck", 6, "TRUCK", 6);
    // AdjustTruck works from the day and function left in the Core, so both are set before the
    // calls.
    core_->DayNo = 7;
    core_->FuncCode = 12;
    shared::AdjustTruck(*core_, cfg_, " 50100", 4, 6, shared::kTruckSold);
    // The first sale found no truck record and appended one; this one adds to it, giving 4 + 2 = 6
    // in a single record.
    shared::AdjustTruck(*core_, cfg_, " 50100", 2, 6, shared::kTruckSold);
    core_->FuncCode = 22;  // a purchase on day 7 of the previous week: this week's Loaded(1)
    shared::AdjustTruck(*core_, cfg_, " 50100", 9, 6, shared::kTruckPrevLoaded);
    EXPECT_EQ(xb::d4recCountDo(core_->DbHandle[6]), 1);
    std::string t = Seek(" 50100", 6);
    EXPECT_EQ(shared::FieldAt(t, 60, 4), "   6");
    EXPECT_EQ(shared::FieldAt(t, 8, 4), "   9");

    Table("summary", 8, "DATE", 8);
    // The amounts arrive as eight-wide fields and are stored ten wide from column 12. The seventh
    // field, after 48 blanks, therefore lands at 12 + 6 * 10 = 72. A zero amount, like the fifth
    // field here, leaves its column blank.
    shared::UpdateSummary(*core_, 8, "2014091503", "   12.50" + std::string(24, ' ') + "    0.00");
    shared::UpdateSummary(*core_, 8, "2014091503", "    7.50");
    shared::UpdateSummary(*core_, 8, "2014091504", std::string(48, ' ') + "   20.00");
    EXPECT_EQ(xb::d4recCountDo(core_->DbHandle[8]), 2);
    std::string s = Seek("2014091503", 8);
    EXPECT_EQ(s.substr(0, 21), " 2014091503     20.00");
    EXPECT_EQ(s.substr(21), std::string(s.size() - 21, ' '));
    EXPECT_EQ(shared::FieldAt(Seek("2014091504", 8), 72, 10), "     20.00");
}

TEST_F(PostingsTables, LedgerPostingsOnlyWhenTheLedgerIsOn) {
    Table("genled", 7, "CODE", 17,
          {Rec(325, {{2, "1010"}}), Rec(325, {{2, "2140"}}), Rec(325, {{2, "4010"}}),
           Rec(325, {{2, "3110"}}), Rec(325, {{2, "3120"}}), Rec(325, {{2, "5020"}}),
           Rec(325, {{2, "2160"}}), Rec(325, {{2, "4910"}}), Rec(325, {{2, "6510"}})});
    // Month columns are twelve wide and start with July at 38, so August is 50 and this year's
    // June is 38 + 11 * 12 = 170. Last year's June is 144 further on, at 314. The helper seeks, so
    // it replaces RecStr.
    auto month = [&](const char* acct, int col) { return shared::Trim(shared::FieldAt(Seek(acct, 7), col, 12)); };

    // On 15 September 2014 the ledger year began in July, so June belongs to the year before.
    // Besides last year's June, the posting reaches this year's July column, in both 2140 and
    // 1010.
    shared::PostLedger(*core_, cfg_, "2140", "20140620", 7, 100);  // last year's June
    EXPECT_EQ(month("2140", 314), "100.00");
    EXPECT_EQ(month("2140", 38), "100.00");
    EXPECT_EQ(month("1010", 38), "100.00");
    shared::PostLedger(*core_, cfg_, "9999", "20140802", 7, 5);  // no such account: dropped

    // A sale with no tax posts the amount and cost pairs only; the date comes as dd-mm-yyyy.
    shared::UpDateGl(*core_, cfg_, 55, 0, -30, "02-08-2014");
    EXPECT_EQ(month("4010", 50), "55.00");
    EXPECT_EQ(month("2140", 50), "55.00");
    EXPECT_EQ(month("6510", 50), "");
    EXPECT_EQ(month("2160", 50), "-30.00");
    EXPECT_EQ(month("4910", 50), "-30.00");

    // Account 3110 takes 100 + 10 = 110 and 3120 takes -10. The 100 is added to the -30 the sale
    // left in 2160 and 4910, giving 70.
    shared::PostPurchLedger(*core_, cfg_, 100, 10, "20140802");
    EXPECT_EQ(month("5020", 50), "100.00");
    EXPECT_EQ(month("3110", 50), "110.00");
    EXPECT_EQ(month("3120", 50), "-10.00");
    EXPECT_EQ(month("2160", 50), "70.00");
    EXPECT_EQ(month("4910", 50), "70.00");

    // Both entry points must check the switch: if either posted, the 55.00 in 4010 would grow by
    // 1000.
    cfg_.Config1.SetLedgerOn("0");
    shared::UpDateGl(*core_, cfg_, 1000, 100, 0, "02-08-2014");
    shared::PostLedger(*core_, cfg_, "4010", "20140802", 7, 1000);
    EXPECT_EQ(month("4010", 50), "55.00");
}

TEST_F(PostingsTables, LedgerPostingsTakeTheProgramsTodayNotTheClock) {
    // The program started late on 30 June; the posting is made after midnight.
    clock_.set(os::DateTime{2014, 6, 30, 23, 50, 0, 0});
    // The Core fixes its date when it is built, so it is rebuilt between the two clock settings.
    // The table is created afterwards, on the new Core's handles.
    core_ = std::make_unique<shared::Core>(dir_.string() + "/", clock_, rt_);
    clock_.set(os::DateTime{2014, 7, 1, 0, 10, 0, 0});
    Table("genled", 7, "CODE", 17, {Rec(325, {{2, "1010"}}), Rec(325, {{2, "2140"}})});
    shared::PostLedger(*core_, cfg_, "2140", "20140630", 7, 100);
    const std::string a = Seek("2140", 7);
    // By the program's date June is still in the current year, at column 170. By the clock's 1
    // July it would have gone to 314 and carried into the July columns.
    EXPECT_EQ(shared::Trim(shared::FieldAt(a, 170, 12)), "100.00");  // this year's June
    EXPECT_EQ(shared::Trim(shared::FieldAt(a, 314, 12)), "");        // not last year's
    EXPECT_EQ(shared::Trim(shared::FieldAt(Seek("1010", 7), 38, 12)), "");
}

TEST_F(PostingsTables, SupplierBalanceAndItsMissingSupplierMessage) {
    Table("supplier", 1, "CODE", 1, {Rec(148, {{2, "S001"}, {139, "    100.00"}})});
    shared::AddToSuppBal(*core_, Rec(148, {{2, "S001"}}), 25.5);
    EXPECT_EQ(shared::FieldAt(Seek("S001", 1), 139, 10), "    125.50");
    forms::Driver d(rt_);
    // The answer is queued before the call, because the message comes up inside it. ReportNo
    // supplies the number in the prompt.
    d.answer(forms::vbOK);
    core_->ReportNo = 0;
    shared::AddToSuppBal(*core_, Rec(148, {{2, "S999"}}), 10);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].prompt, "Problem in Updating Supplier!! ( 0 )");
}

TEST_F(PostingsTables, WebNotesReuseTheNotesDealtWith) {
    // Without the table nothing is opened or written, for any kind.
    cfg_.Config3.SetWebOrders("1");
    shared::QueueWebChange(*core_, cfg_, 0, "", "");
    EXPECT_EQ(core_->DbHandle[25], nullptr);

    const auto* t = shared::schema::findTable("Webin");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(xb::d4create(core_->CbHandle, core_->DataDir + "Webin", shared::schema::dbfFields(*t),
                           shared::schema::tagDefs(*t, {})),
              0);
    cfg_.Config3.SetWebOrders("0");
    shared::QueueWebChange(*core_, cfg_, 0, "", "");
    EXPECT_EQ(core_->DbHandle[25], nullptr);

    cfg_.Config3.SetWebOrders("1");
    // Kind 0 opens the table without adding a note: after the two product notes the count is 2,
    // not 3.
    shared::QueueWebChange(*core_, cfg_, 0, "", "");
    ASSERT_NE(core_->DbHandle[25], nullptr);
    shared::QueueWebChange(*core_, cfg_, shared::kWebProduct, "0100", "20140915");
    shared::QueueWebChange(*core_, cfg_, shared::kWebProduct, "0100", "20140915");  // saved twice: two notes
    EXPECT_EQ(xb::d4recCountDo(core_->DbHandle[25]), 2);

    // The web side deals with the first note; the next note takes its record.
    Seek("20100", 25);
    long first = xb::d4recNoLow(core_->DbHandle[25]);
    // Column 2 holds the kind, and a 0 there marks the note as dealt with and its record as free
    // for reuse. The record number is taken beforehand so that the same record is rewritten.
    core_->RecStr[1] = '0';
    shared::WriteRecord(*core_, 25, static_cast<std::int32_t>(first));
    shared::QueueWebChange(*core_, cfg_, shared::kWebStandingOrder, "0012", "2");
    EXPECT_EQ(xb::d4recCountDo(core_->DbHandle[25]), 2);
    // Reading by number shows that the very same record was reused. The shorter new note must also
    // blank out the old date behind it.
    xb::d4goLow(core_->DbHandle[25], first, 1);
    EXPECT_EQ(shared::ReadRecord(*core_, 25), " 500122         ");
}

TEST_F(PostingsTables, SalesTablesOpenTheLedgerOnlyWhenItIsOn) {
    // genled is created even for the run with the ledger off, so its empty slot comes from the
    // setting and not from a missing table.
    for (const char* name : {"customer", "product", "prdprice", "invprod", "discount", "truck", "genled"}) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(xb::d4create(core_->CbHandle, core_->DataDir + std::string(t->name),
                               shared::schema::dbfFields(*t), shared::schema::tagDefs(*t, {})),
                  0);
    }
    // A blank setting counts as off, just as "0" does.
    cfg_.Config1.SetLedgerOn(" ");
    shared::OpenSalesTables(*core_, cfg_);
    for (int s = 1; s <= 6; ++s) EXPECT_NE(core_->DbHandle[static_cast<std::size_t>(s)], nullptr) << s;
    EXPECT_EQ(core_->DbHandle[7], nullptr);
    // The customer tag must be current once the tables are open, although other tables are opened
    // with it.
    EXPECT_EQ(core_->CurTag, core_->TagHandle[1]);
    for (int ts : {1, 2, 3, 9, 10, 11, 12, 13, 15, 16}) EXPECT_NE(core_->TagHandle[static_cast<std::size_t>(ts)], nullptr) << ts;
    EXPECT_EQ(core_->TagHandle[14], nullptr);
    xb::code4close(core_->CbHandle);
    // Closing the files leaves the old pointers in the Core, so the slots are emptied before the
    // tables are opened again.
    core_->DbHandle.fill(nullptr);
    cfg_.Config1.SetLedgerOn("1");
    shared::OpenSalesTables(*core_, cfg_);
    EXPECT_NE(core_->DbHandle[7], nullptr);
    EXPECT_NE(core_->TagHandle[17], nullptr);
}

}  // namespace
