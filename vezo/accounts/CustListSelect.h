// The customer list's selection: the working values of one production read from the form, the
// fifteen tests a customer record (with its credit-control and detail records) must pass, and the
// subtitle that says what was chosen. Works on record strings only; reads and writes no table.
#pragma once

#include <array>
#include <string>

namespace vezo {

// The choices of one "&Produce Report" run, as the form's boxes give them.
struct CustListChoice {
    int Kind = 5;                    // 1 Full Details .. 7 Email List
    int Category = 1;                // 1 Normal, 2 Contract, 3 Both
    int Day = 1;                     // delivery day 1-7
    int Schedule = 0;                // 0 all, 1 schedule 0, n + 1 schedule n
    std::array<bool, 100> Rounds{};  // [0] "All Rounds", [n] round n
    int RoundCount = 0;              // rounds 1-99 selected
    bool TypeTest = false;
    std::array<bool, 100> Types{};
    bool ExcludeTypes = false;
    std::string RoundSfx;  // empty: no round-suffix test
    int RangeKind = 0;     // 0 all, 1 name, 2 code, 3 postcode
    std::string From, To;  // trimmed and upper-cased
    bool PostalAddr = false;
    int Terms = -1;  // -1 any, 0 C.O.D., n = n x 7 days
    int Period = 0;  // 0 any, 1-4 the period, 5 no invoices
    int ContractCat = 0;
    int Location = 0;
    std::string RefId;  // as the box holds it, padded to RefIdWidth
    int RefIdWidth = 3;
    bool MustHaveRefId = false;
    bool PenaltyOnly = false;
    bool SharedDiscOnly = false;
    bool SuspendedOnly = false;
    bool IncludeSuspended = false;
    bool CashDailyOnly = false;
    bool SuspendDiscOnly = false;
    bool HeadOfficeOnly = false;
    bool ShowDrop0 = false;  // "Show if Drop position 0  or  9999"
    struct BalanceTest {
        bool On = false;
        bool More = true;  // "is more than", else "is less than"
        double Amount = 0;
        int FromWeek = 0;  // list index of "from": 0 current week .. 8 "8+ weeks"
    };
    std::array<BalanceTest, 2> Balance;
    std::array<std::string, 6> ContraCodes;  // [1..5]
};

// The postcode of a customer record: the first group of four digits met reading address lines 3
// then 2 backwards (delivery lines, or the postal ones); else the digits left at the start of
// line 2.
std::string PostcodeOf(const std::string& rec, bool postal);

// Tests 1-13 on the customer record alone (contra accounts, range, category, types, period, drop
// position, rounds, schedule, suspended, cash daily, suspended discounts, balances, head office).
bool PassesCustomerTests(const CustListChoice& c, const std::string& rec);

// Test 14 on the customer's credit-control record (500 blanks when it has none).
bool PassesCreditTests(const CustListChoice& c, const std::string& cred);

// The subtitle of the report: category, rounds, round suffix and, for kinds 3 and 4, the day.
std::string CustListSubtitle(const CustListChoice& c, const std::string& dayName);

}  // namespace vezo
