// Units, colours, fonts and keys between the model and Qt.
#include "platform/forms-qt/Convert.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStringList>
#include <cmath>
#include <cstring>

#include "platform/forms/Constants.h"
#include "platform/print-qt/CodePage.h"
#include "platform/print/FontMap.h"

namespace formsqt {

namespace {
// MS Sans Serif 8 against Liberation Sans at the same size: its captions are about nine tenths
// as wide.
constexpr int kOldDialogFontStretch = 90;
}  // namespace

double screenDpi() {
    QScreen* s = QGuiApplication::primaryScreen();
    double dpi = s ? s->logicalDotsPerInchY() : 0;
    return dpi > 0 ? dpi : 96.0;
}

int toPixels(double twips) { return static_cast<int>(std::lround(twips * screenDpi() / 1440.0)); }
int toTwips(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / screenDpi())); }

QColor toQColor(forms::Color c) {
    if (c & 0x80000000u) return {};
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QFont toQFont(const forms::StdFont& f) {
    QFont q;
    QStringList families;
    for (const std::string& name : print::FontFamilies(f.Name)) families << QString::fromStdString(name);
    q.setFamilies(families);
    q.setPointSizeF(f.Size > 0 ? f.Size : 8.25);
    // The old toolkit's own dialog font is a narrow bitmap face that no Linux desktop has: its
    // substitute keeps the height and is drawn as narrow, so captions take the room they took.
    if (QString::fromStdString(f.Name).trimmed().compare(QStringLiteral("MS Sans Serif"),
                                                         Qt::CaseInsensitive) == 0)
        q.setStretch(kOldDialogFontStretch);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.Strikethrough);
    return q;
}

namespace {

// Punctuation keys of a US keyboard: the character unshifted and shifted, and the key code the
// toolkit gives the key (the same table the headless input uses).
const char plainKeys[] = "`-=[]\\;',./";
const char shiftedKeys[] = "~_+{}|:\"<>?";
const int punctuationCodes[] = {192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191};
const char digitShifted[] = ")!@#$%^&*(";

int codeOf(int key, bool keypad) {
    using namespace forms;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // the same codes
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? vbKeyNumpad0 + key - Qt::Key_0 : key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return vbKeyF1 + key - Qt::Key_F1;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return vbKeyReturn;
        case Qt::Key_Escape: return vbKeyEscape;
        case Qt::Key_Backspace: return vbKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return vbKeyTab;
        case Qt::Key_Space: return vbKeySpace;
        case Qt::Key_PageUp: return vbKeyPageUp;
        case Qt::Key_PageDown: return vbKeyPageDown;
        case Qt::Key_End: return vbKeyEnd;
        case Qt::Key_Home: return vbKeyHome;
        case Qt::Key_Left: return vbKeyLeft;
        case Qt::Key_Up: return vbKeyUp;
        case Qt::Key_Right: return vbKeyRight;
        case Qt::Key_Down: return vbKeyDown;
        case Qt::Key_Insert: return vbKeyInsert;
        case Qt::Key_Delete: return vbKeyDelete;
        case Qt::Key_Shift: return vbKeyShift;
        case Qt::Key_Control: return vbKeyControl;
        case Qt::Key_Alt: return vbKeyMenu;
        default: break;
    }
    if (keypad) {
        switch (key) {
            case Qt::Key_Asterisk: return vbKeyMultiply;
            case Qt::Key_Plus: return vbKeyAdd;
            case Qt::Key_Minus: return vbKeySubtract;
            case Qt::Key_Period:
            case Qt::Key_Comma: return vbKeyDecimal;
            case Qt::Key_Slash: return vbKeyDivide;
            default: break;
        }
    }
    if (key > 0x20 && key < 0x7F) {
        char ch = static_cast<char>(key);
        if (const char* p = std::strchr(digitShifted, ch)) return vbKey0 + static_cast<int>(p - digitShifted);
        if (const char* p = std::strchr(plainKeys, ch)) return punctuationCodes[p - plainKeys];
        if (const char* p = std::strchr(shiftedKeys, ch)) return punctuationCodes[p - shiftedKeys];
    }
    return 0;  // a key the toolkit has no code for (accented letters of other layouts)
}

}  // namespace

Key toKey(const QKeyEvent& e) {
    using namespace forms;
    Key k;
    Qt::KeyboardModifiers m = e.modifiers();
    if (m & Qt::ShiftModifier) k.shift |= vbShiftMask;
    if (m & Qt::ControlModifier) k.shift |= vbCtrlMask;
    if (m & Qt::AltModifier) k.shift |= vbAltMask;
    int key = e.key();
    if (key == Qt::Key_Backtab) k.shift |= vbShiftMask;
    k.code = codeOf(key, m & Qt::KeypadModifier);

    // The character: Alt keys type none; Ctrl with a letter is its control character.
    if (k.shift & vbAltMask) return k;
    if (k.shift & vbCtrlMask) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) k.ascii = key - Qt::Key_A + 1;
        return k;
    }
    switch (k.code) {
        case vbKeyReturn: k.ascii = 13; return k;
        case vbKeyEscape: k.ascii = 27; return k;
        case vbKeyBack: k.ascii = 8; return k;
        case vbKeyTab: k.ascii = 9; return k;
        case vbKeyDelete: return k;
        default: break;
    }
    QString text = e.text();
    if (text.size() == 1) {
        int b = printqt::Cp1252Byte(text.at(0));
        if (b >= 32 && b != 127) k.ascii = b;
    }
    return k;
}

std::optional<Qt::CursorShape> toCursor(int mousePointer) {
    if (mousePointer == forms::vbHourglass) return Qt::WaitCursor;
    if (mousePointer == forms::vbArrowHourglass) return Qt::BusyCursor;
    return std::nullopt;
}

QString withoutMnemonic(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out.append(caption[i]);
    }
    return out;
}

}  // namespace formsqt
