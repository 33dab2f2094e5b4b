// The recording surface and the reading of recorded text back by lines.
#include "platform/print/Recording.h"

#include <algorithm>
#include <cmath>

namespace print {

const TextMetrics& DefaultMetrics() {
    // Built on the first call and alive until the program ends, so the pointer each Surface keeps
    // to its metrics stays valid.
    static const FixedMetrics metrics;  // stateless
    return metrics;
}

std::string TextLine::Text() const {
    std::string r;
    const Op* prev = nullptr;
    for (const Op* p : pieces) {
        // Half a twip of slack absorbs rounding in the widths. "ABC" in Courier New 10 drawn at 0
        // ends at 360: a piece at 360 joins it directly, one at 361 gets a blank.
        if (prev && p->x > prev->x2 + 0.5) r += ' ';
        r += p->text;
        prev = p;
    }
    return r;
}

std::string TextLine::OnGrid(double cw) const {
    std::string r;
    for (const Op* p : pieces) {
        // Clamped because a negative double cannot be converted to an unsigned column; text left
        // of the margin goes to column 0.
        const auto col = static_cast<std::size_t>(std::max(0.0, std::round(p->x / cw)));
        if (r.size() < col) r.resize(col, ' ');
        // A piece overwrites what already stands in its columns and leaves the rest: "ABCDE" at
        // column 0, then "xy" at column 2, gives "ABxyE". At the end of r the count is 0 and the
        // piece is appended.
        r.replace(col, std::min(p->text.size(), r.size() - col), p->text);
    }
    return r;
}

std::vector<TextLine> TextLines(std::span<const Op> ops, int job, int page) {
    std::vector<const Op*> texts;
    for (const Op& op : ops)
        if (op.kind == Op::Kind::Text && op.job == job && op.page == page) texts.push_back(&op);
    // Stable, so texts at the same spot keep their drawing order and OnGrid lets the later one
    // win.
    std::stable_sort(texts.begin(), texts.end(), [](const Op* a, const Op* b) {
        if (std::abs(a->y - b->y) > 0.5) return a->y < b->y;
        return a->x < b->x;
    });
    std::vector<TextLine> lines;
    for (const Op* op : texts) {
        // After the sort only the last line can match. A line keeps the y of its first piece, and
        // later pieces are measured against that.
        if (lines.empty() || std::abs(lines.back().y - op->y) > 0.5) lines.push_back({op->y, {}});
        lines.back().pieces.push_back(op);
    }
    return lines;
}

RecordingSurface::RecordingSurface(double widthTwips, double heightTwips)
    : RecordingSurface(widthTwips, heightTwips, DefaultMetrics()) {}

RecordingSurface::RecordingSurface(double widthTwips, double heightTwips,
                                   const TextMetrics& metrics)
    : Surface(metrics), w_(widthTwips), h_(heightTwips) {}

void RecordingSurface::Resize(double widthTwips, double heightTwips) {
    w_ = widthTwips;
    h_ = heightTwips;
    ++revision_;
}

void RecordingSurface::Cls() {
    // Kept operations stay in order. The position returns to the corner even when persistent
    // drawing remains.
    std::erase_if(ops_, [](const Op& op) { return !op.persistent; });
    MoveToTwips(0, 0);
    ++revision_;
}

std::string RecordingSurface::LineText(int n) const {
    const auto lines = Lines();
    if (n < 1 || n > static_cast<int>(lines.size())) return {};
    return lines[static_cast<std::size_t>(n - 1)].Text();
}

Op TextOp(const Font& font, const TextMetrics& metrics, double x, double y, std::string_view text) {
    Op op;
    op.kind = Op::Kind::Text;
    op.x = x;
    op.y = y;
    // "ABC" in Courier New 10 at (100, 50) ends at x2 = 460 and y2 = 280.
    op.x2 = x + metrics.Width(font, text);
    op.y2 = y + metrics.LineHeight(font);
    op.text = std::string(text);
    op.font = font;
    return op;
}

Op PictureOp(const std::string& file, double x, double y, double w, double h) {
    Op op;
    op.kind = Op::Kind::Picture;
    op.x = x;
    op.y = y;
    op.x2 = x + w;
    op.y2 = y + h;
    op.text = file;
    return op;
}

Op LineOp(double x1, double y1, double x2, double y2) {
    Op op;
    op.kind = Op::Kind::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

Op BoxOp(double x1, double y1, double x2, double y2, bool filled) {
    Op op = LineOp(x1, y1, x2, y2);
    op.kind = Op::Kind::Box;
    op.filled = filled;
    return op;
}

void RecordingSurface::Add(Op op) {
    // Colour and persistence are stamped at drawing time, so later changes to either setting leave
    // recorded operations alone.
    op.color = ForeColor();
    op.persistent = autoRedraw_;
    ops_.push_back(std::move(op));
    ++revision_;
}

void RecordingSurface::DrawText(double x, double y, std::string_view text) {
    Add(TextOp(CurrentFont(), Metrics(), x, y, text));
}

void RecordingSurface::DrawPicture(const std::string& file, double x, double y, double w,
                                   double h) {
    Add(PictureOp(file, x, y, w, h));
}

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2) {
    Add(LineOp(x1, y1, x2, y2));
}

void RecordingSurface::DrawBox(double x1, double y1, double x2, double y2, bool filled) {
    Add(BoxOp(x1, y1, x2, y2, filled));
}

}  // namespace print
