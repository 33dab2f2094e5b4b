// Replaying recorded drawing onto a QPainter, and the Qt fonts and metrics behind it.
#include "platform/print-qt/Paint.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <cmath>

#include "platform/print/FontMap.h"

namespace printqt {

namespace {

// Windows-1252 characters 0x80 to 0x9F; 0 where the code page has none.
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t FromCp1252(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) return kHigh[c - 0x80] ? kHigh[c - 0x80] : U'\uFFFD';
    return c;
}

QColor FromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The text as drawn: Wingdings codes become their pictures when Wingdings itself is missing.
QString DrawnText(const print::Font& font, std::string_view text) {
    if (print::IsWingdings(font.name) && QFontInfo(ToQFont(font)).family() != "Wingdings") {
        QString r;
        for (unsigned char c : text) {
            const char32_t u = print::WingdingsToUnicode(c);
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
        return QFontMetricsF(ToQFont(font)).horizontalAdvance(DrawnText(font, line));
    }
    double LineHeight(const print::Font& font) const override {
        return QFontMetricsF(ToQFont(font)).lineSpacing();
    }
};

}  // namespace

QString ToQString(std::string_view cp1252) {
    QString r;
    r.reserve(static_cast<qsizetype>(cp1252.size()));
    for (unsigned char c : cp1252) {
        const char32_t u = FromCp1252(c);
        r += QString::fromUcs4(&u, 1);
    }
    return r;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    return ToQString(cp1252).toStdString();
}

QFont ToQFont(const print::Font& font) {
    QFont f;
    QStringList families;
    for (const auto& name : print::FontFamilies(font.name))
        families << QString::fromStdString(name);
    f.setFamilies(families);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

const print::TextMetrics& QtMetrics() {
    static const QtFontMetrics metrics;  // stateless
    return metrics;
}

std::vector<print::Op> OpsOfPage(std::span<const print::Op> ops, int job, int page) {
    std::vector<print::Op> r;
    for (const auto& op : ops)
        if (op.job == job && op.page == page) r.push_back(op);
    return r;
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
                const double ascent = QFontMetricsF(f).ascent();
                painter.drawText(QPointF(op.x, op.y + ascent), DrawnText(op.font, op.text));
                break;
            }
            case print::Op::Kind::Picture: {
                QImage image(QString::fromStdString(op.text));
                if (!image.isNull())
                    painter.drawImage(QRectF(op.x, op.y, op.x2 - op.x, op.y2 - op.y), image);
                break;
            }
            case print::Op::Kind::Line:
                painter.setPen(QPen(color, 15));  // one screen pixel
                painter.drawLine(QPointF(op.x, op.y), QPointF(op.x2, op.y2));
                break;
            case print::Op::Kind::Box: {
                const QRectF r = QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized();
                if (op.filled) {
                    painter.fillRect(r, color);
                } else {
                    painter.setPen(QPen(color, 15));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(r);
                }
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace printqt
