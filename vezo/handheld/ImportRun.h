// The hand-held import run: every returned file waiting in the exchange folder, by phase and
// kind, checked whole, renamed to ".old" (".sus") before it is posted, then handed to its kind's
// routine under one update lock; a write that fails gives the file back and stops the run. Reads
// and writes the exchange folder's returned files, the work file "prods.dat", truck, product,
// stockman, and for loads and purchase credits of the hand-held supplier purchase, purcred,
// supplier and genled.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/records/HandheldFiles.h"

namespace vezo {

class State;

// The run's values, handed to each routine.
struct HhRun {
    std::string XferDir;
    std::string HhTruck;  // truck of the file being imported, right-justified in 2
    int HhDriver = 0;     // driver of the sales file being imported; 0 none
    // The customer group being collected: line i (from 1) at index i, index 0 unused; no limit
    // on the number of lines.
    std::vector<long> HhProd{0}, HhQty{0}, HhCrType{0};
    // The work file of the truck movements: records written so far (ItemNo).
    std::string ProdsPath;
    int ProdsCount = 0;
    // Files left waiting, each "name: fault" (told at the end of the run).
    std::vector<std::string> Refused;
    // Set when a rename failed: the run stops.
    bool Stopped = false;
    // A write that failed while a file was posted: what could not be written and how many of
    // the file's records were done before the record it failed at. The run gives the file back
    // with the records not done and stops.
    struct WriteFault {
        std::string what;  // "the purchase table could not be written"
        std::size_t done = 0;
    };
    std::optional<WriteFault> Failed;
    // The files renamed to be posted, each as (name now, name before), in the order posted: a
    // run whose write fails is put back and these get their names back.
    std::vector<std::pair<std::string, std::string>> Posted;
    // Called with a customer's name while a routine works through a file (Label7).
    std::function<void(const std::string&)> Progress;
};

// A kind's routine: one checked file of the kind, its name (without folder), its date.
using HhRoutine =
    std::function<void(State&, HhRun&, const std::string& name, const std::string& date,
                       const std::vector<std::vector<std::string>>& records)>;

// One kind of returned file: its letter, phase and ReportNo, whether it is held back (".sus")
// when dated after the week, whether the options let its routine run (off: renamed unread),
// the routine (none: the file waits untouched for the routine that takes it), when its files
// wait all the same, and whether options off leave its files waiting rather than renamed.
struct HhKind {
    char letter;
    int phase;
    int reportNo;
    bool suspendAfterWeek;
    std::function<bool(const State&)> enabled;
    HhRoutine routine;
    std::function<bool(const State&)> waits;
    bool offLeavesWaiting;
    // The kind's own check of a file's records before it is renamed and posted: the fault that
    // refuses the whole file, empty when none (none: the reader's checks alone).
    std::function<std::string(const std::vector<std::vector<std::string>>&)> check = nullptr;
    // The kind's own reader in place of the container's (a text file); none: ReadHhFile.
    std::function<shared::HhFileRead(const std::string& path)> read = nullptr;
};

// The kinds in the order the run takes them.
std::vector<HhKind>& HhKinds();

// The ".old" (or ".sus") name of a returned file: its first 8 characters + ext, with the last
// character replaced by 1 ... 9 when that name is taken; renamed in the folder. Nothing when
// the tenth name is taken too (the file keeps its name).
std::optional<std::string> RenameToOld(const std::string& xferDir, const std::string& name);
std::optional<std::string> RenameToSuS(const std::string& xferDir, const std::string& name);

// The driver of a d file: its first record's two digits (0 when it has none or is faulty).
int GetDriver(const std::string& path);

// The import run; the caller holds the update lock for its whole length. Returns the closing
// message: empty when every file went through, else the files left waiting and why. A failed
// write stops the run at its file, which waits again under its name with the records not yet
// posted (the whole file kept under its used name when some were).
// A write that fails in a shared posting procedure throws shared::WriteFailed, the tables left
// open: the caller puts the whole run back (the lock's rollback and the Posted files' names) and
// closes them.
std::string ImportData(State& s, HhRun& run);

// The routines of the truck movements and stock counts.
void ImportTr(State& s, HhRun& run, const std::string& name, const std::string& date,
              const std::vector<std::vector<std::string>>& records);
void ImportTrCroom(State& s, HhRun& run, const std::string& name, const std::string& date,
                   const std::vector<std::vector<std::string>>& records);
// One Q file booked as purchase credits of the hand-held supplier (purcred, slot 5).
void ImportPurchCred(State& s, HhRun& run, const std::string& name, const std::string& date,
                     const std::vector<std::vector<std::string>>& records);
// Adds the work file's records into the truck table (slot 6).
void UpdateTrk(State& s, HhRun& run);
void UpdateStock(State& s, HhRun& run, const std::string& name, const std::string& date,
                 const std::vector<std::vector<std::string>>& records);

}  // namespace vezo
