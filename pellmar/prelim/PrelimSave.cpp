// The save of a customer's preliminary lines ("Sa&ve", F2): the checks, the prelim records under
// the update lock, the order number, the web queue note, the audit line and the e-mailed
// confirmation; the value of the lines (GetPtot).
#include <map>
#include <string>
#include <vector>

#include "pellmar/core/Postings.h"
#include "pellmar/core/Pricing.h"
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
#include "shared/records/ListedProducts.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/reports/EmailBlock.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace cd = shared::schema::custdet;
namespace pl = shared::schema::prelim;

namespace {
// Saves the lines of List1 as prelim records under one update lock, with credit check, order
// number, mail and audit around the writes. SaveChecks must run first: it leaves the customer's
// record in s_.CustRec, which GetPtot, ConfirmAddress and EmailHead read. The 14-character key
// customer + date + round ties the rest together: ReplaceOtherKey settles a key other than
// loadedKey_ with the user before the lock, and StoredAsListed compares the stored lines once it
// is held. List lines are fixed width: product code at 0, name at 6, quantity at 33, group at 38.
constexpr int kCustSlot = 1;
constexpr int kProdSlot = 3;
constexpr int kCustDetSlot = 10;
constexpr int kPrelimSlot = 13;
constexpr int kCreditorSlot = 14;
constexpr int kOrderNumSlot = 16;
constexpr int kBarCodeSlot = 18;
constexpr int kAutoSuspSlot = 21;
constexpr int kPriceSlot = 23;
// Twelve zeros in place of customer and date mark an order number record that can be used again.
const std::string kFreeKey = "000000000000";

// Looks for the name anywhere in the device name, after upper-casing it, so "PDFmachine (copy 1)"
// counts as well.
bool HasPdfMachine(const print::Printer& p) {
    return shared::UCase(p.DeviceName()).find("PDFMACHINE") != std::string::npos;
}
// A key's date and round in the questions' words: "16-09-2024, round 1".
std::string DateAndRound(const std::string& key) {
    // Needs the full key: in "012320240916 1" positions 4 to 11 are the date and 12 to 13 the
    // round with its padding blank. A loaded key can be empty, and substr would throw on it, so
    // its length is compared before it comes here.
    return shared::YmdToDmy(key.substr(4, 8)) + ", round " + shared::Trim(key.substr(12, 2));
}
// The key a list was read for, named beside key: its customer only when that differs.
std::string ReadFor(const std::string& loadedKey, const std::string& key) {
    if (loadedKey.size() != key.size()) return "no date and round";
    return (loadedKey.substr(0, 4) != key.substr(0, 4)
                ? "customer " + loadedKey.substr(0, 4) + " on "
                : std::string()) +
           DateAndRound(loadedKey);
}
}  // namespace

// Returns the text of the refusal, or an empty string when the save may go on. The first checks
// overwrite msg instead of returning, so the last one that fails is shown: with neither customer
// nor date the user reads "No Date!". The supplier checks run when those have passed, the customer
// is on contract and CheckContractProd is "1".
std::string Prelim::SaveChecks() {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    std::string msg;
    if (shared::ToInt(Text1[1].Text()) == 0) msg = "Must have round!";
    shared::SelectTagOn(c, kCustSlot, 1);
    const bool found = shared::SeekRecord(c, Text1[2].Text(), kCustSlot) == 0;
    // Copied at once, since the product and bar code seeks below reuse c.RecStr.
    s_.CustRec = c.RecStr;
    if (!found) msg = "Must have Customer!";
    if (shared::FieldAt(s_.CustRec, cu::SUSPENDED) == "1") msg = "Customer suspended!";
    // A comparison of characters, not numbers: "8" counts as contract, "7" does not.
    const bool contract = shared::FieldAt(s_.CustRec, cu::INVPERIOD) > "7";
    if (List1.ListCount() == 0) msg = "No products!";
    if (shared::Trim(Text1[0].Text()).empty()) msg = "No Date!";
    if (!msg.empty() || !contract || cfg.Config3.CheckContractProd() != "1") return msg;

    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string& line = List1.List(i);
        // A line with a blank or zero quantity needs no supplier.
        if (shared::ToInt(line.substr(33, 3)) == 0) continue;
        const std::string code = line.substr(0, 4);
        // With suppCheck_ below 1 the product must merely have a supplier of its own: a number
        // other than 0 and 999999, or a non-blank SUPPNUM2 when extended products are on. From 1
        // up it must belong to that very supplier.
        if (suppCheck_ < 1) {
            shared::SeekRecord(c, code, kProdSlot);
            const bool bad = cfg.Config3.ExtendedProduct() != "1"
                                 ? (shared::NumVal(shared::FieldAt(c.RecStr, pr::SUPPNUM)) == 0 ||
                                    shared::NumVal(shared::FieldAt(c.RecStr, pr::SUPPNUM)) == 999999)
                                 : shared::Trim(shared::FieldAt(c.RecStr, pr::SUPPNUM2)).empty();
            if (bad) return "Product Code " + code + " has no valid Supplier code!";
        } else {
            // A missing bar code table or record counts as the wrong supplier, so the save is
            // refused.
            const bool on = c.DbHandle[kBarCodeSlot] &&
                            shared::SeekRecord(c, code, kBarCodeSlot) == 0 &&
                            shared::ToInt(shared::FieldAt(c.RecStr, 19, 4)) == suppCheck_;
            if (!on) return "Wrong Supplier for product " + code;
        }
    }
    return msg;
}

// An empty result means no detail record, or no "@" in either address; Command1_Click then sends
// nothing and adds no note.
std::string Prelim::ConfirmAddress() {
    shared::Core& c = s_.core;
    if (!c.DbHandle[kCustDetSlot] ||
        shared::SeekRecord(c, s_.CustRec.substr(1, 4), kCustDetSlot) != 0)
        return {};
    const std::string rec = c.RecStr;
    // The first address is spread over two fields. The first part is trimmed before the tail is
    // joined on, or a short one would leave blanks in the middle; the padding of the tail goes
    // with the last Trim.
    std::string address = shared::Trim(shared::FieldAt(rec, cd::EMAIL1)) +
                          shared::FieldAt(rec, cd::EMAIL1TAIL);
    if (address.find('@') == std::string::npos) address.clear();
    if (address.empty()) {
        address = shared::Trim(shared::FieldAt(rec, cd::EMAIL2));
        if (address.find('@') == std::string::npos) address.clear();
    }
    return shared::Trim(address);
}

// Fills expected with what is stored under the new key even when no question is needed, because
// the caller passes it to StoredAsListed under the lock. True means nothing shown would be lost,
// or the user agreed. Stored products outside the list are not named, as the save does not write
// them.
bool Prelim::ReplaceOtherKey(const std::string& key, std::map<std::string, std::string>& expected) {
    expected = StoredFor(key);
    const auto qtyOf = [](const std::map<std::string, std::string>& m, const std::string& prod) {
        const auto it = m.find(prod);
        return it == m.end() ? 0L : shared::ToInt(shared::FieldAt(it->second, pl::PRELIMQTY));
    };
    // What the save would write over that the list did not show: a listed product's line of
    // another quantity than the one read, and another order number than the one read.
    std::string named;
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string& line = List1.List(i);
        const std::string prod = line.substr(0, 4);
        if (!expected.contains(prod)) continue;
        // A product missing from loaded_ counts as 0. If the list was read with 5 and the new key
        // holds 8, the line is named with 8; if it holds 5 too, it is passed over.
        const long stored = qtyOf(expected, prod);
        if (stored == qtyOf(loaded_, prod)) continue;
        named += (named.empty() ? "" : ", ") + prod + " " + shared::RTrim(line.substr(6, 25)) +
                 " " + std::to_string(stored);
    }
    const auto orderNoOf = [](const std::map<std::string, std::string>& m) {
        const auto it = m.find(kOrderNoEntry);
        return it == m.end() ? std::string() : shared::Trim(shared::FieldAt(it->second, 2, 16));
    };
    const std::string orderNo = orderNoOf(expected);
    // With an empty order number box no order record is written, so a stored number is at stake
    // just when the box has text.
    if (!shared::Trim(Text1[7].Text()).empty() && !orderNo.empty() && orderNo != orderNoOf(loaded_))
        named += (named.empty() ? "" : ", ") + std::string("order number ") + orderNo;
    if (named.empty()) return true;
    return shared::AskReplaceStored(*this,
                                    "customer " + key.substr(0, 4) + " on " + DateAndRound(key),
                                    named, ReadFor(loadedKey_, key));
}

// True means the typed lines stay: the user would not drop them, or KeyMessage objected to what
// was entered. An unchanged list, an empty code or "0000" gives false without a question.
bool Prelim::KeepTypedLines() {
    const std::string code = Text1[2].Text();
    if (shared::ListLines(List1) == loadedLines_ || code.empty() || code == "0000") return false;
    if (const std::string msg = KeyMessage(); !msg.empty()) {
        MsgBox(msg);
        return true;
    }
    // The same key is asked about too: typing the customer again is how the clerk shows the
    // day as stored.
    const std::string key = code + shared::DmyToYmd(Text1[0].Text()) +
                            shared::PadLeft(shared::Trim(Text1[1].Text()), 2);
    const std::string typedFor =
        loadedKey_.size() == key.size()
            ? "customer " + loadedKey_.substr(0, 4) + " on " + DateAndRound(loadedKey_)
            : "no date and round";
    return !shared::AskDropTyped(*this, typedFor, "customer " + code + " on " + DateAndRound(key));
}

// Compares whole records, so a change outside the quantity counts too. An entry absent both times
// is unchanged; one that appeared or vanished in between is not.
bool Prelim::StoredAsListed(const std::string& key,
                            const std::map<std::string, std::string>& expected) {
    const std::map<std::string, std::string> now = StoredFor(key);
    const auto same = [&](const std::string& entry) {
        const auto was = expected.find(entry);
        const auto is = now.find(entry);
        if (was == expected.end() || is == now.end())
            return (was == expected.end()) == (is == now.end());
        return was->second == is->second;
    };
    for (int i = 0; i < List1.ListCount(); ++i)
        if (!same(List1.List(i).substr(0, 4))) return false;
    return shared::Trim(Text1[7].Text()).empty() || same(kOrderNoEntry);
}

// The order of the steps matters. The checks and the replace question come before the lock, so
// other PCs do not wait on an open question; the comparison, the credit check and the writes run
// under it; the notes collected on the way are shown after the commit.
void Prelim::Command1_Click() {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    std::string msg = SaveChecks();
    const std::string code = Text1[2].Text();
    if (!msg.empty()) {
        setMousePointer(forms::vbDefault);
        MsgBox(msg);
        return;
    }
    const std::string ymd = shared::DmyToYmd(shared::Trim(Text1[0].Text()));
    const std::string round = shared::PadLeft(shared::Trim(Text1[1].Text()), 2);
    // A list read for another date or round goes over the lines stored under this one only when
    // the user says so; what was stored then is what the save must find under the lock.
    std::map<std::string, std::string> expected = loaded_;
    // For the key the list was read for there is nothing to ask, and expected stays at what was
    // read then.
    if (code + ymd + round != loadedKey_ && !ReplaceOtherKey(code + ymd + round, expected)) return;
    setMousePointer(forms::vbHourglass);
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) {
        setMousePointer(forms::vbDefault);
        return;
    }
    // Another PC (or a run) changed a line this list shows, or the order number, after the list
    // was read: nothing is written over it; the customer's lines are read again.
    if (!StoredAsListed(code + ymd + round, expected)) {
        // Released before the message, so the lock is not held while the box is open.
        lock.Release();
        setMousePointer(forms::vbDefault);
        MsgBox(shared::ChangedMeanwhileText("the preliminary sales of customer " + code + " for " +
                                            shared::YmdToDmy(ymd) + ", round " +
                                            shared::Trim(round)));
        GetPrelimInfo();
        return;
    }
    // A product removed or given another code since its line was typed is not written.
    if (const std::string gone = shared::ListedProductMissing(c, kProdSlot, List1, 33);
        !gone.empty()) {
        lock.Release();
        setMousePointer(forms::vbDefault);
        MsgBox(gone);
        return;
    }
    // The credit-limit refusal writes its autosusp record: under the lock like every write.
    if (cfg.Config3.StopOverLimit() == "1" && c.DbHandle[kCreditorSlot] &&
        shared::SeekRecord(c, code, kCreditorSlot) == 0) {
        // A copy, because the lookups that follow may put another record in c.RecStr.
        const std::string creditRec = c.RecStr;
        const double total = GetPtot();
        try {
            if (ChkCreditLimit(s_, creditRec, total, kAutoSuspSlot) == 1)
                msg = "This will exceed customer credit limit! Transaction cancelled!";
        } catch (const shared::WriteFailed& f) {
            shared::SaveFailed(lock, *this, f);
            return;
        }
        if (!msg.empty()) {
            lock.Release();
            setMousePointer(forms::vbDefault);
            MsgBox(msg);
            return;
        }
    }
    std::vector<std::string> notes;
    try {
        for (int i = 0; i < List1.ListCount(); ++i) {
            const std::string& line = List1.List(i);
            // Lines with a zero or blank quantity are written as well, so setting a line to 0
            // replaces the quantity stored before.
            std::string rec = PrelimRecord(code, ymd, round, line.substr(38, 4), line.substr(0, 4),
                                           line.substr(33, 3));
            // Passing kProdSlot lets an existing record whose product has changed group give way
            // to one under the new group.
            WritePrelim(c, kPrelimSlot, rec, kProdSlot);
        }
        const std::string orderNo = shared::Trim(Text1[7].Text());
        if (!orderNo.empty() && c.DbHandle[kOrderNumSlot]) {
            // Blank flag in column 1, order number in 2 to 17, customer in 18 to 21, round in 22
            // to 23, date in 24 to 31. Here the round stands before the date, while the key sought
            // below has the date first.
            const std::string rec =
                " " + shared::PadRight(orderNo, 16) + code + round + ymd + std::string(33, ' ');
            // 0 appends. The order record of this customer, date and round is tried first and a
            // free one second, so saving again replaces the number instead of adding another
            // record.
            long recNo = 0;
            xb::Table* t = c.DbHandle[kOrderNumSlot];
            if (shared::SeekForWrite(c, code + ymd + round, kOrderNumSlot) == 0)
                recNo = xb::d4recNoLow(t);
            else if (shared::SeekForWrite(c, kFreeKey, kOrderNumSlot) == 0)
                recNo = xb::d4recNoLow(t);
            c.RecStr = rec;
            shared::StoreRecord(c, kOrderNumSlot, static_cast<std::int32_t>(recNo));
        }
        // Queued for customers whose creditor record has 1 in column 243. It stands inside the
        // try, so a failure here ends the save just as a failed line does.
        if (c.DbHandle[kCreditorSlot] && shared::SeekRecord(c, code, kCreditorSlot) == 0 &&
            shared::ToInt(shared::FieldAt(c.RecStr, 243, 1)) == 1)
            QueueWebChange(s_, 4, code, ymd);
    } catch (const shared::WriteFailed& f) {
        shared::SaveFailed(lock, *this, f);
        return;
    }

    if (Check2[12].Value() == forms::vbChecked) {
        const std::string address = ConfirmAddress();
        // A bad address or a missing PDF printer becomes a note for later and does not stop the
        // save.
        if (!address.empty()) {
            if (!shared::SingleEmailAddress(address)) {
                notes.push_back("No confirmation was sent to customer " + code +
                                ": its e-mail address is not a single address.");
            } else if (!PdfPrinterInstalled()) {
                notes.push_back("PDFmachine must be available!");
            } else {
                List4.Clear();
                for (int i = 0; i < List1.ListCount(); ++i) {
                    const std::string& line = List1.List(i);
                    // EmailHead cuts this text apart by position: quantity at 10, name at 14. A
                    // change of layout here has to be made there too.
                    List4.AddItem(line.substr(38, 4) + " " + line.substr(0, 4) + " " +
                                  line.substr(33, 3) + " " + line.substr(6, 25));
                }
                EmailHead(ymd, address);
                for (const std::string& e : s_.Printers.Current().TakeErrors()) notes.push_back(e);
            }
        }
    }
    // When the commit fails the list and the loaded state stay as they are, and no audit line is
    // written.
    if (!shared::CommitSave(lock, *this)) return;
    // Audit lines are appended, never put back: written once the save stands.
    shared::WriteAudit(c.DataDir, s_.Today, s_.UserName, c.Clock, shared::AuditPrelim(code, ymd));
    setMousePointer(forms::vbDefault);
    for (const std::string& n : notes) MsgBox(n);
    MsgBox("Saved OK!");
    List1.Clear();
    // With these empty, a new list typed without a read matches no key, so ReplaceOtherKey asks
    // before stored quantities are replaced.
    loadedKey_.clear();
    loaded_.clear();
    loadedLines_.clear();
    s_.ListState = -1;
    s_.SearchState = 3;
    // Boxes 0 and 1 keep the date and round for the next customer.
    for (int i : {2, 3, 5, 6, 7}) Text1[i].setText("");
    s_.SearchState = 0;
    // The code box is empty: what the form shows of the customer saved goes with it.
    ShowNoCustomer();
    if (s_.cfg.Config1.CodeSearchFirst() == "1")
        Text1[2].SetFocus();
    else
        Text1[3].SetFocus();
}

// The value of the listed lines for the credit check. CalcSaleLine is given just the quantity;
// customer, discount and price reach it through s_, so the three calls before it must be repeated
// for each product.
double Prelim::GetPtot() {
    shared::Core& c = s_.core;
    const std::string ymd = shared::DmyToYmd(shared::Trim(Text1[0].Text()));
    shared::SetWeekOf(c, ymd);
    double total = 0;
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string& line = List1.List(i);
        const long q = shared::ToInt(line.substr(33, 3));
        if (q == 0) continue;
        const std::string prod = line.substr(0, 4);
        LoadPricing(s_, s_.CustRec, kCustomerRec);
        GetDiscount(s_, kPrelimDiscount, prod);
        GetPrice2(s_, prod, ymd, kPriceSlot);
        const std::string amounts = CalcSaleLine(s_, q);
        // The amounts at columns 1 and 17 are added and the one at 9 is taken off: 100, 10 and 18
        // give 108.
        total += shared::FieldVal(amounts, 1) - shared::FieldVal(amounts, 9) +
                 shared::FieldVal(amounts, 17);
    }
    return total;
}

bool Prelim::PdfPrinterInstalled() const {
    for (int i = 0; i < s_.Printers.Count(); ++i)
        if (HasPdfMachine(s_.Printers.At(i))) return true;
    return false;
}

// Expects List4 to be filled, the address checked and a PDF printer installed; with none found the
// order would go to whichever printer is current. The printer chosen stays current, and the caller
// collects its errors there.
void Prelim::EmailHead(const std::string& ymd, const std::string& address) {
    print::Printers& printers = s_.Printers;
    if (!HasPdfMachine(printers.Current()))
        for (int i = 0; i < printers.Count(); ++i)
            if (HasPdfMachine(printers.At(i))) {
                printers.SetCurrent(i);
                break;
            }
    print::Printer& p = printers.Current();
    const std::string crlf = "\r\n";
    const std::string firm = shared::Trim(s_.FirmName);
    const std::string mailFirm = shared::CleanEmailValue(firm);
    const std::string day = xb::date4cdow(ymd.c_str());
    const std::string dmy = shared::YmdToDmy(ymd);
    const std::string cust = s_.CustRec.substr(1, 4);
    // PDFmachine takes the text between "#_" and "_#" as commands for the mail; the body runs over
    // several lines to its own closing mark. Customer 0123 on 20240916 gets the attachment
    // "Order012320240916.pdf".
    p.PrintCommandBlock("#_ email " + address + " _#" + crlf + "#_ emailsubject Order for " + day +
                        " " + dmy + " _#" + crlf + "#_ emailAttachmentName Order" + cust + ymd +
                        ".pdf _#" + crlf + "#_ emailbody Please find your order attached. " + crlf +
                        "If there are any problems with this order then please contact " +
                        mailFirm + "." + crlf + crlf + "Thank you " + mailFirm + " _#" + crlf);
    p.NewPage();
    p.SetFontSize(13);
    p.SetFontName("Courier");
    p.SetFontBold(true);
    p.Print("");
    p.Print("   " + shared::ReportText(firm) + "      Telephone: " +
            shared::ReportText(shared::Trim(s_.cfg.Config1.FirmPhone())) + ".");
    p.SetFontSize(10);
    p.SetFontBold(false);
    p.Print("");
    p.Print("  Order for " + shared::ReportText(shared::FieldAt(s_.CustRec, cu::NAME)) + " for " +
            day + " " + dmy + ".");
    p.Print("");
    p.SetFontBold(true);
    p.Print("   Qty   Product");
    p.SetFontBold(false);
    for (int i = 0; i < List4.ListCount(); ++i) {
        const std::string& item = List4.List(i);
        // Lines without a positive quantity are saved but left off the customer's copy.
        if (shared::ToInt(item.substr(10, 3)) <= 0) continue;
        p.Print("   " + item.substr(10, 3) + "   " + shared::ReportText(item.substr(14)));
    }
    p.EndDoc();
    lastAddress_ = address;
    // The box holds seconds, so 2 waits 2000 ms; 0 or less does not wait.
    const double secs = shared::NumVal(Text1[11].Text());
    if (secs > 0) s_.Sleep(static_cast<int>(secs * 1000));
}

}  // namespace pellmar
