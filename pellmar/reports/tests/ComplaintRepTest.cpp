// Report 107 and the purge of the complaint report form on a small folder: the show boxes, line
// breaks and long texts, the round, suffix and customer choices with their heading words, the
// dates on the edges, the name search, and the purge of resolved or all complaints.
#include <cerrno>
#include <initializer_list>
#include <tuple>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/reports/ComplaintRep.h"
#include "platform/os/File.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace cp = shared::schema::complain;
namespace cr = shared::schema::creditor;

// Lays out one complaint by the schema's columns. In these tests a blank state is an open
// complaint, "1" a resolved one and "2" the record of how one was resolved. The date is stored
// year first, unlike the day-first dates that are typed and printed.
std::string Compl(const char* code, const char* date, const std::string& text, const char* state) {
    return Rec(cp::kWidth, {{cp::CODE.col, code},
                            {cp::DATE.col, date},
                            {cp::COMPLTEXT.col, text},
                            {cp::COMPLSTATE.col, state}});
}

// The 120 characters must break into 50, 50 and 20. Each part has its own letter, so a break one
// place off shows in the expected lines.
const std::string kLong = std::string(50, 'A') + std::string(50, 'B') + std::string(20, 'C');

// One listed line: date, code, name, round and suffix, the first 50 characters of the text.
std::string Body(const char* date, const char* code, const char* name, const char* round,
                 const std::string& text) {
    // The two blanks after the round are the place of the suffix letter and a separator. Before
    // the text stand 1 + 10 + 1 + 4 + 1 + 25 + 1 + 2 + 2 = 47 characters, which holds only for a
    // round of two characters: pass two blanks for no round, not an empty string.
    return std::string(" ") + date + " " + code + " " + shared::PadRight(name, 25) + " " + round +
           "  " + shared::PadRight(text, 50) + "\r\n";
}
// A further line of a long text. Its 47 blanks equal the width Body puts before the text, so the
// two have to change together.
std::string More(const std::string& text) {
    return std::string(47, ' ') + shared::PadRight(text, 50) + "\r\n";
}

class ComplaintRepTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        // The user name becomes part of the report's file name, hence report107AB.fil below.
        s().UserName = "AB";
        s().UserLevel = 1;
        Table("customer", {Rec(cu::kWidth, {{2, "0001"}, {6, "A. BROWN"}, {31, " 5"}}),
                           Rec(cu::kWidth, {{2, "0002"}, {6, "C. DAVIS"}, {31, " 1"}}),
                           Rec(cu::kWidth, {{2, "0003"}, {6, "C. DUNN"}, {31, " 5"}})});
        // The purge test finds complaints by their position here, so new ones belong at the end.
        // The dates are out of order on purpose of the date order test: counted from 0, records 0
        // and 1 lie before the default period, 6 lies one day after it, and 4 and 5 lie on its
        // edges. Customer 0004 has no customer record.
        Table("complain", {Compl("0001", "20240820", "OLD RESOLVED", "1"),
                           Compl("0002", "20240825", "OLD OPEN", " "),
                           Compl("0001", "20240902", "MILK SOUR", " "),
                           Compl("0001", "20240905", "REPLACED THE MILK", "2"),
                           Compl("0002", "20240901", "LATE\r\nAGAIN", "1"),
                           Compl("0003", "20240910", kLong, " "),
                           Compl("0002", "20240911", "AFTER THE PERIOD", " "),
                           Compl("0004", "20240903", "CUSTOMER GONE", " ")});
        // Customers 0001 and 0003 are both on round 5, and the suffix B here is what tells them
        // apart in the suffix test.
        Table("creditor", {Rec(cr::kWidth, {{2, "0003"}, {cr::RNDSUFFIX.col, "B"}})});
    }
    template <class Play>
    void Run(Play play) {
        // The script is registered before Show, because a modal Show does not return until the
        // form is closed. The script therefore has to close the form itself, unless the play has
        // already done so.
        d.onModal<pellmar::ComplaintRep>("ComplaintRep", [&](pellmar::ComplaintRep& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::ComplaintRep form(s());
        form.Show(vbModal);
        // An answer still queued means that a message the test expected never came up.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    void Dates(pellmar::ComplaintRep& f, const char* from = "01092024",
               const char* to = "10092024") {
        d.type(f.Text1[0], from);
        d.press(vbKeyReturn);
        d.type(f.Text1[1], to);
        d.press(vbKeyReturn);
    }
    // The report file after a run with the given boxes typed after the dates.
    std::string Report(const char* code, const char* round,
                       std::initializer_list<std::pair<int, int>> checks = {},
                       const char* suffix = nullptr) {
        Run([&](pellmar::ComplaintRep& f) {
            Dates(f);
            // A null code types nothing, but the move to the round box still passes through the
            // code box. That differs from typing "0", although both end in a report on all
            // customers.
            if (code) {
                d.type(f.Text1[2], code);
                d.press(vbKeyReturn);
            }
            d.type(f.Text1[4], round);
            d.press(vbKeyReturn);
            // Null leaves the suffix box alone, while an empty string is typed into it as a blank
            // suffix.
            if (suffix) d.type(f.Text1[5], suffix);
            for (auto [i, v] : checks) d.check(f.Check1[i], v);
            d.click(f.Command1);
            EXPECT_TRUE(f.Command2.hasFocus());
        });
        return Get("report107AB.fil");
    }
    // Code and date of each complaint in record order.
    std::vector<std::string> Codes() const {
        // Reads the table's bytes directly instead of going through the form. In the dBASE header,
        // offset 8 holds the header length and offset 10 the record length, both as 16 bits with
        // the low byte first.
        const std::string f = Get("complain.dbf");
        const auto u16 = [&f](std::size_t at) {
            // Without the casts to unsigned char, a byte of 128 or more could turn negative and
            // spoil the sum.
            return static_cast<std::size_t>(static_cast<unsigned char>(f[at])) |
                   static_cast<std::size_t>(static_cast<unsigned char>(f[at + 1])) << 8;
        };
        std::vector<std::string> out;
        // Requiring a whole record to fit keeps a lone end-of-file byte from counting as one. The
        // step of 1 skips the deletion mark; the 12 characters after it are the code (4) and the
        // date (8).
        for (std::size_t at = u16(8); at + u16(10) <= f.size(); at += u16(10))
            out.push_back(f.substr(at + 1, 12));
        return out;
    }
};

// Stops before the "# 4" line, since that line names the chosen round, suffix and customer and so
// differs from test to test.
const std::string kHead =
    " 8102  210 13 4 1825 44 3 4850\r\n Complaint Report from 01-09-2024 to 10-09-2024.\r\n";
const std::string kHeading2 =
    " Date       Code Customer                  Rn  Complaint                                      "
    "   "
    "\r\n";

// Of the five complaints in the period, the one of 05-09 is missing because its state is "2",
// which the default boxes do not list. The carriage return and the line feed in "LATE AGAIN" each
// become one blank, and customer 0004, not on file, prints with a blank name and round.
TEST_F(ComplaintRepTest, OpenAndResolvedInDateOrderWithLineBreaksAndLongTexts) {
    // The empty code box left on the way reads as "0000": every customer, no name in the heading.
    EXPECT_EQ(Report(nullptr, ""),
              kHead + "# 4 \r\n" + kHeading2 +
                  Body("01-09-2024", "0002", "C. DAVIS", " 1", "LATE  AGAIN") +
                  Body("02-09-2024", "0001", "A. BROWN", " 5", "MILK SOUR") +
                  Body("03-09-2024", "0004", "", "  ", "CUSTOMER GONE") +
                  Body("10-09-2024", "0003", "C. DUNN", " 5", std::string(50, 'A')) +
                  More(std::string(50, 'B')) + More(std::string(20, 'C')));
    EXPECT_TRUE(Exists("report107AB.idx"));
    EXPECT_EQ(s().Busy, 0);
}

TEST_F(ComplaintRepTest, HowResolvedAloneListsOnlyTheResolutionRecords) {
    // With boxes 0 and 1 off, the open and resolved complaints drop out, and box 4 brings in state
    // "2". Code "0" and round "0" both mean no restriction and add no words to the heading.
    EXPECT_EQ(Report("0", "0", {{0, vbUnchecked}, {1, vbUnchecked}, {4, vbChecked}}),
              kHead + "# 4 \r\n" + kHeading2 +
                  Body("05-09-2024", "0001", "A. BROWN", " 5", "REPLACED THE MILK"));
}

TEST_F(ComplaintRepTest, ARoundAndACustomerWithTheirHeadingWords) {
    // Customer 0002 is on round 1, and 0004 has no customer record to give a round, so two of the
    // four default complaints remain.
    EXPECT_EQ(Report("0", "5"),
              kHead + "# 4 For round  5.  \r\n" + kHeading2 +
                  Body("02-09-2024", "0001", "A. BROWN", " 5", "MILK SOUR") +
                  Body("10-09-2024", "0003", "C. DUNN", " 5", std::string(50, 'A')) +
                  More(std::string(50, 'B')) + More(std::string(20, 'C')));
    // A customer given: the round is not applied, but the heading still names it.
    EXPECT_EQ(Report("2", "5"), kHead + "# 4 For round  5.  For " +
                                    shared::PadRight("C. DAVIS", 25) + "\r\n" + kHeading2 +
                                    Body("01-09-2024", "0002", "C. DAVIS", " 1", "LATE  AGAIN"));
}

TEST_F(ComplaintRepTest, ABlankSuffixSelectsTheCustomersWithoutOne) {
    // Set before Report creates the form, so that the form opens with the suffix choice turned on.
    s().cfg.Config3.SetRoundSuffixOn("1");
    // A blank suffix is a real choice, not a missing one: 0003 is on round 5 too, but its suffix B
    // keeps it out.
    EXPECT_EQ(Report("0", "5", {}, ""),
              kHead + "# 4 For round  5.   Suffix  .\r\n" + kHeading2 +
                  Body("02-09-2024", "0001", "A. BROWN", " 5", "MILK SOUR"));
    // Typed in lower case, the suffix still selects B and appears as a capital in the heading.
    const std::string withB = Report("0", "5", {}, "b");
    EXPECT_NE(withB.find("# 4 For round  5.   Suffix B.\r\n"), std::string::npos);
    EXPECT_NE(withB.find(" 10-09-2024 0003 " + shared::PadRight("C. DUNN", 25) + "  5B AAAA"),
              std::string::npos);
    EXPECT_EQ(withB.find("0001"), std::string::npos);
}

TEST_F(ComplaintRepTest, NoDateIsRefusedAndACodeBoxNeverVisitedNamesNobody) {
    Run([&](pellmar::ComplaintRep& f) {
        // The answer has to be queued before the click, because the message comes up while the
        // click is being handled.
        d.answer(vbOK, "Need Date!");
        d.click(f.Command1);
        EXPECT_FALSE(Exists("report107AB.fil"));
        // Typed without Enter, so the focus goes from date to date and never enters the code box.
        // The box stays empty instead of becoming "0000", which leaves the bare "For " in the
        // heading.
        d.type(f.Text1[0], "01092024");
        d.type(f.Text1[1], "01092024");
        d.click(f.Command1);
    });
    // Cuts the shared heading just before its end date and puts the 1st there. With both dates the
    // same, that one day is still reported.
    EXPECT_EQ(Get("report107AB.fil"),
              kHead.substr(0, kHead.find("10-09")) + "01-09-2024.\r\n# 4 For \r\n" + kHeading2 +
                  Body("01-09-2024", "0002", "C. DAVIS", " 1", "LATE  AGAIN"));
}

TEST_F(ComplaintRepTest, TheNameSearchWithNoneOneOrSeveralMatches) {
    Run([&](pellmar::ComplaintRep& f) {
        d.type(f.Text1[3], "Z");
        EXPECT_EQ(f.List2.ListCount(), 0);
        EXPECT_FALSE(f.List2.Visible());
        f.Text1[3].setText("C.");
        EXPECT_EQ(f.List2.ListCount(), 2);
        EXPECT_TRUE(f.List2.Visible());
        // Two entries at 240 each plus a fixed 200 make 680, so the list's height follows the
        // number of matches.
        EXPECT_EQ(f.List2.Height(), 2 * 240 + 200);
        EXPECT_EQ(f.List2.List(1), shared::PadRight("C. DUNN", 25) + "  0003");
        d.select(f.List2, 1);
        EXPECT_EQ(f.Text1[2].Text(), "0003");
        EXPECT_EQ(f.Text1[3].Text(), shared::PadRight("C. DUNN", 25));
        EXPECT_FALSE(f.List2.Visible());
        EXPECT_TRUE(f.Command1.hasFocus());
        // A single match is taken at once: code and name are filled in without a choice from the
        // list.
        f.Text1[3].setText("A.");
        EXPECT_EQ(f.Text1[2].Text(), "0001");
        EXPECT_EQ(f.Text1[3].Text(), shared::PadRight("A. BROWN", 25));
        EXPECT_EQ(s().SearchState, 0);
        d.type(f.Text1[2], "2");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[2].Text(), "0002");
        EXPECT_EQ(f.Text1[3].Text(), shared::PadRight("C. DAVIS", 25));
        d.type(f.Text1[2], "0");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[3].Text(), "All customers");
    });
}

TEST_F(ComplaintRepTest, ThePurgeFreesResolvedOrAllComplaintsBeforeTheDate) {
    s().UserLevel = 2;
    Run([&](pellmar::ComplaintRep& f) {
        Dates(f, "02092024");
        // Only the refusal is queued, no question about deleting: the level is checked before the
        // user is asked to confirm.
        d.answer(vbOK, "You have No Access to this function!");
        d.click(f.Command4);
    });
    EXPECT_EQ(Codes()[0], "000120240820");

    s().UserLevel = 1;
    // The whole file is kept, header included, so answering No must leave it the same to the byte.
    const std::string before = Get("complain.dbf");
    Run([&](pellmar::ComplaintRep& f) {
        Dates(f, "02092024");
        d.answer(vbNo, "Delete Resolved Complaints earlier than 02-09-2024.");
        d.click(f.Command4);
    });
    EXPECT_EQ(Get("complain.dbf"), before);

    // Resolved only, twice: the open complaint before the date and the one on it stay.
    for (int i = 0; i < 2; ++i) {
        // The second pass meets records the first one already freed, and has to give the same
        // result.
        Run([&](pellmar::ComplaintRep& f) {
            Dates(f, "02092024");
            d.answer(vbYes, "Delete Resolved Complaints earlier than 02-09-2024.");
            d.answer(vbOK, "Operation Complete!");
            d.click(f.Command4);
        });
        const std::vector<std::string> codes = Codes();
        // A freed complaint keeps its place with zeros for code and date. The table does not
        // shrink, so the positions of the others still hold.
        EXPECT_EQ(codes[0], "000000000000");
        EXPECT_EQ(codes[1], "000220240825");
        EXPECT_EQ(codes[2], "000120240902");
        EXPECT_EQ(codes[4], "000000000000");  // the resolved one of the 1st
    }
    Run([&](pellmar::ComplaintRep& f) {
        Dates(f, "02092024");
        // Box 2 limits the purge to resolved complaints. Turning it off changes the question to
        // "All" and lets the open complaint of 25-08 go as well.
        d.check(f.Check1[2], vbUnchecked);
        d.answer(vbYes, "Delete All Complaints earlier than 02-09-2024.");
        d.answer(vbOK, "Operation Complete!");
        d.click(f.Command4);
    });
    const std::vector<std::string> codes = Codes();
    EXPECT_EQ(codes[1], "000000000000");
    EXPECT_EQ(codes[2], "000120240902");
    EXPECT_EQ(codes[3], "000120240905");
}

// The purge is a save: a write refused on the way (the index here) puts every complaint back
// as it was and says so, "Operation Complete!" unsaid.
TEST_F(ComplaintRepTest, APurgeWhoseWriteFailsLeavesEveryComplaintAsItWas) {
    // The records (the header's change counter moves on as the save is put back).
    const auto records = [&] {
        const std::string t = Get("complain.dbf");
        return t.substr(static_cast<unsigned char>(t[8]) | static_cast<unsigned char>(t[9]) << 8);
    };
    const std::string before = records();
    // Once: the putting back writes the index too.
    static bool refuse;
    // The flag is static so that the hook can reach it without a capture.
    refuse = true;
    os::File::setChangeHook([](const std::string& path) {
        if (!refuse || !path.ends_with("complain.vdx")) return;
        refuse = false;
        // EIO is where the "Input/output error" in the expected message comes from.
        throw os::Error("write", path, EIO);
    });
    Run([&](pellmar::ComplaintRep& f) {
        Dates(f, "02092024");
        d.answer(vbYes, "Delete Resolved Complaints earlier than 02-09-2024.");
        d.answer(vbOK, "Could not write complain (Input/output error)!  Nothing has been saved.");
        d.click(f.Command4);
    });
    // The hook is not tied to this form or folder, so it is taken out before later tests write
    // files.
    os::File::setChangeHook(nullptr);
    EXPECT_EQ(records(), before);
}

}  // namespace
