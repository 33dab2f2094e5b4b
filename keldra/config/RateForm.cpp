// The rate forms' list and save. A rate is a whole number; a record needs its first day, and a
// last day, when given, may not lie before it. The save, under the update lock, replaces only a
// record the list showed as it is stored now: another PC's rate saved meanwhile is never put back.
#include "keldra/config/RateForm.h"

#include <algorithm>
#include <cctype>

#include "keldra/config/Dates.h"
#include "keldra/config/RateFiles.h"
#include "keldra/config/State.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

RateForm::RateForm(State& st, const RateFormText& text)
    : Form(st.Rt, text.formName), st_(st), t_(text) {
    setCaption(t_.caption);
    Move(0, 0, 6600, 5400);
    Label1.setCaption("Item");
    Label1.Move(240, 240, 1200, 285);
    Text2.Move(1560, 200, 500, 330);
    Text2.setMaxLength(t_.itemMax);
    Label2.setCaption(t_.itemNote);
    Label2.Move(2200, 240, 3000, 285);
    Label3.setCaption(t_.rateLabel);
    Label3.Move(240, 660, 1500, 285);
    Text1[0].Move(1860, 620, 700, 330);
    Text1[0].setMaxLength(t_.rateMax);
    Label4.setCaption("Apply from");
    Label4.Move(240, 1080, 1500, 285);
    Text1[1].Move(1860, 1040, 1400, 330);
    Label5.setCaption(t_.toLabel);
    Label5.Move(240, 1500, 1500, 285);
    Text1[2].Move(1860, 1460, 1400, 330);
    Label6.setCaption(t_.toNote);
    Label6.Move(3400, 1500, 2800, 285);
    Label7.setCaption(t_.heading);
    Label7.setFontName("Courier New");
    Label7.Move(240, 2000, 5000, 285);
    List1.setFontName("Courier New");
    List1.Move(240, 2300, 5000, 2300);
    Command1.setCaption("Sa&ve");
    Command1.Move(5400, 620, 1000, 420);

    List1.Click = [this] { List1_Click(); };
    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.Click = [this] { Command1_Click(); };
}

void RateForm::Form_Load() {
    Text2.setText("0");
    std::string name = t_.fileName;
    shared::OpenWholeRecords(st_.core(), name, 1, kRateRecLen);
    FillList(1);
    st_.core().Files.close(1);
}

void RateForm::FillList(int fileNo) {
    shared::Core& core = st_.core();
    List1.Clear();
    listed_.clear();
    const std::int64_t count = core.Files.records(fileNo);
    for (std::int64_t n = 1; n <= count; ++n) {
        listed_.push_back(core.Files.getRecord(fileNo, n));
        const RateRecord r = RateRecord::FromText(listed_.back());
        List1.AddItem(std::to_string(n) + "  " + r.RateValue + " " + YmdToDmy(r.ValidFrom) + " " +
                      YmdToDmy(r.ValidTo));
    }
}

void RateForm::List1_Click() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    const std::string line = List1.List(i);
    const auto gap = line.find("  ");
    const std::string rest = shared::PadRight(line.substr(gap + 2), 26);
    Text2.setText(line.substr(0, gap));
    Text1[0].setText(rest.substr(0, 4));
    Text1[1].setText(rest.substr(5, 10));
    Text1[2].setText(rest.substr(16, 10));
}

void RateForm::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

void RateForm::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    if (Index < 2)
        Text1[Index + 1].SetFocus();
    else
        Command1.SetFocus();
}

void RateForm::Text1_LostFocus(int Index) {
    if (Index == 0) return;
    Text1[Index].setText(CheckDate(st_, Text1[Index].Text()));
}

void RateForm::Command1_Click() {
    shared::Core& core = st_.core();
    shared::UpdateLock lock = shared::LockForSave(st_.DataDir, *this);
    if (!lock) return;
    if (t_.keepOpen) core.Files.close(t_.fileNo);
    std::string name = t_.fileName;
    const std::int32_t count = shared::OpenWholeRecords(core, name, t_.fileNo, kRateRecLen);
    std::int32_t n = shared::ToInt(Text2.Text());
    if (n == 0) n = count + 1;

    // The lookups read the rate as a whole number and compare the dates as text: a rate with
    // anything but digits, or a range that ends before it starts, would never read as typed.
    const std::string rate = shared::Trim(Text1[0].Text());
    const std::string from = shared::Trim(Text1[1].Text());
    const std::string to = shared::Trim(Text1[2].Text());
    std::string msg;
    bool changed = false;
    // A number past the end would lengthen the file with empty records the lookups then meet.
    if (n > count + 1)
        msg = "No such Item!  Leave as 0 for new entry.";
    else if (rate.empty())
        msg = "No Rate!";
    else if (!std::all_of(rate.begin(), rate.end(),
                          [](unsigned char c) { return std::isdigit(c); }))
        msg = "The rate must be a whole number!";
    else if (from.empty())
        msg = "No From Date!";
    else if (!to.empty() && DmyToYmd(to) < DmyToYmd(from))
        msg = "The last day is before the first day!";
    else if (!shared::ListedAsStored(core, t_.fileNo, n, listed_)) {
        // The record would be replaced, but the list showed it otherwise, or not at all (a rate
        // another PC added meanwhile under the number typed for a new one).
        msg = shared::ChangedMeanwhileText("the rate of item " + std::to_string(n));
        changed = true;
    }
    if (msg.empty()) {
        RateRecord r{shared::PadRight(rate, 4), DmyToYmd(from),
                     to.empty() ? std::string(8, ' ') : DmyToYmd(to)};
        core.Files.putRecord(t_.fileNo, n, r.Text());
        core.Files.close(t_.fileNo);
        const bool saved = shared::CommitSave(lock, *this);
        shared::OpenFixedFile(core, name, t_.fileNo, kRateRecLen);
        if (!saved) {
            if (!t_.keepOpen) core.Files.close(t_.fileNo);
            return;
        }
        changed = true;
        msg = "Information Saved";
    }
    lock.Release();
    // The list is read again only where what is stored is to be shown: a refused entry leaves
    // the list as the user saw it.
    if (changed) FillList(t_.fileNo);
    MsgBox(msg, vbOKOnly);
    if (!t_.keepOpen) core.Files.close(t_.fileNo);
}

}  // namespace keldra
