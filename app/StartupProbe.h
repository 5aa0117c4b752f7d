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
    explicit FirstPaintProbe(QWidget* window) : QObject(window), m_window(window) {}

  protected:
    // Watches every object: the window's children paint over all of it, so
    // the top-level widget itself may never receive a paint event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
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
    QWidget* m_window;
    bool m_painted = false;
};

// Watches the window when BORVIK_FIRST_PAINT is set; otherwise does nothing.
inline void reportFirstPaintIfAsked(QWidget* window) {
    if (qEnvironmentVariableIsSet("BORVIK_FIRST_PAINT")) {
        QCoreApplication::instance()->installEventFilter(new FirstPaintProbe(window));
    }
}
