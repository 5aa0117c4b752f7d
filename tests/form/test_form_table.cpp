// The table's rules through the model: the veto, the Delete and Enter keys,
// a pasted column and its undo, a copied block, the exit.

#include <gtest/gtest.h>

#include <algorithm>

#include "form/FormModel.h"
#include "input/UZahlText.h"
#include "tests/form/FormLog.h"
#include "tests/support/CaseName.h"

namespace {

using Log = std::vector<std::string>;
using Texts = std::vector<std::string>;

const Texts StartColumn{"6,000", "12,000", "7,000", "4,000", "5,000", "10,000",
                        "6,000", "2,000",  "4,000", "5,000", "3,000"};

TEST(FormTableTest, SortedColumnIsNeverCurrent) {
    CreatedModel m;
    EXPECT_TRUE(m.model.canSelectCell(SpalteXi, 1));
    EXPECT_TRUE(m.model.canSelectCell(SpalteXi, 11));
    EXPECT_FALSE(m.model.canSelectCell(SpalteSortiert, 1));
}

struct KeyCase {
    std::string name;
    std::uint16_t key;
    int col;
    int row;
    Log log;
    std::string cellAfter;
    // The model took the key: the table's own handling does not follow.
    bool taken;
};

class TableKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(TableKeyTest, KeyDown) {
    const KeyCase& c = GetParam();
    CreatedModel m;
    const Reaction r = m.model.tableKeyDown(c.key, c.col, c.row);
    EXPECT_EQ(effectLog(r), c.log);
    EXPECT_EQ(m.model.cell(SpalteXi, 3), c.cellAfter);
    EXPECT_EQ(r.taken, c.taken);
}

const KeyCase KeyCases[] = {
    {"delete_empties_the_current_cell", VirtualKey::Delete, SpalteXi, 3, {}, "", false},
    {"delete_without_current_cell", VirtualKey::Delete, -1, -1, {}, "7,000", false},
    // Down the column, as in a spreadsheet.
    {"enter_goes_to_the_next_row", VirtualKey::Return, SpalteXi, 3, {"select: 1,4"}, "7,000", true},
    // On the last row the table's own handling opens or ends the edit.
    {"enter_on_the_last_row_stays", VirtualKey::Return, SpalteXi, 11, {}, "7,000", false},
    {"enter_without_current_cell", VirtualKey::Return, -1, -1, {}, "7,000", false},
    {"a_letter_does_nothing", static_cast<std::uint16_t>('A'), SpalteXi, 3, {}, "7,000", false},
};

INSTANTIATE_TEST_SUITE_P(Keys, TableKeyTest, testing::ValuesIn(KeyCases), caseName<KeyCase>);

TEST(FormTableTest, ExitEndsTheSelection) {
    CreatedModel m;
    EXPECT_EQ(effectLog(m.model.exitControl(Control::StringGrid1)), Log{"clear selection"});
}

TEST(FormTableTest, CommittedTextIsRead) {
    CreatedModel m;
    m.model.takeChanges();
    m.model.writeCell(SpalteXi, 4, "77");
    bool alleNull = true;
    bool gueltig = false;
    FormModelAccess(m.model).TabelleLesen(alleNull, gueltig);
    EXPECT_TRUE(gueltig);
    EXPECT_FALSE(alleNull);
    EXPECT_EQ(m.model.state().FeldXi[3], 77.0);
    // Reading rewrites no cell.
    EXPECT_EQ(m.model.takeChanges().cells.size(), std::size_t{0});
}

struct PasteCase {
    std::string name;
    std::string clipboard;
    int currentRow;
    bool taken;
    int count;
    Texts column;
    Log log;
};

// The start column, filler after it, up to rows values, then tail.
Texts startThen(std::size_t rows, const Texts& tail, const std::string& filler = "0,000") {
    Texts column;
    for (std::size_t i = 0; i < rows; ++i) {
        column.push_back(i < StartColumn.size() ? StartColumn[i] : filler);
    }
    column.insert(column.end(), tail.begin(), tail.end());
    return column;
}

class PasteTest : public testing::TestWithParam<PasteCase> {};

// The paste, then its undo, which puts back the column and the count.
TEST_P(PasteTest, PasteAndUndo) {
    const PasteCase& c = GetParam();
    CreatedModel m;
    const Reaction r = m.model.pasteColumn(c.clipboard, c.currentRow);
    EXPECT_EQ(r.taken, c.taken);
    EXPECT_EQ(effectLog(r), c.log);
    EXPECT_EQ(m.model.count(), c.count);
    EXPECT_EQ(m.model.countText(), wholeNumberText(c.count));
    EXPECT_EQ(columnTexts(m.model, SpalteXi), c.column);

    const Reaction undone = m.model.undoPaste();
    EXPECT_EQ(undone.taken, c.taken);
    EXPECT_EQ(effectLog(undone), Log{});
    EXPECT_EQ(m.model.count(), 11);
    EXPECT_EQ(columnTexts(m.model, SpalteXi), StartColumn);
    // One step only.
    EXPECT_FALSE(m.model.undoPaste().taken);
}

const PasteCase PasteCases[] = {
    {"no_value", " \n\n", 3, false, 11, StartColumn, {}},
    {"one_value_without_current_cell", "8", 0, false, 11, StartColumn, {}},
    {"one_value_into_the_current_cell",
     "8.5",
     3,
     true,
     11,
     Texts{"6,000", "12,000", "8,5", "4,000", "5,000", "10,000", "6,000", "2,000", "4,000", "5,000",
           "3,000"},
     {}},
    {"column_from_the_top_sets_the_count",
     "Wert\r\n1\r\n2,5\r\n3\r\n4\r\n",
     1,
     true,
     4,
     Texts{"1", "2,5", "3", "4"},
     {}},
    {"semicolons_and_tabs", "1;2\t9\n3 ; 4\n", 0, true, 4, Texts{"1", "2", "3", "4"}, {}},
    {"thousands_separators_and_dashes",
     "1.234,5\n\u22122\n1,234.5\n",
     1,
     true,
     3,
     Texts{"1234,5", "-2", "1234,5"},
     {}},
    {"next_line_and_blanks_around_values",
     "\u00857\u2028\n 8\u3000\r9\n",
     1,
     true,
     3,
     Texts{"7", "8", "9"},
     {}},
    {"lower_row_overwrites",
     "1\n2",
     5,
     true,
     11,
     Texts{"6,000", "12,000", "7,000", "4,000", "1", "2", "6,000", "2,000", "4,000", "5,000",
           "3,000"},
     {}},
    {"lower_row_grows_the_count", "1\n2\n3", 10, true, 12, startThen(9, {"1", "2", "3"}), {}},
    // The rows above the pasted ones keep the texts they had; the new ones
    // among them show 0,000.
    {"more_than_fit",
     "1\n2\n3\n4\n5",
     99,
     true,
     100,
     startThen(98, {"1", "2"}),
     {"message: Es wurden nur 2 von 5 Werten übernommen !"}},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, PasteTest, testing::ValuesIn(PasteCases), caseName<PasteCase>);

// A change of the count loses no text of column "xi": rows that stay keep
// theirs, rows a smaller count removed come back with theirs, new rows show
// 0,000; until a command, a sample button or a pasted column shows a new
// sample.
struct CountStep {
    // A count typed into the count field, or (0) what happens in between.
    int count;
    enum Between { None, Command, SampleButton, Paste, Undo } between = None;
};

struct KeptCase {
    std::string name;
    std::vector<CountStep> steps;
    int rows;
    // Rows 1 to 3 are typed as "1,5", "2,5" and "x" (row 11, the last
    // start-up row, as "9"); the column expected at the end.
    Texts column;
};

class CountKeepsTextsTest : public testing::TestWithParam<KeptCase> {};

TEST_P(CountKeepsTextsTest, Column) {
    const KeptCase& c = GetParam();
    CreatedModel m;
    m.model.writeCell(SpalteXi, 1, "1,5");
    m.model.writeCell(SpalteXi, 2, "2,5");
    m.model.writeCell(SpalteXi, 3, "8,25");
    m.model.writeCell(SpalteXi, 11, "9");
    for (const CountStep& step : c.steps) {
        Reaction r;
        switch (step.between) {
        case CountStep::None:
            r = m.model.editText(Control::Edit_Anzahl, wholeNumberText(step.count));
            break;
        case CountStep::Command:
            r = m.model.click(Control::ButtonBerechne_Stat);
            break;
        case CountStep::SampleButton:
            r = m.model.click(Control::Button_IntFeld);
            break;
        case CountStep::Paste:
            r = m.model.pasteColumn("1\n2\n3\n4", 1);
            break;
        case CountStep::Undo:
            r = m.model.undoPaste();
            break;
        }
        ASSERT_FALSE(r.faulted) << effectLog(r).back();
    }
    ASSERT_EQ(m.model.rowCount(), c.rows + 1);
    const Texts column = columnTexts(m.model, SpalteXi);
    const bool generated = std::any_of(c.steps.begin(), c.steps.end(), [](const CountStep& s) {
        return s.between == CountStep::SampleButton;
    });
    if (generated) {
        // Random values: only that no typed text is left.
        for (const std::string& text : column) {
            EXPECT_NE(text, "1,5");
            EXPECT_NE(text, "9");
        }
        return;
    }
    EXPECT_EQ(column, c.column);
}

const Texts Typed{"1,5",   "2,5",   "8,25",  "4,000", "5,000", "10,000",
                  "6,000", "2,000", "4,000", "5,000", "9"};

Texts typedThen(std::size_t rows, const Texts& tail = {}) {
    Texts column(Typed.begin(),
                 Typed.begin() + static_cast<std::ptrdiff_t>(std::min(rows, Typed.size())));
    while (column.size() < rows) {
        column.push_back("0,000");
    }
    column.insert(column.end(), tail.begin(), tail.end());
    return column;
}

const KeptCase KeptCases[] = {
    {"same_count_keeps_every_text", {{11}}, 11, Typed},
    {"more_rows_keep_the_typed_ones", {{25}}, 25, typedThen(25)},
    {"fewer_rows_keep_the_rest", {{5}}, 5, typedThen(5)},
    {"removed_rows_come_back", {{5}, {11}}, 11, Typed},
    {"removed_rows_come_back_in_steps", {{5}, {3}, {8}, {15}}, 15, typedThen(15)},
    // "100", Backspace, "120": the rows a count passes on the way.
    {"rows_passed_on_the_way", {{100}, {10}, {100}}, 100, typedThen(100)},
    {"command_shows_the_sample_it_read",
     {{5}, {0, CountStep::Command}, {11}},
     11,
     Texts{"1,500", "2,500", "8,250", "4,000", "5,000", "0,000", "0,000", "0,000", "0,000", "0,000",
           "0,000"}},
    {"sample_button_replaces_the_texts", {{5}, {0, CountStep::SampleButton}, {11}}, 11, {}},
    {"pasted_column_is_the_new_sample",
     {{0, CountStep::Paste}, {11}},
     11,
     Texts{"1", "2", "3", "4", "0,000", "0,000", "0,000", "0,000", "0,000", "0,000", "0,000"}},
    {"undo_of_a_paste_brings_back_the_kept_rows",
     {{5}, {0, CountStep::Paste}, {0, CountStep::Undo}, {11}},
     11,
     Typed},
};

INSTANTIATE_TEST_SUITE_P(Count, CountKeepsTextsTest, testing::ValuesIn(KeptCases),
                         caseName<KeptCase>);

TEST(FormTableTest, UndoOnlyRightAfterThePaste) {
    CreatedModel m;
    ASSERT_TRUE(m.model.pasteColumn("1\n2\n3", 1).taken);
    m.model.writeCell(SpalteXi, 2, "5");
    EXPECT_FALSE(m.model.undoPaste().taken);
    EXPECT_EQ(m.model.cell(SpalteXi, 2), "5");
}

struct CopyCase {
    std::string name;
    int left;
    int top;
    int right;
    int bottom;
    Log log;
};

class CopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyTest, Block) {
    const CopyCase& c = GetParam();
    CreatedModel m;
    const Reaction r = m.model.copySelection(c.left, c.top, c.right, c.bottom);
    EXPECT_TRUE(r.taken);
    EXPECT_EQ(effectLog(r), c.log);
}

const CopyCase CopyCases[] = {
    {"one_cell", 1, 3, 1, 3, {"clipboard text: 7,000"}},
    {"three_rows", 1, 2, 1, 4, {"clipboard text: 12,000\n7,000\n4,000"}},
    {"two_columns", 1, 1, 2, 2, {"clipboard text: 6,000\t0,000\n12,000\t0,000"}},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, CopyTest, testing::ValuesIn(CopyCases), caseName<CopyCase>);

} // namespace
