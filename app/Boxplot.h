#pragma once
// The box plot as a picture, painted from the model's drawing.
//
// Where the values lie and what is drawn there is the model's
// (form/PlotDrawing.h); here the drawing is painted with QPainter.

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include "form/PlotDrawing.h"

// A new white picture of the given size with the drawing painted on it: each
// line as its pixels, each label on its white box in the plot's font.
QImage plotImage(QSize size, const PlotDrawing& drawing);

// The same drawing for a screen whose device pixel ratio is `ratio`: a
// picture of the same logical size with ratio times as many pixels, so that
// each line covers exactly the logical pixels of the picture above (ratio by
// ratio device pixels each) and the labels are drawn as text at the screen's
// resolution. Only for showing: the clipboard gets plotImage.
QImage plotScreenImage(QSize size, const PlotDrawing& drawing, qreal ratio);

// A new white picture of the given size with the plot at geometry drawn on it
// (plotImage of its plotDrawing).
QImage boxplotImage(QSize size, const BoxplotGeometry& geometry);

// The plot's font: a plain sans face whose character cell, internal leading
// included, is 17 pixels high.
QFont boxplotFont();
