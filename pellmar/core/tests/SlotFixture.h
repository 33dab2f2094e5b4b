// The auxiliary-program folder with tables opened into the slots the common procedures expect,
// rate files opened under their file numbers, and record builders for the pricing tables.
#pragma once

#include <string>
#include <vector>

#include "Fixture.h"
#include "pellmar/core/Records.h"
#include "shared/text/TextHelpers.h"

namespace fixture {

class Slots : public Folder {
  protected:
    void TearDown() override {
        core().Files.closeAll();
        Folder::TearDown();
    }
    // Creates the table with its records and opens it into slot with tag in tagSlot.
    void Open(const std::string& name, int slot, const std::string& tag, int tagSlot,
              const std::vector<std::string>& recs = {}) {
        Table(name, recs);
        shared::OpenTable(core(), shared::schema::findTable(name)->name, slot, tag, tagSlot,
                          shared::OpenChecks::None);
        ASSERT_NE(core().DbHandle[static_cast<std::size_t>(slot)], nullptr) << name;
    }
    // A rate file of 20-byte records (rate, first day, last day) opened under fileNo.
    void RateFile(const std::string& name, int fileNo,
                  const std::vector<std::vector<std::string>>& recs) {
        std::string bytes;
        for (const auto& r : recs)
            bytes += shared::PadRight(r[0], 4) + shared::PadRight(r[1], 8) +
                     shared::PadRight(r.size() > 2 ? r[2] : "", 8);
        Put(name, bytes);
        std::string n = name;
        pellmar::OpenFixedFile(s(), n, fileNo, 20);
    }
    // The current record of slot, deletion flag first.
    std::string RecordOf(int slot, const std::string& key) {
        shared::SeekRecord(core(), key, slot, shared::EmptyKey::Seek);
        return core().RecStr;
    }

    static std::string Product(const char* code, const char* group, const char* litres,
                               const char* flags = "0") {
        return Rec(85, {{2, code}, {6, group}, {37, litres}, {53, flags}});
    }
    static std::string Price(const char* code, const char* from, const char* tax, const char* cost,
                             std::initializer_list<const char*> prices) {
        std::string r = Rec(98, {{2, code}, {6, from}, {14, tax}, {19, cost}});
        int k = 1;
        for (const char* p : prices) shared::PutField(r, 27 + 8 * (k++ - 1), 8, p);
        return r;
    }
    // A customer with its schedules, invoice period, flags and contract cents.
    static std::string Customer(const char* code, const char* sched, const char* tax,
                                const char* period = "1", const char* promo = "0",
                                const char* docket = "0", const char* suspDisc = " ") {
        return Rec(444, {{2, code},
                         {250, suspDisc},
                         {271, sched},
                         {272, tax},
                         {274, period},
                         {324, docket},
                         {325, promo}});
    }
    // A live discount line dated from 1 January 2024 to 31 December 2025 unless given.
    static std::string Disc(const char* cust, const char* prod, const char* group,
                            const char* sched, const char* pct, const char* fixed = "",
                            const char* from = "20240101", const char* to = "20251231") {
        return Rec(42, {{2, "1"},
                        {3, cust},
                        {7, prod},
                        {11, group},
                        {15, sched},
                        {16, pct},
                        {21, from},
                        {29, to},
                        {37, fixed}});
    }
};

}  // namespace fixture
