// The auxiliary program's menu.
#include "pellmar/core/SuppMenu.h"

#include <algorithm>

#include "pellmar/core/State.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Config.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

using forms::CommandButton;

// One button of the menu: where it stands, its caption, colour and font size (Arial, bold).
struct ButtonSpec {
    // A reference, not a copy: Place changes the form's own button, so the button must outlive the
    // spec. The specs live only while the constructor runs.
    CommandButton& b;
    const char* caption;
    int left, top, width, height;
    forms::Color color;
    // Rows that name no size get 9 points in bold. The fields are filled by position, so a row
    // that turns bold off must also give its size, as "&Help" and "E&xit" do.
    double fontSize = 9;
    bool bold = true;
};

void Place(const ButtonSpec& spec) {
    spec.b.Move(spec.left, spec.top, spec.width, spec.height);
    spec.b.setCaption(spec.caption);
    spec.b.setStyle(1);
    spec.b.setBackColor(spec.color);
    spec.b.setFontName("Arial");
    spec.b.setFontSize(spec.fontSize);
    spec.b.setFontBold(spec.bold);
}

// The forms the three groups open, by index.
constexpr const char* kCommand1Forms[] = {"CCrCont",     "CredCtrlR", "Export",
                                          "ApplyPIR",    "DirectDeb", "OrderNum",
                                          "AutoSuspend", "",          "ImportPrelim"};
// The position of a name is the button's index in Command10, so the order must follow the buttons.
// Command10_Click refuses an index whose name is empty.
constexpr const char* kCommand10Forms[] = {"DayStock", "ProdSales", "",        "ComplaintRep",
                                           "DateAdd",  "MissProd",  "DropSeq", "ProdPickLst"};
// Holds indexes 0 to 2 only; Command15_Click tests the range before it reads a name.
constexpr const char* kCommand15Forms[] = {"NFLtran", "WCBtran", "ParmalatT"};

// Closes every table and every numbered file.
void CloseEverything(State& s) {
    shared::CloseTables(s.core);
    s.core.Files.closeAll();
}

}  // namespace

std::string DirectDebitMessage() {
    // The first piece is made a std::string so that + joins text instead of working on pointers;
    // each '\r' starts a new line of the message.
    return std::string("Direct Debit option is not activated!") + '\r' +
           "Activate from Configure Page 2 in Supervisor and then enter Company Bank "
           "information." +
           '\r' +
           "Then enter each Customer's bank information from the Customer Credit Control "
           "screen of this menu.";
}

SuppMenu::SuppMenu(State& s) : Form(s.core.Rt, "SuppMenu"), s_(s) {
    setCaption(std::string(kMenuTitle) + "  ");
    Move(0, 0, 8355, 7980);
    setBorderStyle(forms::vbFixedSingle);
    setMaxButton(false);
    // The form gets a key before the button that has the focus, so F1 reaches Form_KeyDown
    // wherever the focus stands.
    setKeyPreview(true);
    forms::StdFont font;
    font.Name = "Arial";
    font.Size = 9.75;
    setFont(font);

    // The panel behind the six rows, the firm and version at the top, the user at the bottom
    // and the box of "&Help" and "E&xit". The bottom row stands where the window's inside ends.
    Label1[1].Move(240, 480, 7980, 6135);
    Label1[1].setBorderStyle(1);
    Label1[1].setBackColor(kLightGrey);
    // Index 1 is the box at the left and takes the firm's name; index 0 is the box at the right
    // and takes the version. Form_Load fills both.
    Label3[1].Move(360, 60, 3975, 375);
    Label3[0].Move(5160, 60, 3015, 375);
    for (int i = 0; i <= 1; ++i) {
        Label3[i].setBorderStyle(1);
        Label3[i].setAlignment(forms::vbCenter);
        Label3[i].setFontName("Arial");
        Label3[i].setFontSize(9.75);
        Label3[i].setFontBold(true);
    }
    Label3[1].setBackColor(kLightGreen);
    Label3[0].setBackColor(kPeach);
    Label2.Move(360, 6960, 4920, 375);
    Label2.setBorderStyle(1);
    Label2.setBackColor(kDarkBlue);
    Label2.setForeColor(forms::vbWhite);
    Label2.setFontName("Arial");
    Label2.setFontSize(9.75);
    Label2.setFontBold(true);
    Label1[0].Move(5640, 6780, 2580, 735);
    Label1[0].setBorderStyle(1);

    // A click is handled by the control and its index, not by its row in this table, so rows can
    // be moved without changing what a button opens. The rows follow the screen, which is why the
    // indexes of one group lie scattered.
    const ButtonSpec buttons[] = {
        {Command1[0], "&Customer Credit Control", 360, 600, 1095, 855, kLightBlue},
        {Command1[1], "C&ustomer Credit Report", 1560, 600, 1095, 855, kTeal, 9.75},
        {Command3, "C&ool Room Report", 3000, 600, 1095, 855, kLightBlue},
        {Command10[0], "&Stock Required", 4200, 600, 1095, 855, kTeal},
        {Command10[1], "&Product Sales", 5520, 600, 1215, 855, kLightBlue},
        {Command10[2], "&Handheld RAREZ", 6960, 600, 1215, 855, kTeal},
        {Command6, "&Driver Details", 360, 1560, 1095, 855, kLightBlue},
        {Command7, "Dr&iver Reports", 1560, 1560, 1095, 855, kTeal, 9.75},
        {Command11, "Pr&eliminary Sales", 3360, 1560, 1575, 855, kLightBlue},
        {Command10[5], "&Missing Product Sales", 5520, 1560, 1215, 855, kLightBlue},
        {Command10[3], "&Complaint Report", 6960, 1560, 1215, 855, kTeal},
        {Command4, "&Accounts Summary Graphs", 360, 2520, 1095, 855, kLightBlue},
        {Command5, "&Litreage Graphs", 1560, 2520, 1095, 855, kTeal, 9.75},
        {Command1[8], "Inport Preliminary Sales", 3360, 2520, 1575, 855, kGreyButton, 9.75},
        {Command13, "Ad&justments Report", 5520, 2520, 1215, 855, kLightBlue},
        {Command10[4], "&Date Added Report", 6960, 2520, 1215, 855, kTeal},
        {Command8, "&PC to Mainframe", 360, 3600, 1095, 975, kLightBlue},
        {Command14, "Import Payment rejection file", 1560, 3600, 1335, 975, kTeal, 8.25},
        {Command15[0], "&NFL Transfers", 3000, 3600, 1095, 975, kLightBlue},
        {Command1[2], "&Export Customer Data", 4200, 3600, 1095, 975, kTeal},
        {Command1[4], "&Direct Debit Operation", 5520, 3600, 1215, 975, kLightBlue},
        {Command1[6], "Auto Suspend Operations", 6960, 3600, 1215, 975, kTeal},
        {Command1[7], "&Conditional Discounts", 360, 4680, 1095, 855, kLightBlue},
        {Command16, "Margin / Shared Discount", 1560, 4680, 1095, 855, kTeal, 9.75},
        {Command15[1], "&WCB Transfers", 3000, 4680, 1095, 855, kLightGreen},
        {Command17, "Email PDF Invoices", 4200, 4680, 1095, 855, kLightBlue, 9.75},
        {Command10[6], "Drop Sequence Bulk Adjust", 6120, 4680, 1695, 855, kLightBlue},
        {Command1[5], "&Order # Linked Sales", 360, 5640, 1095, 855, kLightBlue},
        {Command1[3], "Appl&y   Penalty Interest", 1560, 5640, 1095, 855, kTeal},
        {Command15[2], "&Parmalat Transfers", 3000, 5640, 1095, 855, kPink},
        {Command12, "&Alternate Invoice", 4200, 5640, 1095, 855, kTeal},
        {Command10[7], "Product Pick List Bulk Adjust", 6120, 5640, 1695, 855, kTeal},
        {Command9, "&Help", 5760, 6840, 735, 615, kLightCyan, 9.75, false},
        {Command2, "E&xit", 7080, 6840, 975, 615, kLightGreen, 9.75, false},
    };
    for (const ButtonSpec& b : buttons) Place(b);
    Command10[2].setToolTipText("Reports history of Delivery entries on a handheld");
    Command1[8].setToolTipText("Will send Prelim Sales to Sales");
    Command10[4].setToolTipText("Report of Customers added by Time and customer type");
    Command15[1].setToolTipText("Interface to produce XML files for transfer to WCB");
    // Disabled in the design: the three without a function, and the options' buttons until the
    // menu loads.
    for (CommandButton* b : {&Command10[2], &Command5, &Command1[7], &Command1[6], &Command15[0],
                             &Command15[1], &Command15[2]})
        b->setEnabled(false);

    // The three groups share one handler each, which gets the index of the button clicked and uses
    // it to find the form's name; the buttons below have a handler of their own.
    Command1.on(&CommandButton::Click, [this](int Index) { Command1_Click(Index); });
    Command10.on(&CommandButton::Click, [this](int Index) { Command10_Click(Index); });
    Command15.on(&CommandButton::Click, [this](int Index) { Command15_Click(Index); });
    Command3.Click = [this] { Command3_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command13.Click = [this] { Command13_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command14.Click = [this] { Command14_Click(); };
    Command16.Click = [this] { Command16_Click(); };
    Command17.Click = [this] { Command17_Click(); };
    Command12.Click = [this] { Command12_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

// Sets the options' buttons from the configuration on each load, replacing the state the
// constructor gave them. Direct debit is not among them: its button stays enabled, and
// Command1_Click tests the option and explains what is missing.
void SuppMenu::Form_Load() {
    s_.FormActive = 0;
    const auto& cfg = s_.cfg;
    // The options are texts: only "1" turns one on, and a blank or any other value counts as off.
    Command15[0].setEnabled(cfg.Config2.NflOn() == "1");
    Command15[1].setEnabled(cfg.Config3.WcbOn() == "1");
    Command15[2].setEnabled(cfg.Config3.ParmalatOn() == "1");
    // Without the option this button disappears, where the others are only greyed.
    Command1[5].setVisible(cfg.Config1.OrderNoLink() == "1");
    Command1[6].setEnabled(cfg.Config3.StopOverLimit() == "1");
    Label2.setCaption(" User " + s_.UserName);
    ReadPrinterFile();
    Label3[0].setCaption(kVersion);
    Label3[1].setCaption(s_.FirmName);
}

// The second line of "printer.cfg", trimmed, is the report printer; the first is passed over.
void SuppMenu::ReadPrinterFile() {
    const std::string path = os::resolve(s_.PrinterCfg);
    // Without the file, the printer and its position keep the values they had.
    if (!os::exists(path)) return;
    // A table of its own, so file number 1 below is separate from the numbers in use in
    // s_.core.Files.
    os::FileTable files;
    std::string first, second;
    try {
        files.open(1, path, os::OpenFor::Input, os::Holds::Settings);
        // Both lines must be read before anything is set: a file of one line leaves the former
        // printer in place.
        if (!files.lineInput(1, first) || !files.lineInput(1, second)) return;
    } catch (const os::Error&) {
        // A file that cannot be opened or read is treated like a missing one, so the menu still
        // loads.
        return;
    }
    s_.cfg.Config1.SetReportPrinter(shared::Trim(second));
    // The positions are read from the file separately. When none are found the stored position is
    // emptied, so one from an earlier load does not stay with a new printer name.
    const auto positions = shared::ReadPrinterPositions(s_.PrinterCfg);
    s_.cfg.ReportPrinterPos = positions ? positions->report : std::nullopt;
}

void SuppMenu::Form_KeyDown(int& KeyCode, int) {
    // The menu is not unloaded first, unlike with the buttons that open a form.
    if (KeyCode == forms::vbKeyF1) s_.OpenForm("CustSrch");
}

// Closing the window unloads the menu (Main shows it again), except while a task runs.
void SuppMenu::Form_QueryUnload(int& Cancel, int) {
    // A nonzero Cancel keeps the window open; any value of Busy but 0 counts as a running task.
    if (s_.Busy != 0) Cancel = 1;
}

bool SuppMenu::Present(const char* file) const {
    // Looked up anew on each call, so a table added or removed while the menu is open counts at
    // the next click.
    return os::exists(os::resolve(s_.core.DataDir, file));
}

void SuppMenu::OpenAtLevel(const char* form, int level) {
    // Lower numbers carry more rights: with level 2, users of levels 1 and 2 go on, while a user
    // of level 3 returns here before Unload.
    if (s_.UserLevel > level) return;
    Unload();
    s_.OpenForm(form);
}

// The credit, export, order-number and import functions: refused while a task runs; the menu
// closes first, so a refused gate shows the menu anew.
void SuppMenu::Command1_Click(int Index) {
    if (s_.Busy != 0) return;
    Unload();
    // Worked out once for the cases below; a user of level 3 gets false and is turned away after
    // the menu has closed.
    const bool level2 = s_.UserLevel <= 2;
    switch (Index) {
        case 0:  // shows card details in full: the level of the credit report beside it
        case 1:
        case 2:
        case 3:
        case 6:
        case 8:
            if (!level2) return;
            break;
        case 4:
            if (!level2) return;
            // The level is tested first, so only a user who may run direct debit sees the message.
            // It appears after the menu has been unloaded, and no form is opened.
            if (s_.cfg.Config2.DirectDebitOn() != "1") {
                MsgBox(DirectDebitMessage(), forms::vbOKOnly);
                return;
            }
            break;
        case 5:
            // The option is tested again here although Form_Load hides the button without it, and
            // the table must be there as well.
            if (s_.cfg.Config1.OrderNoLink() != "1" || !Present("ordernum.dbf")) return;
            break;
        default:
            // Index 7 ends here, as does any index without a case, so the array below is read only
            // for 0 to 6 and 8.
            return;
    }
    s_.OpenForm(kCommand1Forms[Index]);
}

// The stock and report functions of level 2: the menu stays open for a higher level; a missing
// table shows the menu anew.
void SuppMenu::Command10_Click(int Index) {
    // Stands before Unload, so a refused level leaves the menu open; the tests after Unload return
    // with it closed.
    if (s_.UserLevel > 2) return;
    Unload();
    if (Index == 3 && !Present("complain.dbf")) return;
    if (Index == 4 && !Present("DateAdd.dbf")) return;
    // The range comes first because || stops at the first true test: an index of 8 returns without
    // reading past the eight names.
    if (Index < 0 || Index > 7 || *kCommand10Forms[Index] == '\0') return;
    s_.OpenForm(kCommand10Forms[Index]);
}

// The processors' transfers, for levels 1 to 3.
void SuppMenu::Command15_Click(int Index) {
    if (s_.UserLevel > 3) return;
    if (Index == 0 && s_.cfg.Config2.NflOn() != "1") return;
    if (Index < 0 || Index > 2) return;
    // Comes after all the tests, so each refusal in this handler leaves the menu open.
    Unload();
    s_.OpenForm(kCommand15Forms[Index]);
}

void SuppMenu::Command3_Click() {
    // Tested before Unload, so the message appears over the open menu and the user can pick
    // something else.
    if (!Present("leftover.dbf")) {
        MsgBox("Leftover.dbf file is not present!)", forms::vbOKOnly);
        return;
    }
    Unload();
    s_.OpenForm("CoolRoom");
}

void SuppMenu::Command6_Click() {
    OpenAtLevel("Driver", 2);
}
void SuppMenu::Command7_Click() {
    OpenAtLevel("DrivRep", 2);
}

void SuppMenu::Command11_Click() {
    if (!Present("prelim.dbf")) {
        MsgBox("The Preliminary Sales file is not present!", forms::vbOKOnly);
        return;
    }
    // Reached only when the table is present; as with the cool room report, a missing one leaves
    // the menu open behind its message.
    Unload();
    s_.OpenForm("Prelim");
}

void SuppMenu::Command4_Click() {
    // OpenAtLevel does not look at Busy, so the test has to be made here.
    if (s_.Busy != 0) return;
    OpenAtLevel("AsumGrph", 2);
}

// The adjustments, margin and e-mailed invoice reports and the processor and rejection files
// are kept to the levels of their neighbours on the menu.
void SuppMenu::Command13_Click() {
    OpenAtLevel("AdjRep", 2);
}
void SuppMenu::Command8_Click() {
    // Level 3 admits one level more than the 2 used by the other callers of OpenAtLevel.
    OpenAtLevel("PCtoMF", 3);
}
void SuppMenu::Command14_Click() {
    OpenAtLevel("ImportCO", 2);
}
void SuppMenu::Command16_Click() {
    OpenAtLevel("MarginRep", 2);
}

void SuppMenu::Command17_Click() {
    // A missing table ends the click without a message and with the menu still open; the level is
    // tested only after that.
    if (!Present("custdet.dbf")) return;
    OpenAtLevel("PDFinvoice", 2);
}

void SuppMenu::Command12_Click() {
    OpenAtLevel("AltInvoice", 2);
}

void SuppMenu::Command2_Click() {
    // Nothing is closed while a task runs, since CloseEverything would take the tables and files
    // from under it.
    if (s_.Busy != 0) return;
    Unload();
    CloseEverything(s_);
    // Set last, so whatever reads Ended finds the menu unloaded and the tables and numbered files
    // already closed.
    s_.Ended = true;
}

}  // namespace pellmar
