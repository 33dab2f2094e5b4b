// Util ("Utilities"): the supervisor's page of data repairs. Its buttons rebuild every index from
// the catalogue, show the readjustment, the deletion of a day's sales and the deletion of bulk
// payments, and hold the pack of the tables named in "\vidi32\index.lst" (Perform), whose button
// stays disabled. Util keeps no table open; the status line Label2 tells how the last run ended.
#pragma once

#include <cstdint>

#include "platform/forms/Form.h"

namespace keldra {

class State;

// The list of tables to pack or re-index, in the program folder.
inline constexpr const char* kIndexList = "\\vidi32\\index.lst";

class Util : public forms::Form {
public:
    explicit Util(State& st);

    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command5{this, "Command5"};
    forms::ControlArray<forms::Label> Label1{this, "Label1", 5};
    forms::Label Label2{this, "Label2"};
    forms::ControlArray<forms::Line> Line1{this, "Line1", 4};

    // The pack (mode 2) or re-index (mode 1) of the tables of the list file.
    void Perform(std::int16_t mode);

private:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Command3_Click();
    void Command4_Click();
    void Command2_Click();
    void Command6_Click();
    void Command1_Click();
    void Command5_Click();

    State& st_;
};

}  // namespace keldra
