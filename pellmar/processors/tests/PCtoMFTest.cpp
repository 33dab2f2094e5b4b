// The PC-to-mainframe screen through the test driver: its settings record, the latest
// preparation date of each kind, the refusals, National Foods' fixed-width file and Parmalat's
// delivery files byte for byte, and what a run that cannot finish its file leaves behind.
#include <filesystem>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/processors/PCtoMF.h"
#include "shared/records/DateEntry.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace pr = shared::schema::product;
namespace ip = shared::schema::invprod;

const std::string kDate = "20240318";

struct Cust {
    std::string code, name, period, contra, type = "1", suspended = "0", headOffice = "";
};

std::string Customer(const Cust& c) {
    return Rec(cu::kWidth, {{cu::CODE.col, c.code},
                            {cu::NAME.col, c.name},
                            {cu::INVPERIOD.col, c.period},
                            {cu::CONTRAACCT.col, c.contra},
                            {cu::CUSTTYPE.col, c.type},
                            {cu::SUSPENDED.col, c.suspended},
                            {cu::HEADOFFICE.col, c.headOffice}});
}
std::string Creditor(const std::string& code, const std::string& reference,
                     const std::string& contractNo) {
    return Rec(
        cr::kWidth,
        {{cr::CODE.col, code}, {cr::SUPPCONTNO.col, reference}, {cr::CONTRACTNO.col, contractNo}});
}
std::string Product(const std::string& code, const std::string& number) {
    return Rec(pr::kWidth, {{pr::CODE.col, code}, {pr::SUPPNUM.col, number}});
}
std::string Name(const std::string& n) {
    return shared::PadRight(n, 25);
}

class PCtoMFTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 3;
        s().Today = "20240320";
        s().core.Clock.set(os::DateTime{2024, 3, 20, 10, 30, 5, 0});
        auto& c1 = s().cfg.Config1;
        auto& c3 = s().cfg.Config3;
        c1.SetVendorCode("    42");
        // The second account's customer is gone: the third follows the first in the list.
        c1.SetContraAcct1("0090");
        c1.SetContraAcct2("0099");
        c1.SetContraAcct3("0091");
        c3.SetContraEdi2("PM200555");
        c3.SetContraEdi3("PM300777");
        c3.SetDocketNoEntry("1");
        Table("customer", {Customer({"0011", "REGIONAL HOSPITAL", "9", "1", "2"}),
                           Customer({"0012", "SCHOOL KIOSK", "8", "3"}),
                           Customer({"0013", "SUSPENDED CAFE", "9", "1", "1", "1"}),
                           Customer({"0020", "HEAD OFFICE", "9", " ", "1", "0", "0020"}),
                           Customer({"0021", "BRANCH ONE", "9", " ", "1", "0", "0020"}),
                           Customer({"0022", "BRANCH SHOP", "1", " ", "1", "0", "0020"}),
                           Customer({"0030", "CORNER SHOP", " ", "1"}),
                           Customer({"0031", "WEEKLY DELI", "1", "1"}),
                           Customer({"0090", "HEALTH CONTRACTS", "4", "0"}),
                           Customer({"0091", "SCHOOL CONTRACTS", "4", "0"})});
        Table("creditor", {Creditor("0011", "5001", "123"), Creditor("0012", "5002", "456"),
                           Creditor("0013", "5003", ""), Creditor("0020", "6000", ""),
                           Creditor("0021", "6001", ""), Creditor("0030", "", "789")});
        Table("product", {Product("0001", "1001"), Product("0002", "1002"), Product("0003", "")});
        Table("invprod", {Line("0011", "0001", " 1", 10), Line("0011", "0002", " 3", 4),
                          Line("0011", "0003", " 1", 2), Line("0012", "0001", " 1", 6),
                          Line("0013", "0001", " 1", 1), Line("0020", "0001", " 1", 3),
                          Line("0021", "0001", " 1", 2), Line("0021", "0002", " 1", 1),
                          Line("0022", "0001", " 2", 5), Line("0030", "0002", " 1", 2),
                          Line("0031", "0002", " 1", 7)});
        Table("docketno", {Rec(shared::schema::docketno::kWidth,
                               {{2, "0011"}, {6, kDate}, {14, " 1"}, {16, "DK,12"}})});
        Table("ordernum", {Rec(shared::schema::ordernum::kWidth,
                               {{2, "PO,77"}, {18, "0011"}, {22, " 1"}, {24, kDate}})});
        Table("dateprep");
        Put("ctype.txt", shared::PadRight("MILK BAR", 20) + shared::PadRight("HOSPITAL", 20));
        std::filesystem::create_directories(folder_.dir() / "out");
        Settings(0, 0, "", false, false, "", "");
    }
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
    // config2.dat record 5 (the records before it blank).
    void Settings(int kind, int contra, const std::string& folder, bool byRound, bool headOffice,
                  const std::string& from, const std::string& to) {
        std::string r(128, ' ');
        r.replace(0, 1, std::to_string(kind));
        r.replace(1, 1, std::to_string(contra));
        r.replace(2, 50, shared::PadRight(folder, 50));
        r.replace(59, 2, std::string(byRound ? "1" : "0") + (headOffice ? "1" : "0"));
        r.replace(61, 20, shared::PadRight(from, 10) + shared::PadRight(to, 10));
        r.replace(81, 2, "10");
        Put("config2.dat", std::string(128 * 4, ' ') + r);
    }
    std::string Record5() const { return Get("config2.dat").substr(128 * 4, 128); }
    std::string Out() const { return dir() + "out"; }

    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::PCtoMF>("PCtoMF", [&](pellmar::PCtoMF& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        pellmar::PCtoMF form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Chooses the kind (leaving the box puts its file name), the folder and the dates.
    void Choose(pellmar::PCtoMF& f, int kind, const std::string& from, const std::string& to) {
        d.focus(f.Combo1);
        d.select(f.Combo1, kind);
        d.focus(f.Text1[1]);
        f.Text1[1].setText(Out());
        d.type(f.Text1[2], from);
        d.press(vbKeyReturn);
        d.type(f.Text1[3], to);
        d.press(vbKeyReturn);
    }
    // The run, answered with its closing message.
    void DoIt(pellmar::PCtoMF& f, const std::string& message = "File created OK!") {
        d.answer(vbOK, message);
        d.click(f.Command1);
        EXPECT_FALSE(f.Loaded());
        EXPECT_EQ(s().Busy, 0);
    }
    // The dateprep records in record order.
    std::vector<std::string> Prepared() {
        std::vector<std::string> v;
        shared::OpenTable(core(), "dateprep", 20, "DATE", 20);
        xb::Table* db = core().DbHandle[20];
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            v.push_back(shared::ReadRecord(core(), 20));
        }
        shared::CloseTables(core());
        return v;
    }
    std::vector<std::string> OutFiles() const {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(folder_.dir() / "out"))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
};

const std::string kControl =
    "C00000000000000042000000"
    "2003241030\r\n";
const std::string kHospitalH = "H00000112403182403180000000123D";
const std::string kHospitalL = "L00100100000010.00\r\nL00100200000004.00\r\n";

}  // namespace

// First use: kind 0 with its file name, "All Contra Accounts", the contra list without the
// missing account, the customer types, no dates; "&Do It" asks for them and the screen stays.
TEST_F(PCtoMFTest, FirstUseAsksForTheDates) {
    Put("config2.dat", "");
    Run([&](pellmar::PCtoMF& f) {
        EXPECT_EQ(f.Caption(), "PC to Mainframe");
        EXPECT_EQ(f.Combo1.ListIndex(), 0);
        ASSERT_EQ(f.Combo2.ListCount(), 3);
        EXPECT_EQ(f.Combo2.Text(), "All Contra Accounts");
        EXPECT_EQ(f.Combo2.List(2), "0091  " + Name("SCHOOL CONTRACTS"));
        EXPECT_EQ(f.Combo2.ItemData(2), 3);
        ASSERT_EQ(f.List2.ListCount(), 3);
        EXPECT_TRUE(f.List2.Selected(0));
        EXPECT_EQ(f.List2.List(2), " 2 " + shared::PadRight("HOSPITAL", 20));
        EXPECT_EQ(f.Text1[1].Text(), "");
        EXPECT_EQ(f.Text1[2].Text(), "");
        EXPECT_TRUE(f.Option1[0].Value());
        d.focus(f.Combo1);
        d.focus(f.Text1[0]);
        EXPECT_EQ(f.Text1[0].Text(), "ZBBV");
        d.answer(vbOK, "Must have Date!");
        d.click(f.Command1);
        EXPECT_TRUE(f.Loaded());
    });
    EXPECT_TRUE(Prepared().empty());
}

// The settings come back as they were left; the folder gains its "\" at a run; a stored kind or
// contra entry beyond the lists is not taken.
TEST_F(PCtoMFTest, SettingsRecordRoundTrip) {
    Settings(2, 2, "c:\\axfer", true, true, "11-03-2024", "17-03-2024");
    Run([&](pellmar::PCtoMF& f) {
        EXPECT_EQ(f.Combo1.ListIndex(), 2);
        EXPECT_EQ(f.Combo2.ListIndex(), 2);
        EXPECT_EQ(f.Text1[1].Text(), "c:\\axfer");
        EXPECT_EQ(f.Check1.Value(), vbChecked);
        EXPECT_EQ(f.Check2.Value(), vbChecked);
        EXPECT_EQ(f.Text1[2].Text(), "11-03-2024");
        EXPECT_EQ(f.Text1[3].Text(), "17-03-2024");
        d.click(f.Option1[1]);
    });
    std::string want(128, ' ');
    want.replace(0, 2, "22");
    want.replace(2, 8, "c:\\axfer");
    want.replace(59, 24, "1111-03-202417-03-202401");
    EXPECT_EQ(Record5(), want);

    Settings(7, 9, "", false, false, "", "");
    Run([&](pellmar::PCtoMF& f) {
        EXPECT_EQ(f.Combo1.ListIndex(), 0);
        EXPECT_EQ(f.Combo2.ListIndex(), -1);
        EXPECT_EQ(f.ChosenContra(), 0);
    });
}

// The label shows the highest date of the chosen kind; a kind without records shows blanks,
// and with no record sorting before the kind the label keeps what it showed.
TEST_F(PCtoMFTest, LatestPreparedDateOfTheKind) {
    Table("dateprep", {"  120240310 ", "  120240301 ", "  220240305 "});
    Run([&](pellmar::PCtoMF& f) {
        const auto shown = [&](int kind) {
            d.focus(f.Combo1);
            d.select(f.Combo1, kind);
            d.focus(f.Text1[0]);
            return f.Label1[6].Caption();
        };
        f.Label1[6].setCaption("earlier");
        EXPECT_EQ(shown(0), "earlier");
        EXPECT_EQ(shown(1), "10-03-2024");
        EXPECT_EQ(f.Text1[0].Text(), "NF");
        EXPECT_EQ(shown(2), "05-03-2024");
    });
    Table("dateprep", {"  020240310 "});
    Run([&](pellmar::PCtoMF& f) {
        d.focus(f.Combo1);
        d.select(f.Combo1, 1);
        d.focus(f.Text1[0]);
        EXPECT_EQ(f.Label1[6].Caption(), std::string(10, ' '));
    });
}

// "Contract Customer Info (National Foods)" for the first account: the hospital's day (the
// suspended cafe and the head office have no contract number, the kiosk is another account's),
// the F record folded into the H record, the C record with the time of making; the working file
// stays beside it; the date is recorded and the label's next showing is the highest date.
TEST_F(PCtoMFTest, NationalFileByteForByte) {
    Table("dateprep", {"  120240320 "});
    Run([&](pellmar::PCtoMF& f) {
        Choose(f, 1, "18032024", "");
        EXPECT_EQ(f.Text1[0].Text(), "NF");
        EXPECT_EQ(f.Text1[3].Text(), "18-03-2024");
        d.select(f.Combo2, 1);
        DoIt(f);
    });
    const std::string name = "NF_000042_180324_000004.txt";
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"NF.txt", name}));
    EXPECT_EQ(Get("out/" + name), kHospitalH + "00200000014.00\r\n" + kHospitalL + kControl);
    EXPECT_EQ(Get("out/NF.txt"), kHospitalH + "\r\n" + kHospitalL + "F00200000014.00\r\n");
    EXPECT_EQ(Prepared(), (std::vector<std::string>{"  120240320 ", "  120240318 "}));
    EXPECT_EQ(Record5().substr(2, 50), shared::PadRight(Out() + "\\", 50));
    Run([&](pellmar::PCtoMF& f) {
        d.focus(f.Combo1);
        d.focus(f.Text1[0]);
        EXPECT_EQ(f.Label1[6].Caption(), "20-03-2024");
    });
}

// Which customers each National Foods kind takes: National the contract customers of every
// account, NatSales the others (a blank invoice period included) with a contract number.
TEST_F(PCtoMFTest, EachKindTakesItsCustomers) {
    struct Case {
        int kind;
        std::string name, file;
    };
    const Case cases[] = {
        {1, "NF_000042_180324_000006.txt",
         kHospitalH + "00200000014.00\r\n" + kHospitalL +
             "H00000122403182403180000000456D00100000006.00\r\nL00100100000006.00\r\n" + kControl},
        {2, "NF_000042_180324_000003.txt",
         "H00000302403182403180000000789N00100000002.00\r\nL00100200000002.00\r\n" + kControl},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder_.dir() / "out");
        std::filesystem::create_directories(folder_.dir() / "out");
        Run([&](pellmar::PCtoMF& f) {
            Choose(f, c.kind, "18032024", "18032024");
            DoIt(f);
        });
        EXPECT_EQ(Get("out/" + c.name), c.file) << c.kind;
    }
    EXPECT_EQ(Prepared(), (std::vector<std::string>{"  120240318 ", "  220240318 "}));
}

// A run that finds nothing still writes its file, with only the C record, and its date.
TEST_F(PCtoMFTest, EmptyRunWritesTheControlRecord) {
    Run([&](pellmar::PCtoMF& f) {
        Choose(f, 2, "19032024", "18032024");
        DoIt(f);
    });
    EXPECT_EQ(Get("out/NF_000042_180324_000001.txt"), kControl);
    EXPECT_EQ(Prepared(), (std::vector<std::string>{"  220240318 "}));
}

// A folder that is not there, or a final file that cannot be made: the message names it, the
// working file is not left behind and the period is not recorded as prepared.
TEST_F(PCtoMFTest, FileThatCannotBeMadeRecordsNothing) {
    Run([&](pellmar::PCtoMF& f) {
        Choose(f, 1, "18032024", "");
        f.Text1[1].setText(dir() + "missing");
        DoIt(f, "Could not open " + dir() + "missing\\NF");
    });
    std::filesystem::create_directories(folder_.dir() / "out" / "NF_000042_180324_000006.txt");
    std::filesystem::create_directories(folder_.dir() / "out" / "ZBBV_    42_180324_000017.txt");
    for (int kind : {1, 0}) {
        Run([&](pellmar::PCtoMF& f) {
            Choose(f, kind, "18032024", "18032024");
            DoIt(f,
                 "Could not open " + Out() + "\\" +
                     (kind == 1 ? "NF_000042_180324_000006.txt" : "ZBBV_    42_180324_000017.txt"));
        });
    }
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"List.txt", "NF_000042_180324_000006.txt",
                                                    "ZBBV_    42_180324_000017.txt"}));
    EXPECT_TRUE(Prepared().empty());
}

// Another level than the transfers' refuses the run.
TEST_F(PCtoMFTest, RunNeedsTheTransfersLevel) {
    s().UserLevel = 4;
    Run([&](pellmar::PCtoMF& f) {
        Choose(f, 1, "18032024", "");
        d.answer(vbOK, "No Authorisation!");
        d.click(f.Command1);
    });
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_TRUE(Prepared().empty());
}

const std::string kHospitalDoc =
    "ZBBEV1,5001,180324,DK12     ,PO77           \r\n"
    "ZBBEV2,1001,10,\r\nZBBEV2,1002,4,\r\nZBBEV3,,,\r\n";
const std::string kKioskDoc = "ZBBEV1,5002,180324,0012240318, \r\nZBBEV2,1001,6,\r\nZBBEV3,,,\r\n";

// QUF0: every contract customer on its own (the suspended cafe and the branch too), the docket
// and order numbers of the first line's round with their commas dropped, a product number left
// out where it is blank; "List.txt" names each document's customer.
TEST_F(PCtoMFTest, DeliveryFileEveryCustomerOnItsOwn) {
    Run([&](pellmar::PCtoMF& f) {
        Choose(f, 0, "18032024", "18032024");
        DoIt(f);
    });
    const std::string name = "ZBBV_    42_180324_000017.txt";
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"List.txt", name}));
    EXPECT_EQ(Get("out/" + name),
              kHospitalDoc + kKioskDoc +
                  "ZBBEV1,5003,180324,0013240318, \r\nZBBEV2,1001,1,\r\nZBBEV3,,,\r\n"
                  "ZBBEV1,6000,180324,0020240318, \r\nZBBEV2,1001,3,\r\nZBBEV3,,,\r\n"
                  "ZBBEV1,6001,180324,0021240318, \r\nZBBEV2,1001,2,\r\nZBBEV2,1002,1,\r\n"
                  "ZBBEV3,,,\r\n");
    EXPECT_EQ(Get("out/List.txt"), "0011 " + Name("REGIONAL HOSPITAL") + "\r\n0012 " +
                                       Name("SCHOOL KIOSK") + "\r\n0013 " + Name("SUSPENDED CAFE") +
                                       "\r\n0020 " + Name("HEAD OFFICE") + "\r\n0021 " +
                                       Name("BRANCH ONE") + "\r\n");
    EXPECT_EQ(Prepared(), (std::vector<std::string>{"  020240318 "}));
}

// Parmalat: the suspended cafe left out; the head office's group (a branch that is no contract
// customer included) as one document summed per product, the lookups with the head office's
// code and the round of the first entry.
TEST_F(PCtoMFTest, DeliveryFileWithHeadOffices) {
    Run([&](pellmar::PCtoMF& f) {
        Choose(f, 0, "18032024", "18032024");
        d.check(f.Check2, vbChecked);
        DoIt(f);
    });
    EXPECT_EQ(Get("out/ZBBV_    42_180324_000011.txt"),
              kHospitalDoc + kKioskDoc +
                  "ZBBEV1,6000,180324,0020240318, \r\nZBBEV2,1001,10,\r\nZBBEV2,1002,1,\r\n"
                  "ZBBEV3,,,\r\n");
    EXPECT_EQ(Get("out/List.txt"), "0011 " + Name("REGIONAL HOSPITAL") + "\r\n0012 " +
                                       Name("SCHOOL KIOSK") + "\r\n0020 " + Name("HEAD OFFICE") +
                                       "\r\n");
}

// The hospital type alone: with separate rounds a document per round, each with its own docket
// and order lookup; one document with two products counts 4 lines.
TEST_F(PCtoMFTest, DeliveryFileByRoundAndType) {
    for (bool byRound : {true, false}) {
        Run([&](pellmar::PCtoMF& f) {
            Choose(f, 0, "18032024", "18032024");
            d.select(f.List2, 0);
            d.select(f.List2, 2);
            d.check(f.Check1, byRound ? vbChecked : vbUnchecked);
            DoIt(f);
        });
    }
    EXPECT_EQ(Get("out/ZBBV_    42_180324_000006.txt"),
              "ZBBEV1,5001,180324,DK12     ,PO77           \r\nZBBEV2,1001,10,\r\nZBBEV3,,,\r\n"
              "ZBBEV1,5001,180324,0011240318, \r\nZBBEV2,1002,4,\r\nZBBEV3,,,\r\n");
    EXPECT_EQ(Get("out/ZBBV_    42_180324_000004.txt"), kHospitalDoc);
}

// The third account, second in the list, takes its own customers and its own EDI code.
TEST_F(PCtoMFTest, DeliveryFileUnderTheChosenAccountsVendor) {
    Run([&](pellmar::PCtoMF& f) {
        Choose(f, 0, "18032024", "18032024");
        d.select(f.Combo2, 2);
        DoIt(f);
    });
    EXPECT_EQ(Get("out/ZBBV_300777_180324_000003.txt"), kKioskDoc);
}

// Excluding the hospital type leaves every other contract customer in.
TEST_F(PCtoMFTest, DeliveryFileWithATypeExcluded) {
    Run([&](pellmar::PCtoMF& f) {
        Choose(f, 0, "18032024", "18032024");
        d.select(f.List2, 0);
        d.select(f.List2, 2);
        d.click(f.Option1[1]);
        DoIt(f);
    });
    EXPECT_EQ(Get("out/ZBBV_    42_180324_000013.txt"),
              kKioskDoc +
                  "ZBBEV1,5003,180324,0013240318, \r\nZBBEV2,1001,1,\r\nZBBEV3,,,\r\n"
                  "ZBBEV1,6000,180324,0020240318, \r\nZBBEV2,1001,3,\r\nZBBEV3,,,\r\n"
                  "ZBBEV1,6001,180324,0021240318, \r\nZBBEV2,1001,2,\r\nZBBEV2,1002,1,\r\n"
                  "ZBBEV3,,,\r\n");
}
