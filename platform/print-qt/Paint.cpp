// Replaying recorded drawing onto a QPainter, and the Qt fonts and metrics behind it.
#include "platform/os/FileNumbers.h"
#include "platform/print-qt/Paint.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "platform/os/File.h"
#include "platform/print/FontMap.h"

namespace printqt {

namespace {

// The lowest byte is red and the third is blue, so 0x0000FF gives pure red and 0xFF0000 pure blue.
// Bits above the third byte are ignored.
QColor FromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The text as drawn: Wingdings codes become their pictures when Wingdings itself is missing.
QString DrawnText(const print::Font& font, std::string_view text) {
    // QFontInfo tells which family Qt really matched, not which was asked for. Where that is
    // Wingdings itself, the codes must stay as they are, since its own glyphs are found by them.
    if (print::IsWingdings(font.name) && QFontInfo(ToQFont(font)).family() != "Wingdings") {
        QString r;
        for (unsigned char c : text) {
            const char32_t u = print::WingdingsToUnicode(c);
            // A zero means there is no picture for this code, and the character of the same number
            // is kept.
            if (u)
                r += QString::fromUcs4(&u, 1);
            else
                r += QChar(c);
        }
        return r;
    }
    return ToQString(text);
}

class QtFontMetrics : public print::TextMetrics {
  public:
    double Width(const print::Font& font, std::string_view line) const override {
        // Measures the result of DrawnText rather than the raw bytes, because that is what Replay
        // draws. A replaced picture can have another width than the original code.
        return QFontMetricsF(ToQFont(font)).horizontalAdvance(DrawnText(font, line));
    }
    double LineHeight(const print::Font& font) const override {
        return QFontMetricsF(ToQFont(font)).lineSpacing();
    }
};

}  // namespace

QFont ToQFont(const print::Font& font) {
    QFont f;
    QStringList families;
    for (const auto& name : print::FontFamilies(font.name))
        families << QString::fromStdString(name);
    f.setFamilies(families);
    // One pixel stands for one twip, and a point has 20: a size of 8.25 gives 165. At least 1 is
    // set because Qt takes no pixel size of zero or less.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // The font is set at twip size and scaled by the painter later, so its outlines must not be
    // fitted to a pixel grid here.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

const print::TextMetrics& QtMetrics() {
    static const QtFontMetrics metrics;  // stateless
    return metrics;
}

// The operations are copied, so the result stays valid after the recording is cleared. A page
// without operations gives an empty list.
std::vector<print::Op> OpsOfPage(std::span<const print::Op> ops, int job, int page) {
    std::vector<print::Op> r;
    for (const auto& op : ops)
        if (op.job == job && op.page == page) r.push_back(op);
    return r;
}

QImage LoadPicture(const std::string& hostPath) {
    if (hostPath.empty()) return QImage();
    try {
        const std::string bytes = os::readWhole(hostPath, os::Holds::Work);
        // fromRawData does not copy, so the image has to be decoded while bytes is still alive,
        // which it is until this return is done.
        return QImage::fromData(QByteArray::fromRawData(bytes.data(),
                                                        static_cast<qsizetype>(bytes.size())));
    } catch (const os::Error&) {
        return QImage();
    }
}

void Replay(QPainter& painter, std::span<const print::Op> ops, double scale) {
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto& op : ops) {
        const QColor color = FromBgr(op.color);
        switch (op.kind) {
            case print::Op::Kind::Text: {
                const QFont f = ToQFont(op.font);
                painter.setFont(f);
                painter.setPen(color);
                // An operation's y is the top of the text, while drawText wants the baseline,
                // hence the ascent is added.
                const double ascent = QFontMetricsF(f).ascent();
                painter.drawText(QPointF(op.x, op.y + ascent), DrawnText(op.font, op.text));
                break;
            }
            case print::Op::Kind::Picture: {
                // For a picture, the text field holds the path of the file.
                const QImage image = LoadPicture(op.text);
                if (!image.isNull())
                    painter.drawImage(QRectF(op.x, op.y, op.x2 - op.x, op.y2 - op.y), image);
                break;
            }
            case print::Op::Kind::Line:
                // The pen is scaled with everything else: 15 twips at 1/15 come out as one unit.
                painter.setPen(QPen(color, 15));  // one screen pixel
                painter.drawLine(QPointF(op.x, op.y), QPointF(op.x2, op.y2));
                break;
            case print::Op::Kind::Box: {
                // The two corners may come in either order: (300, 200) to (100, 50) becomes a box
                // at (100, 50), 200 wide and 150 high.
                const QRectF r = QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized();
                if (op.filled) {
                    painter.fillRect(r, color);
                } else {
                    painter.setPen(QPen(color, 15));
                    // Without this, drawRect would also fill the box with whatever brush the
                    // painter brought along.
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(r);
                }
                break;
            }
        }
    }
    painter.restore();
}

double DrawnWidth(std::span<const print::Op> ops) {
    // Starting at zero means that no operations, or only ones left of the origin, give 0 and not a
    // negative width.
    double right = 0;
    for (const auto& op : ops) {
        if (op.kind != print::Op::Kind::Text) {
            // Both ends are compared because a line or box may run from right to left. The width
            // of the pen is not counted.
            right = std::max({right, op.x, op.x2});
            continue;
        }
        const QFontMetricsF fm(ToQFont(op.font));
        right = std::max(right, op.x + fm.horizontalAdvance(DrawnText(op.font, op.text)));
    }
    return right;
}

}  // namespace printqt
