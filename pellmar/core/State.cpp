// The auxiliary program's state object.
#include "pellmar/core/State.h"

namespace pellmar {

State::State(os::Clock& clock, forms::Runtime& rt)
    : core("", clock, rt, shared::kPellmarTagSlots) {}

bool State::OpenForm(const std::string& name) {
    auto it = Forms.find(name);
    if (it == Forms.end() || !it->second) return false;
    it->second(*this);
    return true;
}

shared::ReportEnv State::MakeReportEnv() {
    return shared::ReportEnv{core, cfg, UserName, Rep, Printers};
}

}  // namespace pellmar
