// The key filters of the table and the two whole-number fields, on single
// codes and over every code point.

#include "form/KeyFilter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace {

// One typed code and what each filter leaves of it, where 0 means the filter swallowed the key.
struct KeyCase {
    std::string name;
    char32_t key;
    char32_t afterTableFilter;
    char32_t afterWholeFilter;
};

class KeyFilterTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, PassesReplacesOrSwallows) {
    // Each filter changes the code in place. The key is reset from the parameter before the second
    // filter, so the whole-number filter sees the typed code and not the table filter's result.
    // "." must reach it as "." and come out as 0, not as ",".
    char32_t key = GetParam().key;
    TabellenTastenFilter(key);
    EXPECT_EQ(key, GetParam().afterTableFilter);
    key = GetParam().key;
    GanzzahlTastenFilter(key);
    EXPECT_EQ(key, GetParam().afterWholeFilter);
}

// Each code 256 or 65536 above a passing code is swallowed. This shows the filters compare the
// whole code, not only its low byte.
const std::vector<KeyCase> KeyCases = {
    {"Backspace", 8, 8, 8},
    {"Enter", 13, 13, 13},
    {"Escape", 27, 27, 27},
    {"Hash", U'#', U'#', U'#'},
    {"Dollar", U'$', U'$', U'$'},
    {"Comma", U',', U',', 0},
    {"PointBecomesCommaInTable", U'.', U',', 0},
    {"Zero", U'0', U'0', U'0'},
    {"Five", U'5', U'5', U'5'},
    {"Nine", U'9', U'9', U'9'},
    {"CtrlC", 3, 0, 0},
    {"CtrlV", 22, 0, 0},
    {"CtrlX", 24, 0, 0},
    {"CtrlZ", 26, 0, 0},
    {"CtrlA", 1, 0, 0},
    {"Tab", 9, 0, 0},
    {"Blank", 32, 0, 0},
    {"Minus", 45, 0, 0},
    {"Plus", U'+', 0, 0},
    {"CapitalE", U'E', 0, 0},
    {"SmallE", U'e', 0, 0},
    {"SmallX", U'x', 0, 0},
    {"CapitalX", U'X', 0, 0},
    {"HexDigitA", U'A', 0, 0},
    {"HexDigitF", U'F', 0, 0},
    {"SmallA", U'a', 0, 0},
    {"Slash", U'/', 0, 0},
    {"Colon", U':', 0, 0},
    {"Nothing", 0, 0, 0},
    {"Delete", 127, 0, 0},
    {"Euro", U'€', 0, 0},
    {"CapitalUmlaut", U'Ä', 0, 0},
    {"FullwidthZero", 0xFF10, 0, 0},
    {"ZeroPlus256", 0x130, 0, 0},
    {"CommaPlus256", 0x12C, 0, 0},
    {"PointPlus256", 0x12E, 0, 0},
    {"BackspacePlus65536", 0x10008, 0, 0},
    {"LastCodePoint", 0x10FFFF, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyFilterTest, testing::ValuesIn(KeyCases), caseName<KeyCase>);

// Over every code point: 17 typed codes reach a table cell as 16 different
// characters ("." arrives as ","), 15 codes reach a whole-number field, and
// nothing but "." is ever replaced.
TEST(KeyFilterSweep, CountsOfPassingCodes) {
    int tablePasses = 0;
    std::set<char32_t> tableResults;
    int wholePasses = 0;
    // The bound 0x10FFFF is included; char32_t can hold 0x110000, so the loop ends without
    // wrapping.
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        char32_t key = code;
        TabellenTastenFilter(key);
        if (key != 0) {
            ++tablePasses;
            tableResults.insert(key);
            EXPECT_EQ(key, code == U'.' ? U',' : code);
        }
        key = code;
        GanzzahlTastenFilter(key);
        if (key != 0) {
            ++wholePasses;
            EXPECT_EQ(key, code);
        }
    }
    // The counts follow from the table cases. Backspace, Enter, Escape, "#", "$", "," and "." plus
    // ten digits make 17. "." and "," both end as ",", giving 16 results. Without "," and "." the
    // whole-number field passes 15.
    EXPECT_EQ(tablePasses, 17);
    EXPECT_EQ(tableResults.size(), 16u);
    EXPECT_EQ(wholePasses, 15);
}

} // namespace
