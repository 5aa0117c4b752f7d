// The rules of the fields, the scroll bar and the sample buttons: the start
// state (FormCreate), the count field's change and exit and the scroll bar
// that follows it, the percentage field's exit, the key filters of the two
// whole-number fields, FeldFuellen and the two sample buttons.

#include "form/Erklaerung.h"
#include "form/FormModel.h"
#include "form/KeyFilter.h"
#include "input/UZahlText.h"
#include "input/UZahlenEditfeldCheck.h"
#include "statistics/Zufall.h"

namespace {

// The text a field shows at start-up, as the layout designs it.
const char* const DesignedCountText = "10";
const char* const DesignedPercentageText = "60";

} // namespace

void FormModel::FormCreate() {
    // A fresh window starts from the loaded state, whatever an earlier window
    // of the same process left behind; the controls as the layout made them.
    ProgramState& s = *m_state;
    s.Anzahl = 0;
    s.Prozent = 0;
    s.FeldXi.clear();
    s.FeldSortiert.clear();
    m_countText = DesignedCountText;
    m_percentageText = DesignedPercentageText;
    m_scrollMinimum = 0;
    m_scrollMaximum = 100;
    m_scrollPosition = 0;
    m_beforePaste.reset();
    m_afterPaste.reset();
    setSortedShown(false);

    // Each of these writes moves the position and so runs ScrollBar1Change,
    // which in turn writes the count field ("3", then "11").
    setScrollBarRange(MinAnzahl, std::max(MinAnzahl, m_scrollMaximum));
    setScrollBarRange(std::min(MaxAnzahl, m_scrollMinimum), MaxAnzahl);
    setScrollBarPosition(11);
    setAnzahlText("11");
    s.Anzahl = 11;
    m_percentageText = "60";
    m_changes.percentageText = true;
    s.Prozent = 60;

    setRowCount(s.Anzahl);
    for (int r = 1; r < rowCount(); ++r) {
        setCell(SpalteXi, r, {});
    }
    s.FeldXi.assign(static_cast<std::size_t>(s.Anzahl), 0.0);
    s.FeldSortiert.assign(static_cast<std::size_t>(s.Anzahl), 0.0);
    const Extended stichprobe[] = {6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3};
    for (std::size_t i = 0; i < std::size(stichprobe); ++i) {
        s.FeldXi[i] = stichprobe[i];
    }
    FelderAnzeigen();
}

void FormModel::ScrollBar1Change() {
    m_state->Anzahl = m_scrollPosition;
    setAnzahlText(wholeNumberText(m_state->Anzahl));
}

void FormModel::Edit_AnzahlChange() {
    const std::string text = m_countText;
    if (text.empty()) {
        return;
    }
    const std::int32_t v = TextZuGanz(text);
    if (v < MinAnzahl) {
        return;
    }
    if (v > MaxAnzahl) {
        setAnzahlText(wholeNumberText(MaxAnzahl));
        return;
    }
    m_state->Anzahl = v;
    setScrollBarPosition(v);
    TabelleAnpassen();
}

namespace {

// Whether a whole-number field's text passes the check made when the field is
// left: an invalid text (the empty one included) is reported with the
// position of its first error.
bool ganzzahlGueltig(const std::string& text, std::int32_t& position) {
    std::int32_t value = 0;
    return IstGanzeZahl(text, value, position);
}

} // namespace

void FormModel::Edit_AnzahlExit() {
    // A whole number below MinAnzahl passes: it is no count, and the count stays.
    std::int32_t position = 0;
    if (!ganzzahlGueltig(m_countText, position)) {
        // Once the message is closed the focus goes back to the field; the
        // text stays as typed.
        add(EffectKind::Message, "Fehler an der Position " + wholeNumberText(position));
        add(EffectKind::Focus, {}, Control::Edit_Anzahl);
    }
}

void FormModel::Edit_bisProzExit() {
    std::int32_t position = 0;
    if (!ganzzahlGueltig(m_percentageText, position)) {
        add(EffectKind::Message, "Fehler an der Position " + wholeNumberText(position));
        add(EffectKind::Focus, {}, Control::Edit_bisProz);
        return;
    }
    m_state->Prozent = TextZuGanz(m_percentageText);
    if (m_state->Prozent < 1 || m_state->Prozent > 99) {
        add(EffectKind::Message, "Zahl muss im Bereich [1..99] liegen !");
        add(EffectKind::Focus, {}, Control::Edit_bisProz);
        return;
    }
    // The percentile of the stored sample, not of the texts the table holds;
    // once the command has shown its ways, with the way to the new value.
    const PerzentilLage lage = PerzentilMitLage(m_state->Prozent, m_state->FeldXi);
    setResult(ResultField::Perzentil, FormatAllgemein(lage.lage.wert));
    m_resultPercentage = m_state->Prozent;
    if (!explanation(ResultField::Perzentil).empty()) {
        setExplanation(
            ResultField::Perzentil,
            perzentilErklaerung(m_state->Prozent, static_cast<int>(m_state->FeldXi.size()), lage));
    }
}

// Enter moves on to the next control of the tab order, as Tab does; the key
// itself is left as it is and goes on to the field.
void FormModel::Edit_AnzahlKeyPress(char32_t& key) {
    GanzzahlTastenFilter(key);
    if (key == ControlCode::Enter) {
        add(EffectKind::FocusNext);
    }
}

void FormModel::Edit_bisProzKeyPress(char32_t& key) {
    GanzzahlTastenFilter(key);
    if (key == ControlCode::Enter) {
        add(EffectKind::FocusNext);
    }
}

void FormModel::FeldFuellen(tFeld& Feld, tFuellArt Art) {
    const std::int32_t anzahl = m_state->Anzahl;
    switch (Art) {
    case Nullen:
        for (std::int32_t i = 0; i < anzahl; ++i) {
            Feld[static_cast<std::size_t>(i)] = 0.0;
        }
        break;
    case ZufallReal:
        // Every random sample starts from a new seed.
        randomSeedFromClock();
        ZufallsfeldReal(Feld, 0, 100, anzahl);
        break;
    case ZufallGanz:
        randomSeedFromClock();
        ZufallsfeldInt(Feld, 0, 100, anzahl);
        break;
    }
}

void FormModel::Button_RealfeldClick() {
    FeldFuellen(m_state->FeldXi, ZufallReal);
    FeldFuellen(m_state->FeldSortiert, Nullen);
    FelderAnzeigen();
    setSortedShown(false);
}

void FormModel::Button_IntFeldClick() {
    FeldFuellen(m_state->FeldXi, ZufallGanz);
    FeldFuellen(m_state->FeldSortiert, Nullen);
    FelderAnzeigen();
    setSortedShown(false);
}

void FormModel::ButtonClipbrdClick() {
    add(EffectKind::ClipboardPlot);
}
