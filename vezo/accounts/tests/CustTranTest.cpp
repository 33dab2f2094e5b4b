// Report 3 through the form: the checks and their order, the header of each type, the walk over
// all customers with its selection, separators and pages, the monthly From date, the PDF
// statements of the customers with an address, and the options kept in config2.dat record 21.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/print/Recording.h"
#include "shared/reports/Printing.h"
#include "vezo/accounts/CustTran.h"
#include "vezo/accounts/Forms.h"
#include "vezo/accounts/tests/TransFixture.h"

namespace {

using namespace transfix;

// The tests drive the form over the tables written in SetUp and judge it by the files and messages
// it leaves: Produce fills and runs the form, Lines reads the report back, and Codes reduces it to
// the customers listed. Within one test the folder stays, so a second run finds the first run's
// config2.dat and report.
class CustTranTest : public TransFolder {
  protected:
    void SetUp() override {
        TransFolder::SetUp();
        vezo::RegisterAccountsForms(s());
        // Makes 0009 a contra account: a run over all customers leaves it out unless Check1[1] is
        // ticked.
        s().ContraCodes[1] = "0009";
        std::string suspended = Cust("0006", "Shut Shop");
        // Index 351 is the record's 352nd character. Apart from this mark and its name, 0006 is
        // made like 0001, so the mark alone keeps it out of the weekly list.
        suspended[351] = '1';
        Table("customer",
              {Cust("0001", "Corner Store"), Cust("0002", "Hill Cafe"), Cust("0003", "Mill Kiosk"),
               Cust("0004", "Station Shop", "1", "1"), Cust("0005", "Town Hall", "2"), suspended,
               Cust("0009", "Contra Co", "9")});
        Table("invprod", {Line("0001", "20240902", "0001", {{1, 3}}),
                          Line("0002", "20240909", "0001", {{2, 1}})});
    }
    // Splits the report at each CRLF. Text after the last CRLF is dropped, so "a\r\nb\r\n" gives a
    // and b with no empty entry at the end, and an empty report gives no lines.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        const std::string text = Get("report3SM.fil");
        for (std::size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
            out.push_back(text.substr(p, e - p));
        return out;
    }
    // Opens the form, fills the period and the code, lets the test choose, produces and exits.
    void Produce(const std::string& code, const std::function<void(vezo::CustTran&)>& choose,
                 const std::string& from = "02-09-2024") {
        // The handler must be in place before OpenForm, which runs it while the form is up. The
        // callback comes after the code and dates are typed, so that it can override them, and
        // before Command1 produces the report. It is held by reference, which works because the
        // form closes before Produce returns.
        d.onModal<vezo::CustTran>("CustTran", [&](vezo::CustTran& f) {
            d.type(f.Text4, code);
            d.type(f.Text1[0], from);
            d.type(f.Text1[1], "29-09-2024");
            choose(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        // A failed ASSERT leaves only Produce, not the calling test, which then goes on to its own
        // checks.
        ASSERT_TRUE(s().OpenForm("CustTran"));
    }
    // A customer's title line starts with "# 5 " and the code, so "# 5 0001" gives "0001" from
    // index 4. The 0 in the pattern keeps out "# 5 As Weekly Invoices"; it also means that only
    // codes starting with 0 are seen. Page breaks are kept as "page" so that their place among the
    // customers can be checked.
    static std::vector<std::string> Codes(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("# 5 0", 0) == 0)
                out.push_back(l.substr(4, 4));
            else if (l == "NeNewPage")
                out.push_back("page");
        return out;
    }
};

TEST_F(CustTranTest, AllCustomersWeeklyWithTitlesSeparatorsAndPages) {
    Produce("0000", [&](vezo::CustTran& f) {
        d.click(f.Check2[5]);  // All Customers
        // Two customers to a page: with five listed, a break falls after 0002 and after 0004, and
        // none follows 0005.
        d.type(f.Text1[3], "2");
    });
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], " 9 82  210 1235 4711 5811 6911");
    EXPECT_EQ(lines[1], " Chronological Report 02-09-24 to 29-09-24. ");
    EXPECT_EQ(lines[2], "# 5 As Weekly Invoices");
    EXPECT_EQ(lines[3], " Date" + std::string(45, ' ') + "   DR       CR     BALANCE ");
    // The suspended customer and the contra account are left out.
    EXPECT_EQ(Codes(lines),
              (std::vector<std::string>{"0001", "0002", "page", "0003", "0004", "page", "0005"}));
    // One dashed line for each of the five customers, the last one included.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "# 2" + std::string(160, '-')), 5);
}

TEST_F(CustTranTest, SelectionByInvoicePeriodRoundAndSuspension) {
    struct Case {
        const char* name;
        std::function<void(vezo::CustTran&)> choose;
        std::vector<std::string> codes;
    };
    // 0004 is a weekly account that is also cash-daily, so it answers to both boxes. In the
    // fortnightly case 0006 stays out although suspended accounts are admitted, because its period
    // is not fortnightly: the box lifts the suspension but not the period. The last case admits
    // 0009 but not 0006, as the contra and suspended boxes work apart.
    const std::vector<Case> cases = {
        {"weekly box",
         [&](vezo::CustTran& f) { d.click(f.Check2[1]); },
         {"0001", "0002", "0003", "0004"}},
        {"daily box: cash-daily accounts",
         [&](vezo::CustTran& f) { d.click(f.Check2[0]); },
         {"0004"}},
        {"fortnightly, suspended included",
         [&](vezo::CustTran& f) {
             d.click(f.Check2[2]);
             d.click(f.Check1[4]);
         },
         {"0005"}},
        {"contra accounts included",
         [&](vezo::CustTran& f) {
             d.click(f.Check2[5]);
             d.click(f.Check1[1]);
             d.type(f.Text1[2], "1");
         },
         {"0001", "0002", "0003", "0004", "0005", "0009"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The form keeps its options from run to run, so without this the ticks of one case would
        // still be set in the next.
        std::filesystem::remove(dir() + "config2.dat");
        Produce("0000", c.choose);
        EXPECT_EQ(Codes(Lines()), c.codes);
    }
}

TEST_F(CustTranTest, ChecksShowTheLastFailingMessageOnly) {
    struct Case {
        const char* name;
        std::string code, from;
        std::function<void(vezo::CustTran&)> choose;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"blank From and unknown code", "7777", "", [](vezo::CustTran&) {}, "Customer Not Found!"},
        {"blank From", "0001", "", [](vezo::CustTran&) {}, "You must specify a Valid Date!"},
        {"contra box with Daily", "0000", "02-09-2024",
         [&](vezo::CustTran& f) {
             d.click(f.Check1[1]);
             d.click(f.Option5);
         },
         "Must be Weekly Type to include Contra Customer Account!"},
        {"a contra account alone with Monthly", "0009", "02-09-2024",
         [&](vezo::CustTran& f) { d.click(f.Option9); },
         "Must be Weekly Type to include Contra Customer Account!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker content shows that a refused run does not touch the report: had the file been
        // opened for writing, "kept" would be gone.
        Put("report3SM.fil", "kept\r\n");
        // Counted before the run so that exactly one new message can be demanded, even in the
        // first case, where two checks fail.
        const std::size_t before = d.messages().size();
        d.answer(forms::vbOK, c.message);
        Produce(
            c.code,
            [&](vezo::CustTran& f) {
                if (c.from.empty()) {
                    // Produce has already typed a valid From date, so the box is emptied here,
                    // just before Command1 is clicked.
                    f.Text1[0].setText("");
                }
                c.choose(f);
            },
            c.from.empty() ? "02-09-2024" : c.from);
        EXPECT_EQ(d.messages().size(), before + 1);
        EXPECT_EQ(Get("report3SM.fil"), "kept\r\n");
    }
}

TEST_F(CustTranTest, MonthlyRunStartsOnTheFirstOfTheMonth) {
    std::string shown;
    // Produce is not used here because the From box has to be read after Command1 and before
    // Command3 closes the form.
    d.onModal<vezo::CustTran>("CustTran", [&](vezo::CustTran& f) {
        d.type(f.Text4, "0001");
        d.type(f.Text1[0], "15-09-2024");
        d.type(f.Text1[1], "29-09-2024");
        d.click(f.Option9);
        d.click(f.Command1);
        shown = f.Text1[0].Text();
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("CustTran"));
    EXPECT_EQ(shown, "01-09-2024");
    const auto lines = Lines();
    EXPECT_EQ(lines[2], "# 5  As Monthly Invoices");
    // A single sales line dated on the To date. The first 6.00 ends in column 57, under DR, and
    // the second in column 79, as the balance; the 11 blanks between them are the empty CR column.
    EXPECT_EQ(lines.back(), " 29-09-2024 Sales  " + std::string(27, ' ') + "       6.00" +
                                std::string(11, ' ') + "       6.00");
}

TEST_F(CustTranTest, ReconciliationHeaderAndContraBoxGivesTheChronologicalReport) {
    Produce("0001", [&](vezo::CustTran& f) { d.click(f.Option2); });
    auto lines = Lines();
    EXPECT_EQ(lines[0], " 9 80  210 1232 4410 5611 6711");
    EXPECT_EQ(lines[1], " Reconciliation Report 02-09-24 to 29-09-24. ");
    EXPECT_EQ(lines[2], "#7  Invoice / Statements" + std::string(60, ' ') + "Payments");
    EXPECT_EQ(lines[3],
              " Date      Amount" + std::string(26, ' ') + "Date rec'd     Amount   Balance");
    EXPECT_EQ(lines[5].substr(0, 13), std::string(12, ' ') + " ");
    // Option2 is chosen again, yet the contra box wins and the title changes to the chronological
    // one. The report was written anew, so the lines are read again.
    Produce("0001", [&](vezo::CustTran& f) {
        d.click(f.Option2);
        d.click(f.Check1[1]);
    });
    lines = Lines();
    EXPECT_EQ(lines[1], " Chronological Report 02-09-24 to 29-09-24. ");
}

TEST_F(CustTranTest, PdfStatementsOnlyForCustomersWithAnAddress) {
    const auto det = [](const std::string& code, const std::string& mail) {
        return Rec(shared::schema::custdet::kWidth, {{2, code}, {6, mail}});
    };
    Table("custdet", {det("0001", "shop@corner.com.au"), det("0002", "a@b.c")});
    Produce("0000", [&](vezo::CustTran& f) {
        EXPECT_TRUE(f.Check1[5].Visible());
        d.click(f.Check2[1]);
        d.click(f.Check1[2]);
        d.click(f.Check1[5]);
    });
    const auto lines = Lines();
    // Exact counts, so that a document started for a customer without an address would fail the
    // test.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "PDFinstructions"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "EndDoc"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "#_ email shop@corner.com.au _#"), 1);
    // Statements carry no dashed separators, and the title line is blank.
    for (const auto& l : lines) EXPECT_NE(l.substr(0, 3), "# 2");
    EXPECT_EQ(lines[1], "");
    // One customer without an address: the message, and the report file left as it was.
    Put("report3SM.fil", "kept\r\n");
    d.answer(forms::vbOK, "No valid email address!!");
    Produce("0002", [&](vezo::CustTran& f) {
        EXPECT_EQ(f.Check1[2].Value(), forms::vbChecked);  // kept from the last run
        // Check1[2] must not be clicked again, since it is still ticked and a click would clear
        // it. Check1[5] does need its click in this run too.
        d.click(f.Check1[5]);
    });
    EXPECT_EQ(Get("report3SM.fil"), "kept\r\n");
    EXPECT_EQ(d.messages().back().prompt, "No valid email address!!");
}

TEST_F(CustTranTest, OptionsKeptInRecord21) {
    std::filesystem::remove(dir() + "config2.dat");
    Produce("0001", [&](vezo::CustTran& f) {
        d.click(f.Check1[0]);
        d.click(f.Check1[6]);
        d.click(f.Check2[1]);
        d.type(f.Text1[2], "3");
        d.type(f.Text1[3], "2");
        d.type(f.Text1[4], "12");
    });
    const std::string file = Get("config2.dat");
    // Writing record 21 to a new file makes it 21 records of 128 bytes, 2688 in all, with the
    // first 20 in front.
    ASSERT_EQ(file.size(), 21u * 128u);
    std::string want(128, ' ');
    // Offsets count from 0. The ticks of Check1[0] and Check1[6] are the ones at offsets 0 and 6.
    want.replace(0, 11, "10000010000");
    want.replace(19, 10, "02-09-2024");
    want.replace(29, 10, "29-09-2024");
    // The number is right-aligned in two places, so 3 is stored as " 3" at offsets 39 and 40, and
    // the next field starts at 41.
    want.replace(39, 2, " 3");
    want.replace(41, 1, "2");
    want.replace(42, 2, "12");
    // The name was not typed: it comes from the customer record of code 0001.
    want.replace(44, 25, shared::PadRight("Corner Store", 25));
    want.replace(69, 4, "0001");
    want[74] = '1';
    EXPECT_EQ(file.substr(20 * 128), want);
    // Read back by the next opening.
    d.onModal<vezo::CustTran>("CustTran", [&](vezo::CustTran& f) {
        EXPECT_EQ(f.Check1[6].Value(), forms::vbChecked);
        // Nothing is typed in this opening, so the values can only come from the record.
        EXPECT_EQ(f.Text4.Text(), "0001");
        EXPECT_EQ(f.Text1[4].Text(), "12");
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("CustTran"));
}

TEST_F(CustTranTest, StatementPrintedWithoutThePageHeaderAndTheFirmLineBold) {
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    // This run only produces the statement. The second opening prints it without Command1, and
    // leaves Check1[2] alone because the tick has been kept.
    Produce("0001", [&](vezo::CustTran& f) {
        d.click(f.Check1[2]);
        d.click(f.Option4);
    });
    d.onModal<vezo::CustTran>("CustTran", [&](vezo::CustTran& f) {
        d.click(f.Option4);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("CustTran"));
    // The reference cast throws if the first printer is not the recording one, so the test cannot
    // go on with a wrong printer.
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    const auto lines = printer.Lines(1);
    // The letterhead comes first (after the statement's blank heading), in bold.
    const auto firm = std::find_if(lines.begin(), lines.end(), [](const print::TextLine& l) {
        return shared::Trim(l.Text()) != "";
    });
    ASSERT_NE(firm, lines.end());
    EXPECT_EQ(shared::RTrim(firm->Text()), "VEZO DAIRY SUPPLIES PTY");
    EXPECT_TRUE(firm->pieces[0]->font.bold);
    EXPECT_EQ(printer.PageText(1, 1).find("Printing"), std::string::npos) << printer.PageText(1, 1);
    // Shows that the statement's body did reach the page; otherwise an empty page would satisfy
    // the check that "Printing" is absent.
    EXPECT_NE(printer.PageText(1, 1).find("Amount Due"), std::string::npos);
}

}  // namespace
