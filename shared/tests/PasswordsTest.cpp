/*
 * Checks the two stored forms of a password, a salted hash and the older shifted scramble.
 * PasswordMatches accepts either form beside the typed password, and IsPasswordHash tells them
 * apart.
 */
#include "shared/Passwords.h"

#include <gtest/gtest.h>

namespace {

TEST(Passwords, HashIsSaltedVerifiesAndKeepsTheLineFormat) {
    std::string a = shared::HashPassword("milk 1");
    std::string b = shared::HashPassword("milk 1");
    EXPECT_NE(a, b);  // salted
    for (const auto& h : {a, b}) {
        EXPECT_TRUE(shared::IsPasswordHash(h));
        // A colon, line break or 0xFF byte may not appear in the stored field, whatever the salt.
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
    // An empty stored field matches an empty password.
    EXPECT_TRUE(shared::PasswordMatches("", "", shared::UserFileShift));
    std::string code = shared::ScramblePassword("~ boss", shared::CodeFileShift);
    EXPECT_EQ(code.find('\xff'), std::string::npos);
}

}  // namespace
