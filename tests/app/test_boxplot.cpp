// The box plot picture on its own, without a window: where the values lie,
// which pixels the lines paint (each line leaves its end point out), and that
// the labels' white boxes cover what lies under them.

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include "app/Boxplot.h"
#include "statistics/UExtendedTools.h"
#include "statistics/UStatistik.h"
#include "tests/support/NearestExtended.h"

// Registers tFeld with Qt's type system so it can serve as a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(tFeld)

namespace {

// The picture size the picture rows assume: with height 477 the rows expect u at 469 and the
// maximum line at 8.
constexpr int PlotWidth = 150;
constexpr int PlotHeight = 477;

// One label: its text and the top row of its 17-pixel white box.
struct Label {
    QString text;
    int top;
};

// The picture the plot should be: the given black pixel spans (each an
// inclusive rectangle, one pixel wide or high), then each label on a white box
// of its advance and 17 pixels, later labels over earlier ones.
QImage expectedPicture(const QList<QRect>& spans, const QList<Label>& labels) {
    // RGB32 has no alpha, so pixels compare as plain colours against the plot's image.
    QImage image(PlotWidth, PlotHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const QRect& span : spans) {
        painter.fillRect(span, Qt::black);
    }
    const QFont font = boxplotFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const Label& label : labels) {
        // The white box starts at x 3, is as wide as the text's advance and 17 high; it is filled
        // before the text, so each label also covers earlier labels it overlaps.
        painter.fillRect(QRect(3, label.top, metrics.horizontalAdvance(label.text), 17), Qt::white);
        // The baseline sits one ascent below the box top, so the glyphs fill the 17-pixel cell
        // that fontCellIs17Pixels checks.
        painter.drawText(QPoint(3, label.top + metrics.ascent()), label.text);
    }
    painter.end();
    return image;
}

// Empty when equal, otherwise where and how the two pictures first differ.
QString firstDifference(const QImage& actual, const QImage& expected) {
    // Sizes are checked first, so the pixel loop never reads outside the smaller image.
    if (actual.size() != expected.size()) {
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    // Rows are scanned top to bottom and left to right, so the report names the first difference
    // in reading order.
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
            }
        }
    }
    // An empty string means every pixel matched; picture compares against QString().
    return {};
}

// Both corners are inclusive: span(110, 378, 110, 469) is one pixel wide and 92 high.
QRect span(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

} // namespace

class BoxplotTest : public QObject {
    Q_OBJECT

  private slots:
    void fontCellIs17Pixels();
    void geometry_data();
    void geometry();
    void geometryFaults_data();
    void geometryFaults();
    void picture_data();
    void picture();
};

// The label boxes are 17 high, so both the line height and ascent plus descent must be exactly 17.
void BoxplotTest::fontCellIs17Pixels() {
    const QFontMetrics metrics(boxplotFont());
    QCOMPARE(metrics.height(), 17);
    QCOMPARE(metrics.ascent() + metrics.descent(), 17);
}

// Lines follow y = u − round((v − min) / (max − min) × (u − 8)), with u = height − 8. Start-up
// sample: q3 gives 469 − 230.5; the row expects 230, so yQ3 = 239. On height 200: u 192, span 184,
// yQ1 = 192 − round(36.8) = 155. When all values are equal, the rows expect every line except u on
// the middle row: 239 at height 477, 100 at height 200.
void BoxplotTest::geometry_data() {
    // Each q1 and q3 in the rows is the median of the values below, respectively above, the
    // median: {2,3,4,4,5} gives 4 and {6,6,7,10,12} gives 7.
    QTest::addColumn<tFeld>("sorted");
    QTest::addColumn<int>("height");
    // minimum, q1, median, q3, maximum
    QTest::addColumn<tFeld>("values");
    // u, yMinimum, yMaximum, yQ1, yMedian, yQ3
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("start-up sample: 230.5 rounds to 230, so yQ3 is 239")
        << tFeld{2, 3, 4, 4, 5, 5, 6, 6, 7, 10, 12} << 477 << tFeld{2, 4, 5, 7, 12}
        << QList<int>{469, 469, 8, 377, 331, 239};
    QTest::newRow("start-up sample on a picture 200 high")
        << tFeld{2, 3, 4, 4, 5, 5, 6, 6, 7, 10, 12} << 200 << tFeld{2, 4, 5, 7, 12}
        << QList<int>{192, 192, 8, 155, 137, 100};
    QTest::newRow("q1 equals the minimum") << tFeld{1, 1, 1, 2, 3} << 477 << tFeld{1, 1, 1, 2.5, 3}
                                           << QList<int>{469, 469, 8, 469, 469, 123};
    QTest::newRow("q3 equals the maximum") << tFeld{1, 2, 3, 3, 3} << 477 << tFeld{1, 1.5, 3, 3, 3}
                                           << QList<int>{469, 469, 8, 354, 8, 8};
    QTest::newRow("even count, median on the tie 230.5")
        << tFeld{1, 2, 3, 4} << 477 << tFeld{1, 1.5, 2.5, 3.5, 4}
        << QList<int>{469, 469, 8, 392, 239, 85};
    QTest::newRow("negative values")
        << tFeld{-10, -5, 0, 5, 10} << 477 << tFeld{-10, -7.5, 0, 7.5, 10}
        << QList<int>{469, 469, 8, 411, 239, 66};
    QTest::newRow("median a hair above the tie rounds up")
        << tFeld{-1234567, 0, 1, 2, 1234567} << 477
        << tFeld{-1234567, -617283.5, 1, 617284.5, 1234567}
        << QList<int>{469, 469, 8, 354, 238, 123};
    QTest::newRow("all values equal: every line on the middle")
        << tFeld{5, 5, 5} << 477 << tFeld{5, 5, 5, 5, 5}
        << QList<int>{469, 239, 239, 239, 239, 239};
    QTest::newRow("all values equal, negative")
        << tFeld{-2.25, -2.25, -2.25, -2.25} << 477 << tFeld{-2.25, -2.25, -2.25, -2.25, -2.25}
        << QList<int>{469, 239, 239, 239, 239, 239};
    QTest::newRow("all values equal, middle of an even span")
        << tFeld{7, 7, 7} << 200 << tFeld{7, 7, 7, 7, 7}
        << QList<int>{192, 100, 100, 100, 100, 100};
}

void BoxplotTest::geometry() {
    QFETCH(tFeld, sorted);
    QFETCH(int, height);
    QFETCH(tFeld, values);
    QFETCH(QList<int>, lines);

    // The count is passed separately from the array and here always equals its size.
    const BoxplotGeometry g = boxplotGeometry(sorted, static_cast<int>(sorted.size()), height);
    const tFeld actualValues{g.minimum, g.q1, g.median, g.q3, g.maximum};
    // Values are compared exactly with ==, since each expected quartile is an exact half or whole.
    QVERIFY(actualValues == values);
    const QList<int> actualLines{g.u, g.yMinimum, g.yMaximum, g.yQ1, g.yMedian, g.yQ3};
    QCOMPARE(actualLines, lines);
}

// The _ext literals lie near the largest long double: 1e4932 − (−1e4932) overflows the range, and
// 1.1e4932 + 1.18e4932 overflows the sum that averages the two middle values.
void BoxplotTest::geometryFaults_data() {
    QTest::addColumn<tFeld>("sorted");
    QTest::addColumn<QString>("message");

    QTest::newRow("range beyond the largest value")
        << tFeld{-1e4932_ext, 0, 1e4932_ext} << QStringLiteral("Gleitkommaüberlauf");
    QTest::newRow("median's sum beyond the largest value")
        << tFeld{1e4932_ext, 1.1e4932_ext, 1.18e4932_ext, 1.18e4932_ext}
        << QStringLiteral("Gleitkommaüberlauf");
}

void BoxplotTest::geometryFaults() {
    QFETCH(tFeld, sorted);
    QFETCH(QString, message);

    // raised stays empty when nothing is thrown, so the comparison then fails against the expected
    // message.
    QString raised;
    try {
        boxplotGeometry(sorted, static_cast<int>(sorted.size()), PlotHeight);
    } catch (const EMathError& fault) {
        raised = QString::fromUtf8(fault.what());
    }
    QCOMPARE(raised, message);
}

// Label tops: min at 461 and max at 3 in every row; Q1, Q3 and med at their line − 8, so the line
// crosses the box's ninth row (yQ3 239 gives 231).
void BoxplotTest::picture_data() {
    QTest::addColumn<tFeld>("sorted");
    // Lines the plot should paint, in the order the rows list them: whiskers, box edges, median,
    // caps.
    QTest::addColumn<QList<QRect>>("spans");
    // Labels in drawing order min, Q1, Q3, med, max; the later ones cover the earlier where they
    // overlap.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("tops");
    // End points that no line paints and that stay white.
    QTest::addColumn<QList<QPoint>>("white");

    // u 469, yQ1 377, yMed 331, yQ3 239, maximum line 8.
    QTest::newRow("worked example")
        << tFeld{2, 3, 4, 4, 5, 5, 6, 6, 7, 10, 12}
        << QList<QRect>{span(110, 378, 110, 469), span(100, 377, 119, 377),
                        span(120, 240, 120, 377), span(101, 239, 120, 239),
                        span(100, 239, 100, 376), span(110, 9, 110, 239),
                        span(100, 331, 119, 331), span(105, 469, 114, 469),
                        span(105, 8, 114, 8)}
        << QStringList{"min = 2,000", " Q1 = 4,000", " Q3 = 7,000", "med = 5,000", "max = 12,000"}
        << QList<int>{461, 369, 231, 323, 3}
        << QList<QPoint>{{115, 469}, {115, 8}, {110, 470}, {121, 239}, {121, 331}};
    // Whisker at u has length 0; box lower edge and median lie on u.
    QTest::newRow("q1 equals the minimum: lower whisker paints nothing")
        << tFeld{1, 1, 1, 2, 3} << QList<QRect>{span(100, 469, 119, 469), span(120, 124, 120, 469),
                                                span(101, 123, 120, 123), span(100, 123, 100, 468),
                                                span(110, 9, 110, 123),   span(100, 469, 119, 469),
                                                span(105, 469, 114, 469), span(105, 8, 114, 8)}
        << QStringList{"min = 1,000", " Q1 = 1,000", " Q3 = 2,500", "med = 1,000", "max = 3,000"}
        << QList<int>{461, 461, 115, 461, 3} << QList<QPoint>{{115, 8}, {120, 470}, {110, 470}};
    // Upper whisker from 8 to 8 paints nothing; box upper edge and median on 8.
    QTest::newRow("q3 equals the maximum: upper whisker paints nothing")
        << tFeld{1, 2, 3, 3, 3}
        << QList<QRect>{span(110, 355, 110, 469), span(100, 354, 119, 354), span(120, 9, 120, 354),
                        span(101, 8, 120, 8),     span(100, 8, 100, 353),   span(100, 8, 119, 8),
                        span(105, 469, 114, 469), span(105, 8, 114, 8)}
        << QStringList{"min = 1,000", " Q1 = 1,500", " Q3 = 3,000", "med = 3,000", "max = 3,000"}
        << QList<int>{461, 346, 0, 0, 3} << QList<QPoint>{{115, 469}, {110, 7}, {121, 8}};
    // Labels wider than 120 pixels: their white boxes cover caps, whiskers and
    // box edges. The white points lie in the top rows of the boxes, above the
    // glyphs, where the whisker and the box edges would otherwise show.
    QTest::newRow("long labels cover the lines under them")
        << tFeld{-1234567, 0, 1, 2, 1234567}
        << QList<QRect>{span(110, 355, 110, 469), span(100, 354, 119, 354),
                        span(120, 124, 120, 354), span(101, 123, 120, 123),
                        span(100, 123, 100, 353), span(110, 9, 110, 123),
                        span(100, 238, 119, 238), span(105, 469, 114, 469),
                        span(105, 8, 114, 8)}
        << QStringList{"min = -1234567,000", " Q1 = -617283,500", " Q3 = 617284,500", "med = 1,000",
                       "max = 1234567,000"}
        << QList<int>{461, 346, 115, 230, 3}
        << QList<QPoint>{{110, 461}, {110, 463}, {100, 346}, {120, 347}};
    // Range 0: everything on the middle line 239, the whiskers of length 0.
    QTest::newRow("all values equal: lines and caps on the middle line")
        << tFeld{5, 5, 5}
        << QList<QRect>{span(100, 239, 119, 239), span(101, 239, 120, 239),
                        span(100, 239, 119, 239), span(105, 239, 114, 239),
                        span(105, 239, 114, 239)}
        << QStringList{"min = 5,000", " Q1 = 5,000", " Q3 = 5,000", "med = 5,000", "max = 5,000"}
        << QList<int>{461, 231, 231, 231, 3}
        << QList<QPoint>{{110, 240}, {110, 238}, {100, 240}, {120, 238}, {110, 469}, {110, 8}};
}

void BoxplotTest::picture() {
    QFETCH(tFeld, sorted);
    QFETCH(QList<QRect>, spans);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, tops);
    QFETCH(QList<QPoint>, white);
    // texts and tops pair by index, and the loop below reads tops[i] for each text, so the counts
    // must match first.
    QCOMPARE(texts.size(), tops.size());

    // Same height as the expected picture, so the lines fall where the row's spans assume.
    const BoxplotGeometry g = boxplotGeometry(sorted, static_cast<int>(sorted.size()), PlotHeight);
    const QImage actual = boxplotImage(QSize(PlotWidth, PlotHeight), g);

    QList<Label> labels;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        labels.append({texts[i], tops[i]});
    }
    // The message reports the first differing pixel with both colours in hexadecimal.
    QCOMPARE(firstDifference(actual, expectedPicture(spans, labels)), QString());
    // These run only after an exact match, so they fail only when the row's own spans or label
    // boxes paint a point the plot must leave white.
    for (const QPoint& point : white) {
        QCOMPARE(QColor(actual.pixel(point)), QColor(Qt::white));
    }
}

// Provides the GUI application object that fonts, font metrics and painting need.
QTEST_MAIN(BoxplotTest)
#include "test_boxplot.moc"
