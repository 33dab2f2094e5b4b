// The accounts summary graphs form: its options, the tables the period procedures read, and
// "&Do It", which writes the graph data only when an option changed since the last run.
#include "pellmar/reports/AsumGrph.h"

#include <string>

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/reports/GraphData.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustTypes.h"
#include "shared/records/Tables.h"

namespace pellmar {

namespace {

// The form's side of a run: the progress label, its message boxes, the hourglass.
class FormProgress : public GraphProgress {
  public:
    explicit FormProgress(AsumGrph& f) : f_(f) {}
    // DoEvents lets the new caption be painted and lets clicks arrive while the run goes on. That
    // is why both command buttons and Form_QueryUnload look at Busy first.
    void Show(const std::string& text) override {
        f_.ProcessMsg.setCaption(text);
        f_.DoEvents();
    }
    void Message(const std::string& text) override { f_.MsgBox(text, forms::vbOKOnly); }
    // Begin and End are a pair: a run that calls Begin must reach End, or the hourglass and the
    // progress label stay on the form.
    void Begin() override {
        f_.setMousePointer(forms::vbHourglass);
        f_.ProcessMsg.setVisible(true);
    }
    void End() override {
        f_.ProcessMsg.setVisible(false);
        f_.setMousePointer(forms::vbDefault);
    }

  private:
    // The object lives only for one call of Command1_Click, so the form outlives this reference.
    AsumGrph& f_;
};

// A null container leaves the control on the form itself. The container is set before the move
// because left and top count from its corner: Option5 at 120, 270 lies inside Frame1, which itself
// stands at 120, 1860.
void Place(forms::Control& c, forms::Control* in, int left, int top, int width, int height) {
    if (in) c.setContainer(in);
    c.Move(left, top, width, height);
}

}  // namespace

AsumGrph::AsumGrph(State& s) : Form(s.core.Rt, "AsumGrph"), s_(s) {
    setCaption("Account Summary Graphs");
    Move(0, 0, 7320, 5700);
    setBorderStyle(forms::vbFixedSingle);

    const struct {
        const char* caption;
        int left, top, width;
    } labels[] = {{"Report Type", 120, 150, 1335},     {"Customer Type", 120, 570, 1335},
                  {"From Date", 120, 990, 1335},       {"Periods", 3060, 990, 735},
                  {"From Round", 120, 1410, 1335},     {"to", 2160, 1410, 315}};
    // Covers labels 0 to 5 only; label 6, the note on cartage, wraps over two lines and is set up
    // beside its check box below.
    for (int i = 0; i < 6; ++i) {
        Label1[i].setCaption(labels[i].caption);
        Place(Label1[i], nullptr, labels[i].left, labels[i].top, labels[i].width, 255);
    }
    Combo1.setStyle(forms::vbComboDropDownList);
    Place(Combo1, nullptr, 1560, 120, 2415, 315);
    Combo3.setStyle(forms::vbComboDropDownList);
    Place(Combo3, nullptr, 1560, 540, 3615, 315);
    Text1[0].setMaxLength(10);
    Place(Text1[0], nullptr, 1560, 960, 1335, 315);
    Text1[1].setMaxLength(3);
    Place(Text1[1], nullptr, 3840, 960, 615, 315);
    for (int i = 2; i <= 3; ++i) Text1[i].setMaxLength(2);
    Text1[2].setText("1");
    Place(Text1[2], nullptr, 1560, 1380, 495, 315);
    Text1[3].setText("99");
    Place(Text1[3], nullptr, 2520, 1380, 495, 315);

    Frame1.setCaption("Period");
    Place(Frame1, nullptr, 120, 1860, 2535, 975);
    Option5.setCaption("Months");
    Place(Option5, &Frame1, 120, 270, 2175, 255);
    Option4.setCaption("Weeks");
    Place(Option4, &Frame1, 120, 600, 2175, 255);
    Frame2.setCaption(" Graph by ");
    Place(Frame2, nullptr, 2760, 1860, 2535, 1215);
    Option1.setCaption("Months/Weeks");
    Place(Option1, &Frame2, 120, 270, 2175, 255);
    Option2.setCaption("Round");
    Place(Option2, &Frame2, 120, 570, 2175, 255);
    Option3.setCaption("Customer Type");
    Place(Option3, &Frame2, 120, 870, 2175, 255);
    Option5.setValue(true);
    Option1.setValue(true);

    Check2.setCaption("Add Cartage fees (contract customers) to Nett Sales/Margin");
    Place(Check2, nullptr, 120, 3240, 6975, 255);
    Check2.setValue(forms::vbChecked);
    Check3.setCaption("Use Summary File");
    Place(Check3, nullptr, 120, 3570, 6975, 255);
    Label1[6].setCaption(
        "Separate cartage figures not available from Summary option. Cartage is included in "
        "Sales.");
    Label1[6].setWordWrap(true);
    Place(Label1[6], nullptr, 360, 3870, 6735, 495);
    Check1.setCaption("Include Suspended Customers");
    Place(Check1, nullptr, 120, 4440, 6975, 255);
    Check1.setValue(forms::vbChecked);
    Command1.setCaption("&Do It");
    Place(Command1, nullptr, 5520, 1920, 1575, 375);
    Command2.setCaption("E&xit");
    Place(Command2, nullptr, 5520, 2520, 1575, 375);
    ProcessMsg.setVisible(false);
    Place(ProcessMsg, nullptr, 120, 4800, 6975, 255);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    Text1.on(&forms::TextBox::KeyPress, [this](int Index, int& KeyAscii) {
        // Return moves from boxes 0, 1 and 2 to the next one and is swallowed. In box 3, which has
        // no box after it, the key passes through unchanged.
        if (KeyAscii != forms::vbKeyReturn || Index > 2) return;
        KeyAscii = 0;
        Text1[Index + 1].SetFocus();
    });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) {
        if (Index == 0) Text1[0].setText(CheckDate(s_, Text1[0].Text()));
    });
    // Every option but the report type changes the data the file must hold.
    const auto dirty = [this] { s_.GraphDirty = 1; };
    Text1.on(&forms::TextBox::Change, [dirty](int) { dirty(); });
    // Combo1 is left out on purpose: the graph file holds all the figures of a record, and the
    // graph window picks one by GraphSeries. A new report type therefore needs no new run.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Option1, &Option2, &Option3, &Option4, &Option5, &Check1, &Check2, &Check3, &Combo3})
        c->Click = dirty;
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

// Opens the tables at the fixed slots and tag slots listed in the header, then fills the two
// lists. The slot numbers are shared through the core's handle arrays, so changing one here means
// changing each user of that slot.
void AsumGrph::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    const auto open = [&c](const char* name, int slot, const char* tag, int tagSlot) {
        shared::OpenTable(c, name, slot, tag, tagSlot, shared::OpenChecks::None);
    };
    // Adds a second tag handle for a table that is already open, so it must follow the open of the
    // same slot. A table that did not open gets a null tag.
    const auto further = [&c](int slot, const char* tag, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            c.DbHandle[static_cast<std::size_t>(slot)]
                ? xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], tag)
                : nullptr;
    };
    open("customer", 1, "CODE", 1);
    open("product", 2, "CODE", 10);
    open("prdprice", 3, "CODE", 11);
    open("invprod", 4, "CCODE", 12);
    further(4, "INVCON", 21);
    open("cpayment", 6, "CUST", 16);
    open("credit", 8, "CUST", 18);
    further(8, "INVCON", 22);
    open("adjust", 9, "CUST", 19);
    open("weekend", 12, "CUST", 23);
    if (os::exists(c.DataDir + "summary.dbf")) open("summary", 11, "DATE", 25);
    if (s_.ContractLevel != 0) {
        open("creditor", 13, "CODE", 26);
        open("contract", 14, "GROUP", 24);
    }
    for (const char* name : kGraphFieldNames) Combo1.AddItem(name);
    Combo1.setListIndex(0);
    shared::FillCustTypes(c, 1, Combo3);
    // No customer type is chosen at first; unless the user picks one, the run gets -1 as CustType.
    Combo3.setListIndex(-1);
    s_.GraphTypeNames.fill("");
    // Entry k holds list item k - 1 and entry 0 stays empty, with at most 99 items kept. The graph
    // window labels its first bar from entry 2, which is list item 1, so the offset must stay the
    // same in both places.
    for (int k = 1; k < 100 && k - 1 < Combo3.ListCount(); ++k)
        s_.GraphTypeNames[static_cast<std::size_t>(k)] = Combo3.List(k - 1);
    // Forces the first "&Do It" after each load to write the file, whatever an earlier opening of
    // the form left behind.
    s_.GraphDirty = 1;
}

// During a run the close is refused and Busy is set to -1 as the request to stop, because
// unloading would close the tables under the run. The form has to be closed again once Busy is
// back to 0.
void AsumGrph::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy == 0) return;
    s_.Busy = -1;
    Cancel = 1;
}

void AsumGrph::Form_Unload(int&) {
    s_.FormActive = 0;
    shared::CloseTables(s_.core);
}

// Runs the data step if needed, then opens the graph window. The Busy test keeps out a second
// click that arrives through DoEvents during a run.
void AsumGrph::Command1_Click() {
    if (s_.Busy != 0) return;
    // Set ahead of the GraphDirty test, so that a change of figure alone reaches the graph window
    // without a run.
    s_.GraphSeries = Combo1.ListIndex();
    if (s_.GraphDirty) {
        GraphOptions o;
        o.FromDate = Text1[0].Text();
        o.Periods = Text1[1].Text();
        o.RoundFrom = Text1[2].Text();
        o.RoundTo = Text1[3].Text();
        o.Weeks = Option4.Value();
        // The graph window tells rounds (2) and customer types (3) apart by these same numbers
        // when it labels the bars; anything else is labelled by date.
        o.Group = Option2.Value() ? 2 : Option3.Value() ? 3 : 1;
        o.CustType = Combo3.ListIndex();
        o.AddCartage = Check2.Value() == forms::vbChecked;
        o.IncludeSuspended = Check1.Value() == forms::vbChecked;
        FormProgress ui(*this);
        if (Check3.Value() == forms::vbChecked)
            AsumRep2(s_, o, ui);
        else
            AsumRep(s_, o, ui);
        // The flag is looked at again after the run: if it is still set, the file does not match
        // the options and no graph is shown.
        if (s_.GraphDirty) return;
    }
    s_.OpenForm("AsumGraph");
}

// While a run is on, this only asks it to stop and leaves the form open; with Busy at 0 it
// unloads.
void AsumGrph::Command2_Click() {
    if (s_.Busy != 0) {
        s_.Busy = -1;
        return;
    }
    Unload();
}

}  // namespace pellmar
