// The table's clipboard and focus keys, taken before the table's own handling
// of a key (the window's input rules ask tableKey first, InputRules::takeKeys):
//   Ctrl+V, Shift+Insert  values from the clipboard into column "xi": a column
//                         of three or more from the top (row 1 current, or no
//                         current cell) becomes the sample, its length the
//                         count; from a lower row it overwrites downward and
//                         grows the count as needed; a single value goes into
//                         the current cell, as in a spreadsheet;
//   Ctrl+Z                right after a paste, takes it back (one step);
//   Ctrl+C                the selected block, or the current cell, as text;
//   Ctrl+Tab, Ctrl+Shift+Tab  the focus to the next or previous control, since
//                         Tab itself moves within the table.
// Paste, undo and copy act only while no cell is being edited: the in-place
// editor has clipboard keys of its own. A paste with no value, or a single
// value with no current cell, keeps the table's own handling of the key.

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

#include "app/Borvik.h"
#include "input/UZahlText.h"
#include "input/UZahlenEditfeldCheck.h"
#include "table/UStringGrid.h"

namespace {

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
    explicit PastedValues(QStringView text) : m_rest(text) {}

    bool next(QString& value) {
        for (;;) {
            if (m_pieces.isEmpty()) {
                if (m_rest.isEmpty()) {
                    return false;
                }
                nextLine();
                continue;
            }
            const qsizetype semicolon = m_pieces.indexOf(u';');
            const QStringView piece = m_pieces.left(semicolon < 0 ? m_pieces.size() : semicolon);
            m_pieces = semicolon < 0 ? QStringView() : m_pieces.mid(semicolon + 1);
            const QStringView trimmed = piece.trimmed();
            if (trimmed.isEmpty()) {
                continue;
            }
            const QByteArray utf8 = trimmed.toUtf8();
            value = QString::fromStdString(
                pastedNumberText(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
            if (!value.isEmpty()) {
                return true;
            }
        }
    }

  private:
    void nextLine() {
        qsizetype end = 0;
        while (end < m_rest.size() && m_rest[end] != u'\n' && m_rest[end] != u'\r') {
            ++end;
        }
        const QStringView line = m_rest.left(end);
        if (end < m_rest.size() && m_rest[end] == u'\r' && end + 1 < m_rest.size() &&
            m_rest[end + 1] == u'\n') {
            ++end;
        }
        m_rest = end < m_rest.size() ? m_rest.mid(end + 1) : QStringView();
        const qsizetype tab = line.indexOf(u'\t');
        m_pieces = tab < 0 ? line : line.left(tab);
    }

    QStringView m_rest;
    QStringView m_pieces;
};

bool isNumber(const QString& text) {
    Extended value = 0;
    std::int32_t position = 0;
    return IstRealZahl(text.toStdString(), value, position);
}

} // namespace

bool TForm1::tableKey(QWidget* receiver, QKeyEvent* event) {
    QLineEdit* editor = StringGrid1->inplaceEditor();
    const bool onTable = receiver == StringGrid1;
    if (!onTable && (editor == nullptr || receiver != editor)) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        focusBesideTable(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    }
    if (!onTable || StringGrid1->EditorMode()) {
        return false;
    }
    if (event->matches(QKeySequence::Paste)) {
        return pasteColumn();
    }
    if (event->matches(QKeySequence::Undo)) {
        return undoPaste();
    }
    if (event->matches(QKeySequence::Copy) && StringGrid1->Col() >= 0) {
        guarded([this] { copySelection(); });
        return true;
    }
    return false;
}

bool TForm1::pasteColumn() {
    const bool current = StringGrid1->Row() >= StringGrid1->FixedRows();
    const int first = current ? StringGrid1->Row() : 1;
    // Only the values that find a row are kept; the others are counted.
    const int room = MaxAnzahl - first + 1;
    const QString text = m_platform.clipboardText();
    PastedValues reader(text);
    QStringList values;
    qsizetype total = 0;
    QString value;
    for (bool firstValue = true; reader.next(value); firstValue = false) {
        // A first line that is no number is a column's header ("Wert").
        if (firstValue && !isNumber(value)) {
            continue;
        }
        if (values.size() < room) {
            values << value;
        }
        ++total;
    }
    if (total == 0 || (total == 1 && !current)) {
        return false;
    }
    guarded([&] {
        rememberBeforePaste();
        const auto taken = static_cast<int>(values.size());
        if (total == 1) {
            StringGrid1->setCells(SpalteXi, first, values.front());
        } else if (first == 1 && total >= MinAnzahl) {
            // From the top the column is the sample: its length becomes the
            // count as if the user had typed it, so no old value stays below.
            setAnzahlText(QString::fromStdString(wholeNumberText(taken)));
            for (int r = 1; r <= taken; ++r) {
                StringGrid1->setCells(SpalteXi, r, values[r - 1]);
            }
        } else {
            const int last = first + taken - 1;
            if (last > Anzahl) {
                // The count grows as if the user had typed it, which rebuilds
                // the table from FeldXi; the texts typed above the pasted rows
                // and not yet read by a command are put back, so the paste
                // loses none.
                QStringList typed;
                for (int r = 1; r < first; ++r) {
                    typed << StringGrid1->Cells(SpalteXi, r);
                }
                setAnzahlText(QString::fromStdString(wholeNumberText(last)));
                for (int r = 1; r < first; ++r) {
                    StringGrid1->setCells(SpalteXi, r, typed[r - 1]);
                }
            }
            for (int r = first; r <= last; ++r) {
                StringGrid1->setCells(SpalteXi, r, values[r - first]);
            }
        }
        rememberAfterPaste();
        if (total > taken) {
            m_platform.showMessage(QStringLiteral("Es wurden nur %1 von %2 Werten übernommen !")
                                       .arg(taken)
                                       .arg(total));
        }
    });
    return true;
}

TForm1::TableState TForm1::tableState() const {
    TableState state{Anzahl, FeldXi, FeldSortiert, {}};
    for (int r = 1; r <= Anzahl; ++r) {
        state.column << StringGrid1->Cells(SpalteXi, r);
    }
    return state;
}

void TForm1::rememberBeforePaste() {
    m_beforePaste = tableState();
    m_afterPaste.reset();
}

void TForm1::rememberAfterPaste() {
    m_afterPaste = tableState();
}

bool TForm1::undoPaste() {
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
    guarded([&] {
        setAnzahlText(QString::fromStdString(wholeNumberText(before.anzahl)));
        FeldXi = before.feldXi;
        FeldSortiert = before.feldSortiert;
        FelderAnzeigen();
        for (int r = 1; r <= before.anzahl; ++r) {
            StringGrid1->setCells(SpalteXi, r, before.column[r - 1]);
        }
    });
    return true;
}

void TForm1::copySelection() {
    // Tab between columns and a line break between rows, as spreadsheets
    // paste it.
    const GridRect block = StringGrid1->Selection();
    QStringList lines;
    for (int r = block.top; r <= block.bottom; ++r) {
        QStringList cells;
        for (int c = block.left; c <= block.right; ++c) {
            cells << StringGrid1->Cells(c, r);
        }
        lines << cells.join(u'\t');
    }
    m_platform.setClipboardText(lines.join(u'\n'));
}

void TForm1::focusBesideTable(bool next) {
    // The controls that Tab visits, in the window's focus chain, skipping the
    // table's own parts (its viewport, its editor). Moving the focus runs the
    // table's leave hook, which stores an open edit, and the exit checks.
    QWidget* control = StringGrid1;
    for (;;) {
        control = next ? control->nextInFocusChain() : control->previousInFocusChain();
        if (control == StringGrid1) {
            return;
        }
        const bool takesTab = (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (takesTab && control->isVisible() && control->isEnabled() &&
            control->window() == window() && !StringGrid1->isAncestorOf(control)) {
            control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
