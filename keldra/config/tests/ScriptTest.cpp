// The whole program played from a script file, as "Keldra SCRIPT" plays it.
#include <sstream>

#include "KeldraTest.h"
#include "platform/forms/Script.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/ScriptRun.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/schema/Schema.h"
#include "shared/schema/Tables.h"

// The script drives the forms through d while keldra::Main runs as it would for a user. The test
// itself looks only at the result code and at the files left in the data folder.
TEST_F(KeldraTest, ScriptedRunOfSetupLevyAndSchedules) {
    putOldCodeFile("Boss");
    forms::Script script = forms::Script::fromFile(
        d, std::string(VIDI_SOURCE_DIR) + "/keldra/config/tests/scripts/setup-and-rates.txt");
    std::ostringstream err;
    const int rc = script.run(
        [this] {
            // A ProgramEnd is swallowed here, so an early end shows up only through rc, err and
            // the file checks below.
            try {
                keldra::Main(st);
            } catch (const shared::ProgramEnd&) {
            }
        },
        err);
    EXPECT_EQ(rc, 0) << err.str();
    // One 20-character record: rate "3" padded to 4, first day in 8, and 8 blanks for a last day
    // left open.
    EXPECT_EQ(getData("levyval.dat"), "3   20240701        ");
    EXPECT_EQ(getData("Schedule.dat").substr(0, 15), "Retail         ");
    // A Sunday. Set-up counts the week back from the clock's day, so this date depends on the test
    // clock too.
    EXPECT_EQ(shared::ReadWeekFile(st.core()).WeekStartDate, "20240811");
}

TEST_F(KeldraTest, ScriptedRunOfTheConfigurationPages) {
    putOldCodeFile("Boss");
    shared::AddScriptPrinters(st.Printers);
    {
        // One customer to find.
        namespace cust = shared::schema::customer;
        // This Core lives only within the block, so it is gone before Main starts on the same
        // folder.
        shared::Core core(dataDir(), clock, rt, shared::kKeldraTagSlots);
        const auto* t = shared::schema::findTable("customer");
        ASSERT_EQ(xb::d4create(core.CbHandle, dataDir() + "customer", shared::schema::dbfFields(*t),
                               shared::schema::tagDefs(*t, {})),
                  0);
        shared::OpenTable(core, "customer", 1, "CODE", 1, shared::OpenChecks::None);
        // Columns count from 1, hence the - 1. Each replace swaps equal lengths (4 for "0010", 10
        // for "Abel Store"), or later fields would shift.
        std::string r(cust::kWidth, ' ');
        r.replace(cust::CODE.col - 1, 4, "0010");
        r.replace(cust::NAME.col - 1, 10, "Abel Store");
        core.RecStr = r;
        ASSERT_EQ(shared::WriteRecord(core, 1, 0), 0);
    }
    forms::Script script = forms::Script::fromFile(
        d, std::string(VIDI_SOURCE_DIR) + "/keldra/config/tests/scripts/configuration.txt");
    std::ostringstream err;
    const int rc = script.run(
        [this] {
            try {
                keldra::Main(st);
            } catch (const shared::ProgramEnd&) {
            }
        },
        err);
    EXPECT_EQ(rc, 0) << err.str();
    const std::string cfg = getData("Config1.dat");
    // Stops the test on a short file, since substr throws when its start lies past the end.
    ASSERT_EQ(cfg.size(), 767u);
    EXPECT_EQ(cfg.substr(0, 10), "Fresh Milk");
    EXPECT_EQ(cfg.substr(175, 1), "1");                           // the report printer
    EXPECT_EQ(cfg.substr(221, 4), "0010");                        // a customer's code
    EXPECT_EQ(cfg.substr(256 + 40, 20), "office@fresh.example");  // page 2 kept page 1's
    EXPECT_EQ(cfg.substr(256 + 207, 1), "1");                     // the new invoice format
    // The cast throws std::bad_cast if printer 1 is of another kind.
    const auto& pdf = dynamic_cast<print::RecordingPrinter&>(st.Printers.At(1));
    EXPECT_EQ(pdf.JobsEnded(), 1);  // the found list, on the report printer
}
