// A data folder for the ledger forms: today 13-09-2024 in an open September, the ledger option
// on, a level-1 user, and helpers to make account records and read their month buckets back.
#pragma once

#include <map>
#include <string>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/ledger/Forms.h"
#include "vezo/ledger/LedgerClasses.h"

namespace ledger_test {

inline std::string Account(const std::string& code, const std::string& name = "") {
    return fixture::Rec(shared::schema::genled::kWidth, {{2, code}, {6, name}});
}

// Writes record recNo of a table as another program would.
inline void Overwrite(const std::string& path, long recNo, const std::string& rec) {
    auto other = xb::code4initVB();
    xb::Table* t = xb::d4open(other.get(), path);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(xb::d4goLow(t, recNo, 1), 0);
    std::copy(rec.begin(), rec.end(), xb::d4recordLow(t));
    ASSERT_EQ(xb::d4writeVB(t, recNo), 0);
    xb::d4close(t);
}

// Columns of September this year, July this year, and June last year.
constexpr int kSep = 62, kJuly = 38, kLastJune = 314;

class LedgerFolder : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterLedgerForms(s());
        s().UserLevel = 1;
        s().Today = "20240913";
        s().cfg.Config1.SetLedgerOn("1");
        core().WEPeriod = core().OpenPeriod = 2024 * 12 + 9;
    }
    // Each account's bucket at col as its money text, trimmed ("" while blank).
    std::map<std::string, std::string> Buckets(int col = kSep) {
        std::map<std::string, std::string> out;
        for (const auto& r : Records("genled", "CODE"))
            out[shared::FieldAt(r, 2, 4)] = shared::Trim(shared::FieldAt(r, col, 12));
        return out;
    }
    // The sum over all buckets of the debit accounts less that of the credit accounts: 0 while
    // every posting has balanced.
    double Imbalance() {
        double sum = 0;
        for (const auto& r : Records("genled", "CODE")) {
            const auto cls = vezo::LedgerClassOf(shared::FieldAt(r, 2, 4));
            for (int col = 38; col < 326; col += 12) {
                const double v = shared::NumVal(shared::FieldAt(r, col, 12));
                if (cls == vezo::LedgerClass::Debit) sum += v;
                if (cls == vezo::LedgerClass::Credit) sum -= v;
            }
        }
        return shared::RoundCents(sum);
    }
};

}  // namespace ledger_test
