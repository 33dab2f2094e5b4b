// The exclusion list for the collation of round 99: "Exclude.dat" as 1-byte records, record n
// for the products whose code reads as n.
#include "pellmar/prelim/Exclude.h"

#include <cerrno>
#include <string>

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "platform/os/FileNumbers.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pr = shared::schema::product;

namespace {
constexpr int kProdSlot = 2;
constexpr int kCodeTag = 2;

// The bytes of "Exclude.dat" (empty when there is none), read within the bound of a list kept
// by hand (a record a product code of four digits); os::Error when it cannot be read.
std::string FileBytes(const std::string& dataDir) {
    try {
        return os::readWhole(os::resolve(dataDir, "Exclude.dat"), os::Holds::Settings);
    } catch (const os::Error& e) {
        if (e.err() == ENOENT) return {};
        throw;
    }
}
}  // namespace

Exclude::Exclude(State& s) : Form(s.core.Rt, "Exclude"), s_(s) {
    setCaption("Exclude  Products from Collation for Round 99");
    Move(0, 0, 4920, 6360);
    setBorderStyle(forms::vbFixedSingle);
    Label1.setCaption("Highlight Products to Exclude");
    Label1.Move(120, 120, 4575, 255);
    forms::StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;
    List1.setMultiSelect(forms::vbMultiSelectSimple);
    List1.setFont(fixed);
    List1.Move(120, 420, 4575, 4860);
    Command1.setCaption("E&xit");
    Command1.Move(1560, 5400, 1695, 435);
    Command1.Click = [this] { Unload(); };
}

void Exclude::Form_Load() {
    shared::Core& c = s_.core;
    if (!c.DbHandle[kProdSlot]) {
        shared::OpenTable(c, "product", kProdSlot, "CODE", kCodeTag, shared::OpenChecks::None);
        ownTable_ = true;
    }
    xb::Table* db = c.DbHandle[kProdSlot];
    refused_ = false;
    try {
        loaded_ = FileBytes(c.DataDir);
    } catch (const os::Error& e) {
        // Nothing is shown, or written over the file, from a list that could not be read.
        MsgBox(shared::FileUnreadText(e), forms::vbExclamation);
        refused_ = true;
        Unload();
        return;
    }
    for (int rc = db ? xb::d4top(db) : 1; db && rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kProdSlot);
        if ((shared::ToInt(shared::FieldAt(rec, pr::PRODFLAGS)) & 1) == 0) continue;
        if (shared::FieldAt(rec, pr::DISCONTIN) == "1") continue;
        const std::string code = shared::FieldAt(rec, pr::CODE);
        List1.AddItem(code + " " + shared::FieldAt(rec, pr::DESCRIPTN));
        const int n = shared::ToInt(code);
        if (n > 0 && static_cast<std::size_t>(n) <= loaded_.size() &&
            loaded_[static_cast<std::size_t>(n - 1)] == '1')
            List1.setSelected(List1.NewIndex(), true);
    }
    shown_.clear();
    for (int i = 0; i < List1.ListCount(); ++i) shown_.push_back(List1.Selected(i));
}

// The file is written again from the list, also when nothing changed (unless another PC changed
// it meanwhile: see below): a record for each product
// of the list up to the highest code, nothing beyond (a record between stays a gap of a zero
// byte, as a file written afresh leaves it); two codes of the same number share a record, the
// later line's choice standing. Written in place under the update lock, so that the save's
// journal keeps the old list and a save that stops part way puts it back whole.
void Exclude::Form_Unload(int&) {
    shared::Core& c = s_.core;
    shared::UpdateLock lock;
    if (!refused_) lock = shared::LockForSave(c.DataDir, *this);
    if (lock) {
        setMousePointer(forms::vbHourglass);
        std::string list;
        for (int i = 0; i < List1.ListCount(); ++i) {
            const int n = shared::ToInt(List1.List(i).substr(0, 4));
            if (n <= 0) continue;
            if (list.size() < static_cast<std::size_t>(n))
                list.resize(static_cast<std::size_t>(n), '\0');
            list[static_cast<std::size_t>(n - 1)] = List1.Selected(i) ? '1' : '0';
        }
        try {
            // Changed on another PC since the list was filled: the file as it is now, with only
            // the products the user ticked or unticked over it (a flag changed on both sides can
            // only have been changed alike).
            const std::string now = FileBytes(c.DataDir);
            if (now != loaded_) {
                std::string merged = now;
                for (int i = 0; i < List1.ListCount(); ++i) {
                    const int n = shared::ToInt(List1.List(i).substr(0, 4));
                    if (n <= 0 || List1.Selected(i) == shown_[static_cast<std::size_t>(i)])
                        continue;
                    const auto at = static_cast<std::size_t>(n - 1);
                    if (merged.size() <= at) merged.resize(at + 1, '\0');
                    merged[at] = List1.Selected(i) ? '1' : '0';
                }
                list = merged;
            }
            os::File file(os::resolve(c.DataDir, "Exclude.dat"), os::File::Mode::Create);
            if (!list.empty()) file.writeAt(0, list.data(), list.size());
            if (file.size() > list.size()) file.truncate(list.size());
            file.close();
            (void)shared::CommitSave(lock, *this);
        } catch (const os::Error& e) {
            shared::SaveFailed(
                lock, *this,
                shared::WriteFailed("Exclude", e.what(), "Exclude.dat could not be written!"));
        }
        setMousePointer(forms::vbDefault);
    }
    if (ownTable_) {
        xb::d4close(c.DbHandle[kProdSlot]);
        c.DbHandle[kProdSlot] = nullptr;
        c.IndexHandle[kProdSlot] = nullptr;
        c.TagHandle[kCodeTag] = nullptr;
    }
}

}  // namespace pellmar
