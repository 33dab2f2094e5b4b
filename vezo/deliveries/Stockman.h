// Stockman ("Stock  Control"), the main menu's "Stoc&k Control": the cool room's counts of every
// inventory product for a day, in crates and units, typed line by line and saved into stockman
// (optionally into the products' stock). Reads product (1), invprod (4), purchase (5), truck
// (6), purcred (7), prelim (8); reads and writes stockman (2), product's Stock and record 16 of
// config2.dat (the form's options).
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

// The rules a day's list is built by: at load, or after a date change.
enum class CountRules { Load, DateChange };

// Whether a product record is on the day's list under the rules.
bool OnCountList(const std::string& prod, CountRules rules);
// A list line of a product record with the total counted: code, description, units per crate,
// crates, loose units and total (each blank when 0); after a date change a total of 0 or below
// shows alone.
std::string CountLine(const std::string& prod, long total, CountRules rules);
// The line with the crates and units typed: the total worked out and units beyond a crate moved
// into crates; the three figures right-justified in 6 at columns 35, 42 and 49.
std::string AddItem(const std::string& line, const std::string& crates, const std::string& units);

// Product codes for a message: joined by ", ", the first six and then how many more.
std::string CodesText(const std::vector<std::string>& codes);

// The stock control report's formats: the short one, or with the credits column (credit mode 1
// or -1), or without (credit mode 0).
enum class StockFormat { Short, Credits, NoCredits };
// A product's figures of the stock control report.
struct StockFigures {
    long start = 0, sales = 0, purchase = 0, credits = 0, actual = 0;
};
// The product's report line: " " code, description and the format's figures in 11 each.
std::string StockControlLine(StockFormat format, const std::string& code, const std::string& desc,
                             const StockFigures& f);

// A product's figures of the current cool-room stock.
struct CoolRoomFigures {
    long start = 0, loaded = 0, returns = 0, purchases = 0, credits = 0, counted = 0;
    long Derived() const { return start - loaded + returns + purchases - credits; }
};
// The product's line: the six figures in 11 each, or with the discrepancy the eight in 9 each.
std::string CoolRoomLine(const std::string& code, const std::string& desc, const CoolRoomFigures& f,
                         bool discrepancy);

class Stockman : public forms::Form {
  public:
    explicit Stockman(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 12};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};  // date, units, crates, code
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command8{this, "Command8"};  // "&Reset Quantities to Zero"
    forms::CommandButton Command5{this, "Command5"};  // "&Enter Credits"
    forms::CommandButton Command2{this, "Command2"};  // "&Produce Stock Control Report"
    forms::CommandButton Command3{this, "Command3"};  // "&Display Report"
    forms::CommandButton Command6{this, "Command6"};  // "&Current Cool Room Stock"
    forms::CommandButton Command7{this, "Command7"};  // "&Help"
    forms::CommandButton Command4{this, "Command4"};  // "E&xit"
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 2};
    forms::CheckBox Check2{this, "Check2"};
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", 4};
    forms::ControlArray<forms::CheckBox> Check4{this, "Check4", 5};
    forms::ControlArray<forms::TextBox> Text2{this, "Text2", 2};  // report From, To
    forms::ControlArray<forms::ListBox> List2{this, "List2", 2};  // rounds: Loaded, Returns
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // Screen, Printer
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    std::string ListDate;  // the day the list was built for, yyyymmdd
    int CurLine = 0;       // the line the entry fields hold
    bool GroupOrder = false;
    bool HasCredits = false;

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // What a list line showed, as stored when it was listed: Save compares it under the update
    // lock, so that a count another PC saved meanwhile is never written over unseen.
    struct ListedCount {
        std::string count;       // StockCount of ListDate's record, blank when there is none
        std::string stock;       // the product's Stock
        bool fromStock = false;  // the line showed the product's Stock (no record)
        long total = 0;          // the total the line showed
        bool typed = false;      // the user committed figures into the line since
    };

    // The eleven saved options in the order of record 16's columns.
    forms::CheckBox& Option(int i);
    void BuildList(CountRules rules);
    // The list line of product record prod with what it showed, as stored.
    void AddLine(const std::string& prod, long total, ListedCount listed, CountRules rules);
    // The product's line showing its Stock (the list after a cool-room run that set it).
    void AddStockLine(const std::string& prod);
    void ClearList();
    // ListDate's list built again by the rules it was built by, line 0 shown.
    void ListAgain();
    void NextItem(const std::string& line);
    // Whether the tables hold for a line listed as was what they held when it was listed, as far
    // as the user could see, the day's record of code holding count now (blank when none): a
    // stored count and the product's stock a line showed for want of one are the same figure.
    bool ShowsAsStored(const ListedCount& was, const std::string& code, const std::string& count);
    // Whether the list holds figures typed since it was built.
    bool HasTyped() const;
    void SelectProductTag();
    void Units_KeyPress(int& KeyAscii);
    void List1_Click();
    void Code_LostFocus();
    void Date_LostFocus();
    void Command1_Click();
    void Command8_Click();
    void Command5_Click();
    void Command7_Click();

    // StockControlReport.cpp: report 17, the stock control report, and its display.
    void Command2_Click();
    void Command3_Click();
    StockFigures Figures(const std::string& code, StockFormat format, int creditMode,
                         const std::string& purchFrom, const std::string& purchTo);
    // CoolRoomStock.cpp: report 17 as the current cool-room stock.
    void Command6_Click();

    // Units of product code in slot's records from key on while the product matches and the
    // date is not after last: qty summed.
    long SumUntil(int slot, const std::string& key, const std::string& code, int prodCol,
                  int dateCol, const std::string& last, int qtyCol, int qtyWidth);

    State& s_;
    std::string config_;  // record 16 of config2.dat as read
    std::vector<ListedCount> listed_;  // one for each list line
    std::string shownCrates_, shownUnits_;  // what NextItem put into the entry fields
    CountRules listRules_ = CountRules::Load;
};

}  // namespace vezo
