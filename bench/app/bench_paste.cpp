// What a pasted column of 10^6 lines (a spreadsheet's whole column, 8 MB as
// UTF-8) costs: the time of Ctrl+V on the table with no current cell, and the
// memory it takes beyond what the clipboard's text itself holds. The paste
// keeps 100 values and counts the rest, so its peak and what stays afterwards
// should lie within a few MiB of the idle window.
//
// Counters (KiB of resident memory, Linux): idle_KiB with the clipboard's
// text in place and before the first paste; peak_above_idle_KiB, the highest
// resident size during the paste (the peak is reset before each paste through
// /proc/self/clear_refs) minus idle; after_above_idle_KiB, what stays after
// the last paste.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <cstdio>
#include <cstring>

#include "bench/app/WindowBench.h"
#include "table/UStringGrid.h"

namespace {

// A field of /proc/self/status ("VmRSS:", "VmHWM:") in KiB.
double statusKiB(const char* field) {
    double kib = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, field, std::strlen(field)) == 0) {
                kib = std::atof(line + std::strlen(field));
            }
        }
        std::fclose(status);
    }
    return kib;
}

// Starts a new peak of the resident size at the current size.
void resetPeak() {
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

QString millionLines() {
    QString text;
    text.reserve(8'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        // Values of a real sample, about 8 bytes a line.
        text += QString::number(-50.0 + (i % 10007) * 0.0137, 'f', 3);
        text += u'\n';
    }
    return text;
}

void BM_Paste10e6Lines(benchmark::State& state) {
    TForm1& form = benchWindow();
    StringGrid* grid = control<StringGrid>(form, "StringGrid1");
    benchPlatform().clipboard = millionLines();
    grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const double idle = statusKiB("VmRSS:");
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the start-up count and no current cell, as after start-up.
        WindowRoutines(form).setAnzahlText(QStringLiteral("11"));
        GridAuswahlAufheben(*grid);
        benchPlatform().calls.clear();
        resetPeak();
        state.ResumeTiming();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(grid, &paste);
        state.PauseTiming();
        peak = std::max(peak, statusKiB("VmHWM:"));
        if (Anzahl != 100 || benchPlatform().calls.size() != 1) {
            state.SkipWithError("the paste did not take 100 values with one message");
        }
        state.ResumeTiming();
    }
    state.counters["idle_KiB"] = idle;
    state.counters["peak_above_idle_KiB"] = peak - idle;
    state.counters["after_above_idle_KiB"] = statusKiB("VmRSS:") - idle;
}
BENCHMARK(BM_Paste10e6Lines)->Unit(benchmark::kMillisecond);

} // namespace
