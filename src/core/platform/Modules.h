#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Where one of the program's own modules (libfaravel_*.so, loaded on first use) may
// lie: beside the program (the build tree), where the installation puts them, then,
// for tests and benchmarks that run elsewhere in the build tree, its top.
QStringList ModulePaths(const QString& fileName);

} // namespace platform
