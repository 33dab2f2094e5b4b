// Line arithmetic of the drawing surface and the fixed test metrics.
#include "platform/print/Surface.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace print {

namespace {

// The family name trimmed and in lower case.
std::string Lower(std::string_view s) {
    // A blank name leaves b == e and gives an empty string, which Width then measures as a
    // proportional family.
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    std::string r(s.substr(b, e - b));
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Expects a name already passed through Lower; the comparisons are case-sensitive.
bool FixedPitch(const std::string& lname) {
    return lname == "courier new" || lname == "courier" || lname == "lucida console" ||
           lname.find("mono") != std::string::npos;
}

bool Symbol(const std::string& lname) {
    return lname == "wingdings" || lname == "symbol" || lname == "webdings";
}

// Width of a character of a proportional family, in thousandths of an em.
int ProportionalWidth(unsigned char c) {
    switch (c) {
        case ' ':
        case '.':
        case ',':
        case ':':
        case ';':
        case '\'':
        case '!':
        case '|':
            return 278;
        case 'i':
        case 'j':
        case 'l':
            return 222;
        case 'f':
        case 't':
        case 'r':
        case 'I':
            return 333;
        case 'm':
        case 'w':
        case 'M':
        case 'W':
            return 833;
        default:
            break;
    }
    // The narrow and wide letters have returned above, so these ranges only see the remaining
    // ones.
    if (c >= 'A' && c <= 'Z') return 667;
    if (c >= 'a' && c <= 'z') return 500;
    return 556;
}

// Splits a text at its line ends (CR LF, LF or CR).
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The parts are views into the caller's text and must not outlive it.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            parts.push_back(text.substr(start, i - start));
            // Skips the LF of a CR LF pair, which would otherwise count as a second line end.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Pushed even when empty, so there is at least one part: "" gives one empty part, "A\n" gives
    // "A" and "". Print() relies on this to move down a line.
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

double FixedMetrics::Width(const Font& font, std::string_view line) const {
    const std::string lname = Lower(font.name);
    double thousandths = 0;
    if (FixedPitch(lname)) {
        thousandths = 600.0 * static_cast<double>(line.size());
    } else if (Symbol(lname)) {
        thousandths = 900.0 * static_cast<double>(line.size());
    } else {
        for (unsigned char c : line) thousandths += ProportionalWidth(c);
        if (font.bold) thousandths *= 1.1;
    }
    // Thousandths of an em to twips: "Total 5" in Arial 10 adds up to 3056, so 3056 * 10 * 20 /
    // 1000 = 611.2 twips.
    return thousandths * font.size * 20.0 / 1000.0;
}

double FixedMetrics::LineHeight(const Font& font) const {
    return font.size * 23.0;
}

double Surface::ScaleWidth() const {
    return WidthTwips() / sx_;
}
double Surface::ScaleHeight() const {
    return HeightTwips() / sy_;
}

void Surface::SetScaleWidth(double units) {
    // Zero would divide by zero and leaves the scale as it was. With a width of 11186, 100 units
    // make 111.86 twips each. The position is held in twips, so it stays in place while CurrentX
    // reads differently.
    if (units != 0) sx_ = WidthTwips() / units;
}

void Surface::SetScaleHeight(double units) {
    if (units != 0) sy_ = HeightTwips() / units;
}

void Surface::ResetScale() {
    sx_ = sy_ = 1;
}

void Surface::Print(std::string_view text) {
    PrintText(text, true);
}
void Surface::PrintOnLine(std::string_view text) {
    PrintText(text, false);
}

void Surface::PrintText(std::string_view text, bool lineEnd) {
    const auto parts = SplitLines(text);
    const double lh = metrics_->LineHeight(font_);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        // An empty part moves the position without calling BeforeDraw or DrawText.
        if (!parts[i].empty()) {
            // Must come before x_ and y_ are read, since an override may move the position.
            BeforeDraw();
            DrawText(x_, y_, parts[i]);
        }
        // Inner line ends count even for PrintOnLine. "A\nB" in Arial 10 from (500, 0) draws A
        // there and B at (0, 230), leaving x at 133.4.
        if (!last || lineEnd) {
            x_ = 0;
            y_ += lh;
        } else {
            x_ += metrics_->Width(font_, parts[i]);
        }
    }
}

double Surface::TextWidth(std::string_view text) const {
    double w = 0;
    for (auto part : SplitLines(text)) w = std::max(w, metrics_->Width(font_, part));
    return w / sx_;
}

double Surface::TextHeight(std::string_view text) const {
    // Agrees with the distance Print moves down: at 10 points "A\n" is two lines, 460 twips, and
    // an empty text is one, 230.
    return static_cast<double>(SplitLines(text).size()) * metrics_->LineHeight(font_) / sy_;
}

void Surface::PaintPicture(const std::string& file, double x, double y, double w, double h) {
    BeforeDraw();
    // Unlike Line and Box, a picture leaves the current position where it was.
    DrawPicture(file, x * sx_, y * sy_, w * sx_, h * sy_);
}

void Surface::Line(double x1, double y1, double x2, double y2) {
    BeforeDraw();
    DrawLine(x1 * sx_, y1 * sy_, x2 * sx_, y2 * sy_);
    x_ = x2 * sx_;
    y_ = y2 * sy_;
}

void Surface::Box(double x1, double y1, double x2, double y2, bool filled) {
    BeforeDraw();
    DrawBox(x1 * sx_, y1 * sy_, x2 * sx_, y2 * sy_, filled);
    // Text printed next starts at the second corner, so callers set the position again if they
    // want it elsewhere.
    x_ = x2 * sx_;
    y_ = y2 * sy_;
}

}  // namespace print
