// The window on a screen scaled to 200 % (QT_SCALE_FACTOR=2, set before the
// application starts): the box plot is shown in twice as many pixels with its
// lines at twice their logical positions and its labels drawn as text at that
// resolution, while the clipboard still gets the 150 x 477 picture; and the
// window carries the program's icon.

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "app/Boxplot.h"
#include "input/UZahlText.h"
#include "tests/app/WindowFixture.h"

namespace {

constexpr int Ratio = 2;

// True when the ratio x ratio device pixels of logical pixel (x, y) are not
// all of one colour: something was drawn finer than a logical pixel there.
bool finerThanLogical(const QImage& shown, int x, int y) {
    const QRgb first = shown.pixel(x * Ratio, y * Ratio);
    for (int dy = 0; dy < Ratio; ++dy) {
        for (int dx = 0; dx < Ratio; ++dx) {
            if (shown.pixel(x * Ratio + dx, y * Ratio + dy) != first) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class WindowScreenTest : public QObject {
    Q_OBJECT

  private slots:
    void plotAtScale2_data();
    void plotAtScale2();
    void windowIcon();
};

void WindowScreenTest::plotAtScale2_data() {
    QTest::addColumn<QStringList>("sample");
    QTest::newRow("start-up sample")
        << QStringList{"6", "12", "7", "4", "5", "10", "6", "2", "4", "5", "3"};
    QTest::newRow("q1 at the minimum") << QStringList{"1", "1", "1", "2", "3"};
    QTest::newRow("negative values") << QStringList{"-5,5", "-1", "0", "2,25", "10", "3"};
    QTest::newRow("labels reaching into the box")
        << QStringList{"1234567", "-1234567", "7654321", "0,001", "3"};
}

void WindowScreenTest::plotAtScale2() {
    QFETCH(QStringList, sample);
    WindowFixture w;
    QVERIFY(w.activated);
    QCOMPARE(control<ImageView>(w.form, "Image1")->devicePixelRatioF(), qreal(Ratio));
    control<QScrollBar>(w.form, "ScrollBar1")->setValue(static_cast<int>(sample.size()));
    QCOMPARE(Anzahl, static_cast<int>(sample.size()));
    for (int r = 1; r <= sample.size(); ++r) {
        control<StringGrid>(w.form, "StringGrid1")->setCells(1, r, sample[r - 1]);
    }
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonClipbrd"), Qt::LeftButton);
    QCOMPARE(w.platform.log(), QStringList{"clipboard: 150x477"});

    // The clipboard gets the exact picture of 150 x 477 pixels.
    const QImage copied = w.platform.calls.back().image;
    const BoxplotGeometry g = boxplotGeometry(FeldSortiert, Anzahl, 477);
    QCOMPARE(copied.devicePixelRatio(), 1.0);
    QCOMPARE(copied, boxplotImage(QSize(150, 477), g));

    // What the window shows: 300 x 954 device pixels.
    const QPixmap grabbed = control<ImageView>(w.form, "Image1")->grab();
    QCOMPARE(grabbed.devicePixelRatio(), qreal(Ratio));
    const QImage shown = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(300, 954));

    // The labels' bands: the rows of their white boxes, 17 pixels from each top.
    const int tops[] = {g.u - 8, g.yQ1 - 8, g.yQ3 - 8, g.yMedian - 8, 3};
    const auto inLabelBand = [&](int y) {
        for (const int top : tops) {
            if (y >= top && y < top + 17) {
                return true;
            }
        }
        return false;
    };
    // Outside them every logical pixel of the picture covers its 2 x 2 device
    // pixels exactly: each line lies at twice its logical position, as wide
    // and as long as twice the picture's line, and nothing else is drawn.
    for (int y = 0; y < 477; ++y) {
        if (inLabelBand(y)) {
            continue;
        }
        for (int x = 0; x < 150; ++x) {
            for (int d = 0; d < Ratio * Ratio; ++d) {
                const int dx = d % Ratio;
                const int dy = d / Ratio;
                if (shown.pixel(x * Ratio + dx, y * Ratio + dy) != copied.pixel(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) differs from "
                                                    "logical pixel (%3, %4)")
                                         .arg(x * Ratio + dx)
                                         .arg(y * Ratio + dy)
                                         .arg(x)
                                         .arg(y)));
                }
            }
        }
    }
    // Each label is drawn as text at the screen's resolution, not as the
    // enlarged pixels of the small picture: within its box some logical pixel
    // has device pixels of different colours.
    const QFontMetrics metrics(boxplotFont());
    const QString texts[] = {
        QStringLiteral("min = ") + QString::fromStdString(FormatFest(g.minimum)),
        QStringLiteral(" Q1 = ") + QString::fromStdString(FormatFest(g.q1)),
        QStringLiteral(" Q3 = ") + QString::fromStdString(FormatFest(g.q3)),
        QStringLiteral("med = ") + QString::fromStdString(FormatFest(g.median)),
        QStringLiteral("max = ") + QString::fromStdString(FormatFest(g.maximum)),
    };
    for (int i = 0; i < 5; ++i) {
        int finer = 0;
        const int right = std::min(150, 3 + metrics.horizontalAdvance(texts[i]));
        for (int y = std::max(tops[i], 0); y < tops[i] + 17; ++y) {
            for (int x = 3; x < right; ++x) {
                finer += finerThanLogical(shown, x, y) ? 1 : 0;
            }
        }
        QVERIFY2(finer > 0, qPrintable(texts[i]));
    }
}

void WindowScreenTest::windowIcon() {
    WindowFixture w;
    QVERIFY(w.activated);
    const QIcon icon = w.form.windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48, 64}) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }
    // A picture, not an empty square: the box of the plot in the middle is
    // opaque, the corner outside the rounded frame transparent.
    const QImage picture = icon.pixmap(QSize(64, 64), 1.0).toImage();
    QCOMPARE(picture.size(), QSize(64, 64));
    QCOMPARE(qAlpha(picture.pixel(32, 32)), 255);
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
}

int main(int argc, char* argv[]) {
    // The whole test runs on a screen scaled to 200 %.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    WindowScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_screen.moc"
