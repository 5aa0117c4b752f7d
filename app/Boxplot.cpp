#include "app/Boxplot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QtMath>

#include <algorithm>
#include <array>

#include "app/Borvik.h"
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

constexpr int FontCellHeight = 17;

// y of v on the scale from the minimum (line u) to the maximum (line u - w):
// u - Round((v - minimum) / range * w), each operation rounded to extended and
// the conversion rounded to nearest with ties to even, so that a position
// exactly halfway between two pixels goes to the even one (230.5 gives 230).
int scaleY(Extended v, Extended minimum, Extended range, int u, int w) {
    const Extended share = extDiv(extSub(v, minimum), range);
    return u - static_cast<int>(extRound(extMul(share, static_cast<Extended>(w))));
}

// An axis-parallel line of the plot, painted from `from` towards `to` with
// `to` itself left unpainted: a line of length 0 paints nothing. Where lines
// meet at a corner, the end left out of one is painted by the next.
struct PlotLine {
    QPoint from;
    QPoint to;

    // The last pixel painted: one step short of `to`. Qt's line primitive
    // paints both end points, so the line handed to it ends here.
    QPoint last() const {
        const auto stepTowards = [](int a, int b) { return a < b ? 1 : (a > b ? -1 : 0); };
        return to - QPoint(stepTowards(from.x(), to.x()), stepTowards(from.y(), to.y()));
    }
};

// The nine lines: whiskers, box, median and the two caps.
std::array<PlotLine, 9> plotLines(const BoxplotGeometry& g) {
    return {{
        {{WhiskerX, g.yMinimum}, {WhiskerX, g.yQ1}},
        {{BoxLeft, g.yQ1}, {BoxRight, g.yQ1}},
        {{BoxRight, g.yQ1}, {BoxRight, g.yQ3}},
        {{BoxRight, g.yQ3}, {BoxLeft, g.yQ3}},
        {{BoxLeft, g.yQ3}, {BoxLeft, g.yQ1}},
        {{WhiskerX, g.yQ3}, {WhiskerX, g.yMaximum}},
        {{BoxLeft, g.yMedian}, {BoxRight, g.yMedian}},
        {{CapLeft, g.yMinimum}, {CapRight, g.yMinimum}},
        {{CapLeft, g.yMaximum}, {CapRight, g.yMaximum}},
    }};
}

// Text on an opaque box of the brush's colour: the box is the text's advance
// wide and one character cell high, its top-left corner at (x, top).
void drawTextOnBox(QPainter& painter, int x, int top, const QString& text) {
    const QFontMetrics metrics(painter.font());
    painter.fillRect(QRect(x, top, metrics.horizontalAdvance(text), metrics.height()),
                     painter.brush());
    painter.drawText(QPoint(x, top + metrics.ascent()), text);
}

QString label(const char* prefix, Extended value) {
    return QString::fromUtf8(prefix) + QString::fromStdString(FormatFest(value));
}

// The labels come after the lines: each box covers what lies under it, and a
// later label covers an earlier one ("med = " over a quartile's label).
void drawLabels(QPainter& painter, const BoxplotGeometry& g) {
    drawTextOnBox(painter, TextLeft, g.u - LabelRaise, label("min = ", g.minimum));
    drawTextOnBox(painter, TextLeft, g.yQ1 - LabelRaise, label(" Q1 = ", g.q1));
    drawTextOnBox(painter, TextLeft, g.yQ3 - LabelRaise, label(" Q3 = ", g.q3));
    drawTextOnBox(painter, TextLeft, g.yMedian - LabelRaise, label("med = ", g.median));
    drawTextOnBox(painter, TextLeft, MaximumLabelTop, label("max = ", g.maximum));
}

} // namespace

QString boxplotDescription(const BoxplotGeometry& g) {
    const QString texts[] = {label("max = ", g.maximum), label(" Q3 = ", g.q3),
                             label("med = ", g.median), label(" Q1 = ", g.q1),
                             label("min = ", g.minimum)};
    QStringList items;
    for (const QString& text : texts) {
        items << text.trimmed();
    }
    return items.join(QStringLiteral(", "));
}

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

QImage boxplotImage(QSize size, const BoxplotGeometry& g) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(boxplotFont());
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));

    for (const PlotLine& line : plotLines(g)) {
        if (line.from != line.to) {
            painter.drawLine(line.from, line.last());
        }
    }
    drawLabels(painter, g);
    painter.end();
    return image;
}

QImage boxplotScreenImage(QSize size, const BoxplotGeometry& g, qreal ratio) {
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

    for (const PlotLine& line : plotLines(g)) {
        if (line.from != line.to) {
            painter.fillRect(QRect(line.from, line.last()).normalized(), Qt::black);
        }
    }
    drawLabels(painter, g);
    painter.end();
    return image;
}

void TForm1::BoxplotZeichnen() {
    // Every value and position first: a fault here leaves the old picture.
    const BoxplotGeometry geometry = boxplotGeometry(FeldSortiert, Anzahl, Image1->height());
    m_bild = boxplotImage(Image1->size(), geometry);
    Image1->setSharpDrawing([geometry, size = Image1->size()](qreal ratio) {
        return boxplotScreenImage(size, geometry, ratio);
    });
    Image1->update();
    Image1->setAccessibleDescription(boxplotDescription(geometry));
}
