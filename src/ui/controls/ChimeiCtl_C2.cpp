/*
 * Draws the two-character prefix 次は in front of the stop name and keeps its mode, colour, font and
 * weight in the property bag. Each character is printed alone into a glyph box, then handed to a
 * callback that copies it to the surface as dots, so the same printing also works with no
 * callback.
 */
#include "ui/controls/ChimeiCtl_C2.h"
#include "core/platform/Color.h"

#include "core/controls/DotGlyph.h"
#include "core/platform/PropertyBag.h"

ChimeiCtl_C2::ChimeiCtl_C2(platform::Host& host, QWidget* parent) : ChimeiCtl_C(host, parent, 0x80C0FF) {}

void ChimeiCtl_C2::DrawTsugiwa() {
    GlyphBox& box = Glyph();
    printTsugiwa(box, [&](int x) { drawBoxDots(box, x, 0, tsugiwaColor_); });
    update();
}

// Without `drawn` the characters are only printed into `box`. The callback must take the dots at
// once, since the box is cleared for the second character.
void ChimeiCtl_C2::printTsugiwa(GlyphBox& box, const std::function<void(int x)>& drawn) const {
    box.Cls();
    box.setFontSize(14);
    box.setCurrentY(0);
    box.setFontBold(tsugiwaBold_);
    // With no family returned, the box keeps the font name it already has.
    if (auto family = DotGlyph::TsugiwaFamily(tsugiwaFontMode_, 0)) box.setFontName(*family);
    box.Print(QStringLiteral("次"));
    if (drawn) drawn(0);

    // The small "は" of mode 1 sits lower, on the line of the big "次".
    box.Cls();
    box.setFontSize(tsugiwaMode_ == 1 ? 12 : 14);
    box.setCurrentY(tsugiwaMode_ == 1 ? 4 : 0);
    if (auto family = DotGlyph::TsugiwaFamily(tsugiwaFontMode_, 1)) box.setFontName(*family);
    box.setFontBold(tsugiwaBold_);
    box.Print(QStringLiteral("は"));
    if (drawn) drawn(DotGlyph::CellSize);

    // Size, row and weight are put back for the next user of the box; the font name stays as the
    // prefix left it.
    box.setFontSize(14);
    box.setCurrentY(0);
    box.setFontBold(false);
}

// The defaults here must stay equal to those in ReadProperties.
void ChimeiCtl_C2::WriteProperties(platform::PropertyBag& bag) const {
    ChimeiCtl_C::WriteProperties(bag);
    bag.WriteProperty(QStringLiteral("TsugiwaMode"), int(tsugiwaMode_), 0);
    bag.WriteProperty(QStringLiteral("TsugiwaColor"), QVariant::fromValue<uint>(tsugiwaColor_),
                      QVariant::fromValue<uint>(0x79B9FF));
    bag.WriteProperty(QStringLiteral("TsugiwaFontMode"), int(tsugiwaFontMode_), 0);
    bag.WriteProperty(QStringLiteral("TsugiwaBold"), tsugiwaBold_, false);
}

void ChimeiCtl_C2::ReadProperties(const platform::PropertyBag& bag) {
    ChimeiCtl_C::ReadProperties(bag);
    // Stored as read: the range rule belongs to assignment only.
    tsugiwaMode_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("TsugiwaMode"), 0).toInt());
    tsugiwaColor_ =
        bag.ReadProperty(QStringLiteral("TsugiwaColor"), QVariant::fromValue<uint>(0x79B9FF)).toUInt();
    tsugiwaFontMode_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("TsugiwaFontMode"), 0).toInt());
    tsugiwaBold_ = bag.ReadProperty(QStringLiteral("TsugiwaBold"), false).toBool();
}
