// A column of numbers pasted into the table (Ctrl+V, Shift+Insert) and a block
// of the table copied out of it (Ctrl+C), through real key events and the
// recording platform's clipboard.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "input/UZahlText.h"
#include "tests/app/KeyScript.h"
#include "tests/app/WindowFixture.h"

namespace {

const QStringList startColumn = {"6,000", "12,000", "7,000", "4,000", "5,000", "10,000",
                                 "6,000", "2,000",  "4,000", "5,000", "3,000"};
const QStringList startSample = {"6", "12", "7", "4", "5", "10", "6", "2", "4", "5", "3"};

QStringList allgemein(const tFeld& feld) {
    QStringList texts;
    for (Extended x : feld) {
        texts << QString::fromStdString(FormatAllgemein(x));
    }
    return texts;
}

// The numbers from..to, one a line.
QString numberLines(int from, int to) {
    QStringList lines;
    for (int i = from; i <= to; ++i) {
        lines << QString::number(i);
    }
    return lines.join(u'\n');
}

QStringList numbers(int from, int to) {
    QStringList texts;
    for (int i = from; i <= to; ++i) {
        texts << QString::number(i);
    }
    return texts;
}

// Column "xi" after a paste: the start-up texts, then `count` - 11 rows of
// "0,000" added by a grown count, with `pasted` written from `row` on.
QStringList columnAfter(int count, int row, const QStringList& pasted) {
    QStringList column = startColumn;
    while (column.size() < count) {
        column << QStringLiteral("0,000");
    }
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        column[row - 1 + i] = pasted[i];
    }
    return column;
}

// The paste key, sent to the widget that has the focus.
void pressPaste(const QString& keys) {
    if (keys == QLatin1String("Ctrl+V")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    }
}

// Row 0: the table takes the focus with no current cell; otherwise that cell
// of column "xi" is clicked.
void focusTable(WindowFixture& w, int row) {
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    if (row == 0) {
        grid->setFocus(Qt::TabFocusReason);
    } else {
        // A row out of view is scrolled to first, once the table has laid out
        // its rows.
        QApplication::processEvents();
        grid->scrollTo(grid->model()->index(row - 1, 1));
        w.clickCell(1, row);
        QCOMPARE(grid->Row(), row);
    }
}

} // namespace

class WindowPasteTest : public QObject {
    Q_OBJECT

  private slots:
    void paste_data();
    void paste();
    void pasteKeepsTypedTexts();
    void pasteLeavesResultsUntilCommand_data();
    void pasteLeavesResultsUntilCommand();
    void singleValueKeepsTableHandling_data();
    void singleValueKeepsTableHandling();
    void copy_data();
    void copy();
    void copyThenPaste();
};

void WindowPasteTest::paste_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<QStringList>("log");
    const QStringList none;
    QTest::newRow("German column, no current cell")
        << "1,5\n2\n3,25" << 0 << "Ctrl+V" << 11 << columnAfter(11, 1, {"1,5", "2", "3,25"})
        << none;
    QTest::newRow("English column becomes German")
        << "1.5\n2\n3.25" << 0 << "Ctrl+V" << 11 << columnAfter(11, 1, {"1,5", "2", "3,25"})
        << none;
    QTest::newRow("Shift+Insert") << "1.5\n2\n3.25" << 0 << "Shift+Insert" << 11
                                  << columnAfter(11, 1, {"1,5", "2", "3,25"}) << none;
    QTest::newRow("from the current row") << "1,5\n2\n3,25" << 4 << "Ctrl+V" << 11
                                          << columnAfter(11, 4, {"1,5", "2", "3,25"}) << none;
    QTest::newRow("CR LF, empty lines and blanks")
        << " 1,5 \r\n\r\n\t\r\n  2\r\n\r\n"
        << 2 << "Ctrl+V" << 11 << columnAfter(11, 2, {"1,5", "2"}) << none;
    QTest::newRow("old Mac line ends")
        << "7\r8\r9" << 0 << "Ctrl+V" << 11 << columnAfter(11, 1, {"7", "8", "9"}) << none;
    QTest::newRow("semicolons") << "4;5; 6 ;" << 0 << "Ctrl+V" << 11
                                << columnAfter(11, 1, {"4", "5", "6"}) << none;
    QTest::newRow("spreadsheet block: first column")
        << "1,5\t7\t8\n2\tx\n3,25\t9\n"
        << 0 << "Ctrl+V" << 11 << columnAfter(11, 1, {"1,5", "2", "3,25"}) << none;
    QTest::newRow("values are taken as text, unchecked")
        << "1e3\nabc\n-2.5.1\n$12" << 0 << "Ctrl+V" << 11
        << columnAfter(11, 1, {"1e3", "abc", "-2,5,1", "$12"}) << none;
    QTest::newRow("mid-table, the count grows")
        << numberLines(1, 5) << 9 << "Ctrl+V" << 13 << columnAfter(13, 9, numbers(1, 5)) << none;
    QTest::newRow("20 values from no current cell")
        << numberLines(1, 20) << 0 << "Ctrl+V" << 20 << columnAfter(20, 1, numbers(1, 20)) << none;
    QTest::newRow("100 values fill the table exactly")
        << numberLines(1, 100) << 0 << "Shift+Insert" << 100 << columnAfter(100, 1, numbers(1, 100))
        << none;
    QTest::newRow("150 values: 100 taken, one message")
        << numberLines(1, 150) << 0 << "Ctrl+V" << 100 << columnAfter(100, 1, numbers(1, 100))
        << QStringList{"message: Es wurden nur 100 von 150 Werten übernommen !"};
    QTest::newRow("150 values from row 60: 41 taken")
        << numberLines(1, 150) << 60 << "Ctrl+V" << 100 << columnAfter(100, 60, numbers(1, 41))
        << QStringList{"message: Es wurden nur 41 von 150 Werten übernommen !"};
}

void WindowPasteTest::paste() {
    QFETCH(QString, clipboard);
    QFETCH(int, row);
    QFETCH(QString, keys);
    QFETCH(int, count);
    QFETCH(QStringList, column);
    QFETCH(QStringList, log);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    if (row > 11) {
        // A row below the start-up table: the scroll bar makes the count first.
        control<QScrollBar>(w.form, "ScrollBar1")->setValue(row);
    }
    focusTable(w, row);
    w.platform.clipboard = clipboard;
    pressPaste(keys);

    QCOMPARE(w.column(1), column);
    QCOMPARE(w.platform.log(), log);
    // The count went the way of a typed count: field, scroll bar, rows, arrays.
    QCOMPARE(Anzahl, count);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->text(), QString::number(count));
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), count);
    QCOMPARE(grid->RowCount(), count + 1);
    QCOMPARE(w.column(0), numbers(1, count));
    QCOMPARE(w.column(2), QStringList(count, QStringLiteral("0,000")));
    // FeldXi holds the start-up sample, lengthened with zeros like any count
    // change; the pasted texts reach it only through the command.
    QStringList feld = startSample;
    while (feld.size() < count) {
        feld << QStringLiteral("0");
    }
    QCOMPARE(allgemein(FeldXi), feld);
    QCOMPARE(FeldSortiert.size(), static_cast<std::size_t>(count));
    // No editor opened; the current cell stayed where it was.
    QCOMPARE(grid->EditorMode(), false);
    QCOMPARE(grid->Row(), row == 0 ? -1 : row);
    QCOMPARE(resultTexts(w.form), QStringList(13, QString()));
}

void WindowPasteTest::pasteKeepsTypedTexts() {
    // Texts typed above the pasted rows survive the rebuild of a grown table.
    WindowFixture w;
    QVERIFY(w.activated);
    w.clickCell(1, 2);
    typeScript(QStringLiteral("77{Enter}"));
    w.clickCell(1, 10);
    w.platform.clipboard = numberLines(1, 5);
    pressPaste(QStringLiteral("Ctrl+V"));
    QStringList expected = columnAfter(14, 10, numbers(1, 5));
    expected[1] = QStringLiteral("77");
    QCOMPARE(w.column(1), expected);
    QCOMPARE(Anzahl, 14);
    QCOMPARE(w.platform.log(), QStringList());
}

void WindowPasteTest::pasteLeavesResultsUntilCommand_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("logAfterCommand");
    QTest::addColumn<QString>("mittelwert");
    QTest::addColumn<QStringList>("feldXi");
    // The command that follows the paste reads the pasted texts like typed ones.
    QTest::newRow("eleven English values")
        << "1.5\n2.5\n3\n4\n5\n6\n7\n8\n9\n10\n11" << QStringList() << "6,09090909090909"
        << QStringList{"1,5", "2,5", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    QTest::newRow("twelve values grow the count")
        << numberLines(1, 12) << QStringList() << "6,5" << numbers(1, 12);
    QTest::newRow("a bad value is reported by the command")
        << "1\n2\nx\n4" << QStringList{"beep", "message: Fehlerhafte Daten in der Tabelle !"}
        << "5,81818181818182" << startSample;
    QTest::newRow("two points in one value are reported")
        << "1.5.2\n2" << QStringList{"beep", "message: Fehlerhafte Daten in der Tabelle !"}
        << "5,81818181818182" << startSample;
}

void WindowPasteTest::pasteLeavesResultsUntilCommand() {
    QFETCH(QString, clipboard);
    QFETCH(QStringList, logAfterCommand);
    QFETCH(QString, mittelwert);
    QFETCH(QStringList, feldXi);
    WindowFixture w;
    QVERIFY(w.activated);
    // A first command on the start-up sample gives results and a plot.
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Mittelwert")->text(),
             QStringLiteral("5,81818181818182"));
    const QStringList results = resultTexts(w.form);
    const QImage plot = w.form.bild();
    const QStringList sorted = allgemein(FeldSortiert);

    focusTable(w, 0);
    w.platform.clipboard = clipboard;
    pressPaste(QStringLiteral("Ctrl+V"));
    // Nothing but the table's texts (and, for a longer column, the count) changed.
    QCOMPARE(resultTexts(w.form), results);
    QCOMPARE(w.form.bild(), plot);
    QCOMPARE(allgemein(FeldXi).mid(0, 11), startSample);
    QCOMPARE(allgemein(FeldSortiert).mid(0, 11), sorted);
    QCOMPARE(w.platform.log(), QStringList());

    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    QCOMPARE(w.platform.log(), logAfterCommand);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Mittelwert")->text(), mittelwert);
    QCOMPARE(allgemein(FeldXi), feldXi);
}

void WindowPasteTest::singleValueKeepsTableHandling_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::newRow("one value, Ctrl+V") << "7"
                                       << "Ctrl+V";
    QTest::newRow("one value and a line break, Shift+Insert") << "7\n"
                                                              << "Shift+Insert";
    QTest::newRow("one value between empty lines") << "\n\n 7 \n\n"
                                                   << "Ctrl+V";
    QTest::newRow("empty clipboard") << ""
                                     << "Ctrl+V";
    QTest::newRow("blanks only") << " \n\t\n ; "
                                 << "Shift+Insert";
}

void WindowPasteTest::singleValueKeepsTableHandling() {
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    // What the table does with the key while the clipboard holds no text.
    bool editorBefore = false;
    QStringList columnBefore;
    {
        WindowFixture before;
        QVERIFY(before.activated);
        before.clickCell(1, 3);
        pressPaste(keys);
        editorBefore = control<StringGrid>(before.form, "StringGrid1")->EditorMode();
        columnBefore = before.column(1);
    }

    WindowFixture w;
    QVERIFY(w.activated);
    w.clickCell(1, 3);
    w.platform.clipboard = clipboard;
    pressPaste(keys);
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->EditorMode(), editorBefore);
    QCOMPARE(w.column(1), columnBefore);
    QCOMPARE(w.column(1), startColumn);
    QCOMPARE(Anzahl, 11);
    QCOMPARE(w.platform.log(), QStringList());
}

void WindowPasteTest::copy_data() {
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("editing");
    // Every row starts with a click on row 3 of column "xi" ("7,000").
    QTest::newRow("the current cell") << "" << QStringList{"clipboard text: 7,000"} << false;
    QTest::newRow("a block of three rows")
        << "S-Down S-Down" << QStringList{"clipboard text: 7,000\n4,000\n5,000"} << false;
    QTest::newRow("a block upward")
        << "S-Up S-Up" << QStringList{"clipboard text: 6,000\n12,000\n7,000"} << false;
    QTest::newRow("a typed text as it stands")
        << "type" << QStringList{"clipboard text: 1,25"} << false;
    QTest::newRow("no current cell after leaving") << "leave" << QStringList() << false;
    QTest::newRow("not the table's copy in the open editor") << "F2" << QStringList() << true;
}

void WindowPasteTest::copy() {
    QFETCH(QString, select);
    QFETCH(QStringList, log);
    QFETCH(bool, editing);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    w.clickCell(1, 3);
    if (select == QLatin1String("type")) {
        typeScript(QStringLiteral("1.25{Enter}"));
    } else if (select == QLatin1String("leave")) {
        QTest::mouseClick(control<QLineEdit>(w.form, "Edit_Min"), Qt::LeftButton);
        grid->setFocus(Qt::TabFocusReason);
        QCOMPARE(grid->Col(), -1);
    } else if (select == QLatin1String("F2")) {
        typeScript(QStringLiteral("{F2}"));
    } else {
        for (const QString& key : select.split(u' ', Qt::SkipEmptyParts)) {
            QTest::keyClick(grid, key == QLatin1String("S-Down") ? Qt::Key_Down : Qt::Key_Up,
                            Qt::ShiftModifier);
        }
    }
    w.platform.clipboard = QStringLiteral("before");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.platform.log(), log);
    QCOMPARE(grid->EditorMode(), editing);
    // Copying changes no cell.
    QStringList expected = startColumn;
    if (select == QLatin1String("type")) {
        expected[2] = QStringLiteral("1,25");
    }
    QCOMPARE(w.column(1), expected);
}

void WindowPasteTest::copyThenPaste() {
    // Rows 1 to 3 copied and pasted from row 10 on: the count grows to 12.
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    w.clickCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    w.clickCell(1, 10);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.column(1), columnAfter(12, 10, {"6,000", "12,000", "7,000"}));
    QCOMPARE(Anzahl, 12);
    QCOMPARE(w.platform.log(), QStringList{"clipboard text: 6,000\n12,000\n7,000"});
}

QTEST_MAIN(WindowPasteTest)
#include "test_window_paste.moc"
