// The constants the forms use, under the names the programs know them by: message box styles
// and answers, key codes and shift masks, query-unload reasons, mouse pointers, show modes,
// alignments, check values and the common dialog's help commands.
#pragma once

#include <cstdint>

namespace forms {

// Show modes of Form::Show.
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// Message box button sets (the low 3 bits of the style).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons (bits 4-6).
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// Default button (bits 8-9) and modality.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
inline constexpr int vbApplicationModal = 0;
inline constexpr int vbSystemModal = 4096;

// Message box answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Why a form is being unloaded (the UnloadMode of Form_QueryUnload).
inline constexpr int vbFormControlMenu = 0;  // the user closed the window
inline constexpr int vbFormCode = 1;         // the program unloaded it
inline constexpr int vbAppWindows = 2;
inline constexpr int vbAppTaskManager = 3;

// Shift state bits of KeyDown and KeyUp.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// Key codes of KeyDown and KeyUp; characters of KeyPress are their own codes (13 Enter, 27 Esc,
// 8 Backspace).
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKey0 = 48;  // vbKey0..vbKey9 are 48..57
inline constexpr int vbKeyA = 65;  // vbKeyA..vbKeyZ are 65..90
inline constexpr int vbKeyNumpad0 = 96;  // ..105
inline constexpr int vbKeyMultiply = 106;
inline constexpr int vbKeyAdd = 107;
inline constexpr int vbKeySubtract = 109;
inline constexpr int vbKeyDecimal = 110;
inline constexpr int vbKeyDivide = 111;
inline constexpr int vbKeyF1 = 112;
inline constexpr int vbKeyF2 = 113;
inline constexpr int vbKeyF3 = 114;
inline constexpr int vbKeyF4 = 115;
inline constexpr int vbKeyF5 = 116;
inline constexpr int vbKeyF6 = 117;
inline constexpr int vbKeyF7 = 118;
inline constexpr int vbKeyF8 = 119;
inline constexpr int vbKeyF9 = 120;
inline constexpr int vbKeyF10 = 121;
inline constexpr int vbKeyF11 = 122;
inline constexpr int vbKeyF12 = 123;

// Mouse pointers (Form::setMousePointer, Runtime::setMousePointer).
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;
inline constexpr int vbArrowHourglass = 13;  // the arrow with the hourglass: busy, still usable

// Check box values.
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// Alignment of labels, text boxes and check boxes.
inline constexpr int vbLeftJustify = 0;
inline constexpr int vbRightJustify = 1;
inline constexpr int vbCenter = 2;

// Combo box styles.
inline constexpr int vbComboDropDown = 0;
inline constexpr int vbComboSimple = 1;
inline constexpr int vbComboDropDownList = 2;

// List box multi-select modes.
inline constexpr int vbMultiSelectNone = 0;
inline constexpr int vbMultiSelectSimple = 1;
inline constexpr int vbMultiSelectExtended = 2;

// Form border styles.
inline constexpr int vbBSNone = 0;
inline constexpr int vbFixedSingle = 1;
inline constexpr int vbSizable = 2;
inline constexpr int vbFixedDialog = 3;

// Common dialog help commands.
inline constexpr int cdlHelpContext = 1;
inline constexpr int cdlHelpContents = 3;
inline constexpr int cdlHelpIndex = 3;
inline constexpr int cdlHelpKey = 0x101;

// Colours are the toolkit's 0x00BBGGRR values; values with the top bit set name a system colour
// by its index in the low byte (0x8000000F is the button face, 0x80000005 the window background).
using Color = std::uint32_t;
inline constexpr Color vbBlack = 0x000000;
inline constexpr Color vbWhite = 0xFFFFFF;
inline constexpr Color vbRed = 0x0000FF;
inline constexpr Color vbGreen = 0x00FF00;
inline constexpr Color vbBlue = 0xFF0000;
inline constexpr Color vbYellow = 0x00FFFF;
inline constexpr Color vbButtonFace = 0x8000000F;
inline constexpr Color vbButtonText = 0x80000012;
inline constexpr Color vbWindowBackground = 0x80000005;
inline constexpr Color vbWindowText = 0x80000008;

}  // namespace forms
