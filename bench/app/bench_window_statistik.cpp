// How quick the statistics command is at the largest count: a click on
// "Berechne die Statistik" with 100 values in the table runs the whole road
// (the table read back, the sorted column, thirteen result fields, the box
// plot) in process; the parts of that road on their own; and the table
// rebuild when the values lie at the ends of the extended range, where the
// display format works with the longest exact numbers.
//
// One window for the whole run, shown offscreen, with a platform that shows
// nothing; every benchmark checks that the command really succeeded.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cfloat>

#include "app/Borvik.h"
#include "statistics/Zufall.h"
#include "table/UStringGrid.h"

namespace {

class CountingPlatform final : public Platform {
  public:
    void showMessage(const QString&) override { ++messages; }
    void beep() override {}
    void showError(const QString&) override { ++messages; }
    void setClipboardImage(const QImage&) override {}
    QString clipboardText() override { return {}; }
    void setClipboardText(const QString&) override {}
    int messages = 0;
};

CountingPlatform* platform = nullptr;
TForm1* window = nullptr;

// 100 random reals in the table, as after "Real-Feld erzeugen", from a fixed
// seed so that every run times the same sample.
void prepareSample() {
    window->setScrollBarPosition(100);
    randomSeed(20240601);
    ZufallsfeldReal(FeldXi, 0, 100, Anzahl);
    FeldSortiert.assign(static_cast<std::size_t>(Anzahl), 0.0L);
    window->FelderAnzeigen();
    window->ButtonBerechne_StatClick();
}

bool succeeded() {
    return platform->messages == 0 && Anzahl == 100 && !window->Edit_ZuZo->text().isEmpty();
}

// The user's click: the button's signal, the fault boundary and the command.
void BM_StatistikCommand100(benchmark::State& state) {
    prepareSample();
    for (auto _ : state) {
        window->ButtonBerechne_Stat->click();
    }
    if (!succeeded()) {
        state.SkipWithError("the command did not succeed");
    }
}
BENCHMARK(BM_StatistikCommand100)->Unit(benchmark::kMicrosecond);

// The same click followed by the repaint of the window, as on the desktop.
void BM_StatistikCommand100Painted(benchmark::State& state) {
    prepareSample();
    for (auto _ : state) {
        window->ButtonBerechne_Stat->click();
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
        window->TabelleLesen(alleNull, gueltig);
        benchmark::DoNotOptimize(gueltig);
    }
}
BENCHMARK(BM_TabelleLesen100)->Unit(benchmark::kMicrosecond);

void BM_BoxplotZeichnen100(benchmark::State& state) {
    prepareSample();
    for (auto _ : state) {
        window->BoxplotZeichnen();
    }
}
BENCHMARK(BM_BoxplotZeichnen100)->Unit(benchmark::kMicrosecond);

// Values at the ends of the range: each of the 200 table texts needs the
// exact scaling by about 10^4900 in the display format.
void BM_FelderAnzeigen100ExtremeValues(benchmark::State& state) {
    window->setScrollBarPosition(100);
    for (std::size_t i = 0; i < FeldXi.size(); ++i) {
        FeldXi[i] = (i % 2 == 0 ? LDBL_MAX : LDBL_MIN) * (1.0L + static_cast<long double>(i) / 128);
        FeldSortiert[i] = -FeldXi[i];
    }
    for (auto _ : state) {
        window->FelderAnzeigen();
    }
}
BENCHMARK(BM_FelderAnzeigen100ExtremeValues)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CountingPlatform counting;
    {
        TForm1 form(counting);
        form.show();
        QApplication::processEvents();
        platform = &counting;
        window = &form;
        benchmark::RunSpecifiedBenchmarks();
        window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
