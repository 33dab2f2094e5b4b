// The two lists of ledger accounts the system relies on.
#include "vezo/ledger/LedgerCodes.h"

#include <algorithm>
#include <iterator>

namespace vezo {

namespace {
// Neither list contains the other: 1040 and 6060 are only here, 2120 and 5030 only in the delete
// list. An account added to one must be considered for the other.
constexpr int kSaveProtected[] = {1000, 1010, 1020, 1040, 2000, 2100, 2110, 2140,
                                  2160, 2300, 3000, 3110, 3300, 4000, 4010, 4910,
                                  5000, 5010, 5020, 6000, 6050, 6060, 6500};
constexpr std::string_view kDeleteProtected[] = {
    "1000", "1010", "1020", "2000", "2100", "2110", "2120", "2140", "2160", "2300",
    "2400", "3000", "3100", "3110", "3120", "3300", "4000", "4010", "4910", "5000",
    "5010", "5020", "5030", "6000", "6050", "6500", "6510", "6520", "6530", "6540"};
}  // namespace

bool IsSaveProtected(int code) {
    return std::find(std::begin(kSaveProtected), std::end(kSaveProtected), code) !=
           std::end(kSaveProtected);
}

bool IsDeleteProtected(std::string_view code) {
    // Compares whole texts, so "0100" or "100" never matches "1000"; the caller passes the code
    // already padded to four digits.
    return std::find(std::begin(kDeleteProtected), std::end(kDeleteProtected), code) !=
           std::end(kDeleteProtected);
}

}  // namespace vezo
