// For tools that only look at a folder (the index check, the table dump): an engine on which an
// index behind its table is refused with eIndex, as other damage is, instead of being rebuilt
// by its first use, a pack cut short is refused (the table being repaired) instead of being
// finished, and a journal left by a save that died is not played back: the open, or the call
// that finds the table changed, is refused (eData: the dead save pending), so that the tool
// changes no file and reads no half of a save.
#pragma once

#include "platform/xbase/Engine.h"

namespace xb {

// From now until the engine ends.
void lookOnly(Engine& e);
bool looksOnly(const Engine& e);

}  // namespace xb
