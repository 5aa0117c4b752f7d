// The desktop side of the platform seam: the boxes QtPlatform shows and the
// picture it puts on the clipboard.

#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/Platform.h"

class PlatformTest : public QObject {
    Q_OBJECT

  private slots:
    void boxes_data();
    void boxes();
    void title();
    void clipboard();
    void clipboardText_data();
    void clipboardText();
};

void PlatformTest::boxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("message") << false << "Alle Daten sind Null !" << int(QMessageBox::NoIcon);
    QTest::newRow("error") << true << "'#' ist kein gültiger Integerwert."
                           << int(QMessageBox::Critical);
}

// The box is modal: it is inspected and closed from inside its own loop.
// When what is shown is no message box, every dialog is closed there, so the
// call returns and the test fails at once instead of waiting for a click.
void PlatformTest::boxes() {
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QtPlatform platform;
    bool boxShown = false;
    QString seenTitle;
    QString seenText;
    int seenIcon = -1;
    QStringList buttons;
    bool modal = false;
    // Owns the pending inspection: a call that returns without any loop
    // leaves nothing behind for a later test.
    QObject inspection;
    QTimer::singleShot(0, &inspection, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
                    dialog->reject();
                }
            }
            return;
        }
        boxShown = true;
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = int(box->icon());
        modal = box->isModal();
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text().remove(QLatin1Char('&'));
        }
        box->button(QMessageBox::Ok)->click();
    });
    if (error) {
        platform.showError(text);
    } else {
        platform.showMessage(text);
    }
    QVERIFY2(boxShown, "no message box was shown");
    QCOMPARE(seenText, text);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenTitle, QtPlatform::title());
    QCOMPARE(buttons, QStringList{"OK"});
    QVERIFY(modal);
}

void PlatformTest::title() {
    // The caption comes from the program's file name, here "platform_tests":
    // first character as it is, the rest in lower case.
    QCOMPARE(QtPlatform::title(), QStringLiteral("platform_tests"));
}

void PlatformTest::clipboard() {
    QImage picture(150, 477, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(110, 8, Qt::black);
    QtPlatform platform;
    platform.setClipboardImage(picture);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(150, 477));
    QCOMPARE(copied.pixelColor(110, 8), QColor(Qt::black));
    QCOMPARE(copied.pixelColor(0, 0), QColor(Qt::white));
}

void PlatformTest::clipboardText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a column") << "1,5\n2\n3,25";
    QTest::newRow("a block with tabs") << "1\t2\n3\t4";
    QTest::newRow("umlauts") << "Zäune: übernommen";
}

void PlatformTest::clipboardText() {
    QFETCH(QString, text);
    QtPlatform platform;
    // Text put there by another program is read back as it is.
    QGuiApplication::clipboard()->setText(text);
    QCOMPARE(platform.clipboardText(), text);
    // Text the window copies is what other programs get.
    QGuiApplication::clipboard()->clear();
    platform.setClipboardText(text);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

QTEST_MAIN(PlatformTest)
#include "test_platform.moc"
