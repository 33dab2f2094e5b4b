// Report 84 of the order-number linked sales form, byte for byte: a date range for one customer
// and for all (freed records left out, a customer not on file with a blank name), the contract
// layout with either contract number, an order-number range, the refusals; the name search.
#include <functional>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/prelim/OrderNum.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;

// Builds one ordernum record as stored: the deletion flag (blank, so the record is live), the
// number padded to 16, the four-digit customer code, a fixed " 1", the date as yyyymmdd, then
// amount, date paid, amount paid and cheque. The last four default to eight blanks, so an order
// given only three arguments has neither amount nor payment.
std::string Order(const std::string& no, const std::string& cust, const std::string& date,
                  const std::string& amt = "        ", const std::string& paid = "        ",
                  const std::string& paidAmt = "        ", const std::string& cheque = "        ") {
    return " " + shared::PadRight(no, 16) + cust + " 1" + date + amt + paid + paidAmt + cheque + " ";
}

// SetUp writes the tables anew for each test. Run shows the form and closes it, and Boxes fills
// the customer and date boxes as a user would, with Return after each.
class OrderNumTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        // The user name is part of the report's file name, so the tests read report84AB.fil.
        s().UserName = "AB";
        s().Today = "20240913";
        // 0004 is the customer of the contract layout: it alone has INVPERIOD 9 and a creditor
        // record, which holds the two contract numbers N1004 and R77.
        std::string hospital = Rec(cu::kWidth, {{cu::CODE.col, "0004"}, {cu::NAME.col, "D. HOSPITAL"}});
        shared::PutField(hospital, cu::INVPERIOD, "9");
        Table("customer",
              {Rec(cu::kWidth, {{cu::CODE.col, "0001"}, {cu::NAME.col, "A. BROWN"}, {cu::INVPERIOD.col, "1"}}),
               Rec(cu::kWidth, {{cu::CODE.col, "0002"}, {cu::NAME.col, "A. BLACK"}, {cu::INVPERIOD.col, "1"}}),
               hospital});
        Table("creditor", {Rec(460, {{2, "0004"}, {327, "N1004"}, {349, "R77"}})});
        // PO-2 is stored before PO-1 and has the earlier date, so a report by date starts with
        // PO-2 and one by number with PO-1. The number of sixteen zeros marks a freed record; its
        // date falls inside the all-customers range, so only the number can keep it out. X-1
        // belongs to 0009, which the customer table lacks.
        Table("ordernum", {Order("PO-2", "0001", "20240910", "   12.50", "20240912", "   12.50", "CHQ1"),
                           Order("PO-1", "0001", "20240912", "    7.25"),
                           Order("H-9", "0004", "20240911", "  100.00"),
                           Order("0000000000000000", "0002", "20240911"),
                           Order("X-1", "0009", "20240911"),
                           Order("PO-3", "0001", "20240920")});
    }
    void Run(const std::function<void(pellmar::OrderNum&)>& play) {
        // The play is registered before Show because a modal Show returns only once the form is
        // closed, which the click on Command3 does.
        d.onModal<pellmar::OrderNum>("OrderNum", [&](pellmar::OrderNum& f) {
            play(f);
            d.click(f.Command3);
        });
        pellmar::OrderNum form(s());
        form.Show(vbModal);
        // An answer left in the queue means that an expected message box never came up.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Text1[1] is skipped because the form fills in the name from the code: 1 becomes 0001 with A.
    // BROWN, and 0 stands for all customers.
    void Boxes(pellmar::OrderNum& f, const std::string& code, const std::string& from,
               const std::string& to) {
        d.type(f.Text1[0], code);
        d.press(vbKeyReturn);
        d.type(f.Text1[2], from);
        d.press(vbKeyReturn);
        d.type(f.Text1[3], to);
        d.press(vbKeyReturn);
    }
};

const std::string kHead =
    " 8104  2 4  725 3316 50 2 5310 6410 7510 8610 97 8\r\n Customer Order Linked Sales.\r\n"
    "#05  \r\n Code Customer                  Order Number     Rn Date       Amount     Date Paid  "
    "Anount Pd  Cheque #\r\n";
// The first column is wider than in the ordinary report: 8 characters for a contract number
// instead of 4 for the customer code.
const std::string kContractHead =
    " 8104  2 8 1125 3716 54 2 5710\r\n Customer (Contract) Order Linked Sales.\r\n#05  \r\n"
    " Code     Customer                  Order Number     Rn Date       \r\n";
const std::string kBlankTail = " " + std::string(10, ' ') + "       0.00 " + std::string(8, ' ');

std::string Name(const std::string& n) {
    return shared::PadRight(n, 25);
}

TEST_F(OrderNumTest, DateRangeForOneCustomerAndForAll) {
    Run([&](pellmar::OrderNum& f) {
        EXPECT_EQ(f.Caption(), "Order # Linked Sales");
        EXPECT_TRUE(f.Option1[0].Value());
        Boxes(f, "1", "10-09-2024", "13-09-2024");
        EXPECT_EQ(f.Text1[0].Text(), "0001");
        EXPECT_EQ(f.Text1[1].Text(), Name("A. BROWN"));
        d.click(f.Command1);
        EXPECT_EQ(f.ActiveControl(), &f.Command2);
        EXPECT_EQ(Get("report84AB.fil"),
                  kHead + " 0001 " + Name("A. BROWN") + " PO-2              1 10-09-2024      12.50 12-09-2024      12.50 CHQ1    \r\n" +
                      " 0001 " + Name("A. BROWN") + " PO-1              1 12-09-2024       7.25" + kBlankTail + "\r\n\r\n");
        // All customers by date: the freed record left out, a customer not on file unnamed.
        Boxes(f, "0", "11-09-2024", "12-09-2024");
        EXPECT_EQ(f.Text1[1].Text(), "All Customers            ");
        d.click(f.Command1);
        // Both end days count: H-9 and X-1 lie on the first, PO-1 on the last, and PO-2 of 10-09
        // drops out. The file holds this report alone, so a new run replaces the previous one.
        EXPECT_EQ(Get("report84AB.fil"),
                  kHead + " 0004 " + Name("D. HOSPITAL") + " H-9               1 11-09-2024     100.00" + kBlankTail + "\r\n" +
                      " 0009 " + Name("") + " X-1               1 11-09-2024       0.00" + kBlankTail + "\r\n" +
                      " 0001 " + Name("A. BROWN") + " PO-1              1 12-09-2024       7.25" + kBlankTail + "\r\n\r\n");
    });
}

TEST_F(OrderNumTest, ContractLayoutAndOrderNumberRange) {
    Run([&](pellmar::OrderNum& f) {
        Boxes(f, "0", "01-09-2024", "30-09-2024");
        d.check(f.Check1[0]);
        d.click(f.Command1);
        // Every order on file is dated in September, yet only the order of the customer with
        // contract numbers is listed.
        EXPECT_EQ(Get("report84AB.fil"),
                  kContractHead + " N1004    " + Name("D. HOSPITAL") + " H-9               1 11-09-2024     100.00" + kBlankTail + "\r\n\r\n");
        d.check(f.Check1[1]);
        d.click(f.Command1);
        EXPECT_EQ(Get("report84AB.fil"),
                  kContractHead + " R77      " + Name("D. HOSPITAL") + " H-9               1 11-09-2024     100.00" + kBlankTail + "\r\n\r\n");
        // Unticking Check1[0] is enough to bring the ordinary layout back; the test does nothing
        // to Check1[1].
        d.check(f.Check1[0], vbUnchecked);
        // By number for one customer, whatever the dates; all customers refused.
        d.click(f.Option1[1]);
        // The customer box still stands at all customers from the first Boxes call. The answer is
        // queued before the click because the box comes up during it.
        d.answer(vbOK, "Order Number range for specific customer only!");
        d.click(f.Command1);
        Boxes(f, "1", "", "");
        d.type(f.Text1[4], "PO-1");
        d.type(f.Text1[5], "PO-2");
        d.click(f.Command1);
        EXPECT_EQ(f.Text1[4].Text(), shared::PadRight("PO-1", 16));
        EXPECT_EQ(Get("report84AB.fil"),
                  kHead + " 0001 " + Name("A. BROWN") + " PO-1              1 12-09-2024       7.25" + kBlankTail + "\r\n" +
                      " 0001 " + Name("A. BROWN") + " PO-2              1 10-09-2024      12.50 12-09-2024      12.50 CHQ1    \r\n\r\n");
    });
}

TEST_F(OrderNumTest, NameSearchFillsTheCustomer) {
    Run([&](pellmar::OrderNum& f) {
        d.focus(f.Text1[1]);
        f.Text1[1].setText("");
        d.type(f.Text1[1], "A. B");
        EXPECT_TRUE(f.List1.Visible());
        // Two names start with "A. B". Index 1 is A. BROWN although it is stored first, so the
        // list is in name order, with A. BLACK on top.
        EXPECT_EQ(f.List1.ListCount(), 2);
        d.select(f.List1, 1);
        EXPECT_EQ(f.Text1[0].Text(), "0001");
        EXPECT_EQ(f.Text1[1].Text(), Name("A. BROWN"));
        EXPECT_TRUE(f.Text1[2].hasFocus());
        EXPECT_FALSE(f.List1.Visible());
        d.focus(f.Text1[1]);
        f.Text1[1].setText("");
        d.type(f.Text1[1], "D. H");
        // Only one name matches "D. H", so the customer is taken without a choice from the list.
        EXPECT_EQ(f.Text1[0].Text(), "0004");
        EXPECT_TRUE(f.Text1[2].hasFocus());
    });
}

}  // namespace
