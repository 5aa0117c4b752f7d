#include "statistics/Kennwerte.h"

#include "statistics/UExtendedTools.h"

void sortedCopy(const tFeld& feldXi, int anzahl, tFeld& feldSortiert) {
    feldSortiert = feldXi;
    Sortiere(feldSortiert, anzahl, aufsteigend);
}

void computeMeasures(const tFeld& feldSortiert, int anzahl, const MeasureSteps& steps) {
    steps.value(ResultField::Min, Minimum(feldSortiert));
    steps.value(ResultField::Max, Maximum(feldSortiert));
    steps.value(ResultField::Range, Spannweite(feldSortiert));
    steps.value(ResultField::Modalwert, Modalwert(feldSortiert));
    steps.value(ResultField::Median, Median(feldSortiert, anzahl));
    steps.value(ResultField::Mittelwert, Mittelwert(feldSortiert));
    steps.value(ResultField::Varianz2, Varianz(feldSortiert));
    steps.value(ResultField::Standardabweichung2, Standardabweichung(feldSortiert));

    const int prozent = steps.percentage();
    steps.value(ResultField::Perzentil, Perzentil(prozent, feldSortiert));
    steps.value(ResultField::Q1, Quartil1(feldSortiert));
    steps.value(ResultField::Q3, Quartil3(feldSortiert));
    // Upper quartile first, then the lower one, and their difference rounded
    // once: the same value as Quartilsabstand.
    const Extended q3 = Quartil3(feldSortiert);
    const Extended q1 = Quartil1(feldSortiert);
    steps.value(ResultField::IQR, extSub(q3, q1));

    // The fences of FeldSortiert are those of FeldXi, bit for bit: Zaeune sorts
    // its copy first, and a stable sort of FeldXi or of its stable ascending
    // copy gives the same array in both directions, equal values (-0 and +0)
    // in the order of FeldXi. The sorted copy costs only linear checks.
    const tFeld zaeune = Zaeune(feldSortiert);
    steps.fences(zaeune[0], zaeune[1]);
}
