// The demo's e-mail addresses, credit-control details and older opening balances for the
// customer list.
#include "tools/newdata/DemoCustList.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/Demo.h"

namespace newdata {

namespace schema = shared::schema;

namespace {

// The first day of the month n months before today's.
std::string monthsBack(const std::string& today, int n) {
    int y = std::stoi(today.substr(0, 4)), m = std::stoi(today.substr(4, 2)) - n;
    // Going back past January leaves m at zero or below, so each turn borrows a year. For 20240215
    // and n = 3, m is -1, becomes 11 in 2023, and the result is 20231101.
    while (m < 1) {
        m += 12;
        --y;
    }
    return std::to_string(y) + (m < 10 ? "0" : "") + std::to_string(m) + "01";
}

}  // namespace

// Meant to run once per set of records: a second call would append the opening balances again and
// add their amounts to the customers twice.
void demoCustList(TableRecords& out, const std::string& today, int firstNum) {
    namespace cd = schema::custdet;
    namespace cr = schema::creditor;
    namespace ad = schema::adjust;
    namespace cu = schema::customer;
    // Address 1 (kept in its two parts, 40 + 10; the 0009 one 50 characters), address 2.
    const struct {
        const char* code;
        std::string email1, email2;
    } emails[] = {
        {"0001", "abrown@example.com", ""},
        {"0002", "cdavis@example.com", "accounts@davis.example.com"},
        {"0003", "", "evans.family@example.com"},
        {"0007", "orders@cornerdeli.example.com", ""},
        {"0008", "hilltop.cafe.orders.and.accounts@example.com.au", ""},
        {"0009", "accounts.green.st.general.store@examplemail.com.au", ""},
        {"0010", "office@northprimary.example.edu.au", ""},
    };
    for (const auto& e : emails) {
        std::string& r = recordOf(out["custdet"], cd::kWidth, e.code);
        // Padding to 50 first keeps substr(40) in range for short or empty addresses and fills the
        // tail with blanks. The 0008 address has 47 characters, so its tail is ".com.au" and three
        // blanks.
        const std::string a1 = shared::PadRight(e.email1, 50);
        shared::PutField(r, cd::EMAIL1, a1.substr(0, 40));
        shared::PutField(r, cd::EMAIL1TAIL, a1.substr(40));
        shared::PutField(r, cd::EMAIL2, e.email2);
    }

    // Delivery windows, terms (7-day steps), reference IDs and a round suffix.
    const struct {
        const char* code;
        const char* from;
        const char* to;
        const char* terms;
        const char* refId;
        const char* suffix;
    } terms[] = {
        {"0001", "0600", "0800", "2", "BR1", " "}, {"0002", "0630", "0900", "1", "DV1", " "},
        {"0007", "0500", "0700", "2", "DL7", "A"}, {"0008", "0530", "0730", "1", "HC8", " "},
        {"0009", "0700", "1000", "4", "GS9", " "},
    };
    for (const auto& t : terms) {
        std::string& r = recordOf(out["creditor"], cr::kWidth, t.code);
        // Times are four digits, hhmm, cut into two pairs: "0630" gives 06 and 30. The length of 2
        // is taken without looking for the string's end, so a shorter literal would break this.
        shared::PutField(r, cr::FROMHOUR, std::string(t.from, 2));
        shared::PutField(r, cr::FROMMIN, std::string(t.from + 2, 2));
        shared::PutField(r, cr::TOHOUR, std::string(t.to, 2));
        shared::PutField(r, cr::TOMIN, std::string(t.to + 2, 2));
        shared::PutField(r, cr::CREDLIMIT, "500");
        shared::PutField(r, cr::TERMSCODE, t.terms);
        // A reference ID already given (with its location) is kept.
        if (shared::Trim(shared::FieldAt(r, cr::REFID)).empty())
            shared::PutField(r, cr::REFID, t.refId);
        // Written even when blank, so unlike the reference ID it replaces a suffix already there.
        shared::PutField(r, cr::RNDSUFFIX, t.suffix);
    }

    // Opening balances two and three months back, carried in the balance and its oldest week.
    const struct {
        const char* code;
        int months;
        double amount;
    } opening[] = {{"0002", 2, 42.50}, {"0006", 3, 118.20}};
    // The two rows take firstNum and firstNum + 1; another row also needs kCustListAdjustments
    // raised, or later numbers would clash.
    int num = firstNum;
    for (const auto& o : opening) {
        std::string r(static_cast<std::size_t>(ad::kWidth), ' ');
        shared::PutField(r, ad::CUSTCODE, o.code);
        // With today 20240215, customer 0002's balance is dated 20231201 and customer 0006's
        // 20231101.
        shared::PutField(r, ad::DATE, monthsBack(today, o.months));
        shared::PutField(r, ad::ADJTOTAL, shared::FormatMoney(o.amount, ad::ADJTOTAL.len));
        shared::PutField(r, ad::ADJREASON, "OPENING BALANCE");
        shared::PutField(r, ad::ADJTYPE, "O");
        shared::PutField(r, ad::NUM, shared::PadLeft(std::to_string(num++), ad::NUM.len));
        shared::PutField(r, ad::ADJGST, shared::FormatMoney(0, ad::ADJGST.len));
        out["adjust"].push_back(r);
        std::string& c = recordOf(out["customer"], cu::kWidth, o.code);
        // The amount is added to both fields, not set, so what earlier demo records put there
        // stays and the total moves in step with its oldest week: 10.00 owed by 0002 would become
        // 52.50.
        for (const schema::Col col : {cu::BALANCE, cu::AGEDBAL(9)})
            shared::PutField(
                c, col,
                shared::FormatMoney(shared::NumVal(shared::FieldAt(c, col)) + o.amount, col.len));
    }
}

}  // namespace newdata
