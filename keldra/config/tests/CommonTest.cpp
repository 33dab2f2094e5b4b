// The supervisor's variants of the shared procedures against the main program's, case by case:
// the same input to both, and where they part.
#include "KeldraTest.h"

#include "keldra/config/Dates.h"
#include "keldra/config/Records.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"

TEST_F(KeldraTest, DateVariantsAgainstTheMainProgram) {
    startEngine();  // today 14-08-2024
    st.core().ReportNo = 1;  // the main program's future-date test is not compared here
    struct Case {
        const char* entry;
        const char* keldra;  // CheckDate of the supervisor
        const char* vezo;    // CheckDate of the main program
    };
    const Case cases[] = {
        {"", "", "14-08-2024"},     // the supervisor gives "" for an empty entry
        {"   ", "", "14-08-2024"},
        {"5", "05-08-2024", "05-08-2024"},
        {"31/4/24", "", ""},
        {"29-2-2023", "", ""},
        {"29-2-2024", "29-02-2024", "29-02-2024"},
        {"1.2.95", "01-02-1995", "01-02-1995"},
        {"010224", "01-02-2024", "01-02-2024"},
        {"x5/6", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(keldra::CheckDate(st, c.entry), c.keldra);
        EXPECT_EQ(shared::CheckDate(st.core(), c.entry), c.vezo);
    }

    struct Conv {
        const char* dmy;
        std::string keldra, vezo;
    };
    const Conv convs[] = {
        {"01-07-2019", "20190701", "20190701"},
        {"          ", "        ", "        "},
        {"", "", "        "},  // no blank test in the supervisor's
        {"1-7", "1-71-", "1-71-"},  // by position, with what the positions hold
    };
    for (const Conv& c : convs) {
        SCOPED_TRACE(c.dmy);
        EXPECT_EQ(keldra::DmyToYmd(c.dmy), c.keldra);
        EXPECT_EQ(shared::DmyToYmd(c.dmy), c.vezo);
    }
    EXPECT_EQ(keldra::AddDays("2024x", 0), "2024x");  // the shared one, unchanged text for 0
    EXPECT_EQ(keldra::AddDays("20240228", 2), "20240301");
}

TEST_F(KeldraTest, RecordVariantsAgainstTheMainProgram) {
    namespace cust = shared::schema::customer;
    startEngine();
    shared::Core& core = st.core();
    const auto* table = shared::schema::findTable("customer");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(core.CbHandle->createTable(dataDir() + "customer", shared::schema::dbfFields(*table)), 0);
    {
        xb::Table* t = core.CbHandle->open(dataDir() + "customer");
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->createIndex(dataDir() + "customer", shared::schema::tagDefs(*table, {})), nullptr);
        core.CbHandle->close(t);
    }
    auto rec = [](const std::string& code, const std::string& name, bool suspended) {
        std::string r(cust::kWidth, ' ');
        r.replace(cust::CODE.col - 1, 4, code);
        r.replace(cust::NAME.col - 1, name.size(), name);
        r[cust::PRICESCHED.col - 1] = '2';
        r.replace(cust::ROUNDNO(1).col - 1, 2, " 3");
        r.replace(cust::DROPPOS(1).col - 1, 4, "  12");
        if (suspended) r[cust::SUSPENDED.col - 1] = '1';
        return r;
    };

    keldra::OpenTable(st, "customer", 1, "CODE", 1);
    ASSERT_NE(core.DbHandle[1], nullptr);
    // Append: the supervisor's stays on the new record, the main program's goes to the top.
    core.RecStr = rec("0020", "Zed", true);
    ASSERT_EQ(keldra::WriteRecord(st, 1, 0), 0);
    core.RecStr = rec("0010", "Abel", false);
    ASSERT_EQ(keldra::WriteRecord(st, 1, 0), 0);
    EXPECT_EQ(core.DbHandle[1]->recNo(), 2);
    core.RecStr = rec("0030", "Cole", false);
    ASSERT_EQ(shared::WriteRecord(core, 1, 0), 0);
    EXPECT_EQ(core.DbHandle[1]->recNo(), 2);  // top in CODE order: 0010

    // A short record string is padded, a long one cut.
    core.RecStr = "x";
    ASSERT_EQ(keldra::WriteRecord(st, 1, 3), 0);
    EXPECT_EQ(core.RecStr.size(), static_cast<std::size_t>(cust::kWidth));
    EXPECT_EQ(core.DbHandle[1]->recNo(), 3);
    core.RecStr = rec("0030", "Cole", false);
    ASSERT_EQ(keldra::WriteRecord(st, 1, 3), 0);

    // Empty key: sought by the supervisor's (first record), refused by the main program's.
    EXPECT_EQ(keldra::SeekRecord(st, "", 1), 0);
    EXPECT_EQ(core.RecStr.substr(1, 4), "0010");
    EXPECT_EQ(shared::SeekRecord(core, "", 1), shared::kEmptyKey);
    EXPECT_EQ(keldra::SeekRecord(st, "0099", 1), 3);
    EXPECT_EQ(core.RecStr, std::string(cust::kWidth, ' '));

    // The customer search list on the open table, then opening and closing it itself.
    keldra::LoadCustSearch(st, 0);
    ASSERT_EQ(st.CustSrchCount, 3);
    EXPECT_EQ(st.CustSrchList[0], "0010 Abel                      2  3   12");
    EXPECT_EQ(st.CustSrchList[2].substr(0, 9), "0030 Cole");
    xb::d4close(core.DbHandle[1]);
    core.DbHandle[1] = nullptr;
    keldra::LoadCustSearch(st, 1);
    ASSERT_EQ(st.CustSrchCount, 3);
    EXPECT_EQ(st.CustSrchList[1].substr(0, 8), "0020*Zed");
    EXPECT_EQ(core.DbHandle[1], nullptr);

    // The open without checks leaves an empty slot for a missing table.
    keldra::OpenTable(st, "nosuch", 2, "CODE", 2);
    EXPECT_EQ(core.DbHandle[2], nullptr);

    // The counter is the shared one.
    EXPECT_EQ(keldra::NextNumber(core, shared::kAdjNum), "      1");
}
