// The supervisor's customer search with its found list (report 87), its print dialog's printer
// choice, and its column engine's operations on a recording printer.
#include "ConfigFixture.h"
#include "keldra/config/ConfigInv.h"
#include "keldra/config/Configure.h"
#include "keldra/config/CustSrch.h"
#include "keldra/config/Printing.h"
#include "shared/records/tests/BadFiles.h"

using namespace forms;

namespace {
class SupervisorPrint : public ConfigFixture {
  protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        table("customer",
              {customer("0020", "Zed Dairy", "9 Low St", "", "ZED D", "Zoe", "0010"),
               customer("0010", "Abel Store", "1 Hill Rd", "5551234", "ABEL P", "Pat", ""),
               customer("0030", "Cole Cafe", "2 Hill Rd", "", "", "", "")});
        st.Config.Config1.SetFirmName("FRESH MILK");
        printers(3);
    }
    // The ops of a printer whose text contains the given text.
    static const print::Op* find(const print::RecordingPrinter& p, const std::string& text,
                                 int page = 1) {
        for (const print::Op& op : p.Ops())
            if (op.kind == print::Op::Kind::Text && op.page == page &&
                op.text.find(text) != std::string::npos)
                return &op;
        return nullptr;
    }
    // Prints the report file of ReportNo through the supervisor's print dialog.
    void printThroughDialog() {
        keldra::Printing f(st);
        d.onModal<keldra::Printing>("Printing", [&](keldra::Printing& p) { d.click(p.Command1); });
        st.Rep.ColReport = 1;
        f.Show(vbModal);
        st.Rep.ColReport = 0;
    }
};
}  // namespace

TEST_F(SupervisorPrint, FoundListLine) {
    namespace c = shared::schema::customer;
    const std::string r =
        customer("0010", "Abel Store", "1 Hill Rd", "5551234", "ABEL P", "Pat", "0099");
    EXPECT_EQ(keldra::CustSrchLine(r, false, false, false),
              "0010 Abel Store  1 Hill Rd    5551234    ");
    EXPECT_EQ(keldra::CustSrchLine(r, true, true, true),
              "0010 Abel Store  1 Hill Rd    5551234      " + shared::PadRight("ABEL P", 17) +
                  "  " + shared::PadRight("Pat", 20) + "  0099");
}

TEST_F(SupervisorPrint, Report87FromTheSearchOfPageOne) {
    st.Config.Config3.SetPrinterDialog("1");
    shared::ConfigRecords r;
    r.Config3.SetPrinterDialog("1");
    r.Config1.SetReportPrinter("1");
    r.Config1.SetFirmName("FRESH MILK");
    toDisk(r);
    keldra::Configure page(st);
    d.onModal<keldra::Configure>("Configure", [&](keldra::Configure&) {
        d.onModal<keldra::CustSrch>("CustSrch", [&](keldra::CustSrch& s) {
            EXPECT_EQ(s.List1.ListCount(), 3);  // the list page 1 loaded
            EXPECT_EQ(s.List1.List(0).substr(0, 15), "0010 Abel Store");
            EXPECT_EQ(s.Check1.Value(), vbChecked);
            d.type(s.Text1, "hill rd");
            d.press(vbKeyReturn);
            d.click(s.Command2);
            ASSERT_EQ(s.List2.ListCount(), 2);
            EXPECT_TRUE(s.List2.Visible());
            // Printed on the printer chosen in the system dialog, with its copies.
            d.answerPrinter("Printer 2", 2);
            d.onModal<keldra::Printing>("Printing", [&](keldra::Printing& p) {
                EXPECT_EQ(st.Rep.ColReport, 1);
                d.click(p.Command1);
            });
            d.click(s.Command3);
            EXPECT_EQ(st.Rep.ColReport, 0);
            d.press(vbKeyEscape);
        });
        d.press(vbKeyF1);
        EXPECT_NE(st.core().DbHandle[1], nullptr);  // the page's table stays open
        d.press(vbKeyEscape);
    });
    page.Show(vbModal);

    const std::string file = getData("report87.fil");
    const std::string line1 = keldra::CustSrchLine(
        customer("0010", "Abel Store", "1 Hill Rd", "5551234", "ABEL P", "Pat", ""), true, true,
        true);
    EXPECT_EQ(file.substr(0, file.find("# 1")),
              " 8123  269\r\n Search Results\r\n  \r\n Records found containing .. hill rd\r\n");
    EXPECT_NE(file.find("# 1" + line1 + "\r\n"), std::string::npos);
    EXPECT_EQ(printer(0).JobsEnded(), 0);
    EXPECT_EQ(printer(1).JobsEnded(), 0);
    ASSERT_EQ(printer(2).JobsEnded(), 2);
    EXPECT_NE(find(printer(2), "Search Results"), nullptr);
    EXPECT_NE(find(printer(2), "Abel Store"), nullptr);
    EXPECT_NE(find(printer(2), "Cole Cafe"), nullptr);
    EXPECT_EQ(find(printer(2), "Zed Dairy"), nullptr);
}

TEST_F(SupervisorPrint, SearchOpensItsOwnTableWithoutAPage) {
    keldra::ConfigInv page(st);
    d.onModal<keldra::ConfigInv>("ConfigInv", [&](keldra::ConfigInv&) {
        d.onModal<keldra::CustSrch>("CustSrch", [&](keldra::CustSrch& s) {
            EXPECT_EQ(s.List1.ListCount(), 0);
            // Printed before any search: the header lines alone.
            d.onModal<keldra::Printing>("Printing",
                                        [&](keldra::Printing& p) { d.click(p.Command1); });
            d.click(s.Command3);
            EXPECT_EQ(getData("report87.fil"),
                      " 8123  269\r\n Search Results\r\n  \r\n Records found containing .. \r\n");
            d.click(s.Command2);  // an empty search lists every customer
            EXPECT_EQ(s.List2.ListCount(), 3);
            d.select(s.List2, 1);  // a pick closes the window
            EXPECT_FALSE(s.Loaded());
        });
        d.press(vbKeyF1);
        EXPECT_EQ(st.core().DbHandle[1], nullptr);
        d.press(vbKeyEscape);
    });
    page.Show(vbModal);
    // Without the system dialog, the report printer of the record.
    EXPECT_EQ(printer(0).JobsEnded(), 1);
}

TEST_F(SupervisorPrint, PrinterChoice) {
    st.Printers = print::Printers{};
    printers(12);
    st.core().ReportNo = 87;
    putData("report87.fil", " 8123  269\r\n Title\r\n  \r\n  \r\n  body\r\n");
    // A whole position saved in this run, past the record's one character.
    st.Config.ReportPrinterPos = 11;
    printThroughDialog();
    EXPECT_EQ(printer(11).JobsEnded(), 1);
    EXPECT_EQ(printer(1).JobsEnded(), 0);
    // The system dialog cancelled: nothing printed, no cancel flag.
    st.Config.Config3.SetPrinterDialog("1");
    d.cancelPrinter();
    printThroughDialog();
    EXPECT_EQ(printer(11).JobsEnded(), 1);
    EXPECT_EQ(st.Rep.CancelFlag, 0);
    // A missing report file is said so.
    std::filesystem::remove(base_ / "data" / "report87.fil");
    d.answerPrinter("Printer 4");
    d.answer(vbOK, "You must produce a report before it can be printed!!");
    printThroughDialog();
    EXPECT_EQ(printer(4).JobsEnded(), 0);
    // A report that is no file to read (here a pipe) is named, nothing printed.
    const std::string fil = dataDir() + "report87.fil";
    const fixture::BadFile pipe = fixture::BadKinds()[0];
    fixture::Plant(fil, pipe);
    d.answerPrinter("Printer 4");
    d.answer(vbOK, "The file " + fil + " cannot be read (" + pipe.why + ").");
    printThroughDialog();
    EXPECT_EQ(printer(4).JobsEnded(), 0);
    EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
}

TEST_F(SupervisorPrint, EngineOperations) {
    st.core().ReportNo = 87;
    const std::string lines[] = {
        " 8123  269",
        " Test Title",
        "#05Heading One",
        "  Col",
        "          12.50",
        "          0.00",
        "          0",
        "^b        Bold",
        "#10Positioned",
        "`bi10 1000`Credits",
        " After",
        "`  08  500`    12.50`b 08 3000`Total",
        "`  08 2000`     7.5X",
        "~Marked",
        "NeNewPage2",
        "NeNewPage",
    };
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    putData("report87.fil", text);
    printThroughDialog();
    const print::RecordingPrinter& p = printer(0);
    ASSERT_EQ(p.JobsEnded(), 1);
    ASSERT_EQ(p.PagesOfJob(1), 2);
    const double cw = 11186 / 123;  // 90
    auto at = [&](const std::string& t, int page = 1) {
        const print::Op* op = find(p, t, page);
        EXPECT_NE(op, nullptr) << t;
        return op ? *op : print::Op{};
    };
    // Header: firm and title at 12 points bold, Arial; headings at size 9.
    const print::Op firm = at("  FRESH MILK");
    EXPECT_EQ(firm.font.size, 12);
    EXPECT_TRUE(firm.font.bold);
    EXPECT_EQ(firm.font.name, "Arial");
    EXPECT_EQ(at(" Test Title").font.size, 12);
    EXPECT_EQ(at("Heading One").x, 5 * cw);
    EXPECT_EQ(at("Heading One").font.size, 9);
    EXPECT_EQ(find(p, "Date of Printing"), nullptr);  // no date line, no page number
    // Columns right-aligned on the grid; zeros never printed.
    const print::Op amount = at("12.50");
    EXPECT_EQ(amount.x, (2 + 69 - 5) * cw);
    EXPECT_FALSE(amount.font.bold);
    for (const print::Op& op : p.Ops()) EXPECT_TRUE(op.text != "0" && op.text != "0.00") << op.text;
    EXPECT_TRUE(at("Bold").font.bold);
    EXPECT_EQ(at("Positioned").x, 10 * cw);
    // The grave-accent codes: style, size and place of their own, then back to the body's.
    const print::Op credits = at("Credits");
    EXPECT_EQ(credits.x, 1000);
    EXPECT_TRUE(credits.font.bold);
    EXPECT_TRUE(credits.font.italic);
    EXPECT_EQ(credits.font.size, 10);
    const print::Op after = at("After");
    EXPECT_EQ(after.font.size, 9);
    EXPECT_FALSE(after.font.bold);
    EXPECT_FALSE(after.font.italic);
    bool sawPiece = false;
    for (const print::Op& op : p.Ops())
        if (op.text == "12.50" && op.font.size == 8) {
            sawPiece = true;
            EXPECT_EQ(op.x, 500 + 4 * cw);  // right-aligned in its 9 places
        }
    EXPECT_TRUE(sawPiece);
    const print::Op total = at("Total");
    EXPECT_EQ(total.x, 3000);
    EXPECT_TRUE(total.font.bold);
    const print::Op last = at("7.5X");
    EXPECT_EQ(last.x, 2000 + 0.8 * 5 * cw);  // the last piece by 0.8 of the difference
    EXPECT_FALSE(last.font.bold);
    // The mark line: Wingdings character 35, then the text in Arial.
    const print::Op mark = at("#");
    EXPECT_EQ(mark.font.name, "Wingdings");
    EXPECT_EQ(at("Marked").font.name, "Arial");
    // "NeNewPage2" is text in the columns; the last "NeNewPage" gives a page of the header only.
    EXPECT_NE(find(p, "eNewPage2"), nullptr);
    EXPECT_NE(find(p, "  FRESH MILK", 2), nullptr);
    EXPECT_EQ(find(p, "Marked", 2), nullptr);
}
