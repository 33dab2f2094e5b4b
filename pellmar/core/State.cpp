// The auxiliary program's state object.
#include "pellmar/core/State.h"

#include "shared/postings/Audit.h"
#include "shared/postings/FormLock.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

State::State(os::Clock& clock, forms::Runtime& rt)
    : core("", clock, rt, shared::kPellmarTagSlots) {
    // An index the engine rebuilt (behind its table after a change cut short) is noted in the
    // day's audit file.
    core.CbHandle->setMendHook([this](const std::string& indexPath) {
        shared::WriteAudit(core.DataDir, Today, shared::PadRight(UserName, 2), core.Clock,
                           shared::AuditIndexRebuilt(indexPath, Today));
    });
    // A change made outside a save that waits for another user's save says so as a save does.
    shared::ShowSaveWaits(*core.CbHandle, rt);
}

bool State::OpenForm(const std::string& name) {
    auto it = Forms.find(name);
    if (it == Forms.end() || !it->second) return false;
    // A file the form cannot be shown without, unreadable: told, and the menu goes on.
    shared::GoOnWithoutFile(core, [&] { it->second(*this); });
    return true;
}

shared::ReportEnv State::MakeReportEnv() {
    return shared::ReportEnv{core, cfg, UserName, Rep, Printers};
}

}  // namespace pellmar
