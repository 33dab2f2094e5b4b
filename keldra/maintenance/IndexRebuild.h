// The index rebuild over a data folder: every table of the catalogue (shared/schema), in its
// order, gets its index file created anew from the catalogue's tags under the configuration
// options, replacing the file it had (the engine's own index file beside the table). Tables are
// found without regard to the case of their names. Tables 1 to 34 that are missing are reported;
// the others may be absent. The engine's access mode is 1 for the whole run, so a table another
// program holds open cannot be opened here and keeps its index. No record is changed but the
// damaged: records holding zero bytes are mended (MendDamagedRecords). A table shorter than its
// header says (a copy cut short, a file cut by another tool) is not rebuilt (RefuseShortTable):
// nothing would count the records it lacks once it is put back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/schema/Schema.h"

namespace xb {
class Engine;
class Table;
}

namespace keldra {

// How the rebuild reports its steps; empty hooks do nothing.
struct RebuildSteps {
    // The status line before each table ("Status:   " CR " Building " name " ..."), then let
    // pending window events run.
    std::function<void(const std::string& text)> status;
    // A missing table 1 to 34: its name followed by " is missing!".
    std::function<void(const std::string& text)> missing;
    // The engine's report of a table it could not open or index.
    std::function<void(const std::string& text)> engineError;
    // Records found damaged, mended (DamagedRecordsText), and what the index creation left out.
    std::function<void(const std::string& text)> mended;
};

// What the rebuild tells of a table shorter than its header says, left as it is: the header's
// count, the whole records the file holds and the bytes of a cut-off record after them.
std::string ShortTableText(const std::string& table, long counted, long whole, long cutBytes);
// True when the table holds every record its header counts; else false, told through
// steps.engineError (ShortTableText), the table left as it is.
bool RefuseShortTable(xb::Table& tab, const RebuildSteps& steps);

// What the rebuild tells of a table's records that held zero bytes (the programs cannot read
// them): those whose zero bytes are now blanks, and those that held nothing else, now deleted.
std::string DamagedRecordsText(const std::string& table, const std::vector<long>& blanked,
                               const std::vector<long>& emptied);
// Records holding zero bytes are mended as far as it is safe: their zero bytes become blanks
// (the rest of the record kept), and a record of nothing but zero bytes is marked deleted,
// told through steps.mended; true when none was damaged or all are mended, false (told through
// steps.engineError) when they could not be.
bool MendDamagedRecords(xb::Table& tab, const RebuildSteps& steps);

// The status line before table name is built.
std::string BuildingText(const std::string& name);
// The status line at the end of a rebuild that left notRebuilt tables as they were (0: done).
std::string RebuiltText(int notRebuilt);
// The engine's report of the failure it last recorded.
std::string EngineReport(const xb::Engine& cb);

// Rebuilds every index of the data folder dataDir (ending with its separator) on the engine cb.
// Returns how many tables found in the folder were not rebuilt (the engine could not open or
// index them: held open by another program, damaged); missing tables are not counted.
int RebuildIndexes(xb::Engine* cb, const std::string& dataDir, const shared::schema::Options& opt,
                   const RebuildSteps& steps);

// The mark of a Rebuild Indexes under way (kRebuildMark, keldra/config/State.h), made when the
// run starts holding the update lock: made outside the save's journal, so that a run cut short
// leaves it for the next start-up to tell. False when it cannot be made; when its name is taken
// by something that is not a regular file (a FIFO, a folder) refused also says so, and the run
// must not go on.
bool MarkRebuild(const std::string& dataDir, std::string* refused = nullptr);
// Removes the mark when the run has ended.
void ClearRebuildMark(const std::string& dataDir);

}  // namespace keldra
