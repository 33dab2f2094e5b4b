// The picture box: a picture file and a drawing surface for text.
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace forms {

PictureBox::PictureBox(Form* form, std::string name, int index)
    : Control(form, std::move(name), index) {}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const std::string& file) {
    picture_ = file;
    changed(Prop::Picture);
}

void PictureBox::setBorderStyle(int v) {
    borderStyle_ = v;
    changed(Prop::Appearance);
}

// Until the printer model's surface is in, text is measured on a fixed grid.
double PictureBox::TextWidth(const std::string& text) const {
    return static_cast<double>(text.size()) * FontSize() * 10.0;
}

double PictureBox::TextHeight(const std::string&) const { return FontSize() * 20.0 * 1.2; }

void PictureBox::Print(const std::string& text, bool lineEnd) {
    if (lineEnd) {
        curX_ = 0;
        curY_ += TextHeight(text);
    } else {
        curX_ += TextWidth(text);
    }
    changed(Prop::Drawing);
}

void PictureBox::Cls() {
    curX_ = curY_ = 0;
    changed(Prop::Drawing);
}

}  // namespace forms
