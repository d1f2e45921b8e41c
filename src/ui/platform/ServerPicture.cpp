/*
 * Keeps an image in a pixmap on the X server and has the server copy parts of it, or fill plain
 * rectangles, straight onto a widget's window. Make checks that the window's pixel layout matches
 * the image's and creates the graphics context; Upload then fills the pixmap, and CopyTo and Fill
 * draw with that same context. Requests go through Qt's own connection and may wait in its buffer
 * until Flush. Built without XCB, Make gives nothing and the other methods are empty.
 */
#include "ui/platform/ServerPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#if FARAVEL_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#endif

namespace platform {

#if FARAVEL_HAVE_XCB

namespace {

// internalWinId is 0 for a widget that draws in an ancestor's window; then the nearest native
// ancestor is taken, or null if there is none yet.
const QWidget* NativeOf(const QWidget& widget) {
    return widget.internalWinId() ? &widget : widget.nativeParentWidget();
}

// The depth of `window` when its pixels are 32-bit 0x00RRGGBB words in the client's byte
// order, as a Format_RGB32 image holds them; else 0.
uint8_t DepthOfPlainRgb(xcb_connection_t* c, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return 0;
    // Each reply waits for the server, so this check costs round trips; it runs only in Make. A
    // failed request gives null, which the test below and free both take.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    uint8_t depth = 0;
    if (geometry && attributes && (geometry->depth == 24 || geometry->depth == 32)) {
        // A depth of 24 says nothing of the storage: a server may pack such pixels in 3 bytes, and
        // an image of 4-byte pixels would not fit.
        bool words = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
            if (f.data->depth == geometry->depth) words = f.data->bits_per_pixel == 32;
        // The window's attributes name its visual only by id, so the visuals of every screen and
        // depth are searched for it.
        bool rgb = false;
        for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
            for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
                for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                    if (v.data->visual_id == attributes->visual)
                        rgb = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                              v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
        if (words && rgb) depth = geometry->depth;
    }
    std::free(geometry);
    std::free(attributes);
    return depth;
}

} // namespace

struct ServerPicture::Server {
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0; // where the GC was made: the pixmap's root and depth
    uint8_t depth = 0;
    xcb_gcontext_t gc = 0;
    xcb_pixmap_t pixmap = 0;
    QSize size;
    // Mirrors the GC's foreground, which Make also starts at 0, so that Fill can skip a change
    // that would change nothing.
    uint32_t foreground = 0;

    ~Server() {
        // The connection goes with the application; a picture outliving it has nothing to free.
        if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) return;
        if (pixmap) xcb_free_pixmap(c, pixmap);
        if (gc) xcb_free_gc(c, gc);
        // Frees are only queued like other requests; the flush sends them now.
        xcb_flush(c);
    }
    // The window to draw on and `widget`'s place in it; 0 while it has none.
    xcb_window_t place(const QWidget& widget, QPoint& offset) const {
        const QWidget* native = NativeOf(widget);
        if (!native) return 0;
        // The server knows only the native window, so a child widget's coordinates must be shifted
        // by its position in that window.
        offset = widget.mapTo(native, QPoint());
        return static_cast<xcb_window_t>(native->internalWinId());
    }
};

std::unique_ptr<ServerPicture> ServerPicture::Make(const QWidget& widget) {
    if (QGuiApplication::platformName() != QLatin1StringView("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWidget* native = NativeOf(widget);
    // Positions and sizes go to the server unscaled, so widget units must equal pixels: a ratio of
    // 1 only.
    if (!x11 || !x11->connection() || !native || widget.devicePixelRatioF() != 1.0) return nullptr;
    auto server = std::make_unique<Server>();
    server->c = x11->connection();
    server->window = static_cast<xcb_window_t>(native->internalWinId());
    server->depth = DepthOfPlainRgb(server->c, server->window);
    if (server->depth == 0) return nullptr;
    server->gc = xcb_generate_id(server->c);
    // A copy from a pixmap is never clipped by another window: no exposure events.
    const uint32_t values[] = {0, 0};
    // The values follow the order of the mask's bits: foreground 0, then graphics exposures off.
    // The check waits for the server's answer, so a failure shows here and not later as an error
    // on Qt's connection.
    if (xcb_generic_error_t* e = xcb_request_check(
            server->c, xcb_create_gc_checked(server->c, server->gc, server->window,
                                             XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values))) {
        std::free(e);
        // No GC exists under this id, so the destructor must not free it.
        server->gc = 0;
        return nullptr;
    }
    return std::unique_ptr<ServerPicture>(new ServerPicture(std::move(server)));
}

ServerPicture::ServerPicture(std::unique_ptr<Server> server) : x_(std::move(server)) {}

// Defaulted here, where Server is a complete type; unique_ptr needs that to delete it.
ServerPicture::~ServerPicture() = default;

void ServerPicture::Upload(const QImage& image) {
    Server& x = *x_;
    // A pixmap's size is fixed, so another size needs a new one, while the same size is
    // overwritten in place. The size starts out invalid, so the first image makes the pixmap.
    if (image.size() != x.size) {
        if (x.pixmap) xcb_free_pixmap(x.c, x.pixmap);
        x.pixmap = xcb_generate_id(x.c);
        xcb_create_pixmap(x.c, x.depth, x.pixmap, x.window, static_cast<uint16_t>(image.width()),
                          static_cast<uint16_t>(image.height()));
        x.size = image.size();
    }
    // In bands of rows that each fit in a request.
    const auto line = static_cast<uint32_t>(image.bytesPerLine());
    // The limit is in units of 4 bytes, and 64 bytes are left for the request's header. With a
    // limit of 65535 units that gives 262076 bytes: an image 1000 pixels wide has lines of 4000
    // bytes, so 65 rows go in a request and 200 rows take four.
    const uint32_t maxBytes = xcb_get_maximum_request_length(x.c) * 4u - 64u;
    const int band = std::max(1, static_cast<int>(maxBytes / line));
    for (int y = 0; y < image.height(); y += band) {
        const int rows = std::min(band, image.height() - y);
        xcb_put_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, x.pixmap, x.gc, static_cast<uint16_t>(image.width()),
                      static_cast<uint16_t>(rows), 0, static_cast<int16_t>(y), 0, x.depth,
                      line * static_cast<uint32_t>(rows), image.constScanLine(y));
    }
}

// The widget's place is looked up at each call, so a widget moved within its window is still hit.
// X wants pixmap, GC and target of one root and depth, so the widget's window must match the one
// Make was given. Before the first Upload nothing is drawn.
void ServerPicture::CopyTo(const QWidget& widget, const QRect& source, const QPoint& at) {
    Server& x = *x_;
    QPoint offset;
    const xcb_window_t window = x.place(widget, offset);
    if (!window || !x.pixmap || source.isEmpty()) return;
    const QPoint to = offset + at;
    xcb_copy_area(x.c, x.pixmap, window, x.gc, static_cast<int16_t>(source.x()), static_cast<int16_t>(source.y()),
                  static_cast<int16_t>(to.x()), static_cast<int16_t>(to.y()), static_cast<uint16_t>(source.width()),
                  static_cast<uint16_t>(source.height()));
}

void ServerPicture::Fill(const QWidget& widget, const QRect& rect, unsigned rgb) {
    Server& x = *x_;
    QPoint offset;
    const xcb_window_t window = x.place(widget, offset);
    if (!window || rect.isEmpty()) return;
    const uint32_t pixel = rgb & 0xFFFFFFu;
    // In a 32-bit window the top byte is alpha and must be full for an opaque fill. 0x80FF0000
    // becomes 0xFFFF0000 at depth 32 and 0x00FF0000 at depth 24.
    const uint32_t foreground = x.depth == 32 ? pixel | 0xFF000000u : pixel;
    if (foreground != x.foreground) {
        xcb_change_gc(x.c, x.gc, XCB_GC_FOREGROUND, &foreground);
        x.foreground = foreground;
    }
    const xcb_rectangle_t r{static_cast<int16_t>(offset.x() + rect.x()), static_cast<int16_t>(offset.y() + rect.y()),
                            static_cast<uint16_t>(rect.width()), static_cast<uint16_t>(rect.height())};
    xcb_poly_fill_rectangle(x.c, window, x.gc, 1, &r);
}

void ServerPicture::Flush() {
    xcb_flush(x_->c);
}

#else

// Empty but complete, so that the unique_ptr member still compiles; Make never creates one.
struct ServerPicture::Server {};

std::unique_ptr<ServerPicture> ServerPicture::Make(const QWidget&) {
    return nullptr;
}
ServerPicture::ServerPicture(std::unique_ptr<Server> server) : x_(std::move(server)) {}
ServerPicture::~ServerPicture() = default;
void ServerPicture::Upload(const QImage&) {}
void ServerPicture::CopyTo(const QWidget&, const QRect&, const QPoint&) {}
void ServerPicture::Fill(const QWidget&, const QRect&, unsigned) {}
void ServerPicture::Flush() {}

#endif

} // namespace platform
