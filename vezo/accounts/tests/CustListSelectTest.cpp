// The customer list's selection tests as a table of cases on small customer and credit-control
// records, the postcode reading and the subtitles.
#include <functional>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/CustListSelect.h"
#include "vezo/core/tests/Fixture.h"

namespace {

using fixture::Rec;
using vezo::CustListChoice;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;

// A normal weekly customer on round 3 at drop 5 of day 1 and round 12 of day 2, type 2.
std::string Customer(std::initializer_list<std::pair<int, std::string>> more = {}) {
    // Each day's round is two characters and its drop four, both right aligned, with six columns
    // from one day to the next: round at 31 and 37, drop at 33 and 39. An override has to keep
    // these widths and the leading blanks.
    std::string r = Rec(cu::kWidth, {{2, "0007"},
                                     {6, "Smith Dairy"},
                                     {31, " 3"},
                                     {33, "   5"},
                                     {37, "12"},
                                     {39, "  10"},
                                     {271, "2"},
                                     {273, "W"},
                                     {274, "1"},
                                     {352, "0"},
                                     {353, "0001"},
                                     {359, "0"},
                                     {360, "2"}});
    // Overrides go in after the defaults and so win. The field width is the override's own length,
    // so only that many characters are replaced. "Snack Bar  " is padded to eleven characters
    // because a shorter text would leave the end of "Smith Dairy" behind it.
    for (const auto& [col, v] : more) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

// The money is formatted eight wide to fill one aged balance field. Weeks k count from 1 here,
// while the fromWeek of a balance test counts from 0.
std::string Bucket(int k, double v) {
    std::string r = Customer();
    shared::PutField(r, cu::AGEDBAL(k), shared::FormatMoney(v, 8));
    return r;
}

// One row of the table. An empty choose leaves the choice at its defaults, so such rows pin down
// what a new CustListChoice lets through. The text in what is printed when the row fails.
struct Case {
    const char* what;
    std::function<void(CustListChoice&)> choose;
    std::string rec;
    bool passes;
};

// Each helper below returns a function that sets one kind of choice, so a row shows only the
// values that matter to it. The rest of the choice stays at its defaults.
TEST(CustListSelect, CustomerTests) {
    const auto range = [](int kind, const char* from, const char* to) {
        // Captured by value because the returned function runs after the helper's parameters have
        // gone. The text pointers stay good since the callers pass literals.
        return [=](CustListChoice& c) {
            c.RangeKind = kind;
            c.From = from;
            c.To = to;
        };
    };
    const auto types = [](bool exclude) {
        return [=](CustListChoice& c) {
            c.TypeTest = true;
            // Type 2 is the type of the default record in column 360, so that record is the
            // selected one and "3" the unselected one. Blank and "0" fail even when the selected
            // types are excluded.
            c.Types[2] = true;
            c.ExcludeTypes = exclude;
        };
    };
    // Rounds[0] stands for All Rounds and the other indexes are round numbers. Day picks which
    // round field is read: round 3 matches on day 1 and round 12 on day 2. With All Rounds set as
    // well, round 4 still fails against the listed rounds, but a blank round passes.
    const auto rounds = [](bool all, int day) {
        return [=](CustListChoice& c) {
            c.Rounds[0] = all;
            c.Rounds[3] = c.Rounds[12] = true;
            c.RoundCount = 2;
            c.Day = day;
        };
    };
    // The four values are in use, more or less, amount and first week. The week counts from 0, so
    // 8 means from week 9: 60.00 in bucket 9 passes "more than 50", and the same sum in bucket 8
    // lies before the start and fails.
    const auto balance = [](bool more, double amount, int fromWeek) {
        return [=](CustListChoice& c) { c.Balance[1] = {true, more, amount, fromWeek}; };
    };
    // The same postcode 3056 is tried in column 123 and in column 198. With PostalAddr set only
    // the second may pass, which shows that the delivery lines are not used in its place.
    const auto postal = [](CustListChoice& c) {
        c.RangeKind = 3;
        c.From = "3000";
        c.To = "3999";
        c.PostalAddr = true;
    };
    // A "9" in column 274 makes a contract customer. Column 273 keeps its "W", so the weekly row
    // below is refused for the contract and not for the invoice period.
    const std::string contract = Customer({{274, "9"}});
    // A name range compares only as many letters as the bounds have and ignores case: in SM..SM
    // both "Smith" and "smokehouse" pass, while "Snack" lies beyond SM.
    const Case cases[] = {
        {"no choice", {}, Customer(), true},
        {"name SM..SM", range(1, "SM", "SM"), Customer(), true},
        {"name SM..SM lower case", range(1, "SM", "SM"), Customer({{6, "smokehouse   "}}), true},
        {"name SM..SM other", range(1, "SM", "SM"), Customer({{6, "Snack Bar  "}}), false},
        {"code in range", range(2, "0005", "0009"), Customer(), true},
        {"code out of range", range(2, "0008", "0009"), Customer(), false},
        {"postcode of line 3", range(3, "3056", "3056"),
         Customer({{98, "12 HIGH ST"}, {123, "EASTVILLE VIC 3056"}}), true},
        {"postcode of line 2", range(3, "3456", "3456"), Customer({{98, "UNIT 4 123456"}}), true},
        {"postcode from postal lines", postal, Customer({{123, "EASTVILLE VIC 3056"}}), false},
        {"postcode from postal lines, postal", postal, Customer({{198, "EASTVILLE VIC 3056"}}),
         true},
        {"contract left out of Normal", {}, contract, false},
        {"contract under Contract", [](CustListChoice& c) { c.Category = 2; }, contract, true},
        {"normal left out of Contract", [](CustListChoice& c) { c.Category = 2; }, Customer(),
         false},
        {"both", [](CustListChoice& c) { c.Category = 3; }, contract, true},
        {"selected type", types(false), Customer(), true},
        {"unselected type", types(false), Customer({{360, "3"}}), false},
        {"selected type excluded", types(true), Customer(), false},
        {"unselected type with exclude", types(true), Customer({{360, "3"}}), true},
        {"blank type with exclude", types(true), Customer({{360, " "}}), false},
        {"type 0 with exclude", types(true), Customer({{360, "0"}}), false},
        {"Weekly", [](CustListChoice& c) { c.Period = 1; }, Customer(), true},
        {"Weekly never a contract customer",
         [](CustListChoice& c) {
             // Category 2 alone lets this customer through, as an earlier row shows, so the
             // refusal comes from combining it with the period.
             c.Period = 1;
             c.Category = 2;
         },
         contract, false},
        {"No Invoices", [](CustListChoice& c) { c.Period = 5; }, Customer({{273, "N"}}), true},
        {"No Invoices, invoiced", [](CustListChoice& c) { c.Period = 5; }, Customer(), false},
        {"run sheet drop 0", [](CustListChoice& c) { c.Kind = 3; }, Customer({{33, "   0"}}),
         false},
        {"round list drop 9999", [](CustListChoice& c) { c.Kind = 4; }, Customer({{33, "9999"}}),
         false},
        {"drop 0 shown",
         [](CustListChoice& c) {
             // Drop 0 is left out of a run sheet unless ShowDrop0 is set. The trial balance row
             // that follows passes with drop 0 and no such flag, so the rule depends on the kind
             // of list.
             c.Kind = 3;
             c.ShowDrop0 = true;
         },
         Customer({{33, "   0"}}), true},
        {"drop 0 on a trial balance", {}, Customer({{33, "   0"}}), true},
        {"round 3 of day 1", rounds(true, 1), Customer(), true},
        {"round 12 of day 2", rounds(false, 2), Customer(), true},
        {"round 4", rounds(true, 1), Customer({{31, " 4"}}), false},
        {"round blank with All Rounds", rounds(true, 1), Customer({{31, "  "}}), true},
        {"round 0 without All Rounds", rounds(false, 1), Customer({{31, " 0"}}), false},
        {"schedule 2", [](CustListChoice& c) { c.Schedule = 3; }, Customer(), true},
        {"schedule 0", [](CustListChoice& c) { c.Schedule = 1; }, Customer(), false},
        {"suspended left out", {}, Customer({{352, "1"}}), false},
        {"suspended included", [](CustListChoice& c) { c.IncludeSuspended = true; },
         Customer({{352, "1"}}), true},
        {"suspended only", [](CustListChoice& c) { c.SuspendedOnly = true; }, Customer(), false},
        {"suspended only, suspended", [](CustListChoice& c) { c.SuspendedOnly = true; },
         Customer({{352, "1"}}), true},
        {"cash daily only", [](CustListChoice& c) { c.CashDailyOnly = true; }, Customer(), false},
        {"suspend disc only", [](CustListChoice& c) { c.SuspendDiscOnly = true; },
         Customer({{250, "S"}}), true},
        {"more than 50 from week 1", balance(true, 50, 0), Bucket(9, 60), true},
        {"more than 50 from week 9", balance(true, 50, 8), Bucket(9, 60), true},
        {"more than 50, week 8 only", balance(true, 50, 8), Bucket(8, 60), false},
        {"less than 10 from week 1", balance(false, 10, 0), Bucket(1, 60), false},
        {"either test",
         [](CustListChoice& c) {
             // The two balance tests are joined by "or". The customer owes nothing, so "more than
             // 100" fails and "less than 10" passes, and one pass is enough.
             c.Balance[0] = {true, true, 100, 0};
             c.Balance[1] = {true, false, 10, 0};
         },
         Customer(), true},
        {"head office", [](CustListChoice& c) { c.HeadOfficeOnly = true; },
         Customer({{353, "0007"}}), true},
        {"branch", [](CustListChoice& c) { c.HeadOfficeOnly = true; }, Customer(), false},
        {"contra left out of aged balances",
         [](CustListChoice& c) {
             // The customer's own code 0007 is entered as a contra code. It is left out for kind 6
             // only; the next row has the same code on the default kind and passes.
             c.Kind = 6;
             c.ContraCodes[2] = "0007";
         },
         Customer(), false},
        {"contra on a trial balance", [](CustListChoice& c) { c.ContraCodes[2] = "0007"; },
         Customer(), true},
    };
    for (const auto& k : cases) {
        CustListChoice c;
        // Calling an empty std::function throws, so rows without a choice must skip the call.
        if (k.choose) k.choose(c);
        EXPECT_EQ(vezo::PassesCustomerTests(c, k.rec), k.passes) << k.what;
    }
}

// The false argument asks for the delivery lines at columns 98 and 123. The last line in use
// decides: "EASTVILLE VIC 3056" wins over the "12" of the line before it.
TEST(CustListSelect, Postcodes) {
    EXPECT_EQ(vezo::PostcodeOf(Customer({{98, "12 HIGH ST"}, {123, "EASTVILLE VIC 3056"}}), false),
              "3056");
    // A longer run of digits gives its last four, so 123456 is read as 3456.
    EXPECT_EQ(vezo::PostcodeOf(Customer({{98, "UNIT 4 123456"}}), false), "3456");
    // Without a four-digit code the street number comes back as it is, so a result may be shorter
    // than four digits. With both lines blank it is empty.
    EXPECT_EQ(vezo::PostcodeOf(Customer({{98, "12 HIGH ST"}}), false), "12");
    EXPECT_EQ(vezo::PostcodeOf(Customer(), false), "");
}

// Every choice is tried on a filled record and on a blank one, which shows how each test treats a
// customer with no credit-control details.
TEST(CustListSelect, CreditControlTests) {
    // Wide enough to cover column 460, the last one the filled record sets.
    const std::string none(500, ' ');
    // Terms are in column 458, the round suffix in 354 and the ref ID in the three columns from
    // 355.
    const std::string rec = Rec(
        cr::kWidth,
        {{2, "0007"}, {244, "5"}, {354, "B"}, {355, "AB3"}, {458, "2"}, {459, "3"}, {460, "1"}});
    // Blank terms count as C.O.D., so Terms 0 passes the blank record and fails the one with terms
    // 2. The ref ID is compared with its blanks, so "AB " does not match "AB3", yet a box of
    // blanks only means no test.
    struct {
        const char* what;
        std::function<void(CustListChoice&)> choose;
        bool withRecord, without;
    } const cases[] = {
        {"no choice", {}, true, true},
        {"C.O.D.", [](CustListChoice& c) { c.Terms = 0; }, false, true},
        {"14 days", [](CustListChoice& c) { c.Terms = 2; }, true, false},
        {"ref ID", [](CustListChoice& c) { c.RefId = "AB3"; }, true, false},
        {"other ref ID", [](CustListChoice& c) { c.RefId = "AB "; }, false, false},
        {"blank ref ID box", [](CustListChoice& c) { c.RefId = "   "; }, true, true},
        {"must have ref ID", [](CustListChoice& c) { c.MustHaveRefId = true; }, true, false},
        {"penalty interest", [](CustListChoice& c) { c.PenaltyOnly = true; }, true, false},
        {"shared discount", [](CustListChoice& c) { c.SharedDiscOnly = true; }, true, false},
        {"contract category 3", [](CustListChoice& c) { c.ContractCat = 3; }, true, false},
        {"contract category 4", [](CustListChoice& c) { c.ContractCat = 4; }, false, false},
        {"location 3",
         [](CustListChoice& c) {
             // With a ref ID width of 2 the stored "AB3" is split: "AB" is compared with the ref
             // ID and the "3" after it with the location.
             c.RefIdWidth = 2;
             c.Location = 3;
             c.RefId = "AB";
         },
         true, false},
        {"suffix B", [](CustListChoice& c) { c.RoundSfx = "B"; }, true, false},
        {"no suffix", [](CustListChoice& c) { c.RoundSfx = " "; }, false, true},
    };
    // A new choice for each row keeps one row's settings from reaching the next.
    for (const auto& k : cases) {
        CustListChoice c;
        if (k.choose) k.choose(c);
        EXPECT_EQ(vezo::PassesCreditTests(c, rec), k.withRecord) << k.what;
        EXPECT_EQ(vezo::PassesCreditTests(c, none), k.without) << k.what;
    }
}

// The texts are compared exactly, including the leading, doubled and trailing blanks, so a change
// of spacing in the subtitle fails here.
TEST(CustListSelect, Subtitles) {
    struct {
        std::function<void(CustListChoice&)> choose;
        const char* subtitle;
    } const cases[] = {
        {[](CustListChoice& c) { c.Rounds[0] = true; }, " Normal Customers For All Rounds "},
        {[](CustListChoice& c) {
             c.Category = 2;
             // Thirty single rounds are too many to list, so the subtitle says only that rounds
             // were selected. RoundCount has to be set along with the flags.
             for (int n = 1; n <= 30; ++n) c.Rounds[static_cast<std::size_t>(n)] = true;
             c.RoundCount = 30;
         },
         " Contract Customers For selected rounds."},
        {[](CustListChoice& c) {
             c.Category = 3;
             // Set as 12 and 3 but expected as "r3 r12": the rounds are listed in number order.
             c.Rounds[12] = c.Rounds[3] = true;
             c.RoundCount = 2;
         },
         " All Customers Round(s)  r3 r12"},
        {{}, " Normal Customers Round(s) "},
        {[](CustListChoice& c) {
             c.Rounds[5] = true;
             c.RoundCount = 1;
             c.RoundSfx = "B";
         },
         " Normal Customers Round(s)  r5 Rnd Prefix B."},
        {[](CustListChoice& c) {
             // Kind 3 is the only row whose subtitle ends with the day, although the loop passes
             // "Tuesday" to all of them.
             c.Kind = 3;
             c.Rounds[0] = true;
         },
         " Normal Customers For All Rounds   For Tuesday"},
    };
    for (const auto& k : cases) {
        CustListChoice c;
        if (k.choose) k.choose(c);
        EXPECT_EQ(vezo::CustListSubtitle(c, "Tuesday"), k.subtitle);
    }
}

}  // namespace
