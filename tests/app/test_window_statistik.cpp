// The statistics command, the box plot in the window and the clipboard button,
// driven through the real window with mouse clicks and typed keys.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <string_view>

#include "app/Boxplot.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/StartUpResults.h"

namespace {

using CellTexts = QList<QPair<int, QString>>;

// Tests the statistics window the way a user drives it: each test builds a WindowFixture, checks
// that it activated, types into grid cells and fields with simulated mouse clicks and keys,
// presses the command button, and then compares the result fields, both grid columns, the globals
// FeldXi, FeldSortiert, Prozent and Anzahl, the painted picture and the platform's call log. Most
// slots take their rows from a matching _data slot. Where only the command's own effects count, a
// test clears f.platform.calls just before the click. This lambda runs once at static start-up and
// turns each StartUpResultTexts entry into a QString, giving the thirteen texts expected after one
// command on the start-up sample.
const QStringList StartUpResults = [] {
    QStringList texts;
    for (const std::string_view text : StartUpResultTexts) {
        // The length is passed explicitly because a string_view need not end in a null character.
        texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return texts;
}();

void clickButton(QPushButton* button) {
    // QTest clicks the centre of the button when no position is given.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types into whatever has the focus, one key at a time, so that the keys reach
// the in-place editor once the first one has opened it.
void typeText(const QString& text) {
    for (const QChar c : text) {
        // toLatin1 turns any character outside Latin-1 into 0, so only texts such as digits,
        // comma, point and minus can be typed this way.
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
}

// Makes a cell of column "xi" current with the mouse and types the text over
// its contents; Enter ends the edit and stores it. An empty text is typed as
// Delete, which empties the cell.
void typeCell(WindowFixture& f, int row, const QString& text) {
    f.clickCell(1, row);
    if (text.isEmpty()) {
        // No Return follows the Delete; the rows that use an empty text expect the command to
        // reject the table.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        return;
    }
    typeText(text);
    // Without Return the editor would keep the typed text, and the command might not read it from
    // the cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Clicks into a whole-number field, removes its text with Backspace and types
// the new one.
void retypeField(QLineEdit* field, const QString& text) {
    // The click gives the field focus, but the cursor may land anywhere in the text, so End moves
    // it behind the last character before deleting.
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_End);
    // The length is read once, before the loop; that many Backspaces from the end remove every
    // character, e.g. three for "100".
    for (qsizetype i = field->text().size(); i > 0; --i) {
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    typeText(text);
}

// Grabs what the widget named "Image1" actually shows and converts it to RGB32, so it can be
// compared with other images converted the same way.
QImage shownPicture(TForm1& form) {
    return control<ImageView>(form, "Image1")
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels that are not pure white; the clipboard test reads 0 as the untouched white
// surface and anything more as a painted plot.
int nonWhitePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ++count;
            }
        }
    }
    return count;
}

// Turns a list of UTF-8 literals into a QStringList for QCOMPARE against column and result texts.
QStringList fixedTexts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

} // namespace

// QtTest calls each X_data slot to build a table of named rows, then runs X once per row, where
// QFETCH reads that row's columns.
class WindowStatistikTest : public QObject {
    Q_OBJECT

  private slots:
    void startUpSample_data();
    void startUpSample();
    void rejectedTable_data();
    void rejectedTable();
    void typedValues_data();
    void typedValues();
    void faultEndsTheCommand_data();
    void faultEndsTheCommand();
    void plotInTheWindow_data();
    void plotInTheWindow();
    void allValuesEqual();
    void clipboard_data();
    void clipboard();
    void qtClipboardHoldsTheImage_data();
    void qtClipboardHoldsTheImage();
    void cutResultsShowToolTips_data();
    void cutResultsShowToolTips();
    void waysShownAndDescribed();
    void resultsCopiedFromTheContextMenus_data();
    void resultsCopiedFromTheContextMenus();
};

void WindowStatistikTest::startUpSample_data() {
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("results");

    // An empty percentage leaves the field untouched; the test then expects Prozent to stay 60.
    QTest::newRow("percentage 60") << QString() << 1 << StartUpResults;
    QStringList fifty = StartUpResults;
    // Index 8 holds the percentile. At 50 % the expected description elsewhere reads 0,5 · 11 =
    // 5,5 → x₆ = 5, while at 60 % it is 0,6 · 11 = 6,6, so x₇ = 6.
    fifty[8] = QStringLiteral("5");
    QTest::newRow("percentage 50") << QStringLiteral("50") << 1 << fifty;
    // A second press must give the same texts, so the command may not build on its own earlier
    // output.
    QTest::newRow("pressed twice gives the same texts") << QString() << 2 << StartUpResults;
}

void WindowStatistikTest::startUpSample() {
    QFETCH(QString, percentage);
    QFETCH(int, presses);
    QFETCH(QStringList, results);

    WindowFixture f;
    QVERIFY(f.activated);
    // Before any command, all thirteen result fields are empty.
    QCOMPARE(resultTexts(f.form), QStringList(13, QString()));
    if (!percentage.isEmpty()) {
        retypeField(control<QLineEdit>(f.form, "Edit_bisProz"), percentage);
    }
    for (int i = 0; i < presses; ++i) {
        clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));
    }

    QCOMPARE(resultTexts(f.form), results);
    // Long texts such as the mean show their first digits.
    for (QLineEdit* field : resultFields(f.form)) {
        QCOMPARE(field->cursorPosition(), 0);
    }
    // After the command, column 1 shows the sample with three decimals and a comma, and column 2
    // shows it sorted.
    QCOMPARE(f.column(1), fixedTexts({"6,000", "12,000", "7,000", "4,000", "5,000", "10,000",
                                      "6,000", "2,000", "4,000", "5,000", "3,000"}));
    QCOMPARE(f.column(2), fixedTexts({"2,000", "3,000", "4,000", "4,000", "5,000", "5,000", "6,000",
                                      "6,000", "7,000", "10,000", "12,000"}));
    QCOMPARE(FeldSortiert, (tFeld{2, 3, 4, 4, 5, 5, 6, 6, 7, 10, 12}));
    QCOMPARE(FeldXi, (tFeld{6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3}));
    QCOMPARE(Prozent, percentage.isEmpty() ? 60 : percentage.toInt());
    // An empty log means the command caused no beep, message or error.
    QCOMPARE(f.platform.log(), QStringList());
}

void WindowStatistikTest::rejectedTable_data() {
    QTest::addColumn<bool>("computeFirst");
    QTest::addColumn<CellTexts>("cells");
    QTest::addColumn<QStringList>("log");

    // Two different outcomes: one message for a text that is no number, another for a table where
    // every value is zero.
    const QStringList faulty{"beep", "message: Fehlerhafte Daten in der Tabelle !"};
    const QStringList zero{"beep", "message: Alle Daten sind Null !"};
    CellTexts zeros;
    CellTexts zerosWithComma;
    for (int r = 1; r <= 11; ++r) {
        zeros << qMakePair(r, QStringLiteral("0"));
        zerosWithComma << qMakePair(r, QStringLiteral("0,000"));
    }
    CellTexts zerosAndOneBad = zeros;
    // Index 6 is row 7, because the pairs start at row 1. A single bad cell must still give the
    // faulty message, not the all-zero one.
    zerosAndOneBad[6].second = QStringLiteral("1,2,3");

    QTest::newRow("empty cell") << true << CellTexts{{4, QString()}} << faulty;
    // Rows with computeFirst false check the rejection while the result fields are still empty.
    QTest::newRow("empty cell before any command") << false << CellTexts{{11, QString()}} << faulty;
    QTest::newRow("1,2,3 in a cell") << true << CellTexts{{2, QStringLiteral("1,2,3")}} << faulty;
    QTest::newRow("text ending in a comma")
        << true << CellTexts{{9, QStringLiteral("5,")}} << faulty;
    QTest::newRow("every cell 0") << true << zeros << zero;
    QTest::newRow("every cell 0,000 before any command") << false << zerosWithComma << zero;
    QTest::newRow("one bad cell among zeros") << true << zerosAndOneBad << faulty;
}

void WindowStatistikTest::rejectedTable() {
    QFETCH(bool, computeFirst);
    QFETCH(CellTexts, cells);
    QFETCH(QStringList, log);

    WindowFixture f;
    QVERIFY(f.activated);
    if (computeFirst) {
        clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));
    }
    // A snapshot is taken before typing, so the asserts below prove that a rejected command leaves
    // every result, array, column and the picture as they were.
    const QStringList resultsBefore = resultTexts(f.form);
    const tFeld xiBefore = FeldXi;
    const tFeld sortedBefore = FeldSortiert;
    const QStringList sortedColumnBefore = f.column(2);
    const QImage pictureBefore = f.form.bild();

    for (const auto& [row, text] : cells) {
        typeCell(f, row, text);
    }
    const QStringList typedColumn = f.column(1);
    // The log is cleared after typing, so it holds only what the click causes.
    f.platform.calls.clear();
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));

    QCOMPARE(f.platform.log(), log);
    QCOMPARE(resultTexts(f.form), resultsBefore);
    QCOMPARE(FeldXi, xiBefore);
    QCOMPARE(FeldSortiert, sortedBefore);
    // Column 1 keeps the texts exactly as typed; a rejected command does not reformat them into
    // the "2,000" style.
    QCOMPARE(f.column(1), typedColumn);
    QCOMPARE(f.column(2), sortedColumnBefore);
    QCOMPARE(f.form.bild(), pictureBefore);
}

void WindowStatistikTest::typedValues_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("mean");
    QTest::addColumn<QString>("shown");
    // The mean of a second command, which reads the value as now shown.
    QTest::addColumn<QString>("meanAgain");

    QTest::newRow("2,0004 over the 2 in row 8") << 8 << "2,0004"
                                                << "2,0004"
                                                << "5,81821818181818"
                                                << "2,000"
                                                << "5,81818181818182";
    QTest::newRow("1,99951 over the 2 in row 8") << 8 << "1,99951"
                                                 << "1,99951"
                                                 << "5,81813727272727"
                                                 << "2,000"
                                                 << "5,81818181818182";
    // 7 over 6 makes the sum 65, so the mean is 65 / 11 = 5,90909…. The minimum stays 2, and the
    // value is whole, so a second command gives the same mean.
    QTest::newRow("7 over the 6 in row 1") << 1 << "7"
                                           << "2"
                                           << "5,90909090909091"
                                           << "7,000"
                                           << "5,90909090909091";
    // The typed point ends up as the value 5,25 and the cell shows "5,250", so the sum becomes
    // 64,25 and the mean 5,84090…. By contrast, "7.5" written straight into a cell is a conversion
    // fault.
    QTest::newRow("a point typed as the comma") << 5 << "5.25"
                                                << "2"
                                                << "5,84090909090909"
                                                << "5,250"
                                                << "5,84090909090909";
}

void WindowStatistikTest::typedValues() {
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, minimum);
    QFETCH(QString, mean);
    QFETCH(QString, shown);
    QFETCH(QString, meanAgain);

    WindowFixture f;
    QVERIFY(f.activated);
    typeCell(f, row, typed);
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));

    QCOMPARE(control<QLineEdit>(f.form, "Edit_Min")->text(), minimum);
    QCOMPARE(control<QLineEdit>(f.form, "Edit_Mittelwert")->text(), mean);
    QCOMPARE(control<StringGrid>(f.form, "StringGrid1")->Cells(1, row), shown);

    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));
    QCOMPARE(control<QLineEdit>(f.form, "Edit_Mittelwert")->text(), meanAgain);
    QCOMPARE(f.platform.log(), QStringList());
}

void WindowStatistikTest::faultEndsTheCommand_data() {
    QTest::addColumn<CellTexts>("cells");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("sortedColumn");
    QTest::addColumn<QString>("error");

    // Two equal strings: the value put into a cell, and the text expected in the sorted column
    // after it.
    const QString big = QStringLiteral("1E4932");
    const QString bigFixed = QStringLiteral("1E4932");

    // Positions 0 to 4 are rewritten before the mean is reached. Two cells of 1E4932 then sum to
    // 2E4932 and overflow, so the mean field and every later field keep the first command's texts.
    QStringList mean = StartUpResults;
    mean.replace(0, "2");
    mean.replace(1, "1E4932");
    mean.replace(2, "1E4932");
    mean.replace(3, "4");
    mean.replace(4, "5");
    QTest::newRow("sum of two values near the largest overflows the mean")
        << CellTexts{{1, big}, {2, big}} << QString() << mean
        << QStringList{"2,000", "3,000", "4,000",  "4,000",  "5,000", "5,000",
                       "6,000", "7,000", "10,000", bigFixed, bigFixed}
        << QStringLiteral("Gleitkommaüberlauf.");

    // With one big value the mean is (1E4932 + 58) / 11 = 9,0909…E4930 and is written; squaring
    // the big deviation then fails, so the variance and everything after it stay as they were.
    QStringList variance = mean;
    variance.replace(5, "9,09090909090909E4930");
    QTest::newRow("square of a deviation overflows the variance")
        << CellTexts{{1, big}} << QString() << variance
        << QStringList{"2,000", "3,000", "4,000",  "4,000",  "5,000", "5,000",
                       "6,000", "7,000", "10,000", "12,000", bigFixed}
        << QStringLiteral("Gleitkommaüberlauf.");

    // The fault comes before any field or the sorted column changes, so everything still shows the
    // start-up state.
    QTest::newRow("point instead of the comma: conversion fault before any change")
        << CellTexts{{3, QStringLiteral("7.5")}} << QString() << StartUpResults
        << QStringList{"2,000", "3,000", "4,000", "4,000",  "5,000", "5,000",
                       "6,000", "6,000", "7,000", "10,000", "12,000"}
        << QStringLiteral("'7.5' ist kein gültiger Gleitkommawert.");

    // 13 over 12 gives a maximum of 13, position 2 reads 11 (13 − 2), and the mean, variance and
    // standard deviation are written. "6,5" then fails as a whole number, so the percentile and
    // later fields keep their old texts.
    QStringList percentage = StartUpResults;
    percentage.replace(1, "13");
    percentage.replace(2, "11");
    percentage.replace(5, "5,90909090909091");
    percentage.replace(6, "10,0909090909091");
    percentage.replace(7, "3,17661912902839");
    QTest::newRow("percentage that is no whole number")
        << CellTexts{{2, QStringLiteral("13")}} << QStringLiteral("6,5") << percentage
        << QStringList{"2,000", "3,000", "4,000", "4,000",  "5,000", "5,000",
                       "6,000", "6,000", "7,000", "10,000", "13,000"}
        << QStringLiteral("'6,5' ist kein gültiger Integerwert.");
}

// The cells and the percentage field get their texts straight from the test:
// an exponent or a non-whole percentage cannot be typed past the key filters.
void WindowStatistikTest::faultEndsTheCommand() {
    QFETCH(CellTexts, cells);
    QFETCH(QString, percentage);
    QFETCH(QStringList, results);
    QFETCH(QStringList, sortedColumn);
    QFETCH(QString, error);

    WindowFixture f;
    QVERIFY(f.activated);
    // The first command fills every field, so the expected lists can show which fields the faulted
    // command rewrote and which it left.
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));
    QCOMPARE(resultTexts(f.form), StartUpResults);
    const QImage pictureBefore = f.form.bild();

    for (const auto& [row, text] : cells) {
        control<StringGrid>(f.form, "StringGrid1")->setCells(1, row, text);
    }
    if (!percentage.isEmpty()) {
        control<QLineEdit>(f.form, "Edit_bisProz")->setText(percentage);
    }
    f.platform.calls.clear();
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));

    // Exactly one platform call is expected: the error text, with no beep or message.
    QCOMPARE(f.platform.log(), QStringList{QStringLiteral("error: ") + error});
    QCOMPARE(resultTexts(f.form), results);
    QCOMPARE(f.column(2), sortedColumn);
    // A command that ends in a fault leaves the picture unchanged.
    QCOMPARE(f.form.bild(), pictureBefore);
}

void WindowStatistikTest::plotInTheWindow_data() {
    // An empty count keeps the default number of rows; "5" makes the command read only rows 1 to
    // 5.
    QTest::addColumn<QString>("count");
    QTest::addColumn<CellTexts>("cells");
    QTest::addColumn<QList<QPoint>>("black");
    QTest::addColumn<QList<QPoint>>("white");

    // u 469, yQ1 377, yMed 331, yQ3 239: ends of each line, the corners, and
    // the pixels the lines leave out.
    QTest::newRow("start-up sample")
        << QString() << CellTexts{}
        << QList<QPoint>{{110, 469}, {110, 378}, {100, 377}, {119, 377}, {120, 377}, {120, 240},
                         {120, 239}, {101, 239}, {100, 239}, {100, 376}, {110, 238}, {110, 9},
                         {100, 331}, {119, 331}, {105, 469}, {114, 469}, {105, 8},   {114, 8}}
        << QList<QPoint>{{115, 469}, {115, 8},   {110, 470}, {110, 7},  {121, 239},
                         {99, 331},  {121, 377}, {100, 238}, {110, 300}};
    // 1, 1, 1, 2, 3: q1 = minimum = median, so yQ1 = yMed = u = 469 and the
    // lower whisker paints nothing; q3 = 2,5 lies at 123.
    QTest::newRow("q1 equals the minimum")
        << QStringLiteral("5") << CellTexts{{1, "1"}, {2, "1"}, {3, "1"}, {4, "2"}, {5, "3"}}
        << QList<QPoint>{{100, 469}, {119, 469}, {120, 469}, {120, 124}, {120, 123},
                         {101, 123}, {100, 123}, {100, 468}, {110, 122}, {110, 9},
                         {105, 8},   {114, 8},   {105, 469}, {114, 469}}
        << QList<QPoint>{{110, 470}, {115, 8},  {121, 469}, {121, 123},
                         {110, 7},   {99, 300}, {110, 300}};
}

void WindowStatistikTest::plotInTheWindow() {
    QFETCH(QString, count);
    QFETCH(CellTexts, cells);
    QFETCH(QList<QPoint>, black);
    QFETCH(QList<QPoint>, white);

    WindowFixture f;
    QVERIFY(f.activated);
    if (!count.isEmpty()) {
        retypeField(control<QLineEdit>(f.form, "Edit_Anzahl"), count);
        // The global Anzahl must already follow the edited field, before any command.
        QCOMPARE(Anzahl, count.toInt());
    }
    for (const auto& [row, text] : cells) {
        typeCell(f, row, text);
    }
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));

    const QImage& picture = f.form.bild();
    QCOMPARE(picture.size(), QSize(150, 477));
    for (const QPoint& point : black) {
        // Comparing QColor rather than raw QRgb makes a failing compare print readable colours.
        QCOMPARE(QColor(picture.pixel(point)), QColor(Qt::black));
    }
    for (const QPoint& point : white) {
        QCOMPARE(QColor(picture.pixel(point)), QColor(Qt::white));
    }
    // The plot area shows exactly this picture, unscaled.
    QCOMPARE(shownPicture(f.form), picture.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(f.platform.log(), QStringList());
}

// Range 0: every field is written, no fault, and the plot lies on the middle
// line 469 - Round(461 / 2) = 239.
void WindowStatistikTest::allValuesEqual() {
    WindowFixture f;
    QVERIFY(f.activated);
    for (int r = 1; r <= 11; ++r) {
        typeCell(f, r, QStringLiteral("5"));
    }
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));

    QCOMPARE(f.platform.log(), QStringList());
    QCOMPARE(resultTexts(f.form),
             fixedTexts({"5", "5", "0", "5", "5", "5", "0", "0", "5", "5", "5", "0", "[5 ; 5]"}));
    const QImage& picture = f.form.bild();
    // Right of the labels, which stand on the same rows (231 to 247).
    for (int x = 90; x < picture.width(); ++x) {
        const bool onLine = x >= 100 && x <= 120;
        QCOMPARE(QColor(picture.pixel(x, 239)), onLine ? QColor(Qt::black) : QColor(Qt::white));
    }
    // Pixels just above and below the line, and at the whisker ends 469 and 8, stay white, because
    // with a range of 0 nothing but the middle line is drawn.
    for (const QPoint point : {QPoint(110, 240), QPoint(110, 238), QPoint(110, 469), QPoint(110, 8),
                               QPoint(100, 240), QPoint(120, 238)}) {
        QCOMPARE(QColor(picture.pixel(point)), QColor(Qt::white));
    }
    QCOMPARE(shownPicture(f.form), picture.convertToFormat(QImage::Format_RGB32));
}

void WindowStatistikTest::clipboard_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("white");

    // Zero presses copy the surface before anything is drawn, which must be all white.
    QTest::newRow("before any command: the white start-up surface") << 0 << true;
    QTest::newRow("after the command: the plot") << 1 << false;
}

void WindowStatistikTest::clipboard() {
    QFETCH(int, presses);
    QFETCH(bool, white);

    WindowFixture f;
    QVERIFY(f.activated);
    for (int i = 0; i < presses; ++i) {
        clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));
    }
    // The log is cleared after the presses, so it holds only the copy.
    f.platform.calls.clear();
    clickButton(control<QPushButton>(f.form, "ButtonClipbrd"));

    // The platform logs the copied image by its size, which must match the 150 × 477 picture.
    QCOMPARE(f.platform.log(), QStringList{QStringLiteral("clipboard: 150x477")});
    // front() is the only call left after the clear, and its image is what the button handed to
    // the platform.
    const QImage copied = f.platform.calls.front().image.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, shownPicture(f.form));
    QCOMPARE(nonWhitePixels(copied) == 0, white);
}

void WindowStatistikTest::qtClipboardHoldsTheImage_data() {
    QTest::addColumn<QImage>("image");

    QImage white(150, 477, QImage::Format_RGB32);
    white.fill(Qt::white);
    QTest::newRow("white surface") << white;
    // The start-up sample, sorted, with 11 values and a height of 477.
    BoxplotGeometry geometry = boxplotGeometry(tFeld{2, 3, 4, 4, 5, 5, 6, 6, 7, 10, 12}, 11, 477);
    QTest::newRow("plot") << boxplotImage(QSize(150, 477), geometry);
}

void WindowStatistikTest::qtClipboardHoldsTheImage() {
    QFETCH(QImage, image);

    // A real QtPlatform is used instead of the fixture's recording one, so the image must arrive
    // on the application's clipboard.
    QtPlatform platform;
    platform.setClipboardImage(image);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY(data->hasImage());
    // The read-back image is converted to RGB32 because the clipboard may return another format;
    // the white row is built as RGB32, so the two can match.
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), image);
}

// The result fields whose tooltip shows their whole text, as "name: text"
// (the way to the value may follow on the next line).
QStringList toolTips(const QWidget& form) {
    QStringList shown;
    for (const QLineEdit* field : resultFields(form)) {
        // Only the first line of the tooltip is compared, because a way text may follow on the
        // next line.
        const QString wholeText = field->toolTip().section(u'\n', 0, 0);
        // A field counts only when its tooltip repeats its own non-empty text; the median's way
        // text alone is never listed.
        if (!field->text().isEmpty() && wholeText == field->text()) {
            shown << field->objectName() + QStringLiteral(": ") + wholeText;
        }
    }
    return shown;
}

void WindowStatistikTest::cutResultsShowToolTips_data() {
    QTest::addColumn<QStringList>("sample");
    QTest::addColumn<QStringList>("tips");
    QTest::newRow("start-up sample")
        << QStringList{"6", "12", "7", "4", "5", "10", "6", "2", "4", "5", "3"}
        << QStringList{"Edit_Mittelwert: 5,81818181818182", "Edit_Varianz2: 8,76363636363636",
                       "Edit_Standardabweichung2: 2,9603439603594"};
    // The mean 2,5 fits its field. The squared deviations 2,25 + 0,25 + 0,25 + 2,25 = 5 divided by
    // 3 give the variance 1,666…, and its root 1,29099… gives the standard deviation, so only
    // those two are cut.
    QTest::newRow("whole numbers") << QStringList{"1", "2", "3", "4"}
                                   << QStringList{"Edit_Varianz2: 1,66666666666667",
                                                  "Edit_Standardabweichung2: 1,29099444873581"};
    // Q1 −3,125 and Q3 12,25 give an IQR of 15,375. The fences lie 1,5 · 15,375 = 23,0625 outside
    // them, at −26,1875 and 35,3125, and that text is too long for its field.
    QTest::newRow("reals with wide fences")
        << QStringList{"-3,125", "17,375", "4,5", "9,875", "1,0625", "12,25", "-8,5"}
        << QStringList{"Edit_Mittelwert: 4,77678571428571", "Edit_Varianz2: 82,1899181547619",
                       "Edit_Standardabweichung2: 9,06586554912226",
                       "Edit_ZuZo: [-26,1875 ; 35,3125]"};
}

// Each result field narrower than its text shows the whole text as its
// tooltip, none where the text fits; every write updates it.
void WindowStatistikTest::cutResultsShowToolTips() {
    QFETCH(QStringList, sample);
    QFETCH(QStringList, tips);
    WindowFixture f;
    QVERIFY(f.activated);
    // Empty fields before the first command have none.
    QCOMPARE(toolTips(f.form), QStringList());
    // The count and the cells are set without keys, so exponents and negative numbers pass the key
    // filters.
    WindowRoutines(f.form).setAnzahlText(QString::number(sample.size()));
    for (int r = 1; r <= sample.size(); ++r) {
        control<StringGrid>(f.form, "StringGrid1")->setCells(1, r, sample[r - 1]);
    }
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));
    QCOMPARE(f.platform.log(), QStringList());
    QCOMPARE(toolTips(f.form), tips);
    // The next command's short texts take every tooltip away: 0, 0, 2, 2, 1
    // has the mean, the median and the standard deviation 1.
    WindowRoutines(f.form).setAnzahlText(QStringLiteral("5"));
    const QStringList fitting{"0", "0", "2", "2", "1"};
    for (int r = 1; r <= 5; ++r) {
        control<StringGrid>(f.form, "StringGrid1")->setCells(1, r, fitting[r - 1]);
    }
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));
    QCOMPARE(control<QLineEdit>(f.form, "Edit_Standardabweichung2")->text(), QStringLiteral("1"));
    QCOMPARE(toolTips(f.form), QStringList());
    // The percentage field's exit writes the percentile: its tooltip follows.
    FeldXi = tFeld(5, Extended(1) / 3);
    auto* percentage = control<QLineEdit>(f.form, "Edit_bisProz");
    // Moving the focus into the percentage field and then away to Edit_Min runs the field's exit,
    // which rewrites the percentile.
    percentage->setFocus(Qt::TabFocusReason);
    control<QLineEdit>(f.form, "Edit_Min")->setFocus(Qt::TabFocusReason);
    QCOMPARE(toolTips(f.form), QStringList{"Edit_Perzentil: " +
                                           control<QLineEdit>(f.form, "Edit_Perzentil")->text()});
}

// The way to each order measure is its field's tooltip (below a cut text)
// and its accessible description, from the first command on, and follows a
// new percentage; the other fields have none.
void WindowStatistikTest::waysShownAndDescribed() {
    WindowFixture f;
    QVERIFY(f.activated);
    auto* median = control<QLineEdit>(f.form, "Edit_Median");
    // Before the first command the median field has no description.
    QCOMPARE(median->accessibleDescription(), QString());
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));
    const QString way = QStringLiteral("Median: x₆ = 5, der mittlere von 11 Werten");
    QCOMPARE(median->toolTip(), way);
    QCOMPARE(median->accessibleDescription(), way);
    // The mean has no way text, so its tooltip is only the whole, cut text, and it gets no
    // accessible description.
    QCOMPARE(control<QLineEdit>(f.form, "Edit_Mittelwert")->toolTip(),
             QStringLiteral("5,81818181818182"));
    QCOMPARE(control<QLineEdit>(f.form, "Edit_Mittelwert")->accessibleDescription(), QString());
    auto* percentage = control<QLineEdit>(f.form, "Edit_bisProz");
    // The new percentage takes effect only when the focus leaves the field, which is why Edit_Min
    // is given focus next.
    retypeField(percentage, QStringLiteral("50"));
    control<QLineEdit>(f.form, "Edit_Min")->setFocus(Qt::TabFocusReason);
    QCOMPARE(control<QLineEdit>(f.form, "Edit_Perzentil")->accessibleDescription(),
             QStringLiteral("Perzentil 50 %: 0,5 · 11 = 5,5 → x₆ = 5"));
}

void WindowStatistikTest::resultsCopiedFromTheContextMenus_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("ownEntries");
    // A result field's own entries (copy, select all) come first; the
    // statistics group, which the inner groups and the command pass the
    // event on to, has the one.
    QTest::newRow("result field") << "Edit_Q1" << true;
    // Rows with false expect a menu with exactly one entry, the copy action inherited from the
    // statistics group.
    QTest::newRow("inner group") << "GroupBoxMedian" << false;
    QTest::newRow("command button") << "ButtonBerechne_Stat" << false;
}

// A right click (or the menu key) on the statistics group or a result field
// opens a menu whose last entry copies the thirteen results as lines of
// caption, tab and value.
void WindowStatistikTest::resultsCopiedFromTheContextMenus() {
    QFETCH(QString, widget);
    QFETCH(bool, ownEntries);
    WindowFixture f;
    QVERIFY(f.activated);
    // The results must exist before they can be copied.
    clickButton(control<QPushButton>(f.form, "ButtonBerechne_Stat"));
    auto* target = f.find<QWidget>(widget);
    QVERIFY(target);
    // A Keyboard-reason event stands in for the menu key. The menu must still be the active popup
    // after sendEvent returns, so the handler must not wait for the menu to close.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QList<QAction*> actions = menu->actions();
    // More than one entry appears only where the widget adds its own entries in front of the copy
    // action.
    QCOMPARE(actions.size() > 1, ownEntries);
    QCOMPARE(actions.last()->text(), QStringLiteral("Ergebnisse kopieren"));
    actions.last()->trigger();
    // The menu is closed by hand so that no popup outlives the fixture.
    menu->close();
    const QStringList log = f.platform.log();
    // The compute click logs nothing, as startUpSample shows, so the copy must be the only logged
    // call.
    QCOMPARE(log.size(), 1);
    QVERIFY2(log[0].startsWith(QStringLiteral("clipboard text: Minimum\t2\nMaximum\t12\n")),
             qPrintable(log[0]));
    // The fences come from Q1 4 and Q3 7: the IQR is 3, so they are 4 − 4,5 = −0,5 and 7 + 4,5 =
    // 11,5.
    QVERIFY2(log[0].endsWith(QStringLiteral("Perzentil 60 %\t6\n1. Quartil\t4\n3. Quartil\t7\n"
                                            "IQR\t3\n[zu ; zo]\t[-0,5 ; 11,5]\n")),
             qPrintable(log[0]));
}

// QTEST_MAIN creates the QApplication and runs the slots in declared order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowStatistikTest)
#include "test_window_statistik.moc"
