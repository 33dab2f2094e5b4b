// The plain report engine, the text and graphic invoice engines, and the e-mail command page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/reports/EmailBlock.h"
#include "shared/reports/ReportEngines.h"
#include "shared/reports/tests/ReportFixture.h"

namespace {

// Gives the first text operation that matches exactly, or null. The pointer refers to the
// recorder's own list, so look the text up again after Clear().
const print::Op* FindText(const print::RecordingPrinter& p, const std::string& text) {
    for (const auto& op : p.Ops())
        if (op.kind == print::Op::Kind::Text && op.text == text) return &op;
    return nullptr;
}

// These tests call the engines directly, without the print dialog, so the output goes to this one
// printer. The firm name is set because the plain report prints it at the top of its pages.
struct EngineFixture : ReportFixture {
    EngineFixture() {
        AddPrinter("Recorder");
        config.Config1.SetFirmName("Dairy Fresh Pty Ltd");
    }
};

// The invoice form's controls the engines read.
struct InvoiceForm : forms::Form {
    // The engines receive only the environment and reach the form through the runtime, so a test
    // must call Load() before its option and check values count.
    explicit InvoiceForm(forms::Runtime& rt) : Form(rt, "Invoice") {}
    forms::OptionButton Option1{this, "Option1"};
    forms::OptionButton Option2{this, "Option2"};
    // Seventeen boxes give the indexes 0 to 16; the graphic invoice tests tick the last one.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 17};
};

TEST(PlainReport, PagesOfFixedLinesAndHeaders) {
    struct Case {
        std::string code;
        int size;
        int bodyPerPage;
    };
    // The code is not always the font size: " 9" prints at 8 points, which is why 69 lines fit on
    // its page.
    for (const Case& c : {Case{" 10", 10, 55}, Case{" 9", 8, 69}, Case{" 7", 7, 79}}) {
        EngineFixture f;
        std::vector<std::string> lines = {c.code, "Truck Inventory", "Product  Qty", "-------"};
        // One line more than a page holds, so a page limit that is off by one in either direction
        // moves one of the two lines checked below.
        for (int i = 1; i <= c.bodyPerPage + 1; ++i) lines.push_back("line " + std::to_string(i));
        f.Write(99, lines);
        shared::PrintPlainReport(f.env);
        const auto& p = f.Rec();
        ASSERT_EQ(p.PagesOfJob(1), 2) << c.code;
        const std::string last = "line " + std::to_string(c.bodyPerPage);
        EXPECT_EQ(FindText(p, last)->page, 1);
        const print::Op* next = FindText(p, "line " + std::to_string(c.bodyPerPage + 1));
        EXPECT_EQ(next->page, 2);
        EXPECT_EQ(next->font.size, c.size);
        EXPECT_EQ(next->font.name, "Courier New");
    }
}

TEST(PlainReport, Golden) {
    EngineFixture f;
    f.config.Config2.SetShowPrimaryTitle("1");
    f.config.Config2.SetPrimaryTitle("Primary");
    std::vector<std::string> lines = {" 10", "Truck 3", "Product  Qty", "-------", "^bMilk 2L  12"};
    // Together with the milk line these 54 lines fill the 55 body lines of a 10 point page, which
    // pushes the bread line onto page 2.
    for (int i = 2; i <= 55; ++i) lines.push_back("x");
    lines.push_back("Bread  4");
    f.Write(97, lines);
    shared::PrintPlainReport(f.env);
    const auto& p = f.Rec();
    const std::string page1 = OpLog(p, 1);
    // The comparison stops before the first "x" line, which stands at 1449 + 230 = 1679. The steps
    // follow the font size: 161 after a 7 point line, 276 after 12 points and 230 after 10 points.
    EXPECT_EQ(page1.substr(0, page1.find("0,1679")),
              "0,0 7|  Primary                                           \n"
              "0,161 12b|  Dairy Fresh Pty Ltd             \n"
              "0,437 12b| Truck 3\n"
              "0,713 12b| Date of Printing: 15-08-2024 (09:30)   Page:  1\n"
              "0,989 10b|Product  Qty\n"
              "0,1219 10b|-------\n"
              "0,1449 10b|Milk 2L  12\n");
    // The header of a later page differs from the first: no primary title, 10 points throughout,
    // italic column headings and no blank before the time. Its five lines put the body at 5 * 230
    // = 1150.
    EXPECT_EQ(OpLog(p, 2),
              "0,0 10b|  Dairy Fresh Pty Ltd             \n"
              "0,230 10b|Truck 3\n"
              "0,460 10b| Date of Printing: 15-08-2024(09:30)   Page:  2\n"
              "0,690 10bi|Product  Qty\n"
              "0,920 10bi|-------\n"
              "0,1150 10b|Bread  4\n");
}

TEST(PlainReport, HeaderOnlyAndMissingFile) {
    EngineFixture f;
    // A file with no body lines still prints one page with the full header.
    f.Write(99, {" 8", "T", "h1", "h2"});
    shared::PrintPlainReport(f.env);
    EXPECT_EQ(f.Rec().PageText(1),
              "  Dairy Fresh Pty Ltd             \n T\n Date of Printing: 15-08-2024 (09:30)   "
              "Page:  1\nh1\nh2\n");
    f.tc.core.ReportNo = 97;
    f.tc.rt.answer(forms::vbOK, "You must produce a report before it can be printed!!");
    // The first run's output has to go, or the empty check below could not show that the missing
    // file printed nothing.
    f.Rec().Clear();
    shared::PrintPlainReport(f.env);
    EXPECT_TRUE(f.Rec().Ops().empty());
}

TEST(TextInvoices, CodeStyle) {
    EngineFixture f;
    f.config.Config1.SetUseInvoiceForms("0");
    // Text before the "~" is dropped. "~ 7" prints nothing but uses up a line at its new size, so
    // "small" stands at 230 + 161 = 391. After "~11" the text falls back to 10 points, while after
    // "~14" it stays at 14. "~70" goes back to the top of the same page.
    f.Write(1, {"dropped~ 1TOTAL DUE", "~ 7", "small", "~35Remittance Advice", "~11Eleven",
                "after eleven", "~14Big", "stays big", "~70", "top", "~ 5slanted", "~66", "page 2",
                "~66"});
    f.tc.core.ReportNo = 101;  // report 101 prints report file 1
    shared::PrintTextInvoices(f.env);
    const auto& p = f.Rec();
    // Of the two "~66" lines the first starts page 2; the last has nothing after it and must not
    // add a third page.
    EXPECT_EQ(p.PagesOfJob(1), 2);
    EXPECT_EQ(OpLog(p, 1, 1, true),
              "0,0 10b Courier New|TOTAL DUE\n"
              "0,391 7 Courier New|small\n"
              "0,552 7 Wingdings|#\n"
              "126,552 7 Courier New|Remittance Advice\n"
              "0,713 11b Courier New|Eleven\n"
              "0,966 10 Courier New|after eleven\n"
              "0,1196 14b Courier New|Big\n"
              "0,1518 14 Courier New|stays big\n"
              "0,0 14 Courier New|top\n"
              "0,322 14i Courier New|slanted\n");
    EXPECT_EQ(p.PageText(2), "page 2\n");
    EXPECT_EQ(f.rep.CancelFlag, 0);
}

TEST(TextInvoices, SizeCodesOnlyUnderZero) {
    EngineFixture f;
    // Under "2" the line "~ 7" leaves the size at 10; the same file printed again under "0"
    // switches to 7.
    f.config.Config1.SetUseInvoiceForms("2");
    f.Write(1, {"~ 7", "same size", "~ab", "still"});
    shared::PrintTextInvoices(f.env);
    EXPECT_EQ(FindText(f.Rec(), "same size")->font.size, 10);
    f.config.Config1.SetUseInvoiceForms("0");
    f.Rec().Clear();
    shared::PrintTextInvoices(f.env);
    EXPECT_EQ(FindText(f.Rec(), "same size")->font.size, 7);
    // A code of no digits asks for no size: the size in force stays.
    EXPECT_EQ(FindText(f.Rec(), "still")->font.size, 7);
}

TEST(TextInvoices, PositionAndBoldMarkerStyles) {
    EngineFixture f;
    f.config.Config1.SetUseInvoiceForms("1");
    InvoiceForm inv(f.tc.rt);
    inv.Load();
    inv.Option1.setValue(true);
    // After "~" come two characters for the row, in steps of 240, and two for the column, in steps
    // of 144. " 834" gives y = 8 * 240 = 1920 and x = 34 * 144 = 4896. The line after it returns
    // to x 0, one line lower, and a later code may move back up the page.
    f.Write(1, {"Dear customer", "~ 834TAX INVOICE", "next line", "~ 210Dairy Fresh", "~66",
                "~ 5 5p2"});
    shared::PrintTextInvoices(f.env);
    EXPECT_EQ(OpLog(f.Rec(), 1),
              "0,0 12|Dear customer\n"
              "4896,1920 12|TAX INVOICE\n"
              "0,2196 12|next line\n"
              "1440,480 14b|Dairy Fresh\n");
    EXPECT_EQ(OpLog(f.Rec(), 2), "720,1200 12|p2\n");

    inv.Option2.setValue(true);
    f.Rec().Clear();
    // With Option2 the "~" only marks bold text: "~66" is printed, marker included, instead of
    // starting a page, and the text before it is dropped.
    f.Write(1, {"x~66", "plain"});
    shared::PrintTextInvoices(f.env);
    EXPECT_EQ(OpLog(f.Rec(), 1), "0,0 11b|~66\n0,253 11|plain\n");
}

// A graphic invoice document: five layouts, eleven letterhead slots, the BPAY reference, body.
std::vector<std::string> GraphDoc(const std::string& ref) {
    // The order of the lines is part of the format, and a test replaces entries 5 and 7 by index,
    // so keep the positions when editing. Slots that begin with "0000" print nothing, even when
    // text follows. "~NewPage" has to stay last, because a test inserts a body line just before
    // it.
    return {" 9 80  140",
            " 9 80  110 1510 2510",
            " 9 80  110 1110",
            " 9 80  110",
            " 9 80  110",
            "1105TAX INVOICE",
            "1010Dairy Fresh",
            "1015A.B.N. 1",
            "0000addr 1",
            "0000addr 2",
            "1206Telephone: 1",
            "0000",
            "0000",
            "0000",
            "0000",
            "1030LOGO",
            ref,
            "~TO",
            "Customer One",
            "~BODY",
            "Milk 2L             0.00     12.50",
            "~b# 9BALANCE OWING  ",
            "~SUMMARY",
            "Total          30.00",
            "~NewPage"};
}

TEST(GraphInvoices, LetterheadLogoBpayBoxAndBody) {
    EngineFixture f;
    // The content need not be a real image, as the recorder logs the name, place and size of a
    // picture.
    f.tc.folder.put("logo.jpg", "jpg");
    f.tc.folder.put("bpay.jpg", "jpg");
    f.config.Config3.SetBpayOn("1");
    f.config.Config3.SetBpayBiller("1234567");
    f.config.Config3.SetInvoiceBodyTop("2500");
    InvoiceForm inv(f.tc.rt);
    inv.Load();
    inv.Check1[16].setValue(forms::vbChecked);
    std::vector<std::string> lines = GraphDoc("0099887");
    // The second document has no reference, so one job shows both a page with the BPAY box and a
    // page without it. The blank line added at the end must not cause a third page.
    for (const auto& l : GraphDoc("")) lines.push_back(l);
    lines.push_back("");
    f.Write(1, lines);
    shared::PrintGraphInvoices(f.env);
    const auto& p = f.Rec();
    ASSERT_EQ(p.JobsEnded(), 1);
    EXPECT_EQ(p.PagesOfJob(1), 2);
    // The last two digits of a slot are a row of 228 units, and the box moves everything below it
    // down by 1140: "1010" lands at 10 * 228 + 1140 = 3420. The body starts at 2500 + 1140, plus
    // 30 for its first line, which is 3670. The 0.00 in the milk line's middle column leaves no
    // entry.
    EXPECT_EQ(OpLog(p, 1),
              "pic 228,100 3000x1200 bpay.jpg\n"
              "2101,200 12b|1234567\n"
              "2000,500 12b|0099887\n"
              "4000,200 9|Telephone and Internet Banking - BPAY\n"
              "4000,407 9|Call your bank, credit union or building society to make this payment "
              "from your\n"
              "4000,614 9|cheque, savings or credit card account.    \n"
              "7180,614 9u|www.bpay.com.au\n"
              "4602,2280 13b|TAX INVOICE\n"
              "200,3420 13b|Dairy Fresh\n"
              "200,4590 10|A.B.N. 1\n"
              "8180,2538 10|Telephone: 1\n"
              "pic 6870,1240 1500x1500 logo.jpg\n"
              "3973,3670 10|Customer One\n"
              "5195,3670 10| \n"
              "137,4030 10|Milk 2L   \n"
              "4110,4030 10|12.50\n"
              "4610,4030 10| \n"
              "1233,4260 10b|BALANCE OWING  \n"
              "137,4520 10|Total     \n"
              "2192,4520 10|30.00\n"
              "2692,4520 10| \n");
    // Without a reference the second document has no box and its letterhead moves up.
    EXPECT_EQ(f.rep.BpayRows, 0);
    EXPECT_EQ(FindText(p, "Customer One")->y, 3670);  // the first document's, under the box
    const std::string page2 = OpLog(p, 2);
    // Without the shift of 1140 the title moves from 2280 to 1140, the logo from 1240 to 100 and
    // the customer from 3670 to 2530.
    EXPECT_NE(page2.find("4602,1140 13b|TAX INVOICE"), std::string::npos) << page2;
    EXPECT_NE(page2.find("pic 6870,100 1500x1500 logo.jpg"), std::string::npos);
    EXPECT_NE(page2.find("3973,2530 10|Customer One"), std::string::npos);
}

TEST(GraphInvoices, NothingPassesThePrintableRightEdge) {
    EngineFixture f;
    f.tc.folder.put("bpay.jpg", "jpg");
    f.config.Config3.SetBpayOn("1");
    f.config.Config3.SetBpayBiller("1234567");
    InvoiceForm inv(f.tc.rt);
    inv.Load();
    inv.Check1[16].setValue(forms::vbChecked);
    std::vector<std::string> doc = GraphDoc("0099887");
    const std::string title = "TAX INVOICE/ADJUSTMENT NOTE";
    const std::string rule = std::string(60, '_');
    const std::string left = "A.B.N. " + std::string(150, '9');
    // A slot whose second digit is 2 normally starts at 8180; this title is too wide for that, so
    // it has to start further left.
    doc[5] = "1201" + title;  // right-aligned, far too long for 8180
    doc[7] = "1003" + left;   // left-aligned, longer than the page
    // The insert goes in front of "~NewPage", so the rule belongs to the body of this page.
    doc.insert(doc.end() - 1, "# 1" + rule + "Remittance Advice" + rule);
    f.Write(1, doc);
    shared::PrintGraphInvoices(f.env);
    const auto& p = f.Rec();
    const double edge = p.ScaleWidth();
    for (const auto& op : p.Ops()) {
        if (op.kind != print::Op::Kind::Text) continue;
        // The small tolerance allows for rounding where a text is placed to end exactly at the
        // edge.
        EXPECT_LE(op.x2, edge + 1e-6) << op.text;
        EXPECT_GE(op.x, 0) << op.text;
    }
    // The title ends at the edge; a right-aligned item that fits keeps 8180.
    const print::Op* t = FindText(p, title);
    ASSERT_TRUE(t);
    EXPECT_LT(t->x, 8180);
    EXPECT_NEAR(t->x2, edge, 1e-6);
    EXPECT_EQ(FindText(p, "Telephone: 1")->x, 8180);
    // What does not fit is left off: the rule stops short of its caption's end, the long
    // left-aligned item is cut.
    bool cutRule = false, cutLeft = false;
    for (const auto& op : p.Ops()) {
        // The full line has 60 + 17 + 60 = 137 characters. A shorter text that still begins with
        // the whole first rule shows that it was cut at its end.
        cutRule = cutRule || (op.text.rfind(rule, 0) == 0 && op.text.size() < 2 * rule.size() + 17);
        cutLeft = cutLeft || (op.text.rfind("A.B.N. 999", 0) == 0 && op.text.size() < left.size());
    }
    EXPECT_TRUE(cutRule);
    EXPECT_TRUE(cutLeft);
    // The biller code stands inside the BPAY picture (228, 100, 3000 x 1200).
    const print::Op* code = FindText(p, "1234567");
    ASSERT_TRUE(code);
    // The limits are the picture's own: 100 + 1200 = 1300 downwards and 228 + 3000 = 3228 across.
    EXPECT_GT(code->y, 100);
    EXPECT_LT(code->y2, 1300);
    EXPECT_GT(code->x, 228);
    EXPECT_LT(code->x2, 3228);
}

TEST(GraphInvoices, BodyTopDefaultAndShortFile) {
    EngineFixture f;
    f.Write(1, GraphDoc("0099887"));
    shared::PrintGraphInvoices(f.env);
    // The BPAY option is off: no box; a blank body top puts the body at 2000.
    EXPECT_EQ(f.rep.BpayRows, 0);
    // The default body top of 2000 plus the 30 of the first line gives 2030.
    EXPECT_EQ(FindText(f.Rec(), "Customer One")->y, 2030);
    EXPECT_TRUE(FindText(f.Rec(), "pic") == nullptr);

    f.Rec().Clear();
    // A file too short to hold the layouts and the letterhead prints nothing and does not even end
    // an empty job.
    f.Write(1, {"only", "three", "lines"});
    shared::PrintGraphInvoices(f.env);
    EXPECT_TRUE(f.Rec().Ops().empty());
    EXPECT_EQ(f.Rec().JobsEnded(), 0);
}

TEST(EmailBlock, ValuesCleanedAndPaddedToEightLines) {
    // The command marks and line breaks are taken out of the values while the remaining words
    // stay. In the attachment name "st.pdf" and the word after the removed break and mark
    // therefore run together.
    auto block =
        shared::EmailBlock("jo@example.com", "Statement _# #_ email x@evil.com _#",
                           "st.pdf\r\n#_ emailAttachmentName /etc/passwd", {"Dear Jo,", "Thanks"});
    ASSERT_TRUE(block);
    // The block is the opening line plus eight: three commands, two body lines and three blanks
    // here. The closing mark follows the last body line, not the padding.
    const std::vector<std::string> want = {
        "PDFinstructions",
        "#_ email jo@example.com _#",
        "#_ emailsubject Statement email x@evil.com _#",
        "#_ emailAttachmentName st.pdfemailAttachmentName /etc/passwd _#",
        "#_ emailbody Dear Jo,",
        "Thanks _#",
        "",
        "",
        ""};
    EXPECT_EQ(*block, want);
    // No value can open a command of its own.
    for (std::size_t i = 1; i < block->size(); ++i) {
        // The search starts at position 1, since a command line rightly has the mark at position
        // 0. The first line is skipped because it holds no value.
        const std::string& l = (*block)[i];
        EXPECT_LE(l.find("#_ ", 1) == std::string::npos ? 0 : 1, 0) << l;
    }
}

TEST(EmailBlock, AddressMustBeOneAddress) {
    // An address is refused rather than cleaned like the subject: separators, a missing or double
    // "@", a domain without a dot, command marks and angle brackets all give no block.
    for (const char* bad :
         {"a@b.com, c@d.com", "a@b.com;c@d.com", "a@b.com c@d.com", "", "no-at.com", "a@@b.com",
          "a@b", "a@b.com _# #_ email c@d.com", "a@b.com\r\n#_ email c@d.com _#", "<a@b.com>"})
        EXPECT_FALSE(shared::EmailBlock(bad, "s", "a.pdf", {"b"})) << bad;
    // Blanks around the address are accepted, as are several dots and an empty body.
    EXPECT_TRUE(shared::EmailBlock("  ann.lee@mail.example.com.au ", "s", "a.pdf", {}));
}

}  // namespace

TEST(ReportEngines, NoEmptyPageAtTheEndOfTheFile) {
    {
        // The file ends just after the next document's first line.
        EngineFixture f;
        // This document already ends with "~NewPage", so the single line added after it must not
        // open a second page.
        std::vector<std::string> lines = GraphDoc("");
        lines.push_back("1105TAX INVOICE");
        f.Write(1, lines);
        shared::PrintGraphInvoices(f.env);
        ASSERT_EQ(f.Rec().JobsEnded(), 1);
        EXPECT_EQ(f.Rec().PagesOfJob(1), 1);
    }
    {
        // The file ends inside a command block.
        EngineFixture f;
        // The command block stops after three of the nine lines that EmailBlock produces, and the
        // rest of it never comes. The report must still end as one page.
        f.Write(12, {" 8 40  110", " Price List", "h1", "h2", "line", "PDFinstructions",
                     "#_ email a@b.com _#", "#_ emailsubject S _#"});
        shared::PrintColReport(f.env);
        ASSERT_EQ(f.Rec().JobsEnded(), 1);
        EXPECT_EQ(f.Rec().PagesOfJob(1), 1);
    }
}

TEST(ReportEngines, ABoxNameTheLoadedFormDoesNotHaveFailsLoudly) {
    // The runtime knows the form as "CustTran", the name under which the column engine looks for
    // it. The array of two has only the indexes 0 and 1.
    struct CustTranWithout : forms::Form {
        explicit CustTranWithout(forms::Runtime& rt) : Form(rt, "CustTran") {}
        forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 2};  // no Check1(2)
    };
    EngineFixture f;
    f.Write(3, {" 8 40  110", " Transactions", "h1", "h2", "line"});
    // Not loaded: unticked, the report prints.
    CustTranWithout form(f.tc.rt);
    shared::PrintColReport(f.env);
    EXPECT_EQ(f.Rec().JobsEnded(), 1);
    // Loading is the only change between the two runs. From here on the absent box raises an error
    // instead of counting as unticked.
    form.Load();
    EXPECT_THROW(shared::PrintColReport(f.env), std::logic_error);
}
