// The Parmalat interface: "Parm.cfg" and the screen ParmalatT through the test driver.
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/processors/ParmCfg.h"

using namespace forms;
using fixture::Rec;

namespace {

class ParmCfgRead : public fixture::Folder {};

TEST_F(ParmCfgRead, RemarkCutShortFileAndNoFile) {
    pellmar::ParmCfg none = pellmar::ReadParmCfg(s());
    EXPECT_FALSE(none.Found);
    for (const auto& v : none.Line) EXPECT_EQ(v, "");

    Put("Parm.cfg",
        "C:\\Out\\ ; the outbox\r\nC:\\Sent\\\r\nTRUE  \r\nftp.example.com ;host ; more\r\n"
        "user\r\n");
    const pellmar::ParmCfg c = pellmar::ReadParmCfg(s());
    EXPECT_TRUE(c.Found);
    EXPECT_EQ(c.OutboxDir(), "C:\\Out\\");
    EXPECT_EQ(c.SentDir(), "C:\\Sent\\");
    EXPECT_EQ(c.Line3(), "TRUE  ");  // no " ;": the line whole, trailing blanks kept
    EXPECT_EQ(c.FtpHost(), "ftp.example.com");
    EXPECT_EQ(c.FtpUser(), "user");
    EXPECT_EQ(c.FtpPassword(), "");  // a short file: the missing lines are empty
    EXPECT_EQ(c.FtpFolder(), "");
}

}  // namespace
