// The demo's bankdep.dat, as an office types it: the account to bank into and its number.
#include "tools/newdata/DemoBankDep.h"

namespace newdata {

std::string demoBankDep() {
    return "DEMO DAIRY DISTRIBUTORS  -  DEMO BANK DEMOTOWN\r\n"
           "BSB 062-000   ACCOUNT 1234 5678\r\n";
}

}  // namespace newdata
