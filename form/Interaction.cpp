// The keys and pastes that type no character into a field: which control
// takes them, and what becomes of them.

#include "form/Interaction.h"

#include <algorithm>

#include "form/Keys.h"

namespace {

// The controls whose typed characters pass a key filter: the two
// whole-number fields, and the table's in-place editor.
bool filtered(Control control, bool editing) {
    // Applies only while the editor is open; a closed table's shortcuts are settled earlier in
    // clipboardShortcut, before this is asked.
    return control == Control::Edit_Anzahl || control == Control::Edit_bisProz ||
           (control == Control::StringGrid1 && editing);
}

// The two whole-number fields only, without the table's editor, for the rules that do not depend
// on an open edit: paste as text, select-all on focus back and on tap.
bool isField(Control control) {
    return control == Control::Edit_Anzahl || control == Control::Edit_bisProz;
}

} // namespace

// The order matters: a closed table is tested first, so its own clipboard wins whatever key typed
// the shortcut; then the filtered inputs; anything else keeps its own handling. For example,
// Ctrl+V in Edit_Anzahl (typesControlCharacter true) gives Dropped, and Shift+Insert there gives
// ControlsOwn.
ShortcutOutcome clipboardShortcut(Control control, bool editing, Shortcut what,
                                  bool typesControlCharacter) {
    // Here typesControlCharacter plays no part, so Ctrl+V and Shift+Insert both give PasteColumn.
    if (control == Control::StringGrid1 && !editing) {
        switch (what) {
        case Shortcut::Paste:
            return ShortcutOutcome::PasteColumn;
        case Shortcut::Undo:
            return ShortcutOutcome::UndoPaste;
        case Shortcut::Copy:
            return ShortcutOutcome::CopyCells;
        case Shortcut::Cut:
            // The table's cells are cut by Delete; its key filter drops Ctrl+X.
            return ShortcutOutcome::Dropped;
        }
    }
    // Reached for the two fields and the open editor.
    if (filtered(control, editing)) {
        // Ctrl with a letter types a control character, which the filter
        // drops; Shift+Insert and its kin type none and are the field's own.
        return typesControlCharacter ? ShortcutOutcome::Dropped : ShortcutOutcome::ControlsOwn;
    }
    // Buttons, result fields and the scroll bar: for example, Ctrl+C in Edit_Median gives
    // ControlsOwn.
    return ShortcutOutcome::ControlsOwn;
}

// A drop is refused before the control is looked at, so no control takes one. For a menu paste,
// StringGrid1 gives AsText while editing and Column while closed.
PasteOutcome otherPaste(Control control, bool editing, PasteMeans means) {
    if (means == PasteMeans::Drop) {
        return PasteOutcome::Refused;
    }
    if (isField(control) || (control == Control::StringGrid1 && editing)) {
        return PasteOutcome::AsText;
    }
    if (control == Control::StringGrid1) {
        return PasteOutcome::Column;
    }
    return PasteOutcome::Refused;
}

// Works on copies of the current cell, moves them by the key, then clamps. extend follows shift
// except for Tab. A key not handled here returns the untaken default with col and row -1.
GridStep gridStep(std::uint16_t key, bool shift, bool ctrl, bool editing, const GridPlace& place) {
    GridStep step;
    int col = place.col;
    int row = place.row;
    step.extend = shift;
    switch (key) {
    case VirtualKey::Left:
    case VirtualKey::Right:
        // In the open editor the caret keys stay the editor's, but Up, Down, Page Up and Page Down
        // below are taken even while editing.
        if (editing) {
            return step;
        }
        col += key == VirtualKey::Right ? 1 : -1;
        break;
    case VirtualKey::Home:
    case VirtualKey::End:
        if (editing) {
            return step;
        }
        // Ctrl changes only the row and leaves the column alone; without Ctrl only the column
        // changes.
        if (ctrl) {
            row = key == VirtualKey::Home ? place.fixedRows : place.rowCount - 1;
        } else {
            col = key == VirtualKey::Home ? place.fixedCols : place.colCount - 1;
        }
        break;
    case VirtualKey::Up:
    case VirtualKey::Down:
        row += key == VirtualKey::Down ? 1 : -1;
        break;
    case VirtualKey::Prior:
    case VirtualKey::Next:
        // The clamp below stops a page move at the data's edge: row 3, pageRows 10, rowCount 8
        // gives 13, clamped to 7.
        row += key == VirtualKey::Next ? place.pageRows : -place.pageRows;
        break;
    case VirtualKey::Tab:
        // Reading order: after the last column comes the first data column
        // of the next row, after the last row the first data row.
        step.extend = false;
        if (shift) {
            // With fixedCols 1, fixedRows 1 and colCount 4, Shift+Tab from column 1, row 2 makes
            // col 0, below 1, so it becomes column 3 of row 1; from row 1 the row would wrap to
            // rowCount - 1.
            if (--col < place.fixedCols) {
                col = place.colCount - 1;
                if (--row < place.fixedRows) {
                    row = place.rowCount - 1;
                }
            }
        } else if (++col >= place.colCount) {
            col = place.fixedCols;
            if (++row >= place.rowCount) {
                row = place.fixedRows;
            }
        }
        break;
    default:
        return step;
    }
    step.taken = true;
    // The std::max keeps clamp's upper bound at or above its lower one even when the table has no
    // data columns. With no current cell, Down gives row 0 and col -1, clamped to (1, 1), the
    // first data cell.
    step.col = std::clamp(col, place.fixedCols, std::max(place.fixedCols, place.colCount - 1));
    step.row = std::clamp(row, place.fixedRows, std::max(place.fixedRows, place.rowCount - 1));
    return step;
}

// Enter and Escape are tested before the editing check, because they act whether or not the editor
// is open. Each is matched by the typed character or the key code, so either hook's view is
// enough.
EditorStep editorStep(std::uint16_t key, char32_t typed, bool editing) {
    if (typed == ControlCode::Enter || key == VirtualKey::Return) {
        return editing ? EditorStep::Store : EditorStep::OpenSelectingAll;
    }
    if (typed == ControlCode::Escape || key == VirtualKey::Escape) {
        return editing ? EditorStep::Drop : EditorStep::None;
    }
    if (editing) {
        return EditorStep::None;
    }
    if (key == VirtualKey::F2) {
        return EditorStep::OpenAtEnd;
    }
    // Ctrl with a letter (3, 22, 24, 26) and Tab (9) lie below FirstPrintable and are not
    // Backspace, so they open nothing.
    if (typed == ControlCode::Backspace || typed >= ControlCode::FirstPrintable) {
        return EditorStep::OpenSelectingAll;
    }
    return EditorStep::None;
}

// Every step is 1, even for Page Up and Page Down. For example, position 5 with range [1, 5] and
// Right gives 6, clamped to 5. An unhandled key returns the position unchanged and untaken.
ScrollStep scrollKey(std::uint16_t key, int position, int minimum, int maximum) {
    ScrollStep step{true, position};
    switch (key) {
    case VirtualKey::Left:
    case VirtualKey::Up:
    case VirtualKey::Prior:
        --step.position;
        break;
    case VirtualKey::Right:
    case VirtualKey::Down:
    case VirtualKey::Next:
        ++step.position;
        break;
    case VirtualKey::Home:
        step.position = minimum;
        break;
    case VirtualKey::End:
        step.position = maximum;
        break;
    default:
        return {false, position};
    }
    step.position = std::clamp(step.position, minimum, std::max(minimum, maximum));
    return step;
}

bool selectsAllOnFocusBack(Control control) {
    return isField(control);
}

// Both lists are function-local statics, built on the first call and then lived in for the
// program's run, so the returned reference stays valid. The window holds 21 names and the page 23;
// only the page has Button_Link and Button_Ergebnisse.
const std::vector<std::string_view>& tabOrder(TabOrder order) {
    // The window: the statistics group first (the command, then its fields
    // group by group), then the data group (the table, the sample buttons,
    // the scroll bar and the count field), then the plot's button.
    static const std::vector<std::string_view> window{"ButtonBerechne_Stat",
                                                      "Edit_Median",
                                                      "Edit_Mittelwert",
                                                      "Edit_Varianz2",
                                                      "Edit_Standardabweichung2",
                                                      "Edit_bisProz",
                                                      "Edit_Perzentil",
                                                      "Edit_Q1",
                                                      "Edit_Q3",
                                                      "Edit_IQR",
                                                      "Edit_ZuZo",
                                                      "Edit_Modalwert",
                                                      "Edit_Min",
                                                      "Edit_Max",
                                                      "Edit_Range",
                                                      "StringGrid1",
                                                      "Button_Realfeld",
                                                      "Button_IntFeld",
                                                      "ScrollBar1",
                                                      "Edit_Anzahl",
                                                      "ButtonClipbrd"};
    // The page: as it reads, the data, the plot, the results, the command
    // and the copy of its results.
    static const std::vector<std::string_view> page{"StringGrid1",
                                                    "Edit_Anzahl",
                                                    "ScrollBar1",
                                                    "Button_Realfeld",
                                                    "Button_IntFeld",
                                                    "Button_Link",
                                                    "ButtonClipbrd",
                                                    "Edit_Min",
                                                    "Edit_Max",
                                                    "Edit_Range",
                                                    "Edit_Modalwert",
                                                    "Edit_Median",
                                                    "Edit_Mittelwert",
                                                    "Edit_Varianz2",
                                                    "Edit_Standardabweichung2",
                                                    "Edit_bisProz",
                                                    "Edit_Perzentil",
                                                    "Edit_Q1",
                                                    "Edit_Q3",
                                                    "Edit_IQR",
                                                    "Edit_ZuZo",
                                                    "ButtonBerechne_Stat",
                                                    "Button_Ergebnisse"};
    // Any order other than Window gives the page's list.
    return order == TabOrder::Window ? window : page;
}

// The same control for both orders: the window's first entry, while the page's list begins with
// StringGrid1.
Control startFocus() {
    return Control::ButtonBerechne_Stat;
}

bool selectsAllOnTap(Control control) {
    return isField(control);
}

bool tabKeepsInTable(TabOrder order) {
    return order == TabOrder::Window;
}
