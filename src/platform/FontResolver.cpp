#include "platform/FontResolver.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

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

QString firstInstalled(const QStringList& candidates) {
    const QStringList families = QFontDatabase::families();
    for (const QString& c : candidates)
        if (families.contains(c, Qt::CaseInsensitive)) return c;
    return QString();
}

} // namespace

void InstallFontSubstitutions() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const Mapping& m : mappings()) {
        const QString target = firstInstalled(m.candidates);
        if (target.isEmpty()) continue;
        for (const QString& name : m.names)
            if (name.compare(target, Qt::CaseInsensitive) != 0) QFont::insertSubstitution(name, target);
    }
}

QString ResolveFamily(const QString& systemName) {
    for (const Mapping& m : mappings())
        if (m.names.contains(systemName, Qt::CaseInsensitive)) {
            const QString target = firstInstalled(m.candidates);
            return target.isEmpty() ? systemName : target;
        }
    return systemName;
}

} // namespace platform
