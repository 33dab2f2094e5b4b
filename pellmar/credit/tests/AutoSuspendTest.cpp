// The automatic-suspension screen through the test driver over a small folder: Get List in both
// modes, the warning and suspension runs by the credit limit and the time criteria, the
// reductions since a day, the administration fee byte for byte, the purge after a suspension
// run, the merge file, report 88, the kept merge-file path and the help screen.
#include <sstream>

#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/tests/SlotFixture.h"
#include "pellmar/credit/AutoSuspend.h"
#include "pellmar/credit/Forms.h"
#include "pellmar/credit/Help.h"
#include "pellmar/credit/tests/DbfRecords.h"
#include "platform/xbase/Journal.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;
using pellmar::AutoSuspend;

namespace {

using V = std::vector<std::string>;

// Columns are counted from 1 and column 1 stays blank, so the code written at column 2 is read
// back with substr(1, 4). The suspended flag at column 352 is left blank unless the caller passes
// it in more.
std::string Customer(const std::string& code, const std::string& name, const std::string& balance,
                     std::initializer_list<std::pair<int, std::string>> more = {}) {
    // The name has the 25 columns from 6 to 30, directly before the round at 31. The balance is
    // padded on the left to 10 because the field is right-aligned, and the expectations compare it
    // byte for byte at substr(362, 10).
    std::string r = Rec(444, {{2, code},
                              {6, name},
                              {31, " 1"},
                              {148, "PO BOX " + code},
                              {173, "TOWN"},
                              {198, "3000"},
                              {274, "1"},
                              {363, shared::PadLeft(balance, 10)}});
    // The extra fields go in last, so they replace the defaults above: {31, " 2"} moves the
    // customer to round 2. The field is as wide as the text given, so the caller must pad the
    // value itself; "2" alone would overwrite only the first column of the round.
    for (const auto& [col, v] : more) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

// The limit fills the six columns from 343. Terms and grace are one-digit numbers of weeks: terms
// of "2" come out as 14 days in the report and in the cut-offs.
std::string Creditor(const std::string& code, const std::string& limit,
                     const std::string& terms = " ", const std::string& grace = " ") {
    return Rec(460, {{2, code}, {343, shared::PadLeft(limit, 6)}, {458, terms}, {459, grace}});
}

// Builds the whole 24-byte record by joining its fields: code, reject date, suspend date, fee
// flag, merge-file flag and a blank at either end. An empty date becomes eight blanks. The same
// function makes the input tables and the expected ones, so comparing with Records("autosusp")
// checks every byte.
std::string Susp(const std::string& code, const std::string& reject, const std::string& suspend,
                 const std::string& fee = " ", const std::string& merged = " ") {
    return " " + code + shared::PadRight(reject, 8) + shared::PadRight(suspend, 8) + fee + merged +
           " ";
}

std::string Name(const std::string& name) {
    return shared::PadRight(name, 25);
}
// A Get List entry, a warning run's and a suspension run's (dates dd-mm-yyyy or blank).
std::string Listed(const std::string& code, const std::string& name, const std::string& reject) {
    // Get List puts a blank between name and date, while the two run lists below put the date
    // straight after the 25 columns of the name. The builders are therefore not interchangeable.
    return code + " " + Name(name) + " " + (reject.empty() ? std::string(10, ' ') : reject);
}
std::string Warned(const std::string& code, const std::string& name, const std::string& run) {
    // The same layout as a suspension entry, with the run's date in the reject column and the
    // suspend column blank.
    return code + " " + Name(name) + run + " " + std::string(10, ' ');
}
std::string Suspended(const std::string& code, const std::string& name, const std::string& reject,
                      const std::string& run) {
    // A customer suspended without an earlier warning has ten blanks for the reject date, so the
    // run's date stays in its column.
    return code + " " + Name(name) + (reject.empty() ? std::string(10, ' ') : reject) + " " + run;
}

// Gives each test a folder with the tables the screen uses, a fixed day and week, and ledger
// posting switched on. Tests fill the tables they need, play a script through Run and then read
// the files back from the folder.
class AutoSusp : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "SM";
        s().UserLevel = 1;
        s().Today = "20240913";
        // The week runs from 9 to 15 September 2024, so Today, the 13th, and the fee date of the
        // 15th used further down both fall inside it.
        core().WeekRec = shared::WeekRecord::FromText("22024090920240915");
        s().cfg.Config1.SetLedgerOn("1");
        s().cfg.Config3.SetStopOverLimit("1");
        // The tables start out empty. A later Table call for the same name replaces the contents,
        // which the derived fixtures and the loops over several cases depend on.
        for (const char* t : {"product", "prdprice", "invprod", "cpayment", "credit", "adjust",
                              "weekend", "creditor", "customer", "autosusp"})
            Table(t);
        // Postings are checked on these accounts. A test that sets up genled again with fewer
        // accounts can ask September only for those it kept.
        Table("genled", {Rec(325, {{2, "2140"}}), Rec(325, {{2, "4000"}}),
                         Rec(325, {{2, "4010"}}), Rec(325, {{2, "6510"}}),
                         Rec(325, {{2, "3120"}})});
        // The third number, at byte offset 8, is the last adjustment number given out. Starting at
        // 41 makes the first new adjustment 42, and after two charges the file holds 43.
        Put("number.dat", fixture::Int32(0) + fixture::Int32(0) + fixture::Int32(41));
        pellmar::RegisterCreditForms(s());
    }
    // The script has to be registered before Show, because the modal call returns only when the
    // screen is closed. Answers are queued inside the script, each before the click that brings up
    // its message.
    template <class Play>
    void Run(Play play) {
        d.onModal<AutoSuspend>("AutoSuspend", [&](AutoSuspend& f) {
            play(f);
            // Command3 closes the screen. It is skipped when the script has closed the screen
            // already, since there is nothing left to click.
            if (f.Loaded()) d.click(f.Command3);
        });
        AutoSuspend f(s());
        f.Show(vbModal);
        // An answer left in the queue means an expected message never came up. Tests rely on this
        // to prove that a message was shown, not just that it was allowed.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Reads the table from the disk after the screen has closed, so the tests see what was really
    // written and not what the screen still holds in memory.
    std::vector<std::string> Records(const std::string& table) const {
        return fixture::DbfRecords(dir() + table + ".dbf");
    }
    // Each kind of entry starts with the four-character code, so this works for Get List, warning
    // and suspension entries alike.
    static V Codes(const ListBox& list) {
        V out;
        for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i).substr(0, 4));
        return out;
    }
    static V Entries(const ListBox& list) {
        V out;
        for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
        return out;
    }
    // Finds the account by its code at column 2 and reads the 12 columns from 62. The -1 for an
    // account not in the table keeps it apart from an account with nothing posted, which gives 0.
    double September(const std::string& account) const {
        for (const auto& r : Records("genled"))
            if (r.substr(1, 4) == account) return shared::NumVal(r.substr(61, 12));
        return -1;
    }
    // The suspended customers' list: "Auto Suspended Customers" with every flag filter ticked.
    void SuspendedList(AutoSuspend& f) {
        // Changing the mode leaves the filter boxes as they are. Charge depends on that: it
        // unticks Check1[0] first and still gets only the customers without a fee.
        d.click(f.Option1[0]);
        d.click(f.Command12);
    }
};

TEST_F(AutoSusp, GetListModesAndFiltersInOrder) {
    Table("customer", {Customer("0001", "A. ONE", "10.00"), Customer("0002", "B. TWO", "10.00"),
                       Customer("0003", "C. THREE", "10.00")});
    // Each record stands for one case: 0000 is a freed record with a date inside the range, 0002
    // has no reject date, and 0004 has no customer record.
    Table("autosusp", {Susp("0000", "20240910", ""), Susp("0001", "20240910", ""),
                       Susp("0002", "", "20240905", "1"),
                       Susp("0003", "20240912", "20240911", " ", "1"),
                       Susp("0004", "20240911", "20240912", "1", "1")});
    Run([&](AutoSuspend& f) {
        EXPECT_EQ(f.Caption(), "Auto  Suspend  Operations");
        EXPECT_TRUE(f.Option1[1].Value());
        EXPECT_TRUE(f.Command9.Enabled());  // made available when the screen loads
        // A "to" box never entered is empty: nothing is listed. (The "from" box has the focus
        // when the screen opens, and leaving a date box empty makes it today.)
        d.type(f.Text1[0], "10-09-2024");
        d.click(f.Command12);
        EXPECT_EQ(f.List1.ListCount(), 0);
        d.type(f.Text1[3], "12-09-2024");
        d.click(f.Command12);
        // Both ends of the range count, as 0001 is on the 10th and 0003 on the 12th. The freed
        // 0000 and 0002, without a reject date, are left out; 0004 is listed with a blank name.
        EXPECT_EQ(Entries(f.List1),
                  (V{Listed("0001", "A. ONE", "10-09-2024"), Listed("0003", "C. THREE", "12-09-2024"),
                     Listed("0004", "", "11-09-2024")}));

        d.type(f.Text1[0], "11-09-2024");
        d.type(f.Text1[3], "12-09-2024");
        d.click(f.Option1[0]);
        struct Case {
            const char* what;
            std::function<void()> set;
            V codes;
        };
        // The cases build on each other: each set() changes only some boxes and inherits the rest
        // from the case before. Moving or removing one changes what the later ones test. In the
        // first, 0002 is listed although it was suspended on the 5th, before the "from" date,
        // because the dates do not filter this mode until Check1[1] is ticked.
        const Case cases[] = {
            {"every flag", [] {}, {"0002", "0003", "0004"}},
            {"no fee only", [&] { d.check(f.Check1[0], vbUnchecked); }, {"0003"}},
            {"fee only", [&] { d.check(f.Check1[0]), d.check(f.Check1[10], vbUnchecked); },
             {"0002", "0004"}},
            {"fee, merge file", [&] { d.check(f.Check1[12], vbUnchecked); }, {"0004"}},
            {"any, suspended between the dates",
             [&] {
                 // Ticking boxes 10 and 12 again lets customers through whatever their flags, so
                 // the dates alone decide: 0003 on the 11th and 0004 on the 12th stay, 0002 on the
                 // 5th drops out.
                 for (int i : {10, 12}) d.check(f.Check1[i]);
                 d.check(f.Check1[1]);
             },
             {"0003", "0004"}},
            {"with a warning date", [&] { d.check(f.Check1[2]); }, {"0003", "0004"}},
            {"warned on the from date", [&] { d.check(f.Check1[9]); }, {"0004"}},
        };
        for (const Case& c : cases) {
            c.set();
            d.click(f.Command12);
            EXPECT_EQ(Codes(f.List1), c.codes) << c.what;
        }
    });
}

// A fixture for the runs: who is over the limit, who is passed over, and why.
class SuspendRuns : public AutoSusp {
  protected:
    // Each customer's name gives its case. 0001 owes 150 against a limit of 100 and is taken; 0003
    // owes exactly its limit and is not; a limit of 0 means no limit, so 0002 is passed over with
    // 500 owing. 0004 has "8" at column 274 and is passed over as well, while 0007 with "6" there
    // is taken.
    void SetUp() override {
        AutoSusp::SetUp();
        Table("customer",
              {Customer("0001", "OVER", "150.00"), Customer("0002", "NO LIMIT", "500.00"),
               Customer("0003", "AT LIMIT", "100.00"),
               Customer("0004", "CONTRACT", "500.00", {{274, "8"}}),
               Customer("0005", "NO CREDITOR", "500.00"), Customer("0006", "REFUSED", "500.00"),
               Customer("0007", "PERIOD SIX", "500.00", {{274, "6"}}),
               Customer("0008", "ROUND TWO", "500.00", {{31, " 2"}})});
        Table("creditor", {Creditor("0001", "100"), Creditor("0002", "0"), Creditor("0003", "100"),
                           Creditor("0004", "100"), Creditor("0006", "100"),
                           Creditor("0007", "100", "2"), Creditor("0008", "100"),
                           Creditor("0009", "100")});  // no customer
        // 0006 already has a warning and both flags set. It shows that a suspension run updates an
        // existing record and keeps its other fields, and that a warning run passes it over.
        Table("autosusp", {Susp("0006", "20240910", "", "1", "1")});
    }
};

TEST_F(SuspendRuns, SuspensionByTheCreditLimitSetsTheDateAndTheFlag) {
    Run([&](AutoSuspend& f) {
        d.type(f.Text1[0], "13-09-2024");
        d.answer(vbYes, "This  will SUSPEND customers whose balance(s) satisfy the criteria "
                        "selected.");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command9);
        const std::string run = "13-09-2024";
        // The entries follow the order of the customers. 0006 shows its earlier reject date beside
        // the new suspend date; the others have a blank there.
        EXPECT_EQ(Entries(f.List1),
                  (V{Suspended("0001", "OVER", "", run), Suspended("0006", "REFUSED", "10-09-2024", run),
                     Suspended("0007", "PERIOD SIX", "", run),
                     Suspended("0008", "ROUND TWO", "", run)}));
        // The list preset for the suspended customers.
        EXPECT_TRUE(f.Option1[0].Value());
        // With the fee box unticked, a following Get List shows only suspended customers who have
        // not been charged, which is the list the administration fee works from.
        EXPECT_EQ(f.Check1[1].Value(), vbChecked);
        EXPECT_EQ(f.Check1[0].Value(), vbUnchecked);
        EXPECT_EQ(f.Check1[2].Value(), vbUnchecked);
        // Round 1 only.
        d.type(f.Text1[2], "1");
        d.answer(vbYes, "");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command9);
        // 0008 is on round 2 and drops out. The other three are listed although the first run
        // suspended them already: a suspension run takes such customers again, where a warning run
        // does not.
        EXPECT_EQ(Codes(f.List1), (V{"0001", "0006", "0007"}));
    });
    // 0006 keeps its place, its reject date and its flags; the new customers are appended in the
    // order they were met. There are still four records after two runs, so the second run reused
    // the ones it found.
    EXPECT_EQ(Records("autosusp"),
              (V{Susp("0006", "20240910", "20240913", "1", "1"), Susp("0001", "", "20240913"),
                 Susp("0007", "", "20240913"), Susp("0008", "", "20240913")}));
    for (const auto& c : Records("customer")) {
        const std::string code = c.substr(1, 4);
        const bool suspended = code == "0001" || code == "0006" || code == "0007" || code == "0008";
        // The run also sets the flag at column 352 of the customer record, and only for the
        // customers it took. Both tables have to agree, because the purge looks at this flag too.
        EXPECT_EQ(c.substr(351, 1), suspended ? "1" : " ") << code;
    }
    EXPECT_FALSE(xb::journalIn(dir()));  // the save stood
}

TEST_F(SuspendRuns, WarningSkipsARejectDateAndChecksComeFirst) {
    Run([&](AutoSuspend& f) {
        // The checks: no criterion (leaving the date box made it today), and a No.
        d.check(f.Check1[3], vbUnchecked);
        EXPECT_EQ(f.Text1[0].Text(), "13-09-2024");
        d.answer(vbYes, "This  will set a flag (date) for customers whose balance(s) satisfy the "
                        "criteria selected.");
        d.answer(vbOK, "No criterion for Warning  has been set!!");
        // The question comes before the check for a criterion, so the Yes has to be queued first
        // and the message after it.
        d.click(f.Command8);
        d.check(f.Check1[3]);
        d.answer(vbNo, "");
        d.click(f.Command8);
        // Neither the run without a criterion nor the one answered No wrote anything: the single
        // record is 0006 from the fixture.
        EXPECT_EQ(Records("autosusp").size(), 1u);

        d.answer(vbYes, "");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command8);
        // 0006 is over its limit too, but its reject date of the 10th keeps it out. A warning date
        // is never overwritten by a later warning run.
        EXPECT_EQ(Entries(f.List1),
                  (V{Warned("0001", "OVER", "13-09-2024"), Warned("0007", "PERIOD SIX", "13-09-2024"),
                     Warned("0008", "ROUND TWO", "13-09-2024")}));
        EXPECT_TRUE(f.Option1[1].Value());
        EXPECT_EQ(f.Check1[8].Value(), vbChecked);
        // Warned customers are not warned again.
        d.answer(vbYes, "");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command8);
        // The first run gave all three a reject date, so no customer is left to warn, and the list
        // is emptied instead of keeping the earlier entries.
        EXPECT_EQ(f.List1.ListCount(), 0);
    });
    EXPECT_EQ(Records("autosusp"),
              (V{Susp("0006", "20240910", "", "1", "1"), Susp("0001", "20240913", ""),
                 Susp("0007", "20240913", ""), Susp("0008", "20240913", "")}));
    // A warning writes only to autosusp. The customer's own suspended flag stays blank until a
    // suspension run sets it.
    for (const auto& c : Records("customer")) EXPECT_EQ(c.substr(351, 1), " ");
}

TEST_F(SuspendRuns, OnlyWithAWarningDate) {
    Run([&](AutoSuspend& f) {
        d.type(f.Text1[0], "13-09-2024");
        // Check1[7] narrows the credit-limit criterion instead of replacing it: 0001, 0007 and
        // 0008 are over their limits but have no reject date, so only 0006 remains.
        d.check(f.Check1[7]);
        d.answer(vbYes, "");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command9);
        EXPECT_EQ(Codes(f.List1), (V{"0006"}));
    });
}

// The time criteria over a week from Monday 11 March 2019, each customer owing 50.00 from an
// adjustment on the day given.
class TimeCriteria : public AutoSusp {
  protected:
    // The cut-off is the end of the last finished invoice period less the weeks allowed, and a
    // debt of the cut-off day itself counts. For weekly customers, 10 March less 14 days is 24
    // February: 0011 is in and 0012, a day later, is out. For monthly ones, 28 February less 7
    // days is the 21st: 0013 is in and 0014 is out.
    void SetUp() override {
        AutoSusp::SetUp();
        core().WeekRec = shared::WeekRecord::FromText("22019031120190317");
        struct Cust {
            const char* code;
            const char* period;
            const char* terms;
            const char* grace;
            const char* owedOn;
        };
        const Cust custs[] = {
            {"0011", "1", "2", " ", "20190224"},  // weekly, terms 14 days: owed on the cut-off
            {"0012", "1", "2", " ", "20190225"},  // a day after it
            {"0013", "3", " ", "1", "20190221"},  // monthly, 7 days before 28 February
            {"0014", "4", " ", "1", "20190222"},  // after it
            {"0015", "6", "2", "1", "20190101"},  // no cut-off for period 6
            {"0016", "1", "2", " ", "20190220"},  // paid since
            {"0017", "1", "0", " ", "20190101"},  // no terms
            {"0018", "2", "1", "1", "20190224"},  // fortnightly: 2019-03-03 less 7 and 14 days
        };
        std::vector<std::string> customers, creditors, adjusts;
        for (const Cust& c : custs) {
            customers.push_back(Customer(c.code, "", "50.00", {{274, c.period}}));
            // A limit of 0 keeps the credit limit out of play, so only the age of the debt can
            // select a customer.
            creditors.push_back(Creditor(c.code, "0", c.terms, c.grace));
            adjusts.push_back(
                Rec(56, {{2, c.code}, {6, c.owedOn}, {14, "   50.00"}, {22, "OWED"}, {41, "I"}}));
        }
        Table("customer", customers);
        Table("creditor", creditors);
        Table("adjust", adjusts);
        // The 50.00 paid on 1 March covers 0016's debt of 20 February. Without this payment the
        // debt would be older than the cut-off of 24 February and 0016 would be listed under the
        // terms.
        Table("cpayment", {Rec(36, {{2, "0016"}, {6, "20190301"}, {14, "   50.00"}})});
    }
};

TEST_F(TimeCriteria, CutOffsByInvoicePeriod) {
    struct Case {
        const char* what;
        int box;
        V codes;
    };
    // 0018 shows how the weeks add up. From 3 March, 7 days of terms or 7 of grace give 24
    // February, the day of its debt, so it is in the first two lists; both together give 17
    // February and it is out. 0013 has a grace but no terms and stays in the third list, while
    // 0011 with terms but no grace does not.
    const Case cases[] = {
        {"after the terms", 4, {"0011", "0018"}},
        {"after the grace", 5, {"0013", "0018"}},
        {"after grace and terms", 6, {"0013"}},
    };
    Run([&](AutoSuspend& f) {
        d.type(f.Text1[0], "13-03-2019");
        d.check(f.Check1[3], vbUnchecked);
        for (const Case& c : cases) {
            // Exactly one time criterion is ticked for each case. The runs share one screen and
            // one set of tables, so 0018 is suspended in the first case and taken again in the
            // second.
            for (int i : {4, 5, 6}) d.check(f.Check1[i], i == c.box ? vbChecked : vbUnchecked);
            d.answer(vbYes, "");
            d.answer(vbOK, "Operation Complete!");
            d.click(f.Command9);
            EXPECT_EQ(Codes(f.List1), c.codes) << c.what;
        }
    });
}

// Works on opened table slots without the screen, since AmtSince reads the customer, the day and
// the week from the session.
class Reductions : public fixture::Slots {};

TEST_F(Reductions, AmtSinceCountsCreditsCreditAdjustmentsAndPaymentsOfTheDaysAccounts) {
    core().WeekRec.WeekDay1 = "2";
    Open("product", 2, "CODE", 10, {Product("0001", "0100", "1.00")});
    Open("prdprice", 3, "CODE", 11, {Price("0001", "20240101", "10.00", "1.00", {"2.00"})});
    const auto credit = [](const char* cust, const char* day) {
        return Rec(44, {{2, cust},
                        {6, day},
                        {14, "0001"},
                        {18, "  2"},
                        {25, "1"},
                        {26, "1"},
                        {27, "20240805"},
                        {35, "1"}});
    };
    // The records of 0102 here and in the tables below fall in the same days. They would show up
    // in the sum if the customer were not checked.
    Open("credit", 8, "CUST", 18,
         {credit("0101", "20240810"), credit("0101", "20240811"), credit("0102", "20240812")});
    const auto adj = [](const char* cust, const char* day, const char* total) {
        return Rec(56, {{2, cust}, {6, day}, {14, total}, {22, "WHY"}, {41, "I"}});
    };
    // Only the -20.00 is a reduction after 9 August. The 5.00 is a debit, and the -99.00 is dated
    // before the day.
    Open("adjust", 9, "CUST", 19,
         {adj("0101", "20240810", "  -20.00"), adj("0101", "20240812", "    5.00"),
          adj("0101", "20240801", "  -99.00"), adj("0102", "20240812", "  -30.00")});
    Open("cpayment", 6, "CUST", 16,
         {Rec(36, {{2, "0101"}, {6, "20240811"}, {14, "   12.50"}, {23, "      5"}}),
          Rec(36, {{2, "0101"}, {6, "20240810"}, {14, "    7.50"}, {23, "      6"}}),
          Rec(36, {{2, "0102"}, {6, "20240811"}, {14, "   40.00"}, {23, "      7"}})});
    // The 12.50 paid 2.50 of the week to 11 August and 10.00 of the week to 18 August, which
    // begins after either day: that part paid no debt of the day.
    const auto part = [](const char* week, const char* num, const char* amount) {
        return Rec(28, {{2, "0101"}, {6, week}, {14, num}, {21, amount}});
    };
    // Parts are matched to payments by number. Payment 6 has no part here and counts in full, and
    // the 40.00 under number 7 takes nothing off because 0101 has no payment of that number.
    Open("payinv", 11, "DATE", 21,
         {part("20240811", "      5", "    2.50"), part("20240818", "      5", "   10.00"),
          part("20240818", "      7", "   40.00")});
    s().CustRec = Rec(444, {{2, "0101"}});
    s().PeriodTo = "20240809";
    // Two credits of 2 at 2.00 with 10 % tax (8.80), 20.00 of the credit adjustment, 10.00 paid.
    EXPECT_NEAR(pellmar::AmtSince(s()), 38.80, 1e-9);
    // From the 11th: one credit (4.40) and one payment; the later debit is not counted.
    s().PeriodTo = "20240810";
    // The day itself is not counted: with PeriodTo on the 10th, the credit, the -20.00 and the
    // 7.50 of that day all drop out. What is left is 2 x 2.00 plus 10 % = 4.40 and the 2.50 part
    // of the payment of the 11th.
    EXPECT_NEAR(pellmar::AmtSince(s()), 6.90, 1e-9);
}

TEST(SuspendReportRow, FieldsOfTheThreeRecords) {
    const std::string cust = Customer("0001", "A. ONE", "150.00");
    const std::string row =
        pellmar::SuspendReportRow("0001", cust, Susp("0001", "20240910", "20240913", "1", " "),
                                  Creditor("0001", "100", "2"));
    // Terms of "2" are printed as 2 x 7 = 14 days. The fee flag becomes a Y, and the unset
    // merge-file flag leaves its five columns blank, so the row keeps its width of 93.
    EXPECT_EQ(row, " 0001 " + Name("A. ONE") + " 10-09-2024 13-09-2024 14 days   100.00     150.00 " +
                       "  Y   " + std::string(5, ' '));
    EXPECT_EQ(row.size(), 93u);
    // Blank terms print as 0 days and a limit of "0" as 0.00 when there is a creditor record. The
    // wholly blank record below leaves the same columns empty.
    EXPECT_EQ(pellmar::SuspendReportRow("0001", cust, Susp("0001", "20240910", ""),
                                        Creditor("0001", "0"))
                  .substr(54, 16),
              " 0 days     0.00");
    // No records at all: blank fields.
    EXPECT_EQ(pellmar::SuspendReportRow("0009", std::string(444, ' '), std::string(24, ' '),
                                        std::string(460, ' ')),
              " 0009" + std::string(88, ' '));
}

// Two customers already suspended and not yet charged, on rounds 1 and 2, with one freed
// adjustment record. One fee run therefore covers both ways of storing an adjustment and writes
// two summary records.
class AdminFee : public AutoSusp {
  protected:
    void SetUp() override {
        AutoSusp::SetUp();
        s().cfg.Config1.SetSummaryOn("1");
        Table("summary");
        Table("customer",
              {Customer("0001", "A. ONE", "150.00", {{352, "1"}}),
               Customer("0002", "B. TWO", "200.00", {{31, " 2"}, {352, "1"}})});
        Table("autosusp", {Susp("0001", "", "20240913"), Susp("0002", "20240901", "20240913")});
        Table("adjust", {Rec(56, {{2, "0000"}, {6, "00000000"}, {22, "OLD"}})});
    }
    // The fee date typed is the 15th while Today is the 13th, so the dates in the tables show that
    // the date box is used. A failed ASSERT inside the script leaves only the lambda; Run still
    // closes the screen afterwards.
    void Charge(const std::string& question) {
        Run([&](AutoSuspend& f) {
            d.type(f.Text1[0], "15-09-2024");
            d.check(f.Check1[0], vbUnchecked);
            SuspendedList(f);
            ASSERT_EQ(f.List1.ListCount(), 2);
            d.answer(vbYes, question);
            d.answer(vbOK, "Admin fee applied");
            d.click(f.Command7);
            // Get List again: the charged customers have the fee now.
            EXPECT_EQ(f.List1.ListCount(), 0);
        });
    }
};

TEST_F(AdminFee, BlankFeeIsTenOverAFreedRecordThenAppended) {
    Charge("Apply $10ex GST Admin fee for  15-09-2024?  (For Customers in List.)");
    const auto adj = Records("adjust");
    ASSERT_EQ(adj.size(), 2u);
    // The fee of 10.00 plus 10 % tax makes 11.00, and the tax of 1.00 stands in the last columns.
    // The first charge takes over the freed record and the second is appended, so the table grows
    // from one record to two.
    EXPECT_EQ(adj[0], " 000120240915   11.00Administration fee I     42    1.00");
    EXPECT_EQ(adj[1], " 000220240915   11.00Administration fee I     43    1.00");
    EXPECT_EQ(Get("number.dat").substr(8, 4), fixture::Int32(43));
    const auto cust = Records("customer");
    EXPECT_EQ(cust[0].substr(362, 10), "    161.00");
    EXPECT_EQ(cust[1].substr(362, 10), "    211.00");
    // The ledger gets the sum for both customers: 2 x 11.00 on 2140 and on 4010, and the tax of 2
    // x 1.00 on 6510 and 3120.
    EXPECT_DOUBLE_EQ(September("2140"), 22.00);
    // The fee is income of 4010; 4000 is the heading of the income accounts.
    EXPECT_DOUBLE_EQ(September("4010"), 22.00);
    EXPECT_DOUBLE_EQ(September("4000"), 0);
    EXPECT_DOUBLE_EQ(September("6510"), 2.00);
    EXPECT_DOUBLE_EQ(September("3120"), 2.00);
    // Only the fee flag changes. It is what keeps a customer out of the next list of those still
    // to be charged.
    EXPECT_EQ(Records("autosusp"),
              (V{Susp("0001", "", "20240913", "1"), Susp("0002", "20240901", "20240913", "1")}));
    // The summary has one record for each day and round, so two customers on two rounds give two
    // records.
    const auto sum = Records("summary");
    ASSERT_EQ(sum.size(), 2u);
    EXPECT_EQ(sum[0].substr(1, 10), "20240915 1");
    EXPECT_EQ(sum[1].substr(1, 10), "20240915 2");
    EXPECT_FALSE(xb::journalIn(dir()));  // the save stood
}

// The fee charged on another PC, for this run's day or another, while the same list was shown
// here, or while this run waited at its update lock: this PC names the customers as charged for
// their present suspension, charges nobody and lists again (nobody left without the fee); the
// books hold the one charge.
TEST_F(AdminFee, AFeeChargedOnAnotherPcMeanwhileIsNotChargedAgain) {
    // The day is the other PC's fee date in the form the table uses. The adjustments must carry
    // that date and not this run's 15th, because the other PC's charge is the one that stands.
    const struct {
        std::string otherDate, day;
        bool held;  // charged while this run waits at its lock
    } cases[] = {
        {"15-09-2024", "20240915", false},
        {"14-09-2024", "20240914", false},
        {"16-09-2024", "20240916", true},
    };
    const auto question = [](const std::string& date) {
        return "Apply $10ex GST Admin fee for  " + date + "?  (For Customers in List.)";
    };
    // The tables and the number file are set up again for each case, because the one before has
    // charged the fee, moved the number on to 43 and posted to the ledger.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherDate);
        Table("summary");
        Table("customer", {Customer("0001", "A. ONE", "150.00", {{352, "1"}}),
                           Customer("0002", "B. TWO", "200.00", {{31, " 2"}, {352, "1"}})});
        Table("autosusp", {Susp("0001", "", "20240913"), Susp("0002", "20240901", "20240913")});
        Table("adjust", {Rec(56, {{2, "0000"}, {6, "00000000"}, {22, "OLD"}})});
        Put("number.dat", fixture::Int32(0) + fixture::Int32(0) + fixture::Int32(41));
        Table("genled", {Rec(325, {{2, "2140"}}), Rec(325, {{2, "6510"}})});
        // Opens a second AutoSuspend over the same folder and takes it through a complete fee run,
        // with its own driver and answers. It closes its screen itself, as Run does that only for
        // this PC.
        const auto feeOnOtherPc = [&] {
            fixture::OnOtherPc<AutoSuspend>(clock_, s(), "AutoSuspend",
                                            [&](AutoSuspend& g, forms::Driver& d2) {
                                                d2.type(g.Text1[0], c.otherDate);
                                                d2.check(g.Check1[0], vbUnchecked);
                                                d2.click(g.Option1[0]);
                                                d2.click(g.Command12);
                                                d2.answer(vbYes, question(c.otherDate));
                                                d2.answer(vbOK, "Admin fee applied");
                                                d2.click(g.Command7);
                                                d2.click(g.Command3);
                                            });
        };
        Run([&](AutoSuspend& f) {
            d.type(f.Text1[0], "15-09-2024");
            d.check(f.Check1[0], vbUnchecked);
            SuspendedList(f);
            ASSERT_EQ(f.List1.ListCount(), 2);
            // Holds the update lock of the folder from here on. In the held case this PC's run
            // starts while it is taken and has to wait.
            shared::UpdateLock other(dir());
            if (c.held)
                d.atDoEvents(1, [&] {
                    // The lock must be given up before the other PC charges, since that run needs
                    // it as well. All this happens at the first DoEvents of the waiting run, after
                    // its list was shown and its question answered but before it holds the lock.
                    other.Release();
                    feeOnOtherPc();
                });
            else {
                other.Release();
                // Here the other PC finishes before the click, so the list on this screen is out
                // of date. The run must look at the fee flags again instead of trusting the list.
                feeOnOtherPc();
            }
            d.answer(vbYes, question("15-09-2024"));
            d.answer(vbOK,
                     "Customers already charged the admin fee for their present suspension, left "
                     "out: 0001 0002");
            d.click(f.Command7);
            // The run lists again even though it charged nobody. Both customers have the fee flag
            // now and the fee box is unticked, so the list ends up empty.
            EXPECT_EQ(f.List1.ListCount(), 0);
            // Busy has to be back at 0 on this way out too, where nothing is charged.
            EXPECT_EQ(s().Busy, 0);
        });
        const auto adj = Records("adjust");
        ASSERT_EQ(adj.size(), 2u);
        EXPECT_EQ(adj[0], " 0001" + c.day + "   11.00Administration fee I     42    1.00");
        EXPECT_EQ(adj[1], " 0002" + c.day + "   11.00Administration fee I     43    1.00");
        const auto cust = Records("customer");
        // One fee gives 150.00 + 11.00 = 161.00. A second charge would show as 172.00 here and as
        // 44.00 on 2140.
        EXPECT_EQ(cust[0].substr(362, 10), "    161.00");
        EXPECT_EQ(cust[1].substr(362, 10), "    211.00");
        EXPECT_DOUBLE_EQ(September("2140"), 22.00);
        EXPECT_DOUBLE_EQ(September("6510"), 2.00);
        EXPECT_EQ(Records("summary").size(), 2u);
        EXPECT_FALSE(xb::journalIn(dir()));
    }
}

// The fee run again on the day of the first, with the first run's fee date or another, here and
// then on another PC, each after a suspension run that lists the customers charged already: they
// are named and left out, and only 0003, newly over its limit, is charged. The books hold one fee
// of each customer.
TEST_F(AdminFee, AFeeRunAgainWhateverItsDateChargesOnlyWhoHasNoFeeForTheSuspension) {
    for (const std::string date : {"15-09-2024", "16-09-2024"}) {
        SCOPED_TRACE(date);
        Table("summary");
        Table("adjust", {Rec(56, {{2, "0000"}, {6, "00000000"}, {22, "OLD"}})});
        Table("genled", {Rec(325, {{2, "2140"}}), Rec(325, {{2, "6510"}})});
        Put("number.dat", fixture::Int32(0) + fixture::Int32(0) + fixture::Int32(41));
        Table("autosusp", {Susp("0001", "", "20240913"), Susp("0002", "20240901", "20240913")});
        // 0003 is over its limit of 100 but not suspended yet, so the first fee run, which expects
        // exactly two customers in the list, does not see it.
        Table("customer", {Customer("0001", "A. ONE", "150.00", {{352, "1"}}),
                           Customer("0002", "B. TWO", "200.00", {{31, " 2"}, {352, "1"}}),
                           Customer("0003", "C. THREE", "150.00")});
        Table("creditor",
              {Creditor("0001", "100"), Creditor("0002", "100"), Creditor("0003", "100")});
        Charge("Apply $10ex GST Admin fee for  15-09-2024?  (For Customers in List.)");
        const std::string question =
            "Apply $10ex GST Admin fee for  " + date + "?  (For Customers in List.)";
        const std::string leftOut =
            "Customers already charged the admin fee for their present suspension, left out:";
        // The suspension run fills the list without regard to the fee flag, so customers already
        // charged are in it. That puts the fee run in the position of having to leave them out
        // itself.
        const auto again = [&](AutoSuspend& f, forms::Driver& dr, const std::string& told) {
            dr.type(f.Text1[0], date);
            dr.answer(vbYes, "");
            dr.answer(vbOK, "Operation Complete!");
            dr.click(f.Command9);
            ASSERT_EQ(Codes(f.List1), (V{"0001", "0002", "0003"}));
            dr.answer(vbYes, question);
            dr.answer(vbOK, told);
            dr.click(f.Command7);
        };
        // Someone is charged and others are left out, so both texts come in one message on two
        // lines.
        Run([&](AutoSuspend& f) { again(f, d, "Admin fee applied\r\n" + leftOut + " 0001 0002"); });
        fixture::OnOtherPc<AutoSuspend>(clock_, s(), "AutoSuspend",
                                        [&](AutoSuspend& g, forms::Driver& d2) {
                                            // By now 0003 has its fee from the run above. All
                                            // three are left out, and the message does not say
                                            // that a fee was applied.
                                            again(g, d2, leftOut + " 0001 0002 0003");
                                            d2.click(g.Command3);
                                        });
        const auto adj = Records("adjust");
        ASSERT_EQ(adj.size(), 3u);
        // The third adjustment carries the date of the second run and the next number, 44. The
        // third run added none, which the count of three above confirms.
        EXPECT_EQ(adj[2],
                  " 0003" + shared::DmyToYmd(date) + "   11.00Administration fee I     44    1.00");
        const auto cust = Records("customer");
        EXPECT_EQ(cust[0].substr(362, 10), "    161.00");
        EXPECT_EQ(cust[1].substr(362, 10), "    211.00");
        EXPECT_EQ(cust[2].substr(362, 10), "    161.00");
        EXPECT_DOUBLE_EQ(September("2140"), 33.00);
        EXPECT_DOUBLE_EQ(September("6510"), 3.00);
        EXPECT_FALSE(xb::journalIn(dir()));
    }
}

TEST_F(AdminFee, FifteenFromTheConfiguration) {
    s().cfg.Config3.SetSuspendAdminFee("15");
    Charge("Apply $15ex GST Admin fee for  15-09-2024?  (For Customers in List.)");
    // 15.00 plus 10 % is 16.50, with 1.50 of tax in the last columns.
    EXPECT_EQ(Records("adjust")[0], " 000120240915   16.50Administration fee I     42    1.50");
}

TEST_F(AdminFee, OnlyTheLastCheckThatAppliesIsShown) {
    Run([&](AutoSuspend& f) {
        // The screen as it opens: rejected-sales mode and "Admin fee applied" ticked.
        d.answer(vbYes, "");
        // The mode is wrong, the fee box is ticked and the list is empty, yet one message is
        // queued. A second one would find no answer.
        d.answer(vbOK, "Not yet suspended!");
        d.click(f.Command7);
        // After a suspension run's preset: suspended mode, fee box unticked, an empty list.
        d.click(f.Option1[0]);
        d.check(f.Check1[0], vbUnchecked);
        d.answer(vbYes, "");
        d.answer(vbOK, "No customers!");
        d.click(f.Command7);
        // After a No, none of the checks runs and no message follows.
        d.answer(vbNo, "");
        d.click(f.Command7);
    });
    EXPECT_EQ(Records("adjust").size(), 1u);
}

// 0001 is suspended by the run itself. The other four are there for the purge: 0002 has only a
// warning, 0003 was suspended the day before, 0004 has a later date but no flag in its customer
// record, and 0005 was suspended on the purge day itself.
TEST_F(SuspendRuns, APurgeAfterASuspensionRunKeepsItsRecords) {
    Table("customer", {Customer("0001", "OVER", "150.00"), Customer("0002", "FLAGGED", "10.00",
                                                                    {{352, "1"}}),
                       Customer("0003", "FLAGGED", "10.00", {{352, "1"}}),
                       Customer("0004", "UNFLAGGED", "10.00"),
                       Customer("0005", "FLAGGED", "10.00", {{352, "1"}})});
    // Only 0001 has a creditor record, so the suspension run cannot touch the others and their
    // records reach the purge unchanged.
    Table("creditor", {Creditor("0001", "100")});
    Table("autosusp", {Susp("0002", "20240901", ""), Susp("0003", "", "20240912"),
                       Susp("0004", "", "20240920"), Susp("0005", "", "20240913")});
    Run([&](AutoSuspend& f) {
        d.type(f.Text1[0], "13-09-2024");
        // The run's preset filters the list by suspend date between the two boxes. With the "to"
        // box left empty, the Get List after the purge would show nothing.
        d.type(f.Text1[3], "13-09-2024");
        d.answer(vbYes, "");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command9);
        d.answer(vbYes, "Delete entries in Auto Suspend file which were suspended before "
                        "13-09-2024?");
        d.answer(vbOK, "Operation complete!");
        d.click(f.Command6);
        // Get List after the purge: the suspended customers left.
        EXPECT_EQ(Codes(f.List1), (V{"0001", "0005"}));
    });
    // Freeing a record writes 0000 over the code and leaves the rest. "Before" excludes the day
    // itself, so 0005 and 0001 stay; 0004 goes despite its date of the 20th because its customer
    // is not flagged as suspended.
    EXPECT_EQ(Records("autosusp"),
              (V{Susp("0000", "20240901", ""), Susp("0000", "", "20240912"),
                 Susp("0000", "", "20240920"), Susp("0005", "", "20240913"),
                 Susp("0001", "", "20240913")}));
    // The purge changed no customer.
    EXPECT_EQ(Records("customer")[3].substr(351, 1), " ");
}

TEST_F(AutoSusp, MergeFileReportAndTheKeptPath) {
    Table("customer", {Customer("0001", "A. ONE", "150.00"), Customer("0002", "B. TWO", "20.00")});
    // 0002 has no creditor record, which is why its terms and limit are blank in the report below.
    Table("creditor", {Creditor("0001", "100", "2")});
    Table("autosusp", {Susp("0001", "20240910", ""), Susp("0002", "20240911", "", "1", " ")});
    const std::string path = dir() + "letter.txt";
    const std::string head = "Name\tAddress1\tAddress2\tAddress3\tBalance\t\r\n";
    Run([&](AutoSuspend& f) {
        EXPECT_EQ(f.Text1[1].Text(), "");
        d.type(f.Text1[1], path);
        // An empty list: the header alone (no question: the import flag box is unticked).
        d.check(f.Check1[11], vbUnchecked);
        d.answer(vbOK, "File created ok.");
        d.click(f.Command5);
        EXPECT_EQ(Get("letter.txt"), head);
        d.type(f.Text1[0], "10-09-2024");
        d.type(f.Text1[3], "11-09-2024");
        d.click(f.Command12);
        // Ticking the box lets customers already in a merge file into the list, and that is what
        // brings up the question from here on.
        d.check(f.Check1[11]);
        // Enter at the question answers its default, No, as No does: no file, no flag set.
        const V flags = Records("autosusp");
        d.answerEnter("List may include customers with Import file flag already set! Proceed?");
        d.click(f.Command5);
        EXPECT_EQ(d.messages().back().answer, vbNo);
        EXPECT_EQ(Get("letter.txt"), head);
        EXPECT_EQ(Records("autosusp"), flags);
        d.answer(vbNo, "List may include customers with Import file flag already set! Proceed?");
        d.click(f.Command5);
        d.answer(vbYes, "");
        d.answer(vbOK, "File created ok.");
        d.click(f.Command5);
        d.click(f.Command1);
        // The folder does not exist, so the file cannot be created. The question still comes first
        // and needs its Yes.
        d.type(f.Text1[1], dir() + "nofolder/x.txt");
        d.answer(vbYes, "");
        d.answer(vbOK, "Specify a valid path and filename!");
        d.click(f.Command5);
        // The good path has to be back in the box before the screen closes, because the last text
        // in it is what gets kept.
        d.type(f.Text1[1], path);
    });
    const std::string line1 = "A. ONE                   \tPO BOX 0001              \tTOWN       "
                              "              \t3000                     \t    150.00\t\r\n";
    const std::string line2 = "B. TWO                   \tPO BOX 0002              \tTOWN       "
                              "              \t3000                     \t     20.00\t\r\n";
    // The header stands once, so each creation replaces the file instead of adding to it. Each
    // field is padded to its full width and followed by a tab, the last one too.
    EXPECT_EQ(Get("letter.txt"), head + line1 + line2);
    // Writing the file sets the merge-file flag of each customer listed and leaves the fee flag
    // alone, as 0002 shows.
    EXPECT_EQ(Records("autosusp"),
              (V{Susp("0001", "20240910", "", " ", "1"), Susp("0002", "20240911", "", "1", "1")}));
    // The user name is part of the report's file name, here SM from the fixture.
    std::istringstream in(Get("report88SM.fil"));
    V lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
    // The report was printed after the merge file, so both rows already have a Y under iFile. Only
    // 0002 has one under Fee.
    EXPECT_EQ(lines,
              (V{" 8 98  2 4  725 3310 4410 55 7 63 8 7210 83 5 89 5",
                 " Customers with Sales rejected on 10-09-2024", "#05",
                 " Code Customer                  Reject Dt  Suspended  Terms   Cred Lim   Balance "
                 " Fee   iFile",
                 " 0001 " + Name("A. ONE") + " 10-09-2024 " + std::string(10, ' ') +
                     " 14 days   100.00     150.00 " + std::string(5, ' ') + "   Y  ",
                 " 0002 " + Name("B. TWO") + " 11-09-2024 " + std::string(10, ' ') + " " +
                     std::string(7 + 1 + 8, ' ') + "      20.00   Y     Y  "}));
    // The path is kept in record 15 of config2.dat, and shown at the next opening.
    EXPECT_EQ(Get("config2.dat").substr(14 * 128, 128), shared::PadRight(path + "*", 128));
    Run([&](AutoSuspend& f) {
        EXPECT_EQ(f.Text1[1].Text(), path);
        d.focus(f.Text1[1]);
        d.press(vbKeyDelete);
        EXPECT_EQ(f.Text1[1].Text(), "");
    });
    // An emptied box is kept as well: the star alone replaces the old path instead of leaving it
    // in the file.
    EXPECT_EQ(Get("config2.dat").substr(14 * 128, 128), shared::PadRight("*", 128));
}

TEST_F(AutoSusp, HelpShowsTheFileOrSaysThereIsNone) {
    Run([&](AutoSuspend& f) {
        d.answer(vbOK, "No Help File!");
        d.click(f.Command11);
        // The file is written while the screen is open, and the next click finds it, so the screen
        // looks for it at each click and not once when it loads.
        Put("Autosus.hlpx", "First line\r\nSecond line\r\n");
        // Help is modal too. Its script must be registered before Command11 is clicked, and it has
        // to close Help itself so that the click can return.
        d.onModal<pellmar::Help>("Help", [&](pellmar::Help& h) {
            EXPECT_EQ(h.Caption(), "Help");
            EXPECT_EQ(h.BackColor(), 0x00C0E0FFu);
            EXPECT_EQ(h.Picture1.surface().LineText(1), "First line");
            EXPECT_EQ(h.Picture1.surface().LineText(2), "Second line");
            d.click(h.Command1);
        });
        d.click(f.Command11);
    });
}

}  // namespace
