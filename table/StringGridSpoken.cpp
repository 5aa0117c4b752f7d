// What a screen reader hears of the table: the focus event of the current
// cell, the spoken texts of the cells, and the announcement of cells that a
// program write changed.

#include <QAccessible>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

#include "table/StringGridParts.h"
#include "table/UStringGrid.h"

// A screen reader follows the current cell of the focused table by the focus
// event of the cell, as QTableView sends it.
void StringGrid::announceCurrentCell() {
    if (m_col < FixedCols() || m_row < FixedRows() || !hasFocus() || !QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* cells = table != nullptr ? table->tableInterface() : nullptr;
    if (QAccessibleInterface* cell =
            cells != nullptr ? cells->cellAt(m_row - FixedRows(), m_col) : nullptr) {
        ++m_cellsAnnounced;
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

// ---------------------------------------------------------------------------
// Spoken texts

QString StringGrid::SpokenText(int col, int row) const {
    return spokenText ? spokenText(col, row) : Cells(col, row);
}

// Qt's accessibility bridge tells a screen reader nothing when a cell's text
// changes, so it would keep speaking the old texts. Before the first write to
// a row the spoken texts of its cells are kept; once the running handler is
// done, each cell whose spoken text differs gets one name-change event. A
// rebuild of the table, which empties every cell and writes it again, thus
// announces only what really changed. Rows added meanwhile are new to a
// screen reader, which reads their cells when it meets them.
void StringGrid::rowAboutToChange(int row) {
    if (!startAnnouncement() || row >= m_rowsKept || m_spokenBefore.count(row) != 0) {
        return;
    }
    std::vector<QString>& before = m_spokenBefore[row];
    for (int col = 0; col < ColCount(); ++col) {
        before.push_back(SpokenText(col, row));
    }
}

bool StringGrid::announcesChanges() {
    return startAnnouncement();
}

void StringGrid::spokenBefore(int row, std::vector<QString> spoken) {
    if (!startAnnouncement() || row >= m_rowsKept || m_spokenBefore.count(row) != 0) {
        return;
    }
    m_spokenBefore[row] = std::move(spoken);
}

// False while accessibility is off; otherwise the announcement of the running
// handler's changes is due once it is done.
bool StringGrid::startAnnouncement() {
    if (!QAccessible::isActive()) {
        return false;
    }
    if (!m_announcing) {
        m_announcing = true;
        m_rowsKept = RowCount();
        QTimer::singleShot(0, this, &StringGrid::announceChangedCells);
    }
    return true;
}

void StringGrid::announceChangedCells() {
    m_announcing = false;
    const std::map<int, std::vector<QString>> rows = std::exchange(m_spokenBefore, {});
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* cells = table != nullptr ? table->tableInterface() : nullptr;
    if (cells == nullptr || !QAccessible::isActive()) {
        return;
    }
    for (const auto& [row, before] : rows) {
        // A row removed since then is gone for the screen reader as well.
        if (row >= m_rowsKept) {
            continue;
        }
        const int cols = std::min(ColCount(), static_cast<int>(before.size()));
        for (int col = 0; col < cols; ++col) {
            if (SpokenText(col, row) == before[static_cast<std::size_t>(col)]) {
                continue;
            }
            if (QAccessibleInterface* cell = cells->cellAt(row - FixedRows(), col)) {
                QAccessibleEvent event(cell, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Focus

void StringGrid::focusInEvent(QFocusEvent* event) {
    // QAbstractItemView would make the first cell current here; the table
    // keeps "no current cell" until the user chooses one.
    QWidget::focusInEvent(event);
    viewport()->update();
    // Back from the in-place editor (or another window) with a cell current:
    // the cell is spoken again, after the focus event of the table itself,
    // which Qt sends once this returns; unless a move has spoken a cell since.
    if (m_col >= FixedCols() && QAccessible::isActive()) {
        QTimer::singleShot(0, this, [this, announced = m_cellsAnnounced] {
            if (announced == m_cellsAnnounced) {
                announceCurrentCell();
            }
        });
    }
}
