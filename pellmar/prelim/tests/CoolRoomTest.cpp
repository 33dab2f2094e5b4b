// The cool-room form through the test driver: the count list and its save into leftover (one
// record per date and product, the placeholder line never saved), two PCs counting the same
// date, record 8 of "config2.dat", and report 94 byte for byte with an additional system's
// purchases, or without them when its folder cannot be used.
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/prelim/CoolRoom.h"
#include "platform/xbase/Calls.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace pr = shared::schema::product;
namespace pu = shared::schema::purchase;

std::string Product(const std::string& code, const std::string& desc, const std::string& flags,
                    const std::string& discontinued) {
    std::string r = Rec(pr::kWidth, {{pr::CODE.col, code}, {pr::DESCRIPTN.col, desc}});
    shared::PutField(r, pr::PRODFLAGS, flags);
    shared::PutField(r, pr::DISCONTIN, discontinued);
    return r;
}

std::string Purchase(const std::string& date, const std::string& prod, int qty, int round) {
    return Rec(pu::kWidth, {{pu::CODE.col, "0001"},
                            {pu::DATE.col, date},
                            {pu::PRODCODE.col, prod},
                            {pu::QTY.col, shared::PadLeft(std::to_string(qty), 5)},
                            {pu::TRUCK.col, shared::PadLeft(std::to_string(round), 2)}});
}

std::string Count(const std::string& date, const std::string& prod, const std::string& qty) {
    return " " + date + prod + shared::PadLeft(qty, 6) + std::string(5, ' ');
}

std::string Figures(std::initializer_list<int> f) {
    std::string out;
    for (int v : f) out += shared::PadLeft(std::to_string(v), 10);
    return out;
}

class CoolRoomTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        Table("product",
              {Product("0001", "FULL CREAM MILK 1L", "1", "0"),
               Product("0002", "LITE MILK 1L", "5", " "),
               Product("0003", "DELIVERY CRATES", "2", "0"),
               Product("0004", "OLD YOGHURT", "1", "1"), Product("0005", "CREAM 300ML", "1", "0")});
        Table("purchase");
        Table("leftover");
    }
    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::CoolRoom>("CoolRoom", [&](pellmar::CoolRoom& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::CoolRoom form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    std::vector<std::string> Counts() {
        shared::OpenTable(core(), "leftover", 20, "DATE", 20, shared::OpenChecks::None);
        std::vector<std::string> out;
        xb::Table* db = core().DbHandle[20];
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            out.push_back(shared::ReadRecord(core(), 20));
        }
        xb::d4close(db);
        core().DbHandle[20] = nullptr;
        return out;
    }
    std::string Settings() {
        const std::string all = Get("config2.dat");
        return all.size() >= 8 * 128 ? all.substr(7 * 128, 128) : std::string();
    }
    void Type(pellmar::CoolRoom& f, int box, const char* text) {
        d.type(f.Text1[box], text);
        d.press(vbKeyReturn);
    }
    // Another PC's cool-room form on the same folder, played by play with its own driver, then
    // closed.
    void OnOtherPc(const std::function<void(pellmar::CoolRoom&, forms::Driver&)>& play) {
        forms::Headless rt2;
        forms::Driver d2{rt2};
        pellmar::State other(clock_, rt2);
        other.core.DataDir = dir();
        other.UserName = "CD";
        d2.onModal<pellmar::CoolRoom>("CoolRoom", [&](pellmar::CoolRoom& g) {
            play(g, d2);
            d2.click(g.Command3);
        });
        pellmar::CoolRoom g(other);
        g.Show(vbModal);
        EXPECT_EQ(rt2.pendingAnswers(), 0u);
    }
    // The date box left, then each (line, count) typed into the "Actual Qty" box.
    static void Count13th(pellmar::CoolRoom& f, forms::Driver& dr, bool newList,
                          const std::vector<std::pair<int, const char*>>& counts) {
        dr.check(f.Check1[2], newList ? vbChecked : vbUnchecked);
        dr.type(f.Text1[0], "13092024");
        dr.press(vbKeyReturn);
        for (const auto& [line, qty] : counts) {
            dr.select(f.List1, line);
            dr.type(f.Text1[2], qty);
            dr.press(vbKeyReturn);
        }
    }
    // The date and the rounds: cool room 90, drivers 1 to 5, runbacks 9.
    void Rounds(pellmar::CoolRoom& f, const char* date) {
        Type(f, 0, date);
        Type(f, 1, "90");
        Type(f, 3, "1");
        Type(f, 4, "5");
        Type(f, 5, "9");
    }
};

// The placeholder line until a date is given; counts are stored as typed (letters too), one
// record per date and product, overwritten by the next save; the saved counts come back in code
// order.
TEST_F(CoolRoomTest, CountsSavedOnePerProductAndDate) {
    Table("leftover", {Count("20240912", "0001", "40")});
    Run([&](pellmar::CoolRoom& f) {
        EXPECT_EQ(f.Caption(), "Cool Room Report");
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0), "Product");
        Type(f, 0, "13092024");
        EXPECT_EQ(f.Text1[0].Text(), "13-09-2024");
        // The stocked products that are not discontinued, the first one to be counted.
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(1), "0002 " + shared::PadRight("LITE MILK 1L", 25) + "       ");
        EXPECT_EQ(f.Label1[17].Caption(), shared::PadRight("FULL CREAM MILK 1L", 25));
        EXPECT_EQ(f.ActiveControl(), &f.Text1[1]);
        d.select(f.List1, 0);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[2]);
        for (const char* q : {"30", "abc", "7"}) Type(f, 2, q);
        EXPECT_EQ(f.ActiveControl(), &f.Text1[3]);  // after the last line
        EXPECT_EQ(f.List1.List(0).substr(31), "    30");
        d.answer(vbOK, "Start quantities have been saved for 13-09-2024.");
        d.click(f.Command5);
        d.select(f.List1, 2);
        Type(f, 2, "9");
        d.answer(vbOK, "Start quantities have been saved for 13-09-2024.");
        d.click(f.Command5);
    });
    EXPECT_EQ(Counts(), (std::vector<std::string>{
                            Count("20240912", "0001", "40"), Count("20240913", "0001", "30"),
                            Count("20240913", "0002", "abc"), Count("20240913", "0005", "9")}));
    // The saved counts of a date, unless a new product list is asked for.
    Run([&](pellmar::CoolRoom& f) {
        Type(f, 0, "12092024");
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.List(0),
                  "0001 " + shared::PadRight("FULL CREAM MILK 1L", 25) + "     40");
        EXPECT_EQ(f.Text1[2].Text(), "40");
        d.check(f.Check1[2]);
        Type(f, 0, "12092024");
        EXPECT_EQ(f.List1.ListCount(), 3);
    });
}

// Two PCs count 13-09-2024 at once: this one lists the date and types its counts, the other
// then saves its own, then this one saves. Counts the user left alone keep what the other PC
// saved (the user told); a count changed here is written over the stored one; a count both
// changed to different values writes nothing, shows the counts as stored, and a save after
// typing it again goes through. The counts end as the two saves one after the other leave them,
// but where this list did not show the stored count ("Get New Product list for day"): there
// the serial save writes its blank over what it never showed, the two-PC save keeps it.
TEST_F(CoolRoomTest, CountsSavedOnAnotherPcMeanwhileAreNotWrittenOver) {
    const std::string saved = "Start quantities have been saved for 13-09-2024.";
    const auto kept = [](const char* what) {
        return std::string("Another PC changed ") + what +
               " on 13-09-2024 while this screen was open: its changes were kept with yours, as "
               "now shown.";
    };
    const std::vector<std::string> counted = {Count("20240913", "0001", "40"),
                                              Count("20240913", "0002", "12"),
                                              Count("20240913", "0005", "9")};
    using Typed = std::vector<std::pair<int, const char*>>;
    struct Case {
        const char* name;
        std::vector<std::string> stored;
        bool newList;  // this PC's list is the product list, not the saved counts
        Typed mine, theirs;
        std::string told;  // after the other PC's save, before "saved" (none when empty)
        bool clash;        // nothing written: the counts typed again and saved
        std::vector<std::string> after;
        std::vector<std::string> serial;  // the saves one after the other (empty: as after)
    };
    const Case cases[] = {
        {"different products",
         counted,
         false,
         {{0, "30"}},
         {{2, "7"}},
         kept("the count of 0005"),
         false,
         {Count("20240913", "0001", "30"), counted[1], Count("20240913", "0005", "7")},
         {}},
        {"the same product to the same count",
         counted,
         false,
         {{0, "30"}},
         {{0, "30"}},
         "",
         false,
         {Count("20240913", "0001", "30"), counted[1], counted[2]},
         {}},
        {"the same product to different counts",
         counted,
         false,
         {{0, "30"}, {1, "11"}},
         {{0, "35"}, {2, "7"}},
         shared::ChangedMeanwhileText("the count of 0001 on 13-09-2024"),
         true,
         {Count("20240913", "0001", "30"), Count("20240913", "0002", "11"),
          Count("20240913", "0005", "7")},
         {}},
        {"the first counts of the date, saved there meanwhile",
         {},
         false,
         {{0, "30"}},
         {{1, "5"}, {2, "3"}},
         kept("the counts of 0002, 0005"),
         false,
         {Count("20240913", "0001", "30"), Count("20240913", "0002", "5"),
          Count("20240913", "0005", "3")},
         {}},
        {"a new product list over saved counts",
         counted,
         true,
         {{0, "30"}},
         {{1, "15"}},
         kept("the count of 0002"),
         false,
         {Count("20240913", "0001", "30"), Count("20240913", "0002", "15"),
          Count("20240913", "0005", "")},
         {Count("20240913", "0001", "30"), Count("20240913", "0002", ""),
          Count("20240913", "0005", "")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto theirs = [&] {
            OnOtherPc([&](pellmar::CoolRoom& g, forms::Driver& d2) {
                Count13th(g, d2, false, c.theirs);
                d2.answer(vbOK, saved);
                d2.click(g.Command5);
            });
        };
        Remove("config2.dat");
        Table("leftover", c.stored);
        std::vector<std::string> afterTheirs;
        Run([&](pellmar::CoolRoom& f) {
            Count13th(f, d, c.newList, c.mine);
            theirs();
            afterTheirs = Counts();
            if (!c.told.empty()) d.answer(vbOK, c.told);
            if (!c.clash) d.answer(vbOK, saved);
            d.click(f.Command5);
            if (c.clash) {
                // Nothing written; the list shows the counts as the other PC saved them.
                EXPECT_EQ(Counts(), afterTheirs);
                ASSERT_EQ(f.List1.ListCount(), 3);
                EXPECT_EQ(f.List1.List(0).substr(31), "    35");
                EXPECT_EQ(f.List1.List(1).substr(31), "    12");
                EXPECT_EQ(f.List1.List(2).substr(31), "     7");
                for (const auto& [line, qty] : c.mine) {
                    d.select(f.List1, line);
                    Type(f, 2, qty);
                }
                d.answer(vbOK, saved);
                d.click(f.Command5);
            }
            // The list shows the counts as stored now (the products in the order of c.after).
            ASSERT_EQ(f.List1.ListCount(), 3);
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(f.List1.List(static_cast<int>(i)).substr(31), c.after[i].substr(13, 6));
        });
        EXPECT_EQ(Counts(), c.after);

        // The control: the other PC's save, then this one's.
        Remove("config2.dat");
        Table("leftover", c.stored);
        theirs();
        Run([&](pellmar::CoolRoom& f) {
            Count13th(f, d, c.newList, c.mine);
            d.answer(vbOK, saved);
            d.click(f.Command5);
        });
        EXPECT_EQ(Counts(), c.serial.empty() ? c.after : c.serial);
    }
}

// Record 8: check boxes, then every box at its column (the last "Actual Qty" too); read back
// but for that box. A record never written leaves the boxes empty.
TEST_F(CoolRoomTest, SettingsRecordRoundTrip) {
    Run([&](pellmar::CoolRoom& f) {
        EXPECT_EQ(f.Text1[1].Text(), "");
        EXPECT_EQ(f.Check1[0].Value(), vbUnchecked);
        Rounds(f, "13092024");
        Type(f, 1, "5");
        EXPECT_EQ(f.Text1[1].Text(), " 5");
        f.Text1[2].setText("12");
        f.Text1[6].setText("\\vidi32\\other\\");
        Type(f, 7, "");
        EXPECT_EQ(f.Text1[7].Text(), " 0");
        f.Text1[8].setText("98");
        d.check(f.Check1[1]);
        d.check(f.Check1[2]);
    });
    EXPECT_EQ(Settings(), "011  512     1 5 9" + shared::PadRight("\\vidi32\\other\\", 60) +
                              " 098" + std::string(46, ' '));
    Run([&](pellmar::CoolRoom& f) {
        EXPECT_EQ(f.Text1[1].Text(), "5");
        EXPECT_EQ(f.Text1[2].Text(), "");
        EXPECT_EQ(f.Text1[4].Text(), "5");
        EXPECT_EQ(f.Text1[6].Text(), "\\vidi32\\other\\");
        EXPECT_EQ(f.Text1[7].Text(), "0");
        EXPECT_EQ(f.Text1[8].Text(), "98");
        EXPECT_EQ(f.Check1[0].Value(), vbUnchecked);
        EXPECT_EQ(f.Check1[1].Value(), vbChecked);
        EXPECT_EQ(f.Check1[2].Value(), vbChecked);
    });
}

// Start 40, Purchased 20, To Drivers 25 (the runbacks round inside the drivers' range counts
// there), Expected 35, Actual 30, Missing 5; the additional system's loads on its rounds; a
// round that no box names counts nowhere; the product that is not stocked is printed, the
// discontinued one and the one without figures are not.
TEST_F(CoolRoomTest, ReportFiguresWithTheAdditionalSystem) {
    Table("leftover", {Count("20240912", "0001", "40"), Count("20240913", "0001", "30"),
                       Count("20240912", "0002", "12"), Count("20240913", "0002", "oops"),
                       Count("20240912", "0004", "6")});
    // The additional system's folder with its purchases, then this folder's.
    const std::filesystem::path alt = folder_.dir() / "alt";
    std::filesystem::create_directories(alt);
    const std::string altDir = alt.string() + "/";
    Table("purchase", {Purchase("20240913", "0002", 2, 3), Purchase("20240913", "0002", 5, 4),
                       Purchase("20240913", "0001", 6, 7)});
    for (const char* ext : {".dbf", ".vdx"})
        std::filesystem::rename(folder_.dir() / (std::string("purchase") + ext),
                                alt / (std::string("purchase") + ext));
    Table("purchase", {Purchase("20240913", "0001", 20, 90), Purchase("20240913", "0001", 15, 1),
                       Purchase("20240913", "0001", 10, 5), Purchase("20240913", "0002", 3, 9),
                       Purchase("20240913", "0002", 8, 7), Purchase("20240912", "0002", 50, 90),
                       Purchase("20240913", "0003", 4, 90), Purchase("20240913", "0004", 9, 90)});
    const std::string head =
        " 8114  2 4  725 3210 4210 5210 6210 7210 8210 921010210\r\n Cool Room Report.\r\n"
        "#05 Cool Room (13-09-2024)  on 13-09-2024.\r\n"
        " Code  Product                 Start Qty Purchased To Drivers  Runbacks Alternate  "
        "Expected  Actual   Missing  \r\n";
    const std::string rule = "# 1" + std::string(150, '_') + "\r\n";
    Run([&](pellmar::CoolRoom& f) {
        Rounds(f, "13092024");
        f.Text1[5].setText("5");  // the runbacks round inside the drivers' range
        f.Text1[6].setText(altDir);
        f.Text1[7].setText("3");
        f.Text1[8].setText("4");
        d.click(f.Command1);
        EXPECT_EQ(f.ActiveControl(), &f.Command2);
        EXPECT_FALSE(f.Label1[3].Visible());
        EXPECT_EQ(Get("report94AB.fil"),
                  head + " 0001 " + shared::PadRight("FULL CREAM MILK 1L", 25) +
                      Figures({40, 20, 25, 0, 0, 35, 30, 5}) + "\r\n 0002 " +
                      shared::PadRight("LITE MILK 1L", 25) + Figures({12, 0, 0, 0, 7, 5, 0, 5}) +
                      "\r\n 0003 " + shared::PadRight("DELIVERY CRATES", 25) +
                      Figures({0, 4, 0, 0, 0, 4, 0, 4}) + "\r\n" + rule + std::string(31, ' ') +
                      Figures({52, 24, 25, 0, 7, 44, 30, 14}) + "\r\n");
        // Every other round to the drivers, the purchases of the day before; the start stays
        // the count of the day before the report date.
        f.Text1[5].setText("9");
        f.Text1[6].setText("");
        d.check(f.Check1[1]);
        d.check(f.Check1[0]);
        d.click(f.Command1);
        EXPECT_EQ(Get("report94AB.fil"),
                  head + " 0001 " + shared::PadRight("FULL CREAM MILK 1L", 25) +
                      Figures({40, 0, 0, 0, 0, 40, 30, 10}) + "\r\n 0002 " +
                      shared::PadRight("LITE MILK 1L", 25) + Figures({12, 50, 0, 0, 0, 62, 0, 62}) +
                      "\r\n" + rule + std::string(31, ' ') +
                      Figures({52, 50, 0, 0, 0, 102, 30, 72}) + "\r\n");
        d.check(f.Check1[0], vbUnchecked);
        f.Text1[5].setText("9");
        d.click(f.Command1);
        EXPECT_NE(Get("report94AB.fil").find(Figures({12, 0, 8, 3, 0, 1, 0, 1})),
                  std::string::npos);
    });
}

// A folder that is not there: the message, then the report without the additional figures; the
// checks with only the last failing one shown.
TEST_F(CoolRoomTest, MissingAdditionalFolderAndRefusals) {
    Table("leftover", {Count("20240912", "0001", "40")});
    Run([&](pellmar::CoolRoom& f) {
        d.answer(vbOK, "Need Cool Room Round Number!");
        d.click(f.Command1);
        EXPECT_EQ(Get("report94AB.fil"), "");
        Rounds(f, "13092024");
        const std::string gone = dir() + "nowhere/";
        f.Text1[6].setText(gone);
        f.Text1[7].setText("1");
        f.Text1[8].setText("99");
        d.answer(vbOK, "Could Not Open " + gone +
                           "purchase!  The report leaves out the additional system's loads.");
        d.click(f.Command1);
        EXPECT_NE(Get("report94AB.fil")
                      .find(" 0001 " + shared::PadRight("FULL CREAM MILK 1L", 25) +
                            Figures({40, 0, 0, 0, 0, 40, 0, 40})),
                  std::string::npos);
    });
}

// A folder without its final separator is refused: "purchase" joined to it would name the table
// beside the folder ("altpurchase"), not the one in it.
TEST_F(CoolRoomTest, AdditionalFolderWithoutItsSeparatorIsRefused) {
    Table("leftover", {Count("20240912", "0001", "40")});
    std::filesystem::create_directories(folder_.dir() / "alt");
    Table("purchase", {Purchase("20240913", "0001", 3, 70)});
    for (const char* ext : {".dbf", ".vdx"})
        std::filesystem::rename(folder_.dir() / (std::string("purchase") + ext),
                                folder_.dir() / (std::string("altpurchase") + ext));
    Table("purchase");
    Run([&](pellmar::CoolRoom& f) {
        Rounds(f, "13092024");
        const std::string alt = dir() + "alt";
        f.Text1[6].setText(alt);
        f.Text1[7].setText("3");
        f.Text1[8].setText("3");
        d.answer(vbOK, "Could Not Open " + alt +
                           "purchase!  The report leaves out the additional system's loads.");
        d.click(f.Command1);
        EXPECT_NE(Get("report94AB.fil")
                      .find(" 0001 " + shared::PadRight("FULL CREAM MILK 1L", 25) +
                            Figures({40, 0, 0, 0, 0, 40, 0, 40})),
                  std::string::npos);
    });
}

}  // namespace
