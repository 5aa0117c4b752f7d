// The statistics command and the clipboard button.

#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

#include <string>

#include "app/Borvik.h"
#include "input/UZahlText.h"
#include "statistics/Kennwerte.h"
#include "statistics/UStatistik.h"

namespace {

// A text longer than its field shows from its first character, as after any
// program write to an edit field; QLineEdit would leave the caret at the end.
void setResult(QLineEdit* field, const std::string& text) {
    field->setText(QString::fromStdString(text));
    field->setCursorPosition(0);
}

// The width a line edit has for its text: the contents inside its frame, less
// its text margins and the 2 pixels QLineEdit keeps free at either side.
int textRoom(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

// A field narrower than its text shows the whole text as its tooltip.
void showWholeTextIfCut(QLineEdit* field) {
    const QString text = field->text();
    const bool cut = field->fontMetrics().horizontalAdvance(text) > textRoom(field);
    field->setToolTip(cut ? text : QString());
}

} // namespace

void TForm1::showCutResultsInToolTips() {
    for (QLineEdit* edit : m_results) {
        // Every write changes the text: the command's and the percentage
        // field's exit alike.
        connect(edit, &QLineEdit::textChanged, edit, [edit] { showWholeTextIfCut(edit); });
    }
}

void TForm1::ButtonBerechne_StatClick() {
    bool AlleNull = true;
    bool Gueltig = true;
    TabelleLesen(AlleNull, Gueltig);
    if (!Gueltig) {
        platform().beep();
        platform().showMessage(QStringLiteral("Fehlerhafte Daten in der Tabelle !"));
        return;
    }
    if (AlleNull) {
        platform().beep();
        platform().showMessage(QStringLiteral("Alle Daten sind Null !"));
        return;
    }

    sortedCopy(FeldXi, Anzahl, FeldSortiert);
    FelderAnzeigen();
    m_sortiertGefuellt = true;

    // Each field is written as soon as its value exists: a fault in a later
    // measure leaves the fields before it with the new results and the fields
    // after it with the old ones.
    MeasureSteps steps;
    steps.value = [this](ResultField field, Extended value) {
        setResult(resultEdit(field), FormatAllgemein(value));
    };
    // The percentage is read from its field at every run, not taken from an
    // earlier Prozent.
    steps.percentage = [this] {
        Prozent = TextZuGanz(Edit_bisProz->text().toStdString());
        return Prozent;
    };
    steps.fences = [this](Extended lower, Extended upper) {
        std::string zuZo = "[";
        zuZo += FormatAllgemein(lower);
        zuZo += " ; ";
        zuZo += FormatAllgemein(upper);
        zuZo += "]";
        setResult(resultEdit(ResultField::ZuZo), zuZo);
    };
    computeMeasures(FeldSortiert, Anzahl, steps);

    BoxplotZeichnen();
    // A screen reader hears that the results are there; the focus stays where
    // it is. A run that ends with a message or a fault says only that.
    announce(QStringLiteral("Ergebnisse berechnet: Mittelwert ") +
             resultEdit(ResultField::Mittelwert)->text());
}

void TForm1::ButtonClipbrdClick() {
    platform().setClipboardImage(m_bild);
}
