// Passwords of the user file: a salted, slow hash (libsodium's Argon2id string) in place of the
// password itself, and random passwords for users nobody chose one for. The hash text holds
// no ":" (it is made of "$", ",", "=", letters, digits, "+" and "/"), so it fits the
// "name:password:level" lines of "user.txt".
#pragma once

#include <string>
#include <string_view>

namespace newdata {

// The hash string of a password. Throws std::runtime_error when the hash cannot be made.
std::string hashPassword(std::string_view password);
// Whether password matches a hash made by hashPassword.
bool checkPassword(std::string_view hash, std::string_view password);
// A random password of letters and digits.
std::string randomPassword(int length = 10);

}  // namespace newdata
