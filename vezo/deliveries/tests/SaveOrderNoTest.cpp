// "Sa&ve Order# " of the delivery docket form: the checks (the last failing one shown), the value
// of the day's sales of the round, the ordernum record written new, over a freed record, over
// the customer's entry keeping its payment details or not, freed, or left; a failed write; and
// another PC changing the entry between the question and the save.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TruckFixture.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/UpdateLock.h"
#include "vezo/deliveries/DelivDkt.h"

namespace {

using namespace trucks;

const std::string kFreed = " " + std::string(63, '0');
const std::string kPaid =
    "20240915   11.00  000123"
    "1";  // date, amount, cheque, paid in full

// An ordernum record.
std::string Order(const std::string& no, const std::string& cust, const std::string& round,
                  const std::string& ymd, const std::string& amt,
                  const std::string& paid = std::string(25, ' ')) {
    return " " + shared::PadRight(no, 16) + cust + round + ymd + shared::PadLeft(amt, 8) + paid;
}

// A sales line priced at schedule 1 without tax.
std::string Priced(const std::string& cust, const std::string& prod, const std::string& truck,
                   int d, int qty) {
    std::string r = Sale(cust, "20240906", prod, truck, d, qty);
    r[42] = '1';
    r[43] = 'N';
    return r;
}

std::string SalePrice(const std::string& code, const std::string& price) {
    std::string r = Price(code, "20240101", "1.00");
    shared::PutField(r, shared::schema::prdprice::PRICE(1), shared::FormatDec4(price, 8));
    return r;
}

class SaveOrderNo : public trucks::Folder {
  protected:
    void SetUp() override {
        trucks::Folder::SetUp();
        for (const char* t : {"custdet", "discount", "corder", "cpayment", "credit", "adjust",
                              "weekend", "prelim", "cmessage", "creditor", "prodgrp", "comments"})
            Table(t);
        Table("customer", {Customer("0001", "CORNER STORE"), Customer("00AB", "BAY KIOSK")});
        Table("prdprice", {SalePrice("0100", "2.00"), SalePrice("0200", "0.50")});
        // Monday 9 September is day 4: round 1 sells 5 x 2.00 + 4 x 0.50; round 2 and the other
        // days are not counted.
        Table("invprod", {Priced("00AB", "0100", " 1", 4, 5), Priced("00AB", "0200", " 1", 4, 4),
                          Priced("00AB", "0200", " 2", 4, 9), Priced("00AB", "0100", " 1", 3, 7),
                          Priced("0001", "0100", " 1", 4, 3)});
        s().cfg.Config1.SetOrderNoLink("1");
        Table("ordernum");
    }
    void Run(std::function<void(vezo::DelivDkt&)> play) {
        d.onModal<vezo::DelivDkt>("DelivDkt", std::move(play));
        ASSERT_TRUE(s().OpenForm("DelivDkt"));
    }
    // The form filled for a save of order no of customer code, round "5" or as given.
    void Fill(vezo::DelivDkt& f, const std::string& no, const std::string& code = "ab",
              const std::string& round = "1") {
        d.type(f.Text1, round);
        d.type(f.Text5, code);
        d.type(f.Text6, code);
        d.type(f.Text4, "09-09-2024");
        d.type(f.Text7[2], no);
        d.check(f.Check1[9]);
        d.check(f.Check1[11], 0);  // the options are kept from the run before
        d.check(f.Check1[14], 0);
    }
    // Saves order no for 00AB, round 1, answering the boxes in turn.
    void Save(const std::string& no, std::vector<std::pair<int, std::string>> answers) {
        Run([&](vezo::DelivDkt& f) {
            Fill(f, no);
            for (auto& [v, prompt] : answers) d.answer(v, prompt);
            d.click(f.Command4);
            d.click(f.Command3);
        });
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    std::vector<std::string> Orders() { return Records("ordernum", "CODE"); }
};

// Each failing check replaces the ones before it; nothing is written.
TEST_F(SaveOrderNo, TheLastFailingCheckIsShown) {
    struct Case {
        const char* message;
        std::function<void(vezo::DelivDkt&)> change;
    };
    const Case cases[] = {
        {"No Round specified! ",
         [&](vezo::DelivDkt& f) {
             f.Text7[2].setText(" ");
             f.Text1.setText("");
         }},
        {"You must specify a Valid Date!", [&](vezo::DelivDkt& f) { f.Text4.setText(" "); }},
        {"Specific customer must be selected!", [&](vezo::DelivDkt& f) { d.type(f.Text6, "1"); }},
        {"Specific customer must be selected!",
         [&](vezo::DelivDkt& f) {
             d.type(f.Text5, "0");
             d.type(f.Text6, "0");
         }},
        {"For Round Specific sales only!", [&](vezo::DelivDkt& f) { d.check(f.Check1[9], 0); }},
        {"From sales only!",
         [&](vezo::DelivDkt& f) {
             d.check(f.Check1[9], 0);
             d.check(f.Check1[14]);
         }},
        {"From sales only!", [&](vezo::DelivDkt& f) { d.check(f.Check1[11]); }},
    };
    for (const Case& c : cases) {
        Run([&](vezo::DelivDkt& f) {
            Fill(f, "PO-1");
            c.change(f);
            d.answer(vbOK, c.message);
            d.click(f.Command4);
            d.click(f.Command3);
        });
        EXPECT_EQ(rt_.pendingAnswers(), 0u) << c.message;
        EXPECT_TRUE(Orders().empty()) << c.message;
    }
    // Without the link the button is unavailable.
    s().cfg.Config1.SetOrderNoLink("0");
    Run([&](vezo::DelivDkt& f) {
        Fill(f, "PO-1");
        d.answer(vbOK, "Unavailable!");
        d.click(f.Command4);
        d.click(f.Command3);
    });
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
}

// A code holding capitals and a round typed as one digit: the lines of " 1" on the day are
// valued, the key and the record hold " 1", and Text1 keeps it. A freed record is reused.
TEST_F(SaveOrderNo, NewEntryValuesTheRoundsSalesOverAFreedRecord) {
    Table("ordernum", {Order("PO-7", "0001", " 1", "20240909", "6.00"), kFreed});
    Run([&](vezo::DelivDkt& f) {
        Fill(f, "PO-12345678901234567", "ab", "1");
        d.answer(vbOK, "Order number linked!");
        d.click(f.Command4);
        EXPECT_EQ(f.Text1.Text(), " 1");
        EXPECT_EQ(s().CustRec, "00AB");
        d.click(f.Command3);
    });
    const std::string mine = Order("PO-1234567890123", "00AB", " 1", "20240909", "12.00");
    EXPECT_EQ(Orders(),
              (std::vector<std::string>{Order("PO-7", "0001", " 1", "20240909", "6.00"), mine}));

    // No sales of that round: still a record, valued 0.00, appended.
    Run([&](vezo::DelivDkt& f) {
        Fill(f, "PO-9", "ab", "5");
        d.answer(vbOK, "Order number linked!");
        d.click(f.Command4);
        d.click(f.Command3);
    });
    EXPECT_EQ(Orders().back(), Order("PO-9", "00AB", " 5", "20240909", "0.00"));
}

// An entry with payment details met again: replaced keeping them or not, freed, or left; an
// entry whose order number is sixteen zeros is written over without a question.
TEST_F(SaveOrderNo, AnExistingEntryReplacedDeletedOrLeft) {
    const std::string old = Order("PO-OLD", "00AB", " 1", "20240909", "9.00", kPaid);
    const std::string exists =
        "Order entry exists for this customer/round/day!\nRetain and Replace?";
    const std::string fresh = Order("PO-NEW", "00AB", " 1", "20240909", "12.00");
    struct Case {
        std::vector<std::pair<int, std::string>> answers;
        std::string after;
    };
    const Case cases[] = {
        {{{vbYes, exists}, {vbYes, "Retain payment details?!"}, {vbOK, "Order number linked!"}},
         Order("PO-NEW", "00AB", " 1", "20240909", "12.00", kPaid)},
        {{{vbYes, exists}, {vbNo, "Retain payment details?!"}, {vbOK, "Order number linked!"}},
         fresh},
        {{{vbNo, exists}, {vbYes, "Delete this order# entry?"}, {vbOK, "Order number deleted!"}},
         kFreed},
        {{{vbNo, exists}, {vbNo, "Delete this order# entry?"}}, old},
    };
    for (const Case& c : cases) {
        Table("ordernum", {old});
        Save("PO-NEW", c.answers);
        EXPECT_EQ(Orders(), std::vector<std::string>{c.after});
    }
    // Without payment details only the first question is asked.
    Table("ordernum", {Order("PO-OLD", "00AB", " 1", "20240909", "9.00")});
    Save("PO-NEW", {{vbYes, exists}, {vbOK, "Order number linked!"}});
    EXPECT_EQ(Orders(), std::vector<std::string>{fresh});
    // A deleted entry's freed record is taken by the next save of another customer.
    Table("ordernum", {Order(std::string(16, '0'), "00AB", " 1", "20240909", "1.00"), kFreed});
    Save("PO-NEW", {{vbOK, "Order number linked!"}});
    Run([&](vezo::DelivDkt& f) {
        Fill(f, "PO-2", "1");
        d.answer(vbOK, "Order number linked!");
        d.click(f.Command4);
        d.click(f.Command3);
    });
    EXPECT_EQ(Orders(),
              (std::vector<std::string>{Order("PO-2", "0001", " 1", "20240909", "6.00"), fresh}));
}

// A table another program holds for itself: the write fails and the user is told, never
// "linked".
TEST_F(SaveOrderNo, AFailedWriteIsTold) {
    const std::string before = Get("ordernum.dbf");
    auto other = xb::code4initVB();
    xb::code4accessMode(other.get(), 1);
    xb::Table* held = xb::d4open(other.get(), dir() + "ordernum");
    ASSERT_NE(held, nullptr);
    Save("PO-1", {{vbOK, "The order number could not be saved!"}});
    xb::d4close(held);
    EXPECT_EQ(Get("ordernum.dbf"), before);
}

// Another PC writes the customer's entry while this one waits for the lock after finding none:
// the entry is met under the lock and the question asked then.
TEST_F(SaveOrderNo, AnEntryWrittenElsewhereBeforeTheSaveIsAskedAbout) {
    os::Clock clock2;
    forms::Headless rt2;
    vezo::State other(dir(), clock2, rt2);
    auto lock = std::make_unique<shared::UpdateLock>(dir());
    ASSERT_TRUE(lock->Held());
    std::thread pc2([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        shared::OpenTable(other.core, "ordernum", 15, "CODE", 15);
        other.core.RecStr = Order("PO-PC2", "00AB", " 1", "20240909", "3.00");
        shared::WriteRecord(other.core, 15, 0);
        vezo::CloseTables(other);
        lock.reset();
    });
    Save("PO-NEW", {{vbYes, "Order entry exists for this customer/round/day!\nRetain and Replace?"},
                    {vbOK, "Order number linked!"}});
    pc2.join();
    EXPECT_EQ(Orders(),
              std::vector<std::string>{Order("PO-NEW", "00AB", " 1", "20240909", "12.00")});
}

}  // namespace
