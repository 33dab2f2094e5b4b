// Configuration page 1: the fields written from each control, the "Contract Sales to" check in
// its two passes, the printer positions (whole in "printer.cfg" and in memory, one character in
// the record), and the save that keeps what other pages wrote into records 1 and 3 meanwhile and
// puts back none of its own settings another PC saved.
#include "ConfigFixture.h"
#include "keldra/config/ConfigPages.h"
#include "keldra/config/Configure.h"

using namespace forms;
using keldra::Configure;

namespace {
class ConfigurePage : public ConfigFixture {
  protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        customers();
        namespace s = shared::schema::supplier;
        table("supplier", {rec(s::kWidth, {{s::CODE.col, "0007"}, {s::NAME.col, "Dairy Farmers"}}),
                           rec(s::kWidth, {{s::CODE.col, "0003"}, {s::NAME.col, "Bread Co"}})});
    }
    // Shows page 1, plays it, and saves with F2 (answering the message).
    void save(const std::function<void(Configure&)>& play) {
        Configure f(st);
        d.onModal<Configure>("Configure", [&](Configure& p) {
            play(p);
            d.answer(vbOK, "Configuration file has been updated.");
            d.press(vbKeyF2);
            EXPECT_FALSE(p.Loaded());
        });
        f.Show(vbModal);
    }
};
}  // namespace

TEST_F(ConfigurePage, FieldsFromEachControl) {
    printers(12);
    put(printerCfg(), "0\r\n0\r\n");
    shared::ConfigRecords r;
    r.Config1.SetFirmName("OLD NAME");
    r.Config1.SetInvoiceNoStyle("2");
    r.Config1.SetShowUnitPrice(" ");  // blank shows ticked
    r.Config1.SetHhSupplier("0007");
    r.Config1.SetSpare198("Q");
    r.Config1.SetReserved(0x01020304);
    r.Config1.SetMaxReportAccess("3");
    r.Config3.SetContraEdi3("       5");
    toDisk(r);
    save([&](Configure& p) {
        EXPECT_EQ(p.cTitle.Text(), "OLD NAME");
        EXPECT_EQ(p.ChkC[6].Value(), vbChecked);
        EXPECT_EQ(p.Combo4.Text(), "0007  Dairy Farmers            ");
        EXPECT_EQ(p.Combo4.List(0).substr(0, 4), "0003");  // in code order
        EXPECT_EQ(p.Combo3.ListIndex(), 3);
        EXPECT_EQ(p.Text1[6].Text(), "5");
        EXPECT_EQ(p.Combo1.ListCount(), 12);
        // Another PC saves page 2 meanwhile: its fields of records 1 and 3 survive this save.
        shared::ConfigRecords other = onDisk();
        other.Config1.SetBankUserNo("123456");
        other.Config1.SetOrderNoLink("1");
        other.Config3.SetBpayBiller("BILLER1");
        toDisk(other);

        p.cTitle.setText("Fresh Milk Pty");
        p.cACN.setText("123 456 789 012 345 678 999");  // cut to 20
        p.txtfld[0].setText("1 Main St");
        p.txtfld[5].setText("ST12");
        d.select(p.Combo1, 3);
        d.select(p.Combo2, 11);
        d.check(p.ChkC[0]);
        d.check(p.ChkC[15]);
        d.check(p.ChkC[18]);
        p.Text1[0].setText("7");
        p.Text1[2].setText("");
        p.Text1[1].setText("");   // saved as "1"
        p.Text1[4].setText("0");  // saved as "13.2"
        p.Text1[3].setText("12345678");
        p.Text1[7].setText("abc");  // not a number: 0
        d.select(p.Combo4, 0);
        d.select(p.Combo3, 5);
    });
    const shared::ConfigRecords w = onDisk();
    const shared::Config1Rec& c1 = w.Config1;
    EXPECT_EQ(c1.FirmName(), shared::PadRight("Fresh Milk Pty", 32));
    EXPECT_EQ(c1.FirmAcn(), "123 456 789 012 345 ");
    EXPECT_EQ(c1.FirmAddress1(), shared::PadRight("1 Main St", 36));
    EXPECT_EQ(c1.SalesTaxNo(), "ST12    ");
    EXPECT_EQ(c1.InvoicePrinter(), "3");
    EXPECT_EQ(c1.ReportPrinter(), "1");  // position 11 keeps one character in the record
    EXPECT_EQ(get(printerCfg()), "3\r\n11\r\n");
    EXPECT_EQ(st.Config.ReportPrinterPosition(), 11);
    EXPECT_EQ(c1.ShowAgeAnalysis(), "1");
    EXPECT_EQ(c1.ShowSubTotal(), " ");  // a box not changed keeps its field as stored
    EXPECT_EQ(c1.LedgerOn(), "1");
    EXPECT_EQ(c1.ShowUnitPrice(), " ");
    EXPECT_EQ(c1.InvoiceNoStyle(), "4");
    EXPECT_EQ(c1.ProductsPerPage(), " 7");
    EXPECT_EQ(c1.MaxSched(), " ");
    EXPECT_EQ(c1.MatchLetters(), "1");
    EXPECT_EQ(c1.PirRate(), "13.2");
    EXPECT_EQ(c1.ContraEdi1(), "12345678");
    EXPECT_EQ(c1.VendorCode(), "345678");
    EXPECT_EQ(c1.HhSupplier(), "0003");
    EXPECT_EQ(c1.MaxReportAccess(), "5");
    EXPECT_EQ(c1.Spare198(), "Q");
    EXPECT_EQ(c1.Reserved(), 0x01020304);
    EXPECT_EQ(c1.BankUserNo(), "123456");
    EXPECT_EQ(c1.OrderNoLink(), "1");
    EXPECT_EQ(w.Config3.ContraEdi2(), "        ");
    EXPECT_EQ(w.Config3.ContraEdi4(), "       0");
    EXPECT_EQ(w.Config3.HhNoReturns(), "1");
    EXPECT_EQ(w.Config3.BpayBiller(), "BILLER1");
    // The records in memory are the ones written.
    EXPECT_EQ(st.Config.Config1, c1);
    EXPECT_EQ(st.Config.Config3, w.Config3);
    EXPECT_EQ(st.FormActive, 0);

    // Opened again after a restart (nothing of this run in memory): the whole position of
    // "printer.cfg" is shown, not the record's first digit.
    st.Config.InvoicePrinterPos.reset();
    st.Config.ReportPrinterPos.reset();
    Configure g(st);
    d.onModal<Configure>("Configure", [&](Configure& p) {
        EXPECT_EQ(p.Combo2.ListIndex(), 11);
        EXPECT_EQ(p.Text1[3].Text(), "12345678");
        d.press(vbKeyEscape);
    });
    g.Show(vbModal);
}

TEST_F(ConfigurePage, ContractSalesToTwoPasses) {
    struct Case {
        std::array<const char*, 5> typed, saved;
    };
    const Case cases[] = {
        {{"0010", "0020", "0030", "0000", "0000"}, {"0010", "0020", "0030", "0000", "0000"}},
        // no such customer in the second box: every later box emptied
        {{"0010", "0099", "0020", "0030", "0000"}, {"0010", "0000", "0000", "0000", "0000"}},
        // a repeated code is emptied, and so are the boxes after it
        {{"0010", "0020", "0010", "0030", "0000"}, {"0010", "0020", "0000", "0000", "0000"}},
        // an empty first box keeps the later ones
        {{"", "0010", "0020", "0030", ""}, {"0000", "0010", "0020", "0030", "0000"}},
        // an empty fourth box empties the fifth
        {{"0010", "0020", "0030", "x", "0020"}, {"0010", "0020", "0030", "0000", "0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed[1]);
        save([&](Configure& p) {
            for (int i = 0; i < 5; ++i) p.Text2[i].setText(c.typed[static_cast<std::size_t>(i)]);
        });
        const shared::Config1Rec c1 = onDisk().Config1;
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(c1.ContraAcct(n), c.saved[static_cast<std::size_t>(n - 1)]) << n;
            EXPECT_EQ(st.ContraCodes[static_cast<std::size_t>(n - 1)],
                      c.saved[static_cast<std::size_t>(n - 1)]);
        }
    }
    // Leaving a box writes its number with four digits.
    Configure f(st);
    d.onModal<Configure>("Configure", [&](Configure& p) {
        d.focus(p.Text2[1]);
        p.Text2[1].setText("12");
        d.focus(p.Text2[2]);
        EXPECT_EQ(p.Text2[1].Text(), "0012");
        d.press(vbKeyEscape);
    });
    f.Show(vbModal);
}

TEST_F(ConfigurePage, PrinterFileOnlyWhenPresentAndNoSelection) {
    printers(2);
    shared::ConfigRecords r;
    r.Config1.SetInvoicePrinter("7");  // not in the list: nothing selected
    r.Config1.SetReportPrinter("1");
    toDisk(r);
    // Not changed, the position the list cannot show is kept, in the record and in the file.
    save([&](Configure& p) { EXPECT_EQ(p.Combo1.ListIndex(), -1); });
    EXPECT_FALSE(std::filesystem::exists(printerCfg()));
    EXPECT_EQ(onDisk().Config1.InvoicePrinter(), "7");
    EXPECT_EQ(onDisk().Config1.ReportPrinter(), "1");

    put(printerCfg(), "");
    save([&](Configure&) {});
    EXPECT_EQ(get(printerCfg()), "7\r\n1\r\n");
    save([&](Configure& p) { d.select(p.Combo1, 0); });
    EXPECT_EQ(get(printerCfg()), "0\r\n1\r\n");
    EXPECT_EQ(onDisk().Config1.InvoicePrinter(), "0");
}

TEST_F(ConfigurePage, SaveByKeyWritesTheFocusedCodeBoxAsLeavingItWould) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    // "001" would find customer 0010 by its first characters; "20" is customer 0020.
    for (const Case& c : {Case{"001", "0000"}, Case{"20", "0020"}}) {
        SCOPED_TRACE(c.typed);
        save([&](Configure& p) {
            d.focus(p.Text2[0]);
            p.Text2[0].setText(c.typed);
        });
        EXPECT_EQ(onDisk().Config1.ContraAcct(1), c.saved);
        EXPECT_EQ(st.ContraCodes[0], c.saved);
    }
}

TEST_F(ConfigurePage, CodesKeptAndTheUserToldWhenTheCustomerFileIsNotOpen) {
    // Without the table, and with the table but without its index.
    for (const char* gone : {"customer.dbf", "customer.vdx"}) {
        SCOPED_TRACE(gone);
        shared::ConfigRecords r;
        r.Config1.SetContraAcct1("0010");
        r.Config1.SetContraAcct2("0020");
        toDisk(r);
        st.ContraCodes = {"0010", "0020", "0000", "0000", "0000"};
        for (const char* file : {"customer.dbf", "customer.vdx"})
            std::filesystem::remove(base_ / "data" / file);
        customers();
        std::filesystem::remove(base_ / "data" / gone);
        Configure f(st);
        d.onModal<Configure>("Configure", [&](Configure& p) {
            p.cTitle.setText("New Name");
            p.Text2[0].setText("0030");
            p.Text2[1].setText("");
            d.answer(vbOK,
                     "The customer file could not be opened: the Contract Sales to accounts were "
                     "not checked and are kept as they were.");
            d.answer(vbOK, "Configuration file has been updated.");
            d.press(vbKeyF2);
        });
        f.Show(vbModal);
        const shared::Config1Rec c1 = onDisk().Config1;
        EXPECT_EQ(c1.FirmName(), shared::PadRight("New Name", 32));
        EXPECT_EQ(c1.ContraAcct(1), "0010");
        EXPECT_EQ(c1.ContraAcct(2), "0020");
        EXPECT_EQ(st.ContraCodes[1], "0020");
    }
}

// Another PC saves the firm's name and telephone while page 1 is open, the name typed here too:
// this save puts nothing back, the page stays open showing what is stored; saved again, the
// user's name goes over it and the telephone, not changed here, stays.
TEST_F(ConfigurePage, ASettingSavedOnAnotherPcMeanwhileIsNotPutBack) {
    save([&](Configure& p) {
        p.cTitle.setText("NEW NAME");
        shared::ConfigRecords other = onDisk();
        other.Config1.SetFirmName("OTHER PC NAME");
        other.Config1.SetFirmPhone("02 5550 1234");
        toDisk(other);
        const std::string stored = onDisk().Config1.Text() + onDisk().Config3.Text();
        d.answer(vbOK, keldra::PageChangedText());
        d.press(vbKeyF2);
        EXPECT_TRUE(p.Loaded());
        EXPECT_EQ(onDisk().Config1.Text() + onDisk().Config3.Text(), stored);
        EXPECT_EQ(p.txtfld[2].Text(), "02 5550 1234");
        EXPECT_EQ(p.cTitle.Text(), "OTHER PC NAME");
        p.cTitle.setText("NEW NAME");
    });
    const shared::ConfigRecords w = onDisk();
    EXPECT_EQ(w.Config1.FirmName(), shared::PadRight("NEW NAME", 32));
    EXPECT_EQ(w.Config1.FirmPhone(), shared::PadRight("02 5550 1234", 14));
}

// A "config1.dat" that is not its three records (cut, a byte short, a byte put in, a folder),
// planted after the start-up, is named when a configuration page opens and the page is not
// shown; at the start-up it is named in a box and ends the program, as in the other programs.
// One never written (empty) is blank records for the pages to set up.
TEST_F(ConfigurePage, AConfigurationFileNotOfItsThreeRecordsIsNamedAndNoPageShown) {
    const std::string good = get(base_ / "data" / "Config1.dat");
    const std::string path = shared::ConfigFilePath(dataDir());
    const char* cut = "it ends inside a record, cut off there";
    const struct {
        const char* what;
        long size;  // -1: a folder
        const char* why;
    } kinds[] = {{"cut", 700, cut},
                 {"a byte short", 766, cut},
                 {"a byte put in", 768, "larger than such a file can be, which is not read"},
                 {"a folder", -1, "a folder, not a file"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove_all(path);
        if (k.size < 0)
            std::filesystem::create_directory(path);
        else
            putData("Config1.dat", (good + "x").substr(0, static_cast<std::size_t>(k.size)));
        const std::string text = "The file " + path + " cannot be read (" + k.why + ").";
        for (const char* page : {"Configure", "ConfigPg2", "ConfigInv"}) {
            d.answer(vbOK, text);  // and no player: a page shown would fail
            EXPECT_TRUE(st.OpenForm(page));
            EXPECT_EQ(rt.pendingAnswers(), 0u) << page;
        }
        os::Clock c2;
        Headless rt2;
        forms::Driver d2(rt2);
        keldra::State st2(c2, rt2);
        st2.DataDir = dataDir();
        d2.answer(vbOK, text);
        EXPECT_THROW(keldra::StartUp(st2), shared::ProgramEnd);
        EXPECT_EQ(rt2.pendingAnswers(), 0u);
    }
    std::filesystem::remove_all(path);
    putData("Config1.dat", "");
    save([&](Configure& p) { p.cTitle.setText("NEW FIRM"); });
    EXPECT_EQ(get(base_ / "data" / "Config1.dat").size(), 767u);
    EXPECT_EQ(onDisk().Config1.FirmName(), shared::PadRight("NEW FIRM", 32));
}
