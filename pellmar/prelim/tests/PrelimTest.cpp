// The preliminary sales: the key writer of the prelim table, the form's entry of a customer's
// lines through the test driver (the date from tomorrow, the customer and its round, the lines
// from prelim or the hand-held list, the product box's search) and the save (the refusals in
// their order, the records byte for byte, the regrouped line, the order number, the audit line,
// the confirmation on the PDF printer and its wait, no PDF printer, an address that is not one).
#include <functional>
#include <memory>
#include <vector>

#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/PrelimTable.h"
#include "pellmar/prelim/tests/PrelimFixture.h"
#include "platform/print/Printer.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/ProdSrch.h"
#include "shared/postings/Audit.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace pr = shared::schema::product;
namespace cd = shared::schema::custdet;

std::string Product(const std::string& code, const std::string& group, const std::string& desc,
                    const std::string& suppNum = "      ", const std::string& discontinued = "0") {
    std::string r = Rec(pr::kWidth, {{pr::CODE.col, code},
                                      {pr::GROUP.col, group},
                                      {pr::DESCRIPTN.col, desc},
                                      {pr::SUPPNUM.col, suppNum},
                                      {37, "   1"}});
    shared::PutField(r, pr::DISCONTIN, discontinued);
    return r;
}

// A customer on round " 1" every day at drop 10 unless given; Saturday is day 2 of the week.
std::string Customer(const std::string& code, const std::string& name,
                     const std::string& satRound = " 1", const std::string& satDrop = "  10") {
    std::string r = Rec(cu::kWidth, {{cu::CODE.col, code},
                                     {cu::NAME.col, name},
                                     {cu::PHONE.col, "0400 111 222"},
                                     {cu::PRICESCHED.col, "1"},
                                     {cu::TAXONSCHED.col, "N"},
                                     {cu::INVPERIOD.col, "1"},
                                     {cu::BALANCE.col, "     80.00"}});
    for (int d = 1; d <= 7; ++d) {
        shared::PutField(r, 31 + 6 * (d - 1), 2, d == 2 ? satRound : " 1");
        shared::PutField(r, 33 + 6 * (d - 1), 4, d == 2 ? satDrop : "  10");
    }
    return r;
}

std::string Emails(const std::string& code, const std::string& email1, const std::string& email2) {
    return Rec(cd::kWidth, {{cd::CODE.col, code}, {cd::EMAIL1.col, email1}, {cd::EMAIL2.col, email2}});
}

std::string PrelimRec(const std::string& cust, const std::string& date, const std::string& round,
                      const std::string& group, const std::string& prod, const std::string& qty) {
    return pellmar::PrelimRecord(cust, date, round, group, prod, qty);
}

// A line of the form's list: code, description, quantity and group.
std::string Line(const std::string& code, const std::string& desc, const std::string& qty,
                 const std::string& group) {
    return code + "  " + shared::PadRight(desc, 25) + "  " + qty + "  " + group;
}

class PrelimTest : public fixture::PrelimFolder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        ParityFile();
        s().UserName = "AB";
        s().Today = "20240913";
        s().FirmName = "VIDI DAIRY";
        s().cfg.Config1.SetFirmPhone("03 9999 0000");
        core().WeekRec.WeekDay1 = "6";  // the week runs from Friday
        const char* days[] = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        s().Sleep = [this](int ms) { waits.push_back(ms); };
        std::string suspended = Customer("0002", "B. GREEN");
        shared::PutField(suspended, cu::SUSPENDED, "1");
        std::string contract = Customer("0004", "D. HOSPITAL");
        shared::PutField(contract, cu::INVPERIOD, "9");
        Table("customer", {Customer("0001", "A. BROWN"), suspended,
                           Customer("0003", "C. EVANS", " 3", "9999"), contract,
                           Customer("0005", "E. BADMAIL"), Customer("0006", "F. OVERLIMIT"),
                           Customer("0007", "G. MAYBE", " 1", " 999")});
        Table("product", {Product("0001", "0010", "FULL CREAM MILK 1L", "F100  "),
                          Product("0002", "0010", "LITE MILK 1L", "999999"),
                          Product("0003", "0020", "WHITE BREAD", "B300  "),
                          Product("0004", "0020", "OLD LINE", "      ", "1"),
                          Product("0005", "0020", "CREAM 300ML", "C500  ")});
        Table("prodgrp", {Rec(29, {{2, "0010"}, {6, "MILK"}}), Rec(29, {{2, "0020"}, {6, "BREAD"}})});
        Table("custdet", {Emails("0001", "abrown@example.com", ""),
                          Emails("0003", "", "evans@example.com"),
                          Emails("0005", "bad@example.com _#", "")});
        Table("hhorder", {Rec(14, {{2, "0003"}, {6, "0003"}, {11, "0020"}}),
                          Rec(14, {{2, "0003"}, {6, "0001"}, {11, "0010"}})});
        Table("prelim", {PrelimRec("0001", "20240914", " 1", "0010", "0001", " 12"),
                         PrelimRec("0001", "20240914", " 1", "0020", "0003", "  2")});
        Table("creditor", {Rec(400, {{2, "0006"}, {343, "   100"}}),
                           Rec(400, {{2, "0001"}, {243, "0"}})});
        Table("prdprice", {Rec(98, {{2, "0001"}, {6, "20240701"}, {14, " 0.00"}, {19, "    1.00"},
                                    {27, "    3.00"}})});
        for (const char* t : {"corder", "truck", "daystock", "cmessage", "autosusp", "discount",
                              "ordernum"})
            Table(t);
    }
    // Tomorrow (Saturday 14-09-2024) and a customer by its code; the round comes with it.
    void Enter(pellmar::Prelim& f, const std::string& code, const std::string& date = "") {
        Enter(d, f, code, date);
    }
    static void Enter(Driver& drv, pellmar::Prelim& f, const std::string& code,
                      const std::string& date) {
        drv.type(f.Text1[0], date);
        drv.press(vbKeyReturn);
        drv.type(f.Text1[2], code);
        drv.press(vbKeyReturn);
    }
    void Qty(pellmar::Prelim& f, const std::string& prod, const std::string& qty) {
        Qty(d, f, prod, qty);
    }
    static void Qty(Driver& drv, pellmar::Prelim& f, const std::string& prod,
                    const std::string& qty) {
        drv.type(f.Text1[4], prod);
        drv.press(vbKeyReturn);
        drv.type(f.Text1[5], qty);
        drv.press(vbKeyReturn);
    }
    // Another PC's form, on this data folder, saves qty of prod for A. BROWN on date (tomorrow
    // when empty) beside the lines it lists.
    void SaveOnOtherPc(const std::string& date, const std::string& prod, const std::string& qty) {
        OnOtherPc([&](pellmar::Prelim& g, Driver& d2) {
            Enter(d2, g, "1", date);
            Qty(d2, g, prod, qty);
            d2.answer(vbOK, "Saved OK!");
            d2.press(vbKeyF2);
        });
    }
    // Plays play on another PC's form on this data folder, then closes it.
    void OnOtherPc(const std::function<void(pellmar::Prelim&, Driver&)>& play) {
        fixture::OnOtherPc<pellmar::Prelim>(clock_, s(), "Prelim",
                                            [&](pellmar::Prelim& g, Driver& d2) {
                                                play(g, d2);
                                                d2.click(g.Command5);
                                            });
    }
    print::RecordingPrinter& Pdf() {
        return dynamic_cast<print::RecordingPrinter&>(s().Printers.At(1));
    }
    std::vector<int> waits;
};

TEST_F(PrelimTest, KeyWriterOverwritesReusesAFreeRecordAndMarksDuplicatesAndRegroupedDeleted) {
    Table("prelim", {PrelimRec("0001", "20240914", " 1", "0010", "0001", "  5"),
                     PrelimRec("0000", "00000000", "  ", "    ", "    ", "   "),
                     PrelimRec("0001", "20240914", " 1", "0010", "0001", "  7"),
                     PrelimRec("0001", "20240914", " 1", "0010", "0003", "  4")});
    shared::Core& c = core();
    shared::OpenTable(c, "prelim", 13, "CODE", 13, shared::OpenChecks::None);
    shared::OpenTable(c, "product", 3, "CODE", 3, shared::OpenChecks::None);
    // The key's record (the first of two) is overwritten, the second marked deleted.
    std::string rec = PrelimRec("0001", "20240914", " 1", "0010", "0001", "  9");
    pellmar::WritePrelim(c, 13, rec, 3);
    // A new key takes the free record.
    rec = PrelimRec("0002", "20240914", " 1", "0010", "0001", "   ");
    pellmar::WritePrelim(c, 13, rec, 3);
    // Product 0003 is in group 0020 now: its record under 0010 is marked deleted and the line is
    // written under 0020 (appended: no free record is left).
    rec = PrelimRec("0001", "20240914", " 1", "0010", "0003", "  6");
    pellmar::WritePrelim(c, 13, rec, 3);
    EXPECT_EQ(rec, PrelimRec("0001", "20240914", " 1", "0020", "0003", "  6"));
    shared::CloseTables(c);
    const auto del = [](std::string r) { return r.replace(0, 1, "*"); };
    EXPECT_EQ(Records("prelim"),
              (std::vector<std::string>{PrelimRec("0001", "20240914", " 1", "0010", "0001", "  9"),
                                        PrelimRec("0002", "20240914", " 1", "0010", "0001", "   "),
                                        del(PrelimRec("0001", "20240914", " 1", "0010", "0001", "  7")),
                                        del(PrelimRec("0001", "20240914", " 1", "0010", "0003", "  4")),
                                        PrelimRec("0001", "20240914", " 1", "0020", "0003", "  6")}));
    // Neither DATE2 nor CODE meets the records marked deleted.
    shared::OpenTable(c, "prelim", 13, "DATE2", 13, shared::OpenChecks::None);
    c.TagHandle[14] = xb::d4tag(c.DbHandle[13], "CODE");
    const auto count = [&c] {
        int n = 0;
        for (int rc = xb::d4top(c.DbHandle[13]); rc == 0 && !xb::d4eof(c.DbHandle[13]);
             rc = xb::d4skip(c.DbHandle[13], 1))
            ++n;
        return n;
    };
    const int date2 = count();
    shared::SelectTagOn(c, 13, 14);
    const int code = count();
    EXPECT_EQ(date2, 3);
    EXPECT_EQ(code, 3);
}

TEST_F(PrelimTest, EntryDateCustomerAndLines) {
    s().Forms["ProdSrch"] = [](pellmar::State& st) {
        shared::ProdSrch f(st.core, st.PickedProd);
        f.Show(vbModal);
    };
    Run([&](pellmar::Prelim& f) {
        EXPECT_EQ(f.Caption(), "Preliminary Sales    [ VIDI DAIRY ]");
        EXPECT_EQ(f.Combo1.ListCount(), 4);  // the discontinued product left out
        EXPECT_EQ(f.List5.ListCount(), 100);
        EXPECT_EQ(f.List5.List(99), "R:99");
        EXPECT_EQ(f.List3.List(0), "0000 All Groups");
        // An empty date is tomorrow; a typed round is replaced by the customer's of the day.
        d.type(f.Text1[0], "");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[0].Text(), "14-09-2024");
        EXPECT_EQ(f.Label1[9].Caption(), "Saturday");
        d.type(f.Text1[1], "7");
        d.type(f.Text1[2], "1");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[2].Text(), "0001");
        EXPECT_EQ(f.Text1[3].Text(), "A. BROWN                 ");
        EXPECT_EQ(f.Text1[1].Text(), " 1");
        // The stored lines with their quantities and the products' groups.
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), Line("0001", "FULL CREAM MILK 1L", " 12", "0010"));
        EXPECT_EQ(f.List1.List(1), Line("0003", "WHITE BREAD", "  2", "0020"));
        EXPECT_EQ(f.Text1[4].Text(), "0001");
        EXPECT_EQ(f.Text1[5].Text(), "12");
        EXPECT_TRUE(f.Text1[5].hasFocus());
        // A quantity moves on to the next line; after the last none is current.
        d.type(f.Text1[5], "10");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.List(0).substr(33, 3), " 10");
        EXPECT_EQ(f.Text1[4].Text(), "0003");
        EXPECT_EQ(f.Text1[5].Text(), "2");
        d.type(f.Text1[5], "3");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[5].Text(), "");
        EXPECT_TRUE(f.Text1[4].hasFocus());
        // The product box's search finds each code (and "2" as 0002); a code not on file adds no
        // line, a discontinued one says so.
        for (const char* code : {"0001", "0002", "0003", "0005", "2"}) {
            d.type(f.Text1[4], code);
            d.press(vbKeyReturn);
            const std::string padded = ("0000" + std::string(code)).substr(std::string(code).size());
            EXPECT_EQ(f.Combo1.Text().substr(0, 4), padded) << code;
        }
        d.type(f.Text1[4], "0009");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Combo1.ListIndex(), -1);
        d.type(f.Text1[5], "4");
        d.press(vbKeyReturn);
        d.answer(vbOK, "Product is discontinued!");
        Qty(f, "0004", "1");
        Qty(f, "5", "6");
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(2), Line("0005", "CREAM 300ML", "  6", "0020"));
        // F4: the product search over the form's product table (slot 3).
        d.onModal<shared::ProdSrch>("ProdSrch", [&](shared::ProdSrch& p) {
            d.type(p.Text1[0], "milk");
            d.click(p.Command2);
            EXPECT_EQ(p.List2.ListCount(), 2);
            d.select(p.List2, 1);
            d.press(vbKeyReturn);
        });
        d.press(vbKeyF4);
        EXPECT_EQ(f.Text1[4].Text(), "0002");
        EXPECT_EQ(f.Combo1.Text().substr(0, 4), "0002");
        EXPECT_TRUE(f.Text1[5].hasFocus());
    });
}

// Choosing a customer with stored lines puts the caret in the first line's quantity. A product
// code typed there (four digits, one more than a quantity has) is not cut into a quantity: the
// box keeps the line's quantity, the user is told, and the line is as it was.
TEST_F(PrelimTest, AProductCodeTypedIntoTheQuantityIsNotTakenAsOne) {
    Run([&](pellmar::Prelim& f) {
        Enter(f, "1");
        ASSERT_TRUE(f.Text1[5].hasFocus());
        ASSERT_EQ(f.Text1[5].Text(), "12");
        d.answer(vbOK, "A quantity has at most 3 digits!");
        d.type(f.Text1[5], "0005");
        EXPECT_EQ(f.Text1[5].Text(), "12");
        EXPECT_EQ(f.Text1[5].SelLength(), 2);
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.List(0), Line("0001", "FULL CREAM MILK 1L", " 12", "0010"));
        // Three digits are a quantity.
        d.type(f.Text1[5], "120");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.List(1), Line("0003", "WHITE BREAD", "120", "0020"));
        EXPECT_EQ(d.messages().size(), 1u);
    });
}

// A product typed after a line's quantity gets its own quantity, never the last line's: none
// for a product not in the list, the line's for one that is, also from the product box.
TEST_F(PrelimTest, ANewProductLineStartsWithItsOwnQuantity) {
    Run([&](pellmar::Prelim& f) {
        Enter(f, "1");
        d.type(f.Text1[5], "10");
        d.press(vbKeyReturn);
        d.type(f.Text1[5], "3");
        d.press(vbKeyReturn);
        Qty(f, "5", "27");
        ASSERT_TRUE(f.Text1[4].hasFocus());
        d.type(f.Text1[4], "2");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[5].Text(), "");
        d.type(f.Text1[5], "4");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.List1.List(3), Line("0002", "LITE MILK 1L", "  4", "0010"));
        d.type(f.Text1[4], "1");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[5].Text(), "10");
        d.select(f.Combo1, 2);  // 0003 WHITE BREAD
        EXPECT_EQ(f.Text1[5].Text(), "3");
        EXPECT_EQ(f.List1.ListCount(), 4);
    });
}

TEST_F(PrelimTest, HandHeldListSuspendedAndInactiveDay) {
    Run([&](pellmar::Prelim& f) {
        // No stored lines: the hand-held list without quantities; Saturday's drop 9999 warns.
        d.answer(vbOK, "This customer is marked as inactive for this day! Drop Position = 0, 99 or 999");
        Enter(f, "3");
        EXPECT_EQ(f.Text1[1].Text(), " 3");
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), Line("0001", "FULL CREAM MILK 1L", "   ", "0010"));
        EXPECT_EQ(f.List1.List(1), Line("0003", "WHITE BREAD", "   ", "0020"));
        EXPECT_EQ(f.Label2[1].BackColor(), 0x000000FFu);
        EXPECT_EQ(f.Label2[0].BackColor(), 0x000FF008u);
        // Saving the hand-held list writes blank quantities.
        d.answer(vbOK, "Saved OK!");
        d.click(f.Command1);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.Text1[2].Text(), "");
        // The code box is empty: the saved customer's phone, balance and days go with it.
        EXPECT_EQ(f.Label1[8].Caption(), "");
        for (int day = 0; day < 7; ++day) EXPECT_EQ(f.Label2[day].BackColor(), vbButtonFace);
        // A drop of 999 is no inactive day; a suspended customer is told and still loads.
        Enter(f, "7", "14092024");
        EXPECT_EQ(f.Text1[3].Text(), "G. MAYBE                 ");
        d.answer(vbOK, "This customer is suspended!");
        d.type(f.Text1[2], "2");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[3].Text(), "B. GREEN                 ");
    });
    const auto recs = Records("prelim");
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[2], PrelimRec("0003", "20240914", " 3", "0010", "0001", "   "));
    EXPECT_EQ(recs[3], PrelimRec("0003", "20240914", " 3", "0020", "0003", "   "));
}

// Each refusal shows its message (the last failing check's) and writes nothing.
TEST_F(PrelimTest, RefusalsWriteNothing) {
    std::string noRound = Customer("0008", "H. NOROUND", "  ");
    Table("customer", {Customer("0001", "A. BROWN"), [] {
                           std::string r = Customer("0002", "B. GREEN");
                           shared::PutField(r, cu::SUSPENDED, "1");
                           return r;
                       }(),
                       [] {
                           std::string r = Customer("0004", "D. HOSPITAL");
                           shared::PutField(r, cu::INVPERIOD, "9");
                           return r;
                       }(),
                       Customer("0006", "F. OVERLIMIT"), Customer("0007", "G. MAYBE", " 1", " 999"),
                       noRound});
    Table("PBarCode", {Rec(32, {{2, "0001"}, {19, "0011"}})});
    for (const char* t : {"supplier", "order"}) Table(t);
    struct Case {
        const char* what;
        std::function<void()> config;
        std::function<void(pellmar::Prelim&)> play;
        const char* message;
    };
    const auto enter = [this](pellmar::Prelim& f, const std::string& code) { Enter(f, code); };
    const Case cases[] = {
        {"no round", [] {},
         [&](pellmar::Prelim& f) {
             d.answer(vbOK, "Round cannot be zero if Customer code entered!");
             enter(f, "8");
             Qty(f, "0001", "2");
         },
         "Must have round!"},
        {"no round and no date: the date's message", [] {},
         [&](pellmar::Prelim& f) {
             d.type(f.Text1[0], "99");
             d.press(vbKeyReturn);
             d.type(f.Text1[1], "0");
             d.answer(vbOK, "Round cannot be zero if Customer code entered!");
             d.type(f.Text1[2], "1");
             d.press(vbKeyReturn);
             Qty(f, "0001", "2");
         },
         "No Date!"},
        {"customer not on file, the lines kept", [] {},
         [&](pellmar::Prelim& f) {
             enter(f, "1");
             d.answer(vbNo, "Save the changes made?");
             d.type(f.Text1[2], "99");
             d.press(vbKeyReturn);
             EXPECT_EQ(f.Text1[3].Text(), "");
             EXPECT_EQ(f.List1.ListCount(), 2);
         },
         "Must have Customer!"},
        {"suspended", [] {},
         [&](pellmar::Prelim& f) {
             d.answer(vbOK, "This customer is suspended!");
             enter(f, "2");
             Qty(f, "0001", "2");
         },
         "Customer suspended!"},
        {"no lines", [] {}, [&](pellmar::Prelim& f) { enter(f, "7"); }, "No products!"},
        {"contract product without a supplier; a zero line passed over",
         [this] { s().cfg.Config3.SetCheckContractProd("1"); },
         [&](pellmar::Prelim& f) {
             enter(f, "4");
             Qty(f, "0002", "0");
             Qty(f, "0003", "1");
             Qty(f, "0002", "3");
         },
         "Product Code 0002 has no valid Supplier code!"},
        {"contract product of another supplier",
         [this] {
             s().cfg.Config3.SetCheckContractProd("1");
             s().cfg.Config3.SetBarcodeFile("1");
             s().cfg.Config3.SetSuppCodeCheck("0012");
         },
         [&](pellmar::Prelim& f) {
             enter(f, "4");
             Qty(f, "0001", "3");
         },
         "Wrong Supplier for product 0001"},
        {"over the credit limit", [this] { s().cfg.Config3.SetStopOverLimit("1"); },
         [&](pellmar::Prelim& f) {
             enter(f, "6");
             Qty(f, "0001", "10");
         },
         "This will exceed customer credit limit! Transaction cancelled!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        s().cfg = shared::ConfigRecords{};
        k.config();
        const std::string before = Get("prelim.dbf");
        Run([&](pellmar::Prelim& f) {
            k.play(f);
            d.answer(vbOK, k.message);
            d.click(f.Command1);
            EXPECT_GT(f.List1.ListCount() + (std::string(k.message) == "No products!"), 0);
        });
        EXPECT_EQ(Get("prelim.dbf"), before);
    }
    // The credit-limit refusal is recorded, dated today.
    const auto rejects = Records("autosusp");
    ASSERT_EQ(rejects.size(), 1u);
    EXPECT_EQ(rejects[0].substr(0, 5), " 0006");
    EXPECT_NE(rejects[0].find("20240913"), std::string::npos);
}

TEST_F(PrelimTest, SaveWritesTheLinesOrderNumberAuditAndConfirmation) {
    s().cfg.Config1.SetOrderNoLink("1");
    s().cfg.Config3.SetEmailPrelim("1");
    s().cfg.Config3.SetWebOrders("1");
    Table("Webin");
    Table("creditor", {Rec(400, {{2, "0001"}, {243, "1"}})});
    Table("ordernum", {Rec(64, {{2, "OLD-1"}, {18, "0001"}, {22, " 1"}, {24, "20240914"},
                                {32, "   12.50"}, {40, "20240915"}})});
    Run([&](pellmar::Prelim& f) {
        EXPECT_EQ(f.Check2[12].Value(), vbChecked);
        Enter(f, "1");
        EXPECT_EQ(f.Text1[7].Text(), "OLD-1");
        d.type(f.Text1[5], "10");
        d.press(vbKeyReturn);
        Qty(f, "0005", "0");
        d.type(f.Text1[7], "PO-77");
        d.type(f.Text1[11], "2");
        d.answer(vbOK, "Saved OK!");
        d.press(vbKeyF2);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.Text1[7].Text(), "");
        EXPECT_EQ(f.Text1[0].Text(), "14-09-2024");
        EXPECT_EQ(f.Text1[1].Text(), " 1");
        EXPECT_TRUE(f.Text1[3].hasFocus());
    });
    EXPECT_EQ(Records("prelim"),
              (std::vector<std::string>{PrelimRec("0001", "20240914", " 1", "0010", "0001", " 10"),
                                        PrelimRec("0001", "20240914", " 1", "0020", "0003", "  2"),
                                        PrelimRec("0001", "20240914", " 1", "0020", "0005", "  0")}));
    EXPECT_EQ(Records("ordernum"),
              (std::vector<std::string>{" PO-77           0001 120240914" + std::string(33, ' ')}));
    // A web customer's change is queued for the web side.
    const auto queued = Records("Webin");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].substr(0, 14), " 4000120240914");
    EXPECT_NE(Get(shared::AuditFileName("", "20240913"))
                  .find("AB08:00" + shared::AuditPrelim("0001", "20240914") + "\r\n"),
              std::string::npos);
    // One job on the PDF printer: the command lines alone on its first page, then the order with
    // the lines of a quantity, group by group; the wait after it.
    ASSERT_EQ(Pdf().JobsEnded(), 1);
    EXPECT_EQ(Pdf().PageText(1),
              "#_ email abrown@example.com _#\n"
              "#_ emailsubject Order for Saturday 14-09-2024 _#\n"
              "#_ emailAttachmentName Order000120240914.pdf _#\n"
              "#_ emailbody Please find your order attached. \n"
              "If there are any problems with this order then please contact VIDI DAIRY.\n"
              "Thank you VIDI DAIRY _#\n");
    EXPECT_EQ(Pdf().PageText(2),
              "   VIDI DAIRY      Telephone: 03 9999 0000.\n"
              "  Order for A. BROWN                  for Saturday 14-09-2024.\n"
              "   Qty   Product\n"
              "    10   FULL CREAM MILK 1L       \n"
              "     2   WHITE BREAD              \n");
    EXPECT_EQ(waits, (std::vector<int>{2000}));
}

// A bad address or no PDF printer: the sales are saved, the customer gets no confirmation and
// the user is told; a new order number is appended.
TEST_F(PrelimTest, NoConfirmationWithoutAPdfPrinterOrASingleAddress) {
    s().cfg.Config1.SetOrderNoLink("1");
    s().cfg.Config3.SetEmailPrelim("1");
    Run([&](pellmar::Prelim& f) {
        Enter(f, "5");
        Qty(f, "0001", "4");
        d.type(f.Text1[7], "N1");
        d.answer(vbOK, "No confirmation was sent to customer 0005: its e-mail address is not a "
                       "single address.");
        d.answer(vbOK, "Saved OK!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Pdf().JobsEnded(), 0);
    EXPECT_EQ(Records("ordernum"),
              (std::vector<std::string>{" N1              0005 120240914" + std::string(33, ' ')}));
    s().Printers = print::Printers();
    s().Printers.Add(std::make_unique<print::RecordingPrinter>("Office laser"));
    Run([&](pellmar::Prelim& f) {
        d.answer(vbOK, "This customer is marked as inactive for this day! Drop Position = 0, 99 or 999");
        Enter(f, "3");
        d.answer(vbOK, "PDFmachine must be available!");
        d.answer(vbOK, "Saved OK!");
        d.click(f.Command1);
    });
    EXPECT_EQ(dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0)).JobsEnded(), 0);
    EXPECT_EQ(Records("prelim").size(), 5u);
    EXPECT_TRUE(waits.empty());
}

TEST_F(PrelimTest, PagingClosingAndAMissingCustomerDetailsFile) {
    Run([&](pellmar::Prelim& f) {
        Enter(f, "1");
        d.press(vbKeyPageDown);
        EXPECT_EQ(f.List1.ListIndex(), 1);
        EXPECT_EQ(f.Text1[4].Text(), "0003");
        EXPECT_EQ(f.Text1[5].Text(), "2");
        d.press(vbKeyPageDown);
        EXPECT_EQ(f.List1.ListIndex(), 1);
        d.press(vbKeyPageUp);
        EXPECT_EQ(f.Text1[5].Text(), "12");
        // Esc with lines on screen: Yes keeps the form open on "Sa&ve".
        d.answer(vbYes, "Save the Changes made?");
        d.press(vbKeyEscape);
        EXPECT_TRUE(f.Loaded());
        EXPECT_TRUE(f.Command1.hasFocus());
    });
    Remove("custdet.dbf");
    d.answer(vbOK,
             "This version of the program requires the file CUSTDET.DBF!!\rCopy CUSTDET.* from "
             "your C:\\VIDI32 folder!");
    pellmar::Prelim form(s());
    EXPECT_THROW(form.Show(vbModal), shared::ProgramEnd);
    EXPECT_EQ(core().DbHandle[1], nullptr);
}

// The date box completes from tomorrow: over the year's end too.
TEST_F(PrelimTest, DatesFromTomorrow) {
    clock_.set(os::DateTime{2009, 12, 31, 8, 0, 0, 0});
    s().Today = "20091231";
    s().cfg.Config3.SetPrelimDateWarn("1");
    Run([&](pellmar::Prelim& f) {
        for (const auto& [typed, want] : {std::pair{"", "01-01-2010"}, std::pair{"5", "05-01-2010"}}) {
            d.type(f.Text1[0], typed);
            d.press(vbKeyReturn);
            EXPECT_EQ(f.Text1[0].Text(), want) << typed;
        }
        // Not a date: the box is emptied and the warning still shows.
        d.type(f.Text1[0], "xx");
        d.answer(vbOK, "Date entered is current date or earlier!!");
        d.press(vbKeyReturn);
        EXPECT_EQ(f.Text1[0].Text(), "");
    });
}

// The name search: one match fills the code and name and loads the customer; 25 matches show
// a list 20 rows high.
TEST_F(PrelimTest, NameSearch) {
    std::vector<std::string> custs{Customer("0001", "A. BROWN")};
    for (int i = 0; i < 25; ++i)
        custs.push_back(Customer(shared::IntZeroPad(std::to_string(100 + i), 4),
                                 "Z. SMITH " + std::to_string(i)));
    Table("customer", custs);
    Run([&](pellmar::Prelim& f) {
        d.type(f.Text1[0], "14092024");
        d.press(vbKeyReturn);
        d.type(f.Text1[3], "A");
        EXPECT_EQ(f.Text1[2].Text(), "0001");
        EXPECT_FALSE(f.List2.Visible());
        EXPECT_EQ(f.List1.ListCount(), 2);
        d.answer(vbNo, "Save the changes made?");
        d.focus(f.Text1[3]);
        f.List1.Clear();
        d.type(f.Text1[3], "Z");
        EXPECT_TRUE(f.List2.Visible());
        EXPECT_EQ(f.List2.ListCount(), 25);
        EXPECT_EQ(f.List2.Height(), 20 * 240 + 200);
        EXPECT_EQ(f.List2.List(0), shared::PadRight("Z. SMITH 0", 25) + "  0100");
        d.press(vbKeyEscape);
    });
}

// F2 in the code box naming another customer loads that customer and saves nothing.
TEST_F(PrelimTest, F2WithAnotherCustomerInTheCodeBoxLoadsIt) {
    const std::string before = Get("prelim.dbf");
    Run([&](pellmar::Prelim& f) {
        Enter(f, "1");
        d.answer(vbNo, "Save the changes made?");
        d.type(f.Text1[2], "3");
        d.answer(vbOK, "This customer is marked as inactive for this day! Drop Position = 0, 99 or 999");
        d.press(vbKeyF2);
        EXPECT_EQ(f.Text1[3].Text(), "C. EVANS                 ");
        EXPECT_EQ(f.List1.List(0), Line("0001", "FULL CREAM MILK 1L", "   ", "0010"));
    });
    EXPECT_EQ(Get("prelim.dbf"), before);
}

// Two PCs on A. BROWN's Saturday: this one lists her lines and changes the bread, another PC
// saves through its own form meanwhile, then this one saves. A change of a line this list shows
// is never written back; a line of a product it does not show is kept beside the save.
TEST_F(PrelimTest, LinesSavedOnAnotherPcMeanwhileAreNotWrittenOver) {
    const std::string milk12 = PrelimRec("0001", "20240914", " 1", "0010", "0001", " 12");
    const std::string bread2 = PrelimRec("0001", "20240914", " 1", "0020", "0003", "  2");
    const std::string bread5 = PrelimRec("0001", "20240914", " 1", "0020", "0003", "  5");
    struct Case {
        const char* what;
        const char* otherProd;  // the product the other PC saves with 20 (none: no other PC)
        bool refused;
        std::vector<std::string> stored;  // after this PC's save
    };
    const Case cases[] = {
        {"no other PC", "", false, {milk12, bread5}},
        {"the milk this list shows changed there",
         "0001",
         true,
         {PrelimRec("0001", "20240914", " 1", "0010", "0001", " 20"), bread2}},
        {"the bread this list shows changed there",
         "0003",
         true,
         {milk12, PrelimRec("0001", "20240914", " 1", "0020", "0003", " 20")}},
        {"cream added there",
         "0005",
         false,
         {milk12, bread5, PrelimRec("0001", "20240914", " 1", "0020", "0005", " 20")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table("prelim", {milk12, bread2});
        Run([&](pellmar::Prelim& f) {
            Enter(f, "1");
            ASSERT_EQ(f.List1.ListCount(), 2);
            Qty(f, "0003", "5");
            if (*c.otherProd) SaveOnOtherPc("", c.otherProd, "20");
            if (c.refused) {
                d.answer(vbOK,
                         shared::ChangedMeanwhileText(
                             "the preliminary sales of customer 0001 for 14-09-2024, round 1"));
                d.press(vbKeyF2);
                EXPECT_EQ(Records("prelim"), c.stored);
                // The lines as stored now are shown.
                ASSERT_EQ(f.List1.ListCount(), 2);
                EXPECT_EQ(f.List1.List(0).substr(33, 3),
                          std::string(c.otherProd) == "0001" ? " 20" : " 12");
            } else {
                d.answer(vbOK, "Saved OK!");
                d.press(vbKeyF2);
                EXPECT_EQ(Records("prelim"), c.stored);
            }
        });
    }
}

// A list read for Saturday and saved, its date typed over, on Monday goes over Monday's stored
// lines only when the user says so, No (Enter) writing nothing; onto a Monday with nothing
// stored, or stored as the list was read, it is saved without a question. The table ends as when
// the clerk reads Monday and types the list there. A line another PC saves on Monday after the
// question, while this save waits for the update lock, refuses the save.
TEST_F(PrelimTest, AListReadForAnotherDateAsksBeforeWritingOverThatDate) {
    const std::string milk12 = PrelimRec("0001", "20240914", " 1", "0010", "0001", " 12");
    const std::string bread2 = PrelimRec("0001", "20240914", " 1", "0020", "0003", "  2");
    const std::string question =
        "Stored now for customer 0001 on 16-09-2024, round 1: 0001 FULL CREAM MILK 1L 9.  This "
        "list was loaded for 14-09-2024, round 1.  Replace what is stored with this list?";
    struct Case {
        const char* what;
        std::vector<std::string> monday;  // stored for Monday before the list is read
        int answer;                       // -1: no question; 0: Enter
        bool saved;                       // saved as the control
        bool otherAtLock = false;         // another PC saves Monday's milk 4 at the lock
    };
    const std::vector<Case> cases = {
        {"Enter", {PrelimRec("0001", "20240916", " 1", "0010", "0001", "  9")}, 0, false},
        {"No", {PrelimRec("0001", "20240916", " 1", "0010", "0001", "  9")}, vbNo, false},
        {"Yes", {PrelimRec("0001", "20240916", " 1", "0010", "0001", "  9")}, vbYes, true},
        {"nothing stored on Monday", {}, -1, true},
        {"Monday stored as the list was read",
         {PrelimRec("0001", "20240916", " 1", "0010", "0001", " 12")},
         -1,
         true},
        {"another PC saves Monday while this save waits", {}, -1, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> start = {milk12, bread2};
        start.insert(start.end(), k.monday.begin(), k.monday.end());
        // The control: Monday read and the list typed there.
        Table("prelim", start);
        Run([&](pellmar::Prelim& f) {
            Enter(f, "1", "16-09-2024");
            Qty(f, "0001", "12");
            Qty(f, "0003", "5");
            d.answer(vbOK, "Saved OK!");
            d.press(vbKeyF2);
        });
        const std::vector<std::string> control = Records("prelim");

        Table("prelim", start);
        std::unique_ptr<shared::UpdateLock> other;
        Run([&](pellmar::Prelim& f) {
            Enter(f, "1");
            ASSERT_EQ(f.List1.ListCount(), 2);
            Qty(f, "0003", "5");
            d.answer(vbNo, "Save the changes made?");
            d.type(f.Text1[0], "16-09-2024");
            if (k.answer == 0)
                d.answerEnter(question);
            else if (k.answer > 0)
                d.answer(k.answer, question);
            if (k.otherAtLock) {
                other = std::make_unique<shared::UpdateLock>(dir());
                rt_.atDoEvents(1, [&] {
                    other.reset();
                    SaveOnOtherPc("16-09-2024", "0001", "4");
                });
                d.answer(vbOK,
                         shared::ChangedMeanwhileText(
                             "the preliminary sales of customer 0001 for 16-09-2024, round 1"));
            }
            if (k.saved) d.answer(vbOK, "Saved OK!");
            d.press(vbKeyF2);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
            if (k.otherAtLock) {
                // Monday as stored now is shown.
                ASSERT_EQ(f.List1.ListCount(), 1);
                EXPECT_EQ(f.List1.List(0), Line("0001", "FULL CREAM MILK 1L", "  4", "0010"));
            }
        });
        if (k.saved)
            EXPECT_EQ(Records("prelim"), control);
        else if (k.otherAtLock)
            EXPECT_EQ(
                Records("prelim"),
                (std::vector<std::string>{
                    milk12, bread2, PrelimRec("0001", "20240916", " 1", "0010", "0001", "  4")}));
        else
            EXPECT_EQ(Records("prelim"), start);
    }
}

// The other order: this PC reads Monday with nothing stored, another PC saves its Saturday list
// onto Monday, then this PC saves: the other PC's lines are not written over, and are shown.
TEST_F(PrelimTest, LinesAnotherPcSavedFromAnotherDateAreNotWrittenOver) {
    const std::vector<std::string> saturday = Records("prelim");
    Run([&](pellmar::Prelim& f) {
        Enter(f, "1", "16-09-2024");
        ASSERT_EQ(f.List1.ListCount(), 0);
        Qty(f, "0001", "3");
        OnOtherPc([&](pellmar::Prelim& g, Driver& d2) {
            Enter(d2, g, "1", "");
            d2.answer(vbNo, "Save the changes made?");
            d2.type(g.Text1[0], "16-09-2024");
            d2.answer(vbOK, "Saved OK!");
            d2.press(vbKeyF2);
        });
        d.answer(vbOK, shared::ChangedMeanwhileText(
                           "the preliminary sales of customer 0001 for 16-09-2024, round 1"));
        d.press(vbKeyF2);
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), Line("0001", "FULL CREAM MILK 1L", " 12", "0010"));
    });
    std::vector<std::string> expected = saturday;
    expected.push_back(PrelimRec("0001", "20240916", " 1", "0010", "0001", " 12"));
    expected.push_back(PrelimRec("0001", "20240916", " 1", "0020", "0003", "  2"));
    EXPECT_EQ(Records("prelim"), expected);
}

// The keyboard's path: lines typed for Saturday, the date changed to Monday, Tab into the round
// box and a click on Save. Leaving the round box asks before Monday's lines are read over the
// typed list, No the default: kept, the save goes the way F2 in the date box goes (asking before
// Monday's stored lines are written over), the tables as that path leaves them. Yes reads
// Monday's lines, which the save stores as read. Another PC saving Monday after the list was
// typed is named by the save's question.
TEST_F(PrelimTest, ALineListTypedForOneDateIsNotDroppedUnsaidByLeavingTheRoundBox) {
    const std::string milk12 = PrelimRec("0001", "20240914", " 1", "0010", "0001", " 12");
    const std::string bread2 = PrelimRec("0001", "20240914", " 1", "0020", "0003", "  2");
    const std::string monday9 = PrelimRec("0001", "20240916", " 1", "0010", "0001", "  9");
    const std::string drop = shared::DropTypedText("customer 0001 on 14-09-2024, round 1",
                                                   "customer 0001 on 16-09-2024, round 1");
    auto replace = [](const char* qty) {
        return shared::ReplaceStoredText("customer 0001 on 16-09-2024, round 1",
                                         std::string("0001 FULL CREAM MILK 1L ") + qty,
                                         "14-09-2024, round 1");
    };
    struct Case {
        const char* what;
        bool mondayStored;
        int dropAnswer;        // 0: Enter
        int replaceAnswer;     // -1: no question; 0: Enter
        bool otherPc = false;  // another PC saves Monday's milk 4 after the list is typed
    };
    const Case cases[] = {
        {"Enter, then Yes", true, 0, vbYes},
        {"No, then Enter", true, vbNo, 0},
        {"No, then No", true, vbNo, vbNo},
        {"nothing stored on Monday", false, vbNo, -1},
        {"Yes: Monday read", true, vbYes, -1},
        {"another PC saves Monday meanwhile, No", false, 0, vbNo, true},
        {"another PC saves Monday meanwhile, Yes", false, 0, vbYes, true},
    };
    const auto typeSaturday = [&](pellmar::Prelim& f) {
        Enter(f, "1");
        ASSERT_EQ(f.List1.ListCount(), 2);
        Qty(f, "0003", "5");
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> start = {milk12, bread2};
        if (k.mondayStored) start.push_back(monday9);
        const char* named = k.otherPc ? "4" : "9";
        const auto answer = [&](int a, const std::string& prompt) {
            if (a == 0)
                d.answerEnter(prompt);
            else if (a > 0)
                d.answer(a, prompt);
        };
        const bool saved = k.replaceAnswer == vbYes || k.replaceAnswer == -1;
        // The control: F2 in the date box, the same answer to the save's question.
        Table("prelim", start);
        Run([&](pellmar::Prelim& f) {
            typeSaturday(f);
            d.answer(vbNo, "Save the changes made?");
            d.type(f.Text1[0], "16-09-2024");
            if (k.otherPc) SaveOnOtherPc("16-09-2024", "0001", "4");
            if (k.dropAnswer != vbYes) answer(k.replaceAnswer, replace(named));
            if (saved && k.dropAnswer != vbYes) d.answer(vbOK, "Saved OK!");
            if (k.dropAnswer != vbYes) d.press(vbKeyF2);
        });
        const std::vector<std::string> control = Records("prelim");

        Table("prelim", start);
        Run([&](pellmar::Prelim& f) {
            typeSaturday(f);
            d.answer(vbNo, "Save the changes made?");
            d.type(f.Text1[0], "16-09-2024");
            d.answer(vbNo, "Save the changes made?");
            d.press(vbKeyTab);
            ASSERT_TRUE(f.Text1[1].hasFocus());
            if (k.otherPc) SaveOnOtherPc("16-09-2024", "0001", "4");
            answer(k.dropAnswer, drop);
            answer(k.replaceAnswer, replace(named));
            if (saved) d.answer(vbOK, "Saved OK!");
            d.click(f.Command1);
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
            if (!saved) {
                // Nothing saved: the typed list is still there.
                ASSERT_EQ(f.List1.ListCount(), 2);
                EXPECT_EQ(f.List1.List(1), Line("0003", "WHITE BREAD", "  5", "0020"));
            }
        });
        EXPECT_EQ(Records("prelim"), k.dropAnswer == vbYes ? start : control);
    }
}

// Lines typed and a key box left: the round box unchanged, or the customer box naming another
// customer. Asked first; No (Enter) keeps the typed lines, which the save stores for the key in
// the boxes; Yes shows what is stored for that key (the day as stored, or the other customer's
// empty list).
TEST_F(PrelimTest, TypedLinesAreNotDroppedUnsaidByLeavingTheRoundOrCustomerBox) {
    const std::vector<std::string> start = Records("prelim");
    const std::string milk12 = PrelimRec("0001", "20240914", " 1", "0010", "0001", " 12");
    struct Case {
        const char* what;
        std::string other;  // the key of the boxes once left, as the question names it
        std::function<void(pellmar::Prelim&)> leave;
        int answer;  // 0: Enter
        int shown;   // the lines shown after
        std::vector<std::string> after;
    };
    const auto roundLeft = [&](pellmar::Prelim& f) {
        d.focus(f.Text1[1]);
        d.focus(f.Text1[5]);
    };
    const auto otherCustomer = [&](pellmar::Prelim& f) {
        d.type(f.Text1[2], "5");
        d.press(vbKeyReturn);
    };
    const std::string own = "customer 0001 on 14-09-2024, round 1";
    const std::string other = "customer 0005 on 14-09-2024, round 1";
    const std::vector<std::string> typed = {
        milk12, PrelimRec("0001", "20240914", " 1", "0020", "0003", "  5")};
    const std::vector<std::string> forOther = {
        milk12, PrelimRec("0001", "20240914", " 1", "0020", "0003", "  2"),
        PrelimRec("0005", "20240914", " 1", "0010", "0001", " 12"),
        PrelimRec("0005", "20240914", " 1", "0020", "0003", "  5")};
    const Case cases[] = {
        {"round, Enter", own, roundLeft, 0, 2, typed},
        {"round, No", own, roundLeft, vbNo, 2, typed},
        {"round, Yes", own, roundLeft, vbYes, 2, start},
        {"customer, No", other, otherCustomer, vbNo, 2, forOther},
        {"customer, Yes", other, otherCustomer, vbYes, 0, start},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Table("prelim", start);
        Run([&](pellmar::Prelim& f) {
            Enter(f, "1");
            Qty(f, "0003", "5");
            d.answer(vbNo, "Save the changes made?");
            const std::string drop = shared::DropTypedText(own, k.other);
            if (k.answer == 0)
                d.answerEnter(drop);
            else
                d.answer(k.answer, drop);
            k.leave(f);
            ASSERT_EQ(f.List1.ListCount(), k.shown);
            if (k.shown == 0) return;
            d.answer(vbOK, "Saved OK!");
            d.press(vbKeyF2);
        });
        EXPECT_EQ(Records("prelim"), k.after);
    }
}

}  // namespace
