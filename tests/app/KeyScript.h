#pragma once
// Types a short key script into whatever widget has the focus, one real key
// event per key: plain characters are typed as they are, {Name} is a special
// key ({F2}, {Del}, {Enter}, {Esc}, {Bksp}, {Up}, {Down}, {Left}, {Right},
// {Home}, {End}, {PgDn}, {PgUp}, {Tab}, {BackTab}, {S-Tab}, {C-Home},
// {C-End}, {C-Z}, {S-Ins}).

#include <QApplication>
#include <QMap>
#include <QTest>

inline void typeScript(const QString& script) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static const QMap<QString, Key> keys = {
        {"F2", {Qt::Key_F2, Qt::NoModifier}},
        {"Del", {Qt::Key_Delete, Qt::NoModifier}},
        {"Enter", {Qt::Key_Return, Qt::NoModifier}},
        {"Esc", {Qt::Key_Escape, Qt::NoModifier}},
        {"Bksp", {Qt::Key_Backspace, Qt::NoModifier}},
        {"Up", {Qt::Key_Up, Qt::NoModifier}},
        {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}},
        {"Right", {Qt::Key_Right, Qt::NoModifier}},
        {"Home", {Qt::Key_Home, Qt::NoModifier}},
        {"End", {Qt::Key_End, Qt::NoModifier}},
        {"PgDn", {Qt::Key_PageDown, Qt::NoModifier}},
        {"PgUp", {Qt::Key_PageUp, Qt::NoModifier}},
        {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
        {"BackTab", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"S-Tab", {Qt::Key_Tab, Qt::ShiftModifier}},
        {"C-Home", {Qt::Key_Home, Qt::ControlModifier}},
        {"C-End", {Qt::Key_End, Qt::ControlModifier}},
        {"C-Z", {Qt::Key_Z, Qt::ControlModifier}},
        {"S-Ins", {Qt::Key_Insert, Qt::ShiftModifier}},
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target != nullptr, "no widget has the focus");
        if (script[i] == QLatin1Char('{')) {
            const qsizetype end = script.indexOf(QLatin1Char('}'), i);
            const QString name = script.mid(i + 1, end - i - 1);
            QVERIFY2(keys.contains(name), qPrintable(name));
            QTest::keyClick(target, keys[name].key, keys[name].modifiers);
            i = end;
        } else {
            QTest::keyClick(target, script[i].toLatin1());
        }
    }
}
