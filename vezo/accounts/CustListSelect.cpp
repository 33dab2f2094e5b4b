// The customer list's selection tests and subtitle over customer and credit-control record
// strings (customer and creditor layouts); reads and writes no table.
#include "vezo/accounts/CustListSelect.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace vezo {

using shared::FieldAt;
using shared::ToInt;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;

std::string PostcodeOf(const std::string& rec, bool postal) {
    const int first = postal ? 173 : 98;  // line 2's first column; line 3 ends 49 further on
    // Padding to 444 columns keeps substr in range when the record is short.
    const std::string text = shared::PadRight(rec, 444).substr(first - 1, 50);
    std::string digits;  // collected backwards, so the last digit read is the first
    for (int i = 49; i >= 0; --i) {
        const char ch = text[static_cast<std::size_t>(i)];
        if (ch >= '0' && ch <= '9') {
            digits.insert(digits.begin(), ch);
            if (digits.size() == 4) break;
        } else {
            // A non-digit drops an incomplete run, so a house number inside the text is lost. Only
            // digits that reach the window's first column survive: "7 Elm St" with no group of
            // four gives "7".
            digits.clear();
        }
    }
    return digits;
}

namespace {

bool InRange(const CustListChoice& c, const std::string& rec) {
    switch (c.RangeKind) {
        case 1: {
            const std::string name = shared::UCase(FieldAt(rec, cu::NAME));
            // Each bound is compared with a name prefix of its own length, so To "C" still takes
            // in "CARTER", and an empty bound lets any name through.
            return name.substr(0, c.From.size()) >= c.From && name.substr(0, c.To.size()) <= c.To;
        }
        case 2: {
            const std::string code = FieldAt(rec, cu::CODE);
            return code >= c.From && code <= c.To;
        }
        case 3: {
            // The comparison is by text. A customer with no digits to find gives an empty string,
            // which sorts below any From that is filled in.
            const std::string pc = PostcodeOf(rec, c.PostalAddr);
            return pc >= c.From && pc <= c.To;
        }
        default:
            return true;
    }
}

// Sums the ageing buckets from FromWeek + 1 to 9: FromWeek 0 takes all nine, 2 takes buckets 3 to
// 9 and 8 the last one alone. Both comparisons are strict, so a sum equal to Amount holds neither
// way.
bool BalanceHolds(const CustListChoice::BalanceTest& t, const std::string& rec) {
    double sum = 0;
    for (int k = t.FromWeek + 1; k <= 9; ++k) sum += shared::NumVal(FieldAt(rec, cu::AGEDBAL(k)));
    return t.More ? sum > t.Amount : sum < t.Amount;
}

}  // namespace

bool PassesCustomerTests(const CustListChoice& c, const std::string& rec) {
    const std::string code = FieldAt(rec, cu::CODE);
    if (c.Kind == 6)
        for (int n = 1; n <= 5; ++n)
            if (c.ContraCodes[static_cast<std::size_t>(n)] == code) return false;
    if (!InRange(c, rec)) return false;
    const int period = ToInt(FieldAt(rec, cu::INVPERIOD));
    // Invoice periods up to 7 count as normal customers and 8 upwards as contract; category 3
    // skips both lines.
    if (c.Category == 1 && period >= 8) return false;
    if (c.Category == 2 && period <= 7) return false;
    if (c.TypeTest) {
        const unsigned char t = static_cast<unsigned char>(FieldAt(rec, cu::CUSTTYPE)[0]);
        if (t < '1') return false;
        // Type characters run on past '9' in character order: '1' is 1, ':' is 10 and 'A' is 17.
        // The unsigned char above keeps high characters from turning negative.
        const int n = t - 48;
        const bool selected = n < 100 && c.Types[static_cast<std::size_t>(n)];
        // One comparison serves both modes: an unselected type fails when types are included, a
        // selected one when they are excluded.
        if (selected == c.ExcludeTypes) return false;
    }
    if (c.Period >= 1 && c.Period <= 4 && period != c.Period) return false;
    if (c.Period == 5 && FieldAt(rec, cu::INVTYPE) != "N") return false;
    if ((c.Kind == 3 || c.Kind == 4) && !c.ShowDrop0) {
        const int drop = ToInt(FieldAt(rec, cu::DROPPOS(c.Day)));
        if (drop == 0 || drop == 9999) return false;
    }
    if (c.RoundCount > 0) {
        const int round = ToInt(FieldAt(rec, cu::ROUNDNO(c.Day)));
        if (round < 0 || round > 99 || !c.Rounds[static_cast<std::size_t>(round)]) return false;
    }
    // The record counts schedules from 0 and the choice from 1, as choice 0 means all: stored
    // schedule 3 matches choice 4.
    if (c.Schedule > 0 && ToInt(FieldAt(rec, cu::PRICESCHED)) + 1 != c.Schedule) return false;
    const int suspended = ToInt(FieldAt(rec, cu::SUSPENDED));
    // SuspendedOnly is looked at first and so overrides IncludeSuspended.
    if (c.SuspendedOnly) {
        if (suspended <= 0) return false;
    } else if (!c.IncludeSuspended && suspended != 0) {
        return false;
    }
    if (c.CashDailyOnly && FieldAt(rec, cu::CASHDAILY) != "1") return false;
    if (c.SuspendDiscOnly && FieldAt(rec, cu::SUSPDISC) != "S") return false;
    // The two balance tests are alternatives: one that holds is enough, and one that is off counts
    // for nothing.
    if (c.Balance[0].On || c.Balance[1].On) {
        bool holds = false;
        for (const auto& t : c.Balance)
            if (t.On && BalanceHolds(t, rec)) holds = true;
        if (!holds) return false;
    }
    if (c.HeadOfficeOnly && FieldAt(rec, cu::HEADOFFICE) != code) return false;
    return true;
}

// Each test is skipped at its neutral value: -1 for Terms, because 0 is a real choice there, 0 for
// the category and location, blank for the texts.
bool PassesCreditTests(const CustListChoice& c, const std::string& cred) {
    const std::string refId = FieldAt(cred, cr::REFID.col, c.RefIdWidth);
    if (!shared::Trim(c.RefId).empty() && refId != c.RefId) return false;
    if (c.MustHaveRefId && shared::Trim(refId).empty()) return false;
    if (c.Terms >= 0 && ToInt(FieldAt(cred, cr::TERMSCODE)) != c.Terms) return false;
    if (c.PenaltyOnly && FieldAt(cred, cr::PIRCUST) != "1") return false;
    if (c.SharedDiscOnly && shared::NumVal(FieldAt(cred, cr::SHAREDDISC)) < 0.1) return false;
    if (c.ContractCat > 0 && ToInt(FieldAt(cred, cr::GRACECODE)) != c.ContractCat) return false;
    if (c.Location > 0 &&
        static_cast<unsigned char>(FieldAt(cred, cr::LOCATION)[0]) - 48 != c.Location)
        return false;
    if (!c.RoundSfx.empty() && FieldAt(cred, cr::RNDSUFFIX) != c.RoundSfx) return false;
    return true;
}

// Up to 29 rounds are named one by one, so rounds 5 and 12 end the text with " r5 r12"; 30 or more
// give a fixed phrase. A category outside 1 to 3 reads as all customers.
std::string CustListSubtitle(const CustListChoice& c, const std::string& dayName) {
    static const char* const categories[] = {" Normal Customers", " Contract Customers",
                                             " All Customers"};
    std::string sub = categories[(c.Category >= 1 && c.Category <= 3 ? c.Category : 3) - 1];
    if (c.Rounds[0]) {
        sub += " For All Rounds ";
    } else if (c.RoundCount > 29) {
        sub += " For selected rounds.";
    } else {
        sub += " Round(s) ";
        for (int n = 1; n <= 99; ++n)
            if (c.Rounds[static_cast<std::size_t>(n)]) sub += " r" + std::to_string(n);
    }
    if (!c.RoundSfx.empty()) sub += " Rnd Prefix " + c.RoundSfx + ".";
    if (c.Kind == 3 || c.Kind == 4) sub += "  For " + dayName;
    return sub;
}

}  // namespace vezo
