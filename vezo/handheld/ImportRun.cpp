// The import run over the exchange folder and the routines of the truck movements (R, O, E:
// "prods.dat", then truck; loads booked as purchases of the hand-held supplier: purchase,
// product, supplier, genled), the purchase credits (Q: purcred, product, supplier, genled) and
// the stock counts (k: stockman). Sales and credits are posted by ImportIt (ImportSales.cpp),
// order numbers by ImportOrdNum (ImportOrdNum.cpp), payments by UpdatePay (ImportPay.cpp).
#include "platform/os/FileNumbers.h"
#include "vezo/handheld/ImportRun.h"

#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/SaveBatch.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/handheld/ImportOrdNum.h"
#include "vezo/handheld/ImportPay.h"
#include "vezo/handheld/ImportSales.h"
#include "vezo/suppliers/FreedRecords.h"

namespace vezo {

namespace {

constexpr const char* kHhProblem = "A problem exists in HH directory!";
constexpr int kProdsLen = 20;
// The slots of phase 2's supplier tables and their CODE / CODEDATE tag slots.
constexpr int kPurchaseSlot = 4, kPurchaseCodeDate = 14;
constexpr int kPurcredSlot = 5, kPurcredCodeDate = 15;

std::optional<std::string> RenameTo(const std::string& xferDir, const std::string& name,
                                    const std::string& ext) {
    std::string to = name.substr(0, 8) + ext;
    for (int attempt = 0; attempt <= 9; ++attempt) {
        if (attempt > 0) to.back() = static_cast<char>('0' + attempt);
        try {
            if (os::renameNew(xferDir + name, xferDir + to)) return to;
        } catch (const os::Error&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool IsRealDate(const std::string& ymd) {
    return ymd.size() == 8 && shared::YmdOfDay(shared::DayNumber(ymd)) == ymd;
}

// A save's writes may be held until its batch ends; the run reports each booking's write where
// it is made, so the batch ends at it. False when a write of the batch was refused.
bool WrittenOut() {
    try {
        xb::writeHeldChanges();
        return true;
    } catch (const os::Error&) {
        return false;
    }
}

// The end of the batch after a booking's postings: a refused write there fails the save, as
// the postings' own refused writes do.
void PostingsWrittenOut() {
    try {
        xb::writeHeldChanges();
    } catch (const os::Error& e) {
        std::string table = e.path().substr(e.path().find_last_of('/') + 1);
        throw shared::WriteFailed(table.substr(0, table.find('.')), e.what());
    }
}

long RecNo(State& s, int slot) {
    return xb::d4recNoLow(s.core.DbHandle[static_cast<std::size_t>(slot)]);
}

// The week flag of a date: "0" this week, "1" the week before, "" older.
std::string WeekFlag(const State& s, const std::string& date) {
    const std::string& start = s.core.WeekRec.WeekStartDate;
    if (date >= start) return "0";
    if (date >= shared::AddDays(start, -7)) return "1";
    return "";
}

// One 20-character work record appended to "prods.dat".
void PutMovement(HhRun& run, const std::string& flag, int day, const std::string& prod,
                 const std::string& loaded, const std::string& returned,
                 const std::string& damaged) {
    std::string rec = flag + std::to_string(day) + run.HhTruck + prod;
    rec += loaded.empty() ? "    " : loaded;
    rec += returned.empty() ? "    " : returned;
    rec += damaged.empty() ? "    " : damaged;
    os::File f(os::resolve(run.ProdsPath), os::File::Mode::Create);
    f.writeAt(static_cast<std::uint64_t>(run.ProdsCount) * kProdsLen, rec.data(), rec.size());
    ++run.ProdsCount;
}

// The day after a movement's day: day 7 of last week is day 1 of this one, day 7 of this week
// is day "8" (NextLoaded).
void NextDay(const std::string& flag, int day, std::string& nflag, int& nday) {
    nflag = flag;
    nday = day + 1;
    if (flag == "1" && day == 7) {
        nflag = "0";
        nday = 1;
    }
}

// The movements of one file: the product must be on file (slot 2) and the quantity above 0.
// each(index, product, quantity) returns false to stop at that record.
template <class Each>
void Movements(State& s, const std::vector<std::vector<std::string>>& records, Each each) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        std::string prod = shared::IntZeroPad(r[1], 4);
        int q = shared::ToInt(r[2]);
        if (shared::SeekRecord(s.core, prod, 2) != 0 || q <= 0) continue;
        s.ProdRec = s.core.RecStr;
        if (!each(i, prod, r[2])) return;
    }
}

// The hand-held supplier's record (slot 1) into CustRec; false when it is not on file.
bool SeekHhSupplier(State& s) {
    if (shared::SeekRecord(s.core, s.cfg.Config1.HhSupplier(), 1) != 0) return false;
    s.CustRec = s.core.RecStr;
    return true;
}

// Adds q units of prod to the hand-held supplier's record of the truck (blank for the cool
// room), date and product in the purchase (credit: purcred) table: the record's quantity rises,
// or a new one takes a freed record (the cool room's purchases are always appended). Then the
// stock moves (up for a purchase, down for a credit) and the supplier's balance and the ledger
// take the value at cost. False when the record could not be written.
bool BookSupplierLine(State& s, HhRun& run, shared::PricingValues& pricing, bool credit,
                      bool coolRoom, const std::string& date, const std::string& prod, long q) {
    shared::Core& c = s.core;
    const int slot = credit ? kPurcredSlot : kPurchaseSlot;
    const std::string supp = s.cfg.Config1.HhSupplier();
    const std::string truck = coolRoom ? "  " : run.HhTruck;
    const std::string qty = shared::IntPadLeft(std::to_string(q), 5);
    std::int16_t rc;
    if (shared::SeekRecord(c, supp + truck + date + prod, slot) == 0) {
        std::string rec = c.RecStr;
        const long n = shared::ToInt(shared::FieldAt(rec, 18, 5)) + q;
        shared::PutField(rec, 18, 5, shared::IntPadLeft(std::to_string(n), 5));
        c.RecStr = rec;
        rc = shared::WriteRecord(c, slot, static_cast<std::int32_t>(RecNo(s, slot)));
    } else if (coolRoom && !credit) {
        c.RecStr = " " + supp + date + prod + qty;
        rc = shared::WriteRecord(c, slot, 0);
    } else {
        std::string rec = " " + supp + date + prod + qty;
        // A purchase carries docket 1; a credit's docket (32-character layout) stays blank.
        rec += credit ? truck : "       1" + truck;
        xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
        xb::d4tagSelect(
            t,
            c.TagHandle[static_cast<std::size_t>(credit ? kPurcredCodeDate : kPurchaseCodeDate)]);
        rc = supp::WriteReusingFreed(c, slot, rec);
        xb::d4tagSelect(t, c.TagHandle[static_cast<std::size_t>(slot)]);
    }
    if (rc != 0 || !WrittenOut()) return false;
    shared::AdjustQty(c, prod, credit ? -q : q, 2);
    const shared::PurchaseValue v = shared::ValuePurchase(pricing, c, s.cfg, prod, date, q);
    const double sign = credit ? -1 : 1;
    if (v.Value() != 0) shared::AddToSuppBal(c, s.CustRec, sign * v.Value());
    shared::PostPurchLedger(c, s.cfg, sign * v.Amount, sign * v.Tax, date);
    PostingsWrittenOut();
    return true;
}

void ImportMovements(State& s, HhRun& run, const std::string& /*name*/, const std::string& date,
                     const std::vector<std::vector<std::string>>& records, bool coolRoom) {
    const int kind = s.core.ReportNo;  // 0 returns, 1 loaded, 3 damaged
    shared::PricingValues pricing;
    shared::SetPurchasePricing(pricing, s.cfg);
    shared::SetWeekOf(s.core, date);
    const int day = s.core.DayNo;
    const std::string flag = WeekFlag(s, date);
    const std::string toTruck = s.cfg.Config1.HhToTruck();
    const bool noReturns = s.cfg.Config3.HhNoReturns() == "1";
    // Loads are booked as purchases; their truck counts come through the work file only.
    const bool toPurchases = kind == 1 && s.cfg.Config1.HhToPurchases() == "1";
    Movements(s, records, [&](std::size_t i, const std::string& prod, const std::string& qty) {
        // A load not booked is not counted on the truck either: the file is given back from it.
        if (toPurchases && SeekHhSupplier(s) &&
            !BookSupplierLine(s, run, pricing, false, coolRoom, date, prod, shared::ToInt(qty))) {
            run.Failed = HhRun::WriteFault{"the purchase table could not be written", i};
            return false;
        }
        if (flag.empty()) return true;  // older than last week: no truck count moves
        std::string nflag;
        int nday;
        NextDay(flag, day, nflag, nday);
        if (kind == 0) {
            PutMovement(run, flag, day, prod, "", qty, "");
            if (!coolRoom && !noReturns) PutMovement(run, nflag, nday, prod, qty, "", "");
        } else if (kind == 1) {
            if (toTruck == "0") return true;
            if (coolRoom)
                PutMovement(run, flag, day, prod, qty, "", "");
            else
                PutMovement(run, nflag, nday, prod, qty, "", "");
        } else if (kind == 3) {
            PutMovement(run, flag, day, prod, "", "", qty);
        }
        return true;
    });
}

bool Always(const State&) {
    return true;
}

// A file whose posting a write failed in, renamed already to its used name: it waits again
// under its own name, as it came when nothing of it was done, else with the records from the
// one that failed on (the whole file stays under its used name). Returns what the closing
// message says of it.
std::string GiveBack(const HhRun& run, const HhKind& kind, const std::string& name,
                     const std::string& used,
                     const std::vector<std::vector<std::string>>& records) {
    const HhRun::WriteFault& f = *run.Failed;
    const std::string line = std::to_string(f.done + 1);
    std::string msg =
        "The import stopped at " + name + ": " + f.what + " at its line " + line + ".\r";
    bool waits = false;
    try {
        if (f.done == 0) {
            waits = os::renameNew(run.XferDir + used, run.XferDir + name);
        } else if (!kind.read && f.done < records.size()) {
            const std::vector<std::vector<std::string>> rest(
                records.begin() + static_cast<std::ptrdiff_t>(f.done), records.end());
            const std::string bytes =
                shared::HhFileBytes(rest, static_cast<int>(records.front().size()));
            const std::string path = os::resolve(run.XferDir + name);
            if (!os::exists(path)) {
                os::File out(path, os::File::Mode::Create);
                out.writeAt(0, bytes.data(), bytes.size());
                waits = true;
            }
        }
    } catch (const os::Error&) {
        waits = false;
    }
    const std::string booked =
        f.done == 0 ? "Nothing of it was booked" : "Its lines before line " + line + " were booked";
    if (!waits) return msg + booked + "; it could not be put back and is kept as " + used + ".";
    if (f.done == 0) return msg + booked + "; it waits in the HH directory.";
    return msg + booked + "; it waits in the HH directory with the lines from line " + line +
           " on (the whole file is kept as " + used + ").";
}

}  // namespace

std::vector<HhKind>& HhKinds() {
    static std::vector<HhKind> kinds = [] {
        auto cfg1 = [](const State& s) -> const shared::Config1Rec& { return s.cfg.Config1; };
        auto movement = [](State& s, HhRun& run, const std::string& name, const std::string& date,
                           const std::vector<std::vector<std::string>>& recs) {
            if (s.cfg.Config1.HhSupplier() == "9999")
                ImportTrCroom(s, run, name, date, recs);
            else
                ImportTr(s, run, name, date, recs);
        };
        std::vector<HhKind> k;
        k.push_back({'S', 1, 0, true, Always, ImportIt, nullptr, false});
        k.push_back({'C', 1, 1, true, Always, ImportIt, nullptr, false});
        k.push_back({'Z', 1, 2, true,
                     [cfg1](const State& s) { return cfg1(s).OrderNoLink() == "1"; }, ImportOrdNum,
                     nullptr, true, nullptr, ReadOrdNumFile});
        k.push_back({'R', 2, 0, false, Always, movement, nullptr, false});
        k.push_back({'O', 2, 1, false,
                     [cfg1](const State& s) {
                         return cfg1(s).HhToPurchases() == "1" || cfg1(s).HhToTruck() != "0";
                     },
                     movement, nullptr, false});
        k.push_back({'Q', 2, 2, false,
                     [cfg1](const State& s) { return cfg1(s).HhPurchCredits() == "1"; },
                     ImportPurchCred, nullptr, false});
        k.push_back({'E', 2, 3, false, Always, movement, nullptr, false});
        k.push_back({'P', 3, 0, false, Always, UpdatePay, nullptr, false, CheckPayRecords});
        k.push_back({'k', 4, 0, false, Always, UpdateStock, nullptr, false});
        return k;
    }();
    return kinds;
}

std::optional<std::string> RenameToOld(const std::string& xferDir, const std::string& name) {
    return RenameTo(xferDir, name, ".old");
}

std::optional<std::string> RenameToSuS(const std::string& xferDir, const std::string& name) {
    return RenameTo(xferDir, name, ".sus");
}

int GetDriver(const std::string& path) {
    auto r = shared::ReadHhFile(path, 'd');
    if (!r.ok || r.records.empty()) return 0;
    return shared::ToInt(r.records[0][0]);
}

std::string ImportData(State& s, HhRun& run) {
    shared::Core& c = s.core;
    run.Refused.clear();
    run.Stopped = false;
    run.Failed.reset();
    run.Posted.clear();
    std::string failure;  // what the closing message says of the file a write failed in
    const std::string cutOff = shared::AddDays(c.WeekRec.WeekStartDate, -28);
    const std::string weekEnd = c.WeekRec.WeekEndDate;
    for (int phase = 1; phase <= 4 && !run.Stopped && !run.Failed; ++phase) {
        CloseTables(s);
        if (phase == 2) {
            shared::OpenTable(c, "product", 2, "CODE", 2);
            shared::OpenTable(c, "truck", 6, "TRUCK", 16);
            const bool toPurchases = s.cfg.Config1.HhToPurchases() == "1";
            const bool credits = s.cfg.Config1.HhPurchCredits() == "1";
            if (toPurchases || credits) {
                shared::OpenTable(c, "supplier", 1, "CODE", 1);
                shared::OpenTable(c, "prdprice", 3, "CODE", 3);
                if (s.cfg.Config1.LedgerOn() == "1") shared::OpenTable(c, "genled", 7, "CODE", 17);
            }
            if (toPurchases) {
                shared::OpenTable(c, "purchase", kPurchaseSlot, "CODE", kPurchaseSlot);
                c.TagHandle[kPurchaseCodeDate] = xb::d4tag(c.DbHandle[kPurchaseSlot], "CODEDATE");
            }
            if (credits) {
                shared::OpenTable(c, "purcred", kPurcredSlot, "CODE", kPurcredSlot);
                c.TagHandle[kPurcredCodeDate] = xb::d4tag(c.DbHandle[kPurcredSlot], "CODEDATE");
            }
            run.ProdsPath = c.DataDir + "prods.dat";
            if (os::exists(run.ProdsPath)) os::removeFile(run.ProdsPath);
            os::File(os::resolve(run.ProdsPath), os::File::Mode::Truncate);
            run.ProdsCount = 0;
            s.ItemNo = s.ItemCount = 0;
        }
        if (phase == 4) shared::OpenTable(c, "stockman", 3, "DATE", 3);
        for (const HhKind& kind : HhKinds()) {
            if (kind.phase != phase || run.Stopped || run.Failed) continue;
            if (kind.offLeavesWaiting && !kind.enabled(s)) continue;
            c.ReportNo = static_cast<std::int16_t>(kind.reportNo);
            const std::string pattern = std::string(1, kind.letter) + "*.odb";
            // Names of the kind that are no file to read wait, named, as a file refused does.
            for (const auto& [name, why] : shared::NotFileNames(run.XferDir, pattern))
                run.Refused.push_back(name + ": " + why);
            for (const std::string& name : os::listFiles(run.XferDir, pattern)) {
                auto h = shared::IsHhName(name, ".odb")
                             ? shared::DecodeHhName(name, shared::YearPivot::Run)
                             : std::nullopt;
                if (!h || !IsRealDate(h->date)) {
                    run.Refused.push_back(name + ": the name gives no truck and date");
                    continue;
                }
                run.HhTruck = shared::PadLeft(std::to_string(h->truck), 2);
                std::optional<std::string> renamed;
                if (h->date < cutOff) {
                    if (!RenameToOld(run.XferDir, name)) run.Stopped = true;
                } else if (h->date > weekEnd) {
                    if (kind.suspendAfterWeek && !RenameToSuS(run.XferDir, name))
                        run.Stopped = true;
                } else if (!kind.enabled(s)) {
                    if (!RenameToOld(run.XferDir, name)) run.Stopped = true;
                } else if (kind.routine && !(kind.waits && kind.waits(s))) {
                    // Checked whole first; renamed before posting, so a file is never posted
                    // twice.
                    auto read = kind.read ? kind.read(run.XferDir + name)
                                          : shared::ReadHhFile(run.XferDir + name, kind.letter);
                    if (!read.ok) {
                        run.Refused.push_back(name + ": " + read.Describe());
                        continue;
                    }
                    if (kind.check) {
                        const std::string fault = kind.check(read.records);
                        if (!fault.empty()) {
                            run.Refused.push_back(name + ": " + fault);
                            continue;
                        }
                    }
                    renamed = RenameToOld(run.XferDir, name);
                    if (!renamed) {
                        run.Stopped = true;
                        break;
                    }
                    run.Posted.emplace_back(*renamed, name);
                    kind.routine(s, run, name, h->date, read.records);
                    if (run.Failed) {
                        failure = GiveBack(run, kind, name, *renamed, read.records);
                        break;
                    }
                }
                if (run.Stopped) break;
            }
        }
        // The truck counts of the files done so far (of a file given back, its records done).
        if (phase == 2 && !run.Stopped) UpdateTrk(s, run);
    }
    CloseTables(s);
    std::string msg = failure;
    if (run.Stopped) msg = kHhProblem;
    if (!run.Refused.empty()) {
        if (!msg.empty()) msg += "\r\r";
        msg += "These files were not imported and wait in the HH directory:";
        for (const auto& r : run.Refused) msg += "\r" + r;
    }
    return msg;
}

void ImportTr(State& s, HhRun& run, const std::string& name, const std::string& date,
              const std::vector<std::vector<std::string>>& records) {
    ImportMovements(s, run, name, date, records, false);
}

void ImportTrCroom(State& s, HhRun& run, const std::string& name, const std::string& date,
                   const std::vector<std::vector<std::string>>& records) {
    ImportMovements(s, run, name, date, records, true);
}

void ImportPurchCred(State& s, HhRun& run, const std::string& /*name*/, const std::string& date,
                     const std::vector<std::vector<std::string>>& records) {
    shared::PricingValues pricing;
    shared::SetPurchasePricing(pricing, s.cfg);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        const std::string prod = shared::IntZeroPad(r[1], 4);
        if (shared::SeekRecord(s.core, prod, 2) != 0) continue;
        s.ProdRec = s.core.RecStr;
        if (!SeekHhSupplier(s)) continue;
        if (!BookSupplierLine(s, run, pricing, true, false, date, prod, shared::ToInt(r[2]))) {
            run.Failed = HhRun::WriteFault{"the purchase credit table could not be written", i};
            return;
        }
    }
}

void UpdateTrk(State& s, HhRun& run) {
    namespace tr = shared::schema::truck;
    s.ItemNo = s.ItemCount = run.ProdsCount;
    const std::string bytes = os::readWhole(os::resolve(run.ProdsPath), os::Holds::Work);
    std::array<long, 9> loaded{}, returned{}, damaged{};
    std::string prevKey;  // truck + product + week flag
    auto close = [&] {
        const std::string key = prevKey.substr(0, 6);
        const int f = prevKey[6] == '1' ? 1 : 0;
        long recNo = 0;
        std::string rec;
        if (shared::SeekRecord(s.core, key, 6) == 0) {
            rec = s.core.RecStr;
            recNo = RecNo(s, 6);
        } else {
            rec = std::string(tr::kWidth, ' ');
            shared::PutField(rec, 2, 6, key);
        }
        auto add = [&](int col, long v) {
            long n = shared::ToInt(shared::FieldAt(rec, col, 4)) + v;
            shared::PutField(rec, col, 4,
                             n == 0 ? "    " : shared::IntPadLeft(std::to_string(n), 4));
        };
        for (int d = 1; d <= 7; ++d) {
            add(8 + 4 * (d - 1) + 84 * f, loaded[d]);
            add(64 + 4 * (d - 1) + 84 * f, returned[d]);
            add(181 + 4 * (d - 1) + 28 * f, damaged[d]);
        }
        add(176, loaded[8]);
        s.core.RecStr = rec;
        if (shared::WriteRecord(s.core, 6, static_cast<std::int32_t>(recNo)) != 0 || !WrittenOut())
            run.Refused.push_back("truck: the truck table could not be written");
        loaded.fill(0);
        returned.fill(0);
        damaged.fill(0);
    };
    for (int b = 0; b < run.ProdsCount; ++b) {
        if ((b + 1) * kProdsLen > static_cast<int>(bytes.size())) break;
        std::string r = bytes.substr(static_cast<std::size_t>(b) * kProdsLen, kProdsLen);
        std::string key = r.substr(2, 6) + r.substr(0, 1);
        if (!prevKey.empty() && key != prevKey) close();
        prevKey = key;
        int d = shared::ToInt(r.substr(1, 1));
        if (d < 1 || d > 8) continue;
        returned[d] += shared::ToInt(r.substr(12, 4));
        loaded[d] += shared::ToInt(r.substr(8, 4));
        damaged[d] += shared::ToInt(r.substr(16, 4));
    }
    if (!prevKey.empty()) close();
}

void UpdateStock(State& s, HhRun& run, const std::string& /*name*/, const std::string& date,
                 const std::vector<std::vector<std::string>>& records) {
    namespace sm = shared::schema::stockman;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        const std::string prod = shared::IntZeroPad(r[1], 4);
        std::string rec;
        long recNo = 0;
        if (shared::SeekRecord(s.core, date + prod, 3) == 0) {
            // The count is written; the day's credits on the record are kept.
            rec = s.core.RecStr;
            recNo = RecNo(s, 3);
        } else {
            rec = std::string(sm::kWidth, ' ');
            shared::PutField(rec, 2, 12, date + prod);
        }
        shared::PutField(rec, 14, 6, " " + r[2]);
        s.core.RecStr = rec;
        if (shared::WriteRecord(s.core, 3, static_cast<std::int32_t>(recNo)) != 0 ||
            !WrittenOut()) {
            run.Failed = HhRun::WriteFault{"the stockman table could not be written", i};
            return;
        }
    }
}

}  // namespace vezo
