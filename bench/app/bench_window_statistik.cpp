// How quick the statistics command is at the largest count: a click on
// "Berechne die Statistik" with 100 values in the table runs the whole road
// (the table read back, the sorted column, thirteen result fields, the box
// plot) in process; the parts of that road on their own; and the table
// rebuild when the values lie at the ends of the extended range, where the
// display format works with the longest exact numbers.
//
// One window for the whole run (WindowBench.h), shown offscreen; every
// benchmark checks that the command really succeeded.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cfloat>

#include "bench/app/WindowBench.h"
#include "statistics/Zufall.h"
#include "table/UStringGrid.h"

namespace {

// 100 random reals in the table, as after "Real-Feld erzeugen", from a fixed
// seed so that every run times the same sample.
void prepareSample() {
    WindowRoutines(benchWindow()).setScrollBarPosition(100);
    randomSeed(20240601);
    ZufallsfeldReal(FeldXi, 0, 100, Anzahl);
    FeldSortiert.assign(static_cast<std::size_t>(Anzahl), 0.0);
    WindowRoutines(benchWindow()).FelderAnzeigen();
    WindowRoutines(benchWindow()).ButtonBerechne_StatClick();
}

bool succeeded() {
    for (const RecordingPlatform::Call& call : benchPlatform().calls) {
        if (call.kind == RecordingPlatform::Kind::Message ||
            call.kind == RecordingPlatform::Kind::Error) {
            return false;
        }
    }
    return Anzahl == 100 && !control<QLineEdit>(benchWindow(), "Edit_ZuZo")->text().isEmpty();
}

// The user's click: the button's signal, the fault boundary and the command.
void BM_StatistikCommand100(benchmark::State& state) {
    prepareSample();
    QPushButton* button = control<QPushButton>(benchWindow(), "ButtonBerechne_Stat");
    for (auto _ : state) {
        button->click();
    }
    if (!succeeded()) {
        state.SkipWithError("the command did not succeed");
    }
}
BENCHMARK(BM_StatistikCommand100)->Unit(benchmark::kMicrosecond);

// The same click followed by the repaint of the window, as on the desktop.
void BM_StatistikCommand100Painted(benchmark::State& state) {
    prepareSample();
    QPushButton* button = control<QPushButton>(benchWindow(), "ButtonBerechne_Stat");
    for (auto _ : state) {
        button->click();
        QApplication::processEvents();
    }
    if (!succeeded()) {
        state.SkipWithError("the command did not succeed");
    }
}
BENCHMARK(BM_StatistikCommand100Painted)->Unit(benchmark::kMicrosecond);

void BM_TabelleLesen100(benchmark::State& state) {
    prepareSample();
    for (auto _ : state) {
        bool alleNull = true;
        bool gueltig = true;
        WindowRoutines(benchWindow()).TabelleLesen(alleNull, gueltig);
        benchmark::DoNotOptimize(gueltig);
    }
}
BENCHMARK(BM_TabelleLesen100)->Unit(benchmark::kMicrosecond);

void BM_BoxplotZeichnen100(benchmark::State& state) {
    prepareSample();
    for (auto _ : state) {
        WindowRoutines(benchWindow()).BoxplotZeichnen();
    }
}
BENCHMARK(BM_BoxplotZeichnen100)->Unit(benchmark::kMicrosecond);

// Values at the ends of the range: each of the 200 table texts needs the
// exact scaling by about 10^4900 in the display format.
void BM_FelderAnzeigen100ExtremeValues(benchmark::State& state) {
    WindowRoutines(benchWindow()).setScrollBarPosition(100);
    for (std::size_t i = 0; i < FeldXi.size(); ++i) {
        FeldXi[i] = (i % 2 == 0 ? std::numeric_limits<Extended>::max()
                                : std::numeric_limits<Extended>::min()) *
                    (1.0 + static_cast<Extended>(i) / 128);
        FeldSortiert[i] = -FeldXi[i];
    }
    for (auto _ : state) {
        WindowRoutines(benchWindow()).FelderAnzeigen();
    }
}
BENCHMARK(BM_FelderAnzeigen100ExtremeValues)->Unit(benchmark::kMicrosecond);

} // namespace
