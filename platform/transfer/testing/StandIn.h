// A stand-in FTP server for tests, served on the loopback address by the test itself.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace transfer::testing {

// A small FTP server on 127.0.0.1 for tests: answers AUTH with "500" (no TLS), takes any login,
// stores what STOR sends in memory, and records every command it was given. It stops when
// destroyed.
class StandIn {
  public:
    // The port is known before the thread starts, so port() can be used as soon as the constructor
    // returns. A client that connects before the thread accepts waits in the listen queue. The
    // thread is started in the body, when the members it uses are all constructed.
    explicit StandIn(bool silent = false) : silent_(silent) {
        listen_ = Listener(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    // The listening socket is closed only after the join, because the thread still polls it until
    // then.
    ~StandIn() {
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    int port() const { return port_; }
    // Returns a copy made under the lock, so the caller can go through it while the server thread
    // goes on storing.
    std::map<std::string, std::string> files() {
        std::lock_guard<std::mutex> g(m_);
        return files_;
    }
    std::vector<std::string> commands() {
        std::lock_guard<std::mutex> g(m_);
        return commands_;
    }
    // The reply that ends the store of the named file (else "226 Transfer complete"); the
    // file is kept all the same, as a server that took part of it would.
    void refuse(const std::string& name, const std::string& reply) {
        // The name must equal the argument of STOR, without a folder. A second call for the same
        // name replaces the reply.
        std::lock_guard<std::mutex> g(m_);
        refusals_[name] = reply;
    }

  private:
    // Opens a listening socket on the loopback address and gives its port back through the
    // argument. It serves both the control port and the data port of each EPSV.
    static int Listener(int& port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so tests running side by side do not collide;
        // getsockname then reads which it was.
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
        // A timeout and a failed poll both give -1, so callers can look at their own limits
        // between waits.
        if (::poll(&p, 1, 100) <= 0) return -1;
        return ::accept(fd, nullptr, nullptr);
    }
    // Takes the lock itself, so the caller must not hold it: the mutex is not recursive.
    std::string StoreReply(const std::string& name) {
        std::lock_guard<std::mutex> g(m_);
        const auto it = refusals_.find(name);
        return it == refusals_.end() ? "226 Transfer complete" : it->second;
    }
    static void Say(int fd, const std::string& line) {
        const std::string t = line + "\r\n";
        (void)!::write(fd, t.data(), t.size());
    }
    // Clients are served one after another, each session running to its end before the next
    // accept.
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
        // Keeps the connection open without the greeting an FTP client waits for, until the server
        // is destroyed.
        if (silent_) {
            while (!stop_) ::usleep(20000);
            return;
        }
        Say(c, "220 stand-in ready");
        // Holds bytes not yet handled: one read may bring half a command or several at once.
        std::string buf;
        // The listening data socket between EPSV and STOR; -1 when there is none.
        int data = -1;
        char chunk[512];
        // The idle count is not reset by a command, so 200 waits of 100 ms are the total for the
        // whole session.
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
                    // Recorded before it is answered, so refused and unknown commands are listed
                    // too. The block frees the lock before StoreReply needs it.
                    std::lock_guard<std::mutex> g(m_);
                    commands_.push_back(line);
                }
                // Without a space, find gives npos and the whole line is the verb, as in "QUIT".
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
                    // Up to 50 tries of 100 ms, about 5 seconds, for the client's data connection.
                    // If none comes, the file is stored empty.
                    for (int i = 0; i < 50 && d < 0; ++i) d = AcceptSome(data);
                    // The client marks the end of the file by closing the data connection.
                    for (ssize_t k; d >= 0 && (k = ::read(d, chunk, sizeof chunk)) > 0;)
                        got.append(chunk, static_cast<std::size_t>(k));
                    if (d >= 0) ::close(d);
                    ::close(data);
                    // Each store needs a new EPSV; the reset also keeps the close at the end of
                    // the session from closing this number again.
                    data = -1;
                    {
                        std::lock_guard<std::mutex> g(m_);
                        // The key is the bare name, since CWD is answered but not tracked.
                        files_[arg] = got;
                    }
                    // Sent after the store, so a client that has its result finds the file in
                    // files().
                    Say(c, StoreReply(arg));
                } else if (verb == "QUIT") {
                    Say(c, "221 Goodbye");
                    return;
                } else {
                    Say(c, "502 Command not implemented");
                }
            }
        }
        // Closes a data socket opened by an EPSV that no STOR followed.
        if (data >= 0) ::close(data);
    }

    bool silent_;
    int port_ = 0;
    int listen_ = -1;
    // Atomic because the destructor sets it while the server thread reads it, without the mutex.
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Guards files_, commands_ and refusals_, which the test and the server thread share.
    std::mutex m_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> commands_;
    std::map<std::string, std::string> refusals_;
};

}  // namespace transfer::testing
