// The WCB transfer screen: its controls, the load (date, tables, contra accounts, contract
// customers, settings, the outbox controls), the run with its date, 14-day and resend rules, and
// the settings record at close. The docket file's writer is in WcbDocketFile.cpp.
#include "pellmar/processors/WCBtran.h"

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/processors/ContraAccounts.h"
#include "pellmar/processors/Hourglass.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/TransferDates.h"
#include "pellmar/processors/Upload.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FolderList.h"
#include "platform/xbase/Calls.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;
using shared::FieldAt;
namespace cu = shared::schema::customer;

namespace {

// Length of the whole settings record in characters. WriteSettings starts from this many blanks,
// so every replacement in it must keep the length.
constexpr int kSettingsLen = 128;
// The file slot that ReadSettings reads through and that WriteSettings closes after a failed
// write, so the two must agree on it.
constexpr int kSettingsFile = 3;
constexpr const char* kWord = "Contras";

// The container is set before the move because the position counts from the container's corner:
// Option2[0] at 120, 150 lies inside Frame2, not at that spot on the form.
void Place(Control& c, int left, int top, int width, int height, Control* in = nullptr) {
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}

// The refusal of a run's date, or the resend mark it takes. Dates are yyyymmdd; last blank when
// no file was made yet.
struct WcbDateCheck {
    std::string message;  // empty: the run goes on
    // Set only together with an empty message; Command1_Click turns it into the "R" of resend_.
    bool resend = false;
};

// Compares the dates as text, which gives calendar order only because each is a full yyyymmdd. A
// blank last sorts below any date, so a first run can fail only the 14-day test. With last
// 20240310 and today 20240320, 20240312 passes, 20240310 is "processed on this date" and 20240308
// is out of date order unless a resend is allowed.
WcbDateCheck CheckWcbDate(const std::string& last, const std::string& ymd, const std::string& today,
                          bool allowResend, bool selectedOnly) {
    // Shared by the same-date and the earlier-date case: a resend is granted only when the run is
    // limited to selected customers, otherwise it ends in a message.
    const auto resend = [&]() -> WcbDateCheck {
        if (!selectedOnly) return {"Resend does not apply for ALL customers", false};
        return {"", true};
    };
    if (last == ymd) {
        if (allowResend) return resend();
        return {std::string(kWord) + " have been processed on this date!", false};
    }
    // The limit day itself still passes: with today 20240320 the limit is 20240306, so 20240306
    // goes on and 20240305 is refused. This stands before the date order test, so an earlier date
    // beyond the limit is refused even with resend ticked.
    if (ymd < shared::AddDays(today, -14)) return {"Cannot process after 14 days", false};
    if (last > ymd) {
        if (allowResend) return resend();
        return {std::string(kWord) + " must be processed in Date order!", false};
    }
    return {};
}

}  // namespace

// Builds the controls with their defaults and connects the handlers last. Nothing is read from
// disk here; Form_Load fills the lists and may replace the defaults.
WCBtran::WCBtran(State& s) : Form(s.core.Rt, "WCBtran"), s_(s) {
    setCaption("WCB  Interface");
    Move(0, 0, 8400, 7860);
    setBorderStyle(vbFixedSingle);

    // The date, the kind and the account.
    Label1[0].setCaption("Date");
    Place(Label1[0], 120, 150, 600, 255);
    Text1[0].setMaxLength(10);
    Place(Text1[0], 780, 120, 1335, 315);
    Label1[9].setCaption("Last created");
    Place(Label1[9], 2400, 0, 1500, 255);
    Label1[5].setBorderStyle(1);
    Place(Label1[5], 2400, 270, 1500, 255);
    Check1[1].setCaption("Contract Customer Sales");
    Check1[1].setValue(vbChecked);
    Place(Check1[1], 120, 720, 3840, 255);
    Check2.setCaption("Allow Resend");
    Check2.setToolTipText("Within 14day limit  and Only for Selected customers");
    Place(Check2, 120, 1020, 3840, 255);
    Label1[2].setCaption("EDI Contra Account");
    Label1[2].setVisible(false);
    Place(Label1[2], 120, 1380, 1800, 255);
    Combo2.setStyle(vbComboDropDownList);
    Place(Combo2, 120, 1650, 3960, 315);
    Check1[5].setCaption("Round Specific Sales");
    Check1[5].setToolTipText("Only sales for selected round");
    Place(Check1[5], 120, 2100, 3840, 255);
    Label1[1].setCaption("Round(s)");
    Label1[1].setVisible(false);
    Place(Label1[1], 120, 2400, 1300, 255);
    List3[1].setMultiSelect(vbMultiSelectSimple);
    Place(List3[1], 120, 2670, 1500, 780);
    Label1[11].setBorderStyle(1);
    Place(Label1[11], 120, 3600, 3960, 255);

    // The buttons share one row: each step of 1350 is the width of 1215 plus a gap of 135, giving
    // lefts of 120, 1470 and 2820.
    const std::pair<CommandButton*, const char*> buttons[] = {
        {&Command1, "&Create File"}, {&Command4, "&Send"}, {&Command2, "E&xit"}};
    int left = 120;
    for (auto [b, caption] : buttons) {
        b->setCaption(caption);
        Place(*b, left, 4020, 1215, 375);
        left += 1350;
    }
    Label1[20].setCaption("Wait time (Secs)");
    Place(Label1[20], 120, 4590, 1500, 255);
    // Two characters, to match the two columns the settings record keeps for the wait. The "9"
    // stands until ReadSettings finds a stored record.
    Text1[3].setMaxLength(2);
    Text1[3].setText("9");
    Place(Text1[3], 1680, 4560, 435, 315);
    Label1[18].setCaption("Contra File Name");
    Label1[18].setToolTipText("Next Contra  File name ");
    Place(Label1[18], 120, 5010, 1500, 255);
    Label1[17].setBorderStyle(1);
    Place(Label1[17], 120, 5280, 3960, 315);

    // The contract customers and the customers included.
    Check3[1].setCaption("Selected Customers Only");
    Place(Check3[1], 4320, 150, 3840, 255);
    Place(Frame2, 4320, 420, 3840, 435);
    Option2[0].setCaption("Include");
    Place(Option2[0], 120, 150, 1200, 255, &Frame2);
    Option2[1].setCaption("Exclude");
    Place(Option2[1], 1440, 150, 1200, 255, &Frame2);
    Option2[0].setValue(true);
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.setEnabled(false);
    Place(List1, 4320, 900, 3840, 1620);
    Label1[15].setCaption("Customers included");
    Place(Label1[15], 4320, 2580, 2500, 255);
    Place(List2, 4320, 2840, 3840, 1230);
    Command5.setCaption("Print");
    Place(Command5, 4320, 4140, 1095, 375);
    Check3[2].setCaption("To File");
    Check3[2].setValue(vbChecked);
    Place(Check3[2], 5520, 4200, 1335, 255);
    Label1[16].setCaption(
        "If the 'To File' checkbox is ticked then when the Print button is clicked  a file will "
        "be created in the data directory.  The file name is of the structure  "
        "yyyymmddContrasX.txt  where  X  represents A-Z.  A=first instance for day.. B=2nd etc");
    Label1[16].setWordWrap(true);
    Place(Label1[16], 4320, 4560, 3840, 1080);

    Label1[19].setCaption("Files to be sent");
    Place(Label1[19], 120, 5760, 8040, 255);
    Place(List3[0], 120, 6030, 8040, 1170);

    // The outbox controls, shown by the load when "WCB.cfg" is there.
    for (Control* c : {static_cast<Control*>(&Label1[17]), static_cast<Control*>(&Label1[18]),
                       static_cast<Control*>(&Label1[19]), static_cast<Control*>(&Label1[20]),
                       static_cast<Control*>(&List3[0]), static_cast<Control*>(&List3[1]),
                       static_cast<Control*>(&Text1[3])})
        c->setVisible(false);

    // The Text1 handlers serve the whole control array, so the date box and the wait box both
    // arrive here and are told apart by Index.
    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Combo2.Click = [this] { Combo2_Click(); };
    Check3.on(&CheckBox::Click, [this](int Index) { Check3_Click(Index); });
    Command1.Click = [this] { Command1_Click(); };
    // Goes through Unload, as Escape does, so Form_QueryUnload can still refuse the close while a
    // run is busy.
    Command2.Click = [this] { Unload(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
}

// Gives the number stored with the chosen row, not its position in the list, and 0 when no row is
// chosen.
int WCBtran::ChosenContra() const {
    return Combo2.ListIndex() < 0 ? 0 : static_cast<int>(Combo2.ItemData(Combo2.ListIndex()));
}

// The order matters: the contra accounts must be listed before ReadSettings can choose one by
// position, and the configuration must be read before the outbox can be listed. Without a
// configuration the load stops early, leaving the outbox controls hidden but the tables open and
// the customer list filled.
void WCBtran::Form_Load() {
    shared::Core& c = s_.core;
    try {
        const std::vector<std::string> dates = ReadTransferDates(s_, kWcbDates, 1);
        // This caption is more than display: Command1_Click converts it back to yyyymmdd and uses
        // it as the last date in the date rules.
        if (!dates.empty()) Label1[5].setCaption(shared::RTrim(shared::YmdToDmy(dates[0])));
    } catch (const os::Error&) {
        // An unreadable date file leaves the date blank.
    }

    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    // Adds a second index order to a table that is already open. A table that did not open leaves
    // a null tag, so d4tag is not called without a table.
    const auto tagInto = [&c](int slot, const char* tag, int tagSlot) {
        c.TagHandle[tagSlot] = c.DbHandle[slot] ? xb::d4tag(c.DbHandle[slot], tag) : nullptr;
    };
    const auto& c3 = s_.cfg.Config3;
    open("customer", kNflCustSlot, "CODE", kNflCustSlot);
    open("supplier", kNflSuppSlot, "CODE", kNflSuppSlot);
    open("creditor", kNflCrSlot, "CODE", kNflCrSlot);
    open("product", kNflProdSlot, "CODE", kNflProdSlot);
    open("order", kNflOrderSlot, "CODE", kNflOrderSlot);
    tagInto(kNflOrderSlot, "CODEDATE", kNflOrderDateTag);
    if (c3.DocketNoEntry() == "1") open("docketno", kNflDocketSlot, "CODE", kNflDocketSlot);
    if (s_.cfg.Config1.OrderNoLink() == "1")
        open("ordernum", kNflOrdNumSlot, "CODE", kNflOrdNumSlot);
    if (c3.BarcodeFile() == "1") open("PBarCode", kNflBarSlot, "PRODCODE", kNflBarTag);
    open("invprod", kNflSalesSlot, "CCODE", kNflSalesTag);
    tagInto(kNflSalesSlot, "TCODE", kNflSalesTcodeTag);

    FillContraAccounts(s_, *this, Combo2, kNflCustSlot);

    if (xb::Table* db = c.DbHandle[kNflCustSlot]) {
        // A non-zero code from d4top or d4skip ends the loop as the end of the file does, so the
        // list then holds the customers read so far.
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kNflCustSlot);
            // A text comparison: periods "0" to "7" and a blank one are passed over, while "8" is
            // listed unless the customer is suspended.
            if (FieldAt(rec, cu::INVPERIOD) <= "7" || FieldAt(rec, cu::SUSPENDED) == "1") continue;
            List1.AddItem(FieldAt(rec, cu::CODE) + " " + FieldAt(rec, cu::NAME));
        }
    }

    ReadSettings();

    cfgUnread_.clear();
    // cfgUnread_ is kept in the form because Command1_Click and Command4_Click build the same
    // message from it later, when there is still no configuration.
    cfg_ = ReadProcessorCfg(c.DataDir, kWcbCfg, &cfgUnread_);
    if (!cfg_) {
        MsgBox(NoCfgText(c.DataDir, kWcbCfg, cfgUnread_));
        return;
    }
    for (int i = 17; i <= 20; ++i) Label1[i].setVisible(true);
    for (Control* ctl : {static_cast<Control*>(&List3[0]), static_cast<Control*>(&List3[1]),
                         static_cast<Control*>(&Text1[3])})
        ctl->setVisible(true);
    FillOutbox();
    Label1[19].setCaption("Outbox Files Folder " + cfg_->OutboxDir);
    List3[1].AddItem("All Rounds");
    // Row 0 is the "All Rounds" just added, so the list starts with a selection.
    List3[1].setSelected(0, true);
}

void WCBtran::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) Cancel = 1;
}

// The settings are written while the controls still hold their values. The password step, which
// may ask the user, is run only when a configuration was read, and the tables are closed last.
void WCBtran::Form_Unload(int&) {
    WriteSettings();
    if (cfg_) MovePasswordToMachine(s_, UploadStyle::Wcb);
    shared::CloseTables(s_.core);
}

// Record 7: a record that was never written keeps the screen's defaults.
void WCBtran::ReadSettings() {
    std::string rec = ReadTransferSettings(s_, kSettingsFile);
    if (rec.empty()) return;
    const int contra = static_cast<int>(shared::ToInt(rec.substr(11, 1)));
    // The stored position is used only if the list still reaches that far; with fewer accounts
    // than when it was saved, the present choice stays.
    if (contra < Combo2.ListCount()) Combo2.setListIndex(contra);
    Text1[3].setText(shared::RTrim(rec.substr(13, 2)));
}

// Written whole, blank but for this screen's columns.
void WCBtran::WriteSettings() {
    std::string rec(kSettingsLen, ' ');
    const int contra = Combo2.ListIndex();
    // One column holds the position, so only 0 to 9 can be stored. A position of 10 would put two
    // characters in place of one and shift the wait time behind it; it is left blank instead.
    if (contra >= 0 && contra <= 9) rec.replace(11, 1, std::to_string(contra));
    // Always exactly two characters: "9" is stored as "9 ", and ReadSettings trims it back to "9".
    rec.replace(13, 2, shared::PadRight(Text1[3].Text(), 2).substr(0, 2));
    try {
        // A failed write must not stop the close, since Form_Unload still has the password step
        // and the tables to deal with. The slot is closed so that it does not stay open.
        shared::WriteFormSettings(s_.core, kNflSettingsRec, rec);
    } catch (const os::Error&) {
        s_.core.Files.close(kSettingsFile);
    }
}

void WCBtran::FillOutbox() {
    if (!cfg_) return;
    List3[0].Clear();
    // This pattern is wider than the names SendableName describes: CONORD_OLD.XML would be listed
    // here, though it lacks the fourteen digits.
    for (const std::string& name : os::listFiles(cfg_->OutboxDir, "CONORD*.XML"))
        List3[0].AddItem(name);
}

// The form sees the keys only when no control has the focus.
void WCBtran::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void WCBtran::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

void WCBtran::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == 13 && Index == 0) {
        // Clearing the key keeps Enter from reaching the box. Moving the focus away then brings
        // the date through Text1_LostFocus and its CheckDate.
        KeyAscii = 0;
        Command1.SetFocus();
    }
}

void WCBtran::Text1_LostFocus(int Index) {
    if (Index == 0) Text1[0].setText(CheckDate(s_, Text1[0].Text()));
}

void WCBtran::Combo2_Click() {
    // The listing does not depend on the account chosen; a choice just reads the folder again.
    FillOutbox();
}

void WCBtran::Check3_Click(int Index) {
    if (Index == 1 && Check3[1].Value() == vbChecked) List1.setEnabled(true);
}

// Each refusal is collected in msg and shown at one place; DoContra is reached only with a date,
// the user's consent, a passed date check and a configuration.
void WCBtran::Command1_Click() {
    if (s_.Busy != 0) return;
    std::string msg;
    if (shared::RTrim(Text1[0].Text()).empty()) {
        msg = "No Date!";
    } else {
        const std::string account = Combo2.ListIndex() < 0 ? "" : Combo2.List(Combo2.ListIndex());
        if (MsgBox(std::string("About to process ") + kWord + " for " + account, vbYesNo) != vbYes)
            msg = "User aborted!";
    }
    if (msg.empty()) {
        const std::string ymd = shared::DmyToYmd(Text1[0].Text());
        s_.PeriodFrom = ymd;
        // Cleared on every run, so that an "R" from an earlier resend does not mark this one.
        resend_.clear();
        if (Check1[1].Value() != vbChecked) return;
        const WcbDateCheck check =
            CheckWcbDate(shared::DmyToYmd(Label1[5].Caption()), ymd, s_.Today,
                         Check2.Value() == vbChecked, Check3[1].Value() == vbChecked);
        msg = check.message;
        if (check.resend) resend_ = "R";
    }
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }

    // No configuration: no outbox that is a defined place to write into.
    if (!cfg_) {
        MsgBox(NoCfgText(s_.core.DataDir, kWcbCfg, cfgUnread_));
        return;
    }
    // Must stay a named object: it lives until DoContra has returned or thrown, where an unnamed
    // one would end before DoContra starts.
    const BusyRun run(s_, *this);
    DoContra();
}

// "&Send": the docket files by ftp, only while the WCB interface is switched on.
void WCBtran::Command4_Click() {
    if (s_.cfg.Config3.WcbOn() != "1") return;
    if (!cfg_) {
        MsgBox(NoCfgText(s_.core.DataDir, kWcbCfg, cfgUnread_));
        return;
    }
    // The EDI code is empty because only the Nfl style uses one.
    UploadByFtp(s_, *this, UploadStyle::Wcb, *cfg_, "", Text1[3].Text(), List3[0]);
}

void WCBtran::Command5_Click() {
    SentReport(s_, *this, UploadStyle::Wcb, Text1[0].Text(), List2,
               Check3[2].Value() == vbChecked);
}

}  // namespace pellmar
