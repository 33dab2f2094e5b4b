// The credit-control record in its one order: reading and building walk the same list of pieces.
#include "shared/records/CreditRecord.h"

#include <utility>
#include <vector>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {

using Piece = std::pair<std::string CreditRecord::*, int>;

// The fields from column 2 on, each with its width, in the order the record holds them.
std::vector<Piece> Pieces(CreditLayout layout, const CreditSplits& sp) {
    using R = CreditRecord;
    // Optional blocks take their columns from the end of CreditInfo, so CreditInfo and the blocks
    // up to BpayRef fill 321 columns in every layout: for Card, 254 + 57 + 10. A block added here
    // needs CreditInfoWidth cut by the same amount.
    std::vector<Piece> p{{&R::Code, 4}, {&R::CreditInfo, CreditInfoWidth(layout)}};
    if (HasWebCust(layout)) p.push_back({&R::WebCust, 1});
    if (HasAppBlock(layout)) {
        p.push_back({&R::SharedDiscPct, 2});
        p.push_back({&R::ContractCust, 1});
        p.push_back({&R::CreditApp, 1});
        p.push_back({&R::ContractMonths, 12});
    }
    if (HasCardBlock(layout)) {
        p.push_back({&R::CardType, 2});
        p.push_back({&R::CardName, 30});
        p.push_back({&R::CardNo, 16});
        p.push_back({&R::CardExpiry, 4});
        p.push_back({&R::MapRef, 5});
    }
    if (HasBpayRef(layout)) p.push_back({&R::BpayRef, 10});
    // Starts at column 327 (2 + 4 + 321) in every layout, so the layout moves nothing from here
    // on.
    p.insert(p.end(), {{&R::SuppContractNo, 8},
                       {&R::DelivFromHour, 2},
                       {&R::DelivFromMin, 2},
                       {&R::DelivToHour, 2},
                       {&R::DelivToMin, 2},
                       {&R::CreditLimit, 6},
                       {&R::ContractNo, ContractNoWidth(sp)}});
    if (sp.roundSuffix) p.push_back({&R::RoundSuffix, 1});
    p.push_back({&R::RefId, RefIdWidth(sp)});
    if (sp.locations) p.push_back({&R::Location, 1});
    p.push_back({&R::AcctName, 36});
    p.push_back({&R::CreditAddr, CreditAddrWidth(sp)});
    // Both bank fields come out of CreditAddr: 25 + 6 + 9 is the 40 it has without them.
    if (sp.directDebit) {
        p.push_back({&R::Bsb, 6});
        p.push_back({&R::BankAcctNo, 9});
    }
    p.insert(p.end(), {{&R::CreditPhone, 14},
                       {&R::DriverPct, 2},
                       {&R::ActionDate, 8},
                       {&R::TermsCode, 1},
                       {&R::GraceCode, 1},
                       {&R::PirCust, 1}});
    return p;
}

}  // namespace

// Card details outrank the BPAY switch, which is read only when they are off; WebOrders counts
// only once CreditApplication is "1". A blank switch is off, so blank settings give Plain.
CreditLayout CreditLayoutOf(const Config3Rec& c3) {
    if (c3.CardDetailsOn() != "1")
        return c3.BpayOn() == "1" ? CreditLayout::Bpay : CreditLayout::Plain;
    if (c3.CreditApplication() != "1") return CreditLayout::Card;
    return c3.WebOrders() == "1" ? CreditLayout::CardAppWeb : CreditLayout::CardApp;
}

int CreditInfoWidth(CreditLayout layout) {
    switch (layout) {
        case CreditLayout::Plain:
            return 321;
        case CreditLayout::Bpay:
            return 311;
        case CreditLayout::Card:
            return 254;
        case CreditLayout::CardApp:
            return 238;
        case CreditLayout::CardAppWeb:
            return 237;
    }
    return 321;
}

// The blocks nest: web implies application, application implies card, and card implies the BPAY
// reference, even with BpayOn off.
bool HasBpayRef(CreditLayout layout) {
    return layout != CreditLayout::Plain;
}
bool HasCardBlock(CreditLayout layout) {
    return layout == CreditLayout::Card || HasAppBlock(layout);
}
bool HasAppBlock(CreditLayout layout) {
    return layout == CreditLayout::CardApp || layout == CreditLayout::CardAppWeb;
}
bool HasWebCust(CreditLayout layout) {
    return layout == CreditLayout::CardAppWeb;
}

CreditSplits CreditSplitsOf(const ConfigRecords& cfg) {
    return {cfg.Config3.RoundSuffixOn() == "1", cfg.Config3.LocationsOn() == "1",
            cfg.Config2.DirectDebitOn() == "1"};
}
// Each split keeps its total: 5 + 1 for the contract number, 2 + 1 for RefId. With the fixed
// fields a record is 460 characters, whatever the switches.
int ContractNoWidth(const CreditSplits& sp) {
    return sp.roundSuffix ? 5 : 6;
}
int RefIdWidth(const CreditSplits& sp) {
    return sp.locations ? 2 : 3;
}
int CreditAddrWidth(const CreditSplits& sp) {
    return sp.directDebit ? 25 : 40;
}

// Layout and splits must be those the record was built with: the length is the same for all of
// them, so a mismatch shows only as text in the wrong fields. Fields outside the layout keep their
// initial value.
CreditRecord ReadCreditRecord(std::string_view rec, CreditLayout layout, const CreditSplits& sp) {
    CreditRecord r;
    int col = 2;
    for (const auto& [field, width] : Pieces(layout, sp)) {
        r.*field = PadRight(FieldAt(rec, col, width), width);
        col += width;
    }
    return r;
}

std::string BuildCreditRecord(const CreditRecord& r, CreditLayout layout, const CreditSplits& sp) {
    // Column 1 is the flag column, blank for a live record; reading skips it by starting at column
    // 2.
    std::string rec = " ";
    for (const auto& [field, width] : Pieces(layout, sp)) {
        // The two bank fields are right-aligned, unlike the rest, so a blank BSB read from a
        // record is written back as "000000".
        if (field == &CreditRecord::Bsb)
            rec += BsbField(r.Bsb);
        else if (field == &CreditRecord::BankAcctNo)
            rec += BankAcctField(r.BankAcctNo);
        else
            rec += PadRight(r.*field, width);
    }
    return rec;
}

std::string BsbField(std::string_view text) {
    // "1234" gives "001234"; longer text keeps its last six characters.
    return Right("000000" + Trim(text), 6);
}

std::string BankAcctField(std::string_view text) {
    return Right(std::string(9, ' ') + Trim(text), 9);
}

std::string CustDetEmail1(std::string_view rec) {
    namespace cd = schema::custdet;
    // The address is stored in two pieces, the first 40 characters and the tail, joined here
    // without a gap.
    return Trim(FieldAt(rec, cd::EMAIL1)) + Trim(FieldAt(rec, cd::EMAIL1TAIL));
}

void PutCustDetEmails(std::string& rec, std::string_view email1, std::string_view email2) {
    namespace cd = schema::custdet;
    // Padding comes before the split because substr(40) throws on a shorter string; a short
    // address leaves a blank tail, clearing any old one.
    const std::string e1 = PadRight(email1, 50);
    PutField(rec, cd::EMAIL1, e1.substr(0, 40));
    PutField(rec, cd::EMAIL1TAIL, e1.substr(40));
    PutField(rec, cd::EMAIL2, email2);
}

// Terms count in weeks: 2 gives "14 days".
std::string NormalTermsEntry(int n) {
    return n == 0 ? std::string("C.O.D.") : std::to_string(7 * n) + " days";
}

}  // namespace shared
