#pragma once

#include <QString>

namespace companion {

// Name of the running operating system, for example "Debian GNU/Linux 12 (bookworm)".
QString GetOsInfo();

} // namespace companion
