// Start-up, the fault boundary and the window's controls registered with its
// input rules.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <exception>
#include <utility>

#include "app/Borvik.h"
#include "form/BoxText.h"
#include "table/UStringGrid.h"

ProgramState Programmzustand;

QPoint windowPlace(QPoint designed, QSize frame, const QRect& available) {
    // Per axis: pushed back from the far edge first, then from the near one,
    // so that a window larger than the area keeps its caption bar and its
    // left end (system menu, title) inside.
    const auto axis = [](int place, int size, int first, int length) {
        place = std::min(place, first + length - size);
        return std::max(place, first);
    };
    return {axis(designed.x(), frame.width(), available.x(), available.width()),
            axis(designed.y(), frame.height(), available.y(), available.height())};
}

TForm1::TForm1(Platform& platform, QWidget* parent)
    : QWidget(parent), m_platform(platform), m_form(Programmzustand),
      m_input(this, [this](const std::function<void()>& handler) { guarded(handler); }) {
    buildLayout();
    placeOnScreen();
    connectHandlers();
    watchInput();
    showCutResultsInToolTips();
    FormCreate();
    // The first control of the tab order has the focus when the window first
    // becomes active.
    ButtonBerechne_Stat->setFocus(Qt::OtherFocusReason);
}

// Closing the window in ~QWidget moves the focus, when this object is no TForm1
// any more: m_input, a member, has stopped watching by then.
TForm1::~TForm1() = default;

void TForm1::placeOnScreen() {
    const QPoint designed = pos();
    QScreen* screen = QGuiApplication::screenAt(designed);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    // The window has no frame before it is first shown: its outer size is
    // taken with the frame of the desktop the layout was made on (8 pixels
    // at each side, a caption bar of 31).
    const QSize frame(width() + 16, height() + 39);
    move(windowPlace(designed, frame, screen->availableGeometry()));
}

void TForm1::FormCreate() {
    // A fresh window starts from the loaded state, whatever an earlier window
    // of the same process left behind: the model's start state first, which
    // the table shows in the columns it has, then the table's look.
    carryOut(m_form.create());

    StringGrid1->setColCount(TabellenSpalten);
    StringGrid1->setGridLineWidth(2);
    StringGrid1->setFixedColor(Cream);
    StringGrid1->setFixedCols(1);
    StringGrid1->setColor(Qt::white);
    StringGrid1->setDefaultRowHeight(16);
    StringGrid1->setRowHeights(0, 17);
    StringGrid1->setDefaultColWidth(80);
    StringGrid1->setColWidths(SpalteNr, 40);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setGeometry(10, 18, 225, 320);
    StringGrid1->setFont(sansFont(12, true)); // Arial 9 points at 96 dpi
    QPalette palette = StringGrid1->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 128)); // navy
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    StringGrid1->setPalette(palette);
    StringGrid1->setTopRow(StringGrid1->FixedRows());
    StringGrid1->setLeftCol(StringGrid1->FixedCols());
    GridOptions options = StringGrid1->Options();
    options.rangeSelect = true;
    options.rowSizing = true;
    options.colSizing = true;
    options.editing = true;
    StringGrid1->setOptions(options);
    GridAuswahlAufheben(*StringGrid1);

    m_bild = QImage(Image1->size(), QImage::Format_RGB32);
    m_bild.fill(Qt::white);
    Image1->update();
}

void TForm1::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& fault) {
        m_platform.showError(QString::fromStdString(faultBoxText(fault)));
    }
}

void TForm1::focusNextControl() {
    focusNextPrevChild(true);
}

void TForm1::watchExit(QWidget* control, std::function<void()> handler) {
    m_input.watchExit(control, std::move(handler));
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
            carryOut(reaction);
            key = reaction.key;
        });
    }
    // The table's leave hook, its editor's keys and input-method text.
    StringGrid1->useInputRules(m_input);
}

// The keys of a horizontal scroll bar as the desktop scroll bar takes them:
// Left, Up and Page Up step down, Right, Down and Page Down step up (both steps
// are 1), Home and End go to the ends. QScrollBar would invert some of them.
bool TForm1::scrollBarKey(QKeyEvent* event) {
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    default:
        return false;
    }
    // The resulting valueChanged runs ScrollBar1Change inside the boundary.
    ScrollBar1->triggerAction(action);
    return true;
}
