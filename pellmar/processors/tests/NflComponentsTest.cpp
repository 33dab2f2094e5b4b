// The National Foods contra file of the own layout byte for byte, the contra choice of customers
// and lines, and the data-component writers through a recording stand-in: the order and contra
// transcripts, errors, a component that cannot be created, the customer postcode.
#include <cerrno>
#include <filesystem>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/NflComponents.h"
#include "platform/automation/testing/Recording.h"
#include "platform/os/File.h"
#include "platform/os/testing/TwoProcesses.h"
#include "shared/records/SupplierOrder.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;
using automation::testing::Registration;

namespace {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace cr = shared::schema::creditor;
namespace iv = shared::schema::invprod;

using Calls = std::vector<std::string>;

std::string Customer(const std::string& code, const std::string& name, const std::string& period,
                     const std::string& contra = " ", const std::string& round4 = " 1") {
    return Rec(cu::kWidth, {{cu::CODE.col, code},
                            {cu::NAME.col, name},
                            {cu::INVPERIOD.col, period},
                            {cu::CONTRAACCT.col, contra},
                            {cu::ROUNDNO(4).col, round4}});
}
std::string Sale(const std::string& cust, const std::string& prod, const std::string& round,
                 int qty) {
    return Rec(iv::kWidth, {{iv::CUSTCODE.col, cust},
                            {iv::DATE.col, "20240913"},
                            {iv::PRODCODE.col, prod},
                            {iv::QTY(4).col, shared::PadLeft(std::to_string(qty), 3)},
                            {iv::TRUCK.col, round}});
}
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

class NflComponents : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240913";
        core().WeekRec.WeekDay1 = "6";  // weeks from Friday: Monday 16-09-2024 is day 4
        auto& c1 = s().cfg.Config1;
        auto& c3 = s().cfg.Config3;
        s().cfg.Config2.SetNflOn("1");
        c3.SetNflNoObjects("1");
        c1.SetContraAcct1("0013");
        c1.SetContraAcct2("0014");
        c1.SetContraEdi1("NF13    ");
        c3.SetContraEdi2("NF14");
        Table("customer",
              {Customer("0011", "REGIONAL HOSPITAL", "9"),
               Customer("0012", "CITY SCHOOL", "9", "2", " 2"), Customer("0013", "HEALTH", "4"),
               Customer("0014", "SCHOOLS", "4"), Customer("0015", "BLANK NUMBER", "9"),
               Customer("0016", "ZERO NUMBER", "9"), Customer("0017", "TEXT NUMBER", "9"),
               Customer("0018", "CORNER SHOP", "1")});
        Table("supplier",
              {Rec(shared::schema::supplier::kWidth, {{2, "0001"}, {6, "NATIONAL FOODS"}})});
        Table("creditor",
              {Rec(cr::kWidth, {{cr::CODE.col, "0011"}, {cr::SUPPCONTNO.col, "   12345"}}),
               Rec(cr::kWidth, {{cr::CODE.col, "0012"}, {cr::SUPPCONTNO.col, "   22222"}}),
               Rec(cr::kWidth, {{cr::CODE.col, "0016"}, {cr::SUPPCONTNO.col, "00000000"}}),
               Rec(cr::kWidth, {{cr::CODE.col, "0017"}, {cr::SUPPCONTNO.col, "ABC     "}}),
               Rec(cr::kWidth, {{cr::CODE.col, "0018"}, {cr::SUPPCONTNO.col, "   33333"}})});
        Table("product",
              {Rec(pr::kWidth, {{pr::CODE.col, "0001"},
                                {pr::DESCRIPTN.col, "FULL CREAM MILK 1L"},
                                {pr::UNITSCRATE.col, "12"},
                                {pr::SUPPNUM.col, "001234"}}),
               Rec(pr::kWidth, {{pr::CODE.col, "0002"},
                                {pr::DESCRIPTN.col, ">MILK 1L CRATE"},
                                {pr::UNITSCRATE.col, "24"},
                                {pr::SUPPNUM.col, "   555"}}),
               Rec(pr::kWidth, {{pr::CODE.col, "0003"},
                                {pr::DESCRIPTN.col, "NOT SUPPLIED"},
                                {pr::SUPPNUM.col, "000000"}})});
        Table("order");
        // 0011: 0001 on rounds 1 and 3 (the second none on the day), the crate product on round
        // 3, a product without a number and one not on file; 0012 of account 2; the rest
        // without a processor number, and a normal customer.
        Table("invprod", {Sale("0011", "0001", " 1", 5), Sale("0011", "0001", " 3", 0),
                          Sale("0011", "0002", " 3", 2), Sale("0011", "0003", " 1", 7),
                          Sale("0011", "0009", " 1", 1), Sale("0012", "0001", " 2", 4),
                          Sale("0015", "0001", " 1", 1), Sale("0016", "0001", " 1", 1),
                          Sale("0017", "0001", " 1", 1), Sale("0018", "0001", " 1", 1)});
        Put("National.cfg", dir() + "out/\r\n" + dir() + "sent/\r\n\r\nhost\r\nuser\r\n\r\n/in\r\n");
        std::filesystem::create_directories(folder_.dir() / "out");
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        pellmar::NFLtran form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Types the date, ticks the kind (0 orders, 1 contra) alone and runs it, answering the
    // question; a non-empty result is answered No.
    // told: a message the run shows ("*": any text).
    void Create(pellmar::NFLtran& f, const std::string& date, int kind,
                const std::string& result = "", const std::string& told = "") {
        d.type(f.Text1[0], date);
        d.press(vbKeyReturn);
        d.check(f.Check1[kind], 1);
        d.check(f.Check1[1 - kind], 0);
        d.answer(vbYes);
        if (!told.empty()) d.answer(vbOK, told == "*" ? "" : told);
        if (!result.empty())
            d.answer(vbNo, result + "\r" + (kind == 0 ? "Orders" : "Contras") +
                               " Not Processed!\rContinue?");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
    }
    std::string Out(const std::string& name) const { return Get("out/" + name); }
    std::vector<std::string> OutFiles() const {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(folder_.dir() / "out"))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    void SetCounter5(std::int32_t v) { Put("number.dat", std::string(16, '\0') + fixture::Int32(v)); }
    std::string Header(const std::string& seq, const std::string& time = "080000") const {
        return "FHD1CTRA01NF13    " + seq + "20240913" + time + "00\r\n";
    }
};

const std::string kDct1 = "DCT1234  " + Blanks(9) + "+0000005.00\r\n";
const std::string kDct555 = "DCT555   " + Blanks(9) + "+0000048.00\r\n";

// One account: the account-1 customer with a blank ContraAcct, its counted lines in one voucher
// (the crate product in units), the file listed and numbered, its date kept and shown.
TEST_F(NflComponents, ContraFileOfOneAccount) {
    SetCounter5(4);
    Run([&](pellmar::NFLtran& f) {
        Create(f, "16092024", 1);
        EXPECT_EQ(f.List2.ListCount(), 1);
        EXPECT_EQ(f.List2.List(0), "0011 " + shared::PadRight("REGIONAL HOSPITAL", 25));
        EXPECT_EQ(f.List3[0].List(0), "NF13.005");
        EXPECT_EQ(f.Label1[17].Caption(), dir() + "out/NF13.005");
        EXPECT_EQ(f.Label1[5].Caption(), "16-09-2024");
    });
    EXPECT_EQ(Out("NF13.005"), Header("005") + "HCT   123450011240916 1    20240916\r\n" + kDct1 +
                                   kDct555 + "TCT002+000000053.00\r\nFTRL00001\r\n");
    EXPECT_EQ(Get("nfldates.dat"), std::string(8, '\0') + "20240916");
}

// Separate sales: one voucher per round with its own reference (a docket number where one is
// not blank), the order number where there is one, the prefix; the trailer counts both.
TEST_F(NflComponents, SeparateRoundsWithDocketsOrderNumbersAndAPrefix) {
    s().cfg.Config3.SetDocketNoEntry("1");
    s().cfg.Config1.SetOrderNoLink("1");
    namespace dk = shared::schema::docketno;
    namespace on = shared::schema::ordernum;
    Table("docketno", {Rec(dk::kWidth, {{dk::CODE.col, "0011"}, {dk::DATE.col, "20240916"},
                                        {dk::ROUND.col, " 1"}, {dk::DOCKET.col, ""}}),
                       Rec(dk::kWidth, {{dk::CODE.col, "0011"}, {dk::DATE.col, "20240916"},
                                        {dk::ROUND.col, " 3"}, {dk::DOCKET.col, "D000123"}})});
    Table("ordernum", {Rec(on::kWidth, {{on::ORDERNO.col, "PO-778"}, {on::CODE.col, "0011"},
                                        {on::ROUND.col, " 1"}, {on::DATE.col, "20240916"}})});
    Put("National.cfg", dir() + "out/\r\n" + dir() + "sent/\r\nKV\r\n");
    SetCounter5(999);
    clock_.set(os::DateTime{2024, 9, 13, 12, 5, 9, 0});
    Run([&](pellmar::NFLtran& f) {
        d.check(f.Check1[7], 1);
        Create(f, "16092024", 1);
        EXPECT_EQ(f.List2.ListCount(), 2);
    });
    EXPECT_EQ(Out("NF13.001"),
              Header("001", "120509") + "KVHCT   123450011240916 1    20240916PO-778" + Blanks(10) +
                  "\r\nKV" + kDct1 + "KVTCT001+000000005.00\r\n" +
                  "KVHCT   12345D000123" + Blanks(9) + "20240916" + Blanks(16) + "\r\nKV" +
                  kDct555 + "KVTCT001+000000048.00\r\nFTRL00002\r\n");
}

// No account chosen: every eligible customer under ContraEdi1, five minutes after midnight;
// with no line on the day the file is deleted and nothing recorded.
TEST_F(NflComponents, NoAccountTakesEveryoneAndNoRecordsLeaveNothing) {
    clock_.set(os::DateTime{2024, 9, 13, 0, 5, 0, 0});
    Run([&](pellmar::NFLtran& f) {
        f.Combo2.setListIndex(-1);
        Create(f, "16092024", 1);
        EXPECT_EQ(f.List2.ListCount(), 2);
        Create(f, "17092024", 1, "", "No records to process!");
        EXPECT_EQ(f.List3[0].ListCount(), 1);
    });
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"NF13.001"}));
    EXPECT_EQ(Out("NF13.001").substr(0, 37), Header("001", "000500").substr(0, 37));
    EXPECT_NE(Out("NF13.001").find("HCT   22222"), std::string::npos);
    EXPECT_EQ(Get("nfldates.dat"), std::string(8, '\0') + "20240916");
}

// A failure mid-file (the outbox gone) deletes nothing but what it wrote and tells the reason.
TEST_F(NflComponents, AContraFileThatCannotBeMadeIsToldAndLeavesNothing) {
    SetCounter5(4);
    const std::string counter = Get("number.dat");
    std::filesystem::remove_all(folder_.dir() / "out");
    Run([&](pellmar::NFLtran& f) {
        Create(f, "16092024", 1, "", "*");
        EXPECT_EQ(f.Label1[5].Caption(), "");
    });
    bool told = false;
    for (const auto& m : rt_.messages())
        told = told || m.prompt.rfind("The contra file could not be made: ", 0) == 0;
    EXPECT_TRUE(told);
    EXPECT_EQ(Get("number.dat"), counter);
    EXPECT_EQ(Get("nfldates.dat"), "");
}

// A write of the run refused where its changes reach the files (the commit, as a full disk
// would): the save is put back, the counter with it, and no file of it is left to be sent.
TEST_F(NflComponents, AContraFileWhoseSaveIsRefusedAtItsCommitIsNotLeft) {
    SetCounter5(4);
    const std::string counter = Get("number.dat");
    struct FailNumbers {
        static void Hook(const std::string& path) {
            if (path.ends_with("/number.dat")) throw os::Error("write", path, EIO);
        }
    };
    Run([&](pellmar::NFLtran& f) {
        os::File::setChangeHook(&FailNumbers::Hook);
        Create(f, "16092024", 1, "", "*");
        os::File::setChangeHook(nullptr);
        EXPECT_EQ(f.List3[0].ListCount(), 0);
    });
    bool told = false;
    for (const auto& m : rt_.messages()) told = told || m.prompt.rfind("Could not write number", 0) == 0;
    EXPECT_TRUE(told);
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_EQ(Get("number.dat"), counter);
}

// Customers chosen from the list: Include takes the selected only, Exclude all but them.
TEST_F(NflComponents, SelectedCustomersIncludeOrExclude) {
    s().cfg.Config3.SetNormalAsContract("1");
    Run([&](pellmar::NFLtran& f) {
        f.Combo2.setListIndex(-1);
        d.check(f.Check3[1], 1);
        for (int i = 0; i < f.List1.ListCount(); ++i)
            if (f.List1.List(i).rfind("0012", 0) == 0) f.List1.setSelected(i, true);
        d.check(f.Check2, 1);
        Create(f, "16092024", 1);
        EXPECT_EQ(f.List2.ListCount(), 1);
        EXPECT_EQ(f.List2.List(0).substr(0, 4), "0012");
        d.click(f.Option2[1]);
        Create(f, "16092024", 1);
        ASSERT_EQ(f.List2.ListCount(), 2);
        EXPECT_EQ(f.List2.List(0).substr(0, 4), "0011");
        EXPECT_EQ(f.List2.List(1).substr(0, 4), "0018");  // a normal customer, counted as contract
    });
}

// The order component: one round (a SuppNum of zeros and a missing product still sent, the
// account with its blanks), then every round separately, then collated.
TEST_F(NflComponents, OrdersThroughTheComponent) {
    s().cfg.Config3.SetNflNoObjects("0");
    s().cfg.Config1.SetContraEdi1("NF13");
    auto order = [](const std::string& round, const std::string& prod, long qty) {
        return shared::OrderRecord("0001", "20240916", prod, qty, shared::OrderId(round, round),
                                   round, "0530");
    };
    Table("order", {order(" 2", "0001", 10), order(" 2", "0002", 2), order(" 2", "0003", 5),
                    order(" 2", "0009", 1), order(" 3", "0001", 4), order(" 7", "0002", 3)});
    Registration reg(pellmar::kNflOrderObject);
    auto& calls = reg.script().calls;
    Run([&](pellmar::NFLtran& f) {
        d.type(f.Text1[1], "2");
        d.check(f.Check3[0], 1);
        Create(f, "16092024", 0);
        EXPECT_EQ(calls, (Calls{"addVoucher(NF13    |R 2 T 2         |20240916|0530|20240916)",
                                "AddDetail(001234         |     10.00)",
                                "AddDetail(   555         |     48.00)",
                                "AddDetail(000000         |      5.00)",
                                "AddDetail(" + Blanks(15) + "|      1.00)", "createfile(true)"}));
        EXPECT_EQ(f.Label1[4].Caption(), "16-09-2024");
        calls.clear();
        d.check(f.Check3[0], 0);
        d.check(f.Check2, 1);
        d.click(f.Option1[2]);
        Create(f, "16092024", 0);
        EXPECT_EQ(calls[0], "addVoucher(NF13    |R 2 T 2 |20240916|0530|20240916)");
        EXPECT_EQ(calls[2], "AddDetail(P00000000   555|0000002.00)");
        EXPECT_EQ(calls[5], "addVoucher(NF13    |R 3 T 3 |20240916|0530|20240916)");
        EXPECT_EQ(calls.size(), 10u);
        EXPECT_EQ(calls.back(), "createfile(false)");
        calls.clear();
        f.Option1[1].setEnabled(true);
        d.click(f.Option1[1]);
        Create(f, "16092024", 0);
        EXPECT_EQ(calls, (Calls{"addVoucher(NF13    |CO2 T 2 |20240916|0530|20240916)",
                                "AddDetail(P00000000001234|0000014.00)",
                                "AddDetail(P00000000   555|0000005.00)",
                                "AddDetail(P00000000000000|0000005.00)",
                                "AddDetail(P00000000" + Blanks(6) + "|+|0000001.00)",
                                "createfile(false)"}));
    });
    EXPECT_EQ(Get("nfldates.dat"), "20240916");
}

// Errors counted after round 3's detail: later rounds are still sent, then the report (each
// error's text ended by CR LF) and nothing recorded; a failing call reports its description.
TEST_F(NflComponents, ComponentErrorsAndFailures) {
    s().cfg.Config3.SetNflNoObjects("0");
    auto order = [](const std::string& round, const std::string& prod, long qty) {
        return shared::OrderRecord("0001", "20240916", prod, qty, shared::OrderId(round, round),
                                   round, "0530");
    };
    Table("order", {order(" 2", "0001", 1), order(" 3", "0001", 4), order(" 3", "0002", 4),
                    order(" 7", "0002", 3)});
    Registration reg(pellmar::kNflOrderObject);
    Registration contra(pellmar::kNflContraObject);
    auto& sc = reg.script();
    sc.errorsAfter = 4;
    sc.errorTexts = {"Bad product", "Bad date"};
    contra.script().failAt = 2;
    contra.script().failure = "Object refused the call";
    Run([&](pellmar::NFLtran& f) {
        d.click(f.Option1[2]);
        Create(f, "16092024", 0, "Bad product\r\nBad date\r\n");
        EXPECT_EQ(sc.calls.size(), 6u);  // round 3's second line not sent, round 7 sent
        EXPECT_EQ(sc.calls[4], "addVoucher(NF13    |R 7 T 7 |20240916|0530|20240916)");
        Create(f, "16092024", 1, "Object refused the call");
        EXPECT_EQ(contra.script().calls,
                  (Calls{"addVoucher(   12345|0011240916      |20240916)"}));
        EXPECT_EQ(f.List2.ListCount(), 1);
        // Errors counted after the voucher: no detail follows, the report is their text.
        contra.script().failAt = 0;
        contra.script().errorsAfter = contra.script().addCalls + 1;
        contra.script().calls.clear();
        Create(f, "16092024", 1, "Error one\r\n");
        EXPECT_EQ(contra.script().calls.size(), 1u);
        EXPECT_EQ(f.Label1[4].Caption(), "");
        EXPECT_EQ(f.Label1[5].Caption(), "");
    });
    EXPECT_EQ(Get("nfldates.dat"), "");
}

// The contra component: one voucher per customer, lines in product then round order; then a
// component that nothing registered: its creation failure, nothing recorded.
TEST_F(NflComponents, ContraThroughTheComponentAndAMissingComponent) {
    s().cfg.Config3.SetNflNoObjects("0");
    {
        Registration reg(pellmar::kNflContraObject);
        Run([&](pellmar::NFLtran& f) {
            Create(f, "16092024", 1);
            EXPECT_EQ(reg.script().calls,
                      (Calls{"addVoucher(   12345|0011240916      |20240916)",
                             "AddDetail(001234         |      5.00)",
                             "AddDetail(000555         |     48.00)", "createfile(false)"}));
        });
        EXPECT_EQ(Get("nfldates.dat"), std::string(8, '\0') + "20240916");
    }
    Remove("nfldates.dat");
    Run([&](pellmar::NFLtran& f) {
        Create(f, "16092024", 0, "Cannot create object NATdta_ordr01.object");
        d.check(f.Check2, 1);
        Create(f, "16092024", 1, "Cannot create object NATdta_CTRA01.object");
    });
    EXPECT_EQ(Get("nfldates.dat"), "");
}

// No control reaches the master-data writers: called on the open screen. Sell-through takes the
// normal customers (a suspended one too) with products under their own code when without a
// processor number; the customer data leaves the suspended one out; the product data takes the
// products without a number. Errors stop the run before createfile.
TEST_F(NflComponents, SellThroughCustomerAndProductData) {
    Table("customer",
          {Rec(cu::kWidth, {{cu::CODE.col, "0018"}, {cu::NAME.col, "CORNER SHOP"},
                            {cu::INVPERIOD.col, "1"}, {cu::DELIVADDR(1).col, "1 MAIN ST"},
                            {cu::DELIVADDR(3).col, "TOWNSVILLE 4810"}}),
           Rec(cu::kWidth, {{cu::CODE.col, "0019"}, {cu::NAME.col, "SUSPENDED SHOP"},
                            {cu::INVPERIOD.col, "1"}, {cu::SUSPENDED.col, "1"}}),
           Customer("0011", "REGIONAL HOSPITAL", "9"), Customer("0013", "HEALTH", "4")});
    Table("invprod", {Sale("0018", "0002", " 1", 1), Sale("0018", "0003", " 1", 2),
                      Sale("0019", "0001", " 1", 3), Sale("0011", "0001", " 1", 5)});
    Registration sell(pellmar::kNflSellThruObject);
    Registration cust(pellmar::kNflCustObject);
    Registration prod(pellmar::kNflProdObject);
    Run([&](pellmar::NFLtran& f) {
        d.type(f.Text1[0], "16092024");
        d.press(vbKeyReturn);
        s().PeriodFrom = "20240916";
        EXPECT_EQ(f.SellThru(), "");
        EXPECT_EQ(f.DoCust(), "");
        EXPECT_EQ(f.DoProd(), "");
        EXPECT_EQ(f.Label1[8].Caption(), "16-09-2024");
        prod.script().errorsAfter = 1;
        EXPECT_EQ(f.DoProd(), "Error one\r\n");
    });
    EXPECT_EQ(sell.script().calls,
              (Calls{"addVoucher(0018    |20240916)", "AddDetail(000555         |     24.00)",
                     "AddDetail(0003           |      2.00)", "addVoucher(0019    |20240916)",
                     "AddDetail(001234         |      3.00)", "createfile(false)"}));
    EXPECT_EQ(cust.script().calls,
              (Calls{"AddEntity(0013    |" + shared::PadRight("HEALTH", 48) + "|" + Blanks(48) +
                         "|" + Blanks(48) + "|" + Blanks(48) + "|9999|" + Blanks(8) + "|" +
                         Blanks(8) + ")",
                     "AddEntity(" + shared::PadRight("0018", 8) + "|" +
                         shared::PadRight("CORNER SHOP", 48) + "|" +
                         shared::PadRight("1 MAIN ST", 48) + "|" + Blanks(48) + "|" +
                         shared::PadRight("TOWNSVILLE 4810", 48) + "|4810|" + Blanks(8) + "|" +
                         Blanks(8) + ")",
                     "createfile(false)"}));
    EXPECT_EQ(prod.script().calls[0],
              "AddEntity(" + shared::PadRight("0003", 15) + "|" +
                  shared::PadRight("NOT SUPPLIED", 48) + "|" + Blanks(15) + "|" + Blanks(8) +
                  "|" + Blanks(8) + ")");
    EXPECT_EQ(prod.script().calls.size(), 3u);  // the second run stopped before createfile
    EXPECT_EQ(Get("nfldates.dat").substr(16), "202409162024091620240916");
}

TEST(CustomerPostcode, ScansLineThreeThenLineTwo) {
    struct Case {
        const char* line2;
        const char* line3;
        int postcode;
    } cases[] = {
        {"PO BOX 7", "TOWNSVILLE QLD 4810", 4810},
        {"KIRWAN 4817", "PO BOX 12", 4817},  // a 2-digit box number: line 2 scanned
        {"", "DARWIN NT 0800", 9999},
        {"AITKENVALE 4814", "12 SMITH STREET", 9999},  // line 3 had digits: line 2 not scanned
        {"", "", 9999},
        {"", "POSTCODE 48100", 8100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pellmar::CustomerPostcode(c.line2, c.line3), c.postcode) << c.line3;
}

// Two PCs make order files and contra files at once, each process its runs one after another:
// every file takes its own number from the shared counter under the update lock, none given
// twice and none skipped.
TEST_F(NflComponents, TwoProcessesTakeTheFileNumbersInTurn) {
    Table("order", {shared::OrderRecord("0001", "20240916", "0001", 10, shared::OrderId(" 2", " 2"),
                                        " 2", "0530")});
    constexpr int kRuns = 4;
    // Runs of one kind (0 orders, 1 contras), resend allowed so that each makes a file.
    const auto runs = [&](int kind) {
        Run([&](pellmar::NFLtran& f) {
            d.type(f.Text1[1], "2");
            d.check(f.Check2, 1);
            for (int i = 0; i < kRuns; ++i) Create(f, "16092024", kind);
        });
    };
    EXPECT_TRUE(os::testing::InTwoProcesses([&] { runs(0); }, [&] { runs(1); }));
    std::vector<std::string> expected;
    for (int n = 1; n <= 2 * kRuns; ++n) expected.push_back("NF13.00" + std::to_string(n));
    EXPECT_EQ(OutFiles(), expected);
    int orders = 0;
    for (const std::string& name : expected)
        orders += Out(name).rfind("FHD1ORDR01", 0) == 0 ? 1 : 0;
    EXPECT_EQ(orders, kRuns);
    EXPECT_EQ(Get("number.dat").substr(16, 4), fixture::Int32(2 * kRuns));
}

}  // namespace
