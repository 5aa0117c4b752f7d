/*
 * Turns a statistics run into German explanation texts: a caption table indexed by ResultField,
 * and small helpers that format numbers, positions with subscripts, and the value at one position
 * or the mean of two neighbours. erklaerungen builds the texts for Modalwert, Median, Perzentil,
 * Q1, Q3, IQR and ZuZo from one Rechenweg, and leaves every other field's text empty.
 * perzentilErklaerung is also reachable on its own. ergebnisText joins the captions and the result
 * texts into tab-separated lines, in ResultField order.
 */
#include "form/Erklaerung.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "input/UZahlText.h"
#include "statistics/UExtendedTools.h"

namespace {

constexpr std::string_view Captions[] = {
    "Minimum",   "Maximum",    "Spannweite",    "Modalwert",
    "Median",    "Mittelwert", "Varianz (n-1)", "Standardabweichung (n-1)",
    "Perzentil", "1. Quartil", "3. Quartil",    "IQR",
    "[zu ; zo]",
};
// Only the length is checked: reordering ResultField without reordering Captions would still
// compile but give wrong captions, since resultCaption indexes by the enum's value.
static_assert(std::size(Captions) == ResultFieldCount);

// The pieces one after the other. (Chains of operator+ on temporaries make
// g++ 12 warn about overlapping copies that cannot happen.)
template <class... Pieces> std::string cat(const Pieces&... pieces) {
    // Each piece must convert to std::string_view (std::string, string_view, string literals); a
    // single char would not compile here.
    std::string text;
    (text.append(std::string_view(pieces)), ...);
    return text;
}

// The minus of a formula; a negative number keeps its "-".
constexpr std::string_view Minus = "\u2212";

std::string zahl(Extended x) {
    return FormatAllgemein(x);
}

// A number as the operand of a formula: a negative one in parentheses.
std::string operand(Extended x) {
    std::string text = zahl(x);
    return text.front() == '-' ? cat("(", text, ")") : text;
}

// x with its position as a subscript: x₁₂.
std::string x(int position) {
    std::string text = "x";
    // Each decimal digit d becomes the three bytes E2 82 (80+d), the UTF-8 form of U+2080+d;
    // position 12 gives "x" followed by the subscripts one and two.
    for (const char digit : std::to_string(position)) {
        text += "\xE2\x82";
        text += static_cast<char>(0x80 + (digit - '0'));
    }
    return text;
}

// The value at lage: "x₆ = 5", or the mean of two neighbours
// "(x₆ + x₇) / 2 = (5 + 6) / 2 = 5,5".
std::string stelle(const Lage& lage) {
    if (lage.von == lage.bis) {
        return cat(x(lage.von), " = ", zahl(lage.wert));
    }
    return cat("(", x(lage.von), " + ", x(lage.bis), ") / 2 = (", zahl(lage.wertVon), " + ",
               operand(lage.wertBis), ") / 2 = ", zahl(lage.wert));
}

std::string caption(ResultField field) {
    return cat(resultCaption(field), ": ");
}

std::string modalwert(const ModalLage& lage) {
    std::string text = caption(ResultField::Modalwert);
    if (lage.haeufigkeit == 1) {
        // A frequency of 1 means no value repeats; the text then names x₁, the smallest sorted
        // value.
        return cat(text, "jeder Wert kommt nur einmal vor; dann gilt der kleinste, ", x(1), " = ",
                   zahl(lage.wert));
    }
    text += cat(zahl(lage.wert), " kommt am häufigsten vor, ", std::to_string(lage.haeufigkeit),
                "-mal");
    if (lage.ebensoOft.empty()) {
        return text;
    }
    // A few of the values as frequent by name, the rest counted.
    constexpr std::size_t Named = 4;
    // At most four equally frequent values are written out; the rest are only counted.
    const std::size_t named = std::min(lage.ebensoOft.size(), Named);
    text += ", ebenso oft wie ";
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) {
            // " und " goes only before the last name, and only when every value is named. Three
            // values give "a, b und c"; six give "a, b, c, d" and then " und 2 weitere".
            text += i + 1 == named && named == lage.ebensoOft.size() ? " und " : ", ";
        }
        text += zahl(lage.ebensoOft[i]);
    }
    if (named < lage.ebensoOft.size()) {
        text += cat(" und ", std::to_string(lage.ebensoOft.size() - named), " weitere");
    }
    return cat(text, "; von gleich häufigen Werten gilt der kleinste");
}

std::string median(const Lage& lage, int n) {
    const std::string text = cat(caption(ResultField::Median), stelle(lage));
    if (lage.von == lage.bis) {
        return cat(text, ", der mittlere von ", std::to_string(n), " Werten");
    }
    return cat(text, ", zwischen den beiden mittleren von ", std::to_string(n), " Werten");
}

std::string quartil(ResultField field, const QuartilLage& lage) {
    const bool unten = field == ResultField::Q1;
    // A half whose first and last positions coincide holds one value, so no median of the half is
    // described.
    if (lage.haelfteVon == lage.haelfteBis) {
        return cat(caption(field), unten ? "die untere" : "die obere", " Hälfte ist nur ",
                   stelle(lage.lage));
    }
    const std::string_view haelfte = unten ? "unteren" : "oberen";
    return cat(caption(field), "Median der ", haelfte, " Hälfte ", x(lage.haelfteVon), " \u2026 ",
               x(lage.haelfteBis), " = ", stelle(lage.lage));
}

} // namespace

std::string_view resultCaption(ResultField field) {
    return Captions[static_cast<std::size_t>(field)];
}

std::string perzentilErklaerung(int prozent, int n, const PerzentilLage& lage) {
    std::string text = cat(resultCaption(ResultField::Perzentil), " ", std::to_string(prozent),
                           " %: ", zahl(extDiv(static_cast<Extended>(prozent), 100.0)), " \u00B7 ",
                           std::to_string(n), " = ", zahl(lage.rang), " \u2192 ");
    // A rank whose position is not the next one after it (a fraction of .9
    // that t + 0.1 carries on to the next whole number) shows that sum.
    if (!ExtIsWhole(lage.rang) && lage.index > extTrunc(lage.rang)) {
        text += cat(zahl(lage.rang), " + 0,1 = ", zahl(lage.summe), " \u2192 ");
    }
    // jenseits marks a position past the last value; the text says x₍n+1₎ does not exist and falls
    // back to the largest value.
    if (lage.jenseits) {
        text += cat(x(n + 1), " gibt es nicht, also der größte Wert ");
    }
    return cat(text, stelle(lage.lage));
}

std::array<std::string, ResultFieldCount> erklaerungen(const Rechenweg& weg) {
    std::array<std::string, ResultFieldCount> texts;
    const auto set = [&texts](ResultField field, std::string text) {
        texts[static_cast<std::size_t>(field)] = std::move(text);
    };
    set(ResultField::Modalwert, modalwert(weg.modalwert));
    set(ResultField::Median, median(weg.median, weg.anzahl));
    set(ResultField::Perzentil, perzentilErklaerung(weg.prozent, weg.anzahl, weg.perzentil));
    set(ResultField::Q1, quartil(ResultField::Q1, weg.q1));
    set(ResultField::Q3, quartil(ResultField::Q3, weg.q3));
    // Q1 and IQR are written as operands because each follows a minus or a multiplication sign,
    // where a negative value needs parentheses. Q3 always comes first in its term, so it stays
    // plain.
    const std::string q1 = operand(weg.q1.lage.wert);
    const std::string q3 = zahl(weg.q3.lage.wert);
    const std::string iqr = operand(weg.iqr);
    const std::string minus = cat(" ", Minus, " ");
    set(ResultField::IQR, cat(caption(ResultField::IQR), "3. Quartil", minus, "1. Quartil = ", q3,
                              minus, q1, " = ", zahl(weg.iqr)));
    set(ResultField::ZuZo, cat(caption(ResultField::ZuZo), "zu = 1. Quartil", minus,
                               "1,5 \u00B7 IQR = ", zahl(weg.q1.lage.wert), minus, "1,5 \u00B7 ",
                               iqr, " = ", zahl(weg.zu), "; zo = 3. Quartil + 1,5 \u00B7 IQR = ",
                               q3, " + 1,5 \u00B7 ", iqr, " = ", zahl(weg.zo)));
    return texts;
}

std::string ergebnisText(const std::array<std::string, ResultFieldCount>& results, int prozent) {
    std::string text;
    // Runs over every field index in enum order, so each line's caption matches results at the
    // same index.
    for (int i = 0; i < ResultFieldCount; ++i) {
        const auto field = static_cast<ResultField>(i);
        text += resultCaption(field);
        if (field == ResultField::Perzentil) {
            text += cat(" ", std::to_string(prozent), " %");
        }
        text += '\t';
        text += results[static_cast<std::size_t>(i)];
        text += '\n';
    }
    return text;
}
