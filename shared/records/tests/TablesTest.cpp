// Table slots and record strings on a small fixture table: seeks with empty, whole, prefix and
// missing keys; writes that pad and cut, where the table stands afterwards, a write that fails;
// the main program's open failures through the headless runtime's message record.
#include "shared/records/Tables.h"

#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "platform/os/File.h"
#include "platform/xbase/Calls.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Schema.h"

using namespace shared;

namespace {

// "town": CODE (4) and NAME (10), record width 15, tags CODE and NAME.
struct Tables : ::testing::Test {
    TestCore t;
    Core& core = t.core;

    void SetUp() override {
        ASSERT_EQ(xb::d4create(core.CbHandle, core.DataDir + "town",
                               {{"CODE", 'C', 4, 0}, {"NAME", 'C', 10, 0}},
                               {{"CODE", "CODE", ""}, {"NAME", "NAME", ""}}),
                  0);
        OpenTable(core, "town", 1, "CODE", 1);
        for (const char* r : {" 0010Gamma", " 0001Alpha", " 0002Beta"}) {
            core.RecStr = r;
            ASSERT_EQ(WriteRecord(core, 1, 0), 0);
        }
    }
    xb::Table* town() { return core.DbHandle[1]; }
    std::string recordOf(long rec) {
        xb::d4goLow(town(), rec, 1);
        return ReadRecord(core, 1);
    }
};

TEST_F(Tables, SeekRecord) {
    const std::string blanks(15, ' ');
    struct Case {
        std::string key;
        int status;
        std::string rec;
    };
    const Case cases[] = {
        {"0002", 0, " 0002Beta      "},
        {"001", 0, " 0010Gamma     "},  // a prefix finds the first key that begins with it
        {"0005", 2, blanks},            // not on file: standing on the next key
        {"9999", 3, blanks},            // nothing at or after the key
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeekRecord(core, c.key, 1), c.status) << c.key;
        EXPECT_EQ(core.RetCode, c.status) << c.key;
        EXPECT_EQ(core.RecStr, c.rec) << c.key;
    }
}

// A record holding a zero byte (a damaged table, or a page read stale) is a failed read that
// names the table and the record, never a record string cut short; a save's seek throws it.
TEST_F(Tables, ARecordHoldingAZeroByteIsAFailedRead) {
    {
        os::File f(core.DataDir + "town.dbf", os::File::Mode::ReadWrite);
        f.writeAt(32 + 2 * 32 + 1 + 2 * 15 + 8, "", 1);  // in the NAME of record 3 ("0002")
    }
    EXPECT_EQ(SeekRecord(core, "0002", 1), xb::eData);
    EXPECT_EQ(core.RecStr, std::string(15, ' '));
    EXPECT_NE(core.CbHandle->errorText().find("town.dbf: record 3 is damaged"), std::string::npos)
        << core.CbHandle->errorText();
    EXPECT_THROW(SeekForWrite(core, "0002", 1), WriteFailed);
    EXPECT_EQ(SeekRecord(core, "0001", 1), 0);
    EXPECT_EQ(core.RecStr, " 0001Alpha     ");
    // No second record of the damaged record's key is appended; other keys are.
    core.RecStr = " 0002Other";
    EXPECT_EQ(WriteRecord(core, 1, 0), xb::eData);
    EXPECT_NE(core.CbHandle->errorText().find("town.dbf: record 3 is damaged"), std::string::npos)
        << core.CbHandle->errorText();
    core.RecStr = " 0003Delta";
    EXPECT_EQ(WriteRecord(core, 1, 0), 0);
    EXPECT_EQ(xb::d4recCountDo(town()), 4);
}

// A record wider than any buffer of a fixed size (a field another tool added at the end) is
// read and written whole.
TEST_F(Tables, RecordsOfAnyWidthAreReadAndWrittenWhole) {
    ASSERT_EQ(xb::d4create(
                  core.CbHandle, core.DataDir + "wide",
                  {{"CODE", 'C', 4, 0}, {"A", 'C', 250, 0}, {"B", 'C', 250, 0}, {"C", 'C', 200, 0}},
                  {{"CODE", "CODE", ""}}),
              0);
    OpenTable(core, "wide", 2, "CODE", 2);
    const std::string rec = " 0001" + std::string(249, 'a') + "!" + std::string(449, 'c') + "!";
    ASSERT_EQ(rec.size(), 705u);
    core.RecStr = rec;
    ASSERT_EQ(WriteRecord(core, 2, 0), 0);
    ASSERT_EQ(SeekRecord(core, "0001", 2), 0);
    EXPECT_EQ(core.RecStr, rec);
    core.RecStr.replace(1, 4, "0002");
    ASSERT_EQ(WriteRecord(core, 2, 1), 0);
    ASSERT_EQ(SeekRecord(core, "0002", 2), 0);
    EXPECT_EQ(core.RecStr.size(), 705u);
    EXPECT_EQ(core.RecStr.substr(700), "cccc!");
}

TEST_F(Tables, SeekRecordWithAnEmptyKey) {
    SeekRecord(core, "0002", 1);
    long at = xb::d4recNoLow(town());
    EXPECT_EQ(SeekRecord(core, "", 1), kEmptyKey);
    EXPECT_EQ(core.RecStr, std::string(15, ' '));
    EXPECT_EQ(xb::d4recNoLow(town()), at);  // not moved
    // The supervisor's variant seeks it: every key begins with the empty key.
    EXPECT_EQ(SeekRecord(core, "", 1, EmptyKey::Seek), 0);
    EXPECT_EQ(core.RecStr, " 0001Alpha     ");
}

TEST_F(Tables, WriteRecordPadsAndCutsToTheRecordWidth) {
    core.RecStr = " 0003Delta";
    EXPECT_EQ(WriteRecord(core, 1, 0), 0);
    EXPECT_EQ(core.RecStr, " 0003Delta     ");  // the caller's text holds the padded record
    EXPECT_EQ(recordOf(4), " 0003Delta     ");

    core.RecStr = " 0003Epsilon-and-more";
    EXPECT_EQ(WriteRecord(core, 1, 4), 0);
    EXPECT_EQ(core.RecStr, " 0003Epsilon-an");
    EXPECT_EQ(recordOf(4), " 0003Epsilon-an");
    EXPECT_EQ(xb::d4recCountDo(town()), 4);

    // Column 1 is written as the deletion flag.
    core.RecStr = "*0003Epsilon";
    EXPECT_EQ(WriteRecord(core, 1, 4), 0);
    recordOf(4);
    EXPECT_TRUE(xb::d4deleted(town()));
}

TEST_F(Tables, WhereTheTableStandsAfterAWrite) {
    // After an append: on the first record in tag order (the main program) ...
    core.RecStr = " 0000Zero";
    EXPECT_EQ(WriteRecord(core, 1, 0), 0);
    EXPECT_EQ(xb::d4recNoLow(town()), 4);  // "0000" is now first in CODE order
    core.RecStr = " 0005Five";
    EXPECT_EQ(WriteRecord(core, 1, 0), 0);
    EXPECT_EQ(xb::d4recNoLow(town()), 4);
    // ... or on the new record (the supervisor's), so a step forward reaches the end.
    core.RecStr = " 9000Last";
    EXPECT_EQ(WriteRecord(core, 1, 0, AfterAppend::NewRecord), 0);
    EXPECT_EQ(xb::d4recNoLow(town()), 6);
    EXPECT_EQ(xb::d4skip(town(), 1), 3);
    // After an overwrite: on the written record.
    core.RecStr = " 0002Bravo";
    EXPECT_EQ(WriteRecord(core, 1, 3), 0);
    EXPECT_EQ(xb::d4recNoLow(town()), 3);
    EXPECT_EQ(ReadRecord(core, 1), " 0002Bravo     ");
    // A walk goes on from the written record in tag order, also when its key changed.
    EXPECT_EQ(xb::d4skip(town(), 1), 0);
    EXPECT_EQ(xb::d4recNoLow(town()), 5);  // 0005
    core.RecStr = " 0007Seven";
    EXPECT_EQ(WriteRecord(core, 1, 3), 0);
    EXPECT_EQ(xb::d4skip(town(), 1), 0);
    EXPECT_EQ(xb::d4recNoLow(town()), 1);  // 0010
    EXPECT_EQ(xb::d4skip(town(), -1), 0);
    EXPECT_EQ(ReadRecord(core, 1), " 0007Seven     ");
    core.RecStr = " 0002Bravo";
    EXPECT_EQ(WriteRecord(core, 1, 3), 0);
    EXPECT_EQ(SeekRecord(core, "0002", 1), 0);
    EXPECT_EQ(core.RecStr, " 0002Bravo     ");
}

TEST_F(Tables, AFailedWriteIsReported) {
    core.RecStr = " 0004Nowhere";
    std::int16_t rc = WriteRecord(core, 1, 99);  // no record 99
    EXPECT_LT(rc, 0);
    EXPECT_EQ(core.RetCode, rc);
    EXPECT_EQ(xb::d4recCountDo(town()), 3);
    EXPECT_NE(SeekRecord(core, "0004", 1), 0);

    // A slot that holds no table.
    EXPECT_EQ(WriteRecord(core, 5, 0), kNoTable);
    EXPECT_EQ(SeekRecord(core, "0001", 5), kNoTable);
}

TEST_F(Tables, ToggleTagAndSelectTag) {
    core.TagHandle[2] = xb::d4tag(town(), "NAME");
    core.CurTag = core.TagHandle[1];
    ToggleTag(core);
    EXPECT_EQ(core.CurTag, core.TagHandle[2]);
    EXPECT_EQ(SeekRecord(core, "Beta", 1), 0);  // seeks by name now
    ToggleTag(core);
    EXPECT_EQ(core.CurTag, core.TagHandle[1]);
    EXPECT_EQ(SeekRecord(core, "0001", 1), 0);

    // From a tag of another tag slot, the toggle goes to tag slot 1.
    core.TagHandle[7] = core.TagHandle[2];
    SelectTag(core, 7);
    EXPECT_EQ(SeekRecord(core, "Gamma", 1), 0);
    ToggleTag(core);
    EXPECT_EQ(core.CurTag, core.TagHandle[1]);
    EXPECT_EQ(SeekRecord(core, "0010", 1), 0);
}

// Catalogue tables changed by another tool: the customer table with a column inserted in front,
// the product table with its last column one wider.
void ChangedCatalogueTables(Core& core) {
    const auto* cust = shared::schema::findTable("customer");
    std::vector<xb::Field> front = shared::schema::dbfFields(*cust);
    front.insert(front.begin(), xb::Field{"D", 'C', 1, 0});
    ASSERT_EQ(xb::d4create(core.CbHandle, core.DataDir + "customer", front,
                           shared::schema::tagDefs(*cust, {})),
              0);
    const auto* prod = shared::schema::findTable("product");
    std::vector<xb::Field> cut = shared::schema::dbfFields(*prod);
    cut.back().len += 1;
    ASSERT_EQ(xb::d4create(core.CbHandle, core.DataDir + "product", cut, {{"CODE", "CODE", ""}}), 0);
}

std::string ProductLastField() {
    const auto& f = shared::schema::findTable("product")->fields;
    return "The table product does not have the fields this system reads: its field " +
           std::to_string(f.size()) + " is " + std::string(f.back().name) + " (" +
           std::to_string(f.back().len + 1) + " wide) where " + std::string(f.back().name) + " (" +
           std::to_string(f.back().len) + " wide) is expected.";
}

const char* const kCustomerFront =
    "The table customer does not have the fields this system reads: its field 1 is D (1 wide) "
    "where CODE (4 wide) is expected.";

TEST_F(Tables, OpenTableFailuresEndTheProgram) {
    ASSERT_EQ(xb::d4create(core.CbHandle, core.DataDir + "noindex", {{"CODE", 'C', 4, 0}}), 0);
    ChangedCatalogueTables(core);
    struct Case {
        std::string table, tag, message;
    };
    const Case cases[] = {
        {"customer", "CODE", kCustomerFront},
        {"product", "CODE", ProductLastField()},
        {"town2", "CODE", "Could Not Open town2"},
        {"noindex", "CODE",
         "Could Not Open Index for noindex.  ReBuild Indexes from Supervisor Module!"},
        {"town", "WRONG", "Incorrect Tag Name for town"},
    };
    for (const auto& c : cases) {
        OpenTable(core, "town", 1, "CODE", 1);
        t.rt.answer(forms::vbOK, c.message);
        try {
            OpenTable(core, c.table, 3, c.tag, 4);
            ADD_FAILURE() << "no end for " << c.table;
        } catch (const ProgramEnd& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        ASSERT_FALSE(t.rt.messages().empty());
        EXPECT_EQ(t.rt.messages().back().prompt, c.message);
        EXPECT_EQ(t.rt.messages().back().style, forms::vbOKOnly);
        // Every table was closed with the others.
        EXPECT_EQ(core.DbHandle[1], nullptr);
        EXPECT_EQ(core.DbHandle[3], nullptr);
    }
    EXPECT_EQ(t.rt.messages().size(), 5u);
}

// A catalogue table without its last fields opens only in the narrower layouts the programs
// know; any other is refused by name, with what to do.
TEST_F(Tables, OnlyTheKnownNarrowerLayoutsLackFields) {
    namespace sc = shared::schema;
    auto make = [&](const char* name, std::size_t fields) {
        const sc::Table* t = sc::findTable(name);
        std::vector<xb::Field> f = sc::dbfFields(*t);
        f.resize(fields);
        ASSERT_EQ(xb::d4create(core.CbHandle, core.DataDir + std::string(t->name), f,
                               {{"T", std::string(t->fields[0].name), ""}}),
                  0);
    };
    struct Narrow {
        const char* table;
        std::size_t fields;
    };
    for (const Narrow& n : {Narrow{"purcred", 5},
                            {"stockman", 3},
                            {"stockman", 4},
                            {"truck", 60},
                            {"Spayment", 4},
                            {"summary", 11}}) {
        SCOPED_TRACE(std::string(n.table) + " " + std::to_string(n.fields));
        make(n.table, n.fields);
        OpenTable(core, n.table, 3, "T", 4);
        EXPECT_NE(core.DbHandle[3], nullptr);
        xb::d4close(core.DbHandle[3]);
        core.DbHandle[3] = nullptr;
    }
    EXPECT_EQ(sc::findTable("truck")->fields[59].name, "PREVDAM7");
    EXPECT_TRUE(t.rt.messages().empty());
    const std::string cut =
        "The table customer does not have the fields this system reads: it has 37 of its " +
        std::to_string(sc::findTable("customer")->fields.size()) + " fields, without " +
        std::string(sc::findTable("customer")->fields[37].name) + " (" +
        std::to_string(sc::findTable("customer")->fields[37].len) +
        " wide) and those after it. Restore the table from a backup, or put back its missing "
        "fields, before it is used.";
    make("customer", 37);
    make("stockman", 5);  // with STOCKCRED but not the filler after it
    for (const auto& [table, message] :
         {std::pair<std::string, std::string>{"customer", cut}, {"stockman", ""}}) {
        OpenTable(core, "town", 1, "CODE", 1);
        t.rt.answer(forms::vbOK, "");
        EXPECT_THROW(OpenTable(core, table, 3, "T", 4), ProgramEnd);
        ASSERT_FALSE(t.rt.messages().empty());
        if (!message.empty()) {
            EXPECT_EQ(t.rt.messages().back().prompt, message);
        }
        EXPECT_NE(t.rt.messages().back().prompt.find("The table " + table + " does not have"),
                  std::string::npos);
    }
}

TEST_F(Tables, OpenTableWithoutChecksGoesOn) {
    OpenTable(core, "town2", 3, "CODE", 4, OpenChecks::None);
    EXPECT_EQ(core.DbHandle[3], nullptr);
    EXPECT_EQ(core.TagHandle[4], nullptr);
    OpenTable(core, "town", 3, "WRONG", 4, OpenChecks::None);
    EXPECT_NE(core.DbHandle[3], nullptr);
    EXPECT_EQ(core.TagHandle[4], nullptr);
    EXPECT_TRUE(t.rt.messages().empty());
    EXPECT_NE(core.DbHandle[1], nullptr);  // the other tables stay open
    // A table whose fields are not the catalogue's is refused all the same, with its message.
    ChangedCatalogueTables(core);
    t.rt.answer(forms::vbOK, kCustomerFront);
    OpenTable(core, "customer", 3, "CODE", 4, OpenChecks::None);
    EXPECT_EQ(core.DbHandle[3], nullptr);
    EXPECT_EQ(core.TagHandle[4], nullptr);
    ASSERT_EQ(t.rt.messages().size(), 1u);
    EXPECT_EQ(t.rt.messages()[0].prompt, kCustomerFront);
    EXPECT_NE(core.DbHandle[1], nullptr);
}

TEST_F(Tables, TwoProgramStatesKeepTheirOwnSlots) {
    forms::Headless rt2;
    Core other{core.DataDir, t.clock, rt2};
    OpenTable(other, "town", 1, "NAME", 1);
    EXPECT_EQ(SeekRecord(other, "Gamma", 1), 0);
    EXPECT_EQ(SeekRecord(core, "0002", 1), 0);
    EXPECT_EQ(other.RecStr, " 0010Gamma     ");
    EXPECT_EQ(core.RecStr, " 0002Beta      ");
    // A record one writes is seen by the other.
    core.RecStr = " 0007Seven";
    EXPECT_EQ(WriteRecord(core, 1, 0), 0);
    EXPECT_EQ(SeekRecord(other, "Seven", 1), 0);
}

}  // namespace
