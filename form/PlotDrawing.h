#pragma once
// The box plot as data: where the five values of the sorted sample lie on a
// picture of a given height (BoxplotGeometry), and what is drawn there
// (PlotDrawing): nine axis-parallel lines and five labels, each label on an
// opaque white box. A view paints the drawing with its own toolkit; the Qt
// window paints it into its 150 x 477 picture (app/Boxplot.h).
//
// The two steps are separate so that every value is computed, and every
// arithmetic fault raised, before anything is drawn: the window keeps its old
// picture when boxplotGeometry throws.

#include <string>
#include <vector>

#include "statistics/UStatistik.h"

// The size of the plot's picture (Image1), in pixels.
inline constexpr int PlotPictureWidth = 150;
inline constexpr int PlotPictureHeight = 477;

// The five values of a plot and their lines, in pixels from the top edge.
struct BoxplotGeometry {
    Extended minimum = 0;
    Extended maximum = 0;
    Extended q1 = 0;
    Extended median = 0;
    Extended q3 = 0;
    int u = 0;        // the minimum's line of an ordinary plot: height - 8
    int yMinimum = 0; // u, or the middle line when the range is 0
    int yMaximum = 0; // 8, or the middle line when the range is 0
    int yQ1 = 0;
    int yQ3 = 0;
    int yMedian = 0;
};

// Positions of the plot of sorted[0..count-1] (ascending, count >= 3) on a
// picture of the given height. Raises the EMathError of an overflowing
// difference or sum (values near the largest extended value); a sample whose
// values are all equal puts every line on the middle line instead of dividing
// 0 by 0.
BoxplotGeometry boxplotGeometry(const tFeld& sorted, int count, int height);

// An axis-parallel line, painted in black 1 pixel wide from (x1, y1) towards
// (x2, y2) with (x2, y2) itself left unpainted: a line of length 0 paints
// nothing. Where lines meet at a corner, the end left out of one is painted
// by the next.
struct PlotLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // The last pixel painted: one step short of (x2, y2) towards (x1, y1).
    int lastX() const { return x2 - step(x1, x2); }
    int lastY() const { return y2 - step(y1, y2); }

  private:
    static int step(int a, int b) { return a < b ? 1 : (a > b ? -1 : 0); }
};

// A label: text (UTF-8) in black on an opaque white box as wide as the text's
// advance and one character cell (17 pixels) high, the box's top-left corner
// at (x, top). Labels are painted after the lines, in their order: each box
// covers what lies under it, a later label an earlier one.
struct PlotLabel {
    int x = 0;
    int top = 0;
    std::string text;
};

struct PlotDrawing {
    int width = PlotPictureWidth;
    int height = PlotPictureHeight;
    // False for the white picture of start-up: nothing is drawn on it.
    bool drawn = false;
    std::vector<PlotLine> lines;
    std::vector<PlotLabel> labels;
    // The values drawn, in the texts drawn, from the top down, for a screen
    // reader: "max = 12,000, Q3 = 7,000, med = 5,000, Q1 = 4,000, min = 2,000".
    std::string description;
};

// The plot at a geometry on a picture of the given size: the whiskers, the
// box, the median, the two caps, then the labels min, Q1, Q3, med, max.
PlotDrawing plotDrawing(const BoxplotGeometry& geometry, int width, int height);
