// The delivery docket form: record 1 of config2.dat read and written byte for byte (and a blank
// record), the tables by their conditions with "Only if has Order #.", the contra list, the
// prefill from the daily sales, the firm details put back, the entry fields and the menu.
#include <gtest/gtest.h>

#include "TruckFixture.h"
#include "platform/forms/Runtime.h"
#include "shared/records/FixedFiles.h"
#include "vezo/core/Reports.h"
#include "vezo/deliveries/DelivDkt.h"

namespace {

using namespace trucks;

// n must not be negative: the cast would turn it into a huge length and the string would throw.
std::string B(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Record 1 with every field used: texts, options 0-24 and 25-41, font item, lines.
std::string Settings() {
    // These fields fill offsets 0-72: truck text 4, two names of 25, two codes of 4, the date 10
    // and a blank. Option i of the first group therefore lies at offset 73 + i.
    std::string r = " 2  " + shared::PadRight("CORNER STORE", 25) +
                    shared::PadRight("HILL CAFE", 25) + "00010002" + "06-09-2024" + " ";
    r += "1010000000000000000000011";  // 74-98: 0, 2, 23, 24
    // Offset 98 holds the position in the font list, not its text: 2 stands for the item shown as
    // "11". The lines figure follows at 99-100.
    r += "2"
         "45"
         "   ";                // font item "11", 45 lines
    // Option i of the second group lies at offset 79 + i, for example option 29 at 108 and option
    // 41 at 120. Seven blanks then fill the record to 128.
    r += "10001000000000101";  // 105-121: 25, 29, 39, 41
    return shared::PadRight(r, 128);
}

class DelivDktTest : public trucks::Folder {
  protected:
    void SetUp() override {
        trucks::Folder::SetUp();
        // The tables start out empty; prodgrp and comments are made again below with one record
        // each, so that their lists have something to show.
        for (const char* t : {"custdet", "prdprice", "invprod", "discount", "corder", "cpayment",
                              "credit", "adjust", "weekend", "prelim", "cmessage", "creditor",
                              "prodgrp", "comments", "docketno", "ordernum"})
            Table(t);
        Table("customer", {Customer("0001", "CORNER STORE"), Customer("0013", "HILL CAFE"),
                           Customer("0014", "HILL FARM"), Customer("00AB", "BAY KIOSK")});
        Table("prodgrp", {" DAIRDAIRY" + B(20) + "1"});
        Table("comments", {" 01THANK YOU FOR YOUR CUSTOM" + B(71)});
        s().cfg.Config1.SetFirmName("VIDI DAIRY");
        s().cfg.Config1.SetFirmAddress1("DEPOT RD");
    }
    // Opens the form with play as its script. The script is queued first because OpenForm does not
    // return until the modal form is closed, so each script has to end by closing it, with
    // Command3 or Escape.
    void Run(std::function<void(vezo::DelivDkt&)> play) {
        d.onModal<vezo::DelivDkt>("DelivDkt", std::move(play));
        ASSERT_TRUE(s().OpenForm("DelivDkt"));
    }
    // Only the first 128 bytes are compared; whatever follows record 1 in the file is left out.
    std::string Record1() { return Get("config2.dat").substr(0, 128); }
};

TEST_F(DelivDktTest, RecordOneReadAndWrittenBackByteForByte) {
    // Without the link the form clears option 29, and the record written back would differ from
    // the one read.
    s().cfg.Config1.SetOrderNoLink("1");
    Put("config2.dat", Settings());
    Run([&](vezo::DelivDkt& f) {
        // The leading blank of the truck field is kept, while the blanks behind it are cut.
        EXPECT_EQ(f.Text1.Text(), " 2");
        EXPECT_EQ(f.Text2.Text(), "CORNER STORE");
        EXPECT_EQ(f.Text3.Text(), "HILL CAFE");
        EXPECT_EQ(f.Text5.Text(), "0001");
        EXPECT_EQ(f.Text6.Text(), "0002");
        EXPECT_EQ(f.Text4.Text(), "06-09-2024");
        EXPECT_EQ(f.Text7[0].Text(), "45");
        EXPECT_EQ(f.Combo1[0].Text(), "11");
        for (int i = 0; i < 42; ++i) {
            const bool on =
                i == 0 || i == 2 || i == 23 || i == 24 || i == 25 || i == 29 || i == 39 || i == 41;
            EXPECT_EQ(f.Check1[i].Value(), on ? 1 : 0) << i;
        }
        EXPECT_TRUE(f.Check1[29].Enabled());
        // Command3 both closes the form and writes record 1, which is why the file can be compared
        // as soon as Run returns.
        d.click(f.Command3);
    });
    EXPECT_EQ(Record1(), Settings());

    // Every field changed: the three-digit lines text is cut to two characters.
    Run([&](vezo::DelivDkt& f) {
        d.check(f.Check1[0], 0);
        d.check(f.Check1[40]);
        d.select(f.Combo1[0], 0);
        d.type(f.Text7[0], "120");
        d.type(f.Text1, "7");
        d.click(f.Command3);
    });
    std::string expected = Settings();
    // A truck text of one character is stored from the left of its 4-character field, with no
    // leading blank added.
    expected.replace(0, 4, "7   ");
    expected[73] = '0';
    // Option 40 belongs to the second group: 79 + 40 = 119.
    expected[119] = '1';
    expected[98] = '0';
    expected.replace(99, 2, "12");
    EXPECT_EQ(Record1(), expected);
}

TEST_F(DelivDktTest, BlankRecordAndTheOrderOptionWithoutTheLink) {
    // ordernum.dbf is there but the link is off: the option is cleared, disabled and saved as 0.
    Put("config2.dat", Settings());
    // Settings() has option 29 on, so a 0 here comes from the missing link and not from the
    // record.
    Run([&](vezo::DelivDkt& f) {
        EXPECT_EQ(f.Check1[29].Value(), 0);
        EXPECT_FALSE(f.Check1[29].Enabled());
        EXPECT_EQ(f.Values.OrderNumOn, 0);
        // Slot 15 is the ordernum table; it stays closed although the file exists.
        EXPECT_EQ(core().DbHandle[15], nullptr);
        d.click(f.Command3);
    });
    // Offset 108 is 79 + 29, the option that was read as 1.
    EXPECT_EQ(Record1()[108], '0');

    // With no file at all the form must still open, with empty boxes and every option off.
    std::filesystem::remove(dir() + "config2.dat");
    Run([&](vezo::DelivDkt& f) {
        for (int i = 0; i < 42; ++i) EXPECT_EQ(f.Check1[i].Value(), 0) << i;
        EXPECT_EQ(f.Combo1[0].ListIndex(), 0);
        EXPECT_EQ(f.Text1.Text(), "");
        EXPECT_EQ(f.Text4.Text(), "");
        d.click(f.Command3);
    });
    // The widths add up to a full record: 73 + 25 + 1 + 5 + 17 + 7 = 128. Unset options are
    // written as 0, but an empty lines figure stays blank, as part of the 5.
    EXPECT_EQ(Record1(), B(73) + std::string(25, '0') + "0" + B(5) + std::string(17, '0') + B(7));
}

TEST_F(DelivDktTest, TablesByTheirConditionsListsAndSuffix) {
    s().cfg.Config1.SetOrderNoLink("1");
    s().cfg.Config3.SetDocketNoEntry("1");
    s().cfg.Config3.SetRoundSuffixOn("1");
    s().ContraCodes[1] = "0013";
    s().ContraCodes[2] = "00AB";
    // The 0000 entry is followed by a code that does exist as a customer. Neither of the two may
    // appear in Combo3, so the list holds its first line and two accounts.
    s().ContraCodes[3] = "0000";
    s().ContraCodes[4] = "0001";
    Run([&](vezo::DelivDkt& f) {
        shared::Core& c = core();
        EXPECT_NE(c.DbHandle[15], nullptr);
        // A set flag is -1 here, not 1; the form without the link has 0.
        EXPECT_EQ(f.Values.OrderNumOn, -1);
        EXPECT_NE(c.DbHandle[18], nullptr);
        EXPECT_EQ(c.DbHandle[17], nullptr);  // autosusp without StopOverLimit
        EXPECT_EQ(c.DbHandle[19], nullptr);  // pbarcode without linked products
        EXPECT_EQ(c.DbHandle[10], nullptr);  // comments closed again
        EXPECT_TRUE(f.Check1[29].Enabled());
        EXPECT_EQ(f.SuffixEnabled, 1);
        EXPECT_TRUE(f.Text7[3].Visible());
        EXPECT_TRUE(f.Check1[35].Visible());
        ASSERT_EQ(f.Combo3.ListCount(), 3);
        EXPECT_EQ(f.Combo3.List(0), "Any Contra Account");
        EXPECT_EQ(f.Combo3.List(1), " 1  0013 " + shared::PadRight("HILL CAFE", 25));
        EXPECT_EQ(f.Combo3.List(2), " 2  00AB " + shared::PadRight("BAY KIOSK", 25));
        // One record in prodgrp gives two items, because item 0 stands before the groups. Combo2
        // is built the same way from comments.
        ASSERT_EQ(f.Combo1[2].ListCount(), 2);
        EXPECT_EQ(f.Combo1[2].List(1), "DAIR " + shared::PadRight("DAIRY", 25));
        ASSERT_EQ(f.Combo2.ListCount(), 2);
        EXPECT_EQ(shared::RTrim(f.Combo2.List(1)), "THANK YOU FOR YOUR CUSTOM");
        // The suffix takes letters only, as capitals.
        d.type(f.Text7[3], "1b");
        EXPECT_EQ(f.Text7[3].Text(), "B");
        d.click(f.Command3);
    });
    // The setting is read when the form opens, so a second form is needed to see the suffix box
    // hidden.
    s().cfg.Config3.SetRoundSuffixOn("0");
    Run([&](vezo::DelivDkt& f) {
        EXPECT_EQ(f.SuffixEnabled, 0);
        EXPECT_FALSE(f.Text7[3].Visible());
        d.click(f.Command3);
    });
}

TEST_F(DelivDktTest, CodeBoxesNameTheCustomerAndTheDateIsChecked) {
    Run([&](vezo::DelivDkt& f) {
        d.type(f.Text5, "ab");
        // The code is worked on when the box loses the focus, so each entry here is followed by a
        // move to another box. "ab" is made capitals and filled with zeros to 00AB.
        d.focus(f.Text6);
        EXPECT_EQ(f.Text5.Text(), "00AB");
        // A name looked up from the customer table keeps its 25 characters, whereas one read from
        // record 1 comes without trailing blanks.
        EXPECT_EQ(f.Text2.Text(), shared::PadRight("BAY KIOSK", 25));
        d.type(f.Text6, "");
        d.focus(f.Text4);
        EXPECT_EQ(f.Text3.Text(), "All customers");
        d.type(f.Text4, "");
        d.focus(f.Text7[0]);
        EXPECT_EQ(f.Text4.Text(), "10-09-2024");  // today for an empty entry
        // An unknown code is no error: the name just becomes 25 blanks, which differs from the
        // "All customers" of an empty code.
        d.type(f.Text6, "0099");
        d.focus(f.Text4);
        EXPECT_EQ(f.Text3.Text(), B(25));
        d.click(f.Command3);
    });
}

TEST_F(DelivDktTest, NameSearchesFillNameAndCode) {
    Run([&](vezo::DelivDkt& f) {
        // A single match fills the name and the code and moves on to the To name.
        d.type(f.Text2, "B");
        EXPECT_EQ(f.Text2.Text(), shared::PadRight("BAY KIOSK", 25));
        EXPECT_EQ(f.Text5.Text(), "00AB");
        EXPECT_EQ(f.ActiveControl(), &f.Text3);
        d.type(f.Text3, "HILL");
        ASSERT_TRUE(f.List2.Visible());
        // "HILL" fits HILL CAFE and HILL FARM, so the choice is left to the list, and nothing is
        // filled in until a line is picked.
        ASSERT_EQ(f.List2.ListCount(), 2);
        d.select(f.List2, 1);
        EXPECT_EQ(f.Text3.Text(), shared::PadRight("HILL FARM", 25));
        EXPECT_EQ(f.Text6.Text(), "0014");
        EXPECT_FALSE(f.List2.Visible());
        d.click(f.Command3);
    });
}

TEST_F(DelivDktTest, DisplayReportShowsZerosWhenAsked) {
    std::vector<std::string> seen;
    // Two viewer scripts and two message answers are queued for the two clicks on Command2.
    // ShowZeros has to be noted while the viewer is open, because it is empty again once the click
    // has returned.
    for (int i = 0; i < 2; ++i)
        d.onModal("RepShow2", [&](forms::Form& v) {
            seen.push_back(s().Rep.ShowZeros);
            v.Unload();
        });
    const char* none = "You must produce a report before it can be printed!!";
    d.answer(forms::vbOK, none);
    d.answer(forms::vbOK, none);
    Run([&](vezo::DelivDkt& f) {
        d.click(f.Command2);
        d.check(f.Check1[40]);
        d.click(f.Command2);
        EXPECT_EQ(s().Rep.ShowZeros, "");
        d.click(f.Command3);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"", "1"}));
}

TEST_F(DelivDktTest, EnterKeysMoveOnAndLocationsAreListed) {
    s().cfg.Config3.SetLocationsOn("1");
    // The locations lie end to end in 20 characters each, without line ends. Two of them give
    // three list items, the first being there already.
    Put("location.txt", shared::PadRight("NORTH DEPOT", 20) + shared::PadRight("SOUTH DEPOT", 20));
    for (const char* first : {"0", "1"}) {
        s().cfg.Config1.SetCodeSearchFirst(first);
        Run([&](vezo::DelivDkt& f) {
            ASSERT_EQ(f.Combo1[1].ListCount(), 3);
            EXPECT_TRUE(f.Combo1[1].Visible());
            EXPECT_EQ(f.Combo1[1].List(2), shared::PadRight("SOUTH DEPOT", 20));
            EXPECT_EQ(f.Combo1[1].ListIndex(), 0);
            struct Step {
                forms::TextBox& from;
                forms::Control& to;
            } steps[] = {{f.Text1, *first == '1' ? static_cast<forms::Control&>(f.Text5) : f.Text2},
                         {f.Text2, f.Text3},
                         {f.Text3, f.Text4},
                         {f.Text5, f.Text6},
                         {f.Text6, f.Text4},
                         {f.Text4, f.Command1},
                         {f.Text7[0], f.Text7[1]},
                         {f.Text7[1], f.Command1},
                         {f.Text7[2], f.Command1}};
            for (const Step& st : steps) {
                // Each step sets its own starting box, so a wrong move fails that step without
                // shifting the ones after it.
                d.focus(st.from);
                d.press(forms::vbKeyReturn);
                EXPECT_EQ(f.ActiveControl(), &st.to) << st.from.Name();
            }
            // F2 makes the date box what leaving it makes it.
            d.type(f.Text4, "");
            d.press(forms::vbKeyF2);
            EXPECT_EQ(f.Text4.Text(), "10-09-2024");
            d.click(f.Command3);
        });
    }
}

TEST_F(DelivDktTest, FromSalesPrefillsOverRecordOneAndFirmDetailsComeBack) {
    Put("config2.dat", Settings());
    SalesStub sales(core().Rt);
    sales.Text1.setText("HILL CAFE");
    sales.Scust.setText("0013");
    sales.Struck.setText(" 4");
    // The docket form is opened from inside the Sales script because the prefill reads boxes of a
    // Sales form that is still open. PickedCode marks where the call comes from and PickedProd
    // carries the date.
    d.onModal("Sales", [&](forms::Form&) {
        s().PickedCode = "From Sales";
        s().PickedProd = "11-09-2024";
        Run([&](vezo::DelivDkt& f) {
            // The one customer fills both ends of the range, over the CORNER STORE and 0001 to
            // 0002 of record 1.
            EXPECT_EQ(f.Text2.Text(), "HILL CAFE");
            EXPECT_EQ(f.Text3.Text(), "HILL CAFE");
            EXPECT_EQ(f.Text5.Text(), "0013");
            EXPECT_EQ(f.Text6.Text(), "0013");
            EXPECT_EQ(f.Text4.Text(), "11-09-2024");
            EXPECT_EQ(f.Text1.Text(), " 4");
            EXPECT_TRUE(f.List1.ListCount() == 0) << "the prefill searches no names";
            EXPECT_EQ(f.SavedFirmName, shared::PadRight("VIDI DAIRY", 32));
            // A contra account's details for its dockets.
            s().cfg.Config1.SetFirmName("CONTRA PTY");
            s().cfg.Config1.SetFirmAddress1("CONTRA ST");
            // Escape closes the form instead of Command3, so both ways out are covered: the firm
            // details come back and record 1 is still written.
            d.press(forms::vbKeyEscape);
        });
        sales.Unload();
    });
    sales.Show(forms::vbModal);
    EXPECT_EQ(shared::RTrim(s().cfg.Config1.FirmName()), "VIDI DAIRY");
    EXPECT_EQ(shared::RTrim(s().cfg.Config1.FirmAddress1()), "DEPOT RD");
    // The truck from Sales has replaced the " 2  " that was in the file.
    EXPECT_EQ(Record1().substr(0, 4), " 4  ");
}

TEST_F(DelivDktTest, TheReportsMenuOpensIt) {
    // Stays false if the form never opens or opens with another caption, so the check at the end
    // covers both.
    bool shown = false;
    d.onModal<vezo::DelivDkt>("DelivDkt", [&](vezo::DelivDkt& f) {
        shown = f.Caption() == "Print Delivery Dockets";
        EXPECT_EQ(core().ReportNo, 43);
        d.click(f.Command3);
    });
    vezo::Reports menu(s());
    // The menu is shown without vbModal, so the test goes on and can click its button itself.
    menu.Show();
    d.click(menu.Command7[2]);
    EXPECT_TRUE(shown);
}

}  // namespace
