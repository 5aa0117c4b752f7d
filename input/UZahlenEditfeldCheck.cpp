#include "input/UZahlenEditfeldCheck.h"

#include "input/UZahlText.h"

namespace {

bool passesBothFilters(char32_t key) {
    return key == 8 || key == 13 || key == 27 || key == U'#' || key == U'$' ||
           (key >= U'0' && key <= U'9');
}

} // namespace

void TabellenTastenFilter(char32_t& key) {
    if (key == U'.') {
        key = U',';
    }
    if (!passesBothFilters(key) && key != U',') {
        key = 0;
    }
}

void GanzzahlTastenFilter(char32_t& key) {
    if (!passesBothFilters(key)) {
        key = 0;
    }
}

bool IstRealZahl(const std::string& s, Extended& value, std::int32_t& position) {
    std::string copy = s;
    for (char& ch : copy) {
        if (ch == ',') {
            ch = '.';
        }
    }
    ValReal(copy, value, position);
    // ValReal takes "1." as a number; a cell may not end in its separator.
    if (!copy.empty() && copy.back() == '.') {
        position = textLength(s);
    }
    return position == 0 && !s.empty();
}

bool IstGanzeZahl(const std::string& s, std::int32_t& value, std::int32_t& position) {
    ValGanz(s, value, position);
    return position == 0 && !s.empty();
}
