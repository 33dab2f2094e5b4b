// The load stamps of forms and the merge of one record (LoadStamp.h).
#include "shared/records/LoadStamp.h"

#include <algorithm>
#include <cstddef>

#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"

namespace shared {

// A record number falls in one of three ranges, tested in this order. With 5 lines listed and 6
// records now in the file, n = 7 may be written, n = 6 is refused because the form never showed
// it, and n = 3 is allowed only if its bytes equal the third listed line.
bool ListedAsStored(Core& core, int fileNo, std::int32_t n,
                    const std::vector<std::string>& listed) {
    // This test has to come before the one on the list's size, or a new record past the end of
    // both would be refused.
    if (n < 1 || n > static_cast<std::int32_t>(core.Files.records(fileNo))) return true;
    if (n > static_cast<std::int32_t>(listed.size())) return false;
    return core.Files.getRecord(fileNo, n) == listed[static_cast<std::size_t>(n - 1)];
}

// A slot with no table is stamped with record number 0, a number for which StoredNow gives an
// empty string.
void LoadStamp::AddCurrent(Core& core, int slot) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    Add(slot, t ? static_cast<std::int32_t>(xb::d4recNoLow(t)) : 0, ReadRecord(core, slot));
}

// Moves the slot's table to the shown record, so a caller that needs its earlier position must
// seek again.
std::string StoredNow(Core& core, const StampedRecord& shown) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(shown.slot)];
    if (!t || shown.recNo < 1 || shown.recNo > xb::d4recCountDo(t) ||
        xb::d4goLow(t, shown.recNo, 0) != 0)
        return "";
    // A damaged record reads as blanks, never as the record shown.
    return ReadRecord(core, shown.slot);
}

// Each field is compared three ways. Loaded "5", stored "7", mine "5" keeps "7" and lists the
// field in theirs; loaded "5", stored "5", mine "6" takes "6"; loaded "5", stored "7", mine "6" is
// a clash.
RecordMerge MergeRecord(const xb::Table& table, std::string_view loaded, std::string_view stored,
                        std::string_view mine) {
    RecordMerge m;
    m.rec = std::string(stored);
    // A column past the record's end yields an empty view, because substr would throw there.
    auto field = [](std::string_view rec, std::size_t col, std::size_t len) {
        return col < rec.size() ? rec.substr(col, len) : std::string_view{};
    };
    auto one = [&](const std::string& name, std::size_t col, std::size_t len) {
        const std::string_view was = field(loaded, col, len);
        const std::string_view now = field(stored, col, len);
        const std::string_view mineField = field(mine, col, len);
        if (mineField == was) {
            if (now != was) m.theirs.push_back(name);
            return;
        }
        // Both sides changing a field to the same value is no clash.
        if (now != was && now != mineField) {
            m.clashes.push_back(name);
            return;
        }
        if (col + len <= m.rec.size()) m.rec.replace(col, len, mineField);
    };
    // A record deleted or brought back meanwhile is not merged into: the user changed a record
    // that is no longer the one shown.
    if (field(loaded, 0, 1) != field(stored, 0, 1)) {
        if (mine != loaded) m.clashes.push_back("DELETED");
        else m.theirs.push_back("DELETED");
        // Returning before the field loop leaves rec as the stored bytes, with none of the user's
        // fields in it.
        return m;
    }
    // Byte 0 is the deletion flag, so fields start at column 1: widths 4 and 3 put the second
    // field at column 5.
    std::size_t col = 1;
    for (const xb::Field& f : table.fields()) {
        one(f.name, col, static_cast<std::size_t>(f.len));
        col += static_cast<std::size_t>(f.len);
    }
    return m;
}

// The first caption whose field name is a prefix wins, so a longer prefix must stand before a
// shorter one that it begins with.
std::string ClashNames(const std::vector<std::string>& clashes, FieldCaptions captions) {
    std::vector<std::string> names;
    for (const std::string& f : clashes) {
        std::string name = f;
        for (const auto& [field, caption] : captions)
            if (std::string_view(f).starts_with(field)) {
                name = std::string(caption);
                break;
            }
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// With a flag loaded as " " and shown as "0", mine "0" leaves " " in the result, while mine "1"
// puts "1" there. The deletion flag is always loaded's.
std::string UserChanges(const xb::Table& table, std::string_view loaded, std::string_view shown,
                        std::string_view mine) {
    std::string out(loaded);
    std::size_t col = 1;
    for (const xb::Field& f : table.fields()) {
        const auto len = static_cast<std::size_t>(f.len);
        if (col + len <= out.size() && col + len <= mine.size() &&
            (col + len > shown.size() || shown.substr(col, len) != mine.substr(col, len)))
            out.replace(col, len, mine.substr(col, len));
        col += len;
    }
    return out;
}

// The phrase passed in lands mid-sentence, so it needs no capital or full stop.
std::string ChangedMeanwhileText(const std::string& what) {
    return "Another PC changed " + what + " while this screen was open.  Nothing was saved: " +
           "what is stored now is shown.";
}

std::string ReplaceStoredText(const std::string& there, const std::string& named,
                              const std::string& loadedFor) {
    return "Stored now for " + there + ": " + named + ".  This list was loaded for " + loadedFor +
           ".  Replace what is stored with this list?";
}

// Any answer other than Yes counts as a refusal.
bool AskReplaceStored(forms::Form& form, const std::string& there, const std::string& named,
                      const std::string& loadedFor) {
    return form.MsgBox(ReplaceStoredText(there, named, loadedFor),
                       forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2) ==
           forms::vbYes;
}

// Line i of the box becomes element i, the order in which ListedAsStored matches element n - 1 to
// record n.
std::vector<std::string> ListLines(const forms::ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
}

std::string DropTypedText(const std::string& typedFor, const std::string& other) {
    return "What was typed for " + typedFor + " is not saved.  Show what is stored for " + other +
           " in its place, dropping what was typed?";
}

// Only asks; the list is left as it is, and replacing it on Yes is up to the caller.
bool AskDropTyped(forms::Form& form, const std::string& typedFor, const std::string& other) {
    return form.MsgBox(DropTypedText(typedFor, other), forms::vbYesNo + forms::vbQuestion +
                                                           forms::vbDefaultButton2) == forms::vbYes;
}

// The word for what was kept must be plural, as the sentence goes on with "were".
std::string KeptMeanwhileText(const std::string& what, const std::string& kept) {
    return "Another PC changed " + what + " while this screen was open: its " + kept +
           " were kept with yours, as now shown.";
}

}  // namespace shared
