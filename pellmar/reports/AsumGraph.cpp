// The graph window: the chosen figure of each graph record as a bar from a zero line, the value
// printed above a bar (below one under the line) and the record's label beneath the chart.
#include "pellmar/reports/AsumGraph.h"

#include <algorithm>
#include <cmath>

#include "pellmar/core/State.h"
#include "pellmar/reports/GraphData.h"
#include "platform/forms/Constants.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {
constexpr double kMargin = 120;  // inside the picture, around the chart

std::string ValueText(double v) {
    return shared::Trim(shared::FormatMoney(v, 16));
}
}  // namespace

AsumGraph::AsumGraph(State& s) : Form(s.core.Rt, "AsumGraph"), s_(s) {
    setCaption("Account Summary Graph");
    Move(0, 0, 9720, 7080);
    setBorderStyle(forms::vbFixedSingle);
    Label1.setAlignment(forms::vbCenter);
    Label1.Move(120, 120, 9375, 315);
    Picture1.setAutoRedraw(true);
    Picture1.Move(120, 540, 9375, 5475);
    Command1.setCaption("E&xit");
    Command1.Move(7920, 6180, 1575, 375);
    Command1.Click = [this] { Unload(); };
}

void AsumGraph::Form_Load() {
    const int series = std::clamp(s_.GraphSeries, 0, kGraphFields - 1);
    Label1.setCaption(kGraphFieldNames[static_cast<std::size_t>(series)]);
    const std::vector<GraphRecord> recs = ReadGraphFile(s_);
    bars_.clear();
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        std::string label;
        if (s_.GraphGroup == 2) {
            label = std::to_string(s_.GraphRoundFrom + k - 1);
        } else if (s_.GraphGroup == 3) {
            // Type k is the customer-type list's entry k: its name without the number.
            const std::string& entry = s_.GraphTypeNames[std::min<std::size_t>(i + 2, 99)];
            label = shared::RTrim(entry.size() > 3 ? entry.substr(3) : entry);
        } else {
            const std::string dmy = shared::YmdToDmy(PeriodStart(s_.GraphFrom, s_.GraphWeeks, k));
            label = dmy.size() == 10 ? dmy.substr(0, 6) + dmy.substr(8, 2) : dmy;
        }
        bars_.push_back({label, recs[i].Field[static_cast<std::size_t>(series)]});
    }
    Draw();
}

void AsumGraph::Draw() {
    Picture1.Cls();
    if (bars_.empty()) {
        Picture1.setCurrentX(kMargin);
        Picture1.setCurrentY(kMargin);
        Picture1.Print("No figures.");
        return;
    }
    const double w = Picture1.ScaleWidth() - 2 * kMargin;
    const double lineH = Picture1.TextHeight();
    const double top = kMargin + lineH;  // room for the values over the highest bar
    const double bottom = Picture1.ScaleHeight() - kMargin - 2 * lineH;  // and the labels
    double hi = 0, lo = 0;
    for (const Bar& b : bars_) {
        hi = std::max(hi, b.Value);
        lo = std::min(lo, b.Value);
    }
    const double range = hi - lo > 0 ? hi - lo : 1;
    const double zero = top + (bottom - top) * hi / range;
    const double slot = w / static_cast<double>(bars_.size());
    // Texts wider than a bar's slot are printed for every n-th bar only.
    double widest = 0;
    for (const Bar& b : bars_)
        widest = std::max({widest, Picture1.TextWidth(b.Label),
                           Picture1.TextWidth(ValueText(b.Value))});
    const std::size_t every =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((widest + 60) / slot)));
    Picture1.Line(kMargin, zero, kMargin + w, zero);
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const Bar& b = bars_[i];
        const double x = kMargin + slot * static_cast<double>(i);
        const double y = zero - (bottom - top) * b.Value / range;
        const double gap = std::min(60.0, slot / 5);
        if (b.Value != 0)
            Picture1.Box(x + gap, std::min(y, zero), x + slot - gap, std::max(y, zero), true);
        if (i % every != 0) continue;
        const std::string value = ValueText(b.Value);
        Picture1.setCurrentX(x + (slot - Picture1.TextWidth(value)) / 2);
        Picture1.setCurrentY(b.Value < 0 ? y : y - lineH);
        Picture1.Print(value);
        Picture1.setCurrentX(x + (slot - Picture1.TextWidth(b.Label)) / 2);
        Picture1.setCurrentY(bottom + lineH);
        Picture1.Print(b.Label);
    }
}

}  // namespace pellmar
