// Fixed-record files of the data folder (configuration, week and period files, rate files,
// price schedule names, customer types, suspension dates, counters) and the document-number
// counters of "number.dat": one 32-bit number per counter, the last number handed out; the forms'
// settings records of "config2.dat".
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/os/File.h"

namespace shared {

class Core;

// What a user is told of a file beside the tables that cannot be read as its kind (not a regular
// file, a link, larger than it can be, cut inside a record): "The file PATH cannot be read
// (WHY)." The program goes on without the file wherever it can.
std::string FileUnreadText(const os::Error& e);
// The same of a file to be written beside the tables: "The file PATH cannot be written (WHY)."
std::string FileUnwritableText(const os::Error& e);

// The errno of a fixed-record file cut inside a record (FileUnreadText says so).
inline constexpr int kCutInRecord = ENODATA;
// The errno of a file that ends before the record a reader must have of it (an empty week file,
// a period file without the record asked for).
inline constexpr int kNoRecordThere = ENOMSG;

// Runs open (a form a menu opens); a file beside the tables that cannot be read there (os::Error)
// is told once (FileUnreadText), the file numbers it left open are closed, and the program goes
// on without the form. False when it was told.
bool GoOnWithoutFile(Core& core, const std::function<void()>& open);
// Runs start (a program's start-up); a file that cannot be read there is told in a box and the
// program ends with the same words (ProgramEnd).
void EndWithFileText(Core& core, const std::function<void()>& start);

// Counters of "number.dat".
inline constexpr int kPayNum = 2;
inline constexpr int kAdjNum = 3;
inline constexpr int kSuppAdjNum = 4;
inline constexpr int kSuppInvNum = 5;
inline constexpr int kWcbTransNo = 12;

// Opens the fixed-record file of that name in the data folder under file number fileNo, shared,
// with record length recLen; a missing file is created empty. A name without "." gets ".dat",
// also in the caller's text. Returns (the file's length + 1) / recLen. The caller closes fileNo.
// A name that would leave the data folder (path separators, "..", a drive) is refused with
// os::Error (EINVAL); so is a number already open (EBUSY).
std::int32_t OpenFixedFile(Core& core, std::string& name, int fileNo, int recLen);
// OpenFixedFile for a file whose every record is read whole (the week, the month ends, the rate
// files): one that is not a whole number of records (a byte short or a byte over) is refused
// with os::Error kCutInRecord, closed, rather than read as blanks where it was cut. An empty
// file holds no record, as one never written.
std::int32_t OpenWholeRecords(Core& core, std::string& name, int fileNo, int recLen);
// The same for a name the data folder's own listing gave: opened as listed, without the name
// check (the file is in the data folder already), and no extension added.
std::int32_t OpenListedFile(Core& core, const std::string& listedName, int fileNo, int recLen);

// Whether a number (7 characters, right-justified) is one a table holds already.
using NumberTaken = std::function<bool(const std::string& number)>;

// The next number of counter n, stored before it is returned as 7 characters right-justified in
// blanks. Numbers run from 1 to 9999999 and start again at 1; a negative counter starts again.
// A number taken (the caller's table holds it: a counter put back from an older copy) is passed
// over, and the counter stores the number given. A "number.dat" cut inside a record is refused
// with os::Error kCutInRecord, never read as 0. Uses file number 3 (closed again, also on
// failure) and leaves the number in WorkLong. Takes no lock: callers hold the update lock.
// Throws os::Error when "number.dat" cannot be read or written.
std::string NextNumber(Core& core, int n, const NumberTaken& taken = {});
// The numbers the table open on slot holds in its field at col, len (1-based), for NextNumber's
// check: where the table has the tag named (a key of that field alone, every record), each
// number is sought on it; else every record is read once, in record order. The table's selected
// tag and position are kept.
NumberTaken NumbersOnFile(Core& core, int slot, int col, int len, const char* tag = nullptr);
// What a user is told of a counter that could not be taken: FileUnreadText for a file cut
// inside a record, else FileUnwritableText.
std::string CounterFileText(const os::Error& e);

// The forms' own settings in "config2.dat": 128-character records, one a form (rec, from 1).
// Each opens the file under number 3 and closes it again; a failure throws os::Error and leaves
// the closing of number 3 to the caller. A record never written reads as blanks (past the end
// of the file, or a gap left when a later record was written).
// What ReadFormSettings gives is kept in the program state; WriteFormSettings, under the update
// lock, writes over the stored record only the characters where record differs from what this
// program read (a zero byte and a blank count as one): the rest keeps what another PC stored
// meanwhile. A character both changed takes this PC's: a form's settings are its user's last
// choices. A record this program never read is written whole.
std::string ReadFormSettings(Core& core, int rec);
void WriteFormSettings(Core& core, int rec, const std::string& record);
// For a form that reads its record from the file itself: keeps read as what it read.
void KeepFormSettingsRead(Core& core, int rec, std::string read);

}  // namespace shared
