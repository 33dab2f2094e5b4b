// Sales: the daily sales entry ("Daily Sales") of the main menu's "&Daily Sales": for a date, a
// customer and a truck, the whole day's delivery as a list of product lines, loaded from the
// recorded weekly sales lines. Reads customer (1), product (2), prdprice (3), invprod (4),
// discount (5), truck (6), driver (9), docketno (15), ordernum (16); the save (SalesEntrySave.cpp
// over SalesSave.cpp) writes them and the ledger, summary, creditor and autosusp tables.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;
struct RecordedDelivery;

class Sales : public forms::Form {
  public:
    explicit Sales(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 11};
    forms::TextBox Sdate{this, "Sdate"};
    forms::Label Sday{this, "Sday"};
    forms::TextBox Scust{this, "Scust"};
    forms::TextBox Text1{this, "Text1"};
    forms::ListBox List1{this, "List1"};
    forms::Label Label2{this, "Label2"};
    forms::TextBox Struck{this, "Struck"};
    forms::ControlArray<forms::TextBox> Text2{this, "Text2", 3};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::TextBox Sprod{this, "Sprod"};
    forms::ComboBox ProdList{this, "ProdList"};
    forms::TextBox Sqty{this, "Sqty"};
    forms::Label Label3{this, "Label3"};
    forms::ListBox Slist{this, "Slist"};
    forms::ControlArray<forms::Label> lblSum{this, "lblSum", 4};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 3};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommandButton Command8{this, "Command8"};
    forms::CommandButton Command7{this, "Command7"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // The day's recorded lines of the customer in CustRec, the date in Sdate and the truck in
    // Struck, priced with the customer's present terms.
    void ExistSales();
    // The product check of the line being edited: 0 when the product in Sprod may be sold.
    int ChkSProd();

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void OpenTables();
    void Sdate_LostFocus();
    void Scust_GotFocus();
    // Loads the customer whose code is in Scust; false when it is not on file.
    bool Scust_LostFocus();
    // The balance, phone and address of the customer record r, and its contract colour.
    void ShowCustomer(const std::string& r);
    void List1_Pick();
    // What leaving the truck box did to the list: nothing; showed another truck's lines (or kept
    // the truck listed after a question); or took the lines typed to the truck given.
    enum class TruckLeft { Kept, Shown, Moved };
    // The day's lines of the truck in Struck; lines typed and not saved go with the truck given
    // (see the .cpp).
    TruckLeft Struck_LostFocus();
    // The truck box back at the truck listed, the list kept (after the user declined a reload).
    TruckLeft KeepListedTruck();
    // The recorded lines of the customer in CustRec on the day of Sdate with a quantity that day
    // on truck.
    std::vector<std::string> DayLines(int truck);
    // The day of Sdate as yyyymmdd (SetWeekOf run on it); with no date, the day the week
    // state holds.
    std::string ListedDay();
    // What the delivery of the customer in CustRec on ymd and truck has recorded (see
    // ReadDelivery); checked: a save's read under the update lock.
    RecordedDelivery RecordedOf(const std::string& ymd, int truck, bool checked = false);
    // A list loaded for another day than the one in Sdate: when that day holds other recorded
    // lines than those the list was loaded from, the user is asked before they are replaced.
    // False when the save must not go on; expected is the stamp the save then compares.
    bool ReplaceOtherDay(const std::string& ymd, int truck, shared::LoadStamp& expected);
    void Text2_LostFocus0();
    // A line left in the product and quantity boxes joins the list, as the save takes it; false
    // when its product check refused it (the check has told the user).
    bool TakeEntryLine();
    void Sprod_GotFocus();
    void Sprod_LostFocus();
    void Sqty_GotFocus();
    void Slist_Click();
    void Command6_Click();
    void Command8_Click();
    void Command7_Click();
    void Command5_Click();  // the save (SalesEntrySave.cpp)

    // The customer's driver of the day on truck, chosen in Combo1 when there is one.
    void ChooseDriver(int truck);
    // The list line of the product in ProdRec at qty (right-justified in 3), priced for the
    // current customer on ymd.
    std::string BuildLine(const std::string& qty, const std::string& ymd);
    // Enters the line in the entry boxes into the list (Enter in Sqty, and the save), the
    // cursor then in Sprod unless moveFocus is false.
    void EnterLine(bool moveFocus = true);
    void PlaceLine(const std::string& line);
    void ShowItem();
    void Recaption();
    void ScrollToItem();
    void AdvanceDocketNo();
    // The docket box for the customer the save moved to.
    void NextDocketNo();
    // The docket hand-off and the move to the next customer of the round after a save.
    void AfterSave();
    void GoToNextCustomer();

    State& s_;
    std::string listedCust_;   // the customer and truck whose lines the list holds
    std::string listedTruck_;  // (empty before the first load)
    int suppCheck_ = 0;        // the supplier code the save checks contract products against
    bool inSave_ = false;      // the save moves the cursor: leaving a box then loads nothing
    bool typed_ = false;       // the list was changed by the user since it was loaded or saved
    // The list lines the last load made of the truck's recorded lines, and the docket and order
    // numbers it took from the truck's records ("" when none).
    std::vector<std::string> recorded_;
    std::string listedDocket_, listedOrder_;
    // The day the list was loaded for (yyyymmdd), the stamp of that delivery as the load read
    // it, and the docket box as the load left it (a recorded number, or one carried on from the
    // last customer).
    std::string listedYmd_;
    shared::LoadStamp loaded_;
    std::string shownDocket_;
    std::string truckAtFocus_;  // the truck box as it got the focus: typing a truck is a change
};

}  // namespace vezo
