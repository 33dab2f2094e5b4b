// The town lookup: town2 on slot 2 (tag slots 12 TOWN and 22 PCODE, loaded by the customer
// form), found by the name or postcode box last focused and browsed in the tag last selected.
#include "vezo/customers/Town.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {

namespace tw = shared::schema::town2;

Town::Town(State& s) : Form(s.core.Rt, "Town"), s_(s) {
    setCaption("Town by Postcode and Electorates");
    Move(0, 0, 6600, 3000);
    setBorderStyle(forms::vbFixedSingle);
    const char* caps[] = {"Town Name *", "Post Code *", "Number"};
    const int widths[] = {4335, 735, 495};
    const int lens[] = {34, 4, 1};
    for (int i = 0; i < 3; ++i) {
        Label1[i].setCaption(caps[i]);
        Label1[i].Move(120, 150 + i * 420, 1335, 285);
        Text1[i].Move(1560, 120 + i * 420, widths[i], 315);
        Text1[i].setMaxLength(lens[i]);
    }
    // The position of each caption is the index Command1_Click switches on: 0 searches, 1 to 4
    // move through the table. Reordering the captions alone would leave a button doing another
    // one's work.
    const char* moves[] = {"&Find", "&First", "&Next", "&Last", "&Prev"};
    for (int i = 0; i < 5; ++i) {
        Command1[i].setCaption(moves[i]);
        Command1[i].Move(120 + i * 1080, 1560, 975, 435);
    }
    Command3.setCaption("E&xit");
    Command3.Move(5520, 2040, 855, 435);

    // The index is kept because clicking "&Find" takes the focus to the button, and by then the
    // form no longer shows which box the user was in. The text is selected whole so that typing
    // replaces it.
    Text1.on(&forms::TextBox::GotFocus, [this](int i) {
        lastBox_ = i;
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    Text1.on(&forms::TextBox::KeyPress, [this](int i, int& k) {
        if (i == 0) EnterMovesTo(k, Text1[1]);
    });
    // Only the name box is changed on leaving, so moving on to "&Find" gives the search a name in
    // capitals.
    Text1.on(&forms::TextBox::LostFocus, [this](int i) {
        if (i == 0) Text1[0].setText(shared::UCase(Text1[0].Text()));
    });
    Command1.on(&forms::CommandButton::Click, [this](int i) { Command1_Click(i); });
    Command3.Click = [this] { Unload(); };
}

void Town::Form_Load() {
    xb::d4top(s_.core.DbHandle[2]);
    DisplayTown();
}

void Town::DisplayTown() {
    const std::string rec = shared::ReadRecord(s_.core, 2);
    Text1[0].setText(shared::RTrim(shared::FieldAt(rec, tw::TOWN)));
    Text1[1].setText(shared::RTrim(shared::FieldAt(rec, tw::PCODE)));
    Text1[2].setText(shared::FieldAt(rec, tw::TOWNNUM));
}

void Town::Command1_Click(int Index) {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[2];
    switch (Index) {
        case 0:
            // Box 0 picks tag slot 12 and box 1 slot 22. With "Number" (index 2) last focused
            // nothing is searched and the current town is just shown again. The tag picked stays
            // selected, so the four move buttons follow that order until a Find from the other
            // box.
            if (lastBox_ < 2) {
                xb::d4tagSelect(db, c.TagHandle[lastBox_ == 0 ? 12 : 22]);
                xb::d4seek(db, shared::Trim(Text1[lastBox_].Text()));
            }
            break;
        case 1:
            xb::d4top(db);
            break;
        case 2:
            // A skip that cannot move by one returns non-zero. Going to the bottom then keeps the
            // last town current for DisplayTown; the "&Prev" branch does the same with the top.
            if (xb::d4skip(db, 1) != 0) xb::d4bottom(db);
            break;
        case 3:
            xb::d4bottom(db);
            break;
        default:
            if (xb::d4skip(db, -1) != 0) xb::d4top(db);
            break;
    }
    DisplayTown();
}

}  // namespace vezo
