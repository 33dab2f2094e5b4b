// The customer data export form and its file.
#include "pellmar/credit/Export.h"

#include <set>

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustTypes.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

namespace {

// Writes a text file of chosen customer fields, one line per customer under a heading line.
// Form_Load opens the tables, fills the lists and puts back the kept drive and folder.
// Command1_Click then reads the controls, walks the customer table and writes each customer that
// gets through its own filters and Passes. The customer under test stands in s_.CustRec, because
// the creditor lookup in Passes puts its record in c.RecStr. Busy is raised during a run and holds
// off a second run and the closing of the form, since Form_Unload closes the tables being read.
constexpr int kCustSlot = 1;
constexpr int kCrSlot = 2;
constexpr int kSettingsRec = 17;
constexpr int kScheduleFile = 1;
constexpr const char* kDefaultFolder = "c:\\vidi32\\data\\";
constexpr const char* kFallbackFolder = "c:\\vidi32\\";

// The field list: the name in 12 characters, the width in the last 3; and where the value
// stands in the customer record (column 0: the amount).
struct Field {
    const char* entry;
    int col;
    // Width of the value in the customer record, which can differ from the output width at the end
    // of entry: Code takes 4 characters in the record but 6 in a fixed-length line.
    int width;
};
// List2 is filled in this order and Command1_Click uses a List2 index directly as an index here,
// so List2 must stay unsorted and hold these entries alone.
constexpr Field kFields[7] = {
    {"Code           6 ", 2, 4},    {"Name          25 ", 6, 25},   {"P. Address 1  25 ", 148, 25},
    {"P. Address 2  25 ", 173, 25}, {"P. Address 3  25 ", 198, 25}, {"Telephone     14 ", 223, 14},
    {"Amount        10 ", 0, 10},
};

int FieldWidth(const std::string& entry) {
    // The last three characters of the Name entry are "25 ", which gives 25. An entry shorter than
    // three characters would make the start position wrap round and substr throw.
    return shared::ToInt(entry.substr(entry.size() - 3));
}

}  // namespace

Export::Export(State& s) : Form(s.core.Rt, "Export"), s_(s) {
    setCaption("Export Customer Data");
    Move(0, 0, 11280, 7920);
    setBorderStyle(vbFixedSingle);
    // The form must see keys before the control that has the focus, or F1 would not reach
    // Form_KeyDown from inside a list or text box.
    setKeyPreview(true);

    Frame1.setCaption("Restriction");
    Frame1.Move(120, 120, 5415, 2175);
    const char* restrictions[5] = {
        "Customers with Balance at                  days", "Customers at or over Credit Limit",
        "Highlighted Customers in Selection list", "No Restriction  (All customers)",
        "Penalty Interest Rate Customers"};
    for (int i = 0; i < 5; ++i) {
        Option1[i].setCaption(restrictions[i]);
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120, 300 + i * 360, 5055, 315);
    }
    Combo3.setStyle(vbComboDropDownList);
    Combo3.setContainer(&Frame1);
    Combo3.Move(2220, 270, 645, 315);  // in the blanks of the first option's caption
    Check1[0].setCaption("Exclude Contract Customers");
    Check1[0].Move(120, 2400, 2655, 315);
    Check1[1].setCaption("Only Contract Customers");
    Check1[1].Move(2880, 2400, 2655, 315);
    Label1[2].setCaption("Round");
    Label1[2].Move(120, 2850, 735, 255);
    Text1[2].Move(960, 2820, 495, 315);
    Text1[2].setMaxLength(2);
    Label1[3].setCaption("Schedule");
    Label1[3].Move(1680, 2850, 855, 255);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(2580, 2820, 2955, 315);
    Label1[0].setCaption("Customer Type");
    Label1[0].Move(120, 3300, 2295, 255);
    List3.setMultiSelect(vbMultiSelectSimple);
    List3.Move(120, 3540, 5415, 1620);

    // The field entries are set out in columns with blanks, which line up only in a font of one
    // width.
    StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;
    Label1[1].setCaption("Customer selection list");
    Label1[1].Move(5760, 120, 5295, 255);
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.setFont(fixed);
    List1.Move(5760, 360, 5295, 4800);

    Frame2.Move(120, 5280, 3255, 675);
    Option2[0].setCaption("Fixed Length");
    Option2[0].setContainer(&Frame2);
    Option2[0].Move(120, 270, 1455, 315);
    Option2[1].setCaption("TAB separated");
    Option2[1].setContainer(&Frame2);
    Option2[1].Move(1620, 270, 1575, 315);
    Label1[4].setCaption("Fields (Length)");
    Label1[4].Move(3480, 5280, 2055, 255);
    List2.setMultiSelect(vbMultiSelectSimple);
    List2.setFont(fixed);
    List2.Move(3480, 5520, 2055, 1620);
    Label1[5].setCaption("Filename");
    Label1[5].Move(5760, 5310, 855, 255);
    Text1[1].Move(6720, 5280, 2295, 315);
    Drive1.Move(5760, 5700, 3255, 315);
    Dir1.Move(5760, 6060, 3255, 1080);
    Command1.setCaption("&Produce File");
    Command1.Move(9240, 5280, 1815, 495);
    Command2.setCaption("E&xit");
    Command2.Move(9240, 6480, 1815, 495);
    Text1[0].setVisible(false);

    Drive1.Change = [this] { Drive1_Change(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Export::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1, shared::OpenChecks::None);
    shared::OpenTable(c, "creditor", kCrSlot, "CODE", 2, shared::OpenChecks::None);
    Option1[0].setValue(true);
    Option2[1].setValue(true);
    Text1[1].setText("Export.doc");
    // Index i stands for i * 7 days, 0 to 63, and Command1_Click works from the index, not the
    // text. The starting index 3 is 21 days.
    for (int i = 0; i <= 9; ++i) Combo3.AddItem(" " + std::to_string(i * 7));
    Combo3.setListIndex(3);
    shared::FillCustTypes(c, -1, List3);

    // Must be the first line: it takes index 0, so the index of each line after it equals its
    // schedule number.
    Combo2.AddItem("   All Schedules");
    std::string name = "schedule.dat";
    try {
        OpenFixedFile(s_, name, kScheduleFile, 15);
        for (int n = 1; n <= 9; ++n) {
            std::string rec = c.Files.getRecord(kScheduleFile, n);
            Combo2.AddItem(" " + std::to_string(n) + " " + shared::PadRight(rec, 15));
        }
    } catch (const os::Error&) {
        c.Files.close(kScheduleFile);
        throw;  // named where the form opens, never listed without its names
    }
    c.Files.close(kScheduleFile);
    Combo2.setListIndex(0);

    // Held to both the count and the real size of the list, so a count that is too high cannot
    // read past the end.
    for (int i = 0; i < s_.CustSrchCount && i < static_cast<int>(s_.CustSrchList.size()); ++i)
        List1.AddItem(s_.CustSrchList[static_cast<std::size_t>(i)]);
    for (const Field& f : kFields) List2.AddItem(f.entry);

    std::string drive = "C:", folder = kDefaultFolder;
    try {
        const std::string rec = shared::ReadFormSettings(c, kSettingsRec);
        c.Files.close(3);
        // A colon is the sign that a drive was kept; without one the defaults stand. The split at
        // 20 characters matches what Form_Unload writes.
        if (rec.find(':') != std::string::npos) {
            drive = shared::RTrim(rec.substr(0, 20));
            folder = shared::RTrim(rec.size() > 20 ? rec.substr(20) : std::string());
        }
    } catch (const os::Error&) {
        c.Files.close(3);
        throw;  // named where the form opens, never taken for no settings
    }
    // A kept folder that is gone: the program's own folder.
    if (!os::isFolder(folder)) {
        drive = "C:";
        folder = kFallbackFolder;
    }
    // The drive goes first because Drive1_Change puts the folder list at the root of the drive,
    // which would undo a folder set earlier.
    Drive1.setDrive(drive);
    SetFolder(folder);
}

void Export::SetFolder(const std::string& path) {
    std::string p = path;
    // Turns "c:\vidi32\data\" into "c:\vidi32\data" but leaves "C:\" whole, since "C:" alone does
    // not name the root. One separator at most is dropped.
    if (p.size() > 1 && (p.back() == '\\' || p.back() == '/') && !(p.size() == 3 && p[1] == ':'))
        p.pop_back();
    Dir1.setPath(p);
}

void Export::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) Cancel = 1;
}

void Export::Form_Unload(int&) {
    shared::Core& c = s_.core;
    try {
        // 20 characters of drive and 108 of folder make a record of 128. A failed write is passed
        // over, so that the form still closes its tables and clears FormActive.
        shared::WriteFormSettings(
            c, kSettingsRec,
            shared::PadRight(Drive1.Drive(), 20) + shared::PadRight(Dir1.Path(), 108));
    } catch (const os::Error&) {
    }
    c.Files.close(3);
    s_.FormActive = 0;
    shared::CloseTables(c);
}

void Export::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode != vbKeyF1) return;
    KeyCode = 0;
    s_.OpenForm("CustSrch");
}

// Choosing a drive shows that drive's folders.
void Export::Drive1_Change() {
    SetFolder(Drive1.Drive() + "\\");
}

void Export::Command2_Click() {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        return;
    }
    Unload();
}

// Needs s_.CustRec to hold the customer. The creditor seek comes before the switch because cases 1
// and 4 read that creditor record from c.RecStr, and only when hasCredit is true.
bool Export::Passes(int restriction, double amount) {
    shared::Core& c = s_.core;
    const std::string code = shared::FieldAt(s_.CustRec, 2, 4);
    const bool hasCredit =
        c.DbHandle[kCrSlot] && shared::SeekRecord(c, code, kCrSlot, shared::EmptyKey::Seek) == 0;
    switch (restriction) {
        case 0:
            // Rounded first, so leftovers of adding doubles do not count as a balance. A negative
            // total is not zero and passes too.
            return shared::RoundCents(amount) != 0;
        case 1: {
            if (!hasCredit) return true;
            const double limit = shared::NumVal(shared::FieldAt(c.RecStr, 343, 6));
            // A limit of zero or less lets the customer through whatever the amount. With a limit
            // of 500, an amount of 500 passes and 499.99 does not.
            return limit <= 0 || !(limit > amount);
        }
        case 2:
            for (int i = 0; i < List1.ListCount(); ++i) {
                const std::string& entry = List1.List(i);
                if (List1.Selected(i) && entry.substr(0, 4) == code) return true;
                // Ends the search early, which relies on the lines being in ascending code order.
                // An unselected line for the customer itself ends it too: "B100 SMITH" is greater
                // than "B100" because it is longer.
                if (entry > code) return false;
            }
            return false;
        case 3:
            return true;
        default:
            return !hasCredit || shared::FieldAt(c.RecStr, 460, 1) == "1";
    }
}

void Export::Command1_Click() {
    shared::Core& c = s_.core;
    if (s_.Busy != 0) return;
    if (s_.UserLevel >= 3) {
        MsgBox("No Authorisation!");
        return;
    }
    std::set<int> types;
    // The first line of List3 stands for no type filter. If it is not selected and no other line
    // is either, types stays empty and the type test drops every customer it sees.
    const bool typeFilter = List3.ListCount() > 0 && !List3.Selected(0);
    if (typeFilter)
        for (int i = 1; i < List3.ListCount(); ++i)
            if (List3.Selected(i)) types.insert(shared::ToInt(List3.List(i).substr(0, 2)));
    const std::string fileName = shared::RTrim(Text1[1].Text());
    if (fileName.empty()) {
        MsgBox("Must Enter a filename!");
        return;
    }
    int restriction = 0;
    for (int i = 0; i < 5; ++i)
        if (Option1[i].Value()) restriction = i;
    const int days = std::max(0, Combo3.ListIndex());
    const bool tab = Option2[1].Value();
    std::vector<int> chosen;
    std::string heading;
    for (int i = 0; i < List2.ListCount(); ++i) {
        if (!List2.Selected(i)) continue;
        chosen.push_back(i);
        const std::string name = List2.List(i).substr(0, 12);
        // The heading takes its widths from the same entries as the data lines, which keeps the
        // columns in step. In TAB form the last field is followed by a TAB too, here and in the
        // data lines.
        heading +=
            tab ? shared::RTrim(name) + '\t' : shared::PadRight(name, FieldWidth(List2.List(i)));
    }
    if (chosen.empty()) {
        MsgBox("No fields selected!");
        return;
    }
    const int round = shared::ToInt(Text1[2].Text());
    const int schedule = std::max(0, Combo2.ListIndex());

    std::string path = Dir1.Path();
    // Dir1 gives "C:\" for a root but no trailing separator for other folders, so one is added
    // only where it is lacking.
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += "\\";
    path += fileName;
    s_.Busy = 1;
    setMousePointer(vbHourglass);
    // Opened without waiting, and only as a regular file (a pipe or a folder of the name is
    // refused).
    os::FileTable out;
    try {
        out.open(1, os::resolve(path), os::OpenFor::Output);
    } catch (const os::Error&) {
        s_.Busy = 0;
        setMousePointer(vbDefault);
        MsgBox("Cannot create " + path);
        return;
    }
    bool failed = false;
    // The first failed write sets the flag and later lines are dropped, so the walk runs to its
    // end and the user gets one message rather than one per line.
    const auto put = [&](const std::string& line) {
        if (failed) return;
        try {
            out.print(1, line);
        } catch (const os::Error&) {
            failed = true;
        }
    };
    put(heading);
    xb::Table* cust = c.DbHandle[kCustSlot];
    if (cust) shared::SelectTagOn(c, kCustSlot, 1);
    // With no customer table rc starts at 3, the loop is passed over and the file gets the heading
    // alone.
    for (int rc = cust ? xb::d4top(cust) : 3; rc == 0 && !xb::d4eof(cust);
         rc = xb::d4skip(cust, 1)) {
        s_.CustRec = shared::ReadRecord(c, kCustSlot);
        const std::string& r = s_.CustRec;
        // Customers picked by hand skip the round, type, contract and schedule tests.
        if (restriction != 2) {
            const char type = shared::FieldAt(r, 360, 1)[0];
            const std::string period = shared::FieldAt(r, 274, 1);
            if (round != 0 && shared::ToInt(shared::FieldAt(r, 31, 2)) != round) continue;
            // Subtracting 48 turns the digit into its number, so '3' is looked up as 3, and the
            // letter 'A' (65) as 17. A blank or '0' is below '1' and is dropped.
            if (typeFilter && (type < '1' || !types.count(type - 48))) continue;
            // Values of "8" and above count as contract customers. With both boxes ticked, each
            // value fails one of these two tests and no customer is left.
            if (Check1[0].Value() == vbChecked && period > "7") continue;
            if (Check1[1].Value() == vbChecked && period < "8") continue;
            if (schedule != 0 && shared::ToInt(shared::FieldAt(r, 271, 1)) != schedule) continue;
        }
        double amount = 0;
        if (restriction == 0) {
            // Nine amounts of 8 characters stand side by side from column 373. An index of 3 adds
            // numbers 4 to 9, the first at 373 + 8 * 3 = 397.
            for (int k = days + 1; k <= 9; ++k)
                amount += shared::NumVal(shared::FieldAt(r, 373 + 8 * (k - 1), 8));
        } else {
            amount = shared::NumVal(shared::FieldAt(r, 363, 10));
        }
        if (!Passes(restriction, amount)) continue;
        std::string line;
        for (int i : chosen) {
            const Field& f = kFields[i];
            // The Amount column has no place of its own in the record: it shows the figure the
            // restriction was tested on, so it is the overdue sum under restriction 0 and the
            // field at 363 otherwise.
            std::string value =
                f.col == 0 ? shared::FormatMoney(amount, 10) : shared::FieldAt(r, f.col, f.width);
            line += tab ? value + '\t' : shared::PadRight(value, FieldWidth(f.entry));
        }
        put(line);
    }
    out.close(1);
    s_.Busy = 0;
    setMousePointer(vbDefault);
    if (failed) {
        MsgBox("Cannot create " + path);
        return;
    }
    MsgBox("File created ok!");
}

}  // namespace pellmar
