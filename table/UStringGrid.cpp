#include "table/UStringGrid.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "table/FieldEdit.h"
#include "table/InputRules.h"

namespace {

// The grid lines between the cells, fixed or not.
const QColor GridLineColour(192, 192, 192);

// Every section of a header gets size; so do sections added later.
void setSectionSizes(QHeaderView* header, int size) {
    header->setDefaultSectionSize(size);
    for (int section = 0; section < header->count(); ++section) {
        header->resizeSection(section, size);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Model, cell painting and the header row

// The texts of the table, row 0 included. Model rows are the data rows
// (table row r is model row r - 1); row 0 is the horizontal header.
class StringGridModel : public QAbstractTableModel {
  public:
    explicit StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_cells.size()) - 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_cols;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) {
            return {};
        }
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text(index.column(), index.row() + 1);
        case Qt::AccessibleTextRole:
            return spokenText(index.column(), index.row() + 1);
        case Qt::BackgroundRole:
            return QBrush(index.column() < m_fixedCols ? m_fixedColor : m_color);
        default:
            return {};
        }
    }

    // The spoken text of a data cell (table coordinates), and the call made
    // before a cell of a data row gets a new text.
    std::function<QString(int col, int row)> spokenText;
    std::function<void(int row)> rowAboutToChange;
    std::function<void(int col, int row, const QString& text)> cellWritten;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) {
            return {};
        }
        switch (role) {
        case Qt::DisplayRole:
            return text(section, 0);
        case Qt::BackgroundRole:
            return QBrush(m_fixedColor);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid() || index.column() < m_fixedCols) {
            return Qt::ItemIsEnabled;
        }
        Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_editing) {
            result |= Qt::ItemIsEditable;
        }
        return result;
    }

    // Qt's accessible cell writes a screen reader's value for the cell here
    // (UI Automation's Value on Windows); it is handed on as a write from
    // outside. The in-place editor stores its text with setText.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole || !writeFromOutside) {
            return false;
        }
        writeFromOutside(index.column(), index.row() + 1, value.toString());
        return true;
    }

    std::function<void(int col, int row, const QString& text)> writeFromOutside;

    QString text(int col, int row) const {
        if (row < 0 || row >= static_cast<int>(m_cells.size()) || col < 0 || col >= m_cols) {
            return {};
        }
        return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }

    void setText(int col, int row, const QString& text) {
        if (row < 0 || row >= static_cast<int>(m_cells.size()) || col < 0 || col >= m_cols) {
            return;
        }
        QString& cell = m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        if (cell == text) {
            return;
        }
        if (row > 0) {
            rowAboutToChange(row);
        }
        cell = text;
        if (cellWritten) {
            cellWritten(col, row, text);
        }
        if (row == 0) {
            emit headerDataChanged(Qt::Horizontal, col, col);
        } else {
            const QModelIndex changed = index(row - 1, col);
            emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
        }
    }

    int rows() const { return static_cast<int>(m_cells.size()); }
    int cols() const { return m_cols; }

    // False when the table has count rows already.
    bool setRows(int count) {
        const int before = rows();
        if (count > before) {
            beginInsertRows({}, before - 1, count - 2);
            m_cells.resize(static_cast<std::size_t>(count),
                           std::vector<QString>(static_cast<std::size_t>(m_cols)));
            endInsertRows();
        } else if (count < before) {
            beginRemoveRows({}, count - 1, before - 2);
            m_cells.resize(static_cast<std::size_t>(count));
            endRemoveRows();
        }
        return count != before;
    }

    // False when the table has count columns already.
    bool setCols(int count) {
        if (count == m_cols) {
            return false;
        }
        beginResetModel();
        m_cols = count;
        for (auto& row : m_cells) {
            row.resize(static_cast<std::size_t>(count));
        }
        endResetModel();
        return true;
    }

    int fixedCols() const { return m_fixedCols; }
    void setLook(int fixedCols, const QColor& color, const QColor& fixedColor, bool editing) {
        m_fixedCols = fixedCols;
        m_color = color;
        m_fixedColor = fixedColor;
        m_editing = editing;
        if (rows() > 1 && m_cols > 0) {
            emit dataChanged(index(0, 0), index(rows() - 2, m_cols - 1));
        }
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    }

  private:
    // Starts with the header row and one data row, five columns, as a fresh grid.
    std::vector<std::vector<QString>> m_cells{2, std::vector<QString>(5)};
    int m_cols = 5;
    int m_fixedCols = 1;
    QColor m_color{Qt::white};
    QColor m_fixedColor{Qt::lightGray};
    bool m_editing = false;
};

// Draws the cells inside their grid lines and runs the in-place editor, whose
// keys go to the table's own handling first.
class StringGridDelegate : public QStyledItemDelegate {
  public:
    explicit StringGridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QPointer<QLineEdit> editor;
    // The cell the editor was opened on.
    QPersistentModelIndex editedIndex;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                          const QModelIndex& index) const override {
        auto* edit = new FieldEdit(parent);
        edit->setFrame(false);
        // Text reaches the cell only by keys typed into the focused editor.
        edit->setAcceptDrops(false);
        // A screen reader names the editor after its cell: "xi, Zeile 3".
        edit->setAccessibleName(m_grid->Cells(index.column(), 0) + QStringLiteral(", Zeile ") +
                                QString::number(index.row() + m_grid->FixedRows()));
        const_cast<StringGridDelegate*>(this)->editor = edit;
        const_cast<StringGridDelegate*>(this)->editedIndex = index;
        return edit;
    }

    void destroyEditor(QWidget* widget, const QModelIndex& index) const override {
        if (widget == editor) {
            const_cast<StringGridDelegate*>(this)->editor = nullptr;
        }
        QStyledItemDelegate::destroyEditor(widget, index);
    }

    void setEditorData(QWidget* widget, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(widget);
        const QString text = index.data(Qt::EditRole).toString();
        if (edit->text() != text) {
            edit->setText(text);
        }
    }

    void setModelData(QWidget* widget, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // The editor's text has met the table's key hooks already.
        static_cast<StringGridModel*>(model)->setText(index.column(), index.row() + 1,
                                                      static_cast<QLineEdit*>(widget)->text());
    }

    void updateEditorGeometry(QWidget* widget, const QStyleOptionViewItem& option,
                              const QModelIndex& /*index*/) const override {
        const int line = m_grid->GridLineWidth();
        widget->setGeometry(option.rect.adjusted(0, 0, -line, -line));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The section includes the grid line on its right and bottom edge.
        const int line = m_grid->GridLineWidth();
        painter->fillRect(option.rect, GridLineColour);
        QStyleOptionViewItem cell(option);
        cell.rect = option.rect.adjusted(0, 0, -line, -line);
        // The focused current cell shows a focus frame instead of the highlight.
        if (cell.state & QStyle::State_HasFocus) {
            cell.state &= ~QStyle::State_Selected;
        }
        QStyledItemDelegate::paint(painter, cell, index);
    }

  protected:
    bool eventFilter(QObject* /*object*/, QEvent* /*event*/) override {
        // The editor's keys and input-method text reach the table through the
        // window's input rules before the editor sees them; everything else,
        // the loss of the focus included, is left to the editor itself (the
        // table ends an edit when the focus leaves it for another control,
        // not when the window is deactivated), not to the delegate's own
        // handling of Tab, Enter, Escape and the focus.
        return false;
    }

  private:
    StringGrid* m_grid;
};

// Row 0, the header row: painted as the cells of the fixed columns are (the
// fixed colour inside grid lines of GridLineWidth on the right and bottom, the
// table's font and text colour), and nothing of it past the last column. With
// row sizing on, its lower border can be dragged in the fixed columns, as the
// borders of the data rows can.
class StringGridHeader : public QHeaderView {
  public:
    explicit StringGridHeader(StringGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        // Beyond the last column the table's own colour, as below the rows.
        painter.fillRect(event->rect(), m_grid->Color());
        for (int visual = 0; visual < count(); ++visual) {
            const int col = logicalIndex(visual);
            if (isSectionHidden(col)) {
                continue;
            }
            const QRect section(sectionViewportPosition(col), 0, sectionSize(col),
                                viewport()->height());
            if (section.intersects(event->rect())) {
                paintCell(painter, section, col);
            }
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QPoint pos = event->position().toPoint();
        if (event->button() == Qt::LeftButton && onRowBorder(pos)) {
            // Keep the distance between the mouse and the border while dragging.
            m_sizingOffset = height() - pos.y();
            m_sizing = true;
            return;
        }
        QHeaderView::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint pos = event->position().toPoint();
        if (m_sizing) {
            const int height = pos.y() + m_sizingOffset - m_grid->GridLineWidth();
            m_grid->setRowHeights(0, std::max(height, 1));
            return;
        }
        if (!(event->buttons() & Qt::LeftButton)) {
            if (onRowBorder(pos)) {
                setCursor(Qt::SplitVCursor);
                m_rowCursor = true;
                return;
            }
            if (m_rowCursor) {
                unsetCursor();
                m_rowCursor = false;
            }
        }
        QHeaderView::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (m_sizing) {
            m_sizing = false;
            return;
        }
        QHeaderView::mouseReleaseEvent(event);
    }

  private:
    // The lower border of row 0 (its grid line and the pixel above) in a
    // fixed column.
    bool onRowBorder(const QPoint& pos) const {
        if (!m_grid->Options().rowSizing) {
            return false;
        }
        const int col = logicalIndexAt(pos.x());
        return col >= 0 && col < m_grid->FixedCols() &&
               height() - pos.y() <= m_grid->GridLineWidth() + 1;
    }

    void paintCell(QPainter& painter, const QRect& section, int col) const {
        painter.fillRect(section, GridLineColour);
        const int line = m_grid->GridLineWidth();
        QStyleOptionViewItem cell;
        cell.initFrom(m_grid);
        cell.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        cell.rect = section.adjusted(0, 0, -line, -line);
        cell.font = m_grid->font();
        cell.fontMetrics = QFontMetrics(cell.font);
        cell.features = QStyleOptionViewItem::HasDisplay;
        cell.text = m_grid->Cells(col, 0);
        cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        cell.textElideMode = m_grid->textElideMode();
        cell.backgroundBrush = m_grid->FixedColor();
        cell.widget = m_grid;
        m_grid->style()->drawControl(QStyle::CE_ItemViewItem, &cell, &painter, m_grid);
    }

    StringGrid* m_grid;
    bool m_sizing = false;
    int m_sizingOffset = 0;
    bool m_rowCursor = false;
};

// ---------------------------------------------------------------------------
// Virtual-key codes

namespace {

std::uint16_t virtualKey(const QKeyEvent* event) {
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

char32_t typedCharacter(const QKeyEvent* event) {
    const QList<uint> characters = event->text().toUcs4();
    return characters.isEmpty() ? 0 : characters.front();
}

} // namespace

// ---------------------------------------------------------------------------
// The table: contents, sizes and look

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), m_model(new StringGridModel(this)),
      m_delegate(new StringGridDelegate(this)), m_header(new StringGridHeader(this)) {
    m_model->spokenText = [this](int col, int row) { return SpokenText(col, row); };
    m_model->rowAboutToChange = [this](int row) { rowAboutToChange(row); };
    m_model->cellWritten = [this](int col, int row, const QString& text) {
        if (onCellWritten) {
            onCellWritten(col, row, text);
        }
    };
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

void StringGrid::navigate(std::uint16_t key, bool shift, bool ctrl) {
    int col = m_col;
    int row = m_row;
    bool extend = shift;
    switch (key) {
    case VirtualKey::Left:
    case VirtualKey::Right:
        col += key == VirtualKey::Right ? 1 : -1;
        break;
    case VirtualKey::Up:
    case VirtualKey::Down:
        row += key == VirtualKey::Down ? 1 : -1;
        break;
    case VirtualKey::Home:
    case VirtualKey::End:
        // The first or last data column; with Ctrl also the first or last row.
        col = key == VirtualKey::Home ? FixedCols() : ColCount() - 1;
        if (ctrl) {
            row = key == VirtualKey::Home ? FixedRows() : RowCount() - 1;
        }
        break;
    case VirtualKey::Prior:
    case VirtualKey::Next:
        row += key == VirtualKey::Next ? visibleRows() : -visibleRows();
        break;
    case VirtualKey::Tab:
        // Reading order: after the last column comes the first data column
        // of the next row, after the last row the first data row.
        extend = false;
        if (shift) {
            if (--col < FixedCols()) {
                col = ColCount() - 1;
                if (--row < FixedRows()) {
                    row = RowCount() - 1;
                }
            }
        } else if (++col >= ColCount()) {
            col = FixedCols();
            if (++row >= RowCount()) {
                row = FixedRows();
            }
        }
        break;
    default:
        return;
    }
    col = std::clamp(col, FixedCols(), ColCount() - 1);
    row = std::clamp(row, FixedRows(), RowCount() - 1);
    moveTo(col, row, extend);
}

// The keys that the table handles itself, on the table and in the in-place
// editor: key is the event's virtual-key code after onKeyDown (code 0 ends
// the key there). True when the key is done. In the editor Left, Right, Home,
// End, F2 and Delete are the editor's own keys, and Tab moves only when the
// table takes Tabs.
bool StringGrid::ownKey(QKeyEvent* event, std::uint16_t& key, bool inEditor) {
    key = virtualKey(event);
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
        if (inEditor) {
            return false;
        }
        [[fallthrough]];
    case VirtualKey::Up:
    case VirtualKey::Down:
    case VirtualKey::Prior:
    case VirtualKey::Next:
        navigate(key, shift, ctrl);
        return true;
    case VirtualKey::Tab:
        if (inEditor && !m_options.tabs) {
            return false;
        }
        navigate(key, event->key() == Qt::Key_Backtab || shift, false);
        return true;
    case VirtualKey::F2:
        if (inEditor) {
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

// A character typed on the table while no editor is open: Enter opens the
// editor, a printable character or Backspace opens it with the whole text
// selected and is then typed into it.
void StringGrid::typeCharacter(QKeyEvent* event) {
    char32_t ch = typedCharacter(event);
    if (ch == 0) {
        return;
    }
    const bool canEdit = m_col >= FixedCols() && m_row >= FixedRows() && m_options.editing;
    const bool opens = ch == ControlCode::Backspace || ch >= ControlCode::FirstPrintable;
    if (canEdit && opens) {
        showEditor(true);
    }
    if (onKeyPress) {
        onKeyPress(ch);
    }
    if (ch == 0 || !canEdit) {
        return;
    }
    if (ch == ControlCode::Enter) {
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
    if (ch == ControlCode::Enter) {
        commitEditor();
        return true;
    }
    if (ch == ControlCode::Escape) {
        // Escape drops the edit: the cell keeps the text it had.
        if (QLineEdit* editor = inplaceEditor()) {
            QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        }
        return true;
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

// ---------------------------------------------------------------------------
// The routines on any table

void GridAuswahlAufheben(StringGrid& grid) {
    grid.setSelectionNone();
}
