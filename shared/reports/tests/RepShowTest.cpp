// The page index of the viewers, and the two viewers paging through report files on their
// recorded page areas: buttons, keys, column placing, invoice dialects, a missing report file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Headless.h"
#include "shared/reports/RepShow.h"
#include "shared/reports/RepShow2.h"
#include "shared/reports/tests/ReportFixture.h"
#include "shared/text/TextHelpers.h"

namespace {

using forms::Driver;

// Reads the page index of report no of user AB.
std::vector<std::int32_t> Index(ReportFixture& fx, int no) {
    const std::string bytes = fx.tc.folder.get("report" + std::to_string(no) + "AB.idx");
    std::vector<std::int32_t> r;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes[i + b]);
        r.push_back(static_cast<std::int32_t>(v));
    }
    return r;
}

// The 1-based byte position of line n (from 1) of the lines as written by ReportFixture::Write.
std::int32_t LineStart(const std::vector<std::string>& lines, int n) {
    std::int32_t pos = 1;
    for (int i = 1; i < n; ++i) pos += static_cast<std::int32_t>(lines[i - 1].size() + 2);
    return pos;
}

// A column report: the layout line, title, headings, then body lines "L<n>" in column (2, 6).
std::vector<std::string> ColumnReport(const std::string& layout, int bodyLines) {
    std::vector<std::string> lines = {layout, " Test Title", " Heading One", " Head2"};
    for (int i = 1; i <= bodyLines; ++i) lines.push_back(" L" + std::to_string(i));
    return lines;
}

// The texts of the page area, top to bottom, right-trimmed.
std::vector<std::string> Texts(const forms::PictureBox& p) {
    std::vector<std::string> r;
    for (const auto& l : p.surface().Lines()) {
        std::string t = l.Text();
        while (!t.empty() && t.back() == ' ') t.pop_back();
        r.push_back(t);
    }
    return r;
}

// The body lines shown by RepShow2 (after the four header lines).
std::vector<std::string> Body2(const forms::PictureBox& p) {
    auto t = Texts(p);
    return std::vector<std::string>(t.begin() + std::min<std::size_t>(4, t.size()), t.end());
}

struct PageIndexCase {
    const char* name;
    int fontCode;
    int bodyLines;
    int pageLines;
    std::vector<int> firstBodyLines;  // body line of each page; 0: just past the end
};

TEST(CreatePageIndex, ColumnReportPagesByFontCode) {
    const std::vector<PageIndexCase> cases = {
        {"code 7", 7, 50, 24, {1, 25, 49}},
        {"code 8", 8, 45, 20, {1, 21, 41}},
        {"code 8, a multiple of 20", 8, 40, 20, {1, 21, 0}},
        {"code 9", 9, 19, 18, {1, 19}},
        {"code 10", 10, 5, 18, {1}},
        {"header lines only", 8, 0, 20, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFixture fx;
        const std::string layout =
            (c.fontCode < 10 ? " " : "") + std::to_string(c.fontCode) + "100  2 6";
        const auto lines = ColumnReport(layout, c.bodyLines);
        fx.Write(41, lines);
        fx.rep.FontCode = static_cast<std::int16_t>(c.fontCode);
        shared::CreatePageIndex(fx.env);
        EXPECT_EQ(fx.rep.PageLines, c.pageLines);
        std::vector<std::int32_t> want;
        for (int b : c.firstBodyLines)
            want.push_back(b == 0 ? LineStart(lines, static_cast<int>(lines.size()) + 1)
                                  : LineStart(lines, 4 + b));
        EXPECT_EQ(Index(fx, 41), want);
        EXPECT_FALSE(fx.tc.core.Files.isOpen(1));
        EXPECT_FALSE(fx.tc.core.Files.isOpen(2));
    }
}

TEST(CreatePageIndex, UnknownFontCodeKeepsPageLinesAndAnOldIndexIsEmptied) {
    ReportFixture fx;
    fx.tc.folder.put("report41AB.idx", std::string(400, '\x7f'));
    const auto lines = ColumnReport("11100  2 6", 30);
    fx.Write(41, lines);
    fx.rep.FontCode = 11;
    fx.rep.PageLines = 25;
    shared::CreatePageIndex(fx.env);
    EXPECT_EQ(fx.rep.PageLines, 25);
    EXPECT_EQ(Index(fx, 41),
              (std::vector<std::int32_t>{LineStart(lines, 5), LineStart(lines, 30)}));
}

TEST(CreatePageIndex, TextInvoicesCount28LinesFromTheSecondLine) {
    ReportFixture fx;
    std::vector<std::string> lines;
    for (int i = 1; i <= 60; ++i) lines.push_back("~01inv line " + std::to_string(i));
    fx.Write(1, lines);
    fx.rep.FontCode = 8;
    shared::CreatePageIndex(fx.env);
    EXPECT_EQ(fx.rep.PageLines, 28);
    EXPECT_EQ(Index(fx, 1), (std::vector<std::int32_t>{LineStart(lines, 2), LineStart(lines, 30),
                                                       LineStart(lines, 58)}));
}

TEST(CreatePageIndex, GraphicInvoiceHeaderBlocksAreNotCounted) {
    ReportFixture fx;
    fx.config.Config2.SetNewInvoiceFormat("1");
    std::vector<std::string> lines = {"~HEAD firm", "~ADDR", "~TO customer"};
    for (int i = 1; i <= 30; ++i) lines.push_back("# 1line " + std::to_string(i));  // 4..33
    lines.push_back("~NewPage");                                                    // 34
    lines.push_back("~HEAD firm");
    lines.push_back("~TO next customer");                                          // 36
    for (int i = 1; i <= 5; ++i) lines.push_back("# 1next " + std::to_string(i));  // 37..41
    fx.Write(1, lines);
    shared::CreatePageIndex(fx.env);
    // Page 1 after the first "~TO", page 2 28 counted steps on; the block from "~NewPage" to
    // its "~TO" line is one step, so the second document makes no third page.
    EXPECT_EQ(Index(fx, 1), (std::vector<std::int32_t>{LineStart(lines, 4), LineStart(lines, 32)}));
}

// ---------------------------------------------------------------------------------------------
// RepShow2

struct Viewer2 {
    ReportFixture fx;
    Driver d{fx.tc.rt};
    // Writes report 41 with font code 8 and n body lines "L1".."Ln", and its index.
    void Report(int n, bool viewerIndex = true) {
        fx.Write(41, ColumnReport(" 8100  2 6", n));
        fx.rep.FontCode = 8;
        if (viewerIndex)
            shared::CreatePageIndex(fx.env);
        else
            shared::CreateRepIndex(fx.env);
    }
    void Show(std::function<void(shared::RepShow2&)> play) {
        d.onModal<shared::RepShow2>("RepShow2", std::move(play));
        shared::RepShow2 f(fx.env);
        f.Show(forms::vbModal);
    }
};

std::vector<std::string> BodyRange(int from, int to) {
    std::vector<std::string> r;
    for (int i = from; i <= to; ++i) r.push_back("L" + std::to_string(i));
    return r;
}

TEST(RepShow2, HeaderOnceAndPagesOf22LinesOverTheIndexOf20) {
    Viewer2 v;
    v.Report(50);
    v.Show([&](shared::RepShow2& f) {
        auto t = Texts(f.Picture1);
        ASSERT_GE(t.size(), 4u);
        EXPECT_EQ(t[0], " Test Title");
        EXPECT_EQ(t[1], " Date of Printing: 15-08-2024");
        EXPECT_EQ(t[3], "Head2");
        EXPECT_EQ(Body2(f.Picture1), BodyRange(1, 22));
        EXPECT_EQ(v.fx.rep.PageLines, 22);
        v.d.click(f.Command2);  // Next
        EXPECT_EQ(Body2(f.Picture1), BodyRange(21, 42));
        EXPECT_EQ(v.fx.rep.PageNo, 2);
        v.d.click(f.Command2);
        EXPECT_EQ(Body2(f.Picture1), BodyRange(41, 50));
        v.d.click(f.Command2);  // no page 4: nothing moves
        EXPECT_EQ(v.fx.rep.PageNo, 3);
        v.d.click(f.Command3);  // Prev
        EXPECT_EQ(Body2(f.Picture1), BodyRange(21, 42));
        v.d.click(f.Command8);
    });
    EXPECT_FALSE(v.fx.tc.core.Files.isOpen(1));
    EXPECT_FALSE(v.fx.tc.core.Files.isOpen(2));
}

TEST(RepShow2, KeysPageThroughTheIndex) {
    Viewer2 v;
    v.Report(22 * 14 + 3, false);  // 15 pages of 22 lines
    v.Show([&](shared::RepShow2& f) {
        v.d.press(forms::vbKeyPageDown, forms::vbShiftMask);
        EXPECT_EQ(v.fx.rep.PageNo, 11);
        EXPECT_EQ(Body2(f.Picture1).front(), "L221");
        v.d.press(forms::vbKeyPageDown, forms::vbShiftMask);  // only 4 more pages
        EXPECT_EQ(v.fx.rep.PageNo, 15);
        v.d.press(forms::vbKeyPageUp, 2);  // Ctrl held: 10 back
        EXPECT_EQ(v.fx.rep.PageNo, 5);
        v.d.press(forms::vbKeyEnd);
        EXPECT_EQ(v.fx.rep.PageNo, 15);
        EXPECT_EQ(Body2(f.Picture1), BodyRange(309, 311));
        v.d.press(forms::vbKeyHome);
        EXPECT_EQ(v.fx.rep.PageNo, 1);
        v.d.press(forms::vbKeyPageDown);
        v.d.press(forms::vbKeyPageDown);
        EXPECT_EQ(v.fx.rep.PageNo, 3);
        v.d.press(forms::vbKeyPageUp);
        EXPECT_EQ(v.fx.rep.PageNo, 2);
        v.d.press(forms::vbKeyDown);
        v.d.press(forms::vbKeyAdd);
        EXPECT_EQ(Body2(f.Picture1).front(), "L25");
        v.d.press(forms::vbKeySubtract);
        v.d.press(forms::vbKeyUp);
        v.d.press(forms::vbKeyUp);  // above the top of page 2: page 1 from its 21st line
        EXPECT_EQ(v.fx.rep.PageNo, 1);
        EXPECT_EQ(Body2(f.Picture1).front(), "L21");
        v.d.press(forms::vbKeyEscape);
    });
}

TEST(RepShow2, DownRunsIntoTheNextPageAndKeepsGrowingOnTheLast) {
    Viewer2 v;
    v.Report(30, false);  // pages of 22: two pages
    v.Show([&](shared::RepShow2& f) {
        for (int i = 0; i < 21; ++i) v.d.click(f.Command4);
        EXPECT_EQ(v.fx.rep.PageNo, 1);
        EXPECT_EQ(Body2(f.Picture1).front(), "L22");
        v.d.click(f.Command4);  // the 22nd: page 2 from its first line
        EXPECT_EQ(v.fx.rep.PageNo, 2);
        EXPECT_EQ(v.fx.rep.ItemNo, 0);
        for (int i = 0; i < 30; ++i) v.d.click(f.Command4);
        EXPECT_EQ(v.fx.rep.PageNo, 2);
        EXPECT_EQ(v.fx.rep.ItemNo, 30);
        EXPECT_TRUE(Body2(f.Picture1).empty());
        v.d.click(f.Command1);  // Page 1
        EXPECT_EQ(Body2(f.Picture1).front(), "L1");
        v.d.click(f.Command5);  // Up on the first line of page 1 stays there
        EXPECT_EQ(v.fx.rep.ItemNo, 0);
        v.d.click(f.Command8);
    });
}

// A body line of the layout (2, 4), (7, 10): each value right-justified in its column.
std::string Row(const std::string& code, const std::string& amount) {
    return " " + shared::PadLeft(code, 4) + " " + shared::PadLeft(amount, 10);
}
std::string RTrimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(RepShow2, ColumnsZerosPositionedAndBoldLines) {
    Viewer2 v;
    // 90 characters a line; columns (2, 4) and (7, 10).
    const std::vector<std::string> lines = {" 8 90  2 4  710",
                                            " Title",
                                            "# 3Positioned heading",
                                            Row("Cd", "Amount"),
                                            Row("A1", "12.50"),
                                            Row("B2", "0.00"),
                                            Row("C3", "0"),
                                            "^b" + Row("D4", "1.00"),
                                            "# 5Continued next page ..."};
    v.fx.Write(41, lines);
    v.fx.rep.FontCode = 8;
    shared::CreateRepIndex(v.fx.env);
    for (const std::string zeros : {"", "1"}) {
        SCOPED_TRACE(zeros);
        v.fx.rep.ShowZeros = zeros;
        v.Show([&](shared::RepShow2& f) {
            const double cw = (9195 - 90) / 90;  // the form's inner width over 90 characters
            std::vector<std::string> grid;
            for (auto l : f.Picture1.surface().Lines()) {
                // The blank that ends each screen line stands where the proportional text ends.
                std::erase_if(l.pieces, [](const print::Op* p) { return p->text == " "; });
                grid.push_back(RTrimmed(l.OnGrid(cw)));
            }
            // A value ends at character start + width: one grid place right of its source.
            ASSERT_EQ(grid.size(), 9u);
            EXPECT_EQ(grid[2], "   Positioned heading");
            EXPECT_EQ(grid[3], " " + Row("Cd", "Amount"));  // heading 2 cut into the columns
            EXPECT_EQ(grid[4], " " + Row("A1", "12.50"));
            EXPECT_EQ(grid[5],
                      zeros.empty() ? RTrimmed(" " + Row("B2", "")) : " " + Row("B2", "0.00"));
            EXPECT_EQ(grid[6],
                      zeros.empty() ? RTrimmed(" " + Row("C3", "")) : " " + Row("C3", "0"));
            EXPECT_EQ(grid[7], " " + Row("D4", "1.00"));
            EXPECT_EQ(grid[8], "     Continued next page ...");
            // "^b" makes no font change of its own; the page is drawn at the font code's size.
            for (const auto& op : f.Picture1.surface().Ops())
                if (op.y > 900) {
                    EXPECT_FALSE(op.font.bold) << op.text;
                    EXPECT_EQ(op.font.size, 8);
                    EXPECT_EQ(op.font.name, "Arial");
                }
            v.d.click(f.Command8);
        });
    }
}

TEST(RepShow2, MissingReportIsWrittenEmptyAndShown) {
    Viewer2 v;
    v.fx.tc.core.ReportNo = 41;
    v.d.answer(forms::vbOK, "You must produce a report before it can be printed!!");
    v.Show([&](shared::RepShow2& f) {
        auto t = Texts(f.Picture1);
        ASSERT_EQ(t.size(), 1u);  // the date line; the title is empty
        EXPECT_EQ(t[0], " Date of Printing: 15-08-2024");
        v.d.click(f.Command2);  // the index holds no page
        EXPECT_EQ(v.fx.rep.PageNo, 1);
        v.d.press(forms::vbKeyEnd);
        EXPECT_EQ(v.fx.rep.PageNo, 1);
        v.d.click(f.Command8);
    });
    EXPECT_EQ(v.fx.tc.folder.get("report41AB.fil"), " 8 90\r\n\r\n\r\n\r\n");
    EXPECT_EQ(v.d.messages().size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// RepShow

struct Viewer1 {
    ReportFixture fx;
    Driver d{fx.tc.rt};
    void Show(std::function<void(shared::RepShow&)> play) {
        d.onModal<shared::RepShow>("RepShow", std::move(play));
        shared::RepShow f(fx.env);
        f.Show(forms::vbModal);
    }
};

TEST(RepShow, PlainReportUnderItsHeaderButtonsPageThrough) {
    Viewer1 v;
    std::vector<std::string> lines = {" 8", " Plain Title", " Heading 1", " Heading 2"};
    for (int i = 1; i <= 20 * 12 + 5; ++i) lines.push_back("P" + std::to_string(i));
    lines[5] = "^bP2";
    v.fx.Write(41, lines);
    v.fx.rep.FontCode = 8;
    shared::CreatePageIndex(v.fx.env);  // 13 pages of 20
    v.Show([&](shared::RepShow& f) {
        auto t = Texts(f.Picture1);
        ASSERT_EQ(t.size(), 24u);
        EXPECT_EQ(t[0], " Plain Title");
        EXPECT_EQ(t[2], " Heading 1");
        EXPECT_EQ(t[4], "P1");
        EXPECT_EQ(t[5], "P2");
        EXPECT_EQ(t[23], "P20");
        v.d.click(f.Command1);  // Next
        v.d.click(f.Command1);
        EXPECT_EQ(Texts(f.Picture1)[4], "P41");
        v.d.click(f.Command2);  // Prev
        EXPECT_EQ(Texts(f.Picture1)[4], "P21");
        v.d.click(f.Command7);  // >>: 10 pages
        EXPECT_EQ(v.fx.rep.PageNo, 12);
        v.d.click(f.Command7);  // only one more
        EXPECT_EQ(v.fx.rep.PageNo, 13);
        EXPECT_EQ(Texts(f.Picture1).size(), 4u + 5u);
        v.d.click(f.Command8);  // <<
        EXPECT_EQ(v.fx.rep.PageNo, 3);
        v.d.click(f.Command8);
        EXPECT_EQ(v.fx.rep.PageNo, 1);
        v.d.click(f.Command3);
    });
}

TEST(RepShow, TextInvoicesBoldCodesAndTheLineLimit) {
    Viewer1 v;
    std::vector<std::string> lines = {"~01", "~14BOLD LINE", "~66", "~02plain text", "~0510Pos"};
    for (int i = 1; i <= 60; ++i) lines.push_back("row " + std::to_string(i));
    v.fx.Write(1, lines);
    shared::CreatePageIndex(v.fx.env);
    v.Show([&](shared::RepShow& f) {
        const auto& s = f.Picture1.surface();
        auto ls = s.Lines();
        ASSERT_GE(ls.size(), 4u);
        EXPECT_EQ(ls[0].Text(), "BOLD LINE");
        EXPECT_TRUE(ls[0].pieces[0]->font.bold);
        EXPECT_EQ(ls[0].pieces[0]->font.name, "Courier New");
        EXPECT_DOUBLE_EQ(ls[0].pieces[0]->font.size, 7.8);
        // "~66" is an empty line between them.
        EXPECT_EQ(ls[1].Text(), "plain text");
        EXPECT_FALSE(ls[1].pieces[0]->font.bold);
        EXPECT_NEAR(ls[1].y - ls[0].y, 2 * s.Metrics().LineHeight(ls[0].pieces[0]->font), 0.5);
        EXPECT_EQ(ls[2].Text(), "10Pos");
        EXPECT_EQ(Texts(f.Picture1).back(), "row 24");  // 28 lines from the file's second
        for (int i = 0; i < 27; ++i) v.d.click(f.Command5);
        EXPECT_EQ(v.fx.rep.PageNo, 1);
        v.d.click(f.Command5);  // the 28th Down: the next page from its first line
        EXPECT_EQ(v.fx.rep.PageNo, 2);
        EXPECT_EQ(Texts(f.Picture1).front(), "row 25");
        v.d.click(f.Command6);  // Up at the top of page 2: page 1 from its 21st line
        EXPECT_EQ(v.fx.rep.PageNo, 1);
        EXPECT_EQ(Texts(f.Picture1).front(), "row 17");
        v.d.click(f.Command4);
        EXPECT_EQ(Texts(f.Picture1).front(), "BOLD LINE");
        v.d.click(f.Command3);
    });
}

TEST(RepShow, GraphicInvoiceSectionsAreNeitherShownNorCounted) {
    Viewer1 v;
    v.fx.config.Config2.SetNewInvoiceFormat("1");
    std::vector<std::string> lines = {"~HEAD", "~TO Customer"};
    lines.push_back("~SUMMARY");
    lines.push_back("~REMITTANCE");
    lines.push_back("~b# 9BALANCE OWING  ");
    lines.push_back("~x hidden but counted");
    lines.push_back("#10Product line");
    for (int i = 1; i <= 30; ++i) lines.push_back("g" + std::to_string(i));
    lines.push_back("~NewPage");
    lines.push_back("~HEAD");
    lines.push_back("~TO Next");
    lines.push_back("next doc");
    v.fx.Write(1, lines);
    shared::CreatePageIndex(v.fx.env);
    v.Show([&](shared::RepShow& f) {
        auto ls = f.Picture1.surface().Lines();
        ASSERT_GE(ls.size(), 3u);
        EXPECT_EQ(ls[0].Text(), "# 9BALANCE OWING  ");
        EXPECT_TRUE(ls[0].pieces[0]->font.bold);
        EXPECT_EQ(ls[1].Text(), "Product line");
        // 28 counted: the bold line, the hidden one, the product line and g1..g25.
        EXPECT_EQ(Texts(f.Picture1).back(), "g25");
        v.d.click(f.Command1);
        // The index counts the section lines, so page 2 begins at g24; "~NewPage" gives way to
        // the next document's "~TO" line, which is not shown.
        auto t = Texts(f.Picture1);
        EXPECT_EQ(t, (std::vector<std::string>{"g24", "g25", "g26", "g27", "g28", "g29", "g30",
                                               "next doc"}));
        v.d.click(f.Command3);
    });
}

TEST(RepShow, MissingReportClosesTheViewer) {
    Viewer1 v;
    v.fx.tc.core.ReportNo = 1;
    v.d.answer(forms::vbOK, "You must produce a report before it can be printed!!");
    shared::RepShow f(v.fx.env);
    f.Show(forms::vbModal);
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(v.fx.tc.folder.exists("report1AB.fil"));
    EXPECT_FALSE(v.fx.tc.core.Files.isOpen(1));
}

}  // namespace
