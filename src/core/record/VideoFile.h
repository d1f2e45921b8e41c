#pragma once

#include <QString>
#include <cstdint>

class QImage;
struct RecordBackend;

// A video file being recorded: its frames and sound go to a hidden file beside the
// place asked for, moved there only once the file is whole, so a failed or interrupted
// recording leaves nothing behind and replaces nothing. The encoder is a module
// (libfaravel_record.so, FFmpeg's libraries) loaded at the first Open.
class VideoFile {
public:
    struct Format {
        int width = 0;
        int height = 0;
        int fps = 30;
        int rate = 44100; // sound: interleaved 16-bit samples
        int channels = 2;
    };

    VideoFile() = default;
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // The container a file name asks for by its extension ("mp4" or "webm"), else empty.
    static QString ContainerOf(const QString& path);

    // Each returns an empty text when it succeeds, else why it failed; after a failure the
    // file is discarded.
    QString Open(const QString& path, const Format& format);
    // A frame of the size opened with (other formats are converted to RGB32 first).
    QString AddFrame(const QImage& frame);
    QString AddSound(const int16_t* samples, int frames);
    QString Finish();
    // Drops an unfinished file.
    void Discard();

    bool IsOpen() const { return file_ != nullptr; }
    const QString& path() const { return path_; }

private:
    QString Failed(const QString& why);

    const RecordBackend* api_ = nullptr;
    void* file_ = nullptr;
    QString path_, temporary_;
    Format format_;
};
