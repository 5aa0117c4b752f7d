#pragma once
// The arithmetic of the statistics command, step by step: the sorted copy of
// the sample, then the measures in the order in which the command writes its
// thirteen result fields. The window shows each value as soon as it exists, so
// a fault in a later measure leaves the earlier fields with the new results
// and the later ones with the old; the benchmark runs the very same sequence.

#include <functional>

#include "statistics/UStatistik.h"

// The result fields, in the order in which the command writes them.
enum class ResultField : int {
    Min,
    Max,
    Range,
    Modalwert,
    Median,
    Mittelwert,
    Varianz2,
    Standardabweichung2,
    Perzentil,
    Q1,
    Q3,
    IQR,
    ZuZo,
};

// What the caller does at the steps of computeMeasures.
struct MeasureSteps {
    // Each field but ZuZo, with its value, in the order above.
    std::function<void(ResultField field, Extended value)> value;
    // Asked once, between Standardabweichung2 and Perzentil: the percentage
    // of the percentile. A fault it raises ends the sequence there.
    std::function<int()> percentage;
    // ZuZo, the last field: the lower and the upper fence.
    std::function<void(Extended lower, Extended upper)> fences;
};

// feldSortiert := a copy of the first anzahl values of feldXi (anzahl is the
// length of feldXi in the program), sorted ascending.
void sortedCopy(const tFeld& feldXi, int anzahl, tFeld& feldSortiert);

// The thirteen measures of the sample, all of feldSortiert (the ascending
// copy made by sortedCopy); the median of its first anzahl values. The fences
// equal those of the unsorted sample, bit for bit. A fault of a measure
// (overflow near the largest extended value) propagates after the fields
// before it were handed over.
void computeMeasures(const tFeld& feldSortiert, int anzahl, const MeasureSteps& steps);
