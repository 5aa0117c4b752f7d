// The table routines and the table's rules: the rebuild from the arrays
// (TabelleVorbereiten, FelderAnzeigen), the reading of column "xi"
// (TabelleLesen), the veto of column "sortiert", the key filter and the
// Delete and Enter keys, and the clipboard: a pasted column, its undo, and
// a copied block.

#include <algorithm>
#include <string_view>

#include "form/Erklaerung.h"
#include "form/FormModel.h"
#include "form/KeyFilter.h"
#include "form/Link.h"
#include "input/UZahlText.h"
#include "input/UZahlenEditfeldCheck.h"

// The fixed column and row of the table.
namespace {
constexpr int FixedCols = 1;
constexpr int FixedRows = 1;
} // namespace

void FormModel::TabelleVorbereiten() {
    const std::int32_t anzahl = m_state->Anzahl;
    setRowCount(anzahl + 1);
    setCell(SpalteNr, 0, "Nr");
    setCell(SpalteXi, 0, "xi");
    setCell(SpalteSortiert, 0, "sortiert");
    for (int r = 1; r <= anzahl; ++r) {
        setCell(SpalteNr, r, {});
        setCell(SpalteXi, r, {});
        setCell(SpalteSortiert, r, {});
    }
}

void FormModel::FelderAnzeigen() {
    TabelleVorbereiten();
    // The table now shows the arrays: texts of rows a smaller count removed
    // are no longer the user's working copy.
    m_removedTexts.clear();
    ProgramState& s = *m_state;
    // resize keeps the first values and fills added places with 0.
    s.FeldXi.resize(static_cast<std::size_t>(s.Anzahl), 0.0);
    s.FeldSortiert.resize(static_cast<std::size_t>(s.Anzahl), 0.0);
    for (int r = 1; r <= s.Anzahl; ++r) {
        showRow(r, FormatFest(s.FeldXi[static_cast<std::size_t>(r - 1)]));
    }
}

// Data row r: its number, xi, and the sorted value of its place.
void FormModel::showRow(int r, const std::string& xi) {
    setCell(SpalteNr, r, wholeNumberText(r));
    setCell(SpalteXi, r, xi);
    setCell(SpalteSortiert, r, FormatFest(m_state->FeldSortiert[static_cast<std::size_t>(r - 1)]));
}

// A new count fits the table to it without losing a text: rows that stay
// keep their texts (typed, pasted or shown); rows that a smaller count
// removes are kept aside, the lowest first, and come back with their texts
// when the count grows again; rows beyond those show the arrays' values
// (FormatFest of the zeros that resizing adds). The arrays get the new
// length, as FelderAnzeigen gives them.
void FormModel::TabelleAnpassen() {
    ProgramState& s = *m_state;
    const int anzahl = s.Anzahl;
    s.FeldXi.resize(static_cast<std::size_t>(anzahl), 0.0);
    s.FeldSortiert.resize(static_cast<std::size_t>(anzahl), 0.0);
    const int before = rowCount() - 1;
    if (anzahl < before) {
        std::vector<std::string> removed;
        for (int r = anzahl + 1; r <= before; ++r) {
            removed.push_back(cell(SpalteXi, r));
        }
        m_removedTexts.insert(m_removedTexts.begin(), removed.begin(), removed.end());
    }
    setRowCount(anzahl + 1);
    std::size_t back = 0;
    for (int r = before + 1; r <= anzahl; ++r, ++back) {
        showRow(r, back < m_removedTexts.size()
                       ? m_removedTexts[back]
                       : FormatFest(s.FeldXi[static_cast<std::size_t>(r - 1)]));
    }
    m_removedTexts.erase(m_removedTexts.begin(),
                         m_removedTexts.begin() +
                             static_cast<std::ptrdiff_t>(std::min(back, m_removedTexts.size())));
}

void FormModel::TabelleLesen(bool& AlleNull, bool& Gueltig) {
    Gueltig = true;
    AlleNull = true;
    const std::int32_t anzahl = m_state->Anzahl;
    for (int r = 1; r <= anzahl; ++r) {
        const std::string text = cell(SpalteXi, r);
        Extended value = 0;
        std::int32_t position = 0;
        if (!IstRealZahl(text, value, position)) {
            Gueltig = false;
            return;
        }
        // Plain comparison without tolerance: 0,0000001 counts as a value.
        if (TextZuReal(text) != 0.0) {
            AlleNull = false;
        }
    }
    if (AlleNull) {
        return;
    }
    for (int r = 1; r <= anzahl; ++r) {
        m_state->FeldXi[static_cast<std::size_t>(r - 1)] = TextZuReal(cell(SpalteXi, r));
    }
}

// Column "sortiert" is the command's output and never current. Every move asks
// here first, so Right, End and Tab from column "xi" and a click on "sortiert"
// leave the current cell where it is.
bool FormModel::canSelectCell(int col, int /*row*/) const {
    return col != SpalteSortiert;
}

void FormModel::StringGrid1KeyPress(char32_t& key) {
    TabellenTastenFilter(key);
}

// Delete empties the current cell (also in the open editor). Enter goes on
// down the column, as in a spreadsheet: the next row's cell becomes current
// (asking the veto), which ends an edit and stores its text; the model takes
// the key (it becomes 0). On the last row Enter is left to the table's own
// handling: it opens the editor, or ends the edit and stores its text. No
// current cell: nothing.
void FormModel::StringGrid1KeyDown(std::uint16_t& key, int col, int row) {
    if (col < 0 || row < 0) {
        return;
    }
    if (key == VirtualKey::Delete) {
        setCell(col, row, {});
        if (m_editing && m_currentRow == row) {
            m_editorText.clear(); // the open editor shows the empty text
        }
    } else if (key == VirtualKey::Return) {
        const int next = row + 1;
        const bool inside =
            col >= FixedCols && col < colCount() && next >= FixedRows + 1 && next < rowCount();
        if (inside && canSelectCell(col, next)) {
            if (m_currentRow == row) {
                // The move ends an open edit and stores its text.
                storeEdit();
                m_currentRow = next;
            }
            Effect effect;
            effect.kind = EffectKind::SelectCell;
            effect.col = col;
            effect.row = next;
            m_reaction.effects.push_back(effect);
            key = 0;
        }
    }
}

void FormModel::StringGrid1Exit() {
    add(EffectKind::ClearSelection);
    m_currentRow = 0;
}

// ---------------------------------------------------------------------------
// The current cell and the in-place editor of a view that keeps neither

Reaction FormModel::selectRow(int row) {
    if (row < FixedRows || row >= rowCount() || !canSelectCell(SpalteXi, row)) {
        return {};
    }
    if (row != m_currentRow) {
        storeEdit();
        m_currentRow = row;
    }
    Reaction reaction = takeEffects();
    reaction.taken = true;
    return reaction;
}

void FormModel::openEditor() {
    if (m_currentRow >= FixedRows && m_currentRow < rowCount()) {
        m_editing = true;
        m_editorText = cell(SpalteXi, m_currentRow);
    }
}

void FormModel::setEditorText(const std::string& text) {
    if (m_editing) {
        m_editorText = text;
    }
}

void FormModel::storeEdit() {
    if (m_editing && m_currentRow < rowCount()) {
        m_editing = false;
        m_cells[static_cast<std::size_t>(m_currentRow)][SpalteXi] = m_editorText;
    }
}

Reaction FormModel::commitEdit() {
    storeEdit();
    return takeEffects();
}

void FormModel::cancelEdit() {
    m_editing = false;
}

// ---------------------------------------------------------------------------
// The clipboard

namespace {

// White space as a text field trims it from a value's ends: the ASCII
// controls from tab to carriage return, the blank, next line and the
// Unicode spaces and separators.
bool isWhite(char32_t c) {
    return (c >= 9 && c <= 13) || c == U' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t bytes = 0;
    bool inside = false;
    for (std::size_t i = 0; i < text.size(); i += bytes) {
        const Utf8Char c = charAt(text, i);
        bytes = c.bytes;
        if (!isWhite(c.code)) {
            if (!inside) {
                begin = i;
                inside = true;
            }
            end = i + bytes;
        }
    }
    return inside ? text.substr(begin, end - begin) : std::string_view();
}

// The values of a pasted text, read one at a time from the text itself, so
// that a column of a million lines costs no more than the values kept. Line
// breaks (LF, CR LF or CR) and semicolons separate values; of a line with
// tabs, as a spreadsheet block gives it, only the text before the first tab
// counts. Each value is cleaned as pastedNumberText says (a point becomes a
// comma, as typing a point into the table makes it); values left empty (empty
// lines, blanks, invisible characters) are skipped. Nothing else is checked
// here: the statistics command checks every cell when it reads the table.
class PastedValues {
  public:
    explicit PastedValues(std::string_view text) : m_rest(text) {}

    bool next(std::string& value) {
        for (;;) {
            if (!m_inLine) {
                if (m_rest.empty()) {
                    return false;
                }
                nextLine();
                continue;
            }
            const std::size_t semicolon = m_pieces.find(';');
            const std::string_view piece = m_pieces.substr(0, semicolon);
            if (semicolon == std::string_view::npos) {
                m_inLine = false;
            } else {
                m_pieces = m_pieces.substr(semicolon + 1);
            }
            const std::string_view value0 = trimmed(piece);
            if (value0.empty()) {
                continue;
            }
            value = pastedNumberText(value0);
            if (!value.empty()) {
                return true;
            }
        }
    }

  private:
    void nextLine() {
        const std::size_t end = std::min(m_rest.find_first_of("\r\n"), m_rest.size());
        const std::string_view line = m_rest.substr(0, end);
        std::size_t next = end;
        if (next < m_rest.size() && m_rest[next] == '\r' && next + 1 < m_rest.size() &&
            m_rest[next + 1] == '\n') {
            ++next;
        }
        m_rest = next < m_rest.size() ? m_rest.substr(next + 1) : std::string_view();
        m_pieces = line.substr(0, line.find('\t'));
        m_inLine = !m_pieces.empty();
    }

    std::string_view m_rest;
    std::string_view m_pieces;
    bool m_inLine = false;
};

bool isNumber(const std::string& text) {
    Extended value = 0;
    std::int32_t position = 0;
    return IstRealZahl(text, value, position);
}

} // namespace

// A column of three or more from the top (row 1 current, or no current cell)
// becomes the sample, its length the count; from a lower row it overwrites
// downward and grows the count as needed; a single value goes into the
// current cell, as in a spreadsheet.
bool FormModel::pasteValues(const std::string& text, int currentRow) {
    const bool current = currentRow >= FixedRows;
    const int first = current ? currentRow : 1;
    // Only the values that find a row are kept; the others are counted.
    const auto room = static_cast<std::size_t>(std::max(MaxAnzahl - first + 1, 0));
    PastedValues reader(text);
    std::vector<std::string> values;
    std::size_t total = 0;
    std::string value;
    for (bool firstValue = true; reader.next(value); firstValue = false) {
        // A first line that is no number is a column's header ("Wert").
        if (firstValue && !isNumber(value)) {
            continue;
        }
        if (values.size() < room) {
            values.push_back(value);
        }
        ++total;
    }
    if (total == 0 || (total == 1 && !current)) {
        return false;
    }
    m_beforePaste = std::make_unique<TableState>(tableState());
    m_afterPaste.reset();
    const auto taken = static_cast<int>(values.size());
    if (total == 1) {
        setCell(SpalteXi, first, values.front());
    } else if (first == 1 && total >= static_cast<std::size_t>(MinAnzahl)) {
        // From the top the column is the sample: its length becomes the
        // count as if the user had typed it, so no old value stays below.
        setAnzahlText(wholeNumberText(taken));
        for (int r = 1; r <= taken; ++r) {
            setCell(SpalteXi, r, values[static_cast<std::size_t>(r - 1)]);
        }
    } else {
        const int last = first + taken - 1;
        if (last > m_state->Anzahl) {
            // The count grows as if the user had typed it; the rows above
            // the pasted ones keep their texts.
            setAnzahlText(wholeNumberText(last));
        }
        for (int r = first; r <= last; ++r) {
            setCell(SpalteXi, r, values[static_cast<std::size_t>(r - first)]);
        }
    }
    if (total > 1) {
        // A pasted column is the new sample: rows an earlier smaller count
        // removed do not come back below it.
        m_removedTexts.clear();
    }
    m_afterPaste = std::make_unique<TableState>(tableState());
    if (total > static_cast<std::size_t>(taken)) {
        add(EffectKind::Message, "Es wurden nur " + std::to_string(taken) + " von " +
                                     std::to_string(total) + " Werten übernommen !");
    }
    return true;
}

void FormModel::ErgebnisseKopieren() {
    add(EffectKind::ClipboardText, ergebnisText(m_results, m_resultPercentage));
    add(EffectKind::Announce, "Ergebnisse kopiert");
}

// The texts as typed, so that the link carries exactly what the table shows.
void FormModel::LinkErzeugen() {
    std::vector<std::string> values;
    for (int r = 1; r <= m_state->Anzahl; ++r) {
        values.push_back(cell(SpalteXi, r));
        if (!isCommandNumber(values.back())) {
            add(EffectKind::Beep);
            add(EffectKind::Message, "Fehlerhafte Daten in der Tabelle !");
            return;
        }
    }
    add(EffectKind::ClipboardLink, linkFragment(values));
    add(EffectKind::Announce, "Link zu diesen Daten kopiert");
}

void FormModel::takeLink(std::string_view link) {
    const LinkInhalt inhalt = readLink(link);
    if (!inhalt.fehler.empty()) {
        add(EffectKind::Message, inhalt.fehler);
        return;
    }
    std::string column;
    for (const std::string& value : inhalt.values) {
        column += value;
        column += '\n';
    }
    pasteValues(column, 0);
}

FormModel::TableState FormModel::tableState() const {
    TableState state{m_state->Anzahl, m_state->FeldXi, m_state->FeldSortiert, {}, m_removedTexts};
    for (int r = 1; r <= m_state->Anzahl; ++r) {
        state.column.push_back(cell(SpalteXi, r));
    }
    return state;
}

bool FormModel::undo() {
    // Only right after the paste: once anything has changed the column, the
    // count or the arrays, the paste is no longer the last step.
    const bool rightAfter = m_afterPaste && m_beforePaste && *m_afterPaste == tableState();
    m_afterPaste.reset();
    if (!rightAfter) {
        m_beforePaste.reset();
        return false;
    }
    const TableState before = std::move(*m_beforePaste);
    m_beforePaste.reset();
    setAnzahlText(wholeNumberText(before.anzahl));
    m_state->FeldXi = before.feldXi;
    m_state->FeldSortiert = before.feldSortiert;
    FelderAnzeigen();
    for (int r = 1; r <= before.anzahl; ++r) {
        setCell(SpalteXi, r, before.column[static_cast<std::size_t>(r - 1)]);
    }
    m_removedTexts = before.removed;
    return true;
}

// Tab between columns and a line break between rows, as spreadsheets paste it.
void FormModel::copyBlock(int left, int top, int right, int bottom) {
    std::string text;
    for (int r = top; r <= bottom; ++r) {
        if (r > top) {
            text += '\n';
        }
        for (int c = left; c <= right; ++c) {
            if (c > left) {
                text += '\t';
            }
            text += cell(c, r);
        }
    }
    add(EffectKind::ClipboardText, text);
}
