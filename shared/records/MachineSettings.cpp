// This machine's settings and the owner-only files of its private folder.
#include "shared/records/MachineSettings.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/os/FileNumbers.h"

namespace shared {

namespace {

constexpr const char* kProcessors[] = {"NFL", "WCB", "PARMALAT"};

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

std::string FtpKey(const char* processor, const char* what) {
    return std::string("VIDI_") + processor + "_FTP_" + what;
}

bool IsPasswordKey(const std::string& key) {
    for (const char* p : kProcessors)
        if (key == FtpKey(p, "PASSWORD")) return true;
    return false;
}

std::mutex lookupMutex;
std::function<GroupMembers(gid_t)>& groupLookup() {
    static std::function<GroupMembers(gid_t)> f;
    return f;
}

// Whether the group of a file or folder of owner is the owner's own private group: the owner's
// primary group, with no member but the owner (what Debian's OpenSSH takes as safe).
bool OwnersOwnGroup(gid_t group, uid_t owner) {
    std::function<GroupMembers(gid_t)> lookup;
    {
        std::lock_guard<std::mutex> g(lookupMutex);
        lookup = groupLookup();
    }
    const GroupMembers m = lookup ? lookup(group) : HostGroupMembers(group);
    if (!m.found || std::find(m.primary.begin(), m.primary.end(), owner) == m.primary.end())
        return false;
    for (const std::vector<uid_t>* v : {&m.listed, &m.primary})
        for (uid_t u : *v)
            if (u != owner) return false;
    return true;
}

// Only the owner can write it: not others, and the group only when it is the owner's own.
bool OnlyOwnerWrites(const struct stat& st) {
    if ((st.st_mode & 002) != 0) return false;
    return (st.st_mode & 020) == 0 || OwnersOwnGroup(st.st_gid, st.st_uid);
}

// Makes the folder when it is missing (owner-only, 0700); with setMode, leaves it readable by
// its owner only whatever its mode was. False when it cannot be made, is not this user's, or
// (with setMode) keeps another mode. Only the private folder's mode is the program's to set.
bool MakeOwnerFolder(const std::filesystem::path& folder, bool setMode = true) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return false;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        if (ec) return false;
    }
    const std::string p = folder.string();
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return !setMode || (st.st_mode & 07777) == 0700 || ::chmod(p.c_str(), 0700) == 0;
}

// The settings file as read: its lines KEY=VALUE, its permission bits (0 when there is none),
// whether it is this user's, and why it is refused whole ("" when it is not).
struct SettingsRead {
    std::map<std::string, std::string> values;
    mode_t mode = 0;
    bool mine = true;
    std::string refusedWhole;
    bool read = false;  // the file's lines were read (values holds them)
};

// The folder's part of a path ("." for a bare name) and its last component.
std::pair<std::string, std::string> SplitPath(const std::string& file) {
    const auto slash = file.find_last_of('/');
    if (slash == std::string::npos) return {".", file};
    return {slash == 0 ? "/" : file.substr(0, slash), file.substr(slash + 1)};
}

// Read only from a folder that is the user's and that others cannot write (else another user
// could put any file in its place), and never through a link.
SettingsRead ReadSettingsFile(const std::string& file) {
    SettingsRead r;
    const auto [folder, name] = SplitPath(file);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return r;
    struct stat st {};
    if (name.empty() || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        ::close(dir);
        return r;  // no settings file
    }
    struct stat ds {};
    const bool safeFolder =
        ::fstat(dir, &ds) == 0 && ds.st_uid == ::geteuid() && OnlyOwnerWrites(ds);
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int openErr = errno;
    ::close(dir);
    if (fd < 0) {
        if (openErr == ELOOP)
            r.refusedWhole = "The settings file " + file +
                             " is a link to another file: none of its settings are used. Put the "
                             "settings file itself in its place.";
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.refusedWhole =
            "The settings file " + file + " is not a plain file: none of its settings are used.";
        return r;
    }
    r.mode = st.st_mode & 07777;
    r.mine = st.st_uid == ::geteuid() && OnlyOwnerWrites(st);
    // Never read past what a settings file can hold: a larger one (grown or planted by mistake)
    // is refused whole, before a byte of it is read, or once it grows past the bound meanwhile.
    const std::size_t most = static_cast<std::size_t>(os::boundOf(os::Holds::Settings));
    const std::string tooLarge = "The settings file " + file + " is " + os::errorText(EFBIG) +
                                 ": none of its settings are used.";
    if (static_cast<std::uint64_t>(st.st_size) > most) {
        ::close(fd);
        r.refusedWhole = tooLarge;
        return r;
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; text.size() <= most && (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    if (text.size() > most) {
        r.refusedWhole = tooLarge;
        return r;
    }
    if (!safeFolder)
        r.refusedWhole = "The settings file " + file + " is in a folder other users can change (" +
                         folder + "): none of its settings are used. Make the folder yours and " +
                         "writable by you only (chmod 700 " + folder + ").";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        r.values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    r.read = true;
    return r;
}

}  // namespace

MachineSettings MachineSettingsFrom(const std::map<std::string, std::string>& values) {
    MachineSettings s;
    const auto get = [&values](const std::string& key) {
        const auto v = values.find(key);
        return v == values.end() ? std::string() : v->second;
    };
    s.privateFolder = get("VIDI_PRIVATE_FOLDER");
    if (s.privateFolder.empty()) s.privateFolder = DataHome() + "/vidi/private";
    while (s.privateFolder.size() > 1 && s.privateFolder.back() == '/') s.privateFolder.pop_back();
    FtpMachineSettings* ftp[] = {&s.nflFtp, &s.wcbFtp, &s.parmalatFtp};
    for (int i = 0; i < 3; ++i) {
        ftp[i]->password = get(FtpKey(kProcessors[i], "PASSWORD"));
        ftp[i]->host = get(FtpKey(kProcessors[i], "HOST"));
        ftp[i]->allowPlain = get(FtpKey(kProcessors[i], "ALLOW_PLAIN")) == "1";
    }
    s.nflTransferProgram = get("VIDI_NFL_TRANSFER_PROGRAM");
    return s;
}

MachineSettings LoadMachineSettings() {
    const std::string file = MachineSettingsFile();
    SettingsRead read = ReadSettingsFile(file);
    std::map<std::string, std::string>& values = read.values;
    const mode_t mode = read.mode;
    const bool mine = read.mine;
    std::string refused = read.refusedWhole;
    const bool setsPrivate = !read.read || read.values.count("VIDI_PRIVATE_FOLDER") != 0;
    if (!refused.empty()) {
        values.clear();
    } else if (!mine) {
        // A file that others can write names what is run, where secrets go and which server gets
        // the password: none of it is used.
        refused = "The settings file " + file +
                  " can be changed by other users: none of its settings are used. Make it "
                  "yours and writable by you only (chmod 600 " +
                  file + ").";
        values.clear();
    } else if ((mode & 077) != 0)
        // A password that others can read is no secret: the file's passwords are not used.
        for (auto it = values.begin(); it != values.end();) {
            if (IsPasswordKey(it->first) && !it->second.empty()) {
                refused = "The settings file " + file +
                          " holds a password and is open to other users: its passwords are not "
                          "used. Make it readable by its owner only (chmod 600 " +
                          file + ").";
                it = values.erase(it);
            } else {
                ++it;
            }
        }
    static const std::string kOtherKeys[] = {"VIDI_PRIVATE_FOLDER", "VIDI_NFL_TRANSFER_PROGRAM"};
    std::vector<std::string> keys(std::begin(kOtherKeys), std::end(kOtherKeys));
    for (const char* p : kProcessors)
        for (const char* what : {"PASSWORD", "HOST", "ALLOW_PLAIN"})
            keys.push_back(FtpKey(p, what));
    for (const std::string& key : keys)
        if (std::getenv(key.c_str()) != nullptr) values[key] = Env(key.c_str());
    MachineSettings s = MachineSettingsFrom(values);
    s.refused = refused;
    s.refusedWhole = !read.refusedWhole.empty() || !mine;
    s.privateFolderRefused =
        s.refusedWhole && setsPrivate && std::getenv("VIDI_PRIVATE_FOLDER") == nullptr;
    return s;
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
    // Its folder is made when missing (owner-only), an existing one left as it is.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (!MakeOwnerFolder(folder, false)) return false;
    // Written beside it and renamed over it, so a failed write leaves the old file whole.
    PrivateFile file(folder, target.filename().string(), false);
    return file.Open() && file.Write(text) && file.Commit();
}

GroupMembers HostGroupMembers(gid_t group) {
    GroupMembers m;
    // The lists are walked under one lock: getgrgid, getpwnam and getpwent share static state.
    static std::mutex hostLists;
    std::lock_guard<std::mutex> g(hostLists);
    const struct group* gr = ::getgrgid(group);
    if (gr == nullptr) return m;
    m.found = true;
    std::vector<std::string> names;
    for (char** n = gr->gr_mem; n != nullptr && *n != nullptr; ++n) names.emplace_back(*n);
    for (const std::string& n : names) {
        const struct passwd* pw = ::getpwnam(n.c_str());
        m.listed.push_back(pw ? pw->pw_uid : static_cast<uid_t>(-1));
    }
    ::setpwent();
    while (const struct passwd* pw = ::getpwent())
        if (pw->pw_gid == group) m.primary.push_back(pw->pw_uid);
    ::endpwent();
    return m;
}

void SetGroupLookup(std::function<GroupMembers(gid_t)> lookup) {
    std::lock_guard<std::mutex> g(lookupMutex);
    groupLookup() = std::move(lookup);
}

bool MakeOwnerOnlyFolder(const std::string& folder) {
    return MakeOwnerFolder(folder);
}

PrivateFile::PrivateFile(const std::string& folder, std::string_view name, bool ownerOnlyFolder)
    : folder_(folder),
      path_((std::filesystem::path(folder) / std::string(name)).string()),
      temp_(path_ + ".new"),
      ownerOnlyFolder_(ownerOnlyFolder) {}

bool PrivateFile::Open() {
    Discard();
    if (!MakeOwnerFolder(folder_, ownerOnlyFolder_)) return false;
    // A new file left by a run that stopped goes first (unlink removes a link, not its target);
    // the folder is this user's alone, so nobody can put anything else under the new name.
    ::unlink(temp_.c_str());
    return file_.Open(temp_, 0600);
}

bool PrivateFile::Write(std::string_view bytes) {
    return file_.Write(bytes);
}

bool PrivateFile::Flush() {
    return file_.Flush(false);
}

bool PrivateFile::Commit() {
    if (!file_.Made() || (!file_.Flushed() && !Flush())) return false;
    if (file_.RenameOver(path_)) return true;
    file_.Discard();
    return false;
}

void PrivateFile::Discard() {
    file_.Discard();
}

std::string WritePrivateFile(const MachineSettings& settings, std::string_view name,
                             std::string_view bytes) {
    PrivateFile file(settings, name);
    return file.Open() && file.Write(bytes) && file.Commit() ? file.Path() : "";
}

}  // namespace shared
