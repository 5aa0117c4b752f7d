// How fluid the count is: a drag of the scroll bar's thumb from 3 to 100, where
// every position the thumb reaches sets the count and rebuilds the table, and
// the table rebuild FelderAnzeigen on its own.
//
// One window is made for the whole run (WindowBench.h), shown offscreen. The
// drag goes the user's way: the thumb is held down and each
// position is set as a mouse move sets it, so QScrollBar emits valueChanged and
// ScrollBar1Change runs through the window's fault boundary, writes the count
// field, and Edit_AnzahlChange rebuilds the table.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

#include "bench/app/WindowBench.h"

namespace {

constexpr int First = 3;
constexpr int Last = 100;
constexpr int Positions = Last - First; // positions reached after the grab

// Holds the thumb at the start position, outside the timing.
void grabAtStart(QScrollBar* bar) {
    bar->setSliderDown(true);
    bar->setSliderPosition(First);
    QApplication::processEvents();
}

void release(QScrollBar* bar) {
    bar->setSliderDown(false);
}

// Only the handlers: the window is not repainted between the positions.
void BM_DragThumb3To100(benchmark::State& state) {
    QScrollBar* bar = control<QScrollBar>(benchWindow(), "ScrollBar1");
    for (auto _ : state) {
        state.PauseTiming();
        grabAtStart(bar);
        state.ResumeTiming();
        for (int p = First + 1; p <= Last; ++p) {
            bar->setSliderPosition(p);
        }
        state.PauseTiming();
        release(bar);
        if (Anzahl != Last ||
            control<QLineEdit>(benchWindow(), "Edit_Anzahl")->text() != QLatin1String("100")) {
            state.SkipWithError("the drag did not reach the count 100");
        }
        state.ResumeTiming();
    }
    state.counters["per_position"] = benchmark::Counter(
        Positions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragThumb3To100)->Unit(benchmark::kMillisecond);

// As a drag on the desktop: the event loop repaints the window (table, field,
// scroll bar) after every position before the next mouse move arrives.
void BM_DragThumb3To100Painted(benchmark::State& state) {
    QScrollBar* bar = control<QScrollBar>(benchWindow(), "ScrollBar1");
    for (auto _ : state) {
        state.PauseTiming();
        grabAtStart(bar);
        state.ResumeTiming();
        for (int p = First + 1; p <= Last; ++p) {
            bar->setSliderPosition(p);
            QApplication::processEvents();
        }
        state.PauseTiming();
        release(bar);
        state.ResumeTiming();
    }
    state.counters["per_position"] = benchmark::Counter(
        Positions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragThumb3To100Painted)->Unit(benchmark::kMillisecond);

void BM_FelderAnzeigen(benchmark::State& state) {
    WindowRoutines(benchWindow()).setScrollBarPosition(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        WindowRoutines(benchWindow()).FelderAnzeigen();
    }
}
BENCHMARK(BM_FelderAnzeigen)->Arg(11)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
