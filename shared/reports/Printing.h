// Printing, the print dialog of all three programs: the user picks the print quality and
// starts; the dialog chooses the printer (the PDF printer for e-mailed statements and orders,
// the configured report printer, or the system printer dialog with its copies), runs the print
// engine of the report's dialect once per copy and closes. Closing closes the report file.
#pragma once

#include <functional>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/reports/ReportState.h"

namespace shared {

class Printing : public forms::Form {
  public:
    explicit Printing(ReportEnv& env);

    forms::Label Label1{this, "Label1"};
    forms::Label Label2{this, "Label2"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::PictureBox Picture1{this, "Picture1"};
    forms::PictureBox Picture2{this, "Picture2"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // The step for report 300: empty in the main program; the auxiliary program prints its
    // e-mailed invoices here.
    std::function<void()> PrintRep300;

  protected:
    // Makes the run's printer current; false ends the run. copies gets the number of copies.
    virtual bool ChoosePrinter(int& copies);
    // The printer at list position pos, or the one chosen in the system printer dialog when the
    // configuration asks for the dialog (which throws forms::DialogCancelled on cancel).
    bool ChooseConfiguredPrinter(int pos, int& copies);
    // Prints one copy of the report through the engine of its dialect.
    virtual void PrintCopy();
    // Whether the run goes to the PDF printer to be e-mailed (report 300, statements and orders
    // for e-mail).
    bool EmailsThePrint() const;

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();
    void EndRun();

    ReportEnv& env_;
};

// The "Display" step of the report forms: the report file in the viewer when onScreen, else the
// print dialog with ColReport set (the dialog clears it when the run ends or is cancelled).
void ShowReport(ReportEnv& env, bool onScreen);

}  // namespace shared
