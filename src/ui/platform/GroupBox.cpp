#include "ui/platform/GroupBox.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <utility>

namespace platform {
namespace {

// Qt's key for a pixmap loaded from a file: its path, time and size, each number as the
// bytes of its type in memory order, a byte's low digit first.
template <typename T>
QString PixmapCacheNumber(T value) {
    static const char digits[] = "0123456789abcdef";
    QString s;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        s += QLatin1Char(digits[bytes[i] & 0xf]);
        s += QLatin1Char(digits[bytes[i] >> 4]);
    }
    return s;
}

} // namespace

QString FusionFrameImagePath() {
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
}

void PrimeFusionFrame(const QStyle& style) {
    // Fusion reads the frame from its resources at its first group box. Read by name, Qt's
    // image reader asks every image plug-in first whether it reads PNG, which loads them
    // all (Qt Svg among them: some 0.5 MiB and a millisecond of the first paint); read as a
    // PNG, it goes into the pixmap cache where the style's load finds it.
    if (style.name() != QLatin1String("fusion")) return;
    const QString path = FusionFrameImagePath();
    const QFileInfo info(path);
    if (!info.exists()) return;
    const QString key = QLatin1String("qt_pixmap") + info.absoluteFilePath() +
                        PixmapCacheNumber(static_cast<uint>(info.lastModified().toSecsSinceEpoch())) +
                        PixmapCacheNumber(static_cast<quint64>(info.size())) +
                        PixmapCacheNumber(static_cast<uint>(0)); // a pixmap, not a bitmap
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) QPixmapCache::insert(key, QPixmap::fromImage(image));
}

GroupBox::GroupBox(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {}

void GroupBox::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    update();
}

void GroupBox::paintEvent(QPaintEvent*) {
    // The option a titled, unchecked, framed group box gives its style.
    QStyleOptionGroupBox option;
    option.initFrom(this);
    option.text = title_;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!title_.isEmpty()) option.subControls |= QStyle::SC_GroupBoxLabel;
    if (!option.palette.isBrushSet(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText))
        option.textColor = QColor(style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, this));
    if (!std::exchange(primed_, true)) PrimeFusionFrame(*style());
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace platform
