// Report 117 of the date added report form on a small folder: the default choices, the type and
// round filters, the dates on the edges, and the count.
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/reports/DateAdd.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace da = shared::schema::dateadd;

std::string Cust(const char* code, const char* name, const char* type, const char* round) {
    return Rec(cu::kWidth, {{2, code}, {6, name}, {31, round}, {cu::CUSTTYPE.col, type}});
}
std::string Added(const char* code, const char* date) {
    return Rec(da::kWidth, {{2, code}, {6, date}});
}
// The type is passed as its number and name together, such as " 1 RETAIL": 2 characters, a blank
// and up to 20 of the name fill the 23 places. An empty string stands for a type without a name.
std::string Body(const char* date, const char* code, const char* name, const std::string& type,
                 const char* round) {
    return std::string(" ") + date + " " + code + " " + shared::PadRight(name, 25) + " " +
           shared::PadRight(type, 23) + " " + round + "\r\n";
}

const std::string kHead =
    " 9 78  210 13 4 1825 4423 68 2\r\n Date Added Report from 01-09-2024 to 10-09-2024.\r\n"
    "# 4 \r\n Date       Code Customer                  Group                   Rn\r\n";
const std::string kRule = "# 1" + std::string(100, '_') + "\r\n";

class DateAddTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        // Type names are stored in slots of 20 characters without separators, and the slot's
        // position gives the number: RETAIL is 1, WHOLESALE 2.
        Put("ctype.txt", shared::PadRight("RETAIL", 20) + shared::PadRight("WHOLESALE", 20));
        Table("customer",
              {Cust("0001", "A. BROWN", "1", " 1"), Cust("0002", "B. SMITH", "2", " 2"),
               Cust("0003", "C. DAVIS", " ", " 1"), Cust("0004", "D. JONES", "1", " 1"),
               Cust("0005", "E. EVANS", "3", "  "), Cust("0006", "F. KING", "1", " 1")});
        // 0001 and 0002 lie on the edges of the period and 0004 one day after it. F. KING (0006)
        // has no record here, so she or he cannot appear in any report although type and round
        // would fit.
        Table("dateadd",
              {Added("0001", "20240901"), Added("0002", "20240910"), Added("0003", "20240905"),
               Added("0004", "20240911"), Added("0005", "20240905")});
    }
    // The report file after a run with the list entries given toggled.
    std::string Report(std::initializer_list<int> types, std::initializer_list<int> rounds) {
        d.onModal<pellmar::DateAdd>("DateAdd", [&](pellmar::DateAdd& f) {
            // Entry 0 stands for all, followed by the two types of ctype.txt. The round list works
            // the same way, so that a round's number is also its index.
            EXPECT_EQ(f.List1.ListCount(), 3);
            EXPECT_EQ(f.List2.ListCount(), 100);
            EXPECT_EQ(f.List2.List(5), "R: 5");
            EXPECT_TRUE(f.List1.Selected(0));
            EXPECT_TRUE(f.List2.Selected(0));
            d.type(f.Text1[0], "01092024");
            d.press(vbKeyReturn);
            d.type(f.Text1[1], "10092024");
            d.press(vbKeyReturn);
            // Selecting toggles an entry, and entry 0 starts out on. {0, 1} therefore turns "all"
            // off and type 1 on, while {1} alone would leave "all" in force.
            for (int i : types) d.select(f.List1, i);
            for (int i : rounds) d.select(f.List2, i);
            d.click(f.Command1);
            EXPECT_TRUE(f.Command2.hasFocus());
            d.click(f.Command3);
        });
        pellmar::DateAdd form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
        return Get("report117AB.fil");
    }
};

// Lines come out from 0001 to 0005, not by date: the 10th stands before the 5th.
TEST_F(DateAddTest, EveryCustomerAddedInThePeriodByDefault) {
    // The blank type and type 3, which ctype.txt does not have, show blanks.
    EXPECT_EQ(Report({}, {}), kHead + Body("01-09-2024", "0001", "A. BROWN", " 1 RETAIL", " 1") +
                                  Body("10-09-2024", "0002", "B. SMITH", " 2 WHOLESALE", " 2") +
                                  Body("05-09-2024", "0003", "C. DAVIS", "", " 1") +
                                  Body("05-09-2024", "0005", "E. EVANS", "", "  ") + kRule +
                                  "# 1Number =4\r\n");
}

// An empty choice means different things in the two lists: with no type chosen the type is not
// looked at, but with no round chosen nobody is listed. In the type 1 case, 0004 fits as well but
// was added on the 11th, so the count is 1.
TEST_F(DateAddTest, TheTypeAndRoundFilters) {
    // Type 1 alone: the blank type is left out.
    EXPECT_EQ(Report({0, 1}, {}), kHead +
                                      Body("01-09-2024", "0001", "A. BROWN", " 1 RETAIL", " 1") +
                                      kRule + "# 1Number =1\r\n");
    // No type chosen: every type; round 2 alone.
    EXPECT_EQ(Report({0}, {0, 2}),
              kHead + Body("10-09-2024", "0002", "B. SMITH", " 2 WHOLESALE", " 2") + kRule +
                  "# 1Number =1\r\n");
    // "All Rounds" with round 2 counts all rounds.
    EXPECT_NE(Report({}, {2}).find("# 1Number =4\r\n"), std::string::npos);
    // No round chosen: nobody.
    EXPECT_EQ(Report({}, {0}), kHead + kRule + "# 1Number =0\r\n");
}

TEST_F(DateAddTest, NoDateIsRefused) {
    // Written out instead of calling Report, which always types both dates.
    d.onModal<pellmar::DateAdd>("DateAdd", [&](pellmar::DateAdd& f) {
        d.answer(vbOK, "Need Date!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    pellmar::DateAdd form(s());
    form.Show(vbModal);
    EXPECT_FALSE(Exists("report117AB.fil"));
}

}  // namespace
