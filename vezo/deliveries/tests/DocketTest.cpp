// The delivery docket's writers without the form: the head over option sets (BPAY, docket
// number, order text, manual number, contract number, extended name, addresses, headings), the
// product lines in every layout with prices, the left-off group and the page overflow, linked
// pairs, and the bottom (totals blocks, label widths, crates, good order, messages).
#include <gtest/gtest.h>

#include <sstream>

#include "TruckFixture.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Docket.h"

namespace {

using namespace trucks;
using vezo::DocketOptions;
using vezo::DocketValues;
namespace dkt = vezo::dkt;

// The report is laid out in fixed columns, so the expected lines are built from counted blanks and
// padded fields. A change of one column in a writer shows up as a failed comparison.
std::string B(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
std::string P(const std::string& t, int w) {
    return shared::PadRight(t, w);
}

// The description as it stands in a product line, 25 columns wide; the layout cases below place
// every other column around it.
const std::string kDesc = P("FULL CREAM 2L", 25);

// Runs the head, product line and bottom writers one at a time against small tables and compares
// the text they put in the report file. The writers share s(), the options o and the running
// values v, so item count, page number and crate total carry over from one call to the next within
// a test, and a test resets what it relies on.
class DocketTest : public trucks::Folder {
  protected:
    void SetUp() override {
        trucks::Folder::SetUp();
        namespace cu = shared::schema::customer;
        std::string cust = Customer("0001", "CORNER STORE");
        // Day 1 gets round 3 and the other days round 5, so a test can tell which day's field was
        // read. With DayNo 2 the BPAY head must show round 5, while a docket number without a
        // chosen round must show 3.
        for (int d = 1; d <= 7; ++d) {
            shared::PutField(cust, cu::ROUNDNO(d), d == 1 ? " 3" : " 5");
            shared::PutField(cust, cu::DROPPOS(d), "  12");
        }
        shared::PutField(cust, cu::DELIVADDR(1), "4 MAIN ST");
        shared::PutField(cust, cu::DELIVADDR(2), "HILLTOP");
        shared::PutField(cust, 271, 2, "11");
        // Under dkt::HHSetting this flag decides whether the customer gets prices. Tests overwrite
        // it in s().CustRec with N or a blank to take the prices and the invoice heading away.
        shared::PutField(cust, 351, 1, "Y");
        cust_ = cust;
        Table("customer", {cust});
        std::string prod = Product("0100", "FULL CREAM 2L", "5");
        // This is the group that the left-off test names. The three fields after it are the
        // supplier code, the 12-wide external code that replaces it when ExtSuppCode is 6, and the
        // GTIN.
        shared::PutField(prod, 6, 4, "DAIR");
        shared::PutField(prod, 47, 6, "SUP001");
        shared::PutField(prod, 55, 12, "EXT-12345678");
        shared::PutField(prod, 67, 14, "09312345678901");
        // The second product has no units per crate and no tax. It stands for goods sold by the
        // gram, and is the partner in the linked-pair test.
        std::string gram = Product("0101", "CHEESE 500G", "5", "0", " 0");
        Table("product", {prod, gram});
        // Only price 1 is filled: 2.00 with 10% tax for 0100, 8.00 untaxed for 0101. The amounts
        // expected below are worked from these two.
        Table("prdprice", {Price("0100", "2.00", "10.00"), Price("0101", "8.00", " 0.00")});
        Table("custdet",
              {shared::PadRight(" 0001", 289) + P("THE CORNER STORE OF THE HILLTOP VILLAGE.", 40)});
        std::string cred(460, ' ');
        shared::PutField(cred, 2, 4, "0001");
        shared::PutField(cred, 327, 8, "C123");
        Table("creditor", {cred});
        // Order number in 16 columns, customer 0001, round 1, then the date. A head for round 2
        // therefore finds no order here.
        Table("ordernum", {" ORD-77          0001 120240906"});
        // Customer, date and round 5, then the manual number. Round 5 is the customer's own round
        // for day 2, not the round 1 set in the options, and the manual docket test still expects
        // M-4471.
        Table("docketno", {" 000120240906 5M-4471    "});
        Table("discount");
        Table("cmessage");
        // The table files have to be written before the slots open them. A test that needs other
        // records closes the tables, writes the file again and calls OpenSlots once more.
        OpenSlots();
        shared::Core& c = core();
        s().CustRec = cust_;
        // The delivery date is held twice, here as year, month, day and in o.Date as day, month,
        // year. The two must name the same day, because records are looked up by the first and the
        // docket line prints the second.
        s().PeriodFrom = "20240906";
        // Set directly and not worked out from the date. It picks the customer's round and drop
        // position of the day and the entry of DayName in the BPAY head.
        c.DayNo = 2;
        s().cfg.Config1.SetFirmAddress1("DEPOT RD");
        s().cfg.Config1.SetFirmAddress2("");
        o.Round = " 1";
        o.Date = "06-09-2024";
        o.Lines = "30";
        UseProduct("0100");
    }
    // The tables on the slots the docket form opens them on.
    void OpenSlots() {
        shared::Core& c = core();
        shared::OpenTable(c, "customer", 1, "CODE", 1);
        // The slot numbers matter as much as the names: UseProduct seeks on slot 2 and expects the
        // product table there.
        shared::OpenTable(c, "product", 2, "CODE", 10);
        shared::OpenTable(c, "prdprice", 3, "CODE", 11);
        shared::OpenTable(c, "discount", 5, "CUST", 15);
        shared::OpenTable(c, "cmessage", 14, "CODE", 25);
        shared::OpenTable(c, "ordernum", 15, "CODE", 26);
        shared::OpenTable(c, "creditor", 16, "CODE", 27);
        shared::OpenTable(c, "docketno", 18, "CODE", 29);
        shared::OpenTable(c, "custdet", 21, "CODE", 31);
    }
    // A price record in force from 1 January 2024, ahead of the delivery date, with the tax
    // percentage and price 1. The prices go in as 8-wide text with four decimals.
    static std::string Price(const std::string& code, const std::string& price,
                             const std::string& tax) {
        namespace p = shared::schema::prdprice;
        std::string r(p::kWidth, ' ');
        shared::PutField(r, p::CODE, code);
        shared::PutField(r, p::FROMDATE, "20240101");
        shared::PutField(r, p::TAXPCT, tax);
        shared::PutField(r, p::COSTPRICE, shared::FormatDec4("1.00", 8));
        shared::PutField(r, p::PRICE(1), shared::FormatDec4(price, 8));
        return r;
    }
    // Makes a product the current one. The seek leaves its record in RecStr, and the copy in
    // ProdRec is needed because PrintDkt later puts its amounts into RecStr.
    void UseProduct(const std::string& code) {
        shared::SeekRecord(core(), code, 2);
        s().ProdRec = core().RecStr;
    }
    // A sales line of the delivery day (day 2 of the week) at schedule 1, taxed at schedule 1.
    static std::string SaleLine(const std::string& prod, int qty, const std::string& disc = "") {
        // Round 5 is the customer's round on day 2. The discount percentage is left out unless
        // given, so the same line serves the priced cases with and without it.
        std::string r = Sale("0001", "20240906", prod, " 5", 2, qty);
        shared::PutField(r, 43, 2, "11");
        if (!disc.empty()) shared::PutField(r, 39, 4, disc);
        return r;
    }
    // Switches options on in a copy of o, so one case never leaks into the next. Changes to o
    // itself, such as its round or left-off group, must be made before the call to be included.
    DocketOptions With(std::initializer_list<int> on) const {
        DocketOptions r = o;
        for (int i : on) r.Check[static_cast<std::size_t>(i)] = 1;
        return r;
    }
    // The lines the step writes into report file 43.
    std::vector<std::string> Write(const std::function<void()>& step) {
        // Opens report 43, runs the step, closes the file and only then reads it back, so that
        // buffered lines are on disk. The carriage return is dropped from each line, and the
        // expected texts are written without it.
        shared::ReportEnv env = s().MakeReportEnv();
        EXPECT_EQ(shared::OpenReportFile(env, 43), 0);
        step();
        core().Files.close(1);
        std::vector<std::string> lines;
        std::istringstream in(Get("report43AB.fil"));
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        return lines;
    }
    std::vector<std::string> Head(const DocketOptions& opt) {
        // The head is written from v as it stands, including its page number, and leaves
        // s().ItemNo at the number of lines counted for the page so far.
        return Write([&] { vezo::PrintHd(s(), opt, v); });
    }
    std::string Line(const DocketOptions& opt, long q, const std::string& s3 = "") {
        const auto l = Write([&] { vezo::PrintDkt(s(), opt, v, q, s3, cust_, 2); });
        return l.empty() ? "<none>" : l.front();
    }
    // The figures are the total before discount and tax, then the discount, then the tax. The
    // balance brought forward is not passed; it comes from s().Figs.BalFwd.
    std::vector<std::string> Bottom(const DocketOptions& opt, double tot, double tdis, double ttx) {
        return Write([&] { vezo::PrintBt(s(), opt, v, tot, tdis, ttx); });
    }
    // The docket line of page 1. Between number and date lie 15 blanks, a tail that is 13 blanks
    // unless a contract reference is given, and 10 more blanks.
    static std::string DocketLine(const std::string& number, const std::string& tail = B(13)) {
        return "# 1 Delivery Docket No " + number + B(15) + tail + B(10) +
               "Date  06-09-2024 Page 1";
    }

    DocketOptions o;
    DocketValues v;
    // The customer record handed to PrintDkt. It stays as set up, while tests that vary the
    // customer change the copy in s().CustRec.
    std::string cust_;
};

TEST_F(DocketTest, PlainHeadAndBpayHead) {
    const std::vector<std::string> plain = {"#50", DocketLine("0001240906   R 1"),
                                            "^b# 8" + P("CORNER STORE", 25),
                                            "^b   Description" + B(20) + "    Qty"};
    EXPECT_EQ(Head(o), plain);
    // Four lines written, four counted. The product lines go on from this number, and the page
    // overflow is measured against it.
    EXPECT_EQ(s().ItemNo, 4);
    // The caret separates the fields of the BPAY line, so one inside the reference or the day name
    // has to be dropped: "12^34" prints as 1234 and "S^at" as Sat. Left in, it would shift every
    // field after it.
    s().Rep.CurBpayRef = "12^34";
    s().DayName[2] = "S^at";
    std::vector<std::string> bpay = plain;
    bpay.insert(bpay.begin(), "^^^1234^Delivery Docket Sat  06-09-2024^ROUND  5^DROP POS   12");
    EXPECT_EQ(Head(With({dkt::Bpay})), bpay);
}

// The number is the customer code followed by the date as yymmdd, so 0001 on 6 September 2024
// gives 0001240906. The options decide whether the round follows and with what gap; an empty or
// zero round falls back to the customer's own.
TEST_F(DocketTest, DocketNumberByRoundOptions) {
    struct Case {
        std::initializer_list<int> on;
        std::string round, number;
    } cases[] = {
        {{dkt::RoundSales}, " 1", "0001240906R 1"},
        {{}, " 1", "0001240906   R 1"},
        {{}, "", "0001240906   R 3"},  // the customer's day-1 round, whatever the day
        {{}, " 0", "0001240906   R 3"},
        {{dkt::NoRoundNo, dkt::RoundSales}, " 1", "0001240906"},
    };
    for (const Case& k : cases) {
        DocketOptions opt = With(k.on);
        opt.Round = k.round;
        EXPECT_EQ(Head(opt)[1], DocketLine(k.number)) << k.number;
    }
}

TEST_F(DocketTest, OrderTextInvoiceHeadingAndManualNumber) {
    // With no order number looked up or typed, the head leaves a row of 29 dots.
    EXPECT_EQ(Head(With({dkt::ShowOrder}))[0], "#50Order # " + B(29 - 29) + std::string(29, '.'));
    // Switches on the lookup in ordernum. The number found there keeps its 16 columns, whereas a
    // typed one is written without padding.
    v.OrderNumOn = -1;
    EXPECT_EQ(Head(With({dkt::ShowOrder}))[0], "#50Order # " + P("ORD-77", 16));
    o.Round = " 2";  // no order of that round: the typed one
    o.OrderNo = "A12";
    EXPECT_EQ(Head(With({dkt::ShowOrder}))[0], "#50Order # A12");
    o.Round = " 1";
    o.OrderNo = "";
    v.OrderNumOn = 0;
    s().cfg.Config3.SetDocketNoEntry("1");
    // The manual number replaces only the one on the docket line. The invoice heading, which takes
    // the place of the "#50" line, keeps the number made from customer and date.
    const auto h = Head(With({dkt::InvoiceHeading, dkt::ManualDocket}));
    EXPECT_EQ(h[0], "# 1 Invoice No 0001240906   R 1" + B(30));
    // M-4471 is padded to the 10 columns of the made-up number, so the round stays in its place.
    EXPECT_EQ(h[1], DocketLine("M-4471       R 1"));
    // With docket number entry off in the settings, the option alone does not bring in the manual
    // number.
    s().cfg.Config3.SetDocketNoEntry("0");
    EXPECT_EQ(Head(With({dkt::ManualDocket}))[1], DocketLine("0001240906   R 1"));
    // A customer without prices under "Based on HH setting" gets no invoice heading.
    shared::PutField(s().CustRec, 351, 1, "N");
    EXPECT_EQ(Head(With({dkt::InvoiceHeading, dkt::HHSetting}))[0], "#50");
}

TEST_F(DocketTest, ContractNumberDropPositionExtendedNameAndAddresses) {
    EXPECT_EQ(Head(With({dkt::ContractNo}))[1], DocketLine("0001240906   R 1", "Ref: C123      "));
    s().cfg.Config2.SetNflOn("1");
    // The drop position fills the 15 columns after the number that are otherwise blank. The
    // reference takes 13 columns here against 15 in the case before.
    EXPECT_EQ(Head(With({dkt::ContractNo, dkt::DropPos}))[1],
              "# 1 Delivery Docket No 0001240906   R 1    DP  12" + B(5) + "Ref: C123    " + B(10) +
                  "Date  06-09-2024 Page 1");
    // The 40-wide name from custdet replaces the 25-wide one of the customer record.
    EXPECT_EQ(Head(With({dkt::ExtName}))[2], "^b# 8THE CORNER STORE OF THE HILLTOP VILLAGE.");
    const auto one = Head(With({dkt::DelivAddress}));
    // The three address parts share one line, each in 25 columns, and an empty part still takes
    // its width. That adds one line to the head, hence the count of 5.
    EXPECT_EQ(one[3], "# 8" + P("4 MAIN ST", 25) + "  " + P("HILLTOP", 25) + "  " + B(25));
    EXPECT_EQ(s().ItemNo, 5);
    // Format 2 gives each address part a line of its own and sets a blank line above the name. The
    // empty third part still writes its line, so the head is 8 lines and the count must agree.
    const std::vector<std::string> f2 = {"#50",
                                         DocketLine("0001240906   R 1"),
                                         B(42),
                                         "^b# 8" + P("CORNER STORE", 25),
                                         "# 8" + P("4 MAIN ST", 25),
                                         "# 8" + P("HILLTOP", 25),
                                         "",
                                         "^b   Description" + B(20) + "    Qty"};
    EXPECT_EQ(Head(With({dkt::DelivAddress, dkt::Format2})), f2);
    EXPECT_EQ(s().ItemNo, 8);
    const auto firm = Head(With({dkt::FirmAddress}));
    EXPECT_EQ(firm[0], "^b# 1" + P("DEPOT RD", 36));
    EXPECT_EQ(firm[1], "");
}

TEST_F(DocketTest, ColumnHeadings) {
    // The heading is the last line of the head. With a product code and ExtSuppCode 6 the
    // description starts 6 columns further right, 19 blanks instead of 13, which is the extra
    // width of the external code in the product lines.
    struct Case {
        std::initializer_list<int> on;
        int ext;
        std::string heading;
    } cases[] = {
        {{dkt::QtyFirst, dkt::Crates}, 0, "^b     Crt     Unit    Product Description" + B(6)},
        {{dkt::QtyFirst, dkt::ProductCode}, 0, "^b         Qty    Product Description" + B(6)},
        {{dkt::ProductCode}, 6, "^b" + B(19) + "Description" + B(15) + "    Qty"},
        {{dkt::ProductCode, dkt::Crates}, 0, "^b             Description" + B(15) + "Crt     Unit"},
        {{dkt::ProductCode, dkt::Crates, dkt::Gtin},
         0,
         "^b             Description" + B(20) + "Crt    Unit"},
        {{dkt::Crates}, 0, "^b   Description" + B(20) + "Crt     Unit"},
        {{dkt::IncludePrices, dkt::UnitPrice, dkt::Gtin},
         0,
         "^b   Description" + B(20) + "    Qty     Price    Amount         GTIN"},
        {{dkt::IncludePrices}, 0, "^b   Description" + B(20) + "    Qty     Price"},
    };
    for (const Case& k : cases) {
        // ExtSuppCode lives in v and would carry over, so every case sets it, including those that
        // want 0.
        v.ExtSuppCode = k.ext;
        EXPECT_EQ(Head(With(k.on)).back(), k.heading);
    }
    // No prices for this customer: no price or GTIN caption.
    shared::PutField(s().CustRec, 351, 1, " ");
    EXPECT_EQ(Head(With({dkt::IncludePrices, dkt::HHSetting, dkt::Gtin})).back(),
              "^b   Description" + B(20) + "    Qty");
}

// A quantity of 20 at 9 to the crate is 2 crates and 2 units, which is why the crate layouts show
// 2 and 2 where the others show 20. The external code makes its column 17 wide against 11 for the
// supplier code.
TEST_F(DocketTest, ProductLineLayouts) {
    const std::string code = "  0100     ";
    struct Case {
        std::initializer_list<int> on;
        int ext;
        std::string line;
    } cases[] = {
        {{dkt::ProductCode, dkt::Crates}, 0, code + kDesc + "     2        2"},
        {{dkt::ProductCode, dkt::QtyFirst}, 0, code + kDesc + "        20"},
        {{dkt::QtyFirst, dkt::Crates}, 0, "       2        2     " + kDesc},
        {{dkt::QtyFirst}, 0, B(10) + "20    " + kDesc},
        {{dkt::Crates}, 0, "   " + kDesc + "        2        2"},
        {{}, 0, "   " + kDesc + B(11) + "20"},
        {{dkt::ProductCode, dkt::SuppCode}, 0, "  SUP001   " + kDesc + "        20"},
        {{dkt::ProductCode, dkt::SuppCode}, 6, "  EXT-12345678   " + kDesc + "        20"},
    };
    for (const Case& k : cases) {
        v.ExtSuppCode = k.ext;
        EXPECT_EQ(Line(With(k.on), 20), P(k.line, 80));
    }
    // With the GTIN the line is not padded, and the crates take width 10.
    EXPECT_EQ(Line(With({dkt::ProductCode, dkt::Crates, dkt::Gtin}), 20),
              code + kDesc + "         2        2    09312345678901");
    // A product without units per crate: all units, no crates counted.
    UseProduct("0101");
    // Zeroed so that the check after the line shows that a product without a crate size adds
    // nothing to the total.
    v.CrateTotal = 0;
    EXPECT_EQ(Line(With({dkt::Crates, dkt::TotalCrates}), 20),
              P("   " + P("CHEESE 500G", 25) + "        0       20", 80));
    EXPECT_EQ(v.CrateTotal, 0);
}

TEST_F(DocketTest, ProductLinePrices) {
    const std::string sale = SaleLine("0100", 3);
    const std::string base = "   " + kDesc + B(12) + "3";
    // 3 x 2.00 with 10% tax: 6.00, tax 0.60.
    EXPECT_EQ(Write([&] {
                  // The printed 6.60 includes the tax, and the star marks a taxed product. RecStr
                  // is left holding the amount before tax at column 1 and the tax at column 17,
                  // which the next two checks read.
                  vezo::PrintDkt(s(), With({dkt::IncludePrices}), v, 3, sale, cust_, 1);
              }).front(),
              P(base + "        6.60*", 80));
    EXPECT_EQ(shared::FieldVal(core().RecStr, 1), 6.0);
    EXPECT_EQ(shared::FieldVal(core().RecStr, 17), 0.6);
    const std::string disc = SaleLine("0100", 3, "10.0");
    EXPECT_EQ(
        Write([&] {
            // The tax is worked on the discounted price even though the price shown is not
            // discounted: 2.00 plus 10% of 1.80 is 2.18, and three of them are 6.54.
            vezo::PrintDkt(s(), With({dkt::IncludePrices, dkt::UnitPrice}), v, 3, disc, cust_, 1);
        }).front(),
        P(base + "      2.1800      6.54*", 80));
    EXPECT_EQ(Write([&] {
                  // With IncDiscount the price itself is discounted too: 1.80 plus 0.18 is 1.98,
                  // and three of them are 5.94.
                  vezo::PrintDkt(s(), With({dkt::IncludePrices, dkt::UnitPrice, dkt::IncDiscount}),
                                 v, 3, disc, cust_, 1);
              }).front(),
              P(base + "      1.9800      5.94*", 80));
    // An untaxed product carries a blank for its mark; cash prices print without the option.
    UseProduct("0101");
    v.CashPrices = 1;
    EXPECT_EQ(Write([&] { vezo::PrintDkt(s(), o, v, 2, SaleLine("0101", 2), cust_, 1); }).front(),
              P("   " + P("CHEESE 500G", 25) + B(12) + "2       16.00 ", 80));
}

// A product of the left-off group writes no line and takes no place on the page, yet it still
// counts in the money and the crates: 18 at 2.00 is 36.00, and 18 at 9 to the crate is 2 crates.
TEST_F(DocketTest, LeftOffGroupIsPricedButNotWritten) {
    o.LeftOffGroup = "DAIR";
    v.CrateTotal = 0;
    const auto lines = Write([&] {
        s().ItemNo = 5;
        vezo::PrintDkt(s(), With({dkt::IncludePrices, dkt::TotalCrates}), v, 18,
                       SaleLine("0100", 18), cust_, 1);
    });
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(s().ItemNo, 5);
    EXPECT_EQ(shared::FieldVal(core().RecStr, 1), 36.0);
    EXPECT_EQ(v.CrateTotal, 2.0);
}

TEST_F(DocketTest, PageOverflowStartsANewHeadAtDocketLines) {
    // The head takes 4 lines and the products the fifth and sixth. Reaching 6 ends the page at
    // once, before any further product comes, so the file holds 4 + 2 + 1 + 4 = 11 lines and the
    // count is back at 4.
    v.DocketLines = 6;
    const auto lines = Write([&] {
        vezo::PrintHd(s(), o, v);
        vezo::PrintDkt(s(), o, v, 1, "", cust_, 2);
        vezo::PrintDkt(s(), o, v, 2, "", cust_, 2);
    });
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4], P("   " + kDesc + B(12) + "1", 80));
    EXPECT_EQ(lines[5], P("   " + kDesc + B(12) + "2", 80));
    EXPECT_EQ(lines[6], "NeNewPage");
    EXPECT_EQ(lines[8],
              "# 1 Delivery Docket No 0001240906   R 1" + B(38) + "Date  06-09-2024 Page 2");
    EXPECT_EQ(v.PageNo, 2);
    EXPECT_EQ(s().ItemNo, 4);
    // Zero means no limit: forty product lines follow one another without a page break.
    v.DocketLines = 0;
    v.PageNo = 1;
    const auto none = Write([&] {
        for (int i = 0; i < 40; ++i) vezo::PrintDkt(s(), o, v, 1, "", cust_, 2);
    });
    EXPECT_EQ(none.size(), 40u);
}

// A pair prints as one line with a joint quantity: 2 units and 500 grams become 2.5. Both products
// are priced and their amounts added in RecStr.
TEST_F(DocketTest, LinkedPairOneQuantityBothPricesAndTheOverflow) {
    std::string s3 = SaleLine("0100", 2);
    long q = 2;
    const std::string partner = SaleLine("0101", 500);
    const auto lines = Write([&] {
        vezo::PrintDkt2(s(), With({dkt::IncludePrices}), v, q, s3, cust_, 1, 500, partner);
    });
    // 2 x 2.00 + tax 0.40, and 500 x 8.00 for the grams.
    EXPECT_EQ(lines.front(), P("   " + kDesc + B(10) + "2.5     4004.40*", 80));
    EXPECT_EQ(core().RecStr, " 4004.00    0.00    0.40");
    // The call moves the caller on to the partner: q, s3 and ProdRec now hold the second product.
    // That is why the product and q are set again before the next case.
    EXPECT_EQ(q, 500);
    EXPECT_EQ(s3, partner);
    EXPECT_EQ(vezo::DocketField(s().ProdRec, 2, 4), "0101");

    UseProduct("0100");
    q = 2;
    EXPECT_EQ(Write([&] {
                  vezo::PrintDkt2(s(), With({dkt::Crates}), v, q, s3, cust_, 1, 500, partner);
              }).front(),
              P("   " + kDesc + B(4 + 5 + 6) + "2.5", 80));
    // A pair at DocketLines ends the page as a single line does.
    v.DocketLines = 5;
    const auto over = Write([&] {
        vezo::PrintHd(s(), o, v);
        vezo::PrintDkt2(s(), o, v, q, s3, cust_, 1, 500, partner);
    });
    ASSERT_GE(over.size(), 6u);
    EXPECT_EQ(over[5], "NeNewPage");
    EXPECT_EQ(v.PageNo, 2);
}

TEST_F(DocketTest, TaxInvoiceBottom) {
    // This setting chooses the tax invoice form of the bottom; without it the plain form of the
    // next test is written.
    s().cfg.Config2.SetGstMode("1");
    s().Figs.BalFwd = 20;
    // Starting from 10 shows that the bottom adds to the count of the page and does not restart
    // it.
    s().ItemNo = 10;
    const auto lines = Bottom(With({dkt::IncludePrices, dkt::UnitPrice, dkt::ExTax,
                                    dkt::BroughtForward, dkt::TaxableSales}),
                              100, 5, 2.5);
    // The label column is 54 wide here because unit prices are shown; the amounts follow in 8
    // columns.
    const auto label = [](const std::string& t) { return P("  " + t, 54); };
    // The invoice total is 100.00 - 5.00 + 2.50 = 97.50, and with 20.00 brought forward 117.50 is
    // owing. Taxable sales are worked back from the tax at 10%: 2.50 means 25.00, which leaves
    // 100.00 - 5.00 - 25.00 = 70.00 not taxable.
    const std::vector<std::string> expected = {"",
                                               "^b" + label("Total ex Tax   ex Disc ") + "  100.00",
                                               "",
                                               label("Brought Forward") + "   20.00",
                                               label("Discount  ") + "    5.00",
                                               "^b" + label("Invoice Total") + "   97.50",
                                               label("Includes GST of") + "    2.50",
                                               "# 1    (*) Supply Includes G.S.T.",
                                               "# 3Taxable Sales ex    25.00  GST     2.50  Total  "
                                               "  27.50      Non Taxable Sales    70.00",
                                               "# 3" + std::string(89, '_'),
                                               "^b" + label("Balance Owing") + "  117.50"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(s().ItemNo, 10 + 1 + 2 + 1 + 1 + 1 + 1 + 1 + 2);
    // Five-cent rounding of the totals only.
    s().cfg.Config3.SetRoundTo5c("1");
    const auto r = Bottom(With({dkt::IncludePrices, dkt::UnitPrice}), 10.02, 0, 0);
    EXPECT_EQ(r[1], "^b" + label("Invoice Total") + "   10.00");
    EXPECT_EQ(r[2], "# 1     ");  // no tax and no zero-tax message: the note's blank only
}

TEST_F(DocketTest, PlainBottomAndLabelWidths) {
    s().Figs.BalFwd = 20;
    const auto plain =
        Bottom(With({dkt::IncludePrices, dkt::UnitPrice, dkt::BroughtForward}), 100, 5, 2.5);
    const std::vector<std::string> expected = {"",
                                               B(54) + "B Forward   20.00",
                                               B(41) + "Tax           2.50",
                                               B(41) + "Discount      5.00",
                                               B(41) + "Nett         97.50",
                                               B(54) + "---------",
                                               B(54) + "Bal Owing  117.50"};
    EXPECT_EQ(plain, expected);
    // The label width follows the product line's columns, so it has to move with them. Starting
    // from 44, the product code adds 5, the unit price 10 and crates 6, giving 65 for all three;
    // with the quantity first the start is 45, and 45 + 10 + 6 is 61.
    struct Case {
        std::initializer_list<int> on;
        int width;
    } cases[] = {
        {{}, 44},
        {{dkt::UnitPrice}, 54},
        {{dkt::ProductCode}, 49},
        {{dkt::ProductCode, dkt::UnitPrice, dkt::Crates}, 65},
        {{dkt::QtyFirst}, 45},
        {{dkt::QtyFirst, dkt::Crates, dkt::UnitPrice}, 61},
        {{dkt::Crates, dkt::Gtin}, 69},
    };
    for (const Case& k : cases) {
        DocketOptions opt = With(k.on);
        opt.Check[dkt::IncludePrices] = 1;
        opt.Check[dkt::BroughtForward] = 1;
        const auto l = Bottom(opt, 10, 0, 0);
        // The label width ends the blanks before "B Forward", or before the lone total.
        const std::size_t at = opt.On(dkt::UnitPrice) ? l[1].find("B Forward") : l[1].size() - 8;
        EXPECT_EQ(at, static_cast<std::size_t>(k.width)) << k.width;
    }
    // Without "Show Unit Price" the total stands alone; without prices nothing is written.
    EXPECT_EQ(Bottom(With({dkt::IncludePrices}), 12.3, 0, 1)[1], B(44) + "   12.30");
    EXPECT_TRUE(Bottom(o, 12.3, 0, 1).empty());
}

TEST_F(DocketTest, CratesGoodOrderAndMessages) {
    v.CrateTotal = 2.5;
    const auto l = Bottom(With({dkt::TotalCrates, dkt::GoodOrder}), 0, 0, 0);
    const std::vector<std::string> expected = {
        "# 5Total Crates:     2.50", "",
        "# 5I acknowledge goods received in good order & condition.       Signed  "
        "................"};
    EXPECT_EQ(l, expected);

    // Messages: the day's before the permanent one; the general one with or in place of it.
    const std::string day = std::string(1, static_cast<char>(2024 - 1936)) + "I" + "F";
    auto msg = [](const std::string& key, const std::string& text) {
        return " 0001" + P(text, 96) + key;
    };
    // The slots hold cmessage open, so they are closed before the file is replaced and opened
    // again afterwards.
    vezo::CloseTables(s());
    Table("cmessage", {msg("   ", "PERMANENT NOTE"), msg(day, "PAY BY FRIDAY")});
    OpenSlots();
    o.Message = "MERRY CHRISTMAS";
    EXPECT_EQ(Bottom(o, 0, 0, 0), (std::vector<std::string>{"  ", "#10PAY BY FRIDAY"}));
    EXPECT_EQ(Bottom(With({dkt::GenericMsg}), 0, 0, 0),
              (std::vector<std::string>{"  ", "#10PAY BY FRIDAY", "#10MERRY CHRISTMAS"}));
    // One day later the dated message no longer matches and the permanent one is used.
    s().PeriodFrom = "20240907";
    EXPECT_EQ(Bottom(o, 0, 0, 0), (std::vector<std::string>{"  ", "#10PERMANENT NOTE"}));
    // Format 2 with two per page fills the page to DocketLines.
    o.Lines = "8";
    s().ItemNo = 3;
    const auto f2 = Bottom(With({dkt::Format2, dkt::TwoPerPage}), 0, 0, 0);
    EXPECT_EQ(f2, (std::vector<std::string>{"", "", "", "", "#10PERMANENT NOTE", "     "}));
    EXPECT_EQ(s().ItemNo, 8);
    EXPECT_EQ(v.DocketLines, 8);
    // No message of its own and none chosen: nothing, not even the filling.
    shared::PutField(s().CustRec, 2, 4, "0002");
    o.Message = " ";
    s().ItemNo = 3;
    EXPECT_TRUE(Bottom(With({dkt::Format2, dkt::TwoPerPage}), 0, 0, 0).empty());
    EXPECT_EQ(s().ItemNo, 3);
}

}  // namespace
