// The texts of the boxes a fault shows: a user's text quoted on one line and
// cut, a conversion fault's message in its box, the error box's full stop,
// and the application title.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/BoxText.h"
#include "input/UZahlText.h"
#include "tests/support/CaseName.h"

namespace {

// Table-driven GoogleTest suites for the texts that fault boxes show. quotedForBox turns a user's
// text into one line and cuts it. The EConvertError messages from TextZuGanz and TextZuReal keep
// the whole text, while boxMessage, errorBoxText and faultBoxText show it cut and closed with a
// point. errorBoxText decides when that point is added, and applicationTitle turns a program path
// into a title. Each case pairs a name for its test instance with an input and an expected text
// that must match exactly.
struct TextCase {
    std::string name;
    std::string input;
    std::string expected;
};

// ---------------------------------------------------------------------------
// A user's text in a message box

class QuotedForBoxTest : public testing::TestWithParam<TextCase> {};

TEST_P(QuotedForBoxTest, OneLineAndCut) {
    EXPECT_EQ(quotedForBox(GetParam().input), GetParam().expected);
}

// Joins piece times times; a count of zero or below gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Forty digits, the longest text quotedForBox shows uncut.
const std::string Forty = repeated("0123456789", 4);

// Texts over 40 characters keep their first 40 plus an ellipsis. Each line-break character becomes
// one blank, so \r\n gives two, e.g. 1\n2\r\n3 becomes 1 2  3. Counting goes by code point: 41 ä
// are cut to 40 though each takes two bytes, and 40 emoji of four bytes each stay whole. The
// pasted column is first joined with blanks and then cut after 40 characters, ending in 5.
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

// what() keeps the complete text in apostrophes, only boxMessage cuts it, and both box texts add
// one final point.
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
        // FAIL returns from the test, so reaching it means neither conversion threw.
        FAIL() << "no fault";
    } catch (const EConvertError& fault) {
        EXPECT_EQ(std::string(fault.what()), "'" + c.text + "'" + said);
        EXPECT_EQ(boxMessage(fault), c.box);
        EXPECT_EQ(errorBoxText(boxMessage(fault)), c.box + ".");
        EXPECT_EQ(faultBoxText(fault), c.box + ".");
    }
}

// A column of 10^6 lines, as a spreadsheet copies it (8 MB).
std::string millionLines() {
    std::string text;
    // Reserves the 8 000 000 bytes up front because a million lines of eight bytes each are
    // appended.
    text.reserve(8'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        text += "-36.563\n";
    }
    return text;
}

// The quoted part is cut to 40 characters before the ellipsis: in LongReal, 1,5 plus 37 x make 40,
// and in MillionLines five copies of -36.563 with their blanks fill exactly 40. Apostrophes inside
// the text are kept as typed.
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

// ---------------------------------------------------------------------------
// Error box text and application title

class ErrorBoxTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ErrorBoxTextTest, AppendsPointAfterCodeAbove46) {
    EXPECT_EQ(errorBoxText(GetParam().input), GetParam().expected);
}

// A point is added only when the last byte has a code above 46, the point's own code. So / (47),
// digits, letters and UTF-8 bytes above 127 such as the end of ß, € or a stray byte get one.
// Point, blank, !, - and the apostrophe get none, and empty text stays empty.
const std::vector<TextCase> ErrorBoxCases = {
    {"ConversionFault", "'12#' ist kein gültiger Integerwert",
     "'12#' ist kein gültiger Integerwert."},
    {"DivisionByZero", "Gleitkommadivision durch Null", "Gleitkommadivision durch Null."},
    {"InvalidOperation", "Ungültige Gleitkommaoperation", "Ungültige Gleitkommaoperation."},
    {"Overflow", "Gleitkommaüberlauf", "Gleitkommaüberlauf."},
    {"EndsInPoint", "Ende.", "Ende."},
    {"EndsInBlank", "Ende ", "Ende "},
    {"EndsInExclamation", "Ende!", "Ende!"},
    {"EndsInMinus", "Ende-", "Ende-"},
    {"EndsInSlash", "Ende/", "Ende/."},
    {"EndsInDigit", "Wert 0", "Wert 0."},
    {"EndsInQuoteUnchanged", "'x'", "'x'"},
    {"Empty", "", ""},
    {"EndsInSharpS", "Maß", "Maß."},
    {"EndsInEuro", "Preis in €", "Preis in €."},
    {"EndsInStrayByte", "Ende\xFF", "Ende\xFF."},
};

INSTANTIATE_TEST_SUITE_P(Table, ErrorBoxTextTest, testing::ValuesIn(ErrorBoxCases),
                         caseName<TextCase>);

class ApplicationTitleTest : public testing::TestWithParam<TextCase> {};

TEST_P(ApplicationTitleTest, NameWithoutFolderAndExtensionInLowerCase) {
    EXPECT_EQ(applicationTitle(GetParam().input), GetParam().expected);
}

// The title is the part after the last / or \, cut at its first point. Its first character keeps
// its case and every later letter is lowered, umlauts included, while × and digits stay. A path
// ending in a folder, or a name starting with a point, gives an empty title.
const std::vector<TextCase> TitleCases = {
    {"UnixPath", "/usr/bin/BorvikP", "Borvikp"},
    {"WithExtension", "BorvikP.exe", "Borvikp"},
    {"WindowsPath", "C:\\Programme\\BorvikP.EXE", "Borvikp"},
    {"CutAtFirstPoint", "/opt/BORVIK.tar.gz", "Borvik"},
    {"PointInFolderIgnored", "/opt/my.app/BorvikP", "Borvikp"},
    {"FirstLetterKeptSmall", "borvikP", "borvikp"},
    {"UmlautsLowered", "XÄÖÜ", "Xäöü"},
    {"FirstUmlautKept", "ÄRGER.exe", "Ärger"},
    {"TimesSignKept", "AB×CD", "Ab×cd"},
    {"DigitsKept", "Prog2X", "Prog2x"},
    {"Empty", "", ""},
    {"FolderOnly", "/usr/bin/", ""},
    {"StartsWithPoint", "/home/.Hidden", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ApplicationTitleTest, testing::ValuesIn(TitleCases),
                         caseName<TextCase>);

} // namespace
