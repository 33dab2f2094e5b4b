// The demo's Parmalat interface: the screen on, the partner IDs of the bulk billing and order
// files, the supplier's round 5 order lines, a transmission log holding a sent test file, and
// "Parm.cfg" with its outbox and sent folders inside the data folder (no password in it).
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// ParmalatOn, ContraEdi4 and ContraEdi5.
void demoParmalatConfig(ConfigRecords& c);

// The round 5 order lines of supplier 0001 four days after today, and the log record of
// yesterday's sent test file.
void demoParmalatRecords(TableRecords& out, const std::string& today);

// "Parm.cfg" for a data folder (an absolute host path ending with "/"); the folders it names
// are made by the caller.
std::string demoParmCfg(const std::string& dataDir);
inline constexpr const char* kDemoParmOutbox = "PARMout";
inline constexpr const char* kDemoParmSent = "PARMsent";

}  // namespace newdata
