#include "core/controls/ChimeiTurns.h"

#include "core/platform/Cp932.h"

#include <algorithm>

namespace ChimeiTurns {
namespace {

// East Asian wide and full-width characters (the ranges terminals count as two columns).
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

struct Character {
    QString text;
    int units = 1;
};

} // namespace

int HoldMs(const ChimeiRotation& rotation) {
    return std::clamp(rotation.holdMs, MinHoldMs, MaxHoldMs);
}

qint64 Length(const ChimeiRotation& rotation, qint64 passMs) {
    if (rotation.onePass && passMs >= 0) return passMs;
    return HoldMs(rotation);
}

bool IsJapaneseScript(const QString& language) {
    return !language.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) &&
           !language.startsWith(QLatin1String("ko"), Qt::CaseInsensitive);
}

QStringList Cells(const QString& name, int* units) {
    const QString text = name.normalized(QString::NormalizationForm_C);
    QList<Character> characters;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const qsizetype len = c > 0xFFFF ? 2 : 1;
        const QString one = text.mid(i, len);
        i += len;
        if (QChar::isMark(c) && !characters.isEmpty()) {
            characters.last().text += one;
            continue;
        }
        const std::optional<QByteArray> bytes = platform::EncodeCp932(one);
        characters.append({one, bytes ? static_cast<int>(std::clamp<qsizetype>(bytes->size(), 1, 2)) : (IsWide(c) ? 2 : 1)});
    }
    // Cell k holds units 2k and 2k + 1. A wide character a cell's edge would split starts
    // the next cell: code page 932's slices drop it, and the spaces of a Korean name
    // would lose its letters.
    QStringList cells;
    int at = 0;
    for (const Character& ch : characters) {
        if (ch.units == 2 && at % 2 == 1) ++at;
        if (cells.size() <= at / 2) cells.resize(at / 2 + 1);
        cells[at / 2] += ch.text;
        at += ch.units;
    }
    if (units) *units = at;
    return cells;
}

} // namespace ChimeiTurns
