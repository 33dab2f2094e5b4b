// The data folder of the hand-held import tests with its transfer folder: "HH" names the
// transfer folder while a test runs, and an import runs as the menu runs it, with the
// configuration written to the folder first and the update lock held.
#pragma once

#include <stdlib.h>

#include "platform/os/testing/TempFolder.h"
#include "shared/postings/UpdateLock.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/handheld/ImportRun.h"

namespace hhtest {

class ImportFolder : public fixture::Folder {
  protected:
    explicit ImportFolder(const char* xferName) : xfer{xferName} {}

    void SetUp() override {
        Folder::SetUp();
        ::setenv("HH", xfer.path().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("HH");
        Folder::TearDown();
    }
    // Runs one import step (ImportData, ImportSYMBOL, ...) over the transfer folder.
    template <class Step>
    auto Import(Step step) {
        WriteConfig();
        s().cfg = cfg;
        vezo::HhRun run;
        run.XferDir = xfer.path();
        shared::UpdateLock lock(dir());
        return step(s(), run);
    }

    os::testing::TempFolder xfer;
};

}  // namespace hhtest
