// Journal postings through the form: both accounts posted by the class rule, the account's list
// (as ledger 1 first, then as ledger 2), the deletion that reverses the posting and frees its
// record for the next save, a deletion of a posting changed since it was listed, the access
// levels and the refusals.
#include "shared/forms/CustSrch.h"
#include "shared/records/LoadStamp.h"
#include "vezo/ledger/Posting.h"
#include "vezo/ledger/tests/LedgerFixture.h"

namespace {

using namespace ledger_test;

std::string Post(const std::string& date, const std::string& side, const std::string& code1,
                 const std::string& code2, double amount, const std::string& details) {
    return " " + date + side + code1 + code2 + shared::FormatMoney(amount, 8) +
           shared::PadRight(details, 18);
}
// The customer search of the main program.
class Search : public shared::CustSrch {
  public:
    explicit Search(vezo::State& s)
        : shared::CustSrch(s.core.Rt, s.core, s.CustSrchList, s.CustSrchCount, s.FormActive),
          s_(s) {}

  private:
    shared::ReportEnv MakeReportEnv() override { return s_.MakeReportEnv(); }
    vezo::State& s_;
};
const std::string kFreed = std::string(10, ' ') + "00000000" + std::string(26, ' ');

class PostingTest : public LedgerFolder {
  protected:
    void SetUp() override {
        LedgerFolder::SetUp();
        Table("genled",
              {Account("1020", "RETAINED"), Account("2000", "ASSETS"), Account("2110", "BANK"),
               Account("2140", "DEBTORS"), Account("4010", "SALES"), Account("6050", "DISCOUNTS")});
        Table("posting");
        Table("customer",
              {fixture::Rec(shared::schema::customer::kWidth, {{2, "0001"}, {6, "A. BROWN"}})});
    }
    void Play(std::function<void(vezo::Posting&)> play) {
        d.onModal<vezo::Posting>("Posting", [&](vezo::Posting& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command2);
        });
        ASSERT_TRUE(s().OpenForm("Posting"));
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
    }
    static void Choose(forms::ComboBox& c, const std::string& code) {
        for (int i = 0; i < c.ListCount(); ++i)
            if (c.List(i).substr(0, 4) == code) c.setListIndex(i);
    }
    // Enters a posting and saves it with F2 from the details box.
    void Enter(vezo::Posting& f, const std::string& date, bool add, const std::string& code1,
               const std::string& code2, const std::string& amount) {
        f.Text1.setText("");
        d.type(f.Text1, date);
        d.click(add ? f.Option1 : f.Option2);
        Choose(f.Combo1, code1);
        Choose(f.Combo2, code2);
        f.Text2.setText("");
        d.type(f.Text2, amount);
        f.Text3.setText("");
        d.type(f.Text3, "JOURNAL");
        d.answer(forms::vbOK, "Information Saved!");
        d.press(forms::vbKeyF2);
    }
    // The list of ledger 1 after leaving Combo1.
    std::vector<std::string> List(vezo::Posting& f, const std::string& code) {
        d.focus(f.Combo1);
        Choose(f.Combo1, code);
        d.focus(f.Text2);
        std::vector<std::string> out;
        for (int i = 0; i < f.List1.ListCount(); ++i) out.push_back(f.List1.List(i));
        return out;
    }
    void Delete(vezo::Posting& f, int line) {
        d.select(f.List1, line);
        d.answer(forms::vbYes, "Are you sure you wish to delete the selected posting?");
        d.answer(forms::vbOK, "Posting Deleted!");
        d.click(f.Command4);
    }
};

TEST_F(PostingTest, TheRuleOnTheLedgerAndItsReversal) {
    struct Case {
        bool add;
        const char* code1;
        const char* code2;
        const char* amount;
        const char* got1;
        const char* got2;
    } cases[] = {
        {true, "6050", "2110", "500", "500.00", "-500.00"},
        {false, "4010", "2140", "200", "-200.00", "-200.00"},
        {true, "2110", "1020", "1000", "1000.00", "1000.00"},
    };
    for (const Case& c : cases) {
        Table("posting");
        Table("genled", {Account("1020"), Account("2110"), Account("2140"), Account("4010"),
                         Account("6050")});
        Play([&](vezo::Posting& f) {
            Enter(f, "13-09-2024", c.add, c.code1, c.code2, c.amount);
            EXPECT_EQ(f.ActiveControl(), &f.Combo1);
            auto sep = Buckets();
            EXPECT_EQ(sep[c.code1], c.got1) << c.code1;
            EXPECT_EQ(sep[c.code2], c.got2) << c.code2;
            EXPECT_EQ(Imbalance(), 0) << c.code1;
            const auto lines = List(f, c.code1);
            ASSERT_EQ(lines.size(), 1u);
            Delete(f, 0);
            EXPECT_EQ(f.List1.ListCount(), 0);
            sep = Buckets();
            EXPECT_EQ(sep[c.code1], "0.00");
            EXPECT_EQ(sep[c.code2], "0.00");
            // The same line deleted a second time (as from a list shown before) changes nothing
            // and says so.
            f.List1.AddItem(lines[0]);
            d.select(f.List1, 0);
            d.answer(forms::vbYes);
            d.answer(forms::vbOK, shared::ChangedMeanwhileText("the posting of 13-09-2024"));
            d.click(f.Command4);
            EXPECT_EQ(Buckets(), sep);
        });
        EXPECT_EQ(Records("posting", "DATE"), std::vector<std::string>{kFreed});
    }
}

TEST_F(PostingTest, ListFreedRecordReusedAndAStaleLine) {
    Table("posting", {Post("20240910", "T", "6050", "2110", 5, "LATER AS LEDGER 1"),
                      Post("20240902", "T", "4010", "2110", 7, "EARLIER, LEDGER 2"),
                      Post("20240905", "F", "2110", "2110", 0, "BOTH SIDES")});
    Play([&](vezo::Posting& f) {
        const auto lines = List(f, "2110");
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "05-09-2024 F  2110  2110      0.00 BOTH SIDES          3");
        EXPECT_EQ(lines[1], "02-09-2024 T  4010  2110      7.00 EARLIER, LEDGER 2   2");
        EXPECT_EQ(lines[2], lines[0]);  // as ledger 2, the same posting
        EXPECT_EQ(lines[3].substr(35, 17), "LATER AS LEDGER 1");

        // Another PC deletes the posting of line 2 and its freed record takes a new posting:
        // the line no longer names what is on file: the delete changes nothing and says so.
        Overwrite(dir() + "posting", 2, Post("20240911", "T", "6050", "1020", 9, "ELSEWHERE"));
        const std::string before = Get("genled.dbf");
        const auto postings = Records("posting", "DATE");
        d.select(f.List1, 1);
        d.answer(forms::vbYes);
        d.answer(forms::vbOK, shared::ChangedMeanwhileText("the posting of 02-09-2024"));
        d.click(f.Command4);
        EXPECT_EQ(Get("genled.dbf"), before);
        EXPECT_EQ(Records("posting", "DATE"), postings);
        EXPECT_EQ(Get("genled.dbf"), before);
        EXPECT_EQ(f.List1.ListCount(), 3);

        // A zero posting is deleted without postings; the next save takes its record.
        const std::string books = Get("genled.dbf");
        Delete(f, 0);
        EXPECT_EQ(Get("genled.dbf"), books);
        Enter(f, "13-09-2024", true, "6050", "2110", "1.25");
        // Cancel and No leave the posting.
        List(f, "6050");
        for (int answer : {forms::vbNo, forms::vbCancel}) {
            d.select(f.List1, 0);
            d.answer(answer);
            d.click(f.Command4);
        }
    });
    const auto recs = Records("posting", "DATE");
    EXPECT_EQ(recs.size(), 3u);
    EXPECT_EQ(shared::FieldAt(Records("posting", "CODE1").at(2), 2, 43),
              Post("20240913", "T", "6050", "2110", 1.25, "JOURNAL").substr(1));
}

TEST_F(PostingTest, AccessAndRefusals) {
    Table("posting", {Post("20240910", "T", "6050", "2110", 5, "OLD")});
    const std::string before = Get("genled.dbf");
    Play([&](vezo::Posting& f) {
        struct Case {
            const char* date;
            const char* code1;
            const char* code2;
            const char* amount;
            const char* message;
        } cases[] = {
            {"", "6050", "2110", "1", "You must specify a Valid Date!"},
            {"13-09-2024", "2000", "2110", "1", "Cannot use a heading code!"},
            {"13-09-2024", "6050", "2000", "1", "Cannot use a heading code!"},
            {"13-09-2024", "6050", "2110", "123456.78", "The amount cannot be more than 99999.99!"},
            {"13-09-2024", "6050", "2110", "99999999", "The amount cannot be more than 99999.99!"},
            {"13-09-2024", "6050", "2110", "-100000.5", "The amount cannot be less than -9999.99!"},
        };
        d.focus(f.Text3);
        for (const Case& c : cases) {
            f.Text1.setText(c.date);
            Choose(f.Combo1, c.code1);
            Choose(f.Combo2, c.code2);
            f.Text2.setText(c.amount);
            d.answer(forms::vbOK, c.message);
            d.click(f.Command1);
        }
        // A level-2 user saves postings but cannot delete them; above level 4 nothing is saved.
        s().UserLevel = 5;
        f.Text2.setText("1");
        f.Text1.setText("13-09-2024");
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.click(f.Command1);
        s().UserLevel = 2;
        Enter(f, "13-09-2024", true, "6050", "2110", "99999.99");
        ASSERT_EQ(List(f, "6050").size(), 2u);
        d.select(f.List1, 0);
        d.answer(forms::vbOK, "You have No Access to this function!");
        d.click(f.Command4);
        // F1 shows the customer search, which opens the customers on a slot of its own: the
        // accounts and postings stay open for the next save.
        bool searched = false;
        s().Forms["CustSrch"] = [&](vezo::State& st) {
            Search f(st);
            f.Show(forms::vbModal);
        };
        d.onModal<Search>("CustSrch", [&](Search& cs) {
            searched = true;
            d.press(forms::vbKeyEscape);
            EXPECT_FALSE(cs.Loaded());
        });
        d.press(forms::vbKeyF1);
        EXPECT_TRUE(searched);
        Enter(f, "13-09-2024", true, "6050", "2110", "0.01");
        EXPECT_EQ(List(f, "6050").size(), 3u);
    });
    EXPECT_EQ(Records("posting", "DATE").size(), 3u);
    EXPECT_EQ(Buckets().at("6050"), "100000.00");
    EXPECT_EQ(Buckets().at("2110"), "-100000.00");
}

TEST_F(PostingTest, EveryControlLiesInsideTheForm) {
    vezo::Posting f(s());
    for (const forms::Control* c : f.Controls()) {
        EXPECT_LE(c->Left() + c->Width(), f.ScaleWidth()) << c->fullName();
        EXPECT_LE(c->Top() + c->Height(), f.ScaleHeight()) << c->fullName();
    }
}

}  // namespace
