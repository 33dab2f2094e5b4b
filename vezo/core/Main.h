// The entry of the main program: the data folder, the rate files held open for the whole run,
// the splash form with the daily start-up and the login, then the main loop that shows the main
// menu or the reports menu until "E&xit".
#pragma once

namespace vezo {

class State;

// Runs the program on a state made over the data folder (shared::FindDataDir, in main.cpp).
// Returns when "E&xit" is chosen; throws shared::ProgramEnd when the program ends otherwise
// (login refused, table missing, a data folder that does not exist (with a message naming it)
// or holds no "config1.dat" (silently); nothing is created in the folder then).
void Main(State& s);

}  // namespace vezo
