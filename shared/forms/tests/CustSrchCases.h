// The customer search's cases, played through each program's variant of the form: a small
// customer table (one deleted customer) and, per case, the search text, the ticked boxes and
// the customers found in code order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Headless.h"
#include "shared/forms/CustSrch.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"

namespace custsrch {

inline std::string Customer(const std::string& code, const std::string& name,
                            const std::string& addr1, const std::string& addr2,
                            const std::string& phone, const std::string& drawer,
                            const std::string& contact, const std::string& head) {
    namespace c = shared::schema::customer;
    std::string r(static_cast<std::size_t>(c::kWidth), ' ');
    shared::PutField(r, c::CODE, code);
    shared::PutField(r, c::NAME, name);
    shared::PutField(r, c::DELIVADDR(1), addr1);
    shared::PutField(r, c::DELIVADDR(2), addr2);
    shared::PutField(r, c::PHONE, phone);
    shared::PutField(r, c::DRAWER, drawer);
    shared::PutField(r, c::CONTACT, contact);
    shared::PutField(r, c::HEADOFFICE, head);
    return r;
}

// Records in the order they are appended; 0004 is deleted.
inline std::vector<std::string> Customers() {
    std::string gone = Customer("0004", "HILL GONE", "", "", "", "", "", "");
    gone[0] = '*';
    return {
        Customer("0002", "Cole Cafe", "2 Main St", "", "", "", "Hillary", ""),
        Customer("0001", "ABEL STORE", "1 HILL RD", "WESTVALE", "5551234", "ABEL P", "PAT", "0099"),
        gone,
        Customer("0003", "ZED DAIRY", "9 Low St", "", "", "", "", "0001"),
    };
}

struct Case {
    const char* text;
    bool drawer, contact, head;
    std::vector<std::string> found;
};

inline const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Lower case finds upper case, inside a word, in the address and the contact.
        {"hill", true, true, true, {"0001", "0002"}},
        // Unticked boxes leave the drawer, contact and head office out.
        {"hill", false, false, false, {"0001"}},
        {"0099", true, true, true, {"0001"}},
        {"0099", true, true, false, {}},
        {"0001", true, true, true, {"0001", "0003"}},  // a code, and a head office code
        {"0001", false, false, false, {"0001"}},
        {"abel p", false, true, true, {}},  // the name is "ABEL STORE": only the drawer holds it
        {"abel p", true, false, false, {"0001"}},
        // A text across the end of the name and the start of the address.
        {"store  1 hill", false, false, false, {"0001"}},
        {"rd westvale", false, false, false, {"0001"}},
        // An empty text lists every customer on file.
        {"", false, false, false, {"0001", "0002", "0003"}},
    };
    return cases;
}

// Plays every case on a shown search form; failures name the case.
inline void PlayCases(forms::Driver& d, shared::CustSrch& f) {
    for (const Case& c : Cases()) {
        d.check(f.Check1, c.drawer ? forms::vbChecked : forms::vbUnchecked);
        d.check(f.Check2[0], c.contact ? forms::vbChecked : forms::vbUnchecked);
        d.check(f.Check2[1], c.head ? forms::vbChecked : forms::vbUnchecked);
        f.Text1.setText("");
        d.type(f.Text1, c.text);
        d.click(f.Command2);
        std::vector<std::string> found;
        for (int i = 0; i < f.List2.ListCount(); ++i) found.push_back(f.List2.List(i).substr(0, 4));
        EXPECT_EQ(found, c.found) << "\"" << c.text << "\" " << c.drawer << c.contact << c.head;
        EXPECT_TRUE(f.List2.Visible());
    }
}

}  // namespace custsrch
