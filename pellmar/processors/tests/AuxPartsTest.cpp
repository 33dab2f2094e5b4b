// The auxiliary data file's pure parts: the address split, the two METADATA blocks and the
// cross-reference files' lines and regrouping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellmar/processors/AuxCheck.h"
#include "pellmar/processors/AuxMeta.h"
#include "pellmar/processors/ExtractAddress.h"

namespace {

using pellmar::AddrParts;

// Joins the lines as three fixed fields of 25 characters, 75 in all; resize pads a short line with
// blanks and would cut a longer one.
std::string Addr(const std::string& l1, const std::string& l2, const std::string& l3) {
    auto pad = [](std::string s) {
        s.resize(25, ' ');
        return s;
    };
    return pad(l1) + pad(l2) + pad(l3);
}

// Splits at CR LF. The end of the last line adds no empty entry, so the sizes checked below are
// true line counts. Text left without CR LF fails the test and is dropped.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

TEST(ExtractAddress, Cases) {
    struct Case {
        // The expected parts are, in order, the street number, the street, the suburb and the
        // postcode.
        std::string l1, l2, l3;
        AddrParts want;
    };
    const std::string padded = "SMITH ST" + std::string(14, ' ') + "BRUNSWICK";
    // A postcode is compared as text, so "0800" and "9910" fall outside the range and stay in the
    // suburb, with "0000" put in its place. The state and what follows it are cut off: "NORTH
    // VICTORIA PARK" leaves "NORTH". A number is split off where the line starts with a digit, so
    // "SHOP 3, 5 MAIN RD" stays whole. A suburb comes back in capitals, while a line joined to the
    // street keeps its case.
    const std::vector<Case> cases = {
        {"12 SMITH ST", "BRUNSWICK VIC 3056", "", {"12", "SMITH ST", "BRUNSWICK", "3056"}},
        {"ACME PTY LTD", "12 SMITH ST", "BRUNSWICK 3056", {"12", "SMITH ST", "BRUNSWICK", "3056"}},
        {"12 SMITH ST", "BRUNSWICK", "VIC 3056", {"12", padded, "VIC", "3056"}},
        {"2/14 HIGH ST", "RICHMOND", "", {"2/14", "HIGH ST", "RICHMOND", "0000"}},
        {"SHOP 3, 5 MAIN RD", "RICHMOND", "", {"", "SHOP 3, 5 MAIN RD", "RICHMOND", "0000"}},
        {"1 A ST", "FITZROY 3065.", "", {"1", "A ST", "FITZROY", "3065"}},
        {"1 A ST", "DARWIN 0800", "", {"1", "A ST", "DARWIN 0800", "0000"}},
        {"1 A ST", "SOMEWHERE 9910", "", {"1", "A ST", "SOMEWHERE 9910", "0000"}},
        // "2 ST" lies between "1000" and "9900" as text, so it is taken for the postcode.
        {"BOX HILL", "12 HIGH 2 ST", "", {"", "BOX HILL", "12 HIGH", "2 ST"}},
        {"HEAD OFFICE", "5 KING ST", "PARMALAT CARLTON", {"", "", "5 KING ST", "0000"}},
        {"OVERHEADS", "5 KING ST", "", {"", "", "5 KING ST", "0000"}},
        {"9 PARK RD", "NORTH VICTORIA PARK", "", {"9", "PARK RD", "NORTH", "0000"}},
        {"A & B & C", "SMITH & JONES", "", {"", "A &amp; B &amp; C", "SMITH &amp; JONES", "0000"}},
        {"7 LOW ST",
         "lower case",
         "KEW",
         {"7", "LOW ST" + std::string(17, ' ') + "lower case", "KEW", "0000"}},
        {"7 LOW ST", "lower case", "", {"7", "LOW ST", "LOWER CASE", "0000"}},
        {"12", "", "", {"12", "", "", "0000"}},
    };
    for (const Case& c : cases) {
        // Names the three input lines when a case fails, since the cases share one assertion.
        SCOPED_TRACE(c.l1 + "|" + c.l2 + "|" + c.l3);
        EXPECT_EQ(pellmar::ExtractAddress(Addr(c.l1, c.l2, c.l3)), c.want);
    }
    // The file's writer takes the parts as found and escapes them itself.
    EXPECT_EQ(pellmar::ExtractAddress(Addr("A & B", "SMITH & JONES", ""), false)[2],
              "SMITH & JONES");
}

TEST(AuxMeta, HeadingIsFortyLines) {
    const auto l = Lines(pellmar::HeadingMeta("AUX_P1_20240318101500"));
    // Stops the test on a wrong count, because the fixed indexes below would read past the end.
    ASSERT_EQ(l.size(), 40u);
    EXPECT_EQ(l[0], "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    EXPECT_EQ(l[1],
              "<AuxilliaryData schemaVersion=\"1.0500\" messageID=\"AUX_P1_20240318101500\">");
    EXPECT_EQ(l[2], "<METADATA>");
    EXPECT_EQ(l[3], "  <FIELDS>");
    // A field takes three lines, its opening, one PARAM and its close. Eleven fields from l[4]
    // therefore end at l[36], and l[37] closes the list.
    EXPECT_EQ(l[4], "  <FIELD attrname=\"TABLE_NAME\" fieldtype=\"string\" WIDTH=\"20\">");
    // The origin of TABLE_NAME is CUSTOMER_LIST here, unlike DIST_ID below, whose origin repeats
    // its own name.
    EXPECT_EQ(l[5],
              "    <PARAM Name=\"ORIGIN\" "
              "Value=\"&quot;PARMA_CUS_LIST&quot;.&quot;CUSTOMER_LIST&quot;\" "
              "Roundtrip=\"True\" />");
    EXPECT_EQ(l[6], "  </FIELD>");
    EXPECT_EQ(l[7],
              "  <FIELD attrname=\"SALES_ORG\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" "
              "WIDTH=\"3\">");
    EXPECT_EQ(l[10], "  <FIELD attrname=\"DIST_ID\" fieldtype=\"i4\">");
    EXPECT_EQ(l[11],
              "    <PARAM Name=\"ORIGIN\" Value=\"&quot;PARMA_CUS_LIST&quot;."
              "&quot;DIST_ID&quot;\" Roundtrip=\"True\" />");
    // From this field on the lines have no indent; the change is part of the expected text.
    EXPECT_EQ(l[13], "<FIELD attrname=\"PHONEFAX\" fieldtype=\"string\" WIDTH=\"20\">");
    EXPECT_EQ(l[15], "</FIELD>");
    EXPECT_EQ(l[16], "<FIELD attrname=\"EMAILADD\" fieldtype=\"string\" WIDTH=\"50\">");
    EXPECT_EQ(l[34], "<FIELD attrname=\"OLD_DIST_ID\" fieldtype=\"i4\">");
    EXPECT_EQ(l[37], "</FIELDS>");
    EXPECT_EQ(l[38], "<PARAMS />");
    EXPECT_EQ(l[39], "</METADATA>");
}

TEST(AuxMeta, SalesIsOneHundredSevenLines) {
    const auto l = Lines(pellmar::SalesMeta());
    // Two opening lines, 34 fields of three lines and three closing lines make 107, so a field
    // starts at 2, 5, 8 and so on up to 101.
    ASSERT_EQ(l.size(), 107u);
    EXPECT_EQ(l[0], "<METADATA>");
    EXPECT_EQ(l[1], "<FIELDS>");
    EXPECT_EQ(l[2], "<FIELD attrname=\"TABLE_NAME\" fieldtype=\"string\" WIDTH=\"20\">");
    EXPECT_EQ(l[3],
              "<PARAM Name=\"ORIGIN\" Value=\"&quot;SUMMARY_DATA&quot;."
              "&quot;TABLE_NAME&quot;\" Roundtrip=\"True\" />");
    EXPECT_EQ(l[4], "</FIELD>");
    EXPECT_EQ(l[5], "<FIELD attrname=\"WEEK_ENDING\" fieldtype=\"date\">");
    // The blanks on both sides of the closing bracket are expected as they stand.
    EXPECT_EQ(l[17], "<FIELD attrname=\"ADJ_ID\" fieldtype=\"i4\" > ");
    EXPECT_EQ(l[18],
              "<PARAM Name=\"ORIGIN\" Value=\"&quot;SUMMARY_DATA&quot;."
              "&quot;ADJ_ID&quot;\" Roundtrip=\"True\" />");
    EXPECT_EQ(l[41], "<FIELD attrname=\"PRICE\" fieldtype=\"fixed\" DECIMALS=\"4\" WIDTH=\"18\">");
    EXPECT_EQ(l[101], "<FIELD attrname=\"QTY_SUN\" fieldtype=\"i4\">");
    EXPECT_EQ(l[104], "</FIELDS>");
    EXPECT_EQ(l[105], "<PARAMS />");
    EXPECT_EQ(l[106], "</METADATA>");
    // Counts the lines with that ending, so it cannot spread to another field unnoticed.
    int endsOdd = 0;
    for (const auto& line : l) endsOdd += line.ends_with(" > ");
    EXPECT_EQ(endsOdd, 1);
}

// Serves as expected header, as the start of the sort's input and as its result when there is
// nothing to sort.
const std::string kHead = "cCODE\tcName\tSPcode\tPcode\tProduct\tQty\r\n";

TEST(AuxCheck, LinesCarryTheCustomerOnItsFirstOnly) {
    pellmar::AuxCheckLines a;
    a.Customer("0011", "CORNER CAFE              ");
    // The supplier number loses its blanks, while customer name and product name keep their
    // padding.
    EXPECT_EQ(a.Line("  300 ", "0001", "MILK 1L                  ", 11),
              "0011\tCORNER CAFE              \t300\t0001\tMILK 1L                  \t11\r\n");
    // The two customer columns are empty but their tabs stay, so the other columns keep their
    // places.
    EXPECT_EQ(a.Line("20", "0002", "CREAM", -2), "\t\t20\t0002\tCREAM\t-2\r\n");
    a.Customer("0012", "DELI");
    // A new customer makes the next line carry code and name again; a quantity of 0 still gives a
    // line.
    EXPECT_EQ(a.Line("5", "0003", "BUTTER", 0), "0012\tDELI\t5\t0003\tBUTTER\t0\r\n");
    EXPECT_EQ(pellmar::AuxCheckHeader(), kHead);
}

TEST(AuxCheck, SortRegroupsByValueOfTheSupplierNumber) {
    // The input leaves code and name off the later lines of a customer, and holds one line without
    // the remaining columns, which the result drops.
    const std::string in = kHead +
                           "0011\tCAFE\t300\t0001\tMILK\t11\r\n"
                           "\t\t20\t0002\tCREAM\t2\r\n"
                           "\t\t1000\t0003\tBUTTER\t1\r\n"
                           "\t\tno tabs here\r\n"
                           "0012\tDELI\t45000\t0004\tYOGHURT\t3\r\n"
                           "\t\t000123\t0005\tCUSTARD\t4\r\n"
                           "\t\tABC\t0006\tODD\t5\r\n"
                           "\t\t1234567890123\t0007\tLONG\t6\r\n";
    // Numbers sort by value, 20, 300, 1000, where text order would put 1000 first. "ABC" comes
    // ahead of 000123, and the thirteen-digit number comes last, so it must not overflow. Each
    // line gets its customer back, and a blank line stands before each group and at the end.
    EXPECT_EQ(pellmar::SortAuxCheck(in), kHead +
                                             "\r\n"
                                             "0011\tCAFE\t20\t0002\tCREAM\t2\r\n"
                                             "0011\tCAFE\t300\t0001\tMILK\t11\r\n"
                                             "0011\tCAFE\t1000\t0003\tBUTTER\t1\r\n"
                                             "\r\n"
                                             "0012\tDELI\tABC\t0006\tODD\t5\r\n"
                                             "0012\tDELI\t000123\t0005\tCUSTARD\t4\r\n"
                                             "0012\tDELI\t45000\t0004\tYOGHURT\t3\r\n"
                                             "0012\tDELI\t1234567890123\t0007\tLONG\t6\r\n"
                                             "\r\n");
    // Without data lines no blank line is added, and empty input still gives the header.
    EXPECT_EQ(pellmar::SortAuxCheck(kHead), kHead);
    EXPECT_EQ(pellmar::SortAuxCheck(""), kHead);
}

}  // namespace
