// The writing half of a daily sale's save: takes back what the customer's day and truck had
// recorded, writes the list into the weekly sales lines (invprod, slot 4), and posts both to the
// target's balance (customer, 1), stock (product, 2), truck counts (truck, 6), ledger (genled, 7)
// and summary (8); then the docket record (docketno, 15), the audit line and the order record
// (ordernum, 16). Run under the update lock, after the sale's checks passed.
#pragma once

#include <string>
#include <vector>

namespace vezo {

class State;

struct DailySale {
    std::string Cust;                // customer code (4), its record being CustRec
    std::string Ymd;                 // sale date yyyymmdd
    int Truck = 0;                   // truck (round)
    char Driver = ' ';               // the day's driver character (driver number + 32), blank none
    std::vector<std::string> Lines;  // list lines: product 1-4, quantity 33-35
    std::string DocketNo;            // blank: none (a contract customer's is made up)
    std::string OrderNo;             // blank: none
};

struct SaleTotals {
    double Nett = 0, Tax = 0, Disc = 0, Cost = 0;
    bool Any() const { return Nett != 0 || Tax != 0 || Disc != 0 || Cost != 0; }
};

struct SaleOutcome {
    bool Stored = false;   // true once every write is done (a write that fails throws instead)
    SaleTotals Back;       // what was taken back
    SaleTotals Written;    // what was written
    std::string DocketNo;  // the docket number recorded (made up for a contract customer)
};

// 0 a normal customer; for a contract customer 1 when its sales are charged back to the contra
// account on that date, else 2.
int SaleMode(const State& s, const std::string& custRec, const std::string& ymd);
// The account the postings of a sale go to: the customer in mode 0, else the contra customer of
// the customer's contra index (1 when "0" or blank).
std::string SaleTarget(const State& s, const std::string& custRec, int mode);

// The nett the customer's lines hold for the day of ymd on truck, priced as the take-back of a
// normal customer prices them (from the terms stored in each line); nothing is written.
double RecordedNett(State& s, const std::string& cust, const std::string& ymd, int truck);

// Takes back, writes and posts the sale, records the docket number, the audit line and the order
// number. The amounts of a written line are priced here for the sale date. A write that fails
// throws shared::WriteFailed: nothing after it is written (the caller rolls the save back).
SaleOutcome PostDailySale(State& s, const DailySale& sale);

}  // namespace vezo
