// The engine's wait for another user's save, as the program state sets it (ShowSaveWaits): a
// change made outside a save while another process saves tells the wait in the caption of the
// form the user works in, in the update lock's own words, and gives the caption back when the
// save has ended and the change is made.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"
#include "platform/forms/Headless.h"
#include "platform/os/File.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Engine.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/UpdateLock.h"

namespace {

std::string recordOf(const std::string& id, const std::string& name) {
    std::string r = " " + id + name;
    r.resize(27, ' ');
    return r;
}

TEST(ShowSaveWaits, AChangeBehindAnotherUsersSaveShowsTheLocksWaitUntilTheSaveEnds) {
    os::testing::TempFolder folder{"formlock"};
    const std::string dir = folder.dir().string() + "/";
    {
        xb::Engine e;
        ASSERT_EQ(e.createTable(dir + "stock", {{"ID", 'C', 6}, {"NAME", 'C', 20}}), 0);
        xb::Table* t = e.open(dir + "stock");
        ASSERT_NE(t, nullptr);
        for (const char* id : {"000001", "000002"}) {
            const std::string r = recordOf(id, "FIRST");
            std::memcpy(t->buffer(), r.data(), r.size());
            ASSERT_EQ(t->append(), 0);
        }
        ASSERT_NE(t->createIndex(dir + "stock", {{"ID", "ID", ""}}), nullptr) << e.errorText();
        os::File lock(dir + "Update.tst", os::File::Mode::Create);
    }
    forms::Headless rt;
    xb::Engine eng;
    shared::ShowSaveWaits(eng, rt);
    xb::Table* t = eng.open(dir + "stock");
    ASSERT_NE(t, nullptr);

    int ready[2], end[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(end), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Another PC's save, its change of the table held back until its commit.
        shared::UpdateLock lock(dir);
        xb::Engine e;
        xb::Table* s = e.open(dir + "stock");
        if (!lock.Held() || !s) ::_exit(1);
        const std::string r = recordOf("000001", "SAVED");
        std::memcpy(s->buffer(), r.data(), r.size());
        if (s->write(1) != 0) ::_exit(1);
        char k = 'R';
        if (::write(ready[1], &k, 1) != 1) ::_exit(1);
        // Ended by the test, or after half a minute should the wait never be shown.
        pollfd p{end[0], POLLIN, 0};
        ::poll(&p, 1, 30000);
        ::_exit(lock.Release() == 0 ? 0 : 1);
    }
    char k = 0;
    ASSERT_EQ(::read(ready[0], &k, 1), 1);

    forms::Form form(rt, "Stock");
    form.setCaption("Stock Details");
    bool told = false;
    int rc = -1;
    rt.onModal("Stock", [&](forms::Form& f) {
        // The wait is let through once it is shown: the caption says it, and the save ends.
        rt.atDoEvents(1, [&] {
            told = true;
            EXPECT_EQ(f.Caption(), shared::kLockWaitText);
            char e = 'E';
            EXPECT_EQ(::write(end[1], &e, 1), 1);
        });
        const std::string r = recordOf("000002", "OTHER");
        std::memcpy(t->buffer(), r.data(), r.size());
        rc = t->write(2);
        EXPECT_EQ(f.Caption(), "Stock Details");
        f.Unload();
    });
    form.Show(forms::vbModal);
    int status = 0;
    if (!told) {
        char e = 'E';
        (void)!::write(end[1], &e, 1);
    }
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], end[0], end[1]}) ::close(fd);
    EXPECT_TRUE(told) << "the wait was not shown";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(rc, 0) << eng.errorText();
    ASSERT_EQ(t->go(1), 0);
    EXPECT_EQ(std::string(t->buffer(), 27), recordOf("000001", "SAVED"));
    ASSERT_EQ(t->go(2), 0);
    EXPECT_EQ(std::string(t->buffer(), 27), recordOf("000002", "OTHER"));
}

}  // namespace
