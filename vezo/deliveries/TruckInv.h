// TruckInv ("Truck Inventory"), the main menu's "&Truck Inventory": a truck's day of the current
// or the previous week, listed by product with its five counts and Missing, edited line by line
// and saved; the loads derived from sales and returns, stored returns, the truck reports and the
// customer deliveries. Reads customer (1), product (2), prdprice (3), invprod (4); reads and
// writes truck (6) and HoldRet (7, when "HoldRet.dbf" exists).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/TruckRecords.h"

namespace vezo {

class State;

class TruckInv : public forms::Form {
  public:
    explicit TruckInv(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 7};
    forms::TextBox Text1{this, "Text1"};     // week beginning
    forms::TextBox Text2{this, "Text2"};     // truck
    forms::ComboBox Combo1{this, "Combo1"};  // day
    forms::ComboBox Combo2{this, "Combo2"};  // focus field
    forms::Label Label2{this, "Label2"};     // the list's heading
    forms::ListBox List1{this, "List1"};
    forms::Label Label3{this, "Label3"};  // the selected line over the entry boxes
    forms::ControlArray<forms::TextBox> Text3{this, "Text3", 5};  // Loaded .. Extras
    forms::ControlArray<forms::Label> Label4{this, "Label4", 5};  // the entry boxes' captions
    forms::CommandButton Command1{this, "Command1"};              // "&Save Item"
    forms::CommandButton Command2{this, "Command2"};              // "Sa&ve"
    forms::CommandButton Command5{this, "Command5"};  // "&Get Information for  Truck  and   Day"
    forms::CommandButton Command6{this, "Command6"};  // "&Renew Sales"
    forms::ControlArray<forms::CommandButton> Command12{this, "Command12", 3};
    forms::CheckBox Check1{this, "Check1"};             // "Add to Loaded"
    forms::CommandButton Command7{this, "Command7"};    // "&Add Returns to Loaded for Next Day"
    forms::CommandButton Command11{this, "Command11"};  // "Get Prev &Week Loaded"
    forms::CheckBox Check2{this, "Check2"};             // "For New Week (Day 1)"
    forms::CommandButton Command13{this, "Command13"};  // "Clear Information for Truck && Day"
    forms::CommandButton Command3{this, "Command3"};    // "&Print"
    forms::CommandButton Command8{this, "Command8"};    // "Print (All Trucks)"
    forms::CommandButton Command9{this, "Command9"};    // "&Show"
    forms::CommandButton Command10{this, "Command10"};  // "&Help"
    forms::CommandButton Command4{this, "Command4"};    // "E&xit"
    forms::TextBox Text4{this, "Text4"};                // "Last Stored on"
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // The week the list was last collected for (none before the first passed week check).
    std::optional<shared::TruckWeek> CollectedWeek;
    int FocusField = 0;

    // The chosen day, 1-7.
    int Day() const;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_LostFocus();
    void Text3_KeyPress(int index, int& KeyAscii);

    // The week box's week: current or previous, none for any other date (or a blank box).
    std::optional<shared::TruckWeek> WeekOfBox() const;
    // The week check after the operation's own checks (message: the first that failed, "" when
    // all passed): a passed check sets CollectedWeek; a failed one's message replaces the
    // others. Shows the one message; true when the operation may go on.
    bool Checked(std::string message);
    // The truck box right-justified in 2 again, as leaving it does.
    void PadTruckBox();
    // The first day of the collected week, yyyymmdd.
    std::string CollectedStart() const;

    void Command5_Click();
    void GetTruckInfo();
    // A save with another week, truck or day on screen than the list's, counts typed since
    // the list was collected: whether the list stays instead of the screen's day being
    // collected. Asked, No the default putting the list's own week, truck and day back.
    bool KeepTypedCounts();
    // "truck 1, Fri 06-09-2024"
    std::string DayWords(int truck, shared::TruckWeek week, int day) const;
    void MakeActive();
    void SaveItem();
    void Command2_Click();
    void Command13_Click();
    void Command9_Click();
    void Command10_Click();
    // Units of product sold on the truck in the box on day d of the week beginning weekStart
    // (invprod by PCODE, left selected).
    int DaySales(const std::string& prodCode, const std::string& weekStart, int d);

    // TruckLoads.cpp: the derivations.
    void Command6_Click();
    void Command12_Click(int index);
    void MoveSalesLoad();
    void Command7_Click();
    void Command11_Click();
    void SaveReturns();
    void AddSavedRets();
    // Tells the user that a write of truck failed; the operation stops there.
    void WriteFailed();

    // TruckReports.cpp: report 99.
    void Command3_Click();
    void Command8_Click();

    State& s_;
    bool holdRet_ = false;
    // Each product's line as GetTruckInfo or the last Save left it, with the truck record it
    // was listed from (none when the truck had no record of the product). Save writes only the
    // counts the user changed since, each over what is stored now, so a sale posted meanwhile
    // on another PC is kept; a count both changed to different values stops the save.
    struct Collected {
        std::string line;
        std::optional<shared::StampedRecord> rec;
    };
    std::map<std::string, Collected> collected_;
    // The week, truck and day GetTruckInfo last listed: Save writes the list only to them.
    struct Listed {
        shared::TruckWeek week = shared::TruckWeek::Current;
        int truck = 0;
        int day = 0;
    };
    std::optional<Listed> listed_;
};

}  // namespace vezo
