// The web change note records.
#include "shared/postings/WebQueue.h"

#include <gtest/gtest.h>

namespace {

TEST(WebQueue, NoteRecordsByKind) {
    struct Case {
        int kind;
        const char* code;
        const char* extra;
        // A blank, the kind's digit, the four-character code, then extra, blank-filled to 16:
        // standing order "0012" with "23" keeps only the "2", giving " 500122" and nine blanks.
        const char* note;
    } cases[] = {
        {shared::kWebCustomer, "0012", "20240105", " 1001220240105  "},
        {shared::kWebPrelim, "0012", "20240106XX", " 4001220240106  "},  // cut to 13
        {shared::kWebStandingOrder, "0012", "2", " 50012" "2" "         "},
        {shared::kWebHoliday, "0012", "3", " 600123         "},
        {shared::kWebStandingOrder, "0012", "23", " 500122         "},  // cut to 6
    };
    for (auto& c : cases) {
        std::string n = shared::WebNote(c.kind, c.code, c.extra);
        EXPECT_EQ(n.size(), 16u);
        // Standing order is tried twice, so the printed kind alone does not tell which case
        // failed.
        EXPECT_EQ(n, c.note) << c.kind;
    }
}

}  // namespace
