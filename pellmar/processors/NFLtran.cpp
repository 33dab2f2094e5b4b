// The National Foods transfer screen: its controls, the load (dates, tables, lists, settings,
// the own-layout controls), the processing run with its date rules, the suffix setting, the
// help, and the settings record at close. The own-layout order writer is in DoOrderKV.cpp.
#include "pellmar/processors/NFLtran.h"

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/processors/ContraAccounts.h"
#include "pellmar/processors/Hourglass.h"
#include "pellmar/processors/TransferDates.h"
#include "pellmar/processors/Upload.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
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

// The same count runs through the tick boxes Check1[0] to [4], the date labels Label1[4] to [8],
// the stored dates and settings columns 4 to 8, so these must change together.
constexpr int kKinds = 5;
// The length of the settings record as it is opened, read and written.
constexpr int kSettingsLen = 128;
// ReadSettings and Command6_Click share this file number, so each path has to close it before the
// other can open a file under it.
constexpr int kNumberFile = 3;

// The kind word of the run's messages.
std::string KindWord(int kind) {
    return kind == 1 ? "Orders" : "Contras";
}

// The container is set first because the position is then measured from it, as with the option
// buttons inside Frame1.
void Place(Control& c, int left, int top, int width, int height, Control* in = nullptr) {
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}

}  // namespace

// Only builds the controls and ties the events to their handlers; Form_Load fills them with data.
// Several positions in the control arrays are used as numbers elsewhere, so an index here cannot
// be changed alone.
NFLtran::NFLtran(State& s) : Form(s.core.Rt, "NFLtran"), s_(s) {
    setCaption("Transfer module for National Foods ");
    Move(0, 0, 11520, 8760);
    setBorderStyle(vbFixedSingle);
    // The form sees keys before the focused control does, which Form_KeyDown needs for F2 and
    // Escape.
    setKeyPreview(true);

    // The date, round, supplier and account.
    Label1[0].setCaption("Date");
    Place(Label1[0], 120, 150, 600, 255);
    Text1[0].setMaxLength(10);
    Place(Text1[0], 780, 120, 1335, 315);
    Label1[1].setCaption("Round");
    Place(Label1[1], 2280, 150, 700, 255);
    Text1[1].setMaxLength(2);
    Place(Text1[1], 3000, 120, 495, 315);
    Label1[12].setCaption("Supplier (NFL)");
    Place(Label1[12], 120, 630, 1800, 255);
    Combo1.setStyle(vbComboDropDownList);
    Place(Combo1, 1980, 600, 3720, 315);
    Label1[14].setCaption("EDI / Contra Account");
    Place(Label1[14], 120, 1050, 1800, 255);
    Combo2.setStyle(vbComboDropDownList);
    Place(Combo2, 1980, 1020, 3720, 315);

    // The kinds with their last created dates.
    Label1[9].setCaption("Last created");
    Place(Label1[9], 2400, 1500, 1335, 255);
    const char* kinds[kKinds] = {"Orders", "CONTRA Info", "Sell Thru", "Customer", "Product"};
    for (int k = 0; k < kKinds; ++k) {
        Check1[k].setCaption(kinds[k]);
        Place(Check1[k], 120, 1800 + 300 * k, 2160, 255);
        // Kind k has its date in Label1[4 + k]; Command1_Click counts kinds from 1 and so reads
        // Label1[3 + kind].
        Label1[4 + k].setBorderStyle(1);
        Place(Label1[4 + k], 2400, 1800 + 300 * k, 1335, 255);
        // The last three kinds are shown with their dates but cannot be ticked by hand.
        if (k >= 2) Check1[k].setEnabled(false);
    }
    Check2.setCaption("Allow Resend");
    Place(Check2, 120, 3360, 2160, 255);
    Check3[0].setCaption("Test Mode");
    Place(Check3[0], 2400, 3360, 1800, 255);

    // How the orders are grouped.
    Label1[13].setCaption("For ORDERS");
    Place(Label1[13], 120, 3720, 1800, 255);
    Place(Frame1, 120, 3960, 5580, 1035);
    const char* groupings[3] = {"Process specified Round only.", "Collate ALL Rounds as ONE Order",
                                "Process All Rounds as separate orders"};
    for (int i = 0; i < 3; ++i) {
        Option1[i].setCaption(groupings[i]);
        Place(Option1[i], 120, 180 + 270 * i, 5280, 255, &Frame1);
    }
    // Collating all rounds cannot be chosen on the screen, and ReadSettings does not restore it
    // either.
    Option1[1].setEnabled(false);
    Option1[0].setValue(true);
    Check1[6].setCaption("Include Order Number in Contra File  Header");
    Check1[6].setValue(vbChecked);
    Check1[6].setEnabled(false);
    Place(Check1[6], 120, 5100, 5580, 255);
    Check1[5].setCaption("Round Specific Sales");
    Check1[5].setToolTipText("Only sales for selected round");
    Place(Check1[5], 120, 5400, 5580, 255);
    Check1[7].setCaption("Separate Sales for same customer on same day");
    Check1[7].setToolTipText(
        "Will separate sales to a customer where there are multiple deliveries on same day "
        "including separate purchase order #s");
    Place(Check1[7], 120, 5700, 5580, 255);
    Label1[11].setBorderStyle(1);
    Place(Label1[11], 120, 6060, 5580, 255);

    const std::pair<CommandButton*, const char*> buttons[] = {{&Command1, "&Create File"},
                                                              {&Command4, "&Send"},
                                                              {&Command3, "&Help"},
                                                              {&Command2, "E&xit"}};
    // The buttons are placed from left to right in steps of 1440: 120, 1560, 3000 and 4440.
    int left = 120;
    for (auto [b, caption] : buttons) {
        b->setCaption(caption);
        Place(*b, left, 6480, 1335, 375);
        left += 1440;
    }
    Place(CommonDialog1, 5280, 6480, 375, 375);

    // The contract customers and the customers included.
    Check3[1].setCaption("Selected Customers Only");
    Place(Check3[1], 5880, 150, 2500, 255);
    Place(Frame2, 8520, 0, 2760, 435);
    Option2[0].setCaption("Include");
    Place(Option2[0], 120, 150, 1200, 255, &Frame2);
    Option2[1].setCaption("Exclude");
    Place(Option2[1], 1440, 150, 1200, 255, &Frame2);
    Option2[0].setValue(true);
    List1.setMultiSelect(vbMultiSelectSimple);
    // The list stays closed until "Selected Customers Only" is ticked, see Check3_Click.
    List1.setEnabled(false);
    Place(List1, 5880, 480, 5400, 1620);
    Label1[15].setCaption("Customers included");
    Place(Label1[15], 5880, 2160, 2500, 255);
    Place(List2, 5880, 2420, 5400, 1230);
    Command5.setCaption("Print");
    Place(Command5, 5880, 3720, 1095, 375);
    Check3[2].setCaption("To File");
    Check3[2].setValue(vbChecked);
    Place(Check3[2], 7080, 3780, 1335, 255);
    Label1[16].setCaption(
        "If the 'To File' checkbox is ticked then when the Print button is clicked  a file will "
        "be created in the data directory.  The file name is of the structure  "
        "yyyymmddContrasX.txt  where  X  represents A-Z.  A=first instance for day.. B=2nd etc");
    Label1[16].setWordWrap(true);
    Place(Label1[16], 5880, 4140, 5400, 1260);

    // The own layout's controls, shown by the load when "National.cfg" is there.
    Command6.setCaption("Set Suffix No.");
    Command6.setToolTipText("For Contra Info");
    Place(Command6, 5880, 5460, 1500, 375);
    Text1[2].setMaxLength(2);
    Place(Text1[2], 7440, 5490, 435, 315);
    Label1[20].setCaption("Wait time (Secs)");
    Place(Label1[20], 8040, 5520, 1500, 255);
    Text1[3].setMaxLength(2);
    // The starting wait time, which a stored settings record replaces and Command4_Click passes to
    // the ftp upload.
    Text1[3].setText("9");
    Place(Text1[3], 9600, 5490, 435, 315);
    Label1[18].setCaption("Contra File Name");
    Label1[18].setToolTipText("Next Contra  File name ");
    Place(Label1[18], 5880, 5970, 1500, 255);
    Label1[17].setBorderStyle(1);
    Place(Label1[17], 7440, 5940, 3840, 315);
    Label1[21].setCaption("Round(s)");
    Place(Label1[21], 5880, 6390, 1300, 255);
    List3[1].setMultiSelect(vbMultiSelectSimple);
    Place(List3[1], 5880, 6660, 1300, 1170);
    Place(List3[0], 7320, 6660, 3960, 1170);
    Label1[19].setCaption("Files to be sent");
    Place(Label1[19], 120, 7920, 11160, 255);
    // Hidden from the start and shown only when Form_Load has read the own-layout settings. The
    // casts give the list one element type.
    for (Control* c : {static_cast<Control*>(&Label1[17]), static_cast<Control*>(&Label1[18]),
                       static_cast<Control*>(&Label1[19]), static_cast<Control*>(&Label1[20]),
                       static_cast<Control*>(&Label1[21]), static_cast<Control*>(&List3[0]),
                       static_cast<Control*>(&List3[1]), static_cast<Control*>(&Command6),
                       static_cast<Control*>(&Text1[2]), static_cast<Control*>(&Text1[3])})
        c->setVisible(false);
    for (int i : {2, 3, 10}) Label1[i].setVisible(false);

    // The text boxes share their handlers, which tell them apart by Index: 0 date, 1 round, 2
    // suffix, 3 wait time.
    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Combo2.Click = [this] { Combo2_Click(); };
    Check3.on(&CheckBox::Click, [this](int Index) { Check3_Click(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Unload(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
}

// Form_Load builds each entry from the four-character code, two blanks and the name, so the first
// four characters are the code. It is empty when no supplier is chosen.
std::string NFLtran::SupplierCode() const {
    return Combo1.ListIndex() < 0 ? std::string() : Combo1.List(Combo1.ListIndex()).substr(0, 4);
}

// The account's own n from the item data, not its place in the list, because accounts missing from
// customer are passed over. 0 means none is chosen.
int NFLtran::ChosenContra() const {
    return Combo2.ListIndex() < 0 ? 0 : static_cast<int>(Combo2.ItemData(Combo2.ListIndex()));
}

// The namespace is spelled out because the member's name hides the free function it passes the
// call to.
std::string NFLtran::ContraEdi(int n) const {
    return pellmar::ContraEdi(s_, n);
}

std::string NFLtran::ContraEdiField(int n) const {
    return pellmar::ContraEdiField(s_, n);
}

// The order matters: tables before the lists read from them, lists before the settings that choose
// entries in them, and the own-layout settings last because the load ends early without them.
void NFLtran::Form_Load() {
    shared::Core& c = s_.core;
    std::vector<std::string> dates;
    try {
        dates = ReadTransferDates(s_, kNflDates, kKinds);
    } catch (const os::Error&) {
        // An unreadable date file leaves the dates blank.
    }
    // Bounded by the dates actually read, so after an unreadable file the labels are left alone.
    for (std::size_t k = 0; k < dates.size(); ++k)
        Label1[4 + static_cast<int>(k)].setCaption(shared::RTrim(shared::YmdToDmy(dates[k])));

    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    // Adds a second tag to a table that is already open; the handle is null when the table did not
    // open.
    const auto tagInto = [&c](int slot, const char* tag, int tagSlot) {
        c.TagHandle[tagSlot] = c.DbHandle[slot] ? xb::d4tag(c.DbHandle[slot], tag) : nullptr;
    };
    const auto& c3 = s_.cfg.Config3;
    // The fee table is optional: its presence decides here whether it is opened and later whether
    // WriteRoundKV looks for a fee record.
    orderFfs_ = os::exists(os::resolve(c.DataDir, "OrderFFS.dbf"));
    orderNoLink_ = s_.cfg.Config1.OrderNoLink() == "1";
    open("customer", kNflCustSlot, "CODE", kNflCustSlot);
    open("supplier", kNflSuppSlot, "CODE", kNflSuppSlot);
    open("creditor", kNflCrSlot, "CODE", kNflCrSlot);
    open("product", kNflProdSlot, "CODE", kNflProdSlot);
    open("order", kNflOrderSlot, "CODE", kNflOrderSlot);
    // The tag the collated order walks by, since it leaves the round out.
    tagInto(kNflOrderSlot, "CODEDATE", kNflOrderDateTag);
    if (orderFfs_) open("OrderFFS", kNflFfsSlot, "CODE", kNflFfsSlot);
    if (c3.DocketNoEntry() == "1") open("docketno", kNflDocketSlot, "CODE", kNflDocketSlot);
    if (orderNoLink_) open("ordernum", kNflOrdNumSlot, "CODE", kNflOrdNumSlot);
    if (c3.BarcodeFile() == "1") open("PBarCode", kNflBarSlot, "PRODCODE", kNflBarTag);
    open("invprod", kNflSalesSlot, "CCODE", kNflSalesTag);
    tagInto(kNflSalesSlot, "TCODE", kNflSalesTcodeTag);

    if (xb::Table* db = c.DbHandle[kNflSuppSlot]) {
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kNflSuppSlot);
            Combo1.AddItem(FieldAt(rec, 2, 4) + "  " + FieldAt(rec, 6, 25));
        }
    }
    if (Combo1.ListCount() > 0)
        Combo1.setListIndex(0);
    else
        MsgBox("Need Supplier!");

    // The contra accounts up to the first zero code; one missing from customer is passed over,
    // and each entry keeps its account's n, which chooses its EDI code.
    FillContraAccounts(s_, *this, Combo2, kNflCustSlot);

    if (xb::Table* db = c.DbHandle[kNflCustSlot]) {
        namespace cr = shared::schema::creditor;
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kNflCustSlot);
            // Compared as text: a period up to "7" leaves the customer out of the list.
            if (FieldAt(rec, cu::INVPERIOD) <= "7") continue;
            const std::string code = FieldAt(rec, cu::CODE);
            // Eight blanks stand in when the customer has no creditor record, so the entry is
            // still listed. The creditor seek does not move the customer table being walked.
            std::string number(8, ' ');
            if (shared::SeekRecord(c, code, kNflCrSlot, shared::EmptyKey::Seek) == 0)
                number = FieldAt(c.RecStr, cr::SUPPCONTNO);
            List1.AddItem(code + " " + FieldAt(rec, cu::NAME) + " " + number);
        }
    }

    // Must follow the filling of both combos, because a stored index is taken only when it lies
    // within the list.
    ReadSettings();

    // Without the own layout cfg_ stays unset, and the parts of the screen that depend on it stay
    // hidden.
    if (c3.NflNoObjects() != "1") return;
    // Filled by the read below and kept, so that Command4_Click can give the same explanation
    // later.
    cfgUnread_.clear();
    cfg_ = ReadProcessorCfg(c.DataDir, kNationalCfg, &cfgUnread_);
    if (!cfg_) {
        MsgBox(NoCfgText(c.DataDir, kNationalCfg, cfgUnread_));
        return;
    }
    for (int i = 17; i <= 21; ++i) Label1[i].setVisible(true);
    for (Control* ctl : {static_cast<Control*>(&List3[0]), static_cast<Control*>(&List3[1]),
                         static_cast<Control*>(&Command6), static_cast<Control*>(&Text1[2]),
                         static_cast<Control*>(&Text1[3])})
        ctl->setVisible(true);
    // Needs both cfg_ for the folder and the chosen account for the file names, so it comes after
    // the settings.
    FillOutbox();
    Label1[19].setCaption("Outbox Files Folder " + cfg_->OutboxDir);
    // "All Rounds" takes index 0, which makes the index of every other entry equal to its round
    // number.
    List3[1].AddItem("All Rounds");
    for (int r = 1; r <= 99; ++r) List3[1].AddItem("R:" + shared::PadLeft(std::to_string(r), 2));
    List3[1].setSelected(0, true);
}

// Refuses to close while a run is on; the writers process events, so a close can be asked for in
// the middle of one.
void NFLtran::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) Cancel = 1;
}

// The settings are taken from the controls first and the tables closed last.
void NFLtran::Form_Unload(int&) {
    WriteSettings();
    if (cfg_) MovePasswordToMachine(s_, UploadStyle::Nfl);
    shared::CloseTables(s_.core);
}

// Returns an empty text when the file is too short to hold the record, otherwise exactly
// kSettingsLen characters, so callers can cut any column without a range check.
std::string ReadTransferSettings(State& s, int fileNo) {
    std::string rec;
    try {
        // This opening only finds out how many records there are; the file is closed again before
        // ReadFormSettings reads the one wanted.
        std::string name = "config2";
        const std::int32_t n = OpenFixedFile(s, name, fileNo, kSettingsLen);
        s.core.Files.close(fileNo);
        if (n < kNflSettingsRec) return "";
        rec = shared::ReadFormSettings(s.core, kNflSettingsRec);
    } catch (const os::Error&) {
        s.core.Files.close(fileNo);
        throw;  // named where the form opens, never taken for no settings
    }
    rec.resize(kSettingsLen, ' ');
    return rec;
}

// Record 7: a record that was never written keeps the screen's defaults.
void NFLtran::ReadSettings() {
    std::string rec = ReadTransferSettings(s_, kNumberFile);
    if (rec.empty()) return;
    // Columns count from 1, so at(2, 2) gives the second and third characters.
    const auto at = [&rec](int col, int len) {
        return rec.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(len));
    };
    const auto digit = [&at](int col) { return static_cast<int>(shared::ToInt(at(col, 1))); };
    // The supplier list may have become shorter since the index was stored; an index outside it is
    // ignored and the first entry stays chosen.
    if (digit(1) < Combo1.ListCount()) Combo1.setListIndex(digit(1));
    Text1[1].setText(shared::RTrim(at(2, 2)));
    for (int k = 0; k < kKinds; ++k)
        Check1[k].setValue(digit(4 + k) != 0 ? vbChecked : vbUnchecked);
    // Column 10 is passed over: "Collate ALL Rounds as ONE Order" cannot be chosen here.
    if (digit(9) != 0) Option1[0].setValue(true);
    if (digit(11) != 0) Option1[2].setValue(true);
    if (digit(12) < Combo2.ListCount()) Combo2.setListIndex(digit(12));
    Text1[3].setText(shared::RTrim(at(14, 2)));
    Check1[7].setValue(digit(20) != 0 ? vbChecked : vbUnchecked);
}

// Built whole, blank but for this screen's columns.
void NFLtran::WriteSettings() {
    std::string rec(kSettingsLen, ' ');
    // Writes over as many characters as v has, so the record keeps its length, but a value wider
    // than its field would run into the next column.
    const auto put = [&rec](int col, const std::string& v) {
        rec.replace(static_cast<std::size_t>(col - 1), v.size(), v);
    };
    const int supp = Combo1.ListIndex();
    // One column holds one digit, so a position above 9 is not stored and the column stays blank.
    // The account below follows the same rule.
    if (supp >= 0 && supp <= 9) put(1, std::to_string(supp));
    put(2, shared::PadRight(Text1[1].Text(), 2));
    for (int k = 0; k < kKinds; ++k) put(4 + k, Check1[k].Value() == vbChecked ? "1" : "0");
    for (int i = 0; i < 3; ++i)
        if (Option1[i].Value()) put(9 + i, "1");
    const int contra = Combo2.ListIndex();
    if (contra >= 0 && contra <= 9) put(12, std::to_string(contra));
    put(14, shared::PadRight(Text1[3].Text(), 2));
    put(20, Check1[7].Value() == vbChecked ? "1" : "0");
    try {
        // A failed write is not reported: the file number is freed and the screen goes on closing
        // without the settings being kept.
        shared::WriteFormSettings(s_.core, kNflSettingsRec, rec);
    } catch (const os::Error&) {
        s_.core.Files.close(kNumberFile);
    }
}

// Lists the files named after the chosen account's EDI code, or after account 1's when none is
// chosen. Command4_Click falls back the same way, so the list shown and the code sent agree.
void NFLtran::FillOutbox() {
    if (!cfg_) return;
    List3[0].Clear();
    const int n = ChosenContra();
    for (const std::string& name : os::listFiles(cfg_->OutboxDir, ContraEdi(n == 0 ? 1 : n) + ".*"))
        List3[0].AddItem(name);
}

void NFLtran::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The box with the focus is taken as leaving it would (an empty box stays empty).
        for (int i = 0; i < 2; ++i)
            if (Text1[i].hasFocus() && !shared::Trim(Text1[i].Text()).empty()) Text1_LostFocus(i);
        // F2 does the same as the button, after the focused box has been tidied, since the key
        // alone does not move the focus.
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

// Selects the whole text, so typing replaces what was there.
void NFLtran::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

void NFLtran::Text1_KeyPress(int Index, int& KeyAscii) {
    // Enter in the date or round box goes to "Create File", and leaving the box runs
    // Text1_LostFocus on it. Clearing the key keeps the box from handling it as well.
    if (KeyAscii == 13 && Index <= 1) {
        KeyAscii = 0;
        Command1.SetFocus();
    }
}

// Only the date and the round are put in order here; the suffix and the wait time stay as typed.
void NFLtran::Text1_LostFocus(int Index) {
    if (Index == 0) Text1[0].setText(CheckDate(s_, Text1[0].Text()));
    if (Index == 1) Text1[1].setText(shared::IntPadLeft(Text1[1].Text(), 2));
}

// The names in the outbox list depend on the account, so another choice fills the list again.
void NFLtran::Combo2_Click() {
    FillOutbox();
}

void NFLtran::Check3_Click(int Index) {
    if (Index == 1 && Check3[1].Value() == vbChecked) List1.setEnabled(true);
}

// Checks the input, asks once, then takes the ticked kinds in turn: the date rule first, the
// writer only when the rule allows it, and a question after each kind that was not processed.
void NFLtran::Command1_Click() {
    // The writers process events, so the button or F2 can arrive again during a run and is dropped
    // here.
    if (s_.Busy != 0) return;
    // Each check overwrites the text of the one before, so with several problems the last one
    // found is shown.
    std::string msg;
    if (shared::RTrim(Text1[0].Text()).empty()) msg = "No Date!";
    if (Combo1.ListCount() == 0) msg = "No Supplier!";
    if (Check1[0].Value() == vbChecked && Check1[1].Value() == vbChecked)
        msg = "Cannot select both Orders  AND  CONTRA Info!";
    // Asked only when the checks passed. An answer other than Yes becomes a message too and leaves
    // by the same way out as a refusal.
    if (msg.empty()) {
        const std::string word = Check1[0].Value() == vbChecked ? "Orders" : "Contras";
        const std::string account = Combo2.ListIndex() < 0 ? "" : Combo2.List(Combo2.ListIndex());
        if (MsgBox("About to process " + word + " for " + account, vbYesNo) != vbYes)
            msg = "User aborted!";
    }
    // A refusal is all that is shown.
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }

    // Sets Busy for the whole run, and its destructor clears it even when a writer throws.
    const BusyRun run(s_, *this);
    const std::string ymd = shared::DmyToYmd(Text1[0].Text());
    // The date reaches DoOrder through the state, while DoOrderKV converts the box itself.
    s_.PeriodFrom = ymd;
    // Kinds 3-5 have no writer that a box reaches; a ticked one from the settings is passed over.
    for (int kind = 1; kind <= 2; ++kind) {
        if (Check1[kind - 1].Value() != vbChecked) continue;
        const std::string word = KindWord(kind);
        // Read from the label and not from the file, and a successful order run has updated that
        // label, so a second run for the same day is seen.
        const std::string last = shared::DmyToYmd(Label1[3 + kind].Caption());
        const DateRule rule = CheckTransferDate(last, ymd, Check2.Value() == vbChecked);
        std::string message = DateRuleMessage(rule, word);
        // The writer's text replaces the rule's, which matters only when the rule said to process.
        if (rule == DateRule::Process) message = RunWriter(kind);
        // An empty message moves on without a question. Yes goes on to the next kind, anything
        // else ends the loop.
        if (!message.empty() &&
            MsgBox(message + "\r" + word + " Not Processed!\rContinue?", vbYesNo) != vbYes)
            break;
    }
    // Cleared by hand so that the screen is no longer busy while the closing message waits; the
    // guard does the same again on return.
    s_.Busy = 0;
    setMousePointer(vbDefault);
    Label1[11].setCaption("Operation complete!");
    MsgBox("Operation Complete!");
}

// The component writers return their failure text. DoOrderKV shows its own message, so the empty
// result after it keeps Command1_Click from asking a second time.
std::string NFLtran::RunWriter(int kind) {
    const bool ownLayout = s_.cfg.Config3.NflNoObjects() == "1";
    if (kind == 1) {
        if (!ownLayout) return DoOrder();
        DoOrderKV();
    } else if (kind == 2) {
        if (!ownLayout) return DoContra();
        DoContraKV();
    }
    return "";
}

// "&Send": the own-layout files by ftp, else the data component files through the transfer
// program.
void NFLtran::Command4_Click() {
    if (s_.cfg.Config3.NflNoObjects() != "1") {
        UploadByProgram(s_, *this);
        return;
    }
    // The settings could not be read at load, so the reason kept from then is shown instead of
    // starting an upload.
    if (!cfg_) {
        MsgBox(NoCfgText(s_.core.DataDir, kNationalCfg, cfgUnread_));
        return;
    }
    const int n = ChosenContra();
    UploadByFtp(s_, *this, UploadStyle::Nfl, *cfg_, ContraEdi(n == 0 ? 1 : n), Text1[3].Text(),
                List3[0]);
}

void NFLtran::Command5_Click() {
    SentReport(s_, *this, UploadStyle::Nfl, Text1[0].Text(), List2,
               Check3[2].Value() == vbChecked);
}

// Record 5 under the update lock: the order and contra writers take their numbers under it.
void NFLtran::Command6_Click() {
    shared::Core& c = s_.core;
    // The counter holds the number before the next one: typing 12 stores 11, and the next file
    // gets 12. The lower limit keeps 0 from becoming -1.
    const int next = std::max(shared::ToInt(Text1[2].Text()) - 1, 0);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    // Without the lock nothing has been touched yet, so there is nothing to put back.
    if (!lock) return;
    try {
        std::string name = "number.dat";
        OpenFixedFile(s_, name, kNumberFile, 4);
        c.Files.putLong(kNumberFile, shared::kSuppInvNum, next);
        c.Files.close(kNumberFile);
    } catch (const os::Error& e) {
        // The file is closed before the rollback and before the message, so number.dat is not left
        // open while the user reads it.
        c.Files.close(kNumberFile);
        lock.Rollback();
        MsgBox(std::string("Could not write number.dat (") + e.what() + ")");
        return;
    }
    // The new number is announced only once it is committed.
    if (!shared::CommitSave(lock, *this)) return;
    MsgBox("Next Suffix Number is " + Text1[2].Text());
}

void NFLtran::Command3_Click() {
    if (s_.Busy != 0) return;
    CommonDialog1.setHelpFile("\\vidi32\\NFLtran.hlp");
    CommonDialog1.setHelpCommand(3);
    CommonDialog1.ShowHelp();
}

}  // namespace pellmar
