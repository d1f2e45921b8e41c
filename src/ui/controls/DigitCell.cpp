#include "ui/controls/DigitCell.h"

#include "core/controls/DigitRules.h"
#include "core/platform/Host.h"
#include "core/platform/PropertyBag.h"
#include "ui/companion/Call_dlg100.h"

#include <cmath>

namespace {

const DegitValue kDefaultValue{0};

QVariant Color(uint32_t c) {
    return QVariant(uint(c));
}
QVariant Short(int16_t v) {
    return QVariant(int(v));
}

} // namespace

DigitCell::DigitCell(platform::Host& host) : host_(host) {
    // Old consumer systems and NT 4 drew the digit faces with one pixel of extra
    // spacing and without bold.
    const platform::OsVersion os = host_.GetOsVersion();
    if (os.platformId == 1 || os.major == 4) {
        charExtra_ = 1;
        useBold_ = false;
    } else {
        charExtra_ = 0;
        useBold_ = true;
    }
    // The repaint at creation has no positions yet: the face is the background
    // until the defaults or restored values are first painted.
    face_ = DigitPainter::Face{};
    face_.backColor = 0x808080;
}

void DigitCell::setBaseForeColor(uint32_t color) {
    baseForeColor_ = color;
    DrawDegit();
}

void DigitCell::setDegitForeColor(uint32_t color) {
    degitForeColor_ = color;
    DrawDegit();
}

void DigitCell::setFillZero(int16_t fillZero) {
    fillZero_ = DigitRules::RuleFillZero(fillZero, keta_);
}

void DigitCell::setZeroMode(int16_t zeroMode) {
    zeroMode_ = DigitRules::RuleZeroMode(zeroMode);
}

void DigitCell::setShift(int16_t shift) {
    shift_ = DigitRules::RuleShift(shift, keta_);
}

void DigitCell::setKeta(int16_t keta) {
    keta_ = DigitRules::RuleKeta(keta);
    ResizeCell();
    DrawDegit();
}

void DigitCell::setDegitSize(int16_t degitSize) {
    degitSize_ = DigitRules::RuleDegitSize(degitSize);
    ResizeCell();
    DrawDegit();
}

void DigitCell::setDegitStyle(int16_t degitStyle) {
    degitStyle_ = degitStyle;
    DrawDegit();
}

void DigitCell::setValue(const DegitValue& value) {
    value_ = value;
    DrawDegit();
}

void DigitCell::setUserSet(bool userSet) {
    userSet_ = userSet;
}

void DigitCell::setBackColor(uint32_t color) {
    backColor_ = color;
    DrawDegit();
}

uintptr_t DigitCell::hwnd() const {
    return reinterpret_cast<uintptr_t>(this);
}

void DigitCell::ResetDegit(bool nMode) {
    const int16_t shift = shift_, zeroMode = zeroMode_, fillZero = fillZero_;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? QString(std::max<int>(0, keta_), u'8') : QString());
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

int32_t DigitCell::ShowSetDlg() {
    int16_t zeroMode = zeroMode_, shift = shift_, fillZero = fillZero_;
    const int32_t result = companion::Call_dlg100(host_, dialogOwner(), keta_, zeroMode, shift, fillZero);
    // Stored as the dialog left them, whatever it returned.
    zeroMode_ = zeroMode;
    shift_ = shift;
    fillZero_ = fillZero;
    DrawDegit();
    return result;
}

void DigitCell::WriteProperties(platform::PropertyBag& bag) const {
    bag.WriteProperty("BaseForeColor", Color(baseForeColor_), Color(0x969696));
    bag.WriteProperty("DegitForeColor", Color(degitForeColor_), Color(0x72D2F8));
    bag.WriteProperty("FillZero", Short(fillZero_), Short(0));
    bag.WriteProperty("ZeroMode", Short(zeroMode_), Short(0));
    bag.WriteProperty("Shift", Short(shift_), Short(0));
    bag.WriteProperty("Keta", Short(keta_), Short(4));
    bag.WriteProperty("DegitSize", Short(degitSize_), Short(0));
    bag.WriteProperty("DegitStyle", Short(degitStyle_), Short(0));
    bag.WriteProperty("Value", value_.ToVariant(), kDefaultValue.ToVariant());
    bag.WriteProperty("UserSet", QVariant(userSet_), QVariant(true));
    bag.WriteProperty("BackColor", Color(backColor_), Color(0x808080));
}

void DigitCell::ReadProperties(const platform::PropertyBag& bag) {
    auto color = [&](const char* name, uint32_t def) {
        return bag.ReadProperty(QLatin1StringView(name), Color(def)).toUInt();
    };
    auto shortValue = [&](const char* name, int16_t def) {
        return static_cast<int16_t>(bag.ReadProperty(QLatin1StringView(name), Short(def)).toInt());
    };
    baseForeColor_ = color("BaseForeColor", 0x969696);
    degitForeColor_ = color("DegitForeColor", 0x72D2F8);
    fillZero_ = shortValue("FillZero", 0);
    zeroMode_ = shortValue("ZeroMode", 0);
    shift_ = shortValue("Shift", 0);
    keta_ = shortValue("Keta", 4);
    degitSize_ = shortValue("DegitSize", 0);
    degitStyle_ = shortValue("DegitStyle", 0);
    value_ = DegitValue::FromVariant(bag.ReadProperty(QLatin1StringView("Value"), kDefaultValue.ToVariant()));
    userSet_ = bag.ReadProperty(QLatin1StringView("UserSet"), QVariant(true)).toBool();
    backColor_ = color("BackColor", 0x808080);
    // Stored as read: no rules, no resize (the holder's layout keeps the size), and
    // the new background clears the face until the next repainting assignment.
    face_ = DigitPainter::Face{};
    face_.backColor = backColor_;
    faceStale_ = true;
    faceChanged();
}

DigitPainter::Face DigitCell::faceFor(const DegitValue& value) const {
    DigitPainter::Face face;
    face.backColor = backColor_;
    face.drawn = true;
    face.keta = keta_;
    face.degitStyle = degitStyle_;
    face.degitSize = degitSize_;
    face.bold = useBold_;
    face.charExtra = charExtra_;
    face.baseColor = baseForeColor_;
    face.digitColor = degitForeColor_;
    face.text = DigitRules::DisplayText(value, zeroMode_, fillZero_, shift_, keta_);
    face.faceWidth = cellSize().width();
    return face;
}

void DigitCell::DrawDegit() {
    DigitPainter::Face face = faceFor(value_);
    // The same face again (the same fare at the next stop): nothing to draw or repaint.
    if (face == face_) return;
    face_ = std::move(face);
    // Drawn when next painted or asked for: a load sets each cell's colours and value
    // one by one, and only the last face is ever shown.
    faceStale_ = true;
    faceChanged();
}

void DigitCell::ResizeCell() {
    resizeCell(DigitRules::CellPx(degitSize_, keta_));
}

namespace {

QSize DevicePixels(QSize logical, qreal dpr) {
    return QSize(std::max(1, int(std::ceil(logical.width() * dpr))),
                 std::max(1, int(std::ceil(logical.height() * dpr))));
}

} // namespace

void DigitCell::RenderFace() const {
    const qreal dpr = cellPixelRatio();
    const QSize pixels = DevicePixels(cellSize(), dpr);
    if (image_.size() != pixels || image_.devicePixelRatio() != dpr) {
        image_ = QImage(pixels, QImage::Format_RGB32);
        image_.setDevicePixelRatio(dpr);
    }
    DigitPainter::DrawFace(image_, face_);
    faceStale_ = false;
}

void DigitCell::PrepareValue(const DegitValue& value) const {
    const DigitPainter::Face face = faceFor(value);
    if (face == face_) return;
    const qreal dpr = cellPixelRatio();
    DigitPainter::PrepareFace(face, DevicePixels(cellSize(), dpr), dpr, QImage::Format_RGB32);
}

// A holder's resize or a move to a screen of another pixel ratio: the same face
// again, at the new size and sharp at the new ratio.
void DigitCell::EnsureFace() const {
    const qreal dpr = cellPixelRatio();
    if (faceStale_ || image_.devicePixelRatio() != dpr || image_.size() != DevicePixels(cellSize(), dpr))
        RenderFace();
}

const QImage& DigitCell::FaceImage() const {
    EnsureFace();
    return image_;
}
