#pragma once

#include <QFont>
#include <QString>

namespace platform {

// A font given as the system gives it (family and points on a 96-dpi screen),
// sized in pixels so layouts in twips hold on every screen.
inline QFont UiFont(const QString& family, qreal points, bool bold = false) {
    QFont f(family);
    f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

} // namespace platform
