// Fixed-record files opened by name under a chosen file number, the counters file and the forms'
// settings file.
#include "shared/records/FixedFiles.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Journal.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {
constexpr int kFormSettingsLen = 128;

char Blanked(char ch) { return ch == '\0' ? ' ' : ch; }

// The character at i of a record read as blanks past its end and in its zero bytes.
char SettingAt(const std::string& r, std::size_t i) { return i < r.size() ? Blanked(r[i]) : ' '; }

// The record to write: mine, but where only another PC changed a character since it was read,
// the stored one.
std::string MergeSettings(const std::string& read, const std::string& stored,
                          const std::string& mine) {
    std::string out = mine;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char was = SettingAt(read, i);
        if (Blanked(mine[i]) == was && SettingAt(stored, i) != was)
            out[i] = i < stored.size() ? stored[i] : ' ';
    }
    return out;
}
}  // namespace

std::string FileUnreadText(const os::Error& e) {
    const std::string why = e.err() == kCutInRecord     ? "it ends inside a record, cut off there"
                            : e.err() == kNoRecordThere ? "it ends before the record read from it"
                                                        : os::errorText(e.err());
    return "The file " + e.path() + " cannot be read (" + why + ").";
}

std::string FileUnwritableText(const os::Error& e) {
    return "The file " + e.path() + " cannot be written (" + os::errorText(e.err()) + ").";
}

bool GoOnWithoutFile(Core& core, const std::function<void()>& open) {
    constexpr int kMostNumbers = 512;
    std::vector<bool> before(kMostNumbers);
    for (int no = 1; no < kMostNumbers; ++no)
        before[static_cast<std::size_t>(no)] = core.Files.isOpen(no);
    const auto tables = core.DbHandle;
    const auto tags = core.TagHandle;
    try {
        open();
        return true;
    } catch (const os::Error& e) {
        // What the form opened before it stopped is closed, as its unload would have: no file
        // number, table or tag of it is left for the next form to take for its own.
        for (int no = 1; no < kMostNumbers; ++no)
            if (!before[static_cast<std::size_t>(no)]) core.Files.close(no);
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (core.DbHandle[i] == tables[i]) continue;
            if (core.DbHandle[i]) xb::d4close(core.DbHandle[i]);
            core.DbHandle[i] = nullptr;
            core.IndexHandle[i] = nullptr;
        }
        for (std::size_t i = 0; i < core.TagHandle.size(); ++i)
            if (i >= tags.size() || core.TagHandle[i] != tags[i]) core.TagHandle[i] = nullptr;
        forms::MsgBox(core.Rt, FileUnreadText(e), forms::vbExclamation);
        return false;
    }
}

void EndWithFileText(Core& core, const std::function<void()>& start) {
    try {
        start();
    } catch (const os::Error& e) {
        const std::string text = FileUnreadText(e);
        forms::MsgBox(core.Rt, text, forms::vbCritical);
        throw ProgramEnd(text);
    }
}

std::int32_t OpenWholeRecords(Core& core, std::string& name, int fileNo, int recLen) {
    const std::int32_t records = OpenFixedFile(core, name, fileNo, recLen);
    const std::uint64_t size = core.Files.lof(fileNo);
    if (size % static_cast<std::uint64_t>(recLen) != 0) {
        const std::string path = core.Files.path(fileNo);
        core.Files.close(fileNo);
        throw os::Error("read", path, kCutInRecord);
    }
    return records;
}

std::int32_t OpenFixedFile(Core& core, std::string& name, int fileNo, int recLen) {
    if (name.find('.') == std::string::npos) name += ".dat";
    if (!SafeFileName(name)) throw os::Error("OpenFixedFile", name, EINVAL);
    core.Files.open(fileNo, core.DataDir + name, os::OpenFor::Random, recLen);
    return static_cast<std::int32_t>(core.Files.records(fileNo));
}

std::int32_t OpenListedFile(Core& core, const std::string& listedName, int fileNo, int recLen) {
    core.Files.open(fileNo, os::resolve(core.DataDir, listedName), os::OpenFor::Random, recLen);
    return static_cast<std::int32_t>(core.Files.records(fileNo));
}

std::string NextNumber(Core& core, int n, const NumberTaken& taken) {
    constexpr int kFile = 3;
    std::string name = "number.dat";
    // A counter file cut inside a record is refused: read as 0 it would give numbers again.
    OpenWholeRecords(core, name, kFile, 4);
    try {
        core.WorkLong = core.Files.getLong(kFile, n);
        // A counter put back from an older copy (or lost) would give a number already on file:
        // the next one not on file is taken.
        for (std::int32_t tries = 0; tries < 9999999; ++tries) {
            if (core.WorkLong > 9999998) core.WorkLong = 0;
            core.WorkLong = core.WorkLong < 0 ? 1 : core.WorkLong + 1;
            if (!taken || !taken(IntPadLeft(std::to_string(core.WorkLong), 7))) break;
        }
        core.Files.putLong(kFile, n, core.WorkLong);
    } catch (...) {
        core.Files.close(kFile);
        throw;
    }
    core.Files.close(kFile);
    return IntPadLeft(std::to_string(core.WorkLong), 7);
}

NumberTaken NumbersOnFile(Core& core, int slot, int col, int len, const char* tag) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    if (!t) return {};
    // A tag on the number alone answers each number by one seek, the table's tag and position
    // put back after it.
    if (xb::Tag* byNumber = tag ? xb::d4tag(t, tag) : nullptr) {
        return [t, byNumber](const std::string& num) {
            xb::Tag* const was = t->selected();
            const long at = xb::d4recNoLow(t);
            xb::d4tagSelect(t, byNumber);
            const bool found = xb::d4seek(t, num) == 0;
            xb::d4tagSelect(t, was);
            if (at > 0 && at <= xb::d4recCountDo(t)) xb::d4goLow(t, at, 0);
            return found;
        };
    }
    auto numbers = std::make_shared<std::set<std::string>>();
    const long at = xb::d4recNoLow(t);
    const long count = xb::d4recCountDo(t);
    std::vector<char> buf(4096);
    for (long r = 1; r <= count; ++r) {
        if (xb::d4goLow(t, r, 0) != 0) continue;
        const int got =
            xb::u4ncpy(buf.data(), xb::d4recordLow(t), static_cast<unsigned>(buf.size()));
        const std::string rec(buf.data(), static_cast<std::size_t>(got));
        const std::string num = Trim(FieldAt(rec, col, len));
        if (!num.empty() && num.find_first_not_of('0') != std::string::npos)
            numbers->insert(num);
    }
    if (at > 0 && at <= count) xb::d4goLow(t, at, 0);
    return [numbers](const std::string& num) { return numbers->count(Trim(num)) != 0; };
}

std::string CounterFileText(const os::Error& e) {
    return e.err() == kCutInRecord ? FileUnreadText(e) : FileUnwritableText(e);
}

std::string ReadFormSettings(Core& core, int rec) {
    std::string name = "config2";
    OpenFixedFile(core, name, 3, kFormSettingsLen);
    std::string r = core.Files.getRecord(3, rec);
    core.Files.close(3);
    // A record skipped when a later one was written holds zero bytes: never written, blanks.
    std::replace(r.begin(), r.end(), '\0', ' ');
    core.FormSettingsRead[rec] = r;
    return r;
}

void KeepFormSettingsRead(Core& core, int rec, std::string read) {
    std::replace(read.begin(), read.end(), '\0', ' ');
    core.FormSettingsRead[rec] = std::move(read);
}

void WriteFormSettings(Core& core, int rec, const std::string& record) {
    // Under the update lock (any save left by a program that died played back first), unless
    // a save of this program holds it: so no other program's save is running whose playback
    // could put the record back as it was.
    xb::UpdateFile lock;
    if (!xb::heldHere(core.DataDir)) {
        int err = 0;
        if (!lock.take(core.DataDir, &err)) throw os::Error("lock", core.DataDir + xb::kLockName, err);
        if (xb::playBack(core.DataDir).code < 0) throw os::Error("write", core.DataDir + xb::kJournalName, EIO);
    }
    std::string name = "config2";
    const std::int32_t count = OpenFixedFile(core, name, 3, kFormSettingsLen);
    std::string out = record;
    if (const auto read = core.FormSettingsRead.find(rec); read != core.FormSettingsRead.end()) {
        const std::string stored = rec <= count ? core.Files.getRecord(3, rec) : std::string();
        out = MergeSettings(read->second, stored, record);
    }
    core.Files.putRecord(3, rec, out);
    core.Files.close(3);
    std::replace(out.begin(), out.end(), '\0', ' ');
    core.FormSettingsRead[rec] = std::move(out);
}

}  // namespace shared
