// The product search: two words, the list of matching products, the pick.
#include "shared/forms/ProdSrch.h"

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace shared {

using namespace forms;
namespace pr = schema::product;

// The Search click picks a product table slot from the function code, walks that table and fills
// the list with the rows whose description holds the words. A pick copies a row's first four
// characters into the caller's string and unloads the form, so rows must start with the product
// code and that string must outlive the form. The walk uses whichever index order is already
// selected on the table, and it selects none itself.
int ProdSrchSlot(int funcCode) {
    if (funcCode == 41 || funcCode == 45) return 1;
    return funcCode == 49 ? 3 : 2;
}

ProdSrch::ProdSrch(Core& core, std::string& picked)
    : Form(core.Rt, "ProdSrch"), core_(core), picked_(picked) {
    setCaption("Product  List  Search Screen");
    Move(0, 0, 6600, 5700);
    // Lets Form_KeyDown see Escape before the control that has the focus does.
    setKeyPreview(true);
    Label1[0].setCaption("Contains");
    Label1[0].Move(240, 240, 1095, 285);
    Text1[0].Move(1440, 240, 2400, 315);
    Label1[1].setCaption("and");
    Label1[1].Move(240, 660, 1095, 285);
    Text1[1].Move(1440, 660, 2400, 315);
    Command2.setCaption("&Search");
    Command2.Move(4200, 240, 1200, 420);
    Label1[2].setCaption("Code  Group     Description");
    Label1[2].setFontName("Courier New");
    Label1[2].Move(240, 1140, 5900, 255);
    List2.setFontName("Courier New");
    List2.setFontSize(9);
    List2.Move(240, 1400, 5900, 3000);
    List2.setVisible(false);
    Command1.setCaption("Bac&k");
    Command1.Move(4920, 4560, 1200, 420);

    for (int i = 0; i < 2; ++i) {
        Text1[i].GotFocus = [this, i] {
            Text1[i].setSelStart(0);
            Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
        };
        Text1[i].KeyPress = [this, i](int& k) { Text1_KeyPress(i, k); };
    }
    Command2.Click = [this] { Command2_Click(); };
    Command1.Click = [this] { Unload(); };
    List2.DblClick = [this] { List2_Pick(); };
    List2.KeyPress = [this](int& k) {
        if (k == vbKeyReturn) {
            // Zeroing the key uses it up, so Enter acts as a pick and nothing more.
            k = 0;
            List2_Pick();
        }
    };
}

void ProdSrch::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void ProdSrch::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0)
        EnterMovesTo(KeyAscii, Text1[1]);
    else
        EnterMovesTo(KeyAscii, Command2);
}

void ProdSrch::Command2_Click() {
    Core& core = core_;
    List2.Clear();
    List2.setVisible(true);
    const std::string w1 = UCase(Text1[0].Text());
    const std::string w2 = UCase(Text1[1].Text());
    const int slot = ProdSrchSlot(core.FuncCode);
    xb::Table* t = core.DbHandle[slot];
    // Leaves before the hourglass is set, so a missing table gives an empty list and an unchanged
    // pointer.
    if (!t) return;
    setMousePointer(vbHourglass);
    // A seek that misses "0001" but lands on a later key still starts the walk. Only 3, the end of
    // the file, or a negative error code stops it.
    for (int rc = xb::d4seek(t, "0001"); rc != 3 && rc >= 0; rc = xb::d4skip(t, 1)) {
        const std::string r = ReadRecord(core, slot);
        const std::string desc = UCase(FieldAt(r, pr::DESCRIPTN));
        // An empty first word is found at position 0 and so matches every description. The words
        // may stand in either order: "MILK" and "FULL" both match "FULL CREAM MILK".
        if (desc.find(w1) == std::string::npos) continue;
        if (!w2.empty() && desc.find(w2) == std::string::npos) continue;
        List2.AddItem(FieldAt(r, pr::CODE) + "  " + FieldAt(r, pr::GROUP) + "  " +
                      PadRight(FieldAt(r, pr::DESCRIPTN), 25));
    }
    setMousePointer(vbDefault);
    if (List2.ListCount() > 0) List2.SetFocus();
}

void ProdSrch::List2_Pick() {
    const int i = List2.ListIndex();
    // With no row selected the index is negative and the caller gets an empty code.
    picked_ = i < 0 ? "" : List2.List(i).substr(0, 4);
    Unload();
}

}  // namespace shared
