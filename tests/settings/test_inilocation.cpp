// Where the settings file lies: beside a program the user can write to, else in the user's folder.
#include "core/settings/IniLocation.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    bool writable;      // the program's folder may be written by the user
    bool holdsFile;     // the settings file is already there
    bool installed;     // the folder is the one the install puts the program in
    bool besideProgram; // expected: the file stays beside the program
};

TEST(IniLocation, ProgramFolderOrUserFolder) {
    const Case cases[] = {
        {"a build or a copied folder", true, false, false, true},
        {"a folder the user cannot write", false, false, false, false},
        {"a read-only folder that already holds the file", false, true, false, true},
        {"the installed program's folder, even where writable", true, false, true, false},
        {"the installed program's folder holding a file put there", true, true, true, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        const QString program = root.filePath(QStringLiteral("bin"));
        const QString config = root.filePath(QStringLiteral("config/faravel"));
        ASSERT_TRUE(QDir().mkpath(program));
        if (c.holdsFile)
            testsupport::WriteFile(program + QStringLiteral("/faravel.in4"), QByteArray(558, '\0'));
        if (!c.writable) {
            QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (QFileInfo(program).isWritable()) { // the superuser writes anywhere
                QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
                continue;
            }
        }
        // The installed folder is compared as a path, so a different spelling of it still counts.
        const QString installed = c.installed ? root.path() + QStringLiteral("/./bin/") : QString();
        const IniLocation::Place p =
            IniLocation::Choose(program, QStringLiteral("faravel.in4"), config, installed);
        EXPECT_EQ(p.folder, c.besideProgram ? program : config) << c.what;
        EXPECT_EQ(p.userFolder, !c.besideProgram) << c.what;
        QFile::setPermissions(program,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(IniLocation, NoUserFolderKeepsTheFileBesideTheProgram) {
    QTemporaryDir root;
    const IniLocation::Place p =
        IniLocation::Choose(root.path(), QStringLiteral("faravel.in4"), QString(), root.path());
    EXPECT_EQ(p.folder, root.path());
    EXPECT_FALSE(p.userFolder);
}

} // namespace
