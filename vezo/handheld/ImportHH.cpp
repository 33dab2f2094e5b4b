// The import file check list: layout, the list of the exchange folder's returned files,
// suspending, unsuspending, and the noted changes of round and date written as new names.
#include "vezo/handheld/ImportHH.h"

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "shared/records/Config.h"
#include "shared/records/DateEntry.h"
#include "shared/records/HandheldFiles.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;

namespace {

// Lists the returned files of the exchange folder and renames them to suspend them, bring them
// back, or correct their round and date. The row text is the working data: ListLine lays it out in
// 50 fixed characters, files_ maps that text to the file name, and the handlers cut round, date
// and status from it by position. Command1_Click only notes a change by adding 24 characters to
// the row. Command5_Click later turns the noted rows into renames and closes the form. A change to
// any column width must therefore be made in all these places together.
const char* kDays[] = {"Sunday   ", "Monday   ", "Tuesday  ", "Wednesday",
                       "Thursday ", "Friday   ", "Saturday "};

// Both outcomes are nine characters wide, which keeps the columns after the day in place; Sunday
// is day 1.
std::string DayName(const std::string& ymd) {
    int d = shared::DayOfWeek(ymd);
    return d >= 1 && d <= 7 ? kDays[d - 1] : std::string(9, ' ');
}

// Each label is ten characters wide, blanks included, because later columns are read by position.
std::string KindLabel(char kind) {
    switch (kind) {
        case 'S':
            return " Sales    ";
        case 'P':
            return " Payments ";
        case 'R':
            return " Returns  ";
        case 'C':
            return " Credits  ";
        case 'E':
            return " Damaged  ";
        case 'O':
            return " Loaded   ";
        case 'Q':
            return " Purch Cr ";
        case 'K':
            return " Stock    ";
        case 'Z':
            return " Order No ";
        default:
            return std::string(10, ' ');  // a kind of no label of its own
    }
}

}  // namespace

// Builds the controls and ties them to their handlers; the list itself is filled in Form_Load.
ImportHH::ImportHH(State& s) : Form(s.core.Rt, "ImportHH"), s_(s) {
    setCaption("Import File Check List");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    Move(0, 0, 9360, 6840);
    Label1[4].setCaption("Round");
    Label1[4].Move(240, 120, 600, 255);
    Label1[3].setCaption("Len");
    Label1[3].setToolTipText(
        "If the length is less than 30 then the file has no information to be imported.");
    Label1[3].Move(4080, 120, 420, 255);
    Label1[0].setCaption(" Exists ");
    Label1[0].setToolTipText(
        "If there is XXX in the column it means that that information has "
        "been previously imported for the Round and Date.");
    Label1[0].setVisible(false);
    Label1[0].Move(3360, 120, 720, 255);
    Label1[5].setCaption("Change to..   Rnd  Date ");
    Label1[5].Move(4680, 120, 2400, 255);
    // The list sorts itself, so a row's index is no lasting key; files are found by row text
    // instead.
    List1.setSorted(true);
    List1.setFontName("Courier New");
    List1.Move(240, 420, 8880, 3900);
    Label2.Move(240, 4440, 8880, 255);
    Label1[2].setCaption("Change to   Round    Date");
    Label1[2].Move(240, 4800, 2400, 255);
    Text1[0].setMaxLength(2);
    Text1[0].Move(1080, 5100, 495, 315);
    Text1[1].setMaxLength(10);
    Text1[1].Move(1680, 5100, 1215, 315);
    Label1[7].setCaption("  for  " + shared::Trim(s_.cfg.Config1.FirmName()));
    Label1[7].Move(3120, 4800, 6000, 255);
    struct B {
        CommandButton* b;
        const char* caption;
        const char* tip;
        int left, width;
    } buttons[] = {
        {&Command3, "&Suspend ",
         "This will indicate that you wish to keep the file but not import it", 3120, 1095},
        {&Command4, "&Unsuspend", "", 4320, 1095},
        {&Command1, "&Change", "This will note  that you wish to change the listbox item.", 5520,
         1095},
    };
    for (auto& b : buttons) {
        b.b->setCaption(b.caption);
        if (*b.tip) b.b->setToolTipText(b.tip);
        b.b->Move(b.left, 5100, b.width, 375);
    }
    Command5.setCaption("&Record Changes   Proceed");
    Command5.setToolTipText(
        "This will record or write the changes you have made in the listbox "
        "and go to the next Import screen.");
    Command5.Move(240, 5760, 2895, 495);
    Command2.setCaption("E&xit");
    Command2.setToolTipText("Exit without changing anything");
    Command2.Move(6840, 5760, 1095, 495);
    Command6.setCaption("&Help");
    Command6.Move(8040, 5760, 1095, 495);

    List1.Click = [this] { List1_Click(); };
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus, [this](int i) { Text1_LostFocus(i); });
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    // "exit" in CustRec marks leaving without proceeding. Form_Load clears it and Command5_Click
    // leaves it alone, so the two ways out can be told apart.
    Command2.Click = [this] {
        s_.CustRec = "exit";
        Unload();
    };
    Command6.Click = [this] {
        CommonDialog1.setHelpFile("\\vidi32\\handheld.hlp");
        CommonDialog1.setHelpCommand(cdlHelpContents);
        CommonDialog1.ShowHelp();
    };
}

void ImportHH::Form_Load() {
    s_.CustRec.clear();
    // The configuration is read again here, so the firm name set in the constructor is refreshed
    // from it.
    shared::ReadConfig(s_.core.DataDir, s_.cfg.Config1, s_.cfg.Config2, s_.cfg.Config3);
    Label1[7].setCaption("  for  " + shared::Trim(s_.cfg.Config1.FirmName()));
    // GetList reads the folder through xferDir_, so this must be set first.
    xferDir_ = shared::XferDir();
    GetList();
}

// Lays out a row, counted from 0: status 0-1, round 2-3, letter form 4-9, date 10-19, kind 20-29,
// day 30-40, the XXX mark 41-43, length 44-49. A name that cannot be decoded gives an empty line,
// which GetList skips.
std::string ImportHH::ListLine(const std::string& name, const std::string& length, bool exists) {
    auto h = shared::DecodeHhName(name, shared::YearPivot::CheckList);
    if (!h) return "";
    std::string line = os::foldCase(name.substr(9)) == "sus" ? "S " : "  ";
    line += shared::PadLeft(std::to_string(h->truck), 2);
    // Both forms are six characters; the "(" at position 5 is what later tells the letter form
    // from the other.
    line += h->letterForm ? std::string(" (") + h->truckChar + ")  " : std::string(6, ' ');
    line += shared::YmdToDmy(h->date);
    line += KindLabel(h->kind);
    line += " " + DayName(h->date) + " ";
    line += exists ? "XXX" : "   ";
    line += shared::PadLeft(length, 6);
    return line;
}

// Rebuilds rows and map from the folder, so changes noted but not yet recorded go with the old
// rows.
void ImportHH::GetList() {
    std::vector<std::string> names;
    bool tooMany = false;
    auto take = [&](const std::string& name) {
        // The limit covers both extensions together, and the message appears once however many
        // names are over it.
        if (names.size() >= 198) {
            if (!tooMany) MsgBox("Too Many Files");
            tooMany = true;
            return;
        }
        names.push_back(name);
    };
    for (const auto& n : os::listFiles(xferDir_, "*.odb")) {
        // The cast to unsigned char is needed because toupper is undefined for negative values.
        // Names starting with D or X are dropped before they count towards the limit.
        char k = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
        if (k != 'D' && k != 'X') take(n);
    }
    for (const auto& n : os::listFiles(xferDir_, "*.sus")) take(n);
    List1.Clear();
    files_.clear();
    bool anyExists = false;
    for (const auto& n : names) {
        // Only names of the returned files' pattern are listed (none reaches outside the folder).
        if (n.size() != 12 || !shared::IsHhName(n, n.substr(8))) continue;
        char k = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
        if (k == 'H' || k == 'D') continue;
        // An .old file of the same base name is what puts XXX in the row; the column heading shows
        // only when some row has it.
        bool exists = os::exists(xferDir_ + n.substr(0, 8) + ".old");
        std::string length;
        try {
            length =
                std::to_string(os::File(os::resolve(xferDir_ + n), os::File::Mode::Read).size());
        } catch (const os::Error&) {
            // A file that cannot be opened for its size is left out of the list, and the rest
            // still load.
            continue;
        }
        std::string line = ListLine(n, length, exists);
        if (line.empty()) continue;
        anyExists = anyExists || exists;
        // The key must be exactly the text added to the list, or PickedFile would not find the
        // file again.
        files_[line] = n;
        List1.AddItem(line);
    }
    Label1[0].setVisible(anyExists);
}

// Only the first 50 characters are looked up, so a row with a noted change still finds its file.
// Empty means no row is picked or none matches.
std::string ImportHH::PickedFile() const {
    if (List1.ListIndex() < 0) return "";
    auto it = files_.find(List1.List(List1.ListIndex()).substr(0, 50));
    return it == files_.end() ? "" : it->second;
}

void ImportHH::List1_Click() {
    if (List1.ListIndex() < 0) return;
    const std::string line = List1.List(List1.ListIndex());
    Label2.setCaption(line);
    // The boxes get the file's present round and date, even when the row already has a change
    // noted.
    Text1[0].setText(line.substr(2, 2));
    Text1[1].setText(line.substr(10, 10));
    Text1[0].SetFocus();
}

void ImportHH::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    if (Index == 0) {
        EnterMovesTo(KeyAscii, Text1[1]);
    } else {
        // Clearing the key uses up the Enter, which in the date box works as the Change button.
        KeyAscii = 0;
        Command1_Click();
    }
}

// Only the round is tidied on leaving; the date is checked when the change is noted.
void ImportHH::Text1_LostFocus(int Index) {
    if (Index == 0) Text1[0].setText(shared::IntZeroPad(Text1[0].Text(), 2));
}

// Notes a new round and date on the row; no file is touched until Command5_Click.
void ImportHH::Command1_Click() {
    const int i = List1.ListIndex();
    if (i < 0) return;
    // The boxes as leaving them would leave them (the key may have come from either).
    Text1[0].setText(shared::IntZeroPad(Text1[0].Text(), 2));
    Text1[1].setText(shared::CheckDate(s_.core, Text1[1].Text()));
    const std::string date = Text1[1].Text();
    // Cutting to 50 removes an earlier note, so changing a row twice keeps only the last change.
    const std::string line = List1.List(i).substr(0, 50);
    if (shared::Trim(date).empty()) {
        MsgBox("Please enter the new date!  The change is not noted.");
        return;
    }
    const int round = shared::ToInt(Text1[0].Text());
    const bool letterForm = line[5] == '(';
    // The limit depends on the name's form, which stays as it is: the letter form has one
    // character for the round, the other allows up to 99.
    if (letterForm ? (round < 1 || round > 36) : round > 99) {
        MsgBox(
            "A file named by one round character takes rounds 1 to 36 only!  The change is "
            "not noted.");
        return;
    }
    // Adds blank, round, blank, date, blank and day, such as " 07 05/02/2024 Monday   ": 1 + 2 + 1
    // + 10 + 1 + 9 = 24, making 74 in all.
    std::string changed =
        line + " " + Text1[0].Text() + " " + date + " " + DayName(shared::DmyToYmd(date));
    // The row is removed and added again so that the sorted list places it by its new text.
    List1.RemoveItem(i);
    List1.AddItem(changed);
    List1.SetFocus();
}

void ImportHH::Command3_Click() {
    const std::string name = PickedFile();
    if (name.empty() || List1.List(List1.ListIndex()).substr(0, 2) == "S ") return;
    // Nine characters keep the base name and the dot, so only the extension changes. A false
    // result is taken as the target already existing, and the list is read again either way.
    if (!os::renameNew(xferDir_ + name, xferDir_ + name.substr(0, 9) + "SUS"))
        MsgBox("Suspended File already exists on this date!");
    GetList();
}

void ImportHH::Command4_Click() {
    const std::string name = PickedFile();
    // The reverse of Command3_Click: only rows marked "S " qualify.
    if (name.empty() || List1.List(List1.ListIndex()).substr(0, 2) != "S ") return;
    if (!os::renameNew(xferDir_ + name, xferDir_ + name.substr(0, 9) + "odb"))
        MsgBox("Non imported File already exists for this date!");
    GetList();
}

void ImportHH::Command5_Click() {
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string line = List1.List(i);
        // Fewer than 74 characters means no change was noted. Suspended rows keep their names even
        // with one.
        if (line.size() < 74 || line.substr(0, 2) == "S ") continue;
        auto it = files_.find(line.substr(0, 50));
        if (it == files_.end()) continue;
        const std::string& name = it->second;
        const std::string round = line.substr(51, 2), date = line.substr(54, 10);
        // The row pads the round with a blank and the box with a zero, so " 7" and "07" must be
        // compared as numbers. A note equal to the present values causes no rename.
        if (shared::ToInt(round) == shared::ToInt(line.substr(2, 2)) && date == line.substr(10, 10))
            continue;
        const std::string ymd = shared::DmyToYmd(date);
        // The new name keeps the form of the old one, read from the "(" position.
        const bool monthLetter = line[5] != '(';
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        const std::string to = shared::HhFileName(kind, shared::ToInt(round), ymd, monthLetter);
        // Renames run in list order, so a name still held by a later row's file counts as taken. A
        // refused rename is reported and the loop goes on.
        if (!os::renameNew(xferDir_ + name, xferDir_ + to))
            MsgBox("A " + line.substr(21, 10) + " file exists for " + date + "!\r" +
                   "Suspend the file for " + line.substr(10, 10) +
                   " Import files and then "
                   "Unsuspend " +
                   date + " ..Change date and Import Again.");
    }
    // The form closes even when some renames were refused; those files keep their old names.
    Unload();
}

}  // namespace vezo
