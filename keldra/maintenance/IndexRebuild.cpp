// The rebuild of every index from the catalogue: open the table, create its index file, close
// the table, reset the engine's error code; access mode 1 around the whole run.
#include "keldra/maintenance/IndexRebuild.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "keldra/config/State.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"

namespace keldra {

namespace schema = shared::schema;

std::string BuildingText(const std::string& name) {
    return "Status:   \r Building " + name + " ...";
}

// Reads the code and text the engine holds at the moment of the call, so it has to run before
// code4errorCode sets the code back to 0.
std::string EngineReport(const xb::Engine& cb) {
    return "Error " + std::to_string(cb.error()) + ": " + cb.errorText();
}

// Missing tables are not in the count, so a run that reported some can still end with "Rebuild
// Complete.". A count of 1 gives "1 table was not rebuilt!", 3 gives "3 tables were not rebuilt!".
std::string RebuiltText(int notRebuilt) {
    if (notRebuilt == 0) return "Status:   \r Rebuild Complete.";
    return "Status:   \r Rebuild not complete: " + std::to_string(notRebuilt) +
           (notRebuilt == 1 ? " table was" : " tables were") + " not rebuilt!";
}

// With 100 counted, 97 whole and 40 bytes over, the bracket reads "(100 records, 97 whole in the
// file and 40 bytes of a cut-off one)"; with no bytes over it ends after "in the file".
std::string ShortTableText(const std::string& table, long counted, long whole, long cutBytes) {
    std::string text = table + " is shorter than its header says (" + std::to_string(counted) +
                       " records, " + std::to_string(whole) + " whole in the file";
    if (cutBytes > 0) text += " and " + std::to_string(cutBytes) + " bytes of a cut-off one";
    return text +
           "): its index is not rebuilt, so that no record is lost. Put the whole file back "
           "and rebuild again.";
}

bool RefuseShortTable(xb::Table& tab, const RebuildSteps& steps) {
    const xb::Table::Shortfall sf = tab.shortfall();
    // A counted of 0 is how shortfall tells that nothing is lacking.
    if (sf.counted == 0) return true;
    const std::string name = std::filesystem::path(tab.path()).filename().string();
    if (steps.engineError) steps.engineError(ShortTableText(name, sf.counted, sf.whole, sf.cutBytes));
    return false;
}

std::string DamagedRecordsText(const std::string& table, const std::vector<long>& blanked,
                               const std::vector<long>& emptied) {
    // Names at most ten record numbers: twelve records give the first ten, then " ... (12 in
    // all)".
    const auto list = [](const std::vector<long>& recs) {
        std::string text = recs.size() == 1 ? "record " : "records ";
        for (std::size_t i = 0; i < recs.size() && i < 10; ++i)
            text += (i ? ", " : "") + std::to_string(recs[i]);
        if (recs.size() > 10) text += " ... (" + std::to_string(recs.size()) + " in all)";
        return text;
    };
    std::string text = table + ":";
    if (!blanked.empty())
        text += " " + list(blanked) + " held zero bytes, which are blanks now: look " +
                (blanked.size() == 1 ? "it" : "them") + " over.";
    // For no emptied records this is just "records ", so second[0] exists in either case; the text
    // is used only when emptied has entries.
    std::string second = list(emptied);
    if (!blanked.empty()) second[0] = 'R';  // a sentence of its own
    if (!emptied.empty())
        text += " " + second +
                " held nothing but zero bytes: " + (emptied.size() == 1 ? "it is" : "they are") +
                " marked deleted.";
    return text;
}

// Works in two passes: the first only reads and collects the numbers of damaged records, the
// second changes them. A table without damage is therefore neither written nor parted from its
// open indexes.
bool MendDamagedRecords(xb::Table& tab, const RebuildSteps& steps) {
    const std::string name = std::filesystem::path(tab.path()).filename().string();
    const auto failed = [&] {
        if (steps.engineError)
            steps.engineError(name + " holds damaged records that could not be mended: " +
                              EngineReport(tab.engine()));
        return false;
    };
    std::vector<long> damaged;
    const long count = tab.recCount();
    for (long r = 1; r <= count; ++r) {
        if (tab.go(r) != 0) return failed();
        // One zero byte anywhere in the record is enough, the deletion flag in its first byte
        // included.
        if (tab.record().find('\0') != std::string_view::npos) damaged.push_back(r);
    }
    if (damaged.empty()) return true;
    // Its index is made anew after this: none is kept up to date meanwhile.
    while (!tab.indexes().empty()) tab.closeIndex(tab.indexes().front().get());
    std::vector<long> blanked, emptied;
    const auto width = static_cast<std::size_t>(tab.recWidth());
    for (long r : damaged) {
        // The record is read again, since the first pass left the buffer on the last record of the
        // table.
        if (tab.go(r) != 0) return failed();
        char* b = tab.buffer();
        if (std::all_of(b, b + width, [](char c) { return c == '\0'; })) {
            // Nothing of a record is left: a deleted blank record in its place.
            std::memset(b, ' ', width);
            // An asterisk in the first byte is the xBase mark of a deleted record. The record
            // keeps its place, so the numbers of those after it do not shift.
            b[0] = '*';
            emptied.push_back(r);
        } else {
            // A zero byte in the flag position becomes a blank too, which makes the record a live
            // one.
            std::replace(b, b + width, '\0', ' ');
            blanked.push_back(r);
        }
        if (tab.write(r) != 0) return failed();
    }
    if (steps.mended) steps.mended(DamagedRecordsText(name, blanked, emptied));
    return true;
}

// The checks run in a fixed order: open, compare the fields, refuse a short table, mend, and only
// then create the index. The first that fails counts the table once and ends its turn, so mending
// never writes to a table with the wrong columns or with records lacking. A failure does not stop
// the run; the next table follows.
int RebuildIndexes(xb::Engine* cb, const std::string& dataDir, const schema::Options& opt,
                   const RebuildSteps& steps) {
    int notRebuilt = 0;
    // Set before the first d4open, because the mode governs how the tables are opened, and put
    // back to 0 after the last.
    xb::code4accessMode(cb, 1);
    for (const schema::Table* t : schema::tables()) {
        const std::string name(t->rebuildName);
        if (steps.status) steps.status(BuildingText(name));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(os::resolve(dataDir, name + ".dbf"), ec)) {
            // A table not on disk is passed over before the engine is asked for it, so it is
            // neither an engine error nor part of the returned count.
            if (t->required() && steps.missing) steps.missing(name + " is missing!");
            continue;
        }
        xb::Table* tab = xb::d4open(cb, dataDir + name);
        if (!tab) {
            ++notRebuilt;
            if (steps.engineError) steps.engineError(EngineReport(*cb));
        } else if (const std::string differ = schema::FieldsDiffer(*tab, *t); !differ.empty()) {
            // Its index would be built on the wrong columns.
            ++notRebuilt;
            if (steps.engineError) steps.engineError(differ);
            xb::d4close(tab);
        } else if (!RefuseShortTable(*tab, steps) || !MendDamagedRecords(*tab, steps)) {
            ++notRebuilt;
            xb::d4close(tab);
        } else {
            // The index beside the table as found, whatever the case of its name.
            std::filesystem::path index(tab->path());
            index.replace_extension();
            std::vector<std::string> leftOut;
            // The index name is the table's own path without its extension. Entries in leftOut are
            // not failures: the index exists, and they are only passed on through the mended hook.
            if (!schema::createIndex(*tab, index.string(), *t, opt, &leftOut)) {
                ++notRebuilt;
                if (steps.engineError) steps.engineError(EngineReport(*cb));
            } else if (steps.mended) {
                for (const std::string& text : leftOut) steps.mended(text);
            }
            xb::d4close(tab);
        }
        // The engine is shared by all the tables, so the code one of them left is cleared here,
        // after its report was made and before the next is opened.
        xb::code4errorCode(cb, 0);
    }
    xb::code4accessMode(cb, 0);
    return notRebuilt;
}

// A false result comes in two kinds: with refused filled in when the name is taken by something
// other than a regular file, and with refused untouched when the mark could not be made for
// another reason, such as no permission or a symbolic link under that name.
bool MarkRebuild(const std::string& dataDir, std::string* refused) {
    const std::string mark = os::resolve(dataDir, kRebuildMark);
    // Made by the host call itself: the save's journal, which puts back what the run changed,
    // never sees it. Opened without waiting, and taken only as a regular file: a FIFO of that
    // name would hold the run, and with it the update lock of every PC.
    const int fd =
        ::open(mark.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat st {};
    // Opening a FIFO for writing without waiting fails with ENXIO when nobody reads it; one that
    // has a reader opens, and the regular-file test catches it. The tests stop at the first that
    // applies, so st is looked at only after fstat has filled it.
    const int err = fd < 0                  ? errno
                    : ::fstat(fd, &st) != 0 ? errno
                    : S_ISDIR(st.st_mode)   ? EISDIR
                    : !S_ISREG(st.st_mode)  ? ESPIPE
                                            : 0;
    // Closed only after err is settled, since close may change errno.
    if (fd >= 0) ::close(fd);
    if (err == EISDIR || err == ESPIPE || err == ENXIO) {
        if (refused)
            *refused = mark + ": " + os::errorText(err == ENXIO ? ESPIPE : err) +
                       ".  The indexes were not rebuilt.";
        return false;
    }
    if (err != 0) return false;
    // Syncing the folder is meant to make the new name last through a power cut. The mark already
    // exists by then, so a failed sync does not turn the result to false.
    try {
        os::syncFolder(dataDir);
    } catch (const os::Error&) {
    }
    return true;
}

// A failure to remove the mark is swallowed; the mark then stays in the folder as it would after a
// run cut short.
void ClearRebuildMark(const std::string& dataDir) {
    try {
        os::removeFile(os::resolve(dataDir, kRebuildMark));
    } catch (const os::Error&) {
    }
}

}  // namespace keldra
