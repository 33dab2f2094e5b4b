// The customer's note form opened from the customer form (F5, and F7 without the levy option):
// the note file read whole and written back byte for byte, written or deleted on closing.
#include <gtest/gtest.h>

#include "vezo/customers/CustNotes.h"
#include "vezo/customers/tests/CustFixture.h"

namespace {

using custfix::Cust;

class CustNotesForm : public custfix::CustForm {
  protected:
    void SetUp() override {
        custfix::CustForm::SetUp();
        Customers({Cust("0001", "ONE"), Cust("0002", "TWO")});
    }
    // Opens the note of the customer shown with key, plays on it and leaves both forms.
    void Note(int key, std::function<void(vezo::CustNotes&)> play) {
        d.onModal<vezo::CustNotes>("CustNotes", std::move(play));
        Run([&](vezo::Customer& f) {
            Show(f, "0001");
            d.press(key);
            d.press(forms::vbKeyEscape);
        });
    }
};

TEST_F(CustNotesForm, ANoteRoundTripsByteForByte) {
    std::string note = "*Run Sheet*\r\nLeave at back door\r\nDog!\r\n*End Run Sheet*\r\n";
    for (int i = 0; i < 300; ++i) note += "Line " + std::to_string(i) + " of a long note\r\n";
    Put("0001.txt", note);
    Note(forms::vbKeyF5, [&](vezo::CustNotes& f) {
        EXPECT_EQ(f.Text1.Text() + "\r\n", note);
        d.click(f.Command1);
    });
    EXPECT_EQ(Get("0001.txt"), note);
}

TEST_F(CustNotesForm, TheBoxOnClosingIsTheNote) {
    // A typed note is written with its closing line break (F7 opens it without the levy).
    Note(forms::vbKeyF7, [&](vezo::CustNotes& f) {
        EXPECT_EQ(f.Text1.Text(), "");
        f.Text1.setText("Gate code 1234\r\nRing twice");
        d.click(f.Command1);
    });
    EXPECT_EQ(Get("0001.txt"), "Gate code 1234\r\nRing twice\r\n");
    // Emptied and closed: the file goes.
    Note(forms::vbKeyF5, [&](vezo::CustNotes& f) {
        f.Text1.setText("");
        f.Unload();
    });
    EXPECT_FALSE(Exists("0001.txt"));
    // An empty box of a customer without a note makes no file.
    Note(forms::vbKeyF5, [&](vezo::CustNotes& f) { d.click(f.Command1); });
    EXPECT_FALSE(Exists("0001.txt"));
}

TEST_F(CustNotesForm, ACodeThatCannotNameAFileTouchesNothing) {
    Put("..txt", "outside");
    s().ProdRec = "../x";
    d.onModal<vezo::CustNotes>("CustNotes", [&](vezo::CustNotes& f) {
        EXPECT_EQ(f.Text1.Text(), "");
        f.Text1.setText("typed");
        d.click(f.Command1);
    });
    s().OpenForm("CustNotes");
    EXPECT_EQ(Get("..txt"), "outside");
    EXPECT_FALSE(Exists("0../x.txt"));
}

}  // namespace
