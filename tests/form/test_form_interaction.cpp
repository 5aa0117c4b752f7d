// The keys and pastes that type no character into a field: the clipboard's
// shortcuts, a paste by other means, the table's moves and the scroll bar's
// keys, as every view takes them from the model.

#include "form/Interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/KeyFilter.h"
#include "form/Keys.h"
#include "tests/support/CaseName.h"

namespace {

// One shortcut case: the control with focus, whether the table's editor is open, the shortcut,
// whether it arrives as a typed control character rather than an Insert key combination, and the
// outcome.
struct ShortcutCase {
    std::string name;
    Control control;
    bool editing;
    Shortcut what;
    bool controlCharacter;
    ShortcutOutcome outcome;
};

class ShortcutTest : public testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutTest, Outcome) {
    const ShortcutCase& c = GetParam();
    // clipboardShortcut is a rule over these four inputs alone; no model is created.
    EXPECT_EQ(clipboardShortcut(c.control, c.editing, c.what, c.controlCharacter), c.outcome);
}

using enum Shortcut;
using enum ShortcutOutcome;

// Control characters from Ctrl+letter are dropped in the fields and the open editor, while the
// Insert forms are left to the control. On the table without an editor, Paste, Copy and Undo get
// the table's own actions and Cut is dropped.
const ShortcutCase ShortcutCases[] = {
    // The count and percentage fields: Ctrl+V of "15" does nothing, as the
    // filter drops code 22; Shift+Insert is the field's own paste.
    {"ctrl_v_in_the_count_field", Control::Edit_Anzahl, false, Paste, true, Dropped},
    {"ctrl_c_in_the_percentage_field", Control::Edit_bisProz, false, Copy, true, Dropped},
    {"ctrl_x_in_the_count_field", Control::Edit_Anzahl, false, Cut, true, Dropped},
    {"ctrl_z_in_the_count_field", Control::Edit_Anzahl, false, Undo, true, Dropped},
    {"shift_insert_in_the_count_field", Control::Edit_Anzahl, false, Paste, false, ControlsOwn},
    {"ctrl_insert_in_the_percentage_field", Control::Edit_bisProz, false, Copy, false, ControlsOwn},
    // The open editor is filtered as the fields are.
    {"ctrl_v_in_the_open_editor", Control::StringGrid1, true, Paste, true, Dropped},
    {"ctrl_z_in_the_open_editor", Control::StringGrid1, true, Undo, true, Dropped},
    {"shift_insert_in_the_open_editor", Control::StringGrid1, true, Paste, false, ControlsOwn},
    // The table without an editor: its own clipboard, by either key.
    {"ctrl_v_on_the_table", Control::StringGrid1, false, Paste, true, PasteColumn},
    {"shift_insert_on_the_table", Control::StringGrid1, false, Paste, false, PasteColumn},
    {"ctrl_z_on_the_table", Control::StringGrid1, false, Undo, true, UndoPaste},
    {"ctrl_c_on_the_table", Control::StringGrid1, false, Copy, true, CopyCells},
    {"ctrl_insert_on_the_table", Control::StringGrid1, false, Copy, false, CopyCells},
    {"ctrl_x_on_the_table", Control::StringGrid1, false, Cut, true, Dropped},
    // A result field is no input: its copy is its own.
    {"ctrl_c_in_a_result_field", Control::None, false, Copy, true, ControlsOwn},
    {"ctrl_v_on_a_button", Control::ButtonBerechne_Stat, false, Paste, true, ControlsOwn},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, ShortcutTest, testing::ValuesIn(ShortcutCases),
                         caseName<ShortcutCase>);

// Dropped means the key filter drops the character the shortcut types: the
// rule and the filters must not drift apart.
TEST(ShortcutTest, DroppedIsWhatTheFiltersDrop) {
    // Each shortcut paired with the control code its Ctrl form types.
    const std::vector<std::pair<Shortcut, char32_t>> typed{
        {Copy, ControlCode::CtrlC},
        {Paste, ControlCode::CtrlV},
        {Cut, ControlCode::CtrlX},
        {Undo, ControlCode::CtrlZ},
    };
    for (const auto& [what, code] : typed) {
        // The filters change the character in place; ControlCode::Swallowed left in it means the
        // character was dropped.
        char32_t whole = code;
        GanzzahlTastenFilter(whole);
        char32_t table = code;
        TabellenTastenFilter(table);
        // The count field stands for the whole-number filter and the open editor for the table
        // filter, both in the control-character form.
        EXPECT_EQ(clipboardShortcut(Control::Edit_Anzahl, false, what, true) == Dropped,
                  whole == ControlCode::Swallowed);
        EXPECT_EQ(clipboardShortcut(Control::StringGrid1, true, what, true) == Dropped,
                  table == ControlCode::Swallowed);
    }
}

// A paste made without a key: the control, whether the editor is open, how the paste came, and the
// outcome.
struct PasteCase {
    std::string name;
    Control control;
    bool editing;
    PasteMeans means;
    PasteOutcome outcome;
};

class OtherPasteTest : public testing::TestWithParam<PasteCase> {};

TEST_P(OtherPasteTest, Outcome) {
    const PasteCase& c = GetParam();
    // A menu paste in a field or the open editor is taken as text, and on the table without an
    // editor as a whole column. A drop, and a menu paste on a button, are refused.
    EXPECT_EQ(otherPaste(c.control, c.editing, c.means), c.outcome);
}

const PasteCase PasteCases[] = {
    {"menu_in_the_count_field", Control::Edit_Anzahl, false, PasteMeans::Menu,
     PasteOutcome::AsText},
    {"menu_in_the_percentage_field", Control::Edit_bisProz, false, PasteMeans::Menu,
     PasteOutcome::AsText},
    {"menu_in_the_open_editor", Control::StringGrid1, true, PasteMeans::Menu, PasteOutcome::AsText},
    // A long tap on a cell of a tablet: the column.
    {"long_tap_on_the_table", Control::StringGrid1, false, PasteMeans::Menu, PasteOutcome::Column},
    {"drop_on_the_count_field", Control::Edit_Anzahl, false, PasteMeans::Drop,
     PasteOutcome::Refused},
    {"drop_on_the_table", Control::StringGrid1, false, PasteMeans::Drop, PasteOutcome::Refused},
    {"menu_on_a_button", Control::Button_IntFeld, false, PasteMeans::Menu, PasteOutcome::Refused},
};

INSTANTIATE_TEST_SUITE_P(Clipboard, OtherPasteTest, testing::ValuesIn(PasteCases),
                         caseName<PasteCase>);

struct StepCase {
    std::string name;
    std::uint16_t key;
    bool shift;
    bool ctrl;
    bool editing;
    // From (1, 5) of 11 data rows and 3 columns, 8 rows to a page.
    int fromRow;
    bool taken;
    int col;
    int row;
};

class GridStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(GridStepTest, Target) {
    const StepCase& c = GetParam();
    // A negative fromRow also puts -1 in the field before it, the case of no current cell; from
    // there Down goes to (1, 1).
    const GridPlace place{3, 12, 1, 1, c.fromRow < 0 ? -1 : 1, c.fromRow, 8};
    const GridStep step = gridStep(c.key, c.shift, c.ctrl, c.editing, place);
    EXPECT_EQ(step.taken, c.taken);
    if (c.taken) {
        EXPECT_EQ(step.col, c.col);
        EXPECT_EQ(step.row, c.row);
        // Shift widens the selection for every move except Tab, where it only reverses the
        // direction.
        EXPECT_EQ(step.extend, c.shift && c.key != VirtualKey::Tab);
    }
}

using namespace VirtualKey;

// Page moves go eight rows and stop at the first or last data row: down from 5 lands on 11, up
// from 9 on 1, down from 1 on 9. Shift+Tab from row 5 goes to column 2 of row 4, and from row 1
// wraps to row 11.
const StepCase StepCases[] = {
    {"down", Down, false, false, false, 5, true, 1, 6},
    {"up", Up, false, false, false, 5, true, 1, 4},
    {"up_stops_at_the_first_row", Up, false, false, false, 1, true, 1, 1},
    {"down_stops_at_the_last_row", Down, false, false, false, 11, true, 1, 11},
    {"page_down", Next, false, false, false, 5, true, 1, 11},
    {"page_up", Prior, false, false, false, 9, true, 1, 1},
    {"page_down_from_the_top", Next, false, false, false, 1, true, 1, 9},
    {"shift_down_widens", Down, true, false, false, 5, true, 1, 6},
    // Asks for column "sortiert": the veto refuses it.
    {"right", Right, false, false, false, 5, true, 2, 5},
    {"left_stays_in_xi", Left, false, false, false, 5, true, 1, 5},
    {"home", Home, false, false, false, 5, true, 1, 5},
    {"end", End, false, false, false, 5, true, 2, 5},
    {"ctrl_home_the_first_row", Home, false, true, false, 5, true, 1, 1},
    {"ctrl_end_the_last_row", End, false, true, false, 5, true, 1, 11},
    {"tab_reading_order", Tab, false, false, false, 5, true, 2, 5},
    {"shift_tab_back_to_the_last_column", Tab, true, false, false, 5, true, 2, 4},
    {"shift_tab_from_the_first_row", Tab, true, false, false, 1, true, 2, 11},
    // The open editor keeps its own caret keys; rows still move.
    {"left_in_the_editor", Left, false, false, true, 5, false, 0, 0},
    {"home_in_the_editor", Home, false, false, true, 5, false, 0, 0},
    {"ctrl_end_in_the_editor", End, false, true, true, 5, false, 0, 0},
    {"down_in_the_editor", Down, false, false, true, 5, true, 1, 6},
    {"no_current_cell_down", Down, false, false, false, -1, true, 1, 1},
    {"enter_is_no_move", Return, false, false, false, 5, false, 0, 0},
    {"a_letter_is_no_move", static_cast<std::uint16_t>('A'), false, false, false, 5, false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, GridStepTest, testing::ValuesIn(StepCases), caseName<StepCase>);

struct EditorCase {
    std::string name;
    std::uint16_t key;
    char32_t typed;
    bool editing;
    EditorStep step;
};

class EditorStepTest : public testing::TestWithParam<EditorCase> {};

TEST_P(EditorStepTest, Step) {
    const EditorCase& c = GetParam();
    // editorStep decides from the virtual key, the typed character and whether the editor is open.
    EXPECT_EQ(editorStep(c.key, c.typed, c.editing), c.step);
}

// Without an editor, a typed character opens it with all selected, even a letter or Backspace,
// before any filter runs; Ctrl+V's control character does not. F2 opens with the caret at the end.
// In the editor, Enter stores and Escape drops.
const EditorCase EditorCases[] = {
    {"a_digit_opens_selecting_all", 0, U'5', false, EditorStep::OpenSelectingAll},
    {"a_letter_opens_too_before_the_filter", 0, U'a', false, EditorStep::OpenSelectingAll},
    {"backspace_opens", 0, ControlCode::Backspace, false, EditorStep::OpenSelectingAll},
    {"f2_opens_at_the_end", F2, 0, false, EditorStep::OpenAtEnd},
    {"f2_in_the_editor_is_the_editor_s", F2, 0, true, EditorStep::None},
    {"enter_opens", Return, ControlCode::Enter, false, EditorStep::OpenSelectingAll},
    {"enter_stores", Return, ControlCode::Enter, true, EditorStep::Store},
    {"escape_drops", Escape, ControlCode::Escape, true, EditorStep::Drop},
    {"escape_without_an_edit", Escape, ControlCode::Escape, false, EditorStep::None},
    {"a_digit_in_the_editor", 0, U'5', true, EditorStep::None},
    {"down_is_no_editor_key", Down, 0, false, EditorStep::None},
    {"ctrl_v_types_a_control_character", 0, ControlCode::CtrlV, false, EditorStep::None},
};

INSTANTIATE_TEST_SUITE_P(Table, EditorStepTest, testing::ValuesIn(EditorCases),
                         caseName<EditorCase>);

struct ScrollCase {
    std::string name;
    std::uint16_t key;
    int from;
    bool taken;
    int position;
};

class ScrollKeyTest : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollKeyTest, Position) {
    const ScrollCase& c = GetParam();
    // Here the bar runs from 3 to 100. Every step, the page keys' included, moves by one: from 11,
    // Page Up gives 10. Home and End go to the ends, and the ends hold.
    const ScrollStep step = scrollKey(c.key, c.from, 3, 100);
    EXPECT_EQ(step.taken, c.taken);
    // A key the bar does not take reports the position it started from, as the Tab case shows.
    EXPECT_EQ(step.position, c.position);
}

// The desktop's horizontal scroll bar: Up steps down, as Left does.
const ScrollCase ScrollCases[] = {
    {"left", Left, 11, true, 10},
    {"up", Up, 11, true, 10},
    {"page_up", Prior, 11, true, 10},
    {"right", Right, 11, true, 12},
    {"down", Down, 11, true, 12},
    {"page_down", Next, 11, true, 12},
    {"home", Home, 11, true, 3},
    {"end", End, 11, true, 100},
    {"left_at_the_minimum", Left, 3, true, 3},
    {"right_at_the_maximum", Right, 100, true, 100},
    {"tab_is_not_the_bar_s", Tab, 11, false, 11},
};

INSTANTIATE_TEST_SUITE_P(ScrollBar, ScrollKeyTest, testing::ValuesIn(ScrollCases),
                         caseName<ScrollCase>);

} // namespace
