// The stock control counts on a fixture folder: the line arithmetic, the day's list at load and
// after a date change, entering counts, Save (credits kept, new records, the products' stock),
// Reset, the refusals, a table without credits and the options of config2.dat; counts and
// credits saved on a second PC while the form is open.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/TruckRecords.h"
#include "shared/reports/Printing.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/deliveries/Forms.h"
#include "vezo/deliveries/StockCr.h"
#include "vezo/deliveries/StockRec.h"
#include "vezo/deliveries/Stockman.h"

namespace {

using forms::vbChecked;
using forms::vbKeyReturn;
using forms::vbNo;
using forms::vbOK;
using forms::vbYes;
namespace pr = shared::schema::product;
using vezo::CountRules;

std::string Product(const std::string& code, const std::string& desc, const std::string& flags,
                    const std::string& perCrate, const std::string& stock,
                    const std::string& discontinued = "0") {
    std::string r(pr::kWidth, ' ');
    shared::PutField(r, pr::CODE, code);
    shared::PutField(r, pr::DESCRIPTN, desc);
    shared::PutField(r, pr::UNITSCRATE, perCrate);
    shared::PutField(r, pr::STOCK, shared::PadLeft(stock, 6));
    shared::PutField(r, pr::PRODFLAGS, flags);
    shared::PutField(r, pr::DISCONTIN, discontinued);
    return r;
}
// A stockman record as the table holds it (deletion flag first), 28 wide or cut.
std::string Count(const std::string& date, const std::string& code, const std::string& count,
                  const std::string& credits = "", int width = 28) {
    std::string r = " " + date + code + shared::PadLeft(count, 6) + " " +
                    (credits.empty() ? std::string(6, ' ') : shared::PadLeft(credits, 6)) + "  ";
    return r.substr(0, static_cast<std::size_t>(width));
}
// A list line: code, description, units per crate and the three figures in 7 each.
std::string Line(const std::string& code, const std::string& desc, const std::string& upc,
                 const std::string& crates, const std::string& units, const std::string& total) {
    return code + " " + shared::PadRight(desc, 25) + " " + upc + shared::PadLeft(crates, 7) +
           shared::PadLeft(units, 7) + shared::PadLeft(total, 7);
}

TEST(StockLine, AddItemWorksOutTheTotalAndMovesWholeCratesOutOfTheUnits) {
    struct Case {
        const char* upc;
        const char* crates;
        const char* units;
        const char* want;  // crates, units, total as written back
    } cases[] = {
        {"12", "", "30", "     2     6    30"},  // 30 at 12 a crate
        {"12", "1", "15", "     2     3    27"},
        {"12", "0", "12", "     0    12    12"},  // a full crate of units stays units
        {" 0", "3", "5", "     3     5     5"},   // no units per crate: crates as typed
        {"12", "2", "", "     2     0    24"},
        {"12", "1", "-5", "     1    -5     7"},
    };
    for (const Case& c : cases) {
        const std::string base = Line("0100", "MILK", c.upc, "", "", "");
        const std::string l = vezo::AddItem(base, c.crates, c.units);
        EXPECT_EQ(l.size(), 54u);
        EXPECT_EQ(l.substr(0, 34), base.substr(0, 34));
        EXPECT_EQ(l.substr(34, 6) + l.substr(41, 6) + l.substr(48, 6), c.want)
            << c.upc << " / " << c.crates << " / " << c.units;
    }
}

TEST(StockLine, TheListRulesAtLoadAndAfterADateChange) {
    const std::string neg = Product("0500", "ROLLS", "1", "12", "-5");
    EXPECT_EQ(vezo::CountLine(neg, -5, CountRules::Load),
              Line("0500", "ROLLS", "12", "", "-5", "-5"));
    EXPECT_EQ(vezo::CountLine(neg, -5, CountRules::DateChange),
              Line("0500", "ROLLS", "12", "", "", "-5"));
    EXPECT_EQ(vezo::CountLine(neg, 0, CountRules::DateChange),
              Line("0500", "ROLLS", "12", "", "", ""));
    EXPECT_EQ(vezo::CountLine(neg, 30, CountRules::Load),
              Line("0500", "ROLLS", "12", "2", "6", "30"));
    EXPECT_EQ(vezo::CountLine(Product("0600", "LOOSE", "1", " 0", ""), 7, CountRules::DateChange),
              Line("0600", "LOOSE", " 0", "", "7", "7"));
    struct Case {
        const char* flags;
        const char* discontinued;
        bool load, dateChange;
    } cases[] = {{"1", "0", true, true},  {"5", "0", true, true},   {"2", "0", false, true},
                 {"4", "0", false, true}, {"0", "0", false, false}, {"1", "1", false, false}};
    for (const Case& c : cases) {
        const std::string p = Product("0700", "X", c.flags, "12", "", c.discontinued);
        EXPECT_EQ(vezo::OnCountList(p, CountRules::Load), c.load) << c.flags << c.discontinued;
        EXPECT_EQ(vezo::OnCountList(p, CountRules::DateChange), c.dateChange) << c.flags;
    }
}

TEST(StockLine, MessagesNameSixCodesAndCountTheRest) {
    EXPECT_EQ(vezo::CodesText({"0100"}), "0100");
    EXPECT_EQ(vezo::CodesText({"0100", "0200", "0300", "0400", "0500", "0600"}),
              "0100, 0200, 0300, 0400, 0500, 0600");
    EXPECT_EQ(vezo::CodesText({"0100", "0200", "0300", "0400", "0500", "0600", "0700", "0800"}),
              "0100, 0200, 0300, 0400, 0500, 0600 and 2 more");
}

class StockmanForm : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240910";
        Table("product", {Product("0100", "FULL CREAM 2L", "5", "12", "30"),
                          Product("0200", "LOW FAT 1L", "1", " 9", "4"),
                          Product("0300", "RYE BREAD", "2", "10", "8"),
                          Product("0400", "OLD LINE", "1", "12", "6", "1"),
                          Product("0500", "ROLLS", "1", "12", "-5")});
        StockTable({Count("20240911", "0100", "50", "3"), Count("20240912", "0300", "", "2")});
        for (const char* t : {"invprod", "purchase", "truck", "purcred", "prelim"}) Table(t);
        vezo::RegisterDeliveriesForms(s());
    }
    void StockTable(const std::vector<std::string>& recs, int width = 0) {
        Table("stockman", recs, width);
    }
    void Run(std::function<void(vezo::Stockman&)> play) {
        d.onModal<vezo::Stockman>("Stockman", std::move(play));
        ASSERT_TRUE(s().OpenForm("Stockman"));
    }
    // Crates and units typed, then Enter in Units.
    void Enter(vezo::Stockman& f, const std::string& crates, const std::string& units) {
        d.type(f.Text1[2], crates);
        d.type(f.Text1[1], units);
        d.press(vbKeyReturn);
    }
    std::vector<std::string> Stock() { return Records("stockman", "DATE"); }
    std::string ProductStock(const std::string& code) {
        for (const auto& r : Records("product", "CODE"))
            if (shared::FieldAt(r, pr::CODE) == code) return shared::FieldAt(r, pr::STOCK);
        return "?";
    }
};

TEST_F(StockmanForm, LoadsTomorrowsListAndRebuildsItAfterADateChange) {
    Run([&](vezo::Stockman& f) {
        EXPECT_EQ(f.Caption(), "Stock  Control");
        EXPECT_EQ(f.Text1[0].Text(), "11-09-2024");
        EXPECT_EQ(f.ListDate, "20240911");
        EXPECT_TRUE(f.HasCredits);
        EXPECT_TRUE(f.Command5.Visible());
        EXPECT_EQ(core().ReportNo, 17);
        // Counted 50 for tomorrow; the others from the product's stock, -5 split too.
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(0), Line("0100", "FULL CREAM 2L", "12", "4", "2", "50"));
        EXPECT_EQ(f.List1.List(1), Line("0200", "LOW FAT 1L", " 9", "", "4", "4"));
        EXPECT_EQ(f.List1.List(2), Line("0500", "ROLLS", "12", "", "-5", "-5"));
        EXPECT_EQ(f.List1.ListIndex(), 0);
        EXPECT_EQ(f.Text1[3].Text(), "0100");
        EXPECT_EQ(f.Text1[2].Text(), "4");
        EXPECT_EQ(f.Text1[1].Text(), "2");
        ASSERT_EQ(f.List2[0].ListCount(), 100);
        EXPECT_EQ(f.List2[1].List(5), "R: 5");
        EXPECT_TRUE(f.List2[0].Selected(99));
        EXPECT_EQ(f.List2[0].List(99), "All Rounds");

        // The next day: flags "2" listed, a record with a blank count shows blank, -5 alone.
        d.type(f.Text1[0], "12-09-2024");
        d.focus(f.Text1[2]);
        EXPECT_EQ(f.ListDate, "20240912");
        ASSERT_EQ(f.List1.ListCount(), 4);
        EXPECT_EQ(f.List1.List(0), Line("0100", "FULL CREAM 2L", "12", "2", "6", "30"));
        EXPECT_EQ(f.List1.List(2), Line("0300", "RYE BREAD", "10", "", "", ""));
        EXPECT_EQ(f.List1.List(3), Line("0500", "ROLLS", "12", "", "", "-5"));
        // With zero quantities for unsaved days.
        d.check(f.Check1[1]);
        d.type(f.Text1[0], "13-09-2024");
        d.focus(f.Text1[2]);
        EXPECT_EQ(f.List1.List(0), Line("0100", "FULL CREAM 2L", "12", "", "", ""));

        d.click(f.Command7);
        ASSERT_EQ(rt_.helpShown().size(), 1u);
        EXPECT_EQ(rt_.helpShown()[0].file, "\\vidi32\\stockcon.hlp");
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(core().ReportNo, 0);
    for (auto* t : core().DbHandle) EXPECT_EQ(t, nullptr);
    // Only "If not already saved then start with Zero Quantities" ticked.
    const std::string cfg = Get("config2.dat");
    ASSERT_EQ(cfg.size(), 16u * 128u);
    EXPECT_EQ(cfg.substr(15 * 128), "00000001000" + std::string(117, ' '));
}

TEST_F(StockmanForm, EnteredCountsAreSavedKeepingCreditsAndTheLastLineTakesItsFigures) {
    Run([&](vezo::Stockman& f) {
        Enter(f, "1", "15");  // 0100: 27
        EXPECT_EQ(f.List1.List(0), Line("0100", "FULL CREAM 2L", "12", "2", "3", "27"));
        EXPECT_EQ(f.List1.ListIndex(), 1);
        EXPECT_EQ(f.CurLine, 1);
        Enter(f, "", "30");  // 0200 at 9 a crate: 3 crates 3
        EXPECT_EQ(f.List1.ListIndex(), 2);
        Enter(f, "2", "1");  // the last line takes its figures and stays
        EXPECT_EQ(f.List1.List(2), Line("0500", "ROLLS", "12", "2", "1", "25"));
        EXPECT_EQ(f.List1.ListIndex(), 2);
        // A click commits the shown figures to the line they were showing.
        d.type(f.Text1[1], "3");
        d.select(f.List1, 0);
        EXPECT_EQ(f.List1.List(2), Line("0500", "ROLLS", "12", "2", "3", "27"));
        EXPECT_EQ(f.Text1[2].Text(), "2");
        // The code box jumps to its product.
        d.type(f.Text1[3], "200");
        d.focus(f.Text1[2]);
        EXPECT_EQ(f.List1.ListIndex(), 1);
        EXPECT_EQ(f.Text1[3].Text(), "0200");
        d.check(f.Check1[0]);
        d.answer(vbOK, "Operation Complete.");
        d.click(f.Command1);
        d.click(f.Command4);
    });
    EXPECT_EQ(Stock(), (std::vector<std::string>{
                           Count("20240911", "0100", "27", "3"), Count("20240911", "0200", "30"),
                           Count("20240911", "0500", "27"), Count("20240912", "0300", "", "2")}));
    EXPECT_EQ(ProductStock("0100"), "    27");
    EXPECT_EQ(ProductStock("0500"), "    27");
    EXPECT_EQ(ProductStock("0300"), "     8");
}

TEST_F(StockmanForm, RefusalsResetAndValuesLeftOnADateChange) {
    Run([&](vezo::Stockman& f) {
        s().UserLevel = 5;
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command1);
        s().UserLevel = 4;
        f.Text1[0].setText("");
        d.answer(vbOK, "You must specify a Valid Date!");
        d.click(f.Command1);
        EXPECT_EQ(Stock().size(), 2u);

        // The shown quantities saved under another date.
        d.check(f.Check4[4]);
        d.type(f.Text1[0], "20-09-2024");
        d.focus(f.Text1[2]);
        EXPECT_EQ(f.ListDate, "20240911");
        EXPECT_EQ(f.List1.List(0), Line("0100", "FULL CREAM 2L", "12", "4", "2", "50"));
        d.answer(vbNo, "Reset Quantities to Zero? Proceed?");
        d.click(f.Command8);
        EXPECT_EQ(f.List1.List(1), Line("0200", "LOW FAT 1L", " 9", "", "4", "4"));
        d.answer(vbYes, "Reset Quantities to Zero? Proceed?");
        d.click(f.Command8);
        EXPECT_EQ(f.List1.List(1), Line("0200", "LOW FAT 1L", " 9", "", "", ""));
        d.answer(vbOK, "Operation Complete.");
        d.click(f.Command1);
        d.click(f.Command4);
    });
    const auto recs = Stock();
    ASSERT_EQ(recs.size(), 5u);
    EXPECT_EQ(recs[2], Count("20240920", "0100", ""));
    EXPECT_EQ(recs[4], Count("20240920", "0500", ""));
}

// The counts carried to another date ("Leave values on Date Change") go over counts stored for
// that date only when the user says so, No (Enter) saving nothing; Yes writes the list there,
// the stored record keeping its credits. A count another PC saves for that date after the
// question, while this save waits for the update lock, refuses the save and the date is listed.
TEST_F(StockmanForm, CountsCarriedToADateWithCountsAskBeforeReplacingThem) {
    const std::string question =
        "Stored now for 20-09-2024: 0200 LOW FAT 1L 9.  This list was loaded for 11-09-2024.  "
        "Replace what is stored with this list?";
    struct Case {
        const char* name;
        int answer;  // 0: Enter
        bool otherAtLock = false;
    };
    const Case cases[] = {{"Enter", 0}, {"No", vbNo}, {"Yes", vbYes},
                          {"another PC counts the 20th while this save waits", vbYes, true}};
    const std::vector<std::string> start = {Count("20240911", "0100", "50", "3"),
                                            Count("20240912", "0300", "", "2"),
                                            Count("20240920", "0200", "9", "1")};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StockTable(start);
        std::unique_ptr<shared::UpdateLock> other;
        Run([&](vezo::Stockman& f) {
            d.check(f.Check4[4]);
            d.type(f.Text1[0], "20-09-2024");
            d.focus(f.Text1[2]);
            if (k.answer == 0)
                d.answerEnter(question);
            else
                d.answer(k.answer, question);
            if (k.otherAtLock) {
                other = std::make_unique<shared::UpdateLock>(dir());
                rt_.atDoEvents(1, [&] {
                    other.reset();
                    os::Clock clock2;
                    forms::Headless rt2;
                    vezo::State pc2(dir(), clock2, rt2);
                    shared::OpenTable(pc2.core, "stockman", 2, "DATE", 2);
                    pc2.core.RecStr = Count("20240920", "0500", "6");
                    shared::WriteRecord(pc2.core, 2, 0);
                    vezo::CloseTables(pc2);
                });
                d.answer(vbOK, shared::ChangedMeanwhileText("the counts of 20-09-2024"));
            } else if (k.answer == vbYes) {
                d.answer(vbOK, "Operation Complete.");
            }
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
            if (k.otherAtLock) {
                // The 20th as stored now is listed.
                EXPECT_EQ(f.ListDate, "20240920");
                EXPECT_EQ(f.List1.List(1), Line("0200", "LOW FAT 1L", " 9", "1", "", "9"));
            } else if (k.answer == vbYes) {
                // Saved again, the list stands for the 20th: what it wrote there is not asked of.
                EXPECT_EQ(f.ListDate, "20240920");
                d.answer(vbOK, "Operation Complete.");
                d.click(f.Command1);
                EXPECT_EQ(rt_.pendingAnswers(), 0u);
            }
            d.click(f.Command4);
        });
        std::vector<std::string> want = start;
        if (k.otherAtLock) {
            want.push_back(Count("20240920", "0500", "6"));
        } else if (k.answer == vbYes) {
            want = {Count("20240911", "0100", "50", "3"), Count("20240912", "0300", "", "2"),
                    Count("20240920", "0100", "50"), Count("20240920", "0200", "4", "1"),
                    Count("20240920", "0500", "-5")};
        }
        EXPECT_EQ(Stock(), want);
    }
}

// Counts typed for the listed day and the date box left with another date: the list is made
// again only when the user says so. No (Enter) keeps the typed counts, saved under the new date
// as values left on a date change are; Yes lists the new date, whose save stores that list as
// it opened, the products' stock, none of the counts typed.
TEST_F(StockmanForm, CountsTypedForADayAreNotDroppedUnaskedByADateChange) {
    const std::string question = shared::DropTypedText("11-09-2024", "20-09-2024");
    const std::vector<std::string> start = Stock();
    // The control: the same counts carried to the 20th with "Leave values on Date Change".
    Run([&](vezo::Stockman& f) {
        d.check(f.Check4[4]);
        Enter(f, "1", "15");
        d.type(f.Text1[0], "20-09-2024");
        d.focus(f.Text1[2]);
        d.answer(vbOK, "Operation Complete.");
        d.click(f.Command1);
        d.click(f.Command4);
    });
    const std::vector<std::string> control = Stock();
    for (int answer : {0, int{vbNo}, int{vbYes}}) {
        SCOPED_TRACE(answer);
        StockTable(start);
        Run([&](vezo::Stockman& f) {
            Enter(f, "1", "15");  // 0100: 27
            d.type(f.Text1[0], "20-09-2024");
            if (answer == 0)
                d.answerEnter(question);
            else
                d.answer(answer, question);
            d.focus(f.Text1[2]);
            EXPECT_EQ(f.ListDate, answer == vbYes ? "20240920" : "20240911");
            EXPECT_EQ(f.List1.List(0), answer == vbYes
                                           ? Line("0100", "FULL CREAM 2L", "12", "2", "6", "30")
                                           : Line("0100", "FULL CREAM 2L", "12", "2", "3", "27"));
            d.answer(vbOK, "Operation Complete.");
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
            d.click(f.Command4);
        });
        std::vector<std::string> listed = start;
        for (const auto& [code, stock] : {std::pair{"0100", "30"}, std::pair{"0200", "4"},
                                          std::pair{"0300", "8"}, std::pair{"0500", "-5"}})
            listed.push_back(Count("20240920", code, stock));
        EXPECT_EQ(Stock(), answer == vbYes ? listed : control);
    }
}

TEST_F(StockmanForm, ATableWithoutCreditsHidesThemAndKeepsItsWidth) {
    StockTable({Count("20240911", "0100", "50", "", 20)}, 20);
    Run([&](vezo::Stockman& f) {
        EXPECT_FALSE(f.HasCredits);
        EXPECT_FALSE(f.Command5.Visible());
        EXPECT_EQ(f.Check3[1].Value(), vbChecked);
        Enter(f, "0", "7");
        d.answer(vbOK, "Operation Complete.");
        d.click(f.Command1);
        d.click(f.Command4);
    });
    // Every line stored, the untouched ones as the products' stock they showed.
    EXPECT_EQ(Stock(), (std::vector<std::string>{Count("20240911", "0100", "7", "", 20),
                                                 Count("20240911", "0200", "4", "", 20),
                                                 Count("20240911", "0500", "-5", "", 20)}));
}

TEST_F(StockmanForm, CreditsOfTheDateAreEnteredAndSavedKeepingTheCounts) {
    Run([&](vezo::Stockman& f) {
        d.onModal<vezo::StockCr>("StockCr", [&](vezo::StockCr& cr) {
            EXPECT_EQ(cr.Caption(), "Stock Control .. Enter Credits");
            // Flags "2" is listed here; the stored credit shows, none is blank.
            ASSERT_EQ(cr.List1.ListCount(), 4);
            EXPECT_EQ(cr.List1.List(0),
                      "0100 " + shared::PadRight("FULL CREAM 2L", 25) + "       3");
            EXPECT_EQ(cr.List1.List(1),
                      "0200 " + shared::PadRight("LOW FAT 1L", 25) + std::string(8, ' '));
            EXPECT_EQ(cr.List1.List(2).substr(0, 14), "0300 RYE BREAD");
            EXPECT_EQ(cr.Label1[0].Caption(), "0100 " + shared::PadRight("FULL CREAM 2L", 25));
            EXPECT_EQ(cr.Text1.Text(), "3");
            d.type(cr.Text1, "6");
            d.press(vbKeyReturn);
            EXPECT_EQ(cr.List1.List(0).substr(30), "       6");
            EXPECT_EQ(cr.List1.ListIndex(), 1);
            // The last line takes its figure and stays.
            d.select(cr.List1, 3);
            d.type(cr.Text1, "2");
            d.press(vbKeyReturn);
            EXPECT_EQ(cr.List1.List(3).substr(32), "     2");
            EXPECT_EQ(cr.List1.ListIndex(), 3);
            s().UserLevel = 5;
            d.answer(vbOK, "You have No Access to this function!");
            d.click(cr.Command1);
            EXPECT_EQ(Stock().size(), 2u);
            s().UserLevel = 1;
            d.answer(vbOK, "Operation Complete.");
            d.click(cr.Command1);
            d.click(cr.Command2);
        });
        d.click(f.Command5);
        EXPECT_EQ(s().PeriodFrom, "20240911");
        EXPECT_EQ(Stock(), (std::vector<std::string>{
                               Count("20240911", "0100", "50", "6"), Count("20240911", "0200", ""),
                               Count("20240911", "0300", ""), Count("20240911", "0500", "", "2"),
                               Count("20240912", "0300", "", "2")}));
        // The counts saved after it: every line into the record its credit made, the credit
        // kept: 0500 as typed, 0200 as the product's stock it showed.
        d.type(f.Text1[3], "500");
        d.focus(f.Text1[2]);
        Enter(f, "", "3");
        d.answer(vbOK, "Operation Complete.");
        d.click(f.Command1);
        d.click(f.Command4);
    });
    EXPECT_EQ(Stock(), (std::vector<std::string>{
                           Count("20240911", "0100", "50", "6"), Count("20240911", "0200", "4"),
                           Count("20240911", "0300", ""), Count("20240911", "0500", "3", "2"),
                           Count("20240912", "0300", "", "2")}));
}

// Two PCs on one day's counts and credits. A play acts on a Stockman form through a driver.
using Play = std::function<void(forms::Driver&, vezo::Stockman&)>;

int LineOf(const forms::ListBox& list, const std::string& code) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i).substr(0, 4) == code) return i;
    return -1;
}
// The count of code typed in units and committed (the code box selects its line).
Play Counted(const std::string& code, const std::string& units) {
    return [=](forms::Driver& dr, vezo::Stockman& f) {
        dr.type(f.Text1[3], code);
        dr.focus(f.Text1[2]);
        dr.type(f.Text1[2], "0");
        dr.type(f.Text1[1], units);
        dr.press(vbKeyReturn);
    };
}
// The credit of code typed and entered on the credits form.
void Credited(forms::Driver& dr, vezo::StockCr& cr, const std::string& code,
              const std::string& qty) {
    dr.select(cr.List1, LineOf(cr.List1, code));
    dr.type(cr.Text1, qty);
    dr.press(vbKeyReturn);
}
// The other PC's whole visit: plays, then Save and Exit.
Play Saved(Play play) {
    return [=](forms::Driver& dr, vezo::Stockman& f) {
        play(dr, f);
        dr.answer(vbOK, "Operation Complete.");
        dr.click(f.Command1);
    };
}
// The other PC's credits visit: the credit of code entered and saved.
Play CreditSaved(const std::string& code, const std::string& qty) {
    return [=](forms::Driver& dr, vezo::Stockman& f) {
        dr.onModal<vezo::StockCr>("StockCr", [&dr, code, qty](vezo::StockCr& cr) {
            Credited(dr, cr, code, qty);
            dr.answer(vbOK, "Operation Complete.");
            dr.click(cr.Command1);
            dr.click(cr.Command2);
        });
        dr.click(f.Command5);
    };
}

class TwoPcs : public StockmanForm {
  protected:
    // The folder of each run: the products, the day's records and no stored options.
    void Start(const std::vector<std::string>& stock) {
        Table("product", {Product("0100", "FULL CREAM 2L", "5", "12", "30"),
                          Product("0200", "LOW FAT 1L", "1", " 9", "4"),
                          Product("0300", "RYE BREAD", "2", "10", "8"),
                          Product("0500", "ROLLS", "1", "12", "-5")});
        StockTable(stock);
        Put("config2.dat", "");
    }
    void OnOtherPc(const Play& play) {
        fixture::SecondPc pc2(s(), vezo::RegisterDeliveriesForms);
        pc2.Run<vezo::Stockman>("Stockman", [&](vezo::Stockman& g) {
            play(pc2.d, g);
            pc2.d.click(g.Command4);
        });
    }
    // The records of both tables in key order (a table's header tells its saves apart).
    std::vector<std::string> Tables() {
        std::vector<std::string> out = Stock();
        for (const std::string& r : Records("product", "CODE")) out.push_back(r);
        return out;
    }
    static std::string Said(const std::string& what, const std::string& codes) {
        return "Another PC changed the " + what + " of " + codes +
               " on 11-09-2024 while this screen was open: its " + what +
               " were kept with yours, as now shown.";
    }
};

// The counts of tomorrow listed here, another PC saving its own meanwhile: lines changed there
// and left alone here are kept, a count changed on both to different totals stops the save (the
// day listed again), a stock changed there never does, and the tables end as saving one after
// the other leaves them.
TEST_F(TwoPcs, CountsSavedOnAnotherPcMeanwhileAreNotWrittenOver) {
    const std::vector<std::string> counted = {Count("20240911", "0100", "50", "3"),
                                              Count("20240911", "0200", "4"),
                                              Count("20240911", "0500", "-5")};
    const std::vector<std::string> noRecord0200 = {Count("20240911", "0100", "50", "3"),
                                                   Count("20240911", "0500", "-5")};
    // Another PC's count of 0200 on the next day with "Update Product List": its stock becomes 7.
    const Play stockOf0200 = [](forms::Driver& dr, vezo::Stockman& f) {
        dr.type(f.Text1[0], "12-09-2024");
        dr.focus(f.Text1[2]);
        dr.check(f.Check1[0]);
        Counted("0200", "7")(dr, f);
        dr.answer(vbOK, "Operation Complete.");
        dr.click(f.Command1);
    };
    // CountsLikeSerial: the counts as in series (the other PC's "Update Product List", saved
    // with its options, is ticked here too only in series).
    enum Ends { LikeSerial, CountsLikeSerial, AsTheOtherLeftIt, AsGiven };
    struct Case {
        const char* what;
        std::vector<std::string> start;
        Play other, mine;
        std::string message;
        Ends ends;
        std::string code, total;  // a line of the list after the save
    };
    // The records after the save of the fifth case (AsGiven): the other PC's counts of the next
    // day and this one's 0500; 0200 has no record of the day, its stock 7 shows.
    const std::vector<std::string> given = {
        Count("20240911", "0100", "50", "3"), Count("20240911", "0500", "2"),
        Count("20240912", "0100", "30"),      Count("20240912", "0200", "7"),
        Count("20240912", "0300", "8"),       Count("20240912", "0500", "-5")};
    const Case cases[] = {
        {"different lines: both kept", counted, Saved(Counted("0500", "7")), Counted("0100", "27"),
         Said("counts", "0500"), LikeSerial, "0500", "7"},
        {"the same line to another total", counted, Saved(Counted("0100", "40")),
         Counted("0100", "27"), shared::ChangedMeanwhileText("the counts of 0100 on 11-09-2024"),
         AsTheOtherLeftIt, "0100", "40"},
        {"the same line to the same total", counted, Saved(Counted("0100", "27")),
         Counted("0100", "27"), "Operation Complete.", LikeSerial, "0100", "27"},
        {"credits entered there", counted, CreditSaved("0100", "9"), Counted("0100", "27"),
         "Operation Complete.", LikeSerial, "0100", "27"},
        {"the stock a line showed, changed there, left alone here", noRecord0200, stockOf0200,
         Counted("0500", "2"), shared::KeptMeanwhileText("the stock of 0200", "figures"), AsGiven,
         "0200", "7"},
        // A stock that moved is no count: the one typed here is saved.
        {"the stock a line showed, changed there, counted here", noRecord0200, stockOf0200,
         Counted("0200", "5"), "Operation Complete.", CountsLikeSerial, "0200", "5"},
        // The day's first counts: the other PC stores every line, the ones it left as the stock
        // they showed too; that is what this screen shows, so no count of it clashes.
        {"the day's first counts of different lines",
         {},
         Saved(Counted("0100", "27")),
         Counted("0200", "5"),
         Said("counts", "0100"),
         LikeSerial,
         "0200",
         "5"},
        {"the day's first counts, the other order",
         {},
         Saved(Counted("0200", "5")),
         Counted("0100", "27"),
         Said("counts", "0200"),
         LikeSerial,
         "0100",
         "27"},
        // A count typed as the figure shown is a count: another PC's other count of it clashes.
        {"the day's first count typed as shown, another there",
         {},
         Saved(Counted("0200", "6")),
         Counted("0200", "4"),
         shared::ChangedMeanwhileText("the counts of 0200 on 11-09-2024"),
         AsTheOtherLeftIt,
         "0200",
         "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The control: the other PC saves, then this one lists, changes and saves.
        Start(c.start);
        OnOtherPc(c.other);
        Run([&](vezo::Stockman& f) {
            c.mine(d, f);
            d.answer(vbOK, "Operation Complete.");
            d.click(f.Command1);
            d.click(f.Command4);
        });
        const std::vector<std::string> serial = Tables();
        const std::vector<std::string> serialCounts = Stock();

        Start(c.start);
        std::vector<std::string> afterOther, afterMine;
        std::vector<std::string> stored;
        Run([&](vezo::Stockman& f) {
            c.mine(d, f);
            OnOtherPc(c.other);
            afterOther = Tables();
            d.answer(vbOK, c.message);
            d.click(f.Command1);
            afterMine = Tables();
            stored = Stock();
            const int i = LineOf(f.List1, c.code);
            ASSERT_GE(i, 0);
            EXPECT_EQ(shared::Trim(f.List1.List(i).substr(47)), c.total);
            // Saved, the next save finds what it wrote, or what it listed again, as stored.
            if (c.ends != AsTheOtherLeftIt) {
                d.answer(vbOK, "Operation Complete.");
                d.click(f.Command1);
            }
            d.click(f.Command4);
        });
        if (c.ends == LikeSerial) {
            EXPECT_EQ(afterMine, serial);
        } else if (c.ends == CountsLikeSerial) {
            EXPECT_EQ(stored, serialCounts);
        } else if (c.ends == AsTheOtherLeftIt) {
            EXPECT_EQ(afterMine, afterOther);
        } else {
            EXPECT_EQ(stored, given);
            EXPECT_EQ(ProductStock("0200"), "     7");
        }
    }
}

// Three PCs list a day with no counts and each counts another product; they save one inside
// the other's visit, in either order of the products: each count is stored, none refused, and
// each screen told of the others' and shown them.
TEST_F(TwoPcs, ThreePcsCountingTheDaysFirstCountsOfOtherProductsAreAllKept) {
    const std::vector<std::vector<std::string>> orders = {{"0100", "0200", "0500"},
                                                          {"0500", "0200", "0100"}};
    const std::map<std::string, std::string> count = {{"0100", "27"}, {"0200", "5"}, {"0500", "7"}};
    for (const auto& o : orders) {
        SCOPED_TRACE(o[0]);
        Start({});
        const std::vector<std::string> products = Records("product", "CODE");
        const std::string inner = o[2];
        const std::string both = o[2] < o[1] ? o[2] + ", " + o[1] : o[1] + ", " + o[2];
        Run([&](vezo::Stockman& f) {
            Counted(o[0], count.at(o[0]))(d, f);
            OnOtherPc([&](forms::Driver& dr, vezo::Stockman& g) {
                Counted(o[1], count.at(o[1]))(dr, g);
                fixture::SecondPc pc3(s(), vezo::RegisterDeliveriesForms);
                pc3.Run<vezo::Stockman>("Stockman", [&](vezo::Stockman& h) {
                    Saved(Counted(inner, count.at(inner)))(pc3.d, h);
                    pc3.d.click(h.Command4);
                });
                dr.answer(vbOK, Said("counts", inner));
                dr.click(g.Command1);
            });
            d.answer(vbOK, Said("counts", both));
            d.click(f.Command1);
            for (const char* code : {"0100", "0200", "0500"})
                EXPECT_EQ(shared::Trim(f.List1.List(LineOf(f.List1, code)).substr(47)),
                          count.at(code));
            d.click(f.Command4);
        });
        EXPECT_EQ(Stock(), (std::vector<std::string>{Count("20240911", "0100", "27"),
                                                     Count("20240911", "0200", "5"),
                                                     Count("20240911", "0500", "7")}));
        EXPECT_EQ(Records("product", "CODE"), products);
    }
}

// The credits of a day entered here, another PC saving credits or counts of that day meanwhile:
// as for the counts, a credit changed there and left alone here is kept, one changed on both to
// different figures stops the save, and a count saved there is kept with the credits.
TEST_F(TwoPcs, CreditsSavedOnAnotherPcMeanwhileAreNotWrittenOver) {
    enum Ends { LikeSerial, AsTheOtherLeftIt };
    struct Case {
        const char* what;
        Play other;
        std::string message;
        Ends ends;
        std::string code, credit;  // a line of the list after the save
    };
    const Case cases[] = {
        {"different lines: both kept", CreditSaved("0200", "5"), Said("credits", "0200"),
         LikeSerial, "0200", "5"},
        {"the same line to another figure", CreditSaved("0100", "5"),
         shared::ChangedMeanwhileText("the credits of 0100 on 11-09-2024"), AsTheOtherLeftIt,
         "0100", "5"},
        {"the same line to the same figure", CreditSaved("0100", "6"), "Operation Complete.",
         LikeSerial, "0100", "6"},
        {"a count saved there", Saved(Counted("0100", "27")), "Operation Complete.", LikeSerial,
         "0100", "6"},
    };
    const std::vector<std::string> start = {Count("20240911", "0100", "50", "3")};
    // This PC's credit of 0100, 6, then play.
    auto credits = [&](const std::function<void(vezo::StockCr&)>& play) {
        Run([&](vezo::Stockman& f) {
            d.onModal<vezo::StockCr>("StockCr", [&](vezo::StockCr& cr) {
                Credited(d, cr, "0100", "6");
                play(cr);
                d.click(cr.Command2);
            });
            d.click(f.Command5);
            d.click(f.Command4);
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(start);
        OnOtherPc(c.other);
        credits([&](vezo::StockCr& cr) {
            d.answer(vbOK, "Operation Complete.");
            d.click(cr.Command1);
        });
        const std::vector<std::string> serial = Tables();

        Start(start);
        std::vector<std::string> afterOther, afterMine;
        credits([&](vezo::StockCr& cr) {
            OnOtherPc(c.other);
            afterOther = Tables();
            d.answer(vbOK, c.message);
            d.click(cr.Command1);
            afterMine = Tables();
            const int i = LineOf(cr.List1, c.code);
            ASSERT_GE(i, 0);
            EXPECT_EQ(shared::Trim(cr.List1.List(i).substr(32)), c.credit);
            if (c.ends == LikeSerial) {
                d.answer(vbOK, "Operation Complete.");
                d.click(cr.Command1);
            }
        });
        EXPECT_EQ(afterMine, c.ends == LikeSerial ? serial : afterOther);
    }
}

class StockReport : public StockmanForm {
  protected:
    void SetUp() override {
        StockmanForm::SetUp();
        core().WeekRec.WeekDay1 = "6";
        core().WeekRec.WeekStartDate = "20240906";
        core().WeekRec.WeekEndDate = "20240912";
        StockTable({Count("20240911", "0100", "50", "3"), Count("20240912", "0100", "12", "4")});
        namespace ip = shared::schema::invprod;
        std::string sale(ip::kWidth, ' ');
        shared::PutField(sale, ip::CUSTCODE, "0001");
        shared::PutField(sale, ip::DATE, "20240906");
        shared::PutField(sale, ip::PRODCODE, "0100");
        shared::PutField(sale, ip::QTY(1), "  5");  // before the period
        shared::PutField(sale, ip::QTY(6), " 60");  // 11 September
        Table("invprod", {sale});
        Table("purchase", {Bought("purchase", "20240910", 7), Bought("purchase", "20240911", 24)});
        Table("purcred", {Bought("purcred", "20240911", 2)});
    }
    static std::string Bought(const std::string& table, const std::string& date, int qty) {
        namespace pu = shared::schema::purchase;
        std::string r(static_cast<std::size_t>(shared::schema::findTable(table)->width), ' ');
        shared::PutField(r, pu::CODE, "0001");
        shared::PutField(r, pu::DATE, date);
        shared::PutField(r, pu::PRODCODE, "0100");
        shared::PutField(r, pu::QTY, shared::PadLeft(std::to_string(qty), 5));
        return r;
    }
    // Report 17 for the days typed with the options ticked; the report file's lines.
    std::vector<std::string> Report(const std::string& from, const std::string& to,
                                    std::vector<int> ticks, const std::string& warning = "") {
        Put("config2.dat", "");  // the options ticked last time are stored there
        Run([&](vezo::Stockman& f) {
            for (int i : ticks)
                d.check(i == 2 ? static_cast<forms::Control&>(f.Check2) : f.Check3[i - 10]);
            d.type(f.Text2[0], from);
            d.type(f.Text2[1], to);
            if (!warning.empty()) d.answer(vbOK, warning);
            d.click(f.Command2);
            EXPECT_EQ(s().Busy, 0);
            d.click(f.Command4);
        });
        std::vector<std::string> out;
        const std::string b = Get("report17AB.fil");
        for (std::size_t at = 0; at < b.size();) {
            const std::size_t end = b.find("\r\n", at);
            out.push_back(b.substr(at, end - at));
            at = end == std::string::npos ? b.size() : end + 2;
        }
        return out;
    }
    static std::string Figs(std::initializer_list<long> v) {
        return Figs("0100", "FULL CREAM 2L", v);
    }
    static std::string Figs(const std::string& code, const std::string& desc,
                            std::initializer_list<long> v) {
        std::string r = " " + code + "  " + shared::PadRight(desc, 25) + "  ";
        for (long x : v) r += shared::PadLeft(std::to_string(x), 11);
        return r;
    }
};

TEST_F(StockReport, WithoutCreditsTheLinesShowBalanceActualAndMissing) {
    const auto l = Report("11-09-2024", "11-09-2024", {});
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], " 9104  2 4  825 3511 4611 5711 6811 7911 9011");
    EXPECT_EQ(l[1], " Stock Control Report  from 11-09-2024 to 11-09-2024.");
    EXPECT_EQ(l[2], " Code  Description" + std::string(16, ' ') +
                        "Start Qty      Sales   Purchase    Balance     Actual   Missing ");
    EXPECT_EQ(l[3], " ");
    // Start 50, sales 60 (not the 5 of the week's first day), purchases 24, actual 12.
    EXPECT_EQ(l[4], Figs({50, 60, 24, 14, 12, 2}));
    EXPECT_EQ(l[5].substr(0, 6), " 0200 ");
    EXPECT_EQ(l[7], "# 1" + std::string(180, '-'));
}

// The day's list saved as it opened, nothing typed: the lines that showed the products' stock
// for want of a count start the report with that stock, as the count 0100 had does.
TEST_F(StockReport, ADaySavedUntouchedStartsWithTheStockItsLinesShowed) {
    const std::vector<std::string> before = Report("11-09-2024", "11-09-2024", {});
    ASSERT_EQ(before.size(), 8u);
    EXPECT_EQ(before[5], Figs("0200", "LOW FAT 1L", {0, 0, 0, 0, 0, 0}));
    Run([&](vezo::Stockman& f) {
        d.answer(vbOK, "Operation Complete.");
        d.click(f.Command1);
        d.click(f.Command4);
    });
    const auto l = Report("11-09-2024", "11-09-2024", {});
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[4], Figs({50, 60, 24, 14, 12, 2}));
    EXPECT_EQ(l[5], Figs("0200", "LOW FAT 1L", {4, 0, 0, 4, 0, 4}));
    EXPECT_EQ(l[6], Figs("0500", "ROLLS", {-5, 0, 0, -5, 0, -5}));
}

TEST_F(StockReport, CreditModesTheShortFormatAndPurchasesOfThePreviousDay) {
    // Subtract Credits alone: the From date's stock credits.
    auto l = Report("11-09-2024", "11-09-2024", {10});
    EXPECT_EQ(l[0], " 9115  2 4  825 3511 4611 5711 6811 7911 901110111");
    EXPECT_EQ(l[4], Figs({50, 60, 24, 14, 12, 3, -1}));
    // From the purchase credits.
    l = Report("11-09-2024", "11-09-2024", {10, 11});
    EXPECT_EQ(l[4], Figs({50, 60, 24, 14, 12, 2, 0}));
    // Short format over two days with both kinds: 3 + 4 stock credits and 2 purchase credits.
    l = Report("11-09-2024", "12-09-2024", {10, 11, 13});
    EXPECT_EQ(l[0], " 9100  2 4  825 3511 4611 5711 6811 7911 901110111");
    EXPECT_EQ(l[4], Figs({50, 60, 24, 9, 5}));
    // Purchases of the day before: the 7 of the 10th counts, the 24 of the 11th not.
    l = Report("11-09-2024", "11-09-2024", {2});
    EXPECT_EQ(l[4], Figs({50, 60, 7, -3, 12, -15}));
}

TEST_F(StockReport, PreliminarySalesWarnAndAnEmptyDateLeavesTheLastReport) {
    Report("11-09-2024", "11-09-2024", {});
    const std::string before = Get("report17AB.fil");
    Run([&](vezo::Stockman& f) {
        d.type(f.Text2[0], "11-09-2024");
        f.Text2[1].setText("");
        d.answer(vbOK, "You must specify a Valid Date!");
        d.click(f.Command2);
        d.click(f.Command4);
    });
    EXPECT_EQ(Get("report17AB.fil"), before);
    namespace pl = shared::schema::prelim;
    std::string p(pl::kWidth, ' ');
    shared::PutField(p, pl::CUSTCODE, "0001");
    shared::PutField(p, pl::DATE, "20240911");
    shared::PutField(p, pl::PRODCODE, "0100");
    shared::PutField(p, pl::PRELIMQTY, " 33");
    std::string q = p;
    shared::PutField(q, pl::DATE, "20240912");
    Table("prelim", {p, q});
    const auto l =
        Report("11-09-2024", "12-09-2024", {12}, "If from Prelim Sales then for one day only!");
    EXPECT_EQ(l[4], Figs({50, 33, 24, 41, 0, 41}));
}

class CoolRoom : public StockReport {
  protected:
    void SetUp() override {
        StockReport::SetUp();
        using shared::TruckCount;
        using shared::TruckWeek;
        auto truck = [](const std::string& no,
                        std::initializer_list<std::tuple<TruckCount, TruckWeek, int, int>> counts,
                        int nextLoaded = 0) {
            std::string r = shared::NewTruckRecord(no, "0100");
            r.resize(shared::kTruckWidth, ' ');
            for (const auto& [k, w, day, v] : counts)
                shared::PutTruckCount(r, k, w, day, shared::TruckCountOf(v));
            if (nextLoaded != 0)
                shared::PutField(r, shared::kNextLoadedCol, 4, shared::TruckCountOf(nextLoaded));
            return r;
        };
        Table("truck", {truck(" 5", {{TruckCount::Loaded, TruckWeek::Current, 3, 20},
                                     {TruckCount::Loaded, TruckWeek::Current, 4, 9},
                                     {TruckCount::Returned, TruckWeek::Current, 3, 3},
                                     {TruckCount::Extras, TruckWeek::Current, 3, 1},
                                     {TruckCount::Loaded, TruckWeek::Previous, 3, 7},
                                     {TruckCount::Returned, TruckWeek::Previous, 3, 2}}),
                        truck(" 2",
                              {{TruckCount::Loaded, TruckWeek::Current, 3, 10},
                               {TruckCount::Returned, TruckWeek::Current, 3, 2},
                               {TruckCount::Loaded, TruckWeek::Current, 1, 6}},
                              4)});
        StockTable({Count("20240908", "0100", "40", "1"), Count("20240909", "0100", "25", "4")});
        Table("purchase", {Bought("purchase", "20240908", 12)});
    }
    // Check boxes by their config2.dat column (1-11) ticked, the day typed, the run.
    std::vector<std::string> Cool(const std::string& day, std::vector<int> options,
                                  std::function<void(vezo::Stockman&)> more = {}) {
        std::string cfg(128, '0');
        for (int o : options) cfg[static_cast<std::size_t>(o - 1)] = '1';
        Put("config2.dat", std::string(15 * 128, ' ') + cfg);
        Run([&](vezo::Stockman& f) {
            if (more) more(f);
            d.type(f.Text2[0], day);
            d.click(f.Command6);
            EXPECT_EQ(s().Busy, 0);
            d.click(f.Command4);
        });
        std::vector<std::string> out;
        const std::string b = Get("report17AB.fil");
        for (std::size_t at = 0; at < b.size();) {
            const std::size_t end = b.find("\r\n", at);
            out.push_back(b.substr(at, end - at));
            at = end == std::string::npos ? b.size() : end + 2;
        }
        return out;
    }
    static std::string Figs(int w, std::initializer_list<long> v) {
        std::string r = " 0100  " + shared::PadRight("FULL CREAM 2L", 25) + "  ";
        for (long x : v) r += shared::PadLeft(std::to_string(x), static_cast<std::size_t>(w));
        return r;
    }
};

TEST_F(CoolRoom, StartLessLoadedPlusReturnsAndPurchasesOfEitherWeek) {
    auto l = Cool("08-09-2024", {});
    ASSERT_EQ(l.size(), 7u);  // no closing line
    EXPECT_EQ(l[0], " 8105  2 4  825 3511 4611 5711 6811 7911 9011");
    EXPECT_EQ(l[1], " Current Cool Room Stock 08-09-2024 at 08:00.");
    EXPECT_EQ(l[2], " Code  Description" + std::string(16, ' ') +
                        "  Start Qty  - Loaded  +Returns  +Purchases " + std::string(11, ' ') +
                        "  Stock ");
    EXPECT_EQ(l[4], Figs(11, {40, 30, 5, 12, 0, 27}));
    // Last week's day 3 reads the previous week's columns; with credits of the start record.
    l = Cool("01-09-2024", {3});
    EXPECT_EQ(l[4], Figs(11, {0, 7, 2, 0, 0, -5}));
    l = Cool("08-09-2024", {3});
    EXPECT_EQ(l[4], Figs(11, {40, 30, 5, 12, 1, 26}));
    // Loaded of the next day: day 4, the next week's load after the current day 7, this week's
    // day 1 after last week's day 7; with extras of the loaded day.
    EXPECT_EQ(Cool("08-09-2024", {5})[4], Figs(11, {40, 9, 5, 12, 0, 48}));
    EXPECT_EQ(Cool("07-09-2024", {5, 6})[4],
              Figs(11, {0, 31, 0, 0, 0, -31}));  // day 2: day 3 + extras
    EXPECT_EQ(Cool("12-09-2024", {5})[4], Figs(11, {0, 4, 0, 0, 0, -4}));
    EXPECT_EQ(Cool("05-09-2024", {5})[4], Figs(11, {0, 6, 0, 0, 0, -6}));
    // Round 5 alone under Loaded, all rounds under Returns.
    l = Cool("08-09-2024", {}, [&](vezo::Stockman& f) {
        f.List2[0].setSelected(99, false);
        f.List2[0].setSelected(5, true);
    });
    EXPECT_EQ(l[4], Figs(11, {40, 20, 5, 12, 0, 37}));
}

TEST_F(CoolRoom, DiscrepancyNextDaysCountAndStockAreWrittenUnderTheirChecks) {
    auto l = Cool("08-09-2024", {7});
    EXPECT_EQ(l[0], " 8110  2 4  825 35 9 44 9 53 9 62 9 71 9 80 9 89 9 98 9");
    EXPECT_EQ(l[4], Figs(9, {40, 30, 5, 12, 0, 27, 25, 2}));
    EXPECT_EQ(Stock()[1], Count("20240909", "0100", "25", "4"));
    // Both updates: the next day's count (credits kept) and the stock become 27.
    l = Cool("08-09-2024", {1, 4, 7});
    EXPECT_EQ(l[4], Figs(9, {40, 30, 5, 12, 0, 27, 25, 2}));
    EXPECT_EQ(Stock()[1], Count("20240909", "0100", "27", "4"));
    EXPECT_EQ(ProductStock("0100"), "    27");
    // Refusals: nothing written, the last report kept.
    const std::string before = Get("report17AB.fil");
    struct Case {
        const char* day;
        int level;
        const char* message;
    } cases[] = {{"08-09-2024", 5, "You have No Access to this function!"},
                 {"29-08-2024", 1, "This date is out of range!"},
                 {"13-09-2024", 1, "This date is out of range!"}};
    for (const Case& c : cases) {
        s().UserLevel = c.level;
        Put("config2.dat", std::string(15 * 128, ' ') + "1001000" + std::string(121, '0'));
        Run([&](vezo::Stockman& f) {
            d.type(f.Text2[0], c.day);
            d.answer(vbOK, c.message);
            d.click(f.Command6);
            d.click(f.Command4);
        });
    }
    s().UserLevel = 1;
    Run([&](vezo::Stockman& f) {
        d.type(f.Text2[0], "08-09-2024");
        f.List2[0].setSelected(0, true);
        d.answer(vbOK, "Can 't have All rounds and No rounds!");
        d.click(f.Command6);
        d.click(f.Command4);
    });
    EXPECT_EQ(Get("report17AB.fil"), before);
    EXPECT_EQ(Stock()[1], Count("20240909", "0100", "27", "4"));
}

// The list the run leaves with both updates shows the products' new stock, over the listed
// day's count of 0100 too: saved, it is stored as it shows, with no word of another PC.
TEST_F(CoolRoom, TheListTheRunLeavesIsSavedAsItShows) {
    StockTable({Count("20240908", "0100", "40", "1"), Count("20240909", "0100", "25", "4"),
                Count("20240911", "0100", "50", "3")});
    Put("config2.dat", std::string(15 * 128, ' ') + "1001000" + std::string(121, '0'));
    Run([&](vezo::Stockman& f) {
        d.type(f.Text2[0], "08-09-2024");
        d.click(f.Command6);
        EXPECT_EQ(f.List1.List(0), Line("0100", "FULL CREAM 2L", "12", "2", "3", "27"));
        d.answer(vbOK, "Operation Complete.");
        d.click(f.Command1);
        d.click(f.Command4);
    });
    // 0200 and 0500 moved nowhere on the 8th: their stock became 0, shown and saved blank.
    EXPECT_EQ(Stock(), (std::vector<std::string>{
                           Count("20240908", "0100", "40", "1"),
                           Count("20240909", "0100", "27", "4"), Count("20240909", "0200", "0"),
                           Count("20240909", "0500", "0"), Count("20240911", "0100", "27", "3"),
                           Count("20240911", "0200", ""), Count("20240911", "0500", "")}));
}

class Reconcile : public StockReport {
  protected:
    void SetUp() override {
        StockReport::SetUp();
        core().WEPeriod = 2024 * 12 + 9;
        core().ReportNo = 14;  // as the reports menu sets it
        using shared::TruckCount;
        using shared::TruckWeek;
        auto truck = [](const std::string& no, int current, int previous) {
            std::string r = shared::NewTruckRecord(no, "0100");
            r.resize(shared::kTruckWidth, ' ');
            shared::PutTruckCount(r, TruckCount::Returned, TruckWeek::Current, 5,
                                  shared::TruckCountOf(current));
            shared::PutTruckCount(r, TruckCount::Returned, TruckWeek::Previous, 5,
                                  shared::TruckCountOf(previous));
            return r;
        };
        Table("truck", {truck(" 1", 12, 0), truck(" 2", 8, 3)});
        Table("purchase", {Bought("purchase", "20240910", 25), Bought("purchase", "20240911", 4)});
        Table("product", {Product("0100", "FULL CREAM 2L", "5", "12", "50"),
                          Product("0200", "LOW FAT 1L", "1", " 9", "4"),
                          Product("0300", "RYE BREAD", "2", "10", "8"),
                          Product("0400", "OLD LINE", "1", "12", "6", "1")});
    }
    void RunRec(std::function<void(vezo::StockRec&)> play) {
        d.onModal<vezo::StockRec>("StockRec", std::move(play));
        ASSERT_TRUE(s().OpenForm("StockRec"));
    }
};

TEST_F(Reconcile, ReturnsOfAllTrucksAndPurchasesAgainstTheListedStock) {
    RunRec([&](vezo::StockRec& f) {
        EXPECT_EQ(f.Caption(), "Stock Reconciliation");
        EXPECT_EQ(f.Text1.Text(), "10-09-2024");
        d.click(f.Command1);
        EXPECT_EQ(s().Busy, 0);
        EXPECT_FALSE(f.Label1[3].Visible());
        d.click(f.Command4);
    });
    const std::string head = " 0100  " + shared::PadRight("FULL CREAM 2L", 25);
    auto pad = [](long v) { return shared::PadLeft(std::to_string(v), 10); };
    EXPECT_EQ(Get("report14AB.fil"),
              " 8100  2 4  825 39 6 49 6 59 6\r\n Stock Reconciliation Report  on 10-09-2024.\r\n"
              "       Product" +
                  std::string(25, ' ') + "List      Calc     Diff \r\n \r\n" + head + pad(50) +
                  pad(45) + pad(5) + "\r\n 0200  " + shared::PadRight("LOW FAT 1L", 25) + pad(4) +
                  pad(0) + pad(4) + "\r\n");
    // Last week's day: the previous week's returns.
    RunRec([&](vezo::StockRec& f) {
        d.type(f.Text1, "03-09-2024");
        d.click(f.Command1);
        d.click(f.Command4);
    });
    EXPECT_NE(Get("report14AB.fil").find(head + pad(50) + pad(3) + pad(47)), std::string::npos);
}

TEST_F(Reconcile, ReconcileSetsTheStockAndRefusesOtherDaysAndLevels) {
    RunRec([&](vezo::StockRec& f) {
        for (const char* day : {"27-08-2024", "13-09-2024"}) {
            d.type(f.Text1, day);
            d.answer(vbOK, "This date is out of range!");
            d.click(f.Command3);
        }
        d.type(f.Text1, "10-09-2024");
        s().UserLevel = 5;
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command3);
        s().UserLevel = 1;
        d.answer(vbNo, "About to Reconcile Product List!\rContinue?");
        d.click(f.Command3);
        EXPECT_EQ(ProductStock("0100"), "    50");
        d.answer(vbYes, "About to Reconcile Product List!\rContinue?");
        d.answer(vbOK, "Reconcile Complete!");
        d.click(f.Command3);
        d.click(f.Command4);
    });
    EXPECT_EQ(ProductStock("0100"), "    45");
    EXPECT_EQ(ProductStock("0200"), "     0");
    EXPECT_EQ(ProductStock("0300"), "     8");  // not an inventory product
    EXPECT_EQ(ProductStock("0400"), "     6");  // discontinued
}

TEST_F(Reconcile, TheCloseBoxStopsTheReportAndLeavesTheFormOpen) {
    RunRec([&](vezo::StockRec& f) {
        // A close asked for while the report lets window events through.
        forms::Timer closer(&f, "Closer");
        closer.Tick = [&] {
            closer.setEnabled(false);
            d.close(f);
        };
        closer.setInterval(10);
        rt_.setDoEventsStep(10);
        d.click(f.Command1);
        rt_.setDoEventsStep(0);
        EXPECT_EQ(s().Busy, 0);
        EXPECT_TRUE(f.Visible());
        d.click(f.Command4);
    });
    // The header only: the walk stopped at the first product; the page index was still built.
    EXPECT_EQ(Get("report14AB.fil").find(" 0100"), std::string::npos);
    EXPECT_NE(Get("report14AB.fil").find("Stock Reconciliation Report"), std::string::npos);
    EXPECT_TRUE(Exists("report14AB.idx"));
}

TEST_F(StockReport, TheReportIsPrintedOnTheReportPrinter) {
    Put("config2.dat", "");
    Run([&](vezo::Stockman& f) {
        d.type(f.Text2[0], "11-09-2024");
        d.type(f.Text2[1], "11-09-2024");
        d.click(f.Command2);
        d.click(f.Option1[1]);
        d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
        d.click(f.Command3);
        d.click(f.Command4);
    });
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    const std::string page = printer.PageText(1);
    EXPECT_NE(page.find("Stock Control Report  from 11-09-2024 to 11-09-2024."), std::string::npos);
    EXPECT_NE(page.find("FULL CREAM 2L"), std::string::npos) << page;
}

}  // namespace
