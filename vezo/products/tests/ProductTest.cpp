// The product form: the save of the product's boxes and of its bar-code record, the refusals,
// the stock that others moved while the form showed it, and the delete with its price records.
#include <filesystem>

#include "ProductsFixture.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/LoadStamp.h"
#include "shared/schema/Tables.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/products/Forms.h"
#include "vezo/products/Product.h"

namespace {

using forms::vbOK;
using forms::vbYes;
using shared::FieldAt;

// Plays the product form on a headless runtime, then reads the table files back, so a save or
// delete is judged by the stored characters as well as by its messages. The test data is in the
// data folder before the form opens, and answers to message boxes are queued before the click or
// key that raises them. Records come back as fixed-width text, positions counted from 1, with the
// delete flag first. Where a second PC takes part, it works on the same folder while the first
// form is still up holding what it read earlier.
class ProductTest : public ProductsFixture {
  protected:
    // The base set-up runs first because Make needs its state and data folder. Tables without
    // records are still made, so that the form finds files to open.
    void SetUp() override {
        ProductsFixture::SetUp();
        Make("product", {Milk()});
        Make("prodgrp",
             {Rec(31, {{2, "0001"}, {6, "MILK"}}), Rec(31, {{2, "0002"}, {6, "BREAD"}})});
        for (const char* t : {"prdprice", "invprod", "purchase", "PBarCode", "supplier"}) Make(t);
    }
    // Product 0001 in group 0001: 2.00 litres at position 37, a stock of 10 right-aligned in six
    // characters at 41, supplier number 1 at 47. Later expectations such as a stock of 7 or a kept
    // volume of 2.00 start from these values.
    static std::string Milk() {
        return Rec(85, {{2, "0001"},
                        {6, "0001"},
                        {10, "FULL CREAM VEZO 2L"},
                        {37, "2.00"},
                        {41, "    10"},
                        {47, "     1"},
                        {53, "5"},
                        {54, "0"}});
    }
    // A new product under the code typed, with the boxes given (index, text), saved by "Sa&ve";
    // the message answered.
    std::string SaveNew(const std::string& code, std::vector<std::pair<int, std::string>> boxes,
                        std::function<void(vezo::Product&)> more = {}) {
        // Remembered so that a save which raises no message returns "" instead of the text left by
        // an earlier one.
        const std::size_t before = d_.messages().size();
        Play<vezo::Product>("Product", [&](vezo::Product& f) {
            d_.click(f.Command5);
            d_.type(f.Pcode, code);
            // Moving the focus off the code box makes the form act on the code typed before the
            // other boxes are filled.
            d_.focus(f.txtinfo[0]);
            d_.type(f.txtinfo[0], "NEW PRODUCT");
            for (auto& [i, text] : boxes) {
                // Emptied first so that the box ends up with the typed text alone, whatever the
                // form had put there.
                f.txtinfo[i].setText("");
                d_.type(f.txtinfo[i], text);
            }
            if (more) more(f);
            // Queued without an expected text, because the caller compares the message returned,
            // be it a refusal or a success.
            d_.answer(vbOK);
            d_.click(f.Command7);
        });
        return d_.messages().size() > before ? LastMessage() : "";
    }
    // Skips the delete flag when comparing, so a deleted product is found too and its "*" can be
    // checked. The first record in file order wins, and an unknown code gives "".
    std::string ProductRec(const std::string& code) {
        for (const auto& r : Stored("product"))
            if (r.substr(1, 4) == code) return r;
        return "";
    }
};

// The code is padded to four digits and the volume fills a field of four characters. 0.6 becomes
// 0.60, but 10 becomes 10.0, since 10.00 would need five characters.
TEST_F(ProductTest, SaveOfCodesAndVolumes) {
    struct Case {
        const char* typed;
        const char* litres;
        const char* code;
        const char* stored;
    } cases[] = {{"12", "1.5", "0012", "1.50"},
                 {"13", "0.6", "0013", "0.60"},
                 {"14", "10", "0014", "10.0"},
                 {"15", "1.25", "0015", "1.25"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaveNew(c.typed, {{2, c.litres}}), "Information Saved!") << c.typed;
        const std::string r = ProductRec(c.code);
        ASSERT_FALSE(r.empty()) << c.code;
        EXPECT_EQ(FieldAt(r, 37, 4), c.stored) << c.typed;
        // No group was picked: the form opened on product 0001, and "N&ew" keeps the group shown.
        EXPECT_EQ(FieldAt(r, 6, 4), "0001");
        EXPECT_EQ(FieldAt(r, 10, 25), shared::PadRight("NEW PRODUCT", 25));
        EXPECT_EQ(FieldAt(r, 53, 2), "10");  // a new product: inventory, levy option off
    }
    const std::string zero =
        "A non zero code Must be entered!\rCheck the Product List for existing Codes.";
    EXPECT_EQ(SaveNew("0", {}), zero);
    EXPECT_EQ(SaveNew("ab", {}), zero);  // letters are not taken by the box
    // The product from SetUp and the four saved above; the two refused codes added no record.
    EXPECT_EQ(Stored("product").size(), 5u);
}

// With the contract check on, a supplier number of 0 is refused, while 999999 is accepted as the
// way to say there is none.
TEST_F(ProductTest, SupplierNumberUnderContractCheck) {
    s().cfg.Config3.SetCheckContractProd("1");
    EXPECT_EQ(SaveNew("20", {{4, "0"}}),
              "A Supplier Number for the product must be entered.\rIf this is not relevant then "
              "enter '999999' .");
    EXPECT_EQ(SaveNew("20", {{4, "999999"}}), "Information Saved!");
    // ProductRec returns the first record of a code, so 999999 here also shows that the refused
    // try left no record 0020 ahead of this one.
    EXPECT_EQ(FieldAt(ProductRec("0020"), 47, 6), "999999");
}

// With extended fields on, box 4 takes a supplier code with letters. It goes to the wider field at
// position 55 and the old six-character supplier field at 47 stays blank.
TEST_F(ProductTest, ExtendedFields) {
    s().cfg.Config3.SetExtendedProduct("1");
    EXPECT_EQ(SaveNew("21", {{4, "AB-77"}, {8, "9300001"}, {9, "7"}},
                      [&](vezo::Product& f) { d_.check(f.Check1); }),
              "Information Saved!");
    const std::string r = ProductRec("0021");
    EXPECT_EQ(FieldAt(r, 47, 6), "      ");
    // Right-aligned: the five characters of AB-77 follow seven blanks in a field of 12. The next
    // field does the same with seven digits in 14.
    EXPECT_EQ(FieldAt(r, 55, 12), "       AB-77");
    EXPECT_EQ(FieldAt(r, 67, 14), "       9300001");
    // The last five of the record's 85 characters; the 7 typed is padded to 0007 at the end.
    EXPECT_EQ(FieldAt(r, 81, 5), "10007");
}

// Follows the record in PBarCode that goes with each saved product, first as a bar code with
// supplier and then, with linked products on, as a link to another product.
TEST_F(ProductTest, BarCodeAndLinkRecords) {
    s().cfg.Config3.SetBarcodeFile("1");
    Make("supplier", {Rec(148, {{2, "0007"}, {6, "FARM SUPPLIES"}})});
    EXPECT_EQ(SaveNew("30", {{5, "9300000000017"}, {7, "6"}},
                      [&](vezo::Product& f) { d_.select(f.Combo2, 1); }),
              "Information Saved!");
    // Neither bar code nor supplier is given, so the record holds blanks up to the 12 in its last
    // two characters.
    EXPECT_EQ(SaveNew("31", {{7, "12"}}), "Information Saved!");

    s().cfg.Config3.SetLinkedProducts("1");
    // The link is typed as 1 and stored padded, as "#G 0001" in the place of the bar code.
    // Option1[6] below gives "#K" in the same way, and its target 0032 exists because it was saved
    // just before.
    EXPECT_EQ(SaveNew("32", {{6, "1"}}, [&](vezo::Product& f) { d_.click(f.Option1[5]); }),
              "Information Saved!");
    EXPECT_EQ(SaveNew("33", {{6, "32"}}, [&](vezo::Product& f) { d_.click(f.Option1[6]); }),
              "Information Saved!");
    EXPECT_EQ(SaveNew("34", {}), "Information Saved!");
    // No product 0099 exists. The next save picks a link option but types no code at all, and gets
    // the same refusal.
    EXPECT_EQ(SaveNew("35", {{6, "99"}}, [&](vezo::Product& f) { d_.click(f.Option1[5]); }),
              "'Linked' to Code does not exist!");
    EXPECT_EQ(SaveNew("35", {}, [&](vezo::Product& f) { d_.click(f.Option1[6]); }),
              "'Linked' to Code does not exist!");

    // Compared whole and in file order, which is the order of the saves. In the first record 0030
    // is followed by the 13 digits of the bar code, supplier 0007 and the 6. Code 0034 has a
    // record although nothing was typed for it, and the two refused saves of 35 have none.
    EXPECT_EQ(Stored("PBarCode"),
              (std::vector<std::string>{" 0030930000000001700076 ", " 0031                 12",
                                        " 0032#G 0001            ", " 0033#K 0032            ",
                                        " 0034                   "}));
}

// The form must not write back a stock figure it merely displayed, or movements posted while it
// was open would be lost. A figure the user typed does replace the stored one.
TEST_F(ProductTest, StockMovedMeanwhileIsKeptUnlessTyped) {
    // Posts a stock movement through a separate state on the same folder, as another program
    // would, and closes its tables again so that the form's own handles are not touched.
    auto moveStock = [&](long qty) {
        vezo::State other(folder_.dir().string() + "/", clock_, rt_);
        shared::OpenTable(other.core, "product", 2, "CODE", 2);
        shared::AdjustQty(other.core, "0001", qty, 2);
        other.core.Files.closeAll();
        vezo::CloseTables(other);
    };
    Play<vezo::Product>("Product", [&](vezo::Product& f) {
        // The form opens on product 0001 by itself and shows the stock without its leading blanks.
        EXPECT_EQ(f.txtinfo[3].Text(), "10");
        moveStock(-3);
        f.txtinfo[0].setText("FULL CREAM VEZO 2 LITRE");
        d_.answer(vbOK, "Information Saved!");
        d_.press(forms::vbKeyF2);
    });
    // 10 moved by -3 is 7. Saving the 10 still shown in the box would have undone the movement.
    EXPECT_EQ(FieldAt(ProductRec("0001"), 41, 6), "     7");
    EXPECT_EQ(FieldAt(ProductRec("0001"), 10, 23), "FULL CREAM VEZO 2 LITRE");

    Play<vezo::Product>("Product", [&](vezo::Product& f) {
        // The file goes from 7 to 6 while the form shows 7. The typed 20 is stored as it stands,
        // with the movement not taken off it.
        moveStock(-1);
        f.txtinfo[3].setText("");
        d_.type(f.txtinfo[3], "20");
        d_.answer(vbOK, "Information Saved!");
        d_.click(f.Command7);
    });
    EXPECT_EQ(FieldAt(ProductRec("0001"), 41, 6), "    20");
}

// A product used by an invoice line or a purchase line cannot be deleted. Once both are gone, the
// delete marks the product and its own price records.
TEST_F(ProductTest, DeleteRefusedByLinesAndTakesThePrices) {
    Make("prdprice", {Price("0001", "20240101", " 0.00", "  0.8000", {"  1.0000"}),
                      Price("0001", "20240301", " 0.00", "  0.8500", {"  1.1000"}),
                      Price("0001", "20240901", " 0.00", "  0.9000", {"  1.2000"}),
                      Price("0002", "20240101", " 0.00", "  0.5000", {"  0.7000"})});
    const std::string refused =
        "This product cannot be deleted since there are transactions using this product!";
    // The question must match its text, while the message after it may be the refusal or the
    // success; it is returned for the caller to compare.
    auto del = [&] {
        Play<vezo::Product>("Product", [&](vezo::Product& f) {
            EXPECT_EQ(f.lblPrice[1].Caption(), "  0.9000");  // the latest, dated after today
            d_.answer(vbYes, "Are you sure you wish to delete this product!");
            d_.answer(vbOK);
            d_.click(f.Command6);
        });
        return LastMessage();
    };
    // Four records must be there before the checks below index the fourth.
    ASSERT_EQ(Stored("prdprice").size(), 4u);
    Make("invprod", {Rec(68, {{2, "0011"}, {6, "20240809"}, {14, "0001"}})});
    EXPECT_EQ(del(), refused);
    // Made again without records, so that the purchase line alone can cause the next refusal.
    Make("invprod");
    Make("purchase", {Rec(32, {{2, "0003"}, {6, "20240809"}, {14, "0001"}})});
    EXPECT_EQ(del(), refused);
    Make("purchase");
    EXPECT_EQ(del(), "Product Code 0001 has been deleted!");
    // A delete marks the record with "*" and leaves it in the file, so it can still be read here.
    EXPECT_EQ(ProductRec("0001")[0], '*');
    int marked = 0;
    for (const auto& p : Stored("prdprice")) marked += p[0] == '*' ? 1 : 0;
    EXPECT_EQ(marked, 3);
    // The fourth price belongs to product 0002 and must stay unmarked.
    EXPECT_EQ(Stored("prdprice")[3][0], ' ');

    // The fixture runs at level 1. At level 3 the refusal is the first message expected, ahead of
    // the delete question.
    s().UserLevel = 3;
    Play<vezo::Product>("Product", [&](vezo::Product& f) {
        d_.answer(vbOK, "You have No Access to this function!");
        d_.click(f.Command6);
    });
}

// The two products are in different groups, so the group box shows whether the pick brought in the
// whole product or just its code.
TEST_F(ProductTest, F4PicksAProductIntoTheForm) {
    Make("product", {Rec(85, {{2, "0001"}, {6, "0001"}, {10, "MILK"}}),
                     Rec(85, {{2, "0002"}, {6, "0002"}, {10, "BREAD"}})});
    // Stands in for the search form: it sets the picked code and returns, so F4 is tested without
    // a second window.
    s().Forms["ProdSrch"] = [](vezo::State& st) { st.PickedProd = "0002"; };
    Play<vezo::Product>("Product", [&](vezo::Product& f) {
        d_.press(forms::vbKeyF4);
        EXPECT_EQ(f.Pcode.Text(), "0002");
        EXPECT_EQ(f.txtinfo[0].Text(), "BREAD");
        EXPECT_EQ(f.Combo1.Text().substr(0, 4), "0002");
        // "N&ew" keeps the group shown.
        d_.click(f.Command5);
        EXPECT_EQ(f.Pcode.Text(), "");
        EXPECT_EQ(f.Combo1.Text().substr(0, 4), "0002");
    });
}

// In description order the products run APPLE JUICE, VEZO CREAM, VEZO MILK 2L, WHITE BREAD, which
// is codes 0002, 0004, 0001, 0003. Find lands on the first match and Next follows that order.
TEST_F(ProductTest, FindInDescriptionOrderThenNextAndTodaysLevy) {
    Make("product",
         {Rec(85, {{2, "0001"}, {6, "0001"}, {10, "VEZO MILK 2L"}, {37, "2.00"}, {53, "5"}}),
          Rec(85, {{2, "0002"}, {6, "0001"}, {10, "APPLE JUICE"}, {53, "1"}}),
          Rec(85, {{2, "0003"}, {6, "0001"}, {10, "WHITE BREAD"}, {53, "1"}}),
          Rec(85, {{2, "0004"}, {6, "0001"}, {10, "VEZO CREAM"}, {53, "1"}})});
    RateFile("levyval.dat", 7, {{"11", "20240101", ""}});
    Play<vezo::Product>("Product", [&](vezo::Product& f) {
        // 2.00 litres at 0.11 is 0.22; the rate of 11 is dated 20240101, before the fixture's
        // today of 20240815.
        EXPECT_EQ(f.Levy.Caption(), "  0.2200");  // product 0001, whatever LevyOn holds
        EXPECT_EQ(f.lblPrice[1].Caption(), "");   // no price record
        // Switches the search to descriptions; the text typed next is looked up in that order.
        d_.click(f.Option1[2]);
        d_.type(f.Pfind, "VEZO");
        EXPECT_EQ(f.Pcode.Text(), "0004");  // VEZO CREAM comes before VEZO MILK 2L
        d_.click(f.Command3);
        EXPECT_EQ(f.Pcode.Text(), "0001");
        d_.click(f.Command3);
        // WHITE BREAD does not begin with VEZO: Next moves to the following product in the order,
        // not to the following match.
        EXPECT_EQ(f.Pcode.Text(), "0003");
        d_.click(f.Command3);
        EXPECT_EQ(f.Pcode.Text(), "");  // past the last: an empty product
        // The empty product counts as a new one, so the form is ready to add and not to change a
        // stored record.
        EXPECT_EQ(s().NewRecord, 1);
    });
}

// Two PCs: this PC shows product 0001 and changes a box, the other PC saves its change, then
// this PC saves: a field only one of them changed is kept from each; the description changed
// on both writes nothing, says so and shows what is stored.
TEST_F(ProductTest, AnotherPcsChangeMadeMeanwhileIsKeptOrStopsTheSave) {
    struct Case {
        const char* what;
        int box;                  // the box this PC changes
        std::string text;         // to this
        std::string volume;       // the volume typed too; "" none
        std::string changed;      // what the message names; "" when the save goes through
        std::string kept;         // what a merge says it kept; "" none
        std::string desc, stock;  // stored afterwards
    };
    const Case cases[] = {
        {"different fields: both kept", 3, "12", "", "", "the Description of product 0001",
         "SKIM VEZO 2L", "    12"},
        {"the same field changed on both", 0, "LITE VEZO 2L", "", "the Description of product 0001",
         "", "SKIM VEZO 2L", "    10"},
        // Refused, the volume typed stays in its box: saved again, it is stored.
        {"the same field on both, another typed too", 0, "LITE VEZO 2L", "1.50",
         "the Description of product 0001", "", "SKIM VEZO 2L", "    10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The files are removed so that a case does not start from the record the previous case
        // saved.
        for (const char* ext : {".dbf", ".vdx"})
            std::filesystem::remove(core().DataDir + "product" + ext);
        Make("product", {Milk()});
        // The volume expected at the end: the typed one, or Milk's 2.00 when the case types none.
        const std::string volume = c.volume.empty() ? "2.00" : c.volume;
        std::string afterOther;
        Play<vezo::Product>("Product", [&](vezo::Product& f) {
            f.txtinfo[c.box].setText("");
            d_.type(f.txtinfo[c.box], c.text);
            if (!c.volume.empty()) {
                f.txtinfo[2].setText("");
                d_.type(f.txtinfo[2], c.volume);
            }
            // Opened inside the first form's play, after its boxes were changed, so the other save
            // falls between this PC's reading and its saving.
            fixture::SecondPc pc2(s(), vezo::RegisterProductsForms);
            pc2.Run<vezo::Product>("Product", [&](vezo::Product& g) {
                g.txtinfo[0].setText("");
                pc2.d.type(g.txtinfo[0], "SKIM VEZO 2L");
                pc2.d.answer(vbOK, "Information Saved!");
                pc2.d.press(forms::vbKeyF2);
                pc2.d.close(g);
            });
            // Kept to prove that a refused save leaves the record exactly as the other PC wrote
            // it.
            afterOther = ProductRec("0001");
            d_.answer(vbOK, c.changed.empty() ? "Information Saved!"
                                              : shared::ChangedMeanwhileText(c.changed));
            // A merge brings a second message naming what was kept from the other PC, so its
            // answer is queued behind the first.
            if (!c.kept.empty()) d_.answer(vbOK, shared::KeptMeanwhileText(c.kept));
            d_.press(forms::vbKeyF2);
            // Holds for both outcomes: a merge and a refusal each leave the other PC's description
            // in the box.
            EXPECT_EQ(f.txtinfo[0].Text(), "SKIM VEZO 2L");
            if (!c.changed.empty()) {
                EXPECT_EQ(ProductRec("0001"), afterOther);
                EXPECT_EQ(f.txtinfo[2].Text(), volume);
                // The refusal has shown the stored product, so the second save meets no conflict.
                // In the third case it stores the 1.50 that stayed in its box.
                d_.answer(vbOK, "Information Saved!");
                d_.press(forms::vbKeyF2);
            }
        });
        EXPECT_EQ(shared::RTrim(FieldAt(ProductRec("0001"), 10, 25)), c.desc);
        EXPECT_EQ(FieldAt(ProductRec("0001"), 41, 6), c.stock);
        EXPECT_EQ(FieldAt(ProductRec("0001"), shared::schema::product::LITRES), volume);
    }
}

// The product shown is changed before this PC deletes it: on another PC, the delete is refused,
// told and the stored product shown, and a second delete goes through; by this PC's own save, or
// looked at only on another PC, the delete goes through at once. The tables end as when the
// change is made first and the product then shown and deleted.
TEST_F(ProductTest, AProductChangedSinceItWasShownIsNotDeletedUnseen) {
    using Steps = std::function<void(forms::Driver&, vezo::Product&)>;
    // Takes the driver as an argument so that the same steps can be played on this PC or on the
    // other one.
    const Steps rename = [](forms::Driver& dr, vezo::Product& f) {
        f.txtinfo[0].setText("");
        dr.type(f.txtinfo[0], "SKIM VEZO 2L");
        dr.answer(vbOK, "Information Saved!");
        dr.press(forms::vbKeyF2);
    };
    // Does nothing but is not null, so the other PC still opens the form on the product and closes
    // it.
    const Steps look = [](forms::Driver&, vezo::Product&) {};
    struct Case {
        const char* what;
        Steps other, mine;  // on another PC, and here, before the delete
        bool refused;
        const char* desc;  // of the product deleted
    };
    const Case cases[] = {
        {"renamed on another PC", rename, nullptr, true, "SKIM VEZO 2L"},
        {"renamed here", nullptr, rename, false, "SKIM VEZO 2L"},
        {"looked at on another PC", look, nullptr, false, "FULL CREAM VEZO 2L"},
    };
    const auto start = [&] {
        for (const char* ext : {".dbf", ".vdx"})
            std::filesystem::remove(core().DataDir + "product" + ext);
        Make("product", {Milk()});
        Make("prdprice", {Price("0001", "20240101", " 0.00", "  0.8000", {"  1.0000"})});
    };
    // Products come first and prices after them, so element 0 is the product. Deleted records are
    // included with their "*".
    const auto books = [&] {
        std::vector<std::string> all = Stored("product");
        for (const std::string& r : Stored("prdprice")) all.push_back(r);
        return all;
    };
    const auto remove = [&](vezo::Product& f) {
        d_.answer(vbYes, "Are you sure you wish to delete this product!");
        d_.answer(vbOK, "Product Code 0001 has been deleted!");
        d_.click(f.Command6);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The control: the change made first, then the product shown and deleted.
        start();
        // For the control it does not matter which PC makes the change, so either set of steps is
        // played here, in a form of its own that is closed before the delete.
        if (c.other || c.mine)
            Play<vezo::Product>("Product",
                                [&](vezo::Product& f) { (c.other ? c.other : c.mine)(d_, f); });
        Play<vezo::Product>("Product", [&](vezo::Product& f) { remove(f); });
        const std::vector<std::string> control = books();

        start();
        Play<vezo::Product>("Product", [&](vezo::Product& f) {
            // Played in the form that then deletes: the form's own save must not count as a change
            // by somebody else.
            if (c.mine) c.mine(d_, f);
            d_.focus(f.txtinfo[1]);  // leaving the code box would read the product again
            if (c.other) {
                fixture::SecondPc pc2(s(), vezo::RegisterProductsForms);
                pc2.Run<vezo::Product>("Product", [&](vezo::Product& g) {
                    c.other(pc2.d, g);
                    pc2.d.close(g);
                });
            }
            if (c.refused) {
                d_.answer(vbYes, "Are you sure you wish to delete this product!");
                // The question is still asked first; the check for a change comes after the Yes.
                d_.answer(vbOK, shared::ChangedMeanwhileText("product 0001"));
                d_.click(f.Command6);
                EXPECT_EQ(f.txtinfo[0].Text(), "SKIM VEZO 2L");
                // The refused delete has not marked the record.
                EXPECT_EQ(ProductRec("0001")[0], ' ');
            }
            // In the refused case this is the second try, now that the new description has been
            // seen.
            remove(f);
            // No queued answer is left over, so each expected message did appear.
            EXPECT_EQ(rt_.pendingAnswers(), 0u);
        });
        // Product and prices must match the control character for character, delete marks
        // included.
        EXPECT_EQ(books(), control);
        EXPECT_EQ(control.at(0)[0], '*');
        EXPECT_EQ(shared::RTrim(FieldAt(control.at(0), 10, 25)), c.desc);
    }
}

// The product shown is deleted on another PC first: this PC's delete is told so, deletes nothing
// more and shows the product as gone; the tables are those of the other PC's delete alone.
TEST_F(ProductTest, AProductDeletedOnAnotherPcMeanwhileIsToldAndShownAsGone) {
    const auto start = [&] {
        for (const char* ext : {".dbf", ".vdx"})
            std::filesystem::remove(core().DataDir + "product" + ext);
        Make("product", {Milk()});
        Make("prdprice", {Price("0001", "20240101", " 0.00", "  0.8000", {"  1.0000"})});
    };
    const auto books = [&] {
        std::vector<std::string> all = Stored("product");
        for (const std::string& r : Stored("prdprice")) all.push_back(r);
        return all;
    };
    const auto remove = [](forms::Driver& dr, vezo::Product& f) {
        dr.answer(vbYes, "Are you sure you wish to delete this product!");
        dr.answer(vbOK, "Product Code 0001 has been deleted!");
        dr.click(f.Command6);
    };
    // The control is a plain delete by one PC, with the product and its one price marked.
    start();
    Play<vezo::Product>("Product", [&](vezo::Product& f) { remove(d_, f); });
    const std::vector<std::string> control = books();

    start();
    Play<vezo::Product>("Product", [&](vezo::Product& f) {
        // Moves off the code box before the other PC deletes, so that leaving it later does not
        // read the product again and hide the conflict.
        d_.focus(f.txtinfo[1]);
        fixture::SecondPc pc2(s(), vezo::RegisterProductsForms);
        pc2.Run<vezo::Product>("Product", [&](vezo::Product& g) {
            remove(pc2.d, g);
            pc2.d.close(g);
        });
        d_.answer(vbYes, "Are you sure you wish to delete this product!");
        // A product deleted elsewhere is reported with the same text as one that was changed.
        d_.answer(vbOK, shared::ChangedMeanwhileText("product 0001"));
        d_.click(f.Command6);
        // The empty description shows that the form no longer holds the deleted product.
        EXPECT_EQ(f.txtinfo[0].Text(), "");
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    });
    // Equal to a single delete, so the second attempt wrote nothing to either table.
    EXPECT_EQ(books(), control);
}

}  // namespace
