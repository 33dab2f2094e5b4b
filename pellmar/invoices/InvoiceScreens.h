// What the print engines of reports 300 and 101 read of the screens that wrote those reports
// and show the print dialog: the e-mailed-invoice screen (form "PDFinvoice") hands over its BPAY
// box and its pause between invoices, the alternate-invoice screen (form "AltInvoice") its
// envelope height. A screen offers them by deriving from its interface; the engines find it by
// its form name while it is loaded. Without the screen: no BPAY box, no pause, no height.
#pragma once

#include <string>

namespace pellmar {

class State;

class PdfInvoiceScreen {
  public:
    virtual ~PdfInvoiceScreen() = default;
    // BPAYheading: draws the BPAY box at the top of an invoice when it applies and sets
    // LetterheadShift (Rep.BpayRows) to 5, else sets it to 0 and draws nothing.
    virtual void BPAYheading() = 0;
    // The text of the "Pause between invoices" box (Text1(9), milliseconds).
    virtual std::string PauseText() const = 0;
};

class AltInvoiceScreen {
  public:
    virtual ~AltInvoiceScreen() = default;
    // The text of the "Height (mm)" box (Text1(8)).
    virtual std::string HeightText() const = 0;
};

// The loaded e-mailed-invoice screen's BPAYheading; without one LetterheadShift is 0.
void BPAYheading(State& s);
// The pause between two print jobs in milliseconds: the box read as a number (at most 9999);
// blank, not a number or below 0 is 0.
int InvoicePause(State& s);
// The height box's text of the loaded alternate-invoice screen ("" without one).
std::string EnvelopeHeightText(State& s);

}  // namespace pellmar
