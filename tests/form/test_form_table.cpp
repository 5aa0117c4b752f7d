// The table's rules through the model: the veto, the Delete and Enter keys,
// a pasted column and its undo, a copied block, the exit.

#include <gtest/gtest.h>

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
};

class TableKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(TableKeyTest, KeyDown) {
    const KeyCase& c = GetParam();
    CreatedModel m;
    const Reaction r = m.model.tableKeyDown(c.key, c.col, c.row);
    EXPECT_EQ(effectLog(r), c.log);
    EXPECT_EQ(m.model.cell(SpalteXi, 3), c.cellAfter);
}

const KeyCase KeyCases[] = {
    {"delete_empties_the_current_cell", VirtualKey::Delete, SpalteXi, 3, {}, ""},
    {"delete_without_current_cell", VirtualKey::Delete, -1, -1, {}, "7,000"},
    // The step to the right would make "sortiert" current: refused.
    {"enter_stays", VirtualKey::Return, SpalteXi, 3, {}, "7,000"},
    {"a_letter_does_nothing", static_cast<std::uint16_t>('A'), SpalteXi, 3, {}, "7,000"},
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
    m.model.TabelleLesen(alleNull, gueltig);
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
    // The rows above the pasted ones keep the texts they had: none below the
    // old count.
    {"more_than_fit",
     "1\n2\n3\n4\n5",
     99,
     true,
     100,
     startThen(98, {"1", "2"}, ""),
     {"message: Es wurden nur 2 von 5 Werten übernommen !"}},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, PasteTest, testing::ValuesIn(PasteCases), caseName<PasteCase>);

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
