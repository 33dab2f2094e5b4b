// Password hashing with libsodium, and the old character-shift form kept readable.
#include "shared/Passwords.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"

namespace shared {

namespace {
void initSodium() {
    if (sodium_init() < 0) throw std::runtime_error("password hashing is not available");
}
}  // namespace

std::string ScramblePassword(const std::string& text, int shift) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>((static_cast<unsigned char>(c) + shift) & 0xFF);
    return out;
}

std::string HashPassword(const std::string& password) {
    initSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool IsPasswordHash(const std::string& stored) { return stored.rfind("$argon2", 0) == 0; }

bool PasswordMatches(const std::string& stored, const std::string& typed, int shift) {
    if (IsPasswordHash(stored)) {
        initSodium();
        return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
    }
    return stored == ScramblePassword(typed, shift);
}

void WriteCodeFile(const std::string& password, const std::string& codeFile) {
    // The hash is made before the file is touched, and the line is written beside the file and
    // put in its place whole: a failure leaves the old password, never an empty file.
    const std::string line = HashPassword(password) + '\xFF';
    const std::string file = os::resolve(codeFile);
    const std::string next = file + ".new";
    os::FileTable f;
    try {
        f.open(1, next, os::OpenFor::Output);
        f.print(1, line);
        f.close(1);
        os::renameFile(next, file);
    } catch (const os::Error&) {
        f.close(1);
        throw;
    }
}

}  // namespace shared
