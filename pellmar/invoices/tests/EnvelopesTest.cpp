// The statement envelopes of report 101 at the envelope height (across a page end too) with
// their two layouts and the "Statement" heading, and the heading lines AltInvHead writes for
// an alternate invoice in each of its configuration cases.
#include <gtest/gtest.h>

#include <cmath>

#include "Screens.h"
#include "pellmar/invoices/InvoiceEngines.h"
#include "platform/os/FileNumbers.h"
#include "shared/text/TextHelpers.h"

namespace {

using Lines = std::vector<std::string>;

// An envelope: the heading, the address on the main layout (90 characters: 122 twips on 11000),
// then the summary on the second (70: 157 twips).
Lines Envelope(const std::string& name) {
    return {"^b# 40Statement",
            "^b# 10TO:",
            "          " + name,
            "@",
            "                    Balance              12.50",
            "~NewPage"};
}

Lines File(std::initializer_list<std::string> names) {
    Lines l = {"10 90 1040 6024", "10 70 2115 4110", "", ""};
    for (const auto& n : names)
        for (const auto& line : Envelope(n)) l.push_back(line);
    return l;
}

class Envelopes : public fixture::Engines {
  protected:
    void SetUp() override {
        Engines::SetUp();
        alt_ = std::make_unique<fixture::FakeAltInvoice>(rt_);
        alt_->height = "100";  // 5700 twips
        alt_->Load();
    }
    void TearDown() override {
        alt_.reset();
        Engines::TearDown();
    }
    // Page and top of the text.
    static std::pair<int, long> At(const print::RecordingPrinter& p, const std::string& text) {
        const print::Op* op = Find(p, text);
        return op ? std::pair{op->page, std::lround(op->y)} : std::pair{0, -1L};
    }
    std::unique_ptr<fixture::FakeAltInvoice> alt_;
};

TEST_F(Envelopes, EachEnvelopeAtTheFormHeightWithItsLayoutsAndHeading) {
    auto& p = Printer(11000, 16000);
    Write(101, File({"A. BROWN", "C. DAVIS"}));
    pellmar::PrintGraphInvoices(s());
    ASSERT_EQ(p.JobsEnded(), 1);
    // The heading bold at 12 points at 40 character widths; the address at 10 points until
    // the "@" line, which prints empty at the second layout's 11 points.
    const print::Op* heading = Find(p, "Statement");
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->font.bold);
    EXPECT_EQ(heading->font.size, 12);
    EXPECT_EQ(std::lround(heading->x), 40 * 122);
    const print::Op* name = Find(p, "A. BROWN");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->font.size, 10);
    EXPECT_FALSE(name->font.bold);
    EXPECT_EQ(std::lround(name->x), (10 + 40) * 122 - 8 * 122);  // right-aligned in its column
    const print::Op* amount = Find(p, "12.50");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->font.size, 11);
    EXPECT_EQ(std::lround(amount->x), (41 + 10 - 5) * 157);
    // A column value keeps its trailing blanks: "Balance" and 8 blanks end at the edge.
    EXPECT_EQ(std::lround(Find(p, "Balance")->x), (21 + 15 - 15) * 157);
    // The second envelope begins 5700 twips below the first, on the main layout again.
    EXPECT_EQ(At(p, "C. DAVIS").second - At(p, "A. BROWN").second, 5700);
    EXPECT_EQ(Find(p, "C. DAVIS")->font.size, 10);
    int headings = 0;
    long first = -1;
    for (const auto& op : p.Ops()) {
        if (op.text != "Statement") continue;
        if (headings++ == 0) {
            first = std::lround(op.y);
        } else {
            EXPECT_EQ(std::lround(op.y) - first, 5700);
        }
    }
    EXPECT_EQ(headings, 2);
    EXPECT_FALSE(core().Files.isOpen(1));
}

// Envelopes of 5700 twips on pages of 6000: the second runs past the first page's end, so the
// third begins at 5700 - (6000 - 5700) on the new page.
TEST_F(Envelopes, AfterAPageEndTheNextBeginsWhereTheStationeryRunsOn) {
    auto& p = Printer(11000, 6000);
    Write(101, File({"A. BROWN", "C. DAVIS", "E. EVANS"}));
    pellmar::PrintGraphInvoices(s());
    EXPECT_EQ(At(p, "A. BROWN").first, 1);
    EXPECT_EQ(At(p, "C. DAVIS").first, 2);  // fed onto page 2 at its top
    const print::Op* third = nullptr;
    for (const auto& op : p.Ops())
        if (op.text == "Statement") third = &op;
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->page, 2);
    EXPECT_EQ(std::lround(third->y), 5400);
}

TEST_F(Envelopes, TheLastLineIsNeverPrintedAndAHeightIsNeeded) {
    auto& p = Printer();
    Lines file = File({"A. BROWN"});
    file.back() = "Last words";
    Write(101, file);
    pellmar::PrintGraphInvoices(s());
    EXPECT_EQ(p.JobsEnded(), 1);
    EXPECT_EQ(Find(p, "Last words"), nullptr);
    EXPECT_NE(Find(p, "12.50"), nullptr);

    for (const char* height : {"", "abc", "0"}) {
        p.Clear();
        alt_->height = height;
        d.answer(forms::vbOK, "Type the height of the envelope in mm before printing!");
        pellmar::PrintGraphInvoices(s());
        EXPECT_TRUE(p.Ops().empty()) << height;
        EXPECT_FALSE(core().Files.isOpen(1));
    }
}

class AltHead : public fixture::Engines {
  protected:
    void SetUp() override {
        Engines::SetUp();
        auto& c1 = s().cfg.Config1;
        c1.SetFirmName("DAIRY FRESH");
        c1.SetFirmAcn("123 456 789");
        c1.SetFirmAddress1("1 MAIN ST");
        c1.SetFirmAddress2("TOWNSVILLE");
        c1.SetFirmPhone("07 1234 5678");
        c1.SetFirmFax("07 1234 5679");
        c1.SetFirmMobile("0400 123 456");
        s().cfg.Config2.SetFirmAbn("11 222 333 444");
        s().CustRec = fixture::Rec(
            444,
            {{2, "0007"}, {6, "A. BROWN"}, {148, "  PO BOX 1"}, {173, "TOWNSVILLE"}, {198, ""}});
        s().PeriodFrom = "20240901";
        s().PeriodTo = "20240930";
        s().Rep.PageNo = 2;
    }
    Lines Head() {
        const std::string path = dir() + "head.txt";
        core().Files.open(1, path, os::OpenFor::Output);
        pellmar::AltInvHead(s());
        core().Files.close(1);
        Lines out;
        std::string text = Get("head.txt"), line;
        for (std::size_t at = 0; (at = text.find("\r\n")) != std::string::npos;
             text.erase(0, at + 2))
            out.push_back(text.substr(0, at));
        return out;
    }
};

TEST_F(AltHead, TaxInvoiceWithTitlePhoneAndMobile) {
    s().cfg.Config2.SetGstMode("1");
    s().cfg.Config2.SetShowPrimaryTitle("1");
    s().cfg.Config2.SetPrimaryTitle("FRESH EVERY DAY");
    const std::string heading =
        " Date  Product" + std::string(18, ' ') + "    Price  Qty   Amount  ";
    EXPECT_EQ(
        Head(),
        (Lines{"`   7 1000`" + shared::PadRight("FRESH EVERY DAY", 50),
               "`bi14 4000`" + shared::PadRight("DAIRY FRESH", 32),
               "`  12 4000`A.B.N. 11 222 333 444",
               "`  12  100`1 MAIN ST`  12 7000`Tel 07 1234 5678, Fax:07 1234 5679",
               "`  12  100`TOWNSVILLE`  12 7000`Mobile:0400 123 456", "`b 14 4000`TAX INVOICE",
               "`  1010000`Page  2", "`b 11 1100`TO :" + shared::PadRight("A. BROWN", 25),
               "`  10 1600`PO BOX 1", "`  10 1600`TOWNSVILLE", "`  10 1600`", "",
               "`b 10  100`Invoice Date 30-09-2024`b 11 8000`INVOICE No 0007240930",
               "`b 10    1`------  Sales Detail for Period from  01-09-2024 to 30-09-2024." +
                   std::string(130, '-'),
               heading + heading, "`b  8    1`" + std::string(250, '-')}));
}

// Without GST the A.C.N. (or nothing) and "INVOICE / STATEMENT"; an address segment without
// its telephone or mobile is continued by what follows on the same line.
TEST_F(AltHead, AcnAndTheAddressSegmentsLeftOpen) {
    struct Case {
        const char* acn;
        const char* phone;
        const char* mobile;
        Lines lines;  // lines 2 to 5 (no primary title)
    };
    for (const Case& c : {
             Case{"",
                  "",
                  "0400 123 456",
                  {"`  12 4000`",
                   "`  12  100`1 MAIN ST`  12  100`TOWNSVILLE`  12 7000`Mobile:0400 123 456",
                   "`b 14 4000`INVOICE / STATEMENT"}},
             Case{"123 456 789",
                  "07 1234 5678",
                  "",
                  {"`  12 4000`A.C.N. 123 456 789",
                   "`  12  100`1 MAIN ST`  12 7000`Tel 07 1234 5678, Fax:07 1234 5679",
                   "`  12  100`TOWNSVILLE`b 14 4000`INVOICE / STATEMENT"}},
         }) {
        SCOPED_TRACE(c.acn);
        s().cfg.Config1.SetFirmAcn(c.acn);
        s().cfg.Config1.SetFirmPhone(c.phone);
        s().cfg.Config1.SetFirmMobile(c.mobile);
        const Lines head = Head();
        ASSERT_GE(head.size(), 5u);
        EXPECT_EQ(Lines(head.begin() + 1, head.begin() + 4), c.lines);
        EXPECT_EQ(head[4], "`  1010000`Page  2");
    }
}

}  // namespace
