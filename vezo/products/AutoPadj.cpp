// The automatic price adjustment: one new price record per product of the groups selected.
#include "vezo/products/AutoPadj.h"

#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/PriceRules.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::NumVal;
namespace pr = shared::schema::product;

// Builds the price adjustment form and carries out the adjustment. Form_Load fills the group list
// and the schedule choice from slot 3, and Form_Unload closes that slot alone, so the tables in
// slots 1 and 2 must be open before the form is shown and stay open after it. Command1_Click does
// all the work under one save lock: it checks the date, walks the products, finds the price record
// in force for each one whose group is highlighted, and writes a full record for the new date.
AutoPadj::AutoPadj(State& s) : Form(s.core.Rt, "AutoPadj"), s_(s) {
    setCaption("Automatic Price Adjustment");
    Form::Move(0, 0, 9000, 7200);
    setKeyPreview(true);

    Label1[0].setCaption(
        " This utility enables the automatic price adjustment by the        amount specified  "
        "(%)  from their latest price.                        The adjustment is  for  all  "
        "products in  each of the  groups       selected.  ( Highlighted by Left Clicking.).");
    Label1[0].setWordWrap(true);
    Label1[0].Move(240, 120, 8400, 855);
    const char* captions[] = {"Take effect on",
                              "Adjust prices by",
                              "%  (increase in BASE Price)",
                              "  Include the following groups ..",
                              "Add before rounding   .00",
                              "( .001 to .009)"};
    // Left, top and width of Label1[i + 1], row for row with captions. Label 0 holds the
    // instructions and is placed above, hence the shift by one; a caption added here needs its
    // row, a higher loop limit and a larger Label1 array.
    const int place[][3] = {{240, 1020, 1500}, {240, 1440, 1500},  {2640, 1440, 2600},
                            {240, 1900, 3000}, {4560, 3300, 2000}, {6840, 3300, 1500}};
    for (int i = 0; i < 6; ++i) {
        Label1[i + 1].setCaption(captions[i]);
        Label1[i + 1].Move(place[i][0], place[i][1], place[i][2], 255);
    }
    Text2.setMaxLength(10);
    Text2.Move(1800, 1020, 1335, 315);
    Text1.setMaxLength(8);
    Text1.Move(1800, 1440, 735, 315);
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.Move(240, 2200, 4000, 2800);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(4560, 2200, 3600, 315);
    Check1.setCaption("Round Final Price to 2 decimal places  (Not cost Price)");
    Check1.Move(240, 5160, 6000, 285);
    Text3.setMaxLength(1);
    Text3.setToolTipText("Amount to add before rounding ... Round up");
    Text3.Move(6560, 3300, 255, 315);
    Check2.setCaption("Include Cost Price");
    Check2.Move(4560, 3780, 3000, 285);
    Label7.Move(4560, 4320, 3600, 255);
    Label7.setVisible(false);
    Command1.setCaption("&DO  AUTO ADJUST");
    Command1.Move(4560, 5880, 2000, 420);
    Command2.setCaption("E&xit");
    Command2.Move(6840, 5880, 1400, 420);

    Text2.KeyPress = [this](int& k) { EnterMovesTo(k, Text1, Esc::Unloads); };
    Text2.LostFocus = [this] { Text2_LostFocus(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

void AutoPadj::Form_Load() {
    shared::OpenTable(s_.core, "prodgrp", 3, "CODE", 3);
    FillPickList(s_, 3, 26);
    // Command1_Click uses the position in this list as the number of the price to change, so the
    // order matters: 0 is all, 1 the cost price, and k + 1 schedule k. Schedule 3 stands at index
    // 4 and so changes the fourth price only.
    Combo1.AddItem("All Schedules");
    Combo1.AddItem("0 Cost Price");
    for (int k = 1; k <= 9; ++k)
        Combo1.AddItem(std::to_string(k) + " " +
                       shared::PadRight(s_.ScheduleTab[static_cast<std::size_t>(k)], 15));
    Combo1.setListIndex(0);
    Text3.setText("5");
}

void AutoPadj::Form_Unload(int&) {
    CloseSlot(s_, 3, 3);
}

void AutoPadj::Text2_LostFocus() {
    Text2.setText(shared::CheckDate(s_.core, Text2.Text()));
}

void AutoPadj::Command1_Click() {
    shared::Core& c = s_.core;
    // The box with the focus was never left: its date is checked as leaving it would.
    if (Text2.hasFocus()) Text2_LostFocus();
    setMousePointer(vbHourglass);
    // This text doubles as the sign that no check has failed: the test below compares against it,
    // so both places must hold the same wording.
    std::string message = "Prices have been updated.";
    {
        // The lock object lives only to the end of this block, so the closing message does not
        // wait on the user with the lock still in scope.
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) {
            setMousePointer(vbDefault);
            return;
        }
        shared::ReadClosedDateAgain(c, s_.ClosedDate);  // a week closed meanwhile counts
        const std::string ymd =
            shared::Trim(Text2.Text()).empty() ? "" : shared::DmyToYmd(Text2.Text());
        if (ymd.empty()) {
            message = "Must have date!";
        } else if (ymd < s_.ClosedDate) {
            // Stored pricing reads these records: a closed week's figures must not change.
            message = "Cannot change a price for a closed period!";
        }
        if (message != "Prices have been updated.") {
            // Released by hand because the message box below would otherwise hold the lock until
            // the user answers.
            lock.Release();
            setMousePointer(vbDefault);
            MsgBox(message);
            return;
        }
        const double pct = NumVal(Text1.Text());
        const int choice = Combo1.ListIndex() < 0 ? 0 : Combo1.ListIndex();
        const bool round = Check1.Value() == vbChecked;
        const bool roundCost = Check2.Value() == vbChecked;
        const int digit = static_cast<int>(NumVal(Text3.Text()));
        Label7.setVisible(true);
        xb::Table* products = c.DbHandle[2];
        xb::Table* prices = c.DbHandle[1];
        // Starts at the lowest product code: 0 is an exact hit and 2 means the seek stopped at the
        // next higher key, so both begin the walk. The end of the table gives another code and
        // stops it.
        for (int rc = xb::d4seek(products, "    "); rc == 0 || rc == 2;
             rc = xb::d4skip(products, 1)) {
            const std::string p = shared::ReadRecord(c, 2);
            if (FieldAt(p, pr::DISCONTIN) == "1") continue;
            Label7.setCaption(FieldAt(p, pr::DESCRIPTN));
            const std::string group = FieldAt(p, pr::GROUP);
            int entry = -1;
            for (int i = 0; i < List1.ListCount() && entry < 0; ++i)
                if (List1.List(i).substr(0, 4) == group) entry = i;
            // A product whose group is not in the list leaves entry at -1, which must be tested
            // before Selected is asked about it.
            if (entry < 0 || !List1.Selected(entry)) continue;

            const std::string code = FieldAt(p, pr::CODE);
            // Looks for the price in force on the date. With records for January and June and a
            // date in March, the seek stops at June (2) and one step back gives January. Past the
            // last key (3) there is nothing to step back from, so the bottom record is taken.
            int seek = xb::d4seek(prices, code + ymd);
            // A record already dated that day is both the base and the one overwritten, so a
            // second run adjusts adjusted prices: 10.00 at 5 % becomes 10.50, then, unrounded,
            // 11.025.
            const bool sameDay = seek == 0;
            if (!sameDay) seek = seek == 3 ? xb::d4bottom(prices) : xb::d4skip(prices, -1);
            if (seek != 0) continue;
            const std::string base = shared::ReadRecord(c, 1);
            // Stepping back may land on the product before; without this test its prices would be
            // copied to this code.
            if (FieldAt(base, 2, 4) != code) continue;
            const long baseRec = xb::d4recNoLow(prices);

            const std::string tax = FieldAt(base, 14, 5);
            const double levy = LevyOfUnit(s_, p, ymd).Amount;
            s_.Pricing.LevyAmt = levy;
            // Fixed layout: a blank, the code at 2, the date at 6, the tax at 14, then ten prices
            // of eight characters from 19. Price i is read back at 8 * i + 11, so price 1 is at 19
            // and price 10 at 91.
            std::string r = " " + code + ymd + tax;
            for (int i = 1; i <= 10; ++i) {
                double price = shared::FieldVal(base, 8 * i + 11);
                // Prices not chosen still pass through the loop, because the new record must carry
                // all ten.
                if (choice == 0 || choice == i) {
                    price = price * (pct + 100) / 100;
                    // Price 1 is the cost price. Check2 decides only whether it is rounded; the
                    // percentage reaches it either way when it is among the chosen prices.
                    if (round && (i >= 2 || roundCost))
                        price = RoundToSellingCents(price, levy, NumVal(tax), digit);
                }
                r += Dec4(price);
            }
            c.RecStr = r;
            // Record number 0 appends; the base's own number overwrites it. A failed write ends
            // the walk, leaving the remaining products untouched.
            if (shared::WriteRecord(c, 1, sameDay ? baseRec : 0) != 0) {
                message = "The prices of " + code + " could not be written!";
                break;
            }
        }
    }
    setMousePointer(vbDefault);
    Label7.setVisible(false);
    MsgBox(message);
}

}  // namespace vezo
