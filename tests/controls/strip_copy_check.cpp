// Run by ChimeiServerCopy on an X server of its own: a long name's scroll on a real display,
// where the server copies the frames, read back off the screen after every frame and held
// against the frame the strip paints for that time. Prints what differs; exit 0 when none,
// 77 when the display has no server copy.
#include "core/platform/Host.h"
#include "support/StubHost.h"
#include "ui/controls/ChimeiCtl_C2.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace {

int failures = 0;

QImage OnScreen(const QWidget& board, const QRect& rect) {
    return board.screen()->grabWindow(board.winId(), rect.x(), rect.y(), rect.width(), rect.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The strip as the server shows it against the strip's own frame at display time `at`.
bool Same(const QWidget& board, const ChimeiCtl_C& strip, qint64 at, const char* when) {
    const QImage shown = OnScreen(board, strip.geometry());
    const QImage painted = strip.FrameAt(at).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (shown.pixel(x, y) != painted.pixel(x, y)) {
                std::printf("%s, at %lld ms (surface at x %d): pixel %d,%d is %08x on screen, %08x painted\n", when,
                            static_cast<long long>(at), strip.SurfaceX(), x, y, shown.pixel(x, y),
                            painted.pixel(x, y));
                ++failures;
                return false;
            }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::ManualClock& clock = testsupport::Stub().clock();
    clock.frameMs = 16;

    QWidget board;
    board.setAttribute(Qt::WA_OpaquePaintEvent, false);
    board.setFixedSize(652, 342);
    auto* strip = new ChimeiCtl_C2(testsupport::Stub(), &board);
    strip->setGeometry(136, 36, ChimeiCtl_C::FrameWidth, ChimeiCtl_C::SurfaceHeight);
    strip->setTsugiwaMode(1); // a second colour on the surface
    strip->setBackColor(0x202020);
    strip->setSpeed(37);
    strip->setScrollStartWait(0);
    board.show();
    if (!QTest::qWaitForWindowExposed(&board)) {
        std::printf("the window was never shown\n");
        return 1;
    }
    // Three frames' width and more: the columns painted ahead are painted anew on the way.
    strip->SetChimei(QStringLiteral("あいうえおかきくけこさし一二三四五六七八九あいうえおかきくけこさし"));
    QTest::qWait(50); // Qt paints the pass's start

    // A pass to its end, the name leaving the frame, and the next pass's start: Qt paints
    // nothing meanwhile, so what shows is what the server copied.
    const int before = strip->ServerFrames();
    const qint64 start = clock.Now();
    int frames = 0;
    while (clock.Now() - start < 2000 && failures == 0) {
        clock.Advance(16);
        ++frames;
        Same(board, *strip, clock.Now(), "a frame of the move");
    }
    if (strip->ServerFrames() == before) {
        std::printf("no frame was copied by the server (%s)\n", qPrintable(QGuiApplication::platformName()));
        return 77;
    }
    if (strip->ServerFrames() - before < frames - 2) {
        std::printf("only %d of %d frames were copied by the server\n", strip->ServerFrames() - before, frames);
        ++failures;
    }

    // A window over the strip and away again: the exposed strip shows where it stands now,
    // not the last picture Qt painted.
    clock.Advance(16 * 5);
    {
        QWidget cover;
        cover.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        cover.setGeometry(board.geometry());
        cover.show();
        (void)QTest::qWaitForWindowExposed(&cover);
        QTest::qWait(50);
    }
    QTest::qWait(100);
    Same(board, *strip, clock.Now(), "after the strip was covered and shown again");

    std::printf("%d frames, %d copied by the server, %d differing\n", frames, strip->ServerFrames() - before,
                failures);
    return failures == 0 ? 0 : 1;
}
