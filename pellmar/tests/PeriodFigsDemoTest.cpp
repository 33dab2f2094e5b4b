// The period figures on the demo folder: every customer's balance worked out by CustBalAt from
// the closed week on is the balance its postings stored, and GetPeriodFigs' figures of the week
// after the closing carry it forward to the same amount.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "pellmar/core/Main.h"
#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/State.h"
#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/NewData.h"

namespace {

TEST(PeriodFigsDemo, BalancesAgreeWithTheStoredOnes) {
    os::testing::TempFolder folder{"pellmar-figs"};
    newdata::Settings set;
    set.folder = folder.dir().string();
    set.demo = true;
    set.today = "20240913";
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();

    os::Clock clock(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
    forms::Headless rt;
    pellmar::State s(clock, rt);
    s.core.DataDir = folder.dir().string() + "/";
    pellmar::StartUp(s);
    ASSERT_NE(shared::RTrim(s.ClosedDate), "");
    shared::Core& c = s.core;
    using shared::OpenChecks;
    shared::OpenTable(c, "product", 2, "CODE", 2, OpenChecks::None);
    shared::OpenTable(c, "prdprice", 3, "CODE", 3, OpenChecks::None);
    shared::OpenTable(c, "invprod", 4, "CCODE", 12, OpenChecks::None);
    c.TagHandle[21] = xb::d4tag(c.DbHandle[4], "INVCON");
    shared::OpenTable(c, "cpayment", 6, "CUST", 6, OpenChecks::None);
    shared::OpenTable(c, "credit", 8, "CUST", 18, OpenChecks::None);
    shared::OpenTable(c, "adjust", 9, "CUST", 19, OpenChecks::None);
    shared::OpenTable(c, "weekend", 12, "CUST", 22, OpenChecks::None);
    shared::OpenTable(c, "creditor", 13, "CODE", 13, OpenChecks::None);
    shared::OpenTable(c, "contract", 14, "GROUP", 14, OpenChecks::None);
    shared::OpenTable(c, "customer", 20, "CODE", 20, OpenChecks::None);

    namespace cu = shared::schema::customer;
    int checked = 0, contract = 0;
    std::vector<std::string> customers;
    xb::Table* db = c.DbHandle[20];
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1))
        customers.push_back(shared::ReadRecord(c, 20));
    for (const std::string& rec : customers) {
        const std::string code = shared::FieldAt(rec, cu::CODE);
        SCOPED_TRACE(code);
        s.CustRec = rec;
        // A contract customer's sales are its contra account's; a contra account's balance is
        // its cartage, left to GetContraFigs.
        bool contra = false;
        for (int n = 1; n <= 5; ++n) contra = contra || s.ContraCodes[n] == code;
        if (shared::FieldAt(rec, cu::INVPERIOD) > "7" || contra) {
            ++contract;
            continue;
        }
        const double stored = shared::NumVal(shared::FieldAt(rec, cu::BALANCE));
        s.PeriodFrom = "20240901";
        s.PeriodTo = "20241231";  // the demo's later deliveries too
        pellmar::CustBalAt(s);
        EXPECT_NEAR(s.BalFwd, stored, 0.005);
        // Brought forward to the day after the closing, plus that period's movements.
        const double balAt = s.BalFwd;
        s.PeriodFrom = shared::AddDays(s.ClosedDate, 1);
        pellmar::GetPeriodFigs(s);
        pellmar::GetWeekSales(s);
        const double sales = shared::FieldVal(c.RecStr, 1) - shared::FieldVal(c.RecStr, 9) +
                             shared::FieldVal(c.RecStr, 17) - shared::FieldVal(c.RecStr, 25);
        EXPECT_NEAR(s.BalFwd + sales + s.PeriodAdj - s.PeriodPaid, balAt, 0.015);
        ++checked;
    }
    EXPECT_GE(checked, 5);
    EXPECT_GE(contract, 1);
}

}  // namespace
