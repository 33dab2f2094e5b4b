// Pick lists of the entry and report forms, one table of list numbers.
#include "vezo/core/PickLists.h"

#include <algorithm>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustTypes.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {
namespace {

// Fills the list controls of other forms from records. FillPickList finds its list number in
// kLists, which names the form, the control and the line layout, then walks the table on a slot
// from top to end. Each record goes through RecStr to BuildLine, which cuts fixed columns into one
// line, and Offered decides from that line whether it is added. FillCustTypes hands on to the
// shared version, and FillLocations reads a text file instead of a table.
enum class Line {
    Name,
    Product,
    SupplierBalance,
    Ledger,
    NameFirst,
    MessageText,
    NumberedMessage,
    Message,
    Discount
};
// Which ledger accounts a list offers.
enum class Accounts { All, Expenses21, Expenses40 };

// One row ties a list number to its control and layout. Form and control are names looked up at
// run time, so they must match the names the forms give themselves. The account range defaults to
// All, so only a row that limits the accounts has to give it.
struct PickList {
    int listNo;
    const char* form;
    const char* control;
    int index;  // element of a control array, -1 for none
    Line line;
    Accounts accounts = Accounts::All;
};

using enum Line;
// The search takes the first row with a matching number, so a number must stand here once only. A
// number without a row adds no lines, although the table is still read through.
constexpr PickList kLists[] = {
    {1, "Product", "Combo1", -1, Name},
    {2, "Pprice", "Combo1", -1, Product},
    {3, "Sales", "ProdList", -1, Product},
    {5, "Discount", "Combo2", -1, Product},
    {6, "Discount", "Combo3", -1, Name},
    {7, "Discount", "Combo5", -1, Discount},
    {8, "Credits", "ProdList", -1, Product},
    {9, "sOrder", "Combo1", -1, SupplierBalance},
    {14, "Invoice", "Combo1", -1, MessageText},
    {15, "DelivDkt", "Combo2", -1, MessageText},
    {16, "Corder", "Combo2", -1, Product},
    {19, "Wedit", "Combo2", -1, Product},
    {21, "Sinvoice", "Combo2", -1, Name, Accounts::Expenses21},
    {22, "Supplier", "List1", -1, Name},
    {26, "AutoPadj", "List1", -1, Name},
    {28, "ProdList", "Combo1", 0, Name},
    {29, "Purchase", "Combo1", -1, SupplierBalance},
    {30, "Purchase", "Combo2", -1, Product},
    {31, "PurCred", "Combo1", -1, Name},
    {32, "PurCred", "List2", -1, Product},
    {33, "Spayment", "Combo1", -1, SupplierBalance},
    {34, "Sadjust", "Combo1", -1, SupplierBalance},
    {36, "Sinvoice", "Combo1", -1, SupplierBalance},
    {39, "Genled", "Combo1", -1, Ledger},
    {40, "Expenses", "Combo1", -1, Ledger, Accounts::Expenses40},
    {41, "Posting", "Combo1", -1, Ledger},
    {42, "Posting", "Combo2", -1, Ledger},
    {43, "LitreRep", "List1", -1, Name},
    {44, "PurchRep", "Combo1", -1, SupplierBalance},
    {45, "Expens", "Combo1", -1, Ledger},
    {46, "Supptran", "Combo1", -1, SupplierBalance},
    {47, "CustMsg", "Combo1", -1, NumberedMessage},
    {48, "Pgroup", "List1", -1, Name},
    {49, "Product", "List1", -1, Product},
    {50, "ProdSold", "Combo1", -1, Product},
    {51, "sOrder", "Combo2", -1, Product},
    {52, "BusAct", "Combo1", -1, SupplierBalance},
    {53, "SupInv", "Combo1", -1, NameFirst},
    {54, "sOrder", "Combo3", -1, Message},
};

// The column numbers are those of the record string as ReadRecord gives it. A change of table
// layout has to be followed here, and the code must stay in the first four characters of the
// layouts that Offered filters.
std::string BuildLine(Line kind, const std::string& r) {
    using shared::FieldAt;
    // Padding to the full width keeps the later fields in line, and the code in its place, even
    // when a field comes back shorter than its column.
    auto f = [&](int col, int width) { return shared::PadRight(FieldAt(r, col, width), width); };
    switch (kind) {
        case Name:
            return f(2, 4) + " " + f(6, 25);
        case Product:
            // The mark takes one character whether it is "*" or a blank, so the name starts at the
            // sixth character of every product line.
            return f(2, 4) + (FieldAt(r, 54, 1) == "1" ? "*" : " ") + f(10, 25);
        case SupplierBalance:
            return f(2, 4) + " " + f(6, 25) + f(139, 10);
        case Ledger:
            return f(2, 4) + " " + f(6, 32);
        case NameFirst:
            return f(6, 25) + " " + f(2, 4);
        case MessageText:
            return f(4, 94);
        case NumberedMessage:
            return f(2, 2) + " " + f(4, 96);
        case Message:
            return f(4, 96);
        case Discount:
            // The two dates are stored as yyyymmdd and turned round for display; the other fields
            // are copied as they stand.
            return f(3, 4) + " " + f(7, 4) + " " + f(11, 4) + " " + f(15, 1) + " " + f(16, 5) +
                   " " + shared::YmdToDmy(f(21, 8)) + " " + shared::YmdToDmy(f(29, 8)) + " " +
                   f(37, 6);
    }
    // Reached only for a value outside the enumeration, since each layout above returns its own
    // line.
    return {};
}

// Reads the account from the first four characters of the finished line, not from the record. A
// filter therefore suits only layouts that begin with the code: list 21 uses Name and list 40 uses
// Ledger, which both do, while NameFirst would not.
bool Offered(Accounts a, const std::string& line) {
    const int acct = shared::ToInt(line.substr(0, 4));
    switch (a) {
        case Accounts::All:
            return true;
        case Accounts::Expenses21:
            // For example 950, 2500 and 5000 are offered, while 1000, 2000, 3000 and 4999 are not.
            return acct < 1000 || (acct >= 2001 && acct <= 2999) || acct >= 5000;
        case Accounts::Expenses40:
            // Leaves out 3000 to 4999 alone: 2999 and 5000 are both offered.
            return acct < 3000 || acct >= 5000;
    }
    return true;
}

}  // namespace

// Finds the control first and then walks the table, so the record position of the slot's table is
// moved and the shared RecStr is overwritten; a caller that needs either must keep it beforehand.
void FillPickList(State& s, int slot, int listNo) {
    auto& c = s.core;
    xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
    const auto* pl = std::find_if(std::begin(kLists), std::end(kLists),
                                  [&](const PickList& p) { return p.listNo == listNo; });
    // Stays null when the number has no row, the form is not found or the control is no list. The
    // walk below still runs then, so RetCode and RecStr are left the same way with or without a
    // control to fill.
    forms::ListControl* target = nullptr;
    if (pl != std::end(kLists))
        if (forms::Form* f = c.Rt.form(pl->form))
            target = dynamic_cast<forms::ListControl*>(f->control(pl->control, pl->index));

    // With no table on the slot the caller learns it from RetCode; RecStr keeps its earlier value.
    if (!t) {
        c.RetCode = shared::kNoTable;
        return;
    }
    // Any status but 0 skips the loop, so an empty table adds nothing.
    c.RetCode = static_cast<std::int16_t>(xb::d4top(t));
    while (c.RetCode == 0) {
        c.RecStr = shared::ReadRecord(c, slot);
        // List 7 ends at the first record with "D" in column 2 instead of passing over it, so what
        // is offered depends on the order of the selected tag. RetCode is then still 0 and RecStr
        // holds that record.
        if (listNo == 7 && shared::FieldAt(c.RecStr, 2, 1) == "D") break;
        if (pl != std::end(kLists)) {
            const std::string line = BuildLine(pl->line, c.RecStr);
            if (target && Offered(pl->accounts, line)) target->AddItem(line);
        }
        // The status of the skip is what ends the loop, once there is no next record.
        c.RetCode = static_cast<std::int16_t>(xb::d4skip(t, 1));
    }
}

void FillCustTypes(State& s, int withAll, forms::ListControl& list) {
    shared::FillCustTypes(s.core, withAll, list);
}

// OpenFixedFile gives the number of 20-character records, and the records are read by number from
// 1 to that count. A count of 0 adds nothing. The file is closed again at the end, which frees the
// file number for its next user.
void FillLocations(State& s, forms::ListControl& list, int fileNo) {
    auto& c = s.core;
    std::string name = "location.txt";
    const std::int32_t n = shared::OpenFixedFile(c, name, fileNo, 20);
    for (std::int32_t i = 1; i <= n; ++i) list.AddItem(c.Files.getRecord(fileNo, i));
    c.Files.close(fileNo);
}

}  // namespace vezo
