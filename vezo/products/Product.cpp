// The product form: the product shown, browsing and finding, its save with its bar-code record,
// and its delete with its price records.
#include "vezo/products/Product.h"

#include <string_view>
#include <utility>

#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/postings/WebQueue.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/PriceRules.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
using shared::NumVal;
using shared::PutField;
using shared::Trim;
namespace pr = shared::schema::product;
namespace bc = shared::schema::pbarcode;

namespace {
// The first four characters are blanks, where the other entries of Combo2 carry a supplier code.
// It must stay entry 0: FormBarcode takes index 0 as no supplier and DisplayProduct searches for a
// code from index 1.
constexpr const char* kAnySupplier = "      Any Supplier";
// Indexes into Option1, whose buttons 0 to 3 choose the browsing tag; the link kinds follow them
// at 4 to 6.
constexpr int kOptMain = 5, kOptGram = 6, kOptNone = 4;

// The fields of the product record in the words of the form's labels.
constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
    {"GROUP", "Group"},
    {"DESCRIPTN", "Description"},
    {"UNITSCRATE", "Units per Crate"},
    {"LITRES", "Volume"},
    {"STOCK", "Stock"},
    {"SUPPNUM", "Supplier  Code"},
    {"PRODFLAGS", "flags"},
    {"DISCONTIN", "Discontinued"},
    {"GTIN", "GTIN"},
    {"TAGGED", "Tagged Product"},
    {"PICKORDER", "Pick Order"},
    {"BARCODE", "bar code"},
};

}  // namespace

// Builds the form in two stages with Form_Load: here the controls are placed and their handlers
// wired without touching a table, and Form_Load then opens the tables and hides or shows controls
// by the configuration.
Product::Product(State& s) : Form(s.core.Rt, "Product"), s_(s) {
    setCaption("Product  Details    <F4> Search");
    Form::Move(0, 0, 11400, 8700);
    setKeyPreview(true);

    LblCode.setCaption("Code");
    LblCode.Move(240, 240, 1200, 255);
    Pcode.setMaxLength(4);
    Pcode.Move(1560, 240, 735, 315);
    LblGroup.setCaption("Group");
    LblGroup.Move(240, 660, 1200, 255);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(1560, 660, 3600, 315);

    // Entries 0 to 9 caption the boxes of the same index in txtinfo, and widths and maxLen follow
    // that order too. Entries 10 to 12 belong to labels placed one by one below, so a new box
    // cannot simply be added at the end.
    const char* captions[] = {
        "Description", "Units per Crate", "Volume  (litres)", "Stock ( Units)", "Supplier  Code ",
        "Barcode",     "Linked to",       "Units in Crate",   "GTIN",           "Pick Order",
        "Supplier",    "Product",         "Current Levy"};
    const int widths[] = {3600, 375, 615, 855, 1695, 1935, 615, 375, 1935, 615};
    const int maxLen[] = {25, 2, 4, 6, 12, 13, 4, 2, 14, 4};
    for (int i = 0; i < 10; ++i) {
        const int top = 1080 + 380 * i;
        Label1[i].setCaption(captions[i]);
        Label1[i].Move(240, top, 1560, 255);
        txtinfo[i].setMaxLength(maxLen[i]);
        txtinfo[i].Move(1920, top, widths[i], 315);
    }
    for (int i : {4, 5, 8})
        txtinfo[i].setToolTipText("If No valid Supplier number then enter Product Code");
    Label1[9].setToolTipText("Used in Stock Required report");
    Label1[7].setToolTipText(
        "If the product is a Slab or Crate product then specify Units in a Crate here. ( For EDI "
        "transfer in ubits )");
    Label1[10].setCaption(captions[10]);
    Label1[10].Move(240, 4920, 1560, 255);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(1920, 4920, 3600, 315);
    Label1[11].setCaption(captions[11]);
    Label1[11].Move(2640, 3360, 800, 255);
    LinkedDesc.Move(3480, 3360, 2400, 255);
    Check1.setCaption("Tagged Product");
    Check1.Move(3000, 4500, 1800, 285);

    const char* flags[] = {" Inventory ", "Exclude All Discounts", "Leviable Product"};
    for (int i = 0; i < 3; ++i) {
        Pinv[i].setCaption(flags[i]);
        Pinv[i].Move(240, 5400 + 300 * i, 2400, 285);
    }
    Pdiscon.setCaption(" Discontinued");
    Pdiscon.Move(240, 6300, 2400, 285);
    Label1[12].setCaption(captions[12]);
    Label1[12].Move(2760, 6480, 1200, 255);
    Levy.Move(3960, 6480, 1000, 255);

    Frame1[1].Move(2760, 5340, 2760, 1020);
    const char* kinds[] = {"Non Linked Product", "Main Product  (Kg)", "Gram Product  (g)"};
    for (int i = 0; i < 3; ++i) {
        // The button index starts at 4 so that kinds[0], kinds[1] and kinds[2] fall on kOptNone,
        // kOptMain and kOptGram. Changing the order of the captions alone would store the wrong
        // link mark.
        Option1[4 + i].setContainer(&Frame1[1]);
        Option1[4 + i].setCaption(kinds[i]);
        Option1[4 + i].Move(120, 220 + 250 * i, 2520, 240);
    }
    Frame1[0].setCaption("Tag");
    Frame1[0].Move(5760, 240, 2400, 1335);
    const char* orders[] = {"Code", "Group", "Description", "Supp #"};
    for (int i = 0; i < 4; ++i) {
        Option1[i].setContainer(&Frame1[0]);
        Option1[i].setCaption(orders[i]);
        Option1[i].Move(120, 240 + 260 * i, 2000, 255);
    }
    LblFind.setCaption("Find");
    LblFind.Move(8400, 240, 600, 255);
    Pfind.Move(9000, 240, 2160, 315);
    LblList.setCaption("  Product List   ");
    LblList.Move(5760, 1680, 2400, 255);
    List1.setFontName("Courier New");
    List1.Move(5760, 1960, 5400, 2000);

    Frame2.setCaption(" Current Base Prices ");
    Frame2.Move(5760, 4080, 5400, 2400);
    // Pairs 0 to 5 fill the left column and 6 to 10 the right one. Pair 7, for example, gets
    // column 1 and row 1: top 300 + 340 = 640, heading at 120 + 2640 = 2760 and price at 1560 +
    // 2640 = 4200.
    for (int i = 0; i < 11; ++i) {
        lblHead[i].setContainer(&Frame2);
        lblPrice[i].setContainer(&Frame2);
        const int col = i < 6 ? 0 : 1;
        const int top = 300 + 340 * (i % 6);
        lblHead[i].Move(120 + 2640 * col, top, 1440, 255);
        lblPrice[i].Move(1560 + 2640 * col, top, 1000, 255);
    }
    lblHead[0].setCaption("Tax %");
    lblHead[1].setCaption("Cost");

    const char* notes[] = {"  Poduct Price   = ", " Base Price       +",
                           "Tax   (  If any ..) calculated on Base Price                   +",
                           "Dairy Industry Adjustment Levy        ( for Liquid Vezo Products)"};
    for (int i = 0; i < 4; ++i) {
        PriceNote[i].setCaption(notes[i]);
        PriceNote[i].Move(5760, 6600 + 255 * i, 5400, 255);
    }

    // The array gives the order on the screen, not that of the names: Command7 (save) stands
    // before Command6 (delete). The names array must keep the same order.
    CommandButton* buttons[] = {&Command1, &Command2, &Command3, &Command4,
                                &Command5, &Command7, &Command6, &Command8};
    const char* names[] = {"&First", "&Last", "&Next",   "&Prev",
                           "N&ew",   "Sa&ve", "&Delete", "E&xit"};
    for (int i = 0; i < 8; ++i) {
        buttons[i]->setCaption(names[i]);
        buttons[i]->Move(240 + 1380 * i, 7740, 1260, 420);
    }

    Pcode.GotFocus = [this] { SelectAll(Pcode); };
    // The filter works on a 16-bit key, so the key is copied out and back. EnterMovesTo runs last
    // and sees the filtered key.
    Pcode.KeyPress = [this](int& k) {
        std::int16_t key = static_cast<std::int16_t>(k);
        shared::FilterDigits(key);
        k = key;
        EnterMovesTo(k, Combo1);
    };
    Pcode.LostFocus = [this] { Pcode_LostFocus(); };
    Combo1.KeyPress = [this](int& k) { EnterMovesTo(k, txtinfo[0]); };
    for (int i = 0; i < 10; ++i) {
        txtinfo[i].GotFocus = [this, i] { SelectAll(txtinfo[i]); };
        txtinfo[i].KeyPress = [this, i](int& k) { txtinfo_KeyPress(i, k); };
        txtinfo[i].LostFocus = [this, i] { txtinfo_LostFocus(i); };
    }
    for (int i = 0; i < 4; ++i) Option1[i].Click = [this, i] { Option1_Click(i); };
    Pfind.Change = [this] { Pfind_Change(); };
    List1.Click = [this] { List1_Click(); };
    Command1.Click = [this] { Browse(1); };
    Command2.Click = [this] { Browse(2); };
    Command3.Click = [this] { Browse(3); };
    Command4.Click = [this] { Browse(4); };
    Command5.Click = [this] { Command5_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command8.Click = [this] { Unload(); };
}

// Opens the tables in the slots the rest of the form counts on: 1 product, 2 prices, 3 groups, 4
// and 5 the transactions that block a delete, 6 bar codes and 7 suppliers. The last two are opened
// only with the bar-code file configured, so code touching them must test barcode_ first.
void Product::Form_Load() {
    shared::Core& c = s_.core;
    const auto& cfg3 = s_.cfg.Config3;
    extended_ = cfg3.ExtendedProduct() == "1";
    barcode_ = cfg3.BarcodeFile() == "1";
    linked_ = cfg3.LinkedProducts() == "1";
    // Without the extended product the supplier number goes into SUPPNUM, which FormRecord fills
    // to 6 characters; the 12 set in the constructor suit SUPPNUM2.
    if (!extended_) txtinfo[4].setMaxLength(6);

    shared::OpenTable(c, "product", 1, "CODE", 1);
    // Tag handles 2 to 4 follow the order of the buttons Option1[1] to Option1[3], because
    // Option1_Click selects the tag numbered index + 1.
    c.TagHandle[2] = xb::d4tag(c.DbHandle[1], "GROUP");
    c.TagHandle[3] = xb::d4tag(c.DbHandle[1], "DESC");
    c.TagHandle[4] = xb::d4tag(c.DbHandle[1], "SUPPNUM");
    curTag_ = 1;
    Option1[0].setValue(true);
    FillPickList(s_, 1, 49);

    shared::OpenTable(c, "prdprice", 2, "CODE", 5);
    shared::OpenTable(c, "prodgrp", 3, "CODE", 6);
    shared::QueueWebChange(c, s_.cfg, 0, "", "");
    FillPickList(s_, 3, 1);
    // An entry counts as a group only when its first four characters hold a non-zero number.
    // Without one the form still opens after the message, but Command7_Click refuses to save.
    if (Combo1.ListCount() > 0 && NumVal(Combo1.List(0).substr(0, 4)) != 0)
        Combo1.setListIndex(0);
    else
        MsgBox("No Product Groups!");

    // The bar-code controls are hidden first and then shown by configuration. With the bar-code
    // file alone the bar code, crate units and supplier appear; with linked products as well, the
    // linked code, its description and the link kind take the place of the bar code.
    for (int i : {5, 6, 7}) {
        txtinfo[i].setVisible(false);
        Label1[i].setVisible(false);
    }
    for (Control* h : std::initializer_list<Control*>{&Label1[10], &Combo2, &Label1[11],
                                                      &LinkedDesc, &Frame1[1]})
        h->setVisible(false);
    if (barcode_) {
        Label1[10].setVisible(true);
        Label1[7].setVisible(true);
        if (!linked_) {
            Label1[5].setVisible(true);
            txtinfo[5].setVisible(true);
        } else {
            for (Control* v : std::initializer_list<Control*>{&Label1[6], &Label1[11], &LinkedDesc,
                                                              &txtinfo[6], &Frame1[1]})
                v->setVisible(true);
        }
        txtinfo[7].setVisible(true);
        Combo2.setVisible(true);
        shared::OpenTable(c, "supplier", 7, "CODE", 17);
        Combo2.AddItem(kAnySupplier);
        for (int rc = xb::d4top(c.DbHandle[7]); rc == 0; rc = xb::d4skip(c.DbHandle[7], 1)) {
            const std::string r = shared::ReadRecord(c, 7);
            Combo2.AddItem(FieldAt(r, 2, 4) + " " + FieldAt(r, 6, 25));
        }
        Combo2.setListIndex(0);
        shared::OpenTable(c, "PBarCode", 6, "PRODCODE", 16);
    }
    shared::OpenTable(c, "invprod", 4, "PCODE", 14);
    shared::OpenTable(c, "purchase", 5, "PROD", 15);

    // Schedule k is headed by lblHead[k + 1], since 0 and 1 are the tax and the cost: schedule 1
    // stands at index 2 and schedule 9 at index 10. A schedule without a name is shown by its
    // number.
    for (int k = 1; k <= 9; ++k) {
        const std::string name = Trim(s_.ScheduleTab[static_cast<std::size_t>(k)]);
        lblHead[k + 1].setCaption(name.empty() ? "Schedule " + std::to_string(k) : name);
    }
    Browse(1);
}

void Product::Form_Unload(int&) {
    CloseTables(s_);
}

// The key preview set in the constructor lets the form see these keys before the focused control
// does; setting KeyCode to 0 keeps them from going on to it. F2 saves, as the Save button does.
void Product::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == vbKeyF4) {
        KeyCode = 0;
        PickProduct(s_, Pcode, Combo1, [this] { LookUpPcode(); });
    } else if (KeyCode == vbKeyF2) {
        KeyCode = 0;
        Command7_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

// Seeks by code whatever order the user browses in, then puts that order back. On success the
// record is left in RecStr, and callers go straight on to DisplayProduct, so nothing may load
// another record in between.
bool Product::FindCode(const std::string& code) {
    shared::SelectTag(s_.core, 1);
    const bool found = shared::SeekRecord(s_.core, code, 1) == 0;
    shared::SelectTag(s_.core, curTag_);
    return found;
}

// Looks up another product without disturbing the one on display: the record number, RecStr and
// RetCode are saved and put back around the seek. It returns an empty string when the code is not
// on file, which DisplayProduct takes as a link to nothing.
std::string Product::LinkedDescription(const std::string& code) {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[1];
    const long rec = xb::d4recNoLow(t);
    const std::string keep = c.RecStr;
    const std::int16_t keepRc = c.RetCode;
    std::string desc;
    if (FindCode(code)) desc = FieldAt(c.RecStr, pr::DESCRIPTN);
    // Stand on the product shown again, so that Next and Prev go on from it.
    if (rec > 0) xb::d4goLow(t, rec, 0);
    c.RecStr = keep;
    c.RetCode = keepRc;
    return desc;
}

// Takes its input from the core: RetCode 3 asks for a blank new product, any other value for the
// record in RecStr. When kept is given, the boxes show that record while the stored one remains
// the base for the next save; this is how Command7_Click shows a form again after a clash.
void Product::DisplayProduct(const std::string& kept, const std::string& keptBarcode) {
    shared::Core& c = s_.core;
    const bool empty = c.RetCode == 3;
    // Copied at once because the price, bar-code and link lookups below go through the same core,
    // and the bar-code seek loads its own record into RecStr. The copy is needed again at the end
    // as shownRec_.
    const std::string stored = empty ? std::string(pr::kWidth, ' ') : c.RecStr;
    const std::string& r = empty || kept.empty() ? stored : kept;
    s_.NewRecord = empty ? 1 : 0;
    Pcode.setText(Trim(FieldAt(r, pr::CODE)));
    const std::string group = FieldAt(r, pr::GROUP);
    // The search ends at the first entry without a numeric group code. A blank product matches
    // none, so the combo keeps the group chosen before.
    for (int i = 0; i < Combo1.ListCount() && NumVal(Combo1.List(i).substr(0, 4)) != 0; ++i)
        if (Combo1.List(i).substr(0, 4) == group) {
            Combo1.setListIndex(i);
            break;
        }
    Levy.setCaption("");
    txtinfo[0].setText(Trim(FieldAt(r, pr::DESCRIPTN)));
    txtinfo[1].setText(Trim(FieldAt(r, pr::UNITSCRATE)));
    txtinfo[2].setText(Trim(FieldAt(r, pr::LITRES)));
    txtinfo[3].setText(Trim(FieldAt(r, pr::STOCK)));
    if (!extended_) {
        txtinfo[4].setText(Trim(FieldAt(r, pr::SUPPNUM)));
    } else {
        txtinfo[4].setText(Trim(FieldAt(r, pr::SUPPNUM2)));
        txtinfo[8].setText(Trim(FieldAt(r, pr::GTIN)));
        Check1.setValue(FieldAt(r, pr::TAGGED) == "1" ? vbChecked : vbUnchecked);
        txtinfo[9].setText(Trim(FieldAt(r, pr::PICKORDER)));
    }
    if (!empty) {
        const int f = shared::ToInt(FieldAt(r, pr::PRODFLAGS));
        // Bit b of the flags belongs to Pinv[b]: 1 inventory, 2 excluded from discounts, 4
        // leviable. A stored 5 therefore ticks the first and third boxes.
        for (int b = 0; b < 3; ++b) Pinv[b].setValue((f & (1 << b)) ? vbChecked : vbUnchecked);
        if (f & 4) {
            const double rate = shared::GetLevyRate(s_.core, s_.Today);
            // The levy of one unit is the rate times its volume, divided by 100: a rate of 1.5 on
            // 2 litres gives 0.03.
            Levy.setCaption(Dec4(rate * NumVal(FieldAt(r, pr::LITRES)) / 100));
        }
    } else {
        Pinv[0].setValue(vbChecked);
        Pinv[1].setValue(vbUnchecked);
        Pinv[2].setValue(s_.cfg.Config2.LevyOn() == "1" ? vbChecked : vbUnchecked);
    }
    Pdiscon.setValue(FieldAt(r, pr::DISCONTIN) == "1" ? vbChecked : vbUnchecked);

    // The latest price record of the product, also one dated after today.
    for (int i = 0; i < 11; ++i) lblPrice[i].setCaption("");
    const std::string code = FieldAt(r, pr::CODE);
    if (!Trim(Pcode.Text()).empty()) {
        xb::Table* pt = c.DbHandle[2];
        // The letter sorts after digits, so seeking the code with an x lands just behind the last
        // dated price of the product, and one step back reaches the latest. For a product without
        // prices that step lands on another product's record, hence the comparison of the code
        // below.
        xb::d4seek(pt, code + "x");
        if (xb::d4skip(pt, -1) == 0) {
            const std::string p = shared::ReadRecord(c, 2);
            if (FieldAt(p, 2, 4) == code) {
                lblPrice[0].setCaption(FieldAt(p, 14, 5));
                // The ten amounts lie 8 characters apart from position 19: k = 0 is the cost at
                // 19, and schedule 9 is at 19 + 72 = 91. Each goes one label further on because
                // label 0 holds the tax.
                for (int k = 0; k <= 9; ++k) lblPrice[k + 1].setCaption(FieldAt(p, 19 + 8 * k, 8));
            }
        }
    }

    Option1[kOptNone].setValue(true);
    txtinfo[5].setText("");
    txtinfo[6].setText("");
    LinkedDesc.setCaption("");
    if (barcode_) {
        std::string b(bc::kWidth, ' ');
        if (shared::SeekRecord(c, code, 6) == 0) b = c.RecStr;
        // Remembered before the kept bar code can replace b, so that the next save compares the
        // file with what was stored and not with what the user typed.
        shownBarcode_ = b;
        if (!empty && !keptBarcode.empty()) b = keptBarcode;
        if (!linked_) {
            txtinfo[5].setText(Trim(FieldAt(b, bc::BARCODE)));
        } else {
            const std::string link = Trim(FieldAt(b, bc::LINKEDPROD));
            txtinfo[6].setText(link);
            if (!link.empty()) {
                const std::string desc = LinkedDescription(shared::IntZeroPad(link, 4));
                LinkedDesc.setCaption(desc);
                // The kind is selected only when the linked product is on file. Otherwise the
                // button stays on kOptNone, and FormBarcode then writes no link.
                if (!desc.empty())
                    Option1[FieldAt(b, bc::LINKMARK) == "#K " ? kOptGram : kOptMain].setValue(true);
            }
        }
        txtinfo[7].setText(Trim(FieldAt(b, bc::CRATEUNITS)));
        const std::string supp = FieldAt(b, bc::SUPPCODE);
        if (NumVal(supp) != 0) {
            for (int i = 1; i < Combo2.ListCount(); ++i)
                if (Combo2.List(i).substr(0, 4) == supp) {
                    Combo2.setListIndex(i);
                    break;
                }
        } else {
            Combo2.setListIndex(0);
        }
    }
    // These are the base the next save is compared with. The stock and the record come from stored
    // and not from r, so changes kept in the boxes after a clash still count as the user's. The
    // stock is trimmed to match the text of its box. An empty shownCode_ marks a new product.
    shownCode_ = empty ? "" : code;
    shownStock_ = Trim(FieldAt(stored, pr::STOCK));
    shownRec_ = stored;
}

void Product::Option1_Click(int Index) {
    curTag_ = Index + 1;
    shared::SelectTag(s_.core, curTag_);
}

// how is 1 first, 2 last, 3 next and 4 previous, one more than BrowseRecord takes. The moves
// follow the tag chosen in Option1.
void Product::Browse(int how) {
    shared::Core& c = s_.core;
    // Previous from the first product stays on the first.
    int rc = shared::BrowseRecord(c, how - 1);
    if (how == 4 && rc != 0) rc = xb::d4top(c.DbHandle[1]);
    // Any failure to reach a record becomes 3, which DisplayProduct shows as a blank new product;
    // an empty product file opens that way.
    c.RetCode = static_cast<std::int16_t>(rc == 0 ? 0 : 3);
    if (rc == 0) c.RecStr = shared::ReadRecord(c, 1);
    DisplayProduct();
}

// Searches as the user types, in the chosen tag, so the same text is taken as a code, group,
// description or supplier number. An inexact seek that stops on the next higher key still shows
// that product; only text beyond the last key, or an error, gives a blank form.
void Product::Pfind_Change() {
    if (Pfind.Text().empty()) return;
    shared::Core& c = s_.core;
    const int rc = xb::d4seek(c.DbHandle[1], Pfind.Text());
    c.RetCode = static_cast<std::int16_t>(rc == 3 || rc < 0 ? 3 : 0);
    if (c.RetCode == 0) c.RecStr = shared::ReadRecord(c, 1);
    DisplayProduct();
}

// RetCode 3 is all DisplayProduct needs to clear the boxes and set the defaults of a new product;
// no record is read for it.
void Product::Command5_Click() {
    s_.core.RetCode = 3;
    DisplayProduct();
}

// Pads the code, so 12 becomes 0012, and loads its product. A code not on file leaves the other
// boxes alone, so the details on display can be saved under a new code.
void Product::LookUpPcode() {
    const std::string code = shared::IntZeroPad(Pcode.Text(), 4);
    Pcode.setText(code);
    if (NumVal(code) == 0) return;
    if (FindCode(code)) DisplayProduct();
}

void Product::Pcode_LostFocus() {
    LookUpPcode();
}

void Product::List1_Click() {
    if (List1.ListIndex() < 0) return;
    Pcode.setText(List1.List(List1.ListIndex()).substr(0, 4));
    LookUpPcode();
}

// Enter walks through boxes 0 to 4, then to the GTIN in box 8 and on to Save. Boxes 5 and 6 lead
// straight to Save, while 7 and 9 have no step of their own. The filters run first, so a key they
// change is what EnterMovesTo sees.
void Product::txtinfo_KeyPress(int Index, int& KeyAscii) {
    std::int16_t key = static_cast<std::int16_t>(KeyAscii);
    if (Index == 1 || Index == 3) shared::FilterDigits(key);
    if (Index == 2) shared::FilterNumber(key);
    KeyAscii = key;
    if (Index <= 3) {
        EnterMovesTo(KeyAscii, txtinfo[Index + 1]);
    } else if (Index == 4) {
        EnterMovesTo(KeyAscii, txtinfo[8]);
    } else if (Index == 5 || Index == 6 || Index == 8) {
        EnterMovesTo(KeyAscii, Command7);
    }
}

// Only the linked code reacts to being left. An unknown code merely shows an empty description
// here; the refusal comes in Command7_Click.
void Product::txtinfo_LostFocus(int Index) {
    if (Index != 6) return;
    if (Trim(txtinfo[6].Text()).empty()) {
        LinkedDesc.setCaption("");
        return;
    }
    txtinfo[6].setText(shared::IntZeroPad(txtinfo[6].Text(), 4));
    LinkedDesc.setCaption(LinkedDescription(txtinfo[6].Text()));
}

// Lays the boxes over r, so the parts of the record that the form does not show survive. The save
// calls it on the record as stored and again on shownRec_; the second result differs from the
// record shown only in what the form puts there, which the merge needs to tell the user's changes.
std::string Product::FormRecord(std::string r, bool onFile) const {
    const std::string code = shared::IntZeroPad(Pcode.Text(), 4);
    PutField(r, pr::CODE, code);
    PutField(r, pr::GROUP, Combo1.Text().substr(0, 4));
    PutField(r, pr::DESCRIPTN, shared::PadRight(txtinfo[0].Text(), 25));
    PutField(r, pr::UNITSCRATE, shared::IntPadLeft(txtinfo[1].Text(), 2));
    // Sales and postings move the stock while the form shows it: the stored figure stays
    // unless the user changed the box.
    if (!(onFile && code == shownCode_ && txtinfo[3].Text() == shownStock_))
        PutField(r, pr::STOCK, shared::IntPadLeft(txtinfo[3].Text(), 6));
    const std::string litres = Trim(txtinfo[2].Text());
    // A volume of four characters, such as 2.25, is kept as typed; a shorter one, such as 2, is
    // formatted to the width of 4.
    PutField(
        r, pr::LITRES,
        litres.size() > 3 ? shared::PadLeft(litres, 4) : shared::FormatMoney(NumVal(litres), 4));
    if (!extended_) {
        PutField(r, pr::SUPPNUM, shared::IntPadLeft(txtinfo[4].Text(), 6));
    } else {
        PutField(r, pr::SUPPNUM2, shared::PadLeft(txtinfo[4].Text(), 12));
        // With the extended product the code lives in SUPPNUM2, and the short field is blanked so
        // that no earlier number stays in it.
        PutField(r, pr::SUPPNUM, std::string(6, ' '));
        PutField(r, pr::GTIN, shared::PadLeft(txtinfo[8].Text(), 14));
        PutField(r, pr::TAGGED, Check1.Value() == vbChecked ? "1" : "0");
        PutField(r, pr::PICKORDER, shared::IntZeroPad(txtinfo[9].Text(), 4));
    }
    // The reverse of the bits read in DisplayProduct: inventory and leviable ticked without the
    // discount exclusion give 1 + 4 = 5.
    const int flags = (Pinv[0].Value() == vbChecked ? 1 : 0) +
                      (Pinv[1].Value() == vbChecked ? 2 : 0) +
                      (Pinv[2].Value() == vbChecked ? 4 : 0);
    PutField(r, pr::PRODFLAGS, std::to_string(flags));
    PutField(r, pr::DISCONTIN, Pdiscon.Value() == vbChecked ? "1" : "0");
    return r;
}

// Builds the whole bar-code record by position: a blank deletion mark, 4 for the code, 13 for the
// bar code or link, 4 for the supplier and 2 for the crate units, 24 in all. A main product linked
// to 0012 gets "#G 0012" padded to 13, a gram product "#K 0012". The widths must stay fixed, as
// the record is also compared with the stored one.
std::string Product::FormBarcode() const {
    const std::string code = shared::IntZeroPad(Pcode.Text(), 4);
    std::string link = txtinfo[5].Text();
    if (linked_) {
        link = Option1[kOptMain].Value()   ? "#G " + txtinfo[6].Text()
               : Option1[kOptGram].Value() ? "#K " + txtinfo[6].Text()
                                           : "";
    }
    const std::string supp = Combo2.ListIndex() > 0 ? Combo2.Text().substr(0, 4) : "    ";
    return " " + code + shared::PadRight(link, 13) + shared::PadRight(supp, 4) +
           shared::PadRight(txtinfo[7].Text(), 2);
}

// Saves in stages: the entries are checked before any lock is taken, then under the lock the
// stored record is read again, merged with the form and written, first the product and then its
// bar code. The shown values are renewed afterwards. A clash or a failed write leaves early, and
// each way out restores the user's browsing tag.
void Product::Command7_Click() {
    shared::Core& c = s_.core;
    shared::SelectTag(c, 1);
    // The box with the focus was never left: its code is padded as leaving it would.
    const std::string code = shared::IntZeroPad(Pcode.Text(), 4);
    Pcode.setText(code);
    if (linked_ && !Trim(txtinfo[6].Text()).empty())
        txtinfo[6].setText(shared::IntZeroPad(txtinfo[6].Text(), 4));
    // A code naming another product on file than the one shown loads it, not saves over it.
    if (ActiveControl() == &Pcode && code != shownCode_ && FindCode(code)) {
        DisplayProduct();
        return;
    }
    const bool linkChosen = linked_ && (Option1[kOptMain].Value() || Option1[kOptGram].Value());

    std::string refusal;
    // The tests run in this order and only the first that fails is reported. Level 3 may save but
    // not delete: Command6_Click refuses from 3 upwards.
    if (s_.UserLevel > 3) {
        refusal = "You have No Access to this function!";
    } else if (NumVal(code) == 0) {
        refusal = "A non zero code Must be entered!\rCheck the Product List for existing Codes.";
    } else if (NumVal(Combo1.Text().substr(0, 4)) == 0) {
        refusal =
            "A Product Group Must be selected!\rCreate Product Groups before entering Products!";
    } else if (Trim(txtinfo[0].Text()).empty()) {
        refusal = "The Product Description cannot be blank!";
    } else if (s_.cfg.Config3.CheckContractProd() == "1" && !extended_ &&
               NumVal(txtinfo[4].Text()) == 0) {
        refusal =
            "A Supplier Number for the product must be entered.\rIf this is not relevant then "
            "enter '999999' .";
    } else if (s_.cfg.Config3.CheckContractProd() == "1" && extended_ &&
               Trim(txtinfo[4].Text()).empty()) {
        refusal = "A Supplier Code for the product must be entered!";
    } else if (linkChosen && (Trim(txtinfo[6].Text()).empty() ||
                              shared::SeekRecord(c, txtinfo[6].Text(), 1) != 0)) {
        refusal = "'Linked' to Code does not exist!";
    }
    if (!refusal.empty()) {
        shared::SelectTag(c, curTag_);
        MsgBox(refusal);
        return;
    }

    setMousePointer(vbHourglass);
    std::vector<std::string> theirs;  // the fields of another PC's change the save kept
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) {
            shared::SelectTag(c, curTag_);
            setMousePointer(vbDefault);
            return;
        }
        // The record as stored now, read under the lock.
        const bool onFile = shared::SeekRecord(c, code, 1) == 0;
        // The number of the record to overwrite, or 0 for a product not yet on file, which adds a
        // new record; the bar code below uses 0 in the same way.
        const long recNo = onFile ? xb::d4recNoLow(c.DbHandle[1]) : 0;
        std::string r = FormRecord(onFile ? c.RecStr : std::string(pr::kWidth, ' '), onFile);
        // Another PC's change since the form showed the product: the user's own fields go over
        // what is stored now; a field both changed, or a product deleted or added there, stops
        // the save.
        std::string changed;
        // True in two cases: the code is the one shown and is on file, or it is a different code
        // and is not on file, which makes a new product. Any mismatch means the file changed
        // since: a new code that now exists was added, and the shown code that is missing was
        // deleted.
        const bool shown = onFile == (code == shownCode_);
        if (!shown) {
            changed = "product " + code + (onFile ? " (added there)" : " (deleted there)");
        } else if (onFile && c.RecStr != shownRec_) {
            // The stock shows why shownRec_ is the base: shown 40, moved by a sale to 38, with the
            // user editing only the description. The user's version still says 40, equal to the
            // base, so the 38 stands and the new description goes in beside it.
            const shared::RecordMerge m = shared::MergeRecord(*c.DbHandle[1], shownRec_, c.RecStr,
                                                              FormRecord(shownRec_, true));
            if (!m.Clean())
                changed = "the " + shared::ClashNames(m.clashes, kCaptions) + " of product " + code;
            r = m.rec;
            theirs = m.theirs;
        }
        std::string barcode = barcode_ ? FormBarcode() : "";
        if (shown && barcode_ && onFile) {
            std::string stored(bc::kWidth, ' ');
            if (shared::SeekRecord(c, code, 6) == 0) stored = c.RecStr;
            if (stored != shownBarcode_) {
                const shared::RecordMerge m =
                    shared::MergeRecord(*c.DbHandle[6], shownBarcode_, stored, barcode);
                // A clash in the product itself is named first; the bar code is named only when
                // the product had none. Either one stops the whole save, so the two records are
                // not written apart.
                if (!m.Clean() && changed.empty()) changed = "the bar code of product " + code;
                if (!m.theirs.empty()) theirs.push_back("BARCODE");
                barcode = m.rec;
            }
        }
        if (!changed.empty()) {
            shared::SelectTag(c, curTag_);
            // Released before the message, so other PCs do not wait until the user answers it.
            lock.Release();
            setMousePointer(vbDefault);
            MsgBox(shared::ChangedMeanwhileText(changed));
            // The stored product is shown with the user's changes that clashed with nothing
            // kept in their boxes: only a clashing field is typed again.
            if (FindCode(code)) {
                // FindCode has just put the stored record into RecStr, which becomes the new base
                // while r and barcode fill the boxes. When the code was added elsewhere there is
                // nothing of this form to keep, and the stored product is shown as it is.
                if (shown)
                    DisplayProduct(r, barcode);
                else
                    DisplayProduct();
            } else {
                // The product is gone, so the form becomes a blank new one with the code put back.
                // shownCode_ is then empty, and saving again adds the product.
                c.RetCode = 3;
                DisplayProduct();
                Pcode.setText(code);
            }
            return;
        }
        try {
            // WriteRecord takes its data from RecStr, which therefore has to be set after the
            // seeks above and just before each write.
            c.RecStr = r;
            if (const int rc = shared::WriteRecord(c, 1, recNo); rc != 0)
                throw shared::FailureOf(c, 1, rc, "The product could not be saved!");
            if (!onFile) {
                List1.Clear();
                FillPickList(s_, 1, 49);
            }
            if (barcode_) {
                // The bar-code record may be absent even for an old product, so whether to
                // overwrite or add is decided by its own seek and not by onFile.
                const bool has = shared::SeekForWrite(c, code, 6) == 0;
                c.RecStr = barcode;
                if (const int rc =
                        shared::WriteRecord(c, 6, has ? xb::d4recNoLow(c.DbHandle[6]) : 0);
                    rc != 0)
                    throw shared::FailureOf(c, 6, rc,
                                            "The bar code of the product could not be saved!");
            }
            shared::QueueWebChange(c, s_.cfg, shared::kWebProduct, code, s_.Today);
        } catch (const shared::WriteFailed& e) {
            shared::SelectTag(c, curTag_);
            shared::SaveFailed(lock, *this, e);
            return;
        }
        // What was just written becomes the base, so a second save of the same form does not take
        // its own first save for a change made elsewhere.
        shownCode_ = code;
        shownStock_ = txtinfo[3].Text();
        shownRec_ = r;
        if (barcode_) shownBarcode_ = barcode;
        s_.NewRecord = 0;
        shared::SelectTag(c, curTag_);
    }
    setMousePointer(vbDefault);
    MsgBox("Information Saved!");
    if (theirs.empty()) return;
    // The product as written, the other PC's changes with the user's. The stock is the sales'
    // to move: the user is told only of the other PC's changes of the product's details.
    if (FindCode(code)) DisplayProduct();
    // When the stock was the only field changed elsewhere, the list is now empty and no second
    // message follows.
    std::erase(theirs, "STOCK");
    if (!theirs.empty())
        MsgBox(shared::KeptMeanwhileText("the " + shared::ClashNames(theirs, kCaptions) +
                                         " of product " + code));
}

// Deletes the product whose code stands in the code box, together with its prices. Under the lock
// it first looks for transactions, then checks that the product is still as shown, and only then
// marks the records. A code that is neither on file nor shown ends without a message.
void Product::Command6_Click() {
    shared::Core& c = s_.core;
    if (s_.UserLevel >= 3) {
        MsgBox("You have No Access to this function!");
        return;
    }
    if (MsgBox("Are you sure you wish to delete this product!", vbYesNo + vbDefaultButton2) !=
        vbYes)
        return;
    std::string message;
    {
        shared::UpdateLock lock = LockForSave(s_, *this);
        if (!lock) return;
        const std::string code = shared::IntZeroPad(Pcode.Text(), 4);
        auto used = [&](int slot) {
            // The eight blanks stand where the date follows the code and sort before digits, so
            // the seek stops at the first transaction of the product. It usually finds no exact
            // key and returns 2, standing on the next one, which may belong to another product;
            // the code in the record decides.
            const int rc = xb::d4seek(c.DbHandle[slot], code + std::string(8, ' '));
            return (rc == 0 || rc == 2) && FieldAt(shared::ReadRecord(c, slot), 14, 4) == code;
        };
        if (used(4) || used(5)) {
            message =
                "This product cannot be deleted since there are transactions using this "
                "product!";
        } else if (FindCode(code)) {
            // The product shown, changed on another PC meanwhile, is not deleted unseen.
            if (code == shownCode_ &&
                !shared::DeleteAsShown(lock, *this, c.RecStr, shownRec_, "product " + code)) {
                // Nothing has been marked yet. Showing the stored record also renews shownRec_, so
                // another attempt is compared with what the user now sees.
                DisplayProduct();
                shared::SelectTag(c, curTag_);
                return;
            }
            // FindCode has put the browsing tag back, so the code tag is selected and the product
            // sought again. The write below needs both its record in RecStr and its position in
            // the table.
            shared::SelectTag(c, 1);
            shared::SeekRecord(c, code, 1);
            std::string r = c.RecStr;
            // An asterisk in the first byte is the xBase deletion mark; the record itself stays in
            // the file.
            r[0] = '*';
            c.RecStr = r;
            bool failed = shared::WriteRecord(c, 1, xb::d4recNoLow(c.DbHandle[1])) != 0;
            // The price records of the product, gathered before any is marked (the tag leaves
            // marked records out).
            std::vector<std::pair<long, std::string>> prices;
            xb::Table* pt = c.DbHandle[2];
            // A return of 2 is accepted because the code alone is only the start of a dated key.
            // The keys are in code order, so the first record with another code ends the product's
            // prices.
            for (int rc = xb::d4seek(pt, code); rc == 0 || rc == 2; rc = xb::d4skip(pt, 1)) {
                const std::string p = shared::ReadRecord(c, 2);
                if (FieldAt(p, 2, 4) != code) break;
                prices.emplace_back(xb::d4recNoLow(pt), p);
            }
            for (auto& [rec, p] : prices) {
                p[0] = '*';
                c.RecStr = p;
                // After a failed write the short circuit skips the remaining ones. If the product
                // itself could not be marked, its price records are left untouched.
                failed = failed || shared::WriteRecord(c, 2, rec) != 0;
            }
            for (int i = 0; i < List1.ListCount(); ++i)
                if (List1.List(i).substr(0, 4) == code) {
                    List1.RemoveItem(i);
                    break;
                }
            message = failed ? "The product could not be deleted!"
                             : "Product Code " + code + " has been deleted!";
        } else if (code == shownCode_) {
            // The product shown, deleted on another PC meanwhile: told, and shown as gone.
            shared::DeleteAsShown(lock, *this, "", shownRec_, "product " + code);
            for (int i = 0; i < List1.ListCount(); ++i)
                if (List1.List(i).substr(0, 4) == code) {
                    List1.RemoveItem(i);
                    break;
                }
            // The end-of-file code makes DisplayProduct show a blank new product; the code is put
            // back afterwards because that call clears its box.
            c.RetCode = xb::kEof;
            DisplayProduct();
            Pcode.setText(code);
        }
    }
    shared::SelectTag(c, curTag_);
    if (!message.empty()) MsgBox(message);
}

}  // namespace vezo
