/*
 * Records a video by handing frames and sound to an encoder that is reached through a table of
 * functions, api_. Open chooses the container and starts a temporary file, AddFrame and AddSound
 * feed it, and Finish closes it and renames it to the wanted path. file_ is non-null only between
 * a successful Open and the Finish, Discard or failure that ends the recording, and the adding
 * calls and Finish return an error without it.
 */
#include "core/record/VideoFile.h"

#include "core/platform/Modules.h"
#include "core/record/RecordBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

QString T(const char* text) {
    return QCoreApplication::translate("VideoFile", text);
}

// The module's table, loaded once; null with the reason when it cannot be.
const RecordBackend* Backend(QString& why) {
    static std::once_flag once;
    static const RecordBackend* api = nullptr;
    static QString failure;
    // One attempt is made per process, whichever thread comes first. A failure is remembered too,
    // so later calls return the same text without searching again.
    std::call_once(once, [] {
        static QLibrary library;
        QString last;
        for (const QString& path : platform::ModulePaths(QStringLiteral("libfaravel_record.so"))) {
            library.setFileName(path);
            if (!library.load()) {
                // A path with no file is passed over silently; only a file that exists and will
                // not load adds its reason to the message.
                if (QFileInfo::exists(path)) last = library.errorString();
                continue;
            }
            auto entry = reinterpret_cast<RecordBackendEntry>(library.resolve(FARAVEL_RECORD_BACKEND_ENTRY));
            const RecordBackend* table = entry ? entry() : nullptr;
            // The version is checked before the table is handed out, since a module of another
            // version may lay it out differently. On a mismatch the next path is tried.
            if (table && table->version == RecordBackendVersion) {
                api = table;
                return;
            }
            library.unload();
        }
        failure = T("the video module libfaravel_record.so (FFmpeg) is not installed or could not be loaded");
        if (!last.isEmpty()) failure += QStringLiteral(" (%1)").arg(last);
    });
    why = failure;
    return api;
}

} // namespace

VideoFile::~VideoFile() {
    Discard();
}

QString VideoFile::ContainerOf(const QString& path) {
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4") || suffix == QLatin1String("webm")) return suffix;
    return QString();
}

QString VideoFile::Open(const QString& path, const Format& format) {
    Discard();
    const QString container = ContainerOf(path);
    if (container.isEmpty()) return T("'%1' is neither .mp4 nor .webm").arg(path);
    QString why;
    api_ = Backend(why);
    if (!api_) return why;
    const QFileInfo place(path);
    if (place.isDir()) return T("'%1' is a folder").arg(path);
    path_ = place.absoluteFilePath();
    // Hidden beside its place, so the last move is a rename on the same file system.
    temporary_ = place.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part").arg(place.fileName()).arg(QCoreApplication::applicationPid()));
    format_ = format;
    char error[512] = {};
    // The container is passed separately because the temporary name ends in .part and does not
    // show it.
    file_ = api_->open(QFile::encodeName(temporary_).constData(), container.toLatin1().constData(), format.width,
                       format.height, format.fps, format.rate, format.channels, error, sizeof error);
    if (!file_) {
        QFile::remove(temporary_);
        temporary_.clear();
        const QString reason = QString::fromUtf8(error);
        return T("cannot write '%1': %2").arg(path, reason);
    }
    return QString();
}

// The caller's message is built before this runs, so api_->error can still read file_ before
// Discard gives it up.
QString VideoFile::Failed(const QString& why) {
    Discard();
    return why;
}

QString VideoFile::AddFrame(const QImage& frame) {
    if (!file_) return T("no file is open");
    if (frame.size() != QSize(format_.width, format_.height))
        return Failed(T("a frame of %1 × %2 in a video of %3 × %4")
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(format_.width)
                          .arg(format_.height));
    // RGB32 and ARGB32 both hold four bytes a pixel in the same order, so either goes to the
    // encoder without a copy.
    const QImage rgb = frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32
                           ? frame
                           : frame.convertToFormat(QImage::Format_RGB32);
    if (!api_->video(file_, rgb.constBits(), static_cast<int>(rgb.bytesPerLine())))
        return Failed(T("cannot write '%1': %2").arg(path_, QString::fromUtf8(api_->error(file_))));
    return QString();
}

QString VideoFile::AddSound(const int16_t* samples, int frames) {
    if (!file_) return T("no file is open");
    if (!api_->audio(file_, samples, frames))
        return Failed(T("cannot write '%1': %2").arg(path_, QString::fromUtf8(api_->error(file_))));
    return QString();
}

QString VideoFile::Finish() {
    if (!file_) return T("no file is open");
    char error[512] = {};
    // file_ is cleared before the result is known, so a Discard after a failure removes the
    // temporary file but does not hand the finished handle back to the encoder.
    const bool ok = api_->finish(std::exchange(file_, nullptr), error, sizeof error);
    if (!ok) return Failed(T("cannot write '%1': %2").arg(path_, QString::fromUtf8(error)));
    // Over whatever had the name: the new file is whole.
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0)
        return Failed(T("cannot write '%1': %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
    // With the name forgotten, a later Discard or the destructor has nothing to remove.
    temporary_.clear();
    return QString();
}

void VideoFile::Discard() {
    // The encoder lets go of the file before it is deleted. Both members are emptied as they are
    // used, so calling this again does nothing.
    if (file_) api_->discard(std::exchange(file_, nullptr));
    if (!temporary_.isEmpty()) QFile::remove(std::exchange(temporary_, QString()));
}
