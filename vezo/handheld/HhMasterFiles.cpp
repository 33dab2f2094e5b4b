// The download's master files: customers with order numbers, products with current and coming
// prices, the customers' product lists and the discounts of the week.
#include "vezo/handheld/HhMasterFiles.h"

#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/HandheldFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

namespace vezo {

namespace {

// Turns fixed-column table records into the fields of the hand-held's files for one round and day.
// The passes run from d4top through d4skip, cut columns out of a copy of each record and hand the
// fields to an OdbFile. HhCustomerTaken filters customers for both the customer and the discount
// file, and HhPriceRecords supplies the product file's prices. SeekRecord leaves its find in
// c.RecStr, shared by the slots, so a found record must be used before the next seek. An
// order-number file has to be created before WriteHhCustomers, which closes it.
constexpr int kCust = 1, kProd = 2, kPrice = 3, kList = 4, kDisc = 9, kOrderNum = 15;

std::string Num4(const std::string& code) {
    return shared::IntPadLeft(std::to_string(shared::ToInt(code)), 4);
}
// Columns count from 1, and the padding keeps the width when a record is short, so joined fields
// stay aligned.
std::string F(const std::string& rec, int col, int width) {
    return shared::PadRight(shared::FieldAt(rec, col, width), width);
}
// Each day takes six columns, two of round and four of drop position: day 1 has its round in 31-32
// and its drop in 33-36.
std::string RoundOf(const std::string& custRec, int day) {
    return F(custRec, 25 + 6 * day, 2);
}

// The zero price record: 13 blanks, " 0.00" and ten "    0.00".
std::string ZeroPrices() {
    // 13 + 5 + 10 * 8 makes 98 characters, the length of a price record, so the same column
    // numbers work on both.
    std::string z(13, ' ');
    z += " 0.00";
    for (int i = 0; i < 10; ++i) z += "    0.00";
    return z;
}

}  // namespace

void OrderNumFile::Create(const std::string& path) {
    file_ = os::File(os::resolve(path), os::File::Mode::Truncate);
    // 22 zeros stand where later lines have code (4), round (2) and order number (16).
    Put(std::string(22, '0'));
}

void OrderNumFile::Line(const std::string& cust, const std::string& roundText,
                        const std::string& orderNo) {
    Put(Num4(cust) + shared::PadRight(roundText, 2) + shared::PadRight(orderNo, 16));
}

void OrderNumFile::Put(const std::string& body) {
    // The zero byte is built as a string because appending the literal "\0" would add nothing. 1 +
    // 22 + 1 + 2 gives the 26 bytes of a line.
    const std::string line = std::string(1, '\x16') + body + std::string(1, '\0') + "\r\n";
    file_.writeAt(file_.size(), line.data(), line.size());
}

void OrderNumFile::Close() {
    if (file_.isOpen()) file_.close();
}

// Round 0 takes every round. Otherwise the two characters are compared as text, so RoundText must
// be padded as the record is.
bool HhCustomerTaken(const std::string& custRec, const DownloadParams& p) {
    const int d = p.DownloadDay;
    if (p.DownloadRound > 0 && RoundOf(custRec, d) != p.RoundText) return false;
    if (F(custRec, 352, 1) == "1") return false;
    return shared::ToInt(F(custRec, 27 + 6 * d, 4)) != 0;
}

void WriteHhCustomers(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                      OrderNumFile& z) {
    shared::OdbFile out;
    out.Create(xferDir + "hcust" + p.MultiRoundSuffix + ".odb", 5);
    xb::Table* t = c.DbHandle[kCust];
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string r = shared::ReadRecord(c, kCust);
        if (!HhCustomerTaken(r, p)) continue;
        const std::string code = F(r, 2, 4);
        // A blank first flag becomes N, also when the record is too short to hold it; the field is
        // three characters wide.
        std::string flags = F(r, 351, 1);
        if (flags == " ") flags = "N";
        flags += F(r, 271, 1) + F(r, 272, 1);
        std::string balance = F(r, 363, 10);
        if (shared::NumVal(balance) == 0) balance = "      0.00";
        out.WriteRecord({F(r, 27 + 6 * p.DownloadDay, 4), Num4(code), F(r, 6, 25), flags, balance});
        // The order number is looked up by customer, date and round, and a customer without one
        // simply gets no line. The seek is on another slot and r is a copy, so the customer pass
        // is not disturbed.
        if (z.IsOpen() && c.DbHandle[kOrderNum] &&
            shared::SeekRecord(c, code + p.SalesDate + p.RoundText, kOrderNum) == 0)
            z.Line(code, p.RoundText, F(c.RecStr, 2, 16));
    }
    out.Close();
    z.Close();
}

// Finds the product's last price record by seeking just past it and stepping back, which needs a
// tag ordered by code and then date. With records of 20240101 and 20240115 and a sales date of
// 20240110, the second is coming and the first current.
HhPrices HhPriceRecords(shared::Core& c, const std::string& code, const std::string& salesDate) {
    const std::string zero = ZeroPrices();
    // A product without prices gets a blank date and zero prices as coming, not the 93 blanks used
    // when no later price exists.
    HhPrices out{zero, std::string(8, ' ') + zero.substr(13)};
    xb::Table* prices = c.DbHandle[kPrice];
    // "x" sorts after the digits of a date, so the seek stops behind the code's last record. When
    // nothing follows, the bottom record is the candidate.
    const int src = xb::d4seek(prices, code + "x");
    const int back = src == 3 || xb::d4eof(prices) ? xb::d4bottom(prices) : xb::d4skip(prices, -1);
    std::string latest;
    if (back == 0 && !xb::d4bof(prices))
        latest = shared::PadRight(shared::ReadRecord(c, kPrice), 98);
    // The step back may land on another product's record, so the code decides whether it counts.
    if (latest.empty() || F(latest, 2, 4) != code) return out;
    if (F(latest, 6, 8) <= salesDate) {
        out.current = latest;
        out.coming = std::string(93, ' ');
        return out;
    }
    // The latest applies after the sales date: the record before it is current, whatever its
    // date.
    out.coming = latest.substr(5, 93);
    // If the record before belongs to another product, current keeps the zero prices.
    if (xb::d4skip(prices, -1) == 0 && !xb::d4bof(prices)) {
        const std::string before = shared::PadRight(shared::ReadRecord(c, kPrice), 98);
        if (F(before, 2, 4) == code) out.current = before;
    }
    return out;
}

void WriteHhProducts(shared::Core& c, const std::string& xferDir, const DownloadParams& p) {
    shared::OdbFile out;
    out.Create(xferDir + "hprod.odb", 5);
    xb::Table* t = c.DbHandle[kProd];
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        // The padding also keeps the replace below within the string.
        std::string r = shared::PadRight(shared::ReadRecord(c, kProd), 85);
        const int flags = shared::ToInt(F(r, 53, 1));
        // The three characters straddle two output fields: "^" falls in column 34, the last of the
        // description, and "01" in columns 35-36 of the third field. The replacement must
        // therefore come before the fields are cut.
        if (flags % 2 == 0) r.replace(33, 3, "^01");
        if (F(r, 54, 1) == "1") continue;
        const std::string code = F(r, 2, 4);
        const HhPrices pr = HhPriceRecords(c, code, p.SalesDate);
        // Code and date are left off current but the date stays on coming: 85 + 93 = 178
        // characters.
        const std::string field4 = pr.current.substr(13, 85) + pr.coming;
        // Bit 4 gives the first character and bit 2, inverted, the last. A flag digit of 5 gives
        // "1" at both ends, 6 gives "1" and "0".
        const std::string field5 =
            std::string((flags & 4) ? "1" : "0") + F(r, 37, 4) + ((flags & 2) ? "0" : "1");
        out.WriteRecord(
            {Num4(code), F(r, 10, 25), F(r, 48, 5) + F(r, 35, 2) + F(r, 6, 4), field4, field5});
    }
    out.Close();
}

void WriteHhCustProds(shared::Core& c, const std::string& xferDir, const DownloadParams& p) {
    // The seeks below are by code, so both tags must be selected first; they stay selected
    // afterwards.
    xb::d4tagSelect(c.DbHandle[kCust], c.TagHandle[8]);
    xb::d4tagSelect(c.DbHandle[kProd], c.TagHandle[9]);
    shared::OdbFile out;
    out.Create(xferDir + "horder" + p.MultiRoundSuffix + ".odb", 2);
    xb::Table* t = c.DbHandle[kList];
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string r = shared::ReadRecord(c, kList);
        if (F(r, 2, 8) == "00000000") continue;
        const std::string cust = F(r, 2, 4), prod = F(r, 6, 4);
        if (shared::SeekRecord(c, cust, kCust) != 0) continue;
        // c.RecStr holds the customer only until the product seek below, so the round and
        // suspension tests must come before it. The drop position plays no part here.
        if (p.DownloadRound != 0 && RoundOf(c.RecStr, p.DownloadDay) != p.RoundText) continue;
        if (F(c.RecStr, 352, 1) == "1") continue;
        if (shared::SeekRecord(c, prod, kProd) != 0 || F(c.RecStr, 54, 1) == "1") continue;
        out.WriteRecord({Num4(cust), Num4(prod)});
    }
    out.Close();
}

void WriteHhDiscounts(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                      bool fill, const std::string& weekFrom, const std::string& weekTo) {
    const std::string path = xferDir + "hdisc" + p.MultiRoundSuffix + ".odb";
    if (!fill) {
        // Truncating still creates the file, and empties one left from an earlier download.
        os::File(os::resolve(path), os::File::Mode::Truncate).close();
        return;
    }
    shared::OdbFile out;
    out.Create(path, 2);
    xb::Table* disc = c.DbHandle[kDisc];
    // Walks one customer's discounts from the first match until the type or the customer changes,
    // so slot 9 must be in customer order.
    auto discountsOf = [&](const std::string& cust, const std::string& custPart) {
        int rc = shared::SeekRecord(c, "1" + cust, kDisc);
        for (; rc == 0 && !xb::d4eof(disc); rc = xb::d4skip(disc, 1)) {
            const std::string r = shared::ReadRecord(c, kDisc);
            if (F(r, 2, 1) != "1" || F(r, 3, 4) != cust) break;
            // The discount must span the whole week: for 20240107 to 20240113, one starting on
            // 20240108 is left out.
            if (F(r, 21, 8) > weekFrom || F(r, 29, 8) < weekTo) continue;
            const std::string fixed = F(r, 37, 6);
            out.WriteRecord(
                {custPart + Num4(F(r, 7, 4)) + F(r, 11, 4),
                 F(r, 15, 5) + (shared::NumVal(fixed) != 0 ? fixed : std::string(6, ' '))});
        }
    };
    xb::Table* t = c.DbHandle[kCust];
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string r = shared::ReadRecord(c, kCust);
        if (!HhCustomerTaken(r, p)) continue;
        const std::string cust = F(r, 2, 4);
        discountsOf(cust, Num4(cust));
        // discountsOf moves slot 9 only; the customer table keeps its place.
    }
    // Customer 0000 carries the discounts for all customers, written once after the single
    // customers' own.
    discountsOf("0000", "0000");
    out.Close();
}

}  // namespace vezo
