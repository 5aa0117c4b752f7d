#pragma once
// The data table: a table of texts that the user fills cell by cell, whose
// every key and move the owner may veto first, and the routines that work on
// any such table.
//
// StringGrid shows a table of texts with one fixed header row (row 0, shown as
// the header of a QTableView, so it stays in view while the rows scroll, and
// painted and sized like the cells of the fixed columns) and FixedCols fixed
// columns on the left. Coordinates are (column, row) with row 0
// the header row, as in Cells(col, row). At most one data cell is current; the
// current cell and the selection can also be "none" (all coordinates -1).
//
// Input runs through four hooks, so the owner decides what a key or a move
// does before the table's own handling:
//   onSelectCell  asked before any cell becomes current (mouse, key or program
//                 step); setting canSelect to false refuses the move silently;
//   onKeyDown     every key as a virtual-key code, also while a cell is being
//                 edited; setting it to 0 ends the key's handling;
//   onKeyPress    every typed character, also while editing; it may replace
//                 the character, and 0 swallows it;
//   onExit        the keyboard focus has left the table (or its in-place
//                 editor) for another control of the same window; right after
//                 the hook an edit in progress is ended and its text stored.
// Navigation keys (arrows, Home, End, Page Up/Down, Tab, Shift+Tab), Enter, F2
// and the opening of the in-place editor are the table's own code, not the
// defaults of QTableView, so every move passes the selection veto. The table
// takes its leave, the keys of its in-place editor and text committed by an
// input method (typed as keys, one character at a time, so it passes the same
// hooks) through the window's input rules (InputRules.h, useInputRules).
//
// What a screen reader hears: when the current cell moves while the table has
// the focus, the table sends the accessibility focus event for that cell (the
// cell's spoken text, and its column and row, are read from it); the in-place
// editor is named after its cell ("xi, Zeile 3"); and a cell whose spoken text
// a program write has changed is announced with a name-change event once the
// running handler is done, so a screen reader drops the old text. A cell's
// spoken text is its text, or what the spokenText hook makes of it. A value
// that a screen reader writes into a cell (UI Automation's Value, through Qt's
// accessible cell) is typed into the cell as the user types it: the cell made
// current as a click makes it, the value typed into its editor, then Enter.

#include <QColor>
#include <QString>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Virtual-key codes as the hooks receive them (VirtualKey).
#include "form/Keys.h"

class InputRules;
class QLineEdit;
class StringGridModel;
class StringGridDelegate;
class StringGridHeader;

// Rectangle of cells between the anchor and the current cell; all -1 for none.
struct GridRect {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    bool operator==(const GridRect&) const = default;
};

// Behaviour switches of the table.
struct GridOptions {
    bool rangeSelect = false; // a block of cells can be selected
    bool rowSizing = false;   // row heights can be dragged in the fixed column
    bool colSizing = false;   // column widths can be dragged in the header
    bool editing = false;     // the current cell can be edited in place
    bool tabs = false;        // Tab and Shift+Tab move within the table
};

// Where a table's texts live when they are not the table's own: read
// gives the text of (col, row), row 0 the header row, write takes the text
// the table stores there (an edit's, a write from outside). Both work inside
// the table's counts.
struct StringGridStore {
    std::function<QString(int col, int row)> read;
    std::function<void(int col, int row, const QString& text)> write;
};

// The virtual-key code (form/Keys.h) of a key event: the keys that move,
// edit or type, by their Windows codes; 0 for any other key.
std::uint16_t virtualKeyOf(const QKeyEvent* event);

class StringGrid : public QTableView {
  public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // Text of a cell; row 0 is the header row. Outside the table: "".
    QString Cells(int col, int row) const;
    // Sets a cell's text; when that cell is being edited, the editor shows it too.
    void setCells(int col, int row, const QString& text);

    // The texts live in store from now on, and the table keeps none: it
    // reads them there to paint and writes an edit there. The owner that
    // changes a text in the store tells the table (cellChanged); before the
    // first change of a row in one handler it hands the row's spoken texts as
    // they were (spokenBefore), for the screen reader's announcement of what
    // changed.
    void setCellStore(StringGridStore store);
    // The store's text of (col, row) has changed: the cell shows it, and so
    // does the editor open on it.
    void cellChanged(int col, int row);
    // Whether a screen reader follows the table's changes now: only then
    // does the table want spokenBefore.
    bool announcesChanges();
    // The spoken texts of row's cells before the owner's first change of it
    // in the running handler (left to right).
    void spokenBefore(int row, std::vector<QString> spoken);

    int ColCount() const;
    void setColCount(int count);
    // Rows including the header row; at least 2.
    int RowCount() const;
    void setRowCount(int count);
    int FixedCols() const;
    void setFixedCols(int count);
    int FixedRows() const { return 1; }

    int DefaultRowHeight() const;
    // Sets the height of every data row, also of rows added later.
    void setDefaultRowHeight(int height);
    int RowHeights(int row) const;
    void setRowHeights(int row, int height);
    int DefaultColWidth() const;
    // Sets the width of every column, also of columns added later.
    void setDefaultColWidth(int width);
    int ColWidths(int col) const;
    void setColWidths(int col, int width);

    QColor Color() const { return m_color; }
    void setColor(const QColor& color);
    QColor FixedColor() const { return m_fixedColor; }
    void setFixedColor(const QColor& color);
    int GridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(int width);
    GridOptions Options() const { return m_options; }
    void setOptions(const GridOptions& options);

    // Current cell; -1, -1 when none.
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Asks the veto and makes the cell current; false when refused or outside
    // the data cells. A running edit ends first when the cell changes.
    bool selectCell(int col, int row);
    GridRect Selection() const;
    // No current cell, nothing highlighted. An open editor stays open.
    void setSelectionNone();
    // First data row and first non-fixed column in view.
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);

    // True while the in-place editor is open.
    bool EditorMode() const;
    // Opens the editor on the current cell: whole text selected, or the caret
    // at the end with nothing selected.
    void showEditor(bool selectAll);
    // Ends the edit and stores the editor's text in the cell it was opened on.
    void commitEditor();
    QLineEdit* inplaceEditor() const;

    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void(std::uint16_t& key)> onKeyDown;
    std::function<void(char32_t& key)> onKeyPress;
    std::function<void()> onExit;
    // The text a screen reader speaks for a data cell (row >= 1); without the
    // hook, the cell's text. It may read any cell of the same row: a change of
    // one cell announces every cell of its row whose spoken text changed.
    std::function<QString(int col, int row)> spokenText;
    // The spoken text of a cell: the hook's, or the cell's text.
    QString SpokenText(int col, int row) const;

    // Takes the table's input through rules, the input rules of its window:
    // onExit and the end of an edit when the focus leaves the table, the keys
    // of the in-place editor, and input-method text. Called once, before the
    // table takes input.
    void useInputRules(InputRules& rules);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    // The focus has left the table: onExit, then the edit is stored.
    void leave();
    // A key typed while editing; true when the table took it.
    bool editorKeyPress(QKeyEvent* event);
    // A value for a cell from outside the editor (a screen reader's, through
    // the cell's accessibility interface), typed into the cell.
    void typeIntoCell(int col, int row, const QString& text);
    bool moveTo(int col, int row, bool extend);
    // A move key: the model's step (form/Interaction.h), through moveTo and
    // its veto. False when the key is no move there (the editor's own key).
    bool navigate(std::uint16_t key, bool shift, bool ctrl, bool inEditor);
    bool ownKey(QKeyEvent* event, std::uint16_t& key, bool inEditor);
    void typeCharacter(QKeyEvent* event);
    void syncSelection();
    void keepCurrentInside();
    int visibleRows() const;
    bool dataCellAt(const QPoint& pos, int& col, int& row) const;
    int rowBorderAt(const QPoint& pos) const;
    void announceCurrentCell();
    void rowAboutToChange(int row);
    bool startAnnouncement();
    void announceChangedCells();

    StringGridModel* m_model;
    StringGridDelegate* m_delegate;
    StringGridHeader* m_header;
    QColor m_color{Qt::white};
    QColor m_fixedColor{Qt::lightGray};
    int m_gridLineWidth = 1;
    GridOptions m_options;
    int m_col = -1;
    int m_row = -1;
    int m_anchorCol = -1;
    int m_anchorRow = -1;
    bool m_dragging = false;
    int m_sizingRow = -1;
    int m_sizingOffset = 0;
    bool m_clickOnCurrent = false;
    InputRules* m_input = nullptr;
    // Rows written since the last announcement, with the spoken texts their
    // cells had before the first write (only while accessibility is active),
    // and how many rows of the table stayed in it all that time.
    std::map<int, std::vector<QString>> m_spokenBefore;
    bool m_announcing = false;
    // Counts the focus events sent for cells.
    int m_cellsAnnounced = 0;
    int m_rowsKept = 0;
};

// No current cell and no selection, until the user makes a cell current again.
void GridAuswahlAufheben(StringGrid& grid);
