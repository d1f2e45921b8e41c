// The one save of the system: the new bytes or the old file, never anything between.
#include "core/platform/RuntimeError.h"
#include "core/platform/SaveFile.h"
#include "core/platform/SaveTogether.h"
#include "support/FullDisk.h"
#include "support/InterruptedSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <set>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::RuntimeError;

namespace {

// Regular files only: opening the FIFO would wait for a writer.
QByteArray ReadAll(const QString& path) {
    if (!QFileInfo(path).isFile()) return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The error number SaveFile throws, 0 when it succeeds.
int SaveError(const std::function<void()>& save) {
    // Only RuntimeError is turned into a number. Another exception type passes through and fails
    // the calling test instead of looking like a result.
    try {
        save();
        return 0;
    } catch (const RuntimeError& e) {
        return e.number();
    }
}

// The bytes repeat every 97, a length that divides no power of two, so a block written at the
// wrong place shows. Byte 4096, for example, is seed + 22, not seed. Two patterns with different
// seeds differ at every position, so a mix of old and new bytes cannot pass for either.
QByteArray Pattern(int size, char seed) {
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>(seed + i % 97);
    return b;
}

// Hidden entries are listed because a save's temporaries and journal start with a dot, and System
// adds FIFOs and the like. QDir sorts by name unless told otherwise, so the lists can be compared
// directly.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

// Runs `body` as a user without root's right to write anywhere, so a folder's
// permissions count; returns its result, or -1 when that cannot be arranged.
int AsUnprivileged(const std::function<int()>& body, uid_t* uid = nullptr) {
    // A caller who is not root already lacks the right, so the body runs in this very process and
    // *uid keeps the value the caller gave it.
    if (::geteuid() != 0) return body();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return -1;
    // Set before the fork, since what the child writes to its memory does not reach the parent.
    if (uid) *uid = nobody->pw_uid;
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. The child leaves by _exit, so it does not run the parent's exit handlers or the
        // rest of the tests.
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status carries eight bits, so the body's result must lie in 0 to 255 to come back
    // unchanged. A child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SaveFile, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("設定.in4"));
    platform::SaveFile(path, "first");
    EXPECT_EQ(ReadAll(path), "first");

    ::chmod(QFile::encodeName(path).constData(), 0640);
    // The new content is much longer than "first", and the mode was changed to 0640 in between, so
    // the replacement has to carry over the permissions of the file it replaces.
    platform::SaveFile(path, Pattern(10000, 'a'));
    EXPECT_EQ(ReadAll(path), Pattern(10000, 'a'));
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type bits from st_mode and keeps the permission bits along with
    // setuid, setgid and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("設定.in4")}); // no temporary file left

    // A link is followed: the file it names is replaced and the link stays.
    const QString link = dir.filePath(QStringLiteral("link.in4"));
    ASSERT_TRUE(QFile::link(path, link));
    platform::SaveFile(link, "through the link");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), "through the link");
}

TEST(SaveFile, RefusesWhatItCannotReplaceAndLeavesItAsItWas) {
    QTemporaryDir dir;
    // Each case puts its obstacle in the shared folder under a name of its own, so the obstacles
    // of earlier cases stay there without getting in the way.
    const struct {
        const char* what;
        std::function<QString(const QString&)> put; // makes the obstacle, returns the path to save to
        int number;
    } cases[] = {
        {"a file marked read-only",
         [](const QString& d) {
             QString p = d + QStringLiteral("/ro.in4");
             testsupport::WriteFile(p, "old");
             ::chmod(QFile::encodeName(p).constData(), 0444);
             return p;
         },
         RuntimeError::PathFileAccessError},
        {"a folder in its place",
         [](const QString& d) {
             QDir().mkpath(d + QStringLiteral("/dir.in4"));
             return d + QStringLiteral("/dir.in4");
         },
         RuntimeError::PathFileAccessError},
        {"a FIFO in its place, which must not hang",
         [](const QString& d) {
             QString p = d + QStringLiteral("/fifo.in4");
             ::mkfifo(QFile::encodeName(p).constData(), 0644);
             return p;
         },
         RuntimeError::PathFileAccessError},
        {"a folder that does not exist", [](const QString& d) { return d + QStringLiteral("/gone/x.in4"); },
         RuntimeError::PathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.put(dir.path());
        // ReadAll gives an empty array for the folder, the FIFO and the missing path. For those
        // the comparison of the folder's entries, taken once the obstacle is in place, is what
        // shows that nothing was removed or added.
        const QByteArray before = ReadAll(path);
        const QStringList entries = Entries(dir.path());
        EXPECT_EQ(SaveError([&] { platform::SaveFile(path, "new"); }), c.number);
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_EQ(Entries(dir.path()), entries);
    }
}

TEST(SaveFile, AFullDiskIsReportedAndTheOldFileStaysByteForByte) {
    // The disk is a small one of the test's own, and where it cannot be set up the test is skipped
    // with the reason it gives.
    testsupport::FullDisk disk;
    if (!disk.ready()) GTEST_SKIP() << disk.reason().toStdString();
    const QString path = disk.filePath(QStringLiteral("faravel.in4"));
    // The old file must be saved before the disk is filled. The later attempts use seed 'n'
    // against 'o' here, so one new byte in the old file would show.
    const QByteArray old = Pattern(590, 'o');
    platform::SaveFile(path, old);
    disk.fill();

    // A new file beside the old one: not even its first block fits.
    EXPECT_EQ(SaveError([&] { platform::SaveFile(path, Pattern(590, 'n')); }), RuntimeError::DiskFull);
    EXPECT_EQ(ReadAll(path), old);
    // A temporary file that was begun and then ran out of space must be gone again, or it would go
    // on taking room on a full disk.
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("faravel.in4")});

    // In place, growing past the file's own block: refused before an old byte is touched.
    EXPECT_EQ(SaveError([&] { platform::SaveFileInPlace(path, Pattern(20000, 'n')); }),
              RuntimeError::DiskFull);
    // 20000 bytes do not fit where 590 were. Writing in place has no second copy to fall back on,
    // so the space must be secured before the first old byte is overwritten.
    EXPECT_EQ(ReadAll(path), old);

    // In place, shrinking needs no space.
    platform::SaveFileInPlace(path, "short");
    EXPECT_EQ(ReadAll(path), "short");

    EXPECT_EQ(RuntimeError(RuntimeError::DiskFull).description(),
              QStringLiteral("ディスクの空き容量が不足しています。"));
}

// The way SaveFile falls back on: with no right to create a temporary beside the file, it writes
// into the file itself. The folder is opened up again on each way out once it is locked, so that
// the temporary directory can be deleted.
TEST(SaveFile, AFolderThatTakesNoNewFileIsWrittenInPlaceWhenTheFileMayBe) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/faravel.in4");
    testsupport::WriteFile(path, Pattern(3000, 'o'));
    // Stays the caller's own id when the test does not run as root; otherwise the call below sets
    // it to that of the user the saves run as.
    uid_t user = ::geteuid();
    // The file is the user's, the folder is not theirs to change.
    const int prepared = AsUnprivileged([] { return 0; }, &user);
    if (prepared != 0) GTEST_SKIP() << "no unprivileged user to run the save as";
    if (::geteuid() == 0) {
        // Only the file changes hands; -1 leaves its group alone. The folder remains root's, and
        // its mode 0555 then keeps the other user from creating files in it.
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, static_cast<gid_t>(-1)), 0);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QByteArray native = QFile::encodeName(path);
    // The directories above the temporary folder may be closed to the other user. Then every save
    // would fail for a reason that is not under test, so access is tried first as that user.
    if (AsUnprivileged([&] { return ::access(native.constData(), R_OK | W_OK) == 0 ? 0 : 1; }) != 0) {
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        GTEST_SKIP() << "the temporary folder lies out of an unprivileged user's reach";
    }

    // From 3000 bytes the file first grows to 9000 and then shrinks to 100. The second save shows
    // that the tail of the longer content is cut off when writing in place.
    const QByteArray shorter = Pattern(100, 'n');
    const QByteArray longer = Pattern(9000, 'm');
    // The save runs in a child when the test is root, so its error number travels back as the exit
    // status, and the checks on the file are made here in the parent, where a failure is reported.
    EXPECT_EQ(AsUnprivileged([&] { return SaveError([&] { platform::SaveFile(path, longer); }); }), 0);
    EXPECT_EQ(ReadAll(path), longer);
    EXPECT_EQ(AsUnprivileged([&] { return SaveError([&] { platform::SaveFile(path, shorter); }); }), 0);
    EXPECT_EQ(ReadAll(path), shorter);
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("faravel.in4")});

    // Neither the folder nor the file: refused, nothing changed.
    ::chmod(QFile::encodeName(path).constData(), 0444);
    // Mode 0444 takes away the way in place as well, and what stays behind must be the content of
    // the last save that went through.
    EXPECT_EQ(AsUnprivileged([&] { return SaveError([&] { platform::SaveFile(path, longer); }); }),
              RuntimeError::PathFileAccessError);
    EXPECT_EQ(ReadAll(path), shorter);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// A route's fare data and broadcast data saved as one: wherever a save stops, the next
// reader finds both old or both new.
namespace {

struct PairOnDisk {
    QString fare, tape;
};

// Which of the route's files were there before the save.
struct Before {
    // Both flags are true by default, so helpers called without this argument deal with a route
    // that already had its two files.
    bool fare = true, tape = true;
};
// Both files there, the fare file alone, and neither. Where a file was missing, the old state
// means that it is missing again, not that it is empty.
const Before BeforeCases[] = {{true, true}, {true, false}, {false, false}};

// Torn is whatever is neither fully old nor fully new: one file of each, a partial file, or a file
// where there was none.
enum class Seen { Old, New, Torn };

// Old and new differ in length as well as in content, 700 against 900 bytes for the fare file, so
// a file cut short or left half written equals neither.
const QByteArray OldFare = Pattern(700, 'f'), NewFare = Pattern(900, 'F');
const QByteArray OldTape = "old,0,0\r\n", NewTape = "new,1,0\r\nnewer,1,1\r\n";

// The fare file first: its journal is the one the readers settle before they read.
std::vector<platform::FileToSave> NewPair(const PairOnDisk& p) {
    return {{p.fare, NewFare}, {p.tape, NewTape}};
}

// Creates only the files that `before` asks for, but returns both paths, since the save that
// follows writes both.
PairOnDisk OldPair(const QTemporaryDir& dir, Before before = {}) {
    PairOnDisk p{dir.filePath(QStringLiteral("12.hy3")), dir.filePath(QStringLiteral("12tp.csv"))};
    if (before.fare) testsupport::WriteFile(p.fare, OldFare);
    if (before.tape) testsupport::WriteFile(p.tape, OldTape);
    return p;
}

// When the file is not meant to be there, `bytes` is ignored and nothing at all may exist at the
// path, not even an empty file.
bool Is(const QString& path, bool there, const QByteArray& bytes) {
    return there ? QFileInfo(path).isFile() && ReadAll(path) == bytes : !QFileInfo::exists(path);
}

// What a reader finds, after settling as every reader does.
Seen Open(const PairOnDisk& p, Before before = {}) {
    platform::SettleSave(p.fare);
    platform::SettleSave(p.tape);
    // Old is tested against the state before the save, so with both flags false it means that
    // neither file exists. New does not depend on `before`.
    if (Is(p.fare, before.fare, OldFare) && Is(p.tape, before.tape, OldTape)) return Seen::Old;
    if (Is(p.fare, true, NewFare) && Is(p.tape, true, NewTape)) return Seen::New;
    return Seen::Torn;
}

std::string Describe(Before b) {
    return std::string(b.fare ? "old fare" : "no fare") + (b.tape ? ", old tape" : ", no tape");
}

// Makes one undisturbed save in a folder of its own and notes the name of each step. The number of
// steps may depend on which files were there, so the tests ask again for each Before and use the
// list as the range of their loops.
QStringList StepsOfASave(Before before) {
    QTemporaryDir dir;
    const PairOnDisk p = OldPair(dir, before);
    QStringList steps;
    platform::SetSaveStepHook([&](const char* step) {
        steps << QString::fromLatin1(step);
        // Zero lets the step go ahead; a nonzero value is taken as the errno with which the step
        // fails.
        return 0;
    });
    platform::SaveTogether(NewPair(p));
    // The hook outlives this function unless it is taken out, and it refers to the local `steps`.
    platform::SetSaveStepHook(nullptr);
    return steps;
}

// The route's own files and nothing else: no journal, no temporary left behind.
QStringList RouteFiles(const PairOnDisk& p) {
    // Fare before tape is also the order in which Entries sorts them, "12.hy3" before "12tp.csv",
    // since '.' comes before 't'. The two lists are compared as they are.
    QStringList files;
    for (const QString& f : {p.fare, p.tape})
        if (QFileInfo::exists(f)) files << QFileInfo(f).fileName();
    return files;
}
QString FolderOf(const PairOnDisk& p) {
    return QFileInfo(p.fare).path();
}

// Takes the hook out however a test ends, by a failed ASSERT or an exception too. The hooks
// capture locals by reference, and one left in place would also disturb later saves.
struct HookReset {
    ~HookReset() { platform::SetSaveStepHook(nullptr); }
};

} // namespace

TEST(SaveTogether, AKillAtAnyStepLeavesBothOldOrBothNewAndNoLitter) {
    for (Before before : BeforeCases) {
        const QStringList steps = StepsOfASave(before);
        // A save that reported hardly any steps to the hook would leave the loop below with next
        // to nothing to interrupt.
        ASSERT_GE(steps.size(), 10) << "writes, syncs, the journal and both renames";
        std::set<Seen> seen;
        for (int k = 1; k <= steps.size(); ++k) {
            SCOPED_TRACE(QStringLiteral("%1 of %2: %3").arg(k).arg(steps.size()).arg(steps[k - 1]).toStdString() +
                         ", " + Describe(before));
            QTemporaryDir dir;
            const PairOnDisk p = OldPair(dir, before);
            // Steps are counted from 1, so k is the step at which the save is killed, and steps[k
            // - 1] is its name in the trace. Each k starts from fresh files.
            ASSERT_TRUE(testsupport::SaveKilledAt(NewPair(p), nullptr, k));
            const Seen s = Open(p, before);
            EXPECT_NE(s, Seen::Torn);
            seen.insert(s);
            // Checked after Open, because a killed process cannot clean up after itself: it is the
            // settling there that has to remove the journal and the temporaries.
            EXPECT_EQ(Entries(FolderOf(p)), RouteFiles(p));
        }
        // Not torn is not enough. Early kills must give the old pair and late ones the new, or the
        // loop has missed the step at which the save takes effect.
        EXPECT_EQ(seen, (std::set<Seen>{Seen::Old, Seen::New}));
    }
}

TEST(SaveTogether, AFailedStepIsReportedAndEitherChangesNothingOrCompletesAtTheNextOpen) {
    HookReset reset;
    for (Before before : BeforeCases) {
        const QStringList steps = StepsOfASave(before);
        for (int k = 1; k <= steps.size(); ++k) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(k).arg(steps[k - 1]).toStdString() + ", " + Describe(before));
            QTemporaryDir dir;
            const PairOnDisk p = OldPair(dir, before);
            int n = 0;
            // Only the k-th step fails. The steps after it, those that undo the save among them,
            // go through, so this covers a single fault; the next test covers a second one on top.
            platform::SetSaveStepHook([&](const char*) { return ++n == k ? EIO : 0; });
            try {
                platform::SaveTogether(NewPair(p));
                platform::SetSaveStepHook(nullptr);
                // A save may get over a failed step without an error. It has then promised the new
                // pair, and the reader must find exactly that.
                EXPECT_EQ(Open(p, before), Seen::New) << "reported as saved";
            } catch (const platform::SaveTogetherError& e) {
                platform::SetSaveStepHook(nullptr);
                // The injected EIO must come out as this number at whichever step it strikes.
                EXPECT_EQ(e.number(), RuntimeError::DeviceIoError);
                EXPECT_TRUE(e.path() == p.fare || e.path() == p.tape);
                // Unchanged means so before anything settles the files.
                if (e.unchanged()) {
                    EXPECT_TRUE(Is(p.fare, before.fare, OldFare) && Is(p.tape, before.tape, OldTape));
                }
                const Seen s = Open(p, before);
                EXPECT_NE(s, Seen::Torn);
                // An error that does not claim the files unchanged leaves both outcomes open, old
                // or new. One that does claim it binds the next reader too: settling must not
                // complete the save after all.
                if (e.unchanged()) {
                    EXPECT_EQ(s, Seen::Old);
                }
            }
            EXPECT_EQ(Entries(FolderOf(p)), RouteFiles(p));
        }
    }
}

// The second rename fails; then putting the first file back fails, or the program dies
// while it does: the error says the files changed, and the next reader makes them whole.
TEST(SaveTogether, WhenTheFirstFileCannotBePutBackTheErrorSaysSo) {
    HookReset reset;
    for (Before before : BeforeCases) {
        // These must be spelled as the save names its steps to the hook. A name that matched none
        // would let the putting back succeed, and the check that the files are not unchanged would
        // fail.
        const char* const putBackSteps[] = {"write old",       "sync old", "write journal", "sync journal",
                                            "install journal", "put back"};
        for (const char* failing : putBackSteps) {
            if (!before.fare && std::strncmp(failing, "write old", 5) == 0) continue; // a new file is removed
            if (!before.fare && std::strcmp(failing, "sync old") == 0) continue;
            SCOPED_TRACE(std::string(failing) + ", " + Describe(before));
            QTemporaryDir dir;
            const PairOnDisk p = OldPair(dir, before);
            int renames = 0;
            bool failed = false;
            platform::SetSaveStepHook([&](const char* step) {
                // The comma expression sets `failed` and returns ENOSPC. The first rename puts the
                // new fare file in place and the second is the tape's, so the failure strikes with
                // one file of each kind on disk.
                if (std::strcmp(step, "rename") == 0 && ++renames == 2) return failed = true, ENOSPC;
                // Waits for `failed`, so a step of the same name earlier in the save goes through.
                return failed && std::strcmp(step, failing) == 0 ? EIO : 0;
            });
            try {
                platform::SaveTogether(NewPair(p));
                ADD_FAILURE() << "reported as saved";
            } catch (const platform::SaveTogetherError& e) {
                EXPECT_FALSE(e.unchanged());
                // The first fault is the one reported: ENOSPC from the tape's rename, not the EIO
                // met while putting the fare file back. The path is the tape's for the same
                // reason.
                EXPECT_EQ(e.number(), RuntimeError::DiskFull);
                EXPECT_EQ(e.path(), p.tape);
            }
            platform::SetSaveStepHook(nullptr);
            EXPECT_NE(Open(p, before), Seen::Torn);
            EXPECT_EQ(Entries(FolderOf(p)), RouteFiles(p));
        }
        // Killed at each step of putting the first file back.
        for (int k = 1;; ++k) {
            SCOPED_TRACE("killed at step " + std::to_string(k) + " of putting back, " + Describe(before));
            QTemporaryDir dir;
            const PairOnDisk p = OldPair(dir, before);
            const pid_t child = ::fork();
            if (child == 0) {
                int renames = 0, after = 0;
                bool failed = false;
                platform::SetSaveStepHook([&](const char* step) {
                    // Stands before the line that sets `failed`, so the failing rename itself is
                    // not counted: k = 1 dies at the first step after it. Status 42 marks a child
                    // killed here, apart from 0 for unchanged, 1 for changed and 2 for a save
                    // reported as done.
                    if (failed && ++after == k) ::_exit(42);
                    if (std::strcmp(step, "rename") == 0 && ++renames == 2) return failed = true, EIO;
                    return 0;
                });
                try {
                    platform::SaveTogether(NewPair(p));
                } catch (const platform::SaveTogetherError& e) {
                    ::_exit(e.unchanged() ? 0 : 1);
                }
                ::_exit(2);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_NE(Open(p, before), Seen::Torn);
            EXPECT_EQ(Entries(FolderOf(p)), RouteFiles(p));
            if (WEXITSTATUS(status) != 42) {
                EXPECT_EQ(WEXITSTATUS(status), 0) << "put back whole";
                // The child that gets through at k has taken k - 1 steps to put the file back.
                // Ending at 4, for instance, means kills at steps 1, 2 and 3 were tried, the least
                // that is accepted.
                EXPECT_GT(k, 3);
                break;
            }
        }
    }
}

// A reader waits for a save being made rather than undo it, and settles nothing while
// its writer still holds the journal.
TEST(SaveTogether, ALiveSaveIsNeverUndone) {
    QTemporaryDir dir;
    const PairOnDisk p = OldPair(dir);
    // One pipe tells the parent that the child has reached the second rename, the other holds the
    // child there until the parent has looked. The order is fixed without any sleep.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        int renames = 0;
        platform::SetSaveStepHook([&](const char* step) {
            if (std::strcmp(step, "rename") == 0 && ++renames == 2) {
                char c = 0;
                // The hook runs before the rename is made, so while this read blocks the save
                // stands still between its two renames.
                if (::write(toParent[1], "x", 1) != 1 || ::read(toChild[0], &c, 1) != 1) ::_exit(3);
            }
            return 0;
        });
        try {
            platform::SaveTogether(NewPair(p));
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    // Half way: the fare file is new, the tape old, the journal held.
    platform::SettleSave(p.fare);
    EXPECT_EQ(ReadAll(p.fare), NewFare);
    EXPECT_EQ(ReadAll(p.tape), OldTape) << "the live save was not completed behind its back";
    // The route's two files and two hidden ones that belong to the save under way. Settling must
    // not sweep those up, as the child still needs them to finish.
    EXPECT_EQ(Entries(dir.path()).size(), 4) << Entries(dir.path()).join(u' ').toStdString();
    // Nor does a second save of the route write over it: refused, nothing changed.
    try {
        // Saves the old contents on purpose: had it gone through, the fare file would read OldFare
        // below.
        platform::SaveTogether({{p.fare, OldFare}, {p.tape, OldTape}});
        ADD_FAILURE() << "saved over a live save";
    } catch (const platform::SaveTogetherError& e) {
        EXPECT_EQ(e.number(), RuntimeError::PathFileAccessError);
        EXPECT_TRUE(e.unchanged());
    }
    EXPECT_EQ(ReadAll(p.fare), NewFare);
    EXPECT_EQ(ReadAll(p.tape), OldTape);
    EXPECT_EQ(Entries(dir.path()).size(), 4) << Entries(dir.path()).join(u' ').toStdString();
    // Lets the child go on. Its exit status 0 then shows that neither the reader nor the refused
    // save disturbed it.
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Open(p), Seen::New);
    EXPECT_EQ(Entries(dir.path()), RouteFiles(p));
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(fd);
}

// Hidden temporaries of processes that are gone go at the next save or open of their
// file; a living process's, other names, and a journal that is not ours stay.
TEST(SaveTogether, TemporariesOfGoneProcessesAreRemovedAtTheNextOpenOrSave) {
    // A process id that is known to be gone. The wait matters: until its parent has collected it,
    // an ended child still holds its id and would count as living.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const QString dead = QString::number(gone);
    QTemporaryDir dir;
    const PairOnDisk p = OldPair(dir);
    // The form is a dot, the file's name, the process id, a number and ".tmp": for id 4711,
    // ".12.hy3.4711.0.tmp". The journal is itself the hidden file ".12.hy3.save", hence the two
    // dots at the start of its temporary's name.
    const QString staleFare = "." + QStringLiteral("12.hy3.") + dead + ".0.tmp";
    const QString staleJournal = "..12.hy3.save." + dead + ".0.tmp";
    const QString staleSettings = ".faravel.in4." + dead + ".3.tmp";
    const QString living = QStringLiteral(".12.hy3.1.0.tmp"); // pid 1 lives as long as the system
    // Lacks the number between the process id and ".tmp", so it is not of the form above and has
    // to stay although its process is gone.
    const QString otherName = ".12.hy3." + dead + ".tmp";
    for (const QString& name : {staleFare, staleJournal, staleSettings, living, otherName})
        testsupport::WriteFile(dir.filePath(name), "piece");
    testsupport::WriteFile(dir.filePath(QStringLiteral("faravel.in4")), "settings");

    platform::SettleSave(p.fare);
    // Settling the fare file clears its own temporary and its journal's, but not the one for
    // faravel.in4, which waits for a save of that file. The living name sorts before the other
    // whatever the dead id is, because '.' comes before the digits.
    EXPECT_EQ(Entries(dir.path()), (QStringList{living, otherName, staleSettings, "12.hy3", "12tp.csv", "faravel.in4"}));
    platform::SaveFile(dir.filePath(QStringLiteral("faravel.in4")), "new settings");
    EXPECT_EQ(Entries(dir.path()), (QStringList{living, otherName, "12.hy3", "12tp.csv", "faravel.in4"}));

    // A journal that names files beyond its own temporaries is left alone, and so is
    // everything it might need.
    testsupport::WriteFile(dir.filePath(staleFare), "piece");
    // Well formed, but its rename is between the route's two real files. Carried out, it would put
    // one over the other, so both files still reading as old shows that it was not obeyed.
    const QByteArray forged = "faravel save 1\nrename " + QFile::encodeName(p.tape) + ' ' +
                              QFile::encodeName(p.fare) + '\n';
    testsupport::WriteFile(dir.filePath(QStringLiteral(".12.hy3.save")), forged);
    platform::SettleSave(p.fare);
    EXPECT_EQ(ReadAll(p.fare), OldFare);
    EXPECT_EQ(ReadAll(p.tape), OldTape);
    // This same temporary was removed by the first settling above. It stays now because a journal
    // that is not understood lies beside it.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(staleFare)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".12.hy3.save"))));
}

// Unlike a single SaveFile, a pair is not written in place even though the user may write both
// files: in place, a stop half way could leave them torn.
TEST(SaveTogether, AFolderThatTakesNoNewFileRefusesThePairAndChangesNothing) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const PairOnDisk p{folder + QStringLiteral("/12.hy3"), folder + QStringLiteral("/12tp.csv")};
    testsupport::WriteFile(p.fare, OldFare);
    testsupport::WriteFile(p.tape, OldTape);
    uid_t user = ::geteuid();
    if (AsUnprivileged([] { return 0; }, &user) != 0) GTEST_SKIP() << "no unprivileged user to run the save as";
    if (::geteuid() == 0) {
        // Both files are given to the user, so the locked folder is the one thing left that can
        // refuse the save.
        for (const QString& f : {p.fare, p.tape})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), user, static_cast<gid_t>(-1)), 0);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QByteArray native = QFile::encodeName(p.fare);
    if (AsUnprivileged([&] { return ::access(native.constData(), R_OK | W_OK) == 0 ? 0 : 1; }) != 0) {
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        GTEST_SKIP() << "the temporary folder lies out of an unprivileged user's reach";
    }
    // The outcome is packed into one exit status: 0 if the save went through, the error number if
    // it failed with the files unchanged, 1 if it failed otherwise. The single comparison below
    // thus checks the number and the claim together.
    const int result = AsUnprivileged([&] {
        try {
            platform::SaveTogether(NewPair(p));
            return 0;
        } catch (const platform::SaveTogetherError& e) {
            return e.unchanged() ? e.number() : 1;
        }
    });
    EXPECT_EQ(result, RuntimeError::PathFileAccessError);
    EXPECT_EQ(ReadAll(p.fare), OldFare);
    EXPECT_EQ(ReadAll(p.tape), OldTape);
    EXPECT_EQ(Entries(folder), RouteFiles(p));
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}
