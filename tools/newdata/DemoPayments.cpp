// The demo's customer payments and the terms of its customers.
#include "tools/newdata/DemoPayments.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

namespace schema = shared::schema;

namespace {

std::string Blank(int width) {
    return std::string(static_cast<std::size_t>(width), ' ');
}

}  // namespace

// Run it once, after the sales lines are in out: the part payment marks lines already there and
// adds none, and a second run would repeat the payment numbers.
void demoPayments(TableRecords& out, const std::string& weekStart) {
    namespace cp = schema::cpayment;
    namespace pd = schema::paydet;
    namespace pi = schema::payinv;
    namespace ip = schema::invprod;
    namespace cr = schema::creditor;
    // Paid on the last day of last week; the week paid in part is the one before it.
    const std::string paid = shared::AddDays(weekStart, -1);
    // For weekStart 20240909 the payments are dated 20240908 and this week starts on 20240826.
    const std::string partWeek = shared::AddDays(weekStart, -14);
    struct Payment {
        const char* cust;
        double amount;
        char type;  // "0" cash, "1" cheque
        // Chooses whether the payment also gets a payinv record and marks the customer's sales
        // lines of partWeek.
        bool partOfWeek;
    };
    const Payment payments[] = {
        {"0004", 5.00, '0', true}, {"0003", 20.00, '1', false}, {"0006", 8.00, '0', false}};
    // Numbers follow the order of the array, 1 to 3, so moving an entry renumbers the payments.
    int num = 0;
    for (const Payment& p : payments) {
        // This number is the link between the payment, its cheque details and its payinv record,
        // so all three take the same padded text.
        const std::string payNum = shared::PadLeft(std::to_string(++num), 7);
        std::string r = Blank(cp::kWidth);
        shared::PutField(r, cp::CUSTCODE, p.cust);
        shared::PutField(r, cp::DATE, paid);
        shared::PutField(r, cp::PAYAMOUNT, shared::FormatMoney(p.amount, 8));
        shared::PutField(r, cp::PAYTYPE, std::string(1, p.type));
        shared::PutField(r, cp::PAYNUM, payNum);
        out["cpayment"].push_back(r);
        // Of the three payments just number 2, customer 0003's, is a cheque. The drawer below is a
        // fixed text for that customer, so another cheque in the array needs its own.
        if (p.type == '1') {
            std::string d = Blank(pd::kWidth);
            shared::PutField(d, pd::PAYNUM, payNum);
            shared::PutField(d, pd::CHEQUENO, "104522");
            shared::PutField(d, pd::BANK, "DEMO BANK");
            shared::PutField(d, pd::BRANCH, "DEMOTOWN");
            shared::PutField(d, pd::DRAWER, "E. EVANS");
            out["paydet"].push_back(d);
        }
        if (p.partOfWeek) {
            std::string a = Blank(pi::kWidth);
            shared::PutField(a, pi::CODE, p.cust);
            // The payinv record is dated by the week's last day, 20240901 in the example above,
            // while the sales lines of the same week are found by its first, 20240826.
            shared::PutField(a, pi::DATE, shared::AddDays(partWeek, 6));
            shared::PutField(a, pi::PAYNUM, payNum);
            shared::PutField(a, pi::PAIDAMOUNT, shared::FormatMoney(p.amount, 8));
            out["payinv"].push_back(a);
            for (std::string& line : out["invprod"])
                if (shared::FieldAt(line, ip::CUSTCODE) == p.cust &&
                    shared::FieldAt(line, ip::DATE) == partWeek) {
                    shared::PutField(line, ip::PAID, "0");
                    // The seven day marks are set along with the line's own, whether or not a day
                    // has a quantity.
                    for (int d = 1; d <= 7; ++d) shared::PutField(line, ip::DAYPAID(d), "0");
                }
        }
    }
    // Terms in steps of seven days ("0" cash daily).
    // A customer holds one creditor record: set the terms on it, or add one.
    for (const auto& [cust, terms] : {std::pair{"0001", "2"}, {"0002", "1"}, {"0004", "0"}}) {
        // Tells an updated customer from one without a creditor record. Adding without this check
        // would leave customers who have a record from an earlier step with two.
        bool found = false;
        for (std::string& c : out["creditor"])
            if (shared::FieldAt(c, cr::CODE) == cust) {
                shared::PutField(c, cr::TERMSCODE, terms);
                found = true;
            }
        if (found) continue;
        // A new record holds just the code and the terms; its other fields stay blank.
        std::string c = Blank(cr::kWidth);
        shared::PutField(c, cr::CODE, cust);
        shared::PutField(c, cr::TERMSCODE, terms);
        out["creditor"].push_back(c);
    }
}

}  // namespace newdata
