// The WCB transfer screen through the test driver: its load, the run's refusals and date rules
// (14 days, resend), and the delivery-docket file byte for byte with its transmission number,
// date record and failures.
#include <algorithm>
#include <filesystem>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/processors/WCBtran.h"
#include "platform/os/testing/TwoProcesses.h"
#include "shared/records/DateEntry.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace ip = shared::schema::invprod;

const std::string kDate = "20240318";
const std::string kName = "CONORD_20240318103005.XML";
// The hospital's name: an ampersand, a less-than sign, quotes and an e acute (Windows-1252).
const std::string kOddName = "A&B <CAF\xC9> \"ST\"";

std::string Customer(const std::string& code, const std::string& name, const std::string& period,
                     const std::string& contra, const std::string& suspended = "0") {
    return Rec(cu::kWidth, {{cu::CODE.col, code},
                            {cu::NAME.col, name},
                            {cu::INVPERIOD.col, period},
                            {cu::CONTRAACCT.col, contra},
                            {cu::SUSPENDED.col, suspended}});
}
std::string Product(const std::string& code, const std::string& desc, const std::string& ext) {
    return Rec(pr::kWidth,
               {{pr::CODE.col, code}, {pr::DESCRIPTN.col, desc}, {pr::SUPPNUM2.col, ext}});
}
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

class WCBtranTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240320";
        s().core.Clock.set(os::DateTime{2024, 3, 20, 10, 30, 5, 0});
        auto& c1 = s().cfg.Config1;
        auto& c3 = s().cfg.Config3;
        c3.SetWcbOn("1");
        c3.SetDocketNoEntry("1");
        c1.SetOrderNoLink("1");
        c1.SetFirmName("Dairy & Bread Co");
        c1.SetFirmPhone("02 9999 1234");
        c1.SetContraAcct1("0013");
        c1.SetContraAcct2("0014");
        c1.SetContraEdi1("  WCB13 ");
        c3.SetContraEdi2("WCB14");
        Table("customer",
              {Customer("0011", kOddName, "9", "1"), Customer("0012", "SCHOOL KIOSK", "8", "2"),
               Customer("0013", "HEALTH CONTRACTS", "4", "0"),
               Customer("0014", "SCHOOL CONTRACTS", "4", "0"),
               Customer("0015", "SUSPENDED CAFE", "9", " ", "1"),
               Customer("0016", "WEEKLY SHOP", "1", "1"),
               Customer("0017", "EXCLUDED KIOSK", "9", "1")});
        Table("product",
              {Product("0001", "FULL CREAM MILK 1L", "9310001"),
               Product("0002", "LOW FAT & LITE", "  555"), Product("0003", "NO GTIN YET", "")});
        Sales({Line("0011", "0001", " 5", 10), Line("0011", "0002", " 2", 4),
               Line("0011", "0009", " 2", 1), Line("0011", "0002", " 7", 0),
               Line("0012", "0001", " 3", 6), Line("0015", "0001", " 1", 2),
               Line("0016", "0001", " 1", 5), Line("0017", "0001", " 1", 3)});
        Table("docketno", {Rec(shared::schema::docketno::kWidth,
                               {{2, "0011"}, {6, kDate}, {14, " 5"}, {16, "DK778"}}),
                           Rec(shared::schema::docketno::kWidth,
                               {{2, "0011"}, {6, kDate}, {14, " 2"}, {16, "DK999"}})});
        Table("ordernum", {Rec(shared::schema::ordernum::kWidth,
                               {{2, "PO-4455"}, {18, "0011"}, {22, " 5"}, {24, kDate}})});
        for (const char* t : {"supplier", "creditor", "order"}) Table(t);
        Put("number.dat", std::string(44, '\0') + fixture::Int32(41));
        Put("WCB.cfg", dir() + "out/ ; the outbox\r\n" + dir() +
                           "sent/\r\n\r\nlocalhost\r\nuser\r\n\r\n/in\r\n"
                           "orders@dairy.example ; e-mail\r\n0099, 0017\r\n");
        std::filesystem::create_directories(folder_.dir() / "out");
    }
    // invprod lines of the week of kDate, the quantity on its day.
    std::string Line(const std::string& cust, const std::string& prod, const std::string& round,
                     int qty) {
        shared::SetWeekOf(core(), kDate);
        std::string r = Rec(ip::kWidth, {{ip::CUSTCODE.col, cust},
                                         {ip::DATE.col, core().TransWeek},
                                         {ip::PRODCODE.col, prod},
                                         {ip::TRUCK.col, round}});
        shared::PutField(r, ip::QTY(core().DayNo), shared::PadLeft(std::to_string(qty), 3));
        return r;
    }
    void Sales(const std::vector<std::string>& lines) { Table("invprod", lines); }
    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::WCBtran>("WCBtran", [&](pellmar::WCBtran& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        pellmar::WCBtran form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Types the date and answers the question; the closing message is the caller's.
    void Create(pellmar::WCBtran& f, const std::string& date) {
        d.type(f.Text1[0], date);
        d.press(vbKeyReturn);
        d.answer(vbYes, "About to process Contras for " + f.Combo2.Text());
    }
    std::vector<std::string> OutFiles() const {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(folder_.dir() / "out"))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    std::int32_t Counter12() const {
        const std::string b = Get("number.dat");
        std::int32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v * 256 + static_cast<unsigned char>(b[44 + static_cast<std::size_t>(i)]);
        return v;
    }
};

std::string Docket(const std::string& no, const std::string& po, const std::string& code,
                   const std::string& name, const std::string& reason) {
    return "<docket_header docket_no=\"" + no + "\" customer_po=\"" + po +
           "\" doc_type=\"\"\r\ndelivery_date=\"18/03/24\" customer_no=\"" + code +
           "\" customer_name=\"" + name + "\" order_reason=\"" + reason + "\">\r\n";
}
std::string ProductLine(const std::string& code, const std::string& desc, int qty) {
    return "<product code=\"" + code + "\" description=\"" + desc + "\" quantity=\"" +
           std::to_string(qty) + "\">\r\n</product>\r\n";
}
std::string Head(const std::string& edi, const std::string& number) {
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<del_docket_batch type=\"DEL\" date=\"18-Mar-2024\" time=\"10:30:05\" vendor_id=\"" +
           edi +
           "\"\r\nvendor_name=\"DAIRY &amp; BREAD CO\" phone=\"02 9999 1234  \"\r\n"
           "email=\"orders@dairy.example\" transmission_number=\"" +
           number + "\">\r\n";
}
const std::string kMilk = ProductLine("939310001     ", "FULL CREAM MILK 1L       ", 10);
const std::string kLite = ProductLine("93555         ", "LOW FAT &amp; LITE           ", 4);
const std::string kHospital =
    Docket("DK778" + Blanks(11), "PO-4455         ", "0011",
           "A&amp;B &lt;CAF\xC3\x89&gt; &quot;ST&quot;" + Blanks(10), "") +
    kMilk + kLite;
const std::string kSuspended =
    Docket("0015240318 1    ", "", "0015", "SUSPENDED CAFE           ", "") +
    ProductLine("939310001     ", "FULL CREAM MILK 1L       ", 2);

}  // namespace

// Account 1: the hospital (two rounds in one docket, its docket number from the first line's
// round) and the suspended cafe (blank account as 1, its own docket number); the kiosk of
// account 2, the weekly customer and the excluded one are left out.
TEST_F(WCBtranTest, DocketFileByteForByte) {
    Run([&](pellmar::WCBtran& f) {
        EXPECT_EQ(f.Combo2.Text(), "0013  HEALTH CONTRACTS         ");
        Create(f, "18032024");
        d.answer(vbOK, "File has been created!");
        d.click(f.Command1);
        EXPECT_EQ(f.Label1[17].Caption(), kName);
        EXPECT_EQ(f.Label1[5].Caption(), "18-03-2024");
        ASSERT_EQ(f.List3[0].ListCount(), 1);
        EXPECT_EQ(f.List3[0].List(0), kName);
        ASSERT_EQ(f.List2.ListCount(), 2);
        EXPECT_EQ(f.List2.List(0), "0011 " + shared::PadRight(kOddName, 25));
        EXPECT_EQ(f.List2.List(1), "0015 SUSPENDED CAFE           ");
        EXPECT_EQ(s().Busy, 0);
        EXPECT_EQ(f.MousePointer(), vbDefault);
    });
    EXPECT_EQ(OutFiles(), std::vector<std::string>{kName});
    EXPECT_EQ(Get("out/" + kName), Head("WCB13", "     42") + kHospital + "</docket_header>\r\n" +
                                       kSuspended + "</docket_header>\r\n</del_docket_batch>\r\n");
    EXPECT_EQ(Counter12(), 42);
    EXPECT_EQ(Get("WCBdates.dat"), kDate);
}

// A product without its WCB code aborts the run after that customer's lines: no file, the
// number and the date as they were.
TEST_F(WCBtranTest, ProductWithoutItsCodeLeavesNothing) {
    Sales({Line("0011", "0001", " 5", 10), Line("0011", "0003", " 5", 1),
           Line("0015", "0001", " 1", 2)});
    Run([&](pellmar::WCBtran& f) {
        Create(f, "18032024");
        d.answer(vbOK,
                 "Korvath product code 0003 does not have a GTIN number!!   Operation aborted!");
        d.click(f.Command1);
        EXPECT_EQ(f.List2.ListCount(), 1);
        EXPECT_EQ(f.List3[0].ListCount(), 0);
        EXPECT_EQ(f.Label1[5].Caption(), "");
        EXPECT_EQ(s().Busy, 0);
    });
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_EQ(Counter12(), 41);
    EXPECT_EQ(Get("WCBdates.dat"), "");
}

// No account offered: every account's customers with ContraEdi1. Account 2 chosen: its own
// customers and its own EDI code (the entry's n, not its place).
TEST_F(WCBtranTest, ContraAccountChoosesCustomersAndVendorId) {
    s().cfg.Config1.SetContraAcct1("0000");
    d.answer(vbOK, "No Contra Accounts available!");
    Run([&](pellmar::WCBtran& f) {
        EXPECT_EQ(f.Combo2.ListCount(), 0);
        EXPECT_EQ(f.ChosenContra(), 0);
        d.type(f.Text1[0], "18032024");
        d.press(vbKeyReturn);
        d.answer(vbYes, "About to process Contras for ");
        d.answer(vbOK, "File has been created!");
        d.click(f.Command1);
        EXPECT_EQ(f.List2.ListCount(), 3);
    });
    const std::string all = Get("out/" + kName);
    EXPECT_EQ(all.substr(0, Head("WCB13", "     42").size()), Head("WCB13", "     42"));
    for (const char* code : {"0011", "0012", "0015"})
        EXPECT_NE(all.find(std::string("customer_no=\"") + code), std::string::npos) << code;

    Remove("out/" + kName);
    Remove("WCBdates.dat");
    s().cfg.Config1.SetContraAcct1("0099");  // not on file: account 2 is the only entry
    Run([&](pellmar::WCBtran& f) {
        ASSERT_EQ(f.Combo2.ListCount(), 1);
        EXPECT_EQ(f.ChosenContra(), 2);
        Create(f, "18032024");
        d.answer(vbOK, "File has been created!");
        d.click(f.Command1);
    });
    const std::string two = Get("out/" + kName);
    EXPECT_NE(two.find("vendor_id=\"WCB14\""), std::string::npos);
    EXPECT_NE(two.find("transmission_number=\"     43\""), std::string::npos);
    EXPECT_NE(two.find("customer_no=\"0012\""), std::string::npos);
    EXPECT_EQ(two.find("customer_no=\"0011\""), std::string::npos);
}

// The date rules with today 20 March: (last WCB date, date typed, Allow Resend, Selected
// Customers Only) and the message, or the file's closing message when the run goes on. A run
// that goes on with no sales on the date leaves no file.
TEST_F(WCBtranTest, DateRulesOfTheRun) {
    struct Case {
        const char* last;
        const char* date;
        bool resend, selected;
        const char* message;
    };
    const Case cases[] = {
        {"20240301", "06032024", false, false, "No records to process!"},
        {"20240301", "05032024", false, false, "Cannot process after 14 days"},
        {"20240301", "05032024", true, true, "Cannot process after 14 days"},
        {"20240301", "25032024", false, false, "No records to process!"},
        {"", "06032024", false, false, "No records to process!"},
        {"20240318", "18032024", false, false, "Contras have been processed on this date!"},
        {"20240318", "18032024", true, false, "Resend does not apply for ALL customers"},
        {"20240318", "18032024", true, true, "File has been created!"},
        {"20240319", "18032024", false, false, "Contras must be processed in Date order!"},
        {"20240319", "18032024", true, false, "Resend does not apply for ALL customers"},
        {"20240319", "18032024", true, true, "File has been created!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.last) + " " + k.date);
        Put("WCBdates.dat", k.last);
        Run([&](pellmar::WCBtran& f) {
            if (k.resend) d.check(f.Check2, 1);
            if (k.selected) {
                d.check(f.Check3[1], 1);
                d.select(f.List1, 0);
            }
            Create(f, k.date);
            d.answer(vbOK, k.message);
            d.click(f.Command1);
            EXPECT_EQ(f.ResendMark(),
                      std::string(k.message) == "File has been created!" ? "R" : "");
        });
        const std::vector<std::string> files = OutFiles();
        if (std::string(k.message) == "File has been created!") {
            ASSERT_EQ(files.size(), 1u);
            const std::string xml = Get("out/" + files[0]);
            EXPECT_NE(xml.find("customer_no=\"0011\""), std::string::npos);
            EXPECT_EQ(xml.find("customer_no=\"0015\""), std::string::npos);
            EXPECT_NE(xml.find("order_reason=\"R\""), std::string::npos);
            EXPECT_EQ(xml.find("order_reason=\"\""), std::string::npos);
            Remove("out/" + files[0]);
        } else {
            EXPECT_TRUE(files.empty());
        }
    }
}

// Two PCs make docket files at once, each process its runs one after another (resent for the
// selected customer): every file takes its own transmission number under the update lock, none
// given twice and none skipped.
TEST_F(WCBtranTest, TwoProcessesTakeTheTransmissionNumbersInTurn) {
    Put("WCBdates.dat", kDate);
    constexpr int kRuns = 4;
    // The runs of one process, a second apart, so that each file has its own name.
    const auto runs = [&](int hour) {
        Run([&](pellmar::WCBtran& f) {
            d.check(f.Check2, 1);
            d.check(f.Check3[1], 1);
            d.select(f.List1, 0);
            for (int i = 0; i < kRuns; ++i) {
                s().core.Clock.set(os::DateTime{2024, 3, 20, hour, 0, i, 0});
                Create(f, "18032024");
                d.answer(vbOK, "File has been created!");
                d.click(f.Command1);
            }
        });
    };
    EXPECT_TRUE(os::testing::InTwoProcesses([&] { runs(11); }, [&] { runs(12); }));
    const std::vector<std::string> files = OutFiles();
    ASSERT_EQ(files.size(), 2u * kRuns);
    std::vector<int> numbers;
    for (const std::string& name : files) {
        const std::string xml = Get("out/" + name);
        const std::string key = "transmission_number=\"";
        const auto at = xml.find(key);
        ASSERT_NE(at, std::string::npos) << name;
        numbers.push_back(shared::ToInt(xml.substr(at + key.size(), 7)));
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> expected;
    for (int n = 42; n < 42 + 2 * kRuns; ++n) expected.push_back(n);
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(Counter12(), 41 + 2 * kRuns);
}

// The refusals before the dates, and "Contract Customer Sales" unticked: nothing at all.
TEST_F(WCBtranTest, RefusalsAndAnUntickedKind) {
    Run([&](pellmar::WCBtran& f) {
        // A blank box takes today's date on leaving it; one that is no date is emptied.
        d.type(f.Text1[0], "3199");
        d.answer(vbOK, "No Date!");
        d.click(f.Command1);
        EXPECT_EQ(f.Text1[0].Text(), "");
        d.type(f.Text1[0], "1803");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[0].Text(), "18-03-2024");
        d.answer(vbNo, "About to process Contras for 0013  HEALTH CONTRACTS         ");
        d.answer(vbOK, "User aborted!");
        d.click(f.Command1);
        d.check(f.Check1[1], 0);
        d.answer(vbYes);
        d.click(f.Command1);
        EXPECT_EQ(s().PeriodFrom, kDate);
    });
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_EQ(Counter12(), 41);
}

// "Selected Customers Only": with Exclude and nothing selected every listed customer takes part
// (the suspended one is not listed, so not sent); with Include only the selected ones.
TEST_F(WCBtranTest, SelectedCustomersIncludeAndExclude) {
    Run([&](pellmar::WCBtran& f) {
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0), "0011 " + shared::PadRight(kOddName, 25));
        EXPECT_EQ(f.List1.List(1), "0012 SCHOOL KIOSK             ");
        EXPECT_EQ(f.List1.List(2), "0017 EXCLUDED KIOSK           ");
        EXPECT_FALSE(f.List1.Enabled());
        d.check(f.Check3[1], 1);
        EXPECT_TRUE(f.List1.Enabled());
        d.check(f.Check3[1], 0);
        EXPECT_TRUE(f.List1.Enabled());
        d.check(f.Check3[1], 1);
        d.click(f.Option2[1]);
        Create(f, "18032024");
        d.answer(vbOK, "File has been created!");
        d.click(f.Command1);
        ASSERT_EQ(f.List2.ListCount(), 1);
        EXPECT_EQ(f.List2.List(0).substr(0, 4), "0011");
    });
    Remove("out/" + kName);
    Remove("WCBdates.dat");
    s().cfg.Config1.SetContraAcct1("0000");
    d.answer(vbOK, "No Contra Accounts available!");
    Run([&](pellmar::WCBtran& f) {
        d.check(f.Check3[1], 1);
        d.select(f.List1, 1);
        ASSERT_TRUE(f.List1.Selected(1));
        d.type(f.Text1[0], "18032024");
        d.press(vbKeyReturn);
        d.answer(vbYes);
        d.answer(vbOK, "File has been created!");
        d.click(f.Command1);
        ASSERT_EQ(f.List2.ListCount(), 1);
        EXPECT_EQ(f.List2.List(0).substr(0, 4), "0012");
    });
}

// The load: the last date, the outbox list of docket files only, the settings record 7 written
// whole at close, blank but for the account's place and the wait time.
TEST_F(WCBtranTest, LoadOutboxListAndSettingsRecord) {
    Put("WCBdates.dat", "20240315");
    Put("out/CONORD_20240315080000.XML", "x");
    Put("out/WCB13.001", "x");
    std::string rec(128, 'x');
    rec.replace(11, 1, "1");
    rec.replace(13, 2, "99");
    Put("config2.dat", std::string(6 * 128, ' ') + rec);
    s().cfg.Config1.SetContraAcct1("0013");
    Run([&](pellmar::WCBtran& f) {
        EXPECT_EQ(f.Label1[5].Caption(), "15-03-2024");
        EXPECT_EQ(f.Combo2.ListIndex(), 1);
        EXPECT_TRUE(f.List3[0].Visible());
        ASSERT_EQ(f.List3[0].ListCount(), 1);
        EXPECT_EQ(f.List3[0].List(0), "CONORD_20240315080000.XML");
        EXPECT_EQ(f.Label1[19].Caption(), "Outbox Files Folder " + dir() + "out/");
        EXPECT_EQ(f.List3[1].List(0), "All Rounds");
        EXPECT_TRUE(f.List3[1].Selected(0));
        EXPECT_EQ(f.Text1[3].Text(), "99");
        d.select(f.Combo2, 0);
        d.type(f.Text1[3], "7");
    });
    const std::string all = Get("config2.dat");
    ASSERT_GE(all.size(), 7u * 128);
    EXPECT_EQ(all.substr(6 * 128, 128), Blanks(11) + "0 7 " + Blanks(113));
}

// Without "WCB.cfg": the message at load, the outbox controls hidden, and a run refused (there
// is no defined place to write into). An outbox folder that is missing: "Cannot create".
TEST_F(WCBtranTest, NoConfigurationAndAMissingOutbox) {
    Remove("WCB.cfg");
    d.answer(vbOK, "No Configuration file! (" + dir() + "WCB.cfg)");
    Run([&](pellmar::WCBtran& f) {
        EXPECT_FALSE(f.List3[0].Visible());
        EXPECT_FALSE(f.Text1[3].Visible());
        Create(f, "18032024");
        d.answer(vbOK, "No Configuration file! (" + dir() + "WCB.cfg)");
        d.click(f.Command1);
    });
    Put("WCB.cfg", dir() + "nowhere/\r\n");
    Run([&](pellmar::WCBtran& f) {
        Create(f, "18032024");
        d.answer(vbOK, "Cannot create " + dir() + "nowhere/" + kName);
        d.click(f.Command1);
        EXPECT_EQ(f.Label1[5].Caption(), "");
        EXPECT_EQ(s().Busy, 0);
    });
    EXPECT_EQ(Counter12(), 41);
    EXPECT_EQ(Get("WCBdates.dat"), "");
}
