// The table of the menus' functions and their access rules.
#include "vezo/core/Functions.h"

#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {
namespace {

using enum MenuKind;
using enum Access;

// Maps a menu button to the form it opens, the number it stores and the users it admits.
// FindFunction picks a row by menu, button name and index together, and Allowed then weighs that
// row's access rule against the logged-in user's level and, for two of the rules, the
// configuration. The rows are filled by position, so their values must keep the order of the
// members of MenuFunction. A form may stand in more than one row: "Sinvoice" opens with code 26
// for invoices and 32 for expenses, and only the code tells them apart. The code -1 of the Reports
// row is the value of FuncCode on which Main shows the reports menu.
constexpr MenuFunction kFunctions[] = {
    // Main menu: customers and sales.
    {Main, "Command1", 0, "&Customer Details", 11, "Customer", All},
    {Main, "Command1", 1, "&Daily Sales", 12, "Sales", All},
    {Main, "Command1", 2, "&Week Edit", 13, "Wedit", All},
    {Main, "Command1", 3, "Cr&edits", 14, "Credits", All},
    {Main, "Command1", 4, "Pa&yments", 15, "Payments", All},
    {Main, "Command1", 5, "&Adjustments", 16, "Adjust", All},
    {Main, "Command1", 6, "Discou&nts", 17, "Discount", Levels12},
    {Main, "Command1", 7, "C&reate Order", 18, "Corder", All},
    {Main, "Command1", 8, "Post &Orders", 19, "PostOrd", Levels12},
    // Suppliers.
    {Main, "Command2", 0, "&Supplier Details", 21, "Supplier", All},
    {Main, "Command2", 1, "P&urchases", 22, "Purchase", All},
    {Main, "Command2", 2, "Purcha&se Credits", 23, "PurCred", All},
    {Main, "Command2", 3, "Pay&ments", 24, "Spayment", All},
    {Main, "Command2", 4, "Ad&justments", 25, "Sadjust", All},
    {Main, "Command2", 5, "&Invoices", 26, "Sinvoice", All},
    {Main, "Command2", 6, "&Orders", 27, "sOrder", All},
    // Products, trucks and stock.
    {Main, "Command3", 0, "&Product", 41, "Product", All},
    {Main, "Command3", 1, "&Group", 42, "Pgroup", All},
    {Main, "Command3", 2, "Product Pr&ices", 43, "Pprice", PriceLevel},
    {Main, "Command3", 3, "&Truck Inventory", 44, "TruckInv", All},
    {Main, "Command3", 4, "Stoc&k Control", 45, "Stockman", All},
    // The ledger.
    {Main, "Command7", 0, "&General Ledger", 31, "Genled", All},
    {Main, "Command7", 1, "&Expenses", 32, "Sinvoice", All},
    {Main, "Command7", 2, "Posti&ngs", 33, "Posting", All},
    // Messages, hand-held, reports.
    {Main, "Command18", -1, "&Messages", 61, "Messag", All},
    {Main, "Command28", -1, "Handhe&ld  Menu", 51, "Handheld", All},
    {Main, "Command17", -1, "&Reports", -1, "Reports", ReportMenu},

    // Reports menu: customer column.
    {Reports, "Command1", 0, "Prepare &Invoices", 1, "Invoice", All},
    {Reports, "Command1", 1, "Customer  &List", 2, "CustList", All},
    {Reports, "Command1", 2, "&Transactions /  Reconciliation ", 3, "CustTran", All},
    {Reports, "Command1", 3, "Accounts Su&mmary", 4, "ASummary", Levels12},
    {Reports, "Command1", 4, "&Payments  / Banking", 5, "PayRept", Levels123},
    {Reports, "Command1", 5, "&Sales", 6, "Csales", All},
    {Reports, "Command1", 6, "C&redits List", 7, "CredList", All},
    // Product column.
    {Reports, "Command4", 0, "Sales Anal&ysis", 11, "SaleAnal", Levels12},
    {Reports, "Command4", 1, "Pro&duct List", 12, "ProdList", All},
    {Reports, "Command4", 2, "Litrea&ge Reports", 13, "LitreRep", Levels123},
    {Reports, "Command4", 3, "Stock &Reconciliation", 14, "StockRec", All},
    {Reports, "Command4", 4, "Standing Order Stoc&k", 15, "SOstock", All},
    {Reports, "Command4", 5, "Prod&uct to Customers", 16, "ProdSold", All},
    // Supplier column.
    {Reports, "Command11", 0, "S&upplier List", 21, "SuppList", All},
    {Reports, "Command11", 1, "Tra&nsactions", 22, "Supptran", All},
    {Reports, "Command11", 2, "Purch&ases", 23, "PurchRep", All},
    {Reports, "Command11", 3, "Payments", 24, "SupPay", All},
    {Reports, "Command11", 4, "Invoices", 25, "SupInv", All},
    // General ledger.
    {Reports, "Command13", -1, "Profit && Loss / Balance S&heet", 34, "ProfitL", Levels12},
    {Reports, "Command14", -1, "&Expenses / Postings", 35, "Expens", All},
    // Other column.
    {Reports, "Command7", 0, "&Audit History", 41, "AuditHis", Levels12},
    {Reports, "Command7", 1, "&Orders List", 42, "OrdList", All},
    {Reports, "Command7", 2, "Print Delivery Doc&kets", 43, "DelivDkt", All},
    {Reports, "Command7", 3, "&Summary Report", 44, "Summary", Levels12},
    {Reports, "Command7", 4, "&Business Activity Info", 45, "BusAct", Levels12},
};

}  // namespace

// The span views the constant table without copying it, so it stays valid for the whole run.
std::span<const MenuFunction> MenuFunctions() { return kFunctions; }

const MenuFunction* FindFunction(MenuKind menu, std::string_view button, int index) {
    // The menu has to be compared as well, because both menus use the same button names:
    // "Command1" with index 0 is "Customer" in the main menu and "Invoice" in the reports menu. A
    // single button matches only with index -1, so "Command7" without an index finds nothing.
    for (const auto& f : kFunctions)
        if (f.menu == menu && f.button == button && f.index == index) return &f;
    // Callers must test for null before using the row.
    return nullptr;
}

bool Allowed(const State& s, const MenuFunction& f) {
    // A lower level means more rights, so each limit is the highest level number still admitted.
    switch (f.access) {
    case All: return true;
    case Levels12: return s.UserLevel <= 2;
    case Levels123: return s.UserLevel <= 3;
    // With CsdOptions "1" a level 2 user is refused the price screen; with any other value level 2
    // is admitted.
    case PriceLevel: return s.UserLevel <= (s.cfg.Config3.CsdOptions() == "1" ? 1 : 2);
    case ReportMenu: {
        // A limit of 0 or less admits every level. With 3, level 3 gets in and level 4 does not.
        // This decides only the opening of the reports menu; each report still has its own rule,
        // so with a limit of 4 a level 4 user can open the menu but not "PayRept".
        const int n = shared::ToInt(s.cfg.Config1.MaxReportAccess());
        return !(n > 0 && s.UserLevel > n);
    }
    }
    // Reached only by an access value that has no case above, so a newly added rule refuses
    // everyone until it is handled here.
    return false;
}

}  // namespace vezo
