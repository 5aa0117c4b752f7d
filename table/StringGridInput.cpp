// The table's keys and mouse: the virtual-key code of a key event, the
// keys the table handles itself (moves, the editor's Enter and Escape), a
// character typed on the table or into its editor, a screen reader's value
// typed into a cell, and clicks, drags and row sizing with the mouse.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include "controls/InputRules.h"
#include "form/Interaction.h"
#include "form/Keys.h"
#include "table/StringGridParts.h"
#include "table/UStringGrid.h"

// ---------------------------------------------------------------------------
// Virtual-key codes

std::uint16_t virtualKeyOf(const QKeyEvent* event) {
    const int key = event->key();
    switch (key) {
    case Qt::Key_Backspace:
        return VirtualKey::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VirtualKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VirtualKey::Return;
    case Qt::Key_Escape:
        return VirtualKey::Escape;
    case Qt::Key_PageUp:
        return VirtualKey::Prior;
    case Qt::Key_PageDown:
        return VirtualKey::Next;
    case Qt::Key_End:
        return VirtualKey::End;
    case Qt::Key_Home:
        return VirtualKey::Home;
    case Qt::Key_Left:
        return VirtualKey::Left;
    case Qt::Key_Up:
        return VirtualKey::Up;
    case Qt::Key_Right:
        return VirtualKey::Right;
    case Qt::Key_Down:
        return VirtualKey::Down;
    case Qt::Key_Insert:
        return VirtualKey::Insert;
    case Qt::Key_Delete:
        return VirtualKey::Delete;
    case Qt::Key_Space:
        return 32;
    default:
        break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return static_cast<std::uint16_t>(112 + (key - Qt::Key_F1));
    }
    // Letters and digits have the code of the upper-case character.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<std::uint16_t>(key);
    }
    return 0;
}

namespace {

char32_t typedCharacter(const QKeyEvent* event) {
    const QList<uint> characters = event->text().toUcs4();
    return characters.isEmpty() ? 0 : characters.front();
}

} // namespace

// ---------------------------------------------------------------------------
// Keys

int StringGrid::visibleRows() const {
    const int row = std::max(DefaultRowHeight() + m_gridLineWidth, 1);
    return std::max(viewport()->height() / row, 1);
}

bool StringGrid::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_options.tabs) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTableView::event(event);
}

bool StringGrid::navigate(std::uint16_t key, bool shift, bool ctrl, bool inEditor) {
    const GridPlace place{ColCount(), RowCount(), FixedCols(),  FixedRows(),
                          m_col,      m_row,      visibleRows()};
    const GridStep step = gridStep(key, shift, ctrl, inEditor, place);
    if (step.taken) {
        moveTo(step.col, step.row, step.extend);
    }
    return step.taken;
}

// The keys that the table handles itself, on the table and in the in-place
// editor: key is the event's virtual-key code after onKeyDown (code 0 ends
// the key there). True when the key is done. In the editor Left, Right, Home,
// End, F2 and Delete are the editor's own keys, and Tab moves only when the
// table takes Tabs.
bool StringGrid::ownKey(QKeyEvent* event, std::uint16_t& key, bool inEditor) {
    key = virtualKeyOf(event);
    if (key != 0 && onKeyDown) {
        onKeyDown(key);
        if (key == 0) {
            return true;
        }
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (key) {
    case VirtualKey::Left:
    case VirtualKey::Right:
    case VirtualKey::Home:
    case VirtualKey::End:
    case VirtualKey::Up:
    case VirtualKey::Down:
    case VirtualKey::Prior:
    case VirtualKey::Next:
        return navigate(key, shift, ctrl, inEditor);
    case VirtualKey::Tab:
        if (inEditor && !m_options.tabs) {
            return false;
        }
        return navigate(key, event->key() == Qt::Key_Backtab || shift, false, false);
    case VirtualKey::F2:
        if (editorStep(key, 0, inEditor) != EditorStep::OpenAtEnd) {
            return false;
        }
        showEditor(false);
        return true;
    case VirtualKey::Delete:
        return !inEditor;
    default:
        return false;
    }
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    event->accept();
    std::uint16_t key = 0;
    if (!ownKey(event, key, false)) {
        typeCharacter(event);
    }
}

// A character typed on the table while no editor is open opens the editor
// as the model's editorStep says: a printable character or Backspace opens it
// (the whole text selected) before the key hook sees it, and is then typed
// into it; Enter, once the hook has let it pass.
void StringGrid::typeCharacter(QKeyEvent* event) {
    char32_t ch = typedCharacter(event);
    if (ch == 0) {
        return;
    }
    const bool canEdit = m_col >= FixedCols() && m_row >= FixedRows() && m_options.editing;
    const bool opens = canEdit && editorStep(0, ch, false) == EditorStep::OpenSelectingAll;
    const bool typed = ch != ControlCode::Enter;
    if (opens && typed) {
        showEditor(true);
    }
    if (onKeyPress) {
        onKeyPress(ch);
    }
    if (ch == 0 || !canEdit) {
        return;
    }
    if (opens && !typed) {
        showEditor(true);
        return;
    }
    QLineEdit* editor = inplaceEditor();
    if (editor != nullptr && (ch == ControlCode::Backspace || ch >= ControlCode::FirstPrintable)) {
        m_input->typeKey(editor, ch);
    }
}

// A screen reader's value for a cell, typed as the user types it: the cell
// made current as a click makes it (the exit check of the control that had the
// focus first, then the veto), its editor opened with the whole text selected,
// the value written into the editor as an assistive tool's write (typed as
// keys by the input rules), then Enter, which stores it.
void StringGrid::typeIntoCell(int col, int row, const QString& text) {
    if (m_input == nullptr) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus != nullptr && (focus == this || isAncestorOf(focus));
    if (!focusInside && !m_input->takeFocusAsClick(this)) {
        return;
    }
    if (!selectCell(col, row)) {
        return;
    }
    showEditor(true);
    QLineEdit* editor = inplaceEditor();
    if (editor == nullptr) {
        return;
    }
    AccessibleWriteEvent write(0, -1, text);
    QCoreApplication::sendEvent(editor, &write);
    // An Enter in the value has stored it already.
    if (EditorMode()) {
        InputRules::typeAsKeys(this, QStringLiteral("\r"));
    }
}

bool StringGrid::editorKeyPress(QKeyEvent* event) {
    std::uint16_t key = 0;
    if (ownKey(event, key, true)) {
        return true;
    }
    // Delete carries a control character in Qt's key event, but it is a key,
    // not a typed character: the editor deletes as usual.
    const char32_t typed = key == VirtualKey::Delete ? 0 : typedCharacter(event);
    if (typed == 0) {
        return false; // Delete, Left, Right, Home, End: the editor's own keys
    }
    char32_t ch = typed;
    if (onKeyPress) {
        onKeyPress(ch);
    }
    if (ch == 0) {
        return true;
    }
    switch (editorStep(0, ch, true)) {
    case EditorStep::Store:
        commitEditor();
        return true;
    case EditorStep::Drop:
        // The cell keeps the text it had.
        if (QLineEdit* editor = inplaceEditor()) {
            QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        }
        return true;
    default:
        break;
    }
    if (ch != typed) {
        m_input->replaceKey(inplaceEditor(), *event, ch);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Mouse

// The data cell under pos (a cell of the fixed columns is none); false for none.
bool StringGrid::dataCellAt(const QPoint& pos, int& col, int& row) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || index.column() < FixedCols()) {
        return false;
    }
    col = index.column();
    row = index.row() + FixedRows();
    return true;
}

// Row border under the mouse in the fixed column: the model row whose lower
// edge is within two pixels, or -1.
int StringGrid::rowBorderAt(const QPoint& pos) const {
    if (!m_options.rowSizing || FixedCols() == 0 || columnAt(pos.x()) >= FixedCols() ||
        columnAt(pos.x()) < 0) {
        return -1;
    }
    const int row = rowAt(pos.y());
    if (row < 0) {
        return -1;
    }
    const int bottom = rowViewportPosition(row) + rowHeight(row);
    if (bottom - pos.y() <= 2) {
        return row;
    }
    if (pos.y() - rowViewportPosition(row) <= 1 && row > 0) {
        return row - 1;
    }
    return -1;
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint pos = event->position().toPoint();
    const int border = rowBorderAt(pos);
    if (border >= 0) {
        m_sizingRow = border;
        // Keep the distance between the mouse and the border while dragging.
        m_sizingOffset = rowViewportPosition(border) + rowHeight(border) - pos.y();
        return;
    }
    int col = -1;
    int row = -1;
    if (!dataCellAt(pos, col, row)) {
        return;
    }
    const bool again = col == m_col && row == m_row;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (moveTo(col, row, shift)) {
        m_dragging = m_options.rangeSelect;
        // A click (not a drag) on the cell that is already current opens its
        // editor when the mouse is released.
        m_clickOnCurrent = again && !shift;
    }
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_sizingRow >= 0) {
        const int height = pos.y() + m_sizingOffset - rowViewportPosition(m_sizingRow);
        setRowHeight(m_sizingRow, std::max(height, m_gridLineWidth + 1));
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        viewport()->setCursor(rowBorderAt(pos) >= 0 ? Qt::SplitVCursor : Qt::ArrowCursor);
        return;
    }
    if (!m_dragging) {
        return;
    }
    int col = -1;
    int row = -1;
    if (dataCellAt(pos, col, row) && (col != m_col || row != m_row)) {
        m_clickOnCurrent = false;
        moveTo(col, row, true);
    }
}

void StringGrid::mouseReleaseEvent(QMouseEvent* /*event*/) {
    if (m_clickOnCurrent && !EditorMode()) {
        showEditor(true);
    }
    m_clickOnCurrent = false;
    m_dragging = false;
    m_sizingRow = -1;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == m_col && index.row() + FixedRows() == m_row) {
        showEditor(true);
    }
}
