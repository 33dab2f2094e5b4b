// The table slots and file number of the credit-control screen.
#pragma once

namespace pellmar {

inline constexpr int kCustSlot = 1;      // customer
inline constexpr int kCustCodeTag = 1;   // its CODE tag
inline constexpr int kCustNameTag = 2;   // its NAME tag, for the name search
inline constexpr int kCrSlot = 2;        // creditor
inline constexpr int kCrTag = 12;        // its CODE tag
inline constexpr int kDetSlot = 14;      // custdet, when the data folder has it
inline constexpr int kDetTag = 14;       // its CODE tag
inline constexpr int kLocationFile = 1;  // location.txt while the list is filled

}  // namespace pellmar
