// The cross-reference files of the auxiliary data file, tab-separated in the data folder:
// "AUXCHK.TAB", one line per customer and product reported, written during the run; and
// "AUXCHK2.TAB", its lines regrouped per customer in order of the supplier product number.
#pragma once

#include <string>
#include <string_view>

namespace pellmar {

// "cCODE", "cName", "SPcode", "Pcode", "Product", "Qty" and CR LF.
std::string AuxCheckHeader();

// The lines of "AUXCHK.TAB" for the run: the customer's code and name open its first line only.
class AuxCheckLines {
  public:
    // code: 4 characters; name: the 25 characters of CustName as stored.
    void Customer(std::string_view code, std::string_view name);
    // One product line: the supplier product number (trimmed here), the product code, the
    // 25 characters of ProdDesc, the delivered units less the credited ones.
    std::string Line(std::string_view suppNum, std::string_view prodCode, std::string_view desc,
                     int qty);

  private:
    std::string prefix_;
};

// The text of "AUXCHK2.TAB" made from that of "AUXCHK.TAB": the header, then per customer its
// lines ordered by the supplier product number's value, each with the code and name, and an
// empty line after each group (the first customer line closes an empty group before it).
std::string SortAuxCheck(std::string_view auxchk);

}  // namespace pellmar
