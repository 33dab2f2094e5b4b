// The program's start-up and its menu loop.
#include "pellmar/core/Main.h"

#include <algorithm>
#include <filesystem>

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/core/SuStart.h"
#include "pellmar/core/SuppMenu.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustSearchList.h"
#include "shared/postings/RunFile.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/Config.h"
#include "shared/records/DataFolder.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/MachineSettings.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

const char* const kDayNames[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int kWeekendSlot = 12;

// The last closed period: the week-ending date of the last record in WEDATE order, unless that
// record is freed (customer "0000") or the table is empty.
void ReadClosedPeriod(State& s) {
    auto& c = s.core;
    shared::OpenTable(c, "weekend", kWeekendSlot, "WEDATE", kWeekendSlot, shared::OpenChecks::None);
    s.ClosedDate = std::string(8, ' ');
    xb::Table* t = c.DbHandle[kWeekendSlot];
    if (t) {
        c.RetCode = static_cast<std::int16_t>(xb::d4bottom(t));
        if (c.RetCode == 0) {
            const std::string rec = shared::ReadRecord(c, kWeekendSlot);
            if (shared::FieldAt(rec, shared::schema::weekend::CUSTCODE) != "0000")
                s.ClosedDate = shared::FieldAt(rec, shared::schema::weekend::WEDATE);
        }
        xb::d4close(t);
    }
    c.DbHandle[kWeekendSlot] = nullptr;
    c.IndexHandle[kWeekendSlot] = nullptr;
    c.TagHandle[kWeekendSlot] = nullptr;
}

}  // namespace

std::vector<std::string> SettledText(
    const shared::SettledRuns& settled, const std::string& debitFileName,
    const std::function<std::string(const shared::SettledFile&)>& told) {
    std::vector<std::string> out;
    // The bank file's name as the direct debit makes it.
    std::string bank = shared::RTrim(debitFileName);
    if (shared::Trim(bank).empty() || !shared::SafeFileName(bank)) bank = "CBA.ABA";
    // Which run a file is of, and what the file is called in the text.
    struct Run {
        std::string run, file;
        bool payments = false;  // a run that may enter payments
    };
    const auto runOf = [&](const shared::SettledFile& f) {
        const std::string date = f.date.empty() ? std::string() : " of " + shared::YmdToDmy(f.date);
        if (shared::UCase(f.name) == "CARDFAST.CSV")
            return Run{"the card run" + date, "card file " + f.name, true};
        if (shared::UCase(f.name) == shared::UCase(bank))
            return Run{"the direct debit" + date, "bank file " + f.name, true};
        return Run{"the run" + date + " that writes " + f.name, "file", false};
    };
    for (const shared::SettledFile& f : settled.placed) {
        const std::filesystem::path p(f.path);
        Run r = runOf(f);
        r.run[0] = 'T';
        const std::string where = " waits in " + p.parent_path().string() + " to be sent.";
        std::string what = r.run + " stopped after it was saved: its " + r.file + where;
        if (r.payments && f.payments == shared::RunPayments::Entered)
            what = r.run + " stopped after it was saved: its payments are entered, and its " +
                   r.file + where;
        else if (r.payments && f.payments == shared::RunPayments::NotEntered)
            what = r.run + " stopped after it was saved: it entered no payments, and its " +
                   r.file + where;
        else if (r.payments)
            what = r.run + " stopped after it was saved: its " + r.file + " waits in " +
                   p.parent_path().string() +
                   " to be sent (whether it entered payments is not noted).";
        out.push_back(what);
    }
    // A file kept because nothing says whether its run was saved: the user sees to it.
    for (const shared::SettledFile& f : settled.waiting) {
        const std::filesystem::path p(f.path);
        const Run r = runOf(f);
        std::string what = "The " + r.file + " of " + r.run + " waits in " +
                           p.parent_path().string() + " as " + p.filename().string() +
                           ": whether that run was saved is not noted, so the file was left as it "
                           "is. ";
        what += r.payments
                    ? "See whether its payments are entered before the file is sent as " + f.name +
                          " or removed."
                    : "See to that run before the file is sent as " + f.name + " or removed.";
        out.push_back(what);
    }
    // A file the notes say was put back while the tables hold its run's payments, or some of
    // them: kept, for the user to see to.
    for (const shared::SettledFile& f : settled.standing) {
        const std::filesystem::path p(f.path);
        const Run r = runOf(f);
        out.push_back("The " + r.file + " of " + r.run + " waits in " + p.parent_path().string() +
                      " as " + p.filename().string() + ": " +
                      (told ? told(f) : std::string("its payments are entered")) +
                      ", though the notes of runs say that run was put back, so the file was "
                      "kept. See to it before it is sent as " +
                      f.name + " or removed.");
    }
    // A file whose run stood, no longer where it waited: where it was last, and that it was not
    // sent.
    for (const shared::SettledFile& f : settled.lost) {
        const std::filesystem::path p(f.path);
        const Run r = runOf(f);
        std::string what = "The " + r.file + " of " + r.run + " waited in " +
                           p.parent_path().string() + " as " + p.filename().string() +
                           ", which no longer holds it (the folder was moved or made anew): the "
                           "file was not sent.";
        if (r.payments && f.payments == shared::RunPayments::Entered)
            what += " Its payments are entered.";
        else if (r.payments && f.payments == shared::RunPayments::NotEntered)
            what += " It entered no payments.";
        else if (r.payments)
            what += " Whether it entered payments is not noted.";
        out.push_back(what);
    }
    out.insert(out.end(), settled.refused.begin(), settled.refused.end());
    return out;
}

void StartUp(State& s, const std::function<void(const std::string&)>& status) {
    auto& c = s.core;
    // Nothing is created in a wrong folder: a missing folder is named and ends the program, a
    // folder without "config1.dat" ends it silently, one whose "config1.dat" cannot be read names
    // the file and ends it.
    if (!shared::DataFolderExists(c.DataDir)) {
        const std::string text = "The data folder " + c.DataDir + " does not exist!";
        forms::MsgBox(c.Rt, text, forms::vbCritical);
        throw shared::ProgramEnd(text);
    }
    shared::EndUnlessConfigReadable(c);
    // The update lock taken and released: a save that a program left half done when it stopped
    // is put back before anything is read.
    shared::SettledRuns settled;
    const shared::MachineSettings machine = shared::LoadMachineSettings();
    {
        shared::LockUpdateUi ui;
        ui.status = status;
        ui.message = [&](const std::string& text) { forms::MsgBox(c.Rt, text, forms::vbOKOnly); };
        shared::UpdateLock lock = shared::LockUpdate(c.DataDir, ui);
        if (!lock) throw shared::ProgramEnd(lock.Error());
        // A card, bank or processor file of this PC whose run stopped goes into place when its
        // save stands, and goes when it does not.
        std::vector<std::string> folders{machine.privateFolder};
        if (s.RunFileOutboxes)
            for (const std::string& f : s.RunFileOutboxes(c.DataDir))
                if (std::find(folders.begin(), folders.end(), f) == folders.end())
                    folders.push_back(f);
        settled = shared::SettleRunFiles(c.DataDir, folders, s.RunPaymentsStand);
    }
    shared::DropEmptyRunSaved(c.DataDir);

    shared::ReadConfig(c.DataDir, s.cfg.Config1, s.cfg.Config2, s.cfg.Config3);
    // A private folder set in a settings file that is refused: the card and bank files go to
    // the default folder, and the user is told why.
    if (machine.privateFolderRefused) forms::MsgBox(c.Rt, machine.refused, forms::vbExclamation);
    // What the settling finished is told, so that nobody runs it again unknowing.
    for (const std::string& text :
         SettledText(settled, s.cfg.Config3.DebitFileName(), s.RunPaymentsTold))
        forms::MsgBox(c.Rt, text, forms::vbInformation);
    s.FirmName = shared::UCase(s.cfg.Config1.FirmName());
    s.cfg.Config1.SetFirmName(s.FirmName);

    s.ContractLevel = 0;
    if (os::exists(os::resolve(c.DataDir, "contract.dbf")))
        s.ContractLevel = shared::ToInt(s.cfg.Config3.ContractLevel());

    // The day names from the first day of the delivery week; blank, "0" or a day that is not
    // 1 to 7 gives the week from Friday.
    c.WeekRec = shared::ReadWeekFile(c);
    int first = shared::ToInt(c.WeekRec.WeekDay1);
    if (first < 1 || first > 7) first = 6;
    for (int i = 1; i <= 7; ++i) {
        int n = first + i - 1;
        if (n > 7) n -= 7;
        s.DayName[static_cast<std::size_t>(i)] = kDayNames[n];
    }
    s.ZeroKey = "000000000000";

    shared::LoadCustSearch(c, s.CustSrchList, s.CustSrchCount, 1, shared::OpenChecks::None);
    c.OpenPeriodDate = shared::ReadMonthend(c, shared::kOpenPeriodDate);

    std::string cartgst = "cartgst", levyval = "levyval";
    c.Files.close(6);
    c.Files.close(7);
    shared::OpenWholeRecords(c, cartgst, 6, 20);
    shared::OpenWholeRecords(c, levyval, 7, 20);

    ReadClosedPeriod(s);
    for (int i = 1; i <= 5; ++i)
        s.ContraCodes[static_cast<std::size_t>(i)] = s.cfg.Config1.ContraAcct(i);
}

void Main(State& s) {
    s.core.DataDir = shared::FindDataDir();
    // A file the start-up or the menu cannot do without that cannot be read ends the program,
    // named in a box; one a form needs is told by the menu that opens it (State::OpenForm).
    shared::EndWithFileText(s.core, [&] {
        {
            SuStart login(s);
            // A wait for another PC's save is shown in the login window's caption, the window
            // already up while the start-up waits.
            StartUp(s, [&login](const std::string& text) {
                login.setCaption(text.empty() ? kMenuTitle : text);
                if (text.empty()) {
                    login.Hide();
                } else {
                    login.Show(forms::vbModeless);
                    login.DoEvents();
                }
            });
            login.Show(forms::vbModal);
        }
        s.CancelFlag = 0;
        while (!s.Ended) {
            SuppMenu menu(s);
            menu.Show(forms::vbModal);
        }
    });
}

}  // namespace pellmar
