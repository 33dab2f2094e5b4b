// The customer transactions report's block of one customer (CustRec) for PeriodFrom..PeriodTo:
// the chronological lines (sales by day, week or month, credits, payments, adjustments, with the
// running balance and the sales detail), the statement head and foot with the PDF e-mail block,
// and the reconciliation of invoices with the payments allocated to them. Reads customer,
// product, prdprice, invprod, custdet, cpayment, credit, adjust, payinv, weekend, paydet on the
// slots below; writes lines to a sink and no table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vezo {

class State;

// The slots and tag slots of the customer transactions form's tables.
namespace transslot {
inline constexpr int kCustomer = 1, kProduct = 2, kPrice = 3, kLines = 4, kCustDet = 5,
                     kPayment = 6, kGroup = 7, kCredit = 8, kAdjust = 9, kPayInv = 10,
                     kWeekend = 12, kCreditor = 13, kContract = 14, kPayDet = 15;
inline constexpr int kCustCodeTag = 1, kCustNameTag = 2, kCustRoundTag = 31,  // 31..37: day 1..7
    kCustDetTag = 5, kProductTag = 10, kPriceTag = 11, kLinesCodeTag = 12, kPaymentCustTag = 16,
                     kPaymentNumTag = 17, kCreditTag = 18, kAdjustTag = 19, kPayInvDateTag = 20,
                     kLinesContractTag = 21, kCreditInvconTag = 22, kWeekendTag = 23,
                     kPayInvNumTag = 24, kGroupTag = 25, kPayDetTag = 26, kContractTag = 27,
                     kCreditorTag = 28;
}  // namespace transslot

// Opens the form's tables on their slots and tags (custdet when hasCustdet; creditor and contract
// while ContractLevel is not 0), customer on CODE.
void OpenTransTables(State& s, bool hasCustdet);

// The report formats.
inline constexpr int kDaily = 1, kWeekly = 2, kMonthly = 5;

// What the run hands to each customer's block.
struct TranParams {
    int Type = 0;  // 0 chronological, 1 reconciliation
    int Format = kWeekly;
    bool Detail = false;     // "Include Sales Detail"
    bool Statement = false;  // "Print as Statement (Title,Address,etc..) "
};

struct TranOptions {
    TranParams Params;
    bool AdjustInSales = false;               // "Incorprate Adjustments in Sales Total ..."
    std::string MinLines;                     // "Min. Lines" as typed
    std::vector<std::string> ExcludedGroups;  // group codes (4) left out of a statement's detail
    std::string FromText, ToText;             // the period as the form shows it, dd-mm-yyyy
    std::string Email;                        // the customer's checked address (PDF statements)
};

using LineSink = std::function<void(const std::string&)>;

// Writes the customer's block: the head (customer line or statement head), the brought-forward
// line and the chronological lines, or the reconciliation. PeriodFrom and PeriodTo are the same
// on return; invprod is on CCODE again.
void Ctrans(State& s, const TranOptions& o, const LineSink& out);

// The reconciliation lines after the brought-forward line, from the balance brought forward.
void Reconcil(State& s, const TranOptions& o, double balFwd, const LineSink& out);

// The statement's letterhead and address block (with the PDF e-mail block first when StmtMode is
// 3), and its foot: "Amount Due", then "EndDoc" (PDF) or the "Min. Lines" fill.
std::vector<std::string> StatementHead(const State& s, const TranOptions& o);
std::vector<std::string> StatementFoot(const State& s, const TranOptions& o, double balance,
                                       int lineCount);

// The customer's e-mail address of custdet (slot 5) when it can take a PDF statement: longer
// than 6 characters, with "@", and one address that the command line cannot be bent by.
std::optional<std::string> StatementEmail(State& s, std::string_view custCode);

}  // namespace vezo
