/*
 * Gives the files of a feed by name, whether they lie in a folder or in a zip archive. Open
 * chooses the kind of source from the path and returns null with an error text when neither fits.
 * OpenFile hands out a reader to be called repeatedly for the next bytes; a negative count means
 * failure, and ReadError then has the text. Readers point back to their source, so the source has
 * to outlive them.
 */
#include "core/gtfs/GtfsSource.h"

#include "core/gtfs/GtfsText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <zip.h>

namespace {

class FolderSource : public GtfsSource {
public:
    explicit FolderSource(const QString& path) : dir_(path) {}

    Reader OpenFile(const QString& name, QString* error) override {
        const QString path = dir_.filePath(name);
        // An absent file gives an empty reader and leaves *error alone, while one that cannot be
        // opened sets it, so the caller can tell the two apart.
        if (!QFileInfo(path).isFile()) return {};
        auto file = std::make_shared<QFile>(path);
        if (!file->open(QIODevice::ReadOnly)) {
            *error = file->errorString();
            return {};
        }
        // The shared pointer keeps the file open for as long as a copy of the reader exists.
        return [this, file](char* buffer, int64_t size) -> int64_t {
            const qint64 n = file->read(buffer, size);
            if (n < 0) error_ = file->errorString();
            return n;
        };
    }
    QString ReadError() const override { return error_; }
    int64_t FileSize(const QString& name) const override {
        const QFileInfo info(dir_.filePath(name));
        return info.isFile() ? info.size() : -1;
    }

private:
    QDir dir_;
    QString error_;
};

class ZipSource : public GtfsSource {
public:
    // Takes over the archive, which the destructor closes without writing. The index is built at
    // once, since each lookup by name depends on it.
    ZipSource(zip_t* archive, int64_t limit) : zip_(archive), limit_(limit) { index(); }
    ~ZipSource() override { zip_discard(zip_); }

    Reader OpenFile(const QString& name, QString* error) override {
        const zip_int64_t index = find(name);
        if (index < 0) return {};
        zip_stat_t st;
        zip_stat_init(&st);
        // Refuses by the declared size before anything is inflated. An entry without a declared
        // size passes here and is held to the limit while it is read.
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
            (st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(limit_)) {
            *error = GtfsText::EntryTooLarge(static_cast<int64_t>(st.size), limit_);
            return {};
        }
        zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (!f) {
            *error = QString::fromUtf8(zip_strerror(zip_));
            return {};
        }
        std::shared_ptr<zip_file_t> file(f, [](zip_file_t* p) { zip_fclose(p); });
        // Shared, so that copies of the reader continue one total instead of starting again at 0.
        auto inflated = std::make_shared<int64_t>(0);
        // The declared size may lie: what is inflated is counted as it comes.
        return [this, file, inflated](char* buffer, int64_t size) -> int64_t {
            const zip_int64_t n = zip_fread(file.get(), buffer, static_cast<zip_uint64_t>(size));
            if (n < 0) {
                error_ = QString::fromUtf8(zip_file_strerror(file.get()));
                return n;
            }
            *inflated += n;
            // With a limit of 100, two reads of 60 bytes make 120, and the second one returns -1
            // though zip_fread itself succeeded.
            if (*inflated > limit_) {
                error_ = GtfsText::EntryInflatesPast(limit_);
                return -1;
            }
            return n;
        };
    }
    QString ReadError() const override { return error_; }
    int64_t FileSize(const QString& name) const override {
        const zip_int64_t index = find(name);
        zip_stat_t st;
        zip_stat_init(&st);
        if (index < 0 || zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE))
            return -1;
        return static_cast<int64_t>(st.size);
    }

    // The folders (one deep) that each hold a stops.txt, when the archive's top has none.
    QStringList feedFolders() const { return top_.contains("stops.txt") ? QStringList() : folders_; }

private:
    // One walk over the entries: those at the archive's top, those one folder deep by
    // their file name (-1 where two folders hold one), and the folders holding a stops.txt.
    void index() {
        const zip_int64_t count = zip_get_num_entries(zip_, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* entry = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
            if (!entry) continue;
            const QByteArray e(entry);
            const qsizetype slash = e.lastIndexOf('/');
            if (slash < 0) {
                // Where the archive's top holds one name twice, the first entry stays.
                if (!top_.contains(e)) top_.insert(e, i);
                continue;
            }
            // "a/b/stops.txt" is cut at its last slash into "a/b", which still contains a slash,
            // so the entry is skipped.
            if (e.left(slash).contains('/')) continue; // deeper than one folder
            const QByteArray file = e.mid(slash + 1);
            const auto seen = inFolder_.find(file);
            if (seen == inFolder_.end())
                inFolder_.insert(file, i);
            else
                *seen = -1; // two candidates: neither is the feed's
            // "feed/stops.txt" adds the folder "feed/". An entry starting with the slash has no
            // folder name and is not listed.
            if (slash > 0 && file == "stops.txt") folders_ << QString::fromUtf8(e.left(slash + 1));
        }
    }
    // The entry at the archive's top, else the only one of that name in a folder.
    zip_int64_t find(const QString& name) const {
        const QByteArray n = name.toUtf8();
        // A name at the top wins even if folders hold it too; -1 covers both an unknown name and
        // one found in two folders.
        if (const auto top = top_.constFind(n); top != top_.cend()) return top.value();
        return inFolder_.value(n, -1);
    }

    QHash<QByteArray, zip_int64_t> top_, inFolder_;
    QStringList folders_;
    zip_t* zip_;
    int64_t limit_;
    QString error_;
};

} // namespace

std::unique_ptr<GtfsSource> GtfsSource::Open(const QString& path, QString* error, int64_t entryLimit) {
    const QFileInfo info(path);
    if (info.isDir()) return std::make_unique<FolderSource>(path);
    if (!info.exists()) {
        *error = QStringLiteral("no such folder or file");
        return nullptr;
    }
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        // The text is copied into a QString before zip_error_fini releases what the error holds.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *error = code == ZIP_ER_NOZIP ? QStringLiteral("neither a folder nor a zip file")
                                      : QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return nullptr;
    }
    auto source = std::make_unique<ZipSource>(archive, entryLimit);
    // Files would otherwise be looked up across several feeds at once. Returning here also closes
    // the archive, as the source already owns it.
    if (const QStringList folders = source->feedFolders(); folders.size() > 1) {
        *error = GtfsText::SeveralFeeds(folders);
        return nullptr;
    }
    return source;
}
