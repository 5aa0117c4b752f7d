#pragma once
// The window's controls as tests and benches reach them: by objectName, which
// the layout sets to each control's name (TForm1 keeps its pointers private).

#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include "app/Borvik.h"

// The control of form named name, as a T. A missing name, or a control of
// another type, ends the program with a message that names it (under QtTest a
// QFATAL line in the running test function): every caller goes on to use the
// control, so there is nothing left to check without it.
template <class T> T* control(const QWidget& form, const char* name) {
    T* found = dynamic_cast<T*>(form.findChild<QObject*>(QLatin1String(name)));
    if (found == nullptr) {
        qFatal("%s has no control named \"%s\" of the asked type", qPrintable(form.objectName()),
               name);
    }
    return found;
}

// The thirteen result fields of the statistics command, in the order the
// command writes them.
inline QList<QLineEdit*> resultFields(const QWidget& form) {
    QList<QLineEdit*> fields;
    for (int m = 0; m < ResultFieldCount; ++m) {
        fields << control<QLineEdit>(form,
                                     resultFieldObjectName(static_cast<ResultField>(m)).c_str());
    }
    return fields;
}

// The texts of the thirteen result fields, in the same order.
inline QStringList resultTexts(const QWidget& form) {
    QStringList texts;
    for (QLineEdit* field : resultFields(form)) {
        texts << field->text();
    }
    return texts;
}
