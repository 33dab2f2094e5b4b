// Small helpers of the main program's screens: the messages screen's display of the current
// standard message, the question that protects unsaved changes, and the line counter caption of
// the line-entry screens, and the closing of a report form while its run is busy.
#pragma once

#include <string>

namespace vezo {

class State;

// Shows in the loaded messages screen (Messag: MsgNumT, MsgText) the record slot 1 stands on,
// or empty boxes when RetCode is 3 (past the end, or "&New"); sets NewRecord.
void DisplayMsg(State& s);

// 1 when the screen may go on (nothing unsaved, or Yes to "Information has changed!!"), 0 when it
// must stay; the answer stays in RetCode.
int ConfirmUnsaved(State& s);

// "Item " ItemNo "  of " ItemCount, each number with a blank in front unless negative.
std::string ItemCaption(const State& s);

// Closing a report form while its run is busy (Busy not 0) asks the run to stop (Busy -1) and
// keeps the form open (Cancel 1); the run ends at its next step and the form may close then.
void StopRunOnClose(State& s, int& Cancel);

}  // namespace vezo
