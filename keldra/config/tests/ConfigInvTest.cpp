// The invoice letterhead page: show, alignment and line of each item, the title and A.B.N.
// rows always shown on their lines, the body start, and the save that keeps what other pages
// wrote into records 2 and 3 meanwhile and puts back none of its own settings another PC saved.
#include "ConfigFixture.h"
#include "keldra/config/ConfigInv.h"
#include "keldra/config/ConfigPages.h"

using namespace forms;
using keldra::ConfigInv;

namespace {
class InvoicePage : public ConfigFixture {
  protected:
    void save(const std::function<void(ConfigInv&)>& play) {
        ConfigInv f(st);
        d.onModal<ConfigInv>("ConfigInv", [&](ConfigInv& p) {
            play(p);
            d.answer(vbOK, "Configuration saved");
            d.press(vbKeyF2);
            EXPECT_TRUE(p.Loaded());
            d.press(vbKeyEscape);
        });
        f.Show(vbModal);
    }
};
}  // namespace

TEST_F(InvoicePage, ItemsAlignmentsAndLines) {
    shared::ConfigRecords r;
    r.Config2.SetInvHeadShow("10000000001X");
    r.Config2.SetInvHeadAlign("0127 0000000");
    r.Config2.SetInvHeadLine(" 3 0 0 4 5 6 7 8 91011XX");
    r.Config3.SetInvoiceBodyTop("    ");
    toDisk(r);
    save([&](ConfigInv& p) {
        EXPECT_EQ(p.Text1[11].Text(), "2000");
        EXPECT_EQ(p.Check2[0].Value(), vbChecked);
        EXPECT_EQ(p.Check3[1].Value(), vbChecked);
        EXPECT_EQ(p.Check4[2].Value(), vbChecked);
        for (auto* col : {&p.Check2, &p.Check3, &p.Check4})
            EXPECT_EQ((*col)[3].Value(), vbUnchecked);
        EXPECT_EQ(p.Check2[4].Value(), vbChecked);  // a blank counts as left
        EXPECT_EQ(p.Text1[0].Text(), "3");
        EXPECT_EQ(p.Text1[1].Text(), "0");
        // Another PC saves page 2 meanwhile: its fields of records 2 and 3 survive.
        shared::ConfigRecords other = onDisk();
        other.Config2.SetReportFont("Verdana");
        other.Config3.SetBpayOn("1");
        toDisk(other);

        d.check(p.Check1[1], vbUnchecked);  // saved shown all the same
        d.check(p.Check3[5]);
        d.check(p.Check4[5]);  // right wins over centre
        d.check(p.Check2[6]);  // left only
        p.Text1[3].setText("5");
        p.Text1[4].setText("x");
        d.check(p.Check5);
    });
    const shared::ConfigRecords w = onDisk();
    // Items whose boxes were not changed keep what they hold (item 3's alignment 7, which no box
    // shows, the twelfth places); the title and the A.B.N. are shown on their lines.
    EXPECT_EQ(w.Config2.InvHeadShow(), "11100000001X");
    EXPECT_EQ(w.Config2.InvHeadAlign(), "0127 2000000");
    EXPECT_EQ(w.Config2.InvHeadLine(), " 3 1 2 5 0 6 7 8 91011XX");
    EXPECT_EQ(w.Config2.NewInvoiceFormat(), "1");
    EXPECT_EQ(w.Config3.InvoiceBodyTop(), "    ");  // shown as 2000, not changed: kept
    EXPECT_EQ(w.Config2.ReportFont(), shared::PadRight("Verdana", 40));
    EXPECT_EQ(w.Config3.BpayOn(), "1");
    EXPECT_EQ(st.Config.Config2, w.Config2);
}

// Another PC saves the body start and the style while the page is open, the style changed here
// too: this save puts nothing back and the page shows what is stored.
TEST_F(InvoicePage, ASettingSavedOnAnotherPcMeanwhileIsNotPutBack) {
    ConfigInv f(st);
    d.onModal<ConfigInv>("ConfigInv", [&](ConfigInv& p) {
        d.check(p.Check5, p.Check5.Value() == vbChecked ? vbUnchecked : vbChecked);
        shared::ConfigRecords other = onDisk();
        other.Config3.SetInvoiceBodyTop("3000");
        other.Config2.SetNewInvoiceFormat("2");
        toDisk(other);
        const std::string stored = onDisk().Config2.Text() + onDisk().Config3.Text();
        d.answer(vbOK, keldra::PageChangedText());
        d.press(vbKeyF2);
        EXPECT_EQ(onDisk().Config2.Text() + onDisk().Config3.Text(), stored);
        EXPECT_EQ(p.Text1[11].Text(), "3000");
        EXPECT_EQ(p.Check5.Value(), vbGrayed);
        d.press(vbKeyEscape);
    });
    f.Show(vbModal);
}
