// A form: a window with its controls as members and its handlers as member functions, named as
// the programs name them. A form class derives from forms::Form, declares its controls, wires
// their events in its constructor and overrides the form-level events it handles:
//
//     class Demo : public forms::Form {
//     public:
//         explicit Demo(forms::Runtime& rt) : Form(rt, "Demo") {
//             setCaption("Demo");
//             Move(0, 0, 4800, 3600);
//             Ccode.Move(120, 120, 615, 285);
//             Ccode.KeyPress = [this](int& KeyAscii) { Ccode_KeyPress(KeyAscii); };
//             Command1.on(&CommandButton::Click, [this](int Index) { Command1_Click(Index); });
//         }
//         forms::TextBox Ccode{this, "Ccode"};
//         forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 2};
//     private:
//         void Form_Load() override;
//         void Ccode_KeyPress(int& KeyAscii);
//         void Command1_Click(int Index);
//     };
//
// Life of a form: constructed (nothing shown, no events) -> Load() raises Form_Load and makes it
// reachable by name through its runtime -> Show() makes it visible, raises Form_Activate and gives
// the focus to its first control in tab order (Show(vbModal) then returns only when the form is
// hidden or unloaded) -> Unload() raises Form_QueryUnload and Form_Unload, either of which may
// cancel, then hides it and drops it from the runtime's forms. A form may be loaded again after
// it was unloaded; its controls keep the values they had (a program that wants a fresh form
// constructs a new object). Destroying a loaded form drops it without events.
//
// Unload() inside one of the form's own handlers takes effect at once; the handler goes on and may
// show another form modally; the form's own modal Show returns once that handler has ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Controls.h"

namespace forms {

class Runtime;
class Form;

// The hook through which a front end follows a form (caption, geometry, colours, visibility,
// focus). Null when headless.
class FormView {
public:
    virtual ~FormView() = default;
    virtual void changed(Form& f, Prop p) = 0;
    // The focus moved to c (null: no control has it).
    virtual void focusChanged(Form& f, Control* c) = 0;
};

class Form {
public:
    Form(Runtime& rt, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The form-level events; forms override the ones they handle.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // Cancel = nonzero refuses the unload. UnloadMode: vbFormControlMenu (the close box),
    // vbFormCode (Unload from code), ...
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel, (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    // With KeyPreview set the form sees every key before the control that has the focus. Setting
    // KeyCode (KeyAscii) to 0 takes the key: the control does not see that KeyDown (KeyPress),
    // and the key does nothing more (no default or cancel button, no caret move; a KeyPress of 0
    // types nothing). As in the toolkit, a KeyDown taken still lets its KeyPress through.
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    virtual void Form_KeyUp(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    virtual void Form_Click() {}

    // Loads without showing (Load Form1): raises Form_Load once per load.
    void Load();
    // Loads when needed, shows, activates. With vbModal returns when the form is hidden or
    // unloaded; other forms cannot be used meanwhile.
    void Show(int modal = vbModeless);
    void Hide();
    // Unload Me: raises Form_QueryUnload(vbFormCode) and Form_Unload; returns false when either
    // refused. Does nothing (returns true) when the form is not loaded.
    bool Unload(int unloadMode = vbFormCode);

    bool Loaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    bool Modal() const { return modal_; }  // shown with vbModal and not yet hidden
    void setVisible(bool v);               // true shows modeless, false hides

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& v);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Move(int left, int top, int width = -1, int height = -1);  // -1 keeps the value
    void setLeft(int v) { Move(v, top_); }
    void setTop(int v) { Move(left_, v); }
    void setWidth(int v) { Move(left_, top_, v); }
    void setHeight(int v) { Move(left_, top_, width_, v); }
    // The inside of the window in twips (what the controls and drawing use).
    int ScaleWidth() const;
    int ScaleHeight() const;

    Color BackColor() const { return backColor_; }
    void setBackColor(Color c);
    Color ForeColor() const { return foreColor_; }
    void setForeColor(Color c);
    const StdFont& Font() const { return font_; }
    void setFont(const StdFont& f);
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool v) { keyPreview_ = v; }
    int BorderStyle() const { return borderStyle_; }  // vbBSNone, vbFixedSingle, vbSizable...
    void setBorderStyle(int v);
    bool ControlBox() const { return controlBox_; }
    void setControlBox(bool v);
    bool MinButton() const { return minButton_; }
    void setMinButton(bool v);
    bool MaxButton() const { return maxButton_; }
    void setMaxButton(bool v);
    int MousePointer() const { return mousePointer_; }  // vbDefault, vbHourglass...
    void setMousePointer(int v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    std::string Tag;

    // The control that has the focus (null when none).
    Control* ActiveControl() const { return active_; }
    // Every control in declaration order (control array elements included).
    const std::vector<Control*>& Controls() const { return controls_; }
    // A control by name (case-blind) and array index (-1 for a control outside an array);
    // null when there is none.
    Control* control(std::string_view name, int index = -1) const;
    // The form's default and cancel buttons (visible and enabled), null when none.
    CommandButton* defaultButton() const;
    CommandButton* cancelButton() const;
    // The control after (or before) c in tab order that can take the focus; null when none.
    Control* nextInTabOrder(Control* c, bool backwards = false) const;

    Runtime& runtime() const { return rt_; }
    // Message box and input box of this form's runtime, for use in handlers.
    int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
    std::string InputBox(const std::string& prompt, const std::string& title = "",
                         const std::string& deflt = "");
    void DoEvents();

    // The entry forms' key habit, for a box's KeyPress: Enter moves the focus to next and, with
    // escUnloads, Esc unloads the form. Returns whether the key was taken (KeyAscii is then 0).
    enum class Esc { Passes, Unloads };
    bool EnterMovesTo(int& KeyAscii, Control& next, Esc esc = Esc::Passes);

    FormView* view() const { return view_; }
    void setView(FormView* v) { view_ = v; }

private:
    friend class Control;
    friend class Runtime;
    friend class Timer;
    void addControl(Control* c);
    void removeControl(Control* c);
    void moveFocus(Control* to);  // LostFocus/GotFocus; to may be null
    void giveFirstFocus();
    void changed(Prop p);

    Runtime& rt_;
    std::string name_, caption_;
    int left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    Color backColor_ = vbButtonFace, foreColor_ = vbButtonText;
    StdFont font_;
    bool keyPreview_ = false, controlBox_ = true, minButton_ = true, maxButton_ = true;
    bool enabled_ = true;
    int borderStyle_ = vbSizable, mousePointer_ = vbDefault;
    bool loaded_ = false, visible_ = false, modal_ = false;
    Control* active_ = nullptr;
    Control* pendingFocus_ = nullptr;  // SetFocus asked while the form was not yet shown
    Control* focusPending_ = nullptr;  // has the focus, its GotFocus not yet raised
    bool unloading_ = false;
    int nextTabIndex_ = 0;
    std::vector<Control*> controls_;
    FormView* view_ = nullptr;
};

}  // namespace forms
