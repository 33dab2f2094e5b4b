// The cool-room form: its controls, tables and settings (record 8 of "config2.dat"), the count
// list and its entry, the save of the counts into leftover, and report 94.
#include "pellmar/prelim/CoolRoom.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/LookOnly.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pr = shared::schema::product;
namespace pu = shared::schema::purchase;
namespace lo = shared::schema::leftover;

namespace {
// Keeps a daily count of stock per product in leftover and reports what is missing from the cool
// room. A date typed in the first box fills the list from the saved counts or, failing those, from
// the product table; quantities are edited in the list and reach leftover only through the save
// button. The list lines and listed_ run in parallel, line i with entry i, and listed_ remembers
// what was stored when the line was shown so that the save can spot a change from another PC. The
// report works from the tables alone: the day before's count plus and minus the purchase lines by
// round, set against the day's count. Reading a record refills the shared c.RecStr, so what is
// needed later is copied out first.
constexpr int kPurchSlot = 2;
constexpr int kProdSlot = 4;
constexpr int kLeftSlot = 5;
// This slot holds a table opened under alternate_, a separate code base, so it is filled and
// emptied apart from the others.
constexpr int kAltSlot = 6;
constexpr int kReportNo = 94;
constexpr int kSettingsRec = 8;
// The same name serves the program's own table and the one in the additional system's folder.
constexpr const char* kPurchaseTable = "purchase";
// The widths of boxes 1 to 8 as they follow each other in record 8 from column 5.
constexpr std::array<int, 9> kBoxWidth = {10, 2, 6, 2, 2, 2, 60, 2, 2};

// A count or purchase quantity as a whole number (halves to even).
std::int32_t Whole(const std::string& text) {
    // A quantity of 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(shared::RoundEven(shared::NumVal(text)));
}

// Ten characters is the width of each figure column in the report, so the product lines and the
// totals line stay under each other.
std::string Right10(std::int32_t v) {
    return shared::PadLeft(std::to_string(v), 10);
}

// The count record of a product on a date: the quantity as the list holds it (6 characters).
std::string CountRecord(const std::string& ymd, const std::string& code, const std::string& qty) {
    // The leading blank is the record's delete flag, meaning not deleted. With an 8-digit date and
    // a 4-character code the quantity starts at offset 13, and five blanks end the record.
    return " " + ymd + code + shared::PadRight(qty, 6) + std::string(5, ' ');
}

// The count stored for a product on a date: its record number and bytes, none when there is no
// record of that date and product.
shared::StampedRecord StoredCount(shared::Core& c, const std::string& ymd,
                                  const std::string& code) {
    shared::StampedRecord r{kLeftSlot, 0, {}};
    // The date and code are compared again after the seek, so a neighbouring record is not taken
    // for the count. Callers tell "no count" by empty bytes, with record number 0.
    if (shared::SeekRecord(c, ymd + code, kLeftSlot, shared::EmptyKey::Seek) == 0 &&
        shared::FieldAt(c.RecStr, lo::DATE) + shared::FieldAt(c.RecStr, lo::PRODCODE) ==
            ymd + code) {
        r.recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[kLeftSlot]));
        r.bytes = c.RecStr;
    }
    return r;
}

// The counts of products on a date, for the messages: "the count of 0001 on 13-09-2024", "the
// counts of 0001, 0005 on 13-09-2024".
std::string CountsNamed(const std::vector<std::string>& codes, const std::string& date) {
    std::string out = codes.size() == 1 ? "the count of " : "the counts of ";
    for (std::size_t i = 0; i < codes.size(); ++i) out += (i ? ", " : "") + codes[i];
    return out + " on " + date;
}

// The container is set before the move because left and top are measured from it: the Screen
// option at 120, 240 lies inside the frame, not on the form.
void Place(forms::Control& c, forms::Control* in, int left, int top, int width, int height) {
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}
}  // namespace

CoolRoom::CoolRoom(State& s) : Form(s.core.Rt, "CoolRoom"), s_(s) {
    setCaption("Cool Room Report");
    Move(0, 0, 9840, 7200);
    setBorderStyle(forms::vbFixedSingle);
    forms::StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;
    // Entry 0 limits the date box and is not part of record 8. The other entries limit what can be
    // typed to the width the settings give each box.
    for (int i = 0; i < 9; ++i) Text1[i].setMaxLength(kBoxWidth[static_cast<std::size_t>(i)]);

    // The date, the cool-room round and the count list.
    Label1[0].setCaption("Report Date");
    Place(Label1[0], nullptr, 120, 150, 1575, 255);
    Place(Text1[0], nullptr, 3120, 120, 1335, 315);
    Label1[1].setCaption("Purchases to Cool Room Number");
    Place(Label1[1], nullptr, 120, 570, 2895, 255);
    Place(Text1[1], nullptr, 3120, 540, 495, 315);
    List1.setFont(fixed);
    Place(List1, nullptr, 120, 1020, 4815, 4380);
    Place(Label1[17], nullptr, 120, 5580, 3015, 255);
    Label1[2].setCaption("Actual Qty");
    Place(Label1[2], nullptr, 3180, 5580, 975, 255);
    Place(Text1[2], nullptr, 4200, 5550, 735, 315);
    Command5.setCaption("Sa&ve Stock at EOD");
    Place(Command5, nullptr, 120, 6120, 2175, 375);

    // The rounds and the options.
    Label1[4].setCaption("Drivers Loads    Rounds");
    Place(Label1[4], nullptr, 5160, 150, 2175, 255);
    Place(Text1[3], nullptr, 7440, 120, 495, 315);
    Label1[5].setCaption("to");
    Place(Label1[5], nullptr, 8040, 150, 375, 255);
    Place(Text1[4], nullptr, 8520, 120, 495, 315);
    Label1[6].setCaption("Runbacks Round");
    Place(Label1[6], nullptr, 5160, 570, 2175, 255);
    Place(Text1[5], nullptr, 7440, 540, 495, 315);
    Check1[1].setCaption("All Rounds except CoolRoom and Runback Round");
    Place(Check1[1], nullptr, 5160, 960, 4455, 255);
    Check1[0].setCaption("Purchase -> From 'Purchase'' Prev Day");
    Place(Check1[0], nullptr, 5160, 1290, 4455, 255);
    Check1[2].setCaption("Get New Product list for day");
    Place(Check1[2], nullptr, 5160, 1620, 4455, 255);
    Label1[7].setCaption("Subtract Loads from additional system");
    Place(Label1[7], nullptr, 5160, 2040, 4455, 255);
    Label1[8].setCaption("Data Path");
    Place(Label1[8], nullptr, 5160, 2430, 975, 255);
    Place(Text1[6], nullptr, 6180, 2400, 3435, 315);
    Label1[9].setCaption("Rounds");
    Place(Label1[9], nullptr, 5160, 2850, 975, 255);
    Place(Text1[7], nullptr, 6180, 2820, 495, 315);
    Label1[10].setCaption("to");
    Place(Label1[10], nullptr, 6780, 2850, 375, 255);
    Place(Text1[8], nullptr, 7260, 2820, 495, 315);

    // The report.
    Frame1.setCaption("Output");
    Place(Frame1, nullptr, 5160, 3360, 2175, 975);
    Option1[0].setCaption("Screen");
    Place(Option1[0], &Frame1, 120, 240, 1095, 255);
    Option1[1].setCaption("Printer");
    Place(Option1[1], &Frame1, 120, 540, 1095, 255);
    Command1.setCaption("&Produce Report");
    Place(Command1, nullptr, 5160, 4500, 2055, 375);
    Command2.setCaption("&Display Report");
    Place(Command2, nullptr, 7440, 4500, 2055, 375);
    Label1[3].setBackColor(forms::vbYellow);
    Label1[3].setVisible(false);
    Place(Label1[3], nullptr, 5160, 5040, 4335, 255);
    Command4.setCaption("&Help");
    Place(Command4, nullptr, 5160, 6120, 2055, 375);
    Command3.setCaption("E&xit");
    Place(Command3, nullptr, 7440, 6120, 2055, 375);
    Place(CommonDialog1, nullptr, 2520, 6120, 375, 375);

    // The boxes share one handler per event, and the index tells them apart; box 0 is the date and
    // box 2 the quantity of the line being edited.
    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    List1.Click = [this] { List1_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command3.Click = [this] { Unload(); };
}

CoolRoom::~CoolRoom() = default;

void CoolRoom::Form_Load() {
    shared::Core& c = s_.core;
    const auto open = [&c](const char* name, int slot, const char* tag) {
        shared::OpenTable(c, name, slot, tag, slot, shared::OpenChecks::None);
    };
    // Under this tag the report seeks product code followed by date, so the lines of one product
    // and day lie together.
    open(kPurchaseTable, kPurchSlot, "PROD");
    open("product", kProdSlot, "CODE");
    // Under this tag the key is date followed by product code, which lets the list walk one date
    // and StoredCount find a single product on it.
    open("leftover", kLeftSlot, "DATE");
    c.ReportNo = kReportNo;
    s_.ListState = 0;
    Option1[0].setValue(true);
    ReadSettings();
    // Until a date is given the list holds its one placeholder line, never saved as a count.
    List1.Clear();
    List1.AddItem("Product");
    placeholder_ = true;
    // A value of -1 means no line is being edited; StoreQty, List1_Click and the Enter key in box
    // 2 all do nothing then.
    edited_ = -1;
    listedYmd_.clear();
    listed_.clear();
}

// The additional system's table is closed first because its handles in slot 6 belong to
// alternate_, not to the shared code base. The settings come last and need no table.
void CoolRoom::Form_Unload(int&) {
    CloseAlternate();
    shared::CloseTables(s_.core);
    WriteSettings();
}

// Record 8: the check boxes as digits in columns 1 to 3, the boxes 1 to 8 from column 5. A
// record never written reads as blanks (its zero bytes too).
void CoolRoom::ReadSettings() {
    std::string rec;
    try {
        rec = shared::ReadFormSettings(s_.core, kSettingsRec);
    } catch (const os::Error&) {
        // File 3 is closed before the error goes on, so its number is free for the next use.
        s_.core.Files.close(3);
        throw;  // named where the form opens, never taken for no settings
    }
    // A short record is filled up to 128 characters, so the cuts below stay inside it.
    rec.resize(128, ' ');
    for (char& ch : rec)
        if (ch == '\0') ch = ' ';
    for (int i = 0; i < 3; ++i)
        Check1[i].setValue(shared::ToInt(rec.substr(static_cast<std::size_t>(i), 1)) != 0
                               ? forms::vbChecked
                               : forms::vbUnchecked);
    // Offset 4 is column 5. The widths add up to 78, so the boxes end at offset 82, well within
    // the record.
    std::size_t col = 4;
    for (int i = 1; i <= 8; ++i) {
        const auto w = static_cast<std::size_t>(kBoxWidth[static_cast<std::size_t>(i)]);
        // Box 2 is the quantity of a list line, not a setting, so it is left alone. Its 6
        // characters are still stepped over: box 1 is at offset 4, box 2 at 6 and box 3 at 12.
        if (i != 2) Text1[i].setText(shared::Trim(rec.substr(col, w)));
        col += w;
    }
}

void CoolRoom::WriteSettings() {
    std::string rec(128, ' ');
    // An unchecked box is stored as "0" and a checked one as "1", the digits ReadSettings tests
    // for zero.
    for (int i = 0; i < 3; ++i)
        rec[static_cast<std::size_t>(i)] = static_cast<char>('0' + Check1[i].Value());
    std::size_t col = 4;
    for (int i = 1; i <= 8; ++i) {
        const int w = kBoxWidth[static_cast<std::size_t>(i)];
        // Padding to the full width makes a short text replace its whole field and leaves the
        // following fields in place. The widths and order must stay those of ReadSettings.
        rec.replace(col, static_cast<std::size_t>(w), shared::PadRight(Text1[i].Text(), w));
        col += static_cast<std::size_t>(w);
    }
    try {
        shared::WriteFormSettings(s_.core, kSettingsRec, rec);
    } catch (const os::Error&) {
        // Unlike a failed read, a failed write is not passed on: the form still unloads and these
        // settings are not kept.
        s_.core.Files.close(3);
    }
}

// Rebuilds the list and listed_ together for the date in the box and remembers that date in
// listedYmd_, which the save compares with the box before it writes.
void CoolRoom::FillProductL() {
    shared::Core& c = s_.core;
    List1.Clear();
    listed_.clear();
    edited_ = -1;
    placeholder_ = false;
    const std::string date = shared::Trim(Text1[0].Text());
    const std::string ymd = date.empty() ? std::string() : shared::DmyToYmd(date);
    listedYmd_ = ymd;
    // The counts saved for the date, in product-code order.
    if (Check1[2].Value() != forms::vbChecked && !date.empty() && c.DbHandle[kLeftSlot]) {
        xb::Table* db = c.DbHandle[kLeftSlot];
        // The seek gives the date alone, the front part of the key. Any result but 3 leaves a
        // record to start from, and the loop itself checks that it belongs to the date.
        if (shared::SeekRecord(c, ymd, kLeftSlot, shared::EmptyKey::Seek) != 3)
            for (; !xb::d4eof(db); xb::d4skip(db, 1)) {
                // The record is copied because the product seek below overwrites c.RecStr.
                const std::string rec = shared::ReadRecord(c, kLeftSlot);
                // The records come in date order, so the first one of another date ends the list.
                if (shared::FieldAt(rec, lo::DATE) != ymd) break;
                const std::string code = shared::FieldAt(rec, lo::PRODCODE);
                // A product no longer in the table gets 25 blanks, which keeps the quantity at its
                // fixed place in the line.
                std::string desc(25, ' ');
                if (c.DbHandle[kProdSlot] &&
                    shared::SeekRecord(c, code, kProdSlot, shared::EmptyKey::Seek) == 0 &&
                    shared::FieldAt(c.RecStr, pr::CODE) == code)
                    desc = shared::FieldAt(c.RecStr, pr::DESCRIPTN);
                const std::string qty = shared::FieldAt(rec, lo::LEFTQTY);
                // A line is 37 characters: the code at 0, the description at 5 and the quantity at
                // 31. ShowLine, StoreQty, ShowStored and the save all cut the line at these
                // offsets.
                List1.AddItem(code + " " + desc + " " + qty);
                listed_.push_back(
                    {CountRecord(ymd, code, qty),
                     {kLeftSlot, static_cast<std::int32_t>(xb::d4recNoLow(db)), rec}});
            }
    }
    // Else every stocked product that is not discontinued.
    if (List1.ListCount() == 0 && c.DbHandle[kProdSlot]) {
        xb::Table* db = c.DbHandle[kProdSlot];
        // This also serves a date for which no count has been saved yet.
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kProdSlot);
            if (shared::FieldAt(rec, pr::DISCONTIN) == "1") continue;
            // Only an odd flag value passes: 3 & 1 is 1 and the product is listed, 6 & 1 is 0 and
            // it is left out.
            if ((shared::ToInt(shared::FieldAt(rec, pr::PRODFLAGS)) & 1) == 0) continue;
            const std::string code = shared::FieldAt(rec, pr::CODE);
            // The seven blanks are the separator and an empty quantity of 6, so these lines have
            // the same offsets as lines with a saved count.
            List1.AddItem(code + " " + shared::FieldAt(rec, pr::DESCRIPTN) + std::string(7, ' '));
            // A count saved for the date but not listed ("Get New Product list for day") is kept
            // too: the save compares it.
            listed_.push_back({CountRecord(ymd, code, ""), StoredCount(c, ymd, code)});
        }
    }
    if (List1.ListCount() == 0) return;
    // Setting the list index raises a click; -1 keeps List1_Click from treating it as the user's.
    s_.ListState = -1;
    List1.setListIndex(0);
    s_.ListState = 0;
    ShowLine(0);
}

// Makes line i the edited one and loads its quantity into box 2. The line must have the full
// layout: cutting the short placeholder at 31 would throw.
void CoolRoom::ShowLine(int i) {
    edited_ = i;
    const std::string& line = List1.List(i);
    Label1[17].setCaption(line.substr(5, 25));
    Text1[2].setText(shared::Trim(line.substr(31, 6)));
}

// Puts the typed quantity back into the edited line, right-aligned in 6 characters, so "12"
// becomes four blanks and 12. Only the list changes; leftover is written by the save.
void CoolRoom::StoreQty() {
    if (edited_ < 0 || edited_ >= List1.ListCount() || placeholder_) return;
    std::string line = List1.List(edited_);
    line.replace(31, 6, shared::PadLeft(Text1[2].Text(), 6));
    List1.setList(edited_, line);
}

void CoolRoom::Text1_GotFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

// Enter walks through the boxes in index order, stays in box 2 until the last list line is done,
// and ends on the report button from box 8. Other keys pass through unchanged.
void CoolRoom::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    // Clearing the key keeps the Enter out of the box itself.
    KeyAscii = 0;
    if (Index == 8) {
        Command1.SetFocus();
    } else if (Index != 2) {
        Text1[Index + 1].SetFocus();
    } else if (edited_ >= 0) {
        // Without this the index change below would run List1_Click, which would store and show
        // the line a second time.
        s_.ListState = -1;
        StoreQty();
        const int next = edited_ + 1;
        if (next < List1.ListCount()) {
            List1.setListIndex(next);
            ShowLine(next);
            // The focus never leaves box 2 here, so no GotFocus comes; the call selects the new
            // quantity so that typing replaces it.
            Text1_GotFocus(2);
        } else {
            Text1[3].SetFocus();
        }
        s_.ListState = 0;
    }
}

void CoolRoom::Text1_LostFocus(int Index) {
    forms::TextBox& box = Text1[Index];
    switch (Index) {
        case 0:
            box.setText(CheckDate(s_, box.Text()));
            // Leaving the date box rebuilds the list from the tables, also when the date is the
            // same as before.
            FillProductL();
            break;
        case 1:
        case 3:
        case 4:
        case 5:
        case 7:
        case 8:
            // Round numbers are shown right-aligned in two characters, so 7 becomes a blank and 7.
            box.setText(shared::PadLeft(std::to_string(shared::ToInt(box.Text())), 2));
            break;
        default:
            break;
    }
}

void CoolRoom::List1_Click() {
    if (s_.ListState != 0 || edited_ < 0 || placeholder_) return;
    const int i = List1.ListIndex();
    if (i < 0) return;
    // The box still holds the quantity of the line being left, so it must be stored before
    // ShowLine overwrites the box.
    StoreQty();
    ShowLine(i);
    Text1[2].SetFocus();
}

// Refreshes the quantities and their stored records while the lines and their order stay. It runs
// after a save and after a clash, so the next save compares with what was just shown.
void CoolRoom::ShowStored() {
    shared::Core& c = s_.core;
    listed_.clear();
    for (int i = 0; i < List1.ListCount(); ++i) {
        std::string line = List1.List(i);
        const std::string code = line.substr(0, 4);
        shared::StampedRecord stored = StoredCount(c, listedYmd_, code);
        line.replace(31, 6,
                     stored.bytes.empty() ? std::string(6, ' ')
                                          : shared::FieldAt(stored.bytes, lo::LEFTQTY));
        List1.setList(i, line);
        listed_.push_back({CountRecord(listedYmd_, code, line.substr(31, 6)), std::move(stored)});
    }
    // Box 2 is reloaded too; otherwise its old quantity would go back into the line at the next
    // StoreQty.
    if (edited_ >= 0 && edited_ < List1.ListCount()) ShowLine(edited_);
}

// The counts of the list, one record per date and product, under the update lock: other PCs
// count and save the same date. A line whose stored count is as it was listed is written as it
// stands. One whose count another PC (or a run) changed meanwhile takes the user's change over
// the stored count, and keeps the stored one where the user changed nothing; a count both
// changed, to different values, writes nothing and shows the counts as stored.
void CoolRoom::Command5_Click() {
    shared::Core& c = s_.core;
    if (List1.ListCount() == 0 || placeholder_) return;
    const std::string date = CheckDate(s_, shared::Trim(Text1[0].Text()));
    if (shared::Trim(Text1[0].Text()).empty() || date.empty()) {
        MsgBox("Need Date!");
        return;
    }
    Text1[0].setText(date);
    const std::string ymd = shared::DmyToYmd(date);
    // The list holds the counts of another date than the box names: that date is listed.
    if (ymd != listedYmd_ || listed_.size() != static_cast<std::size_t>(List1.ListCount())) {
        // Nothing is saved on this click: the user first sees the counts of the new date, and a
        // second click saves them.
        FillProductL();
        return;
    }
    setMousePointer(forms::vbHourglass);
    // The lock is taken before the first comparison and held through the writes, so the counts
    // compared are still the ones overwritten.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    // First every line against what is stored now, then the writes: a clash writes nothing.
    std::vector<std::pair<std::string, std::string>> writes;  // code, record
    std::vector<std::string> clashed;
    std::vector<std::string> kept;
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string line = List1.List(i);
        const std::string code = line.substr(0, 4);
        const std::string mine = CountRecord(ymd, code, line.substr(31, 6));
        const Listed& was = listed_[static_cast<std::size_t>(i)];
        const shared::StampedRecord now = StoredCount(c, ymd, code);
        // A product with no count at listing time and none now matches as well, and its line is
        // queued like the others, changed or not.
        if (now == was.stored) {
            writes.emplace_back(code, mine);
            continue;
        }
        // Changed meanwhile: the user's change merged over it. A count added meanwhile is
        // merged as if the line's own count had been stored.
        const xb::Table& table = *c.DbHandle[kLeftSlot];
        const std::string& loaded = was.stored.bytes.empty() ? was.shown : was.stored.bytes;
        // Take a listed count of 10 with 15 now stored. Left at 10 by the user, it stays 15;
        // changed to 12, it is a clash; changed to 15, both agree and nothing clashes.
        const shared::RecordMerge m = shared::MergeRecord(
            table, loaded, now.bytes, shared::UserChanges(table, loaded, was.shown, mine));
        if (!m.Clean()) {
            clashed.push_back(code);
        } else {
            if (!m.theirs.empty()) kept.push_back(code);
            // A count deleted meanwhile is not brought back, and a merge equal to the stored
            // record needs no write.
            if (!now.bytes.empty() && m.rec != now.bytes) writes.emplace_back(code, m.rec);
        }
    }
    if (!clashed.empty()) {
        // Nothing has been written yet, so the lock is simply released, and before the message, so
        // other PCs do not wait until it is answered.
        lock.Release();
        setMousePointer(forms::vbDefault);
        MsgBox(shared::ChangedMeanwhileText(CountsNamed(clashed, date)));
        ShowStored();
        return;
    }
    for (const auto& [code, rec] : writes) {
        const std::int32_t recNo = StoredCount(c, ymd, code).recNo;
        // The record is set only after StoredCount, whose seek fills c.RecStr with the old one.
        c.RecStr = rec;
        if (shared::WriteRecord(c, kLeftSlot, recNo) != 0) {
            // Lines written earlier in this loop are undone, so the save is all or nothing.
            lock.Rollback();
            setMousePointer(forms::vbDefault);
            MsgBox("The counts could not be written to leftover!  Nothing has been saved.");
            return;
        }
    }
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(forms::vbDefault);
    // The listed records now match what this save wrote; without this the next save would take its
    // own writes for another PC's.
    ShowStored();
    if (!kept.empty()) MsgBox(shared::KeptMeanwhileText(CountsNamed(kept, date)));
    MsgBox("Start quantities have been saved for " + Text1[0].Text() + ".");
}

// Opens the additional system's purchase table into slot 6 and returns whether it can be used. The
// folder is joined directly to the table name, so it has to end with its separator.
bool CoolRoom::OpenAlternate(const std::string& folder) {
    shared::Core& c = s_.core;
    // The table opened is the one in that folder: the name goes inside it, never beside it.
    const std::string table = folder + kPurchaseTable;
    // The tests run in this order and stop at the first failure, so the disk is not asked about a
    // name that was refused.
    bool ok = shared::SafeFolderName(folder) && os::isFolder(folder) && os::exists(table + ".dbf");
    if (ok) {
        // Its own code base lets this table be closed without touching the program's tables; it is
        // set to look only before anything is opened.
        alternate_ = xb::code4initVB();
        xb::lookOnly(*alternate_);
        xb::Table* db = xb::d4open(alternate_.get(), table);
        xb::Index* ix = db ? xb::i4open(db, table) : nullptr;
        xb::Tag* tag = ix ? xb::d4tag(db, "PROD") : nullptr;
        // The slots are filled only when table, index and tag have all opened, so the report never
        // meets a half-opened table.
        ok = tag != nullptr;
        if (ok) {
            xb::d4tagSelect(db, tag);
            c.DbHandle[kAltSlot] = db;
            c.IndexHandle[kAltSlot] = ix;
            c.TagHandle[kAltSlot] = tag;
        } else {
            alternate_.reset();
        }
    }
    if (!ok)
        MsgBox("Could Not Open " + table +
               "!  The report leaves out the additional system's loads.");
    return ok;
}

// The slots are emptied before the close so that none keeps a dead handle. With nothing open it
// returns at once, which lets both the report and the unload call it.
void CoolRoom::CloseAlternate() {
    if (!alternate_) return;
    shared::Core& c = s_.core;
    c.DbHandle[kAltSlot] = nullptr;
    c.IndexHandle[kAltSlot] = nullptr;
    c.TagHandle[kAltSlot] = nullptr;
    xb::code4close(alternate_.get());
    alternate_.reset();
}

// Writes report 94 from the saved counts and the purchase lines. Quantities typed in the list but
// not yet saved do not appear in it.
void CoolRoom::Command1_Click() {
    shared::Core& c = s_.core;
    shared::ReportEnv env = s_.MakeReportEnv();
    c.ReportNo = kReportNo;
    std::string refusal;
    if (shared::OpenReportFile(env, kReportNo) != 0)
        refusal = shared::ReportBusyText(env, "Report is in use!");
    // Each test replaces the message before it, so with both the date and the round missing the
    // user is asked for the round.
    if (shared::Trim(Text1[0].Text()).empty()) refusal = "Need Date!";
    const int coolRound = shared::ToInt(Text1[1].Text());
    if (coolRound == 0) refusal = "Need Cool Room Round Number!";
    if (!refusal.empty()) {
        // File 1 may have been opened although the date or round is missing, so it is closed
        // before the message.
        c.Files.close(1);
        MsgBox(refusal);
        return;
    }
    const int driversFrom = shared::ToInt(Text1[3].Text());
    const int driversTo = shared::ToInt(Text1[4].Text());
    const int runbacks = shared::ToInt(Text1[5].Text());
    const int altFrom = shared::ToInt(Text1[7].Text());
    const int altTo = shared::ToInt(Text1[8].Text());
    const bool allRounds = Check1[1].Value() == forms::vbChecked;
    const std::string folder = shared::Trim(Text1[6].Text());
    // An empty path means no additional system and gives no message. If the table cannot be
    // opened, the report still runs and the Alternate column stays 0.
    const bool alternate = !folder.empty() && OpenAlternate(folder);

    setMousePointer(forms::vbHourglass);
    Label1[3].setVisible(true);
    s_.Rep.FontCode = 8;
    os::FileTable& files = c.Files;
    const std::string shown = Text1[0].Text();
    files.print(1, " 8114  2 4  725 3210 4210 5210 6210 7210 8210 921010210");
    files.print(1, " Cool Room Report.");
    files.print(1, "#05 Cool Room (" + shown + ")  on " + shown + ".");
    files.print(
        1,
        " Code  Product                 Start Qty Purchased To Drivers  Runbacks Alternate  "
        "Expected  Actual   Missing  ");
    const std::string day = shared::DmyToYmd(shared::Trim(shown));
    const std::string purchDay =
        Check1[0].Value() == forms::vbChecked ? shared::AddDays(day, -1) : day;
    // The opening stock is the count saved the day before: for 13-09-2024 it is that of
    // 12-09-2024. The purchase check box does not alter this.
    const std::string startDay = shared::AddDays(day, -1);

    // The count of a product on a day (0 when none was saved).
    const auto count = [&c](const std::string& ymd, const std::string& code) {
        const shared::StampedRecord r = StoredCount(c, ymd, code);
        return r.bytes.empty() ? std::int32_t{0} : Whole(shared::FieldAt(r.bytes, lo::LEFTQTY));
    };
    // Each purchase line of the product on the purchase day, with its round and quantity.
    const auto walk = [&c, &purchDay](int slot, const std::string& code, auto&& take) {
        // A missing table or a seek result of 3 takes nothing, which leaves the figures at 0.
        xb::Table* db = c.DbHandle[slot];
        if (!db || shared::SeekRecord(c, code + purchDay, slot, shared::EmptyKey::Seek) == 3)
            return;
        for (; !xb::d4eof(db); xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, slot);
            if (shared::FieldAt(rec, pu::PRODCODE) != code ||
                shared::FieldAt(rec, pu::DATE) != purchDay)
                break;
            take(shared::ToInt(shared::FieldAt(rec, pu::TRUCK)),
                 Whole(shared::FieldAt(rec, pu::QTY)));
        }
    };

    // The totals use the same eight positions as the figures of a product.
    std::array<std::int32_t, 8> totals{};
    if (xb::Table* db = c.DbHandle[kProdSlot]) {
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string prod = shared::ReadRecord(c, kProdSlot);
            // Only discontinued products are skipped; the PRODFLAGS test of the count list is not
            // made here.
            if (shared::FieldAt(prod, pr::DISCONTIN) == "1") continue;
            const std::string code = shared::FieldAt(prod, pr::CODE);
            // Start, Purchased, To Drivers, Runbacks, Alternate, Expected, Actual, Missing.
            std::array<std::int32_t, 8> f{};
            f[0] = count(startDay, code);
            f[6] = count(day, code);
            // The first test that fits decides. With cool room 5, drivers 1 to 10 and runbacks 12,
            // round 5 counts as purchased although it lies in the drivers' range, 7 goes to
            // drivers, 12 to runbacks, and 20 to drivers only when all rounds are asked for.
            walk(kPurchSlot, code, [&](int r, std::int32_t q) {
                if (r == coolRound)
                    f[1] += q;
                else if (r >= driversFrom && r <= driversTo)
                    f[2] += q;
                else if (r == runbacks)
                    f[3] += q;
                else if (allRounds)
                    f[2] += q;
            });
            if (alternate)
                walk(kAltSlot, code, [&](int r, std::int32_t q) {
                    // Both ends of the range count, and rounds outside it are ignored.
                    if (r >= altFrom && r <= altTo) f[4] += q;
                });
            // Start 100, purchased 50, drivers 80, runbacks 10 and alternate 5 give 55 expected.
            // An actual count of 52 leaves 3 missing; a negative figure means more was counted
            // than expected.
            f[5] = f[0] + f[1] - f[2] - f[3] - f[4];
            f[7] = f[5] - f[6];
            bool any = false;
            std::string line =
                " " + code + " " +
                shared::PadRight(shared::ReportText(shared::FieldAt(prod, pr::DESCRIPTN)), 25);
            for (std::size_t k = 0; k < 8; ++k) {
                totals[k] += f[k];
                any = any || f[k] != 0;
                line += Right10(f[k]);
            }
            // A product with eight zeros is left out, which does not affect the totals.
            if (any) files.print(1, line);
        }
    }
    files.print(1, "# 1" + std::string(150, '_'));
    // The 31 blanks match the blank, code, blank and 25-character description of a product line,
    // so each total stands under its column.
    std::string line(31, ' ');
    for (std::int32_t t : totals) line += Right10(t);
    files.print(1, line);
    files.close(1);
    shared::CreateRepIndex(env);
    setMousePointer(forms::vbDefault);
    Label1[3].setVisible(false);
    Command2.SetFocus();
    CloseAlternate();
}

void CoolRoom::Command2_Click() {
    // The Screen option decides: true shows the report on the screen, false sends it to the
    // printer.
    ShowReport(s_, Option1[0].Value());
}

void CoolRoom::Command4_Click() {
    CommonDialog1.setHelpFile("\\vidi32\\coolroom.hlp");
    CommonDialog1.setHelpCommand(3);
    CommonDialog1.ShowHelp();
}

}  // namespace pellmar
