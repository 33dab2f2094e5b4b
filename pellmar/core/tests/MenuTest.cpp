// The menu: what each button does for a level, an option and a table present or missing (the
// form opened, a message, the menu shown anew or left open), the captions and labels it loads,
// the printer file, F1, the close box while a task runs and "E&xit".
#include <gtest/gtest.h>

#include <functional>

#include "Fixture.h"
#include "pellmar/core/Forms.h"
#include "pellmar/core/SuppMenu.h"
#include "platform/forms/testing/AccessKeys.h"

namespace {

using pellmar::SuppMenu;

// Puts recorders in place of the program's forms, so a test learns which form the menu asked for
// without that form running. Press reduces one click to a short result the button table can
// compare; tests that look inside the menu drive it themselves through onModal and Show.
class MenuTest : public fixture::Folder {
  protected:
    // Runs before each test and again for each row of the button table, so it has to restore
    // whatever a row can change: Folder::SetUp makes a new State, and the files a row removed are
    // written again. The driver and its list of messages are not renewed.
    void SetUp() override {
        Folder::SetUp();
        // Names are appended, so a click that opened two forms would give both names run together
        // and fail the comparison.
        for (const char* name :
             {"CCrCont",      "CredCtrlR",   "Export",       "ApplyPIR",   "DirectDeb",
              "OrderNum",     "AutoSuspend", "ImportPrelim", "DayStock",   "ProdSales",
              "ComplaintRep", "DateAdd",     "MissProd",     "DropSeq",    "ProdPickLst",
              "NFLtran",      "WCBtran",     "ParmalatT",    "CoolRoom",   "Driver",
              "DrivRep",      "Prelim",      "AsumGrph",     "AdjRep",     "PCtoMF",
              "ImportCO",     "MarginRep",   "PDFinvoice",   "AltInvoice", "CustSrch"})
            s().Forms[name] = [this, name](pellmar::State&) { opened += name; };
        // Zero bytes are enough because the recorders read no table; a row makes one missing by
        // removing it.
        for (const char* t : {"prelim.dbf", "leftover.dbf", "custdet.dbf", "ordernum.dbf",
                              "complain.dbf", "DateAdd.dbf"})
            Put(t, "");
        s().UserName = "SM";
        s().UserLevel = 1;
    }
    // Shows the menu and clicks the button; the form it opened, "anew" when the menu closed
    // without one, "open" when it stayed open (then closed here), "disabled" or "hidden".
    std::string Press(const std::string& button, int index = -1) {
        std::string out;
        opened.clear();
        // Registered before Show, which runs this handler while the menu is modal and returns once
        // the menu has closed.
        d.onModal<SuppMenu>("SuppMenu", [&](SuppMenu& f) {
            auto* b = dynamic_cast<forms::CommandButton*>(f.control(button, index));
            ASSERT_NE(b, nullptr) << button;
            // Visibility is tested first, so a button both hidden and disabled is reported as
            // hidden.
            if (!b->Visible()) {
                out = "hidden";
            } else if (!b->Enabled()) {
                out = "disabled";
            } else {
                d.click(*b);
                // The opened form is looked at before Loaded, since the menu has normally closed
                // after a successful click too. Command11 gives "Prelim" while that form is
                // registered and "anew" once it is erased, though the menu is closed both times.
                out = !opened.empty() ? opened : f.Loaded() ? "open" : "anew";
                // No row of the table expects this ending, so a row that names a form also checks
                // that the menu closed.
                if (!opened.empty() && f.Loaded()) out += " over the menu";
            }
            if (f.Loaded()) {
                // The menu refuses to close while Busy is set. It is cleared for this one close
                // and then put back, so the caller can press further buttons under the same
                // running task.
                const int busy = s().Busy;
                s().Busy = 0;
                d.close(f);
                s().Busy = busy;
            }
        });
        SuppMenu f(s());
        f.Show(forms::vbModal);
        return out;
    }
    // Tests that don't go through Press rely on this being empty at the start, which holds because
    // gtest makes a new fixture object for each test.
    std::string opened;
};

TEST_F(MenuTest, ButtonsByLevelOptionAndTable) {
    struct Case {
        const char* button;
        // Position in the control array, or -1 for a button that stands alone.
        int index;
        // A higher number means fewer rights: Command1(0) opens its form at level 2 and refuses at
        // level 3.
        int level;
        // Applied after SetUp and the level, so it alters only the fresh State and files of its
        // own row.
        std::function<void(MenuTest&)> setup;
        const char* result;
        // Text of the one message box expected; empty means none may appear. The loop reads its
        // first character, so it must not be null.
        const char* message = "";
    };
    auto none = [](MenuTest&) {};
    auto missing = [](const char* f) { return [f](MenuTest& t) { t.Remove(f); }; };
    // Changes the configuration inside State, which the menu works from, and not the fixture's own
    // cfg, which WriteConfig saves.
    auto option = [](std::function<void(shared::ConfigRecords&)> set) {
        return [set](MenuTest& t) { set(t.s().cfg); };
    };
    // Kept in a named string because a row holds only its c_str() pointer, which must stay valid
    // until the loop ends.
    const std::string dd = pellmar::DirectDebitMessage();
    // Many rows come in pairs around a limit: with its option on, Command15(0) opens NFLtran at
    // level 3 and leaves the menu open at level 4. Moving a limit means changing both rows of the
    // pair.
    const Case cases[] = {
        // The Command1 group: the menu closes first, so a refusal shows it anew.
        {"Command1", 0, 2, none, "CCrCont"},
        {"Command1", 0, 3, none, "anew"},
        {"Command1", 1, 2, none, "CredCtrlR"},
        {"Command1", 1, 3, none, "anew"},
        {"Command1", 2, 2, none, "Export"},
        {"Command1", 2, 3, none, "anew"},
        {"Command1", 3, 3, none, "anew"},
        {"Command1", 4, 2, none, "anew", dd.c_str()},
        {"Command1", 4, 2, option([](auto& c) { c.Config2.SetDirectDebitOn("1"); }), "DirectDeb"},
        {"Command1", 4, 3, option([](auto& c) { c.Config2.SetDirectDebitOn("1"); }), "anew"},
        {"Command1", 5, 1, none, "hidden"},
        {"Command1", 5, 6, option([](auto& c) { c.Config1.SetOrderNoLink("1"); }), "OrderNum"},
        {"Command1", 5, 1,
         [](MenuTest& t) {
             // Without the option the button is hidden, as in the level 1 row above, and the
             // missing table would never be tested.
             t.s().cfg.Config1.SetOrderNoLink("1");
             t.Remove("ordernum.dbf");
         },
         "anew"},
        {"Command1", 6, 1, none, "disabled"},
        {"Command1", 6, 2, option([](auto& c) { c.Config3.SetStopOverLimit("1"); }), "AutoSuspend"},
        {"Command1", 6, 3, option([](auto& c) { c.Config3.SetStopOverLimit("1"); }), "anew"},
        {"Command1", 7, 1, none, "disabled"},
        {"Command1", 8, 2, missing("prelim.dbf"), "ImportPrelim"},
        {"Command1", 8, 3, none, "anew"},
        // The Command10 group: a higher level leaves the menu open, a missing table shows it anew.
        {"Command10", 0, 2, none, "DayStock"},
        {"Command10", 0, 3, none, "open"},
        {"Command10", 1, 2, none, "ProdSales"},
        {"Command10", 2, 1, none, "disabled"},
        {"Command10", 3, 2, none, "ComplaintRep"},
        {"Command10", 3, 2, missing("complain.dbf"), "anew"},
        {"Command10", 4, 2, none, "DateAdd"},
        {"Command10", 4, 1, missing("DateAdd.dbf"), "anew"},
        {"Command10", 5, 3, none, "open"},
        {"Command10", 6, 1, none, "DropSeq"},
        {"Command10", 7, 1, none, "ProdPickLst"},
        // The transfers, for levels 1 to 3 and enabled by their options.
        {"Command15", 0, 1, none, "disabled"},
        {"Command15", 0, 3, option([](auto& c) { c.Config2.SetNflOn("1"); }), "NFLtran"},
        {"Command15", 0, 4, option([](auto& c) { c.Config2.SetNflOn("1"); }), "open"},
        {"Command15", 1, 3, option([](auto& c) { c.Config3.SetWcbOn("1"); }), "WCBtran"},
        {"Command15", 2, 4, option([](auto& c) { c.Config3.SetParmalatOn("1"); }), "open"},
        {"Command15", 2, 1, option([](auto& c) { c.Config3.SetParmalatOn("1"); }), "ParmalatT"},
        // The single buttons test first and leave the menu open when refused.
        {"Command3", -1, 6, none, "CoolRoom"},
        {"Command3", -1, 1, missing("leftover.dbf"), "open", "Leftover.dbf file is not present!)"},
        {"Command11", -1, 6, none, "Prelim"},
        {"Command11", -1, 1, missing("prelim.dbf"), "open",
         "The Preliminary Sales file is not present!"},
        {"Command6", -1, 2, none, "Driver"},
        {"Command6", -1, 3, none, "open"},
        {"Command7", -1, 3, none, "open"},
        {"Command4", -1, 2, none, "AsumGrph"},
        {"Command4", -1, 3, none, "open"},
        {"Command5", -1, 1, none, "disabled"},
        {"Command13", -1, 2, none, "AdjRep"},
        {"Command13", -1, 3, none, "open"},
        {"Command8", -1, 3, none, "PCtoMF"},
        {"Command8", -1, 4, none, "open"},
        {"Command14", -1, 2, none, "ImportCO"},
        {"Command14", -1, 3, none, "open"},
        {"Command16", -1, 3, none, "open"},
        {"Command17", -1, 2, none, "PDFinvoice"},
        {"Command17", -1, 3, none, "open"},
        {"Command17", -1, 1, missing("custdet.dbf"), "open"},
        {"Command12", -1, 2, none, "AltInvoice"},
        {"Command12", -1, 3, none, "open"},
        {"Command9", -1, 1, none, "open"},
    };
    for (const Case& c : cases) {
        // Gives the row a clean State and all its files; otherwise an option set or a table
        // removed by an earlier row would carry over.
        SetUp();
        s().UserLevel = c.level;
        c.setup(*this);
        // The driver keeps its messages across rows, so only the growth since this point belongs
        // to the row.
        const std::size_t boxes = d.messages().size();
        // Queued before the click, because the box appears while Press is still running.
        if (*c.message) d.answer(forms::vbOK, c.message);
        const std::string name = std::string(c.button) + "(" + std::to_string(c.index) +
                                 ") level " + std::to_string(c.level);
        EXPECT_EQ(Press(c.button, c.index), c.result) << name;
        // Also catches a box that nobody expected: a row without a message requires the count to
        // stay the same.
        EXPECT_EQ(d.messages().size(), boxes + (*c.message ? 1 : 0)) << name;
    }
}

TEST_F(MenuTest, ANameWithNothingRegisteredOpensNothing) {
    // At level 1 with prelim.dbf present Command11 passes its own tests, so the lost registration
    // alone decides the result.
    s().Forms.erase("Prelim");
    EXPECT_EQ(Press("Command11"), "anew");
}

TEST_F(MenuTest, WhileATaskRunsTheCreditGroupGraphsExitAndCloseBoxAreRefused) {
    s().Busy = 1;
    EXPECT_EQ(Press("Command1", 0), "open");
    EXPECT_EQ(Press("Command4"), "open");
    EXPECT_EQ(Press("Command2"), "open");
    // Holds after Press has closed the menu itself, so neither the refused exit nor that plain
    // close ends the program.
    EXPECT_FALSE(s().Ended);
    // Busy is still 1 here, since Press restored it. The first close must fail and the second
    // succeed, which also lets Show return.
    d.onModal<SuppMenu>("SuppMenu", [&](SuppMenu& f) {
        d.close(f);
        EXPECT_TRUE(f.Loaded());
        s().Busy = 0;
        d.close(f);
        EXPECT_FALSE(f.Loaded());
    });
    SuppMenu f(s());
    f.Show(forms::vbModal);
}

TEST_F(MenuTest, LoadShowsFirmVersionUserAndTakesTheReportPrinter) {
    s().FirmName = "VIDI DEMO DAIRY";
    s().cfg.Config1.SetInvoicePrinter("1");
    s().cfg.Config1.SetReportPrinter("2");
    // The second line, blanks trimmed, becomes the report printer. The printers set above are 1
    // and 2, so taking 3 from the wrong line or keeping 2 would show.
    Put("printer.cfg", "3\r\n 5 \r\n");
    d.onModal<SuppMenu>("SuppMenu", [&](SuppMenu& f) {
        EXPECT_EQ(f.Caption(), "KORVATH  Supplementary Menu  ");
        EXPECT_EQ(f.Label3[1].Caption(), "VIDI DEMO DAIRY");
        EXPECT_EQ(f.Label3[0].Caption(), "Version 13.51");
        EXPECT_EQ(f.Label2.Caption(), " User SM");
        EXPECT_EQ(f.Width(), 8355);
        EXPECT_EQ(f.Height(), 7980);
        EXPECT_EQ(f.Command1[0].Caption(), "&Customer Credit Control");
        EXPECT_EQ(f.Command10[4].ToolTipText(),
                  "Report of Customers added by Time and customer type");
        d.click(f.Command2);
    });
    SuppMenu f(s());
    f.Show(forms::vbModal);
    EXPECT_EQ(s().cfg.Config1.ReportPrinter(), "5");
    EXPECT_EQ(s().cfg.ReportPrinterPosition(), 5);
    EXPECT_EQ(s().cfg.Config1.InvoicePrinter(), "1");  // the first line is passed over
    EXPECT_TRUE(s().Ended);
}

TEST_F(MenuTest, F1ShowsTheCustomerSearchOverTheMenu) {
    s().FormActive = 1;
    d.onModal<SuppMenu>("SuppMenu", [&](SuppMenu& f) {
        EXPECT_EQ(s().FormActive, 0);
        d.press(forms::vbKeyF1);
        // Unlike the buttons, F1 leaves the menu loaded beneath the form it opens.
        EXPECT_EQ(opened, "CustSrch");
        EXPECT_TRUE(f.Loaded());
        d.close(f);
    });
    SuppMenu f(s());
    f.Show(forms::vbModal);
}

}  // namespace

// Every button of the menu that marks a letter is reached by it: a letter several buttons share
// moves the focus from one to the next, Enter opens the one reached.
TEST_F(MenuTest, EveryButtonIsReachedByItsAccessKey) {
    d.onModal<SuppMenu>("SuppMenu", [&](SuppMenu& f) {
        const auto walk = forms::testing::WalkAccessKeys(d, f);
        EXPECT_TRUE(walk.faults.empty()) << walk.lines();
        // Counted at level 1 with the default options, under which the button table finds
        // Command1(5) hidden and Command1(6) disabled.
        EXPECT_EQ(walk.reached, 20);
        // Walking the letters must not itself open a form.
        EXPECT_TRUE(opened.empty());
        d.close(f);
    });
    SuppMenu f(s());
    f.Show(forms::vbModal);
}
