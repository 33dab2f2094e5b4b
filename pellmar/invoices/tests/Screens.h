// Stand-ins for the invoice screens that hand the engines their boxes while they show the print
// dialog, and the report-file and printer helpers of the engine tests.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/invoices/InvoiceScreens.h"
#include "platform/forms/Form.h"
#include "platform/print/Printer.h"
#include "shared/text/TextHelpers.h"

namespace fixture {

class FakePdfInvoice : public forms::Form, public pellmar::PdfInvoiceScreen {
  public:
    FakePdfInvoice(forms::Runtime& rt, pellmar::State& s) : Form(rt, "PDFinvoice"), s_(s) {}
    void BPAYheading() override {
        ++bpayCalls;
        s_.Rep.BpayRows = bpay ? 5 : 0;
        if (onHeading) onHeading();
    }
    std::string PauseText() const override { return pause; }

    bool bpay = false;
    std::string pause;
    int bpayCalls = 0;
    std::function<void()> onHeading;

  private:
    pellmar::State& s_;
};

class FakeAltInvoice : public forms::Form, public pellmar::AltInvoiceScreen {
  public:
    explicit FakeAltInvoice(forms::Runtime& rt) : Form(rt, "AltInvoice") {}
    std::string HeightText() const override { return height; }
    std::string height;
};

class Engines : public Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        s().UserName = "AB";
    }
    // Report no of user AB: the lines joined by CR LF.
    void Write(int no, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        Put("report" + std::to_string(no) + "AB.fil", text);
        core().ReportNo = static_cast<std::int16_t>(no);
    }
    print::RecordingPrinter& Printer(double w = 11000, double h = 16000) {
        auto p = std::make_unique<print::RecordingPrinter>("Test printer", w, h);
        auto& ref = *p;
        s().Printers.SetCurrent(s().Printers.Add(std::move(p)));
        return ref;
    }
    // The first text op with the text (trailing blanks aside), or null.
    static const print::Op* Find(const print::RecordingPrinter& p, const std::string& text) {
        for (const auto& op : p.Ops())
            if (op.kind == print::Op::Kind::Text && shared::RTrim(op.text) == text) return &op;
        return nullptr;
    }
    static long Y(const print::Op* op) { return op ? std::lround(op->y) : -1; }
};

}  // namespace fixture
