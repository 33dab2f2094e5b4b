// A drawing surface measured in twips from the top left corner of its printable area: the
// printer's drawing calls as the report engines and the report viewers make them (current
// position, font, text with or without a line end, text width and height, pictures, lines and
// boxes). The base class keeps the position, the font and the scale and does the line
// arithmetic, so every surface (the recording one, the Qt printers) moves the same way; a
// surface only draws and measures.
//
// Units: positions and sizes are in scale units, twips unless SetScaleWidth/SetScaleHeight set
// a scale of their own (a form's "100 units high"). What a surface records or draws is always in
// twips. Font sizes are in points (20 twips to the point).
//
// Printing a text draws it with its top left corner at (CurrentX, CurrentY). With a line end the
// next line starts at x 0, y + the font's line height; without one, x moves on by the text's
// width. A text holding line ends (CR LF, LF or CR) prints one line per part.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace print {

struct Font {
    std::string name = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// How a surface measures text, in twips. The recording surface uses FixedMetrics; the Qt
// printers measure with the real (mapped) fonts.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // Printed width of one line of text (no line ends) in the font.
    virtual double Width(const Font& font, std::string_view line) const = 0;
    // Height of one printed line: the distance a line end moves down.
    virtual double LineHeight(const Font& font) const = 0;
};

// Deterministic metrics for tests, by font family:
//   fixed-pitch families ("Courier New", "Courier", "Liberation Mono", "Lucida Console",
//   any name holding "Mono"): every character 600/1000 of an em;
//   "Wingdings" (and other symbol fonts): every character 900/1000;
//   any other family, taken as proportional like "Arial": space . , : ; ' ! | 278,
//   i j l 222, f t r I 333, m w M W 833, other capitals 667, digits and other characters 556,
//   other lower-case letters 500; bold proportional text is 1.1 times as wide.
// An em is the font size: at 10 points, 200 twips ("ABC" in Courier New 10 is 360 twips).
// The line height is 23 twips per point for every family (10 points: 230 twips).
class FixedMetrics : public TextMetrics {
  public:
    double Width(const Font& font, std::string_view line) const override;
    double LineHeight(const Font& font) const override;
};

class Surface {
  public:
    // The metrics must outlive the surface.
    explicit Surface(const TextMetrics& metrics) : metrics_(&metrics) {}
    virtual ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Printable size in scale units.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // A scale of one's own: the printable width (height) becomes this many units.
    void SetScaleWidth(double units);
    void SetScaleHeight(double units);
    // Back to twips.
    void ResetScale();

    double CurrentX() const { return x_ / sx_; }
    double CurrentY() const { return y_ / sy_; }
    void SetCurrentX(double x) { x_ = x * sx_; }
    void SetCurrentY(double y) { y_ = y * sy_; }

    const Font& CurrentFont() const { return font_; }
    void SetFont(const Font& f) { font_ = f; }
    const std::string& FontName() const { return font_.name; }
    double FontSize() const { return font_.size; }
    bool FontBold() const { return font_.bold; }
    bool FontItalic() const { return font_.italic; }
    bool FontUnderline() const { return font_.underline; }
    void SetFontName(std::string name) { font_.name = std::move(name); }
    void SetFontSize(double points) { font_.size = points; }
    void SetFontBold(bool on) { font_.bold = on; }
    void SetFontItalic(bool on) { font_.italic = on; }
    void SetFontUnderline(bool on) { font_.underline = on; }
    // Text colour as 0x00BBGGRR; black by default.
    std::uint32_t ForeColor() const { return color_; }
    void SetForeColor(std::uint32_t bgr) { color_ = bgr; }

    // Prints the text and ends the line.
    void Print(std::string_view text = {});
    // Prints the text and stays on the line, after it.
    void PrintOnLine(std::string_view text);

    // Width of the widest line of the text and height of its lines, in the current font.
    double TextWidth(std::string_view text) const;
    double TextHeight(std::string_view text) const;

    // Draws a picture file with its top left corner at (x, y), stretched to w by h.
    void PaintPicture(const std::string& file, double x, double y, double w, double h);
    // A line from (x1, y1) to (x2, y2); the position moves to (x2, y2).
    void Line(double x1, double y1, double x2, double y2);
    // A box with corners (x1, y1) and (x2, y2), filled or outlined; the position moves to (x2, y2).
    void Box(double x1, double y1, double x2, double y2, bool filled = false);

    const TextMetrics& Metrics() const { return *metrics_; }

  protected:
    // Printable size in twips.
    virtual double WidthTwips() const = 0;
    virtual double HeightTwips() const = 0;
    // Drawing, in twips. Text is one line, never empty; (x, y) is its top left corner.
    virtual void DrawText(double x, double y, std::string_view text) = 0;
    virtual void DrawPicture(const std::string& file, double x, double y, double w, double h) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawBox(double x1, double y1, double x2, double y2, bool filled) = 0;
    // Called before anything is drawn (a printer opens its job here).
    virtual void BeforeDraw() {}
    // Sets the position in twips (a new page goes back to the top left corner).
    void MoveToTwips(double x, double y) {
        x_ = x;
        y_ = y;
    }

  private:
    void PrintText(std::string_view text, bool lineEnd);

    const TextMetrics* metrics_;
    Font font_;
    std::uint32_t color_ = 0;
    double x_ = 0, y_ = 0;    // twips
    double sx_ = 1, sy_ = 1;  // twips per scale unit
};

}  // namespace print
