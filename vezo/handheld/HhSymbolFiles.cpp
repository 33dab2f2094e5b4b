// The comma-separated terminal's download files: the round's customers, the products with bar
// codes and their current prices, and the order lines of the day sorted by product.
#include "vezo/handheld/HhSymbolFiles.h"

#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/handheld/HhDayFiles.h"
#include "vezo/handheld/HhMasterFiles.h"

namespace vezo {

namespace {

// Builds comma-separated customer, product and order files for one round, each written through
// TextFile with the line end the caller passes. Customer selection and price lookup come from the
// master-file code, so both terminals follow the same rules there. Orders take two steps: the
// standing and preliminary passes hand entries with a sort prefix to the caller's add function,
// and WriteSymbolOrders strips the prefix as it writes. The passes select the customer tag they
// need themselves, since one walks by the day's round and another seeks by code.
constexpr int kCust = 1, kProd = 2, kOrder = 7, kPrelim = 13, kBarcode = 14;
constexpr int kCustCodeTag = 8, kProdCodeTag = 9;

std::string F(const std::string& rec, int col, int width) {
    return shared::PadRight(shared::FieldAt(rec, col, width), width);
}
// Going through a number drops leading zeros and blanks: "0042" becomes "42".
std::string Number(const std::string& text) {
    return std::to_string(shared::ToInt(text));
}

// Opening empties an existing file, and each line is written at the current end, so lines keep the
// order of the calls.
class TextFile {
  public:
    explicit TextFile(const std::string& path) : f_(os::resolve(path), os::File::Mode::Truncate) {}
    void Line(const std::string& text, const std::string& eol) {
        const std::string b = text + eol;
        f_.writeAt(f_.size(), b.data(), b.size());
    }
    void Close() { f_.close(); }

  private:
    os::File f_;
};

// Customer 0007, product 0042 and quantity 12 give "0042 7,42,12". The zero-padded prefix makes a
// plain text sort run in product order.
std::string OrderEntry(const std::string& cust, const std::string& prod, long qty) {
    return shared::IntZeroPad(Number(prod), 4) + " " + Number(cust) + "," + Number(prod) + "," +
           std::to_string(qty);
}

}  // namespace

// Options 0 to 3 pass through; anything else, negative values included, becomes 0.
int SymbolWeekOption(int option) {
    return option >= 0 && option <= 3 ? option : 0;
}

// Only the marker's presence counts; its content is not read.
std::string SymbolLineEnd() {
    return os::exists("c:\\vidi32\\CRLF.txt") ? "\r\n" : "\n";
}

std::string SymbolExtension(int round) {
    return "." + shared::IntZeroPad(std::to_string(round), 3);
}

// Commas are replaced after the trim, so a comma at the end leaves a trailing blank.
std::string SymbolText(const std::string& text) {
    std::string t = shared::RTrim(text);
    for (char& ch : t)
        if (ch == ',') ch = ' ';
    return t;
}

void WriteSymbolCustomers(shared::Core& c, const std::string& path, const DownloadParams& p,
                          const std::string& eol) {
    // The day number is itself the tag slot, so the day tags must sit in the slots numbered by
    // day.
    xb::d4tagSelect(c.DbHandle[kCust], c.TagHandle[static_cast<std::size_t>(p.DownloadDay)]);
    TextFile out(path);
    out.Line("NID,name,Addr1,Addr2,Suburb,Schedule", eol);
    xb::Table* t = c.DbHandle[kCust];
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string r = shared::ReadRecord(c, kCust);
        if (!HhCustomerTaken(r, p)) continue;
        out.Line(Number(F(r, 2, 4)) + "," + SymbolText(F(r, 6, 25)) + "," +
                     SymbolText(F(r, 73, 25)) + "," + SymbolText(F(r, 98, 25)) + "," +
                     SymbolText(F(r, 123, 25)) + "," + F(r, 271, 1),
                 eol);
    }
    out.Close();
}

void WriteSymbolProducts(State& s, const std::string& path, const DownloadParams& p, bool barcodes,
                         const std::string& eol) {
    shared::Core& c = s.core;
    TextFile out(path);
    // Without bar codes the file has length 0, not even the heading.
    if (!barcodes) {
        out.Close();
        return;
    }
    xb::d4tagSelect(c.DbHandle[kProd], c.TagHandle[kProdCodeTag]);
    // The bar code table is opened for this pass only and its slot is released at the end.
    shared::OpenTable(c, "PBarCode", kBarcode, "PRODCODE", kBarcode);
    out.Line(
        "code,desc,PLU,gst,price0,price1,price2,price3,price4,price5,price6,price7,price8,price9,"
        "Levy,Volume",
        eol);
    xb::Table* t = c.DbHandle[kProd];
    try {
        for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
            const std::string r = shared::ReadRecord(c, kProd);
            if (F(r, 54, 1) == "1") continue;
            const std::string code = F(r, 2, 4);
            if (shared::SeekRecord(c, code, kBarcode) != 0) continue;
            const std::string barcode = shared::Trim(F(c.RecStr, 6, 13));
            if (barcode.empty()) continue;
            // Only the current prices are used; a coming price is not sent to this terminal.
            const std::string prices = HhPriceRecords(c, code, p.SalesDate).current;
            std::string line = Number(code) + "," + SymbolText(F(r, 10, 25)) + "," +
                               SymbolText(barcode) + "," + shared::LTrim(F(prices, 14, 5));
            // The ten prices are 8 wide from column 19; the last, k = 9, fills columns 91-98. With
            // the four values before them and the two after, a line has the heading's 16 values.
            for (int k = 0; k < 10; ++k)
                line += "," + shared::LTrim(
                                  shared::FormatMoney(shared::NumVal(F(prices, 19 + 8 * k, 8)), 8));
            const int flags = shared::ToInt(F(r, 53, 1));
            line +=
                std::string((flags & 4) ? ",1," : ",0,") + SymbolText(shared::Trim(F(r, 37, 4)));
            out.Line(line, eol);
        }
    } catch (...) {
        // A failure inside the loop must not leave the slot open, so it is closed before the error
        // goes on to the caller.
        CloseSlot(s, kBarcode, kBarcode);
        throw;
    }
    CloseSlot(s, kBarcode, kBarcode);
    out.Close();
}

void SymbolStandingOrders(shared::Core& c, const DownloadParams& p, int parity,
                          const std::function<void(const std::string&)>& add) {
    // WriteSymbolCustomers leaves the customer table on the day's tag, where a seek by code would
    // not work.
    xb::d4tagSelect(c.DbHandle[kCust], c.TagHandle[kCustCodeTag]);
    xb::Table* t = c.DbHandle[kOrder];
    const int d = p.DownloadDay;
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string order = shared::ReadRecord(c, kOrder);
        const std::string cust = F(order, 2, 4);
        if (cust == "0000" || shared::SeekRecord(c, cust, kCust) != 0) continue;
        // Rounds are compared as numbers, so " 7" and "07" are the same round.
        if (shared::ToInt(F(c.RecStr, 25 + 6 * d, 2)) != p.DownloadRound) continue;
        // c.RecStr still holds the customer here, and suspension is passed on for OrderQty to
        // apply. The default OrderHoliday names no holiday.
        const long qty = shared::OrderQty(order, d, p.SalesDate, parity, F(c.RecStr, 352, 1) == "1",
                                          shared::OrderHoliday{});
        if (qty != 0) add(OrderEntry(cust, F(order, 6, 4), qty));
    }
}

// ForEachPrelimOrder chooses the records; this only turns each into an entry, without the
// zero-quantity test of the standing orders.
void SymbolPrelimOrders(shared::Core& c, const DownloadParams& p,
                        const std::function<void(const std::string&)>& add) {
    ForEachPrelimOrder(c, p, false, [&](const std::string& r, const std::string& cust) {
        add(OrderEntry(cust, F(r, 20, 4), shared::ToInt(F(r, 24, 3))));
    });
}

void WriteSymbolOrders(const std::string& path, const std::vector<std::string>& entries,
                       const std::string& eol) {
    TextFile out(path);
    out.Line("nid,code,qty", eol);
    // Drops the four digits and blank of the sort prefix. An entry shorter than five characters
    // would throw, and any sorting must be done before the call.
    for (const std::string& e : entries) out.Line(e.substr(5), eol);
    out.Close();
}

}  // namespace vezo
