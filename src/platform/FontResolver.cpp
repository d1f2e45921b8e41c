/*
 * Maps a fixed set of Windows face names to installed faces, through Qt's font substitutions or by
 * direct lookup. One table drives both: each row pairs the spellings of a face with its
 * candidates, and the first candidate installed wins. The installed families come from Qt's
 * database or from a list the caller passes in. A flag shared by both installers lets the
 * substitutions be made once per run.
 */
#include "platform/FontResolver.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#if FARAVEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace platform {
namespace {

struct Mapping {
    QStringList names;      // how the system spells the face
    QStringList candidates; // installed faces to try, best first
};

const QList<Mapping>& mappings() {
    static const QList<Mapping> m = {
        {{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic")},
         {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
          QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic")}},
        {{QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho")},
         {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"),
          QStringLiteral("Noto Serif CJK JP")}},
        {{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")},
         {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
          QStringLiteral("Noto Sans CJK JP")}},
        // Label digit faces of the system's own family: a bold, upright sans.
        {{QStringLiteral("Kz_NumC1"), QStringLiteral("カルネオ数字平体")},
         {QStringLiteral("Kz_NumC1"), QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic"),
          QStringLiteral("IPAGothic")}},
    };
    return m;
}

// Returns the candidate's own spelling, not the one in the families list, and an empty string when
// none is installed.
QString firstInstalled(const QStringList& candidates, const QStringList& families) {
    for (const QString& c : candidates)
        if (families.contains(c, Qt::CaseInsensitive)) return c;
    return QString();
}

bool& substitutionsInstalled() {
    static bool done = false;
    return done;
}

} // namespace

void InstallFontSubstitutions() {
    // Qt's families only where they are still needed: listing them reads its whole database.
    if (!substitutionsInstalled()) InstallFontSubstitutions(QFontDatabase::families());
}

QStringList SubstitutionTargets(const QStringList& installed) {
    QStringList targets;
    // A row without an installed face still adds its empty string, so that index i here stays row
    // i of the table for the installer.
    for (const Mapping& m : mappings())
        targets << firstInstalled(m.candidates, installed);
    return targets;
}

void InstallFontSubstitutions(const QStringList& installed) {
    if (substitutionsInstalled()) return;
    // Set even if no target turns up below, so a later call with a fuller list changes nothing.
    substitutionsInstalled() = true;
    const QStringList targets = SubstitutionTargets(installed);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const QString& target = targets[i];
        if (target.isEmpty()) continue;
        // With only IPAGothic installed, both spellings of MS Gothic point to it; with MS Gothic
        // itself installed, just the full-width spelling does, since a face needs no substitute
        // for itself.
        for (const QString& name : mappings()[i].names)
            if (name.compare(target, Qt::CaseInsensitive) != 0) QFont::insertSubstitution(name, target);
    }
}

QString ResolveFamily(const QString& systemName) {
    for (const Mapping& m : mappings())
        if (m.names.contains(systemName, Qt::CaseInsensitive)) {
            // Asks Qt's database afresh, whatever list the substitutions were made from.
            const QString target = firstInstalled(m.candidates, QFontDatabase::families());
            return target.isEmpty() ? systemName : target;
        }
    return systemName;
}

QStringList FontconfigFamilies() {
    QStringList families;
#if FARAVEL_HAVE_FONTCONFIG
    FcPattern* all = FcPatternCreate();
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = all && family ? FcFontList(nullptr, all, family) : nullptr;
    if (fonts) {
        families.reserve(fonts->nfont);
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            // The string belongs to the pattern, so it is copied into a QString before the set is
            // destroyed.
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
                families << QString::fromUtf8(reinterpret_cast<const char*>(name));
        }
        FcFontSetDestroy(fonts);
    }
    if (family) FcObjectSetDestroy(family);
    if (all) FcPatternDestroy(all);
#endif
    return families;
}

} // namespace platform
