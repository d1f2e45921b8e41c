/*
 * Picks the font family for a character and the pixel size to draw it at. CharCode turns text into
 * a signed code page 932 number, which FamilyFor sorts by range according to the mode;
 * TsugiwaFamily goes by the character's position instead.
 */
#include "core/controls/DotGlyph.h"

#include "core/platform/Cp932.h"

#include <cmath>

namespace DotGlyph {

int16_t CharCode(const QString& text) {
    if (text.isEmpty()) return 0;
    // A surrogate pair is taken whole, since half of one is not a character that can be encoded.
    const qsizetype len = (text[0].isHighSurrogate() && text.size() > 1) ? 2 : 1;
    const QByteArray bytes = platform::EncodeCp932Lossy(text.left(len));
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() >= 2) {
        const auto trail = static_cast<unsigned char>(bytes[1]);
        // For "０", bytes 0x82 0x4F, this is 130 * 256 + 79 - 65536 = -32177, the lower bound in
        // IsFullWidthAlnum.
        return static_cast<int16_t>(lead * 256 + trail - 65536);
    }
    return static_cast<int16_t>(lead);
}

QString HorizontalForm(const QString& text) {
    if (text == u"丨") return QStringLiteral("ー");
    if (text == u"｜") return QStringLiteral("－");
    if (text == u"↓") return QStringLiteral("→");
    if (text == u"↑") return QStringLiteral("←");
    return text;
}

QString FamilyFor(int16_t fontMode, int16_t code) {
    switch (fontMode) {
    case 1:
        return MinchoFamily();
    case 2:
        // Single bytes give 0..255, above the kanji threshold, so they take the kanji face here
        // too.
        return IsKanjiSide(code) ? GothicFamily() : MinchoFamily();
    case 3:
        return IsKanjiSide(code) ? MinchoFamily() : GothicFamily();
    case 4:
        return IsFullWidthAlnum(code) ? GothicFamily() : MinchoFamily();
    default:
        return GothicFamily();
    }
}

std::optional<QString> TsugiwaFamily(int16_t tsugiwaFontMode, int character) {
    const bool first = character == 0;
    switch (tsugiwaFontMode) {
    case 0:
        return GothicFamily();
    case 1:
        return first ? GothicFamily() : MinchoFamily();
    case 2:
        return MinchoFamily();
    case 3:
        return first ? MinchoFamily() : GothicFamily();
    default:
        return std::nullopt;
    }
}

int PointsToPixels(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

} // namespace DotGlyph
