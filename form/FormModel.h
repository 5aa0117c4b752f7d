#pragma once
// The window's rules in one model, free of any toolkit: the state of the
// form, every decision a handler makes, and what the window does in answer,
// as data. A front end (the Qt window TForm1, a web page) is a view: it turns
// its toolkit's events into calls of this model, shows the state the model
// holds, and carries out the effects each call returns (form/Reaction.h).
//
// The parts:
//   state     the count (Anzahl) with the count field's text and the scroll
//             position, the percentage (Prozent) with its field's text, the
//             table's texts (column "Nr", the values xi and their sorted
//             copy), the thirteen result texts, the box plot as lines and
//             labels (form/PlotDrawing.h), and the two arrays FeldXi and
//             FeldSortiert (ProgramState), and the paste's undo memory;
//   rules     the handlers of the program under its own names (FormCreate,
//             Edit_AnzahlChange, ButtonBerechne_StatClick, ...), in
//             FormRules.cpp (fields, scroll bar, buttons), FormTable.cpp (the
//             table routines, its keys, paste, undo and copy) and
//             FormCommand.cpp (the statistics command and the plot), with
//             the key filters (KeyFilter.h, on the codes of Keys.h), the
//             plot's drawing (PlotDrawing.h) and the texts of the boxes a
//             fault shows (BoxText.h);
//   entries   one call per event of a view (typeCharacter, editText,
//             exitControl, click, scrollTo, writeCell, tableKeyDown,
//             pasteColumn, undoPaste, copySelection and the program writes
//             writeCountText, writeScrollPosition). Each runs its rule and
//             returns a Reaction.
//
// How input flows. A view offers every typed character of a field, from any
// source (a key, an input method's text, an assistive tool's write, a paste
// typed as keys), to typeCharacter first: it answers whether the character
// passes, is replaced or is swallowed, with the effects the key has (Enter
// moves the focus on). When a field's text has changed by the user's edit,
// the view reports the new text (editText), and the change rule runs; when
// the focus leaves a field or the table, the view reports the exit
// (exitControl) before the control that gains the focus acts; an exit whose
// reaction sends the focus back to the field (Reaction::focusesOn) keeps it
// there. A rule that changes a value other rules watch calls them directly,
// as the program's own writes do: a new count text runs Edit_AnzahlChange,
// a new scroll position ScrollBar1Change.
//
// Faults. EMathError and EConvertError raised inside a rule are caught once,
// at the entry point, and become an Error effect with faultBoxText of the
// fault (form/BoxText.h): the effects and state changes before the fault
// stay, nothing after it happens, and the reaction is marked faulted. The
// routines under the program's names throw; a view that calls one directly
// collects its effects with takeEffects.
//
// What a view shows. After each call it reads what program writes changed
// (takeChanges) and shows those texts, or simply reads the whole state again;
// a view that carries out a box, the beep or a move of the focus shows the
// texts written so far first.
//
// Texts are UTF-8 std::strings; a cell is (col, row) with row 0 the header
// row, columns SpalteNr, SpalteXi, SpalteSortiert. Nothing here needs a
// callback from the view.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/Keys.h"
#include "form/PlotDrawing.h"
#include "form/Reaction.h"
#include "statistics/Kennwerte.h"
#include "statistics/UStatistik.h"

// The count of values, Anzahl, lies in [MinAnzahl, MaxAnzahl]: the range of
// ScrollBar1 and of a count typed into Edit_Anzahl or set by a pasted column.
inline constexpr std::int32_t MinAnzahl = 3;
inline constexpr std::int32_t MaxAnzahl = 100;

// The columns of StringGrid1: the row number (the fixed column), the values
// xi, and the sorted values, which are shown but never current.
inline constexpr int SpalteNr = 0;
inline constexpr int SpalteXi = 1;
inline constexpr int SpalteSortiert = 2;
inline constexpr int TabellenSpalten = 3;

// What the table's help says, for a screen reader and as its tooltip: how
// numbers are typed, what Enter and Delete do; the window adds how Ctrl+Tab
// leaves the table (Tab moves within it there).
inline constexpr char TabellenHilfe[] =
    "Zahlen mit Komma. Eingabetaste: Wert übernehmen, nächste Zeile. Entf: Zelle leeren.";
inline constexpr char TabelleVerlassen[] = "Strg+Tab: weiter, Strg+Umschalt+Tab: zurück.";

// Fill kind of FeldFuellen.
enum tFuellArt : int { Nullen = 0, ZufallReal = 1, ZufallGanz = 2 };

// The program state that the statistics work on.
struct ProgramState {
    std::int32_t Anzahl = 0;
    std::int32_t Prozent = 0;
    tFeld FeldXi;
    tFeld FeldSortiert;
};

// A cell of the table.
struct CellRef {
    int col = 0;
    int row = 0;
    bool operator==(const CellRef&) const = default;
};

// What program writes changed since the last FormModel::takeChanges. A text
// counts as written even when it is written with the text it had: a view
// shows it anew (a result field from its first character, an open editor on
// the cell with the cell's text).
struct FormChanges {
    bool countText = false;
    bool percentageText = false;
    // The scroll bar's position or range.
    bool scrollPosition = false;
    // The table's number of rows (rowCount), and the fewest it had meanwhile
    // (-1 when it did not change): rows removed and added again are new rows.
    bool rows = false;
    int fewestRows = -1;
    // Cells written, each once, in the order of their first write, and the
    // text each had before it (for a screen reader, which is told what
    // changed).
    std::vector<CellRef> cells;
    std::vector<std::string> cellsBefore;
    // Result fields written, each once, in the order of their first write.
    std::vector<ResultField> results;
    // The ways of the result fields (explanation) changed.
    bool explanations = false;
    bool plot = false;
    // sortedShown changed.
    bool sortedShown = false;

    bool any() const {
        return countText || percentageText || scrollPosition || rows || !cells.empty() ||
               !results.empty() || explanations || plot || sortedShown;
    }
};

class FormModel {
  public:
    // A model with a state of its own; call create() before anything else.
    FormModel();
    // A model working on state, which must outlive it (the program's global
    // state of the Qt window, app/Borvik.h).
    explicit FormModel(ProgramState& state);
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;
    ~FormModel();

    // FormCreate: the state of a fresh window (count 11, percentage 60, the
    // sample 6 12 7 4 5 10 6 2 4 5 3), whatever was there before.
    Reaction create();

    // ---- State

    const ProgramState& state() const { return *m_state; }
    // Anzahl and Prozent.
    int count() const { return m_state->Anzahl; }
    int percentage() const { return m_state->Prozent; }
    // The texts of the count field and the percentage field.
    const std::string& countText() const { return m_countText; }
    const std::string& percentageText() const { return m_percentageText; }
    // The scroll bar: its range and position.
    int scrollMinimum() const { return m_scrollMinimum; }
    int scrollMaximum() const { return m_scrollMaximum; }
    int scrollPosition() const { return m_scrollPosition; }
    // The table: rows including the header row (Anzahl + 1 once created),
    // columns (TabellenSpalten), and a cell's text ("" outside the table).
    int rowCount() const { return static_cast<int>(m_cells.size()); }
    int colCount() const { return TabellenSpalten; }
    std::string cell(int col, int row) const;
    // The text of a result field.
    const std::string& result(ResultField field) const {
        return m_results[static_cast<std::size_t>(field)];
    }
    // How the command found a result (form/Erklaerung.h): the way to each
    // measure that depends on the order of the values, from the steps that
    // gave its value; empty for the others, before the first command and
    // after a command that faulted.
    const std::string& explanation(ResultField field) const {
        return m_explanations[static_cast<std::size_t>(field)];
    }
    // Column "sortiert" shows the command's sorted copy (not the zeros of
    // start-up, of a new count or of a sample button).
    bool sortedShown() const { return m_sortedShown; }
    // What a screen reader speaks for a data cell (spokenCellText below);
    // while the cell's edit is open, with the text typed so far.
    std::string spokenCell(int col, int row) const;
    // What a screen reader names a data cell by (cellName below).
    std::string cellName(int col, int row) const;
    // The box plot as drawn last; not drawn before the first command.
    const PlotDrawing& plot() const { return m_plot; }
    // The positions the plot was drawn at (form/PlotDrawing.h).
    const BoxplotGeometry& plotGeometry() const { return m_plotGeometry; }

    // Which texts program writes changed since the last call; clears them.
    FormChanges takeChanges();

    // ---- The table's current cell and in-place editor, for a view whose
    // table keeps neither (the page); the Qt table keeps its own. The
    // current cell is always in column "xi".

    // The current row (0: none); whether its editor is open, and its text.
    int currentRow() const { return m_currentRow; }
    bool editing() const { return m_editing; }
    const std::string& editorText() const { return m_editorText; }
    // Makes row's cell current, as a click or a move does: the veto first
    // (taken is false when it refuses, or the row is no data row), then an
    // open edit ends and its text is stored.
    Reaction selectRow(int row);
    // Opens the editor on the current cell with the cell's text.
    void openEditor();
    // The editor's text as the user has edited it (typed through the key
    // filter by the view).
    void setEditorText(const std::string& text);
    // Ends an open edit: its text into the cell (writeCell).
    Reaction commitEdit();
    // Escape: the edit is dropped, the cell keeps its text.
    void cancelEdit();

    // ---- Entry points: one per event of a view; each returns its reaction.

    // A character typed into a field (Edit_Anzahl, Edit_bisProz, StringGrid1
    // and its editor), from any source: whether it passes, is replaced
    // (Reaction::key) or is swallowed. Enter in a whole-number field moves
    // the focus on (FocusNext) and then passes.
    Reaction typeCharacter(Control field, char32_t ch);
    // A field shows text by a write the model did not make (the view's own
    // editing, a program write of the view): no rule runs.
    void setFieldText(Control field, const std::string& text);
    // The user has edited a field's text to text: Edit_Anzahl runs
    // Edit_AnzahlChange; Edit_bisProz keeps the text for its exit check and
    // the command.
    Reaction editText(Control field, const std::string& text);
    // The focus leaves a control for another one of the window: its exit
    // rule (Edit_AnzahlExit, Edit_bisProzExit, StringGrid1Exit). A reaction
    // that focusesOn(control) keeps the focus there.
    Reaction exitControl(Control control);
    // A click on a button (Button_Realfeld, Button_IntFeld,
    // ButtonBerechne_Stat, ButtonClipbrd, and the page's Button_Link and
    // Button_Ergebnisse). Button_Link: the sample of column "xi" as a
    // link's fragment (form/Link.h) in a ClipboardLink effect; a table
    // holding a text the command cannot read gives the command's message.
    Reaction click(Control button);
    // The user moved the scroll bar to position: ScrollBar1Change.
    Reaction scrollTo(int position);
    // A cell's text written from the table (the editor's text committed, a
    // value written by an assistive tool). Runs no rule.
    Reaction writeCell(int col, int row, const std::string& text);
    // The table's veto: column "sortiert" is never current.
    bool canSelectCell(int col, int row) const;
    // A key on the table with (col, row) current (-1, -1 for none), also
    // while a cell is edited: Delete empties the current cell; Enter makes
    // the next row's cell current (a SelectCell effect, which ends an edit
    // and stores its text) and is taken; on the last row it is not taken, and
    // the table's own handling opens the editor or stores its text.
    Reaction tableKeyDown(std::uint16_t key, int col, int row);
    // Ctrl+V on the table: the values of clipboardText into column "xi",
    // from currentRow (0 or below: no current cell). taken is false (and
    // nothing done) for no value, or one value with no current cell.
    Reaction pasteColumn(const std::string& clipboardText, int currentRow);
    // Ctrl+Z right after a paste puts back the table and the count as they
    // were before it; taken is false when the last step was no paste.
    Reaction undoPaste();
    // Ctrl+C: the block of cells as text (tab between columns, line break
    // between rows) onto the clipboard.
    Reaction copySelection(int left, int top, int right, int bottom);
    // "Ergebnisse kopieren": the thirteen results with their captions onto
    // the clipboard, one line each, a tab between caption and value.
    Reaction copyResults();
    // A link opened (the page's address with a fragment): its sample into
    // the table as a pasted column from the top, undone by undoPaste; a
    // fragment that is foreign or damaged says what is wrong in a message
    // and changes nothing. An empty fragment does nothing.
    Reaction openLink(const std::string& fragment);
    // Program writes: the count field's text (runs Edit_AnzahlChange when it
    // changes) and the scroll position (runs ScrollBar1Change when it moves).
    Reaction writeCountText(const std::string& text);
    Reaction writeScrollPosition(int position);

  private:
    // Tests and benchmarks that run one rule alone reach the rules through
    // FormModelAccess (tests/support/FormModelAccess.h); the views only
    // through the entry points above.
    friend class FormModelAccess;

    // ---- The rules under the program's names. They throw EMathError and
    // EConvertError; their effects wait for takeEffects.

    void FormCreate();
    void ButtonBerechne_StatClick();
    void Button_RealfeldClick();
    void Button_IntFeldClick();
    void ButtonClipbrdClick();
    void ErgebnisseKopieren();
    void LinkErzeugen();
    void Edit_AnzahlChange();
    void Edit_AnzahlExit();
    void Edit_AnzahlKeyPress(char32_t& key);
    void ScrollBar1Change();
    void Edit_bisProzExit();
    void Edit_bisProzKeyPress(char32_t& key);
    void StringGrid1KeyPress(char32_t& key);
    void StringGrid1KeyDown(std::uint16_t& key, int col, int row);
    void StringGrid1Exit();
    void TabelleVorbereiten();
    void FelderAnzeigen();
    // The table fitted to a new count, every text kept (the count field's
    // and the scroll bar's rebuild).
    void TabelleAnpassen();
    // AlleNull: every value of column "xi" is exactly 0; Gueltig: every cell
    // of column "xi" holds a valid number. FeldXi changes only when Gueltig
    // and not AlleNull.
    void TabelleLesen(bool& AlleNull, bool& Gueltig);
    void BoxplotZeichnen();
    // The first Anzahl places of Feld: zeros, or random numbers from 0 to
    // 100 (real or whole) from a new seed.
    void FeldFuellen(tFeld& Feld, tFuellArt Art);
    // Program writes that run the change rules when the value changes.
    void setAnzahlText(const std::string& text);
    void setScrollBarPosition(int position);
    void setScrollBarRange(int minimum, int maximum);
    void setCell(int col, int row, const std::string& text);
    void setResult(ResultField field, const std::string& text);
    void setExplanation(ResultField field, std::string text);

    // The effects of the rules run since the last call; clears them.
    Reaction takeEffects();

    ProgramState& programState() { return *m_state; }

    // What a paste changes, compared and put back by undoPaste.
    struct TableState {
        std::int32_t anzahl = 0;
        tFeld feldXi;
        tFeld feldSortiert;
        std::vector<std::string> column;
        std::vector<std::string> removed;
        bool operator==(const TableState&) const = default;
    };
    TableState tableState() const;
    bool pasteValues(const std::string& text, int currentRow);
    // A link's sample as a pasted column from the top, or its message.
    void takeLink(std::string_view link);
    // An open edit's text into its cell, the editor closed.
    void storeEdit();
    // Writes data row r: its number, the text xi, its sorted value.
    void showRow(int r, const std::string& xi);
    bool undo();
    void copyBlock(int left, int top, int right, int bottom);
    void setRowCount(int rows);
    void setSortedShown(bool shown);
    void add(EffectKind kind, std::string text = {}, Control control = Control::None);
    // Runs a rule at an entry point: a fault becomes the Error effect.
    template <class Rule> Reaction run(Rule&& rule);

    std::unique_ptr<ProgramState> m_own;
    ProgramState* m_state;
    std::string m_countText;
    std::string m_percentageText;
    int m_scrollMinimum = 0;
    int m_scrollMaximum = 100;
    int m_scrollPosition = 0;
    std::vector<std::array<std::string, TabellenSpalten>> m_cells;
    // Column "xi" of the rows a smaller count removed, the lowest row first:
    // they come back when the count grows, until the table shows the arrays
    // again (FelderAnzeigen) or a pasted column replaces the sample.
    std::vector<std::string> m_removedTexts;
    std::array<std::string, ResultFieldCount> m_results;
    std::array<std::string, ResultFieldCount> m_explanations;
    // The percentage the percentile field's value is of.
    std::int32_t m_resultPercentage = 0;
    bool m_sortedShown = false;
    PlotDrawing m_plot;
    BoxplotGeometry m_plotGeometry;
    // The table before and right after the last paste, for its undo.
    std::unique_ptr<TableState> m_beforePaste;
    std::unique_ptr<TableState> m_afterPaste;
    int m_currentRow = 0;
    bool m_editing = false;
    std::string m_editorText;
    Reaction m_reaction;
    FormChanges m_changes;
    std::vector<std::vector<bool>> m_cellWritten;
    std::array<bool, ResultFieldCount> m_resultWritten{};
};

// What a screen reader speaks for a data cell whose text is text: a cell of
// column "xi" with its row's sorted value once the command has filled that
// column ("6,000, sortiert 2,000": sortedHeader is the header of column
// "sortiert"), any other cell its text. Column "sortiert" is never current,
// so a screen reader would never reach it otherwise.
std::string spokenCellText(int col, const std::string& text, bool sortedShown,
                           const std::string& sortedHeader, const std::string& sortedText);

// The name of a data cell for a screen reader, in both views: its column's
// header and its row, "xi, Zeile 3" (the window's in-place editor, the
// page's cell).
std::string cellName(const std::string& header, int row);
