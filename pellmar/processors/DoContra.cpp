// The contra transfer of one delivery date: the contract customers of the chosen contra account
// with their processor numbers and the products delivered to them, through the contra component
// (DoContra) or into the program's own contra file in the outbox folder (DoContraKV). The file's
// number is read and stored under the update lock, so two PCs never write one name; a run that
// makes no complete file leaves no file, number or date behind.
#include <array>
#include <memory>
#include <stdexcept>

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/NflComponents.h"
#include "pellmar/processors/TransferDates.h"
#include "platform/automation/Automation.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/RunFile.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace iv = shared::schema::invprod;
namespace pr = shared::schema::product;

// Walks the customer table, keeps the customers that ContraEligible and ContraNumber accept, and
// passes their sales lines through ContraLines to a callback. In DoContra the callback fills
// vouchers of the component; in DoContraKV it writes records to a file. Both start a voucher at
// the first line received, so a customer without deliveries gets none. SetWeekOf and the choice of
// the sales tag must come before the walk, because ContraLines relies on TransWeek, DayNo and the
// row order. Seeks leave their row in the shared RecStr, which the next seek replaces.
bool NFLtran::ContraEligible(const std::string& custRec) const {
    // The comparison is of text: a period of "3" or blank is turned away unless NormalAsContract
    // is "1", while "8" goes on to the account test.
    if (FieldAt(custRec, cu::INVPERIOD) <= "7" && s_.cfg.Config3.NormalAsContract() != "1")
        return false;
    const int k = ChosenContra();
    if (k == 0) return true;
    int acct = static_cast<int>(shared::NumVal(FieldAt(custRec, cu::CONTRAACCT)));
    // A customer without an account number belongs to account 1: choosing 1 takes customers with 0
    // and 1, choosing 2 only those with 2.
    if (acct == 0) acct = 1;
    return acct == k;
}

// Gives "" both for a customer without a creditor row and for a number of zero, so callers need
// one test to pass the customer over. The number is returned as the field holds it; its numeric
// value serves only for the zero test.
std::string NFLtran::ContraNumber(const std::string& code) {
    shared::Core& c = s_.core;
    if (shared::SeekRecord(c, code, kNflCrSlot, shared::EmptyKey::Seek) != 0) return "";
    const std::string number = FieldAt(c.RecStr, cr::SUPPCONTNO);
    return shared::NumVal(number) == 0 ? "" : number;
}

// The key starts with the four-character customer code, followed by the week and, if wanted, the
// round. An empty round takes all trucks. The callback runs while invprod stands on the current
// row, so it must not move that table.
void NFLtran::ContraLines(
    const std::string& key, const std::string& round,
    const std::function<void(long number, double units, const std::string& round)>& each) {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[kNflSalesSlot];
    if (!db) throw std::runtime_error("invprod is not open");
    const std::string code = key.substr(0, 4);
    int rc = shared::SeekRecord(c, key, kNflSalesSlot, shared::EmptyKey::Seek);
    // A negative status is an error and ends the run through the caller's catch; a positive one
    // only means that there is no such row, and the loop is not entered.
    if (rc < 0) throw std::runtime_error("invprod (status " + std::to_string(rc) + ")");
    while (rc == 0 && !xb::d4eof(db)) {
        const std::string line = shared::ReadRecord(c, kNflSalesSlot);
        if (FieldAt(line, iv::CUSTCODE) != code || FieldAt(line, iv::DATE) != c.TransWeek) break;
        const std::string truck = FieldAt(line, iv::TRUCK);
        // With a round given, the first row of another truck ends the walk. This needs a tag that
        // keeps the rows of one truck together.
        if (!round.empty() && truck != round) break;
        // The row covers a week and has a quantity for each day; DayNo picks the one of the
        // delivery date. Rows with zero that day are passed over before the product seek.
        const double qty = shared::NumVal(FieldAt(line, iv::QTY(c.DayNo)));
        if (qty != 0 && shared::SeekRecord(c, FieldAt(line, iv::PRODCODE), kNflProdSlot,
                                           shared::EmptyKey::Seek) == 0) {
            const std::string prod = c.RecStr;
            const long number = SuppProductNumber(prod);
            // A quantity of 5 with a factor of 12 reaches the callback as 60. Products whose
            // supplier number is 0 are left out.
            if (number != 0) each(number, qty * CrateFactor(s_, prod), truck);
        }
        rc = xb::d4skip(db, 1);
        if (rc < 0) throw std::runtime_error("invprod (status " + std::to_string(rc) + ")");
    }
}

std::string NFLtran::ContraReference(const std::string& code, const std::string& round,
                                     bool withRound) {
    shared::Core& c = s_.core;
    // The docket number is used only if the setting is on, the table is open, the row is found and
    // its field is not blank. Otherwise the reference is made from code and date.
    if (s_.cfg.Config3.DocketNoEntry() == "1" && c.DbHandle[kNflDocketSlot] &&
        shared::SeekRecord(c, code + s_.PeriodFrom + round, kNflDocketSlot,
                           shared::EmptyKey::Seek) == 0) {
        namespace dk = shared::schema::docketno;
        const std::string docket = FieldAt(c.RecStr, dk::DOCKET);
        if (!shared::Trim(docket).empty()) return docket + std::string(6, ' ');
    }
    const std::string& d = s_.PeriodFrom;
    // Four characters of code, six of date and two of round make 12, padded to 16; without the
    // round, 10 are padded to the same width.
    return shared::PadRight(code + d.substr(2, 6) + (withRound ? round : ""), 16);
}

// Returns "" when the run is complete, otherwise the text to show. Standard exceptions are turned
// into that text and do not reach the caller.
std::string NFLtran::DoContra() {
    shared::Core& c = s_.core;
    shared::SetWeekOf(c, s_.PeriodFrom);
    List2.Clear();
    // Declared outside the try so that the catch can still read the object's errors. If it could
    // not be created the pointer is null, which ComponentErrorReport accepts.
    std::unique_ptr<automation::Component> obj;
    try {
        obj = automation::CreateObject(kNflContraObject);
        shared::SelectTagOn(c, kNflSalesSlot, kNflSalesTag);
        xb::Table* db = c.DbHandle[kNflCustSlot];
        if (!db) throw std::runtime_error("customer is not open");
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kNflCustSlot);
            const std::string code = FieldAt(rec, cu::CODE);
            Label1[11].setCaption(FieldAt(rec, cu::NAME));
            DoEvents();
            if (!ContraEligible(rec)) continue;
            if (Check3[1].Value() == forms::vbChecked) {
                bool chosen = false;
                // An entry counts when it is selected and begins with the code; a match further
                // along the text does not.
                for (int i = 0; i < List1.ListCount() && !chosen; ++i)
                    chosen = List1.Selected(i) && List1.List(i).rfind(code, 0) == 0;
                if (!chosen) continue;
            }
            std::string number = ContraNumber(code);
            if (number.empty()) continue;
            List2.AddItem(code + " " + FieldAt(rec, cu::NAME));
            std::shared_ptr<automation::Voucher> voucher;
            bool stop = false;
            ContraLines(code + c.TransWeek, "",
                        [&](long product, double units, const std::string& round) {
                            if (stop) return;
                            // The reference takes the round of the first line for the docket
                            // search, and the later lines of the customer join the same voucher.
                            if (!voucher) {
                                std::string ref = ContraReference(code, round, false);
                                std::string date = s_.PeriodFrom;
                                voucher = obj->addVoucher(number, ref, date);
                                if (obj->errorscount() != 0) {
                                    stop = true;
                                    return;
                                }
                            }
                            // Product 4711 becomes 004711 and nine blanks, fifteen characters in
                            // all.
                            voucher->AddDetail(
                                shared::IntZeroPad(std::to_string(product), 6) +
                                    std::string(9, ' '),
                                shared::FormatMoney(units, 10));
                            stop = obj->errorscount() != 0;
                        });
            // The reads after the failing call are passed over; the run ends with this customer.
            if (stop || obj->errorscount() != 0) return ComponentErrorReport("", "", obj.get());
        }
        // The file is made once, after the last customer. The date is stored after that call
        // returns, so a run ended earlier by an error keeps the previous one.
        obj->createfile(Check3[0].Value() == forms::vbChecked);
        WriteTransferDate(s_, kNflDates, 2, s_.PeriodFrom);
    } catch (const std::exception& e) {
        return ComponentErrorReport("", e.what(), obj.get());
    }
    Label1[5].setCaption(Text1[0].Text());
    return "";
}

// Writes one FHD1 record, then for each voucher an HCT head, its DCT lines and a TCT total, and
// last an FTRL record with the voucher count. Failures inside the try are gathered in one text, so
// a single place below undoes the run.
void NFLtran::DoContraKV() {
    shared::Core& c = s_.core;
    if (!cfg_) return;
    shared::SetWeekOf(c, s_.PeriodFrom);
    List2.Clear();
    const os::DateTime now = c.Clock.now();
    const auto two = [](int v) { return shared::IntZeroPad(std::to_string(v), 2); };
    const std::string hhmmss = two(now.hour) + two(now.minute) + two(now.second);

    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) return;
    std::string path;
    std::unique_ptr<shared::RunFile> file;
    std::string failure;
    int vouchers = 0;
    try {
        // Row 0 of the list stands for all rounds and rows 1 to 99 for the rounds themselves, so
        // 100 rows must exist before they are read.
        if (List3[1].ListCount() < 100) throw std::runtime_error("the Round(s) list is empty");
        std::array<bool, 100> sel{};
        // The selection is copied because DoEvents lets the form react during the walk; later
        // clicks in this list do not change the rounds of a run under way.
        for (int r = 0; r < 100; ++r) sel[static_cast<std::size_t>(r)] = List3[1].Selected(r);
        const bool allRounds = sel[0];
        const auto roundChosen = [&sel](const std::string& round) {
            const int r = static_cast<int>(shared::NumVal(round));
            // The range test protects the array index and keeps a blank or zero round from
            // matching row 0, which is no round.
            return r >= 1 && r <= 99 && sel[static_cast<std::size_t>(r)];
        };
        const bool orderNo = Check1[6].Value() == forms::vbChecked && orderNoLink_;
        const bool separate = Check1[7].Value() == forms::vbChecked;
        const bool roundSpecific = Check1[5].Value() == forms::vbChecked;
        // Separate rounds need the other tag, since ContraLines then searches with the round in
        // its key and stops at the next truck.
        shared::SelectTagOn(c, kNflSalesSlot, separate ? kNflSalesTcodeTag : kNflSalesTag);
        const int k = ChosenContra();
        // With no single account chosen, the customers of all accounts go into one file under the
        // EDI code of account 1.
        const std::string edi = ContraEdi(k == 0 ? 1 : k);
        // Called with 0 the number is only read; the call with 1 follows after the trailer, so a
        // run without vouchers does not use it up.
        const std::string seq = NextNumber(s_, shared::kSuppInvNum, 0);
        path = cfg_->OutboxDir + edi + "." + seq;
        file = std::make_unique<shared::RunFile>(c.DataDir, os::resolve(path));
        if (!file->Open()) throw std::runtime_error(path + " cannot be made");
        Label1[17].setCaption(path);
        const auto put = [&file, &path](const std::string& line) {
            // A failed write throws, so it ends the walk from inside the nested callbacks and
            // leads to the undo below.
            if (!file->Write(line + "\r\n")) throw std::runtime_error(path + " cannot be written");
        };
        put("FHD1CTRA01" + shared::PadRight(edi, 8) + seq + s_.Today + hhmmss +
            (Check3[0].Value() == forms::vbChecked ? "1" : "0") +
            (Check2.Value() == forms::vbChecked ? "1" : "0"));
        const std::string& prefix = cfg_->RecPrefix;

        xb::Table* db = c.DbHandle[kNflCustSlot];
        if (!db) throw std::runtime_error("customer is not open");
        for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string rec = shared::ReadRecord(c, kNflCustSlot);
            const std::string code = FieldAt(rec, cu::CODE);
            Label1[11].setCaption(FieldAt(rec, cu::NAME));
            DoEvents();
            if (!ContraEligible(rec)) continue;
            // There are two ways to choose customers. With the box checked List1 decides; without
            // it the customer's own round for that day does, unless all rounds are wanted or the
            // rounds are tested line by line.
            if (Check3[1].Value() == forms::vbChecked) {
                bool listed = false;
                for (int i = 0; i < List1.ListCount() && !listed; ++i)
                    listed = List1.Selected(i) && List1.List(i).rfind(code, 0) == 0;
                // Option2[0] sets the sense of the list: when on, only the selected customers are
                // taken; when off, only those not selected.
                if (listed != Option2[0].Value()) continue;
            } else if (!allRounds && !roundSpecific &&
                       !roundChosen(FieldAt(rec, cu::ROUNDNO(c.DayNo)))) {
                continue;
            }
            const std::string number = ContraNumber(code);
            if (number.empty()) continue;
            // Each call makes at most one voucher, with its own line count and total. An empty
            // round puts all of the customer's trucks together.
            const auto pass = [&](const std::string& round) {
                int lines = 0;
                double total = 0;
                ContraLines(code + c.TransWeek + round, round,
                            [&](long product, double units, const std::string& truck) {
                                // Tested before the head is written, so a customer with no line on
                                // a chosen round gets no voucher.
                                if (roundSpecific && !allRounds && !roundChosen(truck)) return;
                                if (lines == 0) {
                                    List2.AddItem(code + " " + FieldAt(rec, cu::NAME));
                                    ++vouchers;
                                    std::string head = prefix + "HCT" + number +
                                                       ContraReference(code, truck, true) +
                                                       s_.PeriodFrom;
                                    if (orderNo) {
                                        namespace on = shared::schema::ordernum;
                                        // Sixteen blanks fill the place when the table is not open
                                        // or has no row for this customer, date and truck.
                                        std::string ordNo(16, ' ');
                                        if (c.DbHandle[kNflOrdNumSlot] &&
                                            shared::SeekRecord(c, code + s_.PeriodFrom + truck,
                                                               kNflOrdNumSlot,
                                                               shared::EmptyKey::Seek) == 0)
                                            ordNo = FieldAt(c.RecStr, on::ORDERNO);
                                        head += ordNo;
                                    }
                                    put(head);
                                }
                                put(prefix + "DCT" + shared::PadRight(std::to_string(product), 6) +
                                    std::string(9, ' ') + "+" + NfmtZ(units, 10));
                                ++lines;
                                total += units;
                            });
                if (lines > 0) {
                    // The count takes three digits: 12 lines are padded to 000000012 and the last
                    // three, 012, are written.
                    const std::string count = shared::IntZeroPad(std::to_string(lines), 9);
                    put(prefix + "TCT" + count.substr(count.size() - 3) + "+" + NfmtZ(total, 12));
                }
            };
            // Each round has its own search; one without lines writes nothing.
            if (separate)
                for (int r = 1; r <= 99; ++r) pass(shared::PadLeft(std::to_string(r), 2));
            else
                pass("");
        }
        if (vouchers > 0) {
            put("FTRL" + shared::IntZeroPad(std::to_string(vouchers), 5));
            NextNumber(s_, shared::kSuppInvNum, 1);
            WriteTransferDate(s_, kNflDates, 2, s_.PeriodFrom);
            file->Note();
        }
    } catch (const std::exception& e) {
        failure = std::string("The contra file could not be made: ") + e.what();
    }
    // Puts the usual tag back after success and failure alike, as separate rounds may have changed
    // it.
    shared::SelectTagOn(c, kNflSalesSlot, kNflSalesTag);
    // A run that made no complete file leaves no file behind, and what it wrote is put back.
    if (!failure.empty() || vouchers == 0) {
        // The undo comes before the message, so nothing of the run is left while the box waits for
        // an answer.
        file.reset();
        lock.Rollback();
        MsgBox(failure.empty() ? "No records to process!" : failure);
        return;
    }
    // The save put back leaves no file of it to be sent.
    if (!shared::CommitSave(lock, *this, *file)) return;
    // The list shows the name without its folder; a path without a slash is shown whole.
    const auto slash = path.find_last_of("\\/");
    List3[0].AddItem(slash == std::string::npos ? path : path.substr(slash + 1));
    Label1[5].setCaption(Text1[0].Text());
}

}  // namespace pellmar
