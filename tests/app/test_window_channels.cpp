// The ways into the editable controls besides typed keys: drops, input-method
// commits, wheel turns over the scroll bar, context-menu actions, the
// middle-click paste and the writes of an assistive tool through a field's
// accessibility interface. Each must either be refused or leave the control
// with the focus, so that its exit check runs before the command reads it; an
// assistive tool's write must meet what the same characters typed meet.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "tests/app/FieldScript.h"
#include "tests/app/InputChannels.h"

// An assistive tool's operations on a field's text.
enum class Write { Insert, Replace, Delete, SetValue };
// Registers the Write enum with Qt's meta-type system so it can serve as a QTest data column
// through addColumn<Write> and be read back with QFETCH in accessibleWriteIsTyped.
Q_DECLARE_METATYPE(Write)

namespace {

// The controls a row names.
QWidget* control(WindowFixture& w, const QString& name) {
    // "editor" resolves to the grid's in-place editor. That may be null while no editor is open,
    // which is why textOf checks it before reading.
    if (name == QLatin1String("editor")) {
        return control<StringGrid>(w.form, "StringGrid1")->inplaceEditor();
    }
    // "viewport" is the grid's viewport. A drop aimed at a cell goes there, at the point that
    // cellCentre gives for that cell.
    if (name == QLatin1String("viewport")) {
        return control<StringGrid>(w.form, "StringGrid1")->viewport();
    }
    // Any other name is looked up by object name through the fixture.
    return w.find<QWidget>(name);
}

// Puts the focus where a row starts: "editor" opens the in-place editor on
// the cell "xi" of row 3 with its text selected, "cell" makes that cell current
// without an editor, a field name clicks the field and selects its text.
void prepare(WindowFixture& w, const QString& where) {
    if (where == QLatin1String("editor") || where == QLatin1String("cell")) {
        // Both table cases first click column 1 of row 3. That makes the cell current, and the
        // exit check of whichever control held the focus runs as for any click.
        w.clickCell(1, 3);
        if (where == QLatin1String("editor")) {
            // F2 opens the in-place editor on the current cell. A failing QVERIFY inside this
            // helper returns only from prepare: the calling test goes on, but the failure is
            // already recorded.
            typeScript(QStringLiteral("{F2}"));
            QVERIFY(control<StringGrid>(w.form, "StringGrid1")->EditorMode());
            // The whole editor text is selected so the first committed or typed character replaces
            // it. For example "2é.5E" leaves "2,5" rather than being inserted into "7,000".
            control<StringGrid>(w.form, "StringGrid1")->inplaceEditor()->selectAll();
        }
        return;
    }
    // A field gets its text selected through selectFieldText, so the next typed or committed text
    // replaces the old value instead of adding to it.
    selectFieldText(w.find<QLineEdit>(where));
}

// The text of a control: a field's text, or the cell "xi" of row 3 (its
// cell "sortiert" for "sortiert").
QString textOf(WindowFixture& w, const QString& name) {
    // "viewport" and "cell" both read Cells(1, 3), the cell that drops aim at and that a cell row
    // makes current.
    if (name == QLatin1String("viewport") || name == QLatin1String("cell")) {
        return control<StringGrid>(w.form, "StringGrid1")->Cells(1, 3);
    }
    // "sortiert" reads the neighbouring column 2 of the same row.
    if (name == QLatin1String("sortiert")) {
        return control<StringGrid>(w.form, "StringGrid1")->Cells(2, 3);
    }
    if (name == QLatin1String("editor")) {
        QLineEdit* editor = control<StringGrid>(w.form, "StringGrid1")->inplaceEditor();
        // Once Enter has stored the edit and the editor is gone, the stored cell text is read
        // instead. This lets outcomes taken before and after the editor closes still be compared.
        return editor != nullptr ? editor->text()
                                 : control<StringGrid>(w.form, "StringGrid1")->Cells(1, 3);
    }
    // Every remaining name must be a QLineEdit, since the lookup result is dereferenced at once.
    return w.find<QLineEdit>(name)->text();
}

QWheelEvent wheelTurn(QWidget* where, int delta) {
    // The event is placed at the centre of the widget, in both local and global coordinates, so
    // the target widget itself receives it.
    const QPoint point = where->rect().center();
    // Only the angle delta is set: no pixel delta, no button, no modifier, no scroll phase, not
    // inverted. In Qt's units 120 is one wheel notch, so a delta of -120 is one notch toward the
    // user.
    return QWheelEvent(point, where->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
}

// What a row leaves behind: the written control's text, the count as the
// program, the scroll bar and the table hold it, the percentile field, every
// report and where the focus is.
struct Outcome {
    // The text of the control that the row wrote, read through textOf.
    QString text;
    // The global Anzahl as the program holds it after the write.
    int count = 0;
    // The scroll bar's value, compared apart from the count so that a scroll bar out of step with
    // Anzahl shows up.
    int scrollBar = 0;
    // RowCount() minus one. accessibleWriteTakesFocusAsClick expects this value to equal Anzahl.
    int tableRows = 0;
    QString perzentil;
    // The whole platform log since the window was built, so it holds reports from earlier steps
    // too.
    QStringList log;
    // The name from focusName, so focus in two separate windows can be compared by name rather
    // than by pointer.
    QString focus;
};

// The name of the widget that has the focus; "editor" for the table's editor.
QString focusName(WindowFixture& w) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        // With no focus widget, "none" is returned so the comparison still yields a value instead
        // of dereferencing null.
        return QStringLiteral("none");
    }
    // The editor is matched by pointer before its object name is read. Each fixture has its own
    // editor, and both runs must name it the same way.
    if (focus == control<StringGrid>(w.form, "StringGrid1")->inplaceEditor()) {
        return QStringLiteral("editor");
    }
    return focus->objectName();
}

Outcome outcomeOf(WindowFixture& w, const QString& where) {
    // The values are listed in the order of Outcome's fields; the aggregate initialisation depends
    // on that order.
    return {textOf(w, where),
            Anzahl,
            control<QScrollBar>(w.form, "ScrollBar1")->value(),
            control<StringGrid>(w.form, "StringGrid1")->RowCount() - 1,
            control<QLineEdit>(w.form, "Edit_Perzentil")->text(),
            w.platform.log(),
            focusName(w)};
}

// The table cell of row 3 that a row names ("cell" or "sortiert"); -1 for a
// field or the editor.
int cellColumn(const QString& where) {
    // Only the two cell names map to a grid column. Every other name yields -1, which
    // writeAccessibly and writeByKeys take as "a line edit".
    if (where == QLatin1String("cell")) {
        return SpalteXi;
    }
    return where == QLatin1String("sortiert") ? SpalteSortiert : -1;
}

// Types the characters of text as the keys that type them.
void typeCharacters(const QString& text) {
    for (const QChar ch : text) {
        // ASCII characters, including control characters such as "\r" and "\b" from the data rows,
        // are handed to typeScript one at a time as one-character scripts.
        if (ch.unicode() < 128) {
            typeScript(QString(ch));
        } else {
            // A key of a German keyboard, such as é: its key code is that of
            // the upper-case letter.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
        }
    }
}

// Writes through the accessibility interface of the control a row names, as
// an assistive tool does through the platform's bridge: a field's or the
// editor's editable text (or its value), or a cell's value.
void writeAccessibly(WindowFixture& w, const QString& where, Write operation, int start, int end,
                     const QString& text) {
    auto* grid = control<StringGrid>(w.form, "StringGrid1");
    // The init-statement keeps col scoped to the cell branch. A name with no grid column falls
    // through to the line-edit path.
    if (const int col = cellColumn(where); col >= 0) {
        QAccessibleInterface* cell =
            QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(3 - 1, col);
        QVERIFY(cell != nullptr);
        // A cell takes only a whole-value write, so any other operation fails the row here.
        QCOMPARE(operation, Write::SetValue);
        // The value is set in one call, as a bridge sets a cell's value, with no click or key in
        // between.
        cell->setText(QAccessible::Value, text);
        return;
    }
    QLineEdit* field =
        where == QLatin1String("editor") ? grid->inplaceEditor() : w.find<QLineEdit>(where);
    QVERIFY(field != nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    QVERIFY(iface != nullptr);
    // Insert, replace and delete need the editable-text interface; without it the row fails rather
    // than falling back to another path.
    QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
    QVERIFY(editable != nullptr);
    switch (operation) {
    case Write::Insert:
        // Inserts at offset start without removing anything. Insert rows give end equal to start,
        // and end is ignored here.
        editable->insertText(start, text);
        break;
    case Write::Replace:
        // Replaces the characters from start up to end, end excluded. For example offsets 1 and 2
        // on "11" replace the second 1, and "5" gives "15".
        editable->replaceText(start, end, text);
        break;
    case Write::Delete:
        // Removes the characters from start up to end, end excluded. For example 1 and 5 on
        // "7,000" leave "7".
        editable->deleteText(start, end);
        break;
    case Write::SetValue:
        // Sets the whole value, so start and end play no part.
        iface->setText(QAccessible::Value, text);
        break;
    }
}

// The same write typed by the user: a click on the field (the editor is open
// already), the range selected with Home, Right and Shift+Right, then the text
// typed key by key over it, or Backspace for a deletion. A cell's value: a
// click on the cell, the text typed (Backspace for none), then Enter.
void writeByKeys(WindowFixture& w, const QString& where, Write operation, int start, int end,
                 const QString& text) {
    if (const int col = cellColumn(where); col >= 0) {
        // The cell is made current by a click, and the text is then typed with no F2, exactly as
        // the keys would reach it.
        w.clickCell(col, 3);
        // An empty value is typed as a single Backspace, so the "cell set nothing" row empties the
        // cell instead of leaving it untouched.
        typeCharacters(text.isEmpty() ? QStringLiteral("\b") : text);
        // Enter stores what was typed into the cell.
        typeScript(QStringLiteral("{Enter}"));
        return;
    }
    QLineEdit* field = where == QLatin1String("editor")
                           ? control<StringGrid>(w.form, "StringGrid1")->inplaceEditor()
                           : w.find<QLineEdit>(where);
    QVERIFY(field != nullptr);
    // The click is what moves the focus and runs the exit check of the control that had it. The
    // editor already holds the focus after prepare, so it is not clicked again.
    if (!field->hasFocus()) {
        QTest::mouseClick(field, Qt::LeftButton);
    }
    if (operation == Write::SetValue) {
        // A whole-value write selects the full text. For "11", start 0 and end 2 make the typed
        // "1x5" replace both digits.
        start = 0;
        end = static_cast<int>(field->text().size());
    } else if (operation == Write::Insert) {
        // An insertion selects nothing. Start 2 on "11" puts the caret after both digits, so "5"
        // makes "115".
        end = start;
    }
    // Home puts the caret at offset 0, so the Right presses count from the start of the text
    // whatever the click left behind.
    QTest::keyClick(field, Qt::Key_Home);
    for (int i = 0; i < start; ++i) {
        QTest::keyClick(field, Qt::Key_Right);
    }
    // Each Shift+Right adds one character to the selection, giving end - start characters in
    // total. For example start 1 and end 2 select only the second "1".
    for (int i = start; i < end; ++i) {
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    }
    // For a deletion, one Backspace removes the selected range. Every Delete row gives an end
    // greater than its start, so there is always a selection to remove.
    typeCharacters(operation == Write::Delete ? QStringLiteral("\b") : text);
}

// Expected log of a row that must produce no report at all.
const QStringList noReports;
// Expected log when a percentage or count leaves the range [1..99] named in the message.
const QStringList rangeMessage{"message: Zahl muss im Bereich [1..99] liegen !"};
// Expected log naming a character position. Rows use 1 for an emptied field and 2 for "1a", whose
// second character is not a digit.
QStringList positionMessage(int position) {
    return {QStringLiteral("message: Fehler an der Position %1").arg(position)};
}

} // namespace

// QtTest runs each private slot once for every row its _data slot adds, and each run builds its
// own WindowFixture.
class WindowChannelTest : public QObject {
    Q_OBJECT

  private slots:
    void dropIsRefused_data();
    void dropIsRefused();
    void inputMethodPassesTheFilter_data();
    void inputMethodPassesTheFilter();
    void wheelOverScrollBarRunsExitCheck_data();
    void wheelOverScrollBarRunsExitCheck();
    void contextMenuKeepsFocus_data();
    void contextMenuKeepsFocus();
    void contextMenuOfFieldWithoutFocus_data();
    void contextMenuOfFieldWithoutFocus();
    void middleClickPastes_data();
    void middleClickPastes();
    void accessibleWriteIsTyped_data();
    void accessibleWriteIsTyped();
    void accessibleWriteTakesFocusAsClick_data();
    void accessibleWriteTakesFocusAsClick();
};

void WindowChannelTest::dropIsRefused_data() {
    // Which widget holds the focus before the drop; "editor" means the grid's in-place editor,
    // opened by prepare.
    QTest::addColumn<QString>("focus");
    // The control that receives the drop. "viewport" means the grid, with the drop aimed at the
    // cell in column 1 of row 3.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");

    // The rows cover values that are too long, out of range or not digits, a target with and
    // without the focus, the editor, a cell, and the percentile field.
    QTest::newRow("60100 onto Edit_bisProz") << "ButtonBerechne_Stat"
                                             << "Edit_bisProz"
                                             << "60100";
    QTest::newRow("600 onto Edit_bisProz") << "ButtonBerechne_Stat"
                                           << "Edit_bisProz"
                                           << "600";
    QTest::newRow("60abc onto Edit_bisProz") << "ButtonBerechne_Stat"
                                             << "Edit_bisProz"
                                             << "60abc";
    QTest::newRow("60100 onto focused Edit_bisProz") << "Edit_bisProz"
                                                     << "Edit_bisProz"
                                                     << "60100";
    QTest::newRow("50 onto Edit_Anzahl") << "ButtonBerechne_Stat"
                                         << "Edit_Anzahl"
                                         << "50";
    QTest::newRow("# onto Edit_Anzahl") << "ButtonBerechne_Stat"
                                        << "Edit_Anzahl"
                                        << "#";
    QTest::newRow("abc onto the table's editor") << "editor"
                                                 << "editor"
                                                 << "abc";
    QTest::newRow("1.5 onto a cell") << "ButtonBerechne_Stat"
                                     << "viewport"
                                     << "1.5";
    QTest::newRow("9 onto Edit_Perzentil") << "ButtonBerechne_Stat"
                                           << "Edit_Perzentil"
                                           << "9";
}

void WindowChannelTest::dropIsRefused() {
    QFETCH(QString, focus);
    QFETCH(QString, target);
    QFETCH(QString, text);
    WindowFixture w;
    QVERIFY(w.activated);
    // Only the editor needs prepare. The other starting widgets get the focus through setFocus,
    // with no click, so no exit check runs before the drop.
    if (focus == QLatin1String("editor")) {
        prepare(w, focus);
    } else {
        w.find<QWidget>(focus)->setFocus();
    }
    // The target's text is read before the drop, so the comparison afterwards proves that nothing
    // of the dropped text arrived.
    const QString before = textOf(w, target);
    QWidget* where = control(w, target);
    QVERIFY(where != nullptr);
    const QPoint point =
        target == QLatin1String("viewport") ? w.cellCentre(1, 3) : where->rect().center();
    // dropText reports whether the drop was accepted; every row requires a refusal.
    QVERIFY(!dropText(where, point, text));
    QCOMPARE(textOf(w, target), before);
    // The count must stay at its start-up value of 11.
    QCOMPARE(Anzahl, 11);

    // The command still reads the start-up state.
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    // With the drop refused, the command finds valid start-up input, so it reports nothing and
    // fills its results.
    QCOMPARE(w.platform.log(), noReports);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), QStringLiteral("6"));
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Max")->text(), QStringLiteral("12"));
}

void WindowChannelTest::inputMethodPassesTheFilter_data() {
    // Where the focus is put first, with prepare's meaning of the names.
    QTest::addColumn<QString>("where");
    // The string committed by the input method; it is empty in the preedit-only rows.
    QTest::addColumn<QString>("commit");
    // The preedit string, which is shown uncommitted; the expected text shows that it alone never
    // changes the value.
    QTest::addColumn<QString>("preedit");
    // The text expected afterwards. For example "é5x-" into Edit_bisProz leaves only "5", and
    // "$1," leaves "$1", so "$" passes where "," does not.
    QTest::addColumn<QString>("text");

    // The field's text is selected first, as typed keys would replace it.
    QTest::newRow("é into Edit_bisProz") << "Edit_bisProz"
                                         << "é"
                                         << ""
                                         << "60";
    QTest::newRow("5 into Edit_bisProz") << "Edit_bisProz"
                                         << "5"
                                         << ""
                                         << "5";
    QTest::newRow("é5x- into Edit_bisProz") << "Edit_bisProz"
                                            << "é5x-"
                                            << ""
                                            << "5";
    QTest::newRow("$1, into Edit_bisProz") << "Edit_bisProz"
                                           << "$1,"
                                           << ""
                                           << "$1";
    QTest::newRow("preedit ^ in Edit_bisProz") << "Edit_bisProz"
                                               << ""
                                               << "^"
                                               << "60";
    QTest::newRow("5 with preedit ^ in Edit_bisProz") << "Edit_bisProz"
                                                      << "5"
                                                      << "^"
                                                      << "5";
    QTest::newRow("ê into Edit_Anzahl") << "Edit_Anzahl"
                                        << "ê"
                                        << ""
                                        << "11";
    QTest::newRow("1ä5 into Edit_Anzahl") << "Edit_Anzahl"
                                          << "1ä5"
                                          << ""
                                          << "15";
    QTest::newRow("é on the current cell") << "cell"
                                           << "é"
                                           << ""
                                           << "7,000";
    QTest::newRow("1.5 on the current cell") << "cell"
                                             << "1.5"
                                             << ""
                                             << "1,5";
    QTest::newRow("é into the editor") << "editor"
                                       << "é"
                                       << ""
                                       << "7,000";
    QTest::newRow("2é.5E into the editor") << "editor"
                                           << "2é.5E"
                                           << ""
                                           << "2,5";
    QTest::newRow("preedit ´ in the editor") << "editor"
                                             << ""
                                             << "´"
                                             << "7,000";
}

void WindowChannelTest::inputMethodPassesTheFilter() {
    QFETCH(QString, where);
    QFETCH(QString, commit);
    QFETCH(QString, preedit);
    QFETCH(QString, text);
    WindowFixture w;
    QVERIFY(w.activated);
    prepare(w, where);
    // The commit goes to the control that prepare gave the focus. The selection made there lets it
    // replace the old text.
    commitInputMethod(commit, preedit);
    if (where == QLatin1String("cell") || where == QLatin1String("editor")) {
        // Enter stores what the editor shows.
        typeScript(QStringLiteral("{Enter}"));
        QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Cells(1, 3), text);
    } else {
        QCOMPARE(w.find<QLineEdit>(where)->text(), text);
    }
    if (where == QLatin1String("Edit_Anzahl")) {
        // The count field must also update the global count. For example "1ä5" gives "15" and
        // Anzahl 15, while "ê" leaves "11" and 11.
        QCOMPARE(Anzahl, text.toInt());
    }
    QCOMPARE(w.platform.log(), noReports);
}

void WindowChannelTest::wheelOverScrollBarRunsExitCheck_data() {
    // The control that holds the focus and the pending input when the wheel turns.
    QTest::addColumn<QString>("where");
    // A script typed over the selected text; "{Del}" empties it.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("log");
    // Whether the turn may change the count. It is true exactly in the rows whose input is valid.
    QTest::addColumn<bool>("turned");

    QTest::newRow("Edit_bisProz 150") << "Edit_bisProz"
                                      << "150" << rangeMessage << false;
    QTest::newRow("Edit_bisProz empty") << "Edit_bisProz"
                                        << "{Del}" << positionMessage(1) << false;
    QTest::newRow("Edit_bisProz 50") << "Edit_bisProz"
                                     << "50" << noReports << true;
    QTest::newRow("Edit_Anzahl empty") << "Edit_Anzahl"
                                       << "{Del}" << positionMessage(1) << false;
    QTest::newRow("Edit_Anzahl #") << "Edit_Anzahl"
                                   << "#"
                                   << QStringList{"error: '#' ist kein gültiger Integerwert.",
                                                  "message: Fehler an der Position 1"}
                                   << false;
    QTest::newRow("Edit_Anzahl 2") << "Edit_Anzahl"
                                   << "2" << noReports << true;
    QTest::newRow("editor 99") << "editor"
                               << "99" << noReports << true;
}

void WindowChannelTest::wheelOverScrollBarRunsExitCheck() {
    QFETCH(QString, where);
    QFETCH(QString, script);
    QFETCH(QStringList, log);
    QFETCH(bool, turned);
    WindowFixture w;
    QVERIFY(w.activated);
    prepare(w, where);
    // This leaves the pending value unchecked in the focused control until something makes it
    // leave.
    typeScript(script);
    // The focus and text are recorded so that a refused turn can be shown to have left both
    // untouched.
    QWidget* focus = QApplication::focusWidget();
    const QString typed = textOf(w, where);

    QWheelEvent wheel = wheelTurn(control<QScrollBar>(w.form, "ScrollBar1"), -120);
    // The event is sent straight to the scroll bar, with no press or focus change of its own. Any
    // exit check that runs therefore comes from the program's handling of the wheel.
    QCoreApplication::sendEvent(control<QScrollBar>(w.form, "ScrollBar1"), &wheel);

    QCOMPARE(w.platform.log(), log);
    // With the start count at 11, a turn shows as a changed Anzahl, and only the valid rows may
    // turn it.
    QCOMPARE(Anzahl != 11, turned);
    // Turned or refused, the scroll bar must show the count that the program holds.
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), Anzahl);
    if (turned) {
        // As after a click on the scroll bar: the focus went there, an open
        // edit was stored before the count changed, and the new count keeps it.
        QCOMPARE(QApplication::focusWidget(), control<QScrollBar>(w.form, "ScrollBar1"));
        QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->EditorMode(), false);
        QStringList expected = startColumnFor(Anzahl);
        if (where == QLatin1String("editor")) {
            // Entry 2 of the column list is the cell that the editor on row 3 was editing, so it
            // must hold the typed "99" as stored before the count changed.
            expected[2] = script;
        }
        QCOMPARE(w.column(1), expected);
    } else {
        QCOMPARE(QApplication::focusWidget(), focus);
        QCOMPARE(textOf(w, where), typed);
        // A refused turn must leave the table column exactly as it started.
        QCOMPARE(w.column(1), StartColumn);
    }
    if (where == QLatin1String("Edit_bisProz") && turned) {
        // A valid percentage stored on the way out of Edit_bisProz also updates the percentile,
        // which must read "5" after "50".
        QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), QStringLiteral("5"));
    }
}

void WindowChannelTest::contextMenuKeepsFocus_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("log");

    // Expected log after a bad value was left in the table editor: a beep and then the table
    // message.
    const QStringList badTable{"beep", "message: Fehlerhafte Daten in der Tabelle !"};
    // Each row gives the focus target, a script typed first, the clipboard text, the menu action,
    // the field text right after the action, and the reports once the field is left for the
    // command. For example Undo after typing "0" over "60" restores "60" with no report.
    QTest::newRow("Edit_bisProz Paste 150") << "Edit_bisProz"
                                            << ""
                                            << "150"
                                            << "Paste"
                                            << "150" << rangeMessage;
    QTest::newRow("Edit_bisProz Paste 60100") << "Edit_bisProz"
                                              << ""
                                              << "60100"
                                              << "Paste"
                                              << "60100" << rangeMessage;
    QTest::newRow("Edit_bisProz Delete") << "Edit_bisProz"
                                         << ""
                                         << ""
                                         << "Delete"
                                         << "" << positionMessage(1);
    QTest::newRow("Edit_bisProz Cut") << "Edit_bisProz"
                                      << ""
                                      << ""
                                      << "Cut"
                                      << "" << positionMessage(1);
    QTest::newRow("Edit_bisProz Undo") << "Edit_bisProz"
                                       << "0"
                                       << ""
                                       << "Undo"
                                       << "60" << noReports;
    QTest::newRow("Edit_bisProz Select All, then a key") << "Edit_bisProz"
                                                         << "{End}"
                                                         << ""
                                                         << "Select All"
                                                         << "60" << noReports;
    QTest::newRow("Edit_Anzahl Paste 1a")
        << "Edit_Anzahl"
        << ""
        << "1a"
        << "Paste"
        << "1a"
        << QStringList{"error: '1a' ist kein gültiger Integerwert.",
                       "message: Fehler an der Position 2"};
    QTest::newRow("Edit_Anzahl Delete") << "Edit_Anzahl"
                                        << ""
                                        << ""
                                        << "Delete"
                                        << "" << positionMessage(1);
    QTest::newRow("editor Paste abc") << "editor"
                                      << ""
                                      << "abc"
                                      << "Paste"
                                      << "abc" << badTable;
    QTest::newRow("editor Delete") << "editor"
                                   << ""
                                   << ""
                                   << "Delete"
                                   << "" << badTable;
}

void WindowChannelTest::contextMenuKeepsFocus() {
    QFETCH(QString, where);
    QFETCH(QString, script);
    QFETCH(QString, clipboard);
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QStringList, log);
    WindowFixture w;
    QVERIFY(w.activated);
    prepare(w, where);
    typeScript(script);
    // The clipboard is filled before the menu opens, so Paste reads the row's text.
    QGuiApplication::clipboard()->setText(clipboard);
    // The control holding the focus after prepare and the script is the one whose menu is opened
    // and that must keep the focus.
    QWidget* field = QApplication::focusWidget();
    // Reports produced before the menu are recorded here. Only those after it are compared,
    // through mid.
    const QStringList beforeMenu = w.platform.log();

    // chooseFromContextMenu returns the names of the actions the menu offered, so the action can
    // be checked as present before anything else.
    const QStringList offered = chooseFromContextMenu(field, field->rect().center(), action);
    // On failure, the message lists what the menu did offer.
    QVERIFY2(offered.contains(action), qPrintable(offered.join(QStringLiteral(", "))));
    // Choosing an action must leave the focus where it was, so that the field's exit check has not
    // yet run.
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(textOf(w, where), text);

    // Leaving the field for the command runs its check.
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    // The pasted or emptied value is reported only now, when the field is left for the command.
    QCOMPARE(w.platform.log().mid(beforeMenu.size()), log);
}

void WindowChannelTest::contextMenuOfFieldWithoutFocus_data() {
    // The field that gets a value first and still holds the focus when the other field's menu is
    // asked for.
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("log");
    // Whether a menu is expected at all. An empty list from chooseFromContextMenu counts as no
    // menu.
    QTest::addColumn<bool>("menu");

    QTest::newRow("Edit_bisProz while Edit_Anzahl is empty")
        << "Edit_Anzahl"
        << "Edit_bisProz" << positionMessage(1) << false;
    QTest::newRow("Edit_Anzahl while Edit_bisProz holds 0")
        << "Edit_bisProz"
        << "Edit_Anzahl" << rangeMessage << false;
    QTest::newRow("Edit_bisProz after a valid Edit_Anzahl") << "Edit_Anzahl"
                                                            << "Edit_bisProz" << noReports << true;
}

void WindowChannelTest::contextMenuOfFieldWithoutFocus() {
    QFETCH(QString, pending);
    QFETCH(QString, target);
    QFETCH(QStringList, log);
    QFETCH(bool, menu);
    WindowFixture w;
    QVERIFY(w.activated);
    QLineEdit* field = w.find<QLineEdit>(pending);
    QLineEdit* other = w.find<QLineEdit>(target);
    selectFieldText(field);
    // The pending value follows from the expected log. No report means the valid "12"; a pending
    // Edit_bisProz gets the out-of-range "0"; otherwise the field is emptied.
    typeScript(log.isEmpty()                              ? QStringLiteral("12")
               : pending == QLatin1String("Edit_bisProz") ? QStringLiteral("0")
                                                          : QStringLiteral("{Del}"));
    const QString otherText = other->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("60100"));

    // The right-click aims at a field without the focus, so the pending field's exit check comes
    // first.
    const QStringList offered = chooseFromContextMenu(other, other->rect().center(), "Paste");
    QCOMPARE(w.platform.log(), log);
    QCOMPARE(!offered.isEmpty(), menu);
    if (menu) {
        // The field that opened its menu has the focus, and its check runs
        // when it is left.
        QCOMPARE(QApplication::focusWidget(), other);
        // The pasted text only has to appear somewhere in the field, wherever the caret placed it
        // among the old text.
        QVERIFY2(other->text().contains(QStringLiteral("60100")), qPrintable(other->text()));
    } else {
        // A refused menu leaves the focus with the pending field and the other field's text
        // unchanged.
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(other->text(), otherText);
    }
}

void WindowChannelTest::middleClickPastes_data() {
    // The field left with a pending value first; empty means the focus stays on the command
    // button.
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("log");
    // Whether the middle release reaches the target field, as counted by MiddleReleaseSpy.
    QTest::addColumn<bool>("reaches");

    QTest::newRow("into Edit_bisProz from the command button")
        << ""
        << "Edit_bisProz" << noReports << true;
    QTest::newRow("into Edit_bisProz after a valid Edit_Anzahl")
        << "Edit_Anzahl"
        << "Edit_bisProz" << noReports << true;
    QTest::newRow("into Edit_bisProz while Edit_Anzahl is empty")
        << "Edit_Anzahl"
        << "Edit_bisProz" << positionMessage(1) << false;
    QTest::newRow("into Edit_Anzahl while Edit_bisProz is empty")
        << "Edit_bisProz"
        << "Edit_Anzahl" << positionMessage(1) << false;
    QTest::newRow("into Edit_Anzahl while Edit_bisProz holds 100")
        << "Edit_bisProz"
        << "Edit_Anzahl" << rangeMessage << false;
}

void WindowChannelTest::middleClickPastes() {
    QFETCH(QString, pending);
    QFETCH(QString, target);
    QFETCH(QStringList, log);
    QFETCH(bool, reaches);
    WindowFixture w;
    QVERIFY(w.activated);
    if (!pending.isEmpty()) {
        selectFieldText(w.find<QLineEdit>(pending));
        // The pending value follows from the expected log: "12" passes, "100" gives the range
        // message, "{Del}" gives the position message.
        typeScript(log.isEmpty()         ? QStringLiteral("12")
                   : log == rangeMessage ? QStringLiteral("100")
                                         : QStringLiteral("{Del}"));
    }
    QLineEdit* field = w.find<QLineEdit>(target);
    const QString before = field->text();
    // The spy counts the middle-button releases that arrive at the field; a release dropped along
    // with its press counts zero.
    const MiddleReleaseSpy spy(field);
    // The click lands 4 pixels from the right edge so the caret goes after the existing text. The
    // returned flag says whether a paste of "100" happened.
    const bool pastes = middleClickPaste(field, QPoint(field->width() - 4, field->height() / 2),
                                         QStringLiteral("100"));
    QCOMPARE(w.platform.log(), log);
    QCOMPARE(spy.count, reaches ? 1 : 0);
    if (!reaches) {
        // The check kept the focus: the click, and with it the paste, is dropped.
        QCOMPARE(QApplication::focusWidget(), w.find<QWidget>(pending));
        QCOMPARE(field->text(), before);
        return;
    }
    // The paste lands in the field that the press gave the focus, and its check
    // runs when it is left.
    QCOMPARE(QApplication::focusWidget(), field);
    // Only a reported paste is checked further; without one, the focus check above is the whole
    // row.
    if (pastes) {
        // In both reaching rows the target is Edit_bisProz, so "60" plus "100" gives "60100".
        QCOMPARE(field->text(), before + QStringLiteral("100"));
        QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
        // Leaving "60100" for the command gives the range message. No earlier report exists in
        // these rows, so the log is exactly that message.
        QCOMPARE(w.platform.log(), rangeMessage);
        // Edit_Min stays empty, so the command produced no result from the refused value.
        QCOMPARE(control<QLineEdit>(w.form, "Edit_Min")->text(), QString());
    }
}

void WindowChannelTest::accessibleWriteIsTyped_data() {
    QTest::addColumn<QString>("where");
    // The accessibility operation; its typed twin is built by writeByKeys.
    QTest::addColumn<Write>("operation");
    // Start and end are character offsets with end excluded. A SetValue row ignores them.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    // The text the control must hold afterwards. For example "$12" becomes "18", which is 0x12.
    QTest::addColumn<QString>("written");
    // The count expected afterwards; "115" is cut to 100.
    QTest::addColumn<int>("count");

    // The count field holds "11", the percentage field "60", the editor on
    // row 3 "7,000"; the focus is on the command button, or in the editor.
    QTest::newRow("Edit_Anzahl insert 5 at the end: 115 is cut to 100")
        << "Edit_Anzahl" << Write::Insert << 2 << 2 << "5"
        << "100" << 100;
    QTest::newRow("Edit_Anzahl set 1x5: x dropped, count 15")
        << "Edit_Anzahl" << Write::SetValue << 0 << 0 << "1x5"
        << "15" << 15;
    QTest::newRow("Edit_Anzahl replace 11 by 15")
        << "Edit_Anzahl" << Write::Replace << 0 << 2 << "15"
        << "15" << 15;
    QTest::newRow("Edit_Anzahl replace the second 1 by 5")
        << "Edit_Anzahl" << Write::Replace << 1 << 2 << "5"
        << "15" << 15;
    QTest::newRow("Edit_Anzahl replace by dropped characters only")
        << "Edit_Anzahl" << Write::Replace << 0 << 2 << "ab"
        << "11" << 11;
    QTest::newRow("Edit_Anzahl delete the last digit: 1 is no count")
        << "Edit_Anzahl" << Write::Delete << 1 << 2 << ""
        << "1" << 11;
    QTest::newRow("Edit_Anzahl delete everything") << "Edit_Anzahl" << Write::Delete << 0 << 2 << ""
                                                   << "" << 11;
    QTest::newRow("Edit_Anzahl insert # at the start: the conversion fault")
        << "Edit_Anzahl" << Write::Insert << 0 << 0 << "#"
        << "#11" << 11;
    QTest::newRow("Edit_Anzahl set $12: a fault, then hexadecimal 18")
        << "Edit_Anzahl" << Write::SetValue << 0 << 0 << "$12"
        << "18" << 18;
    QTest::newRow("Edit_Anzahl set 2é0") << "Edit_Anzahl" << Write::SetValue << 0 << 0 << "2é0"
                                         << "20" << 20;
    QTest::newRow("Edit_Anzahl set 150") << "Edit_Anzahl" << Write::SetValue << 0 << 0 << "150"
                                         << "100" << 100;
    QTest::newRow("Edit_Anzahl set 15 and Enter: the focus moves on")
        << "Edit_Anzahl" << Write::SetValue << 0 << 0 << "15\r"
        << "15" << 15;
    QTest::newRow("Edit_bisProz insert 1 at the start")
        << "Edit_bisProz" << Write::Insert << 0 << 0 << "1"
        << "160" << 11;
    QTest::newRow("Edit_bisProz replace 60 by 5x")
        << "Edit_bisProz" << Write::Replace << 0 << 2 << "5x"
        << "5" << 11;
    QTest::newRow("Edit_bisProz delete the 6") << "Edit_bisProz" << Write::Delete << 0 << 1 << ""
                                               << "0" << 11;
    QTest::newRow("Edit_bisProz set 7.5") << "Edit_bisProz" << Write::SetValue << 0 << 0 << "7.5"
                                          << "75" << 11;
    QTest::newRow("Edit_bisProz set 50 and Enter: the percentile")
        << "Edit_bisProz" << Write::SetValue << 0 << 0 << "50\r"
        << "50" << 11;
    QTest::newRow("Edit_bisProz set 150 and Enter: the range message")
        << "Edit_bisProz" << Write::SetValue << 0 << 0 << "150\r"
        << "150" << 11;
    QTest::newRow("editor set 7.5: the point becomes a comma")
        << "editor" << Write::SetValue << 0 << 0 << "7.5"
        << "7,5" << 11;
    QTest::newRow("editor set 7é5: the letter dropped")
        << "editor" << Write::SetValue << 0 << 0 << "7é5"
        << "75" << 11;
    QTest::newRow("editor set -3E2") << "editor" << Write::SetValue << 0 << 0 << "-3E2"
                                     << "32" << 11;
    QTest::newRow("editor insert 5 after the 7") << "editor" << Write::Insert << 1 << 1 << "5"
                                                 << "75,000" << 11;
    QTest::newRow("editor replace the 7 by a point") << "editor" << Write::Replace << 0 << 1 << "."
                                                     << ",,000" << 11;
    QTest::newRow("editor delete the decimals") << "editor" << Write::Delete << 1 << 5 << ""
                                                << "7" << 11;
    QTest::newRow("editor delete everything") << "editor" << Write::Delete << 0 << 5 << ""
                                              << "" << 11;
    QTest::newRow("editor set 2 and Enter: the cell stores it")
        << "editor" << Write::SetValue << 0 << 0 << "2\r"
        << "2" << 11;
    // A cell's value, with no editor open and the focus on the command button.
    QTest::newRow("cell set 7.5") << "cell" << Write::SetValue << 0 << 0 << "7.5"
                                  << "7,5" << 11;
    QTest::newRow("cell set 7é5x") << "cell" << Write::SetValue << 0 << 0 << "7é5x"
                                   << "75" << 11;
    QTest::newRow("cell set ab: the old text stays") << "cell" << Write::SetValue << 0 << 0 << "ab"
                                                     << "7,000" << 11;
    QTest::newRow("cell set nothing: emptied") << "cell" << Write::SetValue << 0 << 0 << ""
                                               << "" << 11;
    QTest::newRow("sortiert set 5: refused by the veto")
        << "sortiert" << Write::SetValue << 0 << 0 << "5"
        << "0,000" << 11;
}

// Each row runs twice, in a fresh window each time: first typed by the user,
// as the reference, then written through the accessibility interface. Both
// must leave the same text, count, scroll bar, table, percentile, reports and
// focus.
void WindowChannelTest::accessibleWriteIsTyped() {
    QFETCH(QString, where);
    QFETCH(Write, operation);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(int, count);

    // The typed run is the reference and lives in its own block, so its window is gone before the
    // second one is built.
    Outcome typed;
    {
        WindowFixture w;
        QVERIFY(w.activated);
        // Only the editor rows open an editor first. All others start with the focus on the
        // command button, so the write itself must move the focus.
        if (where == QLatin1String("editor")) {
            prepare(w, where);
        }
        writeByKeys(w, where, operation, start, end, text);
        typed = outcomeOf(w, where);
    }
    WindowFixture w;
    QVERIFY(w.activated);
    if (where == QLatin1String("editor")) {
        prepare(w, where);
    }
    writeAccessibly(w, where, operation, start, end, text);
    const Outcome accessible = outcomeOf(w, where);

    // The fixed expectations catch a case where both runs agree but are both wrong.
    QCOMPARE(accessible.text, written);
    QCOMPARE(accessible.count, count);
    // Every remaining field must match the typed reference. An accessible write then cannot bypass
    // the check that the typed keys meet.
    QCOMPARE(accessible.text, typed.text);
    QCOMPARE(accessible.count, typed.count);
    QCOMPARE(accessible.scrollBar, typed.scrollBar);
    QCOMPARE(accessible.tableRows, typed.tableRows);
    QCOMPARE(accessible.perzentil, typed.perzentil);
    QCOMPARE(accessible.log, typed.log);
    QCOMPARE(accessible.focus, typed.focus);
}

void WindowChannelTest::accessibleWriteTakesFocusAsClick_data() {
    QTest::addColumn<QString>("pending");
    // A script retyped into the pending field, leaving a value that its exit check will judge.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("log");
    // Whether the write lands in the target and moves the focus there.
    QTest::addColumn<bool>("takes");

    QTest::newRow("Edit_Anzahl while Edit_bisProz holds 150")
        << "Edit_bisProz"
        << "150"
        << "Edit_Anzahl" << rangeMessage << false;
    QTest::newRow("Edit_bisProz while Edit_Anzahl is empty")
        << "Edit_Anzahl"
        << "{Del}"
        << "Edit_bisProz" << positionMessage(1) << false;
    QTest::newRow("Edit_bisProz after a valid Edit_Anzahl") << "Edit_Anzahl"
                                                            << "12"
                                                            << "Edit_bisProz" << noReports << true;
    QTest::newRow("Edit_Anzahl from the command button") << ""
                                                         << ""
                                                         << "Edit_Anzahl" << noReports << true;
    // A read-only field takes neither the write nor the focus, even with no pending value.
    QTest::newRow("read-only Edit_Median: nothing, the focus stays")
        << ""
        << ""
        << "Edit_Median" << noReports << false;
    QTest::newRow("a cell while Edit_bisProz holds 150") << "Edit_bisProz"
                                                         << "150"
                                                         << "cell" << rangeMessage << false;
    QTest::newRow("a cell from the command button") << ""
                                                    << ""
                                                    << "cell" << noReports << true;
}

// A write into a field without the focus acts as a click on it and then
// typing: the exit check of the control that had the focus runs first, and
// when it keeps the focus the write is dropped.
void WindowChannelTest::accessibleWriteTakesFocusAsClick() {
    QFETCH(QString, pending);
    QFETCH(QString, script);
    QFETCH(QString, target);
    QFETCH(QStringList, log);
    QFETCH(bool, takes);
    WindowFixture w;
    QVERIFY(w.activated);
    if (!pending.isEmpty()) {
        // retype leaves the script in the pending field while it keeps the focus, so the write
        // below meets an unchecked value.
        retype(w.find<QLineEdit>(pending), script);
    }
    // The focus, text and count are recorded here so that a dropped write can be shown to have
    // changed none of them.
    QWidget* focus = QApplication::focusWidget();
    const QString before = textOf(w, target);
    const int countBefore = Anzahl;

    // "15" is valid as a count and as a cell value, so any refusal in these rows comes from the
    // pending field's check.
    writeAccessibly(w, target, Write::SetValue, 0, 0, QStringLiteral("15"));
    QCOMPARE(w.platform.log(), log);
    QCOMPARE(textOf(w, target), takes ? QStringLiteral("15") : before);
    // A cell's value is stored with Enter, and the focus stays in the table.
    QWidget* written =
        target == QLatin1String("cell") ? w.find<QWidget>("StringGrid1") : w.find<QWidget>(target);
    // A taken write puts the focus on the written control, or on the grid for a cell. A dropped
    // one leaves it where it was.
    QCOMPARE(QApplication::focusWidget(), takes ? written : focus);
    // Only a write taken by Edit_Anzahl changes the count, to 15. Every other row keeps the count
    // from before the write.
    QCOMPARE(Anzahl, takes && target == QLatin1String("Edit_Anzahl") ? 15 : countBefore);
    // In every row the table keeps one row per counted value, whether or not the count changed.
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->RowCount() - 1, Anzahl);
}

// QTEST_MAIN builds the application and runs every private slot. The moc include compiles the
// Q_OBJECT class declared in this file.
QTEST_MAIN(WindowChannelTest)
#include "test_window_channels.moc"
