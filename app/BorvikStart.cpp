// Start-up: the program state, the window's place on the screen, FormCreate,
// and the fault boundary.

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
#include "form/Interaction.h"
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
    // The model's start focus (the first control of the tab order) has the
    // focus when the window first becomes active.
    controlWidget(startFocus())->setFocus(Qt::OtherFocusReason);
}

// Closing the window in ~QWidget moves the focus, when this object is no TForm1
// any more: m_input, a member, has stopped watching by then.
TForm1::~TForm1() {
    // The table outlives the model it reads (Qt deletes the children after
    // the window's members): from here on it reads nothing of it.
    StringGrid1->setCellStore({});
}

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
