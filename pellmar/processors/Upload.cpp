// "&Send" of the transfer screens: by FTP through the transfer layer, or through this machine's
// National Foods transfer program; and the ftp password's move from the configuration file to
// this machine's settings, with the one server it is for.
#include "pellmar/processors/Upload.h"

#include <cctype>
#include <cerrno>
#include <iterator>
#include <memory>

#include "pellmar/core/State.h"
#include "pellmar/processors/Hourglass.h"
#include "pellmar/processors/ParmCfg.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "platform/os/Command.h"
#include "platform/os/FileNumbers.h"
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

// The processor's part of this machine's setting keys ("VIDI_NFL_FTP_HOST" and the like).
std::string FtpKey(UploadStyle style, const char* what) {
    const char* p = style == UploadStyle::Nfl   ? "NFL"
                    : style == UploadStyle::Wcb ? "WCB"
                                                : "PARMALAT";
    return std::string("VIDI_") + p + "_FTP_" + what;
}

const shared::FtpMachineSettings& MachineFtp(UploadStyle style, const shared::MachineSettings& m) {
    switch (style) {
        case UploadStyle::Nfl:
            return m.nflFtp;
        case UploadStyle::Wcb:
            return m.wcbFtp;
        default:
            return m.parmalatFtp;
    }
}

// Host names are the same whatever their letter case.
bool SameHost(const std::string& a, const std::string& b) {
    return !a.empty() && shared::UCase(a) == shared::UCase(b);
}

}  // namespace

bool SentResult(const std::vector<transfer::FileResult>& results, const std::string& name) {
    for (const transfer::FileResult& r : results)
        if (r.name == name) return r.sent;
    return false;
}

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
    os::FileTable files;
    try {
        files.open(1, hostPath, os::OpenFor::Input, os::Holds::Settings);
        for (std::string line; files.lineInput(1, line);) lines.push_back(line);
    } catch (const os::Error&) {
        lines.clear();
    }
    return lines;
}

bool FtpLogin(Form& form, UploadStyle style, const shared::MachineSettings& machine,
              transfer::Settings& set, const std::string& cfgPassword) {
    if (!machine.refused.empty()) {
        form.MsgBox(machine.refused);
        return false;
    }
    const shared::FtpMachineSettings& ftp = MachineFtp(style, machine);
    const bool storedHost = SameHost(ftp.host, set.host);
    if (!ftp.password.empty() && !storedHost) {
        form.MsgBox("This machine's ftp password is kept for the server \"" + ftp.host + "\" (" +
                    FtpKey(style, "HOST") + "), but the configuration names \"" + set.host +
                    "\": nothing was sent.");
        return false;
    }
    set.password = ftp.password.empty() ? cfgPassword : ftp.password;
    set.allowPlain = ftp.allowPlain && storedHost;
    return true;
}

std::vector<transfer::FileResult> SendByFtp(State& s, const transfer::Settings& set,
                                            const std::string& localFolder,
                                            const std::vector<std::string>& names) {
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

    const shared::MachineSettings machine = shared::LoadMachineSettings();
    transfer::Settings set;
    set.host = cfg.FtpHost;
    set.user = cfg.FtpUser;
    set.folder = cfg.FtpFolder;
    set.timeoutSeconds = WaitSeconds(waitText);
    set.logStyle =
        style == UploadStyle::Nfl ? transfer::LogStyle::NameThenReply : transfer::LogStyle::SentIn;
    if (!FtpLogin(form, style, machine, set, cfg.FtpPassword)) return;
    // The log is this machine's: emptied (and its folder made owner-only) before the upload.
    set.logFile = shared::WritePrivateFile(machine, kLogName, "");
    if (set.logFile.empty()) {
        form.MsgBox("The upload log cannot be written in " + machine.privateFolder + "!");
        return;
    }
    // Only the names this system writes are handed to the transfer; others stay and count as
    // not sent.
    std::vector<std::string> sendable;
    for (const std::string& name : names)
        if (SendableName(style, ediCode, name)) sendable.push_back(name);
    std::vector<transfer::FileResult> results;
    {
        Hourglass wait(form);
        results = SendByFtp(s, set, os::resolve(cfg.OutboxDir), sendable);
    }

    // Each file by its own result; the log is the record of it. A file the server received is
    // sent: a step after the transfer that fails is said, and never leaves the file where the
    // next send would send it again.
    std::vector<std::string> left;
    for (const std::string& name : names) {
        if (!SentResult(results, name)) {
            left.push_back(name);
            continue;
        }
        const std::string from = cfg.OutboxDir + name;
        try {
            os::copyFile(from, cfg.SentDir + name);
        } catch (const os::Error& x) {
            // Kept in the outbox under a name no send lists.
            const std::string aside = "~" + name;
            std::string said = name +
                               " was received by the server, but could not be put in the sent "
                               "folder (" +
                               std::string(x.what()) + "): ";
            try {
                os::renameFile(from, cfg.OutboxDir + aside);
                said += "it is kept in the outbox as " + aside + ".";
            } catch (const os::Error& y) {
                said += "remove it from the outbox, or the next send sends it again (" +
                        std::string(y.what()) + ").";
            }
            form.MsgBox(said);
            continue;
        }
        try {
            os::removeFile(from);
        } catch (const os::Error& x) {
            form.MsgBox(name +
                        " was received by the server and put in the sent folder, but could "
                        "not be removed from the outbox (" +
                        std::string(x.what()) + "): remove it, or the next send sends it again.");
        }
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
    // The program is this machine's setting: nothing named by the data folder is run.
    const shared::MachineSettings machine = shared::LoadMachineSettings();
    if (machine.refusedWhole) {
        form.MsgBox(machine.refused);
        return;
    }
    const std::string command = machine.nflTransferProgram;
    if (shared::Trim(command).empty()) {
        form.MsgBox(
            "No National Foods transfer program is set on this machine "
            "(VIDI_NFL_TRANSFER_PROGRAM).");
        return;
    }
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
    try {
        text = os::readWhole(path, os::Holds::Settings);
    } catch (const os::Error&) {
        return;
    }
    // Line n's start: after the (n-1)th line end (npos when the file has fewer lines).
    const auto lineStart = [&text](int n) {
        std::size_t at = 0;
        for (int line = 1; line < n && at != std::string::npos; ++line) {
            const std::size_t nl = text.find('\n', at);
            at = nl == std::string::npos ? nl : nl + 1;
        }
        return at;
    };
    // Line 6: from its start to the next line end (its CR kept with the end).
    const std::size_t start = lineStart(6);
    if (start == std::string::npos) return;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    const std::string password = CfgValue(text.substr(start, end - start));
    if (password.empty()) return;
    const shared::MachineSettings machine = shared::LoadMachineSettings();
    if (!machine.refused.empty()) return;  // kept where it is until the settings are mended
    // The password leaves the file only when this machine keeps it: a machine that keeps one
    // already keeps the file's line 6 as it is (unless it is that same password, for that same
    // server), and a machine that keeps none takes it, with the server of line 4 beside it, only
    // when the user says so (a planted line 4 and 6 would otherwise become this machine's).
    const std::size_t hostAt = lineStart(4);
    std::string host = hostAt == std::string::npos ? "" : text.substr(hostAt, text.find('\n', hostAt) - hostAt);
    if (!host.empty() && host.back() == '\r') host.pop_back();
    host = CfgValue(host);
    const shared::FtpMachineSettings& kept = MachineFtp(style, machine);
    if (!kept.password.empty()) {
        if (kept.password != password || !SameHost(kept.host, host)) return;
    } else {
        if (host.empty()) return;
        if (forms::MsgBox(s.core.Rt,
                          std::string(name) + " holds an ftp password for the server \"" + host +
                              "\". Keep it on this machine only, for that server?",
                          vbYesNo + vbDefaultButton2) != vbYes)
            return;
        if (!shared::StoreMachineSetting(FtpKey(style, "HOST"), host) ||
            !shared::StoreMachineSetting(FtpKey(style, "PASSWORD"), password))
            return;  // kept where it is rather than lost
    }
    text.replace(start, password.size(), "");
    try {
        os::writeWholeFile(path, text);
    } catch (const os::Error&) {
        // The file stays as it was; the password is still in it (and kept here as well).
    }
}

}  // namespace pellmar
