// The payment taken off a customer's balance and buckets, and the payment with its postings.
#include "pellmar/credit/PaymentPostings.h"

#include "pellmar/core/Postings.h"
#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

constexpr int kSummarySlot = 13;
constexpr int kBalanceCol = 363;
constexpr int kBucketCol = 373;  // bucket k at 373 + 8(k - 1)

// Each negative bucket from 9 down to 2 carried into the next newer one.
void CarryDown(double (&b)[10]) {
    for (int k = 9; k >= 2; --k)
        if (b[k] < 0) {
            b[k - 1] += b[k];
            b[k] = 0;
        }
}

// A credit in the current week moved to the oldest bucket.
void CreditToOldest(double (&b)[10]) {
    if (b[1] < 0) {
        b[9] += b[1];
        b[1] = 0;
    }
}

}  // namespace

void UpdateCustB(std::string& rec, double amount) {
    if (rec.size() < static_cast<std::size_t>(kBucketCol + 8 * 9 - 1))
        rec.resize(kBucketCol + 8 * 9 - 1, ' ');
    double b[10] = {};
    for (int k = 1; k <= 9; ++k) b[k] = shared::FieldVal(rec, kBucketCol + 8 * (k - 1));
    const double balance = shared::NumVal(shared::FieldAt(rec, kBalanceCol, 10)) - amount;
    shared::PutField(rec, kBalanceCol, 10, shared::FormatMoney(balance, 10));
    if (amount != 0) b[9] -= amount;
    CreditToOldest(b);
    CarryDown(b);
    if (b[1] < 0) {
        CreditToOldest(b);
        CarryDown(b);
    }
    for (int k = 1; k <= 9; ++k)
        shared::PutField(rec, kBucketCol + 8 * (k - 1), 8, shared::FormatMoney(b[k], 8));
}

void UpdateCustB(State& s, double amount) {
    shared::Core& c = s.core;
    if (shared::SeekForWrite(c, shared::FieldAt(s.CustRec, 2, 4), 1) != 0) return;
    const long recNo = xb::d4recNoLow(c.DbHandle[1]);
    UpdateCustB(c.RecStr, amount);
    shared::StoreRecord(c, 1, static_cast<std::int32_t>(recNo));
    s.CustRec = c.RecStr;
}

void TakePayment(State& s, int paySlot, int ledgerSlot, double amount, const std::string& date,
                 char type, char method) {
    shared::Core& c = s.core;
    xb::Table* pay = c.DbHandle[static_cast<std::size_t>(paySlot)];
    std::int32_t recNo = 0;
    if (shared::SeekForWrite(c, s.ZeroKey, paySlot) == 0)
        recNo = static_cast<std::int32_t>(xb::d4recNoLow(pay));
    const std::string number = NextNumber(s, 2, 1);
    c.RecStr = " " + shared::FieldAt(s.CustRec, 2, 4) + date + shared::FormatMoney(amount, 8) +
               type + shared::PadLeft(number, 7) + method + std::string(6, ' ');
    shared::StoreRecord(c, paySlot, recNo);
    UpdateCustB(s, amount);
    PostLedger(s, "2140", date, ledgerSlot, -amount);
    PostLedger(s, "2110", date, ledgerSlot, amount);
    if (s.cfg.Config1.SummaryOn() == "1" && c.DbHandle[kSummarySlot])
        shared::UpdateSummary(c, kSummarySlot, date + shared::FieldAt(s.CustRec, 31, 2),
                              std::string(48, ' ') + shared::FormatMoney(amount, 8));
}

}  // namespace pellmar
