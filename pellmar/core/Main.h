// The entry of the auxiliary program: the data folder, the configuration, the week, the customer
// search list, the rate files held open for the whole run, the closed period and the contra
// accounts; then the login (SuStart) and the menu (SuppMenu) shown again and again until its
// "E&xit". The start-up takes the update lock for a moment: a save left half done is put back,
// and a card, bank or processor file of this PC whose run stopped is settled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/postings/RunFile.h"

namespace pellmar {

class State;

// The start-up before the login (the data folder found into core.DataDir first). status shows
// the wait while another PC saves (the text; the empty text when the wait ends).
void StartUp(State& s, const std::function<void(const std::string&)>& status = {});

// The messages of what the start-up's settling did: each run it finished (which run, of which
// date, where its file waits) and each note of runfile.dat it did not follow. debitFileName: the
// configuration's name of the bank file. told: what of a kept file's payments stand (unset: "its
// payments are entered").
std::vector<std::string> SettledText(
    const shared::SettledRuns& settled, const std::string& debitFileName,
    const std::function<std::string(const shared::SettledFile&)>& told = {});

// Runs the program. Returns when "E&xit" is chosen; throws shared::ProgramEnd when the login is
// empty or refused, or when the data folder does not exist (with a message naming it) or holds
// no "config1.dat" (silently): nothing is created in the folder then.
void Main(State& s);

}  // namespace pellmar
