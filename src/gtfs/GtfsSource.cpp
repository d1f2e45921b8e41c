/*
 * Serves a feed's files as byte streams, with one implementation over a folder and one over a zip
 * archive. Open picks between them by looking at the path, and OpenFile then hands out a reader
 * per file. Errors are only ever set, not cleared, so a caller must pass in an empty string to
 * tell success from failure.
 */
#include "gtfs/GtfsSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace {

class FolderSource : public GtfsSource {
public:
    explicit FolderSource(const QString& path) : dir_(path) {}

    Reader OpenFile(const QString& name, QString* error) override {
        const QString path = dir_.filePath(name);
        // A missing file gives an empty reader and leaves `error` alone; a file that exists but
        // will not open sets it.
        if (!QFileInfo(path).isFile()) return {};
        auto file = std::make_shared<QFile>(path);
        if (!file->open(QIODevice::ReadOnly)) {
            *error = file->errorString();
            return {};
        }
        // The reader writes to error_ through `this`, so the source must outlive it. std::function
        // needs a copyable target, hence the shared_ptr; copies of a reader share one read
        // position.
        return [this, file](char* buffer, int64_t size) -> int64_t {
            const qint64 n = file->read(buffer, size);
            if (n < 0) error_ = file->errorString();
            return n;
        };
    }
    QString ReadError() const override { return error_; }

private:
    QDir dir_;
    QString error_;
};

class ZipSource : public GtfsSource {
public:
    // Takes ownership of the archive, which the destructor closes without writing anything back.
    explicit ZipSource(zip_t* archive) : zip_(archive) {}
    ~ZipSource() override { zip_discard(zip_); }

    Reader OpenFile(const QString& name, QString* error) override {
        const zip_int64_t index = find(name);
        if (index < 0) return {};
        zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (!f) {
            *error = QString::fromUtf8(zip_strerror(zip_));
            return {};
        }
        std::shared_ptr<zip_file_t> file(f, [](zip_file_t* p) { zip_fclose(p); });
        return [this, file](char* buffer, int64_t size) -> int64_t {
            const zip_int64_t n = zip_fread(file.get(), buffer, static_cast<zip_uint64_t>(size));
            if (n < 0) error_ = QString::fromUtf8(zip_file_strerror(file.get()));
            return n;
        };
    }
    QString ReadError() const override { return error_; }

private:
    // The entry at the archive's top, else the only one of that name in a folder.
    zip_int64_t find(const QString& name) const {
        // For "stops.txt", an entry "feed/stops.txt" is found when the top has none, but
        // "a/b/stops.txt" is not. With both "a/stops.txt" and "b/stops.txt" the result is -1, so
        // the file counts as missing.
        const QByteArray n = name.toUtf8();
        const zip_int64_t top = zip_name_locate(zip_, n.constData(), 0);
        if (top >= 0) return top;
        zip_int64_t found = -1;
        const zip_int64_t count = zip_get_num_entries(zip_, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* entry = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
            if (!entry) continue;
            const QByteArray e(entry);
            const qsizetype slash = e.lastIndexOf('/');
            if (slash < 0 || e.mid(slash + 1) != n) continue;
            if (e.left(slash).contains('/')) continue; // deeper than one folder
            if (found >= 0) return -1;                 // two candidates: neither is the feed's
            found = i;
        }
        return found;
    }

    zip_t* zip_;
    QString error_;
};

} // namespace

std::unique_ptr<GtfsSource> GtfsSource::Open(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (info.isDir()) return std::make_unique<FolderSource>(path);
    if (!info.exists()) {
        *error = QStringLiteral("no such folder or file");
        return nullptr;
    }
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        // A failed zip_open leaves no archive to ask, only a code, so an error object is built
        // from it to get the text.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *error = code == ZIP_ER_NOZIP ? QStringLiteral("neither a folder nor a zip file")
                                      : QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return nullptr;
    }
    return std::make_unique<ZipSource>(archive);
}
