// Where the window opens: at the layout's place (399, 140) on a screen where
// it fits, otherwise moved so that as much of it as possible, its caption bar
// first, lies in the screen's available area. The rule on a table of screens,
// and the real window on the screen that ctest gives this program: it runs
// once per screen of tests/app/screens/ (QT_QPA_PLATFORM=offscreen:configfile=),
// 1280 x 1024 also at QT_SCALE_FACTOR=2 (a projector, a small laptop at 200 %).

#include <QScreen>
#include <QtTest>

#include <map>

#include "tests/app/WindowFixture.h"

namespace {

// The outer size of the window: the client area and the frame of the desktop
// the layout was made on.
const QSize Outer(839, 608);

// The running screen as "<width>x<height> at <scale> %", in device pixels.
QString screenName() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen->devicePixelRatio();
    return QStringLiteral("%1x%2 at %3 %")
        .arg(qRound(screen->geometry().width() * ratio))
        .arg(qRound(screen->geometry().height() * ratio))
        .arg(qRound(ratio * 100));
}

} // namespace

class WindowPlaceTest : public QObject {
    Q_OBJECT

  private slots:
    void place_data();
    void place();
    void windowOnScreen();
};

void WindowPlaceTest::place_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("1280 x 1024: the layout's place") << QRect(0, 0, 1280, 1024) << QPoint(399, 140);
    QTest::newRow("exactly as wide as needed")
        << QRect(0, 0, 399 + 839, 140 + 608) << QPoint(399, 140);
    QTest::newRow("panels on the left and on top, still fits")
        << QRect(64, 27, 1216, 997) << QPoint(399, 140);
    QTest::newRow("1024 x 768: moved left") << QRect(0, 0, 1024, 768) << QPoint(185, 140);
    QTest::newRow("1366 x 768 with a panel below: moved up")
        << QRect(0, 0, 1366, 728) << QPoint(399, 120);
    QTest::newRow("800 x 600: too small, the top-left corner in")
        << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("1280 x 1024 at 200 %: 640 x 512") << QRect(0, 0, 640, 512) << QPoint(0, 0);
    QTest::newRow("at 200 % with a panel on top: the caption bar below it")
        << QRect(0, 14, 640, 498) << QPoint(0, 14);
    QTest::newRow("an area right of the place") << QRect(1280, 0, 1920, 1080) << QPoint(1280, 140);
}

void WindowPlaceTest::place() {
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(windowPlace(QPoint(399, 140), Outer, available), expected);
}

// The real window on this program's screen.
void WindowPlaceTest::windowOnScreen() {
    static const std::map<QString, QPoint> places = {
        {QStringLiteral("1280x1024 at 100 %"), QPoint(399, 140)},
        {QStringLiteral("1280x1024 at 200 %"), QPoint(0, 0)},
        {QStringLiteral("1024x768 at 100 %"), QPoint(185, 140)},
        {QStringLiteral("800x600 at 100 %"), QPoint(0, 0)},
    };
    const auto known = places.find(screenName());
    QVERIFY2(known != places.end(), qPrintable(screenName()));
    WindowFixture w;
    QVERIFY(w.activated);
    QCOMPARE(w.form.pos(), known->second);
    // The caption bar's left end is on the screen; where the window fits, all
    // of it is.
    const QRect available = w.form.screen()->availableGeometry();
    QVERIFY(available.contains(w.form.frameGeometry().topLeft()));
    if (available.width() >= Outer.width() && available.height() >= Outer.height()) {
        QVERIFY(available.contains(w.form.frameGeometry()));
    }
    // Its size stays the layout's.
    QCOMPARE(w.form.size(), QSize(TForm1::ClientWidth, TForm1::ClientHeight));
}

QTEST_MAIN(WindowPlaceTest)
#include "test_window_place.moc"
