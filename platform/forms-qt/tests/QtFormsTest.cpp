// The demo forms on screen through Qt (offscreen in CI): the same user actions played through Qt's
// test events and through the headless driver give the same events in the same order; what the
// model changes shows at once; the window is drawn; texts cross the boundary in the code page; a
// picture box scrolls sideways to its longest line; a frame's controls clear its caption line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <set>

#include "platform/forms-qt/Convert.h"
#include "platform/forms-qt/FormWindow.h"
#include "platform/forms-qt/QtRuntime.h"
#include "platform/forms-qt/Start.h"
#include "platform/forms/Headless.h"
#include "platform/forms/tests/DemoForms.h"
#include "platform/print-qt/CodePage.h"

using namespace forms;
using demo::Demo;
using demo::Picker;

namespace {

// Places the demo's controls, which its class leaves at the top left corner.
void layOut(Demo& f) {
    f.Ccode.Move(120, 120, 1200, 315);
    for (int i = 0; i < 3; ++i) f.Text1[i].Move(120 + i * 1320, 600, 1200, 315);
    f.Combo1.Move(120, 1080, 2000, 315);
    f.Check1.Move(2400, 1080, 1200, 315);
    f.Label1.Move(120, 1560, 3000, 315);
    f.Command1.Move(120, 2400, 1000, 375);
    f.Command2.Move(1240, 2400, 1000, 375);
    f.Command3.Move(2360, 2400, 1000, 375);
    f.Command4.Move(3480, 2400, 1000, 375);
    f.Cexit.Move(4600, 2400, 1000, 375);
}
void layOut(Picker& p) {
    p.List1.Move(120, 120, 2400, 1200);
    p.Label1.Move(120, 1400, 2400, 285);
    p.Command1.Move(2640, 120, 1000, 375);
}


// Every event of every control of a form, as "Name Event args", in the order raised (each
// handler the form wired still runs after it is noted).
void trace(Form& f, std::vector<std::string>& out) {
    for (Control* c : f.Controls()) {
        std::string n = c->fullName();
        auto wrap = [&out, n](Event& e, const char* what) {
            e = [&out, n, what, old = e] {
                out.push_back(n + " " + what);
                if (old) old();
            };
        };
        wrap(c->Click, "Click");
        wrap(c->Change, "Change");
        wrap(c->GotFocus, "GotFocus");
        wrap(c->LostFocus, "LostFocus");
        c->KeyDown = [&out, n, old = c->KeyDown](int& k, int s) {
            out.push_back(n + " KeyDown " + std::to_string(k) + " " + std::to_string(s));
            if (old) old(k, s);
        };
        c->KeyUp = [&out, n, old = c->KeyUp](int& k, int s) {
            out.push_back(n + " KeyUp " + std::to_string(k) + " " + std::to_string(s));
            if (old) old(k, s);
        };
        c->KeyPress = [&out, n, old = c->KeyPress](int& k) {
            std::string before = std::to_string(k);
            if (old) old(k);
            out.push_back(n + " KeyPress " + before + "->" + std::to_string(k));
        };
    }
}

// A user at a form: the same steps played through the headless driver or through Qt's events.
struct User {
    virtual ~User() = default;
    virtual void type(Control& c, const std::string& text) = 0;
    virtual void press(int vbKey, Qt::Key qtKey, int shift = 0) = 0;
    virtual void click(Control& c) = 0;
    virtual void select(ListControl& l, int index) = 0;
    virtual void close(Form& f) = 0;
    // The next message box gets this answer.
    virtual void answer(int value) = 0;
    // The next modal show of the form plays this.
    virtual void onModal(const std::string& form, std::function<void(Form&)> play) = 0;
    std::vector<std::string> prompts;  // message boxes shown
};

struct HeadlessUser : User {
    Headless& rt;
    Driver d{rt};
    explicit HeadlessUser(Headless& r) : rt(r) {}
    void type(Control& c, const std::string& text) override { d.type(c, text); }
    void press(int vbKey, Qt::Key, int shift) override { d.press(vbKey, shift); }
    void click(Control& c) override { d.click(c); }
    void select(ListControl& l, int index) override { d.select(l, index); }
    void close(Form& f) override { d.close(f); }
    void answer(int value) override { d.answer(value); }
    void onModal(const std::string& form, std::function<void(Form&)> play) override {
        d.onModal(form, std::move(play));
    }
    void collect() {
        for (const auto& m : rt.messages()) prompts.push_back(m.prompt);
    }
};

struct QtUser : User {
    formsqt::QtRuntime& rt;
    explicit QtUser(formsqt::QtRuntime& r) : rt(r) {}
    QWidget* target() {
        Form* f = rt.activeForm();
        QWidget* win = f ? rt.window(*f) : nullptr;
        if (!win) return nullptr;
        return win->focusWidget() ? win->focusWidget() : win;
    }
    static Qt::KeyboardModifiers mods(int shift) {
        Qt::KeyboardModifiers m;
        if (shift & vbShiftMask) m |= Qt::ShiftModifier;
        if (shift & vbCtrlMask) m |= Qt::ControlModifier;
        if (shift & vbAltMask) m |= Qt::AltModifier;
        return m;
    }
    void type(Control& c, const std::string& text) override {
        QWidget* w = rt.widget(c);
        ASSERT_NE(w, nullptr) << c.fullName();
        if (!c.hasFocus()) QTest::mouseClick(w, Qt::LeftButton);  // clicking into the box
        for (QChar ch : printqt::ToQString(text)) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(target(), ch.toLatin1());
                continue;
            }
            // Keys of other layouts (an accented letter, AltGr+E for the euro), as X11 gives them.
            int key = ch.unicode() < 0x100 ? ch.toUpper().unicode() : 0;
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target(), &down);
            QApplication::sendEvent(target(), &up);
        }
    }
    void press(int, Qt::Key qtKey, int shift) override { QTest::keyClick(target(), qtKey, mods(shift)); }
    void click(Control& c) override {
        QWidget* w = rt.widget(c);
        ASSERT_NE(w, nullptr) << c.fullName();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    void select(ListControl& l, int index) override {
        auto* lw = qobject_cast<QListWidget*>(rt.widget(l));
        ASSERT_NE(lw, nullptr);
        QTest::mouseClick(lw->viewport(), Qt::LeftButton, {},
                          lw->visualItemRect(lw->item(index)).center());
    }
    void close(Form& f) override { rt.window(f)->close(); }
    void answer(int value) override {
        // Answered from the message box's own event loop, by a click on the button.
        QTimer::singleShot(0, [this, value] {
            for (QWidget* tl : QApplication::topLevelWidgets()) {
                auto* mb = qobject_cast<QMessageBox*>(tl);
                if (!mb || !mb->isVisible()) continue;
                prompts.push_back(printqt::FromQString(mb->text()));
                const char* text = value == vbYes ? "&Yes" : value == vbNo ? "&No" : value == vbCancel ? "Cancel" : "OK";
                for (QAbstractButton* b : mb->buttons())
                    if (b->text() == QLatin1String(text)) QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
            ADD_FAILURE() << "no message box to answer";
        });
    }
    void onModal(const std::string& form, std::function<void(Form&)> play) override {
        // Played from the modal show's own event loop once the form is up.
        QTimer::singleShot(0, [this, form, play] {
            Form* f = rt.form(form);
            ASSERT_NE(f, nullptr) << form;
            play(*f);
        });
    }
};

// One session at the demo: codes typed and filtered, Enter and Up moving through the boxes, the
// code padded on leaving it, the picker shown by F1 over the demo, a pick in it, the close box
// refused while busy, Esc asking before it forgets a change.
void session(User& u, Demo& f) {
    u.type(f.Ccode, "a;b-1x9");
    u.press(vbKeyReturn, Qt::Key_Return);
    u.type(f.Text1[0], "5");
    u.press(vbKeyReturn, Qt::Key_Return);
    u.press(vbKeyReturn, Qt::Key_Return);
    u.press(vbKeyUp, Qt::Key_Up);
    u.press(vbKeyUp, Qt::Key_Up);
    u.press(vbKeyUp, Qt::Key_Up);
    u.type(f.Ccode, "7");
    u.press(vbKeyTab, Qt::Key_Tab);
    u.press(vbKeyTab, Qt::Key_Backtab, vbShiftMask);
    u.press(vbKeyEnd, Qt::Key_End);
    u.press(vbKeyBack, Qt::Key_Backspace);
    u.type(f.Ccode, "8");
    u.onModal("Picker", [&u](Form& pf) {
        auto& p = dynamic_cast<Picker&>(pf);
        layOut(p);
        u.select(p.List1, 2);
        u.click(p.Command1);
    });
    u.press(vbKeyF1, Qt::Key_F1);
    u.click(f.Check1);
    u.close(f);  // refused: busy
    u.click(f.Check1);
    u.answer(vbYes);
    u.press(vbKeyEscape, Qt::Key_Escape);
}

// Where two event lists part, with a few events before it.
std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::string out = "first difference at " + std::to_string(i) + ":";
    for (std::size_t k = i >= 3 ? i - 3 : 0; k < i + 3; ++k)
        out += "\n  " + (k < a.size() ? a[k] : "-") + "  |  " + (k < b.size() ? b[k] : "-");
    return out;
}

struct QtFormsTest : ::testing::Test {
    std::unique_ptr<formsqt::QtRuntime> rt;
    void SetUp() override {
        int argc = 0;
        rt = formsqt::makeRuntime(argc, nullptr);
    }
    void TearDown() override {
        rt.reset();
    }
    QWidget* w(const Control& c) { return rt->widget(c); }
};

bool notBlank(const QImage& img) {
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, y));
    return colours.size() > 8;
}

}  // namespace

TEST_F(QtFormsTest, DemoShowsWithItsControlsAndIsDrawn) {
    Demo f(*rt);
    layOut(f);
    f.Label1.setBackColor(vbYellow);
    f.Show();
    auto* win = rt->window(f);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    EXPECT_EQ(win->windowTitle(), "Demo   <F1> Pick");
    EXPECT_EQ(win->width(), formsqt::toPixels(f.ScaleWidth()));
    auto* save = qobject_cast<QPushButton*>(w(f.Command1));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "&Save");
    EXPECT_TRUE(save->isDefault());
    EXPECT_EQ(save->geometry(), QRect(formsqt::toPixels(120), formsqt::toPixels(2400),
                                      formsqt::toPixels(1000), formsqt::toPixels(375)));
    auto* combo = qobject_cast<QComboBox*>(w(f.Combo1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Weekly");

    // What the model changes shows at once.
    f.Ccode.setText("12");
    EXPECT_EQ(qobject_cast<QLineEdit*>(w(f.Ccode))->text(), "12");
    f.Command3.setEnabled(false);
    EXPECT_FALSE(w(f.Command3)->isEnabled());
    f.Command4.setVisible(false);
    EXPECT_FALSE(w(f.Command4)->isVisible());
    f.Label1.setCaption("Ticks 0");
    EXPECT_EQ(qobject_cast<QLabel*>(w(f.Label1))->text(), "Ticks 0");

    QImage img = win->grab().toImage();
    std::string path = std::string(VIDI_BINARY_DIR) + "/forms-qt-demo.png";
    EXPECT_TRUE(img.save(QString::fromStdString(path)));
    EXPECT_TRUE(notBlank(img));
    // The label's &H0000FFFF& back colour is yellow on screen (red and green, no blue).
    QPoint inLabel = w(f.Label1)->geometry().topRight() + QPoint(-3, 3);  // past the text
    EXPECT_EQ(QColor(img.pixel(inLabel)), QColor(255, 255, 0));
    f.Unload();
}

TEST_F(QtFormsTest, TypingThroughQtRaisesTheEventsTheDriverRaises) {
    std::vector<std::string> headlessTrace, headlessLog, headlessPrompts;
    std::string headlessText1;
    {
        Headless hrt;
        HeadlessUser u(hrt);
        Demo f(hrt);
        layOut(f);
        trace(f, headlessTrace);
        u.onModal("Demo", [&](Form&) { session(u, f); });
        f.Show(vbModal);
        EXPECT_FALSE(f.Loaded());
        u.collect();
        headlessLog = f.log;
        headlessPrompts = u.prompts;
        headlessText1 = f.Text1[0].Text();
    }
    std::vector<std::string> qtTrace;
    QtUser u(*rt);
    Demo f(*rt);
    layOut(f);
    trace(f, qtTrace);
    u.onModal("Demo", [&](Form&) { session(u, f); });
    f.Show(vbModal);
    rt->rethrowPending();
    // A real keyboard's Shift goes down and up on its own (KeyDown 16, as on Windows); the driver
    // presses only the key itself, with the shift state.
    std::erase_if(qtTrace, [](const std::string& e) {
        return e.ends_with("KeyDown 16 1") || e.ends_with("KeyUp 16 0") || e.ends_with("KeyUp 16 1");
    });
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.Ccode.Text(), "0008");  // padded on leaving, then End, Backspace and 8
    EXPECT_EQ(f.Text1[0].Text(), "gamma");
    EXPECT_EQ(f.Text1[0].Text(), headlessText1);
    EXPECT_EQ(qtTrace, headlessTrace) << firstDifference(qtTrace, headlessTrace);
    EXPECT_EQ(f.log, headlessLog);
    EXPECT_EQ(u.prompts, headlessPrompts);
    EXPECT_EQ(u.prompts, std::vector<std::string>{"Forget Changes? "});
    EXPECT_GT(qtTrace.size(), 40u);
}

TEST_F(QtFormsTest, AnAccentTypedIsOneByteInTheModelAndShownAsTyped) {
    Demo f(*rt);
    layOut(f);
    f.Show();
    QtUser u(*rt);
    u.type(f.Text1[1], "Ren\xE9 \x80");  // typed through Qt as the characters they are
    EXPECT_EQ(f.Text1[1].Text(), "Ren\xE9 \x80");
    EXPECT_EQ(qobject_cast<QLineEdit*>(w(f.Text1[1]))->text(), QString::fromUtf8("Ren\xC3\xA9 \xE2\x82\xAC"));
    f.Unload();
}

TEST_F(QtFormsTest, CloseBoxAsksQueryUnloadAndTimersRunOnQtTimers) {
    Demo f(*rt);
    layOut(f);
    f.Show();
    QWidget* win = rt->window(f);
    f.Check1.setValue(vbChecked);
    win->close();  // refused while busy
    EXPECT_TRUE(f.Loaded());
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(f.log.back(), "Form_QueryUnload 0");

    f.Timer1.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Ticks >= 2; }, 5000));
    f.Timer1.setEnabled(false);
    int ticks = f.Ticks;
    rt->doEvents();
    EXPECT_EQ(f.Ticks, ticks);
    EXPECT_EQ(qobject_cast<QLabel*>(w(f.Label1))->text(), QString::fromStdString(f.Label1.Caption()));

    rt->setMousePointer(vbHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The arrow with the hourglass is Qt's busy cursor, on the screen and on a form or control;
    // going from one to the other leaves one override to take back.
    rt->setMousePointer(vbArrowHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    rt->setMousePointer(vbHourglass);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    rt->setMousePointer(vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    f.setMousePointer(vbArrowHourglass);
    f.Check1.setMousePointer(vbHourglass);
    EXPECT_EQ(win->cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(w(f.Check1)->cursor().shape(), Qt::WaitCursor);
    f.Check1.setMousePointer(vbArrowHourglass);
    EXPECT_EQ(w(f.Check1)->cursor().shape(), Qt::BusyCursor);
    f.setMousePointer(vbDefault);
    f.Check1.setMousePointer(vbDefault);
    EXPECT_EQ(win->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w(f.Check1)->cursor().shape(), Qt::ArrowCursor);

    f.Check1.setValue(vbUnchecked);
    win->close();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(rt->window(f), nullptr);
}

TEST_F(QtFormsTest, TheFocusIsMarkedDisabledBoxesAreGreyAndTheBorderDecidesTheButtons) {
    Demo f(*rt);
    layOut(f);
    f.setBorderStyle(vbFixedSingle);
    f.Check1.setForeColor(0x000000C0);
    f.Show();
    QWidget* win = rt->window(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    // The first control in tab order has Qt's focus, and the style is told to mark it.
    ASSERT_NE(f.ActiveControl(), nullptr);
    EXPECT_TRUE(w(*f.ActiveControl())->hasFocus());
    EXPECT_TRUE(win->testAttribute(Qt::WA_KeyboardFocusChange));
    f.Command1.SetFocus();
    EXPECT_TRUE(w(f.Command1)->hasFocus());

    // Enabled, the box shows its own colour; disabled, the style's grey.
    const QPalette& pal = w(f.Check1)->palette();
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::WindowText), QColor(0xC0, 0, 0));
    EXPECT_NE(pal.color(QPalette::Disabled, QPalette::WindowText), QColor(0xC0, 0, 0));
    f.Check1.setEnabled(false);
    EXPECT_FALSE(w(f.Check1)->isEnabled());

    // A fixed border: no resizing and no maximise button, whatever MaxButton says.
    EXPECT_EQ(win->minimumSize(), win->maximumSize());
    EXPECT_FALSE(win->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(win->windowFlags() & Qt::WindowMinimizeButtonHint);
    f.Unload();

    Demo g(*rt);
    layOut(g);
    g.setMaxButton(false);
    g.setMinButton(false);
    g.Show();
    win = rt->window(g);
    EXPECT_NE(win->minimumSize(), win->maximumSize());  // sizable
    EXPECT_FALSE(win->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(win->windowFlags() & Qt::WindowMinimizeButtonHint);
    win->setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(win->windowState() & Qt::WindowMaximized); }, 2000));
    g.Unload();
}

// On a coloured button the focus is plain to see: a frame in the caption's colour inside its
// edge (the style's own mark, a thin line in the highlight colour, hardly shows there).
TEST_F(QtFormsTest, TheFocusOnAColouredButtonIsPlainToSee) {
    Demo f(*rt);
    layOut(f);
    f.Command2.setBackColor(0x00FFC0C0);  // light blue, as the auxiliary program's menu has it
    f.Show();
    QWidget* win = rt->window(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    f.Command3.SetFocus();
    const QImage plain = w(f.Command2)->grab().toImage();
    f.Command2.SetFocus();
    ASSERT_TRUE(w(f.Command2)->hasFocus());
    const QImage marked = w(f.Command2)->grab().toImage();
    ASSERT_EQ(marked.size(), plain.size());
    int strong = 0;  // pixels the mark changed by more than a third of the grey scale
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (std::abs(qGray(marked.pixel(x, y)) - qGray(plain.pixel(x, y))) > 85) ++strong;
    EXPECT_GT(strong, marked.width() + marked.height());
    f.Unload();
}

// A form with a picture box drawn on as a report viewer draws a page.
class Viewer : public Form {
public:
    explicit Viewer(Runtime& rt) : Form(rt, "Viewer") {
        setCaption("Viewer");
        Move(0, 0, 4000, 3000);
        Picture1.Move(120, 120, 3600, 2000);
        Picture1.setBackColor(vbWhite);
        Text1.Move(120, 2280, 1200, 315);
        Text1.setVisible(false);
    }
    PictureBox Picture1{this, "Picture1"};
    TextBox Text1{this, "Text1"};
    void Form_Load() override {
        Picture1.setFontName("Courier New");
        Picture1.setFontSize(12);
        Picture1.Print("INVOICE 000123");
        Picture1.Line(0, 600, 3000, 600);
    }
};

TEST_F(QtFormsTest, PictureBoxShowsWhatWasDrawnOnIt) {
    Viewer v(*rt);
    v.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rt->window(v)));
    QImage img = rt->widget(v.Picture1)->grab().toImage();
    img.save(QString::fromStdString(std::string(VIDI_BINARY_DIR) + "/forms-qt-viewer.png"));
    auto darkIn = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) < 200) ++n;  // the rule is drawn smoothed, in grey
        return n;
    };
    int line = formsqt::toPixels(600);
    EXPECT_GT(darkIn(QRect(5, 2, img.width() / 2, line - 6)), 20);            // the text
    EXPECT_GT(darkIn(QRect(5, line - 2, img.width() / 2, 5)), img.width() / 3);  // the rule
    EXPECT_EQ(darkIn(QRect(5, line + 8, img.width() - 10, 20)), 0);             // blank below
    v.Picture1.Cls();
    QImage cleared = rt->widget(v.Picture1)->grab().toImage();
    img = cleared;
    EXPECT_EQ(darkIn(QRect(5, 5, img.width() - 10, line)), 0);
    v.Unload();
}

TEST_F(QtFormsTest, APictureBoxScrollsSidewaysToTheEndOfItsLongestLine) {
    Viewer v(*rt);
    v.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rt->window(v)));
    QWidget* box = rt->widget(v.Picture1);
    auto* bar = box->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());  // the invoice line fits
    v.Picture1.Print(std::string(60, 'W') + "END");
    const int drawn = formsqt::DrawnPixels(v.Picture1);
    ASSERT_GT(drawn, box->width());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), drawn - box->width());
    EXPECT_EQ(bar->geometry().bottom(), box->height() - 1);
    bar->setValue(bar->maximum());  // the line's end comes into view
    const QImage end = box->grab().toImage();
    bar->setValue(0);
    EXPECT_NE(box->grab().toImage(), end);
    // Right and Left scroll it as the bar does, by a tenth of the box; not from a text box,
    // where they move the caret.
    QWidget* win = rt->window(v);
    QTest::keyClick(win, Qt::Key_Right);
    const int step = bar->value();
    EXPECT_GE(step, box->width() / 10);
    QTest::keyClick(win, Qt::Key_Right);
    EXPECT_EQ(bar->value(), std::min(2 * step, bar->maximum()));
    QTest::keyClick(win, Qt::Key_Left);
    QTest::keyClick(win, Qt::Key_Left);
    EXPECT_EQ(bar->value(), 0);
    v.Text1.setVisible(true);
    v.Text1.setText("abc");
    v.Text1.SetFocus();
    QTest::keyClick(win->focusWidget() ? win->focusWidget() : win, Qt::Key_Right);
    EXPECT_EQ(bar->value(), 0);
    v.Text1.setVisible(false);
    v.Picture1.Cls();
    EXPECT_FALSE(bar->isVisible());
    v.Unload();
}

class Framed : public Form {
public:
    explicit Framed(Runtime& rt) : Form(rt, "Framed") {
        setCaption("Framed");
        Move(0, 0, 3000, 1500);
        Frame1.setCaption("Output");
        Frame1.Move(120, 120, 2400, 900);
        Check1.setCaption("Screen");
        Check1.setContainer(&Frame1);
        Check1.Move(120, 240, 2000, 255);
    }
    Frame Frame1{this, "Frame1"};
    CheckBox Check1{this, "Check1"};
};

TEST_F(QtFormsTest, AFramesControlsStartBelowItsCaptionLine) {
    Framed f(*rt);
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rt->window(f)));
    auto* g = qobject_cast<QGroupBox*>(w(f.Frame1));
    ASSERT_NE(g, nullptr);
    ASSERT_GT(g->contentsRect().top(), formsqt::toPixels(240));  // this style's line is lower
    EXPECT_EQ(w(f.Check1)->y(), g->contentsRect().top());
    // Without a caption there is no line to clear: the box stands where the form put it.
    f.Frame1.setCaption("");
    EXPECT_EQ(w(f.Check1)->y(), formsqt::toPixels(240));
    f.Unload();
}

TEST(StartTest, AScriptRunsHeadlessWhateverTheDisplay) {
    int argc = 0;
    auto c = formsqt::chooseRuntime(argc, nullptr, true);
    ASSERT_NE(c.runtime, nullptr);
    EXPECT_NE(c.headless, nullptr);
    EXPECT_EQ(c.qt, nullptr);
    // The test process has a platform (offscreen), so without a script it gets the Qt runtime.
    ASSERT_TRUE(formsqt::hasDisplay());
    auto q = formsqt::chooseRuntime(argc, nullptr, false);
    EXPECT_NE(q.qt, nullptr);
    EXPECT_TRUE(q.error.empty());
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
