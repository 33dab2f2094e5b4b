// The auxiliary program's ledger posting by financial-year buckets, the credit-limit refusal
// record and the web change queue that queues a waiting change once.
#include <gtest/gtest.h>

#include <cstdint>

#include "SlotFixture.h"
#include "pellmar/core/Postings.h"
#include "pellmar/core/State.h"
#include "shared/text/TextHelpers.h"

namespace {

using fixture::Rec;

class PostingsTest : public fixture::Slots {
  protected:
    void Close(int slot) {
        if (xb::Table* t = core().DbHandle[static_cast<std::size_t>(slot)]) {
            xb::d4close(t);
            core().DbHandle[static_cast<std::size_t>(slot)] = nullptr;
        }
    }
    // Every record of slot in the order of its tag.
    std::vector<std::string> Records(int slot) {
        std::vector<std::string> out;
        xb::Table* t = core().DbHandle[static_cast<std::size_t>(slot)];
        for (int rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1))
            out.push_back(shared::ReadRecord(core(), slot));
        return out;
    }
    // The month totals of an account that are not blank: "last 3=10.00 this 1=10.00".
    std::string Buckets(const std::string& account) {
        const std::string rec = RecordOf(7, account);
        std::string out;
        for (int prev = 1; prev >= 0; --prev)
            for (int m = 1; m <= 12; ++m) {
                const std::string v = shared::Trim(
                    rec.substr(static_cast<std::size_t>((prev ? 182 : 38) + 12 * (m - 1) - 1), 12));
                if (v.empty()) continue;
                out += (out.empty() ? "" : " ") + std::string(prev ? "last " : "this ") +
                       std::to_string(m) + "=" + v;
            }
        return out;
    }
};

TEST_F(PostingsTest, LedgerBucketsOfTheFinancialYearOfToday) {
    struct Case {
        const char* today;
        const char* account;
        const char* date;
        const char* buckets;
        const char* equity;  // 1010
    };
    const Case cases[] = {
        {"20090815", "4010", "20080910", "last 3=10.00", ""},
        {"20090815", "4010", "20090301", "last 9=10.00", ""},
        {"20090815", "4010", "20090630", "last 12=10.00", ""},
        {"20090815", "4010", "20090701", "this 1=10.00", ""},
        {"20090815", "6510", "20070105", "last 7=10.00", ""},
        // Balance-sheet accounts carry last year's change into this July, 1010 following.
        {"20090815", "2140", "20080910", "last 3=10.00 this 1=10.00", "this 1=10.00"},
        {"20090815", "3120", "20090301", "last 9=10.00 this 1=10.00", "this 1=-10.00"},
        {"20090315", "4010", "20080910", "this 3=10.00", ""},
        {"20090315", "4010", "20080630", "last 12=10.00", ""},
        {"20090315", "2140", "20090301", "this 9=10.00", ""},
    };
    s().cfg.Config1.SetLedgerOn("1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " " + c.account + " " + c.date);
        Close(7);
        Open("genled", 7, "CODE", 7,
             {Rec(325, {{2, "1010"}}), Rec(325, {{2, c.account}}), Rec(325, {{2, "9000"}})});
        s().Today = c.today;
        pellmar::PostLedger(s(), c.account, c.date, 7, 10);
        EXPECT_EQ(Buckets(c.account), c.buckets);
        EXPECT_EQ(Buckets("1010"), c.equity);
        EXPECT_EQ(Buckets("9000"), "");
    }
    // With the ledger off, or for an account not on file, nothing is posted.
    Close(7);
    Open("genled", 7, "CODE", 7, {Rec(325, {{2, "4010"}})});
    const std::vector<std::string> before = Records(7);
    s().cfg.Config1.SetLedgerOn("0");
    pellmar::PostLedger(s(), "4010", "20090301", 7, 10);
    s().cfg.Config1.SetLedgerOn("1");
    pellmar::PostLedger(s(), "4020", "20090301", 7, 10);
    EXPECT_EQ(Records(7), before);
}

TEST_F(PostingsTest, CreditLimitRefusalRecord) {
    s().Today = "20090815";
    Open("autosusp", 21, "CODE", 21,
         {Rec(24, {{2, "0001"}, {6, "20090101"}, {14, "20090201"}, {22, "1"}, {23, "1"}})});
    auto credit = [](const char* limit) { return Rec(460, {{2, "0001"}, {343, limit}}); };
    struct Case {
        const char* cust;
        const char* limit;
        const char* balance;
        double amount;
        int want;
    };
    const Case cases[] = {
        {"0001", "    10", "    450.00", 1000, 0},  // 10 or less: no limit
        {"0001", "   500", "    450.00", 50, 0},    // reaching the limit exactly
        {"0001", "      ", "    450.00", 1000, 0},
    };
    for (const Case& c : cases) {
        s().CustRec = Rec(444, {{2, c.cust}, {363, c.balance}});
        EXPECT_EQ(pellmar::ChkCreditLimit(s(), credit(c.limit), c.amount, 21), c.want) << c.limit;
    }
    EXPECT_EQ(Records(21).size(), 1u);
    EXPECT_EQ(Records(21)[0].substr(13, 8), "20090201");

    // Over the limit: the earlier record is rewritten whole, dated Today.
    s().CustRec = Rec(444, {{2, "0001"}, {363, "    450.00"}});
    EXPECT_EQ(pellmar::ChkCreditLimit(s(), credit("   500"), 60, 21), 1);
    // A customer without a record gets one appended.
    s().CustRec = Rec(444, {{2, "0002"}, {363, "    600.00"}});
    EXPECT_EQ(pellmar::ChkCreditLimit(s(), credit("   500"), 0, 21), 1);
    // Blank, code, rejection date, 11 blanks.
    const std::vector<std::string> want = {" 000120090815           ", " 000220090815           "};
    EXPECT_EQ(Records(21), want);
    Close(21);

    // The bytes of the table: header, the two records, the end-of-file mark.
    const std::string dbf = Get("autosusp.dbf");
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(dbf[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(dbf[at + 1])) << 8;
    };
    ASSERT_EQ(u16(10), 24u);
    EXPECT_EQ(dbf.substr(u16(8), 49), want[0] + want[1] + "\x1a");
}

TEST_F(PostingsTest, WebQueueNotesAWaitingChangeOnce) {
    s().cfg.Config3.SetWebOrders("1");
    // Without the queue table nothing opens.
    pellmar::QueueWebChange(s(), 0, "", "");
    EXPECT_EQ(core().DbHandle[25], nullptr);

    Table("Webin");
    s().cfg.Config3.SetWebOrders("0");
    pellmar::QueueWebChange(s(), 0, "", "");
    EXPECT_EQ(core().DbHandle[25], nullptr);
    s().cfg.Config3.SetWebOrders("1");
    pellmar::QueueWebChange(s(), 0, "", "");
    ASSERT_NE(core().DbHandle[25], nullptr);

    pellmar::QueueWebChange(s(), 4, "0001", "20240914");
    pellmar::QueueWebChange(s(), 4, "0001", "20240914");
    pellmar::QueueWebChange(s(), 1, "0001", "20240913");
    EXPECT_EQ(Records(25), (std::vector<std::string>{" 1000120240913  ", " 4000120240914  "}));

    // Once the web side has taken the sale, the same change is noted again in its record.
    shared::SeekRecord(core(), "4000120240914", 25);
    const auto recNo = static_cast<std::int32_t>(xb::d4recNoLow(core().DbHandle[25]));
    core().RecStr[1] = '0';
    shared::WriteRecord(core(), 25, recNo);
    pellmar::QueueWebChange(s(), 4, "0001", "20240914");
    EXPECT_EQ(Records(25), (std::vector<std::string>{" 1000120240913  ", " 4000120240914  "}));
    // The key stays 13 characters for every kind.
    pellmar::QueueWebChange(s(), 5, "0001", "20240914");
    EXPECT_EQ(Records(25).size(), 3u);
    EXPECT_EQ(Records(25)[2], " 5000120240914  ");
}

}  // namespace
