#pragma once
// The web page's side of the window's model: one WebForm per page, bound to
// JavaScript (WebBinding.cpp) so that the page's script only forwards events
// and draws. Every call returns JSON, as the script reads it:
//
//   state()      the whole form: the texts of the count, percentage and
//                result fields, the scroll bar, the table's rows, the
//                current row, the box plot as pixel rectangles and labels,
//                its description for a screen reader, the boxes' caption;
//   a reaction   {"effects": [...], ...} with the effects in the order the
//                window carries them out: {"kind": "message"|"error",
//                "text"}, {"kind": "beep"}, {"kind": "focus", "control",
//                "row"}, {"kind": "focusNext"}, {"kind": "clipboardText",
//                "text"}, {"kind": "clipboardPicture"}, {"kind": "announce",
//                "text"}, {"kind": "clearSelection"}; and per call
//                "keepFocus" (exit), "text", "anchor" and "caret" (edit: the
//                selection from anchor to caret), "taken"
//                (key, paste, undo), "refused" (selectCell).
//
// A field's text reaches the model as the page's input event leaves it:
// edit() compares it with the text the model holds, and types what the user
// added character by character through the field's key filter, each
// accepted character followed by the field's change rule, exactly as keys
// typed into the window. So keys, an input method, dictation, a drop, a
// paste into a field and an assistive tool's write all take one path.
//
// The table's cells of column "xi" are the page's in-place editors: the
// editor's text is held here and written into the cell when the edit ends
// (Enter, another cell, leaving the table).

#include <string>

#include "form/FormModel.h"

class WebForm {
  public:
    // A fresh form, as the window shows it at start-up.
    WebForm();

    std::string state() const;

    // The user's edit of a field ("Edit_Anzahl", "Edit_bisProz") or of the
    // editor on row of the table ("StringGrid1"): value is the text the page
    // shows now, caret where the page's caret is, right after the added text,
    // and [from, to) the selection before the edit (-1 when not known), all
    // in UTF-16 units, as the page counts them. The selection tells what the
    // added text replaced; without it (or when it does not fit the texts) the
    // two texts are compared.
    std::string edit(const std::string& control, int row, const std::string& value, int caret,
                     int from, int to);
    // A key that types no text: "Enter" on a field or the table, "Esc" and
    // "Del" on the table. Any other key is not taken ("taken": false), and
    // the page handles it itself (the table's moves between rows).
    std::string key(const std::string& control, int row, const std::string& name);
    // The focus leaves control for another control of the page.
    std::string exit(const std::string& control);
    // The table's cell of column "xi" on row is to become current.
    std::string selectCell(int row);
    // A click on a button.
    std::string click(const std::string& control);
    // The user moved the scroll bar.
    std::string scroll(int position);
    // A paste of text onto the table, row current.
    std::string paste(int row, const std::string& text);
    // Ctrl+Z on the table.
    std::string undo();

  private:
    // Ends an edit in progress: its text into its cell.
    void commitEditor(Reaction& reaction);
    std::string reactionJson(const Reaction& reaction, const std::string& extra = {});
    // The text the model holds for an editable control (the editor's for the table).
    std::string textOf(Control control) const;
    std::string typeText(Control control, const std::string& value, int caret, int from, int to);

    FormModel m_model;
    // The table's current row (0: none) and the editor's row and text (row 0: no edit).
    int m_current = 0;
    int m_editorRow = 0;
    std::string m_editorText;
};
