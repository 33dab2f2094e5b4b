// The header block of a graphic invoice document: section layouts, letterhead lines and the
// BPAY reference line.
#include "shared/invoices/GraphicInvoice.h"

#include "shared/reports/ReportText.h"
#include "shared/text/TextHelpers.h"

namespace shared::graphic {

// The header block is a list of unlabelled lines told apart by position: five layouts, eleven
// letterhead lines, then the BPAY reference. HeaderBlockLines joins them in that order, so adding,
// dropping or moving a line shifts the meaning of those after it. The body kind and dialect choose
// the layouts, while the configuration and the title passed in fill the letterhead.
std::array<std::string, 5> SectionLayoutLines(BodyKind kind, Dialect dialect) {
    const bool emailed = dialect == Dialect::Emailed;
    // Set before the switch, so the Standard case has nothing to do.
    const char* body = kBodyStandard;
    switch (kind) {
        case BodyKind::HeadOffice:
            body = kBodyHeadOffice;
            break;
        case BodyKind::ChargeBack:
            body = kBodyChargeBack;
            break;
        case BodyKind::LinkedSelectedDays:
            body = kBodyLinkedSelectedDays;
            break;
        case BodyKind::Linked:
            // This is the one body that differs by dialect. E-mailed documents of the other kinds
            // share the main program's body columns.
            body = emailed ? kBodyLinkedEmailed : kBodyLinked;
            break;
        case BodyKind::Standard:
            break;
    }
    return {emailed ? kToLayoutEmailed : kToLayout, body, kind == BodyKind::HeadOffice ? kSummaryHeadOffice : kSummaryStandard,
            kRemittanceLayout, kAgeLayout};
}

std::string DocumentTitle(const ConfigRecords& cfg, bool headOffice) {
    if (headOffice) return "STATEMENT";
    return cfg.Config1.TaxInvoiceHeading() == "1" ? "TAX INVOICE/ADJUSTMENT NOTE" : "TAX INVOICE";
}

std::vector<std::string> LetterheadLines(const ConfigRecords& cfg, const std::string& title) {
    const auto& c1 = cfg.Config1;
    const auto& c2 = cfg.Config2;
    auto trimmed = [](std::string_view t) { return Trim(InvoiceText(t)); };
    const std::string texts[11] = {
        title,
        trimmed(c1.FirmName()),
        "A.B.N. " + PadRight(InvoiceText(c2.FirmAbn()), 14),
        trimmed(c1.FirmAddress1()),
        trimmed(c1.FirmAddress2()),
        "Telephone:" + trimmed(c1.FirmPhone()),
        "Mobile:" + trimmed(c1.FirmMobile()),
        "Facsimile:" + trimmed(c1.FirmFax()),
        trimmed(c2.FirmEmail()),
        trimmed(c2.PrimaryTitle()),
        "LOGO",
    };
    // Padding lets the loop index short or blank settings: item 10 reads position 10 of the flags
    // and alignments and positions 20 and 21 of the rows.
    const std::string show = PadRight(c2.InvHeadShow(), 12);
    const std::string align = PadRight(c2.InvHeadAlign(), 12);
    const std::string rows = PadRight(c2.InvHeadLine(), 24);
    std::vector<std::string> out;
    // Item i's settings and texts[i] must stay in step. With flag 1, alignment 2 and row 05, the
    // line is "1205" followed by the text.
    for (std::size_t i = 0; i < 11; ++i)
        out.push_back(std::string(1, show[i]) + align[i] + rows.substr(2 * i, 2) + texts[i]);
    return out;
}

std::vector<std::string> HeaderBlockLines(const ConfigRecords& cfg, BodyKind kind,
                                          const std::string& title, const std::string& bpayRef,
                                          Dialect dialect) {
    std::vector<std::string> out;
    for (const std::string& l : SectionLayoutLines(kind, dialect)) out.push_back(l);
    for (std::string& l : LetterheadLines(cfg, title)) out.push_back(std::move(l));
    out.push_back(bpayRef);
    return out;
}

}  // namespace shared::graphic
