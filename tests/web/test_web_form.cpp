// What the page's events make of the form, read back from WebForm's JSON:
// each added character through the key filter and the change rule, as typed
// keys (the selection before the edit says what the added text replaced), a
// paste of the field's own as it stands; the keys the page forwards (the
// table's moves and Enter, the clipboard's shortcuts, the slider's keys);
// the exits, a pasted column and its undo, a drop, the plot.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "web/WebForm.h"

namespace {

using Json = nlohmann::json;
using Log = std::vector<std::string>;

Json parsed(const std::string& text) {
    return Json::parse(text);
}

// The effects of answers as lines: "kind", or "kind: " with the control, the
// text or the row.
Log effectLines(const std::vector<Json>& answers) {
    Log lines;
    for (const Json& answer : answers) {
        for (const Json& effect : answer.at("effects")) {
            std::string line = effect.at("kind").get<std::string>();
            if (effect.contains("control")) {
                line += ": " + effect.at("control").get<std::string>();
            } else if (effect.contains("text")) {
                line += ": " + effect.at("text").get<std::string>();
            } else if (effect.contains("row")) {
                line += ": " + std::to_string(effect.at("row").get<int>());
            }
            lines.push_back(line);
        }
    }
    return lines;
}

// The text of column "xi" on row (1-based) in a state.
std::string xi(const Json& state, int row) {
    return state.at("rows").at(static_cast<std::size_t>(row - 1)).at(1).get<std::string>();
}

// One input event of the page: the field's text after it, the caret, the
// selection before it (-1: not known), and whether a paste brought it.
struct Edit {
    std::string value;
    int caret;
    int from;
    int to;
    bool pasted = false;
};

struct EditCase {
    std::string name;
    std::string control;
    int row;
    std::vector<Edit> edits;
    // The text and caret of the last answer.
    std::string text;
    int caret;
    // The count field and the slider afterwards ("" and 0: not looked at),
    // the effects of all answers.
    std::string count;
    int position;
    Log effects;
};

class WebFormEdit : public testing::TestWithParam<EditCase> {};

TEST_P(WebFormEdit, TypesTheAddedText) {
    const EditCase& c = GetParam();
    WebForm form;
    std::vector<Json> answers;
    for (const Edit& e : c.edits) {
        answers.push_back(
            parsed(form.edit(c.control, c.row, e.value, e.caret, e.from, e.to, e.pasted)));
    }
    EXPECT_EQ(answers.back().at("text"), c.text);
    EXPECT_EQ(answers.back().at("caret"), c.caret);
    EXPECT_EQ(effectLines(answers), c.effects);
    const Json state = parsed(form.state());
    if (!c.count.empty()) {
        EXPECT_EQ(state.at("fields").at("Edit_Anzahl"), c.count);
        EXPECT_EQ(state.at("scroll").at("position"), c.position);
        EXPECT_EQ(state.at("rows").size(), static_cast<std::size_t>(c.position));
    }
    if (c.control == "StringGrid1") {
        // The open edit is shown in its row.
        EXPECT_EQ(xi(state, c.row), c.text);
        EXPECT_EQ(state.at("current"), c.row);
    }
}

const EditCase EditCases[] = {
    {"count_typed_over_its_selection",
     "Edit_Anzahl",
     0,
     {{"1", 1, 0, 2}, {"15", 2, 1, 1}},
     "15",
     2,
     "15",
     15,
     {}},
    {"a_letter_in_the_count_is_swallowed",
     "Edit_Anzahl",
     0,
     {{"1", 1, 0, 2}, {"1x", 2, 1, 1}},
     "1",
     1,
     "1",
     11,
     {}},
    {"150_becomes_100_the_caret_at_its_end",
     "Edit_Anzahl",
     0,
     {{"1", 1, 0, 2}, {"15", 2, 1, 1}, {"150", 3, 2, 2}},
     "100",
     3,
     "100",
     100,
     {}},
    {"dictated_text_over_the_selection_key_by_key",
     "Edit_Anzahl",
     0,
     {{"1x5", 3, 0, 2}},
     "15",
     2,
     "15",
     15,
     {}},
    {"a_dollar_alone_is_a_conversion_fault",
     "Edit_Anzahl",
     0,
     {{"$", 1, 0, 2}},
     "$",
     1,
     "$",
     11,
     {"error: '$' ist kein gültiger Integerwert."}},
    // A paste of the field's own passes no key filter: its text as it stands,
    // then the change rule once.
    {"a_pasted_count_is_taken_whole",
     "Edit_Anzahl",
     0,
     {{"24", 2, 0, 2, true}},
     "24",
     2,
     "24",
     24,
     {}},
    {"a_pasted_letter_stays_and_faults",
     "Edit_Anzahl",
     0,
     {{"1x", 2, 0, 2, true}},
     "1x",
     2,
     "1x",
     11,
     {"error: '1x' ist kein gültiger Integerwert."}},
    {"backspace_at_the_end", "Edit_bisProz", 0, {{"6", 1, 2, 2}}, "6", 1, "", 0, {}},
    {"delete_at_the_start_selection_not_known",
     "Edit_bisProz",
     0,
     {{"0", 0, -1, -1}},
     "0",
     0,
     "",
     0,
     {}},
    {"an_insertion_found_by_comparing",
     "Edit_bisProz",
     0,
     {{"650", 2, -1, -1}},
     "650",
     2,
     "",
     0,
     {}},
    {"a_selection_that_does_not_fit_the_texts_is_compared",
     "Edit_bisProz",
     0,
     {{"650", 2, 0, 1}},
     "650",
     2,
     "",
     0,
     {}},
    {"a_character_beyond_uffff_is_swallowed",
     "Edit_bisProz",
     0,
     {{"6\xF0\x9F\x98\x80"
       "0",
       3, 1, 1}},
     "60",
     1,
     "",
     0,
     {}},
    {"a_point_in_a_cell_becomes_the_comma",
     "StringGrid1",
     1,
     {{"7", 1, 0, 5}, {"7.", 2, 1, 1}, {"7.5", 3, 2, 2}},
     "7,5",
     3,
     "",
     0,
     {}},
    {"a_swallowed_letter_keeps_the_selection",
     "StringGrid1",
     2,
     {{"a", 1, 0, 6}},
     "12,000",
     6,
     "",
     0,
     {}},
    {"letters_and_signs_in_a_cell_are_dropped",
     "StringGrid1",
     2,
     {{"a", 1, 0, 6}, {"1", 1, 0, 6}, {"1-", 2, 1, 1}},
     "1",
     1,
     "",
     0,
     {}},
};

INSTANTIATE_TEST_SUITE_P(Edits, WebFormEdit, testing::ValuesIn(EditCases), caseName<EditCase>);

// A key the page forwards, after the steps before it.
struct Press {
    std::string control;
    int row;
    std::string name;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct KeyCase {
    std::string name;
    // Typed into cell 3 first ("" for nothing: no edit open).
    std::string typed;
    std::vector<Press> presses;
    // The last key: taken by the model; the current row, the count, the
    // texts of rows 3 and 4 afterwards; the effects of all keys.
    bool taken;
    int current;
    std::string count;
    std::string row3;
    std::string row4;
    Log effects;
};

class WebFormKey : public testing::TestWithParam<KeyCase> {};

TEST_P(WebFormKey, TakesOrLeavesTheKey) {
    const KeyCase& c = GetParam();
    WebForm form;
    form.selectCell(3);
    if (!c.typed.empty()) {
        form.edit("StringGrid1", 3, c.typed, static_cast<int>(c.typed.size()), 0, 5, false);
    }
    std::vector<Json> answers;
    for (const Press& p : c.presses) {
        answers.push_back(parsed(form.key(p.control, p.row, p.name, p.shift, p.ctrl, p.alt, 8)));
    }
    EXPECT_EQ(answers.back().at("taken"), c.taken);
    EXPECT_EQ(effectLines(answers), c.effects);
    const Json state = parsed(form.state());
    EXPECT_EQ(state.at("current"), c.current);
    EXPECT_EQ(state.at("fields").at("Edit_Anzahl"), c.count);
    EXPECT_EQ(xi(state, 3), c.row3);
    EXPECT_EQ(xi(state, 4), c.row4);
}

const std::string T = "StringGrid1";

const KeyCase KeyCases[] = {
    // Enter goes on down the column, the edit stored.
    {"enter_stores_and_goes_to_the_next_row",
     "9",
     {{T, 3, "Enter"}},
     true,
     4,
     "11",
     "9",
     "4,000",
     {"selectCell: 4"}},
    {"enter_twice_enters_a_column",
     "9",
     {{T, 3, "Enter"}, {T, 4, "Enter"}},
     true,
     5,
     "11",
     "9",
     "4,000",
     {"selectCell: 4", "selectCell: 5"}},
    {"escape_puts_back_the_cells_text",
     "9",
     {{T, 3, "Escape"}},
     true,
     3,
     "11",
     "7,000",
     "4,000",
     {}},
    {"delete_empties_the_cell", "", {{T, 3, "Delete"}}, true, 3, "11", "", "4,000", {}},
    // The table's moves: the model's, the edit stored on the way.
    {"down_moves_and_stores",
     "9",
     {{T, 3, "ArrowDown"}},
     true,
     4,
     "11",
     "9",
     "4,000",
     {"selectCell: 4"}},
    {"page_down_by_the_rows_shown",
     "",
     {{T, 3, "PageDown"}},
     true,
     11,
     "11",
     "7,000",
     "4,000",
     {"selectCell: 11"}},
    // As in the window's table: Ctrl leaves a row step a row step.
    {"ctrl_down_moves_as_down",
     "",
     {{T, 3, "ArrowDown", false, true}},
     true,
     4,
     "11",
     "7,000",
     "4,000",
     {"selectCell: 4"}},
    {"ctrl_home_the_first_row",
     "",
     {{T, 3, "Home", false, true}},
     true,
     1,
     "11",
     "7,000",
     "4,000",
     {"selectCell: 1"}},
    // Not editing, Left asks for column "Nr": no move, and the caret stays.
    {"left_on_a_cell_is_the_table_s",
     "",
     {{T, 3, "ArrowLeft"}},
     true,
     3,
     "11",
     "7,000",
     "4,000",
     {}},
    {"left_in_the_editor_is_the_editor_s",
     "9",
     {{T, 3, "ArrowLeft"}},
     false,
     3,
     "11",
     "9",
     "4,000",
     {}},
    {"tab_leaves_the_table_on_the_page", "", {{T, 3, "Tab"}}, false, 3, "11", "7,000", "4,000", {}},
    // The clipboard's shortcuts: Ctrl+V of the field's text does nothing in
    // the count field and the open editor (the key filter drops it).
    {"ctrl_v_in_the_count_field_is_dropped",
     "",
     {{"Edit_Anzahl", 0, "v", false, true}},
     true,
     3,
     "11",
     "7,000",
     "4,000",
     {}},
    {"ctrl_v_in_the_open_editor_is_dropped",
     "9",
     {{T, 3, "v", false, true}},
     true,
     3,
     "11",
     "9",
     "4,000",
     {}},
    {"ctrl_v_on_a_cell_lets_the_paste_come",
     "",
     {{T, 3, "V", false, true}},
     false,
     3,
     "11",
     "7,000",
     "4,000",
     {}},
    {"shift_insert_in_the_count_field_is_its_own_paste",
     "",
     {{"Edit_Anzahl", 0, "Insert", true, false}},
     false,
     3,
     "11",
     "7,000",
     "4,000",
     {}},
    {"ctrl_c_on_a_cell_copies_it",
     "",
     {{T, 3, "c", false, true}},
     true,
     3,
     "11",
     "7,000",
     "4,000",
     {"clipboardText: 7,000"}},
    {"ctrl_z_without_a_paste_does_nothing",
     "",
     {{T, 3, "z", false, true}},
     true,
     3,
     "11",
     "7,000",
     "4,000",
     {}},
    // The slider as the desktop's scroll bar: Up steps down.
    {"slider_up_steps_down",
     "",
     {{"ScrollBar1", 0, "ArrowUp"}},
     true,
     3,
     "10",
     "7,000",
     "4,000",
     {}},
    {"slider_end_goes_to_100",
     "",
     {{"ScrollBar1", 0, "End"}},
     true,
     3,
     "100",
     "7,000",
     "4,000",
     {}},
    // Alt belongs to the browser and the desktop.
    {"alt_down_is_the_browser_s",
     "",
     {{T, 3, "ArrowDown", false, false, true}},
     false,
     3,
     "11",
     "7,000",
     "4,000",
     {}},
    {"enter_in_the_count_field_moves_on",
     "",
     {{"Edit_Anzahl", 0, "Enter"}},
     true,
     3,
     "11",
     "7,000",
     "4,000",
     {"focusNext"}},
};

INSTANTIATE_TEST_SUITE_P(Keys, WebFormKey, testing::ValuesIn(KeyCases), caseName<KeyCase>);

struct ExitCase {
    std::string name;
    std::string control;
    // The edit before the exit, over the field's whole text (two characters).
    std::string value;
    Log effects;
    bool keepFocus;
};

class WebFormExit : public testing::TestWithParam<ExitCase> {};

TEST_P(WebFormExit, ChecksTheField) {
    const ExitCase& c = GetParam();
    WebForm form;
    form.edit(c.control, 0, c.value, static_cast<int>(c.value.size()), 0, 2, false);
    const Json answer = parsed(form.exit(c.control));
    EXPECT_EQ(answer.at("keepFocus"), c.keepFocus);
    EXPECT_EQ(effectLines({answer}), c.effects);
    // The field the focus goes back to shows its whole text selected.
    for (const Json& effect : answer.at("effects")) {
        if (effect.at("kind") == "focus") {
            EXPECT_EQ(effect.at("selectAll"), true);
        }
    }
}

const ExitCase ExitCases[] = {
    {"percentage_0_is_out_of_range",
     "Edit_bisProz",
     "0",
     {"message: Zahl muss im Bereich [1..99] liegen !", "focus: Edit_bisProz"},
     true},
    {"empty_percentage",
     "Edit_bisProz",
     "",
     {"message: Fehler an der Position 1", "focus: Edit_bisProz"},
     true},
    {"percentage_50", "Edit_bisProz", "50", {}, false},
    {"count_2_passes", "Edit_Anzahl", "2", {}, false},
    {"count_with_a_hash",
     "Edit_Anzahl",
     "1#",
     {"message: Fehler an der Position 2", "focus: Edit_Anzahl"},
     true},
};

INSTANTIATE_TEST_SUITE_P(Exits, WebFormExit, testing::ValuesIn(ExitCases), caseName<ExitCase>);

TEST(WebForm, LeavingTheTableWritesTheEditorsText) {
    WebForm form;
    form.selectCell(3);
    form.edit("StringGrid1", 3, "9", 1, 0, 5, false);
    const Json left = parsed(form.exit("StringGrid1"));
    EXPECT_EQ(left.at("keepFocus"), false);
    EXPECT_EQ(effectLines({left}), Log{"clearSelection"});
    for (const std::string& effect : effectLines({parsed(form.click("ButtonBerechne_Stat"))})) {
        EXPECT_EQ(effect.rfind("message", 0), std::string::npos) << effect;
    }
    // 6 12 9 4 5 10 6 2 4 5 3: the sum 66, the mean 6.
    const Json state = parsed(form.state());
    EXPECT_EQ(state.at("fields").at("Edit_Mittelwert"), "6");
    EXPECT_EQ(state.at("current"), 0);
}

// What a screen reader gets of a row: its spoken text, with the sorted value
// once the command has shown it, and its cell's name. A typed key is in the
// spoken text at once, not the text the cell had before the edit.
TEST(WebForm, EachRowsSpokenTextAndName) {
    WebForm form;
    form.click("ButtonBerechne_Stat");
    const auto spoken = [&](int row) {
        const Json cells = parsed(form.state()).at("rows").at(static_cast<std::size_t>(row - 1));
        return std::vector<std::string>{cells.at(3).get<std::string>(),
                                        cells.at(4).get<std::string>()};
    };
    EXPECT_EQ(spoken(2), (std::vector<std::string>{"12,000, sortiert 3,000", "xi, Zeile 2"}));
    form.selectCell(2);
    form.edit("StringGrid1", 2, "7", 1, 0, 6, false);
    EXPECT_EQ(spoken(2), (std::vector<std::string>{"7, sortiert 3,000", "xi, Zeile 2"}));
    form.edit("StringGrid1", 2, "75", 2, 1, 1, false);
    EXPECT_EQ(spoken(2), (std::vector<std::string>{"75, sortiert 3,000", "xi, Zeile 2"}));
    EXPECT_EQ(spoken(3), (std::vector<std::string>{"7,000, sortiert 4,000", "xi, Zeile 3"}));
    // Escape drops the edit: the cell's own text again.
    form.key("StringGrid1", 2, "Escape", false, false, false, 8);
    EXPECT_EQ(spoken(2), (std::vector<std::string>{"12,000, sortiert 3,000", "xi, Zeile 2"}));
}

// On the last row Enter has no row to go to: it opens the editor with the
// text selected, and stores the edit; the cell stays current.
TEST(WebForm, EnterOnTheLastRowOpensTheEditorAndStores) {
    WebForm form;
    form.selectCell(11);
    Json answer = parsed(form.key("StringGrid1", 11, "Enter", false, false, false, 8));
    EXPECT_EQ(answer.at("text"), "3,000");
    EXPECT_EQ(answer.at("anchor"), 0);
    EXPECT_EQ(answer.at("caret"), 5);
    form.edit("StringGrid1", 11, "8", 1, 0, 5, false);
    answer = parsed(form.key("StringGrid1", 11, "Enter", false, false, false, 8));
    EXPECT_EQ(answer.at("taken"), true);
    EXPECT_EQ(effectLines({answer}), Log{});
    // Stored: the next key opens no edit of the old text.
    form.exit("StringGrid1");
    const Json state = parsed(form.state());
    EXPECT_EQ(xi(state, 11), "8");
}

// A new count keeps what was typed, on the page as in the window.
TEST(WebForm, ACountChangeKeepsTheTypedValues) {
    WebForm form;
    form.selectCell(3);
    form.edit("StringGrid1", 3, "9", 1, 0, 5, false);
    form.exit("StringGrid1");
    form.edit("Edit_Anzahl", 0, "2", 1, 0, 2, false);
    form.edit("Edit_Anzahl", 0, "25", 2, 1, 1, false);
    Json state = parsed(form.state());
    ASSERT_EQ(state.at("rows").size(), 25u);
    EXPECT_EQ(xi(state, 3), "9");
    EXPECT_EQ(xi(state, 25), "0,000");
    form.edit("Edit_Anzahl", 0, "5", 1, 0, 2, false);
    form.edit("Edit_Anzahl", 0, "11", 2, 0, 1, false);
    state = parsed(form.state());
    EXPECT_EQ(xi(state, 3), "9");
    EXPECT_EQ(xi(state, 11), "3,000");
}

TEST(WebForm, PasteAndItsUndo) {
    WebForm form;
    form.selectCell(1);
    EXPECT_EQ(parsed(form.paste(1, "1.5\n2\n3.25")).at("taken"), true);
    Json state = parsed(form.state());
    EXPECT_EQ(state.at("fields").at("Edit_Anzahl"), "3");
    EXPECT_EQ(xi(state, 1), "1,5");
    EXPECT_EQ(parsed(form.key("StringGrid1", 1, "z", false, true, false, 8)).at("taken"), true);
    state = parsed(form.state());
    EXPECT_EQ(state.at("fields").at("Edit_Anzahl"), "11");
    EXPECT_EQ(xi(state, 1), "6,000");
}

// With the edit open, the page's paste goes into it as it stands.
TEST(WebForm, APasteIntoTheOpenEditIsText) {
    WebForm form;
    form.selectCell(2);
    form.edit("StringGrid1", 2, "1", 1, 0, 6, false);
    EXPECT_EQ(parsed(form.paste(2, "5\n6\n7")).value("asText", false), true);
    const Json answer = parsed(form.edit("StringGrid1", 2, "15.5", 4, 1, 1, true));
    EXPECT_EQ(answer.at("text"), "15.5");
    const Json state = parsed(form.state());
    EXPECT_EQ(state.at("fields").at("Edit_Anzahl"), "11");
    EXPECT_EQ(xi(state, 2), "15.5");
}

// A cell made current shows its whole text selected, so that the first key
// replaces it; back to an open edit, the caret is at its end.
TEST(WebForm, ACurrentCellSelectsItsText) {
    WebForm form;
    Json answer = parsed(form.selectCell(2));
    EXPECT_EQ(answer.at("refused"), false);
    EXPECT_EQ(answer.at("text"), "12,000");
    EXPECT_EQ(answer.at("anchor"), 0);
    EXPECT_EQ(answer.at("caret"), 6);
    form.edit("StringGrid1", 2, "7", 1, 0, 6, false);
    answer = parsed(form.selectCell(2));
    EXPECT_EQ(answer.at("text"), "7");
    EXPECT_EQ(answer.at("anchor"), 1);
    EXPECT_EQ(parsed(form.selectCell(0)).at("refused"), true);
    EXPECT_EQ(parsed(form.selectCell(12)).at("refused"), true);
}

TEST(WebForm, NoControlTakesADrop) {
    WebForm form;
    for (const char* control : {"Edit_Anzahl", "Edit_bisProz", "StringGrid1", "Edit_Min"}) {
        EXPECT_EQ(parsed(form.drop(control)).at("refused"), true) << control;
    }
}

TEST(WebForm, PlotAsPixelsAndLabelsAfterTheCommand) {
    WebForm form;
    Json state = parsed(form.state());
    EXPECT_TRUE(state.at("plot").at("pixels").empty());
    EXPECT_TRUE(state.at("plot").at("labels").empty());
    form.click("ButtonBerechne_Stat");
    state = parsed(form.state());
    const Json& labels = state.at("plot").at("labels");
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const Json& label) {
        return label.at("text") == "max = 12,000";
    })) << labels;
    EXPECT_EQ(state.at("plotDescription").get<std::string>().rfind("max = 12,000", 0), 0u);
    EXPECT_FALSE(state.at("plot").at("pixels").empty());
}

TEST(WebForm, ALinksSampleAndItsMessage) {
    WebForm form;
    const Json opened = parsed(form.openLink("daten=1,5;2;3;4"));
    EXPECT_TRUE(opened.at("effects").empty());
    const Json state = parsed(form.state());
    EXPECT_EQ(state.at("fields").at("Edit_Anzahl"), "4");
    EXPECT_EQ(state.at("rows").size(), 4u);
    EXPECT_EQ(state.at("rows").at(0).at(1), "1,5");
    const Json damaged = parsed(form.openLink("daten=1;x;3"));
    ASSERT_EQ(damaged.at("effects").size(), 1u);
    EXPECT_EQ(damaged.at("effects").at(0).at("kind"), "message");
    EXPECT_EQ(parsed(form.state()).at("rows").size(), 4u);
    const Json link = parsed(form.click("Button_Link"));
    EXPECT_EQ(link.at("effects").at(0).at("kind"), "clipboardLink");
    EXPECT_EQ(link.at("effects").at(0).at("text"), "daten=1,5;2;3;4");
}

TEST(WebForm, EachResultsWayAfterTheCommand) {
    WebForm form;
    EXPECT_EQ(parsed(form.state()).at("ways").at("Edit_Median"), "");
    form.click("ButtonBerechne_Stat");
    const Json ways = parsed(form.state()).at("ways");
    EXPECT_EQ(ways.at("Edit_Median"), "Median: x₆ = 5, der mittlere von 11 Werten");
    EXPECT_EQ(ways.at("Edit_Mittelwert"), "");
    EXPECT_EQ(ways.size(), static_cast<std::size_t>(ResultFieldCount));
}

} // namespace
