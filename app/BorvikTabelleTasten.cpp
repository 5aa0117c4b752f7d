// The table's clipboard and focus keys, taken before the table's own handling
// of a key (the window's input rules ask tableKey first, InputRules::takeKeys):
//   Ctrl+V, Shift+Insert  values from the clipboard into column "xi"
//                         (FormModel::pasteColumn);
//   Ctrl+Z                right after a paste, takes it back (one step);
//   Ctrl+C                the selected block, or the current cell, as text;
//   Ctrl+Tab, Ctrl+Shift+Tab  the focus to the next or previous control, since
//                         Tab itself moves within the table.
// What each shortcut does, on the table or in its open editor, is the
// model's (clipboardShortcut): in the editor Ctrl with a letter types a
// control character that the key filter drops. A paste with no value, or a
// single value with no current cell, keeps the table's own handling of the
// key.

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include "app/Borvik.h"
#include "form/Interaction.h"
#include "table/UStringGrid.h"

bool TForm1::tableKey(QWidget* receiver, QKeyEvent* event) {
    QLineEdit* editor = StringGrid1->inplaceEditor();
    const bool onTable = receiver == StringGrid1;
    if (!onTable && (editor == nullptr || receiver != editor)) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Where Tab stays in the table, Ctrl+Tab leaves it.
    if (tab && tabKeepsInTable(TabOrder::Window) && (modifiers & Qt::ControlModifier) &&
        !(modifiers & Qt::AltModifier)) {
        focusBesideTable(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    }
    // Which shortcut the key is, is the desktop's key binding; what it does
    // there is the model's (clipboardShortcut).
    Shortcut what = Shortcut::Copy;
    if (event->matches(QKeySequence::Paste)) {
        what = Shortcut::Paste;
    } else if (event->matches(QKeySequence::Undo)) {
        what = Shortcut::Undo;
    } else if (event->matches(QKeySequence::Copy)) {
        what = Shortcut::Copy;
    } else if (event->matches(QKeySequence::Cut)) {
        what = Shortcut::Cut;
    } else {
        return false;
    }
    const bool editing = StringGrid1->EditorMode();
    const bool controlCharacter = !event->text().isEmpty() && event->text().front() < u' ';
    Reaction reaction;
    switch (clipboardShortcut(Control::StringGrid1, editing, what, controlCharacter)) {
    case ShortcutOutcome::PasteColumn:
        reaction = m_form.pasteColumn(m_platform.clipboardText().toStdString(), StringGrid1->Row());
        break;
    case ShortcutOutcome::UndoPaste:
        reaction = m_form.undoPaste();
        break;
    case ShortcutOutcome::CopyCells: {
        if (StringGrid1->Col() < 0) {
            return false;
        }
        const GridRect block = StringGrid1->Selection();
        reaction = m_form.copySelection(block.left, block.top, block.right, block.bottom);
        break;
    }
    case ShortcutOutcome::Dropped:
    case ShortcutOutcome::ControlsOwn:
        // The key goes on: the key filter drops the character it types, and
        // Shift+Insert in the open editor is the editor's own paste.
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
