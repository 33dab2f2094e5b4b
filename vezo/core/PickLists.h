// Pick lists: the drop-down and list boxes of products, groups, suppliers, ledger accounts,
// discounts and standard messages, filled from the table the calling form keeps open on a slot,
// the customer-type lists filled from "ctype.txt" and the locations of "location.txt".
#pragma once

namespace forms {
class ListControl;
}

namespace vezo {

class State;

// Adds one line per record of slot's table, from its top in the selected tag's order, to the
// control of the form that list number listNo names (the form must be loaded). The control is
// not emptied first. Leaves RetCode at the end status and RecStr at the last record read.
void FillPickList(State& s, int slot, int listNo);

// Fills list with the customer types ("nn " and the 20 characters of each type), after
// "** All Customer Types" when withAll is not 0; the first line is then selected (withAll -1) or
// made current. Uses file number 1.
void FillCustTypes(State& s, int withAll, forms::ListControl& list);

// Adds one line per 20-character record of "location.txt" (the delivery locations, in record
// order) to list, which is not emptied first. Uses file number fileNo (1 unless the caller holds
// it open).
void FillLocations(State& s, forms::ListControl& list, int fileNo = 1);

}  // namespace vezo
