#include "core/platform/SaveTogether.h"

#include "core/platform/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include "core/platform/SaveFileIo.h"

#include <cstring>
#include <dirent.h>
#include <signal.h>
#include <sys/file.h>
#include <time.h>
#endif

namespace platform {

namespace {

std::function<int(const char*)>& StepHook() {
    static std::function<int(const char*)> hook;
    return hook;
}

} // namespace

void SetSaveStepHook(std::function<int(const char* step)> hook) {
    StepHook() = std::move(hook);
}

#ifdef Q_OS_UNIX

namespace saveio {

int Step(const char* what) {
    return StepHook() ? StepHook()(what) : 0;
}

namespace {

// The PID in a temporary's name ".BASE.PID.K.tmp", or 0 where `entry` is no such name.
long TemporaryPid(const char* entry, const QByteArray& base) {
    const size_t length = std::strlen(entry);
    const auto baseLength = static_cast<size_t>(base.size());
    if (length < baseLength + 8 || entry[0] != '.' || std::memcmp(entry + 1, base.constData(), baseLength) != 0 ||
        entry[1 + baseLength] != '.' || std::strcmp(entry + length - 4, ".tmp") != 0)
        return 0;
    const char* p = entry + 2 + baseLength;
    const char* const end = entry + length - 4;
    long pid = 0;
    int digits = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits)
        if (digits < 10) pid = pid * 10 + (*p - '0');
    if (digits == 0 || digits > 10 || p == end || *p != '.') return 0;
    const char* k = ++p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    }
    return p == end && p > k ? pid : 0;
}

bool IsJournalName(const char* entry) {
    const size_t length = std::strlen(entry);
    return length > 6 && entry[0] == '.' && std::strcmp(entry + length - 5, ".save") == 0;
}

} // namespace

void RemoveStaleTemporaries(const QByteArray& target, const QByteArray& alsoBeside, FolderNames* seen) {
    const QByteArray folder = FolderOf(target);
    if (::access(folder.constData(), W_OK) != 0) return;
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    const QByteArray also = alsoBeside.mid(alsoBeside.lastIndexOf('/') + 1);
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    const long self = ::getpid();
    std::vector<QByteArray> stale;
    bool journalThere = false;
    if (seen) {
        seen->folder = folder;
        seen->names.clear();
    }
    while (const dirent* e = ::readdir(dir)) {
        if (seen && std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            seen->names.emplace_back(e->d_name);
        if (e->d_name[0] != '.') continue;
        if (IsJournalName(e->d_name)) journalThere = true;
        long pid = TemporaryPid(e->d_name, base);
        if (pid == 0 && !also.isEmpty()) pid = TemporaryPid(e->d_name, also);
        if (pid <= 0 || pid == self || pid > INT_MAX) continue;
        // Alive, or someone else's: not ours to remove.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            stale.emplace_back(e->d_name);
    }
    // A journal not yet settled may still need them.
    if (!journalThere)
        for (const QByteArray& name : stale)
            ::unlinkat(::dirfd(dir), name.constData(), 0);
    ::closedir(dir);
    // (The temporaries it removed stay among them: no reader looks one up.)
    if (seen) seen->read = true;
}

} // namespace saveio

namespace {

using namespace saveio;

// One rename of a journal, or (with no temporary) the removal of a file the save made.
struct Entry {
    QByteArray temporary;
    QByteArray target;
};

const QByteArray JournalHead = QByteArrayLiteral("faravel save 1\n");
constexpr qint64 MaxJournalBytes = 1 << 20;

QByteArray BaseOf(const QByteArray& file) {
    return file.mid(file.lastIndexOf('/') + 1);
}

QByteArray JournalOf(const QByteArray& target) {
    return FolderOf(target) + "/." + BaseOf(target) + ".save";
}

bool SameFolder(const QByteArray& a, const QByteArray& b) {
    struct stat sa {}, sb {};
    return ::stat(a.constData(), &sa) == 0 && ::stat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

QByteArray JournalText(const std::vector<Entry>& entries) {
    QByteArray text = JournalHead;
    for (const Entry& e : entries) {
        if (e.temporary.isEmpty())
            text += "remove " + e.target.toPercentEncoding("/") + '\n';
        else
            text += "rename " + e.temporary.toPercentEncoding("/") + ' ' + e.target.toPercentEncoding("/") + '\n';
    }
    return text;
}

// The journal's entries, or nothing where it is not one this wrote: a journal names only
// its own hidden temporaries beside their files, and removes only files beside itself.
std::optional<std::vector<Entry>> ParseJournal(const QByteArray& text, const QByteArray& journal) {
    if (!text.startsWith(JournalHead) || !text.endsWith('\n')) return std::nullopt;
    std::vector<Entry> entries;
    const QByteArray rest = text.mid(JournalHead.size());
    if (rest.isEmpty()) return entries;
    const QList<QByteArray> lines = rest.chopped(1).split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> words = line.split(' ');
        Entry e;
        if (words.size() == 3 && words[0] == "rename") {
            e.temporary = QByteArray::fromPercentEncoding(words[1]);
            e.target = QByteArray::fromPercentEncoding(words[2]);
            if (e.temporary.contains('\0') || e.target.contains('\0') ||
                FolderOf(e.temporary) != FolderOf(e.target) ||
                TemporaryPid(BaseOf(e.temporary).constData(), BaseOf(e.target)) <= 0)
                return std::nullopt;
        } else if (words.size() == 2 && words[0] == "remove") {
            e.target = QByteArray::fromPercentEncoding(words[1]);
            if (e.target.contains('\0') || !SameFolder(FolderOf(e.target), FolderOf(journal)) ||
                BaseOf(e.target).isEmpty())
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// 0, or the errno of the entry that could not be made. Entries already made are passed
// over, so a journal can be followed again from its start.
int Follow(const Entry& e) {
    if (e.temporary.isEmpty()) return ::unlink(e.target.constData()) == 0 || errno == ENOENT ? 0 : errno;
    if (::rename(e.temporary.constData(), e.target.constData()) == 0) return 0;
    const int err = errno;
    struct stat st {};
    return ::lstat(e.temporary.constData(), &st) != 0 && errno == ENOENT ? 0 : err;
}

// Writes the journal under a hidden name, locked, synced, then renames it into place: a
// reader finds a whole journal or none, and a locked one while its writer lives. `lock`
// then holds it. 0 or the errno.
int InstallJournal(const QByteArray& journal, const std::vector<Entry>& entries, Fd& lock) {
    QByteArray name;
    auto fd = std::make_unique<Fd>(CreateBeside(journal, name));
    if (fd->get() < 0) return errno;
    const auto fail = [&](int e) {
        ::unlink(name.constData());
        return e;
    };
    if (::flock(fd->get(), LOCK_EX) != 0) return fail(errno);
    const QByteArray text = JournalText(entries);
    if (int e = Step("write journal")) return fail(e);
    if (int e = WriteAt(fd->get(), text.constData(), text.size(), 0)) return fail(e);
    if (int e = Step("sync journal")) return fail(e);
    if (int e = Sync(fd->get())) return fail(e);
    if (int e = Step("install journal")) return fail(e);
    if (::rename(name.constData(), journal.constData()) != 0) return fail(errno);
    SyncFolder(FolderOf(journal));
    lock.reset(fd->release());
    return 0;
}

void RemoveJournal(const QByteArray& journal) {
    if (Step("remove journal") != 0) return;
    if (::unlink(journal.constData()) == 0) SyncFolder(FolderOf(journal));
}

enum class Settled { Yes, No, Again };

Settled SettleJournal(const QByteArray& journal) {
    Fd fd(::open(journal.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.get() < 0) return errno == ENOENT ? Settled::Yes : Settled::No;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxJournalBytes) return Settled::No;
    // A writer holds its journal only while it renames: a second is long enough for it.
    for (int tries = 0; ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0; ++tries) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || tries >= 100) return Settled::No;
        const timespec tick{0, 10'000'000};
        ::nanosleep(&tick, nullptr);
    }
    // The writer may have finished, or put another journal in its place, meanwhile.
    struct stat now {};
    if (::fstat(fd.get(), &now) != 0) return Settled::No;
    struct stat there {};
    if (now.st_nlink == 0 || ::lstat(journal.constData(), &there) != 0 || there.st_ino != now.st_ino ||
        there.st_dev != now.st_dev)
        return Settled::Again;
    QByteArray text(static_cast<qsizetype>(now.st_size), Qt::Uninitialized);
    if (ReadAt(fd.get(), text.data(), text.size(), 0) != 0) return Settled::No;
    const std::optional<std::vector<Entry>> entries = ParseJournal(text, journal);
    if (!entries) return Settled::No;
    for (const Entry& e : *entries)
        if (Follow(e) != 0) return Settled::No;
    for (const Entry& e : *entries)
        if (FolderOf(e.target) != FolderOf(journal)) SyncFolder(FolderOf(e.target));
    SyncFolder(FolderOf(journal));
    if (::unlink(journal.constData()) != 0) return Settled::No;
    SyncFolder(FolderOf(journal));
    return Settled::Yes;
}

// SettleSave's work; false where a journal is still there.
bool Settle(const QString& path, FolderNames* seen = nullptr) {
    const QByteArray target = Target(path);
    const QByteArray journal = JournalOf(target);
    Settled settled = Settled::Again;
    for (int tries = 0; settled == Settled::Again && tries < 3; ++tries)
        settled = SettleJournal(journal);
    if (settled != Settled::Yes) return false;
    RemoveStaleTemporaries(target, journal, seen);
    return true;
}

struct Item {
    QString path;
    QByteArray target;
    const QByteArray* bytes = nullptr;
    bool existed = false;
    struct stat st {};
    QByteArray old;
    QByteArray temporary;
};

// The old bytes of an existing file, for putting it back. 0 or the errno.
int ReadOld(Item& item) {
    Fd fd(::open(item.target.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EISDIR;
    item.old.resize(static_cast<qsizetype>(st.st_size));
    return ReadAt(fd.get(), item.old.data(), item.old.size(), 0);
}

// A hidden file beside the item's with `bytes`, its permissions, synced. 0 or the errno.
int WriteBeside(const Item& item, const QByteArray& bytes, QByteArray& name, const char* writeStep,
                const char* syncStep) {
    Fd fd(CreateBeside(item.target, name));
    if (fd.get() < 0) {
        name.clear();
        return errno;
    }
    if (item.existed) {
        if (::fchmod(fd.get(), item.st.st_mode & 07777) != 0) return errno;
        if (::fchown(fd.get(), item.st.st_uid, item.st.st_gid) != 0) {
            // Only the owner's group may differ; the permissions already match.
        }
    }
    if (int e = Step(writeStep)) return e;
    if (int e = WriteAt(fd.get(), bytes.constData(), bytes.size(), 0)) return e;
    if (int e = Step(syncStep)) return e;
    if (int e = Sync(fd.get())) return e;
    return fd.close();
}

[[noreturn]] void Throw(int err, const Item& item, bool unchanged) {
    throw SaveTogetherError(NumberFor(err), item.path, unchanged);
}

// Rename `failed` went wrong, with `err`: the files before it are new. Their old bytes go
// back under a journal of their own, so that an interruption now still ends all old.
[[noreturn]] void PutBack(std::vector<Item>& items, size_t failed, int err, const QByteArray& journal, Fd& lock) {
    std::vector<Entry> back;
    bool ok = true;
    for (size_t j = 0; j < failed && ok; ++j) {
        Entry e{{}, items[j].target};
        if (items[j].existed) ok = WriteBeside(items[j], items[j].old, e.temporary, "write old", "sync old") == 0;
        if (ok || !e.temporary.isEmpty()) back.push_back(std::move(e));
    }
    if (ok) ok = InstallJournal(journal, back, lock) == 0;
    if (!ok) {
        // The journal still names the new files: the next reader completes the save.
        for (const Entry& e : back)
            if (!e.temporary.isEmpty()) ::unlink(e.temporary.constData());
        Throw(err, items[failed], false);
    }
    for (size_t j = failed; j < items.size(); ++j)
        ::unlink(items[j].temporary.constData());
    for (const Entry& e : back) {
        int e2 = Step("put back");
        if (e2 == 0) e2 = Follow(e);
        if (e2 != 0) Throw(err, items[failed], false); // the journal puts them back later
    }
    SyncFolder(FolderOf(journal));
    RemoveJournal(journal);
    Throw(err, items[failed], true);
}

} // namespace

void SaveTogether(const std::vector<FileToSave>& files) {
    if (files.empty()) return;
    if (files.size() == 1) {
        try {
            SaveFile(files[0].path, files[0].bytes);
        } catch (const RuntimeError& e) {
            throw SaveTogetherError(e.number(), files[0].path, true);
        }
        return;
    }
    // An earlier save completes first; one still being made (or a journal not ours) is
    // never written over: the save is refused and nothing changes.
    if (!Settle(files[0].path)) throw SaveTogetherError(RuntimeError::PathFileAccessError, files[0].path, true);
    std::vector<Item> items(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        Item& item = items[i];
        item.path = files[i].path;
        // Absolute: whoever completes the save may run in another folder.
        item.target = Target(QFileInfo(files[i].path).absoluteFilePath());
        item.bytes = &files[i].bytes;
        item.existed = ::stat(item.target.constData(), &item.st) == 0;
        if (item.existed) {
            if (!S_ISREG(item.st.st_mode)) Throw(EISDIR, item, true);
            if (!(item.st.st_mode & S_IWUSR) || ::access(item.target.constData(), W_OK) != 0)
                Throw(EACCES, item, true);
            if (int e = ReadOld(item)) Throw(e, item, true);
        } else if (errno != ENOENT) {
            Throw(errno, item, true);
        } else {
            struct stat folder {};
            if (::stat(FolderOf(item.target).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
                Throw(ENOENT, item, true);
        }
        if (i > 0) RemoveStaleTemporaries(item.target);
    }
    const QByteArray journal = JournalOf(items[0].target);
    const auto discard = [&](int e, size_t at) {
        for (const Item& item : items)
            if (!item.temporary.isEmpty()) ::unlink(item.temporary.constData());
        Throw(e, items[at], true);
    };
    // A folder that takes no new file gets no journal either: nothing could undo a
    // rewrite of the files in place, so the save is refused.
    for (size_t i = 0; i < items.size(); ++i)
        if (int e = WriteBeside(items[i], *items[i].bytes, items[i].temporary, "write", "sync")) discard(e, i);

    std::vector<Entry> forward;
    forward.reserve(items.size());
    for (const Item& item : items)
        forward.push_back({item.temporary, item.target});
    Fd lock(-1);
    if (int e = InstallJournal(journal, forward, lock)) discard(e, 0);

    for (size_t i = 0; i < items.size(); ++i) {
        int e = Step("rename");
        if (e == 0 && ::rename(items[i].temporary.constData(), items[i].target.constData()) != 0) e = errno;
        if (e == 0) continue;
        if (i == 0) {
            // Nothing replaced yet: without its journal the temporaries are only litter.
            if (::unlink(journal.constData()) != 0) Throw(e, items[0], false);
            SyncFolder(FolderOf(journal));
            discard(e, 0);
        }
        PutBack(items, i, e, journal, lock);
    }
    for (const Item& item : items)
        if (FolderOf(item.target) != FolderOf(journal)) SyncFolder(FolderOf(item.target));
    SyncFolder(FolderOf(journal));
    RemoveJournal(journal);
}

void SettleSave(const QString& path, FolderNames* seen) {
    if (seen) seen->read = false;
    Settle(path, seen);
}

#else // Windows and other platforms: one file after the other, the first put back on failure.

void SaveTogether(const std::vector<FileToSave>& files) {
    std::vector<std::optional<QByteArray>> old;
    for (const FileToSave& f : files) {
        QFile file(f.path);
        old.push_back(file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        try {
            SaveFile(files[i].path, files[i].bytes);
        } catch (const RuntimeError& e) {
            bool unchanged = true;
            for (size_t j = 0; j < i; ++j) {
                try {
                    if (old[j])
                        SaveFile(files[j].path, *old[j]);
                    else
                        unchanged = QFile::remove(files[j].path) && unchanged;
                } catch (const RuntimeError&) {
                    unchanged = false;
                }
            }
            throw SaveTogetherError(e.number(), files[i].path, unchanged);
        }
    }
}

void SettleSave(const QString&, FolderNames*) {}

#endif

} // namespace platform
