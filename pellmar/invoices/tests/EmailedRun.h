// The folder of the report 300 document tests: user AB, the day names Fri to Thu and the firm's
// invoice settings, and the lines of report 300 after "&Create Invoices".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "platform/forms/Constants.h"

namespace fixture {

class EmailedRun : public Folder {
  protected:
    // The folder set up with FixedUnitPrice as given; the tables are the test's.
    void SetUpRun(const char* fixedUnitPrice) {
        Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().FirmName = "VIDI DEMO DAIRY";
        const char* days[] = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        cfg.Config1.SetFirmName("VIDI DEMO DAIRY");
        cfg.Config1.SetUseInvoiceForms("0");
        cfg.Config1.SetPrintNoActivity("1");
        cfg.Config1.SetPrintNoBalance("1");
        cfg.Config1.SetShowUnitPrice("1");
        cfg.Config1.SetMaxSched("9");
        cfg.Config1.SetShowAgeAnalysis("0");
        cfg.Config2.SetNewInvoiceFormat("1");
        cfg.Config2.SetFixedUnitPrice(fixedUnitPrice);
        StandardFolder();
        s().cfg = cfg;
    }
    // Shows "Email PDF Invoice", lets fill set its boxes, then "&Create Invoices" and "E&xit";
    // the lines of report 300.
    std::vector<std::string> Report300(const std::function<void(pellmar::PDFinvoice&)>& fill) {
        d.onModal<pellmar::PDFinvoice>("PDFinvoice", [&](pellmar::PDFinvoice& f) {
            fill(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        pellmar::PDFinvoice form(s());
        form.Show(forms::vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
        std::vector<std::string> lines;
        const std::string text = Get("report300AB.fil");
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};

}  // namespace fixture
