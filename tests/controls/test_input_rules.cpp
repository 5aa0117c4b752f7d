// The input rules on a bare window of two fields, apart from TForm1: in which
// order a key meets the window's hooks and the field's character filter, what
// a replacement key and input-method text pass, where a fault stops, and the
// exit rule with its dropped click.

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

#include "controls/InputRules.h"

namespace {

// A shown, active window with a field, a second field and a button; every
// hook writes what it saw into the log.
struct RulesFixture {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    // Tab goes from the field to the button.
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    QLineEdit* other = new QLineEdit(&window);
    QStringList log;
    InputRules rules{&window, [this](const std::function<void()>& handler) {
                         try {
                             handler();
                         } catch (const std::exception& fault) {
                             log << QStringLiteral("fault ") + QString::fromUtf8(fault.what());
                         }
                     }};
    bool activated = false;

    RulesFixture() {
        field->setGeometry(0, 0, 100, 20);
        other->setGeometry(0, 30, 100, 20);
        button->setGeometry(0, 60, 100, 20);
        window.resize(200, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        activated = QTest::qWaitForWindowActive(&window);
        field->setFocus();
    }
};

} // namespace

class InputRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void keyOrder_data();
    void keyOrder();
    void exitRule_data();
    void exitRule();
};

void InputRulesTest::keyOrder_data() {
    QTest::addColumn<QString>("input"); // "keys" typed, or "commit" by an input method
    QTest::addColumn<QString>("text");  // what is typed or committed; "^K" is Ctrl+K
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("result"); // the field's text afterwards

    QTest::newRow("a passing character meets the window, then the filter")
        << "keys"
        << "1" << QStringList{"window 1", "filter 1"} << "1";
    QTest::newRow("a replacement passes the window's hooks, not the filter again")
        << "keys"
        << "a" << QStringList{"window a", "filter a", "window b"} << "b";
    QTest::newRow("a swallowed character") << "keys"
                                           << "x" << QStringList{"window x", "filter x"} << "";
    // Ctrl comes first, as a key of its own without a character.
    QTest::newRow("a key the window takes never reaches the filter")
        << "keys"
        << "^K" << QStringList{"window ", "window k"} << "";
    QTest::newRow("a fault in the filter ends it; the character stays as typed")
        << "keys"
        << "e" << QStringList{"window e", "filter e", "fault no e"} << "e";
    QTest::newRow("committed text is typed as keys, one at a time")
        << "commit"
        << "1a" << QStringList{"window 1", "filter 1", "window a", "filter a", "window b"} << "1b";
}

void InputRulesTest::keyOrder() {
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QStringList, log);
    QFETCH(QString, result);
    RulesFixture f;
    QVERIFY(f.activated);
    f.rules.takeKeys(f.field, [&](QWidget* receiver, QKeyEvent* event) {
        f.log << (receiver == f.field ? QStringLiteral("window ") : QStringLiteral("elsewhere ")) +
                     event->text();
        return event->key() == Qt::Key_K && event->modifiers() == Qt::ControlModifier;
    });
    f.rules.watchCharacters(f.field, [&](char32_t& key) {
        f.log << QStringLiteral("filter ") + QString::fromUcs4(&key, 1);
        if (key == U'a') {
            key = U'b';
        } else if (key == U'x') {
            key = 0;
        } else if (key == U'e') {
            throw std::runtime_error("no e");
        }
    });
    if (input == QLatin1String("commit")) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(f.field, &commit);
    } else if (text == QLatin1String("^K")) {
        QTest::keyClick(f.field, Qt::Key_K, Qt::ControlModifier);
    } else {
        QTest::keyClicks(f.field, text);
    }
    QCOMPARE(f.log, log);
    QCOMPARE(f.field->text(), result);
}

void InputRulesTest::exitRule_data() {
    QTest::addColumn<QString>("moves"); // what the user does, in order
    QTest::addColumn<int>("keeps");     // how many runs of the exit handler keep the focus
    QTest::addColumn<int>("exits");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("onButton"); // the button has the focus at the end, else the field

    QTest::newRow("a click on the button") << "click" << 0 << 1 << 1 << true;
    QTest::newRow("a click, focus kept: the click is dropped") << "click" << 9 << 1 << 0 << false;
    QTest::newRow("Tab") << "tab" << 0 << 1 << 0 << true;
    QTest::newRow("Tab refused, a key, then a click that is let go")
        << "tab key click" << 1 << 2 << 1 << true;
    QTest::newRow("to another window") << "window" << 0 << 0 << 0 << false;
}

void InputRulesTest::exitRule() {
    QFETCH(QString, moves);
    QFETCH(int, keeps);
    QFETCH(int, exits);
    QFETCH(int, clicks);
    QFETCH(bool, onButton);
    RulesFixture f;
    QVERIFY(f.activated);
    int clickCount = 0;
    f.rules.watchExit(f.field, [&] {
        // Runs before the control that gains the focus acts.
        f.log << QStringLiteral("exit, clicks %1").arg(clickCount);
        if (keeps-- > 0) {
            f.field->setFocus();
        }
    });
    QObject::connect(f.button, &QPushButton::clicked, [&] { ++clickCount; });
    QWidget elsewhere;
    for (const QString& move : moves.split(u' ')) {
        if (move == QLatin1String("click")) {
            QTest::mouseClick(f.button, Qt::LeftButton);
        } else if (move == QLatin1String("tab")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (move == QLatin1String("key")) {
            // Any key ends the wait for the click that the refused Tab voided.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        } else {
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        }
    }
    QStringList expected;
    for (int i = 0; i < exits; ++i) {
        expected << QStringLiteral("exit, clicks 0");
    }
    QCOMPARE(f.log, expected);
    QCOMPARE(clickCount, clicks);
    if (moves != QLatin1String("window")) {
        QCOMPARE(QApplication::focusWidget(),
                 onButton ? static_cast<QWidget*>(f.button) : static_cast<QWidget*>(f.field));
    }
}

QTEST_MAIN(InputRulesTest)
#include "test_input_rules.moc"
