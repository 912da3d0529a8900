#pragma once
// A decorative prop beside the lot (a tree, a bench, a sign) that answers a tap with a little
// hop and squash and a bounce sound. The touch handler finds it with a ray against layer 13 on
// release and calls Tap(); the prop's object needs a collider for that ray, and Awake puts the
// object on layer 13.

#include "engine/Component.h"
#include "engine/Math.h"

namespace kit {

class EnvironmentProp : public engine::Component {
public:
    static constexpr int kPropLayer = 13;
    static constexpr float kHopHeight = 0.35f;
    static constexpr float kHopDuration = 0.3f;  // up and down
    static constexpr float kTapPitch = 1.2f;

    // A tap during a hop is ignored: the hop is short and a double bounce looks broken.
    void Tap();
    bool IsHopping() const { return hopping_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Vector3 restPosition_{0.0f};
    engine::Vector3 restScale_{1.0f};
    bool hopping_ = false;
};

}  // namespace kit
