#pragma once
// Two widgets of the window beyond Qt's own: the scroll bar that shows the
// keyboard focus, and the image control.

#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include <functional>

// A scroll bar that shows the keyboard focus, which the style does not draw
// on one: a frame in the highlight colour while it has the focus, as a
// focused field shows it.
class FocusScrollBar : public QScrollBar {
  public:
    using QScrollBar::QScrollBar;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The image control: shows a picture unscaled at its top-left corner. On a
// screen with a device pixel ratio other than 1 it shows instead what the
// sharp drawing gives for that ratio, when there is one.
class ImageView : public QWidget {
  public:
    ImageView(const QImage& picture, QWidget* parent);

    // Draws the shown picture anew for a device pixel ratio: the same logical
    // size and geometry, in ratio times as many pixels. Without it (or when it
    // gives a null image) the picture itself is scaled to the screen.
    void setSharpDrawing(std::function<QImage(qreal ratio)> draw);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage& m_picture;
    std::function<QImage(qreal ratio)> m_drawSharp;
    // The last sharp drawing; redrawn when the ratio changes.
    QImage m_sharp;
};
