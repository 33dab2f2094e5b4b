// The daily start-up, run while the splash form loads, before the login.
// Reads config1.dat, printer.cfg, Schedule.dat, Paytypes.dat, Week.dat and Monthend.dat; writes
// Week.dat, Monthend.dat and the tables weekend (read), truck, customer, invprod and genled;
// applies and deletes the customers' ".su1" and ".su2" files.
#include "vezo/core/InitSystem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/UpdateLock.h"
#include "shared/postings/WeekRoll.h"
#include "shared/records/Config.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {
namespace {

const char* const kDayNames[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The first calendar year of the financial year (July to June) of a period index.
int FinancialYearOfPeriod(std::int32_t period) {
    const int year = (period - 1) / 12;
    const int month = period - year * 12;
    return month < 7 ? year - 1 : year;
}

std::string JulyFirst(int year) { return std::to_string(year) + "0701"; }

void ReadConfigAndLists(State& s) {
    auto& c = s.core;
    shared::EndUnlessConfigReadable(c);
    shared::ReadConfig(c.DataDir, s.cfg.Config1, s.cfg.Config2, s.cfg.Config3);
    shared::ReadPrinterCfg(s.cfg, s.PrinterCfg);
    s.cfg.Config1.SetFirmName(shared::UCase(s.cfg.Config1.FirmName()));

    std::string schedule = "Schedule";
    shared::OpenWholeRecords(c, schedule, 1, 15);
    for (int i = 1; i <= 9; ++i) s.ScheduleTab[static_cast<std::size_t>(i)] = c.Files.getRecord(1, i);
    c.Files.close(1);

    const char* const defaults[] = {"",           "Cash", "Cheque",    "Direct Deposit",
                                    "Credit Card", "BPAY", "Free Vezo", "Unspecified"};
    for (int i = 1; i <= 7; ++i) s.PayTypeName[static_cast<std::size_t>(i)] = defaults[i];
    const std::string payTypes = os::resolve(c.DataDir, "Paytypes.dat");
    if (os::exists(payTypes)) {
        c.Files.open(1, payTypes, os::OpenFor::Input, os::Holds::Settings);
        std::string line;
        for (int n = 1; n <= 7 && c.Files.lineInput(1, line); ++n)
            if (n >= 4) s.PayTypeName[static_cast<std::size_t>(n)] = shared::Trim(line);
        c.Files.close(1);
    }
}

void ReadClosedPeriod(State& s) {
    auto& c = s.core;
    shared::OpenTable(c, "weekend", 12, "WEDATE", 12);
    s.ClosedDate = shared::ReadClosedDate(c, 12);
    CloseSlot(s, 12, 12);
}

// Week roll: the dates move on by whole weeks until they hold today. Returns the weeks moved.
int RollWeek(State& s) {
    auto& c = s.core;
    auto& w = c.WeekRec;
    const shared::WeekRecord left = w;
    int counter = 1;
    // A week end that is no date (a damaged file) counts as never set up: the dates could never
    // catch up with today.
    if (w.WeekEndDate < "19960701" || shared::DayNumber(w.WeekEndDate) == 0) {
        forms::MsgBox(c.Rt, "Choose Setup to initialize system!", forms::vbOKOnly);
        counter = -1;
    } else {
        while (s.Today > w.WeekEndDate) {
            ++counter;
            w.WeekEndDate = shared::AddDays(w.WeekEndDate, 7);
            w.WeekStartDate = shared::AddDays(w.WeekStartDate, 7);
        }
    }
    w.DaysPosted = std::string(7, ' ');
    // The week left keeps its posted days as the week before (Post Orders asks from them).
    if (counter > 0) shared::WriteWeekBefore(c, shared::WeekBeforeOf(left, w));
    shared::WriteWeekFile(c, w);
    if (counter > 0)
        shared::AgeAll(c, counter, [&](const std::string& text) { s.ShowCaption(text); });
    const auto caption = [&](const std::string& text) { s.ShowCaption(text); };
    shared::RollTrucks(c, caption);
    shared::MarkCashDaily(c, caption);
    CloseTables(s);

    // The fortnight turns once for every week the dates moved (once when the week was never set
    // up and the dates stayed).
    const int weeks = counter > 1 ? counter - 1 : 1;
    std::int32_t parity = shared::ReadMonthend(c, shared::kWeekParity, 2);
    for (int i = 0; i < weeks; ++i) parity = shared::TurnParity(parity);
    shared::WriteMonthend(c, shared::kWeekParity, parity, 2);
    return counter > 1 ? counter - 1 : 0;
}

void RollLedger(State& s) {
    s.ShowCaption("Updating New Year ..");
    shared::RollLedgerYear(s.core);
}

// Month roll of "Monthend.dat", with the ledger's year roll when the financial year has changed
// since the last start-up recorded there.
void RollMonth(State& s, bool bypass) {
    auto& c = s.core;
    if (shared::ReadMonthend(c, shared::kWeekParity) == 0) shared::WriteMonthend(c, shared::kWeekParity, 1);
    c.WeekParity = shared::ReadMonthend(c, shared::kWeekParity);
    const std::int32_t last = shared::ReadMonthend(c, shared::kLastRunPeriod);
    const std::int32_t d = s.TodayPeriod - last;
    const int todayYear = std::stoi(s.Today.substr(0, 4));
    const int fy = FinancialYearOfPeriod(s.TodayPeriod);
    const bool newYear = last != 0 && fy > FinancialYearOfPeriod(last);

    if (d >= 2) {
        shared::WriteMonthend(c, shared::kLastRunPeriod, s.TodayPeriod);
        if (newYear) RollLedger(s);
        // The open periods begin with the current financial year, except that the year before
        // stays open beside it when the ledger has just been rolled out of it or when it is still
        // open: only its close, which posts its profit, ends it.
        const std::string open = shared::YmdOfDay(shared::ReadMonthend(c, shared::kOpenPeriodDate));
        const bool keepLastYear = newYear || (last != 0 && open >= JulyFirst(fy - 1) && open < JulyFirst(fy));
        const int first = keepLastYear ? fy - 1 : fy;
        shared::WriteMonthend(c, shared::kOpenPeriod, first * 12 + 7);
        shared::WriteMonthend(c, shared::kOpenPeriodDate, shared::DayNumber(JulyFirst(first)));
    } else if (d == 1 && !bypass) {
        shared::WriteMonthend(c, shared::kLastRunPeriod, s.TodayPeriod);
        if (newYear) {
            RollLedger(s);
            const std::string open = shared::YmdOfDay(shared::ReadMonthend(c, shared::kOpenPeriodDate));
            const std::string lastJuly = JulyFirst(todayYear - 1);
            if (open < lastJuly) {
                shared::WriteMonthend(c, shared::kOpenPeriod, (todayYear - 1) * 12 + 7);
                shared::WriteMonthend(c, shared::kOpenPeriodDate, shared::DayNumber(lastJuly));
            }
        }
    } else if (d < 0) {
        forms::MsgBox(c.Rt, "Note: System date has been altered!", forms::vbOKOnly);
    }
    c.OpenPeriod = shared::ReadMonthend(c, shared::kOpenPeriod);
    c.OpenPeriodDate = shared::ReadMonthend(c, shared::kOpenPeriodDate);
}

// Applies the suspension (".su2") and resumption (".su1") dates that have come, deleting each
// file applied. The due files are applied in date order, so that of a customer with both the
// later date decides, as the suspension form's rule does; on equal dates the resumption goes
// last and the customer is resumed.
// Returns the dated files done, to be removed once the save stands (a save put back leaves them
// waiting for the next start-up).
std::vector<std::string> ApplySuspensions(State& s) {
    auto& c = s.core;
    struct Due {
        std::string date, file;
        bool resume;
    };
    std::vector<Due> due;
    for (const auto& [pattern, resume] : {std::pair{"*.su1", true}, std::pair{"*.su2", false}}) {
        // Names from the folder's own listing are opened as listed: the first four characters
        // name the customer, and a file naming none is deleted.
        for (const std::string& file : os::listFiles(c.DataDir, pattern)) {
            shared::OpenListedFile(c, file, 11, 8);
            const std::string date = c.Files.getRecord(11, 1);
            c.Files.close(11);
            if (date <= s.Today) due.push_back({date, file, resume});
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.date != b.date ? a.date < b.date : !a.resume && b.resume;
    });
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    std::vector<std::string> done;
    for (const Due& d : due) {
        if (shared::SeekRecord(c, d.file.substr(0, 4), 1) == 0) {
            shared::PutField(c.RecStr, shared::schema::customer::SUSPENDED, d.resume ? " " : "1");
            shared::WriteRecord(c, 1, static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[1])));
        }
        done.push_back(d.file);
    }
    CloseSlot(s, 1, 1);
    return done;
}

}  // namespace

void InitSystem(State& s) {
    auto& c = s.core;
    ReadConfigAndLists(s);

    shared::LockUpdateUi ui;
    ui.status = [&](const std::string& text) { s.ShowCaption(text); };
    ui.message = [&](const std::string& text) { forms::MsgBox(c.Rt, text, forms::vbOKOnly); };
    ui.undone = AuditUndone(s);
    shared::UpdateLock lock = shared::LockUpdate(c.DataDir, ui);
    if (!lock) throw shared::ProgramEnd(lock.Error());

    const std::string bypassFile = os::resolve(c.DataDir, "bypass.txt");
    const bool bypass = os::exists(bypassFile);
    c.Bypass = bypass;
    if (!bypass) ReadClosedPeriod(s);

    for (int i = 1; i <= 5; ++i) s.ContraCodes[static_cast<std::size_t>(i)] = s.cfg.Config1.ContraAcct(i);
    s.ContractLevel = 0;
    if (os::exists(os::resolve(c.DataDir, "contract.dbf")))
        s.ContractLevel = shared::ToInt(s.cfg.Config3.ContractLevel());

    c.WeekRec = shared::ReadWeekFile(c);
    // Blank, "0" or anything outside 1-7 gives the week from Friday.
    int d = shared::ToInt(c.WeekRec.WeekDay1);
    if (d < 1 || d > 7) d = 6;
    for (int i = 1; i <= 7; ++i) {
        int day = d + i - 1;
        if (day > 7) day -= 7;
        s.DayName[static_cast<std::size_t>(i)] = kDayNames[day];
    }
    s.Today = c.TodayYmd();

    // The rolls write under the lock: one that cannot finish is put back whole and the program
    // ends, so that it never runs on a week or year the files do not hold.
    try {
        if (s.Today > c.WeekRec.WeekEndDate && !bypass) RollWeek(s);

        c.WEPeriod = shared::PeriodOf(c.WeekRec.WeekEndDate);
        s.TodayPeriod = shared::PeriodOf(s.Today);
        RollMonth(s, bypass);
    } catch (const shared::WriteFailed& e) {
        CloseTables(s);
        shared::SaveFailed(lock, c.Rt, e);
        throw shared::ProgramEnd(e.what());
    }

    if (!bypass)
        LoadCustSearch(s, 1);
    else
        os::removeFile(bypassFile);

    // Applied while the lock is still held, so that a customer saved on another PC meanwhile
    // is not written over.
    const std::vector<std::string> applied = ApplySuspensions(s);
    if (!shared::CommitSave(lock, c.Rt)) throw shared::ProgramEnd(lock.Error());
    for (const std::string& file : applied) try {
            os::removeFile(os::resolve(c.DataDir, file));
        } catch (const os::Error&) {
            // Left: the next start-up applies it again, to the same effect.
        }
}

}  // namespace vezo
