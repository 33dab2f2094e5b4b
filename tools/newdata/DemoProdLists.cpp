// The demo's hand-held product lists (hhorder: A. BROWN's milk and bread, CORNER DELI's milk,
// cream and juice, each record with its product's group) and a docket number (docketno) for
// every day of the current week that A. BROWN has a sales line on its round.
#include "tools/newdata/DemoProdLists.h"

#include <set>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

void demoProdLists(TableRecords& out) {
    namespace sc = shared::schema;
    const auto groupOf = [&](const std::string& prod) {
        for (const std::string& p : out["product"])
            if (shared::FieldAt(p, sc::product::CODE) == prod)
                return shared::FieldAt(p, sc::product::GROUP);
        return std::string("0000");
    };
    const std::pair<const char*, const char*> lists[] = {{"0001", "0001"}, {"0001", "0004"},
                                                         {"0001", "0013"}, {"0007", "0002"},
                                                         {"0007", "0009"}, {"0007", "0017"}};
    for (const auto& [cust, prod] : lists) {
        std::string r(sc::hhorder::kWidth, ' ');
        shared::PutField(r, sc::hhorder::CUSTCODE.col, 4, cust);
        shared::PutField(r, sc::hhorder::PRODCODE.col, 4, prod);
        shared::PutField(r, sc::hhorder::PRODGROUP.col, 4, groupOf(prod));
        out["hhorder"].push_back(r);
    }
    // The latest week of A. BROWN's sales: one docket a day and round.
    namespace ip = sc::invprod;
    std::string week;
    for (const std::string& l : out["invprod"])
        if (shared::FieldAt(l, ip::CUSTCODE) == "0001" && shared::FieldAt(l, ip::DATE) > week)
            week = shared::FieldAt(l, ip::DATE);
    std::set<std::string> days;  // date + round
    for (const std::string& l : out["invprod"]) {
        if (shared::FieldAt(l, ip::CUSTCODE) != "0001" || shared::FieldAt(l, ip::DATE) != week)
            continue;
        for (int d = 1; d <= 7; ++d)
            if (shared::ToInt(shared::FieldAt(l, ip::QTY(d))) > 0)
                days.insert(shared::AddDays(week, d - 1) + shared::FieldAt(l, ip::TRUCK));
    }
    int n = 5001;
    for (const std::string& day : days) {
        std::string r(sc::docketno::kWidth, ' ');
        shared::PutField(r, sc::docketno::CODE.col, 4, "0001");
        shared::PutField(r, sc::docketno::DATE.col, 8, day.substr(0, 8));
        shared::PutField(r, sc::docketno::ROUND.col, 2, day.substr(8, 2));
        shared::PutField(r, sc::docketno::DOCKET.col, 10, "D" + std::to_string(n++));
        out["docketno"].push_back(r);
    }
}

}  // namespace newdata
