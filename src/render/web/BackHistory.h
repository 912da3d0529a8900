#pragma once
// The browser's back (a phone's back button, a desktop's back arrow) as the game's back key.
// The page keeps entries of its own, guards, on top of its history: back steps off a guard, the
// browser stays on the page and says so (popstate), and the game takes that as its back key and
// puts a guard back on top, ready for the next press.
//
// Each guard carries its height above the page's own entry (1 for the first). A popstate lower
// than where the page stood is a back press; one higher is forward, which is not. Guards outlive
// a reload (the page starts on the guard it left), so a page that starts on a guard pushes none:
// reloading never piles guards up under the player's back button.
//
// When the game quits (the exit popup's yes), the page leaves the way the player came: back over
// its guards and its own entry. From then on a popstate is the browser's alone.

#include <optional>

namespace render {

class BackHistory {
public:
    // `startHeight`: the height of the guard the page starts on, none when it starts on an
    // entry of no guard. Returns the height of a guard to push, or none.
    std::optional<int> Start(std::optional<int> startHeight) {
        if (startHeight && *startHeight > 0) {
            height_ = *startHeight;
            return std::nullopt;
        }
        height_ = 1;
        return height_;
    }

    struct Step {
        bool backKey = false;
        std::optional<int> pushGuard;  // its height
    };

    // `landedHeight`: the guard's height of the entry now current, none when it is no guard.
    Step OnPopState(std::optional<int> landedHeight) {
        if (leaving_) {
            return {};
        }
        const int landed = landedHeight && *landedHeight > 0 ? *landedHeight : 0;
        Step step;
        step.backKey = landed < height_;
        height_ = landed;
        if (height_ == 0) {
            height_ = 1;
            step.pushGuard = height_;
        }
        return step;
    }

    // How many entries back the page before this one is.
    int Leave() {
        leaving_ = true;
        return height_ + 1;
    }

    int height() const { return height_; }

private:
    int height_ = 0;
    bool leaving_ = false;
};

}  // namespace render
