#include "app/Boxplot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QtMath>

#include "app/Borvik.h"

namespace {

constexpr int FontCellHeight = 17;

QPoint from(const PlotLine& line) {
    return {line.x1, line.y1};
}

// The last pixel painted: Qt's line primitive paints both end points, so the
// line handed to it ends one step short of the drawing's end point.
QPoint last(const PlotLine& line) {
    return {line.lastX(), line.lastY()};
}

bool paintsNothing(const PlotLine& line) {
    return line.x1 == line.x2 && line.y1 == line.y2;
}

// Text on an opaque box of the brush's colour: the box is the text's advance
// wide and one character cell high, its top-left corner at (x, top).
void drawTextOnBox(QPainter& painter, const PlotLabel& label) {
    const QFontMetrics metrics(painter.font());
    const QString text = QString::fromStdString(label.text);
    painter.fillRect(QRect(label.x, label.top, metrics.horizontalAdvance(text), metrics.height()),
                     painter.brush());
    painter.drawText(QPoint(label.x, label.top + metrics.ascent()), text);
}

// The labels come after the lines, in the drawing's order.
void drawLabels(QPainter& painter, const PlotDrawing& drawing) {
    for (const PlotLabel& label : drawing.labels) {
        drawTextOnBox(painter, label);
    }
}

} // namespace

QFont boxplotFont() {
    // The labels are placed for the 17-pixel cell of MS Sans Serif, the plain
    // face of Windows dialogs (Microsoft Sans Serif on newer systems); where
    // the system has neither, the window's sans face, which has the same
    // proportions.
    QFont font = sansFont(FontCellHeight, false);
    font.setFamilies(
        QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")} +
        font.families());
    // Crisp black-on-white pixels, as a bitmap face gives them.
    font.setStyleStrategy(QFont::NoAntialias);
    // The cell height is ascent + descent; scalable faces round it per pixel
    // size, so take the smallest pixel size whose cell is 17 pixels high, or the
    // largest one below 17 when no size of the face gives exactly 17.
    int best = 1;
    for (int pixels = 1; pixels <= FontCellHeight; ++pixels) {
        font.setPixelSize(pixels);
        const int height = QFontMetrics(font).height();
        if (height <= FontCellHeight) {
            best = pixels;
        }
        if (height >= FontCellHeight) {
            break;
        }
    }
    font.setPixelSize(best);
    return font;
}

QImage plotImage(QSize size, const PlotDrawing& drawing) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(boxplotFont());
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));

    for (const PlotLine& line : drawing.lines) {
        if (!paintsNothing(line)) {
            painter.drawLine(from(line), last(line));
        }
    }
    drawLabels(painter, drawing);
    painter.end();
    return image;
}

QImage plotScreenImage(QSize size, const PlotDrawing& drawing, qreal ratio) {
    QImage image(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);

    // The painter works in logical pixels; each line is filled as the
    // rectangle of logical pixels that the picture's line paints, so it lands
    // on whole device pixels at twice (or ratio times) its logical position.
    QPainter painter(&image);
    QFont font = boxplotFont();
    // At this resolution smoothed text reads better than the bitmap look.
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));

    for (const PlotLine& line : drawing.lines) {
        if (!paintsNothing(line)) {
            painter.fillRect(QRect(from(line), last(line)).normalized(), Qt::black);
        }
    }
    drawLabels(painter, drawing);
    painter.end();
    return image;
}

QImage boxplotImage(QSize size, const BoxplotGeometry& geometry) {
    return plotImage(size, plotDrawing(geometry, size.width(), size.height()));
}
