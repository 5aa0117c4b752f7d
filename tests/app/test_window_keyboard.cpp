// Keyboard-only use: Tab moves within the table, so Ctrl+Tab and
// Ctrl+Shift+Tab take the focus out of it (and out of its in-place editor) to
// the next and previous control of the tab order.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "tests/app/KeyScript.h"
#include "tests/app/WindowFixture.h"

class WindowKeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void ctrlTab_data();
    void ctrlTab();
    void roundTripByKeyboard();
};

void WindowKeyboardTest::ctrlTab_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("cell");
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // "cell": row 4 of column "xi" clicked; "editor": and "77" typed into its
    // open editor; "none": the table has the focus and no current cell.
    QTest::newRow("Ctrl+Tab from a cell") << "cell" << int(Qt::Key_Tab) << ctrl << "Button_Realfeld"
                                          << "4,000";
    QTest::newRow("Ctrl+Shift+Tab from a cell")
        << "cell" << int(Qt::Key_Backtab) << ctrlShift << "Edit_Range"
        << "4,000";
    QTest::newRow("Ctrl+Shift+Tab as Tab with Shift")
        << "cell" << int(Qt::Key_Tab) << ctrlShift << "Edit_Range"
        << "4,000";
    QTest::newRow("Ctrl+Tab from the editor stores the edit")
        << "editor" << int(Qt::Key_Tab) << ctrl << "Button_Realfeld"
        << "77";
    QTest::newRow("Ctrl+Shift+Tab from the editor stores the edit")
        << "editor" << int(Qt::Key_Backtab) << ctrlShift << "Edit_Range"
        << "77";
    QTest::newRow("Ctrl+Tab with no current cell")
        << "none" << int(Qt::Key_Tab) << ctrl << "Button_Realfeld"
        << "4,000";
    QTest::newRow("Ctrl+Shift+Tab with no current cell")
        << "none" << int(Qt::Key_Backtab) << ctrlShift << "Edit_Range"
        << "4,000";
}

void WindowKeyboardTest::ctrlTab() {
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(QString, cell);
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    if (before == QLatin1String("none")) {
        grid->setFocus(Qt::TabFocusReason);
    } else {
        w.clickCell(1, 4);
        if (before == QLatin1String("editor")) {
            typeScript(QStringLiteral("77"));
            QVERIFY(grid->EditorMode());
            QCOMPARE(QApplication::focusWidget(), grid->inplaceEditor());
        }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // The table's leave hook ran: the edit is stored, no cell is current.
    QCOMPARE(grid->EditorMode(), false);
    QCOMPARE(grid->Cells(1, 4), cell);
    QCOMPARE(grid->Col(), -1);
    QCOMPARE(grid->Row(), -1);
    QCOMPARE(grid->Selection(), GridRect{});
    QCOMPARE(w.platform.log(), QStringList());
}

void WindowKeyboardTest::roundTripByKeyboard() {
    // Without the mouse: Tab into the table, Down makes the first cell current,
    // a value is typed, Ctrl+Tab leaves for "Real-Feld erzeugen", Tab goes on to
    // the scroll bar, Shift+Tab back into the table and Ctrl+Shift+Tab out of it
    // the other way.
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    control<QLineEdit>(w.form, "Edit_Range")->setFocus(Qt::TabFocusReason);
    typeScript(QStringLiteral("{Tab}"));
    QCOMPARE(QApplication::focusWidget(), grid);
    typeScript(QStringLiteral("{Down}42"));
    QCOMPARE(QApplication::focusWidget(), grid->inplaceEditor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(w.form, "Button_Realfeld"));
    QCOMPARE(grid->Cells(1, 1), QStringLiteral("42"));
    typeScript(QStringLiteral("{Tab}{Tab}"));
    QCOMPARE(QApplication::focusWidget(), control<QScrollBar>(w.form, "ScrollBar1"));
    // Back into the table with Shift+Tab, and out the other way.
    typeScript(QStringLiteral("{S-Tab}{S-Tab}{S-Tab}"));
    QCOMPARE(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w.form, "Edit_Range"));
    QCOMPARE(w.platform.log(), QStringList());
}

QTEST_MAIN(WindowKeyboardTest)
#include "test_window_keyboard.moc"
