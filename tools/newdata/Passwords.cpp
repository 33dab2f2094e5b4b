#include "tools/newdata/Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace newdata {

namespace {

void init() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

std::string hashPassword(std::string_view password) {
    init();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    std::string h(out);
    if (h.find(':') != std::string::npos || h.find_first_of("\r\n") != std::string::npos)
        throw std::runtime_error("password hash holds a separator character");
    return h;
}

bool checkPassword(std::string_view hash, std::string_view password) {
    init();
    std::string h(hash);
    return crypto_pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

std::string randomPassword(int length) {
    init();
    // Letters and digits that cannot be mistaken for one another when read off a screen.
    static constexpr char kChars[] = "abcdefghijkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY34679";
    std::string s;
    for (int i = 0; i < length; ++i) s += kChars[randombytes_uniform(sizeof kChars - 1)];
    return s;
}

}  // namespace newdata
