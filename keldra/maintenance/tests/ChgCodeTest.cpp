// Change Customer Code over a fixture folder holding all fourteen tables: every reference of the
// old code moves (records marked deleted only where the tag has no filter, discount lines only
// when active), the note file is renamed over the new code's; a table that cannot be written
// stops the run and leaves nothing of it; the refusals change nothing, also one found under the
// lock (the new code saved on another PC while the run waited).
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/maintenance/ChgCode.h"
#include "platform/forms/Constants.h"
#include "shared/records/tests/BadFiles.h"

namespace {

const std::string kAsk = "About to Change Codes!\rNo Other Users should be on system!\rProceed?";

// Tables whose tag skips records marked deleted, and those whose tag has none.
const char* const kFiltered[] = {"cpayment", "invprod", "adjust", "creditor", "credit", "weekend", "dateadd", "custdet"};
const char* const kUnfiltered[] = {"hhorder", "cmessage", "payinv", "corder"};

class ChgCodeTest : public MaintenanceFixture {
  protected:
    static std::string coded(const char* table, const std::string& code, bool deleted = false, int col = 2) {
        std::string r(static_cast<std::size_t>(shared::schema::findTable(table)->width), ' ');
        r.replace(static_cast<std::size_t>(col - 1), code.size(), code);
        if (deleted) r[0] = '*';
        return r;
    }
    void SetUp() override {
        MaintenanceFixture::SetUp();
        table("customer", {coded("customer", "0001"), coded("customer", "0002")});
        for (const char* t : kFiltered) table(t, {coded(t, "0001"), coded(t, "0002"), coded(t, "0001"), coded(t, "0001", true)});
        for (const char* t : kUnfiltered) table(t, {coded(t, "0001"), coded(t, "0002"), coded(t, "0001"), coded(t, "0001", true)});
        table("discount", {coded("discount", "10001"), coded("discount", "D0001"), coded("discount", "10002"),
                           coded("discount", "10001", true)});
    }
    void change(const std::string& from, const std::string& to, const std::vector<std::pair<int, std::string>>& answers,
                std::string* status = nullptr) {
        d.onModal<keldra::ChgCode>("ChgCode", [&](keldra::ChgCode& f) {
            d.type(f.Text1[0], from);
            d.type(f.Text1[1], to);
            d.focus(f.Command1);
            if (status) {
                EXPECT_EQ(f.Text1[0].Text(), shared::PadCode(from, 4));
            }
            for (const auto& [a, p] : answers) d.answer(a, p);
            d.click(f.Command1);
            if (status) *status = f.Label1[3].Caption();
            d.click(f.Command2);
        });
        keldra::ChgCode f(st);
        f.Show(forms::vbModal);
    }
    std::vector<std::string> codes(const char* table, int col = 2) {
        std::vector<std::string> out;
        for (const std::string& r : records(table)) out.push_back(r.substr(static_cast<std::size_t>(col - 1), 4));
        return out;
    }
    using V = std::vector<std::string>;
};

TEST_F(ChgCodeTest, EveryReferenceMovesAndTheNoteFileIsRenamedOverTheNewOne) {
    put(base_ / "data" / "0001.txt", "old customer's note");
    put(base_ / "data" / "009A.txt", "stale note");
    std::string status;
    change("1", "9a", {{forms::vbYes, kAsk}}, &status);
    EXPECT_EQ(status, "Code 0001 to 009A completed.");
    EXPECT_EQ(codes("customer"), (V{"009A", "0002"}));
    for (const char* t : kFiltered) EXPECT_EQ(codes(t), (V{"009A", "0002", "009A", "0001"})) << t;
    for (const char* t : kUnfiltered) EXPECT_EQ(codes(t), (V{"009A", "0002", "009A", "009A"})) << t;
    EXPECT_EQ(codes("discount", 3), (V{"009A", "0001", "0002", "009A"}));
    EXPECT_FALSE(std::filesystem::exists(base_ / "data" / "0001.txt"));
    EXPECT_EQ(get(base_ / "data" / "009A.txt"), "old customer's note");
    EXPECT_EQ(d.messages().size(), 1u);
}

TEST_F(ChgCodeTest, WithoutDateaddAndCustdetTheChangeRunsOverTheRest) {
    std::filesystem::remove(base_ / "data" / "dateadd.dbf");
    std::filesystem::remove(base_ / "data" / "custdet.dbf");
    std::string status;
    change("0001", "0007", {{forms::vbYes, kAsk}}, &status);
    EXPECT_EQ(status, "Code 0001 to 0007 completed.");
    EXPECT_EQ(codes("weekend"), (V{"0007", "0002", "0007", "0001"}));
}

// A table that cannot be written stops the run, tells which, and leaves nothing of it: the
// tables before it keep the old code too; run again, the change goes through.
TEST_F(ChgCodeTest, ATableThatCannotBeWrittenStopsTheRunAndLeavesNothingOfIt) {
    {
        FailFirstChange fail("payinv.");
        change("0001", "0007", {{forms::vbYes, kAsk}, {forms::vbOK, "Could not write payinv! Run again to finish."}});
    }
    EXPECT_EQ(codes("customer"), (V{"0001", "0002"}));
    EXPECT_EQ(codes("cpayment"), (V{"0001", "0002", "0001", "0001"}));
    EXPECT_EQ(codes("payinv"), (V{"0001", "0002", "0001", "0001"}));
    std::string status;
    change("0001", "0007", {{forms::vbYes, kAsk}}, &status);
    EXPECT_EQ(status, "Code 0001 to 0007 completed.");
    EXPECT_EQ(codes("payinv"), (V{"0007", "0002", "0007", "0007"}));
}

// The note moves as a write of the save: a save that does not stand leaves it under the old
// code with the records, and nothing under the new one.
TEST_F(ChgCodeTest, ASavePutBackLeavesTheNoteUnderTheOldCode) {
    put(base_ / "data" / "0001.txt", "old customer's note");
    {
        FailFirstChange fail("0001.txt");
        change("0001", "0007",
               {{forms::vbYes, kAsk}, {forms::vbOK, "Could not rename the note file 0001.txt!"}});
    }
    EXPECT_EQ(codes("customer"), (V{"0001", "0002"}));
    EXPECT_EQ(get(base_ / "data" / "0001.txt"), "old customer's note");
    EXPECT_FALSE(std::filesystem::exists(base_ / "data" / "0007.txt"));
}

// A customer of the new code saved on another PC while the run waited for the update lock: the
// run changes nothing and says the code exists, so no code is held by two customers.
TEST_F(ChgCodeTest, ACodeSavedOnAnotherPcWhileTheRunWaitsIsNotTakenAgain) {
    shared::UpdateLock other(dataDir());
    ASSERT_TRUE(other.Held());
    savedWhileTheRunWaits(other, "customer", "CODE", coded("customer", "0009"), kAsk);
    change("0001", "0009", {{forms::vbYes, kAsk}, {forms::vbOK, "Code Already exists!"}});
    EXPECT_EQ(codes("customer"), (V{"0001", "0002", "0009"}));
    for (const char* t : kFiltered) EXPECT_EQ(codes(t), (V{"0001", "0002", "0001", "0001"})) << t;
    EXPECT_EQ(codes("discount", 3), (V{"0001", "0001", "0002", "0001"}));
}

TEST_F(ChgCodeTest, RefusalsChangeNothing) {
    put(base_ / "data" / "0001.txt", "note");
    const auto before = tableBytes();
    change("0003", "0000", {{forms::vbOK, "Invalid Code!"}});  // the last failing check shows
    change("0003", "0004", {{forms::vbOK, "Customer Code not present!"}});
    change("0001", "0001", {{forms::vbOK, "Code Already exists!"}});
    change("0001", "0002", {{forms::vbOK, "Code Already exists!"}});
    change("0001", "..\\a", {{forms::vbOK, "Invalid Code!"}});
    change("0001", "a/b", {{forms::vbOK, "Invalid Code!"}});
    change("0001", "0009", {{forms::vbNo, kAsk}, {forms::vbOK, "User Terminated!"}});
    EXPECT_EQ(tableBytes(), before);
    EXPECT_TRUE(std::filesystem::exists(base_ / "data" / "0001.txt"));
    EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
}

// A note file of either code that the save could not move (a pipe, a folder, a link, a sparse
// file of 10 GB, the stale one of the new code as well as the customer's own) is refused by
// name before the save begins: no question, no table changed, the note left as it is, no
// memory taken for its pages.
TEST_F(ChgCodeTest, ANoteFileThatCannotBeMovedIsRefusedByNameBeforeTheSave) {
    const auto before = tableBytes();
    for (const char* code : {"0001", "0007"})
        for (const auto& bad : fixture::BadKinds()) {
            const std::string path = (base_ / "data" / (std::string(code) + ".txt")).string();
            fixture::Plant(path, bad, "note");
            change("0001", "0007",
                   {{forms::vbOK, "The file " + path + " cannot be read (" + bad.why +
                                      ").  The code was not changed."}});
            EXPECT_EQ(tableBytes(), before) << code << " " << bad.what;
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)))
                << bad.what;
            fixture::Unplant(path);
        }
    EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
}

}  // namespace
