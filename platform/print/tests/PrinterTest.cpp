// The recording printer through a small drawing script (jobs, pages, page numbers, a killed
// job) and the installed-printers list with its current and default printer.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/print/Printer.h"

using print::Printer;
using print::Printers;
using print::RecordingPrinter;

namespace {

// A report of two jobs in the way the column engine prints: heading, lines, page breaks.
void Script(Printer& p) {
    p.SetFontName("Courier New");
    p.SetFontSize(9);
    p.SetFontBold(true);
    p.Print("  FIRM NAME");
    p.SetFontBold(false);
    p.Print(" Date of Printing: 01-02-2026   Page: " + std::to_string(p.Page()));
    // Two lines of 207 plus this gap put the first amount at y = 514.
    p.SetCurrentY(p.CurrentY() + 100);
    for (int i = 1; i <= 3; ++i) {
        // 20 * 108 = 2160 twips, column 20. Set again for each amount because the Print that ends
        // the line returns x to 0.
        p.SetCurrentX(20 * p.TextWidth("X"));
        p.PrintOnLine(std::to_string(i * 10) + ".00");
        // A second piece that touches the amount, so the line reads back as "10.00 " with no extra
        // blank between the pieces.
        p.Print(" ");
    }
    p.NewPage();
    p.Print("  FIRM NAME");
    p.Print(" Date of Printing: 01-02-2026   Page: " + std::to_string(p.Page()));
    p.EndDoc();
    // Drawing after EndDoc opens the second job, so the page number printed next is 1 again.
    p.Print("second job");
    p.Print("Page: " + std::to_string(p.Page()));
    p.EndDoc();
}

}  // namespace

TEST(RecordingPrinter, DrawingScriptPagesAndJobs) {
    RecordingPrinter p("Recorder");
    EXPECT_EQ(p.Page(), 1);
    EXPECT_FALSE(p.InJob());
    Script(p);
    EXPECT_FALSE(p.InJob());
    // Stops the test here if the count is wrong, since the checks below look into both jobs.
    ASSERT_EQ(p.JobsEnded(), 2);
    EXPECT_EQ(p.PagesOfJob(1), 2);
    EXPECT_EQ(p.PagesOfJob(2), 1);

    EXPECT_EQ(p.LineText(1, 1), "  FIRM NAME");
    EXPECT_EQ(p.LineText(1, 2), " Date of Printing: 01-02-2026   Page: 1");
    EXPECT_EQ(p.LineText(2, 2), " Date of Printing: 01-02-2026   Page: 2");
    EXPECT_EQ(p.LineText(1, 2, 2), "Page: 1");  // page numbers start again in each job
    // A page or line that does not exist reads as an empty text.
    EXPECT_EQ(p.LineText(3, 1), "");
    EXPECT_EQ(p.LineText(1, 9), "");

    // Line height 9 * 23 = 207; three lines of amounts after 2 lines and 100 twips.
    const auto lines = p.Lines(1);
    // Asserted because lines[2] and lines[4] are indexed below: two heading lines and three
    // amounts.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_DOUBLE_EQ(lines[2].y, 2 * 207 + 100);
    // The second amount stands one line below the first, at 514 + 207 = 721.
    EXPECT_EQ(p.TextAt(1, 2 * 207 + 100 + 207), "20.00 ");
    // Points times 20 twips times 0.6 em gives 108, the same width TextWidth("X") returned in the
    // script.
    const double cw = 9 * 20 * 0.6;
    EXPECT_EQ(lines[4].OnGrid(cw), std::string(20, ' ') + "30.00 ");
    EXPECT_DOUBLE_EQ(lines[4].pieces[0]->x, 20 * cw);
    // Each line ends with a line feed, the last one too.
    EXPECT_EQ(p.PageText(2), "  FIRM NAME\n Date of Printing: 01-02-2026   Page: 2\n");

    // A new page starts at the top left corner.
    const auto page2 = p.Lines(2);
    EXPECT_DOUBLE_EQ(page2[0].y, 0);
}

TEST(RecordingPrinter, NewPageOpensAJobOnPageTwoAndEndDocWithoutJobDoesNothing) {
    RecordingPrinter p("Recorder");
    EXPECT_TRUE(p.EndDoc());
    EXPECT_EQ(p.JobsEnded(), 0);
    p.NewPage();
    EXPECT_TRUE(p.InJob());
    EXPECT_EQ(p.Page(), 2);
    p.Print("x");
    p.EndDoc();
    EXPECT_EQ(p.Ops()[0].page, 2);
    // The count is the last page number reached, so page 1 counts although nothing was drawn on
    // it.
    EXPECT_EQ(p.PagesOfJob(1), 2);
}

TEST(RecordingPrinter, KillDocDropsTheJob) {
    RecordingPrinter p("Recorder");
    p.Print("kept");
    p.EndDoc();
    p.Print("dropped");
    // Spreads the killed job over two pages, so KillDoc has to drop operations from both.
    p.NewPage();
    p.Print("dropped too");
    p.KillDoc();
    EXPECT_FALSE(p.InJob());
    EXPECT_EQ(p.Page(), 1);
    p.Print("third");
    p.EndDoc();
    EXPECT_EQ(p.JobsEnded(), 2);
    ASSERT_EQ(p.Ops().size(), 2u);
    EXPECT_EQ(p.LineText(1, 1, 1), "kept");
    // The killed job uses up no number: the third job started is recorded as job 2.
    EXPECT_EQ(p.LineText(1, 1, 2), "third");
    EXPECT_TRUE(p.TakeErrors().empty());
}

TEST(RecordingPrinter, CopiesAndQuality) {
    RecordingPrinter p("Recorder", 11000, 15000);
    // No scale was set, so one unit is one twip and the constructor's sizes come back unchanged.
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 11000);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 15000);
    EXPECT_EQ(p.Copies(), 1);
    p.SetCopies(3);
    EXPECT_EQ(p.Copies(), 3);
    // Values below 1 are raised to 1.
    p.SetCopies(0);
    EXPECT_EQ(p.Copies(), 1);
    p.SetPrintQuality(-4);
    EXPECT_EQ(p.PrintQuality(), -4);
}

TEST(Printers, CurrentIsTheDefaultUntilOneIsMadeCurrent) {
    Printers list;
    EXPECT_EQ(list.DefaultIndex(), -1);
    // std::out_of_range derives from std::logic_error, so this check would accept either.
    EXPECT_THROW(list.Current(), std::logic_error);
    list.Add(std::make_unique<RecordingPrinter>("Laser"));
    list.Add(std::make_unique<RecordingPrinter>("Office"), true);
    list.Add(std::make_unique<RecordingPrinter>("pdfMachine PDFMACHINE"));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.DefaultIndex(), 1);
    EXPECT_EQ(list.Current().DeviceName(), "Office");
    list.SetCurrent(2);
    EXPECT_EQ(list.CurrentIndex(), 2);
    EXPECT_EQ(list.Current().DeviceName(), "pdfMachine PDFMACHINE");
    EXPECT_THROW(list.SetCurrent(3), std::out_of_range);
    EXPECT_THROW(list.At(-1), std::out_of_range);
    // The refused SetCurrent(3) left the earlier choice in force.
    EXPECT_EQ(list.CurrentIndex(), 2);

    // Two lists (two programs in one test) do not share a current printer.
    Printers other;
    other.Add(std::make_unique<RecordingPrinter>("Laser"));
    EXPECT_EQ(other.CurrentIndex(), 0);
}

TEST(Printers, FirstIsDefaultWhenNoneMarked) {
    Printers list;
    list.Add(std::make_unique<RecordingPrinter>("A"));
    list.Add(std::make_unique<RecordingPrinter>("B"));
    // Neither Add marked a default, so position 0 is used.
    EXPECT_EQ(list.Current().DeviceName(), "A");
}
