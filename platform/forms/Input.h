// What a user does to a form, turned into the toolkit's events in the toolkit's order. The
// headless driver and the Qt front end both send user actions through these calls, so a form
// sees the same events whichever runtime it runs under.
//
// Keys: a key goes down (keyDown), may produce a character (keyPress), and comes up (keyUp).
// With the form's KeyPreview on, the form's Form_KeyDown / Form_KeyPress / Form_KeyUp see each
// first; then the handlers of the control that has the focus. What the key then does by itself
// (unless a handler set KeyCode or KeyAscii to 0):
//   - a character in a text box or an editable combo box is typed over the selection (Change);
//     in a drop-down list it picks the next item beginning with it (Click);
//   - Enter clicks the form's default button, Esc its cancel button (the focus does not move);
//     without a default button Enter in a multi-line text box types a line end;
//   - Tab and Shift+Tab move the focus in tab order; Delete, Home, End, Left, Right edit or move
//     the caret of a text box; Up and Down move the current item of a list.
//   - Alt with a letter a button, check box or option button marks in its caption ("&Save"):
//     the one control that marks it is clicked; where several mark it, none is clicked and the
//     focus moves to the next of them in tab order, wrapping round.
// Clicking a control first moves the focus to it (so the LostFocus of the control being left
// runs first), then clicks it: a button raises Click, a check box toggles (Click), an option
// button is set (Click). A disabled or hidden control, or one on a disabled form, ignores it.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace forms {

// A key going down. Returns false when a handler took it (set KeyCode to 0).
bool keyDown(Form& f, int keyCode, int shift);
// A character typed (the code of the character, 13 for Enter, 27 for Esc, 8 for Backspace).
// keyTaken: the KeyDown of the same key was taken (Enter and Esc then click no button).
void keyPress(Form& f, int keyAscii, bool keyTaken = false);
void keyUp(Form& f, int keyCode, int shift);
// A whole key stroke: keyDown, then keyPress with the key's character (when it has one and
// keyDown let it through), then keyUp. keyAscii 0: the key has no character (F1, arrows).
void pressKey(Form& f, int keyCode, int shift, int keyAscii);
// Types one character: keyDown, keyPress and keyUp with the key that gives it.
void typeChar(Form& f, char ch);

// A mouse click on a control.
void click(Control& c);
void dblClick(Control& c);
// A mouse button going down and up over a control at (x, y) twips inside it (button 1 left,
// 2 right): MouseDown, MouseUp; then, for the left button, the click as above.
void mouseClick(Control& c, int button, int shift, float x, float y);
// A user's pick of an item of a list or combo box (focus first, then Click even when the item
// was already current). In a multi-select list box the item's selected flag toggles.
void select(ListControl& list, int index);
// The user moves the focus (clicks into a text box, tabs to a control).
void focus(Control& c);
// The close box of the window: Form_QueryUnload with vbFormControlMenu, then Form_Unload.
void closeWindow(Form& f);
// The window system made f the active window (a click on another modeless window).
void activate(Form& f);

}  // namespace forms
