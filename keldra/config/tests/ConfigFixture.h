// The configuration pages over a started supervisor: tables made from records, "Config1.dat"
// written and read back, recording printers, and "printer.cfg" in the program folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KeldraTest.h"
#include "keldra/config/Records.h"
#include "platform/print/Printer.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Config.h"
#include "shared/schema/Schema.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

class ConfigFixture : public KeldraTest {
  protected:
    // The pages read a "config1.dat" of its three records: a folder starts with blank ones.
    void SetUp() override {
        if (!shared::ConfigFileExists(dataDir())) {
            shared::ConfigRecords blank;
            blank.Config1.SetReserved(0);
            toDisk(blank);
        }
        startEngine();
    }

    // Creates the table with its index and appends the records (each a record string with the
    // deletion flag in column 1); the table is left closed.
    void table(const char* name, const std::vector<std::string>& recs) {
        shared::Core& core = st.core();
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_EQ(xb::d4create(core.CbHandle, dataDir() + std::string(t->name),
                               shared::schema::dbfFields(*t), shared::schema::tagDefs(*t, {})),
                  0);
        keldra::OpenTable(st, t->name, 20, "CODE", 20);
        for (const auto& r : recs) {
            core.RecStr = r;
            ASSERT_EQ(keldra::WriteRecord(st, 20, 0), 0) << name;
        }
        xb::d4close(core.DbHandle[20]);
        core.DbHandle[20] = nullptr;
        core.IndexHandle[20] = nullptr;
        core.TagHandle[20] = nullptr;
    }
    static std::string rec(int width, std::initializer_list<std::pair<int, std::string>> fields) {
        std::string r(static_cast<std::size_t>(width), ' ');
        for (const auto& [col, v] : fields)
            r.replace(static_cast<std::size_t>(col - 1), v.size(), v);
        return r;
    }
    // A customer: code, name and the texts of the found list.
    static std::string customer(const std::string& code, const std::string& name,
                                const std::string& addr1 = "", const std::string& phone = "",
                                const std::string& drawer = "", const std::string& contact = "",
                                const std::string& head = "") {
        namespace c = shared::schema::customer;
        return rec(c::kWidth, {{c::CODE.col, code},
                               {c::NAME.col, name},
                               {c::DELIVADDR(1).col, addr1},
                               {c::PHONE.col, phone},
                               {c::DRAWER.col, drawer},
                               {c::CONTACT.col, contact},
                               {c::HEADOFFICE.col, head}});
    }
    void customers() {
        table("customer", {customer("0020", "Zed Dairy"), customer("0010", "Abel Store"),
                           customer("0030", "Cole Cafe")});
    }

    shared::ConfigRecords onDisk() {
        shared::ConfigRecords r;
        shared::ConfigFile f(dataDir());
        f.Read(r.Config1);
        f.Read(r.Config2);
        f.Read(r.Config3);
        return r;
    }
    void toDisk(const shared::ConfigRecords& r) {
        shared::ConfigFile f(dataDir());
        f.Write(r.Config1);
        f.Write(r.Config2);
        f.Write(r.Config3);
    }
    void printers(int n) {
        for (int i = 0; i < n; ++i)
            st.Printers.Add(
                std::make_unique<print::RecordingPrinter>("Printer " + std::to_string(i)), i == 0);
    }
    print::RecordingPrinter& printer(int i) {
        return dynamic_cast<print::RecordingPrinter&>(st.Printers.At(i));
    }
    std::filesystem::path printerCfg() const { return root() / "vidi32" / "printer.cfg"; }
};
