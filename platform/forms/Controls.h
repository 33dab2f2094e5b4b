// The controls a form is built of, as the programs know them: label, text box, command button,
// check box, option button, frame, list box, combo box, picture box, image, timer, line, shape,
// drive/folder/file lists and the common dialog, and control arrays of any of them.
//
// A control is a member of its form and registers itself with it when constructed:
//     forms::TextBox Ccode{this, "Ccode"};
//     forms::ControlArray<forms::TextBox> DayR{this, "DayR", 7};     // DayR[0] .. DayR[6]
// Properties are getter/setter pairs named after the toolkit's properties (Text() / setText()).
// Setters raise the events the legacy toolkit raised from code: setText raises Change (when the
// text differs), setListIndex raises Click, CheckBox::setValue raises Click (when it differs),
// OptionButton::setValue(true) raises Click. Every property change is told to the control's view
// (null when headless; the Qt front end sets one per control) so a window can follow the model.
// Events are std::function members named as the toolkit's events; a form wires them to its
// handlers in its constructor:
//     Ccode.LostFocus = [this] { Ccode_LostFocus(); };
//     DayR.on(&TextBox::GotFocus, [this](int Index) { DayR_GotFocus(Index); });
// Positions and sizes are in twips. A control is neither copied nor moved (its form points at it).
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/print/Recording.h"

namespace forms {

class Form;
class Control;

// A misuse of the toolkit that the legacy toolkit reported as a run-time error (an element of a
// control array that is not loaded, an item index out of range).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StdFont {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    bool operator==(const StdFont&) const = default;
};

enum class Kind {
    Label, TextBox, CommandButton, CheckBox, OptionButton, Frame, ListBox, ComboBox,
    PictureBox, Image, Timer, Line, Shape, DriveListBox, DirListBox, FileListBox, CommonDialog
};

// What changed, as told to a view.
enum class Prop {
    Text,        // Text or Caption
    Geometry,    // Left, Top, Width, Height (or a line's end points)
    Visible,
    Enabled,
    Font,
    Color,       // ForeColor, BackColor, border and fill colours
    Value,       // check box / option button value
    Items,       // list items added, removed, changed, cleared or re-sorted
    ListIndex,   // current item, selected flags, top index
    Selection,   // SelStart / SelLength of a text box or combo box
    Appearance,  // alignment, border, style, password char, max length, locked, default/cancel...
    Picture,     // picture file or stretch
    Drawing,     // the drawing surface of a picture box changed
    TabOrder,    // TabIndex or TabStop
    ToolTip,
    MousePointer,
    Container,
    Timer,       // a timer's Interval or Enabled
};

// The hook through which a front end follows one control. Called after the model has changed.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual void changed(Control& c, Prop p) = 0;
};

using Event = std::function<void()>;
using KeyEvent = std::function<void(int& KeyCode, int Shift)>;
using KeyPressEvent = std::function<void(int& KeyAscii)>;
using MouseEvent = std::function<void(int Button, int Shift, float X, float Y)>;

class Control {
public:
    // Registers the control with its form. index is its place in a control array, -1 if none.
    Control(Form* form, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual Kind kind() const = 0;
    // Whether the control can hold the focus at all (labels, frames, images... cannot).
    virtual bool focusable() const { return false; }

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // -1 when not part of a control array
    std::string fullName() const;         // "Text1(3)" or "Ccode"
    Form& Parent() const { return *form_; }
    // The frame or picture box holding this control; null for the form itself.
    Control* Container() const { return container_; }
    void setContainer(Control* c);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void Move(int left, int top, int width = -1, int height = -1);  // -1 keeps the value

    bool Visible() const { return visible_; }
    virtual void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool v);
    // Visible and enabled, and so are all its containers.
    bool effectivelyVisible() const;
    bool effectivelyEnabled() const;

    int TabIndex() const { return tabIndex_; }  // declaration order unless set
    void setTabIndex(int v);
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool v);

    const StdFont& Font() const { return font_; }
    void setFont(const StdFont& f);
    const std::string& FontName() const { return font_.Name; }
    double FontSize() const { return font_.Size; }
    bool FontBold() const { return font_.Bold; }
    bool FontItalic() const { return font_.Italic; }
    bool FontUnderline() const { return font_.Underline; }
    void setFontName(const std::string& v);
    void setFontSize(double v);
    void setFontBold(bool v);
    void setFontItalic(bool v);
    void setFontUnderline(bool v);

    Color ForeColor() const { return foreColor_; }
    Color BackColor() const { return backColor_; }
    void setForeColor(Color c);
    void setBackColor(Color c);

    const std::string& ToolTipText() const { return toolTip_; }
    void setToolTipText(const std::string& v);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int v);
    std::string Tag;  // free text for the program

    // Moves the focus here: LostFocus of the control that had it, then GotFocus of this one.
    // Does nothing when the control cannot take the focus (hidden, disabled, not focusable).
    void SetFocus();
    bool hasFocus() const;
    void Refresh() {}

    // Events.
    Event Click;
    Event DblClick;
    Event Change;
    Event GotFocus;
    Event LostFocus;
    KeyEvent KeyDown;
    KeyPressEvent KeyPress;
    KeyEvent KeyUp;
    MouseEvent MouseDown;
    MouseEvent MouseUp;

    // The front end's hook; null when headless.
    ControlView* view() const { return view_; }
    void setView(ControlView* v) { view_ = v; }

    // Raise an event now (used by the runtime, the input layer and the setters).
    void raiseClick() { if (Click) Click(); }
    void raiseDblClick() { if (DblClick) DblClick(); }
    void raiseChange() { if (Change) Change(); }

protected:
    void changed(Prop p);
    // Told every change before the view, for controls that keep something in step.
    virtual void propertyChanged(Prop) {}

private:
    Form* form_;
    std::string name_;
    int index_;
    Control* container_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    StdFont font_;
    Color foreColor_ = vbButtonText, backColor_ = vbButtonFace;
    std::string toolTip_;
    int mousePointer_ = vbDefault;
    ControlView* view_ = nullptr;
};

class Label : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::Label; }
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& v);  // raises Change when it differs
    int Alignment() const { return alignment_; }
    void setAlignment(int v);
    int BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
    void setBorderStyle(int v);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
    void setBackStyle(int v);

private:
    std::string caption_;
    int alignment_ = vbLeftJustify, borderStyle_ = 0, backStyle_ = 1;
    bool autoSize_ = false, wordWrap_ = false;
};

class TextBox : public Control {
public:
    TextBox(Form* form, std::string name, int index = -1);
    Kind kind() const override { return Kind::TextBox; }
    bool focusable() const override { return true; }

    const std::string& Text() const { return text_; }
    // Raises Change when the text differs; puts the caret at the start.
    void setText(const std::string& v);
    int MaxLength() const { return maxLength_; }  // 0: no limit (limits typing only)
    void setMaxLength(int v);
    char PasswordChar() const { return passwordChar_; }  // 0: none
    void setPasswordChar(char c);
    bool Locked() const { return locked_; }  // read only for the user
    void setLocked(bool v);
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool v);
    int Alignment() const { return alignment_; }
    void setAlignment(int v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

    // Selection: characters from SelStart (0-based), SelLength long.
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void setSelStart(int v);   // clamps to the text, and clears SelLength
    void setSelLength(int v);  // clamps to the text after SelStart
    std::string SelText() const;
    void setSelText(const std::string& v);  // replaces the selection; raises Change

    // What a user's key does to the text (after KeyPress let the character through): insert a
    // character over the selection (refused by Locked or MaxLength), Backspace, Delete, caret
    // moves. Returns whether the text changed; Change is raised when it did.
    bool typeChar(int ch);
    bool typeBackspace();
    bool typeDelete();
    void moveCaret(int key, int shift);

private:
    void replaceSelection(const std::string& s);
    std::string text_;
    int maxLength_ = 0;
    char passwordChar_ = 0;
    bool locked_ = false, multiLine_ = false;
    int alignment_ = vbLeftJustify, borderStyle_ = 1;
    int selStart_ = 0, selLength_ = 0;
};

class CommandButton : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::CommandButton; }
    bool focusable() const override { return true; }
    const std::string& Caption() const { return caption_; }  // "&Save": S is the mnemonic
    void setCaption(const std::string& v);
    bool Default() const { return default_; }  // clicked by Enter
    void setDefault(bool v);                   // clears Default of the form's other buttons
    bool Cancel() const { return cancel_; }    // clicked by Esc
    void setCancel(bool v);
    const std::string& Picture() const { return picture_; }
    void setPicture(const std::string& file);
    int Style() const { return style_; }  // 0 standard, 1 graphical (shows BackColor, Picture)
    void setStyle(int v);
    // Setting Value to true clicks the button, as in the toolkit.
    void setValue(bool v) { if (v) raiseClick(); }
    // The mnemonic character of the caption (upper case), 0 when none.
    char mnemonic() const;

private:
    std::string caption_, picture_;
    bool default_ = false, cancel_ = false;
    int style_ = 0;
};

class CheckBox : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::CheckBox; }
    bool focusable() const override { return true; }
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& v);
    int Value() const { return value_; }  // vbUnchecked, vbChecked, vbGrayed
    void setValue(int v);                 // raises Click when it differs
    int Alignment() const { return alignment_; }
    void setAlignment(int v);
    char mnemonic() const;

private:
    std::string caption_;
    int value_ = vbUnchecked, alignment_ = vbLeftJustify;
};

class OptionButton : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::OptionButton; }
    bool focusable() const override { return true; }
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& v);
    bool Value() const { return value_; }
    // true clears the other option buttons of the same container and raises Click when this
    // one was not already set; false just clears it.
    void setValue(bool v);
    char mnemonic() const;

private:
    std::string caption_;
    bool value_ = false;
};

class Frame : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::Frame; }
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

private:
    std::string caption_;
    int borderStyle_ = 1;
};

// Items, item data, current item and order, shared by list boxes and combo boxes.
class ListControl : public Control {
public:
    using Control::Control;
    bool focusable() const override { return true; }

    // Adds at index (or at the end, or in its sorted place when Sorted); sets NewIndex.
    void AddItem(const std::string& item, int index = -1);
    void RemoveItem(int index);
    virtual void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;  // "" when out of range, as in the toolkit
    void setList(int index, const std::string& item);
    long ItemData(int index) const;  // throws forms::Error when out of range
    void setItemData(int index, long v);
    int NewIndex() const { return newIndex_; }
    int ListIndex() const { return listIndex_; }
    // -1 clears the current item. Raises Click when the index changes (as a user's pick does).
    void setListIndex(int v);
    bool Sorted() const { return sorted_; }
    void setSorted(bool v);  // sorts the items already there (case-blind)
    int TopIndex() const { return topIndex_; }
    void setTopIndex(int v);

    // A user's pick of an item: raises Click even when it was already the current one.
    virtual void userSelect(int index);

protected:
    struct Item {
        std::string text;
        long data = 0;
        bool selected = false;
        bool checked = false;  // the tick of a check-box list
    };
    std::vector<Item> items_;
    int listIndex_ = -1;
    // Sets the current item without raising Click; keeps the combo's text in step.
    virtual void setCurrent(int v);

private:
    void checkIndex(int index) const;
    int newIndex_ = -1, topIndex_ = 0;
    bool sorted_ = false;
};

class ListBox : public ListControl {
public:
    using ListControl::ListControl;
    Kind kind() const override { return Kind::ListBox; }
    int MultiSelect() const { return multiSelect_; }  // vbMultiSelectNone / Simple / Extended
    void setMultiSelect(int v);
    // 0 standard; 1 a check box before each item: a user's click on an item (or Space on the
    // current one) makes it current, then ticks or clears it and raises ItemCheck. In this
    // style Selected is the tick.
    int Style() const { return style_; }
    void setStyle(int v);
    std::function<void(int Item)> ItemCheck;
    // The selected flag of an item. In a single-select list, selecting an item makes it current.
    // Raises Click when the flag changes.
    bool Selected(int index) const;
    void setSelected(int index, bool v);
    int SelCount() const;
    // The text of the current item ("" when none); setting it picks the first item equal to it.
    std::string Text() const;
    void setText(const std::string& v);
    void Clear() override;
    void userSelect(int index) override;  // in a multi-select list also toggles the flag

private:
    void setCurrent(int v) override;
    int multiSelect_ = vbMultiSelectNone;
    int style_ = 0;
};

class ComboBox : public ListControl {
public:
    using ListControl::ListControl;
    Kind kind() const override { return Kind::ComboBox; }
    int Style() const { return style_; }  // vbComboDropDown, vbComboSimple, vbComboDropDownList
    void setStyle(int v);
    // The edit text (the current item's text for a drop-down list).
    const std::string& Text() const { return text_; }
    // Drop-down and simple combo: sets the text, raises Change when it differs, and makes current
    // the item equal to it (-1 when none, without Click). Drop-down list: picks the item equal to
    // it (raising Click); a text that is no item leaves the box as it was.
    void setText(const std::string& v);
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void setSelStart(int v);
    void setSelLength(int v);
    bool Locked() const { return locked_; }
    void setLocked(bool v);
    void Clear() override;  // also empties the text
    // A user's key in the edit part (drop-down list: jumps to the next item starting with it).
    bool typeChar(int ch);
    bool typeBackspace();

private:
    void setCurrent(int v) override;
    int style_ = vbComboDropDown;
    std::string text_;
    int selStart_ = 0, selLength_ = 0;
    bool locked_ = false;
};

class Image : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::Image; }
    // The picture file shown ("" for none). Loading a missing file is the caller's test.
    const std::string& Picture() const { return picture_; }
    void setPicture(const std::string& file);
    bool Stretch() const { return stretch_; }
    void setStretch(bool v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

private:
    std::string picture_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};

// A picture box: shows a picture file and is a drawing surface with the printer's drawing calls
// (current position, font, text with or without a line end, text width and height, clear), so a
// viewer draws report pages on it as an engine draws them on the printer. What is drawn is kept
// by the printer model's recording surface (surface()), sized to the box; the front end replays
// its operations when told Prop::Drawing (or when surface().Revision() has moved on). The box's
// Font and ForeColor are the drawing font and colour; AutoRedraw is the surface's persistent
// drawing (kept by Cls).
class PictureBox : public Control {
public:
    PictureBox(Form* form, std::string name, int index = -1);
    ~PictureBox() override;
    Kind kind() const override { return Kind::PictureBox; }
    bool focusable() const override { return true; }
    const std::string& Picture() const { return picture_; }
    void setPicture(const std::string& file);
    bool AutoRedraw() const;
    void setAutoRedraw(bool v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

    // Drawing, in scale units (twips unless a scale was set) from the top left of the box.
    double CurrentX() const;
    double CurrentY() const;
    void setCurrentX(double v);
    void setCurrentY(double v);
    // Prints text at the current position; with a line end the position goes to the left edge
    // of the next line (one line height down), without it to the end of the text.
    void Print(const std::string& text = "", bool lineEnd = true);
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text = "A") const;
    void PaintPicture(const std::string& file, double x, double y, double w, double h);
    void Line(double x1, double y1, double x2, double y2);
    void Box(double x1, double y1, double x2, double y2, bool filled = false);
    // Clears what was drawn (but what AutoRedraw kept) and puts the position at the top left.
    void Cls();
    // The inside of the box in scale units, and a scale of one's own ("100 units high").
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setScaleWidth(double units);
    void setScaleHeight(double units);

    // The recording surface itself (its operations, lines of text, revision).
    print::RecordingSurface& surface() { return *surface_; }
    const print::RecordingSurface& surface() const { return *surface_; }

protected:
    void propertyChanged(Prop p) override;

private:
    void drawn();
    std::string picture_;
    int borderStyle_ = 1;
    std::unique_ptr<print::RecordingSurface> surface_;
};

class Timer : public Control {
public:
    Timer(Form* form, std::string name, int index = -1);
    ~Timer() override;
    Kind kind() const override { return Kind::Timer; }
    int Interval() const { return interval_; }  // milliseconds; 0 stops the timer
    void setInterval(int ms);
    void setEnabled(bool v) override;
    // Whether the timer is running: enabled, an interval above 0, and its form loaded.
    bool running() const;
    // Raised every Interval ms while running (the programs' Timer1_Timer).
    Event Tick;
    void raiseTick();

private:
    int interval_ = 0;
    bool ticking_ = false;
};

class Line : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::Line; }
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2);
    Color BorderColor() const { return borderColor_; }
    void setBorderColor(Color c);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Color borderColor_ = vbWindowText;
    int borderWidth_ = 1, borderStyle_ = 1;
};

class Shape : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::Shape; }
    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    int ShapeKind() const { return shape_; }
    void setShapeKind(int v);
    int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
    void setBackStyle(int v);
    Color FillColor() const { return fillColor_; }
    void setFillColor(Color c);
    int FillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent, ...
    void setFillStyle(int v);
    Color BorderColor() const { return borderColor_; }
    void setBorderColor(Color c);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int v);

private:
    int shape_ = 0, backStyle_ = 0, fillStyle_ = 1, borderWidth_ = 1;
    Color fillColor_ = vbBlack, borderColor_ = vbWindowText;
};

// Lists of drives, folders and files. Their contents come from the runtime's folder lister, so
// that program paths ("c:\vidi32\") are read through the host path mapping.
class DriveListBox : public ListControl {
public:
    DriveListBox(Form* form, std::string name, int index = -1);
    Kind kind() const override { return Kind::DriveListBox; }
    const std::string& Drive() const { return drive_; }
    void setDrive(const std::string& v);  // raises Change when it differs

private:
    std::string drive_ = "c:";
};

class DirListBox : public ListControl {
public:
    using ListControl::ListControl;
    Kind kind() const override { return Kind::DirListBox; }
    const std::string& Path() const { return path_; }
    // Lists the sub-folders of the path; raises Change when it differs.
    void setPath(const std::string& v);

private:
    std::string path_;
};

class FileListBox : public ListControl {
public:
    using ListControl::ListControl;
    Kind kind() const override { return Kind::FileListBox; }
    const std::string& Path() const { return path_; }
    void setPath(const std::string& v);  // lists the files matching Pattern
    const std::string& Pattern() const { return pattern_; }
    void setPattern(const std::string& v);  // "*.*", "*.txt;*.dat"
    std::string FileName() const;           // the current item's name, "" when none

private:
    void reload();
    std::string path_, pattern_ = "*.*";
};

// Thrown by CommonDialog::ShowPrinter when the user cancels and CancelError is set.
class DialogCancelled : public Error {
public:
    DialogCancelled() : Error("Cancel was selected.") {}
};

// The system's common dialogs: the printer choice and the help viewer. Invisible on the form.
class CommonDialog : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::CommonDialog; }
    int Copies() const { return copies_; }
    void setCopies(int v) { copies_ = v; }
    int Flags() const { return flags_; }
    void setFlags(int v) { flags_ = v; }
    bool CancelError() const { return cancelError_; }
    void setCancelError(bool v) { cancelError_ = v; }
    const std::string& DialogTitle() const { return title_; }
    void setDialogTitle(const std::string& v) { title_ = v; }
    // The printer chosen by the last ShowPrinter (its device name).
    const std::string& DeviceName() const { return deviceName_; }
    void setDeviceName(const std::string& v) { deviceName_ = v; }

    // Asks the user for a printer and a number of copies. On OK, DeviceName and Copies hold the
    // choice and true is returned. On cancel: throws DialogCancelled when CancelError is set,
    // otherwise returns false.
    bool ShowPrinter();

    const std::string& HelpFile() const { return helpFile_; }
    void setHelpFile(const std::string& v) { helpFile_ = v; }
    int HelpCommand() const { return helpCommand_; }
    void setHelpCommand(int v) { helpCommand_ = v; }  // cdlHelpContents, cdlHelpIndex, ...
    const std::string& HelpKey() const { return helpKey_; }
    void setHelpKey(const std::string& v) { helpKey_ = v; }
    // Shows HelpFile with HelpCommand.
    void ShowHelp();

private:
    int copies_ = 1, flags_ = 0, helpCommand_ = cdlHelpContents;
    bool cancelError_ = false;
    std::string title_, deviceName_, helpFile_, helpKey_;
};

// A control array: elements of one kind under one name, addressed by index (gaps allowed, as
// Check3(0..7) or a single Label1(24)). Elements can be loaded at run time (Load Text1(9)).
//     forms::ControlArray<forms::TextBox> Text1{this, "Text1", 8};          // 0..7
//     forms::ControlArray<forms::Label> Label1{this, "Label1", {0, 1, 24}};
//     Text1.on(&TextBox::KeyPress, [this](int Index, int& KeyAscii) { ... });
template <class T>
class ControlArray {
public:
    ControlArray(Form* form, std::string name, int count) : form_(form), name_(std::move(name)) {
        for (int i = 0; i < count; ++i) Load(i);
    }
    ControlArray(Form* form, std::string name, std::initializer_list<int> indices)
        : form_(form), name_(std::move(name)) {
        for (int i : indices) Load(i);
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // Throws forms::Error when the element does not exist.
    T& operator[](int index) const {
        auto it = elems_.find(index);
        if (it == elems_.end())
            throw Error("Control array element '" + std::to_string(index) + "' doesn't exist: " +
                        name_);
        return *it->second;
    }
    bool exists(int index) const { return elems_.count(index) != 0; }
    int Count() const { return static_cast<int>(elems_.size()); }
    int LBound() const { return elems_.empty() ? 0 : elems_.begin()->first; }
    int UBound() const { return elems_.empty() ? -1 : elems_.rbegin()->first; }
    const std::string& Name() const { return name_; }

    // Creates element index (with the handlers bound so far); an existing one is returned as is.
    T& Load(int index) {
        auto& slot = elems_[index];
        if (!slot) {
            slot = std::make_unique<T>(form_, name_, index);
            for (auto& b : binders_) b(*slot, index);
        }
        return *slot;
    }
    void Unload(int index) { elems_.erase(index); }

    // Binds one handler to an event of every element; the handler gets the element's index first:
    //     DayR.on(&TextBox::GotFocus, [this](int Index) { DayR_GotFocus(Index); });
    template <class C, class... A, class Fn>
    void on(std::function<void(A...)> C::*event, Fn fn) {
        auto binder = [event, fn](T& elem, int index) {
            elem.*event = [fn, index](A... a) { fn(index, std::forward<A>(a)...); };
        };
        for (auto& [i, e] : elems_) binder(*e, i);
        binders_.push_back(binder);
    }

    // Iterates over the elements in index order.
    template <class Fn>
    void each(Fn fn) {
        for (auto& [i, e] : elems_) fn(*e);
    }

private:
    Form* form_;
    std::string name_;
    std::map<int, std::unique_ptr<T>> elems_;
    std::vector<std::function<void(T&, int)>> binders_;
};

}  // namespace forms
