// The percentage field: its key filter, the check when it is left (position
// message, range 1..99), the percentile of the stored sample that leaving it
// writes, and Enter moving on. Driven by real keys and mouse clicks.

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include "input/UZahlText.h"
#include "statistics/UStatistik.h"
#include "tests/app/FieldScript.h"

namespace {

// The values as the table shows them, read back the way the command reads them.
tFeld shownValues(WindowFixture& w) {
    // Each text of column 1 goes through TextZuReal in table order, so the result holds the values
    // at the three decimals the table shows, not the full digits kept in FeldXi.
    tFeld values;
    for (const QString& text : w.column(1)) {
        values.push_back(TextZuReal(text.toStdString()));
    }
    return values;
}

} // namespace

// Each test slot builds its own WindowFixture, so no state carries over between rows. Each *_data
// slot feeds the slot of the same name through QFETCH, row by row.
class WindowProzentTest : public QObject {
    Q_OBJECT

  private slots:
    void leaving_data();
    void leaving();
    void storedSample_data();
    void storedSample();
    void generatedSampleWithAllDigits();
    void perzentilShowsFirstCharacter_data();
    void perzentilShowsFirstCharacter();
    void leavingAgainRepeatsTheCheck();
};

// Each row gives the keys typed into Edit_bisProz, how the field is left, the expected messages,
// the name of the widget that ends with the focus, and whether the click took effect. It also
// gives the expected Edit_Perzentil text and the expected value of Prozent.
void WindowProzentTest::leaving_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("acted");
    QTest::addColumn<QString>("perzentil");
    QTest::addColumn<int>("prozent");

    // QTest streams the values by position, so the order of the arguments must match the addColumn
    // calls above. The fromUtf8 calls keep non-ASCII names and scripts intact.
    const auto row = [](const char* name, const char* script, Leave leave, const QStringList& log,
                        const char* focus, bool acted, const char* perzentil, int prozent) {
        QTest::newRow(name) << QString::fromUtf8(script) << leave << log << QString::fromUtf8(focus)
                            << acted << QString::fromUtf8(perzentil) << prozent;
    };
    const QStringList none;
    const QStringList range{"message: Zahl muss im Bereich [1..99] liegen !"};
    // Builds the message for a character position counted from 1; for example, position(3) yields
    // "message: Fehler an der Position 3".
    const auto position = [](int p) {
        return QStringList{QStringLiteral("message: Fehler an der Position %1").arg(p)};
    };
    // On a rejected value the focus goes back to the percentage field itself. On an accepted one,
    // Tab and Enter move it on to the percentile field.
    const char* back = "Edit_bisProz";
    const char* next = "Edit_Perzentil";

    // Valid percentages: the percentile of the start-up sample.
    row("50, Tab", "50", Leave::Tab, none, next, false, "5", 50);
    // The start-up Prozent is 60, so the "60 unchanged" row still expects the percentile to be
    // written on leaving.
    row("50, Enter", "50", Leave::Enter, none, next, false, "5", 50);
    row("$63 is 99", "$63", Leave::Tab, none, next, false, "12", 99);
    row("99", "99", Leave::Tab, none, next, false, "12", 99);
    row("1", "1", Leave::Tab, none, next, false, "2", 1);
    row("25", "25", Leave::Enter, none, next, false, "4", 25);
    row("60 unchanged", "60", Leave::Tab, none, next, false, "6", 60);
    row("letters and signs are dropped", "5a-,. 0", Leave::Tab, none, next, false, "5", 50);
    // A click that passes the check reaches its target, so these rows expect the focus on the
    // clicked widget and acted true.
    row("50, click on the command runs it", "50", Leave::ClickCommand, none, "ButtonBerechne_Stat",
        true, "5", 50);
    row("50, click on the table makes the cell current", "50", Leave::ClickTable, none,
        "StringGrid1", true, "5", 50);
    row("50, click on the count field", "50", Leave::ClickField, none, "Edit_Anzahl", false, "5",
        50);
    row("50, click on the scroll bar steps it", "50", Leave::ClickScroll, none, "ScrollBar1", true,
        "5", 50);

    // Out of range: one message, focus back, Edit_Perzentil unchanged.
    row("0, Tab", "0", Leave::Tab, range, back, false, "", 0);
    // Prozent ends as the typed number (100) even though the value is refused and Edit_Perzentil
    // stays empty.
    row("100, Tab", "100", Leave::Tab, range, back, false, "", 100);
    row("100, Enter", "100", Leave::Enter, range, back, false, "", 100);
    row("$0, Tab", "$0", Leave::Tab, range, back, false, "", 0);
    row("150, click on the command", "150", Leave::ClickCommand, range, back, false, "", 150);
    row("150, click on a sample button", "150", Leave::ClickIntFeld, range, back, false, "", 150);
    row("150, click on the table", "150", Leave::ClickTable, range, back, false, "", 150);
    row("150, click on the count field", "150", Leave::ClickField, range, back, false, "", 150);
    row("150, click on the scroll bar", "150", Leave::ClickScroll, range, back, false, "", 150);

    // No whole number: the position message alone, Prozent as it was.
    row("empty, Tab", "{Bksp}", Leave::Tab, position(1), back, false, "", 60);
    // With no whole number, Prozent keeps its start-up 60; an emptied field is reported at
    // position 1.
    row("empty, Enter", "{Bksp}", Leave::Enter, position(1), back, false, "", 60);
    row("empty, click on the command", "{Bksp}", Leave::ClickCommand, position(1), back, false, "",
        60);
    row("#", "#", Leave::Tab, position(1), back, false, "", 60);
    row("12#", "12#", Leave::Tab, position(3), back, false, "", 60);
    row("$", "$", Leave::Enter, position(3), back, false, "", 60);
    row("#, click on a sample button", "#", Leave::ClickIntFeld, position(1), back, false, "", 60);
}

// The steps run in a fixed order: type, check that typing alone changed nothing, snapshot, leave,
// then compare. Edit_Anzahl is the count field that ClickField rows expect to receive the focus.
void WindowProzentTest::leaving() {
    QFETCH(QString, script);
    QFETCH(Leave, leave);
    QFETCH(QStringList, log);
    QFETCH(QString, focus);
    QFETCH(bool, acted);
    QFETCH(QString, perzentil);
    QFETCH(int, prozent);

    WindowFixture w;
    QVERIFY(w.activated);
    retype(control<QLineEdit>(w.form, "Edit_bisProz"), script);
    // Typing alone changes nothing but the field.
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), QString());
    QCOMPARE(Prozent, 60);
    QCOMPARE(w.platform.log(), QStringList());
    // clickActed uses this snapshot to decide whether the click changed anything, for example by
    // making a table cell current.
    const QStringList before = w.column(1);
    const QString typed = control<QLineEdit>(w.form, "Edit_bisProz")->text();

    leaveField(w, leave, control<QLineEdit>(w.form, "Edit_Anzahl"));

    QCOMPARE(w.platform.log(), log);
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(clickActed(w, leave, before), acted);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), perzentil);
    QCOMPARE(Prozent, prozent);
    // The check never rewrites the text; a refused "150" stays in the field as typed.
    QCOMPARE(control<QLineEdit>(w.form, "Edit_bisProz")->text(), typed);
    // A click that acted may run the command or step the scroll bar, so the untouched-state checks
    // only hold when it did not.
    if (!acted) {
        // No other result field, no count, no sample changed.
        QCOMPARE(control<QLineEdit>(w.form, "Edit_Min")->text(), QString());
        QCOMPARE(control<QLineEdit>(w.form, "Edit_Q1")->text(), QString());
        QCOMPARE(w.column(1), before);
        QCOMPARE(Anzahl, 11);
        // Row -1 means no table cell became current.
        QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Row(), -1);
    }
}

// Each row gives the steps done first, the percentage then typed, and the expected Edit_Perzentil
// text.
void WindowProzentTest::storedSample_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("perzentil");

    // The percentile is taken of FeldXi, not of the texts in the table.
    QTest::newRow("typed values are not read") << "cell"
                                               << "99"
                                               << "12";
    // Once the command has read the table, the 100 typed into row 2 is part of FeldXi, so 99 %
    // gives 100 instead of 12.
    QTest::newRow("values read by the command") << "cell command"
                                                << "99"
                                                << "100";
    // With count 5, FeldXi keeps 6, 12, 7, 4 and 5; sorted, these are 4 5 6 7 12, so 50 % gives 6
    // and 99 % gives 12.
    QTest::newRow("count lowered to 5") << "count 5"
                                        << "50"
                                        << "6";
    QTest::newRow("count 5, 99 gives the largest value") << "count 5"
                                                         << "99"
                                                         << "12";
    // Going back to 11 appends six zeros to the five kept values, so most of the sample is 0 and
    // the 50 % percentile is 0.
    QTest::newRow("count 5 and back to 11 adds zeros") << "count 5 11"
                                                       << "50"
                                                       << "0";
}

// Steps run in the order written; the word "count" is only a marker, and every other unknown word
// is retyped into Edit_Anzahl as a count.
void WindowProzentTest::storedSample() {
    QFETCH(QString, before);
    QFETCH(QString, percentage);
    QFETCH(QString, perzentil);

    WindowFixture w;
    QVERIFY(w.activated);
    // "cell" types 100 into row 2, "command" runs the statistics command,
    // "count" is followed by the counts typed one after the other.
    for (const QString& step : before.split(QLatin1Char(' '))) {
        if (step == QLatin1String("cell")) {
            w.clickCell(1, 2);
            typeScript(QStringLiteral("100{Enter}"));
        } else if (step == QLatin1String("command")) {
            QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
        } else if (step != QLatin1String("count")) {
            retype(control<QLineEdit>(w.form, "Edit_Anzahl"), step);
        }
    }
    // The Tab is what triggers the leave check; on success the focus lands on Edit_Perzentil.
    retype(control<QLineEdit>(w.form, "Edit_bisProz"), percentage);
    typeScript(QStringLiteral("{Tab}"));

    QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), perzentil);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w.form, "Edit_Perzentil"));
    QCOMPARE(w.platform.log(), QStringList());
}

// After "Real-Feld erzeugen" leaving the field uses the generated values with
// all their digits; the next command reads them at the three decimals shown.
void WindowProzentTest::generatedSampleWithAllDigits() {
    // Both expected texts come from the same generated sample, once with full digits and once as
    // read back from the table.
    WindowFixture w;
    QVERIFY(w.activated);
    QTest::mouseClick(control<QPushButton>(w.form, "Button_Realfeld"), Qt::LeftButton);
    const tFeld generated = FeldXi;
    const tFeld shown = shownValues(w);
    const QString fullDigits = QString::fromStdString(FormatAllgemein(Perzentil(50, generated)));
    const QString threeDecimals = QString::fromStdString(FormatAllgemein(Perzentil(50, shown)));
    // If rounding to three decimals did not change the percentile, the two comparisons below could
    // not tell the two sources apart.
    QVERIFY(fullDigits != threeDecimals);

    retype(control<QLineEdit>(w.form, "Edit_bisProz"), QStringLiteral("50"));
    typeScript(QStringLiteral("{Enter}"));
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), fullDigits);

    // The command reads the table texts into FeldXi, so the percentile now follows the rounded
    // values.
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), threeDecimals);
    QCOMPARE(w.platform.log(), QStringList());
}

// The check does not correct the text: each new attempt to leave repeats it,
// and a corrected text lets the focus go.
void WindowProzentTest::leavingAgainRepeatsTheCheck() {
    // Tab, Enter and the click each attempt to leave the field, so three identical range messages
    // are expected.
    WindowFixture w;
    QVERIFY(w.activated);
    retype(control<QLineEdit>(w.form, "Edit_bisProz"), QStringLiteral("0"));
    typeScript(QStringLiteral("{Tab}"));
    typeScript(QStringLiteral("{Enter}"));
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    QCOMPARE(w.platform.log(), QStringList(3, "message: Zahl muss im Bereich [1..99] liegen !"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w.form, "Edit_bisProz"));
    QCOMPARE(control<QLineEdit>(w.form, "Edit_bisProz")->text(), QStringLiteral("0"));
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Min")->text(), QString());

    // The focus is still in Edit_bisProz after the refusals, so the keys reach it: Backspace
    // removes the "0", then "50" is typed.
    typeScript(QStringLiteral("{Bksp}50"));
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    // The log stays at three entries: the corrected value raises no message.
    QCOMPARE(w.platform.log().size(), 3);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(w.form, "ButtonBerechne_Stat"));
    // Min 2 and percentile 5 are the start-up sample's results, matching the "50, Tab" row of
    // leaving_data.
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Min")->text(), QStringLiteral("2"));
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Perzentil")->text(), QStringLiteral("5"));
}

// Only ways of leaving that let an accepted 50 through are listed, so the percentile is always
// written.
void WindowProzentTest::perzentilShowsFirstCharacter_data() {
    QTest::addColumn<Leave>("leave");
    QTest::newRow("Tab") << Leave::Tab;
    QTest::newRow("Enter") << Leave::Enter;
    QTest::newRow("click on the table") << Leave::ClickTable;
    QTest::newRow("click on Int-Feld erzeugen") << Leave::ClickIntFeld;
    QTest::newRow("click on the count field") << Leave::ClickField;
}

// A percentile with all the digits of a generated sample is longer than its
// field; leaving the percentage field shows it from its first character, as
// the statistics command shows every result.
void WindowProzentTest::perzentilShowsFirstCharacter() {
    QFETCH(Leave, leave);
    WindowFixture w;
    QVERIFY(w.activated);
    // The generated sample gives a percentile with many digits, long enough to overflow its field.
    QTest::mouseClick(control<QPushButton>(w.form, "Button_Realfeld"), Qt::LeftButton);
    const QString expected = QString::fromStdString(FormatAllgemein(Perzentil(50, FeldXi)));
    retype(control<QLineEdit>(w.form, "Edit_bisProz"), QStringLiteral("50"));
    leaveField(w, leave, control<QLineEdit>(w.form, "Edit_Anzahl"));
    QLineEdit* field = control<QLineEdit>(w.form, "Edit_Perzentil");
    QCOMPARE(field->text(), expected);
    // This guard keeps the test meaningful: on a text that fits, cursor position 0 would prove
    // nothing about scrolling.
    QVERIFY2(field->fontMetrics().horizontalAdvance(expected) > field->width(),
             qPrintable(expected));
    // Cursor position 0 means the field is scrolled to show the text's first character.
    QCOMPARE(field->cursorPosition(), 0);
    QCOMPARE(w.platform.log(), QStringList());
}

// QTEST_MAIN creates the application object and runs every private slot. The class is declared
// with Q_OBJECT in this .cpp, so its moc output must be included.
QTEST_MAIN(WindowProzentTest)
#include "test_window_prozent.moc"
