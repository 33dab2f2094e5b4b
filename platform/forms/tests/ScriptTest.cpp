// Scripted runs of the demo form: the script file kept beside the tests, and scripts that fail
// at the line that does not hold.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/forms/Script.h"
#include "platform/forms/tests/DemoForms.h"

using namespace forms;

namespace {

struct ScriptTest : ::testing::Test {
    Headless rt;
    Driver d{rt};
    std::ostringstream err;

    // Each run on a runtime of its own, so no answer or form is left over from another.
    int runLines(std::vector<std::string> lines, std::function<void(Headless&)> program = {}) {
        Headless own;
        Driver dr{own};
        Script s(dr, std::move(lines), "t.script");
        s.addForm("Demo", [&own] { return std::make_unique<demo::Demo>(own); });
        return s.run(program ? [&] { program(own); } : std::function<void()>(), err);
    }
};

}  // namespace

TEST_F(ScriptTest, TheDemoScriptPlaysToTheEnd) {
    Script s = Script::fromFile(d, VIDI_SOURCE_DIR "/platform/forms/tests/demo.script");
    s.addForm("Demo", [this] { return std::make_unique<demo::Demo>(rt); });
    std::string clock;
    s.clock = [&](const std::string& when) { clock = when; };
    EXPECT_EQ(s.run({}, err), 0) << err.str();
    EXPECT_EQ(clock, "2024-01-05 10:30");
    EXPECT_EQ(rt.pendingAnswers(), 0u);
}

// Each script fails at the line given, and the report names the file, that line and why.
TEST_F(ScriptTest, FailsAtTheFirstLineThatDoesNotHold) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int line;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a text expectation",
         {"show Demo", "type Ccode 12", "expect text Ccode 13"},
         3,
         "Ccode shows \"12\""},
        {"an unanswered message box",
         {"show Demo", "focus Text1(2)", "press Enter"},
         3,
         "message box with no answer: \"Saved \""},
        {"a form left loaded", {"show Demo", "type Ccode 1"}, 0, "still shown"},
        {"a control that is not there", {"show Demo", "click Command9"}, 2, "no control Command9"},
        {"a form the program did not show", {"form menu"}, 1, "form menu was not shown"},
        {"a form shown where the script expects another",
         {"show Demo", "press F1", "form menu"},
         3,
         "form Picker was shown here"},
        {"an unknown action", {"show Demo", "jump Ccode"}, 2, "unknown action jump"},
        {"an action at a DoEvents that fails there",
         {"show Demo", "at doevents 2 click Command9", "click Command3"},
         2,
         "no control Command9"},
        {"a message box that never came",
         {"answer Yes", "show Demo", "click Cexit"},
         0,
         "1 answer(s) given for boxes that never came"},
        {"a message that differs",
         {"show Demo", "answer OK", "click Command1", "expect message \"Saved 1\""},
         4,
         "the last message was \"Saved \""},
    };
    for (auto& c : cases) {
        err.str("");
        EXPECT_EQ(runLines(c.lines), 1) << c.what;
        std::string report = err.str();
        if (c.line > 0) {
            std::string at = "t.script:" + std::to_string(c.line) + ": " + c.lines[c.line - 1];
            EXPECT_EQ(report.rfind(at, 0), 0u) << c.what << "\n" << report;
        }
        EXPECT_NE(report.find(c.reason), std::string::npos) << c.what << "\n" << report;
    }
}

// An action waiting for a DoEvents plays in the middle of the run that lets events through.
TEST_F(ScriptTest, PlaysAnActionInsideTheNthDoEvents) {
    std::vector<std::string> lines = {"show Demo",
                                      "at doevents 3 type Ccode 42",
                                      "click Command3",
                                      "expect text Ccode 42",
                                      "expect text Label1 \"Ticks 0\"",
                                      "click Cexit"};
    EXPECT_EQ(runLines(lines), 0) << err.str();
}

// A program shows its own forms; the script's "form" lines take each modal show in turn.
TEST_F(ScriptTest, PlaysTheFormsAProgramShows) {
    std::vector<std::string> lines = {
        "form Demo",   "type Ccode 7",    "click Command4",  // unloads Demo, shows Picker
        "form Picker", "select List1 0",  "click Command1", "form Demo",
        "answer Yes",  "type Text1(1) x", "press Esc",
    };
    int shows = 0;
    auto program = [&](Headless& rt) {
        for (int i = 0; i < 2; ++i) {
            demo::Demo f(rt);
            f.Show(vbModal);
            ++shows;
        }
    };
    EXPECT_EQ(runLines(lines, program), 0) << err.str();
    EXPECT_EQ(shows, 2);
}
