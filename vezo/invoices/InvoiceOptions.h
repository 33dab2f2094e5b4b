// The settings of an invoice run (what form Invoice's boxes hold while the run goes on) and the
// run state the document writers share: the period kind and weeks, the customer's terms, the
// page counters of report 1 and the table of invoice bodies. No table or file of its own.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "shared/records/Config.h"

namespace forms {
class ListBox;
}

namespace vezo {

class State;

enum class InvoiceLayout { StandardPage, Retail3, SelectedDays };
enum class InvoiceBasis { Weekly, MonthDaily };
enum class InvoiceOutput { Screen, Printer, Email };

// Filled from form Invoice once when a run starts; tests build it directly.
struct InvoiceOptions {
    bool OptWeek = false;
    bool OptFortnight = false;
    bool OptMonth = false;
    bool OptReverseOrder = false;
    bool OptBranchInvoices = false;
    bool OptHeadOfficeBranches = false;
    bool OptMidWeekPriceCheck = false;
    bool OptAllForRound = false;
    bool OptAgeAnalysis = false;
    bool OptNoPrices = false;
    bool OptShowTerms = false;
    bool OptEandOE = false;
    bool OptShowRefId = false;
    bool OptNoRemittance = false;
    bool OptGroupCodeOrder = false;
    bool OptTaxableInfo = false;
    bool OptBpayHeading = false;
    bool OptNoSupplyNote = false;
    bool OptNoBroughtFwd = false;
    bool OptOrderNumbers = false;
    bool OptDocketNumbers = false;
    bool OptDirectDebitInfo = false;
    bool OptIncorporateDiscount = false;
    bool OptFixedUnitPrice = false;
    bool OptPaymentBy = false;
    bool OptExtendedName = false;

    InvoiceLayout Layout = InvoiceLayout::StandardPage;
    InvoiceBasis Basis = InvoiceBasis::Weekly;
    InvoiceOutput Output = InvoiceOutput::Screen;

    std::string FromCustCode, FromCustName, ToCustCode, ToCustName;
    std::string FromRoundNo, ToRoundNo = "99";
    std::string PeriodEnding;  // dd-mm-yyyy
    std::string ThresholdAmount = "1.00";
    std::string ProductsPerPageEntry;
    std::string RefIdFilter;
    std::string MessageChoice;  // the text of the "Use Message" box; blank: none
    int PrintOrderDay = 0;      // list index of the delivery day the walk follows
    std::vector<std::string> ExcludedGroups;
    std::vector<int> CustTypeFilter;
    std::vector<int> SelectedDays;  // positions 1-7 in list order (three under SelectedDays)

    bool LayoutStandardPage() const { return Layout == InvoiceLayout::StandardPage; }
    bool LayoutSelectedDays() const { return Layout == InvoiceLayout::SelectedDays; }
};

struct InvoiceRun;

// The bodies and the graphic header and footer, called through this table; an empty entry
// writes nothing (its documents then hold only what the writers here put in them).
struct InvoiceBodies {
    using Body = std::function<void(State&, InvoiceRun&)>;
    Body InvoiceP;   // standard body
    Body InvoiceWk;  // weekly body
    Body InvoiceP2;  // selected-days body
    Body InvoiceP3;  // fixed-format body
    std::function<void(State&, InvoiceRun&, int contra)> InvoiceContract;
    Body InvoiceHead;                                                   // graphic header block
    std::function<void(State&, InvoiceRun&, double& nett)> InvoiceBot;  // graphic footer
};

// The weekly bodies' work list of product lines, the form's hidden sorted list (List6). Each
// entry is the group code (4) and the product code (4) followed by the line, so that reading the
// entries in order gives the lines by group and code. The entries are kept in text order,
// letters case-blind, a new entry after those equal to it, as the sorted list box keeps them.
// Bound to a list box (the form's List6) the entries live in it; unbound (a run without the
// form) in the list itself.
class InvoiceSortList {
  public:
    void Clear();
    // Puts the entry in its sorted place.
    void AddItem(const std::string& entry);
    int ListCount() const;
    // The entry at index 0..ListCount()-1 in sorted order; "" out of range.
    const std::string& List(int index) const;
    // The entries live in box from now on (those held so far move into it); nullptr unbinds,
    // taking the box's entries back.
    void Bind(forms::ListBox* box);

  private:
    forms::ListBox* box_ = nullptr;
    std::vector<std::string> items_;
};

// The run state beside State's PeriodFrom, PeriodTo, CustRec, NewRecord and Figs.
struct InvoiceRun {
    InvoiceOptions Opt;
    InvoiceBodies Bodies;

    int PeriodKind = 0;                     // 1, 2, 4 weekly basis; -1 month, daily basis
    std::array<std::string, 6> InvPeriods;  // 1..5: first days of the run's five weeks
    int LinkedProductLayout = 0;
    // The weekly bodies clear and fill it; it keeps the last body's lines until the next clears it.
    InvoiceSortList ProductSortList;
    std::string CurBpayRef;
    int CustIncDisc = 0;
    int CustPirFlag = 0;
    int CustTermsIdx = 0;
    int CustGraceIdx = 0;

    // The levy of the last body written: litres and value, credits taken off.
    double LevyLitresTotal = 0;
    double LevyValueTotal = 0;

    // Page state of report 1.
    int PageNo = 0;
    int LineCount = 0;
    int PageLines = 0;
};

// The four styles an invoice line is written in.
enum class InvoiceStyle { PlainText, Graphic, FormPosition, FormPlain };

// Graphic when NewInvoiceFormat is "1"; plain text unless UseInvoiceForms reads 1; on forms,
// the position style on the standard page and the plain form style otherwise.
InvoiceStyle StyleOf(const shared::ConfigRecords& cfg, const InvoiceOptions& opt);

}  // namespace vezo
