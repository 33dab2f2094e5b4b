// AltInvHead: the heading lines at the top of each alternate invoice page (report 89): the
// firm's letterhead from the configuration, the page, the customer's name and postal address
// from CustRec, the invoice date and number and the period, and the column heading, each piece
// led by the column engine's grave-accent font code (bold, italic, size, horizontal position).
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/invoices/AltInvoice.h"
#include "pellmar/invoices/InvoiceEngines.h"
#include "shared/records/RecordFields.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

// Stored text fit for the report line, trailing blanks removed.
std::string Stored(std::string_view text) {
    return shared::RTrim(shared::ColumnText(text));
}

}  // namespace

void AltInvHead(State& s) {
    os::FileTable& f = s.core.Files;
    const shared::Config1Rec& c1 = s.cfg.Config1;
    const shared::Config2Rec& c2 = s.cfg.Config2;
    const bool gst = c2.GstMode() == "1";
    const std::string& cust = s.CustRec;

    if (c2.ShowPrimaryTitle() == "1")
        f.print(1, InlineFontCode(false, false, 7, 1000) +
                       shared::PadRight(shared::ColumnText(c2.PrimaryTitle()), 50));
    f.print(1, InlineFontCode(true, true, 14, 4000) +
                   shared::PadRight(shared::ColumnText(c1.FirmName()), 32));
    std::string number;
    if (gst)
        number = "A.B.N. " + Stored(c2.FirmAbn());
    else if (!shared::Trim(c1.FirmAcn()).empty())
        number = "A.C.N. " + Stored(c1.FirmAcn());
    f.print(1, InlineFontCode(false, false, 12, 4000) + number);
    // An address segment without its telephone or mobile leaves the line open for what follows.
    if (!shared::Trim(c1.FirmAddress1()).empty())
        f.write(1, InlineFontCode(false, false, 12, 100) + Stored(c1.FirmAddress1()));
    if (!shared::Trim(c1.FirmPhone()).empty()) {
        std::string tel = InlineFontCode(false, false, 12, 7000) + "Tel " + Stored(c1.FirmPhone());
        if (!shared::Trim(c1.FirmFax()).empty()) tel += ", Fax:" + Stored(c1.FirmFax());
        f.print(1, tel);
    }
    if (!shared::Trim(c1.FirmAddress2()).empty())
        f.write(1, InlineFontCode(false, false, 12, 100) + Stored(c1.FirmAddress2()));
    if (!shared::Trim(c1.FirmMobile()).empty())
        f.print(1, InlineFontCode(false, false, 12, 7000) + "Mobile:" + Stored(c1.FirmMobile()));
    f.print(1,
            InlineFontCode(true, false, 14, 4000) + (gst ? "TAX INVOICE" : "INVOICE / STATEMENT"));
    f.print(1, InlineFontCode(false, false, 10, 10000) + "Page " +
                   shared::engine::Signed(s.Rep.PageNo));
    f.print(1, InlineFontCode(true, false, 11, 1100) +
                   "TO :" + shared::PadRight(shared::ColumnText(shared::FieldAt(cust, 6, 25)), 25));
    for (int col : {148, 173, 198})
        f.print(1, InlineFontCode(false, false, 10, 1600) +
                       shared::Trim(shared::ColumnText(shared::FieldAt(cust, col, 25))));
    f.print(1, "");
    const std::string to = shared::YmdToDmy(s.PeriodTo);
    f.print(1, InlineFontCode(true, false, 10, 100) + "Invoice Date " + to +
                   InlineFontCode(true, false, 11, 8000) + "INVOICE No " +
                   shared::FieldAt(cust, 2, 4) + shared::engine::Mid(s.PeriodTo, 3));
    f.print(1, InlineFontCode(true, false, 10, 1) + "------  Sales Detail for Period from  " +
                   shared::YmdToDmy(s.PeriodFrom) + " to " + to + "." + std::string(130, '-'));
    const std::string heading =
        " Date  Product" + std::string(18, ' ') + "    Price  Qty   Amount  ";
    f.print(1, heading + heading);
    f.print(1, InlineFontCode(true, false, 8, 1) + std::string(250, '-'));
}

}  // namespace pellmar
