// For the layout tests of the programs: a Qt runtime that, each time a form is shown, lets the
// window come up and notes what of it does not fit (formsqt::LayoutFaults); a modal form is
// hidden again at once, so a program's opener returns. Message boxes are answered with their escape
// answer (else the first button), input boxes cancelled, the printer dialog cancelled; each box
// is noted. Needs a QApplication (the offscreen platform will do). With LAYOUT_PNG_DIR set, each
// window is also saved as a picture there.
#pragma once

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/forms-qt/Layout.h"
#include "platform/forms-qt/QtRuntime.h"

namespace formsqt::testing {

class LayoutRuntime : public QtRuntime {
  public:
    // The names of the forms shown, in order, and what did not fit.
    std::vector<std::string> shown;
    std::vector<std::string> faults;
    std::vector<std::string> boxes;

    // Shows f modelessly (noting its faults) and hides it again.
    void check(forms::Form& f) {
        f.Show();
        f.Hide();
    }

    bool choosePrinter(forms::PrinterChoice&) override { return false; }
    void showHelp(const forms::HelpRequest&) override {}

  protected:
    void formShown(forms::Form& f) override {
        QtRuntime::formShown(f);
        if (!f.Modal()) note(f);
    }
    void runModal(forms::Form& f) override {
        note(f);
        f.Hide();
    }
    int showMessage(const forms::MessageBox& box) override {
        boxes.push_back(box.prompt);
        const int esc = box.escapeAnswer();
        return esc ? esc : box.answers().front();
    }
    bool showInput(const std::string& prompt, const std::string&, std::string&) override {
        boxes.push_back(prompt);
        return false;
    }

  private:
    void note(forms::Form& f) {
        QCoreApplication::processEvents();
        shown.push_back(f.Name());
        for (std::string& fault : LayoutFaults(*this, f)) faults.push_back(std::move(fault));
        for (std::string& fault : ScrollKeyFaults(*this, f)) faults.push_back(std::move(fault));
        // To look at the forms as a user sees them: LAYOUT_PNG_DIR names a folder for a picture
        // of each window, FORM.png.
        if (const char* dir = std::getenv("LAYOUT_PNG_DIR"))
            if (QWidget* w = window(f))
                w->grab().save(QString::fromLocal8Bit(dir) + "/" +
                               QString::fromStdString(f.Name()) + ".png");
    }
};

}  // namespace formsqt::testing
