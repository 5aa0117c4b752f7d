// The desktop side of the platform seam: the boxes QtPlatform shows (and that
// they fit the screen, whatever a user pasted) and the picture it puts on the
// clipboard.

#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "app/Borvik.h"
#include "app/Platform.h"
#include "table/UStringGrid.h"
#include "tests/support/Controls.h"

class PlatformTest : public QObject {
    Q_OBJECT

  private slots:
    void boxes_data();
    void boxes();
    void boxFitsScreen_data();
    void boxFitsScreen();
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

// A column of `lines` values, one a line, as a spreadsheet copies it.
QString column(int lines) {
    QString text;
    text.reserve(lines * 9);
    for (int i = 0; i < lines; ++i) {
        text += QStringLiteral("-36.5636\n");
    }
    return text;
}

void PlatformTest::boxFitsScreen_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::newRow("10^6 lines pasted into the count field")
        << "Edit_Anzahl" << column(1000000)
        << "'-36.5636 -36.5636 -36.5636 -36.5636 -36.…' ist kein gültiger Integerwert.";
    QTest::newRow("a 5000-character line pasted into the count field")
        << "Edit_Anzahl" << QString(5000, u'W')
        << "'" + QString(40, u'W') + "…' ist kein gültiger Integerwert.";
    QTest::newRow("10^6 lines pasted into the table")
        << "StringGrid1" << column(1000000) << "Es wurden nur 100 von 1000000 Werten übernommen !";
}

// The whole road on the real desktop side: a paste into the window, the box
// that QtPlatform shows for it, inspected from inside its own loop. The box
// lies within the screen's available area, its OK button included.
void PlatformTest::boxFitsScreen() {
    QFETCH(QString, where);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QtPlatform platform;
    TForm1 form(platform);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QGuiApplication::clipboard()->setText(clipboard);
    QString seenText;
    QRect box;
    QRect ok;
    QRect available;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(shown != nullptr);
        seenText = shown->text();
        box = shown->frameGeometry();
        QAbstractButton* button = shown->button(QMessageBox::Ok);
        ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        available = shown->screen()->availableGeometry();
        button->click();
    });
    QWidget* target = form.findChild<QWidget*>(where);
    target->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(target)) {
        field->selectAll();
    }
    QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(seenText, text);
    QVERIFY2(available.contains(box), qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                                     .arg(box.x())
                                                     .arg(box.y())
                                                     .arg(box.width())
                                                     .arg(box.height())));
    QVERIFY(available.contains(ok));
    QCOMPARE(seenText, text);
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
