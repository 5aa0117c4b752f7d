// The count and percentage fields, their key filters and the scroll bar,
// through the model's entry points.

#include <gtest/gtest.h>

#include "form/FormModel.h"
#include "input/UZahlText.h"
#include "tests/form/FormLog.h"
#include "tests/support/CaseName.h"

namespace {

using Log = std::vector<std::string>;

// The start sample as the table shows it, with three decimals and a comma.
const std::vector<std::string> StartColumn{"6,000", "12,000", "7,000", "4,000", "5,000", "10,000",
                                           "6,000", "2,000",  "4,000", "5,000", "3,000"};

// Creating a model produces no effects. It leaves count 11, percentage 60, a scroll bar from
// MinAnzahl to MaxAnzahl, and 12 rows, one of them the header.
TEST(FormStartTest, StateOfAFreshModel) {
    CreatedModel m;
    EXPECT_EQ(effectLog(m.created), Log{});
    EXPECT_EQ(m.model.count(), 11);
    EXPECT_EQ(m.model.percentage(), 60);
    EXPECT_EQ(m.model.countText(), "11");
    EXPECT_EQ(m.model.percentageText(), "60");
    EXPECT_EQ(m.model.scrollMinimum(), MinAnzahl);
    EXPECT_EQ(m.model.scrollMaximum(), MaxAnzahl);
    EXPECT_EQ(m.model.scrollPosition(), 11);
    EXPECT_EQ(m.model.rowCount(), 12);
    EXPECT_EQ(m.model.cell(SpalteNr, 0), "Nr");
    EXPECT_EQ(m.model.cell(SpalteXi, 0), "xi");
    EXPECT_EQ(m.model.cell(SpalteSortiert, 0), "sortiert");
    EXPECT_EQ(columnTexts(m.model, SpalteXi), StartColumn);
    // The sorted column and FeldSortiert hold zeros, and no plot is drawn, until the first
    // command.
    EXPECT_EQ(columnTexts(m.model, SpalteSortiert), std::vector<std::string>(11, "0,000"));
    EXPECT_EQ(m.model.state().FeldXi, (tFeld{6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3}));
    EXPECT_EQ(m.model.state().FeldSortiert, tFeld(11, 0.0));
    EXPECT_FALSE(m.model.sortedShown());
    EXPECT_FALSE(m.model.plot().drawn);
    for (int field = 0; field < ResultFieldCount; ++field) {
        EXPECT_EQ(m.model.result(static_cast<ResultField>(field)), "");
    }
}

// create writes the start values into the ProgramState it was given. A second model created over
// the same state restores them even after the count and values there were changed.
TEST(FormStartTest, CreateStartsAgainFromTheSameState) {
    ProgramState state;
    FormModel model(state);
    model.create();
    state.Anzahl = 40;
    state.FeldXi.assign(40, 1.0);
    FormModel second(state);
    second.create();
    EXPECT_EQ(state.Anzahl, 11);
    EXPECT_EQ(state.FeldXi, (tFeld{6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3}));
    EXPECT_EQ(second.countText(), "11");
}

// One typed character: the field it goes to, what the filter does with it, the key left
// afterwards, and the effects.
struct CharacterCase {
    std::string name;
    Control field;
    char32_t typed;
    KeyOutcome outcome;
    char32_t key;
    Log log;
};

class CharacterTest : public testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTest, Filter) {
    // A swallowed key leaves 0 as the key, and no filter case faults.
    const CharacterCase& c = GetParam();
    CreatedModel m;
    const Reaction r = m.model.typeCharacter(c.field, c.typed);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.key, c.key);
    EXPECT_EQ(effectLog(r), c.log);
    EXPECT_FALSE(r.faulted);
}

// The count field lets '#' and '$' through although they are no digits: "$12" is read as a
// hexadecimal 18, and '#' reaches the conversion, which faults. Enter moves focus on from a field
// but not from the table. The table turns a point into a comma and swallows the minus and the
// letter e.
const CharacterCase CharacterCases[] = {
    {"count_digit", Control::Edit_Anzahl, U'7', KeyOutcome::Passes, U'7', {}},
    {"count_letter", Control::Edit_Anzahl, U'a', KeyOutcome::Swallowed, 0, {}},
    {"count_point", Control::Edit_Anzahl, U'.', KeyOutcome::Swallowed, 0, {}},
    {"count_comma", Control::Edit_Anzahl, U',', KeyOutcome::Swallowed, 0, {}},
    {"count_minus", Control::Edit_Anzahl, U'-', KeyOutcome::Swallowed, 0, {}},
    {"count_hash", Control::Edit_Anzahl, U'#', KeyOutcome::Passes, U'#', {}},
    {"count_dollar", Control::Edit_Anzahl, U'$', KeyOutcome::Passes, U'$', {}},
    {"count_backspace",
     Control::Edit_Anzahl,
     ControlCode::Backspace,
     KeyOutcome::Passes,
     ControlCode::Backspace,
     {}},
    {"count_enter_moves_on",
     Control::Edit_Anzahl,
     ControlCode::Enter,
     KeyOutcome::Passes,
     ControlCode::Enter,
     {"focus next"}},
    {"count_escape",
     Control::Edit_Anzahl,
     ControlCode::Escape,
     KeyOutcome::Passes,
     ControlCode::Escape,
     {}},
    {"count_ctrl_v", Control::Edit_Anzahl, ControlCode::CtrlV, KeyOutcome::Swallowed, 0, {}},
    {"count_umlaut", Control::Edit_Anzahl, U'ä', KeyOutcome::Swallowed, 0, {}},
    {"percentage_digit", Control::Edit_bisProz, U'0', KeyOutcome::Passes, U'0', {}},
    {"percentage_blank", Control::Edit_bisProz, U' ', KeyOutcome::Swallowed, 0, {}},
    {"percentage_enter_moves_on",
     Control::Edit_bisProz,
     ControlCode::Enter,
     KeyOutcome::Passes,
     ControlCode::Enter,
     {"focus next"}},
    {"table_point_becomes_comma", Control::StringGrid1, U'.', KeyOutcome::Replaced, U',', {}},
    {"table_comma", Control::StringGrid1, U',', KeyOutcome::Passes, U',', {}},
    {"table_digit", Control::StringGrid1, U'9', KeyOutcome::Passes, U'9', {}},
    {"table_minus", Control::StringGrid1, U'-', KeyOutcome::Swallowed, 0, {}},
    {"table_letter_e", Control::StringGrid1, U'e', KeyOutcome::Swallowed, 0, {}},
    {"table_enter_stays",
     Control::StringGrid1,
     ControlCode::Enter,
     KeyOutcome::Passes,
     ControlCode::Enter,
     {}},
    {"table_escape",
     Control::StringGrid1,
     ControlCode::Escape,
     KeyOutcome::Passes,
     ControlCode::Escape,
     {}},
    {"table_ctrl_c", Control::StringGrid1, ControlCode::CtrlC, KeyOutcome::Swallowed, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Typed, CharacterTest, testing::ValuesIn(CharacterCases),
                         caseName<CharacterCase>);

// A count text, the count it leaves, the text shown afterwards, and the effects.
struct CountCase {
    std::string name;
    std::string text;
    int count;
    std::string shown;
    Log log;
};

class CountEditTest : public testing::TestWithParam<CountCase> {};

// The user's edit runs the change rule: the count, the scroll bar and the
// table follow a valid count; a conversion fault keeps the state.
TEST_P(CountEditTest, Edit) {
    const CountCase& c = GetParam();
    CreatedModel m;
    // Creation's changes are taken first, so the count-text flag read at the end comes from the
    // edit alone.
    m.model.takeChanges();
    const Reaction r = m.model.editText(Control::Edit_Anzahl, c.text);
    EXPECT_EQ(effectLog(r), c.log);
    // In these cases every effect is a fault message, so a non-empty log means a fault.
    EXPECT_EQ(r.faulted, !c.log.empty());
    EXPECT_EQ(m.model.count(), c.count);
    EXPECT_EQ(m.model.countText(), c.shown);
    // The scroll position, the data rows and both value arrays follow the count. The count stays
    // 11 whenever the text is refused.
    EXPECT_EQ(m.model.scrollPosition(), c.count);
    EXPECT_EQ(m.model.rowCount(), c.count + 1);
    EXPECT_EQ(m.model.state().FeldXi.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(m.model.state().FeldSortiert.size(), static_cast<std::size_t>(c.count));
    // The count text is rewritten only when the shown text differs from the typed one: "150"
    // becomes "100" and "$12" becomes "18". "1" stays shown even though the count stays 11.
    EXPECT_EQ(m.model.takeChanges().countText, c.shown != c.text);
}

// Below three the count is kept and the text stays as typed. Above a hundred the count is capped
// and the text rewritten. An empty text keeps the count without a fault.
const CountCase CountCases[] = {
    {"below_three_keeps_the_count", "1", 11, "1", {}},
    {"fifteen", "15", 15, "15", {}},
    {"above_hundred_becomes_hundred", "150", 100, "100", {}},
    {"three", "3", 3, "3", {}},
    {"leading_zero_shows_as_seventeen", "017", 17, "17", {}},
    {"hexadecimal_shows_as_eighteen", "$12", 18, "18", {}},
    {"empty", "", 11, "", {}},
    {"hash", "#", 11, "#", {"error: '#' ist kein gültiger Integerwert."}},
    {"hash_after_digits", "12#", 11, "12#", {"error: '12#' ist kein gültiger Integerwert."}},
};

INSTANTIATE_TEST_SUITE_P(Typed, CountEditTest, testing::ValuesIn(CountCases), caseName<CountCase>);

class CountWriteTest : public testing::TestWithParam<CountCase> {};

// A program write runs the change rule only when the text changes.
TEST_P(CountWriteTest, Write) {
    const CountCase& c = GetParam();
    CreatedModel m;
    // writeCountText is the program's own route into the field; writing the text already shown
    // ("11") changes nothing.
    const Reaction r = m.model.writeCountText(c.text);
    EXPECT_EQ(effectLog(r), c.log);
    EXPECT_EQ(m.model.count(), c.count);
    EXPECT_EQ(m.model.countText(), c.shown);
    EXPECT_EQ(m.model.scrollPosition(), c.count);
}

const CountCase CountWriteCases[] = {
    {"twenty", "20", 20, "20", {}},
    {"hexadecimal_shows_as_sixteen", "$10", 16, "16", {}},
    {"thousand_becomes_hundred", "1000", 100, "100", {}},
    {"the_same_text_runs_nothing", "11", 11, "11", {}},
    {"hash_raises", "#", 11, "#", {"error: '#' ist kein gültiger Integerwert."}},
};

INSTANTIATE_TEST_SUITE_P(Program, CountWriteTest, testing::ValuesIn(CountWriteCases),
                         caseName<CountCase>);

struct ScrollCase {
    std::string name;
    int position;
    int count;
};

class ScrollTest : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollTest, MovesTheCount) {
    const ScrollCase& c = GetParam();
    CreatedModel m;
    // scrollTo clamps the position to 3..100 and sets the count, count text and rows from it
    // without any effects.
    const Reaction r = m.model.scrollTo(c.position);
    EXPECT_EQ(effectLog(r), Log{});
    EXPECT_EQ(m.model.count(), c.count);
    EXPECT_EQ(m.model.countText(), wholeNumberText(c.count));
    EXPECT_EQ(m.model.rowCount(), c.count + 1);
    // Values beyond the old count are zeros; those kept stay.
    for (int r = 1; r <= c.count; ++r) {
        // StartColumn covers the first 11 rows; rows added beyond them read 0,000.
        const std::string expected =
            r <= 11 ? StartColumn[static_cast<std::size_t>(r - 1)] : std::string("0,000");
        EXPECT_EQ(m.model.cell(SpalteXi, r), expected) << "row " << r;
        EXPECT_EQ(m.model.cell(SpalteNr, r), wholeNumberText(r));
    }
}

const ScrollCase ScrollCases[] = {
    {"lowest", 3, 3},
    {"twelve", 12, 12},
    {"highest", 100, 100},
    {"below_the_range_stands_at_three", 0, 3},
    {"above_the_range_stands_at_hundred", 200, 100},
};

INSTANTIATE_TEST_SUITE_P(Moves, ScrollTest, testing::ValuesIn(ScrollCases), caseName<ScrollCase>);

// Leaving a field: the text left in it, the effects, then the percentage stored and the percentile
// shown.
struct ExitCase {
    std::string name;
    Control field;
    std::string text;
    Log log;
    int percentage;
    std::string perzentil;
};

class ExitTest : public testing::TestWithParam<ExitCase> {};

// Leaving a whole-number field checks its text; the percentage's exit also
// checks its range and writes the percentile of the stored sample.
TEST_P(ExitTest, Check) {
    const ExitCase& c = GetParam();
    CreatedModel m;
    m.model.editText(c.field, c.text);
    const Reaction r = m.model.exitControl(c.field);
    EXPECT_EQ(effectLog(r), c.log);
    // Focus goes back to the field exactly when a message was shown.
    EXPECT_EQ(r.focusesOn(c.field), !c.log.empty());
    EXPECT_EQ(m.model.percentage(), c.percentage);
    EXPECT_EQ(m.model.result(ResultField::Perzentil), c.perzentil);
}

// Leaving the count field only checks for a whole number, so "2" passes; a message names the first
// bad position, 1 for an empty text and 3 for "12#". Out-of-range percentages are stored (0, 100)
// but write no percentile. A valid one writes it from the start sample: 50 % gives 5,5 → x₆ = 5,
// 60 % gives x₇ = 6, 1 % gives 0,11 → x₁ = 2.
const ExitCase ExitCases[] = {
    {"count_valid", Control::Edit_Anzahl, "15", {}, 60, ""},
    {"count_below_three_passes", Control::Edit_Anzahl, "2", {}, 60, ""},
    {"count_empty",
     Control::Edit_Anzahl,
     "",
     {"message: Fehler an der Position 1", "focus: Edit_Anzahl"},
     60,
     ""},
    {"count_hash_after_digits",
     Control::Edit_Anzahl,
     "12#",
     {"message: Fehler an der Position 3", "focus: Edit_Anzahl"},
     60,
     ""},
    {"percentage_fifty", Control::Edit_bisProz, "50", {}, 50, "5"},
    {"percentage_sixty", Control::Edit_bisProz, "60", {}, 60, "6"},
    {"percentage_one", Control::Edit_bisProz, "1", {}, 1, "2"},
    {"percentage_zero",
     Control::Edit_bisProz,
     "0",
     {"message: Zahl muss im Bereich [1..99] liegen !", "focus: Edit_bisProz"},
     0,
     ""},
    {"percentage_hundred",
     Control::Edit_bisProz,
     "100",
     {"message: Zahl muss im Bereich [1..99] liegen !", "focus: Edit_bisProz"},
     100,
     ""},
    {"percentage_empty",
     Control::Edit_bisProz,
     "",
     {"message: Fehler an der Position 1", "focus: Edit_bisProz"},
     60,
     ""},
    {"percentage_hash",
     Control::Edit_bisProz,
     "5#",
     {"message: Fehler an der Position 2", "focus: Edit_bisProz"},
     60,
     ""},
};

INSTANTIATE_TEST_SUITE_P(Leaving, ExitTest, testing::ValuesIn(ExitCases), caseName<ExitCase>);

} // namespace

namespace {

// What a view learns from takeChanges after one call, as one line: the
// flags that are set, the number of rows, the cells and the result fields
// written.
std::string changesLine(const FormChanges& c) {
    std::string line;
    const auto flag = [&line](bool set, const char* name) {
        if (set) {
            // A space goes before every flag name but the first, and the later parts always start
            // with a space. So a line with no flag set begins with a space, as in " cells 1
            // results 0".
            line += std::string(line.empty() ? "" : " ") + name;
        }
    };
    flag(c.countText, "count");
    flag(c.percentageText, "percentage");
    flag(c.scrollPosition, "scroll");
    flag(c.plot, "plot");
    flag(c.sortedShown, "sorted");
    if (c.rows) {
        // fewestRows is printed only when the rows changed.
        line += " rows(fewest " + std::to_string(c.fewestRows) + ")";
    }
    line += " cells " + std::to_string(c.cells.size());
    line += " results " + std::to_string(c.results.size());
    return line;
}

// One action, the line of changes it leaves, and the first cell written.
struct ChangesCase {
    std::string name;
    // delete, scroll5, scroll20, command, percentage, paste1, sample
    std::string action;
    std::string changes;
    CellRef firstCell;
};

class ChangesTest : public testing::TestWithParam<ChangesCase> {};

TEST_P(ChangesTest, WhatTheViewShowsAnew) {
    const ChangesCase& c = GetParam();
    CreatedModel m;
    m.model.takeChanges();
    // Each action is a single call (two for the percentage: edit, then exit), made after
    // creation's changes are taken.
    if (c.action == "delete") {
        m.model.tableKeyDown(VirtualKey::Delete, SpalteXi, 3);
    } else if (c.action == "scroll5") {
        m.model.scrollTo(5);
    } else if (c.action == "scroll20") {
        m.model.writeScrollPosition(20);
    } else if (c.action == "command") {
        m.model.click(Control::ButtonBerechne_Stat);
    } else if (c.action == "percentage") {
        m.model.editText(Control::Edit_bisProz, "50");
        m.model.exitControl(Control::Edit_bisProz);
    } else if (c.action == "paste1") {
        m.model.pasteColumn("9", 2);
    }
    const FormChanges changes = m.model.takeChanges();
    // The command's 36 cells are 12 rows of three columns, header included. Its 13 results are one
    // per result field, matching the 13 copied lines.
    EXPECT_EQ(changesLine(changes), c.changes);
    if (!changes.cells.empty()) {
        // firstCell is checked only when some cell was written; the {0, 0} entries are never
        // compared.
        EXPECT_EQ(changes.cells.front(), c.firstCell);
    }
    // Taken once: the next call starts afresh.
    EXPECT_FALSE(m.model.takeChanges().any());
}

// A rebuild of the table writes every cell of its rows, the header's too:
// three columns of Anzahl + 1 rows.
const ChangesCase ChangesCases[] = {
    {"delete_writes_one_cell", "delete", " cells 1 results 0", {SpalteXi, 3}},
    {"scroll_down_rebuilds_fewer_rows",
     "scroll5",
     // The rows that stay keep their cells: none is written.
     "count scroll rows(fewest 6) cells 0 results 0",
     {0, 0}},
    {"program_write_of_the_position",
     "scroll20",
     // Only the nine new rows are written.
     "count scroll rows(fewest 21) cells 27 results 0",
     {SpalteNr, 12}},
    {"command_writes_the_results_in_order",
     "command",
     "plot sorted cells 36 results 13",
     {SpalteNr, 0}},
    {"percentage_exit_writes_the_percentile", "percentage", " cells 0 results 1", {0, 0}},
    {"one_pasted_value", "paste1", " cells 1 results 0", {SpalteXi, 2}},
};

INSTANTIATE_TEST_SUITE_P(Views, ChangesTest, testing::ValuesIn(ChangesCases),
                         caseName<ChangesCase>);

} // namespace
