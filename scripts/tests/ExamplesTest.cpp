// The example scripts of README.md run by the command lines it gives, copied as they stand: each
// through the shell from the checkout, with scripts/run (which finds the build done and only
// checks it), on a home of its own with nothing in it, ends with its line "... ran to its end.".
// Each script's header gives the same command line as the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/testing/EnvVar.h"
#include "platform/os/testing/RunProgram.h"
#include "platform/os/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// The command lines of the README's section on the example scripts (its indented lines).
std::vector<std::string> ReadmeCommands() {
    std::vector<std::string> out;
    bool inSection = false;
    for (const std::string& line : Lines(Read(fs::path(VIDI_SOURCE_DIR) / "README.md"))) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## The example scripts";
        if (inSection && line.rfind("    ", 0) == 0) out.push_back(line.substr(4));
    }
    return out;
}

// The example scripts in the checkout, as paths from its top.
std::vector<std::string> ExampleScripts() {
    std::vector<std::string> out = {"vezo/tests/demo.script", "pellmar/tests/demo.script"};
    const std::string keldra = "keldra/maintenance/tests/scripts";
    std::vector<std::string> more;
    for (const auto& e : fs::directory_iterator(fs::path(VIDI_SOURCE_DIR) / keldra))
        if (e.path().extension() == ".txt") more.push_back(keldra + "/" + e.path().filename().string());
    std::sort(more.begin(), more.end());
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

TEST(Examples, EachScriptsHeaderGivesTheReadmesCommandLine) {
    const std::vector<std::string> commands = ReadmeCommands();
    const std::vector<std::string> scripts = ExampleScripts();
    ASSERT_EQ(commands.size(), scripts.size());
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        std::string given;
        for (const std::string& line : Lines(Read(fs::path(VIDI_SOURCE_DIR) / script))) {
            if (line.rfind("# Run it with: ", 0) == 0) given = line.substr(15);
            if (line.rfind("#", 0) != 0) break;
        }
        EXPECT_NE(given.find(" " + script), std::string::npos) << given;
        EXPECT_NE(std::find(commands.begin(), commands.end(), given), commands.end()) << given;
    }
}

TEST(Examples, EachReadmeCommandLineRunsItsScriptToItsEnd) {
    const std::vector<std::string> commands = ReadmeCommands();
    ASSERT_FALSE(commands.empty());
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        // A user's home with nothing in it; "mktemp -d" makes the program root inside it.
        os::testing::TempFolder home{"examples-home"};
        fs::create_directories(home.dir() / "tmp");
        os::testing::EnvVar homeVar("HOME", home.dir().c_str());
        os::testing::EnvVar tmp("TMPDIR", (home.dir() / "tmp").c_str());
        os::testing::EnvVar data("XDG_DATA_HOME", nullptr);
        os::testing::EnvVar config("XDG_CONFIG_HOME", nullptr);
        os::testing::EnvVar cache("XDG_CACHE_HOME", nullptr);
        // Nothing of this machine's set-up comes in; the build is this test's.
        std::vector<std::unique_ptr<os::testing::EnvVar>> unset;
        for (const char* name : {"VIDI_ROOT", "KVENV", "VIDI_NOW", "VIDI_PRIVATE_FOLDER",
                                 "VIDI_SETTINGS", "VIDI_PDF_FOLDER", "VIDI_PDF_OUTBOX", "HH"})
            unset.push_back(std::make_unique<os::testing::EnvVar>(name, nullptr));
        os::testing::EnvVar build("VIDI_BUILD_DIR", VIDI_BINARY_DIR);
        std::string out;
        const int rc = os::testing::RunProgram("cd '" VIDI_SOURCE_DIR "' &&", command, out);
        EXPECT_EQ(rc, 0) << out;
        const std::string script = command.substr(command.rfind(' ') + 1);
        EXPECT_NE(out.find(": the script " + script + " ran to its end.\n"), std::string::npos)
            << out;
        // A demo's card and bank files stay beside its demo folder, out of the user's own
        // private folder.
        EXPECT_FALSE(fs::exists(home.dir() / ".local/share/vidi/private"));
    }
}

}  // namespace
