// The bare two-window program of startup_bare.cpp with one label of Japanese text in
// the panel: a second yardstick for bench/startup.py, so that the part of the start-up
// that any Qt program showing Japanese pays (fontconfig, the font database, a Japanese
// face found and loaded, the text shaped) can be told from the simulator's own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget board;
    board.setWindowTitle(QStringLiteral("board"));
    board.setFixedSize(652, 342);
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("panel"));
    panel.setFixedSize(353, 173);
    QLabel label(QStringLiteral("系統設定"), &panel);
    label.setGeometry(10, 10, 200, 24);
    board.show();
    panel.show();
    return app.exec();
}
