// SuppMenu: the auxiliary program's one menu, "KORVATH  Supplementary Menu". Its buttons, gated
// by the user's level, the options and the optional tables of the data folder, close the menu
// and show their form; Main shows the menu again when that form closes. F1 shows the customer
// search; "E&xit" closes every file and ends the program. Reads "printer.cfg" each time it loads.
#pragma once

#include <string>

#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// The title of the menu (and, without the menu's two trailing blanks, of the password form).
inline constexpr const char* kMenuTitle = "KORVATH  Supplementary Menu";

// Colours given as red-green-blue, held as the toolkit holds them (blue in the high byte).
constexpr forms::Color Rgb(unsigned rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
inline constexpr forms::Color kLightBlue = Rgb(0xC0C0FF);
inline constexpr forms::Color kTeal = Rgb(0x00C0C0);
inline constexpr forms::Color kGreyButton = Rgb(0xE0E0E0);
inline constexpr forms::Color kLightGreen = Rgb(0xC0FFC0);
inline constexpr forms::Color kPink = Rgb(0xFFC0FF);
inline constexpr forms::Color kLightCyan = Rgb(0x80FFFF);
inline constexpr forms::Color kPeach = Rgb(0xFFDAB9);
inline constexpr forms::Color kDarkBlue = Rgb(0x000080);
inline constexpr forms::Color kGrey = Rgb(0xC0C0C0);
inline constexpr forms::Color kLightGrey = Rgb(0xE0E0E0);

// The Direct Debit message (three lines).
std::string DirectDebitMessage();

class SuppMenu : public forms::Form {
  public:
    explicit SuppMenu(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 2};
    forms::ControlArray<forms::Label> Label3{this, "Label3", 2};
    forms::Label Label2{this, "Label2"};
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 9};
    forms::ControlArray<forms::CommandButton> Command10{this, "Command10", 8};
    forms::ControlArray<forms::CommandButton> Command15{this, "Command15", 3};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommandButton Command7{this, "Command7"};
    forms::CommandButton Command11{this, "Command11"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command13{this, "Command13"};
    forms::CommandButton Command8{this, "Command8"};
    forms::CommandButton Command14{this, "Command14"};
    forms::CommandButton Command16{this, "Command16"};
    forms::CommandButton Command17{this, "Command17"};
    forms::CommandButton Command12{this, "Command12"};
    forms::CommandButton Command9{this, "Command9"};
    forms::CommandButton Command2{this, "Command2"};

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Command1_Click(int Index);
    void Command10_Click(int Index);
    void Command15_Click(int Index);
    void Command3_Click();
    void Command6_Click();
    void Command7_Click();
    void Command11_Click();
    void Command4_Click();
    void Command13_Click();
    void Command8_Click();
    void Command14_Click();
    void Command16_Click();
    void Command17_Click();
    void Command12_Click();
    void Command2_Click();

    // Whether the data folder holds the file (tested by name, nothing opened).
    bool Present(const char* file) const;
    // A single button's run: when the user's level is at most level, closes the menu and shows
    // the form; otherwise the menu stays open.
    void OpenAtLevel(const char* form, int level);
    void ReadPrinterFile();

    State& s_;
};

}  // namespace pellmar
