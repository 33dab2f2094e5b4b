// The customer search list's line layout.
#include "shared/forms/CustSearchList.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

std::string CustSearchLine(std::string_view rec) {
    namespace cust = schema::customer;
    std::string line = PadRight(FieldAt(rec, cust::CODE), 4);
    line += FieldAt(rec, cust::SUSPENDED) == "1" ? "*" : " ";
    line += PadRight(FieldAt(rec, cust::NAME), 25);
    line += " " + PadRight(FieldAt(rec, cust::PRICESCHED), 1);
    line += " " + PadRight(FieldAt(rec, cust::ROUNDNO(1)), 2);
    line += " " + PadRight(FieldAt(rec, cust::DROPPOS(1)), 4);
    return PadRight(line, 40);
}

}  // namespace shared
