// The least a Qt Widgets program does between a click on a button of one window and a
// repaint of the other: bench/runtime.py holds the simulator's data step against it. The
// button lies where the control panel's data step button lies, so one click serves both.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget board;
    board.setWindowTitle(QStringLiteral("board"));
    board.setFixedSize(652, 342);
    auto* fare = new QLabel(QStringLiteral("170"), &board);
    fare->setGeometry(20, 150, 52, 20);
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("panel"));
    panel.setFixedSize(353, 173);
    panel.move(700, 400); // clear of the board where no window manager places it
    auto* step = new QPushButton(QStringLiteral("step"), &panel);
    step->setGeometry(182, 33, 46, 50);
    int n = 170;
    QObject::connect(step, &QPushButton::clicked, fare, [&] { fare->setNum(n += 20); });
    board.show();
    panel.show();
    return app.exec();
}
