#include "form/PlotDrawing.h"

#include "input/UZahlText.h"
#include "statistics/UExtendedTools.h"

namespace {

// Fixed horizontal positions, independent of the picture's width.
constexpr int BoxLeft = 100;
constexpr int BoxRight = 120;
constexpr int WhiskerX = 110;
constexpr int CapLeft = 105;
constexpr int CapRight = 115;
constexpr int TextLeft = 3;
// The maximum's line and the margin below the minimum's line.
constexpr int TopLine = 8;
constexpr int Margin = 8;
// Labels stand this far above their line; the maximum's label at a fixed top.
constexpr int LabelRaise = 8;
constexpr int MaximumLabelTop = 3;

// y of v on the scale from the minimum (line u) to the maximum (line u - w):
// u - Round((v - minimum) / range * w), each operation rounded to extended and
// the conversion rounded to nearest with ties to even, so that a position
// exactly halfway between two pixels goes to the even one (230.5 gives 230).
int scaleY(Extended v, Extended minimum, Extended range, int u, int w) {
    const Extended share = extDiv(extSub(v, minimum), range);
    return u - static_cast<int>(extRound(extMul(share, static_cast<Extended>(w))));
}

std::string label(const char* prefix, Extended value) {
    return prefix + FormatFest(value);
}

// A label without the blank that lines " Q1 = " up under "med = ".
std::string withoutBlanks(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

BoxplotGeometry boxplotGeometry(const tFeld& sorted, int count, int height) {
    BoxplotGeometry g;
    g.minimum = sorted[0];
    g.maximum = sorted[count - 1];
    const Extended range = extSub(g.maximum, g.minimum);
    g.median = Median(sorted, count);
    g.q3 = Quartil3(sorted);
    g.q1 = Quartil1(sorted);

    g.u = height - Margin;
    const int w = g.u - TopLine;
    if (range == 0) {
        // Every value is the same: no scale exists (it would divide 0 by 0), so
        // all five values go to the middle of the span.
        const int middle = g.u - static_cast<int>(extRound(extDiv(static_cast<Extended>(w), 2.0)));
        g.yMinimum = g.yMaximum = g.yQ1 = g.yQ3 = g.yMedian = middle;
        return g;
    }
    g.yMinimum = g.u;
    g.yMaximum = TopLine;
    g.yQ1 = scaleY(g.q1, g.minimum, range, g.u, w);
    g.yQ3 = scaleY(g.q3, g.minimum, range, g.u, w);
    g.yMedian = scaleY(g.median, g.minimum, range, g.u, w);
    return g;
}

PlotDrawing plotDrawing(const BoxplotGeometry& g, int width, int height) {
    PlotDrawing drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.drawn = true;
    // Whiskers, box, median and the two caps.
    drawing.lines = {
        {WhiskerX, g.yMinimum, WhiskerX, g.yQ1},
        {BoxLeft, g.yQ1, BoxRight, g.yQ1},
        {BoxRight, g.yQ1, BoxRight, g.yQ3},
        {BoxRight, g.yQ3, BoxLeft, g.yQ3},
        {BoxLeft, g.yQ3, BoxLeft, g.yQ1},
        {WhiskerX, g.yQ3, WhiskerX, g.yMaximum},
        {BoxLeft, g.yMedian, BoxRight, g.yMedian},
        {CapLeft, g.yMinimum, CapRight, g.yMinimum},
        {CapLeft, g.yMaximum, CapRight, g.yMaximum},
    };
    // The labels come after the lines: each box covers what lies under it, and
    // a later label covers an earlier one ("med = " over a quartile's label).
    drawing.labels = {
        {TextLeft, g.u - LabelRaise, label("min = ", g.minimum)},
        {TextLeft, g.yQ1 - LabelRaise, label(" Q1 = ", g.q1)},
        {TextLeft, g.yQ3 - LabelRaise, label(" Q3 = ", g.q3)},
        {TextLeft, g.yMedian - LabelRaise, label("med = ", g.median)},
        {TextLeft, MaximumLabelTop, label("max = ", g.maximum)},
    };
    // From the top down: max, Q3, med, Q1, min.
    for (const std::size_t i : {4U, 2U, 3U, 1U, 0U}) {
        if (!drawing.description.empty()) {
            drawing.description += ", ";
        }
        drawing.description += withoutBlanks(drawing.labels[i].text);
    }
    return drawing;
}
