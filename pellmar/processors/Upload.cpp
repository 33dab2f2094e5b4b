// "&Send" of the transfer screens: by FTP through the transfer layer, or through the National
// Foods transfer program; and the ftp password's move from the configuration file to this
// machine's settings.
#include "pellmar/processors/Upload.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>

#include "pellmar/core/State.h"
#include "pellmar/processors/Hourglass.h"
#include "pellmar/processors/ParmCfg.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/os/Command.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "platform/transfer/Transfer.h"
#include "shared/records/MachineSettings.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

namespace {

constexpr const char* kNatfoodsCfg = "Natfoods.cfg";
constexpr const char* kLogName = "Upload.log";

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (const char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

const char* PasswordKey(UploadStyle style) {
    switch (style) {
        case UploadStyle::Nfl:
            return "VIDI_NFL_FTP_PASSWORD";
        case UploadStyle::Wcb:
            return "VIDI_WCB_FTP_PASSWORD";
        default:
            return "VIDI_PARMALAT_FTP_PASSWORD";
    }
}

std::string MachinePassword(UploadStyle style, const shared::MachineSettings& m) {
    switch (style) {
        case UploadStyle::Nfl:
            return m.nflFtpPassword;
        case UploadStyle::Wcb:
            return m.wcbFtpPassword;
        default:
            return m.parmalatFtpPassword;
    }
}

}  // namespace

int WaitSeconds(const std::string& text) {
    const int n = shared::ToInt(text);
    return n <= 0 ? 10 : n;
}

bool SendableName(UploadStyle style, const std::string& ediCode, const std::string& name) {
    if (!transfer::PlainFileName(name) || name[0] == '!' || name[0] == '-') return false;
    if (style == UploadStyle::Parmalat) {
        if (name.size() <= 4 || shared::UCase(name.substr(name.size() - 4)) != ".XML") return false;
        for (std::size_t i = 0; i + 4 < name.size(); ++i) {
            const char ch = name[i];
            if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
        }
        return true;
    }
    if (style == UploadStyle::Wcb)
        return name.size() == 7 + 14 + 4 && name.compare(0, 7, "CONORD_") == 0 &&
               AllDigits(name.substr(7, 14)) && name.compare(21, 4, ".XML") == 0;
    return !ediCode.empty() && name.size() == ediCode.size() + 4 &&
           name.compare(0, ediCode.size(), ediCode) == 0 && name[ediCode.size()] == '.' &&
           AllDigits(name.substr(ediCode.size() + 1));
}

std::vector<bool> SentByLog(UploadStyle style, const std::vector<std::string>& lines,
                            const std::vector<std::string>& names) {
    std::vector<bool> sent(names.size(), false);
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::string& name = names[n];
        if (name.empty()) continue;
        std::size_t at = 0;
        while (at < lines.size() && lines[at].find(name) == std::string::npos) ++at;
        if (at == lines.size()) continue;
        if (style == UploadStyle::Nfl) {
            const std::string& reply = at + 1 < lines.size() ? lines[at + 1] : lines[at];
            sent[n] = reply.rfind("226", 0) == 0;
            continue;
        }
        // Only the lines that belong to this file: up to the next name of the list.
        for (std::size_t i = at; i < lines.size(); ++i) {
            if (i > at) {
                bool other = false;
                for (std::size_t m = 0; m < names.size() && !other; ++m)
                    other = m != n && !names[m].empty() && names[m] != name &&
                            lines[i].find(names[m]) != std::string::npos;
                if (other) break;
            }
            if (lines[i].find("sent in") != std::string::npos) {
                sent[n] = true;
                break;
            }
        }
    }
    return sent;
}

std::optional<std::vector<std::string>> ListOutbox(
    Form& form, ListBox& list, const std::string& outboxDir, const std::string& pattern,
    const std::function<bool(const std::string&)>& keep) {
    list.Clear();
    std::vector<std::string> names;
    for (const std::string& name : os::listFiles(outboxDir, pattern)) {
        if (keep && !keep(name)) continue;
        if (static_cast<int>(names.size()) == kMaxUploadFiles) {
            form.MsgBox("Maximum of 50 files can be sent at one time! Ring Korvath Software.");
            return std::nullopt;
        }
        names.push_back(name);
        list.AddItem(name);
    }
    if (names.empty()) {
        form.MsgBox("No files to send!");
        return std::nullopt;
    }
    return names;
}

void ShowNotSent(Form& form, ListBox& list, const std::vector<std::string>& left) {
    list.Clear();
    for (const std::string& name : left) list.AddItem(name);
    if (!left.empty())
        form.MsgBox("Error(s) in Send! " + std::to_string(left.size()) + " file(s) NOT sent.");
    else
        form.MsgBox("All files sent successfully!");
}

std::vector<std::string> ReadTextLines(const std::string& hostPath) {
    std::vector<std::string> lines;
    std::ifstream in(hostPath, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<transfer::FileResult> SendByFtp(State& s, UploadStyle style,
                                            const shared::MachineSettings& machine,
                                            transfer::Settings set, const std::string& cfgPassword,
                                            const std::string& localFolder,
                                            const std::vector<std::string>& names) {
    const std::string password = MachinePassword(style, machine);
    set.password = password.empty() ? cfgPassword : password;
    set.allowPlain = machine.ftpAllowPlain;
    std::unique_ptr<transfer::Transfer> own;
    transfer::Transfer* t = s.Transfer.get();
    if (!t) {
        own = transfer::MakeFtpTransfer();
        t = own.get();
    }
    return t->UploadFiles(set, localFolder, names);
}

void UploadByFtp(State& s, Form& form, UploadStyle style, const ProcessorCfg& cfg,
                 const std::string& ediCode, const std::string& waitText, ListBox& outbox) {
    if (form.MsgBox("You must be connected to the internet to send files! Proceed?", vbYesNo) !=
        vbYes)
        return;
    const auto listed = ListOutbox(form, outbox, cfg.OutboxDir,
                                   style == UploadStyle::Nfl ? ediCode + ".*" : "CONORD*.XML");
    if (!listed) return;
    const std::vector<std::string>& names = *listed;
    if (form.MsgBox(std::to_string(names.size()) + " files to send.  Proceed?", vbYesNo) != vbYes)
        return;

    // The log is this machine's: emptied (and its folder made owner-only) before the upload.
    const shared::MachineSettings machine = shared::LoadMachineSettings();
    const std::string log = shared::WritePrivateFile(machine, kLogName, "");
    if (log.empty()) {
        form.MsgBox("The upload log cannot be written in " + machine.privateFolder + "!");
        return;
    }
    // Only the names this system writes are handed to the transfer; others stay and count as
    // not sent.
    std::vector<std::string> sendable;
    for (const std::string& name : names)
        if (SendableName(style, ediCode, name)) sendable.push_back(name);
    {
        Hourglass wait(form);
        transfer::Settings set;
        set.host = cfg.FtpHost;
        set.user = cfg.FtpUser;
        set.folder = cfg.FtpFolder;
        set.timeoutSeconds = WaitSeconds(waitText);
        set.logFile = log;
        set.logStyle = style == UploadStyle::Nfl ? transfer::LogStyle::NameThenReply
                                                 : transfer::LogStyle::SentIn;
        SendByFtp(s, style, machine, set, cfg.FtpPassword, os::resolve(cfg.OutboxDir), sendable);
    }

    const std::vector<bool> sent = SentByLog(style, ReadTextLines(log), names);
    std::vector<std::string> left;
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool moved = false;
        if (sent[i] && SendableName(style, ediCode, names[i])) {
            try {
                os::copyFile(cfg.OutboxDir + names[i], cfg.SentDir + names[i]);
                os::removeFile(cfg.OutboxDir + names[i]);
                moved = true;
            } catch (const os::Error&) {
                // A file that cannot be moved stays in the outbox and in the list.
            }
        }
        if (!moved) left.push_back(names[i]);
    }
    ShowNotSent(form, outbox, left);
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const auto blank = [&line](std::size_t k) { return line[k] == ' ' || line[k] == '\t'; };
    while (i < line.size() && blank(i)) ++i;
    if (i == line.size()) return out;
    // The program name: to the closing quote, or to the first blank; backslashes as they are.
    std::string prog;
    if (line[i] == '"') {
        for (++i; i < line.size() && line[i] != '"'; ++i) prog += line[i];
        if (i < line.size()) ++i;
    } else {
        for (; i < line.size() && !blank(i); ++i) prog += line[i];
    }
    out.push_back(prog);
    for (;;) {
        while (i < line.size() && blank(i)) ++i;
        if (i == line.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !blank(i))) {
            if (line[i] == '\\') {
                std::size_t n = 0;
                while (i < line.size() && line[i] == '\\') ++n, ++i;
                if (i < line.size() && line[i] == '"') {
                    arg.append(n / 2, '\\');
                    if (n % 2 == 1) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(n, '\\');
                }
            } else if (line[i] == '"') {
                // Inside quotes, a doubled quote is one literal quote.
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += line[i++];
            }
        }
        out.push_back(arg);
    }
    return out;
}

void UploadByProgram(State& s, Form& form) {
    const std::string& dataDir = s.core.DataDir;
    const std::string cfgPath = os::resolve(dataDir, kNatfoodsCfg);
    const std::vector<std::string> cfg =
        os::exists(cfgPath) ? ReadTextLines(cfgPath) : std::vector<std::string>{};
    std::vector<std::string> settings;
    if (cfg.size() >= 2) settings = ReadTextLines(os::resolve(shared::Trim(cfg[1])));
    if (settings.empty()) {
        form.MsgBox("No configuration file! ");
        return;
    }
    const std::string command = shared::Trim(cfg[0]);
    const std::string first = shared::Trim(settings[0]);
    const auto eq = first.find('=');
    const std::string folder = shared::Trim(eq == std::string::npos ? first : first.substr(eq + 1));
    const std::size_t count = folder.empty() ? 0 : os::listFiles(folder + "\\*.*").size();
    if (count == 0) {
        form.MsgBox("No files to send!");
        return;
    }
    if (form.MsgBox(" " + std::to_string(count) + " files to send.  Proceed?", vbYesNo) != vbYes)
        return;
    std::vector<std::string> argv = SplitCommandLine(command);
    bool ok = false;
    if (!argv.empty()) {
        argv.push_back("PROCESS");
        Hourglass wait(form);
        try {
            ok = os::runCommand(argv).exitCode == 0;
        } catch (const os::Error&) {
            ok = false;  // not started
        }
    }
    form.MsgBox(ok ? " Files Sent Ok" : "Unsuccessful... Check configuration parameters!");
}

void MovePasswordToMachine(State& s, UploadStyle style) {
    const char* name = style == UploadStyle::Nfl   ? kNationalCfg
                       : style == UploadStyle::Wcb ? kWcbCfg
                                                   : kParmCfg;
    const std::string path = os::resolve(s.core.DataDir, name);
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return;
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Line 6: from after the fifth line end to the next one (its CR kept with the end).
    std::size_t start = 0;
    for (int line = 1; line < 6; ++line) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) return;
        start = nl + 1;
    }
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    const std::string line = text.substr(start, end - start);
    const std::string password = CfgValue(line);
    if (password.empty()) return;
    if (MachinePassword(style, shared::LoadMachineSettings()).empty() &&
        !shared::StoreMachineSetting(PasswordKey(style), password))
        return;  // kept where it is rather than lost
    text.replace(start, password.size(), "");
    const std::string temp = path + ".new";
    bool ok = true;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) ok = false;
    }
    try {
        if (ok)
            os::renameFile(temp, path);
        else
            os::removeFile(temp);
    } catch (const os::Error&) {
        // The file stays as it was; the password is still used from it.
    }
}

}  // namespace pellmar
