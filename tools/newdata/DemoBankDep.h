// The demo's bankdep.dat: the firm's bank lines that the banking report copies when "Show Bank
// Details" is ticked.
#pragma once

#include <string>

namespace newdata {

std::string demoBankDep();

}  // namespace newdata
