// The customer walk of the alternate invoices and the statement envelopes.
#include "pellmar/invoices/AltSelect.h"

#include "pellmar/core/State.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

// The Ref ID look-up seeks in creditor, so the customer table keeps its place during the walk.
constexpr int kCustSlot = 1, kCredSlot = 13;

// The filters that apply once the range, round and balance tests have kept the customer.
bool PassesFilters(State& s, const AltSelection& sel, const std::string& rec, bool single,
                   int refWidth) {
    shared::Core& c = s.core;
    const std::string period = shared::FieldAt(rec, 274, 1);
    // A one-character text comparison: "8", "9" and letters all sort above "7" and mark a contract
    // customer. Envelopes refuse these even for a single customer; invoices take them when
    // contract customers are included or just one customer is asked for.
    if (period > "7") {
        if (sel.For == AltSelection::Writer::Envelopes) return false;
        if (!sel.Contract && !single) return false;
    }
    if (sel.TypesFilter) {
        // The type is stored as one character, 48 above its number: "1" is type 1 and "A" (65) is
        // type 17. A byte can give up to 207, hence the test against 100.
        const int code = static_cast<unsigned char>(shared::FieldAt(rec, 360, 1)[0]);
        if (code < '1') return false;
        const int type = code - 48;
        if (type >= 100 || !sel.Types[static_cast<std::size_t>(type)]) return false;
    }
    // Only periods 1, 2 and 4 have a box of their own; other values pass here. Types "S" and "F"
    // also need the "Fortnightly All Days" tick, whatever their period.
    if (!sel.AllPeriods) {
        if ((period == "1" && !sel.Weekly) || (period == "2" && !sel.Fortnightly) ||
            (period == "4" && !sel.MonthlyByDay))
            return false;
        const std::string type = shared::FieldAt(rec, 273, 1);
        if (!sel.FortnightAllDays && (type == "S" || type == "F")) return false;
    }
    // A customer without a creditor record counts as having a blank Ref ID and so fails. Both
    // sides have the same width: with width 3, "A" is compared as "A" and two blanks.
    if (!shared::Trim(sel.RefId).empty()) {
        shared::SeekRecord(c, shared::FieldAt(rec, 2, 4), kCredSlot, shared::EmptyKey::Seek);
        const std::string refId =
            c.RetCode == 0 ? shared::FieldAt(c.RecStr, 355, refWidth) : std::string(refWidth, ' ');
        if (refId != shared::PadRight(sel.RefId, refWidth)) return false;
    }
    return true;
}

}  // namespace

void WalkAltCustomers(State& s, const AltSelection& sel,
                      const std::function<void(const std::string&)>& each) {
    shared::Core& c = s.core;
    const int day = sel.Day >= 1 && sel.Day <= 7 ? sel.Day : 1;
    shared::SelectTagOn(c, kCustSlot, 30 + day);
    const int round = shared::ToInt(sel.Round);
    const bool all = shared::ToInt(sel.From) == 0;
    // A customer asked for by its own code skips the balance, suspension and type "N" tests below.
    const bool single = sel.From != "0000" && sel.To == sel.From;
    const int refWidth = s.cfg.Config3.LocationsOn() == "1" ? 2 : 3;
    const bool balanceTest = sel.For == AltSelection::Writer::Envelopes || !sel.Contract;
    bool started = false, last = false;
    xb::Table* db = c.DbHandle[kCustSlot];
    for (int rc = db ? xb::d4top(db) : -1; db && rc == 0 && !xb::d4eof(db);
         rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kCustSlot);
        bool include = true;
        // The range follows the round order, not the code numbers: it opens at the first code met
        // and ends at the last. If the last code comes earlier in that order, the walk stops with
        // nobody taken.
        if (!all) {
            const std::string code = shared::FieldAt(rec, 2, 4);
            if (code == sel.From) started = true;
            if (code == sel.To) last = true;
            include = started;
        }
        // Each day has its own round field, six columns apart: column 31 for day 1, 67 for day 7.
        // Round 0 takes every round.
        if (round != 0 && shared::ToInt(shared::FieldAt(rec, 25 + 6 * day, 2)) != round)
            include = false;
        if (!single) {
            if (balanceTest && s.cfg.Config1.PrintNoBalance() != "1" &&
                shared::NumVal(shared::FieldAt(rec, 363, 10)) < 0.01)
                include = false;
            if (!sel.Suspended && shared::FieldAt(rec, 352, 1) == "1") include = false;
            if (shared::FieldAt(rec, 273, 1) == "N") include = false;
        }
        if (include) include = PassesFilters(s, sel, rec, single, refWidth);
        if (include) each(rec);
        // Tested after the call, so the last customer of the range is still handled.
        if (last) break;
    }
    shared::SelectTagOn(c, kCustSlot, 1);
}

}  // namespace pellmar
