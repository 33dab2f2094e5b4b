// Drawing on a recording surface: positions after printing, metrics, scale and Cls.
#include <gtest/gtest.h>

#include "platform/print/Recording.h"

using print::Op;
using print::RecordingSurface;

TEST(Surface, PrintMovesByLineHeightAndWidth)
{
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
    EXPECT_DOUBLE_EQ(s.Ops()[1].x, 360);
    EXPECT_EQ(s.LineText(1), "ABCDE");
}
