#include "input/UZahlenEditfeldCheck.h"

#include "input/UZahlText.h"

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
