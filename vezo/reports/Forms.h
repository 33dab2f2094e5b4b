// The forms of the reports module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the reports module's forms (a name already registered is replaced).
void RegisterReportsForms(State& s);

}  // namespace vezo
