// The product search: words in either order and any case, every product for empty words, the
// pick handed back in PickedProd, nothing handed back on Esc.
#include "PricingFixture.h"
#include "platform/forms/Constants.h"
#include "vezo/products/ProdSrch.h"

namespace {

using forms::vbModal;

// Drives the product search form as a user would and checks its list and the code it hands back. A
// handler for the modal form is registered first, then Show runs it; the handler must close the
// form for Show to return. Results come out through the captured lines or s().PickedProd.
class ProdSrchTest : public PricingFixture {
  protected:
    void SetUp() override {
        PricingFixture::SetUp();
        auto p = [](const char* code, const char* desc) {
            return Rec(85, {{2, code}, {6, "0003"}, {10, desc}});
        };
        // Code 0000 contains VEZO, so a search for that word would list it if the form did not
        // leave it out.
        Table("product", 2, "CODE", 2,
              {p("0000", "VEZO HIDDEN"), p("0001", "FULL CREAM VEZO 2L"), p("0002", "LITE 2L VEZO"),
               p("0003", "FULL CREAM VEZO 1L"), p("0004", "WHITE BREAD")});
    }
    // The lines listed for the two words.
    std::vector<std::string> Search(const std::string& w1, const std::string& w2) {
        std::vector<std::string> lines;
        d_.onModal<vezo::ProdSrch>("ProdSrch", [&](vezo::ProdSrch& f) {
            // An empty word is not typed at all, so its box stays as the form opened it.
            if (!w1.empty()) d_.type(f.Text1[0], w1);
            if (!w2.empty()) d_.type(f.Text1[1], w2);
            d_.click(f.Command2);
            for (int i = 0; i < f.List2.ListCount(); ++i) lines.push_back(f.List2.List(i));
            // Closes the form; the lines are copied before, while the list still exists.
            d_.press(forms::vbKeyEscape);
        });
        vezo::ProdSrch(s()).Show(vbModal);
        return lines;
    }
    forms::Driver d_{rt_};
};

TEST_F(ProdSrchTest, TwoWordsInEitherOrderAnyCase) {
    // A line is code, group and the description padded to 25 characters. 0003 has VEZO but 1L, so
    // it fails the second word.
    EXPECT_EQ(Search("vezo", "2l"),
              (std::vector<std::string>{"0001  0003  FULL CREAM VEZO 2L       ",
                                        "0002  0003  LITE 2L VEZO             "}));
    EXPECT_EQ(Search("2L", "Vezo").size(), 2u);
    EXPECT_EQ(Search("vezo", "").size(), 3u);
}

TEST_F(ProdSrchTest, EmptyWordsListEveryProductFromCode0001) {
    const auto lines = Search("", "");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.front().substr(0, 4), "0001");
    EXPECT_EQ(lines.back().substr(0, 4), "0004");
}

TEST_F(ProdSrchTest, PickByDoubleClickOrEnterAndNoneOnEsc) {
    d_.onModal<vezo::ProdSrch>("ProdSrch", [&](vezo::ProdSrch& f) {
        d_.type(f.Text1[0], "bread");
        d_.click(f.Command2);
        d_.select(f.List2, 0);
        d_.dblClick(f.List2);
    });
    vezo::ProdSrch(s()).Show(vbModal);
    EXPECT_EQ(s().PickedProd, "0004");

    // Cleared so that the 0004 of the first pick cannot satisfy the check below.
    s().PickedProd.clear();
    d_.onModal<vezo::ProdSrch>("ProdSrch", [&](vezo::ProdSrch& f) {
        d_.press(forms::vbKeyReturn);  // first word to the second
        d_.press(forms::vbKeyReturn);  // second word to "&Search"
        d_.press(forms::vbKeyReturn);  // "&Search": the list takes the focus
        d_.press(forms::vbKeyDown);
        d_.press(forms::vbKeyReturn);
        (void)f;
    });
    vezo::ProdSrch(s()).Show(vbModal);
    EXPECT_EQ(s().PickedProd.size(), 4u);

    s().PickedProd.clear();
    d_.onModal<vezo::ProdSrch>("ProdSrch", [&](vezo::ProdSrch& f) {
        d_.click(f.Command2);
        // Selecting a row is not yet a pick: Esc must leave PickedProd empty despite it.
        d_.select(f.List2, 1);
        d_.press(forms::vbKeyEscape);
    });
    vezo::ProdSrch(s()).Show(vbModal);
    EXPECT_EQ(s().PickedProd, "");
}

}  // namespace
