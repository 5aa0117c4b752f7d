// The two sample buttons "Real-Feld erzeugen" and "Int-Feld erzeugen" and
// FeldFuellen: random values from 0 to 100 in column "xi", zeros in column
// "sortiert", everything else as it was.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "input/UZahlText.h"
#include "statistics/Zufall.h"
#include "tests/app/FieldScript.h"

namespace {

// Drives the main window through WindowFixture to check the two sample buttons and FeldFuellen.
// Each test builds a fresh fixture and verifies that it became active. It then either clicks a
// button found by object name or calls WindowRoutines directly. It compares the globals Anzahl,
// FeldXi and FeldSortiert with the table columns, result fields and plot that the window shows.
// The helper maps "real" to Button_Realfeld and any other text to Button_IntFeld.
QPushButton* button(WindowFixture& w, const QString& which) {
    return which == QLatin1String("real") ? control<QPushButton>(w.form, "Button_Realfeld")
                                          : control<QPushButton>(w.form, "Button_IntFeld");
}

} // namespace

class WindowZufallTest : public QObject {
    Q_OBJECT

  private slots:
    void fill_data();
    void fill();
    void resultsStay_data();
    void resultsStay();
    void twoPressesDiffer_data();
    void twoPressesDiffer();
    void feldFuellen_data();
    void feldFuellen();
};

// Each button gets three rows: an empty count keeps the start-up count of 11, while 3 and 100 are
// typed into Edit_Anzahl first; n is the count expected afterwards.
void WindowZufallTest::fill_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("n");
    for (const char* which : {"real", "int"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, start-up count").arg(which)))
            << which << "" << 11;
        QTest::newRow(qPrintable(QStringLiteral("%1, count 3").arg(which))) << which << "3" << 3;
        QTest::newRow(qPrintable(QStringLiteral("%1, count 100").arg(which)))
            << which << "100" << 100;
    }
}

void WindowZufallTest::fill() {
    QFETCH(QString, which);
    QFETCH(QString, count);
    QFETCH(int, n);

    WindowFixture w;
    QVERIFY(w.activated);
    // An empty count skips retyping, so that row checks the count the window starts with.
    if (!count.isEmpty()) {
        retype(control<QLineEdit>(w.form, "Edit_Anzahl"), count);
    }
    // Typing 42 into a table cell before the press shows that the new sample replaces what was
    // edited.
    w.clickCell(1, 2);
    typeScript(QStringLiteral("42{Enter}"));
    QTest::mouseClick(button(w, which), Qt::LeftButton);

    // Count, percentage and focus as they were; the typed text is replaced.
    QCOMPARE(Anzahl, n);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), n);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->text(), QString::number(n));
    QCOMPARE(control<QLineEdit>(w.form, "Edit_bisProz")->text(), QStringLiteral("60"));
    QCOMPARE(QApplication::focusWidget(), button(w, which));
    // An empty platform log means the press made no logged platform call.
    QCOMPARE(w.platform.log(), QStringList());

    QCOMPARE(FeldXi.size(), static_cast<std::size_t>(n));
    // The sorted array goes back to n zeros, which column 2 shows as 0,000 each.
    QCOMPARE(FeldSortiert, tFeld(static_cast<std::size_t>(n), 0.0));
    QCOMPARE(w.column(0), rowNumbers(n));
    QCOMPARE(w.column(2), QStringList(n, QStringLiteral("0,000")));
    const QStringList xi = w.column(1);
    QCOMPARE(xi.size(), n);

    // Whole numbers 0..100, or reals from 0 up to 100 that are not all whole.
    const QRegularExpression shown(QStringLiteral("^[0-9]{1,3},[0-9]{3}$"));
    // Counts the values with no fractional part; it is compared with n once the loop ends.
    int whole = 0;
    for (int i = 0; i < n; ++i) {
        const Extended x = FeldXi[static_cast<std::size_t>(i)];
        // Each cell must show exactly FormatFest of the stored value, e.g. 42 as 42,000, with one
        // to three digits before the comma and three after it.
        QCOMPARE(xi[i], QString::fromStdString(FormatFest(x)));
        QVERIFY2(shown.match(xi[i]).hasMatch(), qPrintable(xi[i]));
        QVERIFY2(x >= 0.0, qPrintable(xi[i]));
        // Casting to int and back drops any fraction, so equality means x is whole.
        if (x == static_cast<Extended>(static_cast<int>(x))) {
            ++whole;
        }
        if (which == QLatin1String("int")) {
            QVERIFY2(x <= 100.0, qPrintable(xi[i]));
            QVERIFY2(xi[i].endsWith(QStringLiteral(",000")), qPrintable(xi[i]));
        } else {
            // Reals stay below 100, while whole numbers may reach 100 itself.
            QVERIFY2(x < 100.0, qPrintable(xi[i]));
        }
    }
    // Both sides are bools: for int every value must be whole, for real at least one must not be.
    QCOMPARE(whole == n, which == QLatin1String("int"));
}

void WindowZufallTest::resultsStay_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("real") << "real";
    QTest::newRow("int") << "int";
}

// A button replaces the sample only: the result fields and the plot go on
// showing the last command's results.
void WindowZufallTest::resultsStay() {
    QFETCH(QString, which);
    WindowFixture w;
    QVERIFY(w.activated);
    // Running the statistics first gives result texts and a plot to compare against after the
    // press.
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    const QStringList results = resultTexts(w.form);
    const QImage plot = control<ImageView>(w.form, "Image1")->grab().toImage();
    QCOMPARE(results.front(), QStringLiteral("2"));

    QTest::mouseClick(button(w, which), Qt::LeftButton);

    QCOMPARE(resultTexts(w.form), results);
    // The grabbed images are compared pixel for pixel, so any redraw of the plot fails here.
    QVERIFY(control<ImageView>(w.form, "Image1")->grab().toImage() == plot);
    QCOMPARE(w.column(2), QStringList(11, QStringLiteral("0,000")));
    // StartColumn holds the start-up xi texts; the new sample must differ from them.
    QVERIFY(w.column(1) != StartColumn);
    QCOMPARE(w.platform.log(), QStringList());
}

void WindowZufallTest::twoPressesDiffer_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("sameSeedBefore");
    QTest::newRow("real") << "real" << false;
    QTest::newRow("int") << "int" << false;
    // These rows put the generator in one fixed state before each press, so the samples can only
    // differ if each press seeds afresh.
    QTest::newRow("real, generator set to the same seed before each press") << "real" << true;
    QTest::newRow("int, generator set to the same seed before each press") << "int" << true;
}

// Every press draws from a new seed taken from the clock, so two presses differ
// even when the generator stood at the same state before each.
void WindowZufallTest::twoPressesDiffer() {
    QFETCH(QString, which);
    QFETCH(bool, sameSeedBefore);
    WindowFixture w;
    QVERIFY(w.activated);
    if (sameSeedBefore) {
        // Sets a known generator state; the same call before the second press would repeat the
        // draw if the button used that state.
        randomSeed(20240601);
    }
    QTest::mouseClick(button(w, which), Qt::LeftButton);
    const tFeld first = FeldXi;
    const QStringList firstShown = w.column(1);
    if (sameSeedBefore) {
        randomSeed(20240601);
    }
    QTest::mouseClick(button(w, which), Qt::LeftButton);

    QVERIFY(FeldXi != first);
    QVERIFY(w.column(1) != firstShown);
}

void WindowZufallTest::feldFuellen_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("count");
    // Covers the zero fill and both random kinds, at the start-up count 11 and at other counts.
    QTest::newRow("Nullen, 11") << int(Nullen) << 11;
    QTest::newRow("Nullen, 3") << int(Nullen) << 3;
    QTest::newRow("ZufallReal, 3") << int(ZufallReal) << 3;
    QTest::newRow("ZufallGanz, 3") << int(ZufallGanz) << 3;
    QTest::newRow("ZufallGanz, 100") << int(ZufallGanz) << 100;
}

// FeldFuellen fills the first Anzahl places and leaves the rest alone.
void WindowZufallTest::feldFuellen() {
    QFETCH(int, art);
    QFETCH(int, count);
    WindowFixture w;
    QVERIFY(w.activated);
    // Anzahl follows the edit's text, and FeldFuellen takes its count from Anzahl.
    retype(control<QLineEdit>(w.form, "Edit_Anzahl"), QString::number(count));
    QCOMPARE(Anzahl, count);

    // Two extra places hold -7.5, which no fill kind produces, so any write past Anzahl or any
    // resize shows up.
    tFeld feld(static_cast<std::size_t>(count) + 2, -7.5);
    WindowRoutines(w.form).FeldFuellen(feld, static_cast<tFuellArt>(art));

    QCOMPARE(feld.size(), static_cast<std::size_t>(count) + 2);
    QCOMPARE(feld[feld.size() - 2], -7.5);
    QCOMPARE(feld[feld.size() - 1], -7.5);
    for (int i = 0; i < count; ++i) {
        const Extended x = feld[static_cast<std::size_t>(i)];
        if (art == Nullen) {
            QCOMPARE(x, 0.0);
        } else {
            QVERIFY(x >= 0.0 && x <= 100.0);
            // ZufallGanz must give whole numbers, and ZufallReal values below 100, as with the
            // buttons.
            QVERIFY(art == ZufallGanz ? x == static_cast<int>(x) : x < 100.0);
        }
    }
}

QTEST_MAIN(WindowZufallTest)
#include "test_window_zufall.moc"
