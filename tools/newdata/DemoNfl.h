// The demo's National Foods transfers: the transfer screen on, the own-layout files, the contra
// account's EDI code, the dairy co-op's orders for rounds 2 and 7 three days on (round 7 for a
// fee-for-service customer with a five-digit processor number) and "National.cfg" with its
// outbox and sent folders inside the data folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/newdata/Demo.h"

namespace newdata {

// NflOn, NflNoObjects, ContraEdi1.
void demoNflConfig(ConfigRecords& c);

// The orders, the fee-for-service record and the customer's processor number, the contract
// hospital's processor number; after the creditor records of the other blocks.
void demoNflRecords(TableRecords& out, const std::string& today);

// "National.cfg" for a data folder (an absolute host path ending with "/"); the folders it names
// are made by the caller.
std::string demoNationalCfg(const std::string& dataDir);
// "Natfoods.cfg" of the data component path: a stand-in transfer program of the demo folder
// ("NflSend.sh", which sends nothing and exits 0) and its settings file naming the folder it
// sends from ("NFLobj"). The names and contents by file name.
std::vector<std::pair<std::string, std::string>> demoNatfoodsFiles(const std::string& dataDir);
inline constexpr const char* kDemoNflOutbox = "NFLout";
inline constexpr const char* kDemoNflSent = "NFLsent";

}  // namespace newdata
