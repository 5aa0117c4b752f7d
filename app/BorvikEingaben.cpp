// The window's events wired to the model: Qt's signals and the table's hooks
// become calls of the model's entry points (connectHandlers), and the
// controls' input is registered with the window's input rules (watchInput):
// the fields' exits and key filters, the table's and the scroll bar's keys.

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

#include "app/Borvik.h"
#include "form/Interaction.h"
#include "table/UStringGrid.h"

void TForm1::connectHandlers() {
    // Each event becomes a call of the model; the window shows its reaction,
    // inside the fault boundary, so that nothing the view does lets an
    // exception cross Qt.
    const auto click = [this](QPushButton* push, Control button) {
        connect(push, &QPushButton::clicked, this,
                [this, button] { guarded([&] { carryOut(m_form.click(button)); }); });
    };
    click(ButtonBerechne_Stat, Control::ButtonBerechne_Stat);
    click(Button_Realfeld, Control::Button_Realfeld);
    click(Button_IntFeld, Control::Button_IntFeld);
    click(ButtonClipbrd, Control::ButtonClipbrd);

    // "Ergebnisse kopieren": the context menu of the statistics group (its
    // inner groups, captions and the command pass theirs on to it) and of
    // each result field, after the field's own entries. The menus pop up and
    // return at once, as every box of the program leaves the event loop free.
    auto* copyResults = new QAction(QStringLiteral("Ergebnisse kopieren"), this);
    copyResults->setObjectName(QStringLiteral("Action_Ergebnisse"));
    connect(copyResults, &QAction::triggered, this,
            [this] { guarded([&] { carryOut(m_form.copyResults()); }); });
    const auto offer = [copyResults](QWidget* widget, auto makeMenu) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, widget,
                [widget, copyResults, makeMenu](const QPoint& at) {
                    QMenu* menu = makeMenu();
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    if (!menu->isEmpty()) {
                        menu->addSeparator();
                    }
                    menu->addAction(copyResults);
                    menu->popup(widget->mapToGlobal(at));
                });
    };
    auto* statistik = findChild<QWidget*>(QStringLiteral("GroupBox_Statistik"));
    offer(statistik, [statistik] { return new QMenu(statistik); });
    for (QLineEdit* result : m_results) {
        offer(result, [result] { return result->createStandardContextMenu(); });
    }

    // Only the user's moves and typing emit these; the model's writes are
    // shown with the signals blocked.
    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this](int position) { guarded([&] { carryOut(m_form.scrollTo(position)); }); });
    connect(Edit_Anzahl, &QLineEdit::textEdited, this, [this](const QString& text) {
        guarded([&] { carryOut(m_form.editText(Control::Edit_Anzahl, text.toStdString())); });
    });
    // Any other write to a field's text is the model's text of the field too.
    connect(Edit_Anzahl, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.setFieldText(Control::Edit_Anzahl, text.toStdString());
    });
    connect(Edit_bisProz, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.setFieldText(Control::Edit_bisProz, text.toStdString());
    });

    // Text reaches a field only while it has the focus, never by a drop.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        field->setAcceptDrops(false);
    }

    StringGrid1->onSelectCell = [this](int col, int row, bool& canSelect) {
        canSelect = canSelect && m_form.canSelectCell(col, row);
    };
    StringGrid1->onKeyDown = [this](std::uint16_t& key) {
        guarded([&] {
            const Reaction reaction =
                m_form.tableKeyDown(key, StringGrid1->Col(), StringGrid1->Row());
            if (reaction.taken) {
                key = 0; // the model's move ends the key: no editor opens
            }
            carryOut(reaction);
        });
    };
    StringGrid1->onKeyPress = [this](char32_t& key) {
        guarded([&] {
            const Reaction reaction = m_form.typeCharacter(Control::StringGrid1, key);
            key = reaction.key;
            carryOut(reaction);
        });
    };
    StringGrid1->onExit = [this] {
        guarded([this] { carryOut(m_form.exitControl(Control::StringGrid1)); });
    };
    // The table keeps no texts of its own: it reads the model's, and what it
    // stores (an edit, a write from outside) goes into the model.
    StringGrid1->setCellStore(
        {[this](int col, int row) { return QString::fromStdString(m_form.cell(col, row)); },
         [this](int col, int row, const QString& text) {
             m_form.writeCell(col, row, text.toStdString());
         }});
    StringGrid1->spokenText = [this](int col, int row) { return spokenCellText(col, row); };
}

void TForm1::watchInput() {
    // The window's keys first: the table's clipboard and focus keys (also
    // from its in-place editor) and the scroll bar's arrow keys.
    m_input.takeKeys(StringGrid1, [this](QWidget* receiver, QKeyEvent* event) {
        return tableKey(receiver, event);
    });
    m_input.takeKeys(ScrollBar1, [this](QWidget* /*receiver*/, QKeyEvent* event) {
        return scrollBarKey(event);
    });
    // A wheel turn over the scroll bar counts as a click on it.
    m_input.wheelTakesFocus(ScrollBar1);
    // The exit rules and key filters of the two fields are the model's:
    // whatever types a character into a field (a key, an input method, an
    // assistive tool's write) reaches its filter here.
    for (const auto& [field, control] : {std::pair{Edit_Anzahl, Control::Edit_Anzahl},
                                         std::pair{Edit_bisProz, Control::Edit_bisProz}}) {
        watchExit(field, [this, control] { carryOut(m_form.exitControl(control)); });
        m_input.watchCharacters(field, [this, control](char32_t& key) {
            const Reaction reaction = m_form.typeCharacter(control, key);
            key = reaction.key;
            carryOut(reaction);
        });
    }
    // The table's leave hook, its editor's keys and input-method text.
    StringGrid1->useInputRules(m_input);
}

// The scroll bar's keys are the model's (scrollKey); QScrollBar would invert
// some of them. The new position runs ScrollBar1Change inside the boundary.
bool TForm1::scrollBarKey(QKeyEvent* event) {
    const std::uint16_t key = virtualKeyOf(event);
    const ScrollStep step =
        scrollKey(key, ScrollBar1->value(), ScrollBar1->minimum(), ScrollBar1->maximum());
    if (!step.taken) {
        return false;
    }
    ScrollBar1->setValue(step.position);
    return true;
}
