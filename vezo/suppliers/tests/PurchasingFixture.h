// A data folder for the purchase forms: a week of Friday 6 to Thursday 12 September 2024, two
// suppliers, milk (12 a crate, leviable, 10% tax at cost 1.00) and bread (no crates, cost 0.50,
// no tax), the purchase accounts, and the figures a save moves read back in one text.
#pragma once

#include <string>
#include <vector>

#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/suppliers/Forms.h"

namespace fixture {

namespace sch = shared::schema;

// Gives each test a small purchasing data folder with known contents and reads back what a form
// changed in it. SetUp runs the base folder's setup first, then sets the session, the week and the
// configuration switches, and last writes the levy file and the tables, so a test starts with
// stock, prices and balances but no purchases. The record builders place text at columns counted
// from 1, with the code at column 2. A test adds prices before it opens a form, then compares the
// figures, the audit file or the records in file order.
class Purchasing : public Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterSuppliersForms(s());
        s().UserLevel = 1;
        s().UserName = "SM";
        s().Today = "20240913";
        s().ClosedDate = "20240731";
        s().cfg.Config1.SetLedgerOn("1");
        s().cfg.Config1.SetSummaryOn("1");
        s().cfg.Config1.SetPurchToTruck("1");
        s().cfg.Config2.SetLevyOn("1");
        // The text holds a leading 6, the first day 20240906 and the last day 20240912; Today is
        // the day after that week.
        core().WeekRec = shared::WeekRecord::FromText("62024090620240912");
        // A period is year * 12 + month, here 24297. December 2024 gives 24300 and January 2025
        // gives 24301, so months stay consecutive across a year's end.
        core().WEPeriod = core().OpenPeriod = 2024 * 12 + 9;
        core().WeekParity = 2;
        Put("levyval.dat", "10  20240101        ");
        std::string levy = "levyval";
        shared::OpenFixedFile(core(), levy, 7, 20);
        Table("supplier",
              {Supplier("0001", "DAIRY", "    100.00"), Supplier("0002", "BAKERY", "")});
        Table("product", {Product("0001", "MILK 1L", "12", "1.00", "5", "   120"),
                          Product("0002", "WHITE LOAF", "  ", "0.00", "1", "    10")});
        Table("prdprice", {Price("0001", "20240101", "10.00", "  1.0000"),
                           Price("0002", "20240101", " 0.00", "  0.5000")});
        std::vector<std::string> accounts;
        for (const char* a : {"2160", "3110", "3120", "4910", "5020"})
            accounts.push_back(Rec(sch::genled::kWidth, {{2, a}}));
        Table("genled", accounts);
        for (const char* t : {"summary", "truck", "purchase", "purcred"}) Table(t);
    }

    static std::string Supplier(const std::string& code, const std::string& name,
                                const std::string& balance) {
        return Rec(sch::supplier::kWidth, {{2, code}, {6, name}, {139, balance}});
    }
    static std::string Product(const std::string& code, const std::string& desc,
                               const std::string& crate, const std::string& litres,
                               const std::string& flags, const std::string& stock) {
        // Crate takes columns 35-36, litres 37-40 and stock 41-46, so callers pass padded text:
        // two blanks stand for no crates.
        return Rec(sch::product::kWidth, {{2, code},
                                          {10, desc},
                                          {35, crate},
                                          {37, litres},
                                          {41, stock},
                                          {53, flags},
                                          {54, "0"}});
    }
    static std::string Price(const std::string& code, const std::string& from,
                             const std::string& tax, const std::string& cost) {
        return Rec(sch::prdprice::kWidth, {{2, code}, {6, from}, {14, tax}, {19, cost}});
    }
    void AddPrice(const std::string& rec) {
        shared::OpenTable(core(), "prdprice", 22, "CODE", 22);
        // WriteRecord takes the record from the shared RecStr, so it must be filled before the
        // call.
        core().RecStr = rec;
        ASSERT_EQ(shared::WriteRecord(core(), 22, 0), 0);
        vezo::CloseSlot(s(), 22, 22);
    }

    // The supplier's balance, the stock of both products, the September totals of the five
    // accounts and the summary records (date, round and the last two totals).
    std::string Figures(const std::string& supp = "0001") {
        // Values are kept as stored, padding included: milk starts as "0001:   120;". Only the
        // supplier part is filtered, and ledger amounts come from the September column alone, so a
        // posting to another month does not show here.
        std::string out;
        for (const auto& r : Records("supplier", "CODE"))
            if (r.substr(1, 4) == supp) out += "bal" + shared::FieldAt(r, 139, 10) + ";";
        for (const auto& r : Records("product", "CODE"))
            out += r.substr(1, 4) + ":" + shared::FieldAt(r, 41, 6) + ";";
        for (const auto& r : Records("genled", "CODE"))
            out += r.substr(1, 4) + shared::FieldAt(r, 62, 12) + ";";
        for (const auto& r : Records("summary", "DATE"))
            out += r.substr(1, 10) + "|" + r.substr(81, 20) + ";";
        return out;
    }
    std::string Audit() { return Get("20240913.aud"); }
    // The records of a table in file order.
    std::vector<std::string> FileOrder(const std::string& table) {
        xb::Table* t = xb::d4open(core().CbHandle, dir() + table);
        std::vector<std::string> out;
        if (!t) return out;
        for (long i = 1; i <= xb::d4recCountDo(t); ++i) {
            xb::d4goLow(t, i, 0);
            // The record pointer refers to the table's own buffer, which the next move overwrites,
            // so each record is copied at its full width.
            out.emplace_back(xb::d4recordLow(t), static_cast<std::size_t>(xb::d4recWidth_v(t)));
        }
        xb::d4close(t);
        return out;
    }
};

}  // namespace fixture
