#pragma once
// What the program sets on the application object before the window exists:
// the desktop entry the window belongs to, and Qt's own texts in German.

#include <QString>

class QCoreApplication;

// The id of the desktop entry (packaging/<id>.desktop) and of the AppStream
// component: the desktop links the window to its menu entry and icon by it.
inline constexpr char DesktopId[] = "de.borvik.borvikp";

// Qt's own texts (the context menus of the fields and of the table's editor,
// the buttons of the boxes) in German, whatever the locale: qtbase_de from
// folder; unless given, from the program's resources where it carries them
// (the Windows build), else from the translations of the Qt installation. False, and
// Qt's English texts stay, when they cannot be loaded.
bool loadQtGerman(QCoreApplication& application, const QString& folder = {});

// Both of the above, in this order, on the program's application object.
void prepareApplication(QCoreApplication& application);
