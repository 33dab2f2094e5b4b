// The posting procedures when the engine fails: with every change to the table's index, or to
// the table, refused through the host layer's change hook, each procedure throws WriteFailed
// naming the table and the engine's reason, and none takes the failure for "not on file":
// nothing is appended and no message of its own is shown.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/File.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/postings/WebQueue.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Schema.h"

namespace fs = std::filesystem;

namespace {

// The file name (lower case) whose changes the hook refuses, and the host's error for it;
// empty: none.
std::string refused;
int refusal = EIO;
void RefuseHook(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (!refused.empty() && name == refused) throw os::Error("write", path, refusal);
}

std::string Rec(int width, std::initializer_list<std::pair<int, std::string>> fields) {
    std::string r(static_cast<std::size_t>(width), ' ');
    for (auto& [col, v] : fields) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

class PostingsFail : public ::testing::Test {
  protected:
    void SetUp() override {
        core_ = std::make_unique<shared::Core>(dir_.string() + "/", clock_, rt_);
        core_->Today = "20140915";
        core_->WeekRec.WeekDay1 = "6";
        core_->WeekRec.WeekStartDate = "20140912";
        core_->WeekRec.WeekEndDate = "20140918";
        core_->TransWeek = "20140912";
        core_->DayNo = 4;
        cfg_.Config1.SetLedgerOn("1");
        cfg_.Config3.SetWebOrders("1");
        os::File::setChangeHook(RefuseHook);
    }
    void TearDown() override {
        refused.clear();
        refusal = EIO;
        os::File::setChangeHook(nullptr);
        core_.reset();
    }

    void Table(const char* name, int slot, const char* tag, int tagSlot,
               std::vector<std::string> recs) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_EQ(xb::d4create(core_->CbHandle, core_->DataDir + std::string(t->name),
                               shared::schema::dbfFields(*t), shared::schema::tagDefs(*t, {})),
                  0)
            << name;
        shared::OpenTable(*core_, t->name, slot, tag, tagSlot);
        for (auto& r : recs) {
            core_->RecStr = r;
            ASSERT_EQ(shared::WriteRecord(*core_, slot, 0), 0) << name;
        }
    }
    long Count(int slot) {
        return xb::d4recCountDo(core_->DbHandle[static_cast<std::size_t>(slot)]);
    }

    os::testing::TempFolder folder_{"shared"};
    fs::path dir_ = folder_.dir();
    os::Clock clock_{os::DateTime{2014, 9, 15, 10, 30, 0, 0}};
    forms::Headless rt_;
    std::unique_ptr<shared::Core> core_;
    shared::ConfigRecords cfg_;
};

TEST_F(PostingsFail, EveryPostingThrowsOnAnEngineErrorAndAppendsNothing) {
    const std::string cust = Rec(444, {{2, "0012"}, {363, "    450.00"}});
    const std::string credit = Rec(460, {{343, "   500"}});
    struct Case {
        const char* what;
        const char* table;  // as the schema names it
        int slot;
        const char* tag;
        int tagSlot;
        std::vector<std::string> recs;
        std::function<void(shared::Core&, const shared::ConfigRecords&)> post;
        // The text told when the index is refused; empty: "Could not write " table " (" ...
        std::string message = {};
    };
    const std::vector<Case> cases = {
        {"PostLedger", "genled", 7, "CODE", 17, {Rec(325, {{2, "4010"}})},
         [](auto& c, auto& cfg) { shared::PostLedger(c, cfg, "4010", "20140915", 7, 1.00); }},
        {"UpDateGl", "genled", 7, "CODE", 17, {Rec(325, {{2, "4010"}}), Rec(325, {{2, "2140"}})},
         [](auto& c, auto& cfg) { shared::UpDateGl(c, cfg, 5.00, 0, 0, "15-09-2014"); }},
        {"PostPurchLedger", "genled", 7, "CODE", 17, {Rec(325, {{2, "5020"}})},
         [](auto& c, auto& cfg) { shared::PostPurchLedger(c, cfg, 5.00, 0.50, "20140915"); }},
        {"AdjustQty", "product", 2, "CODE", 2, {Rec(85, {{2, "0100"}, {41, "     2"}})},
         [](auto& c, auto&) { shared::AdjustQty(c, "0100", 3, 2); }},
        // The truck and summary records are appended when missing: not for an engine error.
        {"AdjustTruck", "truck", 6, "TRUCK", 6, {Rec(292, {{2, " 10200"}})},
         [](auto& c, auto& cfg) { shared::AdjustTruck(c, cfg, " 10100", 3, 6, shared::kTruckSold); }},
        {"UpdateSummary", "summary", 8, "DATE", 8, {Rec(104, {{2, "2014091401"}})},
         [](auto& c, auto&) { shared::UpdateSummary(c, 8, "2014091501", "    5.00"); }},
        {"AddToCustBal", "customer", 1, "CODE", 1, {Rec(444, {{2, "0012"}})},
         [](auto& c, auto&) { shared::AddToCustBal(c, "0012", 5.00, 1, "20140915"); }},
        {"ReduceCustBal", "customer", 1, "CODE", 1, {Rec(444, {{2, "0012"}})},
         [](auto& c, auto&) { shared::ReduceCustBal(c, "0012", 5.00, 1); }},
        {"ChkCreditLimit", "autosusp", 20, "CODE", 20, {Rec(24, {{2, "0020"}})},
         [&](auto& c, auto&) { shared::ChkCreditLimit(c, cust, credit, 60, 20); }},
        {"QueueWebChange", "Webin", 25, "TCODE", 35, {Rec(16, {{2, "20200"}})},
         [](auto& c, auto& cfg) { shared::QueueWebChange(c, cfg, shared::kWebProduct, "0100", ""); }},
        {"AddToSuppBal", "supplier", 1, "CODE", 1, {Rec(148, {{2, "S001"}})},
         [](auto& c, auto&) { shared::AddToSuppBal(c, " S001", 5.00); }},
        // The walks of the whole table open it themselves.
        {"AgeAll", "customer", 1, "CODE", 1, {Rec(444, {{2, "0012"}, {363, "   10.00"}, {373, "   10.00"}})},
         [](auto& c, auto&) { shared::AgeAll(c, 2); }},
        {"RollLedgerYear", "genled", 1, "CODE", 1, {Rec(325, {{2, "2140"}})},
         [](auto& c, auto&) { shared::RollLedgerYear(c); }},
    };
    auto opensItself = [](const Case& k) {
        return std::string(k.what) == "AgeAll" || std::string(k.what) == "RollLedgerYear";
    };
    for (const Case& k : cases) {
        for (const char* how : {"index write refused", "write refused"}) {
            SCOPED_TRACE(std::string(k.what) + ", " + how);
            core_ = std::make_unique<shared::Core>(dir_.string() + "/", clock_, rt_);
            core_->Today = "20140915";
            core_->WeekRec.WeekStartDate = "20140912";
            core_->TransWeek = "20140912";
            core_->DayNo = 4;
            for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
            Table(k.table, k.slot, k.tag, k.tagSlot, k.recs);
            std::string lower = k.table;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            refused = lower + (std::string(how) == "write refused" ? ".dbf" : ".vdx");
            const long before = Count(k.slot);
            if (opensItself(k)) {
                xb::d4close(core_->DbHandle[1]);
                core_->DbHandle[1] = nullptr;
            }
            const std::size_t shown = rt_.messages().size();
            try {
                k.post(*core_, cfg_);
                ADD_FAILURE() << "no WriteFailed";
            } catch (const shared::WriteFailed& e) {
                EXPECT_EQ(e.Table(), k.table);
                EXPECT_FALSE(e.Reason().empty());
                if (k.message.empty())
                    EXPECT_EQ(std::string(e.what()),
                              "Could not write " + std::string(k.table) + " (" + e.Reason() + ")");
                else
                    EXPECT_EQ(std::string(e.what()), k.message);
            }
            refused.clear();
            EXPECT_EQ(rt_.messages().size(), shown);  // told once, by the save
            // A record is stored before its index keys: with the index refused an append
            // leaves it behind the table's end for the save's rollback to cut.
            if (core_->DbHandle[static_cast<std::size_t>(k.slot)] && std::string(how) == "write refused") {
                EXPECT_EQ(Count(k.slot), before);
            }
        }
    }
}

// The reason names what the engine refused; a slot with no table is named as a slot.
TEST_F(PostingsFail, TheReasonIsTheEngines) {
    Table("product", 2, "CODE", 2, {Rec(85, {{2, "0100"}})});
    refused = "product.dbf";
    core_->RecStr = Rec(85, {{2, "0100"}});
    try {
        shared::StoreRecord(*core_, 2, 1);
        ADD_FAILURE() << "no WriteFailed";
    } catch (const shared::WriteFailed& e) {
        EXPECT_EQ(e.Table(), "product");
        EXPECT_NE(e.Reason().find("product.dbf"), std::string::npos) << e.Reason();
    }
    refused.clear();
    EXPECT_EQ(shared::SeekForWrite(*core_, "0999", 2), 3);  // not on file is no failure
    try {
        shared::SeekForWrite(*core_, "0100", 9);
        ADD_FAILURE() << "no WriteFailed";
    } catch (const shared::WriteFailed& e) {
        EXPECT_EQ(std::string(e.what()), "Could not write table slot 9 (no table open)");
    }
}

// A single write that fails says which file and why, as the user can read it: the table or its
// index, disk full, no permission, read-only (a file held for reading only); never a bare
// status, whether the record was rewritten or appended.
TEST_F(PostingsFail, AFailedWriteNamesTheFileAndTheCause) {
    const std::string product = dir_.string() + "/product";
    struct Case {
        const char* file;
        int err;
        const char* cause;
    };
    const std::vector<Case> cases = {{"product.dbf", ENOSPC, "disk full"},
                                     {"product.vdx", ENOSPC, "disk full"},
                                     {"product.dbf", EACCES, "no permission"},
                                     {"product.vdx", EROFS, "read-only"},
                                     {"product.dbf", EBADF, "read-only"}};
    for (const Case& k : cases) {
        for (const std::int32_t recNo : {1, 0}) {
            SCOPED_TRACE(std::string(k.file) + " " + k.cause + (recNo ? ", rewrite" : ", append"));
            for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
            core_ = std::make_unique<shared::Core>(dir_.string() + "/", clock_, rt_);
            Table("product", 2, "CODE", 2, {Rec(85, {{2, "0100"}})});
            refused = k.file;
            refusal = k.err;
            core_->RecStr = Rec(85, {{2, "0200"}});
            try {
                shared::StoreRecord(*core_, 2, recNo);
                ADD_FAILURE() << "no WriteFailed";
            } catch (const shared::WriteFailed& e) {
                EXPECT_EQ(std::string(e.what()), "Could not write product (" + dir_.string() + "/" +
                                                     k.file + ": " + k.cause + ")");
            }
            refused.clear();
        }
    }
}

}  // namespace
