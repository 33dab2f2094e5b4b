// For tools that only look at a folder (the index check, the table dump): an engine on which an
// index behind its table is refused with eIndex, as other damage is, instead of being rebuilt
// by its first use, so that the tool changes no file.
#pragma once

#include "platform/xbase/Engine.h"

namespace xb {

// From now until the engine ends.
void lookOnly(Engine& e);
bool looksOnly(const Engine& e);

}  // namespace xb
