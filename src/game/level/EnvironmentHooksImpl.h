#pragma once
// The game's answer to what the lot's environment asks of it (kit::EnvironmentHooks): the start
// panel under each new environment, the limit tutorials of the first tap, board input, the next
// level, the coins of a win (credited against what the win owes, game/level/WinPayout.h), the
// multiplied-coins video, the bilingual labels of the win panel and the lose popup with its
// voice. The scene builder adds it to the runtime's services before the environment is created:
//
//     runtime.services().Add<kit::EnvironmentHooks>(std::make_unique<game::EnvironmentHooksImpl>(runtime));

#include "kit/EnvironmentHooks.h"

namespace engine {
class Runtime;
}

namespace game {

class EnvironmentHooksImpl : public kit::EnvironmentHooks {
public:
    // `runtime` (whose change of the stores the coins are credited in) must outlive the hooks.
    explicit EnvironmentHooksImpl(engine::Runtime& runtime) : runtime_(runtime) {}

    void CreateStartPanel(kit::EnvironmentController& environment) override;
    void ShowTutorials() override;
    void SetTouchEnabled(bool enabled) override;
    void NextLevel() override;
    void CollectCoins(int amount) override;
    void ShowMultipliedCoinsVideo() override;
    engine::Text& AddLabel(engine::GameObject& object) override;
    void ShowPreLose(bool isTime) override;
    void HidePreLose() override;
    void PlayLoseVoice() override;

private:
    engine::Runtime& runtime_;
};

}  // namespace game
