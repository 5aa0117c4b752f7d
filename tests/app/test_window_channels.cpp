// The ways into the editable controls besides typed keys: drops, input-method
// commits, wheel turns over the scroll bar, context-menu actions and the
// middle-click paste. Each must either be refused or leave the control with the
// focus, so that its exit check runs before the command reads it.

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "tests/app/FieldScript.h"
#include "tests/app/InputChannels.h"

namespace {

// The controls a row names.
QWidget* control(WindowFixture& w, const QString& name) {
    if (name == QLatin1String("editor")) {
        return control<StringGrid>(w.form, "StringGrid1")->inplaceEditor();
    }
    if (name == QLatin1String("viewport")) {
        return control<StringGrid>(w.form, "StringGrid1")->viewport();
    }
    return w.find<QWidget>(name);
}

// Puts the focus where a row starts: "editor" opens the in-place editor on
// the cell "xi" of row 3 with its text selected, "cell" makes that cell current
// without an editor, a field name clicks the field and selects its text.
void prepare(WindowFixture& w, const QString& where) {
    if (where == QLatin1String("editor") || where == QLatin1String("cell")) {
        w.clickCell(1, 3);
        if (where == QLatin1String("editor")) {
            typeScript(QStringLiteral("{Enter}"));
            QVERIFY(control<StringGrid>(w.form, "StringGrid1")->EditorMode());
            control<StringGrid>(w.form, "StringGrid1")->inplaceEditor()->selectAll();
        }
        return;
    }
    selectFieldText(w.find<QLineEdit>(where));
}

// The text of a control: a field's text, or the cell "xi" of row 3.
QString textOf(WindowFixture& w, const QString& name) {
    if (name == QLatin1String("viewport") || name == QLatin1String("cell")) {
        return control<StringGrid>(w.form, "StringGrid1")->Cells(1, 3);
    }
    if (name == QLatin1String("editor")) {
        QLineEdit* editor = control<StringGrid>(w.form, "StringGrid1")->inplaceEditor();
        return editor != nullptr ? editor->text()
                                 : control<StringGrid>(w.form, "StringGrid1")->Cells(1, 3);
    }
    return w.find<QLineEdit>(name)->text();
}

QWheelEvent wheelTurn(QWidget* where, int delta) {
    const QPoint point = where->rect().center();
    return QWheelEvent(point, where->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
}

const QStringList noReports;
const QStringList rangeMessage{"message: Zahl muss im Bereich [1..99] liegen !"};
QStringList positionMessage(int position) {
    return {QStringLiteral("message: Fehler an der Position %1").arg(position)};
}

} // namespace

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
};

void WindowChannelTest::dropIsRefused_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");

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
    if (focus == QLatin1String("editor")) {
        prepare(w, focus);
    } else {
        w.find<QWidget>(focus)->setFocus();
    }
    const QString before = textOf(w, target);
    QWidget* where = control(w, target);
    QVERIFY(where != nullptr);
    const QPoint point =
        target == QLatin1String("viewport") ? w.cellCentre(1, 3) : where->rect().center();
    QVERIFY(!dropText(where, point, text));
    QCOMPARE(textOf(w, target), before);
    QCOMPARE(Anzahl, 11);

    // The command still reads the start-up state.
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    QCOMPARE(w.platform.log(), noReports);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), QStringLiteral("6"));
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Max")->text(), QStringLiteral("12"));
}

void WindowChannelTest::inputMethodPassesTheFilter_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("preedit");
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
    commitInputMethod(commit, preedit);
    if (where == QLatin1String("cell") || where == QLatin1String("editor")) {
        // Enter stores what the editor shows.
        typeScript(QStringLiteral("{Enter}"));
        QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Cells(1, 3), text);
    } else {
        QCOMPARE(w.find<QLineEdit>(where)->text(), text);
    }
    if (where == QLatin1String("Edit_Anzahl")) {
        QCOMPARE(Anzahl, text.toInt());
    }
    QCOMPARE(w.platform.log(), noReports);
}

void WindowChannelTest::wheelOverScrollBarRunsExitCheck_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("log");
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
    typeScript(script);
    QWidget* focus = QApplication::focusWidget();
    const QString typed = textOf(w, where);

    QWheelEvent wheel = wheelTurn(control<QScrollBar>(w.form, "ScrollBar1"), -120);
    QCoreApplication::sendEvent(control<QScrollBar>(w.form, "ScrollBar1"), &wheel);

    QCOMPARE(w.platform.log(), log);
    QCOMPARE(Anzahl != 11, turned);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), Anzahl);
    if (turned) {
        // As after a click on the scroll bar: the focus went there, an open
        // edit was stored before the table was rebuilt for the new count.
        QCOMPARE(QApplication::focusWidget(), control<QScrollBar>(w.form, "ScrollBar1"));
        QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->EditorMode(), false);
        QCOMPARE(w.column(1), startColumnFor(Anzahl));
    } else {
        QCOMPARE(QApplication::focusWidget(), focus);
        QCOMPARE(textOf(w, where), typed);
        QCOMPARE(w.column(1), StartColumn);
    }
    if (where == QLatin1String("Edit_bisProz") && turned) {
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

    const QStringList badTable{"beep", "message: Fehlerhafte Daten in der Tabelle !"};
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
    QGuiApplication::clipboard()->setText(clipboard);
    QWidget* field = QApplication::focusWidget();
    const QStringList beforeMenu = w.platform.log();

    const QStringList offered = chooseFromContextMenu(field, field->rect().center(), action);
    QVERIFY2(offered.contains(action), qPrintable(offered.join(QStringLiteral(", "))));
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(textOf(w, where), text);

    // Leaving the field for the command runs its check.
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    QCOMPARE(w.platform.log().mid(beforeMenu.size()), log);
}

void WindowChannelTest::contextMenuOfFieldWithoutFocus_data() {
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("log");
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
    typeScript(log.isEmpty()                              ? QStringLiteral("12")
               : pending == QLatin1String("Edit_bisProz") ? QStringLiteral("0")
                                                          : QStringLiteral("{Del}"));
    const QString otherText = other->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("60100"));

    const QStringList offered = chooseFromContextMenu(other, other->rect().center(), "Paste");
    QCOMPARE(w.platform.log(), log);
    QCOMPARE(!offered.isEmpty(), menu);
    if (menu) {
        // The field that opened its menu has the focus, and its check runs
        // when it is left.
        QCOMPARE(QApplication::focusWidget(), other);
        QVERIFY2(other->text().contains(QStringLiteral("60100")), qPrintable(other->text()));
    } else {
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(other->text(), otherText);
    }
}

void WindowChannelTest::middleClickPastes_data() {
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("log");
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
        typeScript(log.isEmpty()         ? QStringLiteral("12")
                   : log == rangeMessage ? QStringLiteral("100")
                                         : QStringLiteral("{Del}"));
    }
    QLineEdit* field = w.find<QLineEdit>(target);
    const QString before = field->text();
    const MiddleReleaseSpy spy(field);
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
    if (pastes) {
        QCOMPARE(field->text(), before + QStringLiteral("100"));
        QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
        QCOMPARE(w.platform.log(), rangeMessage);
        QCOMPARE(control<QLineEdit>(w.form, "Edit_Min")->text(), QString());
    }
}

QTEST_MAIN(WindowChannelTest)
#include "test_window_channels.moc"
