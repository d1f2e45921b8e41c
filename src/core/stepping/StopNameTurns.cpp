/*
 * Builds the list of a stop's names to show in turn, one for each chosen language that has a text.
 */
#include "core/stepping/StopNameTurns.h"

#include <algorithm>

QList<ChimeiTurn> StopNameTurns(const QString& name, const RouteProfile::Stop* stop, const QStringList& languages) {
    QList<ChimeiTurn> turns;
    for (const QString& language : languages) {
        const bool japanese = language == QLatin1String("ja") || language == QLatin1String("ja-Hrkt");
        // `stop` may be null, for a stop without a profile entry; then only "ja" has a text.
        const QString text = language == QLatin1String("ja") ? name
                             : !stop                          ? QString()
                             : language == QLatin1String("ja-Hrkt") ? stop->reading
                                                                     : stop->name(language);
        if (text.isEmpty()) continue;
        // A language chosen twice keeps its first place.
        const bool twice = std::any_of(turns.begin(), turns.end(),
                                       [&language](const ChimeiTurn& t) { return t.language == language; });
        if (!twice) turns.append({text, language, japanese});
    }
    // With an empty name too, the result stays empty.
    if (turns.isEmpty() && !name.isEmpty()) turns.append({name, QStringLiteral("ja"), true});
    return turns;
}
