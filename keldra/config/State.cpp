// The supervisor's state and its start-up: the data folder, the password against the code file
// "\vidi32\code.txt", then the engine, "Config1.dat", the contract level, the levy file and the
// contra accounts.
#include "keldra/config/State.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "keldra/config/Forms.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/Env.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "shared/forms/Passwords.h"
#include "shared/postings/Audit.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/Config.h"
#include "shared/records/DataFolder.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

State::State(os::Clock& clock, forms::Runtime& rt) : Clock(clock), Rt(rt) {
    SetupAccessWord = shared::Trim(os::env(kSetupWordVariable));
    if (SetupAccessWord.empty()) SetupAccessWord = kSetupWordDefault;
    RegisterConfigForms(*this);
}

bool State::OpenForm(const std::string& name) {
    auto it = Forms.find(name);
    if (it == Forms.end() || !it->second) return false;
    // A file beside the tables the form cannot read is named and the menu goes on.
    if (Started())
        shared::GoOnWithoutFile(core(), [&] { it->second(*this); });
    else
        it->second(*this);
    return true;
}

State::~State() = default;

shared::Core& State::core() const {
    if (!core_) throw std::logic_error("the supervisor program has not started its engine");
    return *core_;
}

void State::StartEngine() {
    core_ = std::make_unique<shared::Core>(DataDir, Clock, Rt, shared::kKeldraTagSlots);
    // An index the engine rebuilt (behind its table after a change cut short) is noted in the
    // day's audit file; the supervisor program has no user name.
    shared::Core& c = *core_;
    c.CbHandle->setMendHook([&c](const std::string& indexPath) {
        shared::WriteAudit(c.DataDir, c.Today, "  ", c.Clock, shared::AuditIndexRebuilt(indexPath, c.Today));
    });
    // A change made outside a save that waits for another user's save says so as a save does.
    shared::ShowSaveWaits(*c.CbHandle, Rt);
}

namespace {
bool fileExists(const std::string& folder, const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(os::resolve(folder, name), ec);
}
}  // namespace

std::string FindDataDir() {
    try {
        return shared::FindDataDir();
    } catch (const os::Error&) {
        return kDefaultDataDir;
    }
}

int CheckSupervisorPassword(const std::string& typed, bool& matched, const std::string& codeFile) {
    matched = false;
    // No code file is no password. A name that stands but is no code file to read (a folder, a
    // pipe, a link, larger than such a file can be, not readable) is named by the caller.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(os::resolve(codeFile), ec)))
        return 0;
    std::string line;
    os::FileTable f;
    f.open(1, codeFile, os::OpenFor::Input, os::Holds::Settings);
    f.lineInput(1, line);
    const auto end = line.find('\xFF');
    if (end == std::string::npos) return 0;
    const std::string stored = line.substr(0, end);
    // An empty stored password is no password: every entry is refused, as without the file.
    if (stored.empty()) return 0;
    // A hash is verified; a line in the old form is decoded by lowering each character.
    if (shared::IsPasswordHash(stored)) {
        try {
            matched = shared::PasswordMatches(stored, typed, shared::CodeFileShift);
        } catch (const std::runtime_error&) {
            return kErrBadCharacter;
        }
        return 0;
    }
    std::string decoded;
    for (char c : stored) {
        int code = static_cast<unsigned char>(c) - shared::CodeFileShift;
        if (code < 0) return kErrBadCharacter;
        decoded += static_cast<char>(code);
    }
    matched = decoded == typed;
    return 0;
}

std::vector<std::string> State::FontNames() const {
    if (InstalledFonts) return InstalledFonts();
    return {"Arial", "Courier New", "Times New Roman", "Verdana"};
}

shared::ReportEnv State::ReportEnv() {
    return shared::ReportEnv{core(), Config, "", Rep, Printers};
}

void StartUp(State& st, const std::function<void(const std::string&)>& status) {
    st.StartEngine();
    shared::Core& core = st.core();
    // The update lock taken and released: a save that a program left half done when it stopped
    // is put back before anything is read. A folder that cannot be reached is not refused here;
    // one whose journal cannot be played back is, with its message.
    shared::LockUpdateUi ui;
    ui.status = status;
    ui.undone = [&core] { shared::AuditSaveUndoneNow(core.DataDir, core.Clock); };
    std::string rebuildMark;  // what is told of the mark of a Rebuild Indexes
    {
        shared::UpdateLock lock = shared::LockUpdate(core.DataDir, ui);
        if (!lock && lock.JournalRefused()) {
            forms::MsgBox(core.Rt, lock.Error(), forms::vbCritical);
            throw shared::ProgramEnd(lock.Error());
        }
        // Under the lock, so that a rebuild running on another PC is not taken for one cut short.
        // A mark that is no file (a folder, a pipe, a link) is no rebuild cut short: named.
        if (lock.Held()) {
            const std::string mark = os::resolve(core.DataDir, kRebuildMark);
            std::error_code ec;
            const auto kind = std::filesystem::symlink_status(mark, ec);
            if (std::filesystem::is_regular_file(kind)) {
                rebuildMark = kRebuildCutShort;
            } else if (std::filesystem::exists(kind)) {
                os::File f;
                int err = 0;
                f.open(mark, os::File::Mode::Read, &err);
                rebuildMark = shared::FileUnreadText(os::Error("open", mark, err != 0 ? err : ESPIPE));
            }
        }
    }
    if (!rebuildMark.empty()) forms::MsgBox(st.Rt, rebuildMark, forms::vbExclamation);
    // A "config1.dat" never written (missing, or empty) leaves the records blank for the
    // configuration pages to set up (so does a data folder that cannot be reached, whose levy
    // file then stays closed: the levy lookups find no rate). One that cannot be read as its
    // three records, or a levy file that cannot be read whole, is named in a box and ends the
    // program, as in the other programs.
    const shared::ConfigCheck check = shared::CheckConfigFile(st.DataDir);
    if (!check.refused.empty() && !check.empty) {
        forms::MsgBox(core.Rt, check.refused, forms::vbCritical);
        throw shared::ProgramEnd(check.refused);
    }
    shared::EndWithFileText(core, [&] {
        st.Config = shared::ConfigRecords{};
        if (!check.missing && !check.empty)
            shared::ReadConfig(st.DataDir, st.Config.Config1, st.Config.Config2, st.Config.Config3);
        std::string levy = "levyval";
        try {
            shared::OpenWholeRecords(core, levy, kLevyFile, 20);
        } catch (const os::Error& e) {
            if (e.err() != ENOENT && e.err() != ENOTDIR) throw;
        }
    });
    st.ContractLevel = 0;
    if (fileExists(st.DataDir, "contract.dbf"))
        st.ContractLevel = shared::ToInt(st.Config.Config3.ContractLevel());
    for (int n = 1; n <= 5; ++n)
        st.ContraCodes[static_cast<std::size_t>(n - 1)] = st.Config.Config1.ContraAcct(n);
}

}  // namespace keldra
