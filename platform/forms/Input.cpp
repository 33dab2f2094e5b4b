// User actions turned into events: keys through key preview to the focused control and then to
// what the key does by itself, clicks that move the focus first, picks in lists, the close box.
#include "platform/forms/Input.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/forms/Runtime.h"

namespace forms {

namespace {

bool usable(const Control& c) {
    const Form& f = c.Parent();
    return f.Loaded() && f.Visible() && f.Enabled() && c.effectivelyVisible() &&
           c.effectivelyEnabled();
}

char mnemonicOf(Control& c) {
    if (auto* b = dynamic_cast<CommandButton*>(&c)) return b->mnemonic();
    if (auto* b = dynamic_cast<CheckBox*>(&c)) return b->mnemonic();
    if (auto* b = dynamic_cast<OptionButton*>(&c)) return b->mnemonic();
    return 0;
}

// Alt with a letter: the button, check box or option button whose caption marks that letter.
// A letter that one control alone marks clicks it. A letter that several mark clicks none: the
// focus moves to the next of them after the focused control in tab order (from the last back to
// the first), so each is reached by pressing the key again, and Enter or Space then clicks it.
bool mnemonicKey(Form& f, int keyCode) {
    if (keyCode < vbKey0 || keyCode > vbKeyA + 25) return false;
    std::vector<Control*> marked;
    for (Control* c : f.Controls())
        if (mnemonicOf(*c) == static_cast<char>(keyCode) && usable(*c)) marked.push_back(c);
    if (marked.empty()) return false;
    if (marked.size() == 1) {
        click(*marked.front());
        return true;
    }
    std::stable_sort(marked.begin(), marked.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    Control* at = f.ActiveControl();
    Control* to = marked.front();
    if (at)
        for (Control* c : marked)
            if (c->TabIndex() > at->TabIndex()) {
                to = c;
                break;
            }
    to->SetFocus();
    return true;
}

// Up and Down in a list or combo box move its current item.
void stepList(ListControl& l, int delta) {
    int n = l.ListCount();
    if (n == 0) return;
    int to = l.ListIndex() + delta;
    if (to < 0) to = 0;
    if (to >= n) to = n - 1;
    if (to != l.ListIndex()) l.setListIndex(to);
}

}  // namespace

bool keyDown(Form& f, int keyCode, int shift) {
    if (!f.Loaded()) return false;
    // Tab is the dialog's own: it moves the focus and no handler sees it.
    if (keyCode == vbKeyTab && !(shift & (vbCtrlMask | vbAltMask))) {
        if (Control* next = f.nextInTabOrder(f.ActiveControl(), shift & vbShiftMask))
            next->SetFocus();
        return false;
    }
    int kc = keyCode;
    if (f.KeyPreview()) {
        f.Form_KeyDown(kc, shift);
        if (kc == 0 || !f.Loaded()) return false;
    }
    Control* c = f.ActiveControl();
    if (c && c->KeyDown) {
        c->KeyDown(kc, shift);
        if (kc == 0 || !f.Loaded()) return false;
    }
    c = f.ActiveControl();
    if ((shift & vbAltMask) && mnemonicKey(f, kc)) return false;
    if (auto* t = dynamic_cast<TextBox*>(c)) {
        if (kc == vbKeyDelete) t->typeDelete();
        if (kc == vbKeyLeft || kc == vbKeyRight || kc == vbKeyHome || kc == vbKeyEnd)
            t->moveCaret(kc, shift);
    } else if (auto* l = dynamic_cast<ListControl*>(c)) {
        auto* combo = dynamic_cast<ComboBox*>(c);
        bool list = !combo || combo->Style() == vbComboDropDownList || !(shift & vbAltMask);
        if (list && kc == vbKeyDown) stepList(*l, 1);
        if (list && kc == vbKeyUp) stepList(*l, -1);
    }
    return true;
}

void keyPress(Form& f, int keyAscii, bool keyTaken) {
    if (!f.Loaded()) return;
    int ka = keyAscii;
    if (f.KeyPreview()) {
        f.Form_KeyPress(ka);
        if (ka == 0 || !f.Loaded()) return;
    }
    Control* c = f.ActiveControl();
    if (c && c->KeyPress) {
        c->KeyPress(ka);
        if (ka == 0 || !f.Loaded()) return;
    }
    // What the key does by itself, on the control that has the focus now.
    c = f.ActiveControl();
    if (ka == 13) {
        if (keyTaken) return;
        if (auto* b = dynamic_cast<CommandButton*>(c)) {
            b->raiseClick();
            return;
        }
        if (CommandButton* d = f.defaultButton()) {
            d->raiseClick();
            return;
        }
        if (auto* t = dynamic_cast<TextBox*>(c); t && t->MultiLine()) t->typeChar(13);
        return;
    }
    if (ka == 27) {
        if (keyTaken) return;
        if (CommandButton* b = f.cancelButton()) b->raiseClick();
        return;
    }
    if (auto* t = dynamic_cast<TextBox*>(c)) {
        if (ka == 8)
            t->typeBackspace();
        else if (ka >= 32 || ka == 9)
            t->typeChar(ka);
        return;
    }
    if (auto* cb = dynamic_cast<ComboBox*>(c)) {
        if (ka == 8)
            cb->typeBackspace();
        else if (ka >= 32)
            cb->typeChar(ka);
        return;
    }
    if (ka == 32 && !keyTaken) {
        if (auto* b = dynamic_cast<CommandButton*>(c)) b->raiseClick();
        if (auto* b = dynamic_cast<CheckBox*>(c)) b->setValue(b->Value() == vbChecked ? 0 : 1);
        if (auto* b = dynamic_cast<OptionButton*>(c)) b->setValue(true);
        if (auto* l = dynamic_cast<ListBox*>(c); l && l->Style() == 1 && l->ListIndex() >= 0)
            l->setSelected(l->ListIndex(), !l->Selected(l->ListIndex()));
        return;
    }
    if (auto* l = dynamic_cast<ListBox*>(c); l && ka > 32) {
        int n = l->ListCount();
        int lc = std::tolower(ka);
        for (int k = 1; k <= n; ++k) {
            int i = (l->ListIndex() + k + n) % n;
            const std::string& s = l->List(i);
            if (!s.empty() && std::tolower(static_cast<unsigned char>(s[0])) == lc) {
                l->setListIndex(i);
                break;
            }
        }
    }
}

void keyUp(Form& f, int keyCode, int shift) {
    if (!f.Loaded() || keyCode == vbKeyTab) return;
    int kc = keyCode;
    if (f.KeyPreview()) {
        f.Form_KeyUp(kc, shift);
        if (kc == 0 || !f.Loaded()) return;
    }
    Control* c = f.ActiveControl();
    if (c && c->KeyUp) c->KeyUp(kc, shift);
}

void pressKey(Form& f, int keyCode, int shift, int keyAscii) {
    bool through = keyDown(f, keyCode, shift);
    if (keyAscii && keyCode != vbKeyTab) keyPress(f, keyAscii, !through);
    keyUp(f, keyCode, shift);
}

void typeChar(Form& f, char ch) {
    // The key that gives the character on a US keyboard, and whether Shift is held for it.
    static const char* const plain = "`-=[]\\;',./";
    static const char* const shifted = "~_+{}|:\"<>?";
    static const int codes[] = {192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191};
    static const char* const digitShifted = ")!@#$%^&*(";
    unsigned char u = static_cast<unsigned char>(ch);
    int code = 0, shift = 0;
    if (std::isalpha(u)) {
        code = std::toupper(u);
        if (std::isupper(u)) shift = vbShiftMask;
    } else if (std::isdigit(u)) {
        code = u;
    } else if (ch == ' ') {
        code = vbKeySpace;
    } else if (ch == '\r' || ch == '\n') {
        code = vbKeyReturn;
        u = 13;
    } else if (ch == '\b') {
        code = vbKeyBack;
    } else if (const char* p = u ? std::strchr(digitShifted, ch) : nullptr) {
        code = vbKey0 + static_cast<int>(p - digitShifted);
        shift = vbShiftMask;
    } else if (const char* q = u ? std::strchr(plain, ch) : nullptr) {
        code = codes[q - plain];
    } else if (const char* r = u ? std::strchr(shifted, ch) : nullptr) {
        code = codes[r - shifted];
        shift = vbShiftMask;
    }
    pressKey(f, code, shift, u);
}

void click(Control& c) {
    if (!usable(c)) return;
    // The focus moves first, so the LostFocus of the control being left runs before the click.
    if (c.focusable()) {
        c.SetFocus();
        if (!usable(c)) return;
    }
    if (auto* b = dynamic_cast<CheckBox*>(&c)) {
        b->setValue(b->Value() == vbChecked ? vbUnchecked : vbChecked);
    } else if (auto* o = dynamic_cast<OptionButton*>(&c)) {
        o->setValue(true);
    } else {
        c.raiseClick();
    }
}

void mouseClick(Control& c, int button, int shift, float x, float y) {
    if (!usable(c)) return;
    if (c.MouseDown) c.MouseDown(button, shift, x, y);
    if (!usable(c)) return;
    if (c.MouseUp) c.MouseUp(button, shift, x, y);
    if (button == 1) click(c);
}

void dblClick(Control& c) {
    if (!usable(c)) return;
    click(c);
    if (usable(c)) c.raiseDblClick();
}

void select(ListControl& list, int index) {
    if (!usable(list)) return;
    list.SetFocus();
    if (!usable(list)) return;
    list.userSelect(index);
}

void focus(Control& c) {
    if (usable(c)) c.SetFocus();
}

void closeWindow(Form& f) {
    if (!f.Loaded() || !f.ControlBox()) return;
    f.Unload(vbFormControlMenu);
}

void activate(Form& f) {
    if (f.Loaded() && f.Visible()) f.runtime().shown(f);
}

}  // namespace forms
