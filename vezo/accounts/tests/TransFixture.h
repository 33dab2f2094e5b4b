// A data folder for the customer transactions report: Monday delivery weeks, the payment types,
// the firm, products 0001 (MILK, group 0100, 2.00) and 0002 (BREAD, group 0003, 3.00) without
// tax, and helpers for customer, sales line, credit, payment, allocation and adjustment records;
// the tables are opened on the form's slots by Open().
#pragma once

#include <string>
#include <vector>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Ctrans.h"
#include "vezo/core/tests/Fixture.h"

namespace transfix {

using fixture::Rec;
using shared::PadLeft;

// A customer on round 1 with its invoice period and cash-daily flag.
inline std::string Cust(const std::string& code, const std::string& name,
                        const std::string& period = "1", const std::string& cash = "0") {
    // Each pair is a column and the text that starts there. The code has columns 2 to 5 and the
    // name 6 to 30, so pass a code of exactly four characters and a name of at most 25, or they
    // reach into the next field.
    return Rec(shared::schema::customer::kWidth, {{2, code},
                                                  {6, name},
                                                  {31, " 1"},
                                                  {148, "PO Box 12"},
                                                  {173, "Eastfield"},
                                                  {198, "3000"},
                                                  {271, "1N"},
                                                  {274, period},
                                                  {352, "0"},
                                                  {359, cash},
                                                  {360, "1"}});
}
// A sales line of a week with quantities by day (contra: the contra account of a contract line).
inline std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                        std::initializer_list<std::pair<int, int>> qty,
                        const std::string& inv = "1") {
    std::string r = Rec(68, {{2, cust},
                             {6, week},
                             {14, prod},
                             {39, " 0.0"},
                             {43, "1N"},
                             {46, inv},
                             {47, " 1"},
                             {63, "D 0.00"}});
    // Day d has the three columns from 18 + 3 * (d - 1): day 1 is 18 to 20 and day 7 is 36 to 38,
    // which ends just before the " 0.0" at 39. So d must be 1 to 7 and a quantity must fit in
    // three characters.
    for (auto [d, q] : qty) shared::PutField(r, 18 + 3 * (d - 1), 3, PadLeft(std::to_string(q), 3));
    return r;
}
// The quantity is right-justified in columns 18 to 20. Both date and deliv have eight columns, 6
// to 13 and 27 to 34, so a shorter or longer text would not line up with the fields after it.
inline std::string Credit(const std::string& cust, const std::string& date, const std::string& prod,
                          int qty, const std::string& deliv) {
    return Rec(shared::schema::credit::kWidth, {{2, cust},
                                                {6, date},
                                                {14, prod},
                                                {18, PadLeft(std::to_string(qty), 3)},
                                                {21, " 0.0"},
                                                {25, "1N"},
                                                {27, deliv},
                                                {35, "1"},
                                                {36, "D 0.00"},
                                                {42, " 1"}});
}
// A payment: type "0" cash, "1" cheque ...; the number right-justified in 7.
inline std::string Payment(const std::string& cust, const std::string& date, double amount,
                           const std::string& type, int num, const std::string& receipt = "") {
    return Rec(shared::schema::cpayment::kWidth, {{2, cust},
                                                  {6, date},
                                                  {14, shared::FormatMoney(amount, 8)},
                                                  {22, type},
                                                  {23, PadLeft(std::to_string(num), 7)},
                                                  {30, "A"},
                                                  {31, shared::PadRight(receipt, 6)}});
}
// The cheque number is stored in two parts, the first six characters at column 9 and the rest at
// column 64. "12345678" gives "123456" and "78"; a number of six characters or fewer gives a blank
// second part. num is laid out as in Payment, so the same num gives the same seven characters in
// both records.
inline std::string Cheque(int num, const std::string& chequeNo) {
    return Rec(shared::schema::paydet::kWidth,
               {{2, PadLeft(std::to_string(num), 7)},
                {9, chequeNo.substr(0, 6)},
                {64, chequeNo.size() > 6 ? chequeNo.substr(6) : " "}});
}
// The number is right-justified in seven columns and the amount takes eight, the same forms that
// Payment writes, though here the number comes before the amount.
inline std::string PayInv(const std::string& cust, const std::string& date, int num, double paid) {
    return Rec(shared::schema::payinv::kWidth, {{2, cust},
                                                {6, date},
                                                {14, PadLeft(std::to_string(num), 7)},
                                                {21, shared::FormatMoney(paid, 8)}});
}
// The reason has columns 22 to 40, up to the type at 41, so keep it to 19 characters.
inline std::string Adjust(const std::string& cust, const std::string& date, double total,
                          const std::string& reason, int num, const std::string& type = "I") {
    return Rec(shared::schema::adjust::kWidth, {{2, cust},
                                                {6, date},
                                                {14, shared::FormatMoney(total, 8)},
                                                {22, reason},
                                                {41, type},
                                                {42, PadLeft(std::to_string(num), 7)}});
}

// SetUp() makes the tables but opens none. A test writes the rows it needs with the helpers above,
// then calls Open(), and after that Block() once for each customer and period it wants to check.
class TransFolder : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 1;
        s().Today = "20241001";
        // Eight blanks, the width of a yyyymmdd date. As text they compare lower than any real
        // date.
        s().ClosedDate = std::string(8, ' ');
        // The week runs from Monday 30 September to Sunday 6 October 2024, so Today, 1 October, is
        // its Tuesday.
        core().WeekRec = shared::WeekRecord::FromText("22024093020241006");
        // Element 0 is a filler, so the names start at 1 while the type digits of Payment start at
        // "0": "0" (cash) is element 1 and "1" (cheque) is element 2.
        const char* types[] = {"",     "Cash",      "Cheque",     "Direct Deposit", "Credit Card",
                               "BPAY", "Free Vezo", "Unspecified"};
        for (int i = 1; i <= 7; ++i) s().PayTypeName[static_cast<std::size_t>(i)] = types[i];
        const char* days[] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        s().cfg.Config1.SetFirmName("VEZO DAIRY SUPPLIES PTY");  // 23 characters
        s().cfg.Config1.SetFirmAddress1("12 Mill Road");
        s().cfg.Config1.SetFirmAddress2("Eastfield 3000");
        s().cfg.Config1.SetFirmPhone("03 5550 1234");
        s().cfg.Config2.SetFirmAbn("12 345 678 901");
        Table("product",
              {Rec(85, {{2, "0001"}, {6, "0100"}, {10, "MILK"}, {37, "2.00"}, {47, "     0"}}),
               Rec(85, {{2, "0002"}, {6, "0003"}, {10, "BREAD"}, {37, "0.00"}, {47, "     0"}})});
        // The prices 2.00 and 3.00 are those at column 27 here. Both are dated 1 January 2024,
        // before the default period of Block(), so they are already in force on its first day.
        Table("prdprice",
              {Rec(98, {{2, "0001"}, {6, "20240101"}, {14, " 0.00"}, {27, "  2.0000"}}),
               Rec(98, {{2, "0002"}, {6, "20240101"}, {14, " 0.00"}, {27, "  3.0000"}})});
        // The group codes sort the other way round from the products: 0001 is in group 0100 and
        // 0002 in group 0003. Output in group order can therefore be told from output in product
        // order.
        Table("prodgrp", {Rec(shared::schema::prodgrp::kWidth, {{2, "0003"}, {6, "Bread"}}),
                          Rec(shared::schema::prodgrp::kWidth, {{2, "0100"}, {6, "Milk"}})});
        for (const char* t : {"customer", "invprod", "cpayment", "credit", "adjust", "payinv",
                              "weekend", "paydet", "custdet"})
            Table(t);
        core().ReportNo = 3;
    }
    void Open(bool custdet = true) { vezo::OpenTransTables(s(), custdet); }
    // Loads the customer and its period, and writes its block.
    std::vector<std::string> Block(const std::string& code, const vezo::TranOptions& o,
                                   const std::string& from = "20240902",
                                   const std::string& to = "20240929") {
        // Open() must have run, as this seeks through the customer slot. The result is not looked
        // at, so code has to be that of a customer the test has written.
        shared::SeekRecord(core(), code, vezo::transslot::kCustomer);
        // RecStr holds the record read last, whichever table it came from, so the customer is kept
        // in CustRec before Ctrans runs.
        s().CustRec = core().RecStr;
        s().PeriodFrom = from;
        s().PeriodTo = to;
        std::vector<std::string> out;
        vezo::Ctrans(s(), o, [&](const std::string& l) { out.push_back(l); });
        // Each call also checks that Ctrans leaves the period as it was given. A failed EXPECT
        // does not stop the test, so the lines are still returned.
        EXPECT_EQ(s().PeriodFrom, from);
        EXPECT_EQ(s().PeriodTo, to);
        return out;
    }
};

// The two date texts are fixed and match the default period of Block(), 20240902 to 20240929, four
// whole weeks from a Monday to a Sunday. A test that gives Block() other dates must change
// FromText and ToText as well, or the texts and the period disagree.
inline vezo::TranOptions Options(int format, bool detail = false, bool statement = false,
                                 int type = 0) {
    vezo::TranOptions o;
    o.Params.Type = type;
    o.Params.Format = format;
    o.Params.Detail = detail;
    o.Params.Statement = statement;
    o.FromText = "02-09-2024";
    o.ToText = "29-09-2024";
    return o;
}

}  // namespace transfix
