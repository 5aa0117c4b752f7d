// The count of values: the count field, the scroll bar below it and the table,
// kept together by their change handlers; the check when the count field is
// left and the Enter key in it. Driven by real keys and mouse clicks.

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include "tests/app/FieldScript.h"

namespace {

// Everything that shows the count: field, Anzahl, scroll bar, table rows and
// the arrays.
void checkCount(WindowFixture& w, const QString& field, int count) {
    // The field text can differ from the count: "011" stands for 11, and an empty field leaves the
    // count at 11.
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->text(), field);
    QCOMPARE(Anzahl, count);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), count);
    // One row more than the count, for the header row.
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->RowCount(), count + 1);
    QCOMPARE(FeldXi.size(), static_cast<std::size_t>(count));
    QCOMPARE(FeldSortiert.size(), static_cast<std::size_t>(count));
    // Column 0 holds the row numbers 1 to count.
    QCOMPARE(w.column(0), rowNumbers(count));
}

} // namespace

class WindowAnzahlTest : public QObject {
    Q_OBJECT

  private slots:
    void typing_data();
    void typing();
    void leaving_data();
    void leaving();
    void clickAfterRejectedKey_data();
    void clickAfterRejectedKey();
    void scrollBar_data();
    void scrollBar();
    void dragThumb();
    void countKeepsTypedTexts_data();
    void countKeepsTypedTexts();
    void lowerAndRaise();
    void programWrites_data();
    void programWrites();
};

void WindowAnzahlTest::typing_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("log");

    const QStringList none;
    // Builds the one-line conversion error the platform log shows for a given field text.
    const auto fault = [](const char* text) {
        return QStringList{QStringLiteral("error: '%1' ist kein gültiger Integerwert.")
                               .arg(QString::fromUtf8(text))};
    };
    // Adds one data row from plain C strings, so the table below stays one line per case.
    const auto row = [](const char* name, const char* script, const char* field, int count,
                        const QStringList& log) {
        QTest::newRow(name) << QString::fromUtf8(script) << QString::fromUtf8(field) << count
                            << log;
    };
    // Values below 3 leave the count as it was but stay in the field: "1" keeps 11, and "15"
    // passes 1 on the way to 15.
    row("1 is below 3", "1", "1", 11, none);
    row("1 then 5 takes 15", "15", "15", 15, none);
    row("3 is the smallest count", "3", "3", 3, none);
    row("2 is kept in the field", "2", "2", 11, none);
    row("0 is kept in the field", "0", "0", 11, none);
    row("100 is the largest count", "100", "100", 100, none);
    // Values above 100 are written back as 100. In "150{End}7" the field already shows 100, and
    // the extra digit is written back to 100 again.
    row("150 becomes 100", "150", "100", 100, none);
    row("101 becomes 100", "101", "100", 100, none);
    row("one more digit at 100", "150{End}7", "100", 100, none);
    row("999 becomes 100", "999", "100", 100, none);
    row("empty field changes nothing", "{Bksp}", "", 11, none);
    row("5 then emptied keeps 5", "5{Bksp}", "", 5, none);
    row("retyping the count", "11", "11", 11, none);
    // "017" is rewritten to "17", while "011", whose value is the count already shown, keeps its
    // text.
    row("017 is shown as 17", "017", "17", 17, none);
    row("011 keeps its notation", "011", "011", 11, none);
    // $ starts a hexadecimal number, as $11 giving 17 and $12 giving 18 show. The lone $ of the
    // first key already logs one conversion error.
    row("$11 is 17", "$11", "17", 17, fault("$"));
    row("# raises the conversion fault", "#", "#", 11, fault("#"));
    row("$ raises the conversion fault", "$", "$", 11, fault("$"));
    row("$12 is 18", "$12", "18", 18, fault("$"));
    // "$6" takes the count 6 and is rewritten to "6" before the 4 arrives, so the field ends at
    // "64" in decimal.
    row("$6 is rewritten before the 4", "$64", "64", 64, fault("$"));
    row("1# raises the conversion fault", "1#", "1#", 11, fault("1#"));
    // The count 12 is taken at "12"; the # that follows only logs an error.
    row("12# keeps the count 12", "12#", "12#", 12, fault("12#"));
    row("Delete works in the field", "15{Left}{Del}", "1", 15, none);
    // Letters, minus, plus, blank, comma and point never reach the field; only the digits remain.
    row("letters and signs are dropped", "1a-+ E5", "15", 15, none);
    row("comma and point are dropped", "1,.5", "15", 15, none);
}

void WindowAnzahlTest::typing() {
    QFETCH(QString, script);
    QFETCH(QString, field);
    QFETCH(int, count);
    QFETCH(QStringList, log);

    WindowFixture w;
    QVERIFY(w.activated);
    retype(control<QLineEdit>(w.form, "Edit_Anzahl"), script);

    checkCount(w, field, count);
    // No value of the start-up sample is lost, also where a lower count
    // comes on the way ("100" passes 10, "$64" passes 6).
    QCOMPARE(w.column(1), startColumnFor(count));
    // No command has run, so the sorted column is all zeros.
    QCOMPARE(w.column(2), QStringList(count, QStringLiteral("0,000")));
    QCOMPARE(w.platform.log(), log);
    // Typing never moves the focus out of the field.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w.form, "Edit_Anzahl"));
}

void WindowAnzahlTest::leaving_data() {
    QTest::addColumn<QString>("script");
    // leave says how the field is left. focus is the object name expected to hold the focus
    // afterwards, and acted says whether the clicked control went on to do its own work.
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("acted");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("count");

    const QStringList none;
    const QStringList position1{"message: Fehler an der Position 1"};
    // Focus that ends back in the count field, after a refused leave.
    const QString back = QStringLiteral("Edit_Anzahl");

    QTest::newRow("empty, Tab") << "{Bksp}" << Leave::Tab << position1 << back << false << "" << 11;
    QTest::newRow("empty, Enter") << "{Bksp}" << Leave::Enter << position1 << back << false << ""
                                  << 11;
    QTest::newRow("empty, click on the command")
        << "{Bksp}" << Leave::ClickCommand << position1 << back << false << "" << 11;
    QTest::newRow("empty, click on a sample button")
        << "{Bksp}" << Leave::ClickIntFeld << position1 << back << false << "" << 11;
    QTest::newRow("empty, click on the table")
        << "{Bksp}" << Leave::ClickTable << position1 << back << false << "" << 11;
    QTest::newRow("empty, click on the percentage field")
        << "{Bksp}" << Leave::ClickField << position1 << back << false << "" << 11;
    // An invalid text logs its conversion error and then the position message, and the leave is
    // refused.
    QTest::newRow("#, Tab") << "#" << Leave::Tab
                            << QStringList{"error: '#' ist kein gültiger Integerwert.",
                                           "message: Fehler an der Position 1"}
                            << back << false << "#" << 11;
    QTest::newRow("12#, click on the command")
        << "12#" << Leave::ClickCommand
        << QStringList{"error: '12#' ist kein gültiger Integerwert.",
                       "message: Fehler an der Position 3"}
        << back << false << "12#" << 12;
    QTest::newRow("$, Enter") << "$" << Leave::Enter
                              << QStringList{"error: '$' ist kein gültiger Integerwert.",
                                             "message: Fehler an der Position 3"}
                              << back << false << "$" << 11;
    // 2 is accepted on leaving, although it is below 3 and the count stays 11.
    QTest::newRow("2, Tab: no message")
        << "2" << Leave::Tab << none << "ButtonClipbrd" << false << "2" << 11;
    QTest::newRow("2, Enter: no message")
        << "2" << Leave::Enter << none << "ButtonClipbrd" << false << "2" << 11;
    QTest::newRow("2, click on the command runs it")
        << "2" << Leave::ClickCommand << none << "ButtonBerechne_Stat" << true << "2" << 11;
    QTest::newRow("15, Enter") << "15" << Leave::Enter << none << "ButtonClipbrd" << false << "15"
                               << 15;
    QTest::newRow("15, click on a sample button fills it")
        << "15" << Leave::ClickIntFeld << none << "Button_IntFeld" << true << "15" << 15;
    QTest::newRow("15, click on the table makes the cell current")
        << "15" << Leave::ClickTable << none << "StringGrid1" << true << "15" << 15;
    QTest::newRow("15, click on the percentage field")
        << "15" << Leave::ClickField << none << "Edit_bisProz" << false << "15" << 15;
    // The click is let through and steps the count from 15 to 16, which the field then shows.
    QTest::newRow("15, click on the scroll bar steps it")
        << "15" << Leave::ClickScroll << none << "ScrollBar1" << true << "16" << 16;
    QTest::newRow("empty, click on the scroll bar")
        << "{Bksp}" << Leave::ClickScroll << position1 << back << false << "" << 11;
    // The step starts from the count 11, not from the field's 2, so the field is rewritten to
    // "12".
    QTest::newRow("2, click on the scroll bar writes the field")
        << "2" << Leave::ClickScroll << none << "ScrollBar1" << true << "12" << 12;
}

void WindowAnzahlTest::leaving() {
    QFETCH(QString, script);
    QFETCH(Leave, leave);
    QFETCH(QStringList, log);
    QFETCH(QString, focus);
    QFETCH(bool, acted);
    QFETCH(QString, field);
    QFETCH(int, count);

    WindowFixture w;
    QVERIFY(w.activated);
    retype(control<QLineEdit>(w.form, "Edit_Anzahl"), script);
    // Snapshot of column 1, used to detect whether a clicked sample button or command changed the
    // table.
    const QStringList before = w.column(1);
    // Edit_bisProz is the field that the ClickField case clicks on.
    leaveField(w, leave, control<QLineEdit>(w.form, "Edit_bisProz"));

    QCOMPARE(w.platform.log(), log);
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(clickActed(w, leave, before), acted);
    checkCount(w, field, count);
    // When the click did nothing, the table's values must be untouched.
    if (!acted) {
        QCOMPARE(w.column(1), before);
    }
    // A field the focus comes back to shows its whole text selected, so that
    // the next key replaces it.
    if (focus == QLatin1String("Edit_Anzahl")) {
        QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->selectedText(), field);
    }
}

void WindowAnzahlTest::clickAfterRejectedKey_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("Enter") << "{Enter}";
    QTest::newRow("Tab") << "{Tab}";
}

// After Enter or Tab has been refused, a click on the control that the key
// tried to reach is a new attempt to leave: it is checked again and dropped
// again.
void WindowAnzahlTest::clickAfterRejectedKey() {
    QFETCH(QString, key);
    WindowFixture w;
    QVERIFY(w.activated);
    // Counts clicked signals; a click refused by the leave check must not emit one.
    int clipboardClicks = 0;
    QObject::connect(control<QPushButton>(w.form, "ButtonClipbrd"), &QPushButton::clicked,
                     [&] { ++clipboardClicks; });
    // Empties the field, then tries to leave with the key, which is refused.
    retype(control<QLineEdit>(w.form, "Edit_Anzahl"), QStringLiteral("{Bksp}") + key);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w.form, "Edit_Anzahl"));
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonClipbrd"), Qt::LeftButton);

    // One message for the key and one for the click: each attempt is checked on its own.
    QCOMPARE(w.platform.log(), (QStringList{"message: Fehler an der Position 1",
                                            "message: Fehler an der Position 1"}));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w.form, "Edit_Anzahl"));
    QCOMPARE(clipboardClicks, 0);

    // With a valid count the same click goes through.
    typeScript(QStringLiteral("12"));
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonClipbrd"), Qt::LeftButton);
    QCOMPARE(clipboardClicks, 1);
    // Once accepted, the click moves the focus to the button.
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(w.form, "ButtonClipbrd"));
    checkCount(w, QStringLiteral("12"), 12);
}

void WindowAnzahlTest::scrollBar_data() {
    // typed is written into the count field first, if not empty. For key actions, the first word
    // of action is the key name.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("count");

    QTest::newRow("right arrow") << ""
                                 << "right arrow" << 12;
    QTest::newRow("left arrow") << ""
                                << "left arrow" << 10;
    QTest::newRow("track right of the thumb") << ""
                                              << "track right" << 12;
    QTest::newRow("Right key") << ""
                               << "Right key" << 12;
    QTest::newRow("Left key") << ""
                              << "Left key" << 10;
    // Page Down moves by a single step, like the arrow.
    QTest::newRow("Page Down key is one step") << ""
                                               << "PgDn key" << 12;
    // End and Home go to the bar's ends, 100 and 3, the count's full range.
    QTest::newRow("End key") << ""
                             << "End key" << 100;
    QTest::newRow("Home key") << ""
                              << "Home key" << 3;
    // The field shows 2 but the count is still 11, so the step gives 12.
    QTest::newRow("after 2 in the field") << "2"
                                          << "right arrow" << 12;
    QTest::newRow("left arrow at 3") << "3"
                                     << "left arrow" << 3;
    QTest::newRow("right arrow at 100") << "100"
                                        << "right arrow" << 100;
    // A click on the track is one step as well, so 100 drops to 99.
    QTest::newRow("track left of the thumb at 100") << "100"
                                                    << "track left" << 99;
}

void WindowAnzahlTest::scrollBar() {
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(int, count);

    WindowFixture w;
    QVERIFY(w.activated);
    QScrollBar* bar = control<QScrollBar>(w.form, "ScrollBar1");
    if (!typed.isEmpty()) {
        retype(control<QLineEdit>(w.form, "Edit_Anzahl"), typed);
    }
    // Taken before any click, so the track clicks aim relative to the thumb's starting place.
    const QRect thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    if (action == QLatin1String("right arrow")) {
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
    } else if (action == QLatin1String("left arrow")) {
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          scrollBarPart(bar, QStyle::SC_ScrollBarSubLine).center());
    } else if (action == QLatin1String("track right")) {
        // 20 pixels beside the thumb lands on the track, not on the thumb.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(thumb.right() + 20, thumb.center().y()));
    } else if (action == QLatin1String("track left")) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(thumb.left() - 20, thumb.center().y()));
    } else {
        bar->setFocus(Qt::TabFocusReason);
        // "Right key" becomes "{Right}" and "PgDn key" becomes "{PgDn}".
        typeScript(QLatin1Char('{') + action.section(QLatin1Char(' '), 0, 0) + QLatin1Char('}'));
    }

    checkCount(w, QString::number(count), count);
    // Typing "100" passes the count 10 on the way, and loses no row.
    QCOMPARE(w.column(1), startColumnFor(count));
    QCOMPARE(w.column(2), QStringList(count, QStringLiteral("0,000")));
    QCOMPARE(w.platform.log(), QStringList());
}

// Dragging the thumb takes every position at once: the count, the field and
// the table follow the thumb before the button is released.
void WindowAnzahlTest::dragThumb() {
    WindowFixture w;
    QVERIFY(w.activated);
    QScrollBar* bar = control<QScrollBar>(w.form, "ScrollBar1");
    // With tracking on, the value changes during the drag, not only on release.
    QVERIFY(bar->hasTracking());
    const QPoint grab = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QVERIFY(bar->isSliderDown());

    QList<int> seen;
    // Moves right in 4-pixel steps until 10 pixels past the bar's right edge, so the thumb is
    // dragged to its end.
    for (int dx = 4; grab.x() + dx < bar->width() + 10; dx += 4) {
        QTest::mouseMove(bar, QPoint(grab.x() + dx, grab.y()));
        // After every move, the value and everything bound to the count must already agree.
        QCOMPARE(bar->sliderPosition(), bar->value());
        checkCount(w, QString::number(bar->value()), bar->value());
        // Each distinct count is recorded once, in the order they appear.
        if (seen.isEmpty() || seen.back() != Anzahl) {
            seen << Anzahl;
        }
    }
    QCOMPARE(seen.back(), 100);
    // More than ten distinct counts shows that intermediate counts were taken, not just the final
    // one.
    QVERIFY(seen.size() > 10);
    QCOMPARE(w.column(1), startColumnFor(100));

    // Back to the left end while still dragging.
    QTest::mouseMove(bar, QPoint(-50, grab.y()));
    checkCount(w, QStringLiteral("3"), 3);
    // Releasing there changes nothing more.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-50, grab.y()));
    checkCount(w, QStringLiteral("3"), 3);
    QCOMPARE(w.column(1), startColumnFor(3));
    QCOMPARE(w.platform.log(), QStringList());
}

void WindowAnzahlTest::countKeepsTypedTexts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("count");
    QTest::newRow("retyping the count 11") << "11"
                                           << "11" << 11;
    QTest::newRow("typing the count 12") << "12"
                                         << "12" << 12;
    QTest::newRow("typing 011, another notation of 11") << "011"
                                                        << "011" << 11;
    // A scroll bar step from 11 to 12 goes through the bar's handler instead of the field's.
    QTest::newRow("a step of the scroll bar") << "scroll"
                                              << "12" << 12;
}

void WindowAnzahlTest::countKeepsTypedTexts() {
    QFETCH(QString, action);
    QFETCH(QString, field);
    QFETCH(int, count);

    WindowFixture w;
    QVERIFY(w.activated);
    // Column 1 rows 3 and 5 receive texts that differ from the start data.
    w.clickCell(1, 3);
    typeScript(QStringLiteral("99{Enter}"));
    w.clickCell(1, 5);
    typeScript(QStringLiteral("1,5{Enter}"));
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Cells(1, 3), QStringLiteral("99"));
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Cells(1, 5), QStringLiteral("1,5"));

    if (action == QLatin1String("scroll")) {
        QScrollBar* bar = control<QScrollBar>(w.form, "ScrollBar1");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
    } else {
        retype(control<QLineEdit>(w.form, "Edit_Anzahl"), action);
    }

    checkCount(w, field, count);
    // The typed texts stay; no command has read them yet.
    QStringList expected = startColumnFor(count);
    expected[2] = QStringLiteral("99");
    expected[4] = QStringLiteral("1,5");
    QCOMPARE(w.column(1), expected);
    // The array still holds row 3's start value 7: typed texts reach the array only when a command
    // reads the table.
    QCOMPARE(FeldXi[2], 7.0);
    QCOMPARE(w.platform.log(), QStringList());
}

// Lowering the count drops the last values from the arrays, but not from the
// table: raising it again brings back the rows with their texts, and zeros in
// column "sortiert". The result fields and the plot keep the last command's
// results.
void WindowAnzahlTest::lowerAndRaise() {
    WindowFixture w;
    QVERIFY(w.activated);
    QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
    // Snapshots of the last command's results, compared after the count goes down and up again.
    const QString minimum = control<QLineEdit>(w.form, "Edit_Min")->text();
    const QString fences = control<QLineEdit>(w.form, "Edit_ZuZo")->text();
    const QImage plot = w.form.bild().copy();
    QCOMPARE(minimum, QStringLiteral("2"));

    // Lowering to 5 drops rows 6 to 11 from the arrays.
    retype(control<QLineEdit>(w.form, "Edit_Anzahl"), QStringLiteral("5"));
    checkCount(w, QStringLiteral("5"), 5);
    retype(control<QLineEdit>(w.form, "Edit_Anzahl"), QStringLiteral("11"));
    checkCount(w, QStringLiteral("11"), 11);

    const QStringList zeros(6, QStringLiteral("0,000"));
    QCOMPARE(w.column(1), StartColumn);
    // Column 2 keeps the first five sorted values; the six rows that come back are zeros.
    QCOMPARE(w.column(2), QStringList({"2,000", "3,000", "4,000", "4,000", "5,000"}) + zeros);
    // The first five values survive, and the raised rows are zero in the arrays although their
    // texts are back in the table.
    QCOMPARE(FeldXi, (tFeld{6, 12, 7, 4, 5, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(FeldSortiert, (tFeld{2, 3, 4, 4, 5, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Min")->text(), minimum);
    QCOMPARE(control<QLineEdit>(w.form, "Edit_ZuZo")->text(), fences);
    // The plot is compared pixel for pixel against the copy taken after the command.
    QVERIFY(w.form.bild() == plot);
    QCOMPARE(w.platform.log(), QStringList());
}

void WindowAnzahlTest::programWrites_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("count");
    // target picks the field text or the bar position. The write goes through WindowRoutines
    // instead of keys or clicks.
    QTest::newRow("equal text runs nothing") << "field"
                                             << "11"
                                             << "11" << 11;
    QTest::newRow("equal position runs nothing") << "bar"
                                                 << "11"
                                                 << "11" << 11;
    QTest::newRow("another text takes the count") << "field"
                                                  << "20"
                                                  << "20" << 20;
    QTest::newRow("another position takes the count") << "bar"
                                                      << "20"
                                                      << "20" << 20;
    // Positions outside 3 to 100 are clamped to the nearer end.
    QTest::newRow("position clamped to 100") << "bar"
                                             << "250"
                                             << "100" << 100;
    QTest::newRow("position clamped to 3") << "bar"
                                           << "-4"
                                           << "3" << 3;
    QTest::newRow("another notation of the count") << "field"
                                                   << "011"
                                                   << "011" << 11;
    QTest::newRow("text above 100") << "field"
                                    << "500"
                                    << "100" << 100;
}

// A program write that changes the value runs the change handler before it
// returns; neither kind of write loses a text typed into the table.
void WindowAnzahlTest::programWrites() {
    QFETCH(QString, target);
    QFETCH(QString, value);
    QFETCH(QString, field);
    QFETCH(int, count);

    WindowFixture w;
    QVERIFY(w.activated);
    // Row 2 of column 1 receives the text 42, which must survive every write.
    w.clickCell(1, 2);
    typeScript(QStringLiteral("42{Enter}"));
    if (target == QLatin1String("field")) {
        // Writes the count field's text in code; checkCount below runs right after the call
        // returns.
        WindowRoutines(w.form).setAnzahlText(value);
    } else {
        // Sets the scroll bar position in code, with the value converted from the data row's text.
        WindowRoutines(w.form).setScrollBarPosition(value.toInt());
    }

    checkCount(w, field, count);
    // The typed 42 is still there after the count handler has run.
    QCOMPARE(control<StringGrid>(w.form, "StringGrid1")->Cells(1, 2), QStringLiteral("42"));
    QCOMPARE(w.platform.log(), QStringList());
}

QTEST_MAIN(WindowAnzahlTest)
#include "test_window_anzahl.moc"
