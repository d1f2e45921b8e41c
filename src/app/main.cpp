#include "board/Form1.h"
#include "board/Forms.h"
#include "platform/FontResolver.h"
#include "platform/MessageBox.h"
#include "stepping/frmCtl.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    platform::SetMsgHandler(platform::QtMsgBox);

    // The board's start-up shows the control panel; its load handler runs first.
    Form1::ShowControlPanel = [] {
        frmCtl& panel = Forms::Ctl();
        panel.Form_Load();
        panel.show();
        return static_cast<QWidget*>(&panel);
    };
    Form1& board = Forms::Board();
    board.Form_Load();
    board.show();
    Forms::Ctl().raise();
    return app.exec();
}
