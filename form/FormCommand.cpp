// The statistics command and the box plot it draws.

#include <utility>

#include "form/Erklaerung.h"
#include "form/FormModel.h"
#include "input/UZahlText.h"

void FormModel::ButtonBerechne_StatClick() {
    bool AlleNull = true;
    bool Gueltig = true;
    TabelleLesen(AlleNull, Gueltig);
    if (!Gueltig) {
        add(EffectKind::Beep);
        add(EffectKind::Message, "Fehlerhafte Daten in der Tabelle !");
        return;
    }
    if (AlleNull) {
        add(EffectKind::Beep);
        add(EffectKind::Message, "Alle Daten sind Null !");
        return;
    }

    ProgramState& s = *m_state;
    sortedCopy(s.FeldXi, s.Anzahl, s.FeldSortiert);
    FelderAnzeigen();
    setSortedShown(true);

    // The ways come with the last result: a run that faults leaves none.
    for (int i = 0; i < ResultFieldCount; ++i) {
        setExplanation(static_cast<ResultField>(i), {});
    }
    // Each field is written as soon as its value exists: a fault in a later
    // measure leaves the fields before it with the new results and the fields
    // after it with the old ones.
    MeasureSteps steps;
    steps.value = [this](ResultField field, Extended value) {
        setResult(field, FormatAllgemein(value));
        if (field == ResultField::Perzentil) {
            m_resultPercentage = m_state->Prozent;
        }
    };
    // The percentage is read from its field at every run, not taken from an
    // earlier Prozent.
    steps.percentage = [this] {
        m_state->Prozent = TextZuGanz(m_percentageText);
        return m_state->Prozent;
    };
    steps.fences = [this](Extended lower, Extended upper) {
        std::string zuZo = "[";
        zuZo += FormatAllgemein(lower);
        zuZo += " ; ";
        zuZo += FormatAllgemein(upper);
        zuZo += "]";
        setResult(ResultField::ZuZo, zuZo);
    };
    steps.way = [this](const Rechenweg& weg) {
        auto texts = erklaerungen(weg);
        for (int i = 0; i < ResultFieldCount; ++i) {
            setExplanation(static_cast<ResultField>(i),
                           std::move(texts[static_cast<std::size_t>(i)]));
        }
    };
    computeMeasures(s.FeldSortiert, s.Anzahl, steps);

    BoxplotZeichnen();
    // A screen reader hears that the results are there, with the values a
    // sighted student takes in at a glance (the mean, and the five the plot
    // shows); the focus stays where it is. A run that ends with a message or
    // a fault says only that.
    static constexpr ResultField Heard[] = {ResultField::Mittelwert, ResultField::Median,
                                            ResultField::Min,        ResultField::Max,
                                            ResultField::Q1,         ResultField::Q3};
    std::string heard = "Ergebnisse berechnet:";
    for (const ResultField field : Heard) {
        heard += std::string(field == Heard[0] ? " " : ", ") + std::string(resultCaption(field)) +
                 " " + result(field);
    }
    add(EffectKind::Announce, heard);
}

void FormModel::BoxplotZeichnen() {
    // Every value and position first: a fault here leaves the old picture.
    const BoxplotGeometry geometry =
        boxplotGeometry(m_state->FeldSortiert, m_state->Anzahl, PlotPictureHeight);
    m_plotGeometry = geometry;
    m_plot = plotDrawing(geometry, PlotPictureWidth, PlotPictureHeight);
    m_changes.plot = true;
}
