// The controls' properties and the events their setters raise, as the legacy toolkit raised them.
#include "platform/forms/Controls.h"

#include <algorithm>
#include <cctype>

#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"

namespace forms {

namespace {

// Orders bytes by their lower-case form, so "abc" and "ABC" count as equal: neither is less than
// the other. The cast to unsigned char is needed because std::tolower is undefined for negative
// char values.
bool lessCaseBlind(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Finds the access key in a caption: the character after the first single '&', in upper case, or 0
// if there is none. "&Save" gives 'S'. A '&' at the very end has nothing after it and is ignored.
char mnemonicOf(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            // A doubled "&&" is a literal ampersand. Skipping its second half keeps that from
            // being read as a marker, so "A && &B" gives 'B'.
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

// If hi is below lo the result is lo.
int clampInt(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

// ---- Control ----

Control::Control(Form* form, std::string name, int index)
    : form_(form), name_(std::move(name)), index_(index) {
    // Tab indexes follow the order of declaration, as the designer gives them.
    tabIndex_ = form_->nextTabIndex_++;
    // The form receives the pointer while only the Control part exists; the constructor of the
    // derived class has not run yet.
    form_->addControl(this);
}

// The form is used here, so it must still be alive when its controls are destroyed.
Control::~Control() { form_->removeControl(this); }

// A negative index marks a control that is not part of a control array. Element 2 of an array
// named "Text1" reads "Text1(2)".
std::string Control::fullName() const {
    if (index_ < 0) return name_;
    return name_ + "(" + std::to_string(index_) + ")";
}

// Setters report here after storing the new value. The control's own hook runs before the view is
// told, and a control without a view simply skips the second step.
void Control::changed(Prop p) {
    propertyChanged(p);
    if (view_) view_->changed(*this, p);
}

void Control::setContainer(Control* c) {
    container_ = c;
    changed(Prop::Container);
}

void Control::setLeft(int v) { Move(v, top_); }
void Control::setTop(int v) { Move(left_, v); }
void Control::setWidth(int v) { Move(left_, top_, v); }
void Control::setHeight(int v) { Move(left_, top_, width_, v); }

// A negative width or height means "keep the present one", which is how setLeft and setTop move a
// control without resizing it. The view gets one Geometry notice for the whole move, even if
// nothing differs.
void Control::Move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    changed(Prop::Geometry);
}

void Control::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    changed(Prop::Visible);
    // The flag is already cleared at this point, so the control no longer counts as visible while
    // the form looks for the next one to take the focus. setEnabled uses the same order.
    if (!v && hasFocus()) form_->moveFocus(form_->nextInTabOrder(this));
}

void Control::setEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    changed(Prop::Enabled);
    if (!v && hasFocus()) form_->moveFocus(form_->nextInTabOrder(this));
}

// A control shows only if it and each container around it are visible. The walk ends at a null
// container, so the chain of containers must never form a loop.
bool Control::effectivelyVisible() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

bool Control::effectivelyEnabled() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

void Control::setTabIndex(int v) {
    // The toolkit keeps tab indexes 0..n-1: the others move up or down to make room.
    std::vector<Control*> order = form_->Controls();
    // The stable sort keeps controls with equal indexes in the order in which the form lists them.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->tabIndex_ < b->tabIndex_; });
    order.erase(std::find(order.begin(), order.end(), this));
    // The control was taken out first, so the clamp runs over the n-1 others and a value that is
    // too large puts it last. With A, B, C, D at 0 to 3, moving D to 1 gives A 0, D 1, B 2, C 3.
    order.insert(order.begin() + clampInt(v, 0, static_cast<int>(order.size())), this);
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->tabIndex_ = static_cast<int>(i);
    changed(Prop::TabOrder);
}

void Control::setTabStop(bool v) {
    tabStop_ = v;
    changed(Prop::TabOrder);
}

void Control::setFont(const StdFont& f) {
    font_ = f;
    changed(Prop::Font);
}
void Control::setFontName(const std::string& v) {
    font_.Name = v;
    changed(Prop::Font);
}
void Control::setFontSize(double v) {
    font_.Size = v;
    changed(Prop::Font);
}
void Control::setFontBold(bool v) {
    font_.Bold = v;
    changed(Prop::Font);
}
void Control::setFontItalic(bool v) {
    font_.Italic = v;
    changed(Prop::Font);
}
void Control::setFontUnderline(bool v) {
    font_.Underline = v;
    changed(Prop::Font);
}

void Control::setForeColor(Color c) {
    foreColor_ = c;
    changed(Prop::Color);
}
void Control::setBackColor(Color c) {
    backColor_ = c;
    changed(Prop::Color);
}

void Control::setToolTipText(const std::string& v) {
    toolTip_ = v;
    changed(Prop::ToolTip);
}

void Control::setMousePointer(int v) {
    mousePointer_ = v;
    changed(Prop::MousePointer);
}

// Requests that cannot be met are dropped silently: the control must be focusable, it and its
// containers visible and enabled, and the form loaded.
void Control::SetFocus() {
    if (!focusable() || !effectivelyVisible() || !effectivelyEnabled()) return;
    if (!form_->Loaded()) return;
    if (!form_->Visible()) {
        // A loaded form that is not yet shown cannot move the focus, so the wish is only noted on
        // the form. A later call replaces an earlier one.
        form_->pendingFocus_ = this;
        return;
    }
    form_->moveFocus(this);
}

bool Control::hasFocus() const { return form_->ActiveControl() == this; }

// ---- Label ----

void Label::setCaption(const std::string& v) {
    // Assigning the same caption raises no Change event, which also stops a handler that writes
    // the same text back from calling itself forever.
    if (caption_ == v) return;
    caption_ = v;
    changed(Prop::Text);
    raiseChange();
}
void Label::setAlignment(int v) {
    alignment_ = v;
    changed(Prop::Appearance);
}
void Label::setBorderStyle(int v) {
    borderStyle_ = v;
    changed(Prop::Appearance);
}
void Label::setAutoSize(bool v) {
    autoSize_ = v;
    changed(Prop::Appearance);
}
void Label::setWordWrap(bool v) {
    wordWrap_ = v;
    changed(Prop::Appearance);
}
void Label::setBackStyle(int v) {
    backStyle_ = v;
    changed(Prop::Appearance);
}

// ---- TextBox ----

TextBox::TextBox(Form* form, std::string name, int index) : Control(form, std::move(name), index) {
    setBackColor(vbWindowBackground);
    setForeColor(vbWindowText);
}

// Puts the caret at the start and drops the selection, since the old positions may lie beyond the
// new text. Both are settled before the view and the Change handler run. Assigning equal text
// leaves the caret where it was.
void TextBox::setText(const std::string& v) {
    if (text_ == v) return;
    text_ = v;
    selStart_ = 0;
    selLength_ = 0;
    changed(Prop::Text);
    changed(Prop::Selection);
    raiseChange();
}

void TextBox::setMaxLength(int v) {
    // 0 means no limit. The limit is applied in typeChar only; text set by the program through
    // setText or setSelText is not cut.
    maxLength_ = std::max(0, v);
    changed(Prop::Appearance);
}
void TextBox::setPasswordChar(char c) {
    passwordChar_ = c;
    changed(Prop::Appearance);
}
void TextBox::setLocked(bool v) {
    locked_ = v;
    changed(Prop::Appearance);
}
void TextBox::setMultiLine(bool v) {
    multiLine_ = v;
    changed(Prop::Appearance);
}
void TextBox::setAlignment(int v) {
    alignment_ = v;
    changed(Prop::Appearance);
}
void TextBox::setBorderStyle(int v) {
    borderStyle_ = v;
    changed(Prop::Appearance);
}

// Moving the start clears the selection, so a program that wants a range must set SelStart before
// SelLength.
void TextBox::setSelStart(int v) {
    selStart_ = clampInt(v, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
    changed(Prop::Selection);
}

void TextBox::setSelLength(int v) {
    // The selection may not run past the end of the text: with 10 characters and a start of 7, a
    // length of 5 becomes 3. SelText and replaceSelection rely on this range.
    selLength_ = clampInt(v, 0, static_cast<int>(text_.size()) - selStart_);
    changed(Prop::Selection);
}

std::string TextBox::SelText() const { return text_.substr(selStart_, selLength_); }

void TextBox::setSelText(const std::string& v) { replaceSelection(v); }

// The one path for typed and programmed edits. In "abcdef" with start 1 and length 2, inserting
// "X" gives "aXdef" with the caret at 2. Replacing a selection with the same text still moves the
// caret but raises no Change.
void TextBox::replaceSelection(const std::string& s) {
    std::string next = text_.substr(0, selStart_) + s + text_.substr(selStart_ + selLength_);
    selStart_ += static_cast<int>(s.size());
    selLength_ = 0;
    // Compared before the move below, which gives away the contents of next.
    bool differs = next != text_;
    text_ = std::move(next);
    if (differs) changed(Prop::Text);
    changed(Prop::Selection);
    if (differs) raiseChange();
}

// Returns whether the text really changed: locked boxes, a full box and typing a character over an
// identical selected one all give false.
bool TextBox::typeChar(int ch) {
    if (locked_) return false;
    std::string s(1, static_cast<char>(ch));
    if (ch == 13) s = "\r\n";
    // The selected characters are about to go, so they do not count against the limit. Enter
    // counts as two: in a full box with a limit of 10 and one character selected, 10 - 1 + 2 = 11
    // is refused.
    int after = static_cast<int>(text_.size()) - selLength_ + static_cast<int>(s.size());
    if (maxLength_ > 0 && after > maxLength_) return false;
    std::string before = text_;
    replaceSelection(s);
    return text_ != before;
}

bool TextBox::typeBackspace() {
    if (locked_) return false;
    if (selLength_ == 0) {
        if (selStart_ == 0) return false;
        // With nothing selected, the character before the caret is made the selection, so the
        // removal takes the same route and raises the same events as deleting a range.
        --selStart_;
        selLength_ = 1;
    }
    replaceSelection("");
    return true;
}

bool TextBox::typeDelete() {
    if (locked_) return false;
    if (selLength_ == 0) {
        if (selStart_ >= static_cast<int>(text_.size())) return false;
        // Here the character after the caret becomes the selection; the caret itself stays where
        // it is.
        selLength_ = 1;
    }
    replaceSelection("");
    return true;
}

void TextBox::moveCaret(int key, int shift) {
    int len = static_cast<int>(text_.size());
    // The anchor is the end of the selection that stays when Shift extends it.
    int caret = selStart_ + selLength_;
    int anchor = selStart_;
    int to = caret;
    // Without Shift, an arrow key collapses a selection to its near edge instead of moving one
    // further: with start 2 and length 3, Left goes to 2 and Right to 5. With no selection both
    // move by one.
    if (key == vbKeyLeft) to = (shift & vbShiftMask) || selLength_ == 0 ? caret - 1 : selStart_;
    if (key == vbKeyRight) to = caret + ((shift & vbShiftMask) || selLength_ == 0 ? 1 : 0);
    // Home and End go to the ends of the whole text, in a multi-line box too.
    if (key == vbKeyHome) to = 0;
    if (key == vbKeyEnd) to = len;
    to = clampInt(to, 0, len);
    if (shift & vbShiftMask) {
        selStart_ = std::min(anchor, to);
        selLength_ = std::abs(to - anchor);
    } else {
        selStart_ = to;
        selLength_ = 0;
    }
    changed(Prop::Selection);
}

// ---- CommandButton, CheckBox, OptionButton, Frame ----

void CommandButton::setCaption(const std::string& v) {
    caption_ = v;
    changed(Prop::Text);
}
// A form has at most one default button, so setting this one clears the flag on the others and
// redraws them. Setting it to false may leave the form with none. setCancel keeps the same rule
// for a flag of its own.
void CommandButton::setDefault(bool v) {
    if (v)
        for (Control* c : Parent().Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->default_) {
                b->default_ = false;
                b->changed(Prop::Appearance);
            }
    default_ = v;
    changed(Prop::Appearance);
}
void CommandButton::setCancel(bool v) {
    if (v)
        for (Control* c : Parent().Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->cancel_) {
                b->cancel_ = false;
                b->changed(Prop::Appearance);
            }
    cancel_ = v;
    changed(Prop::Appearance);
}
void CommandButton::setPicture(const std::string& file) {
    picture_ = file;
    changed(Prop::Picture);
}
void CommandButton::setStyle(int v) {
    style_ = v;
    changed(Prop::Appearance);
}
char CommandButton::mnemonic() const { return mnemonicOf(caption_); }

void CheckBox::setCaption(const std::string& v) {
    caption_ = v;
    changed(Prop::Text);
}
void CheckBox::setValue(int v) {
    // Click is raised for changes made by the program as well as by the user, but not when the
    // value stays the same.
    if (value_ == v) return;
    value_ = v;
    changed(Prop::Value);
    raiseClick();
}
void CheckBox::setAlignment(int v) {
    alignment_ = v;
    changed(Prop::Appearance);
}
char CheckBox::mnemonic() const { return mnemonicOf(caption_); }

void OptionButton::setCaption(const std::string& v) {
    caption_ = v;
    changed(Prop::Text);
}
// Clearing a button raises no Click and selects no other, so a group may end up with none set.
// Setting one clears its neighbours first, then raises Click for the new button alone.
void OptionButton::setValue(bool v) {
    if (!v) {
        if (value_) {
            value_ = false;
            changed(Prop::Value);
        }
        return;
    }
    if (value_) return;
    // Option buttons of one container are one group: only one of them is set.
    for (Control* c : Parent().Controls())
        if (auto* o = dynamic_cast<OptionButton*>(c);
            o && o != this && o->value_ && o->Container() == Container()) {
            o->value_ = false;
            o->changed(Prop::Value);
        }
    value_ = true;
    changed(Prop::Value);
    raiseClick();
}
char OptionButton::mnemonic() const { return mnemonicOf(caption_); }

void Frame::setCaption(const std::string& v) {
    caption_ = v;
    changed(Prop::Text);
}
void Frame::setBorderStyle(int v) {
    borderStyle_ = v;
    changed(Prop::Appearance);
}

// ---- ListControl ----

void ListControl::checkIndex(int index) const {
    if (index < 0 || index >= ListCount())
        throw Error("Invalid property array index " + std::to_string(index) + " of " + fullName());
}

// An explicit index wins over sorting, and an index equal to the count appends. Without one, a
// sorted list places the item after those that compare equal, so duplicates keep their order of
// arrival; an unsorted list appends.
void ListControl::AddItem(const std::string& item, int index) {
    int pos;
    if (index >= 0) {
        if (index > ListCount())
            throw Error("Invalid procedure call or argument: AddItem at " + std::to_string(index) +
                        " of " + fullName());
        pos = index;
    } else if (sorted_) {
        auto it = std::upper_bound(items_.begin(), items_.end(), item,
                                   [](const std::string& s, const Item& i) {
                                       return lessCaseBlind(s, i.text);
                                   });
        pos = static_cast<int>(it - items_.begin());
    } else {
        pos = ListCount();
    }
    items_.insert(items_.begin() + pos, Item{item, 0, false});
    newIndex_ = pos;
    // Keeps the same item current after the shift: with item 2 current, an insert at 1 makes it 3.
    // With no current item, -1 is below any position and stays.
    if (listIndex_ >= pos) ++listIndex_;
    changed(Prop::Items);
}

void ListControl::RemoveItem(int index) {
    checkIndex(index);
    items_.erase(items_.begin() + index);
    changed(Prop::Items);
    if (index == listIndex_)
        setCurrent(-1);
    else if (index < listIndex_)
        --listIndex_;
}

// Resets the current item without raising Click.
void ListControl::Clear() {
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    topIndex_ = 0;
    changed(Prop::Items);
    changed(Prop::ListIndex);
}

const std::string& ListControl::List(int index) const {
    // An index out of range yields an empty text instead of an error, unlike ItemData. The static
    // string keeps the returned reference valid, and FileName depends on this when nothing is
    // selected.
    static const std::string none;
    if (index < 0 || index >= ListCount()) return none;
    return items_[index].text;
}

void ListControl::setList(int index, const std::string& item) {
    checkIndex(index);
    items_[index].text = item;
    changed(Prop::Items);
}

long ListControl::ItemData(int index) const {
    checkIndex(index);
    return items_[index].data;
}

void ListControl::setItemData(int index, long v) {
    checkIndex(index);
    items_[index].data = v;
}

// -1 means no current item and is accepted. A real change raises Click, also when it comes from
// the program; setting the present index does nothing.
void ListControl::setListIndex(int v) {
    if (v < -1 || v >= ListCount())
        throw Error("Invalid property value: ListIndex " + std::to_string(v) + " of " + fullName());
    if (v == listIndex_) return;
    setCurrent(v);
    raiseClick();
}

// Changes the current item without Click, leaving the event to the caller. The versions in ListBox
// and ComboBox do their own bookkeeping and then end here.
void ListControl::setCurrent(int v) {
    listIndex_ = v;
    changed(Prop::ListIndex);
}

void ListControl::setSorted(bool v) {
    sorted_ = v;
    if (!v) return;
    const Item* cur = listIndex_ >= 0 ? &items_[listIndex_] : nullptr;
    // The sort moves items between positions, so the current one is copied beforehand and found
    // again by text and data. From here on the pointer only tells whether there was one. If two
    // items match in both, the first becomes current.
    Item keep = cur ? *cur : Item{};
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return lessCaseBlind(a.text, b.text); });
    if (cur) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].text == keep.text && items_[i].data == keep.data) {
                listIndex_ = static_cast<int>(i);
                break;
            }
    }
    changed(Prop::Items);
}

void ListControl::setTopIndex(int v) {
    // The inner maximum makes an empty list give 0 rather than -1.
    topIndex_ = clampInt(v, 0, std::max(0, ListCount() - 1));
    changed(Prop::ListIndex);
}

void ListControl::userSelect(int index) {
    checkIndex(index);
    if (index != listIndex_) setCurrent(index);
    // Picking the row that is already current still raises Click, which setListIndex does not do.
    raiseClick();
}

// ---- ListBox ----

void ListBox::setMultiSelect(int v) {
    multiSelect_ = v;
    changed(Prop::Appearance);
}

void ListBox::setStyle(int v) {
    style_ = v;
    changed(Prop::Items);
}

bool ListBox::Selected(int index) const {
    if (index < 0 || index >= ListCount())
        throw Error("Invalid property array index " + std::to_string(index) + " of " + fullName());
    // Style 1 keeps a tick for each item, separate from the selection flag that the other styles
    // use.
    return style_ == 1 ? items_[index].checked : items_[index].selected;
}

// Three cases follow. Style 1 sets the tick and raises ItemCheck. A single-select list turns the
// request into a change of ListIndex, where clearing an item that is not current does nothing. A
// multi-select list flips only this item's flag and raises Click.
void ListBox::setSelected(int index, bool v) {
    if (index < 0 || index >= ListCount())
        throw Error("Invalid property array index " + std::to_string(index) + " of " + fullName());
    if (style_ == 1) {
        if (items_[index].checked == v) return;
        items_[index].checked = v;
        changed(Prop::ListIndex);
        if (ItemCheck) ItemCheck(index);
        return;
    }
    if (multiSelect_ == vbMultiSelectNone) {
        if (v)
            setListIndex(index);
        else if (index == listIndex_)
            setListIndex(-1);
        return;
    }
    if (items_[index].selected == v) return;
    items_[index].selected = v;
    changed(Prop::ListIndex);
    raiseClick();
}

int ListBox::SelCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

std::string ListBox::Text() const { return listIndex_ >= 0 ? items_[listIndex_].text : ""; }

// Selects the first item with exactly this text, case included. If none matches, the selection
// stays as it was.
void ListBox::setText(const std::string& v) {
    for (int i = 0; i < ListCount(); ++i)
        if (items_[i].text == v) {
            setListIndex(i);
            return;
        }
}

void ListBox::Clear() { ListControl::Clear(); }

void ListBox::setCurrent(int v) {
    // In a single-select list the flags mirror the current item, and -1 clears them all. In
    // multi-select modes the current item and the selected items are independent, so the flags are
    // left alone.
    if (multiSelect_ == vbMultiSelectNone)
        for (int i = 0; i < ListCount(); ++i) items_[i].selected = i == v;
    ListControl::setCurrent(v);
}

void ListBox::userSelect(int index) {
    if (style_ == 1) {
        ListControl::userSelect(index);
        // Click has already run, and its handler may have removed items, so the index is tested
        // again before the tick is toggled.
        if (index < ListCount()) setSelected(index, !items_[index].checked);
        return;
    }
    if (multiSelect_ == vbMultiSelectNone) {
        ListControl::userSelect(index);
        return;
    }
    if (index < 0 || index >= ListCount())
        throw Error("Invalid property array index " + std::to_string(index) + " of " + fullName());
    items_[index].selected = !items_[index].selected;
    // The base version is enough here: only the current row moves, and the flag was toggled just
    // above.
    ListControl::setCurrent(index);
    raiseClick();
}

// ---- ComboBox ----

void ComboBox::setStyle(int v) {
    style_ = v;
    changed(Prop::Appearance);
}

void ComboBox::setText(const std::string& v) {
    int match = -1;
    for (int i = 0; i < ListCount() && match < 0; ++i)
        if (items_[i].text == v) match = i;
    // A drop-down list has no free text: a matching item is selected, with Click, and other text
    // is ignored.
    if (style_ == vbComboDropDownList) {
        if (match >= 0) setListIndex(match);
        return;
    }
    if (text_ == v) return;
    text_ = v;
    selStart_ = 0;
    selLength_ = 0;
    // Calls the base version by name, because ComboBox::setCurrent would replace the text and its
    // selection. Text that matches no item leaves the combo box with index -1.
    if (listIndex_ != match) ListControl::setCurrent(match);
    changed(Prop::Text);
    raiseChange();
}

void ComboBox::setSelStart(int v) {
    selStart_ = clampInt(v, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
    changed(Prop::Selection);
}

void ComboBox::setSelLength(int v) {
    selLength_ = clampInt(v, 0, static_cast<int>(text_.size()) - selStart_);
    changed(Prop::Selection);
}

void ComboBox::setLocked(bool v) {
    locked_ = v;
    changed(Prop::Appearance);
}

void ComboBox::Clear() {
    ListControl::Clear();
    // The edit part is emptied without a Change event.
    if (!text_.empty()) {
        text_.clear();
        selStart_ = selLength_ = 0;
        changed(Prop::Text);
    }
}

void ComboBox::setCurrent(int v) {
    // Picking an item puts its text in the edit part; no item empties it.
    std::string t = v >= 0 ? items_[v].text : std::string();
    if (t != text_) {
        text_ = t;
        selStart_ = 0;
        // The picked text is selected in full, so the next typed character replaces it.
        selLength_ = static_cast<int>(text_.size());
        changed(Prop::Text);
    }
    ListControl::setCurrent(v);
}

bool ComboBox::typeChar(int ch) {
    if (locked_) return false;
    if (style_ == vbComboDropDownList) {
        // A key jumps to the next item beginning with it.
        int n = ListCount();
        int lc = std::tolower(ch);
        for (int k = 1; k <= n; ++k) {
            // The search starts after the current item and wraps. With 3 items, index 2 and k = 1
            // give (2 + 1 + 3) % 3 = 0; adding n keeps an index of -1 from going negative. The
            // last round comes back to the current item, where setListIndex does nothing.
            int i = (listIndex_ + k + n) % n;
            if (!items_[i].text.empty() &&
                std::tolower(static_cast<unsigned char>(items_[i].text[0])) == lc) {
                setListIndex(i);
                break;
            }
        }
        // False even after a jump, as no character went into the edit part.
        return false;
    }
    std::string next = text_.substr(0, selStart_) + static_cast<char>(ch) +
                       text_.substr(selStart_ + selLength_);
    int caret = selStart_ + 1;
    text_ = next;
    selStart_ = caret;
    selLength_ = 0;
    // The list follows the typed text: the first exact match becomes current, or none does. This
    // happens before Change, so the handler sees a ListIndex that fits the text.
    int match = -1;
    for (int i = 0; i < ListCount() && match < 0; ++i)
        if (items_[i].text == text_) match = i;
    if (match != listIndex_) ListControl::setCurrent(match);
    changed(Prop::Text);
    changed(Prop::Selection);
    raiseChange();
    return true;
}

bool ComboBox::typeBackspace() {
    if (locked_ || style_ == vbComboDropDownList) return false;
    if (selLength_ == 0) {
        if (selStart_ == 0) return false;
        --selStart_;
        selLength_ = 1;
    }
    text_.erase(selStart_, selLength_);
    selLength_ = 0;
    // The shorter text may now equal another item or none, so the index is worked out again as in
    // typeChar.
    int match = -1;
    for (int i = 0; i < ListCount() && match < 0; ++i)
        if (items_[i].text == text_) match = i;
    if (match != listIndex_) ListControl::setCurrent(match);
    changed(Prop::Text);
    changed(Prop::Selection);
    raiseChange();
    return true;
}

// ---- Image, Timer, Line, Shape ----

void Image::setPicture(const std::string& file) {
    picture_ = file;
    changed(Prop::Picture);
}
void Image::setStretch(bool v) {
    stretch_ = v;
    changed(Prop::Picture);
}
void Image::setBorderStyle(int v) {
    borderStyle_ = v;
    changed(Prop::Appearance);
}

Timer::Timer(Form* form, std::string name, int index) : Control(form, std::move(name), index) {
    setVisible(false);
}

Timer::~Timer() {
    // An interval of 0 makes running() false, so the runtime sees a stopped timer. The base
    // destructor has not run yet, which is why the form can still be reached.
    interval_ = 0;
    Parent().runtime().timerChanged(*this);
}

void Timer::setInterval(int ms) {
    interval_ = std::max(0, ms);
    changed(Prop::Timer);
    Parent().runtime().timerChanged(*this);
}

// The runtime is told even if the flag did not change, since Control::setEnabled returns early in
// that case.
void Timer::setEnabled(bool v) {
    Control::setEnabled(v);
    changed(Prop::Timer);
    Parent().runtime().timerChanged(*this);
}

// All three must hold, so a timer with an interval set still stays idle until its form is loaded.
bool Timer::running() const { return Enabled() && interval_ > 0 && Parent().Loaded(); }

void Timer::raiseTick() {
    // A tick does not run again while its handler is still running (a DoEvents inside it).
    if (ticking_ || !Tick) return;
    // Clears the flag on each way out of the function, also when the handler throws; otherwise the
    // timer would never tick again.
    struct Guard {
        bool& b;
        ~Guard() { b = false; }
    } guard{ticking_};
    ticking_ = true;
    Tick();
}

void Line::setPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    changed(Prop::Geometry);
}
void Line::setBorderColor(Color c) {
    borderColor_ = c;
    changed(Prop::Color);
}
void Line::setBorderWidth(int v) {
    borderWidth_ = v;
    changed(Prop::Appearance);
}
void Line::setBorderStyle(int v) {
    borderStyle_ = v;
    changed(Prop::Appearance);
}

void Shape::setShapeKind(int v) {
    shape_ = v;
    changed(Prop::Appearance);
}
void Shape::setBackStyle(int v) {
    backStyle_ = v;
    changed(Prop::Appearance);
}
void Shape::setFillColor(Color c) {
    fillColor_ = c;
    changed(Prop::Color);
}
void Shape::setFillStyle(int v) {
    fillStyle_ = v;
    changed(Prop::Appearance);
}
void Shape::setBorderColor(Color c) {
    borderColor_ = c;
    changed(Prop::Color);
}
void Shape::setBorderWidth(int v) {
    borderWidth_ = v;
    changed(Prop::Appearance);
}

// ---- Drive, folder and file lists ----

DriveListBox::DriveListBox(Form* form, std::string name, int index)
    : ListControl(form, std::move(name), index) {
    AddItem(drive_);
    setCurrent(0);
}

void DriveListBox::setDrive(const std::string& v) {
    // Only the first two characters count, in lower case: "C:\Data" becomes "c:". A path on the
    // drive already chosen therefore changes nothing and raises no Change.
    std::string d = v.size() >= 2 ? v.substr(0, 2) : v;
    std::transform(d.begin(), d.end(), d.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (d == drive_) return;
    drive_ = d;
    int at = -1;
    for (int i = 0; i < ListCount(); ++i)
        if (List(i) == d) at = i;
    if (at < 0) {
        AddItem(d);
        // In a sorted list the new entry need not be last, so its position is taken from NewIndex.
        at = NewIndex();
    }
    setCurrent(at);
    raiseChange();
}

namespace {
// Uses a backslash if the folder already contains one, else a slash, and adds none after a
// trailing separator: "C:\a" with "b" gives "C:\a\b", and "/" with "b" gives "/b".
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    char sep = dir.find('\\') != std::string::npos ? '\\' : '/';
    char last = dir.back();
    if (last == '\\' || last == '/') return dir + name;
    return dir + sep + name;
}
}  // namespace

void DirListBox::setPath(const std::string& v) {
    if (v == path_) return;
    path_ = v;
    items_.clear();
    listIndex_ = -1;
    auto& lister = Parent().runtime().folderLister;
    // Without a lister the list stays empty. The names it returns are joined to the path, so each
    // item holds a path and not just a folder name.
    if (lister)
        for (const std::string& d : lister(path_, true, "*"))
            items_.push_back(Item{joinPath(path_, d), 0, false});
    changed(Prop::Items);
    changed(Prop::Text);
    raiseChange();
}

// Reads the folder again even if the path is the same, unlike DirListBox::setPath, and raises no
// Change.
void FileListBox::setPath(const std::string& v) {
    path_ = v;
    reload();
}

void FileListBox::setPattern(const std::string& v) {
    pattern_ = v;
    reload();
}

std::string FileListBox::FileName() const { return List(ListIndex()); }

void FileListBox::reload() {
    items_.clear();
    listIndex_ = -1;
    auto& lister = Parent().runtime().folderLister;
    if (lister)
        for (const std::string& f : lister(path_, false, pattern_))
            items_.push_back(Item{f, 0, false});
    changed(Prop::Items);
    changed(Prop::ListIndex);
}

// ---- CommonDialog ----

bool CommonDialog::ShowPrinter() {
    PrinterChoice choice;
    choice.title = title_;
    choice.copies = copies_;
    choice.flags = flags_;
    // The runtime fills in the choice. If the user cancels, the stored copies and device name stay
    // untouched, and cancelError_ decides whether the caller gets an exception or false.
    if (!Parent().runtime().choosePrinter(choice)) {
        if (cancelError_) throw DialogCancelled();
        return false;
    }
    copies_ = choice.copies;
    deviceName_ = choice.deviceName;
    return true;
}

void CommonDialog::ShowHelp() {
    Parent().runtime().showHelp(HelpRequest{helpFile_, helpCommand_, helpKey_});
}

}  // namespace forms
