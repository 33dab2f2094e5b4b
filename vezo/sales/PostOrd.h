// PostOrd: "Post Standing Orders" of the main menu's "Post &Orders": the days of the current
// delivery week (or of the week before) whose standing orders become sales, the rounds to post,
// "&Allow Re-Post" for a day already posted (and, for the week before, a question before posting
// a day posted already), the posting ("&Do   It") and its reversal. Opens the
// sales tables in their fixed slots (customer 1, product 2, prdprice 3, invprod 4, discount 5,
// truck 6, genled 7, driver 8, corder 9, custdet 10, creditor 13, contract 14, summary 25) and
// reads and writes the week file "Week.dat"; the postings are in PostOrders.cpp.
#pragma once

#include <array>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;
struct OrderRun;

class PostOrd : public forms::Form {
  public:
    explicit PostOrd(State& s);

    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::Label> Label1{this, "Label1", 4};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 7};
    forms::CheckBox Check3{this, "Check3"};
    forms::CheckBox Check2{this, "Check2"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void List1_Click();
    void Command4_Click();
    void Command1_Click();
    void Command5_Click();
    // The days and rounds chosen on the form into the run; "" when the choice may be run, else
    // the refusal (the round options, or a day of a closed period).
    std::string Choose(OrderRun& run, bool reverse);
    void Run(bool reverse);
    // The chosen days of the week before that were posted: its posted marks in the week file,
    // or, for a week that keeps none (rolled by an older program), the days whose lines hold
    // their orders already. Writes nothing.
    std::array<bool, 8> PostedBefore(const OrderRun& run);
    // Asked before the update lock is taken: true when no chosen day of the week before was
    // posted, or when the user answers Yes to posting those days again (No is the default).
    bool PostAgain(const OrderRun& run, const std::array<bool, 8>& posted);
    // Marks the days posted for the week before in the week file (under the run's lock).
    void MarkPostedBefore(const OrderRun& run);
    // The day boxes from the week file as it is now (a posted day ticked and disabled), kept as
    // what the form shows; a week other than the one shown clears the ticks of its open days.
    void ShowWeek();
    // Whether the week file read under the lock differs from what the form showed where the run
    // depends on it: the week, or the mark of a day chosen.
    bool ChangedMeanwhile(const OrderRun& run, bool previous) const;

    State& s_;
    std::string shownStart_;   // WeekStartDate of the week the boxes show
    std::string shownPosted_;  // its DaysPosted as the boxes show it
};

}  // namespace vezo
