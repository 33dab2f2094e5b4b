// Passwords of the user file "user.txt" and the supervisor's code file "\vidi32\code.txt".
// New passwords are stored as salted Argon2id hashes (libsodium's string form, which holds no
// ":" and no line end, so the files keep their line formats). Lines still in the old form, each
// character raised by a fixed shift, are accepted at login until the supervisor saves them anew.
#pragma once

#include <string>
#include <vector>

namespace shared {

// The old scrambles: every typed character's code raised by a fixed amount, one per file.
// Printable text (32-126) lands in 159-254, clear of ":", the line ends and code 255.
inline constexpr int UserFileShift = 128;
inline constexpr int CodeFileShift = 127;

std::string ScramblePassword(const std::string& text, int shift);

// A new salted hash of the password at the login cost (Argon2id, 2 passes over 19 MiB: quick
// enough to check several users side by side at a login); throws std::runtime_error when
// hashing fails.
std::string HashPassword(const std::string& password);

// The most a stored hash may ask of a login: every cost this system writes or has written lies
// within it (64 MiB and 2 passes were written before the login cost). A hash asking for more,
// or of another kind than Argon2id, is never verified: one such line would make each login take
// minutes and gigabytes.
inline constexpr unsigned long kMaxHashMemoryKiB = 64 * 1024;
inline constexpr unsigned long kMaxHashPasses = 4;
bool WithinHashCeiling(const std::string& stored);

// True when the stored field is a hash (not an old scrambled password).
bool IsPasswordHash(const std::string& stored);

// Whether the typed password matches the stored field: a hash is verified, an old-form field is
// compared with the typed text scrambled by the file's shift. An empty stored field matches an
// empty typed password only in the old form, as it always did.
bool PasswordMatches(const std::string& stored, const std::string& typed, int shift);

// The first of the stored fields, in their order, that the typed password matches (-1: none).
// The hashes are verified side by side, a few at a time, so a login takes about as long as one
// hash whatever line matches, and never holds more than a few hashes' memory.
int FirstMatchingPassword(const std::vector<std::string>& stored, const std::string& typed,
                          int shift);

// The supervisor's code file, "\vidi32\code.txt" unless another is named: written anew as one
// line, the hash of the password (trimmed by the caller) followed by the character of code 255.
// The hash is made first and the line is written beside the file and renamed over it, so a
// failure leaves the file as it was. Throws std::runtime_error when hashing fails and os::Error
// when the file cannot be written.
inline constexpr const char* kCodeFile = "\\vidi32\\code.txt";
void WriteCodeFile(const std::string& password, const std::string& codeFile = kCodeFile);

}  // namespace shared
