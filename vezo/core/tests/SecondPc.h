// A second PC on the data folder of a test: its own program state, clock (at the first one's
// time), headless runtime and driver, with the first one's user, day, week, periods, function code,
// day names, schedules, contra accounts, contract level and configuration, and the forms a test
// registers on it. Its forms run
// while a form of the first PC is open, as two offices work at once.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "vezo/core/Forms.h"
#include "vezo/core/State.h"

namespace fixture {

struct SecondPc {
    explicit SecondPc(const vezo::State& first,
                      const std::function<void(vezo::State&)>& registerForms)
        : s(first.core.DataDir, clock, rt) {
        clock.set(first.core.Clock.now());
        s.UserName = first.UserName;
        s.UserLevel = first.UserLevel;
        s.Today = first.Today;
        s.ClosedDate = first.ClosedDate;
        s.core.FuncCode = first.core.FuncCode;
        s.core.OpenPeriod = first.core.OpenPeriod;
        s.core.WEPeriod = first.core.WEPeriod;
        s.core.WeekRec = first.core.WeekRec;
        s.core.WeekParity = first.core.WeekParity;
        s.DayName = first.DayName;
        s.ScheduleTab = first.ScheduleTab;
        s.ContraCodes = first.ContraCodes;
        s.ContractLevel = first.ContractLevel;
        s.cfg = first.cfg;
        vezo::RegisterCoreForms(s);
        registerForms(s);
    }
    // Shows the form by its registered name and plays on it.
    template <class F, class Fn>
    void Run(const std::string& name, Fn play) {
        d.onModal<F>(name, std::move(play));
        s.OpenForm(name);
    }

    os::Clock clock;
    forms::Headless rt;
    forms::Driver d{rt};
    vezo::State s;
};

}  // namespace fixture
