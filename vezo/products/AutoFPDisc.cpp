// The automatic discount adjustment.
#include "shared/postings/SaveFailed.h"
#include "vezo/products/AutoFPDisc.h"

#include <array>
#include <cmath>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/products/Discount.h"

namespace vezo {

namespace disc = shared::schema::discount;
namespace prod = shared::schema::product;

// Laid out like a product entry, with group and code 0000, so it sorts ahead of higher groups.
// Command1_Click recognises it by its whole text, so both places must use this constant.
constexpr const char* kAllProducts = "0000 0000 All Products";

// Gives the price as exactly as the width allows: while the text is too long, the value is rounded
// to one decimal place less. With width 6, 1.23456789 ends at four places as 1.2346. Only decimals
// are given up, so a whole number wider than the field is not shortened by the loop.
std::string FitPrice(double value, int width) {
    std::string text = shared::DecimalText(value);
    for (int places = 10; static_cast<int>(text.size()) > width && places >= 0; --places) {
        // Each pass rounds the original value and not the result of the pass before, so rounding
        // errors do not add up.
        const double unit = std::pow(10.0, places);
        // Half away from zero; the small step keeps 1.00005 from falling to 1.0000 by binary noise.
        const double scaled = value * unit;
        const double rounded =
            (scaled < 0 ? -std::floor(-scaled + 0.5 + 1e-9) : std::floor(scaled + 0.5 + 1e-9)) /
            unit;
        text = shared::DecimalText(rounded);
    }
    return shared::PadLeft(text, width);
}

AutoFPDisc::AutoFPDisc(State& s) : Form(s.core.Rt, "AutoFPDisc"), s_(s) {
    setCaption("Automatically Adjust Discounts");
    setMaxButton(false);
    Move(0, 0, 9840, 7560);

    struct L {
        int index;
        const char* caption;
        int left, top, width, height;
    };
    const L labels[] = {
        {0,
         "This screen will enable current fixed price 'discounts' to be increased by a flat "
         "amount or by  a  precentage amount.",
         120, 60, 9480, 435},
        {1, "Increase to apply from", 120, 600, 2055, 255},
        {2, "and  expire on", 3480, 600, 1335, 255},
        {3, "This date should be different than any existing expiry date.", 6240, 540, 3360, 435},
        {4, "$", 2160, 2100, 255, 255},
        {5, "Adjust  by", 120, 2100, 975, 255},
        {6, "Adjust  by", 5280, 2100, 975, 255},
        {7, "For Fixed Price Discounts", 3000, 1050, 2655, 255},
        {8, "Select Product(s)", 120, 2640, 2415, 255},
        {9, "Grp  Code Description", 120, 2880, 4575, 255},
        {10, "Customer Type", 5280, 2640, 2415, 255},
        {11,
         "Note:  Either \"All Products\" or one or more products must be selected.  Products are  "
         "in Group order.  Where  there are  Discounts for a  group select any product in that "
         "group.  Note that if the adjusted value results in a discount equal to or less than "
         "zero the new discount will not be recorded but the existing discount will terminate "
         "at the \"From\"  date!",
         120, 6000, 9480, 975},
    };
    for (const L& l : labels) {
        Label1[l.index].setCaption(l.caption);
        Label1[l.index].Move(l.left, l.top, l.width, l.height);
    }
    Label1[0].setWordWrap(true);
    Label1[3].setWordWrap(true);
    Label1[11].setWordWrap(true);
    Label1[7].setToolTipText(
        "For Percentage Discounts the Increase / Decrease will be by a flat amount");
    Label1[9].setFontName("Courier New");

    Text1[0].Move(2160, 570, 1215, 315);
    Text1[1].Move(4920, 570, 1215, 315);
    Text1[2].Move(1080, 2070, 975, 315);
    Text1[3].Move(6240, 2070, 975, 315);
    Text1[3].setToolTipText("For Percentage Discounts ... can be a negative number");
    for (int i = 0; i < 2; ++i) Text1[i].setMaxLength(10);

    Option1[2].setCaption("Fixed Price ");
    Option1[2].Move(120, 1080, 1455, 255);
    Option1[3].setCaption("Percentage");
    Option1[3].Move(120, 1440, 1455, 255);
    Frame1.setCaption(" Increase by  ");
    Frame1.Move(3000, 1320, 3135, 615);
    Option1[0].setCaption("Flat Amount");
    Option1[1].setCaption("Percentage");
    for (int i = 0; i < 2; ++i) {
        // Inside the frame, buttons 0 and 1 form a group of their own, apart from 2 and 3 on the
        // form. That is why one of each pair can be set at the same time below.
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120 + i * 1500, 270, 1335, 255);
    }
    Option1[0].setValue(true);
    Option1[2].setValue(true);
    Check1.setCaption("Round to 2 decimal places");
    Check1.setToolTipText("For Percentage increase");
    Check1.Move(6360, 1440, 3135, 255);
    Check1.setValue(forms::vbChecked);

    List1.Move(120, 3120, 4935, 2775);
    List1.setFontName("Courier New");
    List1.setMultiSelect(forms::vbMultiSelectSimple);
    List1.setSorted(true);
    List2.Move(5280, 2880, 2775, 3015);
    List2.setMultiSelect(forms::vbMultiSelectSimple);

    Command1.setCaption("&Do It");
    Command1.Move(8280, 2880, 1335, 435);
    Command3.setCaption("E&xit");
    Command3.Move(8280, 3480, 1335, 435);

    // The handlers are attached after the defaults are set, so setting those does not run them.
    // The "$" from the label table already fits the default of a flat amount.
    Option1.on(&forms::OptionButton::Click, [this](int Index) { Option1_Click(Index); });
    Text1.on(&forms::TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&forms::TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&forms::TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

// Fills the two choice lists. The product entries are also data: Command1_Click cuts the group and
// the code back out of their text, so their layout must not change on its own.
void AutoFPDisc::Form_Load() {
    shared::Core& c = s_.core;
    FillCustTypes(s_, -1, List2);
    List1.AddItem(kAllProducts);
    xb::Table* t = c.DbHandle[2];
    // Without an open product table rc starts at 3, so the loop is not entered and the null handle
    // is not used. The list then holds the "All Products" entry alone.
    for (int rc = t ? xb::d4top(t) : 3; rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string r = shared::ReadRecord(c, 2);
        if (shared::FieldAt(r, prod::DISCONTIN) == "1") continue;
        // The group stands at offset 0 and the code at offset 5, each four characters wide.
        // Because the group comes first, the sorted list is in group order.
        List1.AddItem(shared::FieldAt(r, prod::GROUP) + " " + shared::FieldAt(r, prod::CODE) + " " +
                      shared::PadRight(shared::FieldAt(r, prod::DESCRIPTN), 25));
    }
}

void AutoFPDisc::Option1_Click(int /*Index*/) {
    // Looks at the button's state and not at the index, because the handler also runs for the
    // fixed price and percentage buttons 2 and 3.
    Label1[4].setCaption(Option1[0].Value() ? "$" : "%");
}

void AutoFPDisc::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

// Moves a typed date to the edge of its week: the start date to the first day, the expiry date to
// the seventh. In a week beginning 01-07-2024, any day becomes 01-07-2024 in the first box and
// 07-07-2024 in the second. Boxes 2 and 3 hold amounts and are left alone.
void AutoFPDisc::Text1_LostFocus(int Index) {
    if (Index > 1) return;
    const std::string d = shared::CheckDate(s_.core, Text1[Index].Text());
    // A date that CheckDate turns down empties the box, and Command1_Click then refuses to run
    // with "Need Date!".
    if (d.empty()) {
        Text1[Index].setText(d);
        return;
    }
    // TransWeek belongs to the shared core and is changed by this call, so it may only be read
    // afterwards.
    shared::SetWeekOf(s_.core, shared::DmyToYmd(d));
    const std::string& first = s_.core.TransWeek;
    Text1[Index].setText(shared::YmdToDmy(Index == 0 ? first : shared::AddDays(first, 6)));
}

void AutoFPDisc::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0)
        EnterMovesTo(KeyAscii, Text1[1]);
    else if (Index == 1)
        EnterMovesTo(KeyAscii, Text1[2]);
    else if (Index == 2)
        EnterMovesTo(KeyAscii, Command1);
}

// "&Do It": every live line that has not expired five days or more before the new date, is not
// already one expiring on the new expiry date, and passes the type and product choices.
void AutoFPDisc::Command1_Click() {
    shared::Core& c = s_.core;
    const bool fixedRun = Option1[2].Value();
    // The two kinds of discount have separate amount boxes, and only the one for the chosen kind
    // is read. The amount may be negative, which lowers the discount.
    const double amount = shared::NumVal(fixedRun ? Text1[2].Text() : Text1[3].Text());
    // A later check replaces the message of an earlier one, so with several faults only the last
    // is shown. Any one of them ends the run before the lock is taken.
    std::string message;
    if (s_.UserLevel > 2) message = "You have No Access to this function!";
    if (shared::Trim(Text1[0].Text()).empty() || shared::Trim(Text1[1].Text()).empty())
        message = "Need Date!";
    if (amount == 0) message = "Need Amount";
    if (!message.empty()) {
        MsgBox(message);
        return;
    }
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) return;
    setMousePointer(forms::vbHourglass);

    // Indexed by customer type 1 to 99. With the first entry of List2 chosen, or with nothing
    // chosen, typeFilter stays false and every customer type passes.
    std::array<bool, 100> marked{};
    bool typeFilter = false;
    if (!(List2.ListCount() > 0 && List2.Selected(0)))
        for (int i = 1; i < List2.ListCount(); ++i) {
            const int type = shared::ToInt(List2.List(i).substr(0, 2));
            if (List2.Selected(i) && type >= 1 && type <= 99) {
                marked[static_cast<std::size_t>(type)] = true;
                typeFilter = true;
            }
        }
    // With no product selected the run still goes ahead, but chosen is empty and only lines for
    // all products (group and code both 0000) get through.
    bool allProducts = false;
    std::vector<std::string> chosen;
    for (int i = 0; i < List1.ListCount(); ++i) {
        if (!List1.Selected(i)) continue;
        if (List1.List(i) == kAllProducts) allProducts = true;
        chosen.push_back(List1.List(i));
    }
    // Percentage discounts are changed by a flat number of points, whatever the buttons in the
    // frame say.
    const bool flat = !fixedRun || Option1[0].Value();

    // Dates as yyyymmdd text compare in date order. For a start of 20240902, cutOff is 20240828
    // and oldEnd 20240901, so a line that ended on 20240828 is passed over and one that ended on
    // 20240829 is still taken.
    const std::string n = shared::DmyToYmd(Text1[0].Text());
    const std::string e = shared::DmyToYmd(Text1[1].Text());
    const std::string cutOff = shared::AddDays(n, -5);
    const std::string oldEnd = shared::AddDays(n, -1);

    xb::Table* t = c.DbHandle[5];
    // The customer table is put on its first tag because the type check below looks customers up
    // by code.
    xb::d4tagSelect(c.DbHandle[1], c.TagHandle[1]);
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 5);
        const std::string to = shared::FieldAt(rec, disc::TODATE);
        // The test against the new expiry date also keeps the loop from adjusting its own
        // additions: a line written further on in the table is met again, but already ends on e.
        if (!(to > cutOff && shared::FieldAt(rec, disc::ACTIVE) == "1" && to != e)) continue;
        // Kept because the search for a free record below moves the position in this same table.
        const long recNo = xb::d4recNoLow(t);

        if (typeFilter) {
            shared::SeekRecord(c, shared::FieldAt(rec, disc::CUSTCODE), 1);
            // The type is held as one character, 48 above its number: '1' is type 1 and 'A' (65)
            // is type 17. Padding gives an empty field a blank, which falls below 49 and is passed
            // over. The unsigned cast and the limit of 99 keep the index inside marked.
            const int ch = static_cast<unsigned char>(shared::PadRight(
                shared::FieldAt(c.RecStr, shared::schema::customer::CUSTTYPE), 1)[0]);
            if (ch < 49 || ch - 48 > 99 || !marked[static_cast<std::size_t>(ch - 48)]) continue;
        }
        const std::string p = shared::FieldAt(rec, disc::PRODCODE);
        const std::string g = shared::FieldAt(rec, disc::GROUPCODE);
        // A line with code 0000 stands for a whole group and matches when any chosen product is in
        // that group; other lines match on the product code. The entry "0012 0345 ..." thus
        // selects the line for product 0345 and the group line for 0012. Lines for all products
        // pass whatever was chosen.
        if (!allProducts && !(p == "0000" && g == "0000")) {
            bool keep = false;
            for (const std::string& item : chosen)
                keep = keep || (p == "0000" ? item.substr(0, 4) == g : item.substr(5, 4) == p);
            if (!keep) continue;
        }

        // An "LD" line keeps old at 0 and is left untouched by the next check. So is a line with
        // nothing in the field of the chosen kind, which keeps percentage lines out of a fixed
        // price run and the reverse.
        double old = 0;
        if (shared::FieldAt(rec, disc::LDMARK) != "LD")
            old = shared::NumVal(shared::FieldAt(rec, fixedRun ? disc::FIXEDPRICE : disc::DISCPCT));
        if (old <= 0) continue;

        // The old line is ended the day before the new one starts, so the two do not overlap. It
        // is changed in a copy, because rec still serves as the pattern for the new line.
        std::string ended = rec;
        shared::PutField(ended, disc::TODATE, oldEnd);
        c.RecStr = ended;
        if (shared::WriteRecord(c, 5, recNo) != 0) {
            setMousePointer(forms::vbDefault);
            MsgBox("Could not write the discount line!  The run has stopped.");
            return;
        }

        // An old 2.50 raised by 10 % gives 2.75. An old 2.50 with a flat -3 gives -0.50, which
        // becomes 0: the old line has then ended and no new one is added.
        double value = flat ? old + amount : old + old * amount / 100;
        if (value < 0) value = 0;
        if (value > 0) {
            std::string added = rec;
            shared::PutField(added, disc::FROMDATE, n);
            shared::PutField(added, disc::TODATE, e);
            // The price field takes six characters, the percentage five. A value of 1.35795 is
            // stored as 1.36 with rounding ticked, and otherwise as 1.358, since four places is
            // the first step that fits.
            if (fixedRun)
                shared::PutField(added, disc::FIXEDPRICE,
                                 Check1.Value() == forms::vbChecked ? shared::FormatMoney(value, 6)
                                                                    : FitPrice(value, 6));
            else
                shared::PutField(added, disc::DISCPCT, shared::FormatMoney(value, 5));
            // A record found under the key "D" is reused for the new line. If there is none, freed
            // stays 0, which means that there is no record to overwrite.
            std::int32_t freed = 0;
            if (shared::SeekRecord(c, "D", 5) == 0) freed = xb::d4recNoLow(t);
            // Set only after the search, because SeekRecord loads what it finds into RecStr and
            // would replace the new line.
            c.RecStr = added;
            if (shared::WriteRecord(c, 5, freed) != 0) {
                setMousePointer(forms::vbDefault);
                MsgBox("Could not write the discount line!  The run has stopped.");
                return;
            }
        }
        // Returns to the line just handled, so that the skip at the head of the loop goes on from
        // there and not from the record found for reuse.
        xb::d4goLow(t, recNo, 0);
    }
    // Completion is reported only after the commit has succeeded.
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(forms::vbDefault);
    MsgBox("Operation Complete!");
}

void AutoFPDisc::Command3_Click() {
    Unload();
}

}  // namespace vezo
