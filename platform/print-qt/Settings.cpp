// Reading the print settings from the environment and the settings file.
#include "platform/print-qt/Settings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cctype>

namespace printqt {

namespace {

// The names looked up in the environment. A new setting needs an entry here as well as a line in
// PrintSettingsFrom; without the entry it would work from the settings file only.
const char* const kKeys[] = {"VIDI_PDFMACHINE_NAME", "VIDI_PDF_OUTBOX",    "VIDI_PDF_FILE_PRINTER",
                             "VIDI_PDF_FOLDER",      "VIDI_MAIL_FROM",     "VIDI_SMTP_URL",
                             "VIDI_SMTP_USER",       "VIDI_SMTP_PASSWORD", "VIDI_SMTP_TLS",
                             "VIDI_SMTP_TIMEOUT"};

std::string Trim(std::string s) {
    // Takes an unsigned char because isspace is undefined for negative values, which bytes above
    // 127 can have as plain char.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && blank(static_cast<unsigned char>(s[b]))) ++b;
    return s.substr(b);
}

std::string DataHome() {
    // An empty XDG_DATA_HOME counts as unset and falls back to the home folder.
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    if (!xdg.isEmpty()) return xdg.toStdString();
    return qgetenv("HOME").toStdString() + "/.local/share";
}

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

PrintSettings PrintSettingsFrom(const std::map<std::string, std::string>& values) {
    // An empty value is treated like a missing one. A variable set to nothing therefore hides the
    // value from the file and brings back the default.
    auto get = [&](const char* key, std::string fallback) {
        auto it = values.find(key);
        return it == values.end() || it->second.empty() ? fallback : it->second;
    };
    PrintSettings s;
    s.pdfMachineName = get("VIDI_PDFMACHINE_NAME", s.pdfMachineName);
    // The search ignores case: "my pdfmachine" stays as it is, while "Office" becomes "Office
    // PDFMACHINE".
    if (Upper(s.pdfMachineName).find("PDFMACHINE") == std::string::npos)
        s.pdfMachineName += " PDFMACHINE";
    s.outbox = get("VIDI_PDF_OUTBOX", DataHome() + "/vidi/outbox");
    s.pdfFilePrinterName = get("VIDI_PDF_FILE_PRINTER", s.pdfFilePrinterName);
    s.pdfFolder = get("VIDI_PDF_FOLDER", DataHome() + "/vidi/pdf");
    s.mailFrom = get("VIDI_MAIL_FROM", s.mailFrom);
    s.smtpUrl = get("VIDI_SMTP_URL", "");
    s.smtpUser = get("VIDI_SMTP_USER", "");
    s.smtpPassword = get("VIDI_SMTP_PASSWORD", "");
    s.smtpTls = get("VIDI_SMTP_TLS", "");
    const std::string timeout = get("VIDI_SMTP_TIMEOUT", "60");
    // Text that is no number reads as 0 and is raised to 1, as are negative values; "30s" reads as
    // 30.
    s.smtpTimeoutSeconds = std::max(1L, std::strtol(timeout.c_str(), nullptr, 10));
    return s;
}

PrintSettings LoadPrintSettings() {
    std::map<std::string, std::string> values;
    const QByteArray file = qgetenv("VIDI_PRINT_SETTINGS");
    if (!file.isEmpty()) {
        QFile f(QString::fromLocal8Bit(file));
        // A file that cannot be opened is passed over without a message, leaving the environment
        // and the defaults.
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            while (!f.atEnd()) {
                const std::string line = Trim(f.readLine().toStdString());
                if (line.empty() || line[0] == '#') continue;
                // Only the first "=" parts key and value, so a value may hold more of them. Of two
                // lines with the same key, the later one wins.
                const auto eq = line.find('=');
                if (eq == std::string::npos) continue;
                values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
            }
        }
    }
    // Runs after the file has been read, so that the environment overrides it.
    for (const char* key : kKeys)
        if (qEnvironmentVariableIsSet(key)) values[key] = qgetenv(key).toStdString();
    return PrintSettingsFrom(values);
}

}  // namespace printqt
