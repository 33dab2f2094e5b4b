// The picture box: a picture file, and a drawing surface of the printer model sized to the box,
// drawn with the box's font and colour.
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace forms {

namespace {
print::Font toPrint(const StdFont& f) {
    return print::Font{f.Name, f.Size, f.Bold, f.Italic, f.Underline};
}
// System colours (the top bit set) draw as black text.
std::uint32_t toBgr(Color c) { return (c & 0x80000000u) ? 0u : c; }
}  // namespace

// The surface starts at 0 by 0 and gets its real size from the first Geometry change that reaches
// propertyChanged.
PictureBox::PictureBox(Form* form, std::string name, int index)
    : Control(form, std::move(name), index),
      surface_(std::make_unique<print::RecordingSurface>(0, 0)) {
    // propertyChanged forwards only later changes, so the starting font and colour have to be
    // pushed here.
    surface_->SetFont(toPrint(Font()));
    surface_->SetForeColor(toBgr(ForeColor()));
}

PictureBox::~PictureBox() = default;

// The surface holds its own font, colour and size. A property that affects drawing must be
// forwarded here, or later drawing goes on with the old value.
void PictureBox::propertyChanged(Prop p) {
    if (!surface_) return;  // still being constructed
    if (p == Prop::Font) surface_->SetFont(toPrint(Font()));
    if (p == Prop::Color) surface_->SetForeColor(toBgr(ForeColor()));
    if (p == Prop::Geometry) surface_->Resize(Width(), Height());
}

void PictureBox::drawn() { changed(Prop::Drawing); }

// Only the path is stored: the file is not opened here, and what was drawn on the surface stays as
// it is.
void PictureBox::setPicture(const std::string& file) {
    picture_ = file;
    changed(Prop::Picture);
}

bool PictureBox::AutoRedraw() const { return surface_->AutoRedraw(); }
void PictureBox::setAutoRedraw(bool v) { surface_->SetAutoRedraw(v); }

void PictureBox::setBorderStyle(int v) {
    borderStyle_ = v;
    changed(Prop::Appearance);
}

double PictureBox::CurrentX() const { return surface_->CurrentX(); }
double PictureBox::CurrentY() const { return surface_->CurrentY(); }
// Moving the drawing position goes to the surface alone. It leaves no mark, so drawn() is not
// called.
void PictureBox::setCurrentX(double v) { surface_->SetCurrentX(v); }
void PictureBox::setCurrentY(double v) { surface_->SetCurrentY(v); }

// Like PaintPicture, Line, Box and Cls, this changes the surface first and reports Prop::Drawing
// afterwards, so whoever reacts to the change finds the new content already there.
void PictureBox::Print(const std::string& text, bool lineEnd) {
    if (lineEnd)
        surface_->Print(text);
    else
        surface_->PrintOnLine(text);
    drawn();
}

double PictureBox::TextWidth(const std::string& text) const { return surface_->TextWidth(text); }
double PictureBox::TextHeight(const std::string& text) const { return surface_->TextHeight(text); }

void PictureBox::PaintPicture(const std::string& file, double x, double y, double w, double h) {
    surface_->PaintPicture(file, x, y, w, h);
    drawn();
}

void PictureBox::Line(double x1, double y1, double x2, double y2) {
    surface_->Line(x1, y1, x2, y2);
    drawn();
}

void PictureBox::Box(double x1, double y1, double x2, double y2, bool filled) {
    surface_->Box(x1, y1, x2, y2, filled);
    drawn();
}

void PictureBox::Cls() {
    surface_->Cls();
    drawn();
}

double PictureBox::ScaleWidth() const { return surface_->ScaleWidth(); }
double PictureBox::ScaleHeight() const { return surface_->ScaleHeight(); }
// Scale changes, too, go to the surface without a changed() call.
void PictureBox::setScaleWidth(double units) { surface_->SetScaleWidth(units); }
void PictureBox::setScaleHeight(double units) { surface_->SetScaleHeight(units); }

}  // namespace forms
