// The bank direct-entry file of a direct-debit run: a descriptive record (type 0), one debit
// record (type 1) per debit-list line, one balancing credit to the firm's account (type 1) and
// the file total record (type 7), each 120 characters ended by carriage return and line feed.
// Pure functions of the debit list and the firm's details.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellmar {

// The firm's details the records carry.
struct AbaFirm {
    std::string userNo;      // BankUserNo, as stored (6)
    std::string firmBsb;     // FirmBsb (6)
    std::string firmAccount; // FirmAccount (9)
    std::string firmTitle;   // FirmAccTitle (32)
    std::string remitter;    // PrimaryTitle or FirmName
    std::string bank;        // the institution's abbreviation (Text3)
    std::string totalBsb;    // the BSB of the total record (Text2)
};

// A BSB of 6 characters as nnn-nnn.
std::string AbaBsb(std::string_view bsb);
// An amount as it stands in FormatMoney width 11 (its first 8 and last 2 characters) in cents,
// zero-filled to 10 digits.
std::string AbaCents(double amount);

// dateDmy is the file date dd-mm-yyyy.
std::string AbaDescriptive(const AbaFirm& firm, std::string_view dateDmy);
// listLine is a debit-list line (87 characters: BSB, account, title, amount, code, name).
std::string AbaDetail(const AbaFirm& firm, std::string_view listLine, std::string_view dateDmy);
std::string AbaBalancing(const AbaFirm& firm, double total);
// count is the number of type 1 records (the list lines and the balancing record).
std::string AbaTotal(const AbaFirm& firm, double total, int count);

// The whole file for the list lines and their total.
std::string AbaFileText(const AbaFirm& firm, const std::vector<std::string>& lines, double total,
                        std::string_view dateDmy);

}  // namespace pellmar
