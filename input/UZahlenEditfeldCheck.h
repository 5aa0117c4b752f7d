#pragma once
// Validity tests of the three number inputs: the data table (reals) and the
// count and percentage fields (whole numbers). Their key filters are the
// window's rules (form/KeyFilter.h).

#include <cstdint>
#include <string>

#include "statistics/Extended.h"

// A table cell: commas read as points by ValReal; a text ending in "," or "."
// is invalid at its last character. True when position is 0 and s not empty.
bool IstRealZahl(const std::string& s, Extended& value, std::int32_t& position);
// A whole-number field: ValGanz; true when position is 0 and s not empty.
bool IstGanzeZahl(const std::string& s, std::int32_t& value, std::int32_t& position);
