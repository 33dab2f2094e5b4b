// The credit-control screen: its boxes by layout and options, finding and showing a customer's
// record, the keys and the paging. Customer on slot 1 (CODE in tag slot 1, NAME in 2), creditor
// on slot 2 (tag slot 12), custdet on slot 14 (tag slot 14) when present, Webin through the web
// queue (slot 25). The save, the delete and the F3 copy are in CCrContSave.cpp.
#include "pellmar/credit/CCrCont.h"

#include <algorithm>

#include "pellmar/core/Postings.h"
#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/credit/CreditSlots.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustSearchList.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/CardMask.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;
using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace cd = shared::schema::custdet;

namespace {

constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Label, box: left, top, width (the height is the box's 315, a label's 255).
struct Place {
    const char* caption;
    int labelLeft, top, labelWidth, boxLeft, boxWidth;
};

// Boxes 0-26 (box 1 has no label of its own).
constexpr Place kPlaces[27] = {
    {"Customer", 120, 120, 1300, 2100, 615},
    {"", 0, 120, 0, 2780, 2800},
    {"Information", 120, 540, 1300, 2100, 4300},
    {"Credit Limit", 120, 2160, 1300, 2100, 795},
    {"Not Used", 3000, 2160, 850, 3900, 795},
    {"Ref ID", 120, 2550, 1300, 2100, 555},
    {"Name", 120, 2940, 1900, 2100, 3600},
    {"Address", 120, 3330, 1300, 2100, 3900},
    {"Telephone", 120, 4110, 1300, 2100, 1600},
    {"Action Date", 120, 4500, 1300, 2100, 1200},
    {"Driver %", 3500, 4500, 850, 4400, 400},
    {"Delivery Time   from", 120, 4890, 1900, 2100, 375},
    {":", 2500, 4890, 120, 2620, 375},
    {"to", 3100, 4890, 250, 3400, 375},
    {":", 3800, 4890, 120, 3920, 375},
    {"Supp Contract#", 120, 5640, 1300, 2100, 1000},
    {"BSB", 120, 3720, 1300, 2100, 795},
    {"Account #", 3000, 3720, 850, 3900, 1200},
    {"BPAY Ref", 6600, 540, 2400, 9100, 1335},
    {"Card Type", 6600, 1380, 2400, 9100, 435},
    {"Name (as it appears on Card)", 6600, 1770, 2400, 9100, 3000},
    {"Number", 6600, 2160, 2400, 9100, 1935},
    {"Expiry Date", 6600, 2550, 2400, 9100, 555},
    {"Map Ref", 6600, 2940, 2400, 9100, 735},
    {"Shared Discount", 6600, 3330, 2400, 9100, 375},
    {"Email 1", 6900, 6030, 700, 7650, 4500},
    {"Email 2", 6900, 6420, 700, 7650, 4500},
};

constexpr int kMaxLength[27] = {4, 25, 321, 6, 6,  3, 36, 40, 14, 10, 2, 2,  2, 2,
                                2, 8,  6,   9, 10, 2, 30, 16, 4,  5,  2, 50, 50};

}  // namespace

CCrCont::CCrCont(State& s) : Form(s.core.Rt, "CCrCont"), s_(s) {
    setCaption("Customer Credit Control");
    Move(0, 0, 12420, 7920);
    setBorderStyle(vbFixedSingle);
    setKeyPreview(true);

    for (int i = 0; i < 27; ++i) {
        const Place& p = kPlaces[i];
        Label1[i].setCaption(p.caption);
        Label1[i].Move(p.labelLeft, p.top + 30, p.labelWidth, 255);
        Text1[i].Move(p.boxLeft, p.top, p.boxWidth, 315);
        Text1[i].setMaxLength(kMaxLength[i]);
    }
    Label1[1].setVisible(false);
    Text1[2].setMultiLine(true);
    Text1[2].setHeight(1500);
    Label1[34].setCaption("Ctrl-ENTER  for New Line");
    Label1[34].Move(120, 1740, 1900, 255);
    Label1[29].Move(5700, 150, 3400, 255);
    Label1[36].setCaption("Round Suffix");
    Label1[36].Move(4800, 2190, 1000, 255);
    Label1[37].Move(5850, 2190, 300, 255);
    Label1[37].setBorderStyle(1);
    Label1[30].setCaption("Locations");
    Label1[30].Move(3000, 2580, 850, 255);
    Combo1[2].Move(3900, 2550, 2400, 315);
    Label1[31].setCaption("%");
    Label1[31].Move(9540, 3360, 200, 255);
    Label1[33].setCaption("Time hh:mm in 24 hour format. eg 1.00pm = 13 00");
    Label1[33].Move(120, 5280, 4800, 255);
    Label1[27].Move(120, 6060, 1900, 255);
    Combo1[0].Move(2100, 6030, 2700, 315);
    Label1[28].Move(120, 6450, 1900, 255);
    Combo1[1].Move(2100, 6420, 2700, 315);
    for (int i = 0; i < 3; ++i) Combo1[i].setStyle(vbComboDropDownList);
    Label1[32].setCaption("Free Vezo");
    Label1[32].Move(10300, 3750, 1200, 255);
    List2.setMultiSelect(vbMultiSelectSimple);
    List2.Move(10300, 4020, 1000, 1800);

    Check1[0].setCaption("P.I.R. Customer");
    Check1[0].setToolTipText("Apply Penalty Interest Rates to this customer");
    Check1[0].Move(4900, 6060, 1950, 255);
    Check1[4].setCaption("Incorporate  Discount");
    Check1[4].setToolTipText("Incorporate Discount into Prices on Invoice");
    Check1[4].Move(4900, 6450, 1950, 255);
    Check1[1].setCaption("Customer Contract");
    Check1[1].Move(6600, 3750, 2400, 255);
    Check1[2].setCaption("Credit Application");
    Check1[2].Move(6600, 4080, 2400, 255);
    Check1[3].setCaption("Web Order Customer");
    Check1[3].Move(6600, 4410, 2400, 255);
    Check1[3].setEnabled(false);
    Text1[25].setToolTipText("Used for sending  PDF invoices");
    Text1[15].setToolTipText("Contract Number for both National & Parmalat");

    const char* captions[7] = {"&First", "&Last", "&Next", "&Prev", "Sa&ve", "&Delete", "E&xit"};
    for (int i = 0; i < 7; ++i) {
        Command1[i].setCaption(captions[i]);
        Command1[i].Move(120 + 1140 * i, 6990, 1050, 375);
    }
    Command2.setCaption("&Show Contract");
    Command2.Move(8280, 6990, 1700, 375);
    Command3.setCaption("Generate BPAY Ref (MOD10VO1)");
    Command3.Move(6600, 930, 3000, 375);

    // The pick list of the name search lies over the boxes below the name.
    List1.setStyle(1);
    forms::StdFont fixed;
    fixed.Name = "Courier New";
    fixed.Size = 9;
    List1.setFont(fixed);
    List1.Move(2780, 435, 3600, 2000);
    List1.setVisible(false);

    // What the configuration decides is shown at load.
    for (int i : {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}) {
        Label1[i].setVisible(false);
        Text1[i].setVisible(false);
    }
    for (int i : {30, 31, 32, 36, 37}) Label1[i].setVisible(false);
    Combo1[2].setVisible(false);
    List2.setVisible(false);
    for (int i : {1, 2, 3}) Check1[i].setVisible(false);
    Command3.setVisible(false);

    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Text1.on(&TextBox::Change, [this](int Index) { Text1_Change(Index); });
    Text1.on(&TextBox::KeyDown,
             [this](int Index, int& KeyCode, int Shift) { Text1_KeyDown(Index, KeyCode, Shift); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Combo1.on(&ComboBox::Click, [this](int Index) { Combo1_Click(Index); });
    List1.ItemCheck = [this](int Item) { List1_ItemCheck(Item); };
    Command1.on(&CommandButton::Click, [this](int Index) { Command1_Click(Index); });
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void CCrCont::Form_Load() {
    shared::Core& c = s_.core;
    s_.FormActive = 1;
    shared::OpenTable(c, "customer", kCustSlot, "CODE", kCustCodeTag, shared::OpenChecks::None);
    c.TagHandle[kCustNameTag] =
        c.DbHandle[kCustSlot] ? xb::d4tag(c.DbHandle[kCustSlot], "NAME") : nullptr;
    shared::OpenTable(c, "creditor", kCrSlot, "CODE", kCrTag, shared::OpenChecks::None);
    QueueWebChange(s_, 0, "", "");

    const shared::Config3Rec& c3 = s_.cfg.Config3;
    roundSuffix_ = c3.RoundSuffixOn() == "1";
    if (roundSuffix_) {
        Text1[4].setMaxLength(5);
        Label1[36].setVisible(true);
        Label1[37].setVisible(true);
    }

    FillTermsLists(false, true);
    Combo1[0].setListIndex(1);
    Combo1[1].setListIndex(1);

    if (s_.cfg.Config2.DirectDebitOn() == "1") {
        Label1[6].setCaption("Bank A/C title");
        Text1[7].setMaxLength(25);
        Text1[7].setWidth(2500);
        for (int i : {16, 17}) {
            Label1[i].setVisible(true);
            Text1[i].setVisible(true);
        }
    }

    const shared::CreditLayout layout = shared::CreditLayoutOf(c3);
    Text1[2].setMaxLength(shared::CreditInfoWidth(layout));
    if (shared::HasBpayRef(layout)) {
        Label1[18].setVisible(true);
        Text1[18].setVisible(true);
        Command3.setVisible(true);
    }
    if (shared::HasCardBlock(layout)) {
        for (int i = 19; i <= 23; ++i) {
            Label1[i].setVisible(true);
            Text1[i].setVisible(true);
        }
    }
    if (shared::HasAppBlock(layout)) {
        for (int m = 0; m < 12; ++m) List2.AddItem(std::string(kMonths + 3 * m, 3));
        List2.setVisible(true);
        Label1[32].setVisible(true);
        Check1[1].setVisible(true);
        Check1[2].setVisible(true);
        Label1[24].setVisible(true);
        Label1[31].setVisible(true);
        Text1[24].setVisible(true);
    }
    if (shared::HasWebCust(layout)) Check1[3].setVisible(true);

    refIdWidth_ = 3;
    if (c3.LocationsOn() == "1") {
        refIdWidth_ = 2;
        Label1[30].setVisible(true);
        Combo1[2].setVisible(true);
        Combo1[2].AddItem("Any Location");
        std::string name = "location.txt";
        const std::int32_t n = OpenFixedFile(s_, name, kLocationFile, 20);
        for (std::int32_t i = 1; i <= n; ++i)
            Combo1[2].AddItem(c.Files.getRecord(kLocationFile, i));
        c.Files.close(kLocationFile);
        Combo1[2].setListIndex(0);
    }
    Text1[5].setMaxLength(refIdWidth_);

    custdet_ = os::exists(c.DataDir + "custdet.dbf");
    if (custdet_) {
        shared::OpenTable(c, "custdet", kDetSlot, "CODE", kDetTag, shared::OpenChecks::None);
        for (int i : {25, 26}) {
            Label1[i].setVisible(true);
            Text1[i].setVisible(true);
        }
    }
    crRec_ = std::string(shared::kCreditWidth, ' ');
    FocusFirstBox();
}

void CCrCont::Form_Activate() {
    FocusFirstBox();
    s_.SearchState = s_.cfg.Config1.CodeSearchFirst() == "1" ? 1 : 2;
}

void CCrCont::Form_Unload(int&) {
    s_.FormActive = 0;
    shared::CloseTables(s_.core);
}

void CCrCont::FocusFirstBox() {
    if (s_.cfg.Config1.CodeSearchFirst() == "1")
        Text1[0].SetFocus();
    else
        Text1[1].SetFocus();
}

void CCrCont::FillTermsLists(bool contract, bool firstLoad) {
    Combo1[0].Clear();
    Combo1[1].Clear();
    if (!contract) {
        for (int n = 0; n < shared::kNormalTermsCount; ++n) {
            Combo1[0].AddItem(shared::NormalTermsEntry(n));
            Combo1[1].AddItem(shared::NormalTermsEntry(n));
        }
        Label1[27].setCaption(firstLoad ? "Terms (days)" : "Terms(days)");
        Label1[28].setCaption(firstLoad ? "Grace (days)" : "Grace(days)");
        return;
    }
    for (const char* e : shared::kTermsCategories) Combo1[0].AddItem(e);
    const std::size_t grace = s_.cfg.Config3.Categories4() == "1"
                                  ? std::size(shared::kGraceCategories) - 2
                                  : std::size(shared::kGraceCategories);
    for (std::size_t i = 0; i < grace; ++i) Combo1[1].AddItem(shared::kGraceCategories[i]);
    Label1[27].setCaption("Category  N");
    Label1[28].setCaption("Category   ");
}

// ---- Finding and showing a customer ----

bool CCrCont::FindCustomer(bool fill, bool& contract) {
    shared::Core& c = s_.core;
    contract = false;
    const std::string code = Text1[0].Text();
    bool found = false;
    if (!code.empty() && code != "0000" && c.DbHandle[kCustSlot]) {
        shared::SelectTagOn(c, kCustSlot, kCustCodeTag);
        found = shared::SeekRecord(c, code, kCustSlot, shared::EmptyKey::Seek) == 0;
    }
    if (!found) {
        Label1[29].setCaption(" Not Found!");
        return false;
    }
    s_.CustRec = c.RecStr;
    contract = FieldAt(s_.CustRec, cu::INVPERIOD) > "7";
    if (fill) {
        const int keep = s_.SearchState;
        s_.SearchState = 3;
        Text1[1].setText(shared::RTrim(FieldAt(s_.CustRec, cu::NAME)));
        s_.SearchState = keep;
        FillTermsLists(contract);
    }
    Label1[29].setCaption(contract
                              ? " Contract Customer"
                              : " Balance $" + shared::LTrim(FieldAt(s_.CustRec, cu::BALANCE)));
    return true;
}

void CCrCont::LoadCustomer() {
    shared::Core& c = s_.core;
    // An empty box stays empty: no customer, a blank record (nothing to do when none is shown).
    if (!shared::Trim(Text1[0].Text()).empty())
        Text1[0].setText(shared::PadCode(Text1[0].Text(), 4));
    const std::string code = Text1[0].Text();
    if (code.empty() && shownCode_.empty()) {
        List1.setVisible(false);
        return;
    }
    bool contract = false;
    FindCustomer(true, contract);
    List1.setVisible(false);
    crRec_ = std::string(shared::kCreditWidth, ' ');
    if (!code.empty() && c.DbHandle[kCrSlot]) {
        shared::SelectTagOn(c, kCrSlot, kCrTag);
        if (shared::SeekRecord(c, code, kCrSlot, shared::EmptyKey::Seek) == 0)
            crRec_ = shared::PadRight(c.RecStr, shared::kCreditWidth);
    }
    shownCode_ = code;
    GetCrInfo();
}

void CCrCont::GetCrInfo() {
    shared::Core& c = s_.core;
    filling_ = true;
    const shared::CreditLayout layout = shared::CreditLayoutOf(s_.cfg.Config3);
    const shared::CreditSplits sp = shared::CreditSplitsOf(s_.cfg);
    const shared::CreditRecord r = shared::ReadCreditRecord(crRec_, layout, sp);
    const bool whole = shared::ShowsNumberInFull(s_.UserLevel);
    auto shown = [](const std::string& field) { return shared::RTrim(field); };

    Text1[2].setText(shown(r.CreditInfo));
    Text1[3].setText(shown(r.CreditLimit));
    Text1[4].setText(shown(r.ContractNo));
    Text1[5].setText(shown(r.RefId));
    keepLocation_ = false;
    if (sp.locations && Combo1[2].ListCount() > 0) {
        const int n = r.Location.empty() ? 0 : static_cast<unsigned char>(r.Location[0]) - 48;
        if (n >= Combo1[2].ListCount()) {
            // A location that location.txt no longer holds: shown as any, kept by Save.
            Combo1[2].setListIndex(0);
            keepLocation_ = true;
        } else {
            Combo1[2].setListIndex(n > 0 ? n : 0);
        }
    }
    Text1[6].setText(shown(r.AcctName));
    Text1[7].setText(shown(r.CreditAddr));
    maskedAcct_.clear();
    if (sp.directDebit) {
        Text1[16].setText(shown(r.Bsb));
        if (whole) {
            Text1[17].setText(shown(r.BankAcctNo));
        } else {
            maskedAcct_ = shared::MaskedNumber(r.BankAcctNo);
            Text1[17].setText(maskedAcct_);
        }
    }
    Text1[8].setText(shown(r.CreditPhone));

    Text1[9].setText(shared::Trim(shared::YmdToDmy(r.ActionDate)));
    Text1[10].setText(shown(r.DriverPct));
    Text1[11].setText(shown(r.DelivFromHour));
    Text1[12].setText(shown(r.DelivFromMin));
    Text1[13].setText(shown(r.DelivToHour));
    Text1[14].setText(shown(r.DelivToMin));
    Text1[15].setText(shared::Trim(r.SuppContractNo));

    int grace = shared::ToInt(r.GraceCode);
    if (grace >= Combo1[1].ListCount()) grace = 4;
    Combo1[1].setListIndex(grace < Combo1[1].ListCount() ? grace : -1);
    Check1[0].setValue(r.PirCust == "1" ? vbChecked : vbUnchecked);

    if (shared::HasBpayRef(layout)) Text1[18].setText(shown(r.BpayRef));
    maskedCard_.clear();
    if (shared::HasCardBlock(layout)) {
        Text1[19].setText(shown(r.CardType));
        Text1[20].setText(shown(r.CardName));
        if (whole) {
            Text1[21].setText(shown(r.CardNo));
        } else {
            maskedCard_ = shared::MaskedNumber(r.CardNo);
            Text1[21].setText(maskedCard_);
        }
        Text1[22].setText(shown(r.CardExpiry));
        Text1[23].setText(shown(r.MapRef));
    }
    if (shared::HasAppBlock(layout)) {
        Text1[24].setText(shown(r.SharedDiscPct));
        Check1[1].setValue(shared::ToInt(r.ContractCust) == 1 ? vbChecked : vbUnchecked);
        Check1[2].setValue(shared::ToInt(r.CreditApp) == 1 ? vbChecked : vbUnchecked);
        for (int m = 0; m < 12 && m < List2.ListCount(); ++m)
            List2.setSelected(m, r.ContractMonths[static_cast<std::size_t>(m)] == '1');
    }

    bool contract = false;
    const bool found = FindCustomer(false, contract);
    int terms = 0;
    if (contract)
        terms = std::max(
            0, (r.TermsCode.empty() ? 0 : static_cast<unsigned char>(r.TermsCode[0])) - 64);
    else
        terms = shared::ToInt(r.TermsCode);
    // A stored code the list does not hold selects nothing; Save then keeps it.
    Combo1[0].setListIndex(terms < Combo1[0].ListCount() ? terms : -1);

    detRec_.assign(shared::kCustDetWidth, ' ');
    if (custdet_) {
        Text1[25].setText("");
        Text1[26].setText("");
        Check1[4].setValue(vbUnchecked);
        if (found && c.DbHandle[kDetSlot]) {
            shared::SelectTagOn(c, kDetSlot, kDetTag);
            if (shared::SeekRecord(c, Text1[0].Text(), kDetSlot, shared::EmptyKey::Seek) == 0) {
                detRec_ = shared::PadRight(c.RecStr, shared::kCustDetWidth);
                Text1[25].setText(shared::CustDetEmail1(c.RecStr));
                Text1[26].setText(shared::Trim(FieldAt(c.RecStr, cd::EMAIL2)));
                Check1[4].setValue(FieldAt(c.RecStr, cd::INCDISC) == "1" ? vbChecked : vbUnchecked);
            }
        }
    }

    if (roundSuffix_) Label1[37].setCaption(r.RoundSuffix);
    if (shared::HasWebCust(layout))
        Check1[3].setValue(shared::ToInt(r.WebCust) >= 1 ? vbChecked : vbUnchecked);
    shownRec_ = RecordOfBoxes(contract);
    detShown_ = DetailsOfBoxes(detRec_);
    filling_ = false;
}

void CCrCont::ClearBoxes() {
    const int keep = s_.SearchState;
    s_.SearchState = 3;
    for (int i = 0; i <= 8; ++i) Text1[i].setText("");
    s_.SearchState = keep;
}

// ---- Boxes and keys ----

void CCrCont::Text1_GotFocus(int Index) {
    TextBox& box = Text1[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void CCrCont::Text1_LostFocus(int Index) {
    switch (Index) {
        case 0:
            LoadCustomer();
            break;
        case 1:
            // Going to the pick list: the pick loads the customer.
            if (List1.Visible() && ActiveControl() == &List1) return;
            LoadCustomer();
            break;
        case 9:
            Text1[9].setText(CheckDate(s_, Text1[9].Text()));
            break;
        case 21:
            // Going to a button: the save refuses it itself, the others leave the box unsaved.
            for (int i = 0; i < Command1.Count(); ++i)
                if (ActiveControl() == &Command1[i]) return;
            CardNumberTaken();
            break;
        case 11:
        case 12:
        case 13:
        case 14:
            Text1[Index].setText(shared::IntZeroPad(Text1[Index].Text(), 2));
            break;
        default:
            break;
    }
}

bool CCrCont::CardNumberTaken() {
    // As stored: only blanks after the number are left out.
    const std::string number = shared::RTrim(Text1[21].Text());
    const bool digits = std::ranges::all_of(number, [](char ch) { return ch >= '0' && ch <= '9'; });
    if ((!maskedCard_.empty() && Text1[21].Text() == maskedCard_) ||
        (digits && number.size() <= static_cast<std::size_t>(kMaxLength[21])))
        return true;
    MsgBox("The card number may hold only digits, at most " + std::to_string(kMaxLength[21]) + "!");
    if (Text1[21].Visible()) Text1[21].SetFocus();
    return false;
}

// Typing in the name box lists the customers whose name begins with the text.
void CCrCont::Text1_Change(int Index) {
    if (Index != 1 || s_.SearchState == 3 || filling_) return;
    int count = 0;
    std::string only;
    if (!shared::FillNameList(s_.core, Text1[1].Text(), 0, List1, count, only)) return;
    if (count == 1) {
        List1.setVisible(false);
        s_.SearchState = 3;
        Text1[1].setText(shared::RTrim(only.substr(0, 25)));
        Text1[0].setText(only.substr(27, 4));
        s_.SearchState = 0;
        Text1[2].SetFocus();
    } else if (count > 1) {
        List1.setHeight(std::min(count, 20) * 240 + 200);
    } else {
        List1.setVisible(false);
    }
}

void CCrCont::Text1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (Index == 2 && KeyCode == vbKeyReturn && (Shift & vbCtrlMask)) {
        Text1[2].setSelText("\r\n");
        KeyCode = 0;
    } else if (KeyCode == vbKeyDown) {
        KeyCode = 0;
        NextBox(Index);
    } else if (KeyCode == vbKeyUp && Index >= 1 && Index <= 13) {
        KeyCode = 0;
        Text1[Index - 1].SetFocus();
    }
}

void CCrCont::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    NextBox(Index);
}

void CCrCont::NextBox(int Index) {
    if (Index <= 1) {
        Text1[2].SetFocus();
        return;
    }
    if (Index != 18 && Index != 24) {
        for (int j = Index + 1; j < Text1.Count(); ++j) {
            if (Text1[j].Visible()) {
                Text1[j].SetFocus();
                return;
            }
        }
    }
    Command1[4].SetFocus();
}

void CCrCont::Combo1_Click(int Index) {
    if (Index == 2 && !filling_) keepLocation_ = false;
}

void CCrCont::List1_ItemCheck(int Item) {
    if (Item < 0 || Item >= List1.ListCount()) return;
    const std::string line = List1.List(Item);
    s_.SearchState = 3;
    Text1[1].setText(shared::RTrim(line.substr(0, 25)));
    Text1[0].setText(line.size() >= 31 ? line.substr(27, 4) : std::string());
    s_.SearchState = 0;
    LoadCustomer();
    Text1[2].SetFocus();
}

void CCrCont::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
        case vbKeyF1:
            KeyCode = 0;
            s_.PickedCode.clear();
            s_.OpenForm("CustSrch");
            if (!Loaded() || s_.PickedCode.empty()) return;
            Text1[0].setText(s_.PickedCode);
            LoadCustomer();
            Text1[2].SetFocus();
            break;
        case vbKeyF3:
            KeyCode = 0;
            NFLcodes();
            break;
        case vbKeyEscape:
            KeyCode = 0;
            Unload();
            break;
        default:
            break;
    }
}

// ---- Buttons ----

void CCrCont::Command1_Click(int Index) {
    switch (Index) {
        case 4:
            Save();
            break;
        case 5:
            Delete();
            break;
        case 6:
            Unload();
            break;
        default:
            Page(Index);
            break;
    }
}

void CCrCont::Page(int move) {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[kCrSlot];
    int rc = 3;
    if (db) {
        shared::SelectTagOn(c, kCrSlot, kCrTag);
        if (move == 0)
            rc = xb::d4top(db);
        else if (move == 1)
            rc = xb::d4bottom(db);
        else
            rc = xb::d4skip(db, move == 2 ? 1 : -1);
        if (rc == 0 && (xb::d4eof(db) || xb::d4bof(db))) rc = 3;
    }
    s_.SearchState = 3;
    List1.setVisible(false);
    if (rc != 0) {
        Text1[0].setText("");
        Text1[1].setText("");
        crRec_ = std::string(shared::kCreditWidth, ' ');
        shownCode_.clear();
    } else {
        crRec_ = shared::PadRight(shared::ReadRecord(c, kCrSlot), shared::kCreditWidth);
        Text1[0].setText(FieldAt(crRec_, shared::schema::creditor::CODE));
        bool contract = false;
        // A record without a customer (a freed one) shows no name.
        if (!FindCustomer(true, contract)) Text1[1].setText("");
        shownCode_ = Text1[0].Text();
    }
    GetCrInfo();
    s_.SearchState = 0;
    FocusFirstBox();
}

// "&Show Contract": the viewer of the code's scanned pages, when page 1 is in the data folder.
void CCrCont::Command2_Click() {
    const std::string code = shared::PadCode(Text1[0].Text(), 4);
    if (!shared::SafeNamePart(code) || !os::exists(s_.core.DataDir + code + "a.jpg")) {
        MsgBox("Contract not in folder!");
        return;
    }
    s_.CustRec = code;
    s_.OpenForm("ShwContract");
}

// "Generate BPAY Ref (MOD10VO1)": into the BPAY box; kept only by Save.
void CCrCont::Command3_Click() {
    if (shared::Trim(Text1[0].Text()).empty()) {
        MsgBox("Need customer");
        return;
    }
    if (const std::optional<std::string> ref = Mod10Vo1(Text1[0].Text())) Text1[18].setText(*ref);
}

}  // namespace pellmar
