// A temporary data folder per test process and test case, removed at the end, and a program
// state over it with a fixed clock and a headless runtime.
#pragma once

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "shared/records/Core.h"

// The shared tests' folder: named shared_suite_test_pid.
class TestFolder : public os::testing::TempFolder {
public:
    TestFolder() : TempFolder("shared") {}
};

// A program state over a test folder, on 15 August 2024 unless a test sets the clock.
struct TestCore {
    TestFolder folder;
    os::Clock clock{os::DateTime{2024, 8, 15, 9, 30, 0, 0}};
    forms::Headless rt;
    shared::Core core{folder.path(), clock, rt};
};
