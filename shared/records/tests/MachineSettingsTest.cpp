// This machine's settings: the private folder's default and override, a private file written
// owner-only through a new file and a rename (never through a link, the folder made owner-only
// whatever it was), the stored settings, and a settings file open to others refused.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/os/testing/TempFolder.h"
#include "shared/records/MachineSettings.h"

namespace {

// The tests' files are of a group with a member besides their owner, whoever runs them (a test
// of the owner's own private group says so).
shared::GroupMembers SharedGroup(gid_t) {
    return {true, {::geteuid(), ::geteuid() + 1}, {::geteuid()}};
}
struct SharedGroups : ::testing::Environment {
    void SetUp() override { shared::SetGroupLookup(SharedGroup); }
    void TearDown() override { shared::SetGroupLookup({}); }
};
const ::testing::Environment* const kSharedGroups =
    ::testing::AddGlobalTestEnvironment(new SharedGroups);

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
    ::unsetenv("VIDI_NFL_FTP_ALLOW_PLAIN");
    ::unsetenv("VIDI_NFL_FTP_HOST");
    EXPECT_EQ(shared::MachineSettingsFile(), file);
    ASSERT_TRUE(shared::StoreMachineSetting("VIDI_NFL_FTP_PASSWORD", "first"));
    EXPECT_EQ(Mode(file), 0600);
    {
        std::ofstream out(file, std::ios::app);
        out << "# the transfers\nVIDI_NFL_FTP_ALLOW_PLAIN = 1\n";
    }
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(shared::StoreMachineSetting("VIDI_NFL_FTP_PASSWORD", "pw"));
    ASSERT_TRUE(shared::StoreMachineSetting("VIDI_WCB_FTP_PASSWORD", "wcb"));
    EXPECT_EQ(Mode(file), 0600);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "VIDI_NFL_FTP_PASSWORD=pw\n# the transfers\nVIDI_NFL_FTP_ALLOW_PLAIN = 1\n"
              "VIDI_WCB_FTP_PASSWORD=wcb\n");
    const shared::MachineSettings m = shared::LoadMachineSettings();
    EXPECT_EQ(m.nflFtp.password, "pw");
    EXPECT_EQ(m.wcbFtp.password, "wcb");
    EXPECT_TRUE(m.nflFtp.allowPlain);
    EXPECT_FALSE(m.wcbFtp.allowPlain);
    EXPECT_EQ(m.refused, "");
    // A folder that cannot be made: false, nothing written.
    ::setenv("VIDI_SETTINGS", (file + "/sub/settings").c_str(), 1);
    EXPECT_FALSE(shared::StoreMachineSetting("VIDI_NFL_FTP_PASSWORD", "x"));
    ::unsetenv("VIDI_SETTINGS");
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MachineSettings, APrivateFileNeverFollowsALinkAndTheFolderIsMadeOwnerOnly) {
    namespace fs = std::filesystem;
    os::testing::TempFolder folder{"machine-links"};
    const std::string priv = folder.dir().string() + "/private";
    const std::string target = folder.dir().string() + "/elsewhere.txt";
    fs::create_directories(priv);
    ::chmod(priv.c_str(), 0777);
    std::ofstream(target) << "keep";
    fs::create_symlink(target, priv + "/Cardfast.csv");
    fs::create_symlink(target, priv + "/Cardfast.csv.new");
    const auto set = shared::MachineSettingsFrom({{"VIDI_PRIVATE_FOLDER", priv}});
    EXPECT_EQ(shared::WritePrivateFile(set, "Cardfast.csv", "card lines"), priv + "/Cardfast.csv");
    EXPECT_EQ(Slurp(target), "keep");
    EXPECT_FALSE(fs::is_symlink(priv + "/Cardfast.csv"));
    EXPECT_EQ(Slurp(priv + "/Cardfast.csv"), "card lines");
    EXPECT_EQ(Mode(priv + "/Cardfast.csv"), 0600);
    EXPECT_EQ(Mode(priv), 0700);
    EXPECT_FALSE(fs::exists(priv + "/Cardfast.csv.new"));

    // Written but not committed: the name keeps its old file and the new one is gone.
    ::chmod(priv.c_str(), 0755);
    {
        shared::PrivateFile file(set, "Cardfast.csv");
        ASSERT_TRUE(file.Open());
        EXPECT_EQ(Mode(priv), 0700);
        ASSERT_TRUE(file.Write("half"));
        ASSERT_TRUE(file.Flush());
        EXPECT_EQ(Slurp(priv + "/Cardfast.csv"), "card lines");
    }
    EXPECT_EQ(Slurp(priv + "/Cardfast.csv"), "card lines");
    EXPECT_FALSE(fs::exists(priv + "/Cardfast.csv.new"));
}

TEST(MachineSettings, ASettingsFileWithAPasswordOthersCanReadIsRefused) {
    os::testing::TempFolder folder{"machine-loose"};
    const std::string file = folder.dir().string() + "/settings";
    ::setenv("VIDI_SETTINGS", file.c_str(), 1);
    for (const char* key : {"VIDI_NFL_FTP_PASSWORD", "VIDI_WCB_FTP_PASSWORD", "VIDI_NFL_FTP_HOST",
                            "VIDI_PRIVATE_FOLDER"})
        ::unsetenv(key);
    std::ofstream(file) << "VIDI_NFL_FTP_PASSWORD=secret\nVIDI_NFL_FTP_HOST=ftp.example\n"
                           "VIDI_PRIVATE_FOLDER=/p\n";
    const std::string why = "The settings file " + file +
                            " holds a password and is open to other users: its passwords are "
                            "not used. Make it readable by its owner only (chmod 600 " +
                            file + ").";
    const std::string whole = "The settings file " + file +
                              " can be changed by other users: none of its settings are used. "
                              "Make it yours and writable by you only (chmod 600 " +
                              file + ").";
    // Readable by others: its passwords alone are refused. Writable by others: all of it is.
    for (const int mode : {0644, 0640, 0604, 0620, 0602, 0666}) {
        ::chmod(file.c_str(), static_cast<mode_t>(mode));
        const bool writable = (mode & 022) != 0;
        const shared::MachineSettings m = shared::LoadMachineSettings();
        EXPECT_EQ(m.nflFtp.password, "") << mode;
        EXPECT_EQ(m.refused, writable ? whole : why) << mode;
        EXPECT_EQ(m.refusedWhole, writable) << mode;
        EXPECT_EQ(m.nflFtp.host, writable ? "" : "ftp.example") << mode;
        EXPECT_EQ(m.privateFolder == "/p", !writable) << mode;
    }
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(shared::LoadMachineSettings().nflFtp.password, "secret");
    EXPECT_EQ(shared::LoadMachineSettings().refused, "");
    // Without a password only others' writing matters.
    std::ofstream(file) << "VIDI_NFL_FTP_HOST=ftp.example\n";
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(shared::LoadMachineSettings().refused, "");
    ::chmod(file.c_str(), 0664);
    EXPECT_EQ(shared::LoadMachineSettings().refused, whole);
    ::unsetenv("VIDI_SETTINGS");
}

// The settings file is used only from a folder that is the user's and that others cannot
// write, and never through a link (a link to a file of the user's own with lines another user
// chose included): either refuses the file whole.
TEST(MachineSettings, ASettingsFileIsReadOnlyFromASafeFolderAndNeverThroughALink) {
    namespace fs = std::filesystem;
    os::testing::TempFolder folder{"machine-folder"};
    const std::string conf = folder.dir().string() + "/conf", file = conf + "/settings";
    const std::string mine = folder.dir().string() + "/mine";
    fs::create_directories(conf);
    ::setenv("VIDI_SETTINGS", file.c_str(), 1);
    ::unsetenv("VIDI_NFL_TRANSFER_PROGRAM");
    std::ofstream(file) << "VIDI_NFL_TRANSFER_PROGRAM=send.sh\n";
    ::chmod(file.c_str(), 0600);
    const std::string loose = "The settings file " + file +
                              " is in a folder other users can change (" + conf +
                              "): none of its settings are used. Make the folder yours and "
                              "writable by you only (chmod 700 " +
                              conf + ").";
    for (const int mode : {0700, 0755, 0775, 0757, 0777, 01777}) {
        ::chmod(conf.c_str(), static_cast<mode_t>(mode));
        const bool open = (mode & 022) != 0;
        const shared::MachineSettings m = shared::LoadMachineSettings();
        EXPECT_EQ(m.nflTransferProgram, open ? "" : "send.sh") << mode;
        EXPECT_EQ(m.refused, open ? loose : "") << mode;
        EXPECT_EQ(m.refusedWhole, open) << mode;
    }
    ::chmod(conf.c_str(), 0700);
    std::ofstream(mine) << "VIDI_NFL_TRANSFER_PROGRAM=other.sh\n";
    ::chmod(mine.c_str(), 0600);
    fs::remove(file);
    fs::create_symlink(mine, file);
    const shared::MachineSettings m = shared::LoadMachineSettings();
    EXPECT_EQ(m.nflTransferProgram, "");
    EXPECT_EQ(m.refused, "The settings file " + file +
                             " is a link to another file: none of its settings are used. Put the "
                             "settings file itself in its place.");
    EXPECT_TRUE(m.refusedWhole);
    fs::remove(file);
    EXPECT_EQ(shared::LoadMachineSettings().refused, "");  // no file: nothing to refuse
    // A settings file larger than one can be (a sparse file of 10 GB, one byte past the bound)
    // is refused whole without being read; one of the bound is read.
    for (const std::uintmax_t size : {std::uintmax_t(10) << 30, std::uintmax_t(65537)}) {
        std::ofstream(file) << "VIDI_NFL_TRANSFER_PROGRAM=send.sh\n";
        ::chmod(file.c_str(), 0600);
        fs::resize_file(file, size);
        const shared::MachineSettings big = shared::LoadMachineSettings();
        EXPECT_EQ(big.nflTransferProgram, "") << size;
        EXPECT_EQ(big.refused, "The settings file " + file +
                                   " is larger than such a file can be, which is not read: none "
                                   "of its settings are used.")
            << size;
        EXPECT_TRUE(big.refusedWhole) << size;
        fs::resize_file(file, 65536);
        EXPECT_EQ(shared::LoadMachineSettings().nflTransferProgram, "send.sh") << size;
        fs::remove(file);
    }
    ::unsetenv("VIDI_SETTINGS");
}

// A folder and file that the user's own private group can write (umask 002, as Debian makes
// them) are the user's alone: the settings are used. A group with another member (listed, or
// another user's primary group), one that is not the user's primary group, or one not known:
// refused whole, with the reason, and a start-up is to say so when the file sets the private
// folder.
TEST(MachineSettings, AGroupWritableFolderOrFileIsUsedOnlyForTheOwnersPrivateGroup) {
    os::testing::TempFolder folder{"machine-group"};
    const std::string conf = folder.dir().string() + "/conf", file = conf + "/settings";
    std::filesystem::create_directories(conf);
    ::setenv("VIDI_SETTINGS", file.c_str(), 1);
    ::unsetenv("VIDI_PRIVATE_FOLDER");
    ::unsetenv("VIDI_NFL_TRANSFER_PROGRAM");
    std::ofstream(file) << "VIDI_PRIVATE_FOLDER=/p\nVIDI_NFL_TRANSFER_PROGRAM=send.sh\n";
    const uid_t me = ::geteuid();
    const shared::GroupMembers own{true, {me}, {me}}, listed{true, {me, me + 1}, {me}},
        another{true, {}, {me, me + 1}}, notPrimary{true, {me}, {}}, unknown{};
    const std::string folderWhy = "is in a folder other users can change",
                      fileWhy = "can be changed by other users";
    const struct {
        const char* what;
        shared::GroupMembers group;
        int folderMode, fileMode;
        const char* why;  // "" when used
    } cases[] = {
        {"own group, folder 0775", own, 0775, 0600, ""},
        {"own group, file 0660", own, 0700, 0660, ""},
        {"own group, both group-writable", own, 0775, 0664, ""},
        {"own group, folder writable by all", own, 0777, 0600, folderWhy.c_str()},
        {"own group, file writable by all", own, 0700, 0666, fileWhy.c_str()},
        {"a group listing another user", listed, 0775, 0600, folderWhy.c_str()},
        {"another user's primary group", another, 0700, 0620, fileWhy.c_str()},
        {"not the owner's primary group", notPrimary, 0775, 0600, folderWhy.c_str()},
        {"a group not known", unknown, 0700, 0660, fileWhy.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shared::SetGroupLookup([&c](gid_t) { return c.group; });
        ::chmod(conf.c_str(), static_cast<mode_t>(c.folderMode));
        ::chmod(file.c_str(), static_cast<mode_t>(c.fileMode));
        const shared::MachineSettings m = shared::LoadMachineSettings();
        const bool used = *c.why == '\0';
        EXPECT_EQ(m.privateFolder == "/p", used);
        EXPECT_EQ(m.nflTransferProgram == "send.sh", used);
        EXPECT_EQ(m.refusedWhole, !used);
        EXPECT_EQ(m.privateFolderRefused, !used);
        if (!used) {
            EXPECT_NE(m.refused.find(c.why), std::string::npos) << m.refused;
        }
    }
    // A file refused that sets no private folder leaves the private folder as it was.
    std::ofstream(file) << "VIDI_NFL_TRANSFER_PROGRAM=send.sh\n";
    shared::SetGroupLookup(SharedGroup);
    ::chmod(conf.c_str(), 0775);
    const shared::MachineSettings m = shared::LoadMachineSettings();
    EXPECT_TRUE(m.refusedWhole);
    EXPECT_FALSE(m.privateFolderRefused);
    ::chmod(conf.c_str(), 0700);
    ::unsetenv("VIDI_SETTINGS");
    // The host's own lists: the user is among those whose primary group is theirs.
    if (const struct passwd* pw = ::getpwuid(me)) {
        const shared::GroupMembers host = shared::HostGroupMembers(pw->pw_gid);
        EXPECT_TRUE(host.found);
        EXPECT_NE(std::find(host.primary.begin(), host.primary.end(), me), host.primary.end());
    }
}

// A settings file named without a folder is stored in the current folder, whose mode stays.
TEST(MachineSettings, ABareSettingsNameLeavesTheCurrentFolderAsItIs) {
    os::testing::TempFolder folder{"machine-bare"};
    const std::string here = folder.dir().string();
    ::chmod(here.c_str(), 0755);
    const auto was = std::filesystem::current_path();
    std::filesystem::current_path(here);
    ::setenv("VIDI_SETTINGS", "settings", 1);
    EXPECT_TRUE(shared::StoreMachineSetting("VIDI_NFL_FTP_HOST", "ftp.example"));
    std::filesystem::current_path(was);
    ::unsetenv("VIDI_SETTINGS");
    EXPECT_EQ(Mode(here), 0755);
    EXPECT_EQ(Mode(here + "/settings"), 0600);
    EXPECT_EQ(Slurp(here + "/settings"), "VIDI_NFL_FTP_HOST=ftp.example\n");
}

}  // namespace
