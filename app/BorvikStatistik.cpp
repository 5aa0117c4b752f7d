// The result fields' tooltips: a field narrower than its text shows the
// whole text as its tooltip.

#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

#include "app/Borvik.h"

namespace {

// The width a line edit has for its text: the contents inside its frame, less
// its text margins and the 2 pixels QLineEdit keeps free at either side.
int textRoom(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

// A field narrower than its text shows the whole text as its tooltip.
void showWholeTextIfCut(QLineEdit* field) {
    const QString text = field->text();
    const bool cut = field->fontMetrics().horizontalAdvance(text) > textRoom(field);
    field->setToolTip(cut ? text : QString());
}

} // namespace

void TForm1::showCutResultsInToolTips() {
    for (QLineEdit* edit : m_results) {
        // Every write changes the text: the command's and the percentage
        // field's exit alike.
        connect(edit, &QLineEdit::textChanged, edit, [edit] { showWholeTextIfCut(edit); });
    }
}
