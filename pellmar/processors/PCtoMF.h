// PCtoMF ("PC to Mainframe"): the user picks a kind of customer-information file, the send-to
// folder, a file name and a range of delivery dates, and makes the file a processor loads into
// its mainframe: National Foods' fixed-width file (NatMainframe.cpp) or Parmalat's delivery
// documents (ParmalatDelivery.cpp). Reads config2.dat record 5, dateprep, customer, creditor,
// invprod, product, docketno, ordernum; writes the file, dateprep and config2.dat record 5.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// A yyyymmdd date as the files name and carry it: ddmmyy (a shorter text blank-padded to 6).
std::string Ddmmyy(const std::string& ymd);

class PCtoMF : public forms::Form {
  public:
    explicit PCtoMF(State& s);

    forms::ComboBox Combo1{this, "Combo1"};  // "Operation": the kind of file
    // 0 file name, 1 send-to folder, 2 and 3 the dates from and to.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    // "All Contra Accounts", then code, two blanks, name; each entry's ItemData is n of its
    // ContraAcct(n), 0 for the first.
    forms::ComboBox Combo2{this, "Combo2"};
    forms::CheckBox Check1{this, "Check1"};  // "Separate Sales by Round No."
    forms::CheckBox Check2{this, "Check2"};  // "Check for Head Office"
    forms::ListBox List2{this, "List2"};     // the customer types
    forms::Frame Frame1{this, "Frame1"};     // holds Option1
    // Include, exclude the selected customer types.
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};
    forms::ListBox List1{this, "List1"};  // hidden and sorted: the head-office work list
    // 0 "Operation", 1 "File Name", 2 "Send file to ..", 3 "Collect Data for Date From", 4 "to",
    // 5 "Information prepared to", 6 its date, 7 "Contra Account", 8 "Customer Type", 9 and 10
    // the explanations of Check1 and Check2.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 11};
    forms::CommandButton Command1{this, "Command1"};  // "&Do It"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

    // n of the chosen contra account's ContraAcct(n); 0 for "All Contra Accounts" or none.
    int ChosenContra() const;

    // The file procedures; each ends with its message and leaves the screen to close.
    void National();  // NatMainframe.cpp
    void NatSales();
    void QUF0();  // ParmalatDelivery.cpp
    void Parmalat();

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Combo1_KeyPress(int& KeyAscii);
    void Combo1_LostFocus();
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();

    void ReadSettings();
    void WriteSettings();
    // Text1(0) and Text1(1) trimmed and written back, a "\" added to the folder.
    void NormaliseOutput();
    // Appends the dateprep record of the kind with PeriodTo; false when it was not stored.
    bool RecordPrepared(const std::string& type);
    // Opens creditor (slot 3), invprod (slot 4, on the sales tag) and product (slot 5) for the
    // file procedures.
    void OpenFileTables(const char* salesTag);
    void NatMainframe(bool contract);
    void Delivery(bool headOffice);
    // Whether the customer passes the contra account and customer-type choices.
    bool TypeChosen(const std::string& cust) const;
    bool ContraChosen(const std::string& cust) const;

    State& s_;
    int OrderNumOpen = 0;
};

}  // namespace pellmar
