// The fixed lines of the auxiliary data file: the declaration, the root element's opening line
// and the customer list's field descriptions (40 lines), and the sales summary's field
// descriptions (107 lines). Each line ends with CR LF.
#pragma once

#include <string>
#include <string_view>

namespace pellmar {

// The message identifier is written as it comes (it is the file's own name).
std::string HeadingMeta(std::string_view messageId);
std::string SalesMeta();

}  // namespace pellmar
