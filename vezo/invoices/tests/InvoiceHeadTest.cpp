// The graphic page head: the golden head of a weekly customer (block, address section, body
// heading), the layouts, titles and headings by kind of account and layout, the BPAY line, the
// extended name, and the writer's page length and figures over a small folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/invoices/GraphicInvoice.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvoiceHead.h"
#include "vezo/invoices/tests/InvFixture.h"
#include "vezo/invoices/tests/LineFixture.h"

namespace {

namespace ct = shared::schema::customer;
using linefix::B;
using shared::PutField;
using vezo::GraphicHeadFacts;
using vezo::InvoiceOptions;
using Lines = std::vector<std::string>;

// The argument counts only the underscores; the "# 1" prefix comes on top, so U(130) is 133
// characters long. The day-column headings use 130, the head-office and contra ones 120.
std::string U(int n) {
    return "# 1" + std::string(static_cast<std::size_t>(n), '_');
}

// Firm settings shared by the tests of GraphicHeadLines. Each call builds a new set, so a test can
// change its copy freely. No facsimile number is set, which is why the golden head shows the bare
// label "Facsimile:".
shared::ConfigRecords Firm() {
    shared::ConfigRecords cfg;
    auto& c1 = cfg.Config1;
    // The two leading blanks are deliberate: the golden head expects "1102Vezo Dairy", with the
    // name trimmed.
    c1.SetFirmName("  Vezo Dairy");
    c1.SetFirmAddress1("12 Mill Road");
    c1.SetFirmAddress2("Eastfield 3000");
    c1.SetFirmPhone("03 9555 1234");
    c1.SetFirmMobile("0400 111 222");
    c1.SetShowUnitPrice("1");
    c1.SetMaxSched("5");
    auto& c2 = cfg.Config2;
    c2.SetFirmAbn("51 824 753 556");
    c2.SetFirmEmail("office@vezo.example");
    c2.SetPrimaryTitle("Fresh every ~66morning");
    c2.SetInvHeadShow("111111100011");
    c2.SetInvHeadAlign("110000022212");
    c2.SetInvHeadLine("01020304050607080910111213");
    return cfg;
}

// The defaults give a weekly customer. The tests pass period and type as a pair: "1" with "W", "2"
// with "S" or "F" for the fortnights on selected days or in fixed format, "4" with "M" for the
// monthly accounts.
std::string Cust(const std::string& code, const std::string& period = "1",
                 const std::string& type = "W") {
    return linefix::HeadCust(code, "Corner Store", period, type);
}

// The period runs from Friday to Thursday, so day 1 is Friday in the headings. The fortnight cases
// keep this start, and their second week is counted from it: 06/09 plus seven days is 13/09.
GraphicHeadFacts Facts(const std::string& cust) {
    GraphicHeadFacts f;
    f.CustRec = cust;
    f.PeriodFrom = "20240906";
    f.PeriodTo = "20240912";
    f.CurBpayRef = "0000421";
    f.DayName = linefix::DayNames();
    return f;
}

// Seven columns of seven characters, a five-character date and two blanks. The linked layout has
// columns of eight, so its date row is spelled out in its own case.
const std::string kDates = "06/09  07/09  08/09  09/09  10/09  11/09  12/09  ";

// The whole head is compared, so an added, lost or moved line fails here first. The other tests
// pick lines by their index in this list: 1 and 2 the layouts, 5 the title, 16 the BPAY reference,
// 17 "~TO", 19 the name, 23 "~BODY" and from 24 the body heading, 27 lines in all.
TEST(InvoiceHead, GoldenHeadOfAWeeklyCustomer) {
    const Lines got = vezo::GraphicHeadLines(Firm(), InvoiceOptions{}, Facts(Cust("0042")));
    const Lines want = {
        " 9102 1640 6040",
        " 8104  225 28 8 38 5 45 5 52 5 59 5 66 5 73 5 80 5 86 5 92 8100 1",
        " 9100  555 6720 88 9 97 1",
        " 9100  2 9 1374",
        " 9100  3 9 12 9 21 9 30 9 39 9 48 9 57 9 66 9 75 9",
        "1101TAX INVOICE",
        "1102Vezo Dairy",
        "1003A.B.N. 51 824 753 556",
        "100412 Mill Road",
        "1005Eastfield 3000",
        "1006Telephone:03 9555 1234",
        "1007Mobile:0400 111 222",
        "0208Facsimile:",
        "0209office@vezo.example",
        "0210Fresh every 66morning",  // the print code's tilde taken out
        "1111LOGO",
        "0000421",
        "~TO",
        B(15) + "TO:" + B(41) + "PAGE  1",
        B(15) + "Corner Store" + B(13) + B(19) + "ACCOUNT NUMBER ( 3) 0042" + B(30),
        B(15) + "4 High St" + B(16) + B(19) + "Invoice No. 0042240912" + B(30),
        B(15) + "Eastfield" + B(16) + B(19) + "Invoice Date 12-09-2024" + B(30),
        B(15) + B(25) + B(19) + "Period  from 06-09-2024 to 12-09-2024" + B(30),
        "~BODY",
        B(37) + kDates + B(20),
        " PRODUCT DESCRIPTION          Price    Fri    Sat    Sun    Mon    Tue    Wed    Thu"
        " TOTAL   VALUE",
        U(130),
    };
    EXPECT_EQ(got, want);
}

// The block's layouts and title, and the body heading, by kind of account and layout.
TEST(InvoiceHead, LayoutsTitleAndHeadingByKindOfAccount) {
    using shared::graphic::kBodyChargeBack, shared::graphic::kBodyHeadOffice,
        shared::graphic::kBodyLinked, shared::graphic::kBodyLinkedSelectedDays,
        shared::graphic::kBodyStandard;
    std::string headOffice = Cust("0010", "4", "M");
    // The head-office field holds the customer's own code. Customer 0013 below is monthly too but
    // is built without this step, and its cases expect the standard or charge-back body instead.
    PutField(headOffice, ct::HEADOFFICE, "0010");
    // The members down to taxHeading are input, the rest is what the head must show. The rows name
    // only what differs from the defaults, and designated initializers must follow the order of
    // declaration, so a new member has to be placed with that in mind.
    struct Case {
        const char* name;
        std::string cust;
        int contra = 0;
        bool chargeBack = false, linked = false, selected = false, noBf = false;
        bool taxHeading = false;
        std::string bo, su, title;
        Lines heading;  // the lines after "~BODY"
    };
    const std::string su = shared::graphic::kSummaryStandard;
    // Saturday, Monday and Wednesday of the first week and of the next.
    const Lines selectedHeading = {
        B(37) + "07/09  09/09  11/09  " + B(7) + "14/09  16/09  18/09  " + B(20),
        " PRODUCT DESCRIPTION          Price    Sat    Mon    Wed           Sat    Mon    Wed"
        " TOTAL   VALUE",
        U(130)};
    const Lines contraHeading = {
        U(120),
        " Code   Product Description          Price  Crates   Units   Total  Total ex "
        " G.S.T.  Total Inc ",
        U(120)};
    const Case cases[] = {
        {.name = "head office",
         .cust = headOffice,
         .bo = kBodyHeadOffice,
         .su = shared::graphic::kSummaryHeadOffice,
         .title = "STATEMENT",
         .heading = {U(120), "     Branch Sales ",
                     "     Branch" + B(20) +
                         "Br Forward  Nett Sales   Payments     Balance   Invoice # ",
                     U(120)}},
        {.name = "head office, no brought forward",
         .cust = headOffice,
         .noBf = true,
         .bo = kBodyHeadOffice,
         .su = shared::graphic::kSummaryHeadOffice,
         .title = "STATEMENT",
         .heading = {U(120), "     Branch Sales ",
                     "     Branch" + B(20) +
                         "            Nett Sales                Balance   Invoice # ",
                     U(120)}},
        // A contra account that is a head office too: the head-office block, the contra heading.
        {.name = "contra head office",
         .cust = headOffice,
         .contra = 1,
         .chargeBack = true,
         .bo = kBodyHeadOffice,
         .su = shared::graphic::kSummaryHeadOffice,
         .title = "STATEMENT",
         .heading = contraHeading},
        {.name = "contra with charge-back",
         .cust = Cust("0013", "4", "M"),
         .contra = 2,
         .chargeBack = true,
         .taxHeading = true,
         .bo = kBodyChargeBack,
         .su = su,
         .title = "TAX INVOICE/ADJUSTMENT NOTE",
         .heading = contraHeading},
        {.name = "contra without charge-back",
         .cust = Cust("0013", "4", "M"),
         .contra = 1,
         .bo = kBodyStandard,
         .su = su,
         .title = "TAX INVOICE",
         .heading = {U(120), "   Decription of Service  ", U(120)}},
        {.name = "weekly linked",
         .cust = Cust("0042"),
         .linked = true,
         .bo = kBodyLinked,
         .su = su,
         .title = "TAX INVOICE",
         .heading =
             {B(37) + " 06/09   07/09   08/09   09/09   10/09   11/09   12/09  " + B(20),
              " PRODUCT DESCRIPTION          Price     Fri     Sat     Sun     Mon     Tue     Wed"
              "     Thu    TOTAL   VALUE",
              U(130)}},
        {.name = "fortnight on selected days",
         .cust = Cust("0042", "2", "S"),
         .selected = true,
         .bo = kBodyStandard,
         .su = su,
         .title = "TAX INVOICE",
         .heading = selectedHeading},
        {.name = "linked on selected days",
         .cust = Cust("0042", "2", "S"),
         .linked = true,
         .selected = true,
         .bo = kBodyLinkedSelectedDays,
         .su = su,
         .title = "TAX INVOICE",
         .heading = selectedHeading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shared::ConfigRecords cfg = Firm();
        cfg.Config3.SetChargeBackOn(c.chargeBack ? "1" : "0");
        cfg.Config1.SetTaxInvoiceHeading(c.taxHeading ? "1" : "0");
        InvoiceOptions opt;
        opt.OptNoBroughtFwd = c.noBf;
        if (c.selected) {
            opt.Layout = vezo::InvoiceLayout::SelectedDays;
            // Counted from Friday as 1, these are Saturday, Monday, Wednesday and Thursday. The
            // heading therefore has 07/09, 09/09 and 11/09, then the same days a week later,
            // 14/09, 16/09 and 18/09; Thursday is dropped.
            opt.SelectedDays = {2, 4, 6, 7};  // only the first three count
        }
        GraphicHeadFacts f = Facts(c.cust);
        f.ContraNo = c.contra;
        f.LinkedProductLayout = c.linked ? 1 : 0;
        const Lines got = vezo::GraphicHeadLines(cfg, opt, f);
        ASSERT_GE(got.size(), 24u + c.heading.size());
        EXPECT_EQ(got[1], c.bo);
        EXPECT_EQ(got[2], c.su);
        // Show digit 1, align digit 1 and line number 01, then the title.
        EXPECT_EQ(got[5], "11" + std::string("01") + c.title);
        EXPECT_EQ(got[23], "~BODY");
        EXPECT_EQ(Lines(got.begin() + 24, got.end()), c.heading);
    }
}

// A blank BPAY reference is an empty line 17; a 40-character extended name keeps "ACCOUNT
// NUMBER (" at character 60; no prices drop the price and value headings; the fixed-format
// fortnight's second week dates.
TEST(InvoiceHead, BpayLineExtendedNameNoPricesAndSecondWeek) {
    GraphicHeadFacts f = Facts(Cust("0042", "2", "F"));
    f.CurBpayRef = "";
    f.ExtName = "THE CORNER STORE AND DELICATESSEN PTY LT";
    // -100 stands for the second week, the value the fixed-format body leaves behind once it has
    // written its second block. With 0 the same facts give the first week's dates, as checked at
    // the end.
    f.NewRecord = -100;
    f.PageNo = 12;
    InvoiceOptions opt;
    opt.OptNoPrices = true;
    const Lines got = vezo::GraphicHeadLines(Firm(), opt, f);
    // The empty line must still be written: without it "~TO" and all that follows would move up by
    // one.
    EXPECT_EQ(got[16], "");
    EXPECT_EQ(got[17], "~TO");
    EXPECT_EQ(got[18], B(15) + "TO:" + B(41) + "PAGE  12");
    // The gap shrinks as the name grows: 15 blanks, 40 characters of name and 4 blanks make 59,
    // just as 15, a 25-character name field and 19 blanks do in the golden head.
    ASSERT_EQ(got[19].find("ACCOUNT NUMBER ("), 59u) << got[19];
    EXPECT_EQ(got[19].substr(15, 44), f.ExtName + B(4));
    EXPECT_EQ(got[24], B(37) + "13/09  14/09  15/09  16/09  17/09  18/09  19/09  " + B(20));
    // Nine blanks stand where the price heading was, so "Fri" stays in the same column as with
    // prices. TOTAL remains because it counts units, while VALUE goes.
    EXPECT_EQ(got[25], " PRODUCT DESCRIPTION      " + B(9) +
                           "    Fri    Sat    Sun    Mon    Tue    Wed    Thu TOTAL");
    // The fixed-format fortnight's first week.
    f.NewRecord = 0;
    EXPECT_EQ(vezo::GraphicHeadLines(Firm(), opt, f)[24], B(37) + kDates + B(20));
}

// Adds nothing to the folder fixture; the type only gives these tests a suite name of their own.
class InvoiceHeadWriter : public invfix::InvFolder {};

// Through the run: the extended name from custdet when asked, the products per page entry (0
// and blank give 30), the figures fetched on page 1 only.
TEST_F(InvoiceHeadWriter, ExtendedNamePageLinesAndFiguresOnPageOne) {
    std::string det(shared::schema::custdet::kWidth, ' ');
    PutField(det, shared::schema::custdet::CODE, "0042");
    // The tilde in the stored name checks that a print code typed into customer data does not
    // reach the report: "Corner Store NewPage Holdings" is expected.
    PutField(det, shared::schema::custdet::EXTNAME, "Corner Store ~NewPage Holdings");
    Table("custdet", {det});
    cfg.Config2.SetNewInvoiceFormat("1");
    Open({invfix::Cust("0042", "Corner Store"), invfix::Cust("0043", "Milk Bar")});
    // No form is loaded here to open the tables, so the test opens custdet itself, in slot 20 and
    // tag slot 20 as the invoice form does.
    shared::OpenTable(core(), "custdet", 20, "CODE", 20);
    s().PeriodFrom = "20240906";
    s().PeriodTo = "20240912";
    struct Case {
        const char* code;
        bool ext;
        const char* perPage;
        int pageLines;
        const char* name;
    };
    // 0042 runs twice to show that its custdet name is used only when the option is on. 0043 has
    // the option on but no record, and falls back to the customer's own name.
    const Case cases[] = {
        {"0042", true, "0", 30, "Corner Store NewPage Holdings"},
        {"0042", false, "", 30, "Corner Store"},
        {"0043", true, "12", 12, "Milk Bar"},  // no custdet record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Load(c.code);
        run.Opt.OptExtendedName = c.ext;
        run.Opt.ProductsPerPageEntry = c.perPage;
        run.PageNo = 1;
        // Any value but zero would do: it lets the check below see that the head resets the count.
        run.LineCount = 9;
        vezo::InvoiceHead(s(), run);
        EXPECT_EQ(run.PageLines, c.pageLines);
        EXPECT_EQ(run.LineCount, 0);
    }
    // A later page does not fetch the figures again.
    s().Figs.BalFwd = 77.7;
    run.PageNo = 2;
    vezo::InvoiceHead(s(), run);
    // Exact comparison of a double is fine here, as 77.7 is only stored and read back, never
    // computed.
    EXPECT_EQ(s().Figs.BalFwd, 77.7);
    const Lines rep = Report();
    // Three heads from the loop and one for page 2, each of 27 lines. Head k, counted from 0,
    // starts at 27 * k, so its name is at 27 * k + 19; a wrong total would make these indexes
    // point at other lines.
    ASSERT_EQ(rep.size(), 4u * 27u);
    // The extended name is padded to 40 characters, the plain names below to 25.
    EXPECT_EQ(rep[19].substr(15, 40), shared::PadRight("Corner Store NewPage Holdings", 40));
    EXPECT_EQ(rep[27 + 19].substr(15, 25), shared::PadRight("Corner Store", 25));
    EXPECT_EQ(rep[2 * 27 + 19].substr(15, 25), shared::PadRight("Milk Bar", 25));
    EXPECT_EQ(rep[3 * 27 + 18], B(15) + "TO:" + B(41) + "PAGE  2");
}

}  // namespace
