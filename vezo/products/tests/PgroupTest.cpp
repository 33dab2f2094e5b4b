// Product groups: the save with its refusals, the leviable marks, and the update lock held over
// the marks while another program posts stock.
#include <atomic>
#include <chrono>
#include <thread>

#include "shared/postings/StockPostings.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/LoadStamp.h"
#include "shared/schema/Tables.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/products/Forms.h"
#include "vezo/products/Pgroup.h"

namespace {

namespace grp = shared::schema::prodgrp;
namespace prod = shared::schema::product;

// Positions count from 1, so a field put at 53 is read back with substr(52). The product records
// below follow the same rule.
std::string Group(const std::string& code, const std::string& desc, const std::string& inv = "1") {
    return fixture::Rec(grp::kWidth, {{2, code}, {6, desc}, {31, inv}});
}
std::string Product(const std::string& code, const std::string& group, const std::string& flags) {
    return fixture::Rec(prod::kWidth,
                        {{2, code}, {6, group}, {10, "ITEM " + code}, {41, "     0"}, {53, flags}});
}

class PgroupTest : public fixture::Folder {
  protected:
    // Group 0007 has products but no record in prodgrp, and the two groups are stored out of code
    // order. The flags 1, 5, 7, 2 put products with and without the value 4 in one group; product
    // 0005, in group 0008, is there to show that a change stays within its group.
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterProductsForms(s());
        s().UserLevel = 1;
        s().Today = "20240913";
        Table("prodgrp", {Group("0003", "BREAD"), Group("0001", "MILK")});
        Table("product", {Product("0001", "0007", "1"), Product("0002", "0007", "5"),
                          Product("0003", "0007", "7"), Product("0004", "0007", "2"),
                          Product("0005", "0008", "1")});
        Table("contract");
    }
    // Runs the steps against the open form. The handler has to be registered before OpenForm,
    // since it plays while the form is up, and it closes the form itself unless the steps have
    // already unloaded it.
    void Play(std::function<void(vezo::Pgroup&)> play) {
        d.onModal<vezo::Pgroup>("Pgroup", [&](vezo::Pgroup& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command7);
        });
        ASSERT_TRUE(s().OpenForm("Pgroup"));
    }
    // Joins the flag digit of each product in code order, so one string such as "15721" shows the
    // whole table's marks at once.
    std::string Flags() {
        std::string out;
        for (const auto& r : Records("product", "CODE")) out += r.substr(52, 1);
        return out;
    }
};

// One form session runs through a new group, a change and the refusals. The table is compared only
// after the form has closed, so a refused save that still wrote something would show up there.
TEST_F(PgroupTest, SavesGroupsAndRefusesWhatIsNoGroup) {
    Play([&](vezo::Pgroup& f) {
        EXPECT_EQ(f.Gcode.Text(), "0001");  // the first group in code order
        EXPECT_EQ(f.Gdesc.Text(), "MILK");
        EXPECT_EQ(f.Recs.Caption(), "2 records");
        EXPECT_EQ(f.List1.ListCount(), 2);
        d.click(f.Command5);
        EXPECT_EQ(f.Gcode.Text(), "");
        EXPECT_EQ(f.Ginvent.Value(), forms::vbChecked);
        d.type(f.Gcode, "7");
        // Enter pads the typed code to four digits, the width codes are stored in.
        d.press(forms::vbKeyReturn);
        EXPECT_EQ(f.Gcode.Text(), "0007");
        d.type(f.Gdesc, "CHEESE");
        d.check(f.Ginvent, forms::vbUnchecked);
        // The answer is queued before the click, because the message comes up while the click is
        // still being handled.
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command6);
        EXPECT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.Recs.Caption(), "3 records");

        // A code on file is changed in place; "Inventory" stays as the user left it.
        f.Gcode.setText("1");
        // The code was set to "1" without Enter, yet the record expected at the end is 0001, so
        // the save has to pad the code too.
        f.Gdesc.setText("MILK AND CREAM");
        d.answer(forms::vbOK, "Information Saved!");
        d.click(f.Command6);

        const std::pair<const char*, const char*> refused[] = {
            {"ab", "Must have Code!"}, {"0", "Must have Code!"}, {"-5", "Must have Code!"}};
        for (auto [code, message] : refused) {
            f.Gcode.setText(code);
            f.Gdesc.setText("X");
            d.answer(forms::vbOK, message);
            d.click(f.Command6);
        }
        // A valid code gets past the first check, so the blanks in the description are what is
        // refused. Spaces alone count as empty.
        f.Gcode.setText("9");
        f.Gdesc.setText("  ");
        d.answer(forms::vbOK, "Must have Description!");
        d.click(f.Command6);
    });
    // Group 0001 ends with "0" because the box was still unticked from CHEESE. 0003 is untouched,
    // and no record exists for 0009 or for the refused codes.
    EXPECT_EQ(Records("prodgrp", "CODE"),
              (std::vector<std::string>{Group("0001", "MILK AND CREAM", "0"),
                                        Group("0003", "BREAD"), Group("0007", "CHEESE", "0")}));
}

// Two PCs: this PC shows group 0001 MILK (or a code not on file), the other PC saves it as
// DAIRY, then this PC saves. The other PC's rename is kept under this PC's own change of
// "Inventory"; a description changed on both, or a group added there, writes nothing: the user
// is told and the stored group is shown.
TEST_F(PgroupTest, AGroupSavedOnAnotherPcMeanwhileIsNotWrittenOver) {
    struct Case {
        const char* what;
        std::string code;  // typed here and left
        std::string desc;  // typed here; "" leaves it
        bool inventory;    // "Inventory" unticked here
        // What the refusal message names; "" when the first save goes through.
        std::string changed;
        std::string kept;  // what a merge says it kept; "" none
        std::string stored;
    };
    const Case cases[] = {
        {"inventory changed here", "1", "", true, "", "the Description of product group 0001",
         Group("0001", "DAIRY", "0")},
        {"renamed on both", "1", "MILK AND CREAM", false, "product group 0001", "",
         Group("0001", "DAIRY")},
        // Refused, the unticked box stays so: saved again, it is stored.
        {"renamed on both, inventory changed here", "1", "MILK AND CREAM", true,
         "product group 0001", "", Group("0001", "DAIRY", "0")},
        {"added there", "5", "CHEESE", false, "product group 0005 (added there)", "",
         Group("0005", "DAIRY")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same two groups, so a rename or an added group does not carry
        // over into the next one.
        Table("prodgrp", {Group("0003", "BREAD"), Group("0001", "MILK")});
        Play([&](vezo::Pgroup& f) {
            f.Gcode.setText("");
            d.type(f.Gcode, c.code);
            d.press(forms::vbKeyReturn);
            if (!c.desc.empty()) {
                f.Gdesc.setText("");
                d.type(f.Gdesc, c.desc);
            }
            if (c.inventory) d.check(f.Ginvent, forms::vbUnchecked);
            // The second PC runs while this form is still open, after its entries and before its
            // save, so the stored group changes between this PC's load and its write.
            fixture::SecondPc pc2(s(), vezo::RegisterProductsForms);
            pc2.Run<vezo::Pgroup>("Pgroup", [&](vezo::Pgroup& g) {
                g.Gcode.setText("");
                pc2.d.type(g.Gcode, c.code);
                pc2.d.press(forms::vbKeyReturn);
                g.Gdesc.setText("");
                pc2.d.type(g.Gdesc, "DAIRY");
                pc2.d.answer(forms::vbOK, "Information Saved!");
                pc2.d.click(g.Command6);
                pc2.d.click(g.Command7);
            });
            // The refused save shows DAIRY but leaves the user's tick alone. The save after it
            // goes through, because the form now starts from the stored group.
            if (!c.changed.empty()) {
                d.answer(forms::vbOK, shared::ChangedMeanwhileText(c.changed));
                d.click(f.Command6);
                EXPECT_EQ(f.Gdesc.Text(), "DAIRY");
                EXPECT_EQ(f.Ginvent.Value(), c.inventory ? forms::vbUnchecked : forms::vbChecked);
            }
            d.answer(forms::vbOK, "Information Saved!");
            // A merge raises a second message from the same click, so both answers must be
            // waiting.
            if (!c.kept.empty()) d.answer(forms::vbOK, shared::KeptMeanwhileText(c.kept));
            d.click(f.Command6);
        });
        const std::vector<std::string> stored = Records("prodgrp", "CODE");
        // In code order 0001 comes first, and an added 0005 comes third, after 0001 and 0003.
        EXPECT_EQ(c.code == "1" ? stored.at(0) : stored.at(2), c.stored);
    }
}

// By description BREAD (0003) comes before MILK (0001), the reverse of code order, so each step
// shows which order the buttons follow.
TEST_F(PgroupTest, FindAndDescriptionOrder) {
    Play([&](vezo::Pgroup& f) {
        d.click(f.Option2);
        d.type(f.Text1, "M");
        EXPECT_EQ(f.Gdesc.Text(), "MILK");
        d.click(f.Command4);  // the group before in description order
        EXPECT_EQ(f.Gdesc.Text(), "BREAD");
        d.click(f.Command3);
        d.click(f.Command3);  // past the last group: an empty group
        EXPECT_EQ(f.Gcode.Text(), "");
        d.click(f.Command1);
        EXPECT_EQ(f.Gcode.Text(), "0003");
        // The first row of the list is 0001 although the buttons now go by description.
        d.select(f.List1, 0);
        EXPECT_EQ(f.Gcode.Text(), "0001");
        // Without the contract feature the rates button does nothing.
        d.click(f.Command11);
        EXPECT_EQ(core().DbHandle[14], nullptr);
    });
}

// Marking adds 4 to a flag that lacks it and unmarking takes it away, leaving the other bits: 1,
// 5, 7, 2 become 5, 5, 7, 6 and then 1, 1, 3, 2. The products are found by their own group field,
// so 0007 needs no group record.
TEST_F(PgroupTest, LeviableMarks) {
    Play([&](vezo::Pgroup& f) {
        f.Gcode.setText("7");
        d.answer(forms::vbOK, "Operation complete!");
        d.click(f.Command9);
        EXPECT_EQ(Flags(), "55761");
        d.answer(forms::vbOK, "Operation complete!");
        d.click(f.Command10);
        EXPECT_EQ(Flags(), "11321");
        f.Gcode.setText("0009");  // a group without products
        d.answer(forms::vbOK, "Operation complete!");
        d.click(f.Command9);
        f.Gcode.setText(" ");
        d.answer(forms::vbOK, "Must have group!");
        d.click(f.Command9);
    });
    EXPECT_EQ(Flags(), "11321");
}

TEST_F(PgroupTest, UsersAboveLevelThreeChangeNothing) {
    s().UserLevel = 4;
    // Both files are compared whole, so opening and closing the form must leave them unchanged as
    // well.
    const std::string before = Get("prodgrp.dbf") + Get("product.dbf");
    Play([&](vezo::Pgroup& f) {
        f.Gcode.setText("0007");
        f.Gdesc.setText("CHEESE");
        for (auto* b : {&f.Command6, &f.Command9, &f.Command10}) {
            d.answer(forms::vbOK, "You have No Access to this function!");
            d.click(*b);
        }
    });
    EXPECT_EQ(Get("prodgrp.dbf") + Get("product.dbf"), before);
}

// The runtime of a second PC's program would see the hourglass while the marks run.
class PointerHook : public forms::Headless {
  public:
    std::function<void(int)> onPointer;
    void pointerChanged() override {
        if (onPointer) onPointer(mousePointer());
    }
};

// The form runs on its own runtime, whose pointer hook starts the second program in the middle of
// Command9. The hook holds the marks up until that program has been made to wait, which proves
// that the lock was already taken.
TEST_F(PgroupTest, StockPostedDuringTheMarksWaitsForTheLockAndIsKept) {
    PointerHook rt;
    forms::Driver drv(rt);
    os::Clock clock;
    vezo::State mine(dir(), clock, rt);
    vezo::RegisterProductsForms(mine);
    mine.UserLevel = 1;

    // Set on the other thread and polled on this one, hence atomic.
    std::atomic<bool> waited = false;
    std::thread other;
    rt.onPointer = [&](int pointer) {
        // The pointer can change more than once; a thread already started is not started again.
        if (pointer != forms::vbHourglass || other.joinable()) return;
        // Another program posts 5 units of product 0001 while the walk is about to start.
        other = std::thread([&] {
            os::Clock c2;
            forms::Headless rt2;
            vezo::State them(dir(), c2, rt2);
            shared::LockUpdateUi ui;
            // Called when the lock is held elsewhere, so reaching it is the proof of waiting.
            ui.sleep = [&](int) {
                waited = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            };
            shared::UpdateLock lock = shared::LockUpdate(dir(), ui);
            ASSERT_TRUE(lock.Held());
            // Opened only once the lock is held, so the posting works on the product as the marks
            // left it.
            shared::OpenTable(them.core, "product", 2, "CODE", 4);
            shared::AdjustQty(them.core, "0001", 5, 2);
            vezo::CloseTables(them);
        });
        // The time limit lets the test fail on the check of waited instead of hanging if the other
        // program never has to wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!waited && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    drv.onModal<vezo::Pgroup>("Pgroup", [&](vezo::Pgroup& f) {
        f.Gcode.setText("0007");
        drv.answer(forms::vbOK, "Operation complete!");
        drv.click(f.Command9);
        drv.click(f.Command7);
    });
    mine.OpenForm("Pgroup");
    // The posting can finish only after the marks release the lock, so the record is read after
    // the join.
    if (other.joinable()) other.join();
    EXPECT_TRUE(waited);
    const std::string p1 = Records("product", "CODE").at(0);
    // Both changes must survive in one record: quantity 0 + 5, and flag 1 + 4 = 5. Had either
    // program written back an older copy, the other's change would be lost.
    EXPECT_EQ(p1.substr(40, 6), "     5");
    EXPECT_EQ(p1.substr(52, 1), "5");
}

}  // namespace
