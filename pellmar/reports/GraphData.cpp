// The accounts summary graph data runs and the graph record's stored form.
#include "pellmar/reports/GraphData.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/State.h"
#include "platform/os/FileNumbers.h"
#include "platform/xbase/Calls.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace sm = shared::schema::summary;

using shared::FieldAt;

namespace {

constexpr int kCustSlot = 1;
constexpr int kSummarySlot = 11;

// A run's failure after the file was opened: its message, shown by the run's end.
struct RunFailed {
    std::string Message;
};

// The preparation both runs share: the start date, the record count and the round value.
struct Prepared {
    std::string Start;  // S, yyyymmdd
    int Records = 0;    // N
    int V = 0;          // the round of the round test (0 none)
};

// Turns the options into shared state and p. On refusal it shows one message and returns false
// with Busy untouched, though the period and group fields in s have already been changed.
bool Prepare(State& s, const GraphOptions& o, GraphProgress& ui, bool summary, Prepared& p) {
    std::string msg;
    if (shared::RTrim(o.FromDate).empty()) msg = "Need Date!";
    p.Start = shared::DmyToYmd(o.FromDate, shared::BlankDate::ByPosition);
    s.PeriodFrom = p.Start;
    s.GraphPeriods = shared::ToInt(o.Periods);
    // The limits of the round and type records: N periods from S, the last day included.
    if (o.Weeks) {
        // Four weeks end 4 * 7 - 1 = 27 days after the start, which makes 28 days with both ends
        // counted.
        s.PeriodTo = shared::AddDays(p.Start, 7 * s.GraphPeriods - 1);
    } else if (s.GraphPeriods > 12) {
        // Replaces an earlier "Need Date!", as one message is shown. PeriodTo keeps its old value,
        // which does not matter because the run is refused.
        msg = "Maximum of 12 months!";
    } else {
        // One day back from the same day N months on: three months from 1 January reach 1 April,
        // so the period ends on 31 March.
        s.PeriodTo = shared::AddDays(MonthsOn(p.Start, s.GraphPeriods), -1);
    }
    s.GraphGroup = o.Group;
    s.GraphRoundFrom = shared::ToInt(o.RoundFrom);
    s.GraphRoundTo = shared::ToInt(o.RoundTo);
    // The full range 1 to 99 becomes 0, which switches the round test off, so records with round 0
    // count too. A range of 5 to 9 gives 5, which turns the test on.
    p.V = s.GraphRoundFrom == 1 && s.GraphRoundTo == 99 ? 0 : s.GraphRoundFrom;
    s.GraphCustType = o.CustType;
    if (msg.empty() && summary) {
        if (!s.core.DbHandle[kSummarySlot])
            msg = "No Summary File!";
        else if (o.Group == 3)
            msg = "Customer Type not available from Summary option!";
    }
    if (!msg.empty()) {
        ui.Message(msg);
        return false;
    }
    // Set after the last refusal, since it is Run that puts it back to 0.
    s.Busy = 1;
    s.GraphFrom = p.Start;
    s.GraphWeeks = o.Weeks;
    switch (o.Group) {
        case 1: p.Records = s.GraphPeriods; break;
        // Rounds 5 to 9 give 5 records. A reversed range gives zero or less, which the max below
        // turns into no records.
        case 2: p.Records = s.GraphRoundTo - s.GraphRoundFrom + 1; break;
        case 3: p.Records = 9; break;
        default: p.Records = 0;
    }
    p.Records = std::max(p.Records, 0);
    return true;
}

// Empties the work file and opens it shared for 80-byte records as file number 1.
std::string OpenWorkFile(State& s) {
    os::FileTable& f = s.core.Files;
    const std::string path = s.core.DataDir + kGraphFile;
    try {
        // Frees the number if it is still in use. The Output open then empties the file, so a
        // shorter run leaves no old records behind its own, and the Random open gives access by
        // record number.
        f.close(kGraphFileNo);
        f.open(kGraphFileNo, path, os::OpenFor::Output);
        f.close(kGraphFileNo);
        f.open(kGraphFileNo, path, os::OpenFor::Random, kGraphRecordLen);
    } catch (const os::Error& e) {
        f.close(kGraphFileNo);
        // Nothing another user does stops this open: what stops it is the file itself (a pipe,
        // a folder, a link, no access), named.
        return shared::FileUnwritableText(e);
    }
    return "";
}

void WriteRecord(State& s, int k, const GraphRecord& r) {
    try {
        s.core.Files.putRecord(kGraphFileNo, k, r.Bytes());
    } catch (const os::Error&) {
        // Turned into RunFailed so that Run has a single failure type to catch.
        throw RunFailed{std::string("Could not write to ") + kGraphFile + "!"};
    }
}

// Record k's dates in the months-or-weeks grouping.
void PeriodOf(State& s, const GraphOptions& o, const Prepared& p, int k) {
    // Each start is counted from the original date and not from the previous period. From 31
    // January, period 2 starts on the last day of February and period 3 on 31 March again. The end
    // is the day before the next start, so periods neither overlap nor leave gaps.
    s.PeriodFrom = PeriodStart(p.Start, o.Weeks, k);
    s.PeriodTo = shared::AddDays(PeriodStart(p.Start, o.Weeks, k + 1), -1);
}

// Writes the records through body(k, v) between the opening and the end steps, with the
// messages and the dirty flag of a stopped or failed run.
template <typename Body>
void Run(State& s, GraphProgress& ui, const Prepared& p, Body&& body) {
    // Cleared first and set again below on a stop or failure. Every path out of the loop passes
    // through the closing steps, so body must report trouble as RunFailed.
    s.GraphDirty = 0;
    ui.Begin();
    std::string failure;
    failure = OpenWorkFile(s);
    if (failure.empty()) {
        try {
            // A stop does not end this loop. Busy stays -1, so each later body breaks off at its
            // first record and a largely empty record is still written; GraphDirty then marks the
            // file as incomplete.
            for (int k = 1; k <= p.Records; ++k) WriteRecord(s, k, body(k));
        } catch (const RunFailed& f) {
            failure = f.Message;
        }
    }
    s.core.Files.close(kGraphFileNo);
    if (!failure.empty()) ui.Message(failure);
    // Busy has to be read here, before the next step resets it and the stop is forgotten.
    if (!failure.empty() || s.Busy == -1) s.GraphDirty = 1;
    s.Busy = 0;
    ui.End();
}

// The nine totals of summary records, total n at index n (0 unused).
using SummaryTotals = std::array<double, 10>;

// Adds to what t already holds, so the caller starts each period with a zeroed array.
void AddTotals(SummaryTotals& t, const std::string& rec) {
    for (int n = 1; n <= 9; ++n)
        t[static_cast<std::size_t>(n)] += shared::NumVal(FieldAt(rec, sm::TOTAL(n)));
}

// What the totals add to the balance: sales - credits + adjustments + tax - discounts -
// payments.
double BalanceMove(const SummaryTotals& t) {
    // Sales 100, credits 10, adjustments 0, tax 9, discounts 1 and payments 50 move the balance by
    // 48. Total 2 is the cost and has no part in it.
    return t[1] - t[3] + t[4] + t[5] - t[6] - t[7];
}

}  // namespace

std::string GraphRecord::Bytes() const {
    // The length must equal 8 bytes times kGraphFields, here 10 figures.
    std::string out(kGraphRecordLen, '\0');
    for (int i = 0; i < kGraphFields; ++i) {
        // The bits are taken unchanged and split by shifts, so the file is the same whatever the
        // machine's byte order. 1.0 is stored as six zero bytes, then F0, then 3F.
        const auto bits = std::bit_cast<std::uint64_t>(Field[static_cast<std::size_t>(i)]);
        for (int b = 0; b < 8; ++b)
            out[static_cast<std::size_t>(8 * i + b)] = static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
    return out;
}

GraphRecord GraphRecord::FromBytes(std::string_view bytes) {
    GraphRecord r;
    for (int i = 0; i < kGraphFields; ++i) {
        // A figure needs its full 8 bytes: 20 bytes fill figures 0 and 1, and the third, needing
        // 24, stays 0 with the rest.
        if (bytes.size() < static_cast<std::size_t>(8 * i + 8)) break;
        std::uint64_t bits = 0;
        // The cast to unsigned char stops a byte above 127 from being sign-extended over the
        // higher bytes.
        for (int b = 0; b < 8; ++b)
            bits |= static_cast<std::uint64_t>(
                        static_cast<unsigned char>(bytes[static_cast<std::size_t>(8 * i + b)]))
                    << (8 * b);
        r.Field[static_cast<std::size_t>(i)] = std::bit_cast<double>(bits);
    }
    return r;
}

std::vector<GraphRecord> ReadGraphFile(const State& s) {
    std::vector<GraphRecord> out;
    // A file table of its own, so number 1 here cannot clash with the work file's number in
    // s.core.Files.
    os::FileTable f;
    try {
        // The Input open tests that the file exists; in BASIC's file rules a Random open would
        // create a missing one.
        f.open(1, s.core.DataDir + kGraphFile, os::OpenFor::Input);
        f.close(1);
        f.open(1, s.core.DataDir + kGraphFile, os::OpenFor::Random, kGraphRecordLen);
        // A tail shorter than a record is dropped: 200 bytes give 2 records.
        const std::int64_t n = static_cast<std::int64_t>(f.lof(1) / kGraphRecordLen);
        for (std::int64_t k = 1; k <= n; ++k) out.push_back(GraphRecord::FromBytes(f.getRecord(1, k)));
    } catch (const os::Error&) {
        // A failure part way also gives an empty result, not the records read so far.
        return {};
    }
    return out;
}

std::string MonthsOn(std::string_view ymd, int n) {
    // A short or blank date gives eight blanks, which sort before any real date.
    if (ymd.size() < 8 || shared::RTrim(ymd).empty()) return std::string(8, ' ');
    // Months are counted from year 0 with January as 0, which carries the year by itself. November
    // 2023 plus 3 is 2023 * 12 + 10 + 3 = 24289; divided by 12 that is 2024, remainder 1, so
    // February 2024.
    const int months = std::atoi(std::string(ymd.substr(0, 4)).c_str()) * 12 +
                       std::atoi(std::string(ymd.substr(4, 2)).c_str()) - 1 + n;
    const int y = months / 12;
    const int m = months % 12 + 1;
    const int d = std::atoi(std::string(ymd.substr(6, 2)).c_str());
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int last = m == 2 && leap ? 29 : kDays[m - 1];
    const auto pad = [](int v, int w) {
        std::string t = std::to_string(v);
        return std::string(static_cast<std::size_t>(std::max(0, w - static_cast<int>(t.size()))),
                           '0') +
               t;
    };
    // Day 31 carried into February becomes 28, or 29 in a leap year.
    return pad(y, 4) + pad(m, 2) + pad(std::min(d, last), 2);
}

// Period 1 is the start itself, so week 3 begins 14 days on.
std::string PeriodStart(std::string_view start, bool weeks, int k) {
    return weeks ? shared::AddDays(start, 7 * (k - 1)) : MonthsOn(start, k - 1);
}

bool RoundPasses(int v, int from, int to, int group, int r) {
    if (v <= 0) return true;
    return group == 2 ? r == v : from <= r && r <= to;
}

// Walks the whole customer table once for each record, adding up the figures of the customers that
// pass the filters. Prepare has set the limits and Busy; Run owns the file, the messages and the
// clean-up.
void AsumRep(State& s, const GraphOptions& o, GraphProgress& ui) {
    Prepared p;
    if (!Prepare(s, o, ui, false, p)) return;
    shared::Core& c = s.core;
    // The preparation's limits serve the round and type records.
    const std::string from = s.PeriodFrom;
    const std::string to = s.PeriodTo;
    Run(s, ui, p, [&](int k) {
        int v = p.V;
        if (o.Group == 1) {
            PeriodOf(s, o, p, k);
        } else {
            s.PeriodFrom = from;
            s.PeriodTo = to;
            // Record k stands for round from + k - 1: with rounds from 5, record 3 is round 7.
            if (o.Group == 2) v = s.GraphRoundFrom + k - 1;
            // Takes the place of the type chosen on the form, so the filter below picks type k.
            if (o.Group == 3) s.GraphCustType = k;
        }
        double bf = 0, paid = 0, adj = 0, amount = 0, tax = 0, credits = 0, nett = 0,
               margin = 0, cost = 0, cartage = 0;
        xb::Table* db = c.DbHandle[kCustSlot];
        // Thrown inside the body so that Run closes the file, shows the message and resets Busy.
        if (!db) throw RunFailed{"Could not read the customer table!"};
        int rc = xb::d4top(db);
        for (; rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kCustSlot);
            // Remembered because the figure procedures below may move the customer table. Going
            // back to it before the skip keeps the walk in step.
            const long recNo = xb::d4recNoLow(db);
            ui.Show("Row " + std::to_string(k) + " " + shared::RTrim(FieldAt(rec, cu::NAME)));
            // rc is still 0 here, so a stop is not taken for a read failure after the loop.
            if (s.Busy == -1) break;
            if (s.GraphCustType > 0 && shared::ToInt(FieldAt(rec, cu::CUSTTYPE)) != s.GraphCustType)
                continue;
            if (!o.IncludeSuspended && FieldAt(rec, cu::SUSPENDED) == "1") continue;
            if (!RoundPasses(v, s.GraphRoundFrom, s.GraphRoundTo, o.Group,
                             shared::ToInt(FieldAt(rec, cu::ROUNDNO(1)))))
                continue;
            s.CustRec = rec;
            // Compared as text. These customers add to cartage alone and leave the other nine sums
            // untouched.
            if (FieldAt(rec, cu::INVPERIOD) > "7") {
                CartageSummary(s);
                cartage += shared::FieldVal(c.RecStr, 1);
            } else {
                const std::string code = FieldAt(rec, cu::CODE);
                // 0 means the customer is not a contra account. If a code is listed twice, the
                // higher number is used.
                int contra = 0;
                for (int n = 1; n <= 5; ++n)
                    if (s.cfg.Config1.ContraAcct(n) == code) contra = n;
                if (contra > 0) {
                    GetContraFigs(s, contra);
                    GetContractChgs(s, contra);
                } else {
                    GetPeriodFigs(s);
                    GetWeekSales(s);
                }
                // Both branches leave their figures in c.RecStr, eight characters apart: amount,
                // discount, tax, credits and cost.
                const double a = shared::FieldVal(c.RecStr, 1);
                const double d = shared::FieldVal(c.RecStr, 9);
                const double t = shared::FieldVal(c.RecStr, 17);
                const double cr = shared::FieldVal(c.RecStr, 25);
                const double k2 = shared::FieldVal(c.RecStr, 33);
                // Amount 100, discount 5 and credits 10 give a nett of 85; with a cost of 60 the
                // margin is 25.
                const double e = a - d - cr;
                bf += s.BalFwd;
                paid += s.PeriodPaid;
                adj += s.PeriodAdj;
                amount += a;
                tax += t;
                credits += cr;
                nett += e;
                margin += e - k2;
                cost += k2;
            }
            xb::d4goLow(db, recNo, 0);
        }
        // A negative code is a read error; the normal end of the table is not.
        if (rc < 0) throw RunFailed{"Could not read the customer table!"};
        GraphRecord r;
        auto& f = r.Field;
        f[GraphGrossSales] = amount + tax;
        f[GraphNettSales] = nett + (o.AddCartage ? cartage : 0);
        // Cartage stays out of the balance, whatever AddCartage says.
        f[GraphBalance] = nett + bf + tax - paid + adj;
        f[GraphMargin] = margin + (o.AddCartage ? cartage : 0);
        // Uses margin and nett before cartage: 25 on 85 gives 29.41. The test avoids a division by
        // zero when nothing was sold.
        f[GraphMarginPct] = nett != 0 ? shared::RoundCents(margin * 100 / nett) : 0;
        f[GraphCost] = cost;
        f[GraphTax] = tax;
        f[GraphPayments] = paid;
        f[GraphCredits] = credits;
        f[GraphCartage] = cartage;
        return r;
    });
}

// Reads the summary table twice over: one pass up to the start date for opening balances, then a
// seek and walk for each record. Prepare has already refused a missing table and customer type
// grouping, so db is not null and the group is periods or rounds.
void AsumRep2(State& s, const GraphOptions& o, GraphProgress& ui) {
    Prepared p;
    if (!Prepare(s, o, ui, true, p)) return;
    shared::Core& c = s.core;
    xb::Table* db = c.DbHandle[kSummarySlot];
    const std::string from = s.PeriodFrom;
    const std::string to = s.PeriodTo;
    // The opening balance of each round: its summary records dated before S.
    std::map<int, double> opening;
    int rc = xb::d4top(db);
    for (; rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kSummarySlot);
        // The first record on or after the start ends the pass, which relies on the table being in
        // date order.
        if (FieldAt(rec, sm::DATE) >= p.Start) break;
        SummaryTotals t{};
        AddTotals(t, rec);
        opening[shared::ToInt(FieldAt(rec, sm::ROUND))] += BalanceMove(t);
    }
    // Held back until Run is working, so that this failure also gets its message and sets
    // GraphDirty.
    const bool readFailed = rc < 0;
    const auto openingOf = [&](int v) {
        double b = 0;
        for (const auto& [r, amount] : opening)
            if (RoundPasses(v, s.GraphRoundFrom, s.GraphRoundTo, o.Group, r)) b += amount;
        return b;
    };
    // With periods the balance runs on from record to record: an opening 500 with moves of 48 and
    // -20 gives 548, then 528.
    double balance = openingOf(p.V);
    Run(s, ui, p, [&](int k) {
        if (readFailed) throw RunFailed{"Could not read the summary table!"};
        int v = p.V;
        if (o.Group == 1) {
            PeriodOf(s, o, p, k);
        } else {
            s.PeriodFrom = from;
            s.PeriodTo = to;
            v = s.GraphRoundFrom + k - 1;
            balance = openingOf(v);  // each round its own balance
        }
        SummaryTotals t{};
        // The records of the days PeriodFrom to PeriodTo in date and round order.
        int st = shared::SeekRecord(c, s.PeriodFrom, kSummarySlot, shared::EmptyKey::Seek);
        for (; (st == 0 || st == 2) && !xb::d4eof(db); st = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kSummarySlot);
            if (FieldAt(rec, sm::DATE) > s.PeriodTo) break;
            ui.Show(FieldAt(rec, sm::DATE) + " " + FieldAt(rec, sm::ROUND));
            if (s.Busy == -1) break;
            if (!RoundPasses(v, s.GraphRoundFrom, s.GraphRoundTo, o.Group,
                             shared::ToInt(FieldAt(rec, sm::ROUND))))
                continue;
            AddTotals(t, rec);
        }
        if (st < 0) throw RunFailed{"Could not read the summary table!"};
        // Done after the walk, so the stored balance is the one at the end of the period.
        balance += BalanceMove(t);
        GraphRecord r;
        auto& f = r.Field;
        f[GraphGrossSales] = t[1] + t[5];
        f[GraphNettSales] = t[1] - t[6] - t[3];
        f[GraphBalance] = balance;
        // Built from the nett figure set just above, so the order matters. The margin percentage
        // and cartage are not set in these records and stay 0.
        f[GraphMargin] = f[GraphNettSales] - t[2];
        f[GraphCost] = t[2];
        f[GraphTax] = t[5];
        f[GraphPayments] = t[7];
        f[GraphCredits] = t[3];
        return r;
    });
}

}  // namespace pellmar
