#include "controls/FieldEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <utility>

namespace {

// A field for a screen reader: Qt's own text interface of a line edit,
// rebuilt on QLineEdit's public functions, with one attribute run over the
// whole text. Qt's own sets the field's text directly on a tool's write, past
// the key filter and the change rule; this one sends the write to the field as
// an AccessibleWriteEvent.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
  public:
    explicit FieldAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value && !edit()->text().isEmpty()) {
            return edit()->text();
        }
        return QAccessibleWidget::text(type);
    }

    // The value written whole (UI Automation's Value, the fallback of other
    // bridges) replaces the whole text, as a tool's replaceText would.
    void setText(QAccessible::Text type, const QString& text) override {
        if (type != QAccessible::Value) {
            QAccessibleWidget::setText(type, text);
            return;
        }
        write(0, characterCount(), text);
    }

    QAccessible::State state() const override {
        // As Qt's own line edit: editable text, read-only where the field is.
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Selection: a line edit has at most one.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) {
            return QString();
        }
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    QRect characterRect(int offset) const override {
        const QString text = edit()->text();
        if (offset < 0 || offset >= text.size()) {
            return QRect();
        }
        // The text's box inside the frame, from its left end; the part of a
        // long text scrolled out of view is not counted back.
        QStyleOptionFrame option;
        option.initFrom(edit());
        option.lineWidth = edit()->hasFrame() ? 1 : 0;
        const QRect contents = edit()
                                   ->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit())
                                   .marginsRemoved(edit()->textMargins());
        const QFontMetrics metrics(edit()->font());
        QRect box(contents.left() + metrics.horizontalAdvance(text.left(offset)),
                  contents.top() + (contents.height() - metrics.height()) / 2,
                  metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
        box.moveTo(edit()->mapToGlobal(box.topLeft()));
        return box;
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int /*startIndex*/, int endIndex) override {
        edit()->setCursorPosition(endIndex);
    }

    // The whole text is one run without attributes.
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // A tool's writes go to the field as events, which the window's input
    // rules type as keys; the field's text is never set here.
    void deleteText(int startOffset, int endOffset) override {
        write(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { write(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        write(startOffset, endOffset, text);
    }

  private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    void write(int start, int end, const QString& text) {
        AccessibleWriteEvent event(start, end, text);
        QCoreApplication::sendEvent(edit(), &event);
    }
};

QAccessibleInterface* fieldInterface(const QString& /*className*/, QObject* object) {
    if (auto* field = dynamic_cast<FieldEdit*>(object)) {
        return new FieldAccessible(field);
    }
    return nullptr;
}

} // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    static const bool interfaceInstalled = [] {
        QAccessible::installFactory(fieldInterface);
        return true;
    }();
    Q_UNUSED(interfaceInstalled);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (QAccessible::isActive()) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) {
                QAccessibleTextCursorEvent caret(this, cursorPosition());
                QAccessible::updateAccessibility(&caret);
            }
        });
    }
}

AccessibleWriteEvent::AccessibleWriteEvent(int start, int end, QString text)
    : QEvent(writeType()), m_start(start), m_end(end), m_text(std::move(text)) {}

QEvent::Type AccessibleWriteEvent::writeType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
