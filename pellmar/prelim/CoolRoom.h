// CoolRoom ("Cool Room Report"): the cool room's stock at the end of a day. The user types the
// count of every stocked product into the list and saves it to leftover (one record per date
// and product; a count another PC saved after the list was filled is kept where the user left
// its line alone, and one both changed stops the save); report 94 shows per product the start
// quantity (the day before's count), the purchases into the cool room, the loads to the
// drivers, the runbacks and the loads of an additional system (purchase lines told apart by
// their round), the expected and the counted stock and what is missing. Options in record 8 of
// "config2.dat".
// Tables: purchase 2 (PROD), product 4 (CODE), leftover 5 (DATE); the additional system's
// purchase 6 (PROD) while the report is produced.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace xb {
class Engine;
}

namespace pellmar {

class State;

class CoolRoom : public forms::Form {
  public:
    explicit CoolRoom(State& s);
    ~CoolRoom() override;

    // 0 date, 1 cool-room round, 2 "Actual Qty", 3 and 4 the drivers' rounds, 5 the runbacks
    // round, 6 the additional system's data path, 7 and 8 its rounds.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 9};
    // 0 "Report Date", 1 "Purchases to Cool Room Number", 2 "Actual Qty", 3 shown while the
    // report is produced, 4 "Drivers Loads    Rounds", 5 "to", 6 "Runbacks Round",
    // 7 "Subtract Loads from additional system", 8 "Data Path", 9 "Rounds", 10 "to",
    // 17 the edit line's description.
    forms::ControlArray<forms::Label> Label1{
        this, "Label1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17}};
    // 0 purchases of the day before, 1 every other round to the drivers, 2 a new product list.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 3};
    forms::ListBox List1{this, "List1"};
    forms::Frame Frame1{this, "Frame1"};                                   // "Output"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // Screen, Printer
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command5{this, "Command5"};                       // "Sa&ve Stock at EOD"
    forms::CommandButton Command4{this, "Command4"};                       // "&Help"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // Fills the count list: the saved counts of the date, else every stocked product. Each line
    // keeps the count it showed and the count stored for its product and date (or that none was).
    void FillProductL();

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void List1_Click();
    void Command5_Click();  // the counts into leftover
    void Command1_Click();  // report 94
    void Command2_Click();
    void Command4_Click();

    // The "Actual Qty" box into the edit line's quantity (nothing without an edit line).
    void StoreQty();
    // Line i becomes the edit line: its description and quantity shown.
    void ShowLine(int i);
    // Each line's count as stored now for the listed date (blanks where none is), kept as listed.
    void ShowStored();
    void ReadSettings();
    void WriteSettings();
    // Opens the additional system's purchase table into slot 6 for the report, on an engine of
    // its own that never writes or mends; false (after a message) when it cannot be opened or
    // the folder does not end with its separator (the table would be a file beside it).
    bool OpenAlternate(const std::string& folder);
    void CloseAlternate();

    // A line of the count list as listed: the record it made then (the count shown) and the
    // count stored then for its product and date (no bytes when there was none).
    struct Listed {
        std::string shown;
        shared::StampedRecord stored;
    };

    State& s_;
    std::string listedYmd_;       // the date the list was filled for, yyyymmdd
    std::vector<Listed> listed_;  // one per list line, in list order
    int edited_ = -1;             // the list line whose quantity stands in the "Actual Qty" box
    bool placeholder_ = false;    // the list holds only its "Product" line from the form's load
    std::unique_ptr<xb::Engine> alternate_;
};

}  // namespace pellmar
