// The auxiliary program's column engine on a recording printer (header, columns, line codes,
// page breaks, report 89), its print dialog's engine for each report number, and its previews
// on the viewer.
#include <cmath>
#include <memory>
#include <sstream>

#include "Fixture.h"
#include "pellmar/core/Previews.h"
#include "pellmar/core/Printing.h"
#include "platform/print/Printer.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

using namespace forms;

namespace {

// One line per text: "x,y size[b][i] font|text".
std::string Log(const print::RecordingPrinter& p, int page, int job = 1) {
    std::ostringstream out;
    for (const auto& op : p.Ops()) {
        if (op.kind != print::Op::Kind::Text || op.job != job || op.page != page) continue;
        out << std::lround(op.x) << "," << std::lround(op.y) << " " << op.font.size
            << (op.font.bold ? "b" : "") << (op.font.italic ? "i" : "") << " " << op.font.name
            << "|" << op.text << "\n";
    }
    return out.str();
}

const print::Op* Find(const print::RecordingPrinter& p, const std::string& text, int page = 1) {
    for (const auto& op : p.Ops())
        if (op.kind == print::Op::Kind::Text && op.page == page && op.text == text) return &op;
    return nullptr;
}

class PellmarPrint : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().cfg.Config1.SetFirmName("DAIRY FRESH");
    }
    // Report no of user AB: the lines joined by CR LF.
    void Write(int no, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        Put("report" + std::to_string(no) + "AB.fil", text);
        core().ReportNo = static_cast<std::int16_t>(no);
    }
    // A printer of its own, made current.
    print::RecordingPrinter& Printer(double w = 11000, double h = 16000) {
        auto p = std::make_unique<print::RecordingPrinter>("Test printer", w, h);
        auto& ref = *p;
        s().Printers.SetCurrent(s().Printers.Add(std::move(p)));
        return ref;
    }
    print::RecordingPrinter& At(int i) {
        return dynamic_cast<print::RecordingPrinter&>(s().Printers.At(i));
    }
    // The report through the program's print dialog, started at once.
    void PrintThroughDialog(bool colReport = true) {
        d.onModal<pellmar::Printing>("Printing",
                                     [&](pellmar::Printing& f) { d.click(f.Command1); });
        s().Rep.ColReport = colReport ? 1 : 0;
        pellmar::Printing dialog(s());
        dialog.Show(vbModal);
    }
};

// Layout code 8 (9 points), 40 characters a line on 11000 twips (a character 275 twips),
// columns (1, 10) and (12, 8).
const char* kLayout = " 8 40  110 12 8";

TEST_F(PellmarPrint, FirstPageHeaderAndLineCodes) {
    s().cfg.Config2.SetShowPrimaryTitle("1");
    s().cfg.Config2.SetPrimaryTitle("Primary");
    auto& p = Printer();
    Write(12, {kLayout, " Price List", "# 2Code and price", "Code      Price", "0001          0.00",
               "NeNewPage2", "^^^       3", "^b0002        1.25", "# 3Note", "Order       0",
               "~ Marked", "PDFinstructions", "EndDoc", "OnePerPage", "0003          2.00"});
    pellmar::PrintColReport(s());
    EXPECT_EQ(Log(p, 1),
              // The primary title first, then the firm and title: no empty line, no date line.
              "0,0 7 Arial|  Primary                                           \n"
              "0,161 12b Arial|  DAIRY FRESH                     \n"
              "0,437 12b Arial|  Price List\n"
              "550,813 9b Arial|Code and price\n"
              "275,1020 9b Arial|Code      \n"
              "4400,1020 9b Arial|rice\n"
              "4708,1020 9b Arial| \n"
              // Zeros blank in the body; the main program's codes are column text; a "^" other
              // than "^b" stays in the first column.
              "275,1357 9 Arial|0001      \n"
              "976,1357 9 Arial| \n"
              "275,1594 9 Arial|NeNewPage2\n"
              "1335,1594 9 Arial| \n"
              "275,1831 9 Arial|^^^       \n"
              "926,1831 9 Arial| \n"
              "275,2068 9b Arial|0002      \n"
              "4400,2068 9b Arial|1.25\n"
              "4785,2068 9b Arial| \n"
              "825,2275 9 Arial|Note\n"
              "275,2512 9 Arial|Order     \n"
              "945,2512 9 Arial| \n"
              // The mark in Wingdings, then Arial for the rest of the job.
              "0,2719 9 Wingdings|#\n"
              "162,2719 9 Arial| Marked\n"
              "275,2956 9 Arial|PDFinstruc\n"
              "4400,2956 9 Arial|ions\n"
              "4710,2956 9 Arial| \n"
              "1375,3193 9 Arial|EndDoc\n"
              "1975,3193 9 Arial| \n"
              "275,3430 9 Arial|OnePerPage\n"
              "1235,3430 9 Arial| \n"
              "275,3667 9 Arial|0003      \n"
              "4400,3667 9 Arial|2.00\n"
              "4750,3667 9 Arial| \n");
    EXPECT_EQ(p.JobsEnded(), 1);
    EXPECT_EQ(s().Rep.FontCode, 9);
    EXPECT_FALSE(core().Files.isOpen(1));
}

// Each line starts on the page while its position plus 300 twips is within the printable
// height; the next page repeats the header without the primary title; every "NeNewPage", the
// file's last line too, starts a page with the header.
TEST_F(PellmarPrint, PageBreakAtTheFootWithTheHeaderAgain) {
    s().cfg.Config2.SetShowPrimaryTitle("1");
    s().cfg.Config2.SetPrimaryTitle("Primary");
    s().cfg.Config2.SetReportFont("Courier New");
    auto& p = Printer(11000, 3000);
    std::vector<std::string> lines = {kLayout, " List", "# 2Heading", "Code"};
    for (int i = 1; i <= 12; ++i) lines.push_back(shared::PadLeft(std::to_string(i), 10));
    lines.push_back("NeNewPage");
    lines.push_back("Last");
    lines.push_back("NeNewPage");
    Write(12, lines);
    pellmar::PrintColReport(s());
    ASSERT_EQ(p.JobsEnded(), 1);
    EXPECT_EQ(p.PagesOfJob(1), 4);
    double lastY = 0;
    for (const auto& op : p.Ops())
        if (op.kind == print::Op::Kind::Text && op.page == 1) lastY = std::max(lastY, op.y);
    EXPECT_LE(lastY + 300, 3000);
    EXPECT_GT(lastY + 300 + 237, 3000);  // one more line would not have fitted
    const std::string page2 = Log(p, 2);
    EXPECT_EQ(page2.substr(0, page2.find('\n')),
              "0,0 12b Courier New|  DAIRY FRESH                     ");
    EXPECT_EQ(page2.find("Primary"), std::string::npos);
    EXPECT_NE(Find(p, "Heading", 2), nullptr);
    // The forced break: page 3 holds the header and "Last" only.
    EXPECT_NE(Find(p, "Last", 3), nullptr);
    EXPECT_NE(Find(p, "Heading", 3), nullptr);
    // The last line's break: page 4 holds the header alone.
    EXPECT_NE(Find(p, "Heading", 4), nullptr);
    EXPECT_EQ(Find(p, "Last", 4), nullptr);
}

// The stop mark is read at a page break: the job ends with the pages printed so far.
TEST_F(PellmarPrint, CancelFlagAtAPageBreakEndsTheJob) {
    auto& p = Printer(11000, 3000);
    std::vector<std::string> lines = {kLayout, " List", "# 2Heading", "Code"};
    for (int i = 1; i <= 40; ++i) lines.push_back(shared::PadLeft(std::to_string(i), 10));
    Write(12, lines);
    d.atDoEvents(1, [&] { s().CancelFlag = 1; });
    pellmar::PrintColReport(s());
    EXPECT_EQ(p.JobsEnded(), 1);
    EXPECT_EQ(p.PagesOfJob(1), 1);
    EXPECT_FALSE(core().Files.isOpen(1));
}

// Report 89: no header on any page, and the gap from ProdRec (whole twips) before every line
// that holds "TO :".
TEST_F(PellmarPrint, Report89HasNoHeaderAndAGapBeforeEachToLine) {
    auto& p = Printer();
    Write(89, {kLayout, " Alternate Invoices", "# 2Heading", "Code", "`b 11 1100`TO :",
               "#10A. BROWN", "NeNewPage", "#10Second", "`  12 1000`REMIT TO : ", "#10After"});
    s().ProdRec = "250.7";
    pellmar::PrintColReport(s());
    EXPECT_EQ(p.PagesOfJob(1), 2);
    EXPECT_EQ(Log(p, 1),
              "1100,250 11b Arial|TO :\n"
              "2750,503 9 Arial|A. BROWN\n");
    EXPECT_EQ(Log(p, 2),
              "2750,0 9 Arial|Second\n"
              "1000,457 12 Arial|REMIT TO : \n"
              "2750,733 9 Arial|After\n");
}

// Grave-accent codes: flags, size and place of one or two texts; a 9-character amount moved
// right in its places (the last by 0.8); a third grave accent printed; the font reset after.
TEST_F(PellmarPrint, InlineFontCodes) {
    auto& p = Printer();
    Write(12, {kLayout, " Codes", "", "", "`  10 1000`Payments`  10 6000`   123.45",
               "`bi12 1100`Bold`   9 5000`Rest`more", "`b 10 1000`    12.50`  10 6000`x", "0004"});
    pellmar::PrintColReport(s());
    const std::string log = Log(p, 1);
    const std::string body = log.substr(log.find("1000,"));
    EXPECT_EQ(body,
              "1000,1166 10 Arial|Payments\n"
              "6660,1166 10 Arial|123.45\n"
              "1100,1396 12bi Arial|Bold\n"
              "5000,1396 9i Arial|Rest`more\n"
              "2100,1603 10b Arial|12.50\n"
              "6000,1603 10 Arial|x\n"
              "1925,1863 9 Arial|0004\n"
              "2325,1863 9 Arial| \n");
}

TEST_F(PellmarPrint, MissingReportIsTold) {
    auto& p = Printer();
    core().ReportNo = 12;
    d.answer(vbOK, "You must produce a report before it can be printed!!");
    pellmar::PrintColReport(s());
    EXPECT_EQ(p.JobsEnded(), 0);
    EXPECT_EQ(d.messages().size(), 1u);
}

// The engine for each report number: 300 on the PDF printer, 1 and 101 in either invoice format
// (nothing printed without the invoices module's engines) and a plain report print nothing, a
// column report prints once per copy with the quality chosen.
TEST_F(PellmarPrint, TheDialogsEngineByReportNumber) {
    Write(300, {kLayout, " Invoices", "", ""});
    PrintThroughDialog(false);
    EXPECT_EQ(s().Printers.CurrentIndex(), 1);  // "PDFMACHINE", the second script printer
    EXPECT_EQ(At(0).JobsEnded() + At(1).JobsEnded(), 0);

    auto& p = Printer();
    for (const auto& [no, format] : {std::pair{1, "1"}, {1, "0"}, {101, "1"}, {101, ""}}) {
        s().cfg.Config2.SetNewInvoiceFormat(format);
        Write(no, {kLayout, " Statements", "", "", "0001"});
        PrintThroughDialog(true);
        EXPECT_EQ(s().Rep.ColReport, 0);
    }
    Write(12, {kLayout, " Plain", "", "", "0001"});
    PrintThroughDialog(false);
    EXPECT_EQ(p.JobsEnded(), 0);

    s().cfg.Config3.SetPrinterDialog("1");
    d.answerPrinter("Test printer", 2);
    d.onModal<pellmar::Printing>("Printing", [&](pellmar::Printing& f) {
        EXPECT_EQ(f.Combo1.ListCount(), 4);
        d.select(f.Combo1, 3);  // "High"
        d.click(f.Command1);
    });
    s().Rep.ColReport = 1;
    pellmar::Printing dialog(s());
    dialog.Show(vbModal);
    EXPECT_EQ(p.JobsEnded(), 2);
    EXPECT_EQ(p.PrintQuality(), -4);
    EXPECT_EQ(s().Rep.ColReport, 0);
}

// Without a PDF printer report 300 leaves the last printer tried current.
TEST_F(PellmarPrint, Report300WithoutPdfPrinterLeavesTheLast) {
    pellmar::State other(clock_, rt_);
    other.core.DataDir = dir();
    other.UserName = "AB";
    for (const char* name : {"First", "Second", "Third"})
        other.Printers.Add(std::make_unique<print::RecordingPrinter>(name),
                           other.Printers.Count() == 0);
    other.core.ReportNo = 300;
    Write(300, {kLayout, " Invoices", "", ""});
    d.onModal<pellmar::Printing>("Printing", [&](pellmar::Printing& f) { d.click(f.Command1); });
    pellmar::Printing dialog(other);
    dialog.Show(vbModal);
    EXPECT_EQ(other.Printers.CurrentIndex(), 2);
}

// A layout without a line width or with more than 20 columns cannot be printed: the dialog
// closes, nothing is printed. Twenty columns print.
TEST_F(PellmarPrint, ZeroLineWidthEndsTheRun) {
    std::string twenty = " 8100";
    for (int i = 0; i < 20; ++i) twenty += shared::PadLeft(std::to_string(1 + 5 * i), 3) + " 4";
    // Each case with the jobs printed so far.
    const std::vector<std::pair<std::string, int>> cases = {
        {" 8  0  110", 0}, {twenty + "101 4", 0}, {twenty, 1}, {twenty + "  0 4106 4", 2}};
    auto& p = At(0);  // the report printer the dialog chooses
    for (const auto& [layout, jobs] : cases) {
        Write(12, {layout, " Broken", "", "", "0001"});
        PrintThroughDialog(true);
        EXPECT_EQ(p.JobsEnded(), jobs) << layout;
        EXPECT_FALSE(core().Files.isOpen(1));
        EXPECT_EQ(s().Rep.ColReport, 0);
    }
}

// The texts of the viewer's page area, top to bottom.
std::vector<std::string> Texts(const forms::PictureBox& box) {
    std::vector<std::string> r;
    for (const auto& l : box.surface().Lines()) r.push_back(l.Text());
    return r;
}

// The viewer with the program's previews: the title and headings bold, "^" lines always in
// columns, font-code and mark lines as text, zeros blank; a damaged index says "Report Error!"
// and the viewer stays open.
TEST_F(PellmarPrint, PreviewsOfAColumnReport) {
    std::vector<std::string> lines = {" 9 40  110 12 8", " Preview", "# 2Heading",
                                      "Code      Price"};
    lines.insert(lines.end(),
                 {"^b# 3Positioned", "^x0001       0.00", "# 3Note",
                  "`  10 1000`Payments`  10 6000`   123.45", "~ Marked", "0002          1.25"});
    Write(12, lines);
    s().Rep.FontCode = 9;
    shared::ReportEnv env = s().MakeReportEnv();
    shared::CreateRepIndex(env);
    d.onModal<pellmar::RepShow2>("RepShow2", [&](pellmar::RepShow2& f) {
        EXPECT_EQ(s().Rep.PageLines, 20);
        const auto t = Texts(f.Picture1);
        ASSERT_EQ(t.size(), 10u);
        EXPECT_EQ(t[0], " Preview");  // the date on a line of its own
        EXPECT_EQ(t[1], " Date of Printing: 13-09-2024");
        EXPECT_EQ(t[4], "# 3Positio ed ");  // two characters off, the rest in columns
        EXPECT_EQ(t[5], "0001       ");     // the zero left blank
        EXPECT_EQ(t[6], "Note ");
        EXPECT_EQ(t[7], " Payments      123.45 ");
        EXPECT_EQ(t[8], "  Marked ");
        EXPECT_EQ(t[9], "0002       1.25 ");
        for (const auto& op : f.Picture1.surface().Ops())
            if (op.kind == print::Op::Kind::Text && op.text == "0002") {
                EXPECT_TRUE(op.font.bold);
                EXPECT_EQ(op.font.size, 9);
            }
        // A damaged index: the next page's record points nowhere.
        Put("report12AB.idx", fixture::Int32(1) + fixture::Int32(-5));
        core().Files.close(2);
        core().Files.open(2, dir() + "report12AB.idx", os::OpenFor::Random, 4);
        s().Rep.PageNo = 2;
        d.answer(vbOK, "Report Error!");
        f.ShowColPage();
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages().back().prompt, "Report Error!");
        EXPECT_TRUE(f.Loaded());
        d.click(f.Command8);
    });
    pellmar::ShowReport(s(), true);
}

// A report file of 1 byte: no header is drawn, and the page says "Report Error!" when it cannot
// be shown.
TEST_F(PellmarPrint, PreviewOfAOneByteFile) {
    Put("report12AB.fil", " ");
    Put("report12AB.idx", fixture::Int32(0));
    core().ReportNo = 12;
    s().Rep.RepHead = {};
    d.answer(vbOK, "Report Error!");
    d.onModal<pellmar::RepShow2>("RepShow2", [&](pellmar::RepShow2& f) {
        EXPECT_TRUE(Texts(f.Picture1).empty());
        d.click(f.Command8);
    });
    pellmar::ShowReport(s(), true);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages().back().prompt, "Report Error!");
}

}  // namespace
