// The customer-type list of the report forms: one line per 20-character record of "ctype.txt"
// (the customer types in record order, type n being record n), after "** All Customer Types".
#pragma once

namespace forms {
class ListControl;
}

namespace shared {

class Core;

// Fills list with the customer types ("nn " and the 20 characters of each type), after
// "** All Customer Types" when withAll is not 0; the first line is then selected (withAll -1,
// on a list box) or made current. Uses file number fileNo and closes it.
void FillCustTypes(Core& core, int withAll, forms::ListControl& list, int fileNo = 1);

}  // namespace shared
