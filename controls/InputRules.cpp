#include "controls/InputRules.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

#include "controls/FieldEdit.h"
#include "form/Keys.h"

namespace {

// True when widget is control itself or a widget inside it (such as the
// table's viewport or its in-place editor); false for no widget.
bool insideControl(const QWidget* widget, const QWidget* control) {
    return widget != nullptr && (widget == control || control->isAncestorOf(widget));
}

// True when the focus moved from control (or a widget inside it) to a widget
// outside it in the same window.
bool focusLeftControl(const QWidget* control, const QWidget* old, const QWidget* now) {
    if (old == nullptr || now == nullptr || old->window() != control->window() ||
        now->window() != control->window()) {
        return false;
    }
    return insideControl(old, control) && !insideControl(now, control);
}

// The key that types ch: Backspace, Enter and Escape as their keys, every
// other character as a key without a code of its own.
Qt::Key keyForCharacter(char32_t ch) {
    switch (ch) {
    case ControlCode::Backspace:
        return Qt::Key_Backspace;
    case ControlCode::Enter:
        return Qt::Key_Return;
    case ControlCode::Escape:
        return Qt::Key_Escape;
    default:
        return Qt::Key_unknown;
    }
}

// Sends a key press that types ch to target: key as the key code, text ch.
void sendCharacter(QWidget* target, char32_t ch, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent typed(QEvent::KeyPress, key, modifiers, QString::fromUcs4(&ch, 1));
    QCoreApplication::sendEvent(target, &typed);
}

} // namespace

InputRules::InputRules(QWidget* window, FaultBoundary boundary)
    : m_window(window), m_boundary(std::move(boundary)) {
    // One listener and one filter for the whole window: the order in which
    // the rules apply is the order of the code below, not of connections.
    connect(qApp, &QApplication::focusChanged, this, &InputRules::focusChanged);
    qApp->installEventFilter(this);
}

void InputRules::watchExit(QWidget* control, std::function<void()> handler) {
    m_exitHandlers.emplace_back(control, std::move(handler));
}

void InputRules::takeKeys(QWidget* control, KeyHook hook) {
    m_windowKeys.emplace_back(control, std::move(hook));
}

void InputRules::watchKeys(QWidget* control, KeyHook hook) {
    m_controlKeys.emplace_back(control, std::move(hook));
}

void InputRules::watchCharacters(QLineEdit* field, std::function<void(char32_t& key)> handler) {
    watchKeys(field, [this, handler = std::move(handler)](QWidget* receiver, QKeyEvent* event) {
        return filterCharacter(receiver, handler, event);
    });
    typeInputMethodAsKeys(field);
}

void InputRules::typeInputMethodAsKeys(QWidget* control) {
    m_inputMethodControls.push_back(control);
}

void InputRules::wheelTakesFocus(QWidget* control) {
    m_wheelControls.push_back(control);
}

// ---------------------------------------------------------------------------
// Leaving a control

void InputRules::focusChanged(QWidget* old, QWidget* now) {
    // Focus that goes to no widget (the window was deactivated) or to another
    // window (a message box) leaves no control.
    for (const auto& [control, handler] : m_exitHandlers) {
        if (focusLeftControl(control, old, now)) {
            m_boundary(handler);
            if (QApplication::focusWidget() != now) {
                // The exit handler kept the focus: the click that moved it
                // does not act.
                m_dropClickOn = now;
                m_dropRelease = false;
            }
            return;
        }
    }
}

bool InputRules::takeFocusAsClick(QWidget* control) {
    if (control->hasFocus()) {
        return true;
    }
    if (QApplication::activeWindow() != m_window) {
        return false;
    }
    control->setFocus(Qt::MouseFocusReason);
    // No click waits to be dropped: the input that asked is dropped here.
    m_dropClickOn = nullptr;
    return control->hasFocus();
}

// ---------------------------------------------------------------------------
// The events, in the order the rules take them

bool InputRules::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == AccessibleWriteEvent::writeType()) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field == nullptr || field->window() != m_window) {
            return false;
        }
        typeAccessibleWrite(field, *static_cast<AccessibleWriteEvent*>(event));
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_dropClickOn != nullptr) {
            // The press may go to a part of the control, such as the viewport
            // of the table.
            const bool hit = insideControl(qobject_cast<QWidget*>(watched), m_dropClickOn);
            m_dropClickOn = nullptr;
            if (hit) {
                m_dropRelease = true;
                m_droppedPressOn = watched;
                return true;
            }
        }
        m_dropRelease = false;
        m_droppedPressOn = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        if (m_dropRelease) {
            m_dropRelease = false;
            return true;
        }
        // The X11 middle-click paste acts on the release; it pastes only into
        // the field that the press gave the focus.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            if (auto* field = qobject_cast<QLineEdit*>(watched);
                field != nullptr && field->window() == m_window && !field->hasFocus()) {
                return true;
            }
        }
        break;
    case QEvent::Wheel:
        for (QWidget* control : m_wheelControls) {
            if (watched == control) {
                return !takeFocusAsClick(control);
            }
        }
        break;
    case QEvent::ContextMenu:
        // A field's menu (Paste, Undo, Delete, ...) acts on the field that has
        // the focus, so its exit check runs when it is left.
        if (auto* field = qobject_cast<QLineEdit*>(watched);
            field != nullptr && field->window() == m_window) {
            return watched == m_droppedPressOn || !takeFocusAsClick(field);
        }
        break;
    case QEvent::InputMethod:
        for (QWidget* control : m_inputMethodControls) {
            if (insideControl(qobject_cast<QWidget*>(watched), control)) {
                return typeInputMethodText(control, static_cast<QInputMethodEvent*>(event));
            }
        }
        break;
    case QEvent::KeyPress:
        // Any key ends the wait for the click that the exit check voided.
        m_dropClickOn = nullptr;
        m_droppedPressOn = nullptr;
        if (auto* receiver = qobject_cast<QWidget*>(watched)) {
            return keyPress(receiver, static_cast<QKeyEvent*>(event));
        }
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Keys

bool InputRules::keyPress(QWidget* receiver, QKeyEvent* event) {
    for (const auto& [control, hook] : m_windowKeys) {
        if (insideControl(receiver, control) && hook(receiver, event)) {
            return true;
        }
    }
    if (m_replacing) {
        return false;
    }
    for (const auto& [control, hook] : m_controlKeys) {
        if (insideControl(receiver, control)) {
            return hook(receiver, event);
        }
    }
    return false;
}

bool InputRules::filterCharacter(QWidget* field, const std::function<void(char32_t&)>& handler,
                                 QKeyEvent* event) {
    // Tab, Shift+Tab and Delete carry a control character in Qt's key event,
    // but they are keys, not typed characters: they navigate and delete as
    // usual and never reach the filter.
    const int code = event->key();
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab || code == Qt::Key_Delete) {
        return false;
    }
    const QList<uint> characters = event->text().toUcs4();
    if (characters.isEmpty()) {
        return false; // a key without a character: arrows, Home, End, F-keys
    }
    const char32_t typed = characters.front();
    char32_t key = typed;
    m_boundary([&] { handler(key); });
    if (key == 0) {
        return true;
    }
    if (key != typed) {
        replaceKey(field, *event, key);
        return true;
    }
    return false;
}

void InputRules::replaceKey(QWidget* target, const QKeyEvent& typed, char32_t ch) {
    sendReplacement(target, ch, Qt::Key_unknown, typed.modifiers());
}

void InputRules::typeKey(QWidget* target, char32_t ch) {
    sendReplacement(target, ch, keyForCharacter(ch), Qt::NoModifier);
}

void InputRules::sendReplacement(QWidget* target, char32_t ch, Qt::Key key,
                                 Qt::KeyboardModifiers modifiers) {
    const QScopedValueRollback<bool> replacing(m_replacing, true);
    sendCharacter(target, ch, key, modifiers);
}

// ---------------------------------------------------------------------------
// Input methods

// Text committed by an input method (dead keys, compose, an IME) to the part
// of owner that has the focus: typed there as key events, one character at a
// time; the typing stops when the focus leaves owner. A composition still in
// progress (preedit) is shown only where it replaces no selected text, so it
// changes no text. False only for an event that this object forwarded itself.
bool InputRules::typeInputMethodText(QWidget* owner, QInputMethodEvent* event) {
    if (m_forwardingInputMethod) {
        return false;
    }
    QWidget* target = QApplication::focusWidget();
    if (!insideControl(target, owner)) {
        return true; // a control without the focus takes no text
    }
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        // End a composition that the field shows; with no composition shown
        // this changes nothing.
        if (auto* field = qobject_cast<QLineEdit*>(target)) {
            QInputMethodEvent end;
            forwardInputMethod(field, end);
        }
        typeAsKeys(owner, commit);
    }
    // A composition in a field with selected text would replace that text at
    // once (QLineEdit removes the selection when input starts): not shown.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (field != nullptr && insideControl(field, owner) && !field->hasSelectedText()) {
        QInputMethodEvent composition(event->preeditString(), event->attributes());
        forwardInputMethod(field, composition);
    }
    return true;
}

void InputRules::forwardInputMethod(QWidget* target, QInputMethodEvent& event) {
    const QScopedValueRollback<bool> forwarding(m_forwardingInputMethod, true);
    QCoreApplication::sendEvent(target, &event);
}

void InputRules::typeAsKeys(QWidget* owner, const QString& text) {
    for (const uint code : text.toUcs4()) {
        QWidget* now = QApplication::focusWidget();
        if (!insideControl(now, owner)) {
            break; // an Enter moved the focus on
        }
        const auto ch = static_cast<char32_t>(code);
        sendCharacter(now, ch, keyForCharacter(ch), Qt::NoModifier);
    }
}

QWidget* InputRules::typingOwner(QWidget* widget) const {
    for (QWidget* control : m_inputMethodControls) {
        if (insideControl(widget, control)) {
            return control;
        }
    }
    return widget;
}

// ---------------------------------------------------------------------------
// Assistive tools

// A tool's write, typed into field as the user would type it: a click on the
// field, the old text selected, the new text typed over it. Selecting first
// means that a new text whose every character the filter drops leaves the
// old one as it was, as typing it would.
void InputRules::typeAccessibleWrite(QLineEdit* field, const AccessibleWriteEvent& write) {
    if (field->isReadOnly() || !field->isEnabled()) {
        return; // typed keys change nothing there either
    }
    const int length = static_cast<int>(field->text().size());
    int start = write.start();
    int end = write.end() < 0 ? length : write.end();
    if (start > end) {
        std::swap(start, end);
    }
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    QString keys = write.text();
    if (keys.isEmpty()) {
        if (start == end) {
            return; // nothing to delete
        }
        keys = QChar(static_cast<char16_t>(ControlCode::Backspace));
    }
    if (!takeFocusAsClick(field)) {
        return; // the exit check of the control that had the focus kept it
    }
    if (start == end) {
        field->deselect();
        field->setCursorPosition(start);
    } else {
        field->setSelection(start, end - start);
    }
    typeAsKeys(typingOwner(field), keys);
}
