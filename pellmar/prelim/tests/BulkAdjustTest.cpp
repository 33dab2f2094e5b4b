// The drop sequence and pick order bulk adjusts through the test driver: listing, editing,
// refreshing, writing back under the lock (only the listed day's block; only stocked products),
// what another PC saved meanwhile kept, the messages, and report 83 byte for byte.
#include <functional>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/prelim/DropSeq.h"
#include "pellmar/prelim/ProdPickLst.h"
#include "platform/xbase/Calls.h"
#include "shared/records/LoadStamp.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;

// A customer with the day blocks given (day, round + drop), "1" when suspended.
std::string Customer(const std::string& code, const std::string& name,
                     std::initializer_list<std::pair<int, std::string>> blocks,
                     const std::string& suspended = "0") {
    std::string r = Rec(cu::kWidth, {{cu::CODE.col, code}, {cu::NAME.col, name}});
    shared::PutField(r, cu::SUSPENDED, suspended);
    for (const auto& [d, block] : blocks) shared::PutField(r, cu::ROUND(d), block);
    return r;
}

std::string Product(const std::string& code, const std::string& desc, const std::string& flags,
                    const std::string& discontinued, const std::string& pick) {
    std::string r = Rec(pr::kWidth, {{pr::CODE.col, code}, {pr::DESCRIPTN.col, desc}});
    shared::PutField(r, pr::PRODFLAGS, flags);
    shared::PutField(r, pr::DISCONTIN, discontinued);
    shared::PutField(r, pr::PICKORDER, pick);
    return r;
}

class BulkAdjust : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        const char* days[] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        Seed();
    }
    void Seed() {
        Table("customer",
              {Customer("0001", "A. BROWN", {{1, " 1  99"}, {2, " 1  10"}, {3, " 1  10"}}),
               Customer("0002", "C. DAVIS", {{2, " 1  20"}, {3, " 1  20"}}),
               Customer("0003", "E. EVANS", {{2, " 1  30"}}),
               Customer("0004", "K. LEE", {{2, " 1  15"}}, "1"),
               Customer("0005", "P. MARTIN", {{2, " 2  10"}})});
        Table("product", {Product("0001", "FULL CREAM MILK 1L", "1", "0", "0030"),
                          Product("0002", "LITE MILK 1L", "5", "0", "0010"),
                          Product("0003", "SKIM MILK 2L", "1", "0", "0010"),
                          Product("0004", "DELIVERY FEE", "2", "0", "0005"),
                          Product("0005", "BREAD ROLLS", "1", "1", "0001")});
    }
    // The stored record of a code in a table (slot 20, closed again).
    std::string Stored(const std::string& table, const std::string& code) {
        shared::OpenTable(core(), table, 20, "CODE", 20, shared::OpenChecks::None);
        shared::SeekRecord(core(), code, 20);
        const std::string r = core().RecStr;
        xb::d4close(core().DbHandle[20]);
        core().DbHandle[20] = nullptr;
        core().IndexHandle[20] = nullptr;
        core().TagHandle[20] = nullptr;
        return r;
    }
    std::string Block(const std::string& code, int d) {
        return shared::FieldAt(Stored("customer", code), cu::ROUND(d));
    }
    // Another user's save of a stored record (slot 20, closed again): change makes it over.
    void ChangeStored(const std::string& table, const std::string& code,
                      const std::function<void(std::string&)>& change) {
        shared::OpenTable(core(), table, 20, "CODE", 20, shared::OpenChecks::None);
        shared::SeekRecord(core(), code, 20);
        change(core().RecStr);
        shared::WriteRecord(core(), 20,
                            static_cast<std::int32_t>(xb::d4recNoLow(core().DbHandle[20])));
        xb::d4close(core().DbHandle[20]);
        core().DbHandle[20] = nullptr;
        core().IndexHandle[20] = nullptr;
        core().TagHandle[20] = nullptr;
    }
    void ChangeStored(const std::string& table, const std::string& code, shared::schema::Col col,
                      const std::string& value) {
        ChangeStored(table, code, [&](std::string& r) { shared::PutField(r, col, value); });
    }
    // Marks the customer deleted, as another user's delete leaves it.
    void DeleteCustomer(const std::string& code) {
        ChangeStored("customer", code, [](std::string& r) { r[0] = '*'; });
    }
    void ListTuesdayRoundOne(pellmar::DropSeq& f) {
        d.type(f.Text1[0], "1");
        d.press(vbKeyReturn);
        d.select(f.Combo1, 1);
        d.click(f.Command2);
    }
    template <class F, class Play>
    void Run(const char* name, Play play) {
        d.onModal<F>(name, [&](F& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        F form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
};

const std::string kBrown = "0001 " + shared::PadRight("A. BROWN", 25);
const std::string kDavis = "0002 " + shared::PadRight("C. DAVIS", 25);
const std::string kEvans = "0003 " + shared::PadRight("E. EVANS", 25);

TEST_F(BulkAdjust, DropSeqListsEditsRefreshesAndWritesTheDay) {
    Run<pellmar::DropSeq>("DropSeq", [&](pellmar::DropSeq& f) {
        EXPECT_EQ(f.Combo1.ListCount(), 7);
        EXPECT_EQ(f.Combo1.Text(), "Mon");
        ListTuesdayRoundOne(f);
        EXPECT_EQ(f.Text1[0].Text(), " 1");
        // The suspended K. LEE and P. MARTIN of round 2 are not listed.
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0), "  10  " + kBrown);
        EXPECT_EQ(f.List1.List(2), "  30  " + kEvans);
        EXPECT_EQ(f.Label1[6].Caption(), "3  customers");
        EXPECT_EQ(f.List1.ListIndex(), 0);
        EXPECT_EQ(f.Text1[1].Text(), "  10");
        EXPECT_EQ(f.Label1[3].Caption(), kBrown);
        EXPECT_EQ(f.ActiveControl(), &f.List1);
        // Enter on the list goes to the drop box; the typed position stays in place until the
        // list is refreshed, and the next line is shown.
        d.press(vbKeyReturn);
        d.type(f.Text1[1], "25");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.List(0), "  25  " + kBrown);
        EXPECT_EQ(f.List1.ListIndex(), 1);
        EXPECT_EQ(f.Text1[1].Text(), "  20");
        d.press(vbKeyReturn);
        d.type(f.Text1[1], "5");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.List(1), "   5  " + kDavis);
        d.click(f.Command4);
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0), "   5  " + kDavis);
        EXPECT_EQ(f.List1.List(1), "  25  " + kBrown);
        EXPECT_EQ(f.List1.List(2), "  30  " + kEvans);
        d.click(f.Command4);  // again: the work list does not double the lines
        EXPECT_EQ(f.List1.ListCount(), 3);
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.Text1[1].Text(), "");
    });
    EXPECT_EQ(Block("0001", 2), " 1  25");
    EXPECT_EQ(Block("0002", 2), " 1   5");
    EXPECT_EQ(Block("0003", 2), " 1  30");
    // The other days and the customers not listed keep their blocks.
    EXPECT_EQ(Block("0001", 1), " 1  99");
    EXPECT_EQ(Block("0001", 3), " 1  10");
    EXPECT_EQ(Block("0002", 3), " 1  20");
    EXPECT_EQ(Block("0004", 2), " 1  15");
    EXPECT_EQ(Block("0005", 2), " 2  10");
    EXPECT_EQ(core().DbHandle[1], nullptr);  // the form closed its table
}

// The day box changed after listing: the list is written into the day it was listed for only
// when the user says so; Enter at the question (its default, No) and No write nothing.
TEST_F(BulkAdjust, DropSeqWritesOnlyTheListedDay) {
    const std::string before = Get("customer.dbf");
    Run<pellmar::DropSeq>("DropSeq", [&](pellmar::DropSeq& f) {
        ListTuesdayRoundOne(f);
        d.type(f.Text1[1], "40");
        d.press(vbKeyReturn);
        d.select(f.Combo1, 2);  // Wed
        d.answerEnter(
            "The list holds the drop positions of Tue, not of Wed.  Write them into Tue?");
        d.click(f.Command1);
        EXPECT_EQ(d.messages().back().answer, vbNo);
        EXPECT_EQ(Get("customer.dbf"), before);
        d.answer(vbNo,
                 "The list holds the drop positions of Tue, not of Wed.  Write them into Tue?");
        d.click(f.Command1);
        EXPECT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(Get("customer.dbf"), before);
        d.answer(vbYes,
                 "The list holds the drop positions of Tue, not of Wed.  Write them into Tue?");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Block("0001", 2), " 1  40");
    EXPECT_EQ(Block("0001", 3), " 1  10");
    EXPECT_EQ(Block("0002", 3), " 1  20");
}

// A round that reads as 0 is refused by both buttons; a round changed after listing moves the
// listed customers to it on that day; a customer deleted meanwhile is passed over; an empty list
// writes nothing and still completes.
TEST_F(BulkAdjust, DropSeqRoundChecksRoundChangeAndDeletedCustomer) {
    Run<pellmar::DropSeq>("DropSeq", [&](pellmar::DropSeq& f) {
        d.answer(vbOK, "Must specify a round!");
        d.click(f.Command2);
        d.answer(vbOK, "Must Specify a round number!");
        d.click(f.Command1);
        d.type(f.Text1[0], "7");
        d.press(vbKeyReturn);
        d.click(f.Command2);
        EXPECT_EQ(f.Label1[6].Caption(), "0  customers");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);

        d.type(f.Text1[0], "1");
        d.press(vbKeyReturn);
        d.select(f.Combo1, 1);
        d.click(f.Command2);
        ASSERT_EQ(f.List1.ListCount(), 3);
        DeleteCustomer("0003");
        d.type(f.Text1[0], "4");
        d.press(vbKeyReturn);
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Block("0001", 2), " 4  10");
    EXPECT_EQ(Block("0002", 2), " 4  20");
    EXPECT_EQ(Block("0001", 1), " 1  99");
    const std::string dbf = Get("customer.dbf");
    EXPECT_NE(dbf.find("*0003" + shared::PadRight("E. EVANS", 25) + std::string(6, ' ') + " 1  30"),
              std::string::npos);
}

// Typed pick orders print in report 83 before they are written back; "&Update" writes every
// listed product and lists them again in the new order; products not stocked are left alone.
TEST_F(BulkAdjust, ProdPickLstReportThenUpdate) {
    const std::string feeBefore = Stored("product", "0004");
    const std::string rollsBefore = Stored("product", "0005");
    Run<pellmar::ProdPickLst>("ProdPickLst", [&](pellmar::ProdPickLst& f) {
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0), "0010  0002  " + shared::PadRight("LITE MILK 1L", 25));
        EXPECT_EQ(f.List1.List(1), "0010  0003  " + shared::PadRight("SKIM MILK 2L", 25));
        EXPECT_EQ(f.List1.List(2), "0030  0001  " + shared::PadRight("FULL CREAM MILK 1L", 25));
        d.select(f.List1, 1);
        EXPECT_EQ(f.Text1[1].Text(), "0010");
        EXPECT_EQ(f.Label1[3].Caption(), "0003  " + shared::PadRight("SKIM MILK 2L", 25));
        d.press(vbKeyDelete);  // the whole text was selected
        EXPECT_EQ(f.Text1[1].Text(), "");
        d.press(vbKeyReturn);  // a blank box gives 0000; on to the next line, its text selected
        EXPECT_EQ(f.List1.List(1), "0000  0003  " + shared::PadRight("SKIM MILK 2L", 25));
        EXPECT_EQ(f.List1.ListIndex(), 2);
        EXPECT_EQ(f.Text1[1].SelLength(), 4);
        d.type(f.Text1[1], "12345");  // four characters at most
        EXPECT_EQ(f.Text1[1].Text(), "1234");
        d.press(vbKeyBack);
        d.press(vbKeyBack);
        d.press(vbKeyBack);
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.List(2), "0001  0001  " + shared::PadRight("FULL CREAM MILK 1L", 25));
        d.click(f.Command4);
        EXPECT_EQ(f.ActiveControl(), &f.Command5);
        EXPECT_EQ(shared::FieldAt(Stored("product", "0001"), pr::PICKORDER), "0030");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command1);
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0), "0000  0003  " + shared::PadRight("SKIM MILK 2L", 25));
        EXPECT_EQ(f.List1.List(1), "0001  0001  " + shared::PadRight("FULL CREAM MILK 1L", 25));
        EXPECT_EQ(f.Text1[1].Text(), "");
    });
    EXPECT_EQ(Get("report83AB.fil"),
              "10 50  2 4  8 4 1425\r\n Pick Order Report .\r\n# 1\r\n"
              " PkOr  Code  Product              \r\n"
              " 0010  0002  LITE MILK 1L             \r\n"
              " 0000  0003  SKIM MILK 2L             \r\n"
              " 0001  0001  FULL CREAM MILK 1L       \r\n");
    EXPECT_TRUE(Exists("report83AB.idx"));
    EXPECT_EQ(shared::FieldAt(Stored("product", "0001"), pr::PICKORDER), "0001");
    EXPECT_EQ(shared::FieldAt(Stored("product", "0003"), pr::PICKORDER), "0000");
    EXPECT_EQ(Stored("product", "0004"), feeBefore);
    EXPECT_EQ(Stored("product", "0005"), rollsBefore);
}

// A report 83 held by another writer of the same user: "Report is in use!" and the file is left.
TEST_F(BulkAdjust, ProdPickLstReportInUse) {
    pellmar::State other(clock_, rt_);
    other.core.DataDir = dir();
    other.UserName = "AB";
    shared::ReportEnv env = other.MakeReportEnv();
    ASSERT_EQ(shared::OpenReportFile(env, 83), 0);
    Run<pellmar::ProdPickLst>("ProdPickLst", [&](pellmar::ProdPickLst& f) {
        d.answer(vbOK, "Report is in use!");
        d.click(f.Command4);
        EXPECT_EQ(s().Busy, 0);
    });
    other.core.Files.close(1);
}

// While the list is open another PC moves A. BROWN on Tuesday and renames C. DAVIS. An update
// of E. EVANS alone keeps both; an update that moved A. BROWN too writes nothing, says so and
// lists the day as stored.
TEST_F(BulkAdjust, DropSeqKeepsWhatAnotherPcSavedMeanwhile) {
    for (bool clash : {false, true}) {
        SCOPED_TRACE(clash ? "A. BROWN moved on both" : "different customers");
        Seed();
        Run<pellmar::DropSeq>("DropSeq", [&](pellmar::DropSeq& f) {
            ListTuesdayRoundOne(f);
            for (int line : clash ? std::vector<int>{0, 2} : std::vector<int>{2}) {
                d.select(f.List1, line);
                d.type(f.Text1[1], "35");
                d.press(vbKeyReturn);
            }
            ChangeStored("customer", "0001", cu::ROUND(2), " 1  12");
            ChangeStored("customer", "0002", cu::NAME, "C. DAVIES");
            if (clash)
                d.answer(vbOK,
                         shared::ChangedMeanwhileText("the drop positions of round 1 on Tue"));
            else
                d.answer(vbOK, "Operation Complete!");
            d.click(f.Command1);
            if (clash) {
                ASSERT_EQ(f.List1.ListCount(), 3);
                EXPECT_EQ(f.List1.List(0), "  12  " + kBrown);
            }
        });
        EXPECT_EQ(Block("0001", 2), " 1  12");
        EXPECT_EQ(Block("0002", 2), " 1  20");
        EXPECT_EQ(shared::RTrim(shared::FieldAt(Stored("customer", "0002"), cu::NAME)),
                  "C. DAVIES");
        EXPECT_EQ(Block("0003", 2), clash ? " 1  30" : " 1  35");
    }
}

// The same for the pick orders: another PC's pick order of FULL CREAM MILK is kept beside the
// user's of LITE MILK; both setting FULL CREAM MILK's writes nothing.
TEST_F(BulkAdjust, ProdPickLstKeepsWhatAnotherPcSavedMeanwhile) {
    for (bool clash : {false, true}) {
        SCOPED_TRACE(clash ? "FULL CREAM MILK on both" : "different products");
        Seed();
        Run<pellmar::ProdPickLst>("ProdPickLst", [&](pellmar::ProdPickLst& f) {
            for (int line : clash ? std::vector<int>{0, 2} : std::vector<int>{0}) {
                d.select(f.List1, line);
                d.type(f.Text1[1], "0020");
                d.press(vbKeyReturn);
            }
            ChangeStored("product", "0001", pr::PICKORDER, "0040");
            if (clash)
                d.answer(vbOK, shared::ChangedMeanwhileText("the pick orders"));
            else
                d.answer(vbOK, "Operation Complete!");
            d.click(f.Command1);
            ASSERT_EQ(f.List1.ListCount(), 3);
            EXPECT_EQ(f.List1.List(2), "0040  0001  " + shared::PadRight("FULL CREAM MILK 1L", 25));
        });
        EXPECT_EQ(shared::FieldAt(Stored("product", "0001"), pr::PICKORDER), "0040");
        EXPECT_EQ(shared::FieldAt(Stored("product", "0002"), pr::PICKORDER),
                  clash ? "0010" : "0020");
    }
}

}  // namespace
