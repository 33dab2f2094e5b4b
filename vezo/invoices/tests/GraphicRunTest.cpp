// A graphic invoice run through DoInvoice with the run's own head, body and foot: the document
// in report 1 from its header block to its page break, printed by the graphic engine on the
// recording printer (letterhead, BPAY box, address and body on their columns) and turned into
// the e-mail text.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/print/Recording.h"
#include "shared/reports/ReportEngines.h"
#include "vezo/invoices/Email.h"
#include "vezo/invoices/tests/GraphicRun.h"

namespace {

using Lines = std::vector<std::string>;

const print::Op* Text(const print::RecordingPrinter& p, const std::string& start) {
    for (const auto& op : p.Ops())
        if (op.kind == print::Op::Kind::Text && op.text.rfind(start, 0) == 0) return &op;
    return nullptr;
}

class GraphicRun : public invfix::GraphicRunFolder {};

TEST_F(GraphicRun, DocumentPrintedAndConverted) {
    const Lines rep = Month();
    ASSERT_GT(rep.size(), 30u);
    EXPECT_EQ(rep[5], "1201TAX INVOICE/ADJUSTMENT NOTE");
    EXPECT_EQ(rep[16], "0000421");
    EXPECT_EQ(rep[17], "~TO");
    EXPECT_NE(std::find(rep.begin(), rep.end(), "~BODY"), rep.end());
    EXPECT_NE(std::find(rep.begin(), rep.end(), "~SUMMARY"), rep.end());
    EXPECT_EQ(rep.back(), "~NewPage");
    const auto milk = std::find_if(
        rep.begin(), rep.end(), [](const std::string& l) { return l.rfind(" MILK 2L", 0) == 0; });
    ASSERT_NE(milk, rep.end());

    invfix::BpayBox box(core().Rt);
    box.Load();
    box.Check1[16].setValue(forms::vbChecked);
    shared::ReportEnv env = s().MakeReportEnv();
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    printer.Clear();
    shared::PrintGraphInvoices(env);
    EXPECT_EQ(printer.JobsEnded(), 1);
    EXPECT_EQ(printer.PagesOfJob(1), 1);
    bool bpayPicture = false;
    for (const auto& op : printer.Ops())
        if (op.kind == print::Op::Kind::Picture && op.text.find("bpay.jpg") != std::string::npos)
            bpayPicture = true;
    EXPECT_TRUE(bpayPicture);
    const print::Op* ref = Text(printer, "0000421");
    const print::Op* title = Text(printer, "TAX INVOICE/ADJUSTMENT NOTE");
    const print::Op* firm = Text(printer, "Vezo Dairy");
    const print::Op* name = Text(printer, "Corner Store");
    const print::Op* desc = Text(printer, "MILK 2L");
    const print::Op* value = Text(printer, "6.60");
    for (const print::Op* op : {ref, title, firm, name, desc, value}) ASSERT_NE(op, nullptr);
    // The title right of the firm's name on row 1; the letterhead under the BPAY box, the
    // address under the letterhead, the body under the address.
    EXPECT_EQ(title->y, firm->y);
    EXPECT_GT(title->x, firm->x);
    EXPECT_GT(firm->y, ref->y);
    EXPECT_GT(name->y, firm->y);
    EXPECT_GT(desc->y, name->y);
    EXPECT_EQ(value->y, desc->y);
    EXPECT_GT(value->x, desc->x + 3000);

    const vezo::EmailText text = vezo::ConvertGraphicReport(rep);
    ASSERT_FALSE(text.Lines.empty());
    EXPECT_EQ(text.Lines[0], std::string(33, ' ') + "Vezo Dairy" + std::string(22, ' ') +
                                 "TAX INVOICE/ADJUSTMENT NOTE");
    for (const std::string& l : text.Lines) EXPECT_EQ(l.find('~'), std::string::npos) << l;
}

}  // namespace
