// The table's clipboard and focus keys, taken before the table's own handling
// of a key (the window's input rules ask tableKey first, InputRules::takeKeys):
//   Ctrl+V, Shift+Insert  values from the clipboard into column "xi"
//                         (FormModel::pasteColumn);
//   Ctrl+Z                right after a paste, takes it back (one step);
//   Ctrl+C                the selected block, or the current cell, as text;
//   Ctrl+Tab, Ctrl+Shift+Tab  the focus to the next or previous control, since
//                         Tab itself moves within the table.
// Paste, undo and copy act only while no cell is being edited: the in-place
// editor has clipboard keys of its own. A paste with no value, or a single
// value with no current cell, keeps the table's own handling of the key.

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include "app/Borvik.h"
#include "table/UStringGrid.h"

bool TForm1::tableKey(QWidget* receiver, QKeyEvent* event) {
    QLineEdit* editor = StringGrid1->inplaceEditor();
    const bool onTable = receiver == StringGrid1;
    if (!onTable && (editor == nullptr || receiver != editor)) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        focusBesideTable(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    }
    if (!onTable || StringGrid1->EditorMode()) {
        return false;
    }
    // What a paste, its undo and a copy do is the model's; which key asks for
    // them is the desktop's key binding.
    Reaction reaction;
    if (event->matches(QKeySequence::Paste)) {
        const QString text = m_platform.clipboardText();
        reaction = m_form.pasteColumn(text.toStdString(), StringGrid1->Row());
    } else if (event->matches(QKeySequence::Undo)) {
        reaction = m_form.undoPaste();
    } else if (event->matches(QKeySequence::Copy) && StringGrid1->Col() >= 0) {
        const GridRect block = StringGrid1->Selection();
        reaction = m_form.copySelection(block.left, block.top, block.right, block.bottom);
    } else {
        return false;
    }
    carryOut(reaction);
    return reaction.taken;
}

void TForm1::focusBesideTable(bool next) {
    // The controls that Tab visits, in the window's focus chain, skipping the
    // table's own parts (its viewport, its editor). Moving the focus runs the
    // table's leave hook, which stores an open edit, and the exit checks.
    QWidget* control = StringGrid1;
    for (;;) {
        control = next ? control->nextInFocusChain() : control->previousInFocusChain();
        if (control == StringGrid1) {
            return;
        }
        const bool takesTab = (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (takesTab && control->isVisible() && control->isEnabled() &&
            control->window() == window() && !StringGrid1->isAncestorOf(control)) {
            control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
