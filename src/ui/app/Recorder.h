#pragma once

#include "core/record/VideoFile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

class Form1;
namespace platform {
class ManualClock;
}

// Records the board (faravel --record): display time runs on a clock the recorder steps
// a frame at a time, each frame painted by the board's own painters into the file with
// the mix of that frame's time, so nothing is dropped and a ride records as fast as the
// machine paints and encodes. While the clock's time is held (speech rendering) it
// waits. It runs from the event loop; it never waits inside a handler.
class Recorder : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString path;
        int fps = 30;
        int scale = 1; // the board's size in the video, 1 to 4 times its own
        // The recording's end once told to finish: the last frame stays this long.
        qint64 tailMs = 1500;
        bool progress = true; // the progress line on standard error
    };
    // `board` paints each frame (at the scale, whatever the window shows); `clock` is the
    // display clock the program runs on.
    Recorder(Form1& board, platform::ManualClock& clock, Options options, QObject* parent = nullptr);
    ~Recorder() override;

    // Opens the file and starts stepping; an empty text, or why it cannot.
    QString Start();
    // Ends after the tail: the file is finished and moved into place, then `done(0)`.
    void Finish();
    // Ends now: the file is dropped, the reason printed, then `done(1)`.
    void Fail(const QString& why);

    // The mix of the next `frames` (stereo 16-bit at VideoFile::Format::rate); the sound
    // device's by default.
    std::function<void(int16_t* out, size_t frames)> sound;
    // What the progress line says of the ride (the stop it is at), or empty.
    std::function<QString()> status;
    // At the end, with the exit status: 0 for a finished file, 1 for a failure.
    std::function<void(int status)> done;

    qint64 Frames() const { return frame_; }
    // The display time of frame `n`.
    qint64 TimeOf(qint64 n) const { return start_ + n * 1000 / options_.fps; }
    // The board's picture as a frame shows it now.
    QImage Paint() const;

private:
    void Step();
    void Report(bool last);
    void End(int status);

    Form1& board_;
    platform::ManualClock& clock_;
    Options options_;
    VideoFile file_;
    QTimer pump_;
    QElapsedTimer real_;
    qint64 start_ = 0; // display time at the first frame
    qint64 frame_ = 0;
    qint64 endFrame_ = -1; // the frame the tail ends at, once finishing
    qint64 reported_ = 0; // the last progress line's real-time or video-time mark
    std::vector<int16_t> samples_;
    bool ended_ = false;
    bool lineOpen_ = false; // the terminal's progress line waits for its end
};
