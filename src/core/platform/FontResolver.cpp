/*
 * Finds installed fonts to stand in for Japanese Windows faces, to suit a language, or to cover a
 * given text. One fixed table ties each Windows face to its candidates; it feeds both the
 * substitutions registered with QFont, once per process, and the lookups by name. The language
 * lists start from the same table and add the Noto CJK faces in an order that depends on the
 * language. Apart from these, FontconfigFamilies asks fontconfig for the fonts and QtFamilyNames
 * turns the answer into names spelled as Qt spells them.
 */
#include "core/platform/FontResolver.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QStringList>

#include <algorithm>

#if FARAVEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace platform {
namespace {

struct Mapping {
    QStringList names;      // how the system spells the face
    QStringList candidates; // installed faces to try, best first
};

// The order of the entries matters to InstallFontSubstitutions, which pairs them by index with the
// targets. The real face heads its own candidates, so it wins wherever it is installed.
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

// Returns the candidate's spelling, not the installed one, and an empty string when none is there.
QString firstInstalled(const QStringList& candidates, const QStringList& families) {
    for (const QString& c : candidates)
        if (families.contains(c, Qt::CaseInsensitive)) return c;
    return QString();
}

// The installed face a Windows name maps to; the name itself where none is installed or it
// names no Windows face.
QString ResolveFamilyAmong(const QString& systemName, const QStringList& installed) {
    for (const Mapping& m : mappings())
        if (m.names.contains(systemName, Qt::CaseInsensitive)) {
            const QString target = firstInstalled(m.candidates, installed);
            return target.isEmpty() ? systemName : target;
        }
    return systemName;
}

// One flag for both overloads of InstallFontSubstitutions, so whichever runs first settles the
// substitutions for the process.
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
    // An entry without an installed candidate still adds an empty string, which keeps the
    // positions in step with mappings().
    for (const Mapping& m : mappings())
        targets << firstInstalled(m.candidates, installed);
    return targets;
}

void InstallFontSubstitutions(const QStringList& installed) {
    if (substitutionsInstalled()) return;
    substitutionsInstalled() = true;
    const QStringList targets = SubstitutionTargets(installed);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const QString& target = targets[i];
        if (target.isEmpty()) continue;
        // A face is not made a substitute for itself: with MS Gothic installed only the full-width
        // name is mapped to it, with IPAGothic both names are.
        for (const QString& name : mappings()[i].names)
            if (name.compare(target, Qt::CaseInsensitive) != 0) QFont::insertSubstitution(name, target);
    }
}

// Asks Qt for its families at each call; nothing is kept between calls.
QString ResolveFamily(const QString& systemName) {
    return ResolveFamilyAmong(systemName, QFontDatabase::families());
}

QStringList FamiliesForLanguage(const QString& language, bool serif, const QStringList& installed) {
    // Noto's monospaced sans keeps Latin at half a cell, as the Japanese Gothic face does.
    const auto faces = [serif](const char* region) {
        const QString r = QLatin1String(region);
        return serif ? QStringList{QStringLiteral("Noto Serif CJK ") + r}
                     : QStringList{QStringLiteral("Noto Sans Mono CJK ") + r, QStringLiteral("Noto Sans CJK ") + r};
    };
    // May come back as the Windows name itself when no candidate is installed; the filter at the
    // end then drops it.
    QStringList japanese{ResolveFamilyAmong(serif ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("ＭＳ ゴシック"),
                                            installed)};
    japanese << faces("JP");
    QStringList wanted;
    // The whole tag is compared, so zh-CN, like an unknown or empty language, takes the last
    // branch with the Japanese faces first.
    if (language.compare(QLatin1String("zh-Hans"), Qt::CaseInsensitive) == 0)
        wanted << faces("SC") << japanese << faces("TC") << faces("KR");
    else if (language.compare(QLatin1String("zh-Hant"), Qt::CaseInsensitive) == 0)
        wanted << faces("TC") << faces("HK") << japanese << faces("SC") << faces("KR");
    else if (language.compare(QLatin1String("ko"), Qt::CaseInsensitive) == 0)
        wanted << faces("KR") << japanese << faces("SC") << faces("TC");
    else
        wanted << japanese << faces("KR") << faces("SC") << faces("TC");
    QStringList families;
    // Keeps the wanted order and drops repeats, as the mapped Gothic face may be one that
    // faces("JP") names too. With only Noto Sans CJK JP and SC installed, zh-Hans without serif
    // gives SC, then JP.
    for (const QString& w : wanted)
        if (!w.isEmpty() && installed.contains(w, Qt::CaseInsensitive) && !families.contains(w, Qt::CaseInsensitive))
            families << w;
    return families;
}

QStringList FamiliesForLanguage(const QString& language, bool serif) {
    // Kept for the life of the process, so a font installed after the first question for a
    // language is not seen. The key ignores case and holds the style: zh-Hans with serif is
    // zh-hans/serif.
    static QHash<QString, QStringList> known;
    const QString key = language.toLower() + (serif ? QStringLiteral("/serif") : QStringLiteral("/sans"));
    const auto at = known.constFind(key);
    if (at != known.constEnd()) return *at;
    return known[key] = FamiliesForLanguage(language, serif, QFontDatabase::families());
}

QString FamilyCovering(const QStringList& families, const QString& text) {
    static QHash<QString, QRawFont> faces;
    // Whole code points, so that a character beyond U+FFFF is asked for once and not as two
    // surrogates. An empty text is covered by the first family with a valid face.
    const QList<uint> characters = text.toUcs4();
    for (const QString& family : families) {
        auto at = faces.find(family);
        if (at == faces.end()) {
            QFont font(family);
            // Without this, glyphs merged in from other fonts could count as the family's own.
            font.setStyleStrategy(QFont::NoFontMerging);
            // A face that turns out invalid is kept as well, so it is not loaded again for each
            // text.
            at = faces.insert(family, QRawFont::fromFont(font));
        }
        if (!at->isValid()) continue;
        if (std::all_of(characters.begin(), characters.end(),
                        [&at](uint c) { return at->supportsCharacter(c); }))
            return family;
    }
    return QString();
}

QStringList QtFamilyNames(const QList<FontconfigFont>& fonts) {
    struct Family {
        QString name;
        QStringList foundries;
    };
    // Sorted, regardless of case, as Qt keeps its families.
    QList<Family> families;
    const auto add = [&families](const QString& name, const QString& foundry) {
        const auto at =
            std::lower_bound(families.begin(), families.end(), name, [](const Family& f, const QString& n) {
                return f.name.compare(n, Qt::CaseInsensitive) < 0;
            });
        // A name differing only in case joins the existing family, whose first spelling stays. The
        // reference holds until the next insertion, which is after this call.
        Family& family = at != families.end() && at->name.compare(name, Qt::CaseInsensitive) == 0
                             ? *at
                             : *families.insert(at, {name, {}});
        // A font that names no foundry joins the family's only foundry.
        if (foundry.isNull() && family.foundries.size() == 1) return;
        // The order of the fonts counts: a font without a foundry that comes first takes an entry
        // of its own, and a named foundry after it makes two.
        if (!family.foundries.contains(foundry, Qt::CaseInsensitive)) family.foundries << foundry;
    };
    for (const FontconfigFont& font : fonts) {
        if (font.families.isEmpty()) continue;
        const QString lang = font.familyLangs.value(0);
        const QString style = font.styles.value(0);
        add(font.families[0], font.foundry);
        // A further name counts as a family when it is in the first one's language but has another
        // style: Foo with Light and Foo Light with Regular, both en, give two families. A missing
        // style is taken as the first one, so such a name is left out.
        for (qsizetype k = 1; k < font.families.size(); ++k) {
            const QString altStyle = k < font.styles.size() ? font.styles[k] : style;
            const QString altLang = k < font.familyLangs.size() ? font.familyLangs[k] : lang;
            // Otherwise an alias, which Qt does not list.
            if (altLang == lang && altStyle != style) add(font.families[k], font.foundry);
        }
    }
    QStringList names;
    for (const Family& f : families) {
        // The foundry is shown only where it tells two apart: Courier from adobe and misc becomes
        // Courier [adobe] and Courier [misc].
        if (f.foundries.size() == 1) {
            names << f.name;
            continue;
        }
        for (const QString& foundry : f.foundries)
            names << (foundry.isEmpty() ? f.name
                                        : f.name + QStringLiteral(" [") + foundry + QLatin1Char(']'));
    }
    return names;
}

QStringList FontconfigFamilies() {
    // Stays empty in a build without fontconfig, and the result is then an empty list.
    QList<FontconfigFont> listed;
#if FARAVEL_HAVE_FONTCONFIG
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetCreate();
    if (all && objects) {
        // The very objects Qt's database asks for: fontconfig's list comes back in an order
        // that depends on them, and which spelling of a family and which foundry come first
        // depends on that order.
        for (const char* object :
             {FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_FILE, FC_INDEX, FC_LANG, FC_CHARSET,
              FC_FOUNDRY, FC_SCALABLE, FC_PIXEL_SIZE, FC_WIDTH, FC_FAMILYLANG})
            FcObjectSetAdd(objects, object);
#if FC_VERSION >= 20297
        FcObjectSetAdd(objects, FC_CAPABILITY);
#endif
        if (FcFontSet* fonts = FcFontList(nullptr, all, objects)) {
            listed.reserve(fonts->nfont);
            // The strings belong to the pattern, so they are copied into QStrings before the font
            // set is destroyed. The loop ends at the first index without a value.
            const auto strings = [](FcPattern* font, const char* object) {
                QStringList values;
                FcChar8* value = nullptr;
                for (int k = 0; FcPatternGetString(font, object, k, &value) == FcResultMatch; ++k)
                    values << QString::fromUtf8(reinterpret_cast<const char*>(value));
                return values;
            };
            for (int i = 0; i < fonts->nfont; ++i) {
                FcPattern* font = fonts->fonts[i];
                FontconfigFont f{
                    strings(font, FC_FAMILY), strings(font, FC_FAMILYLANG), strings(font, FC_STYLE), {}};
                // A font without a foundry leaves f.foundry null, which is what QtFamilyNames
                // tests to let it join another's.
                FcChar8* foundry = nullptr;
                if (FcPatternGetString(font, FC_FOUNDRY, 0, &foundry) == FcResultMatch)
                    f.foundry = QString::fromLatin1(reinterpret_cast<const char*>(foundry));
                listed << f;
            }
            FcFontSetDestroy(fonts);
        }
    }
    // Each is tested by itself, since either creation may have failed while the other succeeded.
    if (objects) FcObjectSetDestroy(objects);
    if (all) FcPatternDestroy(all);
#endif
    return QtFamilyNames(listed);
}

} // namespace platform
