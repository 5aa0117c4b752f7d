/*
 * Two in-place filters for one typed character: both keep Backspace, Enter, Escape, "#", "$" and
 * the digits; the table's filter also turns "." into "," and keeps ","; anything else becomes
 * Swallowed.
 */
#include "form/KeyFilter.h"

#include "form/Keys.h"

namespace {

bool passesBothFilters(char32_t key) {
    return key == ControlCode::Backspace || key == ControlCode::Enter ||
           key == ControlCode::Escape || key == U'#' || key == U'$' || (key >= U'0' && key <= U'9');
}

} // namespace

void TabellenTastenFilter(char32_t& key) {
    if (key == U'.') {
        key = U',';
    }
    if (!passesBothFilters(key) && key != U',') {
        key = ControlCode::Swallowed;
    }
}

void GanzzahlTastenFilter(char32_t& key) {
    if (!passesBothFilters(key)) {
        key = ControlCode::Swallowed;
    }
}
