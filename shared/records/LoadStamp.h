// What a form loaded from the tables, kept so that its save, under the update lock, writes over
// only what the form showed: the records it will take back or write over are read again and
// compared with the ones loaded. Unchanged, the save goes on; changed by another PC or run
// meanwhile, the save writes nothing (or, for one record, merges field by field: the user's own
// changes over what is stored now) and the user is told, the form then showing what is stored.
// No lock is held while the user types: the stamp is plain bytes taken at load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace forms {
class Form;
class ListBox;
}

namespace xb {
class Table;
}

namespace shared {

class Core;

// One record as the form loaded it: its slot, its record number and its bytes (deletion flag
// first).
struct StampedRecord {
    int slot = 0;
    std::int32_t recNo = 0;
    std::string bytes;
    bool operator==(const StampedRecord&) const = default;
};

// The record stored now under shown's record number on its slot (deletion flag first), empty
// when that number is past the table's end (blanks when its record cannot be read). A delete asks
// it under its update lock: the record shown is removed only while this equals shown.bytes.
std::string StoredNow(Core& core, const StampedRecord& shown);

// The records a form loaded, in the order it read them. An empty stamp stands for "nothing was
// there" (a new customer, a day with no lines): that too is compared.
class LoadStamp {
public:
    void Clear() { records_.clear(); }
    void Add(int slot, std::int32_t recNo, std::string bytes) {
        records_.push_back({slot, recNo, std::move(bytes)});
    }
    // The current record of slot (its number and its bytes, as ReadRecord gives them).
    void AddCurrent(Core& core, int slot);
    // Takes out the i-th record (a list's line deleted); nothing when there is none.
    void Remove(std::size_t i) {
        if (i < records_.size()) records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    bool Empty() const { return records_.empty(); }
    const std::vector<StampedRecord>& Records() const { return records_; }
    bool operator==(const LoadStamp&) const = default;

private:
    std::vector<StampedRecord> records_;
};

// A three-way merge of one record, field by field over table's fields (the deletion flag is a
// field of its own, never merged into): where the user's record (mine) differs from the one loaded, mine's field is
// taken, else the stored one's. A record deleted (or brought back) meanwhile is a clash when
// the user changed anything, "DELETED" named. A field that both the user and another PC changed, to different
// values, is a clash: its names are listed and the merge must not be written.
struct RecordMerge {
    std::string rec;                  // stored, with the user's changed fields over it
    std::vector<std::string> clashes; // fields changed on both sides to different values
    std::vector<std::string> theirs;  // fields another PC changed that the merge keeps
    bool Clean() const { return clashes.empty(); }
};
RecordMerge MergeRecord(const xb::Table& table, std::string_view loaded, std::string_view stored,
                        std::string_view mine);

// The fields of a merge's clashes in the form's words, for the message: each field name looked
// up in captions by the name it begins with (a field not found keeps its name), a caption named
// twice given once, joined by ", ".
using FieldCaptions = std::span<const std::pair<std::string_view, std::string_view>>;
std::string ClashNames(const std::vector<std::string>& clashes, FieldCaptions captions);

// The user's changes in stored form, for a form whose record of its boxes does not give the
// stored bytes back unchanged (a blank flag shown unticked comes back "0"): loaded with each
// field of table where mine differs from shown (the record the boxes made when the form showed
// loaded) taken from mine. Hand the result to MergeRecord as its mine.
std::string UserChanges(const xb::Table& table, std::string_view loaded, std::string_view shown,
                        std::string_view mine);

// Whether a save may write record n of the fixed-record file open as fileNo, whose records 1..
// the form listed as listed: a record there now must be as the list showed it, and one past the
// list names a record another PC added meanwhile (under the number typed for a new one). A
// number past the file's end writes over nothing. Asked under the save's update lock.
bool ListedAsStored(Core& core, int fileNo, std::int32_t n, const std::vector<std::string>& listed);

// The message of a save that found its records changed by another PC or run after its form
// showed them: what names them ("the sales of customer 0003 on 13-09-2024, truck 1"). Nothing
// was saved and the form shows what is stored.
std::string ChangedMeanwhileText(const std::string& what);
// The question of a save whose list was read for one key (a day, a round) and is saved under
// another, there, where it would write over what the form never showed (named: "0001 FULL CREAM
// MILK 1L 9"); loadedFor names the key the list was read for. Asked with No the default.
std::string ReplaceStoredText(const std::string& there, const std::string& named,
                              const std::string& loadedFor);
// That question asked on form, No the default: whether the user said Yes.
bool AskReplaceStored(forms::Form& form, const std::string& there, const std::string& named,
                      const std::string& loadedFor);
// The lines of a list box, to hold a list against the lines it was loaded with.
std::vector<std::string> ListLines(const forms::ListBox& list);
// The question of a form whose list holds what the user typed for one key (typedFor: a day, a
// customer's round) when leaving a key box would show what is stored for another (other) in
// its place. Asked with No the default: No keeps the typed list; whether the user said Yes.
std::string DropTypedText(const std::string& typedFor, const std::string& other);
bool AskDropTyped(forms::Form& form, const std::string& typedFor, const std::string& other);
// The message of a save that merged: another PC changed what (its kept: "changes", "counts")
// after the form showed it, and the save kept that with the user's own changes, now shown.
std::string KeptMeanwhileText(const std::string& what, const std::string& kept = "changes");

}  // namespace shared
