// Field access by column and width, and the check of names taken from data.
#include "shared/records/RecordFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/text/SafeName.h"

using namespace shared;

namespace {

struct Fld {
    int col, width;
};

TEST(RecordFields, ReadAndReplaceByColumn) {
    std::string rec = " 0001Alpha     12.50";
    EXPECT_EQ(FieldAt(rec, 2, 4), "0001");
    EXPECT_EQ(FieldAt(rec, 6, 10), "Alpha     ");
    EXPECT_EQ(FieldAt(rec, 16, 8), "12.50");  // fewer at the end of the record
    EXPECT_EQ(FieldAt(rec, 30, 2), "");       // none beyond it
    EXPECT_EQ(FieldAt(rec, Fld{2, 4}), "0001");

    PutField(rec, 6, 10, "Bo");  // padded to the width
    EXPECT_EQ(rec, " 0001Bo        12.50");
    PutField(rec, Fld{2, 4}, "123456");  // cut to the width
    EXPECT_EQ(rec, " 1234Bo        12.50");
    EXPECT_EQ(rec.size(), 20u);

    // A field beyond a short record: the record grows with blanks.
    std::string shortRec = " 01";
    PutField(shortRec, 6, 3, "xy");
    EXPECT_EQ(shortRec, " 01  xy ");
}

TEST(SafeName, PartsTakenFromData) {
    struct Case {
        std::string part;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"0001", true},  {"JB", true},     {"  ", true},    {"a-b_c", true},
        {"..", false},   {"../x", false},  {"a/b", false},  {"a\\b", false},
        {"c:", false},   {"a.b", false},   {"a*", false},   {std::string("a\0b", 3), false},
        {"\xe9", false}, {"a\tb", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeNamePart(c.part), c.ok) << '"' << c.part << '"';

    EXPECT_TRUE(SafeFileName("Config1.dat"));
    EXPECT_TRUE(SafeFileName("0001.su1"));
    EXPECT_TRUE(SafeFileName("report12JB.fil"));
    EXPECT_FALSE(SafeFileName(".su1"));
    EXPECT_FALSE(SafeFileName("a..b"));
    EXPECT_FALSE(SafeFileName("../Config1.dat"));
    EXPECT_FALSE(SafeFileName(""));

    EXPECT_TRUE(SafeFolderName("\\vidi32\\other\\"));
    EXPECT_TRUE(SafeFolderName("/srv/other data/"));
    EXPECT_FALSE(SafeFolderName("\\vidi32\\other"));
    EXPECT_FALSE(SafeFolderName(""));
    EXPECT_FALSE(SafeFolderName(std::string("/srv/a\0/", 8)));
    EXPECT_FALSE(SafeFolderName("/srv/a\n/"));
}

}  // namespace
