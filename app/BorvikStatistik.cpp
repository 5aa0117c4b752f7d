// The statistics command and the clipboard button.

#include <QLineEdit>
#include <QString>

#include <string>

#include "app/Borvik.h"
#include "input/UZahlText.h"
#include "statistics/UExtendedTools.h"
#include "statistics/UStatistik.h"

namespace {

// A text longer than its field shows from its first character, as after any
// program write to an edit field; QLineEdit would leave the caret at the end.
void setResult(QLineEdit* field, const std::string& text) {
    field->setText(QString::fromStdString(text));
    field->setCursorPosition(0);
}

} // namespace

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

    FeldSortiert = FeldXi;
    Sortiere(FeldSortiert, Anzahl, aufsteigend);
    FelderAnzeigen();

    // Each field is written as soon as its value exists: a fault in a later
    // measure leaves the fields before it with the new results and the fields
    // after it with the old ones.
    setResult(Edit_Min, FormatAllgemein(Minimum(FeldSortiert)));
    setResult(Edit_Max, FormatAllgemein(Maximum(FeldSortiert)));
    setResult(Edit_Range, FormatAllgemein(Spannweite(FeldSortiert)));
    setResult(Edit_Modalwert, FormatAllgemein(Modalwert(FeldSortiert)));
    setResult(Edit_Median, FormatAllgemein(Median(FeldSortiert, Anzahl)));
    setResult(Edit_Mittelwert, FormatAllgemein(Mittelwert(FeldSortiert)));
    setResult(Edit_Varianz2, FormatAllgemein(Varianz(FeldSortiert)));
    setResult(Edit_Standardabweichung2, FormatAllgemein(Standardabweichung(FeldSortiert)));

    // The percentage is read from its field at every run, not taken from an
    // earlier Prozent.
    Prozent = TextZuGanz(Edit_bisProz->text().toStdString());
    setResult(Edit_Perzentil, FormatAllgemein(Perzentil(Prozent, FeldSortiert)));
    setResult(Edit_Q1, FormatAllgemein(Quartil1(FeldSortiert)));
    setResult(Edit_Q3, FormatAllgemein(Quartil3(FeldSortiert)));
    // Upper quartile first, then the lower one, and their difference rounded
    // once: the same value as Quartilsabstand.
    const long double q3 = Quartil3(FeldSortiert);
    const long double q1 = Quartil1(FeldSortiert);
    setResult(Edit_IQR, FormatAllgemein(extSub(q3, q1)));

    const tFeld zaeune = Zaeune(FeldXi);
    std::string zuZo = "[";
    zuZo += FormatAllgemein(zaeune[0]);
    zuZo += " ; ";
    zuZo += FormatAllgemein(zaeune[1]);
    zuZo += "]";
    setResult(Edit_ZuZo, zuZo);

    BoxplotZeichnen();
}

void TForm1::ButtonClipbrdClick() {
    platform().setClipboardImage(m_bild);
}
