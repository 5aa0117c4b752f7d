#pragma once
// The arithmetic of the statistics command, step by step: the sorted copy of
// the sample, then the measures in the order in which the command writes its
// thirteen result fields. The window shows each value as soon as it exists, so
// a fault in a later measure leaves the earlier fields with the new results
// and the later ones with the old; the benchmark runs the very same sequence.

#include <functional>
#include <iterator>
#include <string_view>

#include "statistics/UStatistik.h"

// The thirteen result fields, in the order in which the command writes them,
// each by the name of its field in the window less "Edit_" (Min: Edit_Min).
// This one list makes the enumeration and the names below; the window's
// layout adds each field's place (app/BorvikLayout.cpp).
#define BORVIK_RESULT_FIELDS(field)                                                                \
    field(Min) field(Max) field(Range) field(Modalwert) field(Median) field(Mittelwert)            \
        field(Varianz2) field(Standardabweichung2) field(Perzentil) field(Q1) field(Q3) field(IQR) \
            field(ZuZo)

enum class ResultField : int {
#define BORVIK_ENUMERATOR(name) name,
    BORVIK_RESULT_FIELDS(BORVIK_ENUMERATOR)
#undef BORVIK_ENUMERATOR
};

// The names of the result fields, indexed by ResultField.
inline constexpr std::string_view ResultFieldNames[] = {
#define BORVIK_NAME(name) #name,
    BORVIK_RESULT_FIELDS(BORVIK_NAME)
#undef BORVIK_NAME
};

inline constexpr int ResultFieldCount = static_cast<int>(std::size(ResultFieldNames));

// The name of a result field (Min for ResultField::Min).
constexpr std::string_view resultFieldName(ResultField field) {
    return ResultFieldNames[static_cast<int>(field)];
}

// How the measures that depend on the order of the values were found, from
// the very steps that gave their values: where each one lies in the sorted
// values, and the values the interquartile range and the fences were
// formed from.
struct Rechenweg {
    int anzahl = 0;
    ModalLage modalwert;
    Lage median;
    int prozent = 0;
    PerzentilLage perzentil;
    QuartilLage q1;
    QuartilLage q3;
    Extended iqr = 0.0;
    Extended zu = 0.0;
    Extended zo = 0.0;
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
    // Optional: after the fences, how the order measures were found.
    std::function<void(const Rechenweg& weg)> way;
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
