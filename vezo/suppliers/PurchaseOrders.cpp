// The purchase form's list filled from orders: "&Get Standing Order Quantities for Day and
// Truck" adds up the customers' standing orders (customer slot 11, corder slot 12) for the
// purchase date and truck, "&Get Info" takes the lines of the supplier order (order slot 11) of a
// round and pick-up date. Both replace the list and write nothing: the save records them.
#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/SupplierOrder.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/LineEntry.h"
#include "vezo/suppliers/Purchase.h"

namespace vezo {

namespace {
namespace od = shared::schema::order;
}  // namespace

void Purchase::WireOrderBoxes() {
    Text6.on(&forms::TextBox::GotFocus, [this](int i) { SelectAll(Text6[i]); });
    Text6.on(&forms::TextBox::KeyPress, [this](int i, int& k) { Text6_KeyPress(i, k); });
    Text6.on(&forms::TextBox::LostFocus, [this](int i) { Text6_LostFocus(i); });
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
}

// Enter walks from the round to the pick-up date and then to Command5, so an order can be fetched
// from the keyboard.
void Purchase::Text6_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0)
        EnterMovesTo(KeyAscii, Text6[1]);
    else
        EnterMovesTo(KeyAscii, Command5);
}

// The round is brought to two characters here because Command5_Click compares it whole with the
// order's field: "3" has to be " 3" to match.
void Purchase::Text6_LostFocus(int Index) {
    if (Index == 0)
        Text6[0].setText(shared::PadLeft(shared::Trim(Text6[0].Text()), 2));
    else
        Text6[1].setText(shared::CheckDate(s_.core, Text6[1].Text()));
}

// ProdRec has to be set before ItemLine, which builds its text from it. ItemNo grows only when a
// line is really added, so callers that start it at 0 end with the number of lines in the list.
void Purchase::AddOrderLine(const std::string& prod, long qty, const std::string& ymd) {
    shared::Core& c = s_.core;
    if (shared::SeekRecord(c, prod, 2) != 0) return;
    s_.ProdRec = c.RecStr;
    List1.AddItem(ItemLine(qty, ymd));
    ++s_.ItemNo;
}

// Expects ItemNo to be the number of lines just added. After three lines both counters become 4,
// the place of the next new item; after an empty fill both are 1, the same state as after deleting
// all lines.
void Purchase::OrderLinesDone() {
    CalcTotal();
    ++s_.ItemNo;
    s_.ItemCount = s_.ItemNo;
    Text1[2].setText("");
    Text1[3].setText("");
    Text1[4].setText("");
    Frame1.setCaption(ItemCaption(s_));
}

// Without a purchase date the list stays as it was. Otherwise it is replaced, even when no
// standing order matches, and its lines are valued on the purchase date.
void Purchase::Command4_Click() {
    if (shared::Trim(Text1[0].Text()).empty()) {
        MsgBox("Invalid date!");
        return;
    }
    const std::string ymd = shared::DmyToYmd(Text1[0].Text());
    const std::vector<shared::OrderLine> lines = supp::StandingQuantities(
        s_, Option1[0].Value() ? 1 : 2, shared::ToInt(Text1[1].Text()), Combo1.Text().substr(0, 4),
        Check1[4].Value() == forms::vbChecked, ymd);
    List1.Clear();
    s_.ItemNo = 0;
    for (const shared::OrderLine& line : lines) AddOrderLine(line.ProdCode, line.Qty, ymd);
    OrderLinesDone();
    Text1[2].SetFocus();
}

void Purchase::Command5_Click() {
    shared::Core& c = s_.core;
    if (shared::Trim(Text6[1].Text()).empty()) {
        MsgBox("Need Order Date!");
        return;
    }
    // A round of 0 or no number becomes two blanks, so the search then finds orders stored with a
    // blank round.
    if (shared::ToInt(Text6[0].Text()) == 0) Text6[0].setText("  ");
    const std::string round = shared::PadLeft(shared::Trim(Text6[0].Text()), 2);
    const std::string p = shared::DmyToYmd(Text6[1].Text());
    const std::string supp = Combo1.Text().substr(0, 4);
    shared::OpenTable(c, "Order", 11, "CODE", 18);
    s_.ItemNo = s_.ItemCount = 0;
    List1.Clear();
    xb::Table* t = c.DbHandle[11];
    // The search lands on the first record of supplier, round and date, and the skips follow the
    // tag's order, so the first record that differs in one of them ends the order. A failed search
    // leaves the list empty.
    for (int rc = shared::SeekRecord(c, supp + round + p, 11); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 11);
        if (shared::FieldAt(rec, od::CODE) != supp || shared::FieldAt(rec, od::TRUCK) != round ||
            shared::FieldAt(rec, od::DATE) != p)
            break;
        // The product lookup moves slot 2 only, so the walk through slot 11 keeps its place. Lines
        // show the value on the pick-up date; the save values them again on the purchase date.
        AddOrderLine(shared::FieldAt(rec, od::PRODCODE),
                     shared::ToInt(shared::FieldAt(rec, od::ORDERQTY)), p);
    }
    OrderLinesDone();
    // Slot 11 is freed again because the standing orders use the same slot for customers.
    CloseSlot(s_, 11, 18);
}

}  // namespace vezo
