#include "core/board/ModernView.h"

#include <algorithm>

QString ModernView::In(const Names& names, const QString& language) {
    const QString text = names.value(language);
    return text.isEmpty() ? names.value(QStringLiteral("ja")) : text;
}

QStringList ModernOptions::Languages(const QString& list) {
    static const QStringList known{QStringLiteral("ja"),      QStringLiteral("ja-Hrkt"), QStringLiteral("en"),
                                   QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant"), QStringLiteral("ko")};
    QStringList out;
    for (const QString& part : list.split(u',')) {
        const QString tag = part.trimmed();
        for (const QString& k : known)
            if (tag.compare(k, Qt::CaseInsensitive) == 0 && !out.contains(k)) out << k;
    }
    if (out.isEmpty()) out << QStringLiteral("ja");
    return out;
}

bool ModernTier::ChildTurn(const ModernOptions& options, qint64 sinceShown) {
    if (options.child != ModernOptions::Child::Alternate) return false;
    const qint64 turn = std::max(1, options.tierMs);
    return sinceShown >= 0 && (sinceShown / turn) % 2 == 1;
}

std::vector<ModernTier> ModernTier::Shown(const ModernOptions& options, bool routeHasIc, qint64 sinceShown) {
    std::vector<bool> riders;
    switch (options.child) {
    case ModernOptions::Child::Off: riders = {false}; break;
    case ModernOptions::Child::Alternate: riders = {ChildTurn(options, sinceShown)}; break;
    case ModernOptions::Child::Both: riders = {false, true}; break;
    }
    std::vector<ModernTier> tiers;
    for (bool child : riders) {
        tiers.push_back({child, false});
        if (options.ic && routeHasIc) tiers.push_back({child, true});
    }
    return tiers;
}

QString ModernTier::of(const ModernView::Cell& cell) const {
    if (ic) return child ? cell.icChild : cell.icAdult;
    return child ? cell.child : cell.adult;
}
