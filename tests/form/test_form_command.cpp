// The statistics command, the sample buttons, the clipboard button and the
// plot drawing through the model; faults become one error effect.

#include <gtest/gtest.h>

#include <limits>

#include "form/FormModel.h"
#include "input/UZahlText.h"
#include "statistics/Zufall.h"
#include "tests/form/FormLog.h"
#include "tests/support/CaseName.h"
#include "tests/support/StartUpResults.h"

namespace {

using Log = std::vector<std::string>;
using Texts = std::vector<std::string>;

// Tests FormModel without a window, starting each time from CreatedModel, so the start-up sample
// of 11 values and its results form the baseline. Command cases write xi cells and the percentage,
// click ButtonBerechne_Stat, and compare the effect log and every result text. Plot cases feed
// sorted samples to boxplotGeometry and plotDrawing. Sample-button cases fix the seed source for
// one click, and the last tests check the clipboard button and routines that throw. StartUpResults
// copies the start-up texts into a vector so cases can edit copies.
const Texts StartUpResults(StartUpResultTexts.begin(), StartUpResultTexts.end());

// Reads the fields in enum order 0 to ResultFieldCount - 1, so indexes match those used by with()
// and mean().
Texts resultTexts(const FormModel& model) {
    Texts texts;
    for (int field = 0; field < ResultFieldCount; ++field) {
        texts.push_back(model.result(static_cast<ResultField>(field)));
    }
    return texts;
}

struct CommandCase {
    std::string name;
    // Cells of column "xi" written before the command, row and text.
    std::vector<std::pair<int, std::string>> cells;
    std::string percentage;
    Texts results;
    Log log;
};

class CommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, Results) {
    const CommandCase& c = GetParam();
    CreatedModel m;
    // Each pair writes one xi cell before the command; rows count from 1.
    for (const auto& [row, text] : c.cells) {
        m.model.writeCell(SpalteXi, row, text);
    }
    // An empty percentage leaves Edit_bisProz at its start value.
    if (!c.percentage.empty()) {
        m.model.editText(Control::Edit_bisProz, c.percentage);
    }
    const Reaction r = m.model.click(Control::ButtonBerechne_Stat);
    EXPECT_EQ(effectLog(r), c.log);
    EXPECT_EQ(resultTexts(m.model), c.results);
}

// Takes texts by value and returns the changed copy, so StartUpResults itself stays intact.
Texts with(Texts texts, std::size_t index, const std::string& text) {
    texts[index] = text;
    return texts;
}

// Expected texts for the overflow case: fields from index 5 on are empty, and indexes 0 to 4 hold
// the values from before the overflow.
Texts mean() {
    Texts texts = StartUpResults;
    for (std::size_t i = 5; i < texts.size(); ++i) {
        texts[i].clear();
    }
    texts[0] = "2";
    texts[1] = "1E4932";
    texts[2] = "1E4932";
    texts[3] = "4";
    texts[4] = "5";
    return texts;
}

// Faulty data clears all 13 result fields and gives a beep and a message rather than an error
// effect. Conversion and overflow faults become one error effect ending in a point, and only the
// overflow and percentage cases keep results computed before the fault. Percentage 50 changes
// index 8 alone, to 5.
const CommandCase CommandCases[] = {
    {"start_up_sample",
     {},
     "",
     StartUpResults,
     {"announce: Ergebnisse berechnet: Mittelwert 5,81818181818182, Median 5, Minimum 2, "
      "Maximum 12, 1. Quartil 4, 3. Quartil 7"}},
    {"percentage_fifty",
     {},
     "50",
     with(StartUpResults, 8, "5"),
     {"announce: Ergebnisse berechnet: Mittelwert 5,81818181818182, Median 5, Minimum 2, "
      "Maximum 12, 1. Quartil 4, 3. Quartil 7"}},
    {"empty_cell",
     {{4, ""}},
     "",
     Texts(13),
     {"beep", "message: Fehlerhafte Daten in der Tabelle !"}},
    {"every_cell_zero",
     {{1, "0"},
      {2, "0"},
      {3, "0"},
      {4, "0"},
      {5, "0"},
      {6, "0"},
      {7, "0"},
      {8, "0"},
      {9, "0"},
      {10, "0"},
      {11, "0,000"}},
     "",
     Texts(13),
     {"beep", "message: Alle Daten sind Null !"}},
    {"point_instead_of_the_comma",
     {{3, "7.5"}},
     "",
     Texts(13),
     {"error: '7.5' ist kein gültiger Gleitkommawert."}},
    {"overflow_keeps_the_results_before_it",
     {{1, "1E4932"}, {2, "1E4932"}},
     "",
     mean(),
     {"error: Gleitkommaüberlauf."}},
    {"percentage_that_is_no_whole_number",
     {},
     "6,5",
     Texts{"2", "12", "10", "4", "5", "5,81818181818182", "8,76363636363636", "2,9603439603594", "",
           "", "", "", ""},
     {"error: '6,5' ist kein gültiger Integerwert."}},
};

INSTANTIATE_TEST_SUITE_P(Command, CommandTest, testing::ValuesIn(CommandCases),
                         caseName<CommandCase>);

TEST(FormCommandTest, SortedColumnAndPlot) {
    CreatedModel m;
    m.model.click(Control::ButtonBerechne_Stat);
    EXPECT_TRUE(m.model.sortedShown());
    EXPECT_EQ(columnTexts(m.model, SpalteSortiert),
              (Texts{"2,000", "3,000", "4,000", "4,000", "5,000", "5,000", "6,000", "6,000",
                     "7,000", "10,000", "12,000"}));
    // Each xi cell is spoken with the sorted value of its row: row 1 holds 6 and sorted 2.
    EXPECT_EQ(m.model.spokenCell(SpalteXi, 1), "6,000, sortiert 2,000");
    EXPECT_EQ(m.model.spokenCell(SpalteNr, 1), "1");
    EXPECT_EQ(m.model.cellName(SpalteXi, 3), "xi, Zeile 3");
    EXPECT_EQ(cellName("xi", 100), "xi, Zeile 100");
    // An open edit is spoken with what has been typed.
    m.model.selectRow(2);
    m.model.openEditor();
    m.model.setEditorText("7");
    // While the editor is open, row 2 is spoken with the raw typed 7, while row 3 keeps its
    // formatted text; cancelling brings back 12,000.
    EXPECT_EQ(m.model.spokenCell(SpalteXi, 2), "7, sortiert 3,000");
    EXPECT_EQ(m.model.spokenCell(SpalteXi, 3), "7,000, sortiert 4,000");
    m.model.cancelEdit();
    EXPECT_EQ(m.model.spokenCell(SpalteXi, 2), "12,000, sortiert 3,000");
    const PlotDrawing& plot = m.model.plot();
    EXPECT_TRUE(plot.drawn);
    EXPECT_EQ(plot.description, "max = 12,000, Q3 = 7,000, med = 5,000, Q1 = 4,000, min = 2,000");
    // takeChanges reports the plot as changed by the command.
    EXPECT_EQ(m.model.takeChanges().plot, true);
}

struct PlotCase {
    std::string name;
    tFeld sorted;
    // y of the minimum, Q1, median, Q3 and maximum lines.
    int yMinimum;
    int yQ1;
    int yMedian;
    int yQ3;
    int yMaximum;
    Texts labels;
};

class PlotTest : public testing::TestWithParam<PlotCase> {};

// The lines and labels at the geometry's positions: the scale runs from the
// minimum's line 469 (477 - 8) up to the maximum's line 8, 461 pixels.
TEST_P(PlotTest, Drawing) {
    const PlotCase& c = GetParam();
    const BoxplotGeometry g =
        boxplotGeometry(c.sorted, static_cast<int>(c.sorted.size()), PlotPictureHeight);
    EXPECT_EQ(g.yMinimum, c.yMinimum);
    EXPECT_EQ(g.yQ1, c.yQ1);
    EXPECT_EQ(g.yMedian, c.yMedian);
    EXPECT_EQ(g.yQ3, c.yQ3);
    EXPECT_EQ(g.yMaximum, c.yMaximum);
    const PlotDrawing d = plotDrawing(g, PlotPictureWidth, PlotPictureHeight);
    // Of the nine lines, index 0 is the lower whisker at x 110 and index 6 the median line from x
    // 100 to 120; its last drawn pixel, lastX, is 119, one short of x2.
    ASSERT_EQ(d.lines.size(), std::size_t{9});
    // The whisker from the minimum up to Q1, and the median line across the box.
    EXPECT_EQ(d.lines[0].x1, 110);
    EXPECT_EQ(d.lines[0].y1, c.yMinimum);
    EXPECT_EQ(d.lines[0].y2, c.yQ1);
    EXPECT_EQ(d.lines[6].y1, c.yMedian);
    EXPECT_EQ(d.lines[6].x1, 100);
    EXPECT_EQ(d.lines[6].x2, 120);
    EXPECT_EQ(d.lines[6].lastX(), 119);
    Texts labels;
    for (const PlotLabel& label : d.labels) {
        labels.push_back(label.text);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(d.labels[0].top, 469 - 8);
    EXPECT_EQ(d.labels[4].top, 3);
}

// Labels come in the order min, Q1, Q3, med, max, with Q1 and Q3 led by a blank. The maximum's
// line is 469 - 461 = 8, since (12 - 2) / 10 is 1.
const PlotCase PlotCases[] = {
    {"start_up_sample",
     {2, 3, 4, 4, 5, 5, 6, 6, 7, 10, 12},
     469,
     // 469 - round(2/10 * 461) = 469 - 92, - round(3/10 * 461), - round(5/10 * 461)
     377,
     331,
     239,
     8,
     {"min = 2,000", " Q1 = 4,000", " Q3 = 7,000", "med = 5,000", "max = 12,000"}},
    {"all_equal_on_the_middle_line",
     {5, 5, 5},
     // 469 - round(461 / 2): 230.5 rounds to the even 230
     239,
     239,
     239,
     239,
     239,
     {"min = 5,000", " Q1 = 5,000", " Q3 = 5,000", "med = 5,000", "max = 5,000"}},
};

INSTANTIATE_TEST_SUITE_P(Plot, PlotTest, testing::ValuesIn(PlotCases), caseName<PlotCase>);

// Handed to setRandomSeedSource so that the click seeds from 4711 rather than its usual source.
std::uint64_t fixedSeed() {
    return 4711;
}

struct ButtonCase {
    std::string name;
    Control button;
    bool whole;
};

class SampleButtonTest : public testing::TestWithParam<ButtonCase> {};

// A sample of Anzahl random numbers from 0 to 100, shown in the table; the
// sorted column goes back to zeros.
TEST_P(SampleButtonTest, NewSample) {
    const ButtonCase& c = GetParam();
    CreatedModel m;
    m.model.click(Control::ButtonBerechne_Stat);
    // The seed source is set just around this one click and reset with nullptr right after it.
    setRandomSeedSource(fixedSeed);
    const Reaction r = m.model.click(c.button);
    setRandomSeedSource(nullptr);
    EXPECT_EQ(effectLog(r), Log{});
    const tFeld& feld = m.model.state().FeldXi;
    ASSERT_EQ(feld.size(), std::size_t{11});
    for (std::size_t i = 0; i < feld.size(); ++i) {
        EXPECT_TRUE(feld[i] >= 0 && feld[i] <= 100);
        // True when the value is whole or the button is the real one, so only Button_IntFeld
        // demands whole numbers.
        EXPECT_EQ(feld[i] == static_cast<Extended>(static_cast<int>(feld[i])) || !c.whole, true);
        EXPECT_EQ(m.model.cell(SpalteXi, static_cast<int>(i) + 1), FormatFest(feld[i]));
    }
    EXPECT_EQ(m.model.state().FeldSortiert, tFeld(11, 0.0));
    EXPECT_EQ(columnTexts(m.model, SpalteSortiert), Texts(11, "0,000"));
    // sortedShown turns false once a new sample replaces the one the sorted column came from.
    EXPECT_FALSE(m.model.sortedShown());
}

const ButtonCase ButtonCases[] = {
    {"reals", Control::Button_Realfeld, false},
    {"whole_numbers", Control::Button_IntFeld, true},
};

INSTANTIATE_TEST_SUITE_P(Buttons, SampleButtonTest, testing::ValuesIn(ButtonCases),
                         caseName<ButtonCase>);

TEST(FormCommandTest, ClipboardButtonCopiesThePlot) {
    CreatedModel m;
    EXPECT_EQ(effectLog(m.model.click(Control::ButtonClipbrd)), Log{"clipboard plot"});
}

TEST(FormCommandTest, RoutineThrowsAndKeepsItsEffects) {
    CreatedModel m;
    m.model.writeCell(SpalteXi, 2, "1.5");
    bool alleNull = false;
    bool gueltig = false;
    // The scan takes the point, the conversion refuses it.
    EXPECT_THROW(FormModelAccess(m.model).TabelleLesen(alleNull, gueltig), EConvertError);
    EXPECT_THROW(FormModelAccess(m.model).setAnzahlText("#"), EConvertError);
    // The count text keeps the refused # although setAnzahlText threw.
    EXPECT_EQ(m.model.countText(), "#");
    // Neither throwing call left an effect for takeEffects to return.
    EXPECT_EQ(FormModelAccess(m.model).takeEffects().effects.size(), std::size_t{0});
}

} // namespace
