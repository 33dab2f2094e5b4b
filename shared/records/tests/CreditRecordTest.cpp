// The credit-control record: every layout and split gives 460 characters with the fixed columns
// in place, a record read and built again is the same, and the bank fields' encoding; the
// custdet e-mail split; the masking of card and account numbers.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "shared/records/CreditRecord.h"
#include "shared/records/RecordFields.h"
#include "shared/text/CardMask.h"
#include "shared/text/TextHelpers.h"

using namespace shared;

namespace {

// Checks the credit-control record as text of 460 characters whose middle part changes with the
// options. CreditLayoutOf picks one of five layouts from four flags, and the layout with three
// further splits decides which columns BuildCreditRecord fills and ReadCreditRecord takes. The
// tests build, look at columns counted from 1 through FieldAt, read back and build again. The
// remaining tests cover the helpers for bank fields, e-mail addresses, terms lists and masked
// numbers.
struct LayoutCase {
    const char* card;
    const char* bpay;
    const char* app;
    const char* web;
    CreditLayout want;
};

TEST(CreditRecord, FiveLayoutsByTheirOptions) {
    // Without card details the application and web flags change nothing, and with them the BPAY
    // flag does not matter. The web flag counts only when card details and the application are
    // both on.
    const LayoutCase cases[] = {
        {"0", "0", "1", "1", CreditLayout::Plain},   {"0", "1", "1", "1", CreditLayout::Bpay},
        {"1", "0", "0", "1", CreditLayout::Card},    {"1", "1", "0", "0", CreditLayout::Card},
        {"1", "0", "1", "0", CreditLayout::CardApp}, {"1", "0", "1", "1", CreditLayout::CardAppWeb},
    };
    for (const LayoutCase& c : cases) {
        Config3Rec r;
        r.SetCardDetailsOn(c.card);
        r.SetBpayOn(c.bpay);
        r.SetCreditApplication(c.app);
        r.SetWebOrders(c.web);
        EXPECT_EQ(CreditLayoutOf(r), c.want) << c.card << c.bpay << c.app << c.web;
    }
}

// Every layout under every combination of the three splits: 460 characters, the credit limit
// at 343, the BPAY reference at 317 wherever there is one, and the record read back whole.
TEST(CreditRecord, EveryLayoutAndSplitKeepsTheFixedColumns) {
    const CreditLayout layouts[] = {CreditLayout::Plain, CreditLayout::Bpay, CreditLayout::Card,
                                    CreditLayout::CardApp, CreditLayout::CardAppWeb};
    for (CreditLayout layout : layouts) {
        // Each of the three bits switches one split, so 0 to 7 gives the eight combinations.
        for (int bits = 0; bits < 8; ++bits) {
            const CreditSplits sp{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
            CreditRecord r;
            r.Code = "0042";
            // Longer than the widest information field, the 321 characters of the plain layout, so
            // text that was not cut would spill into the fields behind it.
            r.CreditInfo = std::string(400, 'i');  // cut to the layout's width
            r.WebCust = "1";
            r.SharedDiscPct = "12";
            r.ContractCust = "1";
            r.CreditApp = "0";
            r.ContractMonths = "1 1";
            r.CardType = "VI";
            r.CardNo = "4111111111111111";
            r.MapRef = "12 C4";
            r.BpayRef = "00422";
            r.SuppContractNo = "N1001";
            r.DelivFromHour = "07";
            r.CreditLimit = "500";
            r.ContractNo = "123";
            r.RoundSuffix = "B";
            r.RefId = "AB";
            r.Location = "2";
            r.AcctName = "A. BROWN";
            r.CreditAddr = "12 HILL STREET";
            r.Bsb = "123";
            r.BankAcctNo = "12345";
            r.CreditPhone = "5550 1234";
            r.ActionDate = "20240913";
            r.TermsCode = "2";
            r.GraceCode = "1";
            r.PirCust = "1";
            const std::string rec = BuildCreditRecord(r, layout, sp);
            const std::string what =
                std::to_string(static_cast<int>(layout)) + "/" + std::to_string(bits);
            ASSERT_EQ(rec.size(), 460u) << what;
            EXPECT_EQ(rec.substr(0, 5), " 0042") << what;
            EXPECT_EQ(FieldAt(rec, 343, 6), "500   ") << what;
            EXPECT_EQ(FieldAt(rec, 327, 8), "N1001   ") << what;
            // The record's last three columns, 458 to 460: terms code 2, then the grace code and
            // the PIR flag, both 1.
            EXPECT_EQ(FieldAt(rec, 458, 3), "211") << what;
            EXPECT_EQ(FieldAt(rec, 434, 14), "5550 1234     ") << what;
            EXPECT_EQ(FieldAt(rec, 6, CreditInfoWidth(layout)),
                      std::string(static_cast<std::size_t>(CreditInfoWidth(layout)), 'i'))
                << what;
            if (HasBpayRef(layout)) {
                EXPECT_EQ(FieldAt(rec, 317, 10), "00422     ") << what;
            }
            if (HasCardBlock(layout)) {
                EXPECT_EQ(FieldAt(rec, 292, 16), "4111111111111111") << what;
                EXPECT_EQ(FieldAt(rec, 312, 5), "12 C4") << what;
            }
            if (HasAppBlock(layout)) {
                // Sixteen columns from 244: discount "12", contract flag "1", application flag
                // "0", and the months "1 1" padded to twelve.
                EXPECT_EQ(FieldAt(rec, 244, 16), "1210" + std::string("1 1") + std::string(9, ' '))
                    << what;
            }
            // Column 243 is the web flag in the last layout alone; in the others the information
            // text runs over it.
            EXPECT_EQ(FieldAt(rec, 243, 1), layout == CreditLayout::CardAppWeb ? "1" : "i") << what;
            // Without the split the contract number is six wide, 349 to 354, and "123" leaves the
            // last column blank. With it the number has five and the suffix takes 354.
            EXPECT_EQ(FieldAt(rec, 354, 1), sp.roundSuffix ? "B" : " ") << what;
            EXPECT_EQ(FieldAt(rec, 357, 1), sp.locations ? "2" : " ") << what;
            if (sp.directDebit) {
                // The branch number is filled with zeros to six and the account number with blanks
                // on the left to nine, which ends at 433, just before the phone number at 434.
                EXPECT_EQ(FieldAt(rec, 419, 6), "000123") << what;
                EXPECT_EQ(FieldAt(rec, 425, 9), "    12345") << what;
            } else {
                EXPECT_EQ(FieldAt(rec, 419, 15), std::string(15, ' ')) << what;
            }
            // Records are compared, not structs: a layout without a card block drops the card
            // number, so the struct read back differs from r while the text must not.
            EXPECT_EQ(BuildCreditRecord(ReadCreditRecord(rec, layout, sp), layout, sp), rec)
                << what;
        }
    }
}

TEST(CreditRecord, ReadingTakesTheLayoutsColumns) {
    // One text is read under two layouts, to show that the layout and not the content decides what
    // a column means.
    std::string rec(460, ' ');
    PutField(rec, 2, 4, "0007");
    PutField(rec, 243, 1, "X");
    PutField(rec, 292, 16, "4111111111111111");
    PutField(rec, 317, 10, "00072");
    PutField(rec, 349, 6, "12345Q");
    // Plain: columns 260-326 are information text, the sixth contract character its own.
    CreditRecord plain = ReadCreditRecord(rec, CreditLayout::Plain, {});
    EXPECT_EQ(plain.CreditInfo.size(), 321u);
    // The text begins at column 6, so offset 311 in it is column 317, where other layouts keep the
    // BPAY reference.
    EXPECT_EQ(plain.CreditInfo.substr(311, 5), "00072");
    EXPECT_EQ(plain.BpayRef, "");
    EXPECT_EQ(plain.ContractNo, "12345Q");
    // Card: column 243 is part of the text, the card block and BPAY reference are read.
    CreditRecord card = ReadCreditRecord(rec, CreditLayout::Card, {true, false, false});
    // Column 243 again, as offset 243 - 6 = 237 of the text.
    EXPECT_EQ(card.CreditInfo.substr(237, 1), "X");
    EXPECT_EQ(card.WebCust, "");
    EXPECT_EQ(card.CardNo, "4111111111111111");
    EXPECT_EQ(card.BpayRef, "00072     ");
    EXPECT_EQ(card.ContractNo, "12345");
    EXPECT_EQ(card.RoundSuffix, "Q");
    // A short record reads as blanks.
    EXPECT_EQ(ReadCreditRecord(" 0001", CreditLayout::Plain, {}).CreditLimit, "      ");
}

TEST(CreditRecord, BankFieldsAndEmailSplit) {
    EXPECT_EQ(BsbField("123"), "000123");
    // Blanks around the number are dropped before it is filled up, so the six digits come back as
    // they are.
    EXPECT_EQ(BsbField(" 062000 "), "062000");
    EXPECT_EQ(BsbField(""), "000000");
    EXPECT_EQ(BankAcctField("12345"), "    12345");
    // Too long an account number loses its first digits and keeps the last nine.
    EXPECT_EQ(BankAcctField("1234567890"), "234567890");
    EXPECT_EQ(BankAcctField(""), std::string(9, ' '));

    std::string rec(400, ' ');
    // The first address has 40 columns at 6 and the rest at 96, behind the second address at 46 to
    // 95. Fifty characters therefore split 40 and 10, and CustDetEmail1 has to join them again.
    const std::string fifty = std::string(40, 'a') + "bbbbbbbbbb";
    PutCustDetEmails(rec, fifty, "two@example.com");
    EXPECT_EQ(FieldAt(rec, 6, 40), std::string(40, 'a'));
    EXPECT_EQ(FieldAt(rec, 96, 10), "bbbbbbbbbb");
    EXPECT_EQ(FieldAt(rec, 46, 50), shared::PadRight("two@example.com", 50));
    EXPECT_EQ(CustDetEmail1(rec), fifty);
    EXPECT_EQ(rec.size(), 400u);
}

TEST(CreditRecord, TermsEntries) {
    EXPECT_EQ(NormalTermsEntry(0), "C.O.D.");
    // The entries checked here go up by seven days a step: 2 is 14 days and 8 is 56.
    EXPECT_EQ(NormalTermsEntry(2), "14 days");
    EXPECT_EQ(NormalTermsEntry(8), "56 days");
    EXPECT_EQ(std::size(kTermsCategories), 19u);
    // The list is indexed by the letter's code less 64, so "A" is entry 1 and "R" is 18, the last
    // of the 19.
    EXPECT_STREQ(kTermsCategories['R' - 64], "385  C CML Supermkts ALL");
    EXPECT_EQ(std::size(kGraceCategories), 7u);
}

TEST(CardMask, AllButTheLastFour) {
    EXPECT_EQ(MaskedNumber("4111111111111111"), "************1111");
    // The leading blanks are dropped before masking, so five digits give one star and the last
    // four.
    EXPECT_EQ(MaskedNumber("    12345"), "*2345");
    // Four digits or fewer have nothing to hide in front of the last four and come back unchanged.
    EXPECT_EQ(MaskedNumber("1234"), "1234");
    EXPECT_EQ(MaskedNumber(""), "");
    EXPECT_TRUE(ShowsNumberInFull(1));
    EXPECT_FALSE(ShowsNumberInFull(2));
    EXPECT_FALSE(ShowsNumberInFull(0));
}

}  // namespace
