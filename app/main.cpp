// BorvikP: one window, the message loop, and nothing else. Closing the window
// ends the program without a question; the state lives only in memory.

#include <QApplication>

#include "app/Anwendung.h"
#include "app/Borvik.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    prepareApplication(application);
    QtPlatform platform;
    TForm1 window(platform);
    window.show();
    return QApplication::exec();
}
