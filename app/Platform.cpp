/*
 * Carries out the window's desktop requests with Qt: both message boxes are modal, parented to the
 * active window and captioned by title(), and the clipboard calls go straight to the application's
 * clipboard.
 */
#include "app/Platform.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMessageBox>

#include "form/BoxText.h"

QString QtPlatform::title() {
    // applicationTitle turns the running program's file path into the caption shared by both
    // boxes.
    return QString::fromStdString(
        applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void QtPlatform::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // exec runs its own event loop and returns only once the user has closed the box.
    box.exec();
}

void QtPlatform::beep() {
    QApplication::beep();
}

void QtPlatform::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtPlatform::setClipboardImage(const QImage& image) {
    QApplication::clipboard()->setImage(image);
}

QString QtPlatform::clipboardText() {
    return QApplication::clipboard()->text();
}

void QtPlatform::setClipboardText(const QString& text) {
    QApplication::clipboard()->setText(text);
}
