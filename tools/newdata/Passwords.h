// Random passwords for the users of a new data folder that nobody chose one for. The users'
// passwords are stored with the shared password hash (shared/forms/Passwords.h).
#pragma once

#include <string>

namespace newdata {

// A random password of letters and digits.
std::string randomPassword(int length = 10);

}  // namespace newdata
