// The scroll bar that shows the keyboard focus, and the image control.

#include "app/Widgets.h"

#include <QPainter>

#include <utility>

void FocusScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

ImageView::ImageView(const QImage& picture, QWidget* parent)
    : QWidget(parent), m_picture(picture) {}

void ImageView::setSharpDrawing(std::function<QImage(qreal ratio)> draw) {
    m_drawSharp = std::move(draw);
    m_sharp = QImage();
    update();
}

void ImageView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The ratio of what is painted on: the screen, or a grab of the widget.
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (ratio != 1.0 && m_drawSharp) {
        if (m_sharp.isNull() || m_sharp.devicePixelRatio() != ratio) {
            m_sharp = m_drawSharp(ratio);
        }
        if (!m_sharp.isNull()) {
            painter.drawImage(0, 0, m_sharp);
            return;
        }
    }
    painter.drawImage(0, 0, m_picture);
}
