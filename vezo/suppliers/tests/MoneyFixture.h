// A small data folder for the supplier payment, adjustment and invoice forms and their reports:
// three suppliers, the ledger accounts they post to (the ledger on, today 13 September 2024, so
// postings of September land in month 3 of the financial year), the transaction tables empty,
// the periods closed up to 30 June 2024.
#pragma once

#include <string>
#include <vector>

#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/suppliers/Forms.h"

namespace moneytest {

namespace sup = shared::schema::supplier;
namespace gl = shared::schema::genled;

inline std::string Supp(const std::string& code, const std::string& name,
                        const std::string& balance) {
    std::string r(sup::kWidth, ' ');
    shared::PutField(r, sup::CODE, code);
    shared::PutField(r, sup::NAME, name);
    shared::PutField(r, sup::BALANCE, balance);
    return r;
}

inline std::string Account(const std::string& code, const std::string& name) {
    std::string r(gl::kWidth, ' ');
    shared::PutField(r, gl::CODE, code);
    shared::PutField(r, gl::NAME, name);
    return r;
}

class Money : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 1;
        s().Today = "20240913";
        s().ClosedDate = "20240630";
        s().cfg.Config1.SetLedgerOn("1");
        core().OpenPeriod = 2024 * 12 + 7;
        core().WEPeriod = 2024 * 12 + 9;
        Table("supplier",
              {Supp("0001", "DAIRY FARMERS", "    100.00"), Supp("0002", "BAKERY", "          "),
               Supp("0004", "DEPOT EXPENSES", "      0.00")});
        std::vector<std::string> accounts;
        for (const char* a : {"0500", "1010", "2110", "2150", "3110", "3120", "5020", "6000",
                              "6010", "6100", "6110", "6200"})
            accounts.push_back(Account(a, std::string("ACCOUNT ") + a));
        Table("genled", accounts);
        for (const char* t : {"sadjust", "Sinvoice", "SPdetail"}) Table(t);
        Table("Spayment");
        vezo::RegisterSuppliersForms(s());
    }
    // The September total of a ledger account.
    double Ledger(const std::string& code) {
        for (const auto& r : Records("genled", "CODE"))
            if (shared::FieldAt(r, gl::CODE) == code)
                return shared::NumVal(shared::FieldAt(r, gl::MONTHAMT(3)));
        ADD_FAILURE() << "no account " << code;
        return 0;
    }
    std::string Balance(const std::string& code) {
        for (const auto& r : Records("supplier", "CODE"))
            if (shared::FieldAt(r, sup::CODE) == code) return shared::FieldAt(r, sup::BALANCE);
        return "";
    }
    // Every byte of the tables a save or delete may change.
    std::string Snapshot() {
        std::string all;
        for (const char* f : {"supplier.dbf", "genled.dbf", "Spayment.dbf", "SPdetail.dbf",
                              "sadjust.dbf", "Sinvoice.dbf", "number.dat", "20240913.aud"})
            all += std::string(f) + ":" + Get(f) + "\n";
        return all;
    }
};

}  // namespace moneytest
