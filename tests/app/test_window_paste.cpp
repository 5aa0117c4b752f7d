// A column of numbers pasted into the table (Ctrl+V, Shift+Insert), taken back
// with Ctrl+Z, and a block of the table copied out of it (Ctrl+C), through real
// key events and the recording platform's clipboard.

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

// Column "xi" after a paste: the start-up texts, cut or lengthened with rows
// of "0,000" to `count`, with `pasted` written from `row` on.
QStringList columnAfter(int count, int row, const QStringList& pasted) {
    QStringList column = startColumn.mid(0, count);
    while (column.size() < count) {
        column << QStringLiteral("0,000");
    }
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        column[row - 1 + i] = pasted[i];
    }
    return column;
}

// FeldXi as FormatAllgemein texts after the count went from 11 to each of
// `counts` in turn: every change keeps the first values and adds zeros.
QStringList sampleAfter(std::initializer_list<int> counts) {
    QStringList feld = startSample;
    for (const int count : counts) {
        feld = feld.mid(0, count);
        while (feld.size() < count) {
            feld << QStringLiteral("0");
        }
    }
    return feld;
}

// The paste key, sent to the widget that has the focus.
void pressPaste(const QString& keys) {
    if (keys == QLatin1String("Ctrl+V")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    } else if (keys == QLatin1String("Ctrl+Z")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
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
    void noValueKeepsTableHandling_data();
    void noValueKeepsTableHandling();
    void undoOnlyRightAfterPaste_data();
    void undoOnlyRightAfterPaste();
    void copy_data();
    void copy();
    void copyThenPaste();
};

// The count before the paste (11, or a count the scroll bar sets first), the
// row made current (0: none), the key; the count, column "xi" and messages
// after it. Every row ends with Ctrl+Z, which puts the table back.
void WindowPasteTest::paste_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<QStringList>("log");
    const QStringList none;
    // From the top (no current cell, or row 1) a column of three or more
    // values is the sample: its length becomes the count.
    QTest::newRow("German column, no current cell")
        << "1,5\n2\n3,25" << 11 << 0 << "Ctrl+V" << 3 << QStringList{"1,5", "2", "3,25"} << none;
    QTest::newRow("English column becomes German")
        << "1.5\n2\n3.25" << 11 << 0 << "Ctrl+V" << 3 << QStringList{"1,5", "2", "3,25"} << none;
    QTest::newRow("Shift+Insert") << "1.5\n2\n3.25" << 11 << 0 << "Shift+Insert" << 3
                                  << QStringList{"1,5", "2", "3,25"} << none;
    QTest::newRow("fewer values than the count, from row 1")
        << numberLines(1, 13) << 25 << 1 << "Ctrl+V" << 13 << numbers(1, 13) << none;
    QTest::newRow("fewer values than the count, from row 5")
        << numberLines(1, 3) << 11 << 5 << "Ctrl+V" << 11 << columnAfter(11, 5, numbers(1, 3))
        << none;
    QTest::newRow("from the current row") << "1,5\n2\n3,25" << 11 << 4 << "Ctrl+V" << 11
                                          << columnAfter(11, 4, {"1,5", "2", "3,25"}) << none;
    QTest::newRow("two values from the top overwrite")
        << "1\n2" << 11 << 0 << "Ctrl+V" << 11 << columnAfter(11, 1, {"1", "2"}) << none;
    QTest::newRow("a header line")
        << "Wert\n1,5\n2\n3" << 11 << 0 << "Ctrl+V" << 3 << QStringList{"1,5", "2", "3"} << none;
    QTest::newRow("a header line from row 4") << "Messwerte x\n7\n8" << 11 << 4 << "Ctrl+V" << 11
                                              << columnAfter(11, 4, {"7", "8"}) << none;
    QTest::newRow("an empty line")
        << "1\n\n2\n3\n"
        << 11 << 0 << "Ctrl+V" << 3 << QStringList{"1", "2", "3"} << none;
    QTest::newRow("CR LF, empty lines and blanks")
        << " 1,5 \r\n\r\n\t\r\n  2\r\n\r\n"
        << 11 << 2 << "Ctrl+V" << 11 << columnAfter(11, 2, {"1,5", "2"}) << none;
    QTest::newRow("old Mac line ends")
        << "7\r8\r9" << 11 << 0 << "Ctrl+V" << 3 << QStringList{"7", "8", "9"} << none;
    QTest::newRow("semicolons") << "4;5; 6 ;" << 11 << 0 << "Ctrl+V" << 3
                                << QStringList{"4", "5", "6"} << none;
    QTest::newRow("spreadsheet block: first column")
        << "1,5\t7\t8\n2\tx\n3,25\t9\n"
        << 11 << 0 << "Ctrl+V" << 3 << QStringList{"1,5", "2", "3,25"} << none;
    // A single value goes into the current cell, as in a spreadsheet.
    QTest::newRow("one value") << "7" << 11 << 3 << "Ctrl+V" << 11 << columnAfter(11, 3, {"7"})
                               << none;
    QTest::newRow("one value and a spreadsheet's line break")
        << "2.5\n"
        << 11 << 3 << "Shift+Insert" << 11 << columnAfter(11, 3, {"2,5"}) << none;
    QTest::newRow("one value between empty lines, CR LF")
        << "\r\n\r\n 7 \r\n\r\n"
        << 11 << 1 << "Ctrl+V" << 11 << columnAfter(11, 1, {"7"}) << none;
    QTest::newRow("a tab row: its first cell")
        << "1,5\t7\t8\n"
        << 11 << 3 << "Ctrl+V" << 11 << columnAfter(11, 3, {"1,5"}) << none;
    QTest::newRow("a header and one value")
        << "xi\n-4" << 11 << 11 << "Ctrl+V" << 11 << columnAfter(11, 11, {"-4"}) << none;
    // What spreadsheets and texts hold, cleaned.
    QTest::newRow("German thousands 1.234,5")
        << "1.234,5\n2\n3" << 11 << 0 << "Ctrl+V" << 3 << QStringList{"1234,5", "2", "3"} << none;
    QTest::newRow("English thousands 1,234.5")
        << "1,234.5\n2\n3" << 11 << 0 << "Ctrl+V" << 3 << QStringList{"1234,5", "2", "3"} << none;
    QTest::newRow("minus sign U+2212") << "\u22123\n\u22121,5\n4" << 11 << 0 << "Ctrl+V" << 3
                                       << QStringList{"-3", "-1,5", "4"} << none;
    QTest::newRow("minus sign U+2212, one value")
        << "\u22123" << 11 << 6 << "Ctrl+V" << 11 << columnAfter(11, 6, {"-3"}) << none;
    QTest::newRow("zero-width space and bidi marks")
        << "\u200B1\n\u200E2\u200B\n\uFEFF3" << 11 << 0 << "Ctrl+V" << 3
        << QStringList{"1", "2", "3"} << none;
    QTest::newRow("no-break and thin spaces as thousands separators")
        << "1\u00A0234\n12\u2009345,5\n1 000" << 11 << 0 << "Ctrl+V" << 3
        << QStringList{"1234", "12345,5", "1000"} << none;
    QTest::newRow("values are taken as text, unchecked")
        << "1e3\nabc\n-2.5.1\n$12" << 11 << 0 << "Ctrl+V" << 4
        << QStringList{"1e3", "abc", "-2,5,1", "$12"} << none;
    // A link to a sample carries the whole sample: from the top, whatever
    // cell is current; a damaged one says what is wrong and changes nothing.
    QTest::newRow("a link to a sample, from row 3")
        << "https://schule.example/borvikp/#daten=1,5;-2;3;4\n"
        << 11 << 3 << "Ctrl+V" << 4 << QStringList{"1,5", "-2", "3", "4"} << none;
    QTest::newRow("a damaged link")
        << "https://schule.example/borvikp/#daten=1;zwei;3" << 11 << 0 << "Ctrl+V" << 11
        << startColumn
        << QStringList{"message: Der Link ist beschädigt: Wert 2 („zwei“) ist keine Zahl."};
    QTest::newRow("mid-table, the count grows") << numberLines(1, 5) << 11 << 9 << "Ctrl+V" << 13
                                                << columnAfter(13, 9, numbers(1, 5)) << none;
    QTest::newRow("20 values from no current cell")
        << numberLines(1, 20) << 11 << 0 << "Ctrl+V" << 20 << numbers(1, 20) << none;
    QTest::newRow("100 values fill the table exactly")
        << numberLines(1, 100) << 11 << 0 << "Shift+Insert" << 100 << numbers(1, 100) << none;
    QTest::newRow("101 values: 100 taken, one message")
        << numberLines(1, 101) << 11 << 0 << "Ctrl+V" << 100 << numbers(1, 100)
        << QStringList{"message: Es wurden nur 100 von 101 Werten übernommen !"};
    QTest::newRow("150 values: 100 taken, one message")
        << numberLines(1, 150) << 11 << 0 << "Ctrl+V" << 100 << numbers(1, 100)
        << QStringList{"message: Es wurden nur 100 von 150 Werten übernommen !"};
    QTest::newRow("150 values from row 60: 41 taken")
        << numberLines(1, 150) << 60 << 60 << "Ctrl+V" << 100
        << columnAfter(100, 60, numbers(1, 41))
        << QStringList{"message: Es wurden nur 41 von 150 Werten übernommen !"};
    QTest::newRow("10^6 values: 100 taken, one message")
        << numberLines(1, 1000000) << 11 << 0 << "Ctrl+V" << 100 << numbers(1, 100)
        << QStringList{"message: Es wurden nur 100 von 1000000 Werten übernommen !"};
}

void WindowPasteTest::paste() {
    QFETCH(QString, clipboard);
    QFETCH(int, before);
    QFETCH(int, row);
    QFETCH(QString, keys);
    QFETCH(int, count);
    QFETCH(QStringList, column);
    QFETCH(QStringList, log);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    if (before != 11) {
        // The scroll bar makes the count first.
        control<QScrollBar>(w.form, "ScrollBar1")->setValue(before);
    }
    focusTable(w, row);
    const QStringList columnBefore = w.column(1);
    const tFeld feldXiBefore = FeldXi;
    const tFeld feldSortiertBefore = FeldSortiert;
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
    // FeldXi holds the start-up sample, cut or lengthened with zeros like any
    // count change; the pasted texts reach it only through the command.
    QCOMPARE(allgemein(FeldXi), sampleAfter({before, count}));
    QCOMPARE(FeldSortiert.size(), static_cast<std::size_t>(count));
    // No editor opened; the current cell stayed where it was.
    QCOMPARE(grid->EditorMode(), false);
    QCOMPARE(grid->Row(), row == 0 ? -1 : row);
    QCOMPARE(resultTexts(w.form), QStringList(13, QString()));

    // Ctrl+Z takes the paste back, count and arrays included, in one step.
    pressPaste(QStringLiteral("Ctrl+Z"));
    QCOMPARE(w.column(1), columnBefore);
    QCOMPARE(Anzahl, before);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->text(), QString::number(before));
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), before);
    QCOMPARE(grid->RowCount(), before + 1);
    QCOMPARE(FeldXi, feldXiBefore);
    QCOMPARE(FeldSortiert, feldSortiertBefore);
    QCOMPARE(grid->EditorMode(), false);
    QCOMPARE(w.platform.log(), log);
    // A second Ctrl+Z has nothing more to take back.
    pressPaste(QStringLiteral("Ctrl+Z"));
    QCOMPARE(w.column(1), columnBefore);
    QCOMPARE(Anzahl, before);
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
        << "5,81818181818182" << sampleAfter({4});
    QTest::newRow("two points in one value are reported")
        << "2\n1.5.2" << QStringList{"beep", "message: Fehlerhafte Daten in der Tabelle !"}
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
    QCOMPARE(allgemein(FeldXi), sampleAfter({Anzahl}));
    QCOMPARE(allgemein(FeldSortiert).mid(0, 11), sorted.mid(0, Anzahl));
    QCOMPARE(w.platform.log(), QStringList());

    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    QCOMPARE(w.platform.log(), logAfterCommand);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Mittelwert")->text(), mittelwert);
    QCOMPARE(allgemein(FeldXi), feldXi);
}

void WindowPasteTest::noValueKeepsTableHandling_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    // Row 0: the table has the focus and no current cell.
    QTest::newRow("one value, no current cell") << "7" << 0 << "Ctrl+V";
    QTest::newRow("empty clipboard") << "" << 3 << "Ctrl+V";
    QTest::newRow("blanks only") << " \n\t\n ; " << 3 << "Shift+Insert";
    QTest::newRow("invisible characters only") << "\u200B\n\uFEFF" << 3 << "Ctrl+V";
    QTest::newRow("a header alone") << "Wert\n" << 3 << "Ctrl+V";
    QTest::newRow("Ctrl+Z with no paste before") << "7" << 3 << "Ctrl+Z";
}

// What the table does with the key while there is nothing to paste or to take
// back is what it does with an empty clipboard.
void WindowPasteTest::noValueKeepsTableHandling() {
    QFETCH(QString, clipboard);
    QFETCH(int, row);
    QFETCH(QString, keys);
    bool editorBefore = false;
    QStringList columnBefore;
    {
        WindowFixture before;
        QVERIFY(before.activated);
        focusTable(before, row);
        pressPaste(keys);
        editorBefore = control<StringGrid>(before.form, "StringGrid1")->EditorMode();
        columnBefore = before.column(1);
    }

    WindowFixture w;
    QVERIFY(w.activated);
    focusTable(w, row);
    w.platform.clipboard = clipboard;
    pressPaste(keys);
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->EditorMode(), editorBefore);
    QCOMPARE(w.column(1), columnBefore);
    QCOMPARE(w.column(1), startColumn);
    QCOMPARE(Anzahl, 11);
    QCOMPARE(w.platform.log(), QStringList());
}

void WindowPasteTest::undoOnlyRightAfterPaste_data() {
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("undone");
    QTest::newRow("right after") << "" << true;
    QTest::newRow("after moving the current cell") << "{Down}" << true;
    QTest::newRow("after a typed value") << "9{Enter}" << false;
    QTest::newRow("after Delete") << "{Del}" << false;
    QTest::newRow("after the statistics command") << "command" << false;
    QTest::newRow("after a count change") << "count" << false;
}

// Ctrl+Z takes back the paste only while it is the last change of the table.
void WindowPasteTest::undoOnlyRightAfterPaste() {
    QFETCH(QString, between);
    QFETCH(bool, undone);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    w.clickCell(1, 1);
    w.platform.clipboard = numberLines(1, 5);
    pressPaste(QStringLiteral("Ctrl+V"));
    QCOMPARE(Anzahl, 5);
    if (between == QLatin1String("command")) {
        QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
        grid->setFocus(Qt::TabFocusReason);
        w.clickCell(1, 1);
    } else if (between == QLatin1String("count")) {
        control<QScrollBar>(w.form, "ScrollBar1")->setValue(6);
    } else {
        typeScript(between);
    }
    const QStringList columnBefore = w.column(1);
    const int countBefore = Anzahl;
    QVERIFY(!grid->EditorMode());
    pressPaste(QStringLiteral("Ctrl+Z"));
    if (undone) {
        QCOMPARE(w.column(1), startColumn);
        QCOMPARE(Anzahl, 11);
    } else {
        QCOMPARE(w.column(1), columnBefore);
        QCOMPARE(Anzahl, countBefore);
    }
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
        // Enter stores the text and goes on; Up comes back to the cell.
        typeScript(QStringLiteral("1.25{Enter}{Up}"));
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
