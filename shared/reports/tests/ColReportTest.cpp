// The column report engine on the recording printer: column places, zeros, bold and positioned
// lines, page breaks and their headers, statements, docket heads, PDF command pages, jobs.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/reports/ReportEngines.h"
#include "shared/reports/tests/ReportFixture.h"
#include "shared/text/TextHelpers.h"

namespace {

using shared::PadLeft;

const print::Op* FindText(const print::RecordingPrinter& p, const std::string& text, int job = 1) {
    for (const auto& op : p.Ops())
        if (op.kind == print::Op::Kind::Text && op.text == text && op.job == job) return &op;
    return nullptr;
}

struct ColFixture : ReportFixture {
    ColFixture() {
        AddPrinter("Recorder");
        config.Config1.SetFirmName("Dairy Fresh Pty Ltd");
        config.Config2.SetReportFont("Arial");
        config.Config1.SetFirmPhone("02 9999 1234");
        config.Config2.SetFirmAbn("12 345 678 901");
        config.Config3.SetBpayBiller("1234567");
        rep.ColReport = 1;
    }
    void Print() {
        rep.PageNo = 1;
        shared::PrintColReport(env);
    }
};

TEST(ColReport, ColumnPlaceOnTheCharacterGrid) {
    ColFixture f;
    f.Write(12, {" 8123  269", " Price List", "# 2Code", " " + PadLeft("Amount", 69),
                 " " + PadLeft("12.50", 69)});
    f.Print();
    const auto& p = f.Rec();
    const print::Op* v = FindText(p, "12.50");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 5874);  // (2 + 69 - 5) x (11000 \ 123)
    EXPECT_EQ(v->font.size, 9);
    EXPECT_FALSE(v->font.bold);
    EXPECT_EQ(FindText(p, "Code")->x, 2 * 89);
    EXPECT_EQ(p.JobsEnded(), 1);
    EXPECT_FALSE(f.tc.core.Files.isOpen(1));
}

// Columns (1, 10) and (12, 8) on a 40-character line: a value keeps its trailing blanks and ends
// at its column's right edge; body zeros are hidden, heading values are not; "Nett" and "Order"
// are ordinary lines.
TEST(ColReport, FirstPageGolden) {
    ColFixture f;
    f.config.Config2.SetShowPrimaryTitle("1");
    f.config.Config2.SetPrimaryTitle("Primary");
    f.Write(12, {" 8 40  110 12 8", " Price List", "# 2Code and price", "Code      Price",
                 "0001          0.00", "0002          1.25", "^b# 2Customer: Account#", "Nett        0",
                 "Order       3.00"});
    f.Print();
    EXPECT_EQ(OpLog(f.Rec(), 1),
              "0,0 12b| \n"
              "0,276 7b|  Primary                                           \n"
              "0,437 12b|  Dairy Fresh Pty Ltd             \n"
              "0,713 12b|  Price List\n"
              "0,989 12| Date of Printing: 15-08-2024  (09:30)     Page:  1\n"
              "550,1365 9b|Code and price\n"
              "275,1572 9b|Code      \n"
              "4400,1572 9b|rice\n"
              "4708,1572 9b| \n"
              "275,1909 9|0001      \n"
              "976,1909 9| \n"
              "275,2146 9|0002      \n"
              "4400,2146 9|1.25\n"
              "4750,2146 9| \n"
              "550,2353 9b|Customer: Account#\n"
              "275,2590 9|Nett      \n"
              "905,2590 9| \n"
              "275,2827 9|Order     \n"
              "4400,2827 9|3.00\n"
              "4750,2827 9| \n");
}

TEST(ColReport, ZerosShownWithShowZeros) {
    ColFixture f;
    f.rep.ShowZeros = "1";
    f.Write(12, {" 8 40  110 12 8", " T", "h", "h", "0001             0", "0002          0.00"});
    f.Print();
    EXPECT_NE(FindText(f.Rec(), "0"), nullptr);
    EXPECT_NE(FindText(f.Rec(), "0.00"), nullptr);
}

TEST(ColReport, PageBreaksAndLaterHeader) {
    ColFixture f;
    // A short page: the break comes when fewer than 300 twips remain.
    f.AddPrinter("Short", 11000, 3000);
    f.printers.SetCurrent(1);
    std::vector<std::string> lines = {" 8 40  110", " Short Report", "#10Head", "Col"};
    for (int i = 1; i <= 8; ++i) lines.push_back("line" + std::to_string(i));
    lines.push_back("NeNewPage");
    lines.push_back("after");
    lines.push_back("NeNewPage");
    f.Write(12, lines);
    f.Print();
    const auto& p = f.Rec();
    EXPECT_EQ(p.PagesOfJob(1), 3);
    EXPECT_EQ(OpLog(p, 2),
              "0,0 12b|  Dairy Fresh Pty Ltd             \n"
              "0,276 12b|  Short Report\n"
              "0,552 12| Date of Printing: 15-08-2024   Page:  2\n"
              "2750,928 9b|Head\n"
              "2200,1135 9b|Col\n"
              "2475,1135 9b| \n"
              "1650,1472 9|line6\n"
              "2010,1472 9| \n"
              "1650,1709 9|line7\n"
              "2010,1709 9| \n"
              "1650,1946 9|line8\n"
              "2010,1946 9| \n");
    // "NeNewPage" breaks the page and is not printed; as the last line it does nothing.
    EXPECT_EQ(p.LineText(3, 4), "Head");
    EXPECT_NE(p.PageText(3).find("after"), std::string::npos);
    EXPECT_EQ(p.PageText(3).find("NeNewPage"), std::string::npos);
}

TEST(ColReport, NeNewPage2RepeatsTheHeaderOnTheSameSheet) {
    ColFixture f;
    f.Write(12, {" 8 40  110", " Two Dockets", "#10Head", "Col", "first", "NeNewPage2", "second"});
    f.Print();
    const auto& p = f.Rec();
    EXPECT_EQ(p.PagesOfJob(1), 1);
    const std::string page = p.PageText(1);
    EXPECT_EQ(page,
              " \n  Dairy Fresh Pty Ltd             \n  Two Dockets\n Date of Printing: 15-08-2024  "
              "(09:30)     Page:  1\nHead\nCol \nfirst \n  Dairy Fresh Pty Ltd             \n  Two "
              "Dockets\n Date of Printing: 15-08-2024   Page:  1\nHead\nCol \nsecond \n");
}

TEST(ColReport, StatementsContinuationHeaderAndEndDocJobs) {
    ColFixture f;
    forms::Form custTran(f.tc.rt, "CustTran");
    forms::ControlArray<forms::CheckBox> check1(&custTran, "Check1", 3);
    custTran.Load();
    check1[2].setValue(forms::vbChecked);
    f.AddPrinter("Short", 11000, 2600);
    f.printers.SetCurrent(1);
    std::vector<std::string> lines = {" 8 40  110", " Statements", "# 2Customer", "Date"};
    // Two customers' statements as e-mailed: each its own job of 3 pages, with no "NeNewPage"
    // between them.
    for (int s = 0; s < 2; ++s) {
        for (int i = 1; i <= 16; ++i) lines.push_back("s" + std::to_string(s) + "l" + std::to_string(i));
        lines.push_back("EndDoc");
    }
    f.Write(3, lines);
    f.Print();
    const auto& p = f.Rec();
    ASSERT_EQ(p.JobsEnded(), 2);
    EXPECT_EQ(p.PagesOfJob(1), 3);
    // The page header stands on the first page of the report only, so the second job's first
    // page holds more lines.
    EXPECT_EQ(p.PagesOfJob(2), 2);
    EXPECT_EQ(p.LineText(1, 2, 1), "Customer");  // no firm, title or date on statements
    EXPECT_EQ(p.LineText(2, 1, 1), "  Statement continued                  Page 2");
    EXPECT_EQ(p.LineText(3, 1, 1), "  Statement continued                  Page 3");
    // The second job's pages count from 1 again.
    EXPECT_EQ(p.LineText(2, 1, 2), "  Statement continued                  Page 2");
    EXPECT_EQ(FindText(p, "  Statement continued                  Page 2")->font.size, 10);
}

TEST(ColReport, PdfBlockPaddedToEightLinesThenNewPage) {
    ColFixture f;
    f.Write(3, {" 8 40  110", " Statements", "# 2Customer", "Date", "PDFinstructions",
                "#_ email a@b.com _#", "#_ emailsubject Statement _#",
                "#_ emailAttachmentName st.pdf _#", "#_ emailbody Dear customer", "body 2 _#",
                "", "takenA", "takenB", "printed", "EndDoc", "PDFinstructions", "#_ email c@d.com _#"});
    f.Print();
    const auto& p = f.Rec();
    ASSERT_EQ(p.JobsEnded(), 2);
    // The block stands on page 1, alone as on every later job's first page: no header comes
    // before it (it would be a page that carries only the title); the two lines after the
    // writer's six belong to it; the statement goes on on page 2.
    const std::string page1 = p.PageText(1);
    EXPECT_EQ(page1.rfind("#_ email a@b.com _#", 0), 0u) << page1;
    EXPECT_EQ(page1.find("Statements"), std::string::npos);
    EXPECT_NE(page1.find("#_ email a@b.com _#\n#_ emailsubject Statement _#"), std::string::npos);
    EXPECT_NE(page1.find("takenB"), std::string::npos);
    EXPECT_EQ(page1.find("printed"), std::string::npos);
    EXPECT_EQ(p.PageText(2, 1), "printed \n");
    EXPECT_NE(p.PageText(1, 2).find("#_ email c@d.com _#"), std::string::npos);
}

// Docket heads: the block from the current place down, the next line never a docket head, a
// second head after "NeNewPage2" on the same sheet, empty fields and reference.
TEST(ColReport, BpayDocketHeads) {
    ColFixture f;
    f.tc.folder.put("bpay.jpg", "jpg");
    f.rep.ShowZeros = "1";
    f.Write(43, {" 8 40  110", "BPAY Delivery Dockets", "heading 1", "heading 2",
                 "^^^0012345^Delivery Docket Monday 12-08-2024^ROUND 3^DROP POS 7",
                 "^^^not a head", "NeNewPage2", "^^^^^^"});
    f.Print();
    const auto& p = f.Rec();
    EXPECT_EQ(OpLog(p, 1),
              "0,0 12b| \n"
              "pic 228,526 3000x1200 bpay.jpg\n"
              "2800,576 12b|1234567\n"
              "1900,926 12b|0012345\n"
              "4088,476 15b|Dairy Fresh Pty Ltd\n"
              "3559,776 12|Delivery Docket Monday 12-08-2024\n"
              "7633,476 12|ROUND 3\n"
              "7633,776 12|DROP POS 7\n"
              "4533,1036 14b|TAX INVOICE\n"
              "4282,1376 12b|ABN 12 345 678 901\n"
              "100,1576 12b|Telephone 02 9999 1234  \n"
              "275,1856 9|^^^not a h\n"
              "1095,1856 9| \n"
              "pic 228,2313 3000x1200 bpay.jpg\n"
              "2800,2363 12b|1234567\n"
              "4088,2263 15b|Dairy Fresh Pty Ltd\n"
              "4533,2823 14b|TAX INVOICE\n"
              "4282,3163 12b|ABN 12 345 678 901\n"
              "100,3363 12b|Telephone 02 9999 1234  \n");
    EXPECT_EQ(f.rep.CurBpayRef, "");
}

TEST(ColReport, DeliveryDocketsCentredHeader) {
    ColFixture f;
    f.Write(43, {" 8 40  110", "Delivery Dockets", "Monday", "Code  Qty", "x"});
    f.Print();
    EXPECT_EQ(f.Rec().PageText(1),
              " \nDairy Fresh Pty Ltd\n Delivery Dockets\n Monday\n        Code  Qty\nx \n");
    const print::Op* firm = FindText(f.Rec(), "Dairy Fresh Pty Ltd");
    EXPECT_EQ(firm->font.size, 16);
}

TEST(ColReport, MissingFileAndCancel) {
    ColFixture f;
    f.tc.core.ReportNo = 5;
    f.tc.rt.answer(forms::vbOK, "You must produce a report before it can be printed!!");
    f.Print();
    EXPECT_TRUE(f.Rec().Ops().empty());

    // Cancel is looked at when a page break is due: the job ends with what was printed.
    f.Write(12, {" 8 40  110", " T", "h", "h", "a", "OnePerPage", "b", "OnePerPage", "c"});
    forms::Form dialog(f.tc.rt, "Other");
    forms::Timer timer(&dialog, "Timer1");
    dialog.Load();
    int breaks = 0;
    timer.Tick = [&] {
        if (++breaks == 2) f.rep.CancelFlag = 1;
    };
    timer.setInterval(10);
    f.tc.rt.setDoEventsStep(10);
    f.Rec().Clear();
    shared::PrintColReport(f.env);
    ASSERT_EQ(f.Rec().JobsEnded(), 1);
    EXPECT_EQ(f.Rec().PagesOfJob(1), 2);
    EXPECT_EQ(f.Rec().PageText(2).find("c"), std::string::npos);
    EXPECT_FALSE(f.tc.core.Files.isOpen(1));
}

}  // namespace
