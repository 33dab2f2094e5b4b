// The demo's statement e-mail addresses in custdet.
#include "tools/newdata/DemoStatements.h"

#include <string>

#include "shared/RecordFields.h"
#include "shared/TextHelpers.h"
#include "shared/schema/Tables.h"

namespace newdata {

// Gives each listed customer an e-mail address, reusing its custdet record or adding a blank one,
// and keeps an address that is already there.
void demoStatements(TableRecords& out) {
    namespace cd = shared::schema::custdet;
    for (const auto& [code, mail] :
         {std::pair{"0001", "accounts@cafe.demo.example"}, {"0003", "office@deli.demo.example"}}) {
        std::string* rec = nullptr;
        for (std::string& r : out["custdet"])
            if (shared::FieldAt(r, cd::CODE) == code) rec = &r;
        if (!rec) {
            out["custdet"].push_back(std::string(cd::kWidth, ' '));
            // Taken after push_back, which may move the vector's records and would leave an
            // earlier pointer dangling.
            rec = &out["custdet"].back();
            shared::PutField(*rec, cd::CODE, code);
        }
        if (shared::Trim(shared::FieldAt(*rec, cd::EMAIL1)).empty())
            shared::PutField(*rec, cd::EMAIL1, shared::PadRight(mail, 40));
    }
}

}  // namespace newdata
