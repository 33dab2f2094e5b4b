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

}  // namespace
