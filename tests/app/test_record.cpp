// Recording a ride: the file decoded again by FFmpeg's own tools, a frame against the
// board's rendering at that time, the sound where it was played, and the failures.
#include "core/sound/SoundDevice.h"
#include "core/sound/mdlSndAPI.h"
#include "core/stepping/mdlRoute.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "ui/app/CommandLine.h"
#include "ui/app/Recorder.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Why the recording tests cannot run here, or empty.
QString Missing() {
#ifndef FARAVEL_HAVE_RECORD
    return QStringLiteral("this build has no video module (FFmpeg's libraries were not found)");
#else
    for (const char* tool : {"ffmpeg", "ffprobe"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed (Debian package ffmpeg)").arg(QString::fromLatin1(tool));
    return QString();
#endif
}

QByteArray Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) p.kill();
    return p.readAllStandardOutput();
}

struct Stream {
    QString codec;
    QString rate; // frames a second as ffprobe gives it, "30/1"
    int frames = 0;
    int sampleRate = 0;
    int channels = 0;
    QSize size;
};
struct Probed {
    Stream video, audio;
    double duration = 0;
};

Probed Probe(const QString& path) {
    const QString Entries =
        QStringLiteral("stream=codec_type,codec_name,r_frame_rate,nb_read_frames,sample_rate,channels,width,height:"
                       "format=duration");
    const QJsonObject o =
        QJsonDocument::fromJson(Run(QStringLiteral("ffprobe"),
                                    {"-v", "error", "-count_frames", "-show_entries", Entries, "-of", "json", path}))
            .object();
    Probed p;
    for (const auto& v : o[QStringLiteral("streams")].toArray()) {
        const QJsonObject s = v.toObject();
        Stream& into = s[QStringLiteral("codec_type")].toString() == QLatin1String("video") ? p.video : p.audio;
        into.codec = s[QStringLiteral("codec_name")].toString();
        into.rate = s[QStringLiteral("r_frame_rate")].toString();
        into.frames = s[QStringLiteral("nb_read_frames")].toString().toInt();
        into.sampleRate = s[QStringLiteral("sample_rate")].toString().toInt();
        into.channels = s[QStringLiteral("channels")].toInt();
        into.size = QSize(s[QStringLiteral("width")].toInt(), s[QStringLiteral("height")].toInt());
    }
    p.duration = o[QStringLiteral("format")].toObject()[QStringLiteral("duration")].toString().toDouble();
    return p;
}

// The sound track decoded to mono 44.1 kHz samples.
std::vector<int16_t> Sound(const QString& path) {
    const QByteArray raw = Run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-map", "0:a", "-ac", "1", "-ar",
                                                          "44100", "-f", "s16le", "-"});
    std::vector<int16_t> samples(static_cast<size_t>(raw.size()) / 2);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Frame `n` of the file, decoded.
QImage FrameOf(const QString& path, int n) {
    return QImage::fromData(Run(QStringLiteral("ffmpeg"),
                                {"-v", "error", "-i", path, "-vf", QStringLiteral("select=eq(n\\,%1)").arg(n),
                                 "-vsync", "0", "-frames:v", "1", "-f", "image2pipe", "-vcodec", "png", "-"}),
                            "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// Mean difference of the channels within `area`, 0 to 255.
double Difference(const QImage& a, const QImage& b, const QRect& area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * area.width() * area.height());
}

struct Ran {
    int status;
    QString err;
};

// The program as a user starts it, with no display at all: a recording needs none.
Ran Faravel(const QStringList& args, const QString& home, bool speech = true) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!speech) env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent")); // no open_jtalk
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FARAVEL_PATH), args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("timed out")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

bool HasOpenJTalk() {
    return !QStandardPaths::findExecutable(QStringLiteral("open_jtalk")).isEmpty();
}

TEST(RecordedRide, DecodesToItsFramesRateAndSound) {
    if (const QString why = Missing(); !why.isEmpty()) GTEST_SKIP() << qPrintable(why);
    struct Case {
        const char* name;
        const char* fps;
        const char* video;
        const char* audio;
        int sampleRate;
        bool speech; // where Open JTalk is installed
        const char* scale;
        const char* style;
        QSize size; // at scale 1
    } const cases[] = {
        {"ride.mp4", "30", "h264", "aac", 44100, true, "1", "classic", {652, 342}},
        {"ride.webm", "60", "vp9", "opus", 48000, true, "1", "classic", {652, 342}},
        {"unspoken.mp4", "30", "h264", "aac", 44100, false, "1", "classic", {652, 342}},
        {"large.mp4", "30", "h264", "aac", 44100, true, "3", "classic", {652, 342}},
        {"modern.mp4", "30", "h264", "aac", 44100, true, "1", "modern", {1152, 648}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // The sample route's last three stops, with their announcements.
        const Ran ran = Faravel({"--routes", FARAVEL_SAMPLES_DIR, "--route", "2", "--section", "6", "--interval",
                                 "1", "--record", path, "--fps", c.fps, "--scale", c.scale, "--style", c.style},
                                dir.path(), c.speech);
        ASSERT_EQ(ran.status, 0) << c.name << ": " << qPrintable(ran.err);
        ASSERT_TRUE(QFile::exists(path)) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList({"*.part"}, QDir::Hidden | QDir::Files), QStringList()) << c.name;
        // Not a terminal: plain lines, the last one the summary.
        EXPECT_FALSE(ran.err.contains(u'\r')) << qPrintable(ran.err);
        const Probed p = Probe(path);
        const int fps = QString::fromLatin1(c.fps).toInt();
        EXPECT_EQ(p.video.codec, QLatin1String(c.video)) << c.name;
        EXPECT_EQ(p.video.rate, QStringLiteral("%1/1").arg(fps)) << c.name;
        EXPECT_EQ(p.video.size, c.size * QString::fromLatin1(c.scale).toInt()) << c.name;
        EXPECT_EQ(p.audio.codec, QLatin1String(c.audio)) << c.name;
        EXPECT_EQ(p.audio.sampleRate, c.sampleRate) << c.name;
        EXPECT_EQ(p.audio.channels, 2) << c.name;
        // Every frame is there: the count the summary gives, the duration's worth of them.
        EXPECT_TRUE(ran.err.contains(QStringLiteral("%1 frames at %2 fps").arg(p.video.frames).arg(fps)))
            << qPrintable(ran.err);
        EXPECT_NEAR(p.video.frames, p.duration * fps, 0.1 * fps) << c.name;
        // Two steps a second apart at least, the lamp test's three seconds, the tail.
        EXPECT_GT(p.duration, 5.5) << c.name;
        // The sound lasts as the pictures do, and is heard: announcements on their sounds.
        const std::vector<int16_t> sound = Sound(path);
        EXPECT_NEAR(double(sound.size()) / 44100, p.duration, 0.1) << c.name;
        const bool spoken = c.speech && HasOpenJTalk();
        // Without Open JTalk the ride still steps through its tape, unspoken, and says so.
        EXPECT_EQ(ran.err.contains(QLatin1String("the recording has no speech")), !spoken) << qPrintable(ran.err);
        if (spoken) {
            EXPECT_GT(Rms(sound, 0, sound.size()), 300) << c.name;
        }
    }
}

TEST(RecordedRide, AFailureSaysWhyAndLeavesNoFileAndTheOldOneAlone) {
    if (const QString why = Missing(); !why.isEmpty()) GTEST_SKIP() << qPrintable(why);
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("kept.mp4"));
    testsupport::WriteFile(old, "an earlier recording");
    struct Case {
        const char* what;
        QStringList args;
        QString path;
        const char* says;
    } const cases[] = {
        {"no such folder", {"--route", "2"}, QStringLiteral("/nonexistent/folder/ride.mp4"), "cannot write"},
        {"no such route", {"--route", "9"}, dir.filePath(QStringLiteral("ride.webm")), "指定した系統のデータがありません"},
        {"a section past the stops", {"--route", "2", "--section", "8"}, dir.filePath(QStringLiteral("ride.webm")),
         "the route could not be set; nothing was written"},
        {"a failure over an older file", {"--route", "9"}, old, "nothing was written"},
    };
    for (const Case& c : cases) {
        QStringList args = {"--routes", FARAVEL_SAMPLES_DIR, "--record", c.path};
        args += c.args;
        const Ran ran = Faravel(args, dir.path());
        EXPECT_EQ(ran.status, 1) << c.what << ": " << qPrintable(ran.err);
        EXPECT_TRUE(ran.err.contains(QString::fromUtf8(c.says))) << c.what << ": " << qPrintable(ran.err);
        EXPECT_EQ(QDir(dir.path()).entryList({"*.part"}, QDir::Hidden | QDir::Files), QStringList()) << c.what;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ride.webm"))));
    QFile kept(old);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("an earlier recording"));
}

// The recorder in the test's own windows, on the test host's clock and the offline mix.
class RecordedFrame : public testsupport::AppWindows {
protected:
    void SetUp() override {
        if (const QString why = Missing(); !why.isEmpty()) GTEST_SKIP() << qPrintable(why);
        ASSERT_TRUE(SoundDevice::RenderOffline(true));
        testsupport::Route().RunFolder = QStringLiteral(FARAVEL_SAMPLES_DIR);
        StartWindows();
    }
    void TearDown() override {
        CloseWindows();
        testsupport::Route().RunFolder.clear();
        SoundDevice::RenderOffline(false);
    }
    // From `start`: the route set at the sample route's third stop, a chime at 1 s, and at
    // 4 s a name that scrolls.
    void Ride(qint64 start) {
        platform::ManualClock& clock = testsupport::Stub().clock();
        CommandLine::PerformRouteSet(ctl(), {QStringLiteral("00002"), QStringLiteral("003")});
        clock.CallAt(start + 1000, nullptr, [] {
            mdlSndAPI::PlaySoundFile(testsupport::Stub(), QStringLiteral(FARAVEL_SAMPLES_DIR "/chime.wav"),
                                     QStringLiteral("S4"), false, 0, nullptr);
        });
        clock.CallAt(start + 4000, nullptr, [this] {
            board().strip()->SetChimei(
                QStringLiteral("ご乗車ありがとうございました。終点、港センターです。"));
        });
    }
};

TEST_F(RecordedFrame, IsTheBoardAtItsTimeAndTheSoundStartsAtItsPlay) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.mp4"));
    platform::ManualClock& clock = testsupport::Stub().clock();
    Recorder recorder(board(), clock, {path, 30, 1, 0, false});
    int status = -1;
    recorder.done = [&status](int s) { status = s; };
    ASSERT_EQ(recorder.Start(), QString());
    const qint64 start = clock.Now();
    Ride(start);
    clock.CallAt(start + 8000, nullptr, [&recorder] { recorder.Finish(); });
    while (status < 0)
        QCoreApplication::processEvents();
    ASSERT_EQ(status, 0);

    // The same ride again, stepped as the tests step, to the time of frame 210 (7 s).
    constexpr int Shown = 210;
    CloseWindows();
    StartWindows();
    const qint64 again = clock.Now();
    Ride(again);
    testsupport::RunDisplay(recorder.TimeOf(Shown) - start - 20);
    clock.FrameAt(again + recorder.TimeOf(Shown) - start);
    const QImage board = this->board().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect strip = this->board().strip()->geometry();

    // The strip moves 9 pixels a frame there: the frame before or after is further off
    // than the codec takes the picture.
    const double at = Difference(FrameOf(path, Shown), board, board.rect());
    const double stripAt = Difference(FrameOf(path, Shown), board, strip);
    EXPECT_LT(at, 4.0);
    EXPECT_LT(stripAt, 6.0);
    for (int n : {Shown - 1, Shown + 1})
        EXPECT_GT(Difference(FrameOf(path, n), board, strip), 1.5 * stripAt) << "frame " << n;

    // Silent until the chime, heard from its frame on.
    const std::vector<int16_t> sound = Sound(path);
    size_t onset = 0;
    while (onset < sound.size() && std::abs(sound[onset]) < 200)
        ++onset;
    EXPECT_NEAR(double(onset) / 44100, 1.0, 0.04);
}

} // namespace
