// The file picker's list shows its columns whole: size, type and date are as wide as
// the texts in view, with the name taking the rest.
#include "support/TestSupport.h"
#include "ui/companion/Qf3FileDlg.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

TEST(PickerLayout, FileListColumnsAreWholeAndTheNameTakesTheRest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testsupport::WriteFile(dir.filePath(QStringLiteral("総合交通ターミナル到着チャイム.wav")),
                           QByteArray(180000, 'x'));
    bool checked = false;
    // ShowFileDlg does not return while its modal dialog is open, so the checks run from a timer
    // inside it. The poll re-arms itself every 10 ms until the dialog is active and its list has a
    // row, which is why the file is written first.
    std::function<void()> poll = [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = d ? d->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        if (!list || list->model()->rowCount(list->rootIndex()) == 0) {
            QTimer::singleShot(10, poll);
            return;
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
        const QModelIndex row = list->model()->index(0, 0, list->rootIndex());
        const QFontMetrics fm(list->font());
        QHeaderView* header = list->header();
        for (int column = 1; column <= 3; ++column) {
            const QString text = list->model()->index(row.row(), column, row.parent()).data().toString();
            EXPECT_GE(header->sectionSize(column), fm.horizontalAdvance(text))
                << column << " " << text.toStdString();
        }
        // Column 3 is the date. Its right edge reaching the viewport's, give or take a pixel,
        // shows that the name has taken up the spare width.
        EXPECT_GE(header->sectionPosition(3) + header->sectionSize(3), list->viewport()->width() - 1);
        checked = true;
        // Closes the dialog so that the ShowFileDlg call below can return.
        d->reject();
    };
    QTimer::singleShot(0, poll);
    companion::ShowFileDlg(
        nullptr, 0, QStringLiteral("Wave(*.wav)") + QChar(0) + QStringLiteral("*.wav") + QChar(0) + QChar(0),
        dir.filePath(QStringLiteral("x.wav")), QStringLiteral("サウンドの選択"));
    // Fails if the dialog returned before the poll reached its checks, which would otherwise pass
    // unseen.
    EXPECT_TRUE(checked);
}
