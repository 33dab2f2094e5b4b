// Table slots and record strings: opening a table with its index and a tag into numbered slots,
// seeking a key, reading the current record as a record string and writing a record string back
// over its record or as a new one, and switching the tag of slot 1. Forms also call the engine
// directly on the slots' handles (d4top, d4skip, d4recNoLow, code4close ...).
//
// Status values kept in RetCode: 0 found or done; 1 SeekRecord given an empty key (no seek);
// 3 end of file or nothing at or after the key; 2 not found, standing on the next key; other
// values as the engine gives them (negative: an engine error). A write or an append that fails
// leaves its own status in RetCode (never 0).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shared {

class Core;

// Status of SeekRecord for an empty key; status of a call on a slot that holds no table.
inline constexpr std::int16_t kEmptyKey = 1;
inline constexpr std::int16_t kNoTable = -10;

// What OpenTable does when the table, its index or the tag cannot be opened: the main program
// shows its message and ends (ProgramEnd); the auxiliary and supervisor programs' variant tests
// nothing and leaves an empty handle in the slot.
enum class OpenChecks { EndProgram, None };

// Opens table name of the data folder into slot with its index file of the same name, looks the
// tag up into tagSlot and selects it. With EndProgram, a failure shows "Could Not Open " name,
// "Could Not Open Index for " name ".  ReBuild Indexes from Supervisor Module!" or "Incorrect
// Tag Name for " name, closes every table and throws ProgramEnd with that message.
void OpenTable(Core& core, std::string_view name, int slot, std::string_view tagName, int tagSlot,
               OpenChecks checks = OpenChecks::EndProgram);

// Whether SeekRecord seeks an empty key (the supervisor program's variant) or answers 1 without
// seeking (the main program's).
enum class EmptyKey { Refuse, Seek };

// Seeks key in the selected tag of slot; RecStr = the record found, or blanks of the record
// width. The status is returned and kept in RetCode. A key shorter than the tag's key finds the
// first record that begins with it.
std::int16_t SeekRecord(Core& core, std::string_view key, int slot,
                        EmptyKey emptyKey = EmptyKey::Refuse);

// The current record of slot as a record string, its whole width; RetCode and the
// position do not change. A record that holds a zero byte is damaged (or was read stale): the
// string is blanks of the record width, and RetCode and the engine's error are eData with a
// text that names the table and the record (SeekRecord returns it).
std::string ReadRecord(Core& core, int slot);

// A read that failed for a record that is there (SeekRecord's or ReadRecord's status below 0,
// other than kNoTable): a damaged record, never "no such record".
inline bool ReadFailed(std::int16_t status) {
    return status < 0 && status != kNoTable;
}
// What a form shows when the record of `what` ("Customer 0003") cannot be read: the engine's
// last error names the table and the record; nothing is saved under the key until it is mended.
std::string CannotReadMessage(const Core& core, const std::string& what);

// Where the table stands after an append: on its first record in tag order (the main program)
// or on the new record (the supervisor program). After an overwrite it stands on the record.
enum class AfterAppend { Top, NewRecord };

// Writes RecStr, padded with blanks or cut to the record width (RecStr keeps that value), over
// record recNo of slot, or appends it when recNo is 0; column 1 is written as the deletion flag.
// An append whose key in the selected tag is the key of a damaged record (one holding zero
// bytes) is refused with eData, the text naming that record: it would be a second record of
// the key. Returns RetCode: 0 when the record was stored, otherwise the status of the step that
// failed (the save must then stop and tell the user).
std::int16_t WriteRecord(Core& core, int slot, std::int32_t recNo,
                         AfterAppend after = AfterAppend::Top);

// Switches the selected tag of slot 1 between tag slots 1 and 2 (from any other tag: to 1).
void ToggleTag(Core& core);
// Selects the tag of tag slot n on slot 1.
void SelectTag(Core& core, int n);

// Closes every open table and empties every table, index and tag slot (RetCode: the engine's).
void CloseTables(Core& core);
// Selects the tag of tag slot tagSlot on the table of slot; a slot or tag slot never filled
// leaves the table's order as it is.
void SelectTagOn(Core& core, int slot, int tagSlot);

// The browse buttons of a maintenance form over slot 1 in its selected order: 0 first, 1 last,
// 2 next, 3 previous. The engine's status is kept in RetCode and returned.
std::int16_t BrowseRecord(Core& core, int move);

}  // namespace shared
