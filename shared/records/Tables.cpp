// Table slots and record strings on the engine's calls.
#include "shared/records/Tables.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "shared/records/Core.h"
#include "shared/schema/Schema.h"
#include "shared/text/TextHelpers.h"

namespace shared {
namespace {

xb::Table*& slotOf(Core& core, int slot) {
    if (slot < 0 || slot >= kSlots) throw std::out_of_range("table slot " + std::to_string(slot));
    return core.DbHandle[static_cast<std::size_t>(slot)];
}

xb::Tag*& tagSlotOf(Core& core, int tagSlot) {
    if (tagSlot < 0 || static_cast<std::size_t>(tagSlot) >= core.TagHandle.size())
        throw std::out_of_range("tag slot " + std::to_string(tagSlot));
    return core.TagHandle[static_cast<std::size_t>(tagSlot)];
}

// Shows the message, closes every table and ends the program.
[[noreturn]] void endProgram(Core& core, const std::string& message) {
    forms::MsgBox(core.Rt, message, forms::vbOKOnly);
    CloseTables(core);
    throw ProgramEnd(message);
}

// What names the record the table stands on as damaged.
std::string DamagedText(xb::Table* db) {
    return db->path() + ": record " + std::to_string(xb::d4recNoLow(db)) +
           " is damaged (it holds zero bytes)";
}

// The text naming the damaged record (one holding zero bytes) that the selected tag finds
// under the key of rec, or "" when it finds a whole record or none.
std::string DamagedOfKey(xb::Table* db, const std::string& rec) {
    xb::Tag* tag = db->selected();
    if (!tag || !tag->takes(rec) || xb::d4seek(db, tag->keyOf(rec)) != 0) return "";
    const auto width = static_cast<std::size_t>(std::max(xb::d4recWidth_v(db), 0));
    if (std::memchr(xb::d4recordLow(db), '\0', width) == nullptr) return "";
    return DamagedText(db);
}

}  // namespace

void CloseTables(Core& core) {
    core.RetCode = static_cast<std::int16_t>(xb::code4close(core.CbHandle));
    core.DbHandle.fill(nullptr);
    core.IndexHandle.fill(nullptr);
    std::fill(core.TagHandle.begin(), core.TagHandle.end(), nullptr);
    core.CurTag = nullptr;
}

void OpenTable(Core& core, std::string_view name, int slot, std::string_view tagName, int tagSlot,
               OpenChecks checks) {
    const std::string n(name);
    const std::string path = core.DataDir + n;
    const bool check = checks == OpenChecks::EndProgram;
    xb::Table*& db = slotOf(core, slot);
    xb::Index*& ix = core.IndexHandle[static_cast<std::size_t>(slot)];
    xb::Tag*& tag = tagSlotOf(core, tagSlot);

    db = xb::d4open(core.CbHandle, path);
    if (!db) {
        ix = nullptr;
        tag = nullptr;
        if (check) endProgram(core, "Could Not Open " + n);
        return;
    }
    // A table whose fields are not the catalogue's would be read at the wrong columns (and its
    // index rebuilt on them): refused, whatever the checks.
    if (const shared::schema::Table* known = shared::schema::findTable(n)) {
        if (const std::string differ = shared::schema::FieldsDiffer(*db, *known); !differ.empty()) {
            xb::d4close(db);
            db = nullptr;
            ix = nullptr;
            tag = nullptr;
            if (check) endProgram(core, differ);
            forms::MsgBox(core.Rt, differ, forms::vbOKOnly);
            return;
        }
    }
    ix = xb::i4open(db, path);
    if (!ix && check)
        endProgram(core,
                   "Could Not Open Index for " + n + ".  ReBuild Indexes from Supervisor Module!");
    tag = xb::d4tag(db, std::string(tagName));
    if (!tag && check) endProgram(core, "Incorrect Tag Name for " + n);
    xb::d4tagSelect(db, tag);
}

std::int16_t SeekRecord(Core& core, std::string_view key, int slot, EmptyKey emptyKey) {
    xb::Table* db = slotOf(core, slot);
    if (!db) {
        core.RecStr.clear();
        return core.RetCode = kNoTable;
    }
    core.RetCode = kEmptyKey;
    if (!key.empty() || emptyKey == EmptyKey::Seek)
        core.RetCode = static_cast<std::int16_t>(xb::d4seek(db, key));
    if (core.RetCode == 0) {
        core.RecStr = ReadRecord(core, slot);
    } else {
        core.RecStr.assign(static_cast<std::size_t>(xb::d4recWidth_v(db)), ' ');
    }
    return core.RetCode;
}

std::string ReadRecord(Core& core, int slot) {
    xb::Table* db = slotOf(core, slot);
    if (!db) return {};
    const auto width = static_cast<std::size_t>(std::max(xb::d4recWidth_v(db), 0));
    const char* rec = xb::d4recordLow(db);
    // A zero byte inside the record: bytes no record of these tables holds (a damaged table, or
    // a page read stale). Refused as a failed read, so that nothing is taken from it.
    if (std::memchr(rec, '\0', width) != nullptr) {
        const std::string why = DamagedText(db);
        core.RetCode = static_cast<std::int16_t>(core.CbHandle ? core.CbHandle->fail(xb::eData, why)
                                                               : xb::eData);
        return std::string(width, ' ');
    }
    return std::string(rec, width);
}

std::string CannotReadMessage(const Core& core, const std::string& what) {
    const std::string why = core.CbHandle ? core.CbHandle->errorText() : std::string();
    return what + " cannot be read: " + why +
           ". Nothing is saved under its code until the record is mended: ReBuild Indexes from "
           "Supervisor Module!";
}

std::int16_t WriteRecord(Core& core, int slot, std::int32_t recNo, AfterAppend after) {
    xb::Table* db = slotOf(core, slot);
    if (!db) return core.RetCode = kNoTable;
    char* buf = xb::d4recordLow(db);
    const int w = xb::d4recWidth_v(db);
    core.RecStr = PadRight(core.RecStr, w);

    // The status of the step that stores the record decides; positioning steps do not.
    // One engine call stores the record; the table then stands where callers rely on it: on
    // the record written (as written, not read back), on the top or on the new record.
    int failed = 0;
    if (recNo != 0) {
        std::memcpy(buf, core.RecStr.data(), static_cast<std::size_t>(w));
        buf[w] = '\0';
        failed = db->writeAndGo(recNo);
    } else if (const std::string damaged = DamagedOfKey(db, core.RecStr); !damaged.empty()) {
        // A record of the new record's key that cannot be read: the append would make a second
        // record of that key, which nothing could tell from the first.
        failed = db->engine().fail(xb::eData, damaged + ": no second record of its key is added");
    } else {
        failed = xb::d4appendStart(db, 0);
        if (failed == 0) {
            std::memcpy(buf, core.RecStr.data(), static_cast<std::size_t>(w));
            buf[w] = '\0';
            failed = xb::d4append(db);
        }
        // A failed append keeps its own reason as the engine's last error, whatever the move
        // to the top meets (an index the failure left behind, mended and refused again).
        const std::string why = failed != 0 ? db->engine().errorText() : "";
        if (after == AfterAppend::Top || failed != 0) xb::d4top(db);
        if (failed != 0) db->engine().fail(failed, why);
    }
    int unlocked = xb::d4unlock(db);
    core.RetCode = static_cast<std::int16_t>(failed != 0 ? failed : unlocked);
    return core.RetCode;
}

void ToggleTag(Core& core) {
    core.CurTag = core.CurTag == tagSlotOf(core, 1) ? tagSlotOf(core, 2) : tagSlotOf(core, 1);
    xb::Table* db = slotOf(core, 1);
    if (db) xb::d4tagSelect(db, core.CurTag);
}

void SelectTag(Core& core, int n) {
    core.CurTag = tagSlotOf(core, n);
    xb::Table* db = slotOf(core, 1);
    if (db) xb::d4tagSelect(db, core.CurTag);
}

void SelectTagOn(Core& core, int slot, int tagSlot) {
    xb::Table* db = core.DbHandle[static_cast<std::size_t>(slot)];
    xb::Tag* tag = core.TagHandle[static_cast<std::size_t>(tagSlot)];
    if (db && tag) xb::d4tagSelect(db, tag);
}

std::int16_t BrowseRecord(Core& core, int move) {
    xb::Table* db = slotOf(core, 1);
    int rc = kNoTable;
    if (db) {
        switch (move) {
            case 0:
                rc = xb::d4top(db);
                break;
            case 1:
                rc = xb::d4bottom(db);
                break;
            case 2:
                rc = xb::d4skip(db, 1);
                break;
            default:
                rc = xb::d4skip(db, -1);
                break;
        }
    }
    core.RetCode = static_cast<std::int16_t>(rc);
    return core.RetCode;
}

}  // namespace shared
