// The customer data export through the test driver over a small folder: the files byte for
// byte (TAB-separated, fixed length), the days and credit-limit restrictions, the refusals, a
// file that cannot be created and the kept folder.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/Export.h"
#include "shared/forms/CustSearchList.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;
using pellmar::Export;

namespace {

// A customer with its balance and the buckets given by number.
std::string Customer(const std::string& code, const std::string& name, const std::string& period,
                     std::initializer_list<std::pair<int, double>> buckets) {
    std::string r = Rec(444, {{2, code}, {6, name}, {31, " 1"}, {223, "5550 1234"}, {274, period}});
    double balance = 0;
    for (const auto& [k, v] : buckets) {
        shared::PutField(r, 373 + 8 * (k - 1), 8, shared::FormatMoney(v, 8));
        balance += v;
    }
    shared::PutField(r, 363, 10, shared::FormatMoney(balance, 10));
    return r;
}

class CustomerExport : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 2;
        Table("customer",
              {Customer("0001", "ALPHA", "1", {{1, 40}, {4, 60}}),
               Customer("0002", "BETA", "9", {{1, 50}}), Customer("0003", "GAMMA", "1", {{9, 500}}),
               Customer("0004", "DELTA", "1", {{5, 20}}),
               Customer("0005", "EPSILON", "1", {{6, -30}})});
        Table("creditor",
              {Rec(460, {{2, "0001"}, {343, "  1000"}}), Rec(460, {{2, "0002"}, {343, "    50"}}),
               Rec(460, {{2, "0003"}, {343, "   300"}}), Rec(460, {{2, "0004"}, {343, "     0"}}),
               Rec(460, {{2, "0005"}, {343, "   100"}})});
        shared::LoadCustSearch(core(), s().CustSrchList, s().CustSrchCount, 1,
                               shared::OpenChecks::None);
        const std::string kept = shared::PadRight("C:", 20) + shared::PadRight(dir(), 108);
        Put("config2.dat", std::string(16 * 128, ' ') + kept);
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<Export>("Export", [&](Export& f) {
            play(f);
            d.click(f.Command2);
        });
        Export f(s());
        f.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
};

TEST_F(CustomerExport, TabSeparatedAmountsOwingPastTheDays) {
    d.answer(vbOK, "File created ok!");
    Run([&](Export& f) {
        EXPECT_EQ(f.Combo3.Text(), " 21");
        EXPECT_EQ(f.Combo3.ListCount(), 10);
        EXPECT_EQ(f.Combo3.List(9), " 63");
        EXPECT_EQ(f.Combo2.List(0), "   All Schedules");
        EXPECT_TRUE(f.Option2[1].Value());
        EXPECT_EQ(f.Text1[1].Text(), "Export.doc");
        EXPECT_EQ(f.List1.ListCount(), 5);
        d.select(f.List2, 6);
        d.click(f.Command1);
    });
    // 0002 owes only in the current week; credit balances are exported too.
    EXPECT_EQ(Get("Export.doc"),
              "Amount\t\r\n     60.00\t\r\n    500.00\t\r\n     20.00\t\r\n    -30.00\t\r\n");
    EXPECT_EQ(s().Busy, 0);
}

TEST_F(CustomerExport, FixedLengthAtOrOverTheCreditLimit) {
    d.answer(vbOK, "File created ok!");
    Run([&](Export& f) {
        d.click(f.Option1[1]);
        d.click(f.Option2[0]);
        d.select(f.List2, 0);
        d.select(f.List2, 5);
        d.click(f.Command1);
    });
    const std::string head = "Code  Telephone     ";
    EXPECT_EQ(Get("Export.doc"), head + "\r\n0002  5550 1234     \r\n0003  5550 1234     \r\n" +
                                     "0004  5550 1234     \r\n");
}

TEST_F(CustomerExport, RefusalsAndAFileThatCannotBeCreated) {
    d.answer(vbOK, "Must Enter a filename!");
    d.answer(vbOK, "No fields selected!");
    const std::string gone = dir() + "gone", piped = dir() + "piped";
    // A pipe under the name is not opened (nothing waits) and stays as it is.
    std::filesystem::create_directories(piped);
    ASSERT_EQ(::mkfifo((piped + "/Export.doc").c_str(), 0666), 0);
    d.answer(vbOK, "Cannot create " + gone + "\\Export.doc");
    d.answer(vbOK, "Cannot create " + piped + "\\Export.doc");
    d.answer(vbOK, "No Authorisation!");
    Run([&](Export& f) {
        f.Text1[1].setText("  ");
        d.click(f.Command1);
        f.Text1[1].setText("Export.doc");
        d.click(f.Command1);
        d.select(f.List2, 1);
        f.Dir1.setPath(gone);
        d.click(f.Command1);
        EXPECT_EQ(s().Busy, 0);
        f.Dir1.setPath(piped);
        ::alarm(60);  // a guard: an open that waits ends the test binary
        d.click(f.Command1);
        ::alarm(0);
        EXPECT_EQ(s().Busy, 0);
        f.Dir1.setPath(dir());
        s().UserLevel = 3;
        d.click(f.Command1);
        f.Dir1.setPath(gone);
    });
    EXPECT_FALSE(Exists("Export.doc"));
    EXPECT_TRUE(std::filesystem::is_fifo(piped + "/Export.doc"));
    // The folder is kept when the screen closes (the screen closed: Busy was cleared).
    EXPECT_EQ(Get("config2.dat").substr(16 * 128),
              shared::PadRight("c:", 20) + shared::PadRight(gone, 108));
}

}  // namespace
