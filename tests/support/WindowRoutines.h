#pragma once
// The window's routines as the tests and benchmarks run them: the model's
// rule (FormModelAccess), its effects shown in the window at once. They throw
// as the model's routines do (a fault ends the caller too), after the window
// has shown their effects up to the fault.

#include <QString>

#include "app/Borvik.h"
#include "tests/support/FormModelAccess.h"

class WindowRoutines {
  public:
    explicit WindowRoutines(TForm1& form) : m_form(form) {}

    void ButtonBerechne_StatClick() {
        run([](FormModelAccess m) { m.ButtonBerechne_StatClick(); });
    }
    void FelderAnzeigen() {
        run([](FormModelAccess m) { m.FelderAnzeigen(); });
    }
    // AlleNull: every value of column "xi" is exactly 0; Gueltig: every cell
    // of column "xi" holds a valid number. FeldXi changes only when Gueltig
    // and not AlleNull.
    void TabelleLesen(bool& AlleNull, bool& Gueltig) {
        run([&](FormModelAccess m) { m.TabelleLesen(AlleNull, Gueltig); });
    }
    void BoxplotZeichnen() {
        run([](FormModelAccess m) { m.BoxplotZeichnen(); });
    }
    void FeldFuellen(tFeld& Feld, tFuellArt Art) {
        run([&](FormModelAccess m) { m.FeldFuellen(Feld, Art); });
    }
    // Program writes that run the change rules at once when the value really
    // changes.
    void setScrollBarPosition(int position) {
        run([&](FormModelAccess m) { m.setScrollBarPosition(position); });
    }
    void setAnzahlText(const QString& text) {
        run([&](FormModelAccess m) { m.setAnzahlText(text.toStdString()); });
    }

  private:
    template <class Routine> void run(Routine&& routine) {
        m_form.runShown([&](FormModel& model) { routine(FormModelAccess(model)); },
                        [](FormModel& model) { return FormModelAccess(model).takeEffects(); });
    }

    TForm1& m_form;
};
