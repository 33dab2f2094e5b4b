// Printing: the supervisor's print dialog. The same form as the main program's; unlike it, it
// never looks for the PDF printer and runs only the supervisor's column engine, once per copy,
// for a column report (report 87, the customer search's found list).
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/ReportState.h"

namespace keldra {

class State;

class Printing : public forms::Form {
  public:
    explicit Printing(State& st);

    forms::Label Label1{this, "Label1"};
    forms::Label Label2{this, "Label2"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::PictureBox Picture1{this, "Picture1"};
    forms::PictureBox Picture2{this, "Picture2"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();
    bool ChoosePrinter(int& copies);
    void EndRun();

    State& st_;
    shared::ReportEnv env_;
};

// The supervisor's column engine. Unlike the main program's: Arial always, the same short page
// header on every page (firm and title, the headings), only "NeNewPage" breaks a page, its own
// line codes (the grave-accent font codes, "~" mark lines), "0" and "0.00" never printed, and
// the report printer made current unless the system printer dialog chose one.
void PrintColReport(State& st);

}  // namespace keldra
