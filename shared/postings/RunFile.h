// A file that a save writes outside the data folder (the card file and the bank direct-entry
// file of the private folder, the processors' files of their outbox folders): it stands exactly
// when the save stands, through a failed write, a program killed at any point and a power cut.
//
// The rule, for every such file:
//   1. Under the update lock, the file is written under a new name beside its own
//      ("~" + name + "." + run + ".new", run a mark of this PC and this run) and flushed, and so
//      is its folder.
//   2. Still under the lock, the save notes the run in "runfile.dat" of the data folder (one
//      record for this PC and that folder: the run's mark). The note is a write of the save, so
//      it stands or falls with the save's other writes.
//   3. The save commits. Only then is the new file renamed over the name and the folder flushed.
// What a stop leaves is settled under the lock by the PC's next start-up (SettleRunFiles), and by
// the next run into the same folder before it notes its own: a new file whose run is the one
// noted goes into place (its save stands); a new file whose save is known to be put back goes,
// unless the tables still hold its run's payments (PaymentsStand: the notes were put back);
// any other is left as it is (a start-up tells where it waits): runfile.dat is a shared file that
// another PC may have rewritten, or that may be put back from a copy, and a file whose save stood
// must never go for that. A save is known to be put back by a mark of its own: before its note,
// the run appends to runfile.dat a record that it is waiting (before its file is made), which its
// save's own writes take away again (so a save put back leaves it, a save that stands does not);
// and, since a copy of runfile.dat taken during the run holds that record too, the save also
// writes beside it, in "runsaved.dat", that it stood and where its file is to go, taken away once
// the file is in place. A waiting record goes for a put back save only when runsaved.dat does not
// say the run stood, and a note puts a file in place only when runsaved.dat says so too. A run
// that stood whose new file is no longer in its folder (the folder moved away or made anew) is
// told once: where the file was last, and that it was not sent. Only the regular new files of
// this PC's own runs on the same data folder are looked at (the run's mark begins with marks of
// both, then the run's date), and a start-up honours only the notes of the folders it is given as
// this PC's own. The names the notes are made in are flushed with their folder before the commit
// by the update lock, as every name a save makes.
//
// One run file a folder a save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/records/FileBeside.h"

namespace shared {

inline constexpr const char* kRunFileNotes = "runfile.dat";

struct SettledFile;

// Asked of a new file that the notes of runs say was put back, before it goes: whether the
// tables still hold its run's payments (its save stood, runfile.dat and runsaved.dat put back
// from a copy since). True keeps the file, to be told; so does a file it cannot tell of.
using PaymentsStand = std::function<bool(const SettledFile&)>;

class RunFile {
  public:
    enum class Access { Shared, OwnerOnly };
    // A file of a save on dataDir (ending with its separator); path: the file's full path.
    // OwnerOnly: the folder is made owner-only (0700) and the file readable by its owner alone
    // (0600), as the private folder's files are. today (yyyymmdd, the program's date) goes into
    // the run's mark, so that a start-up can say of which date a run it finished is.
    RunFile(std::string dataDir, std::string path, Access access = Access::Shared,
            std::string today = "");
    ~RunFile() { Discard(); }
    RunFile(const RunFile&) = delete;
    RunFile& operator=(const RunFile&) = delete;

    // Makes the new file (never through a link), first marking the run as waiting in
    // runfile.dat. Call it holding the update lock. False when the folder or the file cannot be
    // made.
    bool Open();
    // Adds bytes; false when they cannot be written (the new file is then removed).
    bool Write(std::string_view bytes);
    // Puts the file and its folder's names on disk; false when it fails (the file is removed).
    bool Flush();
    // A write of the save held under the update lock: settles what an earlier run of this PC
    // left in the folder, then notes this run (Flush is done first when it was not), and
    // whether it entered payments, which a start-up that finishes it tells. Throws os::Error
    // when the note cannot be written.
    void Note(bool paymentsEntered = false);
    // After the save's commit: the new file renamed over the name, the folder flushed, and its
    // record in runsaved.dat taken away (in a save of its own: call it without the update lock).
    // False when the rename fails: the new file stays, and the next start-up puts it in place.
    bool Finish();
    // Removes the new file (the save did not stand; nothing once finished).
    void Discard();

    // Whether the file's name holds a file of an earlier run (a regular file that is not empty),
    // or a new file of a run of this PC waits to take it: what a run of this file would replace.
    bool Holds() const;
    // What is asked of an earlier run's new file that the notes say was put back (at Open,
    // before this run's payments are posted; none: it goes as they say). Set it before Open.
    void SetPaymentsStand(PaymentsStand stand) { stand_ = std::move(stand); }

    const std::string& Path() const { return path_; }
    const std::string& NewPath() const { return temp_; }

  private:
    std::string dataDir_, path_, folder_, name_, today_, run_, temp_;
    Access access_;
    FileBeside file_;
    PaymentsStand stand_;
    std::vector<std::string> standing_;  // runs put back whose files stand_ keeps
    std::uint64_t waitingAt_ = ~std::uint64_t(0);  // where the run's waiting record went
};

// Whether a run entered payments, as its note says (notes of older builds do not say).
enum class RunPayments { NotNoted, Entered, NotEntered };

// A file a start-up put into place (its save stood, its program stopped before the rename), or
// left waiting under its new name (whether its save stood is not known).
struct SettledFile {
    std::string path;  // full path: where it was put, or where it waits
    std::string date;  // the run's date (yyyymmdd), empty when its mark holds none
    RunPayments payments = RunPayments::NotNoted;
    std::string name;  // the file's own name (the name it takes)
};

struct SettledRuns {
    std::vector<SettledFile> placed;
    // New files of this PC's runs left as they are: no note says their save stood, and nothing
    // says it was put back (runfile.dat rewritten since, or its note lost).
    std::vector<SettledFile> waiting;
    // Files of this PC's runs whose saves stood that are no longer where they waited (their
    // folder moved away or made anew): path is where the file was last (its new name); it was
    // not sent.
    std::vector<SettledFile> lost;
    // New files that the notes say were put back while the tables hold their runs' payments
    // (PaymentsStand): kept as they are.
    std::vector<SettledFile> standing;
    // One message a note that was not honoured (a second note of a folder, a mark not of this
    // PC's runs, a note whose folder is no longer on this PC, or runfile.dat itself not a file of
    // notes).
    std::vector<std::string> refused;
};

// At a start-up, holding the update lock of dataDir: each of folders (this PC's own: its private
// folder, the outboxes it writes into) is settled as above by its note. A note of this PC naming
// anything else changes nothing: one of another user (its folder there, or the note saying so)
// is left for that user untold; one whose folder is no longer there is told once and dropped. A
// folder that cannot be read or changed is left for the next time.
// A new file the notes say was put back goes only when stand (when given) says its payments do
// not stand; else it is kept, in standing.
SettledRuns SettleRunFiles(const std::string& dataDir,
                           const std::vector<std::string>& folders = {},
                           const PaymentsStand& stand = {});

// At a start-up, after SettleRunFiles and its lock: an empty runsaved.dat (all its records taken
// away, or made by a save stopped before its first write) removed under the update lock.
void DropEmptyRunSaved(const std::string& dataDir);

// The folder a run file of path is noted by (as RunFile and the start-up name it).
std::string RunFileFolder(const std::string& path);

}  // namespace shared
