#include "statistics/Kennwerte.h"

#include "statistics/UExtendedTools.h"

void sortedCopy(const tFeld& feldXi, int anzahl, tFeld& feldSortiert) {
    feldSortiert = feldXi;
    Sortiere(feldSortiert, anzahl, aufsteigend);
}

void computeMeasures(const tFeld& feldSortiert, int anzahl, const MeasureSteps& steps) {
    Rechenweg weg;
    weg.anzahl = anzahl;
    steps.value(ResultField::Min, Minimum(feldSortiert));
    steps.value(ResultField::Max, Maximum(feldSortiert));
    steps.value(ResultField::Range, Spannweite(feldSortiert));
    weg.modalwert = ModalwertLage(feldSortiert);
    steps.value(ResultField::Modalwert, weg.modalwert.wert);
    weg.median = MedianLage(feldSortiert, anzahl);
    steps.value(ResultField::Median, weg.median.wert);
    steps.value(ResultField::Mittelwert, Mittelwert(feldSortiert));
    steps.value(ResultField::Varianz2, Varianz(feldSortiert));
    steps.value(ResultField::Standardabweichung2, Standardabweichung(feldSortiert));

    weg.prozent = steps.percentage();
    weg.perzentil = PerzentilMitLage(weg.prozent, feldSortiert);
    steps.value(ResultField::Perzentil, weg.perzentil.lage.wert);
    weg.q1 = Quartil1Lage(feldSortiert);
    steps.value(ResultField::Q1, weg.q1.lage.wert);
    weg.q3 = Quartil3Lage(feldSortiert);
    steps.value(ResultField::Q3, weg.q3.lage.wert);
    // Upper quartile less the lower one, rounded once: the same value as
    // Quartilsabstand.
    weg.iqr = extSub(weg.q3.lage.wert, weg.q1.lage.wert);
    steps.value(ResultField::IQR, weg.iqr);

    // The fences of FeldSortiert are those of FeldXi, bit for bit: Zaeune sorts
    // its copy first, and a stable sort of FeldXi or of its stable ascending
    // copy gives the same array in both directions, equal values (-0 and +0)
    // in the order of FeldXi. The sorted copy costs only linear checks.
    const tFeld zaeune = Zaeune(feldSortiert);
    weg.zu = zaeune[0];
    weg.zo = zaeune[1];
    steps.fences(weg.zu, weg.zo);
    if (steps.way) {
        steps.way(weg);
    }
}
