// The first-paint probe: a library preloaded into a Qt Widgets program that
// reports when its window first reached the screen, and ends the program.
// It is never linked into BorvikP nor installed; the scripts preload it:
//
//   LD_PRELOAD=build/tools/libfirst_paint_probe.so /usr/bin/BorvikP
//
// scripts/measure-startup.sh times the start of the program in build/ and of
// the bare window this way, and scripts/check-package.sh shows that the
// installed program, as the package put it there, starts and paints.
//
// Once the window has been painted and put on the screen for the first time,
// the program prints "first-paint <microseconds since the epoch>"
// (CLOCK_REALTIME, the clock that the launching shell reads as
// EPOCHREALTIME) and quits with status 0.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

class FirstPaintProbe final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Watches every object: the window's children paint over all of it, so
    // the top-level widget itself may never receive a paint event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType()) {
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

// Runs inside the program's QApplication constructor, before its window
// exists.
void watchFirstPaint() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintProbe(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
