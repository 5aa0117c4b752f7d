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
//
// What an assistive tool writes into a field through its accessibility
// interface (a screen reader's text entry, an on-screen keyboard, dictation:
// AT-SPI's EditableText, UI Automation's Value) is sent to the field as an
// AccessibleWriteEvent; the input rules of the window take it and type it as
// keys (InputRules.h), so it meets the key filter and the change rule that
// the same characters typed meet. A field in a window without input rules
// takes nothing from such a tool.

#include <QEvent>
#include <QLineEdit>
#include <QString>

class FieldEdit : public QLineEdit {
  public:
    explicit FieldEdit(QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

// An assistive tool's write into a field: the text from start to end (offsets
// of the field's text as the tool read it; an end below 0 is the text's end)
// is to become text. start == end inserts, an empty text deletes.
class AccessibleWriteEvent : public QEvent {
  public:
    AccessibleWriteEvent(int start, int end, QString text);

    static QEvent::Type writeType();

    int start() const { return m_start; }
    int end() const { return m_end; }
    const QString& text() const { return m_text; }

  private:
    int m_start;
    int m_end;
    QString m_text;
};
