// The customer search list, the name search with its targets, pick lists, customer types and
// the small form helpers, on fixture tables and stand-in forms carrying the named controls.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/testing/Questions.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/FormHelpers.h"
#include "vezo/core/PickLists.h"

using fixture::Rec;

namespace {

// Stand-ins with the controls the procedures fill, named as the real forms name them.
struct SalesForm : forms::Form {
    explicit SalesForm(forms::Runtime& rt) : Form(rt, "Sales") {}
    forms::TextBox Text1{this, "Text1"};
    forms::TextBox Scust{this, "Scust"};
    forms::ListBox List1{this, "List1"};
    forms::ComboBox ProdList{this, "ProdList"};
};
struct InvoiceForm : forms::Form {
    explicit InvoiceForm(forms::Runtime& rt) : Form(rt, "Invoice") {}
    forms::TextBox Text1{this, "Text1"};
    forms::TextBox Text5{this, "Text5"};
    forms::TextBox Text3{this, "Text3"};
    forms::ListBox List1{this, "List1"};
};
struct DiscountForm : forms::Form {
    explicit DiscountForm(forms::Runtime& rt) : Form(rt, "Discount") {}
    forms::ComboBox Combo5{this, "Combo5"};
};
// One type serves two forms: the test creates it as "Sinvoice" and reads Combo2, and as "Expenses"
// and reads Combo1.
struct LedgerForms : forms::Form {
    explicit LedgerForms(forms::Runtime& rt, const char* name) : Form(rt, name) {}
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ComboBox Combo2{this, "Combo2"};
};
struct MessagForm : forms::Form {
    explicit MessagForm(forms::Runtime& rt) : Form(rt, "Messag") {}
    forms::TextBox MsgNumT{this, "MsgNumT"};
    forms::TextBox MsgText{this, "MsgText"};
};

// The number before each text is its position in the 444 long record, so the code starts at 2 and
// the name at 6. Everything but code, name and susp is the same for all customers, which lets the
// tests spell out whole expected lines. A susp of "1" brings the star in the search list.
std::string Cust(const std::string& code, const std::string& name, const std::string& susp = " ") {
    return Rec(444, {{2, code}, {6, name}, {31, " 3"}, {33, "0012"}, {73, "1 High St"}, {98, "Ridge"},
                     {271, "2"}, {352, susp}, {363, "     12.50"}});
}

class ListsTest : public fixture::Folder {
protected:
    // customer on slot 1, code tag in tag slot 1 and name tag in tag slot 2, as the forms keep it.
    void OpenCustomers(const std::vector<std::string>& recs) {
        Table("customer", recs);
        shared::OpenTable(core(), "customer", 1, "NAME", 2);
        shared::OpenTable(core(), "customer", 1, "CODE", 1);
        // The NAME tag is fetched again from the handle that slot 1 holds after the second open,
        // so that both tag slots belong to the table now open there.
        core().TagHandle[2] = xb::d4tag(core().DbHandle[1], "NAME");
    }
};

TEST_F(ListsTest, SearchListLinesAndCount) {
    // The records go in with 0002 first, yet the list must come out in code order.
    Table("customer", {Cust("0002", "BETA"), Cust("0001", "ALPHA", "1")});
    vezo::LoadCustSearch(s(), 1);
    ASSERT_EQ(s().CustSrchCount, 2);
    // The star after the code comes from the "1" at position 352. For 0002 that position is blank,
    // and so is the place after its code.
    EXPECT_EQ(s().CustSrchList[0], "0001*ALPHA                     2  3 0012");
    EXPECT_EQ(s().CustSrchList[1].substr(0, 5), "0002 ");
    EXPECT_EQ(core().DbHandle[1], nullptr);
    // A second load from an empty table must bring the count back to 0, not leave the earlier 2.
    Table("customer");
    vezo::LoadCustSearch(s(), 1);
    EXPECT_EQ(s().CustSrchCount, 0);
}

TEST_F(ListsTest, NameSearchListsByPrefixFromTheMatchLetters) {
    OpenCustomers({Cust("0001", "ABC DAIRY"), Cust("0002", "ABC FOODS"), Cust("0003", "ABD STORE"),
                   Cust("0004", "abc corner")});
    SalesForm f(rt_);
    f.Load();
    s().cfg.Config1.SetMatchLetters("3");
    f.List1.AddItem("untouched");
    // Two letters are fewer than the three configured, so the search returns before it touches the
    // list.
    vezo::SearchCustName(s(), "AB", f.List1, 9);
    EXPECT_EQ(f.List1.ListCount(), 1);

    f.List1.setVisible(false);
    // The blanks around the typed name are dropped. ABD STORE fails on the third letter and "abc
    // corner" on case, which leaves two names. With two to choose from, no code is filled in.
    vezo::SearchCustName(s(), " ABC ", f.List1, 9);
    ASSERT_EQ(f.List1.ListCount(), 2);
    EXPECT_EQ(f.List1.List(0), "ABC DAIRY                  0001");
    // The height grows by 245 a line on top of 200, here 690.
    EXPECT_EQ(f.List1.Height(), 2 * 245 + 200);
    EXPECT_TRUE(f.List1.Visible());
    EXPECT_EQ(f.Scust.Text(), "");

    // A single match is taken as the choice: its code goes to Scust and SearchState becomes 2.
    vezo::SearchCustName(s(), "abc", f.List1, 9);
    ASSERT_EQ(f.List1.ListCount(), 1);
    EXPECT_EQ(f.Scust.Text(), "0004");
    EXPECT_EQ(s().SearchState, 2);

    // The single match left SearchState at 2, so it is set back before the next search.
    s().SearchState = 0;
    f.List1.setVisible(false);
    vezo::SearchCustName(s(), "XYZ", f.List1, 9);
    EXPECT_EQ(f.List1.ListCount(), 0);
    EXPECT_FALSE(f.List1.Visible());

    s().SearchState = 3;  // a code box is filling the name: no search
    f.List1.AddItem("kept");
    vezo::SearchCustName(s(), "ABD", f.List1, 9);
    EXPECT_EQ(f.List1.ListCount(), 1);
    // The searches go by name but must leave the code tag selected on slot 1 for whatever reads
    // the table next.
    EXPECT_EQ(core().DbHandle[1]->selected(), core().TagHandle[1]);
}

TEST_F(ListsTest, NameSearchFromTheFirstLetterAndATallList) {
    std::vector<std::string> recs;
    for (int i = 1; i <= 25; ++i) recs.push_back(Cust(shared::IntZeroPad(std::to_string(i), 4), "M" + std::to_string(100 + i)));
    OpenCustomers(recs);
    SalesForm f(rt_);
    f.Load();
    // With "0" configured a single letter is enough to search, and all 25 names, M101 to M125,
    // begin with M.
    s().cfg.Config1.SetMatchLetters("0");
    vezo::SearchCustName(s(), "M", f.List1, 9);
    EXPECT_EQ(f.List1.ListCount(), 25);
    // By the line rule 25 names would need 25 * 245 + 200 = 6325. The height is held at 5100,
    // which is what 20 lines take.
    EXPECT_EQ(f.List1.Height(), 5100);
}

TEST_F(ListsTest, ARangeTargetFillsNameAndCodeAndMovesOn) {
    OpenCustomers({Cust("0007", "ZED WHOLESALE")});
    InvoiceForm f(rt_);
    f.Show();
    int searches = 0;
    // The search writes the full name back into Text1, the box whose change started it, so the
    // handler must bear being entered again from its own search.
    f.Text1.Change = [&] { ++searches, vezo::SearchCustName(s(), f.Text1.Text(), f.List1, 4); };
    d.type(f.Text1, "ZED");
    // The name arrives at its full field width of 25, trailing blanks included.
    EXPECT_EQ(f.Text1.Text(), "ZED WHOLESALE            ");
    EXPECT_EQ(f.Text5.Text(), "0007");
    EXPECT_TRUE(f.Text3.hasFocus());
    // Unlike target 9, which leaves 2 after a single match, this target ends with the state back
    // at 0.
    EXPECT_EQ(s().SearchState, 0);
    f.Unload();
}

TEST_F(ListsTest, CustInfoLine) {
    s().CustRec = Cust("0001", "ALPHA");
    EXPECT_EQ(vezo::CustInfoLine(s()),
              "R: 3 (0012) Bal      12.50 Adr " + shared::PadRight("1 High St", 25) + " " +
                  shared::PadRight("Ridge", 25));
}

TEST_F(ListsTest, ProductLinesMarkDiscontinuedAndAnEmptyTableAddsNothing) {
    SalesForm f(rt_);
    f.Load();
    Table("product");
    shared::OpenTable(core(), "product", 2, "CODE", 2);
    f.ProdList.AddItem("before");
    vezo::FillPickList(s(), 2, 3);
    // The line added beforehand survives, so a fill from an empty table does not clear the list.
    EXPECT_EQ(f.ProdList.ListCount(), 1);
    EXPECT_EQ(core().RetCode, 3);
    // The slot is closed before the table beneath it is written anew with records.
    vezo::CloseSlot(s(), 2, 2);

    Table("product", {Rec(60, {{2, "0100"}, {10, "FULL CREAM 2L"}}),
                      Rec(60, {{2, "0200"}, {10, "SKIM 1L"}, {54, "1"}})});
    shared::OpenTable(core(), "product", 2, "CODE", 2);
    f.ProdList.Clear();
    vezo::FillPickList(s(), 2, 3);
    ASSERT_EQ(f.ProdList.ListCount(), 2);
    EXPECT_EQ(f.ProdList.List(0), "0100 FULL CREAM 2L            ");
    EXPECT_EQ(f.ProdList.List(1), "0200*SKIM 1L                  ");
    vezo::FillPickList(s(), 2, 4);  // no such list: nothing added
    EXPECT_EQ(f.ProdList.ListCount(), 2);
}

TEST_F(ListsTest, DiscountsStopAtTheFirstFreedRecord) {
    DiscountForm f(rt_);
    f.Load();
    Table("discount", {Rec(42, {{2, "D"}, {3, "0001"}})});
    shared::OpenTable(core(), "discount", 5, "CUST", 5);
    // The only record carries "D" at position 2, the mark of a freed one, so nothing is listed.
    vezo::FillPickList(s(), 5, 7);
    EXPECT_EQ(f.Combo5.ListCount(), 0);
    vezo::CloseSlot(s(), 5, 5);
    Table("discount", {Rec(42, {{2, "1"}, {3, "0001"}, {7, "0100"}, {11, "0010"}, {15, "2"}, {16, " 5.00"},
                                {21, "20240101"}, {37, "  1.95"}}),
                       Rec(42, {{2, "D"}, {3, "0002"}})});
    shared::OpenTable(core(), "discount", 5, "CUST", 5);
    vezo::FillPickList(s(), 5, 7);
    ASSERT_EQ(f.Combo5.ListCount(), 1);
    // The date stored as 20240101 is shown as 01-01-2024, and ten blanks, the width of a shown
    // date, follow it.
    EXPECT_EQ(f.Combo5.List(0), "0001 0100 0010 2  5.00 01-01-2024 " + std::string(10, ' ') + "   1.95");
}

TEST_F(ListsTest, LedgerListsOfferTheirAccountRanges) {
    LedgerForms sinv(rt_, "Sinvoice"), exp(rt_, "Expenses");
    sinv.Load();
    exp.Load();
    std::vector<std::string> accts;
    // The codes sit on both sides of the range limits, so a limit moved by one changes a list.
    for (const char* a : {"0999", "1000", "2000", "2001", "2999", "3000", "4999", "5000"})
        accts.push_back(Rec(325, {{2, a}, {6, "ACCOUNT NAME THAT IS LONGER THAN 25"}}));
    Table("genled", accts);
    auto codes = [](const forms::ComboBox& c) {
        std::vector<std::string> v;
        for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i).substr(0, 4));
        return v;
    };
    shared::OpenTable(core(), "genled", 7, "CODE", 7);
    vezo::FillPickList(s(), 7, 21);
    // List 21 leaves out 1000 and 2000 as well as 3000 and 4999, while the neighbours 0999, 2001,
    // 2999 and 5000 stay.
    EXPECT_EQ(codes(sinv.Combo2), (std::vector<std::string>{"0999", "2001", "2999", "5000"}));
    EXPECT_EQ(sinv.Combo2.List(0), "0999 ACCOUNT NAME THAT IS LONG");
    // List 40 reads the accounts from slot 1, so the table is opened there too.
    shared::OpenTable(core(), "genled", 1, "CODE", 1);
    vezo::FillPickList(s(), 1, 40);
    EXPECT_EQ(codes(exp.Combo1), (std::vector<std::string>{"0999", "1000", "2000", "2001", "2999", "5000"}));
    // This list shows 32 characters of the name, where the other cuts it at 25.
    EXPECT_EQ(exp.Combo1.List(0), "0999 ACCOUNT NAME THAT IS LONGER THAN");
}

TEST_F(ListsTest, CustomerTypes) {
    forms::Form host(rt_, "Host");
    forms::ListBox list{&host, "List1"};
    list.setMultiSelect(forms::vbMultiSelectSimple);
    vezo::FillCustTypes(s(), -1, list);  // "ctype.txt" missing: made empty
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.List(0), "** All Customer Types");
    EXPECT_TRUE(list.Selected(0));
    // With 0 in place of -1 the "All" line is not added, and the empty result shows that the
    // earlier line was cleared first.
    vezo::FillCustTypes(s(), 0, list);
    EXPECT_EQ(list.ListCount(), 0);

    std::string types;
    // The types are 20 characters each with nothing between them, so the padding alone keeps them
    // apart.
    for (int i = 1; i <= 7; ++i) types += shared::PadRight("TYPE " + std::to_string(i), 20);
    Put("ctype.txt", types);
    forms::ComboBox combo{&host, "Combo1"};
    vezo::FillCustTypes(s(), 0, combo);
    ASSERT_EQ(combo.ListCount(), 7);
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(combo.List(6), " 7 TYPE 7              ");
    EXPECT_FALSE(core().Files.isOpen(1));
}

TEST_F(ListsTest, DisplayMsgShowsTheRecordOrEmptyBoxes) {
    MessagForm f(rt_);
    f.Load();
    Table("comments", {Rec(100, {{2, " 7"}, {4, "Thank you for your business"}})});
    shared::OpenTable(core(), "comments", 1, "MSGNUM", 1);
    // DisplayMsg goes by RetCode to tell whether there is a record to show, so the result of each
    // move is stored before the call.
    core().RetCode = static_cast<std::int16_t>(xb::d4top(core().DbHandle[1]));
    vezo::DisplayMsg(s());
    EXPECT_EQ(f.MsgNumT.Text(), " 7");
    EXPECT_EQ(f.MsgText.Text(), "Thank you for your business");
    EXPECT_EQ(s().NewRecord, 0);
    core().RetCode = static_cast<std::int16_t>(xb::d4skip(core().DbHandle[1], 1));  // past the end
    vezo::DisplayMsg(s());
    EXPECT_EQ(f.MsgNumT.Text(), "");
    EXPECT_EQ(f.MsgText.Text(), "");
    EXPECT_EQ(s().NewRecord, 1);
}

TEST_F(ListsTest, ConfirmUnsavedAndItemCaption) {
    EXPECT_EQ(vezo::ConfirmUnsaved(s()), 1);
    EXPECT_TRUE(d.messages().empty());
    s().DataChanged = 1;
    const std::string ask = std::string("Information has changed!!") + '\r' + "Do you wish to Proceed without Saving?";
    d.answer(forms::vbYes, ask);
    EXPECT_EQ(vezo::ConfirmUnsaved(s()), 1);
    EXPECT_EQ(core().RetCode, forms::vbYes);
    // Enter at the question answers No: the typed work stays.
    d.answerEnter(ask);
    // The question comes up again although it was just answered Yes: that answer lets the caller
    // proceed but does not reset DataChanged.
    EXPECT_EQ(vezo::ConfirmUnsaved(s()), 0);
    EXPECT_EQ(core().RetCode, forms::vbNo);
    EXPECT_EQ(s().DataChanged, 1);
    EXPECT_EQ(forms::testing::QuestionsNotNoByDefault(d, {"Information has changed!!"}),
              std::vector<std::string>{});

    // Each number keeps a place for its sign, hence the two blanks before 3 and 12. In -2 the
    // minus takes that place and only one blank is left.
    for (auto [no, count, text] : {std::tuple{3, 12, "Item  3  of  12"}, std::tuple{0, 0, "Item  0  of  0"},
                                   std::tuple{1, -2, "Item  1  of -2"}}) {
        s().ItemNo = no;
        s().ItemCount = count;
        EXPECT_EQ(vezo::ItemCaption(s()), text);
    }
}

}  // namespace
