// The shared program state: its engine is started with index auto-opening and safety off.
#include "shared/records/Core.h"

#include "platform/xbase/Calls.h"

namespace shared {

Core::Core(std::string dataDir, os::Clock& clock, forms::Runtime& rt, int tagSlots)
    : DataDir(std::move(dataDir)),
      TagHandle(static_cast<std::size_t>(tagSlots), nullptr),
      Clock(clock),
      Rt(rt),
      engine_(xb::code4initVB()) {
    Today = TodayYmd();
    CbHandle = engine_.get();
    xb::code4autoOpen(CbHandle, 0);
    xb::code4safety(CbHandle, 0);
}

Core::~Core() {
    Files.closeAll();
    if (CbHandle) xb::code4close(CbHandle);
}

std::string Core::TodayYmd() const { return Clock.now().yyyymmdd(); }

}  // namespace shared
