/*
 * Prepares stop names for the strip and times their rotation. Both layout routes start from the
 * same NFC character split: Pieces and Pack set characters side by side by ink width, while Cells
 * groups them two units to a cell. Packs tells which route suits a name, and the caller supplies
 * the ink widths between Pieces and Pack. Nothing here keeps state between calls.
 */
#include "core/controls/ChimeiTurns.h"

#include "core/controls/DotGlyph.h"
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

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

struct Character {
    QString text;
    int units = 1;
    char32_t code = 0;
};

// The name's characters after NFC, a mark with the character before it; `units` is its
// code page 932 bytes where it has one.
QList<Character> Characters(const QString& name) {
    const QString text = name.normalized(QString::NormalizationForm_C);
    QList<Character> characters;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        const qsizetype len = c > 0xFFFF ? 2 : 1;
        const QString one = text.mid(i, len);
        i += len;
        // NFC leaves marks that have no composed form; they join the character before them and add
        // no units. A mark that opens the name has nothing to join and stands as its own
        // character.
        if (QChar::isMark(c) && !characters.isEmpty()) {
            characters.last().text += one;
            continue;
        }
        // The clamp below holds units at 1 or 2, the sizes that Cells can place in a two-unit
        // cell.
        const std::optional<QByteArray> bytes = platform::EncodeCp932(one);
        characters.append(
            {one, bytes ? static_cast<int>(std::clamp<qsizetype>(bytes->size(), 1, 2)) : (IsWide(c) ? 2 : 1), c});
    }
    return characters;
}

} // namespace

int HoldMs(const ChimeiRotation& rotation) {
    return std::clamp(rotation.holdMs, MinHoldMs, MaxHoldMs);
}

qint64 Length(const ChimeiRotation& rotation, qint64 passMs) {
    // A pass length is returned unclamped; a negative one falls back to the hold, so a name that
    // fits still turns.
    if (rotation.onePass && passMs >= 0) return passMs;
    return HoldMs(rotation);
}

bool IsJapaneseScript(const QString& language) {
    return language.isEmpty() || language.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0 ||
           language.startsWith(QLatin1String("ja-"), Qt::CaseInsensitive);
}

QList<Piece> Pieces(const QString& name) {
    QList<Piece> pieces;
    for (const Character& ch : Characters(name))
        pieces.append({ch.text, IsWide(ch.code)});
    return pieces;
}

bool Packs(const QString& name) {
    const QList<Character> characters = Characters(name);
    return std::any_of(characters.begin(), characters.end(),
                       [](const Character& ch) { return !IsWide(ch.code) || IsHangul(ch.code); });
}

Packing Pack(const QList<Piece>& pieces, const QList<int>& inks, bool prefix) {
    Packing p;
    int x = 0;
    int end = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        p.columns.append(x);
        // value() yields 0 past the end of the list, so a narrow piece without a measured ink
        // advances as a space.
        const int ink = inks.value(i);
        if (pieces[i].wide) {
            x += DotGlyph::BoxSize;
            end = x;
        } else if (ink > 0) {
            // The end leaves out the gap after the last letter: inks 5, 0, 5 on narrow pieces give
            // columns 0, 6, 10 and a width of 15, not 16.
            end = x + ink;
            x = end + LetterGap;
        } else {
            x += SpaceDots;
            end = x;
        }
    }
    p.width = end;
    constexpr int stripDots = 8 * DotGlyph::BoxSize;
    const int before = prefix ? 2 * DotGlyph::BoxSize : 0;
    const int room = stripDots - before;
    // Halving rounds down, so an odd spare dot falls on the right.
    const int first = p.width <= room ? before + (room - p.width) / 2 : before;
    for (int& c : p.columns)
        c += first;
    p.scrolls = p.width > room;
    p.surfaceWidth = DotGlyph::DotPitch * std::max(stripDots, before + p.width);
    return p;
}

QStringList Cells(const QString& name, int* units) {
    const QList<Character> characters = Characters(name);
    // Cell k holds units 2k and 2k + 1. A wide character a cell's edge would split starts
    // the next cell: code page 932's slices drop it, and the spaces of a Korean name
    // would lose its letters.
    QStringList cells;
    int at = 0;
    for (const Character& ch : characters) {
        // For "A駅" the count goes from 1 to 2 before the wide character, which then fills cell 1,
        // and units ends at 4.
        if (ch.units == 2 && at % 2 == 1) ++at;
        if (cells.size() <= at / 2) cells.resize(at / 2 + 1);
        cells[at / 2] += ch.text;
        at += ch.units;
    }
    if (units) *units = at;
    return cells;
}

} // namespace ChimeiTurns
