// What the page's edits make of a field's or cell's text: each added
// character through the key filter and the change rule, as typed keys; the
// selection before the edit says what the added text replaced. And the
// exits, keys and paste that the page forwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "web/WebForm.h"

namespace {

// One input event of the page: the field's text after it, the caret, and
// the selection before it (-1: not known).
struct Edit {
    std::string value;
    int caret;
    int from;
    int to;
};

struct EditCase {
    std::string name;
    std::string control;
    int row;
    std::vector<Edit> edits;
    // The text and caret of the last answer.
    std::string text;
    int caret;
    // Pieces of the state or of the answers, in JSON.
    std::vector<std::string> contains;
};

class WebFormEdit : public testing::TestWithParam<EditCase> {};

// The value of "key":"..." or "key":number in json: the last one, which is the
// answer's own after its effects.
std::string member(const std::string& json, const std::string& key) {
    const std::string start = "\"" + key + "\":";
    const std::size_t at = json.rfind(start);
    if (at == std::string::npos) {
        return "<none>";
    }
    std::size_t i = at + start.size();
    if (json[i] != '"') {
        return json.substr(i, json.find_first_of(",}", i) - i);
    }
    std::string value;
    for (++i; i < json.size() && json[i] != '"'; ++i) {
        value += json[i] == '\\' ? json[++i] : json[i];
    }
    return value;
}

TEST_P(WebFormEdit, TypesTheAddedText) {
    const EditCase& c = GetParam();
    WebForm form;
    std::string answers;
    std::string last;
    for (const Edit& e : c.edits) {
        last = form.edit(c.control, c.row, e.value, e.caret, e.from, e.to);
        answers += last;
    }
    EXPECT_EQ(member(last, "text"), c.text);
    EXPECT_EQ(member(last, "caret"), std::to_string(c.caret));
    const std::string all = answers + form.state();
    for (const std::string& piece : c.contains) {
        EXPECT_NE(all.find(piece), std::string::npos) << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, WebFormEdit,
    testing::Values(
        EditCase{"CountTypedOverItsSelection",
                 "Edit_Anzahl",
                 0,
                 {{"1", 1, 0, 2}, {"15", 2, 1, 1}},
                 "15",
                 2,
                 {R"("Edit_Anzahl":"15")", R"("position":15)", R"(["15","0,000","0,000")"}},
        EditCase{"ALetterInTheCountIsSwallowed",
                 "Edit_Anzahl",
                 0,
                 {{"1", 1, 0, 2}, {"1x", 2, 1, 1}},
                 "1",
                 1,
                 {R"("position":11)"}},
        EditCase{"150Becomes100TheCaretAtItsEnd",
                 "Edit_Anzahl",
                 0,
                 {{"1", 1, 0, 2}, {"15", 2, 1, 1}, {"150", 3, 2, 2}},
                 "100",
                 3,
                 {R"("position":100)"}},
        EditCase{"DictatedTextOverTheSelectionKeyByKey",
                 "Edit_Anzahl",
                 0,
                 {{"1x5", 3, 0, 2}},
                 "15",
                 2,
                 {R"("position":15)"}},
        EditCase{"ADollarAloneIsAConversionFault",
                 "Edit_Anzahl",
                 0,
                 {{"$", 1, 0, 2}},
                 "$",
                 1,
                 {R"({"kind":"error","text":"'$' ist kein gültiger Integerwert."})"}},
        EditCase{"BackspaceAtTheEnd", "Edit_bisProz", 0, {{"6", 1, 2, 2}}, "6", 1, {}},
        EditCase{
            "DeleteAtTheStartSelectionNotKnown", "Edit_bisProz", 0, {{"0", 0, -1, -1}}, "0", 0, {}},
        EditCase{
            "AnInsertionFoundByComparing", "Edit_bisProz", 0, {{"650", 2, -1, -1}}, "650", 2, {}},
        EditCase{"ASelectionThatDoesNotFitTheTextsIsCompared",
                 "Edit_bisProz",
                 0,
                 {{"650", 2, 0, 1}},
                 "650",
                 2,
                 {}},
        EditCase{"ACharacterBeyondUFFFFIsSwallowed",
                 "Edit_bisProz",
                 0,
                 {{"6\xF0\x9F\x98\x80"
                   "0",
                   3, 1, 1}},
                 "60",
                 1,
                 {}},
        EditCase{"APointInACellBecomesTheComma",
                 "StringGrid1",
                 1,
                 {{"7", 1, 0, 5}, {"7.", 2, 1, 1}, {"7.5", 3, 2, 2}},
                 "7,5",
                 3,
                 {R"(["1","7,5","0,000")"}},
        EditCase{"ASwallowedLetterKeepsTheSelection",
                 "StringGrid1",
                 2,
                 {{"a", 1, 0, 6}},
                 "12,000",
                 6,
                 {R"("anchor":0,"caret":6)"}},
        EditCase{"LettersAndSignsInACellAreDropped",
                 "StringGrid1",
                 2,
                 {{"a", 1, 0, 6}, {"1", 1, 0, 6}, {"1-", 2, 1, 1}},
                 "1",
                 1,
                 {R"(["2","1","0,000")"}}),
    caseName<EditCase>);

TEST(WebForm, EnterInAFieldMovesTheFocusOn) {
    WebForm form;
    const std::string answer = form.key("Edit_bisProz", 0, "Enter");
    EXPECT_NE(answer.find(R"({"kind":"focusNext"})"), std::string::npos) << answer;
    EXPECT_EQ(member(answer, "taken"), "true");
}

struct ExitCase {
    std::string name;
    std::string control;
    // The edit before the exit, over the field's whole text (two characters).
    std::string value;
    std::string message;
    bool keepFocus;
};

class WebFormExit : public testing::TestWithParam<ExitCase> {};

TEST_P(WebFormExit, ChecksTheField) {
    const ExitCase& c = GetParam();
    WebForm form;
    form.edit(c.control, 0, c.value, static_cast<int>(c.value.size()), 0, 2);
    const std::string answer = form.exit(c.control);
    EXPECT_EQ(member(answer, "keepFocus"), c.keepFocus ? "true" : "false");
    if (c.message.empty()) {
        EXPECT_EQ(answer.find(R"("kind":"message")"), std::string::npos) << answer;
    } else {
        EXPECT_NE(answer.find(R"({"kind":"message","text":")" + c.message + "\"}"),
                  std::string::npos)
            << answer;
    }
}

INSTANTIATE_TEST_SUITE_P(Exits, WebFormExit,
                         testing::Values(ExitCase{"Percentage0IsOutOfRange", "Edit_bisProz", "0",
                                                  "Zahl muss im Bereich [1..99] liegen !", true},
                                         ExitCase{"EmptyPercentage", "Edit_bisProz", "",
                                                  "Fehler an der Position 1", true},
                                         ExitCase{"Percentage50", "Edit_bisProz", "50", "", false},
                                         ExitCase{"Count2Passes", "Edit_Anzahl", "2", "", false},
                                         ExitCase{"CountWithAHash", "Edit_Anzahl", "1#",
                                                  "Fehler an der Position 2", true}),
                         caseName<ExitCase>);

TEST(WebForm, LeavingTheTableWritesTheEditorsText) {
    WebForm form;
    form.selectCell(3);
    form.edit("StringGrid1", 3, "9", 1, 0, 5);
    EXPECT_NE(form.exit("StringGrid1").find(R"("keepFocus":false)"), std::string::npos);
    const std::string command = form.click("ButtonBerechne_Stat");
    EXPECT_EQ(command.find(R"("kind":"message")"), std::string::npos) << command;
    // 6 12 9 4 5 10 6 2 4 5 3: the sum 66, the mean 6.
    EXPECT_NE(form.state().find(R"("Edit_Mittelwert":"6")"), std::string::npos);
}

TEST(WebForm, EscapePutsBackTheCellsText) {
    WebForm form;
    form.selectCell(1);
    form.edit("StringGrid1", 1, "9", 1, 0, 5);
    EXPECT_EQ(member(form.key("StringGrid1", 1, "Esc"), "text"), "6,000");
    form.exit("StringGrid1");
    EXPECT_NE(form.state().find(R"(["1","6,000",)"), std::string::npos);
}

TEST(WebForm, PasteAndItsUndo) {
    WebForm form;
    form.selectCell(1);
    EXPECT_EQ(member(form.paste(1, "1.5\n2\n3.25"), "taken"), "true");
    EXPECT_NE(form.state().find(R"("Edit_Anzahl":"3")"), std::string::npos);
    EXPECT_NE(form.state().find(R"(["1","1,5",)"), std::string::npos);
    EXPECT_EQ(member(form.undo(), "taken"), "true");
    EXPECT_NE(form.state().find(R"("Edit_Anzahl":"11")"), std::string::npos);
    EXPECT_EQ(member(form.undo(), "taken"), "false");
}

TEST(WebForm, PlotAsPixelsAndLabelsAfterTheCommand) {
    WebForm form;
    EXPECT_NE(form.state().find(R"("pixels":[],"labels":[])"), std::string::npos);
    form.click("ButtonBerechne_Stat");
    const std::string state = form.state();
    EXPECT_NE(state.find(R"("text":"max = 12,000")"), std::string::npos) << state;
    EXPECT_EQ(member(state, "plotDescription").rfind("max = 12,000", 0), 0u) << state;
}

} // namespace
