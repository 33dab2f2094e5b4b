// Price entry: the save over the same product and date, the closed period, the access levels,
// final prices typed, the margins kept over a new cost, Enter copying the saved price.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "ProductsFixture.h"
#include "platform/xbase/Engine.h"
#include "platform/xbase/Journal.h"
#include "platform/xbase/SaveBatch.h"
#include "shared/records/LoadStamp.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/products/Forms.h"
#include "vezo/products/Pprice.h"

namespace {

using forms::vbOK;
using forms::vbYes;
using shared::FieldAt;
using vezo::Pprice;

class PpriceTest : public ProductsFixture {
  protected:
    void SetUp() override {
        ProductsFixture::SetUp();
        Make("product", {Product("0001", "0001", "2.00", "5")});
        Make("prdprice",
             {Price("0001", "20240301", "10.00", "  0.8000", {"  1.0000", "  1.2000"})});
        RateFile("levyval.dat", 7, {{"11", "20240101", ""}});
        s().cfg.Config2.SetLevyOn("1");
        core().FuncCode = 43;  // as the menu opens the form
    }
    // Types the date, tax and the new prices of the columns given, then saves.
    void Enter(Pprice& f, const std::string& date,
               std::vector<std::pair<int, std::string>> prices) {
        d_.type(f.Ppdate, date);
        d_.focus(f.Pptax);
        d_.type(f.Pptax, "10");
        for (auto& [i, p] : prices) {
            d_.focus(f.Ppsched[i]);
            d_.type(f.Ppsched[i], p);
        }
        d_.answer(vbOK);
        d_.press(forms::vbKeyF2);
    }
    std::vector<std::string> Live() {
        std::vector<std::string> out;
        for (const auto& r : Stored("prdprice"))
            if (r[0] == ' ') out.push_back(r);
        return out;
    }
};

TEST_F(PpriceTest, SecondSaveOverwritesAndClosedPeriodRefused) {
    Play<Pprice>("Pprice", [&](Pprice& f) {
        EXPECT_EQ(f.Label25.Caption(), " 01-03-2024");
        EXPECT_EQ(f.Label1[2].Caption(), "  1.3200");  // 1.0000 + 0.2200 levy + 0.1000 tax
        Enter(f, "01-08-2024", {{0, "0.85"}, {1, "1.05"}});
        EXPECT_EQ(LastMessage(), "Information Saved!");
        EXPECT_EQ(f.Ppsched[1].Text(), "");  // not retained
        Enter(f, "01-08-2024", {{0, "0.86"}, {1, "1.06"}});
        Enter(f, "01-07-2024", {{1, "1.01"}});
        EXPECT_EQ(LastMessage(), "Information Saved!");
        Enter(f, "30-06-2024", {{1, "1.02"}});
        EXPECT_EQ(LastMessage(), "Cannot change a price for a closed period!");
    });
    const auto recs = Live();
    ASSERT_EQ(recs.size(), 3u);
    std::string rest;
    for (int i = 0; i < 8; ++i) rest += "  0.0000";
    EXPECT_EQ(recs[1], " 00012024080110.00  0.8600  1.0600" + rest);
    EXPECT_EQ(FieldAt(recs[2], 6, 8), "20240701");
}

TEST_F(PpriceTest, LevelTwoSavesButDoesNotDelete) {
    s().UserLevel = 2;
    Play<Pprice>("Pprice", [&](Pprice& f) {
        Enter(f, "01-08-2024", {{1, "1.05"}});
        EXPECT_EQ(LastMessage(), "Information Saved!");
        d_.click(f.Command2);  // the last record: 1 August
        d_.answer(vbOK, "No authorization to delete!");
        d_.click(f.Command11);
    });
    EXPECT_EQ(Live().size(), 2u);

    s().UserLevel = 1;
    Play<Pprice>("Pprice", [&](Pprice& f) {
        d_.click(f.Command2);
        d_.answer(vbYes, "About to delete prices for 0001 on 01-08-2024\rProceed?");
        d_.answer(vbOK, "Price at 01-08-2024 has been deleted!");
        d_.click(f.Command11);
        EXPECT_EQ(f.Label25.Caption(), " 01-03-2024");  // the latest left
        d_.click(f.Command5);
        d_.answer(vbOK, "No Existing entry!");
        d_.click(f.Command11);
    });
    EXPECT_EQ(Live().size(), 1u);
}

// Another program's save has written a batch that changed the price and dies while the price
// is being deleted: the delete waits for the update lock, the dead save is played back first,
// and the delete stands when the folder's next lock finds nothing left to put back.
TEST_F(PpriceTest, ADeleteBesideAnotherProgramsSaveStandsWhenThatSaveDies) {
    const std::string dir = core().DataDir;
    Play<Pprice>("Pprice", [&](Pprice& f) {
        Enter(f, "01-08-2024", {{1, "1.05"}});
        EXPECT_EQ(LastMessage(), "Information Saved!");
    });
    const auto was = Live();
    int batch[2];
    ASSERT_EQ(::pipe(batch), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        xb::UpdateFile lock;
        xb::Engine e;
        xb::Table* t = e.open(dir + "prdprice");
        if (!lock.take(dir) || !t || t->go(1) != xb::kOk) ::_exit(1);
        xb::SaveJournal j;
        j.begin(dir);
        t->buffer()[t->recWidth() - 1] = '9';
        if (t->write(1) != xb::kOk) ::_exit(1);
        xb::writeHeldChanges();
        char c = 'B';
        if (::write(batch[1], &c, 1) != 1) ::_exit(1);
        ::usleep(300 * 1000);
        ::_exit(0);  // dies in its save
    }
    char c = 0;
    ASSERT_EQ(::read(batch[0], &c, 1), 1);
    Play<Pprice>("Pprice", [&](Pprice& f) {
        d_.click(f.Command2);  // the last record: 1 August
        d_.answer(vbYes, "About to delete prices for 0001 on 01-08-2024\rProceed?");
        d_.answer(vbOK, "Price at 01-08-2024 has been deleted!");
        d_.click(f.Command11);
    });
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    {
        xb::UpdateFile lock;
        ASSERT_TRUE(lock.take(dir));
        EXPECT_FALSE(xb::playBack(dir).found);
    }
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], was[0]);  // 1 March, the dead save's change put back
    for (int fd : batch) ::close(fd);
}

TEST_F(PpriceTest, FinalPriceTypedGivesTheBase) {
    Play<Pprice>("Pprice", [&](Pprice& f) {
        d_.check(f.Check2);
        EXPECT_FALSE(f.Ppsched[1].Enabled());
        d_.type(f.Ppdate, "01-08-2024");
        d_.focus(f.Pptax);
        d_.type(f.Pptax, "10");
        d_.focus(f.Text1[1]);
        d_.type(f.Text1[1], "1.32");
        d_.focus(f.Text1[2]);
        EXPECT_EQ(f.Ppsched[1].Text(), "1.0000");
        // Enter in an empty box takes the saved final price of its column.
        d_.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Text1[2].Text(), "1.5400");
        EXPECT_TRUE(f.Text1[3].hasFocus());
    });
}

// A price the price record cannot hold (8 characters with 4 decimals) is refused at its box, by
// Enter and by the save, which writes nothing: a base price typed, and a final price typed. The
// largest price it holds saves.
TEST_F(PpriceTest, APriceTheRecordCannotHoldIsRefusedAtItsBox) {
    const std::string refused = "The price cannot be more than 999.9999!";
    const std::vector<std::string> before = Stored("prdprice");
    Play<Pprice>("Pprice", [&](Pprice& f) {
        d_.type(f.Ppdate, "01-08-2024");
        d_.focus(f.Pptax);
        d_.type(f.Pptax, "10");
        d_.focus(f.Ppsched[1]);
        d_.type(f.Ppsched[1], "1000");
        d_.answer(vbOK, refused);
        d_.press(forms::vbKeyReturn);
        EXPECT_TRUE(f.Ppsched[1].hasFocus());
        d_.answer(vbOK, refused);
        d_.press(forms::vbKeyF2);
        EXPECT_EQ(Stored("prdprice"), before);
        f.Ppsched[1].setText("");
        d_.check(f.Check2);
        d_.focus(f.Text1[1]);
        d_.type(f.Text1[1], "1200");
        d_.answer(vbOK, refused);
        d_.press(forms::vbKeyReturn);
        EXPECT_TRUE(f.Text1[1].hasFocus());
        d_.answer(vbOK, refused);
        d_.press(forms::vbKeyF2);
        EXPECT_EQ(Stored("prdprice"), before);
        EXPECT_EQ(d_.runtime().pendingAnswers(), 0u);
        f.Text1[1].setText("");
        d_.check(f.Check2, forms::vbUnchecked);
        d_.focus(f.Ppsched[1]);
        f.Ppsched[1].setText("");
        d_.type(f.Ppsched[1], "999.9999");
        d_.answer(vbOK, "Information Saved!");
        d_.press(forms::vbKeyF2);
        EXPECT_EQ(d_.runtime().pendingAnswers(), 0u);
    });
    const auto recs = Live();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(FieldAt(recs[1], 27, 8), "999.9999");
}

// A price below 0, base or final, is refused at its box and at the save; 0 is a price.
TEST_F(PpriceTest, APriceBelowNothingIsRefused) {
    const std::string refused = "The price cannot be less than 0.0000!";
    const std::vector<std::string> before = Stored("prdprice");
    for (const char* typed : {"-2", "-0.0001"}) {
        SCOPED_TRACE(typed);
        Play<Pprice>("Pprice", [&](Pprice& f) {
            d_.type(f.Ppdate, "01-08-2024");
            d_.focus(f.Pptax);
            d_.type(f.Pptax, "10");
            for (bool final : {false, true}) {
                if (final) d_.check(f.Check2);
                forms::TextBox& box = final ? f.Text1[1] : f.Ppsched[1];
                d_.focus(box);
                d_.type(box, typed);
                d_.answer(vbOK, refused);
                d_.press(forms::vbKeyReturn);
                EXPECT_TRUE(box.hasFocus());
                d_.answer(vbOK, refused);
                d_.press(forms::vbKeyF2);
                EXPECT_EQ(Stored("prdprice"), before);
                box.setText("");
            }
            EXPECT_EQ(d_.runtime().pendingAnswers(), 0u);
        });
    }
}

TEST_F(PpriceTest, MaintainMarginOverANewCost) {
    auto margin = [&](bool percent, bool fromFirst, const std::string& cost,
                      const std::string& first) {
        s().cfg.Config3.SetMarginPercent(percent ? "1" : "0");
        std::vector<std::string> out;
        Play<Pprice>("Pprice", [&](Pprice& f) {
            d_.type(f.Ppdate, "01-08-2024");
            d_.focus(f.Ppsched[0]);
            d_.type(f.Ppsched[0], cost);
            if (!first.empty()) {
                d_.focus(f.Ppsched[1]);
                d_.type(f.Ppsched[1], first);
            }
            if (fromFirst) d_.check(f.Check3);
            d_.click(f.Command10);
            for (int k = 1; k <= 3; ++k) out.push_back(f.Ppsched[k].Text());
        });
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(margin(false, false, "0.90", ""), (V{"  1.1000", "  1.3000", ""}));
    EXPECT_EQ(margin(true, false, "0.90", ""), (V{"  1.1250", "  1.3500", ""}));
    EXPECT_EQ(margin(false, true, "0.90", "1.10"), (V{"1.10", "  1.3000", ""}));
    EXPECT_EQ(margin(true, true, "0.90", "1.10"), (V{"1.10", "  1.3200", ""}));
    Play<Pprice>("Pprice", [&](Pprice& f) {
        d_.answer(vbOK, "Must have a cost price!");
        d_.click(f.Command10);
    });
}

// Two PCs: this PC shows product 0001 and enters prices (or deletes the 10 July record), the
// other PC saves prices for it, then this PC saves. The record this PC would write over is
// compared: saved or changed there meanwhile, nothing is written and the user is told; prices
// of another day leave this save alone.
TEST_F(PpriceTest, PricesSavedOnAnotherPcMeanwhileAreNotWrittenOver) {
    struct Case {
        const char* what;
        std::string otherDate;           // the day the other PC saves 0001's prices for
        bool remove;                     // this PC deletes the 10 July prices, else saves 1 August
        std::string changed;             // what the message names; "" when this save goes through
        std::vector<std::string> dates;  // the live price days afterwards, in file order
    };
    const Case cases[] = {
        {"the same day",
         "01-08-2024",
         false,
         "the prices of product 0001 from 01-08-2024",
         {"20240710", "20240801"}},
        {"another day", "20-07-2024", false, "", {"20240710", "20240720", "20240801"}},
        {"the record deleted here changed there",
         "10-07-2024",
         true,
         "the prices of product 0001 from 10-07-2024",
         {"20240710"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* ext : {".dbf", ".vdx"})
            std::filesystem::remove(core().DataDir + "prdprice" + ext);
        Make("prdprice",
             {Price("0001", "20240710", "10.00", "  0.8000", {"  1.0000", "  1.2000"})});
        std::vector<std::string> afterOther;
        Play<Pprice>("Pprice", [&](Pprice& f) {
            d_.focus(f.Ppdate);  // the product list left: the product's prices shown as stored
            if (!c.remove) {
                d_.type(f.Ppdate, "01-08-2024");
                d_.focus(f.Ppsched[1]);
                d_.type(f.Ppsched[1], "1.05");
            }
            fixture::SecondPc pc2(s(), vezo::RegisterProductsForms);
            pc2.Run<Pprice>("Pprice", [&](Pprice& g) {
                pc2.d.type(g.Ppdate, c.otherDate);
                pc2.d.focus(g.Ppsched[1]);
                pc2.d.type(g.Ppsched[1], "1.50");
                pc2.d.answer(vbOK, "Information Saved!");
                pc2.d.press(forms::vbKeyF2);
                pc2.d.close(g);
            });
            afterOther = Stored("prdprice");
            const std::string told = shared::ChangedMeanwhileText(c.changed);
            if (c.remove) {
                d_.answer(vbYes, "About to delete prices for 0001 on 10-07-2024\rProceed?");
                d_.answer(vbOK, told);
                d_.click(f.Command11);
            } else {
                d_.answer(vbOK, c.changed.empty() ? "Information Saved!" : told);
                d_.press(forms::vbKeyF2);
            }
            if (!c.changed.empty()) {
                EXPECT_EQ(Stored("prdprice"), afterOther);
                // What is stored is shown: the latest prices, 1.50 from the other PC.
                EXPECT_EQ(f.Label15[1].Caption(), "  1.5000");
            }
        });
        std::vector<std::string> dates;
        for (const auto& r : Live()) dates.push_back(FieldAt(r, 6, 8));
        EXPECT_EQ(dates, c.dates);
    }
}

}  // namespace
