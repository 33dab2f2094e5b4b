// The text header lines of an invoice page in the three text styles: golden lines of a plain
// page, the invoice number styles, the headings by kind of account, the date rows, later pages,
// a blank ABN, the positioned and the plain form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/invoices/InvHeader.h"
#include "vezo/invoices/tests/LineFixture.h"

namespace {

namespace ct = shared::schema::customer;
using linefix::B;
using linefix::D;
using shared::PutField;
using vezo::HeaderFacts;
using vezo::InvoiceOptions;
using Lines = std::vector<std::string>;

// The base firm for every test here: GST mode on gives the ABN row and the TAX INVOICE title, and
// invoice number style 1 prints a number. Each call returns a fresh copy, so a test can change
// single fields without touching the others.
shared::ConfigRecords Firm() {
    shared::ConfigRecords cfg;
    auto& c1 = cfg.Config1;
    c1.SetFirmName("Vezo Dairy");
    c1.SetFirmAcn("123 456 789");
    c1.SetFirmAddress1("12 Mill Road");
    c1.SetFirmAddress2("Eastfield 3000");
    c1.SetFirmPhone("03 9555 1234");
    c1.SetFirmFax("03 9555 9999");
    c1.SetInvoiceNoStyle("1");
    c1.SetShowUnitPrice("1");
    // High enough for the fixture customer's price schedule to keep its Price column;
    // DateRowsAndDayHeads lowers it to 1 to make the column go.
    c1.SetMaxSched("5");
    cfg.Config2.SetFirmAbn("51 824 753 556");
    cfg.Config2.SetGstMode("1");
    return cfg;
}

// The name carries a print code that the header takes out.
std::string Cust(const std::string& code, const std::string& period = "1",
                 const std::string& type = "W") {
    // Only the tilde goes out and the digits stay: the stored name prints as "Corner 66Store", 14
    // characters padded to 25.
    return linefix::HeadCust(code, "Corner ~66Store", period, type);
}

// One week, Friday 6 to Thursday 12 September 2024. The three amounts differ so that a mixed-up
// field shows: the positioned form prints 120.50 - 20.00 = 100.50, leaving the adjustment out,
// while the plain form prints 20.00 - 2.50 = 17.50 as a single figure.
HeaderFacts Facts(const std::string& cust) {
    HeaderFacts f;
    f.CustRec = cust;
    f.PeriodFrom = "20240906";
    f.PeriodTo = "20240912";
    f.BalFwd = 120.5;
    f.PeriodPaid = 20;
    f.PeriodAdj = 2.5;
    f.DayName = linefix::DayNames();
    return f;
}

// Seven heads of seven characters each, starting at Friday because PeriodFrom is a Friday.
const std::string kDays = "    Fri    Sat    Sun    Mon    Tue    Wed    Thu";

// The firm's address, ABN and phone rows are centred on 80 columns: "12 Mill Road" has 12
// characters, so (80 - 12) / 2 = 34 blanks, and the 36-character phone text gets 22, its three
// trailing blanks not counted. Other tests index into this 20-line page, so a row added or dropped
// here moves their indexes too.
TEST(InvHeader, PlainTextPageOfAWeeklyCustomer) {
    const Lines got = vezo::PlainHeaderLines(Firm(), InvoiceOptions{}, Facts(Cust("0042")));
    const Lines want = {
        "~01" + B(50),
        "~14" + B(29) + "Vezo Dairy",
        "~12" + B(29) + "A.B.N. 51 824 753 556",
        B(34) + "12 Mill Road",
        B(33) + "Eastfield 3000",
        B(22) + "Phone:03 9555 1234, Fax:03 9555 9999" + B(3),
        B(10),
        "~14" + B(29) + "TAX INVOICE",
        "~10" + B(85) + "PAGE  1",
        // Print codes in stored names are taken out; the name keeps its width.
        "~11           TO :Corner 66Store" + B(11),
        "~11" + B(15) + "4 High St",
        "~11" + B(15) + "Eastfield",
        "~11" + B(15),
        B(2),
        " ACCOUNT NUMBER ( 3) 0042" + B(45) + "Invoice No.0042240912",
        " Invoice Date 12-09-2024",
        "~01" + D(20) + "Sales Details  from 06-09-2024 to 12-09-2024" + D(30),
        "~01" + B(32) + "06/09  07/09  08/09  09/09  10/09  11/09  12/09  ",
        "~01 PRODUCT DESCRIPTION   Price  " + kDays + " TOTAL  VALUE  ",
        D(95),
    };
    EXPECT_EQ(got, want);
}

// Styles 1 and 4 join the customer code to the period end as yymmdd: 0042 and 20240912 give
// 0042240912. Style 2 is the full date alone. Style 3 blanks the label as well, 11 + 8 = 19
// characters, while a blank or unknown style keeps the label without a number.
TEST(InvHeader, InvoiceNumberStyles) {
    const struct {
        const char* style;
        std::string text;
    } cases[] = {{"1", "Invoice No.0042240912"}, {"4", "Invoice No.0042240912"},
                 {"2", "Invoice No.20240912"},   {"3", B(19)},
                 {" ", "Invoice No."},           {"7", "Invoice No."}};
    for (const auto& c : cases) {
        shared::ConfigRecords cfg = Firm();
        cfg.Config1.SetInvoiceNoStyle(c.style);
        const Lines plain = vezo::PlainHeaderLines(cfg, InvoiceOptions{}, Facts(Cust("0042")));
        // Index 14 is the account row of the page without title or email rows.
        EXPECT_EQ(plain[14], " ACCOUNT NUMBER ( 3) 0042" + B(45) + c.text) << c.style;
        const Lines pos = vezo::PositionHeaderLines(cfg, InvoiceOptions{}, Facts(Cust("0042")));
        // Stays empty when no line starts at row 15, column 18, which is how the test proves that
        // styles without a number write no such line.
        std::string row15;
        for (const auto& l : pos)
            if (l.rfind("~1518", 0) == 0) row15 = l;
        const std::string s = c.style;
        EXPECT_EQ(row15, s == "2"               ? "~151820240912"
                         : s == "1" || s == "4" ? "~15180042240912"
                                                : "")
            << c.style;
    }
}

TEST(InvHeader, HeadingsByKindOfAccount) {
    const Lines contraHead = {D(95), "~01         Decription of Service", D(95)};
    const Lines officeHead = {
        D(95), "~01     Branch Sales ",
        "~01     Branch" + B(20) + "Br Forward Nett Sales   Payments     Balance", D(95)};
    HeaderFacts contra = Facts(Cust("0009"));
    // A contra number other than 0 is enough to switch to the service heading, which has no date
    // or day rows.
    contra.ContraNo = 2;
    Lines got = vezo::PlainHeaderLines(Firm(), InvoiceOptions{}, contra);
    EXPECT_EQ(Lines(got.end() - 3, got.end()), contraHead);
    std::string office = Cust("0050");
    // A customer whose HEADOFFICE is its own code is the head office; one that names another code,
    // as 0051 does below, is a branch.
    PutField(office, ct::HEADOFFICE, "0050");
    got = vezo::PlainHeaderLines(Firm(), InvoiceOptions{}, Facts(office));
    EXPECT_EQ(Lines(got.end() - 4, got.end()), officeHead);
    // A branch has the ordinary heading.
    std::string branch = Cust("0051");
    PutField(branch, ct::HEADOFFICE, "0050");
    got = vezo::PlainHeaderLines(Firm(), InvoiceOptions{}, Facts(branch));
    EXPECT_EQ(got.back(), D(95));
    // The last line is D(95) under all three headings, so it cannot tell them apart. The fourth
    // from the end can: it is the Sales Details line here, but another D(95) for a head office.
    EXPECT_EQ(got[got.size() - 4].substr(0, 23), "~01" + D(20));
}

// The dates are counted on from PeriodFrom, whatever PeriodTo says: the second-week case still
// ends on 12 September in its facts, yet prints 13/09 to 19/09.
TEST(InvHeader, DateRowsAndDayHeads) {
    InvoiceOptions selected;
    selected.Layout = vezo::InvoiceLayout::SelectedDays;
    // Day numbers count from 1 at PeriodFrom, so 1, 3 and 5 are Friday, Sunday and Tuesday; the
    // second week repeats them seven days later, after a gap of one column.
    selected.SelectedDays = {1, 3, 5};
    InvoiceOptions noPrices;
    noPrices.OptNoPrices = true;
    HeaderFacts second = Facts(Cust("0042", "2", "F"));
    // This negative record number is all that sets the second week apart from the first; the
    // customer and period are the same.
    second.NewRecord = -100;
    const std::string week1 = "06/09  07/09  08/09  09/09  10/09  11/09  12/09  ";
    const std::string week2 = "13/09  14/09  15/09  16/09  17/09  18/09  19/09  ";
    const struct {
        const char* name;
        InvoiceOptions opt;
        HeaderFacts facts;
        std::string dates, heads;
    } cases[] = {
        {"weekly", {}, Facts(Cust("0042", "1")), week1, "  Price  " + kDays + " TOTAL  VALUE  "},
        {"fixed format first week",
         {},
         Facts(Cust("0042", "2", "F")),
         week1,
         "  Price  " + kDays + " TOTAL  VALUE  "},
        {"fixed format second week", {}, second, week2, "  Price  " + kDays + " TOTAL  VALUE  "},
        {"selected days", selected, Facts(Cust("0042", "2", "S")),
         "06/09  08/09  10/09  " + B(7) + "13/09  15/09  17/09  ",
         "  Price      Fri    Sun    Tue" + B(7) + "    Fri    Sun    Tue TOTAL  VALUE  "},
        {"monthly", {}, Facts(Cust("0042", "4")), "", "  Price  " + kDays + " TOTAL  VALUE  "},
        {"no prices", noPrices, Facts(Cust("0042", "1")), week1, B(9) + kDays + " TOTAL"},
    };
    for (const auto& c : cases) {
        const Lines got = vezo::PlainHeaderLines(Firm(), c.opt, c.facts);
        // Counted from the end, the date row is third from last. A monthly customer keeps the row
        // but with no dates in it, so the page length does not change.
        EXPECT_EQ(got[got.size() - 3], "~01" + B(32) + c.dates) << c.name;
        EXPECT_EQ(got[got.size() - 2], "~01 PRODUCT DESCRIPTION " + c.heads) << c.name;
    }
    // A price schedule above the highest shown gets no price column.
    shared::ConfigRecords cfg = Firm();
    // Unlike OptNoPrices, which also drops the VALUE head, this blanks only the nine characters of
    // the price head.
    cfg.Config1.SetMaxSched("1");
    EXPECT_EQ(vezo::PlainHeaderLines(cfg, InvoiceOptions{}, Facts(Cust("0042")))[18],
              "~01 PRODUCT DESCRIPTION " + B(9) + kDays + " TOTAL  VALUE  ");
}

TEST(InvHeader, LaterPagesBlankNumbersTitleAndEmail) {
    shared::ConfigRecords cfg = Firm();
    cfg.Config2.SetGstMode("0");
    cfg.Config1.SetFirmAcn("");
    cfg.Config1.SetFirmAddress2("");
    cfg.Config1.SetFirmFax("");
    cfg.Config1.SetFirmMobile("0400 111 222");
    cfg.Config2.SetShowPrimaryTitle("1");
    cfg.Config2.SetPrimaryTitle("Fresh every day");
    cfg.Config2.SetShowEmail("1");
    HeaderFacts f = Facts(Cust("0042"));
    f.PageNo = 2;
    const Lines got = vezo::PlainHeaderLines(cfg, InvoiceOptions{}, f);
    EXPECT_EQ(got[1], "~ 7" + B(20) + shared::PadRight("Fresh every day", 50));
    EXPECT_EQ(got[3], "~12  ");
    EXPECT_EQ(got[5], B(40));
    // An empty fax leaves no label behind, and the mobile follows the phone directly. The 39
    // characters are centred with the half rounded down: (80 - 39) / 2 gives 20.
    EXPECT_EQ(got[6], B(20) + "Phone:03 9555 1234, Mobile:0400 111 222" + B(3));
    EXPECT_EQ(got[7], "~12" + B(37) + "Email:");
    EXPECT_EQ(got[9], "~14" + B(25) + "INVOICE / STATEMENT");
    EXPECT_EQ(got[10], "~10" + B(85) + "PAGE  2");
    // With the ABN asked for before GST the ABN stands; the positioned form writes no blank row 3.
    cfg.Config2.SetAbnPreGst("1");
    EXPECT_EQ(vezo::PlainHeaderLines(cfg, InvoiceOptions{}, f)[3],
              "~12" + B(29) + "A.B.N. 51 824 753 556");
    // Must be set back before the loop, since an ABN that stands would fill row 3.
    cfg.Config2.SetAbnPreGst("0");
    for (const auto& l : vezo::PositionHeaderLines(cfg, InvoiceOptions{}, f))
        EXPECT_NE(l.substr(0, 3), "~ 3");
}

// A positioned line is a tilde, two characters of row, two of column, then the text: "~ 229Vezo
// Dairy" is row 2, column 29. Blank-padded numbers keep the text at a fixed offset.
TEST(InvHeader, PositionedAndPlainForms) {
    shared::ConfigRecords cfg = Firm();
    cfg.Config1.SetShowDayNo("1");
    cfg.Config1.SetFirmMobile("0400 111 222");
    const Lines pos = vezo::PositionHeaderLines(cfg, InvoiceOptions{}, Facts(Cust("0042")));
    const Lines wantPos = {
        "~ 229Vezo Dairy",
        "~ 333" + std::string("51 824 753 556"),
        "~ 434" + std::string("12 Mill Road"),
        "~ 533" + std::string("Eastfield 3000"),
        "~ 611Phone:03 9555 1234, Fax:03 9555 9999, Mobile:0400 111 222" + B(3),
        "~ 834TAX INVOICE",
        "~ 870 1",
        "~ 912Corner 66Store" + B(11) + B(35) + "12-09-24",
        "~1012" + shared::PadRight("4 High St", 25),
        "~1112" + shared::PadRight("Eastfield", 25),
        "~1212" + B(25),
        "~1269    120.50",
        "~13170042" + B(48) + "     20.00",
        "~1469    100.50",
        "~15180042240912",
        "~163206   07   08   09   10   11   12   ",
        "~1721  Price    Fri  Sat  Sun  Mon  Tue  Wed  Thu",
    };
    EXPECT_EQ(pos, wantPos);
    // This form takes no InvoiceOptions and has six lines with firm and customer side by side, so
    // the customer's name starts beside the firm's second address line.
    const Lines plain = vezo::FormPlainHeaderLines(cfg, Facts(Cust("0042")));
    const Lines wantPlain = {
        "~ " + shared::PadRight("Vezo Dairy", 32) + B(17) + "0042" + B(21) + "0042",
        " " + shared::PadRight("12 Mill Road", 36) + " Mob:" + shared::PadRight("0400 111 222", 14),
        " " + shared::PadRight("Eastfield 3000", 36) + B(25) + "Corner 66Store" + B(6),
        " Phone:" + shared::PadRight("03 9555 1234", 14) + B(26) + "$   120.50" + B(5) +
            "4 High St" + B(12),
        " Fax  :" + shared::PadRight("03 9555 9999", 14) + B(26) + "$    17.50" + B(5) +
            "Eastfield" + B(12),
        B(62) + B(21),
    };
    EXPECT_EQ(plain, wantPlain);
}

}  // namespace
