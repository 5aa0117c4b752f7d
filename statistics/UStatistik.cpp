#include "statistics/UStatistik.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "statistics/Zufall.h"

namespace {

// The extended value nearest to 0.1: 0xCCCCCCCCCCCCCCCD * 2^-67, about
// 0.1 + 1.36E-21, the constant 0.1L of an x87 compiler.
constexpr Extended OneTenth = extConstant(0x3FFB, 0xCCCCCCCCCCCCCCCD);

// Sample sizes and indices convert to extended exactly.
Extended whole(std::size_t n) {
    return static_cast<Extended>(n);
}

// The bubble sort with every pass run (no early exit): pass d carries the
// smallest (ascending) or largest (descending) of a[d-1..count-1] down to
// index d-1. Equal neighbours are never exchanged, so the sort is stable.
// Quadratic; Sortiere gives the same result faster wherever the values are
// ordered and keeps this one for arrays holding a NaN.
void bubbleSort(tFeld& a, int count, tSortierRichtung richtung) {
    for (int d = 1; d <= count - 1; ++d) {
        for (int i = count - 1; i >= d; --i) {
            const bool exchange = richtung == aufsteigend ? a[i - 1] > a[i] : a[i - 1] < a[i];
            if (exchange) {
                Tausche(a[i - 1], a[i]);
            }
        }
    }
}

} // namespace

void Tausche(Extended& x, Extended& y) {
    const Extended h = x;
    x = y;
    y = h;
}

void Sortiere(tFeld& a, int count, tSortierRichtung richtung) {
    if (count > static_cast<int>(a.size())) {
        count = static_cast<int>(a.size());
    }
    if (count <= 1) {
        return;
    }
    if (richtung != aufsteigend && richtung != absteigend) {
        // An unknown direction compares and exchanges nothing.
        return;
    }
    const auto first = a.begin();
    const auto last = a.begin() + count;
    const bool ascending = richtung == aufsteigend;
    // The exchange test of the bubble sort: x directly before y is out of order.
    const auto outOfOrder = [ascending](Extended x, Extended y) {
        return ascending ? x > y : x < y;
    };

    // No neighbours out of order: the bubble sort would exchange nothing in its
    // first pass, so nothing at all. Exact for every value, NaN included. The
    // measures sort copies of the already sorted FeldSortiert, so this is the
    // common case.
    if (std::adjacent_find(first, last, outOfOrder) == last) {
        return;
    }
    // A NaN compares false both ways, so no ordering exists that a faster sort
    // could follow; the values of the program are finite, but the contract
    // holds for any array.
    if (std::any_of(first, last, [](Extended x) { return ext::isnan(x); })) {
        bubbleSort(a, count, richtung);
        return;
    }
    // From here the values are ordered; values that compare equal (only -0
    // and +0 differ among them) keep their relative order, as the bubble sort
    // never exchanges equal neighbours: the result is the one stable sort.
    //
    // Exactly the other way round (the ascending copy sorted descending, as
    // Quartil3 does): the runs of equal values change places, each run keeps
    // its inner order.
    if (std::adjacent_find(first, last, [&](Extended x, Extended y) { return outOfOrder(y, x); }) ==
        last) {
        std::reverse(first, last);
        for (auto run = first; run != last;) {
            const auto runEnd =
                std::find_if(run, last, [value = *run](Extended x) { return x != value; });
            std::reverse(run, runEnd);
            run = runEnd;
        }
        return;
    }
    std::stable_sort(first, last,
                     [ascending](Extended x, Extended y) { return ascending ? x < y : x > y; });
}

Extended Summe(tFeld a) {
    Extended s = 0.0;
    for (const Extended x : a) {
        s = extAdd(s, x);
    }
    return s;
}

Extended Maximum(tFeld a) {
    if (a.empty()) {
        throw EInvalidOp();
    }
    Extended m = a[0];
    for (std::size_t i = 1; i < a.size(); ++i) {
        if (!(m >= a[i])) {
            m = a[i];
        }
    }
    return m;
}

Extended Minimum(tFeld a) {
    if (a.empty()) {
        throw EInvalidOp();
    }
    Extended m = a[0];
    for (std::size_t i = 1; i < a.size(); ++i) {
        if (m > a[i]) {
            m = a[i];
        }
    }
    return m;
}

Extended Spannweite(tFeld a) {
    const Extended max = Maximum(a);
    const Extended min = Minimum(a);
    return extSub(max, min);
}

Extended Mittelwert(tFeld a) {
    // An empty sample divides 0 by 0: invalid operation.
    return extDiv(Summe(a), whole(a.size()));
}

Extended Varianz(tFeld a) {
    // Two passes: first the mean, then the squared deviations from it. The
    // one-pass formula with the sum of squares would cancel badly for samples
    // with a large mean and a small spread.
    const Extended m = Mittelwert(a);
    Extended s = 0.0;
    for (const Extended x : a) {
        const Extended d = extSub(x, m);
        s = extAdd(s, extMul(d, d));
    }
    // One value: 0 / 0, an invalid operation.
    return extDiv(s, whole(a.size()) - 1.0);
}

Extended Standardabweichung(tFeld a) {
    return extSqrt(Varianz(a));
}

int IndexMaximum(const std::vector<int>& values) {
    if (values.empty()) {
        throw EInvalidOp();
    }
    int best = values[0];
    int bestIndex = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] > best) {
            best = values[i];
            bestIndex = static_cast<int>(i);
        }
    }
    return bestIndex;
}

ModalLage ModalwertLage(tFeld a) {
    if (a.empty()) {
        throw EInvalidOp();
    }
    const int n = static_cast<int>(a.size());
    Sortiere(a, n, aufsteigend);

    // Distinct values in ascending order and how many sorted values joined
    // each. A later value joins the first group whose first (smallest) member
    // it counts as equal to, so a group cannot creep upward by a chain of small
    // steps.
    //
    // In ascending order x is at least every group's first member, and its
    // distance to them, and with it the quotient that ExtIsEqual tests, shrinks
    // from the first group to the last: the groups x counts as equal to are
    // the last few. Walking back from the last group finds the first of them
    // with a test or two instead of one per group. A NaN breaks that order;
    // then every group is tried from the first.
    const bool ordered = std::none_of(a.begin(), a.end(), [](Extended x) { return ext::isnan(x); });
    tFeld distinct(n, 0.0);
    std::vector<int> counts(n, 0);
    distinct[0] = a[0];
    counts[0] = 1;
    int m = 1;
    for (int i = 1; i < n; ++i) {
        const Extended x = a[i];
        int j = 0;
        if (ordered) {
            j = m;
            while (j > 0 && ExtIsEqual(x, distinct[j - 1])) {
                --j;
            }
        } else {
            while (j < m && !ExtIsEqual(x, distinct[j])) {
                ++j;
            }
        }
        if (j < m) {
            ++counts[j];
        } else {
            distinct[m] = x;
            counts[m] = 1;
            ++m;
        }
    }
    // The first largest count wins, which is the smallest of equally frequent
    // values; unused slots hold 0 and never win.
    const int best = IndexMaximum(counts);
    ModalLage lage{distinct[best], counts[best], {}};
    // Where every value occurs once, every other value is as frequent.
    for (int j = best + 1; j < m && lage.haeufigkeit > 1; ++j) {
        if (counts[j] == counts[best]) {
            lage.ebensoOft.push_back(distinct[j]);
        }
    }
    return lage;
}

Extended Modalwert(tFeld a) {
    return ModalwertLage(std::move(a)).wert;
}

Lage MedianLage(tFeld a, int count) {
    if (count < 1 || count > static_cast<int>(a.size())) {
        throw EInvalidOp();
    }
    Sortiere(a, count, aufsteigend);
    if (count % 2 != 0) {
        const int m = (count - 1) / 2;
        return {a[m], m + 1, m + 1, a[m], a[m]};
    }
    const int h = count / 2;
    return {extDiv(extAdd(a[h], a[h - 1]), 2.0), h, h + 1, a[h - 1], a[h]};
}

Extended Median(tFeld a, int count) {
    return MedianLage(std::move(a), count).wert;
}

Extended percentileRank(int p, int n) {
    // p / 100 is rounded to extended first, then the product with n: the
    // rank is usually a little off the decimal value n * p / 100.
    return extMul(extDiv(static_cast<Extended>(p), 100.0), static_cast<Extended>(n));
}

Extended percentileSum(Extended rank) {
    return extAdd(rank, OneTenth);
}

std::int64_t percentileIndex(Extended rank) {
    // OneTenth is the extended value nearest to one tenth, a hair above it. A
    // rank with a decimal fraction of exactly .9 therefore lands on the next
    // whole number or just below it, depending on how the rank and this sum
    // round; for a fraction below .9 the index is the rank rounded up less
    // one (zero-based), above .9 one more.
    return extTrunc(percentileSum(rank));
}

PerzentilLage PerzentilMitLage(int p, tFeld a) {
    // A percentage outside 1..99 would index outside the sample.
    if (p < 1 || p > 99) {
        throw EInvalidOp();
    }
    if (a.empty()) {
        throw EInvalidOp();
    }
    const int n = static_cast<int>(a.size());
    PerzentilLage lage;
    lage.rang = percentileRank(p, n);
    lage.summe = percentileSum(lage.rang);
    lage.index = extTrunc(lage.summe);
    const auto k = static_cast<int>(lage.index);
    Sortiere(a, n, aufsteigend);
    if (ExtIsWhole(lage.rang)) {
        // k equals t here: the mean of the values at positions t and t + 1.
        lage.lage = {extDiv(extAdd(a[k - 1], a[k]), 2.0), k, k + 1, a[k - 1], a[k]};
        return lage;
    }
    // For small samples and p near 99 (n = 3 with p >= 97, n = 4 and 5 with
    // p >= 98, n = 6 to 10 with p = 99) t + 0.1 reaches n although t does
    // not: the index points one past the last value. The percentile is then
    // the largest value of the sample.
    lage.jenseits = k >= n;
    const int i = lage.jenseits ? n - 1 : k;
    lage.lage = {a[i], i + 1, i + 1, a[i], a[i]};
    return lage;
}

Extended Perzentil(int p, tFeld a) {
    return PerzentilMitLage(p, std::move(a)).lage.wert;
}

QuartilLage Quartil1Lage(tFeld a) {
    const int n = static_cast<int>(a.size());
    Sortiere(a, n, aufsteigend);
    return {MedianLage(std::move(a), n / 2), 1, n / 2};
}

QuartilLage Quartil3Lage(tFeld a) {
    // Sorted descending, the first n div 2 values are the highest ones;
    // Median sorts them ascending again before taking their middle. In the
    // whole ascending sample they are the last n div 2 positions.
    const int n = static_cast<int>(a.size());
    Sortiere(a, n, absteigend);
    const int unter = n - n / 2;
    QuartilLage lage{MedianLage(std::move(a), n / 2), unter + 1, n};
    lage.lage.von += unter;
    lage.lage.bis += unter;
    return lage;
}

Extended Quartil1(tFeld a) {
    return Quartil1Lage(std::move(a)).lage.wert;
}

Extended Quartil3(tFeld a) {
    return Quartil3Lage(std::move(a)).lage.wert;
}

Extended Quartilsabstand(tFeld a) {
    const Extended q3 = Quartil3(a);
    const Extended q1 = Quartil1(a);
    return extSub(q3, q1);
}

tFeld Zaeune(tFeld a) {
    const Extended i = Quartilsabstand(a);
    const Extended q1 = Quartil1(a);
    const Extended lower = extSub(q1, extMul(1.5, i));
    const Extended q3 = Quartil3(a);
    const Extended upper = extAdd(q3, extMul(1.5, i));
    return tFeld{lower, upper};
}

void ZufallsfeldInt(tFeld& a, int lo, int hi, int count) {
    // The range is formed in 64 bits: hi - lo + 1 overflows int for the
    // widest bounds.
    const std::int64_t range = static_cast<std::int64_t>(hi) - lo + 1;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t r = randomWhole(static_cast<std::uint32_t>(range));
        a[i] = static_cast<Extended>(lo + static_cast<std::int64_t>(r));
    }
}

Extended scaleToRange(Extended u, int lo, int hi) {
    const Extended width = static_cast<Extended>(static_cast<std::int64_t>(hi) - lo);
    const Extended v = extAdd(extMul(u, width), static_cast<Extended>(lo));
    // u is at most 1 - 2^-64 and u * width stays below width, but adding lo
    // can round the sum up to hi (for lo = 1, hi = 2 the largest draw gives
    // 2 - 2^-64, a tie that rounds to 2). Such a value is moved to the
    // largest extended value below hi, so hi itself never occurs.
    if (hi > lo && v >= static_cast<Extended>(hi)) {
        return ext::nextafter(static_cast<Extended>(hi), static_cast<Extended>(lo));
    }
    return v;
}

void ZufallsfeldReal(tFeld& a, int lo, int hi, int count) {
    for (int i = 0; i < count; ++i) {
        a[i] = scaleToRange(randomReal(), lo, hi);
    }
}
