#include "tools/newdata/Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace newdata {

namespace {

void init() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

std::string randomPassword(int length) {
    init();
    // Letters and digits that cannot be mistaken for one another when read off a screen.
    static constexpr char kChars[] = "abcdefghijkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY34679";
    std::string s;
    for (int i = 0; i < length; ++i) s += kChars[randombytes_uniform(sizeof kChars - 1)];
    return s;
}

}  // namespace newdata
