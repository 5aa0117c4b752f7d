#pragma once
// The results in words: each result's caption, and for the measures that
// depend on the order of the values the way the command found them in the
// sorted values x₁ … xₙ, with the positions and values it used. A result
// field shows its way as its tooltip (the window) or its description (the
// page), so a screen reader reads it too.

#include <array>
#include <string>
#include <string_view>

#include "statistics/Kennwerte.h"

// The caption of a result ("Minimum", "1. Quartil"), for the copied
// results, the announcement and the ways below.
std::string_view resultCaption(ResultField field);

// The ways of the command's run weg: Modalwert, Median, Perzentil, Q1, Q3,
// IQR and ZuZo; the other fields' texts are empty.
std::array<std::string, ResultFieldCount> erklaerungen(const Rechenweg& weg);

// The percentile's way alone (the percentage field recomputes it): prozent of
// n values.
std::string perzentilErklaerung(int prozent, int n, const PerzentilLage& lage);

// The copied results: one line per result field, its caption, a tab, the
// field's text. The percentile's caption names prozent ("Perzentil 60 %").
std::string ergebnisText(const std::array<std::string, ResultFieldCount>& results, int prozent);
