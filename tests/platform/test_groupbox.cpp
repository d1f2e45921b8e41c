// The panel's titled frames draw as Qt's own group box does, title measured or not.
#include "core/platform/UiFont.h"
#include "ui/platform/GroupBox.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <cstring>
#include <link.h>
#include <memory>

namespace {

bool ImagePluginLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/imageformats/")) *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

// Gives either kind of box the same size, palette, font and child, so a difference between two
// grabs can only come from how the box draws. Call it once per widget, as each call adds another
// button.
void paint(QWidget& w, bool enabled) {
    w.setGeometry(0, 0, 113, 85);
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    // Must follow the WindowText line above: setColor without a group sets every group, so in the
    // other order white would replace this grey.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    w.setPalette(pal);
    w.setAutoFillBackground(true);
    w.setFont(platform::UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    w.setEnabled(enabled);
    // A child, as the panel's frames hold buttons.
    auto* b = new QPushButton(QStringLiteral("送り"), &w);
    b->setGeometry(4, 16, 38, 32);
}

// Renders the widget without showing it. One fixed format without alpha lets == compare colours
// alone.
QImage grab(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(GroupBox, DrawsAsQtsGroupBox) {
    const struct {
        const char* what;
        QString title;
        bool enabled;
        bool palette; // the panel's black and white, or the style's own colours
    } cases[] = {
        {"enabled", QStringLiteral("バックライト"), true, true},
        {"disabled", QStringLiteral("音合使用不可"), false, true},
        {"Latin title", QStringLiteral("OFF"), true, true},
        {"style's colours", QStringLiteral("音合使用可"), true, false},
        {"style's colours, disabled", QStringLiteral("音合使用可"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QGroupBox qt(c.title);
        platform::GroupBox ours(c.title);
        if (c.palette) {
            paint(qt, c.enabled);
            paint(ours, c.enabled);
        } else {
            // No palette, font or child is set here, so the style's defaults apply to both boxes.
            for (QWidget* w : {static_cast<QWidget*>(&qt), static_cast<QWidget*>(&ours)}) {
                w->setGeometry(0, 0, 113, 85);
                w->setEnabled(c.enabled);
            }
        }
        EXPECT_EQ(grab(ours), grab(qt));
    }
}

TEST(GroupBox, ANewTitleIsDrawn) {
    QGroupBox qt(QStringLiteral("音合使用可"));
    platform::GroupBox ours(QStringLiteral("音合使用不可"));
    paint(qt, true);
    paint(ours, true);
    // Grabbed before setTitle so the old title has been drawn once and a stale one would show
    // below.
    const QImage before = grab(ours);
    ours.setTitle(QStringLiteral("音合使用可"));
    EXPECT_EQ(ours.title(), QStringLiteral("音合使用可"));
    // Equality with Qt's box alone would also hold if neither drew its title.
    EXPECT_NE(grab(ours), before);
    EXPECT_EQ(grab(ours), grab(qt));
}

// Each test runs in a process of its own, so nothing has loaded Qt's image plug-ins yet.
TEST(GroupBox, FusionFindsItsFramePrimedWithoutTheImagePlugins) {
    ASSERT_FALSE(ImagePluginLoaded());
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    ASSERT_TRUE(fusion);
    platform::PrimeFusionFrame(*fusion);
    // The style's own load, as its group box frame makes it.
    const QImage primed = QPixmap(platform::FusionFrameImagePath()).toImage();
    EXPECT_FALSE(primed.isNull());
    EXPECT_FALSE(ImagePluginLoaded()) << "the style's load missed the primed pixmap";
    // The same pixels as Qt's own read of the file.
    QPixmapCache::clear();
    EXPECT_EQ(primed, QPixmap(platform::FusionFrameImagePath()).toImage());
}
