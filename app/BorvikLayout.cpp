// The window's controls: geometry at 96 dpi relative to the parent, captions,
// colours, fonts and tab order.

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Borvik.h"
#include "controls/FieldEdit.h"
#include "form/Interaction.h"
#include "table/UStringGrid.h"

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

std::string resultFieldObjectName(ResultField field) {
    return "Edit_" + std::string(resultFieldName(field));
}

namespace {

// The group boxes' backgrounds: a pale violet for the statistics side, a pale
// mint for the data and the plot.
constexpr QColor violet(255, 242, 255);
constexpr QColor mint(242, 255, 255);

QString qName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void place(QWidget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, QRect bounds,
                    const QColor* colour) {
    // The box's bold 13-pixel face before its title and its controls, so that
    // each is measured once, in the face it shows.
    auto* box = new QGroupBox(parent);
    box->setFont(sansFont(13, true));
    box->setTitle(caption);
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

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect bounds,
              const QFont* font = nullptr) {
    auto* text = new QLabel(caption, parent);
    if (font != nullptr) {
        text->setFont(*font);
    }
    place(text, name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The labels size themselves to their caption: the layout's widths were
    // measured for a narrower face, and a caption in Liberation Sans must not
    // be cut off.
    text->resize(std::max(bounds.width(), text->fontMetrics().horizontalAdvance(caption)),
                 bounds.height());
    return text;
}

QLineEdit* field(QWidget* parent, const char* name, QRect bounds, const QString& accessibleName) {
    auto* edit = new FieldEdit(parent);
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
    palette.setColor(QPalette::Base, Cream);
    edit->setPalette(palette);
    return edit;
}

// A caption beside a result field, in its group's font or, with big, in
// the bold 16-pixel face of the formula letters.
struct Caption {
    const char* name = nullptr;
    QStringView text;
    QRect bounds;
    bool big = false;
};

// The thirteen result fields, one row each in the order of ResultField: the
// group box it sits in, its name for a screen reader, its bounds, and the
// captions made just before it. Each
// field is named resultFieldObjectName (Edit_Min).
struct ResultFieldRow {
    ResultField measure;
    const char* group;
    QStringView accessibleName;
    QRect bounds;
    std::array<Caption, 3> captions;
};

// The Greek letters are Unicode characters in the sans face, so they need
// no symbol font on the machine. Label4 puts an underscore just above the x
// of "x =", so that the two read as x-bar; lblnminus1 sets n-1 low beside
// the sigma.
constexpr ResultFieldRow ResultFieldRows[] = {
    {ResultField::Min,
     "GroupBoxMinMaxRange",
     u"Minimum",
     {56, 24, 57, 24},
     {{{"LabelMin", u"min =", {8, 24, 37, 16}}}}},
    {ResultField::Max,
     "GroupBoxMinMaxRange",
     u"Maximum",
     {56, 56, 57, 24},
     {{{"LabelMax", u"max=", {8, 56, 37, 16}}}}},
    {ResultField::Range,
     "GroupBoxMinMaxRange",
     u"Spannweite",
     {256, 38, 57, 24},
     {{{"LabelRange", u"Spannweite = ", {160, 40, 97, 16}}}}},
    {ResultField::Modalwert,
     "GroupBoxModalwert",
     u"Modalwert",
     {56, 24, 73, 24},
     {{{"LabelModalwert", u"mod =", {8, 24, 43, 16}}}}},
    {ResultField::Median,
     "GroupBoxMedian",
     u"Median",
     {56, 24, 73, 24},
     {{{"lblMedian", u"med =", {8, 24, 43, 16}}}}},
    {ResultField::Mittelwert,
     "GroupBoxMittelwert",
     u"Mittelwert",
     {81, 32, 73, 24},
     {{{"lblMittelwert", u"x =", {34, 32, 24, 20}, true},
       {"Label4", u"_", {34, 16, 11, 20}, true}}}},
    {ResultField::Varianz2,
     "GroupBoxVarianz2",
     u"Varianz",
     {56, 24, 73, 24},
     {{{"lblVarianz", u"V =", {24, 24, 28, 20}, true}}}},
    {ResultField::Standardabweichung2,
     "GroupBox2",
     u"Standardabweichung",
     {81, 24, 73, 24},
     {{{"lblSigma", u"\u03C3", {9, 24, 11, 20}, true},
       {"Label28", u" =", {53, 29, 16, 20}, true},
       {"lblnminus1", u"n-1", {23, 34, 22, 16}}}}},
    {ResultField::Perzentil,
     "GroupBox_Perzentile",
     u"Perzentil",
     {267, 28, 49, 24},
     {{{"lblxmax", u"==> x[max] = ", {173, 33, 90, 16}}}}},
    {ResultField::Q1,
     "GroupBox_Perzentile",
     u"1. Quartil",
     {96, 63, 57, 24},
     {{{"lblQ1", u"1.Quartil =", {21, 68, 70, 16}}}}},
    {ResultField::Q3,
     "GroupBox_Perzentile",
     u"3. Quartil",
     {264, 64, 57, 24},
     {{{"lblQ3", u"3.Quartil =", {184, 69, 70, 16}}}}},
    {ResultField::IQR,
     "GroupBox_Perzentile",
     u"Interquartilsabstand",
     {64, 105, 57, 24},
     {{{"Label_IQR", u"IQR =", {21, 108, 39, 16}}}}},
    {ResultField::ZuZo,
     "GroupBox_Perzentile",
     u"Zäune",
     {220, 105, 115, 24},
     {{{"LabelZuZo", u"[zu ; zo] = ", {150, 108, 70, 16}}}}},
};

constexpr bool inResultFieldOrder() {
    int index = 0;
    for (const ResultFieldRow& row : ResultFieldRows) {
        if (static_cast<int>(row.measure) != index++) {
            return false;
        }
    }
    return index == ResultFieldCount;
}
static_assert(inResultFieldOrder(), "one row for each result field, in the order of ResultField");

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect bounds) {
    auto* push = new QPushButton(caption, parent);
    place(push, name, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    push->setFocusPolicy(Qt::StrongFocus);
    // A focused button acts on Enter as on Space, as desktop buttons do.
    push->setAutoDefault(true);
    return push;
}

} // namespace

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
    buildClientArea(white);

    buildAnnouncement();

    // Left to right on screen.
    auto* GroupBox_Statistik =
        groupBox(m_client, "GroupBox_Statistik", QStringLiteral("  Statistik  "),
                 {415, 5, 400, 556}, &violet);
    GroupBox_Daten = groupBox(m_client, "GroupBox_Daten", QStringLiteral("  Daten xi eingeben  "),
                              {5, 5, 243, 556}, &mint);
    GroupBox_Boxplot = groupBox(m_client, "GroupBox_Boxplot", QStringLiteral("  Boxplot  "),
                                {250, 5, 160, 556}, &mint);
    buildDataGroup();
    buildPlotGroup();
    buildStatistikGroup(GroupBox_Statistik);
    setLayoutFonts();

    // The tab order is the model's (tabOrder): each control after the one
    // before it, the last followed by the first.
    const std::vector<std::string_view>& order = tabOrder(TabOrder::Window);
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(findChild<QWidget*>(qName(order[i - 1])), findChild<QWidget*>(qName(order[i])));
    }

    resize(ClientWidth, ClientHeight);
    move(399, 140);
}

void TForm1::buildClientArea(const QPalette& white) {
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
}

void TForm1::buildDataGroup() {
    // GroupBox_Daten
    StringGrid1 = new StringGrid(GroupBox_Daten);
    place(StringGrid1, "StringGrid1", 10, 18, 220, 367);
    StringGrid1->setAccessibleName(QStringLiteral("Daten"));
    // How to type into the table, and (Tab moves within it) how to leave it,
    // said and shown.
    const QString help =
        QString::fromUtf8(TabellenHilfe) + u' ' + QString::fromUtf8(TabelleVerlassen);
    StringGrid1->setAccessibleDescription(help);
    StringGrid1->setToolTip(help);
    StringGrid1->setColCount(TabellenSpalten);
    StringGrid1->setRowCount(15);
    StringGrid1->setDefaultColWidth(65);
    StringGrid1->setDefaultRowHeight(16);
    StringGrid1->setFixedColor(Cream);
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
}

void TForm1::buildPlotGroup() {
    // GroupBox_Boxplot
    Image1 = new ImageView(m_bild, GroupBox_Boxplot);
    place(Image1, "Image1", 5, 20, 150, 477);
    Image1->setFocusPolicy(Qt::NoFocus);
    Image1->setAccessibleName(QStringLiteral("Boxplot"));
    ButtonClipbrd = button(GroupBox_Boxplot, "ButtonClipbrd", QStringLiteral("Plot ins Clipboard"),
                           {10, 512, 137, 25});
}

void TForm1::buildStatistikGroup(QGroupBox* GroupBox_Statistik) {
    // GroupBox_Statistik
    ButtonBerechne_Stat = button(GroupBox_Statistik, "ButtonBerechne_Stat",
                                 QStringLiteral("Berechne die Statistik"), {104, 496, 193, 45});
    ButtonBerechne_Stat->setFont(sansFont(15, true));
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

    // The first line of the percentiles reads Σ x[i] <= [percentage] % ==>
    // x[max] = [percentile]; the percentage is the one input among the results.
    const QFont sumFont = sansFont(13, true);
    label(GroupBox_Perzentile, "lblSumme", QStringLiteral("\u03A3"), {23, 32, 9, 16}, &sumFont);
    label(GroupBox_Perzentile, "lblxi", QStringLiteral("x[i] <="), {39, 32, 42, 16});
    Edit_bisProz =
        field(GroupBox_Perzentile, "Edit_bisProz", {87, 32, 49, 24}, QStringLiteral("Prozent"));
    Edit_bisProz->setText(QStringLiteral("60"));
    label(GroupBox_Perzentile, "Label19", QStringLiteral("%"), {140, 32, 14, 16});

    const QFont bigFont = sansFont(16, true);
    for (const ResultFieldRow& row : ResultFieldRows) {
        auto* group = m_client->findChild<QGroupBox*>(QLatin1String(row.group));
        for (const Caption& caption : row.captions) {
            if (caption.name != nullptr) {
                label(group, caption.name, caption.text.toString(), caption.bounds,
                      caption.big ? &bigFont : nullptr);
            }
        }
        QLineEdit* edit = resultField(group, resultFieldObjectName(row.measure).c_str(), row.bounds,
                                      row.accessibleName.toString());
        m_results[static_cast<std::size_t>(row.measure)] = edit;
    }
}

void TForm1::setLayoutFonts() {
    const QFont boxFont = sansFont(13, true);
    // Fonts: every group box has its own bold 13-pixel face from its creation
    // on (groupBox), which the controls inside inherit; so have the three
    // smaller buttons. A label that was given a font of its own keeps it: a
    // child takes from its parent's font only what its own font leaves unset.
    Button_Realfeld->setFont(boxFont);
    Button_IntFeld->setFont(boxFont);
    ButtonClipbrd->setFont(boxFont);
    QPalette blue = ButtonBerechne_Stat->palette();
    blue.setColor(QPalette::ButtonText, Qt::blue);
    ButtonBerechne_Stat->setPalette(blue);
}
