#include "board/Form1.h"
#include "board/Forms.h"
#include "platform/FontResolver.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName());
    platform::InstallFontSubstitutions();
    platform::SetMsgHandler(platform::QtMsgBox);

    Form1& board = Forms::Board();
    board.Form_Load();
    board.show();
    const int rc = app.exec();
    Forms::DestroyAll();
    return rc;
}
