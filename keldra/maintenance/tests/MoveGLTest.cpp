// Move G.L. Transactions over a fixture folder: every expense, supplier invoice and posting side
// of the From account gets the To account (a posting with both sides From twice); an account
// used only on the balancing side is moved by the last pass only; a table that cannot be written
// stops the move and leaves nothing of it; the refusals change nothing.
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/maintenance/MoveGL.h"
#include "platform/forms/Constants.h"

namespace {

namespace gl = shared::schema::genled;
namespace ex = shared::schema::expense;
namespace si = shared::schema::sinvoice;
namespace po = shared::schema::posting;

class MoveGLTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        table("genled", {row(gl::kWidth, {{gl::CODE, "1010"}, {gl::NAME, "BANK"}}),
                         row(gl::kWidth, {{gl::CODE, "6100"}, {gl::NAME, "FUEL"}}),
                         row(gl::kWidth, {{gl::CODE, "6200"}, {gl::NAME, "REPAIRS"}}),
                         row(gl::kWidth, {{gl::CODE, "6300"}, {gl::NAME, "SUNDRY"}})});
        table("expense", {expense("6100", "20240801"), expense("6200", "20240802"),
                          expense("6100", "20240803"), expense("6100", "20240701")});
        table("Sinvoice", {row(si::kWidth, {{si::SUPPCODE, "0001"}, {si::DATE, "20240805"}, {si::GLCODE, "6100"}}),
                           row(si::kWidth, {{si::SUPPCODE, "0002"}, {si::DATE, "20240806"}, {si::GLCODE, "1010"}})});
        table("posting", {posting("6100", "1010", "20240810"), posting("6100", "6100", "20240811"),
                          posting("1010", "6100", "20240812"), posting("1010", "6300", "20240813"),
                          posting("6300", "6300", "20240814")});
    }
    static std::string expense(const char* code, const char* date) {
        return row(ex::kWidth, {{ex::GLCODE, code}, {ex::DATE, date}});
    }
    static std::string posting(const char* c1, const char* c2, const char* date) {
        return row(po::kWidth, {{po::DATE, date}, {po::CODE1, c1}, {po::CODE2, c2}});
    }
    // Picks the two accounts by list index and runs the move; answers and the status seen.
    std::string move(int from, int to, const std::vector<std::pair<int, std::string>>& answers) {
        std::string status;
        d.onModal<keldra::MoveGL>("MoveGL", [&](keldra::MoveGL& f) {
            EXPECT_EQ(f.Combo1[0].ListCount(), 4);
            EXPECT_EQ(f.Combo1[0].Text(), "1010  BANK" + std::string(28, ' '));
            d.select(f.Combo1[0], from);
            d.select(f.Combo1[1], to);
            for (const auto& [a, p] : answers) d.answer(a, p);
            d.click(f.Command1);
            status = f.Label1[4].Caption();
            d.click(f.Command2);
        });
        keldra::MoveGL f(st);
        f.Show(forms::vbModal);
        return status;
    }
    std::vector<std::string> column(const char* table, shared::schema::Col c) {
        std::vector<std::string> out;
        for (const std::string& r : records(table)) out.push_back(shared::FieldAt(r, c));
        return out;
    }
    const std::string kAsk = "About to move transactions!\rNo Other Users should be on system!\rProceed?";
};

TEST_F(MoveGLTest, EveryTransactionOfTheFromAccountMoves) {
    EXPECT_EQ(move(1, 2, {{forms::vbYes, kAsk}}), "Operation completed.");
    EXPECT_EQ(column("expense", ex::GLCODE), (std::vector<std::string>{"6200", "6200", "6200", "6200"}));
    EXPECT_EQ(column("Sinvoice", si::GLCODE), (std::vector<std::string>{"6200", "1010"}));
    EXPECT_EQ(column("posting", po::CODE1), (std::vector<std::string>{"6200", "6200", "1010", "1010", "6300"}));
    EXPECT_EQ(column("posting", po::CODE2), (std::vector<std::string>{"1010", "6200", "6200", "6300", "6300"}));
    EXPECT_EQ(d.messages().size(), 1u);  // the question only
}

TEST_F(MoveGLTest, AnAccountOnlyOnTheBalancingSideMovesInTheLastPass) {
    // 6300 is only on the balancing side of two postings.
    table("posting", {posting("1010", "6300", "20240813"), posting("6100", "6300", "20240815")});
    table("expense", {expense("6100", "20240801")});
    table("Sinvoice", {});
    EXPECT_EQ(move(3, 2, {{forms::vbYes, kAsk}}), "Operation completed.");
    EXPECT_EQ(column("posting", po::CODE1), (std::vector<std::string>{"1010", "6100"}));
    EXPECT_EQ(column("posting", po::CODE2), (std::vector<std::string>{"6200", "6200"}));
    EXPECT_EQ(column("expense", ex::GLCODE), (std::vector<std::string>{"6100"}));
}

// A table that cannot be written stops the move, tells which, and leaves nothing of it.
TEST_F(MoveGLTest, ATableThatCannotBeWrittenStopsTheMoveAndLeavesNothingOfIt) {
    const auto expense = column("expense", ex::GLCODE);
    {
        FailFirstChange fail("posting.");
        move(1, 2, {{forms::vbYes, kAsk}, {forms::vbOK, "Could not write posting! Run again to finish."}});
    }
    EXPECT_EQ(column("expense", ex::GLCODE), expense);
    EXPECT_EQ(move(1, 2, {{forms::vbYes, kAsk}}), "Operation completed.");
    EXPECT_EQ(column("expense", ex::GLCODE), (std::vector<std::string>{"6200", "6200", "6200", "6200"}));
}

TEST_F(MoveGLTest, RefusalsChangeNothing) {
    const auto before = tableBytes();
    move(1, 1, {{forms::vbOK, "Codes are the same??"}});
    move(1, 2, {{forms::vbNo, kAsk}, {forms::vbOK, "User Terminated!"}});
    EXPECT_EQ(tableBytes(), before);
}

}  // namespace
