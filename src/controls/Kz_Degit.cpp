#include "controls/Kz_Degit.h"

#include "companion/Call_dlg100.h"
#include "controls/DegitRules.h"
#include "platform/OsVersion.h"
#include "platform/PropertyBag.h"

#include <QMouseEvent>
#include <QPainter>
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

Kz_Degit::Kz_Degit(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DegitRules::CellPx(0, 4)); // design size 780 x 300 twips

    // Old consumer systems and NT 4 drew the digit faces with one pixel of extra
    // spacing and without bold.
    const platform::OsVersion os = platform::GetOsVersion();
    if (os.platformId == 1 || os.major == 4) {
        charExtra_ = 1;
        useBold_ = false;
    } else {
        charExtra_ = 0;
        useBold_ = true;
    }
    // The repaint at creation has no positions yet: the face is the background
    // until the defaults or restored values are first painted.
    face_ = DegitPainter::Face{};
    face_.backColor = 0x808080;
}

void Kz_Degit::setBaseForeColor(uint32_t color) {
    baseForeColor_ = color;
    DrawDegit();
}

void Kz_Degit::setDegitForeColor(uint32_t color) {
    degitForeColor_ = color;
    DrawDegit();
}

void Kz_Degit::setFillZero(int16_t fillZero) {
    fillZero_ = DegitRules::RuleFillZero(fillZero, keta_);
}

void Kz_Degit::setZeroMode(int16_t zeroMode) {
    zeroMode_ = DegitRules::RuleZeroMode(zeroMode);
}

void Kz_Degit::setShift(int16_t shift) {
    shift_ = DegitRules::RuleShift(shift, keta_);
}

void Kz_Degit::setKeta(int16_t keta) {
    keta_ = DegitRules::RuleKeta(keta);
    ResizeCell();
    DrawDegit();
}

void Kz_Degit::setDegitSize(int16_t degitSize) {
    degitSize_ = DegitRules::RuleDegitSize(degitSize);
    ResizeCell();
    DrawDegit();
}

void Kz_Degit::setDegitStyle(int16_t degitStyle) {
    degitStyle_ = degitStyle;
    DrawDegit();
}

void Kz_Degit::setValue(const DegitValue& value) {
    value_ = value;
    DrawDegit();
}

void Kz_Degit::setUserSet(bool userSet) {
    userSet_ = userSet;
}

void Kz_Degit::setBackColor(uint32_t color) {
    backColor_ = color;
    DrawDegit();
}

uintptr_t Kz_Degit::hwnd() const {
    return reinterpret_cast<uintptr_t>(this);
}

void Kz_Degit::ResetDegit(bool nMode) {
    const int16_t shift = shift_, zeroMode = zeroMode_, fillZero = fillZero_;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? QString(std::max<int>(0, keta_), u'8') : QString());
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

int32_t Kz_Degit::ShowSetDlg() {
    int16_t zeroMode = zeroMode_, shift = shift_, fillZero = fillZero_;
    const int32_t result = companion::Call_dlg100(this, keta_, zeroMode, shift, fillZero);
    // Stored as the dialog left them, whatever it returned.
    zeroMode_ = zeroMode;
    shift_ = shift;
    fillZero_ = fillZero;
    DrawDegit();
    return result;
}

void Kz_Degit::WriteProperties(platform::PropertyBag& bag) const {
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

void Kz_Degit::ReadProperties(const platform::PropertyBag& bag) {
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
    face_ = DegitPainter::Face{};
    face_.backColor = backColor_;
    faceStale_ = true;
    update();
}

void Kz_Degit::DrawDegit() {
    DegitPainter::Face face;
    face.backColor = backColor_;
    face.drawn = true;
    face.keta = keta_;
    face.degitStyle = degitStyle_;
    face.degitSize = degitSize_;
    face.bold = useBold_;
    face.charExtra = charExtra_;
    face.baseColor = baseForeColor_;
    face.digitColor = degitForeColor_;
    face.text = DegitRules::DisplayText(value_, zeroMode_, fillZero_, shift_, keta_);
    face.faceWidth = width();
    // The same face again (the same fare at the next stop): nothing to draw or repaint.
    if (face == face_) return;
    face_ = std::move(face);
    // Drawn when next painted or asked for: a load sets each cell's colours and value
    // one by one, and only the last face is ever shown.
    faceStale_ = true;
    update();
}

void Kz_Degit::ResizeCell() {
    resize(DegitRules::CellPx(degitSize_, keta_));
}

namespace {

QSize DevicePixels(QSize logical, qreal dpr) {
    return QSize(std::max(1, int(std::ceil(logical.width() * dpr))),
                 std::max(1, int(std::ceil(logical.height() * dpr))));
}

} // namespace

void Kz_Degit::RenderFace() const {
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = DevicePixels(size(), dpr);
    if (image_.size() != pixels || image_.devicePixelRatio() != dpr) {
        image_ = QImage(pixels, QImage::Format_RGB32);
        image_.setDevicePixelRatio(dpr);
    }
    DegitPainter::DrawFace(image_, face_);
    faceStale_ = false;
}

// A holder's resize or a move to a screen of another pixel ratio: the same face
// again, at the new size and sharp at the new ratio.
void Kz_Degit::EnsureFace() const {
    const qreal dpr = devicePixelRatioF();
    if (faceStale_ || image_.devicePixelRatio() != dpr || image_.size() != DevicePixels(size(), dpr))
        RenderFace();
}

const QImage& Kz_Degit::FaceImage() const {
    EnsureFace();
    return image_;
}

void Kz_Degit::paintEvent(QPaintEvent*) {
    EnsureFace();
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void Kz_Degit::mousePressEvent(QMouseEvent* event) {
    // A press on the cell belongs to the cell, never to a holder that drags its window.
    event->accept();
}

void Kz_Degit::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) emit DblClick();
}
