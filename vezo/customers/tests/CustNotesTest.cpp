// The customer's note form opened from the customer form (F5, and F7 without the levy option):
// the note file read whole and written back byte for byte, written or deleted on closing, as a
// save: another PC's note is never written over unseen, a note file that cannot be read (too
// large, not a file) is told and left, and a power cut at any point of the save leaves the old
// note or the new one whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/xbase/testing/PowerCut.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"

#include "vezo/customers/CustNotes.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;

class CustNotesForm : public custfix::CustForm {
  protected:
    void SetUp() override {
        custfix::CustForm::SetUp();
        Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    }
    // Opens the note of the customer shown with key, plays on it and leaves both forms.
    void Note(int key, std::function<void(vezo::CustNotes&)> play) {
        d.onModal<vezo::CustNotes>("CustNotes", std::move(play));
        Run([&](vezo::Customer& f) {
            Show(f, "0001");
            d.press(key);
            d.press(forms::vbKeyEscape);
        });
    }
};

TEST_F(CustNotesForm, ANoteRoundTripsByteForByte) {
    std::string note = "*Run Sheet*\r\nLeave at back door\r\nDog!\r\n*End Run Sheet*\r\n";
    for (int i = 0; i < 300; ++i) note += "Line " + std::to_string(i) + " of a long note\r\n";
    Put("0001.txt", note);
    Note(forms::vbKeyF5, [&](vezo::CustNotes& f) {
        EXPECT_EQ(f.Text1.Text() + "\r\n", note);
        d.click(f.Command1);
    });
    EXPECT_EQ(Get("0001.txt"), note);
}

TEST_F(CustNotesForm, TheBoxOnClosingIsTheNote) {
    // A typed note is written with its closing line break (F7 opens it without the levy).
    Note(forms::vbKeyF7, [&](vezo::CustNotes& f) {
        EXPECT_EQ(f.Text1.Text(), "");
        f.Text1.setText("Gate code 1234\r\nRing twice");
        d.click(f.Command1);
    });
    EXPECT_EQ(Get("0001.txt"), "Gate code 1234\r\nRing twice\r\n");
    // Emptied and closed: the file goes.
    Note(forms::vbKeyF5, [&](vezo::CustNotes& f) {
        f.Text1.setText("");
        f.Unload();
    });
    EXPECT_FALSE(Exists("0001.txt"));
    // An empty box of a customer without a note makes no file.
    Note(forms::vbKeyF5, [&](vezo::CustNotes& f) { d.click(f.Command1); });
    EXPECT_FALSE(Exists("0001.txt"));
}

TEST_F(CustNotesForm, ACodeThatCannotNameAFileTouchesNothing) {
    Put("..txt", "outside");
    s().ProdRec = "../x";
    d.onModal<vezo::CustNotes>("CustNotes", [&](vezo::CustNotes& f) {
        EXPECT_EQ(f.Text1.Text(), "");
        f.Text1.setText("typed");
        d.click(f.Command1);
    });
    s().OpenForm("CustNotes");
    EXPECT_EQ(Get("..txt"), "outside");
    EXPECT_FALSE(Exists("0../x.txt"));
}

// Two PCs: the form shows one note, another PC saves its own meanwhile; the close writes nothing,
// says so and shows the stored note; closing then leaves the other PC's note. A box left as it
// was loaded writes nothing.
TEST_F(CustNotesForm, AnotherPcsNoteSavedMeanwhileIsNeverWrittenOver) {
    Put("0001.txt", "first\r\n");
    const std::string changed = shared::ChangedMeanwhileText("the note of customer 0001");
    Note(forms::vbKeyF5, [&](vezo::CustNotes& f) {
        f.Text1.setText("mine");
        Put("0001.txt", "another PC's\r\n");
        d.answer(forms::vbOK, changed);
        d.click(f.Command1);
        ASSERT_TRUE(f.Loaded());
        EXPECT_EQ(f.Text1.Text(), "another PC's");
        EXPECT_EQ(Get("0001.txt"), "another PC's\r\n");
        d.click(f.Command1);
    });
    EXPECT_EQ(Get("0001.txt"), "another PC's\r\n");
    // Emptied here, deleted there meanwhile: told the same, and nothing is made.
    Note(forms::vbKeyF5, [&](vezo::CustNotes& f) {
        f.Text1.setText("");
        std::filesystem::remove(dir() + "0001.txt");
        Put("0001.txt", "again\r\n");
        d.answer(forms::vbOK, changed);
        d.click(f.Command1);
        EXPECT_EQ(f.Text1.Text(), "again");
        f.Text1.setText("");
        d.click(f.Command1);
    });
    EXPECT_FALSE(Exists("0001.txt"));
    EXPECT_EQ(d.messages().size(), 2u);
}

// A note file that cannot be read (a sparse file of 10 GB, a folder, a pipe): told at once,
// naming the file, and left as it is whatever the box holds at the close.
TEST_F(CustNotesForm, ANoteFileThatCannotBeReadIsToldAndLeft) {
    const std::string path = dir() + "0001.txt";
    const struct {
        const char* what;
        std::function<void()> plant;
        const char* why;
        std::function<bool()> left;
    } cases[] = {
        {"a sparse file", [&] { folder_.putSparse("0001.txt"); },
         "larger than such a file can be, which is not read",
         [&] { return std::filesystem::file_size(path) == std::uint64_t(10) << 30; }},
        {"a folder", [&] { std::filesystem::create_directories(path); }, "a folder, not a file",
         [&] { return std::filesystem::is_directory(path); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); },
         "not a regular file (a pipe, a device or a socket), which is not opened",
         [&] { return std::filesystem::is_fifo(path); }},
    };
    ::alarm(60);  // a guard: a read that waits or reads the sparse file ends the test binary
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path);
        c.plant();
        d.answer(forms::vbOK, "The note file " + path + " cannot be read (" + c.why +
                                  ").  It is left as it is.");
        Note(forms::vbKeyF5, [&](vezo::CustNotes& f) {
            EXPECT_EQ(f.Text1.Text(), "");
            f.Text1.setText("typed");
            d.click(f.Command1);
        });
        EXPECT_TRUE(c.left());
    }
    ::alarm(0);
    EXPECT_EQ(d.messages().size(), 3u);
}

// The power goes at each write and flush of the save in turn, two ways the disk may keep the
// unflushed pages, and once the form has closed: after the restart (the next save's lock puts
// back a save left half done) the note is the old one or the new one, whole, and the new one
// once the form closed.
TEST_F(CustNotesForm, APowerCutLeavesTheOldNoteOrTheNewOneWhole) {
    std::string before, after;
    for (int i = 0; i < 200; ++i) before += "Old line " + std::to_string(i) + " of the note\r\n";
    for (int i = 0; i < 300; ++i) after += "New line " + std::to_string(i) + " of a longer note\r\n";
    const std::string saved = after;
    after.resize(after.size() - 2);  // the box: the close adds the line break
    // Seed 0: only what was flushed reached the disk; 2: every new size and no page.
    for (unsigned seed : {0u, 2u}) {
        for (int at = 0; at < 1000; ++at) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", cut at " + std::to_string(at));
            Put("0001.txt", before);
            int counted[2];
            ASSERT_EQ(::pipe(counted), 0);
            std::fflush(nullptr);
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(counted[0]);
                xb::testing::powercut::arm(dir(), at, seed);
                Note(forms::vbKeyF5, [&](vezo::CustNotes& f) {
                    f.Text1.setText(after);
                    d.click(f.Command1);
                });
                // Not cut during the save: the writes and flushes it made, and the cut now.
                const int n = xb::testing::powercut::events();
                if (::write(counted[1], &n, sizeof n) != sizeof n) ::_exit(1);
                xb::testing::powercut::cutNow();
            }
            ::close(counted[1]);
            int n = -1;
            const bool closed = ::read(counted[0], &n, sizeof n) == sizeof n;
            ::close(counted[0]);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) &&
                        WEXITSTATUS(status) == xb::testing::powercut::kCut);
            { shared::UpdateLock restart(dir()); }
            const std::string note = Get("0001.txt");
            if (closed)
                EXPECT_EQ(note, saved) << note.size() << " bytes";
            else
                EXPECT_TRUE(note == before || note == saved) << note.size() << " bytes";
            if (closed) {
                EXPECT_GT(n, 2);  // the save's writes and flushes were each cut at
                break;
            }
        }
    }
}

}  // namespace
