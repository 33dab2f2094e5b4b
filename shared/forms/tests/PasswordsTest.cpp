#include "shared/forms/Passwords.h"

#include <gtest/gtest.h>

namespace {

TEST(Passwords, HashIsSaltedVerifiesAndKeepsTheLineFormat) {
    std::string a = shared::HashPassword("milk 1");
    std::string b = shared::HashPassword("milk 1");
    EXPECT_NE(a, b);  // salted
    for (const auto& h : {a, b}) {
        EXPECT_TRUE(shared::IsPasswordHash(h));
        EXPECT_EQ(h.find(':'), std::string::npos);
        EXPECT_EQ(h.find_first_of("\r\n\xff"), std::string::npos);
        EXPECT_TRUE(shared::PasswordMatches(h, "milk 1", shared::UserFileShift));
        EXPECT_FALSE(shared::PasswordMatches(h, "milk1", shared::UserFileShift));
        EXPECT_FALSE(shared::PasswordMatches(h, "", shared::UserFileShift));
    }
}

TEST(Passwords, OldScrambledFieldsStillMatch) {
    std::string old = shared::ScramblePassword("abc:9 ~", shared::UserFileShift);
    EXPECT_FALSE(shared::IsPasswordHash(old));
    EXPECT_EQ(old.find_first_of(":\r\n\xff"), std::string::npos);
    EXPECT_TRUE(shared::PasswordMatches(old, "abc:9 ~", shared::UserFileShift));
    EXPECT_FALSE(shared::PasswordMatches(old, "abc:9", shared::UserFileShift));
    EXPECT_TRUE(shared::PasswordMatches("", "", shared::UserFileShift));
    std::string code = shared::ScramblePassword("~ boss", shared::CodeFileShift);
    EXPECT_EQ(code.find('\xff'), std::string::npos);
}

}  // namespace

// Hashes whose settings ask for more than any the system writes are never verified.
TEST(Passwords, OnlyArgon2idHashesWithinTheCeilingAreVerified) {
    const std::string salt = "$c29tZXNhbHQ$aGFzaGhhc2hoYXNoaGFzaA";
    const struct {
        const char* settings;
        bool within;
    } cases[] = {
        {"$argon2id$v=19$m=65536,t=2,p=1", true},   // written before the login cost
        {"$argon2id$v=19$m=19456,t=2,p=1", true},   // the login cost
        {"$argon2id$v=19$m=65537,t=2,p=1", false},  // memory
        {"$argon2id$v=19$m=4194304,t=2,p=1", false},
        {"$argon2id$v=19$m=65536,t=5,p=1", false},  // passes
        {"$argon2id$v=19$m=65536,t=2,p=4", false},  // lanes
        {"$argon2i$v=19$m=4096,t=2,p=1", false},    // another kind
        {"$argon2id$v=19$m=x,t=2,p=1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shared::WithinHashCeiling(c.settings + salt), c.within) << c.settings;

    // A real hash of "pw" given huge settings is refused at once, not verified.
    std::string huge = shared::HashPassword("pw");
    ASSERT_TRUE(shared::WithinHashCeiling(huge));
    huge.replace(huge.find("m="), huge.find(',') - huge.find("m="), "m=4194304");
    EXPECT_FALSE(shared::PasswordMatches(huge, "pw", shared::UserFileShift));
}

// The first matching field in file order decides, across the batches checked side by side, and
// a line with huge settings before the real users is skipped.
TEST(Passwords, FirstMatchingFieldInOrderDecides) {
    const int shift = shared::UserFileShift;
    const std::string pw = shared::HashPassword("pw"), other = shared::HashPassword("other");
    std::string huge = pw;
    huge.replace(huge.find("m="), huge.find(',') - huge.find("m="), "m=4194304");

    std::vector<std::string> many(19, other);
    many.push_back(pw);
    const struct {
        std::vector<std::string> fields;
        int first;
    } cases[] = {
        {{shared::ScramblePassword("other", shift), other, pw,
          shared::ScramblePassword("pw", shift), pw},
         2},
        {{other, shared::ScramblePassword("pw", shift), pw}, 1},
        {{huge, other, pw}, 2},
        {many, 19},
        {{other, huge}, -1},
        {{}, -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(shared::FirstMatchingPassword(cases[i].fields, "pw", shift), cases[i].first) << i;
}
