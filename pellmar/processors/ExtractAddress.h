// The customer-row address of the auxiliary data file: the three 25-character delivery address
// lines split by fixed rules into street number, street, suburb (upper case) and postcode
// ("0000" when none is found). The street, suburb and postcode come out with "&" as "&amp;".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pellmar {

// 0 street number, 1 street, 2 suburb, 3 postcode.
using AddrParts = std::array<std::string, 4>;

// addr: the 75 characters of the three lines as stored (a shorter text reads as blank-padded).
// ampEntity: "&" in the street, suburb and postcode written as "&amp;"; the file's writer, which
// escapes every value itself, asks for the parts as found.
AddrParts ExtractAddress(std::string_view addr, bool ampEntity = true);

// "&" followed by "amp;" wherever it occurs; no other character is changed.
std::string AmpEscape(std::string_view text);

}  // namespace pellmar
