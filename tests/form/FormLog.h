#pragma once
// The effects of a reaction as lines, to compare a whole reaction in one
// expectation: "message: <text>", "error: <text>", "beep", "focus: <control>",
// "focus next", "clipboard text: <text>", "clipboard link: <fragment>",
// "clipboard plot",
// "announce: <text>", "select: <col>,<row>", "clear selection".

#include <string>
#include <vector>

#include "form/FormModel.h"
#include "form/Names.h"
#include "tests/support/FormModelAccess.h"

inline std::vector<std::string> effectLog(const Reaction& reaction) {
    std::vector<std::string> lines;
    for (const Effect& e : reaction.effects) {
        switch (e.kind) {
        case EffectKind::Message:
            lines.push_back("message: " + e.text);
            break;
        case EffectKind::Error:
            lines.push_back("error: " + e.text);
            break;
        case EffectKind::Beep:
            lines.push_back("beep");
            break;
        case EffectKind::Focus:
            lines.push_back("focus: " + std::string(controlName(e.control)));
            break;
        case EffectKind::FocusNext:
            lines.push_back("focus next");
            break;
        case EffectKind::ClipboardText:
            lines.push_back("clipboard text: " + e.text);
            break;
        case EffectKind::ClipboardLink:
            lines.push_back("clipboard link: " + e.text);
            break;
        case EffectKind::ClipboardPlot:
            lines.push_back("clipboard plot");
            break;
        case EffectKind::Announce:
            lines.push_back("announce: " + e.text);
            break;
        case EffectKind::SelectCell:
            lines.push_back("select: " + std::to_string(e.col) + "," + std::to_string(e.row));
            break;
        case EffectKind::ClearSelection:
            lines.push_back("clear selection");
            break;
        }
    }
    return lines;
}

// The texts of column col, rows 1 .. rowCount - 1.
inline std::vector<std::string> columnTexts(const FormModel& model, int col) {
    std::vector<std::string> texts;
    for (int r = 1; r < model.rowCount(); ++r) {
        texts.push_back(model.cell(col, r));
    }
    return texts;
}

// A fresh model in the start state.
struct CreatedModel {
    FormModel model;
    Reaction created = model.create();
};
