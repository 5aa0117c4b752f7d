#pragma once
// The window's way out to the desktop: message boxes, the system beep, the
// standard error box and the clipboard (the plot's picture out, the table's
// text in and out). The window talks only to Platform, so the tests can put a
// recorder in its place and see every message a user would have seen, without
// a modal box blocking the test.

#include <QImage>
#include <QString>

class Platform {
  public:
    virtual ~Platform() = default;
    // The program's own message box: the text, no icon, one "OK" button, the
    // application title as caption. Returns when the user has closed it.
    virtual void showMessage(const QString& text) = 0;
    // The system's default beep.
    virtual void beep() = 0;
    // The standard error box for a fault: stop icon, application title as
    // caption. The text already ends as errorBoxText made it.
    virtual void showError(const QString& text) = 0;
    // Puts a copy of the picture on the system clipboard as a bitmap.
    virtual void setClipboardImage(const QImage& image) = 0;
    // The text on the system clipboard; empty when it holds no text.
    virtual QString clipboardText() = 0;
    // Puts the text on the system clipboard.
    virtual void setClipboardText(const QString& text) = 0;
};

// The real desktop: modal QMessageBox windows, QApplication::beep and the
// application clipboard. Needs a QApplication.
class QtPlatform final : public Platform {
  public:
    void showMessage(const QString& text) override;
    void beep() override;
    void showError(const QString& text) override;
    void setClipboardImage(const QImage& image) override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;

    // The caption of every box, derived from the program's file name.
    static QString title();
};
