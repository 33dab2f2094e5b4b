// The invoice run over the customers: checks, periods, the walk in delivery order with the due
// rules, DoInvoice for each due customer and the close-out of report 1. Reads customer (slot
// 1), custdet (20), creditor (13), invprod (4), cpayment (6), adjust (9); writes report 1 (file
// 1) and its page index.
#include "vezo/invoices/Invoice.h"

#include <algorithm>

#include "platform/xbase/Calls.h"
#include "shared/DateHelpers.h"
#include "shared/RecordFields.h"
#include "shared/RepShow.h"
#include "shared/ReportFile.h"
#include "shared/Tables.h"
#include "shared/TextHelpers.h"
#include "shared/schema/Tables.h"
#include "vezo/core/State.h"
#include "vezo/invoices/DoInvoice.h"
#include "vezo/invoices/InvoiceP.h"
#include "vezo/products/PeriodFigs.h"

namespace vezo {

namespace ct = shared::schema::customer;
namespace cr = shared::schema::creditor;
using shared::FieldAt;

namespace {

constexpr int kCustSlot = 1, kProdSlot = 4, kPaySlot = 6, kAdjSlot = 9, kCreditorSlot = 13,
              kCustDetSlot = 20;
constexpr int kCodeTag = 1, kWalkTag = 4, kLineTag = 12, kContraTag = 21, kFirstRoundTag = 31;

xb::Table* Db(State& s, int slot) {
    return s.core.DbHandle[static_cast<std::size_t>(slot)];
}
xb::Tag*& TagSlot(State& s, int tagSlot) {
    return s.core.TagHandle[static_cast<std::size_t>(tagSlot)];
}
void Select(State& s, int slot, int tagSlot) {
    if (Db(s, slot) && TagSlot(s, tagSlot)) xb::d4tagSelect(Db(s, slot), TagSlot(s, tagSlot));
}

// The record of code on slot's selected tag, or blanks when there is none (or no table).
std::string RecordOf(State& s, const std::string& code, int slot) {
    if (!Db(s, slot)) return "";
    shared::SeekRecord(s.core, code, slot);
    return s.core.RetCode == 0 ? s.core.RecStr : std::string(s.core.RecStr.size(), ' ');
}

// True when the table on slot, sought on code + from, holds a record of code dated on or
// before to (the date at the columns given).
bool HasRecord(State& s, int slot, const std::string& code, shared::schema::Col date) {
    if (!Db(s, slot)) return false;
    const int rc = shared::SeekRecord(s.core, code + s.PeriodFrom, slot);
    if (rc == 3 || rc < 0) return false;
    const std::string rec = shared::ReadRecord(s.core, slot);
    return FieldAt(rec, shared::schema::Col{2, 4}) == code && FieldAt(rec, date) <= s.PeriodTo;
}

bool Active(State& s, int mask) {
    const std::string from = s.PeriodFrom;
    std::string window = from;
    if (mask & 2) window = shared::AddDays(window, -7);
    if (mask & 4) window = shared::AddDays(window, -21);
    s.PeriodFrom = window;
    const std::string sales = GetWeekSales(s).RecStr();
    s.PeriodFrom = from;
    for (int col : {1, 9, 17, 25})
        if (shared::FieldVal(sales, col) != 0) return true;
    const std::string code = FieldAt(s.CustRec, ct::CODE);
    return HasRecord(s, kPaySlot, code, shared::schema::cpayment::DATE) ||
           HasRecord(s, kAdjSlot, code, shared::schema::adjust::DATE);
}

int ContraIndex(const State& s, const std::string& code) {
    for (int k = 1; k <= 5; ++k)
        if (s.ContraCodes[static_cast<std::size_t>(k)] == code) return k;
    return 0;
}

}  // namespace

std::string InvoiceChecks(const State& s, const InvoiceOptions& opt) {
    std::string msg;
    if (shared::Trim(opt.PeriodEnding).empty()) msg = "You must specify a Valid Date!";
    if (s.UserLevel > 3) msg = "You have No Access to this function!";
    if (opt.LayoutSelectedDays() && opt.SelectedDays.size() != 3) msg = "Must select 3 days!";
    return msg;
}

int InvoicePeriods(State& s, InvoiceRun& run) {
    const InvoiceOptions& opt = run.Opt;
    s.PeriodTo = shared::DmyToYmd(opt.PeriodEnding);
    shared::SetWeekOf(s.core, s.PeriodTo);
    const std::string week = s.core.TransWeek;
    s.PeriodFrom = week;
    if (opt.Basis == InvoiceBasis::MonthDaily) {
        run.PeriodKind = -1;
        s.PeriodFrom = s.PeriodTo.substr(0, 6) + "01";
        return 0xFF;
    }
    for (int k = 1; k <= 5; ++k) {
        std::string first = shared::AddDays(week, -7 * (k - 1));
        if (k >= 3 && shared::AddDays(first, 6).substr(4, 2) != s.PeriodTo.substr(4, 2))
            first.clear();
        run.InvPeriods[static_cast<std::size_t>(k)] = first;
    }
    return (opt.OptWeek ? 1 : 0) + (opt.OptFortnight ? 2 : 0) + (opt.OptMonth ? 4 : 0);
}

bool InvoiceDue(State& s, InvoiceRun& run, int mask, bool singleCustomer) {
    const InvoiceOptions& opt = run.Opt;
    const std::string& rec = s.CustRec;
    const std::string code = FieldAt(rec, ct::CODE);

    const std::string det = RecordOf(s, code, kCustDetSlot);
    run.CustIncDisc = FieldAt(det, shared::schema::custdet::INCDISC) == "1" ? 1 : 0;
    s.NewRecord = 0;

    const std::string headOffice = FieldAt(rec, ct::HEADOFFICE);
    const bool isHeadOffice = headOffice == code;
    if (!isHeadOffice && shared::ToInt(headOffice) != 0 && !opt.OptBranchInvoices) return false;

    const std::string invType = FieldAt(rec, ct::INVTYPE);
    const bool refIdRun = !shared::Trim(opt.RefIdFilter).empty();
    if (!singleCustomer) {
        if (invType == "N" && !refIdRun) return false;
        if (opt.LayoutSelectedDays() && opt.SelectedDays.size() == 3 && invType != "S")
            return false;
        if (!opt.CustTypeFilter.empty()) {
            const std::string type = FieldAt(rec, ct::CUSTTYPE);
            if (type < "1") return false;
            const int n = static_cast<unsigned char>(type[0]) - 48;
            // The types run 0-99: a code beyond them is no marked type.
            if (n > 99 || std::find(opt.CustTypeFilter.begin(), opt.CustTypeFilter.end(), n) ==
                              opt.CustTypeFilter.end())
                return false;
        }
    }

    const std::string creditor = RecordOf(s, code, kCreditorSlot);
    run.CurBpayRef = shared::Trim(FieldAt(creditor, cr::BPAYREF));
    run.CustPirFlag = shared::ToInt(FieldAt(creditor, cr::PIRCUST));
    if (run.CustPirFlag != 0) {
        run.CustTermsIdx = shared::ToInt(FieldAt(creditor, cr::TERMSCODE));
        run.CustGraceIdx = shared::ToInt(FieldAt(creditor, cr::GRACECODE));
    }
    if (refIdRun) {
        const std::size_t width = s.cfg.Config3.LocationsOn() == "1" ? 2 : 3;
        const std::string refId = creditor.empty() ? std::string(width, ' ')
                                                   : FieldAt(creditor, cr::REFID).substr(0, width);
        if (shared::PadRight(refId, static_cast<int>(width)) !=
            shared::PadRight(opt.RefIdFilter, static_cast<int>(width)))
            return false;
    }

    s.Figs.MsgLine.clear();
    const int contra = ContraIndex(s, code);
    Select(s, kProdSlot, contra != 0 ? kContraTag : kLineTag);

    const int period = shared::ToInt(FieldAt(rec, ct::INVPERIOD));
    if (opt.Basis == InvoiceBasis::MonthDaily) {
        if (period != 4) return false;
        run.PeriodKind = -1;
    } else if (period == 1 && (mask & 1)) {
        run.PeriodKind = 1;
    } else if (period == 2 && (mask & 2)) {
        run.PeriodKind = 2;
    } else if (period == 3 && (mask & 4)) {
        run.PeriodKind = 4;
    } else {
        return false;
    }

    if (singleCustomer && shared::ToInt(opt.FromCustCode) != 0) return true;
    if (contra == 0 && !isHeadOffice) {
        if (s.cfg.Config1.PrintNoActivity() == "0" && !Active(s, mask)) return false;
        if (s.cfg.Config1.PrintNoBalance() == "0" &&
            !(shared::NumVal(FieldAt(rec, ct::BALANCE)) > shared::NumVal(opt.ThresholdAmount)))
            return false;
    }
    return true;
}

std::string ProduceInvoices(State& s, InvoiceRun& run, const InvoiceHooks& hooks) {
    if (s.Busy != 0) return "";
    InvoiceOptions& opt = run.Opt;
    const std::string msg = InvoiceChecks(s, opt);
    if (!msg.empty()) return msg;
    shared::ReportEnv env = s.MakeReportEnv();
    if (shared::OpenReportFile(env, 1) != 0) return "Report is being produced by another user!";

    run.LinkedProductLayout = opt.OptGroupCodeOrder && s.cfg.Config3.LinkedProducts() == "1" &&
                                      opt.Basis == InvoiceBasis::Weekly
                                  ? 1
                                  : 0;
    s.Busy = 1;
    shared::UpdateLock lock = hooks.Lock ? hooks.Lock() : shared::UpdateLock(s.core.DataDir);
    if (!lock.Held()) {
        s.core.Files.close(1);
        s.Busy = 0;
        return "";
    }
    const int day = std::clamp(opt.PrintOrderDay, 0, 6);
    if (xb::Tag* dayTag = TagSlot(s, kFirstRoundTag + day)) TagSlot(s, kWalkTag) = dayTag;
    s.cfg.Config1.SetShowAgeAnalysis(opt.OptAgeAnalysis ? "1" : "0");
    const int mask = InvoicePeriods(s, run);
    const int step = opt.OptReverseOrder ? -1 : 1;
    opt.FromRoundNo = shared::IntPadLeft(opt.FromRoundNo, 2);
    opt.ToRoundNo = shared::IntPadLeft(opt.ToRoundNo, 2);
    opt.FromCustCode = shared::PadCode(opt.FromCustCode, 4);
    opt.ToCustCode = shared::PadCode(opt.ToCustCode, 4);
    const bool single = opt.FromCustCode == opt.ToCustCode && !opt.OptAllForRound;

    shared::Core& c = s.core;
    xb::Table* db = Db(s, kCustSlot);
    std::string endMark;
    int rc = 3;
    if (db) {
        if (opt.OptAllForRound) {
            Select(s, kCustSlot, kWalkTag);
            if (step > 0) {
                rc = shared::SeekRecord(c, opt.FromRoundNo, kCustSlot);
            } else {
                shared::SeekRecord(c, opt.ToRoundNo + "9999", kCustSlot);
                rc = xb::d4skip(db, -1);
            }
            endMark = "zzzz";
        } else {
            Select(s, kCustSlot, kCodeTag);
            rc = shared::SeekRecord(c, step > 0 ? opt.FromCustCode : opt.ToCustCode, kCustSlot);
            endMark = step > 0 ? opt.ToCustCode : opt.FromCustCode;
            Select(s, kCustSlot, kWalkTag);
        }
    }
    const shared::schema::Col dayBlock = ct::ROUND(day + 1);
    const shared::schema::Col dayRound = ct::ROUNDNO(day + 1);
    while (db && rc != 3 && rc != 4 && rc >= 0) {
        s.CustRec = shared::ReadRecord(c, kCustSlot);
        const std::string saved = s.CustRec;
        if (hooks.Progress) hooks.Progress("  " + FieldAt(saved, ct::NAME));
        if (s.Busy == -1) break;
        const std::string code = FieldAt(saved, ct::CODE);
        const bool last = code == endMark;
        const std::string round = FieldAt(saved, dayRound);
        if (step > 0 ? round > opt.ToRoundNo : round < opt.FromRoundNo) break;
        if (InvoiceDue(s, run, mask, single)) {
            if (hooks.Document)
                hooks.Document(s, run);
            else
                DoInvoice(s, run);
        }
        if (last) break;
        Select(s, kCustSlot, kWalkTag);
        shared::SeekRecord(c, FieldAt(saved, dayBlock) + code, kCustSlot);
        rc = xb::d4skip(db, step);
    }

    c.Files.close(1);
    shared::CreatePageIndex(env);
    lock = shared::UpdateLock{};
    s.Rep.CancelFlag = 0;
    s.Busy = 0;
    return "";
}

InvoiceBodies StandardBodies() {
    InvoiceBodies b;
    b.InvoiceP = InvoiceP;
    return b;
}

}  // namespace vezo
