// Start-up, the fault boundary, the dispatch of change handlers and the exit
// detection of the window.

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include <exception>

#include "app/Borvik.h"
#include "input/UZahlText.h"
#include "table/UStringGrid.h"

std::int32_t Anzahl = 0;
std::int32_t Prozent = 0;
tFeld FeldXi;
tFeld FeldSortiert;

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

TForm1::TForm1(Platform& platform, QWidget* parent) : QWidget(parent), m_platform(platform) {
    buildLayout();
    placeOnScreen();
    connectHandlers();
    showCutResultsInToolTips();
    guarded([this] { FormCreate(); });
    // The first control of the tab order has the focus when the window first
    // becomes active.
    ButtonBerechne_Stat->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() {
    // Closing the window in ~QWidget moves the focus and emits focusChanged,
    // when this object is no TForm1 any more: stop listening first.
    disconnect(qApp, &QApplication::focusChanged, this, &TForm1::focusChanged);
    qApp->removeEventFilter(this);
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
    // of the same process left behind.
    Anzahl = 0;
    Prozent = 0;
    FeldXi.clear();
    FeldSortiert.clear();

    // Each of these writes moves the position and so runs ScrollBar1Change,
    // which in turn writes the count field ("3", then "11").
    setScrollBarMinimum(MinAnzahl);
    setScrollBarMaximum(MaxAnzahl);
    setScrollBarPosition(11);
    setAnzahlText(QStringLiteral("11"));
    Anzahl = 11;
    Edit_bisProz->setText(QStringLiteral("60"));
    Prozent = 60;

    StringGrid1->setColCount(TabellenSpalten);
    StringGrid1->setRowCount(Anzahl);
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
    GridDatenspalteLeeren(*StringGrid1);
    GridOptions options = StringGrid1->Options();
    options.rangeSelect = true;
    options.rowSizing = true;
    options.colSizing = true;
    options.editing = true;
    StringGrid1->setOptions(options);
    GridAuswahlAufheben(*StringGrid1);

    FeldXi.assign(static_cast<std::size_t>(Anzahl), 0.0L);
    FeldSortiert.assign(static_cast<std::size_t>(Anzahl), 0.0L);
    const long double stichprobe[] = {6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3};
    for (std::size_t i = 0; i < std::size(stichprobe); ++i) {
        FeldXi[i] = stichprobe[i];
    }
    FelderAnzeigen();

    m_bild = QImage(Image1->size(), QImage::Format_RGB32);
    m_bild.fill(Qt::white);
    Image1->update();
}

void TForm1::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EConvertError& fault) {
        // Its message quotes the user's text, which may be a pasted column of
        // megabytes: the box shows it on one line and cut, so it fits the screen.
        m_platform.showError(QString::fromStdString(errorBoxText(fault.boxMessage())));
    } catch (const std::exception& fault) {
        m_platform.showError(QString::fromStdString(errorBoxText(fault.what())));
    }
}

void TForm1::setScrollBarPosition(int position) {
    const int before = ScrollBar1->value();
    {
        const QSignalBlocker blocker(ScrollBar1);
        ScrollBar1->setValue(position);
    }
    if (ScrollBar1->value() != before) {
        ScrollBar1Change();
    }
}

void TForm1::setScrollBarRange(int minimum, int maximum) {
    const int before = ScrollBar1->value();
    {
        const QSignalBlocker blocker(ScrollBar1);
        ScrollBar1->setRange(minimum, maximum);
    }
    if (ScrollBar1->value() != before) {
        ScrollBar1Change();
    }
}

void TForm1::setScrollBarMinimum(int minimum) {
    setScrollBarRange(minimum, std::max(minimum, ScrollBar1->maximum()));
}

void TForm1::setScrollBarMaximum(int maximum) {
    setScrollBarRange(std::min(maximum, ScrollBar1->minimum()), maximum);
}

void TForm1::setAnzahlText(const QString& text) {
    if (Edit_Anzahl->text() == text) {
        return;
    }
    {
        const QSignalBlocker blocker(Edit_Anzahl);
        Edit_Anzahl->setText(text);
    }
    Edit_AnzahlChange();
}

void TForm1::focusNextControl() {
    focusNextPrevChild(true);
}

void TForm1::ScrollBar1Change() {
    Anzahl = ScrollBar1->value();
    setAnzahlText(QString::fromStdString(wholeNumberText(Anzahl)));
}

void TForm1::Edit_AnzahlChange() {
    const std::string text = Edit_Anzahl->text().toStdString();
    if (text.empty()) {
        return;
    }
    const std::int32_t v = TextZuGanz(text);
    if (v < MinAnzahl) {
        return;
    }
    if (v > MaxAnzahl) {
        setAnzahlText(QString::fromStdString(wholeNumberText(MaxAnzahl)));
        return;
    }
    Anzahl = v;
    setScrollBarPosition(v);
    FelderAnzeigen();
}

void TForm1::watchExit(QWidget* control, std::function<void()> handler) {
    m_exitHandlers.emplace_back(control, std::move(handler));
}

void TForm1::focusChanged(QWidget* old, QWidget* now) {
    // Focus that goes to no widget (the window was deactivated) or to another
    // window (a message box) leaves no control.
    for (const auto& [control, handler] : m_exitHandlers) {
        if (focusLeftControl(control, old, now)) {
            guarded(handler);
            if (QApplication::focusWidget() != now) {
                // The exit handler kept the focus: the click that moved it
                // does not act.
                m_swallowClickOn = now;
                m_swallowRelease = false;
            }
            return;
        }
    }
}

// Offers a typed character to a field's key handler before the field sees it:
// code 0 swallows the key, another code is typed in its place.
bool TForm1::filterCharacter(QLineEdit* field, void (TForm1::*handler)(char32_t&),
                             QKeyEvent* event) {
    // Tab, Shift+Tab and Delete carry a control character in Qt's key event,
    // but they are keys, not typed characters: they navigate and delete as
    // usual and never reach the filter.
    const int code = event->key();
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab || code == Qt::Key_Delete) {
        return false;
    }
    const QList<uint> characters = event->text().toUcs4();
    if (characters.isEmpty()) {
        return false; // a key without a character: arrows, Home, End, F-keys
    }
    const char32_t typed = characters.front();
    char32_t key = typed;
    guarded([&] { (this->*handler)(key); });
    if (key == 0) {
        return true;
    }
    if (key != typed) {
        m_forwardingKey.replace(field, *event, key);
        return true;
    }
    return false;
}

// Gives control the focus as a mouse click on it does: the exit handler of the
// control that had the focus runs first. False when that handler kept the
// focus, or when the window is not active (the focus cannot move then, so no
// exit check could run); the input that asked for the focus is then dropped.
bool TForm1::takeFocusAsClick(QWidget* control) {
    if (control->hasFocus()) {
        return true;
    }
    if (QApplication::activeWindow() != window()) {
        return false;
    }
    control->setFocus(Qt::MouseFocusReason);
    // No click waits to be dropped: the input that asked is dropped here.
    m_swallowClickOn = nullptr;
    return control->hasFocus();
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

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_swallowClickOn != nullptr) {
            // The press may go to a part of the control, such as the viewport
            // of the table.
            const bool hit = insideControl(qobject_cast<QWidget*>(watched), m_swallowClickOn);
            m_swallowClickOn = nullptr;
            if (hit) {
                m_swallowRelease = true;
                m_droppedPressOn = watched;
                return true;
            }
        }
        m_swallowRelease = false;
        m_droppedPressOn = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        // The X11 middle-click paste acts on the release; it pastes only into
        // the field that the press gave the focus.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            if (auto* field = qobject_cast<QLineEdit*>(watched);
                field != nullptr && field->window() == window() && !field->hasFocus()) {
                return true;
            }
        }
        break;
    case QEvent::Wheel:
        // A turn over the scroll bar counts as a click on it.
        if (watched == ScrollBar1) {
            return !takeFocusAsClick(ScrollBar1);
        }
        break;
    case QEvent::ContextMenu:
        // A field's menu (Paste, Undo, Delete, ...) acts on the field that has
        // the focus, so its exit check runs when it is left.
        if (auto* field = qobject_cast<QLineEdit*>(watched);
            field != nullptr && field->window() == window()) {
            return watched == m_droppedPressOn || !takeFocusAsClick(field);
        }
        break;
    case QEvent::InputMethod:
        for (const auto& entry : m_keyPressHandlers) {
            if (watched == entry.first) {
                return typeInputMethodText(entry.first, static_cast<QInputMethodEvent*>(event));
            }
        }
        break;
    case QEvent::KeyPress:
        // Any key ends the wait for the click that the exit check voided.
        m_swallowClickOn = nullptr;
        m_droppedPressOn = nullptr;
        if (tableKey(watched, static_cast<QKeyEvent*>(event))) {
            return true;
        }
        if (watched == ScrollBar1) {
            return scrollBarKey(static_cast<QKeyEvent*>(event));
        }
        if (!m_forwardingKey.active()) {
            for (const auto& [field, handler] : m_keyPressHandlers) {
                if (watched == field) {
                    return filterCharacter(field, handler, static_cast<QKeyEvent*>(event));
                }
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
