// The contract cents per litre of a product group: layout, the latest record of a group, the
// browse by date, and the save of the 232-character record. The save writes over a record of
// the group and date only as the form loaded it: another PC's rates saved meanwhile under that
// key are shown, not put back; rates saved under a group or date typed after loading go over
// the rates stored there only when the user says so.
#include "vezo/products/GrpContract.h"

#include <array>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
namespace con = shared::schema::contract;
namespace grp = shared::schema::prodgrp;

namespace {

constexpr int kContractSlot = 14;

constexpr std::array<const char*, 6> kRouteNames = {
    "621  Chain Stores Supermarkets", "622  Large Independent Supermkts",
    "623  Route Sites ( A Grade )",   "624  Route Sites ( B Grade )",
    "625  Route Sites ( C Grade )",   "626  Route Sites ( D Grade )"};
constexpr std::array<const char*, 18> kScrNames = {"300  SCR 0 - 150L",
                                                   "310  SCR 151 - 400L",
                                                   "320  SCR 401 - 800L",
                                                   "330  SCR 801 - 1500L",
                                                   "340  SCR 1501 - 3000L",
                                                   "350  SCR 3001 - 7000L",
                                                   "360  SCR 7000+",
                                                   "370  DIV Ididaduravur Ezo",
                                                   "380  CML Supermarkets ALL",
                                                   "390  Picking Fees",
                                                   "305  CCR 0 - 150L",
                                                   "315  CCR 151 - 400L",
                                                   "325  CCR 401 - 800L",
                                                   "335  CCR 801 - 1500L",
                                                   "345  CCR 1501 - 3000L",
                                                   "355  CCR 3001 - 7000L",
                                                   "365  CCR 7000+",
                                                   "385  C CML Supermkts ALL"};

int RateCount(GrpContract::Format f) {
    return f == GrpContract::Format::A ? 6 : f == GrpContract::Format::B ? 4 : 18;
}
int RateWidth(GrpContract::Format f) {
    return f == GrpContract::Format::A ? 3 : f == GrpContract::Format::B ? 4 : 5;
}
// Column of category c's rate in a record of the format.
int RateCol(GrpContract::Format f, int c) {
    return f == GrpContract::Format::C ? 33 + 5 * (c - 1) : 14 + RateWidth(f) * (c - 1);
}
GrpContract::Format FormatOfKind(const std::string& kind) {
    if (kind == "*" || kind == "#") return GrpContract::Format::A;
    if (kind == "$" || kind == "@") return GrpContract::Format::C;
    return GrpContract::Format::B;
}
bool PercentKind(const std::string& kind) {
    return kind == "%" || kind == "#" || kind == "@";
}
// Category c's rate of a record, trimmed ("" past the record's format).
std::string RateOf(const std::string& rec, int c) {
    const GrpContract::Format f = FormatOfKind(shared::FieldAt(rec, con::RATEKIND));
    if (c > RateCount(f)) return {};
    return shared::Trim(shared::FieldAt(rec, RateCol(f, c), RateWidth(f)));
}

}  // namespace

GrpContract::GrpContract(State& s, std::string groupCode)
    : Form(s.core.Rt, "GrpContract"), s_(s), pgroupCode_(std::move(groupCode)) {
    setCaption("Add to Cents per Litre for Product Group");
    Move(0, 0, 9720, 7560);
    Label1[0].setCaption("Product Group");
    Label1[0].Move(240, 240, 1335, 255);
    Text1[0].Move(1680, 200, 735, 315);
    Text1[0].setMaxLength(4);
    Label1[10].Move(2520, 240, 3015, 255);
    Label1[1].setCaption("Apply from");
    Label1[1].Move(240, 640, 1335, 255);
    Text1[1].Move(1680, 600, 1215, 315);
    Text1[1].setMaxLength(10);
    Check1.setCaption("Save as Percentage");
    Check1.Move(3120, 620, 2295, 285);
    Label1[17].setCaption("As Percentage");
    Label1[17].Move(5760, 240, 1455, 255);
    Label1[18].setCaption("NO");
    Label1[18].Move(7320, 240, 735, 255);
    Label1[8].setCaption("Cents");
    Label1[8].setToolTipText("Amount to add to base rate entered in customer details");
    Label1[8].Move(3600, 1020, 975, 255);
    for (int c = 1; c <= 18; ++c) {
        const int top = 1300 + (c - 1) * 300;
        Label1[20 + c].Move(240, top + 30, 3255, 255);
        Text1[1 + c].Move(3600, top, 735, 285);
    }
    Label1[2].setCaption(
        "If 'Cent per Litre'   to add are set as a percentage then enter the "
        "Percentage of the Base 'Cents per Litre'   to add.");
    Label1[2].Move(4680, 1300, 4695, 735);
    Label1[3].setCaption("Use Configure Page 2 to set  the option  for the Cents to Add");
    Label1[3].Move(4680, 2160, 4695, 495);
    Label1[4].setCaption(
        "For Zeradoded contract customers  the Cents/Litre paid for delivery is based on customer "
        "category and Product type.  This screen enables the entry of the difference between the "
        "base rate entered in Customer details and the amount for various product groups.");
    Label1[4].Move(4680, 2760, 4695, 1455);
    const char* browse[] = {"&Next Date", "&Previous Date", "NE&W entry"};
    for (int i = 0; i < 3; ++i) {
        Command3[i].setCaption(browse[i]);
        Command3[i].Move(4680 + i * 1590, 4560, 1500, 420);
    }
    Command1.setCaption("Sa&ve");
    Command1.Move(4680, 5160, 1500, 420);
    Command2.setCaption("E&xit");
    Command2.Move(6270, 5160, 1500, 420);

    Text1.on(&TextBox::GotFocus, [this](int i) {
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus, [this](int i) { Text1_LostFocus(i); });
    Command3.on(&CommandButton::Click, [this](int i) { Command3_Click(i); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

void GrpContract::Form_Load() {
    s_.core.FuncCode = 100;
    Text1[0].setText(pgroupCode_);
    const auto& c3 = s_.cfg.Config3;
    newFormat_ = c3.Categories18() != "0"  ? Format::C
                 : c3.Categories4() == "1" ? Format::B
                                           : Format::A;
    percent_ = c3.CategoryPercent() == "1";
    ShowFields(newFormat_, "");
    GroupOnFile(shared::IntZeroPad(pgroupCode_, 4));
    ShowLatest("xxx");
    Check1.setValue(percent_ ? vbChecked : vbUnchecked);
}

// Shows the rate boxes of a format with the rates of rec (empty: empty boxes); the boxes the
// format does not use are emptied, disabled and hidden with their names.
void GrpContract::ShowFields(Format f, const std::string& rec) {
    const int n = RateCount(f);
    for (int c = 1; c <= 18; ++c) {
        TextBox& box = Text1[1 + c];
        Label& name = Label1[20 + c];
        const bool used = c <= n;
        box.setMaxLength(used ? RateWidth(f) : 0);
        box.setText(used && !rec.empty()
                        ? shared::RTrim(shared::FieldAt(rec, RateCol(f, c), RateWidth(f)))
                        : "");
        box.setEnabled(used);
        box.setVisible(used);
        name.setCaption(!used ? "" : f == Format::C ? kScrNames[c - 1] : kRouteNames[c - 1]);
    }
    lastRate_ = 1 + n;
    filled_ = RatesShown();
}

std::vector<std::string> GrpContract::RatesShown() const {
    std::vector<std::string> out;
    for (int i = 2; i <= 19; ++i) out.push_back(Text1[i].Text());
    return out;
}

bool GrpContract::RatesTyped() const {
    return RatesShown() != filled_;
}

// Whether the group is on file; shows its description.
bool GrpContract::GroupOnFile(const std::string& code) {
    shared::Core& c = s_.core;
    xb::Table* groups = c.DbHandle[1];
    // Pgroup may show its groups in description order: look up by code, then select its order
    // again.
    xb::Tag* chosen = c.CurTag;
    shared::SelectTag(c, 1);
    const bool found = groups && shared::SeekRecord(c, code, 1) == 0;
    c.CurTag = chosen;
    if (groups) xb::d4tagSelect(groups, chosen);
    Label1[10].setCaption(found ? shared::FieldAt(c.RecStr, grp::DESCRIPTN) : "");
    return found;
}

// The group's latest record: the key group + suffix stands after the group's last date, one
// step back is its last record. Rates typed are not dropped for it unasked: No keeps them.
void GrpContract::ShowLatest(const std::string& suffix) {
    xb::Table* t = s_.core.DbHandle[kContractSlot];
    const std::string code = Text1[0].Text();
    xb::d4seek(t, code + suffix);
    if (xb::d4skip(t, -1) != 0) return;
    const std::string rec = shared::ReadRecord(s_.core, kContractSlot);
    if (shared::FieldAt(rec, con::PRODGRP) != code) return;
    const std::string key = code + shared::FieldAt(rec, con::APPLYFROM);
    if (RatesTyped() &&
        (key == loadedKey_ || !shared::AskDropTyped(*this, LoadedFor(""), KeyWords(key))))
        return;
    DisplayRates(rec);
}

void GrpContract::DisplayRates(const std::optional<std::string>& rec) {
    if (rec) {
        Text1[0].setText(shared::FieldAt(*rec, con::PRODGRP));
        Text1[1].setText(shared::YmdToDmy(shared::FieldAt(*rec, con::APPLYFROM)));
        const std::string kind = shared::FieldAt(*rec, con::RATEKIND);
        ShowFields(FormatOfKind(kind), *rec);
        const bool pct = PercentKind(kind);
        Label1[18].setCaption(pct ? "YES" : "NO");
        Label1[8].setCaption(pct ? "%" : "Cents");
    } else {
        Text1[0].setText(pgroupCode_);
        Text1[1].setText(shared::YmdToDmy(s_.Today));
        ShowFields(newFormat_, "");
    }
    GroupOnFile(Text1[0].Text());
    TakeAsLoaded(rec);
}

std::string GrpContract::ShownKey() const {
    return shared::IntZeroPad(Text1[0].Text(), 4) + shared::DmyToYmd(Text1[1].Text());
}

std::optional<std::string> GrpContract::StoredUnder(const std::string& key) {
    if (shared::SeekRecord(s_.core, key, kContractSlot) != 0) return std::nullopt;
    return s_.core.RecStr;
}

void GrpContract::TakeAsLoaded(const std::optional<std::string>& rec) {
    loadedKey_ = rec ? ShownKey() : std::string();
    loadedRec_ = rec;
    filled_ = RatesShown();
}

std::string GrpContract::KeyWords(const std::string& key) {
    return "group " + key.substr(0, 4) + " from " + shared::YmdToDmy(key.substr(4, 8));
}

std::string GrpContract::LoadedFor(const std::string& key) const {
    if (loadedKey_.size() != 12) return "a new entry";
    if (key.size() == 12 && key.substr(0, 4) == loadedKey_.substr(0, 4))
        return shared::YmdToDmy(loadedKey_.substr(4, 8));
    return KeyWords(loadedKey_);
}

std::string GrpContract::RatesNamed(const std::string& stored) const {
    const std::string loaded = loadedRec_.value_or(std::string());
    const Format f = FormatOfKind(shared::FieldAt(stored, con::RATEKIND));
    std::string named;
    for (int c = 1; c <= RateCount(f); ++c) {
        const std::string rate = RateOf(stored, c);
        if (rate == (loaded.empty() ? std::string() : RateOf(loaded, c))) continue;
        named += (named.empty() ? "" : ", ") +
                 shared::RTrim(f == Format::C ? kScrNames[c - 1] : kRouteNames[c - 1]) + " " +
                 (rate.empty() ? "0" : rate);
    }
    const bool pct = PercentKind(shared::FieldAt(stored, con::RATEKIND));
    if (named.empty() && !loaded.empty() &&
        pct != PercentKind(shared::FieldAt(loaded, con::RATEKIND)))
        named = pct ? "as a percentage" : "in cents";
    return named;
}

void GrpContract::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index < lastRate_)
        EnterMovesTo(KeyAscii, Text1[Index + 1]);
    else
        EnterMovesTo(KeyAscii, Command1);
}

void GrpContract::Text1_LostFocus(int Index) {
    if (Index == 0) {
        Text1[0].setText(shared::IntZeroPad(Text1[0].Text(), 4));
        GroupOnFile(Text1[0].Text());
        ShowLatest("xxxx");
    } else if (Index == 1) {
        // The rates stay as loaded: a save under this date asks before going over its rates.
        Text1[1].setText(shared::CheckDate(s_.core, Text1[1].Text()));
    }
}

// "&Next Date", "&Previous Date" and "NE&W entry".
void GrpContract::Command3_Click(int Index) {
    std::string message;
    if (!GroupOnFile(Text1[0].Text())) message = "No Product Group!";
    if (shared::Trim(Text1[1].Text()).empty()) message = "You must specify a Valid Date!";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    xb::Table* t = s_.core.DbHandle[kContractSlot];
    int rc = xb::d4seek(t, Text1[0].Text() + shared::DmyToYmd(Text1[1].Text()));
    if (Index == 0) rc = xb::d4skip(t, 1);
    if (Index == 1) rc = xb::d4skip(t, -1);
    if (Index == 2 || rc != 0)
        DisplayRates(std::nullopt);
    else
        DisplayRates(shared::ReadRecord(s_.core, kContractSlot));
}

// "Sa&ve": the record of the group and date in the format of new records, over the one on file
// or appended.
void GrpContract::Command1_Click() {
    shared::Core& c = s_.core;
    const std::string code = shared::IntZeroPad(Text1[0].Text(), 4);
    std::string message;
    if (!GroupOnFile(code)) message = "Product Group does not exist!";
    if (shared::Trim(Text1[1].Text()).empty()) message = "You must specify a Valid Date!";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    const std::string date = shared::DmyToYmd(Text1[1].Text());
    const std::string key = code + date;
    // Rates loaded for another group or date (or a new entry) go over the rates stored under
    // this key only when the user says so; what is stored then is what the save must find.
    std::optional<std::string> expected = loadedRec_;
    if (key != loadedKey_) {
        expected = StoredUnder(key);
        if (expected) {
            const std::string named = RatesNamed(*expected);
            if (!named.empty() &&
                !shared::AskReplaceStored(*this, KeyWords(key), named, LoadedFor(key)))
                return;
        }
    }
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    setMousePointer(vbHourglass);
    percent_ = Check1.Value() == vbChecked;
    xb::Table* t = c.DbHandle[kContractSlot];
    const std::optional<std::string> stored = StoredUnder(key);
    if (stored != expected) {
        // Another PC saved rates under this group and date after the form read them.
        lock.Release();
        setMousePointer(vbDefault);
        MsgBox(shared::ChangedMeanwhileText("the contract rates of group " + code + " from " +
                                            Text1[1].Text()));
        if (stored) {
            DisplayRates(*stored);
        } else {
            ShowFields(newFormat_, "");
            TakeAsLoaded(std::nullopt);
        }
        return;
    }
    const std::int32_t recNo = stored ? static_cast<std::int32_t>(xb::d4recNoLow(t)) : 0;

    std::string rec = " " + date + code;
    auto rate = [&](int box, int width) { return shared::PadRight(Text1[box].Text(), width); };
    switch (newFormat_) {
        case Format::A:
            for (int i = 2; i <= 7; ++i) rec += rate(i, 3);
            rec += percent_ ? "#" : "*";
            break;
        case Format::B:
            for (int i = 2; i <= 5; ++i) rec += rate(i, 4);
            rec += "  ";
            rec += percent_ ? "%" : " ";
            break;
        case Format::C:
            rec += std::string(18, ' ');
            rec += percent_ ? "@" : "$";
            for (int i = 2; i <= 19; ++i) rec += rate(i, 5);
            break;
    }
    c.RecStr = shared::PadRight(rec, con::kWidth);
    const bool failed = shared::WriteRecord(c, kContractSlot, recNo) != 0;
    if (!shared::CommitSave(lock, *this)) return;
    if (!failed) {
        // The rates shown are what is stored under the key now.
        loadedKey_ = key;
        loadedRec_ = c.RecStr;
        filled_ = RatesShown();
    }
    setMousePointer(vbDefault);
    MsgBox(failed ? "The rates could not be written!  Nothing has been saved."
                  : "Information Saved!");
    Text1[0].SetFocus();
}

}  // namespace vezo
