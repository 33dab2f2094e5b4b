// The National Foods transfer screen through the test driver: its load (contra accounts with
// their EDI codes, the outbox list, the settings record), the run's refusals and date rules, the
// own-layout order file byte for byte, the suffix and the help; and the configuration reader,
// the date rules and the order-line rules on their own.
#include <filesystem>
#include <fstream>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/ProcessorCfg.h"
#include "pellmar/processors/TransferDates.h"
#include "shared/records/SupplierOrder.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace cr = shared::schema::creditor;

// The period decides the customer's part in these tests: the one with "9" is listed in List1, and
// those with "4" serve as contra accounts.
std::string Customer(const std::string& code, const std::string& name, const std::string& period) {
    return Rec(cu::kWidth,
               {{cu::CODE.col, code}, {cu::NAME.col, name}, {cu::INVPERIOD.col, period}});
}
std::string Product(const std::string& code, const std::string& desc, const std::string& perCrate,
                    const std::string& suppNum) {
    return Rec(pr::kWidth, {{pr::CODE.col, code},
                            {pr::DESCRIPTN.col, desc},
                            {pr::UNITSCRATE.col, perCrate},
                            {pr::SUPPNUM.col, suppNum}});
}
// The number is the supplier's contract number, which List1 shows and a fee-for-service header
// carries in place of the EDI code.
std::string Creditor(const std::string& code, const std::string& number) {
    return Rec(cr::kWidth, {{cr::CODE.col, code}, {cr::SUPPCONTNO.col, number}});
}
// Supplier 0001 is fixed, and the round is passed for both parts of the order id. The default date
// is the one most runs below process.
std::string Order(const std::string& round, const std::string& prod, long qty,
                  const std::string& time, const std::string& date = "20240916") {
    return shared::OrderRecord("0001", date, prod, qty, shared::OrderId(round, round), round, time);
}
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// SetUp runs before each test, so each starts from the same tables and settings; a test that needs
// other data writes its table again before the form is shown.
class NFLtranTest : public fixture::Folder {
  protected:
    void SetUp() override {
        // The base goes first, since the state and the folder used below belong to it.
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240913";
        auto& c1 = s().cfg.Config1;
        auto& c3 = s().cfg.Config3;
        s().cfg.Config2.SetNflOn("1");
        c3.SetNflNoObjects("1");
        c1.SetContraAcct1("0013");
        c1.SetContraAcct2("0014");
        // The blanks around the code are there on purpose: the files are expected as NF13.001,
        // without them.
        c1.SetContraEdi1("  NF13  ");
        c3.SetContraEdi2("NF14");
        Table("customer", {Customer("0011", "REGIONAL HOSPITAL", "9"),
                           Customer("0013", "HEALTH CONTRACTS", "4"),
                           Customer("0014", "SCHOOL CONTRACTS", "4")});
        Table("supplier",
              {Rec(shared::schema::supplier::kWidth, {{2, "0001"}, {6, "NATIONAL FOODS"}})});
        Table("creditor", {Creditor("0011", "   12345")});
        // One product for each case: 0001 is plain with number 1234, 0002 is a crate product by
        // its ">", and 0003 has a supplier number of value 0, which keeps it out of the file.
        Table("product", {Product("0001", "FULL CREAM MILK 1L", "12", "001234"),
                          Product("0002", ">MILK 1L CRATE", "24", "   555"),
                          Product("0003", "NOT SUPPLIED", "12", "000000")});
        // Round 2 sends two of its four lines: 0003 has no supplier number and 0009 is not in the
        // product table. Round 7 has a single line, for the tests that process another round or
        // all of them.
        Table("order", {Order(" 2", "0001", 10, "0530"), Order(" 2", "0002", 2, "0530"),
                        Order(" 2", "0003", 5, "0530"), Order(" 2", "0009", 1, "0530"),
                        Order(" 7", "0001", 3, "0600")});
        Table("invprod");
        Cfg("");
        // The folder must exist even when no file is made, because OutFiles walks it and the
        // iterator throws on a missing one.
        std::filesystem::create_directories(folder_.dir() / "out");
    }
    // Writes the seven lines the reader takes by position: outbox, sent folder, record prefix,
    // host, user, password (left empty) and FTP folder. The first line also carries a remark that
    // has to be cut off.
    void Cfg(const std::string& prefix) {
        Put("National.cfg", dir() + "out/ ; the outbox\r\n" + dir() + "sent/\r\n" + prefix +
                                "\r\nlocalhost\r\nuser\r\n\r\n/in\r\n");
    }
    template <class Play>
    void Run(Play play) {
        // The play is registered before Show, because a modal Show does not return until the form
        // has closed. Command2 closes the form unless the play has already done so.
        d.onModal<pellmar::NFLtran>("NFLtran", [&](pellmar::NFLtran& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        pellmar::NFLtran form(s());
        form.Show(vbModal);
        // An answer left over means that an expected message never came, so the check covers the
        // messages of the whole run.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Types the date and round, ticks Orders and runs it, answering the question.
    void Create(pellmar::NFLtran& f, const std::string& date, const std::string& round) {
        d.type(f.Text1[0], date);
        d.press(vbKeyReturn);
        d.type(f.Text1[1], round);
        d.press(vbKeyReturn);
        // Ticked just when it is clear, so Create can be called several times on one form.
        if (f.Check1[0].Value() != vbChecked) d.check(f.Check1[0], 1);
        // Queues the answer without starting the run: the caller adds the further messages it
        // expects and then clicks Command1.
        d.answer(vbYes, "About to process Orders for " + f.Combo2.Text());
    }
    std::string Out(const std::string& name) const { return Get("out/" + name); }
    std::vector<std::string> OutFiles() const {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(folder_.dir() / "out"))
            v.push_back(e.path().filename().string());
        // The order in which a directory is walked is unspecified, so the names are sorted before
        // they are compared.
        std::sort(v.begin(), v.end());
        return v;
    }
    // Record 5 is the four bytes from offset 16, lowest byte first. The loop starts at the
    // highest: E5 03 00 00 gives 3, then 3 * 256 + 229 = 997. A file too short to hold the record
    // counts as 0.
    std::int32_t Counter5() const {
        const std::string b = Get("number.dat");
        if (b.size() < 20) return 0;
        std::int32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v * 256 + static_cast<unsigned char>(b[16 + static_cast<std::size_t>(i)]);
        return v;
    }
    // Replaces the whole file: records 1 to 4 become zero and nothing follows record 5.
    void SetCounter5(std::int32_t v) {
        Put("number.dat", std::string(16, '\0') + fixture::Int32(v));
    }
    // Record 7 starts at 6 * 128 = 768 and ends at 896; a shorter file gives an empty string.
    std::string Settings() const {
        const std::string all = Get("config2.dat");
        return all.size() >= 7 * 128 ? all.substr(6 * 128, 128) : std::string();
    }
};

// Eighteen characters, with the EDI code padded to eight; the sequence number follows at offset
// 18.
const std::string kHeader = "FHD1ORDR01NF13    ";
// The EDI code is right-aligned in eight places here, where a fee-for-service order has its
// contract number. The 50 blanks begin with the 16 of the customer's order number.
const std::string kRound2 = "VHOR    NF13R 2 16-09-24 T 2202409160530" + Blanks(50) + "\r\n";
// The detail lines carry 10 units and 2 crates * 24 = 48 units. The total line counts these two
// lines and adds them to 58.
const std::string kRound2Lines = "DOR1234  " + Blanks(9) + "+0000010.00\r\n" + "DOR555   " +
                                 Blanks(9) + "+0000048.00\r\n" + "TOR002+000000058.00\r\n";

TEST(ProcessorCfg, ValueBeforeTheFirstBlankSemicolon) {
    // The value ends at a semicolon with a blank before it. In "a;b ; c ; d" the first semicolon
    // has none and stays, and "host  " keeps its trailing blanks because no remark follows.
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\nfl\\out\\ ; outbox", "c:\\nfl\\out\\"},
        {"", ""},
        {" ; nothing", ""},
        {"a;b ; c ; d", "a;b"},
        {"host  ", "host  "},
    };
    for (const auto& [line, value] : cases) EXPECT_EQ(pellmar::CfgValue(line), value) << line;
}

TEST_F(NFLtranTest, CfgOfFiveLinesLeavesTheLastTwoEmptyAndAMissingFileGivesNone) {
    EXPECT_FALSE(pellmar::ReadProcessorCfg(dir(), "WCB.cfg").has_value());
    Put("National.cfg", "out\\\r\nsent\\ ; moved here\r\nP1\r\nhost \r\nme\r\n");
    const auto cfg = pellmar::ReadProcessorCfg(dir(), "National.cfg");
    // Stops here when nothing was read, since the checks below dereference the result.
    ASSERT_TRUE(cfg.has_value());
    EXPECT_EQ(cfg->OutboxDir, "out\\");
    EXPECT_EQ(cfg->SentDir, "sent\\");
    EXPECT_EQ(cfg->RecPrefix, "P1");
    // The blank at the end of the host line is kept; the reader does not trim values.
    EXPECT_EQ(cfg->FtpHost, "host ");
    EXPECT_EQ(cfg->FtpUser, "me");
    EXPECT_EQ(cfg->FtpPassword, "");
    EXPECT_EQ(cfg->FtpFolder, "");
}

TEST(TransferDates, RulesByLastDate) {
    using pellmar::DateRule;
    struct Case {
        const char* last;
        const char* date;
        bool resend;
        DateRule rule;
    };
    // Dates as yyyymmdd compare correctly as text. An empty or blank last date sets no limit, and
    // a resend lifts both the same-date and the earlier-date rule.
    const Case cases[] = {
        {"", "20240916", false, DateRule::Process},
        {"        ", "20240916", false, DateRule::Process},
        {"20240915", "20240916", false, DateRule::Process},
        {"20240916", "20240916", false, DateRule::SameDate},
        {"20240917", "20240916", false, DateRule::EarlierDate},
        {"20240916", "20240916", true, DateRule::Process},
        {"20240917", "20240916", true, DateRule::Process},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pellmar::CheckTransferDate(c.last, c.date, c.resend), c.rule) << c.last << c.date;
    EXPECT_EQ(pellmar::DateRuleMessage(DateRule::SameDate, "Orders"),
              "Orders have been processed on this date!");
    EXPECT_EQ(pellmar::DateRuleMessage(DateRule::EarlierDate, "Contras"),
              "Contras must be processed in Date order!");
}

TEST(OrderFile, NfmtZ) {
    // The width covers sign, point and two decimals, and the zeros go in front of the minus: -12.5
    // in 10 places is "0000-12.50". 0.005 is rounded up to 0.01. The plus sign of a detail line is
    // not part of this text.
    const std::tuple<double, int, const char*> cases[] = {
        {24, 10, "0000024.00"}, {-12.5, 10, "0000-12.50"}, {58, 12, "000000058.00"},
        {0, 10, "0000000.00"},  {0.005, 10, "0000000.01"},
    };
    for (const auto& [v, w, text] : cases) EXPECT_EQ(pellmar::NfmtZ(v, w), text) << v;
}

// The crate rule: a ">" product's quantity times its bar-code crate units, else its units per
// crate; the product number is SuppNum's value.
TEST_F(NFLtranTest, CrateRuleAndProductNumber) {
    namespace pb = shared::schema::pbarcode;
    Table("PBarCode", {Rec(pb::kWidth, {{pb::PRODCODE.col, "0002"}, {pb::CRATEUNITS.col, "6 "}})});
    // Opened by hand because the rules are called directly, without a form whose load would do it;
    // the test closes the tables itself at the end.
    shared::OpenTable(core(), "PBarCode", pellmar::kNflBarSlot, "PRODCODE", pellmar::kNflBarTag,
                      shared::OpenChecks::None);
    const std::string line = Order(" 2", "0002", 2, "0530");
    const std::string crate = Product("0002", ">MILK 1L CRATE", "24", "   555");
    const std::string plain = Product("0002", "MILK 1L", "24", "   555");
    const std::string other = Product("0005", ">CREAM CRATE", "24", "");
    s().cfg.Config3.SetBarcodeFile("1");
    // The bar-code record wins over the product's 24 per crate: 2 crates * 6 = 12.
    EXPECT_EQ(pellmar::OrderLineUnits(s(), line, crate), 12);
    // The line still names product 0002, which has a bar-code record, so the lookup goes by the
    // product record's code, 0005; without a match 2 * 24 = 48 applies.
    EXPECT_EQ(pellmar::OrderLineUnits(s(), line, other), 48);  // no bar-code record
    EXPECT_EQ(pellmar::OrderLineUnits(s(), line, plain), 2);
    // With the bar-code file switched off the same crate product falls back to 2 * 24 = 48.
    s().cfg.Config3.SetBarcodeFile("0");
    EXPECT_EQ(pellmar::OrderLineUnits(s(), line, crate), 48);
    EXPECT_EQ(pellmar::SuppProductNumber(Product("0001", "", "", "001234")), 1234);
    EXPECT_EQ(pellmar::SuppProductNumber(Product("0001", "", "", "000000")), 0);
    // A blank number counts as 0, the same as "000000", and so marks a product that is not
    // supplied.
    EXPECT_EQ(pellmar::SuppProductNumber(std::string(pr::kWidth, ' ')), 0);
    shared::CloseTables(core());
}

// One round: products without a supplier number or not on file left out, the crate product in
// units; the file listed, numbered from record 5, its date kept and shown.
TEST_F(NFLtranTest, OneRoundMakesTheOrderFile) {
    Run([&](pellmar::NFLtran& f) {
        EXPECT_EQ(f.Combo1.Text(), "0001  NATIONAL FOODS           ");
        EXPECT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0),
                  "0011 " + shared::PadRight("REGIONAL HOSPITAL", 25) + "    12345");
        EXPECT_TRUE(f.Command6.Visible());
        EXPECT_EQ(f.Label1[19].Caption(), "Outbox Files Folder " + dir() + "out/");
        // The entry's index is the round number, 0 to 99, so List(9) is round 9.
        EXPECT_EQ(f.List3[1].ListCount(), 100);
        EXPECT_EQ(f.List3[1].List(9), "R: 9");
        EXPECT_TRUE(f.List3[1].Selected(0));
        Create(f, "16092024", "2");
        // The close box is refused while the run goes on.
        rt_.atDoEvents(1, [&] { d.close(f); });
        // Queued before the click, since the click returns only when the run is over.
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.Text1[1].Text(), " 2");
        EXPECT_EQ(f.Label1[4].Caption(), "16-09-2024");
        EXPECT_EQ(f.Label1[11].Caption(), "Operation complete!");
        ASSERT_EQ(f.List3[0].ListCount(), 1);
        EXPECT_EQ(f.List3[0].List(0), "NF13.001");
        EXPECT_EQ(f.Label1[17].Caption(), dir() + "out/NF13.001");
        EXPECT_EQ(s().Busy, 0);
        EXPECT_EQ(f.MousePointer(), vbDefault);
    });
    // After the sequence 001 come the date and time of the run and the test and resend flags, both
    // 0 here. The trailer counts orders, not lines, and one round makes one order.
    EXPECT_EQ(Out("NF13.001"),
              kHeader + "0012024091308000000\r\n" + kRound2 + kRound2Lines + "FTRL00001\r\n");
    // There was no number file before, so the count begins at 1.
    EXPECT_EQ(Counter5(), 1);
    EXPECT_EQ(Get("nfldates.dat"), "20240916");
}

// Every round as its own order (rounds 2 and 7), with a record prefix, the test and resend
// flags, and round 7's order under its fee-for-service customer.
TEST_F(NFLtranTest, AllRoundsAsSeparateOrdersWithAFeeForServiceHeader) {
    namespace ff = shared::schema::orderffs;
    // The record is found by supplier, round and date, so it affects round 7 and leaves round 2
    // with its normal header.
    Table("OrderFFS", {Rec(ff::kWidth, {{ff::SUPPCODE.col, "0001"},
                                        {ff::TRUCK.col, " 7"},
                                        {ff::DATE.col, "20240916"},
                                        {ff::FFSCUST.col, "0011"},
                                        {ff::CUSTORDNO.col, "PO 4471"}})});
    // Written before Run, because the form reads the configuration when it loads.
    Cfg("X1");
    Run([&](pellmar::NFLtran& f) {
        d.click(f.Option1[2]);
        d.check(f.Check3[0], 1);
        d.check(f.Check2, 1);
        Create(f, "16-09-2024", "");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
    });
    // The prefix goes on detail and total lines; the file header, the order headers and the
    // trailer stay without it. The two ticked boxes turn the last two header digits into 11, and
    // the trailer counts two orders.
    EXPECT_EQ(Out("NF13.001"), kHeader + "0012024091308000011\r\n" + kRound2 + "X1DOR1234  " +
                                   Blanks(9) + "+0000010.00\r\nX1DOR555   " + Blanks(9) +
                                   "+0000048.00\r\nX1TOR002+000000058.00\r\n" +
                                   "VHOR   12345R 7 16-09-24 T 7202409160600PO 4471         " +
                                   Blanks(34) + "\r\n" + "X1DOR1234  " + Blanks(9) +
                                   "+0000003.00\r\nX1TOR001+000000003.00\r\nFTRL00002\r\n");
}

// A contract number of 1 or a customer without a creditor record gives the normal header.
TEST_F(NFLtranTest, FeeForServiceNeedsANumberAboveOne) {
    namespace ff = shared::schema::orderffs;
    const auto ffs = [](const char* round, const char* cust) {
        return Rec(ff::kWidth, {{ff::SUPPCODE.col, "0001"},
                                {ff::TRUCK.col, round},
                                {ff::DATE.col, "20240916"},
                                {ff::FFSCUST.col, cust},
                                {ff::CUSTORDNO.col, "PO 1"}});
    };
    // One case per round: customer 0011 has a usable number, 0013 has the number 1, and 0014 has
    // no creditor record. Round 4, asked for below, has no record here at all.
    Table("OrderFFS", {ffs(" 1", "0011"), ffs(" 2", "0013"), ffs(" 3", "0014")});
    Table("creditor", {Creditor("0011", " 1 2 3  "), Creditor("0013", "       1")});
    shared::OpenTable(core(), "OrderFFS", pellmar::kNflFfsSlot, "CODE", pellmar::kNflFfsSlot);
    shared::OpenTable(core(), "creditor", pellmar::kNflCrSlot, "CODE", pellmar::kNflCrSlot);
    // The key is the supplier in four places, the round in two and the date in eight.
    const auto one = pellmar::FeeForServiceOf(s(), "0001 120240916");
    ASSERT_TRUE(one.has_value());
    // Blanks inside the number are removed too: " 1 2 3  " becomes "123".
    EXPECT_EQ(one->SuppContractNo, "123");
    EXPECT_EQ(one->CustOrderNo, "PO 1            ");
    EXPECT_FALSE(pellmar::FeeForServiceOf(s(), "0001 220240916").has_value());
    EXPECT_FALSE(pellmar::FeeForServiceOf(s(), "0001 320240916").has_value());
    EXPECT_FALSE(pellmar::FeeForServiceOf(s(), "0001 420240916").has_value());
    shared::CloseTables(core());
}

// The sequence runs to 999 and starts again at 001; an order of 1005 lines counts 005.
TEST_F(NFLtranTest, SequenceWrapsAndTheDetailCountKeepsThreeDigits) {
    std::vector<std::string> lines;
    for (int i = 0; i < 1005; ++i) lines.push_back(Order(" 5", "0001", 1, "0400"));
    Table("order", lines);
    // Three runs from 997 use 998, 999 and then 001, so the wrap falls on the last one.
    SetCounter5(997);
    Run([&](pellmar::NFLtran& f) {
        // The same date is processed three times, which without a resend would bring up the
        // same-date question.
        d.check(f.Check2, 1);
        for (int run = 0; run < 3; ++run) {
            Create(f, "16092024", "5");
            d.answer(vbOK, "Operation Complete!");
            d.click(f.Command1);
        }
    });
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"NF13.001", "NF13.998", "NF13.999"}));
    EXPECT_EQ(Counter5(), 1);
    const std::string file = Out("NF13.001");
    EXPECT_EQ(file.substr(18, 3), "001");
    // The total quantity keeps its full 1005 while the line count beside it is cut to 005.
    EXPECT_NE(file.find("\r\nTOR005+000001005.00\r\nFTRL00001\r\n"), std::string::npos);
}

// No order line: the message, and no file, counter or date is left behind.
TEST_F(NFLtranTest, NoOrdersLeaveNothingBehind) {
    // A value other than 0 shows that the file was left alone and not merely written afresh.
    SetCounter5(41);
    const std::string counter = Get("number.dat");
    Run([&](pellmar::NFLtran& f) {
        Create(f, "17092024", "2");
        d.answer(vbOK, "No Orders for the Truck specified on 17-09-2024!  Supplier (0001)");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
        // The same date runs again without a date question, because the run before stored none.
        // With separate orders the message no longer names a truck.
        d.click(f.Option1[2]);
        d.answer(vbYes);
        d.answer(vbOK, "No Orders on 17-09-2024!  Supplier (0001)");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
        EXPECT_EQ(f.List3[0].ListCount(), 0);
        EXPECT_EQ(f.Label1[4].Caption(), "");
    });
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_EQ(Get("number.dat"), counter);
    EXPECT_EQ(Get("nfldates.dat"), "");
}

// The date rules against the last Orders date of nfldates.dat, and "Allow Resend".
TEST_F(NFLtranTest, DateRulesOfTheRun) {
    // The file holds eight-character dates side by side: Orders first, eight blanks for the
    // second, and the third from column 17. Labels 4 to 6 show them in that order.
    Put("nfldates.dat", "20240916        20240901");
    // Round 2 needs an order on the 15th as well, or the resend of the earlier date would find
    // nothing to send.
    Table("order", {Order(" 2", "0001", 10, "0530"), Order(" 2", "0001", 4, "0530", "20240915")});
    Run([&](pellmar::NFLtran& f) {
        EXPECT_EQ(f.Label1[4].Caption(), "16-09-2024");
        EXPECT_EQ(f.Label1[5].Caption(), "");
        EXPECT_EQ(f.Label1[6].Caption(), "01-09-2024");
        Create(f, "16092024", "2");
        // Answering No skips the orders, yet the closing message still appears and has to be
        // answered.
        d.answer(vbNo,
                 "Orders have been processed on this date!\rOrders Not Processed!\rContinue?");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
        Create(f, "15092024", "2");
        d.answer(vbNo, "Orders must be processed in Date order!\rOrders Not Processed!\rContinue?");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
        EXPECT_TRUE(OutFiles().empty());
        d.check(f.Check2, 1);
        for (const char* date : {"16092024", "15092024"}) {
            Create(f, date, "2");
            d.answer(vbOK, "Operation Complete!");
            d.click(f.Command1);
        }
        // The stored date is that of the latest run, not the highest one: after the resend of the
        // 15th it moves back from the 16th.
        EXPECT_EQ(f.Label1[4].Caption(), "15-09-2024");
    });
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"NF13.001", "NF13.002"}));
    EXPECT_EQ(Get("nfldates.dat").substr(0, 8), "20240915");
}

// A refusal is shown alone; F2 takes the date box as leaving it would, an empty one stays empty.
TEST_F(NFLtranTest, RefusalsAreShownAlone) {
    Run([&](pellmar::NFLtran& f) {
        d.answer(vbOK, "No Date!");
        d.press(vbKeyF2);
        EXPECT_EQ(f.Text1[0].Text(), "");
        d.check(f.Check1[0], 1);
        d.check(f.Check1[1], 1);
        // The date box is still empty at this point, so this refusal comes ahead of "No Date!" and
        // is the only one shown.
        d.answer(vbOK, "Cannot select both Orders  AND  CONTRA Info!");
        d.click(f.Command1);
        d.check(f.Check1[1], 0);
        // Day and month are enough: the run completes them to 16-09-2024 although F2 never moves
        // the focus out of the box.
        d.type(f.Text1[0], "1609");
        d.answer(vbNo, "About to process Orders for 0013  HEALTH CONTRACTS         ");
        d.answer(vbOK, "User aborted!");
        d.press(vbKeyF2);
        EXPECT_EQ(f.Text1[0].Text(), "16-09-2024");
        EXPECT_EQ(f.Label1[11].Caption(), "");
        EXPECT_EQ(s().Busy, 0);
        EXPECT_EQ(f.MousePointer(), vbDefault);
    });
    EXPECT_TRUE(OutFiles().empty());
}

// The first contra account missing from customer: the second is offered alone and keeps its
// own EDI code for the file and the outbox list.
TEST_F(NFLtranTest, ContraAccountKeepsItsOwnEdiCode) {
    // No customer 0099 exists, so the first account drops out of the combo while the second keeps
    // its number.
    s().cfg.Config1.SetContraAcct1("0099");
    // Both files are in place before the form loads; the list then shows the one with the chosen
    // account's code.
    Put("out/NF14.005", "x");
    Put("out/NF13.004", "x");
    Run([&](pellmar::NFLtran& f) {
        ASSERT_EQ(f.Combo2.ListCount(), 1);
        EXPECT_EQ(f.Combo2.Text(), "0014  SCHOOL CONTRACTS         ");
        // The account number comes from the entry's ItemData: the entry is the first in the list,
        // yet the answer is 2.
        EXPECT_EQ(f.ChosenContra(), 2);
        ASSERT_EQ(f.List3[0].ListCount(), 1);
        EXPECT_EQ(f.List3[0].List(0), "NF14.005");
        Create(f, "16092024", "7");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
        EXPECT_EQ(f.List3[0].ListCount(), 2);
    });
    // The suffix comes from the counter, which starts at 1, and not from the NF14.005 already in
    // the folder.
    const std::string file = Out("NF14.001");
    EXPECT_EQ(file.substr(0, 21), "FHD1ORDR01NF14    001");
    // The header line takes 37 characters and CR LF two more, so the order header begins at offset
    // 39.
    EXPECT_EQ(file.substr(39, 12), "VHOR    NF14");
}

// Record 7 at close: 128 characters, blank but for this screen's columns. A record a screen
// with other columns wrote loads the defaults but for the account and the wait time.
TEST_F(NFLtranTest, SettingsRecordAtCloseAndAfterAnotherScreen) {
    Run([&](pellmar::NFLtran& f) {
        EXPECT_EQ(f.Text1[3].Text(), "9");
        EXPECT_TRUE(f.Option1[0].Value());
        d.type(f.Text1[1], "2");
        d.check(f.Check1[0], 1);
        d.click(f.Option1[2]);
        d.select(f.Combo2, 1);
        d.type(f.Text1[3], "15");
        d.check(f.Check1[7], 1);
    });
    // Counting from 0, the chosen account's list index is at column 11 and the wait time,
    // right-aligned, at 12 to 14. The 20 characters written and 108 blanks make up the 128.
    EXPECT_EQ(Settings(), "0 210000  11 15    1" + Blanks(108));
    // Six blank records come first, then a record 7 with nothing but the account and the wait time
    // in those same columns; the blank columns must load as defaults.
    Put("config2.dat", std::string(6 * 128, ' ') + Blanks(11) + "1 30" + Blanks(113));
    Run([&](pellmar::NFLtran& f) {
        EXPECT_EQ(f.Combo1.ListIndex(), 0);
        EXPECT_EQ(f.Text1[1].Text(), "");
        for (int k = 0; k < 5; ++k) EXPECT_EQ(f.Check1[k].Value(), vbUnchecked) << k;
        EXPECT_EQ(f.Check1[7].Value(), vbUnchecked);
        EXPECT_TRUE(f.Option1[0].Value());
        EXPECT_EQ(f.Combo2.ListIndex(), 1);
        EXPECT_EQ(f.Text1[3].Text(), "30");
    });
}

// "Set Suffix No." stores the number before the one typed (0 at least); "&Help"; without
// "National.cfg" the own-layout controls stay hidden.
TEST_F(NFLtranTest, SuffixHelpAndMissingConfiguration) {
    Run([&](pellmar::NFLtran& f) {
        // The counter holds the last number used, so typing 7 stores 6 and the next file gets 7.
        d.type(f.Text1[2], "7");
        d.answer(vbOK, "Next Suffix Number is 7");
        d.click(f.Command6);
        EXPECT_EQ(Counter5(), 6);
        // One below 0 would be -1; the stored value stops at 0.
        d.type(f.Text1[2], "0");
        d.answer(vbOK, "Next Suffix Number is 0");
        d.click(f.Command6);
        EXPECT_EQ(Counter5(), 0);
        d.click(f.Command3);
        ASSERT_EQ(rt_.helpShown().size(), 1u);
        EXPECT_EQ(rt_.helpShown()[0].file, "\\vidi32\\NFLtran.hlp");
        EXPECT_EQ(rt_.helpShown()[0].command, 3);
    });
    Remove("National.cfg");
    // Queued outside the play, because the message comes up while the form loads, before the play
    // begins.
    d.answer(vbOK, "No Configuration file! (" + dir() + "National.cfg)");
    Run([&](pellmar::NFLtran& f) {
        EXPECT_FALSE(f.Command6.Visible());
        EXPECT_FALSE(f.List3[0].Visible());
    });
}

}  // namespace
