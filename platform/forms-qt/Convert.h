// The model's units and values in Qt's terms: twips to screen pixels by the screen's logical
// resolution (1440 twips to the inch), &H00BBGGRR& colours, fonts mapped to installed families,
// and Qt's key events as the toolkit's key codes, shift states and characters.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <optional>

#include "platform/forms/Controls.h"

class QKeyEvent;

namespace formsqt {

// Logical dots per inch of the primary screen (96 when there is none).
double screenDpi();
int toPixels(double twips);
int toTwips(int pixels);

// An explicit colour; an invalid QColor for a system colour (the top bit set), which leaves the
// widget's palette as the desktop has it.
QColor toQColor(forms::Color c);

// The control's font with its family mapped to an installed one ("Arial" to Liberation Sans...).
QFont toQFont(const forms::StdFont& f);

// The cursor of a mouse pointer: the hourglass as Qt's wait cursor, the arrow with the hourglass
// as its busy cursor; none (the widget's own) for the default and every other pointer.
std::optional<Qt::CursorShape> toCursor(int mousePointer);

// A key event as the toolkit sees it: the key code (vbKey...), the shift state (vbShiftMask...)
// and the character it types (KeyAscii), 0 for keys without one or one outside the code page.
struct Key {
    int code = 0;
    int shift = 0;
    int ascii = 0;
};
Key toKey(const QKeyEvent& e);

// A caption without its & marks ("&&" stays one "&"), for widgets that show no mnemonics.
QString withoutMnemonic(const QString& caption);

}  // namespace formsqt
