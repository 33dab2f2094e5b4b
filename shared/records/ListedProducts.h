// The products of a list of sale lines looked up again under the update lock, before a save
// writes the lines: a product removed, or given another code (Change Product Code), since its
// line was typed is not written on a code the product table no longer holds.
#pragma once

#include <string>

namespace forms {
class ListBox;
}  // namespace forms

namespace shared {

class Core;

// "Product does not exist!" when a line of list (product code in its first four characters)
// names a product that the product table in slot, its code tag selected, does not hold; the
// message naming the record when it cannot be read; empty when every product is on file. With
// qtyAt (0-based column of a 3-character quantity), a line of no quantity is not looked at: it
// writes nothing to sell, and its user can always save it.
std::string ListedProductMissing(Core& core, int slot, const forms::ListBox& list,
                                 std::size_t qtyAt = std::string::npos);

}  // namespace shared
