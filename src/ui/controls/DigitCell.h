#pragma once

#include "core/controls/DegitValue.h"
#include "core/controls/DigitPainter.h"

#include <QImage>
#include <QSize>
#include <cstdint>

namespace platform {
class Host;
}

class QWidget;

namespace platform {
class PropertyBag;
}

// The seven-segment digit cell, whatever holds it (a widget of its own, `Kz_Degit`, or a
// cell the board draws, `BoardCell`): `Keta` positions, each an unlit "8" in the base
// colour with the value's display text drawn over them in the digit colour,
// right-aligned. The face is a persistent image; it changes only on a repainting
// assignment, ResetDegit and ShowSetDlg.
class DigitCell {
public:
    virtual ~DigitCell() = default;
    DigitCell(const DigitCell&) = delete;
    DigitCell& operator=(const DigitCell&) = delete;

    uint32_t BaseForeColor() const { return baseForeColor_; }
    void setBaseForeColor(uint32_t color);
    uint32_t DegitForeColor() const { return degitForeColor_; }
    void setDegitForeColor(uint32_t color);
    int16_t FillZero() const { return fillZero_; }
    void setFillZero(int16_t fillZero);
    int16_t ZeroMode() const { return zeroMode_; }
    void setZeroMode(int16_t zeroMode);
    int16_t Shift() const { return shift_; }
    void setShift(int16_t shift);
    int16_t Keta() const { return keta_; }
    void setKeta(int16_t keta);
    int16_t DegitSize() const { return degitSize_; }
    void setDegitSize(int16_t degitSize);
    int16_t DegitStyle() const { return degitStyle_; }
    void setDegitStyle(int16_t degitStyle);
    const DegitValue& Value() const { return value_; }
    void setValue(const DegitValue& value);
    bool UserSet() const { return userSet_; }
    void setUserSet(bool userSet);
    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t color);

    // The cell's own window handle: an opaque value, stable for the cell's life.
    uintptr_t hwnd() const;

    // True lights every segment of every position, false blanks the cell.
    void ResetDegit(bool nMode);
    // The cell-settings dialog; 1 when the user confirmed.
    int32_t ShowSetDlg();

    void WriteProperties(platform::PropertyBag& bag) const;
    void ReadProperties(const platform::PropertyBag& bag);

    // Set once at creation from the operating system check.
    int CharExtra() const { return charExtra_; }
    bool UseBold() const { return useBold_; }

    // The text the last repaint drew, and the face as it stands.
    const QString& DisplayText() const { return face_.text; }
    const QImage& FaceImage() const;
    // Draws ahead the face this value would give under the cell's settings as they are, so
    // that a later assignment of it only shows it.
    void PrepareValue(const DegitValue& value) const;

protected:
    // The host answers the operating system check and shows the settings dialog.
    explicit DigitCell(platform::Host& host);

    // What the holder answers: the cell's size, its pixel ratio, the owner of its dialog.
    virtual QSize cellSize() const = 0;
    virtual void resizeCell(const QSize& size) = 0;
    virtual qreal cellPixelRatio() const = 0;
    virtual QWidget* dialogOwner() = 0;
    // The face changed: the holder shows it again.
    virtual void faceChanged() = 0;

private:
    DigitPainter::Face faceFor(const DegitValue& value) const;

    platform::Host& host_;

    void DrawDegit();
    void ResizeCell();
    void RenderFace() const;
    void EnsureFace() const;

    uint32_t baseForeColor_ = 0x969696;
    uint32_t degitForeColor_ = 0x72D2F8;
    int16_t fillZero_ = 0;
    int16_t zeroMode_ = 0;
    int16_t shift_ = 0;
    int16_t keta_ = 4;
    int16_t degitSize_ = 0;
    int16_t degitStyle_ = 0;
    DegitValue value_;
    bool userSet_ = true;
    uint32_t backColor_ = 0x808080;

    int charExtra_ = 0;
    bool useBold_ = true;

    DigitPainter::Face face_;
    // Follows the holder's size and pixel ratio, also while hidden (no resize events then).
    mutable QImage image_;
    mutable bool faceStale_ = true; // face_ changed since image_ was drawn
};
