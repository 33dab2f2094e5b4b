// The auxiliary data file's run (AuxData), the customers with Parmalat sales of the week
// (GetCustwithSales) and the dated product price of the sales rows (GetPrice4).
#include <array>
#include <cmath>
#include <stdexcept>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/processors/AuxCheck.h"
#include "pellmar/processors/AuxMeta.h"
#include "pellmar/processors/ContraAccounts.h"
#include "pellmar/processors/ExtractAddress.h"
#include "pellmar/processors/ParmAux.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "shared/text/XmlWriter.h"

namespace pellmar {

using shared::FieldAt;
using shared::schema::Col;
namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;

namespace {

// Writes the week's customers and their product sales to an XML file in the outbox and, when
// ticked, a tab-separated check file beside the data. AuxData() first has GetCustwithSales() fill
// List3[1], writes a customer row for each entry, then walks the customer table again for the
// sales rows. GetPrice4() hands its prices back through s_.Pricing and s_.PeriodPaid. Record
// lookups leave their result in c.RecStr, so a record needed after the next lookup must be copied
// first. The sales table must be in customer, week and product order for the scans to work.
constexpr const char* kEol = "\r\n";
constexpr const char* kParmalatSupplier = "9009";
constexpr Col kFax{237, 13};  // the fax as the file has always taken it
constexpr Col kAddress{73, 75};
constexpr Col kSharedDiscPct{244, 2};
constexpr Col kCreditQty{18, 3};

std::string Two(int v) {
    return shared::IntZeroPad(std::to_string(v), 2);
}

// The customer test of both passes: no contract customer (period "7" and above), none
// suspended, no "00" name, and a day-1 round of 1 or 3 to 18.
bool AuxCustomer(const std::string& rec) {
    if (!(FieldAt(rec, cu::INVPERIOD) < "7")) return false;
    if (FieldAt(rec, cu::SUSPENDED) == "1") return false;
    if (FieldAt(rec, cu::NAME).starts_with("00")) return false;
    const int round = shared::ToInt(FieldAt(rec, cu::ROUNDNO(1)));
    return round == 1 || (round >= 3 && round <= 18);
}

// A field trimmed, every character but a digit made a blank, trimmed again.
std::string DigitString(const std::string& field) {
    std::string t = shared::Trim(field);
    for (char& ch : t)
        if (ch < '0' || ch > '9') ch = ' ';
    return shared::Trim(t);
}

// name="value" with the value escaped; attr carries its own leading text (" NAME = ").
std::string A(const char* attr, const std::string& value) {
    return std::string(attr) + "\"" + shared::XmlValue(value) + "\"";
}

// One product of a customer's week, as its rows carry it.
struct ProductWeek {
    // Empty until the first sales line of a customer is read; AuxData() uses that to tell that
    // there is no product to write out yet.
    std::string code;
    std::array<int, 8> day{};  // 1..7
    // The sum of the seven days. In the copy made for a returns row it takes the negative credit
    // total instead.
    int qtyDel = 0;
    int qtyRet = 0;
    // From its last qualifying line.
    std::string desc25, litres, suppNum, group;
    double unitPrice = 0, cost = 0, disPct = 0, supPct = 0;
    bool gst = false;
};

}  // namespace

// Finds the price record dated PeriodFrom or, failing that, the latest one before it, and leaves
// the record in c.RecStr. The caller must set PriceLvl beforehand, since it picks the price
// column.
void ParmAux::GetPrice4(const std::string& prodCode) {
    // Unlike GetPrice: the cost price goes to PeriodPaid, level 0 is the cost, UnitPrice2 =
    // TaxRate.
    shared::Core& c = s_.core;
    auto& p = s_.Pricing;
    std::string rec;
    if (xb::Table* db = c.DbHandle[kAuxPriceSlot]) {
        bool onRecord = xb::d4seek(db, prodCode + s_.PeriodFrom) == 0;
        // A missed seek stops at the next higher key, so one step back gives the product's last
        // price before the date, or a record of the product that sorts before it.
        if (!onRecord) onRecord = xb::d4skip(db, -1) == 0 && !xb::d4bof(db) && !xb::d4eof(db);
        if (onRecord) rec = shared::ReadRecord(c, kAuxPriceSlot);
    }
    // The step back may have landed on another product. Its prices must not be used, so a blank
    // record takes its place.
    if (FieldAt(rec, shared::schema::prdprice::CODE) != prodCode)
        rec = std::string(shared::schema::prdprice::kWidth, ' ');
    c.RecStr = rec;
    s_.PeriodPaid = shared::NumVal(FieldAt(rec, 19, 8));
    // Each price level is 8 characters wide: level 1 is read at 1 * 8 + 19 = 27, and level 0 at
    // 19, the same place as PeriodPaid above.
    p.UnitPrice = shared::NumVal(FieldAt(rec, p.PriceLvl * 8 + 19, 8));
    p.TaxRate = shared::NumVal(FieldAt(rec, 14, 5)) / 100;
    // The rate as a fraction and not a tax amount: 10 percent gives 0.1. AuxData() only tests
    // whether it is above 0.01.
    p.UnitPrice2 = p.TaxRate;
}

// Lists in List3[1] the code of each customer that passes AuxCustomer() and has a Parmalat product
// with a supplier number whose quantities bring the running total to something other than 0. It
// moves the customer and sales tables, so it must not be called from inside a scan of either.
void ParmAux::GetCustwithSales() {
    shared::Core& c = s_.core;
    List3[1].Clear();
    xb::Table* custs = c.DbHandle[kAuxCustSlot];
    xb::Table* sales = c.DbHandle[kAuxSalesSlot];
    if (!custs || !sales) return;
    const std::string week = c.TransWeek;
    for (int rc = xb::d4top(custs); rc == 0 && !xb::d4eof(custs); rc = xb::d4skip(custs, 1)) {
        const std::string rec = shared::ReadRecord(c, kAuxCustSlot);
        if (!AuxCustomer(rec)) continue;
        const std::string code = FieldAt(rec, cu::CODE);
        int total = 0;
        // The result of the seek needs no test: if the customer has no line for the week, the
        // first record read fails the comparison below and ends the loop.
        xb::d4seek(sales, code + week);
        for (; !xb::d4eof(sales); xb::d4skip(sales, 1)) {
            const std::string line = shared::ReadRecord(c, kAuxSalesSlot);
            if (FieldAt(line, ip::CUSTCODE) != code || FieldAt(line, ip::DATE) != week) break;
            const std::string prod = FieldAt(line, ip::PRODCODE);
            shared::SeekRecord(c, prod, kAuxBarSlot);
            if (FieldAt(c.RecStr, shared::schema::pbarcode::SUPPCODE) != kParmalatSupplier)
                continue;
            if (shared::SeekRecord(c, prod, kAuxProdSlot) != 0) continue;
            const std::string num = shared::Trim(FieldAt(c.RecStr, pr::SUPPNUM2));
            if (num.empty()) continue;
            // ProdRec takes the supplier's product number here, not a whole record, and keeps the
            // last one looked at.
            s_.ProdRec = num;
            for (int d = 1; d <= 7; ++d) total += shared::ToInt(FieldAt(line, ip::QTY(d)));
            // One line that brings the total away from 0 is enough, and leaving the loop here
            // keeps a customer from being listed twice.
            if (total != 0) {
                List3[1].AddItem(code);
                break;
            }
        }
    }
}

void ParmAux::AuxData() {
    shared::Core& c = s_.core;
    s_.Busy = 1;
    setMousePointer(forms::vbHourglass);
    // Every way out of this method must pass through here, or the form stays marked busy with the
    // hourglass showing. It is called before each message box so that the pointer is normal while
    // the message waits.
    const auto done = [this] {
        setMousePointer(forms::vbDefault);
        s_.Busy = 0;
    };
    shared::SelectTagOn(c, kAuxSalesSlot, kAuxSalesTag);

    const std::string week = s_.PeriodFrom;
    // The start day counts as day 1, so a week that starts on the 1st ends on the 7th.
    const std::string weekEnd = shared::AddDays(week, 6);
    os::File check;
    AuxCheckLines checkLines;
    if (Check1.Value() == forms::vbChecked) {
        check.open(os::resolve(c.DataDir, kAuxCheck), os::File::Mode::Truncate);
        // The check file is an extra: if it did not open, the run goes on without it, and the
        // later writes test isOpen() again.
        if (check.isOpen()) {
            const std::string h = AuxCheckHeader();
            check.append(h.data(), h.size());
        }
    }
    const os::DateTime now = c.Clock.now();
    // Must come before the id is put together and before any row is written, since both carry
    // partnerId_.
    partnerId_ = ContraEdi(s_, 4);
    // The same id names the file and stands as the message identifier in its heading. The time
    // down to the second keeps apart two runs for the same week.
    const std::string id =
        "AUX_" + partnerId_ + "_" + week + Two(now.hour) + Two(now.minute) + Two(now.second);
    const std::string name = id + ".XML";
    const std::string path = cfg_.OutboxDir() + name;
    os::File file;
    if (!file.open(os::resolve(path), os::File::Mode::Truncate)) {
        done();
        MsgBox("Cannot create " + path);
        return;
    }
    const auto put = [&file](const std::string& text) { file.append(text.data(), text.size()); };
    const auto line = [&put](const std::string& text) { put(text + kEol); };

    int customers = 0;
    try {
        put(HeadingMeta(id));
        line("<ROWDATA>");
        Label1[17].setCaption(name);
        List2.Clear();
        GetCustwithSales();

        for (int i = 0; i < List3[1].ListCount(); ++i) {
            shared::SeekRecord(c, List3[1].List(i), kAuxCustSlot);
            // A copy, because later lookups overwrite c.RecStr.
            const std::string rec = c.RecStr;
            Label1[11].setCaption(FieldAt(rec, cu::NAME));
            DoEvents();
            // The record has been read afresh since the list was made, so it is tested again; a
            // customer that no longer passes gets no row and does not count towards keeping the
            // file.
            if (!AuxCustomer(rec)) continue;
            ++customers;
            const std::string code = FieldAt(rec, cu::CODE);
            List2.AddItem(code + " " + FieldAt(rec, cu::NAME));
            // The four parts used are, in order, the street number, the street, the suburb and the
            // postcode.
            const AddrParts addr = ExtractAddress(FieldAt(rec, kAddress), false);
            line("<ROW TABLE_NAME=\"CUSTOMER_LIST\"" + A(" SALES_ORG=", "VIC") +
                 A(" DIST_ID=", partnerId_) + A(" CUSID=", code) + A(" SAP_ID=", "0000000") +
                 A(" NAME = ", shared::Trim(FieldAt(rec, cu::NAME))) + A(" CUSNO=", "") +
                 A(" CUSACTIVE=", "Y") + A(" STREETNO=", addr[0]) + A(" STREET=", addr[1]) +
                 A(" SUBURB=", addr[2]) + A(" STATE=", "VIC") + A(" POSTCODE=", addr[3]) +
                 A(" OWNERS=", "") + A(" CONTACT=", shared::Trim(FieldAt(rec, cu::CONTACT))) +
                 A(" PHONEB=", DigitString(FieldAt(rec, cu::PHONE))) + A(" PHONEM=", "") +
                 A(" PHONEACC=", "") + A(" PHONEH=", "") +
                 A(" PHONEFAX=", DigitString(FieldAt(rec, kFax))) + A(" ACCOUNT_NAME=", "") +
                 A(" ABN_NO=", "") + A(" PARM_SEG_CODE=", "ROU_ONP_CF") +
                 A(" REQUESTS_PRIVACY=", "F") + A(" OLD_CUSID=", code) +
                 A(" OLD_DIST_ID=", partnerId_) + " />");
        }

        line("</ROWDATA>");
        put(SalesMeta());
        line("<ROWDATA>");

        // The week's credits of a product, each day's lines summed over every truck.
        const auto credits = [&](const std::string& cust, const std::string& prod,
                                 ProductWeek& pw) {
            pw.qtyRet = 0;
            xb::Table* db = c.DbHandle[kAuxCreditSlot];
            if (!db) return;
            for (int k = 1; k <= 7; ++k) {
                // Day 1 is TransWeek itself, hence k - 1. The key holds no truck, so the records
                // that begin with it are added up one after the other.
                const std::string key = cust + shared::AddDays(c.TransWeek, k - 1) + prod;
                for (xb::d4seek(db, key); !xb::d4eof(db); xb::d4skip(db, 1)) {
                    const std::string cr = shared::ReadRecord(c, kAuxCreditSlot);
                    // The key fields start at the record's second character, so the comparison
                    // starts at 1 and not at 0.
                    if (cr.substr(1, key.size()) != key) break;
                    const int q = shared::ToInt(FieldAt(cr, kCreditQty));
                    // Credits are counted downwards: 3 units on day 1 and 2 on day 4 give day[1] =
                    // -3, day[4] = -2 and qtyRet = -5.
                    pw.day[k] -= q;
                    pw.qtyRet -= q;
                }
            }
        };
        // The two leading blanks fit the offset 3 * d - 1 used below: day 1 reads from 2, "MON",
        // and day 7 from 20, "SUN".
        static const char kDays[] = "  MONTUEWEDTHUFRISATSUN";
        const auto salesRow = [&](const std::string& cust, const ProductWeek& pw, bool returns,
                                  bool sharedDisc) {
            // The discount as an amount per unit: a price of 2.50 at 2 percent gives 0.05. Without
            // a shared discount both amounts are 0.
            const double disdis = sharedDisc ? pw.unitPrice * pw.disPct / 100 : 0;
            const double supdis = sharedDisc ? pw.unitPrice * pw.supPct / 100 : 0;
            std::string row =
                "<ROW TABLE_NAME=\"TRANS_DATA\"" + A(" WEEK_ENDING=", weekEnd) +
                A(" SALES_ORG=", "VIC") + A(" DIST_ID=", partnerId_) + A(" CUSID=", cust) +
                A(" SAP_ID=", "0000000") + A(" ADJ_ID=", returns ? "5" : "0") +
                A(" DEL_DESCRIPTION=", returns ? "008" : "Normal") + A(" PRODID=", pw.suppNum) +
                A(" PRODIDX=", shared::Trim(pw.code)) +
                A(" MATERIAL_DESCRIPTION=", shared::Trim(pw.desc25)) + A(" VOLUME=", pw.litres) +
                A(" CURR_PRICE=", shared::DecimalText(pw.unitPrice)) +
                A(" CURR_COST=", shared::DecimalText(pw.cost)) +
                A(" PRICE=", shared::Trim(shared::FormatMoney(pw.unitPrice, 8))) +
                A(" COST=", shared::Trim(shared::FormatMoney(pw.cost, 8))) +
                A(" DISTYPE=", "Off Inv.") + A(" DISDIS=", shared::FormatMoney(disdis, 6)) +
                A(" SUPDIS=", shared::FormatMoney(supdis, 6)) +
                A(" DISDISR=", shared::FormatMoney(0, 6)) +
                A(" SUPDISR=", shared::FormatMoney(0, 6)) +
                A(" DISDIS_PERCENTAGE=", shared::FormatMoney(sharedDisc ? pw.disPct : 0, 6)) +
                A(" SUPDIS_PERCENTAGE=", shared::FormatMoney(sharedDisc ? pw.supPct : 0, 6)) +
                A(" LEVY=", "0.00") + A(" GST=", pw.gst ? "10.00" : "0.00") +
                A(" QTY_DEL=", std::to_string(pw.qtyDel)) +
                A(" QTY_ORD=", std::to_string(pw.qtyDel)) +
                A(" QTY_RET=", std::to_string(pw.qtyRet));
            for (int d = 1; d <= 7; ++d)
                row += " QTY_" + std::string(kDays + 3 * d - 1, 3) + "=\"" +
                       std::to_string(pw.day[d]) + "\"";
            line(row + " />");
        };

        xb::Table* custs = c.DbHandle[kAuxCustSlot];
        xb::Table* sales = c.DbHandle[kAuxSalesSlot];
        // This pass goes through the whole customer table under the same test and does not use
        // List3[1]. A missing table gives -1, so the loop does not start.
        for (int rc = custs ? xb::d4top(custs) : -1; rc == 0 && !xb::d4eof(custs);
             rc = xb::d4skip(custs, 1)) {
            const std::string rec = shared::ReadRecord(c, kAuxCustSlot);
            Label1[11].setCaption(FieldAt(rec, cu::NAME));
            DoEvents();
            if (!AuxCustomer(rec) || !sales) continue;
            const std::string cust = FieldAt(rec, cu::CODE);
            // Set even if no product line follows; the next customer then simply replaces the
            // unused code and name.
            checkLines.Customer(cust, FieldAt(rec, cu::NAME));
            bool sharedMark = false;
            if (shared::SeekRecord(c, cust, kAuxCrSlot) == 0)
                sharedMark = shared::NumVal(FieldAt(c.RecStr, kSharedDiscPct)) > 0.1;
            s_.Pricing.PriceLvl = 1;

            ProductWeek pw;
            // Writes out the product gathered in pw. A product whose week adds up to 0 gets no
            // row, no check line and no look at its credits.
            const auto complete = [&] {
                if (pw.qtyDel == 0) return;
                pw.qtyRet = 0;
                salesRow(cust, pw, false, sharedMark);
                // The week's credits, read once for the cross-reference line and the returns row.
                ProductWeek ret = pw;
                ret.day = {};
                ret.qtyDel = 0;
                credits(cust, pw.code, ret);
                if (check.isOpen()) {
                    const std::string l =
                        checkLines.Line(pw.suppNum, pw.code, pw.desc25, pw.qtyDel + ret.qtyRet);
                    check.append(l.data(), l.size());
                }
                if (ret.qtyRet < 0) {
                    // The returns row thus shows the same negative number as delivered, ordered
                    // and returned.
                    ret.qtyDel = ret.qtyRet;
                    salesRow(cust, ret, true, sharedMark);
                }
            };

            xb::d4seek(sales, cust + c.TransWeek);
            for (; !xb::d4eof(sales); xb::d4skip(sales, 1)) {
                const std::string sl = shared::ReadRecord(c, kAuxSalesSlot);
                if (FieldAt(sl, ip::CUSTCODE) != cust || FieldAt(sl, ip::DATE) != c.TransWeek)
                    break;
                const std::string prod = FieldAt(sl, ip::PRODCODE);
                // A change of product code closes the one before it, which is why the lines of a
                // product must stand together in the sales order. Starting again from an empty
                // ProductWeek keeps its quantities and discounts out of the next product.
                if (prod != pw.code && !pw.code.empty()) {
                    complete();
                    pw = ProductWeek{};
                }
                // Set before the tests below, so a product that fails them still ends the one
                // before it; its quantity stays 0 and complete() writes nothing for it.
                pw.code = prod;
                shared::SeekRecord(c, prod, kAuxBarSlot);
                if (FieldAt(c.RecStr, shared::schema::pbarcode::SUPPCODE) != kParmalatSupplier)
                    continue;
                if (shared::SeekRecord(c, prod, kAuxProdSlot) != 0) continue;
                // Copied because GetPrice4() puts the price record into c.RecStr.
                const std::string prec = c.RecStr;
                const std::string num = shared::Trim(FieldAt(prec, pr::SUPPNUM2));
                if (num.empty()) continue;
                pw.desc25 = FieldAt(prec, pr::DESCRIPTN);
                pw.litres = shared::Trim(FieldAt(prec, pr::LITRES));
                pw.suppNum = num;
                pw.group = FieldAt(prec, pr::GROUP);
                GetPrice4(prod);
                pw.unitPrice = s_.Pricing.UnitPrice;
                pw.cost = s_.PeriodPaid;
                pw.gst = std::abs(s_.Pricing.UnitPrice2) > 0.01;
                // With a shared discount the unit price comes from GetPrice() instead, while the
                // cost and the tax mark stay as GetPrice4() gave them. PriceLvl is set to 1 again
                // after LoadPricing() so that GetPrice() works at that level.
                if (sharedMark) {
                    pw.disPct = pw.group == "0020" ? 0 : 2;
                    LoadPricing(s_, sl, shared::kSalesLine);
                    s_.Pricing.PriceLvl = 1;
                    GetPrice(s_, prod, s_.PeriodFrom, kAuxPriceSlot);
                    pw.unitPrice = s_.Pricing.UnitPrice;
                    if (s_.Pricing.DiscRate > 0) {
                        // The total rate is split in two: a rate of 10 gives 2 and 8, or 0 and 10
                        // for group "0020". With no rate both parts are 0.
                        pw.supPct = s_.Pricing.DiscRate - pw.disPct;
                    } else {
                        pw.disPct = 0;
                        pw.supPct = 0;
                    }
                }
                for (int d = 1; d <= 7; ++d) {
                    const int q = shared::ToInt(FieldAt(sl, ip::QTY(d)));
                    // Quantities add up over all qualifying lines of the product, while the text
                    // and prices above are replaced by each line in turn.
                    pw.day[d] += q;
                    pw.qtyDel += q;
                }
            }
            // No further line follows to close the customer's last product, so it is written out
            // here.
            if (!pw.code.empty()) complete();
        }

        line("</ROWDATA>");
        line("</AuxilliaryData>");
    } catch (const os::Error&) {
        // A write that fails leaves no half file behind and no run marked as going on.
        check.close();
        // Closed before the removal. A removal that fails as well is passed over, so the user
        // still gets the message about the write.
        file.close();
        try {
            os::removeFile(os::resolve(path));
        } catch (const os::Error&) {
        }
        done();
        shared::SelectTagOn(c, kAuxSalesSlot, kAuxSalesTag);
        MsgBox("Cannot write " + path);
        return;
    }
    check.close();
    file.close();
    done();
    // Only customer rows count. With none, the file holds no customers, so it is removed and not
    // added to List3[0].
    if (customers > 0) {
        List3[0].AddItem(name);
        MsgBox("File has been created!");
    } else {
        try {
            os::removeFile(os::resolve(path));
        } catch (const os::Error&) {
        }
        MsgBox("No records to process!");
    }
    shared::SelectTagOn(c, kAuxSalesSlot, kAuxSalesTag);
}

}  // namespace pellmar
