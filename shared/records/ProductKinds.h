// The two product tests the truck and stock forms share, over a product record (ProdFlags at
// column 53, Discontinued at 54): kept on the truck lists, and an inventory product.
#pragma once

#include <string_view>

namespace shared {

// Listed on the truck forms: ProdFlags not "0" and not discontinued.
bool OnTruckLists(std::string_view prodRec);
// An inventory product: ProdFlags with bit value 1 set and not discontinued.
bool IsInventoryProduct(std::string_view prodRec);

}  // namespace shared
