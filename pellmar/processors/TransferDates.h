// The last created dates of the transfer kinds ("nfldates.dat" of the National Foods screen,
// "WCBdates.dat" of the WCB screen): a fixed-record file of the data folder, record k (from 1)
// holding the processed date (yyyymmdd) of the last file of kind k. And the date rules of a run:
// a kind is processed on a date later than its last one, or on any date with "Allow Resend".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellmar {

class State;

inline constexpr const char* kNflDates = "nfldates";
inline constexpr const char* kWcbDates = "WCBdates";
inline constexpr int kDatesFile = 4;  // the file number the dates are read and written under

// Records 1 up to the smaller of the file's record count and kinds (8 characters each); the file
// is created empty when missing.
std::vector<std::string> ReadTransferDates(State& s, std::string name, int kinds);
// Writes record kind with the date (yyyymmdd).
void WriteTransferDate(State& s, std::string name, int kind, std::string_view ymd);

enum class DateRule { Process, SameDate, EarlierDate };

// last: the kind's last created date as yyyymmdd (blank or empty: none yet); the dates compare
// as text.
DateRule CheckTransferDate(std::string_view last, std::string_view ymd, bool allowResend);
// The refusal of a rule for the kind word ("Orders", "Contras"); empty for Process.
std::string DateRuleMessage(DateRule rule, const std::string& kindWord);

}  // namespace pellmar
