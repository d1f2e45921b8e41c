#pragma once

#include <QString>

namespace platform {

// The system names Windows faces ("ＭＳ ゴシック" and friends, the digit and label
// faces of its own family). This maps each of them, with QFont substitutions, to
// the Windows face where installed, else to the nearest installed Japanese face.
// Idempotent; call once a QGuiApplication exists.
void InstallFontSubstitutions();

// The installed family a system font name resolves to (after the substitutions).
QString ResolveFamily(const QString& systemName);

} // namespace platform
