// A product deleted through the Product form on a second PC, while a sale of it waits on the
// first for its save.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Constants.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/products/Forms.h"
#include "vezo/products/Product.h"

namespace fixture {

// code: four digits. The product must have no sales or purchase lines, and a group on file.
inline void DeleteProductOnSecondPc(const vezo::State& first, const std::string& code) {
    SecondPc pc(first, [](vezo::State& s) { vezo::RegisterProductsForms(s); });
    pc.Run<vezo::Product>("Product", [&](vezo::Product& p) {
        pc.d.type(p.Pcode, code);
        pc.d.press(forms::vbKeyReturn);
        pc.d.answer(forms::vbYes, "Are you sure you wish to delete this product!");
        pc.d.answer(forms::vbOK, "Product Code " + code + " has been deleted!");
        pc.d.click(p.Command6);
        pc.d.click(p.Command8);
    });
    EXPECT_EQ(pc.d.runtime().pendingAnswers(), 0u);
}

}  // namespace fixture
