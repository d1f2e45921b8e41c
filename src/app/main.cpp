#include "platform/FontResolver.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    platform::SetMsgHandler(platform::QtMsgBox);

    QWidget board;
    board.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    board.setFixedSize(652, 342);
    board.setStyleSheet(QStringLiteral("background:black"));
    board.move(0, 0);
    board.show();
    return app.exec();
}
