// The window as a view of its model (form/FormModel.h): the texts, the table
// and the plot that the model's program writes changed, shown in the widgets,
// and the effects of a reaction carried out through the Platform seam, the
// focus and the table.

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/Borvik.h"
#include "app/Boxplot.h"
#include "form/Interaction.h"
#include "form/Names.h"
#include "table/UStringGrid.h"

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// Writes a field's text with its signals blocked (the model wrote it, no rule
// of the view's reports it back), and only when it differs, as a program
// write of the count does.
void showFieldText(QLineEdit* field, const std::string& text) {
    const QString shown = qText(text);
    if (field->text() == shown) {
        return;
    }
    const QSignalBlocker blocker(field);
    field->setText(shown);
}

// A text longer than its field shows from its first character, as after any
// program write to an edit field; QLineEdit would leave the caret at the end.
void showResult(QLineEdit* field, const std::string& text) {
    field->setText(qText(text));
    field->setCursorPosition(0);
}

} // namespace

// The widget of a control the model names: the layout gives each the
// control's name (form/Names.h) as its objectName.
QWidget* TForm1::controlWidget(Control control) const {
    const std::string_view name = controlName(control);
    if (name.empty()) {
        return nullptr;
    }
    return findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void TForm1::showState() {
    const FormChanges changes = m_form.takeChanges();
    if (!changes.any()) {
        return;
    }
    if (changes.scrollPosition) {
        const QSignalBlocker blocker(ScrollBar1);
        ScrollBar1->setRange(m_form.scrollMinimum(), m_form.scrollMaximum());
        ScrollBar1->setValue(m_form.scrollPosition());
    }
    if (changes.countText) {
        showFieldText(Edit_Anzahl, m_form.countText());
    }
    if (changes.percentageText) {
        showFieldText(Edit_bisProz, m_form.percentageText());
    }
    if (changes.rows) {
        // Rows removed and added again meanwhile are new rows to the table
        // (the current cell moves up out of them, a screen reader meets them
        // anew).
        if (changes.fewestRows >= 0 && changes.fewestRows < StringGrid1->RowCount()) {
            StringGrid1->setRowCount(changes.fewestRows);
        }
        StringGrid1->setRowCount(m_form.rowCount());
    }
    // The table reads its texts from the model (setCellStore): it is told
    // which changed, and a screen reader that follows it hears of those whose
    // spoken text changed.
    if (!changes.cells.empty() && StringGrid1->announcesChanges()) {
        tellSpokenBefore(changes);
    }
    for (const CellRef& cell : changes.cells) {
        StringGrid1->cellChanged(cell.col, cell.row);
    }
    // After the cells, so that a screen reader's announcement of a changed
    // cell compares the texts as they were spoken before.
    m_sortiertGefuellt = m_form.sortedShown();
    for (const ResultField field : changes.results) {
        showResult(resultEdit(field), m_form.result(field));
    }
    // How each order measure was found: shown when the pointer rests on its
    // field, and read by a screen reader with the field.
    if (changes.explanations) {
        for (int i = 0; i < ResultFieldCount; ++i) {
            const auto field = static_cast<ResultField>(i);
            showResultToolTip(field);
            resultEdit(field)->setAccessibleDescription(qText(m_form.explanation(field)));
        }
    }
    if (changes.plot) {
        showPlot();
    }
}

// The spoken texts of each row that the model's writes changed, as they
// were before: from the texts the cells had and the sorted column as it was
// shown (m_sortiertGefuellt is still the old one here).
void TForm1::tellSpokenBefore(const FormChanges& changes) {
    std::map<int, std::array<std::string, TabellenSpalten>> before;
    for (std::size_t i = 0; i < changes.cells.size(); ++i) {
        const CellRef& cell = changes.cells[i];
        if (cell.row < 1) {
            continue;
        }
        auto [row, added] = before.try_emplace(cell.row);
        if (added) {
            for (int col = 0; col < TabellenSpalten; ++col) {
                row->second[static_cast<std::size_t>(col)] = m_form.cell(col, cell.row);
            }
        }
        row->second[static_cast<std::size_t>(cell.col)] = changes.cellsBefore[i];
    }
    const std::string sortedHeader = m_form.cell(SpalteSortiert, 0);
    for (const auto& [row, texts] : before) {
        std::vector<QString> spoken;
        for (int col = 0; col < TabellenSpalten; ++col) {
            spoken.push_back(
                qText(::spokenCellText(col, texts[static_cast<std::size_t>(col)],
                                       m_sortiertGefuellt, sortedHeader, texts[SpalteSortiert])));
        }
        StringGrid1->spokenBefore(row, std::move(spoken));
    }
}

void TForm1::showPlot() {
    const PlotDrawing& drawing = m_form.plot();
    m_bild = plotImage(Image1->size(), drawing);
    Image1->setSharpDrawing([drawing, size = Image1->size()](qreal ratio) {
        return plotScreenImage(size, drawing, ratio);
    });
    Image1->update();
    Image1->setAccessibleDescription(qText(drawing.description));
}

void TForm1::carryOut(const Reaction& reaction) {
    for (const Effect& effect : reaction.effects) {
        showState();
        switch (effect.kind) {
        case EffectKind::Message:
            m_platform.showMessage(qText(effect.text));
            break;
        case EffectKind::Error:
            m_platform.showError(qText(effect.text));
            break;
        case EffectKind::Beep:
            m_platform.beep();
            break;
        case EffectKind::Focus:
            if (QWidget* control = controlWidget(effect.control)) {
                control->setFocus();
                auto* field = qobject_cast<QLineEdit*>(control);
                if (field != nullptr && selectsAllOnFocusBack(effect.control)) {
                    field->selectAll();
                }
            }
            break;
        case EffectKind::FocusNext:
            focusNextControl();
            break;
        case EffectKind::ClipboardText:
            m_platform.setClipboardText(qText(effect.text));
            break;
        case EffectKind::ClipboardLink:
            // The window has no address of its own and never asks for a
            // link; it only takes one pasted into its table.
            break;
        case EffectKind::ClipboardPlot:
            m_platform.setClipboardImage(m_bild);
            break;
        case EffectKind::Announce:
            announce(qText(effect.text));
            break;
        case EffectKind::SelectCell:
            StringGrid1->selectCell(effect.col, effect.row);
            break;
        case EffectKind::ClearSelection:
            GridAuswahlAufheben(*StringGrid1);
            break;
        }
    }
    showState();
}

void TForm1::runShown(const std::function<void(FormModel&)>& routine,
                      const std::function<Reaction(FormModel&)>& effects) {
    try {
        routine(m_form);
    } catch (...) {
        carryOut(effects(m_form));
        throw;
    }
    carryOut(effects(m_form));
}

// Column "sortiert" is never current, so a screen reader would never reach
// it: a cell of "xi" is spoken with its row's sorted value once the command
// has filled the column (spokenCellText of the model), read from the texts
// the table shows.
QString TForm1::spokenCellText(int col, int row) const {
    const QString text = StringGrid1->Cells(col, row);
    if (col != SpalteXi || !m_sortiertGefuellt) {
        return text;
    }
    return qText(::spokenCellText(col, text.toStdString(), m_sortiertGefuellt,
                                  StringGrid1->Cells(SpalteSortiert, 0).toStdString(),
                                  StringGrid1->Cells(SpalteSortiert, row).toStdString()));
}
