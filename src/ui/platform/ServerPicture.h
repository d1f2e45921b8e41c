#pragma once

#include <QRect>
#include <memory>

class QImage;
class QWidget;

namespace platform {

// A picture kept by the display server and copied onto a widget's place on screen by the
// server itself: a frame that only shows pixels already painted costs a request, with no
// repaint, no upload and no round trip. Only on an X11 display whose windows take 32-bit
// RGB pixels as they lie in memory; elsewhere Make gives none and the caller repaints.
// What it copies is the caller's to keep true: Qt still paints the widget whenever it
// repaints it.
class ServerPicture {
public:
    // For `widget`'s window; nullptr where the display has no such copy.
    static std::unique_ptr<ServerPicture> Make(const QWidget& widget);
    ~ServerPicture();
    ServerPicture(const ServerPicture&) = delete;
    ServerPicture& operator=(const ServerPicture&) = delete;

    // Replaces the picture with `image` (Format_RGB32).
    void Upload(const QImage& image);
    // Copies `source` of the picture to `at` of `widget` (its own coordinates).
    void CopyTo(const QWidget& widget, const QRect& source, const QPoint& at);
    // Fills `rect` of `widget` with an opaque colour (0xAARRGGBB).
    void Fill(const QWidget& widget, const QRect& rect, unsigned rgb);
    // Sends what was asked.
    void Flush();

    struct Server;

private:
    explicit ServerPicture(std::unique_ptr<Server> server);
    std::unique_ptr<Server> x_;
};

} // namespace platform
