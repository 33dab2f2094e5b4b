// A folder for a graphic invoice run: the demo-like firm with its letterhead settings, the BPAY
// option on with its picture, one monthly customer with a BPAY reference and August's sales,
// and the run's own bodies (head, standard body, foot) writing report 1.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/core/State.h"
#include "vezo/invoices/DoInvoice.h"
#include "vezo/invoices/Invoice.h"
#include "vezo/invoices/tests/InvFixture.h"

namespace invfix {

// The invoice form's "BPAY" box that the graphic engine reads.
struct BpayBox : forms::Form {
    explicit BpayBox(forms::Runtime& rt) : Form(rt, "Invoice") {}
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 26};
};

class GraphicRunFolder : public InvFolder {
  protected:
    void SetUp() override {
        InvFolder::SetUp();
        auto& c2 = cfg.Config2;
        c2.SetNewInvoiceFormat("1");
        c2.SetGstMode("1");
        c2.SetFirmAbn("51 824 753 556");
        c2.SetInvHeadShow("11111100000");
        c2.SetInvHeadAlign("21000000000");
        c2.SetInvHeadLine("0101020304050000000000");
        cfg.Config3.SetBpayOn("1");
        cfg.Config3.SetBpayBiller("1234567");
        cfg.Config1.SetFirmPhone("03 9555 1234");
        cfg.Config1.SetTaxInvoiceHeading("1");
        Put("bpay.jpg", "jpg");
        Table("product",
              {fixture::Rec(85,
                            {{2, "0001"}, {6, "0100"}, {10, "MILK 2L"}, {37, "2.00"}, {53, "0"}})});
        Table("prdprice", {fixture::Rec(98, {{2, "0001"},
                                             {6, "20240101"},
                                             {14, "10.00"},
                                             {19, "  0.5000"},
                                             {27, "  2.0000"}})});
        Table("invprod", {fixture::Rec(68, {{2, "0042"},
                                            {6, "20240802"},
                                            {14, "0001"},
                                            {18, "  1"},
                                            {36, "  2"},
                                            {43, "1"},
                                            {44, "1"},
                                            {46, "4"},
                                            {47, " 1"}})});
        run.Bodies = vezo::StandardBodies();
    }
    // August's document of the monthly customer 0042 in report 1.
    std::vector<std::string> Month() {
        Open({Cust("0042", "Corner Store", {{shared::schema::customer::INVPERIOD, "4"}})});
        run.PeriodKind = -1;
        run.CurBpayRef = "0000421";
        Load("0042");
        s().PeriodFrom = "20240801";
        s().PeriodTo = "20240831";
        vezo::DoInvoice(s(), run);
        return Report();
    }
};

}  // namespace invfix
