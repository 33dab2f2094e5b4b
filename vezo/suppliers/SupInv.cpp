// The supplier invoices report: its supplier list, its tables and its lines (one per invoice of
// the period with its ledger account, the rule and the totals).
#include "vezo/suppliers/SupInv.h"

#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

namespace inv = shared::schema::sinvoice;
namespace sup = shared::schema::supplier;
namespace gl = shared::schema::genled;
using shared::FieldAt;
using shared::engine::Mid;

// The next two lines hold array positions rather than codes from the data: the first gives table
// slots in DbHandle, the second index tag slots in TagHandle. Form_Load fills them and Write reads
// them back.
constexpr int kReportNo = 25;
constexpr int kSuppSlot = 1, kLedgerSlot = 7, kInvSlot = 9;
constexpr int kCodeTag = 19, kDateTag = 29;

}  // namespace

// The last argument, 7, is also the first number of the layout line that Write gives to
// Run.Header, so change the two together.
SupInv::SupInv(State& s) : SupplierReport(s, "SupInv", "Supplier Invoices", kReportNo, 7) {
    Combo1.setSorted(true);
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, Text1[0]); };
}

void SupInv::Form_Load() {
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    // The entries in name order; "All Suppliers" sorts among them.
    shared::OpenTable(c, "supplier", kSuppSlot, "NAME", 2);
    // The table is opened in NAME order for the list, so the CODE tag's handle is fetched
    // separately. SelectTag switches to it once the list is filled, because Write looks suppliers
    // up by code.
    c.TagHandle[1] = xb::d4tag(c.DbHandle[kSuppSlot], "CODE");
    // 13 letters and 13 spaces make 26 characters, so "0000" starts at position 27, where Write
    // cuts the code out of the chosen entry.
    Combo1.AddItem("All Suppliers" + std::string(13, ' ') + "0000");
    FillPickList(s_, kSuppSlot, 53);
    if (Combo1.ListCount() > 0) Combo1.setListIndex(0);
    shared::SelectTag(c, 1);
    shared::OpenTable(c, "Sinvoice", kInvSlot, "CODE", kCodeTag);
    c.TagHandle[kDateTag] = xb::d4tag(c.DbHandle[kInvSlot], "DATE");
    xb::d4tagSelect(c.DbHandle[kInvSlot], c.TagHandle[kDateTag]);
    shared::OpenTable(c, "genled", kLedgerSlot, "CODE", 7);
}

void SupInv::Write() {
    shared::Core& c = s_.core;
    Run.Header(" 7117  210 1325 39 4 4432 7710 8710 9916",
               "Supplier Invoices " + Mid(Combo1.Text(), 1, 25) + "  " + Text1[0].Text() + " to " +
                   Text1[1].Text() + " .",
               " ",
               " Date       Supplier" + std::string(18, ' ') + "G.L. Ledger" +
                   std::string(27, ' ') + "    Amount   inc GST  Details          ");

    const int sel = Combo1.ListIndex();
    // With nothing chosen the report falls back to "0000". That converts to zero, which means all
    // suppliers.
    const std::string code = sel < 0 ? std::string("0000") : Mid(Combo1.List(sel), 27, 4);
    const bool one = shared::ToInt(code) != 0;
    xb::Table* t = c.DbHandle[kInvSlot];
    xb::d4tagSelect(t, c.TagHandle[one ? kCodeTag : kDateTag]);
    double total = 0, gst = 0;
    // The CODE tag is sought with code plus start date, the DATE tag with the date alone. kAfter
    // means no exact match but a later key was found, so the walk starts at the first invoice on
    // or after the start date.
    for (int rc = xb::d4seek(t, one ? code + s_.PeriodFrom : s_.PeriodFrom);
         rc == 0 || rc == xb::kAfter; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, kInvSlot);
        if (one && FieldAt(rec, inv::SUPPCODE) != code) continue;
        // Dates are compared as yyyymmdd text, so text order is date order. The end date itself is
        // included.
        if (FieldAt(rec, inv::DATE) > s_.PeriodTo) continue;
        // This lookup and the ledger one both leave their record in c.RecStr, so the name is
        // copied out before the second seek replaces it. An invoice whose supplier or account
        // isn't found still prints, with blanks there, and still counts in the totals.
        const std::string name = shared::SeekRecord(c, FieldAt(rec, inv::SUPPCODE), kSuppSlot) == 0
                                     ? FieldAt(c.RecStr, sup::NAME)
                                     : "";
        std::string account, accountName;
        if (shared::SeekRecord(c, FieldAt(rec, inv::GLCODE), kLedgerSlot) == 0) {
            account = FieldAt(c.RecStr, gl::CODE);
            accountName = FieldAt(c.RecStr, gl::NAME);
        }
        const double amount = shared::NumVal(FieldAt(rec, inv::INVTOTAL));
        const double tax = shared::NumVal(FieldAt(rec, inv::INVGST));
        total += amount;
        gst += tax;
        Run.Print(" " + shared::YmdToDmy(FieldAt(rec, inv::DATE)) + " " + Stored(name, 25) + " " +
                  Stored(account, 4) + " " + Stored(accountName, 32) + " " +
                  shared::FormatMoney(amount, 10) + shared::FormatMoney(tax, 10) + "  " +
                  Stored(FieldAt(rec, inv::INVDETAILS), 16));
    }
    Run.Print("# 1" + std::string(160, '_'));
    // 6 + 70 = 76 characters, the width of a detail line before its amount (1+10+1+25+1+4+1+32+1),
    // so the totals fall under their columns.
    Run.Print(" Total" + std::string(70, ' ') + shared::FormatMoney(total, 10) +
              shared::FormatMoney(gst, 10));
}

}  // namespace vezo
