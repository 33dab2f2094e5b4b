// The ledger accounts the system posts to by fixed code: those the account form may neither
// create nor rename, and those it may not delete.
#pragma once

#include <string_view>

namespace vezo {

// Accounts that the account form refuses to save, compared by value.
bool IsSaveProtected(int code);
// Accounts that the account form refuses to delete, compared as four-digit texts.
bool IsDeleteProtected(std::string_view code);

}  // namespace vezo
