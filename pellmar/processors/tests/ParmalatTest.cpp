// The Parmalat interface: "Parm.cfg" and the screen ParmalatT through the test driver.
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/processors/ParmCfg.h"

using namespace forms;
using fixture::Rec;

namespace {

// A suite of its own on the bare folder fixture, so the reader is tested without the tables, the
// ready-made Parm.cfg and the screen that ParmalatTest sets up.
class ParmCfgRead : public fixture::Folder {};

TEST_F(ParmCfgRead, RemarkCutShortFileAndNoFile) {
    // Read before Put has written anything, so this is the case of no file: Found is false and the
    // lines are empty strings, which lets a caller read them without checking Found first.
    pellmar::ParmCfg none = pellmar::ReadParmCfg(s());
    EXPECT_FALSE(none.Found);
    for (const auto& v : none.Line) EXPECT_EQ(v, "");

    // Five lines of the seven. The first and fourth carry remarks, and the fourth has a second "
    // ;" inside its remark, so the expected host shows that the cut is made at the first one.
    Put("Parm.cfg",
        "C:\\Out\\ ; the outbox\r\nC:\\Sent\\\r\nTRUE  \r\nftp.example.com ;host ; more\r\n"
        "user\r\n");
    const pellmar::ParmCfg c = pellmar::ReadParmCfg(s());
    EXPECT_TRUE(c.Found);
    EXPECT_EQ(c.OutboxDir(), "C:\\Out\\");
    EXPECT_EQ(c.SentDir(), "C:\\Sent\\");
    EXPECT_EQ(c.Line3(), "TRUE  ");  // no " ;": the line whole, trailing blanks kept
    EXPECT_EQ(c.FtpHost(), "ftp.example.com");
    EXPECT_EQ(c.FtpUser(), "user");
    EXPECT_EQ(c.FtpPassword(), "");  // a short file: the missing lines are empty
    EXPECT_EQ(c.FtpFolder(), "");
}

}  // namespace

// ---- The screen -------------------------------------------------------------------------------

#include <filesystem>

#include "pellmar/core/Printing.h"
#include "pellmar/processors/ParmalatT.h"
#include "platform/os/testing/EnvVar.h"
#include "platform/transfer/testing/FakeTransfer.h"
#include "shared/records/DateEntry.h"
#include "shared/records/SupplierOrder.h"
#include "shared/text/TextHelpers.h"

namespace {

namespace fs = std::filesystem;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace pr = shared::schema::product;
namespace pp = shared::schema::prdprice;
namespace iv = shared::schema::invprod;
namespace pl = shared::schema::parmalat;

using os::testing::EnvVar;

// The defaults give a customer that is not suspended and has a blank type. Fields are placed by
// the schema's column numbers, so a value must already have the width and justification of its
// field; nothing here pads it.
std::string Customer(const std::string& code, const std::string& name, const std::string& period,
                     const std::string& suspended = " ", const std::string& type = " ") {
    return Rec(cu::kWidth, {{cu::CODE.col, code},
                            {cu::NAME.col, name},
                            {cu::INVPERIOD.col, period},
                            {cu::SUSPENDED.col, suspended},
                            {cu::CUSTTYPE.col, type}});
}
// The material number is what goes out as ProductID, not the product code. An empty one keeps the
// product out of the files, as with product 0003 below.
std::string Product(const std::string& code, const std::string& desc, const std::string& perCrate,
                    const std::string& material) {
    return Rec(pr::kWidth, {{pr::CODE.col, code},
                            {pr::DESCRIPTN.col, desc},
                            {pr::UNITSCRATE.col, perCrate},
                            {pr::SUPPNUM2.col, material}});
}
// A price holds from its date on, so one product can have several records and the screen has to
// choose by delivery date.
std::string Price(const std::string& code, const std::string& from, const std::string& tax,
                  const std::string& cost) {
    return Rec(pp::kWidth, {{pp::CODE.col, code},
                            {pp::FROMDATE.col, from},
                            {pp::TAXPCT.col, tax},
                            {pp::COSTPRICE.col, cost}});
}
// Kind "1" is bulk billing and "2" an order file, and only orders carry a round. The mark is blank
// while the file waits, "1" once it was sent and "X" when its file was found to be gone. In the
// record read back the mark stands at offset 111, which the tests below pick out with substr.
std::string Log(const std::string& kind, const std::string& date, const std::string& all,
                const std::string& test, const std::string& round, const std::string& mark) {
    return Rec(pl::kWidth, {{pl::TYPE.col, kind},
                            {pl::DATE.col, date},
                            {pl::ALLCUST.col, all},
                            {pl::TESTONLY.col, test},
                            {pl::ROUNDNO.col, round},
                            {pl::SENTMARK.col, mark}});
}

// SetUp builds a small dairy in a temporary folder, with sales, orders, prices, Parm.cfg and a
// fake transfer. A test then hands Run a function that works the open screen, and afterwards
// checks what is left on disk: the files in "out" and "sent", the log table and the calls the fake
// recorded.
class ParmalatTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        // Three days before the delivery date the tests use, so a mix-up of today and the delivery
        // date shows in file names, log records and the report heading.
        s().Today = "20240913";
        s().FirmName = "DEMO DAIRY";
        auto& c1 = s().cfg.Config1;
        auto& c3 = s().cfg.Config3;
        c3.SetParmalatOn("1");
        c1.SetContraAcct1("0050");
        c1.SetContraEdi1("EDI1");
        // The blanks around both identifiers are deliberate: the files and their names must carry
        // them trimmed, PARM4 for orders and PARM5 for bulk billing.
        c3.SetContraEdi4(" PARM4  ");
        c3.SetContraEdi5(" PARM5  ");
        // One customer for each case: 0011 has sales on two trucks, 0012 has a Latin-1 byte and
        // characters reserved in XML, 0013 is suspended, 0014 has no usable processor number, and
        // 0050 is the entry offered in Combo2.
        Table("customer",
              {Customer("0011", "SMITH & SONS", "9"), Customer("0012", "CAF\xC9 <ROSE>", "9"),
               Customer("0013", "SLEEPING CAFE", "9", "1"), Customer("0014", "NO NUMBER DELI", "9"),
               Customer("0050", "PARMALAT CONTRAS", "4")});
        Table("supplier", {Rec(shared::schema::supplier::kWidth, {{2, "0001"}, {6, "PARMALAT"}})});
        // The numbers are right-justified in eight places and go into PartnerID with their leading
        // blanks. For 0014 the zero counts as no number: the customer still shows in List1 but
        // gets no document.
        Table("creditor",
              {Rec(cr::kWidth, {{cr::CODE.col, "0011"}, {cr::SUPPCONTNO.col, "   12345"}}),
               Rec(cr::kWidth, {{cr::CODE.col, "0012"}, {cr::SUPPCONTNO.col, "   67890"}}),
               Rec(cr::kWidth, {{cr::CODE.col, "0014"}, {cr::SUPPCONTNO.col, "       0"}})});
        // Units per crate matter for 0002 only: its 4 sold go out as 4 x 9 = 36, while 3 of
        // product 0001 stay 3 in spite of its 12 per crate. The blanks around MAT200 must be
        // trimmed in the output.
        Table("product", {Product("0001", "FULL CREAM & MILK & CO", "12", "MAT100"),
                          Product("0002", ">MILK <1L> CRATE", "9", "  MAT200  "),
                          Product("0003", "NOT REPORTED", "12", "")});
        // The second price of 0001 starts after the delivery date. If 9.9900 turns up in a file,
        // the price was taken by newest record instead of by date.
        Table("prdprice",
              {Price("0001", "20240101", "10", "1.23456"), Price("0001", "20241001", "10", "9.99"),
               Price("0002", "20240101", "0", "2")});
        // This has to come before the sales are built, because the lambda below reads TransWeek
        // and DayNo from the core.
        shared::SetWeekOf(core(), "20240916");
        // A sales record covers a week and has a quantity column for each day, so the quantity is
        // put in the column of DayNo.
        const auto sale = [&](const std::string& cust, const std::string& prod,
                              const std::string& truck, const std::string& qty) {
            return Rec(iv::kWidth, {{iv::CUSTCODE.col, cust},
                                    {iv::DATE.col, core().TransWeek},
                                    {iv::PRODCODE.col, prod},
                                    {iv::TRUCK.col, truck},
                                    {iv::QTY(core().DayNo).col, qty}});
        };
        // Of these six sales three reach the bulk billing file: the two reportable products of
        // 0011 and the one of 0012. The others fall out for a product without material number, a
        // suspended customer and a customer numbered zero.
        Table("invprod", {sale("0011", "0001", " 2", "  3"), sale("0011", "0002", " 7", "  4"),
                          sale("0011", "0003", " 2", "  5"), sale("0012", "0001", " 1", "  1"),
                          sale("0013", "0001", " 1", "  1"), sale("0014", "0001", " 1", "  1")});
        // Round 5 has three orders, one of them for the product without a material number, and the
        // last order belongs to round 6. An order file for round 5 therefore holds two items. The
        // times differ within the round so that the test can tell which one is used.
        Table("order", {shared::OrderRecord("0001", "20240916", "0001", 10, "R5", " 5", "0530"),
                        shared::OrderRecord("0001", "20240916", "0002", 2, "R5", " 5", "0600"),
                        shared::OrderRecord("0001", "20240916", "0003", 2, "R5", " 5", "0600"),
                        shared::OrderRecord("0001", "20240916", "0001", 1, "R6", " 6", "0700")});
        Table("Parmalat");
        for (const char* f : {"out", "sent", "server"}) fs::create_directories(folder_.dir() / f);
        Put("Parm.cfg", dir() + "out/ ; the outbox\r\n" + dir() + "sent/\r\nx\r\nlocalhost\r\n" +
                            "parm\r\npw6 ; the password\r\n/in\r\n");
        // Held by the session and by the fixture, so a test can set its replies before the send
        // and still read its calls after the form has closed.
        fake_ = std::make_shared<transfer::testing::FakeTransfer>();
        fake_->ServerFolder = dir() + "server";
        s().Transfer = fake_;
    }
    // keep: the answer to the close's question whether line 6's password is kept on this
    // machine, asked while line 6 holds it and this machine keeps none.
    template <class Play>
    void Run(Play play, int keep = vbNo) {
        // The handler must be registered before Show, which is modal and does not return until the
        // form is closed. The play therefore runs while the screen is open, and the Command2 click
        // after it ends the screen.
        d.onModal<pellmar::ParmalatT>("ParmalatT", [&](pellmar::ParmalatT& f) {
            play(f);
            if (!f.Loaded()) return;
            // The answer is queued only when the question will really come. Queued without need it
            // would be left over and fail the check on pending answers; left out when needed, the
            // close would meet a question without an answer. Both files are read after the play,
            // since the play may have changed them.
            if (Get("Parm.cfg").find("\r\npw6 ;") != std::string::npos &&
                Get("machine/settings").find("VIDI_PARMALAT_FTP_PASSWORD=") == std::string::npos)
                d.answer(keep, "Parm.cfg holds an ftp password for the server \"localhost\". Keep "
                               "it on this machine only, for that server?");
            d.click(f.Command2);
        });
        pellmar::ParmalatT form(s());
        form.Show(vbModal);
        // Fails when a message the test expected did not appear, so a queued answer is also an
        // assertion.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Answers are queued before the click because the messages come up while Command1 is still
    // working. An empty last means that no closing message is expected, as with orders. The date
    // is typed day first and comes back year first in names and records.
    void Create(pellmar::ParmalatT& f, const std::string& kind, const std::string& last) {
        d.type(f.Text1[0], "16092024");
        d.press(vbKeyReturn);
        d.answer(vbYes, "About to process " + kind + " for " + f.Combo2.Text());
        if (!last.empty()) d.answer(vbOK, last);
        d.click(f.Command1);
    }
    // Reads the table from disk after the screen has closed, in the order of the TDATE tag and not
    // of entry. As the expected marks in OutboxCheck show, kind 1 comes first by date and kind 2
    // after it. Indexes such as log[1] in the tests rely on that order.
    std::vector<std::string> LogRecords() {
        std::vector<std::string> v;
        shared::OpenTable(core(), "Parmalat", 20, "TDATE", 20, shared::OpenChecks::None);
        xb::Table* db = core().DbHandle[20];
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1))
            v.push_back(shared::ReadRecord(core(), 20));
        shared::CloseTables(core());
        return v;
    }
    // Sorted because a directory iterator gives its entries in no fixed order, and the tests
    // compare whole lists.
    std::vector<std::string> Files(const std::string& sub) const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(folder_.dir() / sub))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

    // Each path string has to be declared before the EnvVar that takes its c_str(), since members
    // are initialized in the order of declaration. They point the upload log and the machine's
    // settings into the test folder.
    const std::string priv_ = dir() + "private";
    EnvVar privVar_{"VIDI_PRIVATE_FOLDER", priv_.c_str()};
    const std::string settings_ = dir() + "machine/settings";
    EnvVar settingsVar_{"VIDI_SETTINGS", settings_.c_str()};
    // No value is given for these three, so that the host and password a test sees come from its
    // Parm.cfg and not from the environment.
    EnvVar pw_{"VIDI_PARMALAT_FTP_PASSWORD", nullptr};
    EnvVar host_{"VIDI_PARMALAT_FTP_HOST", nullptr};
    EnvVar plain_{"VIDI_PARMALAT_FTP_ALLOW_PLAIN", nullptr};
    std::shared_ptr<transfer::testing::FakeTransfer> fake_;
};

// The number is rounded to four decimals, then set right-justified in the width. When the text is
// too long it is cut on the right: 12345 in 6 places gives "12345." and 123 gives "123.00". The
// argument is changed to the rounded value too, so a tax worked out afterwards starts from the
// printed price.
TEST(ParmalatNumbers, NFmt4b) {
    const std::tuple<double, int, const char*, double> cases[] = {
        {1.23456, 8, "  1.2346", 1.2346},
        {2, 8, "  2.0000", 2},
        {0.5, 8, "  0.5000", 0.5},
        {-1.00005, 8, " -1.0001", -1.0001},
        {0, 8, "  0.0000", 0},
        {12345, 6, "12345.", 12345},
        {123, 6, "123.00", 123},
    };
    for (auto [v, w, text, stored] : cases) {
        // NFmt4b writes to its argument; the copy keeps v as it was for the failure message.
        double value = v;
        EXPECT_EQ(pellmar::NFmt4b(value, w), text) << v;
        EXPECT_DOUBLE_EQ(value, stored) << v;
    }
}

// The labels take the newest record of each kind that qualifies: test, selected-customers and
// "X" records are passed over.
TEST_F(ParmalatTest, LogDateLabelsAndTheLoad) {
    // Labels 5 and 6 show waiting records, 3 and 4 sent ones. For bulk billing that leaves the 2nd
    // as waiting and the 1st as sent. For orders the 6th is sent, so label 4 shows it and label 6
    // stays empty although an order record exists.
    Table("Parmalat",
          {Log("1", "20240901", "1", "0", "  ", "1"), Log("1", "20240902", "1", "0", "  ", " "),
           Log("1", "20240903", "1", "1", "  ", "1"), Log("1", "20240904", "0", "0", "  ", " "),
           Log("1", "20240905", "1", "0", "  ", "X"), Log("2", "20240906", "1", "0", "05", "1"),
           Log("2", "20240907", "1", "0", "05", "X")});
    // The AUX file must appear in neither list, though a bulk billing send takes such files along.
    Put("out/PARM5_20240916080000.XML", "x");
    Put("out/AUX_1.XML", "x");
    Put("out/Order_PARM42024091605.XML", "x");
    Run([&](pellmar::ParmalatT& f) {
        EXPECT_EQ(f.Caption(), "Parmalat Interface");
        EXPECT_EQ(f.Label1[5].Caption(), "02-09-2024");
        EXPECT_EQ(f.Label1[3].Caption(), "01-09-2024");
        EXPECT_EQ(f.Label1[6].Caption(), "");
        EXPECT_EQ(f.Label1[4].Caption(), "06-09-2024");
        EXPECT_EQ(f.Combo1.Text(), "0001  PARMALAT                 ");
        EXPECT_EQ(f.Combo2.Text(), "0050  PARMALAT CONTRAS         ");
        // Contract customers not suspended, with their processor numbers.
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0), "0011 " + shared::PadRight("SMITH & SONS", 25) + "    12345");
        // Customers can be picked only after the box for selected customers is checked.
        EXPECT_FALSE(f.List1.Enabled());
        d.check(f.Check3[1], 1);
        EXPECT_TRUE(f.List1.Enabled());
        ASSERT_EQ(f.List3[0].ListCount(), 1);
        EXPECT_EQ(f.List3[0].List(0), "PARM5_20240916080000.XML");
        ASSERT_EQ(f.List3[1].ListCount(), 1);
        EXPECT_EQ(f.Label1[10].Caption(), "from " + dir() + "out/");
        EXPECT_TRUE(f.Text1[3].Visible());
        // Set here only to be found again in config2.dat, where the close of the screen saves
        // them.
        d.type(f.Text1[1], "5");
        d.click(f.Option1[1]);
    });
    // Record 7 written whole: blank but for this screen's columns.
    const std::string all = Get("config2.dat");
    // Stops the test before substr could throw on a file that is too short. Record 7 starts at 6 x
    // 128 = 768 and ends at 896.
    ASSERT_GE(all.size(), 7u * 128);
    EXPECT_EQ(all.substr(6 * 128, 128),
              " 05" + std::string(6, ' ') + "1 0 9" + std::string(114, ' '));
}

TEST_F(ParmalatTest, NoConfigurationFileKeepsTheOutboxHidden) {
    Remove("Parm.cfg");
    // Queued before Run because the message comes while the screen loads, before the play gets
    // control.
    d.answer(vbOK, "No Configuration file! (" + dir() + "Parm.cfg)");
    Run([&](pellmar::ParmalatT& f) {
        EXPECT_FALSE(f.List3[0].Visible());
        EXPECT_FALSE(f.Text1[3].Visible());
    });
}

// The messageID is the file name without its extension: trimmed identifier, delivery date, then
// the time of the test clock, 08:00:00.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<PFNBulkBillingData schemaVersion=\"1.0500\" messageID=\"PARM5_20240916080000\">\r\n";

// The text expected for one customer. Both reference numbers are put together from code, round and
// date: customer 0011 with round 02 on the 16th gives RefNum 001124091602. Name and items must be
// passed in already escaped and in UTF-8, as nothing is converted here.
std::string Document(const std::string& code, const std::string& round, const std::string& number,
                     const std::string& name, const std::string& items) {
    // DocumentNumber ends in the last two digits of the day number, not in the day of the month,
    // so it is worked out here from the date.
    const std::string day = std::to_string(xb::date4long("20240916"));
    return "<BulkBilling testFlag=\"FALSE\">\r\n<BulkBillingHeader>\r\n"
           "  <DocumentNumber>" +
           code + round + day.substr(day.size() - 2) +
           "</DocumentNumber>\r\n"
           "  <TransactionType>DR</TransactionType>\r\n"
           "  <ReasonCode>800</ReasonCode>\r\n"
           "  <DeliveryDate>20240916</DeliveryDate>\r\n"
           "  <Partners>\r\n    <Distributor>\r\n      <PartnerID>PARM5</PartnerID>\r\n"
           "      <PartnerName>DEMO DAIRY</PartnerName>\r\n    </Distributor>\r\n"
           "    <EndCustomer>\r\n       <PartnerID>" +
           number +
           "</PartnerID>\r\n"
           "       <PartnerName>" +
           name +
           "</PartnerName>\r\n    </EndCustomer>\r\n"
           "  </Partners>\r\n<DocumentReferences>\r\n  <DeliveryReference>\r\n"
           "    <RefNum>" +
           code + "240916" + round +
           "</RefNum>\r\n"
           "    <RefDate>20240916</RefDate>\r\n    <DummyDate></DummyDate>\r\n"
           "  </DeliveryReference>\r\n   <PurchaseOrderReference>\r\n     <RefNum></RefNum>\r\n"
           "     <RefDate>20240916</RefDate>\r\n     <DummyDate></DummyDate>\r\n"
           "   </PurchaseOrderReference>\r\n </DocumentReferences>\r\n</BulkBillingHeader>\r\n"
           "<Items>\r\n" +
           items + "</Items>\r\n</BulkBilling>\r\n";
}

// Shared by the bulk billing and order tests, as both files use the same item layout. The quantity
// is in units and appears twice; the levy is a fixed zero.
std::string Item(const std::string& id, const std::string& desc, const std::string& qty,
                 const std::string& price, const std::string& gst) {
    return "<Item>\r\n <Product>\r\n    <ProductID>" + id +
           "</ProductID>\r\n"
           "    <ProductDescription>" +
           desc +
           "</ProductDescription>\r\n </Product>\r\n"
           " <Quantity>" +
           qty + "</Quantity>\r\n <SupplierUnitQuantity>" + qty +
           "</SupplierUnitQuantity>\r\n <Pricing>\r\n    <BaseUnitPrice>" + price +
           "</BaseUnitPrice>\r\n    <GSTUnitPrice>" + gst +
           "</GSTUnitPrice>\r\n"
           "    <LevyUnitPrice>0.0000</LevyUnitPrice>\r\n </Pricing>\r\n </Item>\r\n";
}

// Two rounds of one customer in one document, the crate product in units, the reserved
// characters escaped and the name in UTF-8; suspended customers and those without a number
// left out; the log record; the report of the customers sent.
TEST_F(ParmalatTest, BulkBillingFileLogAndReport) {
    Run([&](pellmar::ParmalatT& f) {
        Create(f, "Bulk Billing", "File has been created!");
        EXPECT_EQ(f.Label1[17].Caption(), "PARM5_20240916080000.XML");
        EXPECT_EQ(f.Label1[5].Caption(), "16-09-2024");
        ASSERT_EQ(f.List2.ListCount(), 2);
        EXPECT_EQ(f.List2.List(0), "0011 " + shared::PadRight("SMITH & SONS", 25));
        // Creating the file must leave the busy count where it was, or the screen would stay
        // marked as working.
        EXPECT_EQ(s().Busy, 0);
        // The report and two text files of the date.
        for (int i = 0; i < 2; ++i) {
            // Command5 opens the print window modally, so a handler that closes it is needed for
            // each click. Two clicks for one date must give two text files, lettered A and B.
            d.onModal<pellmar::Printing>("Printing", [](pellmar::Printing& p) { p.Unload(); });
            d.click(f.Command5);
        }
        // A second file for all customers is refused only once one was sent.
        d.click(f.Option1[0]);
    });
    // The cost 1.23456 is rounded to 1.2346, and 10 percent of it, 0.12346, is printed as 0.1235.
    const std::string milk =
        Item("MAT100", "FULL CREAM &amp; MILK &amp; CO", "3", "1.2346", "0.1235");
    const std::string crate = Item("MAT200", "&gt;MILK &lt;1L&gt; CRATE", "36", "2.0000", "0.0000");
    // The sales of 0011 are on trucks 2 and 7, yet there is one document, and it takes its round
    // from the first, 02.
    EXPECT_EQ(
        Get("out/PARM5_20240916080000.XML"),
        kHead + Document("0011", "02", "   12345", "SMITH &amp; SONS", milk + crate) +
            Document("0012", "01", "   67890", "CAF\xC3\x89 &lt;ROSE&gt;",
                     Item("MAT100", "FULL CREAM &amp; MILK &amp; CO", "1", "1.2346", "0.1235")) +
            "</PFNBulkBillingData>\r\n");
    const auto log = LogRecords();
    ASSERT_EQ(log.size(), 1u);
    // Read from the left: a blank, kind 1, the date, "1" for all customers and "0" for not a test.
    // Round and mark stay blank, so the file counts as waiting.
    EXPECT_EQ(log[0], " 120240916" + std::string("10") + std::string(116, ' '));
    const std::string report = Get("20240916ContrasA.txt");
    EXPECT_NE(report.find(" Contract Customer Information to Parmalat  Report\r\n"),
              std::string::npos);
    EXPECT_NE(report.find(" 0011 SMITH & SONS"), std::string::npos);
    EXPECT_TRUE(Exists("20240916ContrasB.txt"));
}

TEST_F(ParmalatTest, RefusalsAndAnEmptyFile) {
    // Both records are of the chosen date and marked sent, but the first is a test. It is the
    // second that causes the refusal.
    Table("Parmalat",
          {Log("1", "20240916", "1", "1", "  ", "1"), Log("1", "20240916", "1", "0", "  ", "1")});
    Run([&](pellmar::ParmalatT& f) {
        // The date box is still empty at this point, so F2 must stop at the message.
        d.answer(vbOK, "No Date!");
        d.press(vbKeyF2);
        d.type(f.Text1[0], "16092024");
        d.press(vbKeyReturn);
        d.answer(vbOK,
                 "The file has already been created  and sent for this day for ALL customers!");
        d.click(f.Command1);
        // A test file is not refused; with nothing to report, no file is left.
        d.check(f.Check2[0], 1);
        d.check(f.Check3[1], 1);  // Selected Customers Only, Include, nothing selected
        d.answer(vbNo, "About to process Bulk Billing for " + f.Combo2.Text());
        d.answer(vbOK, "User aborted!");
        d.click(f.Command1);
        d.answer(vbYes, "About to process Bulk Billing for " + f.Combo2.Text());
        d.answer(vbOK, "No records to process!");
        d.click(f.Command1);
    });
    // Neither the abort nor the run without records may leave anything behind: no half-written
    // file in "out" and no third log record.
    EXPECT_TRUE(Files("out").empty());
    EXPECT_EQ(LogRecords().size(), 2u);
}

// Files named at half past noon and a quarter past midnight.
TEST_F(ParmalatTest, HoursInTheFileName) {
    Run([&](pellmar::ParmalatT& f) {
        // The clock stands on the 13th and then the 14th, while both names carry the 16th: the
        // date in the name is the delivery date and only the time comes from the clock. The two
        // times are those that go wrong in a 12-hour format, 12:30:05 as 123005 and 00:15:00 as
        // 001500.
        clock_.set(os::DateTime{2024, 9, 13, 12, 30, 5, 0});
        Create(f, "Bulk Billing", "File has been created!");
        EXPECT_EQ(f.Label1[17].Caption(), "PARM5_20240916123005.XML");
        clock_.set(os::DateTime{2024, 9, 14, 0, 15, 0, 0});
        d.check(f.Check2[0], 1);
        Create(f, "Bulk Billing", "File has been created!");
        EXPECT_EQ(f.Label1[17].Caption(), "PARM5_20240916001500.XML");
    });
    EXPECT_NE(Get("out/PARM5_20240916001500.XML").find("testFlag=\"TRUE\""), std::string::npos);
    const auto log = LogRecords();
    ASSERT_EQ(log.size(), 2u);
    // After the date come "1" for all customers, "1" for a test, and two blanks because bulk
    // billing has no round.
    EXPECT_EQ(log[1].substr(0, 14), " 120240916" + std::string("11  "));
}

TEST_F(ParmalatTest, OrderFileOfRoundFive) {
    Run([&](pellmar::ParmalatT& f) {
        d.click(f.Option1[1]);
        d.type(f.Text1[1], "5");
        // No closing message is expected for orders. The round typed as "5" is shown as " 5" in
        // the box but written as "05" in the file name, the document and the log.
        Create(f, "Orders", "");
        EXPECT_EQ(f.Text1[1].Text(), " 5");
        EXPECT_EQ(f.Label1[6].Caption(), "16-09-2024");
        ASSERT_EQ(f.List3[1].ListCount(), 1);
        EXPECT_EQ(f.List3[1].List(0), "Order_PARM42024091605.XML");
    });
    // The shipping time is 0530, that of the round's first order, although the others say 0600.
    // The 2 crates ordered go out as 2 x 9 = 18 units, and the product of round 6 is missing from
    // the quantity of 10.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<PFNDistributorOrderData schemaVersion=\"1.0500\" messageID=\"PARM40520240916\">\r\n"
        "<DistributorOrder testFlag=\"FALSE\">\r\n<DistributorOrderHeader>\r\n"
        "<DocumentNumber>05240916</DocumentNumber>\r\n <DeliveryDate>20240916</DeliveryDate>\r\n"
        "  <Partners>\r\n    <Distributor>\r\n      <PartnerID>PARM4</PartnerID>\r\n"
        "      <PartnerName>DEMO DAIRY</PartnerName>\r\n    </Distributor>\r\n"
        "    <EndCustomer>\r\n      <PartnerID>PARM4</PartnerID>\r\n"
        "      <PartnerName>DEMO DAIRY</PartnerName>\r\n    </EndCustomer>\r\n  </Partners>\r\n"
        "  <DocumentReferences>\r\n   <PurchaseOrderReference>\r\n"
        "      <RefNum>0520240916</RefNum>\r\n      <RefDate>20240916</RefDate>\r\n"
        "      <DummyDate>20240916</DummyDate>\r\n   </PurchaseOrderReference>\r\n"
        "  </DocumentReferences>\r\n  <Texts>\r\n"
        "    <ShippingInstructions>Please Have Order Ready By 0530</ShippingInstructions>\r\n"
        "  </Texts>\r\n</DistributorOrderHeader>\r\n<Items>\r\n" +
        Item("MAT100", "FULL CREAM &amp; MILK &amp; CO", "10", "1.2346", "0.1235") +
        Item("MAT200", "&gt;MILK &lt;1L&gt; CRATE", "18", "2.0000", "0.0000") +
        "</Items>\r\n</DistributorOrder>\r\n</PFNDistributorOrderData>\r\n";
    EXPECT_EQ(Get("out/Order_PARM42024091605.XML"), expected);
    const auto log = LogRecords();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], " 220240916" + std::string("1005") + std::string(114, ' '));
}

// A test and a real bulk billing file of one date: only the one sent is marked; an order file
// marks its own round's record; a name this system does not write is not sent.
TEST_F(ParmalatTest, SendMarksTheRecordOfTheFileSent) {
    // Two records of one date differ only in the test column and two others only in the round, so
    // marking by kind and date alone would mark too many.
    Table("Parmalat",
          {Log("1", "20240916", "1", "1", "  ", " "), Log("1", "20240916", "1", "0", "  ", " "),
           Log("2", "20240916", "1", "0", "04", " "), Log("2", "20240916", "1", "0", "05", " ")});
    // Gives the files the same shape as real ones, with testFlag on the third line. The names do
    // not tell a test from a real file; the flag does.
    const std::string head =
        "<?xml?>\r\n<PFNBulkBillingData messageID=\"PARM5_20240916080000\">\r\n";
    Put("out/PARM5_20240916080000.XML", head + "<BulkBilling testFlag=\"FALSE\">\r\n");
    Put("out/PARM5_20240916090000.XML", head + "<BulkBilling testFlag=\"TRUE\">\r\n");
    Put("out/AUX_20240916.XML", "aux\r\n");
    Put("out/bad!name.XML", "x\r\n");
    Put("out/Order_PARM42024091605.XML",
        "<?xml?>\r\n<P>\r\n<DistributorOrder testFlag=\"FALSE\">\r\n");
    // The fake refuses this one file and accepts the rest, so one send has both outcomes.
    fake_->Arrives = [](const std::string& n) { return n != "PARM5_20240916090000.XML"; };
    // A refusal whose words hold "sent in" is still a refusal.
    fake_->RefusedReply = "552 Quota exceeded: not sent in full";
    Run([&](pellmar::ParmalatT& f) {
        // A zero typed here reaches the transfer as a timeout of 10 seconds, as checked below.
        d.type(f.Text1[3], "0");
        d.answer(vbYes, "You must be connected to the internet to send files! Proceed?");
        // The count takes in the two PARM5 files, the AUX file and the badly named one. Two of
        // them stay behind, the refused one and the one that was not handed over, which gives the
        // 2 in the next message and the 2 left in the list.
        d.answer(vbYes, "4 Bulk Billing files to send.  Proceed?");
        d.answer(vbOK, "Error(s) in Send! 2 file(s) NOT sent.");
        d.click(f.Command4);
        ASSERT_EQ(f.List3[0].ListCount(), 2);
        EXPECT_NE(Get("private/Upload.log")
                      .find("PARM5_20240916090000.XML Not sent: 552 Quota exceeded: not sent in "
                            "full\r\n"),
                  std::string::npos);
        EXPECT_EQ(f.Label1[3].Caption(), "16-09-2024");
        d.click(f.Option3[1]);
        d.answer(vbYes, "You must be connected to the internet to send files! Proceed?");
        d.answer(vbYes, "1 Order(s) files to send.  Proceed?");
        d.answer(vbOK, "All files sent successfully!");
        d.click(f.Command4);
    }, vbYes);
    // One call per send with all its names in it, not one call per file. The server folder follows
    // the kind of file.
    ASSERT_EQ(fake_->Calls.size(), 2u);
    EXPECT_EQ(fake_->Calls[0].settings.folder, "/BulkBilling");
    EXPECT_EQ(fake_->Calls[0].settings.timeoutSeconds, 10);
    EXPECT_EQ(fake_->Calls[0].settings.password, "pw6");
    EXPECT_EQ(fake_->Calls[0].names.size(), 3u);  // "bad!name.XML" never handed over
    EXPECT_EQ(fake_->Calls[1].settings.folder, "/Orders");
    // Files that arrived are moved to "sent"; those that did not stay in "out" for another try.
    EXPECT_EQ(Files("sent"),
              (std::vector<std::string>{"AUX_20240916.XML", "Order_PARM42024091605.XML",
                                        "PARM5_20240916080000.XML"}));
    const auto log = LogRecords();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].substr(111, 1), " ");  // the test file was not sent
    EXPECT_EQ(log[1].substr(111, 1), "1");
    EXPECT_EQ(log[2].substr(111, 1), " ");  // round 4
    EXPECT_EQ(log[3].substr(111, 1), "1");
    // The log is this machine's, one line per file, without the password.
    const std::string upload = Get("private/Upload.log");
    // Position 0: the log opens with the order file, which was sent last.
    EXPECT_EQ(upload.find("Order_PARM42024091605.XML "), 0u);
    EXPECT_EQ(upload.find("pw6"), std::string::npos);
    // At the close the password moved to this machine's settings and line 6 kept its remark.
    EXPECT_NE(Get("machine/settings").find("VIDI_PARMALAT_FTP_PASSWORD=pw6"), std::string::npos);
    EXPECT_NE(Get("machine/settings").find("VIDI_PARMALAT_FTP_HOST=localhost\n"),
              std::string::npos);
    EXPECT_NE(Get("Parm.cfg").find("\r\nparm\r\n ; the password\r\n"), std::string::npos);
}

TEST_F(ParmalatTest, FiftyFilesAreSentAndAFiftyFirstStopsTheSend) {
    // The names run from 080000 to 080050, so the file removed below is the last of the 51.
    for (int i = 0; i < 51; ++i)
        Put("out/PARM5_2024091608" + shared::IntZeroPad(std::to_string(i), 4) + ".XML", "x");
    Run([&](pellmar::ParmalatT& f) {
        d.answer(vbYes, "You must be connected to the internet to send files! Proceed?");
        d.answer(vbOK, "Maximum of 50 files can be sent at one time! Ring Korvath Software.");
        d.click(f.Command4);
        Remove("out/PARM5_20240916080050.XML");
        d.answer(vbYes, "You must be connected to the internet to send files! Proceed?");
        d.answer(vbYes, "50 Bulk Billing files to send.  Proceed?");
        d.answer(vbOK, "All files sent successfully!");
        d.click(f.Command4);
    });
    // The first attempt must stop before the transfer is called, so only the send of exactly 50 is
    // recorded.
    ASSERT_EQ(fake_->Calls.size(), 1u);
    EXPECT_EQ(fake_->Calls[0].names.size(), 50u);
    EXPECT_EQ(Files("sent").size(), 50u);
}

// Waiting records from 28 days back whose file is gone are marked "X"; older records, sent
// ones and those whose file is there stay.
TEST_F(ParmalatTest, OutboxCheck) {
    // Counted from today, the first record is 29 days old and stays blank, the second exactly 28
    // and gets its "X". The fourth is already sent. The fifth lies after today and is marked all
    // the same, as it has no file. Of the two order records round 05 has its file in "out" and
    // round 06 does not.
    Table("Parmalat",
          {Log("1", "20240815", "1", "0", "  ", " "), Log("1", "20240816", "1", "0", "  ", " "),
           Log("1", "20240910", "1", "0", "  ", " "), Log("1", "20240911", "1", "0", "  ", "1"),
           Log("1", "20240920", "1", "0", "  ", " "), Log("2", "20240910", "1", "0", "05", " "),
           Log("2", "20240910", "1", "0", "06", " ")});
    Put("out/PARM5_20240910080000.XML", "x");
    Put("out/Order_PARM42024091005.XML", "x");
    Run([&](pellmar::ParmalatT& f) {
        (void)f;
        d.answer(vbOK, "Complete!");
        d.click(f.Command3);
    });
    std::string marks;
    for (const auto& r : LogRecords()) marks += r.substr(111, 1);
    EXPECT_EQ(marks, " X 1X X");
}

}  // namespace

namespace {

// Report 98's lines; with all 26 letters of the date used no text file is written, the report
// still is.
TEST_F(ParmalatTest, SentReportLinesAndTheTwentySeventhFile) {
    // Takes all the letters for this date before the screen opens, so the report finds none free.
    for (char l = 'A'; l <= 'Z'; ++l) Put(std::string("20240916Contras") + l + ".txt", "old");
    Run([&](pellmar::ParmalatT& f) {
        Create(f, "Bulk Billing", "File has been created!");
        d.answer(vbOK, "All 26 file names for this date are used!");
        d.onModal<pellmar::Printing>("Printing", [](pellmar::Printing& p) { p.Unload(); });
        d.click(f.Command5);
    });
    // The existing text file must not be overwritten when the letters run out.
    EXPECT_EQ(Get("20240916ContrasA.txt"), "old");
    // The report file is named after report number and user. Here the customer's name keeps its
    // single Latin-1 byte and its plain brackets, since the conversion to UTF-8 and the escaping
    // belong to the XML files only.
    EXPECT_EQ(Get("report98AB.fil"),
              " 8 60  2 4  725 33 8\r\n Sent to Parmalat Report\r\n"
              "# 5 For Date 16-09-2024 Sent on 13-09-2024 at 08:00:00.\r\n Code Customer" +
                  std::string(18, ' ') + "\r\n 0011 " + shared::PadRight("SMITH & SONS", 25) +
                  "\r\n 0012 " + shared::PadRight("CAF\xC9 <ROSE>", 25) + "\r\n");
}

}  // namespace
