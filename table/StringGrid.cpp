// The table: its contents, sizes and look, the current cell, the selection
// and scrolling, the in-place editor, its painting and its leave; and the
// routine on any table. Keys and mouse: StringGridInput.cpp; what a screen
// reader hears: StringGridSpoken.cpp.

#include <QAccessible>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "controls/InputRules.h"
#include "table/StringGridParts.h"
#include "table/UStringGrid.h"

namespace {

// Every section of a header gets size; so do sections added later.
void setSectionSizes(QHeaderView* header, int size) {
    header->setDefaultSectionSize(size);
    for (int section = 0; section < header->count(); ++section) {
        header->resizeSection(section, size);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The table: contents, sizes and look

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), m_model(new StringGridModel(this)),
      m_delegate(new StringGridDelegate(this)), m_header(new StringGridHeader(this)) {
    m_model->spokenText = [this](int col, int row) { return SpokenText(col, row); };
    m_model->rowAboutToChange = [this](int row) { rowAboutToChange(row); };
    m_model->writeFromOutside = [this](int col, int row, const QString& text) {
        typeIntoCell(col, row, text);
    };
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Text reaches the cells only by keys typed into the focused table.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setAutoScroll(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    viewport()->setMouseTracking(true);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(1);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFocusPolicy(Qt::NoFocus);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Interactive);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);

    setDefaultColWidth(64);
    setDefaultRowHeight(24);
    setRowHeights(0, 24);
}

void StringGrid::useInputRules(InputRules& rules) {
    m_input = &rules;
    rules.watchExit(this, [this] { leave(); });
    rules.watchKeys(this, [this](QWidget* receiver, QKeyEvent* event) {
        // The table's own keys arrive at keyPressEvent; only the editor's pass here.
        return receiver == inplaceEditor() && editorKeyPress(event);
    });
    // A commit on the table without an open editor is typed like keys too:
    // the first character opens the editor (QAbstractItemView would search
    // the rows for the text instead).
    rules.typeInputMethodAsKeys(this);
}

StringGrid::~StringGrid() = default;

QString StringGrid::Cells(int col, int row) const {
    return m_model->text(col, row);
}

void StringGrid::setCellStore(StringGridStore store) {
    m_model->setStore(std::move(store));
}

void StringGrid::cellChanged(int col, int row) {
    m_model->changed(col, row);
    QLineEdit* editor = inplaceEditor();
    if (editor != nullptr && row >= FixedRows() &&
        m_delegate->editedIndex == m_model->index(row - 1, col) &&
        editor->text() != Cells(col, row)) {
        editor->setText(Cells(col, row));
    }
}

void StringGrid::setCells(int col, int row, const QString& text) {
    m_model->setText(col, row, text);
    // The editor shows the text also when the cell already held it (the model
    // then reports no change).
    QLineEdit* editor = inplaceEditor();
    if (editor != nullptr && row >= FixedRows() &&
        m_delegate->editedIndex == m_model->index(row - 1, col) && editor->text() != text) {
        editor->setText(text);
    }
}

int StringGrid::ColCount() const {
    return m_model->cols();
}

void StringGrid::setColCount(int count) {
    if (!m_model->setCols(std::max(count, 1))) {
        return;
    }
    for (int c = 0; c < ColCount(); ++c) {
        setColumnWidth(c, horizontalHeader()->defaultSectionSize());
    }
    keepCurrentInside();
}

int StringGrid::RowCount() const {
    return m_model->rows();
}

void StringGrid::setRowCount(int count) {
    if (startAnnouncement()) {
        m_rowsKept = std::min(m_rowsKept, std::max(count, 2));
    }
    if (m_model->setRows(std::max(count, 2))) {
        keepCurrentInside();
    }
}

// A current cell or anchor beyond the last row or column of a table that
// shrank moves back to that row or column.
void StringGrid::keepCurrentInside() {
    m_col = std::min(m_col, ColCount() - 1);
    m_anchorCol = std::min(m_anchorCol, ColCount() - 1);
    m_row = std::min(m_row, RowCount() - 1);
    m_anchorRow = std::min(m_anchorRow, RowCount() - 1);
    syncSelection();
}

int StringGrid::FixedCols() const {
    return m_model->fixedCols();
}

void StringGrid::setFixedCols(int count) {
    m_model->setLook(count, m_color, m_fixedColor, m_options.editing);
}

int StringGrid::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize() - m_gridLineWidth;
}

void StringGrid::setDefaultRowHeight(int height) {
    setSectionSizes(verticalHeader(), height + m_gridLineWidth);
}

int StringGrid::RowHeights(int row) const {
    if (row == 0) {
        // The header holds the row and its grid line, as a data row's section.
        return horizontalHeader()->height() - m_gridLineWidth;
    }
    return verticalHeader()->sectionSize(row - 1) - m_gridLineWidth;
}

void StringGrid::setRowHeights(int row, int height) {
    if (row == 0) {
        horizontalHeader()->setFixedHeight(height + m_gridLineWidth);
    } else if (row < RowCount()) {
        verticalHeader()->resizeSection(row - 1, height + m_gridLineWidth);
    }
}

int StringGrid::DefaultColWidth() const {
    return horizontalHeader()->defaultSectionSize() - m_gridLineWidth;
}

void StringGrid::setDefaultColWidth(int width) {
    setSectionSizes(horizontalHeader(), width + m_gridLineWidth);
}

int StringGrid::ColWidths(int col) const {
    return columnWidth(col) - m_gridLineWidth;
}

void StringGrid::setColWidths(int col, int width) {
    setColumnWidth(col, width + m_gridLineWidth);
}

void StringGrid::setColor(const QColor& color) {
    m_color = color;
    m_header->viewport()->update();
    m_model->setLook(FixedCols(), m_color, m_fixedColor, m_options.editing);
    QPalette look = palette();
    look.setColor(QPalette::Base, color);
    setPalette(look);
}

void StringGrid::setFixedColor(const QColor& color) {
    m_fixedColor = color;
    m_model->setLook(FixedCols(), m_color, m_fixedColor, m_options.editing);
    QPalette look = horizontalHeader()->palette();
    look.setColor(QPalette::Button, color);
    look.setColor(QPalette::Window, color);
    horizontalHeader()->setPalette(look);
}

void StringGrid::setGridLineWidth(int width) {
    // Sections hold the cell and its grid line; keep the cells' own sizes.
    std::vector<int> heights;
    std::vector<int> widths;
    for (int r = 1; r < RowCount(); ++r) {
        heights.push_back(RowHeights(r));
    }
    for (int c = 0; c < ColCount(); ++c) {
        widths.push_back(ColWidths(c));
    }
    const int defaultHeight = DefaultRowHeight();
    const int defaultWidth = DefaultColWidth();
    const int headerHeight = RowHeights(0);
    m_gridLineWidth = std::max(width, 0);
    setRowHeights(0, headerHeight);
    verticalHeader()->setDefaultSectionSize(defaultHeight + m_gridLineWidth);
    horizontalHeader()->setDefaultSectionSize(defaultWidth + m_gridLineWidth);
    for (int r = 1; r < RowCount(); ++r) {
        setRowHeights(r, heights[static_cast<std::size_t>(r - 1)]);
    }
    for (int c = 0; c < ColCount(); ++c) {
        setColWidths(c, widths[static_cast<std::size_t>(c)]);
    }
    viewport()->update();
}

void StringGrid::setOptions(const GridOptions& options) {
    m_options = options;
    horizontalHeader()->setSectionResizeMode(options.colSizing ? QHeaderView::Interactive
                                                               : QHeaderView::Fixed);
    m_model->setLook(FixedCols(), m_color, m_fixedColor, m_options.editing);
}

// ---------------------------------------------------------------------------
// Current cell, selection and scrolling

bool StringGrid::selectCell(int col, int row) {
    return moveTo(col, row, false);
}

bool StringGrid::moveTo(int col, int row, bool extend) {
    if (col < FixedCols() || col >= ColCount() || row < FixedRows() || row >= RowCount()) {
        return false;
    }
    bool canSelect = true;
    if (onSelectCell) {
        onSelectCell(col, row, canSelect);
    }
    if (!canSelect) {
        return false;
    }
    if ((col != m_col || row != m_row) && EditorMode()) {
        commitEditor();
    }
    m_col = col;
    m_row = row;
    if (!extend || !m_options.rangeSelect || m_anchorCol < 0) {
        m_anchorCol = col;
        m_anchorRow = row;
    }
    syncSelection();
    scrollTo(m_model->index(row - 1, col));
    return true;
}

GridRect StringGrid::Selection() const {
    if (m_col < 0 || m_row < 0) {
        return {};
    }
    return {std::min(m_anchorCol, m_col), std::min(m_anchorRow, m_row),
            std::max(m_anchorCol, m_col), std::max(m_anchorRow, m_row)};
}

void StringGrid::setSelectionNone() {
    m_col = m_row = m_anchorCol = m_anchorRow = -1;
    syncSelection();
}

void StringGrid::syncSelection() {
    QItemSelectionModel* selection = selectionModel();
    if (m_col < 0 || m_row < FixedRows()) {
        selection->clear();
        viewport()->update();
        return;
    }
    const GridRect range = Selection();
    selection->setCurrentIndex(m_model->index(m_row - 1, m_col), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(m_model->index(range.top - 1, range.left),
                                     m_model->index(range.bottom - 1, range.right)),
                      QItemSelectionModel::ClearAndSelect);
    viewport()->update();
}

int StringGrid::TopRow() const {
    return verticalScrollBar()->value() + FixedRows();
}

void StringGrid::setTopRow(int row) {
    verticalScrollBar()->setValue(row - FixedRows());
}

int StringGrid::LeftCol() const {
    return horizontalScrollBar()->value() + FixedCols();
}

void StringGrid::setLeftCol(int col) {
    horizontalScrollBar()->setValue(col - FixedCols());
}

// ---------------------------------------------------------------------------
// The in-place editor

bool StringGrid::EditorMode() const {
    return !m_delegate->editor.isNull();
}

QLineEdit* StringGrid::inplaceEditor() const {
    return m_delegate->editor.data();
}

void StringGrid::showEditor(bool selectAll) {
    if (m_col < FixedCols() || m_row < FixedRows() || !m_options.editing || EditorMode()) {
        return;
    }
    edit(m_model->index(m_row - 1, m_col));
    QLineEdit* editor = inplaceEditor();
    if (editor != nullptr && !selectAll) {
        editor->deselect();
        editor->end(false);
    }
}

void StringGrid::commitEditor() {
    QLineEdit* editor = inplaceEditor();
    if (editor == nullptr) {
        return;
    }
    commitData(editor);
    QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint /*hint*/) {
    // No editor hints: where the current cell goes is the table's own rule.
    QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Repaint only; an edit ends where the table says, not on every change
    // of Qt's current index.
    update(previous);
    update(current);
    if (current.isValid()) {
        announceCurrentCell();
    }
}

void StringGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // With the focus and no current cell, no cell shows the focus: the table
    // shows it by a frame in the highlight colour around its cells, as a
    // focused field shows it.
    if (!hasFocus() || (m_col >= FixedCols() && m_row >= FixedRows())) {
        return;
    }
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

void StringGrid::leave() {
    if (onExit) {
        onExit();
    }
    commitEditor();
}

// ---------------------------------------------------------------------------
// The routines on any table

void GridAuswahlAufheben(StringGrid& grid) {
    grid.setSelectionNone();
}
