// The screen "Prepare Download Files": the round, week and day of a download and the files to
// make, its settings kept in record 22 of config2.dat, and the run DownLoadPrep over the
// exchange folder (levy file, "*.ord" cleared, the files of the terminals), and DownloadPrepS for
// the comma-separated terminal's files (button "&Symbol Files"). Reads customer,
// product, prdprice, hhorder, truck, corder, custdet, discount, ordernum and prelim.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/handheld/DownloadParams.h"

namespace shared {
class UpdateLock;
}

namespace vezo {

class State;

class Download : public forms::Form {
  public:
    explicit Download(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};
    forms::TextBox Text1{this, "Text1"};  // round
    forms::Label Label3{this, "Label3"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 6};
    forms::ControlArray<forms::Label> Label2{this, "Label2", 2};
    forms::ComboBox Combo1{this, "Combo1"};  // delivery day
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 12};
    forms::CommandButton Command1{this, "Command1"};  // "&Do It"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"
    forms::CommandButton Command3{this, "Command3"};  // the comma-separated terminal's files
    forms::ListBox List1{this, "List1"};

    // The exchange folder found on load.
    std::string XferDir;
    // The parameters of the last run.
    DownloadParams Params;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void ShwSdate();
    void Command1_Click();
    void Command3_Click();
    bool BothOrderSources();
    void DownLoadPrep();
    void DownloadPrepS();
    void EndRun(shared::UpdateLock& lock, const std::string& message);
    int WeekOption() const;

    State& s_;
};

}  // namespace vezo
