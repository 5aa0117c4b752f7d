// What a screen reader learns from the window, read through Qt's accessibility
// interfaces and the events Qt sends to the platform bridge (recorded by an
// update handler): the focus event of the current cell and its spoken text,
// the in-place editor's name, the names of the group boxes, the plot's
// description, the name-change events of rewritten cells, the notification
// by which the window says that the results are there, and the text fields'
// caret after their focus and their text as one run.

#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

#include "tests/app/KeyScript.h"
#include "tests/app/WindowFixture.h"

namespace {

// One event as the platform bridge would have received it.
struct Heard {
    // The event kind; heardOf matches on it together with role, and fieldCaretAfterFocus tells
    // focus events from caret events by it.
    QAccessible::Event type;
    QAccessible::Role role;
    // Name and description are read when the event arrives, so later changes to the cell or field
    // do not alter what was recorded.
    QString name;
    QString description;
    // Empty when the interface has no QObject; fieldCaretAfterFocus uses this to keep only one
    // field's events.
    QString objectName;
    // Table coordinates (row 0 is the header row) of a cell; -1 otherwise.
    int col = -1;
    int row = -1;
};

// Shared log of every event the update handler saw, in arrival order. init clears it per data row,
// and tests clear it again right before the step they check, so set-up events never count.
std::vector<Heard> heard;

// Installed once in initTestCase as the update handler, so it sees every accessibility event of
// every test in this file.
void record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    // Events that carry no interface cannot be attributed to a widget and are dropped.
    if (iface == nullptr) {
        return;
    }
    Heard entry{event->type(), iface->role(), iface->text(QAccessible::Name),
                iface->text(QAccessible::Description),
                iface->object() != nullptr ? iface->object()->objectName() : QString()};
    // Only cell interfaces give coordinates; every other event keeps -1 for column and row.
    if (QAccessibleTableCellInterface* cell = iface->tableCellInterface()) {
        entry.col = cell->columnIndex();
        // The table interface counts data rows from 0 and leaves the header out, so the first data
        // row (interface row 0) is stored as row 1, matching the grid's own numbering.
        entry.row = cell->rowIndex() + 1;
    }
    heard.push_back(entry);
}

// Keeps the log's order, so back() of the result is the latest matching event.
std::vector<Heard> heardOf(QAccessible::Event type, QAccessible::Role role) {
    std::vector<Heard> found;
    for (const Heard& entry : heard) {
        if (entry.type == type && entry.role == role) {
            found.push_back(entry);
        }
    }
    return found;
}

QAccessibleTableInterface* tableOf(QWidget& form) {
    // Goes through the grid's accessible interface rather than the widget, so the test sees
    // exactly what a screen reader is offered.
    return QAccessible::queryAccessibleInterface(control<StringGrid>(form, "StringGrid1"))
        ->tableInterface();
}

// The spoken text of every data cell, as the accessibility interface gives it.
QMap<QPair<int, int>, QString> spokenCells(QWidget& form) {
    QAccessibleTableInterface* table = tableOf(form);
    QMap<QPair<int, int>, QString> cells;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int col = 0; col < table->columnCount(); ++col) {
            // Each cell is read through cellAt and its Name text.
            cells[{col, row + 1}] = table->cellAt(row, col)->text(QAccessible::Name);
        }
    }
    return cells;
}

void clickCommand(WindowFixture& f) {
    // A real mouse click on the command button, so focus changes and leave checks run as they
    // would for a user.
    QTest::mouseClick(control<QPushButton>(f.form, "ButtonBerechne_Stat"), Qt::LeftButton);
}

void focusTable(WindowFixture& f) {
    // The Tab reason makes the focus change look like keyboard navigation.
    control<StringGrid>(f.form, "StringGrid1")->setFocus(Qt::TabFocusReason);
}

} // namespace

class WindowAccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void currentCellSpoken_data();
    void currentCellSpoken();
    void editorNamedAfterCell_data();
    void editorNamedAfterCell();
    void groupNames_data();
    void groupNames();
    void plotDescription();
    void rewrittenCellsAnnounced_data();
    void rewrittenCellsAnnounced();
    void resultsAnnounced_data();
    void resultsAnnounced();
    void fieldCaretAfterFocus_data();
    void fieldCaretAfterFocus();
    void fieldTextOneRun_data();
    void fieldTextOneRun();
};

void WindowAccessibilityTest::initTestCase() {
    // No screen reader switches accessibility on here; the test does, as a
    // screen reader that registers does through the platform's bridge.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY2(platform != nullptr, "this platform has no accessibility");
    // Without this, Qt treats accessibility as off and sends no events, so the handler would
    // record nothing.
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    // Installed only after activation, so everything recorded comes from an active accessibility
    // layer.
    QAccessible::installUpdateHandler(record);
}

void WindowAccessibilityTest::init() {
    // Each data row starts with an empty log.
    heard.clear();
}

void WindowAccessibilityTest::currentCellSpoken_data() {
    // The widget named by from is focused first. A clickRow above 0 clicks that row in column
    // SpalteXi before the keys run, and commandFirst runs the command before anything else.
    QTest::addColumn<bool>("commandFirst");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("clickRow");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("spoken");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    // spoken: how many cell focus events; row, name: of the last one.
    QTest::newRow("Tab into the table: no cell yet")
        << false << "Edit_Range" << 0 << "{Tab}" << 0 << -1 << "";
    QTest::newRow("Tab in the table")
        << false << "StringGrid1" << 0 << "{Tab}" << 1 << 1 << "6,000";
    QTest::newRow("Down twice") << false << "StringGrid1" << 0 << "{Down}{Down}" << 2 << 2
                                << "12,000";
    // Right is refused in this column, so the count stays at the two events from the Down presses.
    QTest::newRow("Right refused: nothing new")
        << false << "StringGrid1" << 0 << "{Down}{Down}{Right}" << 2 << 2 << "12,000";
    QTest::newRow("Home and End stay: nothing new")
        << false << "StringGrid1" << 0 << "{Down}{End}{Home}" << 1 << 1 << "6,000";
    // PgDn jumps from row 1 to the last row, 11, which takes two focus events in total.
    QTest::newRow("Page Down") << false << "StringGrid1" << 0 << "{Down}{PgDn}" << 2 << 11
                               << "3,000";
    // Typing 7 opens the editor on row 2. Up leaves it and speaks row 1, the third cell focus
    // event.
    QTest::newRow("Up from the editor")
        << false << "StringGrid1" << 0 << "{Down}{Down}7{Up}" << 3 << 1 << "6,000";
    // 7 typed on row 1 is stored when Down leaves the cell, so coming back with Up speaks the raw
    // text "7".
    QTest::newRow("typed text spoken")
        << false << "StringGrid1" << 0 << "{Down}7{Down}{Up}" << 3 << 1 << "7";
    QTest::newRow("Enter stores the edit and goes on: the next cell")
        << false << "StringGrid1" << 0 << "{Down}{Down}7{Enter}" << 3 << 3 << "7,000";
    // On row 11 there is no next row: Enter stores the edit and the cell is spoken again with its
    // stored text.
    QTest::newRow("Enter on the last row: the stored text")
        << false << "StringGrid1" << 0 << "{Down}{PgDn}7{Enter}" << 3 << 11 << "7";
    QTest::newRow("click") << false << "StringGrid1" << 5 << "" << 1 << 5 << "5,000";
    // Once the command has run, a cell's name also carries the sorted value of the same row.
    QTest::newRow("after the command, with the sorted value")
        << true << "StringGrid1" << 0 << "{Down}{Down}" << 2 << 2 << "12,000, sortiert 3,000";
}

void WindowAccessibilityTest::currentCellSpoken() {
    QFETCH(bool, commandFirst);
    QFETCH(QString, from);
    QFETCH(int, clickRow);
    QFETCH(QString, keys);
    QFETCH(int, spoken);
    QFETCH(int, row);
    QFETCH(QString, name);
    WindowFixture f;
    QVERIFY(f.activated);
    if (commandFirst) {
        clickCommand(f);
    }
    f.find<QWidget>(from)->setFocus(Qt::TabFocusReason);
    // Cleared after the focus move, so only events caused by the click and the keys are counted.
    heard.clear();
    if (clickRow > 0) {
        f.clickCell(SpalteXi, clickRow);
    }
    typeScript(keys);
    // Lets queued events reach the handler before the log is read.
    QCoreApplication::processEvents();

    const std::vector<Heard> cells = heardOf(QAccessible::Focus, QAccessible::Cell);
    QCOMPARE(static_cast<int>(cells.size()), spoken);
    // With no cell event, the focus must still have reached the grid itself.
    if (spoken == 0) {
        QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("StringGrid1"));
        return;
    }
    QCOMPARE(cells.back().col, SpalteXi);
    QCOMPARE(cells.back().row, row);
    QCOMPARE(cells.back().name, name);
    // The column header that a screen reader speaks with the cell.
    QAccessibleInterface* cell = tableOf(f.form)->cellAt(row - 1, SpalteXi);
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.front()->text(QAccessible::Name), QStringLiteral("xi"));
}

void WindowAccessibilityTest::editorNamedAfterCell_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("name");
    // The editor's name is the column header plus the row, so the reader knows which cell is being
    // edited.
    QTest::newRow("typed on row 2") << "{Down}{Down}7"
                                    << "xi, Zeile 2";
    QTest::newRow("F2 on row 1") << "{Down}{F2}"
                                 << "xi, Zeile 1";
    // The first Down stores row 1's edit, the second moves to row 3, and 8 opens a new editor
    // there.
    QTest::newRow("the next cell's editor") << "{Down}7{Down}{Down}8"
                                            << "xi, Zeile 3";
    // Backspace opens the editor as well.
    QTest::newRow("the last row") << "{Down}{PgDn}{Bksp}"
                                  << "xi, Zeile 11";
}

void WindowAccessibilityTest::editorNamedAfterCell() {
    QFETCH(QString, keys);
    QFETCH(QString, name);
    WindowFixture f;
    QVERIFY(f.activated);
    focusTable(f);
    typeScript(keys);
    // A null pointer here means no editor is open.
    QLineEdit* editor = f.find<StringGrid>("StringGrid1")->inplaceEditor();
    QVERIFY(editor != nullptr);
    // The editor, not the grid, must hold the focus.
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name), name);
}

void WindowAccessibilityTest::groupNames_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::newRow("outer box") << "GroupBox_Statistik"
                               << "Statistik";
    QTest::newRow("variance, caption with blanks") << "GroupBoxVarianz2"
                                                   << "Varianz n-1";
    QTest::newRow("standard deviation") << "GroupBox2"
                                        << "Standardabweichung n-1";
    QTest::newRow("percentiles") << "GroupBox_Perzentile"
                                 << "Perzentile";
    QTest::newRow("min, max, range") << "GroupBoxMinMaxRange"
                                     << "Min Max Spannweite";
    QTest::newRow("count, inside the data box") << "GroupBoxAnzahlElemente"
                                                << "Anzahl Elemente";
}

void WindowAccessibilityTest::groupNames() {
    QFETCH(QString, box);
    QFETCH(QString, name);
    WindowFixture f;
    // The name must come out of the group box's accessible interface with role Grouping, since
    // that is what a reader announces when entering the box.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(f.find<QGroupBox>(box));
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), name);
}

void WindowAccessibilityTest::plotDescription() {
    WindowFixture f;
    QVERIFY(f.activated);
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(f.find<QWidget>("Image1"));
    // No command has run yet, so the plot has no description.
    QCOMPARE(plot->text(QAccessible::Description), QString());

    clickCommand(f);
    // The five-number summary of the start data, largest value first.
    const QString startPlot =
        QStringLiteral("max = 12,000, Q3 = 7,000, med = 5,000, Q1 = 4,000, min = 2,000");
    QCOMPARE(plot->text(QAccessible::Description), startPlot);

    // 12 in row 2 becomes 20: only the maximum moves.
    focusTable(f);
    typeScript(QStringLiteral("{Down}{Down}20{Enter}"));
    clickCommand(f);
    QCOMPARE(plot->text(QAccessible::Description),
             QStringLiteral("max = 20,000, Q3 = 7,000, med = 5,000, Q1 = 4,000, min = 2,000"));

    // A command that ends with a message draws nothing and says nothing new.
    focusTable(f);
    // Deleting row 1 empties a cell, so the command stops with a message, as resultsAnnounced
    // shows.
    typeScript(QStringLiteral("{Down}{Del}"));
    clickCommand(f);
    // The description is still the one from the last plot that was drawn.
    QCOMPARE(plot->text(QAccessible::Description),
             QStringLiteral("max = 20,000, Q3 = 7,000, med = 5,000, Q1 = 4,000, min = 2,000"));
}

void WindowAccessibilityTest::rewrittenCellsAnnounced_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("announced");
    QTest::addColumn<QStringList>("samples");
    // samples: "col row name" of some announced cells.
    QTest::newRow("command fills sortiert")
        << ""
        << "command" << 22 << QStringList{"1 1 6,000, sortiert 2,000", "2 1 2,000", "2 11 12,000"};
    // The same results give the same text in every cell, so no name changes.
    QTest::newRow("the same command again: nothing new") << "command"
                                                         << "command" << 0 << QStringList{};
    // The sample button resets column 2 to 0,000 and changes column 1, so again 22 cells change.
    QTest::newRow("sample button after the command")
        << "command"
        << "sample" << 22 << QStringList{"2 1 0,000", "2 11 0,000"};
    // The new row 12 is not in the earlier snapshot, and no existing cell changes its text, so
    // nothing is announced.
    QTest::newRow("count up keeps every cell") << ""
                                               << "count up" << 0 << QStringList{};
    QTest::newRow("count change keeps a typed text") << "type 7 in row 2"
                                                     << "count up" << 0 << QStringList{};
    // Three lines pasted down from row 2 rewrite rows 2 to 4 of column 1.
    QTest::newRow("pasted column")
        << ""
        << "paste 3 at row 2" << 3 << QStringList{"1 2 1", "1 3 2", "1 4 3"};
}

void WindowAccessibilityTest::rewrittenCellsAnnounced() {
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(int, announced);
    QFETCH(QStringList, samples);
    WindowFixture f;
    QVERIFY(f.activated);
    // Maps a step name to the user action it stands for. Any other string, including the empty
    // one, does nothing.
    const auto run = [&f](const QString& step) {
        if (step == "command") {
            clickCommand(f);
        } else if (step == "sample") {
            QTest::mouseClick(f.find<QPushButton>("Button_IntFeld"), Qt::LeftButton);
        } else if (step == "count up") {
            f.find<QScrollBar>("ScrollBar1")->setFocus(Qt::TabFocusReason);
            // The Right key on the focused scroll bar raises the count by one.
            QTest::keyClick(f.find<QScrollBar>("ScrollBar1"), Qt::Key_Right);
        } else if (step == "type 7 in row 2") {
            focusTable(f);
            typeScript(QStringLiteral("{Down}{Down}7{Enter}"));
        } else if (step == "paste 3 at row 2") {
            focusTable(f);
            typeScript(QStringLiteral("{Down}{Down}"));
            // Newline-separated lines that the following Ctrl+V pastes down from the current cell,
            // one line per row.
            f.platform.clipboard = QStringLiteral("1\n2\n3");
            // Sent to whatever holds the focus, either the grid or an open editor.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
    };
    if (!before.isEmpty()) {
        run(before);
    }
    // The set-up step's delayed events are delivered before the snapshot and before heard is
    // cleared, so none of them count as the action's announcements.
    QCoreApplication::processEvents();
    const QMap<QPair<int, int>, QString> spokenBefore = spokenCells(f.form);
    heard.clear();
    run(action);
    // The announcements follow once the handler is done.
    QCoreApplication::processEvents();

    const std::vector<Heard> names = heardOf(QAccessible::NameChanged, QAccessible::Cell);
    const QMap<QPair<int, int>, QString> spokenAfter = spokenCells(f.form);
    // Each cell whose spoken text changed is announced once with its new
    // text; no other cell is.
    QMap<QPair<int, int>, QString> changed;
    // Only cells that existed before are compared, so rows added by the action are never expected
    // to be announced.
    for (auto cell = spokenAfter.begin(); cell != spokenAfter.end(); ++cell) {
        if (spokenBefore.contains(cell.key()) && spokenBefore[cell.key()] != cell.value()) {
            changed[cell.key()] = cell.value();
        }
    }
    QMap<QPair<int, int>, QString> announcedCells;
    for (const Heard& entry : names) {
        // Each cell may be announced at most once per action.
        QVERIFY2(!announcedCells.contains({entry.col, entry.row}), "a cell announced twice");
        announcedCells[{entry.col, entry.row}] = entry.name;
    }
    // The announced cells and their texts must equal exactly the set of changed cells, which also
    // checks that no unchanged cell was announced.
    QCOMPARE(announcedCells, changed);
    QCOMPARE(static_cast<int>(names.size()), announced);
    for (const QString& sample : samples) {
        // The first two parts are column and row. The rest is joined back with blanks because
        // names contain them: "1 1 6,000, sortiert 2,000" gives cell (1,1) with name "6,000,
        // sortiert 2,000".
        const QStringList parts = sample.split(u' ');
        const QPair<int, int> cell{parts[0].toInt(), parts[1].toInt()};
        QCOMPARE(announcedCells.value(cell), parts.mid(2).join(u' '));
    }
}

void WindowAccessibilityTest::resultsAnnounced_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QStringList>("announced");
    // messages is the platform log: beeps and message boxes the window raised.
    QTest::addColumn<QStringList>("messages");
    const QString results = QStringLiteral(
        "Ergebnisse berechnet: Mittelwert 5,81818181818182, Median 5, Minimum 2, Maximum 12, "
        "1. Quartil 4, 3. Quartil 7");
    QTest::newRow("results") << "" << 1 << QStringList{results} << QStringList{};
    // A repeated command must announce again even though the text is the same.
    QTest::newRow("the same results heard again")
        << "" << 2 << QStringList{results, results} << QStringList{};
    QTest::newRow("an empty cell: only the message")
        << "{Down}{Del}" << 1 << QStringList{}
        << QStringList{"beep", "message: Fehlerhafte Daten in der Tabelle !"};
    // Eleven Down-0 pairs write 0 into all 11 rows; Enter stores the last one.
    QTest::newRow("all zero: only the message")
        << "{Down}0{Down}0{Down}0{Down}0{Down}0{Down}0{Down}0{Down}0{Down}0{Down}0{Down}0{Enter}"
        << 1 << QStringList{} << QStringList{"beep", "message: Alle Daten sind Null !"};
}

void WindowAccessibilityTest::resultsAnnounced() {
    QFETCH(QString, keys);
    QFETCH(int, runs);
    QFETCH(QStringList, announced);
    QFETCH(QStringList, messages);
    WindowFixture f;
    QVERIFY(f.activated);
    if (!keys.isEmpty()) {
        focusTable(f);
        typeScript(keys);
    }
    // Fetched before the clicks so the focus can be compared afterwards.
    auto* button = f.find<QPushButton>("ButtonBerechne_Stat");
    // Cleared after the key set-up, so only the command's events count.
    heard.clear();
    for (int run = 0; run < runs; ++run) {
        clickCommand(f);
    }
    QCoreApplication::processEvents();

    // Announced as a notification that is shown, which a screen reader speaks
    // wherever the focus is.
    QStringList said;
    for (const Heard& entry : heardOf(QAccessible::ObjectShow, QAccessible::Notification)) {
        said << entry.name;
    }
    QCOMPARE(said, announced);
    // Results and errors are mutually exclusive in the data rows: either the notification or the
    // beep and message.
    QCOMPARE(f.platform.log(), messages);
    // The focus stays on the button.
    QCOMPARE(QApplication::focusWidget(), button);
}

// A screen reader takes a field's caret event that comes before its focus
// event for the move of the focus and then speaks nothing: the last caret
// event of the field that gains the focus must come after its focus event.
void WindowAccessibilityTest::fieldCaretAfterFocus_data() {
    // from is focused first. field is the line edit expected to hold the focus after the keys, and
    // text is its expected content.
    QTest::addColumn<bool>("commandFirst");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("Tab into an empty result field") << false << "ButtonBerechne_Stat"
                                                    << "{Tab}"
                                                    << "Edit_Median"
                                                    << "";
    QTest::newRow("Tab into a filled result field") << true << "Edit_Median"
                                                    << "{Tab}"
                                                    << "Edit_Mittelwert"
                                                    << "5,81818181818182";
    // 25 typed into the percentage field makes the Tab rewrite the percentile field as it gains
    // the focus. That rewrite's caret events must still end up after the focus event.
    QTest::newRow("percentile rewritten as the focus arrives") << true << "Edit_bisProz"
                                                               << "25{Tab}"
                                                               << "Edit_Perzentil"
                                                               << "4";
    // Shift+Tab from the clipboard button goes back to the count field, which holds the start
    // count 11.
    QTest::newRow("Shift+Tab into the count field") << false << "ButtonClipbrd"
                                                    << "{S-Tab}"
                                                    << "Edit_Anzahl"
                                                    << "11";
}

void WindowAccessibilityTest::fieldCaretAfterFocus() {
    QFETCH(bool, commandFirst);
    QFETCH(QString, from);
    QFETCH(QString, keys);
    QFETCH(QString, field);
    QFETCH(QString, text);
    WindowFixture f;
    QVERIFY(f.activated);
    if (commandFirst) {
        clickCommand(f);
    }
    f.find<QWidget>(from)->setFocus(Qt::TabFocusReason);
    heard.clear();
    typeScript(keys);
    QCoreApplication::processEvents();

    auto* edit = f.find<QLineEdit>(field);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), text);
    int lastFocus = -1;
    int lastCaret = -1;
    // Keeps the last index of each kind among this field's events; events of other widgets are
    // skipped.
    for (int i = 0; i < static_cast<int>(heard.size()); ++i) {
        if (heard[static_cast<std::size_t>(i)].objectName != field) {
            continue;
        }
        if (heard[static_cast<std::size_t>(i)].type == QAccessible::Focus) {
            lastFocus = i;
        } else if (heard[static_cast<std::size_t>(i)].type == QAccessible::TextCaretMoved) {
            lastCaret = i;
        }
    }
    QVERIFY2(lastFocus >= 0, "no focus event for the field");
    // Strictly later: a caret event at the same position as the focus event is impossible, and one
    // before it fails.
    QVERIFY2(lastCaret > lastFocus, "the field's last caret event comes before its focus event");
}

// A screen reader reads a text run by run (AT-SPI's attribute runs): each
// offset must lie inside the run given for it, or the reader leaves out text.
void WindowAccessibilityTest::fieldTextOneRun_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("one character") << "Edit_Perzentil"
                                   << "6";
    QTest::newRow("two characters") << "Edit_Max"
                                    << "12";
    QTest::newRow("a long mean") << "Edit_Mittelwert"
                                 << "5,81818181818182";
    QTest::newRow("the fences") << "Edit_ZuZo"
                                << "[-0,5 ; 11,5]";
    QTest::newRow("the count, editable") << "Edit_Anzahl"
                                         << "11";
    // The table's in-place editor, opened with F2 on row 2.
    QTest::newRow("the table's editor") << "table editor"
                                        << "12,000";
}

void WindowAccessibilityTest::fieldTextOneRun() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    WindowFixture f;
    // The command runs first so the result fields hold the texts in the data rows.
    clickCommand(f);
    QLineEdit* edit = nullptr;
    if (field == QLatin1String("table editor")) {
        focusTable(f);
        typeScript(QStringLiteral("{Down}{Down}{F2}"));
        edit = f.find<StringGrid>("StringGrid1")->inplaceEditor();
        QVERIFY(edit != nullptr);
    } else {
        edit = f.find<QLineEdit>(field);
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface* textOf = iface->textInterface();
    QVERIFY(textOf != nullptr);
    // Character count and Value must agree with the visible text before the runs are walked.
    QCOMPARE(textOf->characterCount(), text.size());
    QCOMPARE(iface->text(QAccessible::Value), text);
    QString read;
    // offset jumps to the end of each run. If a run did not contain its offset, QVERIFY2 returns
    // before offset = end, so a run with end <= offset cannot loop forever.
    for (int offset = 0; offset < textOf->characterCount();) {
        int start = -1;
        int end = -1;
        // Only the run bounds are used; the attribute text itself is ignored.
        textOf->attributes(offset, &start, &end);
        QVERIFY2(
            start <= offset && offset < end,
            qPrintable(
                QStringLiteral("offset %1 outside its run %2-%3").arg(offset).arg(start).arg(end)));
        // Each run's text is appended; together the runs must rebuild the whole text with no gap.
        read += textOf->text(offset, end);
        offset = end;
    }
    QCOMPARE(read, text);
}

QTEST_MAIN(WindowAccessibilityTest)
#include "test_window_accessibility.moc"
