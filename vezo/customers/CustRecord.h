// The rules of a customer record that every reader and writer of the customer table keeps: the
// code as typed made into four characters, the contract customer and its contra entry, the
// contract rate in cents per litre, the flag digits and the customer type character. Pure
// procedures over record strings of the customer table; nothing here reads a table.
#pragma once

#include <string>
#include <string_view>

namespace vezo::cust {

// A typed code trimmed, upper-cased and zero-filled on the left to four characters ("12" gives
// "0012", "ab" gives "00AB", an empty text "0000").
std::string NormCode(std::string_view typed);
// Whether a normalised code is four of the digits 0-9 and the capitals A-Z (the only codes that
// may name a customer, and so a file in the data folder).
bool CodeIsValid(std::string_view code);

// A contract customer: its invoice period above "7".
bool IsContract(std::string_view rec);
// The entry (1-5) of ContraCodes that a contract customer's sales go to; "0" or blank count as 1.
int ContraIndex(std::string_view rec);

// The contract rate in cents per litre: columns 357-358 followed by 361-362 read as one number,
// divided by 100 when the hundredths are not blank and the four characters hold no point
// (" 1" and "25" give 1.25, " 1" and blanks 1, blanks and "50" 0.50).
double ContractRate(std::string_view rec);
// The rate as the customer form shows it: two decimals, no leading blanks ("1.25").
std::string RateText(double rate);

// The rate box of the customer form as stored: the box trimmed and cut to 5 characters (box
// gets that text), the whole cents with a blank in front cut to 2 characters, and the
// hundredths (2 characters, blanks when no point was typed). False, with nothing set, when the
// rate is outside 0 to 99.99, which the two characters of whole cents cannot hold.
struct RateFields {
    std::string box, cents, frac;
};
bool ContractRateFields(std::string_view typed, RateFields& out);

// A flag digit (DocketFlags, PromoFlags) as its bits; blank is 0. Bits give the digit back.
int FlagBits(std::string_view digit);
std::string FlagDigit(int bits);

// The customer type character of list position p of the types (from 0): code 49 + p; no
// position (-1) gives "0". The list position of a stored character: its code less 49, the first
// type for a character below "1".
char TypeChar(int listPos);
int TypeListPos(char stored);

}  // namespace vezo::cust
