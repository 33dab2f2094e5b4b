// The alphabet of file-name parts taken from data.
#include "shared/text/SafeName.h"

namespace shared {

// Tests names against a fixed alphabet. SafeFileName splits at the first point and checks both
// halves, so a second point fails inside the extension.
bool SafeNamePart(std::string_view part) {
    for (char c : part) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == ' ' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool SafeFileName(std::string_view name) {
    std::size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    // SafeNamePart accepts an empty part, so an empty base must be refused separately.
    if (base.empty() || !SafeNamePart(base)) return false;
    return dot == std::string_view::npos || SafeNamePart(name.substr(dot + 1));
}

bool SafeFolderName(std::string_view folder) {
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) return false;
    for (char c : folder)
        if (static_cast<unsigned char>(c) < 32) return false;
    return true;
}

}  // namespace shared
