// One form on screen: a Qt dialog at the form's size holding a widget for each control at its
// position. The window follows the model through the form's and controls' view hooks, and sends
// what the user does back through the model's input calls (platform/forms/Input.h), so handlers
// run in the same order as under the headless driver. The widgets never edit anything
// themselves: every key goes to the model, and the text, caret and items shown are the model's.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "platform/forms/Form.h"

namespace formsqt {

class QtRuntime;

// How wide a picture box's drawing is on the screen, in pixels: its picture and what was drawn
// on it, texts measured in the fonts they are drawn in.
int DrawnPixels(const forms::PictureBox& box, const QPixmap& picture = QPixmap());

class FormWindow : public QDialog, public forms::FormView {
    Q_OBJECT
public:
    FormWindow(QtRuntime& rt, forms::Form& f);
    ~FormWindow() override;

    // Forgets the model: views are taken off the controls when they still exist (formAlive).
    void detach(bool formAlive);
    // Widgets for controls loaded since (control array elements), none for controls gone.
    void sync();
    // Everything shown from the model again (before the window is first shown).
    void applyAll();
    QWidget* widgetOf(const forms::Control& c) const;

    void changed(forms::Form& f, forms::Prop p) override;
    void focusChanged(forms::Form& f, forms::Control* c) override;

    class View;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class View;
    bool key(QEvent* e);
    // Left (-1) or Right (1) that no handler took: the first picture box whose drawing is wider
    // than it scrolls sideways by a tenth of its width, as its scroll bar would. False when none.
    bool scrollDrawing(int direction);
    bool mouse(View* v, QObject* o, QEvent* e);
    void watch(View* v, QWidget* w);
    void unwatch(View* v);
    bool live(const View* v) const;
    void applyForm(forms::Prop p);

    QtRuntime& rt_;
    forms::Form* form_;
    std::vector<std::unique_ptr<View>> views_;
    std::map<QObject*, View*> watched_;
};

}  // namespace formsqt
