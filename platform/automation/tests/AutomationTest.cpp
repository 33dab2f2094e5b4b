// The registry: a ProgID nothing registered fails with its description, names are matched
// without regard to case, and a registration ends with its life; the recording stand-in keeps
// its calls, counts errors from the add call it is told, and fails the call it is told.
#include <gtest/gtest.h>

#include "platform/automation/testing/Recording.h"

namespace {

using automation::testing::Registration;

TEST(Automation, CreatesOnlyWhatIsRegistered) {
    try {
        automation::CreateObject("NATdta_ordr01.object");
        FAIL() << "created";
    } catch (const automation::Failure& e) {
        EXPECT_STREQ(e.what(), "Cannot create object NATdta_ordr01.object");
    }
    {
        Registration reg("NATdta_ordr01.object");
        EXPECT_NE(automation::CreateObject("natdta_ORDR01.object"), nullptr);
        EXPECT_EQ(reg.script().objects, 1);
    }
    EXPECT_THROW(automation::CreateObject("NATdta_ordr01.object"), automation::Failure);
}

TEST(Automation, RecordingCountsErrorsAndFailsAsToldKeepingItsCalls) {
    Registration reg("x.object");
    auto& sc = reg.script();
    sc.errorsAfter = 2;
    sc.errorTexts = {"first", "second"};
    sc.failAt = 4;
    auto obj = automation::CreateObject("x.object");
    std::string number = "12345", ref = "R", date = "20240916";
    auto v = obj->addVoucher(number, ref, date);
    EXPECT_EQ(obj->errorscount(), 0);
    v->AddDetail("P", "+", "1.00");
    EXPECT_EQ(obj->errorscount(), 2);
    EXPECT_EQ(obj->Errors(2).Text, "second");
    std::int16_t pc = 4810;
    obj->AddEntity("C", "N", "1", "2", "3", pc, "", "");
    EXPECT_THROW(v->AddDetail("Q", "2.00"), automation::Failure);
    obj->createfile(true);
    EXPECT_EQ(sc.calls, (std::vector<std::string>{"addVoucher(12345|R|20240916)",
                                                  "AddDetail(P|+|1.00)",
                                                  "AddEntity(C|N|1|2|3|4810||)",
                                                  "createfile(true)"}));
}

}  // namespace
