#include "web/WebForm.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "form/BoxText.h"
#include "form/Keys.h"
#include "input/UZahlText.h"

namespace {

// The controls by the names the page gives its elements (the window's names).
constexpr std::array<std::pair<std::string_view, Control>, 8> ControlNames{{
    {"Edit_Anzahl", Control::Edit_Anzahl},
    {"ScrollBar1", Control::ScrollBar1},
    {"StringGrid1", Control::StringGrid1},
    {"Button_Realfeld", Control::Button_Realfeld},
    {"Button_IntFeld", Control::Button_IntFeld},
    {"ButtonBerechne_Stat", Control::ButtonBerechne_Stat},
    {"Edit_bisProz", Control::Edit_bisProz},
    {"ButtonClipbrd", Control::ButtonClipbrd},
}};

Control controlNamed(std::string_view name) {
    for (const auto& [n, control] : ControlNames) {
        if (n == name) {
            return control;
        }
    }
    return Control::None;
}

std::string_view nameOf(Control control) {
    for (const auto& [n, c] : ControlNames) {
        if (c == control) {
            return n;
        }
    }
    return {};
}

// A JSON string: quotes, backslashes and control characters escaped; other
// bytes (UTF-8) as they are.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char Hex[] = "0123456789abcdef";
                out += "\\u00";
                out += Hex[(c >> 4) & 0xF];
                out += Hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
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

// A JSON array of the values, each already JSON.
std::string array(const std::vector<std::string>& values) {
    std::string out = "[";
    for (const std::string& value : values) {
        if (out.size() > 1) {
            out += ',';
        }
        out += value;
    }
    out += ']';
    return out;
}

std::vector<std::string> numbers(std::initializer_list<int> values) {
    std::vector<std::string> out;
    for (const int value : values) {
        out.push_back(std::to_string(value));
    }
    return out;
}

std::string effectJson(const Effect& effect, int currentRow) {
    switch (effect.kind) {
    case EffectKind::Message:
        return R"({"kind":"message","text":)" + quoted(effect.text) + "}";
    case EffectKind::Error:
        return R"({"kind":"error","text":)" + quoted(effect.text) + "}";
    case EffectKind::Beep:
        return R"({"kind":"beep"})";
    case EffectKind::Focus:
        return R"({"kind":"focus","control":)" + quoted(nameOf(effect.control)) +
               ",\"row\":" + std::to_string(currentRow) + "}";
    case EffectKind::FocusNext:
        return R"({"kind":"focusNext"})";
    case EffectKind::ClipboardText:
        return R"({"kind":"clipboardText","text":)" + quoted(effect.text) + "}";
    case EffectKind::ClipboardPlot:
        return R"({"kind":"clipboardPicture"})";
    case EffectKind::Announce:
        return R"({"kind":"announce","text":)" + quoted(effect.text) + "}";
    case EffectKind::SelectCell:
        return R"({"kind":"focus","control":"StringGrid1","row":)" + std::to_string(effect.row) +
               "}";
    case EffectKind::ClearSelection:
        return R"({"kind":"clearSelection"})";
    }
    return "{}";
}

// The pixels a line paints, as a rectangle: from its start to its last
// pixel, both included (its end point is left out, PlotLine).
std::string lineJson(const PlotLine& line) {
    const int left = std::min(line.x1, line.lastX());
    const int top = std::min(line.y1, line.lastY());
    const int width = std::max(line.x1, line.lastX()) - left + 1;
    const int height = std::max(line.y1, line.lastY()) - top + 1;
    return array(numbers({left, top, width, height}));
}

std::string plotJson(const PlotDrawing& plot) {
    std::vector<std::string> pixels;
    for (const PlotLine& line : plot.lines) {
        if (line.x1 != line.x2 || line.y1 != line.y2) { // a line of length 0 paints nothing
            pixels.push_back(lineJson(line));
        }
    }
    std::vector<std::string> labels;
    for (const PlotLabel& label : plot.labels) {
        std::string json = "{\"x\":" + std::to_string(label.x);
        json += ",\"top\":" + std::to_string(label.top);
        json += ",\"text\":" + quoted(label.text) + "}";
        labels.push_back(json);
    }
    std::string out = "{\"width\":" + std::to_string(plot.width);
    out += ",\"height\":" + std::to_string(plot.height);
    out += ",\"pixels\":" + array(pixels);
    out += ",\"labels\":" + array(labels) + "}";
    return out;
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

} // namespace

WebForm::WebForm() {
    m_model.create();
    m_model.takeChanges();
}

std::string WebForm::textOf(Control control) const {
    switch (control) {
    case Control::Edit_Anzahl:
        return m_model.countText();
    case Control::Edit_bisProz:
        return m_model.percentageText();
    default:
        return m_editorText;
    }
}

std::string WebForm::state() const {
    std::string out = "{\"title\":" + quoted(applicationTitle("BorvikP")) +
                      ",\"tableHelp\":" + quoted(TabellenHilfe) + ",\"fields\":{";
    out += "\"Edit_Anzahl\":" + quoted(m_model.countText());
    out += ",\"Edit_bisProz\":" + quoted(m_model.percentageText());
    for (int m = 0; m < ResultFieldCount; ++m) {
        const auto field = static_cast<ResultField>(m);
        out += ",\"Edit_" + std::string(resultFieldName(field)) +
               "\":" + quoted(m_model.result(field));
    }
    out += "},\"scroll\":{\"min\":" + std::to_string(m_model.scrollMinimum()) +
           ",\"max\":" + std::to_string(m_model.scrollMaximum()) +
           ",\"position\":" + std::to_string(m_model.scrollPosition()) + "},\"header\":";
    std::vector<std::string> header;
    for (int col = 0; col < TabellenSpalten; ++col) {
        header.push_back(quoted(m_model.cell(col, 0)));
    }
    out += array(header) + ",\"rows\":";
    std::vector<std::string> rows;
    for (int row = 1; row < m_model.rowCount(); ++row) {
        const std::string xi = row == m_editorRow ? m_editorText : m_model.cell(SpalteXi, row);
        rows.push_back(array({quoted(m_model.cell(SpalteNr, row)), quoted(xi),
                              quoted(m_model.cell(SpalteSortiert, row)),
                              quoted(m_model.spokenCell(SpalteXi, row))}));
    }
    out += array(rows);
    out += ",\"current\":" + std::to_string(m_current);
    out += ",\"plot\":" + plotJson(m_model.plot());
    out += ",\"plotDescription\":" + quoted(m_model.plot().description) + "}";
    return out;
}

std::string WebForm::reactionJson(const Reaction& reaction, const std::string& extra) {
    std::vector<std::string> effects;
    for (const Effect& effect : reaction.effects) {
        if (effect.kind == EffectKind::SelectCell) {
            m_current = effect.row;
        } else if (effect.kind == EffectKind::ClearSelection) {
            m_current = 0;
        }
        effects.push_back(effectJson(effect, m_current));
    }
    std::string out = "{\"effects\":" + array(effects);
    out += ",\"taken\":" + std::string(reaction.taken ? "true" : "false");
    out += ",\"faulted\":" + std::string(reaction.faulted ? "true" : "false") + extra + "}";
    m_model.takeChanges();
    return out;
}

void WebForm::commitEditor(Reaction& reaction) {
    if (m_editorRow == 0) {
        return;
    }
    const int row = m_editorRow;
    m_editorRow = 0;
    Reaction written = m_model.writeCell(SpalteXi, row, m_editorText);
    append(reaction, written);
}

std::string WebForm::edit(const std::string& control, int row, const std::string& value, int caret,
                          int from, int to) {
    const Control field = controlNamed(control);
    if (field == Control::StringGrid1) {
        if (row < 1 || row >= m_model.rowCount()) {
            return reactionJson({});
        }
        if (m_editorRow != row) {
            Reaction committed;
            commitEditor(committed);
            m_editorRow = row;
            m_editorText = m_model.cell(SpalteXi, row);
            m_current = row;
        }
    } else if (field != Control::Edit_Anzahl && field != Control::Edit_bisProz) {
        return reactionJson({});
    }
    return typeText(field, value, caret, from, to);
}

// The added text of an edit, typed character by character as keys are: each
// one through the key filter, the first one that is typed replacing the
// removed text, each typed one followed by the field's change rule. A
// removal alone is a Backspace.
std::string WebForm::typeText(Control field, const std::string& value, int caret, int from,
                              int to) {
    const std::u32string before = decoded(textOf(field));
    const std::u32string after = decoded(value);
    const auto [prefix, suffix] = keptEnds(before, after, caret, from, to);
    const std::u32string added = after.substr(prefix, after.size() - suffix - prefix);
    std::size_t removedFrom = prefix;
    std::size_t removedTo = before.size() - suffix;

    Reaction all;
    std::u32string text = before;
    std::size_t cursor = removedTo;
    const auto typeOne = [&](char32_t ch) {
        Reaction filtered = m_model.typeCharacter(field, ch);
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
        if (field == Control::StringGrid1) {
            m_editorText = encoded(text);
            return;
        }
        Reaction changed = m_model.editText(field, encoded(text));
        append(all, changed);
        const std::u32string now = decoded(textOf(field));
        if (now != text) {
            // The rule wrote the field: the caret goes to its end.
            text = now;
            cursor = removedFrom = removedTo = text.size();
        }
    };
    if (added.empty() && removedFrom < removedTo) {
        typeOne(ControlCode::Backspace);
    }
    for (const char32_t ch : added) {
        typeOne(ch);
    }
    // Nothing typed: the selection stays as it was.
    const std::size_t anchor = std::min(removedFrom, cursor);
    return reactionJson(all,
                        ",\"text\":" + quoted(encoded(text)) +
                            ",\"anchor\":" + std::to_string(utf16Length(text.substr(0, anchor))) +
                            ",\"caret\":" + std::to_string(utf16Length(text.substr(0, cursor))));
}

std::string WebForm::key(const std::string& control, int row, const std::string& name) {
    const Control target = controlNamed(control);
    if (target == Control::Edit_Anzahl || target == Control::Edit_bisProz) {
        if (name != "Enter") {
            return reactionJson({});
        }
        Reaction reaction = m_model.typeCharacter(target, ControlCode::Enter);
        reaction.taken = true;
        return reactionJson(reaction);
    }
    if (target != Control::StringGrid1 || row < 1 || row >= m_model.rowCount()) {
        return reactionJson({});
    }
    m_current = row;
    Reaction reaction;
    std::uint16_t code = 0;
    if (name == "Enter") {
        code = VirtualKey::Return;
        commitEditor(reaction);
    } else if (name == "Del") {
        code = VirtualKey::Delete;
    } else if (name == "Esc") {
        // The editor's text goes back to the cell's.
        m_editorRow = 0;
        reaction.taken = true;
        return reactionJson(reaction, ",\"text\":" + quoted(m_model.cell(SpalteXi, row)));
    } else {
        return reactionJson({});
    }
    Reaction keyed = m_model.tableKeyDown(code, SpalteXi, row);
    append(reaction, keyed);
    reaction.taken = true;
    if (code == VirtualKey::Delete && m_editorRow == row) {
        m_editorText = m_model.cell(SpalteXi, row);
    }
    return reactionJson(reaction, ",\"text\":" + quoted(m_model.cell(SpalteXi, row)));
}

std::string WebForm::exit(const std::string& control) {
    const Control left = controlNamed(control);
    Reaction reaction;
    if (left == Control::StringGrid1) {
        commitEditor(reaction);
    }
    Reaction exited = m_model.exitControl(left);
    append(reaction, exited);
    const bool keep = left != Control::None && reaction.focusesOn(left);
    if (left == Control::StringGrid1 && !keep) {
        m_current = 0;
    }
    return reactionJson(reaction, std::string(",\"keepFocus\":") + (keep ? "true" : "false"));
}

std::string WebForm::selectCell(int row) {
    const bool allowed =
        row >= 1 && row < m_model.rowCount() && m_model.canSelectCell(SpalteXi, row);
    Reaction reaction;
    if (allowed && row != m_current) {
        commitEditor(reaction);
        m_current = row;
    }
    return reactionJson(reaction, std::string(",\"refused\":") + (allowed ? "false" : "true"));
}

std::string WebForm::click(const std::string& control) {
    return reactionJson(m_model.click(controlNamed(control)));
}

std::string WebForm::scroll(int position) {
    return reactionJson(m_model.scrollTo(position));
}

std::string WebForm::paste(int row, const std::string& text) {
    Reaction reaction;
    commitEditor(reaction);
    Reaction pasted = m_model.pasteColumn(text, row);
    append(reaction, pasted);
    reaction.taken = pasted.taken;
    return reactionJson(reaction);
}

std::string WebForm::undo() {
    Reaction reaction;
    commitEditor(reaction);
    Reaction undone = m_model.undoPaste();
    append(reaction, undone);
    reaction.taken = undone.taken;
    return reactionJson(reaction);
}
