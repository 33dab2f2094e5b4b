// Card and bank account numbers on screens and in reports: shown whole only to the users of the
// highest access level, to everyone else with all but their last four characters hidden.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// The number trimmed of blanks at both ends, every character but the last 4 as "*"
// ("4111111111111111" gives "************1111"; 4 characters or fewer are shown as they are).
std::string MaskedNumber(std::string_view text);

// Whether a user of this access level sees card and account numbers whole (level 1 only).
bool ShowsNumberInFull(int userLevel);

}  // namespace shared
