// The delivery docket run behind "&Produce Report" and F2: the dockets of one delivery date in
// the weekday's delivery order into report file 43 and its page index. Reads customer (slot 1,
// tags ROUND1-ROUND7 and CODE), custdet (21), ordernum (15), creditor (16) and, through the
// docket lines and period figures, the sales, orders, preliminary sales and credits.
#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/DelivDkt.h"
#include "vezo/products/PeriodFigs.h"

namespace vezo {

namespace {

constexpr int kCustSlot = 1, kOrderNoSlot = 15, kCreditorSlot = 16, kCustDetSlot = 21;

std::string Upper(std::string t) {
    for (char& ch : t)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return t;
}

}  // namespace

// The report's layout line: font code and columns by the layout options.
std::string DocketLayoutLine(const DocketOptions& o, int fontCode, int extSuppCode) {
    const bool crates = o.On(dkt::Crates), code = o.On(dkt::ProductCode);
    const std::string font = shared::IntPadLeft(std::to_string(fontCode), 2);
    if (o.On(dkt::QtyFirst))
        return font +
               (crates ? " 90  6 3 10 8 2030 5110 6110 7110" : " 80  6 7 1725 4510 5510 6510");
    if (crates) {
        if (!code) return font + " 80  330 35 3 39 8 5010 6010 7110";
        if (extSuppCode != 0) return font + " 90  312 1825 46 3 50 8 6110 7110 8210";
        if (o.On(dkt::Gtin)) return "10100  3 6 1225 44 3 48 8 5810 6810 8314 ";
        return font + " 84  3 6 1225 40 3 44 8 5510 6510 7610";
    }
    if (!code) return font + " 84  330 35 7 4510 5510 6710";
    if (extSuppCode != 0) return font + " 90  312 1825 46 7 5610 6610 7810";
    return font + " 84  3 6 1225 40 7 5010 6010 7210";
}

// The fortnight week of standing orders for ymd: the current week's parity, the other one in
// the weeks an odd number of weeks away; 0 from the week after next on (refused).
int DocketOrderWeek(const shared::Core& c, const std::string& ymd) {
    const std::string limit = shared::AddDays(c.WeekRec.WeekEndDate, 8);
    if (ymd >= limit) return 0;
    const std::int32_t weeks = (shared::DayNumber(c.WeekRec.WeekStartDate) -
                                shared::DayNumber(shared::GetWeekStart(c, ymd))) /
                               7;
    const int parity = c.WeekParity == 2 ? 2 : 1;
    return weeks % 2 == 0 ? parity : 3 - parity;
}

void DelivDkt::Command1_Click() {
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    shared::ConfigRecords& cfg = s_.cfg;
    const DocketOptions first = Options();
    if (shared::RTrim(Text4.Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    // A standing-order date past next week is refused before the report is touched.
    const std::string ymd = shared::DmyToYmd(Text4.Text());
    int orderWeek = 0;
    if (first.On(11)) {
        orderWeek = DocketOrderWeek(c, ymd);
        if (orderWeek == 0) {
            MsgBox("You must specify a Valid Date!");
            return;
        }
    }
    if (first.On(14)) orderWeek = 5;
    // Copies are what a printer run can want: more is a slip of the keys that would fill the disk.
    if (shared::ToInt(Text7[1].Text()) > kMostCopies) {
        MsgBox(kTooManyCopies);
        Text7[1].SetFocus();
        return;
    }
    if (shared::OpenReportFile(env_, 43) != 0) {
        MsgBox(shared::ReportBusyText(env_, "Report is being produced by another user!"));
        return;
    }
    c.ReportNo = 43;
    Values.ExtSuppCode = cfg.Config3.ExtendedProduct() == "1" && first.On(dkt::ProductCode) &&
                                 first.On(dkt::SuppCode)
                             ? 6
                             : 0;
    std::string suffix;
    if (first.On(35) && SuffixEnabled == 1 && shared::ToInt(Text1.Text()) > 0) {
        suffix = Text7[3].Text().substr(0, 1);
        if (suffix.empty() || suffix < "A" || suffix > "Z") suffix = " ";
    }
    const int copies = shared::ToInt(Text7[1].Text());
    Values.DocketLines = shared::ToInt(Text7[0].Text());
    setMousePointer(forms::vbHourglass);
    s_.Busy = 1;
    Label5.setVisible(true);
    const int round = shared::ToInt(Text1.Text());
    Text1.setText(shared::IntPadLeft(Text1.Text(), 2));
    const DocketOptions o = Options();

    // The contra account's own business details on its customers' dockets.
    int contra = 0;
    cfg.Config1.SetFirmName(SavedFirmName);
    cfg.Config2.SetFirmAbn(SavedAbn);
    cfg.Config1.SetFirmAddress1(SavedFirmAddr[1]);
    cfg.Config1.SetFirmAddress2(SavedFirmAddr[2]);
    if (o.On(12) && o.On(26) && Combo3.ListIndex() > 0) {
        contra = Combo3.ListIndex();
        const std::string code = shared::PadRight(Combo3.Text(), 8).substr(4, 4);
        xb::d4tagSelect(c.DbHandle[kCustSlot], c.TagHandle[1]);
        shared::SeekRecord(c, code, kCustSlot);
        const std::string r = shared::PadRight(c.RecStr, 200);
        if (Upper(r.substr(72, 14)) == "CONTRA ACCOUNT") {
            cfg.Config1.SetFirmName(shared::Trim(r.substr(97, 25)));
            cfg.Config2.SetFirmAbn(r.substr(122, 14));
            cfg.Config1.SetFirmAddress1(r.substr(147, 25));
            cfg.Config1.SetFirmAddress2(r.substr(172, 25));
        }
    }

    s_.PeriodFrom = ymd;
    s_.PeriodTo = ymd;
    shared::SetWeekOf(c, ymd);
    xb::Table* cust = c.DbHandle[kCustSlot];
    xb::Tag* dayTag = c.TagHandle[static_cast<std::size_t>(2 + c.DayNo)];
    env_.rep.FontCode = std::max(0, Combo1[0].ListIndex()) + 9;

    os::FileTable& files = c.Files;
    files.print(1, DocketLayoutLine(o, env_.rep.FontCode, Values.ExtSuppCode));
    if (o.On(dkt::Bpay)) {
        files.print(1, "BPAY");
        files.print(1, "");
        files.print(1, "");
    } else {
        files.print(1, "ABN " + shared::PadRight(cfg.Config2.FirmAbn(), 14));
        files.print(1, o.On(dkt::InvoiceHeading)
                           ? std::string("TAX INVOICE   ")
                           : " Delivery Docket for " +
                                 s_.DayName[static_cast<std::size_t>(c.DayNo)] + "  " +
                                 Text4.Text() + ".");
        std::string tel = "Telephone " + shared::PadRight(cfg.Config1.FirmPhone(), 14);
        if (!shared::Trim(cfg.Config1.FirmFax()).empty()) tel += "   Fax: " + cfg.Config1.FirmFax();
        if (o.On(6)) tel += "     Mobile " + cfg.Config1.FirmMobile();
        files.print(1, tel);
    }

    // The range: positions in the weekday's order; "0000" starts at the top or runs to the end.
    const bool all = o.On(3);
    const std::string fromCode = shared::PadCode(Text5.Text(), 4);
    const std::string toCode = shared::PadCode(Text6.Text(), 4);
    bool inRange = all || fromCode == "0000";
    const bool hasLast = !all && toCode != "0000";
    const std::string roundText = Text1.Text();

    xb::d4tagSelect(cust, dayTag);
    int rc = round != 0 && !o.On(dkt::RoundSales) ? shared::SeekRecord(c, roundText, kCustSlot)
                                                  : xb::d4top(cust);
    bool twoOn = false;
    const int orderSource = orderWeek == 0 ? 1 : orderWeek == 5 ? 3 : 2;
    while ((rc == 0 || rc == 2) && !xb::d4eof(cust)) {
        const std::string rec = shared::PadRight(shared::ReadRecord(c, kCustSlot), 400);
        // In the weekday's order the round's customers follow the seek; past them none is
        // selected, so the walk ends there rather than at the end of the table.
        if (!o.On(dkt::RoundSales) && round > 0 &&
            shared::ToInt(rec.substr(static_cast<std::size_t>(30 + 6 * (c.DayNo - 1)), 2)) > round)
            break;
        const std::int32_t recNo = static_cast<std::int32_t>(xb::d4recNoLow(cust));
        const std::string code = rec.substr(1, 4);
        const int twice = (shared::ToInt(rec.substr(323, 1)) & 4) != 0 ? 1 : 0;
        Values.CrateTotal = 0;
        s_.CustRec = rec;
        Values.CashPrices = o.On(39) && rec.substr(358, 1) == "1" ? 1 : 0;
        if (code == fromCode) inRange = true;
        bool selected = inRange && rec.substr(351, 1) != "1";
        if (o.On(7)) selected = (shared::ToInt(rec.substr(324, 1)) & 2) != 0;
        if (o.On(12)) {
            if (rec.substr(273, 1) < "8")
                selected = false;
            else if (contra > 0 && shared::ToInt(rec.substr(322, 1)) != contra)
                selected = false;
        }
        if (!o.On(dkt::RoundSales) && round > 0 &&
            shared::ToInt(rec.substr(static_cast<std::size_t>(30 + 6 * (c.DayNo - 1)), 2)) != round)
            selected = false;
        if (selected && o.On(29)) {
            xb::Table* on = c.DbHandle[kOrderNoSlot];
            const std::string key = code + ymd + roundText;
            if (!on || shared::SeekRecord(c, key, kOrderNoSlot) != 0 ||
                DocketField(c.RecStr, 18, 4) + DocketField(c.RecStr, 24, 8) +
                        DocketField(c.RecStr, 22, 2) !=
                    key)
                selected = false;
        }
        shared::OrderHoliday holiday;
        if (selected && orderSource == 2) holiday = shared::ReadOrderHoliday(c, kCustDetSlot, code);
        const bool last = hasLast && code == toCode;

        if (selected && (Combo1[1].ListIndex() > 0 || o.On(dkt::Bpay) || !suffix.empty())) {
            std::string cred;
            if (shared::SeekRecord(c, code, kCreditorSlot) == 0 &&
                DocketField(c.RecStr, 2, 4) == code)
                cred = c.RecStr;
            cred = shared::PadRight(cred, 400);
            if (!suffix.empty() && cred.substr(353, 1) != suffix) selected = false;
            if (Combo1[1].ListIndex() > 0 && cred[356] - 48 != Combo1[1].ListIndex())
                selected = false;
            if (o.On(dkt::Bpay)) env_.rep.CurBpayRef = shared::RTrim(cred.substr(316, 10));
        }

        if (selected) {
            Label5.setCaption(rec.substr(5, 25));
            DoEvents();
            if (s_.Busy == -1) break;
            // At least one copy, also with copies 0.
            const int count = std::max(1, copies + twice);
            for (int copy = 1; copy <= count; ++copy) {
                DocketCopy d;
                d.OrderWeek = orderWeek;
                d.Cust = rec;
                d.Round = roundText;
                d.Holiday = holiday;
                Values.PageNo = 1;
                Values.CrateTotal = 0;
                s_.CustRec = rec;
                if (rec.substr(273, 1) < "8") {
                    c.ReportNo = 3;
                    GetPeriodFigs(s_);
                    shared::SetWeekOf(c, ymd);
                } else {
                    s_.Figs.BalFwd = 0;
                }
                c.ReportNo = 43;
                DocketCopyLines(s_, o, Values, List3, d);
                if (!d.HeadPrinted) continue;
                PrintBt(s_, o, Values, d.tot, d.tdis, d.ttx);
                if (o.On(dkt::TwoPerPage) && !twoOn) {
                    twoOn = true;
                    for (int i = s_.ItemNo; i <= Values.DocketLines; ++i) files.print(1, "");
                    files.print(1, "NeNewPage2");
                } else {
                    files.print(1, "NeNewPage");
                    twoOn = false;
                }
                // The report file took what the viewer reads: the run stops, and says so.
                if (shared::ReportCut(env_.rep, 43)) break;
            }
            if (shared::ReportCut(env_.rep, 43)) break;
            // The customer table back on the weekday's order at this customer.
            xb::d4tagSelect(cust, dayTag);
            xb::d4goLow(cust, recNo, 0);
        }
        if (last) break;
        rc = xb::d4skip(cust, 1);
    }

    files.close(1);
    shared::CreateRepIndex(env_);
    Label5.setVisible(false);
    s_.Busy = 0;
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
    shared::TellReportCut(env_, 43);
}

}  // namespace vezo
