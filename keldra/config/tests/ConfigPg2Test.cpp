// Configuration page 2: every check box into its column, the options saved only when their
// table file exists (or, for the credit application, with BPAY and card details), the text
// fields' forms, the charge-back start on the week's first day, the report font shown and
// kept, and the save that keeps what other pages wrote meanwhile and puts back none of its own
// settings another PC saved.
#include "ConfigFixture.h"
#include "keldra/config/ConfigPages.h"
#include "keldra/config/ConfigPg2.h"
#include "shared/records/WeekFiles.h"

using namespace forms;
using keldra::ConfigPg2;

namespace {
// The record and column of each box, in box order.
const std::pair<int, int> kColumns[66] = {
    {2, 95},  {2, 96},  {2, 147}, {2, 148}, {2, 149}, {2, 150}, {2, 152}, {2, 153}, {2, 154},
    {2, 155}, {2, 156}, {2, 157}, {2, 158}, {2, 159}, {2, 209}, {1, 196}, {1, 255}, {1, 256},
    {3, 8},   {3, 9},   {3, 22},  {3, 23},  {3, 32},  {3, 33},  {3, 34},  {3, 40},  {3, 36},
    {3, 41},  {3, 78},  {3, 79},  {3, 80},  {3, 81},  {3, 82},  {3, 83},  {3, 84},  {3, 85},
    {3, 86},  {3, 88},  {3, 89},  {3, 90},  {3, 91},  {3, 92},  {3, 93},  {3, 94},  {3, 95},
    {3, 98},  {3, 97},  {3, 99},  {3, 100}, {3, 101}, {3, 102}, {3, 107}, {3, 108}, {3, 109},
    {3, 110}, {3, 111}, {3, 112}, {3, 113}, {3, 114}, {3, 115}, {3, 116}, {3, 117}, {3, 118},
    {3, 119}, {3, 120}, {3, 121},
};

class Page2 : public ConfigFixture {
  protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        customers();
        shared::WeekRecord w;
        w.WeekDay1 = "2";  // weeks start on Monday
        w.WeekStartDate = "20240812";
        w.WeekEndDate = "20240818";
        w.DaysPosted = std::string(7, ' ');
        shared::WriteWeekFile(st.core(), w);
    }
    void save(const std::function<void(ConfigPg2&)>& play) {
        ConfigPg2 f(st);
        d.onModal<ConfigPg2>("ConfigPg2", [&](ConfigPg2& p) {
            play(p);
            d.answer(vbOK, "Information Saved!");
            d.click(p.Command1);
            EXPECT_TRUE(p.Loaded());  // the page stays open
            d.press(vbKeyEscape);
        });
        f.Show(vbModal);
    }
    static std::string flag(const shared::ConfigRecords& r, int box) {
        const auto [rec, col] = kColumns[box];
        return rec == 1   ? r.Config1.Get(col, 1)
               : rec == 2 ? r.Config2.Get(col, 1)
                          : r.Config3.Get(col, 1);
    }
    static void setFlag(shared::ConfigRecords& r, int box, const std::string& v) {
        const auto [rec, col] = kColumns[box];
        if (rec == 1) r.Config1.Set(col, 1, v);
        if (rec == 2) r.Config2.Set(col, 1, v);
        if (rec == 3) r.Config3.Set(col, 1, v);
    }
};
}  // namespace

TEST_F(Page2, EachBoxIntoItsColumnAndTheConditions) {
    shared::ConfigRecords r;
    for (int b = 0; b < 66; ++b) setFlag(r, b, "0");
    r.Config3.SetDocketNoEntry("2");  // kept while "docketno.dbf" is missing
    r.Config3.SetBarcodeFile("1");    // "0" while "Pbarcode.dbf" is missing
    toDisk(r);
    save([&](ConfigPg2& p) {
        EXPECT_EQ(p.Check1[24].Value(), vbGrayed);
        for (int b = 0; b < 66; ++b) p.Check1[b].setValue(vbChecked);
    });
    shared::ConfigRecords w = onDisk();
    for (int b = 0; b < 66; ++b) {
        SCOPED_TRACE(b);
        if (b == 24)
            EXPECT_EQ(flag(w, b), "2");
        else if (b == 26 || b == 27 || b == 34 || b == 41)
            EXPECT_EQ(flag(w, b), "0");
        else
            EXPECT_EQ(flag(w, b), "1");  // 25: BPAY and card details are both ticked
    }
    // The credit application without BPAY keeps its stored value.
    save([&](ConfigPg2& p) {
        p.Check1[25].setValue(vbUnchecked);
        p.Check1[18].setValue(vbUnchecked);
    });
    EXPECT_EQ(onDisk().Config3.CreditApplication(), "1");

    for (const char* t : {"docketno.dbf", "AUTOSUSP.DBF", "SPdetail.dbf", "Pbarcode.dbf"})
        putData(t, "");
    save([&](ConfigPg2& p) {
        for (int b = 0; b < 66; ++b) p.Check1[b].setValue(vbChecked);
    });
    w = onDisk();
    for (int b = 0; b < 66; ++b) EXPECT_EQ(flag(w, b), "1") << b;
    EXPECT_EQ(st.Config.Config3, w.Config3);
}

TEST_F(Page2, TextFieldsAndDates) {
    shared::ConfigRecords r;
    r.Config2.SetPrintQuality("0");
    r.Config3.SetSuspendBy("9");
    toDisk(r);
    save([&](ConfigPg2& p) {
        EXPECT_EQ(p.Combo2.Text(), "Draft");
        EXPECT_TRUE(p.Option1[2].Value());  // "Both"
        EXPECT_EQ(p.Text1[10].Text(), "");
        p.Text1[0].setText("office@fresh.example");
        p.Text1[1].setText("12 345 678 901");
        p.Text1[5].setText("62001");  // one zero in front
        p.Text1[6].setText("1234");   // right-justified in 9
        p.Text1[8].setText(" 42 ");
        p.Text1[9].setText("12345");
        p.Text1[12].setText("25");
        d.focus(p.Text1[3]);
        p.Text1[3].setText("7");
        d.type(p.Text1[11], "14-08-2024");  // a Wednesday
        d.press(vbKeyReturn);               // to Save; the date is set on leaving
        EXPECT_EQ(p.Text1[3].Text(), "0007");
        EXPECT_EQ(p.Text1[11].Text(), "12-08-2024");
        d.select(p.Combo2, "High");
    });
    shared::ConfigRecords w = onDisk();
    EXPECT_EQ(w.Config2.FirmEmail(), shared::PadRight("office@fresh.example", 40));
    EXPECT_EQ(w.Config2.FirmBsb(), "062001");
    EXPECT_EQ(w.Config2.FirmAccount(), "     1234");
    EXPECT_EQ(w.Config2.PrintQuality(), "4");
    EXPECT_EQ(w.Config1.BankUserNo(), "000042");
    EXPECT_EQ(w.Config3.BpayBiller(), "12345  ");
    EXPECT_EQ(w.Config3.SuppCodeCheck(), "0007");
    EXPECT_EQ(w.Config3.ChargeBackStart(), "20240812");
    EXPECT_EQ(w.Config3.SuspendAdminFee(), "25 ");
    EXPECT_EQ(w.Config3.SuspendBy(), "9");  // shown as "Both", not changed: kept

    // An impossible start date empties the box and is saved as blanks.
    save([&](ConfigPg2& p) {
        EXPECT_EQ(p.Text1[11].Text(), "12-08-2024");
        EXPECT_EQ(p.Combo2.Text(), "High");
        d.type(p.Text1[11], "31-02-2024");
        d.focus(p.Text1[12]);
        EXPECT_EQ(p.Text1[11].Text(), "");
    });
    EXPECT_EQ(onDisk().Config3.ChargeBackStart(), "        ");
}

TEST_F(Page2, ReportFontShownAndKept) {
    st.InstalledFonts = [] { return std::vector<std::string>{"Arial", "Courier New"}; };
    shared::ConfigRecords r;
    r.Config2.SetReportFont("Tahoma");  // not installed on this PC
    toDisk(r);
    save([&](ConfigPg2& p) {
        EXPECT_EQ(p.Combo1.Text(), "Tahoma");
        EXPECT_EQ(p.Combo1.List(0), "Not Soecified!");
        EXPECT_EQ(p.Combo1.List(1), "Arial");
    });
    EXPECT_EQ(onDisk().Config2.ReportFont(), shared::PadRight("Tahoma", 40));
    save([&](ConfigPg2& p) { d.select(p.Combo1, "Courier New"); });
    EXPECT_EQ(onDisk().Config2.ReportFont(), shared::PadRight("Courier New", 40));
    save([&](ConfigPg2& p) {
        EXPECT_EQ(p.Combo1.Text(), "Courier New");
        d.select(p.Combo1, 0);
    });
    EXPECT_EQ(onDisk().Config2.ReportFont(), std::string(40, ' '));
    save([&](ConfigPg2& p) { EXPECT_EQ(p.Combo1.ListIndex(), 0); });
    EXPECT_EQ(onDisk().Config2.ReportFont(), std::string(40, ' '));
}

TEST_F(Page2, OtherPagesFieldsSurvive) {
    shared::ConfigRecords r;
    r.Config2.SetInvHeadShow("11111111111 ");
    toDisk(r);
    save([&](ConfigPg2& p) {
        // Page 1 and the invoice page save on another PC while this page is open.
        shared::ConfigRecords other = onDisk();
        other.Config1.SetFirmName("NEW FIRM");
        other.Config1.SetContraAcct1("0010");
        other.Config2.SetInvHeadShow("10101010101 ");
        other.Config2.SetNewInvoiceFormat("1");
        other.Config3.SetInvoiceBodyTop("3000");
        other.Config3.SetContraEdi2("      99");
        toDisk(other);
        p.Text1[2].setText("Primary");
    });
    const shared::ConfigRecords w = onDisk();
    EXPECT_EQ(w.Config1.FirmName(), shared::PadRight("NEW FIRM", 32));
    EXPECT_EQ(w.Config1.ContraAcct1(), "0010");
    EXPECT_EQ(w.Config2.InvHeadShow(), "10101010101 ");
    EXPECT_EQ(w.Config2.NewInvoiceFormat(), "1");
    EXPECT_EQ(w.Config2.PrimaryTitle(), shared::PadRight("Primary", 50));
    EXPECT_EQ(w.Config3.InvoiceBodyTop(), "3000");
    EXPECT_EQ(w.Config3.ContraEdi2(), "      99");
}

TEST_F(Page2, SaveByKeyTakesTheFocusedDateAsLeavingItWould) {
    ConfigPg2 f(st);
    d.onModal<ConfigPg2>("ConfigPg2", [&](ConfigPg2& p) {
        d.type(p.Text1[11], "14/8/24");  // a Wednesday, typed short
        d.answer(vbOK, "Information Saved!");
        d.press(vbKeyF2);
        EXPECT_EQ(p.Text1[11].Text(), "12-08-2024");
        d.press(vbKeyEscape);
    });
    f.Show(vbModal);
    EXPECT_EQ(onDisk().Config3.ChargeBackStart(), "20240812");
}

// Another PC saves a setting of this page while it is open: this save puts nothing back (the
// user told, the page showing what is stored); typed again, it saves over the stored settings.
TEST_F(Page2, ASettingSavedOnAnotherPcMeanwhileIsNotPutBack) {
    ConfigPg2 f(st);
    d.onModal<ConfigPg2>("ConfigPg2", [&](ConfigPg2& p) {
        p.Text1[2].setText("Primary");
        shared::ConfigRecords other = onDisk();
        other.Config2.SetFirmEmail("office@example.com");
        other.Config2.SetPrimaryTitle("Other title");
        toDisk(other);
        const std::string stored = onDisk().Config2.Text() + onDisk().Config3.Text();
        d.answer(vbOK, keldra::PageChangedText());
        d.click(p.Command1);
        EXPECT_EQ(onDisk().Config2.Text() + onDisk().Config3.Text(), stored);
        EXPECT_EQ(p.Text1[0].Text(), "office@example.com");
        EXPECT_EQ(p.Text1[2].Text(), "Other title");
        p.Text1[2].setText("Primary");
        d.answer(vbOK, "Information Saved!");
        d.click(p.Command1);
        d.press(vbKeyEscape);
    });
    f.Show(vbModal);
    const shared::ConfigRecords w = onDisk();
    EXPECT_EQ(w.Config2.FirmEmail(), shared::PadRight("office@example.com", 40));
    EXPECT_EQ(w.Config2.PrimaryTitle(), shared::PadRight("Primary", 50));
}
