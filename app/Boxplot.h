#pragma once
// The box plot as a picture: where the five values of the sorted sample lie on
// a picture of a given height, and the picture drawn from those positions.
//
// The two halves are separate so that every value is computed, and every
// arithmetic fault raised, before anything is drawn: the window keeps its old
// picture when boxplotGeometry throws, and only then replaces it with
// boxplotImage.

#include <QFont>
#include <QImage>
#include <QSize>

#include "statistics/UStatistik.h"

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

// A new white picture of the given size with the plot drawn on it.
QImage boxplotImage(QSize size, const BoxplotGeometry& geometry);

// The same plot for a screen whose device pixel ratio is `ratio`: a picture of
// the same logical size and geometry with ratio times as many pixels, so that
// each line covers exactly the logical pixels of the picture above (ratio by
// ratio device pixels each) and the labels are drawn as text at the screen's
// resolution. Only for showing: the clipboard gets boxplotImage.
QImage boxplotScreenImage(QSize size, const BoxplotGeometry& geometry, qreal ratio);

// The values drawn on the plot, in the texts drawn, from the top down, for a
// screen reader: "max = 12,000, Q3 = 7,000, med = 5,000, Q1 = 4,000, min = 2,000".
QString boxplotDescription(const BoxplotGeometry& geometry);

// The plot's font: a plain sans face whose character cell, internal leading
// included, is 17 pixels high.
QFont boxplotFont();
