// The application object as the program prepares it: Qt's own texts in
// German in the fields' context menus and the table's editor, whatever the
// locale, English when the translations are missing; and the desktop file
// name that links the window to its menu entry and AppStream component.

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <memory>

#include "app/Anwendung.h"
#include "tests/app/KeyScript.h"
#include "tests/app/WindowFixture.h"

namespace {

// The texts of a field's context menu, without their shortcuts.
QStringList menuTexts(QLineEdit* field) {
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(u'\t', 0, 0);
        }
    }
    return texts;
}

QLineEdit* fieldNamed(WindowFixture& w, const QString& name) {
    if (name == QLatin1String("table editor")) {
        w.clickCell(1, 2);
        typeScript(QStringLiteral("{F2}"));
        return control<StringGrid>(w.form, "StringGrid1")->inplaceEditor();
    }
    return w.find<QLineEdit>(name);
}

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    // First, while no catalogue is installed.
    void missingTranslationsLeaveEnglish();
    void germanMenus_data();
    void germanMenus();
    void desktopEntry();
};

void ApplicationTest::germanMenus_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("texts");
    const QStringList editable = {"&Rückgängig", "Wieder&herstellen", "&Ausschneiden",  "&Kopieren",
                                  "Einf&ügen",   "Löschen",           "Alles auswählen"};
    QTest::newRow("count field") << "Edit_Anzahl" << editable;
    QTest::newRow("percentage field") << "Edit_bisProz" << editable;
    QTest::newRow("table editor") << "table editor" << editable;
    QTest::newRow("result field") << "Edit_Mittelwert"
                                  << QStringList{"&Kopieren", "Alles auswählen"};
}

// The program's preparation under an English locale: the menus are German.
void ApplicationTest::germanMenus() {
    QFETCH(QString, field);
    QFETCH(QStringList, texts);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    prepareApplication(*qApp);
    WindowFixture w;
    QVERIFY(w.activated);
    QLineEdit* edit = fieldNamed(w, field);
    QVERIFY(edit != nullptr);
    QCOMPARE(menuTexts(edit), texts);
}

void ApplicationTest::missingTranslationsLeaveEnglish() {
    QVERIFY(!loadQtGerman(*qApp, QStringLiteral("/nonexistent/translations")));
    QLineEdit field;
    QVERIFY(menuTexts(&field).contains(QStringLiteral("&Paste")));
}

// The desktop file name Qt is given names the installed desktop entry and the
// AppStream component, and the entry names the window class.
void ApplicationTest::desktopEntry() {
    prepareApplication(*qApp);
    const QString id = QGuiApplication::desktopFileName();
    QCOMPARE(id, QStringLiteral("de.borvik.borvikp"));
    QFile entry(QStringLiteral(BORVIK_PACKAGING_DIR "/") + id + QStringLiteral(".desktop"));
    QVERIFY2(entry.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(entry.fileName()));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("Exec=BorvikP")));
    // Qt's window class is the program's file name, BorvikP.
    QVERIFY(lines.contains(QStringLiteral("StartupWMClass=BorvikP")));
    // What the menu shows: the program's German name, under Education, with
    // the icon that is installed beside the entry.
    QVERIFY(lines.contains(QStringLiteral("Name=Beschreibende Statistik")));
    QVERIFY(lines.contains(QStringLiteral("Categories=Education;Math;")));
    QVERIFY(lines.contains(QStringLiteral("Icon=borvikp")));
    QVERIFY(QFile::exists(QStringLiteral(BORVIK_PACKAGING_DIR "/borvikp.svg")));
    QFile metainfo(QStringLiteral(BORVIK_PACKAGING_DIR "/") + id + QStringLiteral(".metainfo.xml"));
    QVERIFY2(metainfo.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(metainfo.fileName()));
    const QString xml = QString::fromUtf8(metainfo.readAll());
    QVERIFY(xml.contains(QStringLiteral("<id>") + id + QStringLiteral("</id>")));
    // A software centre shows the same name as the menu.
    QVERIFY(xml.contains(QStringLiteral("<name>Beschreibende Statistik</name>")));
    QVERIFY(xml.contains(QStringLiteral("<launchable type=\"desktop-id\">") + id +
                         QStringLiteral(".desktop</launchable>")));
    QVERIFY(xml.contains(QStringLiteral("<release version=\"" BORVIK_VERSION "\"")));
}

QTEST_MAIN(ApplicationTest)
#include "test_application.moc"
