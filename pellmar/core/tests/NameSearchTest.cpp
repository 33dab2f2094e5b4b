// The customer name search of the e-mailed invoices form, over a fake of its two customer fields.
#include <gtest/gtest.h>

#include <map>

#include "SlotFixture.h"
#include "pellmar/core/NameSearch.h"
#include "pellmar/core/State.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace {

using fixture::Rec;

// The list and the Text1 boxes of PDFinvoice as the search sees them.
struct FakeInvoiceForm : forms::Form, pellmar::NameSearchTarget {
    // Text1 is a map, so it holds just the boxes the search wrote, and an empty map proves that
    // none was touched. A focus of -1 likewise means that no box was given it.
    FakeInvoiceForm(forms::Runtime& rt, pellmar::State& s) : Form(rt, "PDFinvoice"), s_(s) {}
    forms::ListBox List1{this, "List1"};
    std::map<int, std::string> Text1;
    std::vector<int> searchStates;  // SearchState at each box filled
    int focus = -1;

    void SetText1(int index, const std::string& text) override {
        Text1[index] = text;
        // Noted at the moment of filling, because the search has set the state back to 0 by the
        // time it returns.
        searchStates.push_back(s_.SearchState);
    }
    void FocusText1(int index) override { focus = index; }

  private:
    pellmar::State& s_;
};

class NameSearchTest : public fixture::Slots {
  protected:
    void SetUp() override {
        Slots::SetUp();
        std::vector<std::string> recs = {Cust("0001", "ABC DAIRY"), Cust("0002", "ABC FOODS"),
                                         Cust("0003", "ABD STORE")};
        // Adds 25 names that share ZED, from ZED SHOP 10 to ZED SHOP 34, more than the 20 rows the
        // list grows to.
        for (int i = 0; i < 25; ++i)
            recs.push_back(Cust(shared::PadCode(std::to_string(100 + i), 4),
                                "ZED SHOP " + std::to_string(10 + i)));
        Table("customer", recs);
        // customer on slot 1, code tag in tag slot 1 and name tag in tag slot 2, as the form keeps
        // it.
        shared::OpenTable(core(), "customer", 1, "NAME", 2);
        shared::OpenTable(core(), "customer", 1, "CODE", 1);
        // Looked up again on the table that slot 1 holds after the second opening, so both tag
        // slots belong to the same open table.
        core().TagHandle[2] = xb::d4tag(core().DbHandle[1], "NAME");
        // A search needs three letters: "AB" is ignored and "ABC" runs.
        s().cfg.Config1.SetMatchLetters("3");
    }
    // Columns count from 1 and the first stays blank, so the code fills 2 to 5 and the name starts
    // at 6.
    static std::string Cust(const std::string& code, const std::string& name) {
        return Rec(444, {{2, code}, {6, name}});
    }
};

TEST_F(NameSearchTest, ListsTheMatchesAndSetsTheHeight) {
    FakeInvoiceForm f(rt_, s());
    // A marker: the two-letter search must return before it clears the list, leaving this one
    // entry.
    f.List1.AddItem("untouched");
    pellmar::SearchCustName(s(), "AB", f.List1, 1, f);
    EXPECT_EQ(f.List1.ListCount(), 1);

    f.List1.setVisible(false);
    // Surrounding blanks are dropped before matching, and the list hidden above must be shown
    // again.
    pellmar::SearchCustName(s(), " ABC ", f.List1, 1, f);
    ASSERT_EQ(f.List1.ListCount(), 2);
    EXPECT_EQ(f.List1.List(0), "ABC DAIRY                  0001");
    EXPECT_EQ(f.List1.List(1), "ABC FOODS                  0002");
    EXPECT_EQ(f.List1.Height(), 2 * 245 + 200);
    EXPECT_TRUE(f.List1.Visible());
    EXPECT_TRUE(f.Text1.empty());

    pellmar::SearchCustName(s(), "ZED", f.List1, 1, f);
    EXPECT_EQ(f.List1.ListCount(), 25);
    // Height is 245 a row plus 200, capped at 20 rows: two matches give 690, while 25 give 5100.
    EXPECT_EQ(f.List1.Height(), 20 * 245 + 200);
    // The search goes by name but must leave the code order selected on the shared table.
    EXPECT_EQ(core().DbHandle[1]->selected(), core().TagHandle[1]);

    // No match still empties the list of the 25 earlier entries.
    pellmar::SearchCustName(s(), "XYZ", f.List1, 1, f);
    EXPECT_EQ(f.List1.ListCount(), 0);
    EXPECT_TRUE(f.Text1.empty());
    EXPECT_EQ(f.focus, -1);
}

TEST_F(NameSearchTest, ASingleMatchFillsTheTargetsFields) {
    // Each target has its own pair of boxes, name after code, and its own box for the focus
    // afterwards.
    struct Case {
        int target;
        int nameBox, codeBox, focus;
    } cases[] = {{1, 1, 0, 2}, {3, 3, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        FakeInvoiceForm f(rt_, s());
        pellmar::SearchCustName(s(), "ABD", f.List1, c.target, f);
        EXPECT_EQ(f.List1.ListCount(), 1);
        // Comparing the whole map also proves that no third box was written.
        EXPECT_EQ(f.Text1, (std::map<int, std::string>{{c.nameBox, "ABD STORE                "},
                                                       {c.codeBox, "0003"}}));
        EXPECT_EQ(f.focus, c.focus);
        EXPECT_EQ(f.searchStates, (std::vector<int>{3, 3}));
        EXPECT_EQ(s().SearchState, 0);  // no pick left pending
    }
    // While the form fills its fields itself nothing is searched.
    FakeInvoiceForm f(rt_, s());
    // The same state 3 that was seen during filling. "ABD" would otherwise replace the list and
    // fill two boxes, so the kept entry shows the search returned at once.
    s().SearchState = 3;
    f.List1.AddItem("kept");
    pellmar::SearchCustName(s(), "ABD", f.List1, 1, f);
    EXPECT_EQ(f.List1.List(0), "kept");
    EXPECT_TRUE(f.Text1.empty());
}

}  // namespace
