#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <utility>

// A board picture that may be drawn only when first looked at. The built-in panel
// costs the start-up its large Japanese print (fonts found, glyphs rendered), and a
// board whose settings name picture files never shows it. Copies share the one
// drawing, so the three backlight states that start as the same picture draw it once.
class BoardPicture {
public:
    BoardPicture() = default;
    BoardPicture(QImage image) : state_(std::make_shared<State>(State{std::move(image), {}, {}, 0, {}})) {}
    static BoardPicture Deferred(std::function<QImage()> draw) {
        BoardPicture p;
        p.state_ = std::make_shared<State>(State{QImage(), std::move(draw), {}, 0, {}});
        return p;
    }
    // A picture drawn by `draw` at any device-pixel ratio: at `ratio` when first looked at,
    // and again at another where the board is shown larger (imageAt).
    static BoardPicture Drawn(const std::function<QImage(qreal ratio)>& draw, qreal ratio) {
        BoardPicture p;
        p.state_ = std::make_shared<State>(State{QImage(), [draw, ratio] { return draw(ratio); }, draw, 0, {}});
        return p;
    }

    const QImage& image() const {
        static const QImage none;
        if (!state_) return none;
        if (state_->draw) {
            state_->image = std::exchange(state_->draw, nullptr)();
        }
        return state_->image;
    }
    // The picture for a board drawn at `ratio` device pixels per pixel: drawn anew at that
    // ratio where it can be (the last such drawing is kept), else the picture itself, which
    // the board's painter enlarges pixel by pixel.
    const QImage& imageAt(qreal ratio) const {
        const QImage& base = image();
        if (!state_ || !state_->drawAt || base.devicePixelRatio() == ratio) return base;
        if (state_->atRatio != ratio) {
            state_->at = state_->drawAt(ratio);
            state_->atRatio = ratio;
        }
        return state_->at;
    }
    operator const QImage&() const { return image(); }
    bool isNull() const { return image().isNull(); }

    friend bool operator==(const BoardPicture& a, const BoardPicture& b) { return a.image() == b.image(); }
    friend bool operator==(const BoardPicture& a, const QImage& b) { return a.image() == b; }
    friend bool operator==(const QImage& a, const BoardPicture& b) { return a == b.image(); }

private:
    struct State {
        QImage image;
        std::function<QImage()> draw;        // set until drawn
        std::function<QImage(qreal)> drawAt; // a picture that can be drawn at any ratio
        qreal atRatio = 0;
        QImage at; // drawn at atRatio
    };
    std::shared_ptr<State> state_;
};
