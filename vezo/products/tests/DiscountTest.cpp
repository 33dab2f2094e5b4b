// The discount form through the test driver: the lines a save writes, the deletion of the
// chosen line, report 98 in both lists, the expiry change, the range and bulk deletions, the
// customer search and the key save, a delete refused at its commit, on a small fixture folder.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/products/AutoFPDisc.h"
#include "vezo/products/Discount.h"
#include "vezo/products/Forms.h"

using fixture::Rec;

namespace {

// Column 271 holds the customer's price schedule and column 360 the customer type. They differ for
// 0007 (2 and 3), so a mix-up of the two shows in the lists.
std::string Cust(const std::string& code, const std::string& name, const std::string& sched,
                 const std::string& type) {
    return Rec(444, {{2, code}, {6, name}, {271, sched}, {360, type}, {363, "      0.00"}});
}

// A discount record as ReadRecord gives it (deletion flag first).
std::string D(const std::string& cust, const std::string& prod, const std::string& grp,
              const std::string& pct, const std::string& from, const std::string& to,
              const std::string& fixed = "", const std::string& active = "1",
              const std::string& sched = "2") {
    // The same columns as the form writes: state 2, customer 3, product 7, group 11, schedule 15,
    // percentage or LD cents 16, dates 21 and 29, fixed price 37. In the C++ strings, which count
    // from 0, the state is therefore at [1] and the expiry date at [28].
    return Rec(42, {{2, active},
                    {3, cust},
                    {7, prod},
                    {11, grp},
                    {15, sched},
                    {16, pct},
                    {21, from},
                    {29, to},
                    {37, fixed}});
}

// Tests on the form itself start from an empty discount table. Play opens the form, runs the steps
// given and leaves it again; the stored records are then read from the folder, not from the form.
class DiscountTest : public fixture::Folder {
  protected:
    // Today is Friday 13-09-2024, so the current week runs from Monday 09-09 to Sunday 15-09. User
    // level 1 has the widest access; tests of refusals raise the number.
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterProductsForms(s());
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240913";
        core().FuncCode = 17;
        core().WeekRec.WeekDay1 = "2";
        s().ScheduleTab[1] = "Retail";
        s().ScheduleTab[2] = "Wholesale";
        // The customers are not stored in code order, so a list that comes out sorted owes it to
        // the index and not to the records.
        Table("customer",
              {Cust("0007", "CORNER DELI", "2", "3"), Cust("0008", "HILLTOP CAFE", "2", "2"),
               Cust("0001", "A. BROWN", "1", "1")});
        // With item 0 for all products, the positions in Combo2 are 1 for 0001, 2 for 0002 and 3
        // for 0013. Combo3 likewise has 0 for all groups, 1 for 0001 and 2 for 0003.
        Table("product",
              {Rec(85, {{2, "0001"}, {6, "0001"}, {10, "FULL CREAM MILK 1L"}, {54, "0"}}),
               Rec(85, {{2, "0002"}, {6, "0001"}, {10, "FULL CREAM MILK 2L"}, {54, "0"}}),
               Rec(85, {{2, "0013"}, {6, "0003"}, {10, "WHITE SANDWICH LOAF"}, {54, "0"}})});
        Table("prodgrp",
              {Rec(31, {{2, "0001"}, {6, "MILK"}}), Rec(31, {{2, "0003"}, {6, "BREAD"}})});
        Table("discount");
    }

    // Shows the form and plays on it; the form is left with "E&xit".
    void Play(const std::function<void(vezo::Discount&)>& play) {
        // The form is modal: OpenForm below comes back only after the handler has clicked the exit
        // button. Objects that the steps refer to therefore outlive their use.
        d.onModal<vezo::Discount>("Discount", [&](vezo::Discount& f) {
            play(f);
            d.click(f.Command3);
        });
        ASSERT_TRUE(s().OpenForm("Discount"));
    }
    // Splits a report file at CR LF. A last line without an ending is kept, and an ending at the
    // very end of the file adds no empty line.
    std::vector<std::string> Lines(const std::string& name) const {
        std::vector<std::string> r;
        const std::string text = Get(name);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t e = text.find("\r\n", at);
            r.push_back(text.substr(at, e - at));
            at = e == std::string::npos ? text.size() : e + 2;
        }
        return r;
    }
    std::vector<std::string> Discounts() { return Records("discount", "CUST"); }
    // Records in record order.
    std::vector<std::string> ByRecord() { return RecordsByNumber("discount", "CUST"); }
};

// One save: what is typed and chosen, and the one record that must be in the table afterwards. An
// empty text means that its box is not touched.
struct SaveCase {
    const char* what;
    const char* code;
    int product;  // item of Combo2
    int group;    // item of Combo3
    const char* pct;
    const char* cents;
    const char* fixed;
    std::string want;
};

// The percentage field is five characters wide, so 10 becomes 10.00, 5 becomes " 5.00", and 100
// has room for one decimal only. Cents per litre share the field, marked by LD. A code typed as 7
// is stored as 0007, and an empty one as 0000 with schedule 0.
TEST_F(DiscountTest, SavedRecords) {
    const std::string from = "20240909", to = "20250914";
    const std::vector<SaveCase> cases = {
        {"percentage", "7", 1, 0, "10", "", "", D("0007", "0001", "0000", "10.00", from, to)},
        {"cents per litre", "0007", 2, 0, "", "5", "", D("0007", "0002", "0000", "LD 5", from, to)},
        {"fixed price beside a percentage", "8", 0, 2, "5", "", "1.20",
         D("0008", "0000", "0003", " 5.00", from, to, "1.20")},
        {"100 % keeps one decimal", "7", 1, 0, "100", "", "",
         D("0007", "0001", "0000", "100.0", from, to)},
        {"negative percentage", "7", 1, 0, "-5", "", "",
         D("0007", "0001", "0000", "-5.00", from, to)},
        {"empty code: all customers, cost schedule", "", 3, 0, "5", "", "",
         D("0000", "0013", "0000", " 5.00", from, to, "", "1", "0")},
    };
    for (const SaveCase& k : cases) {
        SCOPED_TRACE(k.what);
        // An empty table for each case, so that the single entry in Combo5 and the single stored
        // record can only come from this save.
        Table("discount");
        Play([&](vezo::Discount& f) {
            d.focus(f.Text3);
            if (*k.code) d.type(f.Text3, k.code);
            // Leaving the code box makes the form look the customer up, so this comes before the
            // product and the group are chosen.
            d.focus(f.Combo2);
            d.select(f.Combo2, k.product);
            d.select(f.Combo3, k.group);
            if (*k.pct) d.type(f.Disc, k.pct);
            if (*k.cents) d.type(f.Text4[3], k.cents);
            if (*k.fixed) d.type(f.Text4[2], k.fixed);
            // 11-09-2024 and 10-09-2025 are both Wednesdays. The discount is to cover whole weeks,
            // so the first date goes back to Monday 09-09 and the last goes on to Sunday 14-09.
            d.type(f.Dfrom, "11-09-2024");
            d.type(f.Dto, "10-09-2025");
            d.answer(forms::vbOK, "Information Saved!");
            d.click(f.Command1);
            EXPECT_EQ(f.Dfrom.Text(), "09-09-2024");
            EXPECT_EQ(f.Dto.Text(), "14-09-2025");
            ASSERT_EQ(f.Combo5.ListCount(), 1);
            // The list is filled again after a save and shows the record in the form's own
            // wording, which DiscountEntry gives for the expected record.
            EXPECT_EQ(f.Combo5.Text(), vezo::DiscountEntry(k.want));
        });
        EXPECT_EQ(Discounts(), std::vector<std::string>{k.want});
    }
}

TEST_F(DiscountTest, AFreedLineIsReusedWithNothingOfItLeftAndAnUnknownCodeIsRefused) {
    // The freed record has every field filled, with a schedule, LD cents and a fixed price unlike
    // those of the new line. A field that the save failed to overwrite would show in the
    // comparison at the end.
    Table("discount", {D("0008", "0013", "0003", "LD99", "20200101", "20201231", "9.99", "D", "7"),
                       D("0007", "0002", "0000", "10.00", "20240909", "20250914")});
    Play([&](vezo::Discount& f) {
        d.type(f.Text3, "7");
        d.focus(f.Combo2);
        d.select(f.Combo2, 1);
        d.type(f.Disc, "3");
        d.type(f.Dfrom, "");
        d.type(f.Dto, "");
        d.focus(f.Text4[3]);  // empty date boxes left: the current week
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command1);
        // A code no customer has: shown without a name and not saved.
        d.type(f.Text3, "0999");
        // The lookup happens on leaving the code box, so the name is empty before the save is
        // tried.
        d.focus(f.Combo2);
        EXPECT_EQ(f.Text2.Text(), "");
        d.answer(forms::vbOK, "Customer Not Found!");
        d.click(f.Command1);
    });
    // The new line stands in record 1, where the freed one was, and the table has not grown. The
    // refused code has left no record.
    EXPECT_EQ(ByRecord(), (std::vector<std::string>{
                              D("0007", "0001", "0000", " 3.00", "20240909", "20240915"),
                              D("0007", "0002", "0000", "10.00", "20240909", "20250914")}));
}

// Two lines alike in every column cannot be told apart in the list, so one choice must free one
// record and not both.
TEST_F(DiscountTest, DeleteSelectedFreesTheFirstOfTwoEqualLines) {
    const std::string line = D("0007", "0001", "0000", "10.00", "20240909", "20250914");
    Table("discount", {D("0007", "0001", "0000", "12.00", "20240909", "20250914"), line, line});
    Play([&](vezo::Discount& f) {
        ASSERT_EQ(f.Combo5.ListCount(), 3);
        // The line is chosen by its text, which fits two entries; the third differs in its
        // percentage.
        d.select(f.Combo5, vezo::DiscountEntry(line));
        d.answer(forms::vbYes, "Delete existing discount?");
        d.answer(forms::vbOK, "Discount has been deleted!");
        d.click(f.Command2);
        EXPECT_EQ(f.Combo5.ListCount(), 2);
    });
    // Deleting a discount does not remove the record: its state becomes D and the other columns
    // stay, until a later save takes the record over.
    std::string freed = line;
    freed[1] = 'D';
    EXPECT_EQ(ByRecord(),
              (std::vector<std::string>{D("0007", "0001", "0000", "12.00", "20240909", "20250914"),
                                        freed, line}));

    // A level-3 user is refused; an empty list has nothing to delete.
    s().UserLevel = 3;
    // The refusal comes before the question, so no answer to "Delete existing discount?" is
    // queued. Level 2 below is let through and gets as far as the empty list.
    Play([&](vezo::Discount& f) {
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.click(f.Command2);
    });
    s().UserLevel = 2;
    Table("discount");
    Play([&](vezo::Discount& f) {
        d.answer(forms::vbOK, "No Discounts to Delete!");
        d.click(f.Command2);
    });
}

// Two PCs: this PC chooses a line to delete, the other PC deletes it (of one, or the same of two
// alike) or changes its expiry date, then this PC deletes. No line shows as the chosen one any
// more: nothing is freed, the user is told and the list shows what is stored.
TEST_F(DiscountTest, ALineChangedOnAnotherPcMeanwhileIsNotDeleted) {
    const std::string line = D("0007", "0001", "0000", "10.00", "20240909", "20241006");
    std::string freed = line;
    freed[1] = 'D';
    // One thing done on the other PC while a line is chosen here: the table before, the table
    // expected at the end, and the length of this PC's list after the refusal.
    struct Case {
        const char* what;
        std::function<void(fixture::SecondPc&, vezo::Discount&)> there;
        std::vector<std::string> before, stored;
        int listed;  // lines in the list after the refusal
    };
    // The other PC deletes the line through its own form, with its own question and message, just
    // as this PC does afterwards.
    const auto remove = [&](fixture::SecondPc& pc2, vezo::Discount& g) {
        pc2.d.select(g.Combo5, vezo::DiscountEntry(line));
        pc2.d.answer(forms::vbYes, "Delete existing discount?");
        pc2.d.answer(forms::vbOK, "Discount has been deleted!");
        pc2.d.click(g.Command2);
    };
    const Case cases[] = {
        {"deleted there", remove, {line}, {freed}, 0},
        // The other line alike is not the one chosen here: it stays.
        {"the same of two alike deleted there", remove, {line, line}, {freed, line}, 1},
        {"expiry changed there",
         [&](fixture::SecondPc& pc2, vezo::Discount& g) {
             // The line expires on 06-10-2024, inside the range typed, and gets 20-10-2024, a
             // Sunday, so the date is stored as typed. The record stays active but is no longer
             // the one that was chosen.
             pc2.d.type(g.Text3, "7");
             pc2.d.type(g.Text4[0], "01-10-2024");
             pc2.d.type(g.Text4[4], "31-10-2024");
             pc2.d.type(g.Text4[1], "20-10-2024");
             pc2.d.answer(forms::vbYes);
             pc2.d.answer(forms::vbOK, "Expiry dates have been changed!");
             pc2.d.click(g.Command7);
         },
         {line},
         {D("0007", "0001", "0000", "10.00", "20240909", "20241020")},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("discount", c.before);
        Play([&](vezo::Discount& f) {
            // The order is the point of the test: the line is chosen here first, the other PC then
            // works from start to finish, and only after that is the delete clicked here.
            d.select(f.Combo5, vezo::DiscountEntry(line));
            fixture::SecondPc pc2(s(), vezo::RegisterProductsForms);
            pc2.Run<vezo::Discount>("Discount", [&](vezo::Discount& g) {
                c.there(pc2, g);
                pc2.d.click(g.Command3);
            });
            // The question is still asked, because the change is found only when the delete is
            // carried out. The message then takes the place of "Discount has been deleted!".
            d.answer(forms::vbYes, "Delete existing discount?");
            d.answer(forms::vbOK, shared::ChangedMeanwhileText(
                                      "the discount " + shared::RTrim(vezo::DiscountEntry(line))));
            d.click(f.Command2);
            // The list must have been read again: it shows no line, the other line alike, or the
            // line with its new date.
            EXPECT_EQ(f.Combo5.ListCount(), c.listed);
        });
        EXPECT_EQ(ByRecord(), c.stored);
    }
}

TEST_F(DiscountTest, KeysSearchAndSave) {
    // The customer search is replaced by a stub that picks 0008 at once, so F1 is tested without
    // the search form.
    s().Forms["CustSrch"] = [](vezo::State& st) { st.PickedCode = "0008"; };
    Play([&](vezo::Discount& f) {
        // The picked code is treated like a typed one: name and schedule are filled in and the
        // focus moves on to the product. The name is padded to 25 characters.
        d.press(forms::vbKeyF1);
        EXPECT_EQ(f.Text3.Text(), "0008");
        EXPECT_EQ(f.Text2.Text(), shared::PadRight("HILLTOP CAFE", 25));
        EXPECT_EQ(f.Combo4.Text(), " 2   Wholesale      ");
        EXPECT_TRUE(f.Combo2.hasFocus());
        d.type(f.Disc, "4");
        // 16-09-2024 is a Monday and stays. 02-10-2024 is a Wednesday, so the record below has
        // Sunday 06-10-2024.
        d.type(f.Dfrom, "16-09-2024");
        d.type(f.Dto, "02-10-2024");
        // F2 with the date box never left: saved as leaving it would, the last day of the week.
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
        // F2 in the code box with another customer's code: that customer is shown, not saved.
        d.type(f.Text3, "7");
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.Text2.Text(), shared::PadRight("CORNER DELI", 25));
    });
    // One record only: the second F2 has shown customer 0007 but written nothing. Product and
    // group are 0000 because neither was chosen.
    EXPECT_EQ(Discounts(),
              std::vector<std::string>{D("0008", "0000", "0000", " 4.00", "20240916", "20241006")});
}

// Five records for the lists and the bulk changes. Records 2 and 4 expire on 06-10-2024, records 1
// and 3 in September 2025, and record 5 is freed, so it must neither be listed nor changed. Tests
// index them from 0.
class DiscountLists : public DiscountTest {
  protected:
    void SetUp() override {
        DiscountTest::SetUp();
        Table("discount", {D("0007", "0001", "0000", "10.00", "20240909", "20250914"),
                           D("0008", "0000", "0003", "", "20240909", "20241006", "2.50"),
                           D("0001", "0002", "0000", "LD 5", "20240909", "20250914"),
                           D("0000", "0013", "0000", " 5.00", "20240909", "20241006", "", "1", "0"),
                           D("0008", "0001", "0000", " 1.00", "20240909", "20241006", "", "D")});
    }
};

const std::string kLayout = " 7123  2 4  723 31 4 3620 57 4 6220 85 1 89 5 951010610117 6";
// The heading comes to 122 characters, the same width as the rows, so each title stands over its
// column.
const std::string kHeading2 = " Code Customer" + std::string(16, ' ') + "Code Product" +
                              std::string(14, ' ') + "Code Group" + std::string(18, ' ') +
                              "S   %...  From       To         Fix Pr";

// The rows come in customer order with the promotion first, and the freed record is missing. The
// figure in brackets is the customer's own schedule and the single one further right that of the
// discount: A. Brown has schedule 1 but a discount on schedule 2.
TEST_F(DiscountLists, TheDiscountListWithItsFilters) {
    Play([&](vezo::Discount& f) {
        // This OK is for the run with neither box ticked; the runs with a filter below queue none.
        d.answer(forms::vbOK);
        // The viewer is closed at once. The report file stays in the folder and is what the test
        // reads.
        d.onModal("RepShow2", [&](forms::Form& v) { d.close(v); });
        d.click(f.Command5);
    });
    // The file name is made of the report number and the user name, here 98 and AB.
    auto lines = Lines("report98AB.fil");
    const std::vector<std::string> want = {
        kLayout,
        " Discount List Report",
        "# 5 At 13-09-2024",
        kHeading2,
        " 0000 All Customers       ( ) 0013 White Sandwich Loaf  0000 All Groups             0   "
        " 5.00 09-09-2024 06-10-2024       ",
        " 0001 A. Brown            (1) 0002 Full Cream Milk 2l   0000 All Groups             2   "
        "Ld 5  09-09-2024 14-09-2025       ",
        " 0007 Corner Deli         (2) 0001 Full Cream Milk 1l   0000 All Groups             2   "
        "10.00 09-09-2024 14-09-2025       ",
        " 0008 Hilltop Cafe        (2) 0000 All Products         0003 Bread                  2   "
        "      09-09-2024 06-10-2024 2.50  ",
    };
    EXPECT_EQ(lines, want);
    // The first four lines are layout and headings; the rows after them must have one width for
    // the columns to line up.
    for (std::size_t i = 4; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 122u) << i;

    // Customer ticked: the customer shown; product ticked: the product chosen.
    Play([&](vezo::Discount& f) {
        d.type(f.Text3, "8");
        d.focus(f.Combo2);
        // Check1(0) limits the list to the customer shown. Four heading lines and one row make
        // five: the freed record of 0008 is not counted.
        d.check(f.Check1[0]);
        d.onModal("RepShow2", [&](forms::Form& v) { d.close(v); });
        d.click(f.Command5);
    });
    lines = Lines("report98AB.fil");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].substr(0, 6), " 0008 ");
    Play([&](vezo::Discount& f) {
        d.focus(f.Combo2);
        d.select(f.Combo2, 2);
        // Check1(1) limits the list to the chosen product, 0002, which only the discount of
        // customer 0001 names.
        d.check(f.Check1[1]);
        d.onModal("RepShow2", [&](forms::Form& v) { d.close(v); });
        d.click(f.Command5);
    });
    lines = Lines("report98AB.fil");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].substr(0, 6), " 0001 ");
}

// The same report limited to expiry dates from 01-10 to 31-10-2024, which leaves the promotion and
// the discount of 0008. On the printer the names stay in capitals, the promotion has no customer
// name, and a missing fixed price is printed as 0.00 where the screen leaves it blank.
TEST_F(DiscountLists, TheExpiringListOnThePrinter) {
    Play([&](vezo::Discount& f) {
        d.type(f.Text4[0], "01-10-2024");
        d.type(f.Text4[4], "31-10-2024");
        d.click(f.Option1[1]);
        d.onModal("Printing", [&](forms::Form& p) {
            // ColReport is 1 only while the printing form is open. It must be back at 0
            // afterwards, as the state is shared and the next report would find it still set.
            EXPECT_EQ(s().Rep.ColReport, 1);
            d.close(p);
        });
        d.click(f.Command8);
        EXPECT_EQ(s().Rep.ColReport, 0);
    });
    const std::vector<std::string> want = {
        kLayout,
        " Discounts  Expiring List Report",
        "# 5 Discounts expiring from 01-10-2024 to 31-10-2024.",
        kHeading2,
        " 0000                     ( ) 0013 WHITE SANDWICH LOAF  0000 All Groups             0   "
        " 5.00 09-09-2024 06-10-2024   0.00",
        " 0008 HILLTOP CAFE        (2) 0000 All Products         0003 BREAD                  2   "
        "      09-09-2024 06-10-2024   2.50",
    };
    EXPECT_EQ(Lines("report98AB.fil"), want);
}

// The change takes the lines whose present expiry date lies in the range typed and gives them the
// new one. A customer code limits it to that customer; an empty code means everyone, the lines for
// all customers included.
TEST_F(DiscountLists, ExpiryChangeForOneCustomerAndForAll) {
    const auto before = ByRecord();
    Play([&](vezo::Discount& f) {
        d.type(f.Text3, "8");
        d.type(f.Text4[0], "01-10-2024");
        d.type(f.Text4[4], "31-10-2024");
        d.type(f.Text4[1], "09-10-2024");  // a Wednesday: the week's last day is written
        d.focus(f.Text4[0]);
        EXPECT_EQ(f.Text4[1].Text(), "13-10-2024");
        // The question names the moved date, 13-10-2024, and not the 09-10-2024 that was typed, so
        // the user agrees to what will be written.
        d.answer(forms::vbYes,
                 "Expiry date for Discounts expiring  01-10-2024 to 31-10-2024 for 0008 "
                 "HILLTOP CAFE              will be changed to 13-10-2024\rProceed?");
        d.answer(forms::vbOK, "Expiry dates have been changed!");
        d.click(f.Command7);
    });
    auto after = ByRecord();
    EXPECT_EQ(after[1].substr(28, 8), "20241013");
    // Record 4, the promotion, also expires on 06-10-2024 but belongs to 0000, so a change for
    // 0008 must leave it alone.
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(after[i], before[i]) << i;

    Play([&](vezo::Discount& f) {
        // The second change starts from the result of the first: record 2 now expires on
        // 13-10-2024 and record 4 still on 06-10-2024. Both are in the range and both get
        // 20-10-2024.
        d.type(f.Text3, "");
        d.type(f.Text4[0], "01-10-2024");
        d.type(f.Text4[4], "31-10-2024");
        d.type(f.Text4[1], "20-10-2024");
        d.answer(forms::vbYes);
        d.answer(forms::vbOK, "Expiry dates have been changed!");
        d.click(f.Command7);
    });
    after = ByRecord();
    EXPECT_EQ(after[1].substr(28, 8), "20241020");  // 13-10 is in the range
    EXPECT_EQ(after[3].substr(28, 8), "20241020");  // the promotion too
    EXPECT_EQ(after[4].substr(28, 8), "20241006");  // a freed line stays
    EXPECT_EQ(after[0], before[0]);

    // Refusals.
    Play([&](vezo::Discount& f) {
        // Missing dates and an unknown customer are each refused before the question, so no Yes is
        // queued for either.
        d.answer(forms::vbOK, "Must have date(s)!");
        d.click(f.Command7);
        d.type(f.Text3, "0999");
        d.type(f.Text4[0], "01-10-2024");
        d.type(f.Text4[4], "31-10-2024");
        d.type(f.Text4[1], "20-10-2024");
        d.answer(forms::vbOK, "Customer Not found!");
        d.click(f.Command7);
    });
}

TEST_F(DiscountLists, RangeDeletionFreesBothLinesOfOneKeyAndNeedsLevelOne) {
    // The first three lines agree in customer, product and group and differ in percentage and
    // expiry date. A deletion that stopped after the first match of a key would miss the second
    // line; one that went by the key alone would also take the third, which expires in October
    // 2025.
    Table("discount", {D("0007", "0001", "0000", "10.00", "20240909", "20241006"),
                       D("0007", "0001", "0000", "12.00", "20240909", "20241013"),
                       D("0007", "0001", "0000", "14.00", "20240909", "20251013"),
                       D("0008", "0002", "0000", "14.00", "20240909", "20241006")});
    s().UserLevel = 2;
    Play([&](vezo::Discount& f) {
        d.type(f.Text4[0], "01-10-2024");
        d.type(f.Text4[4], "31-10-2024");
        // The dates are valid here, so the refusal can only come from the user level.
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.click(f.Command10);
    });
    EXPECT_EQ(Discounts().front()[1], '1');
    s().UserLevel = 1;
    Play([&](vezo::Discount& f) {
        // Without dates the deletion is refused with level 1 too, before any question.
        d.answer(forms::vbOK, "You must specify a Valid Date!");
        d.click(f.Command10);
        d.type(f.Text4[0], "01-10-2024");
        d.type(f.Text4[4], "31-10-2024");
        d.answer(forms::vbYes,
                 "Proceed to delete discounts expiring from 01-10-2024 to 31-10-2024");
        d.answer(forms::vbOK, "Operation Complete!");
        d.click(f.Command10);
        EXPECT_EQ(f.Combo5.ListCount(), 1);
    });
    // The states in record order. Only the third line, outside the range, stays active, and it is
    // also the one entry left in the list.
    std::string active;
    for (const auto& r : ByRecord()) active += r[1];
    EXPECT_EQ(active, "DD1D");
}

// A delete refused where its changes reach the files (the commit, as a full disk would) is
// told and put back, and never said to be done.
TEST_F(DiscountLists, ADeleteAllRefusedAtItsCommitIsToldNotDone) {
    // Command6 is disabled without this option, so it has to be set before the form is opened.
    s().cfg.Config3.SetShowDeleteAllDisc("1");
    const auto before = ByRecord();
    // The hook is a plain function pointer, so it has to be a static function without captures. It
    // fails the write to the discount table itself and lets other files through.
    struct FailDiscount {
        static void Hook(const std::string& path) {
            if (path.ends_with("/discount.dbf")) throw os::Error("write", path, EIO);
        }
    };
    Play([&](vezo::Discount& f) {
        d.type(f.Text3, "7");
        d.focus(f.Combo2);
        // Yes is answered, so the delete is really begun. The second answer gives no text to
        // match, as the prompt is checked afterwards by its beginning.
        d.answer(forms::vbYes,
                 "Delete ALL Discounts for selected customer or ALL customers!\rProceed?");
        d.answer(forms::vbOK);  // the failure
        // Set just before the click and removed just after it, so that only the writes of the
        // delete can fail and not those of the form's other work or of later tests.
        os::File::setChangeHook(&FailDiscount::Hook);
        d.click(f.Command6);
        os::File::setChangeHook(nullptr);
    });
    // rfind with position 0 tests whether the prompt begins with this text; what follows it is not
    // compared.
    EXPECT_EQ(d.messages().back().prompt.rfind("Could not write discount", 0), 0u)
        << d.messages().back().prompt;
    // Every message shown is searched, not only the last one: a report of success before the
    // failure would be wrong as well.
    for (const auto& m : d.messages()) EXPECT_NE(m.prompt, "Discounts deleted!");
    EXPECT_EQ(ByRecord(), before);
}

TEST_F(DiscountLists, DeleteAllForOneCustomerAndForAll) {
    // Disabled unless the option is on.
    Play([&](vezo::Discount& f) { EXPECT_FALSE(f.Command6.Enabled()); });
    // The option is read from the configuration, so the form opened next has the button enabled.
    s().cfg.Config3.SetShowDeleteAllDisc("1");
    Play([&](vezo::Discount& f) {
        d.type(f.Text3, "7");
        d.focus(f.Combo2);
        // Enter at the question deletes nothing: No is its default.
        d.answerEnter("Delete ALL Discounts for selected customer or ALL customers!\rProceed?");
        d.click(f.Command6);
        EXPECT_EQ(d.messages().back().answer, forms::vbNo);
        d.answer(forms::vbYes,
                 "Delete ALL Discounts for selected customer or ALL customers!\rProceed?");
        d.answer(forms::vbOK, "Discounts deleted!");
        d.click(f.Command6);
    });
    std::string active;
    for (const auto& r : ByRecord()) active += r[1];
    // For one customer the records are freed, not removed: record 1 has become D, record 5 was D
    // before, and the table still has five records.
    EXPECT_EQ(active, "D111D");

    // A second program on the same folder keeps the table open on its own slot.
    os::Clock clock2;
    forms::Headless rt2;
    // A second program on the same folder, with its own core and its own slot 5. Its seek for an
    // active line of 0008 succeeds first, so its table and index are known to be in use before
    // everything is deleted.
    vezo::State other(dir(), clock2, rt2);
    shared::OpenTable(other.core, "discount", 5, "CUST", 15);
    ASSERT_EQ(shared::SeekRecord(other.core, "10008", 5), 0);

    Play([&](vezo::Discount& f) {
        // Code 0 stands for all customers. Here the table itself is emptied, freed records
        // included, unlike the delete for one customer above.
        d.type(f.Text3, "0");
        d.focus(f.Combo2);
        d.answer(forms::vbYes);
        d.answer(forms::vbOK, "Discounts deleted!");
        d.click(f.Command6);
        EXPECT_EQ(f.Combo5.ListCount(), 0);
    });
    EXPECT_TRUE(ByRecord().empty());
    // The program that had the table open must see it empty too: neither an active nor a freed
    // line may be found through the index it opened earlier.
    EXPECT_NE(shared::SeekRecord(other.core, "1", 5), 0);
    EXPECT_NE(shared::SeekRecord(other.core, "D", 5), 0);
    // It must also be able to go on writing. Its new record is then the only one in the table,
    // which a stale record count or index would spoil.
    other.core.RecStr = D("0001", "0001", "0000", " 1.00", "20240909", "20240915");
    ASSERT_EQ(shared::WriteRecord(other.core, 5, 0), 0);
    EXPECT_EQ(ByRecord(), std::vector<std::string>{other.core.RecStr});
}

}  // namespace

namespace {

// Every control lies inside its form's (or its frame's) inside.
void ExpectInside(const forms::Form& f) {
    // Positions are relative to the container, so a control in a frame is measured against the
    // frame and any other against the inside of the form. A control that reaches past the edge
    // would be cut off on the screen.
    for (const forms::Control* c : f.Controls()) {
        const forms::Control* box = c->Container();
        const int w = box ? box->Width() : f.ScaleWidth();
        const int h = box ? box->Height() : f.ScaleHeight();
        EXPECT_LE(c->Left() + c->Width(), w) << f.Name() << "." << c->fullName();
        EXPECT_LE(c->Top() + c->Height(), h) << f.Name() << "." << c->fullName();
        EXPECT_GE(c->Left(), 0) << c->fullName();
        EXPECT_GE(c->Top(), 0) << c->fullName();
    }
}

TEST_F(DiscountTest, BothFormsFitTheirWindows) {
    // The set-up of this class writes no file of customer types, so the test supplies an empty one
    // before the adjustment form is opened.
    Put("ctype.txt", "");
    d.onModal<vezo::Discount>("Discount", [&](vezo::Discount& f) {
        ExpectInside(f);
        // The adjustment form is reached through the button of the discount form, so both are
        // measured in one session.
        d.onModal<vezo::AutoFPDisc>("AutoFPDisc", [&](vezo::AutoFPDisc& a) {
            ExpectInside(a);
            d.click(a.Command3);
        });
        d.click(f.Command9);
        d.click(f.Command3);
    });
    ASSERT_TRUE(s().OpenForm("Discount"));
}

}  // namespace

namespace {

TEST_F(DiscountTest, ExpiryChangeForACodeOfLettersTouchesThatCustomerOnly) {
    // The customer table is replaced by one with a code of letters. Typed as ab, it must be found
    // as 00AB, in capitals and filled with zeros.
    Table("customer",
          {Cust("00AB", "LETTER CODE", "1", "1"), Cust("0007", "CORNER DELI", "2", "3")});
    // Both lines have the same product, percentage and dates, so the customer code alone decides
    // which is changed. Letters read as a number would give 0, the code for all customers, and the
    // line of 0007 would be changed as well.
    Table("discount", {D("00AB", "0001", "0000", " 5.00", "20240909", "20241006"),
                       D("0007", "0001", "0000", " 5.00", "20240909", "20241006")});
    Play([&](vezo::Discount& f) {
        d.type(f.Text3, "ab");
        d.type(f.Text4[0], "01-10-2024");
        d.type(f.Text4[4], "31-10-2024");
        d.type(f.Text4[1], "20-10-2024");
        d.answer(forms::vbYes);
        d.answer(forms::vbOK, "Expiry dates have been changed!");
        d.click(f.Command7);
    });
    const auto after = ByRecord();
    // 20-10-2024 is a Sunday, so it is stored as typed for 00AB, while 0007 keeps 06-10-2024.
    EXPECT_EQ(after[0].substr(28, 8), "20241020");
    EXPECT_EQ(after[1].substr(28, 8), "20241006");
}

}  // namespace
