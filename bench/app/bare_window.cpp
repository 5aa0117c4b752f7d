// The yardstick for BorvikP's start-up time: a bare Qt Widgets window with the
// same 52 controls (11 group boxes, 19 labels, 15 single-line fields, 4 push
// buttons, a 3-column table of 15 rows, a scroll bar and a picture), placed by
// fixed geometry in a client area of the same size, with none of the
// program's own code. scripts/measure-startup.sh starts it with the
// first-paint probe preloaded, like BorvikP (tools/FirstPaintProbe.cpp), and
// compares the two.

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>

namespace {

class Picture final : public QWidget {
  public:
    explicit Picture(QWidget* parent) : QWidget(parent), m_image(150, 477, QImage::Format_RGB32) {
        m_image.fill(Qt::white);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
    }

  private:
    QImage m_image;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(823, 569);

    QGroupBox* boxes[11];
    for (int i = 0; i < 11; ++i) {
        boxes[i] = new QGroupBox(QStringLiteral("Box %1").arg(i), &window);
        boxes[i]->setGeometry(5 + (i % 4) * 205, 5 + (i / 4) * 185, 200, 180);
    }
    auto* table = new QTableWidget(15, 3, boxes[0]);
    table->setGeometry(10, 18, 180, 150);
    for (int row = 0; row < 15; ++row) {
        for (int col = 0; col < 3; ++col) {
            table->setItem(row, col, new QTableWidgetItem(QStringLiteral("%1,000").arg(row)));
        }
    }
    auto* bar = new QScrollBar(Qt::Horizontal, boxes[1]);
    bar->setGeometry(10, 150, 177, 17);
    bar->setRange(3, 100);
    auto* picture = new Picture(boxes[2]);
    picture->setGeometry(5, 20, 150, 150);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QStringLiteral("Button %1").arg(i), boxes[3 + i]);
        button->setGeometry(10, 140, 150, 25);
    }
    for (int i = 0; i < 15; ++i) {
        auto* field = new QLineEdit(QStringLiteral("%1").arg(i * 1.5), boxes[3 + i % 8]);
        field->setGeometry(10 + (i / 8) * 90, 20 + (i % 8) * 14, 80, 24);
    }
    for (int i = 0; i < 19; ++i) {
        auto* label = new QLabel(QStringLiteral("Label %1 =").arg(i), boxes[i % 11]);
        label->setGeometry(100, 20 + (i / 11) * 30, 90, 16);
    }

    window.show();
    return QApplication::exec();
}
