// The fault boundary, the handlers run inside other handlers, and the exit
// detection of the window.

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <stdexcept>

#include "input/UZahlText.h"
#include "statistics/UExtendedTools.h"
#include "tests/app/KeyScript.h"
#include "tests/app/WindowFixture.h"

// Qt Test data-driven suite: each slot with a _data partner runs once per row that partner adds,
// and QFETCH pulls that row's columns by name. Each run builds its own WindowFixture, and the slot
// then checks the form's controls against the globals Anzahl, FeldXi and FeldSortiert.
class WindowFaultsTest : public QObject {
    Q_OBJECT

  private slots:
    void guard_data();
    void guard();
    void countField_data();
    void countField();
    void countWrites_data();
    void countWrites();
    void longTextInBox_data();
    void longTextInBox();
    void scrollBar_data();
    void scrollBar();
    void lowerAndRaise();
    void retypedCountKeepsTypedText();
    void exitHandler_data();
    void exitHandler();
};

// Each row names a fault for guard() to provoke and the exact log the platform must hold
// afterwards. The "message:" rows fall through to guard()'s last branch, which throws whatever
// follows that 8-character prefix.
void WindowFaultsTest::guard_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("conversion fault of an inner handler")
        << "write #" << QStringList{"error: '#' ist kein gültiger Integerwert."};
    QTest::newRow("conversion fault while reading the table")
        << "table 1.5" << QStringList{"error: '1.5' ist kein gültiger Gleitkommawert."};
    QTest::newRow("division by zero")
        << "zero divide" << QStringList{"error: Gleitkommadivision durch Null."};
    QTest::newRow("invalid operation")
        << "invalid" << QStringList{"error: Ungültige Gleitkommaoperation."};
    QTest::newRow("overflow") << "overflow" << QStringList{"error: Gleitkommaüberlauf."};
    QTest::newRow("message ending in a full stop")
        << "message:Fertig." << QStringList{"error: Fertig."};
    QTest::newRow("message ending in an exclamation mark")
        << "message:Achtung !" << QStringList{"error: Achtung !"};
    // The log adds a full stop only to a message that ends in neither a full stop nor an
    // exclamation mark, so "Fehler 7" is logged as "Fehler 7.".
    QTest::newRow("message ending in a digit")
        << "message:Fehler 7" << QStringList{"error: Fehler 7."};
}

// A handler in three steps whose middle step raises: the first step's effect
// stays, the third never runs, and the error box is shown once.
void WindowFaultsTest::guard() {
    QFETCH(QString, fault);
    QFETCH(QStringList, log);
    WindowFixture w;
    int steps = 0;
    // guarded runs the lambda and catches what it raises, which lets the checks below still run;
    // steps records how far the lambda got before the raise.
    w.form.guarded([&] {
        steps = 1;
        control<QLineEdit>(w.form, "Edit_Perzentil")->setText(QStringLiteral("vorher"));
        if (fault == QLatin1String("write #")) {
            // setAnzahlText runs the count field's change handler straight away, so the failed
            // conversion of "#" raises inside this lambda and not later from the event loop.
            WindowRoutines(w.form).setAnzahlText(QStringLiteral("#"));
        } else if (fault == QLatin1String("table 1.5")) {
            control<StringGrid>(w.form, "StringGrid1")->setCells(1, 3, QStringLiteral("1.5"));
            // These are out-parameters for TabelleLesen; their values are never checked, because
            // the read is expected to raise on the point-separated "1.5" first.
            bool alleNull = false;
            bool gueltig = false;
            WindowRoutines(w.form).TabelleLesen(alleNull, gueltig);
        } else if (fault == QLatin1String("zero divide")) {
            // 1/0 and 0/0 must map to different messages: the first to a floating division by
            // zero, the second to an invalid operation.
            extDiv(1, 0);
        } else if (fault == QLatin1String("invalid")) {
            extDiv(0, 0);
        } else if (fault == QLatin1String("overflow")) {
            // Doubling the largest Extended value overflows and is logged as a floating overflow.
            extMul(std::numeric_limits<Extended>::max(), 2);
        } else {
            // Any other fault is a plain std::runtime_error, so the boundary also formats foreign
            // exception texts, e.g. "message:Fertig." throws "Fertig.".
            throw std::runtime_error(fault.mid(8).toStdString());
        }
        steps = 2;
        control<QLineEdit>(w.form, "Edit_Perzentil")->setText(QStringLiteral("nachher"));
    });
    // steps is still 1 and the field reads "vorher": the code after the raise never ran, and
    // nothing undid the first step.
    QCOMPARE(steps, 1);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), QStringLiteral("vorher"));
    QCOMPARE(w.platform.log(), log);
    // The state stays as it was before the fault.
    QCOMPARE(Anzahl, 11);
    QCOMPARE(FeldXi, (tFeld{6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3}));
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), 11);
}

void WindowFaultsTest::countField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("log");
    // The field's text is selected first, so the keys replace it.
    QTest::newRow("1 is below 3") << "1" << 11 << "1" << QStringList{};
    QTest::newRow("15") << "15" << 15 << "15" << QStringList{};
    // Keys arrive one at a time and the change handler runs after each: "1" is below the minimum
    // and ignored, "15" sets 15, then "150" is clamped to 100 and the field rewritten.
    QTest::newRow("150 becomes 100") << "150" << 100 << "100" << QStringList{};
    QTest::newRow("2 is below 3") << "2" << 11 << "2" << QStringList{};
    QTest::newRow("3") << "3" << 3 << "3" << QStringList{};
    QTest::newRow("017 shows as 17") << "017" << 17 << "17" << QStringList{};
    QTest::newRow("hash") << "#" << 11 << "#"
                          << QStringList{"error: '#' ist kein gültiger Integerwert."};
    // "$" alone fails conversion and is logged; "$1" is below 3, and "$12" is read as hexadecimal
    // 18, after which the field is rewritten in decimal.
    QTest::newRow("hexadecimal $12")
        << "$12" << 18 << "18" << QStringList{"error: '$' ist kein gültiger Integerwert."};
    // The count reaches 12 on the second key; the failing third key logs an error and changes
    // nothing, leaving "12#" in the field.
    QTest::newRow("12 then hash") << "12#" << 12 << "12#"
                                  << QStringList{"error: '12#' ist kein gültiger Integerwert."};
    // Backspace over the selection empties the field; an empty text leaves the count at 11 and
    // logs nothing.
    QTest::newRow("emptied") << "{Bksp}" << 11 << "" << QStringList{};
}

void WindowFaultsTest::countField() {
    QFETCH(QString, typed);
    QFETCH(int, count);
    QFETCH(QString, field);
    QFETCH(QStringList, log);
    WindowFixture w;
    QVERIFY(w.activated);
    control<QLineEdit>(w.form, "Edit_Anzahl")->setFocus(Qt::OtherFocusReason);
    control<QLineEdit>(w.form, "Edit_Anzahl")->selectAll();
    // typeScript sends its keys to the widget with the focus, here the count field with all its
    // text selected.
    typeScript(typed);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->text(), field);
    QCOMPARE(Anzahl, count);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), count);
    // The grid has a header row above the data rows, hence count + 1.
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->RowCount(), count + 1);
    QCOMPARE(static_cast<int>(FeldXi.size()), count);
    QCOMPARE(static_cast<int>(FeldSortiert.size()), count);
    QCOMPARE(w.platform.log(), log);
}

void WindowFaultsTest::countWrites_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("20") << "20" << 20 << "20" << QStringList{};
    QTest::newRow("$10 shows as 16") << "$10" << 16 << "16" << QStringList{};
    QTest::newRow("1000 becomes 100") << "1000" << 100 << "100" << QStringList{};
    // The fixture's field already reads "11", so writing it again logs nothing and keeps the
    // count.
    QTest::newRow("the same text runs nothing") << "11" << 11 << "11" << QStringList{};
    QTest::newRow("hash raises") << "#" << 11 << "#"
                                 << QStringList{"error: '#' ist kein gültiger Integerwert."};
}

// Program writes to the count field run its change handler at once.
void WindowFaultsTest::countWrites() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, field);
    QFETCH(QStringList, log);
    WindowFixture w;
    // Wrapped in guarded because the "#" row raises out of setAnzahlText.
    w.form.guarded([&] { WindowRoutines(w.form).setAnzahlText(text); });
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->text(), field);
    QCOMPARE(Anzahl, count);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), count);
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->RowCount(), count + 1);
    QCOMPARE(w.platform.log(), log);
}

// A column of `lines` spreadsheet values, one a line, as a copied column
// arrives on the clipboard (10^6 lines are 8 MB).
QString pastedColumn(int lines) {
    static const QString values[] = {"3", "-36.5636", "34.7434", "12.25", "-8.5", "17"};
    QString text;
    // Nine characters is the longest line ("-36.5636" plus its newline), so this reservation holds
    // the whole text without reallocating.
    text.reserve(lines * 9);
    for (int i = 0; i < lines; ++i) {
        // i % 6 cycles through the six values, so every column starts "3", "-36.5636", "34.7434",
        // which the expected messages show joined by spaces.
        text += values[i % 6];
        text += u'\n';
    }
    return text;
}

void WindowFaultsTest::longTextInBox_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("log");
    // The fixed tails that follow the quoted user text in the two kinds of conversion message.
    const QString integer = QStringLiteral("' ist kein gültiger Integerwert.");
    const QString real = QStringLiteral("' ist kein gültiger Gleitkommawert.");
    // A text that fits is shown whole; a longer one on one line, cut after
    // 40 characters.
    QTest::newRow("count field: a short text whole")
        << "Edit_Anzahl"
        << "1;2;3" << QStringList{"error: '1;2;3" + integer};
    // Newlines become spaces and the text is cut after 40 characters: "3 -36.5636 34.7434 12.25
    // -8.5 17 3 -36.5" is exactly 40, followed by an ellipsis.
    QTest::newRow("count field: a 100-line column")
        << "Edit_Anzahl" << pastedColumn(100)
        << QStringList{"error: '3 -36.5636 34.7434 12.25 -8.5 17 3 -36.5…" + integer};
    // Because only the first 40 characters are shown, 10^6 lines give the same message as 100.
    QTest::newRow("count field: 10^6 lines")
        << "Edit_Anzahl" << pastedColumn(1000000)
        << QStringList{"error: '3 -36.5636 34.7434 12.25 -8.5 17 3 -36.5…" + integer};
    // 5000 '#' on one line are cut to 40 and an ellipsis.
    QTest::newRow("count field: one long line")
        << "Edit_Anzahl" << QString(5000, u'#')
        << QStringList{"error: '" + QString(40, u'#') + "…" + integer};
    // A long number with a point, pasted into the table's editor, is read by
    // the statistics command.
    QTest::newRow("table cell: a long number with a point")
        << "StringGrid1" << QStringLiteral("1.") + QString(300, u'5')
        << QStringList{"error: '1." + QString(38, u'5') + "…" + real};
    QTest::newRow("table cell: a short number with a point")
        << "StringGrid1"
        << "2.5" << QStringList{"error: '2.5" + real};
}

// A user's text in an error box: on one line and cut, the rest of the message
// unchanged, whatever the length of what was pasted.
void WindowFaultsTest::longTextInBox() {
    QFETCH(QString, where);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, log);
    WindowFixture w;
    QVERIFY(w.activated);
    // The clipboard is filled before the paste, and each branch pastes it with Shift+Insert.
    QGuiApplication::clipboard()->setText(clipboard);
    if (where == QLatin1String("Edit_Anzahl")) {
        auto* field = control<QLineEdit>(w.form, "Edit_Anzahl");
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        // The pasted text fails conversion, so the count stays at the fixture's 11.
        QCOMPARE(Anzahl, 11);
    } else {
        w.clickCell(1, 2);
        // F2 opens the cell's editor and Home moves to its start, so Shift+End below selects the
        // whole cell text for the paste to replace.
        typeScript(QStringLiteral("{F2}{Home}"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
        // Enter commits the pasted text to cell (1, 2) before the statistics command reads the
        // table.
        typeScript(QStringLiteral("{Enter}"));
        QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
        // The read raises on the bad cell, so FeldXi keeps the fixture's values.
        QCOMPARE(FeldXi, (tFeld{6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3}));
    }
    QCOMPARE(w.platform.log(), log);
    // No log line may contain a newline, whatever was pasted.
    for (const QString& line : w.platform.log()) {
        QVERIFY(!line.contains(u'\n'));
    }
}

void WindowFaultsTest::scrollBar_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("count");
    // Starting from the fixture's 11, each row gives the value after one key press.
    QTest::newRow("one step right") << int(Qt::Key_Right) << 12;
    QTest::newRow("one step left") << int(Qt::Key_Left) << 10;
    QTest::newRow("Up steps down") << int(Qt::Key_Up) << 10;
    QTest::newRow("Down steps up") << int(Qt::Key_Down) << 12;
    // Page keys move by one, the same as the arrow keys.
    QTest::newRow("Page Up steps down by 1") << int(Qt::Key_PageUp) << 10;
    QTest::newRow("Page Down steps up by 1") << int(Qt::Key_PageDown) << 12;
    // End and Home reach 100 and 3, the same limits the count field clamps to.
    QTest::newRow("to the maximum") << int(Qt::Key_End) << 100;
    QTest::newRow("to the minimum") << int(Qt::Key_Home) << 3;
}

void WindowFaultsTest::scrollBar() {
    QFETCH(int, key);
    QFETCH(int, count);
    WindowFixture w;
    QVERIFY(w.activated);
    control<QScrollBar>(w.form, "ScrollBar1")->setFocus(Qt::OtherFocusReason);
    // The data column stores the key as int, so it is cast back to Qt::Key.
    QTest::keyClick(control<QScrollBar>(w.form, "ScrollBar1"), Qt::Key(key));
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), count);
    QCOMPARE(Anzahl, count);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->text(), QString::number(count));
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->RowCount(), count + 1);
    // Column 0 of the last data row holds its row number.
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Cells(0, count), QString::number(count));
    QCOMPARE(w.platform.log(), QStringList());
    // The program's writes from then on run the same handler directly.
    WindowRoutines(w.form).setScrollBarPosition(7);
    QCOMPARE(Anzahl, 7);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->text(), QStringLiteral("7"));
    // Seven data rows plus the header row.
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->RowCount(), 8);
}

void WindowFaultsTest::lowerAndRaise() {
    WindowFixture w;
    WindowRoutines(w.form).setAnzahlText(QStringLiteral("5"));
    // Lowering to 5 leaves five data rows; values show a decimal comma and three places.
    QCOMPARE(w.column(1), (QStringList{"6,000", "12,000", "7,000", "4,000", "5,000"}));
    WindowRoutines(w.form).setAnzahlText(QStringLiteral("11"));
    // The rows come back with their texts; the array has dropped the values
    // (the next command reads them from the table again).
    QCOMPARE(w.column(1), (QStringList{"6,000", "12,000", "7,000", "4,000", "5,000", "10,000",
                                       "6,000", "2,000", "4,000", "5,000", "3,000"}));
    // Column 2 of all eleven rows reads zero after the rise.
    QCOMPARE(w.column(2), QStringList(11, QStringLiteral("0,000")));
    QCOMPARE(w.column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    // Only the first five values survive in FeldXi; the entries added back are zero-filled.
    QCOMPARE(FeldXi, (tFeld{6, 12, 7, 4, 5, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), 11);
}

void WindowFaultsTest::retypedCountKeepsTypedText() {
    WindowFixture w;
    QVERIFY(w.activated);
    w.clickCell(1, 2);
    // Types into the editor of the clicked cell and commits it with Enter.
    typeScript(QStringLiteral("99{Enter}"));
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Cells(1, 2), QStringLiteral("99"));
    control<QLineEdit>(w.form, "Edit_Anzahl")->setFocus(Qt::OtherFocusReason);
    control<QLineEdit>(w.form, "Edit_Anzahl")->selectAll();
    // Typing "11" passes "1", which is below 3 and ignored, and then "11", the count the fixture
    // already has.
    typeScript(QStringLiteral("11"));
    // The retyped count keeps the typed text.
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Cells(1, 2), QStringLiteral("99"));
    QCOMPARE(Anzahl, 11);
}

void WindowFaultsTest::exitHandler_data() {
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("keepFocus");
    // exits and clicks are how often the exit handler and the button's clicked signal fire; an
    // empty focus leaves the focus widget unchecked.
    QTest::addColumn<int>("exits");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("focus");
    QTest::newRow("click on a button") << "click" << false << 1 << 1 << "ButtonClipbrd";
    // Pulling the focus back in the exit handler swallows the click: the button's clicked signal
    // never fires.
    QTest::newRow("click on a button, focus kept") << "click" << true << 1 << 0 << "Edit_Min";
    QTest::newRow("Tab") << "tab" << false << 1 << 0 << "Edit_Max";
    QTest::newRow("Tab, focus kept") << "tab" << true << 1 << 0 << "Edit_Min";
    // Switching to another window runs no exit handler.
    QTest::newRow("another window") << "window" << false << 0 << 0 << "";
    // A click inside the field itself keeps the focus and runs no exit handler.
    QTest::newRow("click inside the field") << "self" << false << 0 << 0 << "Edit_Min";
}

void WindowFaultsTest::exitHandler() {
    QFETCH(QString, move);
    QFETCH(bool, keepFocus);
    QFETCH(int, exits);
    QFETCH(int, clicks);
    QFETCH(QString, focus);
    WindowFixture w;
    QVERIFY(w.activated);
    int exitCount = 0;
    int clickCount = 0;
    QString focusInExit;
    // watchExit registers a callback that runs when Edit_Min loses the focus within the form.
    w.form.watchExit(control<QLineEdit>(w.form, "Edit_Min"), [&] {
        ++exitCount;
        // The handler runs before the control that gains the focus acts.
        QCOMPARE(clickCount, 0);
        if (keepFocus) {
            control<QLineEdit>(w.form, "Edit_Min")->setFocus(Qt::OtherFocusReason);
        }
    });
    QObject::connect(control<QPushButton>(w.form, "ButtonClipbrd"), &QPushButton::clicked,
                     [&] { ++clickCount; });
    // Edit_Min takes the focus first, so each move below starts from inside the watched field.
    control<QLineEdit>(w.form, "Edit_Min")->setFocus(Qt::OtherFocusReason);
    // Declared outside the branch so the other window stays alive and active until the checks
    // below have run.
    QWidget other;
    if (move == QLatin1String("click")) {
        QTest::mouseClick(control<QPushButton>(w.form, "ButtonClipbrd"), Qt::LeftButton);
    } else if (move == QLatin1String("tab")) {
        QTest::keyClick(control<QLineEdit>(w.form, "Edit_Min"), Qt::Key_Tab);
    } else if (move == QLatin1String("self")) {
        QTest::mouseClick(control<QLineEdit>(w.form, "Edit_Min"), Qt::LeftButton);
    } else {
        other.show();
        QApplication::setActiveWindow(&other);
        // Waits for the activation to finish before the counts are compared.
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QCOMPARE(exitCount, exits);
    QCOMPARE(clickCount, clicks);
    // Skipped for the other-window row, where the focus widget belongs to another window or is
    // absent.
    if (!focus.isEmpty()) {
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }
    if (keepFocus && move == QLatin1String("click")) {
        // The next click, with the focus let go, acts normally.
        keepFocus = false;
        QTest::mouseClick(control<QPushButton>(w.form, "ButtonClipbrd"), Qt::LeftButton);
        // The second click leaves Edit_Min again, so the exit count reaches 2 and, with the focus
        // let go, the click fires once.
        QCOMPARE(exitCount, 2);
        QCOMPARE(clickCount, 1);
    }
}

// QTEST_MAIN creates the application and runs every private slot; the .moc include supplies the
// meta-object code that Q_OBJECT needs in a .cpp file.
QTEST_MAIN(WindowFaultsTest)
#include "test_window_faults.moc"
