#pragma once
// The input rules of one window, in one place: the window sets them up once,
// registers its controls' handlers here, and the table takes its exit, its
// editor's keys and its input-method text through them.
//
//   Leaving a control: when the focus moves from a watched control (or a
//   widget inside it, such as the table's in-place editor) to another control
//   of the same window, its exit handler runs before the control that gains
//   the focus acts. Focus lost to a message box or another window, or to no
//   widget, runs nothing. When the exit handler gives the focus back, the
//   mouse click that moved it is dropped (press, double click and release),
//   and so is the context menu that the same press asks for; any key ends the
//   wait for that click.
//
//   Keys: a key press sent to a watched control, or a widget inside it, is
//   offered first to the window's key hooks (takeKeys; true takes the key),
//   then to the control's own key hook (watchKeys, watchCharacters). A
//   character filter (watchCharacters) sees typed characters only: code 0
//   swallows the key, another code is typed in its place as a key of its own,
//   which passes no control hook again. Tab, Shift+Tab and Delete are keys,
//   not characters.
//
//   Input methods: text committed to a watched control (typeInputMethodAsKeys)
//   is typed there as keys, one character at a time, so it passes the same
//   hooks as typed keys.
//
//   Assistive tools: a write into a field of the window through the field's
//   accessibility interface (FieldEdit.h: insert, replace, delete, or the
//   whole value set) is typed as the user would type it. The field takes the
//   focus as a click would (takeFocusAsClick), the text to be replaced is
//   selected, and the new text is typed over it as keys, one character at a
//   time, as input-method text is: every character meets the window's key
//   hooks and the field's character filter, and the field's change rule
//   follows each accepted one. A deletion is a Backspace on the selected
//   text. A read-only field takes nothing.
//
//   Other ways in: a wheel turn over a control of wheelTakesFocus, and the
//   context menu of any field of the window, first take the focus as a click
//   would (takeFocusAsClick); when a pending exit check keeps the focus, the
//   turn or the menu is dropped. A middle-click paste reaches only the field
//   that has the focus.
//
// Every handler runs inside the fault boundary given at construction, so no
// exception crosses Qt.

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class AccessibleWriteEvent;
class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QString;
class QWidget;

class InputRules : public QObject {
  public:
    // Runs a handler and keeps any exception it throws from going on.
    using FaultBoundary = std::function<void(const std::function<void()>& handler)>;
    // A key hook: receiver is the widget the key was sent to (the control or
    // a widget inside it); true when the hook took the key.
    using KeyHook = std::function<bool(QWidget* receiver, QKeyEvent* event)>;

    // Watches the focus and the input events of window's controls from now
    // until it is destroyed.
    InputRules(QWidget* window, FaultBoundary boundary);

    InputRules(const InputRules&) = delete;
    InputRules& operator=(const InputRules&) = delete;

    // Runs handler whenever the focus moves from control, or a widget inside
    // it, to another control of the window. One exit handler runs per move:
    // the first one registered for a control that the focus left.
    void watchExit(QWidget* control, std::function<void()> handler);
    // Keys the window takes before control's own handling, also while a
    // replacement key is being typed.
    void takeKeys(QWidget* control, KeyHook hook);
    // Control's own key hook, after the window's; replacement keys pass it.
    void watchKeys(QWidget* control, KeyHook hook);
    // The key handler of a field: sees each typed character first; code 0
    // swallows it, another code is typed in its place. Text committed by an
    // input method to the field is typed as keys.
    void watchCharacters(QLineEdit* field, std::function<void(char32_t& key)> handler);
    // Text committed by an input method to control or a widget inside it is
    // typed as keys into the part that has the focus.
    void typeInputMethodAsKeys(QWidget* control);
    // A wheel turn over control counts as a click on it.
    void wheelTakesFocus(QWidget* control);

    // Gives control the focus as a mouse click on it does: the exit handler
    // of the control that had the focus runs first. False when that handler
    // kept the focus, or when the window is not active (the focus cannot move
    // then, so no exit check could run); the input that asked is then dropped.
    bool takeFocusAsClick(QWidget* control);

    // Types ch into target in place of the key typed: a key without a code of
    // its own, with the typed key's modifiers; it passes no control hook.
    void replaceKey(QWidget* target, const QKeyEvent& typed, char32_t ch);
    // Types ch into target as the key that types it (Backspace, Enter and
    // Escape as their keys, other characters without a code), no modifiers;
    // it passes no control hook.
    void typeKey(QWidget* target, char32_t ch);
    // Types text into the part of owner that has the focus as the keys that
    // type it (as typeKey), one character at a time, each passing every hook
    // as a typed key does; stops when the focus leaves owner.
    static void typeAsKeys(QWidget* owner, const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void focusChanged(QWidget* old, QWidget* now);
    bool keyPress(QWidget* receiver, QKeyEvent* event);
    bool filterCharacter(QWidget* field, const std::function<void(char32_t&)>& handler,
                         QKeyEvent* event);
    bool typeInputMethodText(QWidget* owner, QInputMethodEvent* event);
    void forwardInputMethod(QWidget* target, QInputMethodEvent& event);
    void typeAccessibleWrite(QLineEdit* field, const AccessibleWriteEvent& write);
    // The watched control that holds widget and whose text is typed as keys
    // (the table for its in-place editor); widget itself when none does.
    QWidget* typingOwner(QWidget* widget) const;
    void sendReplacement(QWidget* target, char32_t ch, Qt::Key key,
                         Qt::KeyboardModifiers modifiers);

    QWidget* m_window;
    FaultBoundary m_boundary;
    std::vector<std::pair<QWidget*, std::function<void()>>> m_exitHandlers;
    std::vector<std::pair<QWidget*, KeyHook>> m_windowKeys;
    std::vector<std::pair<QWidget*, KeyHook>> m_controlKeys;
    std::vector<QWidget*> m_inputMethodControls;
    std::vector<QWidget*> m_wheelControls;
    // The control whose exit handler kept the focus: the next press on it is
    // dropped, and the release that belongs to that press.
    QWidget* m_dropClickOn = nullptr;
    bool m_dropRelease = false;
    // The widget whose last mouse press was dropped (compared, never used):
    // the context menu that the same press asks for is dropped as well.
    const QObject* m_droppedPressOn = nullptr;
    // True while a replacement key, or a composition that this object
    // forwards itself, is being sent.
    bool m_replacing = false;
    bool m_forwardingInputMethod = false;
};
