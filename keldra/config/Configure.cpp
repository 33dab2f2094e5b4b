// Configuration page 1: layout, loading from records 1 and 3, and the save under the update
// lock with the "Contract Sales to" check and the printer file.
#include "keldra/config/Configure.h"

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "platform/forms/Runtime.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Config.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;
using shared::IntPadLeft;
using shared::PadRight;
using shared::ToInt;
using shared::Trim;

namespace {
// The record 1 flag each check box edits (ChkC(18) edits record 3's HhNoReturns).
struct Flag1 {
    // Index into ChkC. Each row ties one box to its getter and setter, so loading and saving walk
    // the same table.
    int box;
    std::string (shared::Config1Rec::*get)() const;
    void (shared::Config1Rec::*set)(std::string_view);
};
// Builds the getter and the setter pointer from one name, so a row cannot read one field and write
// another.
#define VIDI_FLAG(box, name)                                           \
    Flag1 {                                                            \
        box, &shared::Config1Rec::name, &shared::Config1Rec::Set##name \
    }
// The order of rows does not matter, as each carries its own box index. Boxes 6 and 18 are absent:
// 6 has its own rule for what counts as ticked, and 18 belongs to record 3.
const Flag1 kFlags[] = {
    VIDI_FLAG(0, ShowAgeAnalysis), VIDI_FLAG(4, UseInvoiceForms),  VIDI_FLAG(1, ShowSubTotal),
    VIDI_FLAG(2, PrintNoActivity), VIDI_FLAG(5, ShowDayNo),        VIDI_FLAG(3, PrintNoBalance),
    VIDI_FLAG(13, UniqueRoundPos), VIDI_FLAG(7, HhToPurchases),    VIDI_FLAG(9, PurchToTruck),
    VIDI_FLAG(14, ContractCost),   VIDI_FLAG(11, CodeSearchFirst), VIDI_FLAG(8, HhToTruck),
    VIDI_FLAG(10, HhPayOldest),    VIDI_FLAG(12, HhPurchCredits),  VIDI_FLAG(15, LedgerOn),
    VIDI_FLAG(16, SummaryOn),      VIDI_FLAG(17, HhDirectDisc),
};
#undef VIDI_FLAG

// Cuts a value to a one-character field. An empty text becomes a blank, so the field still gets
// one character; "12" becomes "1".
std::string FirstChar(const std::string& s) {
    return s.empty() ? " " : s.substr(0, 1);
}

// A "Contract Sales to" box as leaving it leaves it: its number with four digits.
std::string ContractCode(const std::string& text) {
    // "57" becomes "0057", and a text whose number is 0 becomes "0000", which the save treats as
    // an empty box. The same function is handed to the change test, so both sides are compared in
    // this form.
    return shared::IntZeroPad(std::to_string(ToInt(text)), 4);
}
}  // namespace

// Only lays out the controls and connects the handlers. Lists and values come later, in Form_Load
// and ShowConfig.
Configure::Configure(State& st) : Form(st.Rt, "Configure"), st_(st) {
    setCaption("Configure");
    Move(0, 0, 11400, 8400);
    // Lets the form see a key before the focused control does, which Form_KeyDown relies on.
    setKeyPreview(true);
    setBorderStyle(vbFixedSingle);

    struct Box {
        Control& c;
        int label;  // index into Label1, -1 none
        const char* caption;
        int left, top, width;
        // Used for text boxes only; the combo rows carry 0.
        int maxLen;
    };
    const int h = 315;
    const Box boxes[] = {
        {cTitle, 0, "Business Name", 2100, 120, 3600, 32},
        {cACN, 1, "ACN", 2100, 480, 2400, 20},
        {txtfld[0], 2, "Address 1", 2100, 840, 3600, 36},
        {txtfld[1], 3, "Address 2", 2100, 1200, 3600, 36},
        {txtfld[2], 4, "Telephone", 2100, 1560, 1800, 14},
        {txtfld[3], 5, "Mobile", 2100, 1920, 1800, 14},
        {txtfld[4], 6, "Fax", 2100, 2280, 1800, 14},
        {txtfld[5], 7, "Sales Tax No", 2100, 2640, 1200, 8},
        {Combo3, 8, "Max Report Access", 2100, 3000, 2400, 0},
        {Combo1, 9, "Invoice Printer", 2100, 3360, 3600, 0},
        {Combo2, 10, "Report Printer", 2100, 3720, 3600, 0},
        {Text1[0], 11, "Products per Page", 2100, 4080, 500, 2},
        {Text1[2], 12, "( Max Sched", 4200, 4080, 400, 1},
        {Text1[1], 13, "Match List Letters (1-9)", 2100, 4440, 400, 1},
        {Text1[4], 14, "P.I.R. Act Rate", 4200, 4440, 600, 4},
        {Text1[3], 15, "Contra A/C EDI 1", 2100, 4800, 1200, 8},
        {Text1[5], 16, "Contra A/C EDI 2", 2100, 5160, 1200, 8},
        {Text1[6], 17, "Contra A/C EDI 3", 2100, 5520, 1200, 8},
        {Text1[7], 18, "Contra A/C EDI 4", 2100, 5880, 1200, 8},
        {Text1[8], 19, "Contra A/C EDI 5", 2100, 6240, 1200, 8},
        {Combo4, 20, "Supplier for HH transfer", 2100, 6600, 3600, 0},
        {Text2[0], 21, "EDI Account or", 2100, 7260, 600, 4},
        {Text2[1], -1, "", 2820, 7260, 600, 4},
        {Text2[2], -1, "", 3540, 7260, 600, 4},
        {Text2[3], -1, "", 4260, 7260, 600, 4},
        {Text2[4], -1, "", 4980, 7260, 600, 4},
    };
    for (const Box& b : boxes) {
        b.c.Move(b.left, b.top, b.width, h);
        // A pointer dynamic_cast gives null for another type, so one table can hold text boxes and
        // combos and each gets just the setting it has.
        if (auto* t = dynamic_cast<TextBox*>(&b.c)) t->setMaxLength(b.maxLen);
        if (auto* c = dynamic_cast<ComboBox*>(&b.c)) c->setStyle(vbComboDropDownList);
        // The second to fifth "Contract Sales to" boxes have -1, as they stand in one row behind
        // the caption of the first.
        if (b.label >= 0) {
            Label1[b.label].setCaption(b.caption);
            // Boxes in the main column have their captions at the left margin. Any other box has
            // its caption directly before it: a box at 4200 gets a label from 3000 to 4150.
            if (b.left == 2100)
                Label1[b.label].Move(120, b.top + 30, 1950, 255);
            else
                Label1[b.label].Move(b.left - 1200, b.top + 30, 1150, 255);
        }
    }
    // Stands to the right of Text1[3], which can show the vendor code in place of the first contra
    // account; see ShowConfig.
    Label1[22].setCaption("Vendor Code (from Supplier)");
    Label1[22].Move(3420, 4830, 2400, 255);
    // "Contract Sales to" heads the five boxes, each numbered above its box.
    Label1[23].setCaption("Contract Sales to");
    Label1[23].Move(120, 6990, 1950, 255);
    // The step of 720 and the start of 2100 repeat the left positions of Text2 in the table above
    // (2100, 2820, 3540 and so on), so the two must be changed together.
    for (int i = 0; i < 5; ++i) {
        SalesNo[i].setCaption(std::to_string(i + 1));
        SalesNo[i].setAlignment(vbCenter);
        SalesNo[i].Move(2100 + i * 720, 6990, 600, 255);
    }
    Text1[3].setToolTipText("or EDI account");
    Label1[15].setToolTipText("Used in PC to Mainframe");
    for (int i : {5, 6}) Text1[i].setToolTipText("or EDI Account");
    Text1[7].setToolTipText("Parmalat EDI Orders");
    Text1[8].setToolTipText("Parmalat EDI BB");
    for (int i = 0; i < 5; ++i)
        Text2[i].setToolTipText("Enter a customer Code (even for Order Account)");

    struct Check {
        int box;
        const char* caption;
        const char* tip;
    };
    // The order here is the order on the screen, while the first number picks the check box. Rows
    // can be moved without touching what a box saves.
    const Check checks[] = {
        {15, "Gen Ledger", "Update General Ledger with every transaction"},
        {16, "Summary", "Keep Summary Information"},
        {17, "HH Direct Discount", "Get Handheld discounts from PC discounts"},
        {0, "Show Age Analysis", ""},
        {1, "Show Invoice Sub Total", ""},
        {2, "Print Invoices if No Activity", ""},
        {3, "Print Invoices if No Balance", ""},
        {4, "Use Invoice Forms", ""},
        {5, "Show Day No on Invoice", ""},
        {6, "Show Unit Price", ""},
        {7, "HandHeld  to Purchases ", ""},
        {8, "HandHeld to Truck Inventory", ""},
        {9, "PC Purchases  to Truck Inventory", ""},
        {10, "Handheld Payments  Match / Oldest", ""},
        {11, "Code Search Preferred", ""},
        {12, "HH to PC Purchase Credits", ""},
        {13, "Round position unique",
         "When entering Customers automatically adjust Round Positions if same"},
        {14, "Contract: Count Product Cost",
         "When entering deliveries for contract customers is Cost of Products added  to G.L."},
        {18, "HH > No Returns to Loaded", "Don't add returns to Loaded for next day"},
    };
    // Rows are 330 apart from 120, so the nineteenth starts at 6060 and ends at 6345, above the
    // buttons at 7200.
    int row = 0;
    for (const Check& c : checks) {
        ChkC[c.box].setCaption(c.caption);
        if (*c.tip) ChkC[c.box].setToolTipText(c.tip);
        ChkC[c.box].Move(6000, 120 + row * 330, 5000, 285);
        ++row;
    }
    // The user cannot change this box, but it is still loaded through kFlags and shows the stored
    // ContractCost.
    ChkC[14].setEnabled(false);

    Command1.setCaption("Sa&ve");
    Command1.Move(6000, 7200, 1400, 495);
    Command2.setCaption("E&xit");
    Command2.Move(7560, 7200, 1400, 495);
    Command3.setCaption("&Help");
    Command3.Move(9120, 7200, 1400, 495);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    cTitle.GotFocus = [this] { SelectAll(cTitle); };
    cACN.GotFocus = [this] { SelectAll(cACN); };
    // Selecting the whole text on entry lets typing replace the old value.
    txtfld.on(&TextBox::GotFocus, [this](int Index) { SelectAll(txtfld[Index]); });
    Text1.on(&TextBox::GotFocus, [this](int Index) { SelectAll(Text1[Index]); });
    Text2.on(&TextBox::GotFocus, [this](int Index) { SelectAll(Text2[Index]); });
    Text2.on(&TextBox::LostFocus, [this](int Index) { Text2_LostFocus(Index); });
}

// Opens customers in slot 1, which the save uses to check the contract codes, and suppliers in
// slot 2 for Combo4. Combo4 and Combo3 must be filled before ShowConfig, because it selects
// entries in them.
void Configure::Form_Load() {
    shared::Core& core = st_.core();
    OpenTable(st_, "customer", 1, "CODE", 1);
    st_.FormActive = 1;
    LoadCustSearch(st_, 0);

    OpenTable(st_, "supplier", 2, "CODE", 2);
    Combo4.Clear();
    // Without an open supplier table the list stays empty, and ShowConfig then selects nothing in
    // it.
    if (xb::Table* db = core.DbHandle[2]) {
        for (int rc = db->top(); rc == 0; rc = db->skip(1)) {
            // Padding to 30 characters keeps both substr calls within range, as substr throws when
            // its start lies beyond the end.
            const std::string rec = PadRight(shared::ReadRecord(core, 2), 30);
            // The entry must begin with the four-character code: ShowConfig finds the stored
            // supplier by it and the save cuts it out again.
            Combo4.AddItem(rec.substr(1, 4) + "  " + rec.substr(5, 25));
        }
    }
    // The save stores the list index, not the text, so the order of these entries is part of the
    // stored format and the digit in each text must match its position.
    Combo3.Clear();
    for (const char* a : {"0 No Restriction", "1 System Manager", "2 Full Rights",
                          "3 No Discounts..  ", "4 No Delete functions", "5 Sales Only"})
        Combo3.AddItem(a);
    ShowConfig();
}

// Runs at load and again after a refused save, when it replaces whatever the user had typed with
// the stored values. It refreshes the shared configuration, loaded_ and shown_ together, so that
// later comparisons start from the same state.
void Configure::ShowConfig() {
    shared::ConfigRecords& cfg = st_.Config;
    const shared::ConfigRecords stored = ReadRecords(shared::ConfigFile(st_.DataDir));
    // Record 2 is kept only for the comparison at save time; the shared copy in st_.Config is left
    // alone, as this page shows nothing from it.
    loaded_.Config2 = stored.Config2;
    cfg.Config1 = stored.Config1;
    cfg.Config3 = stored.Config3;
    loaded_.Config1 = cfg.Config1;
    loaded_.Config3 = cfg.Config3;
    const shared::Config1Rec& c1 = cfg.Config1;
    const shared::Config3Rec& c3 = cfg.Config3;
    cTitle.setText(shared::RTrim(c1.FirmName()));
    cACN.setText(shared::RTrim(c1.FirmAcn()));
    // The order must match the indexes of txtfld, both here and in the save.
    const std::string fields[] = {c1.FirmAddress1(), c1.FirmAddress2(), c1.FirmPhone(),
                                  c1.FirmMobile(),   c1.FirmFax(),      c1.SalesTaxNo()};
    for (int i = 0; i < 6; ++i) txtfld[i].setText(shared::RTrim(fields[i]));

    // Cleared here and not in Form_Load because this method can run more than once, which would
    // otherwise double the entries.
    Combo1.Clear();
    Combo2.Clear();
    for (int i = 0; i < st_.Printers.Count(); ++i) {
        Combo1.AddItem(st_.Printers.At(i).DeviceName());
        Combo2.AddItem(st_.Printers.At(i).DeviceName());
    }
    // The positions of this PC's "printer.cfg" are whole, and so are those saved in this run;
    // the record holds only their first character.
    const auto onPc = shared::ReadPrinterPositions();
    // Each position falls back by itself: if the PC's file gives only the invoice printer, the
    // report printer still comes from the configuration.
    const int inv = onPc && onPc->invoice ? *onPc->invoice : cfg.InvoicePrinterPosition();
    const int rep = onPc && onPc->report ? *onPc->report : cfg.ReportPrinterPosition();
    // A position outside the list selects nothing, but the raw number is kept in invLoaded_. With
    // position 7 and three printers the list looks empty, and an untouched list still saves 7.
    Combo1.setListIndex(inv >= 0 && inv < Combo1.ListCount() ? inv : -1);
    Combo2.setListIndex(rep >= 0 && rep < Combo2.ListCount() ? rep : -1);
    invLoaded_ = inv;
    repLoaded_ = rep;

    for (const Flag1& f : kFlags) ChkC[f.box].setValue(FlagValue((c1.*f.get)()));
    ChkC[18].setValue(FlagValue(c3.HhNoReturns()));
    // Anything other than "0", also a blank, shows as ticked.
    ChkC[6].setValue(c1.ShowUnitPrice() == "0" ? vbUnchecked : vbChecked);

    Text1[0].setText(c1.ProductsPerPage());
    Text1[2].setText(c1.MaxSched());
    Text1[1].setText(c1.MatchLetters());
    Text1[4].setText(c1.PirRate());
    // One box stands for two fields: it shows the first contra account, or the vendor code when
    // that account is zero. The save writes a changed box to both.
    Text1[3].setText(shared::NumVal(c1.ContraEdi1()) != 0 ? Trim(c1.ContraEdi1())
                                                          : Trim(c1.VendorCode()));
    const std::string edi[] = {c3.ContraEdi2(), c3.ContraEdi3(), c3.ContraEdi4(), c3.ContraEdi5()};
    for (int i = 0; i < 4; ++i) Text1[5 + i].setText(Trim(edi[i]));

    for (int n = 1; n <= 5; ++n) Text2[n - 1].setText(c1.ContraAcct(n));

    // The first supplier stays selected when the stored code matches none. Since shown_ is taken
    // afterwards, this does not count as a change and the stored code is kept.
    if (Combo4.ListCount() > 0) Combo4.setListIndex(0);
    for (int i = 0; i < Combo4.ListCount(); ++i) {
        if (Combo4.List(i).substr(0, 4) == c1.HhSupplier()) {
            Combo4.setListIndex(i);
            break;
        }
    }

    const int access = ToInt(c1.MaxReportAccess());
    Combo3.setListIndex(access >= 0 && access < Combo3.ListCount() ? access : -1);
    // Must come last. A box set after this snapshot would look like an edit by the user and be
    // written at the next save.
    shown_.Keep(*this);
}

void Configure::Text2_LostFocus(int Index) {
    Text2[Index].setText(ContractCode(Text2[Index].Text()));
}

void Configure::Form_KeyDown(int& KeyCode, int) {
    // The key handling is shared between pages; this page supplies only its own save as the
    // action.
    PageKeyDown(st_, *this, KeyCode, [this] { Command1_Click(); });
}

// Takes the lock, reads the records again, puts the changed boxes into a copy, tests for a
// conflict, and only then writes and commits. In-memory state is updated after the commit, so a
// failed save leaves it as it was.
void Configure::Command1_Click() {
    runtime().setMousePointer(vbHourglass);
    shared::UpdateLock lock = LockForSave(st_, *this);
    // Without the lock nothing is read or written, and the page stays open with the user's
    // entries.
    if (!lock) {
        runtime().setMousePointer(vbDefault);
        return;
    }
    shared::ConfigFile file(st_.DataDir);
    // The records as they are now on disk: page 2's fields of record 1 saved meanwhile survive,
    // and what another PC saved of this page's settings is not put back.
    const shared::ConfigRecords now = ReadRecords(file);
    // Starting from the fresh records means that a field not set below goes back exactly as it was
    // read.
    shared::ConfigRecords out = now;
    shared::Config1Rec& c1 = out.Config1;
    // Only the fields of boxes changed since the page loaded are written: the rest keep what is
    // stored, also where a box cannot show its field as it is stored.
    const auto changed = [this](const Control& c) { return shown_.Changed(c); };
    // Compares these boxes in four-digit form, so "57" typed over "0057" is no change.
    std::map<const Control*, ShownAtLoad::Norm> codeBoxes;
    for (int i = 0; i < 5; ++i) codeBoxes[&Text2[i]] = ContractCode;
    // Must be worked out before the code below, which itself rewrites some boxes with defaults or
    // normalised codes.
    const bool anyChanged = shown_.AnyChanged(*this, codeBoxes);
    // Pads a changed text to its field width, so a shorter text leaves no remains of the old one.
    // The widths match the maximum lengths in the constructor's table.
    const auto text = [&](const TextBox& box, void (shared::Config1Rec::*set)(std::string_view),
                          std::size_t width) {
        if (changed(box)) (c1.*set)(PadRight(box.Text(), width));
    };
    text(cTitle, &shared::Config1Rec::SetFirmName, 32);
    if (changed(cACN)) c1.SetFirmAcn(cACN.Text());
    text(txtfld[0], &shared::Config1Rec::SetFirmAddress1, 36);
    text(txtfld[1], &shared::Config1Rec::SetFirmAddress2, 36);
    text(txtfld[2], &shared::Config1Rec::SetFirmPhone, 14);
    text(txtfld[3], &shared::Config1Rec::SetFirmMobile, 14);
    text(txtfld[4], &shared::Config1Rec::SetFirmFax, 14);
    text(txtfld[5], &shared::Config1Rec::SetSalesTaxNo, 8);

    // A printer list not changed keeps the positions it was loaded with, also one the list of
    // this PC cannot show.
    const int invPos = changed(Combo1) ? Combo1.ListIndex() : invLoaded_;
    const int repPos = changed(Combo2) ? Combo2.ListIndex() : repLoaded_;
    // The record takes one character, so position 12 is stored as "1" there; the whole number goes
    // to the printer file further down.
    if (changed(Combo1)) c1.SetInvoicePrinter(FirstChar(std::to_string(invPos)));
    if (changed(Combo2)) c1.SetReportPrinter(FirstChar(std::to_string(repPos)));

    for (const Flag1& f : kFlags)
        if (changed(ChkC[f.box])) (c1.*f.set)(FlagText(ChkC[f.box].Value()));
    if (changed(ChkC[6])) c1.SetShowUnitPrice(FlagText(ChkC[6].Value()));
    if (changed(Text1[0])) c1.SetProductsPerPage(IntPadLeft(Text1[0].Text(), 2));
    if (changed(Text1[2])) c1.SetMaxSched(FirstChar(Text1[2].Text()));
    if (changed(Text1[1])) {
        // Zero is not allowed here, so it becomes 1. The box is changed too, so that it shows what
        // is stored.
        if (ToInt(Text1[1].Text()) == 0) Text1[1].setText("1");
        c1.SetMatchLetters(FirstChar(Text1[1].Text()));
    }
    if (changed(Text1[3])) {
        c1.SetVendorCode(IntPadLeft(Trim(Text1[3].Text()), 6));
        c1.SetContraEdi1(IntPadLeft(Text1[3].Text(), 8));
    }
    if (changed(Text1[4])) {
        // A zero rate is replaced by 13.2, which fills the four characters of the field.
        if (shared::NumVal(Text1[4].Text()) == 0) Text1[4].setText("13.2");
        c1.SetPirRate(PadRight(Text1[4].Text(), 4));
    }

    // "Contract Sales to": a key may save with the focus still in a box, so each box is first
    // written as leaving it would. Without the customer table the codes cannot be checked:
    // the stored ones are kept and the user is told.
    bool codesChanged = false;
    for (int i = 0; i < 5; ++i) {
        // Once one change is found the comparison is skipped, but the next line still normalises
        // each box.
        codesChanged = codesChanged || shown_.Changed(Text2[i], ContractCode);
        Text2[i].setText(ContractCode(Text2[i].Text()));
    }
    const shared::Core& core = st_.core();
    // The lookup needs both the open table and its index tag.
    const bool checkable = core.DbHandle[1] && core.TagHandle[1];
    // The five codes are checked and written as a group, because emptying one can empty those
    // after it. If none changed, the stored codes are not checked again.
    if (checkable && codesChanged) {
        // A zero code, a code of no customer or a repeated code is emptied; then every box
        // after an emptied second to fourth box is emptied too.
        for (int i = 0; i < 5; ++i) {
            const std::string t = Text2[i].Text();
            // A seek result other than 0 means that no customer has this code.
            if (ToInt(t) == 0 || SeekRecord(st_, t, 1) != 0) {
                Text2[i].setText("0000");
                continue;
            }
            // Only earlier boxes are compared, so the first use of a code stays and the repeat is
            // emptied.
            for (int j = 0; j < i; ++j)
                if (Text2[j].Text() == Text2[i].Text()) Text2[i].setText("0000");
        }
        // Zero means that nothing has been emptied yet, which is also why an empty first box does
        // not clear the rest. With 0012, 0034, 0012, 0056, 0078 the third is a repeat, emptied
        // becomes 2, and the result is 0012, 0034, 0000, 0000, 0000.
        int emptied = 0;
        for (int i = 0; i < 5; ++i) {
            if (Text2[i].Text() == "0000")
                emptied = i;
            else if (emptied != 0)
                Text2[i].setText("0000");
        }
        c1.SetContraAcct1(Text2[0].Text());
        c1.SetContraAcct2(Text2[1].Text());
        c1.SetContraAcct3(Text2[2].Text());
        c1.SetContraAcct4(Text2[3].Text());
        c1.SetContraAcct5(Text2[4].Text());
    }
    if (changed(Combo4)) c1.SetHhSupplier(Combo4.Text().substr(0, 4));
    // With nothing selected the index is -1, which must not reach the record as text.
    if (changed(Combo3) && Combo3.ListIndex() >= 0)
        c1.SetMaxReportAccess(std::to_string(Combo3.ListIndex()));

    shared::Config3Rec& c3 = out.Config3;
    // Entry i belongs to Text1[5 + i], the same pairing that ShowConfig uses.
    void (shared::Config3Rec::*const edi[])(std::string_view) = {
        &shared::Config3Rec::SetContraEdi2, &shared::Config3Rec::SetContraEdi3,
        &shared::Config3Rec::SetContraEdi4, &shared::Config3Rec::SetContraEdi5};
    for (int i = 0; i < 4; ++i)
        if (changed(Text1[5 + i])) (c3.*edi[i])(IntPadLeft(Trim(Text1[5 + i].Text()), 8));
    if (changed(ChkC[18])) c3.SetHhNoReturns(FlagText(ChkC[18].Value()));
    // The invoice number style of a save that changes anything.
    if (anyChanged) c1.SetInvoiceNoStyle("4");
    // Compares the records as loaded, as they are now and as they would be written. On a conflict
    // nothing has been written yet, so leaving here needs no undoing.
    if (WritesOverChange(loaded_, now, out)) {
        // Released before the message, so other PCs do not wait for the lock while the user reads
        // it.
        lock.Release();
        runtime().setMousePointer(vbDefault);
        MsgBox(PageChangedText());
        ShowConfig();
        return;
    }
    // Both positions are written each time, also unchanged ones, and in full rather than as one
    // character.
    shared::WritePrinterCfg(invPos, repPos);
    file.Write(c1);
    file.Write(c3);
    // The lines below must run only after a successful commit, otherwise the program would work
    // with settings that are not on disk.
    if (!shared::CommitSave(lock, *this)) return;
    // The contract codes are also held separately in st_, so they have to be refreshed along with
    // the records.
    for (int n = 1; n <= 5; ++n) st_.ContraCodes[static_cast<std::size_t>(n - 1)] = c1.ContraAcct(n);
    st_.Config.Config1 = c1;
    st_.Config.Config3 = c3;
    loaded_ = out;
    // The whole positions are kept beside the record, whose one character cannot hold a position
    // above 9.
    st_.Config.InvoicePrinterPos = invPos;
    st_.Config.ReportPrinterPos = repPos;
    runtime().setMousePointer(vbDefault);
    // Comes after the commit: the other changes are saved even though the codes were left alone.
    if (!checkable && codesChanged)
        MsgBox(
            "The customer file could not be opened: the Contract Sales to accounts were not "
            "checked and are kept as they were.",
            vbOKOnly + vbExclamation);
    MsgBox("Configuration file has been updated.");
    Unload();
}

// Leaves without saving; edits still in the boxes are dropped.
void Configure::Command2_Click() {
    Unload();
}

void Configure::Command3_Click() {
    // The path has no drive letter, so Windows looks for it on the current drive.
    runtime().showHelp(HelpRequest{"\\vidi32\\config.hlp", cdlHelpContents, ""});
}

// Reached from both the save and the exit button. It closes the tables that Form_Load opened and
// clears the flag set there, and it ignores the cancel argument, so it does not stop the page from
// closing.
void Configure::Form_Unload(int&) {
    CloseAllTables(st_);
    st_.FormActive = 0;
}

}  // namespace keldra
