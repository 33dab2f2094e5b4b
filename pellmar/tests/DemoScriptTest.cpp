// The demo script played on a data folder made by "newdata --demo": the login, the menu with
// every button, the customer search and "E&xit", with every form of the program registered. The
// start-up and the menu write nothing into the folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "pellmar/Forms.h"
#include "pellmar/core/Main.h"
#include "pellmar/core/State.h"
#include "platform/forms/Headless.h"
#include "platform/forms/Script.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/forms/ScriptRun.h"
#include "tools/newdata/NewData.h"

namespace {

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// Sets an environment variable for the test's length and puts the old value back.
class EnvVar {
  public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* v = ::getenv(name)) old_ = v, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DemoScript, PlaysTheMenuOnTheDemoFolder) {
    os::testing::TempFolder folder{"pellmar-demo"};
    newdata::Settings set;
    set.folder = folder.dir().string();
    set.demo = true;
    set.today = "20240913";
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();
    const auto before = Contents(folder.dir());

    os::testing::TempFolder root{"pellmar-demo-root"};
    std::filesystem::create_directories(root.dir() / "vidi32");
    EnvVar rootVar("VIDI_ROOT", root.dir().string());
    EnvVar kvenv("KVENV", folder.dir().string() + "/");

    os::Clock clock;
    clock.set(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
    forms::Headless rt;
    forms::Driver d(rt);
    pellmar::State st(clock, rt);
    shared::AddScriptPrinters(st.Printers);
    pellmar::RegisterForms(st);
    forms::Script script = forms::Script::fromFile(d, VIDI_SOURCE_DIR "/pellmar/tests/demo.script");
    std::ostringstream out;
    EXPECT_EQ(script.run([&] { pellmar::Main(st); }, out), 0) << out.str();

    EXPECT_TRUE(st.Ended);
    EXPECT_EQ(st.UserName, "SM");
    EXPECT_EQ(st.UserLevel, 1);
    EXPECT_EQ(st.Today, "20240913");
    EXPECT_EQ(st.core.DataDir, folder.dir().string() + "/");
    // The demo's week begins on a Monday, and its oldest week of sales is closed.
    EXPECT_EQ(st.DayName[1], "Mon");
    EXPECT_EQ(st.DayName[7], "Sun");
    EXPECT_NE(st.ClosedDate, std::string(8, ' '));
    EXPECT_EQ(st.ContraCodes[1], "0013");
    EXPECT_EQ(st.ContractLevel, 1);
    EXPECT_FALSE(st.core.Files.isOpen(6));  // "E&xit" closed every file
    const auto after = Contents(folder.dir());
    std::string changed;
    for (const auto& [name, bytes] : after) {
        auto it = before.find(name);
        if (it == before.end() || it->second != bytes) changed += " " + name;
    }
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(changed, "");
}

}  // namespace
