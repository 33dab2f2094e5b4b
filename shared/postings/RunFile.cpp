// Files that stand exactly when their save stands: written under a new name, noted in the save,
// put in place after the commit, settled by the next start-up (RunFile.h gives the rule).
#include "shared/postings/RunFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/os/FileOps.h"
#include "shared/records/MachineSettings.h"

namespace shared {

namespace {

namespace fs = std::filesystem;

// "runfile.dat": one record a PC and folder, this PC's name, the folder and the last run noted.
constexpr std::size_t kHostWidth = 64, kFolderWidth = 414, kRunWidth = 32;
constexpr std::size_t kNoteLen = kHostWidth + kFolderWidth + kRunWidth + 2;

std::string pad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string hostName() {
    char h[256] = {};
    if (::gethostname(h, sizeof h - 1) != 0) return "?";
    return std::string(h).substr(0, kHostWidth);
}

// Eight hex digits of a text.
std::string mark(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : text) h = (h ^ ch) * 16777619u;
    static const char* hex = "0123456789abcdef";
    std::string m;
    for (int i = 0; i < 8; ++i) m += hex[(h >> (4 * i)) & 15];
    return m;
}

// The start of the marks of this PC's runs on dataDir: a folder that two PCs, or runs on two
// data folders, write into is settled for each by its own runs alone.
std::string runsOf(const std::string& dataDir) {
    return mark(hostName()) + mark(dataDir);
}

std::string newRun(const std::string& dataDir) {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string r = runsOf(dataDir);
    while (r.size() < kRunWidth) {
        const unsigned v = rd();
        for (int i = 0; i < 8 && r.size() < kRunWidth; ++i) r += hex[(v >> (4 * i)) & 15];
    }
    return r;
}

// The run of a new file's name ("~" + name + "." + run + ".new"), empty when it is not one.
std::string runOf(const std::string& file, std::string* name = nullptr) {
    constexpr std::size_t tail = kRunWidth + 5;  // "." + run + ".new"
    if (file.size() < tail + 2 || file[0] != '~' || !file.ends_with(".new") ||
        file[file.size() - tail] != '.')
        return "";
    const std::string run = file.substr(file.size() - tail + 1, kRunWidth);
    if (run.find_first_not_of("0123456789abcdef") != std::string::npos) return "";
    if (name) *name = file.substr(1, file.size() - tail - 1);
    return run;
}

// The folder's new files: the noted run's goes into place, the others go; keep is left alone.
// The files put in place are added to done.
void settleFolder(const std::string& dataDir, const std::string& folder, const std::string& noted,
                  const std::string& keep, std::vector<std::string>* done) {
    const std::string ours = runsOf(dataDir);
    std::error_code ec;
    bool changed = false;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        std::string name;
        const std::string run = runOf(file, &name);
        if (run.empty() || file == keep || run.compare(0, ours.size(), ours) != 0) continue;
        const std::string from = (fs::path(folder) / file).string();
        struct stat st {};
        if (::lstat(from.c_str(), &st) != 0) continue;
        if (run == noted && S_ISREG(st.st_mode)) {
            const std::string to = (fs::path(folder) / name).string();
            if (::rename(from.c_str(), to.c_str()) == 0) {
                changed = true;
                if (done) done->push_back(to);
            }
        } else if (::unlink(from.c_str()) == 0) {  // a link is removed, never followed
            changed = true;
        }
    }
    if (changed) {
        try {
            os::syncFolder(folder);
        } catch (const os::Error&) {
        }
    }
}

struct NoteRec {
    std::uint64_t at = 0;
    std::string folder, run;
};

// This PC's notes in the data folder's file.
std::vector<NoteRec> readNotes(const os::File& f) {
    std::vector<NoteRec> out;
    const std::uint64_t size = f.size();
    const std::string host = pad(hostName(), kHostWidth);
    std::string rec(kNoteLen, ' ');
    for (std::uint64_t at = 0; at + kNoteLen <= size; at += kNoteLen) {
        if (f.readAt(at, rec.data(), kNoteLen) != kNoteLen) break;
        if (rec.compare(0, kHostWidth, host) != 0) continue;
        out.push_back({at, trimRight(rec.substr(kHostWidth, kFolderWidth)),
                       rec.substr(kHostWidth + kFolderWidth, kRunWidth)});
    }
    return out;
}

}  // namespace

RunFile::RunFile(std::string dataDir, std::string path, Access access)
    : dataDir_(std::move(dataDir)), path_(std::move(path)), access_(access) {
    const fs::path p(path_);
    folder_ = p.has_parent_path() ? p.parent_path().string() : ".";
    name_ = p.filename().string();
}

bool RunFile::Open() {
    Discard();
    if (folder_.size() > kFolderWidth || name_.empty()) return false;
    if (access_ == Access::OwnerOnly ? !MakeOwnerOnlyFolder(folder_) : !os::isFolder(folder_))
        return false;
    // A folder in the file's place could never be replaced by the file.
    if (os::isFolder(path_)) return false;
    run_ = newRun(dataDir_);
    temp_ = (fs::path(folder_) / ("~" + name_ + "." + run_ + ".new")).string();
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          access_ == Access::OwnerOnly ? 0600 : 0666);
    if (fd < 0) return false;
    ::close(fd);
    open_ = true;
    // Written through the host layer's file, whose fault hook sees every write.
    if (!file_.open(temp_, os::File::Mode::ReadWrite)) {
        Discard();
        return false;
    }
    size_ = 0;
    flushed_ = false;
    return true;
}

bool RunFile::Write(std::string_view bytes) {
    if (!file_.isOpen()) return false;
    try {
        file_.writeAt(size_, bytes.data(), bytes.size());
        size_ += bytes.size();
        flushed_ = false;
        return true;
    } catch (const os::Error&) {
        Discard();
        return false;
    }
}

bool RunFile::Flush() {
    if (!file_.isOpen()) return false;
    try {
        file_.sync();
        os::syncFolder(folder_);
    } catch (const os::Error&) {
        Discard();
        return false;
    }
    flushed_ = true;
    return true;
}

void RunFile::Note() {
    const std::string& dataDir = dataDir_;
    if (!flushed_ && !Flush()) throw os::Error("write", temp_, EIO);
    os::File notes(dataDir + kRunFileNotes, os::File::Mode::Create);
    std::uint64_t at = notes.size() / kNoteLen * kNoteLen;
    std::string noted;
    for (const NoteRec& n : readNotes(notes))
        if (n.folder == folder_) {
            at = n.at;
            noted = n.run;
            break;
        }
    // What an earlier run into this folder left is settled first.
    settleFolder(dataDir, folder_, noted, fs::path(temp_).filename().string(), nullptr);
    const std::string rec =
        pad(hostName(), kHostWidth) + pad(folder_, kFolderWidth) + run_ + "\r\n";
    notes.writeAt(at, rec.data(), rec.size());
}

bool RunFile::Finish() {
    if (!open_ || !flushed_) return false;
    file_.close();
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        open_ = false;  // the save stands: the next start-up puts the file in place
        return false;
    }
    open_ = false;
    try {
        os::syncFolder(folder_);
    } catch (const os::Error&) {
        // In place already; a power cut before the names reach the disk leaves the new file,
        // which the next start-up puts in place.
    }
    return true;
}

void RunFile::Discard() {
    file_.close();
    if (!open_) return;
    open_ = false;
    ::unlink(temp_.c_str());
}

std::vector<std::string> SettleRunFiles(const std::string& dataDir,
                                        const std::vector<std::string>& folders) {
    std::vector<std::string> done;
    std::vector<NoteRec> noted;
    const std::string path = dataDir + kRunFileNotes;
    os::File notes;
    if (os::exists(path) && notes.open(path, os::File::Mode::Read)) noted = readNotes(notes);
    for (const NoteRec& n : noted) settleFolder(dataDir, n.folder, n.run, "", &done);
    // A folder without a note has had no run of this PC's that stands: its new files go.
    for (const std::string& f : folders)
        if (std::none_of(noted.begin(), noted.end(),
                         [&](const NoteRec& n) { return n.folder == f; }))
            settleFolder(dataDir, f, "", "", &done);
    return done;
}

}  // namespace shared
