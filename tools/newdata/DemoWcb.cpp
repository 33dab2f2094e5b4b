// The demo's WCB transfer settings, product codes and configuration file.
#include "tools/newdata/DemoWcb.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

// Turns the WCB option on, puts the external codes into the product records and builds the
// configuration text. demoWcbRecords needs the products in out first, while demoWcbCfg only
// returns text and makes no folder.
void demoWcbConfig(ConfigRecords& c) {
    c.r3.SetWcbOn("1");
}

void demoWcbRecords(TableRecords& out) {
    namespace pr = shared::schema::product;
    const std::pair<const char*, const char*> codes[] = {{"0003", "0041000103"},
                                                         {"0011", "0041000211"}};
    for (const auto& [code, ext] : codes)
        shared::PutField(recordOf(out["product"], pr::kWidth, code), pr::SUPPNUM2,
                         shared::PadLeft(ext, pr::SUPPNUM2.width));
}

std::string demoWcbCfg(const std::string& dataDir) {
    // The names are joined straight on, so a dataDir of x/ gives x/WCBout/ as the first folder.
    return dataDir + kDemoWcbOutbox + "/ ; outbox\r\n" + dataDir + kDemoWcbSent +
           "/ ; sent files\r\n ; not used\r\nlocalhost\r\nwcb\r\n\r\n/dockets/\r\n"
           "dockets@demo-dairy.example ; vendor e-mail\r\n ; no customers left out\r\n";
}

}  // namespace newdata
