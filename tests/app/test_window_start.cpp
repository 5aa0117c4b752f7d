// The window as the user first sees it: controls, layout, colours, fonts,
// start-up state, tab order.

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "tests/app/WindowFixture.h"

namespace {

QString textOf(QWidget* widget) {
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        return box->title();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        return button->text();
    }
    return {};
}

const QColor cream(255, 251, 240);

// All 52 controls. Every row states the window's design, not the code:
// parent, place, size and caption of each control as the layout prescribes
// them, checked row by row against the design's tables. Two rows hold the
// state after start-up instead of the layout's, because start-up changes
// them: StringGrid1's bounds (the layout's 220 x 367 become 225 x 320) and
// Edit_Anzahl's text (the layout's "10" becomes the count "11"). A failing
// row is a change of what the user sees, to be made on purpose. The captions
// of lblSigma and lblSumme are the Greek letters the user reads there (UTF-8).
struct LayoutControl {
    const char* name;
    const char* parent;
    QRect bounds;
    const char* text;
};

const LayoutControl Layout[] = {
    {"GroupBox_Statistik", "Client", {415, 5, 400, 556}, "  Statistik  "},
    {"GroupBox_Daten", "Client", {5, 5, 243, 556}, "  Daten xi eingeben  "},
    {"GroupBox_Boxplot", "Client", {250, 5, 160, 556}, "  Boxplot  "},
    {"StringGrid1", "GroupBox_Daten", {10, 18, 225, 320}, ""},
    {"Button_Realfeld", "GroupBox_Daten", {42, 494, 160, 25}, "Real-Feld erzeugen"},
    {"Button_IntFeld", "GroupBox_Daten", {42, 526, 160, 25}, "Int-Feld erzeugen"},
    {"GroupBoxAnzahlElemente", "GroupBox_Daten", {18, 400, 207, 81}, "  Anzahl Elemente  "},
    {"ScrollBar1", "GroupBoxAnzahlElemente", {16, 55, 177, 17}, ""},
    {"Edit_Anzahl", "GroupBoxAnzahlElemente", {64, 22, 49, 24}, "11"},
    {"Image1", "GroupBox_Boxplot", {5, 20, 150, 477}, ""},
    {"ButtonClipbrd", "GroupBox_Boxplot", {10, 512, 137, 25}, "Plot ins Clipboard"},
    {"ButtonBerechne_Stat", "GroupBox_Statistik", {104, 496, 193, 45}, "Berechne die Statistik"},
    {"GroupBoxMedian", "GroupBox_Statistik", {16, 190, 161, 57}, "Median"},
    {"GroupBoxMittelwert", "GroupBox_Statistik", {198, 185, 189, 65}, "Mittelwert"},
    {"GroupBoxVarianz2", "GroupBox_Statistik", {16, 260, 162, 57}, " Varianz n-1 "},
    {"GroupBox2", "GroupBox_Statistik", {198, 260, 189, 57}, "Standardabweichung n-1"},
    {"GroupBox_Perzentile", "GroupBox_Statistik", {17, 330, 362, 151}, "Perzentile"},
    {"GroupBoxModalwert", "GroupBox_Statistik", {16, 124, 153, 57}, "Modalwert"},
    {"GroupBoxMinMaxRange", "GroupBox_Statistik", {16, 20, 361, 93}, "  Min Max Spannweite  "},
    {"LabelMin", "GroupBoxMinMaxRange", {8, 24, 37, 16}, "min ="},
    {"LabelMax", "GroupBoxMinMaxRange", {8, 56, 37, 16}, "max="},
    {"LabelRange", "GroupBoxMinMaxRange", {160, 40, 97, 16}, "Spannweite = "},
    {"Edit_Min", "GroupBoxMinMaxRange", {56, 24, 57, 24}, ""},
    {"Edit_Max", "GroupBoxMinMaxRange", {56, 56, 57, 24}, ""},
    {"Edit_Range", "GroupBoxMinMaxRange", {256, 38, 57, 24}, ""},
    {"LabelModalwert", "GroupBoxModalwert", {8, 24, 43, 16}, "mod ="},
    {"Edit_Modalwert", "GroupBoxModalwert", {56, 24, 73, 24}, ""},
    {"lblMedian", "GroupBoxMedian", {8, 24, 43, 16}, "med ="},
    {"Edit_Median", "GroupBoxMedian", {56, 24, 73, 24}, ""},
    {"lblMittelwert", "GroupBoxMittelwert", {34, 32, 24, 20}, "x ="},
    {"Label4", "GroupBoxMittelwert", {34, 16, 11, 20}, "_"},
    {"Edit_Mittelwert", "GroupBoxMittelwert", {81, 32, 73, 24}, ""},
    {"lblVarianz", "GroupBoxVarianz2", {24, 24, 28, 20}, "V ="},
    {"Edit_Varianz2", "GroupBoxVarianz2", {56, 24, 73, 24}, ""},
    {"lblSigma", "GroupBox2", {9, 24, 11, 20}, "\u03C3"},
    {"Label28", "GroupBox2", {53, 29, 16, 20}, " ="},
    {"lblnminus1", "GroupBox2", {23, 34, 22, 16}, "n-1"},
    {"Edit_Standardabweichung2", "GroupBox2", {81, 24, 73, 24}, ""},
    {"lblSumme", "GroupBox_Perzentile", {23, 32, 9, 16}, "\u03A3"},
    {"lblxi", "GroupBox_Perzentile", {39, 32, 42, 16}, "x[i] <="},
    {"Edit_bisProz", "GroupBox_Perzentile", {87, 32, 49, 24}, "60"},
    {"Label19", "GroupBox_Perzentile", {140, 32, 14, 16}, "%"},
    {"lblxmax", "GroupBox_Perzentile", {173, 33, 90, 16}, "==> x[max] = "},
    {"Edit_Perzentil", "GroupBox_Perzentile", {267, 28, 49, 24}, ""},
    {"lblQ1", "GroupBox_Perzentile", {21, 68, 70, 16}, "1.Quartil ="},
    {"Edit_Q1", "GroupBox_Perzentile", {96, 63, 57, 24}, ""},
    {"lblQ3", "GroupBox_Perzentile", {184, 69, 70, 16}, "3.Quartil ="},
    {"Edit_Q3", "GroupBox_Perzentile", {264, 64, 57, 24}, ""},
    {"Label_IQR", "GroupBox_Perzentile", {21, 108, 39, 16}, "IQR ="},
    {"Edit_IQR", "GroupBox_Perzentile", {64, 105, 57, 24}, ""},
    {"LabelZuZo", "GroupBox_Perzentile", {150, 108, 70, 16}, "[zu ; zo] = "},
    {"Edit_ZuZo", "GroupBox_Perzentile", {220, 105, 115, 24}, ""},
};

// Where a colour shows in the window as the user sees it (the form grabbed
// whole, the style's own drawing included).
enum class Shows {
    // Filled at the control's top left corner: for a group box, left of its
    // caption and above its frame line.
    Fill,
    // Nothing of its own: the same pixel as its group just left of it.
    GroupsFill,
    // The colour of its text: some pixels of the glyphs' strokes are exactly it.
    Text,
};

} // namespace

Q_DECLARE_METATYPE(Shows)

class WindowStartTest : public QObject {
    Q_OBJECT

  private slots:
    void controls_data();
    void controls();
    void controlCount();
    void resultFields_data();
    void resultFields();
    void colours_data();
    void colours();
    void fonts_data();
    void fonts();
    void windowSettings();
    void countAndPercentage();
    void state();
    void tableRows_data();
    void tableRows();
    void tableSettings();
    void plotSurface();
    void firstFocus();
    void tabOrder_data();
    void tabOrder();
    void smallWindowScrolls();
    void focusedButtonKeys_data();
    void focusedButtonKeys();
};

void WindowStartTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("text");
    for (const LayoutControl& control : Layout) {
        QTest::newRow(control.name)
            << QString::fromLatin1(control.name) << QString::fromLatin1(control.parent)
            << control.bounds << QString::fromUtf8(control.text);
    }
}

void WindowStartTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QFETCH(QString, text);
    WindowFixture w;
    auto* control = w.find<QWidget>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(textOf(control), text);
    QCOMPARE(control->isVisible(), true);
    if (qobject_cast<QLabel*>(control) != nullptr) {
        // Labels size themselves to their caption: the place and height are
        // fixed, the width is at least the layout's.
        QCOMPARE(control->pos(), bounds.topLeft());
        QCOMPARE(control->height(), bounds.height());
        QVERIFY2(control->width() >= bounds.width(), qPrintable(QString::number(control->width())));
        QVERIFY(control->focusPolicy() == Qt::NoFocus);
    } else {
        QCOMPARE(control->geometry(), bounds);
    }
}

// The controls the user sees are the layout's and no others, each under a
// name of its own: every visible widget of some size on the client area and
// in its group boxes (a control's own parts, such as the table's header,
// belong to the control).
void WindowStartTest::controlCount() {
    WindowFixture w;
    QStringList seen;
    QList<QWidget*> containers{w.find<QWidget>(QStringLiteral("Client"))};
    while (!containers.isEmpty()) {
        const QWidget* container = containers.takeFirst();
        for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible() || child->size().isEmpty()) {
                continue;
            }
            seen << child->objectName();
            if (qobject_cast<QGroupBox*>(child) != nullptr) {
                containers << child;
            }
        }
    }
    QStringList layout;
    for (const LayoutControl& control : Layout) {
        layout << QString::fromLatin1(control.name);
    }
    seen.sort();
    layout.sort();
    QCOMPARE(seen, layout);
}

void WindowStartTest::resultFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<bool>("readOnly");
    const auto row = [](const char* name, const QString& accessible, bool readOnly) {
        QTest::newRow(name) << QString::fromLatin1(name) << accessible << readOnly;
    };
    row("Edit_Min", "Minimum", true);
    row("Edit_Max", "Maximum", true);
    row("Edit_Range", "Spannweite", true);
    row("Edit_Modalwert", "Modalwert", true);
    row("Edit_Median", "Median", true);
    row("Edit_Mittelwert", "Mittelwert", true);
    row("Edit_Varianz2", "Varianz", true);
    row("Edit_Standardabweichung2", "Standardabweichung", true);
    row("Edit_Perzentil", "Perzentil", true);
    row("Edit_Q1", "1. Quartil", true);
    row("Edit_Q3", "3. Quartil", true);
    row("Edit_IQR", "Interquartilsabstand", true);
    row("Edit_ZuZo", QStringLiteral("Zäune"), true);
    row("Edit_bisProz", "Prozent", false);
    row("Edit_Anzahl", "Anzahl", false);
}

void WindowStartTest::resultFields() {
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    QFETCH(bool, readOnly);
    WindowFixture w;
    auto* field = w.find<QLineEdit>(name);
    QVERIFY(field != nullptr);
    QCOMPARE(field->accessibleName(), accessibleName);
    QCOMPARE(field->isReadOnly(), readOnly);
    // Read-only fields still take the focus (they are in the tab order).
    QCOMPARE(field->focusPolicy(), Qt::StrongFocus);
    const QColor expected = readOnly ? cream : QApplication::palette().color(QPalette::Base);
    QCOMPARE(field->palette().color(QPalette::Base), expected);
    if (readOnly) {
        QCOMPARE(field->text(), QString());
    }
}

void WindowStartTest::colours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Shows>("shows");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("window white") << "Form1" << Shows::Fill << QColor(Qt::white);
    QTest::newRow("Statistik violet (255, 242, 255)")
        << "GroupBox_Statistik" << Shows::Fill << QColor(255, 242, 255);
    QTest::newRow("Daten mint (242, 255, 255)")
        << "GroupBox_Daten" << Shows::Fill << QColor(242, 255, 255);
    QTest::newRow("Boxplot mint (242, 255, 255)")
        << "GroupBox_Boxplot" << Shows::Fill << QColor(242, 255, 255);
    QTest::newRow("inner box inherits") << "GroupBoxMedian" << Shows::GroupsFill << QColor();
    QTest::newRow("count box inherits")
        << "GroupBoxAnzahlElemente" << Shows::GroupsFill << QColor();
    QTest::newRow("command caption blue (0, 0, 255)")
        << "ButtonBerechne_Stat" << Shows::Text << QColor(0, 0, 255);
    QTest::newRow("table text navy (0, 0, 128)")
        << "StringGrid1" << Shows::Text << QColor(0, 0, 128);
}

void WindowStartTest::colours() {
    QFETCH(QString, name);
    QFETCH(Shows, shows);
    QFETCH(QColor, colour);
    WindowFixture w;
    QWidget* widget = name == QLatin1String("Form1") ? &w.form : w.find<QWidget>(name);
    QVERIFY(widget != nullptr);
    const QImage shown = w.form.grab().toImage();
    const QRect place(widget->mapTo(&w.form, QPoint(0, 0)), widget->size());
    const QPoint corner = place.topLeft() + QPoint(2, 2);
    switch (shows) {
    case Shows::Fill:
        QCOMPARE(shown.pixelColor(corner), colour);
        break;
    case Shows::GroupsFill:
        QCOMPARE(shown.pixelColor(corner), shown.pixelColor(corner - QPoint(6, 0)));
        break;
    case Shows::Text: {
        int strokes = 0;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                strokes += shown.pixelColor(x, y) == colour ? 1 : 0;
            }
        }
        QVERIFY2(strokes > 0, qPrintable(colour.name()));
        break;
    }
    }
}

void WindowStartTest::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    const auto row = [](const char* name, int size, bool bold) {
        QTest::newRow(name) << QString::fromLatin1(name) << size << bold;
    };
    row("GroupBox_Statistik", 13, true);
    row("GroupBox_Daten", 13, true);
    row("GroupBoxMedian", 13, true);
    row("LabelMin", 13, true);
    row("Edit_Min", 13, true);
    row("Button_Realfeld", 13, true);
    row("Button_IntFeld", 13, true);
    row("ButtonClipbrd", 13, true);
    row("ButtonBerechne_Stat", 15, true);
    row("lblMittelwert", 16, true);
    row("Label4", 16, true);
    row("lblVarianz", 16, true);
    row("Label28", 16, true);
    row("lblSigma", 16, true);
    row("lblSumme", 13, true);
    row("StringGrid1", 12, true);
}

// The face the text is drawn in, as the font database matched it on this
// system (a missing Liberation Sans would show as another family), and a
// caption drawn whole in the control's width.
void WindowStartTest::fonts() {
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    WindowFixture w;
    auto* widget = w.find<QWidget>(name);
    QVERIFY(widget != nullptr);
    const QFontInfo drawn = widget->fontInfo();
    QCOMPARE(drawn.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(drawn.pixelSize(), pixelSize);
    QCOMPARE(drawn.bold(), bold);
    const QString caption = textOf(widget);
    QVERIFY2(widget->fontMetrics().horizontalAdvance(caption) <= widget->width(),
             qPrintable(caption));
}

void WindowStartTest::windowSettings() {
    WindowFixture w;
    QVERIFY(w.activated);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Beschreibende Statistik Kv 2019"));
    QCOMPARE(w.form.pos(), QPoint(399, 140));
    QCOMPARE(w.form.size(), QSize(TForm1::ClientWidth, TForm1::ClientHeight));
    QCOMPARE(w.form.size(), QSize(823, 569));
    QCOMPARE(w.form.font().pixelSize(), 11);
    QCOMPARE(w.form.font().bold(), false);
    QCOMPARE(w.form.objectName(), QStringLiteral("Form1"));
}

void WindowStartTest::countAndPercentage() {
    WindowFixture w;
    QCOMPARE(control<QLineEdit>(w.form, "Edit_Anzahl")->text(), QStringLiteral("11"));
    QCOMPARE(control<QLineEdit>(w.form, "Edit_bisProz")->text(), QStringLiteral("60"));
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->minimum(), 3);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->maximum(), 100);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->value(), 11);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->orientation(), Qt::Horizontal);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->singleStep(), 1);
    QCOMPARE(control<QScrollBar>(w.form, "ScrollBar1")->pageStep(), 1);
    QCOMPARE(w.platform.log(), QStringList());
}

void WindowStartTest::state() {
    WindowFixture w;
    QCOMPARE(Anzahl, 11);
    QCOMPARE(Prozent, 60);
    QCOMPARE(FeldXi, (tFeld{6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3}));
    QCOMPARE(FeldSortiert, tFeld(11, 0.0));
    // A second window starts from the same state, whatever the first changed.
    Anzahl = 40;
    FeldXi.assign(40, 1.0);
    FeldSortiert.clear();
    RecordingPlatform platform;
    TForm1 second(platform);
    QCOMPARE(Anzahl, 11);
    QCOMPARE(FeldXi, (tFeld{6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3}));
    QCOMPARE(FeldSortiert, tFeld(11, 0.0));
    QCOMPARE(second.objectName(), QStringLiteral("Form1"));
}

void WindowStartTest::tableRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("header") << 0 << QStringList{"Nr", "xi", "sortiert"};
    const char* const values[] = {"6,000", "12,000", "7,000", "4,000", "5,000", "10,000",
                                  "6,000", "2,000",  "4,000", "5,000", "3,000"};
    for (int r = 1; r <= 11; ++r) {
        QTest::addRow("row %d", r)
            << r << QStringList{QString::number(r), QString::fromLatin1(values[r - 1]), "0,000"};
    }
}

void WindowStartTest::tableRows() {
    QFETCH(int, row);
    QFETCH(QStringList, texts);
    WindowFixture w;
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    QCOMPARE(grid->RowCount(), 12);
    QCOMPARE(grid->ColCount(), 3);
    QStringList shown;
    for (int c = 0; c < 3; ++c) {
        shown << grid->Cells(c, row);
    }
    QCOMPARE(shown, texts);
    // What the view shows: row 0 as the header, the rest as cells.
    for (int c = 0; c < 3; ++c) {
        const QVariant display = row == 0
                                     ? grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole)
                                     : grid->model()->index(row - 1, c).data(Qt::DisplayRole);
        QCOMPARE(display.toString(), texts[c]);
    }
}

// The table as drawn: runs of equal pixels along one line of a grab, from
// from in steps of step, each named by its colour: "cream", "white", "line"
// for the grey (192, 192, 192) of the grid lines, "other" for anything else
// (the lines run where no text is drawn).
QStringList pixelRuns(const QImage& image, QPoint from, QPoint step) {
    const auto nameOf = [](const QColor& colour) {
        if (colour == cream) {
            return QStringLiteral("cream");
        }
        if (colour == QColor(Qt::white)) {
            return QStringLiteral("white");
        }
        return colour == QColor(192, 192, 192) ? QStringLiteral("line") : QStringLiteral("other");
    };
    QStringList runs;
    QString last;
    int length = 0;
    for (QPoint at = from; image.rect().contains(at); at += step) {
        const QString name = nameOf(image.pixelColor(at));
        if (name != last && length > 0) {
            runs << QStringLiteral("%1 %2").arg(last).arg(length);
            length = 0;
        }
        last = name;
        ++length;
    }
    runs << QStringLiteral("%1 %2").arg(last).arg(length);
    return runs;
}

void WindowStartTest::tableSettings() {
    WindowFixture w;
    QVERIFY(w.activated);
    StringGrid* grid = control<StringGrid>(w.form, "StringGrid1");
    const QImage shown = grid->grab().toImage();
    // Across the header row (17 pixels high) and across row 1 (16 pixels),
    // each along its first line of pixels: the fixed column 40 pixels wide and
    // cream, the columns xi and sortiert 80 pixels, white below the header,
    // grid lines of 2 pixels, and the table's white beyond the last column.
    QCOMPARE(pixelRuns(shown, {0, 1}, {1, 0}),
             (QStringList{"cream 40", "line 2", "cream 80", "line 2", "cream 80", "line 2",
                          "white 19"}));
    QCOMPARE(pixelRuns(shown, {0, 17 + 2 + 1}, {1, 0}),
             (QStringList{"cream 40", "line 2", "white 80", "line 2", "white 80", "line 2",
                          "white 19"}));
    // Down column xi: the header, the eleven rows, white below them.
    QStringList down{"cream 17", "line 2"};
    for (int r = 1; r <= 11; ++r) {
        down << QStringLiteral("white 16") << QStringLiteral("line 2");
    }
    down << QStringLiteral("white 103");
    QCOMPARE(pixelRuns(shown, {40 + 2 + 2, 0}, {0, 1}), down);
    // Every row in view: no scroll bar.
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());

    // Nothing current, nothing selected, nothing being edited.
    QCOMPARE(grid->Col(), -1);
    QCOMPARE(grid->Row(), -1);
    QCOMPARE(grid->Selection(), GridRect{});
    QCOMPARE(grid->EditorMode(), false);
    QCOMPARE(grid->TopRow(), 1);
    QCOMPARE(grid->accessibleName(), QStringLiteral("Daten"));

    // The columns can be sized: the border of column xi dragged 10 pixels to
    // the right in the header widens it, and sortiert moves with it (seen
    // along the header; the table now has the focus, which frames its rows).
    QWidget* header = grid->horizontalHeader()->viewport();
    const QPoint border(40 + 2 + 80 + 1, 8);
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseMove(header, border + QPoint(10, 0));
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, border + QPoint(10, 0));
    QCOMPARE(
        pixelRuns(grid->grab().toImage(), {0, 1}, {1, 0}),
        (QStringList{"cream 40", "line 2", "cream 90", "line 2", "cream 80", "line 2", "white 9"}));

    // More rows than fit: the vertical scroll bar appears, a horizontal one never.
    control<QScrollBar>(w.form, "ScrollBar1")->setValue(100);
    QCOMPARE(grid->RowCount(), 101);
    QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
}

void WindowStartTest::plotSurface() {
    WindowFixture w;
    QCOMPARE(control<ImageView>(w.form, "Image1")->size(), QSize(150, 477));
    QCOMPARE(w.form.bild().size(), QSize(150, 477));
    for (int y = 0; y < w.form.bild().height(); ++y) {
        for (int x = 0; x < w.form.bild().width(); ++x) {
            QCOMPARE(w.form.bild().pixelColor(x, y), QColor(Qt::white));
        }
    }
    // The control shows its picture unscaled.
    const QImage shown = control<ImageView>(w.form, "Image1")->grab().toImage();
    QCOMPARE(shown.size(), QSize(150, 477));
    QCOMPARE(shown.pixelColor(75, 238), QColor(Qt::white));
    QCOMPARE(control<ImageView>(w.form, "Image1")->focusPolicy(), Qt::NoFocus);
}

void WindowStartTest::firstFocus() {
    WindowFixture w;
    QVERIFY(w.activated);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(w.form, "ButtonBerechne_Stat"));
}

void WindowStartTest::tabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    const QStringList order = {"ButtonBerechne_Stat",
                               "Edit_Median",
                               "Edit_Mittelwert",
                               "Edit_Varianz2",
                               "Edit_Standardabweichung2",
                               "Edit_bisProz",
                               "Edit_Perzentil",
                               "Edit_Q1",
                               "Edit_Q3",
                               "Edit_IQR",
                               "Edit_ZuZo",
                               "Edit_Modalwert",
                               "Edit_Min",
                               "Edit_Max",
                               "Edit_Range",
                               "StringGrid1",
                               "Button_Realfeld",
                               "Button_IntFeld",
                               "ScrollBar1",
                               "Edit_Anzahl",
                               "ButtonClipbrd"};
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QString& next = order[(i + 1) % order.size()];
        QTest::addRow("Tab %s", qPrintable(order[i])) << order[i] << false << next;
        if (next != QLatin1String("StringGrid1")) {
            // Shift+Tab in the table moves within the table.
            QTest::addRow("Shift+Tab %s", qPrintable(next)) << next << true << order[i];
        }
    }
}

void WindowStartTest::tabOrder() {
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    WindowFixture w;
    QVERIFY(w.activated);
    auto* start = w.find<QWidget>(from);
    start->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);
    if (from == QLatin1String("StringGrid1")) {
        // Tab acts inside the table; the dialog navigation still leaves it.
        QVERIFY(!backwards);
        w.form.focusNextControl();
    } else {
        QTest::keyClick(start, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

void WindowStartTest::smallWindowScrolls() {
    WindowFixture w;
    auto* area = w.find<QAbstractScrollArea>(QStringLiteral("ClientArea"));
    QVERIFY(area != nullptr);
    w.form.resize(400, 300);
    QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    // A larger window leaves every control where it was.
    w.form.resize(1000, 700);
    QTRY_COMPARE(area->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(w.find<QWidget>(QStringLiteral("GroupBox_Statistik"))->geometry(),
             QRect(415, 5, 400, 556));
    QCOMPARE(w.find<QWidget>(QStringLiteral("Client"))->pos(), QPoint(0, 0));
}

void WindowStartTest::focusedButtonKeys_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    for (const char* name :
         {"ButtonBerechne_Stat", "Button_Realfeld", "Button_IntFeld", "ButtonClipbrd"}) {
        QTest::addRow("Enter on %s", name) << QString::fromLatin1(name) << int(Qt::Key_Return);
        QTest::addRow("Space on %s", name) << QString::fromLatin1(name) << int(Qt::Key_Space);
    }
}

void WindowStartTest::focusedButtonKeys() {
    QFETCH(QString, button);
    QFETCH(int, key);
    WindowFixture w;
    QVERIFY(w.activated);
    auto* push = w.find<QPushButton>(button);
    push->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(push, &QPushButton::clicked);
    QTest::keyClick(push, Qt::Key(key));
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(WindowStartTest)
#include "test_window_start.moc"
