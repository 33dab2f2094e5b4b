// What the tables and indexes call of the save journals of the process (Journal.cpp holds
// them): the ranges to journal before a write, the rewrite of an index, the generations, the
// ends of change calls and batches, and the playback with what this process saw of its save.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/os/File.h"
#include "platform/xbase/Journal.h"

namespace xb {

// The running save journals (Journal.cpp): the old bytes of these ranges are journaled and
// flushed together before a call writes them, so that a call's changes cost one flush.
namespace journal {
struct Range {
    os::File* file;
    std::uint64_t off, n;
};
void keepAhead(const std::vector<Range>& ranges);
// Called before a run rewrites an index file whole (a rebuild): the journals keep its header
// page and note that its other pages are not journaled from now on (it is derived from its
// table: a playback marks it as being rebuilt instead), flushed before the rebuild touches the
// file. False when no journal of the process watches the file.
bool rewriteWhole(os::File& index);
// Called before an index header is written with this generation: the journals note it, so that
// a playback knows whether another process changed the index after the save.
void noteGeneration(os::File& index, std::uint32_t generation);
// Called before a change call takes its exclusive data lock, holding none: a batch whose held
// bytes passed the bound ends here.
void beforeChange();
// Called when a thread lets its last exclusive data lock go: the change call has ended.
void changeCallEnded();
// Whether a save of this process holds the batch byte of the table file.
bool holdsBatchOf(const os::File::Id& table);
// Ends the batch of every running save of the process.
void endBatches();
// Whether a save journal of this process runs (on any folder).
bool savesRunning();
}  // namespace journal

// playBack (Journal.h); seen (a rollback of this process's own save): by lower-case file name,
// a change counter or generation this process read in changes of the save that never reached
// the files; the playback moves those files past it too.
PlayBack playBackSeen(const std::string& dataDir, const std::map<std::string, std::uint32_t>* seen);

}  // namespace xb
