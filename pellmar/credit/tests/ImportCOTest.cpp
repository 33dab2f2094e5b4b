// The payment-rejection import over a small folder: the lines cut into their fields, the
// adjustments with the balance, ledger and summary, the lines not applied (already on file, no
// such customer, no real date), a second import, the refusals and the kept folder.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/Forms.h"
#include "pellmar/credit/ImportCO.h"
#include "pellmar/credit/RejectionFile.h"
#include "pellmar/credit/tests/DbfRecords.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;
using pellmar::ImportCO;

namespace {

using fixture::DbfRecords;

namespace cu = shared::schema::customer;

// Cuts single lines without form, folder or tables, so a wrong field shows here before it reaches
// the import tests below.
TEST(RejectionLine, FieldsOfALine) {
    struct Case {
        const char* line;
        const char* code;
        const char* date;
        const char* reason;
        const char* type;
        double amount, gst, total;
        bool valid;
    };
    // A line with a bad value still comes back with its fields, marked not valid: month 13 and 30
    // February keep their date text, "5x" reads as 5 and an empty tax as 0. The total is rounded
    // to cents, so 1.126 + 0 gives 1.13. Types "b" and "Z" both come out as "I"; an upper-case "B"
    // stays "B".
    const Case cases[] = {
        {R"("0001","20240912","45.45","DISHONOURED","B","4.55")", "0001", "20240912",
         "DISHONOURED        ", "B", 45.45, 4.55, 50.00, true},
        // Blanks after the commas; a lower-case type; a reason cut to 19.
        {R"("0002", "20240912", "10.00", "REJECTED PAYMENT TOO LONG", "b", "1.00")", "0002",
         "20240912", "REJECTED PAYMENT TO", "I", 10.00, 1.00, 11.00, true},
        {R"("0003","20241301","5.00","X","I","0.50")", "0003", "20241301", "X", "I", 5, 0.5, 5.5,
         false},
        {R"("0003","20240230","5.00","X","I","0.50")", "0003", "20240230", "X", "I", 5, 0.5, 5.5,
         false},
        {R"("0003","20240912","5x","X","Z","0.50")", "0003", "20240912", "X", "I", 5, 0.5, 5.5,
         false},
        {R"("0003","20240912","1.126","X","I","")", "0003", "20240912", "X", "I", 1.126, 0, 1.13,
         false},
    };
    for (const Case& c : cases) {
        const auto r = pellmar::CutRejectionLine(c.line);
        // Must stop the test on an empty result, since the checks below dereference it.
        ASSERT_TRUE(r) << c.line;
        EXPECT_EQ(r->code, c.code) << c.line;
        EXPECT_EQ(r->date, c.date) << c.line;
        EXPECT_EQ(r->reason, shared::PadRight(c.reason, 19)) << c.line;
        EXPECT_EQ(r->type, c.type) << c.line;
        EXPECT_DOUBLE_EQ(r->amount, c.amount) << c.line;
        EXPECT_DOUBLE_EQ(r->gst, c.gst) << c.line;
        EXPECT_DOUBLE_EQ(r->total, c.total) << c.line;
        EXPECT_EQ(r->valid, c.valid) << c.line;
    }
    // Column headings without quotes, and an empty line, give no result at all, unlike a bad line,
    // which gives one with valid false.
    EXPECT_FALSE(pellmar::CutRejectionLine("Code,Date,Amount,Reason,Type,GST"));
    EXPECT_FALSE(pellmar::CutRejectionLine(""));
}

// The balance starts at "0.00" set right in 10 places, so the balances checked later come from the
// import alone. The round decides which summary record a customer's rejections go to.
std::string Customer(const std::string& code, const std::string& name, const std::string& round) {
    return Rec(cu::kWidth, {{cu::CODE.col, code},
                            {cu::NAME.col, name},
                            {31, round},
                            {cu::BALANCE.col, shared::PadLeft("0.00", 10)}});
}

// Six data lines, three of them applied: 50.00 and 50.00 for 0001 and 11.00 for 0002. The fourth
// data line repeats the first exactly; the fifth has the same customer, date and amounts but
// another reason and type, so it counts as a separate rejection.
const char* kFile =
    "Code,Date,Amount,Reason,Type,GST\r\n"
    "\"0001\",\"20240912\",\"45.45\",\"DISHONOURED\",\"B\",\"4.55\"\r\n"
    "\"0002\", \"20240912\", \"10.00\", \"REJECTED PAYMENT TOO LONG\", \"b\", \"1.00\"\r\n"
    "\r\n"
    "\"0001\",\"20240912\",\"45.45\",\"DISHONOURED\",\"B\",\"4.55\"\r\n"
    "\"0001\",\"20240912\",\"45.45\",\"OTHER REASON\",\"I\",\"4.55\"\r\n"
    "\"0009\",\"20240912\",\"5.00\",\"NOBODY\",\"I\",\"0.50\"\r\n"
    "\"0002\",\"20241301\",\"5.00\",\"BAD DATE\",\"I\",\"0.50\"\r\n";

class Rejections : public fixture::Folder {
  protected:
    // The base set-up comes first because the tables and files below go into its folder. The
    // rejections are dated 20240912, the last date in the week record and the day before Today.
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 2;
        s().Today = "20240913";
        core().WeekRec = shared::WeekRecord::FromText("62024090620240912");
        s().cfg.Config1.SetLedgerOn("1");
        s().cfg.Config1.SetSummaryOn("1");
        Table("customer", {Customer("0001", "A. BROWN", " 1"), Customer("0002", "B. GREEN", " 2")});
        Table("adjust");
        Table("summary");
        // Both 4000 and 4010 are present so that the test can tell which of the two is posted to.
        Table("genled", {Rec(325, {{2, "2140"}}), Rec(325, {{2, "4000"}}),
                         Rec(325, {{2, "4010"}}), Rec(325, {{2, "6510"}}),
                         Rec(325, {{2, "3120"}})});
        Put("reject.csv", kFile);
        // Must stay out of the form's file list, which is expected to show the .csv file alone.
        Put("other.txt", "");
        pellmar::RegisterCreditForms(s());
    }
    template <class Play>
    void Run(Play play) {
        // The handler is registered before Show, as the modal form runs the play from inside that
        // call. Command2 is clicked only while the form is still loaded, and the last check proves
        // that each queued message really appeared.
        d.onModal<ImportCO>("ImportCO", [&](ImportCO& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        ImportCO f(s());
        f.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    void Import(ImportCO& f) {
        d.select(f.List1, 0);
        // Queued before the click, because the message comes up while the click is being handled.
        d.answer(vbOK, "Selected file was  processed!");
        d.click(f.Command1);
    }
    // Gives "" for an account whose September field is blank and "?" for one not in the table, so
    // a missing account can't pass for an unposted one. Offsets are one less than the column
    // numbers given to Rec: the code at column 2 is at offset 1.
    std::string Ledger(const std::string& account) {
        for (const std::string& r : DbfRecords(dir() + "genled.dbf"))
            if (r.substr(1, 4) == account) return shared::Trim(r.substr(61, 12));  // September
        return "?";
    }
    static std::vector<std::string> Items(const ListBox& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(Rejections, LinesChargedBackOnceAndTheRestListed) {
    Run([&](ImportCO& f) {
        EXPECT_EQ(f.Caption(), "Import Customer Email Orders to Preliminary Sales");
        EXPECT_EQ(Items(f.List1), V{"reject.csv"});
        EXPECT_EQ(f.Label1[9].Caption(), "");
        Import(f);
        EXPECT_EQ(f.Label1[9].Caption(), "reject.csv");
        // Listed in customer order, not file order: 0002 is the second line of the file but comes
        // last here.
        EXPECT_EQ(Items(f.List2), (V{"0001 12-09-2024    50.00", "0001 12-09-2024    50.00",
                                     "0002 12-09-2024    11.00"}));
        EXPECT_EQ(Items(f.List3),
                  (V{"0001 12-09-2024    50.00 DISHONOURED        ",
                     "0002 " + shared::YmdToDmy("20241301") + "     5.50 BAD DATE           ",
                     "0009 12-09-2024     5.50 NOBODY             "}));
        EXPECT_EQ(s().Busy, 0);
        // The same file again: nothing applied twice.
        d.answer(vbOK, "Selected file was  processed!");
        // All six data lines are now refused, the three applied before being on file already. A
        // count of 6 and not 9 also shows that the list is emptied before each import.
        d.click(f.Command1);
        EXPECT_EQ(f.List2.ListCount(), 0);
        EXPECT_EQ(f.List3.ListCount(), 6);
    });
    // Still three records after two imports, numbered 1 to 3 in file order. The amount includes
    // the tax, which is repeated in the last field: 45.45 + 4.55 = 50.00.
    const V adj = DbfRecords(dir() + "adjust.dbf");
    ASSERT_EQ(adj.size(), 3u);
    EXPECT_EQ(adj[0], " 000120240912   50.00DISHONOURED        B      1    4.55");
    EXPECT_EQ(adj[1], " 000220240912   11.00REJECTED PAYMENT TOI      2    1.00");
    EXPECT_EQ(adj[2], " 000120240912   50.00OTHER REASON       I      3    4.55");
    const V custs = DbfRecords(dir() + "customer.dbf");
    EXPECT_EQ(shared::Trim(custs[0].substr(362, 10)), "100.00");
    EXPECT_EQ(shared::Trim(custs[1].substr(362, 10)), "11.00");
    // The amounts with tax, 50.00 + 11.00 + 50.00, go to 2140 and 4010; the tax alone, 4.55 + 1.00
    // + 4.55, goes to 6510 and 3120.
    EXPECT_EQ(Ledger("2140"), "111.00");
    EXPECT_EQ(Ledger("4010"), "111.00");  // income, not the heading 4000
    EXPECT_EQ(Ledger("4000"), "");
    EXPECT_EQ(Ledger("6510"), "10.10");
    EXPECT_EQ(Ledger("3120"), "10.10");
    // One record for each round, so the two rejections of 0001 add up in round 1: 2 x 45.45 =
    // 90.90 and 2 x 4.55 = 9.10. The date is that of the rejections, not Today.
    const V sums = DbfRecords(dir() + "summary.dbf");
    ASSERT_EQ(sums.size(), 2u);
    for (const std::string& r : sums) {
        const bool first = r.substr(9, 2) == " 1";
        EXPECT_EQ(r.substr(1, 8), "20240912");
        EXPECT_EQ(shared::Trim(r.substr(41, 10)), first ? "90.90" : "10.00");  // adjustments
        EXPECT_EQ(shared::Trim(r.substr(51, 10)), first ? "9.10" : "1.00");    // tax
    }
    // The folder is kept.
    const std::string rec = Get("config2.dat").substr(5 * 128, 128);
    EXPECT_EQ(rec.substr(0, 3), " c:");
    EXPECT_EQ(shared::RTrim(rec.substr(3)), dir());
}

TEST_F(Rejections, RefusalsWriteNothing) {
    Run([&](ImportCO& f) {
        d.answer(vbOK, "No file to process!");
        d.click(f.Command1);
        d.select(f.List1, 0);
        // Removed after it was selected, so the form still holds a name whose file has gone.
        Remove("reject.csv");
        d.answer(vbOK, "Cannot open reject.csv");
        d.click(f.Command1);
        EXPECT_EQ(s().Busy, 0);
        EXPECT_EQ(f.MousePointer(), vbDefault);
        // A pipe of the name is not opened: nothing waits.
        ASSERT_EQ(::mkfifo((dir() + "reject.csv").c_str(), 0666), 0);
        d.answer(vbOK, "Cannot open reject.csv");
        ::alarm(60);  // a guard: an open that waits ends the test binary
        d.click(f.Command1);
        ::alarm(0);
        EXPECT_EQ(s().Busy, 0);
        // The pipe has to go before Put writes an ordinary file under the same name.
        Remove("reject.csv");
    });
    Put("reject.csv", kFile);
    s().UserLevel = 3;
    Run([&](ImportCO& f) {
        d.select(f.List1, 0);
        d.answer(vbOK, "No Authorisation!");
        d.click(f.Command1);
        EXPECT_EQ(f.List2.ListCount(), 0);
    });
    // Neither the failed opens nor the refused user left an adjustment or a posting; "" means that
    // 2140 was found with its September field blank.
    EXPECT_TRUE(DbfRecords(dir() + "adjust.dbf").empty());
    EXPECT_EQ(Ledger("2140"), "");
}

// The first run moves to the subfolder and keeps it on closing, the second opens there, and the
// third, with the subfolder deleted, falls back to the data folder and lists its files.
TEST_F(Rejections, AKeptFolderThatIsGoneLeavesTheDataFolder) {
    const std::string sub = dir() + "bank";
    std::filesystem::create_directory(sub);
    Put("bank/july.csv", "");
    Run([&](ImportCO& f) { f.Dir1.setPath(sub); EXPECT_EQ(Items(f.List1), V{"july.csv"}); });
    Run([&](ImportCO& f) { EXPECT_EQ(f.Dir1.Path(), sub); });
    std::filesystem::remove_all(sub);
    Run([&](ImportCO& f) {
        EXPECT_EQ(f.Dir1.Path(), dir());
        EXPECT_EQ(Items(f.List1), V{"reject.csv"});
    });
}

}  // namespace
