// "&Get Standing Orders " of the preliminary sales form: the standing orders (corder) of a date
// copied into prelim for one customer, or for every customer of a round or of all rounds, under
// each customer's round of the day. The weekday and the fortnight parity come from the source
// date, the temporary period and the away dates are judged on the preliminary-sales date; a
// customer over its credit limit is passed over; each customer loaded can be sent a confirmation
// through the PDF printer. The update lock is held for the whole run, the e-mails and their
// waits included; the run ends with the audit line "Prel Get Orders".
#include <cstdlib>
#include <string>
#include <vector>

#include "pellmar/core/Postings.h"
#include "pellmar/core/State.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/PrelimTable.h"
#include "platform/forms/Constants.h"
#include "platform/print/Printer.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/reports/EmailBlock.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace co = shared::schema::corder;
namespace cr = shared::schema::creditor;
namespace cu = shared::schema::customer;
namespace pl = shared::schema::prelim;
namespace pr = shared::schema::product;

namespace {
constexpr int kCustSlot = 1;
constexpr int kProdSlot = 3;
constexpr int kOrderSlot = 9;
constexpr int kCustDetSlot = 10;
constexpr int kPrelimSlot = 13;
constexpr int kCreditorSlot = 14;
constexpr int kAutoSuspSlot = 21;
constexpr int kCustTagSlot = 1;
constexpr int kProdTagSlot = 3;
constexpr int kPrelimTagSlot = 13;
constexpr int kOrderTagSlot = 19;

// Fills a short record with blanks to the table's width, so that fields near its end read as
// blanks; a longer record is left uncut.
std::string Padded(std::string rec, int width) {
    if (static_cast<int>(rec.size()) < width) rec.resize(static_cast<std::size_t>(width), ' ');
    return rec;
}

// The customer's round of delivery day d as stored, or that of day 1 when it reads as 0.
std::string RoundOfDay(const std::string& custRec, int day) {
    // The round is returned as stored text, not as a number, because it goes straight into the
    // prelim key.
    const std::string r = shared::FieldAt(custRec, cu::ROUNDNO(day));
    return shared::ToInt(r) != 0 ? r : shared::FieldAt(custRec, cu::ROUNDNO(1));
}

// The fortnight parity of the week beginning transWeek, from the current week's parity: turned
// once for every odd number of weeks between the two, however far apart they are.
int ParityOf(int weekParity, const std::string& transWeek, const std::string& weekStart) {
    // Dividing by 7 gives whole weeks, and labs makes earlier weeks count like later ones. A week
    // beginning 21 days before the current one gives 3, which is odd, so parity 1 becomes 2; 14
    // days give 2 and the parity stays.
    const long days = xb::date4long(transWeek.c_str()) - xb::date4long(weekStart.c_str());
    if (std::labs(days / 7) % 2 == 0) return weekParity;
    return weekParity == 1 ? 2 : 1;
}
}  // namespace

// Asks its questions first, then takes the lock and walks corder customer by customer. Whether a
// customer is taken is decided once, at its first record; copyOrder then judges each record by
// itself.
void Prelim::Command2_Click() {
    shared::Core& c = s_.core;
    const bool addToExisting = Check2[7].Value() == forms::vbChecked;
    const bool onlyIfNone = Check2[2].Value() == forms::vbChecked;
    const bool single = Check2[1].Value() == forms::vbChecked;
    const bool getZero = Check2[8].Value() == forms::vbChecked;
    const bool confirm = Check2[12].Value() == forms::vbChecked;
    // The two options exclude each other: one skips a customer that already has prelim records for
    // the date, the other adds to just such records.
    if (addToExisting && onlyIfNone) {
        MsgBox("Incompatible options set!");
        return;
    }
    if (single) {
        if (Text1[2].Text() == "0000") {
            MsgBox("Need Customer");
            return;
        }
        if (MsgBox("This will replace quantities for product already entered for single "
                   "customer! Proceed?",
                   forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
            return;
    }
    // 0 means no restriction by round. A typed round also applies to a single customer, whose own
    // round has to match it.
    const int R = static_cast<int>(shared::ToInt(Text1[1].Text()));
    bool bySuffix = false;
    std::string suffix = " ";
    std::string target;
    if (single) {
        const std::string rec = Padded(s_.CustRec, cu::kWidth);
        target = shared::FieldAt(rec, cu::CODE) + "  " + shared::FieldAt(rec, cu::NAME);
    } else {
        target = "ALL customers for " + (R == 0 ? std::string("All Rounds") : "Round " + Text1[1].Text());
        if (roundSuffix_ && R != 0 && Check2[10].Value() == forms::vbChecked) {
            bySuffix = true;
            const std::string typed = Text1[10].Text();
            // Anything but one capital letter leaves the suffix at a blank, which picks the
            // customers whose creditor record carries no suffix.
            if (typed.size() == 1 && typed[0] >= 'A' && typed[0] <= 'Z') suffix = typed;
            target += " with suffix " + suffix;
        }
    }
    if (MsgBox("Get (Save) Standing Orders for " + target + ".  Proceed?",
               forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes)
        return;

    setMousePointer(forms::vbHourglass);
    // Taken after the last question, so an unanswered box does not keep it. Until the save ends,
    // texts for the user are collected in notes, badAddresses and noPdf instead of being shown.
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    // D is the date written into prelim, S the date whose weekday supplies the quantities and the
    // customer's round. Both are year-first text, so comparing the strings compares the dates.
    const std::string D = shared::DmyToYmd(shared::Trim(Text1[0].Text()));
    const std::string S = shared::Trim(Text1[6].Text()).empty()
                              ? D
                              : shared::DmyToYmd(shared::Trim(Text1[6].Text()));
    // Has to come first: DayNo and TransWeek, read next for the weekday and the parity, belong to
    // S only after it.
    shared::SetWeekOf(c, S);
    const int day = c.DayNo;
    const int parity = ParityOf(weekParity_, c.TransWeek, c.WeekRec.WeekStartDate);
    const bool stopOverLimit = s_.cfg.Config3.StopOverLimit() == "1";
    // The seeks and the walk depend on these tags: corder has to run customer by customer, or the
    // change of customer in the loop would be met several times for one code.
    shared::SelectTagOn(c, kCustSlot, kCustTagSlot);
    shared::SelectTagOn(c, kProdSlot, kProdTagSlot);
    shared::SelectTagOn(c, kPrelimSlot, kPrelimTagSlot);
    shared::SelectTagOn(c, kOrderSlot, kOrderTagSlot);
    List4.Clear();

    // The customer being walked: whether it is taken, its round of the day, creditor record,
    // away dates and confirmation address.
    std::string current;
    bool taken = false, refused = false, web = false;
    std::string round, creditRec, address;
    shared::OrderHoliday away;
    std::vector<std::string> badAddresses;
    std::vector<std::string> notes;
    bool noPdf = false;

    // A seek leaves its record in c.RecStr, so each is copied before the next seek. A missing
    // creditor record becomes blanks and does not turn the customer away; a missing or suspended
    // customer does.
    const auto readCustomer = [&](const std::string& code) {
        const bool found = c.DbHandle[kCustSlot] && shared::SeekRecord(c, code, kCustSlot) == 0;
        s_.CustRec = found ? c.RecStr : std::string(cu::kWidth, ' ');
        creditRec = c.DbHandle[kCreditorSlot] && shared::SeekRecord(c, code, kCreditorSlot) == 0
                        ? Padded(c.RecStr, cr::kWidth)
                        : std::string(cr::kWidth, ' ');
        web = shared::ToInt(shared::FieldAt(creditRec, cr::WEBCUST)) == 1;
        round = RoundOfDay(Padded(s_.CustRec, cu::kWidth), day);
        return found && shared::FieldAt(s_.CustRec, cu::SUSPENDED) != "1";
    };
    // An empty address switches the confirmation off: copyOrder then adds nothing to List4, and
    // sendConfirmation returns on an empty list.
    const auto findAddress = [&] { address = confirm ? ConfirmAddress() : ""; };
    // Works for the customer still held in s_.CustRec, so it has to run before readCustomer loads
    // the next one. The list is cleared even when nothing could be sent, or its lines would turn
    // up in the next customer's confirmation.
    const auto sendConfirmation = [&] {
        if (List4.ListCount() == 0) return;
        const std::string code = s_.CustRec.substr(1, 4);
        if (!shared::SingleEmailAddress(address)) {
            badAddresses.push_back(code);
        } else if (!PdfPrinterInstalled()) {
            noPdf = true;
        } else {
            EmailHead(D, address);
            for (const std::string& e : s_.Printers.Current().TakeErrors()) notes.push_back(e);
        }
        List4.Clear();
    };
    // The record step: one standing order of a customer taken into prelim.
    const auto copyOrder = [&](const std::string& order) {
        if (!c.DbHandle[kProdSlot] ||
            shared::SeekRecord(c, shared::FieldAt(order, co::PRODCODE), kProdSlot) != 0)
            return;
        const std::string prod = c.RecStr;
        if (shared::FieldAt(prod, pr::DISCONTIN) == "1") return;
        const std::string cust = shared::FieldAt(order, co::CUSTCODE);
        const std::string group = shared::FieldAt(prod, pr::GROUP);
        const std::string prodCode = shared::FieldAt(prod, pr::CODE);
        long existing = 0;
        // The key includes the round, so only a quantity under the same round is found; one
        // entered for the customer under another round is not added to.
        if (shared::SeekForWrite(c, cust + D + round + group + prodCode, kPrelimSlot) == 0)
            existing = shared::ToInt(shared::FieldAt(c.RecStr, pl::PRELIMQTY));
        // The stop "1" holds for this record alone, whatever the customer's other records say.
        bool take = shared::FieldAt(order, co::ORDEROFF) != "1" && !away.Holds(D) &&
                    shared::OrderServesParity(order, parity);
        const std::string from = shared::FieldAt(order, co::TEMPFROM);
        const std::string to = shared::FieldAt(order, co::TEMPTO);
        // Both ends of the period count. A blank end date never holds a record back, since blanks
        // sort before the digits of D.
        if (from <= D && D <= to &&
            (shared::FieldAt(order, co::HOLIDAYMK) == "1" ||
             shared::FieldAt(order, co::ORDEROFF) == "X"))
            take = false;
        if (!take) return;
        long q = shared::OrderQty(order, day, D, parity);
        // With 12 in prelim and a standing 5, adding writes 17; without the option 5 is written.
        if (addToExisting) q += existing;
        // Returning here leaves a quantity already in prelim as it was.
        if (q == 0 && !getZero) return;
        // Checked before the write; refused then stops the rest of this customer's orders. Records
        // written before the refusal stay.
        if (stopOverLimit && ChkCreditLimit(s_, creditRec, 0, kAutoSuspSlot) == 1) {
            refused = true;
            return;
        }
        std::string rec = PrelimRecord(cust, D, round, group, prodCode,
                                       shared::PadLeft(std::to_string(q), 3));
        WritePrelim(c, kPrelimSlot, rec);
        if (!address.empty() && q > 0)
            List4.AddItem(group + " " + prodCode + " " + shared::PadLeft(std::to_string(q), 3) +
                          " " + shared::FieldAt(prod, pr::DESCRIPTN));
        if (web) QueueWebChange(s_, 4, cust, D);
    };

    try {
        xb::Table* orders = c.DbHandle[kOrderSlot];
        int rc = 3;
        if (single) {
            current = Text1[2].Text();
            taken = readCustomer(current);
            if (R != 0 && shared::ToInt(round) != R) taken = false;
            away = {};
            findAddress();
            if (orders) rc = shared::SeekForWrite(c, current, kOrderSlot, shared::EmptyKey::Seek);
        } else if (orders) {
            // The walk starts at the first code from "0001" on, so orders under "0000" are not
            // read. Result 2, where the seek stops at the next higher key, is good enough to start
            // the loop.
            rc = shared::SeekForWrite(c, "0001", kOrderSlot);
        }
        for (; orders && (rc == 0 || rc == 2) && !xb::d4eof(orders);
             rc = shared::Checked(c, kOrderSlot, xb::d4skip(orders, 1))) {
            const std::string order = Padded(shared::ReadRecord(c, kOrderSlot), co::kWidth);
            const std::string cust = shared::FieldAt(order, co::CUSTCODE);
            // A new code means the previous customer is finished. For a single customer it ends
            // the walk, also when the seek landed on a neighbour because the customer has no
            // orders.
            if (cust != current) {
                if (single) break;
                sendConfirmation();
                current = cust;
                refused = false;
                taken = readCustomer(cust);
                // The seek may stop at a neighbouring record, so its first 12 characters, 4 of
                // code and 8 of date, are compared with the key. This is asked before the
                // customer's first write, so records of this run do not count as existing ones.
                if (taken && onlyIfNone &&
                    shared::SeekForWrite(c, cust + D, kPrelimSlot, shared::EmptyKey::Seek) != 3 &&
                    shared::FieldAt(Padded(c.RecStr, pl::kWidth), 2, 12) == cust + D)
                    taken = false;
                if (taken && bySuffix && shared::FieldAt(creditRec, cr::RNDSUFFIX) != suffix)
                    taken = false;
                if (taken && R != 0 && shared::ToInt(round) != R) taken = false;
                away = {};
                address.clear();
                if (taken) {
                    if (c.DbHandle[kCustDetSlot])
                        away = shared::ReadOrderHoliday(c, kCustDetSlot, cust);
                    findAddress();
                }
            }
            if (taken && !refused) copyOrder(order);
        }
        // No change of code follows the last customer, so its confirmation goes out here, as does
        // that of a single customer.
        sendConfirmation();
    } catch (const shared::WriteFailed& f) {
        shared::SaveFailed(lock, *this, f);
        return;
    }
    shared::WriteAudit(c.DataDir, s_.Today, s_.UserName, c.Clock, shared::AuditPrelGetOrders(D));
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(forms::vbDefault);
    // The messages wait until the save is committed; a failed commit returns before them.
    for (const std::string& n : notes) MsgBox(n);
    if (noPdf) MsgBox("PDFmachine must be available!");
    if (!badAddresses.empty()) {
        std::string list;
        for (const std::string& code : badAddresses) list += " " + code;
        MsgBox("No confirmation was sent to these customers: their e-mail address is not a "
               "single address:" +
               list);
    }
    MsgBox("Orders Loaded");
    List1.Clear();
    s_.ListState = -1;
    Text1[3].SetFocus();
}

}  // namespace pellmar
