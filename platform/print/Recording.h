// Recorded drawing: every operation a surface was asked to draw, with the font, colour and
// position in force, in twips. Tests read the recording back ("what text stands on the fifth
// line of page 2"); the Qt layer replays it onto a painter (the report viewers' picture boxes,
// the PDF printer that edits a job before it is written).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/print/Surface.h"

namespace print {

struct Op {
    enum class Kind { Text, Picture, Line, Box };
    Kind kind = Kind::Text;
    int job = 1;            // print job, from 1 (always 1 on a plain surface)
    int page = 1;           // page within the job, from 1
    double x = 0, y = 0;    // text and picture: top left corner; line and box: first corner
    double x2 = 0, y2 = 0;  // line and box: second corner; text and picture: bottom right corner
    std::string text;       // text: the line printed; picture: the file
    Font font;              // text: the font in force
    std::uint32_t color = 0;
    bool filled = false;      // box
    bool persistent = false;  // drawn while persistent drawing was on (kept by Cls)
    bool commands = false;    // text of a job's command block (Printer::PrintCommandBlock)
};

// The operations a drawing call records, with the font in force where it matters.
Op TextOp(const Font& font, const TextMetrics& metrics, double x, double y, std::string_view text);
Op PictureOp(const std::string& file, double x, double y, double w, double h);
Op LineOp(double x1, double y1, double x2, double y2);
Op BoxOp(double x1, double y1, double x2, double y2, bool filled);

// The texts of one page that stand on one line (the same top y), left to right.
struct TextLine {
    double y = 0;
    std::vector<const Op*> pieces;
    // The pieces in order; a blank stands between two pieces that do not touch.
    std::string Text() const;
    // The pieces on a character grid of cw twips: each piece starts at column round(x / cw).
    std::string OnGrid(double cw) const;
};

// The text lines of one page of one job, top to bottom. The pointers point into ops.
std::vector<TextLine> TextLines(std::span<const Op> ops, int job, int page);

// A picture box or a form: one page that is drawn on and cleared.
class RecordingSurface : public Surface {
  public:
    // Printable size in twips; FixedMetrics unless other metrics are given (they must outlive it).
    RecordingSurface(double widthTwips, double heightTwips);
    RecordingSurface(double widthTwips, double heightTwips, const TextMetrics& metrics);

    void Resize(double widthTwips, double heightTwips);
    // Persistent drawing: what is drawn while it is on survives Cls.
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }
    // Clears what was drawn without persistent drawing and moves to the top left corner.
    void Cls();

    // Everything drawn, in order.
    const std::vector<Op>& Ops() const { return ops_; }
    std::vector<TextLine> Lines() const { return TextLines(ops_, 1, 1); }
    // Text of line n (from 1) top to bottom; empty when there is no such line.
    std::string LineText(int n) const;
    // Counts changes, so a front end knows when to repaint.
    std::uint64_t Revision() const { return revision_; }

  protected:
    double WidthTwips() const override { return w_; }
    double HeightTwips() const override { return h_; }
    void DrawText(double x, double y, std::string_view text) override;
    void DrawPicture(const std::string& file, double x, double y, double w, double h) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2, bool filled) override;

  private:
    void Add(Op op);

    double w_, h_;
    bool autoRedraw_ = false;
    std::vector<Op> ops_;
    std::uint64_t revision_ = 0;
};

// The metrics a RecordingSurface uses unless told otherwise (stateless, shared).
const TextMetrics& DefaultMetrics();

}  // namespace print
