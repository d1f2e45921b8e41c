#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One name of a stop in one language, as the strip shows it in turn with the others.
struct ChimeiTurn {
    QString text;
    // "ja" (or empty), "ja-Hrkt" (the reading), "en", "zh-Hans", "zh-Hant", "ko", ...
    QString language;
    // "次は" before the name, where the strip draws one.
    bool prefix = true;
    bool operator==(const ChimeiTurn&) const = default;
};

// How long each name of a rotation stands.
struct ChimeiRotation {
    int holdMs = 3000;
    // A name that scrolls turns after one pass of its scroll (start wait and move) rather
    // than after holdMs; one that fits stands holdMs.
    bool onePass = false;
    bool operator==(const ChimeiRotation&) const = default;
};

namespace ChimeiTurns {

constexpr int MinHoldMs = 500;
constexpr int MaxHoldMs = 600000;

// holdMs within MinHoldMs .. MaxHoldMs: a name must stand long enough to be read, and a
// mistyped setting must not stop the rotation for days.
int HoldMs(const ChimeiRotation& rotation);

// How long a turn shows: `passMs` is one pass of a name that scrolls (negative for a
// name that fits, or a scroll that never ends its pass).
qint64 Length(const ChimeiRotation& rotation, qint64 passMs);

// Whether the language is drawn as the classic strip draws: through code page 932 with
// the Japanese faces, where the name fits in it. Japanese ("ja", its reading "ja-Hrkt",
// or none given) only: a name in English or any other language is packed.
bool IsJapaneseScript(const QString& language);

// One character of a name drawn from Unicode, with its marks: a wide one (CJK, kana,
// Hangul, full width) takes a whole cell; any other (Latin, accented or not, digits, a
// space) its ink's width.
struct Piece {
    QString text;
    bool wide = false;
    bool operator==(const Piece&) const = default;
};
QList<Piece> Pieces(const QString& name);

// Whether a name drawn from Unicode is packed, each letter beside the last, rather than
// spread over the cells by the classic rule: one with a letter that is not wide, or with
// Hangul, whose spaces part words (spread syllables would read as words of their own).
bool Packs(const QString& name);

// Dots after each narrow letter with ink, and the dots of a space (any narrow character
// without ink).
constexpr int LetterGap = 1;
constexpr int SpaceDots = 4;

// A packed name on the strip's dot columns.
struct Packing {
    QList<int> columns; // where each piece's ink (a wide one's cell) begins
    int width = 0;      // dots from the first piece's start to the last's end
    int surfaceWidth = 0; // pixels
    bool scrolls = false;
};
// `inks`: each piece's ink width in dots (0 for none). A name that fits the room beside
// the prefix ("次は", two cells) stands in its middle; a longer one scrolls from its start,
// as the classic strip treats a name of that width.
Packing Pack(const QList<Piece>& pieces, const QList<int>& inks, bool prefix);

// The text of each cell of a name drawn from Unicode, by the strip's slicing rule: every
// character counts as its code page 932 bytes, or, outside it, 2 where it is wide (CJK,
// Hangul, full width) and 1 otherwise (accented Latin); a mark counts with the character
// before it. Each cell holds two of those units; a wide character that a cell's edge would
// split starts the next cell, one unit left blank before it. `units` gets the name's
// whole count, those blanks included.
QStringList Cells(const QString& name, int* units);

} // namespace ChimeiTurns
