#pragma once
// Keystroke filters and validity tests of the three number inputs: the data
// table (reals) and the count and percentage fields (whole numbers).
//
// The filters work on one typed character code; code 0 means "swallowed".
// Moving the focus on Enter belongs to the window, which calls
// GanzzahlTastenFilter and then moves the focus when the key is still 13.

#include <cstdint>
#include <string>

#include "statistics/Extended.h"

// "." becomes ","; passes 8, 13, 27, "#", "$", ",", "0".."9"; all else -> 0.
void TabellenTastenFilter(char32_t& key);
// Passes 8, 13, 27, "#", "$", "0".."9"; all else -> 0.
void GanzzahlTastenFilter(char32_t& key);

// A table cell: commas read as points by ValReal; a text ending in "," or "."
// is invalid at its last character. True when position is 0 and s not empty.
bool IstRealZahl(const std::string& s, Extended& value, std::int32_t& position);
// A whole-number field: ValGanz; true when position is 0 and s not empty.
bool IstGanzeZahl(const std::string& s, std::int32_t& value, std::int32_t& position);
