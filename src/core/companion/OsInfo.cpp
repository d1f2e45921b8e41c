/*
 * Asks Qt for the system's display name, else its product type.
 */
#include "core/companion/OsInfo.h"

#include <QSysInfo>

namespace companion {

QString GetOsInfo() {
    QString name = QSysInfo::prettyProductName();
    return name.isEmpty() ? QSysInfo::productType() : name;
}

} // namespace companion
