// The list run shared by every transfer (the name checks, the results, the log) and the FTP
// transfer over libcurl.
#include "platform/os/FileNumbers.h"
#include "platform/transfer/Transfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "platform/os/File.h"

namespace transfer {

namespace {

std::string Secs(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// Appends the text to the open log; a log that cannot be written loses lines, never the
// transfer.
void Append(os::File& log, const std::string& text) {
    if (!log.isOpen()) return;
    try {
        log.append(text.data(), text.size());
    } catch (const os::Error&) {
        // A log that cannot be written does not stop the transfers.
    }
}

bool PlainHost(const std::string& host) {
    if (host.empty()) return false;
    for (const char ch : host) {
        const auto u = static_cast<unsigned char>(ch);
        if (u <= 32 || u == 127 || ch == '/' || ch == '\\' || ch == '@' || ch == '?' || ch == '#' ||
            ch == '%')
            return false;
    }
    return true;
}

// Removes line ends and other control characters, and any text of the user name or password.
std::string CleanReply(std::string text, const Settings& s) {
    std::string out;
    for (const char ch : text)
        if (static_cast<unsigned char>(ch) >= 32 && ch != 127) out += ch;
    for (const std::string* secret : {&s.password, &s.user}) {
        if (secret->empty()) continue;
        for (std::size_t at = out.find(*secret); at != std::string::npos;
             at = out.find(*secret, at + 3))
            out.replace(at, secret->size(), "***");
    }
    return out;
}

// ---- The FTP transfer ----

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Capture {
    std::string last;  // the last server reply line
};

std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* user) {
    auto* cap = static_cast<Capture*>(user);
    std::string line(data, size * n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) cap->last = line;
    return size * n;
}

// The file being sent and how far it is read.
struct Source {
    const os::File* file = nullptr;
    std::uint64_t at = 0;
};

std::size_t OnRead(char* buf, std::size_t size, std::size_t n, void* user) {
    auto* src = static_cast<Source*>(user);
    try {
        const std::size_t got = src->file->readAt(src->at, buf, size * n);
        src->at += got;
        return got;
    } catch (const os::Error&) {
        return CURL_READFUNC_ABORT;
    }
}

class FtpTransfer : public Transfer {
  public:
    FtpTransfer() { GlobalInit(); }
    ~FtpTransfer() override { End(); }

  protected:
    void Begin(const Settings&) override {
        End();
        curl_ = curl_easy_init();
    }
    void End() override {
        if (curl_) curl_easy_cleanup(curl_);
        curl_ = nullptr;
    }

    FileResult SendOne(const Settings& s, const std::string& localPath,
                       const std::string& name) override {
        FileResult r;
        r.name = name;
        if (!curl_) {
            r.reply = "the transfer library did not start";
            return r;
        }
        if (!PlainHost(s.host)) {
            r.reply = "the server name is not a plain host name";
            return r;
        }
        // A link planted among the files to send is never followed, and a name that is not a
        // regular file (a pipe that would hold the transfer) is not opened.
        os::File in;
        int err = 0;
        if (!in.open(localPath, os::File::Mode::Read, &err)) {
            r.reply = err == ELOOP ? "the file is a link, which is not followed"
                                   : "the file cannot be read";
            return r;
        }
        long long size = 0;
        try {
            size = static_cast<long long>(in.size());
            // A file larger than what a year of work writes is no file of the outbox.
            if (static_cast<std::uint64_t>(size) > os::boundOf(os::Holds::Work)) {
                r.reply = "the file is larger than such a file can be, which is not sent";
                return r;
            }
        } catch (const os::Error&) {
            r.reply = "the file cannot be read";
            return r;
        }
        Source src{&in, 0};

        const std::string url = "ftp://" + s.host + "/" + RemotePath(s.folder, name);
        CURL* c = curl_;
        Capture cap;
        char error[CURL_ERROR_SIZE] = "";
        curl_easy_reset(c);
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(c, CURLOPT_USERNAME, s.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
        curl_easy_setopt(c, CURLOPT_USE_SSL, s.allowPlain ? CURLUSESSL_TRY : CURLUSESSL_ALL);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, OnRead);
        curl_easy_setopt(c, CURLOPT_READDATA, &src);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &cap);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(s.timeoutSeconds));
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
        const CURLcode rc = curl_easy_perform(c);
        in.close();

        r.sent = rc == CURLE_OK;
        r.bytes = r.sent ? size : 0;
        if (r.sent) {
            r.reply = CleanReply(cap.last, s);
        } else {
            std::string why = error[0] ? error : curl_easy_strerror(rc);
            if (rc == CURLE_USE_SSL_FAILED)
                why = "the server offers no TLS, and plain FTP is not allowed on this machine";
            if (rc == CURLE_OPERATION_TIMEDOUT)
                why = "no answer within " + std::to_string(s.timeoutSeconds) + " seconds";
            r.reply = CleanReply(why + (cap.last.empty() ? "" : " (" + cap.last + ")"), s);
        }
        return r;
    }

  private:
    // The URL path of the file: each part of the folder escaped; a folder beginning "/" is
    // taken from the server's root ("%2F"), else from the login folder.
    std::string RemotePath(const std::string& folder, const std::string& name) const {
        std::string out;
        std::string f = folder;
        for (char& ch : f)
            if (ch == '\\') ch = '/';
        if (!f.empty() && f.front() == '/') out = "%2F";
        std::size_t at = 0;
        while (at <= f.size()) {
            std::size_t end = f.find('/', at);
            if (end == std::string::npos) end = f.size();
            if (end > at) out += Escape(f.substr(at, end - at)) + "/";
            at = end + 1;
        }
        return out + Escape(name);
    }
    std::string Escape(const std::string& part) const {
        char* e = curl_easy_escape(curl_, part.c_str(), static_cast<int>(part.size()));
        std::string out = e ? e : "";
        curl_free(e);
        return out;
    }

    CURL* curl_ = nullptr;
};

}  // namespace

bool PlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char ch : name) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 32 || u == 127 || ch == '/' || ch == '\\') return false;
    }
    return true;
}

std::vector<std::string> LogLines(LogStyle style, const FileResult& r) {
    std::string second;
    if (!r.sent) {
        second = "Not sent: " + r.reply;
    } else if (style == LogStyle::SentIn) {
        second = std::to_string(r.bytes) + " bytes sent in " + Secs(r.seconds) + " Seconds";
    } else {
        second = r.reply;  // the server's own reply that ended the stored file
    }
    return {r.name, second};
}

std::vector<FileResult> Transfer::UploadFiles(const Settings& settings,
                                              const std::string& localFolder,
                                              const std::vector<std::string>& names) {
    os::File log;
    if (!settings.logFile.empty() && log.open(settings.logFile, os::File::Mode::Truncate))
        ::fchmod(log.fd(), 0600);
    std::string folder = localFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::vector<FileResult> results;
    Begin(settings);
    for (const std::string& name : names) {
        FileResult r;
        if (!PlainFileName(name)) {
            r.name = name;
            r.reply = "the name is not a plain file name";
        } else {
            const auto start = std::chrono::steady_clock::now();
            r = SendOne(settings, folder + name, name);
            r.name = name;
            r.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (log.isOpen()) {
            // A name with a line end would start a line of its own: the log shows it escaped.
            FileResult shown = r;
            shown.name = CleanReply(r.name, Settings{});
            for (const std::string& line : LogLines(settings.logStyle, shown))
                Append(log, line + "\r\n");
        }
        results.push_back(std::move(r));
    }
    End();
    return results;
}

std::unique_ptr<Transfer> MakeFtpTransfer() {
    return std::make_unique<FtpTransfer>();
}

}  // namespace transfer
