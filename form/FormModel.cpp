// The model's state, the record of what program writes changed, and the
// entry points, each of which runs its rule inside the fault boundary.

#include "form/FormModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "form/BoxText.h"
#include "form/Link.h"

// Owns its own ProgramState; the second constructor only keeps a pointer to a state held
// elsewhere. Both start with two rows, which records a rows change with fewestRows 2.
FormModel::FormModel() : m_own(std::make_unique<ProgramState>()), m_state(m_own.get()) {
    setRowCount(2);
}

FormModel::FormModel(ProgramState& state) : m_state(&state) {
    setRowCount(2);
}

FormModel::~FormModel() = default;

// ---------------------------------------------------------------------------
// State and changes

std::string FormModel::cell(int col, int row) const {
    // Any position outside the table reads as an empty string, so spokenCell and cellName never
    // index out of range.
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount()) {
        return {};
    }
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

std::string FormModel::spokenCell(int col, int row) const {
    // While the in-place editor is open on the current row's value column, its unsaved text is
    // spoken instead of the stored cell.
    const bool edited = m_editing && col == SpalteXi && row == m_currentRow;
    return spokenCellText(col, edited ? m_editorText : cell(col, row), m_sortedShown,
                          cell(SpalteSortiert, 0), cell(SpalteSortiert, row));
}

std::string FormModel::cellName(int col, int row) const {
    // The column's header is the text of its row 0: row 3 gives "<header>, Zeile 3".
    return ::cellName(cell(col, 0), row);
}

std::string spokenCellText(int col, const std::string& text, bool sortedShown,
                           const std::string& sortedHeader, const std::string& sortedText) {
    // The sorted value is appended only for the value column while the sorted column is shown: "4,
    // <sorted header> 2".
    if (col != SpalteXi || !sortedShown) {
        return text;
    }
    return text + ", " + sortedHeader + " " + sortedText;
}

std::string cellName(const std::string& header, int row) {
    return header + ", Zeile " + std::to_string(row);
}

FormChanges FormModel::takeChanges() {
    // Clears the written flag of each recorded cell, so that the next write records a fresh
    // before-text. The bound check skips rows that no longer have flags.
    for (const CellRef& written : m_changes.cells) {
        if (written.row < static_cast<int>(m_cellWritten.size())) {
            m_cellWritten[static_cast<std::size_t>(written.row)]
                         [static_cast<std::size_t>(written.col)] = false;
        }
    }
    m_resultWritten.fill(false);
    // Hands over the collected changes and leaves an empty record for the next round.
    return std::exchange(m_changes, {});
}

void FormModel::setRowCount(int rows) {
    // The table never has fewer than two rows. An unchanged size returns early and records
    // nothing.
    rows = std::max(rows, 2);
    const auto size = static_cast<std::size_t>(rows);
    if (size == m_cells.size()) {
        return;
    }
    m_cells.resize(size);
    if (m_currentRow >= rows) {
        // The current row is gone, and an edit on it with it.
        m_currentRow = 0;
        m_editing = false;
    }
    // New rows get one false flag per table column.
    m_cellWritten.resize(size, std::vector<bool>(TabellenSpalten, false));
    // Cells of removed rows are no longer written; the view removes the rows.
    std::size_t kept = 0;
    // Keeps cells and cellsBefore paired at the same index while dropping the entries of removed
    // rows.
    for (std::size_t i = 0; i < m_changes.cells.size(); ++i) {
        if (m_changes.cells[i].row < rows) {
            m_changes.cells[kept] = m_changes.cells[i];
            m_changes.cellsBefore[kept] = std::move(m_changes.cellsBefore[i]);
            ++kept;
        }
    }
    m_changes.cells.resize(kept);
    m_changes.cellsBefore.resize(kept);
    m_changes.rows = true;
    // A negative fewestRows counts as none recorded yet. Shrinking to 5 rows and then growing to 8
    // before takeChanges leaves 5, the lowest count the view must account for.
    m_changes.fewestRows = m_changes.fewestRows < 0 ? rows : std::min(m_changes.fewestRows, rows);
}

void FormModel::setCell(int col, int row, const std::string& text) {
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount()) {
        return;
    }
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(col);
    // Only the first write to a cell since takeChanges is recorded, together with the text it had
    // then. Writing "2" and then "3" over "1" records "1" as the before-text.
    if (!m_cellWritten[r][c]) {
        m_cellWritten[r][c] = true;
        m_changes.cells.push_back({col, row});
        m_changes.cellsBefore.push_back(m_cells[r][c]);
    }
    m_cells[r][c] = text;
}

void FormModel::setResult(ResultField field, const std::string& text) {
    const auto i = static_cast<std::size_t>(field);
    m_results[i] = text;
    // Each field is listed once per round, but the text is updated on every write.
    if (!m_resultWritten[i]) {
        m_resultWritten[i] = true;
        m_changes.results.push_back(field);
    }
}

void FormModel::setExplanation(ResultField field, std::string text) {
    std::string& shown = m_explanations[static_cast<std::size_t>(field)];
    // An explanation counts as changed only when its text actually differs.
    if (shown != text) {
        shown = std::move(text);
        m_changes.explanations = true;
    }
}

void FormModel::setSortedShown(bool shown) {
    if (m_sortedShown != shown) {
        m_sortedShown = shown;
        m_changes.sortedShown = true;
    }
}

void FormModel::setAnzahlText(const std::string& text) {
    // Unchanged text runs nothing. New text is stored and flagged, then the count's change rule
    // runs as it does after a user edit.
    if (m_countText == text) {
        return;
    }
    m_countText = text;
    m_changes.countText = true;
    Edit_AnzahlChange();
}

// A position outside the range stands at its nearer end, as on a scroll bar.
void FormModel::setScrollBarPosition(int position) {
    const int before = m_scrollPosition;
    // With the range 0..10, a position of 15 stands at 10. The position is flagged on every call,
    // but the change rule runs only when the clamped value moved.
    m_scrollPosition = std::clamp(position, m_scrollMinimum, m_scrollMaximum);
    m_changes.scrollPosition = true;
    if (m_scrollPosition != before) {
        ScrollBar1Change();
    }
}

// A maximum below the minimum is the minimum; the position is clamped into
// the new range, which counts as a move when it changes it.
void FormModel::setScrollBarRange(int minimum, int maximum) {
    m_scrollMinimum = minimum;
    // A range of (5, 3) becomes 5..5.
    m_scrollMaximum = std::max(minimum, maximum);
    setScrollBarPosition(m_scrollPosition);
}

// ---------------------------------------------------------------------------
// Effects and the fault boundary

void FormModel::add(EffectKind kind, std::string text, Control control) {
    Effect effect;
    effect.kind = kind;
    effect.text = std::move(text);
    effect.control = control;
    // Effects are kept in the order the rules add them, until takeEffects hands them over.
    m_reaction.effects.push_back(std::move(effect));
}

Reaction FormModel::takeEffects() {
    return std::exchange(m_reaction, {});
}

template <class Rule> Reaction FormModel::run(Rule&& rule) {
    // Only exceptions derived from std::exception are caught. Effects added before the throw stay,
    // and the fault's box text is added after them with faulted set.
    try {
        rule();
    } catch (const std::exception& fault) {
        add(EffectKind::Error, faultBoxText(fault));
        m_reaction.faulted = true;
    }
    return takeEffects();
}

// ---------------------------------------------------------------------------
// Entry points

Reaction FormModel::create() {
    return run([this] { FormCreate(); });
}

Reaction FormModel::typeCharacter(Control field, char32_t ch) {
    // The key handlers change key in place: ControlCode::Swallowed means swallowed, any other
    // change means replaced, and an unchanged key passes. Controls without a handler always pass.
    char32_t key = ch;
    Reaction reaction = run([&] {
        switch (field) {
        case Control::Edit_Anzahl:
            Edit_AnzahlKeyPress(key);
            break;
        case Control::Edit_bisProz:
            Edit_bisProzKeyPress(key);
            break;
        case Control::StringGrid1:
            StringGrid1KeyPress(key);
            break;
        default:
            break;
        }
    });
    reaction.key = key;
    reaction.outcome = key == ControlCode::Swallowed
                           ? KeyOutcome::Swallowed
                           : (key == ch ? KeyOutcome::Passes : KeyOutcome::Replaced);
    return reaction;
}

// Stores the field's text without running any rule; other controls are ignored.
void FormModel::setFieldText(Control field, const std::string& text) {
    if (field == Control::Edit_Anzahl) {
        m_countText = text;
    } else if (field == Control::Edit_bisProz) {
        m_percentageText = text;
    }
}

Reaction FormModel::editText(Control field, const std::string& text) {
    setFieldText(field, text);
    // Only the count field has a change rule; an edit of another field just returns the pending
    // effects.
    if (field != Control::Edit_Anzahl) {
        return takeEffects();
    }
    return run([this] { Edit_AnzahlChange(); });
}

Reaction FormModel::exitControl(Control control) {
    return run([&] {
        switch (control) {
        case Control::Edit_Anzahl:
            Edit_AnzahlExit();
            break;
        case Control::Edit_bisProz:
            Edit_bisProzExit();
            break;
        case Control::StringGrid1:
            StringGrid1Exit();
            break;
        default:
            break;
        }
    });
}

Reaction FormModel::click(Control button) {
    return run([&] {
        switch (button) {
        case Control::Button_Realfeld:
            Button_RealfeldClick();
            break;
        case Control::Button_IntFeld:
            Button_IntFeldClick();
            break;
        case Control::ButtonBerechne_Stat:
            ButtonBerechne_StatClick();
            break;
        case Control::ButtonClipbrd:
            ButtonClipbrdClick();
            break;
        case Control::Button_Link:
            LinkErzeugen();
            break;
        case Control::Button_Ergebnisse:
            ErgebnisseKopieren();
            break;
        default:
            break;
        }
    });
}

Reaction FormModel::scrollTo(int position) {
    // The scroll bar stands there already: only the rule runs.
    m_scrollPosition = std::clamp(position, m_scrollMinimum, m_scrollMaximum);
    return run([this] { ScrollBar1Change(); });
}

Reaction FormModel::writeCell(int col, int row, const std::string& text) {
    if (col >= 0 && col < colCount() && row >= 0 && row < rowCount()) {
        // Writes directly, not through setCell, so the text the view already shows is not recorded
        // as a change. Positions outside the table are ignored.
        m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    }
    return takeEffects();
}

Reaction FormModel::tableKeyDown(std::uint16_t key, int col, int row) {
    Reaction reaction = run([&] { StringGrid1KeyDown(key, col, row); });
    // The key counts as taken when the rule set it to 0.
    reaction.taken = key == 0;
    return reaction;
}

Reaction FormModel::pasteColumn(const std::string& clipboardText, int currentRow) {
    bool taken = false;
    Reaction reaction = run([&] {
        // A link carries a whole sample: it fills the table from the top.
        if (isLinkText(clipboardText)) {
            takeLink(clipboardText);
            taken = true;
        } else {
            taken = pasteValues(clipboardText, currentRow);
        }
    });
    // A paste that faulted counts as taken, as does one that the rule took.
    reaction.taken = taken || reaction.faulted;
    return reaction;
}

Reaction FormModel::undoPaste() {
    bool taken = false;
    Reaction reaction = run([&] { taken = undo(); });
    reaction.taken = taken || reaction.faulted;
    return reaction;
}

Reaction FormModel::copySelection(int left, int top, int right, int bottom) {
    Reaction reaction = run([&] { copyBlock(left, top, right, bottom); });
    // A copy counts as taken even when it faulted.
    reaction.taken = true;
    return reaction;
}

Reaction FormModel::copyResults() {
    return run([&] { ErgebnisseKopieren(); });
}

Reaction FormModel::openLink(const std::string& fragment) {
    // An empty fragment, or one made only of blanks and '#', returns an empty Reaction without
    // running the rule; any pending effects stay for the next takeEffects.
    if (fragment.find_first_not_of(" \t\r\n#") == std::string::npos) {
        return {};
    }
    return run([&] { takeLink(fragment); });
}

Reaction FormModel::writeCountText(const std::string& text) {
    // Goes through the setter, so the change is recorded and the count's change rule runs inside
    // the fault boundary.
    return run([&] { setAnzahlText(text); });
}

Reaction FormModel::writeScrollPosition(int position) {
    return run([&] { setScrollBarPosition(position); });
}
