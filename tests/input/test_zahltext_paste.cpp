// Texts that come from outside: a value pasted from a spreadsheet as the table
// stores it, and a user's text as a message box quotes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/UZahlText.h"
#include "tests/support/CaseName.h"

namespace {

struct TextCase {
    std::string name;
    std::string input;
    std::string expected;
};

// ---------------------------------------------------------------------------
// Pasted values

class PastedNumberTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(PastedNumberTextTest, CleanedAsStored) {
    EXPECT_EQ(pastedNumberText(GetParam().input), GetParam().expected);
}

const std::vector<TextCase> PastedCases = {
    {"GermanDecimal", "1,5", "1,5"},
    {"EnglishDecimalBecomesComma", "3.25", "3,25"},
    {"WholeNumber", "42", "42"},
    {"GermanThousandsAndDecimal", "1.234,5", "1234,5"},
    {"EnglishThousandsAndDecimal", "1,234.5", "1234,5"},
    {"GermanMillions", "1.234.567,89", "1234567,89"},
    {"EnglishMillions", "-1,234,567.89", "-1234567,89"},
    // One kind alone is a decimal separator, as typed into the table.
    {"PointAloneIsDecimal", "1.234", "1,234"},
    {"CommaAloneIsDecimal", "1,234", "1,234"},
    {"TwoPointsStayTwoCommas", "1.5.2", "1,5,2"},
    {"MinusSign", "\u22123", "-3"},
    {"MinusSignBeforeDecimal", "\u22120,5", "-0,5"},
    {"EnDash", "\u20137", "-7"},
    {"EmDash", "\u20147", "-7"},
    {"FigureDash", "\u20127", "-7"},
    {"Hyphen", "\u20107", "-7"},
    {"NonBreakingHyphen", "\u20117", "-7"},
    {"FullWidthHyphenMinus", "\uFF0D7", "-7"},
    {"SmallHyphenMinus", "\uFE637", "-7"},
    {"NegativeExponent", "1,5E\u22123", "1,5E-3"},
    {"ZeroWidthSpace", "12\u200B,5", "12,5"},
    {"ZeroWidthSpaceAround", "\u200B7\u200B", "7"},
    {"ByteOrderMark", "\uFEFF7", "7"},
    {"LeftToRightMark", "\u200E-4,5\u200E", "-4,5"},
    {"RightToLeftMark", "\u200F9", "9"},
    {"Isolates", "\u2066-2\u2069", "-2"},
    {"Embedding", "\u202A5\u202C", "5"},
    {"SoftHyphen", "1\u00AD000", "1000"},
    {"WordJoiner", "1\u2060000", "1000"},
    {"BlankAsThousands", "1 234,5", "1234,5"},
    {"NoBreakSpaceAsThousands", "1\u00A0234,5", "1234,5"},
    {"NarrowNoBreakSpace", "1\u202F234\u202F567", "1234567"},
    {"ThinSpace", "12\u2009345.75", "12345,75"},
    {"FigureSpace", "\u20077", "7"},
    {"IdeographicSpace", "\u30007\u3000", "7"},
    {"BlanksAroundMinus", " - 5 ", "-5"},
    {"AllTogether", "\uFEFF\u2212 1\u202F234\u00A0567,5\u200B", "-1234567,5"},
    // Texts that are no number stay no number; only the rules above apply.
    {"HeaderWord", "Wert", "Wert"},
    {"HeaderWithBlank", "Wert x", "Wertx"},
    {"Letters", "abc", "abc"},
    {"Hexadecimal", "$12", "$12"},
    {"Empty", "", ""},
    {"OnlyInvisible", "\u200B\u200E\uFEFF", ""},
    {"Umlauts", "Größe", "Größe"},
    {"StrayByteKept", "1\xFF", "1\xFF"},
};

INSTANTIATE_TEST_SUITE_P(Table, PastedNumberTextTest, testing::ValuesIn(PastedCases),
                         caseName<TextCase>);

// ---------------------------------------------------------------------------
// A user's text in a message box

class QuotedForBoxTest : public testing::TestWithParam<TextCase> {};

TEST_P(QuotedForBoxTest, OneLineAndCut) {
    EXPECT_EQ(quotedForBox(GetParam().input), GetParam().expected);
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

const std::string Forty = repeated("0123456789", 4);

const std::vector<TextCase> QuotedCases = {
    {"Empty", "", ""},
    {"Short", "#", "#"},
    {"FortyCharactersWhole", Forty, Forty},
    {"FortyOneCut", Forty + "x", Forty + "…"},
    {"LongCut", repeated(Forty, 100), Forty + "…"},
    {"LineBreaksBecomeBlanks", "1\n2\r\n3", "1 2  3"},
    {"TabBecomesBlank", "1\t2", "1 2"},
    {"UnicodeLineSeparators", "1\u20282\u20293\u00854", "1 2 3 4"},
    {"Column", "3\n-36.5636\n34.7434\n12.25\n-8.5\n17\n-2.75\n5.5\n6\n7\n8\n9\n10\n11\n12\n13\n14",
     "3 -36.5636 34.7434 12.25 -8.5 17 -2.75 5…"},
    {"CountsCharactersNotBytes", repeated("ä", 41), repeated("ä", 40) + "…"},
    {"EmojiCountOne", repeated("\U0001F600", 40), repeated("\U0001F600", 40)},
    {"BlanksKept", "  7  ", "  7  "},
};

INSTANTIATE_TEST_SUITE_P(Table, QuotedForBoxTest, testing::ValuesIn(QuotedCases),
                         caseName<TextCase>);

// The conversion faults keep the whole text in their message and show it cut.
struct FaultCase {
    std::string name;
    std::string text;
    bool integer;
    std::string box;
};

class ConvertFaultBoxTest : public testing::TestWithParam<FaultCase> {};

TEST_P(ConvertFaultBoxTest, MessageWholeBoxCut) {
    const FaultCase& c = GetParam();
    const std::string said =
        c.integer ? " ist kein gültiger Integerwert" : " ist kein gültiger Gleitkommawert";
    try {
        if (c.integer) {
            TextZuGanz(c.text);
        } else {
            TextZuReal(c.text);
        }
        FAIL() << "no fault";
    } catch (const EConvertError& fault) {
        EXPECT_EQ(std::string(fault.what()), "'" + c.text + "'" + said);
        EXPECT_EQ(fault.boxMessage(), c.box);
        EXPECT_EQ(errorBoxText(fault.boxMessage()), c.box + ".");
    }
}

// A column of 10^6 lines, as a spreadsheet copies it (8 MB).
std::string millionLines() {
    std::string text;
    text.reserve(8'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        text += "-36.563\n";
    }
    return text;
}

const std::vector<FaultCase> FaultCases = {
    {"Sharp", "#", true, "'#' ist kein gültiger Integerwert"},
    {"EmptyInteger", "", true, "'' ist kein gültiger Integerwert"},
    {"QuoteInsideText", "a' ist kein gültiger Integerwert 'b", true,
     "'a' ist kein gültiger Integerwert 'b' ist kein gültiger Integerwert"},
    {"PointInReal", "1.5", false, "'1.5' ist kein gültiger Gleitkommawert"},
    {"LongReal", "1,5" + repeated("x", 60), false,
     "'1,5" + repeated("x", 37) + "…' ist kein gültiger Gleitkommawert"},
    {"PastedColumnInCount", "3\n-36.5636\n34.7434\n12.25", true,
     "'3 -36.5636 34.7434 12.25' ist kein gültiger Integerwert"},
    {"MillionLines", millionLines(), true,
     "'-36.563 -36.563 -36.563 -36.563 -36.563 …' ist kein gültiger Integerwert"},
};

INSTANTIATE_TEST_SUITE_P(Table, ConvertFaultBoxTest, testing::ValuesIn(FaultCases),
                         caseName<FaultCase>);

} // namespace
