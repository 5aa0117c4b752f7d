#pragma once
// A Platform for the window tests: records every message, beep, error box and
// clipboard picture or text in the order the window asked for them, and never
// blocks. Its clipboard text is what a test puts there and what the window
// last copied.

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "app/Platform.h"

class RecordingPlatform final : public Platform {
  public:
    enum class Kind { Message, Beep, Error, Clipboard, ClipboardText };

    struct Call {
        Kind kind;
        QString text;
        QImage image;
    };

    void showMessage(const QString& text) override { record(Kind::Message, text, {}); }
    void beep() override { record(Kind::Beep, {}, {}); }
    void showError(const QString& text) override { record(Kind::Error, text, {}); }
    void setClipboardImage(const QImage& image) override { record(Kind::Clipboard, {}, image); }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override {
        clipboard = text;
        record(Kind::ClipboardText, text, {});
    }

    // One line per call: "message: <text>", "beep", "error: <text>",
    // "clipboard: <width>x<height>", "clipboard text: <text>".
    QStringList log() const {
        QStringList lines;
        for (const Call& call : calls) {
            switch (call.kind) {
            case Kind::Message:
                lines << QStringLiteral("message: ") + call.text;
                break;
            case Kind::Beep:
                lines << QStringLiteral("beep");
                break;
            case Kind::Error:
                lines << QStringLiteral("error: ") + call.text;
                break;
            case Kind::Clipboard:
                lines << QStringLiteral("clipboard: %1x%2")
                             .arg(call.image.width())
                             .arg(call.image.height());
                break;
            case Kind::ClipboardText:
                lines << QStringLiteral("clipboard text: ") + call.text;
                break;
            }
        }
        return lines;
    }

    std::vector<Call> calls;
    // The clipboard's text, as the window reads it.
    QString clipboard;
    // Runs after each recorded call, as the user's reaction while the box is
    // open (e.g. where the focus goes when it closes).
    std::function<void(const Call&)> afterCall;

  private:
    void record(Kind kind, const QString& text, const QImage& image) {
        calls.push_back({kind, text, image});
        if (afterCall) {
            afterCall(calls.back());
        }
    }
};
