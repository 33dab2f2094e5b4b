// The code page table both ways: every byte goes to one character and back as itself, and
// characters outside the code page come back as '?'.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "platform/print-qt/CodePage.h"

TEST(Cp1252, EveryByteGoesAcrossAndBackAsItself) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    QString q = printqt::ToQString(all);
    ASSERT_EQ(q.size(), 256);
    EXPECT_EQ(printqt::FromQString(q), all);
    EXPECT_EQ(q.at(0x80), QChar(0x20AC));  // euro
    EXPECT_EQ(q.at(0x81), QChar(0x0081));  // unassigned: the C1 control of the same value
    EXPECT_EQ(q.at(0x92), QChar(0x2019));  // right single quote
    EXPECT_EQ(q.at(0xE9), QChar(0xE9));    // e acute
    EXPECT_EQ(printqt::FromQString(QString::fromUtf8("Zo\xC3\xAB \xE2\x82\xAC 5 \xE2\x98\x83")),
              "Zo\xEB \x80 5 ?");
    EXPECT_EQ(printqt::Cp1252Byte(QChar(0x2603)), -1);  // snowman
}
