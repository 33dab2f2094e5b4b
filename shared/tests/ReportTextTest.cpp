// The report-text step: what stored text may not carry into a report file.
#include <gtest/gtest.h>

#include "shared/ReportText.h"

TEST(ReportText, TakesOutPrintCodesDelimitersAndLineBreaks) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"CORNER DELI", "CORNER DELI"},
        {"#_ email x@y.example _#", " email x@y.example "},
        {"A~14B", "A14B"},
        {"ONE\r\nTWO\f", "ONETWO"},
        {"#~_X", "X"},  // a delimiter left once the code is out
        {"# 5 HASH_", "# 5 HASH_"},
    };
    for (const Case& c : cases) EXPECT_EQ(shared::ReportText(c.in), c.out) << c.in;
}
