// This machine's settings and the owner-only files of its private folder.
#include "shared/records/MachineSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace shared {

namespace {

constexpr const char* kKeys[] = {"VIDI_PRIVATE_FOLDER", "VIDI_NFL_FTP_PASSWORD",
                                 "VIDI_WCB_FTP_PASSWORD", "VIDI_PARMALAT_FTP_PASSWORD",
                                 "VIDI_FTP_ALLOW_PLAIN"};

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr ? std::string() : std::string(v);
}

std::string DataHome() {
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg;
    return Env("HOME") + "/.local/share";
}

// Makes the folder, readable by its owner only, when it is missing; false when it cannot be made.
bool MakeOwnerFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) return false;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

// Creates or empties the file with mode 0600 whatever its mode was and writes the bytes, with
// sync flushed to disk before it is closed; false when any step fails.
bool WriteOwnerOnly(const std::string& path, std::string_view bytes, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    if (sync && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace

MachineSettings MachineSettingsFrom(const std::map<std::string, std::string>& values) {
    MachineSettings s;
    const auto it = values.find("VIDI_PRIVATE_FOLDER");
    s.privateFolder =
        it == values.end() || it->second.empty() ? DataHome() + "/vidi/private" : it->second;
    while (s.privateFolder.size() > 1 && s.privateFolder.back() == '/') s.privateFolder.pop_back();
    const auto get = [&values](const char* key) {
        const auto v = values.find(key);
        return v == values.end() ? std::string() : v->second;
    };
    s.nflFtpPassword = get("VIDI_NFL_FTP_PASSWORD");
    s.wcbFtpPassword = get("VIDI_WCB_FTP_PASSWORD");
    s.parmalatFtpPassword = get("VIDI_PARMALAT_FTP_PASSWORD");
    s.ftpAllowPlain = get("VIDI_FTP_ALLOW_PLAIN") == "1";
    return s;
}

MachineSettings LoadMachineSettings() {
    std::map<std::string, std::string> values;
    const std::string file = MachineSettingsFile();
    {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            line = Trim(line);
            if (line.empty() || line[0] == '#') continue;
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
        }
    }
    for (const char* key : kKeys)
        if (std::getenv(key) != nullptr) values[key] = Env(key);
    return MachineSettingsFrom(values);
}

std::string MachineSettingsFile() {
    const std::string named = Env("VIDI_SETTINGS");
    if (!named.empty()) return named;
    const std::string xdg = Env("XDG_CONFIG_HOME");
    return (xdg.empty() ? Env("HOME") + "/.config" : xdg) + "/vidi/settings";
}

bool StoreMachineSetting(const std::string& key, const std::string& value) {
    namespace fs = std::filesystem;
    const std::string path = MachineSettingsFile();
    std::string text;
    bool found = false;
    {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const std::string t = Trim(line);
            const auto eq = t.find('=');
            if (!t.empty() && t[0] != '#' && eq != std::string::npos &&
                Trim(t.substr(0, eq)) == key) {
                if (found) continue;  // a second line of the key would hide nothing: dropped
                line = key + "=" + value;
                found = true;
            }
            text += line + "\n";
        }
    }
    if (!found) text += key + "=" + value + "\n";
    const fs::path target(path);
    if (target.has_parent_path() && !MakeOwnerFolder(target.parent_path())) return false;
    // Written beside it and renamed over it, so a failed write leaves the old file whole.
    const std::string temp = path + ".new";
    bool ok = WriteOwnerOnly(temp, text, true);
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::string WritePrivateFile(const MachineSettings& settings, std::string_view name,
                             std::string_view bytes) {
    const std::filesystem::path folder(settings.privateFolder);
    if (!MakeOwnerFolder(folder)) return "";
    const std::string path = (folder / std::string(name)).string();
    return WriteOwnerOnly(path, bytes, false) ? path : "";
}

}  // namespace shared
