#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The system names Windows faces ("ＭＳ ゴシック" and friends, the digit and label
// faces of its own family). This maps each of them, with QFont substitutions, to
// the Windows face where installed, else to the nearest installed Japanese face.
// Idempotent; call once a QGuiApplication exists.
void InstallFontSubstitutions();
// The same, choosing among families already listed (FontconfigFamilies), so that Qt's
// font database is read at the first text rather than now.
void InstallFontSubstitutions(const QStringList& installed);

// The installed face each Windows name is mapped to, in a fixed order of the names
// (empty where none is installed): what the substitutions are made from.
QStringList SubstitutionTargets(const QStringList& installed);

// Every family fontconfig knows, by the first name of each font as Qt's database takes
// it; empty without fontconfig. Any thread, before or after the QGuiApplication.
QStringList FontconfigFamilies();

// The installed family a system font name resolves to (after the substitutions).
QString ResolveFamily(const QString& systemName);

} // namespace platform
