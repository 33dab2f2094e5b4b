// The whole program played from a script file, as "Keldra SCRIPT" plays it.
#include "KeldraTest.h"

#include <sstream>

#include "platform/forms/Script.h"
#include "shared/WeekFiles.h"

TEST_F(KeldraTest, ScriptedRunOfSetupLevyAndSchedules) {
    putOldCodeFile("Boss");
    forms::Script script = forms::Script::fromFile(
        d, std::string(VIDI_SOURCE_DIR) + "/keldra/config/tests/scripts/setup-and-rates.txt");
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
    EXPECT_EQ(getData("levyval.dat"), "3   20240701        ");
    EXPECT_EQ(getData("Schedule.dat").substr(0, 15), "Retail         ");
    EXPECT_EQ(shared::ReadWeekFile(st.core()).WeekStartDate, "20240811");
}
