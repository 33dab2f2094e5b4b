// The web change queue: one note per change, reusing the notes the web side has dealt with.
#include "shared/WebQueue.h"

#include "shared/TextHelpers.h"

namespace shared {

std::string WebNote(int kind, std::string_view code, std::string_view extra) {
    std::string body = std::to_string(kind) + std::string(code) + std::string(extra);
    body = body.substr(0, kind >= 5 ? 6 : 13);
    return PadRight(" " + body, 16);
}

}  // namespace shared
