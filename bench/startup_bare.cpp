// The least a Qt Widgets program does to show two windows of the board's and the
// panel's client sizes: the yardstick that bench/startup.py starts the simulator against.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget board;
    board.setWindowTitle(QStringLiteral("board"));
    board.setFixedSize(652, 342);
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("panel"));
    panel.setFixedSize(353, 173);
    board.show();
    panel.show();
    return app.exec();
}
