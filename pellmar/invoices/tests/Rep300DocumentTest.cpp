// The weekly e-mailed invoice in report file 300 as "&Create Invoices" writes it: the mail
// commands, the header block, the address section, the product and credit lines, the closing
// lines and the footer; a page break at "Products per Page"; the penalty-interest footer with
// and without brought-forward figures.
#include "pellmar/core/Printing.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/invoices/Forms.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "pellmar/invoices/tests/EmailedRun.h"
#include "platform/print/Recording.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;

class Rep300Document : public fixture::EmailedRun {
  protected:
    void SetUp() override {
        SetUpRun("1");
        Table("customer", {Rec(cu::kWidth, {{2, "0001"},
                                            {6, "A. BROWN"},
                                            {31, " 1"},
                                            {148, "12 HILL STREET"},
                                            {173, "DEMOTOWN"},
                                            {271, "1"},
                                            {274, "1"}})});
        Table("custdet", {Rec(400, {{2, "0001"}, {6, "abrown@example.com"}})});
        Table("product", {Rec(85, {{2, "0001"}, {6, "0001"}, {10, "FULL CREAM MILK 1L"}}),
                          Rec(85, {{2, "0002"}, {6, "0003"}, {10, "WHITE LOAF"}}),
                          Rec(85, {{2, "0003"}, {6, "0001"}, {10, "LITE MILK 1L"}})});
        std::vector<std::string> prices;
        for (const char* p : {"0001", "0002", "0003"})
            prices.push_back(Rec(98, {{2, p}, {6, "20240101"}, {14, "10.00"}, {27, "  2.0000"}}));
        Table("prdprice", prices);
        // Two trucks' lines of milk in the week, bread on Saturday, lite milk on Monday.
        const auto sale = [](const char* prod, const char* truck, const std::string& qty) {
            return Rec(68, {{2, "0001"},
                            {6, "20240906"},
                            {14, prod},
                            {18, qty},
                            {43, "1"},
                            {44, "1"},
                            {46, "1"},
                            {47, truck}});
        };
        Table("invprod", {sale("0001", " 1", "  2  1"), sale("0001", " 2", "  1"),
                          sale("0002", " 1", "     3"), sale("0003", " 1", "           1")});
        Table("credit", {Rec(44, {{2, "0001"},
                                  {6, "20240909"},
                                  {14, "0001"},
                                  {18, "  1"},
                                  {25, "1"},
                                  {26, "1"},
                                  {27, "20240907"},
                                  {35, "1"}})});
    }
    // The lines of report 300 after a run with the options set by set().
    std::vector<std::string> Create(const std::function<void(pellmar::PDFinvoice&)>& set = {}) {
        return Report300([&](pellmar::PDFinvoice& f) {
            f.Text1[5].setText("12-09-2024");
            f.Text1[4].setText("20");
            if (set) set(f);
        });
    }
};

TEST_F(Rep300Document, AWeeklyInvoice) {
    const std::vector<std::string> l =
        Create([](pellmar::PDFinvoice& f) { f.Text1[8].setText("Your invoice _# #_ email x@y"); });
    ASSERT_GT(l.size(), 40u);
    EXPECT_EQ(l[0], "#_ email abrown@example.com _#");
    EXPECT_EQ(l[1], "#_ emailsubject Invoice for Period ending 12-09-2024 _#");
    EXPECT_EQ(l[2], "#_ emailAttachmentName 000120240912.pdf _#");
    // The message cannot end the command early.
    EXPECT_EQ(l[3].find(" _#"), std::string::npos) << l[3];
    EXPECT_EQ(l[4], "Thank you VIDI DEMO DAIRY _#");
    EXPECT_EQ(l[5], "");
    EXPECT_EQ(l[6], " 9102 1632 6040");
    EXPECT_EQ(l[7], " 8104  225 28 8 38 5 45 5 52 5 59 5 66 5 73 5 80 5 86 5 92 8100 1");
    EXPECT_EQ(l[23], "~TO");
    EXPECT_EQ(l[24], std::string(15, ' ') + "TO:" + std::string(41, ' ') + "PAGE  1");
    EXPECT_EQ(l[25], std::string(15, ' ') + shared::PadRight("A. BROWN", 44) +
                         "ACCOUNT NUMBER ( 1) 0001" + std::string(30, ' '));
    EXPECT_EQ(l[26], std::string(15, ' ') + shared::PadRight("12 HILL STREET", 44) +
                         "Invoice No. 0001240912" + std::string(30, ' '));
    EXPECT_EQ(l[28], std::string(15, ' ') + std::string(44, ' ') +
                         "Period  from 06-09-2024 to 12-09-2024" + std::string(30, ' '));
    EXPECT_EQ(l[29], "~BODY");
    EXPECT_EQ(l[30], std::string(37, ' ') + "06/09  07/09  08/09  09/09  10/09  11/09  12/09  " +
                         std::string(20, ' '));
    EXPECT_EQ(l[31],
              " PRODUCT DESCRIPTION          Price    Fri    Sat    Sun    Mon    Tue    "
              "Wed    Thu TOTAL   VALUE");
    // Milk of both trucks on one line (3 on Friday, 1 on Saturday) at 2.20 with tax.
    EXPECT_EQ(l[33], " " + shared::PadRight("FULL CREAM MILK 1L", 26) + "  2.2000      3      1" +
                         std::string(35, ' ') + "     4     8.80*");
    EXPECT_EQ(l[34], " " + shared::PadRight("WHITE LOAF", 26) + "  2.2000             3" +
                         std::string(35, ' ') + "     3     6.60*");
    EXPECT_EQ(l[36], "~b Credits" + std::string(19, ' ') + "Del Date");
    EXPECT_EQ(l[37], " " + shared::PadRight("FULL CREAM MILK 1L", 25) + " 07-09-24" +
                         std::string(50, ' ') + "    1    -2.20*");
    EXPECT_EQ(l.back(), "~EndDoc");
    const auto summary = std::find(l.begin(), l.end(), "~SUMMARY");
    ASSERT_NE(summary, l.end());
    // The closing lines end on the page's last line: 20 body lines before the summary's end.
    const auto body = std::find(l.begin(), l.end(), "~BODY");
    EXPECT_EQ(summary - body, 4 + 20 + 1);
    EXPECT_NE(std::find(l.begin(), l.end(),
                        "#10 Nett Sales Total (excl adjustments) includes G.S.T.  of $1.40"),
              l.end());
}

TEST_F(Rep300Document, APageBreakAtProductsPerPage) {
    const std::vector<std::string> l =
        Create([](pellmar::PDFinvoice& f) { f.Text1[4].setText("2"); });
    const auto brk = std::find(l.begin(), l.end(), "# 5Continued next page ...");
    ASSERT_NE(brk, l.end());
    EXPECT_EQ(*(brk - 1), "");
    EXPECT_EQ(*(brk + 1), "~NewPage");
    EXPECT_EQ(*(brk + 2), "#_ email abrown@example.com _#");
    EXPECT_EQ(*(brk + 2 + 24), std::string(15, ' ') + "TO:" + std::string(41, ' ') + "PAGE  2");
    EXPECT_EQ(l.back(), "~EndDoc");
}

// The period's order and docket numbers (records of another customer or after the period end
// are not read), each followed by ": "; a product group left off: its line is not written but its
// value stays in the totals.
TEST_F(Rep300Document, OrderAndDocketNumbersAndAGroupLeftOff) {
    cfg.Config1.SetOrderNoLink("1");
    cfg.Config3.SetDocketNoEntry("1");
    cfg.Config1.SetShowSubTotal("1");
    WriteConfig();
    s().cfg = cfg;
    namespace on = shared::schema::ordernum;
    namespace dn = shared::schema::docketno;
    Table("prodgrp", {Rec(shared::schema::prodgrp::kWidth, {{2, "0001"}, {6, "MILK"}}),
                      Rec(shared::schema::prodgrp::kWidth, {{2, "0003"}, {6, "BREAD"}})});
    const auto order = [](const char* no, const char* cust, const char* date) {
        return Rec(on::kWidth, {{2, no}, {18, cust}, {22, " 1"}, {24, date}});
    };
    Table("ordernum", {order("PO-1234", "0001", "20240906"), order("PO-1300", "0001", "20240910"),
                       order("PO-1400", "0001", "20240913"), order("PO-9999", "0002", "20240907")});
    Table("docketno", {Rec(dn::kWidth, {{2, "0001"}, {6, "20240907"}, {14, " 1"}, {16, "D100"}}),
                       Rec(dn::kWidth, {{2, "0002"}, {6, "20240907"}, {14, " 1"}, {16, "D200"}})});
    const std::vector<std::string> l = Create([](pellmar::PDFinvoice& f) {
        f.Check1[19].setValue(vbChecked);
        f.Check1[20].setValue(vbChecked);
        ASSERT_EQ(f.List3.ListCount(), 2);
        f.List3.setSelected(1, true);  // BREAD
    });
    EXPECT_NE(std::find(l.begin(), l.end(),
                        "# 4Order Nos: " + shared::PadRight("PO-1234", 16) + ": " +
                            shared::PadRight("PO-1300", 16) + ": "),
              l.end());
    EXPECT_NE(
        std::find(l.begin(), l.end(), "# 4Docket Nos: " + shared::PadRight("D100", 10) + ": "),
        l.end());
    EXPECT_EQ(std::find_if(
                  l.begin(), l.end(),
                  [](const std::string& x) { return x.find("WHITE LOAF") != std::string::npos; }),
              l.end());
    // Milk 8.80, bread 6.60, lite milk 2.20, less the credit of 2.20.
    EXPECT_NE(std::find(l.begin(), l.end(),
                        " SUB TOTAL " + std::string(79, ' ') + shared::FormatMoney(15.40, 9)),
              l.end());
}

// The linked-products body seeks the order and docket numbers on the customer and PeriodFrom
// alone, so a first-day record whose round sorts below blanks is listed; the weekly body seeks
// with two blanks after PeriodFrom and starts after it.
TEST_F(Rep300Document, TheLinkedBodySeeksTheNumbersOnPeriodFromAlone) {
    cfg.Config1.SetOrderNoLink("1");
    cfg.Config3.SetDocketNoEntry("1");
    cfg.Config3.SetLinkedProducts("1");
    WriteConfig();
    s().cfg = cfg;
    namespace on = shared::schema::ordernum;
    namespace dn = shared::schema::docketno;
    const std::string low = "\x01\x01";
    Table("ordernum", {Rec(on::kWidth, {{2, "PO-1"}, {18, "0001"}, {22, low}, {24, "20240906"}}),
                       Rec(on::kWidth, {{2, "PO-2"}, {18, "0001"}, {22, " 1"}, {24, "20240906"}})});
    Table("docketno", {Rec(dn::kWidth, {{2, "0001"}, {6, "20240906"}, {14, low}, {16, "D1"}}),
                       Rec(dn::kWidth, {{2, "0001"}, {6, "20240906"}, {14, " 1"}, {16, "D2"}})});
    const auto order = [](std::initializer_list<const char*> nos) {
        std::string line = "# 4Order Nos: ";
        for (const char* n : nos) line += shared::PadRight(n, 16) + ": ";
        return line;
    };
    const auto docket = [](std::initializer_list<const char*> nos) {
        std::string line = "# 4Docket Nos: ";
        for (const char* n : nos) line += shared::PadRight(n, 10) + ": ";
        return line;
    };
    struct Case {
        bool linked;
        std::string orders, dockets;
    };
    for (const Case& k : {Case{false, order({"PO-2"}), docket({"D2"})},
                          Case{true, order({"PO-1", "PO-2"}), docket({"D1", "D2"})}}) {
        SCOPED_TRACE(k.linked ? "linked body" : "weekly body");
        const std::vector<std::string> l = Create([&](pellmar::PDFinvoice& f) {
            f.Check1[14].setValue(k.linked ? vbChecked : vbUnchecked);
            f.Check1[19].setValue(vbChecked);
            f.Check1[20].setValue(vbChecked);
        });
        EXPECT_NE(std::find(l.begin(), l.end(), k.orders), l.end());
        EXPECT_NE(std::find(l.begin(), l.end(), k.dockets), l.end());
        // The linked body's heading is 10 characters wider.
        const bool wide = std::find_if(l.begin(), l.end(), [](const std::string& x) {
                              return x.find("    TOTAL") != std::string::npos;
                          }) != l.end();
        EXPECT_EQ(wide, k.linked);
    }
}

// A sales line with a discount: the closing lines subtract it (negated, in the value column);
// with "Incorporate Discount in Prices " the amounts are net of it and no discount line is written.
TEST_F(Rep300Document, TheDiscountLineUnlessDiscountIsInThePrices) {
    Table("invprod", {Rec(68, {{2, "0001"},
                               {6, "20240906"},
                               {14, "0002"},
                               {18, "     3"},
                               {39, "10.0"},
                               {43, "1"},
                               {44, "1"},
                               {46, "1"},
                               {47, " 1"}})});
    Table("credit");
    const std::string label = " Subtract Discount" + std::string(72, ' ');
    const auto discountLine = [&](const std::vector<std::string>& l) {
        return std::find_if(l.begin(), l.end(),
                            [&](const std::string& x) { return x.rfind(label, 0) == 0; });
    };
    const std::vector<std::string> shown = Create();
    const auto line = discountLine(shown);
    ASSERT_NE(line, shown.end());
    ASSERT_EQ(line->size(), label.size() + 9);
    EXPECT_LT(shared::NumVal(line->substr(label.size())), 0) << *line;
    const std::vector<std::string> folded =
        Create([](pellmar::PDFinvoice& f) { f.Check1[22].setValue(vbChecked); });
    EXPECT_EQ(discountLine(folded), folded.end());
}

// A penalty-interest customer with 5.00 of penalty interest and a 3.00 adjustment: the
// adjustment line shows 3.00, the interest is counted once in every total (sales 15.40 with the
// 5.00 in it).
TEST_F(Rep300Document, PenaltyInterestCountedOnceWithAndWithoutBroughtForward) {
    namespace ad = shared::schema::adjust;
    Table("adjust", {Rec(ad::kWidth, {{2, "0001"}, {6, "20240910"}, {14, "    5.00"}, {41, "P"}}),
                     Rec(ad::kWidth, {{2, "0001"},
                                      {6, "20240911"},
                                      {14, "    3.00"},
                                      {22, "PRICE CORRECTION"},
                                      {41, "I"}})});
    Table("creditor", {Rec(shared::schema::creditor::kWidth,
                           {{2, "0001"}, {458, "2"}, {459, "1"}, {460, "1"}})});
    const auto find = [](const std::vector<std::string>& l, const std::string& start) {
        for (const auto& x : l)
            if (x.rfind(start, 0) == 0) return x;
        return std::string();
    };
    const std::string b66(66, ' ');
    std::vector<std::string> l = Create();
    EXPECT_EQ(find(l, b66 + "Total Nett Sales"), b66 + "Total Nett Sales         20.40");
    EXPECT_EQ(find(l, b66 + "PRICE CORRECTION"), b66 + "PRICE CORRECTION    " + "      3.00 ");
    EXPECT_EQ(find(l, b66 + "Balance"), b66 + "Balance (12-09-2024)     23.40");
    EXPECT_EQ(find(l, " Penalty Interest"),
              " Penalty Interest" + std::string(74, ' ') + "    5.00");
    EXPECT_EQ(find(l, "# 3 Trading terms"),
              "# 3 Trading terms  14 days nett. If the account is not paid within  7 days");
    l = Create([](pellmar::PDFinvoice& f) { f.Check1[18].setValue(vbChecked); });
    EXPECT_EQ(find(l, b66 + "Invoice Total"), b66 + "Invoice Total            23.40");
    EXPECT_EQ(find(l, "~b# 9        AMOUNT"), "~b# 9        AMOUNT           $23.40" +
                                                  std::string(60, ' ') +
                                                  "Amount Remitted $_______________");
}

// Ageing at the invoice date for a period that ends after the week's end: the buckets are read
// from the current one on, as for the week itself.
TEST_F(Rep300Document, AgeRowsOfAPeriodAfterTheWeekEnd) {
    cfg.Config2.SetAgeAtInvoiceDate("1");
    WriteConfig();
    Table("customer", {Rec(cu::kWidth, {{2, "0001"},
                                        {6, "A. BROWN"},
                                        {31, " 1"},
                                        {274, "1"},
                                        {373, "    1.00"},
                                        {389, "    2.00"}})});
    const std::vector<std::string> l = Create([](pellmar::PDFinvoice& f) {
        f.Text1[5].setText("19-09-2024");
        f.Check1[8].setValue(vbChecked);
        f.Text1[0].setText("0001");
        f.Text1[2].setText("0001");
    });
    const auto age = std::find(l.begin(), l.end(), "~AGE");
    ASSERT_NE(age, l.end());
    EXPECT_EQ(*(age + 1), "    Current   7 Days  14 days ");
    EXPECT_EQ(*(age + 2), "       1.00              2.00");
    EXPECT_EQ((age + 3)->substr(0, 37), "~b# 9        TOTAL DUE (19-09-2024) $");
}

// "No Age Analysis" is the customer's PromoFlags bit value 4: with it the remittance advice
// shows the balance owing even when the run shows age analysis; the other flags leave the ageing.
TEST_F(Rep300Document, NoAgeAnalysisFlagOfTheCustomerGivesTheBalanceOwing) {
    WriteConfig();
    struct Case {
        const char* flags;
        bool aged;
    };
    for (const Case& c : {Case{"0", true}, Case{"1", true}, Case{"3", true}, Case{"4", false},
                          Case{"6", false}, Case{"7", false}}) {
        Table("customer", {Rec(cu::kWidth, {{2, "0001"},
                                            {6, "A. BROWN"},
                                            {31, " 1"},
                                            {274, "1"},
                                            {325, c.flags},
                                            {373, "    1.00"}})});
        const std::vector<std::string> l = Create([](pellmar::PDFinvoice& f) {
            f.Check1[8].setValue(vbChecked);
            f.Text1[0].setText("0001");
            f.Text1[2].setText("0001");
        });
        const bool aged = std::find(l.begin(), l.end(), "~AGE") != l.end();
        EXPECT_EQ(aged, c.aged) << "PromoFlags " << c.flags;
        const bool owing = std::any_of(l.begin(), l.end(), [](const std::string& x) {
            return x.rfind("~b# 9        BALANCE OWING    $", 0) == 0;
        });
        EXPECT_EQ(owing, !c.aged) << "PromoFlags " << c.flags;
    }
}

// "&Send Emails": each document one job on the PDF printer, its mail commands as the job's
// command block; the BPAY box on every page with "Print  BPAY  Heading" ticked, none when it is
// greyed. The print box says it e-mails, and after Start how many e-mails were made and where
// they went.
TEST_F(Rep300Document, SendEmailsPrintsAJobADocumentWithTheBpayBox) {
    pellmar::RegisterInvoicesForms(s());
    // Record 3 as the form reads it again when it loads.
    cfg.Config3.SetBpayOn("1");
    cfg.Config3.SetBpayBiller("1234567");
    WriteConfig();
    s().cfg = cfg;
    Put("bpay.jpg", "picture");
    Table("creditor", {Rec(shared::schema::creditor::kWidth, {{2, "0001"}, {317, "0000100"}})});
    Create([](pellmar::PDFinvoice& f) { f.Text1[4].setText("2"); });
    auto& pdf = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(1));
    ASSERT_EQ(pdf.DeviceName(), "PDFMACHINE");
    pdf.SetMailedTo("written to the outbox /srv/outbox");
    for (int tick : {vbChecked, vbGrayed}) {
        pdf.Clear();
        d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
            f.Check1[16].setValue(tick);
            d.onModal<pellmar::Printing>("Printing", [&](pellmar::Printing& p) {
                EXPECT_EQ(p.Label1.Caption(), "Click   Start   to  E-mail ...");
                d.answer(vbOK, "1 e-mail(s) made and written to the outbox /srv/outbox.");
                d.click(p.Command1);
            });
            d.click(f.Command2);
            d.click(f.Command3);
        });
        pellmar::PDFinvoice form(s());
        form.Show(vbModal);
        ASSERT_EQ(pdf.JobsEnded(), 1) << tick;
        int pictures = 0;
        std::vector<std::string> commands;
        for (const auto& op : pdf.Ops()) {
            if (op.kind == print::Op::Kind::Picture &&
                op.text.find("bpay.jpg") != std::string::npos)
                ++pictures;
            if (op.commands) commands.push_back(op.text);
        }
        EXPECT_EQ(pictures, tick == vbChecked ? pdf.PagesOfJob(1) - 1 : 0) << tick;
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands[0], "#_ email abrown@example.com _#");
    }
}

}  // namespace
