// Drawing with Qt: the real metrics, replay onto an image, and a PDF whose text pdftotext reads
// back at the places it was printed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <filesystem>

#include "platform/os/testing/TempFolder.h"
#include "platform/print-qt/Paint.h"
#include "platform/print-qt/Printers.h"
#include "platform/print-qt/tests/Helpers.h"
#include "platform/print/Recording.h"

using testutil::TempDir;

TEST(QtMetrics, MappedFontsKeepTheWidthsOfTheOriginals) {
    const auto& m = printqt::QtMetrics();
    // Liberation Mono has Courier New's widths: 0.6 em a character.
    EXPECT_NEAR(m.Width({"Courier New", 10}, "ABCDEFGHIJ"), 1200, 2);
    // Liberation Sans has Arial's widths: digits 0.556 em, the point 0.278 em.
    EXPECT_NEAR(m.Width({"Arial", 10}, "12.50"), 200 * (4 * 0.556 + 0.278), 2);
    EXPECT_GT(m.Width({"Arial", 10, true}, "Mm"), m.Width({"Arial", 10}, "Mm"));
    EXPECT_NEAR(m.LineHeight({"Arial", 10}), 230, 10);
}

TEST(QtPaint, TextOfTheCodePage) {
    EXPECT_EQ(printqt::ToQString("Caf\xe9 \x80"
                                 "5"),
              QString::fromUtf8("Café €5"));
    EXPECT_EQ(printqt::Cp1252ToUtf8("\x93ok\x94"), "\xe2\x80\x9cok\xe2\x80\x9d");
}

TEST(QtPaint, ReplayAtScreenScale) {
    print::RecordingSurface s(1500, 1500);
    s.SetForeColor(0x000000FF);  // red
    s.Box(150, 150, 300, 300, true);
    s.SetForeColor(0x00FF0000);  // blue
    s.Box(750, 750, 1050, 900, true);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    printqt::Replay(p, s.Ops(), 1.0 / 15);
    p.end();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(60, 55), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 60), QColor(Qt::white));
}

// A picture is read only from a regular file: a pipe or a folder under its name is a picture
// that cannot be loaded (nothing waits), a link is not followed.
TEST(QtPaint, APictureIsLoadedOnlyFromARegularFile) {
    os::testing::TempFolder dir{"picture"};
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const std::string png = (dir.dir() / "logo.png").string();
    ASSERT_TRUE(red.save(QString::fromStdString(png), "PNG"));
    EXPECT_EQ(printqt::LoadPicture(png).pixelColor(1, 1), QColor(Qt::red));
    const std::string pipe = (dir.dir() / "pipe.jpg").string(),
                      folder = (dir.dir() / "folder.jpg").string(),
                      link = (dir.dir() / "link.png").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(png, link);
    ::alarm(60);  // a guard: an open that waits ends the test binary
    for (const std::string& p : {pipe, folder, link})
        EXPECT_TRUE(printqt::LoadPicture(p).isNull()) << p;
    ::alarm(0);
}

namespace {

struct Word {
    double xMin, yMin;
    std::string text;
};

// Words of page n (from 1) of pdftotext -bbox output, positions in points.
std::vector<Word> Words(const std::string& html, int page) {
    std::vector<Word> r;
    int at = 0;
    QRegularExpression pageRe("<page ");
    QRegularExpression wordRe(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
        "yMax=\"[0-9.]+\">([^<]*)</word>");
    const QString text = QString::fromStdString(html);
    const QStringList pages = text.split(pageRe);
    if (page < static_cast<int>(pages.size())) {
        auto it = wordRe.globalMatch(pages[page]);
        while (it.hasNext()) {
            const auto m = it.next();
            r.push_back(
                {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toStdString()});
        }
    }
    (void)at;
    return r;
}

const Word* Find(const std::vector<Word>& words, const std::string& text) {
    for (const auto& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

}  // namespace

TEST(PdfFilePrinter, TextReadsBackAtItsPlaces) {
    if (!testutil::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TempDir dir;
    printqt::PdfFilePrinter pdf("PDF file", dir.path());
    EXPECT_NEAR(pdf.ScaleWidth(), (595 - 36) * 20, 1);  // A4 less the margins
    pdf.SetFontName("Courier New");
    pdf.SetFontSize(10);
    pdf.SetFontBold(true);
    pdf.Print("  FIRM NAME");
    pdf.SetFontBold(false);
    const double cw = pdf.TextWidth("X");
    pdf.SetCurrentY(1000);
    pdf.SetCurrentX(2 * cw);
    pdf.PrintOnLine("Customer");
    pdf.SetCurrentX(40 * cw);
    pdf.PrintOnLine("12.50");
    pdf.Print(" ");
    pdf.NewPage();
    pdf.SetFontName("Arial");
    pdf.SetCurrentX(4896);
    pdf.SetCurrentY(1920);
    pdf.Print("TAX INVOICE");
    ASSERT_TRUE(pdf.EndDoc());
    ASSERT_FALSE(pdf.LastFile().empty());

    const std::string layout = testutil::PdfToText(pdf.LastFile(), "-layout");
    const auto ff = layout.find('\f');
    ASSERT_NE(ff, std::string::npos);
    const std::string page1 = layout.substr(0, ff);
    EXPECT_NE(page1.find("FIRM NAME"), std::string::npos);
    EXPECT_NE(page1.find("Customer"), std::string::npos);
    EXPECT_EQ(page1.find("TAX INVOICE"), std::string::npos);
    // Customer and the amount on one line, in that order, far apart.
    const auto line = page1.substr(page1.find("Customer"));
    const auto eol = line.find('\n');
    EXPECT_LT(line.find("12.50"), eol);
    EXPECT_NE(layout.substr(ff).find("TAX INVOICE"), std::string::npos);

    // Positions: 18 points of margin, 20 twips to the point; a word's box starts at or just
    // under the top of the text.
    const auto html = testutil::PdfToText(pdf.LastFile(), "-bbox");
    const auto w1 = Words(html, 1);
    const Word* customer = Find(w1, "Customer");
    const Word* amount = Find(w1, "12.50");
    ASSERT_TRUE(customer && amount);
    EXPECT_NEAR(customer->xMin, 18 + 2 * cw / 20, 1.0);
    EXPECT_NEAR(amount->xMin, 18 + 40 * cw / 20, 1.0);
    EXPECT_NEAR(customer->yMin, 18 + 1000 / 20.0, 3.0);
    const auto w2 = Words(html, 2);
    const Word* tax = Find(w2, "TAX");
    ASSERT_TRUE(tax);
    EXPECT_NEAR(tax->xMin, 18 + 4896 / 20.0, 1.0);
    EXPECT_NEAR(tax->yMin, 18 + 1920 / 20.0, 3.0);
}

TEST(PdfFilePrinter, KilledJobWritesNothingAndEachJobIsAFile) {
    TempDir dir;
    printqt::PdfFilePrinter pdf("PDF file", dir.path());
    pdf.Print("dropped");
    pdf.KillDoc();
    EXPECT_TRUE(testutil::Files(dir.path()).empty());
    EXPECT_EQ(pdf.TakeWritten().count, 0);
    pdf.Print("one");
    ASSERT_TRUE(pdf.EndDoc());
    pdf.Print("two");
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_EQ(testutil::Files(dir.path()).size(), 2u);
    // Each file is told: how many, and the last by its name.
    const print::Printer::Written written = pdf.TakeWritten();
    EXPECT_EQ(written.count, 2);
    EXPECT_EQ(written.last, pdf.LastFile());
    EXPECT_EQ(written.last.rfind(dir.path(), 0), 0u) << written.last;
    EXPECT_EQ(pdf.TakeWritten().count, 0);
}
