#pragma once
// The sample type and every measure of the statistics.
//
// Measures take the sample by value and never change the caller's array; only
// `Tausche`, `Sortiere` and the random fills write to what they are given.
// All arithmetic goes through the checked operations of UExtendedTools, so a
// measure either returns a finite extended value or raises an EMathError.

#include <cstdint>
#include <vector>

#include "statistics/UExtendedTools.h"

using tFeld = std::vector<Extended>;

// Sort direction; any other code sorts nothing.
enum tSortierRichtung : int { aufsteigend = 0, absteigend = 1 };

void Tausche(Extended& x, Extended& y);
// Sorts a[0..count-1] in place, with exactly the result of a bubble sort that
// runs every pass and exchanges only neighbours out of order: stable, so values
// that compare equal (-0 and +0) keep their order, in both directions. count 0
// or 1 sorts nothing; a count beyond the array is cut to its length. Linear for
// a range already in order or exactly the other way round, O(n log n) else.
void Sortiere(tFeld& a, int count, tSortierRichtung richtung);

Extended Summe(tFeld a);
Extended Maximum(tFeld a); // n >= 1; empty: EInvalidOp
Extended Minimum(tFeld a); // n >= 1; empty: EInvalidOp
Extended Spannweite(tFeld a);
Extended Mittelwert(tFeld a);         // empty: EInvalidOp (0/0)
Extended Varianz(tFeld a);            // two-pass, divisor n - 1
Extended Standardabweichung(tFeld a); // square root of Varianz

// Index of the first largest value; empty: EInvalidOp.
int IndexMaximum(const std::vector<int>& values);
// Most frequent value under ExtIsEqual, groups represented by their smallest
// member; ties go to the smallest value. Never faults for finite samples;
// empty: EInvalidOp.
Extended Modalwert(tFeld a);
// The mode and how it was found: how often its group occurs, and the other
// groups that occur as often (ascending), which lost to it as larger values;
// none are listed where every value occurs once.
struct ModalLage {
    Extended wert = 0.0;
    int haeufigkeit = 0;
    std::vector<Extended> ebensoOft;
};
ModalLage ModalwertLage(tFeld a);

// Where an order measure takes its value from the sorted values: positions
// counted from 1, one (von == bis) or two neighbours whose mean it is, with
// the values found there.
struct Lage {
    Extended wert = 0.0;
    int von = 0;
    int bis = 0;
    Extended wertVon = 0.0;
    Extended wertBis = 0.0;
};

// Median of the first count values; count outside 1..n: EInvalidOp.
Extended Median(tFeld a, int count);
Lage MedianLage(tFeld a, int count);
// p-th percentile, 1 <= p <= 99. Where the rank's index reaches n (only for
// n <= 10 with p >= 97), the largest value of the sample is returned.
// Empty, or p outside 1..99: EInvalidOp.
Extended Perzentil(int p, tFeld a);
// The percentile and its way: the rank t, the zero-based index
// trunc(t + 0.1), whether that index lay one past the last value, and the
// position(s) taken.
struct PerzentilLage {
    Lage lage;
    Extended rang = 0.0;
    // t + 0.1, rounded to extended, whose whole part is the index.
    Extended summe = 0.0;
    std::int64_t index = 0;
    bool jenseits = false;
};
PerzentilLage PerzentilMitLage(int p, tFeld a);
// The two steps of Perzentil before it looks at the values: the rank
// t = (p / 100) * n and the zero-based index trunc(t + 0.1), each operation
// rounded to extended. Exposed so that the rounding can be checked directly.
Extended percentileRank(int p, int n);
std::int64_t percentileIndex(Extended rank);
// rank + 0.1 with 0.1 rounded to extended, the sum rounded: what
// percentileIndex truncates.
Extended percentileSum(Extended rank);
// Quartiles: median of the lowest / highest n div 2 values. These four need
// n >= 2; with fewer values Median has no value to take: EInvalidOp.
Extended Quartil1(tFeld a);
Extended Quartil3(tFeld a);
// A quartile and its way: the half of the sorted values it is the median of
// (positions haelfteVon..haelfteBis of the whole sample) and where in the
// whole sample that median lies.
struct QuartilLage {
    Lage lage;
    int haelfteVon = 0;
    int haelfteBis = 0;
};
QuartilLage Quartil1Lage(tFeld a);
QuartilLage Quartil3Lage(tFeld a);
Extended Quartilsabstand(tFeld a); // Quartil3 - Quartil1
tFeld Zaeune(tFeld a);             // {Q1 - 1.5 IQR, Q3 + 1.5 IQR}

// Random fills from the program-wide generator (statistics/Zufall.h). They
// never seed it. a must hold at least count values.
void ZufallsfeldInt(tFeld& a, int lo, int hi, int count);
void ZufallsfeldReal(tFeld& a, int lo, int hi, int count);
// The value that ZufallsfeldReal stores for the draw u in [0, 1): u * (hi - lo) + lo,
// kept below hi when hi > lo.
Extended scaleToRange(Extended u, int lo, int hi);
