// The daily start-up of the main program: loads the configuration, price schedule names and
// payment types, and under the update lock brings the data up to the calendar: the closed
// period, the week roll (dates, ageing, truck week columns, cash-daily lines paid, fortnight
// parity), the month and financial-year roll of "Monthend.dat" and the ledger, the customer
// search list, and the suspension and resumption files that have come due.
#pragma once

#include <string>

namespace vezo {

class State;

// Runs the start-up; phase captions go through State::ShowCaption. Throws shared::ProgramEnd
// when "config1.dat" is missing (silently) or a table cannot be opened.
void InitSystem(State& s);

}  // namespace vezo
