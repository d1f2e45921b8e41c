#pragma once

#include <QString>
#include <QStyle>
#include <QWidget>

namespace platform {

// The image Qt's Fusion style draws a group box's frame from.
QString FusionFrameImagePath();
// Puts that image into the pixmap cache as the style's own load would find it, without
// loading Qt's image plug-ins; nothing for another style. GroupBox does it at its first paint.
void PrimeFusionFrame(const QStyle& style);

// A titled frame that draws exactly as the style's group box, but measures its title
// only when painted: Qt's group box loads the title's font as soon as it is given one,
// which put a Japanese face into the start-up before any window was on the screen.
// Its children are placed by hand, so the title need not reserve room for them. Meant
// for a frame with a title: without one the style would draw it lower than Qt's does.
class GroupBox : public QWidget {
    Q_OBJECT
public:
    explicit GroupBox(const QString& title, QWidget* parent = nullptr);
    QString title() const { return title_; }
    void setTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    bool primed_ = false;
};

} // namespace platform
