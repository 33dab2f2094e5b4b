// Password hashing with libsodium, and the old character-shift form kept readable.
#include "shared/forms/Passwords.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"

namespace shared {

namespace {
void initSodium() {
    if (sodium_init() < 0) throw std::runtime_error("password hashing is not available");
}

// The login cost of new hashes.
constexpr unsigned long long kLoginPasses = 2;
constexpr std::size_t kLoginMemoryBytes = 19u * 1024 * 1024;

// How many hashes a login verifies at once: the memory it holds is this many hashes' worth.
int VerifiersAtOnce() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores == 0 ? 4u : cores, 2u, 8u));
}

// The number after "key=" in the settings of a hash string, or -1 when missing or malformed.
long SettingOf(const std::string& settings, const std::string& key) {
    const std::size_t at = settings.find(key + "=");
    if (at == std::string::npos) return -1;
    const char* from = settings.c_str() + at + key.size() + 1;
    char* end = nullptr;
    const long v = std::strtol(from, &end, 10);
    if (end == from || v < 0) return -1;
    return v;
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
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kLoginPasses,
                              kLoginMemoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool IsPasswordHash(const std::string& stored) { return stored.rfind("$argon2", 0) == 0; }

bool WithinHashCeiling(const std::string& stored) {
    // "$argon2id$v=19$m=65536,t=2,p=1$salt$hash"
    const std::string kind = "$argon2id$";
    if (stored.rfind(kind, 0) != 0) return false;
    const std::size_t settingsAt = stored.find('$', kind.size());
    if (settingsAt == std::string::npos) return false;
    const std::size_t settingsEnd = stored.find('$', settingsAt + 1);
    if (settingsEnd == std::string::npos) return false;
    const std::string settings = stored.substr(settingsAt + 1, settingsEnd - settingsAt - 1);
    const long m = SettingOf(settings, "m"), t = SettingOf(settings, "t"),
               p = SettingOf(settings, "p");
    return m > 0 && t > 0 && p == 1 && static_cast<unsigned long>(m) <= kMaxHashMemoryKiB &&
           static_cast<unsigned long>(t) <= kMaxHashPasses;
}

bool PasswordMatches(const std::string& stored, const std::string& typed, int shift) {
    if (IsPasswordHash(stored)) {
        if (!WithinHashCeiling(stored)) return false;
        initSodium();
        return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
    }
    return stored == ScramblePassword(typed, shift);
}

int FirstMatchingPassword(const std::vector<std::string>& stored, const std::string& typed,
                          int shift) {
    const int n = static_cast<int>(stored.size());
    const int batch = VerifiersAtOnce();
    for (int from = 0; from < n; from += batch) {
        const int to = std::min(n, from + batch);
        std::vector<std::future<bool>> checks;
        checks.reserve(static_cast<std::size_t>(to - from));
        for (int i = from; i < to; ++i) {
            const std::string& field = stored[static_cast<std::size_t>(i)];
            if (IsPasswordHash(field))
                checks.push_back(std::async(std::launch::async, [&field, &typed, shift] {
                    return PasswordMatches(field, typed, shift);
                }));
            else  // the old form is a comparison: no thread for it
                checks.push_back(std::async(std::launch::deferred, [&field, &typed, shift] {
                    return PasswordMatches(field, typed, shift);
                }));
        }
        // Every check of the batch ends before the first match in file order is taken.
        int first = -1;
        for (int i = from; i < to; ++i)
            if (checks[static_cast<std::size_t>(i - from)].get() && first < 0) first = i;
        if (first >= 0) return first;
    }
    return -1;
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
