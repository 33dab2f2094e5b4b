// The demo's hand-held sales day of truck 1 (the week's first day, with an order number) and
// the comma-separated terminal's sales of round 2 (the day after), written into the exchange
// folder as the terminals send them.
#include "tools/newdata/DemoHhImport.h"

#include "shared/records/HandheldFiles.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

void addDemoHhImportFiles(std::vector<std::pair<std::string, std::string>>& files,
                          const std::string& weekStart) {
    using namespace shared;
    auto name = [&](char kind) { return HhFileName(kind, 1, weekStart, false); };
    // A. Brown takes 2 chocolate milks beside its standing order, the corner deli 2 loaves.
    files.emplace_back(name('S'), HhFileBytes({SalesFields(1, 7, 2), SalesFields(7, 13, 2)}, 3));
    // A. Brown's loaf of the standing order comes back damaged (credit type 1).
    files.emplace_back(name('C'), HhFileBytes({CreditFields(1, 13, 1, 1)}, 4));
    // A. Brown pays 10.00 in cash, the corner deli 50.00 by cheque.
    files.emplace_back(name('P'), HhFileBytes({PaymentFields(1, "10.00", "0", ""),
                                               PaymentFields(7, "50.00", "1", "4711")},
                                              4));
    // A. Brown's own order number of the day on round 1, after the line of zeros.
    files.emplace_back(name('Z'), " " + std::string(22, '0') + "\r\n" + " " + PadLeft("1", 4) +
                                      PadLeft("1", 2) + PadRight("AB-0909", 16) + "\r\n");
    // Round 2's terminal: G. Harris a loaf and P. Martin a 3-litre milk on the second day.
    files.emplace_back(AddDays(weekStart, 1) + "HHSALES.002", "4,13,1,0800\n6,3,1,0800\n");
}

void demoHhImportConfig(ConfigRecords& c) {
    c.r3.SetHhCreditTypes("1");
}

}  // namespace newdata
