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

// One font as fontconfig lists it: its family names with their languages and styles, by
// index, and its foundry (a null string where it names none).
struct FontconfigFont {
    QStringList families;
    QStringList familyLangs;
    QStringList styles;
    QString foundry;
};

// The families Qt's database makes of these fonts, named as it lists them: one family per
// name regardless of case, a second name of the same language and another style being a
// family of its own; a family from more than one foundry is listed once per foundry as
// "Name [foundry]".
QStringList QtFamilyNames(const QList<FontconfigFont>& fonts);

// Every family fontconfig knows, named as QFontDatabase::families() names it; empty
// without fontconfig. Any thread, before or after the QGuiApplication.
QStringList FontconfigFamilies();

// The installed family a system font name resolves to (after the substitutions).
QString ResolveFamily(const QString& systemName);

// The installed faces that draw text of a language, best first, of the sans (Gothic) or
// serif (Mincho) kind: the language's own CJK faces ("zh-Hans", "zh-Hant", "ko"), then
// the Japanese faces the Windows names map to, then the other CJK faces, so that a
// character of another script in a name still finds one. Japanese ("ja", "ja-Hrkt"),
// English and any other language start with the Japanese faces.
QStringList FamiliesForLanguage(const QString& language, bool serif, const QStringList& installed);
// The same among Qt's families.
QStringList FamiliesForLanguage(const QString& language, bool serif);

// The first of `families` with a glyph for every character of `text`; empty where none has.
QString FamilyCovering(const QStringList& families, const QString& text);

} // namespace platform
