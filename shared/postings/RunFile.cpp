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
// As many notes as the PCs of an office have folders, and more: a file of notes larger than
// this is not one (reading it whole would cost the start-up its time).
constexpr std::uint64_t kMaxNotes = 4096;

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

// The run's mark: this PC's and data folder's, the run's date (eight digits, zeros when not
// given), then random digits.
std::string newRun(const std::string& dataDir, const std::string& today) {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string r = runsOf(dataDir);
    const bool dated =
        today.size() == 8 && today.find_first_not_of("0123456789") == std::string::npos;
    r += dated ? today : "00000000";
    while (r.size() < kRunWidth) {
        const unsigned v = rd();
        for (int i = 0; i < 8 && r.size() < kRunWidth; ++i) r += hex[(v >> (4 * i)) & 15];
    }
    return r;
}

// The date in a run's mark (yyyymmdd), empty when it holds none.
std::string dateOf(const std::string& run) {
    if (run.size() < 24) return "";
    const std::string d = run.substr(16, 8);
    if (d.find_first_not_of("0123456789") != std::string::npos) return "";
    const int month = std::stoi(d.substr(4, 2)), day = std::stoi(d.substr(6, 2));
    if (d.compare(0, 2, "19") < 0 || d.compare(0, 2, "20") > 0 || month < 1 || month > 12 ||
        day < 1 || day > 31)
        return "";
    return d;
}

// The run of a new file's name ("~" + name + "." + run + ".new"), empty when it is not one.
std::string runOf(const std::string& file, std::string* name = nullptr) {
    constexpr std::size_t tail = kRunWidth + 5;  // "." + run + ".new"
    if (file.size() < tail + 2 || file[0] != '~' || !file.ends_with(".new") ||
        file[file.size() - tail] != '.')
        return "";
    const std::string run = file.substr(file.size() - tail + 1, kRunWidth);
    if (run.find_first_not_of("0123456789abcdef") != std::string::npos) return "";
    const std::string n = file.substr(1, file.size() - tail - 1);
    if (n == "." || n == "..") return "";
    if (name) *name = n;
    return run;
}

bool regularFile(const std::string& path, std::uint64_t* size = nullptr) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (size) *size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

// The folder's new files of this PC's runs: the noted run's goes into place, the others go; keep
// is left alone, and so is anything that is not a regular file. The files put in place are added
// to done.
void settleFolder(const std::string& dataDir, const std::string& folder, const std::string& noted,
                  const std::string& keep, std::vector<SettledFile>* done) {
    const std::string ours = runsOf(dataDir);
    std::error_code ec;
    bool changed = false;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        std::string name;
        const std::string run = runOf(file, &name);
        if (run.empty() || file == keep || run.compare(0, ours.size(), ours) != 0) continue;
        const std::string from = (fs::path(folder) / file).string();
        if (!regularFile(from)) continue;
        if (run == noted) {
            const std::string to = (fs::path(folder) / name).string();
            if (::rename(from.c_str(), to.c_str()) == 0) {
                changed = true;
                if (done) done->push_back({to, dateOf(run)});
            }
        } else if (::unlink(from.c_str()) == 0) {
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

// Whether a noted run is one of this PC's runs on the data folder (ours: runsOf).
bool ofOurs(const std::string& run, const std::string& ours) {
    return run.size() == kRunWidth && run.compare(0, ours.size(), ours) == 0 &&
           run.find_first_not_of("0123456789abcdef") == std::string::npos;
}

struct NoteRec {
    std::uint64_t at = 0;
    std::string folder, run;
};

// This PC's notes in the data folder's file, in the file's order; the whole file is read at
// once, and one larger than its notes can be is refused (os::Error).
std::vector<NoteRec> readNotes(const os::File& f, std::uint64_t* records = nullptr) {
    const std::uint64_t size = f.size();
    if (size > kMaxNotes * kNoteLen) throw os::Error("read", f.path(), EFBIG);
    std::string all(static_cast<std::size_t>(size / kNoteLen * kNoteLen), ' ');
    const std::size_t got = all.empty() ? 0 : f.readAt(0, all.data(), all.size());
    if (records) *records = got / kNoteLen;
    std::vector<NoteRec> out;
    const std::string host = pad(hostName(), kHostWidth);
    for (std::size_t at = 0; at + kNoteLen <= got; at += kNoteLen) {
        if (all.compare(at, kHostWidth, host) != 0) continue;
        out.push_back({at, trimRight(all.substr(at + kHostWidth, kFolderWidth)),
                       all.substr(at + kHostWidth + kFolderWidth, kRunWidth)});
    }
    return out;
}

}  // namespace

std::string RunFileFolder(const std::string& path) {
    const fs::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : ".";
}

RunFile::RunFile(std::string dataDir, std::string path, Access access, std::string today)
    : dataDir_(std::move(dataDir)),
      path_(std::move(path)),
      today_(std::move(today)),
      access_(access) {
    folder_ = RunFileFolder(path_);
    name_ = fs::path(path_).filename().string();
}

bool RunFile::Open() {
    Discard();
    if (folder_.size() > kFolderWidth || name_.empty()) return false;
    if (access_ == Access::OwnerOnly ? !MakeOwnerOnlyFolder(folder_) : !os::isFolder(folder_))
        return false;
    // A folder in the file's place could never be replaced by the file.
    if (os::isFolder(path_)) return false;
    run_ = newRun(dataDir_, today_);
    temp_ = (fs::path(folder_) / ("~" + name_ + "." + run_ + ".new")).string();
    return file_.Open(temp_, access_ == Access::OwnerOnly ? 0600 : 0666);
}

bool RunFile::Write(std::string_view bytes) {
    return file_.Write(bytes);
}

bool RunFile::Flush() {
    return file_.Flush(true);
}

void RunFile::Note() {
    const std::string& dataDir = dataDir_;
    if (!file_.Flushed() && !Flush()) throw os::Error("write", temp_, EIO);
    os::File notes(dataDir + kRunFileNotes, os::File::Mode::Create);
    std::uint64_t records = 0;
    const std::vector<NoteRec> mine = readNotes(notes, &records);
    std::uint64_t at = records * kNoteLen;
    std::string noted;
    // The first note of the folder is the one a start-up follows.
    for (const NoteRec& n : mine)
        if (n.folder == folder_ && ofOurs(n.run, runsOf(dataDir))) {
            at = n.at;
            noted = n.run;
            break;
        }
    if (at >= kMaxNotes * kNoteLen) throw os::Error("write", notes.path(), EFBIG);
    // What an earlier run into this folder left is settled first.
    settleFolder(dataDir, folder_, noted, fs::path(temp_).filename().string(), nullptr);
    const std::string rec =
        pad(hostName(), kHostWidth) + pad(folder_, kFolderWidth) + run_ + "\r\n";
    notes.writeAt(at, rec.data(), rec.size());
}

bool RunFile::Finish() {
    if (!file_.Made() || !file_.Flushed()) return false;
    if (!file_.RenameOver(path_)) {
        file_.Leave();  // the save stands: the next start-up puts the file in place
        return false;
    }
    try {
        os::syncFolder(folder_);
    } catch (const os::Error&) {
        // In place already; a power cut before the names reach the disk leaves the new file,
        // which the next start-up puts in place.
    }
    return true;
}

void RunFile::Discard() {
    file_.Discard();
}

bool RunFile::Holds() const {
    std::uint64_t size = 0;
    if (regularFile(path_, &size) && size > 0) return true;
    const std::string ours = runsOf(dataDir_);
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        std::string name;
        const std::string run = runOf(file, &name);
        if (!run.empty() && name == name_ && run.compare(0, ours.size(), ours) == 0 &&
            regularFile(it->path().string()))
            return true;
    }
    return false;
}

SettledRuns SettleRunFiles(const std::string& dataDir, const std::vector<std::string>& folders) {
    SettledRuns out;
    const std::string path = dataDir + kRunFileNotes;
    std::vector<NoteRec> noted;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) try {
            const os::File notes(path, os::File::Mode::Read);
            noted = readNotes(notes);
        } catch (const os::Error& e) {
            // Without its notes no new file can be told from a run put back: none is touched.
            out.refused.push_back("The notes of runs " + path + " cannot be read (" +
                                  os::errorText(e.err()) + "): no run's files were settled.");
            return out;
        }
    std::vector<std::string> seen;
    const std::string ours = runsOf(dataDir);
    for (const NoteRec& n : noted) {
        const bool mine = std::find(folders.begin(), folders.end(), n.folder) != folders.end();
        const bool again = std::find(seen.begin(), seen.end(), n.folder) != seen.end();
        if (!mine) {
            out.refused.push_back(path + " notes a run in " + n.folder +
                                  ", which is not a folder of this PC: nothing was changed there.");
            continue;
        }
        if (!ofOurs(n.run, ours)) {
            out.refused.push_back(path + " notes for " + n.folder +
                                  " a run that is not of this PC: it was not followed.");
            continue;
        }
        if (again) {
            out.refused.push_back(path + " holds a second note for " + n.folder +
                                  ": it was not followed.");
            continue;
        }
        seen.push_back(n.folder);
        settleFolder(dataDir, n.folder, n.run, "", &out.placed);
    }
    // A folder without a note has had no run of this PC's that stands: its new files go.
    for (const std::string& f : folders)
        if (std::find(seen.begin(), seen.end(), f) == seen.end())
            settleFolder(dataDir, f, "", "", &out.placed);
    return out;
}

}  // namespace shared
