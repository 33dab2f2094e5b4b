// The direct debit form over a small folder: the records of the bank direct-entry file, the
// debit list with its selection, the checks before the file, the file in the private folder,
// the payments with their buckets, ledger and summary, the kept settings and report 86.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/AbaFile.h"
#include "pellmar/credit/DirectDeb.h"
#include "pellmar/credit/Forms.h"
#include "pellmar/credit/PaymentFile.h"
#include "pellmar/credit/tests/DbfRecords.h"
#include "pellmar/credit/tests/TwoOpenWeeks.h"
#include "platform/os/File.h"
#include "shared/postings/RunFile.h"
#include "shared/postings/UpdateLock.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;
using pellmar::DirectDeb;

namespace {

using fixture::DbfRecords;

namespace cu = shared::schema::customer;

std::string Sp(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

pellmar::AbaFirm Firm() {
    pellmar::AbaFirm f;
    f.userNo = "123456";
    f.firmBsb = "062000";
    f.firmAccount = "123456789";
    f.firmTitle = "VIDI DEMO DAIRY";
    f.remitter = "VIDI DEMO DAIRY";
    f.bank = "NAB";
    f.totalBsb = "999999";
    return f;
}

std::string ListLine(const std::string& bsb, const std::string& acct, const std::string& title,
                     double amount, const std::string& code, const std::string& name) {
    return bsb + " " + acct + " " + shared::PadRight(title, 32) + " " +
           shared::FormatMoney(amount, 11) + " " + code + " " + shared::PadRight(name, 20);
}

TEST(AbaFile, TheFourRecordTypesByteForByte) {
    const std::vector<std::string> lines = {
        ListLine("083004", " 12345678", "A BROWN", 10, "0001", "A. BROWN"),
        ListLine("062001", "987654321", "B GREEN", 2.5, "0002", "B. GREEN")};
    const std::string file = pellmar::AbaFileText(Firm(), lines, 12.5, "13-09-2024");
    EXPECT_EQ(file,
              "0" + Sp(17) + "01NAB" + Sp(7) + "VIDI DEMO DAIRY" + Sp(11) +
                  "123456ACCOUNTS DUE130924" + Sp(40) + "\r\n" +
                  "1083-004 12345678 130000001000A BROWN" + Sp(25) +
                  "Refer.# 0001240913062-000123456789VIDI DEMO DAIRY 00000000\r\n" +
                  "1062-001987654321 130000000250B GREEN" + Sp(25) +
                  "Refer.# 0002240913062-000123456789VIDI DEMO DAIRY 00000000\r\n" +
                  "1062-000123456789 500000001250VIDI DEMO DAIRY" + Sp(17) +
                  "Invoice Credits   062-000123456789VIDI DEMO DAIRY 00000000\r\n" + "7999-999" +
                  Sp(12) + "000000000000000012500000001250" + Sp(24) + "000003" + Sp(40) +
                  "\r\n");
    // A long remitter name is cut to 26 and 16; the bank abbreviation to 3.
    pellmar::AbaFirm f = Firm();
    f.remitter = "THE VERY LONG NAME OF THE FIRM PTY LTD";
    f.bank = "NABX";
    EXPECT_EQ(pellmar::AbaDescriptive(f, "01-02-2025").substr(20, 60),
              "NAB" + Sp(7) + "THE VERY LONG NAME OF THE " + "123456ACCOUNTS DUE010225");
    const std::string d =
        pellmar::AbaDetail(f, ListLine("083004", " 12345678", "T", 5.5, "0009", "X"), "01-02-2025");
    EXPECT_EQ(d.substr(20, 10), "0000000550");
    EXPECT_EQ(d.substr(62, 18), "Refer.# 0009250201");
    EXPECT_EQ(d.substr(96, 16), "THE VERY LONG NA");
    EXPECT_EQ(pellmar::AbaCents(100000), "0010000000");
}

// The file holds printable ASCII alone, its columns as they were: an accented letter of the
// code page becomes its plain letter, any other byte outside the set a blank.
TEST(AbaFile, OnlyPrintableAsciiReachesTheFile) {
    const struct {
        std::string title, want;
    } cases[] = {
        {"J\xc9R\xd4ME M\xdcLLER", "JEROME MULLER"},
        {"ANA\xefS \xe7"
         "a va \xf1o \xfd\xff",
         "ANAiS ca va no yy"},
        {"\x8aKODA \x9e\x9f", "SKODA zY"},
        {"\xc6SIR \xdf \x80 \xa9 \xd7", " SIR         "},
        {std::string("TAB\tNL\r\nNUL") + '\0', "TAB NL  NUL "},
    };
    pellmar::AbaFirm firm = Firm();
    firm.remitter = "CAF\xc9 ROYAL";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        const std::string file = pellmar::AbaFileText(
            firm, {ListLine("083004", " 12345678", c.title, 10, "0001", "A")}, 10, "13-09-2024");
        const std::string detail = file.substr(122, 120);
        EXPECT_EQ(detail.substr(30, 32), shared::PadRight(c.want, 32));
        EXPECT_EQ(detail.substr(96, 16), shared::PadRight("CAFE ROYAL", 16));
        for (std::size_t i = 0; i < file.size(); ++i) {
            const auto b = static_cast<unsigned char>(file[i]);
            const bool lineEnd = (b == '\r' || b == '\n') && i % 122 >= 120;
            EXPECT_TRUE(lineEnd || (b >= 0x20 && b < 0x7f)) << "byte " << i;
        }
    }
}

std::string Customer(const std::string& code, const std::string& name,
                     std::initializer_list<std::pair<int, std::string>> more = {}) {
    std::string r = Rec(cu::kWidth, {{cu::CODE.col, code},
                                     {cu::NAME.col, name},
                                     {31, " 1"},
                                     {cu::INVPERIOD.col, "1"},
                                     {cu::BALANCE.col, shared::PadLeft("0.00", 10)}});
    for (const auto& [col, v] : more) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

std::string Bank(const std::string& code, const std::string& bsb, const std::string& acct,
                 const std::string& title, const std::string& limit = "     0") {
    std::string r = Rec(460, {{343, limit}, {358, title}, {419, bsb}, {425, acct}});
    shared::PutField(r, 2, 4, code);
    return r;
}

std::string Adjust(const std::string& code, const std::string& amount,
                   const std::string& date = "20240910") {
    return Rec(56,
               {{2, code}, {6, date}, {14, shared::PadLeft(amount, 8)}, {22, "OPENING"}, {41, "O"}});
}

std::string Money8(double v) {
    return shared::FormatMoney(v, 8);
}

std::string Mode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "none";
    std::ostringstream o;
    o << std::oct << (st.st_mode & 0777);
    return o.str();
}

std::string Buckets(const std::string& rec) {
    std::string out;
    for (int k = 1; k <= 9; ++k) out += shared::Trim(rec.substr(372 + 8 * (k - 1), 8)) + " ";
    return out;
}

const char* kQuestion =
    "About to create Bank Direct Debit file\r& enter payments for accounts in list!\rProceed?";

class DirectDebit : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        ::setenv("VIDI_PRIVATE_FOLDER", (dir() + "private").c_str(), 1);
        s().UserName = "SM";
        s().UserLevel = 2;
        s().Today = "20240913";
        s().cfg.Config1.SetLedgerOn("1");
        s().cfg.Config1.SetSummaryOn("1");
        for (const char* t : {"product", "prdprice", "invprod", "credit", "weekend", "summary"})
            Table(t);
        Table("customer",
              {// In credit in the current week with a debt five weeks old.
               Customer("0001", "A. BROWN",
                        {{363, shared::PadLeft("-20.00", 10)}, {373, Money8(-50)}, {405, Money8(30)}}),
               // Debts in weeks 3 and 9.
               Customer("0002", "A. ADAMS",
                        {{363, shared::PadLeft("55.00", 10)}, {389, Money8(30)}, {437, Money8(25)}}),
               Customer("0003", "C. CROSS"), Customer("0004", "D. DEAN"),
               Customer("0005", "E. EDGE", {{352, "1"}}), Customer("0006", "F. FOX")});
        Table("creditor", {Bank("0001", "083004", " 12345678", "A BROWN"),
                           Bank("0002", "062001", "987654321", "A ADAMS"),
                           Bank("0003", "062002", "111111111", "C CROSS"),
                           Bank("0004", "06A000", "222222222", "D DEAN"),
                           Bank("0005", "062003", "333333333", "E EDGE"),
                           Bank("0006", "062004", "444444444", "")});
        Table("adjust", {Adjust("0001", "10.00"), Adjust("0002", "40.00"), Adjust("0003", "0.003"),
                         Adjust("0004", "20.00"), Adjust("0005", "5.00"), Adjust("0006", "6.00"),
                         // After the balance date: not debited.
                         Adjust("0001", "7.00", "20240913")});
        // A freed payment record, reused by the first payment.
        Table("cpayment", {Rec(36, {{2, "0000"}, {6, "00000000"}, {14, "   99.00"}, {22, "1"}})});
        Table("genled", {Rec(325, {{2, "2110"}, {6, "CASH AT BANK"}}),
                         Rec(325, {{2, "2140"}, {6, "DEBTORS"}})});
        pellmar::RegisterCreditForms(s());
    }
    void TearDown() override {
        ::unsetenv("VIDI_PRIVATE_FOLDER");
        fixture::Folder::TearDown();
    }
    void FirmBank() {
        s().cfg.Config1.SetBankUserNo("123456");
        s().cfg.Config1.SetFirmName("VIDI DEMO DAIRY");
        s().cfg.Config2.SetFirmBsb("062000");
        s().cfg.Config2.SetFirmAccount("123456789");
        s().cfg.Config2.SetFirmAccTitle("VIDI DEMO DAIRY");
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<DirectDeb>("DirectDeb", [&](DirectDeb& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        DirectDeb f(s());
        f.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    void List(DirectDeb& f, const char* date) {
        d.type(f.Text1[0], date);
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command3);
    }
    std::string Ledger(const std::string& account) {
        for (const std::string& r : DbfRecords(dir() + "genled.dbf"))
            if (r.substr(1, 4) == account) return shared::Trim(r.substr(61, 12));  // September
        return "?";
    }
    std::string Private(const std::string& name) { return dir() + "private/" + name; }
    // The same debit on another PC: listed at date, then its file and payments.
    void DebitOnOtherPc(const char* date) {
        fixture::OnOtherPc<DirectDeb>(clock_, s(), "DirectDeb",
                                      [&](DirectDeb& g, forms::Driver& d2) {
                                          d2.type(g.Text1[0], date);
                                          d2.answer(vbOK, "Operation complete!");
                                          d2.click(g.Command3);
                                          d2.answer(vbYes, kQuestion);
                                          d2.answer(vbOK, "Operation complete!");
                                          d2.click(g.Command1);
                                          d2.click(g.Command2);
                                      });
    }
    // A payment another program saves: its record alone.
    void PaymentOnOtherPc(const std::string& rec) {
        forms::Headless rt2;
        shared::Core pc2(dir(), clock_, rt2, shared::kPellmarTagSlots);
        shared::OpenTable(pc2, "cpayment", 1, "CUST", 1, shared::OpenChecks::None);
        pc2.RecStr = rec;
        EXPECT_EQ(shared::WriteRecord(pc2, 1, 0), 0);
        shared::CloseTables(pc2);
    }
};

TEST_F(DirectDebit, ListFileAndPaymentsThenTheListIsEmptied) {
    FirmBank();
    Run([&](DirectDeb& f) {
        EXPECT_EQ(f.Caption(), "Direct Debit Operation");
        EXPECT_EQ(f.Text2.Text(), "999999");
        EXPECT_EQ(f.Text3.Text(), "NAB");
        EXPECT_EQ(f.Text1[0].Text(), "");
        EXPECT_EQ(f.Text1[1].Text(), "13-09-2024");
        EXPECT_EQ(f.Label1[8].Caption(), " Bank file: " + Private("CBA.ABA"));
        EXPECT_TRUE(f.List2.Selected(0));
        // Leaving the box fills in today: the list needs a date only when it was never left.
        d.focus(f.List2);
        f.Text1[0].setText("");
        d.answer(vbOK, "Must have Date!");
        d.click(f.Command3);
        // Name order; the masked account number; 0.003 owed, a letter in the BSB, a suspended
        // customer and a blank title are left out.
        List(f, "12092024");
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), "062001 *****4321 A ADAMS" + Sp(26) +
                                       "      40.00 0002 A. ADAMS" + Sp(12));
        EXPECT_EQ(f.List1.List(1).substr(0, 16), "083004  ****5678");
        EXPECT_EQ(f.DebitLines()[1].substr(0, 16), "083004  12345678");
        EXPECT_EQ(f.Label1[9].Caption(), " Number: 2  Amount $      50.00");
        d.answer(vbYes, kQuestion);
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command1);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_TRUE(f.DebitLines().empty());
        EXPECT_EQ(f.Label1[9].Caption(), "");
        EXPECT_EQ(s().Busy, 0);
        // A second click finds nothing to pay.
        d.answer(vbOK, "No accounts in Debit List!");
        d.click(f.Command1);
    });
    const std::string file = Get("private/CBA.ABA");
    ASSERT_EQ(file.size(), 5u * 122);
    EXPECT_EQ(file.substr(74, 6), "120924");  // the balance date
    EXPECT_EQ(file.substr(122, 30), "1062-001987654321 130000004000");
    EXPECT_EQ(file.substr(122 + 62, 18), "Refer.# 0002240912");
    EXPECT_EQ(file.substr(3 * 122, 30), "1062-000123456789 500000005000");
    EXPECT_EQ(file.substr(4 * 122 + 30, 20), "00000050000000005000");
    EXPECT_EQ(file.substr(4 * 122 + 74, 6), "000003");
    EXPECT_EQ(Mode(Private("CBA.ABA")), "600");
    EXPECT_FALSE(Exists("CBA.ABA"));

    const std::vector<std::string> pays = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(pays.size(), 2u);
    EXPECT_EQ(pays[0], " 000220240913   40.002      1D      ");  // over the freed record
    EXPECT_EQ(pays[1], " 000120240913   10.002      2D      ");
    EXPECT_EQ(Ledger("2140"), "-50.00");
    EXPECT_EQ(Ledger("2110"), "50.00");
    const std::vector<std::string> custs = DbfRecords(dir() + "customer.dbf");
    EXPECT_EQ(shared::Trim(custs[0].substr(362, 10)), "-30.00");
    EXPECT_EQ(Buckets(custs[0]), "-30.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 ");
    EXPECT_EQ(shared::Trim(custs[1].substr(362, 10)), "15.00");
    EXPECT_EQ(Buckets(custs[1]), "0.00 0.00 15.00 0.00 0.00 0.00 0.00 0.00 0.00 ");
    const std::vector<std::string> sums = DbfRecords(dir() + "summary.dbf");
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].substr(1, 10), "20240913 1");
    EXPECT_EQ(shared::Trim(sums[0].substr(71, 10)), "50.00");
}

TEST_F(DirectDebit, SelectionSuspendedLimitAndTypes) {
    Put("ctype.txt", "RETAIL              WHOLESALE           ");
    Table("customer", {Customer("0001", "A. BROWN", {{360, "1"}}),
                       Customer("0002", "A. ADAMS", {{360, "2"}}),
                       Customer("0005", "E. EDGE", {{352, "1"}, {360, "1"}})});
    Table("creditor", {Bank("0001", "083004", " 12345678", "A BROWN", "     5"),
                       Bank("0002", "062001", "987654321", "A ADAMS", "   300"),
                       Bank("0005", "062003", "333333333", "E EDGE")});
    Run([&](DirectDeb& f) {
        d.check(f.Check1[1]);
        d.check(f.Check1[2]);
        List(f, "12092024");
        // Limited to the credit limit: 5 of 10 owed, 40 under 300; a blank limit lists 0.00.
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0).substr(50, 16), "      40.00 0002");
        EXPECT_EQ(f.List1.List(1).substr(50, 16), "       5.00 0001");
        EXPECT_EQ(f.List1.List(2).substr(50, 16), "       0.00 0005");
        // Type 1 only.
        d.select(f.List2, 1);
        d.select(f.List2, 0);
        List(f, "12092024");
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0).substr(62, 4), "0001");
        EXPECT_EQ(f.List1.List(1).substr(62, 4), "0005");
    });
    // Level 1 sees the account numbers in full.
    s().UserLevel = 1;
    Run([&](DirectDeb& f) {
        List(f, "12092024");
        EXPECT_EQ(f.List1.List(0).substr(0, 16), "062001 987654321");
    });
}

TEST_F(DirectDebit, ChecksRefusalAndAFileOnlyRunWithThePaymentDate) {
    Run([&](DirectDeb& f) {
        // Every check fails: only the last message.
        d.type(f.Text2, "");
        d.type(f.Text1[1], "");
        d.focus(f.Text2);
        f.Text1[1].setText("");
        d.answer(vbOK, "Need Date!");
        d.click(f.Command1);
        d.type(f.Text2, "999999");
        List(f, "12092024");
        d.type(f.Text1[1], "13092024");
        d.answer(vbOK, "No firm Account No!");
        d.click(f.Command1);
        FirmBank();
        d.type(f.Text2, "9999");
        d.answer(vbOK, "Bank BSB must be 6 numbers!");
        d.click(f.Command1);
        d.type(f.Text2, "999999");
        d.answer(vbNo, kQuestion);
        d.answer(vbOK, "User Terminated!");
        d.click(f.Command1);
        EXPECT_FALSE(std::filesystem::exists(Private("CBA.ABA")));
        // The file only, dated by the payment date: the list stays.
        d.check(f.Check1[0]);
        d.check(f.Check1[3]);
        d.answer(vbYes, "About to create Bank Direct Debit file\rProceed?");
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command1);
        EXPECT_EQ(f.List1.ListCount(), 2);
    });
    const std::string file = Get("private/CBA.ABA");
    EXPECT_EQ(file.substr(74, 6), "130924");
    EXPECT_EQ(file.substr(122 + 62, 18), "Refer.# 0002240913");
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 1u);
    EXPECT_EQ(Ledger("2140"), "");
    // Kept: the BSB, the abbreviation and the ticks but the file-only one.
    const std::string rec = Get("config2.dat").substr(10 * 128, 128);
    EXPECT_EQ(rec.substr(0, 22), "999999NAB          001");
    Run([&](DirectDeb& f) {
        EXPECT_EQ(f.Check1[0].Value(), vbUnchecked);
        EXPECT_EQ(f.Check1[3].Value(), vbChecked);
    });
}

TEST_F(DirectDebit, ListedAmountsRoundedIntoTheTotalAndTooLargeRefused) {
    FirmBank();
    Table("customer", {Customer("0001", "A. BROWN"), Customer("0002", "A. ADAMS"),
                       Customer("0003", "C. CROSS")});
    Table("creditor", {Bank("0001", "083004", " 12345678", "A BROWN"),
                       Bank("0002", "062001", "987654321", "A ADAMS"),
                       Bank("0003", "062002", "111111111", "C CROSS")});
    Table("adjust", {Adjust("0001", "3.125"), Adjust("0002", "3.125"), Adjust("0003", "3.125")});
    Run([&](DirectDeb& f) {
        d.check(f.Check1[0]);
        List(f, "12092024");
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0).substr(50, 11), "       3.13");
        EXPECT_EQ(f.Label1[9].Caption(), " Number: 3  Amount $       9.39");
        d.answer(vbYes);
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command1);
    });
    const std::string file = Get("private/CBA.ABA");
    EXPECT_EQ(file.substr(4 * 122 + 20, 10), "0000000939");
    EXPECT_EQ(file.substr(5 * 122 + 30, 10), "0000000939");

    Table("adjust", {Adjust("0001", "99999.99"), Adjust("0002", "50000.00"),
                     Adjust("0002", "50000.00")});
    Run([&](DirectDeb& f) {
        List(f, "12092024");
        d.answer(vbOK, "Amount too large for customer 0002");
        d.click(f.Command1);
    });
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 1u);
}

TEST_F(DirectDebit, PrintListAsReport86) {
    Run([&](DirectDeb& f) {
        List(f, "12092024");
        d.onModal("Printing", [](Form& p) { p.Unload(); });
        d.click(f.Command4);
    });
    std::istringstream in(Get("report86SM.fil"));
    std::vector<std::string> l;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        l.push_back(line);
    }
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], " 9 95  1 6  8 9 1832 5111 63 4 6825");
    EXPECT_EQ(l[1], " Direct Debit List at 12-09-2024  (BSB Order)");
    EXPECT_EQ(l[3], "BSB    Account # Bank Title" + Sp(23) + "Amount      Code Customer" + Sp(17));
    EXPECT_EQ(l[4], "062001 *****4321 A ADAMS" + Sp(26) + "      40.00 0002 A. ADAMS" + Sp(12) +
                        " A. ADAMS" + Sp(17));
    EXPECT_EQ(l[6], "# 1" + std::string(150, '_'));
    EXPECT_EQ(l[7], Sp(50) + "      50.00");
}

}  // namespace

namespace {

TEST_F(DirectDebit, BusyRefusesTheCloseAndKeysAreNotPreviewed) {
    Run([&](DirectDeb& f) {
        EXPECT_FALSE(f.KeyPreview());
        s().Busy = 1;
        d.click(f.Command2);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(s().Busy, -1);
        s().Busy = 0;
    });
}

// The same list debited on another PC while it was shown here: this PC's run is refused before
// it writes anything (the other PC's bank file stays), the user told and the list made again;
// the tables hold one debit of each customer, as one run alone leaves them.
TEST_F(DirectDebit, AListDebitedOnAnotherPcMeanwhileIsNotDebitedAgain) {
    FirmBank();
    std::string otherFile;
    Run([&](DirectDeb& f) {
        List(f, "12092024");
        ASSERT_EQ(f.List1.ListCount(), 2);
        DebitOnOtherPc("12092024");
        otherFile = Get("private/CBA.ABA");
        d.answer(vbYes, kQuestion);
        d.answer(vbYes, pellmar::ReplaceFileQuestion("bank", Private("CBA.ABA")));
        d.answer(vbOK,
                 shared::ChangedMeanwhileText(
                     "the accounts of customers 0002, 0001 listed for debit at 12-09-2024") +
                     "\r\nCustomers already debited after the balance date, left out: 0002 0001");
        d.click(f.Command1);
        // Listed again: both are debited already, nothing is left to debit.
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.Label1[9].Caption(), " Number: 0  Amount $       0.00");
        EXPECT_EQ(s().Busy, 0);
    });
    EXPECT_EQ(otherFile.size(), 5u * 122);
    EXPECT_EQ(Get("private/CBA.ABA"), otherFile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir() + "private"), {}), 1);
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf"),
              (std::vector<std::string>{" 000220240913   40.002      1D      ",
                                        " 000120240913   10.002      2D      "}));
    EXPECT_EQ(Ledger("2140"), "-50.00");
    EXPECT_EQ(Ledger("2110"), "50.00");
    const std::vector<std::string> custs = DbfRecords(dir() + "customer.dbf");
    EXPECT_EQ(shared::Trim(custs[0].substr(362, 10)), "-30.00");
    EXPECT_EQ(shared::Trim(custs[1].substr(362, 10)), "15.00");
    const std::vector<std::string> sums = DbfRecords(dir() + "summary.dbf");
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(shared::Trim(sums[0].substr(71, 10)), "50.00");
}

// A payment another program saves while the list is shown: one of a listed customer, dated by
// the balance date or after it (what the customer paid since is owed no more), refuses the run,
// the list then showing the debit as it is now, which the next run pays; one of a customer not
// listed leaves the run as it was.
TEST_F(DirectDebit, APaymentSavedOnAnotherPcMeanwhileIsInTheDebitPaid) {
    const struct {
        std::string code, date, amount, type;
        bool refused;
        std::string debit;  // 0002's
        std::string less;   // the line naming 0002 debited less than its balance at the date
    } cases[] = {
        {"0002", "20240911", "   15.00", "1", true, "25.00", ""},
        {"0002", "20240913", "    5.00", "1", true, "35.00",
         "\r\nCharged less their payments after the balance date: 0002"},
        {"0003", "20240911", "    9.00", "1", false, "40.00", ""},
    };
    FirmBank();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + " " + c.date);
        Table("cpayment");
        Table("genled", {Rec(325, {{2, "2110"}, {6, "CASH AT BANK"}}),
                         Rec(325, {{2, "2140"}, {6, "DEBTORS"}})});
        std::filesystem::remove(Private("CBA.ABA"));
        Remove("number.dat");
        const std::string other =
            Rec(36, {{2, c.code}, {6, c.date}, {14, c.amount}, {22, c.type}, {30, "H"}});
        Run([&](DirectDeb& f) {
            List(f, "12092024");
            ASSERT_EQ(f.List1.ListCount(), 2);
            PaymentOnOtherPc(other);
            d.answer(vbYes, kQuestion);
            if (c.refused) {
                d.answer(vbOK, shared::ChangedMeanwhileText(
                                   "the account of customer 0002 listed for debit at 12-09-2024") +
                                   c.less);
                d.click(f.Command1);
                ASSERT_EQ(f.List1.ListCount(), 2);
                EXPECT_EQ(f.List1.List(0).substr(50, 16),
                          shared::FormatMoney(shared::NumVal(c.debit), 11) + " 0002");
                EXPECT_FALSE(std::filesystem::exists(Private("CBA.ABA")));
                EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf"), std::vector<std::string>{other});
                d.answer(vbYes, kQuestion);
            }
            d.answer(vbOK, "Operation complete!" + c.less);
            d.click(f.Command1);
            EXPECT_EQ(f.List1.ListCount(), 0);
        });
        const double debit = shared::NumVal(c.debit);
        EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf"),
                  (std::vector<std::string>{other,
                                            " 0002" + s().Today + Money8(debit) + "2      1D      ",
                                            " 000120240913   10.002      2D      "}));
        EXPECT_EQ(Ledger("2140"), shared::Trim(shared::FormatMoney(-debit - 10, 8)));
        EXPECT_EQ(Get("private/CBA.ABA").substr(122, 30),
                  "1062-001987654321 13" + pellmar::AbaCents(debit));
    }
}

// A payment of every type after the balance date (12 September) is owed no more: 0002 is debited
// its 40.00 less the seven payments (each of its own size, so that one left out shows); 0001,
// left with 0.05 after its cheque, is named and not debited. The list made again on this PC,
// then on another, debits nobody and names whom it leaves out and why; the tables stay as the
// one run left them.
TEST_F(DirectDebit, PaymentsAfterTheBalanceDateAreOwedNoMoreAndAListAgainDebitsNobody) {
    FirmBank();
    std::vector<std::string> pays = {
        Rec(36, {{2, "0000"}, {6, "00000000"}, {14, "   99.00"}, {22, "1"}})};
    const char* amounts[] = {"0.10", "0.20", "0.40", "0.80", "1.60", "3.20", "6.40"};
    for (int type = 0; type < 7; ++type)
        pays.push_back(Rec(36, {{2, "0002"},
                                {6, "20240913"},
                                {14, shared::PadLeft(amounts[type], 8)},
                                {22, std::to_string(type)},
                                {23, shared::PadLeft(std::to_string(900 + type), 7)}}));
    pays.push_back(Rec(36, {{2, "0001"}, {6, "20240913"}, {14, "    9.95"}, {22, "1"}}));
    Table("cpayment", pays);
    const std::string paidSince =
        "\r\nCustomers whose payments and credits after the balance date leave 0.10 or less "
        "owing, left out: 0001";
    const std::string less = "\r\nCharged less their payments after the balance date: 0002";
    Run([&](DirectDeb& f) {
        d.type(f.Text1[0], "12092024");
        d.answer(vbOK, "Operation complete!" + paidSince + less);
        d.click(f.Command3);
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0).substr(50, 16), "      27.30 0002");
        EXPECT_EQ(f.Label1[9].Caption(), " Number: 1  Amount $      27.30");
        d.answer(vbYes, kQuestion);
        d.answer(vbOK, "Operation complete!" + less);
        d.click(f.Command1);
    });
    const std::string file = Get("private/CBA.ABA");
    EXPECT_EQ(file.substr(122, 30), "1062-001987654321 13" + pellmar::AbaCents(27.30));
    const std::vector<std::string> after = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(after.size(), pays.size());
    EXPECT_EQ(after[0], " 000220240913   27.302      1D      ");  // over the freed record
    EXPECT_EQ(Ledger("2140"), "-27.30");
    const std::vector<std::string> custs = DbfRecords(dir() + "customer.dbf");
    EXPECT_EQ(shared::Trim(custs[1].substr(362, 10)), "27.70");
    const std::vector<std::string> ledger = DbfRecords(dir() + "genled.dbf");
    const std::vector<std::string> sums = DbfRecords(dir() + "summary.dbf");

    const auto listAgain = [&](DirectDeb& f, forms::Driver& dr) {
        dr.type(f.Text1[0], "12092024");
        dr.answer(vbOK,
                  "Operation complete!\r\nCustomers already debited after the balance date, left "
                  "out: 0002" +
                      paidSince);
        dr.click(f.Command3);
        EXPECT_EQ(f.List1.ListCount(), 0);
        dr.answer(vbOK, "No accounts in Debit List!");
        dr.click(f.Command1);
    };
    Run([&](DirectDeb& f) { listAgain(f, d); });
    fixture::OnOtherPc<DirectDeb>(clock_, s(), "DirectDeb", [&](DirectDeb& g, forms::Driver& d2) {
        listAgain(g, d2);
        d2.click(g.Command2);
    });
    EXPECT_EQ(Get("private/CBA.ABA"), file);
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf"), after);
    EXPECT_EQ(DbfRecords(dir() + "customer.dbf"), custs);
    EXPECT_EQ(DbfRecords(dir() + "genled.dbf"), ledger);
    EXPECT_EQ(DbfRecords(dir() + "summary.dbf"), sums);
}

// A direct debit whose payments are dated 14 September, a day after the run, stopped before its
// bank file took its name, the notes of runs then put back from a copy (the run's waiting record
// alone): the run is known by its payment date, so the start-up finds its payments and keeps the
// file, told that its payments are entered; with those payments gone the file goes.
TEST_F(DirectDebit, AWaitingBankFileIsKnownByItsPaymentDate) {
    FirmBank();
    for (const bool paymentsStand : {true, false}) {
        SCOPED_TRACE(paymentsStand);
        std::filesystem::remove_all(dir() + "private");
        Remove("runfile.dat");
        Remove("runsaved.dat");
        Table("cpayment");
        Run([&](DirectDeb& f) {
            List(f, "12092024");
            d.type(f.Text1[1], "14092024");
            d.answer(vbYes, kQuestion);
            d.answer(vbOK, "Operation complete!");
            d.click(f.Command1);
        });
        ASSERT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 2u);
        // The run's mark, from its note: the date in it is the payment date.
        const std::string notes = Get("runfile.dat");
        const std::string folder = dir() + "private";
        std::string mark;
        for (std::size_t at = 0; at + 512 <= notes.size(); at += 512)
            if (notes.compare(at + 64, folder.size() + 1, folder + " ") == 0)
                mark = notes.substr(at + 478, 32);
        ASSERT_EQ(mark.size(), 32u);
        EXPECT_EQ(mark.substr(16, 8), "20240914");
        const std::string waiting = Private("~CBA.ABA." + mark + ".new");
        std::filesystem::rename(Private("CBA.ABA"), waiting);
        std::string host = notes.substr(0, 64);
        host = shared::PadRight(
            shared::RTrim(host).substr(0, shared::RTrim(host).rfind(' ')) + " w", 64);
        Put("runfile.dat", host + shared::PadRight(folder, 414) + mark + "\r\n");
        Remove("runsaved.dat");
        if (!paymentsStand) Table("cpayment");
        shared::SettledRuns settled;
        {
            shared::UpdateLock lock(dir());
            settled = shared::SettleRunFiles(dir(), {folder}, s().RunPaymentsStand);
        }
        EXPECT_EQ(std::filesystem::exists(waiting), paymentsStand);
        ASSERT_EQ(settled.standing.size(), paymentsStand ? 1u : 0u);
        if (paymentsStand) {
            EXPECT_EQ(s().RunPaymentsTold(settled.standing[0]), "its payments are entered");
        }
    }
}

// A full disk at the bank file's last write: no payment is posted, no bank file is left and
// the list stays to be sent again.
TEST_F(DirectDebit, AFullDiskAtTheBankFilesLastWriteLeavesNeitherFileNorPayment) {
    FirmBank();
    Run([&](DirectDeb& f) {
        List(f, "12092024");
        ASSERT_EQ(f.List1.ListCount(), 2);
        os::File::setChangeHook([](const std::string& p) {
            if (p.find("CBA.ABA") != std::string::npos) throw os::Error("write", p, ENOSPC);
        });
        d.answer(vbYes, kQuestion);
        d.answer(vbOK, "Could not create " + Private("CBA.ABA"));
        d.click(f.Command1);
        os::File::setChangeHook(nullptr);
        EXPECT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(s().Busy, 0);
    });
    EXPECT_TRUE(std::filesystem::is_empty(dir() + "private"));  // no file, new or half written
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf").size(), 1u);  // the freed record alone
    EXPECT_EQ(Ledger("2140"), "");
    EXPECT_TRUE(DbfRecords(dir() + "summary.dbf").empty());
}

}  // namespace

// A customer owing two weeks of sales: the week to 1 September (the older bucket) and the week
// to 8 September. Lines of 2 and 3 units at 2.00.
class TwoOpenWeeks : public DirectDebit {
  protected:
    void OpenWeeks() { open_ = fixture::OpenWeeksOfFirstCustomer(s(), dir()); }
    std::vector<std::string> open_;
    void SetUp() override {
        DirectDebit::SetUp();
        core().WeekRec.WeekDay1 = "2";  // weeks from Monday
        Table("product", {fixture::WeeksProduct()});
        Table("prdprice", {fixture::WeeksPrice()});
        Table("invprod", fixture::TwoWeeksOfSales("0002"));
        Table("adjust");
        Table("payinv");
        Table("customer", {Customer("0002", "A. ADAMS",
                                    {{363, shared::PadLeft("10.00", 10)},
                                     {381, Money8(6)},
                                     {389, Money8(4)}})});
        Table("creditor", {Bank("0002", "062001", "987654321", "A ADAMS")});
    }
};

TEST_F(TwoOpenWeeks, ADebitPaysTheOlderWeekWithItsAllocationAndLeavesTheNewerOneOpen) {
    FirmBank();
    Run([&](DirectDeb& f) {
        List(f, "01092024");
        ASSERT_EQ(f.List1.ListCount(), 1);
        d.answer(vbYes, kQuestion);
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command1);
        OpenWeeks();
    });
    const std::vector<std::string> pays = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0], " 000220240913    4.002      1D      ");
    // The bucket of the older week went down by what its allocation record pays.
    EXPECT_EQ(Buckets(DbfRecords(dir() + "customer.dbf")[0]),
              "0.00 6.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 ");
    const std::vector<std::string> alloc = DbfRecords(dir() + "payinv.dbf");
    ASSERT_EQ(alloc.size(), 1u);
    EXPECT_EQ(alloc[0], " 000220240901      1    4.00");
    const std::vector<std::string> lines = DbfRecords(dir() + "invprod.dbf");
    EXPECT_EQ(lines[0].substr(44, 1) + lines[0].substr(48, 7), "11111111");
    EXPECT_EQ(lines[1].substr(44, 1) + lines[1].substr(48, 7), std::string(8, ' '));
    EXPECT_EQ(open_, (std::vector<std::string>{"2024-09-08          6.00      0.00"}));
}

// The list at 1 September holds an opening balance of 5.00 of a week without sales beside the
// older week: the debit of 9.00 pays both, the opening balance by its own week's record; the
// week to 8 September stays open, also when the balance date box shows a later date by the time
// the payments are entered.
TEST_F(TwoOpenWeeks, ADebitBeyondTheWeeksOfItsBalanceDateLeavesTheNewerWeekOpen) {
    Table("adjust", {Rec(56, {{2, "0002"}, {6, "20240801"}, {14, Money8(5)}, {41, "O"}})});
    Table("customer", {Customer("0002", "A. ADAMS",
                                {{363, shared::PadLeft("15.00", 10)},
                                 {381, Money8(6)},
                                 {389, Money8(4)},
                                 {437, Money8(5)}})});
    FirmBank();
    Run([&](DirectDeb& f) {
        List(f, "01092024");
        ASSERT_EQ(f.List1.ListCount(), 1);
        d.type(f.Text1[0], "08092024");
        d.answer(vbYes, kQuestion);
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command1);
        OpenWeeks();
    });
    const std::vector<std::string> pays = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0], " 000220240913    9.002      1D      ");
    EXPECT_EQ(
        DbfRecords(dir() + "payinv.dbf"),
        (std::vector<std::string>{" 000220240804      1    5.00", " 000220240901      1    4.00"}));
    EXPECT_EQ(open_, (std::vector<std::string>{"2024-09-08          6.00      0.00"}));
    EXPECT_EQ(Buckets(DbfRecords(dir() + "customer.dbf")[0]),
              "0.00 6.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 ");
}

// A list at 1 September after what another program saved since (a credit, a payment of the newer
// week, a part payment of the older one): each debit is the balance at the date less the
// payments and credits after it, save what paid the newer week, the messages naming the customer
// and why; the Payments screen then offers exactly the balance. On one PC (saved before the list)
// and on two (saved while the run waits at its lock, the list made for the control's debit: a
// debit no longer as listed is refused and listed again): the same tables either way.
TEST_F(TwoOpenWeeks, ADebitIsTheBalanceAtTheDateLessThePaymentsAndCreditsOfItsAccounts) {
    FirmBank();
    for (const fixture::AfterTheDate& c : fixture::AfterTheDateCases("0002")) {
        std::map<std::string, std::vector<std::string>> tables[2];
        for (const bool twoPcs : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (twoPcs ? " on two PCs" : " on one PC"));
            std::filesystem::remove_all(dir() + "private");
            Remove("number.dat");
            Table("invprod", c.lines);
            Table("payinv");
            Table("adjust");
            Table("cpayment");
            Table("summary");
            Table("customer",
                  {Customer("0002", "A. ADAMS", {{363, shared::PadLeft(c.balance, 10)}})});
            if (!twoPcs) fixture::SavedOnOtherPc(clock_, dir(), c.saved);
            const std::string named = fixture::AfterTheDateLine(c, "0002");
            const std::string less = c.charge > 0 ? named : "";
            Run([&](DirectDeb& f) {
                d.type(f.Text1[0], "01092024");
                d.answer(vbOK, "Operation complete!" + (twoPcs ? std::string() : named));
                d.click(f.Command3);
                const bool changed = twoPcs && c.charge != 4.00;
                if (twoPcs) {
                    shared::UpdateLock other(dir());
                    d.atDoEvents(1, [&] {
                        fixture::SavedOnOtherPc(clock_, dir(), c.saved);
                        other.Release();
                    });
                    d.answer(vbYes, kQuestion);
                    if (changed)
                        d.answer(vbOK, shared::ChangedMeanwhileText(
                                           "the account of customer 0002 listed for debit at "
                                           "01-09-2024") +
                                           named);
                    else
                        d.answer(vbOK, "Operation complete!" + less);
                    d.click(f.Command1);
                }
                if (c.charge == 0) {
                    EXPECT_EQ(f.List1.ListCount(), 0);
                    d.answer(vbOK, "No accounts in Debit List!");
                    d.click(f.Command1);
                } else if (!twoPcs || changed) {
                    ASSERT_EQ(f.List1.ListCount(), 1);
                    EXPECT_EQ(f.List1.List(0).substr(50, 16),
                              shared::FormatMoney(c.charge, 11) + " 0002");
                    d.answer(vbYes, kQuestion);
                    d.answer(vbOK, "Operation complete!" + less);
                    d.click(f.Command1);
                }
                OpenWeeks();
            });
            tables[twoPcs] = fixture::AfterTheRun(dir(), c, open_);
            if (c.charge > 0)
                EXPECT_EQ(Get("private/CBA.ABA").substr(122, 30),
                          "1062-001987654321 13" + pellmar::AbaCents(c.charge));
            else
                EXPECT_FALSE(std::filesystem::exists(Private("CBA.ABA")));
        }
        EXPECT_EQ(tables[0], tables[1]) << c.what;
    }
}

// A debit customer listed by months (invoiced monthly, the firm listing such customers by months),
// listed at 4 August: the debit of its balance then pays July in full and August's first days in
// part, each payinv record dated its month's last day, as a typed payment with both months
// ticked would; the months the payment screen then offers add up to the balance.
class TwoMonths : public DirectDebit {
  protected:
    void SetUp() override {
        DirectDebit::SetUp();
        core().WeekRec.WeekDay1 = "2";  // weeks from Monday
        s().cfg.Config3.SetUnpaidMonthly("1");
        Table("product", {fixture::WeeksProduct()});
        Table("prdprice", {fixture::WeeksPrice()});
        Table("invprod", fixture::SalesOverTwoMonths("0002"));
        Table("adjust");
        Table("payinv");
        Table("customer",
              {Customer("0002", "A. ADAMS", {{274, "4"}, {363, shared::PadLeft("16.00", 10)}})});
        Table("creditor", {Bank("0002", "062001", "987654321", "A ADAMS")});
    }
    // The debit of the one listed customer at 4 August, confirmed; the open months after it.
    std::vector<std::string> DebitAtFourthOfAugust() {
        FirmBank();
        std::vector<std::string> open;
        Run([&](DirectDeb& f) {
            List(f, "04082024");
            ASSERT_EQ(f.List1.ListCount(), 1);
            d.answer(vbYes, kQuestion);
            d.answer(vbOK, "Operation complete!");
            d.click(f.Command1);
            open = fixture::OpenMonthsOfFirstCustomer(s(), dir());
        });
        return open;
    }
};

TEST_F(TwoMonths, ADebitPaysTheMonthsBegunByItsBalanceDate) {
    const std::vector<std::string> open = DebitAtFourthOfAugust();
    const std::vector<std::string> pays = DbfRecords(dir() + "cpayment.dbf");
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0], " 000220240913   10.002      1D      ");
    EXPECT_EQ(
        DbfRecords(dir() + "payinv.dbf"),
        (std::vector<std::string>{" 000220240731      1    6.00", " 000220240831      1    4.00"}));
    std::string paid;
    for (const std::string& l : DbfRecords(dir() + "invprod.dbf")) paid += l.substr(44, 1);
    EXPECT_EQ(paid, "110");
    EXPECT_EQ(open, (std::vector<std::string>{"2024-08-31         10.00      4.00"}));
    EXPECT_EQ(shared::Trim(DbfRecords(dir() + "customer.dbf")[0].substr(362, 10)), "6.00");
}

// The monthly customer's debit paid on another PC while its list was shown here: nothing is paid
// again, and the months stay as the one debit left them.
TEST_F(TwoMonths, ADebitPaidOnAnotherPcMeanwhileIsNotPaidAgain) {
    FirmBank();
    std::vector<std::string> open;
    Run([&](DirectDeb& f) {
        List(f, "04082024");
        ASSERT_EQ(f.List1.ListCount(), 1);
        DebitOnOtherPc("04082024");
        d.answer(vbYes, kQuestion);
        d.answer(vbYes, pellmar::ReplaceFileQuestion("bank", Private("CBA.ABA")));
        d.answer(vbOK, shared::ChangedMeanwhileText(
                           "the account of customer 0002 listed for debit at 04-08-2024") +
                           "\r\nCustomers already debited after the balance date, left out: 0002");
        d.click(f.Command1);
        open = fixture::OpenMonthsOfFirstCustomer(s(), dir());
    });
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf"),
              std::vector<std::string>{" 000220240913   10.002      1D      "});
    EXPECT_EQ(
        DbfRecords(dir() + "payinv.dbf"),
        (std::vector<std::string>{" 000220240731      1    6.00", " 000220240831      1    4.00"}));
    EXPECT_EQ(open, (std::vector<std::string>{"2024-08-31         10.00      4.00"}));
    EXPECT_EQ(shared::Trim(DbfRecords(dir() + "customer.dbf")[0].substr(362, 10)), "6.00");
}

// An account fee in June, a month without sales: the debit at 4 August pays it by a record of
// June's own beside July's and August's, never on a month that did not charge it.
TEST_F(TwoMonths, AFeeOfAMonthWithoutSalesIsDebitedOnItsOwnMonth) {
    Table("adjust", {Rec(56, {{2, "0002"}, {6, "20240615"}, {14, Money8(1)}, {41, "I"}})});
    Table("customer",
          {Customer("0002", "A. ADAMS", {{274, "4"}, {363, shared::PadLeft("17.00", 10)}})});
    const std::vector<std::string> open = DebitAtFourthOfAugust();
    EXPECT_EQ(DbfRecords(dir() + "cpayment.dbf"),
              std::vector<std::string>{" 000220240913   11.002      1D      "});
    EXPECT_EQ(
        DbfRecords(dir() + "payinv.dbf"),
        (std::vector<std::string>{" 000220240630      1    1.00", " 000220240731      1    6.00",
                                  " 000220240831      1    4.00"}));
    EXPECT_EQ(open, (std::vector<std::string>{"2024-08-31         10.00      4.00"}));
    EXPECT_EQ(shared::Trim(DbfRecords(dir() + "customer.dbf")[0].substr(362, 10)), "6.00");
}
