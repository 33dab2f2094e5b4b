// The data folder of the preliminary sales form's tests: the form played through the test
// driver and closed (its lines not saved), and a table's records as stored.
#pragma once

#include <string>
#include <vector>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/prelim/Prelim.h"
#include "platform/xbase/Calls.h"
#include "shared/records/LoadStamp.h"

namespace fixture {

// What the stock required form's day-stock save tells when another PC saved the same day stock
// while its list was open, queued as the answers of its boxes: saved as usual, saved with the
// other PC's lines kept, or nothing saved. what names the day stock and the products.
enum class DayStockTold { Saved, Kept, Refused };
inline void AnswerDayStockSave(forms::Driver& d, DayStockTold told, const std::string& what) {
    if (told == DayStockTold::Refused) {
        d.answer(forms::vbOK, shared::ChangedMeanwhileText(what));
        return;
    }
    if (told == DayStockTold::Kept)
        d.answer(forms::vbOK, "Another PC changed " + what +
                                  " while this screen was open: its changes were kept with yours, "
                                  "as now shown.");
    d.answer(forms::vbOK, "Daystock file updated!");
}

class PrelimFolder : public Folder {
  protected:
    // Shows the form modally, plays play on it, then closes it answering No to saving the
    // lines; every message box answer queued must have been used.
    template <class Play>
    void Run(Play play) {
        d.onModal<pellmar::Prelim>("Prelim", [&](pellmar::Prelim& f) {
            play(f);
            if (f.Loaded()) {
                if (f.List1.ListCount() > 0) d.answer(forms::vbNo, "Save the Changes made?");
                d.click(f.Command5);
            }
        });
        pellmar::Prelim form(s());
        form.Show(forms::vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Every record of a table in record order (deletion flag first).
    std::vector<std::string> Records(const std::string& name) {
        shared::OpenTable(core(), name, 20, shared::schema::findTable(name)->tags[0].name, 20,
                          shared::OpenChecks::None);
        std::vector<std::string> out;
        xb::Table* db = core().DbHandle[20];
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            out.push_back(shared::ReadRecord(core(), 20));
        }
        xb::d4close(db);
        core().DbHandle[20] = nullptr;
        core().IndexHandle[20] = nullptr;
        core().TagHandle[20] = nullptr;
        return out;
    }
};

}  // namespace fixture
