// What a customer's open items on the Payments screen add up to: the form opened on a program
// state as a user opens it, the customer typed, each listed account's amount less what is paid
// of it summed. Every amount a customer owes is listed there, so the sum equals its balance.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Headless.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/accounts/Payments.h"
#include "vezo/core/State.h"

namespace fixture {

inline double OpenItems(vezo::State& st, forms::Driver& d, const std::string& code,
                        const std::string& date) {
    double sum = 0;
    d.onModal<vezo::Payments>("Payments", [&](vezo::Payments& f) {
        d.type(f.Pdate, date);
        d.type(f.Text1, code);
        d.press(forms::vbKeyReturn);
        for (int i = 0; i < f.List2.ListCount(); ++i)
            sum += vezo::EntryAmount(f.List2.List(i)) - vezo::EntryPaid(f.List2.List(i));
        d.click(f.Command4);
    });
    EXPECT_TRUE(st.OpenForm("Payments"));
    return shared::RoundCents(sum);
}

}  // namespace fixture
