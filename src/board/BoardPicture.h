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
    BoardPicture(QImage image) : state_(std::make_shared<State>(State{std::move(image), {}})) {}
    static BoardPicture Deferred(std::function<QImage()> draw) {
        BoardPicture p;
        p.state_ = std::make_shared<State>(State{QImage(), std::move(draw)});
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
    operator const QImage&() const { return image(); }
    bool isNull() const { return image().isNull(); }

    friend bool operator==(const BoardPicture& a, const BoardPicture& b) { return a.image() == b.image(); }
    friend bool operator==(const BoardPicture& a, const QImage& b) { return a.image() == b; }
    friend bool operator==(const QImage& a, const BoardPicture& b) { return a == b.image(); }

private:
    struct State {
        QImage image;
        std::function<QImage()> draw; // set until drawn
    };
    std::shared_ptr<State> state_;
};
