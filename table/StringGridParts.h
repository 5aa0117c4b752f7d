#pragma once
// The parts of StringGrid that Qt's item views ask for, shared by the
// table's files: the model of the texts, the delegate that paints the cells
// and runs the in-place editor, and the header row. Only the table's own
// files include this.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>
#include <vector>

#include "controls/FieldEdit.h"
#include "form/FormModel.h"
#include "table/UStringGrid.h"

// The grid lines between the cells, fixed or not.
inline const QColor GridLineColour(192, 192, 192);

// The texts of the table, row 0 included. Model rows are the data rows
// (table row r is model row r - 1); row 0 is the horizontal header. The
// texts are the table's own, or, with a store (StringGrid::setCellStore),
// read from the store at every paint and written into it: then the table
// keeps no copy.
class StringGridModel : public QAbstractTableModel {
  public:
    explicit StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows - 1;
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
        if (row < 0 || row >= m_rows || col < 0 || col >= m_cols) {
            return {};
        }
        if (m_store.read) {
            return m_store.read(col, row);
        }
        return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }

    void setText(int col, int row, const QString& text) {
        if (row < 0 || row >= m_rows || col < 0 || col >= m_cols || this->text(col, row) == text) {
            return;
        }
        if (row > 0) {
            rowAboutToChange(row);
        }
        if (m_store.write) {
            m_store.write(col, row, text);
        } else {
            m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
        }
        changed(col, row);
    }

    // The cell shows its text anew (the store's text changed).
    void changed(int col, int row) {
        if (row == 0) {
            emit headerDataChanged(Qt::Horizontal, col, col);
        } else if (row < m_rows && col < m_cols) {
            const QModelIndex cell = index(row - 1, col);
            emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
        }
    }

    // The counts stay, and so do the view's row heights and column widths:
    // every cell only shows its new text.
    void setStore(StringGridStore store) {
        m_store = std::move(store);
        m_cells.clear();
        if (!m_store.read) {
            m_cells.resize(static_cast<std::size_t>(m_rows),
                           std::vector<QString>(static_cast<std::size_t>(m_cols)));
        }
        if (m_rows > 1 && m_cols > 0) {
            emit dataChanged(index(0, 0), index(m_rows - 2, m_cols - 1));
        }
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    }

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }

    // False when the table has count rows already.
    bool setRows(int count) {
        const int before = rows();
        if (count > before) {
            beginInsertRows({}, before - 1, count - 2);
            m_rows = count;
            if (!m_store.read) {
                m_cells.resize(static_cast<std::size_t>(count),
                               std::vector<QString>(static_cast<std::size_t>(m_cols)));
            }
            endInsertRows();
        } else if (count < before) {
            beginRemoveRows({}, count - 1, before - 2);
            m_rows = count;
            if (!m_store.read) {
                m_cells.resize(static_cast<std::size_t>(count));
            }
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
    StringGridStore m_store;
    int m_rows = 2;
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
        // A screen reader names the editor after its cell, as the page names
        // its cells: "xi, Zeile 3".
        edit->setAccessibleName(QString::fromStdString(cellName(
            m_grid->Cells(index.column(), 0).toStdString(), index.row() + m_grid->FixedRows())));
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
