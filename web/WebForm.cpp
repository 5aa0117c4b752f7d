#include "web/WebForm.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "form/BoxText.h"
#include "form/Interaction.h"
#include "form/Keys.h"
#include "form/Names.h"
#include "input/UZahlText.h"

namespace {

using Json = nlohmann::ordered_json;

// The page's names of keys (KeyboardEvent.key) as the model's key codes.
constexpr std::array<std::pair<std::string_view, std::uint16_t>, 14> KeyNames{{
    {"Enter", VirtualKey::Return},
    {"Escape", VirtualKey::Escape},
    {"Delete", VirtualKey::Delete},
    {"Insert", VirtualKey::Insert},
    {"Tab", VirtualKey::Tab},
    {"F2", VirtualKey::F2},
    {"ArrowLeft", VirtualKey::Left},
    {"ArrowRight", VirtualKey::Right},
    {"ArrowUp", VirtualKey::Up},
    {"ArrowDown", VirtualKey::Down},
    {"PageUp", VirtualKey::Prior},
    {"PageDown", VirtualKey::Next},
    {"Home", VirtualKey::Home},
    {"End", VirtualKey::End},
}};

std::uint16_t keyNamed(std::string_view name) {
    for (const auto& [n, key] : KeyNames) {
        if (n == name) {
            return key;
        }
    }
    return 0;
}

// The clipboard shortcut a key asks for, as the desktop binds them: Ctrl with
// C, V, X or Z (which type a control character), Ctrl+Insert, Shift+Insert and
// Shift+Delete (which type none).
struct ShortcutKey {
    bool is = false;
    Shortcut what = Shortcut::Copy;
    bool controlCharacter = false;
};

ShortcutKey shortcutOf(std::string_view name, bool shift, bool ctrl) {
    if (ctrl && name.size() == 1) {
        switch (std::tolower(static_cast<unsigned char>(name.front()))) {
        case 'c':
            return {true, Shortcut::Copy, true};
        case 'v':
            return {true, Shortcut::Paste, true};
        case 'x':
            return {true, Shortcut::Cut, true};
        case 'z':
            return {true, Shortcut::Undo, true};
        default:
            return {};
        }
    }
    if (name == "Insert" && (ctrl || shift)) {
        return {true, ctrl ? Shortcut::Copy : Shortcut::Paste, false};
    }
    if (name == "Delete" && shift && !ctrl) {
        return {true, Shortcut::Cut, false};
    }
    return {};
}

// Texts go out as they are; a byte that forms no UTF-8 character becomes
// U+FFFD rather than ending the call.
std::string dumped(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// UTF-8 to code points (a byte that forms no well-formed character is
// U+FFFD, as the number text reads it) and back.
std::u32string decoded(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = charAt(text, i);
        out += c.code;
        i += c.bytes;
    }
    return out;
}

std::string encoded(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The page counts a text's places in UTF-16 units: a character beyond
// U+FFFF takes two.
std::size_t codePointsBefore(std::u32string_view text, int utf16) {
    std::size_t i = 0;
    for (int units = 0; i < text.size() && units < utf16; ++i) {
        units += text[i] > 0xFFFF ? 2 : 1;
    }
    return i;
}

int utf16Length(std::u32string_view text) {
    int units = 0;
    for (const char32_t c : text) {
        units += c > 0xFFFF ? 2 : 1;
    }
    return units;
}

// Appends from's effects to to's; a fault in either marks to.
void append(Reaction& to, const Reaction& from) {
    to.effects.insert(to.effects.end(), from.effects.begin(), from.effects.end());
    to.faulted = to.faulted || from.faulted;
}

Json effectJson(const Effect& effect, int currentRow) {
    Json json{{"kind", effectName(effect.kind)}};
    switch (effect.kind) {
    case EffectKind::Message:
    case EffectKind::Error:
    case EffectKind::ClipboardText:
    case EffectKind::ClipboardLink:
    case EffectKind::Announce:
        json["text"] = effect.text;
        break;
    case EffectKind::Focus:
        json["control"] = controlName(effect.control);
        json["row"] = currentRow;
        json["selectAll"] = selectsAllOnFocusBack(effect.control);
        break;
    case EffectKind::SelectCell:
        json["row"] = effect.row;
        break;
    case EffectKind::Beep:
    case EffectKind::FocusNext:
    case EffectKind::ClipboardPlot:
    case EffectKind::ClearSelection:
        break;
    }
    return json;
}

// The pixels a line paints, as a rectangle: from its start to its last
// pixel, both included (its end point is left out, PlotLine).
Json lineJson(const PlotLine& line) {
    const int left = std::min(line.x1, line.lastX());
    const int top = std::min(line.y1, line.lastY());
    const int width = std::max(line.x1, line.lastX()) - left + 1;
    const int height = std::max(line.y1, line.lastY()) - top + 1;
    return Json::array({left, top, width, height});
}

Json plotJson(const PlotDrawing& plot) {
    Json pixels = Json::array();
    for (const PlotLine& line : plot.lines) {
        if (line.x1 != line.x2 || line.y1 != line.y2) { // a line of length 0 paints nothing
            pixels.push_back(lineJson(line));
        }
    }
    Json labels = Json::array();
    for (const PlotLabel& label : plot.labels) {
        labels.push_back({{"x", label.x}, {"top", label.top}, {"text", label.text}});
    }
    return {{"width", plot.width}, {"height", plot.height}, {"pixels", pixels}, {"labels", labels}};
}

// How much of its start (prefix) and its end (suffix) the text before an
// edit keeps in the text after it, in code points. The selection [from, to)
// before the edit, when it fits both texts, is what the added text replaced;
// otherwise the text after the caret is kept at the end, and before it what
// the two texts have in common.
std::pair<std::size_t, std::size_t>
keptEnds(const std::u32string& before, const std::u32string& after, int caret, int from, int to) {
    const std::size_t selFrom = codePointsBefore(before, from);
    const std::size_t selTo = codePointsBefore(before, to);
    const std::size_t end = std::min(codePointsBefore(after, caret), after.size());
    if (from >= 0 && from <= to && end >= selFrom && after.size() - end == before.size() - selTo &&
        after.compare(0, selFrom, before, 0, selFrom) == 0 &&
        after.compare(end, std::u32string::npos, before, selTo) == 0) {
        return {selFrom, before.size() - selTo};
    }
    std::size_t suffix = std::min(after.size() - end, before.size());
    while (suffix > 0 && before[before.size() - suffix] != after[after.size() - suffix]) {
        --suffix;
    }
    std::size_t prefix = 0;
    const std::size_t limit = std::min(before.size(), after.size()) - suffix;
    while (prefix < limit && before[prefix] == after[prefix]) {
        ++prefix;
    }
    return {prefix, suffix};
}

// A reaction as the page reads it, with the members of extra.
std::string reactionJson(const Reaction& reaction, int currentRow, Json extra = Json::object()) {
    Json effects = Json::array();
    for (const Effect& effect : reaction.effects) {
        effects.push_back(effectJson(effect, currentRow));
    }
    Json json{{"effects", effects}, {"taken", reaction.taken}, {"faulted", reaction.faulted}};
    json.update(extra);
    return dumped(json);
}

// A text with its selection, in the page's UTF-16 units: from anchor to caret.
Json selectionJson(const std::u32string& text, std::size_t anchor, std::size_t caret) {
    return {{"text", encoded(text)},
            {"anchor", utf16Length(std::u32string_view(text).substr(0, anchor))},
            {"caret", utf16Length(std::u32string_view(text).substr(0, caret))}};
}

} // namespace

WebForm::WebForm() {
    m_model.create();
    m_model.takeChanges();
}

std::string WebForm::state() const {
    Json fields{{"Edit_Anzahl", m_model.countText()}, {"Edit_bisProz", m_model.percentageText()}};
    for (int m = 0; m < ResultFieldCount; ++m) {
        const auto field = static_cast<ResultField>(m);
        fields["Edit_" + std::string(resultFieldName(field))] = m_model.result(field);
    }
    Json ways = Json::object();
    for (int m = 0; m < ResultFieldCount; ++m) {
        const auto field = static_cast<ResultField>(m);
        ways["Edit_" + std::string(resultFieldName(field))] = m_model.explanation(field);
    }
    Json header = Json::array();
    for (int col = 0; col < TabellenSpalten; ++col) {
        header.push_back(m_model.cell(col, 0));
    }
    Json rows = Json::array();
    for (int row = 1; row < m_model.rowCount(); ++row) {
        const bool edited = m_model.editing() && row == m_model.currentRow();
        rows.push_back({m_model.cell(SpalteNr, row),
                        edited ? m_model.editorText() : m_model.cell(SpalteXi, row),
                        m_model.cell(SpalteSortiert, row), m_model.spokenCell(SpalteXi, row),
                        m_model.cellName(SpalteXi, row)});
    }
    const Json json{
        {"title", applicationTitle("BorvikP")},
        {"tableHelp", TabellenHilfe},
        {"fields", fields},
        {"ways", ways},
        {"scroll",
         {{"min", m_model.scrollMinimum()},
          {"max", m_model.scrollMaximum()},
          {"position", m_model.scrollPosition()}}},
        {"header", header},
        {"rows", rows},
        {"current", m_model.currentRow()},
        {"plot", plotJson(m_model.plot())},
        {"plotDescription", m_model.plot().description},
        {"tabOrder", tabOrder(TabOrder::Page)},
        {"startFocus", controlName(startFocus())},
    };
    return dumped(json);
}

std::string WebForm::edit(const std::string& control, int row, const std::string& value, int caret,
                          int from, int to, bool pasted) {
    const Control field = controlNamed(control);
    Reaction all;
    if (field == Control::StringGrid1) {
        const Reaction selected = m_model.selectRow(row);
        if (!selected.taken) {
            return reactionJson({}, m_model.currentRow());
        }
        append(all, selected);
        if (!m_model.editing()) {
            // Typing on a current cell opens its editor.
            m_model.openEditor();
        }
    } else if (field != Control::Edit_Anzahl && field != Control::Edit_bisProz) {
        return reactionJson({}, m_model.currentRow());
    }
    // The text the model holds for the field (the editor's for the table).
    const auto modelText = [&] {
        return decoded(field == Control::StringGrid1   ? m_model.editorText()
                       : field == Control::Edit_Anzahl ? m_model.countText()
                                                       : m_model.percentageText());
    };
    const std::u32string before = modelText();
    const std::u32string after = decoded(value);
    const auto [prefix, suffix] = keptEnds(before, after, caret, from, to);
    const std::u32string added = after.substr(prefix, after.size() - suffix - prefix);
    std::size_t removedFrom = prefix;
    std::size_t removedTo = before.size() - suffix;

    std::u32string text = before;
    std::size_t cursor = removedTo;
    // The field's new text to the model: the editor keeps it, a field runs its
    // change rule, which may write the field.
    const auto changed = [&] {
        if (field == Control::StringGrid1) {
            m_model.setEditorText(encoded(text));
            return;
        }
        append(all, m_model.editText(field, encoded(text)));
        const std::u32string now = modelText();
        if (now != text) {
            // The rule wrote the field: the caret goes to its end.
            text = now;
            cursor = removedFrom = removedTo = text.size();
        }
    };
    if (pasted) {
        // A paste of the field's own: the text as it stands, no key filter.
        if (otherPaste(field, m_model.editing(), PasteMeans::Menu) == PasteOutcome::AsText) {
            text.replace(removedFrom, removedTo - removedFrom, added);
            cursor = removedFrom = removedTo = removedFrom + added.size();
            changed();
        }
    } else {
        // Typed: each added character through the key filter, the first one
        // that is typed replacing the removed text, each followed by the
        // change rule. A removal alone is a Backspace.
        const auto typeOne = [&](char32_t ch) {
            const Reaction filtered = m_model.typeCharacter(field, ch);
            append(all, filtered);
            if (filtered.outcome == KeyOutcome::Swallowed) {
                return;
            }
            const char32_t typed = filtered.outcome == KeyOutcome::Replaced ? filtered.key : ch;
            if (typed == ControlCode::Backspace) {
                if (removedFrom == removedTo && removedFrom > 0) {
                    --removedFrom;
                }
                text.erase(removedFrom, removedTo - removedFrom);
                cursor = removedFrom;
            } else if (typed >= ControlCode::FirstPrintable) {
                text.replace(removedFrom, removedTo - removedFrom, 1, typed);
                cursor = removedFrom + 1;
            } else {
                return; // Enter and Escape type nothing into a field
            }
            removedFrom = removedTo = cursor;
            changed();
        };
        if (added.empty() && removedFrom < removedTo) {
            typeOne(ControlCode::Backspace);
        }
        for (const char32_t ch : added) {
            typeOne(ch);
        }
    }
    // Nothing typed: the selection stays as it was.
    return reactionJson(all, m_model.currentRow(),
                        selectionJson(text, std::min(removedFrom, cursor), cursor));
}

std::string WebForm::key(const std::string& control, int row, const std::string& name, bool shift,
                         bool ctrl, bool alt, int pageRows) {
    const Control target = controlNamed(control);
    if (alt) {
        // Alt belongs to the browser and the desktop (menus, access keys).
        return reactionJson({}, m_model.currentRow());
    }
    const bool onTable = target == Control::StringGrid1;
    if (onTable) {
        const Reaction selected = m_model.selectRow(row);
        if (!selected.taken) {
            return reactionJson({}, m_model.currentRow());
        }
    }
    const bool editing = onTable && m_model.editing();
    Reaction reaction;
    // The cell's text and its selection after a key that changed them.
    Json cellText = Json::object();
    const auto showCell = [&](bool selectAll) {
        const std::u32string text =
            decoded(m_model.editing() ? m_model.editorText() : m_model.cell(SpalteXi, row));
        cellText = selectionJson(text, selectAll ? 0 : text.size(), text.size());
    };

    if (const ShortcutKey shortcut = shortcutOf(name, shift, ctrl); shortcut.is) {
        switch (clipboardShortcut(target, editing, shortcut.what, shortcut.controlCharacter)) {
        case ShortcutOutcome::Dropped:
            reaction.taken = true;
            break;
        case ShortcutOutcome::ControlsOwn:
        case ShortcutOutcome::PasteColumn:
            // The page's own handling: its paste event brings the text (paste).
            break;
        case ShortcutOutcome::UndoPaste:
            reaction = m_model.undoPaste();
            reaction.taken = true;
            break;
        case ShortcutOutcome::CopyCells:
            reaction = m_model.copySelection(SpalteXi, row, SpalteXi, row);
            break;
        }
        return reactionJson(reaction, m_model.currentRow());
    }

    const std::uint16_t code = keyNamed(name);
    if (target == Control::ScrollBar1) {
        const ScrollStep step = scrollKey(code, m_model.scrollPosition(), m_model.scrollMinimum(),
                                          m_model.scrollMaximum());
        if (step.taken) {
            if (step.position != m_model.scrollPosition()) {
                reaction = m_model.scrollTo(step.position);
            }
            reaction.taken = true;
        }
        return reactionJson(reaction, m_model.currentRow());
    }
    if (target == Control::Edit_Anzahl || target == Control::Edit_bisProz) {
        if (code == VirtualKey::Return && !ctrl) {
            reaction = m_model.typeCharacter(target, ControlCode::Enter);
            reaction.taken = true;
        }
        return reactionJson(reaction, m_model.currentRow());
    }
    if (!onTable) {
        return reactionJson({}, m_model.currentRow());
    }

    switch (code) {
    case VirtualKey::Return: {
        // Down the column; on the last row the editor's own step: it stores
        // an open edit, or opens the editor with the text selected.
        reaction = m_model.tableKeyDown(VirtualKey::Return, SpalteXi, row);
        if (!reaction.taken) {
            if (editorStep(code, ControlCode::Enter, editing) == EditorStep::Store) {
                append(reaction, m_model.commitEdit());
            } else {
                m_model.openEditor();
            }
        }
        reaction.taken = true;
        showCell(true);
        break;
    }
    case VirtualKey::Delete:
        reaction = m_model.tableKeyDown(VirtualKey::Delete, SpalteXi, row);
        reaction.taken = true;
        showCell(false);
        break;
    case VirtualKey::Escape:
        if (editorStep(code, ControlCode::Escape, editing) == EditorStep::Drop) {
            m_model.cancelEdit();
        }
        reaction.taken = true;
        showCell(true);
        break;
    case VirtualKey::F2:
        // The editor with nothing selected, the caret at the end.
        if (editorStep(code, 0, editing) == EditorStep::OpenAtEnd) {
            m_model.openEditor();
        }
        reaction.taken = true;
        showCell(false);
        break;
    case VirtualKey::Tab:
        if (tabKeepsInTable(TabOrder::Page)) {
            reaction.taken = true;
        }
        break;
    default: {
        const GridPlace place{TabellenSpalten,      m_model.rowCount(), 1, 1, SpalteXi, row,
                              std::max(pageRows, 1)};
        const GridStep step = gridStep(code, shift, ctrl, editing, place);
        if (!step.taken) {
            break;
        }
        if (step.row != row && m_model.canSelectCell(step.col, step.row)) {
            reaction = m_model.selectRow(step.row);
            Effect select;
            select.kind = EffectKind::SelectCell;
            select.col = step.col;
            select.row = step.row;
            reaction.effects.push_back(select);
        }
        // A move the veto refuses, or none: the key is the table's all the same.
        reaction.taken = true;
        break;
    }
    }
    return reactionJson(reaction, m_model.currentRow(), cellText);
}

std::string WebForm::exit(const std::string& control) {
    const Control left = controlNamed(control);
    Reaction reaction;
    if (left == Control::StringGrid1) {
        reaction = m_model.commitEdit();
    }
    append(reaction, m_model.exitControl(left));
    const bool keep = left != Control::None && reaction.focusesOn(left);
    return reactionJson(reaction, m_model.currentRow(), {{"keepFocus", keep}});
}

std::string WebForm::selectCell(int row) {
    const Reaction reaction = m_model.selectRow(row);
    Json extra{{"refused", !reaction.taken}};
    if (reaction.taken) {
        // A current cell without an open edit shows its whole text selected,
        // so that the first key typed replaces it, as the window's editor
        // opens; an open edit keeps its text, the caret at its end.
        const bool editing = m_model.editing();
        const std::u32string text =
            decoded(editing ? m_model.editorText() : m_model.cell(SpalteXi, row));
        extra.update(selectionJson(text, editing ? text.size() : 0, text.size()));
    }
    return reactionJson(reaction, m_model.currentRow(), extra);
}

std::string WebForm::click(const std::string& control) {
    return reactionJson(m_model.click(controlNamed(control)), m_model.currentRow());
}

std::string WebForm::openLink(const std::string& fragment) {
    return reactionJson(m_model.openLink(fragment), m_model.currentRow());
}

std::string WebForm::scroll(int position) {
    return reactionJson(m_model.scrollTo(position), m_model.currentRow());
}

std::string WebForm::paste(int row, const std::string& text) {
    Reaction reaction = m_model.selectRow(row);
    if (!reaction.taken) {
        return reactionJson({}, m_model.currentRow());
    }
    switch (otherPaste(Control::StringGrid1, m_model.editing(), PasteMeans::Menu)) {
    case PasteOutcome::AsText:
        // Into the open edit, by the page's own paste: edit(..., pasted).
        return reactionJson({}, m_model.currentRow(), {{"asText", true}});
    case PasteOutcome::Column: {
        const Reaction pasted = m_model.pasteColumn(text, row);
        append(reaction, pasted);
        reaction.taken = pasted.taken;
        break;
    }
    case PasteOutcome::Refused:
        reaction.taken = false;
        break;
    }
    return reactionJson(reaction, m_model.currentRow());
}

std::string WebForm::drop(const std::string& control) {
    const bool refused = otherPaste(controlNamed(control), m_model.editing(), PasteMeans::Drop) ==
                         PasteOutcome::Refused;
    return reactionJson({}, m_model.currentRow(), {{"refused", refused}});
}

std::string WebForm::tap(const std::string& control) {
    return reactionJson({}, m_model.currentRow(),
                        {{"selectAll", selectsAllOnTap(controlNamed(control))}});
}
