// The orders list's run sheet from the preliminary sales: the first selected day only, crates
// and units, a line of another round, the daily message, the suspension notice, and the code
// checks that leave report file 42 as it was.
#include <gtest/gtest.h>

#include "TruckFixture.h"
#include "vezo/deliveries/OrdList.h"

namespace {

using namespace trucks;
namespace cu = shared::schema::customer;
namespace pl = shared::schema::prelim;
namespace cm = shared::schema::cmessage;

// All seven days get the same round and drop, so the weekday a test ticks never changes who is on
// a round.
std::string Cust(const std::string& code, const std::string& name, const std::string& round,
                 const std::string& suspended = "0") {
    std::string r = Customer(code, name);
    for (int d = 1; d <= 7; ++d) {
        shared::PutField(r, cu::ROUNDNO(d), round);
        shared::PutField(r, cu::DROPPOS(d), "  10");
    }
    shared::PutField(r, cu::SUSPENDED, suspended);
    return r;
}

std::string Prelim(const std::string& cust, const std::string& date, const std::string& round,
                   const std::string& prod, int qty) {
    std::string r(pl::kWidth, ' ');
    shared::PutField(r, pl::CUSTCODE, cust);
    shared::PutField(r, pl::DATE, date);
    shared::PutField(r, pl::ROUND, round);
    shared::PutField(r, pl::PRODCODE, prod);
    shared::PutField(r, pl::PRELIMQTY, shared::IntPadLeft(std::to_string(qty), 3));
    return r;
}

class FromPrelimTest : public trucks::Folder {
  protected:
    void SetUp() override {
        trucks::Folder::SetUp();
        // 0003 and 0004 are both suspended, but on rounds 1 and 2, so a notice for round 1 must
        // name 0003 alone.
        Table("customer",
              {Cust("0001", "CORNER STORE", " 1"), Cust("0002", "HILL CAFE", " 1"),
               Cust("0003", "RIVER DELI", " 1", "1"), Cust("0004", "BAY KIOSK", " 2", "1")});
        // Saturday 7 September is day 2 of the week.
        Table("prelim", {Prelim("0001", "20240906", " 1", "0100", 4),
                         Prelim("0001", "20240907", " 1", "0500", 27),
                         Prelim("0001", "20240907", " 1", "0100", 5),
                         Prelim("0001", "20240907", " 2", "0200", 6)});
        std::string msg(cm::kWidth, ' ');
        shared::PutField(msg, cm::CODE, "0002");
        shared::PutField(msg, cm::MSGTEXT, "RING THE BELL");
        // The date is packed into three characters: the year less 1936, then month and day each
        // plus 64. 7 September 2024 gives 88, 73 and 71, the text XIG, so the message falls on the
        // Saturday that is printed.
        msg.replace(101, 3, std::string{char(2024 - 1936), char(64 + 9), char(64 + 7)});
        Table("cmessage", {msg});
        for (const char* t : {"corder", "custdet", "creditor", "discount", "prodgrp"}) Table(t);
    }
    // The script is registered before OpenForm because it plays while the modal form is open, and
    // it has to end with Command3. ASSERT_TRUE leaves only Run, so the calling test goes on after
    // a failed opening.
    void Run(std::function<void(vezo::OrdList&)> play) {
        d.onModal<vezo::OrdList>("OrdList", std::move(play));
        ASSERT_TRUE(s().OpenForm("OrdList"));
    }
    static std::string Desc(const std::string& d) {
        return std::string(7, ' ') + shared::PadRight(d, 25);
    }
};

TEST_F(FromPrelimTest, TheFirstDayInCratesWithTheMessageAndTheSuspensionNotice) {
    Run([&](vezo::OrdList& f) {
        d.check(f.Check3[1]);
        d.check(f.Check3[3]);
        d.check(f.Check3[5]);
        d.check(f.Check1[3]);
        d.type(f.Text1[0], "1");
        // Saturday and Monday are both ticked, yet only Sat and its date may reach the sheet.
        d.check(f.wkday[1]);
        d.check(f.wkday[3]);
        d.click(f.Command1);
        d.click(f.Command3);
    });
    const std::string r = Get("report42AB.fil");
    // Two of the four rows remain: the 4 is Friday's and the 6 belongs to round 2. 27 prints as 2
    // crates and 3 units (2 x 12 + 3), 5 as no crate and 5 units. Product 0100 comes first
    // although its row was given after 0500. The 79 blanks are an empty address line, 25 + 2 + 25
    // + 2 + 25.
    const std::string want =
        " 8 80  825 37 2 39 4 45 4 49 5 57 6 63 6 69 6\r\n Preliminary  Sales    \r\n"
        "# 5  For Round  1.  For 07-09-2024.\r\n       Product                     Sat\r\n"
        "# 5 \r\n# 5 0001    " +
        shared::PadRight("CORNER STORE", 25) + "  " + std::string(14, ' ') + "   " +
        std::string(25, ' ') + "\r\n# 5" + std::string(79, ' ') + "\r\n" + Desc("FULL CREAM 2L") +
        "    Cr   0  Unit    5\r\n" + Desc("WHITE BREAD") + "    Cr   2  Unit    3\r\n" + "# 5" +
        shared::PadRight("RING THE BELL", 96) + "\r\n" + "\r\n#1  Customer : 0003  " +
        shared::PadRight("RIVER DELI", 25) + "\r\n#5   ****** SUSPENDED ******\r\n\r\n";
    EXPECT_EQ(r, want);
}

TEST_F(FromPrelimTest, ACodeNotFoundLeavesTheReportAsItWas) {
    Put("report42AB.fil", "before");
    Run([&](vezo::OrdList& f) {
        d.check(f.Check3[1]);
        d.type(f.Text1[2], "0009");
        // The answer is lined up before the click, as the message comes up while Command1 is still
        // running.
        d.answer(vbOK, "Customer Not Found!");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    EXPECT_EQ(Get("report42AB.fil"), "before");
    // An empty code box counts as "0000": the whole walk, the day before the week without a day.
    Run([&](vezo::OrdList& f) {
        // Check3[1] is not ticked again: the form keeps its options between openings, and the
        // heading checked below still has the preliminary sales form.
        f.Text1[2].setText("");
        d.click(f.Command1);
        d.click(f.Command3);
    });
    const std::string r = Get("report42AB.fil");
    EXPECT_NE(r.find("For 05-09-2024."), std::string::npos) << r;
    EXPECT_EQ(r.find("RIVER DELI"), std::string::npos) << "no notice without the box";
}

}  // namespace
