// Two PCs on a network share whose clients keep a cache of the files they read (the model of
// one, platform/os/testing/CachingShare.h), each keeping its table open: saves made in turn,
// each taking a number from number.dat, adding to a running total and appending a record under
// its number, lose no change, use no number twice and leave an index that finds every record on
// either PC; a save put back in between is undone for both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/CachingShare.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/TextHelpers.h"

namespace {

constexpr int kCode = 2, kCodeW = 10, kAmount = 12, kAmountW = 10, kWidth = 81;

std::string Rec(const std::string& code, int amount) {
    std::string r(kWidth, ' ');
    shared::PutField(r, kCode, kCodeW, code);
    shared::PutField(r, kAmount, kAmountW, shared::IntPadLeft(std::to_string(amount), kAmountW));
    return r;
}

struct Pc {
    forms::Headless rt;
    std::unique_ptr<shared::Core> core;
};

TEST(NetworkShare, TwoPcsSavingInTurnSeeEachOthersLastWrites) {
    os::testing::TempFolder folder{"shared"};
    const std::string dir = folder.path();
    os::Clock clock{os::DateTime{2024, 8, 15, 9, 30, 0, 0}};
    {
        // 60 records before the total, so that it lies past the table's first page.
        forms::Headless rt;
        shared::Core c(dir, clock, rt);
        ASSERT_EQ(
            xb::d4create(
                c.CbHandle, dir + "ledger",
                {{"CODE", 'C', kCodeW, 0}, {"AMOUNT", 'N', kAmountW, 0}, {"NOTE", 'C', 60, 0}},
                {{"CODE", "CODE", ""}}),
            0);
        shared::OpenTable(c, "ledger", 1, "CODE", 1, shared::OpenChecks::None);
        for (int i = 0; i < 60; ++i) {
            c.RecStr = Rec("F" + std::to_string(i), i);
            ASSERT_EQ(shared::WriteRecord(c, 1, 0), 0);
        }
        c.RecStr = Rec("TOTAL", 0);
        ASSERT_EQ(shared::WriteRecord(c, 1, 0), 0);
    }
    os::testing::CachingShare share(dir);
    Pc pcs[2];
    for (int i = 0; i < 2; ++i) {
        share.pc(i + 1);
        pcs[i].core = std::make_unique<shared::Core>(dir, clock, pcs[i].rt);
        shared::OpenTable(*pcs[i].core, "ledger", 1, "CODE", 1, shared::OpenChecks::None);
        ASSERT_NE(pcs[i].core->IndexHandle[1], nullptr);
    }
    std::vector<int> numbers;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool undone = round == 5;
        share.pc(round % 2 + 1);
        shared::Core& c = *pcs[round % 2].core;
        shared::UpdateLock lock(dir);
        ASSERT_TRUE(lock.Held()) << lock.Error();
        const std::string no = shared::Trim(shared::NextNumber(c, 1));
        ASSERT_EQ(shared::SeekForWrite(c, "TOTAL", 1), 0);
        const long at = xb::d4recNoLow(c.DbHandle[1]);
        c.RecStr = Rec("TOTAL", shared::ToInt(shared::FieldAt(c.RecStr, kAmount, kAmountW)) + 1);
        shared::StoreRecord(c, 1, static_cast<std::int32_t>(at));
        c.RecStr = Rec("N" + no, round);
        shared::StoreRecord(c, 1, 0);
        if (undone) {
            EXPECT_TRUE(lock.Rollback()) << lock.Error();
            continue;
        }
        ASSERT_EQ(lock.Release(), 0) << lock.Error();
        numbers.push_back(shared::ToInt(no));
    }
    // Every number once, in turn (the one of the save put back taken again by the next).
    std::vector<int> expected;
    for (int n = 1; n <= 11; ++n) expected.push_back(n);
    EXPECT_EQ(numbers, expected);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("PC " + std::to_string(i + 1));
        share.pc(i + 1);
        shared::Core& c = *pcs[i].core;
        ASSERT_EQ(shared::SeekRecord(c, "TOTAL", 1), 0);
        EXPECT_EQ(shared::ToInt(shared::FieldAt(c.RecStr, kAmount, kAmountW)), 11);
        for (int n : numbers) EXPECT_EQ(shared::SeekRecord(c, "N" + std::to_string(n), 1), 0) << n;
        EXPECT_EQ(xb::d4recCountDo(c.DbHandle[1]), 61 + 11);
        EXPECT_EQ(c.IndexHandle[1]->check(), 0) << c.CbHandle->errorText();
    }
}

}  // namespace
