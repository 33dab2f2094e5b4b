// Drawing recorded operations with Qt: the fonts mapped as the forms layer maps them, texts in
// the system's single-byte code page (Windows-1252), positions in twips. The printers here and
// the Qt forms layer (picture boxes, forms that are drawn on) replay through Replay.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print-qt/CodePage.h"
#include "platform/print/Recording.h"
#include "platform/print/Surface.h"

class QPainter;

namespace printqt {

// The Qt font for a font of the model, its pixel size in twips (a font of 10 points is 200
// twips high), for a painter whose logical unit is the twip. Families by print::FontFamilies.
QFont ToQFont(const print::Font& font);

// Metrics of the real (mapped) fonts, in twips. Needs a QGuiApplication. Stateless, shared.
const print::TextMetrics& QtMetrics();

// The operations of one page of one job, in order.
std::vector<print::Op> OpsOfPage(std::span<const print::Op> ops, int job, int page);

// Draws the operations with their twips multiplied by scale (device units per twip: 1 on a
// 1440 dpi PDF, 1/15 on a 96 dpi screen), from the painter's current origin. Pictures that
// cannot be loaded are left out. The painter's state is restored afterwards.
void Replay(QPainter& painter, std::span<const print::Op> ops, double scale);

// A picture file (a host path) read through os::File: only a regular file, never through a link,
// and never waiting (a pipe under the name is not opened); a null image when it cannot be read.
QImage LoadPicture(const std::string& hostPath);

// How far right the operations draw, in twips: texts measured in the fonts Replay draws them in.
double DrawnWidth(std::span<const print::Op> ops);

}  // namespace printqt
