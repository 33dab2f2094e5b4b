// Invoice ("Invoice / Statements"): the form of the invoice run, and the run itself: the checks
// before report 1 is opened, the run's periods, the walk over the customers in the chosen day's
// delivery order with the rules that make a customer due, and DoInvoice for each due customer.
// Reads customer (slot 1), custdet (20), creditor (13), invprod (4), cpayment (6), adjust (9);
// writes report 1 (file 1) and its page index. The form opens the run's tables, keeps its settings
// in config2.dat record 2 and shows report 1.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/postings/UpdateLock.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// What the run asks of its caller.
struct InvoiceHooks {
    // Shows the customer being looked at and lets window events through (Exit sets Busy -1).
    std::function<void(const std::string& text)> Progress;
    // The update lock for the whole walk; empty: taken on the data folder without a notice.
    std::function<shared::UpdateLock()> Lock;
    // The documents of a due customer; empty: DoInvoice.
    std::function<void(State&, InvoiceRun&)> Document;
};

// The message that stops a run before report 1 is touched, or "" when it may start.
std::string InvoiceChecks(const State& s, const InvoiceOptions& opt);

// The run's PeriodTo, PeriodFrom, PeriodKind and InvPeriods from the period ending (dd-mm-yyyy)
// and the basis; the period mask (1 week, 2 fortnight, 4 month; all bits for the month basis).
int InvoicePeriods(State& s, InvoiceRun& run);

// True when the customer in CustRec, visited by a run with that mask, gets a document: its
// kind of account, filters, Ref ID, period kind (set into run.PeriodKind) and activity or
// balance. Sets the per-customer run state (CustIncDisc, CurBpayRef, CustPirFlag, terms).
bool InvoiceDue(State& s, InvoiceRun& run, int mask, bool singleCustomer);

// The whole run: checks, report 1 opened, the lock, the walk, the file closed and indexed, the
// lock released. Returns the message of a failed check ("" otherwise). Busy is 1 during the walk
// and 0 after it; Busy -1 set while the walk lets events through stops it at the next customer.
std::string ProduceInvoices(State& s, InvoiceRun& run, const InvoiceHooks& hooks = {});

// The bodies and graphic blocks built so far, in the table DoInvoice calls them through.
InvoiceBodies StandardBodies();

// The form. The document writers read Option1 and Check1 of the loaded form by name.
class Invoice : public forms::Form {
  public:
    explicit Invoice(State& s);

    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 26};
    forms::Frame Frame1{this, "Frame1"};           // layout
    forms::OptionButton Option1{this, "Option1"};  // "Standard  Page"
    forms::OptionButton Option2{this, "Option2"};  // "Retail  (3 per page)"
    forms::OptionButton Option7{this, "Option7"};  // "Selected Days"
    forms::Frame Frame2{this, "Frame2"};           // "For Period .."
    forms::OptionButton Option3{this, "Option3"};  // "Weekly basis"
    forms::OptionButton Option4{this, "Option4"};  // "Month ( Daily Basis)"
    forms::ListBox List5{this, "List5"};           // the seven days
    forms::Frame Frame3{this, "Frame3"};           // "Output"
    forms::ControlArray<forms::OptionButton> Option5{this, "Option5", 3};
    forms::ControlArray<forms::Label> Label1{this, "Label1", 20};
    forms::TextBox Text5{this, "Text5"};  // first customer code
    forms::TextBox Text1{this, "Text1"};  // first customer name
    forms::ListBox List1{this, "List1"};
    forms::TextBox Text6{this, "Text6"};  // last customer code
    forms::TextBox Text3{this, "Text3"};  // last customer name
    forms::ListBox List2{this, "List2"};
    forms::TextBox FromRound{this, "FromRound"};
    forms::TextBox Text2{this, "Text2"};                                  // to round
    forms::TextBox Idate{this, "Idate"};                                  // period ending
    forms::TextBox Text4{this, "Text4"};                                  // threshold
    forms::TextBox Text8{this, "Text8"};                                  // products per page
    forms::TextBox Text7{this, "Text7"};                                  // Ref ID
    forms::ComboBox Combo1{this, "Combo1"};                               // "Use Message"
    forms::ControlArray<forms::ComboBox> Combo2{this, "Combo2", {1, 1}};  // "Print Order"
    forms::ListBox List3{this, "List3"};  // product groups to leave out
    forms::ListBox List4{this, "List4"};  // customer types
    forms::ListBox List6{this, "List6"};  // the weekly bodies' sorted work list (hidden)
    forms::Label ProcessMsg{this, "ProcessMsg"};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    // The last run's settings and state (the bodies' table included).
    InvoiceRun Run;
    // Run after window events were let through during the walk (a test acting as the user).
    std::function<void()> OnEvents;

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void CodeLostFocus(bool first);
    void Idate_LostFocus();
    void Text7_LostFocus();
    void Command1_Click();
    void Command2_Click();
    InvoiceOptions Options();
    void ReadSettings();
    void WriteSettings();

    State& s_;
    std::string FixedUnitPriceAtLoad_;
    int RefIdWidth_ = 3;
};

}  // namespace vezo
