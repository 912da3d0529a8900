#pragma once
// The HUD's par: the fewest moves that clear the level being played (the optimum the level
// database stores), which a win must match for three stars (game/level/LevelStars.h). It follows
// the level being played by itself, so no set-up has to tell it, and hides its badge for a level
// whose optimum is unknown.
//
// Scene references: `Badge` (the par's panel, shown or hidden) and `ParValue` (the label, or an
// object carrying it, for the number).

#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace kit {
class Level;
}

namespace game {

class ParPanel : public engine::Component {
public:
    engine::GameObject* Badge = nullptr;
    engine::GameObject* ParValue = nullptr;

protected:
    void Update() override;

private:
    const kit::Level* shownLevel_ = nullptr;
    bool shownOnce_ = false;
};

}  // namespace game
