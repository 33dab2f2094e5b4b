// The transfer layer: the list run and its log against the fake, and the FTP transfer against a
// small FTP stand-in served on the loopback address by the test itself (no TLS offered).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include "platform/os/testing/TempFolder.h"
#include "platform/transfer/Transfer.h"
#include "platform/transfer/testing/FakeTransfer.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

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
    const auto r = fake.UploadFiles(set, dir.dir().string(), {"A.001", "A.002", "A.003", "a\nb"});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r[0].sent);
    EXPECT_FALSE(r[1].sent);
    EXPECT_FALSE(r[2].sent);  // not in the folder
    EXPECT_FALSE(r[3].sent);  // not a plain name: never handed on
    ASSERT_EQ(fake.Calls.size(), 1u);
    EXPECT_EQ(fake.Calls[0].names, (std::vector<std::string>{"A.001", "A.002", "A.003"}));
    EXPECT_EQ(fake.Calls[0].settings.password, "s3cret");
    const std::string log = Slurp(set.logFile);
    EXPECT_EQ(log,
              "A.001\r\n226 Transfer complete\r\n"
              "A.002\r\nNot sent: 425 Can't open data connection.\r\n"
              "A.003\r\nNot sent: the file cannot be read\r\n"
              "ab\r\nNot sent: the name is not a plain file name\r\n");
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_EQ(log.find("nfluser"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(set.logFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The WCB style: "sent in" only for the file that arrived.
    set.logStyle = transfer::LogStyle::SentIn;
    fake.UploadFiles(set, dir.dir().string(), {"A.001", "A.002"});
    EXPECT_EQ(Slurp(set.logFile).substr(0, 7), "A.001\r\n");
    const auto lines = transfer::LogLines(transfer::LogStyle::SentIn, r[0]);
    EXPECT_NE(lines[1].find("3 bytes sent in "), std::string::npos) << lines[1];
    EXPECT_EQ(transfer::LogLines(transfer::LogStyle::SentIn, r[1])[1].find("sent in"),
              std::string::npos);
    // A server that ends a stored file with another code still shows "226" in the log.
    transfer::FileResult other{"A.009", true, "250 OK", 3, 0.0};
    EXPECT_EQ(transfer::LogLines(transfer::LogStyle::NameThenReply, other)[1],
              "226 Transfer complete (250 OK)");
}

// A small FTP server on 127.0.0.1: answers AUTH with "500" (no TLS), takes any login, stores
// what STOR sends in memory, and records every command it was given. It stops when destroyed.
class StandIn {
  public:
    explicit StandIn(bool silent = false) : silent_(silent) {
        listen_ = Listener(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~StandIn() {
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    int port() const { return port_; }
    std::map<std::string, std::string> files() {
        std::lock_guard<std::mutex> g(m_);
        return files_;
    }
    std::vector<std::string> commands() {
        std::lock_guard<std::mutex> g(m_);
        return commands_;
    }

  private:
    static int Listener(int& port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        return fd;
    }
    // Waits up to 100 ms for a connection; -1 when none came.
    static int AcceptSome(int fd) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) return -1;
        return ::accept(fd, nullptr, nullptr);
    }
    static void Say(int fd, const std::string& line) {
        const std::string t = line + "\r\n";
        (void)!::write(fd, t.data(), t.size());
    }
    void Serve() {
        // Bounded: the test's server lives at most 20 seconds.
        for (int round = 0; round < 200 && !stop_; ++round) {
            const int c = AcceptSome(listen_);
            if (c < 0) continue;
            Session(c);
            ::close(c);
        }
    }
    void Session(int c) {
        if (silent_) {
            while (!stop_) ::usleep(20000);
            return;
        }
        Say(c, "220 stand-in ready");
        std::string buf;
        int data = -1;
        char chunk[512];
        for (int idle = 0; idle < 200 && !stop_;) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) {
                ++idle;
                continue;
            }
            const ssize_t n = ::read(c, chunk, sizeof chunk);
            if (n <= 0) break;
            buf.append(chunk, static_cast<std::size_t>(n));
            for (std::size_t eol; (eol = buf.find("\r\n")) != std::string::npos;) {
                const std::string line = buf.substr(0, eol);
                buf.erase(0, eol + 2);
                {
                    std::lock_guard<std::mutex> g(m_);
                    commands_.push_back(line);
                }
                const std::string verb = line.substr(0, line.find(' '));
                const std::string arg =
                    line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
                if (verb == "AUTH") {
                    Say(c, "500 AUTH not understood");
                } else if (verb == "USER") {
                    Say(c, "331 Password required for " + arg);
                } else if (verb == "PASS") {
                    Say(c, "230 Logged in");
                } else if (verb == "PWD") {
                    Say(c, "257 \"/\" is the current directory");
                } else if (verb == "CWD") {
                    Say(c, "250 CWD command successful");
                } else if (verb == "EPSV") {
                    int dport = 0;
                    data = Listener(dport);
                    Say(c,
                        "229 Entering Extended Passive Mode (|||" + std::to_string(dport) + "|)");
                } else if (verb == "TYPE") {
                    Say(c, "200 Type set");
                } else if (verb == "STOR") {
                    Say(c, "150 Opening data connection");
                    std::string got;
                    int d = -1;
                    for (int i = 0; i < 50 && d < 0; ++i) d = AcceptSome(data);
                    for (ssize_t k; d >= 0 && (k = ::read(d, chunk, sizeof chunk)) > 0;)
                        got.append(chunk, static_cast<std::size_t>(k));
                    if (d >= 0) ::close(d);
                    ::close(data);
                    data = -1;
                    {
                        std::lock_guard<std::mutex> g(m_);
                        files_[arg] = got;
                    }
                    Say(c, "226 Transfer complete");
                } else if (verb == "QUIT") {
                    Say(c, "221 Goodbye");
                    return;
                } else {
                    Say(c, "502 Command not implemented");
                }
            }
        }
        if (data >= 0) ::close(data);
    }

    bool silent_;
    int port_ = 0;
    int listen_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex m_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> commands_;
};

TEST(Transfer, FtpWithoutTlsOnTheServerSendsNothingUnlessPlainIsAllowed) {
    os::testing::TempFolder dir{"transfer-ftp"};
    Put(dir.dir() / "40100013.005", "orders\r\n");
    Put(dir.dir() / "40100013.006", "contras\r\n");
    StandIn server;
    auto ftp = transfer::MakeFtpTransfer();
    transfer::Settings set;
    set.host = "127.0.0.1:" + std::to_string(server.port());
    set.user = "nfl";
    set.password = "pw-not-in-clear";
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
    EXPECT_NE(Slurp(set.logFile).find("40100013.006\r\nNot sent: "), std::string::npos);

    set.allowPlain = true;
    r = ftp->UploadFiles(set, dir.dir().string(), names);
    EXPECT_TRUE(r[0].sent) << r[0].reply;
    EXPECT_TRUE(r[1].sent) << r[1].reply;
    EXPECT_EQ(r[1].reply, "226 Transfer complete");
    const auto files = server.files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("40100013.005"), "orders\r\n");
    const std::string log = Slurp(set.logFile);
    EXPECT_EQ(log,
              "40100013.005\r\n226 Transfer complete\r\n40100013.006\r\n226 Transfer complete\r\n");
    bool cwd = false;
    for (const std::string& cmd : server.commands()) cwd = cwd || cmd == "CWD orders";
    EXPECT_TRUE(cwd);
}

TEST(Transfer, AServerThatNeverAnswersTimesOutAsNotSent) {
    os::testing::TempFolder dir{"transfer-slow"};
    Put(dir.dir() / "CONORD_20240912080000.XML", "<x/>");
    StandIn server(true);
    auto ftp = transfer::MakeFtpTransfer();
    transfer::Settings set;
    set.host = "127.0.0.1:" + std::to_string(server.port());
    set.allowPlain = true;
    set.timeoutSeconds = 1;
    const auto r = ftp->UploadFiles(set, dir.dir().string(), {"CONORD_20240912080000.XML"});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].sent);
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

}  // namespace
