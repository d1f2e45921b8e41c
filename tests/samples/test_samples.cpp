// The generated sample sounds and the demo settings that ./run starts with: the
// sounds ring at sane levels, in tune and end in silence, and on the demo board the
// route set and a data step are heard through SDL's disk driver; the sample routes'
// profiles fit their routes.
#include "core/board/BoardLayout.h"
#include "core/settings/IniFile.h"
#include "core/stepping/FareCsv.h"
#include "core/stepping/RouteProfile.h"
#include "core/sound/SoundDevice.h"
#include "core/sound/mdlSndAPI.h"
#include "support/AppWindows.h"
#include "support/TestSupport.h"
#include "support/TestWiring.h"
#include "ui/app/mdlIniIoEx.h"
#include "ui/board/BoardCell.h"
#include "ui/board/Form1.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/controls/ChimeiCtl_C2.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/frmCtl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <numbers>

namespace {

const QString Samples = QStringLiteral(FARAVEL_SAMPLES_DIR);

// The mono 16-bit samples of a WAV file the generator wrote, as -1..1; empty if it is not one.
std::vector<double> ReadWav(const QString& path, int* rate) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt ") return {};
    const auto u16 = [&](int at) { return int(uint8_t(b[at])) | int(uint8_t(b[at + 1])) << 8; };
    if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16 || b.mid(36, 4) != "data") return {};
    *rate = u16(24) | u16(26) << 16;
    std::vector<double> s;
    for (qsizetype i = 44; i + 1 < b.size(); i += 2)
        s.push_back(int16_t(u16(int(i))) / 32768.0);
    return s;
}

// Strength of one frequency over samples [from, to) seconds (Goertzel), as an amplitude.
double Tone(const std::vector<double>& s, int rate, double hz, double from, double to) {
    const size_t a = size_t(from * rate), b = std::min(s.size(), size_t(to * rate));
    const double c = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double s1 = 0, s2 = 0;
    for (size_t i = a; i < b; ++i) {
        const double v = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = v;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / double(b - a);
}

double Peak(const std::vector<double>& s) {
    double p = 0;
    for (double v : s)
        p = std::max(p, std::abs(v));
    return p;
}

} // namespace

TEST(SampleSounds, RingInTuneAtSaneLevelsAndEndInSilence) {
    const struct {
        const char* file;
        double minSeconds, maxSeconds;
        // The note that must lead in [from, to) seconds, and one that must not.
        double hz, from, to, otherHz;
    } cases[] = {
        {"key.wav", 0.05, 0.15, 2093.0, 0.01, 0.07, 1046.5},
        {"routeset.wav", 0.12, 0.3, 2093.0, 0.11, 0.18, 1046.5},
        {"step.wav", 0.03, 0.12, 0, 0, 0, 0},
        {"chime.wav", 1.2, 2.5, 659.26, 0.02, 0.4, 523.25}, // ピン on E5 ...
        {"chime.wav", 1.2, 2.5, 523.25, 0.5, 0.9, 659.26},  // ... ポーン on C5
        {"notice.wav", 1.5, 3.0, 349.23, 0.02, 0.29, 698.46},
        {"notice.wav", 1.5, 3.0, 698.46, 0.92, 1.4, 349.23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        int rate = 0;
        const std::vector<double> s = ReadWav(Samples + u'/' + QLatin1String(c.file), &rate);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(rate, 44100);
        const double seconds = double(s.size()) / rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        // Loud enough to hear, with headroom under full scale.
        EXPECT_GT(Peak(s), 0.2);
        EXPECT_LT(Peak(s), 0.9);
        // Starts and ends at rest: no click where the sound begins or is cut.
        EXPECT_LT(std::abs(s.front()), 0.002);
        EXPECT_LT(std::abs(s.back()), 0.002);
        EXPECT_LT(Peak({s.end() - rate / 100, s.end()}), 0.02);
        if (c.hz > 0) {
            EXPECT_GT(Tone(s, rate, c.hz, c.from, c.to), 4 * Tone(s, rate, c.otherHz, c.from, c.to));
        }
    }
}

namespace {

// The demo settings loaded as at a first ./run, the windows built, and the mixed
// sound written by SDL's disk driver to a file that the test reads back.
class DemoBoard : public testsupport::AppWindows {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        out = dir.filePath(QStringLiteral("mixed.raw"));
        // The sound device is opened at the first play, so this program hears through a file.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(out));
        ASSERT_TRUE(QFile::copy(Samples + QStringLiteral("/faravel-demo.in4"),
                                dir.filePath(QCoreApplication::applicationName() + QStringLiteral(".in4"))));
        previousFolder = mdlIniIoEx::SetFolder(testsupport::Settings(), dir.path());
        previousDir = QDir::currentPath();
        QDir::setCurrent(Samples); // as ./run starts
        testsupport::Wiring().loadSettings = testsupport::Wiring().RealLoadSettings();
        StartWindows();
    }
    void TearDown() override {
        mdlSndAPI::CloseAllSounds(testsupport::Stub());
        // The next test's device writes to that test's file.
        SoundDevice::Shutdown();
        CloseWindows();
        testsupport::Wiring().loadSettings = nullptr;
        mdlIniIoEx::SetFolder(testsupport::Settings(), previousFolder);
        QDir::setCurrent(previousDir);
    }
    // The loudest sample in the mixed output from byte `from` on.
    double PeakFrom(qint64 from) const {
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(std::max<qint64>(0, from) & ~qint64(3))) return 0;
        const QByteArray b = f.readAll();
        double peak = 0;
        for (qsizetype i = 0; i + 1 < b.size(); i += 2)
            peak = std::max(peak, std::abs(int16_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8) / 32768.0));
        return peak;
    }
    // Waits (the driver writes in real time, slower on a busy machine) until `done`
    // holds; false when it still does not after ten seconds.
    template <typename F> bool Within(F done) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 10000) return false;
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        return true;
    }
    // A sample louder than `level` is written after byte `from`.
    bool HeardSince(qint64 from, double level = 0.1) {
        return Within([&] { return PeakFrom(from) > level; });
    }
    // The output has gone quiet: the last 50 ms written are silence (or the device has
    // not been opened yet).
    bool Silent() {
        return Within([&] {
            return !QFileInfo::exists(out) || (Written() > 8820 && PeakFrom(Written() - 8820) < 0.005);
        });
    }
    qint64 Written() const { return QFileInfo(out).size(); }

    QTemporaryDir dir;
    QString out, previousFolder, previousDir;
};

} // namespace

// Each sample profile is in the program's own form (the editor saves it unchanged), has
// an entry per stop where it has any, a name in every language for each, and IC fares to
// the yen a little under the cash fare of the same cell, for the cells that have a fare.
TEST(SampleRoutes, ProfilesFitTheirRoutes) {
    const QStringList profiles = QDir(Samples).entryList({QStringLiteral("*.route.json")}, QDir::Files);
    EXPECT_GE(profiles.size(), 2);
    for (const QString& name : profiles) {
        SCOPED_TRACE(name.toStdString());
        QFile file(Samples + u'/' + name), csv(Samples + u'/' + name.section(u'.', 0, 0) + QStringLiteral(".csv"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QString why;
        const std::optional<RouteProfile> profile = RouteProfile::Read(bytes, &why);
        ASSERT_TRUE(profile) << why.toStdString();
        EXPECT_EQ(profile->Write(), bytes);
        const FareCsv::ParseResult route = FareCsv::Parse(csv.readAll());
        ASSERT_TRUE(route.ok());
        if (profile->stops.empty()) continue;
        ASSERT_EQ(profile->stops.size(), route.records.size());
        for (size_t row = 0; row < route.records.size(); ++row) {
            const RouteProfile::Stop& stop = profile->stops[row];
            for (const char* language : {"en", "zh-Hans", "zh-Hant", "ko"})
                EXPECT_FALSE(stop.name(QString::fromLatin1(language)).isEmpty()) << row << " " << language;
            const std::vector<int32_t> ic = stop.icFares();
            for (size_t k = 0; k < ic.size(); ++k) {
                const int cash = route.records[row].cols[k + 1];
                if (cash <= 0) continue;
                EXPECT_LT(ic[k], cash) << row << " ticket " << k + 1;
                EXPECT_GT(ic[k], cash - 10) << row << " ticket " << k + 1;
            }
        }
    }
}

TEST_F(DemoBoard, LooksLikeAnLedBoard) {
    // Black faces with amber digits, a black strip with amber dots, white numbers, 次は on.
    EXPECT_EQ(board().cell(1)->BackColor(), 0x000000u);
    EXPECT_EQ(board().cell(1)->DegitForeColor(), 0x0080FFu);
    EXPECT_EQ(board().strip()->BackColor(), 0x000000u);
    EXPECT_EQ(board().strip()->ForeColor(), 0x00A4FFu);
    EXPECT_EQ(board().label(1)->ForeColor(), 0xFFFFFFu);
    EXPECT_EQ(options().controls().Combo6->currentIndex(), 1);
    // Every sound box names a generated file that is there.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        const QString path = options().controls().txtSelectSound[size_t(i)]->text();
        EXPECT_TRUE(QFileInfo(path).isFile()) << i << " " << path.toStdString();
    }
}

TEST_F(DemoBoard, PanelsShowWithoutAnErrorAndOnlyTheStripSaysNext) {
    using namespace BoardLayout;
    // Where the built-in panel prints its large 次は: the demo's strip shows 次は itself.
    const QRect printedNext(0, 0, StripRect().left() - 8, StripRect().bottom() + 8);
    const QImage builtin = board().builtInPicture(0).image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(builtin.size(), QSize(Width, Height));
    testsupport::MessageCapture messages;
    QImage off;
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(state);
        const QString path = options().controls().txtSelectPanel[size_t(state)]->text();
        ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(Samples).absoluteFilePath());
        ctl().Option4_Click(state);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        const QImage shown = board().Picture().convertToFormat(QImage::Format_RGB32);
        // Drawn at the top-left in its own size: exactly the board's, or it would cut off or leave grey.
        ASSERT_EQ(shown.size(), QSize(Width, Height));
        EXPECT_EQ(shown, QImage(path).convertToFormat(QImage::Format_RGB32));
        if (state == 0)
            off = shown;
        else
            EXPECT_NE(shown, off) << "a backlit state looks unlit";
        // The printed 次は is gone from the panel.
        EXPECT_NE(shown.copy(printedNext), builtin.copy(printedNext));
    }
    // Unlit, the rest of the picture is the built-in board, so every cell, label, the
    // strip and the note stay where the controls are.
    int differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (!printedNext.contains(x, y) && off.pixel(x, y) != builtin.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(DemoBoard, RouteSetAndDataStepAreHeard) {
    const qint64 before = Written();
    ctl().Command1_Click(0); // untouched dials: route 0 from section 1
    testsupport::RunDisplay(3000); // the lamp test
    EXPECT_TRUE(HeardSince(before)) << "route set";
    ASSERT_TRUE(Silent());
    const qint64 quiet = Written();
    ctl().Command2_Click(1); // データ送り: a stop whose column 150 holds 1
    EXPECT_TRUE(HeardSince(quiet)) << "data step";
}

TEST_F(DemoBoard, EveryFormatIsHeard) {
    for (const char* name : {"chime.wav", "arrive.mp3", "terminus.mid"}) {
        const QString path = Samples + u'/' + QLatin1String(name);
        if (!QFileInfo(path).isFile()) {
            EXPECT_STREQ(name, "arrive.mp3") << "only the MP3 may be missing (no encoder at build time)";
            continue;
        }
        mdlSndAPI::CloseAllSounds(testsupport::Stub());
        ASSERT_TRUE(Silent()) << name;
        const qint64 before = Written();
        mdlSndAPI::PlaySoundFile(testsupport::Stub(), path, QStringLiteral("S2"), false, 0);
        EXPECT_TRUE(HeardSince(before, 0.05)) << name;
    }
}

TEST_F(DemoBoard, PlayingLeavesTheProgramEndableBySignals) {
    mdlSndAPI::PlaySoundFile(testsupport::Stub(), Samples + QStringLiteral("/key.wav"), QStringLiteral("S1"),
                             false, 0);
    ASSERT_TRUE(HeardSince(0, 0.05));
    // The sound library must not take over the signals a session or Ctrl+C ends the program with.
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(sig, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << sig;
    }
}
