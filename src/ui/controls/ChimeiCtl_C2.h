#pragma once

#include "ui/controls/ChimeiCtl_C.h"

#include <functional>

// The board's stop-name strip: ChimeiCtl_C with the "次は" prefix, in its own
// colour, in the first two cells.
class ChimeiCtl_C2 : public ChimeiCtl_C {
    Q_OBJECT
public:
    explicit ChimeiCtl_C2(platform::Host& host, QWidget* parent = nullptr);

    void DrawTsugiwa();

    // 0 none, 1 "次は" with a small "は", 2 both the same size; anything else is 0.
    int16_t TsugiwaMode() const { return tsugiwaMode_; }
    void setTsugiwaMode(int16_t v) { tsugiwaMode_ = (v >= 0 && v <= 2) ? v : 0; }
    uint32_t TsugiwaColor() const { return tsugiwaColor_; }
    void setTsugiwaColor(uint32_t c) { tsugiwaColor_ = c; }
    int16_t TsugiwaFontMode() const { return tsugiwaFontMode_; }
    void setTsugiwaFontMode(int16_t v) { tsugiwaFontMode_ = v; }
    bool TsugiwaBold() const { return tsugiwaBold_; }
    void setTsugiwaBold(bool v) { tsugiwaBold_ = v; }

    void WriteProperties(platform::PropertyBag& bag) const override;
    void ReadProperties(const platform::PropertyBag& bag) override;

protected:
    int16_t prefixMode() const override { return tsugiwaMode_; }
    void drawPrefix() override { DrawTsugiwa(); }
    void preparePrefix(GlyphBox& box) const override { printTsugiwa(box, {}); }

private:
    // Prints "次" and "は" into the box in turn, `drawn` taking each with its cell's x.
    void printTsugiwa(GlyphBox& box, const std::function<void(int x)>& drawn) const;
    int16_t tsugiwaMode_ = 0;
    uint32_t tsugiwaColor_ = 0x79B9FF;
    int16_t tsugiwaFontMode_ = 0;
    bool tsugiwaBold_ = false;
};
