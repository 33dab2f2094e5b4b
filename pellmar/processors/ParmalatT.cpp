// The Parmalat interface screen: its controls, the load (tables, log dates, lists, settings,
// "Parm.cfg" and the outbox lists), Create File with its checks, the small handlers and the
// settings record and password move at close. The writers are in BulkBilling.cpp and
// DistOrder.cpp, Send and the outbox check in ParmSend.cpp.
#include "pellmar/processors/ParmalatT.h"

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/processors/ContraAccounts.h"
#include "pellmar/processors/Hourglass.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/ProcessorCfg.h"
#include "pellmar/processors/Upload.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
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
namespace pl = shared::schema::parmalat;

namespace {

// WriteSettings builds the record at this full length, and ReadSettings takes the same columns
// back out of it, so a new column has to be added in both.
constexpr int kSettingsLen = 128;
constexpr int kSettingsFile = 3;

// The container is set before the move, because the coordinates given for a control in a frame
// count from that frame's corner and not from the form's.
void Place(Control& c, int left, int top, int width, int height, Control* in = nullptr) {
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}

// Only the name is put into upper case, so the prefix must be passed in upper case already:
// "ORDER" matches "Order_12.XML", while "Order" would match nothing.
bool StartsUpper(const std::string& name, const char* prefix) {
    return shared::UCase(name).rfind(prefix, 0) == 0;
}

}  // namespace

// Finds the newest log date of a kind by walking the TDATE order backwards from the kind's end,
// and gives an empty text when the log is not open or no record fits. With sent false only records
// still waiting count, so a date leaves the "Last created" label once its record is marked as
// sent.
std::string LastLogDate(State& s, char kind, bool sent) {
    shared::Core& c = s.core;
    xb::Table* db = c.DbHandle[kParmLogSlot];
    if (!db) return "";
    // The letters sort behind every digit, so "1zzzzz" falls after "120240131" and before
    // "220240101". The seek is not meant to hit a record but to stop just past the last one of the
    // kind.
    const int seek =
        shared::SeekRecord(c, std::string(1, kind) + "zzzzz", kParmLogSlot, shared::EmptyKey::Seek);
    // Past the end of the table there is no record to step back from, so the walk starts at the
    // bottom; otherwise the seek stands on the first record of a later kind and one step back
    // reaches the wanted kind.
    int rc = seek == 3 || xb::d4eof(db) ? xb::d4bottom(db) : xb::d4skip(db, -1);
    while (rc == 0 && !xb::d4bof(db) && !xb::d4eof(db)) {
        const std::string rec = shared::ReadRecord(c, kParmLogSlot);
        const std::string type = FieldAt(rec, pl::TYPE);
        if (type < std::string(1, kind)) break;  // every record of the kind is passed
        const std::string mark = FieldAt(rec, pl::SENTMARK);
        // "X" is the mark Command3_Click gives a waiting record whose file is no longer in the
        // outbox. Such a record counts neither as created nor as sent.
        bool ok = type[0] == kind && (sent ? mark == "1" : mark != "1" && mark != "X");
        // For bulk billing only a real run for all customers counts; a test file or one for
        // selected customers does not move the dates shown.
        if (ok && kind == '1')
            ok = FieldAt(rec, pl::ALLCUST) == "1" && FieldAt(rec, pl::TESTONLY) == "0";
        if (ok) return shared::RTrim(shared::YmdToDmy(FieldAt(rec, pl::DATE)));
        rc = xb::d4skip(db, -1);
    }
    return "";
}

// Lays out the screen and sets its defaults before the handlers are attached at the end, so none
// of these first values runs a handler. Anything that needs tables or settings waits for
// Form_Load.
ParmalatT::ParmalatT(State& s) : Form(s.core.Rt, "ParmalatT"), s_(s) {
    setCaption("Parmalat Interface");
    Move(0, 0, 11640, 8400);
    setBorderStyle(vbFixedSingle);
    // The form sees keys before the control with the focus does, which is what lets Form_KeyDown
    // take F2 and Escape anywhere on the screen.
    setKeyPreview(true);

    Label1[0].setCaption("Date");
    Place(Label1[0], 120, 150, 600, 255);
    Text1[0].setMaxLength(10);
    Place(Text1[0], 780, 120, 1335, 315);

    // What Create File writes, with the log's dates.
    Place(Frame1, 120, 540, 2400, 795);
    Option1[0].setCaption("Bulk Billing");
    Place(Option1[0], 120, 200, 2100, 255, &Frame1);
    Option1[1].setCaption("Orders");
    Place(Option1[1], 120, 480, 2100, 255, &Frame1);
    Option1[0].setValue(true);
    for (int i = 0; i < 2; ++i) {
        Check2[i].setCaption("TEST ONLY");
        Place(Check2[i], 2640, 740 + 280 * i, 1300, 255);
    }
    Label1[9].setCaption("Last created");
    Place(Label1[9], 4000, 460, 1300, 255);
    Label1[1].setCaption("Last Sent ");
    Place(Label1[1], 5400, 460, 1300, 255);
    // Labels 5 and 6 stand under "Last created", 3 and 4 under "Last Sent"; 5 and 3 form the bulk
    // billing row at 740, 6 and 4 the orders row at 1020. ShowLogDates fills them by the same
    // numbers.
    for (int i : {5, 6, 3, 4}) {
        Label1[i].setBorderStyle(1);
        Place(Label1[i], i >= 5 ? 4000 : 5400, i == 5 || i == 3 ? 740 : 1020, 1300, 255);
    }

    // The order file's supplier and round; the bulk billing file's account and customers.
    Label1[13].setCaption("For ORDERS");
    Place(Label1[13], 120, 1440, 1800, 255);
    Label1[12].setCaption("Supplier (NFL)");
    Place(Label1[12], 120, 1740, 1800, 255);
    Combo1.setStyle(vbComboDropDownList);
    Place(Combo1, 1980, 1710, 3720, 315);
    Label1[7].setCaption("Round");
    Place(Label1[7], 120, 2130, 1200, 255);
    Text1[1].setMaxLength(2);
    Place(Text1[1], 1980, 2100, 495, 315);
    Check1.setCaption("Exclude  \"16 No Upload\" customers");
    Check1.setToolTipText("For Safeway & Woolworths customers who Parmalat have already billed");
    Check1.setValue(vbChecked);
    Place(Check1, 120, 2520, 6500, 255);
    Label1[2].setCaption("EDI Contra Account");
    Label1[2].setVisible(false);
    Place(Label1[2], 120, 2880, 1800, 255);
    Combo2.setStyle(vbComboDropDownList);
    Place(Combo2, 1980, 2850, 3720, 315);
    Label1[11].setBorderStyle(1);
    Place(Label1[11], 120, 3300, 6580, 255);

    // The file last created and the outbox.
    Label1[18].setCaption("Contra File Name");
    Place(Label1[18], 120, 3660, 1800, 255);
    Label1[17].setBorderStyle(1);
    Place(Label1[17], 1980, 3630, 4720, 315);
    Label1[19].setCaption("Bulk Billing Files to be sent");
    Place(Label1[19], 120, 4020, 3200, 255);
    Place(List3[0], 120, 4290, 3200, 1620);
    Label1[8].setCaption("Order Files to be sent");
    Place(Label1[8], 3500, 4020, 3200, 255);
    Place(List3[1], 3500, 4290, 3200, 1620);
    Label1[10].setToolTipText("Files to be sent");
    Label1[10].setVisible(false);
    Place(Label1[10], 120, 5960, 6580, 255);
    Command3.setCaption("Check Integrity of OUTBOX");
    Place(Command3, 120, 6330, 2640, 375);
    Frame3.setCaption(" Send ");
    Place(Frame3, 2880, 6210, 2460, 555);
    Option3[0].setCaption("Bulk Billing");
    Place(Option3[0], 120, 240, 1200, 255, &Frame3);
    Option3[1].setCaption("Orders");
    Place(Option3[1], 1380, 240, 1000, 255, &Frame3);
    Option3[0].setValue(true);
    Label1[20].setCaption("Wait time (Secs)");
    Place(Label1[20], 120, 6900, 1500, 255);
    Text1[3].setMaxLength(2);
    Text1[3].setText("9");
    Place(Text1[3], 1680, 6870, 435, 315);
    // These controls have a use only with an outbox folder, so they stay hidden until Form_Load
    // has read "Parm.cfg" and shows the same set again. A control added here must be added there
    // too.
    for (Control* c : {static_cast<Control*>(&Label1[17]), static_cast<Control*>(&Label1[18]),
                       static_cast<Control*>(&Label1[19]), static_cast<Control*>(&Label1[20]),
                       static_cast<Control*>(&List3[0]), static_cast<Control*>(&Text1[3])})
        c->setVisible(false);

    const std::pair<CommandButton*, const char*> buttons[] = {{&Command1, "&Create File"},
                                                              {&Command4, "&Send"},
                                                              {&Command6, "Auxiliary Data"},
                                                              {&Command2, "E&xit"}};
    // Each button is 1500 wide with a gap of 120, so the four start at 120, 1740, 3360 and 4980.
    int left = 120;
    for (auto [b, caption] : buttons) {
        b->setCaption(caption);
        Place(*b, left, 7380, 1500, 375);
        left += 1620;
    }

    // The contract customers and the customers included.
    Check3[1].setCaption("Selected Customers Only");
    Place(Check3[1], 6900, 150, 2500, 255);
    Place(Frame2, 9480, 0, 2000, 435);
    Option2[0].setCaption("Include");
    Place(Option2[0], 120, 150, 840, 255, &Frame2);
    Option2[1].setCaption("Exclude");
    Place(Option2[1], 1000, 150, 900, 255, &Frame2);
    Option2[0].setValue(true);
    List1.setMultiSelect(vbMultiSelectSimple);
    // The customer list can be used only after "Selected Customers Only" is ticked; Check3_Click
    // enables it.
    List1.setEnabled(false);
    Place(List1, 6900, 480, 4580, 2400);
    Label1[15].setCaption("Customers included");
    Place(Label1[15], 6900, 2940, 2500, 255);
    Place(List2, 6900, 3200, 4580, 1800);
    Command5.setCaption("Print");
    Place(Command5, 6900, 5080, 1095, 375);
    Check3[2].setCaption("To File");
    Check3[2].setValue(vbChecked);
    Place(Check3[2], 8100, 5140, 1200, 255);
    Label1[16].setCaption(
        "If the 'To File' checkbox is ticked then when the Print button is clicked  a file will "
        "be created in the data directory.  The file name is of the structure  "
        "yyyymmddContrasX.txt  where  X  represents A-Z.  A=first instance for day.. B=2nd etc");
    Label1[16].setWordWrap(true);
    Place(Label1[16], 6900, 5520, 4580, 1260);

    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Check3.on(&CheckBox::Click, [this](int Index) { Check3_Click(Index); });
    Combo2.Change = [this] { Combo2_Change(); };
    Command1.Click = [this] { Command1_Click(); };
    // Exit goes through Unload like Escape does, so Form_QueryUnload can still refuse the close
    // and Form_Unload saves the settings.
    Command2.Click = [this] { Unload(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
}

// Reads all four dates afresh from the log. The send and the outbox check call it after they have
// changed marks, as the labels do not follow the table by themselves.
void ParmalatT::ShowLogDates() {
    Label1[5].setCaption(LastLogDate(s_, '1', false));
    Label1[6].setCaption(LastLogDate(s_, '2', false));
    Label1[3].setCaption(LastLogDate(s_, '1', true));
    Label1[4].setCaption(LastLogDate(s_, '2', true));
}

// The order matters: the tables come first because the log dates and lists are read from them, the
// lists come before ReadSettings because the saved choices are row numbers in them, and "Parm.cfg"
// comes before the outbox lists because it names their folder.
void ParmalatT::Form_Load() {
    shared::Core& c = s_.core;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    // Keeps a second tag of a table that is already open in a tag slot of its own, so that a
    // reader can switch order without looking the tag up. The slot is null when the table is not
    // open.
    const auto tagInto = [&c](int slot, const char* tag, int tagSlot) {
        c.TagHandle[tagSlot] = c.DbHandle[slot] ? xb::d4tag(c.DbHandle[slot], tag) : nullptr;
    };
    open("customer", kParmCustSlot, "CODE", kParmCustSlot);
    open("supplier", kParmSuppSlot, "CODE", kParmSuppSlot);
    open("creditor", kParmCrSlot, "CODE", kParmCrSlot);
    open("product", kParmProdSlot, "CODE", kParmProdSlot);
    open("order", kParmOrderSlot, "CODE", kParmOrderSlot);
    tagInto(kParmOrderSlot, "CODEDATE", kParmOrderDateTag);
    open("prdprice", kParmPriceSlot, "CODE", kParmPriceSlot);
    open("credit", kParmCreditSlot, "CUST", kParmCreditSlot);
    // The docket and order number tables are opened only when the settings use them, so code that
    // reads these slots must allow for an empty one.
    if (s_.cfg.Config3.DocketNoEntry() == "1")
        open("docketno", kParmDocketSlot, "CODE", kParmDocketSlot);
    if (s_.cfg.Config1.OrderNoLink() == "1") {
        open("ordernum", kParmOrdNumSlot, "CODE", kParmOrdNumSlot);
        orderNumOpen_ = true;
    }
    open("PBarCode", kParmBarSlot, "PRODCODE", kParmBarTag);
    open("invprod", kParmSalesSlot, "CCODE", kParmSalesTag);
    tagInto(kParmSalesSlot, "TCODE", kParmSalesTcodeTag);
    open("Parmalat", kParmLogSlot, "TDATE", kParmLogSlot);

    ShowLogDates();

    if (xb::Table* db = c.DbHandle[kParmSuppSlot]) {
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kParmSuppSlot);
            // The row is the four characters from column 2, two blanks and the 25 characters from
            // column 6. The settings record keeps the row's number and not its code, so the order
            // of the rows matters.
            Combo1.AddItem(FieldAt(rec, 2, 4) + "  " + FieldAt(rec, 6, 25));
        }
    }
    if (Combo1.ListCount() > 0)
        Combo1.setListIndex(0);
    else
        MsgBox("Need Supplier!");

    FillContraAccounts(s_, *this, Combo2, kParmCustSlot);

    if (xb::Table* db = c.DbHandle[kParmCustSlot]) {
        namespace cr = shared::schema::creditor;
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kParmCustSlot);
            // INVPERIOD is compared as text: "8" and above are contract customers, while "0" to
            // "7" and a blank all sort at or below "7" and are left out.
            if (FieldAt(rec, cu::SUSPENDED) == "1" || FieldAt(rec, cu::INVPERIOD) <= "7") continue;
            const std::string code = FieldAt(rec, cu::CODE);
            // Eight blanks stand in when the customer has no creditor record, so the row still has
            // its last column. The seek moves the creditor table only and does not disturb the
            // customer walk.
            std::string number(8, ' ');
            if (shared::SeekRecord(c, code, kParmCrSlot, shared::EmptyKey::Seek) == 0)
                number = FieldAt(c.RecStr, cr::SUPPCONTNO);
            List1.AddItem(code + " " + FieldAt(rec, cu::NAME) + " " + number);
        }
    }

    ReadSettings();

    cfg_ = ReadParmCfg(s_);
    // Without the settings file the screen stays open and the load simply ends here; tables, lists
    // and saved choices are already in place, and the outbox controls stay hidden.
    if (!cfg_.Found) {
        MsgBox(NoCfgText(c.DataDir, kParmCfg, cfg_.Unread));
        return;
    }
    for (int i = 17; i <= 20; ++i) Label1[i].setVisible(true);
    List3[0].setVisible(true);
    Text1[3].setVisible(true);
    FillBulkOutbox();
    Label1[10].setCaption("from " + cfg_.OutboxDir());
    FillOrderOutbox();
}

// Sets PartnerId from the chosen contra account, then lists the XML files of the outbox that are
// neither auxiliary data nor orders. With nothing chosen account 1 is taken. PartnerId is set
// before the test of Found, so it is right even without "Parm.cfg", and a call made before the
// file is read only empties the list.
void ParmalatT::FillBulkOutbox() {
    const int n =
        Combo2.ListIndex() < 0 ? 1 : static_cast<int>(Combo2.ItemData(Combo2.ListIndex()));
    PartnerId = ContraEdi(s_, n);
    List3[0].Clear();
    if (!cfg_.Found) return;
    for (const std::string& name : os::listFiles(cfg_.OutboxDir(), "*.XML"))
        if (!StartsUpper(name, "AUX") && !StartsUpper(name, "ORDER")) List3[0].AddItem(name);
}

void ParmalatT::FillOrderOutbox() {
    List3[1].Clear();
    if (!cfg_.Found) return;
    for (const std::string& name : os::listFiles(cfg_.OutboxDir(), "O*.XML"))
        List3[1].AddItem(name);
}

// Record 7: a record that was never written keeps the screen's defaults; values outside the
// lists leave the choices as the load made them.
void ParmalatT::ReadSettings() {
    const std::string rec = ReadTransferSettings(s_, kSettingsFile);
    if (rec.empty()) return;
    // Columns count from 1, so at(12, 1) is the character at offset 11. The record must reach at
    // least column 13, since substr throws when its start lies past the end.
    const auto at = [&rec](int col, int len) {
        return rec.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(len));
    };
    const int supp = static_cast<int>(shared::ToInt(at(1, 2)));
    // The list may have become shorter since the choice was saved, so a row number is used only if
    // that row exists now.
    if (supp >= 0 && supp < Combo1.ListCount()) Combo1.setListIndex(supp);
    Text1[1].setText(at(3, 2));
    if (shared::ToInt(at(9, 1)) != 0) Option1[0].setValue(true);
    if (shared::ToInt(at(10, 1)) != 0) Option1[1].setValue(true);
    const int contra = static_cast<int>(shared::ToInt(at(12, 1)));
    if (contra >= 0 && contra < Combo2.ListCount()) Combo2.setListIndex(contra);
    Text1[3].setText(at(14, 2));
}

// Built whole, blank but for this screen's columns.
void ParmalatT::WriteSettings() {
    std::string rec(kSettingsLen, ' ');
    // Overwrites exactly as many characters as the value has, so the record keeps its length as
    // long as the value fits; each value must be brought to its column's width first, or it runs
    // into the next one.
    const auto put = [&rec](int col, const std::string& v) {
        rec.replace(static_cast<std::size_t>(col - 1), v.size(), v);
    };
    const int supp = Combo1.ListIndex();
    // Two columns hold the row number, right aligned: row 7 is stored as " 7" and row 12 as "12".
    // No choice (-1) or a row above 99 leaves the columns blank.
    if (supp >= 0 && supp <= 99) put(1, shared::PadLeft(std::to_string(supp), 2));
    put(3, shared::PadRight(Text1[1].Text(), 2));
    if (Option1[0].Value()) put(9, "1");
    if (Option1[1].Value()) put(10, "1");
    const int contra = Combo2.ListIndex();
    if (contra >= 0 && contra <= 9) put(12, std::to_string(contra));
    put(14, shared::PadRight(Text1[3].Text(), 2));
    try {
        shared::WriteFormSettings(s_.core, kNflSettingsRec, rec);
    } catch (const os::Error&) {
        // A failed save of the settings must not keep the screen from closing, so the error ends
        // here; the file number is closed so that it does not stay in use.
        s_.core.Files.close(kSettingsFile);
    }
}

// While a run is busy the close is refused, because Form_Unload would close the tables the run is
// still reading.
void ParmalatT::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) Cancel = 1;
}

// The password is moved only if "Parm.cfg" was read, as otherwise there is none to move. The
// tables are closed last.
void ParmalatT::Form_Unload(int&) {
    WriteSettings();
    if (cfg_.Found) MovePasswordToMachine(s_, UploadStyle::Parmalat);
    shared::CloseTables(s_.core);
}

void ParmalatT::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        // The date box is taken as leaving it would (an empty box stays empty).
        if (Text1[0].hasFocus() && !shared::Trim(Text1[0].Text()).empty()) Text1_LostFocus(0);
        // The handler does its own test of Busy, so F2 pressed during a run does nothing, just
        // like a second click.
        Command1_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void ParmalatT::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

// Enter in the date box is swallowed and moves on to Create File. Leaving the box runs
// Text1_LostFocus, so the date is checked before the button can be pressed.
void ParmalatT::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == 13 && Index == 0) {
        KeyAscii = 0;
        Command1.SetFocus();
    }
}

void ParmalatT::Text1_LostFocus(int Index) {
    if (Index == 0) Text1[0].setText(CheckDate(s_, Text1[0].Text()));
}

void ParmalatT::Check3_Click(int Index) {
    if (Index == 1 && Check3[1].Value() == vbChecked) List1.setEnabled(true);
}

void ParmalatT::Combo2_Change() {
    FillBulkOutbox();
}

// The checks share msg: the first reason found stops the later question, and any reason is shown
// once before the handler returns. PeriodFrom is set even when the run is then refused.
void ParmalatT::Command1_Click() {
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    std::string msg;
    if (shared::RTrim(Text1[0].Text()).empty()) msg = "No Date!";
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    const bool bulk = Option1[0].Value();
    // Only a real bulk billing run for all customers is held against the log. Test files and runs
    // for selected customers may be made again for a day already sent.
    if (bulk && Check2[0].Value() != vbChecked && Check3[1].Value() != vbChecked &&
        c.DbHandle[kParmLogSlot]) {
        xb::Table* db = c.DbHandle[kParmLogSlot];
        // The key is the kind followed by the date, so 31 January 2024 gives "120240131". A day
        // can have several records, which is why the loop walks on until the key changes.
        const std::string key = "1" + s_.PeriodFrom;
        int rc = shared::SeekRecord(c, key, kParmLogSlot, shared::EmptyKey::Seek);
        while (rc == 0 && !xb::d4eof(db)) {
            const std::string rec = shared::ReadRecord(c, kParmLogSlot);
            if (FieldAt(rec, pl::TYPE) + FieldAt(rec, pl::DATE) != key) break;
            // A record that is still waiting does not stop the run, so a day's file can be created
            // again until it has been sent.
            if (FieldAt(rec, pl::ALLCUST) == "1" && FieldAt(rec, pl::TESTONLY) == "0" &&
                FieldAt(rec, pl::SENTMARK) == "1") {
                msg =
                    "The file has already been created  and sent for this day for ALL "
                    "customers!";
                break;
            }
            rc = xb::d4skip(db, 1);
        }
    }
    if (msg.empty()) {
        const std::string kind = bulk ? "Bulk Billing" : "Orders";
        const std::string account = Combo2.ListIndex() < 0 ? "" : Combo2.List(Combo2.ListIndex());
        if (MsgBox("About to process " + kind + " for " + account, vbYesNo) != vbYes)
            msg = "User aborted!";
    }
    if (!msg.empty()) {
        MsgBox(msg);
        return;
    }
    // The object lives until the handler ends and so spans whichever writer runs. It is made only
    // after the questions, so a refused run never reaches it.
    const BusyRun run(s_, *this);
    if (bulk)
        DoContraP();
    else
        DoOrderP();
}

void ParmalatT::Command5_Click() {
    SentReport(s_, *this, UploadStyle::Parmalat, Text1[0].Text(), List2,
               Check3[2].Value() == vbChecked);
}

void ParmalatT::Command6_Click() {
    // ParmAux works on the tables opened here, in the same slots, so this screen has to stay
    // loaded while it is shown.
    s_.OpenForm("ParmAux");
}

}  // namespace pellmar
