// The PC-to-mainframe screen: its controls, the load (tables, kinds, contra accounts, customer
// types, settings), the kind's latest preparation date from dateprep, the date boxes, the run
// that calls the kind's file procedure, and the settings record at close.
#include "pellmar/processors/PCtoMF.h"

#include <algorithm>
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/processors/ContraAccounts.h"
#include "pellmar/processors/Hourglass.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustTypes.h"
#include "shared/postings/FormLock.h"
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
namespace dp = shared::schema::dateprep;

namespace {

// Drives a screen that picks a kind of file, a range of dates and customer filters, then hands
// over to the procedure that makes the file. Loading opens the tables and fills the lists before
// the saved settings are applied, because those hold positions in the lists. The run stores the
// dates in s_.PeriodFrom and s_.PeriodTo, works under a BusyRun and closes the screen, which saves
// the settings again. The filters, the folder clean-up and the dateprep record at the end of the
// file are helpers for those procedures.
constexpr int kSettingsRec = 5;
// Layout, counted from 0: kind at 0, contra position at 1, folder at 2 to 51, the two check boxes
// at 59 and 60, the dates at 61 and 71 (ten characters each), the two options at 81 and 82. The
// rest is written as blanks. ReadSettings and WriteSettings must agree on it.
constexpr int kSettingsLen = 128;
// The file number closed again after a failed read or write, so that it is free for the next use.
constexpr int kSettingsFile = 3;
// A tag slot of its own, since slot 2 already holds the customer table's CODE tag.
constexpr int kHeadOfficeTag = 22;

// The position is the kind: it is saved in the settings, written as TYPE in dateprep and selects
// the procedure in Command1_Click. A new order would give stored records another meaning.
const char* const kKinds[] = {"Contract Customer Info (REVID)",
                              "Contract Customer Info (National Foods)",
                              "Normal Customer Info (National Foods)"};

void Place(Control& c, int left, int top, int width, int height, Control* in = nullptr) {
    // The container comes first because the position is relative to it: Option1's 90, 150 counts
    // from the corner of Frame1.
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}

// The TYPE of a kind in dateprep: its index right-justified in two characters.
std::string KindType(int kind) {
    // Kind 1 becomes " 1", the form in which TYPE is compared and sought.
    return shared::PadLeft(std::to_string(kind), 2);
}

}  // namespace

PCtoMF::PCtoMF(State& s) : Form(s.core.Rt, "PCtoMF"), s_(s) {
    setCaption("PC to Mainframe");
    Move(0, 0, 8520, 7020);
    setBorderStyle(vbFixedSingle);

    // Number 6 is left out because it shows the preparation date, which Combo1_LostFocus fills in;
    // 9 and 10 get their long texts below.
    const std::pair<int, const char*> labels[] = {{0, "Operation"},
                                                  {1, "File Name"},
                                                  {2, "Send file to .. ( Drive and Directory)"},
                                                  {3, "Collect Data for Date From"},
                                                  {4, "to"},
                                                  {5, "Information prepared to"},
                                                  {7, "Contra Account"},
                                                  {8, "Customer Type"}};
    for (auto [i, caption] : labels) Label1[i].setCaption(caption);

    Place(Label1[0], 120, 150, 1100, 255);
    Combo1.setStyle(vbComboDropDownList);
    Place(Combo1, 1260, 120, 3840, 315);
    Place(Label1[1], 120, 570, 1100, 255);
    Text1[0].setMaxLength(20);
    Place(Text1[0], 1260, 540, 1800, 315);
    Place(Label1[2], 120, 960, 3600, 255);
    Text1[1].setMaxLength(50);
    Text1[1].setText("c:\\axfer\\");
    Place(Text1[1], 120, 1230, 4980, 315);
    Place(Label1[3], 120, 1680, 2000, 255);
    Text1[2].setMaxLength(10);
    Place(Text1[2], 2160, 1650, 1260, 315);
    Place(Label1[4], 3480, 1680, 300, 255);
    Text1[3].setMaxLength(10);
    Place(Text1[3], 3840, 1650, 1260, 315);
    Place(Label1[5], 120, 2100, 2300, 255);
    Label1[6].setBorderStyle(1);
    Place(Label1[6], 2460, 2070, 1335, 285);
    Place(Label1[7], 120, 2520, 1500, 255);
    Place(Combo2, 1260, 2490, 3840, 315);

    Check1.setCaption("Separate Sales by Round No.");
    Place(Check1, 120, 3000, 3600, 255);
    Label1[9].setCaption(
        "If there are separate deliveries for the same customer on the same day then  each "
        "delivery can be entyered  on a different round no. / Order # / Docket# ");
    Label1[9].setWordWrap(true);
    Place(Label1[9], 360, 3300, 4740, 660);
    Check2.setCaption("Check for Head Office");
    Check2.setToolTipText("Where there is a HeadOffice account for a group of Contract customers");
    Place(Check2, 120, 4080, 3600, 255);
    Label1[10].setCaption(
        "A single  contract customer may have several different delivery addresses  but only one "
        "reference with Parmalat.  A 'Head Office' contract  customer can be associated with a "
        "number of 'branch' contract customers.  ");
    Label1[10].setWordWrap(true);
    Place(Label1[10], 360, 4380, 4740, 900);

    Place(Label1[8], 5280, 150, 2400, 255);
    List2.setMultiSelect(vbMultiSelectSimple);
    Place(List2, 5280, 420, 3120, 3420);
    Place(Frame1, 5280, 3960, 3120, 840);
    Option1[0].setCaption("Include Selected Customer Types Only");
    Place(Option1[0], 90, 150, 2970, 255, &Frame1);
    Option1[1].setCaption("Exclude Selected Customer Types");
    Place(Option1[1], 90, 480, 2970, 255, &Frame1);
    // The starting choice, which stays when the settings record holds neither option.
    Option1[0].setValue(true);

    List1.setSorted(true);
    List1.setVisible(false);
    Place(List1, 5280, 5400, 2400, 300);

    Command1.setCaption("&Do It");
    Place(Command1, 120, 5880, 1215, 375);
    Command2.setCaption("E&xit");
    Place(Command2, 1470, 5880, 1215, 375);

    Combo1.KeyPress = [this](int& KeyAscii) { Combo1_KeyPress(KeyAscii); };
    Combo1.LostFocus = [this] { Combo1_LostFocus(); };
    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

std::string Ddmmyy(const std::string& ymd) {
    if (ymd.size() < 8) return shared::PadRight(ymd, 6);
    // Day, month and the last two digits of the year: 20240315 becomes 150324.
    return ymd.substr(6, 2) + ymd.substr(4, 2) + ymd.substr(2, 2);
}

int PCtoMF::ChosenContra() const {
    // Nothing chosen counts as all accounts, as ContraChosen takes 0 for no filter.
    return Combo2.ListIndex() < 0 ? 0 : static_cast<int>(Combo2.ItemData(Combo2.ListIndex()));
}

void PCtoMF::Form_Load() {
    shared::Core& c = s_.core;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        // A table that could not be opened shows as a null handle, which has to be tested before
        // use.
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    open("dateprep", 1, "DATE", 1);
    open("customer", 2, "CODE", 2);
    c.TagHandle[kHeadOfficeTag] = c.DbHandle[2] ? xb::d4tag(c.DbHandle[2], "HEADOFFICE") : nullptr;

    for (const char* k : kKinds) Combo1.AddItem(k);
    // Chosen before the settings are read, so a saved kind outside the list leaves a valid one in
    // place.
    Combo1.setListIndex(0);

    // "All Contra Accounts" first, so the list always has an entry and it is the one chosen.
    Combo2.AddItem("All Contra Accounts");
    Combo2.setItemData(0, 0);
    FillContraAccounts(s_, *this, Combo2, 2);

    try {
        // A failed read does not keep the screen from opening; with no types in the list
        // TypeChosen lets every customer pass.
        shared::FillCustTypes(c, -1, List2, kSettingsFile);
    } catch (const os::Error&) {
        c.Files.close(kSettingsFile);
    }

    // Must follow the filling of both combo boxes, as the saved positions are checked against
    // their counts.
    ReadSettings();

    if (s_.cfg.Config3.DocketNoEntry() == "1") open("docketno", 15, "CODE", 15);
    OrderNumOpen = 0;
    // The order number table is optional: its file is looked for first, and OrderNumOpen becomes 1
    // only when the table really opened.
    if (os::exists(os::resolve(c.DataDir, "ordernum.dbf"))) {
        open("ordernum", 16, "CODE", 16);
        if (c.DbHandle[16]) OrderNumOpen = 1;
    }
}

void PCtoMF::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) {
        // The close is refused during a run. Busy stays non-zero at -1, so a second request is
        // refused too and Do It remains blocked.
        s_.Busy = -1;
        Cancel = 1;
    }
}

void PCtoMF::Form_Unload(int&) {
    shared::CloseTables(s_.core);
    WriteSettings();
}

// Record 5; a record never written (blanks) keeps kind 0, the first contra entry, no folder
// and no dates.
void PCtoMF::ReadSettings() {
    std::string rec;
    try {
        rec = shared::ReadFormSettings(s_.core, kSettingsRec);
    } catch (const os::Error&) {
        s_.core.Files.close(kSettingsFile);
        throw;  // named where the form opens, never taken for no settings
    }
    // Padding a short or empty record to its full length keeps the substr calls below from
    // throwing on a start past the end.
    rec = shared::PadRight(rec, kSettingsLen);
    const int kind = shared::ToInt(rec.substr(0, 1));
    if (kind <= Combo1.ListCount() - 1) Combo1.setListIndex(kind);
    const int contra = shared::ToInt(rec.substr(1, 1));
    // The list may have become shorter since the save; a position past its end leaves nothing
    // chosen, which ChosenContra reports as 0, all accounts.
    if (contra <= Combo2.ListCount() - 1)
        Combo2.setListIndex(contra);
    else
        Combo2.setListIndex(-1);
    Text1[1].setText(shared::Trim(rec.substr(2, 50)));
    Check1.setValue(shared::ToInt(rec.substr(59, 1)) != 0 ? vbChecked : vbUnchecked);
    Check2.setValue(shared::ToInt(rec.substr(60, 1)) != 0 ? vbChecked : vbUnchecked);
    Text1[2].setText(shared::RTrim(rec.substr(61, 10)));
    Text1[3].setText(shared::RTrim(rec.substr(71, 10)));
    // The flags only switch an option on, so a blank record keeps the constructor's choice of
    // Include.
    if (shared::ToInt(rec.substr(81, 1)) != 0) Option1[0].setValue(true);
    if (shared::ToInt(rec.substr(82, 1)) != 0) Option1[1].setValue(true);
}

void PCtoMF::WriteSettings() {
    std::string rec(kSettingsLen, ' ');
    // No selection is -1, whose first character would be a minus sign; it is stored as 0 instead.
    rec.replace(0, 1, std::to_string(std::max(Combo1.ListIndex(), 0)).substr(0, 1));
    rec.replace(1, 1, std::to_string(std::max(Combo2.ListIndex(), 0)).substr(0, 1));
    // Padded to the exact width, so the replacement does not shift the fields after it.
    rec.replace(2, 50, shared::PadRight(Text1[1].Text(), 50));
    rec.replace(59, 1, Check1.Value() == vbChecked ? "1" : "0");
    rec.replace(60, 1, Check2.Value() == vbChecked ? "1" : "0");
    rec.replace(61, 10, shared::PadRight(Text1[2].Text(), 10));
    rec.replace(71, 10, shared::PadRight(Text1[3].Text(), 10));
    rec.replace(81, 1, Option1[0].Value() ? "1" : "0");
    rec.replace(82, 1, Option1[1].Value() ? "1" : "0");
    try {
        // A failed save costs only the remembered choices; the screen goes on closing.
        shared::WriteFormSettings(s_.core, kSettingsRec, rec);
    } catch (const os::Error&) {
        s_.core.Files.close(kSettingsFile);
    }
}

void PCtoMF::Combo1_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) {
        // Clearing the key keeps the box from handling Enter itself.
        KeyAscii = 0;
        Text1[0].SetFocus();
    }
}

// The kind's default file name, and its latest preparation date: the seek of TYPE + "xx" stands
// after the kind's last record in TYPE+LASTDATE order, the record before it is that last one.
void PCtoMF::Combo1_LostFocus() {
    const int kind = std::max(Combo1.ListIndex(), 0);
    // Set again whenever the box is left, so a name typed before that is replaced.
    Text1[0].setText(kind == 0 ? "ZBBV" : "NF");
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[1];
    if (!db) return;
    const std::string type = KindType(kind);
    // For kind 1 the key is " 1xx"; x sorts after the digits of a date, so it lies behind every
    // date of that kind.
    shared::SeekRecord(c, type + "xx", 1, shared::EmptyKey::Seek);
    if (xb::d4skip(db, -1) != 0) return;
    const std::string rec = shared::ReadRecord(c, 1);
    // The record found may belong to a lower kind: without records for kind 2 it can be the last
    // of kind 1, and the date is then shown blank.
    if (FieldAt(rec, dp::TYPE) == type)
        Label1[6].setCaption(shared::YmdToDmy(FieldAt(rec, dp::LASTDATE)));
    else
        Label1[6].setCaption(std::string(10, ' '));
}

void PCtoMF::Text1_GotFocus(int Index) {
    // The whole text is selected, so typing replaces it.
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

void PCtoMF::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    // Enter goes through the boxes in order, from file name to folder, first date and last date,
    // then to Do It.
    if (Index < 3)
        Text1[Index + 1].SetFocus();
    else
        Command1.SetFocus();
}

// The contract kind of National Foods covers one day: leaving a date box copies "from" to "to".
void PCtoMF::Text1_LostFocus(int Index) {
    if (Index != 2 && Index != 3) return;
    // A text that is no date comes back empty, and Command1_Click then refuses to start.
    Text1[Index].setText(CheckDate(s_, Text1[Index].Text()));
    // Also done on leaving the "to" box, so a different last date typed there does not stay.
    if (Combo1.ListIndex() == 1) Text1[3].setText(Text1[2].Text());
}

void PCtoMF::Command1_Click() {
    // Window events can arrive during a run; this keeps a second click from starting another.
    if (s_.Busy != 0) return;
    // The file carries the chosen customers' deliveries: the same level as the other transfers.
    if (s_.UserLevel > 3) {
        MsgBox("No Authorisation!");
        return;
    }
    if (shared::RTrim(Text1[2].Text()).empty() || shared::RTrim(Text1[3].Text()).empty()) {
        MsgBox("Must have Date!");
        return;
    }
    // The boxes hold day first, while the tables and RecordPrepared need yyyymmdd, which sorts by
    // date.
    s_.PeriodFrom = shared::DmyToYmd(Text1[2].Text(), shared::BlankDate::ByPosition);
    s_.PeriodTo = shared::DmyToYmd(Text1[3].Text(), shared::BlankDate::ByPosition);
    {
        // The inner block ends the run before Unload is called; while Busy is non-zero
        // Form_QueryUnload would cancel the close.
        const BusyRun run(s_, *this);
        switch (std::max(Combo1.ListIndex(), 0)) {
            case 0:
                // The head-office box chooses between two procedures for the same kind; the other
                // kinds do not look at it here.
                if (Check2.Value() == vbChecked)
                    Parmalat();
                else
                    QUF0();
                break;
            case 1:
                National();
                break;
            default:
                NatSales();
                break;
        }
    }
    Unload();
}

void PCtoMF::NormaliseOutput() {
    Text1[0].setText(shared::Trim(Text1[0].Text()));
    std::string folder = shared::Trim(Text1[1].Text());
    // The empty test must come first, since back() on an empty string is undefined. "c:\axfer"
    // becomes "c:\axfer\", and an empty folder becomes "\".
    if (folder.empty() || folder.back() != '\\') folder += "\\";
    Text1[1].setText(folder);
}

void PCtoMF::OpenFileTables(const char* salesTag) {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "creditor", 3, "CODE", 3, shared::OpenChecks::None);
    // The caller chooses the order of the sales rows by the tag. Slots 1 and 2 are already taken
    // by the tables Form_Load opened.
    shared::OpenTable(c, "invprod", 4, salesTag, 4, shared::OpenChecks::None);
    shared::OpenTable(c, "product", 5, "CODE", 5, shared::OpenChecks::None);
}

bool PCtoMF::RecordPrepared(const std::string& type) {
    shared::Core& c = s_.core;
    if (!c.DbHandle[1]) return false;
    // A save as every other: journaled under the update lock and on disk before it answers.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) return false;
    // The leading blank is the dBASE mark of a record that is not deleted. With type " 1" and
    // 20240315 the text is a blank, " 1", the date and a closing blank.
    c.RecStr = " " + type + s_.PeriodTo + " ";
    if (shared::WriteRecord(c, 1, 0) != 0) {
        // The failed write is undone before the lock is given up, so no half-made record is left.
        lock.Rollback();
        return false;
    }
    // The record counts as stored only when the release succeeds as well.
    return lock.Release() == 0;
}

bool PCtoMF::ContraChosen(const std::string& cust) const {
    const int n = ChosenContra();
    if (n <= 0) return true;
    const int acct = shared::ToInt(FieldAt(cust, cu::CONTRAACCT));
    // A customer without an account number belongs to account 1: 0 passes when 1 is chosen and
    // fails when 2 is.
    return (acct == 0 ? 1 : acct) == n;
}

bool PCtoMF::TypeChosen(const std::string& cust) const {
    // The first entry stands for all types; an empty list gives nothing to filter by.
    if (List2.ListCount() == 0 || List2.Selected(0)) return true;
    std::vector<int> chosen;
    for (int i = 1; i < List2.ListCount(); ++i)
        if (List2.Selected(i)) chosen.push_back(shared::ToInt(List2.List(i).substr(0, 2)));
    // With no type selected everyone passes, under Include as well as Exclude, so Include does not
    // give an empty file.
    if (chosen.empty()) return true;
    const std::string type = FieldAt(cust, cu::CUSTTYPE);
    // The type is one character counted from "0": "3" is 3, and the character after "9", a colon,
    // is 10. That lets one character match list numbers above 9; a blank gives -16 and matches
    // none of the digits.
    const int number = static_cast<unsigned char>(type.empty() ? ' ' : type[0]) - 48;
    const bool listed = std::find(chosen.begin(), chosen.end(), number) != chosen.end();
    // A type below "1", such as blank or "0", is never treated as listed: Include leaves such a
    // customer out, Exclude keeps it.
    if (Option1[0].Value()) return type >= "1" && listed;
    return !(type >= "1" && listed);
}

}  // namespace pellmar
