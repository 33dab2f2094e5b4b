// The download's master files on a small fixture, read back field by field: customers of the
// round with their balances and order numbers, products with current and coming prices, the
// product lists and the week's discounts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/Tables.h"
#include "vezo/core/Slots.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/handheld/HhMasterFiles.h"

using fixture::Rec;

namespace {

using Recs = std::vector<std::vector<std::string>>;

// Customer with day 1's round and drop position.
std::string Cust(const std::string& code, const std::string& name, const std::string& round,
                 const std::string& drop, const std::string& hh = " ",
                 const std::string& susp = "0", const std::string& bal = "      0.00") {
    // Customer 0001 with "Y" at 351 comes out as "Y21" and the others as "N21": a blank there is
    // written as N, followed by the digits from 271 and 272.
    return Rec(444, {{2, code},
                     {6, name},
                     {31, round},
                     {33, drop},
                     {271, "2"},
                     {272, "1"},
                     {351, hh},
                     {352, susp},
                     {363, bal}});
}
std::string Prod(const std::string& code, const std::string& flags, const std::string& disc = "0") {
    // The product file regroups these fields: "12345" from 47 without its S, "12" from 35 and
    // group 0001 become "12345120001". The "1000" from 37 ends up between two flag digits.
    return Rec(85, {{2, code},
                    {6, "0001"},
                    {10, "PRODUCT " + code},
                    {35, "12"},
                    {37, "1000"},
                    {47, "S12345"},
                    {53, flags},
                    {54, disc}});
}
std::string Price(const std::string& code, const std::string& from, const std::string& p1) {
    // Bytes 14 to 98 form an 85-byte price block that is copied out whole; here it holds 5 + 8 + 8
    // characters and 64 blanks.
    return Rec(98, {{2, code}, {6, from}, {14, "10.00"}, {19, "  0.5000"}, {27, p1}});
}

class HhMasterFiles : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        Table("customer",
              {Cust("0001", "A. BROWN", " 1", "   2", "Y", "0", "    -12.50"),
               Cust("0002", "CORNER DELI", " 1", "   1"), Cust("0003", "NO DROP", " 1", "   0"),
               Cust("0004", "SUSPENDED", " 1", "   3", " ", "1"),
               Cust("0005", "ROUND TWO", " 2", "   1")});
        Table("product",
              {Prod("0012", "1"), Prod("0034", "4"), Prod("0050", "3"), Prod("0077", "1", "1")});
        // Seen from 7 November, product 0012 has a past price, one starting that day and one to
        // come, 0034 has only a later one and 0050 only one starting that day.
        Table("prdprice",
              {Price("0012", "20031001", "  1.0000"), Price("0012", "20031107", "  1.1000"),
               Price("0012", "20031201", "  1.2000"), Price("0034", "20031108", "  2.0000"),
               Price("0050", "20031107", "  3.0000")});
        // Stored out of customer order, with a freed record, a suspended customer (0004) and a
        // discontinued product (0077) that have to be left out.
        Table("hhorder", {Rec(14, {{2, "0003"}, {6, "0012"}, {11, "0001"}}),
                          Rec(14, {{2, "0001"}, {6, "0034"}, {11, "0001"}}),
                          Rec(14, {{2, "0000"}, {6, "0000"}, {11, "0001"}}),
                          Rec(14, {{2, "0004"}, {6, "0012"}, {11, "0001"}}),
                          Rec(14, {{2, "0001"}, {6, "0077"}, {11, "0001"}})});
        Table("discount", {Rec(42, {{2, "1"},
                                    {3, "0002"},
                                    {7, "0012"},
                                    {11, "0000"},
                                    {15, "2"},
                                    {16, "10.00"},
                                    {21, "20031031"},
                                    {29, "20031106"}}),
                           Rec(42, {{2, "1"},
                                    {3, "0002"},
                                    {7, "0034"},
                                    {11, "0000"},
                                    {15, "2"},
                                    {16, "LD 5"},
                                    {21, "20031102"},
                                    {29, "20031106"}}),
                           Rec(42, {{2, "1"},
                                    {3, "0000"},
                                    {7, "0012"},
                                    {11, "0000"},
                                    {15, "1"},
                                    {16, " 5.00"},
                                    {21, "20031031"},
                                    {29, "20031231"},
                                    {37, "  1.20"}})});
        Table("ordernum", {Rec(60, {{2, "PO-77"}, {18, "0002"}, {22, " 1"}, {24, "20031107"}})});
        shared::Core& c = core();
        shared::OpenTable(c, "customer", 1, "ROUND1", 1);
        // Slot 1 selects customers by round, while this handle finds them by code. It is taken
        // from the open table, so it follows the open.
        c.TagHandle[8] = xb::d4tag(c.DbHandle[1], "CODE");
        shared::OpenTable(c, "product", 2, "GROUP", 10);
        c.TagHandle[9] = xb::d4tag(c.DbHandle[2], "CODE");
        shared::OpenTable(c, "prdprice", 3, "CODE", 11);
        shared::OpenTable(c, "hhorder", 4, "GROUP", 12);
        shared::OpenTable(c, "discount", 9, "CUST", 19);
        shared::OpenTable(c, "ordernum", 15, "CODE", 15);
        // The sales date is Friday 7 November, day 1 of that week, for round 1.
        p = vezo::MakeDownloadParams("20031107", 0, 0, "1", false, 0);
    }
    void TearDown() override {
        // Closed before the base class tears down, as the tables were opened after its SetUp.
        vezo::CloseTables(s());
        Folder::TearDown();
    }
    Recs Read(const std::string& name, std::vector<int> widths) {
        std::ifstream in(xfer.path() + name, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        shared::HhLayout layout{widths, std::vector<bool>(widths.size(), false)};
        auto r = shared::CheckHhBytes(bytes, layout);
        EXPECT_TRUE(r.ok) << name << ": " << r.Describe();
        return r.records;
    }
    // For files compared byte for byte, such as the order numbers, which start with a control byte
    // and end with a zero byte.
    std::string Bytes(const std::string& name) {
        std::ifstream in(xfer.path() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    os::testing::TempFolder xfer{"hhx"};
    vezo::DownloadParams p;
};

TEST_F(HhMasterFiles, CustomersOfTheRoundWithTheirOrderNumbers) {
    vezo::OrderNumFile z;
    // The order number file is created first, because writing the customers also adds their order
    // numbers to it.
    z.Create(xfer.path() + "ZA031107.ord");
    vezo::WriteHhCustomers(core(), xfer.path(), p, z);
    // The first column is the drop position and the second the customer code, so 0002 at drop 1
    // comes before 0001 at drop 2. Customer 0003 has drop 0, 0004 is suspended and 0005 is on
    // round 2, so none of them is written.
    EXPECT_EQ(Read("hcust.odb", {4, 4, 25, 3, 10}),
              (Recs{{"   1", "   2", "CORNER DELI              ", "N21", "      0.00"},
                    {"   2", "   1", "A. BROWN                 ", "Y21", "    -12.50"}}));
    // The leading byte is 22, the number of characters after it: 4 for the customer, 2 for the
    // round and 16 for the order number. It stands in a literal of its own, since zeros directly
    // after \x16 would be read as part of the escape.
    const std::string first = "\x16" + std::string(22, '0') + std::string(1, '\0') + "\r\n";
    EXPECT_EQ(Bytes("ZA031107.ord"),
              first + "\x16   2 1PO-77           " + std::string(1, '\0') + "\r\n");
}

TEST_F(HhMasterFiles, ProductsWithCurrentAndComingPrices) {
    vezo::WriteHhProducts(core(), xfer.path(), p);
    // The 178 bytes hold 85 of current prices, 8 of the date of the coming ones and 85 of those
    // prices.
    const auto recs = Read("hprod.odb", {4, 25, 11, 178, 6});
    ASSERT_EQ(recs.size(), 3u);  // the discontinued one left out
    // Zero prices fill the block as well: 5 characters and ten times 8 give 85.
    const std::string zero = " 0.00" + [] {
        std::string s;
        for (int i = 0; i < 10; ++i) s += "    0.00";
        return s;
    }();
    auto prices = [](const std::string& p1) { return "10.00  0.5000" + p1 + std::string(64, ' '); };
    // On the sales date: current, and the later one coming.
    EXPECT_EQ(recs[0][0], "  12");
    EXPECT_EQ(recs[0][1], "PRODUCT 0012             ");
    EXPECT_EQ(recs[0][2], "12345120001");
    // The price dated 7 November is already the current one, so a price counts from its start date
    // on; that of 1 October is passed over.
    EXPECT_EQ(recs[0][3], prices("  1.1000") + "20031201" + prices("  1.2000"));
    // The digits are "0", "1000" and "1". The first turns to 1 for a product with levy, the last
    // to 0 for one excluded from discounts.
    EXPECT_EQ(recs[0][4], "010001");
    // Only a later price: zero current prices; not an inventory product: "^" and "01"; levy.
    EXPECT_EQ(recs[1][1], "PRODUCT 0034            ^");
    EXPECT_EQ(recs[1][2], "12345010001");
    EXPECT_EQ(recs[1][3], zero + "20031108" + prices("  2.0000"));
    EXPECT_EQ(recs[1][4], "110001");
    // Latest price on the sales date; excluded from discounts.
    EXPECT_EQ(recs[2][3], prices("  3.0000") + std::string(93, ' '));
    EXPECT_EQ(recs[2][4], "010000");
}

TEST_F(HhMasterFiles, ProductListsAndTheWeeksDiscounts) {
    vezo::WriteHhCustProds(core(), xfer.path(), p);
    // Customer 0003 has a list here although drop 0 kept it out of the customer file.
    EXPECT_EQ(Read("horder.odb", {4, 4}), (Recs{{"   1", "  34"}, {"   3", "  12"}}));
    // Puts the customer table back on its round tag before the discounts are written.
    xb::d4tagSelect(core().DbHandle[1], core().TagHandle[1]);
    vezo::WriteHhDiscounts(core(), xfer.path(), p, true, "20031031", "20031106");
    // The rate is cut to four characters, "10.00" to "10.0". Code 0002 becomes "   2", but 0000
    // keeps its zeros for customer and group alike. The record starting on 2 November is not in
    // the file.
    EXPECT_EQ(Read("hdisc.odb", {12, 11}),
              (Recs{{"   2  120000", "210.0      "}, {"0000  120000", "1 5.0  1.20"}}));
    // With the flag off the file is written over with nothing, so the two discounts from the call
    // before are gone.
    vezo::WriteHhDiscounts(core(), xfer.path(), p, false, "20031031", "20031106");
    EXPECT_EQ(Bytes("hdisc.odb"), "");
}

}  // namespace
