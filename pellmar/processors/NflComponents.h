// What the National Foods component writers share: the error report a run returns, and the
// postcode the customer data carries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace automation {
class Component;
}

namespace pellmar {

// The component ProgIDs.
inline constexpr const char* kNflOrderObject = "NATdta_ordr01.object";
inline constexpr const char* kNflContraObject = "NATdta_CTRA01.object";
inline constexpr const char* kNflSellThruObject = "NATdta_STHR01.object";
inline constexpr const char* kNflCustObject = "natdta_cust01.object";
inline constexpr const char* kNflProdObject = "natdta_PROD01.object";

// message, then the description of the failure that ended the run (empty: none), then the text
// of each error the object counts, 1 to errorscount, each followed by CR LF. An object that
// fails while its errors are read adds nothing more.
std::string ComponentErrorReport(const std::string& message, const std::string& failure,
                                 automation::Component* obj);

// The postcode of delivery-address lines 3 and 2: line 3 scanned from its end, a digit put in
// front of those gathered, any other character dropping them, until 4 are gathered; line 2
// the same way when line 3 gave no digit. 9999 when none were gathered or the number is
// below 1000.
std::int16_t CustomerPostcode(std::string_view line2, std::string_view line3);

}  // namespace pellmar
