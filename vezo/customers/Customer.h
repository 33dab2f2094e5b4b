// The customer form "Customer": shows one customer at a time, browses and finds customers in
// code or name order, prepares a new one, saves and deletes customers, and opens the forms that
// hang off a customer. Reads and writes customer (slot 1), invprod (4), creditor (6), and when
// their files exist town2 (2), custdet (17), complain (7) and dateadd (8); the delete also
// credit, adjust, cpayment (4), corder and cmessage (15) and the customer's note and suspension
// files.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Customer : public forms::Form {
  public:
    explicit Customer(State& s);

    // Captions of the day rows (0-6), the other labels, "Date Added" (23) and its date (24).
    forms::ControlArray<forms::Label> Label1{this, "Label1", 33};
    forms::TextBox Ccode{this, "Ccode"};
    forms::TextBox Cname{this, "Cname"};
    forms::ControlArray<forms::TextBox> DayR{this, "DayR", 7};
    forms::ControlArray<forms::TextBox> Drop{this, "Drop", 7};
    // 0-2 the delivery address, 3-5 the postal address.
    forms::ControlArray<forms::TextBox> Dadr1{this, "Dadr1", 6};
    // Telephone, fax, contact, round suffix, extended name.
    forms::ControlArray<forms::TextBox> Tele{this, "Tele", 5};
    forms::ComboBox Combo1{this, "Combo1"};  // "Schedule"
    forms::ComboBox Combo2{this, "Combo2"};  // "Calculate Tax On"
    forms::ComboBox Combo3{this, "Combo3"};  // "Invoice Type"
    forms::ComboBox Combo4{this, "Combo4"};  // "Invoice Period"
    forms::ComboBox Combo5{this, "Combo5"};  // "Handheld Print Prices?"
    forms::CheckBox Check1{this, "Check1"};  // "Contract Customer"
    forms::ComboBox Combo6{this, "Combo6"};  // "Contra A/C"
    forms::TextBox Text1{this, "Text1"};     // "Cents/Litre"
    forms::CheckBox Check2{this, "Check2"};  // "Cash Daily Account "
    forms::ComboBox Combo7{this, "Combo7"};  // "Customer Type"
    forms::ComboBox Combo8{this, "Combo8"};  // payment method
    // Bank, branch, drawer, comment.
    forms::ControlArray<forms::TextBox> BankCom{this, "BankCom", 4};
    // Promo flags 0-2, docket flags 3, 4, 6, "All Rounds" 5, "Suspend Discount" 7.
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", 8};
    forms::CheckBox Suspend{this, "Suspend"};
    forms::TextBox Text2{this, "Text2"};  // head office
    forms::Label balance{this, "balance"};
    forms::TextBox Cfind{this, "Cfind"};
    forms::Frame Frame1{this, "Frame1"};
    forms::OptionButton Option1{this, "Option1"};  // code order
    forms::OptionButton Option2{this, "Option2"};  // name order
    // "&First", "&Last", "&Next", "&Prev".
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 4};
    forms::CommandButton Command2{this, "Command2"};  // "&New"
    forms::CommandButton Command3{this, "Command3"};  // "Sa&ve"
    forms::CommandButton Command5{this, "Command5"};  // "&Delete"
    forms::CommandButton Cmsg{this, "Cmsg"};          // "&Msg"
    forms::CommandButton Command7{this, "Command7"};  // "Suspend Dates"
    forms::CommandButton Command6{this, "Command6"};  // "Auto calculate drop position"
    forms::CommandButton Command4{this, "Command4"};  // "&Help"
    forms::CommandButton Cexit{this, "Cexit"};        // "E&xit"
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // Shows the record slot 1 stands on, or an empty new customer when RetCode is 3. With kept
    // (a refused save's merge: the stored record with the user's changes that clashed with
    // nothing) the boxes show kept while the stamp holds what is stored.
    void DisplayCust(const std::string& kept = "");
    // Renumbers the drop positions of the days changed on the form (the save runs it).
    // False when a write failed (the user has been told by the save).
    bool Reposition();

    // The day whose round box last had the focus (1-7).
    int CurDay() const { return curDay_; }

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void Ccode_GotFocus();
    void Ccode_KeyPress(int& KeyAscii);
    void Ccode_LostFocus();
    void Cname_KeyPress(int& KeyAscii);
    void DayR_GotFocus(int Index);
    void DayR_KeyPress(int Index, int& KeyAscii);
    void DayR_KeyDown(int Index, int& KeyCode, int Shift);
    void Drop_KeyPress(int Index, int& KeyAscii);
    void Drop_KeyDown(int Index, int& KeyCode, int Shift);
    void Drop_Change(int Index);
    void Dadr1_KeyPress(int Index, int& KeyAscii);
    void Dadr1_KeyDown(int Index, int& KeyCode, int Shift);
    void Tele_KeyPress(int Index, int& KeyAscii);
    void Tele_KeyDown(int Index, int& KeyCode, int Shift);
    void Combo1_LostFocus();
    void Text2_KeyPress(int& KeyAscii);
    void Text2_LostFocus();
    void Cfind_Change();
    void Option1_Click();
    void Option2_Click();
    void Command1_Click(int Index);
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Cmsg_Click();
    void Command7_Click();
    void Command6_Click();
    void Command4_Click();
    void Cexit_Click();

    // The bulk operations over every customer (F6, F8/F9, F7 with the levy option).
    void SetTaxSched();
    void PromoOnOff(int on);
    void ContractNosToDrawer();

    // Seeks code in code order, the chosen order kept; true when found (slot 1 stands on it).
    // A record of the code that cannot be read is said (SayDamaged) and sets damaged_.
    bool SeekCode(const std::string& code);
    // That a customer record cannot be read, where, and that nothing is saved under its code
    // (the engine's last error names the table and the record); SayDamaged shows it.
    std::string DamagedMessage(const std::string& code) const;
    void SayDamaged(const std::string& code) { MsgBox(DamagedMessage(code)); }
    bool damaged_ = false;  // the last SeekCode met a record of its code that cannot be read
    // The chosen order selected again on slot 1.
    void RestoreOrder();
    // The code normalised into ProdRec; true when it is a customer on file.
    bool CodeToProdRec();
    // The save's checks under the lock; the message of the first that fails, "" when all pass.
    std::string SaveCheck();
    // The customer record the save writes: rec with the form's boxes written over it (newRecord:
    // the schedules are written whatever the user's level). Changes no box.
    std::string FormRecord(std::string rec, bool newRecord) const;
    // What another PC changed meanwhile that the save would write over, in the form's words
    // (stored: the customer record now, empty when none): "" when the save may go on. The
    // merged record is in rec (refused too), what of the other PC's the merge keeps in theirs.
    // Side boxes the user left alone take what is stored now.
    std::string ChangedMeanwhile(const std::string& code, std::string stored, std::int32_t storedNo,
                                 std::string& rec, std::vector<std::string>& theirs);
    // The delete's refusal, "" when the customer may go. Slot 4 holds invprod again afterwards.
    std::string DeleteRefusal(const std::string& code, bool levelTest);
    // Whether a seek of key on the table open in slot 4 reaches a record of code.
    bool HasRecords(const std::string& key, const std::string& code);
    // The customer's side records and files freed or deleted (under the lock); "" or the
    // message of the write that failed.
    std::string DeleteCascade(const std::string& code);
    // What the delete takes with the customer, each part as stored now: the record numbers and
    // bytes of its records (standing orders, messages, date added, credit control, details), the
    // bytes of its note and suspension files ("-" when there is none).
    enum CascadePart { kOrders, kMessages, kDateAdd, kCredit, kDetails, kNotes, kSuspensions };
    static constexpr int kCascadeParts = 7;
    using Cascade = std::array<std::string, kCascadeParts>;
    Cascade CascadeNow(const std::string& code);
    // After this PC's own form changed part of the customer shown: that part kept as stored now.
    void KeepShown(CascadePart part);
    void ShowCaptionBusy(bool saving);

    State& s_;
    int curDay_ = 1;
    bool hasComplain_ = false, hasDateAdd_ = false, hasCustDet_ = false, hasTown_ = false;
    bool loading_ = false;
    // What DisplayCust showed, for the save to compare under the lock: the customer record (none
    // for a new customer), the extended name and the round suffix.
    shared::LoadStamp shown_;
    std::string shownExt_, shownSuffix_;
    // What the delete would take with the customer shown, as DisplayCust found it.
    Cascade cascade_;
};

}  // namespace vezo
