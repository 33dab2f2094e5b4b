// DelSales ("Delete Sales"): removes every sale of one delivery day for one round (truck), for
// all customers at once, and reverses what the sales did: the products' stock, the truck's sold
// count of the day (this week's or last week's), the balance and ageing of the account charged,
// the ledger pairs and the daily summary. A day's quantity is blanked in the weekly sales line
// (invprod); a line left without any quantity is freed ("000000000000"). The run holds the update
// lock. Tables: customer, product, prdprice, invprod, truck, genled and summary (by option),
// creditor and contract (contract pricing), weekend and "cartgst.dat" (file 6).
#pragma once

#include <string>

#include "platform/forms/Form.h"

namespace keldra {

class State;
struct Pricing;

class DelSales : public forms::Form {
public:
    explicit DelSales(State& st);
    ~DelSales() override;

    forms::ControlArray<forms::Label> Label1{this, "Label1", {0, 1, 3}};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();
    void Command2_Click();

    // Deletes the day's sales of the customer in CustRec_ and reverses their effects; "" when
    // done, otherwise what could not be stored (the run stops there).
    std::string DeleteSales();

    State& st_;
    std::string CustRec_;
};

}  // namespace keldra
