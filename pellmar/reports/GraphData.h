// The accounts summary graph data: ten account figures per month or week from a start date, per
// round of a range, or per customer type 1-9, written to "Reportg1.fil" in the data folder
// (80-byte records of ten little-endian doubles, record k for period, round or type k, no
// header). AsumRep works them out from the transactions customer by customer through the
// period procedures (customer 1, product 2, prdprice 3, invprod 4, cpayment 6, credit 8, adjust
// 9, weekend 12, creditor 13, contract 14); AsumRep2 from the daily summary (slot 11). Both
// only read tables.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pellmar {

class State;

// The figures of a record, in the order of the "Report Type" list.
enum GraphField {
    GraphGrossSales,
    GraphNettSales,
    GraphBalance,
    GraphMargin,
    GraphMarginPct,
    GraphCost,
    GraphTax,
    GraphPayments,
    GraphCredits,
    GraphCartage,
    kGraphFields
};

inline constexpr std::array<const char*, kGraphFields> kGraphFieldNames = {
    "Gross Sales", "Nett Sales", "Balance", "Margin",  "% Margin",
    "Cost",        "Tax",        "Payments", "Credits", "Cartage"};

inline constexpr int kGraphRecordLen = 80;
inline constexpr const char* kGraphFile = "Reportg1.fil";
inline constexpr int kGraphFileNo = 1;

struct GraphRecord {
    std::array<double, kGraphFields> Field{};

    // The 80 bytes as stored: each figure an IEEE 754 double, least significant byte first.
    std::string Bytes() const;
    // From stored bytes; a short record reads as zeros where it ends.
    static GraphRecord FromBytes(std::string_view bytes);
};

// The whole records of the data folder's "Reportg1.fil" (none when it is missing).
std::vector<GraphRecord> ReadGraphFile(const State& s);

// The options of one run as the form's boxes and buttons hold them.
struct GraphOptions {
    std::string FromDate;  // dd-mm-yyyy
    std::string Periods;
    std::string RoundFrom = "1";
    std::string RoundTo = "99";
    bool Weeks = false;
    int Group = 1;      // 1 months or weeks, 2 rounds, 3 customer types
    int CustType = -1;  // the "Customer Type" list index: 0 or -1 every type
    bool AddCartage = true;
    bool IncludeSuspended = true;
};

// What a run shows while it works: the progress label (window events are let through after
// each text), a message box with OK, and the start and end of the writing (hourglass, label).
class GraphProgress {
  public:
    virtual ~GraphProgress() = default;
    virtual void Show(const std::string& text) = 0;
    virtual void Message(const std::string& text) = 0;
    virtual void Begin() = 0;
    virtual void End() = 0;
};

// The same day n months on (yyyymmdd); a day the month lacks becomes its last day.
std::string MonthsOn(std::string_view ymd, int n);
// The first day (yyyymmdd) of period k (1 the first) of the months or weeks from start.
std::string PeriodStart(std::string_view start, bool weeks, int k);

// Whether round r counts: every round when v is 0; else r = v in round grouping, and
// from <= r <= to in the other groupings.
bool RoundPasses(int v, int from, int to, int group, int r);

// The runs. A refused run shows its message and leaves GraphDirty set; a run that writes
// clears it, and sets it again when it was stopped (Busy -1) or failed, so the next "&Do It"
// writes the file afresh.
void AsumRep(State& s, const GraphOptions& o, GraphProgress& ui);
void AsumRep2(State& s, const GraphOptions& o, GraphProgress& ui);

}  // namespace pellmar
