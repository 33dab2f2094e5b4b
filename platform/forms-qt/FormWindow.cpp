// A form as a Qt dialog: the widgets of its controls, kept in step with the model, and the
// user's keys, clicks and picks sent to the model's input calls.
#include "platform/forms-qt/FormWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/forms-qt/Convert.h"
#include "platform/forms-qt/QtRuntime.h"
#include "platform/forms/Input.h"
#include "platform/print-qt/CodePage.h"
#include "platform/print-qt/Paint.h"

namespace formsqt {

using forms::Control;
using forms::Kind;
using forms::Prop;

namespace {

// A widget that paints itself with a function: picture boxes, lines and shapes. A picture box
// whose drawing is wider than it scrolls sideways: a scroll bar along its bottom edge.
class PaintBox : public QWidget {
public:
    explicit PaintBox(QWidget* parent) : QWidget(parent) {}
    // Set by the view that owns this widget and captures that view, so the widget must not outlive
    // it; the view's destructor sees to that.
    std::function<void(QPainter&)> paint;
    // Null for lines and shapes, which do not scroll. For a picture box it is a child of this
    // widget and is deleted with it.
    QScrollBar* across = nullptr;

    // How far the drawing is scrolled to the left, in pixels.
    int scrolled() const { return across && across->isVisible() ? across->value() : 0; }
    // The scroll bar shown when the drawing (drawn pixels wide) is wider than the box.
    void fitDrawing(int drawn) {
        if (!across) return;
        const int room = width();
        if (drawn <= room) {
            // Back to 0, so that a drawing that later grows too wide again starts at its left
            // edge.
            across->setValue(0);
            across->hide();
            return;
        }
        // The bar lies over the bottom strip of the box instead of shrinking it, so it is raised
        // above anything else in there.
        const int h = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, across);
        across->setGeometry(0, height() - h, room, h);
        // The largest value is what does not fit: a drawing of 500 pixels in a box of 300 scrolls
        // from 0 to 200, where its last 300 pixels show.
        across->setRange(0, drawn - room);
        across->setPageStep(room);
        across->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
        across->show();
        across->raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (paint) paint(p);
    }
};

// A command button that marks the focus with a frame in its caption's colour just inside its
// edge. The style's own mark, a thin line in the highlight colour, all but disappears on a
// coloured button, so the user could not see which button Enter clicks.
class FocusButton : public QPushButton {
  public:
    explicit FocusButton(QWidget* parent) : QPushButton(parent) {}

  protected:
    void paintEvent(QPaintEvent* e) override {
        // The style paints the whole button first; the frame drawn before it would be painted
        // over.
        QPushButton::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::ButtonText), 2));
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on a rectangle 4 pixels in, so the frame covers the band from
        // 3 to 5 pixels inside the edge.
        p.drawRect(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
};

// The tool window border styles, beyond the toolkit's constants.
constexpr int kFixedToolWindow = 4;
constexpr int kSizableToolWindow = 5;

// The border styles whose size the user may change; for the others applyForm fixes the window's
// size.
bool sizable(const forms::Form& f) {
    return f.BorderStyle() == forms::vbSizable || f.BorderStyle() == kSizableToolWindow;
}

// Asked before a list's double click is raised on the control itself. The first press of that
// double click may have run handlers that hid or disabled the control or its form, and then
// nothing is raised.
bool usable(const Control& c) {
    const forms::Form& f = c.Parent();
    return f.Loaded() && f.Visible() && f.Enabled() && c.effectivelyVisible() &&
           c.effectivelyEnabled();
}

// Model text positions to a multi-line widget's and back: the model ends lines with CR LF, the
// widget with one character.
int toWidgetPos(const std::string& text, int pos) {
    // Takes off one for each CR LF pair that begins before pos. In "ab", CR LF, "cd" the c is at 4
    // in the model and at 3 in the widget. A CR alone is not taken off, because shownLines shows
    // it as a line end of its own.
    int crs = 0;
    for (int i = 0; i < pos && i < static_cast<int>(text.size()); ++i)
        if (text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n') ++crs;
    return pos - crs;
}
int toModelPos(const std::string& text, int wpos) {
    // Counts widget characters while walking the model's text, passing the CR of a pair without
    // counting it. In "ab", CR LF, "cd" widget position 3 gives 4, the c, and position 2 gives 2,
    // before the CR. A position past the end gives the length of the text.
    int w = 0, i = 0;
    for (; i < static_cast<int>(text.size()) && w < wpos; ++i) {
        if (text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n') continue;
        ++w;
    }
    return i;
}
QString shownLines(const std::string& text) {
    QString q = printqt::ToQString(text);
    // Pairs go first: if single CRs were replaced before them, each CR LF would become two line
    // ends. The result has the form toPlainText gives back, so applyText can compare the two.
    q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    q.replace(QChar('\r'), QChar('\n'));
    return q;
}

// A button's caption broken into lines at its blanks where it is wider than the button, as the
// toolkit's buttons wrap theirs; a word wider than the button on its own is broken where it must
// be. A caption that fits, or has line ends of its own, is shown as it is.
QString wrappedCaption(QPushButton* b, const QString& caption) {
    if (caption.isEmpty() || caption.contains(QLatin1Char('\n'))) return caption;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = caption;
    // The room is what the style leaves for the contents inside the button's edge, not the
    // button's full width.
    const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
    const QFontMetrics fm(b->font());
    // Measured with mnemonics on, so that the & marks, which are not drawn, take no room.
    auto width = [&](const QString& t) { return fm.size(Qt::TextShowMnemonic, t).width(); };
    // A button too small to have any room keeps its caption whole. The caption is wrapped anew
    // when the geometry or the font changes.
    if (room <= 0 || width(caption) <= room) return caption;
    QStringList lines;
    QString line;
    // Words are added to a line as long as they fit. With room for 60 pixels, blanks of 5 and
    // words of 30, 25 and 40, the first two fill a line exactly and the third starts the next.
    // Runs of blanks shrink to one in a wrapped caption.
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (width(joined) <= room) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        // A word that does not fit behind the line so far is built up again character by
        // character. If it fits on a line of its own it simply becomes the current line, to which
        // the next word may still be added. The check for an empty line lets a character wider
        // than the room stand alone instead of putting an empty line before it.
        for (const QChar ch : word) {
            if (!line.isEmpty() && width(line + ch) > room) {
                lines << line;
                line.clear();
            }
            line += ch;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

// The old toolkit's frames hold their controls from 240 twips down, below the caption line. A
// style whose caption line ends lower moves a titled frame's controls down by the difference,
// so that none sits on the line.
constexpr int kFrameInsideTop = 240;

int frameDrop(const QWidget* parent) {
    auto* g = qobject_cast<const QGroupBox*>(parent);
    if (!g || g->title().isEmpty()) return 0;
    // At 96 dots per inch 240 twips are 16 pixels, so a style whose frame contents begin at 20
    // moves the controls down by 4. One whose contents begin higher moves nothing, as the
    // difference is never taken below 0.
    return std::max(0, g->contentsRect().top() - toPixels(kFrameInsideTop));
}

Qt::Alignment alignOf(int a) {
    // Labels use this too, but applyAppearance swaps the vertical centring for the top edge.
    switch (a) {
        case forms::vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case forms::vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

int DrawnPixels(const forms::PictureBox& box, const QPixmap& picture) {
    // The width that has to be reachable by scrolling: the wider of the loaded picture and the
    // recorded drawing. It is rounded up so that a last part of a pixel counts: 3001 twips at 96
    // dots per inch are 200.07 pixels and give 201.
    const double twips = printqt::DrawnWidth(box.surface().Ops());
    return std::max(picture.width(), static_cast<int>(std::ceil(twips * screenDpi() / 1440.0)));
}

// ---- the view of one control ----

class FormWindow::View : public forms::ControlView {
public:
    View(FormWindow& win, Control& c) : win_(win), c_(&c) {
        create();
        // Done for timers and common dialogs too, although they have no widget: sync makes a view
        // for any control that has none, and would otherwise make another for them each time.
        c.setView(this);
    }
    ~View() override {
        // The widget's paint function and signal handlers hold this view, so it has to go now. The
        // pointer is already null if Qt deleted the widget together with the frame it sat in, so
        // it is not deleted twice.
        if (w_) delete w_.data();
    }
    Control& control() const { return *c_; }
    QWidget* widget() const { return w_; }

    void changed(Control&, Prop p) override { apply(p); }

    // Container comes first, because the geometry is relative to the parent widget and depends on
    // that frame's caption line. Items come before ListIndex, so that the row to be marked exists.
    void applyAll() {
        for (Prop p : {Prop::Container, Prop::Geometry, Prop::Font, Prop::Color, Prop::Appearance,
                       Prop::Items, Prop::Text, Prop::ListIndex, Prop::Value, Prop::Selection,
                       Prop::Picture, Prop::Enabled, Prop::ToolTip, Prop::MousePointer,
                       Prop::Visible})
            apply(p);
    }

    void apply(Prop p);
    // The user moved the caret or the selection of a text box with the mouse.
    void selectionFromWidget();
    // True while selectionFromWidget writes the user's selection into the model. A Selection
    // change reported meanwhile is not written back, so the widget never gets the new start paired
    // with the old length.
    bool fromWidget = false;

private:
    void create();
    void applyText();
    void applyItems();
    void applyListIndex();
    void applySelection();
    void applyColor();
    void applyAppearance();
    void applyGeometry();
    // A frame's controls placed again (its caption line changed).
    void placeHeld();
    void fitDrawing();
    void paint(QPainter& p);

    FormWindow& win_;
    Control* c_;
    QPointer<QWidget> w_;
    QPixmap picture_;
    bool applying_ = false;
};

void FormWindow::View::create() {
    // Each widget starts as a child of the window; applying Prop::Container moves it into its
    // frame later, when the frame's widget exists.
    QWidget* parent = &win_;
    QWidget* w = nullptr;
    switch (c_->kind()) {
        case Kind::Label: w = new QLabel(parent); break;
        case Kind::TextBox:
            // The two sorts of text box are different Qt classes with different text positions.
            // Later methods tell them apart by casting the widget.
            if (static_cast<forms::TextBox*>(c_)->MultiLine()) {
                auto* e = new QPlainTextEdit(parent);
                e->setContextMenuPolicy(Qt::NoContextMenu);
                e->setAcceptDrops(false);
                e->setUndoRedoEnabled(false);
                QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, e,
                                 [this] { selectionFromWidget(); });
                w = e;
            } else {
                auto* e = new QLineEdit(parent);
                e->setContextMenuPolicy(Qt::NoContextMenu);
                e->setAcceptDrops(false);
                e->setDragEnabled(false);
                QObject::connect(e, &QLineEdit::cursorPositionChanged, e,
                                 [this] { selectionFromWidget(); });
                QObject::connect(e, &QLineEdit::selectionChanged, e,
                                 [this] { selectionFromWidget(); });
                w = e;
            }
            break;
        case Kind::CommandButton: {
            auto* b = new FocusButton(parent);
            // Qt makes the buttons of a dialog auto-default, so that whichever has the focus
            // becomes the default button. Here only the model's Default decides, in
            // applyAppearance.
            b->setAutoDefault(false);
            w = b;
            break;
        }
        case Kind::CheckBox: {
            auto* b = new QCheckBox(parent);
            // Needed to show the model's grayed value. The user cannot step through the three
            // states, since mouse() keeps the clicks from the box.
            b->setTristate(true);
            w = b;
            break;
        }
        case Kind::OptionButton: {
            auto* b = new QRadioButton(parent);
            // The model decides which option is on. An auto-exclusive button would switch off its
            // siblings by itself and, while checked, refuse setChecked(false) from applyText.
            b->setAutoExclusive(false);
            w = b;
            break;
        }
        case Kind::Frame: w = new QGroupBox(parent); break;
        case Kind::ListBox:
        case Kind::DirListBox:
        case Kind::FileListBox: {
            auto* l = new QListWidget(parent);
            l->setSelectionMode(QAbstractItemView::NoSelection);
            w = l;
            break;
        }
        case Kind::ComboBox:
        case Kind::DriveListBox: {
            auto* cb = new QComboBox(parent);
            auto* list = dynamic_cast<forms::ListControl*>(c_);
            // Qt sends activated only for a pick by the user, not for setCurrentIndex, so applying
            // the model's index does not come back as a pick. The control and the index are
            // checked against the model as it is now.
            QObject::connect(cb, &QComboBox::activated, cb, [this, list](int i) {
                if (win_.live(this) && i >= 0 && i < list->ListCount())
                    win_.rt_.guard([&] { forms::select(*list, i); });
            });
            w = cb;
            break;
        }
        case Kind::PictureBox:
        case Kind::Line:
        case Kind::Shape: {
            auto* pb = new PaintBox(parent);
            pb->paint = [this](QPainter& p) { paint(p); };
            // Lines and shapes let the mouse through to whatever lies beneath them.
            if (c_->kind() != Kind::PictureBox) pb->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = pb;
            break;
        }
        case Kind::Image: w = new QLabel(parent); break;
        case Kind::Timer:
        // The widget pointer stays null, and apply returns at once for such a control.
        case Kind::CommonDialog: return;  // nothing on screen
    }
    w_ = w;
    // This stops Qt from moving the focus by Tab or by a click. setFocus still works under this
    // policy, and focusChanged relies on it to follow the model.
    w->setFocusPolicy(Qt::NoFocus);  // the model moves the focus
    win_.watch(this, w);
    if (c_->kind() == Kind::PictureBox) {
        // Made after the watch: the scroll bar takes the mouse itself and moves no model focus.
        auto* pb = static_cast<PaintBox*>(w);
        pb->across = new QScrollBar(Qt::Horizontal, pb);
        pb->across->setFocusPolicy(Qt::NoFocus);
        pb->across->hide();
        // Scrolling only asks for a repaint; paint() reads the bar's position and shifts the
        // drawing by it.
        QObject::connect(pb->across, &QScrollBar::valueChanged, pb, [pb] { pb->update(); });
    }
}

void FormWindow::View::fitDrawing() {
    // Called after a change of the box's size, its picture or its drawing, as each may decide
    // whether the scroll bar is needed. Other kinds of control are passed over.
    auto* pb = dynamic_cast<forms::PictureBox*>(c_);
    auto* box = dynamic_cast<PaintBox*>(w_.data());
    if (!pb || !box) return;
    box->fitDrawing(DrawnPixels(*pb, picture_));
}

void FormWindow::View::apply(Prop p) {
    // The flag does two things: it stops an apply from starting within another, and it tells
    // selectionFromWidget that the caret signals sent meanwhile come from the model's values and
    // not from the user.
    if (!w_ || applying_) return;
    // The destructor clears the flag on each way out, an exception included; left set, it would
    // stop the view from following the model for good.
    struct Flag {
        bool& b;
        ~Flag() { b = false; }
    } flag{applying_};
    applying_ = true;
    QWidget* w = w_;
    switch (p) {
        case Prop::Geometry:
            applyGeometry();
            if (c_->kind() == Kind::CommandButton) applyText();  // the caption's lines follow
            fitDrawing();
            break;
        case Prop::Visible: w->setVisible(c_->Visible()); break;
        case Prop::Enabled: w->setEnabled(c_->Enabled()); break;
        case Prop::Font:
            w->setFont(toQFont(c_->Font()));
            // A new font changes where a button's caption wraps, and below that how tall a frame's
            // caption line is.
            if (c_->kind() == Kind::CommandButton) applyText();
            placeHeld();
            break;
        case Prop::Color: applyColor(); break;
        case Prop::Text:
        case Prop::Value: applyText(); break;
        case Prop::Items:
            applyItems();
            applyListIndex();
            break;
        case Prop::ListIndex: applyListIndex(); break;
        case Prop::Selection: applySelection(); break;
        case Prop::Appearance:
            applyAppearance();
            // The text follows the appearance because it may depend on it: a combo box that has
            // just become editable gets its edit text only here.
            applyText();
            break;
        case Prop::Picture: {
            std::string file;
            if (auto* i = dynamic_cast<forms::Image*>(c_)) file = i->Picture();
            if (auto* pb = dynamic_cast<forms::PictureBox*>(c_)) file = pb->Picture();
            if (auto* b = dynamic_cast<forms::CommandButton*>(c_)) file = b->Picture();
            // Where the runtime has a path function, it turns the model's file name into the one
            // to load. An empty name is left alone, as it means no picture.
            if (win_.rt_.hostPath && !file.empty()) file = win_.rt_.hostPath(file);
            picture_ = file.empty() ? QPixmap() : QPixmap::fromImage(printqt::LoadPicture(file));
            if (auto* l = qobject_cast<QLabel*>(w); l && c_->kind() == Kind::Image) {
                l->setPixmap(picture_);
                l->setScaledContents(static_cast<forms::Image*>(c_)->Stretch());
            }
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                b->setIcon(QIcon(picture_));
                b->setIconSize(picture_.size());
            }
            fitDrawing();
            w->update();
            break;
        }
        case Prop::Drawing:
            // New drawing may reach further right than before, so the scroll range is worked out
            // before the repaint.
            fitDrawing();
            w->update();
            break;
        case Prop::TabOrder: break;  // the model moves the focus
        case Prop::ToolTip: w->setToolTip(printqt::ToQString(c_->ToolTipText())); break;
        case Prop::MousePointer:
            if (const auto shape = toCursor(c_->MousePointer()))
                w->setCursor(*shape);
            else
                w->unsetCursor();
            break;
        case Prop::Container: {
            QWidget* parent = &win_;
            // A control whose container has no widget here stays directly on the window.
            if (Control* k = c_->Container())
                if (QWidget* kw = win_.widgetOf(*k)) parent = kw;
            // Qt hides a widget that gets a new parent and puts it at the parent's corner, so
            // place and visibility have to be applied again. With the same parent nothing is
            // touched, which avoids flicker.
            if (w->parentWidget() != parent) {
                w->setParent(parent);
                applyGeometry();
                w->setVisible(c_->Visible());
            }
            break;
        }
        case Prop::Timer: break;
    }
}

void FormWindow::View::applyGeometry() {
    if (auto* l = dynamic_cast<forms::Line*>(c_)) {
        int x1 = toPixels(l->X1()), y1 = toPixels(l->Y1()), x2 = toPixels(l->X2()),
            y2 = toPixels(l->Y2());
        int pen = std::max(1, l->BorderWidth());
        // The rectangle is widened by the pen on each side, so that the stroke is not clipped and
        // a level line still has some height. A line from 10,20 to 50,20 with a pen of 1 gets a
        // widget from 9,19 to 51,21.
        QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                        QPoint(std::max(x1, x2), std::max(y1, y2)))
                      .adjusted(-pen, -pen, pen, pen);
        w_->setGeometry(r.translated(0, frameDrop(w_->parentWidget())));
        w_->update();
        return;
    }
    // At least one pixel each way, so that a control of size 0 in the model still has a valid
    // widget.
    w_->setGeometry(toPixels(c_->Left()), toPixels(c_->Top()) + frameDrop(w_->parentWidget()),
                    std::max(1, toPixels(c_->Width())), std::max(1, toPixels(c_->Height())));
}

void FormWindow::View::placeHeld() {
    // Only controls directly in this frame are placed again. Those of a frame inside it are
    // children of that frame's widget and move along with it.
    if (c_->kind() != Kind::Frame) return;
    for (auto& v : win_.views_)
        if (v.get() != this && v->control().Container() == c_ && v->widget()) v->applyGeometry();
}

void FormWindow::View::applyColor() {
    QPalette pal = w_->palette();
    QColor fore = toQColor(c_->ForeColor()), back = toQColor(c_->BackColor());
    bool edit = qobject_cast<QLineEdit*>(w_) || qobject_cast<QPlainTextEdit*>(w_) ||
                qobject_cast<QListWidget*>(w_) || qobject_cast<QComboBox*>(w_);
    // The desktop's palette for this class of widget. It stands in for each system colour, so that
    // a control set back from an explicit colour loses the old one.
    QPalette dflt = QApplication::palette(w_);
    // Text colours are the control's while it is enabled; a disabled control keeps the style's
    // greyed text, as the toolkit greyed it.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::WindowText,
                     fore.isValid() ? fore : dflt.color(g, QPalette::WindowText));
        pal.setColor(g, QPalette::ButtonText,
                     fore.isValid() ? fore : dflt.color(g, QPalette::ButtonText));
        pal.setColor(g, QPalette::Text, fore.isValid() ? fore : dflt.color(g, QPalette::Text));
    }
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, r, dflt.color(QPalette::Disabled, r));
    // Set without a colour group, these reach the disabled state too, unlike the text colours
    // above. Base is the field behind the text of edits and lists, so it is left alone for other
    // widgets.
    if (edit)
        pal.setColor(QPalette::Base, back.isValid() ? back : dflt.color(QPalette::Base));
    pal.setColor(QPalette::Window, back.isValid() ? back : dflt.color(QPalette::Window));
    pal.setColor(QPalette::Button, back.isValid() ? back : dflt.color(QPalette::Button));
    w_->setPalette(pal);
    // A label is filled only when it is opaque and has an explicit colour; otherwise what lies
    // behind it shows through. For the kinds below an explicit colour is enough.
    if (auto* l = dynamic_cast<forms::Label*>(c_))
        w_->setAutoFillBackground(l->BackStyle() == 1 && back.isValid());
    else if (c_->kind() == Kind::PictureBox || c_->kind() == Kind::CheckBox ||
             c_->kind() == Kind::OptionButton || c_->kind() == Kind::Frame)
        w_->setAutoFillBackground(back.isValid());
    w_->update();
}

void FormWindow::View::applyAppearance() {
    if (auto* t = dynamic_cast<forms::TextBox*>(c_)) {
        if (auto* e = qobject_cast<QLineEdit*>(w_)) {
            e->setAlignment(alignOf(t->Alignment()));
            e->setFrame(t->BorderStyle() != 0);
            if (t->PasswordChar()) {
                e->setEchoMode(QLineEdit::Password);
                // The style sheet wants the mask character as a number: an asterisk becomes 42.
                // The echo mode alone would show the style's own mark.
                e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1 }")
                                     .arg(printqt::ToQString(std::string(1, t->PasswordChar())).at(0).unicode()));
            } else {
                e->setEchoMode(QLineEdit::Normal);
                e->setStyleSheet(QString());
            }
        }
        if (auto* e = qobject_cast<QPlainTextEdit*>(w_))
            e->setFrameShape(t->BorderStyle() ? QFrame::StyledPanel : QFrame::NoFrame);
    } else if (auto* l = dynamic_cast<forms::Label*>(c_)) {
        auto* q = static_cast<QLabel*>(w_.data());
        // The caption of a label starts at its top edge, whatever the label's height.
        q->setAlignment((alignOf(l->Alignment()) & ~Qt::AlignVCenter) | Qt::AlignTop);
        // A label of fixed size wraps its caption within its width; an auto-sized one wraps
        // only when asked.
        q->setWordWrap(!l->AutoSize() || l->WordWrap() || l->Alignment() != forms::vbLeftJustify);
        q->setFrameStyle(l->BorderStyle() ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
        // BackStyle belongs to the appearance but decides in applyColor whether the label is
        // filled.
        applyColor();
    } else if (auto* b = dynamic_cast<forms::CommandButton*>(c_)) {
        static_cast<QPushButton*>(w_.data())->setDefault(b->Default());
    } else if (auto* cb = dynamic_cast<forms::ComboBox*>(c_)) {
        auto* q = static_cast<QComboBox*>(w_.data());
        bool editable = cb->Style() != forms::vbComboDropDownList;
        // Only on a real change, because turning this on gives the combo box a new line edit. That
        // edit did not exist when create() had the box watched, so it is watched here; otherwise
        // its keys and clicks would bypass the model.
        if (q->isEditable() != editable) {
            q->setEditable(editable);
            if (QLineEdit* e = q->lineEdit()) {
                e->setContextMenuPolicy(Qt::NoContextMenu);
                e->setFocusPolicy(Qt::NoFocus);
                win_.watch(this, e);
            }
        }
    } else if (auto* lb = dynamic_cast<forms::ListBox*>(c_)) {
        static_cast<QListWidget*>(w_.data())
            ->setSelectionMode(lb->MultiSelect() ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
    } else if (auto* f = dynamic_cast<forms::Frame*>(c_)) {
        static_cast<QGroupBox*>(w_.data())->setFlat(f->BorderStyle() == 0);
    } else if (auto* cx = dynamic_cast<forms::CheckBox*>(c_)) {
        // Right to left puts the tick box to the right of its caption.
        w_->setLayoutDirection(cx->Alignment() == forms::vbRightJustify ? Qt::RightToLeft
                                                                         : Qt::LeftToRight);
    }
    w_->update();
}

void FormWindow::View::applyText() {
    switch (c_->kind()) {
        case Kind::Label: {
            auto* l = static_cast<forms::Label*>(c_);
            // CR LF, or a CR alone, breaks the caption's line as it did on the old toolkit.
            QString text = withoutMnemonic(printqt::ToQString(l->Caption()));
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            static_cast<QLabel*>(w_.data())->setText(text);
            break;
        }
        case Kind::TextBox: {
            auto* t = static_cast<forms::TextBox*>(c_);
            if (auto* e = qobject_cast<QLineEdit*>(w_)) {
                QString q = printqt::ToQString(t->Text());
                // Setting the text, even to the same string, moves the caret to the end and drops
                // the selection. It is therefore set only when it differs, and applySelection
                // below puts the model's caret back.
                if (e->text() != q) e->setText(q);
            } else if (auto* e = qobject_cast<QPlainTextEdit*>(w_)) {
                QString q = shownLines(t->Text());
                if (e->toPlainText() != q) e->setPlainText(q);
            }
            applySelection();
            break;
        }
        case Kind::CommandButton: {
            auto* b = static_cast<QPushButton*>(w_.data());
            b->setText(wrappedCaption(
                b, printqt::ToQString(static_cast<forms::CommandButton*>(c_)->Caption())));
            break;
        }
        case Kind::CheckBox: {
            auto* b = static_cast<forms::CheckBox*>(c_);
            auto* q = static_cast<QCheckBox*>(w_.data());
            q->setText(printqt::ToQString(b->Caption()));
            q->setCheckState(b->Value() == forms::vbChecked   ? Qt::Checked
                             : b->Value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
            break;
        }
        case Kind::OptionButton: {
            auto* b = static_cast<forms::OptionButton*>(c_);
            auto* q = static_cast<QRadioButton*>(w_.data());
            q->setText(printqt::ToQString(b->Caption()));
            q->setChecked(b->Value());
            break;
        }
        case Kind::Frame:
            static_cast<QGroupBox*>(w_.data())
                ->setTitle(withoutMnemonic(printqt::ToQString(static_cast<forms::Frame*>(c_)->Caption())));
            placeHeld();  // the caption line's height decides where the frame's controls start
            break;
        case Kind::ComboBox: {
            auto* cb = static_cast<forms::ComboBox*>(c_);
            auto* q = static_cast<QComboBox*>(w_.data());
            // The same care for the edit field of a combo box; one without an edit field shows the
            // item chosen by applyListIndex.
            if (q->isEditable() && q->currentText() != printqt::ToQString(cb->Text())) q->setEditText(printqt::ToQString(cb->Text()));
            applySelection();
            break;
        }
        case Kind::DriveListBox: applyListIndex(); break;
        default: break;
    }
}

void FormWindow::View::applyItems() {
    auto* l = dynamic_cast<forms::ListControl*>(c_);
    if (!l) return;
    if (auto* q = qobject_cast<QListWidget*>(w_)) {
        q->clear();
        for (int i = 0; i < l->ListCount(); ++i) q->addItem(printqt::ToQString(l->List(i)));
    } else if (auto* q = qobject_cast<QComboBox*>(w_)) {
        // Clearing an editable combo box empties its edit field as well, so the text is kept aside
        // and put back. Qt also makes the first item added to an empty box the current one, which
        // is why apply calls applyListIndex after this.
        QString edit = q->isEditable() ? q->currentText() : QString();
        q->clear();
        for (int i = 0; i < l->ListCount(); ++i) q->addItem(printqt::ToQString(l->List(i)));
        if (q->isEditable()) q->setEditText(edit);
    }
}

void FormWindow::View::applyListIndex() {
    auto* l = dynamic_cast<forms::ListControl*>(c_);
    if (!l) return;
    if (auto* q = qobject_cast<QListWidget*>(w_)) {
        // The index may be applied before the widget has the model's items; a different count
        // shows that, and the list is filled first.
        if (q->count() != l->ListCount()) applyItems();
        auto* lb = dynamic_cast<forms::ListBox*>(c_);
        const bool ticks = lb && lb->Style() == 1;
        for (int i = 0; i < q->count(); ++i) {
            // A multi-select list without ticks highlights each selected row. In a list with ticks
            // the ticks show the selection and the highlight marks only the current row, as in a
            // plain list.
            bool sel = lb && lb->MultiSelect() && !ticks ? lb->Selected(i) : i == l->ListIndex();
            q->item(i)->setSelected(sel);
            // A check-box list shows each item's tick (the model ticks it; the box is no input).
            if (ticks) q->item(i)->setCheckState(lb->Selected(i) ? Qt::Checked : Qt::Unchecked);
        }
        // NoUpdate makes the row current without disturbing the selection just set above.
        if (l->ListIndex() >= 0 && l->ListIndex() < q->count())
            q->setCurrentRow(l->ListIndex(), QItemSelectionModel::NoUpdate);
        // First the model's top row is brought to the top, then the list scrolls on only if the
        // current row is still out of sight. In the other order the current row could end up
        // hidden.
        if (l->TopIndex() >= 0 && l->TopIndex() < q->count())
            q->scrollToItem(q->item(l->TopIndex()), QAbstractItemView::PositionAtTop);
        if (l->ListIndex() >= 0 && l->ListIndex() < q->count()) q->scrollToItem(q->item(l->ListIndex()));
    } else if (auto* q = qobject_cast<QComboBox*>(w_)) {
        if (q->count() != l->ListCount()) applyItems();
        if (auto* cb = dynamic_cast<forms::ComboBox*>(c_); cb && q->isEditable()) {
            // Setting the index writes that item's text into the edit field. The model's own text,
            // which need not be any of the items, has to follow it.
            q->setCurrentIndex(l->ListIndex());
            if (q->currentText() != printqt::ToQString(cb->Text())) q->setEditText(printqt::ToQString(cb->Text()));
        } else {
            q->setCurrentIndex(l->ListIndex());
        }
    }
}

void FormWindow::View::applySelection() {
    // The selection is just coming from this widget; writing it back would disturb the user's
    // drag.
    if (fromWidget) return;
    if (auto* t = dynamic_cast<forms::TextBox*>(c_)) {
        if (auto* e = qobject_cast<QLineEdit*>(w_)) {
            // Setting the caret alone also clears a selection left in the widget, which an empty
            // selection needs.
            if (t->SelLength() > 0)
                e->setSelection(t->SelStart(), t->SelLength());
            else
                e->setCursorPosition(t->SelStart());
        } else if (auto* e = qobject_cast<QPlainTextEdit*>(w_)) {
            // The first move sets the anchor and the second drags the caret from it, so the caret
            // ends behind the selection. Both positions are converted, since a selection across
            // line ends is shorter in the widget than in the model.
            QTextCursor cur = e->textCursor();
            cur.setPosition(toWidgetPos(t->Text(), t->SelStart()));
            cur.setPosition(toWidgetPos(t->Text(), t->SelStart() + t->SelLength()),
                            QTextCursor::KeepAnchor);
            e->setTextCursor(cur);
        }
    } else if (auto* cb = dynamic_cast<forms::ComboBox*>(c_)) {
        auto* q = static_cast<QComboBox*>(w_.data());
        if (QLineEdit* e = q->lineEdit()) {
            if (cb->SelLength() > 0)
                e->setSelection(cb->SelStart(), cb->SelLength());
            else
                e->setCursorPosition(cb->SelStart());
        }
    }
}

void FormWindow::View::selectionFromWidget() {
    // Qt reports each caret move, whoever caused it. Those made by apply(), those that come while
    // the model is being told, and those of a control that is gone are dropped, which leaves the
    // user's.
    if (applying_ || fromWidget || !win_.live(this)) return;
    auto* t = dynamic_cast<forms::TextBox*>(c_);
    if (!t) return;
    int start = 0, len = 0;
    if (auto* e = qobject_cast<QLineEdit*>(w_)) {
        if (e->hasSelectedText()) {
            start = e->selectionStart();
            len = static_cast<int>(e->selectedText().size());
        } else {
            start = e->cursorPosition();
        }
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w_)) {
        QTextCursor cur = e->textCursor();
        start = toModelPos(t->Text(), cur.selectionStart());
        // The length is the difference of two model positions, so that a line end counts as two:
        // all of "ab", CR LF, "cd" is 5 characters in the widget and 6 in the model.
        len = toModelPos(t->Text(), cur.selectionEnd()) - start;
    } else {
        return;
    }
    // A line edit may report one action through both of its signals; the second finds nothing new
    // and stops here.
    if (start == t->SelStart() && len == t->SelLength()) return;
    struct Flag {
        bool& b;
        ~Flag() { b = false; }
    } flag{fromWidget};
    fromWidget = true;
    win_.rt_.guard([&] {
        t->setSelStart(start);
        t->setSelLength(len);
    });
}

void FormWindow::View::paint(QPainter& p) {
    if (auto* pb = dynamic_cast<forms::PictureBox*>(c_)) {
        QColor back = toQColor(pb->BackColor());
        p.fillRect(w_->rect(), back.isValid() ? back : w_->palette().color(QPalette::Window));
        p.save();
        // The picture and the drawing move left together by the scrolled distance. The restore
        // below ends the shift before the border is drawn, so the border stays at the edges of the
        // box.
        p.translate(-static_cast<PaintBox*>(w_.data())->scrolled(), 0);
        if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
        // The recorded drawing is in twips; at 96 dots per inch the factor is 1/15.
        printqt::Replay(p, pb->surface().Ops(), screenDpi() / 1440.0);
        p.restore();
        if (pb->BorderStyle()) {
            p.setPen(w_->palette().color(QPalette::Dark));
            // A one-pixel outline extends one pixel beyond its rectangle at the right and bottom,
            // so it is taken in by one to stay visible. The shapes below do the same.
            p.drawRect(w_->rect().adjusted(0, 0, -1, -1));
        }
    } else if (auto* l = dynamic_cast<forms::Line*>(c_)) {
        QColor col = toQColor(l->BorderColor());
        QPen pen(col.isValid() ? col : w_->palette().color(QPalette::WindowText));
        pen.setWidth(std::max(1, l->BorderWidth()));
        if (l->BorderStyle() == 0) return;  // transparent
        if (l->BorderStyle() == 2) pen.setStyle(Qt::DashLine);
        if (l->BorderStyle() == 3) pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        QPoint origin = w_->pos();
        p.drawLine(QPoint(toPixels(l->X1()), toPixels(l->Y1())) - origin,
                   QPoint(toPixels(l->X2()), toPixels(l->Y2())) - origin);
    } else if (auto* s = dynamic_cast<forms::Shape*>(c_)) {
        QColor border = toQColor(s->BorderColor());
        QPen pen(border.isValid() ? border : w_->palette().color(QPalette::WindowText));
        pen.setWidth(std::max(1, s->BorderWidth()));
        p.setPen(pen);
        QColor fill = toQColor(s->FillColor()), back = toQColor(s->BackColor());
        if (s->BackStyle() == 1 && back.isValid()) p.fillRect(w_->rect(), back);
        // Any fill style but 0, or a system colour, leaves the brush empty and draws only the
        // outline.
        p.setBrush(s->FillStyle() == 0 && fill.isValid() ? QBrush(fill) : QBrush());
        QRect r = w_->rect().adjusted(0, 0, -1, -1);
        // These kinds have equal sides: the shorter side of the box, centred in it. A box of 100
        // by 40 pixels, taken in by one, gives a side of 39.
        if (s->ShapeKind() == 1 || s->ShapeKind() == 3 || s->ShapeKind() == 5) {
            int side = std::min(r.width(), r.height());
            r = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        if (s->ShapeKind() == 2 || s->ShapeKind() == 3)
            p.drawEllipse(r);
        else if (s->ShapeKind() >= 4)
            p.drawRoundedRect(r, 8, 8);
        else
            p.drawRect(r);
    }
}

// ---- the window ----

FormWindow::FormWindow(QtRuntime& rt, forms::Form& f) : QDialog(nullptr), rt_(rt), form_(&f) {
    // Closing the window does not delete it; the model may keep the form or show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setSizeGripEnabled(false);
    // The window filters its own events as well, so keys that arrive while no widget has the focus
    // still reach the model.
    installEventFilter(this);
    f.setView(this);
    // This makes and fills the widgets of the controls; the form's own title, size and colours
    // come with applyAll.
    sync();
}

FormWindow::~FormWindow() { detach(false); }

void FormWindow::detach(bool formAlive) {
    if (!form_) return;
    // With formAlive false the model is not touched at all, since the form and its controls may
    // already be destroyed.
    if (formAlive) {
        form_->setView(nullptr);
        for (auto& v : views_)
            if (live(v.get())) v->control().setView(nullptr);
    }
    // Cleared first, so that live() says no to events and signals sent while the widgets are being
    // deleted. The watch table goes before the views because it holds bare pointers to them.
    form_ = nullptr;
    watched_.clear();
    views_.clear();
}

bool FormWindow::live(const View* v) const {
    if (!form_) return false;
    const auto& cs = form_->Controls();
    // The control may have been destroyed, so its address is only compared with those of the
    // form's controls until it is found. A new control may have taken the same address, hence the
    // second test that its view is this one.
    Control* c = &v->control();
    return std::find(cs.begin(), cs.end(), c) != cs.end() && c->view() == v;
}

void FormWindow::sync() {
    if (!form_) return;
    const auto& cs = form_->Controls();
    // Views of controls that are gone (an array element unloaded) go with their widgets.
    for (auto it = views_.begin(); it != views_.end();) {
        Control* c = &(*it)->control();
        bool present = std::find(cs.begin(), cs.end(), c) != cs.end();
        if (present && c->view() == it->get()) {
            ++it;
            continue;
        }
        // The table's pointers to the view must be gone before it is destroyed, as deleting its
        // widget can still send events through the filter.
        unwatch(it->get());
        it = views_.erase(it);
    }
    // The new views are all made before any is applied: a control may stand before its frame in
    // the list, and its container's widget has to exist when Prop::Container looks for it.
    std::vector<View*> added;
    for (Control* c : cs)
        if (!c->view()) {
            views_.push_back(std::make_unique<View>(*this, *c));
            added.push_back(views_.back().get());
        }
    for (View* v : added) v->applyAll();
}

void FormWindow::applyAll() {
    // Geometry is applied again at the end because the Appearance case, which also applies it,
    // does nothing while the window is visible.
    for (Prop p : {Prop::Text, Prop::Font, Prop::Color, Prop::Appearance, Prop::Enabled,
                   Prop::MousePointer, Prop::Geometry})
        applyForm(p);
    for (auto& v : views_) v->applyAll();
}

QWidget* FormWindow::widgetOf(const Control& c) const {
    // Null for a control without a view or one with nothing on screen; callers have to expect
    // that.
    for (auto& v : views_)
        if (&v->control() == &c) return v->widget();
    return nullptr;
}

void FormWindow::watch(View* v, QWidget* w) {
    watched_[w] = v;
    w->installEventFilter(this);
    // Qt sends the mouse to inner widgets, such as the viewport of a list or of a multi-line edit.
    // They are mapped to the same view, so that their events count as the control's.
    for (QWidget* child : w->findChildren<QWidget*>()) {
        watched_[child] = v;
        child->installEventFilter(this);
        child->setFocusPolicy(Qt::NoFocus);
    }
    if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setFocusPolicy(Qt::NoFocus);
}

void FormWindow::unwatch(View* v) {
    // A view has one entry for its widget and one for each inner widget, so the whole table is
    // searched.
    for (auto it = watched_.begin(); it != watched_.end();)
        it = it->second == v ? watched_.erase(it) : std::next(it);
}

void FormWindow::changed(forms::Form&, Prop p) { applyForm(p); }

void FormWindow::applyForm(Prop p) {
    if (!form_) return;
    forms::Form& f = *form_;
    switch (p) {
        case Prop::Text: setWindowTitle(printqt::ToQString(f.Caption())); break;
        case Prop::Geometry: {
            // The scale size is the area inside the border and title, which is also what Qt's
            // resize sets.
            int w = std::max(1, toPixels(f.ScaleWidth())), h = std::max(1, toPixels(f.ScaleHeight()));
            if (sizable(f)) {
                // Lifts the limits that an earlier setFixedSize left, without which the window
                // could not be resized.
                setMinimumSize(0, 0);
                setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                resize(w, h);
            } else {
                setFixedSize(w, h);
            }
            if (f.Left() != 0 || f.Top() != 0) {
                move(toPixels(f.Left()), toPixels(f.Top()));
            } else if (QScreen* s = QGuiApplication::primaryScreen()) {
                // A form placed nowhere in particular opens in the middle of the screen.
                QRect r = s->availableGeometry();
                // In a work area 1920 wide a form of 800 starts 560 from its left edge. A form
                // larger than the screen starts at the corner, so that its title bar stays in
                // reach.
                move(r.x() + std::max(0, (r.width() - w) / 2), r.y() + std::max(0, (r.height() - h) / 2));
            }
            break;
        }
        case Prop::Color: {
            QPalette pal = palette();
            QColor back = toQColor(f.BackColor()), fore = toQColor(f.ForeColor());
            QPalette dflt = QApplication::palette(this);
            pal.setColor(QPalette::Window, back.isValid() ? back : dflt.color(QPalette::Window));
            pal.setColor(QPalette::WindowText, fore.isValid() ? fore : dflt.color(QPalette::WindowText));
            setPalette(pal);
            break;
        }
        case Prop::Font: setFont(toQFont(f.Font())); break;
        case Prop::Enabled: setEnabled(f.Enabled()); break;
        case Prop::MousePointer:
            if (const auto shape = toCursor(f.MousePointer()))
                setCursor(*shape);
            else
                unsetCursor();
            break;
        case Prop::Appearance: {
            if (isVisible()) break;  // window flags change only before the window is shown
            // The border style decides the frame and whether the window can be resized; the
            // minimise and maximise buttons show only where the form asks for them and its
            // border style has them (a dialog frame or a tool window has neither).
            const int style = f.BorderStyle();
            Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (style == forms::vbBSNone) flags = Qt::Dialog | Qt::FramelessWindowHint;
            if (style == kFixedToolWindow || style == kSizableToolWindow)
                flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (f.ControlBox() && style != forms::vbBSNone) {
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
                const bool buttons = style == forms::vbFixedSingle || style == forms::vbSizable;
                if (f.MinButton() && buttons) flags |= Qt::WindowMinimizeButtonHint;
                if (f.MaxButton() && style == forms::vbSizable)
                    flags |= Qt::WindowMaximizeButtonHint;
            }
            setWindowFlags(flags);
            // The border style also decides whether the size is fixed, so the size has to be
            // applied anew.
            applyForm(Prop::Geometry);
            break;
        }
        default: break;
    }
}

void FormWindow::focusChanged(forms::Form&, Control* c) {
    // The focus moves by the keyboard's rules even when a handler moves it, so the style draws
    // its focus mark on the button or check box that has it.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QWidget* w = c ? widgetOf(*c) : nullptr;
    // In an editable combo box the inner edit shows the caret, so it takes the focus in place of
    // the box.
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) w = cb->lineEdit();
    if (w)
        w->setFocus(Qt::OtherFocusReason);
    else if (QWidget* fw = focusWidget())
        fw->clearFocus();
    // The caret and selection are applied once more now that the widget has the focus, so that
    // they stand where the model has them.
    if (c)
        for (auto& v : views_)
            if (&v->control() == c) v->apply(Prop::Selection);
}

// Each key ends here, with true returned to the filter. Widgets never see it: text appears only
// when the model has changed and applies it, so handlers can alter or refuse what is typed.
bool FormWindow::key(QEvent* e) {
    if (!form_) return true;
    // Turns null if a handler run by the key destroys this window, and is checked before members
    // are used again.
    QPointer<FormWindow> self(this);
    if (e->type() == QEvent::KeyPress) {
        Key k = toKey(*static_cast<QKeyEvent*>(e));
        forms::Form* f = form_;
        bool through = false;
        rt_.guard([&] {
            through = forms::keyDown(*f, k.code, k.shift);
            if (k.ascii && k.code != forms::vbKeyTab) forms::keyPress(*f, k.ascii, !through);
        });
        const bool sideways = k.code == forms::vbKeyLeft || k.code == forms::vbKeyRight;
        // An arrow key scrolls a drawing only if the model let it through, no Shift, Ctrl or Alt
        // was held, and the handlers left this window with the same form.
        if (through && sideways && k.shift == 0 && self && form_ == f)
            scrollDrawing(k.code == forms::vbKeyRight ? 1 : -1);
    } else if (e->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Qt repeats a held key as pairs of release and press. The model gets the presses and only
        // the last, real release.
        if (ke->isAutoRepeat()) return true;
        Key k = toKey(*ke);
        forms::Form* f = form_;
        rt_.guard([&] { forms::keyUp(*f, k.code, k.shift); });
    } else if (e->type() == QEvent::InputMethod) {
        // Characters composed by an input method (dead keys): typed as key presses.
        QString text = static_cast<QInputMethodEvent*>(e)->commitString();
        forms::Form* f = form_;
        for (QChar ch : text) {
            int b = printqt::Cp1252Byte(ch);
            // Asked again for each character, since the handler for one may close the form before
            // the next. Control characters and those without a code page byte are left out.
            if (b < 32 || !self || !form_) continue;
            rt_.guard([&] { forms::keyPress(*f, b); });
        }
    }
    return true;
}

bool FormWindow::scrollDrawing(int direction) {
    // Left and Right move a caret in a text box and the item of a combo box: there they scroll
    // nothing.
    if (Control* c = form_->ActiveControl();
        c && (c->kind() == Kind::TextBox || c->kind() == Kind::ComboBox))
        return false;
    // Only the first visible picture box whose scroll bar is showing is scrolled.
    for (auto& v : views_) {
        if (v->control().kind() != Kind::PictureBox || !v->control().effectivelyVisible()) continue;
        auto* box = dynamic_cast<PaintBox*>(v->widget());
        if (!box || !box->across || !box->across->isVisible()) continue;
        // A tenth of the box's width, but at least one character: 30 pixels for a box of 300. The
        // scroll bar itself keeps the value within its range.
        const int step = std::max(box->across->singleStep(), box->across->pageStep() / 10);
        box->across->setValue(box->across->value() + direction * step);
        return true;
    }
    return false;
}

bool FormWindow::mouse(View* v, QObject* o, QEvent* e) {
    auto* me = static_cast<QMouseEvent*>(e);
    Control& c = v->control();
    // Returning true keeps the event from the Qt widget, and returning false lets the widget
    // handle it too; each case below chooses by that. Other buttons than the left do nothing.
    if (me->button() != Qt::LeftButton && e->type() != QEvent::MouseMove) return true;
    switch (c.kind()) {
        case Kind::CommandButton:
        case Kind::CheckBox:
        case Kind::OptionButton:
            // The model clicks on release over the control, as the toolkit does.
            if (e->type() == QEvent::MouseButtonRelease) {
                // Qt sends the release to the widget that was pressed even if the pointer has left
                // it, so the position is tested: dragging off the button before letting go cancels
                // the click.
                auto* w = qobject_cast<QWidget*>(o);
                if (w && w->rect().contains(me->position().toPoint()))
                    rt_.guard([&] { forms::click(c); });
            }
            return true;
        case Kind::TextBox:
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
                // Moving the focus can run handlers of the control that loses it. They may keep
                // the focus or unload this control, so both are checked before Qt may place a
                // caret.
                rt_.guard([&] { forms::focus(c); });
                if (!live(v) || !c.hasFocus()) return true;
                if (e->type() == QEvent::MouseButtonDblClick) rt_.guard([&] { c.raiseDblClick(); });
            }
            return !live(v);  // Qt places the caret; the model hears of it
        case Kind::ListBox:
        case Kind::DirListBox:
        case Kind::FileListBox: {
            auto* lw = qobject_cast<QListWidget*>(v->widget());
            auto& list = static_cast<forms::ListControl&>(c);
            int row = -1;
            // Only positions in the viewport are positions of items; an event from elsewhere, such
            // as the scroll bar, leaves the row at -1.
            if (lw && o == lw->viewport()) {
                if (QListWidgetItem* it = lw->itemAt(me->position().toPoint())) row = lw->row(it);
            }
            if (e->type() == QEvent::MouseButtonPress) {
                // A press on an item selects it through the model; one on empty space or the
                // scroll bar only moves the focus.
                if (row >= 0 && row < list.ListCount())
                    rt_.guard([&] { forms::select(list, row); });
                else
                    rt_.guard([&] { forms::focus(c); });
            } else if (e->type() == QEvent::MouseButtonDblClick && row >= 0 && usable(c)) {
                rt_.guard([&] { c.raiseDblClick(); });
            }
            // The scroll bar scrolls by itself; the items are the model's.
            return !(lw && o != lw->viewport() && o != lw);
        }
        case Kind::ComboBox:
        case Kind::DriveListBox:
            // The list opens only if the control really got the focus, as with text boxes.
            if (e->type() == QEvent::MouseButtonPress) {
                rt_.guard([&] { forms::focus(c); });
                if (!live(v) || !c.hasFocus()) return true;
            }
            return false;  // Qt opens the list; a pick comes back as activated()
        default:
            // Labels, pictures and frames: the release is the click, and Qt's widget gets nothing.
            if (e->type() == QEvent::MouseButtonRelease) rt_.guard([&] { forms::click(c); });
            else if (e->type() == QEvent::MouseButtonDblClick) rt_.guard([&] { forms::dblClick(c); });
            return true;
    }
}

bool FormWindow::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Keys reach the model as keys; no widget shortcut (a button's Alt+letter) runs.
            e->accept();
            // Accepting the override makes Qt send the key again as an ordinary key press, which
            // then goes to key().
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod: return key(e);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            // The form's own background, not covered by a control, was clicked.
            if (o == this) {
                if (e->type() == QEvent::MouseButtonRelease && form_ && form_->Enabled())
                    rt_.guard([&] { form_->Form_Click(); });
                return true;
            }
            auto it = watched_.find(o);
            // Widgets that belong to no view, or whose control is gone, get no mouse events.
            if (it == watched_.end() || !live(it->second)) return true;
            if (e->type() == QEvent::MouseMove) {
                auto k = it->second->control().kind();
                // Dragging selects text; elsewhere a move does nothing by itself.
                return !(k == Kind::TextBox);
            }
            return mouse(it->second, o, e);
        }
        case QEvent::Wheel: {
            // A wheel over a combo box would change its item behind the model's back.
            auto it = watched_.find(o);
            return it != watched_.end() && qobject_cast<QComboBox*>(it->second->widget());
        }
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        // Stopped at the widgets, so that no menu or dropped text changes them without the model;
        // the window handles its own as usual.
        case QEvent::Drop: return o != this;
        default: return false;
    }
}

// The return to normal size is queued because the change of state is still being handled at this
// point; bound to this window, the call is dropped if the window is deleted first. The event goes
// on to QDialog in either case.
bool FormWindow::event(QEvent* e) {
    // A window manager that maximises anyway (a double click on the title) is undone where the
    // form has no maximise button.
    if (e->type() == QEvent::WindowStateChange && form_ && (windowState() & Qt::WindowMaximized) &&
        !(form_->MaxButton() && form_->BorderStyle() == forms::vbSizable))
        QMetaObject::invokeMethod(
            this, [this] { showNormal(); }, Qt::QueuedConnection);
    if (e->type() == QEvent::WindowActivate && form_ && form_->Visible()) {
        // The user brought this window to the front: it becomes the active form, unless a
        // modal form is up (that one keeps the activation).
        forms::Form* modal = rt_.modalForm();
        // Nothing is sent if the model already has this form as the active one, which also ends
        // the round when the model itself brought the window forward.
        if ((!modal || modal == form_) && rt_.activeForm() != form_ && isActiveWindow())
            rt_.guard([&] { forms::activate(*form_); });
    }
    return QDialog::event(e);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The close box asks the model; its unload hides the window.
    e->ignore();
    if (form_) {
        forms::Form* f = form_;
        // The form may be unloaded in this call, so nothing of the window is used after it.
        rt_.guard([&] { forms::closeWindow(*f); });
    }
}

}  // namespace formsqt
