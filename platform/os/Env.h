// Environment variables looked up by name without regard to case, as the programs expect:
// "KVENV" and "kvenv" name one variable. An exact match wins; otherwise the first variable
// whose name equals the asked name in any letter case. Values are returned as stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// The variable's value, or nothing when no variable has that name in any case.
std::optional<std::string> findEnv(std::string_view name);

// The variable's value, or the empty text when it is not set.
std::string env(std::string_view name);

}  // namespace os
