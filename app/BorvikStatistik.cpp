// The result fields' tooltips: a field narrower than its text shows the
// whole text as its tooltip, and a result the command explains its way.

#include <QLineEdit>
#include <QString>
#include <QStringList>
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

} // namespace

// The whole text first where the field cuts it, then the way to the value.
void TForm1::showResultToolTip(ResultField field) {
    QLineEdit* edit = resultEdit(field);
    const QString text = edit->text();
    QStringList lines;
    if (edit->fontMetrics().horizontalAdvance(text) > textRoom(edit)) {
        lines << text;
    }
    const std::string& way = m_form.explanation(field);
    if (!way.empty()) {
        lines << QString::fromStdString(way);
    }
    edit->setToolTip(lines.join(u'\n'));
}

void TForm1::showCutResultsInToolTips() {
    for (int i = 0; i < ResultFieldCount; ++i) {
        // Every write changes the text: the command's and the percentage
        // field's exit alike.
        const auto field = static_cast<ResultField>(i);
        connect(resultEdit(field), &QLineEdit::textChanged, this,
                [this, field] { showResultToolTip(field); });
    }
}
