#pragma once
// The model's rules under the program's names, for the tests and benchmarks
// that run one rule alone and look at its effects (takeEffects). A view
// reaches the model only through its entry points (form/FormModel.h).

#include <string>

#include "form/FormModel.h"

class FormModelAccess {
  public:
    explicit FormModelAccess(FormModel& model) : m_model(model) {}

    // The state the rules work on, writable.
    ProgramState& state() { return m_model.programState(); }

    void FormCreate() { m_model.FormCreate(); }
    void ButtonBerechne_StatClick() { m_model.ButtonBerechne_StatClick(); }
    void FelderAnzeigen() { m_model.FelderAnzeigen(); }
    void TabelleLesen(bool& AlleNull, bool& Gueltig) { m_model.TabelleLesen(AlleNull, Gueltig); }
    void BoxplotZeichnen() { m_model.BoxplotZeichnen(); }
    void FeldFuellen(tFeld& Feld, tFuellArt Art) { m_model.FeldFuellen(Feld, Art); }
    void setAnzahlText(const std::string& text) { m_model.setAnzahlText(text); }
    void setScrollBarPosition(int position) { m_model.setScrollBarPosition(position); }
    Reaction takeEffects() { return m_model.takeEffects(); }

  private:
    FormModel& m_model;
};
