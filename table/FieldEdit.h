#pragma once
// A text field as a screen reader needs it: the window's fields (the count,
// the percentage and the thirteen result fields) and the table's in-place
// editor. Two things about Qt 6.4's line edit keep Orca from speaking what a
// sighted student sees:
//
//   The focus: QLineEdit tells of its caret while it takes the focus, and Qt
//   sends the focus event only after that (and after the exit handler of the
//   control that had the focus, which may rewrite the field). Orca takes that
//   caret event for the move of the focus, without a word, and then finds
//   nothing new in the focus event: an empty field, or the percentile field
//   rewritten as the focus comes from the percentage, was not spoken at all.
//   Once the focus has settled, a FieldEdit tells of its caret again; Orca
//   keeps only the newest caret event of a field, so the field is spoken on
//   the focus event, with its name and its text as it now stands.
//
//   The text: Qt's line edit gives a screen reader an empty run of text
//   attributes at every offset, and Orca, which reads a text run by run,
//   leaves out its last character ("1" for "12", nothing for "6"). A
//   FieldEdit's text is one run, without attributes.

#include <QLineEdit>

class FieldEdit : public QLineEdit {
  public:
    explicit FieldEdit(QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;
};
