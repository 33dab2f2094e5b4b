// What tells CartGST and LevyVal apart: file, file number, captions, widths and exit button.
#include "keldra/config/CartGST.h"
#include "keldra/config/LevyVal.h"
#include "keldra/config/State.h"

namespace keldra {

namespace {
// The file is open as number 1 only while the form loads or saves. The box limits allow a rate of
// two characters and an item number of one.
const RateFormText kCartGst{"CartGST", "Cartage  GST %", "CartGST", 1, false, "GST %", 2, 1,
                            "Leave  as   0    for new entry", "To ", "Leave Blank for indefinite",
                            "#  GST%  From Date  To Date  "};
// With keepOpen set, the save closes kLevyFile, which start-up opened, and opens it again
// afterwards, so that later levy look-ups still find it open. A four-character rate fills the
// record's whole rate field.
const RateFormText kLevyVal{"LevyVal", "Dairy Levy", "LevyVal", kLevyFile, true,
                            "Levy  (Cents/Litre) ", 4, 2, "Leave as  0 for new entry", "to",
                            "Leave Blank for Indefinite", "#  Levy  From Date  To Date"};
}  // namespace

CartGST::CartGST(State& st) : RateForm(st, kCartGst) {
    Command3.setCaption("E&xit");
    Command3.Move(5400, 1200, 1000, 420);
    Command3.Click = [this] { Command3_Click(); };
}

LevyVal::LevyVal(State& st) : RateForm(st, kLevyVal) {
    Command2.setCaption("E&xit");
    Command2.Move(5400, 1200, 1000, 420);
    Command2.Click = [this] { Command2_Click(); };
}

}  // namespace keldra
