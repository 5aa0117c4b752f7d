#include "app/Anwendung.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool loadQtGerman(QCoreApplication& application, const QString& folder) {
    auto* translator = new QTranslator(&application);
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Only the catalogue of Qt's widgets; a missing one (Debian package
    // qt6-translations-l10n not installed) leaves the English texts.
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), from) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

void prepareApplication(QCoreApplication& application) {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopId));
    loadQtGerman(application);
}
