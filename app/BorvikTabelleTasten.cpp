// The table's clipboard and focus keys, taken before the table's own handling
// of a key (the window's event filter asks tableKey first):
//   Ctrl+V, Shift+Insert  a column of values from the clipboard into column
//                         "xi", from the current row (or row 1) downward;
//   Ctrl+C                the selected block, or the current cell, as text;
//   Ctrl+Tab, Ctrl+Shift+Tab  the focus to the next or previous control, since
//                         Tab itself moves within the table.
// Paste and copy act only while no cell is being edited: the in-place editor
// has clipboard keys of its own. A single value keeps the table's own
// handling of the key.

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

#include "app/Borvik.h"
#include "input/UZahlText.h"
#include "table/UStringGrid.h"

namespace {

// The values of a pasted text. Line breaks (LF, CR LF or CR) and semicolons
// separate values; of a line with tabs, as a spreadsheet block gives it, only
// the text before the first tab counts. Blanks around a value are dropped, and
// so are empty values (empty lines). A point becomes a comma, as typing a
// point into the table makes it; nothing else is checked here, the statistics
// command checks every cell when it reads the table.
QStringList pastedValues(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList values;
    for (const QString& line : text.split(u'\n')) {
        for (const QString& piece : line.section(u'\t', 0, 0).split(u';')) {
            QString value = piece.trimmed();
            if (!value.isEmpty()) {
                values << value.replace(u'.', u',');
            }
        }
    }
    return values;
}

} // namespace

bool TForm1::tableKey(QObject* watched, QKeyEvent* event) {
    QLineEdit* editor = StringGrid1->inplaceEditor();
    const bool onTable = watched == StringGrid1;
    if (!onTable && (editor == nullptr || watched != editor)) {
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
    if (event->matches(QKeySequence::Copy) && StringGrid1->Col() >= 0) {
        guarded([this] { copySelection(); });
        return true;
    }
    return false;
}

bool TForm1::pasteColumn() {
    const QStringList values = pastedValues(m_platform.clipboardText());
    if (values.size() < 2) {
        return false;
    }
    guarded([&] {
        const int first = StringGrid1->Row() >= StringGrid1->FixedRows() ? StringGrid1->Row() : 1;
        const qsizetype wanted = first + values.size() - 1;
        // A pasted column never makes the table longer than MaxAnzahl rows.
        const int last = static_cast<int>(std::min(wanted, qsizetype{MaxAnzahl}));
        if (last > Anzahl) {
            // The count grows as if the user had typed it, which rebuilds the
            // table from FeldXi; the texts typed above the pasted rows and not
            // yet read by a command are put back, so the paste loses none.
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
        if (wanted > last) {
            m_platform.showMessage(QStringLiteral("Es wurden nur %1 von %2 Werten übernommen !")
                                       .arg(last - first + 1)
                                       .arg(values.size()));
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
