// Building the e-mail of a PDF printer job and handing it to the outbox or the SMTP server.
#include "platform/print-qt/Mail.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QString>
#include <QUuid>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace printqt {

namespace {

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass as
// ASCII.
bool Ascii(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// MIME limits base64 lines to 76 characters, which hold 57 bytes. Each line, the last included,
// ends with CR LF; empty input gives no line at all.
std::string Base64Lines(const std::string& bytes) {
    const QByteArray b64 = QByteArray::fromStdString(bytes).toBase64();
    std::string r;
    for (qsizetype i = 0; i < b64.size(); i += 76) r += b64.mid(i, 76).toStdString() + "\r\n";
    return r;
}

// A header text: plain when ASCII, else an RFC 2047 encoded word.
std::string EncodedHeader(const std::string& utf8) {
    // ASCII text is returned untouched, line breaks included, so callers pass it through
    // HeaderValue first.
    if (Ascii(utf8)) return utf8;
    return "=?UTF-8?B?" + QByteArray::fromStdString(utf8).toBase64().toStdString() + "?=";
}

// Brings CR LF, lone CR and lone LF to CR LF. A pair counts as one break: "a\r\nb\rc\n" becomes
// "a\r\nb\r\nc\r\n".
std::string CrLf(const std::string& text) {
    std::string r;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            r += "\r\n";
        } else if (text[i] == '\n') {
            r += "\r\n";
        } else {
            r += text[i];
        }
    }
    return r;
}

// Mail lines may hold at most 998 characters; 900 stays well below that. The CR is counted in the
// run, the LF resets it.
bool LongLine(const std::string& crlf) {
    std::size_t run = 0;
    for (char c : crlf) {
        run = (c == '\n') ? 0 : run + 1;
        if (run > 900) return true;
    }
    return false;
}

std::string RfcDate() {
    const QDateTime now = QDateTime::currentDateTime();
    const int off = now.offsetFromUtc() / 60;
    char zone[16];
    // The sign is written apart from the digits, since dividing a negative offset would put a
    // minus in both fields: -90 minutes gives "-0130".
    std::snprintf(zone, sizeof zone, "%c%02d%02d", off < 0 ? '-' : '+', std::abs(off) / 60,
                  std::abs(off) % 60);
    // The C locale keeps day and month names English, as mail dates require.
    return QLocale::c().toString(now, "ddd, dd MMM yyyy hh:mm:ss ").toStdString() + zone;
}

std::string Domain(const std::string& address) {
    const auto at = address.find('@');
    return at == std::string::npos ? "localhost" : address.substr(at + 1);
}

// Reading position in a message that it does not own; the string must outlive the transfer.
struct Upload {
    const std::string* data;
    std::size_t pos = 0;
};

// libcurl calls this until it returns 0, which ends the upload. With 40000 bytes and a 16384-byte
// buffer the calls return 16384, 16384, 7232 and 0.
std::size_t ReadUpload(char* buf, std::size_t size, std::size_t n, void* user) {
    auto* up = static_cast<Upload*>(user);
    const std::size_t len = std::min(size * n, up->data->size() - up->pos);
    std::copy_n(up->data->data() + up->pos, len, buf);
    up->pos += len;
    return len;
}

std::string SendSmtp(const PrintSettings& s, const std::string& message, const std::string& to) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return "The e-mail could not be sent: the mail library did not start.";
    char error[CURL_ERROR_SIZE] = "";
    Upload up{&message};
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + to + ">").c_str());
    // libcurl keeps the pointer to the list without copying it, so the guard must hold it until
    // the transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptGuard(rcpt,
                                                                          curl_slist_free_all);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, s.smtpUrl.c_str());
    // Keeps a setting with another scheme, such as http or file, from being used.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + s.mailFrom + ">").c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &up);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, s.smtpTimeoutSeconds);
    // Connecting gets at most 30 seconds of the whole limit: a timeout of 120 gives 30, one of 10
    // gives 10.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, std::min(30L, s.smtpTimeoutSeconds));
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    // With credentials TLS is required whatever the setting says: "try" would send the
    // password in clear to a server (or a man in the middle) that offers no STARTTLS.
    const bool credentials = !s.smtpUser.empty() || !s.smtpPassword.empty();
    const std::string tls =
        credentials ? "required" : (s.smtpTls.empty() ? std::string("try") : s.smtpTls);
    // A word other than "off" or "required" is treated as "try".
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     tls == "off"        ? CURLUSESSL_NONE
                     : tls == "required" ? CURLUSESSL_ALL
                                         : CURLUSESSL_TRY);
    if (credentials) {
        curl_easy_setopt(c, CURLOPT_USERNAME, s.smtpUser.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, s.smtpPassword.c_str());
    }
    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK) return {};
    // The buffer stays empty for some failures; the general text for the code then stands in.
    std::string why = error[0] ? error : curl_easy_strerror(rc);
    // Credentials override the TLS setting, so the user is told why a server without TLS was
    // refused even if the setting says "off".
    if (credentials && rc == CURLE_USE_SSL_FAILED)
        why = "the server offers no TLS, which is required when a user and password are set";
    return "The e-mail to " + to + " could not be sent: " + why;
}

}  // namespace

bool ValidAddress(const std::string& a) {
    const auto at = a.find('@');
    // Demands exactly one "@" with text on both sides, so the domain below is never empty when
    // front() and back() are called.
    if (at == std::string::npos || at == 0 || at + 1 >= a.size() ||
        a.find('@', at + 1) != std::string::npos)
        return false;
    if (a.size() > 254) return false;
    for (std::size_t i = 0; i < at; ++i) {
        const auto c = static_cast<unsigned char>(a[i]);
        // Addresses are later set between angle brackets without escaping, so brackets, blanks and
        // control characters must be stopped here. Bytes from 0x7F up are refused too.
        if (c <= 0x20 || c >= 0x7F ||
            std::string_view("<>()[]\\,;:\"").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    const std::string domain = a.substr(at + 1);
    if (domain.front() == '.' || domain.back() == '.' || domain.front() == '-' ||
        domain.find("..") != std::string::npos)
        return false;
    return std::all_of(domain.begin(), domain.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return std::isalnum(c) || c == '-' || c == '.';
    });
}

std::string HeaderValue(const std::string& value) {
    std::string r = value;
    // Bytes from 0x80 up are kept, so UTF-8 text survives. Each control character becomes its own
    // blank: CR LF inside a text leaves two.
    for (auto& c : r)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    const auto b = r.find_first_not_of(' ');
    // For a text of blanks alone b is npos, and substr would throw.
    if (b == std::string::npos) return {};
    return r.substr(b, r.find_last_not_of(' ') - b + 1);
}

// The path is cut off before characters are replaced, as the separators would otherwise become
// "_". For example "C:\jobs\..Report 5%.PDF" becomes "..Report 5%.PDF", then "..Report 5_.PDF",
// then "Report 5_.PDF".
std::string SafeAttachmentName(const std::string& name) {
    std::string base = HeaderValue(name);
    const auto slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base = base.substr(slash + 1);
    for (auto& c : base) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == ' ' || c == '.' || c == '-' || c == '_')) c = '_';
    }
    while (!base.empty() && (base.front() == '.' || base.front() == ' ')) base.erase(0, 1);
    if (base.empty() || base == ".pdf") return "document.pdf";
    // The ending is compared on a lower-case copy, so ".PDF" is recognised and the name keeps its
    // own case.
    std::string lower = base;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".pdf") != 0) base += ".pdf";
    return base;
}

std::string BuildMessage(const std::string& from, const MailJob& job) {
    // A new id for each message; the "_" cannot occur in base64, so the encoded parts never
    // contain the boundary.
    const std::string boundary =
        "=_vidi_" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    const std::string name = SafeAttachmentName(job.attachmentName);
    std::string body = CrLf(job.body);
    if (!body.empty() && body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") != 0)
        body += "\r\n";
    // Tested after the line ends are settled, since they decide the line lengths. One accented
    // letter is enough to send the whole body as base64.
    const bool plain = Ascii(body) && !LongLine(body) && body.find(boundary) == std::string::npos;

    std::string m;
    m += "From: <" + from + ">\r\n";
    m += "To: <" + job.to + ">\r\n";
    // Control characters go first: a line break left in the subject would start a new header.
    m += "Subject: " + EncodedHeader(HeaderValue(job.subject)) + "\r\n";
    m += "Date: " + RfcDate() + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::Id128).toStdString() + "@" +
         Domain(from) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
    // The empty line ends the headers. The sentence after it stands before the first boundary,
    // where mail programs that know MIME do not show it.
    m += "\r\n";
    m += "This is a message in MIME format.\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    if (plain) {
        m += "Content-Transfer-Encoding: 7bit\r\n\r\n" + body;
    } else {
        m += "Content-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(body);
    }
    m += "--" + boundary + "\r\n";
    m += "Content-Type: application/pdf; name=\"" + name + "\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
    m += "\r\n";
    m += Base64Lines(job.attachment);
    // Base64Lines has ended its last line, so this boundary starts on a line of its own; the
    // trailing "--" closes the message.
    m += "--" + boundary + "--\r\n";
    return m;
}

// Both addresses are checked before the message is built, because BuildMessage writes them into
// the headers as they are. The smtpUrl setting then picks the way out, and messageFile plays no
// part when mail goes to a server.
std::string Deliver(const PrintSettings& settings, const MailJob& job,
                    const std::string& messageFile) {
    if (!ValidAddress(job.to))
        return "The e-mail address \"" + HeaderValue(job.to) + "\" is not valid.";
    if (!ValidAddress(settings.mailFrom))
        return "The sender address \"" + HeaderValue(settings.mailFrom) + "\" is not valid.";
    const std::string message = BuildMessage(settings.mailFrom, job);
    if (!settings.smtpUrl.empty()) return SendSmtp(settings, message, job.to);

    // QSaveFile writes to a temporary file and puts it in place at commit, so whoever reads the
    // outbox does not meet a half-written message. Returning without a commit leaves the target as
    // it was.
    QSaveFile f(QString::fromStdString(messageFile));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(message.data(), static_cast<qint64>(message.size())) !=
            static_cast<qint64>(message.size()) ||
        !f.commit())
        return "The e-mail to " + job.to + " could not be written to " + messageFile + ".";
    return {};
}

}  // namespace printqt
