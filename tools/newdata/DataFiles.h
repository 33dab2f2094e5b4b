// The fixed-record and text files a data folder holds beside its tables, as the programs read
// them at start: "config1.dat" (three configuration records), "Week.dat", "Monthend.dat",
// "number.dat", "Schedule.dat", "ctype.txt", "location.txt", "cartgst.dat", "levyval.dat" and
// "user.txt". Each function gives the file's bytes; NewData.cpp writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/records/Config.h"

namespace newdata {

// A user of the programs: two-character ID, password (in the clear, for printing only) and
// access level 1-6.
struct User {
    std::string name;
    std::string password;
    int level = 1;
};

// The three configuration records at the values a new data folder starts with: text fields
// blank, flags and digits "0", codes "0000", and the values the configuration pages store for
// empty boxes (invoice number style "4", one match letter, interest rate "13.2", invoice body at
// 2000 twips). The purchase credit table is made in its docket layout, so PurchCredNew is "1".
struct ConfigRecords {
    shared::Config1Rec r1;
    shared::Config2Rec r2;
    shared::Config3Rec r3;
};
ConfigRecords defaultConfig();
// The 767 bytes of "config1.dat": records of 256, 256 and 255 bytes.
std::string configBytes(const ConfigRecords& c);

// "Week.dat": weeks begin on weekDay1 (1 Sunday .. 7 Saturday); the current week is the one
// holding today (yyyymmdd); no day posted.
std::string weekBytes(int weekDay1, const std::string& today);
// The first day of the week holding today when weeks begin on weekDay1.
std::string weekStartOf(int weekDay1, const std::string& today);

// "Monthend.dat": last month change processed = today's month, open periods from 1 July of the
// financial year holding today (as period index and day number), fortnight week 1.
std::string monthendBytes(const std::string& today);
// 1 July of the financial year holding today, yyyymmdd.
std::string financialYearStart(const std::string& today);

// "number.dat": the twelve counters at 0.
std::string numberBytes();

// Fixed records of width characters, each name blank-padded or cut (Schedule.dat: 15,
// ctype.txt and location.txt: 20). No line ends.
std::string fixedRecords(const std::vector<std::string>& names, int width);

// "user.txt": "ID:hash:level" lines ended by CR LF, ID padded to 2, level right-justified in 2.
// The password field is the salted hash of the password.
std::string userFileBytes(const std::vector<User>& users);

// Four bytes of a signed 32-bit integer, least significant first.
std::string int32Bytes(std::int32_t v);

}  // namespace newdata
