// The set-up pages opened from the menu on the demo folder and saved with nothing typed: every
// file of the data folder and this PC's "printer.cfg" stay byte for byte as they were, also the
// fields a page cannot show as they are stored (the EDI accounts "PARM0004" and "PARM0005",
// flags and choices outside their boxes, the days posted of the week).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "KeldraTest.h"
#include "keldra/config/ConfigInv.h"
#include "keldra/config/ConfigPg2.h"
#include "keldra/config/Configure.h"
#include "keldra/config/PrSched.h"
#include "keldra/config/Setup.h"
#include "platform/forms/Constants.h"
#include "shared/records/Config.h"
#include "tools/newdata/NewData.h"

namespace {

using namespace forms;
namespace fs = std::filesystem;

class UntouchedSave : public KeldraTest {
  protected:
    void SetUp() override {
        std::vector<newdata::User> users;
        std::ostringstream err;
        ASSERT_EQ(newdata::makeDataFolder({dataDir(), true, "20240814", "secret"}, users, err), 0)
            << err.str();
        put(root() / "vidi32" / "printer.cfg", "1\r\n0\r\n");
        startEngine();
    }
    // Every regular file of the data folder and the printer file, by name.
    std::map<std::string, std::string> files() {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(base_ / "data"))
            if (e.is_regular_file()) out[e.path().filename().string()] = get(e.path());
        out["printer.cfg"] = get(root() / "vidi32" / "printer.cfg");
        return out;
    }
};

TEST_F(UntouchedSave, EachSetUpPageSavedWithNothingTypedChangesNoByte) {
    // The demo's days posted, which the set-up page cannot show.
    shared::WeekRecord w = shared::ReadWeekFile(st.core());
    w.DaysPosted = "11     ";
    shared::WriteWeekFile(st.core(), w);
    const shared::ConfigRecords demo = [&] {
        shared::ConfigRecords r;
        shared::ReadConfig(dataDir(), r.Config1, r.Config2, r.Config3);
        return r;
    }();
    ASSERT_EQ(demo.Config3.ContraEdi4(), "PARM0004");
    ASSERT_EQ(demo.Config3.ContraEdi5(), "PARM0005");

    struct Page {
        const char* name;
        std::function<void(Form&)> save;
    };
    const Page pages[] = {
        {"Configure",
         [&](Form& f) {
             d.answer(vbOK, "Configuration file has been updated.");
             d.click(dynamic_cast<keldra::Configure&>(f).Command1);
         }},
        {"ConfigPg2",
         [&](Form& f) {
             auto& p = dynamic_cast<keldra::ConfigPg2&>(f);
             d.answer(vbOK, "Information Saved!");
             d.click(p.Command1);
             d.click(p.Command2);
         }},
        {"ConfigInv",
         [&](Form& f) {
             auto& p = dynamic_cast<keldra::ConfigInv&>(f);
             d.answer(vbOK, "Configuration saved");
             d.click(p.Command1);
             d.click(p.Command2);
         }},
        {"PrSched", [&](Form& f) { d.click(dynamic_cast<keldra::PrSched&>(f).Command1); }},
        {"Setup",
         [&](Form& f) {
             auto& p = dynamic_cast<keldra::Setup&>(f);
             d.type(p.Text2, st.SetupAccessWord);  // the page's word, not a setting
             d.answer(vbOK, "Information saved!");
             d.click(p.Command1);
         }},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        const auto before = files();
        rt.onModal(page.name, [&](Form& f) { page.save(f); });
        ASSERT_TRUE(st.OpenForm(page.name));
        EXPECT_EQ(rt.pendingAnswers(), 0u);
        const auto after = files();
        for (const auto& [name, bytes] : before) {
            const auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == bytes) << name;
        }
        for (const auto& [name, bytes] : after)  // the update lock's own files aside
            EXPECT_TRUE(before.count(name) || name.rfind("Update.", 0) == 0) << "made: " << name;
    }
}

}  // namespace
