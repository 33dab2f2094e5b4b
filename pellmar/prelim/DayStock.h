// DayStock ("Stock Required Report"): the stock required for one round, fortnight week and
// delivery day. Lists the stocked products (by code, product group or pick order) with their day
// stock, carryover and required amount (the 60-character StockLine), takes the day stock typed
// line by line, saves it to daystock (keeping what another PC stored there since the list was
// built), keeps its options in record 14 of "config2.dat", and writes report 93 (stock required
// or pick list). F1 the customer search, F4 Exclude, Esc closes.
// Tables: pbarcode 15 (when present), product 2, truck 3, invprod 4, daystock 5, stockman 6,
// order 16, supplier 17, prodgrp 10; customer 8 and corder 9 while the standing orders are read.
// The carryover, the standing orders and the collation for round 99 are in DayStockInfo.cpp, the
// transfers to and from the truck inventory and the supplier orders in DayStockLoads.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace pellmar {

class State;

class DayStock : public forms::Form {
  public:
    explicit DayStock(State& s);

    // 0 round, 1 date, 2 day stock, 3 supplier code, 4 time hh:mm, 5 percentage.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 6};
    // 0 "Round", 1 the round note, 2 "Date", 3 the list heading, 4 "Day Stock", 5 "Week",
    // 6 the date's day name, 7 "Supplier Code", 8 "Time hh:mm", 9 "Ignore Selected Prod Grps",
    // 10 "Don't Round  selected Grp", 13 the supplier's name.
    forms::ControlArray<forms::Label> Label1{
        this, "Label1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}};
    forms::Label Label2{this, "Label2"};                             // the edited line's product
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1", 2};  // 0 week, 1 returns day
    forms::ListBox List1{this, "List1"};
    forms::ListBox List3{this, "List3"};                                   // hidden, sorted
    forms::ControlArray<forms::ListBox> List2{this, "List2", 2};           // product groups
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // Screen, Printer
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // vendor, supplier codes
    forms::ControlArray<forms::OptionButton> Option3{this, "Option3", 3};  // carryover method
    // 0 next-day collation, 1 "Subtract Credits", 2 "Pick List", 3 cool-room carryover,
    // 4 "Only Supplier Products", 5 "Selective", 6 "Don't Show Total Crates",
    // 7 "Products  in Group Order", 8 "Products  in Pick List Order".
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", 9};
    // 0 "Required Amount", 1 "Combine All Rounds" (standing orders), 2 "Round to Crate",
    // 3 "Combine All Rounds" (orders).
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 4};
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", {1}};  // "Previous Week"
    forms::Frame Frame1{this, "Frame1"};                               // "Output"
    forms::Frame Frame2{this, "Frame2"};                               // "  Carryover value"
    forms::Frame Frame3{this, "Frame3"};                               // "For Order Info"
    forms::CommandButton Command1{this, "Command1"};                   // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                   // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                   // "E&xit"
    forms::CommandButton Command4{this, "Command4"};                   // "&Compute Carryover"
    forms::CommandButton Command5{this, "Command5"};                   // "Sa&ve to DayStock"
    forms::CommandButton Command6{this, "Command6"};                   // "&From Truck Inventory"
    forms::CommandButton Command7{this, "Command7"};                   // "&To Truck Inventory"
    forms::CommandButton Command8{this, "Command8"};                   // "&Help"
    forms::CommandButton Command9{this, "Command9"};                   // "Save To &Order file"
    forms::CommandButton Command10{this, "Command10"};  // "&Get Standing Orders to Daystock"
    forms::CommandButton Command11{this, "Command11"};  // "Collate for Round 99"
    forms::CommandButton Command12{this, "Command12"};  // "GetDS info for Date"
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // Rebuilds the product list with every quantity blank, in the order the boxes ask for.
    void ClearLB();
    // Loads the list for the entered round, week and day: the saved day stock of each product,
    // its carryover by the method chosen and the amount still required.
    void GetDSinfo();
    // Carryover and required of every line from the cool room's count, keeping the day stock.
    void GetDSinfo99();
    // Round 99's day stock: rounds 1 to 98 of the day (or the next day) added up, plus the
    // percentage; excluded products keep round 99's stored day stock.
    void Collate99();
    // The supplier order lines of all rounds together from the saved day stock of rounds 1 to 98
    // (less the carryover with "Required Amount"), written under the update lock. Called by
    // Command9_Click; false when nothing was written (the user has been told why).
    bool ToOrders();

    // The time box's hhmm: the shared reading, except that "." is no separator here (it reads as
    // the digit 0, as every other character that is not a digit does).
    static std::string ProcTime(const std::string& text);

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void List1_Click();
    void Check2_Click(int Index);
    void Command12_Click();
    void Command5_Click();
    void Command1_Click();  // report 93
    void Command2_Click();
    void Command8_Click();
    void Command4_Click();   // "&Compute Carryover"
    void Command10_Click();  // "&Get Standing Orders to Daystock"
    void Command11_Click();  // "Collate for Round 99"
    void Command6_Click();   // "&From Truck Inventory"
    void Command7_Click();   // "&To Truck Inventory"
    void Command9_Click();   // "Save To &Order file"

    // The day name, DayNo and the returns day box for the date in the box (dd-mm-yyyy).
    void SetDay();
    // Enter in the day-stock box: the selected line takes it; on to the next line.
    void StoreDayStock();
    void ReadSettings();
    void WriteSettings();
    // The supplier of the supplier box, its name beside it (blanks when none).
    void ShowSupplier();

    // The week digit of the week box (1 or 2).
    int Week() const;
    // The RDWKDAY of the round box, the week box and DayNo: the key the list is read and saved
    // under.
    std::string ListKey();
    // The stored day-stock record of each line's product under rdwkday, in list order (a product
    // without one: record 0, no bytes).
    shared::LoadStamp StoredLines(const std::string& rdwkday);
    // Keeps what is stored under the list's key for every line the list has just been built
    // with (nothing while DayNo is 0): the save compares with it, whatever filled the column.
    void StampList();
    // The stored quantity of line i as the list was built (six blanks when there was none).
    std::string ListedQty(int i) const;
    // A list built for another key than rdwkday, the one it is saved under: what is stored under
    // rdwkday for its lines into expected; when the save would write over a stored number the
    // list was not built with, the user is asked first (No the default). False: nothing is saved.
    bool ReplaceOtherKey(const std::string& rdwkday, shared::LoadStamp& expected);
    // The words of rdwkday: "round 1, Week 1, Sun".
    std::string KeyWords(const std::string& rdwkday) const;
    // The save's words for the day stock of rdwkday, with the products named when given:
    // "the day stock of round 1, Week 1, Sun (0001 FULL CREAM MILK 1L)".
    std::string DayStockWords(const std::string& rdwkday, const std::string& products) const;
    // The stored day stock of product + rdwkday as a whole number (0 when there is none).
    long StoredQty(const std::string& prod, const std::string& rdwkday);
    // The day stock of product stored for rounds 1 to 98 of the week digit and day, added up.
    long RoundsTotal(const std::string& prod, int week, int day);
    // The returns of the returns day box (this week's, or the previous week's with "Previous
    // Week") of product on truck round (right-justified), or of every truck up to maxTruck
    // together when round is empty. Selects the tag it walks.
    long ReturnsOf(const std::string& prod, const std::string& round, int maxTruck);
    // The sales of product on the day before the date ymd (its own week's invprod lines), on
    // the truck round, or on every truck when round is empty. Leaves DayNo at that day's.
    long PrevDaySales(const std::string& prod, const std::string& ymd, const std::string& round);
    // Puts the whole number right-justified into the 6 columns from col (1-based) of a list
    // line; a number that does not fit leaves blanks there and notes the line's product.
    void PutQty(std::string& line, int col, long value);
    // Tells which products' numbers did not fit the list, once after an operation.
    void ReportTooLarge();
    // What an order run writes: supplier, round (2, blanks for all rounds), date yyyymmdd, the
    // order id (round + the date's day number in hexadecimal) and the time hhmm (blanks: none).
    struct OrderHead {
        std::string Supp, Round, Ymd, Id, Time;
    };
    OrderHead Head();
    // A product's order quantity and its name for messages.
    struct OrderPlan {
        std::string Prod, Name;
        long Qty = 0;
    };
    // A quantity rounded up to whole crates of u (unless it is one already, or u or q is 0).
    static long ToCrate(long q, long u);
    // Writes the order lines under the update lock; refuses them all when one is too large for
    // an order line. False when nothing was written (the user has been told why).
    bool WriteOrders(const OrderHead& head, const std::vector<OrderPlan>& lines);
    // The order line of one product: a quantity below 1 frees the line found; above 0 it is
    // written over the line found, over a freed line or appended. Throws WriteFailed.
    void WriteOrderLine(const OrderHead& head, const std::string& prod, long qty);
    // Whether the product passes "Only Supplier Products".
    bool SupplierProduct(const std::string& prod, const std::string& supp);
    // The selected group codes (first 4 characters of the selected entries) of List2(k).
    std::vector<std::string> SelectedGroups(int k);

    // The slots and tag slots the quantities use, and the columns of a list line's quantities.
    static constexpr int kTruckSlot = 3, kTruckTag = 3, kTruckProdTag = 13;
    static constexpr int kInvprodSlot = 4, kStockSlot = 6, kBarCodeSlot = 15, kOrderSlot = 16;
    static constexpr int kProductSlot = 2, kSupplierSlot = 17;
    static constexpr int kCustSlot = 8, kCustTag = 18, kCorderSlot = 9, kCorderTag = 19;
    static constexpr int kQtyCol = 33, kCarryCol = 43, kReqCol = 53;

    State& s_;
    int edited_ = -1;        // the line whose day stock is being typed
    bool barCodes_ = false;  // the bar-code table is present
    bool loading_ = false;   // the settings are being read: no rebuild on each box
    std::vector<std::string> tooLarge_;  // products whose numbers did not fit the list
    // What was stored under listedKey_ for each line when the list was built (StampList).
    shared::LoadStamp listed_;
    std::string listedKey_;  // empty: the list was built without a day
};

}  // namespace pellmar
