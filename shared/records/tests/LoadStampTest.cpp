// Load stamps on a small table: a record changed or deleted is seen by stamping it again; the merge keeps another PC's change of a field the user left alone, takes the
// user's own, and names a field both changed, in the form's words; the user's changes are read
// against what the boxes showed.
#include "shared/records/LoadStamp.h"

#include <gtest/gtest.h>

#include "TestFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Tables.h"

using namespace shared;

namespace {

// "town": CODE (4) and NAME (10).
struct Stamps : ::testing::Test {
    TestCore t;
    Core& core = t.core;

    void SetUp() override {
        ASSERT_EQ(xb::d4create(core.CbHandle, core.DataDir + "town",
                               {{"CODE", 'C', 4, 0}, {"NAME", 'C', 10, 0}},
                               {{"CODE", "CODE", ""}}),
                  0);
        OpenTable(core, "town", 1, "CODE", 1);
        for (const char* r : {" 0001Alpha", " 0002Beta"}) {
            core.RecStr = r;
            ASSERT_EQ(WriteRecord(core, 1, 0), 0);
        }
    }
    xb::Table* town() { return core.DbHandle[1]; }
    LoadStamp stampOf(long rec) {
        xb::d4goLow(town(), rec, 1);
        LoadStamp s;
        s.AddCurrent(core, 1);
        return s;
    }
    void write(long rec, const std::string& bytes) {
        core.RecStr = bytes;
        ASSERT_EQ(WriteRecord(core, 1, static_cast<std::int32_t>(rec)), 0);
    }
};

TEST_F(Stamps, AStampTakenAgainSeesEveryChange) {
    const LoadStamp one = stampOf(1);
    ASSERT_EQ(one.Records().at(0).recNo, 1);
    EXPECT_EQ(stampOf(1), one);

    const LoadStamp two = stampOf(2);
    write(2, " 0002Beta");  // the same bytes written again: no change
    EXPECT_EQ(stampOf(2), two);
    write(2, " 0002Bravo");
    EXPECT_NE(stampOf(2), two);
    write(2, "*0002Beta");  // deleted
    EXPECT_NE(stampOf(2), two);
    EXPECT_NE(LoadStamp{}, two);  // a set once empty is not a set of one
}

TEST_F(Stamps, MergeByField) {
    struct Case {
        const char* name;
        std::string loaded, stored, mine, rec;
        std::vector<std::string> clashes, theirs;
    };
    const std::string was = " 0001Alpha     ";
    const Case cases[] = {
        {"nobody changed", was, was, was, was, {}, {}},
        {"only mine", was, was, " 0001Apex      ", " 0001Apex      ", {}, {}},
        {"only theirs kept", was, " 0001Other     ", was, " 0001Other     ", {}, {"NAME"}},
        {"different fields", was, " 0001Other     ", " 0007Alpha     ", " 0007Other     ", {},
         {"NAME"}},
        {"both the same", was, " 0001Apex      ", " 0001Apex      ", " 0001Apex      ", {}, {}},
        {"both differently", was, " 0001Other     ", " 0001Apex      ", " 0001Other     ",
         {"NAME"}, {}},
        {"deleted meanwhile", was, "*0001Alpha     ", " 0001Apex      ", "*0001Alpha     ",
         {"DELETED"}, {}},
        {"deleted, mine unchanged", was, "*0001Alpha     ", was, "*0001Alpha     ", {},
         {"DELETED"}},
    };
    for (const Case& c : cases) {
        const RecordMerge m = MergeRecord(*town(), c.loaded, c.stored, c.mine);
        EXPECT_EQ(m.rec, c.rec) << c.name;
        EXPECT_EQ(m.clashes, c.clashes) << c.name;
        EXPECT_EQ(m.theirs, c.theirs) << c.name;
        EXPECT_EQ(m.Clean(), c.clashes.empty()) << c.name;
    }
}

TEST(StampWords, ClashNamesInTheFormsWordsOnceEach) {
    constexpr std::pair<std::string_view, std::string_view> captions[] = {
        {"NAME", "Name"}, {"ROUND", "Round  Drop Pos"}};
    EXPECT_EQ(ClashNames({"ROUND1", "NAME", "ROUND7", "BALANCE"}, captions),
              "Round  Drop Pos, Name, BALANCE");
    EXPECT_EQ(ClashNames({}, captions), "");
}

// The user's changes against what the boxes showed, put over the record as loaded: a field the
// boxes give back in another form but the user left alone stays as loaded.
TEST_F(Stamps, UserChangesAgainstWhatWasShown) {
    const std::string loaded = " 0001Alpha     ";
    const std::string shown = " 0001ALPHA     ";  // the boxes' record of loaded
    const std::pair<std::string, std::string> cases[] = {
        {shown, loaded},
        {" 0001Beta      ", " 0001Beta      "},
        {" 0002ALPHA     ", " 0002Alpha     "},
    };
    for (const auto& [mine, want] : cases)
        EXPECT_EQ(UserChanges(*town(), loaded, shown, mine), want) << mine;
}

}  // namespace
