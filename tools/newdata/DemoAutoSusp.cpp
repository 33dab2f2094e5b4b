// The demo's suspension log records and help text.
#include "tools/newdata/DemoAutoSusp.h"

#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

namespace {

// Fields are joined by position: 1 blank, a 4-character code, two 8-character dates and 3 blanks,
// 24 in all. The code isn't padded, so a shorter one would shift both dates; an empty suspend
// becomes 8 blanks and keeps the width.
std::string SuspRecord(const std::string& code, const std::string& reject,
                       const std::string& suspend) {
    return " " + code + shared::PadRight(reject, 8) + shared::PadRight(suspend, 8) + "   ";
}

}  // namespace

void demoAutoSuspRecords(TableRecords& out, const std::string& weekStart) {
    // Offsets count from the Monday in weekStart: with 20240610, day(-7) is 20240603 and day(1) is
    // Tuesday 20240611.
    auto day = [&weekStart](int n) { return shared::AddDays(weekStart, n); };
    std::vector<std::string>& log = out["autosusp"];
    log.push_back(SuspRecord("0000", day(-21), day(-20)));
    log.push_back(SuspRecord("0005", day(-11), day(-7)));
    // This refusal and the next have no suspension date, so that field stays blank.
    log.push_back(SuspRecord("0007", day(1), ""));
    log.push_back(SuspRecord("0008", day(3), ""));
}

std::vector<std::pair<std::string, std::string>> demoAutoSuspFiles() {
    return {{"Autosus.hlpx",
             "AUTO SUSPEND OPERATIONS\r\n"
             "\r\n"
             "Get List: the sales refused over the credit limit between the two dates,\r\n"
             "or the suspended customers with the ticked flags.\r\n"
             "SUSPEND: suspends every customer who meets all the ticked criteria.\r\n"
             "Apply Admin fee: charges the listed suspended customers the fee.\r\n"
             "Create Import File: the merge file of a warning letter.\r\n"}};
}

}  // namespace newdata
