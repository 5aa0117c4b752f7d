#pragma once
// What the window does in answer to one call of the model, as data: an
// ordered list of effects that a view carries out one after the other
// (message boxes, the beep, the focus, the clipboard, a screen reader's
// announcement), and for a typed character what becomes of it.
//
// The texts a field or cell shows are not effects: the view reads them from
// the model (FormModel::takeChanges says which were written). A view that
// carries out an effect which shows something (a box, the focus) first shows
// the texts written so far, so the box appears over the state that led to it.

#include <string>
#include <vector>

// The window's controls that a rule names: where the focus goes, which field
// a character was typed into, which button was clicked. Named as the
// controls of the window are.
enum class Control : int {
    None,
    Edit_Anzahl, // the count field
    ScrollBar1,  // the count's scroll bar
    StringGrid1, // the table (its in-place editor included)
    Button_Realfeld,
    Button_IntFeld,
    ButtonBerechne_Stat,
    Edit_bisProz, // the percentage field
    ButtonClipbrd,
    // The page's "Link zu diesen Daten" and "Ergebnisse kopieren"; the
    // window copies the results from the context menu of its statistics.
    Button_Link,
    Button_Ergebnisse,
};

enum class EffectKind : int {
    // The program's message box with text; returns when closed.
    Message,
    // The standard error box of a fault with text (errorBoxText already
    // applied).
    Error,
    // The system beep.
    Beep,
    // The focus goes to control (back to a field whose exit check failed).
    Focus,
    // The focus moves on to the next control of the tab order, as Tab does;
    // the exit rule of the control that had it runs first.
    FocusNext,
    // The text goes onto the clipboard.
    ClipboardText,
    // The view's own address with text as its fragment (form/Link.h) goes
    // onto the clipboard.
    ClipboardLink,
    // The box plot's picture (150 x 477, as drawn last) goes onto the
    // clipboard.
    ClipboardPlot,
    // A screen reader hears text, the focus stays where it is.
    Announce,
    // The table makes cell (col, row) current, asking its veto
    // (FormModel::canSelectCell) as any move does.
    SelectCell,
    // The table has no current cell and no selection any more.
    ClearSelection,
};

struct Effect {
    EffectKind kind = EffectKind::Message;
    // Message, Error, ClipboardText, ClipboardLink, Announce: UTF-8.
    std::string text;
    // Focus: the control.
    Control control = Control::None;
    // SelectCell: the cell.
    int col = -1;
    int row = -1;
};

// How a typed character goes on.
enum class KeyOutcome : int {
    Passes,   // typed as it is
    Replaced, // `key` is typed in its place
    Swallowed // nothing is typed
};

struct Reaction {
    std::vector<Effect> effects;
    // A typed character: what becomes of it (FormModel::typeCharacter).
    KeyOutcome outcome = KeyOutcome::Passes;
    char32_t key = 0;
    // A table key or shortcut: true when the model took it, false when the
    // table's own handling of the key goes on.
    bool taken = false;
    // A fault ended the rule; its error box is the last effect.
    bool faulted = false;

    // True when an effect sends the focus to control.
    bool focusesOn(Control control) const {
        for (const Effect& effect : effects) {
            if (effect.kind == EffectKind::Focus && effect.control == control) {
                return true;
            }
        }
        return false;
    }
};
