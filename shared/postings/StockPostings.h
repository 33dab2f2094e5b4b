// Stock, truck and summary postings: a product's stock (product, columns 41-46), one day's count
// of a truck's inventory for a product (truck, 4-character counts at base + 4 x day) and the
// money totals of the daily summary of a date and round (summary, nine 10-character totals at
// 10n + 2). The truck and summary procedures create the record they miss.
#pragma once

#include <string>
#include <string_view>

#include "shared/records/Config.h"

namespace shared {

class Core;

// Base columns of the truck counts (day d at base + 4d).
inline constexpr int kTruckLoaded = 4, kTruckSold = 32, kTruckReturned = 60;
inline constexpr int kTruckPrevLoaded = 88, kTruckPrevSold = 116, kTruckPrevReturned = 144;
inline constexpr int kTruckNextLoaded = 176;
inline constexpr int kTruckDamaged = 177, kTruckPrevDamaged = 205, kTruckExtras = 233, kTruckPrevExtras = 261;

// The stock of a product record moved by qty (whole number right-justified in 6 characters).
void AdjustQtyRec(std::string& rec, long qty);
// The day a truck count goes to: dayNo, or the next day for the supplier functions (function
// codes 20 to 29) unless purchases count for the same day (purchSameDay "1").
int TruckDay(int dayNo, int funcCode, std::string_view purchSameDay);
// The column of day's count of the counts at baseCol; day 8 (after the last day of a week) goes
// to NextLoaded for this week's counts and to Loaded(1) for the previous week's.
int TruckColumn(int baseCol, int day);
// The truck record key (columns 2-7) put in and the 4-character count at col moved by qty.
void AdjustTruckRec(std::string& rec, std::string_view key, int col, long qty);
// The summary record of dateKey (columns 2-11) with each of the nine 8-character amounts of
// amounts added to its total; blank and "    0.00" amounts leave their total as it is.
void AddSummaryAmounts(std::string& rec, std::string_view dateKey, std::string_view amounts);

// The table procedures. A write refused, or a seek for one that meets an engine error, throws
// shared::WriteFailed (shared/records/WriteChecks.h): the save stops there.
// Product open on slot with its code tag; a product not on file is skipped.
void AdjustQty(Core& core, std::string_view key, long qty, int slot);
// Truck open on slot with its key tag; key is TruckNo + ProdCode; by DayNo and FuncCode of the
// program state and PurchSameDay of configuration record 2.
void AdjustTruck(Core& core, const ConfigRecords& cfg, std::string_view key, long qty, int slot, int baseCol);
// Summary open on slot with tag "DATE"; dateKey is TranDate + RoundNo.
void UpdateSummary(Core& core, int slot, std::string_view dateKey, std::string_view amounts);
// The round under which the summary takes a customer's sales, credits, adjustments and
// payments: the day-1 round (customer columns 31-32) of the customer whose balance they change
// (the contra account for a contract customer's sales), as it stands; blank for a customer
// without a day-1 round.
std::string SummaryRound(std::string_view custRec);
// The same for the customer code on file in the customer table on slot (blank when not on
// file); leaves the customer's record in RecStr.
std::string SummaryRoundOf(Core& core, std::string_view code, int slot);

}  // namespace shared
