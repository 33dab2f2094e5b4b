// The transfer layer: the list run and its log against the fake, and the FTP transfer against a
// small FTP stand-in served on the loopback address by the test itself (no TLS offered).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/os/testing/TempFolder.h"
#include "platform/transfer/Transfer.h"
#include "platform/transfer/testing/FakeTransfer.h"
#include "platform/transfer/testing/StandIn.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that the CR LF line ends of the log can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is destroyed at the end of the statement, so the bytes are written and the
// file closed before the test goes on.
void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Runs the shared list code of UploadFiles without a network: one file arrives, one is refused,
// one does not exist and one has a bad name. The results, the names handed on, the log text and
// the log's mode are then compared.
TEST(Transfer, FakeGivesEachFileItsResultAndLogsNoSecret) {
    os::testing::TempFolder dir{"transfer-fake"};
    Put(dir.dir() / "A.001", "one");
    Put(dir.dir() / "A.002", "two");
    transfer::testing::FakeTransfer fake;
    fake.Arrives = [](const std::string& n) { return n != "A.002"; };
    transfer::Settings set;
    set.host = "localhost";
    set.user = "nfluser";
    set.password = "s3cret";
    set.logFile = (dir.dir() / "Upload.log").string();
    // "A.003" was not created, and "a\nb" holds a control character, so PlainFileName turns it
    // down before SendOne is called.
    const auto r = fake.UploadFiles(set, dir.dir().string(), {"A.001", "A.002", "A.003", "a\nb"});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r[0].sent);
    EXPECT_FALSE(r[1].sent);
    EXPECT_FALSE(r[2].sent);  // not in the folder
    EXPECT_FALSE(r[3].sent);  // not a plain name: never handed on
    ASSERT_EQ(fake.Calls.size(), 1u);
    // "A.003" is listed although it does not exist: UploadFiles checks only the form of a name,
    // and SendOne finds out whether the file can be read.
    EXPECT_EQ(fake.Calls[0].names, (std::vector<std::string>{"A.001", "A.002", "A.003"}));
    EXPECT_EQ(fake.Calls[0].settings.password, "s3cret");
    const std::string log = Slurp(set.logFile);
    // Two lines for each name, in list order. The last name appears as "ab" because its line end
    // is dropped for the log; otherwise it would break the pairing of lines.
    EXPECT_EQ(log,
              "A.001\r\n226 Transfer complete\r\n"
              "A.002\r\nNot sent: 425 Can't open data connection.\r\n"
              "A.003\r\nNot sent: the file cannot be read\r\n"
              "ab\r\nNot sent: the name is not a plain file name\r\n");
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_EQ(log.find("nfluser"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(set.logFile.c_str(), &st), 0);
    // The mask leaves only the permission bits, which UploadFiles sets on the open log.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The WCB style: "sent in" only for the file that arrived.
    set.logStyle = transfer::LogStyle::SentIn;
    // Each run empties the log first, so it begins with the first name again and not with the
    // lines of the earlier run.
    fake.UploadFiles(set, dir.dir().string(), {"A.001", "A.002"});
    EXPECT_EQ(Slurp(set.logFile).substr(0, 7), "A.001\r\n");
    // The 3 bytes are the length of "one". The seconds vary from run to run, so only the text
    // before them is compared.
    const auto lines = transfer::LogLines(transfer::LogStyle::SentIn, r[0]);
    EXPECT_NE(lines[1].find("3 bytes sent in "), std::string::npos) << lines[1];
    EXPECT_EQ(transfer::LogLines(transfer::LogStyle::SentIn, r[1])[1].find("sent in"),
              std::string::npos);
    // A server that ends a stored file with another code: the log shows the server's own reply.
    transfer::FileResult other{"A.009", true, "250 OK", 3, 0.0};
    EXPECT_EQ(transfer::LogLines(transfer::LogStyle::NameThenReply, other)[1], "250 OK");
}

// The same list is sent twice to a server that refuses AUTH: first with TLS required, then with
// plain FTP allowed. Only the second run may deliver anything.
TEST(Transfer, FtpWithoutTlsOnTheServerSendsNothingUnlessPlainIsAllowed) {
    os::testing::TempFolder dir{"transfer-ftp"};
    Put(dir.dir() / "40100013.005", "orders\r\n");
    Put(dir.dir() / "40100013.006", "contras\r\n");
    transfer::testing::StandIn server;
    auto ftp = transfer::MakeFtpTransfer();
    transfer::Settings set;
    // The port goes into the host text, which the host check lets through because a colon is not
    // among the characters it refuses.
    set.host = "127.0.0.1:" + std::to_string(server.port());
    set.user = "nfl";
    set.password = "pw-not-in-clear";
    // The leading slash means the server's root and becomes "%2F" in the URL; the trailing one
    // leaves an empty part, which is skipped. The path is then "%2Forders/40100013.005".
    set.folder = "/orders/";
    set.timeoutSeconds = 5;
    set.logFile = (dir.dir() / "Upload.log").string();
    const std::vector<std::string> names{"40100013.005", "40100013.006"};

    auto r = ftp->UploadFiles(set, dir.dir().string(), names);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[0].sent);
    EXPECT_FALSE(r[1].sent);
    EXPECT_TRUE(server.files().empty());
    for (const std::string& cmd : server.commands())
        EXPECT_EQ(cmd.find("pw-not-in-clear"), std::string::npos) << "sent in clear: " << cmd;
    // The second file has its own entry, so a failure of the first does not end the list.
    EXPECT_NE(Slurp(set.logFile).find("40100013.006\r\nNot sent: "), std::string::npos);

    set.allowPlain = true;
    // The same transfer object is used again, as each list begins with a new curl handle.
    r = ftp->UploadFiles(set, dir.dir().string(), names);
    EXPECT_TRUE(r[0].sent) << r[0].reply;
    EXPECT_TRUE(r[1].sent) << r[1].reply;
    EXPECT_EQ(r[1].reply, "226 Transfer complete");
    const auto files = server.files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("40100013.005"), "orders\r\n");
    const std::string log = Slurp(set.logFile);
    // Comparing the whole text also shows that the "Not sent" lines of the first run are gone.
    EXPECT_EQ(log,
              "40100013.005\r\n226 Transfer complete\r\n40100013.006\r\n226 Transfer complete\r\n");
    bool cwd = false;
    // libcurl enters the folder one part at a time, so the folder appears as a command of its own
    // after the change to the root.
    for (const std::string& cmd : server.commands()) cwd = cwd || cmd == "CWD orders";
    EXPECT_TRUE(cwd);
}

TEST(Transfer, AFileTheServerRefusesAtTheEndIsNotSentWithTheServersReply) {
    os::testing::TempFolder dir{"transfer-refused"};
    Put(dir.dir() / "CONORD_20240912080000.XML", "<a/>");
    Put(dir.dir() / "CONORD_20240912080001.XML", "<b/>");
    transfer::testing::StandIn server;
    server.refuse("CONORD_20240912080000.XML", "552 Quota exceeded: not sent in full");
    auto ftp = transfer::MakeFtpTransfer();
    transfer::Settings set;
    set.host = "127.0.0.1:" + std::to_string(server.port());
    set.allowPlain = true;
    set.timeoutSeconds = 5;
    set.logFile = (dir.dir() / "Upload.log").string();
    const auto r = ftp->UploadFiles(set, dir.dir().string(),
                                    {"CONORD_20240912080000.XML", "CONORD_20240912080001.XML"});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[0].sent);
    // For a failed transfer the reply is curl's reason followed by the server's last line in
    // brackets, so the server's words are searched for and not compared as a whole.
    EXPECT_NE(r[0].reply.find("552 Quota exceeded: not sent in full"), std::string::npos)
        << r[0].reply;
    // The refusal concerns one file only; the next in the list is still sent.
    EXPECT_TRUE(r[1].sent) << r[1].reply;
    EXPECT_EQ(r[1].reply, "226 Transfer complete");
    const std::string log = Slurp(set.logFile);
    // 37 characters are the name (25), CR LF (2) and "Not sent: " (10).
    EXPECT_EQ(log.substr(0, 37), "CONORD_20240912080000.XML\r\nNot sent: ") << log;
    EXPECT_NE(log.find("552 Quota exceeded"), std::string::npos) << log;
}

TEST(Transfer, AServerThatNeverAnswersTimesOutAsNotSent) {
    os::testing::TempFolder dir{"transfer-slow"};
    Put(dir.dir() / "CONORD_20240912080000.XML", "<x/>");
    // A silent server accepts the connection but sends no greeting, so the client can only wait.
    transfer::testing::StandIn server(true);
    auto ftp = transfer::MakeFtpTransfer();
    transfer::Settings set;
    set.host = "127.0.0.1:" + std::to_string(server.port());
    set.allowPlain = true;
    // One second keeps the test short; the limit covers the whole attempt, including connection
    // and login.
    set.timeoutSeconds = 1;
    const auto r = ftp->UploadFiles(set, dir.dir().string(), {"CONORD_20240912080000.XML"});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].sent);
    // A timeout replaces curl's own message with this text, built from the setting, hence "1
    // seconds".
    EXPECT_NE(r[0].reply.find("no answer within 1 seconds"), std::string::npos) << r[0].reply;
}

TEST(Transfer, AHostThatIsNoPlainHostNameIsNotTried) {
    os::testing::TempFolder dir{"transfer-host"};
    Put(dir.dir() / "A.001", "x");
    auto ftp = transfer::MakeFtpTransfer();
    transfer::Settings set;
    set.host = "evil.example/../x@y";
    const auto r = ftp->UploadFiles(set, dir.dir().string(), {"A.001"});
    EXPECT_FALSE(r[0].sent);
    EXPECT_EQ(r[0].reply, "the server name is not a plain host name");
}

// Names of the outbox that are not regular files (a pipe, a folder), or a file larger than such a
// file can be (a sparse one of 10 GB), are not sent and never hold the run; a log named by a pipe
// is not written. The plain file beside them is sent.
TEST(Transfer, ANameThatIsNotARegularFileIsNotSentAndNothingWaits) {
    os::testing::TempFolder dir{"transfer-fifo"};
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here.
    ASSERT_EQ(::mkfifo((dir.dir() / "A.001").c_str(), 0666), 0);
    fs::create_directories(dir.dir() / "B.001");
    Put(dir.dir() / "C.001", "orders\r\n");
    dir.putSparse("D.001");  // 10 GB that are not there
    // With a pipe under the log's name the log does not open, so its lines are skipped while the
    // transfers go on.
    ASSERT_EQ(::mkfifo((dir.dir() / "Upload.log").c_str(), 0666), 0);
    transfer::testing::StandIn server;
    auto ftp = transfer::MakeFtpTransfer();
    transfer::Settings set;
    set.host = "127.0.0.1:" + std::to_string(server.port());
    set.allowPlain = true;
    set.timeoutSeconds = 5;
    set.logFile = (dir.dir() / "Upload.log").string();
    ::alarm(60);  // a guard: an open that waits ends the test binary
    // The pipe and the folder come before the good file, so "C.001" arrives only if neither holds
    // nor ends the list.
    const auto r =
        ftp->UploadFiles(set, dir.dir().string(), {"A.001", "B.001", "C.001", "D.001"});
    ::alarm(0);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_FALSE(r[0].sent);
    EXPECT_EQ(r[0].reply, "the file cannot be read");
    EXPECT_FALSE(r[1].sent);
    EXPECT_TRUE(r[2].sent) << r[2].reply;
    EXPECT_FALSE(r[3].sent);
    // The size is compared with the limit before curl is started, so nothing of the large file is
    // read or sent.
    EXPECT_EQ(r[3].reply, "the file is larger than such a file can be, which is not sent");
    // Comparing the whole map shows that no other name reached the server, not even as an empty
    // file.
    EXPECT_EQ(server.files(), (std::map<std::string, std::string>{{"C.001", "orders\r\n"}}));
}

}  // namespace
