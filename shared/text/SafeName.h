// Names of data-folder files built from stored values (a customer code, a user name): every such
// part goes through SafeNamePart before it is joined to the data folder, so that no record can
// make a program read or write outside it. A part may hold only letters, digits, blanks, "-" and
// "_": no path separator, no drive colon, no point (so no ".." either).
#pragma once

#include <string_view>

namespace shared {

// Whether a stored value may become part of a file name in the data folder.
bool SafeNamePart(std::string_view part);

// Whether a file name (a name and at most one extension, each a safe part, the name not empty)
// stays inside the folder it is joined to.
bool SafeFileName(std::string_view name);

// Whether a folder typed or kept in the settings (another system's data folder) keeps a file name
// joined directly to it inside it: the folder ends with its separator ("\" or "/"), so that
// "purchase" joined to "\other\" names "\other\purchase" and not "\otherpurchase" beside it,
// and holds no control character (a NUL would cut the path short at the system).
bool SafeFolderName(std::string_view folder);

}  // namespace shared
