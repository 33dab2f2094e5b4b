// National Foods' PC-to-mainframe file (National for contract customers, NatSales for the
// others): per customer and delivery day an H record and an L record per sales line, the F
// record of each document's count and total folded back into its H record on the way from the
// working file to the final file, and the C record. The kind's dateprep record is appended only
// once the final file has been written.
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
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

// FoldTotals steps over this ending with a fixed 2, so its length and that step must change
// together.
constexpr const char* kEol = "\r\n";

// Pads to two digits for the control record's clock fields, so 7 gives "07".
std::string Two(int v) {
    return shared::IntZeroPad(std::to_string(v), 2);
}

// The working file's records with each F record's count and total moved onto the end of the
// H record before it; the F records themselves are dropped.
std::string FoldTotals(const std::string& work) {
    // With H, L, L and "F002" plus a total, the result is H ending in "002" and the total, then
    // the two L records.
    std::string out;
    std::size_t at = 0;
    std::string held;
    // Offset in out just before the line end of the latest H record, or npos when no H is waiting
    // for its totals. Each H takes one F; an F with no H waiting is dropped.
    std::size_t headAt = std::string::npos;
    while (at < work.size()) {
        std::size_t end = work.find(kEol, at);
        if (end == std::string::npos) end = work.size();
        const std::string line = work.substr(at, end - at);
        at = end + 2;
        if (line.empty() || line[0] == 'F') {
            if (!line.empty() && headAt != std::string::npos) {
                // Inserting at the saved offset pushes the L records already copied further back,
                // so the totals land on the H line itself.
                out.insert(headAt, line.substr(1));
                headAt = std::string::npos;
            }
            continue;
        }
        if (line[0] == 'H') {
            out += line;
            headAt = out.size();
            out += kEol;
            continue;
        }
        out += line + kEol;
    }
    return out;
}

}  // namespace

void PCtoMF::National() {
    NatMainframe(true);
}

void PCtoMF::NatSales() {
    NatMainframe(false);
}

// The flag picks the customers, the document type letter in the H record and the kind given to
// RecordPrepared; the rest of the run is the same for both.
void PCtoMF::NatMainframe(bool contract) {
    shared::Core& c = s_.core;
    NormaliseOutput();
    const std::string folder = Text1[1].Text();
    const std::string workName = Text1[0].Text() + ".txt";
    os::File work;
    if (!work.open(os::resolve(folder, workName), os::File::Mode::Truncate)) {
        MsgBox("Could not open " + folder + Text1[0].Text());
        return;
    }

    OpenFileTables("CCODE");

    std::string text;
    int records = 0;
    xb::Table* custs = c.DbHandle[2];
    xb::Table* sales = c.DbHandle[4];
    const std::string docType = contract ? "D" : "N";
    // A customer table that is not open gives 3, so the loop is skipped and the final file holds
    // the C record alone.
    for (int rc = custs ? xb::d4top(custs) : 3; rc == 0 && !xb::d4eof(custs);
         rc = xb::d4skip(custs, 1)) {
        const std::string cust = shared::ReadRecord(c, 2);
        const std::string period = FieldAt(cust, cu::INVPERIOD);
        // The period is compared as text: contract customers need one above "7" and must also pass
        // ContraChosen, while the others need one below "8", which includes a blank.
        if (contract ? (period <= "7" || !ContraChosen(cust)) : period >= "8") continue;
        const std::string code = FieldAt(cust, cu::CODE);
        if (!c.DbHandle[3] || shared::SeekRecord(c, code, 3, shared::EmptyKey::Seek) != 0) continue;
        // Copied out now because the product seeks below refill c.RecStr.
        const std::string contractNo = shared::IntZeroPad(FieldAt(c.RecStr, cr::CONTRACTNO), 6);
        if (shared::NumVal(contractNo) == 0 || !sales) continue;

        for (std::string date = s_.PeriodFrom; date <= s_.PeriodTo;) {
            // Sets the week and day number used below: a sales record covers a week, with one
            // quantity for each day, so this must come before the seek.
            shared::SetWeekOf(c, date);
            int lines = 0;
            long total = 0;
            for (int r = shared::SeekRecord(c, code + c.TransWeek, 4, shared::EmptyKey::Seek);
                 r == 0 && !xb::d4eof(sales); r = xb::d4skip(sales, 1)) {
                const std::string line = shared::ReadRecord(c, 4);
                // The seek finds the first record of the customer's week; the walk ends as soon as
                // the customer or the week changes.
                if (FieldAt(line, ip::CUSTCODE) != code || FieldAt(line, ip::DATE) != c.TransWeek)
                    break;
                const int qty = shared::ToInt(FieldAt(line, ip::QTY(c.DayNo)));
                // Only zero is left out; a negative quantity gets its L record and lowers the
                // total.
                if (qty == 0) continue;
                if (!c.DbHandle[5] || shared::SeekRecord(c, FieldAt(line, ip::PRODCODE), 5,
                                                         shared::EmptyKey::Seek) != 0)
                    continue;
                const std::string number = shared::IntZeroPad(FieldAt(c.RecStr, pr::SUPPNUM), 6);
                if (shared::NumVal(number) == 0) continue;
                // The H record waits for the first line that passes every check, so a day without
                // usable lines adds nothing to the file.
                if (lines == 0) {
                    const std::string yymmdd = date.substr(2);
                    text += "H000" + code + yymmdd + yymmdd + "0000" + contractNo + docType + kEol;
                    ++records;
                }
                text += "L" + number + FormatMoneyZ(qty, 11) + kEol;
                ++records;
                ++lines;
                total += qty;
            }
            if (lines > 0)
                text += "F" + shared::IntZeroPad(std::to_string(lines), 3) +
                        FormatMoneyZ(static_cast<double>(total), 11) + kEol;
            const std::string next = shared::AddDays(date, 1);
            if (!(next > date)) break;  // not a date: the range ends
            date = next;
        }
    }

    const std::string vendor = shared::IntZeroPad(s_.cfg.Config1.VendorCode(), 6);
    // records counts H and L but not F, which is folded away; the 1 added is the C record. Two
    // documents with five lines between them give 2 + 5 + 1, so "000008".
    const std::string finalName = "NF_" + vendor + "_" + Ddmmyy(s_.PeriodTo) + "_" +
                                  shared::IntZeroPad(std::to_string(records + 1), 6) + ".txt";
    const os::DateTime now = c.Clock.now();
    // The stamp runs day, month, year, hour, minute: 14:07 on 5 March 2024 gives "0503241407".
    const std::string control = "C00000000000" + vendor + "000000" + Two(now.day) + Two(now.month) +
                                Two(now.year % 100) + Two(now.hour) + Two(now.minute) + kEol;
    // A file that cannot be made whole leaves neither the working file nor a record.
    const auto fail = [&](const std::string& name) {
        work.close();
        // An error while removing the file is swallowed so that the message below is still shown.
        try {
            os::removeFile(folder + workName);
        } catch (const os::Error&) {
        }
        MsgBox("Could not open " + folder + name);
    };
    try {
        // The working file keeps the F records as separate lines and has no C record; it stays in
        // the folder after a successful run.
        work.append(text.data(), text.size());
        work.close();
    } catch (const os::Error&) {
        fail(Text1[0].Text());
        return;
    }
    os::File out;
    if (!out.open(os::resolve(folder, finalName), os::File::Mode::Truncate)) {
        fail(finalName);
        return;
    }
    try {
        // Folded from the text in memory, not read back from the working file; the C record is
        // joined afterwards.
        const std::string folded = FoldTotals(text) + control;
        out.append(folded.data(), folded.size());
        out.close();
    } catch (const os::Error&) {
        // Closed before the removal, so a partly written final file is not left open when it is
        // deleted.
        out.close();
        try {
            os::removeFile(folder + finalName);
        } catch (const os::Error&) {
        }
        fail(finalName);
        return;
    }
    // Both files are already complete here, so a failure shows its message but leaves them in
    // place.
    if (!RecordPrepared(contract ? " 1" : " 2")) {
        MsgBox("Could not write to the dateprep table!");
        return;
    }
    MsgBox("File created OK!");
}

}  // namespace pellmar
