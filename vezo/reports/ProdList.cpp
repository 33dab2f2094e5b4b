// The product and price lists: the form, its refusals and header, and the product walk in code,
// group or supplier-number order with its filters, the price record in force at the price date
// (the one dated on it, else the one before), levy and tax, and the count and inventory totals.
#include "vezo/reports/ProdList.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/PickLists.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using namespace forms;
using shared::FieldAt;
namespace pr = shared::schema::product;
namespace pp = shared::schema::prdprice;
namespace cu = shared::schema::customer;

namespace {
// Stored text as the report prints it, kept at its width.
std::string Txt(const std::string& rec, shared::schema::Col f) {
    return shared::PadRight(shared::ReportText(FieldAt(rec, f)), f.width);
}
// A price record holds ten price levels side by side, eight characters apart: level 0, the cost,
// starts at 19, level 1 at 27 and level 9 at 91, ending at 98. PriceRecord returns 100 characters
// so that the last level can be read too.
double PriceField(const std::string& price, int level) {
    return shared::NumVal(FieldAt(price, level * 8 + 19, 8));
}
}  // namespace

ProdList::ProdList(State& s) : Form(s.core.Rt, "ProdList"), Run(s, *this, 12), s_(s) {
    setCaption("Product List");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    Move(0, 0, 10800, 7620);

    Frame1.setCaption("Report Type");
    Frame1.Move(240, 120, 2400, 1500);
    OptionButton* types[] = {&Option1, &Option2, &Option3, &Option9};
    const char* typeNames[] = {"All Schedules", "Price List", "General Info", "Inventory"};
    for (int i = 0; i < 4; ++i) {
        types[i]->setCaption(typeNames[i]);
        types[i]->setContainer(&Frame1);
        types[i]->Move(120, 260 + i * 300, 2160, 285);
    }
    Option1.setValue(true);
    Frame2.setCaption("Order");
    Frame2.Move(240, 1740, 2400, 1200);
    OptionButton* orders[] = {&Option6, &Option7, &Option8};
    const char* orderNames[] = {"Code", "Group + Code", "Supplier Number"};
    for (int i = 0; i < 3; ++i) {
        orders[i]->setCaption(orderNames[i]);
        orders[i]->setContainer(&Frame2);
        orders[i]->Move(120, 260 + i * 300, 2160, 285);
    }
    Option6.setValue(true);
    Frame3.setCaption("Output");
    Frame3.Move(240, 3060, 2400, 900);
    Option4.setCaption("Screen");
    Option5.setCaption("Printer");
    Option4.setContainer(&Frame3);
    Option5.setContainer(&Frame3);
    Option4.Move(120, 260, 2160, 285);
    Option5.Move(120, 560, 2160, 285);
    Option4.setValue(true);

    const char* labels[] = {"Group",    "Supplier",           "Prices at", "Stock Totals less than",
                            "Schedule", "Use Tax Base",       "",          "Customer",
                            "Round",    "For Price List ...."};
    // The blank seventh label gets its long text further down, where it is also made to wrap.
    for (int i = 0; i < 10; ++i) Label1[i].setCaption(labels[i]);
    Label1[0].Move(2880, 180, 1155, 255);
    Label1[1].Move(2880, 540, 1155, 255);
    Label1[2].Move(2880, 900, 1155, 255);
    Label1[3].Move(2880, 2580, 2400, 255);
    Label1[3].setToolTipText(
        "Will display products with stock totals less than the specified amount");
    Label1[9].Move(2880, 2940, 3600, 255);
    Label1[4].Move(2880, 4260, 1155, 255);
    Label1[5].Move(2880, 4620, 1155, 255);
    Label1[5].setToolTipText("Legacy ... should always equal Schedule");
    Label1[7].Move(2880, 4980, 1155, 255);
    Label1[8].Move(7320, 5340, 675, 255);
    Label1[6].setCaption(
        "Will print only specific customer prices && products  ..see  "
        "Autocreate in Handheld menu   ");
    Label1[6].setWordWrap(true);
    Label1[6].Move(2880, 5700, 7680, 495);
    for (int i = 0; i < 2; ++i) {
        Combo1[i].setFontName("Courier New");
        Combo1[i].setStyle(vbComboDropDownList);
        Combo1[i].Move(4080, 120 + i * 360, 5040, 315);
    }
    // The supplier row stays hidden unless Form_Load finds the barcode option on. Command1_Click
    // reads this visibility before it takes a supplier from the list.
    Label1[1].setVisible(false);
    Combo1[1].setVisible(false);
    Text1[0].setMaxLength(10);
    Text1[0].Move(4080, 840, 1455, 315);
    Text1[1].setMaxLength(2);
    Text1[1].Move(8040, 5280, 495, 315);
    Text1[2].setMaxLength(6);
    Text1[2].Move(5400, 2520, 900, 315);
    Text1[2].setToolTipText(
        "Will display products with stock totals less than the specified amount");

    // The place in this list is the box's number everywhere else: PassedOver, PriceColumns and
    // Command1_Click test Check1 by index. A caption inserted in the middle would shift the
    // meaning of the boxes after it.
    const char* checks[] = {"Show Tax Separately",
                            "Show Price Including Tax",
                            "Show Price Excluding Tax",
                            "Show Product Code",
                            "Add Levy",
                            "Add GST ",
                            "Only those with Price change at this date",
                            "Customer Specific Price",
                            "Active Products only",
                            "Discontinued  Products only",
                            "Inventory Only",
                            "Non Inventory Only",
                            "Leviable Only",
                            "Tagged Only",
                            "Non Tagged Only"};
    for (int i = 0; i < 15; ++i) Check1[i].setCaption(checks[i]);
    Check1[6].Move(5700, 870, 4860, 285);
    for (int i = 8; i <= 11; ++i) Check1[i].Move(2880, 1260 + (i - 8) * 300, 3600, 285);
    // Box numbers from top to bottom of the right-hand column, so Add Levy (4) and Add GST (5) sit
    // below the product filters 12 to 14.
    const int right[] = {12, 13, 14, 4, 5};
    for (int i = 0; i < 5; ++i) Check1[right[i]].Move(6600, 1260 + i * 300, 3960, 285);
    Check1[5].setToolTipText("For All Schedules report will add GST");
    for (int i = 0; i < 3; ++i) Check1[i].Move(2880, 3240 + i * 300, 3600, 285);
    Check1[3].Move(6600, 3240, 3960, 285);
    Check1[7].Move(2880, 5340, 4200, 285);
    Check1[7].setToolTipText("Will show price with discount or fixed price ");
    // With these defaults an untouched form leaves out discontinued and non-inventory products and
    // shows the price including tax.
    Check1[8].setValue(vbChecked);
    Check1[10].setValue(vbChecked);
    Check1[1].setValue(vbChecked);

    for (ComboBox* cb : {&Combo2, &Combo3, &Combo4}) cb->setFontName("Courier New");
    Combo2.setStyle(vbComboDropDownList);
    Combo3.setStyle(vbComboDropDownList);
    Combo2.Move(4080, 4200, 3000, 315);
    Combo3.Move(4080, 4560, 3000, 315);
    Combo3.setToolTipText("Legacy ... should always equal Schedule");
    Combo4.Move(4080, 4920, 5040, 315);

    ProcessMsg.Move(240, 6240, 10200, 255);
    ProcessMsg.setVisible(false);
    CommandButton* buttons[] = {&Command1, &Command2, &Command3};
    const char* captions[] = {"&Produce Report", "&Display Report", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setCaption(captions[i]);
        buttons[i]->Move(240 + i * 2160, 6600, 1995, 435);
    }

    // Selecting the whole text on entry lets typing replace the old value.
    Text1.on(&TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int, int& k) { EnterMovesTo(k, Command1); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    // The tax base follows the schedule when one is picked; Combo3 can still be changed afterwards
    // to tax on another level.
    Combo2.Click = [this] { Combo3.setListIndex(Combo2.ListIndex()); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option4.Value()); };
    Command3.Click = [this] { Unload(); };
}

// Opens the tables into fixed slots, and the rest of the form refers to them by number: 1
// customer, 2 product, 3 prices, 4 groups, 6 barcodes. Changing a slot here means changing the
// seeks and reads that use it.
void ProdList::Form_Load() {
    shared::Core& c = s_.core;
    // Product needs three orders, but OpenTable names one tag, so the other two handles are
    // fetched here and kept for d4tagSelect in Command1_Click.
    const auto tag = [&](int slot, const char* name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
    };
    shared::OpenTable(c, "product", 2, "CODE", 1);
    tag(2, "GROUP", 2);
    tag(2, "SUPPNUM", 4);
    shared::OpenTable(c, "prdprice", 3, "CODE", 5);
    shared::OpenTable(c, "prodgrp", 4, "CODE", 6);
    Combo1[0].AddItem("**** All Groups");
    FillPickList(s_, 4, 28);
    Combo1[0].setListIndex(0);
    // The row number is the price level, 0 for cost and 1 to 9 for the schedules. Command1_Click
    // hands ListIndex on as the level, so the rows must stay in this order with none left out.
    for (ComboBox* cb : {&Combo2, &Combo3}) {
        cb->AddItem(" 0  Cost Price");
        for (int n = 1; n <= 9; ++n)
            cb->AddItem(" " + std::to_string(n) + "  " +
                        shared::PadRight(s_.ScheduleTab[static_cast<std::size_t>(n)], 15));
    }
    Combo2.setListIndex(0);
    Combo3.setListIndex(0);
    shared::OpenTable(c, "customer", 1, "CODE", 14);
    Combo4.AddItem("0000 All Customers");
    // The count and the size of the list are both checked, so a count larger than the list cannot
    // read past its end.
    for (int i = 0; i < s_.CustSrchCount && i < static_cast<int>(s_.CustSrchList.size()); ++i)
        Combo4.AddItem(s_.CustSrchList[static_cast<std::size_t>(i)]);
    Combo4.setListIndex(0);
    shared::OpenTable(c, "discount", 5, "CUST", 15);
    shared::OpenTable(c, "hhorder", 8, "GROUP", 18);
    // Without the barcode option the supplier row stays hidden and PBarCode is not opened. Supp_
    // then stays empty, which keeps PassedOver from seeking in slot 6.
    if (s_.cfg.Config3.BarcodeFile() != "1") return;
    Label1[1].setVisible(true);
    Combo1[1].setVisible(true);
    shared::OpenTable(c, "supplier", 7, "CODE", 17);
    Combo1[1].AddItem("      Any Supplier");
    xb::Table* t = c.DbHandle[7];
    for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string r = shared::ReadRecord(c, 7);
        // The code must fill the first four characters of the row, because Command1_Click cuts the
        // supplier code out of the row text.
        Combo1[1].AddItem(FieldAt(r, 2, 4) + " " + FieldAt(r, 6, 25));
    }
    Combo1[1].setListIndex(0);
    shared::OpenTable(c, "PBarCode", 6, "PRODCODE", 16);
}

void ProdList::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void ProdList::Text1_LostFocus(int Index) {
    if (Index == 0) Text1[0].setText(shared::CheckDate(s_.core, Text1[0].Text()));
}

// Turns the form into member settings, prints the header, then runs one of the two listings. The
// settings must be complete before the header, which quotes the date, group and customer, and
// before the walk, which reads them for each product.
void ProdList::Command1_Click() {
    shared::Core& c = s_.core;
    // Users above level 1 are refused a price list at cost when the option is on. The check stands
    // ahead of Run.Begin, so a refusal leaves no report started.
    if (Option2.Value() && s_.UserLevel > 1 && s_.cfg.Config3.CsdOptions() == "1" &&
        Combo2.ListIndex() == 0) {
        MsgBox("Cost List unavailable!");
        return;
    }
    Type_ = Option1.Value() ? 1 : Option2.Value() ? 2 : Option3.Value() ? 3 : 4;
    const int font = Type_ == 1 ? 7 : Type_ == 2 ? 9 : 8;
    if (!Run.Begin(font, ReportRun::Mark::NotBusy)) return;
    ProcessMsg.setVisible(true);

    // A limit that rounds to 0 switches the stock filter off, so 0.4 has the same effect as 0.
    StockLimit_ = static_cast<long>(shared::RoundEven(shared::NumVal(Text1[2].Text())));
    Supp_.clear();
    if (Combo1[1].Visible() && Combo1[1].ListIndex() > 0)
        Supp_ = Combo1[1].List(Combo1[1].ListIndex()).substr(0, 4);
    ChangeOnly_ = Check1[6].Value() == vbChecked;

    // A customer chosen: its own schedules; a code that names no customer prices as none.
    s_.CustRec.clear();
    Customer_ = false;
    if (Combo4.ListIndex() != 0) {
        // Combo4 accepts typed text, so the code comes from the text and not from the list row. It
        // is padded to four characters before the seek so that a short entry still has the full
        // key width.
        const std::string code = shared::PadRight(Combo4.Text(), 4).substr(0, 4);
        if (shared::SeekRecord(c, code, 1) == 0) {
            // The record is copied out because later seeks and reads replace c.RecStr.
            s_.CustRec = c.RecStr;
            Customer_ = true;
            Combo2.setListIndex(shared::ToInt(FieldAt(s_.CustRec, cu::PRICESCHED)));
            // The tax schedule is set after the price schedule because a click on Combo2 copies
            // its row into Combo3; the other way round, such a click could overwrite the
            // customer's own tax base.
            Combo3.setListIndex(shared::ToInt(FieldAt(s_.CustRec, cu::TAXONSCHED)));
        }
    }
    // With no row selected the index is negative, and level 0 is used instead of reading before
    // the first price.
    Sched_ = Combo2.ListIndex() < 0 ? 0 : Combo2.ListIndex();
    TaxBase_ = Combo3.ListIndex() < 0 ? 0 : Combo3.ListIndex();
    // The group number is taken from the first four characters of the row. No selection gives 0,
    // which PassedOver treats as no group filter.
    Group_ = Combo1[0].ListIndex() < 0
                 ? 0
                 : shared::ToInt(Combo1[0].List(Combo1[0].ListIndex()).substr(0, 4));
    Order_ = Option6.Value() ? 1 : Option7.Value() ? 2 : 3;
    // Order 3 uses handle 4, not 3, matching the slot given to SUPPNUM in Form_Load. ProductWalk
    // repeats this choice when it restores the order, so the two must agree.
    xb::d4tagSelect(c.DbHandle[2], c.TagHandle[Order_ == 1 ? 1 : Order_ == 2 ? 2 : 4]);

    if (shared::Trim(Text1[0].Text()).empty()) Text1[0].setText(shared::YmdToDmy(s_.Today));
    // The year-first form is what PriceRecord appends to the product code, so that keys for one
    // product sort by date.
    Date_ = shared::DmyToYmd(Text1[0].Text());
    c.TransWeek = Date_;
    // The rate is looked up for the price date, so Date_ has to be set first. With the levy box
    // off it is 0.
    LevyRate_ = 0;
    if (Check1[4].Value() == vbChecked) LevyRate_ = shared::GetLevyRate(c, Date_);
    s_.Pricing.LevyRate = LevyRate_;

    const bool levy = Check1[4].Value() == vbChecked;
    const bool code = Check1[3].Value() == vbChecked;
    const bool extended = s_.cfg.Config3.ExtendedProduct() == "1";
    std::string layout = " " + std::to_string(font);
    std::string title, h1, h2;
    // The column positions in each layout belong to the lines built in ProductWalk, LineStart and
    // PriceColumns. A changed width there needs the matching layout and heading changed here.
    switch (Type_) {
        case 1:
            layout += "125  2 4  725 33 9 42 9 51 9 60 9 69 9 78 9 87 9 96 9105 9114 9";
            title = " Product List - All Schedules at " + Text1[0].Text();
            h1 = Check1[5].Value() == vbChecked ? "# 5 Prices Include GST"
                                                : "# 5 Prices Exclude GST";
            h2 = " Code Product" + std::string(19, ' ') + "    Cost";
            for (int k = 1; k <= 9; ++k) h2 += "  Sched " + std::to_string(k);
            break;
        case 2:
            layout += code ? " 80  2 4  825 3907 51 7 63 7 71 1" : " 80  225 3307 45 7 57 7 65 1";
            title = " Price List at " + Text1[0].Text();
            h2 = std::string(code ? " Code  Product" : " Product") + std::string(19, ' ');
            if (Check1[2].Value() == vbChecked) h2 += "     Ex GST ";
            if (Check1[0].Value() == vbChecked) h2 += "     GST    ";
            if (Check1[1].Value() == vbChecked) h2 += "     Inc GST";
            break;
        case 3:
            layout += extended ? " 90  2 4  725 32 5 3812 52 4 55 7 66 6"
                               : " 90  2 4  725 32 5 38 6 49 4 53 7 63 6";
            title = " Product List";
            h2 = " Code Name" + std::string(21, ' ') +
                 (extended ? "Group Supp#         Vol U/Crate   Stock"
                           : "Group Supp#      Vol U/Crate   Stock");
            break;
        default:
            layout += " 90  2 4  725 33 5 40 6 4810";
            title = " Product Inventory";
            h2 = " Code Name" + std::string(22, ' ') + "Group   Stock    Value ";
            break;
    }
    if (levy)
        title += std::string(".  Price includes Levy.  ") +
                 (Type_ == 2 ? "L=Leviable Product (11c/litre)" : "");
    else
        title += ".  Base Price.";
    // All Schedules already uses this heading line for its tax wording, so the group and customer
    // appear on the other reports.
    if (Type_ != 1) {
        h1 = Group_ != 0 ? "# 5 Group " + Combo1[0].List(Combo1[0].ListIndex()) : " ";
        if (Type_ == 2 && Customer_)
            h1 += " for " + FieldAt(s_.CustRec, cu::CODE) + " " + Txt(s_.CustRec, cu::NAME);
    }
    Run.Header(layout, title, h1, h2);

    // CustomerPrices replaces the product walk under the same header, and both end in the same
    // Finish.
    if (Check1[7].Value() == vbChecked)
        CustomerPrices();
    else
        ProductWalk();
    Run.Finish();
    ProcessMsg.setVisible(false);
    Command2.SetFocus();
}

// True means the product is left out. The supplier seek replaces c.RecStr, so prod must be the
// caller's own copy and not a reference to that shared record. With a supplier chosen, a product
// without a barcode record is left out.
bool ProdList::PassedOver(const std::string& prod) const {
    shared::Core& c = s_.core;
    if (!Supp_.empty() && (shared::SeekRecord(c, FieldAt(prod, pr::CODE), 6) != 0 ||
                           FieldAt(c.RecStr, shared::schema::pbarcode::SUPPCODE) != Supp_))
        return true;
    if (Group_ != 0 && shared::ToInt(FieldAt(prod, pr::GROUP)) != Group_) return true;
    // The comparison is strict: with a limit of 12, a stock of 11 is listed and a stock of 12 is
    // not.
    if (StockLimit_ != 0 && !(shared::NumVal(FieldAt(prod, pr::STOCK)) < StockLimit_)) return true;
    const int flags = shared::ToInt(FieldAt(prod, pr::PRODFLAGS));
    const bool discontinued = shared::ToInt(FieldAt(prod, pr::DISCONTIN)) != 0;
    const bool tagged = FieldAt(prod, pr::TAGGED) == "1";
    const auto on = [&](int i) { return Check1[i].Value() == vbChecked; };
    // Bit 1 marks an inventory product and bit 4 a leviable one. Flags of 5 carry both, so such a
    // product passes boxes 10 and 12 but is dropped by box 11. Ticking both boxes of an opposite
    // pair, such as 8 and 9, leaves nothing to list.
    return (on(10) && !(flags & 1)) || (on(11) && (flags & 1)) || (on(12) && !(flags & 4)) ||
           (on(8) && discontinued) || (on(9) && !discontinued) || (on(13) && !tagged) ||
           (on(14) && tagged);
}

// Seeks the product code followed by the date. For records dated 20230101 and 20230701 and a price
// date of 20230315, the seek misses and stops at the July record, and one step back gives January.
// With a price date of 20221231 the step back lands on another product, so a blank record is
// returned. exact tells the caller whether a price is dated on the day itself.
std::string ProdList::PriceRecord(const std::string& code, bool& exact) {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[3];
    exact = shared::SeekRecord(c, code + Date_, 3) == 0;
    std::string price(100, ' ');
    if (exact) return shared::PadRight(c.RecStr, 100);
    // Failing to step back means there is no earlier record at all, and the blank record is
    // returned.
    if (xb::d4skip(t, -1) != 0 || xb::d4eof(t) || xb::d4bof(t)) return price;
    const std::string r = shared::ReadRecord(c, 3);
    // The record before may belong to the preceding product, whose prices must not be used for
    // this one.
    return FieldAt(r, pp::CODE) == code ? shared::PadRight(r, 100) : price;
}

// A product is levied when the levy box is ticked and its leviable bit is set; the L mark on the
// price list uses this same test.
bool ProdList::Levied(const std::string& prod) const {
    return Check1[4].Value() == vbChecked && (shared::ToInt(FieldAt(prod, pr::PRODFLAGS)) & 4);
}

// The rate is in cents per litre and the division by 100 brings it to the unit of the prices: 11
// cents on 20 litres adds 2.20.
double ProdList::LevyPerUnit(const std::string& prod) const {
    if (!Levied(prod)) return 0;
    return LevyRate_ * shared::NumVal(FieldAt(prod, pr::LITRES)) / 100;
}

// GetDiscount leaves its findings in s_.Pricing, so it must run before they are read. A special
// price replaces the level's price, and a discount then comes off whichever of the two stands. A
// level price of 10.00, a special price of 8.00 and 5 percent discount give 7.60; tax at 15
// percent is 1.14, worked on the reduced amount.
void ProdList::CustomerPrice(const std::string& code, const std::string& price, double& amount,
                             double& tax) {
    GetDiscount(s_, code);
    const shared::PricingValues& p = s_.Pricing;
    amount = PriceField(price, p.PriceLvl);
    if (p.SpecialPrice != 0) amount = p.SpecialPrice;
    if (p.DiscRate != 0) amount = amount * (100 - p.DiscRate) / 100;
    tax = shared::NumVal(FieldAt(price, pp::TAXPCT)) * amount / 100;
}

// With 4 characters of code and 25 of description the start is 33 characters long, or 27 without
// the code. Command1_Click picks its layout by the same box.
std::string ProdList::LineStart(const std::string& prod) const {
    if (Check1[3].Value() == vbChecked)
        return " " + FieldAt(prod, pr::CODE) + "  " + Txt(prod, pr::DESCRIPTN) + " ";
    return " " + Txt(prod, pr::DESCRIPTN) + " ";
}

// Both forms make a column 12 characters wide: five blanks and seven digits, or one amount of 12.
// After a 33-character start the narrow amounts begin at columns 39, 51 and 63, the positions in
// the price list layout.
std::string ProdList::PriceColumns(double price, double tax, bool wide) const {
    const auto col = [&](double v) {
        return wide ? shared::FormatMoney(v, 12) : "     " + shared::FormatMoney(v, 7);
    };
    std::string out;
    if (Check1[2].Value() == vbChecked) out += col(price);
    if (Check1[0].Value() == vbChecked) out += col(tax);
    if (Check1[1].Value() == vbChecked) out += col(price + tax);
    return out;
}

// Goes through product in the order chosen by Command1_Click, drops what the filters refuse,
// builds one line per product and keeps the count and inventory total. An empty table goes
// straight to the closing lines.
void ProdList::ProductWalk() {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[2];
    int written = 0;
    double total = 0;
    std::string group;
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        // A private copy is needed because the seeks for supplier, group and price overwrite the
        // shared record while this product is still being worked on.
        const std::string prod = shared::ReadRecord(c, 2);
        c.RecStr = prod;
        if (PassedOver(prod)) continue;
        const std::string code = FieldAt(prod, pr::CODE);
        // The heading comes after PassedOver, so a group whose products are all refused there gets
        // none. The blank line is skipped before the first group.
        if (Order_ == 2 && FieldAt(prod, pr::GROUP) != group) {
            if (!group.empty()) Run.Print("");
            group = FieldAt(prod, pr::GROUP);
            shared::SeekRecord(c, group, 4);
            const std::string g = shared::ReadRecord(c, 4);
            Run.Print("# 5  *** " + group + "  " + Txt(g, shared::schema::prodgrp::DESCRIPTN) +
                      " ***");
        }
        std::string price(100, ' ');
        // General Info shows no prices, so it skips the lookup, and the price-change box has no
        // effect on it.
        if (Type_ != 3) {
            bool exact = false;
            price = PriceRecord(code, exact);
            // Without a price dated on the day itself, the product is dropped when changes alone
            // are wanted; otherwise it is listed at the earlier price.
            if (!exact && ChangeOnly_) continue;
        }
        const double levy = LevyPerUnit(prod);
        s_.Pricing.LevyAmt = levy;
        std::string line;
        if (Type_ == 1) {
            line = " " + code + " " + Txt(prod, pr::DESCRIPTN);
            const bool noCost = s_.cfg.Config3.CsdOptions() == "1" && s_.UserLevel > 1;
            // Column 1 is level 0, the cost, and columns 2 to 10 are schedules 1 to 9, hence k -
            // 1. Tax is worked on each column's own price without the levy: 10.00 at 15 percent
            // with a levy of 2.20 prints 13.70.
            for (int k = 1; k <= 10; ++k) {
                const double v = PriceField(price, k - 1);
                const double tax = Check1[5].Value() == vbChecked
                                       ? shared::NumVal(FieldAt(price, pp::TAXPCT)) * v / 100
                                       : 0;
                // Nine blanks take the place of the hidden cost, keeping the schedules under their
                // headings.
                if (k == 1 && noCost)
                    line += std::string(9, ' ');
                else
                    line += " " + shared::FormatDec4(shared::DecimalText(v + levy + tax), 8);
            }
        } else if (Type_ == 2) {
            double amount = 0, tax = 0;
            if (Customer_) {
                // The product table's position is noted and put back around CustomerPrice, and
                // then the report order is selected again. The next d4skip must continue from this
                // product in the chosen order, or products could be missed or repeated.
                xb::d4tagSelect(t, c.TagHandle[1]);
                const long recNo = xb::d4recNoLow(t);
                CustomerPrice(code, price, amount, tax);
                xb::d4goLow(t, recNo, 0);
                xb::d4tagSelect(t, c.TagHandle[Order_ == 1 ? 1 : Order_ == 2 ? 2 : 4]);
            } else {
                // Tax comes from the tax base level, not from the price shown. If the base price
                // is 10.00 and the schedule price 8.00, tax at 15 percent is 1.50, not 1.20.
                tax =
                    shared::NumVal(FieldAt(price, pp::TAXPCT)) * PriceField(price, TaxBase_) / 100;
                amount = PriceField(price, Sched_);
            }
            // The levy is added after tax is worked out, so it raises the prices shown with and
            // without tax but not the tax itself.
            amount += levy;
            s_.Pricing.UnitPrice = amount;
            s_.Pricing.UnitPrice2 = tax;
            line =
                LineStart(prod) + PriceColumns(amount, tax, false) + (Levied(prod) ? " L" : "  ");
        } else if (Type_ == 3) {
            line =
                " " + code + " " + Txt(prod, pr::DESCRIPTN) + " " + FieldAt(prod, pr::GROUP) + " ";
            // SUPPNUM2 is followed by two blanks where SUPPNUM has five, as the two General Info
            // layouts place the volume at column 52 or 49.
            if (s_.cfg.Config3.ExtendedProduct() == "1")
                line += FieldAt(prod, pr::SUPPNUM2) + "  " + FieldAt(prod, pr::LITRES) + "   " +
                        FieldAt(prod, pr::UNITSCRATE) + "    " + FieldAt(prod, pr::STOCK);
            else
                line += FieldAt(prod, pr::SUPPNUM) + "     " + FieldAt(prod, pr::LITRES) + "   " +
                        FieldAt(prod, pr::UNITSCRATE) + "    " + FieldAt(prod, pr::STOCK);
        } else {
            const double stock = shared::NumVal(FieldAt(prod, pr::STOCK));
            // Stock is valued at cost plus levy: 10 units at 4.00 with a levy of 2.20 give 62.00.
            const double value = stock * PriceField(price, 0) + levy * stock;
            total += value;
            line = " " + code + " " + Txt(prod, pr::DESCRIPTN) + "  " + FieldAt(prod, pr::GROUP) +
                   "  " + FieldAt(prod, pr::STOCK) + shared::FormatMoney(value, 12);
        }
        // Counted here, past the filters and the price-change test, so the closing figure equals
        // the product lines printed.
        ++written;
        Run.Print(line);
        ProcessMsg.setCaption("Processing " + FieldAt(prod, pr::DESCRIPTN));
    }
    if (Type_ == 4) {
        Run.Print("# 1" + std::string(150, '-'));
        Run.Print(std::string(39, ' ') + "Total " + shared::FormatMoney(total, 12));
    }
    Run.Print("# 8" + std::to_string(written) + " Products Listed.");
}

}  // namespace vezo
