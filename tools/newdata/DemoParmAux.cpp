// The demo's Parmalat auxiliary data: the semi-skimmed milk and the cream come from supplier
// "9009" with the processor's material numbers, so the ordinary customers' deliveries of them
// are reported.
#include "tools/newdata/DemoParmAux.h"

#include <string>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

void demoParmAuxRecords(TableRecords& out) {
    namespace bc = shared::schema::pbarcode;
    namespace pr = shared::schema::product;
    const std::pair<const char*, const char*> codes[] = {{"0002", "000120"}, {"0005", "45000"}};
    for (const auto& [code, ext] : codes) {
        for (std::string& b : out["PBarCode"])
            if (shared::FieldAt(b, bc::PRODCODE) == code) shared::PutField(b, bc::SUPPCODE, "9009");
        shared::PutField(recordOf(out["product"], pr::kWidth, code), pr::SUPPNUM2,
                         shared::PadLeft(ext, pr::SUPPNUM2.width));
    }
}

}  // namespace newdata
