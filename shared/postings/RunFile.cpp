// Files that stand exactly when their save stands: written under a new name, noted in the save,
// put in place after the commit, settled by the next start-up (RunFile.h gives the rule).
#include "platform/xbase/Journal.h"
#include "shared/postings/RunFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/os/FileOps.h"
#include "shared/postings/UpdateLock.h"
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

// "runsaved.dat": beside runfile.dat and of its layout, one record a PC and folder for a run whose
// save stood while its file is not yet in place: this PC's name with "s" and the user's id, the
// path the file takes, the run's mark. The save writes it, as it writes its note; the run takes
// it away once the file is in place. Kept apart from runfile.dat, so that runfile.dat put back
// from a copy (which may hold the run's waiting record) is never taken for the run's save put
// back, and so that a file that waited in a folder moved away is told, not forgotten.
constexpr const char* kRunSaved = "runsaved.dat";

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

// A record of runfile.dat: this PC's name (and, after a blank, what the record is), the folder,
// the run's mark. What it is: nothing (a note of an older build), "n" + the user's id + "e"
// when the run entered payments (a note), or "w" (a run whose save is under way or was put
// back). A blank record is free.
enum class Kind { Note, Waiting, Saved, Free, Other };

struct NoteRec {
    std::uint64_t at = 0;
    Kind kind = Kind::Other;
    std::string folder, run;  // Saved: the file's path in place of the folder
    long long uid = -1;  // who wrote the note; -1: not noted
    RunPayments payments = RunPayments::NotNoted;
};

// The host field of a record of this PC with what it is ("" for an older build's form); the
// older form when this PC's name leaves no room.
std::string hostField(const std::string& what) {
    const std::string host = hostName();
    if (what.empty() || host.size() + 1 + what.size() > kHostWidth) return pad(host, kHostWidth);
    return pad(host + " " + what, kHostWidth);
}

std::string record(const std::string& what, const std::string& folder, const std::string& run) {
    return hostField(what) + pad(folder, kFolderWidth) + pad(run, kRunWidth) + "\r\n";
}

std::string uidText() {
    return std::to_string(static_cast<unsigned long long>(::geteuid()));
}

std::string noteWhat(bool payments) {
    return "n" + uidText() + (payments ? "e" : "");
}

const std::string& blankRecord() {
    static const std::string blank = std::string(kNoteLen - 2, ' ') + "\r\n";
    return blank;
}

NoteRec parse(const std::string& all, std::size_t at, const std::string& thisPc) {
    NoteRec r;
    r.at = at;
    const std::string host = trimRight(all.substr(at, kHostWidth));
    if (host.empty()) {
        r.kind = Kind::Free;
        return r;
    }
    const std::size_t blank = host.find(' ');
    if (host.substr(0, blank) != thisPc) return r;
    r.folder = trimRight(all.substr(at + kHostWidth, kFolderWidth));
    r.run = all.substr(at + kHostWidth + kFolderWidth, kRunWidth);
    const std::string what = blank == std::string::npos ? "" : host.substr(blank + 1);
    if (what.empty()) {
        r.kind = Kind::Note;
    } else if (what == "w") {
        r.kind = Kind::Waiting;
    } else if (what[0] == 's') {
        if (what.size() < 2 || what.size() > 19 ||
            what.find_first_not_of("0123456789", 1) != std::string::npos)
            return r;
        r.kind = Kind::Saved;
        r.uid = std::stoll(what.substr(1));
    } else if (what[0] == 'n') {
        std::size_t end = 1;
        while (end < what.size() && what[end] >= '0' && what[end] <= '9') ++end;
        if (end == 1 || end > 19) return r;
        const std::string flags = what.substr(end);
        if (!flags.empty() && flags != "e") return r;
        r.kind = Kind::Note;
        r.uid = std::stoll(what.substr(1, end - 1));
        r.payments = flags == "e" ? RunPayments::Entered : RunPayments::NotEntered;
    }
    return r;
}

// The records of the data folder's file, in the file's order (this PC's with their meaning,
// free ones, the rest as Other); the whole file is read at once, and one larger than its notes
// can be is refused (os::Error). bytes gets what was read of whole records.
std::vector<NoteRec> readNotes(const os::File& f, std::string* bytes = nullptr) {
    const std::uint64_t size = f.size();
    if (size > kMaxNotes * kNoteLen) throw os::Error("read", f.path(), EFBIG);
    std::string all(static_cast<std::size_t>(size / kNoteLen * kNoteLen), ' ');
    const std::size_t got = all.empty() ? 0 : f.readAt(0, all.data(), all.size());
    all.resize(got / kNoteLen * kNoteLen);
    std::vector<NoteRec> out;
    const std::string host = trimRight(hostName());
    for (std::size_t at = 0; at < all.size(); at += kNoteLen) out.push_back(parse(all, at, host));
    if (bytes) *bytes = std::move(all);
    return out;
}

// Whether a noted run is one of this PC's runs on the data folder (ours: runsOf).
bool ofOurs(const std::string& run, const std::string& ours) {
    return run.size() == kRunWidth && run.compare(0, ours.size(), ours) == 0 &&
           run.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The folder's new files of this PC's runs: the noted run's goes into place, those of runs whose
// saves were put back go (unless stand says their payments stand in the tables: then they are
// kept, in out's standing), the rest are left (added to out's waiting). keep is left alone, and
// so is anything that is not a regular file. The files put in place are added to out's placed,
// the runs placed or removed to gone.
void settleFolder(const std::string& dataDir, const std::string& folder, const NoteRec* noted,
                  const std::vector<std::string>& putBack, const std::string& keep,
                  SettledRuns* out, std::vector<std::string>* gone, const PaymentsStand& stand) {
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
        const std::string to = (fs::path(folder) / name).string();
        if (noted && run == noted->run) {
            if (::rename(from.c_str(), to.c_str()) == 0) {
                changed = true;
                if (out) out->placed.push_back({to, dateOf(run), noted->payments, name});
                if (gone) gone->push_back(run);
            }
        } else if (std::find(putBack.begin(), putBack.end(), run) != putBack.end()) {
            // The notes may have been put back from a copy: the tables have the last word.
            const SettledFile found{from, dateOf(run), RunPayments::NotNoted, name};
            if (stand && stand(found)) {
                if (out) out->standing.push_back(found);
                continue;
            }
            if (::unlink(from.c_str()) == 0) {
                changed = true;
                if (gone) gone->push_back(run);
            }
        } else if (out) {
            out->waiting.push_back({from, dateOf(run), RunPayments::NotNoted, name});
        }
    }
    if (changed) {
        try {
            os::syncFolder(folder);
        } catch (const os::Error&) {
        }
    }
}

// Whether a new file of run waits in folder.
bool newFileIn(const std::string& folder, const std::string& run) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (runOf(it->path().filename().string()) == run && regularFile(it->path().string()))
            return true;
    return false;
}

// Blanks the records at the offsets given of a file of records (image: its whole records as
// read, kept in step) and cuts off the free records at its end.
void clearRecords(os::File& f, std::string& image, const std::vector<std::uint64_t>& at) {
    const std::string& blank = blankRecord();
    for (std::uint64_t c : at) image.replace(c, kNoteLen, blank);
    std::uint64_t keep = image.size();
    while (keep >= kNoteLen && image.compare(keep - kNoteLen, kNoteLen, blank) == 0)
        keep -= kNoteLen;
    for (std::uint64_t c : at)
        if (c < keep) f.writeAt(c, blank.data(), blank.size());
    if (keep < f.size()) f.truncate(keep);
    image.resize(keep);
}

// Whether runsaved.dat (its records) says that the run's save stood.
bool stoodRun(const std::vector<NoteRec>& saved, const std::string& run) {
    return std::any_of(saved.begin(), saved.end(),
                       [&](const NoteRec& r) { return r.kind == Kind::Saved && r.run == run; });
}

// The records of a file of records at path; none when there is no file.
std::vector<NoteRec> readRecordsAt(const std::string& path, std::string* bytes = nullptr) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
    const os::File f(path, os::File::Mode::Read);
    return readNotes(f, bytes);
}

// Within the run's save: runsaved.dat records that the run stood and its file waits to go into
// place (in a free record, else at the end). The folder's records of earlier runs go when their
// files were settled (gone) or are in place; the others stay, for the start-up to tell.
void noteSaved(const std::string& dataDir, const std::string& path, const std::string& run,
               const std::vector<std::string>& gone) {
    os::File f(dataDir + kRunSaved, os::File::Mode::Create);
    std::string image;
    const std::vector<NoteRec> recs = readNotes(f, &image);
    const std::string folder = RunFileFolder(path);
    constexpr std::uint64_t none = ~std::uint64_t(0);
    std::uint64_t at = none;
    std::vector<std::uint64_t> others;
    for (const NoteRec& r : recs) {
        if (r.kind == Kind::Free && at == none) at = r.at;
        if (r.kind != Kind::Saved || RunFileFolder(r.folder) != folder) continue;
        if (std::find(gone.begin(), gone.end(), r.run) != gone.end() || r.run == run ||
            (!newFileIn(folder, r.run) && regularFile(r.folder)))
            others.push_back(r.at);
    }
    if (!others.empty() && (at == none || others.front() < at)) at = others.front();
    others.erase(std::remove(others.begin(), others.end(), at), others.end());
    if (at == none) at = image.size();
    if (at >= kMaxNotes * kNoteLen) throw os::Error("write", f.path(), EFBIG);
    const std::string rec = record("s" + uidText(), path, run);
    f.writeAt(at, rec.data(), rec.size());
    if (at == image.size())
        image += rec;
    else
        image.replace(at, kNoteLen, rec);
    clearRecords(f, image, others);
}

// After the file is in place: its runsaved.dat record taken away, in a save of its own. A
// failure leaves the record, which the next start-up takes away, the file being in place.
void placedSaved(const std::string& dataDir, const std::string& path, const std::string& run) {
    // The lock is not taken twice: a caller still holding it has the write in its own save.
    UpdateLock lock;
    if (!xb::heldHere(dataDir)) {
        lock = UpdateLock(dataDir);
        if (!lock) return;
    }
    try {
        os::File f(dataDir + kRunSaved, os::File::Mode::ReadWrite);
        std::string image;
        std::vector<std::uint64_t> at;
        for (const NoteRec& r : readNotes(f, &image))
            if (r.kind == Kind::Saved && r.folder == path && r.run == run) at.push_back(r.at);
        clearRecords(f, image, at);
    } catch (const os::Error&) {
        lock.Rollback();
        return;
    }
    lock.Release();
}

constexpr std::uint64_t kNone = ~std::uint64_t(0);

// The run's waiting record appended to the data folder's notes, outside the save (the journal
// keeps no appended bytes of a file it has not yet seen changed, so a save put back leaves it):
// where it went, kNone when it could not be made (the run then goes on without it).
std::uint64_t appendWaiting(const std::string& dataDir, const std::string& folder,
                            const std::string& path, const std::string& run) {
    // Without a runsaved.dat record for its file the save could not be told from one put back.
    if (hostField("w") == hostField("") || hostField("s" + uidText()) == hostField("") ||
        path.size() > kFolderWidth)
        return kNone;
    try {
        os::File notes(dataDir + kRunFileNotes, os::File::Mode::Create);
        const std::uint64_t size = notes.size();
        if (size % kNoteLen != 0 || size + kNoteLen > kMaxNotes * kNoteLen) return kNone;
        const std::string rec = record("w", folder, run);
        notes.append(rec.data(), rec.size());
        return size;
    } catch (const os::Error&) {
        return kNone;
    }
}

// An empty runsaved.dat holds nothing: every record taken away, or made by a save stopped
// between the file's making and its first write (before the save's journal saw the file, so
// putting the save back left it). Removed under the update lock, so that a save put back leaves
// the folder as it found it.
// The runs into folder whose saves were put back: their waiting records say so, and runsaved.dat
// (saved: its records) does not say that the save stood.
std::vector<std::string> putBackIn(const std::vector<NoteRec>& recs, const std::string& folder,
                                   const std::vector<NoteRec>& saved) {
    std::vector<std::string> out;
    for (const NoteRec& r : recs)
        if (r.kind == Kind::Waiting && r.folder == folder && !stoodRun(saved, r.run))
            out.push_back(r.run);
    return out;
}

// The runs into folder that the notes say were put back but whose new files stand asks to keep
// (their payments stand in the tables). Nothing when the notes cannot be read.
std::vector<std::string> standingIn(const std::string& dataDir, const std::string& folder,
                                    const PaymentsStand& stand) {
    std::vector<std::string> out;
    if (!stand) return out;
    std::vector<std::string> putBack;
    try {
        putBack = putBackIn(readRecordsAt(dataDir + kRunFileNotes), folder,
                            readRecordsAt(dataDir + kRunSaved));
    } catch (const os::Error&) {
        return out;
    }
    const std::string ours = runsOf(dataDir);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name;
        const std::string run = runOf(it->path().filename().string(), &name);
        if (run.empty() || run.compare(0, ours.size(), ours) != 0 ||
            std::find(putBack.begin(), putBack.end(), run) == putBack.end() ||
            !regularFile(it->path().string()))
            continue;
        if (stand({it->path().string(), dateOf(run), RunPayments::NotNoted, name}))
            out.push_back(run);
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
    // Before the file is there: a stop at any later point of a save that is put back leaves the
    // record, which tells the next start-up that the file goes.
    waitingAt_ = appendWaiting(dataDir_, folder_, path_, run_);
    // Asked before this run's own payments are in the tables, so that they never speak for an
    // earlier run.
    standing_ = standingIn(dataDir_, folder_, stand_);
    return file_.Open(temp_, access_ == Access::OwnerOnly ? 0600 : 0666);
}

bool RunFile::Write(std::string_view bytes) {
    return file_.Write(bytes);
}

bool RunFile::Flush() {
    return file_.Flush(true);
}

void RunFile::Note(bool paymentsEntered) {
    const std::string& dataDir = dataDir_;
    if (!file_.Flushed() && !Flush()) throw os::Error("write", temp_, EIO);
    os::File notes(dataDir + kRunFileNotes, os::File::Mode::Create);
    std::string image;
    const std::vector<NoteRec> recs = readNotes(notes, &image);
    const std::string ours = runsOf(dataDir);
    // The first note of the folder is the one a start-up follows.
    const NoteRec* noted = nullptr;
    for (const NoteRec& n : recs)
        if (n.kind == Kind::Note && n.folder == folder_ && ofOurs(n.run, ours)) {
            noted = &n;
            break;
        }
    // What an earlier run into this folder left is settled first: its file goes into place when
    // runsaved.dat says its save stood too.
    const std::vector<NoteRec> saved = readRecordsAt(dataDir + kRunSaved);
    std::vector<std::string> gone;
    std::vector<std::string> putBack = putBackIn(recs, folder_, saved);
    std::erase_if(putBack, [&](const std::string& run) {
        return std::find(standing_.begin(), standing_.end(), run) != standing_.end();
    });
    settleFolder(dataDir, folder_, noted && stoodRun(saved, noted->run) ? noted : nullptr,
                 putBack, fs::path(temp_).filename().string(), nullptr, &gone, {});
    // This run's waiting record (made by Open), which the save's own writes below take away.
    constexpr std::uint64_t none = kNone;
    std::uint64_t waitingAt = none;
    if (waitingAt_ != none && waitingAt_ + kNoteLen <= image.size() &&
        image.compare(waitingAt_, kNoteLen, record("w", folder_, run_)) == 0)
        waitingAt = waitingAt_;
    // The note: over the folder's note, else in a free record, else in the waiting record's
    // place, else at the end.
    std::uint64_t at = noted ? noted->at : none;
    for (const NoteRec& r : recs)
        if (at == none && r.kind == Kind::Free) at = r.at;
    if (at == none) at = waitingAt != none ? waitingAt : image.size();
    if (at >= kMaxNotes * kNoteLen) throw os::Error("write", notes.path(), EFBIG);
    const std::string rec = record(noteWhat(paymentsEntered), folder_, run_);
    notes.writeAt(at, rec.data(), rec.size());
    if (at == image.size())
        image += rec;
    else
        image.replace(at, kNoteLen, rec);
    // The folder's waiting records go: this run's, and those of runs put back before (whose
    // files were settled above). Free records at the end are cut off.
    std::vector<std::uint64_t> cleared;
    for (const NoteRec& r : recs)
        if (r.kind == Kind::Waiting && r.folder == folder_ && r.at != at) cleared.push_back(r.at);
    clearRecords(notes, image, cleared);
    // The save stood: said apart from runfile.dat, for the file's folder.
    if (waitingAt_ != none) noteSaved(dataDir, path_, run_, gone);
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
    if (waitingAt_ != kNone) placedSaved(dataDir_, path_, run_);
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

SettledRuns SettleRunFiles(const std::string& dataDir, const std::vector<std::string>& folders,
                           const PaymentsStand& stand) {
    SettledRuns out;
    const std::string path = dataDir + kRunFileNotes;
    std::vector<NoteRec> recs;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) try {
            const os::File notes(path, os::File::Mode::Read);
            recs = readNotes(notes);
        } catch (const os::Error& e) {
            // Without its notes no new file can be told from a run put back: none is touched.
            out.refused.push_back("The notes of runs " + path + " cannot be read (" +
                                  os::errorText(e.err()) + "): no run's files were settled.");
            return out;
        }
    const std::string ours = runsOf(dataDir);
    std::vector<const NoteRec*> followed;
    std::vector<std::uint64_t> dropped;
    for (const NoteRec& n : recs) {
        if (n.kind != Kind::Note) continue;
        if (std::find(folders.begin(), folders.end(), n.folder) == folders.end()) {
            // Another user's folder on this PC (the note says so, or the folder is there, or out
            // of this user's reach) is that user's: left untold. One no longer there is told once.
            if (n.uid >= 0 && n.uid != static_cast<long long>(::geteuid())) continue;
            struct stat where {};
            if (::lstat(n.folder.c_str(), &where) == 0 || (errno != ENOENT && errno != ENOTDIR))
                continue;
            out.refused.push_back(path + " notes a run in " + n.folder +
                                  ", which is no longer on this PC: the note was dropped.");
            dropped.push_back(n.at);
            continue;
        }
        if (!ofOurs(n.run, ours)) {
            out.refused.push_back(path + " notes for " + n.folder +
                                  " a run that is not of this PC: it was not followed.");
            continue;
        }
        if (std::any_of(followed.begin(), followed.end(),
                        [&](const NoteRec* f) { return f->folder == n.folder; })) {
            out.refused.push_back(path + " holds a second note for " + n.folder +
                                  ": it was not followed.");
            continue;
        }
        followed.push_back(&n);
    }
    if (!dropped.empty()) try {
            os::File notes(path, os::File::Mode::ReadWrite);
            for (std::uint64_t at : dropped)
                notes.writeAt(at, blankRecord().data(), blankRecord().size());
        } catch (const os::Error&) {
            // Told again at the next start-up.
        }
    const std::string savedPath = dataDir + kRunSaved;
    std::vector<NoteRec> saved;
    try {
        saved = readRecordsAt(savedPath);
    } catch (const os::Error& e) {
        out.refused.push_back("The notes of runs " + savedPath + " cannot be read (" +
                              os::errorText(e.err()) + "): no run's files were settled.");
        return out;
    }
    // A folder's new files: the noted run's into place (when runsaved.dat says its save stood
    // too), those of saves put back gone, the rest left and told.
    std::vector<std::string> gone;
    for (const std::string& f : folders) {
        const NoteRec* noted = nullptr;
        for (const NoteRec* n : followed)
            if (n->folder == f && stoodRun(saved, n->run)) noted = n;
        settleFolder(dataDir, f, noted, putBackIn(recs, f, saved), "", &out, &gone, stand);
    }
    // Runs that stood while their files wait: settled above, or in place already (taken away
    // without a word), or no longer where they waited (their folder moved away or made anew, or
    // gone: told once, with what the note says of the payments).
    std::vector<std::uint64_t> settled;
    for (const NoteRec& r : saved) {
        if (r.kind != Kind::Saved || !ofOurs(r.run, ours)) continue;
        if (r.uid != static_cast<long long>(::geteuid())) continue;
        const std::string folder = RunFileFolder(r.folder);
        if (std::find(gone.begin(), gone.end(), r.run) != gone.end()) {
            settled.push_back(r.at);
            continue;
        }
        const bool ownFolder = std::find(folders.begin(), folders.end(), folder) != folders.end();
        struct stat where {};
        if (!ownFolder &&
            (::lstat(folder.c_str(), &where) == 0 || (errno != ENOENT && errno != ENOTDIR)))
            continue;
        if (newFileIn(folder, r.run)) continue;
        if (regularFile(r.folder)) {
            settled.push_back(r.at);
            continue;
        }
        const std::string name = fs::path(r.folder).filename().string();
        RunPayments payments = RunPayments::NotNoted;
        for (const NoteRec& n : recs)
            if (n.kind == Kind::Note && n.run == r.run) payments = n.payments;
        out.lost.push_back({(fs::path(folder) / ("~" + name + "." + r.run + ".new")).string(),
                            dateOf(r.run), payments, name});
        settled.push_back(r.at);
    }
    if (!settled.empty()) try {
            os::File f(savedPath, os::File::Mode::ReadWrite);
            std::string image;
            readNotes(f, &image);
            clearRecords(f, image, settled);
        } catch (const os::Error&) {
            // Settled again at the next start-up.
        }
    return out;
}

// An empty runsaved.dat holds nothing: every record taken away, or made by a save stopped
// between the file's making and its first write (before the save's journal saw the file, so
// putting the save back left it). Removed under a lock of its own (a save whose journal has
// seen the file must not remove it), so that a save put back leaves the folder as it was.
void DropEmptyRunSaved(const std::string& dataDir) {
    const std::string path = dataDir + kRunSaved;
    std::uint64_t size = 0;
    if (!regularFile(path, &size) || size != 0 || xb::heldHere(dataDir)) return;
    UpdateLock lock(dataDir);
    if (!lock) return;
    if (regularFile(path, &size) && size == 0) ::unlink(path.c_str());
    lock.Release();
}

}  // namespace shared
