// The item-line steps the supplier line-entry forms share.
#include "vezo/suppliers/LineEntry.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/DateEntry.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo::supp {

namespace pr = shared::schema::product;

// A box of blanks counts as empty and keeps its text. A typed 7 becomes 0007, the form in which
// the other methods here compare codes as text.
bool PadProductCode(forms::TextBox& box) {
    if (shared::Trim(box.Text()).empty()) return false;
    box.setText(shared::IntZeroPad(box.Text(), 4));
    return true;
}

// Halving relies on the list being sorted by its four-character codes. With 0001, 0005, 0009, 0012
// and code 0009, the first middle is entry 1 (0005, too low), the next is entry 2, which is
// returned. An empty list starts with hi at -1 and gives -1 at once.
int ProductEntry(const forms::ComboBox& list, const std::string& code) {
    int lo = 0, hi = list.ListCount() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const std::string entry = list.List(mid).substr(0, 4);
        if (entry == code) return mid;
        if (entry < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

int CheckItemProduct(State& s, const forms::ListBox& list, const std::string& code, int lines,
                     int slot, std::string& msg) {
    msg.clear();
    for (int i = 0; i < lines && i < list.ListCount(); ++i) {
        // ItemNo counts from 1 and the list from 0. The line being edited is passed over, or
        // keeping its product would be reported as a duplicate.
        if (i == s.ItemNo - 1) continue;
        if (list.List(i).substr(0, 4) == code) {
            msg = "Product has been entered!";
            return 1;
        }
    }
    const int rc = shared::SeekRecord(s.core, code, slot);
    // ProdRec is replaced even when the seek fails, so callers must test the result before using
    // it. A duplicate returns earlier and leaves ProdRec as it was.
    s.ProdRec = s.core.RecStr;
    if (rc != 0) msg = "Product Not Found!";
    return rc;
}

long UnitsPerCrate(const std::string& prodRec) {
    return shared::ToInt(shared::FieldAt(prodRec, pr::UNITSCRATE));
}

InCrates SplitCrates(long qty, long perCrate) {
    // The test avoids a division by zero. For 50 units at 12 a crate this gives 4 crates and 2
    // units; at 0 a crate, 0 crates and 50 units.
    const long crates = perCrate != 0 ? qty / perCrate : 0;
    return {crates, qty - crates * perCrate};
}

// The units box may hold more than a crate: 1 crate and 15 units at 12 a crate make 27, which
// ShowInCrates shows as 2 and 3. With perCrate 0 the crates box adds nothing.
long TypedQty(const forms::TextBox& crates, const forms::TextBox& units, long perCrate) {
    return static_cast<long>(shared::ToLong(crates.Text())) * perCrate +
           shared::ToLong(units.Text());
}

void ShowInCrates(forms::TextBox& crates, forms::TextBox& units, long qty, long perCrate) {
    const InCrates in = SplitCrates(qty, perCrate);
    crates.setText(shared::IntPadLeft(std::to_string(in.crates), 3));
    units.setText(shared::IntPadLeft(std::to_string(in.units), 5));
}

bool PlaceItemLine(State& s, forms::ListBox& list, const std::string& line, bool asNew,
                   const std::string& exists) {
    if (asNew) {
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.List(i).substr(0, 4) == line.substr(0, 4)) {
                forms::MsgBox(s.core.Rt, exists);
                return false;
            }
        }
        list.AddItem(line);
    } else {
        // An ItemNo of 0 is taken as the first line.
        const int at = std::max(0, s.ItemNo - 1);
        if (at < list.ListCount()) {
            list.RemoveItem(at);
            // Inserted at the index just removed, so the other lines keep their numbers.
            list.AddItem(line, at);
        } else {
            list.AddItem(line);
        }
    }
    ++s.ItemNo;
    if (s.ItemNo > s.ItemCount) s.ItemCount = s.ItemNo;
    return true;
}

int RemovePickedLine(State& s, forms::ListBox& list) {
    const int i = list.ListIndex();
    if (i < 0) return 0;
    list.RemoveItem(i);
    // Compared before ItemCount drops: when both are 5 they become 4 together, so ItemNo never
    // ends up past ItemCount here.
    if (s.ItemNo == s.ItemCount) --s.ItemNo;
    --s.ItemCount;
    return i + 1;
}

void ScrollToItem(const State& s, forms::ListBox& list) {
    if (s.ItemNo > 11) list.setTopIndex(s.ItemNo - 11);
}

std::string ValueColumns(const shared::PurchaseValue& v) {
    return shared::FormatDec4(shared::DecimalText(v.UnitPrice), 9) + " " +
           shared::FormatMoney(v.Amount, 8) + " " + shared::FormatMoney(v.Tax, 8);
}

// The sums are read back from the text of the lines, so they add the rounded figures on screen.
// The two columns must match where the form placed the output of ValueColumns in its lines.
void ShowTotals(const forms::ListBox& list, int amountCol, int taxCol, forms::Label& amount,
                const std::string& amountHead, forms::Label& tax, forms::Label& total) {
    double a = 0, t = 0;
    for (int i = 0; i < list.ListCount(); ++i) {
        a += shared::FieldVal(list.List(i), amountCol);
        t += shared::FieldVal(list.List(i), taxCol);
    }
    amount.setCaption(amountHead + shared::FormatMoney(a, 8));
    tax.setCaption("Tax       $" + shared::FormatMoney(t, 8));
    total.setCaption("Total     $" + shared::FormatMoney(a + t, 8));
}

std::vector<shared::OrderLine> StandingQuantities(State& s, int week, int round,
                                                  const std::string& supplier, bool specific,
                                                  const std::string& ymd) {
    shared::Core& c = s.core;
    shared::StandingPass pass;
    pass.Week = week;
    pass.Round = round;
    // Unless all three conditions hold, the pass keeps its default supplier and slot, and no
    // supplier is singled out.
    if (s.cfg.Config3.BarcodeFile() == "1" && shared::ToInt(supplier) != 0 && specific) {
        pass.Supplier = supplier;
        pass.PBarSlot = 5;
    }
    pass.Ymd = ymd;
    // Only the day is wanted of the week: the date box's week stays as the form keeps it.
    const std::string transWeek = c.TransWeek, prevWeek = c.PrevWeek;
    // This call also sets DayNo, which the pass needs. DayNo is not put back afterwards, unlike
    // the two week fields.
    shared::SetWeekOf(c, pass.Ymd);
    pass.Day = c.DayNo;
    c.TransWeek = transWeek;
    c.PrevWeek = prevWeek;

    shared::OpenTable(c, "customer", 11, "CODE", 21);
    shared::OpenTable(c, "corder", 12, "PROD", 19);
    std::vector<shared::OrderLine> lines = shared::StandingOrderTotals(c, 11, 12, pass);
    // Both slots end up closed, so a caller cannot count on a table of its own staying open in 11
    // or 12.
    CloseSlot(s, 11, 21);
    CloseSlot(s, 12, 19);
    return lines;
}

// ymd is filled as soon as a date is typed, even when a check then fails, so the returned message
// alone tells whether to go on. CustRec changes only when every check passes.
std::string CheckDateAndSupplier(State& s, const std::string& dateText, const std::string& code,
                                 const char* future, std::string& ymd) {
    shared::Core& c = s.core;
    std::string msg;
    ymd.clear();
    if (shared::Trim(dateText).empty()) {
        msg = "You must specify a Valid Date!";
    } else {
        ymd = shared::DmyToYmd(dateText);
        shared::ReadClosedDateAgain(c, s.ClosedDate);  // a week closed meanwhile counts
        // Dates as yyyymmdd text sort in calendar order. The closed date itself still counts as
        // closed.
        if (ymd <= s.ClosedDate) msg = "Period has been closed!";
        if (ymd > c.WeekRec.WeekEndDate) msg = future;
    }
    if (msg.empty()) {
        if (shared::SeekRecord(c, code, 1) != 0)
            msg = "Supplier not found!";
        else
            s.CustRec = c.RecStr;
    }
    return msg;
}

std::string KeyWords(const std::string& key, const char* truck) {
    // The key is laid out as supplier code (4), truck or round (2), date (8), then the docket.
    // Fourteen characters therefore mean a key without a docket.
    if (key.size() < 14) return "no list";
    std::string words = "supplier " + key.substr(0, 4) + " on " +
                        shared::YmdToDmy(key.substr(6, 8)) + ", " + truck + " " +
                        shared::Trim(key.substr(4, 2));
    if (key.size() > 14) words += ", docket " + shared::LTrim(key.substr(14));
    return words;
}

bool KeepTypedList(forms::Form& form, const forms::ListBox& list,
                   const std::vector<std::string>& loadedLines, const std::string& loadedKey,
                   const std::string& key, const char* truck) {
    // An empty list holds nothing typed (a save empties it).
    if (list.ListCount() == 0 || shared::ListLines(list) == loadedLines) return false;
    // Loading the same key again would drop the typed lines for nothing, so there is no question
    // to ask.
    if (key == loadedKey) return true;
    // The answer is turned round: agreeing to drop the typed lines returns false, and the caller
    // may load the list of key.
    return !shared::AskDropTyped(form, KeyWords(loadedKey, truck), KeyWords(key, truck));
}

bool ReplaceStored(State& s, forms::Form& form, int productSlot, const shared::LoadStamp& stored,
                   const shared::LoadStamp& loaded, const std::string& there,
                   const std::string& loadedFor) {
    shared::Core& c = s.core;
    // Each record is reduced to product and quantity and the pairs are sorted, so neither record
    // order nor a change in another field, such as a price, counts as a difference.
    const auto lines = [](const shared::LoadStamp& stamp) {
        std::vector<std::pair<std::string, long>> out;
        for (const shared::StampedRecord& r : stamp.Records())
            out.emplace_back(shared::FieldAt(r.bytes, 14, 4),
                             shared::ToLong(shared::FieldAt(r.bytes, 18, 5)));
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto theirs = lines(stored);
    if (theirs.empty() || theirs == lines(loaded)) return true;
    std::string named;
    for (const auto& [prod, qty] : theirs) {
        std::string name;
        // These seeks overwrite c.RecStr, so a caller must fill it for its own write after this
        // check. A product not on file is named by its code and quantity alone, as in "0012 24".
        if (shared::SeekRecord(c, prod, productSlot) == 0)
            name = shared::RTrim(shared::FieldAt(c.RecStr, pr::DESCRIPTN));
        named += (named.empty() ? "" : ", ") + prod + (name.empty() ? "" : " " + name) + " " +
                 std::to_string(qty);
    }
    return shared::AskReplaceStored(form, there, named, loadedFor);
}

}  // namespace vezo::supp
