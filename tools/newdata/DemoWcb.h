// The demo's WCB transfers: the transfer screen on, the WCB product codes of the products the
// contract customer (the hospital) receives, and "WCB.cfg" with its outbox and sent folders
// inside the data folder.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// WcbOn.
void demoWcbConfig(ConfigRecords& c);

// The WCB product codes (SuppNumExt) of the hospital's products; after the product records.
void demoWcbRecords(TableRecords& out);

// "WCB.cfg" for a data folder (an absolute host path ending with "/"); the folders it names are
// made by the caller.
std::string demoWcbCfg(const std::string& dataDir);
inline constexpr const char* kDemoWcbOutbox = "WCBout";
inline constexpr const char* kDemoWcbSent = "WCBsent";
// The transmission number the demo's last WCB file took (number.dat record 12).
inline constexpr int kDemoWcbTransNo = 41;

}  // namespace newdata
