// The least a Qt Widgets program does to scroll a strip of the board's size: a 432 × 56
// picture moved by one pixel and repainted at 60 Hz. bench/runtime.py holds the
// simulator's scroll against it.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Strip : public QWidget {
public:
    explicit Strip(QWidget* parent) : QWidget(parent), picture_(864, 56, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture_.fill(Qt::black);
        QPainter p(&picture_);
        for (int x = 0; x < picture_.width(); x += 3)
            for (int y = 0; y < picture_.height(); y += 3)
                if (((x / 3) * 7 + (y / 3) * 3) % 5 < 2) p.fillRect(x, y, 2, 2, QColor(0xFF, 0xB0, 0x00));
        connect(&timer_, &QTimer::timeout, this, [this] {
            offset_ = (offset_ + 1) % 432;
            update();
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(1000 / 60);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture_, offset_, 0, 432, 56);
    }

private:
    QImage picture_;
    QTimer timer_;
    int offset_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget board;
    board.setWindowTitle(QStringLiteral("board"));
    board.setFixedSize(652, 342);
    auto* strip = new Strip(&board);
    strip->setGeometry(136, 36, 432, 56);
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("panel"));
    panel.setFixedSize(353, 173);
    board.show();
    panel.show();
    return app.exec();
}
