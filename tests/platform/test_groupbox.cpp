// The panel's titled frames draw as Qt's own group box does, title measured or not.
#include "core/platform/UiFont.h"
#include "ui/platform/GroupBox.h"

#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

void paint(QWidget& w, bool enabled) {
    w.setGeometry(0, 0, 113, 85);
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    w.setPalette(pal);
    w.setAutoFillBackground(true);
    w.setFont(platform::UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    w.setEnabled(enabled);
    // A child, as the panel's frames hold buttons.
    auto* b = new QPushButton(QStringLiteral("送り"), &w);
    b->setGeometry(4, 16, 38, 32);
}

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
    const QImage before = grab(ours);
    ours.setTitle(QStringLiteral("音合使用可"));
    EXPECT_EQ(ours.title(), QStringLiteral("音合使用可"));
    EXPECT_NE(grab(ours), before);
    EXPECT_EQ(grab(ours), grab(qt));
}
