#include "app/Anwendung.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool loadQtGerman(QCoreApplication& application, const QString& folder) {
    auto* translator = new QTranslator(&application);
    // The program's own copy (the Windows build carries one) before the
    // Qt installation's.
    const QString carried = QStringLiteral(":/translations");
    const QString from = !folder.isEmpty() ? folder
                         : QFile::exists(carried + QStringLiteral("/qtbase_de.qm"))
                             ? carried
                             : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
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
