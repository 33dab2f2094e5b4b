// The invoice form driven headlessly: its settings in config2.dat record 2 read and written
// byte for byte, a month's invoices produced by F2 from the date box, Produce during a run and
// Exit stopping the walk at the next customer.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/forms/Constants.h"
#include "platform/print/Recording.h"
#include "shared/records/FixedFiles.h"
#include "shared/reports/Printing.h"
#include "vezo/core/State.h"
#include "vezo/invoices/Forms.h"
#include "vezo/invoices/Invoice.h"
#include "vezo/invoices/tests/InvFixture.h"

namespace {

using invfix::Cust;
using shared::FieldAt;
using shared::PadRight;
using vezo::Invoice;
namespace ct = shared::schema::customer;

class InvoiceForm : public invfix::InvFolder {
  protected:
    void SetUp() override {
        invfix::InvFolder::SetUp();
        cfg.Config1.SetPrintNoActivity("1");
        cfg.Config1.SetPrintNoBalance("1");
        cfg.Config1.SetProductsPerPage("30");
        cfg.Config2.SetFixedUnitPrice("1");
        for (const char* t : {"comments", "prodgrp", "custdet"}) Table(t);
        Table("comments", {"  1" + PadRight("Thank you for your business", 96) + " "});
        Table("prodgrp", {fixture::Rec(31, {{2, "0100"}, {6, "MILK"}}),
                          fixture::Rec(31, {{2, "0200"}, {6, "BREAD"}})});
        Table("product",
              {fixture::Rec(85, {{2, "0001"}, {6, "0100"}, {10, "MILK 2L"}, {53, "0"}}),
               fixture::Rec(85, {{2, "0002"}, {6, "0200"}, {10, "WHITE LOAF"}, {53, "0"}})});
        Table("prdprice",
              {fixture::Rec(98, {{2, "0001"}, {6, "20240101"}, {14, " 0.00"}, {27, "  2.0000"}}),
               fixture::Rec(98, {{2, "0002"}, {6, "20240101"}, {14, " 0.00"}, {27, "  3.0000"}})});
        auto sale = [](const char* cust, const char* prod = "0001") {
            return fixture::Rec(
                68, {{2, cust}, {6, "20240809"}, {14, prod}, {18, "  2"}, {43, "1"}, {47, " 1"}});
        };
        Table("invprod", {sale("0031"), sale("0031", "0002"), sale("0032"), sale("0033")});
        // Beta Deli's own message stands before the one the run chooses.
        Table("cmessage", {fixture::Rec(104, {{2, "0032"}, {6, "DELIVER TO THE BACK"}})});
        Table("customer",
              {Cust("0031", "Alpha Cafe", {{ct::INVPERIOD, "4"}}),
               Cust("0032", "Beta Deli", {{ct::INVPERIOD, "4"}}),
               Cust("0033", "Gamma Shop", {{ct::INVPERIOD, "4"}}), Cust("0034", "Weekly Shop")});
        s().cfg = cfg;
        WriteConfig();
        vezo::RegisterInvoicesForms(s());
    }
    void Run(std::function<void(Invoice&)> play) {
        d.onModal<Invoice>("Invoice", std::move(play));
        ASSERT_TRUE(s().OpenForm("Invoice"));
    }
    std::string Settings() {
        const std::string all = Get("config2.dat");
        return all.size() >= 256 ? all.substr(128, 128) : "";
    }
    void Month(Invoice& f) {
        d.click(f.Option4);
        d.type(f.Text5, "0000");
        d.type(f.Text6, "9999");
        d.type(f.Idate, "31-08-2024");
    }
};

TEST_F(InvoiceForm, SettingsRecordReadAndWrittenByteForByte) {
    std::string rec = "0031" + PadRight("Alpha Cafe", 25) + PadRight("Gamma Shop", 25) + "0033" +
                      std::string(14, ' ') + "2 " + "12" + "2.50" + " " +
                      "10110010011001001100100110" + "   1" + std::string(17, ' ');
    ASSERT_EQ(rec.size(), 128u);
    const std::string first(128, 'x');
    Put("config2.dat", first + rec);
    Run([&](Invoice& f) {
        EXPECT_EQ(f.Text5.Text(), "0031");
        EXPECT_EQ(f.Text1.Text(), "Alpha Cafe");
        EXPECT_EQ(f.Text3.Text(), "Gamma Shop");
        EXPECT_EQ(f.Text6.Text(), "0033");
        EXPECT_EQ(f.FromRound.Text(), "2");
        EXPECT_EQ(f.Text2.Text(), "12");
        EXPECT_EQ(f.Text4.Text(), "2.50");
        EXPECT_EQ(f.Idate.Text(), "");
        EXPECT_EQ(f.Check1[0].Value(), forms::vbChecked);
        EXPECT_EQ(f.Check1[1].Value(), forms::vbUnchecked);
        EXPECT_EQ(f.Check1[23].Value(), forms::vbChecked);  // from FixedUnitPrice
        EXPECT_EQ(shared::Trim(f.Combo1.Text()), "Thank you for your business");
        EXPECT_EQ(f.Text8.Text(), "30");
        d.click(f.Command3);
    });
    EXPECT_EQ(Get("config2.dat").substr(0, 128), first);
    EXPECT_EQ(Settings(), rec);
}

// Without settings of the form's own (no config2.dat, record 1 alone, or record 2 a gap of NULs
// before another form's record 3) the boxes keep their design values and the run walks the
// rounds up to 99.
TEST_F(InvoiceForm, NoSettingsSavedKeepsTheDesignValues) {
    const std::string other(128, 'x');
    const std::string files[] = {"", other, other + std::string(128, '\0') + other};
    for (const std::string& file : files) {
        SCOPED_TRACE(file.size());
        if (file.empty())
            std::filesystem::remove(dir() + "config2.dat");
        else
            Put("config2.dat", file);
        Run([&](Invoice& f) {
            EXPECT_EQ(f.Text2.Text(), "99");
            EXPECT_EQ(f.Text4.Text(), "1.00");
            EXPECT_EQ(f.Check1[0].Value(), forms::vbChecked);
            Month(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_NE(Get("report1SM.fil").find("Gamma Shop"), std::string::npos);
        if (file.size() > 256) {
            EXPECT_EQ(Get("config2.dat").substr(256), file.substr(256));
        }
    }
}

// F2 from the date box checks the date as leaving it would, then the month's invoices of the
// monthly customers are written; Produce while the run goes on changes FixedUnitPrice alone.
TEST_F(InvoiceForm, MonthOfInvoicesByF2) {
    Run([&](Invoice& f) {
        Month(f);
        d.click(f.Check1[23]);  // cleared: the run takes the computed unit prices
        int visits = 0;
        f.OnEvents = [&] {
            if (++visits != 2) return;
            d.click(f.Check1[23]);
            d.click(f.Command1);
            EXPECT_EQ(s().cfg.Config2.FixedUnitPrice(), "1");
            d.click(f.Check1[23]);
            d.click(f.Command1);
        };
        d.press(forms::vbKeyF2);
        EXPECT_EQ(s().cfg.Config2.FixedUnitPrice(), "0");
        EXPECT_EQ(f.Idate.Text(), "31-08-2024");
        EXPECT_EQ(f.Run.PeriodKind, -1);
        d.click(f.Command3);
    });
    // The loaded FixedUnitPrice is put back on unload.
    EXPECT_EQ(s().cfg.Config2.FixedUnitPrice(), "1");
    const std::string report = Get("report1SM.fil");
    for (const char* name : {"Alpha Cafe", "Beta Deli", "Gamma Shop"})
        EXPECT_NE(report.find(name), std::string::npos) << name;
    EXPECT_EQ(report.find("Weekly Shop"), std::string::npos);
    EXPECT_NE(report.find(" MILK 2L"), std::string::npos);
    EXPECT_TRUE(Exists("report1SM.idx"));
}

// F2 while the run stands between two customers, with another code typed in the code box, is
// Produce alone: FixedUnitPrice follows its box, the box is not left; a code box left during the
// run loads its customer for the box only; every document keeps its own customer's head.
TEST_F(InvoiceForm, F2DuringARunChangesNothingButFixedUnitPrice) {
    Run([&](Invoice& f) {
        Month(f);
        int visits = 0;
        f.OnEvents = [&] {
            ++visits;
            if (visits == 3) {  // Gamma Shop read: leaving a code box loads another customer
                d.type(f.Text6, "31");
                d.focus(f.Text2);
                EXPECT_EQ(f.Text3.Text(), "Alpha Cafe");
            }
            if (visits != 2) return;  // Beta Deli read, its document not yet written
            ASSERT_EQ(FieldAt(s().CustRec, ct::CODE), "0032");
            d.click(f.Check1[23]);
            d.type(f.Text5, "33");
            d.press(forms::vbKeyF2);
            EXPECT_EQ(s().cfg.Config2.FixedUnitPrice(), "0");
            EXPECT_EQ(f.Text5.Text(), "33");
            EXPECT_EQ(f.Text1.Text(), "All customers");
            EXPECT_EQ(FieldAt(s().CustRec, ct::CODE), "0032");
        };
        d.press(forms::vbKeyF2);
        EXPECT_EQ(visits, 4);  // Weekly Shop looked at too
        d.click(f.Command3);
    });
    // Each document's addressee and account number, in walk order.
    std::vector<std::string> heads;
    std::istringstream in(Get("report1SM.fil"));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (const auto at = line.find(" TO :");
            at != std::string::npos && line.rfind("~11", 0) == 0)
            heads.push_back(shared::Trim(line.substr(at + 5)));
        if (line.rfind(" ACCOUNT NUMBER (", 0) == 0) heads.back() += " " + line.substr(21, 4);
    }
    EXPECT_EQ(heads,
              (std::vector<std::string>{"Alpha Cafe 0031", "Beta Deli 0032", "Gamma Shop 0033"}));
}

// Display with "Printer" chosen prints report 1 through the print dialog: a page for each
// customer, no print code printed, "Total Nett Sales" with the invoice's amount on its line, the
// amount ending where the balance's does.
TEST_F(InvoiceForm, MonthPrintedThroughThePrintDialog) {
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    Run([&](Invoice& f) {
        Month(f);
        d.click(f.Command1);
        d.click(f.Option5[1]);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    ASSERT_EQ(printer.PagesOfJob(1), 3);
    // Alpha Cafe 2 milk and 2 bread, the others 2 milk.
    const char* const nett[] = {"10.00", "4.00", "4.00"};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(printer.PageText(page));
        EXPECT_EQ(printer.PageText(page).find('~'), std::string::npos);
        const print::TextLine *sales = nullptr, *balance = nullptr;
        const auto lines = printer.Lines(page);
        for (const print::TextLine& l : lines) {
            if (l.Text().find("Total Nett Sales") != std::string::npos) sales = &l;
            if (l.Text().find("Balance at 31-08-2024") != std::string::npos) balance = &l;
        }
        ASSERT_NE(sales, nullptr);
        ASSERT_NE(balance, nullptr);
        const std::string text = sales->Text();
        EXPECT_EQ(shared::Trim(text.substr(text.find("Total Nett Sales") + 16)), nett[page - 1]);
        EXPECT_LT(sales->y, balance->y);
        EXPECT_DOUBLE_EQ(sales->pieces.back()->x2, balance->pieces.back()->x2);
    }
}

TEST_F(InvoiceForm, ExitStopsTheWalkAtTheNextCustomer) {
    Run([&](Invoice& f) {
        Month(f);
        f.OnEvents = [&] {
            if (f.ProcessMsg.Caption().rfind("  Beta Deli", 0) == 0) d.click(f.Command3);
        };
        d.click(f.Command1);
        EXPECT_EQ(s().Busy, 0);
        EXPECT_TRUE(f.Visible());
        f.OnEvents = nullptr;
        d.click(f.Command3);
    });
    const std::string report = Get("report1SM.fil");
    EXPECT_NE(report.find("Alpha Cafe"), std::string::npos);
    EXPECT_EQ(report.find("Beta Deli"), std::string::npos);
    EXPECT_TRUE(Exists("report1SM.idx"));
}

// The tables the document writers read are open in their slots and tag slots while the form is
// loaded, the order and docket numbers only when they are kept, and all are closed with it.
TEST_F(InvoiceForm, TheWritersTablesAreOpenWhileTheFormIs) {
    for (const char* t : {"ordernum", "docketno", "pbarcode", "contract"}) Table(t);
    struct Case {
        const char* name;
        std::size_t slot, tagSlot;
        bool optional;  // open only with the setting below on
    };
    const Case cases[] = {
        {"customer", 1, 4, false},   {"product", 2, 10, false},   {"prdprice", 3, 11, false},
        {"invprod", 4, 12, false},   {"cpayment", 6, 16, false},  {"credit", 8, 18, false},
        {"adjust", 9, 19, false},    {"prodgrp", 10, 29, false},  {"weekend", 12, 23, false},
        {"creditor", 13, 25, false}, {"cmessage", 15, 24, false}, {"custdet", 20, 20, false},
        {"pbarcode", 19, 30, true},  {"ordernum", 17, 27, true},  {"docketno", 18, 39, true},
    };
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        s().cfg.Config1.SetOrderNoLink(on ? "1" : "0");
        s().cfg.Config3.SetDocketNoEntry(on ? "1" : "0");
        s().cfg.Config3.SetLinkedProducts(on ? "1" : "0");
        s().cfg.Config1.SetProductsPerPage("30");
        cfg = s().cfg;
        WriteConfig();
        Run([&](Invoice& f) {
            for (const Case& c : cases) {
                const bool open = !c.optional || on;
                EXPECT_EQ(core().DbHandle[c.slot] != nullptr, open) << c.name;
                EXPECT_EQ(core().TagHandle[c.tagSlot] != nullptr, open) << c.name;
            }
            d.click(f.Command3);
        });
        for (const Case& c : cases) EXPECT_EQ(core().DbHandle[c.slot], nullptr) << c.name;
    }
}

// Leaving a code box, or a name whose search finds one customer, shows that customer's name and
// the line of its round, drop and balance under the box; "0000" means all customers.
TEST_F(InvoiceForm, CodeAndNameBoxesShowTheCustomerUnderThem) {
    struct Case {
        const char* box;
        const char* typed;
        const char* code;
        const char* name;
        int label;
        const char* info;  // how the line under the box starts
    };
    const Case cases[] = {
        {"Text5", "31", "0031", "Alpha Cafe", 2, "R: 1 (  31) Bal       0.00 Adr "},
        {"Text6", "33", "0033", "Gamma Shop", 8, "R: 1 (  33) Bal       0.00 Adr "},
        {"Text6", "0", "0000", "All customers", 8, "R:   (    ) Bal "},
        {"Text3", "Gamma", "0033", "Gamma Shop", 8, "R: 1 (  33) Bal       0.00 Adr "},
    };
    Run([&](Invoice& f) {
        for (const Case& c : cases) {
            const bool first = c.label == 2;
            forms::TextBox& box = std::string(c.box) == "Text5"   ? f.Text5
                                  : std::string(c.box) == "Text6" ? f.Text6
                                                                  : f.Text3;
            f.Label1[c.label].setCaption("");
            d.type(box, c.typed);
            d.focus(f.Idate);
            EXPECT_EQ((first ? f.Text5 : f.Text6).Text(), c.code) << c.box << " " << c.typed;
            EXPECT_EQ((first ? f.Text1 : f.Text3).Text(), c.name) << c.box << " " << c.typed;
            EXPECT_EQ(f.Label1[c.label].Caption().rfind(c.info, 0), 0u)
                << c.box << " " << c.typed << ": " << f.Label1[c.label].Caption();
        }
        d.click(f.Command3);
    });
}

// Tab goes down the left as the boxes stand, through the layout to the output options.
TEST_F(InvoiceForm, TabGoesDownTheLeftToTheOutput) {
    Run([&](Invoice& f) {
        const std::vector<forms::Control*> order = {
            &f.Text5,      &f.Text1,      &f.Text6,      &f.Text3,   &f.FromRound,
            &f.Text2,      &f.Idate,      &f.Text4,      &f.Text8,   &f.Text7,
            &f.Combo1,     &f.Combo2[1],  &f.Option1,    &f.Option2, &f.Option7,
            &f.Option5[0], &f.Option5[1], &f.Option5[2], &f.Option3};
        d.focus(f.Text5);
        for (std::size_t i = 1; i < order.size(); ++i) {
            d.press(forms::vbKeyTab);
            EXPECT_EQ(f.ActiveControl(), order[i]) << i;
        }
        d.click(f.Command3);
    });
}

// The "Use Message" box's text is printed for customers without a message of their own, and a
// product group picked under "Exclude Selected Product Groups" has no lines.
TEST_F(InvoiceForm, ChosenMessageAndExcludedGroupOnTheDocuments) {
    struct Case {
        std::function<void(Invoice&)> choose;
        const char* message;
    };
    const Case cases[] = {
        {[&](Invoice& f) { d.select(f.Combo1, 1); }, "Thank you for your business"},
        {[&](Invoice& f) { d.type(f.Combo1, "CLOSED ON MONDAY"); }, "CLOSED ON MONDAY"},
    };
    for (const Case& c : cases) {
        Run([&](Invoice& f) {
            ASSERT_EQ(f.List3.ListCount(), 2);
            EXPECT_EQ(f.List3.List(1), "0200 " + PadRight("BREAD", 25));
            c.choose(f);
            d.select(f.List3, 1);
            Month(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        const std::string report = Get("report1SM.fil");
        const auto beta = report.find("Beta Deli");
        ASSERT_NE(beta, std::string::npos);
        const std::string alpha = report.substr(0, beta), rest = report.substr(beta);
        EXPECT_NE(alpha.find(" MILK 2L"), std::string::npos);
        EXPECT_EQ(alpha.find("WHITE LOAF"), std::string::npos);
        EXPECT_NE(alpha.find(c.message), std::string::npos) << c.message;
        EXPECT_NE(rest.find("DELIVER TO THE BACK"), std::string::npos);
        // Once, for Gamma Shop.
        EXPECT_NE(rest.find(c.message), std::string::npos) << c.message;
        EXPECT_EQ(rest.find(c.message), rest.rfind(c.message)) << c.message;
    }
}

// The weekly bodies' work list keeps its entries in the sorted list box's order (case-blind,
// a new entry after equal ones) whether it stands alone or lives in the form's hidden List6.
TEST_F(InvoiceForm, ProductSortListIsTheFormsHiddenSortedList) {
    const std::vector<std::string> added = {"00030013 loaf", "00010002 milk 2L", "00010001 b",
                                            "00010001 A",    "00010001 a",       "00020009 cream"};
    const std::vector<std::string> sorted = {"00010001 A",       "00010001 a",     "00010001 b",
                                             "00010002 milk 2L", "00020009 cream", "00030013 loaf"};
    const auto entries = [](const vezo::InvoiceSortList& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
        return out;
    };
    vezo::InvoiceSortList alone;
    for (const std::string& e : added) alone.AddItem(e);
    EXPECT_EQ(entries(alone), sorted);
    EXPECT_EQ(alone.List(6), "");
    Run([&](Invoice& f) {
        EXPECT_FALSE(f.List6.Visible());
        vezo::InvoiceSortList& list = f.Run.ProductSortList;
        list.AddItem("stale");
        list.Clear();
        EXPECT_EQ(f.List6.ListCount(), 0);
        for (const std::string& e : added) list.AddItem(e);
        EXPECT_EQ(entries(list), sorted);
        ASSERT_EQ(f.List6.ListCount(), 6);
        EXPECT_EQ(f.List6.List(3), "00010002 milk 2L");
        d.click(f.Command3);
    });
}

}  // namespace
