// The supervisor's customer search played through the search cases both programs share.
#include "ConfigFixture.h"
#include "keldra/config/ConfigInv.h"
#include "keldra/config/CustSrch.h"
#include "shared/forms/tests/CustSrchCases.h"

// Opens ConfigInv modally, reaches CustSrch from it with F1 and plays the shared cases there; each
// handler is registered before the call that opens its form.
TEST_F(ConfigFixture, CustSrchSearchCases) {
    table("customer", custsrch::Customers());
    keldra::ConfigInv page(st);
    d.onModal<keldra::ConfigInv>("ConfigInv", [&](keldra::ConfigInv&) {
        d.onModal<keldra::CustSrch>("CustSrch", [&](keldra::CustSrch& s) {
            custsrch::PlayCases(d, s);
            d.select(s.List2, 0);
            EXPECT_FALSE(s.Loaded());
        });
        d.press(forms::vbKeyF1);
        // Picking a row has closed the search, and slot 1 is closed too.
        EXPECT_EQ(st.core().DbHandle[1], nullptr);
        d.press(forms::vbKeyEscape);
    });
    page.Show(forms::vbModal);
}
