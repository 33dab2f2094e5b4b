// Environment lookup over the process environment block.
#include "platform/os/Env.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace os {

namespace {

// Folds only the letters A to Z, independent of the locale; other bytes must be equal as they
// stand.
bool sameNameCaseBlind(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> findEnv(std::string_view name) {
    // An equals sign ends the name in an environment entry, so a name containing one cannot match.
    if (name.empty() || name.find('=') != std::string_view::npos) return std::nullopt;
    std::string key(name);
    if (const char* v = std::getenv(key.c_str())) return std::string(v);
    for (char** e = environ; e && *e; ++e) {
        // The first equals sign splits name from value, so a value may hold more of them: A=b=c
        // gives b=c.
        const char* eq = std::strchr(*e, '=');
        if (!eq) continue;
        if (sameNameCaseBlind(std::string_view(*e, static_cast<std::size_t>(eq - *e)), name))
            return std::string(eq + 1);
    }
    return std::nullopt;
}

// A variable set to nothing and one not set look the same here; findEnv tells them apart.
std::string env(std::string_view name) {
    return findEnv(name).value_or(std::string());
}

}  // namespace os
