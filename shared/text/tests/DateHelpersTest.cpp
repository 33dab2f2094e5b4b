// Date and week helpers: day numbers, conversions, days added across month and year ends, the
// week of a date for different week starts, and the reading of typed dates.
#include "shared/text/DateHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace shared;

namespace {

TEST(DateHelpers, DayNumbersAndWeekdays) {
    EXPECT_EQ(DayNumber("19700101"), 2440588);
    EXPECT_EQ(DayNumber("20000229"), 2451604);
    EXPECT_EQ(YmdOfDay(2440588), "19700101");
    EXPECT_EQ(YmdOfDay(2451604), "20000229");
    for (std::int32_t d = 2415021; d < 2488070; d += 97) EXPECT_EQ(DayNumber(YmdOfDay(d)), d);

    EXPECT_EQ(DayNumber("        "), 0);
    EXPECT_EQ(DayNumber("20230229"), 0);
    EXPECT_EQ(DayNumber("19000229"), 0);
    EXPECT_EQ(DayNumber("2024011"), 0);
    EXPECT_EQ(DayNumber("20241301"), 0);

    EXPECT_EQ(DayOfWeek("19700101"), 5);  // Thursday
    EXPECT_EQ(DayOfWeek("20240818"), 1);  // Sunday
    EXPECT_EQ(DayOfWeek("20240817"), 7);  // Saturday
    EXPECT_EQ(DayOfWeek("20240816"), 6);  // Friday
    EXPECT_EQ(DayOfWeek(""), 0);
}

TEST(DateHelpers, Conversions) {
    EXPECT_EQ(YmdToDmy("20240815"), "15-08-2024");
    EXPECT_EQ(YmdToDmy("        "), std::string(10, ' '));
    EXPECT_EQ(YmdToDmy(""), std::string(10, ' '));
    EXPECT_EQ(DmyToYmd("15-08-2024"), "20240815");
    EXPECT_EQ(DmyToYmd(std::string(10, ' ')), std::string(8, ' '));
    EXPECT_EQ(DmyToYmd(""), std::string(8, ' '));
    EXPECT_EQ(DmyToYmd("5-8-2024"), "2024-25-");  // by position, no check
    // Without the blank test: blanks by position, an empty text stays empty.
    EXPECT_EQ(DmyToYmd(std::string(10, ' '), BlankDate::ByPosition), std::string(8, ' '));
    EXPECT_EQ(DmyToYmd("", BlankDate::ByPosition), "");
    EXPECT_EQ(DmyToYmd("15-08", BlankDate::ByPosition), "5-0808" "15");
    EXPECT_EQ(DmyToYmd("15-08-2024", BlankDate::ByPosition), "20240815");
}

// The daily message key's date: one character each for year - 1936, 64 + month and 64 + day.
TEST(DateHelpers, MessageDateCode) {
    EXPECT_EQ(MessageDateCode("20090101"), "IAA");
    EXPECT_EQ(MessageDateCode("20241231"), "XL_");
}

TEST(DateHelpers, AddDays) {
    struct Case {
        std::string date;
        int n;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"20240228", 2, "20240301"},   {"20240301", -1, "20240229"},
        {"20230228", 1, "20230301"},   {"20231231", 1, "20240101"},
        {"20240101", -1, "20231231"},  {"21000228", 1, "21000301"},
        {"20000228", 1, "20000229"},   {"20240815", 7, "20240822"},
        {"20240815", -7, "20240808"},  {"20240815", 365, "20250815"},
        {"        ", 0, "        "},   {"garbage", 0, "garbage"},
        {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AddDays(c.date, c.n), c.want) << c.date << " " << c.n;
    EXPECT_EQ(AddDays("        ", 3), std::string(8, ' '));
}

TEST(DateHelpers, WeekOfADate) {
    struct Case {
        std::string weekDay1, date;
        int dayNo;
        std::string start, prev;
    };
    const std::vector<Case> cases = {
        // Weeks from Friday: 16 August 2024 is a Friday.
        {"6", "20240816", 1, "20240816", "20240809"},
        {"6", "20240822", 7, "20240816", "20240809"},
        {"6", "20240815", 7, "20240809", "20240802"},
        // Weeks from Sunday: 18 August 2024 is a Sunday.
        {"1", "20240818", 1, "20240818", "20240811"},
        {"1", "20240824", 7, "20240818", "20240811"},
        {"1", "20240301", 6, "20240225", "20240218"},
        // Weeks from Monday, across a year end.
        {"2", "20250101", 3, "20241230", "20241223"},
        // Blank or "0" is read as Friday.
        {" ", "20240816", 1, "20240816", "20240809"},
        {"0", "20240817", 2, "20240816", "20240809"},
    };
    for (const auto& c : cases) {
        WeekOf w = WeekOfDate(c.date, c.weekDay1);
        EXPECT_EQ(w.DayNo, c.dayNo) << c.weekDay1 << " " << c.date;
        EXPECT_EQ(w.TransWeek, c.start) << c.weekDay1 << " " << c.date;
        EXPECT_EQ(w.PrevWeek, c.prev) << c.weekDay1 << " " << c.date;
        EXPECT_EQ(GetWeekStart(c.date, c.weekDay1), c.start);
    }
}

TEST(DateHelpers, ParseDate) {
    const std::string today = "20240815";
    struct Case {
        std::string entry, want;
    };
    const std::vector<Case> cases = {
        {"", "15-08-2024"},          {"   ", "15-08-2024"},       {"5", "05-08-2024"},
        {"5/3", "05-03-2024"},       {"5.3.24", "05-03-2024"},    {"050324", "05-03-2024"},
        {"123", "12-03-2024"},       {"5-3-89", "05-03-2089"},    {"5-3-90", "05-03-1990"},
        {"1.2.95", "01-02-1995"},    {"1/2/100", "01-02-2000"},   {"1/2/999", "01-02-2899"},
        {"31/12/99", "31-12-1999"},  {"29-2-1900", "29-02-1900"}, {"29/2/2100", "29-02-2100"},
        {"29-2-2024", "29-02-2024"}, {" 7 / 9 / 2024 ", "07-09-2024"},
        {"1/2/3/4", "01-02-2003"},   {"1/2/2024abc", "01-02-2024"},
        // Refused silently.
        {"0", ""},          {"31/4", ""},      {"29-2-2023", ""}, {"13/13", ""},
        {"x5/6", ""},       {"32", ""},        {"1/0", ""},       {"abc", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDate(c.entry, today), c.want) << '"' << c.entry << '"';
}

}  // namespace
