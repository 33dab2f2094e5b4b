// The hand-held sales and credits import through the run over fixture tables: weekly lines
// byte by byte over two days and two files of one day, truck counts, stock, balance, ledger and
// summary; litre, percentage and fixed-price lines, charge-back and the weeks of the truck
// counts; a contract customer's charge to its contra account; typed and untyped credits; an
// unknown customer; a refused file leaving every table as it was; a save refused at its commit
// giving its files back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/tests/BadFiles.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/handheld/Forms.h"
#include "vezo/handheld/Handheld.h"
#include "vezo/handheld/ImportHH.h"
#include "vezo/handheld/ImportRun.h"
#include "vezo/handheld/ImportSymbol.h"
#include "vezo/handheld/tests/HhImportFixture.h"

namespace {

using namespace shared;

// Week Friday 6 to Thursday 12 September 2024: the 8th is day 3, the 9th day 4.
class HhSales : public hhtest::ImportFolder {
  protected:
    HhSales() : ImportFolder("hhs") {}

    void SetUp() override {
        ImportFolder::SetUp();
        cfg.Config1.SetLedgerOn("1");
        cfg.Config1.SetSummaryOn("1");
        cfg.Config3.SetHhCreditTypes("0");
        StandardFolder();
        core().WeekRec = WeekRecord::FromText("620240906202409121111111");
        Customers();
        Table("product", {Product("0002", "1.00"), Product("0003", "2.00")});
        Table("prdprice", {Price("0002", "  1.0000"), Price("0003", "  2.0000")});
        // A freed line the first new line goes over.
        Table("invprod", {" " + std::string(12, '0') + "0099" + std::string(51, ' ')});
        for (const char* t :
             {"credit", "discount", "summary", "creditor", "contract", "stockman", "ordernum"})
            Table(t);
        Put("cartgst.dat", "10  20240101        ");
        std::string n = "cartgst.dat";
        OpenFixedFile(core(), n, kCartGstFileNo, 20);
        Table("genled", {Account("2140"), Account("4010")});
        s().ContraCodes[1] = "0009";
        vezo::RegisterHandheldForms(s());
    }
    static std::string Account(const std::string& code) {
        return fixture::Rec(schema::genled::kWidth, {{2, code}});
    }
    // 0001 a normal customer, 0005 a contract customer of contra account 1 (0009) at 2.50
    // cents a litre; each on round 2 on day 1.
    void Customers() {
        std::string contract = Customer("0005", "9");
        PutField(contract, 323, 1, "0");
        PutField(contract, 357, 2, "02");
        PutField(contract, 361, 2, "50");
        Table("customer", {Customer("0001", "1"), contract, Customer("0009", "1")});
    }
    static std::string Customer(const std::string& code, const std::string& period) {
        return fixture::Rec(schema::customer::kWidth, {{2, code},
                                                       {6, "CUSTOMER " + code},
                                                       {31, " 2"},
                                                       {271, "1"},
                                                       {272, "1"},
                                                       {274, period}});
    }
    static std::string Product(const std::string& code, const std::string& litres) {
        return fixture::Rec(schema::product::kWidth, {{2, code}, {10, "PRODUCT"}, {37, litres}});
    }
    // Tax 10 %, cost 0.50, schedule 1 at the given price.
    static std::string Price(const std::string& code, const std::string& price) {
        return fixture::Rec(
            98, {{2, code}, {6, "20240101"}, {14, "10.00"}, {19, "  0.5000"}, {27, price}});
    }
    std::string Run() { return Import(vezo::ImportData); }
    std::string Cust(const std::string& code) {
        for (const auto& r : Records("customer", "CODE"))
            if (r.substr(1, 4) == code) return r;
        return "";
    }
    double Balance(const std::string& code) { return NumVal(FieldAt(Cust(code), 363, 10)); }
    std::vector<std::string> Tables() {
        std::vector<std::string> out;
        for (const char* t :
             {"customer", "product", "invprod", "credit", "truck", "summary", "genled", "ordernum"})
            out.push_back(Get(std::string(t) + ".dbf"));
        return out;
    }
    vezo::SymbolOutcome Symbol() { return Import(vezo::ImportSYMBOL); }
};

TEST_F(HhSales, SalesFillTheDaysOfOneLineAndPostOnce) {
    // Day 3 in two files (both name forms) adding up; day 4 in a third; product 0099 is not on
    // file and a 0 quantity adds nothing; customer 0004 is not on file.
    xfer.put("SA240908.odb", HhFileBytes({SalesFields(1, 2, 5), SalesFields(1, 99, 4),
                                          SalesFields(1, 3, 0), SalesFields(4, 2, 1)},
                                         3));
    xfer.put("S0124I08.odb", HhFileBytes({SalesFields(1, 2, 2)}, 3));
    xfer.put("SA240909.odb", HhFileBytes({SalesFields(1, 2, 3)}, 3));
    xfer.put("dA240908.odb", HhFileBytes({DriverFields(7)}, 1));
    xfer.put("d0124I08.odb", HhFileBytes({DriverFields(7)}, 1));
    d.answer(forms::vbOK, "Customer 0004 not found!");
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    for (const char* n : {"SA240908.old", "S0124I08.old", "SA240909.old"})
        EXPECT_TRUE(xfer.exists(n)) << n;

    const auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 1u);  // over the freed line
    std::string want = " 0001202409060002" + std::string(6, ' ') + "  7  3" + std::string(9, ' ') +
                       " 0.0" + "11" + " " + "1" + " 1" + std::string(9, ' ') + "'" +
                       std::string(10, ' ');
    // Day 4's file has no d file: driver 0 is a blank.
    EXPECT_EQ(lines[0], want);

    // 10 units at 1.00 with 10 % tax, cost 0.50: 11.00 on the balance.
    EXPECT_DOUBLE_EQ(Balance("0001"), 11.0);
    EXPECT_EQ(NumVal(FieldAt(Records("product", "CODE")[0], 41, 6)), -10);
    const auto trucks = Records("truck", "TRUCK");
    ASSERT_EQ(trucks.size(), 1u);
    EXPECT_EQ(FieldAt(trucks[0], 2, 6), " 10002");
    EXPECT_EQ(FieldAt(trucks[0], 36 + 4 * 2, 4), "   7");
    EXPECT_EQ(FieldAt(trucks[0], 36 + 4 * 3, 4), "   3");
    const auto sums = Records("summary", "DATE");
    ASSERT_EQ(sums.size(), 2u);
    // Under the customer's round of day 1, as the other sales saves enter them.
    EXPECT_EQ(FieldAt(sums[0], 2, 10), "20240908 2");
    EXPECT_EQ(Trim(FieldAt(sums[0], 12, 10)), "7.00");
    EXPECT_EQ(Trim(FieldAt(sums[0], 22, 10)), "3.50");
    EXPECT_EQ(Trim(FieldAt(sums[0], 52, 10)), "0.70");
    EXPECT_EQ(FieldAt(sums[1], 2, 10), "20240909 2");
    // The ledger's sales and debtors accounts took the sales.
    for (const auto& r : Records("genled", "CODE")) EXPECT_NE(r, Account(FieldAt(r, 2, 4)));
}

// A day imported into a week paid in full leaves it part paid, so the Payments screen lists what
// the week owes now; a week with no paid mark keeps none.
TEST_F(HhSales, ASaleIntoAWeekPaidInFullLeavesItPartPaid) {
    for (const char* marks : {"11111111", "        "}) {
        SCOPED_TRACE(marks);
        xfer.put("SA240908.odb", HhFileBytes({SalesFields(1, 2, 5)}, 3));
        EXPECT_EQ(Run(), "");
        std::vector<std::string> lines = Records("invprod", "CCODE");
        ASSERT_EQ(lines.size(), 1u);
        PutField(lines[0], 45, 1, std::string(marks).substr(0, 1));
        PutField(lines[0], 49, 7, std::string(marks).substr(1));
        Table("invprod", lines);
        xfer.put("SA240909.odb", HhFileBytes({SalesFields(1, 2, 3)}, 3));
        EXPECT_EQ(Run(), "");
        lines = Records("invprod", "CCODE");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(FieldAt(lines[0], 45, 1) + FieldAt(lines[0], 49, 7),
                  marks[0] == '1' ? "00000000" : "        ");
        Table("invprod", {" " + std::string(12, '0') + "0099" + std::string(51, ' ')});
    }
}

TEST_F(HhSales, AContractCustomerIsChargedOnItsContraAccount) {
    // 10 units of 2 litres at 2.50 cents a litre: 0.50, cartage tax 10 %: 0.55 to 0009.
    xfer.put("SA240908.odb", HhFileBytes({SalesFields(5, 3, 10)}, 3));
    EXPECT_EQ(Run(), "");
    EXPECT_DOUBLE_EQ(Balance("0009"), 0.55);
    EXPECT_DOUBLE_EQ(Balance("0005"), 0);
    const auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(FieldAt(lines[0], 63, 6), "*02050");
    EXPECT_EQ(FieldAt(lines[0], 46, 1), "9");
    const auto sums = Records("summary", "DATE");
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(NumVal(FieldAt(sums[0], 22, 10)), 0);  // no cost in this mode
}

// One sale of each pricing and week: the discount and price columns of the line, the account
// and amount posted, and the truck column counted (none two weeks back).
TEST_F(HhSales, PricingAndWeekOfASale) {
    auto disc = [](const std::string& pct, const std::string& fixed) {
        return " 10001000200001" + pct + "2024010120991231" + PadRight(fixed, 6);
    };
    struct Case {
        const char* what;
        std::string discount;  // the discount line of 0001 and 0002, or none
        int cust, prod;
        const char* file;             // its date gives the week and day
        const char* chargeBackStart;  // ChargeBackOn "1" from this date; empty off
        const char* columns;          // invprod 39-48
        const char* over;             // invprod 63-68
        const char* account;
        double balance;
        int truckCol;  // 0: no truck record
    } cases[] = {
        // 10 x 1.00 less 5 cents a litre: 9.50 + 10 % tax.
        {"a litre discount", disc("LD 5 ", ""), 1, 2, "SA240908.odb", "", "LD 511 1 1", "      ",
         "0001", 10.45, 36 + 4 * 2},
        {"a percentage", disc("12.50", ""), 1, 2, "SA240908.odb", "", "12.511 1 1", "      ",
         "0001", 9.63, 36 + 4 * 2},
        {"a fixed price", disc("     ", "1.5"), 1, 2, "SA240908.odb", "", " 0.011 1 1", "   1.5",
         "0001", 16.5, 36 + 4 * 2},
        // The contract charge of 10 x 2 litres (0.50 + 0.05 tax) on top of the sale (22.00).
        {"charge-back from before the week", "", 5, 3, "SA240908.odb", "20240906", " 0.011 9 1",
         "*02050", "0009", 22.55, 36 + 4 * 2},
        {"charge-back from after the week start", "", 5, 3, "SA240908.odb", "20240907",
         " 0.011 9 1", "*02050", "0009", 0.55, 36 + 4 * 2},
        // Tuesday 3 September is day 5 of the week before; 27 August two weeks back.
        {"last week", "", 1, 2, "SA240903.odb", "", " 0.011 1 1", "      ", "0001", 11,
         120 + 4 * 4},
        {"two weeks back", "", 1, 2, "SA240827.odb", "", " 0.011 1 1", "      ", "0001", 11, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Customers();
        Table("invprod");
        Table("truck");
        Table("discount", k.discount.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{k.discount});
        cfg.Config3.SetChargeBackOn(*k.chargeBackStart ? "1" : "0");
        cfg.Config3.SetChargeBackStart(PadRight(k.chargeBackStart, 8));
        xfer.put(k.file, HhFileBytes({SalesFields(k.cust, k.prod, 10)}, 3));
        EXPECT_EQ(Run(), "");
        const auto lines = Records("invprod", "CCODE");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(FieldAt(lines[0], 39, 10), k.columns);
        EXPECT_EQ(FieldAt(lines[0], 63, 6), k.over);
        EXPECT_NEAR(Balance(k.account), k.balance, 1e-9);
        const auto trucks = Records("truck", "TRUCK");
        ASSERT_EQ(trucks.size(), k.truckCol ? 1u : 0u);
        if (k.truckCol) {
            EXPECT_EQ(FieldAt(trucks[0], k.truckCol, 4), "  10");
            // Only that column: this week's and last week's sold columns hold nothing else.
            std::string sold = FieldAt(trucks[0], 36, 28) + FieldAt(trucks[0], 120, 28);
            EXPECT_EQ(Trim(sold), "10");
        }
        std::filesystem::remove(xfer.dir() / (std::string(k.file).substr(0, 8) + ".old"));
    }
}

TEST_F(HhSales, CreditsTypedAndUntyped) {
    struct Case {
        const char* what;
        const char* types;
        int cust;
        double balance;
        const char* type;
    } cases[] = {
        {"untyped", "0", 1, -4.4, "0"},
        {"typed", "1", 1, -4.4, "3"},
        {"contract customer at zero", "1", 5, 0, "3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Table("credit");
        Customers();
        cfg.Config3.SetHhCreditTypes(k.types);
        const bool typed = std::string(k.types) == "1";
        auto rec = [&](int q) {
            return typed ? CreditFields(k.cust, 2, q, 3) : CreditFields(k.cust, 2, q);
        };
        // A second file of the day and truck adds to the first's record; a 0 quantity adds
        // nothing.
        xfer.put("CA240908.odb", HhFileBytes({rec(3), rec(0)}, typed ? 4 : 3));
        xfer.put("C0124I08.odb", HhFileBytes({rec(1)}, typed ? 4 : 3));
        EXPECT_EQ(Run(), "");
        const auto credits = Records("credit", "CUST");
        ASSERT_EQ(credits.size(), 1u);
        const std::string c = IntZeroPad(std::to_string(k.cust), 4);
        std::string want = " " + c + "20240908" + "0002" + "  4" + " 0.0" + "1" + "1" + "20240908" +
                           (k.cust == 5 ? "9" : "1") + (k.cust == 5 ? "*02050" : "      ") + " 1" +
                           k.type;
        EXPECT_EQ(credits[0], want);
        EXPECT_DOUBLE_EQ(Balance(c), k.balance);
        for (const char* n : {"CA240908.old", "C0124I08.old"})
            std::filesystem::remove(xfer.dir() / n);
    }
}

TEST_F(HhSales, ARefusedFileLeavesEveryTableAsItWas) {
    cfg.Config1.SetOrderNoLink("1");
    auto bad = SalesFields(1, 2, 5);
    bad[0] = " A!1";
    const std::string sales = HhFileBytes({SalesFields(1, 2, 5), bad}, 3);
    struct Case {
        char kind;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {'S', sales, "record 2: field 1 is not a number"},
        {'C', sales, "record 2: field 1 is not a number"},
        {'Z', " " + std::string(22, '0') + "\r\n    1 5ORDER-0000000005\r\nX0001\r\n",
         "record 3: the line has no customer and round"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        const std::string name = std::string(1, k.kind) + "A240908.odb";
        xfer.put(name, k.bytes);
        const auto before = Tables();
        EXPECT_EQ(Run(), "These files were not imported and wait in the HH directory:\r" + name +
                             ": " + k.fault);
        EXPECT_EQ(Tables(), before);
        EXPECT_TRUE(xfer.exists(name));
        std::filesystem::remove(xfer.dir() / name);
    }
}

// A device file that is no file to read (a pipe, a folder, a link to a good file, a sparse file
// of 10 GB) is named with why among the files that wait, never passed over unsaid; nothing of it
// is booked.
TEST_F(HhSales, ADeviceFileThatCannotBeReadIsNamedAndWaits) {
    cfg.Config1.SetOrderNoLink("1");
    const std::pair<std::string, std::string> files[] = {
        {"SA240908.odb", HhFileBytes({SalesFields(1, 2, 5)}, 3)},
        {"ZA240908.odb", "X0001 5ORDER\r\n"}};
    for (const auto& [name, good] : files) {
        const std::string path = (xfer.dir() / name).string();
        for (const auto& bad : fixture::BadKinds()) {
            SCOPED_TRACE(name + ", " + bad.what);
            fixture::Plant(path, bad, good);
            const auto before = Tables();
            EXPECT_EQ(Run(), "These files were not imported and wait in the HH directory:\r" +
                                 name + ": the file cannot be read (" + bad.why + ")");
            EXPECT_EQ(Tables(), before);
            fixture::Unplant(path);
        }
    }
}

// A write of the import refused where its changes reach the files (the commit, as a full disk
// would): the save is put back and the files it posted wait again under their own names, so
// the next import books them.
TEST_F(HhSales, ASaveRefusedAtItsCommitGivesItsFilesBack) {
    xfer.put("SA240908.odb", HhFileBytes({SalesFields(1, 2, 5)}, 3));
    WriteConfig();
    const double balance = Balance("0001");
    const auto lines = Records("invprod", "CCODE");
    const auto summary = Records("summary", "DATE");
    struct FailInvprod {
        static void Hook(const std::string& path) {
            if (path.substr(path.find_last_of('/') + 1).rfind("invprod.", 0) == 0)
                throw os::Error("write", path, EIO);
        }
    };
    auto import = [&](bool refused) {
        d.onModal<vezo::Handheld>("Handheld", [&](vezo::Handheld& f) {
            d.onModal<vezo::ImportHH>("ImportHH", [&](vezo::ImportHH& c) { d.click(c.Command5); });
            d.answer(forms::vbYes);
            if (refused) d.answer(forms::vbOK);
            os::File::setChangeHook(refused ? &FailInvprod::Hook : nullptr);
            d.click(f.Command1);
            os::File::setChangeHook(nullptr);
            d.click(f.Command6);
        });
        ASSERT_TRUE(s().OpenForm("Handheld"));
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    };
    import(true);
    EXPECT_NE(rt_.messages().back().prompt.find("invprod"), std::string::npos)
        << rt_.messages().back().prompt;
    EXPECT_TRUE(xfer.exists("SA240908.odb"));
    EXPECT_FALSE(xfer.exists("SA240908.old"));
    EXPECT_EQ(Records("invprod", "CCODE"), lines);
    EXPECT_DOUBLE_EQ(Balance("0001"), balance);
    EXPECT_EQ(Records("summary", "DATE"), summary);
    import(false);
    EXPECT_TRUE(xfer.exists("SA240908.old"));
    EXPECT_NE(Records("invprod", "CCODE"), lines);
    EXPECT_DOUBLE_EQ(Balance("0001"), balance + 5.5);  // 5 at 1.00 and its tax
}

// Order numbers: the first line of zeros skipped, a customer in blanks and digits, only the
// lines of the round valued, the payment details of a record kept, a short line's number
// padded, a customer not on file passed over.
TEST_F(HhSales, OrderNumbersAreValuedFromTheirRoundsDay) {
    cfg.Config1.SetOrderNoLink("1");
    auto line = [](const char* truck, const char* qty) {
        std::string l =
            fixture::Rec(schema::invprod::kWidth, {{2, "0001"}, {6, "20240906"}, {14, "0002"}});
        PutField(l, 24, 3, qty);
        PutField(l, 47, 2, truck);
        return l;
    };
    Table("invprod", {line(" 5", "  2"), line(" 7", "  4")});
    const std::string paid = "20240910    5.00123456 1";
    Table("ordernum", {" " + PadRight("OLD", 16) + "0001 720240908" + "    9.99" + paid + " "});
    xfer.put("ZA240908.odb", " " + std::string(22, '0') + "\r\n" + "    1 5ORDER-0000000005\r\n" +
                                 "X   1 7SHORT\r\n" + "X0004 5NOT ON FILE\n");
    EXPECT_EQ(Run(), "");
    EXPECT_TRUE(xfer.exists("ZA240908.old"));
    const auto orders = Records("ordernum", "CODE");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0], " ORDER-00000000050001 520240908    2.20" + std::string(25, ' '));
    EXPECT_EQ(orders[1], " " + PadRight("SHORT", 16) + "0001 720240908    4.40" + paid + " ");
}

TEST_F(HhSales, AFaultyOrderNumberFileIsRefusedWhole) {
    cfg.Config1.SetOrderNoLink("1");
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"X0001 5ORDER\r\nX0001\r\n", "record 2: the line has no customer and round"},
        {"X0-01 5ORDER\r\n", "record 1: the customer field is not a code"},
        {"X0001A5ORDER\r\n", "record 1: the round is not a number"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fault);
        xfer.put("ZA240908.odb", k.text);
        const auto before = Get("ordernum.dbf");
        EXPECT_EQ(Run(), std::string("These files were not imported and wait in the HH "
                                     "directory:\rZA240908.odb: ") +
                             k.fault);
        EXPECT_EQ(Get("ordernum.dbf"), before);
    }
}

// The comma-separated terminal's files: none; of one date and truck the largest (the first of
// equal sizes) imported and all renamed; discrepancies; a last line without LF; a long file.
TEST_F(HhSales, CommaSeparatedFilesOfADateAndTruck) {
    vezo::SymbolOutcome out = Symbol();
    EXPECT_EQ(out.Message, "No discrepancies. Processed 0 customer-products!");
    EXPECT_FALSE(out.Critical);

    // Filler lines without a comma are skipped; so is a heading.
    auto file = [](const std::string& lines, std::size_t size) {
        std::string b = "CUST,PROD,QTY,TIME\n" + lines;
        while (b.size() + 2 <= size) b += "x\n";
        if (b.size() < size) b += "\n";
        return b;
    };
    xfer.put("20240908TERM001.005", file("1,2,9,0800\n", 900));
    xfer.put("20240908TERM002.005", file("1,2,2,0800\n1,3,0,0800\n1,99,1,0800\n", 1200));
    xfer.put("20240908TERM003.005", file("1,2,3,0800\n", 1200));
    // The day after the week: renamed, not imported.
    xfer.put("20240913TERM001.005", file("1,2,7,0800\n", 100));
    out = Symbol();
    EXPECT_EQ(out.Message, "No records were processed! Processed 1 customer-products!");
    EXPECT_TRUE(out.Critical);
    for (const char* n : {"20240908TERM001.A05", "20240908TERM002.A05", "20240908TERM003.A05",
                          "20240913TERM001.A05"})
        EXPECT_TRUE(xfer.exists(n)) << n;
    auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(FieldAt(lines[0], 18 + 6, 3), "  2");
    EXPECT_EQ(FieldAt(lines[0], 47, 2), " 5");
    EXPECT_EQ(xfer.get("2024090805.A05"), "0001" + std::string(27, ' ') + "0003 PRODUCT" +
                                              std::string(18, ' ') + " No Quantity!\r\n" + "0001" +
                                              std::string(27, ' ') + "99  " + std::string(27, ' ') +
                                              "Product Not found!\r\n");

    // No date / time, a customer not on file; a last line without LF is not read; a file of
    // 50000 bytes is read whole. The second discrepancy file of the date and truck takes "B".
    xfer.put("20240908TERM004.005",
             file("1,2,5\n4,2,1,0800\n", 0) + std::string(50000, 'x') + "\n1,3,1,0800\n1,2,8,08");
    out = Symbol();
    EXPECT_EQ(out.Message, "Discrepancies are present! Processed 1 customer-products!");
    EXPECT_EQ(xfer.get("2024090805.B05"), "0001 CUSTOMER 0001" + std::string(13, ' ') +
                                              "0002 PRODUCT" + std::string(18, ' ') +
                                              " No date / time!\r\n" + "0004" +
                                              std::string(57, ' ') + " customer Not found!\r\n");
    lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(FieldAt(lines[1], 14, 4) + FieldAt(lines[1], 24, 3), "0003  1");
}

TEST_F(HhSales, TheCommaSeparatedImportFromTheMenu) {
    xfer.put("20240908TERM001.005", "1,2,4,0800\n");
    WriteConfig();
    d.onModal<vezo::Handheld>("Handheld", [&](vezo::Handheld& f) {
        d.answer(forms::vbNo, "Import files from SYMBOL handheld. Proceed?");
        d.click(f.Command8);
        EXPECT_TRUE(xfer.exists("20240908TERM001.005"));
        d.answer(forms::vbYes, "Import files from SYMBOL handheld. Proceed?");
        d.answer(forms::vbOK, "No discrepancies. Processed 1 customer-products!");
        d.click(f.Command8);
        d.click(f.Command6);
    });
    ASSERT_TRUE(s().OpenForm("Handheld"));
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
    EXPECT_TRUE(xfer.exists("20240908TERM001.A05"));
    EXPECT_TRUE(xfer.exists("2024090805.A05"));
    const auto lines = Records("invprod", "CCODE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(FieldAt(lines[0], 24, 3), "  4");
}

}  // namespace
