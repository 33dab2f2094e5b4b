// Parmalat's delivery file (QUF0, and Parmalat with the head offices): per contract customer,
// delivery day and (by choice) round a document of a ZBBEV1 header, a ZBBEV2 line per product
// and a ZBBEV3 closing line, with "List.txt" naming each document's customer. Parmalat leaves
// suspended customers out and writes a head office's group as one document, its quantities
// summed per product through the sorted work list List1. The working file is renamed to its
// final name, then the kind's dateprep record is appended.
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/processors/ContraAccounts.h"
#include "pellmar/processors/PCtoMF.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace ip = shared::schema::invprod;
namespace pr = shared::schema::product;

namespace {

constexpr const char* kEol = "\r\n";
constexpr int kHeadOfficeTag = 22;

// The fields are separated by commas and never quoted: a comma typed into a value is dropped.
std::string NoCommas(std::string v) {
    std::erase(v, ',');
    return v;
}

}  // namespace

void PCtoMF::QUF0() {
    Delivery(false);
}

void PCtoMF::Parmalat() {
    Delivery(true);
}

void PCtoMF::Delivery(bool headOffice) {
    shared::Core& c = s_.core;
    NormaliseOutput();
    const std::string folder = Text1[1].Text();
    const std::string base = Text1[0].Text();
    const std::string workName = base + ".txt";
    os::File work, list;
    if (!work.open(os::resolve(folder, workName), os::File::Mode::Truncate) ||
        !list.open(os::resolve(folder, "List.txt"), os::File::Mode::Truncate)) {
        MsgBox("Could not open " + folder + base);
        return;
    }

    const bool byRound = Check1.Value() == forms::vbChecked;
    OpenFileTables(byRound ? "TCODE" : "CCODE");
    List1.Clear();

    const auto& c3 = s_.cfg.Config3;
    const shared::schema::Col prodCol = c3.ExtendedProduct() == "1" ? pr::SUPPNUM2 : pr::SUPPNUM;
    const bool docketNos = c3.DocketNoEntry() == "1" && c.DbHandle[15];
    const bool orderNos = OrderNumOpen == 1 && c.DbHandle[16];
    std::string text, names;
    int count = 0;

    const auto header = [&](const std::string& code, const std::string& name,
                            const std::string& contract, const std::string& date,
                            const std::string& round) {
        const std::string key = code + date + round;
        std::string docket = code + date.substr(2);
        if (docketNos && shared::SeekRecord(c, key, 15, shared::EmptyKey::Seek) == 0) {
            const std::string no = FieldAt(c.RecStr, shared::schema::docketno::DOCKET);
            if (!shared::Trim(no).empty()) docket = NoCommas(no);
        }
        std::string order = " ";
        if (orderNos && shared::SeekRecord(c, key, 16, shared::EmptyKey::Seek) == 0) {
            const std::string no = FieldAt(c.RecStr, shared::schema::ordernum::ORDERNO);
            if (!shared::Trim(no).empty()) order = NoCommas(no);
        }
        text += "ZBBEV1," + contract + "," + Ddmmyy(date) + "," + docket + "," + order + kEol;
        ++count;
        names += code + " " + name + kEol;
    };
    const auto productLine = [&](const std::string& number, long qty) {
        text += "ZBBEV2," + shared::Trim(number) + "," + std::to_string(qty) + "," + kEol;
        ++count;
    };
    const auto closing = [&] {
        text += std::string("ZBBEV3,,,") + kEol;
        ++count;
    };
    // The customer's sales lines of the week of TransWeek that count on DayNo in one pass (a
    // round key of two characters, or empty for all rounds): each gives its round, its product
    // number field as read and its quantity.
    xb::Table* sales = c.DbHandle[4];
    const auto eachLine = [&](const std::string& code, const std::string& roundKey, auto take) {
        if (!sales) return;
        for (int r =
                 shared::SeekRecord(c, code + c.TransWeek + roundKey, 4, shared::EmptyKey::Seek);
             r == 0 && !xb::d4eof(sales); r = xb::d4skip(sales, 1)) {
            const std::string line = shared::ReadRecord(c, 4);
            if (FieldAt(line, ip::CUSTCODE) != code || FieldAt(line, ip::DATE) != c.TransWeek)
                break;
            if (!roundKey.empty() && FieldAt(line, ip::TRUCK) != roundKey) break;
            const int qty = shared::ToInt(FieldAt(line, ip::QTY(c.DayNo)));
            if (qty == 0) continue;
            if (!c.DbHandle[5] ||
                shared::SeekRecord(c, FieldAt(line, ip::PRODCODE), 5, shared::EmptyKey::Seek) != 0)
                continue;
            const std::string number = FieldAt(c.RecStr, prodCol);
            if (shared::Trim(number).empty()) continue;
            take(FieldAt(line, ip::TRUCK), number, qty);
        }
    };

    xb::Table* custs = c.DbHandle[2];
    for (int rc = custs ? xb::d4top(custs) : 3; rc == 0 && !xb::d4eof(custs);
         rc = xb::d4skip(custs, 1)) {
        const std::string cust = shared::ReadRecord(c, 2);
        if (FieldAt(cust, cu::INVPERIOD) <= "7" || !ContraChosen(cust)) continue;
        if (headOffice && FieldAt(cust, cu::SUSPENDED) == "1") continue;
        if (!TypeChosen(cust)) continue;
        const std::string code = FieldAt(cust, cu::CODE);
        bool group = false;
        if (headOffice) {
            const std::string ho = FieldAt(cust, cu::HEADOFFICE);
            if (shared::ToInt(ho) != 0) {
                if (ho != code) continue;  // a branch: written with its head office
                group = c.TagHandle[kHeadOfficeTag] != nullptr;
            }
        }
        if (!c.DbHandle[3] || shared::SeekRecord(c, code, 3, shared::EmptyKey::Seek) != 0) continue;
        const std::string reference = shared::Trim(FieldAt(c.RecStr, cr::SUPPCONTNO));
        if (shared::NumVal(reference) == 0) continue;
        const std::string contract = NoCommas(reference);
        const std::string name = FieldAt(cust, cu::NAME);

        for (std::string date = s_.PeriodFrom; date <= s_.PeriodTo;) {
            shared::SetWeekOf(c, date);
            for (int pass = byRound ? 1 : 0; pass <= (byRound ? 99 : 0); ++pass) {
                const std::string roundKey =
                    byRound ? shared::PadLeft(std::to_string(pass), 2) : "";
                if (!group) {
                    bool written = false;
                    eachLine(code, roundKey,
                             [&](const std::string& round, const std::string& number, int qty) {
                                 if (!written) header(code, name, contract, date, round);
                                 written = true;
                                 productLine(number, qty);
                             });
                    if (written) closing();
                    continue;
                }
                // The group: every customer whose head office this is, the head office too.
                List1.Clear();
                xb::d4tagSelect(custs, c.TagHandle[kHeadOfficeTag]);
                for (int r = shared::SeekRecord(c, code, 2, shared::EmptyKey::Seek);
                     r == 0 && !xb::d4eof(custs); r = xb::d4skip(custs, 1)) {
                    const std::string branch = shared::ReadRecord(c, 2);
                    if (FieldAt(branch, cu::HEADOFFICE) != code) break;
                    eachLine(FieldAt(branch, cu::CODE), roundKey,
                             [&](const std::string& round, const std::string& number, int qty) {
                                 List1.AddItem(number + round + std::to_string(qty));
                             });
                }
                xb::d4tagSelect(custs, c.TagHandle[2]);
                shared::SeekRecord(c, code, 2, shared::EmptyKey::Seek);
                if (List1.ListCount() == 0) continue;
                const std::size_t width = static_cast<std::size_t>(prodCol.len);
                header(code, name, contract, date, List1.List(0).substr(width, 2));
                for (int i = 0; i < List1.ListCount();) {
                    const std::string number = List1.List(i).substr(0, width);
                    long sum = 0;
                    for (; i < List1.ListCount() && List1.List(i).substr(0, width) == number; ++i)
                        sum += shared::ToLong(List1.List(i).substr(width + 2));
                    productLine(number, sum);
                }
                closing();
            }
            const std::string next = shared::AddDays(date, 1);
            if (!(next > date)) break;  // not a date: the range ends
            date = next;
        }
    }

    const int n = ChosenContra();
    std::string vendor = shared::PadRight(s_.cfg.Config1.VendorCode(), 6);
    if (n >= 2) {
        const std::string edi = ContraEdiField(s_, n);
        vendor = edi.size() >= 6 ? edi.substr(edi.size() - 6) : shared::PadLeft(edi, 6);
    }
    const std::string finalName = base + "_" + vendor + "_" + Ddmmyy(s_.PeriodTo) + "_" +
                                  shared::IntZeroPad(std::to_string(count), 6) + ".txt";
    // A file that cannot be given its final name leaves neither the working file nor a record.
    const auto fail = [&](const std::string& name) {
        work.close();
        list.close();
        try {
            os::removeFile(folder + workName);
        } catch (const os::Error&) {
        }
        MsgBox("Could not open " + folder + name);
    };
    try {
        work.append(text.data(), text.size());
        list.append(names.data(), names.size());
        work.close();
        list.close();
    } catch (const os::Error&) {
        fail(base);
        return;
    }
    try {
        if (os::exists(folder + finalName)) os::removeFile(folder + finalName);
        os::renameFile(folder + workName, folder + finalName);
    } catch (const os::Error&) {
        fail(finalName);
        return;
    }
    if (!RecordPrepared(" 0")) {
        MsgBox("Could not write to the dateprep table!");
        return;
    }
    MsgBox("File created OK!");
}

}  // namespace pellmar
