// The pricing fixture with the product tables made in the data folder (and closed again, so the
// forms open them), a driver at the headless runtime, and readers of the stored records.
#pragma once

#include <functional>

#include "PricingFixture.h"
#include "platform/forms/Constants.h"
#include "vezo/core/Slots.h"

class ProductsFixture : public PricingFixture {
  protected:
    void SetUp() override {
        PricingFixture::SetUp();
        s().Today = "20240815";
        s().ClosedDate = "20240701";
        s().UserLevel = 1;
    }
    // Creates the table with its index and the records, then closes it.
    void Make(const char* name, const std::vector<std::string>& recs = {}) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr);
        Table(name, 20, std::string(t->tags[0].name).c_str(), 20, recs);
        vezo::CloseSlot(s(), 20, 20);
    }
    // Every record of a table in file order, deleted ones with their "*".
    std::vector<std::string> Stored(const char* name) {
        const auto* t = shared::schema::findTable(name);
        xb::Table* db = xb::d4open(core().CbHandle, core().DataDir + std::string(t->name));
        std::vector<std::string> out;
        const long n = xb::d4recCountDo(db);
        for (long i = 1; i <= n; ++i) {
            xb::d4goLow(db, i, 0);
            out.emplace_back(xb::d4recordLow(db), static_cast<std::size_t>(xb::d4recWidth_v(db)));
        }
        xb::d4close(db);
        return out;
    }
    // Shows the form modally with the player given.
    template <class F>
    void Play(const char* name, std::function<void(F&)> play) {
        d_.onModal<F>(name, [play, this](F& f) {
            play(f);
            if (f.Visible()) d_.close(f);
        });
        F form(s());
        form.Show(forms::vbModal);
    }
    std::string LastMessage() const {
        return d_.messages().empty() ? "" : d_.messages().back().prompt;
    }
    forms::Driver d_{rt_};
};
