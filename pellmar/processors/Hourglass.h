// The pointer and busy guards of the processors' screens: the hourglass shown while a guard
// lives, and with BusyRun also State::Busy set (the screen neither closes nor starts a second
// run); both put back however the work ends.
#pragma once

#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"

namespace pellmar {

class Hourglass {
  public:
    explicit Hourglass(forms::Form& form) : form_(form) {
        form_.setMousePointer(forms::vbHourglass);
    }
    ~Hourglass() { form_.setMousePointer(forms::vbDefault); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

  private:
    forms::Form& form_;
};

class BusyRun {
  public:
    BusyRun(State& s, forms::Form& form) : s_(s), form_(form) {
        s_.Busy = 1;
        form_.setMousePointer(forms::vbHourglass);
    }
    ~BusyRun() {
        s_.Busy = 0;
        form_.setMousePointer(forms::vbDefault);
    }
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;

  private:
    State& s_;
    forms::Form& form_;
};

}  // namespace pellmar
