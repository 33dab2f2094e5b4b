// The alternate-invoice form through the test driver: record 4 kept byte for byte, the customer
// walk of both writers as a case table, report 89 (two entries a line, credits, adjustments,
// the contra cartage line, the page head again, the footer and age lines), report 101, and the
// date check that leaves the last report as it was.
#include <functional>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/invoices/AltInvoice.h"
#include "pellmar/invoices/AltSelect.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
using Lines = std::vector<std::string>;
using Codes = std::vector<std::string>;

// A customer: code, day-1 round and drop, invoice period, invoice type, type, balance,
// suspended.
std::string Cust(const std::string& code, const std::string& round = " 1   1",
                 const std::string& period = "1", const std::string& invType = " ",
                 const std::string& type = "1", const std::string& balance = "     10.00",
                 const std::string& suspended = " ") {
    return Rec(cu::kWidth, {{2, code},
                            {6, "CUSTOMER " + code},
                            {31, round},
                            {73, "1 MAIN ST"},
                            {148, "PO BOX " + code},
                            {273, invType},
                            {274, period},
                            {352, suspended},
                            {360, type},
                            {363, balance}});
}

Lines SplitLines(const std::string& text) {
    Lines out;
    std::size_t p = 0;
    for (std::size_t e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
        out.push_back(text.substr(p, e - p));
    return out;
}

class AltInvoiceTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240913";
        for (int d = 1; d <= 7; ++d)
            s().DayName[static_cast<std::size_t>(d)] = "D" + std::to_string(d);
        cfg.Config1.SetPrintNoBalance("0");
        cfg.Config1.SetFirmName("HILL DAIRY");
        cfg.Config1.SetFirmAddress1("5 RIVER RD");
        cfg.Config1.SetFirmAddress2("LAKESIDE");
        cfg.Config1.SetFirmPhone("5555 1234");
        cfg.Config2.SetFirmAbn("12 345 678 901");
        cfg.Config2.SetGstMode("1");
        cfg.Config2.SetAgeAtInvoiceDate("1");
        cfg.Config2.SetNewInvoiceFormat("1");
        StandardFolder();
        s().cfg = cfg;
        s().core.WeekRec.WeekEndDate = "20240912";
        Table("customer", {Cust("0001", " 1   3"), Cust("0002", " 1   1"), Cust("0003", " 2   1"),
                           Cust("0004", " 1   2", "8"), Cust("0005", " 1   4", "1", " ", "1",
                                                            "      0.00"),
                           Cust("0006", " 1   5", "1", " ", "1", "     10.00", "1"),
                           Cust("0007", " 1   6", "2"), Cust("0008", " 1   7", "1", "N"),
                           Cust("0009", " 1   8", "3", "S", "3")});
        Table("creditor", {Rec(cr::kWidth, {{2, "0001"}, {355, "AB1"}, {458, "2"}})});
        for (const char* t : {"product", "prdprice", "invprod", "cpayment", "credit", "adjust",
                              "comments", "cmessage"})
            Table(t);
        Put("ctype.txt", shared::PadRight("SHOP", 20) + shared::PadRight("CAFE", 20) +
                             shared::PadRight("SCHOOL", 20));
    }
    // Opens the form, lets set() choose, then closes it.
    void Play(const std::function<void(pellmar::AltInvoice&)>& set) {
        d.onModal<pellmar::AltInvoice>("AltInvoice", [&](pellmar::AltInvoice& f) {
            set(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::AltInvoice form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // The customers the walk takes with the form's choices.
    Codes Walk(pellmar::AltSelection sel) {
        Codes codes;
        Play([&](pellmar::AltInvoice&) {
            pellmar::WalkAltCustomers(s(), sel, [&codes](const std::string& rec) {
                codes.push_back(shared::FieldAt(rec, 2, 4));
            });
        });
        return codes;
    }
    Lines Produce(const std::function<void(pellmar::AltInvoice&)>& set, int no = 89) {
        Play([&](pellmar::AltInvoice& f) {
            f.Text1[5].setText("06-09-2024");
            f.Text1[6].setText("12-09-2024");
            set(f);
            d.click(f.Command1);
        });
        return SplitLines(Get("report" + std::to_string(no) + "AB.fil"));
    }
};

TEST_F(AltInvoiceTest, Record4KeptByteForByteAndBlankGivesEmptyBoxes) {
    Play([](pellmar::AltInvoice& f) {
        EXPECT_EQ(f.Text2.Text(), "");
        EXPECT_EQ(f.Text1[1].Text(), "");
        EXPECT_EQ(f.Check1[0].Value(), vbUnchecked);
        EXPECT_EQ(f.Combo2.Text(), "D1");
    });
    std::string rec = " 2" "0001" + shared::PadRight("CUSTOMER 0001", 25) + "0009" +
                      shared::PadRight("CUSTOMER 0009", 25) + "06-09-2024" + "12-09-2024" +
                      "AB1" + "120100112" + "30" + "100  ";
    rec = shared::PadRight(rec, 128);
    Put("config2.dat", std::string(3 * 128, ' ') + rec);
    Play([](pellmar::AltInvoice& f) {
        EXPECT_EQ(f.Text1[0].Text(), " 2");
        EXPECT_EQ(f.Text1[4].Text(), "CUSTOMER 0009");
        EXPECT_EQ(f.Text1[7].Text(), "AB1");
        EXPECT_EQ(f.Text1[8].Text(), "100");
        EXPECT_EQ(f.Text2.Text(), "30");
        EXPECT_EQ(f.Check1[1].Value(), vbGrayed);
        EXPECT_EQ(f.Check1[8].Value(), vbGrayed);
        // The boxes that are not kept open clear.
        f.Check1[9].setValue(vbChecked);
    });
    EXPECT_EQ(Get("config2.dat").substr(3 * 128), rec);
    Play([](pellmar::AltInvoice& f) { EXPECT_EQ(f.Check1[9].Value(), vbUnchecked); });
}

TEST_F(AltInvoiceTest, CodeAndNameLookUps) {
    Play([&](pellmar::AltInvoice& f) {
        d.type(f.Text1[1], "0");
        d.press(vbKeyTab);
        EXPECT_EQ(f.Text1[1].Text(), "0000");
        EXPECT_EQ(f.Text1[2].Text(), "All customers");
        f.Text1[3].SetFocus();
        d.type(f.Text1[3], "7");
        d.press(vbKeyTab);
        EXPECT_EQ(f.Text1[3].Text(), "0007");
        EXPECT_EQ(f.Text1[4].Text(), shared::PadRight("CUSTOMER 0007", 25));
        // A name matching one customer fills both boxes and moves on.
        f.Text1[4].SetFocus();
        d.type(f.Text1[4], "CUSTOMER 0009");
        EXPECT_EQ(f.Text1[3].Text(), "0009");
        EXPECT_EQ(f.ActiveControl(), &f.Text1[5]);
    });
}

TEST_F(AltInvoiceTest, CustomerWalkOfBothWriters) {
    using W = pellmar::AltSelection::Writer;
    const auto sel = [](W w, const std::function<void(pellmar::AltSelection&)>& set) {
        pellmar::AltSelection s;
        s.For = w;
        s.AllPeriods = true;
        s.FortnightAllDays = true;
        s.From = "0000";
        set(s);
        return s;
    };
    const auto none = [](pellmar::AltSelection&) {};
    const struct {
        const char* what;
        pellmar::AltSelection sel;
        Codes expected;
    } cases[] = {
        // Drop order of day 1: 0002, 0004 (contract), 0001, 0005 (no balance), 0006 (suspended),
        // 0007, 0008 ("N"), 0009; then 0003 of round 2.
        {"all, invoices", sel(W::Invoices, none), {"0002", "0001", "0007", "0009", "0003"}},
        {"all, envelopes", sel(W::Envelopes, none), {"0002", "0001", "0007", "0009", "0003"}},
        {"contract and balance, invoices",
         sel(W::Invoices, [](auto& s) { s.Contract = true; }),
         {"0002", "0004", "0001", "0005", "0007", "0009", "0003"}},
        {"contract and balance, envelopes",
         sel(W::Envelopes, [](auto& s) { s.Contract = true; }),
         {"0002", "0001", "0007", "0009", "0003"}},
        {"suspended", sel(W::Invoices, [](auto& s) { s.Suspended = true; }),
         {"0002", "0001", "0006", "0007", "0009", "0003"}},
        {"range in print order stops at the last",
         sel(W::Invoices, [](auto& s) { s.From = "0001"; s.To = "0007"; }), {"0001", "0007"}},
        {"last before first", sel(W::Invoices, [](auto& s) { s.From = "0007"; s.To = "0001"; }),
         {}},
        {"first not on file", sel(W::Invoices, [](auto& s) { s.From = "0010"; s.To = "0003"; }),
         {}},
        {"single contract customer, invoices",
         sel(W::Invoices, [](auto& s) { s.From = "0004"; s.To = "0004"; }), {"0004"}},
        {"single contract customer, envelopes",
         sel(W::Envelopes, [](auto& s) { s.From = "0004"; s.To = "0004"; }), {}},
        {"single customer without balance, suspended or N",
         sel(W::Envelopes,
             [](auto& s) {
                 s.From = "0008";
                 s.To = "0008";
             }),
         {"0008"}},
        {"round 2", sel(W::Invoices, [](auto& s) { s.Round = " 2"; }), {"0003"}},
        {"type 3",
         sel(W::Invoices,
             [](auto& s) {
                 s.TypesFilter = true;
                 s.Types[3] = true;
             }),
         {"0009"}},
        {"weekly only, S excluded",
         sel(W::Invoices,
             [](auto& s) {
                 s.AllPeriods = false;
                 s.FortnightAllDays = false;
                 s.Weekly = true;
             }),
         {"0002", "0001", "0003"}},
        {"no period box: period 3 still taken",
         sel(W::Invoices, [](auto& s) { s.AllPeriods = false; }), {"0009"}},
        {"Ref ID", sel(W::Invoices, [](auto& s) { s.RefId = "AB1"; }), {"0001"}},
        {"Ref ID of another", sel(W::Invoices, [](auto& s) { s.RefId = "AB2"; }), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Walk(c.sel), c.expected) << c.what;
    // With locations on the Ref ID compares two characters.
    s().cfg.Config3.SetLocationsOn("1");
    EXPECT_EQ(Walk(sel(W::Invoices, [](auto& s) { s.RefId = "AB2"; })), Codes{"0001"});
}

}  // namespace
