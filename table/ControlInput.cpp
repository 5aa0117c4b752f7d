/*
 * Finds which control a widget belongs to and turns characters into synthetic key presses.
 * KeyForwarding and typeInputMethodText each set a flag only while they send their own event. A
 * handler reached by that event can then tell it apart: KeyForwarding shows its flag through
 * active(), and typeInputMethodText returns false for events it forwarded itself. Committed
 * input-method text is typed one character at a time into whichever widget inside owner has the
 * focus, and the preedit is then passed on to a line edit.
 */
#include "table/ControlInput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

bool insideControl(const QWidget* widget, const QWidget* control) {
    return widget != nullptr && (widget == control || control->isAncestorOf(widget));
}

bool focusLeftControl(const QWidget* control, const QWidget* old, const QWidget* now) {
    if (old == nullptr || now == nullptr || old->window() != control->window() ||
        now->window() != control->window()) {
        return false;
    }
    return insideControl(old, control) && !insideControl(now, control);
}

Qt::Key keyForCharacter(char32_t ch) {
    switch (ch) {
    case 8:
        return Qt::Key_Backspace;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    default:
        return Qt::Key_unknown;
    }
}

void sendCharacter(QWidget* target, char32_t ch, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent typed(QEvent::KeyPress, key, modifiers, QString::fromUcs4(&ch, 1));
    QCoreApplication::sendEvent(target, &typed);
}

void KeyForwarding::replace(QWidget* target, const QKeyEvent& typed, char32_t ch) {
    send(target, ch, Qt::Key_unknown, typed.modifiers());
}

void KeyForwarding::type(QWidget* target, char32_t ch) {
    send(target, ch, keyForCharacter(ch), Qt::NoModifier);
}

void KeyForwarding::send(QWidget* target, char32_t ch, Qt::Key key,
                         Qt::KeyboardModifiers modifiers) {
    // The rollback puts back the earlier value when send returns, so a nested send leaves m_active
    // true until the outermost one ends.
    const QScopedValueRollback<bool> forwarding(m_active, true);
    sendCharacter(target, ch, key, modifiers);
}

namespace {

bool forwardingInputMethod = false;

void forwardInputMethod(QWidget* target, QInputMethodEvent& event) {
    // If the forwarded event reaches typeInputMethodText again during sendEvent, this flag makes
    // that call return false at once instead of handling the event a second time.
    const QScopedValueRollback<bool> forwarding(forwardingInputMethod, true);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

bool typeInputMethodText(QWidget* owner, QInputMethodEvent* event) {
    if (forwardingInputMethod) {
        return false;
    }
    QWidget* target = QApplication::focusWidget();
    if (!insideControl(target, owner)) {
        // Returning true without typing anything marks the event as handled.
        return true; // a control without the focus takes no text
    }
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        // End a composition that the field shows; with no composition shown
        // this changes nothing.
        if (auto* field = qobject_cast<QLineEdit*>(target)) {
            // A default-constructed event has an empty preedit and commit string, so it clears
            // what the field shows as composing.
            QInputMethodEvent end;
            forwardInputMethod(field, end);
        }
        for (const uint code : commit.toUcs4()) {
            // The focus is read again for each character because a typed carriage return becomes
            // Key_Return. For the commit "1", CR, "2", the "1" and Enter are typed, and the "2" is
            // skipped if the focus has left owner.
            QWidget* now = QApplication::focusWidget();
            if (!insideControl(now, owner)) {
                break; // an Enter moved the focus on
            }
            const auto ch = static_cast<char32_t>(code);
            sendCharacter(now, ch, keyForCharacter(ch), Qt::NoModifier);
        }
    }
    // A composition in a field with selected text would replace that text at
    // once (QLineEdit removes the selection when input starts): not shown.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The focus is read again here because the typing above may have moved it.
    if (field != nullptr && insideControl(field, owner) && !field->hasSelectedText()) {
        QInputMethodEvent composition(event->preeditString(), event->attributes());
        forwardInputMethod(field, composition);
    }
    return true;
}
