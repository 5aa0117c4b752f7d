// The two sample buttons with FeldFuellen, and the exits and key filters of
// the two whole-number fields: the count field Edit_Anzahl and the percentage
// field Edit_bisProz. The count's change handlers, which keep the field and
// the scroll bar together, live with the dispatch helpers in BorvikStart.cpp.

#include <QLineEdit>

#include "app/Borvik.h"
#include "input/UZahlText.h"
#include "input/UZahlenEditfeldCheck.h"
#include "statistics/UStatistik.h"
#include "statistics/Zufall.h"

namespace {

// The check made when a whole-number field is left: an invalid text (the empty
// one included) is reported with the position of its first error, and once the
// message is closed the focus goes back to the field. The text stays as typed.
void GanzzahlFeldPruefen(Platform& platform, QLineEdit& field) {
    std::int32_t value = 0;
    std::int32_t position = 0;
    if (!IstGanzeZahl(field.text().toStdString(), value, position)) {
        platform.showMessage(QStringLiteral("Fehler an der Position ") +
                             QString::fromStdString(wholeNumberText(position)));
        field.setFocus();
    }
}

// Enter moves on to the next control of the tab order, as Tab does; the exit
// handler of the field has run when this returns. The key itself is left as it
// is and goes on to the field.
void EnterWeiter(TForm1& form, char32_t key) {
    if (key == 13) {
        form.focusNextControl();
    }
}

} // namespace

void TForm1::FeldFuellen(tFeld& Feld, tFuellArt Art) {
    switch (Art) {
    case Nullen:
        for (std::int32_t i = 0; i < Anzahl; ++i) {
            Feld[static_cast<std::size_t>(i)] = 0.0;
        }
        break;
    case ZufallReal:
        // Every random sample starts from a new seed.
        randomSeedFromClock();
        ZufallsfeldReal(Feld, 0, 100, Anzahl);
        break;
    case ZufallGanz:
        randomSeedFromClock();
        ZufallsfeldInt(Feld, 0, 100, Anzahl);
        break;
    }
}

void TForm1::Button_RealfeldClick() {
    FeldFuellen(FeldXi, ZufallReal);
    FeldFuellen(FeldSortiert, Nullen);
    FelderAnzeigen();
    m_sortiertGefuellt = false;
}

void TForm1::Button_IntFeldClick() {
    FeldFuellen(FeldXi, ZufallGanz);
    FeldFuellen(FeldSortiert, Nullen);
    FelderAnzeigen();
    m_sortiertGefuellt = false;
}

void TForm1::Edit_AnzahlExit() {
    // A whole number below MinAnzahl passes: it is no count, and the count stays.
    GanzzahlFeldPruefen(m_platform, *Edit_Anzahl);
}

void TForm1::Edit_bisProzExit() {
    GanzzahlFeldPruefen(m_platform, *Edit_bisProz);
    const std::string text = Edit_bisProz->text().toStdString();
    std::int32_t value = 0;
    std::int32_t position = 0;
    if (!IstGanzeZahl(text, value, position)) {
        return; // already reported by the check above
    }
    Prozent = TextZuGanz(text);
    if (Prozent < 1 || Prozent > 99) {
        m_platform.showMessage(QStringLiteral("Zahl muss im Bereich [1..99] liegen !"));
        Edit_bisProz->setFocus();
        return;
    }
    // The percentile of the stored sample, not of the texts the table holds.
    QLineEdit* Edit_Perzentil = resultEdit(ResultField::Perzentil);
    Edit_Perzentil->setText(QString::fromStdString(FormatAllgemein(Perzentil(Prozent, FeldXi))));
    // Shown from its first character, as the command shows every result.
    Edit_Perzentil->setCursorPosition(0);
}

void TForm1::Edit_AnzahlKeyPress(char32_t& key) {
    GanzzahlTastenFilter(key);
    EnterWeiter(*this, key);
}

void TForm1::Edit_bisProzKeyPress(char32_t& key) {
    GanzzahlTastenFilter(key);
    EnterWeiter(*this, key);
}
