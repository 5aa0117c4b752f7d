// The UI storm: a long, seeded and reproducible run of real user actions on
// the real window TForm1 (offscreen), to show that no sequence of clicks,
// keys, pasted texts and scroll-bar moves breaks it or makes it slow.
//
// Each action is a real key or mouse event sent the way a user's would arrive
// (QTest key and mouse events to the widget that has the focus or lies under
// the pointer, wheel events, Shift+Insert for pasting), or text arriving by
// the other ways in (drops from another program, input-method commits,
// context-menu actions, middle-click pastes, wheel turns over the scroll bar
// while a field's exit check is pending), followed by the event loop's work
// (repaints included). Message boxes are answered at once: the
// recording platform records them and returns. After every action:
//   - no crash, and no exception escaped from the event handling;
//   - both arrays have Anzahl elements, 3 <= Anzahl <= 100, the scroll bar
//     stands at Anzahl, the table has Anzahl data rows numbered 1..Anzahl;
//   - a count field holding a whole number of at least 3 holds the count;
//   - every message and error box shows one line of at most 80 characters,
//     however long the pasted text it quotes;
//   - no result field shows "inf" or "nan" (in any case), and after a
//     statistics command that showed no message and no error box every
//     result field has a text, FeldSortiert is FeldXi in ascending order, the
//     minimum and maximum fields show its ends, and the percentile lies
//     between them;
//   - no drop is accepted; a context menu leaves its field with the focus; a
//     wheel turn over the scroll bar whose exit check kept the focus in a
//     field leaves the count as it was.
// A watchdog ends the run when one action takes longer than a minute.
//
// Environment: BORVIK_STORM_ACTIONS (default 20000) actions in all, split
// over four seeds, each on a fresh window; BORVIK_STORM_SEED=<seed> runs only
// that seed (BORVIK_STORM_ACTIONS actions, or 5000). A failure names the seed
// and the index of the action, so that the same run can be replayed, e.g.
//   BORVIK_STORM_SEED=3 BORVIK_STORM_ACTIONS=1200 ./storm_tests
// stops after the 1200th action of seed 3.

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "app/Borvik.h"
#include "input/UZahlText.h"
#include "input/UZahlenEditfeldCheck.h"
#include "statistics/Zufall.h"
#include "table/UStringGrid.h"
#include "tests/app/FieldScript.h"
#include "tests/app/InputChannels.h"
#include "tests/support/Controls.h"
#include "tests/support/RecordingPlatform.h"

namespace {

// What the storm is doing, for the reports of a crash, a sanitizer or the
// watchdog. Written before each action.
std::atomic<std::uint64_t> currentSeed{0};
std::atomic<long> currentIndex{-1};
std::atomic<long> actionsDone{0};
char currentAction[160] = "start";

void reportWhereWeAre(const char* what) {
    char text[400];
    const int length =
        std::snprintf(text, sizeof text,
                      "\nSTORM %s at seed %llu, action %ld (%s); replay with "
                      "BORVIK_STORM_SEED=%llu BORVIK_STORM_ACTIONS=%ld\n",
                      what, static_cast<unsigned long long>(currentSeed.load()),
                      currentIndex.load(), currentAction,
                      static_cast<unsigned long long>(currentSeed.load()), currentIndex.load() + 1);
    if (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, static_cast<std::size_t>(length));
        static_cast<void>(written);
    }
}

#if !defined(__SANITIZE_ADDRESS__)
void onFatalSignal(int signal) {
    reportWhereWeAre("CRASH");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

void installCrashReport() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers handle the fatal signals themselves and call this last.
    __sanitizer_set_death_callback([] { reportWhereWeAre("SANITIZER REPORT"); });
#else
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL}) {
        std::signal(signal, onFatalSignal);
    }
#if defined(SIGBUS)
    std::signal(SIGBUS, onFatalSignal);
#endif
#endif
}

// Ends the process when no action has finished for timeoutSeconds: a hang.
class Watchdog {
  public:
    explicit Watchdog(int timeoutSeconds)
        : m_thread([this, timeoutSeconds] {
              long seen = -1;
              auto since = std::chrono::steady_clock::now();
              while (!m_stop.load()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  const long now = actionsDone.load();
                  if (now != seen) {
                      seen = now;
                      since = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - since >
                             std::chrono::seconds(timeoutSeconds)) {
                      reportWhereWeAre("HANG");
                      std::_Exit(3);
                  }
              }
          }) {}
    ~Watchdog() {
        m_stop = true;
        m_thread.join();
    }

  private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

std::uint64_t sampleSeed = 0;

} // namespace

// The sample buttons reseed the generator from the clock. The storm puts this
// source in the clock's place, so every reseed takes the next seed of the
// storm's own sequence instead, and a replay repeats the samples too.
std::uint64_t nextSampleSeed() {
    return sampleSeed++;
}

namespace {

// The application: any exception that leaves an event handler is recorded
// here instead of ending the process, and fails the action that caused it.
class StormApplication final : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& fault) {
            escaped = QStringLiteral("exception escaped: ") + QString::fromUtf8(fault.what());
        } catch (...) {
            escaped = QStringLiteral("unknown exception escaped");
        }
        return true;
    }

    QString escaped;
};

// The resident memory of this process (Linux), to see that it does not grow
// from one storm to the next; 0 where there is no /proc (Windows).
double residentMiB() {
#if defined(__linux__)
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
#else
    return 0.0;
#endif
}

StormApplication* stormApp() {
    return static_cast<StormApplication*>(QCoreApplication::instance());
}

int environmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// One run of the storm: a seed and how many actions it runs on a fresh window.
struct StormRow {
    QString name;
    quint64 seed;
    int actions;
};

// BORVIK_STORM_SEED alone, or the total of actions split over four seeds.
std::vector<StormRow> stormRows() {
    bool fixedSeed = false;
    const quint64 replaySeed = qEnvironmentVariable("BORVIK_STORM_SEED").toULongLong(&fixedSeed);
    if (fixedSeed) {
        return {{QStringLiteral("replayed seed"), replaySeed,
                 environmentNumber("BORVIK_STORM_ACTIONS", 5000)}};
    }
    const int total = environmentNumber("BORVIK_STORM_ACTIONS", 20000);
    constexpr int Seeds = 4;
    std::vector<StormRow> rows;
    for (quint64 seed = 1; seed <= Seeds; ++seed) {
        const int share = total / Seeds + (seed <= static_cast<quint64>(total % Seeds) ? 1 : 0);
        rows.push_back({QStringLiteral("seed %1").arg(seed), seed, share});
    }
    return rows;
}

// Texts for pasting: the characters a number text is made of, in odd
// arrangements, signs, exponents, "$" and "#", blanks, UTF-8 letters and
// symbols, control characters and very long texts.
QString oddText(std::mt19937_64& random) {
    static const QStringList fixed = {
        QString(),
        QStringLiteral("1.5"),
        QStringLiteral("-3"),
        QStringLiteral("+7"),
        QStringLiteral("1E5000"),
        QStringLiteral("1E4932"),
        QStringLiteral("1,18973149535723176502E4932"),
        QStringLiteral("-1,1897314953572317E4932"),
        QStringLiteral("1E-4951"),
        QStringLiteral("3,6E-4951"),
        QStringLiteral("E5"),
        QStringLiteral("1E"),
        QStringLiteral(",5"),
        QStringLiteral("5,"),
        QStringLiteral(","),
        QStringLiteral("1,2,3"),
        QStringLiteral(" 7"),
        QStringLiteral("7 "),
        QStringLiteral("$"),
        QStringLiteral("$FF"),
        QStringLiteral("$7FFFFFFF"),
        QStringLiteral("$FFFFFFFF"),
        QStringLiteral("0x1f"),
        QStringLiteral("#"),
        QStringLiteral("12#"),
        QStringLiteral("2147483648"),
        QStringLiteral("-2147483648"),
        QStringLiteral("99999999999"),
        QStringLiteral("0000000000000000000017"),
        QStringLiteral("1e9999999999999999999"),
        QStringLiteral("ä,ö"),
        QStringLiteral("12€"),
        QStringLiteral("\U0001F600"),
        QStringLiteral("١٢٣"),
        QStringLiteral("1\t2"),
        QStringLiteral("1\n2"),
        QStringLiteral("inf"),
        QStringLiteral("NaN"),
        QStringLiteral("0,0005"),
        QStringLiteral("9999999,5"),
        // What spreadsheets put on the clipboard.
        QStringLiteral("Wert"),
        QStringLiteral("1.234,5"),
        QStringLiteral("1,234.5"),
        QStringLiteral("\u22123"),
        QStringLiteral("\u200B7\u200E"),
        QStringLiteral("1\u00A0234\u202F567"),
        QStringLiteral("\uFEFF12\r\n"),
    };
    std::uniform_int_distribution<int> kind(0, 9);
    switch (kind(random)) {
    case 0:
    case 1:
    case 2:
    case 3: {
        std::uniform_int_distribution<qsizetype> which(0, fixed.size() - 1);
        return fixed[which(random)];
    }
    case 4: { // a long run of digits, maybe with a comma and an exponent
        std::uniform_int_distribution<int> length(20, 3000);
        std::uniform_int_distribution<int> digit(0, 9);
        QString text;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            text += QChar(u'0' + digit(random));
        }
        if ((random() & 1) != 0) {
            text.insert(static_cast<qsizetype>(random() % static_cast<std::uint64_t>(n)), u',');
        }
        if ((random() & 1) != 0) {
            text += QStringLiteral("E-") + QString::number(random() % 6000);
        }
        return text;
    }
    case 5: { // many blanks around a number
        return QString(static_cast<qsizetype>(random() % 2000), u' ') + QStringLiteral("42") +
               QString(static_cast<qsizetype>(random() % 3), u' ');
    }
    default: { // random characters of the number alphabet and beyond
        static const QString alphabet =
            QStringLiteral("0123456789012345678901234567890123456789,.,.-+eE$#x ä€\U0001F600");
        std::uniform_int_distribution<int> length(1, 24);
        const QList<uint> codes = alphabet.toUcs4();
        std::uniform_int_distribution<qsizetype> which(0, codes.size() - 1);
        QList<uint> out;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            out << codes[which(random)];
        }
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), out.size());
    }
    }
}

// Many lines of odd texts, as a copied column or a text file gives them:
// mostly a few dozen, sometimes thousands, now and then 10^5, with LF, CR LF
// or CR between them and tabs or semicolons inside some.
QString longText(std::mt19937_64& random) {
    std::uniform_int_distribution<int> size(0, 99);
    const int roll = size(random);
    const int lines = roll < 80 ? 2 + roll : (roll < 99 ? 100 + roll * 50 : 100000);
    static const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\r\n"),
                                     QStringLiteral("\r")};
    const QString& lineBreak = breaks[random() % 3];
    QString text;
    for (int i = 0; i < lines; ++i) {
        if (random() % 4 == 0) {
            text += oddText(random).left(40);
        } else {
            text += QString::number(static_cast<double>(random() % 200000) / 100 - 1000);
        }
        if (random() % 10 == 0) {
            text += random() % 2 == 0 ? u'\t' : u';';
            text += QString::number(random() % 100);
        }
        text += lineBreak;
    }
    return text;
}

// A double click as the window system delivers it: press, release, the
// double-click press, release. QTest::mouseDClick sends the double-click
// press alone, which leaves a control that acts on a press (the scroll bar
// pages on) waiting for a release that never comes: its repeat timer then
// moves the count whenever it fires, which depends on the machine's load.
void doubleClick(QWidget* widget, const QPoint& pos) {
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

bool showsNonFinite(const QString& text) {
    return text.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

struct Totals {
    long actions = 0;
    long commands = 0;
    long successfulCommands = 0;
    long messages = 0;
    long errorBoxes = 0;
    long slowestMicroseconds = 0;
    QString slowestAction;
    // How widely the storm went: actions that ended with the focus in the
    // table's editor or in a whole-number field, and the counts it reached.
    long inTableEditor = 0;
    long inWholeNumberField = 0;
    std::set<int> counts;
    // Messages and error boxes by kind.
    std::map<QString, long> reports;
};

// The kind of a message or error box: its text without the part that names
// the user's input.
QString reportKind(const RecordingPlatform::Call& call) {
    const QString& text = call.text;
    if (text.startsWith(QLatin1String("Fehler an der Position"))) {
        return QStringLiteral("Fehler an der Position …");
    }
    if (text.startsWith(QLatin1String("Es wurden nur"))) {
        return QStringLiteral("Es wurden nur … Werten übernommen !");
    }
    if (text.startsWith(u'\'')) {
        return QStringLiteral("'…'") + text.mid(text.lastIndexOf(u'\'') + 1);
    }
    return text;
}

// One storm on one window.
class Storm {
  public:
    Storm(TForm1& form, RecordingPlatform& platform, std::uint64_t seed)
        : m_form(form), m_platform(platform), m_random(seed) {
        QObject::connect(control<QPushButton>(m_form, "ButtonBerechne_Stat"), &QPushButton::clicked,
                         [this] { m_commandRan = true; });
        m_resultFields = resultFields(m_form);
    }

    // Runs the actions; returns the first broken rule, or an empty text.
    QString run(long actions, Totals& totals) {
        for (long i = 0; i < actions; ++i) {
            currentIndex = i;
            // Only the calls of this action matter (and the clipboard calls
            // carry a picture each): each action starts with an empty record.
            m_platform.calls.clear();
            m_commandRan = false;
            m_typedColumn = false;
            m_actionBroken.clear();
            const auto start = std::chrono::steady_clock::now();
            act();
            QCoreApplication::processEvents();
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count();
            actionsDone.fetch_add(1);
            ++totals.actions;
            // Typing a whole column is many actions in one; it is not timed.
            if (!m_typedColumn && micros > totals.slowestMicroseconds) {
                totals.slowestMicroseconds = static_cast<long>(micros);
                totals.slowestAction = QString::fromUtf8(currentAction);
            }
            bool quiet = true;
            for (const RecordingPlatform::Call& call : m_platform.calls) {
                const auto kind = call.kind;
                if (kind == RecordingPlatform::Kind::Message ||
                    kind == RecordingPlatform::Kind::Error) {
                    ++totals.reports[reportKind(call)];
                    // A box shows one line of a size that fits any screen,
                    // however long the text it quotes.
                    if (call.text.contains(u'\n') || call.text.contains(u'\r') ||
                        call.text.toUcs4().size() > 80) {
                        m_actionBroken = QStringLiteral("a box of %1 characters: \"%2\"")
                                             .arg(call.text.size())
                                             .arg(call.text.left(100));
                    }
                }
                if (kind == RecordingPlatform::Kind::Message) {
                    ++totals.messages;
                    quiet = false;
                } else if (kind == RecordingPlatform::Kind::Error) {
                    ++totals.errorBoxes;
                    quiet = false;
                }
            }
            if (control<StringGrid>(m_form, "StringGrid1")->EditorMode()) {
                ++totals.inTableEditor;
            }
            if (QApplication::focusWidget() == control<QLineEdit>(m_form, "Edit_Anzahl") ||
                QApplication::focusWidget() == control<QLineEdit>(m_form, "Edit_bisProz")) {
                ++totals.inWholeNumberField;
            }
            totals.counts.insert(Anzahl);
            m_lastActionReported = !quiet;
            if (m_commandRan) {
                ++totals.commands;
                if (quiet) {
                    ++totals.successfulCommands;
                }
            }
            const QString broken =
                m_actionBroken.isEmpty() ? check(m_commandRan && quiet) : m_actionBroken;
            if (!broken.isEmpty()) {
                return QStringLiteral("action %1 (%2): %3")
                    .arg(i)
                    .arg(QString::fromUtf8(currentAction), broken);
            }
        }
        return {};
    }

  private:
    int below(int n) { return static_cast<int>(m_random() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    void describe(const char* format, const QString& detail = {}) {
        std::snprintf(currentAction, sizeof currentAction, format,
                      detail.left(60).toUtf8().constData());
    }

    QPoint randomPointIn(const QWidget* widget) {
        return {below(std::max(1, widget->width())), below(std::max(1, widget->height()))};
    }

    static QString widgetName(const QWidget* widget) {
        return widget == nullptr ? QStringLiteral("nothing")
                                 : (widget->objectName().isEmpty()
                                        ? QString::fromLatin1(widget->metaObject()->className())
                                        : widget->objectName());
    }

    QWidget* focusTarget() {
        QWidget* target = QApplication::focusWidget();
        return target != nullptr ? target : &m_form;
    }

    void act() {
        // A user who has just been told that a whole-number field is wrong
        // usually puts a valid number into it.
        QWidget* focus = QApplication::focusWidget();
        if (m_lastActionReported && chance(60) &&
            (focus == control<QLineEdit>(m_form, "Edit_Anzahl") ||
             focus == control<QLineEdit>(m_form, "Edit_bisProz"))) {
            correctField(static_cast<QLineEdit*>(focus));
            return;
        }
        const int roll = below(100);
        if (roll < 20) {
            typeCharacter();
        } else if (roll < 34) {
            pressKey();
        } else if (roll < 41) {
            paste();
        } else if (roll < 55) {
            clickTable();
        } else if (roll < 58) {
            dragInTable();
        } else if (roll < 68) {
            clickButton();
        } else if (roll < 73) {
            clickField();
        } else if (roll < 79) {
            typeIntoWholeNumberField();
        } else if (roll < 83) {
            clickScrollBar();
        } else if (roll < 85) {
            dragScrollBar();
        } else if (roll < 87) {
            turnWheel();
        } else if (roll < 89) {
            dropSomewhere();
        } else if (roll < 93) {
            commitInputMethodText();
        } else if (roll < 94) {
            middleClickSomewhere();
        } else if (roll < 96) {
            chooseFromFieldMenu();
        } else if (roll < 99) {
            turnWheelWithPendingCheck();
        } else {
            typeColumn();
        }
    }

    // One typed character: digits most often, then the separators, signs,
    // exponent letters, "$", "#", letters, UTF-8 characters, control keys.
    void typeCharacter() {
        static const QString common = QStringLiteral("0123456789,.,.-+Ee$# xa");
        QWidget* target = focusTarget();
        const int roll = below(100);
        if (roll < 80) {
            const QChar ch = common[below(static_cast<int>(common.size()))];
            const Qt::Key key = ch.isLetterOrNumber() ? static_cast<Qt::Key>(ch.toUpper().unicode())
                                                      : static_cast<Qt::Key>(ch.unicode());
            describe("type \"%s\"", QString(ch));
            QTest::sendKeyEvent(QTest::Click, target, key, QString(ch), Qt::NoModifier);
        } else if (roll < 88) {
            static const QStringList odd = {QStringLiteral("ä"), QStringLiteral("€"),
                                            QStringLiteral("\U0001F600"), QStringLiteral("ß"),
                                            QStringLiteral("١")};
            const QString text = odd[below(static_cast<int>(odd.size()))];
            describe("type \"%s\"", text);
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
        } else {
            // Ctrl with a letter: the control characters 1..26 (Ctrl+C, Ctrl+V,
            // Ctrl+X, Ctrl+Z and Ctrl+A among them).
            const int letter = below(26);
            describe("type Ctrl+%s", QString(QChar(u'A' + letter)));
            QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(Qt::Key_A + letter),
                                QString(QChar(letter + 1)), Qt::ControlModifier);
        }
    }

    void pressKey() {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
            const char* text;
        };
        static const Key keys[] = {
            {Qt::Key_Delete, Qt::NoModifier, "Delete", ""},
            {Qt::Key_Delete, Qt::NoModifier, "Delete", ""},
            {Qt::Key_Return, Qt::NoModifier, "Enter", "\r"},
            {Qt::Key_Return, Qt::NoModifier, "Enter", "\r"},
            {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter", "\r"},
            {Qt::Key_Tab, Qt::NoModifier, "Tab", "\t"},
            {Qt::Key_Tab, Qt::NoModifier, "Tab", "\t"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", ""},
            {Qt::Key_F2, Qt::NoModifier, "F2", ""},
            {Qt::Key_F2, Qt::NoModifier, "F2", ""},
            {Qt::Key_Escape, Qt::NoModifier, "Escape", "\x1b"},
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace", "\b"},
            {Qt::Key_Space, Qt::NoModifier, "Space", " "},
            {Qt::Key_Left, Qt::NoModifier, "Left", ""},
            {Qt::Key_Right, Qt::NoModifier, "Right", ""},
            {Qt::Key_Up, Qt::NoModifier, "Up", ""},
            {Qt::Key_Down, Qt::NoModifier, "Down", ""},
            {Qt::Key_Down, Qt::NoModifier, "Down", ""},
            {Qt::Key_Home, Qt::NoModifier, "Home", ""},
            {Qt::Key_End, Qt::NoModifier, "End", ""},
            {Qt::Key_PageUp, Qt::NoModifier, "Page Up", ""},
            {Qt::Key_PageDown, Qt::NoModifier, "Page Down", ""},
            {Qt::Key_End, Qt::ControlModifier, "Ctrl+End", ""},
            {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home", ""},
            {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down", ""},
            {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right", ""},
            {Qt::Key_End, Qt::ShiftModifier, "Shift+End", ""},
            {Qt::Key_Insert, Qt::NoModifier, "Insert", ""},
        };
        const Key& k = keys[below(static_cast<int>(std::size(keys)))];
        QWidget* target = focusTarget();
        describe("key %s",
                 QString::fromLatin1(k.name) + QStringLiteral(" on ") + widgetName(target));
        QTest::sendKeyEvent(QTest::Click, target, k.key, QString::fromLatin1(k.text), k.modifiers);
    }

    // Pasting with Shift+Insert, which no key filter sees: a short odd text or
    // many lines of them, into a cell of column "xi" (clicked first) or into
    // whatever has the focus. In the table the editor is opened first with F2
    // half of the time; otherwise the table takes the text as a column or a
    // single value, and Ctrl+Z may take the paste back.
    void paste() {
        const QString text = chance(30) ? longText(m_random) : oddText(m_random);
        // The fields and the editor read Qt's clipboard, the table the platform's.
        QGuiApplication::clipboard()->setText(text);
        m_platform.clipboard = text;
        if (chance(50)) {
            clickCell(1, 1 + below(Anzahl));
        }
        QWidget* target = focusTarget();
        StringGrid* grid = control<StringGrid>(m_form, "StringGrid1");
        if (target == grid && !grid->EditorMode() && chance(50)) {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_F2, QString(), Qt::NoModifier);
            target = focusTarget();
        }
        describe("paste \"%s\"", text + QStringLiteral("\" (") + QString::number(text.size()) +
                                     QStringLiteral(" chars)"));
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Insert, QString(), Qt::ShiftModifier);
        if (target == grid && focusTarget() == grid && !grid->EditorMode() && chance(30)) {
            QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_Z, QStringLiteral("\x1a"),
                                Qt::ControlModifier);
        }
    }

    void clickTable() {
        StringGrid* grid = control<StringGrid>(m_form, "StringGrid1");
        QWidget* where = grid->viewport();
        const int roll = below(100);
        if (roll < 8) {
            where = grid->horizontalHeader();
        } else if (roll < 16 && grid->verticalScrollBar()->isVisible()) {
            where = grid->verticalScrollBar();
        }
        const QPoint point = randomPointIn(where);
        const bool twice = chance(15);
        describe(twice ? "double-click %s" : "click %s",
                 widgetName(where) + QStringLiteral(" at %1,%2").arg(point.x()).arg(point.y()));
        if (twice) {
            doubleClick(where, point);
        } else {
            QTest::mouseClick(where, Qt::LeftButton,
                              chance(10) ? Qt::ShiftModifier : Qt::NoModifier, point);
        }
    }

    // Brings a cell into view and clicks it.
    void clickCell(int col, int row) {
        StringGrid* grid = control<StringGrid>(m_form, "StringGrid1");
        const QModelIndex index = grid->model()->index(row - 1, col);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(index).center());
    }

    // Types one text into every cell of column "xi", top to bottom, each
    // ended with Enter: zeros, the largest values, or a mix of texts.
    void typeColumn() {
        static const QStringList texts = {
            QStringLiteral("0"),        QStringLiteral("0,000"),
            QStringLiteral("5"),        QStringLiteral("1E4932"),
            QStringLiteral("1,1E4932"), QStringLiteral("9E4931"),
            QStringLiteral("1E-4950"),  QStringLiteral("123456789012345678901234567890"),
            QStringLiteral("mixed")};
        const QString choice = texts[below(static_cast<int>(texts.size()))];
        describe("type column xi with \"%s\"", choice);
        m_typedColumn = true;
        StringGrid* grid = control<StringGrid>(m_form, "StringGrid1");
        for (int row = 1; row <= Anzahl; ++row) {
            clickCell(1, row);
            QString text = choice;
            if (choice == QLatin1String("mixed")) {
                text = chance(50) ? QString::number(below(1000)) : oddText(m_random).left(30);
            }
            QTest::sendKeyEvent(QTest::Click, focusTarget(), Qt::Key_F2, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, focusTarget(), Qt::Key_Home, QString(),
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, focusTarget(), Qt::Key_End, QString(),
                                Qt::ShiftModifier);
            // Pasted, so that signs, points and exponents arrive unfiltered.
            QGuiApplication::clipboard()->setText(text);
            QTest::sendKeyEvent(QTest::Click, focusTarget(), Qt::Key_Insert, QString(),
                                Qt::ShiftModifier);
            QTest::sendKeyEvent(QTest::Click, focusTarget(), Qt::Key_Return, QStringLiteral("\r"),
                                Qt::NoModifier);
            if (grid->RowCount() != Anzahl + 1) {
                break;
            }
        }
        if (chance(70)) {
            QTest::mouseClick(control<QPushButton>(m_form, "ButtonBerechne_Stat"), Qt::LeftButton);
        }
    }

    // Block selection, row sizing in the fixed column, column sizing in the header.
    void dragInTable() {
        StringGrid* grid = control<StringGrid>(m_form, "StringGrid1");
        QWidget* where =
            chance(20) ? static_cast<QWidget*>(grid->horizontalHeader()) : grid->viewport();
        const QPoint from = randomPointIn(where);
        describe("drag in %s", widgetName(where));
        QTest::mousePress(where, Qt::LeftButton, Qt::NoModifier, from);
        const int steps = 1 + below(4);
        for (int s = 0; s < steps; ++s) {
            QTest::mouseMove(where, randomPointIn(where));
        }
        QTest::mouseRelease(where, Qt::LeftButton, Qt::NoModifier, randomPointIn(where));
    }

    void clickButton() {
        QPushButton* const buttons[] = {control<QPushButton>(m_form, "ButtonBerechne_Stat"),
                                        control<QPushButton>(m_form, "ButtonBerechne_Stat"),
                                        control<QPushButton>(m_form, "ButtonBerechne_Stat"),
                                        control<QPushButton>(m_form, "Button_Realfeld"),
                                        control<QPushButton>(m_form, "Button_IntFeld"),
                                        control<QPushButton>(m_form, "ButtonClipbrd")};
        QPushButton* button = buttons[below(static_cast<int>(std::size(buttons)))];
        describe("click %s", button->objectName());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, randomPointIn(button));
    }

    void clickField() {
        QLineEdit* field = nullptr;
        const int roll = below(100);
        if (roll < 40) {
            field = control<QLineEdit>(m_form, "Edit_Anzahl");
        } else if (roll < 80) {
            field = control<QLineEdit>(m_form, "Edit_bisProz");
        } else {
            field = m_resultFields[static_cast<std::size_t>(
                below(static_cast<int>(m_resultFields.size())))];
        }
        describe("click %s", field->objectName());
        if (chance(20)) {
            doubleClick(field, randomPointIn(field));
        } else {
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, randomPointIn(field));
        }
    }

    // Click into a whole-number field, select its text and type a short text
    // over it, one key at a time.
    void typeIntoWholeNumberField() {
        static const QStringList texts = {
            QStringLiteral("2"),   QStringLiteral("3"),   QStringLiteral("5"),
            QStringLiteral("11"),  QStringLiteral("15"),  QStringLiteral("42"),
            QStringLiteral("99"),  QStringLiteral("100"), QStringLiteral("150"),
            QStringLiteral("0"),   QStringLiteral("1"),   QStringLiteral("50"),
            QStringLiteral("$12"), QStringLiteral("$64"), QStringLiteral("1#"),
            QStringLiteral("017"), QStringLiteral(""),    QStringLiteral("999999999999")};
        QLineEdit* field = chance(50) ? control<QLineEdit>(m_form, "Edit_Anzahl")
                                      : control<QLineEdit>(m_form, "Edit_bisProz");
        const QString text = texts[below(static_cast<int>(texts.size()))];
        describe("retype %s",
                 field->objectName() + QStringLiteral(" with \"") + text + QStringLiteral("\""));
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, randomPointIn(field));
        QWidget* target = focusTarget();
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Home, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_End, QString(), Qt::ShiftModifier);
        if (text.isEmpty()) {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Delete, QString(), Qt::NoModifier);
        }
        for (const QChar ch : text) {
            const Qt::Key key = ch.isLetterOrNumber() ? static_cast<Qt::Key>(ch.toUpper().unicode())
                                                      : static_cast<Qt::Key>(ch.unicode());
            QTest::sendKeyEvent(QTest::Click, focusTarget(), key, QString(ch), Qt::NoModifier);
        }
        if (chance(50)) {
            const bool enter = chance(50);
            QTest::sendKeyEvent(QTest::Click, focusTarget(), enter ? Qt::Key_Return : Qt::Key_Tab,
                                enter ? QStringLiteral("\r") : QStringLiteral("\t"),
                                Qt::NoModifier);
        }
    }

    void correctField(QLineEdit* field) {
        const QString text = QString::number(
            field == control<QLineEdit>(m_form, "Edit_Anzahl") ? 3 + below(98) : 1 + below(99));
        describe("correct %s", field->objectName() + QStringLiteral(" to ") + text);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Home, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_End, QString(), Qt::ShiftModifier);
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(ch.unicode()),
                                QString(ch), Qt::NoModifier);
        }
    }

    // Arrows, the track on either side of the thumb, or anywhere.
    void clickScrollBar() {
        QScrollBar* bar = control<QScrollBar>(m_form, "ScrollBar1");
        QPoint point = randomPointIn(bar);
        const int roll = below(100);
        if (roll < 30) {
            point = scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center();
        } else if (roll < 50) {
            point = scrollBarPart(bar, QStyle::SC_ScrollBarSubLine).center();
        }
        describe("click ScrollBar1 at %s", QString::number(point.x()));
        if (chance(10)) {
            doubleClick(bar, point);
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, point);
        }
    }

    // Holds the thumb and moves it; every position reached sets the count.
    void dragScrollBar() {
        QScrollBar* bar = control<QScrollBar>(m_form, "ScrollBar1");
        const QPoint grab = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
        const int steps = 1 + below(12);
        describe("drag ScrollBar1 thumb, %s moves", QString::number(steps));
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grab);
        QPoint at = grab;
        for (int s = 0; s < steps; ++s) {
            // Sometimes beyond the ends of the bar, as a real drag may go.
            at = QPoint(below(bar->width() + 80) - 40, grab.y() + below(30) - 15);
            QTest::mouseMove(bar, at);
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    }

    void turnWheel() {
        QWidget* where = chance(50)
                             ? static_cast<QWidget*>(control<QScrollBar>(m_form, "ScrollBar1"))
                             : control<StringGrid>(m_form, "StringGrid1")->viewport();
        const QPoint point = randomPointIn(where);
        const int delta = (chance(50) ? 120 : -120) * (1 + below(3));
        describe("wheel %s", widgetName(where) + QStringLiteral(" by ") + QString::number(delta));
        QWheelEvent wheel(point, where->mapToGlobal(point), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(where, &wheel);
    }

    // The editable controls and a few others, for the ways in besides keys.
    QWidget* someControl() {
        StringGrid* grid = control<StringGrid>(m_form, "StringGrid1");
        const int roll = below(100);
        if (roll < 30) {
            return control<QLineEdit>(m_form, "Edit_bisProz");
        }
        if (roll < 55) {
            return control<QLineEdit>(m_form, "Edit_Anzahl");
        }
        if (roll < 70 && grid->EditorMode()) {
            return grid->inplaceEditor();
        }
        if (roll < 80) {
            return grid->viewport();
        }
        if (roll < 90) {
            return m_resultFields[static_cast<std::size_t>(
                below(static_cast<int>(m_resultFields.size())))];
        }
        return chance(50)
                   ? static_cast<QWidget*>(control<QPushButton>(m_form, "ButtonBerechne_Stat"))
                   : control<QScrollBar>(m_form, "ScrollBar1");
    }

    // Text dragged from another program onto a control: no control takes it.
    void dropSomewhere() {
        QWidget* where = someControl();
        const QString text = chance(50) ? QString::number(below(100000)) : oddText(m_random);
        describe("drop %s",
                 QStringLiteral("\"") + text + QStringLiteral("\" onto ") + widgetName(where));
        if (dropText(where, randomPointIn(where), text)) {
            m_actionBroken = widgetName(where) + QStringLiteral(" accepted a drop");
        }
    }

    // An input method commits text, with characters the filters swallow
    // among them, sometimes with a composition still in progress.
    void commitInputMethodText() {
        static const QStringList commits = {
            QStringLiteral("é"),          QStringLiteral("ê"),  QStringLiteral("^"),
            QStringLiteral("5"),          QStringLiteral("42"), QStringLiteral("1,5"),
            QStringLiteral("1.5"),        QStringLiteral("ä1"), QStringLiteral("-7"),
            QStringLiteral("$"),          QStringLiteral("#"),  QStringLiteral("€"),
            QStringLiteral("\U0001F600"), QStringLiteral("\r"), QStringLiteral("60100"),
            QStringLiteral("1E5"),        QStringLiteral("")};
        static const QStringList preedits = {QString(), QString(), QStringLiteral("^"),
                                             QStringLiteral("´"), QStringLiteral("e")};
        const QString commit = commits[below(static_cast<int>(commits.size()))];
        const QString preedit = preedits[below(static_cast<int>(preedits.size()))];
        QWidget* target = focusTarget();
        describe("input method %s", QStringLiteral("commits \"") + commit +
                                        QStringLiteral("\" (preedit \"") + preedit +
                                        QStringLiteral("\") on ") + widgetName(target));
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(target, &event);
    }

    // The X11 middle-click paste onto a control.
    void middleClickSomewhere() {
        QWidget* where = someControl();
        const QString text = oddText(m_random);
        describe("middle-click %s",
                 widgetName(where) + QStringLiteral(" with \"") + text + QStringLiteral("\""));
        middleClickPaste(where, randomPointIn(where), text);
    }

    // An action of a field's context menu; the field keeps the focus.
    void chooseFromFieldMenu() {
        static const QStringList actions = {QStringLiteral("Undo"),   QStringLiteral("Redo"),
                                            QStringLiteral("Cut"),    QStringLiteral("Copy"),
                                            QStringLiteral("Paste"),  QStringLiteral("Paste"),
                                            QStringLiteral("Delete"), QStringLiteral("Select All")};
        QWidget* where = someControl();
        if (qobject_cast<QLineEdit*>(where) == nullptr) {
            where = control<QLineEdit>(m_form, "Edit_bisProz");
        }
        const QString action = actions[below(static_cast<int>(actions.size()))];
        QGuiApplication::clipboard()->setText(oddText(m_random));
        describe("context menu %s", widgetName(where) + QStringLiteral(", ") + action);
        const QPointer<QWidget> field = where;
        const QStringList offered = chooseFromContextMenu(where, randomPointIn(where), action);
        if (!offered.isEmpty() && field != nullptr && QApplication::focusWidget() != field) {
            m_actionBroken = QStringLiteral("the menu of %1 left the focus on %2")
                                 .arg(widgetName(field), widgetName(QApplication::focusWidget()));
        }
    }

    // A field (or the table's editor) holds a text whose exit check is still
    // to run when the wheel turns over the scroll bar. When the check keeps
    // the focus, the turn is dropped.
    void turnWheelWithPendingCheck() {
        static const QStringList texts = {
            QStringLiteral(""),  QStringLiteral("0"), QStringLiteral("150"), QStringLiteral("#"),
            QStringLiteral("$"), QStringLiteral("2"), QStringLiteral("50"),  QStringLiteral("12")};
        const QString text = texts[below(static_cast<int>(texts.size()))];
        const int roll = below(100);
        QWidget* field = nullptr;
        if (roll < 40) {
            field = control<QLineEdit>(m_form, "Edit_bisProz");
        } else if (roll < 75) {
            field = control<QLineEdit>(m_form, "Edit_Anzahl");
        }
        if (field != nullptr) {
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, randomPointIn(field));
            if (QApplication::focusWidget() != field) {
                describe("wheel over ScrollBar1 (%s not reached)", widgetName(field));
                return; // a check elsewhere kept the focus
            }
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Home, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_End, QString(), Qt::ShiftModifier);
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Delete, QString(), Qt::NoModifier);
            for (const QChar ch : text) {
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            }
        } else {
            clickCell(1, 1 + below(Anzahl));
            QTest::sendKeyEvent(QTest::Click, focusTarget(), Qt::Key_F2, QString(), Qt::NoModifier);
            for (const QChar ch : text) {
                QTest::sendKeyEvent(QTest::Click, focusTarget(), Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            }
        }
        QWidget* pending = QApplication::focusWidget();
        describe("wheel over ScrollBar1 while %s is pending",
                 widgetName(pending) + QStringLiteral(" \"") + text + QStringLiteral("\""));
        const int before = Anzahl;
        QScrollBar* bar = control<QScrollBar>(m_form, "ScrollBar1");
        const QPoint point = randomPointIn(bar);
        QWheelEvent wheel(point, bar->mapToGlobal(point), QPoint(),
                          QPoint(0, chance(50) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &wheel);
        if (pending != nullptr && pending != bar && QApplication::focusWidget() == pending &&
            Anzahl != before) {
            m_actionBroken = QStringLiteral("the count changed from %1 to %2 while the exit check "
                                            "of %3 kept the focus")
                                 .arg(before)
                                 .arg(Anzahl)
                                 .arg(widgetName(pending));
        }
    }

    // The rules that hold after every action.
    QString check(bool commandSucceeded) {
        if (!stormApp()->escaped.isEmpty()) {
            return stormApp()->escaped;
        }
        const auto n = static_cast<std::size_t>(Anzahl);
        if (Anzahl < 3 || Anzahl > 100) {
            return QStringLiteral("Anzahl is %1").arg(Anzahl);
        }
        if (FeldXi.size() != n || FeldSortiert.size() != n) {
            return QStringLiteral("Anzahl %1 but FeldXi has %2 and FeldSortiert %3 elements")
                .arg(Anzahl)
                .arg(FeldXi.size())
                .arg(FeldSortiert.size());
        }
        if (control<QScrollBar>(m_form, "ScrollBar1")->value() != Anzahl) {
            return QStringLiteral("Anzahl %1 but the scroll bar stands at %2")
                .arg(Anzahl)
                .arg(control<QScrollBar>(m_form, "ScrollBar1")->value());
        }
        StringGrid* grid = control<StringGrid>(m_form, "StringGrid1");
        if (grid->RowCount() != Anzahl + 1) {
            return QStringLiteral("Anzahl %1 but the table has %2 rows")
                .arg(Anzahl)
                .arg(grid->RowCount());
        }
        for (int r = 1; r <= Anzahl; ++r) {
            if (grid->Cells(0, r) != QString::number(r)) {
                return QStringLiteral("row %1 is numbered \"%2\"").arg(r).arg(grid->Cells(0, r));
            }
        }
        std::int32_t shownCount = 0;
        std::int32_t position = 0;
        if (IstGanzeZahl(control<QLineEdit>(m_form, "Edit_Anzahl")->text().toStdString(),
                         shownCount, position) &&
            shownCount >= 3 && shownCount != Anzahl) {
            return QStringLiteral("the count field shows \"%1\" but Anzahl is %2")
                .arg(control<QLineEdit>(m_form, "Edit_Anzahl")->text())
                .arg(Anzahl);
        }
        for (const QLineEdit* field : m_resultFields) {
            if (showsNonFinite(field->text())) {
                return field->objectName() + QStringLiteral(" shows \"") + field->text() +
                       QStringLiteral("\"");
            }
            if (commandSucceeded && field->text().isEmpty()) {
                return field->objectName() + QStringLiteral(" is empty after a command");
            }
        }
        if (commandSucceeded) {
            tFeld sorted = FeldXi;
            std::sort(sorted.begin(), sorted.end());
            if (sorted != FeldSortiert) {
                return QStringLiteral("FeldSortiert is not FeldXi in ascending order");
            }
            const QString lowest = QString::fromStdString(FormatAllgemein(FeldSortiert.front()));
            const QString highest = QString::fromStdString(FormatAllgemein(FeldSortiert.back()));
            if (control<QLineEdit>(m_form, "Edit_Min")->text() != lowest ||
                control<QLineEdit>(m_form, "Edit_Max")->text() != highest) {
                return QStringLiteral("minimum \"%1\" and maximum \"%2\" for a sample from %3 "
                                      "to %4")
                    .arg(control<QLineEdit>(m_form, "Edit_Min")->text(),
                         control<QLineEdit>(m_form, "Edit_Max")->text(), lowest, highest);
            }
            // The percentile is a value of the sample or the mean of two.
            const QString shown = control<QLineEdit>(m_form, "Edit_Perzentil")->text();
            try {
                const Extended percentile = TextZuReal(shown.toStdString());
                if (!(TextZuReal(lowest.toStdString()) <= percentile &&
                      percentile <= TextZuReal(highest.toStdString()))) {
                    return QStringLiteral("the percentile \"%1\" lies outside %2 .. %3")
                        .arg(shown, lowest, highest);
                }
            } catch (const std::exception& fault) {
                return QStringLiteral("the percentile \"%1\" is no number: %2")
                    .arg(shown, QString::fromUtf8(fault.what()));
            }
        }
        return {};
    }

    TForm1& m_form;
    RecordingPlatform& m_platform;
    std::mt19937_64 m_random;
    QList<QLineEdit*> m_resultFields;
    bool m_commandRan = false;
    bool m_lastActionReported = false;
    bool m_typedColumn = false;
    // A rule broken inside the action itself (set by the action).
    QString m_actionBroken;
};

} // namespace

class StormTest : public QObject {
    Q_OBJECT

  private slots:
    void survivesSeededActions_data();
    void survivesSeededActions();
};

void StormTest::survivesSeededActions_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("actions");
    for (const StormRow& row : stormRows()) {
        QTest::newRow(qPrintable(row.name)) << row.seed << row.actions;
    }
}

void StormTest::survivesSeededActions() {
    QFETCH(quint64, seed);
    QFETCH(int, actions);
    currentSeed = seed;
    sampleSeed = seed * 1000003;
    setRandomSeedSource(&nextSampleSeed);

    RecordingPlatform platform;
    TForm1 form(platform);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    const QString broken = Storm(form, platform, seed).run(actions, totals);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("storm seed %llu: %ld actions in %.1f s, %ld commands (%ld without a message), "
                "%ld messages, %ld error boxes; slowest single action %.1f ms (%s)\n",
                static_cast<unsigned long long>(seed), totals.actions, seconds, totals.commands,
                totals.successfulCommands, totals.messages, totals.errorBoxes,
                static_cast<double>(totals.slowestMicroseconds) / 1000.0,
                qPrintable(totals.slowestAction));
    std::printf("storm seed %llu: %ld actions ended in the table's editor, %ld in a whole-number "
                "field; %zu different counts from %d to %d\n",
                static_cast<unsigned long long>(seed), totals.inTableEditor,
                totals.inWholeNumberField, totals.counts.size(),
                totals.counts.empty() ? 0 : *totals.counts.begin(),
                totals.counts.empty() ? 0 : *totals.counts.rbegin());
    std::printf("storm seed %llu: resident memory %.1f MiB after the storm\n",
                static_cast<unsigned long long>(seed), residentMiB());
    for (const auto& [kind, times] : totals.reports) {
        std::printf("storm seed %llu:   %5ld x %s\n", static_cast<unsigned long long>(seed), times,
                    qPrintable(kind));
    }
    std::fflush(stdout);
    if (!broken.isEmpty()) {
        QFAIL(qPrintable(QStringLiteral("seed %1, %2; replay with BORVIK_STORM_SEED=%1 "
                                        "BORVIK_STORM_ACTIONS=%3")
                             .arg(seed)
                             .arg(broken)
                             .arg(currentIndex.load() + 1)));
    }
}

int main(int argc, char** argv) {
    StormApplication application(argc, argv);
    installCrashReport();
    const Watchdog watchdog(60);
    // Qt Test ends a row after five minutes, which a long replay on a loaded
    // machine reaches (25000 actions took 304 s). A hang is the watchdog's
    // to find; each row may take 50 ms an action, four times the slowest
    // rate seen, and a minute more. QTEST_FUNCTION_TIMEOUT, when set, rules.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        int longest = 0;
        for (const StormRow& row : stormRows()) {
            longest = std::max(longest, row.actions);
        }
        const qint64 milliseconds = 60000 + 50 * static_cast<qint64>(longest);
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(milliseconds));
    }
    StormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_storm.moc"
