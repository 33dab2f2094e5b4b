// The comma-separated terminal's sales import: sales files of the exchange folder renamed and
// the largest of each date and truck posted through UpdateImport into invprod (slot 4),
// product (2), truck (6), customer (1), genled (7) and summary (12), priced from prdprice (3),
// discount (5), creditor (13) and contract (14); discrepancy files written beside them.
#include "platform/os/FileNumbers.h"
#include "vezo/handheld/ImportSymbol.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/handheld/ImportRun.h"
#include "vezo/handheld/ImportSales.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace {

// ImportSYMBOL opens customer on this slot and ImportItSYMBOL seeks there. A found record arrives
// in c.RecStr, so each seek on another table replaces it.
constexpr int kCustSlot = 1;

// True for a non-empty run of digits once outer blanks are trimmed: " 12 " passes, while "", "-5"
// and "1.5" fail. The cast matters because isdigit is undefined for negative char values.
bool Digits(const std::string& text) {
    const std::string t = shared::Trim(text);
    if (t.empty()) return false;
    return std::all_of(t.begin(), t.end(),
                       [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

// The values of a line between its commas, and whether a comma follows each.
struct Values {
    // Holds at least one entry, even for an empty line, since Split stores a value before it looks
    // for the comma after it.
    std::vector<std::string> v;
    // The callers' bounds check: at least n commas means v[n] exists, for n up to 3.
    std::size_t commas = 0;
};

// Only the first four values are kept (the import reads no more); the rest of the line counts
// only its commas, so a line of nothing but commas costs no more than its own bytes.
Values Split(std::string_view line) {
    constexpr std::size_t kKept = 4;
    Values out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = line.find(',', at);
        if (out.v.size() < kKept)
            out.v.emplace_back(line.substr(at, comma == std::string_view::npos ? comma : comma - at));
        if (comma == std::string_view::npos) break;
        ++out.commas;
        // The comma just found is already counted, so the count starts one character after it. For
        // "12,34,5,20031031,x,y" the loop stops with 4 commas and four values, and the count adds
        // 1 to make 5.
        if (out.v.size() == kKept) {
            out.commas += static_cast<std::size_t>(std::count(line.begin() + comma + 1, line.end(), ','));
            break;
        }
        at = comma + 1;
    }
    return out;
}

// Pads and then cuts, so a long name cannot push the later columns of a discrepancy line to the
// right.
std::string Column(const std::string& text, int width) {
    return shared::PadRight(shared::ReportText(text), static_cast<std::size_t>(width))
        .substr(0, static_cast<std::size_t>(width));
}

}  // namespace

// The length is tested first, which keeps the fixed positions 15 and 16 in range.
// "20031031ABC1234.012" passes. RenameToSymbol puts a letter in place of the "0" at position 16,
// so a renamed file no longer passes.
bool IsSymbolName(const std::string& name) {
    if (name.size() != 19 || name.compare(0, 2, "20") != 0 || name[15] != '.' || name[16] != '0')
        return false;
    for (int i = 0; i < 19; ++i) {
        const unsigned char ch = static_cast<unsigned char>(name[static_cast<std::size_t>(i)]);
        if (i == 15) continue;
        // The condition reads as (i < 8 || i > 15) ? digit test : letter-or-digit test. Positions
        // 0-7 and 16-18 must be digits, 8-14 may also be letters.
        if (i < 8 || i > 15 ? !std::isdigit(ch) : !std::isalnum(ch)) return false;
    }
    return true;
}

// The name must have passed IsSymbolName, because the fixed positions are cut without a check.
// "20031031ABC1234.012" becomes "20031031ABC1234.A12", so the truck digits stay at positions
// 17-18, where ImportItSYMBOL reads them.
std::optional<std::string> RenameToSymbol(const std::string& xferDir, const std::string& name) {
    std::string to = name.substr(0, 15) + ".A" + name.substr(17, 2);
    for (char letter = 'A'; letter <= 'J'; ++letter) {
        to[16] = letter;
        try {
            if (os::renameNew(xferDir + name, xferDir + to)) return to;
        } catch (const os::Error&) {
            // An error ends the search at once; the next letter is tried just when renameNew
            // returns false.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A read error is passed on to the caller; ImportItSYMBOL turns it into an entry in run.Refused.
std::string ReadSymbolText(const std::string& path) {
    std::string bytes = os::readWhole(os::resolve(path), os::Holds::Work);
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string::npos) bytes.resize(nul);
    return bytes;
}

// Consecutive lines of one customer are gathered in run.HhProd and run.HhQty and posted as a group
// when the customer changes or the file ends. A customer that comes back later in the file is
// posted as a second group.
void ImportItSYMBOL(State& s, HhRun& run, const std::string& name, const std::string& dateTruck,
                    std::string& msgLine, int& total, bool& discrepancies) {
    shared::Core& c = s.core;
    // dateTruck is the ten-character key built by ImportSYMBOL, such as "2003103112". The sales
    // are posted on its first eight characters, not on the date inside the lines.
    const std::string date = dateTruck.substr(0, 8);
    const std::string truckDigits = name.substr(17, 2);
    run.HhTruck = shared::IntPadLeft(truckDigits, 2);
    run.HhDriver = 0;
    std::string text;
    try {
        text = ReadSymbolText(run.XferDir + name);
    } catch (const os::Error&) {
        // Returns before msgLine is touched, so the results of the files read earlier stand, and
        // no discrepancy file is written for this one.
        run.Refused.push_back(name + ": the file cannot be read");
        return;
    }
    std::string report;
    // Adds one line of fixed columns: 4 + 25 + 4 + 25 characters with a blank after each, so the
    // message starts at character 63. The flag it sets stays set for the rest of the run.
    auto discrepancy = [&](const std::string& cust, const std::string& custName,
                           const std::string& prod, const std::string& desc, const char* msg) {
        report += Column(cust, 4) + " " + Column(custName, 25) + " " + Column(prod, 4) + " " +
                  Column(desc, 25) + " " + msg + "\r\n";
        discrepancies = true;
    };
    msgLine = "No records were processed!";
    std::string prevCust;
    s.ItemNo = s.ItemCount = 0;
    // The customer is looked up here, once per group, and not line by line. With no customer read
    // yet there is nothing to close.
    auto closeCustomer = [&] {
        if (prevCust.empty()) return;
        if (shared::SeekRecord(c, prevCust, kCustSlot) != 0) {
            msgLine = "Discrepancies are present!";
            discrepancy(prevCust, "", "", "", "customer Not found!");
        } else {
            // UpdateImport takes the customer from s.CustRec, so the record must be copied there
            // before the call.
            s.CustRec = c.RecStr;
            if (run.Progress) run.Progress("  " + shared::FieldAt(s.CustRec, 6, 25));
            s.ItemCount = s.ItemNo;
            // A customer whose lines were all refused has no items and is not posted.
            if (s.ItemNo != 0) {
                total += s.ItemNo;
                if (!UpdateImport(s, run, date))
                    run.Refused.push_back(name + ": the sales table could not be written");
            }
        }
        s.ItemNo = s.ItemCount = 0;
        // Element 0 is a filler: the items are numbered from 1, so HhProd[n] and HhQty[n] belong
        // to item n of the 1 ... s.ItemCount that UpdateImport posts.
        run.HhProd.assign(1, 0);
        run.HhQty.assign(1, 0);
    };
    bool dateTold = false;
    // Each line ended by LF (a CR before it dropped), read in place; a last line without LF is
    // not a line.
    for (std::size_t at = 0, lf; (lf = text.find('\n', at)) != std::string::npos; at = lf + 1) {
        // A view into text, which therefore must not change while the loop runs.
        std::string_view line(text.data() + at, lf - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const Values vals = Split(line);
        // Lines without a comma, or whose first value is not a number above zero, are passed over
        // without a discrepancy; a heading such as "nid,code,qty" falls out here.
        if (vals.commas == 0 || !Digits(vals.v[0]) || shared::ToInt(vals.v[0]) == 0) continue;
        const std::string cust = shared::IntZeroPad(shared::Trim(vals.v[0]), 4);
        // Compared in the padded form, so "12" and "0012" are the same customer. The old group
        // must be closed before prevCust changes, since closeCustomer posts under prevCust.
        if (cust != prevCust) {
            closeCustomer();
            prevCust = cust;
        }
        const std::string prodText = shared::Trim(vals.v[1]);
        const std::string prod = Digits(prodText) ? shared::IntZeroPad(prodText, 4) : prodText;
        // The tests run left to right, so a code that is not a number is refused without a seek.
        // Past this point two commas are certain, which makes the quantity vals.v[2] exist.
        if (vals.commas < 2 || !Digits(prodText) ||
            shared::SeekRecord(c, prod, kProductSlot) != 0) {
            discrepancy(cust, "", prodText, "", "Product Not found!");
            continue;
        }
        const std::string prodRec = c.RecStr;
        // Taken now because the customer seek below replaces c.RecStr.
        const std::string desc = shared::FieldAt(prodRec, 10, 25);
        // The fourth value is tested and not otherwise used: its first two characters must give a
        // number other than zero, as 20 does for "20031031". The comma count comes first so that
        // vals.v[3] exists.
        if (vals.commas < 3 || shared::ToInt(vals.v[3].substr(0, 2)) == 0) {
            std::string custName;
            if (shared::SeekRecord(c, cust, kCustSlot) == 0)
                custName = shared::FieldAt(c.RecStr, 6, 25);
            discrepancy(cust, custName, prod, desc, "No date / time!");
            // Set at the first such line of the file, so a later line of this kind does not
            // overwrite the wording closeCustomer may have set since.
            if (!dateTold) msgLine = "Discrepancies are present";
            dateTold = true;
            continue;
        }
        // A quantity with a sign, a point or no digits becomes 0 and is refused below, like a
        // written 0.
        const long qty = Digits(vals.v[2]) ? shared::ToInt(shared::Trim(vals.v[2])) : 0;
        if (qty == 0) {
            discrepancy(cust, "", prod, desc, "No Quantity!");
            continue;
        }
        // The number and both lists grow together, which keeps the index equal to the item number.
        // A product repeated in the group becomes a second item.
        ++s.ItemNo;
        run.HhProd.push_back(shared::ToInt(prod));
        run.HhQty.push_back(qty);
    }
    // No change of customer follows the last group, so it is closed here. This must come before
    // the report is written, as it may add a line for a customer not found.
    closeCustomer();
    // The discrepancy file: date, truck digits, ".", the first free letter, truck digits.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // For 31 October 2003 and truck 12 this is "2003103112.A12", then ".B12" if that exists.
        // At 14 characters the name cannot pass IsSymbolName. The file is written even when the
        // report is empty.
        const std::string file =
            run.XferDir + date + truckDigits + "." + std::string(1, letter) + truckDigits;
        if (os::exists(file)) continue;
        try {
            os::File f(os::resolve(file), os::File::Mode::Truncate);
            f.writeAt(0, report.data(), report.size());
        } catch (const os::Error&) {
            run.Refused.push_back(name + ": the discrepancy file could not be written");
        }
        // Leaves after the first free letter, also when the write failed; the failure is told in
        // run.Refused.
        break;
    }
}

SymbolOutcome ImportSYMBOL(State& s, HhRun& run) {
    shared::Core& c = s.core;
    c.ReportNo = 0;
    run.Refused.clear();
    // The tables are closed before the import opens its own on the slots.
    CloseTables(s);
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1);
    shared::OpenTable(c, "product", kProductSlot, "CODE", 2);
    shared::OpenTable(c, "prdprice", kPriceSlot, "CODE", 11);
    shared::OpenTable(c, "invprod", 4, "CCODE", 12);
    shared::OpenTable(c, "discount", kDiscountSlot, "CUST", 15);
    shared::OpenTable(c, "truck", 6, "TRUCK", 16);
    if (s.cfg.Config1.LedgerOn() == "1") shared::OpenTable(c, "genled", 7, "CODE", 17);
    if (s.cfg.Config1.SummaryOn() == "1")
        shared::OpenTable(c, "summary", kHhSummarySlot, "DATE", 29);
    if (s.ContractLevel != 0) {
        shared::OpenTable(c, "creditor", kCreditorSlot, "CODE", 23);
        shared::OpenTable(c, "contract", kContractSlot, "GROUP", 24);
    }
    // For a week starting 20031031 this is 20031003. Both limits are yyyymmdd text, so comparing
    // strings compares dates.
    const std::string cutOff = shared::AddDays(c.WeekRec.WeekStartDate, -28);
    const std::string weekEnd = c.WeekRec.WeekEndDate;

    // Every file renamed first; the list sorted by date, truck and new name.
    std::vector<std::string> list;
    bool problem = false;
    // The pattern is a coarse filter and IsSymbolName the exact test. A file outside the date
    // limits is renamed too but not put in the list.
    for (const std::string& name : os::listFiles(run.XferDir, "20*.0*")) {
        if (!IsSymbolName(name)) continue;
        const std::string date = name.substr(0, 8);
        const auto renamed = RenameToSymbol(run.XferDir, name);
        if (!renamed) {
            problem = true;
            break;
        }
        // An entry is date, truck digits and new name, such as "2003103112" +
        // "20031031ABC1234.A12". The first ten characters are the key split off again below, so
        // their width must stay fixed.
        if (date >= cutOff && date <= weekEnd) list.push_back(date + name.substr(17, 2) + *renamed);
    }
    std::sort(list.begin(), list.end());

    std::string msgLine;
    int total = 0;
    bool discrepancies = false;
    if (!problem) {
        // Of each date and truck, the largest file (the first of equal sizes).
        std::map<std::string, std::pair<std::uint64_t, std::string>> largest;
        // Keeps the keys in the order of the sorted list, so earlier dates are posted first.
        std::vector<std::string> order;
        for (const std::string& entry : list) {
            const std::string key = entry.substr(0, 10), name = entry.substr(10);
            // A file whose size cannot be read counts as 0 and gives way to any larger one of its
            // date and truck.
            std::uint64_t size = 0;
            try {
                size = os::File(os::resolve(run.XferDir + name), os::File::Mode::Read).size();
            } catch (const os::Error&) {
            }
            auto it = largest.find(key);
            if (it == largest.end()) {
                largest[key] = {size, name};
                order.push_back(key);
            } else if (size > it->second.first) {
                it->second = {size, name};
            }
        }
        for (const std::string& key : order)
            ImportItSYMBOL(s, run, largest[key].second, key, msgLine, total, discrepancies);
    }
    // Closed before the outcome is built, so the early return for a failed rename leaves no table
    // open.
    CloseTables(s);
    SymbolOutcome out;
    if (problem) {
        out.Message = "A problem exists in HH directory!";
        out.Critical = true;
        return out;
    }
    // ImportItSYMBOL sets msgLine for every file it reads, so without a discrepancy the text is
    // dropped and replaced by "No discrepancies.".
    if (!discrepancies) msgLine.clear();
    out.Critical = !msgLine.empty();
    if (msgLine.empty()) msgLine = "No discrepancies.";
    out.Message = msgLine + " Processed " + std::to_string(total) + " customer-products!";
    // A refused file or write makes the outcome critical even when there was no discrepancy, and
    // each is added on a line of its own.
    for (const std::string& r : run.Refused) {
        out.Message += "\r" + r;
        out.Critical = true;
    }
    return out;
}

}  // namespace vezo
