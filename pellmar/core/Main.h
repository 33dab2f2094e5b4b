// The entry of the auxiliary program: the data folder, the configuration, the week, the customer
// search list, the rate files held open for the whole run, the closed period and the contra
// accounts; then the login (SuStart) and the menu (SuppMenu) shown again and again until its
// "E&xit". The start-up writes no file, takes no lock and writes no audit line.
#pragma once

namespace pellmar {

class State;

// The start-up before the login (the data folder found into core.DataDir first).
void StartUp(State& s);

// Runs the program. Returns when "E&xit" is chosen; throws shared::ProgramEnd when the login is
// empty or refused, or when the data folder does not exist (with a message naming it) or holds
// no "config1.dat" (silently): nothing is created in the folder then.
void Main(State& s);

}  // namespace pellmar
