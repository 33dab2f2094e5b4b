// CCrCont ("Customer Credit Control"): one customer's credit-control record (creditor) and, when
// the data folder has custdet, its two e-mail addresses and incorporate-discount flag, shown in
// the boxes the configured layout holds. The user finds a customer by code, by name or with F1,
// pages through creditor, saves or deletes the record, makes the BPAY reference, copies the old
// contract numbers into every record's processor number (F3) and opens the scanned contract
// (ShwContract). A card number of anything but digits is refused at its box. Reads customer;
// writes creditor, custdet, Webin and the audit file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/CreditRecord.h"

namespace pellmar {

class State;

// The BPAY customer reference of a customer code: the code padded to 4, each character above
// "9" replaced by its character code in decimal, then the check digit (positions 2, 4, 6 and 8
// from the left doubled, digit sums, ten's complement of the sum's last digit). Nothing when the
// digit string would pass 8 digits.
std::optional<std::string> Mod10Vo1(std::string_view code);

class CCrCont : public forms::Form {
  public:
    explicit CCrCont(State& s);

    // The labels of the boxes (index = the box's Text1 index for 0-26) and: 27 terms, 28 grace,
    // 29 the status line, 30 "Locations", 31 "%", 32 "Free Vezo", 33 the delivery-time note,
    // 34 the information box's note, 36 "Round Suffix", 37 the round suffix shown.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 38};
    // 0 code, 1 name, 2 information, 3 credit limit, 4 contract number, 5 reference ID, 6 name
    // or account title, 7 address, 8 telephone, 9 action date, 10 driver %, 11-14 delivery
    // window, 15 processor number, 16 BSB, 17 account, 18 BPAY reference, 19-23 card type, name,
    // number, expiry and map reference, 24 shared discount, 25-26 the e-mail addresses.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 27};
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1", 3};  // terms, grace, location
    // 0 P.I.R., 1 contract on file, 2 credit application, 3 web order, 4 incorporate discount.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 5};
    forms::ListBox List2{this, "List2"};  // "Free Vezo" months
    // "&First" "&Last" "&Next" "&Prev" "Sa&ve" "&Delete" "E&xit"
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 7};
    forms::CommandButton Command2{this, "Command2"};  // "&Show Contract"
    forms::CommandButton Command3{this, "Command3"};  // "Generate BPAY Ref (MOD10VO1)"
    forms::ListBox List1{this, "List1"};              // the name search's pick list

    // Fills every box from the current creditor record and the customer's other records.
    void GetCrInfo();
    // F3: "40" and the old contract number into the processor number of every creditor record.
    void NFLcodes();

  private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_LostFocus(int Index);
    void Text1_Change(int Index);
    void Text1_KeyDown(int Index, int& KeyCode, int Shift);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Combo1_Click(int Index);
    void List1_ItemCheck(int Item);
    void Command1_Click(int Index);
    void Command2_Click();
    void Command3_Click();

    // The focus to the code box (CodeSearchFirst "1") or to the name box.
    void FocusFirstBox();
    // Enter or Down in box Index: the next visible box, or "Sa&ve".
    void NextBox(int Index);
    // The terms and grace lists of a normal or a contract customer, with their labels.
    void FillTermsLists(bool contract, bool firstLoad = false);
    // Looks the code box's customer up (status line, name box and lists when found) and shows
    // its creditor record.
    void LoadCustomer();
    // Seeks the customer of the code box: the status line and whether it is a contract
    // customer; the name box and lists only when fill is set. False when not on file.
    bool FindCustomer(bool fill, bool& contract);
    // "&First" "&Last" "&Next" "&Prev".
    void Page(int move);
    // The boxes 0-8 emptied (after Delete).
    void ClearBoxes();

    // CCrContSave.cpp.
    void Save();
    // Whether the card number box holds what its field can: blank, the masked number as shown,
    // or digits only, at most 16; else it says so, takes the focus back and gives false.
    bool CardNumberTaken();
    void Delete();
    // The record of the boxes over the stored one (the masked numbers and a location outside
    // the list kept as stored).
    std::string RecordOfBoxes(bool contract) const;
    // The custdet record of the boxes over base: the code, the two e-mail addresses and the
    // incorporate-discount flag.
    std::string DetailsOfBoxes(const std::string& base) const;

    State& s_;
    // Decided at load.
    bool roundSuffix_ = false;
    bool custdet_ = false;
    int refIdWidth_ = 3;
    // The creditor record shown (deletion flag first) and the code whose record it is.
    std::string crRec_;
    std::string shownCode_;
    // What the screen showed, for Save to write over only that: the record the boxes made when
    // they showed crRec_, the custdet record loaded (blanks when none) and the boxes' record of it.
    std::string shownRec_;
    std::string detRec_, detShown_;
    // The masked texts shown in the card number and account boxes; empty when shown whole.
    std::string maskedCard_, maskedAcct_;
    // A stored location beyond location.txt's lines, kept by Save until the list is changed.
    bool keepLocation_ = false;
    bool filling_ = false;  // GetCrInfo is setting the boxes
};

}  // namespace pellmar
