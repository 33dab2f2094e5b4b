// The fit of a shown form: control rectangles against the window's inside and their containers,
// caption extents by the widgets' fonts and the style's text areas.
#include "platform/forms-qt/Layout.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/forms-qt/Convert.h"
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
    }
    return faults;
}

}  // namespace formsqt
