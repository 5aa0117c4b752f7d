#pragma once
// The main unit Borvik: the one window TForm1, a Qt view of the window's
// model (form/FormModel.h), and the program state the model works on.
//
// Where each rule lives. Every decision of a handler is the model's, without
// Qt:
//   form/FormRules.cpp    FormCreate, Edit_AnzahlChange and Edit_AnzahlExit,
//                         ScrollBar1Change, Edit_bisProzExit, the key rules
//                         of the two whole-number fields (Enter moves on),
//                         FeldFuellen and the sample buttons;
//   form/FormTable.cpp    TabelleVorbereiten, FelderAnzeigen, TabelleAnpassen
//                         (a new count, every text kept), TabelleLesen, the
//                         table's veto (StringGrid1SelectCell), its key rule
//                         and Delete/Enter (StringGrid1KeyPress,
//                         StringGrid1KeyDown; Enter goes down the column), its
//                         exit, a pasted column, its undo and a copied block;
//   form/Interaction.cpp  the keys that type no character: what a clipboard
//                         shortcut does where (the window's tableKey asks it),
//                         a paste by a menu or a drop, the table's moves
//                         (StringGrid::navigate asks it), the scroll bar's
//                         keys (scrollBarKey), where Tab goes;
//   form/FormCommand.cpp  ButtonBerechne_StatClick and BoxplotZeichnen;
//   form/PlotDrawing.cpp  the plot's positions and its lines and labels;
//   form/KeyFilter.cpp    the key filters, on the codes of form/Keys.h;
//   form/BoxText.cpp      the texts of the boxes a fault shows, the title.
// The window's own files turn Qt's events into calls of the model and the
// model's state and reactions into widgets:
//   BorvikLayout.cpp    builds the 52 controls (geometry at 96 dpi, captions,
//                       colours, fonts, tab order);
//   Widgets.cpp         the scroll bar that shows the focus, the image control;
//   BorvikAnsage.cpp    the announcement a screen reader hears (announce);
//   BorvikStart.cpp     the window's place on the screen, FormCreate (the
//                       table's look), the fault boundary (guarded);
//   BorvikEingaben.cpp  Qt's signals and the table's hooks connected to the
//                       model's entry points (connectHandlers), and the
//                       controls' input registered with the input rules
//                       (watchInput): the fields' exits and key filters;
//   BorvikView.cpp      the view: the texts the model's writes changed shown
//                       in the widgets (showState: the table is told which of
//                       the model's cells changed), the effects of a reaction
//                       carried out (carryOut);
//   BorvikTabelleTasten.cpp  which key is which clipboard shortcut on the
//                       table (the desktop's binding; what it does there is
//                       the model's), and Ctrl+Tab / Ctrl+Shift+Tab out;
//   BorvikStatistik.cpp the result fields' tooltips;
//   Boxplot.cpp         the plot's drawing painted (the 150 x 477 picture,
//                       and the one shown on a screen scaled above 100 %).
//
// How input flows. Each event becomes one call of the model, which runs the
// rule and returns a Reaction: faults (EMathError, EConvertError) are caught
// once there and become the error box's text (faultBoxText, form/BoxText.h:
// a text the user typed or pasted is quoted on one line and cut), with the
// effects before the fault kept. carryOut shows the state the rule left, then
// carries out each effect in order (a box, the beep, the focus, the
// clipboard, an announcement), showing the texts written so far before each.
// A rule that runs inside another because the program changed a control's
// value is called inside the model (setAnzahlText runs Edit_AnzahlChange,
// setScrollBarPosition ScrollBar1Change); the view writes the controls with
// their signals blocked, so only the user's moves and typing
// (QScrollBar::valueChanged, QLineEdit::textEdited) call the model. Every
// entry from Qt (a signal, an exit, a key hook) runs inside guarded(), which
// turns an exception that escapes the view's own code into the same error
// box, so no exception ever crosses Qt.
//
// Input rules live in one object, m_input (InputRules, controls/InputRules.h):
// the focus-exit rule (an exit handler runs before the control that gains the
// focus acts, and the click after a refused exit is dropped), the dispatch of
// keys and input-method text, and wheel turns and context menus that take the
// focus as a click. watchInput registers the window's handlers with it, the
// table its own (StringGrid::useInputRules). How a key travels: InputRules'
// application filter offers it first to the window's hooks (tableKey: the
// table's clipboard keys and Ctrl+Tab out of it, also from the in-place
// editor; scrollBarKey), then to the control's own hook (the model's
// typeCharacter for a field's typed character, which swallows it, replaces
// it or lets it pass; the table for a key of its in-place editor); a key
// left over reaches the control, where the table's keyPressEvent calls the
// model's tableKeyDown and typeCharacter. Text committed by an input method
// is typed as keys, so it travels the same way: one character path.
//
// Other ways in: no control accepts drops, so text reaches a field only while
// it has the focus. A pasted column that sets the count (from the top) or
// needs more rows does so through setAnzahlText, as a typed count does;
// Ctrl+Z right after a paste takes it back. What an assistive tool writes
// through a field's accessibility interface (FieldEdit) is typed by m_input
// as keys: the field takes the focus as a click would, the replaced text is
// selected and the new text typed over it, so it meets the key filter and,
// through textEdited, Edit_AnzahlChange exactly as typed characters do. The
// table keeps no texts of its own: it reads the model's cells and stores an
// edit into the model (StringGrid::setCellStore), and is told which cells the
// model's writes changed (cellChanged).
//
// All messages, the beep, the error box and the clipboard go through the
// Platform seam (Platform.h).
//
// Screen readers: the table sends the focus event of its current cell and
// announces rewritten cells (UStringGrid.h); a cell of "xi" is spoken with
// its row's sorted value (spokenCellText). Group boxes are named by their own
// captions, the plot is described by the values drawn on it, and a complete
// statistics command is announced as a notification (announce), so the focus
// stays where it is. The text fields and the table's editor are FieldEdits
// (controls/FieldEdit.h): spoken on the focus with their text as it stands, and
// read whole.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/Platform.h"
#include "app/Widgets.h"
#include "controls/InputRules.h"
#include "form/FormModel.h"
#include "statistics/Kennwerte.h"
#include "statistics/UStatistik.h"

class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class StringGrid;

// The object name of a result field: Edit_ and the field's name (Edit_Min);
// the layout gives each field its own and tests find it by it.
std::string resultFieldObjectName(ResultField field);

// The window's sans face at a pixel size: Liberation Sans, which the set-up
// installs, or else Arial, which has the same widths and which every Windows
// PC has. Labels, group boxes, buttons, the table and the plot all use it.
QFont sansFont(int pixelSize, bool bold);

// Cream (255, 251, 240) marks what the user reads but does not type: the
// read-only result fields and the table's fixed cells.
inline constexpr QColor Cream(255, 251, 240);

// Where a window opens whose frame (caption bar included) has the size frame:
// at designed when it fits into the screen's available area; otherwise moved
// so that as much of it as possible lies inside, its top-left end (caption
// bar, system menu) first.
QPoint windowPlace(QPoint designed, QSize frame, const QRect& available);

class TForm1 : public QWidget {
  public:
    // Builds the window and runs FormCreate.
    explicit TForm1(Platform& platform, QWidget* parent = nullptr);
    ~TForm1() override;

    // Client size of the window: an outer size of 839 x 608 on Windows (frame
    // 8 pixels on each side, caption bar 31) leaves 823 x 569 for the client.
    static constexpr int ClientWidth = 823;
    static constexpr int ClientHeight = 569;

    // The picture of Image1 (150 x 477, white from start-up on); the
    // clipboard button copies it.
    const QImage& bild() const { return m_bild; }

    // The desktop services of this window.
    Platform& platform() { return m_platform; }

    // Fault boundary: runs the handler; a std::exception escaping it is shown
    // once in the standard error box (faultBoxText, form/BoxText.h), and the
    // handler's effects up to the fault stay.
    void guarded(const std::function<void()>& handler);

    // Moves the focus to the next control in the tab order, as Tab does; the
    // exit handler of the control that had it runs before this returns.
    void focusNextControl();

    // Runs handler (inside the fault boundary) whenever the focus moves from
    // control, or a widget inside it, to another control of this window. When
    // the handler gives the focus back to control, the mouse click that moved
    // the focus is dropped (InputRules::watchExit). Edit_Anzahl, Edit_bisProz
    // and the table are watched from the start.
    void watchExit(QWidget* control, std::function<void()> handler);

  private:
    // The 52 controls (BorvikLayout.cpp): the client area, the three groups
    // with their controls, the fonts, and the model's tab order.
    void buildLayout();
    void buildClientArea(const QPalette& white);
    void buildDataGroup();
    void buildPlotGroup();
    void buildStatistikGroup(QGroupBox* GroupBox_Statistik);
    void setLayoutFonts();
    // The invisible widget whose notification a screen reader speaks
    // (BorvikAnsage.cpp, with announce).
    void buildAnnouncement();
    // The table's look, the model's start state shown, no current cell and a
    // white picture.
    void FormCreate();
    // Keeps the layout's position when the window fits on its screen,
    // otherwise moves it there by windowPlace.
    void placeOnScreen();
    // Each result field narrower than its text gets the whole text as its
    // tooltip, and none while the text fits or is empty, after every write;
    // a result the command explains (FormModel::explanation) shows its way
    // there too, below.
    void showCutResultsInToolTips();
    void showResultToolTip(ResultField field);
    void connectHandlers();
    // Registers the exits, key handlers and key hooks of the controls with
    // the window's input rules (m_input).
    void watchInput();
    bool scrollBarKey(QKeyEvent* event);
    // The table's clipboard and focus keys, sent to receiver (the table or a
    // widget inside it); true when the key was taken.
    bool tableKey(QWidget* receiver, QKeyEvent* event);
    // The focus to the next or previous control of the tab order after the table.
    void focusBesideTable(bool next);
    // What a screen reader speaks for a data cell of the table.
    QString spokenCellText(int col, int row) const;

    // The view of the model (BorvikView.cpp). carryOut shows what the model's
    // program writes changed, then carries out each effect in order, showing
    // the texts written before every box, beep or move of the focus.
    void carryOut(const Reaction& reaction);
    void showState();
    // Before the table is told of the model's writes: the spoken texts of the
    // rows they changed, as they were, for a screen reader.
    void tellSpokenBefore(const FormChanges& changes);
    void showPlot();
    // Runs a routine of the model alone (the tests' and benchmarks' window
    // routines, tests/support/WindowRoutines.h) and shows its effects, which
    // effects takes from the model, also those before a fault, which then goes
    // on to the caller.
    friend class WindowRoutines;
    void runShown(const std::function<void(FormModel&)>& routine,
                  const std::function<Reaction(FormModel&)>& effects);
    // The widget of a control the model names.
    QWidget* controlWidget(Control control) const;
    // Tells a screen reader text without moving the focus.
    void announce(const QString& text);

    // Controls, named as in the layout; tests find them by their objectName,
    // which is the same name.
    QGroupBox* GroupBox_Daten = nullptr;
    QGroupBox* GroupBox_Boxplot = nullptr;

    StringGrid* StringGrid1 = nullptr;
    QPushButton* Button_Realfeld = nullptr;
    QPushButton* Button_IntFeld = nullptr;
    QGroupBox* GroupBoxAnzahlElemente = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLineEdit* Edit_Anzahl = nullptr;

    ImageView* Image1 = nullptr;
    QPushButton* ButtonClipbrd = nullptr;

    QPushButton* ButtonBerechne_Stat = nullptr;
    QGroupBox* GroupBoxMedian = nullptr;
    QGroupBox* GroupBoxMittelwert = nullptr;
    QGroupBox* GroupBoxVarianz2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox_Perzentile = nullptr;
    QGroupBox* GroupBoxModalwert = nullptr;
    QGroupBox* GroupBoxMinMaxRange = nullptr;

    // The percentage of the percentile, the one input among the results.
    QLineEdit* Edit_bisProz = nullptr;
    // The thirteen result fields, indexed by ResultField; resultEdit(measure)
    // is the field that shows a measure.
    std::array<QLineEdit*, ResultFieldCount> m_results{};
    QLineEdit* resultEdit(ResultField measure) const {
        return m_results[static_cast<std::size_t>(measure)];
    }

    // The picture of Image1. Draw into it and call Image1->update().
    QImage m_bild;
    // Column "sortiert" shows the command's sorted copy (not the zeros of
    // start-up or of a sample button); a screen reader then hears it. The
    // model's sortedShown as the table shows it: it follows the table's texts.
    bool m_sortiertGefuellt = false;

    Platform& m_platform;
    // The window's rules and state; the widgets show it.
    FormModel m_form;
    QScrollArea* m_scrollArea = nullptr;
    // An empty, zero-sized notification that a screen reader hears when it is
    // announced (announce); nothing of it is seen.
    QWidget* m_announcement = nullptr;
    QWidget* m_client = nullptr;
    // The input rules of this window. A member, so it stops watching before
    // ~QWidget closes the window, which moves the focus.
    InputRules m_input;
};

// The program state, owned by this unit for the whole run; the window's model
// works on it. FormCreate sets it anew, so every new window starts from the
// same state. Anzahl, Prozent, FeldXi and FeldSortiert name its parts.
extern ProgramState Programmzustand;
inline std::int32_t& Anzahl = Programmzustand.Anzahl;
inline std::int32_t& Prozent = Programmzustand.Prozent;
inline tFeld& FeldXi = Programmzustand.FeldXi;
inline tFeld& FeldSortiert = Programmzustand.FeldSortiert;
