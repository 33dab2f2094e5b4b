// File transfers to the processors. A transfer sends named files of one local folder to a
// server folder and knows, for each file, whether it arrived: nothing is judged before the
// file's own result is in, and no shell, script or command line is involved.
//
// The FTP transfer (MakeFtpTransfer) goes over libcurl: one login for the whole list, then each
// file stored under its own name in the server folder. TLS (explicit, "AUTH TLS") is used
// whenever the server offers it, with the server's certificate checked; plain FTP is used only
// when the settings allow it (allowPlain), else a server without TLS gets nothing and every file
// is reported not sent. The user name and password are passed to the library only: they are
// never written to the log, put in a URL or into a reply text (a server reply that repeats
// either has it replaced by "***").
//
// The log: when Settings::logFile is set, it is emptied and then gets two lines per file, in
// list order, ending with CR LF:
//   NameThenReply (National Foods): the file's name; then, when it was sent, the server's own
//                 reply that ended it (mostly "226 ..."), else "Not sent: " and why.
//   SentIn (WCB): the file's name; then "<bytes> bytes sent in <seconds> Seconds" when it was
//                 sent, else "Not sent: " and why.
// The log is created owner-only (0600), never through a link. It is a record for people: a
// caller decides each file by its FileResult, never by reading the log back (a refusal's
// reply may hold any words).
//
// Results: UploadFiles gives one FileResult per name, in order. A file that cannot be read, a
// name that is not a plain file name (empty, a separator, a control character), a host that is
// not a plain host name, a failed login or connection, a refused TLS and a timeout are all "not
// sent", with the reason in reply. A file that is not sent may still have arrived in part.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace transfer {

enum class LogStyle { NameThenReply, SentIn };

struct Settings {
    std::string host;      // the server: a host name or address, optionally ":port"
    std::string user;      // never logged or shown
    std::string password;  // never logged or shown
    std::string folder;    // the server folder: "" the login folder, "a/b" below it, "/a" absolute
    bool allowPlain = false;  // plain FTP when the server offers no TLS
    int timeoutSeconds = 10;  // the longest wait for one file (the first one includes the login)
    std::string logFile;      // host path of the log; empty: none written
    LogStyle logStyle = LogStyle::NameThenReply;
};

struct FileResult {
    std::string name;
    bool sent = false;
    // The server's last reply line for the file (CR LF removed), or why it was not sent.
    std::string reply;
    long long bytes = 0;   // bytes sent when sent
    double seconds = 0.0;  // how long the file took
};

class Transfer {
  public:
    virtual ~Transfer() = default;

    // Sends each named file of localFolder (a host folder) to the server and waits for each
    // result; writes the log when the settings name one. Never throws for a failed file.
    std::vector<FileResult> UploadFiles(const Settings& settings, const std::string& localFolder,
                                        const std::vector<std::string>& names);

  protected:
    // Starts a list (the FTP transfer forgets its connection from the last list).
    virtual void Begin(const Settings&) {}
    // Sends one file whose name has been checked; localPath is the host path of the file.
    virtual FileResult SendOne(const Settings& settings, const std::string& localPath,
                               const std::string& name) = 0;
    virtual void End() {}
};

// The FTP transfer over libcurl.
std::unique_ptr<Transfer> MakeFtpTransfer();

// True when the name can be sent as it is: not empty, no "/" or "\", no control character, not
// "." or "..".
bool PlainFileName(const std::string& name);

// The two lines of one file in the log's style, without their line ends.
std::vector<std::string> LogLines(LogStyle style, const FileResult& result);

}  // namespace transfer
