// A data folder with the tables the customer form opens and deletes from, a main-program state
// over it with a user of level 1, the customers module's forms, and a stand-in customer search
// that picks the code a test names. Customers are written with Cust().
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/customers/Customer.h"
#include "vezo/customers/Forms.h"

namespace custfix {

namespace ct = shared::schema::customer;

// A customer record: code, name, day-1 round 1, drop 10, zero balance, and the fields given.
inline std::string Cust(
    const std::string& code, const std::string& name,
    std::initializer_list<std::pair<shared::schema::Col, std::string>> fields = {}) {
    std::string r(ct::kWidth, ' ');
    shared::PutField(r, ct::CODE, code);
    shared::PutField(r, ct::NAME, name);
    shared::PutField(r, ct::ROUNDNO(1), " 1");
    shared::PutField(r, ct::DROPPOS(1), "  10");
    shared::PutField(r, ct::INVTYPE, "W");
    shared::PutField(r, ct::INVPERIOD, "1");
    shared::PutField(r, ct::PAYMETHOD, "$");
    shared::PutField(r, ct::BALANCE, "      0.00");
    for (auto& [col, v] : fields) shared::PutField(r, col, v);
    return r;
}

class CustForm : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 1;
        s().Today = "20240913";
        const char* days[] = {"",       "Friday",  "Saturday",  "Sunday",
                              "Monday", "Tuesday", "Wednesday", "Thursday"};
        for (int i = 1; i <= 7; ++i) s().DayName[static_cast<std::size_t>(i)] = days[i];
        s().ScheduleTab[1] = shared::PadRight("Retail", 15);
        s().ScheduleTab[2] = shared::PadRight("Wholesale", 15);
        Put("ctype.txt", shared::PadRight("Home", 20) + shared::PadRight("Cafe", 20) +
                             shared::PadRight("Shop", 20));
        for (const char* t : {"invprod", "creditor", "credit", "adjust", "cpayment", "corder",
                              "cmessage", "custdet", "dateadd"})
            Table(t);
        vezo::RegisterCustomersForms(s());
        s().Forms["CustSrch"] = [this](vezo::State& st) { st.PickedCode = pick; };
    }
    void Customers(const std::vector<std::string>& recs) { Table("customer", recs); }
    // Shows the customer form from its registration and plays on it.
    void Run(std::function<void(vezo::Customer&)> play) {
        d.onModal<vezo::Customer>("Customer", std::move(play));
        s().OpenForm("Customer");
    }
    // The stored customer of that code (empty when none is in code order).
    std::string Stored(const std::string& code) {
        for (const auto& r : Records("customer", "CODE"))
            if (shared::FieldAt(r, ct::CODE) == code) return r;
        return "";
    }
    // Shows the customer of that code on the form, as a user typing its code and leaving.
    void Show(vezo::Customer& f, const std::string& code) {
        d.focus(f.Ccode);
        f.Ccode.setText(code);
        d.focus(f.Cname);
    }

    std::string pick;
};

}  // namespace custfix
