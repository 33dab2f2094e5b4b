// GrpContract: the contract cents per litre of a product group ("Add to Cents per Litre for
// Product Group"), shown from Pgroup's "Cents / Litre to Add": per group and "Apply from" date
// the amount to add for each customer category, in cents or as a percentage, in the format the
// options choose. Reads prodgrp (Pgroup's slot 1) and reads and writes contract (slot 14).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class GrpContract : public forms::Form {
  public:
    // groupCode: the group shown on Pgroup.
    GrpContract(State& s, std::string groupCode);

    forms::ControlArray<forms::Label> Label1{
        this, "Label1", {0,  1,  2,  3,  4,  8,  10, 17, 18, 21, 22, 23, 24, 25,
                         26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 20};
    forms::CheckBox Check1{this, "Check1"};
    forms::ControlArray<forms::CommandButton> Command3{this, "Command3", 3};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

    // The format of a record: A six rates of 3, B four of 4, C eighteen of 5.
    enum class Format { A, B, C };

  private:
    void Form_Load() override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command3_Click(int Index);
    void Command1_Click();
    void DisplayRates(const std::optional<std::string>& rec);
    void ShowLatest(const std::string& suffix);
    void ShowFields(Format f, const std::string& rec);
    bool GroupOnFile(const std::string& code);
    // The group and date of the boxes as a key, and the record stored under a key.
    std::string ShownKey() const;
    std::optional<std::string> StoredUnder(const std::string& key);
    // The record shown (none: a new entry, loaded for no key) as what the rates were loaded
    // from: the save compares what is stored under its key with it.
    void TakeAsLoaded(const std::optional<std::string>& rec);
    // The rate boxes shown, and whether the user typed into them since the form filled them.
    std::vector<std::string> RatesShown() const;
    bool RatesTyped() const;
    // "group 0001 from 01-06-2024"; the loaded key as the save's question names it.
    static std::string KeyWords(const std::string& key);
    std::string LoadedFor(const std::string& key) const;
    // The rates stored that differ from those the form loaded, named for the question.
    std::string RatesNamed(const std::string& stored) const;

    State& s_;
    std::string pgroupCode_;
    Format newFormat_ = Format::A;
    bool percent_ = false;
    int lastRate_ = 7;  // the last rate box shown
    std::string loadedKey_;                 // the group and date the rates shown were read for
    std::optional<std::string> loadedRec_;  // what was stored under it then (none: no record)
    std::vector<std::string> filled_;       // the rate boxes as the form last filled them
};

}  // namespace vezo
