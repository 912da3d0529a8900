#pragma once
// Pooled pictures that fly over a UI object covering the screen: the coins of the coin rain and
// the elements of the currency cloud. The pictures are children of the owner's object, anchored
// at its lower-left corner, so a position is in the owner's own units from that corner. A picture
// is reused once it has been made inactive.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Tracked.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace kit {

class FlyingImages {
public:
    FlyingImages(engine::GameObject& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

    // An inactive picture made active, or a new one, showing `sprite` at `size`.
    engine::GameObject& Take(const std::string& sprite, const engine::Vector2& size);
    // Every picture still alive, active or not.
    std::vector<engine::GameObject*> Objects() const;

    // The owner's rectangle (a stretched one is added when the object has none).
    engine::RectTransform& Area() const;
    // The centre of `target` in the pictures' frame. Measured in screen pixels, so the target may
    // sit on another canvas with another scale (the HUD's counter under the effects canvas).
    engine::Vector2 CentreOf(const engine::RectTransform& target) const;

private:
    engine::GameObject& owner_;
    std::string name_;
    std::vector<engine::Ref<engine::GameObject>> images_;
};

}  // namespace kit
