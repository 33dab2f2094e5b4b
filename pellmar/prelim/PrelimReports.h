// What the preliminary sales form's reports share: the round text of the round box, the product
// group filter of "Select Groups", the round-suffix restriction, the run's report lines kept
// until its checks have passed, and the truck and order writes made under the update lock after
// every value has been checked against its field; the truck record such a write starts from
// (DayStock's transfer to the truck inventory starts from it too).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forms {
class Form;
class ListBox;
}  // namespace forms

namespace shared {
class Core;
}

namespace pellmar {

class State;

// The table slots and tag slots of the form the reports read.
namespace prelimrep {
inline constexpr int kCustSlot = 1;
inline constexpr int kProdSlot = 3;
inline constexpr int kProdCodeTag = 3;
inline constexpr int kProdGroupTag = 15;
inline constexpr int kTruckSlot = 5;
inline constexpr int kTruckTag = 5;
inline constexpr int kPrelimSlot = 13;
inline constexpr int kPrelimCodeTag = 13;
inline constexpr int kPrelimDateTag = 14;
inline constexpr int kCreditorSlot = 14;
inline constexpr int kBarCodeSlot = 18;
inline constexpr int kOrderSlot = 19;
inline constexpr int kMaxTruckCount = 9999;  // 4 characters
}  // namespace prelimrep

// The product groups chosen in List3: none when "0000 All Groups" is selected, else the first
// four characters of each selected item, included or excluded.
struct GroupFilter {
    bool On = false;
    bool Exclude = false;
    std::vector<std::string> Groups;
    GroupFilter(const forms::ListBox& list, bool include);
    bool Passes(const std::string& group) const;
};

// The sum of the quantities of prelim (on its DATE tag) of day ymd, product prod and round
// round (2 characters), every customer, suspended ones too.
long PrelimDayTotal(shared::Core& c, const std::string& ymd, const std::string& prod,
                    const std::string& round);

// The truck record of truck + prod on slot (its truck tag selected), padded to the full width,
// and its record number; a new record numbered 0 when there is none. Sought for a write: an
// engine error throws shared::WriteFailed.
struct TruckRecordAt {
    std::string Rec;
    std::int32_t RecNo = 0;
};
TruckRecordAt FindTruckRecord(shared::Core& c, int slot, const std::string& truck,
                              const std::string& prod);

// A change to one count of a truck record: the record of truck + product, or a new one.
struct TruckChange {
    std::string Truck;
    std::string Prod;
    int Col = 0;     // the 4-character count's column
    long Value = 0;  // its new value
    bool Add = false;  // added to the count as it stands under the lock, not replaced
};

// Writes the changes under the update lock, each record sought again under it. False when the
// lock could not be had or a write failed (the user has been told, the writes put back).
bool WriteTruckChanges(State& s, forms::Form& form, const std::vector<TruckChange>& changes);

// The order lines (36 characters each) over the line of the same key (supplier + round + date +
// product) or appended, under the update lock; as WriteTruckChanges.
bool WriteOrderLines(State& s, forms::Form& form, const std::vector<std::string>& lines);

}  // namespace pellmar
