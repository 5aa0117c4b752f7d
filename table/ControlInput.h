#pragma once
// Input handling that the table and the window share, one home for each piece:
// which control a widget belongs to, when the focus has left a control, the
// key press that types a character, a replacement key forwarded in place of a
// typed one, and text committed by an input method typed as keys.

#include <QKeyEvent>

class QInputMethodEvent;
class QWidget;

// True when widget is control itself or a widget inside it (such as the
// table's viewport or its in-place editor); false for no widget.
bool insideControl(const QWidget* widget, const QWidget* control);

// True when the focus moved from control (or a widget inside it) to a widget
// outside it in the same window. Focus that goes to no widget (the window was
// deactivated) or to another window (a message box) leaves no control.
bool focusLeftControl(const QWidget* control, const QWidget* old, const QWidget* now);

// The key that types ch: Backspace, Enter and Escape as their keys, every
// other character as a key without a code of its own.
Qt::Key keyForCharacter(char32_t ch);

// Sends a key press that types ch to target: key as the key code, text ch.
void sendCharacter(QWidget* target, char32_t ch, Qt::Key key, Qt::KeyboardModifiers modifiers);

// Forwards a character to a widget as a key press of its own while the
// forwarding key handler stands aside: the handler checks active() and lets
// the forwarded key pass unfiltered.
class KeyForwarding {
  public:
    // True while a forwarded key is being handled.
    bool active() const { return m_active; }
    // Types ch into target in place of the key typed: a key without a code of
    // its own, with the typed key's modifiers.
    void replace(QWidget* target, const QKeyEvent& typed, char32_t ch);
    // Types ch into target as the key that types it (keyForCharacter), no
    // modifiers.
    void type(QWidget* target, char32_t ch);

  private:
    void send(QWidget* target, char32_t ch, Qt::Key key, Qt::KeyboardModifiers modifiers);

    bool m_active = false;
};

// Text committed by an input method (dead keys, compose, an IME) to the part
// of owner that has the focus: typed there as key events, one character at a
// time, so it passes the same character filters as typed keys; the typing
// stops when the focus leaves owner. A composition still in progress (preedit)
// is shown only where it replaces no selected text, so it changes no text.
// Returns false only for an event that this function forwarded itself.
bool typeInputMethodText(QWidget* owner, QInputMethodEvent* event);
