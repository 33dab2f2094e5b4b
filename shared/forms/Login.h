// The login of the main and auxiliary programs against the user file "user.txt" of the data
// folder: one line per user, name, password and access level separated by colons.
#pragma once

#include <string>

namespace shared {

class Core;

struct LoginUser {
    std::string UserName;  // "" for a name of two blanks
    int UserLevel = 0;     // 1 has the most rights
};

// The first line of the user file whose password field matches the typed password (trimmed at
// both ends) gives the user. An empty password ends the program silently; no match, no user file
// or a level that reads 0 shows "Unauthorised access!" and ends it (ProgramEnd).
LoginUser Login(Core& core, const std::string& typed);

}  // namespace shared
