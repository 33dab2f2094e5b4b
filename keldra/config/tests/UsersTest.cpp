// The user file form: lines written in the file's format with hashed passwords, old-form lines
// read and turned into hashes on save, no stored password shown, shared passwords refused, and
// a list saved on another PC meanwhile not written over.
#include "HashFailure.h"
#include "KeldraTest.h"
#include "keldra/config/Users.h"
#include "shared/records/LoadStamp.h"

using namespace forms;
using keldra::Users;

namespace {
std::string oldLine(const std::string& id, const std::string& pw, int level) {
    return id + ":" + shared::ScramblePassword(pw, shared::UserFileShift) + ": " +
           std::to_string(level);
}
}  // namespace

TEST_F(KeldraTest, UsersAddedSavedAndReadBack) {
    putData("user.txt", oldLine("AB", "old1", 2) + "\r\n");
    startEngine();
    Users f(st);
    d.onModal<Users>("Users", [this](Users& u) {
        ASSERT_EQ(u.List1.ListCount(), 1);
        EXPECT_EQ(u.List1.List(0), "AB      2");  // ID and level only
        EXPECT_EQ(u.Combo1.ListIndex(), 2);       // level 3 offered first
        EXPECT_EQ(u.Combo1.List(5), " 6  Reports Only");
        d.type(u.Text1, "K");
        d.type(u.Text2, " new2 ");
        d.select(u.Combo1, 5);
        d.answer(vbOK, "User Added!");
        d.click(u.Command3);
        EXPECT_EQ(u.Text1.Text(), "");
        EXPECT_EQ(u.Text2.Text(), "");
        EXPECT_TRUE(u.Text1.hasFocus());
        EXPECT_EQ(u.List1.List(1), "K       6");
        d.answer(vbOK, "User List Updated!");
        d.click(u.Command1);
    });
    f.Show(vbModal);

    const auto lines = keldra::ReadUserFile(dataDir());
    ASSERT_EQ(lines.size(), 2u);
    const std::string file = getData("user.txt");
    EXPECT_EQ(file.substr(0, 3), "AB:");
    EXPECT_NE(file.find(": 2\r\nK :"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 5), ": 6\r\n");
    // The old line became a hash of the same password; the new one was trimmed.
    EXPECT_TRUE(shared::IsPasswordHash(lines[0].UserPassword));
    EXPECT_TRUE(shared::PasswordMatches(lines[0].UserPassword, "old1", shared::UserFileShift));
    EXPECT_EQ(lines[1].UserName, "K ");
    EXPECT_EQ(lines[1].UserLevel, 6);
    EXPECT_TRUE(shared::PasswordMatches(lines[1].UserPassword, "new2", shared::UserFileShift));
}

TEST_F(KeldraTest, UsersRefusesAPasswordAnotherUserHas) {
    putData("user.txt", oldLine("AB", "same", 2) + "\r\n" + "CD::xx\r\n");
    startEngine();
    Users f(st);
    d.onModal<Users>("Users", [this](Users& u) {
        ASSERT_EQ(u.List1.ListCount(), 2);
        EXPECT_EQ(u.List1.List(1), "CD      0");  // a line without a level reads as 0
        d.type(u.Text1, "EF");
        d.type(u.Text2, "same");
        d.answer(vbOK, "That password is already used by another user!");
        d.click(u.Command3);
        EXPECT_EQ(u.List1.ListCount(), 2);
        d.answer(vbOK, "No User ID!");
        u.Text1.setText(" ");
        d.click(u.Command3);
        d.answer(vbOK, "No User selected to delete!");
        d.click(u.Command4);
        d.select(u.List1, 0);
        d.click(u.Command4);
        EXPECT_EQ(u.users().size(), 1u);
        d.click(u.Command2);  // leaves without saving
    });
    f.Show(vbModal);
    EXPECT_EQ(getData("user.txt"), oldLine("AB", "same", 2) + "\r\nCD::xx\r\n");
}

TEST_F(KeldraTest, UsersCreatesAMissingFileAndAnEmptyListSavesAnEmptyFile) {
    startEngine();
    Users f(st);
    d.onModal<Users>("Users", [this](Users& u) {
        EXPECT_EQ(u.List1.ListCount(), 0);
        d.answer(vbOK, "User List Updated!");
        d.click(u.Command1);
    });
    f.Show(vbModal);
    EXPECT_TRUE(std::filesystem::exists(base_ / "data" / "user.txt"));
    EXPECT_EQ(getData("user.txt"), "");
}

TEST_F(KeldraTest, UsersAFailedSaveLeavesTheFileAsItWas) {
    const std::string before = oldLine("AB", "old1", 2) + "\r\n";
    putData("user.txt", before);
    // A folder where the new list would be written makes the write fail.
    std::filesystem::create_directories(base_ / "data" / "user.new");
    startEngine();
    Users f(st);
    d.onModal<Users>("Users", [this](Users& u) {
        d.answer(vbOK, "Could not write the user file!  The users are as they were.");
        d.click(u.Command1);
        EXPECT_TRUE(u.Loaded());
        d.click(u.Command2);
    });
    f.Show(vbModal);
    EXPECT_EQ(getData("user.txt"), before);
}

TEST_F(KeldraTest, UsersAHashingFailureIsToldAndChangesNothing) {
    const std::string before = oldLine("AB", "old1", 2) + "\r\n";
    putData("user.txt", before);
    startEngine();
    Users f(st);
    d.onModal<Users>("Users", [this](Users& u) {
        HashFailure failing;
        d.type(u.Text1, "K");
        d.type(u.Text2, "new2");
        d.answer(vbOK, "The password could not be stored!  The user is not added.");
        d.click(u.Command3);
        EXPECT_EQ(u.List1.ListCount(), 1);
        // The old line's password cannot be hashed either: the save stops.
        d.answer(vbOK, "Could not write the user file!  The users are as they were.");
        d.click(u.Command1);
        EXPECT_TRUE(u.Loaded());
        d.click(u.Command2);
    });
    f.Show(vbModal);
    EXPECT_EQ(getData("user.txt"), before);
}

// Another PC saves the user list while this form is open: this save writes nothing, says so
// and lists the users as stored; saved then, the other PC's user stays.
TEST_F(KeldraTest, UsersSavedOnAnotherPcMeanwhileAreNotWrittenOver) {
    putData("user.txt", oldLine("AB", "old1", 2) + "\r\n");
    startEngine();
    Users f(st);
    d.onModal<Users>("Users", [this](Users& u) {
        d.type(u.Text1, "K");
        d.answer(vbOK, "User Added!");
        d.click(u.Command3);
        const std::string other =
            oldLine("AB", "old1", 2) + "\r\n" + oldLine("CD", "pw", 4) + "\r\n";
        putData("user.txt", other);
        d.answer(vbOK, shared::ChangedMeanwhileText("the user list"));
        d.click(u.Command1);
        EXPECT_EQ(getData("user.txt"), other);
        ASSERT_EQ(u.List1.ListCount(), 2);
        EXPECT_EQ(u.List1.List(1), "CD      4");
        d.answer(vbOK, "User List Updated!");
        d.click(u.Command1);
    });
    f.Show(vbModal);
    const auto lines = keldra::ReadUserFile(dataDir());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].UserName, "CD");
}

// A user file that cannot be read (a folder) is named when the page opens, never shown as no
// users for a save to write over; no user file is no user.
TEST_F(KeldraTest, AUserFileThatCannotBeReadIsNamedAndThePageNotShown) {
    startEngine();
    std::filesystem::create_directory(base_ / "data" / "user.txt");
    d.answer(vbOK, "The file " + dataDir() + "user.txt cannot be read (a folder, not a file).");
    EXPECT_TRUE(st.OpenForm("Users"));  // no player: the page shown would fail
    EXPECT_EQ(rt.pendingAnswers(), 0u);
    std::filesystem::remove(base_ / "data" / "user.txt");
    EXPECT_TRUE(keldra::ReadUserFile(dataDir()).empty());
}
