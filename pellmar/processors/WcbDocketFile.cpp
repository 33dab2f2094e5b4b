// The WCB delivery-docket file (DoContra): for the processed date and the chosen contra account,
// one docket per contract customer with the day's products under their WCB product codes, as an
// XML file "CONORD_" + date + time + ".XML" in the outbox folder. The transmission number
// (number.dat record 12) is read and stored under the update lock, so two PCs never send one
// number; a run that makes no complete file leaves no file, number or date behind.
#include <stdexcept>

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/processors/ContraAccounts.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/TransferDates.h"
#include "pellmar/processors/WCBtran.h"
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
#include "shared/text/XmlWriter.h"

namespace pellmar {

using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;

namespace {

// Pads to two places, so hour 9 becomes "09"; the file name and the time attribute depend on this
// fixed width.
std::string Two(int v) {
    return shared::IntZeroPad(std::to_string(v), 2);
}

// A failed engine call ends the run with the table named.
void Checked(int rc, const char* what) {
    // Negative codes throw. Zero and positive ones, such as a key not found or the end of a table,
    // go back to the caller, which tests them itself.
    if (rc < 0)
        throw std::runtime_error(std::string(what) + " (status " + std::to_string(rc) + ")");
}

// The codes of a comma-separated list, blanks around each removed.
bool Listed(const std::string& list, const std::string& code) {
    std::size_t at = 0;
    // The bound is <= because at may stand on the end of the list, where substr still gives an
    // empty piece. "0011, 0012" yields "0011" and " 0012", trimmed; then at is 11, past the size
    // of 10, and the loop ends.
    while (at <= list.size()) {
        std::size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        const std::string item = shared::Trim(list.substr(at, end - at));
        // Empty pieces are passed over, so a blank list or a doubled comma matches no customer.
        if (!item.empty() && item == code) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

bool WCBtran::TakesPart(const std::string& rec) const {
    const std::string code = FieldAt(rec, cu::CODE);
    // A comparison of text: "8" and "9" pass, while a blank period and "0" to "7" keep the
    // customer out.
    if (FieldAt(rec, cu::INVPERIOD) <= "7") return false;
    if (cfg_ && Listed(cfg_->WcbExcludedCustomers, code)) return false;
    const int n = ChosenContra();
    if (n != 0) {
        const int acct = static_cast<int>(shared::ToInt(FieldAt(rec, cu::CONTRAACCT)));
        // A digit that reads as 0 counts as account 1: with account 1 chosen, customers of 0 and 1
        // pass; with account 2, those of 2.
        if ((acct == 0 ? 1 : acct) != n) return false;
    }
    if (Check3[1].Value() == forms::vbChecked) {
        // The entry is found by its first four characters, the code. Include returns its
        // selection, Exclude the opposite; a customer without an entry in List1 is left out in
        // both modes.
        for (int i = 0; i < List1.ListCount(); ++i) {
            if (List1.List(i).substr(0, 4) != code) continue;
            return Option2[0].Value() ? List1.Selected(i) : !List1.Selected(i);
        }
        return false;
    }
    return true;
}

// Builds the XML text in memory and writes it in one go. The order matters: lock, open the file,
// read the number, write, store date and number, commit. PeriodFrom must hold the date as
// yyyymmdd, since its parts are cut out by position.
void WCBtran::DoContra() {
    shared::Core& c = s_.core;
    xb::Table* sales = c.DbHandle[kNflSalesSlot];
    xb::Table* custs = c.DbHandle[kNflCustSlot];
    if (sales) xb::d4tagSelect(sales, c.TagHandle[kNflSalesTag]);
    const std::string ymd = s_.PeriodFrom;
    const int n = ChosenContra();
    // With no account chosen the header carries the EDI code of account 1, while TakesPart then
    // does not filter by account.
    const std::string edi = ContraEdi(s_, n == 0 ? 1 : n);
    const os::DateTime now = c.Clock.now();
    // The clock is read once, so the name and the time attribute agree: 20240318 at 10:15:00 gives
    // CONORD_20240318101500.XML.
    const std::string name =
        "CONORD_" + ymd + Two(now.hour) + Two(now.minute) + Two(now.second) + ".XML";
    // Nothing is put between folder and name, so OutboxDir has to end in its separator.
    const std::string path = (cfg_ ? cfg_->OutboxDir : std::string()) + name;

    shared::UpdateLock lock = shared::LockForSave(c.DataDir, *this);
    if (!lock) return;
    shared::RunFile file(c.DataDir, os::resolve(path));
    if (!file.Open()) {
        lock.Rollback();
        s_.Busy = 0;
        setMousePointer(forms::vbDefault);
        MsgBox("Cannot create " + path);
        return;
    }
    std::string failure;
    std::string noGtin;
    int dockets = 0;
    try {
        // Tested inside the try so that an unopened table takes the same way out as other
        // failures, with the rollback and the reset of Busy and the pointer.
        if (!sales || !custs) throw std::runtime_error("customer or invprod is not open");
        const std::string trans = NextNumber(s_, shared::kWcbTransNo, 0);
        static const char kMonths[] = "  JanFebMarAprMayJunJulAugSepOctNovDec";
        const int month = static_cast<int>(shared::ToInt(ymd.substr(4, 2)));
        const std::string day = ymd.substr(6, 2);
        shared::XmlWriter w;
        w.Declaration("1.0", "utf-8", true);
        w.Start("del_docket_batch");
        w.Attr("type", "DEL");
        // The two leading blanks of kMonths make 3 * month - 1 the start of a name: month 3 gives
        // 8, "Mar", so 20240318 becomes 18-Mar-2024. The month must be 1 to 12.
        w.Attr("date",
               day + "-" + std::string(kMonths + 3 * month - 1, 3) + "-" + ymd.substr(0, 4));
        w.Attr("time", Two(now.hour) + ":" + Two(now.minute) + ":" + Two(now.second));
        w.Attr("vendor_id", edi);
        w.Break();
        const auto& c1 = s_.cfg.Config1;
        w.Attr("vendor_name", shared::Trim(shared::UCase(c1.FirmName())));
        w.Attr("phone", c1.FirmPhone());
        w.Break();
        w.Attr("email", cfg_ ? cfg_->WcbVendorEmail : std::string());
        w.Attr("transmission_number", trans);
        w.EndStart();
        Label1[17].setCaption(name);
        List2.Clear();
        // Has to come before the loop, which seeks by c.TransWeek and picks the day's quantity
        // column by c.DayNo.
        shared::SetWeekOf(c, ymd);
        const std::string ddmmyy = day + "/" + ymd.substr(4, 2) + "/" + ymd.substr(2, 2);
        const bool docketNos = s_.cfg.Config3.DocketNoEntry() == "1" && c.DbHandle[kNflDocketSlot];
        const bool orderNos = s_.cfg.Config1.OrderNoLink() == "1" && c.DbHandle[kNflOrdNumSlot];

        for (int rc = xb::d4top(custs); rc == 0 && !xb::d4eof(custs); rc = xb::d4skip(custs, 1)) {
            const std::string cust = shared::ReadRecord(c, kNflCustSlot);
            Label1[11].setCaption(FieldAt(cust, cu::NAME));
            DoEvents();
            if (!TakesPart(cust)) continue;
            const std::string code = FieldAt(cust, cu::CODE);
            bool first = true;
            int src =
                shared::SeekRecord(c, code + c.TransWeek, kNflSalesSlot, shared::EmptyKey::Seek);
            Checked(src, "invprod");
            while (src == 0 && !xb::d4eof(sales)) {
                const std::string line = shared::ReadRecord(c, kNflSalesSlot);
                // The lines of one customer and week lie together under the tag selected above, so
                // the first line of another ends the docket.
                if (FieldAt(line, ip::CUSTCODE) != code || FieldAt(line, ip::DATE) != c.TransWeek)
                    break;
                // The cast drops fractions: 0.5 becomes 0 and the line is left out. A negative
                // quantity passes.
                const long qty = static_cast<long>(shared::NumVal(FieldAt(line, ip::QTY(c.DayNo))));
                if (qty != 0) {
                    const std::string prodCode = FieldAt(line, ip::PRODCODE);
                    const int prc =
                        shared::SeekRecord(c, prodCode, kNflProdSlot, shared::EmptyKey::Seek);
                    Checked(prc, "product");
                    // Copied because the docketno and ordernum seeks below put their own records
                    // into c.RecStr.
                    const std::string prod = c.RecStr;
                    const std::string suppNum = shared::Trim(FieldAt(prod, pr::SUPPNUM2));
                    if (prc != 0) {
                        // A product not on file is left out.
                    } else if (suppNum.empty()) {
                        // The remaining lines of this customer are still read, so the last such
                        // product is the one reported; the customer loop stops after them.
                        noGtin = prodCode;
                    } else {
                        // The header waits for the first line that can be sent, so a customer
                        // without one gets no empty docket. Opening it closes the docket before;
                        // the last is closed after the loop.
                        if (first) {
                            first = false;
                            List2.AddItem(code + " " + FieldAt(cust, cu::NAME));
                            if (dockets++ > 0) w.End("docket_header");
                            // The round of this first line stands for the whole docket and is part
                            // of both keys below.
                            const std::string round = FieldAt(line, ip::TRUCK);
                            const std::string key = code + ymd + round;
                            std::string docket;
                            if (docketNos && shared::SeekRecord(c, key, kNflDocketSlot,
                                                                shared::EmptyKey::Seek) == 0) {
                                const std::string no =
                                    FieldAt(c.RecStr, shared::schema::docketno::DOCKET);
                                if (!shared::Trim(no).empty()) docket = no + std::string(6, ' ');
                            }
                            // Without a stored number one is built: customer 0011, 20240318 and
                            // round " 2" give "0011240318 2" and four blanks.
                            if (docket.empty())
                                docket = shared::PadRight(code + ymd.substr(2) + round, 16);
                            std::string po;
                            if (orderNos && shared::SeekRecord(c, key, kNflOrdNumSlot,
                                                               shared::EmptyKey::Seek) == 0)
                                po = FieldAt(c.RecStr, shared::schema::ordernum::ORDERNO);
                            w.Start("docket_header");
                            w.Attr("docket_no", docket);
                            w.Attr("customer_po", po);
                            w.Attr("doc_type", "");
                            w.Break();
                            w.Attr("delivery_date", ddmmyy);
                            w.Attr("customer_no", code);
                            w.Attr("customer_name", FieldAt(cust, cu::NAME));
                            w.Attr("order_reason", resend_);
                            w.EndStart();
                        }
                        w.Start("product");
                        // Fixed at 14 characters: "1234" becomes "931234" and eight blanks, and a
                        // number longer than 12 loses its end.
                        w.Attr("code", shared::PadRight(("93" + suppNum).substr(0, 14), 14));
                        w.Attr("description", FieldAt(prod, pr::DESCRIPTN));
                        w.Attr("quantity", std::to_string(qty));
                        w.EndStart();
                        w.End("product");
                    }
                }
                src = xb::d4skip(sales, 1);
                Checked(src, "invprod");
            }
            if (!noGtin.empty()) break;
        }

        if (noGtin.empty() && dockets > 0) {
            w.End("docket_header");
            w.End("del_docket_batch");
            if (!file.Write(w.Text())) throw std::runtime_error(path + " cannot be written");
            // Date and number follow the write, so a write that fails throws before either is
            // touched.
            WriteTransferDate(s_, kWcbDates, 1, ymd);
            NextNumber(s_, shared::kWcbTransNo, 1);
            file.Note();
        }
    } catch (const std::exception& e) {
        failure = std::string("The docket file could not be made: ") + e.what();
    }
    if (sales) xb::d4tagSelect(sales, c.TagHandle[kNflSalesTag]);
    s_.Busy = 0;
    setMousePointer(forms::vbDefault);

    if (!failure.empty() || !noGtin.empty() || dockets == 0) {
        file.Discard();
        // The lock is given back before a message waits for the user.
        lock.Rollback();
        if (!failure.empty())
            MsgBox(failure);
        else if (!noGtin.empty())
            MsgBox("Korvath product code " + noGtin +
                   " does not have a GTIN number!!   Operation aborted!");
        else
            MsgBox("No records to process!");
        return;
    }
    // The save put back leaves no file of it to be sent.
    if (!shared::CommitSave(lock, *this, file)) return;
    // Reached after the commit alone, so the list and the last date never show a file that was put
    // back.
    List3[0].AddItem(name);
    Label1[5].setCaption(Text1[0].Text());
    MsgBox("File has been created!");
}

}  // namespace pellmar
