#pragma once
// How the window's controls take the keys and pastes that do not type a
// character into a field: the clipboard's shortcuts, a paste by other means
// (a field's menu, a long tap's "Einsetzen", a drop), the table's moves
// between cells and the scroll bar's keys. Decided here once, for every view:
// a view names the key, asks, and carries out the answer.

#include <cstdint>
#include <string_view>
#include <vector>

#include "form/Reaction.h"

// ---- The clipboard's shortcuts

// What a shortcut asks for. The desktop's key bindings name them: Ctrl+C and
// Ctrl+Insert copy, Ctrl+V and Shift+Insert paste, Ctrl+X and Shift+Delete
// cut, Ctrl+Z undoes.
enum class Shortcut : int { Copy, Paste, Cut, Undo };

enum class ShortcutOutcome : int {
    // Nothing happens: the key filter drops the control character that
    // Ctrl with a letter types (Ctrl+C is 3, Ctrl+V 22, Ctrl+X 24, Ctrl+Z 26).
    Dropped,
    // The control's own handling: a field's paste or copy by Shift+Insert or
    // Ctrl+Insert, which type no character and so meet no filter (a paste
    // then is a paste by other means, otherPaste), a result field's copy.
    ControlsOwn,
    // The table's own clipboard (FormModel::pasteColumn, undoPaste,
    // copySelection).
    PasteColumn,
    UndoPaste,
    CopyCells,
};

// The shortcut what, pressed on control (the table's in-place editor when
// editing), typing a control character (Ctrl with a letter) or not (the
// Insert and Delete combinations).
ShortcutOutcome clipboardShortcut(Control control, bool editing, Shortcut what,
                                  bool typesControlCharacter);

// ---- A paste by other means

enum class PasteMeans : int {
    // A field's context menu, a long tap's "Einsetzen", Shift+Insert.
    Menu,
    // Text dragged onto the control.
    Drop,
};

enum class PasteOutcome : int {
    // Nothing happens: no control takes a drop, and a button or a result
    // field takes no pasted text.
    Refused,
    // The text replaces the selection as it stands, passing no key filter;
    // the field's change rule then runs once (FormModel::editText). The
    // statistics command and the exit checks find what it left.
    AsText,
    // The values go into column "xi" (FormModel::pasteColumn).
    Column,
};

PasteOutcome otherPaste(Control control, bool editing, PasteMeans means);

// ---- The table's moves

// The table as a move sees it: its counts, the fixed column and row, the
// current cell (col -1 for none), and how many rows one page shows.
struct GridPlace {
    int colCount = 0;
    int rowCount = 0;
    int fixedCols = 1;
    int fixedRows = 1;
    int col = -1;
    int row = -1;
    int pageRows = 1;
};

struct GridStep {
    // The key is the table's (a move or no move); false: the key is not a
    // move, or in the open editor it is the editor's own (Left, Right, Home,
    // End move the caret there).
    bool taken = false;
    // The cell asked for; the table's veto (FormModel::canSelectCell) still
    // decides, and a refused move leaves the current cell where it is.
    int col = -1;
    int row = -1;
    // Shift widens the selection from its anchor.
    bool extend = false;
};

// Up and Down step one row, Page Up and Page Down a page of rows; Left and
// Right one column; Home and End go to the first or last data column, with
// Ctrl to the first or last row of the current column; Tab and Shift+Tab
// (where the table keeps Tab, tabKeepsInTable) step in reading order, from
// the last column to the first data column of the next row, after the last
// row to the first. Every target is clamped into the data cells, so with no
// current cell a move lands on the first data cell.
GridStep gridStep(std::uint16_t key, bool shift, bool ctrl, bool editing, const GridPlace& place);

// ---- The table's in-place editor

enum class EditorStep : int {
    None,
    // The editor opens on the current cell with its whole text selected (a
    // typed character then replaces it), or with the caret at the end.
    OpenSelectingAll,
    OpenAtEnd,
    // The edit ends and its text is stored in the cell.
    Store,
    // The edit ends and the cell keeps the text it had.
    Drop,
};

// What a key (its code, and the character it types, 0 for none) does to the
// editor of a current cell: a printable character or Backspace opens it with
// the text selected and is then typed into it; F2 opens it with the caret at
// the end; Enter opens it, and in the open editor stores the edit (Enter's
// move to the next row, gridStep's kin in tableKeyDown, comes first); Escape
// drops the edit. Any other key leaves the editor as it is.
EditorStep editorStep(std::uint16_t key, char32_t typed, bool editing);

// ---- The scroll bar's keys

// The position a key of the count's scroll bar asks for, as the desktop's
// horizontal scroll bar steps (both steps are 1): Left, Up and Page Up one
// down, Right, Down and Page Down one up, Home and End to the ends, clamped
// into [minimum, maximum]. taken is false for any other key.
struct ScrollStep {
    bool taken = false;
    int position = 0;
};
ScrollStep scrollKey(std::uint16_t key, int position, int minimum, int maximum);

// ---- The focus coming back

// Whether a control that the focus is sent back to (a Focus effect: its exit
// check failed) shows its whole text selected, so that the next key replaces
// it: the two whole-number fields do, as a field entered by Tab does.
bool selectsAllOnFocusBack(Control control);

// Whether a tap of a finger into control selects its whole text, as
// entering it by Tab does, so that the digits typed next replace the count
// instead of joining it ("12" after "11" would be "1112"): the two
// whole-number fields do. A mouse click puts the caret where it points, as
// on the desktop.
bool selectsAllOnTap(Control control);

// ---- Where Tab goes

// The two orders in which Tab visits the controls: the window's tab order,
// and the page's reading order (data, plot, results, command), in which a
// browser moves the focus itself.
enum class TabOrder : int { Window, Page };

// The controls that Tab visits, by their names (the result fields' among
// them, "Edit_Min", ...), in the order it visits them; after the last comes
// the first. The window starts with the focus on its first control.
const std::vector<std::string_view>& tabOrder(TabOrder order);

// The control that has the focus when the window (or the page) opens.
Control startFocus();

// Whether Tab moves within the table. The window's table keeps Tab and
// Shift+Tab for its cells, and Ctrl+Tab / Ctrl+Shift+Tab leave it; a
// browser keeps Ctrl+Tab for its own tabs, so on the page Tab leaves the
// table, as it leaves any grid there.
bool tabKeepsInTable(TabOrder order);
