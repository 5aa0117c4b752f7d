#pragma once
// The web page's side of the window's model: one WebForm per page, bound to
// JavaScript (WebBinding.cpp) so that the page's script only forwards events
// and draws. It holds no rule and no state of the table of its own: the
// current cell and the open edit are the model's (FormModel::current,
// editing). Every call returns JSON (nlohmann/json), as the script reads it:
//
//   state()      the whole form: the texts of the count, percentage and
//                result fields, the scroll bar, the table's rows (the open
//                editor's text in its row; each row's spoken text and its
//                cell's name for a screen reader), the current row, the box plot as
//                pixel rectangles and labels, its description for a screen
//                reader, the boxes' caption, the table's help, and "ways":
//                each result field's way (FormModel::explanation);
//   a reaction   {"effects": [...], "taken", "faulted", ...} with the effects
//                in the order the window carries them out, each {"kind"} by
//                the model's names (form/Names.h), with "text" (message,
//                error, clipboardText, clipboardLink, announce), "control" and "row"
//                (focus), "row" (selectCell); and per call "keepFocus"
//                (exit), "text", "anchor" and "caret" (edit, and a key that
//                changed the cell's text: the selection from anchor to
//                caret), "refused" (selectCell, drop), "asText" (paste).
//
// A field's text reaches the model as the page's input event leaves it:
// edit() compares it with the text the model holds, and types what the user
// added character by character through the field's key filter, each
// accepted character followed by the field's change rule, exactly as keys
// typed into the window; a paste by other means (otherPaste) puts it in as it
// stands. So keys, an input method, dictation, a paste into a field and an
// assistive tool's write all take one path.

#include <string>

#include "form/FormModel.h"

class WebForm {
  public:
    // A fresh form, as the window shows it at start-up.
    WebForm();

    std::string state() const;

    // The user's edit of a field ("Edit_Anzahl", "Edit_bisProz") or of the
    // cell on row of the table ("StringGrid1"): value is the text the page
    // shows now, caret where the page's caret is, right after the added text,
    // and [from, to) the selection before the edit (-1 when not known), all
    // in UTF-16 units, as the page counts them. The selection tells what the
    // added text replaced; without it (or when it does not fit the texts) the
    // two texts are compared. pasted: the text came by a paste of the field's
    // own (a menu, Shift+Insert), which no key filter sees.
    std::string edit(const std::string& control, int row, const std::string& value, int caret,
                     int from, int to, bool pasted);
    // A key pressed on control (on row of the table), by the name the page's
    // keyboard event gives it ("Enter", "ArrowDown", "v" with ctrl, ...),
    // with the modifiers held (ctrl: Ctrl or the Command key); pageRows: how
    // many rows the table shows at once. "taken": the model took the key,
    // and the page's own handling must not follow.
    std::string key(const std::string& control, int row, const std::string& name, bool shift,
                    bool ctrl, bool alt, int pageRows);
    // The focus leaves control for another control of the page.
    std::string exit(const std::string& control);
    // The table's cell of column "xi" on row is to become current (a click,
    // a tap, the focus coming back): "refused" by the veto, or the cell's
    // text and what of it is selected.
    std::string selectCell(int row);
    // A click on a button.
    std::string click(const std::string& control);
    // The page opened with a link's fragment (after "#"), or the fragment
    // changed: its sample into the table, or a message on what is wrong.
    std::string openLink(const std::string& fragment);
    // The user moved the slider.
    std::string scroll(int position);
    // A paste of text onto the table by the page's own means (its paste
    // event: Ctrl+V, the menu, a long tap), row current. "asText": the edit
    // is open, the text goes into it as it stands (the page lets the paste
    // happen and reports it with edit(..., pasted)).
    std::string paste(int row, const std::string& text);
    // Text dragged onto control: "refused" when no control takes it.
    std::string drop(const std::string& control);
    // A finger's tap into control: "selectAll" when it selects the whole text.
    std::string tap(const std::string& control);

  private:
    FormModel m_model;
};
