#pragma once
// The ways into a control besides typed keys, as a user's input would arrive:
// text dragged from another program and dropped, text committed by an input
// method, the context menu of a field and the X11 middle-click paste. Used by
// the window tests and the UI storm.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Drags text from another program over target at pos (target's coordinates)
// and drops it there when the window accepts it, as the window system does: the
// drag events go to the window, which finds the control under the pointer.
// Returns whether the drop was accepted.
inline bool dropText(QWidget* target, const QPoint& pos, const QString& text) {
    QWidget* window = target->window();
    QWindow* handle = window->windowHandle();
    if (handle == nullptr) {
        return false;
    }
    const QPoint at = target->mapTo(window, pos);
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    QCoreApplication::sendEvent(handle, &move);
    if (!enter.isAccepted() || !move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(handle, &leave);
        return false;
    }
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &drop);
    return drop.isAccepted();
}

// An input method (dead keys, compose, an IME) commits text to the widget that
// has the focus, with an optional composition still in progress (preedit).
inline void commitInputMethod(const QString& commit, const QString& preedit = {}) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target != nullptr, "no widget has the focus");
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QCoreApplication::sendEvent(target, &event);
}

// The text of a menu action as the user reads it: no "&", no shortcut.
inline QString actionName(const QAction* action) {
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    return text.section(QLatin1Char('\t'), 0, 0).trimmed();
}

// Right-clicks target at pos (the press gives the focus as a click does, and
// then asks target for its context menu, as the window does on X11) and, when
// a menu opens, clicks its action named choice; Escape closes the menu when the
// action is missing or disabled. Returns the names of the enabled actions the
// menu offered, empty when no menu opened.
inline QStringList chooseFromContextMenu(QWidget* target, const QPoint& pos,
                                         const QString& choice) {
    QStringList offered;
    QTimer::singleShot(0, [&offered, choice] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isEnabled() || action->menu() != nullptr) {
                continue;
            }
            offered << actionName(action);
            if (actionName(action) == choice) {
                chosen = action;
            }
        }
        if (chosen != nullptr) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(chosen).center());
        }
        if (QApplication::activePopupWidget() == menu) {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    const QPointer<QWidget> field = target;
    QWidget* window = target->window();
    QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, pos);
    if (field != nullptr) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
        QSpontaneKeyEvent::setSpontaneous(&menuEvent);
        QCoreApplication::sendEvent(target, &menuEvent);
    }
    if (field != nullptr) {
        QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, pos);
    }
    QCoreApplication::processEvents();
    // The window system gives the activation back to the window when its
    // popup closes; the offscreen platform leaves no window active.
    if (QApplication::activeWindow() != window || QApplication::focusWidget() == nullptr) {
        QApplication::setActiveWindow(window);
        static_cast<void>(QTest::qWaitForWindowActive(window));
    }
    return offered;
}

// The X11 middle-click paste: the selection clipboard's text is pasted where
// the middle button is clicked. Returns whether the platform has a selection
// clipboard (the offscreen one has none: the click then pastes nothing).
inline bool middleClickPaste(QWidget* target, const QPoint& pos, const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool selection = clipboard->supportsSelection();
    if (selection) {
        clipboard->setText(text, QClipboard::Selection);
    }
    QTest::mouseClick(target, Qt::MiddleButton, Qt::NoModifier, pos);
    return selection;
}

// Counts the middle-button releases that reach a widget past the window's
// filters: the release is where a field pastes.
class MiddleReleaseSpy : public QObject {
  public:
    explicit MiddleReleaseSpy(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            ++count;
        }
        return false;
    }
};
