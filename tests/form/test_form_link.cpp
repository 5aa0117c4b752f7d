// A sample in a link: the fragment written and read back, every way a
// fragment can be foreign or damaged, and the model taking a link at the
// page's start and from a paste into the window's table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/FormModel.h"
#include "form/Link.h"
#include "tests/form/FormLog.h"
#include "tests/support/CaseName.h"

namespace {

using Texts = std::vector<std::string>;

// The fragment keeps each text as typed, so "7,000", "1E-5" and "+4" are not converted. readLink
// accepts the whole link with its "#", and an empty fehler means it read the values.
TEST(LinkFragment, CarriesTheTextsAndReadsBack) {
    const Texts values{"6", "-12,5", "7,000", "1E-5", "+4"};
    const std::string fragment = linkFragment(values);
    EXPECT_EQ(fragment, "daten=6;-12,5;7,000;1E-5;+4");
    const LinkInhalt read = readLink("https://schule.example/statistik/index.html#" + fragment);
    EXPECT_EQ(read.fehler, "");
    EXPECT_EQ(read.values, values);
}

// A leading blank and a trailing line end are ignored. Percent escapes are decoded with upper- or
// lower-case hex: "%2C" and "%2c" both give ",", and "%2D" gives "-".
TEST(LinkFragment, ReadsPercentEncodingAsAMessengerWritesIt) {
    const LinkInhalt read = readLink(" daten=1%2C5;%2D2;3%2c25\n");
    EXPECT_EQ(read.fehler, "");
    EXPECT_EQ(read.values, (Texts{"1,5", "-2", "3,25"}));
}

// fehler is the exact message expected. Every bad link also leaves values empty.
struct BadLinkCase {
    std::string name;
    std::string fragment;
    std::string fehler;
};

class BadLinkTest : public testing::TestWithParam<BadLinkCase> {};

TEST_P(BadLinkTest, SaysWhatIsWrong) {
    const BadLinkCase& c = GetParam();
    const LinkInhalt read = readLink(c.fragment);
    EXPECT_EQ(read.fehler, c.fehler);
    EXPECT_TRUE(read.values.empty());
}

// Builds "daten=1" followed by count − 1 copies of ";1". For example, manyValues(101) holds 101
// values, one over the limit of 100.
std::string manyValues(int count) {
    std::string fragment = "daten=1";
    for (int i = 1; i < count; ++i) {
        fragment += ";1";
    }
    return fragment;
}

// The key must be "daten" in that case. "daten=" counts as one empty value, so the count is
// checked before any value is read as a number. A quoted value is cut with "…". Thirty sevens and
// an "x" show as 20 sevens. The € is not split, so only 19 digits show.
const BadLinkCase BadLinkCases[] = {
    {"foreign_fragment", "#top", "Der Link enthält keine Daten für dieses Programm."},
    {"key_in_other_case", "Daten=1;2;3", "Der Link enthält keine Daten für dieses Programm."},
    {"too_few_values", "daten=1;2", "Der Link enthält 2 Werte; es müssen 3 bis 100 sein."},
    {"one_empty_value", "daten=", "Der Link enthält 1 Wert; es müssen 3 bis 100 sein."},
    {"too_many_values", manyValues(101), "Der Link enthält 101 Werte; es müssen 3 bis 100 sein."},
    {"a_value_that_is_no_number", "daten=1;1x;3",
     "Der Link ist beschädigt: Wert 2 („1x“) ist keine Zahl."},
    {"an_empty_value", "daten=1;;3", "Der Link ist beschädigt: Wert 2 („“) ist keine Zahl."},
    {"a_point_for_the_comma", "daten=1;2.5;3",
     "Der Link ist beschädigt: Wert 2 („2.5“) ist keine Zahl."},
    {"a_cut_percent_sign", "daten=1;2;3%2",
     "Der Link ist beschädigt: Wert 3 („3%2“) ist keine Zahl."},
    {"a_percent_sign_without_hex", "daten=1;%zz;3",
     "Der Link ist beschädigt: Wert 2 („%zz“) ist keine Zahl."},
    {"a_long_value_quoted_cut", "daten=1;2;" + std::string(30, '7') + "x",
     "Der Link ist beschädigt: Wert 3 („77777777777777777777…“) ist keine Zahl."},
    {"cut_before_a_character", "daten=1;2;1234567890123456789€",
     "Der Link ist beschädigt: Wert 3 („1234567890123456789…“) ist keine Zahl."},
};

INSTANTIATE_TEST_SUITE_P(Links, BadLinkTest, testing::ValuesIn(BadLinkCases),
                         caseName<BadLinkCase>);

// The whole pasted text must be a single word carrying the "daten=" fragment. Blanks and line ends
// around it are allowed, but a word before it or a plain column of values is not.
TEST(LinkText, IsOneWordWithTheKey) {
    EXPECT_TRUE(isLinkText("https://x.example/#daten=1;2;3"));
    EXPECT_TRUE(isLinkText("  file:///home/a/index.html#daten=1;2;3\r\n"));
    EXPECT_FALSE(isLinkText("https://x.example/#top"));
    EXPECT_FALSE(isLinkText("Werte: https://x.example/#daten=1;2;3"));
    EXPECT_FALSE(isLinkText("1\n2\n3"));
}

// Starts at row 1, so row 0 is left out of the column.
Texts column(const FormModel& model) {
    Texts texts;
    for (int r = 1; r < model.rowCount(); ++r) {
        texts.push_back(model.cell(SpalteXi, r));
    }
    return texts;
}

// The link takes the same path as a pasted column. An empty log means no message; the count
// becomes the number of values, and a single undo restores the column.
TEST(OpenLink, FillsTheTableAndTheCountAsAPastedColumnAndIsUndone) {
    CreatedModel m;
    const Texts before = column(m.model);
    const Reaction opened = m.model.openLink("daten=1,5;2;3;4");
    EXPECT_EQ(effectLog(opened), Texts{});
    EXPECT_EQ(m.model.count(), 4);
    EXPECT_EQ(m.model.countText(), "4");
    EXPECT_EQ(column(m.model), (Texts{"1,5", "2", "3", "4"}));
    EXPECT_TRUE(m.model.undoPaste().taken);
    EXPECT_EQ(column(m.model), before);
}

// Neither an empty fragment nor a lone "#" changes anything, so the count stays at its start-up
// 11.
TEST(OpenLink, AnEmptyFragmentIsNoLink) {
    CreatedModel m;
    EXPECT_EQ(effectLog(m.model.openLink("")), Texts{});
    EXPECT_EQ(effectLog(m.model.openLink("#")), Texts{});
    EXPECT_EQ(m.model.count(), 11);
}

// The cell typed before the link must survive, showing that a failed read writes nothing.
TEST(OpenLink, ADamagedLinkSaysSoAndChangesNothing) {
    CreatedModel m;
    m.model.writeCell(SpalteXi, 3, "8,5");
    const Texts typed = column(m.model);
    const Reaction opened = m.model.openLink("daten=1;x;3");
    EXPECT_EQ(effectLog(opened),
              Texts{"message: Der Link ist beschädigt: Wert 2 („x“) ist keine Zahl."});
    EXPECT_EQ(column(m.model), typed);
    EXPECT_EQ(m.model.count(), 11);
}

// With a count of 4 the link carries four texts. "7,25" is kept as typed, while the rows left
// alone carry their start-up texts such as "6,000".
TEST(MakeLink, CarriesTheTypedTextsOrRefusesATextThatIsNoNumber) {
    CreatedModel m;
    m.model.writeCountText("4");
    m.model.writeCell(SpalteXi, 2, "7,25");
    EXPECT_EQ(effectLog(m.model.click(Control::Button_Link)),
              (Texts{"clipboard link: daten=6,000;7,25;7,000;4,000",
                     "announce: Link zu diesen Daten kopiert"}));
    // A point passes the field check, but the command could not read it.
    m.model.writeCell(SpalteXi, 3, "7.5");
    EXPECT_EQ(effectLog(m.model.click(Control::Button_Link)),
              (Texts{"beep", "message: Fehlerhafte Daten in der Tabelle !"}));
}

// The current row 5 is ignored: the values start at row 1 and the count becomes 3. A damaged link
// is still taken, so it is reported as a message and not pasted as a plain column.
TEST(PastedLink, FillsTheTableFromTheTopWhateverCellIsCurrent) {
    CreatedModel m;
    const Reaction pasted = m.model.pasteColumn("https://x.example/borvikp/#daten=9;8;7\n", 5);
    EXPECT_TRUE(pasted.taken);
    EXPECT_EQ(column(m.model), (Texts{"9", "8", "7"}));
    EXPECT_EQ(m.model.count(), 3);
    const Reaction damaged = m.model.pasteColumn("https://x.example/#daten=9;8", 1);
    EXPECT_TRUE(damaged.taken);
    EXPECT_EQ(effectLog(damaged),
              Texts{"message: Der Link enthält 2 Werte; es müssen 3 bis 100 sein."});
    EXPECT_EQ(column(m.model), (Texts{"9", "8", "7"}));
}

} // namespace
