// Prelim ("Preliminary Sales    [ firm ]"): the advance orders of a customer for a delivery date
// and round. The date, round and customer bring the customer's lines for that date and round
// into List1 (the preliminary sales stored, else the hand-held product list without quantities);
// the product and quantity boxes add lines and set quantities; "Sa&ve" (F2) writes the lines
// into prelim under the update lock with the order number, the web queue note and the audit
// line, and e-mails the customer a confirmation through the PDF printer when asked. F1 the
// customer search, F4 the product search, PgUp/PgDn move through the lines, Esc closes.
// "&Get Standing Orders " copies a date's standing orders into prelim; "&Delete " removes a date
// or the dates before it and packs the table; "&Zero Product   All customers" blanks a product's
// quantities of a date; "&Reset qty's  to zero" blanks the lines on screen; "Total Val" values
// them against the balance; "Daily Message" opens DailyM for the customer and date.
// Tables: customer 1, product 3, truck 5, corder 9, custdet 10, hhorder 11, prelim 13,
// creditor 14, supplier 15, ordernum 16, prodgrp 17, PBarCode 18, order 19, cmessage 20,
// autosusp 21, prdprice 23, discount 24, daystock 22 (Webin 25 when queued to).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace shared {
struct ReportEnv;
}

namespace pellmar {

class State;

// The slot of daystock on the form, apart from the web change queue's 25.
inline constexpr int kPrelimDayStockSlot = 22;

class Prelim : public forms::Form {
  public:
    explicit Prelim(State& s);

    // 0 date, 1 round, 2 customer code, 3 name, 4 product code, 5 quantity, 6 "Get Orders From
    // this Date", 7 "Customer Order Number", 8 "Exclude RefID", 9 "Pickup Date", 10 "Rnd
    // Suffix", 11 "Wait Time secs".
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 12};
    // 0 "Date", 1 "Round ", 2 "Customer", 3 "Product", 4 "Quantity", 5 the list heading,
    // 6 "Get Orders From this Date", 7 "Customer Order Number", 8 phone, balance and days,
    // 9 the weekday, 10 "Contract", 11 "Wait Time secs", 12 "Exclude RefID", 13 "Select
    // Groups", 14 "Supplier (Stock Total Report)", 16 "Pickup Date", 18 "Rnd Suffix",
    // 37 the round suffix.
    forms::ControlArray<forms::Label> Label1{
        this, "Label1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 37}};
    forms::ControlArray<forms::Label> Label2{this, "Label2", 7};  // delivery days 1-7
    forms::ListBox List1{this, "List1"};                            // the customer's lines
    forms::ListBox List2{this, "List2"};                            // customers by name
    forms::ListBox List3{this, "List3"};                            // product groups
    forms::ListBox List4{this, "List4"};                            // confirmation lines (sorted)
    forms::ListBox List5{this, "List5"};                            // rounds
    forms::ComboBox Combo1{this, "Combo1"};                         // products
    forms::ComboBox Combo2{this, "Combo2"};                         // suppliers
    forms::ComboBox Combo3{this, "Combo3"};                         // "Week 1", "Week 2"
    forms::CheckBox Check1{this, "Check1"};                         // "Product focus"
    // 0 "Move to Loaded", 1 "Single customer", 2 "Get only if no entries for day", 3 "Send to
    // Orders", 4 "Only Positive values", 5 "Add Difference to Extras", 6 "Pick List", 7 "Add to
    // Existing", 8 "Get if qty is zero", 9 "Use Selected Rounds ", 10 "Rnd Suffix Specific",
    // 11 "Don't show Total Crates in Stock Totals", 12 "Send Confirmatory Email", 13 "Show
    // Tagged Products Only", 14 "Non Tagged Products Only".
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", 15};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // Screen, Printer
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // Include, Exclude
    forms::ControlArray<forms::OptionButton> Option3{this, "Option3", 3};  // report types
    forms::ControlArray<forms::OptionButton> Option4{this, "Option4", 2};  // delete by date
    forms::Frame Frame1{this, "Frame1"};                                   // " Delete "
    forms::Frame Frame2{this, "Frame2"};                                   // "Report Type"
    forms::Frame Frame3{this, "Frame3"};                                   // "Output"
    forms::CommandButton Command1{this, "Command1"};                       // "Sa&ve"
    forms::CommandButton Command2{this, "Command2"};    // "&Get Standing Orders "
    forms::CommandButton Command3{this, "Command3"};    // "&Produce Report"
    forms::CommandButton Command4{this, "Command4"};    // "&Display Report"
    forms::CommandButton Command5{this, "Command5"};    // "E&xit"
    forms::CommandButton Command6{this, "Command6"};    // "&Delete "
    forms::CommandButton Command8{this, "Command8"};    // "&Zero Product   All customers"
    forms::CommandButton Command9{this, "Command9"};    // "Prelim Stock  vs  Daystock"
    forms::CommandButton Command10{this, "Command10"};  // "Daily Message"
    forms::CommandButton Command11{this, "Command11"};  // "&Reset qty's  to zero"
    forms::CommandButton Command12{this, "Command12"};  // "Total Val"

    // The customer's lines of the date and round in the boxes, into List1.
    void GetPrelimInfo();
    // Selects the product in the product box (item 0 when not there); its code into Text1(4).
    void FindTheProd(const std::string& code);
    // The current line: the first line of the product in Text1(4), or -1.
    void IsItInList();
    // Selects the product of Text1(4) in the product box, or no item.
    void IsItInList2();
    // The quantity box shows the quantity of the product in the product box: its line's, or
    // none for a product not in the list.
    void ShowOwnQty();
    // The value of the lines for the customer in CustRec on the date in the date box.
    double GetPtot();
    // Prints the confirmation of List4's lines to the PDF printer for address, then waits the
    // seconds of "Wait Time secs".
    void EmailHead(const std::string& ymd, const std::string& address);

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus(int Index);
    void Text1_LostFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_KeyDown(int Index, int& KeyCode, int Shift);
    void Text1_Change(int Index);
    void Combo1_Click();
    void List1_Click();
    void List2_ItemCheck(int Item);
    void Command1_Click();   // "Sa&ve"
    void Command2_Click();   // "&Get Standing Orders "
    void Command6_Click();   // "&Delete "
    void Command8_Click();   // "&Zero Product   All customers"
    void Command10_Click();  // "Daily Message"
    void Command11_Click();  // "&Reset qty's  to zero"
    void Command12_Click();  // "Total Val"

    // prelim closed and opened again in slot 13 (tags CODE and DATE), for this program alone
    // when alone; false when it cannot be opened so (another program has it open).
    bool ReopenPrelim(bool alone);

    // Leaving the code or name box: the customer of the code box, its round of the day and
    // its lines.
    void LoadCustomer(bool fromCode);
    // No customer in the code box: no phone, balance, contract mark or delivery days shown.
    void ShowNoCustomer();
    // Enter in the quantity box.
    void StoreQty();
    // The name and code of a List2 item into the boxes; the focus on.
    void TakeNameItem(const std::string& item);
    // The product box's search for the code: the item, or -1 when not found.
    int SearchCombo(const std::string& code) const;
    // List1's selection one line up (-1) or down (1), as a click.
    void MoveLine(int step);
    // The focus after a customer's lines are loaded or chosen.
    void FocusProductOrQty();
    // F2: the focused box stored as leaving it would, without its other work; false when the
    // code box names another customer than the one loaded (then loaded instead of saved).
    bool NormaliseFocused();
    // The checks of the save in order; the message of the last that fails, or "".
    std::string SaveChecks();
    // The confirmation address of the customer in CustRec: Email1 with its tail, else Email2
    // (each only with an "@"); "" for none.
    std::string ConfirmAddress();
    // Whether one of the printers is the PDF printer (its name holds "PDFMACHINE").
    bool PdfPrinterInstalled() const;

    // The reports of the lower right: "&Produce Report" runs the chosen one, "&Display Report"
    // shows the last; "Prelim Stock  vs  Daystock" its own (StockTotals.cpp, StockLoad2.cpp,
    // PrelimVsLE.cpp, PrelimVsDayStock.cpp).
    void Command3_Click();
    void Command4_Click();
    void Command9_Click();
    void StockTotals();
    void StockLoad2();
    void PrelimVsLE();
    // The round suffix restricting a report ("" none): with "Rnd Suffix Specific" ticked and
    // round suffixes on, the "Rnd Suffix" letter, else a blank.
    std::string ReportSuffix(bool mayRestrict) const;
    // The start of a report run over the products in group order: busy, the hourglass, product
    // on its group tag and prelim on its date tag, the week of ymd; returns ymd's day (DayNo).
    int BeginReport(const std::string& ymd);
    // The end of a report run: the tags back on CODE, the file closed and indexed, the focus on
    // "&Display Report", not busy.
    void EndReport(shared::ReportEnv& env);

    // What is stored under a customer, date and round: each product's prelim record and the
    // order-number record (under kOrderNoEntry), as the save compares them with what the list
    // was read from.
    std::map<std::string, std::string> StoredFor(const std::string& key);
    static constexpr const char* kOrderNoEntry = "order number";
    // A list read for another key than key, the one it is saved under: what is stored under key
    // into expected; when the save would write over lines or an order number the list did not
    // show, the user is asked first (No the default). False: nothing is to be saved.
    bool ReplaceOtherKey(const std::string& key, std::map<std::string, std::string>& expected);
    // Leaving the round or customer box with lines typed since the list was read: whether they
    // stay instead of the lines of the boxes' key being read. Asked first, No the default (a
    // save under another key then asks before going over that key's lines); a key without
    // date or round keeps them with its message.
    bool KeepTypedLines();
    // The message of a key the customer's lines cannot be read for ("" none).
    std::string KeyMessage() const;
    // Under the save's lock: whether what the save would write over (the listed products'
    // records, the order number when one is typed) is stored under key as expected holds it.
    bool StoredAsListed(const std::string& key, const std::map<std::string, std::string>& expected);

    State& s_;
    std::string loadedKey_;  // the customer, date and round the list was read for
    std::map<std::string, std::string> loaded_;  // what was stored under it then
    std::vector<std::string> loadedLines_;       // List1 as the lines were read
    bool skip_ = false;        // Yes to "Save the changes made?": the next leaving does nothing
    std::string prodOnEntry_;  // the product code when the product box got the focus
    bool orderNoLink_ = false;
    int suppCheck_ = 0;        // 0 no bar-code file; else SuppCodeCheck, -1 when that is 0
    bool roundSuffix_ = false;
    int weekParity_ = 0;       // record 4 of "Monthend.dat"
    std::string lastAddress_;  // the address of the last confirmation
};

}  // namespace pellmar
