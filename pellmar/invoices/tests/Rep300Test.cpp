// The e-mailed-invoice engine on small report-300 files: a job per e-mail with its command page,
// the head-office group in one job, the pause between jobs on the state's clock, the body top,
// the BPAY shift, the letterhead flags and the ways a run ends.
#include <gtest/gtest.h>

#include "Screens.h"
#include "pellmar/core/Printing.h"
#include "pellmar/invoices/Forms.h"
#include "pellmar/invoices/InvoiceEngines.h"
#include "shared/text/TextHelpers.h"

namespace {

using Lines = std::vector<std::string>;

// One document: the six e-mail command lines, the five section layouts, the letterhead (title
// on row 5, a line not to print on row 7, the firm on row 8, the logo on row 1), the BPAY
// reference and the body.
Lines Doc(const std::string& name, const std::string& email = "") {
    Lines l = {"#_ email " + (email.empty() ? name + "@example.com" : email) + " _#",
               "#_ emailsubject Invoice " + name + " _#",
               "#_ emailAttachmentName " + name + " _#",
               "#_ emailbody Your invoice _#",
               "",
               "",
               " 9102 1640 6040",
               " 8 40  110 20 8",
               " 9 40  130",
               " 9100  2 9 1374",
               " 9100  3 9 12 9",
               "1005TAX INVOICE",
               "0007HIDDEN",
               "1008DAIRY FRESH",
               "1001LOGO",
               "0",
               "0",
               "0",
               "0",
               "0",
               "0",
               "0",
               "ref" + name,
               "~TO",
               "#10TO : " + name,
               "~BODY",
               "MILK                   3.00",
               "~SUMMARY",
               "          Total " + name};
    return l;
}

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class Rep300 : public fixture::Engines {
  protected:
    void SetUp() override {
        Engines::SetUp();
        screenForm_ = std::make_unique<fixture::FakePdfInvoice>(rt_, s());
        screenForm_->Load();
    }
    void TearDown() override {
        screenForm_.reset();
        Engines::TearDown();
    }
    // Every text of the job's command blocks.
    static std::string Commands(const print::RecordingPrinter& p, int job) {
        std::string t;
        for (const auto& op : p.Ops())
            if (op.job == job && op.commands) t += op.text + "|" + std::to_string(op.page) + "\n";
        return t;
    }
    std::unique_ptr<fixture::FakePdfInvoice> screenForm_;
    fixture::FakePdfInvoice& screen_() { return *screenForm_; }
};

TEST_F(Rep300, OneCustomerIsOneJobWithItsCommandPageFirst) {
    auto& p = Printer();
    Put("logo.jpg", "jpeg");
    Write(300, Join({Doc("BROWN"), {"~EndDoc"}}));
    pellmar::PrintRep300(s());
    ASSERT_EQ(p.JobsEnded(), 1);  // the file's last "~EndDoc" is not processed
    EXPECT_EQ(p.PagesOfJob(1), 2);
    EXPECT_EQ(Commands(p, 1),
              "#_ email BROWN@example.com _#|1\n#_ emailsubject Invoice BROWN _#|1\n"
              "#_ emailAttachmentName BROWN _#|1\n#_ emailbody Your invoice _#|1\n");
    EXPECT_EQ(p.PageText(2),
              "TAX INVOICE\nDAIRY FRESH\nTO : BROWN\nMILK       3.00 \nTotal BROWN \n");
    EXPECT_EQ(s().Rep.CurBpayRef, "refBROWN");
    EXPECT_EQ(screen_().bpayCalls, 1);
    // The body's sections: "~BODY" and "~SUMMARY" take the BO (9 points) and SU (10) layouts.
    EXPECT_EQ(Find(p, "MILK")->font.size, 9);
    EXPECT_EQ(Find(p, "Total BROWN")->font.size, 10);
    // The logo 1500 twips square at row 1 from the left; nothing of the "0" line.
    int logos = 0;
    for (const auto& op : p.Ops())
        if (op.kind == print::Op::Kind::Picture) {
            ++logos;
            EXPECT_EQ(op.page, 2);
            EXPECT_EQ(std::lround(op.x), 30 + 228);
            EXPECT_EQ(std::lround(op.y), 100);
            EXPECT_EQ(std::lround(op.x2 - op.x), 1500);
        }
    EXPECT_EQ(logos, 1);
    EXPECT_EQ(Find(p, "HIDDEN"), nullptr);
    EXPECT_EQ(Y(Find(p, "DAIRY FRESH")), 8 * 228 + 30);  // its own row, the flagged line aside
}

TEST_F(Rep300, AHeadOfficeGroupSharesOneJobAndTheNextCustomerStartsAnother) {
    auto& p = Printer();
    Write(300, Join({Doc("HEAD"),
                     {"~NewPage"},
                     Doc("BRANCH"),
                     {"~NewPage", "~EndHO"},
                     Doc("DAVIS"),
                     {"~EndDoc"}}));
    pellmar::PrintRep300(s());
    ASSERT_EQ(p.JobsEnded(), 2);
    EXPECT_EQ(p.PagesOfJob(1), 3);  // the command page, then the two invoices
    EXPECT_EQ(p.PagesOfJob(2), 2);
    // One command page per job: the branch's command lines are never printed.
    EXPECT_NE(Commands(p, 1).find("HEAD@example.com _#|1"), std::string::npos);
    EXPECT_EQ(Commands(p, 1).find("BRANCH"), std::string::npos);
    EXPECT_EQ(p.PageText(2, 1).find("BRANCH"), std::string::npos);
    EXPECT_NE(p.PageText(3, 1).find("TO : BRANCH"), std::string::npos);
    EXPECT_NE(Commands(p, 2).find("DAVIS@example.com _#|1"), std::string::npos);
    EXPECT_NE(p.PageText(2, 2).find("TO : DAVIS"), std::string::npos);
    for (int job : {1, 2})
        for (int page = 2; page <= p.PagesOfJob(job); ++page)
            EXPECT_EQ(p.PageText(page, job).find("#_"), std::string::npos) << job << page;
}

// The pause typed on the screen is waited between two jobs only, on the state's clock.
TEST_F(Rep300, ThePauseIsWaitedBetweenJobsOnly) {
    struct Case {
        const char* pause;
        int docs;
        int waitedMs;
    };
    auto& p = Printer();
    for (const Case& c : {Case{"0", 3, 0}, Case{"", 3, 0}, Case{"2500", 3, 5000},
                          Case{"2500", 1, 0}, Case{"-5", 2, 0}, Case{"abc", 2, 0}}) {
        SCOPED_TRACE(std::string(c.pause) + " " + std::to_string(c.docs));
        p.Clear();
        clock_.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
        screen_().pause = c.pause;
        Lines file;
        for (int i = 0; i < c.docs; ++i)
            file = Join({file, Doc("C" + std::to_string(i)), {"~EndDoc"}});
        Write(300, file);
        pellmar::PrintRep300(s());
        EXPECT_EQ(p.JobsEnded(), c.docs);
        EXPECT_DOUBLE_EQ(clock_.now().secondsSinceMidnight(), 8 * 3600 + c.waitedMs / 1000.0);
    }
}

TEST_F(Rep300, BodyTopFrom1600AndTheBpayShift) {
    struct Case {
        const char* top;
        bool bpay;
        long toY, titleY, logoY;
    };
    auto& p = Printer();
    Put("logo.jpg", "jpeg");
    for (const Case& c :
         {Case{"1599", false, 2000, 1140, 100}, Case{"1600", false, 1600, 1140, 100},
          Case{"    ", false, 2000, 1140, 100},
          Case{"1600", true, 1600 + 1140, 1140 + 1140, 100 + 1140}}) {
        SCOPED_TRACE(std::string(c.top) + (c.bpay ? " bpay" : ""));
        p.Clear();
        s().cfg.Config3.SetInvoiceBodyTop(c.top);
        screen_().bpay = c.bpay;
        Write(300, Join({Doc("BROWN"), {"~EndDoc"}}));
        pellmar::PrintRep300(s());
        EXPECT_EQ(Y(Find(p, "TO : BROWN")), c.toY);
        EXPECT_EQ(Y(Find(p, "TAX INVOICE")), c.titleY);
        for (const auto& op : p.Ops()) {
            if (op.kind == print::Op::Kind::Picture) {
                EXPECT_EQ(std::lround(op.y), c.logoY);
            }
        }
    }
}

TEST_F(Rep300, TheRunEndsAtABlankHeaderAShortFileOrAStopRequest) {
    auto& p = Printer();
    // A blank line where the next header should begin: the second document is never started.
    Write(300, Join({Doc("BROWN"), {"~EndDoc", ""}, Doc("DAVIS"), {"~EndDoc"}}));
    pellmar::PrintRep300(s());
    EXPECT_EQ(p.JobsEnded(), 1);
    EXPECT_EQ(Find(p, "TO : DAVIS"), nullptr);

    // Shorter than one header block: nothing printed.
    p.Clear();
    Lines shortFile = Doc("BROWN");
    shortFile.resize(21);
    Write(300, shortFile);
    pellmar::PrintRep300(s());
    EXPECT_EQ(p.JobsEnded(), 0);
    EXPECT_TRUE(p.Ops().empty());

    // A stop request at the letterhead: the job ends with what was printed, the file closed.
    p.Clear();
    screen_().onHeading = [&] { s().CancelFlag = 1; };
    Write(300, Join({Doc("BROWN"), {"~EndDoc"}, Doc("DAVIS"), {"~EndDoc"}}));
    pellmar::PrintRep300(s());
    EXPECT_EQ(p.JobsEnded(), 1);
    EXPECT_EQ(Find(p, "TO : BROWN"), nullptr);
    EXPECT_NE(Find(p, "TAX INVOICE"), nullptr);
    EXPECT_FALSE(core().Files.isOpen(1));

    // No report file: said so, nothing printed.
    p.Clear();
    Remove("report300AB.fil");
    d.answer(forms::vbOK, "You must produce a report before it can be printed!!");
    pellmar::PrintRep300(s());
    EXPECT_TRUE(p.Ops().empty());
}

// The print dialog calls the module's engines once it has registered them: report 300 on the
// PDF printer, 101 in the graphic format only.
TEST_F(Rep300, ThePrintDialogCallsTheEngines) {
    pellmar::RegisterInvoicesForms(s());
    auto print = [&] {
        d.onModal<pellmar::Printing>("Printing",
                                     [&](pellmar::Printing& f) { d.click(f.Command1); });
        pellmar::Printing dialog(s());
        dialog.Show(forms::vbModal);
    };
    Write(300, Join({Doc("BROWN"), {"~EndDoc"}}));
    print();
    auto& pdf = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(1));
    EXPECT_EQ(pdf.DeviceName(), "PDFMACHINE");
    EXPECT_EQ(pdf.JobsEnded(), 1);

    fixture::FakeAltInvoice alt(rt_);
    alt.height = "100";
    alt.Load();
    auto jobs = [&] {
        int n = 0;
        for (int i = 0; i < s().Printers.Count(); ++i)
            n += dynamic_cast<print::RecordingPrinter&>(s().Printers.At(i)).JobsEnded();
        return n;
    };
    for (const auto& [format, more] : {std::pair{"0", 0}, {"1", 1}}) {
        const int before = jobs();
        s().cfg.Config2.SetNewInvoiceFormat(format);
        Write(101, {"10 90 1040 6024", "10 70 2115 4110", "", "", "^b# 40Statement", "~NewPage"});
        s().Rep.ColReport = 1;
        print();
        EXPECT_EQ(jobs() - before, more) << format;
    }
}

}  // namespace
