// The fit of a shown form: control rectangles against the window's inside and their containers,
// caption extents by the widgets' fonts and the style's text areas; where the captions are drawn
// against each other and against the controls, the frames' title lines, the lists' entries and
// the picture boxes' drawings against what their widgets show.
#include "platform/forms-qt/Layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "platform/forms-qt/Convert.h"
#include "platform/forms-qt/FormWindow.h"
#include "platform/forms-qt/QtRuntime.h"

namespace formsqt {

namespace {

// A pixel of rounding between twips and pixels is not a fault.
constexpr int kSlack = 1;

std::string text(const QString& s) {
    return s.toStdString();
}

bool within(const QRect& inner, const QRect& outer) {
    return inner.left() >= outer.left() - kSlack && inner.top() >= outer.top() - kSlack &&
           inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

std::string rectText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// The part of a button, check box or option button that its text is drawn in.
QRect textArea(QWidget* w, QStyle::SubElement element) {
    QStyleOptionButton opt;
    opt.initFrom(w);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) opt.text = b->text();
    return w->style()->subElementRect(element, &opt, w);
}

// Why the widget's caption does not fit, "" when it does.
std::string captionFault(const forms::Control& c, QWidget* w) {
    const QFontMetrics fm(w->font());
    auto tooWide = [&](const QString& caption, const QRect& area) -> std::string {
        if (caption.isEmpty()) return "";
        const QSize need = fm.size(Qt::TextShowMnemonic, caption);
        if (need.width() <= area.width() + kSlack && need.height() <= area.height() + kSlack)
            return "";
        return "caption \"" + text(caption) + "\" needs " + std::to_string(need.width()) + "x" +
               std::to_string(need.height()) + " px, has " + std::to_string(area.width()) + "x" +
               std::to_string(area.height());
    };
    switch (c.kind()) {
        case forms::Kind::CommandButton: {
            auto* b = qobject_cast<QPushButton*>(w);
            if (!b || !b->icon().isNull()) return "";  // a picture button shows no text line
            return tooWide(b->text(), textArea(w, QStyle::SE_PushButtonContents));
        }
        case forms::Kind::CheckBox:
            return tooWide(qobject_cast<QCheckBox*>(w)->text(),
                           textArea(w, QStyle::SE_CheckBoxContents));
        case forms::Kind::OptionButton:
            return tooWide(qobject_cast<QRadioButton*>(w)->text(),
                           textArea(w, QStyle::SE_RadioButtonContents));
        case forms::Kind::Frame: {
            auto* g = qobject_cast<QGroupBox*>(w);
            const int room = w->width() - 2 * fm.averageCharWidth();
            if (!g || g->title().isEmpty() || fm.horizontalAdvance(g->title()) <= room) return "";
            return "title \"" + text(g->title()) + "\" needs " +
                   std::to_string(fm.horizontalAdvance(g->title())) + " px, has " +
                   std::to_string(room);
        }
        case forms::Kind::Label: {
            auto& l = static_cast<const forms::Label&>(c);
            auto* q = qobject_cast<QLabel*>(w);
            if (!q || l.AutoSize() || q->text().isEmpty()) return "";  // sizes itself
            const QRect area = q->contentsRect();
            if (!q->wordWrap()) return tooWide(q->text(), area);
            // A wrapping caption: every word within the width, every line within the height.
            const QRect need = fm.boundingRect(QRect(0, 0, area.width(), 1 << 20),
                                               Qt::TextWordWrap | Qt::AlignLeft, q->text());
            if (need.width() <= area.width() + kSlack && need.height() <= area.height() + kSlack)
                return "";
            return "caption \"" + text(q->text()) + "\" wrapped needs " +
                   std::to_string(need.width()) + "x" + std::to_string(need.height()) +
                   " px, has " + std::to_string(area.width()) + "x" + std::to_string(area.height());
        }
        default:
            return "";
    }
}

// The frame's title as the style places it, in the frame's own pixels; empty without a title.
QRect titleArea(QGroupBox* g) {
    if (g->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
}

// Where the widget draws its caption's text, in its own pixels (cut to the widget): a piece for
// each run of words (a run of three blanks or more leaves room for a box, as "Customers with
// Balance at      days" does); none when it shows no caption.
std::vector<QRect> captionAreas(const forms::Control& c, QWidget* w) {
    const QFontMetrics fm(w->font());
    auto placed = [&](const QString& caption, const QRect& area, int flags) -> std::vector<QRect> {
        if (caption.isEmpty() || area.isEmpty()) return {};
        const QRect whole = w->style()->itemTextRect(fm, area, flags | Qt::TextShowMnemonic,
                                                     w->isEnabled(), caption);
        const QString shown = withoutMnemonic(caption);
        std::vector<QRect> pieces;
        static const QRegularExpression words(QStringLiteral("\\S+(?: {1,2}\\S+)*"));
        for (auto m = words.globalMatch(shown); m.hasNext();) {
            const auto word = m.next();
            const int left = whole.left() + fm.horizontalAdvance(shown.left(word.capturedStart()));
            const QRect piece(left, whole.top(), fm.horizontalAdvance(word.captured()),
                              whole.height());
            if (const QRect r = piece & whole & w->rect(); !r.isEmpty()) pieces.push_back(r);
        }
        return pieces;
    };
    switch (c.kind()) {
        case forms::Kind::CommandButton: {
            auto* b = qobject_cast<QPushButton*>(w);
            if (!b || !b->icon().isNull() || b->text().isEmpty()) return {};
            const QRect r = w->style()->itemTextRect(fm, textArea(w, QStyle::SE_PushButtonContents),
                                                     Qt::AlignCenter | Qt::TextShowMnemonic,
                                                     w->isEnabled(), b->text());
            return {r & w->rect()};
        }
        case forms::Kind::CheckBox:
            return placed(qobject_cast<QCheckBox*>(w)->text(),
                          textArea(w, QStyle::SE_CheckBoxContents),
                          Qt::AlignLeft | Qt::AlignVCenter);
        case forms::Kind::OptionButton:
            return placed(qobject_cast<QRadioButton*>(w)->text(),
                          textArea(w, QStyle::SE_RadioButtonContents),
                          Qt::AlignLeft | Qt::AlignVCenter);
        case forms::Kind::Frame:
            if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty())
                return {titleArea(g) & w->rect()};
            return {};
        case forms::Kind::Label: {
            auto* q = qobject_cast<QLabel*>(w);
            if (!q || q->text().isEmpty()) return {};
            const QRect area = q->contentsRect();
            const int flags =
                static_cast<int>(q->alignment()) | (q->wordWrap() ? Qt::TextWordWrap : 0);
            return {fm.boundingRect(area, flags, q->text()) & area};
        }
        default:
            return {};
    }
}

// A control that hides what lies under it: the boxes and buttons, and the others where they
// fill their background.
bool opaque(const forms::Control& c, QWidget* w) {
    switch (c.kind()) {
        case forms::Kind::TextBox:
        case forms::Kind::ListBox:
        case forms::Kind::ComboBox:
        case forms::Kind::DriveListBox:
        case forms::Kind::DirListBox:
        case forms::Kind::FileListBox:
        case forms::Kind::CommandButton:
        case forms::Kind::PictureBox:
        case forms::Kind::Image:
            return true;
        case forms::Kind::Line:
        case forms::Kind::Shape:
        case forms::Kind::Label:
            return false;
        default:
            return w->autoFillBackground();
    }
}

// Whether c lies in container (directly or in a frame or picture box within it).
bool holds(const forms::Control& container, const forms::Control& c) {
    for (const forms::Control* k = c.Container(); k; k = k->Container())
        if (k == &container) return true;
    return false;
}

// The part of the widget that shows on the window: its rectangle cut to its containers'.
QRect shownPart(QWidget* w, QWidget* win) {
    QRect r(w->mapTo(win, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != win; p = p->parentWidget())
        r &= QRect(p->mapTo(win, QPoint(0, 0)), p->size());
    return r;
}

// Why the list's entries are cut, "" when each fits or the list scrolls sideways to it.
std::string listFault(QWidget* w) {
    auto* l = qobject_cast<QListWidget*>(w);
    if (!l) return "";
    l->doItemsLayout();
    const QFontMetrics fm(l->font());
    const int widest = l->sizeHintForColumn(0);
    QString which;
    for (int i = 0; i < l->count(); ++i)
        if (fm.horizontalAdvance(l->item(i)->text()) > fm.horizontalAdvance(which))
            which = l->item(i)->text();
    const int shown = l->viewport()->width();
    if (widest <= shown + kSlack) return "";
    const QScrollBar* bar = l->horizontalScrollBar();
    if (l->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        bar->maximum() + shown + kSlack >= widest)
        return "";
    return "entry \"" + text(which.trimmed()) + "\" needs " + std::to_string(widest) +
           " px, the list shows " + std::to_string(shown) + " and does not scroll sideways";
}

// Why the text a one-line box or a combo box shows is cut, "" when it shows whole: the text as
// the box's font measures it (blanks at its end show nothing) against the part of the box the
// style draws text in.
std::string textFault(QWidget* w) {
    QString shown;
    QRect area;
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // The chosen entry (or the typed text) in the field left of the arrow; the style draws
        // it a pixel in from each side of that field.
        shown = cb->isEditable() && cb->lineEdit() ? cb->lineEdit()->text() : cb->currentText();
        QStyleOptionComboBox opt;
        opt.initFrom(cb);
        opt.rect = cb->rect();
        opt.editable = cb->isEditable();
        opt.frame = cb->hasFrame();
        opt.currentText = shown;
        area = cb->style()
                   ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb)
                   .adjusted(1, 0, -1, 0);
    } else {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e || qobject_cast<QComboBox*>(w->parentWidget()) || e->echoMode() != QLineEdit::Normal)
            return "";
        shown = e->text();
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth =
            e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        // The line edit keeps a margin of two pixels each side inside its contents.
        area =
            e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).adjusted(2, 0, -2, 0);
    }
    while (!shown.isEmpty() && shown.back() == QLatin1Char(' ')) shown.chop(1);
    if (shown.isEmpty()) return "";
    const int need = QFontMetrics(w->font()).horizontalAdvance(shown);
    if (need <= area.width() + kSlack) return "";
    return "text \"" + text(shown.trimmed()) + "\" needs " + std::to_string(need) +
           " px, the box shows " + std::to_string(area.width());
}

// Why a picture box shows only part of its drawing's width, "" when it shows it all or scrolls
// sideways to it.
std::string drawingFault(const forms::PictureBox& pb, QWidget* w) {
    const int need = DrawnPixels(pb);
    if (need <= w->width() + kSlack) return "";
    int reach = w->width();
    for (const QScrollBar* bar : w->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->orientation() == Qt::Horizontal && bar->isVisible())
            reach = std::max(reach, w->width() + bar->maximum());
    if (need <= reach + kSlack) return "";
    return "its drawing needs " + std::to_string(need) + " px, the box shows " +
           std::to_string(reach) + " and does not scroll sideways to it";
}

}  // namespace

std::vector<std::string> LayoutFaults(const QtRuntime& rt, const forms::Form& f) {
    std::vector<std::string> faults;
    QWidget* win = rt.window(f);
    if (!win) return {f.Name() + ": has no window"};
    const QRect inside = win->rect();
    for (forms::Control* c : f.Controls()) {
        if (!c->effectivelyVisible()) continue;
        QWidget* w = rt.widget(*c);
        if (!w) continue;  // timers and dialogs are not on screen
        const std::string who = f.Name() + ": " + c->fullName();
        QRect r(w->mapTo(win, QPoint(0, 0)), w->size());
        if (auto* l = dynamic_cast<const forms::Line*>(c)) {
            r = QRect(
                QPoint(toPixels(std::min(l->X1(), l->X2())), toPixels(std::min(l->Y1(), l->Y2()))),
                QPoint(toPixels(std::max(l->X1(), l->X2())), toPixels(std::max(l->Y1(), l->Y2()))));
            if (QWidget* p = w->parentWidget(); p && p != win)
                r.translate(p->mapTo(win, QPoint(0, 0)));
        }
        if (!within(r, inside)) {
            faults.push_back(who + " at " + rectText(r) + " lies outside the form's inside " +
                             rectText(inside));
        } else if (QWidget* p = w->parentWidget();
                   p && p != win && c->kind() != forms::Kind::Line) {
            const QRect box(p->mapTo(win, QPoint(0, 0)), p->size());
            if (!within(r, box))
                faults.push_back(who + " at " + rectText(r) + " lies outside its container " +
                                 rectText(box));
        }
        if (std::string why = captionFault(*c, w); !why.empty()) faults.push_back(who + ": " + why);
        if (std::string why = listFault(w); !why.empty()) faults.push_back(who + ": " + why);
        if (std::string why = textFault(w); !why.empty()) faults.push_back(who + ": " + why);
        if (auto* pb = dynamic_cast<const forms::PictureBox*>(c))
            if (std::string why = drawingFault(*pb, w); !why.empty())
                faults.push_back(who + ": " + why);
    }

    // The captions as drawn on the window, each with its control.
    struct Shown {
        const forms::Control* c;
        QWidget* w;
        std::vector<QRect> caption;  // in the window's pixels, cut to what shows
    };
    std::vector<Shown> shown;
    for (forms::Control* c : f.Controls()) {
        if (!c->effectivelyVisible()) continue;
        QWidget* w = rt.widget(*c);
        if (!w) continue;
        const QRect part = shownPart(w, win);
        std::vector<QRect> pieces;
        for (const QRect& own : captionAreas(*c, w))
            if (const QRect r = own.translated(w->mapTo(win, QPoint(0, 0))) & part; !r.isEmpty())
                pieces.push_back(r);
        shown.push_back({c, w, std::move(pieces)});
    }
    // Where a rectangle meets the pieces of a caption: the first overlap, empty when none.
    auto meets = [](const QRect& r, const std::vector<QRect>& pieces) {
        for (const QRect& p : pieces)
            if (const QRect over = r & p; over.width() > kSlack && over.height() > kSlack)
                return over;
        return QRect();
    };
    auto name = [&](const forms::Control* c) { return c->fullName(); };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown& a = shown[i];
        if (a.caption.empty()) continue;
        // Another caption drawn over this one.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& b = shown[j];
            for (const QRect& piece : b.caption)
                if (const QRect over = meets(piece, a.caption); !over.isEmpty()) {
                    faults.push_back(f.Name() + ": the captions of " + name(a.c) + " and " +
                                     name(b.c) + " overlap at " + rectText(over));
                    break;
                }
        }
        // A control laid over the caption (the frame that holds it aside, and what the frame
        // holds: that is the title line's own check below).
        for (const Shown& b : shown) {
            if (b.c == a.c || holds(*b.c, *a.c) || holds(*a.c, *b.c) || !opaque(*b.c, b.w))
                continue;
            if (const QRect over = meets(shownPart(b.w, win), a.caption); !over.isEmpty())
                faults.push_back(f.Name() + ": " + name(b.c) + " covers the caption of " +
                                 name(a.c) + " at " + rectText(over));
        }
    }
    // Nothing a frame holds on the frame's title line: all of it in the frame's inside, below
    // the title and the frame's top line as the style draws them.
    for (const Shown& s : shown) {
        const forms::Control* k = s.c->Container();
        if (!k || k->kind() != forms::Kind::Frame) continue;
        auto* g = qobject_cast<QGroupBox*>(rt.widget(*k));
        if (!g) continue;
        const int top = g->contentsRect().top();
        const QRect r(s.w->mapTo(g, QPoint(0, 0)), s.w->size());
        if (r.top() < top - kSlack)
            faults.push_back(f.Name() + ": " + name(s.c) + " at " + rectText(r) +
                             " sits on the top line of " + name(k) + " (its inside starts at " +
                             std::to_string(top) + " px)");
    }
    return faults;
}

std::vector<std::string> ScrollKeyFaults(const QtRuntime& rt, const forms::Form& f) {
    std::vector<std::string> faults;
    QWidget* win = rt.window(f);
    if (!win) return faults;
    auto press = [win](Qt::Key key) {
        QWidget* to = win->focusWidget() ? win->focusWidget() : win;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(to, &down);
        QApplication::sendEvent(to, &up);
    };
    for (forms::Control* c : f.Controls()) {
        if (c->kind() != forms::Kind::PictureBox || !c->effectivelyVisible()) continue;
        QWidget* w = rt.widget(*c);
        if (!w) continue;
        for (QScrollBar* bar : w->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
            if (bar->orientation() != Qt::Horizontal || !bar->isVisible()) continue;
            const int before = bar->value();
            press(Qt::Key_Right);
            const int right = bar->value();
            press(Qt::Key_Left);
            if (right <= before || bar->value() >= right)
                faults.push_back(f.Name() + ": " + c->fullName() +
                                 ": its drawing scrolls sideways by the mouse only (Right and "
                                 "Left do not move it)");
            bar->setValue(before);
        }
    }
    return faults;
}

}  // namespace formsqt
