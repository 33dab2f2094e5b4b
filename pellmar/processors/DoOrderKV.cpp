// The National Foods order file of the program's own layout (DoOrderKV): one day's orders of a
// supplier, one round or every round as separate orders, into the outbox folder under the EDI
// code and a sequence number from number.dat record 5, and the order-line rules the order
// writers share. The counter is read and stored under the update lock, so two PCs never write
// one name; a run that makes no complete file leaves no file, counter or date behind.
#include <memory>
#include <stdexcept>

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/TransferDates.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/RunFile.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using shared::FieldAt;
namespace od = shared::schema::order;
namespace pr = shared::schema::product;

// Zeros are put in front and the last width characters kept: "12.50" in width 10 becomes
// "0000012.50". A text longer than width loses its leftmost characters.
std::string NfmtZ(double value, int width) {
    const std::string text = shared::Trim(shared::FormatMoney(value, width));
    const std::string filled = std::string(static_cast<std::size_t>(width), '0') + text;
    return filled.substr(filled.size() - static_cast<std::size_t>(width));
}

// The supplier's product number with any fraction cut off. WriteRoundKV takes 0 as no number and
// leaves the line out.
long SuppProductNumber(std::string_view prodRec) {
    return static_cast<long>(shared::NumVal(FieldAt(prodRec, pr::SUPPNUM)));
}

// The factor is 1 unless the description starts with ">". Then the number from GetBarCodeNo
// counts, and only when that is 0 the product's own UNITSCRATE. The callers pass a view of their
// own copy of the record, which stays valid through the lookup.
double CrateFactor(State& s, std::string_view prodRec) {
    if (FieldAt(prodRec, pr::DESCRIPTN).substr(0, 1) != ">") return 1;
    const int crate = GetBarCodeNo(s, FieldAt(prodRec, pr::CODE));
    return crate != 0 ? crate : shared::NumVal(FieldAt(prodRec, pr::UNITSCRATE));
}

// An order quantity of 3 with a crate factor of 12 gives 36 units; with a factor of 1 it stays 3.
double OrderLineUnits(State& s, std::string_view orderRec, std::string_view prodRec) {
    return shared::NumVal(FieldAt(orderRec, od::ORDERQTY)) * CrateFactor(s, prodRec);
}

// Goes from the order's key to its fee record and from there to the creditor for the contract
// number. No value comes back when either record is missing or the contract number is 1 or less,
// and the caller then writes the ordinary header.
std::optional<FeeForService> FeeForServiceOf(State& s, std::string_view key) {
    namespace ff = shared::schema::orderffs;
    namespace cr = shared::schema::creditor;
    shared::Core& c = s.core;
    if (shared::SeekRecord(c, key, kNflFfsSlot, shared::EmptyKey::Seek) != 0) return std::nullopt;
    FeeForService ffs;
    // Both fields are taken out before the next seek, which replaces c.RecStr with the creditor's
    // record.
    ffs.CustOrderNo = FieldAt(c.RecStr, ff::CUSTORDNO);
    const std::string cust = FieldAt(c.RecStr, ff::FFSCUST);
    if (shared::SeekRecord(c, cust, kNflCrSlot, shared::EmptyKey::Seek) != 0) return std::nullopt;
    // Blanks inside the number are dropped as well, so "12 345" becomes "12345".
    for (char ch : FieldAt(c.RecStr, cr::SUPPCONTNO))
        if (ch != ' ') ffs.SuppContractNo += ch;
    if (shared::NumVal(ffs.SuppContractNo) <= 1) return std::nullopt;
    return ffs;
}

// The file being written, its counts and what its order headers repeat.
class OrderFileKV {
  public:
    // Holds only a reference, so the RunFile must outlive this object. A file that cannot be
    // opened throws, which DoOrderKV turns into its failure message.
    explicit OrderFileKV(shared::RunFile& file) : file_(file) {
        if (!file_.Open()) throw std::runtime_error(file_.Path() + " cannot be made");
    }
    // A failed write throws, so no caller has to test for a line that is missing from the file.
    void Put(const std::string& line) {
        if (!file_.Write(line + "\r\n"))
            throw std::runtime_error(file_.Path() + " cannot be written");
    }

    std::string edi, prefix, ymd, ddmmyy;
    // Runs over the whole file for the closing record, while details and total belong to one round
    // and are set back by DoOrderKV.
    int headers = 0;
    int details = 0;
    double total = 0;

  private:
    shared::RunFile& file_;
};

namespace {

// A failed engine call ends the run with the table named.
void Checked(int rc, const char* what) {
    if (rc < 0)
        throw std::runtime_error(std::string(what) + " (status " + std::to_string(rc) + ")");
}

}  // namespace

// Returns whether a header was written. The caller must have set the date, codes and prefix in
// out, and details and total must be zero on entry because the round's trailer is made from them.
bool NFLtran::WriteRoundKV(OrderFileKV& out, const std::string& supplier,
                           const std::string& round) {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[kNflOrderSlot];
    if (!db) throw std::runtime_error("order is not open");
    // Turned on by the first line whose product has a supplier number, so a round with none of
    // those writes neither header nor trailer.
    bool opened = false;
    const std::string key = supplier + round + out.ymd;
    int rc = shared::SeekRecord(c, key, kNflOrderSlot, shared::EmptyKey::Seek);
    Checked(rc, "order");
    while (rc == 0 && !xb::d4eof(db)) {
        const std::string line = shared::ReadRecord(c, kNflOrderSlot);
        // Lines of one supplier, round and date are adjacent on this tag, so the first that
        // differs ends the round.
        if (FieldAt(line, od::CODE) != supplier || FieldAt(line, od::DATE) != out.ymd ||
            FieldAt(line, od::TRUCK) != round)
            break;
        Checked(shared::SeekRecord(c, FieldAt(line, od::PRODCODE), kNflProdSlot,
                                   shared::EmptyKey::Seek),
                "product");
        // A copy, because the lookups below refill c.RecStr.
        const std::string prod = c.RecStr;
        const long number = SuppProductNumber(prod);
        if (number != 0) {
            if (!opened) {
                opened = true;
                ++out.headers;
                const std::string id = FieldAt(line, od::ORDERID);
                // The date goes in after the fourth character of the id: "ABCD123" on 7 March 2024
                // gives "ABCD07-03-24 123". Anything past 16 characters is cut.
                const std::string ref =
                    (id.substr(0, 4) + out.ddmmyy + " " + id.substr(4)).substr(0, 16);
                const std::string time = FieldAt(line, od::ORDERTIME);
                std::optional<FeeForService> ffs;
                // The fee record is sought by the same supplier, round and date key as the order.
                if (orderFfs_) ffs = FeeForServiceOf(s_, key);
                // With a fee for service the contract number stands where the EDI code would, and
                // the customer's order number with 34 blanks replaces the 50 blanks.
                if (ffs)
                    out.Put("VHOR" + shared::PadLeft(ffs->SuppContractNo, 8) + ref + out.ymd +
                            time + ffs->CustOrderNo + std::string(34, ' '));
                else
                    out.Put("VHOR" + shared::PadLeft(out.edi, 8) + ref + out.ymd + time +
                            std::string(50, ' '));
            }
            const double units = OrderLineUnits(s_, line, prod);
            Label1[11].setCaption(FieldAt(prod, pr::DESCRIPTN));
            DoEvents();
            s_.ProdRec = std::to_string(number);
            out.Put(out.prefix + "DOR" + shared::PadRight(s_.ProdRec, 6) + std::string(9, ' ') +
                    "+" + NfmtZ(units, 10));
            ++out.details;
            out.total += units;
        }
        // The fee lookup leaves another table's record in c.RecStr, so the product's is put back
        // before going on.
        c.RecStr = prod;
        rc = xb::d4skip(db, 1);
        Checked(rc, "order");
    }
    // The trailer closes the round with its line count in three digits, 2 as "002", and the sum of
    // its units.
    if (opened)
        out.Put(out.prefix + "TOR" + shared::IntZeroPad(std::to_string(out.details), 3) + "+" +
                NfmtZ(out.total, 12));
    return opened;
}

// Shows its own messages and returns nothing, so RunWriter has no text to pass on. Without the
// settings that Form_Load reads it does nothing.
void NFLtran::DoOrderKV() {
    shared::Core& c = s_.core;
    if (!cfg_) return;
    Text1[1].setText(shared::IntPadLeft(Text1[1].Text(), 2));
    const std::string supplier = SupplierCode();
    const int contra = ChosenContra();
    const std::string edi = contra == 0 ? "" : ContraEdi(contra);
    const std::string ymd = shared::DmyToYmd(Text1[0].Text());
    const os::DateTime now = c.Clock.now();
    // Two digits each, so 9:05:07 becomes "090507".
    const auto two = [](int v) { return shared::IntZeroPad(std::to_string(v), 2); };
    const std::string hhmmss = two(now.hour) + two(now.minute) + two(now.second);
    s_.CustRec = supplier;

    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) return;
    // Path and file are declared outside the try because the failure branch, the commit and the
    // list entry need them after it.
    std::string path;
    std::unique_ptr<shared::RunFile> file;
    std::string failure;
    try {
        // Called with 0 here and with 1 only once the closing record is written, so a run that
        // fails in between has not moved the counter on.
        const std::string seq = NextNumber(s_, shared::kSuppInvNum, 0);
        path = cfg_->OutboxDir + edi + "." + seq;
        file = std::make_unique<shared::RunFile>(c.DataDir, os::resolve(path));
        OrderFileKV out(*file);
        Label1[17].setCaption(path);
        out.edi = edi;
        out.prefix = cfg_->RecPrefix;
        out.ymd = ymd;
        // "20240307" becomes "07-03-24", the form the order reference carries.
        out.ddmmyy = ymd.substr(6, 2) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(2, 2);
        // The header ends in two flags, first test mode and then resend, each "1" when ticked.
        out.Put("FHD1ORDR01" + shared::PadRight(edi, 8) + seq + s_.Today + hhmmss +
                (Check3[0].Value() == forms::vbChecked ? "1" : "0") +
                (Check2.Value() == forms::vbChecked ? "1" : "0"));
        if (Option1[2].Value()) {
            for (int r = 1; r <= 99; ++r) {
                // Each round's trailer covers that round alone, so count and total start again;
                // headers keeps counting.
                out.details = 0;
                out.total = 0;
                WriteRoundKV(out, supplier, shared::PadLeft(std::to_string(r), 2));
            }
            // The results of the single rounds are not looked at; a header count of zero shows
            // that none of them had an order.
            if (out.headers == 0)
                failure = "No Orders on " + Text1[0].Text() + "!  Supplier (" + supplier + ")";
        } else if (!WriteRoundKV(out, supplier, Text1[1].Text())) {
            failure = "No Orders for the Truck specified on " + Text1[0].Text() + "!  Supplier (" +
                      supplier + ")";
        }
        if (failure.empty()) {
            // The closing record carries the number of orders in five digits, 3 as "00003".
            out.Put("FTRL" + shared::IntZeroPad(std::to_string(out.headers), 5));
            NextNumber(s_, shared::kSuppInvNum, 1);
            WriteTransferDate(s_, kNflDates, 1, ymd);
            file->Note();
        }
    } catch (const std::exception& e) {
        failure = std::string("The order file could not be made: ") + e.what();
    }
    // A run that made no complete file leaves no file behind, and what it wrote is put back.
    if (!failure.empty()) {
        // Lets go of the file, which was never noted, before the stored data is put back and the
        // message waits for the user.
        file.reset();
        lock.Rollback();
        MsgBox(failure);
        return;
    }
    // The save put back (the order number with it) leaves no file of it to be sent.
    if (!shared::CommitSave(lock, *this, *file)) return;
    // Only the name after the last slash of either kind is listed, as FillOutbox lists names
    // without the folder.
    const auto slash = path.find_last_of("\\/");
    List3[0].AddItem(slash == std::string::npos ? path : path.substr(slash + 1));
    // Reached only after the commit, so after a failure the caption that the next run's date check
    // reads is unchanged.
    Label1[4].setCaption(Text1[0].Text());
}

}  // namespace pellmar
