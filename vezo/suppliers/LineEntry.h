// What the supplier line-entry forms (purchases, purchase credits, supplier orders) do alike with
// their item lines: the product code box padded, the product list set on a code, the check of a
// product typed, quantities in crates and units, a line put in or taken out of the list, the
// value columns and the summary of the list, the standing-order quantities of a day, the
// first checks of a save and its question before a list goes over lines it was not loaded from.
#pragma once

#include <string>
#include <vector>

#include "shared/records/SupplierOrder.h"

namespace forms {
class ComboBox;
class Form;
class Label;
class ListBox;
class TextBox;
}  // namespace forms

namespace shared {
class LoadStamp;
struct PurchaseValue;
}  // namespace shared

namespace vezo {
class State;
}  // namespace vezo

namespace vezo::supp {

// An empty product box stays empty (false); else its code is zero-padded to four digits (true).
bool PadProductCode(forms::TextBox& box);

// The entry of the product list (entries begin with their code, in code order) for code, found
// by halving; -1 when there is none.
int ProductEntry(const forms::ComboBox& list, const std::string& code);

// The check of the product code typed for line ItemNo: "Product has been entered!" (1) when one
// of the first `lines` lines of the list other than line ItemNo is of that product; else the
// product looked up in slot, its record (or what the seek left) in ProdRec, and "Product Not
// Found!" with the seek's status when it is not on file. The message goes in msg (empty when the
// product may be entered, 0).
int CheckItemProduct(State& s, const forms::ListBox& list, const std::string& code, int lines,
                     int slot, std::string& msg);

// The units a crate of the product record prodRec holds.
long UnitsPerCrate(const std::string& prodRec);

// qty units as full crates of perCrate units and the units left (all units when perCrate is 0).
struct InCrates {
    long crates = 0;
    long units = 0;
};
InCrates SplitCrates(long qty, long perCrate);

// The quantity of the crates and units boxes, in units.
long TypedQty(const forms::TextBox& crates, const forms::TextBox& units, long perCrate);
// Shows qty in the crates and units boxes as full crates and the units left.
void ShowInCrates(forms::TextBox& crates, forms::TextBox& units, long qty, long perCrate);

// Puts line in the list: asNew appends it, unless a line of the same product (its first four
// characters) is listed, which shows exists and leaves the list (false); otherwise it replaces
// line ItemNo (appended when there is no such line). ItemNo then moves past it, and ItemCount
// with it when it went past the end.
bool PlaceItemLine(State& s, forms::ListBox& list, const std::string& line, bool asNew,
                   const std::string& exists);

// Removes the picked line of the list and counts one line less; returns its number (from 1), or
// 0 when no line is picked. When ItemNo then equals it, the boxes are to show the line now in
// its place.
int RemovePickedLine(State& s, forms::ListBox& list);

// Scrolls the list so that line ItemNo is in view.
void ScrollToItem(const State& s, forms::ListBox& list);

// The value columns of a purchase line: unit price (9, four decimals), amount and tax (8 each),
// a blank before each of the last two.
std::string ValueColumns(const shared::PurchaseValue& v);

// The summary of the list: the amounts (at column amountCol of each line) and taxes (taxCol)
// added up; amountHead before the amount, then "Tax       $" and "Total     $".
void ShowTotals(const forms::ListBox& list, int amountCol, int taxCol, forms::Label& amount,
                const std::string& amountHead, forms::Label& tax, forms::Label& total);

// The standing orders of the day of ymd added up per product for the fortnight week (1 or 2) and
// the round (0 every round); of supplier's products only when specific is asked, PBarCode is on
// file (slot 5) and a supplier is chosen. Customer and corder are opened in slots 11 and 12 for
// the pass and closed after; the week the date box set stays.
std::vector<shared::OrderLine> StandingQuantities(State& s, int week, int round,
                                                  const std::string& supplier, bool specific,
                                                  const std::string& ymd);

// The first checks of a purchase or credit save: a date typed, in an open period and not past
// the week's end (future: the form's message for that), then the supplier code on file in
// slot 1 (its record in CustRec). The message of the check that failed, else empty; the date
// (yyyymmdd) in ymd.
std::string CheckDateAndSupplier(State& s, const std::string& dateText, const std::string& code,
                                 const char* future, std::string& ymd);

// The words of a purchase's, credit's or order's key (supplier code, truck or round, yyyymmdd
// and the docket when purchases go by docket): "supplier 0003 on 16-09-2024, truck 1"; a key
// too short names no list.
std::string KeyWords(const std::string& key, const char* truck = "truck");

// Leaving a box of the key (loadedKey the one the list was loaded for, key the one on screen)
// with lines typed since the list was loaded (loadedLines as it was): whether the list stays
// instead of key's being loaded. The same key keeps it unasked; another asks first, No the
// default: kept, a save under key then asks before going over what is stored there.
bool KeepTypedList(forms::Form& form, const forms::ListBox& list,
                   const std::vector<std::string>& loadedLines, const std::string& loadedKey,
                   const std::string& key, const char* truck = "truck");

// Before a save of a list loaded for another supplier, truck, date or docket than the one it is
// saved under (there): whether it may go over the lines stored there (stored, purchase, credit or
// order records: product at column 14, quantity at 18). None there, or the same lines as the list
// was loaded with (loaded), asks nothing; else the user is asked, No the default, the lines named
// with the product names of productSlot; loadedFor names what the list was loaded for.
bool ReplaceStored(State& s, forms::Form& form, int productSlot, const shared::LoadStamp& stored,
                   const shared::LoadStamp& loaded, const std::string& there,
                   const std::string& loadedFor);

}  // namespace vezo::supp
