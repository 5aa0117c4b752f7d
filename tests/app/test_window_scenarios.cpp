// The scenarios that the window and the web page both play
// (tests/scenarios/scenarios.json): each row is one scenario from a fresh
// window, played with real key and mouse events, and must end with the texts
// the table gives. The page's test plays the same rows in Chromium.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/app/FieldScript.h"
#include "tests/app/KeyScript.h"
#include "tests/app/WindowFixture.h"

namespace {

QJsonArray scenarios() {
    // Built into the program as a resource, so that the Windows build reads it
    // under wine as well.
    QFile file(QStringLiteral(":/scenarios.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("the scenario table is missing from the program's resources");
    }
    return QJsonDocument::fromJson(file.readAll()).object().value("scenarios").toArray();
}

// The name of the control that has the focus: the table for its editor too.
QString focusName(const TForm1& form) {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr && w != &form;
         w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && form.findChild<QWidget*>(w->objectName()) == w) {
            return w->objectName();
        }
    }
    return QString();
}

void play(WindowFixture& w, const QJsonObject& step) {
    if (step.contains("select")) {
        selectFieldText(w.find<QLineEdit>(step["select"].toString()));
    } else if (step.contains("cell")) {
        w.clickCell(SpalteXi, step["cell"].toInt());
    } else if (step.contains("keys")) {
        typeScript(step["keys"].toString());
    } else if (step.contains("click")) {
        QTest::mouseClick(w.find<QPushButton>(step["click"].toString()), Qt::LeftButton);
    } else if (step.contains("paste")) {
        w.platform.clipboard = step["paste"].toString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    } else if (step.contains("clipboard")) {
        // Where a control's own paste reads it, and where the model's does.
        w.platform.clipboard = step["clipboard"].toString();
        QGuiApplication::clipboard()->setText(step["clipboard"].toString());
    } else if (step.contains("focus")) {
        w.find<QWidget>(step["focus"].toString())->setFocus(Qt::TabFocusReason);
    } else {
        QFAIL(qPrintable("unknown step " + QJsonDocument(step).toJson(QJsonDocument::Compact)));
    }
}

// The cells of one column named in expect[key] ({"row": "text"}).
void compareCells(WindowFixture& w, const QJsonObject& expect, const char* key, int col) {
    const QJsonObject cells = expect[key].toObject();
    const QStringList column = w.column(col);
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const int row = it.key().toInt();
        QVERIFY2(row >= 1 && row <= column.size(), qPrintable(key + (" row " + it.key())));
        QCOMPARE(column[row - 1], it.value().toString());
    }
}

} // namespace

class WindowScenarioTest : public QObject {
    Q_OBJECT

  private slots:
    void scenario_data();
    void scenario();
};

void WindowScenarioTest::scenario_data() {
    QTest::addColumn<QJsonObject>("scenario");
    for (const QJsonValue& value : scenarios()) {
        const QJsonObject scenario = value.toObject();
        QTest::newRow(qPrintable(scenario["name"].toString())) << scenario;
    }
}

void WindowScenarioTest::scenario() {
    QFETCH(QJsonObject, scenario);
    if (scenario.contains("only") && scenario["only"].toString() != QLatin1String("window")) {
        QSKIP("a rule of the page alone");
    }
    WindowFixture w;
    QVERIFY(w.activated);
    for (const QJsonValue& step : scenario["steps"].toArray()) {
        play(w, step.toObject());
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    const QJsonObject expect = scenario["expect"].toObject();
    if (expect.contains("boxes")) {
        QStringList boxes;
        for (const QJsonValue& box : expect["boxes"].toArray()) {
            boxes << box.toString();
        }
        QCOMPARE(w.platform.log(), boxes);
    }
    const QJsonObject fields = expect["fields"].toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        QCOMPARE(w.find<QLineEdit>(it.key())->text(), it.value().toString());
    }
    if (expect.contains("rows")) {
        QCOMPARE(w.column(SpalteXi).size(), expect["rows"].toInt());
    }
    compareCells(w, expect, "xi", SpalteXi);
    compareCells(w, expect, "sorted", SpalteSortiert);
    if (expect.contains("focus")) {
        QCOMPARE(focusName(w.form), expect["focus"].toString());
    }
}

QTEST_MAIN(WindowScenarioTest)
#include "test_window_scenarios.moc"
