// Drawing on a recording surface: positions after printing, the fixed metrics, a scale of
// one's own, persistent drawing and Cls.
#include <gtest/gtest.h>

#include "platform/print/FontMap.h"
#include "platform/print/Recording.h"

using print::Font;
using print::Op;
using print::RecordingSurface;

TEST(Surface, PrintMovesByLineHeightAndWidth) {
    RecordingSurface s(10000, 5000);
    s.SetFontName("Courier New");
    s.SetFontSize(10);
    s.PrintOnLine("ABC");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 360);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 0);
    s.Print("DE");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 230);
    ASSERT_EQ(s.Ops().size(), 2u);
    // The second piece starts where the first one ended, which is why LineText joins them without
    // a space.
    EXPECT_DOUBLE_EQ(s.Ops()[1].x, 360);
    EXPECT_EQ(s.LineText(1), "ABCDE");

    // A line end alone moves down without drawing; an empty text draws nothing.
    s.Print();
    s.PrintOnLine("");
    EXPECT_DOUBLE_EQ(s.CurrentY(), 460);
    EXPECT_EQ(s.Ops().size(), 2u);
}

TEST(Surface, TextWithLineEndsPrintsOneLinePerPart) {
    RecordingSurface s(10000, 5000);
    s.SetFontName("Courier New");
    s.SetCurrentX(500);
    s.SetCurrentY(1000);
    // The four parts fall at y 1000, 1230, 1460 and 1690. The empty third part records no
    // operation but still takes its line height, so "last" is the third operation and the position
    // ends at 1920.
    s.Print("#_ email a@b.com _#\r\n#_ emailsubject Hi _#\r\n\r\nlast");
    ASSERT_EQ(s.Ops().size(), 3u);
    EXPECT_DOUBLE_EQ(s.Ops()[0].x, 500);  // the first part where the position was
    EXPECT_DOUBLE_EQ(s.Ops()[1].x, 0);
    EXPECT_DOUBLE_EQ(s.Ops()[1].y, 1230);
    EXPECT_EQ(s.Ops()[2].text, "last");
    EXPECT_DOUBLE_EQ(s.Ops()[2].y, 1690);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 1920);
    // Height counts the lines, 3 * 230; width is that of the widest line, 4 * 120.
    EXPECT_DOUBLE_EQ(s.TextHeight("a\r\nb\r\nc"), 690);
    EXPECT_DOUBLE_EQ(s.TextWidth("ab\r\nabcd"), 480);
}

TEST(Surface, FixedMetricsTable) {
    print::FixedMetrics m;
    struct Case {
        Font font;
        const char* text;
        double width;
    };
    // Widths are in twips: the font size times 20, times the sum of the character factors. Courier
    // New at 10 points gives 200 * 0.6 = 120 per character, and "12.50" in Arial has four digits
    // of 0.556 and a point of 0.278. Bold adds a tenth in Arial only, and the second case shows
    // that letter case and a trailing space in the font name do not matter.
    const Case cases[] = {
        {{"Courier New", 10}, "ABC", 360},
        {{"courier new ", 10, true}, "ABC", 360},  // bold fixed pitch keeps its width
        {{"Liberation Mono", 8}, "12345", 480},
        {{"Arial", 10}, "12.50", 200 * (4 * 0.556 + 0.278)},
        {{"Arial", 10}, "Iii", 200 * (0.333 + 2 * 0.222)},
        {{"Arial", 10, true}, "Mm", 200 * 1.666 * 1.1},
        {{"Wingdings", 12}, "#", 240 * 0.9},
        {{"Arial", 10}, "", 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(m.Width(c.font, c.text), c.width, 1e-9) << c.font.name << " " << c.text;
    // The line height is 23 twips per point: 9 * 23 = 207.
    EXPECT_DOUBLE_EQ(m.LineHeight({"Arial", 9}), 207);
}

// Each operation must keep the font and colour that held when it was drawn, so later changes of
// bold and italic may not alter the first piece.
TEST(Surface, RecordsFontAndPositionInForce) {
    RecordingSurface s(10000, 5000);
    s.SetFontName("Arial");
    s.SetFontSize(12);
    s.SetFontBold(true);
    s.SetForeColor(0x00C0FFFF);
    s.SetCurrentX(100);
    s.PrintOnLine("Credits");
    s.SetFontBold(false);
    s.SetFontItalic(true);
    s.Print(" due");
    // The last two arguments are a width and a height; the operation stores the far corner
    // instead, 228 + 3000 and 100 + 1200.
    s.PaintPicture("logo.jpg", 228, 100, 3000, 1200);
    s.Box(10, 20, 30, 40, true);
    s.Line(0, 0, 500, 600);
    // A line leaves the position at its end point.
    EXPECT_DOUBLE_EQ(s.CurrentX(), 500);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 600);

    const auto& ops = s.Ops();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_TRUE(ops[0].font.bold);
    EXPECT_FALSE(ops[0].font.italic);
    EXPECT_EQ(ops[0].color, 0x00C0FFFFu);
    EXPECT_TRUE(ops[1].font.italic);
    EXPECT_DOUBLE_EQ(ops[1].x, ops[0].x2);
    EXPECT_EQ(ops[2].kind, Op::Kind::Picture);
    EXPECT_EQ(ops[2].text, "logo.jpg");
    EXPECT_DOUBLE_EQ(ops[2].x2, 3228);
    EXPECT_DOUBLE_EQ(ops[2].y2, 1300);
    EXPECT_EQ(ops[3].kind, Op::Kind::Box);
    EXPECT_TRUE(ops[3].filled);
    EXPECT_EQ(ops[4].kind, Op::Kind::Line);
    EXPECT_EQ(s.LineText(1), "Credits due");
}

TEST(Surface, ScaleOfItsOwnRecordsTwips) {
    RecordingSurface s(9000, 6000);
    // 6000 twips are now 100 units, so one vertical unit is 60 twips. The horizontal scale stays
    // in twips.
    s.SetScaleHeight(100);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 100);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 9000);
    s.SetFontSize(10);
    EXPECT_NEAR(s.TextHeight("x"), 230.0 / 60, 1e-9);
    s.SetCurrentY(16);
    s.Print("line");
    // Operations are recorded in twips whatever the scale: 16 * 60 = 960.
    EXPECT_DOUBLE_EQ(s.Ops()[0].y, 960);
    EXPECT_NEAR(s.CurrentY(), 16 + 230.0 / 60, 1e-9);
    // Going back to twips keeps the place on the surface and only converts its numbers: 960 + 230
    // = 1190.
    s.ResetScale();
    EXPECT_DOUBLE_EQ(s.CurrentY(), 1190);
}

// What is printed while AutoRedraw is on survives Cls; what is printed while it is off is removed.
// Cls also takes the position back to the top and raises the revision, so a change can be noticed
// even though drawing has disappeared.
TEST(Surface, ClsKeepsPersistentDrawing) {
    RecordingSurface s(9000, 6000);
    s.SetAutoRedraw(true);
    s.Print("Header");
    s.SetAutoRedraw(false);
    s.Print("Page 1 line");
    const auto rev = s.Revision();
    s.Cls();
    EXPECT_GT(s.Revision(), rev);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 0);
    ASSERT_EQ(s.Ops().size(), 1u);
    EXPECT_EQ(s.Ops()[0].text, "Header");
    s.Print("Page 2 line");
    // Drawn at the same place as the header: one line of two pieces.
    const auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pieces.size(), 2u);
}

TEST(Surface, LinesOnGrid) {
    RecordingSurface s(11000, 5000);
    s.SetFontName("Courier New");
    // With cells of 120 twips this is column 2, and the amount below starts at column 20.
    s.SetCurrentX(2 * 120);
    s.PrintOnLine("Name");
    s.SetCurrentX(20 * 120);
    s.PrintOnLine("12.50");
    s.Print(" ");
    const auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // "Name" fills columns 2 to 5, so 14 blanks lead up to column 20. Text() on the next line
    // shortens that gap to one space, and adds none before the final blank, which touches the
    // amount.
    EXPECT_EQ(lines[0].OnGrid(120), "  Name              12.50 ");
    EXPECT_EQ(lines[0].Text(), "Name 12.50 ");
}

// Names are compared without regard to letter case or outer spaces, and a name with no mapping,
// such as "Garamond", comes back unchanged.
TEST(FontMap, MapsToFontsOfTheSameWidths) {
    EXPECT_EQ(print::MappedFontName("Arial"), "Liberation Sans");
    EXPECT_EQ(print::MappedFontName("ARIAL "), "Liberation Sans");
    EXPECT_EQ(print::MappedFontName("Courier New"), "Liberation Mono");
    EXPECT_EQ(print::MappedFontName("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(print::MappedFontName("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(print::FontFamilies("Wingdings").front(), "Wingdings");
    EXPECT_EQ(print::MappedFontName("Garamond"), "Garamond");
    EXPECT_TRUE(print::IsWingdings(" wingdings"));
    EXPECT_EQ(print::WingdingsToUnicode(35), U'\u2701');
    // Zero is the answer for a character that has no mapping.
    EXPECT_EQ(print::WingdingsToUnicode(65), 0u);
}
