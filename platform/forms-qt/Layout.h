// Whether a form shown with Qt fits its window: every visible control inside the form's inside
// (and inside its frame or picture box), every caption within its control as the control's font
// measures it, the text of every one-line box and combo box within its box; no two captions
// drawn over each other, no box or button over a caption, nothing a frame holds on the frame's
// caption line, every list entry shown whole or reached by scrolling sideways, and every
// picture box's drawing likewise. Reads the form's model and its window's widgets; changes
// nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace formsqt {

class QtRuntime;

// What does not fit, one line each ("RepShow: Command1 lies outside the form ..."); empty when
// the form fits. The form must be shown (its window made).
std::vector<std::string> LayoutFaults(const QtRuntime& rt, const forms::Form& f);

// Each picture box whose drawing scrolls sideways must scroll by the keys too: Right and then
// Left are sent to the shown window (through the model, as a user's keys) and must move its
// scroll bar; the bar is put back where it was. One line for each box that does not move.
std::vector<std::string> ScrollKeyFaults(const QtRuntime& rt, const forms::Form& f);

}  // namespace formsqt
