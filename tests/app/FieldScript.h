#pragma once
// Typing into the two whole-number fields and leaving them with real key and
// mouse events, for the tests of the count, the percentage and the sample
// buttons.

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "tests/app/KeyScript.h"
#include "tests/app/WindowFixture.h"

// The ways of leaving a field after typing into it.
enum class Leave {
    Stay,         // the focus stays in the field
    Tab,          // the Tab key
    Enter,        // the Enter key
    ClickCommand, // a mouse click on "Berechne die Statistik"
    ClickIntFeld, // a mouse click on "Int-Feld erzeugen"
    ClickTable,   // a mouse click on the cell "xi" of row 3
    ClickField,   // a mouse click on the other whole-number field
    ClickScroll,  // a mouse click on the right arrow of the scroll bar
};
Q_DECLARE_METATYPE(Leave)

// The row of the table cell that Leave::ClickTable clicks.
inline constexpr int ClickedRow = 3;

// The start-up sample as the table shows it.
inline const QStringList StartColumn = {"6,000", "12,000", "7,000", "4,000", "5,000", "10,000",
                                        "6,000", "2,000",  "4,000", "5,000", "3,000"};

// Clicks into the field and selects its whole text with Home and Shift+End, so
// that the next typed key replaces it.
inline void selectFieldText(QLineEdit* field) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
}

// Selects the field's text and types the key script over it (see KeyScript.h).
inline void retype(QLineEdit* field, const QString& script) {
    selectFieldText(field);
    typeScript(script);
}

// Geometry of a part of the scroll bar (thumb, arrows, track) in its own
// coordinates, as the style lays it out.
inline QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Leaves the field that has the focus; other is the other whole-number field.
inline void leaveField(WindowFixture& w, Leave how, QLineEdit* other) {
    switch (how) {
    case Leave::Stay:
        break;
    case Leave::Tab:
        typeScript(QStringLiteral("{Tab}"));
        break;
    case Leave::Enter:
        typeScript(QStringLiteral("{Enter}"));
        break;
    case Leave::ClickCommand:
        QTest::mouseClick(control<QPushButton>(w.form, "ButtonBerechne_Stat"), Qt::LeftButton);
        break;
    case Leave::ClickIntFeld:
        QTest::mouseClick(control<QPushButton>(w.form, "Button_IntFeld"), Qt::LeftButton);
        break;
    case Leave::ClickTable:
        w.clickCell(1, ClickedRow);
        break;
    case Leave::ClickField:
        QTest::mouseClick(other, Qt::LeftButton);
        break;
    case Leave::ClickScroll:
        QTest::mouseClick(
            control<QScrollBar>(w.form, "ScrollBar1"), Qt::LeftButton, {},
            scrollBarPart(control<QScrollBar>(w.form, "ScrollBar1"), QStyle::SC_ScrollBarAddLine)
                .center());
        break;
    }
}

// Whether the click of a Leave did what it does when nothing stops it, given
// the sample that the table showed before.
inline bool clickActed(WindowFixture& w, Leave how, const QStringList& columnBefore) {
    switch (how) {
    case Leave::ClickCommand:
        return !control<QLineEdit>(w.form, "Edit_Min")->text().isEmpty();
    case Leave::ClickIntFeld:
        return w.column(1) != columnBefore;
    case Leave::ClickTable:
        return control<StringGrid>(w.form, "StringGrid1")->Row() == ClickedRow;
    case Leave::ClickScroll:
        return w.column(1).size() != columnBefore.size();
    default:
        return false;
    }
}

// The texts of column "xi" after the count changed from the start-up sample to
// count: the first values kept (also when the count was lower on the way),
// zeros added.
inline QStringList startColumnFor(int count) {
    QStringList texts = StartColumn.mid(0, count);
    while (texts.size() < count) {
        texts << QStringLiteral("0,000");
    }
    return texts;
}

// Row numbers "1" .. count as column "Nr" shows them.
inline QStringList rowNumbers(int count) {
    QStringList texts;
    for (int r = 1; r <= count; ++r) {
        texts << QString::number(r);
    }
    return texts;
}
