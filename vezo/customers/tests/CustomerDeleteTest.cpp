// The customer form's delete: the refusals in their order, the question, the cascade over the
// customer's side records and files, a delete refused at its commit, a sale saved by another PC
// after the question, and a customer another PC changed while the form showed it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/os/File.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/customers/CustNotes.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;
using shared::FieldAt;
using namespace shared::schema::customer;
using forms::vbOK;
using forms::vbYes;

class CustomerDelete : public custfix::CustForm {
  protected:
    std::string Question(const std::string& name) {
        return "About to delete " + shared::PadRight(name, 25) + "." + '\r' + "Proceed?";
    }
};

TEST_F(CustomerDelete, RefusalsComeInTheirOrderAndChangeNothing) {
    struct Case {
        const char* what;
        int level;
        std::string code;
        std::string message;
    } cases[] = {
        {"level 3, no balance", 3, "0001", "You have No Access to this function!"},
        {"level 3, a balance", 3, "0002", "Customer has a non zero balance!"},
        {"not on file", 1, "0077", "Customer not selected!"},
        {"sales and payments", 1, "0003", "Payments present!"},
        {"credits", 1, "0004", "Credit transactions present!"},
        {"adjustments", 1, "0005", "Adjustments present!"},
    };
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO", {{BALANCE, "     12.50"}}),
               Cust("0003", "THREE"), Cust("0004", "FOUR"), Cust("0005", "FIVE")});
    Table("invprod", {fixture::Rec(68, {{2, "0003"}, {6, "20240910"}})});
    Table("cpayment", {fixture::Rec(36, {{2, "0003"}, {6, "20240910"}})});
    Table("credit", {fixture::Rec(44, {{2, "0004"}, {6, "20240910"}})});
    Table("adjust", {fixture::Rec(56, {{2, "0005"}, {6, "20240910"}})});
    const std::string before = Get("customer.dbf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().UserLevel = c.level;
        Run([&](vezo::Customer& f) {
            Show(f, c.code);
            d.answer(vbOK, c.message);
            d.click(f.Command5);
            d.press(forms::vbKeyEscape);
        });
    }
    EXPECT_EQ(Get("customer.dbf"), before);
}

TEST_F(CustomerDelete, DeletesTheCustomerAndFreesWhatHangsOffIt) {
    // Found by its code while the form shows name order.
    Customers({Cust("0001", "ZED"), Cust("0002", "ABLE"), Cust("0003", "MID")});
    const std::string order1 = fixture::Rec(72, {{2, "0002"}, {6, "0001"}, {10, "  12"}});
    const std::string order2 = fixture::Rec(72, {{2, "0002"}, {6, "0005"}, {10, "   3"}});
    const std::string other = fixture::Rec(72, {{2, "0003"}, {6, "0001"}, {10, "   1"}});
    Table("corder", {order1, other, order2});
    Table("cmessage", {fixture::Rec(104, {{2, "0002"}, {6, "HELLO THERE"}})});
    Table("dateadd", {fixture::Rec(32, {{2, "0002"}, {6, "20240101"}})});
    Table("creditor", {fixture::Rec(460, {{2, "0002"}, {243, "1"}})});
    Table("custdet", {fixture::Rec(400, {{2, "0002"}, {290, "ABLE LONG"}})});
    for (const char* f : {"0002.txt", "0002.su1", "0002.su2", "0003.txt"}) Put(f, "x");
    Run([&](vezo::Customer& f) {
        d.click(f.Option2);
        d.click(f.Command1[0]);
        EXPECT_EQ(f.Cname.Text(), "ABLE");
        d.answer(vbYes, Question("ABLE"));
        d.click(f.Command5);
        EXPECT_EQ(f.Cname.Text(), "MID");  // the first in name order
        EXPECT_EQ(s().CustSrchCount, 2);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_TRUE(Stored("0002").empty());
    EXPECT_EQ(Records("customer", "NAME").size(), 2u);
    auto freed = [](std::string r) {
        shared::PutField(r, 2, 8, "00000000");
        return r;
    };
    EXPECT_EQ(Records("corder", "PROD"),
              (std::vector<std::string>{freed(order1), freed(order2), other}));
    EXPECT_EQ(
        Records("cmessage", "CODE"),
        std::vector<std::string>{freed(fixture::Rec(104, {{2, "0002"}, {6, "HELLO THERE"}}))});
    EXPECT_TRUE(Records("dateadd", "CODE").empty());
    EXPECT_EQ(Records("creditor", "CODE"),
              std::vector<std::string>{" 0000" + std::string(455, ' ')});
    EXPECT_EQ(Records("custdet", "CODE"),
              std::vector<std::string>{" 0000" + std::string(395, ' ')});
    for (const char* f : {"0002.txt", "0002.su1", "0002.su2"}) EXPECT_FALSE(Exists(f)) << f;
    EXPECT_TRUE(Exists("0003.txt"));
}

// A delete refused where its changes reach the files (the commit, as a full disk would) is
// told and put back whole: the customer, its lines and its files stay.
TEST_F(CustomerDelete, ADeleteRefusedAtItsCommitIsToldAndKeepsTheCustomer) {
    Customers({Cust("0001", "ZED"), Cust("0002", "ABLE")});
    const std::string order = fixture::Rec(72, {{2, "0002"}, {6, "0001"}, {10, "  12"}});
    Table("corder", {order});
    for (const char* f : {"0002.txt", "0002.su1"}) Put(f, "x");
    struct FailCorder {
        static void Hook(const std::string& path) {
            if (path.ends_with("/corder.dbf")) throw os::Error("write", path, EIO);
        }
    };
    Run([&](vezo::Customer& f) {
        d.type(f.Ccode, "2");
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Cname.Text(), "ABLE");
        d.answer(vbYes, Question("ABLE"));
        d.answer(vbOK);  // the failure
        os::File::setChangeHook(&FailCorder::Hook);
        d.click(f.Command5);
        os::File::setChangeHook(nullptr);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_NE(d.messages().back().prompt.find("corder"), std::string::npos) << d.messages().back().prompt;
    EXPECT_FALSE(Stored("0002").empty());
    EXPECT_EQ(Records("corder", "PROD"), std::vector<std::string>{order});
    for (const char* f : {"0002.txt", "0002.su1"}) EXPECT_TRUE(Exists(f)) << f;
}

TEST_F(CustomerDelete, NoAnswersNothing) {
    Customers({Cust("0001", "ONE")});
    const std::string before = Get("customer.dbf");
    Run([&](vezo::Customer& f) {
        d.answer(forms::vbNo, Question("ONE"));
        d.click(f.Command5);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_EQ(Get("customer.dbf"), before);
}

// Another PC saves a sale for the customer between the question and the delete's lock: the
// checks made again under the lock refuse the delete.
TEST_F(CustomerDelete, ASaleSavedAfterTheQuestionRefusesUnderTheLock) {
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    const std::string before = Get("customer.dbf");
    os::Clock clock2;
    forms::Headless rt2;
    vezo::State other(dir(), clock2, rt2);
    auto held = std::make_unique<shared::UpdateLock>(dir());
    ASSERT_TRUE(held->Held());
    std::thread pc2([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        shared::OpenTable(other.core, "invprod", 4, "CCODE", 4);
        other.core.RecStr = fixture::Rec(68, {{2, "0001"}, {6, "20240913"}});
        shared::WriteRecord(other.core, 4, 0);
        vezo::CloseTables(other);
        held.reset();
    });
    Run([&](vezo::Customer& f) {
        d.answer(vbYes, Question("ONE"));
        d.answer(vbOK, "Sales present!");
        d.click(f.Command5);
        d.press(forms::vbKeyEscape);
    });
    pc2.join();
    EXPECT_EQ(Get("customer.dbf"), before);
}

// The customer shown is changed before this PC deletes it: by another PC, the delete is refused,
// told and the stored customer shown, and a second delete goes through; by this PC's own save,
// or looked at only on another PC, the delete goes through at once. The tables end as when the
// change is made first and the customer then shown and deleted.
TEST_F(CustomerDelete, ACustomerChangedSinceItWasShownIsNotDeletedUnseen) {
    using Play = std::function<void(forms::Driver&, vezo::Customer&)>;
    const Play phone = [](forms::Driver& dr, vezo::Customer& f) {
        f.Tele[0].setText("");
        dr.type(f.Tele[0], "5550 2222");
        dr.answer(vbOK, "Information Saved!");
        dr.click(f.Command3);
    };
    const Play look = [](forms::Driver&, vezo::Customer&) {};
    struct Case {
        const char* what;
        Play other, mine;  // on another PC, and here, before the delete
        bool refused;
        const char* phone;  // of the customer deleted
    };
    const Case cases[] = {
        {"the phone saved on another PC", phone, nullptr, true, "5550 2222"},
        {"the phone saved here", nullptr, phone, false, "5550 2222"},
        {"looked at on another PC", look, nullptr, false, "5550 1111"},
    };
    const auto books = [&] {
        std::vector<std::string> all = RecordsByNumber("customer", "CODE");
        for (const std::string& r : RecordsByNumber("corder", "PROD")) all.push_back(r);
        return all;
    };
    const auto start = [&] {
        Customers({Cust("0001", "ONE", {{PHONE, "5550 1111"}}), Cust("0002", "TWO")});
        Table("corder", {fixture::Rec(72, {{2, "0001"}, {6, "0001"}, {10, "  12"}})});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The control: the change made first, then the customer shown and deleted.
        start();
        Run([&](vezo::Customer& f) {
            Show(f, "0001");
            if (c.other || c.mine) (c.other ? c.other : c.mine)(d, f);
            d.answer(vbYes, Question("ONE"));
            d.click(f.Command5);
            d.press(forms::vbKeyEscape);
        });
        const std::vector<std::string> control = books();

        start();
        Run([&](vezo::Customer& f) {
            Show(f, "0001");
            if (c.mine) c.mine(d, f);
            if (c.other) {
                fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
                pc2.Run<vezo::Customer>("Customer", [&](vezo::Customer& g) {
                    g.Ccode.setText("0001");
                    pc2.d.focus(g.Cname);
                    c.other(pc2.d, g);
                    pc2.d.press(forms::vbKeyEscape);
                });
            }
            d.answer(vbYes, Question("ONE"));
            if (c.refused) {
                d.answer(vbOK, shared::ChangedMeanwhileText("customer 0001"));
                d.click(f.Command5);
                EXPECT_FALSE(Stored("0001").empty());
                EXPECT_EQ(f.Tele[0].Text(), "5550 2222");
                d.answer(vbYes, Question("ONE"));
            }
            d.click(f.Command5);
            EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
            d.press(forms::vbKeyEscape);
        });
        EXPECT_TRUE(Stored("0001").empty());
        EXPECT_EQ(books(), control);
        EXPECT_EQ(shared::RTrim(FieldAt(control[0], PHONE)), c.phone);
    }
}

}  // namespace

namespace {

// What the delete takes with customer 0001, saved on another PC after this PC showed the
// customer: before the delete is clicked, or while the delete waits at the update lock another
// user holds. Each refuses the delete, told by what changed, the customer shown again and
// everything kept as the other PC saved it; the next delete then takes it all, the tables ending
// as when the change is made first and the customer then shown and deleted. This PC's own note,
// written through its notes form, does not refuse.
TEST_F(CustomerDelete, WhatAnotherPcSavedUnderTheCustomerMeanwhileStopsTheDelete) {
    using Save = std::function<void(vezo::State&)>;
    // A record written as another PC's save writes it: appended, or the customer's record changed.
    const auto append = [](const char* table, std::string rec) -> Save {
        return [table, rec](vezo::State& o) {
            shared::OpenTable(o.core, table, 4, "CODE", 4);
            o.core.RecStr = rec;
            EXPECT_EQ(shared::WriteRecord(o.core, 4, 0), 0);
            vezo::CloseTables(o);
        };
    };
    const auto change = [](const char* table, int col, std::string value) -> Save {
        return [table, col, value](vezo::State& o) {
            shared::OpenTable(o.core, table, 4, "CODE", 4);
            ASSERT_EQ(shared::SeekRecord(o.core, "0001", 4), 0);
            std::string r = o.core.RecStr;
            shared::PutField(r, col, static_cast<int>(value.size()), value);
            o.core.RecStr = r;
            EXPECT_EQ(shared::WriteRecord(o.core, 4, xb::d4recNoLow(o.core.DbHandle[4])), 0);
            vezo::CloseTables(o);
        };
    };
    const auto file = [this](const char* name, std::string bytes) -> Save {
        return [this, name, bytes](vezo::State&) { Put(name, bytes); };
    };
    struct Case {
        const char* what;
        Save save;
    };
    const Case cases[] = {
        {"the standing orders",
         append("corder", fixture::Rec(72, {{2, "0001"}, {6, "0005"}, {10, "   4"}}))},
        {"the messages", append("cmessage", fixture::Rec(104, {{2, "0001"}, {6, "CALL FIRST"}}))},
        {"the credit control", change("creditor", 243, "2")},
        {"the details", change("custdet", 290, "ONE PTY LTD")},
        {"the date added", change("dateadd", 6, "20240201")},
        {"the notes", file("0001.txt", "GATE CODE 1234\r\n")},
        {"the suspension dates", file("0001.su2", "20240920")},
    };
    const auto start = [&] {
        Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
        Table("corder", {fixture::Rec(72, {{2, "0001"}, {6, "0001"}, {10, "  12"}})});
        Table("cmessage", {fixture::Rec(104, {{2, "0001"}, {6, "HELLO"}})});
        Table("creditor", {fixture::Rec(460, {{2, "0001"}, {243, "1"}})});
        Table("custdet", {fixture::Rec(400, {{2, "0001"}, {290, "ONE LONG"}})});
        Table("dateadd", {fixture::Rec(32, {{2, "0001"}, {6, "20240101"}})});
        for (const char* f : {"0001.txt", "0001.su1", "0001.su2"})
            std::filesystem::remove(dir() + f);
        Put("0001.txt", "x");
    };
    const auto books = [&] {
        std::vector<std::string> all;
        for (const char* t : {"customer", "corder", "cmessage", "creditor", "custdet", "dateadd"})
            for (const std::string& r : RecordsByNumber(t, "CODE")) all.push_back(r);
        for (const char* f : {"0001.txt", "0001.su1", "0001.su2"})
            all.push_back(Exists(f) ? Get(f) : "-");
        return all;
    };
    // Deletes the customer shown; told, when given, comes after the question.
    const auto remove = [&](forms::Driver& dr, vezo::Customer& f, const std::string& told = "") {
        dr.answer(vbYes, Question("ONE"));
        if (!told.empty()) dr.answer(vbOK, told);
        dr.click(f.Command5);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The control: the other PC's save first, then the customer shown and deleted.
        start();
        {
            fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
            c.save(pc2.s);
        }
        const std::vector<std::string> saved = books();
        Run([&](vezo::Customer& f) {
            Show(f, "0001");
            remove(d, f);
            d.press(forms::vbKeyEscape);
        });
        const std::vector<std::string> control = books();
        EXPECT_TRUE(Stored("0001").empty());

        for (const bool atTheLock : {false, true}) {
            SCOPED_TRACE(atTheLock ? "while the delete waits at the lock" : "before the delete");
            start();
            Run([&](vezo::Customer& f) {
                Show(f, "0001");
                fixture::SecondPc pc2(s(), vezo::RegisterCustomersForms);
                std::unique_ptr<shared::UpdateLock> held;
                std::thread other;
                if (atTheLock) {
                    held = std::make_unique<shared::UpdateLock>(dir());
                    ASSERT_TRUE(held->Held());
                    other = std::thread([&] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(300));
                        c.save(pc2.s);
                        held.reset();
                    });
                } else {
                    c.save(pc2.s);
                }
                remove(d, f,
                       shared::ChangedMeanwhileText(std::string(c.what) + " of customer 0001"));
                if (other.joinable()) other.join();
                EXPECT_EQ(books(), saved);
                EXPECT_EQ(f.Cname.Text(), "ONE");
                remove(d, f);
                EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
                d.press(forms::vbKeyEscape);
            });
            EXPECT_EQ(books(), control);
        }
    }

    // A note written on this PC through its notes form is what the form shows: the delete goes on.
    start();
    Run([&](vezo::Customer& f) {
        Show(f, "0001");
        d.onModal<vezo::CustNotes>("CustNotes", [&](vezo::CustNotes& n) {
            n.Text1.setText("GATE CODE 1234");
            d.click(n.Command1);
        });
        d.press(forms::vbKeyF5);
        EXPECT_EQ(Get("0001.txt"), "GATE CODE 1234\r\n");
        remove(d, f);
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        d.press(forms::vbKeyEscape);
    });
    EXPECT_TRUE(Stored("0001").empty());
    EXPECT_FALSE(Exists("0001.txt"));
}

}  // namespace
