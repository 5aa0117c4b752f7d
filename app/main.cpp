// BorvikP: one window, the message loop, and nothing else. Closing the window
// ends the program without a question; the state lives only in memory.

#include <QApplication>

#include "app/Borvik.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets the desktop match the window to its entry (and icon) in the menu.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.borvik.BorvikP"));
    QtPlatform platform;
    TForm1 window(platform);
    window.show();
    return QApplication::exec();
}
