// This machine's settings: the private folder's default and override, and a private file
// written owner-only (an existing file readable by others is made owner-only too).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/os/testing/TempFolder.h"
#include "shared/records/MachineSettings.h"

namespace {

int Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST(MachineSettings, PrivateFolderSettingAndOwnerOnlyFiles) {
    EXPECT_EQ(shared::MachineSettingsFrom({{"VIDI_PRIVATE_FOLDER", "/x/y/"}}).privateFolder,
              "/x/y");
    const std::string dflt = shared::MachineSettingsFrom({}).privateFolder;
    EXPECT_EQ(dflt.substr(dflt.size() - 13), "/vidi/private");

    os::testing::TempFolder folder{"machine"};
    const std::string priv = folder.dir().string() + "/private";
    const auto set = shared::MachineSettingsFrom({{"VIDI_PRIVATE_FOLDER", priv}});
    const std::string path = shared::WritePrivateFile(set, "a.csv", "one\r\n");
    EXPECT_EQ(path, priv + "/a.csv");
    EXPECT_EQ(Mode(priv), 0700);
    EXPECT_EQ(Mode(path), 0600);
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(shared::WritePrivateFile(set, "a.csv", "two"), path);
    EXPECT_EQ(Mode(path), 0600);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "two");
    // A folder that cannot be made gives no path.
    const auto bad = shared::MachineSettingsFrom({{"VIDI_PRIVATE_FOLDER", path + "/sub"}});
    EXPECT_EQ(shared::WritePrivateFile(bad, "b.csv", "x"), "");
}

TEST(MachineSettings, AStoredSettingKeepsTheOtherLinesAndTheFileOwnerOnly) {
    os::testing::TempFolder folder{"machine-store"};
    const std::string file = folder.dir().string() + "/conf/settings";
    ::setenv("VIDI_SETTINGS", file.c_str(), 1);
    ::unsetenv("VIDI_NFL_FTP_PASSWORD");
    ::unsetenv("VIDI_WCB_FTP_PASSWORD");
    ::unsetenv("VIDI_FTP_ALLOW_PLAIN");
    EXPECT_EQ(shared::MachineSettingsFile(), file);
    ASSERT_TRUE(shared::StoreMachineSetting("VIDI_NFL_FTP_PASSWORD", "first"));
    EXPECT_EQ(Mode(file), 0600);
    {
        std::ofstream out(file, std::ios::app);
        out << "# the transfers\nVIDI_FTP_ALLOW_PLAIN = 1\n";
    }
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(shared::StoreMachineSetting("VIDI_NFL_FTP_PASSWORD", "pw"));
    ASSERT_TRUE(shared::StoreMachineSetting("VIDI_WCB_FTP_PASSWORD", "wcb"));
    EXPECT_EQ(Mode(file), 0600);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "VIDI_NFL_FTP_PASSWORD=pw\n# the transfers\nVIDI_FTP_ALLOW_PLAIN = 1\n"
              "VIDI_WCB_FTP_PASSWORD=wcb\n");
    const shared::MachineSettings m = shared::LoadMachineSettings();
    EXPECT_EQ(m.nflFtpPassword, "pw");
    EXPECT_EQ(m.wcbFtpPassword, "wcb");
    EXPECT_TRUE(m.ftpAllowPlain);
    // A folder that cannot be made: false, nothing written.
    ::setenv("VIDI_SETTINGS", (file + "/sub/settings").c_str(), 1);
    EXPECT_FALSE(shared::StoreMachineSetting("VIDI_NFL_FTP_PASSWORD", "x"));
    ::unsetenv("VIDI_SETTINGS");
}

}  // namespace
