#pragma once
// Start-up timing for scripts/measure-startup.sh, off unless the environment
// variable BORVIK_FIRST_PAINT is set. Then, once the window has been painted
// and put on the screen for the first time, the program prints
// "first-paint <microseconds since the epoch>" (CLOCK_REALTIME, the clock
// that the launching shell reads as EPOCHREALTIME) and quits.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

class FirstPaintProbe final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // The first paint pass ends with the flush of the whole window to
            // the screen; a zero timer runs right after that pass.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("first-paint %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    bool m_painted = false;
};

// Watches the top-level window when BORVIK_FIRST_PAINT is set; otherwise nothing.
inline void reportFirstPaintIfAsked(QWidget* window) {
    if (qEnvironmentVariableIsSet("BORVIK_FIRST_PAINT")) {
        window->installEventFilter(new FirstPaintProbe(window));
    }
}
