// The window's controls: geometry at 96 dpi relative to the parent, captions,
// colours, fonts, tab order, and the connections of Qt's signals and hooks to
// the handlers, each through the fault boundary.

#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/Borvik.h"
#include "table/UStringGrid.h"

namespace {

// "MS Sans Serif" is not installed on a Linux desktop; Liberation Sans of the
// same pixel height is the nearest plain sans face the set-up installs. The
// metric-compatible Liberation Sans also stands in for "Arial", which every
// Windows PC has: there Arial takes its place with the same widths.
QFont sansFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The group boxes' backgrounds: a pale violet for the statistics side, a pale
// mint for the data and the plot; cream marks the read-only result fields.
const QColor violet(255, 242, 255);
const QColor mint(242, 255, 255);
const QColor cream(255, 251, 240);

void place(QWidget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, QRect bounds,
                    const QColor* colour) {
    auto* box = new QGroupBox(caption, parent);
    place(box, name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    // Its own caption without the blanks around it: Qt would name a group box
    // inside another one after the outer box's title.
    box->setAccessibleName(caption.trimmed());
    if (colour != nullptr) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, *colour);
        box->setPalette(palette);
        box->setAutoFillBackground(true);
    }
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect bounds) {
    auto* text = new QLabel(caption, parent);
    place(text, name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The labels size themselves to their caption: the layout's widths were
    // measured for a narrower face, and a caption in Liberation Sans must not
    // be cut off.
    text->resize(std::max(bounds.width(), text->sizeHint().width()), bounds.height());
    return text;
}

QLineEdit* field(QWidget* parent, const char* name, QRect bounds, const QString& accessibleName) {
    auto* edit = new QLineEdit(parent);
    place(edit, name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    edit->setAccessibleName(accessibleName);
    return edit;
}

// A read-only result field on cream; it still takes the focus.
QLineEdit* resultField(QWidget* parent, const char* name, QRect bounds,
                       const QString& accessibleName) {
    QLineEdit* edit = field(parent, name, bounds, accessibleName);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::StrongFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, cream);
    edit->setPalette(palette);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect bounds) {
    auto* push = new QPushButton(caption, parent);
    place(push, name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    push->setFocusPolicy(Qt::StrongFocus);
    // A focused button acts on Enter as on Space, as desktop buttons do.
    push->setAutoDefault(true);
    return push;
}

// A scroll bar that shows the keyboard focus, which the style does not draw
// on one: a frame in the highlight colour while it has the focus, as a
// focused field shows it.
class FocusScrollBar : public QScrollBar {
  public:
    using QScrollBar::QScrollBar;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus()) {
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The announcement widget speaks as a notification: a screen reader (Orca
// among them) speaks a notification when it is shown, wherever the focus is.
// Qt's bridge passes no text with a changed name or description, so a
// change of either is not spoken.
const QLatin1String AnnouncementName("Ansage");

QAccessibleInterface* announcementInterface(const QString& /*className*/, QObject* object) {
    if (object != nullptr && object->isWidgetType() && object->objectName() == AnnouncementName) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

void TForm1::announce(const QString& text) {
    m_announcement->setAccessibleName(text);
    QAccessibleEvent shown(m_announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

ImageView::ImageView(const QImage& picture, QWidget* parent)
    : QWidget(parent), m_picture(picture) {}

void ImageView::setSharpDrawing(std::function<QImage(qreal ratio)> draw) {
    m_drawSharp = std::move(draw);
    m_sharp = QImage();
    update();
}

void ImageView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The ratio of what is painted on: the screen, or a grab of the widget.
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (ratio != 1.0 && m_drawSharp) {
        if (m_sharp.isNull() || m_sharp.devicePixelRatio() != ratio) {
            m_sharp = m_drawSharp(ratio);
        }
        if (!m_sharp.isNull()) {
            painter.drawImage(0, 0, m_sharp);
            return;
        }
    }
    painter.drawImage(0, 0, m_picture);
}

void TForm1::buildLayout() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Beschreibende Statistik Kv 2019"));
    // The program's icon for the title bar and the task bar. Each size is read
    // only when the window system asks for it.
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/borvikp-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
    setFont(sansFont(11, false));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The controls sit on a client area of fixed size; a smaller window
    // scrolls it, a larger one only adds empty space.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("ClientArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    outer->addWidget(m_scrollArea);
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("Client"));
    m_client->setFixedSize(ClientWidth, ClientHeight);
    m_client->setAutoFillBackground(true);
    m_scrollArea->setWidget(m_client);
    m_scrollArea->viewport()->setAutoFillBackground(true);
    m_scrollArea->viewport()->setPalette(white);
    m_scrollArea->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);

    const QFont boxFont = sansFont(13, true);

    static const bool announcementSpeaks = [] {
        QAccessible::installFactory(announcementInterface);
        return true;
    }();
    Q_UNUSED(announcementSpeaks);
    m_announcement = new QWidget(m_client);
    m_announcement->setObjectName(AnnouncementName);
    m_announcement->setGeometry(0, 0, 0, 0);
    m_announcement->setFocusPolicy(Qt::NoFocus);

    // Left to right on screen; created in the order of their tab places.
    auto* GroupBox_Statistik =
        groupBox(m_client, "GroupBox_Statistik", QStringLiteral("  Statistik  "),
                 {415, 5, 400, 556}, &violet);
    GroupBox_Daten = groupBox(m_client, "GroupBox_Daten", QStringLiteral("  Daten xi eingeben  "),
                              {5, 5, 243, 556}, &mint);
    GroupBox_Boxplot = groupBox(m_client, "GroupBox_Boxplot", QStringLiteral("  Boxplot  "),
                                {250, 5, 160, 556}, &mint);

    // GroupBox_Daten
    StringGrid1 = new StringGrid(GroupBox_Daten);
    place(StringGrid1, "StringGrid1", 10, 18, 220, 367);
    StringGrid1->setAccessibleName(QStringLiteral("Daten"));
    // Tab moves within the table; how to leave it is said, and shown.
    const QString leaveTable = QStringLiteral("Strg+Tab: weiter, Strg+Umschalt+Tab: zurück");
    StringGrid1->setAccessibleDescription(leaveTable);
    StringGrid1->setToolTip(leaveTable);
    StringGrid1->setColCount(TabellenSpalten);
    StringGrid1->setRowCount(15);
    StringGrid1->setDefaultColWidth(65);
    StringGrid1->setDefaultRowHeight(16);
    StringGrid1->setFixedColor(cream);
    GridOptions resourceOptions;
    resourceOptions.rangeSelect = true;
    resourceOptions.editing = true;
    resourceOptions.tabs = true;
    StringGrid1->setOptions(resourceOptions);
    Button_Realfeld = button(GroupBox_Daten, "Button_Realfeld",
                             QStringLiteral("Real-Feld erzeugen"), {42, 494, 160, 25});
    Button_IntFeld = button(GroupBox_Daten, "Button_IntFeld", QStringLiteral("Int-Feld erzeugen"),
                            {42, 526, 160, 25});
    GroupBoxAnzahlElemente =
        groupBox(GroupBox_Daten, "GroupBoxAnzahlElemente", QStringLiteral("  Anzahl Elemente  "),
                 {18, 400, 207, 81}, nullptr);
    ScrollBar1 = new FocusScrollBar(Qt::Horizontal, GroupBoxAnzahlElemente);
    place(ScrollBar1, "ScrollBar1", 16, 55, 177, 17);
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setValue(0);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    ScrollBar1->setFocusPolicy(Qt::StrongFocus);
    ScrollBar1->setAccessibleName(QStringLiteral("Anzahl Elemente"));
    Edit_Anzahl =
        field(GroupBoxAnzahlElemente, "Edit_Anzahl", {64, 22, 49, 24}, QStringLiteral("Anzahl"));
    Edit_Anzahl->setText(QStringLiteral("10"));

    // GroupBox_Boxplot
    Image1 = new ImageView(m_bild, GroupBox_Boxplot);
    place(Image1, "Image1", 5, 20, 150, 477);
    Image1->setFocusPolicy(Qt::NoFocus);
    Image1->setAccessibleName(QStringLiteral("Boxplot"));
    ButtonClipbrd = button(GroupBox_Boxplot, "ButtonClipbrd", QStringLiteral("Plot ins Clipboard"),
                           {10, 512, 137, 25});

    // GroupBox_Statistik
    ButtonBerechne_Stat = button(GroupBox_Statistik, "ButtonBerechne_Stat",
                                 QStringLiteral("Berechne die Statistik"), {104, 496, 193, 45});
    GroupBoxMedian = groupBox(GroupBox_Statistik, "GroupBoxMedian", QStringLiteral("Median"),
                              {16, 190, 161, 57}, nullptr);
    GroupBoxMittelwert = groupBox(GroupBox_Statistik, "GroupBoxMittelwert",
                                  QStringLiteral("Mittelwert"), {198, 185, 189, 65}, nullptr);
    GroupBoxVarianz2 = groupBox(GroupBox_Statistik, "GroupBoxVarianz2",
                                QStringLiteral(" Varianz n-1 "), {16, 260, 162, 57}, nullptr);
    GroupBox2 = groupBox(GroupBox_Statistik, "GroupBox2", QStringLiteral("Standardabweichung n-1"),
                         {198, 260, 189, 57}, nullptr);
    GroupBox_Perzentile = groupBox(GroupBox_Statistik, "GroupBox_Perzentile",
                                   QStringLiteral("Perzentile"), {17, 330, 362, 151}, nullptr);
    GroupBoxModalwert = groupBox(GroupBox_Statistik, "GroupBoxModalwert",
                                 QStringLiteral("Modalwert"), {16, 124, 153, 57}, nullptr);
    GroupBoxMinMaxRange =
        groupBox(GroupBox_Statistik, "GroupBoxMinMaxRange",
                 QStringLiteral("  Min Max Spannweite  "), {16, 20, 361, 93}, nullptr);

    LabelMin = label(GroupBoxMinMaxRange, "LabelMin", QStringLiteral("min ="), {8, 24, 37, 16});
    LabelMax = label(GroupBoxMinMaxRange, "LabelMax", QStringLiteral("max="), {8, 56, 37, 16});
    LabelRange = label(GroupBoxMinMaxRange, "LabelRange", QStringLiteral("Spannweite = "),
                       {160, 40, 97, 16});
    m_results.Edit_Min =
        resultField(GroupBoxMinMaxRange, "Edit_Min", {56, 24, 57, 24}, QStringLiteral("Minimum"));
    m_results.Edit_Max =
        resultField(GroupBoxMinMaxRange, "Edit_Max", {56, 56, 57, 24}, QStringLiteral("Maximum"));
    m_results.Edit_Range = resultField(GroupBoxMinMaxRange, "Edit_Range", {256, 38, 57, 24},
                                       QStringLiteral("Spannweite"));

    LabelModalwert =
        label(GroupBoxModalwert, "LabelModalwert", QStringLiteral("mod ="), {8, 24, 43, 16});
    m_results.Edit_Modalwert = resultField(GroupBoxModalwert, "Edit_Modalwert", {56, 24, 73, 24},
                                           QStringLiteral("Modalwert"));

    lblMedian = label(GroupBoxMedian, "lblMedian", QStringLiteral("med ="), {8, 24, 43, 16});
    m_results.Edit_Median =
        resultField(GroupBoxMedian, "Edit_Median", {56, 24, 73, 24}, QStringLiteral("Median"));

    const QFont bigFont = sansFont(16, true);
    lblMittelwert =
        label(GroupBoxMittelwert, "lblMittelwert", QStringLiteral("x ="), {34, 32, 24, 20});
    lblMittelwert->setFont(bigFont);
    // An underscore just above the x of "x =", so that the two read as x-bar.
    QLabel* Label4 = label(GroupBoxMittelwert, "Label4", QStringLiteral("_"), {34, 16, 11, 20});
    Label4->setFont(bigFont);
    m_results.Edit_Mittelwert = resultField(GroupBoxMittelwert, "Edit_Mittelwert", {81, 32, 73, 24},
                                            QStringLiteral("Mittelwert"));

    lblVarianz = label(GroupBoxVarianz2, "lblVarianz", QStringLiteral("V ="), {24, 24, 28, 20});
    lblVarianz->setFont(bigFont);
    m_results.Edit_Varianz2 =
        resultField(GroupBoxVarianz2, "Edit_Varianz2", {56, 24, 73, 24}, QStringLiteral("Varianz"));

    // The Greek letters are Unicode characters in the sans face, so they need
    // no symbol font on the machine.
    lblSigma = label(GroupBox2, "lblSigma", QStringLiteral("\u03C3"), {9, 24, 11, 20});
    lblSigma->setFont(bigFont);
    QLabel* Label28 = label(GroupBox2, "Label28", QStringLiteral(" ="), {53, 29, 16, 20});
    Label28->setFont(bigFont);
    lblnminus1 = label(GroupBox2, "lblnminus1", QStringLiteral("n-1"), {23, 34, 22, 16});
    m_results.Edit_Standardabweichung2 =
        resultField(GroupBox2, "Edit_Standardabweichung2", {81, 24, 73, 24},
                    QStringLiteral("Standardabweichung"));

    lblSumme = label(GroupBox_Perzentile, "lblSumme", QStringLiteral("\u03A3"), {23, 32, 9, 16});
    lblSumme->setFont(sansFont(13, true));
    lblxi = label(GroupBox_Perzentile, "lblxi", QStringLiteral("x[i] <="), {39, 32, 42, 16});
    Edit_bisProz =
        field(GroupBox_Perzentile, "Edit_bisProz", {87, 32, 49, 24}, QStringLiteral("Prozent"));
    Edit_bisProz->setText(QStringLiteral("60"));
    label(GroupBox_Perzentile, "Label19", QStringLiteral("%"), {140, 32, 14, 16});
    lblxmax =
        label(GroupBox_Perzentile, "lblxmax", QStringLiteral("==> x[max] = "), {173, 33, 90, 16});
    m_results.Edit_Perzentil = resultField(GroupBox_Perzentile, "Edit_Perzentil", {267, 28, 49, 24},
                                           QStringLiteral("Perzentil"));
    lblQ1 = label(GroupBox_Perzentile, "lblQ1", QStringLiteral("1.Quartil ="), {21, 68, 70, 16});
    m_results.Edit_Q1 =
        resultField(GroupBox_Perzentile, "Edit_Q1", {96, 63, 57, 24}, QStringLiteral("1. Quartil"));
    lblQ3 = label(GroupBox_Perzentile, "lblQ3", QStringLiteral("3.Quartil ="), {184, 69, 70, 16});
    m_results.Edit_Q3 = resultField(GroupBox_Perzentile, "Edit_Q3", {264, 64, 57, 24},
                                    QStringLiteral("3. Quartil"));
    Label_IQR = label(GroupBox_Perzentile, "Label_IQR", QStringLiteral("IQR ="), {21, 108, 39, 16});
    m_results.Edit_IQR = resultField(GroupBox_Perzentile, "Edit_IQR", {64, 105, 57, 24},
                                     QStringLiteral("Interquartilsabstand"));
    LabelZuZo =
        label(GroupBox_Perzentile, "LabelZuZo", QStringLiteral("[zu ; zo] = "), {150, 108, 70, 16});
    m_results.Edit_ZuZo =
        resultField(GroupBox_Perzentile, "Edit_ZuZo", {220, 105, 115, 24}, QStringLiteral("Zäune"));

    // Fonts: every group box has its own bold 13-pixel face, which the
    // controls inside inherit; so have the three smaller buttons. A label
    // that was given a font of its own above keeps it: a child takes from
    // its parent's font only what its own font leaves unset.
    for (QGroupBox* box : m_client->findChildren<QGroupBox*>()) {
        box->setFont(boxFont);
    }
    Button_Realfeld->setFont(boxFont);
    Button_IntFeld->setFont(boxFont);
    ButtonClipbrd->setFont(boxFont);
    ButtonBerechne_Stat->setFont(sansFont(15, true));
    QPalette blue = ButtonBerechne_Stat->palette();
    blue.setColor(QPalette::ButtonText, Qt::blue);
    ButtonBerechne_Stat->setPalette(blue);

    // Tab order: each container's children right after the container's place.
    QWidget* const tabOrder[] = {
        ButtonBerechne_Stat,
        m_results.Edit_Median,
        m_results.Edit_Mittelwert,
        m_results.Edit_Varianz2,
        m_results.Edit_Standardabweichung2,
        Edit_bisProz,
        m_results.Edit_Perzentil,
        m_results.Edit_Q1,
        m_results.Edit_Q3,
        m_results.Edit_IQR,
        m_results.Edit_ZuZo,
        m_results.Edit_Modalwert,
        m_results.Edit_Min,
        m_results.Edit_Max,
        m_results.Edit_Range,
        StringGrid1,
        Button_Realfeld,
        Button_IntFeld,
        ScrollBar1,
        Edit_Anzahl,
        ButtonClipbrd,
    };
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    resize(ClientWidth, ClientHeight);
    move(399, 140);
}

void TForm1::connectHandlers() {
    const auto click = [this](QPushButton* push, void (TForm1::*handler)()) {
        connect(push, &QPushButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    click(ButtonBerechne_Stat, &TForm1::ButtonBerechne_StatClick);
    click(Button_Realfeld, &TForm1::Button_RealfeldClick);
    click(Button_IntFeld, &TForm1::Button_IntFeldClick);
    click(ButtonClipbrd, &TForm1::ButtonClipbrdClick);

    // Only the user's moves and typing emit these; the program's own writes go
    // through setScrollBarPosition and setAnzahlText.
    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this] { guarded([this] { ScrollBar1Change(); }); });
    connect(Edit_Anzahl, &QLineEdit::textEdited, this,
            [this] { guarded([this] { Edit_AnzahlChange(); }); });

    // Text reaches a field only while it has the focus, never by a drop.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        field->setAcceptDrops(false);
    }

    StringGrid1->onSelectCell = [this](int col, int row, bool& canSelect) {
        guarded([&] { StringGrid1SelectCell(col, row, canSelect); });
    };
    StringGrid1->onKeyDown = [this](std::uint16_t& key) {
        guarded([&] { StringGrid1KeyDown(key); });
    };
    StringGrid1->onKeyPress = [this](char32_t& key) { guarded([&] { StringGrid1KeyPress(key); }); };
    StringGrid1->onExit = [this] { guarded([this] { StringGrid1Exit(); }); };
    StringGrid1->spokenText = [this](int col, int row) { return spokenCellText(col, row); };
}
