#pragma once

#include <QPushButton>
#include <cstdint>

// A captionless button whose face shows the colour it holds; the colour is the option.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    // 0x00BBGGRR.
    uint32_t BackColor() const { return color_; }
    void setBackColor(uint32_t color);

signals:
    void colorChanged(uint32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint32_t color_ = 0x00C0C0C0;
};
