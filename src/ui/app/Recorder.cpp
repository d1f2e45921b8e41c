#include "ui/app/Recorder.h"

#include "core/platform/DisplayClock.h"
#include "core/sound/SoundDevice.h"
#include "ui/board/Form1.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <unistd.h>

namespace {

// A plain line this often (in video seconds) where standard error is no terminal.
constexpr qint64 PlainReportMs = 10000;
// The terminal's line at most this often (real time).
constexpr qint64 TtyReportMs = 200;

QString Clock(qint64 ms) {
    return QStringLiteral("%1:%2.%3")
        .arg(ms / 60000)
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 100 % 10);
}

} // namespace

Recorder::Recorder(Form1& board, platform::ManualClock& clock, Options options, QObject* parent)
    : QObject(parent), board_(board), clock_(clock), options_(std::move(options)) {
    sound = [](int16_t* out, size_t frames) { SoundDevice::Pull(out, frames); };
    pump_.setSingleShot(true);
    connect(&pump_, &QTimer::timeout, this, &Recorder::Step);
}

Recorder::~Recorder() = default;

QImage Recorder::Paint() const {
    QImage face = board_.renderBoard(options_.scale, clock_.Now());
    const QSize even((face.width() + 1) & ~1, (face.height() + 1) & ~1);
    if (face.size() == even) return face;
    // Even sides, as the encoders' colour planes want; a pixel of black beyond an odd one.
    QImage image(even, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.drawImage(0, 0, face);
    return image;
}

QString Recorder::Start() {
    real_.start();
    start_ = clock_.Now();
    VideoFile::Format format;
    const QImage first = Paint();
    format.width = first.width();
    format.height = first.height();
    format.fps = options_.fps;
    format.rate = SoundDevice::MixRate;
    format.channels = SoundDevice::MixChannels;
    if (QString why = file_.Open(options_.path, format); !why.isEmpty()) return why;
    pump_.start(0);
    return QString();
}

void Recorder::Finish() {
    if (ended_ || endFrame_ >= 0) return;
    // The frame being made (when told from within its step) is the first of the tail.
    endFrame_ = frame_ + 1 + (options_.tailMs * options_.fps + 999) / 1000;
}

void Recorder::Fail(const QString& why) {
    if (ended_) return;
    file_.Discard();
    if (lineOpen_) std::fputs("\n", stderr);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                 qUtf8Printable(tr("recording failed: %1; nothing was written to '%2'.").arg(why, options_.path)));
    End(1);
}

void Recorder::End(int status) {
    ended_ = true;
    pump_.stop();
    std::fflush(stderr);
    if (done) done(status);
}

void Recorder::Step() {
    if (ended_) return;
    // A piece of speech is rendering: the display waits for it to be ready.
    if (clock_.TimeHeld()) {
        pump_.start(1);
        return;
    }
    const auto sampleOf = [this](qint64 n) { return n * SoundDevice::MixRate / options_.fps; };
    if (frame_ > 0) {
        // The sound of the frame shown last: what started by its time sounds from its start.
        const size_t count = static_cast<size_t>(sampleOf(frame_) - sampleOf(frame_ - 1));
        samples_.assign(count * SoundDevice::MixChannels, 0);
        sound(samples_.data(), count);
        if (QString why = file_.AddSound(samples_.data(), static_cast<int>(count)); !why.isEmpty()) {
            Fail(why);
            return;
        }
    }
    if (endFrame_ >= 0 && frame_ >= endFrame_) {
        Report(true);
        if (QString why = file_.Finish(); !why.isEmpty()) {
            Fail(why);
            return;
        }
        End(0);
        return;
    }
    clock_.FrameAt(TimeOf(frame_));
    if (ended_) return; // the step ended the recording (a failure's message)
    if (QString why = file_.AddFrame(Paint()); !why.isEmpty()) {
        Fail(why);
        return;
    }
    ++frame_;
    Report(false);
    pump_.start(0);
}

void Recorder::Report(bool last) {
    if (!options_.progress) return;
    const qint64 video = TimeOf(frame_) - start_;
    const qint64 real = real_.elapsed();
    const bool tty = isatty(fileno(stderr)) != 0;
    if (!last) {
        const qint64 mark = tty ? real / TtyReportMs : video / PlainReportMs;
        if (mark == reported_) return;
        reported_ = mark;
    }
    const QString name = QFileInfo(options_.path).fileName();
    const QString ride = status ? status() : QString();
    const QString pace =
        real > 0 ? tr("%1× real time").arg(static_cast<double>(video) / static_cast<double>(real), 0, 'f', 1)
                 : QString();
    QString line;
    if (last)
        line = tr("recorded %1: %2, %3 frames at %4 fps, in %5 (%6)")
                   .arg(name, Clock(video))
                   .arg(frame_)
                   .arg(options_.fps)
                   .arg(Clock(real), pace);
    else
        line = tr("recording %1: %2%3, %4").arg(name, Clock(video), ride.isEmpty() ? QString() : QStringLiteral(", ") + ride, pace);
    if (tty) {
        std::fprintf(stderr, "\r%-78s%s", qUtf8Printable(line), last ? "\n" : "");
        lineOpen_ = !last;
    } else
        std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    std::fflush(stderr);
}
