// The data table in the window: selection veto, navigation, typing and the
// character filter, Delete, F2, Enter, leaving the table, reading it back.

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "input/UZahlText.h"
#include "tests/app/KeyScript.h"
#include "tests/app/WindowFixture.h"

namespace {

// The eleven texts of column 1, "xi", at start-up, for rows 1 to 11. Tests compare w.column(1)
// with it to show a step changed no cell, or copy it and replace one entry where a single cell was
// edited.
const QStringList startColumn = {"6,000", "12,000", "7,000", "4,000", "5,000", "10,000",
                                 "6,000", "2,000",  "4,000", "5,000", "3,000"};

// Formats each value of a tFeld with FormatAllgemein so a read-back field can be compared as
// strings. For example, the start-up "12,000" of row 2 comes back as "12".
QStringList allgemein(const tFeld& feld) {
    QStringList texts;
    for (Extended x : feld) {
        texts << QString::fromStdString(FormatAllgemein(x));
    }
    return texts;
}

} // namespace

// Registers GridRect with Qt's meta-type system, so rangeSelection_data can use it in addColumn
// and rangeSelection can read it with QFETCH.
Q_DECLARE_METATYPE(GridRect)

class WindowTableTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs a slot once for each row its matching _data slot adds, and runs a slot without
    // one just once.
    void veto_data();
    void veto();
    void typing_data();
    void typing();
    void enterOnLastRow_data();
    void enterOnLastRow();
    void noCurrentCell_data();
    void noCurrentCell();
    void leavingCommits_data();
    void leavingCommits();
    void deactivationKeepsEdit();
    void tabelleLesen_data();
    void tabelleLesen();
    void felderAnzeigenReplacesTypedTexts();
    void rangeSelection_data();
    void rangeSelection();
    void rowSizing();
    void headerRowSizing_data();
    void headerRowSizing();
    void headerRowLook();
};

// An action is either "click col row", which veto splits on blanks, or a key script for
// typeScript. Col and row give where the current cell must end. Clicks and sideways keys never
// take the current cell out of column 1, while vertical moves still work.
void WindowTableTest::veto_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    // Every row starts with a click on row 3 of column "xi".
    QTest::newRow("mouse on sortiert") << "click 2 3" << 1 << 3;
    QTest::newRow("mouse on sortiert, other row") << "click 2 7" << 1 << 3;
    QTest::newRow("mouse on Nr") << "click 0 5" << 1 << 3;
    QTest::newRow("mouse on xi, other row") << "click 1 8" << 1 << 8;
    QTest::newRow("Right") << "{Right}" << 1 << 3;
    QTest::newRow("End") << "{End}" << 1 << 3;
    // Ctrl+End reaches the last row, 11, but the column stays 1.
    QTest::newRow("Ctrl+End: the last row") << "{C-End}" << 1 << 11;
    QTest::newRow("Tab") << "{Tab}" << 1 << 3;
    QTest::newRow("Shift+Tab as Backtab") << "{BackTab}" << 1 << 3;
    QTest::newRow("Shift+Tab") << "{S-Tab}" << 1 << 3;
    QTest::newRow("Left stays in xi") << "{Left}" << 1 << 3;
    QTest::newRow("Home stays in xi") << "{Home}" << 1 << 3;
    QTest::newRow("Up") << "{Up}" << 1 << 2;
    QTest::newRow("Down") << "{Down}" << 1 << 4;
    // From row 3 the second Up already reaches row 1, the first data row, so the third and fourth
    // Up change nothing.
    QTest::newRow("Up stops at the first row") << "{Up}{Up}{Up}{Up}" << 1 << 1;
    // From row 3 the eighth Down reaches row 11, so the last two change nothing.
    QTest::newRow("Down stops at the last row") << "{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                                                   "{Down}{Down}{Down}"
                                                << 1 << 11;
    QTest::newRow("Page Down to the last row") << "{PgDn}" << 1 << 11;
    // With the editor opened by F2, Right and Tab are still refused as moves, while Down moves to
    // row 4 as it does without the editor.
    QTest::newRow("Right while editing") << "{F2}{Right}" << 1 << 3;
    QTest::newRow("Tab while editing") << "{F2}{Tab}" << 1 << 3;
    QTest::newRow("Down while editing") << "{F2}{Down}" << 1 << 4;
}

// Each row first clicks cell (1,3) and checks that the grid has the focus there. It then runs the
// action and checks the position, a one-cell selection, the focus, an unchanged column 1 and an
// empty platform log.
void WindowTableTest::veto() {
    QFETCH(QString, action);
    QFETCH(int, col);
    QFETCH(int, row);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    w.clickCell(1, 3);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->Row(), 3);
    if (action.startsWith(QLatin1String("click"))) {
        const QStringList parts = action.split(QLatin1Char(' '));
        // In a click action, parts[1] is the column and parts[2] the row handed to clickCell.
        w.clickCell(parts[1].toInt(), parts[2].toInt());
    } else {
        typeScript(action);
    }
    QCOMPARE(grid->Col(), col);
    QCOMPARE(grid->Row(), row);
    // A refused move must also leave no block selected: the selection is the current cell alone.
    QCOMPARE(grid->Selection(), (GridRect{col, row, col, row}));
    // The focus stays in the table; nothing is reported.
    QVERIFY(QApplication::focusWidget() == grid || grid->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(w.column(1), startColumn);
    QCOMPARE(w.platform.log(), QStringList());
}

// Cell is the final text of (1,2) and editing tells whether the inplace editor is still open.
// EditorText is the editor's text, checked only when it is open, and row is the final current row.
void WindowTableTest::typing_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<int>("row");
    // Every row starts with a click on row 2 of column "xi", which shows
    // "12,000"; row is the current row at the end.
    QTest::newRow("digits replace the text") << "42{Enter}"
                                             << "42" << false << "" << 3;
    // Without Enter the "42" lives only in the editor, and the cell keeps "12,000" until the edit
    // is stored.
    QTest::newRow("typing opens the editor") << "42"
                                             << "12,000" << true << "42" << 2;
    QTest::newRow("point becomes comma") << "1.5{Enter}"
                                         << "1,5" << false << "" << 3;
    // F2 keeps the text and adds to its end, so ".5" becomes ",5" and the result "12,000,5" is
    // stored. The filter does not check that the whole is a number.
    QTest::newRow("point becomes comma in an open editor") << "{F2}.5{Enter}"
                                                           << "12,000,5" << false << "" << 3;
    // Of "a-1 +2Ex" only the digits 1 and 2 pass the filter, giving "12".
    QTest::newRow("letters, signs and blanks are dropped") << "a-1 +2Ex{Enter}"
                                                           << "12" << false << "" << 3;
    // '#' and '$' pass the filter, so a text like tabelleLesen's "12#" can come from typing.
    QTest::newRow("hash and dollar pass") << "#$1{Enter}"
                                          << "#$1" << false << "" << 3;
    // The dropped "x" still opens the editor, which shows the old "12,000" with nothing inserted.
    QTest::newRow("a dropped first key keeps the text selected")
        << "x"
        << "12,000" << true << "12,000" << 2;
    QTest::newRow("F2 keeps the text") << "{F2}5{Enter}"
                                       << "12,0005" << false << "" << 3;
    QTest::newRow("Delete empties the cell") << "{Del}"
                                             << "" << false << "" << 2;
    QTest::newRow("Delete in the open editor") << "{F2}{Del}"
                                               << "" << true << "" << 2;
    // Delete in the editor empties the whole text, not one character. After Home it leaves ""
    // rather than "2,000", so 7 gives "7".
    QTest::newRow("Delete after Home in the editor, then typing") << "{F2}{Home}{Del}7{Enter}"
                                                                  << "7" << false << "" << 3;
    // Backspace works per character. Left puts the cursor before the last '0', and Backspace
    // removes the '0' before it: "12,000" becomes "12,00".
    QTest::newRow("Left and Backspace in the editor") << "{F2}{Left}{Bksp}{Enter}"
                                                      << "12,00" << false << "" << 3;
    QTest::newRow("Delete in the editor, then typing") << "{F2}{Del}7{Enter}"
                                                       << "7" << false << "" << 3;
    // The cell is already empty when Delete comes in the editor: the editor
    // shows the empty text all the same.
    QTest::newRow("Delete, 5, Delete empties the editor") << "{Del}5{Del}"
                                                          << "" << true << "" << 2;
    // The first Delete already stored "" in the cell, so Enter stores the empty editor text and
    // moves to row 3.
    QTest::newRow("Delete, 5, Delete, Enter stores nothing") << "{Del}5{Del}{Enter}"
                                                             << "" << false << "" << 3;
    QTest::newRow("Delete, 5, Delete, 7") << "{Del}5{Del}7{Enter}"
                                          << "7" << false << "" << 3;
    // The first Delete stores "", the second finds the cell empty, "12" opens the editor, and the
    // last Delete empties it while the cell stays "".
    QTest::newRow("Delete twice, 12, Delete") << "{Del}{Del}12{Del}"
                                              << "" << true << "" << 2;
    // Enter goes on down the column, as in a spreadsheet; an open edit is
    // stored first.
    QTest::newRow("Enter on a cell goes to the next row") << "{Enter}"
                                                          << "12,000" << false << "" << 3;
    QTest::newRow("Enter twice goes two rows on") << "{Enter}{Enter}"
                                                  << "12,000" << false << "" << 4;
    // Backspace on a closed cell starts an empty edit. Enter stores "" and moves on.
    QTest::newRow("Backspace clears") << "{Bksp}{Enter}"
                                      << "" << false << "" << 3;
    // Escape closes the editor without storing, so the cell keeps "12,000" and row 2 stays
    // current.
    QTest::newRow("Escape drops the edit") << "99{Esc}"
                                           << "12,000" << false << "" << 2;
    // Up stores "55" before it moves to row 1.
    QTest::newRow("Up ends the edit and moves") << "55{Up}"
                                                << "55" << false << "" << 1;
    // Tab is refused as a move and leaves the editor open with "55" unstored.
    QTest::newRow("Tab keeps editing") << "55{Tab}"
                                       << "12,000" << true << "55" << 2;
}

// Besides cell (1,2), the editor state and the position, this checks that the focus is in the
// editor when it is open. It also checks that only row 2 of column 1 differs from startColumn and
// that the log is empty.
void WindowTableTest::typing() {
    QFETCH(QString, script);
    QFETCH(QString, cell);
    QFETCH(bool, editing);
    QFETCH(QString, editorText);
    QFETCH(int, row);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    w.clickCell(1, 2);
    typeScript(script);
    QCOMPARE(grid->Cells(1, 2), cell);
    QCOMPARE(grid->EditorMode(), editing);
    if (editing) {
        QCOMPARE(grid->inplaceEditor()->text(), editorText);
        QCOMPARE(QApplication::focusWidget(), grid->inplaceEditor());
    }
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->Row(), row);
    // No other cell changed.
    QStringList expected = startColumn;
    // Index 1 is row 2, since rows 1 to 11 map to indexes 0 to 10.
    expected[1] = cell;
    QCOMPARE(w.column(1), expected);
    // Column 2, "sortiert", must still show eleven "0,000" texts after any typing in column xi.
    QCOMPARE(w.column(2), QStringList(11, QStringLiteral("0,000")));
    QCOMPARE(w.platform.log(), QStringList());
}

// On the last row Enter has no row to go on to: it opens the editor with
// the text selected, and in the open editor stores the text; the cell stays
// current.
void WindowTableTest::enterOnLastRow_data() {
    // Cell is the final text of (1,11), the last row, which starts as "3,000". Editing tells
    // whether the editor is open at the end.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("editing");
    QTest::newRow("Enter opens the editor") << "{Enter}"
                                            << "3,000" << true;
    QTest::newRow("Enter twice stores the text unchanged") << "{Enter}{Enter}"
                                                           << "3,000" << false;
    QTest::newRow("Enter then typing replaces the text") << "{Enter}8{Enter}"
                                                         << "8" << false;
    // A comma can be typed directly. Enter stores "7,5" and, with no row below, row 11 stays
    // current.
    QTest::newRow("a typed value is stored and stays current") << "7,5{Enter}"
                                                               << "7,5" << false;
}

// When the editor is left open, its whole text must be selected, so the next key replaces it, as
// the "Enter then typing" row shows.
void WindowTableTest::enterOnLastRow() {
    QFETCH(QString, script);
    QFETCH(QString, cell);
    QFETCH(bool, editing);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    w.clickCell(1, 11);
    typeScript(script);
    QCOMPARE(grid->Cells(1, 11), cell);
    QCOMPARE(grid->EditorMode(), editing);
    if (editing) {
        QCOMPARE(grid->inplaceEditor()->selectedText(), cell);
    }
    QCOMPARE(grid->Row(), 11);
    QCOMPARE(w.platform.log(), QStringList());
}

// LeftBefore chooses whether the grid lost its current cell by a click into another field, or
// never had one since start-up. Script is a key sequence that must change nothing.
void WindowTableTest::noCurrentCell_data() {
    QTest::addColumn<bool>("leftBefore");
    QTest::addColumn<QString>("script");
    QTest::newRow("after start-up: digits") << false << "5";
    QTest::newRow("after start-up: Enter") << false << "{Enter}";
    QTest::newRow("after start-up: Delete") << false << "{Del}";
    QTest::newRow("after start-up: F2 and digits") << false << "{F2}5{Enter}";
    QTest::newRow("after leaving: digits") << true << "5";
    QTest::newRow("after leaving: Enter") << true << "{Enter}";
    QTest::newRow("after leaving: Delete") << true << "{Del}";
}

// With no current cell, Col and Row are both -1. Focusing the grid and typing must not pick a
// cell, open the editor, change column 1 or log anything.
void WindowTableTest::noCurrentCell() {
    QFETCH(bool, leftBefore);
    QFETCH(QString, script);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    if (leftBefore) {
        w.clickCell(1, 4);
        // A click into the Edit_Min field takes the focus out of the table, which drops the
        // current cell to -1.
        QTest::mouseClick(control<QLineEdit>(w.form, "Edit_Min"), Qt::LeftButton);
        QCOMPARE(grid->Col(), -1);
    }
    // The focus comes with a Tab reason, as by keyboard navigation. The checks below show that
    // this does not pick a current cell either.
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), grid);
    typeScript(script);
    QCOMPARE(grid->Col(), -1);
    QCOMPARE(grid->Row(), -1);
    QCOMPARE(grid->EditorMode(), false);
    QCOMPARE(w.column(1), startColumn);
    QCOMPARE(w.platform.log(), QStringList());
}

// How picks the way the focus leaves the table: "button" clicks ButtonClipbrd, "field" clicks
// Edit_bisProz, "next" calls focusNextControl.
void WindowTableTest::leavingCommits_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("click on a button") << "button";
    QTest::newRow("click on the percentage field") << "field";
    QTest::newRow("dialog navigation") << "next";
}

// Starts an unstored edit of "77" in (1,4), leaves the table, and then checks that the edit was
// stored and the current cell and selection were cleared. It also checks that TabelleLesen reads
// 77 for row 4.
void WindowTableTest::leavingCommits() {
    QFETCH(QString, how);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    // What the clicked button sees when it acts.
    QString seenText;
    int seenCol = 0;
    // seenEditing starts true and seenCol 0, the opposite of the expected values, so a lambda that
    // never ran cannot pass the checks.
    bool seenEditing = true;
    int clicks = 0;
    QObject::connect(control<QPushButton>(w.form, "ButtonClipbrd"), &QPushButton::clicked, [&] {
        ++clicks;
        seenText = grid->Cells(1, 4);
        seenCol = grid->Col();
        seenEditing = grid->EditorMode();
    });
    w.clickCell(1, 4);
    typeScript(QStringLiteral("77"));
    QVERIFY(grid->EditorMode());
    // Until the table is left, the "77" exists only in the editor.
    QCOMPARE(grid->Cells(1, 4), QStringLiteral("4,000"));
    if (how == QLatin1String("button")) {
        QTest::mouseClick(control<QPushButton>(w.form, "ButtonClipbrd"), Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(seenText, QStringLiteral("77"));
        QCOMPARE(seenCol, -1);
        QCOMPARE(seenEditing, false);
    } else if (how == QLatin1String("field")) {
        QTest::mouseClick(control<QLineEdit>(w.form, "Edit_bisProz"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w.form, "Edit_bisProz"));
    } else {
        w.form.focusNextControl();
        // In the focus order, the control after the grid is Button_Realfeld.
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(w.form, "Button_Realfeld"));
    }
    QCOMPARE(grid->Cells(1, 4), QStringLiteral("77"));
    QCOMPARE(grid->Col(), -1);
    QCOMPARE(grid->Row(), -1);
    // With no current cell, Selection must equal a default-constructed GridRect.
    QCOMPARE(grid->Selection(), GridRect{});
    QCOMPARE(grid->EditorMode(), false);
    // The command reads the committed text.
    bool alleNull = true;
    bool gueltig = false;
    WindowRoutines(w.form).TabelleLesen(alleNull, gueltig);
    QVERIFY(gueltig);
    QVERIFY(!alleNull);
    // After the read, row 4 gives 77 and every other row its start value in FormatAllgemein form.
    QCOMPARE(allgemein(FeldXi),
             (QStringList{"6", "12", "7", "77", "5", "10", "6", "2", "4", "5", "3"}));
}

// Unlike a move to another control of the same window, the form losing activation keeps the
// current cell and the open editor with "77". On return the focus goes back to the editor, and
// Enter stores the edit and moves to row 5.
void WindowTableTest::deactivationKeepsEdit() {
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    w.clickCell(1, 4);
    typeScript(QStringLiteral("77"));
    // Another window takes the focus, as a message box would.
    QWidget other;
    // The line edit has other as its parent, so it is deleted with other at the end of the test.
    auto* edit = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    // QTRY_COMPARE keeps processing events until the focus change across windows has arrived, or
    // it times out.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->Row(), 4);
    QVERIFY(grid->EditorMode());
    QCOMPARE(grid->inplaceEditor()->text(), QStringLiteral("77"));
    other.close();
    QApplication::setActiveWindow(&w.form);
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QTRY_COMPARE(QApplication::focusWidget(), grid->inplaceEditor());
    typeScript(QStringLiteral("{Enter}"));
    QCOMPARE(grid->Cells(1, 4), QStringLiteral("77"));
    QCOMPARE(grid->Row(), 5);
}

// Cells are the eleven texts written into column 1, and alleNull and gueltig are the flags
// TabelleLesen must return. FeldXi is FeldXi afterwards, as FormatAllgemein texts.
void WindowTableTest::tabelleLesen_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("alleNull");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<QStringList>("feldXi");
    // Every invalid row expects FeldXi to hold these start values afterwards, so a failed read
    // must not leave any of its cells in FeldXi.
    const QStringList start = {"6", "12", "7", "4", "5", "10", "6", "2", "4", "5", "3"};
    QTest::newRow("the start-up texts") << startColumn << false << true << start;
    // The reader accepts what the typing filter would drop: a leading blank (" 3"), a minus sign
    // ("-4") and an exponent ("1E2" gives 100). A bare comma fraction, ",5", gives 0,5, and
    // 0,0000001 comes back as "1E-7".
    QTest::newRow("typed values") << QStringList{"1,5", "2",         " 3", ",5", "-4", "1E2",
                                                 "0",   "0,0000001", "7",  "8",  "9"}
                                  << false << true
                                  << QStringList{"1,5", "2",    "3", "0,5", "-4", "100",
                                                 "0",   "1E-7", "7", "8",   "9"};
    // A single empty cell makes the table invalid.
    QTest::newRow("one empty cell")
        << QStringList{"1", "2", "3", "4", "", "6", "7", "8", "9", "10", "11"} << false << false
        << start;
    // An empty cell does not stop alleNull: with the other cells zero the flag is true, although
    // gueltig is false.
    QTest::newRow("empty first cell, rest zero")
        << QStringList{"", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"} << true << false
        << start;
    // A trailing comma, as in "5,", makes the table invalid, and so does a trailing hash, as in
    // the "12#" row below.
    QTest::newRow("a cell ending in a comma")
        << QStringList{"1", "2", "3", "4", "5,", "6", "7", "8", "9", "10", "11"} << false << false
        << start;
    QTest::newRow("a hash in a cell")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12#"} << false << false
        << start;
    // "0", "0,0", "0,000" and ",0" all read as zero, so alleNull and gueltig are both true.
    QTest::newRow("all zero, typed as 0 and 0,0")
        << QStringList{"0", "0,0", "0", "0,000", "0", "0", "0", "0", "0", "0", ",0"} << true << true
        << start;
    // A value as small as 1E-7 still counts as non-zero, so alleNull stays false.
    QTest::newRow("a tiny value is no zero")
        << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0,0000001"} << false
        << true << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1E-7"};
}

void WindowTableTest::tabelleLesen() {
    QFETCH(QStringList, cells);
    QFETCH(bool, alleNull);
    QFETCH(bool, gueltig);
    QFETCH(QStringList, feldXi);
    WindowFixture w;
    // The loop fills data rows 1 to 11 from cells[0] to cells[10]. This runs without the
    // activation check the other tests make.
    for (int r = 1; r <= 11; ++r) {
        control<StringGrid>(w.form, "StringGrid1")->setCells(1, r, cells[r - 1]);
    }
    // Each flag starts as the opposite of its expected value, so it passes only if TabelleLesen
    // writes it.
    bool gotAlleNull = !alleNull;
    bool gotGueltig = !gueltig;
    WindowRoutines(w.form).TabelleLesen(gotAlleNull, gotGueltig);
    QCOMPARE(gotAlleNull, alleNull);
    QCOMPARE(gotGueltig, gueltig);
    QCOMPARE(allgemein(FeldXi), feldXi);
    // Reading changes no text of the table.
    QCOMPARE(w.column(1), cells);
}

// Row 6 first stores the typed "1,25". FelderAnzeigen then brings the column back to startColumn,
// dropping the stored "1,25" for "10,000". The grid keeps 12 rows: row 0 and eleven data rows.
void WindowTableTest::felderAnzeigenReplacesTypedTexts() {
    WindowFixture w;
    QVERIFY(w.activated);
    w.clickCell(1, 6);
    typeScript(QStringLiteral("1.25{Enter}"));
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Cells(1, 6), QStringLiteral("1,25"));
    WindowRoutines(w.form).FelderAnzeigen();
    QCOMPARE(w.column(1), startColumn);
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->RowCount(), 12);
}

// How names the gesture that follows a click on (1,3). Row is the current row afterwards, and
// selection is the expected block as {col, row, col, row} of its two corners, in the same order
// veto builds it.
void WindowTableTest::rangeSelection_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<GridRect>("selection");
    // Every row starts with a click on row 3 of column "xi".
    QTest::newRow("Shift+Down") << "keys" << 5 << GridRect{1, 3, 1, 5};
    // Shift+Up makes row 2 current while the block spans rows 2 to 3, with the top row first.
    QTest::newRow("Shift+Up") << "up" << 2 << GridRect{1, 2, 1, 3};
    QTest::newRow("drag down to row 6") << "drag" << 6 << GridRect{1, 3, 1, 6};
    // Dragging sideways into column 2 leaves the one-cell selection at (1,3).
    QTest::newRow("drag into sortiert is refused") << "drag sortiert" << 3 << GridRect{1, 3, 1, 3};
    // Two Shift+Downs build rows 3 to 5. A plain Down then moves to row 6 and shrinks the
    // selection to that cell.
    QTest::newRow("a plain Down collapses the block") << "collapse" << 6 << GridRect{1, 6, 1, 6};
    QTest::newRow("a click on the current cell opens its editor")
        << "click again" << 3 << GridRect{1, 3, 1, 3};
}

// After every gesture the current cell is in column 1 and no editor is open. In "click again",
// Escape closes the editor opened by the second click before the checks run.
void WindowTableTest::rangeSelection() {
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(GridRect, selection);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    w.clickCell(1, 3);
    if (how == QLatin1String("keys") || how == QLatin1String("collapse")) {
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        if (how == QLatin1String("collapse")) {
            QTest::keyClick(grid, Qt::Key_Down);
        }
    } else if (how == QLatin1String("click again")) {
        w.clickCell(1, 3);
        QVERIFY(grid->EditorMode());
        // Row 3 shows "7,000", and the second click opens the editor with all of it selected.
        QCOMPARE(grid->inplaceEditor()->selectedText(), QStringLiteral("7,000"));
        typeScript(QStringLiteral("{Esc}"));
    } else if (how == QLatin1String("up")) {
        QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    } else {
        // CellCentre gives viewport coordinates. Press, move and release together make one
        // left-button drag from (1,3) to the target cell.
        const QPoint from = w.cellCentre(1, 3);
        const QPoint to = how == QLatin1String("drag") ? w.cellCentre(1, 6) : w.cellCentre(2, 3);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(grid->viewport(), to);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->Row(), row);
    QCOMPARE(grid->Selection(), selection);
    QCOMPARE(grid->EditorMode(), false);
}

// Dragging the lower border of row 3 in column 0 ten pixels down makes row 3 16 + 10 = 26 high.
// Rows 2 and 4 keep 16, and the drag selects no cell.
void WindowTableTest::rowSizing() {
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    // Drag the lower border of row 3 in the fixed column 10 pixels down.
    const QRect cell = grid->visualRect(grid->model()->index(2, 0));
    // cell.bottom() is the last pixel row inside the cell, where the press catches its lower
    // border.
    const QPoint border(cell.center().x(), cell.bottom());
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseMove(grid->viewport(), border + QPoint(0, 10));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, border + QPoint(0, 10));
    QCOMPARE(grid->RowHeights(3), 26);
    QCOMPARE(grid->RowHeights(2), 16);
    QCOMPARE(grid->RowHeights(4), 16);
    // The drag selected nothing.
    QCOMPARE(grid->Col(), -1);
}

// Only a drag in the fixed column resizes row 0: there it grows from 17 to 27, while in column xi
// it stays 17.
void WindowTableTest::headerRowSizing_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("height");
    QTest::newRow("lower border in the fixed column") << 0 << 27;
    QTest::newRow("lower border in column xi") << 1 << 17;
}

// After the drag, the header is row 0's height plus the grid line width high. Row 1, both column
// widths and the empty current cell stay unchanged.
void WindowTableTest::headerRowSizing() {
    QFETCH(int, col);
    QFETCH(int, height);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    QHeaderView* header = grid->horizontalHeader();
    QWidget* where = header->viewport();
    // Drag the lower border of row 0 (its grid line) 10 pixels down.
    const int x = where->mapFromGlobal(grid->viewport()->mapToGlobal(w.cellCentre(col, 1))).x();
    // height() - 1 is the bottom pixel row of the header viewport, where the press catches row 0's
    // lower border.
    const QPoint border(x, where->height() - 1);
    QTest::mousePress(where, Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseMove(where, border + QPoint(0, 10));
    QTest::mouseRelease(where, Qt::LeftButton, Qt::NoModifier, border + QPoint(0, 10));
    QCOMPARE(grid->RowHeights(0), height);
    QCOMPARE(header->height(), height + grid->GridLineWidth());
    QCOMPARE(grid->RowHeights(1), 16);
    QCOMPARE(grid->ColWidths(0), 40);
    QCOMPARE(grid->ColWidths(1), 80);
    QCOMPARE(grid->Col(), -1);
}

namespace {

// Where the ink of a cell's text starts: the leftmost column of pixels in
// rect that is neither the fill nor a grid line.
int inkStart(const QImage& image, const QRect& rect, QRgb fill) {
    // Scans column by column from the left, each column from top to bottom, so the first pixel
    // that differs from fill is in the leftmost inked column. It returns that offset from
    // rect.left(), or -1 if the rect holds only fill.
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (image.pixel(x, y) != fill) {
                return x - rect.left();
            }
        }
    }
    return -1;
}

} // namespace

// Grabs the grid as an image and checks single pixels. It checks the cream fill and 2-pixel grey
// lines of the three header cells, white past the last column, and a fixed cell in row 1 that
// matches the header cell.
void WindowTableTest::headerRowLook() {
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    const QImage image = grid->grab().toImage();
    const QRgb cream = qRgb(255, 251, 240);
    const QRgb line = qRgb(192, 192, 192);
    const QRgb white = qRgb(255, 255, 255);
    // Row 0 is 17 pixels high with its 2-pixel grid line below: 19 in all,
    // as a data row is 16 + 2.
    const QWidget* header = grid->horizontalHeader();
    QCOMPARE(header->geometry().top(), 0);
    QCOMPARE(header->height(), 19);
    // Data row 1 starts right below the header, at y 19.
    const int dataTop = header->height();
    int left = 0;
    for (int col = 0; col < 3; ++col) {
        const int width = grid->ColWidths(col);
        const QString where = QStringLiteral("column %1").arg(col);
        // The fill, from the top of the row to its bottom, as in column 0.
        for (const int y : {0, 1, 8, 16}) {
            // Pixels just inside both side edges of each header cell must be cream at the sampled
            // heights 0, 1, 8 and 16.
            QVERIFY2(image.pixel(left + 1, y) == cream, qPrintable(where));
            QVERIFY2(image.pixel(left + width - 1, y) == cream, qPrintable(where));
        }
        // The 2-pixel grid lines right of and below each header cell.
        for (const int x : {width, width + 1}) {
            // A column's line lies at x = left + width and one pixel further: column 0, 40 wide,
            // has lines at 40 and 41.
            QVERIFY2(image.pixel(left + x, 5) == line, qPrintable(where));
        }
        for (const int y : {17, 18}) {
            QVERIFY2(image.pixel(left + 5, y) == line, qPrintable(where));
        }
        // Each cell advances by its width plus the 2-pixel line: column 1 starts at 42 and column
        // 2 at 42 + 80 + 2 = 124.
        left += width + 2;
    }
    // Nothing of the header past the last column: the table's white.
    QVERIFY(left < header->width());
    // Sampling every third pixel of header row y 5 past the last column.
    for (int x = left; x < header->width(); x += 3) {
        QVERIFY2(image.pixel(x, 5) == white, qPrintable(QString::number(x)));
    }
    // The fixed cell of data row 1 looks the same: fill, lines and where its
    // text starts ("Nr" above, "1" below).
    QCOMPARE(image.pixel(1, dataTop + 1), cream);
    // x 40 is column 0's right line, and dataTop + 16 is the first pixel row of row 1's lower
    // line, since row 1 is 16 high.
    QCOMPARE(image.pixel(40, dataTop + 5), line);
    QCOMPARE(image.pixel(5, dataTop + 16), line);
    // Both rects stop at the cell's inner size, 40 wide and 17 or 16 high. The grid lines to the
    // right and below fall outside, so only text pixels can differ from cream.
    const int headerInk = inkStart(image, QRect(0, 0, 40, 17), cream);
    const int cellInk = inkStart(image, QRect(0, dataTop, 40, 16), cream);
    // A start greater than 0 shows the header text is there and does not touch the left edge.
    // Equal starts mean "Nr" and "1" share the same left inset.
    QVERIFY(headerInk > 0);
    QCOMPARE(headerInk, cellInk);
}

// QTEST_MAIN supplies main: it creates the application object and runs every private slot of
// WindowTableTest.
QTEST_MAIN(WindowTableTest)
#include "test_window_table.moc"
