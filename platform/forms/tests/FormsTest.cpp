// The toolkit's habits that forms rely on, shown on the demo forms under the headless runtime.
#include <gtest/gtest.h>

#include "platform/forms/Headless.h"
#include "platform/forms/tests/DemoForms.h"

using namespace forms;
using demo::Demo;
using demo::Picker;

namespace {

struct FormsTest : ::testing::Test {
    Headless rt;
    Driver d{rt};
};

std::vector<std::string> since(const std::vector<std::string>& log, std::size_t from) {
    return {log.begin() + static_cast<long>(from), log.end()};
}

}  // namespace

TEST_F(FormsTest, KeyFilteringAndFocusMovesOnEnterAndUp) {
    Demo f(rt);
    d.onModal<Demo>("Demo", [&](Demo& f) {
        EXPECT_TRUE(f.Ccode.hasFocus());  // first in tab order
        d.type(f.Ccode, "a;b-1x9");       // small letters become capitals, others dropped, max 4
        EXPECT_EQ(f.Ccode.Text(), "AB1X");
        d.press(vbKeyReturn);  // taken by the box: moves on, clicks no default button
        EXPECT_TRUE(f.Text1[0].hasFocus());
        EXPECT_EQ(f.CurrentDay, 1);
        d.type(f.Text1[0], "5");
        d.press(vbKeyReturn);
        d.press(vbKeyReturn);
        EXPECT_TRUE(f.Text1[2].hasFocus());
        EXPECT_EQ(f.CurrentDay, 3);
        d.press(vbKeyUp);
        EXPECT_TRUE(f.Text1[1].hasFocus());
        d.press(vbKeyUp);
        d.press(vbKeyUp);
        EXPECT_TRUE(f.Ccode.hasFocus());
        // Getting the focus selects the code, so typing replaces it.
        d.type(f.Ccode, "7");
        EXPECT_EQ(f.Ccode.Text(), "7");
        d.press(vbKeyTab);
        EXPECT_EQ(f.Ccode.Text(), "0007");  // the LostFocus handler pads it
        d.press(vbKeyEscape);               // the cancel button; Text1(0) changed, so it asks first
        EXPECT_FALSE(f.Loaded());
    });
    d.answer(vbYes, "Forget Changes? ");
    f.Show(vbModal);
    EXPECT_FALSE(f.Loaded());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].buttons(), vbYesNo);
    EXPECT_EQ(d.messages()[0].icon(), vbQuestion);
}

TEST_F(FormsTest, BackspaceDeleteAndCaretEditTheText) {
    Demo f(rt);
    f.Show();
    d.focus(f.Text1[1]);
    d.type(f.Text1[1], "abcd");
    d.press(vbKeyLeft);
    d.press(vbKeyBack);  // removes the c
    d.press(vbKeyHome);
    d.press(vbKeyDelete);  // removes the a
    EXPECT_EQ(f.Text1[1].Text(), "bd");
    d.press(vbKeyEnd, vbShiftMask);
    EXPECT_EQ(f.Text1[1].SelText(), "bd");
    f.Unload();
}

// Setting a property from code raises the event the toolkit raised, once, and only on a change.
TEST_F(FormsTest, SettersRaiseTheirEvents) {
    Demo f(rt);
    f.Show();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;
    };
    std::vector<Case> cases = {
        {"text from code", [&] { f.Ccode.setText("12"); }, {"Ccode_Change"}},
        {"same text again", [&] { f.Ccode.setText("12"); }, {}},
        {"list index", [&] { f.Combo1.setListIndex(1); }, {"Combo1_Click"}},
        {"same list index", [&] { f.Combo1.setListIndex(1); }, {}},
        {"drop-down list text", [&] { f.Combo1.setText("Weekly"); }, {"Combo1_Click"}},
        {"drop-down list text that is no item", [&] { f.Combo1.setText("Daily"); }, {}},
        {"check value", [&] { f.Check1.setValue(vbChecked); }, {"Check1_Click"}},
        {"same check value", [&] { f.Check1.setValue(vbChecked); }, {}},
        // A user's pick moves the focus first (Ccode's LostFocus pads it), then clicks, even on
        // the item that was already current.
        {"user pick of the current item",
         [&] { d.select(f.Combo1, 0); },
         {"Ccode_LostFocus", "Ccode_Change", "Combo1_Click"}},
    };
    for (auto& c : cases) {
        std::size_t at = f.log.size();
        c.act();
        EXPECT_EQ(since(f.log, at), c.events) << c.what;
    }
    EXPECT_EQ(f.Combo1.Text(), "Weekly");
    f.Check1.setValue(vbUnchecked);
    f.Unload();
}

TEST_F(FormsTest, ClickMovesTheFocusFirstSoLostFocusRunsBeforeTheClick) {
    Demo f(rt);
    f.Show();
    d.type(f.Ccode, "42");
    std::size_t at = f.log.size();
    d.answer(vbOK, "Saved 0042");
    d.click(f.Command1);
    EXPECT_EQ(since(f.log, at),
              (std::vector<std::string>{"Ccode_LostFocus", "Ccode_Change", "Command1_Click"}));
    EXPECT_TRUE(f.Command1.hasFocus());
    EXPECT_EQ(d.messages().back().title, "Demo");
    EXPECT_EQ(d.messages().back().icon(), vbInformation);
    f.Unload();
}

TEST_F(FormsTest, EnterClicksTheDefaultButtonUnlessAHandlerTookIt) {
    Demo f(rt);
    f.Show();
    d.focus(f.Text1[2]);  // its Enter is not taken: the default button is clicked
    d.answer(vbOK);
    d.press(vbKeyReturn);
    EXPECT_EQ(f.log.back(), "Command1_Click");
    EXPECT_TRUE(f.Text1[2].hasFocus());  // the focus stays where it was
    d.focus(f.Text1[0]);                 // taken by the box's handler: no click
    std::size_t at = f.log.size();
    d.press(vbKeyReturn);
    EXPECT_EQ(since(f.log, at), std::vector<std::string>{});
    // A key the form's preview takes never reaches the box: F1 opens the picker.
    d.onModal<Picker>("Picker", [&](Picker& p) { d.click(p.Command1); });
    d.press(vbKeyF1);
    EXPECT_EQ(f.log.back(), "Picker closed");
    f.Unload();
}

TEST_F(FormsTest, MessageBoxesMustBeAnsweredWithOneOfTheirButtons) {
    Demo f(rt);
    f.Show();
    d.type(f.Text1[0], "x");  // data changed: Exit asks
    EXPECT_THROW(d.click(f.Cexit), Unanswered);
    d.answer(vbOK);  // not a button of Yes/No
    EXPECT_THROW(d.click(f.Cexit), DriverError);
    d.answer(vbYes, "Something else");
    EXPECT_THROW(d.click(f.Cexit), DriverError);
    d.answer(vbNo);
    d.click(f.Cexit);
    EXPECT_TRUE(f.Loaded());
    d.answer(vbYes);
    d.click(f.Cexit);
    EXPECT_FALSE(f.Loaded());
    try {
        forms::MsgBox(rt, "Unauthorised access!");
        FAIL() << "no answer was given";
    } catch (const Unanswered& e) {
        EXPECT_NE(std::string(e.what()).find("Unauthorised access!"), std::string::npos);
    }
}

// Enter at a box answers with its default button: the first unless the style names another.
TEST_F(FormsTest, EnterAtAMessageBoxAnswersItsDefaultButton) {
    const struct {
        int style;
        int answer;
    } cases[] = {{vbYesNo, vbYes},
                 {vbYesNo + vbQuestion + vbDefaultButton2, vbNo},
                 {vbYesNoCancel + vbDefaultButton2, vbNo},
                 {vbYesNoCancel + vbDefaultButton3, vbCancel},
                 {vbOKCancel + vbDefaultButton2, vbCancel},
                 {vbOKOnly + vbDefaultButton2, vbOK}};
    for (const auto& c : cases) {
        d.answerEnter("Proceed?");
        EXPECT_EQ(forms::MsgBox(rt, "Proceed?", c.style), c.answer) << c.style;
        EXPECT_EQ(d.messages().back().answer, c.answer) << c.style;
    }
    d.answerEnter("Proceed?");
    EXPECT_THROW(forms::MsgBox(rt, "Delete?", vbYesNo), DriverError);
}

TEST_F(FormsTest, InputBoxAndPrinterDialogAnswers) {
    d.answerInput("12");
    d.cancelInput();
    EXPECT_EQ(forms::InputBox(rt, "How many?", "Copies", "1"), "12");
    EXPECT_EQ(forms::InputBox(rt, "How many?", "Copies", "1"), "");
    Demo f(rt);
    CommonDialog dlg{&f, "CommonDialog1"};
    d.answerPrinter("PDFMACHINE", 3);
    EXPECT_TRUE(dlg.ShowPrinter());
    EXPECT_EQ(dlg.DeviceName(), "PDFMACHINE");
    EXPECT_EQ(dlg.Copies(), 3);
    d.cancelPrinter();
    EXPECT_FALSE(dlg.ShowPrinter());
    dlg.setCancelError(true);
    d.cancelPrinter();
    EXPECT_THROW(dlg.ShowPrinter(), DialogCancelled);
    dlg.setHelpFile("\\vidi32\\vidi32.hlp");
    dlg.ShowHelp();
    ASSERT_EQ(rt.helpShown().size(), 1u);
    EXPECT_EQ(rt.helpShown()[0].file, "\\vidi32\\vidi32.hlp");
    EXPECT_EQ(rt.helpShown()[0].command, cdlHelpContents);
}

TEST_F(FormsTest, ModalFormOverAnotherReadsItsBoxAndWritesBack) {
    Demo f(rt);
    d.onModal<Demo>("Demo", [&](Demo& f) {
        d.type(f.Ccode, "9");
        d.onModal<Picker>("Picker", [&](Picker& p) {
            EXPECT_EQ(p.Label1.Caption(), "For 0009");       // Ccode lost the focus to the button
            EXPECT_EQ(p.List1.List(0), "Alpha");             // sorted, case-blind
            EXPECT_THROW(d.click(f.Command1), DriverError);  // Demo is behind the modal Picker
            d.select(p.List1, "gamma");
            d.click(p.Command1);
        });
        d.click(f.Command2);
        EXPECT_EQ(f.Text1[0].Text(), "gamma");
        EXPECT_EQ(rt.activeForm(), &f);
        // Active again once the picker closed, before the handler went on.
        EXPECT_EQ(since(f.log, f.log.size() - 2),
                  (std::vector<std::string>{"Form_Activate", "Picker closed"}));
        d.answer(vbYes);
        d.click(f.Cexit);
    });
    f.Show(vbModal);
    EXPECT_EQ(rt.form("picker"), nullptr);
    EXPECT_EQ(rt.form("DEMO"), nullptr);
}

TEST_F(FormsTest, QueryUnloadRefusesTheCloseBoxWhileBusy) {
    Demo f(rt);
    f.Show();
    d.check(f.Check1);
    d.close(f);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.log.back(), "Form_QueryUnload 0");  // vbFormControlMenu, refused
    EXPECT_FALSE(f.Unload());                       // from code too
    EXPECT_EQ(f.log.back(), "Form_QueryUnload 1");
    d.check(f.Check1, vbUnchecked);
    d.close(f);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.log.back(), "Form_Unload");
}

TEST_F(FormsTest, TimersRunDuringDoEventsAndWaits) {
    Demo f(rt);
    f.Show();
    f.Timer1.setEnabled(true);
    rt.setDoEventsStep(50);
    d.click(f.Command3);  // three DoEvents, 50 ms apart
    EXPECT_EQ(f.Ticks, 3);
    EXPECT_EQ(f.Label1.Caption(), "Ticks 3");
    EXPECT_EQ(rt.pointerHistory(), (std::vector<int>{vbHourglass, vbDefault}));
    d.wait(49);
    EXPECT_EQ(f.Ticks, 3);
    d.wait(100);  // due at 200 and 250
    EXPECT_EQ(f.Ticks, 5);
    f.Timer1.setEnabled(false);
    d.wait(500);
    EXPECT_EQ(f.Ticks, 5);
    f.Timer1.setEnabled(true);
    f.Unload();
    d.wait(500);  // an unloaded form's timer does not run
    EXPECT_EQ(f.Ticks, 5);
}

TEST_F(FormsTest, ActsPlayInsideTheDoEventsTheyWaitFor) {
    Demo f(rt);
    f.Show();
    f.Timer1.setEnabled(true);
    std::vector<std::string> seen;
    // Inside the run: the hourglass is up and the timer has ticked for the DoEvents so far.
    d.atDoEvents(2, [&] {
        seen.push_back("2nd: ticks " + std::to_string(f.Ticks) + ", pointer " +
                       std::to_string(rt.mousePointer()));
        d.type(f.Ccode, "7");
        d.atDoEvents(1, [&] { seen.push_back("3rd: " + f.Ccode.Text()); });
    });
    d.atDoEvents(9, [&] { seen.push_back("never"); });
    rt.setDoEventsStep(50);
    d.click(f.Command3);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "2nd: ticks 2, pointer " + std::to_string(vbHourglass), "3rd: 7"}));
    EXPECT_EQ(rt.doEventsCount(), 3);
    // Counted from when the act is given: the next click's third DoEvents.
    d.atDoEvents(3, [&] { seen.push_back("later " + std::to_string(f.Ticks)); });
    d.click(f.Command3);
    EXPECT_EQ(seen.back(), "later 6");
    f.Timer1.setEnabled(false);
    f.Unload();
}

TEST_F(FormsTest, FormUnloadedInItsHandlerShowsAnotherAndItsShowReturnsAfterTheHandler) {
    std::vector<std::string> order;
    Demo f(rt);
    d.onModal<Demo>("Demo", [&](Demo& f) { d.click(f.Command4); });
    d.onModal<Picker>("Picker", [&](Picker& p) {
        order.push_back("Picker shown, Demo loaded: " + std::to_string(rt.form("Demo") != nullptr));
        d.click(p.Command1);
    });
    f.Show(vbModal);
    order.push_back("Show returned");
    EXPECT_EQ(order, (std::vector<std::string>{"Picker shown, Demo loaded: 0", "Show returned"}));
    EXPECT_EQ(f.log.back(), "Command4_Click end");
}

TEST_F(FormsTest, AFormLeftShownAtTheEndOfItsPlayFails) {
    Demo f(rt);
    d.onModal<Demo>("Demo", [&](Demo& f) { d.type(f.Ccode, "1"); });
    EXPECT_THROW(f.Show(vbModal), LeftLoaded);
    Picker p(rt);
    EXPECT_THROW(p.Show(vbModal), DriverError);  // nothing registered for it
}

TEST_F(FormsTest, FormsAreFoundByNamePerRuntime) {
    Headless other;
    Demo a(rt), b(other);
    a.Load();
    EXPECT_EQ(rt.form<Demo>("demo"), &a);
    EXPECT_EQ(other.form("Demo"), nullptr);
    EXPECT_EQ(&d.find("Demo.Text1(2)"), &a.Text1[2]);
    EXPECT_THROW(d.find("Demo.Text1(7)"), DriverError);
    EXPECT_THROW(d.find("Nope.Ccode"), DriverError);
    a.Unload();
    EXPECT_EQ(rt.form("Demo"), nullptr);
}

TEST_F(FormsTest, ControlArraysPassTheIndexAndLoadElementsLater) {
    Demo f(rt);
    std::vector<int> clicked;
    ControlArray<CommandButton> Buttons{&f, "Buttons", {0, 2}};
    Buttons.on(&CommandButton::Click, [&](int Index) { clicked.push_back(Index); });
    Buttons.Load(5);
    f.Show();
    d.click(Buttons[2]);
    d.click(Buttons[5]);
    d.click(d.find("Buttons(0)"));
    std::vector<std::string> mouse;
    Buttons.on(&CommandButton::MouseDown, [&](int Index, int Button, int, float, float) {
        mouse.push_back("down " + std::to_string(Index) + " " + std::to_string(Button));
    });
    d.mouseClick(Buttons[2], 2);  // the right button: no click
    d.mouseClick(Buttons[0]);
    EXPECT_EQ(clicked, (std::vector<int>{2, 5, 0, 0}));
    EXPECT_EQ(mouse, (std::vector<std::string>{"down 2 2", "down 0 1"}));
    EXPECT_EQ(Buttons.UBound(), 5);
    EXPECT_THROW(Buttons[1], Error);
    f.Unload();
}

TEST_F(FormsTest, ListsKeepTheirCurrentItemAcrossChanges) {
    Demo f(rt);
    ListBox List1{&f, "List1"};
    List1.setSorted(true);
    List1.AddItem("b");
    List1.AddItem("C");
    List1.AddItem("a");
    EXPECT_EQ(List1.NewIndex(), 0);
    List1.setListIndex(2);  // "C"
    List1.AddItem("B2");    // before it
    EXPECT_EQ(List1.Text(), "C");
    List1.RemoveItem(0);
    EXPECT_EQ(List1.Text(), "C");
    List1.RemoveItem(List1.ListIndex());
    EXPECT_EQ(List1.ListIndex(), -1);
    EXPECT_EQ(List1.List(99), "");
    EXPECT_THROW(List1.setListIndex(5), Error);

    ComboBox Combo2{&f, "Combo2"};  // a drop-down combo: free text, items to pick
    Combo2.AddItem("Weekly");
    Combo2.setText("Week");
    EXPECT_EQ(Combo2.ListIndex(), -1);
    Combo2.setText("Weekly");
    EXPECT_EQ(Combo2.ListIndex(), 0);
    Combo2.setListIndex(-1);
    EXPECT_EQ(Combo2.Text(), "");
    Combo2.Clear();
    EXPECT_EQ(Combo2.ListCount(), 0);

    ListBox Multi{&f, "Multi"};
    Multi.setMultiSelect(vbMultiSelectSimple);
    for (const char* s : {"x", "y", "z"}) Multi.AddItem(s);
    f.Show();
    d.select(Multi, 0);
    d.select(Multi, 2);
    EXPECT_EQ(Multi.SelCount(), 2);
    d.select(Multi, 0);
    EXPECT_FALSE(Multi.Selected(0));
    f.Unload();
}

TEST_F(FormsTest, OptionButtonsOfOneContainerAreOneGroup) {
    Demo f(rt);
    Frame Frame1{&f, "Frame1"};
    OptionButton Option1{&f, "Option1"}, Option2{&f, "Option2"}, Other{&f, "Other"};
    Option1.setContainer(&Frame1);
    Option2.setContainer(&Frame1);
    int clicks = 0;
    Option2.Click = [&] { ++clicks; };
    Other.setValue(true);
    Option1.setValue(true);
    f.Show();
    d.click(Option2);
    EXPECT_FALSE(Option1.Value());
    EXPECT_TRUE(Other.Value());
    EXPECT_EQ(clicks, 1);
    Frame1.setEnabled(false);  // a disabled frame disables what it holds
    EXPECT_THROW(d.click(Option1), DriverError);
    f.Unload();
}

// A viewer draws report lines on a picture box as an engine prints them; the drawing is kept as
// the printer model's recorded operations.
TEST_F(FormsTest, PictureBoxDrawsWithItsFontOnARecordingSurface) {
    Demo f(rt);
    PictureBox Picture1{&f, "Picture1"};
    Picture1.Move(0, 0, 9000, 5000);
    Picture1.setFontName("Courier New");
    Picture1.setFontSize(10);
    Picture1.setAutoRedraw(true);
    Picture1.setFontBold(true);
    Picture1.Print("Sales Report");  // the header, kept by Cls
    Picture1.setAutoRedraw(false);
    Picture1.setFontBold(false);
    Picture1.Print("0001 ", false);
    Picture1.Print("Smith");
    EXPECT_DOUBLE_EQ(Picture1.TextWidth("ABC"), 360);  // Courier New 10 on the fixed metrics
    EXPECT_EQ(Picture1.surface().LineText(1), "Sales Report");
    EXPECT_EQ(Picture1.surface().LineText(2), "0001 Smith");
    EXPECT_TRUE(Picture1.surface().Ops()[0].font.bold);
    Picture1.Cls();
    EXPECT_EQ(Picture1.surface().LineText(1), "Sales Report");
    EXPECT_EQ(Picture1.surface().LineText(2), "");
    EXPECT_DOUBLE_EQ(Picture1.CurrentY(), 0);
    Picture1.setScaleHeight(100);
    EXPECT_DOUBLE_EQ(Picture1.ScaleHeight(), 100);
}

// The front end follows the model through the views: every change is told, after it is made.
TEST_F(FormsTest, ViewsHearEveryChange) {
    struct Spy : ControlView, FormView {
        std::vector<std::string> heard;
        void changed(Control& c, Prop p) override {
            heard.push_back(c.fullName() + " " + std::to_string(static_cast<int>(p)));
        }
        void changed(Form& f, Prop p) override {
            heard.push_back(f.Name() + " " + std::to_string(static_cast<int>(p)));
        }
        void focusChanged(Form&, Control* c) override {
            heard.push_back("focus " + (c ? c->fullName() : std::string("none")));
        }
    } spy;
    Demo f(rt);
    f.setView(&spy);
    f.Text1[1].setView(&spy);
    f.Combo1.setView(&spy);
    f.Show();
    spy.heard.clear();
    d.type(f.Text1[1], "a");
    f.Combo1.setListIndex(1);
    f.setCaption("Other");
    auto p = [](Prop x) { return std::to_string(static_cast<int>(x)); };
    EXPECT_EQ(spy.heard, (std::vector<std::string>{
                             "focus Text1(1)", "Text1(1) " + p(Prop::Selection),  // GotFocus
                             "Text1(1) " + p(Prop::Selection),                    // selects all
                             "Text1(1) " + p(Prop::Text), "Text1(1) " + p(Prop::Selection),
                             "Combo1 " + p(Prop::Text), "Combo1 " + p(Prop::ListIndex),
                             "Demo " + p(Prop::Text)}));
    f.Unload();
}

namespace {

// Two boxes and a button wired with the entry forms' Enter habit; Esc unloads from the first.
class EnterForm : public Form {
  public:
    explicit EnterForm(Runtime& rt) : Form(rt, "EnterForm") {
        First.KeyPress = [this](int& KeyAscii) { EnterMovesTo(KeyAscii, Second, Esc::Unloads); };
        Second.KeyPress = [this](int& KeyAscii) { EnterMovesTo(KeyAscii, Save); };
        Save.Click = [this] { ++Saves; };
    }
    TextBox First{this, "First"};
    TextBox Second{this, "Second"};
    CommandButton Save{this, "Save"};
    int Saves = 0;
};

}  // namespace

TEST_F(FormsTest, EnterMovesToTheNextBoxAndEscUnloadsOnlyWhereAsked) {
    EnterForm f(rt);
    f.Save.setDefault(true);
    d.onModal<EnterForm>("EnterForm", [&](EnterForm& f) {
        d.type(f.First, "ab\r");  // Enter is taken: the box keeps its text, no default click
        EXPECT_EQ(f.First.Text(), "ab");
        EXPECT_TRUE(f.Second.hasFocus());
        d.press(vbKeyEscape);  // not taken here
        EXPECT_TRUE(f.Loaded());
        d.press(vbKeyReturn);
        EXPECT_TRUE(f.Save.hasFocus());
        EXPECT_EQ(f.Saves, 0);
        d.focus(f.First);
        d.press(vbKeyEscape);
        EXPECT_FALSE(f.Loaded());
    });
    f.Show(vbModal);
    EXPECT_EQ(f.Saves, 0);
}

namespace {

// A menu with access keys: R marked by three buttons (one of them disabled), D by a button and a
// check box, a letter each for the others; a box first in tab order.
class KeysForm : public Form {
  public:
    explicit KeysForm(Runtime& rt) : Form(rt, "KeysForm") {
        CreateOrder.setCaption("C&reate Order");
        Reports.setCaption("&Reports");
        Rates.setCaption("&Rates");
        Rates.setEnabled(false);
        Readjust.setCaption("Read&just");
        Delete.setCaption("&Delete");
        Daily.setCaption("&Daily");
        Weekly.setCaption("&Weekly");
        Exit.setCaption("E&xit");
        Returns.setCaption("Retu&rns");
        // The tab order is not the declaration order: Returns comes before Reports.
        Returns.setTabIndex(2);
        for (CommandButton* b :
             {&CreateOrder, &Reports, &Rates, &Readjust, &Delete, &Exit, &Returns})
            b->Click = [this, b] { clicked.push_back(b->Name()); };
        Daily.Click = [this] { clicked.push_back("Daily"); };
        Weekly.Click = [this] { clicked.push_back("Weekly"); };
    }
    TextBox Box{this, "Box"};
    CommandButton CreateOrder{this, "CreateOrder"};
    CommandButton Reports{this, "Reports"};
    CommandButton Rates{this, "Rates"};
    CommandButton Readjust{this, "Readjust"};
    CommandButton Delete{this, "Delete"};
    CheckBox Daily{this, "Daily"};
    OptionButton Weekly{this, "Weekly"};
    CommandButton Exit{this, "Exit"};
    CommandButton Returns{this, "Returns"};
    std::vector<std::string> clicked;
};

}  // namespace

// A letter one control alone marks clicks it; a letter several mark moves the focus from one to
// the next in tab order, round again from the last, and clicks none of them; Enter then clicks
// the one reached.
TEST_F(FormsTest, AccessKeysClickAUniqueLetterAndMoveBetweenButtonsThatShareOne) {
    struct Step {
        int key;
        int shift;
        const char* focus;    // the control with the focus after the key
        const char* clicked;  // what the key clicked, "" for nothing
    };
    const Step steps[] = {
        {'R', vbAltMask, "CreateOrder", ""},  // tab order: Box, CreateOrder, Returns, Reports
        {'R', vbAltMask, "Returns", ""},
        {'R', vbAltMask, "Reports", ""},      // Rates is disabled: not reached
        {'R', vbAltMask, "CreateOrder", ""},  // round again
        {'J', vbAltMask, "Readjust", "Readjust"},
        {'D', vbAltMask, "Delete", ""},  // shared with the check box
        {'D', vbAltMask, "Daily", ""},
        {vbKeySpace, 0, "Daily", "Daily"},
        {'W', vbAltMask, "Weekly", "Weekly"},  // one option button: set
        {'R', vbAltMask, "CreateOrder", ""},
        {'R', vbAltMask, "Returns", ""},
        {vbKeyReturn, 0, "Returns", "Returns"},
        {'R', 0, "Returns", ""},          // without Alt the letter is no access key
        {'Q', vbAltMask, "Returns", ""},  // a letter nothing marks
    };
    KeysForm f(rt);
    f.Show();
    ASSERT_TRUE(f.Box.hasFocus());
    for (const Step& s : steps) {
        const std::size_t before = f.clicked.size();
        d.press(s.key, s.shift);
        const std::string what = std::string(1, static_cast<char>(s.key)) + " to " + s.focus;
        ASSERT_NE(f.ActiveControl(), nullptr) << what;
        EXPECT_EQ(f.ActiveControl()->Name(), s.focus) << what;
        const std::string got = f.clicked.size() > before ? f.clicked.back() : "";
        EXPECT_EQ(got, s.clicked) << what;
        EXPECT_LE(f.clicked.size(), before + 1) << what;
    }
    EXPECT_EQ(f.Weekly.Value(), true);
    EXPECT_EQ(f.Daily.Value(), vbChecked);
    f.Reports.setVisible(false);  // a hidden button is not reached either
    d.press('R', vbAltMask);
    EXPECT_EQ(f.ActiveControl()->Name(), "CreateOrder");
    d.press('R', vbAltMask);
    EXPECT_EQ(f.ActiveControl()->Name(), "Returns");
    f.Unload();
}
