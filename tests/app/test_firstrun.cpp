// Where the installed route editor opens and saves when no route is open.
#include "ui/app/FirstRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Samples = QStringLiteral(FARAVEL_SAMPLES_DIR);

TEST(EditorFolder, IsTheRoutesFolderFilledOnceWithTheSamples) {
    QTemporaryDir data;
    const QString routes = data.filePath(QStringLiteral("faravel/routes"));
    // A build has no installed samples: the dialogs start where they always did.
    EXPECT_EQ(FirstRun::EditorFolder(QString(), routes), QString());
    EXPECT_FALSE(QFileInfo::exists(routes));

    EXPECT_EQ(FirstRun::EditorFolder(Samples, routes), routes);
    EXPECT_TRUE(QFileInfo::exists(QDir(routes).filePath(QStringLiteral("0.hy3"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(routes).filePath(QStringLiteral("0tp.csv"))));
    // A sample the user removed stays removed.
    ASSERT_TRUE(QFile::remove(QDir(routes).filePath(QStringLiteral("0.hy3"))));
    EXPECT_EQ(FirstRun::EditorFolder(Samples, routes), routes);
    EXPECT_FALSE(QFileInfo::exists(QDir(routes).filePath(QStringLiteral("0.hy3"))));
}

} // namespace
