// Makes a data folder: every table of the schema list with its index file (the tags under the
// folder's configuration options), the configuration records, the week, period and counter
// files, the price schedule names, the customer type, location and rate lists, and the user file.
// With the demo option it fills in the demo firm (Demo.h).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/newdata/DataFiles.h"

namespace newdata {

struct Settings {
    std::string folder;    // host path of the data folder (made when missing)
    bool demo = false;     // add the demo firm
    std::string today;     // yyyymmdd the week and periods are set around
    std::string password;  // when not empty: the password of every user made
    long firm = 0;         // customers of a full-size firm added to the demo (Firm.h)
};

// The file names newdata writes beside the tables.
extern const std::vector<std::string> kDataFiles;

// Makes the folder. Refuses (returns 1, writes why to err) when it holds tables or any file this
// would write; returns 2 when a table or file cannot be made; 0 when done. users receives the
// users written with their passwords in the clear, for the caller to show once.
int makeDataFolder(const Settings& s, std::vector<User>& users, std::ostream& err);

// Puts the demo day of hand-held truck 1 (the first day of today's week) into the exchange
// folder xferDir (made when missing); names already there are left as they are. 0 when done,
// 2 when a file cannot be written.
int writeDemoXfer(const std::string& xferDir, const std::string& today, std::ostream& err);

}  // namespace newdata
