// The runtime's screen half with Qt: windows of the loaded forms, nested event loops for modal
// shows, Qt timers, the wait cursor, and the boxes and dialogs.
#include "platform/forms-qt/QtRuntime.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/forms-qt/Convert.h"
#include "platform/forms-qt/FormWindow.h"
#include "platform/print-qt/CodePage.h"
#include "platform/print/Printer.h"

namespace formsqt {

QtRuntime::QtRuntime() {
    // Controls loaded while the program runs (array elements) get their widgets before Qt next
    // waits for the user.
    if (auto* d = QAbstractEventDispatcher::instance())
        beforeWait_ = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] { syncWindows(); });
}

// The disconnect comes first because the callback captures this. Deleting the windows only queues
// them, so the closing sendPostedEvents call for DeferredDelete destroys them here and does not
// wait for an event loop to come round again. With a null receiver it also flushes the deferred
// deletes queued for other objects.
QtRuntime::~QtRuntime() {
    QObject::disconnect(beforeWait_);
    if (override_) QApplication::restoreOverrideCursor();
    timers_.clear();
    for (auto& [f, w] : windows_) {
        if (!w) continue;
        w->detach(true);
        w->deleteLater();
    }
    windows_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtRuntime::syncWindows() {
    for (auto& [f, w] : windows_)
        if (w) w->sync();
}

QWidget* QtRuntime::window(const forms::Form& f) const {
    auto it = windows_.find(&f);
    return it == windows_.end() ? nullptr : it->second.data();
}

// Syncs the window before looking, so a control loaded a moment ago already has its widget
// although Qt has not yet gone idle. The call can therefore create widgets even though it is
// const. Null when the form has no window.
QWidget* QtRuntime::widget(const forms::Control& c) const {
    auto it = windows_.find(&c.Parent());
    if (it == windows_.end() || !it->second) return nullptr;
    it->second->sync();
    return it->second->widgetOf(c);
}

// Runs program code called from Qt and keeps what it throws, since an exception must not unwind
// through Qt's event dispatch. It is parked in pending_, every loop is told to quit, and exec,
// runModal or letEventsThrough throws it again outside Qt's frames. While one is parked further
// calls are dropped, so the first exception is the one that survives.
void QtRuntime::guard(const std::function<void()>& fn) {
    if (pending_) return;  // the program is on its way out
    try {
        fn();
    } catch (...) {
        pending_ = std::current_exception();
        quitLoops(nullptr);
    }
}

// pending_ is cleared before the throw, otherwise guard would go on dropping calls. When a modal
// show was itself called from a guarded handler, that outer guard catches the exception and parks
// it again, so it travels outward one loop at a time.
void QtRuntime::rethrowPending() {
    if (!pending_) return;
    std::exception_ptr e = pending_;
    pending_ = nullptr;
    std::rethrow_exception(e);
}

// With a form, ends only that form's modal loops; with null, ends all modal loops and the one in
// exec. A loop that has another running inside it returns only after the inner one has ended.
void QtRuntime::quitLoops(const forms::Form* f) {
    for (Loop& l : loops_)
        if (!f || l.form == f) l.loop->quit();
    if (!f && execLoop_) execLoop_->quit();
}

void QtRuntime::exec() {
    auto anyShown = [this] {
        return std::any_of(forms().begin(), forms().end(), [](forms::Form* f) { return f->Visible(); });
    };
    QEventLoop loop;
    execLoop_ = &loop;
    // Clears execLoop_ also when rethrowPending throws. Being declared after loop, it is destroyed
    // before it, so execLoop_ is not left pointing at a dead local.
    struct Release {
        QEventLoop*& p;
        ~Release() { p = nullptr; }
    } release{execLoop_};
    while (anyShown() && !pending_) loop.exec();
    rethrowPending();
}

// Blocks until the form is no longer visible or an exception is parked. Visible() is tested again
// after each quit, so a form hidden and shown again before the loop returns keeps its caller
// waiting.
void QtRuntime::runModal(forms::Form& f) {
    QEventLoop loop;
    loops_.push_back(Loop{&f, &loop});
    // Removes the entry by its loop's address on every way out, including a throw.
    struct Pop {
        std::vector<Loop>& v;
        QEventLoop* l;
        ~Pop() {
            v.erase(std::remove_if(v.begin(), v.end(), [this](const Loop& x) { return x.loop == l; }),
                    v.end());
        }
    } pop{loops_, &loop};
    while (f.Visible() && !pending_) loop.exec();
    rethrowPending();
}

void QtRuntime::letEventsThrough() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    rethrowPending();
}

void QtRuntime::formLoaded(forms::Form& f) {
    // The reference inserts an empty entry for a form not seen before. A form loaded again has its
    // old window detached and queued for deletion before the new one takes its place.
    auto& w = windows_[&f];
    if (w) {
        w->detach(true);
        w->deleteLater();
    }
    // Owned by the runtime through windows_ and deleted with deleteLater (dropWindow, ~QtRuntime).
    w = new FormWindow(*this, f);
}

void QtRuntime::formShown(forms::Form& f) {
    auto it = windows_.find(&f);
    if (it == windows_.end() || !it->second) return;
    FormWindow* w = it->second;
    // sync goes before applyAll so that widgets made just now also receive the model's values. The
    // modality must be set before show, because Qt ignores a change to it on a visible window.
    w->sync();
    w->applyAll();
    w->setWindowModality(f.Modal() ? Qt::ApplicationModal : Qt::NonModal);
    w->show();
    w->raise();
    w->activateWindow();
}

// The window is kept for the next show; quitting the form's loops is what lets runModal return to
// its caller.
void QtRuntime::formHidden(forms::Form& f) {
    auto it = windows_.find(&f);
    if (it != windows_.end() && it->second) it->second->hide();
    quitLoops(&f);
}

void QtRuntime::formUnloaded(forms::Form& f) {
    dropWindow(f, true);
    quitLoops(&f);
}

// Unlike an unload, this passes false: the controls may already be gone, so detach must not touch
// them.
void QtRuntime::formDestroyed(forms::Form& f) {
    dropWindow(f, false);
    quitLoops(&f);
}

void QtRuntime::dropWindow(forms::Form& f, bool formAlive) {
    auto it = windows_.find(&f);
    if (it == windows_.end()) return;
    if (FormWindow* w = it->second) {
        w->detach(formAlive);
        w->hide();
        // Deleted later: the unload may come from one of the window's own event handlers.
        w->deleteLater();
    }
    windows_.erase(it);
}

void QtRuntime::timerChanged(forms::Timer& t) {
    if (!t.running()) {
        timers_.erase(&t);
        return;
    }
    auto& q = timers_[&t];
    if (!q) {
        q = std::make_unique<QTimer>();
        forms::Timer* tp = &t;
        QObject::connect(q.get(), &QTimer::timeout, [this, tp] { guard([tp] { tp->raiseTick(); }); });
    }
    // A running timer with an unchanged interval is left alone, so its countdown does not start
    // over. At 500 ms with 300 gone, another call with 500 still ticks after 200 more; a change to
    // 400 counts a full 400 from now.
    if (!q->isActive() || q->interval() != t.Interval()) q->start(t.Interval());
}

// Keeps at most one cursor on Qt's override stack. Going from none to wait to cross to none makes
// one set, one change and one restore. The equality test also ensures that restore runs only when
// an override is in place.
void QtRuntime::pointerChanged() {
    const std::optional<Qt::CursorShape> want = toCursor(mousePointer());
    if (want == override_) return;
    if (!want)
        QApplication::restoreOverrideCursor();
    else if (override_)
        QApplication::changeOverrideCursor(*want);
    else
        QApplication::setOverrideCursor(*want);
    override_ = want;
}

// Boxes and dialogs have no parent window: a form's window may be deleted while one is open
// (a timer's handler unloading it), and would take the box with it.
QWidget* QtRuntime::dialogParent() const { return nullptr; }

QString QtRuntime::titleOf(const std::string& title) const {
    return printqt::ToQString(title.empty() ? AppTitle : title);
}

int QtRuntime::showMessage(const forms::MessageBox& box) {
    QMessageBox mb(dialogParent());
    mb.setWindowTitle(titleOf(box.title));
    mb.setText(printqt::ToQString(box.prompt));
    switch (box.icon()) {
        case forms::vbCritical: mb.setIcon(QMessageBox::Critical); break;
        case forms::vbQuestion: mb.setIcon(QMessageBox::Question); break;
        case forms::vbExclamation: mb.setIcon(QMessageBox::Warning); break;
        case forms::vbInformation: mb.setIcon(QMessageBox::Information); break;
        default: break;
    }
    // Buttons in the toolkit's order, with its captions; roles that make Qt pick no escape
    // button by itself, so that a Yes/No box cannot be closed without an answer.
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int answer : box.answers()) {
        const char* text = "OK";
        switch (answer) {
            case forms::vbCancel: text = "Cancel"; break;
            case forms::vbAbort: text = "&Abort"; break;
            case forms::vbRetry: text = "&Retry"; break;
            case forms::vbIgnore: text = "&Ignore"; break;
            case forms::vbYes: text = "&Yes"; break;
            case forms::vbNo: text = "&No"; break;
            default: break;
        }
        QPushButton* b = mb.addButton(QString::fromLatin1(text), QMessageBox::ActionRole);
        buttons.emplace_back(b, answer);
        if (answer == box.escapeAnswer()) mb.setEscapeButton(b);
    }
    // The default is a zero-based index into the answers. A negative one becomes a huge value in
    // the cast and fails the bound check, leaving the choice to Qt.
    std::size_t dflt = static_cast<std::size_t>(box.defaultButton());
    if (dflt < buttons.size()) mb.setDefaultButton(buttons[dflt].first);
    // If the box closes without a matching button, the escape answer is returned; when that is 0
    // the box is shown again.
    for (;;) {
        mb.exec();
        for (auto& [b, answer] : buttons)
            if (mb.clickedButton() == b) return answer;
        if (box.escapeAnswer()) return box.escapeAnswer();
    }
}

// value is both the text offered and the result. Cancel returns false and leaves it untouched,
// which tells it apart from an accepted empty text.
bool QtRuntime::showInput(const std::string& prompt, const std::string& title, std::string& value) {
    QInputDialog d(dialogParent());
    d.setWindowTitle(titleOf(title));
    d.setLabelText(printqt::ToQString(prompt));
    d.setTextValue(printqt::ToQString(value));
    d.setInputMode(QInputDialog::TextInput);
    if (d.exec() != QDialog::Accepted) return false;
    value = printqt::FromQString(d.textValue());
    return true;
}

bool QtRuntime::choosePrinter(forms::PrinterChoice& choice) {
    // The installed printers as the printer model lists them, so the name chosen is one the
    // program can print on.
    QWidget* parent = dialogParent();
    if (!printers_ || printers_->Count() == 0) {
        QMessageBox::warning(parent, titleOf(""), QStringLiteral("No printers are installed."));
        return false;
    }
    QDialog d(parent);
    d.setWindowTitle(choice.title.empty() ? QStringLiteral("Print") : printqt::ToQString(choice.title));
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("&Printer:"), &d));
    auto* list = new QListWidget(&d);
    // Preselects the current printer unless the requested name is in the list; with duplicate
    // names the last match wins. A negative index falls back to row 0.
    int current = printers_->CurrentIndex();
    for (int i = 0; i < printers_->Count(); ++i) {
        std::string name = printers_->At(i).DeviceName();
        list->addItem(printqt::ToQString(name));
        if (!choice.deviceName.empty() && name == choice.deviceName) current = i;
    }
    list->setCurrentRow(std::max(0, current));
    layout->addWidget(list);
    auto* copiesLabel = new QLabel(QStringLiteral("Number of &copies:"), &d);
    auto* copies = new QSpinBox(&d);
    copies->setRange(1, 999);
    // A count below 1 becomes 1, and the spin box's range caps the top, so 1500 shows as 999.
    copies->setValue(std::max(1, choice.copies));
    copiesLabel->setBuddy(copies);
    layout->addWidget(copiesLabel);
    layout->addWidget(copies);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    layout->addWidget(bb);
    if (d.exec() != QDialog::Accepted || list->currentRow() < 0) return false;
    // Rows were added in the printer model's order and are not sorted, so the row number is also
    // the printer's index. choice is written only after OK with a row selected.
    choice.deviceName = printers_->At(list->currentRow()).DeviceName();
    choice.copies = copies->value();
    return true;
}

void QtRuntime::showHelp(const forms::HelpRequest& request) {
    // Help files open in the desktop's viewer for their kind; the topic asked for is left to it.
    std::string path = hostPath ? hostPath(request.file) : request.file;
    QFileInfo info(printqt::ToQString(path));
    // An empty path, a missing file and a viewer that fails to open all end in the same message
    // below.
    if (!path.empty() && info.isFile() &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
        return;
    QMessageBox::information(dialogParent(), titleOf(""),
                             QStringLiteral("No help is installed."));
}

}  // namespace formsqt
