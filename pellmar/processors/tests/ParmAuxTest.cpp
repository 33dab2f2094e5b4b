// The auxiliary data screen through the test driver, over the tables ParmalatT holds open: the
// week box, the week question, the AUX file byte for byte with its customer, delivery and
// returns rows, AUXCHK.TAB and its sorting, the customers and prices the run takes, and a
// second click during a run.
#include <algorithm>
#include <filesystem>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/processors/AuxMeta.h"
#include "pellmar/processors/Forms.h"
#include "pellmar/processors/ParmAux.h"
#include "pellmar/processors/ParmalatT.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace ip = shared::schema::invprod;
namespace cd = shared::schema::credit;

// The week under test. The 20240324 week ending in TransRow, the date inside kName and the day
// positions of the sales lines all follow from it, so they must move together.
const std::string kWeek = "20240318";  // a Monday; the week begins on Monday
// The name joins the partner id, the week's first day and the clock's time: 20240318 from the week
// box, then 101500 from the 10:15:00 that SetUp puts on the clock. The day of the run, 20 March,
// does not appear in it.
const std::string kName = "AUX_P1234_20240318101500.XML";

// The defaults, period "1" and not suspended, describe a customer the run takes, provided that the
// round and the sales qualify too. Tests of a refusal override just the field that causes it.
std::string Customer(const std::string& code, const std::string& name, const std::string& round,
                     const std::string& period = "1", const std::string& suspended = "0") {
    return Rec(cu::kWidth, {{cu::CODE.col, code},
                            {cu::NAME.col, name},
                            {cu::ROUNDNO(1).col, round},
                            {cu::INVPERIOD.col, period},
                            {cu::SUSPENDED.col, suspended}});
}
// The ext value comes out as PRODID in the sales rows and as SPcode in AUXCHK.TAB. A product with
// it blank gets no row, which product 0005 is there to show.
std::string Product(const std::string& code, const std::string& group, const std::string& desc,
                    const std::string& litres, const std::string& ext) {
    return Rec(pr::kWidth, {{pr::CODE.col, code},
                            {pr::GROUP.col, group},
                            {pr::DESCRIPTN.col, desc},
                            {pr::LITRES.col, litres},
                            {pr::SUPPNUM2.col, ext}});
}
// The supp value decides whether a product counts as Parmalat's: lines of products under 9009 are
// taken, while 0004 under 1234 is left out although it has sales and a PRODID of its own.
std::string Bar(const std::string& code, const std::string& supp) {
    return Rec(shared::schema::pbarcode::kWidth, {{2, code}, {19, supp}});
}
// A record applies from its own date until a later record of the same product begins. Tax is a
// percentage, so "10.00" is read back as a rate of 0.1, and blanks are read as 0.
std::string Price(const std::string& code, const std::string& from, const std::string& tax,
                  const std::string& cost, const std::string& p1) {
    return Rec(shared::schema::prdprice::kWidth,
               {{2, code}, {6, from}, {14, tax}, {19, cost}, {27, p1}});
}
// An invprod line of a week: its quantities from day 1, its line discount.
std::string SalesLine(const std::string& cust, const std::string& week, const std::string& prod,
                      const std::string& truck, const std::vector<int>& qty,
                      const std::string& disc = "") {
    // The discount is a percentage, stored as text. With the default "" no discount is given.
    std::string r = Rec(ip::kWidth, {{ip::CUSTCODE.col, cust},
                                     {ip::DATE.col, week},
                                     {ip::PRODCODE.col, prod},
                                     {ip::TRUCK.col, truck},
                                     {ip::LINEDISC.col, disc},
                                     {ip::PRICESCHED.col, "1"}});
    // Field numbers for days start at 1 while the vector starts at 0, hence the + 1. A vector
    // shorter than seven leaves the remaining days blank: {0, 0, 3, 1} fills Monday to Thursday,
    // with 3 on Wednesday, and writes nothing for Friday to Sunday.
    for (std::size_t d = 0; d < qty.size(); ++d)
        shared::PutField(r, ip::QTY(static_cast<int>(d) + 1),
                         shared::PadLeft(std::to_string(qty[d]), 3));
    return r;
}
// The quantity is given as a positive number; the minus sign of a returns row is put on by the
// run.
std::string Credit(const std::string& cust, const std::string& date, const std::string& prod,
                   const std::string& truck, int qty) {
    return Rec(cd::kWidth, {{cd::CODE.col, cust},
                            {cd::DATE.col, date},
                            {cd::PRODCODE.col, prod},
                            {cd::QTY.col, shared::PadLeft(std::to_string(qty), 3)},
                            {cd::TRUCK.col, truck}});
}

// The values of one expected TRANS_DATA row, kept as text because padding and decimals are
// compared too: currPrice "2" and price "2.00" are the same amount in two formats. Only the
// quantities are numbers. The vector days must hold seven entries, since TransRow indexes it
// without looking at its size.
struct Sale {
    std::string cust, adj, prodid, prodidx, desc, vol, currPrice, currCost, price, cost;
    std::string disdis, supdis, dpct, spct, gst;
    int del, ret;
    std::vector<int> days;
};
// Adds the quotes and escapes nothing, so a value holding & or a quote has to be passed in already
// escaped.
std::string Q(const std::string& v) {
    return "\"" + v + "\"";
}
// Puts the attributes in the exact order and spacing of the file, since the test compares bytes
// and not parsed XML. The description hangs on adj alone: "0" gives "Normal", anything else "008".
// QTY_ORD repeats the delivered quantity, so a returns row carries its negative figure there too.
std::string TransRow(const Sale& s) {
    std::string r =
        "<ROW TABLE_NAME=\"TRANS_DATA\" WEEK_ENDING=\"20240324\" SALES_ORG=\"VIC\" "
        "DIST_ID=\"P1234\" CUSID=" +
        Q(s.cust) + " SAP_ID=\"0000000\" ADJ_ID=" + Q(s.adj) +
        " DEL_DESCRIPTION=" + Q(s.adj == "0" ? "Normal" : "008") + " PRODID=" + Q(s.prodid) +
        " PRODIDX=" + Q(s.prodidx) + " MATERIAL_DESCRIPTION=" + Q(s.desc) + " VOLUME=" + Q(s.vol) +
        " CURR_PRICE=" + Q(s.currPrice) + " CURR_COST=" + Q(s.currCost) + " PRICE=" + Q(s.price) +
        " COST=" + Q(s.cost) + " DISTYPE=\"Off Inv.\"" + " DISDIS=" + Q(s.disdis) +
        " SUPDIS=" + Q(s.supdis) +
        " DISDISR=\"  0.00\" SUPDISR=\"  0.00\" DISDIS_PERCENTAGE=" + Q(s.dpct) +
        " SUPDIS_PERCENTAGE=" + Q(s.spct) + " LEVY=\"0.00\" GST=" + Q(s.gst) +
        " QTY_DEL=" + Q(std::to_string(s.del)) + " QTY_ORD=" + Q(std::to_string(s.del)) +
        " QTY_RET=" + Q(std::to_string(s.ret));
    const char* days[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    for (int d = 0; d < 7; ++d)
        r += std::string(" QTY_") + days[d] + "=" + Q(std::to_string(s.days[d]));
    return r + " />\r\n";
}

// Each test starts from one small set of tables in which two customers, 0011 and 0012, qualify and
// the others each fail for a single reason. The expected rows are worked out from these records,
// so a changed quantity, discount or price here alters the byte comparisons below.
class ParmAuxTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        // A fixed clock makes the file name predictable and also decides which week an empty week
        // box is filled with: 20 March gives 18-03-2024.
        s().core.Clock.set(os::DateTime{2024, 3, 20, 10, 15, 0, 0});
        // Makes Monday the first day of the week. Without it the week box would not be bound to
        // turn 20 March into the 18th.
        core().WeekRec.WeekDay1 = "2";
        s().cfg.Config1.SetContraAcct1("0090");
        // The blanks on both sides are deliberate: PartnerId and the file name must come out as
        // plain P1234.
        s().cfg.Config3.SetContraEdi4("  P1234 ");
        // Smith exercises the text handling of the customer row. The & and the quotes must be
        // escaped, the address is split into number, street, suburb, state and postcode and put in
        // capitals, the brackets and dash of the phone turn into blanks, and the fax loses its
        // trailing 7.
        std::string smith = Customer("0011", "SMITH & SONS \"CO\"", " 1");
        shared::PutField(smith, cu::DELIVADDR(1), "12 Smith St");
        shared::PutField(smith, cu::DELIVADDR(2), "BRUNSWICK VIC 3056");
        shared::PutField(smith, cu::PHONE, "(03) 9555-1234");
        shared::PutField(smith, cu::FAX, "03 9555 9999 7");
        shared::PutField(smith, cu::CONTACT, "JO & AL");
        // The deli has the sparse address: with only "KEW" on the second line the row falls back
        // to state VIC and postcode 0000.
        std::string deli = Customer("0012", "CORNER DELI", " 3");
        shared::PutField(deli, cu::DELIVADDR(1), "5 KING ST");
        shared::PutField(deli, cu::DELIVADDR(2), "KEW");
        // Left out of the run are 0013 for round 2, 0014 for period 9, 0015 for a name starting
        // with "00", 0016 because its one quantity is 0, and 0017 because it is suspended. 0090 is
        // there to fill the contra list and has no sales.
        Table("customer",
              {smith, deli, Customer("0013", "ROUND TWO CAFE", " 2"),
               Customer("0014", "CONTRACT HOSPITAL", " 1", "9"),
               Customer("0015", "00 TEST ACCOUNT", " 1"), Customer("0016", "ZERO SHOP", "18"),
               Customer("0017", "SUSPENDED SHOP", " 1", "1", "1"),
               Customer("0090", "CONTRA ACCOUNT", "  ", "4")});
        Table("creditor", {Rec(shared::schema::creditor::kWidth, {{2, "0011"}, {244, "10"}}),
                           Rec(shared::schema::creditor::kWidth, {{2, "0012"}, {244, "00"}})});
        Table("product", {Product("0001", "0010", "FULL CREAM 1L", "1.0", "300"),
                          Product("0002", "0020", "CREAM 300ML", "0.3", "20"),
                          Product("0003", "0010", "LITE MILK 2L", "2", "1000"),
                          Product("0004", "0010", "OTHER MILK", "1", "555"),
                          Product("0005", "0010", "NO NUMBER", "1", "")});
        Table("PBarCode", {Bar("0001", "9009"), Bar("0002", "9009"), Bar("0003", "9009"),
                           Bar("0004", "1234"), Bar("0005", "9009")});
        // The second record of 0001 starts on Tuesday the 19th, inside the week, yet the rows must
        // use the first one at 2.0000, because the price is looked up for the week's first day.
        // 0003 has no record at all and is priced at 0.
        Table("prdprice", {Price("0001", "20240101", "10.00", "  1.2345", "  2.0000"),
                           Price("0001", "20240319", "10.00", "  5.0000", "  9.0000"),
                           Price("0002", kWeek, "     ", "  0.5000", "  3.0000")});
        // Product 0001 is on two trucks and must come out as one row. The deli's lines of 9 in the
        // weeks before and after would spoil its total of 3 if the week were not respected.
        Table("invprod", {SalesLine("0011", kWeek, "0001", " 1", {2, 2, 2}, " 5.0"),
                          SalesLine("0011", kWeek, "0001", " 2", {0, 0, 3, 1}, " 5.0"),
                          SalesLine("0011", kWeek, "0002", " 1", {0, 0, 0, 0, 4}, " 5.0"),
                          SalesLine("0011", kWeek, "0004", " 1", {5}),
                          SalesLine("0011", kWeek, "0005", " 1", {5}),
                          SalesLine("0012", "20240311", "0003", " 3", {9}),
                          SalesLine("0012", kWeek, "0003", " 3", {0, 0, 0, 0, 0, 1, 2}),
                          SalesLine("0012", "20240325", "0003", " 3", {9}),
                          SalesLine("0013", kWeek, "0001", " 2", {1}),
                          SalesLine("0014", kWeek, "0001", " 1", {1}),
                          SalesLine("0015", kWeek, "0001", " 1", {1}),
                          SalesLine("0016", kWeek, "0001", " 9", {0}),
                          SalesLine("0017", kWeek, "0001", " 1", {1})});
        // The smith's two credits fall on Wednesday and add up to 3. The deli's is for product
        // 0002, which it did not buy that week, and no returns row comes of it.
        Table("credit", {Credit("0011", "20240320", "0001", " 1", 1),
                         Credit("0011", "20240320", "0001", " 2", 2),
                         Credit("0012", "20240322", "0002", " 3", 1)});
        // The first line names the outbox; the text after the semicolon is no part of the path, as
        // the files land in out/.
        Put(pellmar::kParmCfg,
            dir() + "out/ ; the outbox\r\n" + dir() + "sent/\r\n\r\n\r\n\r\n\r\n\r\n");
        std::filesystem::create_directories(folder_.dir() / "out");
        // One name in lower case that must be listed and one without the AUX prefix that must not.
        Put("out/aux_OLD.xml", "");
        Put("out/BB_1.XML", "");
        // Comes last because the tables must have been written before they are opened.
        OpenTables();
    }
    // The tables as ParmalatT opens them before it shows the screen.
    void OpenTables() {
        const auto open = [this](const char* name, int slot, const char* tag, int tagSlot) {
            shared::OpenTable(core(), name, slot, tag, tagSlot);
        };
        open("customer", 11, "CODE", 11);
        open("creditor", 3, "CODE", 3);
        open("product", 2, "CODE", 2);
        open("prdprice", 14, "CODE", 14);
        open("credit", 10, "CUST", 10);
        open("PBarCode", 6, "PRODCODE", 17);
        open("invprod", 5, "CCODE", 6);
    }
    // Closes the tables before the base fixture is torn down, the reverse of SetUp, which opens
    // them last.
    void TearDown() override {
        shared::CloseTables(core());
        fixture::Folder::TearDown();
    }
    template <class Play>
    void Run(Play play) {
        // The handler has to be registered before Show, which does not return until the screen is
        // closed. If play leaves the screen open, Exit is clicked for it, so a test need not close
        // it itself.
        d.onModal<pellmar::ParmAux>("ParmAux", [&](pellmar::ParmAux& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        pellmar::ParmAux form(s());
        form.Show(vbModal);
        // An answer left over means that an expected message never came, which fails the test even
        // when the files are right.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Takes the date as ddmmyyyy. Return leaves the box, and it is on leaving that the date is
    // moved to the week's first day; setText alone skips that step.
    void TypeWeek(pellmar::ParmAux& f, const std::string& date) {
        d.type(f.Text1[0], date);
        d.press(vbKeyReturn);
    }
};

const std::string kSmithRow =
    "<ROW TABLE_NAME=\"CUSTOMER_LIST\" SALES_ORG=\"VIC\" DIST_ID=\"P1234\" CUSID=\"0011\" "
    "SAP_ID=\"0000000\" NAME = \"SMITH &amp; SONS &quot;CO&quot;\" CUSNO=\"\" CUSACTIVE=\"Y\" "
    "STREETNO=\"12\" STREET=\"SMITH ST\" SUBURB=\"BRUNSWICK\" STATE=\"VIC\" POSTCODE=\"3056\" "
    "OWNERS=\"\" CONTACT=\"JO &amp; AL\" PHONEB=\"03  9555 1234\" PHONEM=\"\" PHONEACC=\"\" "
    "PHONEH=\"\" PHONEFAX=\"03 9555 9999\" ACCOUNT_NAME=\"\" ABN_NO=\"\" "
    "PARM_SEG_CODE=\"ROU_ONP_CF\" REQUESTS_PRIVACY=\"F\" OLD_CUSID=\"0011\" "
    "OLD_DIST_ID=\"P1234\" />\r\n";
const std::string kDeliRow =
    "<ROW TABLE_NAME=\"CUSTOMER_LIST\" SALES_ORG=\"VIC\" DIST_ID=\"P1234\" CUSID=\"0012\" "
    "SAP_ID=\"0000000\" NAME = \"CORNER DELI\" CUSNO=\"\" CUSACTIVE=\"Y\" STREETNO=\"5\" "
    "STREET=\"KING ST\" SUBURB=\"KEW\" STATE=\"VIC\" POSTCODE=\"0000\" OWNERS=\"\" CONTACT=\"\" "
    "PHONEB=\"\" PHONEM=\"\" PHONEACC=\"\" PHONEH=\"\" PHONEFAX=\"\" ACCOUNT_NAME=\"\" "
    "ABN_NO=\"\" PARM_SEG_CODE=\"ROU_ONP_CF\" REQUESTS_PRIVACY=\"F\" OLD_CUSID=\"0012\" "
    "OLD_DIST_ID=\"P1234\" />\r\n";

}  // namespace

// The load: the contra account, the outbox's AUX files in any case, the box ticked, Send off.
TEST_F(ParmAuxTest, LoadListsTheOutboxAuxFiles) {
    Run([&](pellmar::ParmAux& f) {
        EXPECT_EQ(f.Caption(), "Auxiliary Data");
        ASSERT_EQ(f.Combo2.ListCount(), 1);
        EXPECT_EQ(f.Combo2.Text(), "0090  CONTRA ACCOUNT           ");
        ASSERT_EQ(f.List3[0].ListCount(), 1);
        EXPECT_EQ(f.List3[0].List(0), "aux_OLD.xml");
        EXPECT_EQ(f.Check1.Value(), vbChecked);
        EXPECT_FALSE(f.Command4.Enabled());
    });
}

// A Wednesday becomes its week's Monday on leaving the box; Enter starts no run. The run
// writes the file byte for byte: the two customers taken, the smith's credits of two trucks
// summed, its shared-discount values, the deli's product without a price.
TEST_F(ParmAuxTest, AuxFileByteForByte) {
    Run([&](pellmar::ParmAux& f) {
        TypeWeek(f, "20032024");
        EXPECT_EQ(f.Text1[0].Text(), "18-03-2024");
        // The answer is queued ahead of the click because the message appears while the click is
        // still being handled.
        d.answer(vbOK, "File has been created!");
        d.click(f.Command1);
        EXPECT_EQ(f.Label1[17].Caption(), kName);
        ASSERT_EQ(f.List3[0].ListCount(), 2);
        EXPECT_EQ(f.List3[0].List(1), kName);
        ASSERT_EQ(f.List2.ListCount(), 2);
        EXPECT_EQ(f.List2.List(0), "0011 SMITH & SONS \"CO\"        ");
        EXPECT_EQ(f.List2.List(1), "0012 CORNER DELI              ");
        ASSERT_EQ(f.List3[1].ListCount(), 2);
        EXPECT_EQ(s().Busy, 0);
        EXPECT_EQ(f.PartnerId(), "P1234");
    });
    // Truck 1 brings 2, 2, 2 and truck 2 brings 0, 0, 3, 1, so Wednesday is 2 + 3 = 5 and the week
    // 10. The line discount of 5% is divided into 2% and 3% of the price 2.00, giving 0.04 and
    // 0.06. The cost 1.2345 is shown in full once and rounded to 1.23 once.
    const Sale milk{"0011",
                    "0",
                    "300",
                    "0001",
                    "FULL CREAM 1L",
                    "1.0",
                    "2",
                    "1.2345",
                    "2.00",
                    "1.23",
                    "  0.04",
                    "  0.06",
                    "  2.00",
                    "  3.00",
                    "10.00",
                    10,
                    0,
                    {2, 2, 5, 1, 0, 0, 0}};
    // Returns get a row of their own and are not taken off the delivery row, which keeps 10
    // delivered and 0 returned. The credits of 1 and 2 make -3, shown as delivered, ordered and
    // returned and again under Wednesday.
    Sale milkRet = milk;
    milkRet.adj = "5";
    milkRet.del = milkRet.ret = -3;
    milkRet.days = {0, 0, -3, 0, 0, 0, 0};
    // Here the 5% is not divided: all of it is SUPDIS, 5% of 3.00 being 0.15. The blank tax gives
    // a GST of 0.00.
    const Sale cream{"0011",
                     "0",
                     "20",
                     "0002",
                     "CREAM 300ML",
                     "0.3",
                     "3",
                     "0.5",
                     "3.00",
                     "0.50",
                     "  0.00",
                     "  0.15",
                     "  0.00",
                     "  5.00",
                     "0.00",
                     4,
                     0,
                     {0, 0, 0, 0, 4, 0, 0}};
    // With no price record the row is still written, with zero amounts. Saturday's 1 and Sunday's
    // 2 make 3, which also shows that the last day of the week is included.
    const Sale lite{"0012",
                    "0",
                    "1000",
                    "0003",
                    "LITE MILK 2L",
                    "2",
                    "0",
                    "0",
                    "0.00",
                    "0.00",
                    "  0.00",
                    "  0.00",
                    "  0.00",
                    "  0.00",
                    "0.00",
                    3,
                    0,
                    {0, 0, 0, 0, 0, 1, 2}};
    // Both headings are taken from the functions in AuxMeta.h, so this comparison fixes their
    // place and the name passed in, not their wording. All customer rows come before the first
    // sales row.
    EXPECT_EQ(Get("out/" + kName), pellmar::HeadingMeta("AUX_P1234_20240318101500") +
                                       "<ROWDATA>\r\n" + kSmithRow + kDeliRow + "</ROWDATA>\r\n" +
                                       pellmar::SalesMeta() + "<ROWDATA>\r\n" + TransRow(milk) +
                                       TransRow(milkRet) + TransRow(cream) + TransRow(lite) +
                                       "</ROWDATA>\r\n</AuxilliaryData>\r\n");
    // Qty is net of returns: 10 - 3 = 7 for the milk. The customer's code and name stand on the
    // first of its rows only.
    EXPECT_EQ(Get(pellmar::kAuxCheck),
              "cCODE\tcName\tSPcode\tPcode\tProduct\tQty\r\n"
              "0011\tSMITH & SONS \"CO\"        \t300\t0001\tFULL CREAM 1L            \t7\r\n"
              "\t\t20\t0002\tCREAM 300ML              \t4\r\n"
              "0012\tCORNER DELI              \t1000\t0003\tLITE MILK 2L             \t3\r\n");
}

// A date not on the week's first day reaching Create File gets the question: No writes
// nothing and keeps the text; Yes converts it and runs. Then the sort of AUXCHK.TAB.
TEST_F(ParmAuxTest, WeekQuestionAndSort) {
    Run([&](pellmar::ParmAux& f) {
        // Leaving the empty box fills in the week of the day.
        d.focus(f.Command1);
        EXPECT_EQ(f.Text1[0].Text(), "18-03-2024");
        // The focus is already on Create File, so this text reaches the click as it stands,
        // without the conversion that leaving the box would make.
        f.Text1[0].setText("");
        d.answer(vbOK, "No Date entered");
        d.click(f.Command1);
        f.Text1[0].setText("not a date");
        d.answer(vbOK, "No Date entered");
        d.click(f.Command1);
        // The sort needs an AUXCHK.TAB, and no run has made one yet. The same button at the end of
        // the test gives no message.
        d.answer(vbOK, "No file to process!");
        d.click(f.Command3);
        f.Text1[0].setText("20-03-2024");
        d.answer(vbNo,
                 "Date must be starting day of week. Convert date to the week starting "
                 "date and proceed?");
        d.click(f.Command1);
        EXPECT_EQ(f.Text1[0].Text(), "20-03-2024");
        EXPECT_FALSE(Exists("out/" + kName));
        // Answers are used in the order queued: first the question, then the closing message of
        // the run that follows it.
        d.answer(vbYes);
        d.answer(vbOK, "File has been created!");
        d.click(f.Command1);
        EXPECT_EQ(f.Text1[0].Text(), "18-03-2024");
        d.click(f.Command3);
    });
    EXPECT_TRUE(Exists("out/" + kName));
    // In the sorted file every row repeats the customer, and a blank line follows the heading and
    // each customer's group. The cream now stands before the milk although its Pcode is higher.
    EXPECT_EQ(Get(pellmar::kAuxCheck2),
              "cCODE\tcName\tSPcode\tPcode\tProduct\tQty\r\n\r\n"
              "0011\tSMITH & SONS \"CO\"        \t20\t0002\tCREAM 300ML              \t4\r\n"
              "0011\tSMITH & SONS \"CO\"        \t300\t0001\tFULL CREAM 1L            \t7\r\n"
              "\r\n"
              "0012\tCORNER DELI              \t1000\t0003\tLITE MILK 2L             \t3\r\n"
              "\r\n");
}

// No customer with Parmalat sales in the week: the file is deleted; with the box unticked no
// AUXCHK.TAB is written.
TEST_F(ParmAuxTest, NoCustomerRowDeletesTheFile) {
    Run([&](pellmar::ParmAux& f) {
        d.check(f.Check1, vbUnchecked);
        // 1 April is a Monday, so no question comes up, and no sales line lies in its week.
        TypeWeek(f, "01042024");
        d.answer(vbOK, "No records to process!");
        d.click(f.Command1);
        // Still just aux_OLD.xml: the deleted file must not stay in the list either.
        EXPECT_EQ(f.List3[0].ListCount(), 1);
        EXPECT_EQ(f.List2.ListCount(), 0);
    });
    EXPECT_FALSE(Exists("out/AUX_P1234_20240401101500.XML"));
    EXPECT_FALSE(Exists(pellmar::kAuxCheck));
}

// While a run lets window events through, Create File and Exit do nothing and the screen
// stays.
TEST_F(ParmAuxTest, SecondClickDuringARunDoesNothing) {
    Run([&](pellmar::ParmAux& f) {
        TypeWeek(f, "18032024");
        // The callback runs inside the outer run, while Busy is 1. Neither the second Create File
        // nor the attempts to close have an answer queued, and the single closing message below
        // belongs to the outer run.
        rt_.atDoEvents(1, [&] {
            EXPECT_EQ(s().Busy, 1);
            d.click(f.Command1);
            d.click(f.Command2);
            d.close(f);
            EXPECT_TRUE(f.Loaded());
        });
        d.answer(vbOK, "File has been created!");
        d.click(f.Command1);
        EXPECT_EQ(f.List3[0].ListCount(), 2);
    });
    EXPECT_TRUE(Exists("out/" + kName));
}

// GetPrice4: the record of the exact day, the one before a later record, a blank tax; a
// product without a price record prices at 0.
TEST_F(ParmAuxTest, GetPrice4TakesTheDatedRecord) {
    Run([&](pellmar::ParmAux& f) {
        auto& p = s().Pricing;
        p.PriceLvl = 1;
        // PeriodFrom is the date looked up and PriceLvl picks the price, so both must be set
        // before the call. On the 19th the record starting that day applies, with PeriodPaid
        // taking its cost of 5.0; on the 18th the January record does.
        s().PeriodFrom = "20240319";
        f.GetPrice4("0001");
        EXPECT_DOUBLE_EQ(p.UnitPrice, 9.0);
        EXPECT_DOUBLE_EQ(s().PeriodPaid, 5.0);
        s().PeriodFrom = "20240318";
        f.GetPrice4("0001");
        EXPECT_DOUBLE_EQ(p.UnitPrice, 2.0);
        EXPECT_DOUBLE_EQ(p.TaxRate, 0.1);
        EXPECT_DOUBLE_EQ(p.UnitPrice2, 0.1);
        f.GetPrice4("0002");
        EXPECT_DOUBLE_EQ(p.UnitPrice, 3.0);
        EXPECT_DOUBLE_EQ(p.TaxRate, 0);
        EXPECT_DOUBLE_EQ(p.UnitPrice2, 0);
        // At level 0 the unit price is the cost, 0.5 in place of 3.0.
        p.PriceLvl = 0;
        f.GetPrice4("0002");
        EXPECT_DOUBLE_EQ(p.UnitPrice, 0.5);
        // The amounts of the previous call must be cleared when no record is found, and the record
        // buffer is left blank at full width.
        f.GetPrice4("0003");
        EXPECT_DOUBLE_EQ(p.UnitPrice, 0);
        EXPECT_DOUBLE_EQ(s().PeriodPaid, 0);
        EXPECT_EQ(core().RecStr, std::string(shared::schema::prdprice::kWidth, ' '));
    });
}

// No "Parm.cfg": the message on load, and Create File writes nothing.
TEST_F(ParmAuxTest, WithoutParmCfg) {
    Remove(pellmar::kParmCfg);
    const std::string msg = "No Configuration file! (" + dir() + "Parm.cfg)";
    // Queued before Run because the message comes during the load, ahead of the play.
    d.answer(vbOK, msg);
    Run([&](pellmar::ParmAux& f) {
        EXPECT_EQ(f.List3[0].ListCount(), 0);
        TypeWeek(f, "18032024");
        d.answer(vbOK, msg);
        d.click(f.Command1);
    });
}

// "Auxiliary Data" of the Parmalat interface screen shows this screen over the tables that
// screen opened.
TEST_F(ParmAuxTest, OpenedFromParmalatT) {
    // ParmalatT opens the tables itself, so those SetUp opened are closed first.
    shared::CloseTables(core());
    Table("supplier", {Rec(shared::schema::supplier::kWidth, {{2, "0001"}, {6, "PARMALAT"}})});
    pellmar::RegisterProcessorsForms(s());
    // Proves that the inner screen really came up; if Command6 did nothing, its handler would not
    // run. Both handlers are registered before the outer screen is shown.
    bool shown = false;
    d.onModal<pellmar::ParmAux>("ParmAux", [&](pellmar::ParmAux& f) {
        shown = true;
        TypeWeek(f, "22032024");
        d.answer(vbOK, "File has been created!");
        d.click(f.Command1);
        d.click(f.Command2);
    });
    d.onModal<pellmar::ParmalatT>("ParmalatT", [&](pellmar::ParmalatT& f) {
        d.click(f.Command6);
        d.click(f.Command2);
    });
    pellmar::ParmalatT form(s());
    form.Show(vbModal);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    EXPECT_TRUE(Exists("out/" + kName));
}

// The customers listed: rounds 1 and 3 to 18 only, no period "7" or above, no "00" name, a
// quantity on some day of a Parmalat line of the week (a zero line alone lists no one).
TEST_F(ParmAuxTest, CustomersWithSalesOfTheWeek) {
    shared::CloseTables(core());
    Table("customer",
          {Customer("0021", "ROUND ONE", " 1"), Customer("0022", "ROUND TWO", " 2"),
           Customer("0023", "ROUND EIGHTEEN", "18"), Customer("0024", "ROUND NINETEEN", "19"),
           Customer("0025", "PERIOD SEVEN", " 3", "7"), Customer("0026", "PERIOD SIX", " 3", "6"),
           Customer("0027", "00 NAMED", " 3"), Customer("0028", "ONLY ZEROS", " 3"),
           Customer("0029", "NO ROUND", "  ")});
    std::vector<std::string> lines;
    // The quantity is on Sunday only, so a scan stopping before day 7 would miss these customers.
    for (const char* c : {"0021", "0022", "0024", "0025", "0026", "0027", "0029"})
        lines.push_back(SalesLine(c, kWeek, "0001", " 1", {0, 0, 0, 0, 0, 0, 1}));
    // A zero line must not end the search: 0023 qualifies through its second product, with 1 on
    // Tuesday. 0028 has quantities only for a product that is not Parmalat's and in the following
    // week.
    lines.push_back(SalesLine("0023", kWeek, "0001", " 1", {0}));
    lines.push_back(SalesLine("0023", kWeek, "0002", " 1", {0, 1}));
    lines.push_back(SalesLine("0028", kWeek, "0001", " 1", {0}));
    lines.push_back(SalesLine("0028", kWeek, "0004", " 1", {4}));
    lines.push_back(SalesLine("0028", "20240325", "0001", " 1", {4}));
    Table("invprod", lines);
    OpenTables();
    // The new customer table has no 0090, so the load finds no contra account and says so.
    d.answer(vbOK, "No Contra Accounts available!");
    Run([&](pellmar::ParmAux& f) {
        // The method is called directly, without the run that would have set the week, so the week
        // is set here.
        shared::SetWeekOf(core(), kWeek);
        f.GetCustwithSales();
        std::vector<std::string> got;
        for (int i = 0; i < f.List3[1].ListCount(); ++i) got.push_back(f.List3[1].List(i));
        EXPECT_EQ(got, (std::vector<std::string>{"0021", "0023", "0026"}));
    });
}
